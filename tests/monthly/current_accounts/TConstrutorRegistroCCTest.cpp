// The builder engine on the demo journal: staging of kinds 1 and 32, the opening balance compared with
// the latest earlier stored period, rows that cannot be sent and a refused save.
#include "monthly/TRegrasSaldo.h"
#include "monthly/current_accounts/TTiposRegistroCC.h"
#include "tests/monthly/current_accounts/FixtureContasCorrentes.h"

namespace {

class ConstrutorRegistroCC : public FixtureContasCorrentes {};

const char* const kColunas32 =
    "ENTIDADE_QORN, ENTIDADE_ZELTRA, ORGAO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, "
    "MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL";

TEST_F(ConstrutorRegistroCC, GrantingBodiesOfJanuaryAndFebruary) {
    const QString xml = constroi(TTiposRegistroCC::OrgaoConcessor(), 1);
    EXPECT_EQ(linhasTabela("ADP_CCR_ORGAOCONCESSOR", kColunas32, "01"),
              QStringList{"1|101|102|451120101|0.00|C|50000.00|0.00|50000.00|C"});
    EXPECT_EQ(canal.log, QStringList{});
    ASSERT_EQ(canal.linhas.size(), 1u);
    EXPECT_EQ(canal.linhas[0].descricao, "(32)OrgaoConcessor");
    EXPECT_EQ(canal.linhas[0].estado, eslConcluida);
    EXPECT_TRUE(xml.contains("<OrgaoConcessor>\n      <Entidade>101</Entidade>\n      <Orgao>102</Orgao>\n"
                             "      <ContaContabil>451120101</ContaContabil>"))
        << qPrintable(xml);

    constroi(TTiposRegistroCC::OrgaoConcessor(), 2);
    EXPECT_EQ(linhasTabela("ADP_CCR_ORGAOCONCESSOR", kColunas32, "02"),
              QStringList{"1|101|102|451120101|50000.00|C|12500.00|0.00|62500.00|C"});
    EXPECT_EQ(canal.log, QStringList{}) << "February opens with January's stored closing balance";
}

TEST_F(ConstrutorRegistroCC, OpeningBalanceAgainstTheLatestEarlierStoredPeriod) {
    const QString diferente =
        "ORGAOCONCESSOR(32): SALDO DO XML ANTERIOR (40000.00) DIFERENTE DO SALDO DO DIÁRIO "
        "(50000.00) PARA O ORGÃO CONCESSOR >= ORGÃO: 102, CONTA CONTABIL: 451120101, "
        "ENTIDADE QORN: 1!";
    const QString ausente = "ORGAOCONCESSOR(32): ORGÃO CONCESSOR >= ORGÃO: 102, CONTA CONTABIL: 451120101, "
                            "ENTIDADE QORN: 1 COM SALDO DE 50000.00 E NÃO ENCONTRANDO NO XML ANTERIOR!";
    struct Caso {
        const char* nome;
        bool janeiro;       // January staged first
        const char* ajuste; // then changed so
        bool verifica;
        QStringList log;
    };
    const Caso casos[] = {
        {"the stored month agrees", true, nullptr, true, {}},
        {"the stored month differs",
         true,
         "UPDATE ADP_CCR_ORGAOCONCESSOR SET SALDOFINAL = 40000",
         true,
         {diferente}},
        {"a nature that changed with the same magnitude passes",
         true,
         "UPDATE ADP_CCR_ORGAOCONCESSOR SET NATFINAL = 'D'",
         true,
         {}},
        {"no earlier period holds a non-zero opening", false, nullptr, true, {ausente}},
        {"an older period does not count when a later one holds the account",
         true,
         "INSERT INTO ADP_CCR_ORGAOCONCESSOR (CODIGO, PK_ADP_CCR_ORGAOCONCESSOR, ENTIDADE_QORN, "
         "ENTIDADE_ZELTRA, "
         "MES, EXERC, ORGAO, CONTACONTABIL, SALDOINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL) "
         "VALUES "
         "(0, -1, 1, 101, '14', '2023', 102, '451120101', 0, 0, 0, 999)",
         true,
         {}},
        {"the previous exercise's final month is the latest earlier one",
         false,
         "INSERT INTO ADP_CCR_ORGAOCONCESSOR (CODIGO, PK_ADP_CCR_ORGAOCONCESSOR, ENTIDADE_QORN, "
         "ENTIDADE_ZELTRA, "
         "MES, EXERC, ORGAO, CONTACONTABIL, SALDOINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL) "
         "VALUES "
         "(0, -1, 1, 101, '14', '2023', 102, '451120101', 0, 0, 0, 40000)",
         true,
         {diferente}},
        {"no comparison when it is off", false, nullptr, false, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM ADP_CCR_ORGAOCONCESSOR");
        if (c.janeiro)
            constroi(TTiposRegistroCC::OrgaoConcessor(), 1);
        if (c.ajuste)
            executa(c.ajuste);
        canal.log.clear();
        canal.linhas.clear();
        constroi(TTiposRegistroCC::OrgaoConcessor(), 2, c.verifica);
        EXPECT_EQ(canal.log, c.log);
        ASSERT_FALSE(canal.linhas.empty());
        EXPECT_EQ(canal.linhas.back().estado, c.log.isEmpty() ? eslConcluida : eslFalhou);
    }
}

// Every staged row of kind 1 in January: balances as the journal sums them, natures by the shared rule.
TEST_F(ConstrutorRegistroCC, AvailableFundsOfJanuary) {
    constroi(TTiposRegistroCC::DisponibilidadeFinanceira(), 1, false);
    EXPECT_EQ(canal.log, QStringList{});
    const QStringList linhas = linhasTabela(
        "ADP_CCR_DISPONIBILIDADE",
        "ENTIDADE_QORN, FONTERECURSOS, CODIGOAPLICACAO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, "
        "MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL",
        "01");
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(linhas.first(), "1|01|1100000|111110101|5000000.00|D|114239.55|1109113.96|5994874.41|D");
    for (const QString& l : linhas) {
        SCOPED_TRACE(qPrintable(l));
        const QStringList v = l.split('|');
        const double abertura = (v[5] == "D" ? 1 : -1) * v[4].toDouble();
        const double final_ = abertura + v[7].toDouble() - v[6].toDouble();
        EXPECT_EQ(QString::number(TRegrasSaldo::ValorAbsoluto(final_), 'f', 2), v[8]);
        EXPECT_EQ(TRegrasSaldo::NaturezaSaldo(v[3], qRound64(final_ * 100) / 100.0), v[9]);
        EXPECT_EQ(TRegrasSaldo::NaturezaSaldo(v[3], abertura), v[5]);
    }
    // The journal's sums of the account, independently of the staging.
    EXPECT_EQ(valor("SELECT SUM(DEBIT) - SUM(CREDI) FROM CONDIA_TCE WHERE UG = 1 AND BALCO = '111110101' AND "
                    "DATAE <= '2024-01-31' AND IE < 32")
                  .toDouble(),
              5994874.41);
}

TEST_F(ConstrutorRegistroCC, RowsThatCannotBeSentAreErrors) {
    struct Caso {
        const char* nome;
        const char* preparo;
        QStringList esperado; // lines the log must hold
        QString semLinhas;    // for a refused save: the month stays without rows
        const char* desfaz;
    };
    const Caso casos[] = {
        {"a posting without its granting body",
         "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, EVENTO, GRUPO, DISCRI, BALCO, DEBIT, CREDI) "
         "VALUES "
         "(-1, 1, '2024-01-25', 10, '6.01-01', '01', 'REPASSE SEM ÓRGÃO', '451120101', 0, 10)",
         {"**Campo Orgão Concessor (ORGAOCONCESSOR) não pode ser vazio",
          "(32)ORGÃOCONCESSOR - ERRO: CAMPO \"ORGAOCONCESSOR\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"},
         {},
         "DELETE FROM CONDIA_TCE WHERE DISCRI = 'REPASSE SEM ÓRGÃO'"},
        {"an entity without a court code",
         "UPDATE TABEMPRESA SET CODZELTRA = NULL WHERE EMPRESA = 1",
         {"ERRO TAG: (32)ORGAOCONCESSOR - ERRO: ENTIDADE 1 SEM CÓDIGO DO TRIBUNAL (CONTA: 451120101)!"},
         {},
         "UPDATE TABEMPRESA SET CODZELTRA = 101 WHERE EMPRESA = 1"},
        {"a refused save is rolled back and reported",
         "CREATE EXCEPTION RECUSA_TESTE 'recusado'",
         {"ORGAOCONCESSOR(32): ERRO AO GRAVAR A TABELA DE ORGÃO CONCESSOR (ADP_CCR_ORGAOCONCESSOR)!"},
         "ADP_CCR_ORGAOCONCESSOR",
         nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        executa(c.preparo);
        if (!c.semLinhas.isEmpty())
            executa("CREATE TRIGGER RECUSA_TESTE FOR ADP_CCR_ORGAOCONCESSOR BEFORE INSERT AS BEGIN "
                    "EXCEPTION RECUSA_TESTE; END");
        canal.log.clear();
        canal.linhas.clear();
        constroi(TTiposRegistroCC::OrgaoConcessor(), 1);
        for (const QString& l : c.esperado)
            EXPECT_TRUE(canal.log.contains(l)) << qPrintable(l) << "\n" << qPrintable(canal.log.join('\n'));
        ASSERT_FALSE(canal.linhas.empty());
        EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
        if (!c.semLinhas.isEmpty()) {
            EXPECT_EQ(linhasTabela(c.semLinhas, "CODIGO", "01"), QStringList{});
        }
        if (c.desfaz)
            executa(c.desfaz);
    }
}

} // namespace

namespace {

// The court-code run stores a current account under the code's entity of TIPO 1: another entity's run
// cannot send it and says so.
TEST_F(ConstrutorRegistroCC, CourtCodeRowsOfAnotherEntity) {
    executa("UPDATE TABEMPRESA SET CODZELTRA = 101 WHERE EMPRESA = 2");
    rodada(1, "2");
    mensais->GERA_CODIGO_ZELTRA = true;
    mensais->CAMPO_ENTIDADE_ZELTRA = " TABEMPRESA.CODZELTRA ";
    mensais->verificasaldo = false;
    periodo = TPeriodoContasCorrentes::Monta(1, 2024, {}, "2", "101", true);
    auto* raiz = AbreDocumentoMensal<ZELTRA_CONTASCORRENTES_2023_A::TXMLCCDetalheMovimentoMensal_t>(
        doc, TDocumentoMensal::ContasCorrentes, "ZELTRA_CONTASCORRENTES_2024_A");
    TConstrutorRegistroCC(*mensais, periodo, *raiz->ContasCorrentes()->Add(), erroTag)
        .Executa(TTiposRegistroCC::OrgaoConcessor());
    EXPECT_EQ(linhasTabela("ADP_CCR_ORGAOCONCESSOR", kColunas32, "01"),
              QStringList{"1|101|102|451120101|0.00|C|50000.00|0.00|50000.00|C"});
    EXPECT_EQ(canal.log,
              QStringList{"ERRO TAG: (32)ORGAOCONCESSOR - ERRO: 1 CONTA(S) CORRENTE(S) GRAVADA(S) EM "
                          "OUTRA ENTIDADE QUE NÃO 2 NÃO ENTRA(M) NESTE ARQUIVO!"});
    ASSERT_FALSE(canal.linhas.empty());
    EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
}

TEST_F(ConstrutorRegistroCC, ZeroTotalDetailsOfTheClosing) {
    executa(
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, EVENTO, GRUPO, DISCRI, BALCO, DEBIT, CREDI, "
        "ORGAOCONCESSOR) VALUES (-1, 1, '2024-03-20', 10, '6.01-01', '01', 'ESTORNO', '451120101', 62500, 0, "
        "'103')");
    constroi(TTiposRegistroCC::OrgaoConcessor(), 13, false, QDate(2024, 12, 31));
    const QString igual(97, '=');
    EXPECT_EQ(
        canal.log,
        (QStringList{
            "", igual, "ERRO TAG: (32)ORGAOCONCESSOR ", "OBS: OS DETALHAMENTOS ABAIXO DEVEM SER ZERADOS ", "",
            "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 451120101; ORGÃO CONCESSOR: 102 == SALDO: -62500.00",
            "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 451120101; ORGÃO CONCESSOR: 103 == SALDO: 62500.00", "",
            "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO ZELTRA, CLIQUE NO MENU \"LANÇAMENTO FINAL\", \rEM SEGUIDA NA "
            "OPÇÃO \"AJUSTE DE DETALHAMENTO NO 13º <TODOS>\" \rE EFETUE OS ACERTOS",
            igual, ""}));
    ASSERT_FALSE(canal.linhas.empty());
    EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
}

TEST_F(ConstrutorRegistroCC, ACancelBeforeStagingLeavesNoRow) {
    rodada(1);
    mensais->BtnGerarTag = 1;
    canal.roteiro.responde(mrYes);
    periodo = TPeriodoContasCorrentes::Monta(1, 2024, {}, "1", "101", false);
    auto* raiz = AbreDocumentoMensal<ZELTRA_CONTASCORRENTES_2023_A::TXMLCCDetalheMovimentoMensal_t>(
        doc, TDocumentoMensal::ContasCorrentes, "ZELTRA_CONTASCORRENTES_2024_A");
    EXPECT_FALSE(TConstrutorRegistroCC(*mensais, periodo, *raiz->ContasCorrentes()->Add(), erroTag)
                     .Executa(TTiposRegistroCC::OrgaoConcessor()));
    EXPECT_TRUE(canal.linhas.empty());
    EXPECT_EQ(textosCanal(), QStringList{"Cancelar?"});
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ADP_CCR_ORGAOCONCESSOR").toInt(), 0);
}

} // namespace
