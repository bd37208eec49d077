// The last checks of the trial balance: opening balances of the extra-budget accounts against the module's
// extra-budget items, the estimated ten-day transfer, the retention origins of the items (on request) and the
// bank-account details whose accounting account does not fit the extra-budget postings made through them.
#include "core/Funcoes.h"
#include "core/TConsulta.h"
#include "monthly/TRegrasBalancete.h"
#include "monthly/TValidacaoBalancete.h"
#include <QDate>
#include <vector>

namespace {

// Host of the court's published annex of essential accounting routines.
const QString kHostAnexo = QStringLiteral("https://tribunal.example");
// Full address of the annex, quoted inside the alert text of each of the three bank-detail
// notices.
const QString kAnexo =
    kHostAnexo +
    QStringLiteral(
        "/sites/default/files/zeltra-documentacao/anexo-iii-roteiros-contabeis-essenciais-2022%20%28version"
        "%204%29.xls");
// Closing line of the ten-day transfer alert and of each bank-detail notice. Those checks only
// write to the memo and set neither v.erro nor v.alerta.
const QString kSemImpedimento =
    QStringLiteral("OBSERVAÇÃO: ESTE AVISO NÃO GERA SITUAÇÃO IMPEDITIVA PARA ARMAZENAMENTO NO ZELTRA");
// Incorporated entities are left out of the totals (the test of "S" is kept as the module writes it).
const QString kNaoIncorporada = QStringLiteral(
    "((coalesce(tabempresa.incorporado,'N')='N') OR ((coalesce(tabempresa.incorporado,'N')='S') and "
    "(coalesce(tabempresa.incorporado,'N')='S')))");

// Builds the star rules that frame each alert. The widths vary from alert to alert (83, 76, 67 or
// 109), so the width is passed in rather than fixed.
QString Asteriscos(int n) {
    return QString(n, QLatin1Char('*'));
}
// Builds the dash separators, 74 wide, that are written after each account or item row.
QString Hifens(int n) {
    return QString(n, QLatin1Char('-'));
}

// Compares the opening balance of all accounts under one prefix as the diary posts it with the
// opening balance of the module's extra-budget items under the same prefix. Only when the rounded
// totals differ does it raise the alert, list every UG and account whose two values differ, and
// add the solution lines.
void SaldosIniciaisExtras(TValidacaoBalancete& v, const QString& prefixo) {
    // The opening balances are the postings dated on the first day of the validated year, so every
    // query below reads that single date.
    const QDate abertura(v.ano(), 1, 1);
    // Each query gets the shared parameters through v.prepara first, then the opening date and the
    // prefix with a wildcard appended. For example, "2188" becomes "2188%" and matches every
    // account under it.
    const auto liga = [&](TConsulta& q) {
        v.prepara(q);
        q.setParam("ABERTURA", abertura);
        q.setParam("PREFIXO", prefixo + "%");
    };
    // Credit minus debit of the opening postings of financial accounts. The 'F' test takes the
    // posting's own ISF and falls back to the chart's identifier when ISF is null. Only entities
    // that are not incorporated in detail count, limited further by the UG filter.
    TConsulta diario(
        v.conexao(),
        "SELECT  CAST(SUM(A.CREDI)-SUM(A.DEBIT) AS NUMERIC(14,2)) SALDO FROM CONDIA_TCE A LEFT JOIN "
        "CONPLA_TCE ON A.BALCO=CONPLA_TCE.BALCO  inner join tabempresa on tabempresa.empresa=a.ug WHERE " +
            kNaoIncorporada +
            "  AND COALESCE(tabempresa.incorporado_detalhado,'N')='N' and  (CONPLA_TCE.BALCO LIKE "
            ":PREFIXO) AND COALESCE(A.ISF,CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)='F'  AND  "
            "A.DATAE=:ABERTURA" +
            v.filtroUG);
    liga(diario);
    diario.abre();
    // With no row, the default-built TValor is used instead of reading the column.
    const TValor j = diario.eof() ? TValor() : diario.valorExato("SALDO");
    // The module side sums saldo_extra_data at the opening date for items whose TCE account
    // matches. It uses filtroEmpresa because this table keys the entity as EMPRESA rather than UG.
    TConsulta contas(
        v.conexao(),
        "SELECT  CAST(SUM(b.saldo)AS NUMERIC(14,2)) SALDO from saldo_extra_data(:ABERTURA,:ABERTURA) b "
        "inner join extra a on a.extra=b.extra and a.empresa=b.empresa   inner join tabempresa on "
        "tabempresa.empresa=a.empresa WHERE " +
            kNaoIncorporada +
            "  AND COALESCE(tabempresa.incorporado_detalhado,'N')='N' AND  (a.balco_tce like :PREFIXO) " +
            v.filtroEmpresa);
    liga(contas);
    contas.abre();
    const TValor c = contas.eof() ? TValor() : contas.valorExato("SALDO");
    // The totals are compared after arredondado(). When they are equal nothing is written, and the
    // per-account breakdown query is never run.
    if (c.arredondado() == j.arredondado())
        return;
    // A mismatch is reported as a warning through v.alerta, not as an impeditive error.
    v.alerta = true;
    v.memo << QString() << QString() << Asteriscos(83)
           << "ALERTA: SALDOS INICIAIS DAS EXTRAS DO DIÁRIO NÃO CONFEREM COM OS SALDOS INICIAIS DAS FICHAS "
              "EXTRAS "
              "NO CONTAS!"
           << Asteriscos(83) << "SALDO TOTAL DAS CONTAS " + prefixo + "% ISF=F"
           << "MÓDULO CONTAS = " + FormataMoeda(c) << "MÓDULO DIÁRIO = " + FormataMoeda(j)
           << "DIFERENÇA = " + FormataMoeda((c - j).arredondado()) << Hifens(74)
           << "ANÁLISE INDIVIDUAL DAS CONTAS" << Hifens(74);
    // Two grouped branches are united: the diary branch carries a zero module balance and the
    // module branch a zero diary balance. The outer GROUP BY sums them per UG, account and title.
    // For example, UG 1 with 500.00 in the diary and 450.00 in the module ends up on one row
    // showing a difference of 450.00 − 500.00 = −50.00.
    TConsulta q(
        v.conexao(),
        " WITH RECURSIVE TEMP AS (SELECT  A.UG,a.balco,conpla_tce.titco,CAST(SUM(A.CREDI)-SUM(A.DEBIT) AS "
        "NUMERIC(14,2)) SALDO_DIARIO,CAST(0.00 AS NUMERIC(14,2)) SALDO_CONTAS FROM CONDIA_TCE A LEFT JOIN "
        "CONPLA_TCE ON A.BALCO=CONPLA_TCE.BALCO WHERE  (CONPLA_TCE.BALCO LIKE :PREFIXO) AND "
        "COALESCE(A.ISF,CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)='F'  AND  A.DATAE=:ABERTURA" +
            v.filtroUG +
            " group by 1,2,3 union SELECT A.EMPRESA,A.BALCO_TCE,CONPLA_TCE.TITCO,0, CAST(SUM(b.saldo)AS "
            "NUMERIC(14,2))  from saldo_extra_data(:ABERTURA,:ABERTURA) b inner join extra a on "
            "a.extra=b.extra and a.empresa=b.empresa        INNER JOIN CONPLA_TCE ON "
            "CONPLA_TCE.BALCO=A.BALCO_TCE where (a.balco_tce like :PREFIXO) " +
            v.filtroEmpresa +
            " GROUP BY 1,2,3 )SELECT UG,BALCO,TITCO,SUM(SALDO_DIARIO) SALDO_DIARIO,SUM(SALDO_CONTAS) "
            "SALDO_CONTAS FROM TEMP GROUP BY 1,2,3 ");
    liga(q);
    for (q.abre(); !q.eof(); q.proximo()) {
        // Per account the values are compared exactly, not rounded. The difference is the module
        // value minus the diary value, the same order used for the totals.
        const TValor diarioConta = q.valorExato("SALDO_DIARIO"), contasConta = q.valorExato("SALDO_CONTAS");
        if (diarioConta == contasConta)
            continue;
        v.memo << "UG:" + q.texto("UG") + "  CONTA: " + q.texto("BALCO") + " - " + q.texto("TITCO")
               << "MÓDULO CONTAS = " + FormataMoeda(contasConta)
               << "MÓDULO DIÁRIO = " + FormataMoeda(diarioConta)
               << "DIFERENÇA = " + FormataMoeda(contasConta - diarioConta) << Hifens(74);
    }
    // The solution lines are written whenever the totals differ, even if no single account row was
    // listed above.
    v.memo << Asteriscos(76) << "SOLUÇÃO: ENTRE ALTERANDO O SALDO INICIAL DAS FICHAS EXTRAS NO MÓDULO CONTAS,"
           << "         AJUSTANDO OS VALORES COM O VALOR DA DIFERENÇA AQUI DEMONSTRADO!" << Asteriscos(76);
}

// Runs a one-row aggregate with only :ENT and :MM (the period) bound; v.prepara is not called
// here. It returns the named column, or a default TValor when there is no row.
TValor Soma(TValidacaoBalancete& v, const QString& sql, const QString& coluna, int entidade) {
    TConsulta q(v.conexao(), sql);
    q.setParam("ENT", entidade);
    q.setParam("MM", v.periodo());
    q.abre();
    return q.eof() ? TValor() : q.valorExato(coluna);
}

void RepasseDecendial(TValidacaoBalancete& v) {
    // toInt yields 0 for text that is not a number.
    const int entidade = v.entidade.trimmed().toInt();
    {
        // Only an entity whose tabempresa type is 1 goes on. A missing row or any other type ends
        // the check silently.
        TConsulta q(v.conexao(), "select tipo from tabempresa where empresa = :ENT");
        q.setParam("ENT", entidade);
        q.abre();
        if (q.eof() || q.texto("TIPO").trimmed().toInt() != 1)
            return;
    }
    // Template for the receipts of the entity's revenue items whose code matches the %1 pattern,
    // restricted to launch months up to :MM.
    const QString receita =
        "from receit x inner join recdis y on y.pk_recdis = x.fk_ficha inner join rectab z on "
        "z.pk_rectab = y.fk_rectab where z.codre like '%1' and y.empresa = :ENT and extract(month "
        "from x.dtlan) <= :MM ";
    // Taxes are the receipts whose revenue code starts with 111.
    const TValor impostos =
        Soma(v, "select coalesce(cast(sum(x.varec) as numeric(14,2)),0) impostos " + receita.arg("111%"),
             "IMPOSTOS", entidade);
    // A quarter is taken by integer division of the scaled value, so any remainder is dropped. For
    // example, 4001 scaled units give 1000 units.
    const TValor q25 = TValor::deEscalado(impostos.escalado() / 4, TValor::kCasas);
    // The receipts under code 95 are negated, so deductions stored as negative receipts become a
    // positive amount. For example, a sum of −200.00 becomes 200.00.
    const TValor fundeb =
        Soma(v, "select coalesce(cast(sum(x.varec) * -1 as numeric(14,2)),0) fundeb " + receita.arg("95%"),
             "FUNDEB", entidade);
    // The validated year selects which of the two accounting accounts holds the transfer. It is
    // concatenated into the SQL as one of these two constants.
    const QString conta = v.ano() < 2023 ? QStringLiteral("895110200") : QStringLiteral("899110200");
    // Amount transferred: credit minus debit posted to that account by the entity in months up to
    // :MM.
    const TValor repassado = Soma(v,
                                  "select coalesce(cast(sum(credi-debit) as numeric(14,2)),0) decendial from "
                                  "condia_tce where balco = '" +
                                      conta + "' and ug = :ENT and extract(month from datae) <= :MM ",
                                  "DECENDIAL", entidade);
    // Example: taxes of 4000.00 give a quarter of 1000.00; minus 200.00 of deductions leaves
    // 800.00. A transferred amount of 700.00 raises the alert, while 800.00 or more writes
    // nothing.
    const TValor estimado = q25 - fundeb;
    if (estimado.arredondado() <= repassado.arredondado())
        return;
    v.memo << QString() << QString() << Asteriscos(67)
           << "ALERTA DO QORN: Cálculo Estimado do Repasse Decendial até o mês!!!" << QString()
           << "25% de Impostos == " + FormataMoeda(q25) << "Deduções do Fundeb == " + FormataMoeda(fundeb)
           << "Valor Estimado a Repassar (25% de Impostos menos as Deduções do Fundeb) == " +
                  FormataMoeda(estimado)
           << "Valor Repassado (Conta Contábil " + conta + ") == " + FormataMoeda(repassado) << QString()
           << "Acertos através dos Eventos Independente da Execução 8.R.014/8.R.014.1" << kSemImpedimento
           << Asteriscos(67) << QString() << QString();
}

// Checks the retention origins of the 2188_01 extra-budget items at the end of the period. The
// first query looks for items whose balance differs from the sum of their origins; the second
// looks for items with any negative origin. Either finding sets v.erro.
void ANALISA_ORIGEM_EXTRA(TValidacaoBalancete& v) {
    // Maps the period to a month: 0 (opening) gives 1, 13 and above (closing) give 12, and any
    // other value is used as it is.
    const int m2 = v.periodo() == 0 ? 1 : v.periodo() >= 13 ? 12 : v.periodo();
    // The opening period reads the first day of January. Every other period reads the last day of
    // its month as UltimoDiaMes returns it; for example, period 13 reads the end of December.
    const QDate d(v.ano(), m2, v.periodo() == 0 ? 1 : UltimoDiaMes(m2, v.ano()));
    QString u = v.filtroUG;
    // EXTRA keys the entity as EMPRESA, so the UG filter's column is renamed before it is
    // appended.
    u.replace(QLatin1String("A.UG"), QLatin1String("A.EMPRESA"));
    const auto linhaEmBranco = [&v] { v.linha(QStringLiteral(" ")); };
    {
        // The underscore in '2188_01%' matches any one character. The coalesce makes an item with
        // no origin rows count as 0, so an item holding 100.00 with no origins is listed.
        TConsulta q(
            v.conexao(),
            "WITH RECURSIVE TABELA AS (         select A.EXTRA, A.EMPRESA, A.BALCO_TCE, A.SALDO AS "
            "SALDO_FICHA,           coalesce((select sum(Z.SALDO)           from "
            "DESPES_SALDO_RETENCAO_EXTRA_F(:D, A.EXTRA, A.EMPRESA) Z), 0) SALDO_89           from EXTRA A    "
            " "
            "      inner join tabempresa b on b.empresa = a.empresa           where A.BALCO_TCE like "
            "'2188_01%' " +
                u +
                "           and COALESCE(B.INCORPORADO,'N')<>'S') SELECT * FROM TABELA WHERE SALDO_FICHA <> "
                "SALDO_89 ");
        v.prepara(q);
        q.setParam("D", d);
        q.abre();
        // Any divergent item makes the check impeditive through v.erro.
        if (!q.eof()) {
            v.erro = true;
            linhaEmBranco();
            v.linha(Asteriscos(109));
            v.linha(QStringLiteral("Fichas Extras com divergências: "));
            for (; !q.eof(); q.proximo())
                v.linha("A Ficha Extra " + q.texto("EXTRA") + "/" + q.texto("EMPRESA") +
                        " possui saldo final de " + FormataMoeda(q.valorExato("SALDO_FICHA")) +
                        " divegente do saldo da Origem Extra " + FormataMoeda(q.valorExato("SALDO_89")));
            v.linha(Asteriscos(109));
            linhaEmBranco();
        }
    }
    // The FIRST 1 'S' subquery marks an item that has at least one negative origin balance, and
    // coalesce gives 'N' otherwise. Rows are ordered by entity, then item.
    TConsulta q(
        v.conexao(),
        "with recursive tabela as ( select a.extra, a.empresa, coalesce((select FIRST 1 'S' from "
        "despes_saldo_retencao_extra_f(:D, a.extra, a.empresa) b where b.saldo < 0),'N') as possui_negativo  "
        "from extra a inner join tabempresa b on b.empresa = a.empresa where a.balco_tce like '2188_01%' " +
            u +
            " and coalesce(b.incorporado, 'N') <> 'S') select x.extra, x.empresa from tabela x where "
            "x.possui_negativo = 'S' order by 2,1 ");
    v.prepara(q);
    q.setParam("D", d);
    q.abre();
    // With no negative origins the function returns, and any findings of the first block stay
    // recorded.
    if (q.eof())
        return;
    v.erro = true;
    linhaEmBranco();
    v.linha(Asteriscos(109));
    v.linha(QStringLiteral("Fichas Extras com Origem Extra negativa"));
    for (; !q.eof(); q.proximo())
        v.linha("Ficha Extra " + q.texto("EXTRA") + " - Entidade: " + q.texto("EMPRESA"));
    // The closing periods are corrected through the final postings' menu.
    v.linha(v.periodo() >= 13 ? QStringLiteral("Para verificar e corrigir entre no Menu Lançamento Final > "
                                               "Verificação e Ajuste de Extras (LANÇAMENTO DE RETENÇÃO)")
                              : QStringLiteral("Para verificar e corrigir entre no Menu Lançamento Rotina > "
                                               "Verificação e Ajuste de Extras (LANÇAMENTO DE RETENÇÃO)"));
    v.linha(Asteriscos(109));
    linhaEmBranco();
}

// A notice on bank-account details: its query (E is the entity condition) and the lines around its rows.
struct TAvisoDetalhe {
    // Holds the %E placeholder, which AvisosDetalhamento replaces with the entity condition, and
    // :MM, which is bound to the period. Each UNION branch applies both.
    QString consulta;
    QString alerta, titulo;
    QString prefixoLinha, colunaPrefixo; // "Receita: " + NLANC + " - " ..., empty for none
    // Lines written after the rows, before the note that the notice does not block storage.
    QStringList solucao;
};

// Shared column list ending in FROM, so each branch appends its own table. Every notice line reads
// these columns by name, with CONTA coming from the A.CONTA placed before the list.
const QString kColunasDetalhe = QStringLiteral(
    "DT.CONTADNUM, DT.DESCRICAO, D.EMPRESA, DT.FONGRUPO, DT.vingrupo,  DT.VINCODIGO, DT.BALCO_TCE FROM ");

// Built once on the first call and reused afterwards. The first notice finds details in group 190
// used by 2188 items whose account is not 1113. The second finds receipts of 113 items, or budget
// receipts, posted to 1113 details. The third does the same for payments, and also includes
// payment items under 3211.
const std::vector<TAvisoDetalhe>& AvisosDetalhe() {
    // Suffix appended to each alert text, naming the class of accounts those postings belong in.
    static const QString restituiveis =
        "\"1113x - Caixa e Equivalentes de Caixa-Valores Restituíveis e Vinculados\" ";
    static const std::vector<TAvisoDetalhe> tabela = {
        {"SELECT DISTINCT A.CONTA, " + kColunasDetalhe +
             "RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA INNER JOIN EXTRA C ON C.EXTRA = "
             "B.FICHA_EXTRA AND "
             "C.EMPRESA = B.EMPRESA INNER JOIN DESCON_DETALHE DT ON DT.CONTA = A.CONTA AND DT.CONTAD = "
             "A.contad INNER "
             "JOIN DESCON D ON D.conta = A.CONTA WHERE C.BALCO_TCE LIKE '2188%' AND DT.VINGRUPO = '190' AND "
             "DT.BALCO_TCE NOT LIKE '1113%' %E AND EXTRACT(MONTH FROM A.DTLAN) = :MM UNION SELECT DISTINCT "
             "A.CONTA, " +
             kColunasDetalhe +
             "RATEIO_PAGAMENTO A INNER JOIN DESPES EM ON EM.pkemp = A.PKEMP INNER JOIN DESDIS B ON B.FICHA = "
             "EM.FICHA "
             "INNER JOIN EXTRA C ON C.EXTRA = B.FICHA_EXTRA AND C.EMPRESA = B.EMPRESA INNER JOIN "
             "DESCON_DETALHE DT ON "
             "DT.CONTA = A.CONTA AND DT.CONTAD = A.contad INNER JOIN DESCON D ON D.conta = A.CONTA WHERE "
             "C.BALCO_TCE "
             "LIKE '2188%' AND DT.VINGRUPO = '190' AND DT.BALCO_TCE NOT LIKE '1113%' %E AND EXTRACT(MONTH "
             "FROM "
             "A.DTLAN) = :MM ORDER BY 1,3 ",
         "ALERTA DO QORN: Conforme os roteiros contábeis essenciais 2022 do zeltra (" + kAnexo +
             "), nas abas \"Receita Extra Orçamentária\" e \"Despesa Extra Orçamentária\", os lançamentos de "
             "\"Valores Restituíveis (Contas Contábeis 2188xx)\" devem ser lançandos em Detalhamentos de "
             "Contas "
             "Bancárias " +
             restituiveis,
         "Contas Bancárias com Fonte de Recurso Extra com Lançamentos de Receita e Despesa Extra (2188x) e "
         "Conta "
         "Contábil diferente de \"1113x\"",
         {},
         {},
         {"Solução 1: Alterar a Conta Contábil dos detalhamentos acima para \"1113x\". Esta alteração pode "
          "ser "
          "efetuada pelo cadastro de Conta bancária ou pelo módulo Diário > Menu Lançamentos Iniciais > "
          "Configurações Iniciais, entretanto, podem haver nestes mesmos detalhamentos, lançamentos em "
          "Fichas Extra "
          "1138x que devem ser em Conta Contábil \"1111x\"; ",
          "Solução 2: Alterar o detalhamento de todos os Lançamentos de Receita e Pagamentos de Despesa "
          "Extra "
          "efetuados em Ficha com Conta Contábil \"2188x\" para um Detalhamento de Conta Bancária com Conta "
          "Contábil \"1113x\"; "}},
        {"SELECT DISTINCT A.NLANC, A.CONTA, " + kColunasDetalhe +
             "RECEIT A  INNER JOIN RECDIS B ON B.FICHA = A.FICHA  INNER JOIN EXTRA C ON C.EXTRA = "
             "B.FICHA_EXTRA AND "
             "C.EMPRESA = B.EMPRESA  INNER JOIN DESCON_DETALHE DT ON DT.CONTA = A.CONTA AND DT.CONTAD = "
             "A.contad  "
             "INNER JOIN DESCON D ON D.conta = A.CONTA  WHERE C.BALCO_TCE LIKE '113%' AND DT.VINGRUPO = "
             "'190' AND "
             "DT.BALCO_TCE LIKE '1113%' AND EXTRACT(MONTH FROM A.DTLAN) = :MM %E  UNION  SELECT DISTINCT "
             "A.NLANC, "
             "A.CONTA, " +
             kColunasDetalhe +
             "RECEIT A  INNER JOIN RECDIS B ON B.FICHA = A.FICHA  INNER JOIN DESCON_DETALHE DT ON DT.CONTA = "
             "A.CONTA "
             "AND DT.CONTAD = A.contad INNER JOIN DESCON D ON D.conta = A.CONTA  WHERE B.EXTRA = 'N'  AND "
             "DT.BALCO_TCE LIKE '1113%' AND EXTRACT(MONTH FROM A.DTLAN) = :MM %E ORDER BY 1,3 ",
         "ALERTA DO QORN: Conforme os roteiros contábeis essenciais 2022 do zeltra (" + kAnexo +
             "), apenas as Receitas Extras \"Valores Restituíveis (2188x) devem ser lançadas na Conta "
             "Contábil de "
             "Domicilio Bancário  " +
             restituiveis,
         "Lançamentos de Receita Extra 113x ou Receita Orçamentária lançadas em Conta Contábil \"1113x\"",
         "Receita: ",
         "NLANC",
         {"Solução: Efetue o acerto dos detalhamentos de Conta Bancária, para um Detalhamento com Conta "
          "Contábil "
          "\"1111x\" das receitas acima; "}},
        {"SELECT DISTINCT A.ORDPGSEQ, A.CONTA, " + kColunasDetalhe +
             "RATEIO_PAGAMENTO A INNER JOIN DESPES EM ON EM.pkemp = A.PKEMP INNER JOIN DESDIS B ON B.FICHA = "
             "EM.FICHA "
             "INNER JOIN EXTRA C ON C.EXTRA = B.FICHA_EXTRA AND C.EMPRESA = B.EMPRESA INNER JOIN "
             "DESCON_DETALHE DT ON "
             "DT.CONTA = A.CONTA AND DT.CONTAD = A.contad INNER JOIN DESCON D ON D.conta = A.CONTA WHERE "
             "C.BALCO_TCE "
             "LIKE '113%'  AND DT.VINGRUPO = '190' AND DT.BALCO_TCE LIKE '1113%'  AND EXTRACT(MONTH FROM "
             "A.DTLAN) = "
             ":MM %E  UNION  SELECT DISTINCT A.ORDPGSEQ, A.CONTA, " +
             kColunasDetalhe +
             "RATEIO_PAGAMENTO A INNER JOIN DESPES EM ON EM.pkemp = A.PKEMP INNER JOIN DESDIS B ON B.FICHA = "
             "EM.FICHA "
             "INNER JOIN DESCON_DETALHE DT ON DT.CONTA = A.CONTA AND DT.CONTAD = A.contad INNER JOIN DESCON "
             "D ON "
             "D.conta = A.CONTA WHERE (B.EXTRA = 'N' or B.BALCO LIKE '3211%') AND DT.BALCO_TCE LIKE '1113%' "
             "AND "
             "EXTRACT(MONTH FROM A.DTLAN) = :MM %E ORDER BY 1,3 ",
         "ALERTA DO QORN: Conforme os roteiros contábeis essenciais 2022 do zeltra (" + kAnexo +
             "), apenas as Extras \"Valores Restituíveis (2188x) devem ser lançadas na Conta Contábil de "
             "Domicilio "
             "Bancário  " +
             restituiveis,
         "Lançamentos de Pagamento de Despesa Extra 113x ou Orçamentária lançadas em Conta Contábil "
         "\"1113x\"",
         "Ord.Pag.: ",
         "ORDPGSEQ",
         {"Solução: Efetue o acerto dos detalhamentos de Conta Bancária, para um Detalhamento com Conta "
          "Contábil "
          "\"1111x\" das Ordens de Pagamento acima; "}},
    };
    return tabela;
}

// Runs each bank-detail notice for the period's month and writes a block only for notices that
// return rows.
void AvisosDetalhamento(TValidacaoBalancete& v) {
    // In these queries A is the receipt or payment table, and the entity column used is D.EMPRESA
    // from DESCON, so the filter is rewritten to match.
    QString e = v.filtroEmpresa;
    e.replace(QLatin1String("A.EMPRESA"), QLatin1String("D.EMPRESA"));
    for (const TAvisoDetalhe& a : AvisosDetalhe()) {
        // The substitution is made on a copy, so the static table keeps its placeholder for the
        // next run.
        TConsulta q(v.conexao(), QString(a.consulta).replace(QLatin1String("%E"), e));
        v.prepara(q);
        // Postings are matched by their own month only, not cumulatively up to the period.
        q.setParam("MM", v.periodo());
        q.abre();
        if (q.eof())
            continue;
        v.memo << Asteriscos(67) << a.alerta << QString() << a.titulo;
        for (; !q.eof(); q.proximo()) {
            // Only notices with a prefix add a lead. For example, the receipt notice starts its
            // line with "Receita: " + the receipt's NLANC + " - "; the first notice has no lead.
            const QString inicio =
                a.prefixoLinha.isEmpty() ? QString() : a.prefixoLinha + q.texto(a.colunaPrefixo) + " - ";
            v.linha(inicio + "Conta Bancária: " + q.texto("CONTA") + "/Detalh.:" + q.texto("CONTADNUM") +
                    " - FR: " + q.texto("FONGRUPO") + " - CA: " + q.texto("VINGRUPO") + "." +
                    q.texto("VINCODIGO") + " - UG: " + q.texto("EMPRESA") +
                    " - Conta Contábil: " + q.texto("BALCO_TCE"));
        }
        v.memo << QString() << a.solucao << QString() << kSemImpedimento << Asteriscos(67);
    }
}

} // namespace

// Both opening-balance checks always run, first for the 1138 accounts and then for the 2188
// accounts. The other checks depend on the flags and the period.
void RegrasExtraOrcamentarias(TValidacaoBalancete& v) {
    SaldosIniciaisExtras(v, QStringLiteral("1138"));
    SaldosIniciaisExtras(v, QStringLiteral("2188"));
    // True only for months 1 to 12, which excludes the opening period 0 and the closing periods 13
    // and above.
    const bool mesComum = v.periodo() >= 1 && v.periodo() <= 12;
    // The ten-day transfer check additionally needs tipoBalancete 0 and the year threshold.
    if (v.sp() && v.ano() > 2021 && v.tipoBalancete == 0 && mesComum)
        RepasseDecendial(v);
    // The origin analysis runs only on request and applies to any period, including the opening
    // and closing ones.
    if (v.analiseOrigemExtra && v.sp())
        ANALISA_ORIGEM_EXTRA(v);
    if (v.sp() && v.ano() > 2021 && mesComum)
        AvisosDetalhamento(v);
}
