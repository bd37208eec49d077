/*
 * Runs the database procedure that fills the counterpart natures of the month's journal, once for
 * each entity of the run. The wait window stays open across the whole loop, and each call runs
 * with that entity's journal lock lifted.
 */
#include "monthly/current_accounts/TContrapartidasCC.h"
#include "core/TDM.h"
#include "monthly/TTravaLiberada.h"
#include "monthly/TdmMensais.h"
#include "monthly/current_accounts/TConstrutorRegistroCC.h"

namespace {

// Closes the wait window on every way out.
class TAguardeAberto {
public:
    // The window opens when this object is built and closes in its destructor, so an exception
    // from the procedure still closes it.
    explicit TAguardeAberto(TdmMensais& m) : m_(m) { m_.mostraAguarde(); }
    ~TAguardeAberto() { m_.fechaAguarde(); }
    TAguardeAberto(const TAguardeAberto&) = delete;
    TAguardeAberto& operator=(const TAguardeAberto&) = delete;

private:
    TdmMensais& m_;
};

} // namespace

void PreparaContrapartidas(TConstrutorRegistroCC& c) {
    TdmMensais& m = c.mensais();
    TAguardeAberto aguarde(m);
    // The entities come from the period's entity scope, read over the main connection.
    const QList<int> entidades = c.periodo().entidade.entidades(m.dm().Conexao);
    for (int entidade : entidades) {
        TTravaLiberada trava(QStringLiteral("TDO"), QString::number(entidade), m.CONJUNTO);
        m.sqlAtualiza.setSql(
            QStringLiteral("EXECUTE PROCEDURE ZELTRA_NATCONTRAPARTIDA(:EMPRESA, :MES, 'DIARIO')"));
        m.sqlAtualiza.setParam(QStringLiteral("EMPRESA"), entidade);
        m.sqlAtualiza.setParam(QStringLiteral("MES"), c.periodo().mm());
        m.sqlAtualiza.executa();
        // The lock is put back explicitly once the call has succeeded.
        trava.repoe();
    }
}
