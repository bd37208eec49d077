#include "monthly/TMesesArmazenados.h"
#include "core/TDM.h"
#include "monthly/TTravaLiberada.h"

namespace {
// The earlier periods of the exercise, one row per period and state; the entity condition follows.
const QString kMeses = QStringLiteral(
    "select distinct cast( case when a.mes = '01' then '01 - Janeiro' when a.mes = '02' then '02 - "
    "Fevereiro' when a.mes = '03' then '03 - Março' when a.mes = '04' then '04 - Abril' when a.mes = '05' "
    "then '05 - Maio' when a.mes = '06' then '06 - Junho' when a.mes = '07' then '07 - Julho' when a.mes = "
    "'08' then '08 - Agosto' when a.mes = '09' then '09 - Setembro' when a.mes = '10' then '10 - Outubro' "
    "when a.mes = '11' then '11 - Novembro' when a.mes = '12' then '12 - Dezembro' when a.mes = '13' then "
    "'13 - Encerramento Parcial' when a.mes = '14' then '14 - Encerramento Final' end as varchar(30)) AS "
    "MESREF, A.mes, B.CODZELTRA, Case when a.armazenado = 'S' then cast('S' as varchar(1)) else cast('N' "
    "AS  varchar(1)) END AS SIM,  Case when a.armazenado = 'N' then cast('S' as varchar(1)) else cast('N' "
    "AS  varchar(1)) END AS NAO from descritor a inner join tabempresa b on b.empresa = a.entidade_qorn "
    "where a.mes < :AMES and a.exerc = (select cadcli.mexer from cadcli) and a.tipo in ('CONTABIL', "
    "'CORRENTE')");
} // namespace

TMesesArmazenados::TMesesArmazenados(TDM& dm) : CdsD(&dm.Conexao, "CdsD"), dm_(dm) {}

TEscopoEntidade TMesesArmazenados::escopo() const {
    return TEscopoEntidade::DoCodigo(ACODZELTRA);
}

// SIM and NAO come from ARMAZENADO. 'S' gives SIM='S' and NAO='N'; 'N' gives SIM='N' and NAO='S';
// any other value gives 'N' in both, so the row counts as unmarked until clicked. Only periods
// before AMES are loaded, in period order.
void TMesesArmazenados::abre() {
    // Closing first lets a second call take a new AMES or ACODZELTRA with fresh command text and
    // parameters.
    CdsD.close();
    CdsD.setCommandText(kMeses + escopo().condicao(QStringLiteral("b.empresa")) +
                        QStringLiteral("order by a.mes "));
    CdsD.setParams(escopo().parametros());
    // AMES is bound after the scope's parameters, which fill the entity condition appended to the
    // query.
    CdsD.setParam("AMES", AMES);
    CdsD.open();
    CdsD.first();
}

// A closed or empty set, or any column other than SIM or NAO, leaves the row as it is. Example:
// with SIM='N' and NAO='S', a click on SIM gives SIM='S' and NAO='N'. A second click on SIM gives
// SIM='N' with NAO still 'N', so the row is unmarked again.
void TMesesArmazenados::marca(const QString& coluna) {
    const QString c = coluna.toUpper();
    if (!CdsD.active() || CdsD.isEmpty() || (c != QLatin1String("SIM") && c != QLatin1String("NAO")))
        return;
    const QString outra = c == QLatin1String("SIM") ? QStringLiteral("NAO") : QStringLiteral("SIM");
    CdsD.edit();
    if (CdsD.asString(c) != QLatin1String("S")) {
        CdsD.setFieldValue(c, QStringLiteral("S"));
        CdsD.setFieldValue(outra, QStringLiteral("N"));
    } else {
        CdsD.setFieldValue(c, QStringLiteral("N"));
    }
    CdsD.post();
}

// Stops at the first row with neither mark; an empty set counts as fully marked.
bool TMesesArmazenados::todosMarcados() {
    for (CdsD.first(); !CdsD.eof(); CdsD.next())
        if (CdsD.asString("SIM") != QLatin1String("S") && CdsD.asString("NAO") != QLatin1String("S"))
            return false;
    return true;
}

bool TMesesArmazenados::confirma() {
    // The guard puts the cursor back on the first row on every exit: the early false, the normal
    // return, or an exception from a procedure or an update.
    struct VoltaAoInicio {
        TClientDataSet& c;
        ~VoltaAoInicio() { c.first(); }
    } volta{CdsD};
    if (!todosMarcados())
        return false;
    // The entities are resolved once from the court code, and each period marked Sim is applied to
    // all of them.
    const QList<int> entidades = escopo().entidades(dm_.Conexao);
    // Both statements are built once and only rebound for each period and entity.
    TConsulta procedimento(dm_.Conexao,
                           QStringLiteral("EXECUTE PROCEDURE ZELTRA_NATCONTRAPARTIDA(:E, :MES, 'XML') "));
    TConsulta marca(dm_.Conexao,
                    QStringLiteral("UPDATE DESCRITOR SET ARMAZENADO = 'S' WHERE TIPO IN "
                                   "('CONTABIL','CORRENTE') AND MES = :MES AND ENTIDADE_QORN = :E AND "
                                   "EXERC = (SELECT CADCLI.MEXER FROM CADCLI) "));
    for (CdsD.first(); !CdsD.eof(); CdsD.next()) {
        if (CdsD.asString("SIM") != QLatin1String("S"))
            continue; // "Não" changes nothing
        const QString mes = CdsD.asString("MES");
        for (int entidade : entidades) {
            // The entity's lock is released while its procedure runs. repoe puts the lock back
            // before the update, so a throw from executa leaves that entity's period unmarked.
            TTravaLiberada trava(QStringLiteral("TDO"), QString::number(entidade), ACONJUNTO);
            procedimento.setParam("E", entidade);
            procedimento.setParam("MES", mes);
            procedimento.executa();
            trava.repoe();
            // Only a period whose procedure ran is marked stored.
            marca.setParam("MES", mes);
            marca.setParam("E", entidade);
            marca.executa();
        }
    }
    return true;
}

// One line per period name. Several rows can share a name when the period has more than one state
// or code, so repeated names are dropped; the lines are joined with '\r'.
QString TMesesArmazenados::pergunta() {
    QStringList meses;
    for (CdsD.first(); !CdsD.eof(); CdsD.next()) {
        const QString mes = CdsD.asString("MESREF").trimmed();
        if (!meses.contains(mes))
            meses << mes;
    }
    CdsD.first();
    return QStringLiteral("Informe se o mês do zeltra já foi armazenado ou está aguardando liberação:\r") +
           meses.join('\r') + QStringLiteral("\r\rSim = todos já armazenados; Não = aguardando liberação.");
}

// A row already marked in the chosen column is skipped, since marca would clear that mark. The
// result of confirma is not looked at.
void TMesesArmazenados::respondeTodos(bool armazenados) {
    const QString coluna = armazenados ? QStringLiteral("SIM") : QStringLiteral("NAO");
    for (CdsD.first(); !CdsD.eof(); CdsD.next())
        if (CdsD.asString(coluna) != QLatin1String("S"))
            marca(coluna);
    confirma();
}
