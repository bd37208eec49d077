/*
 * Builds the two lists of bank accounts for the month's reconciliation choice and changes the
 * month's rows of DESCON_CONCILIA. The constructor reads the exercise year from the client row and
 * works out the month's first and last day and the previous month's last day. valores() turns
 * these and the entity scope into the parameters that every list, look-up and change binds.
 * SqlSuperior lists open accounts not yet chosen for :MES, and SqlInferior lists the chosen ones
 * with their state. Adiciona inserts a choice with SIT 'S' after two checks, Retira and
 * RetiraTodas delete choices, and Desbloqueia moves an account's lock back a month.
 */
#include "monthly/TContaConciliacao.h"
#include "core/Funcoes.h"
#include "core/TDM.h"

namespace {

// QDate of the month's last day, with the day taken from UltimoDiaMes; a month outside 1..12 gives
// an invalid QDate.
QDate UltimoDia(int mes, int ano) {
    return QDate(ano, mes, UltimoDiaMes(mes, ano));
}

// Each fragment begins with AND, so it can follow filtroEntidade's WHERE clause in any order. This
// one leaves out accounts whose BALCO starts with 3111.
const QString kPlano = QStringLiteral("AND A.BALCO NOT LIKE '3111%' ");
// Open at :DTFIM: the account was opened on or before the month's last day and is either never
// closed or closed after that day.
const QString kAbertas =
    QStringLiteral("AND A.DTLAN <= :DTFIM AND (A.DATA_ENCERRA > :DTFIM OR A.DATA_ENCERRA IS NULL) ");
// The account's entity has GERA_ZELTRA = 'S', or it is an entity listed in CADCLI.
const QString kEnviam =
    QStringLiteral("AND ((B.GERA_ZELTRA = 'S') OR (A.EMPRESA IN (SELECT CADCLI.EMPRESA FROM CADCLI))) ");
// Complementary to kEscolhida, so an account chosen for :MES drops out of the upper list and shows
// only in the lower one.
const QString kNaoEscolhida = QStringLiteral(
    "AND NOT EXISTS (SELECT Y.CONTA FROM DESCON_CONCILIA Y WHERE Y.CONTA = A.CONTA AND Y.MES = :MES) ");
const QString kEscolhida = QStringLiteral(
    "AND EXISTS (SELECT Y.CONTA FROM DESCON_CONCILIA Y WHERE Y.CONTA = A.CONTA AND Y.MES = :MES) ");

} // namespace

// MEXER of the client row is the exercise year, and every date below is built in that year.
TContaConciliacao::TContaConciliacao(TDM& dm, const QString& entidade, const QString& mes)
    : ENTIDADE(entidade.trimmed()), MES(mes), dm_(dm) {
    dm_.QrCliente.close();
    dm_.QrCliente.open();
    ano_ = dm_.QrCliente.asInteger("MEXER");
    escopo_ = TEscopoEntidade::DoCliente(dm_.Conexao, ENTIDADE);
    const int m = MES.toInt();
    fim_ = UltimoDia(m, ano_);
    inicio_ = QDate(ano_, m, 1);
    // In January there is no earlier month in the same year, so DTANTERIOR falls back to the 1st.
    // For example, "01" gives 01.01 and "03" gives February's last day.
    anterior_ = m > 1 ? UltimoDia(m - 1, ano_) : inicio_;
    DTFIM = fim_.toString("dd.MM.yyyy");
    DTINICIO = inicio_.toString("dd.MM.yyyy");
    DTANTERIOR = anterior_.toString("dd.MM.yyyy");
}

QString TContaConciliacao::RotuloMes(const QString& mes) {
    static const char* const nomes[] = {"JANEIRO",  "FEVEREIRO", "MARÇO",    "ABRIL",
                                        "MAIO",     "JUNHO",     "JULHO",    "AGOSTO",
                                        "SETEMBRO", "OUTUBRO",   "NOVEMBRO", "DEZEMBRO"};
    // A non-numeric month gives 0 through toInt, so only the prefix is returned.
    const int m = mes.toInt();
    return QStringLiteral("Mês de Referência: ") +
           (m >= 1 && m <= 12 ? QString::fromUtf8(nomes[m - 1]) : QString());
}

// AM, AD0 and AD1 feed atividade() and default to the current month. Adiciona replaces them
// through the extra map, because QVariantMap::insert overwrites keys it shares with the map.
QVariantMap TContaConciliacao::valores() const {
    QVariantMap v = escopo_.parametros();
    v.insert({{"MES", MES},
              {"DTFIM", fim_},
              {"DTANTERIOR", anterior_},
              {"AM", MES.toInt()},
              {"AD0", anterior_},
              {"AD1", fim_}});
    return v;
}

// An account counts as active in month :AM with the dates :AD0 and :AD1.
QString TContaConciliacao::atividade() {
    // Active means: a posting with a debit or credit in month :AM; reconciling items (groups other
    // than 0 and 5) on either date; a nonzero bank (group 0) or book (group 5) balance on either
    // date; or a nonzero ORDCAI balance accumulated up to :AM or before it. Months are compared by
    // EXTRACT(MONTH) alone.
    return QStringLiteral(
        "AND (EXISTS (SELECT Z.CONTA FROM ORDCAI Z WHERE Z.CONTA = A.CONTA AND (Z.DEBIT <> 0 OR Z.CREDI <> "
        "0) "
        "AND EXTRACT(MONTH FROM Z.DTLAN) = :AM) "
        "OR EXISTS (SELECT X.SALDO FROM CONCILIA_ZELTRA_CONTA(:AD0, A.CONTA) X WHERE X.GRUPO NOT IN (0,5)) "
        "OR EXISTS (SELECT X.SALDO FROM CONCILIA_ZELTRA_CONTA(:AD1, A.CONTA) X WHERE X.GRUPO NOT IN (0,5)) "
        "OR CAST(COALESCE((SELECT X.SALDO FROM CONCILIA_ZELTRA_CONTA(:AD0, A.CONTA) X WHERE X.GRUPO = 0),0) "
        "AS "
        "NUMERIC(14,2)) <> 0 "
        "OR CAST(COALESCE((SELECT X.SALDO FROM CONCILIA_ZELTRA_CONTA(:AD0, A.CONTA) X WHERE X.GRUPO = 5),0) "
        "AS "
        "NUMERIC(14,2)) <> 0 "
        "OR CAST(COALESCE((SELECT X.SALDO FROM CONCILIA_ZELTRA_CONTA(:AD1, A.CONTA) X WHERE X.GRUPO = 0),0) "
        "AS "
        "NUMERIC(14,2)) <> 0 "
        "OR CAST(COALESCE((SELECT X.SALDO FROM CONCILIA_ZELTRA_CONTA(:AD1, A.CONTA) X WHERE X.GRUPO = 5),0) "
        "AS "
        "NUMERIC(14,2)) <> 0 "
        "OR CAST(COALESCE((SELECT SUM(Z.CREDI-Z.DEBIT) FROM ORDCAI Z WHERE Z.CONTA = A.CONTA "
        "AND EXTRACT(MONTH FROM Z.DTLAN) <= :AM),0) AS NUMERIC(14,2)) <> 0 "
        "OR CAST(COALESCE((SELECT SUM(Z.CREDI-Z.DEBIT) FROM ORDCAI Z WHERE Z.CONTA = A.CONTA "
        "AND EXTRACT(MONTH FROM Z.DTLAN) < :AM),0) AS NUMERIC(14,2)) <> 0) ");
}

// The entity's accounts, or its court code's, which only the client's own entity lists; with no entity
// chosen, none.
QString TContaConciliacao::filtroEntidade() const {
    // WHERE 1=0 keeps the statement well formed, so the AND fragments can still be appended, while
    // it matches no row.
    if (escopo_.todas())
        return QStringLiteral("WHERE 1=0 ");
    QString filtro =
        QStringLiteral("WHERE ") + escopo_.expressao(QStringLiteral("A.EMPRESA")) + QLatin1Char(' ');
    if (escopo_.porCodigo())
        filtro += QStringLiteral(
            "AND EXISTS (SELECT CADCLI.EMPRESA FROM CADCLI WHERE CADCLI.EMPRESA = :ENTIDADE) ");
    return filtro;
}

// POSSUI_PENDENCIAS is 'SIM' when reconciling items exist at the previous or the current month
// end. SALDO_BANCO and SALDO_CONTABIL are groups 0 and 5 at :DTFIM. In court-code mode, ticking
// the box puts the activity test in place of kEnviam instead of adding it.
QString TContaConciliacao::SqlSuperior(bool apenasMovimento) const {
    const QString cabeca = QStringLiteral(
        "SELECT A.*, CASE WHEN EXISTS (SELECT X.SALDO FROM CONCILIA_ZELTRA_CONTA(:DTANTERIOR, A.CONTA) X "
        "WHERE X.GRUPO NOT IN (0,5)) THEN 'SIM' "
        "WHEN EXISTS (SELECT X.SALDO FROM CONCILIA_ZELTRA_CONTA(:DTFIM, A.CONTA) X WHERE X.GRUPO NOT IN "
        "(0,5)) "
        "THEN 'SIM' ELSE 'NÃO' END POSSUI_PENDENCIAS, "
        "(SELECT X.SALDO FROM CONCILIA_ZELTRA_CONTA(:DTFIM, A.CONTA) X WHERE X.GRUPO = 0) SALDO_BANCO, "
        "(SELECT X.SALDO FROM CONCILIA_ZELTRA_CONTA(:DTFIM, A.CONTA) X WHERE X.GRUPO = 5) SALDO_CONTABIL "
        "FROM DESCON A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA ");
    const QString a = atividade();
    if (!escopo_.porCodigo())
        return cabeca + filtroEntidade() + kPlano + kAbertas + kEnviam + (apenasMovimento ? a : QString()) +
               kNaoEscolhida + "ORDER BY A.CONTA";
    return cabeca + filtroEntidade() + kPlano + kAbertas + (apenasMovimento ? a : kEnviam) + kNaoEscolhida +
           "ORDER BY A.CONTA";
}

// SITUACAO is NULL for SIT values other than 'E' and 'S', since the CASE has no ELSE. Closed
// accounts stay in this list in single-entity mode. In court-code mode they are hidden only while
// the box is ticked.
QString TContaConciliacao::SqlInferior(bool apenasMovimento) const {
    const QString cabeca =
        QStringLiteral("SELECT A.*, CASE WHEN C.SIT = 'E' THEN 'ENVIADO' WHEN C.SIT = 'S' THEN 'SELECIONADO' "
                       "END AS SITUACAO "
                       "FROM DESCON A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
                       "INNER JOIN DESCON_CONCILIA C ON C.CONTA = A.CONTA AND C.MES = :MES ");
    const QString a = atividade();
    if (!escopo_.porCodigo())
        return cabeca + filtroEntidade() + kPlano + kEnviam + (apenasMovimento ? a : QString()) + kEscolhida +
               "ORDER BY A.CONTA";
    return cabeca + filtroEntidade() + kPlano + (apenasMovimento ? kAbertas + a : kEnviam) + kEscolhida +
           "ORDER BY A.CONTA";
}

void TContaConciliacao::AbreSuperior(TClientDataSet& c, bool apenasMovimento) const {
    // The dataset is closed first so that the new statement and parameters take effect on the next
    // open.
    c.close();
    c.setCommandText(SqlSuperior(apenasMovimento));
    c.setParams(valores());
    c.open();
}

void TContaConciliacao::AbreInferior(TClientDataSet& c, bool apenasMovimento) const {
    c.close();
    c.setCommandText(SqlInferior(apenasMovimento));
    c.setParams(valores());
    c.open();
}

// Binds valores() with extra laid over it, and reports whether at least one row came back.
bool TContaConciliacao::existe(const QString& sql, const QVariantMap& extra) const {
    TConsulta q(dm_.Conexao, sql);
    QVariantMap v = valores();
    v.insert(extra);
    q.setParams(v);
    q.abre();
    const bool achou = !q.eof();
    q.fecha();
    return achou;
}

void TContaConciliacao::executa(const QString& sql, const QVariantMap& extra) const {
    TConsulta q(dm_.Conexao, sql);
    QVariantMap v = valores();
    v.insert(extra);
    q.setParams(v);
    q.executa();
}

QString TContaConciliacao::Adiciona(const QString& conta, const QDate& abertura) {
    const int m = MES.toInt();
    // The previous-month check starts in February, because January has no earlier month in the
    // exercise.
    if (m > 1) {
        // P is the previous month zero-padded to match MES: "03" gives "02".
        const QString p = QString::number(m - 1).rightJustified(2, QLatin1Char('0'));
        const bool enviada =
            existe("SELECT CONTA FROM DESCON_CONCILIA WHERE CONTA = :CONTA AND MES = :P AND SIT = 'E'",
                   {{"CONTA", conta}, {"P", p}});
        // An invalid opening date never counts as new. An account opened on or after the month's
        // 1st needs no previous reconciliation.
        const bool nova = abertura.isValid() && abertura >= inicio_;
        if (!enviada && !nova) {
            // The activity test is run for the previous month. For "03", AM is 2, AD0 is January's
            // last day and AD1 is February's last day. For "02", AD0 falls back to 01.01.
            const QDate d0 = m - 1 > 1 ? UltimoDia(m - 2, ano_) : QDate(ano_, 1, 1);
            const QVariantMap anterior{
                {"CONTA", conta}, {"AM", m - 1}, {"AD0", d0}, {"AD1", UltimoDia(m - 1, ano_)}};
            if (existe("SELECT A.CONTA FROM DESCON A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
                       "WHERE A.CONTA = :CONTA " +
                           atividade(),
                       anterior))
                return "Não foi enviada Conciliação da Conta " + conta + " no mês anterior!!!";
        }
    }
    // The account is refused when any of its details on a chart account starting 114 has a
    // positive ORDCAI credit-minus-debit balance accumulated up to the current :AM.
    if (existe("SELECT A.CONTA FROM DESCON A WHERE EXISTS (SELECT X.CONTA FROM DESCON_DETALHE X INNER JOIN "
               "CONPLA_TCE Y ON Y.BALCO = X.BALCO_TCE WHERE X.CONTA = A.CONTA AND X.BALCO_TCE LIKE '114%' "
               "AND COALESCE(CAST((SELECT SUM(Z.CREDI-Z.DEBIT) FROM ORDCAI Z WHERE Z.CONTA = X.CONTA "
               "AND Z.CONTAD = X.CONTAD AND EXTRACT(MONTH FROM Z.DTLAN) <= :AM) AS NUMERIC(14,2)),0) > 0) "
               "AND A.CONTA = :CONTA",
               {{"CONTA", conta}}))
        return "Atenção: Conta: " + conta +
               "!!! O Zeltra não aceita detalhamento de conta bancária com plano de contas iniciados com "
               "114xx "
               "para as Conciliações Bancárias!!!\r"
               "Caso possua na mesma conta bancária detalhamentos com plano de contas 111x e 114x, cadastre "
               "uma "
               "nova conta para o detalhamento 114x e efetue a transferência dos saldos 114x para a nova "
               "conta "
               "equivalente!!!\r"
               "Caso já tenha efetuado o envio do Balancete Contábil referente ao Mês, efetue o procedimento "
               "no "
               "Mês seguinte!!!";
    // Written only after both checks pass, as a waiting choice (SIT 'S').
    executa("INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES (:CONTA, :MES, 'S')", {{"CONTA", conta}});
    return {};
}

QString TContaConciliacao::Retira(const QString& conta, const QString& situacao) {
    // Only the list's text is checked. Any other situation deletes the month's row, whatever its
    // SIT.
    if (situacao.trimmed() == QLatin1String("ENVIADO"))
        return QStringLiteral("Registro já enviado ao Zeltra!!!");
    executa("DELETE FROM DESCON_CONCILIA WHERE CONTA = :CONTA AND MES = :MES", {{"CONTA", conta}});
    return {};
}

// Confined to the accounts the lower list can show (the entity's, or its court code's).
void TContaConciliacao::RetiraTodas() {
    // Only waiting rows (SIT 'S') are deleted, so sent rows stay. filtroEntidade is used inside
    // the EXISTS, and with no entity chosen its 1=0 deletes nothing.
    executa(
        "DELETE FROM DESCON_CONCILIA C WHERE C.MES = :MES AND C.SIT = 'S' AND EXISTS (SELECT A.CONTA FROM "
        "DESCON A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA " +
            filtroEntidade() + "AND A.CONTA = C.CONTA)",
        {});
}

QString TContaConciliacao::Desbloqueia(const QString& conta) {
    // MES is two-digit text, so the string comparison > :MES orders months correctly ("10" >
    // "09"). Any sent choice in a later month refuses the unlock.
    if (existe("SELECT Y.CONTA FROM DESCON_CONCILIA Y INNER JOIN DESCON Z ON Z.CONTA = Y.CONTA WHERE Y.SIT = "
               "'E' "
               "AND Y.MES > :MES AND Y.CONTA = :CONTA ",
               {{"CONTA", conta}}))
        return "A Conta Bancária \"" + conta +
               "\" não pode ser desbloqueada pois já foi efetuada a conciliação em mês posterior!!!";
    const int m = MES.toInt();
    // The lock moves back to the previous month's last day, so "05" locks up to April's last day.
    // In January the lock is cleared.
    if (m > 1)
        executa("UPDATE DESCON SET TRAVA_CONCILIA = :TRAVA WHERE CONTA = :CONTA ",
                {{"CONTA", conta}, {"TRAVA", UltimoDia(m - 1, ano_)}});
    else
        executa("UPDATE DESCON SET TRAVA_CONCILIA = NULL WHERE CONTA = :CONTA ", {{"CONTA", conta}});
    // Runs after the lock change, returning the month's choice to waiting so it can be sent again.
    executa("UPDATE DESCON_CONCILIA SET SIT = 'S' WHERE CONTA = :CONTA AND MES = :MES", {{"CONTA", conta}});
    return {};
}

bool TContaConciliacao::PassaFiltro(const TClientDataSet& linha, const QString& conta, const QString& contac,
                                    const QString& descricao) {
    // A blank or all-space field filters nothing. A non-blank field is compared untrimmed and
    // case-sensitively: a prefix for CONTA and CONTAC ("12" passes "1234" but not "3124"), a
    // substring for NOME_COMPLETO.
    if (!conta.trimmed().isEmpty() && !linha.asString("CONTA").startsWith(conta))
        return false;
    if (!contac.trimmed().isEmpty() && !linha.asString("CONTAC").startsWith(contac))
        return false;
    if (!descricao.trimmed().isEmpty() && !linha.asString("NOME_COMPLETO").contains(descricao))
        return false;
    return true;
}
