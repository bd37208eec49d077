/*
 * Builds the grid declarations of the pension screens: shared row colours, and columns widened to
 * fit their titles.
 */
#include "pension/ui/GradeFundos.h"
#include <algorithm>

TDeclaracaoGrid GradeFundos(std::vector<TColunaGrid> colunas) {
    TDeclaracaoGrid d;
    d.colunas = std::move(colunas);
    // The text colour is the same for every record and row.
    d.corLinha = [](const TClientDataSet&, int) { return QColor(Qt::black); };
    d.fundoLinha = FundoAlternado(CorBGR(0xE6EFEF), CorBGR(0xEFF7F7));
    d.fundoSelecao = CorBGR(0x9CDEF7);
    return d;
}

namespace {
// Wide enough for its title.
int Largura(const QString& titulo, int largura) {
    // The width allows 8 pixels per title character plus 12, for example "Quant. Parc." (12
    // characters) gives 8*12+12 = 108, which is more than 80, so 108 is used.
    return std::max(largura, 8 * int(titulo.size()) + 12);
}
} // namespace

TColunaGrid ColunaPrev(const char* campo, const char* titulo, int largura) {
    const QString t = QString::fromUtf8(titulo);
    return {QString::fromLatin1(campo), t, Largura(t, largura)};
}

TColunaGrid ValorPrev(const char* campo, const char* titulo, int largura) {
    const QString t = QString::fromUtf8(titulo);
    // The fourth value is the display format, so the amount shows with thousands grouping and two
    // decimals.
    return {QString::fromLatin1(campo), t, Largura(t, largura), QStringLiteral("#,0.00")};
}
