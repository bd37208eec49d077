/*
 * Finds accounts whose final balance for the month lies on the side opposite to their nature (D_C)
 * and writes impeditive or indicative blocks to v.memo, recording findings through v.insereErro.
 * RegrasSaldosInvertidos first checks the unpaid-commitment accounts and, in the opening and
 * January, their current-account details, which it builds through MontaSQLContaCorrente. It then
 * lists all inverted accounts twice, split by the INVERTE_SALDO flag. For each account, hints
 * chosen by account prefix or title explain how to recognise the balances. Under the national
 * chart, in period 12 and later, it finally checks the advances account. Every query relies on
 * v.prepara for its shared parameters, such as :MES.
 */
#include "core/Funcoes.h"
#include "core/TConsulta.h"
#include "monthly/TRegrasBalancete.h"
#include "monthly/TValidacaoBalancete.h"
#include <functional>
#include <vector>

namespace {

// Declared ahead because RestosAPagarInvertidos calls it before its definition below.
void DetalhesRestosInvertidos(TValidacaoBalancete& v);

// Closing line of each block of inverted accounts.
const QString kSolucaoRazao = QStringLiteral("SOLUÇÃO: IMPRIMA O RAZÃO DE CADA UMA DAS CONTAS E VERIFIQUE SE "
                                             "A CONTA POSSUÍ SALDO INICIAL E SE OS SEUS "
                                             "LANÇAMENTOS ESTÃO CORRETOS!");
// Ends in WHERE, so each caller appends its own conditions. LinhaConta reads the BALCO, TITCO, D_C
// and SALDO_FINAL columns chosen here.
const QString kColunas =
    QStringLiteral("SELECT A.SALDO_INICIAL,A.CREDI,A.DEBIT,A.SALDO_FINAL,B.D_C,A.BALCO,B.TITCO "
                   "FROM CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE ");

// Produces one account line: the code and title in quotes, the nature letter and the formatted
// final balance.
QString LinhaConta(const TConsulta& q) {
    return "->CONTA \"" + q.texto("BALCO") + "-" + q.texto("TITCO") + "\" NATUREZA ->" + q.texto("D_C") +
           " SALDO FINAL:" + FormataMoeda(q.valorExato("SALDO_FINAL"));
}

// One hint: quando decides from the account code, the title and the validation whether the hint
// applies; linhas holds the text written when it does.
struct TDica {
    std::function<bool(const QString& balco, const QString& titulo, const TValidacaoBalancete& v)> quando;
    QStringList linhas;
    QStringList linhasSemPlano; // in place of the last two lines when the chart is not the national one
};

const QString kSolucao1 = QStringLiteral("          SOLUÇÃO 1:Verifique se o saldo já inscrito anteriormente "
                                         "encontra-se na mesma conta onde as baixas "
                                         "estão sendo lançadas! ");
const QString kSolucao1b = QStringLiteral("                    Caso não esteja na mesma conta, faça um "
                                          "lançamento independente transferindo o saldo "
                                          "anterior para a mesma conta das baixas!");

// True when the code starts with any of the given prefixes; an empty list gives false.
bool Comeca(const QString& balco, std::initializer_list<const char*> prefixos) {
    for (const char* p : prefixos)
        if (balco.startsWith(QLatin1String(p)))
            return true;
    return false;
}

// Hints on how to recognise the balances of an inverted account, tested in order; every one that holds is
// added.
const std::vector<TDica>& Dicas() {
    // Built once on first use. ORIENTA_RECONHECIMENTO tests the entries in this order, so one
    // account can receive several hints.
    static const std::vector<TDica> tabela = {
        {[](const QString& b, const QString&, const auto&) {
             // Matches codes under 1122 or 11211.
             return Comeca(b, {"1122", "11211"});
         },
         {"       ---RECONHECER SALDOS INICIAIS DE IPTU A RECEBER-------",
          "          Indica que o total recebido de IPTU ultrapassou o valor do Saldo inscrito por "
          "reconhecimento!",
          "          SOLUÇÃO:Faça o lançamento \"Independente da execução\" evento \"RECONHECIMENTO POR "
          "COMPETÊNCIA - "
          "CRÉDITOS TRIBUTÁRIOS A RECEBER\""},
         {}},
        {[](const QString& b, const QString&, const auto&) { return Comeca(b, {"11491"}); },
         {"       ---RECONHECER SALDOS DE PROVISÃO DE PERDAS DE INVESTIMENTOS DO RPPS-------",
          "          Indica que o total lançado mês a mês das receitas negativas 1328xxx(rendimento de "
          "aplicação do "
          "RPPS) agrupadas por conta contabil ",
          "          ultrapassou o valor do Saldo inscrito por reconhecimento das perdas com investimentos "
          "do RPPS!",
          "          SOLUÇÃO:Faça o lançamento \"Independente da execução\" evento \"PROVISÃO PARA PERDAS "
          "COM "
          "INVESTIMENTO DO RPPS-INSCRIÇÃO\""},
         {}},
        {[](const QString& b, const QString&, const auto& v) {
             // The 1123 and 11241 codes count only in the single year tested, while 1125, 1126 and
             // part of 1211 count only in later years. For 1211, the two characters at index 5 and
             // 6 must be "04" or "05"; for example, 121110400 gives "04".
             return (Comeca(b, {"1123", "11241"}) && v.ano() == 2013) ||
                    ((Comeca(b, {"1125", "1126"}) || (b.startsWith(QLatin1String("1211")) &&
                                                      (b.mid(5, 2) == "04" || b.mid(5, 2) == "05"))) &&
                     v.ano() > 2013);
         },
         {"       ---VERIFICAR OU RECONHECER SALDOS INICIAIS DE DÍVIDA ATIVA-------",
          "          CAUSA 1-Indica que o total recebido de DÍVIDA ATIVA ultrapassou o valor do Saldo "
          "inscrito por "
          "reconhecimento!",
          "          CAUSA 2:Verifique se o saldo já inscrito anteriormente encontra-se na mesma conta onde "
          "as baixas "
          "estão sendo lançadas! Caso não esteja na mesma conta, faça um lançamento independente "
          "transferindo o "
          "saldo anterior para a mesma conta das baixas!",
          "          SOLUÇÃO:Faça o lançamento \"Independente da execução\" evento \"DÍVIDA ATIVA - "
          "TRANSFERENCIA DE "
          "LONGO PARA CURTO PRAZO (VICE-VERSA)\" transferindo os saldos iniciais para as mesmas contas onde "
          "estão "
          "sendo lançadas as baixas!"},
         {}},
        {[](const QString& b, const QString&, const auto&) { return Comeca(b, {"2125"}); },
         {"       ---RECONHECER SALDOS A PAGAR DE JUROS E ENCARGOS DA DÍVIDA -------",
          "          Indica que o total empenhado com JUROS E ENCARGOS (Elemento 21 E 22) ultrapassou o "
          "valor do "
          "Saldo inscrito por reconhecimento!",
          kSolucao1, kSolucao1b,
          "          SOLUÇÃO 2:Verifique se foram feitos os lançamento de reconhecimento dos saldos a pagar "
          "com Juros e "
          "Encargos! Caso não tenha feito, faça um lançamento independente inscrevendo os saldos a pagar de "
          "JUROS e "
          "ENCARGOS!"},
         {}},
        {[](const QString& b, const QString&, const auto&) {
             // Compares the first nine characters, so 811219901 and any longer code starting with
             // it match, while 811219904 does not.
             return b.left(9) == QLatin1String("811219901");
         },
         {"       ---RECONHECER SALDOS DE CONVÊNIOS A RECEBER -------",
          "          Pelo cadastro do convênio no módulo contas será inscrito na conta 811219901 o saldo a "
          "receber, ",
          "          e após os recebimentos será transferido da 811219901 para a conta 811219904! ",
          "          Verifique se o cadastro do convênio esteja correto, caso esteja correto, mas o cadastro "
          "é de "
          "exercícios anteriores,",
          "          será necessário um lançamendo independente inserindo o saldo a receber do convênio!",
          "          Indica que o total recebido de convênios ultrapassou o valor do Saldo inscrito por "
          "reconhecimento!",
          kSolucao1, kSolucao1b,
          "          SOLUÇÃO 2:Verifique se foram feitos os lançamento de reconhecimento dos saldos de "
          "convênios a "
          "receber! Caso não tenha feito, faça um lançamento independente no evento \"4.R.16\" inscrevendo "
          "os "
          "saldos de Convênios a Receber!"},
         {}},
        {[](const QString& b, const QString&, const auto&) { return Comeca(b, {"8122"}); },
         {"       ---RECONHECER SALDOS INICIAIS DOS AUXILIOS, SUBVENÇOES E CONTRIBUIÇÕES A CONCEDER-------",
          "          Indica que o total liquidado nos elemento (41,42,43 - Aux. Subvençoes e Contrib.) "
          "ultrapassou o "
          "valor do Saldo inscrito por reconhecimento dos valores a repassar!",
          "          SOLUÇÃO:Faça o lançamento \"Independente da execução\" evento \"Atos Potenciais Passivo "
          "- Aux. "
          "Subvenções e contribuições - A Executar"},
         {}},
        {[](const QString& b, const QString&, const auto&) { return Comeca(b, {"8123"}); },
         {"       ---RECONHECER SALDOS INICIAIS DOS CONTRATOS -----------------------",
          "          Indica que o total liquidado nos empenhos com contrato ultrapassou o valor do Saldo "
          "inscrito por "
          "reconhecimento dos valores dos contratos!",
          "          SOLUÇÃO1:Entre no menu \"lançamento de Rotina\" - \"Ajustes de Contratos\" e Ajuste o "
          "saldo "
          "inicial dos contratos!",
          "          SOLUÇÃO2:Entre no modulo contas \"Cadastro de Contratos\" e verifique se a conta "
          "contabil "
          "informada no cadastro é a mesma onde está lançado o saldo inicial do contrato no diário!"},
         {"          SOLUÇÃO:Faça o lançamento \"Independente da execução\" "}},
        {[](const QString&, const QString& t, const auto&) {
             // The only hint chosen by title. Accents are removed and the text is uppercased
             // first, so "Precatórios" matches "PRECATORIO".
             return RemoveAcentos(t).toUpper().contains(QLatin1String("PRECATORIO"));
         },
         {"       ---RECONHECER SALDOS DE PRECATÓRIOS -----------------------",
          "          Indica que o total empenhado com PRECATÓRIO ultrapassou o valor do Saldo inscrito por "
          "reconhecimento!",
          "          SOLUÇÃO 1:Verifique se o saldo já inscrito anteriormente encontra-se na mesma conta "
          "onde as "
          "baixas estão sendo lançadas! Caso não esteja na mesma conta, faça um lançamento independente "
          "transferindo o saldo anterior para a mesma conta das baixas!",
          "          SOLUÇÃO 2:Verifique se foram feitos os lançamento de reconhecimento dos saldos a pagar "
          "com "
          "precatórios!Caso não tenha feito, faça um lançamento independente inscrevendo os saldos a pagar "
          "de "
          "precatório!"},
         {}},
        {[](const QString& b, const QString&, const auto&) { return Comeca(b, {"8323"}); },
         {"       ---VERIFICAR SE OS SALDOS INICIAIS DE DÍVIDA ATIVA A RECEBER NO SISTEMA COMPENSADO FOI "
          "DIVIDIDO "
          "ENTRE AS CONTAS \"832310000-Dívida ativa tributária\" e \"832320000-Dívida ativa não "
          "tributária\")-------",
          "          SOLUÇÃO:Entre no menu \"Lançamento de Rotina\" \"Verificação e Ajuste <DÍVIDA ATIVA>\" "
          "e faça as "
          "devidas transferencias",
          "          ou",
          "       ---RECONHECER SALDOS INICIAIS DE DÍVIDA ATIVA A RECEBER NO SISTEMA COMPENSADO-------",
          "          Indica que o total recebido de dívida ativa ultrapassou o valor do Saldo inscrito por "
          "reconhecimento nas contas de controle!",
          "          SOLUÇÃO:Faça o lançamento \"Independente da execução\" evento \"DIVIDA ATIVA - APENAS "
          "CONTAS "
          "CONTROLE COMPENSADO -  INSCRIÇÃO\""},
         {}},
    };
    return tabela;
}

// Appends to the memo the lines of every hint whose condition holds for the account.
void ORIENTA_RECONHECIMENTO(TValidacaoBalancete& v, const QString& balco, const QString& titulo) {
    for (const TDica& d : Dicas()) {
        if (!d.quando(balco, titulo, v))
            continue;
        // Outside the national chart, a hint with replacement lines drops its last two lines. For
        // the contracts hint (8123), its four lines become the first two plus the single generic
        // solution.
        if (!d.linhasSemPlano.isEmpty() && !v.mcasp())
            v.memo << d.linhas.mid(0, d.linhas.size() - 2) << d.linhasSemPlano;
        else
            v.memo << d.linhas;
    }
}

// Lists the unpaid-commitment accounts of the month whose final balance is inverted, marking the
// check as impeditive. In the opening and January it then checks their details.
void RestosAPagarInvertidos(TValidacaoBalancete& v) {
    TConsulta q(v.conexao(),
                kColunas +
                    "B.TIPO='A' AND A.MES=:MES AND ((B.D_C='C' AND SALDO_FINAL>0) OR (B.D_C='D' AND "
                    "SALDO_FINAL<0)) and (A.BALCO LIKE '5312%' OR A.BALCO LIKE '5317%' OR A.BALCO LIKE "
                    "'5322%' OR A.BALCO LIKE '5327%' OR A.BALCO LIKE '6311%' OR a.balco like '6312%' or "
                    "A.BALCO LIKE '6313%' OR A.BALCO LIKE '6321%') " +
                    v.filtroUG + " order by A.balco");
    // No parameter is bound here besides what v.prepara binds, so :MES comes from there.
    v.prepara(q);
    const QString solucao = QStringLiteral("SOLUÇÃO: IMPRIMA O RAZÃO DE CADA UMA DAS CONTAS E VERIFIQUE SE A "
                                           "CONTA POSSUÍ SALDO INICIAL E SE OS SEUS "
                                           "LANÇAMENTOS ESTÃO CORRETOS!");
    // The header is written once, on the first row, which also sets v.erro. An empty result writes
    // nothing.
    bool cabecalho = false;
    for (q.abre(); !q.eof(); q.proximo()) {
        if (!cabecalho) {
            v.erro = true;
            v.memo << QString() << QString()
                   << "****************************** (IMPEDITIVO) ****************************"
                   << "->AS CONTAS DE RESTOS A PAGAR 5312xx/5317xx/5322xx/5327xx/6311xx/6312xx/6313xx/6321xx "
                      "NÃO "
                      "PODEM POSSUIR SALDOS INVERTIDOS! "
                   << solucao << QString(72, QLatin1Char('*'));
            cabecalho = true;
        }
        v.linha(LinhaConta(q));
        v.linha(QString(74, QLatin1Char('-')));
    }
    // The solution is repeated after the rows only if a header was written.
    if (cabecalho)
        v.memo << solucao << QStringLiteral(" ");
    // The detail check runs in the opening and January whether or not any account was listed
    // above.
    if (v.periodo() == 0 || v.periodo() == 1)
        DetalhesRestosInvertidos(v);
}

// A current-account kind of the unpaid-commitment accounts whose details must not be inverted.
struct TDetalheRestos {
    // tipo is the current-account kind passed to MontaSQLContaCorrente; contas is the account
    // condition on CONDIA_TCE added to that query.
    QString tipo, contas;
    bool devedor; // the inverted side: a debit (positive) balance, else a credit one
    QString enunciado, solucao;
    bool dotacao; // the detail line of the appropriation kind, recorded as a finding
};

// Built once: kinds (14) and (15) cover the 6311, 6312, 6313 and 6321 accounts, inverted on the
// debit side; kind (27) covers the 5312, 5317, 5322 and 5327 appropriation accounts, inverted on
// the credit side.
const std::vector<TDetalheRestos>& DetalhesRestos() {
    static const QString contas63 = QStringLiteral(
        "(CONDIA_TCE.BALCO LIKE '6311%' OR CONDIA_TCE.balco like '6312%' or CONDIA_TCE.BALCO LIKE "
        "'6313%' OR CONDIA_TCE.BALCO LIKE '6321%') ");
    static const std::vector<TDetalheRestos> tabela = {
        {"(14)", contas63, true,
         "->O DETALHAMENTO DAS CONTAS 6311xx/6312xx/6313xx/6321xx (TAG: 14 - VENCIMENTO EMPENHO) NÃO PODEM "
         "POSSUIR "
         "SALDO INVERTIDO! ",
         "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO > CLIQUE NO MENU \"LANÇAMENTO DE ROTINA > VERIFICAÇÃO E AJUSTES DE "
         "SALDOS "
         "<RESTOS A PAGAR 6311xx/6312xx/6313xx/6321xx>\" E EFETUE OS ACERTOS!",
         false},
        {"(15)", contas63, true,
         "->O DETALHAMENTO DAS CONTAS 6311xx/6312xx/6313xx/6321xx (TAG: 15 - INSCRIÇÃO RP NAO PROCESSADO) "
         "NÃO PODEM "
         "POSSUIR SALDO INVERTIDO! ",
         "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO > CLIQUE NO MENU \"LANÇAMENTO DE ROTINA > VERIFICAÇÃO E AJUSTES DE "
         "SALDOS "
         "<RESTOS A PAGAR 6311xx/6313xx/6321xx >\" E EFETUE OS ACERTOS!",
         false},
        {"(27)",
         "(CONDIA_TCE.BALCO LIKE '5312%' OR CONDIA_TCE.BALCO LIKE '5317%' OR CONDIA_TCE.BALCO LIKE '5322%' "
         "OR "
         "CONDIA_TCE.BALCO LIKE '5327%')",
         false,
         "->O DETALHAMENTO DAS CONTAS 5312xx/5317xx/5322xx/5327xx (TAG: 27 - DOTACAO UTILIZADA) NÃO PODEM "
         "POSSUIR "
         "SALDO INVERTIDO! ",
         "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO > CLIQUE NO MENU \"LANÇAMENTO DE ROTINA > VERIFICAÇÃO E AJUSTES DE "
         "SALDOS "
         "<RESTOS A PAGAR 5312xx/5317xx/5322xx/5327xx>\" E EFETUE OS ACERTOS!",
         true},
    };
    return tabela;
}

// Builds one detail line. The appropriation kind lists the budget classification columns. The
// other kinds list a date, labelled as the inscription date for (15) and as the due date
// otherwise, followed by the commitment number and year.
QString LinhaDetalhe(const TDetalheRestos& d, const TConsulta& q) {
    const QString inicio = "->CONTA: " + q.texto("BALCO") + "; UG: " + q.texto("UG") +
                           "; UO: " + q.texto("UO") + "; UE: " + q.texto("UE");
    const QString saldo = " COM SALDO FINAL:" + FormataMoeda(q.valorExato("SALDO"));
    if (d.dotacao)
        return inicio + "; FUNÇÃO: " + q.texto("CDFUNCAO") + "; SUBFUNÇÃO: " + q.texto("CDSUBFUNCAO") +
               "; PROGRAMA: " + q.texto("CDPROGRAMA") + "; PROJATIV: " + q.texto("CDPROJATIV") +
               "; CATEC: " + q.texto("CDCATEC") + "; FONGRUPO: " + q.texto("FONGRUPO") +
               "; VINGRUPO: " + q.texto("VINGRUPO") + "." + q.texto("VINCODIGO") + saldo;
    return inicio + (d.tipo == QLatin1String("(15)") ? "; DATA INSCR.: " : "; VENCIMENTO: ") +
           q.texto("DATA_XML") + "; EMP: " + q.texto("NDOC") + "/" + q.texto("ANO_DOC") + saldo;
}

// The details of the unpaid-commitment accounts, in the opening and in January.
void DetalhesRestosInvertidos(TValidacaoBalancete& v) {
    // The opening reads only postings with IE = 1. January reads postings up to month :MES with IE
    // below 30.
    const QString diario =
        v.periodo() == 0
            ? QStringLiteral(" AND CONDIA_TCE.IE = 1 ")
            : QStringLiteral(" AND EXTRACT(MONTH FROM CONDIA_TCE.DATAE) <= :MES AND CONDIA_TCE.IE < 30 ");
    // Every "A." in the UG filter is renamed to CONDIA_TCE., the table these queries read.
    QString ug = v.filtroUG;
    ug.replace(QLatin1String("A."), QLatin1String("CONDIA_TCE."));
    for (const TDetalheRestos& d : DetalhesRestos()) {
        QString sql;
        // MontaSQLContaCorrente fills sql through its fourth argument. When it leaves sql empty,
        // the kind is skipped.
        MontaSQLContaCorrente(d.tipo, {}, 1, sql, {}, false, d.contas + diario + ug + " ", v.estado(),
                              v.ano());
        if (sql.isEmpty())
            continue;
        TConsulta q(v.conexao(), sql);
        v.prepara(q);
        QStringList linhas;
        for (q.abre(); !q.eof(); q.proximo()) {
            const TValor saldo = q.valorExato("SALDO");
            // The debit-side kinds report only positive balances; the others report only negative
            // ones. For example, 150.00 under kind (14) is reported, while −150.00 is skipped;
            // −80.00 under kind (27) is reported.
            if (d.devedor ? saldo <= TValor() : saldo >= TValor())
                continue;
            linhas << LinhaDetalhe(d, q);
            // Each inverted appropriation detail is also recorded as finding 47.4.1.a, with its
            // own line as the text.
            if (d.dotacao)
                v.insereErro(
                    "47.4.1.a",
                    "O DETALHAMENTO DAS CONTAS 5312xx/5317xx/5322xx/5327xx (TAG: 27 - DOTACAO UTILIZADA) "
                    "NÃO PODEM POSSUIR SALDO INVERTIDO!",
                    linhas.last(), "IMPEDITIVO");
        }
        // A kind with no inverted detail writes nothing and leaves v.erro unchanged.
        if (linhas.isEmpty())
            continue;
        v.erro = true;
        // The solution is written both before and after the detail lines.
        v.memo << QString() << QString()
               << "****************************** (IMPEDITIVO) ****************************" << d.enunciado
               << d.solucao << QString(72, QLatin1Char('*'));
        for (const QString& l : linhas)
            v.memo << l << QString(74, QLatin1Char('-'));
        v.memo << d.solucao << QStringLiteral(" ");
    }
}

// proibidas selects the accounts flagged 'N' for INVERTE_SALDO, which are recorded as impeditive.
// Otherwise it selects the accounts with the flag null, empty or 'S', which are recorded as
// indicative. Both branches set v.alerta and add the hints.
void Invertidas(TValidacaoBalancete& v, bool proibidas) {
    // Only the impeditive branch casts the balance to two decimals before testing its side. A
    // credit-nature account holding 0.004 is therefore left out of the impeditive list but counts
    // in the indicative one.
    const QString condicao =
        proibidas ? "INVERTE_SALDO='N' AND B.TIPO='A' AND A.MES=:MES AND ((B.D_C='C' AND CAST(SALDO_FINAL AS "
                    "NUMERIC(14,2))>0) OR (B.D_C='D' AND CAST(SALDO_FINAL AS NUMERIC(14,2))<0)) "
                  : "(INVERTE_SALDO IS NULL OR INVERTE_SALDO = '' OR INVERTE_SALDO='S') AND B.TIPO='A' AND "
                    "A.MES=:MES AND ((B.D_C='C' AND SALDO_FINAL>0) OR (B.D_C='D' AND SALDO_FINAL<0)) ";
    TConsulta q(v.conexao(), kColunas + condicao + v.filtroUG + " order by A.balco");
    v.prepara(q);
    // As in the unpaid-commitment check, the header appears only once there is a first row.
    bool cabecalho = false;
    for (q.abre(); !q.eof(); q.proximo()) {
        if (!cabecalho) {
            v.alerta = true;
            v.memo << QString() << QString()
                   << (proibidas ? "************ VALIDAÇÃO: 47.4.1 - CONTAS IMPEDIDAS DE INVERTER SALDO "
                                   "(IMPEDITIVO) ****************************"
                                 : "************ VALIDAÇÃO: 47.4.1 (INDICATIVO) ****************************")
                   << "->AS CONTAS LISTADAS A SEGUIR POSSUEM SALDOS FINAIS INVERTIDOS EM RELAÇÃO A SUA "
                      "NATUREZA! "
                   << QString(72, QLatin1Char('*'));
            cabecalho = true;
        }
        const QString conta = LinhaConta(q), balco = q.texto("BALCO"), titulo = q.texto("TITCO");
        v.linha(conta);
        // In this branch the hints come before the separator; in the other branch the separator
        // comes first.
        if (proibidas) {
            v.insereErro("47.4.1", "CONTAS IMPEDIDAS DE INVERTER SALDO ", conta, "IMPEDITIVO");
            ORIENTA_RECONHECIMENTO(v, balco, titulo);
            v.linha(QString(74, QLatin1Char('-')));
        } else {
            // Accounts under 8211 get an extra line explaining that a negative balance there
            // reflects insufficient bank funds.
            if (balco.startsWith(QLatin1String("8211")))
                v.linha(QStringLiteral("Poderá ficar negativa indicando que o disponível atual nas contas de "
                                       "banco(111 e 114(F)) é "
                                       "insuficiente para honrar compromissos com o total empenhado "
                                       "orçamentário,extra e restos a "
                                       "pagar."));
            v.linha(QString(74, QLatin1Char('-')));
            v.insereErro("47.4.1", "CONTAS COM SALDO INVERTIDO ", conta, "INDICATIVO");
            ORIENTA_RECONHECIMENTO(v, balco, titulo);
        }
    }
    // The razão solution is added only when at least one account was listed.
    if (cabecalho)
        v.memo << kSolucaoRazao << QStringLiteral(" ");
}

void Adiantamentos(TValidacaoBalancete& v) {
    // Three bands of years select the prefix 89431, 89531 or 89931, together with the matching
    // dotted code used in the alert.
    const QString prefixo = v.ano() < 2018 ? "89431" : v.ano() <= 2022 ? "89531" : "89931";
    const QString conta = v.ano() < 2018    ? "8.9.4.3.1.00.00"
                          : v.ano() <= 2022 ? "8.9.5.3.1.00.00"
                                            : "8.9.9.3.1.00.00";
    TConsulta q(v.conexao(), kColunas + "A.BALCO LIKE :PREFIXO AND B.TIPO='A' AND A.MES=:MES" + v.filtroUG);
    v.prepara(q);
    q.setParam("PREFIXO", prefixo + "%");
    q.abre();
    // The decision rests on the first row returned. When its balance is not zero, every row is
    // listed, including that first one.
    if (q.eof() || q.valorExato("SALDO_FINAL").zero())
        return;
    v.alerta = true;
    v.memo << QString() << QString()
           << "************ ALERTA DO QORN ********************************************"
           << "*ALERTA: A CONTA " + conta + " DE ADIANTAMENTOS CONCEDIDOS" + QChar(0x00A0) +
                  "DEVERIA ESTAR COM SEU SALDO ZERADO NO FINAL DO EXERCÍCIO!"
           << QString(72, QLatin1Char('*'));
    for (; !q.eof(); q.proximo())
        v.memo << LinhaConta(q) << QString(74, QLatin1Char('-'));
    v.memo
        << "SOLUÇÃO: ENTRE NO MÓDULO CONTAS, MENU - PRESTAÇÃO DE CONTAS -> "
        << "         1a RELAÇÃO DE ADIANTAMENTOS -> E VERIFIQUE OS VALORES PENDENTES DE PRESTAÇÃO DE CONTAS!"
        << "         EM SEGUIDA ENTRE NO MENU PRESTAÇÃO DE CONTAS, E FAÇA AS DEVIDAS PRESTAÇÕES!"
        << "         CASO JÁ TENHA FEITO AS PRESTAÇÕES E PRECISE AJUSTAR ALGUM VALOR, FAÇA ATRAVÉS"
        << "         DOS LANÇAMENTOS INDEPENDENTES DA EXECUÇÃO NO EVENTO \"ADIANTAMENTO - VALORES UTILIZADOS "
           "- "
           "AJUSTE MANUAL\"!"
        << QStringLiteral(" ");
}

} // namespace

// The unpaid-commitment check runs only under sp() and after the year threshold.
void RegrasSaldosInvertidos(TValidacaoBalancete& v) {
    if (v.sp() && v.ano() > 2011)
        RestosAPagarInvertidos(v);
    // The indicative list runs before the impeditive one, so its block comes first in the memo.
    Invertidas(v, false);
    Invertidas(v, true);
    // The advances check runs only under the national chart, in December and in the closing
    // periods.
    if (v.mcasp() && v.periodo() >= 12)
        Adiantamentos(v);
}
