#include "pension/ui/GradeFundos.h"

TDeclaracaoGrid GradeFundos(std::vector<TColunaGrid> colunas) {
    TDeclaracaoGrid d;
    d.colunas = std::move(colunas);
    d.corLinha = [](const TClientDataSet&, int) { return QColor(Qt::black); };
    d.fundoLinha = LinhasAlternadas(CorBGR(0xE6EFEF), CorBGR(0xEFF7F7));
    d.fundoSelecionado = CorBGR(0x9CDEF7);
    return d;
}

TColunaGrid ColunaPrev(const char* campo, const char* titulo, int largura) {
    return {QString::fromLatin1(campo), QString::fromUtf8(titulo), largura};
}

TColunaGrid ValorPrev(const char* campo, const char* titulo, int largura) {
    return {QString::fromLatin1(campo), QString::fromUtf8(titulo), largura, QStringLiteral("#,0.00")};
}
