/*
 * Before a file is generated, checks that the journal (CONDIA_TCE) agrees with the other modules.
 * It checks that the entity's lock reaches the month's last day, that the module's revenue and
 * expense totals equal the journal's, and that each revenue code in the journal is handed to
 * DEVOLVE_CODRE. Failures append explanation lines to m_'s memo, closed by kRegua, and some also
 * show a dialog. Each boolean check returns true when it passes or has nothing to check.
 */
#include "monthly/TVerificacoesDiario.h"
#include "core/Funcoes.h"
#include "core/TDM.h"
#include "monthly/TdmMensais.h"

namespace {
// A rule of 71 dashes closes each failure block.
const QString kRegua = QString(71, '-');
}

// INICIO is bound only when the statement uses it, so the revenue sums pass an empty date. The
// total is rounded to two decimals before the callers compare it.
TValor TVerificacoesDiario::soma(const char* sql, const QDate& primeiroDia, const QDate& ultimoDia) {
    TConsulta q(m_.dm().Conexao, QString::fromLatin1(sql));
    if (q.temParametro("INICIO"))
        q.setParam("INICIO", primeiroDia);
    q.setParam("FIM", ultimoDia);
    q.setParam("EMPRESA", m_.ENTIDADE);
    q.abre();
    return q.valorExato("TOTAL").arredondado(2);
}

// A month outside 1 to 12 passes unchecked. A missing row or a null lock fails, and so does any
// lock date earlier than the month's last day from UltimoDiaMes.
bool TVerificacoesDiario::VerificaTravaDiario() {
    TConsulta q(m_.dm().Conexao, "SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = :EMPRESA");
    q.setParam("EMPRESA", m_.ENTIDADE);
    q.abre();
    const QVariant trava = q.eof() ? QVariant() : q.valor("TRAVA");
    const int mes = m_.Mes();
    if (mes < 1 || mes > 12)
        return true;
    const int ano = m_.dm().Exercicio().toInt();
    const QDate ultimo(ano, mes, UltimoDiaMes(mes, ano));
    if (!trava.isNull() && trava.toDate() >= ultimo)
        return true;
    const QString dia = ultimo.toString("dd/MM/yyyy");
    m_.adicionaLinhaMemo("--------LANÇAMENTOS DO DIÁRIO-ZELTRA ESTÃO DESATUALIZADOS-------------");
    m_.adicionaLinhaMemo("  QUANDO É MOSTRADO ALGUM ERRO NO LOG E FOR FEITA ALGUMA CORREÇÃO OU ");
    m_.adicionaLinhaMemo("LANÇAMENTO NO CONTAS QUE POSSA INTERFERIR NOS LANÇAMENTOS DO DIÁRIO É ");
    m_.adicionaLinhaMemo("NECESSÁRIO EFETUAR O LANÇAMENTO DE ROTINA NOVAMENTE!!!");
    m_.adicionaLinhaMemo("  ENTRE NO MÓDULO DIÁRIO-ZELTRA E EFETUE OS LANÇAMENTOS DE ROTINA NOVAMENTE");
    m_.adicionaLinhaMemo("PELO MENOS ATÉ O DIA " + dia);
    m_.adicionaLinhaMemo(kRegua);
    m_.MsgDialog("XML não pode ser Gerado! Efetue o lançamento de Rotina do diário pelo menos até o dia " +
                     dia + "!",
                 QStringLiteral("Atenção"), FlagsMsg::IconeAviso);
    return false;
}

// With no entity it passes. The comparison has no start date, so both totals are cumulative up to
// ultimoDia. The journal side is credits minus debits of accounts 6212 and 6213 with IE up to 32.
bool TVerificacoesDiario::VerificaReceitasDiario(const QDate& ultimoDia) {
    if (m_.ENTIDADE.isEmpty())
        return true;
    const TValor modulo =
        soma("SELECT SUM(VAREC) TOTAL FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA "
             "WHERE RECEIT.DTLAN <= :FIM AND EXTRA = 'N' AND RECDIS.EMPRESA = :EMPRESA",
             {}, ultimoDia);
    const TValor diario =
        soma("SELECT SUM(CREDI) - SUM(DEBIT) TOTAL FROM CONDIA_TCE WHERE DATAE <= :FIM "
             "AND (CONDIA_TCE.BALCO LIKE '6212%' OR CONDIA_TCE.BALCO LIKE '6213%') AND IE <= 32 "
             "AND CONDIA_TCE.UG = :EMPRESA",
             {}, ultimoDia);
    if (modulo == diario)
        return true;
    m_.adicionaLinhaMemo(
        "Receitas orçamentárias lançadas até o periodo não estão atualizadas no diário Razão. ");
    m_.adicionaLinhaMemo("Efetue novamente no diário razão os lançamentos de rotina do periodo ! ");
    m_.adicionaLinhaMemo("-----------------TOTAL ORÇAMENTÁRIO DE RECEITAS------------------------");
    m_.adicionaLinhaMemo("MODULO CONTAS        =" + FormataValorTrocaSeparador(modulo));
    m_.adicionaLinhaMemo("MÓDULO DIÁRIO-ZELTRA =" + FormataValorTrocaSeparador(diario));
    m_.adicionaLinhaMemo(kRegua);
    return false;
}

// Unlike revenue, both totals cover only primeiroDia to ultimoDia. The journal side is debits
// minus credits of 522920101 with IE below 32.
bool TVerificacoesDiario::VerificaDespesasDiario(const QDate& primeiroDia, const QDate& ultimoDia) {
    if (m_.ENTIDADE.isEmpty())
        return true;
    const TValor modulo =
        soma("SELECT SUM(DESPES.VADEM) TOTAL FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = "
             "DESPES.FICHA WHERE DESPES.DATAE >= :INICIO AND DESPES.DATAE <= :FIM AND EXTRA = 'N' "
             "AND DESDIS.EMPRESA = :EMPRESA AND TPEM IN ('OR','GL','ES','AD') AND VADEM > 0 "
             "AND (DESPES.REFORCO <> 'S' OR DESPES.REFORCO IS NULL)",
             primeiroDia, ultimoDia);
    const TValor diario = soma("SELECT SUM(DEBIT) - SUM(CREDI) TOTAL FROM CONDIA_TCE WHERE DATAE >= :INICIO "
                               "AND DATAE <= :FIM AND BALCO LIKE '522920101%' AND IE < 32 AND UG = :EMPRESA",
                               primeiroDia, ultimoDia);
    if (modulo == diario)
        return true;
    m_.adicionaLinhaMemo(
        "Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão atualizadas no diário "
        "Razão. ");
    m_.adicionaLinhaMemo("Efetue novamente no diário razão os lançamentos de rotina do periodo ! ");
    m_.adicionaLinhaMemo("");
    m_.adicionaLinhaMemo("-----------------TOTAL ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-------------");
    m_.adicionaLinhaMemo("MODULO CONTAS        =" + FormataValorTrocaSeparador(modulo));
    m_.adicionaLinhaMemo("MÓDULO DIÁRIO-ZELTRA =" + FormataValorTrocaSeparador(diario));
    m_.adicionaLinhaMemo(kRegua);
    return false;
}

// The first pass hands each non-blank code to DEVOLVE_CODRE. When a code is blank, a second query
// over code and account pairs shows one dialog for each account whose code is blank.
void TVerificacoesDiario::VerificaCodigoReceita() {
    TConsulta q(m_.dm().Conexao,
                "SELECT DISTINCT CODRE FROM CONDIA_TCE A WHERE CODRE NOT LIKE '9%' AND CODRE IS NOT NULL");
    bool vazio = false;
    for (q.abre(); !q.eof(); q.proximo()) {
        // NULL is excluded by the query, so a blank here is an empty text or spaces only.
        QString codre = q.texto("CODRE").trimmed();
        if (codre.isEmpty())
            vazio = true;
        else
            m_.DEVOLVE_CODRE(codre);
    }
    // The first statement is closed before the second one opens on the same connection.
    q.fecha();
    if (!vazio)
        return;
    TConsulta contas(
        m_.dm().Conexao,
        "SELECT DISTINCT CODRE,BALCO FROM CONDIA_TCE A WHERE CODRE NOT LIKE '9%' AND CODRE IS NOT NULL");
    for (contas.abre(); !contas.eof(); contas.proximo())
        if (contas.texto("CODRE").trimmed().isEmpty())
            m_.MsgDialog(
                "O Código de receita na abertura não foi informado para a conta " + contas.texto("BALCO") +
                    "! Entre no Diário-Zeltra lançamento inicial manutenção e altere essa conta informando o "
                    "código de receita!",
                QStringLiteral("Atenção"), FlagsMsg::IconeAviso);
}
