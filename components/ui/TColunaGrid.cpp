#include "components/ui/TColunaGrid.h"
#include "core/TClientDataSet.h"

QVariant ValorLinhaGrid(const TClientDataSet& ds, int linha, const QString& campo) {
    const int c = ds.indiceCampo(campo);
    if (c < 0 || linha < 0 || linha >= ds.recordCount())
        return {};
    return ds.valor(linha, c);
}

QColor CorBGR(unsigned bbggrr) {
    return QColor(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}

TCorLinhaGrid LinhasAlternadas(const QColor& impar, const QColor& par) {
    return [impar, par](const TClientDataSet&, int linha) { return linha % 2 == 0 ? impar : par; };
}
