/*
 * A table model over cdsbalancete that passes the dataset's own columns through, masking BALCO
 * when a mask is set. Five computed columns follow those columns: CC from ESPECIFIC, then the
 * debit and credit sides of the opening balance and of the final balance. The computed columns are
 * titled from kCalculados.
 */
#include "monthly/ui/TModeloBalancete.h"
#include "core/TConsulta.h"
#include "monthly/TDmBalanceteZELTRA.h"
#include "monthly/TValidacaoBalancete.h"

namespace {
// These titles follow the computed columns in order. kNumCalculados must stay equal to the number
// of entries.
const char* const kCalculados[] = {"CC", "SALDO_INICIAL_D", "SALDO_INICIAL_C", "SALDO_FINAL_D",
                                   "SALDO_FINAL_C"};
constexpr int kNumCalculados = 5;
} // namespace

TModeloBalancete::TModeloBalancete(TDmBalanceteZELTRA* bal, QObject* pai)
    : TModeloDataSet(&bal->cdsbalancete, pai), bal_(bal) {}

int TModeloBalancete::columnCount(const QModelIndex& pai) const {
    const int base = TModeloDataSet::columnCount(pai);
    // A model with no dataset columns also gets no computed ones, so an empty grid has 0 columns,
    // not 5.
    return base == 0 ? 0 : base + kNumCalculados;
}

QVariant TModeloBalancete::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || papel != Qt::DisplayRole)
        return TModeloDataSet::data(indice, papel);
    const TClientDataSet& d = bal_->cdsbalancete;
    const int base = TModeloDataSet::columnCount();
    if (indice.column() < base) {
        // BALCO is masked only for display; any other role gets the stored value.
        if (indice.column() == d.indiceCampo("BALCO") && !bal_->mascaraBalco.isEmpty())
            return AplicaMascaraConta(d.valor(indice.row(), indice.column()).toString(), bal_->mascaraBalco);
        return TModeloDataSet::data(indice, papel);
    }
    // extra 0 is CC. Values 1 and 2 read SALDO_INICIAL, and 3 and 4 read SALDO_FINAL. An odd extra
    // takes the debit side and an even one the credit side. For example, extra 3 is SALDO_FINAL,
    // odd, so it gives dc.d under the header SALDO_FINAL_D. A missing field gives an empty cell.
    const int extra = indice.column() - base;
    if (extra == 0) {
        const int i = d.indiceCampo("ESPECIFIC");
        return i < 0 ? QString() : CampoCC(d.valor(indice.row(), i).toString());
    }
    const int i = d.indiceCampo(extra <= 2 ? "SALDO_INICIAL" : "SALDO_FINAL");
    if (i < 0)
        return {};
    const TValor saldo = ValorExatoDoCampo(d.valor(indice.row(), i), d.campos()[size_t(i)]);
    const TSaldoDC dc = SaldoDebitoCredito(saldo);
    return FormataMoeda(extra % 2 == 1 ? dc.d : dc.c);
}

QVariant TModeloBalancete::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    const int base = TModeloDataSet::columnCount();
    if (papel == Qt::DisplayRole && orientacao == Qt::Horizontal && secao >= base &&
        secao < base + kNumCalculados)
        return QString::fromLatin1(kCalculados[secao - base]);
    return TModeloDataSet::headerData(secao, orientacao, papel);
}
