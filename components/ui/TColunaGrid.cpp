#include "components/ui/TColunaGrid.h"
#include "core/TClientDataSet.h"

QVariant ValorLinhaGrid(const TClientDataSet& ds, int linha, const QString& campo) {
    const int c = ds.indiceCampo(campo);
    if (c < 0 || linha < 0 || linha >= ds.recordCount())
        return {};
    return ds.valor(linha, c);
}
