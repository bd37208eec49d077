/*
 * Helpers for grid declarations: they read a row's value and build row-colour rules as closures
 * over their arguments.
 */
#include "components/ui/TColunaGrid.h"
#include "core/TClientDataSet.h"

QVariant ValorLinhaGrid(const TClientDataSet& ds, int linha, const QString& campo) {
    const int c = ds.indiceCampo(campo);
    // An unknown field or a row outside the records gives a null value, which a rule reads as an
    // empty string.
    if (c < 0 || linha < 0 || linha >= ds.recordCount())
        return {};
    return ds.valor(linha, c);
}

TCorLinhaGrid FundoAlternado(QColor impar, QColor par) {
    // The rows are counted from 0, so row 0 is record 1 and every even index gets `impar`.
    return [impar, par](const TClientDataSet&, int linha) { return linha % 2 == 0 ? impar : par; };
}

TCorLinhaGrid CorPorValor(std::vector<TCorPorValor> regras, QColor outra) {
    return [regras = std::move(regras), outra](const TClientDataSet& ds, int linha) {
        for (const TCorPorValor& r : regras)
            if (ValorLinhaGrid(ds, linha, r.campo).toString().trimmed() == r.valor)
                return r.cor;
        return outra;
    };
}
