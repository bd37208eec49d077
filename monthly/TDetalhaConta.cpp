/*
 * Keeps the two chart-account lists of BALANCETE_DETALHA. detalhadas joins the chart to the table,
 * and disponiveis takes accounts of the kinds from Tipos() that have no row there. grava writes a
 * whole selection in one transaction and then reopens both lists, so a moved account leaves one
 * list and shows in the other.
 */
#include "monthly/TDetalhaConta.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TEscopoTransacao.h"

TDetalhaConta::TDetalhaConta(TConexao& conexao)
    : disponiveis(&conexao, "CDSNAODETALHA"), detalhadas(&conexao, "cdsdetalha"), conexao_(conexao) {}

QString TDetalhaConta::Tipos() {
    // The first state check that matches wins, and a client of none of them gets the last list.
    if (ClienteAM())
        return QStringLiteral("(2,3,6,13,22,23,25,99)");
    if (ClienteBA())
        return QStringLiteral("(2,3,6,22,23,25,99)");
    if (ClienteMT())
        return QStringLiteral("(2,3,4,55,16,43,80)");
    if (ClienteRO())
        return QStringLiteral("(2,3,4,5,6,22,23,25,99)");
    return QStringLiteral("(2,3,4,22,23,25,99)");
}

void TDetalhaConta::abre() {
    const QString k = Tipos();
    // Cleared first so that repeated calls to abre never accumulate entries.
    especificacoes.clear();
    {
        TConsulta q(conexao_, "select distinct ESPECIFIC FROM CONPLA_TCE WHERE TAG IN " + k);
        for (q.abre(); !q.eof(); q.proximo())
            especificacoes << q.texto("ESPECIFIC");
    }
    // With no DM the year stays 0, so the extra accounts below are never offered.
    int ano = 0;
    if (DM)
        ano = DM->Exercicio().toInt();
    // For ClienteRJ from 2022 on, analytic accounts (TIPO 'A') under 11441 or 1149 are also
    // available, whatever their kind.
    const QString x =
        ClienteRJ() && ano >= 2022
            ? QStringLiteral(" OR ((A.BALCO LIKE '11441%' or A.BALCO LIKE '1149%') AND A.TIPO = 'A')")
            : QString();
    detalhadas.setCommandText(" select A.balco,UPPER(A.TITCO) TITCO,A.ESPECIFIC FROM CONPLA_TCE A\n"
                              "INNER JOIN BALANCETE_DETALHA B ON B.BALCO=A.BALCO");
    disponiveis.setCommandText("select A.balco,UPPER(A.TITCO) TITCO,A.ESPECIFIC FROM CONPLA_TCE A LEFT JOIN "
                               "BALANCETE_DETALHA B ON B.BALCO=A.BALCO where ( A.TAG IN " +
                               k + x + ") AND B.BALCO IS NULL ");
    detalhadas.close();
    disponiveis.close();
    detalhadas.open();
    disponiveis.open();
}

QStringList TDetalhaConta::Contas(const TClientDataSet& lista) {
    QStringList r;
    // An inactive list yields an empty list rather than reading its fields.
    if (!lista.active())
        return r;
    const int c = lista.indiceCampo("BALCO");
    for (int l = 0; l < lista.recordCount(); ++l)
        r << lista.valor(l, c).toString();
    return r;
}

void TDetalhaConta::grava(const QString& sql, const QStringList& contas) {
    {
        // One prepared statement is rebound per account, and the commit comes only after every
        // account has run. abre runs after the transaction scope has closed.
        TEscopoTransacao t(conexao_);
        TConsulta q(conexao_, sql);
        for (const QString& conta : contas) {
            q.setParam("BALCO", conta);
            q.executa();
        }
        t.commit();
    }
    abre();
}

void TDetalhaConta::adiciona(const QStringList& contas) {
    grava(QStringLiteral("insert into BALANCETE_DETALHA (BALCO) VALUES (:BALCO)"), contas);
}

void TDetalhaConta::retira(const QStringList& contas) {
    grava(QStringLiteral("delete from BALANCETE_DETALHA where BALCO = :BALCO"), contas);
}
