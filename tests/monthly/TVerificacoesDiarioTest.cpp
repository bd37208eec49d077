/*
 * Tests the journal checks that run before the monthly files are generated, against the fixture's
 * demo data. The lock date must reach the chosen month's last day. The revenue and commitment
 * totals of the accounts module must equal the journal's. Every opening revenue account needs a
 * revenue code. Each check returns pass or fail; on failure it writes lines to the channel log and
 * shows a message through the channel. SetUp adds one screen row so that a check that marks a row
 * has one to mark.
 */
#include "monthly/TVerificacoesDiario.h"
#include "tests/monthly/FixtureMensal.h"

namespace {

class VerificacoesDiarioTest : public FixtureMensal {
protected:
    void SetUp() override {
        FixtureMensal::SetUp();
        mensais->ENTIDADE = "1";
        mensais->alteraLabel("CONTAS-CORRENTES.XML");
        // Creates row 0, whose state VerificaCodigoReceita later reads.
        mensais->Insere("Descritor");
        // The checker is built over the fixture's module and must not outlive it; the unique_ptr
        // is released with the fixture.
        verifica = std::make_unique<TVerificacoesDiario>(*mensais);
    }
    std::unique_ptr<TVerificacoesDiario> verifica;
};

TEST_F(VerificacoesDiarioTest, JournalPostedUpToTheMonthsEnd) {
    struct Caso {
        const char* nome;
        int mes;
        QVariant trava;
        bool passa;
        const char* dia;
    };
    // mes is 1-based, and the test stores it as a 0-based index. February 2024 ends on the 29th,
    // so a lock on the 28th fails and names 29/02/2024. A lock on the 30th of March fails against
    // the 31st. Months 13 and 14 pass even with no lock, so the rule applies only to ordinary
    // months.
    const Caso casos[] = {
        {"no lock", 3, QVariant(), false, "31/03/2024"},
        {"lock before the month's end", 3, QDate(2024, 3, 30), false, "31/03/2024"},
        {"lock on the month's end", 3, QDate(2024, 3, 31), true, nullptr},
        {"lock later", 3, QDate(2024, 4, 15), true, nullptr},
        {"leap February", 2, QDate(2024, 2, 28), false, "29/02/2024"},
        {"month 13 passes", 13, QVariant(), true, nullptr},
        {"month 14 passes", 14, QVariant(), true, nullptr},
    };
    for (const auto& c : casos) {
        // Log and scripted answers are cleared per case so that the counts below belong to this
        // case alone.
        canal.log.clear();
        canal.roteiro.limpa();
        executa("UPDATE TABEMPRESA SET TRAVA = :T WHERE EMPRESA = 1", {{"T", c.trava}});
        mensais->escolhas.mesIndice = c.mes - 1;
        EXPECT_EQ(verifica->VerificaTravaDiario(), c.passa) << c.nome;
        if (c.passa) {
            EXPECT_TRUE(canal.log.isEmpty()) << c.nome;
            EXPECT_TRUE(textosCanal().isEmpty()) << c.nome;
            continue;
        }
        // A failure writes seven log lines: the sixth names the required day and the last is a
        // 71-dash rule. One message box repeats the day.
        ASSERT_EQ(canal.log.size(), 7) << c.nome;
        EXPECT_EQ(canal.log[5], QString("PELO MENOS ATÉ O DIA ") + c.dia);
        EXPECT_EQ(canal.log[6], QString(71, '-'));
        EXPECT_EQ(
            textosCanal(),
            QStringList{
                QString("XML não pode ser Gerado! Efetue o lançamento de Rotina do diário pelo menos até "
                        "o dia ") +
                c.dia + "!"});
    }
}

TEST_F(VerificacoesDiarioTest, RevenueTotalsAgainstTheJournal) {
    // The demo's revenue module and journal agree month by month.
    for (const QDate& fim : {QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 31)})
        EXPECT_TRUE(verifica->VerificaReceitasDiario(fim)) << fim.toString().toStdString();
    EXPECT_TRUE(canal.log.isEmpty());
    // A collection of February the revenue module does not know, one cent.
    executa("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI) "
            "VALUES (-1, 1, '2024-02-15', 4, '621200101', 0, 0.01)");
    // The extra cent is dated in February, so the totals up to January still agree. Up to February
    // the module shows 2,180,533.53 and the journal 2,180,533.54.
    EXPECT_TRUE(verifica->VerificaReceitasDiario(QDate(2024, 1, 31)));
    EXPECT_FALSE(verifica->VerificaReceitasDiario(QDate(2024, 2, 29)));
    ASSERT_EQ(canal.log.size(), 6);
    EXPECT_EQ(canal.log[0],
              "Receitas orçamentárias lançadas até o periodo não estão atualizadas no diário Razão. ");
    EXPECT_EQ(canal.log[2], "-----------------TOTAL ORÇAMENTÁRIO DE RECEITAS------------------------");
    EXPECT_EQ(canal.log[3], "MODULO CONTAS        =2,180,533.53");
    EXPECT_EQ(canal.log[4], "MÓDULO DIÁRIO-ZELTRA =2,180,533.54");
    EXPECT_EQ(canal.log[5], QString(71, '-'));
    // Closing postings (kinds above 32) stay out of the journal's total.
    executa("UPDATE CONDIA_TCE SET IE = 33 WHERE BALCO = '621200101' AND CREDI = 0.01");
    canal.log.clear();
    EXPECT_TRUE(verifica->VerificaReceitasDiario(QDate(2024, 2, 29)));
    executa("UPDATE CONDIA_TCE SET IE = 4 WHERE BALCO = '621200101' AND CREDI = 0.01");
    // With no entity chosen, the check passes and logs nothing, even though the same difference
    // still exists.
    mensais->ENTIDADE.clear();
    EXPECT_TRUE(verifica->VerificaReceitasDiario(QDate(2024, 2, 29)));
    EXPECT_TRUE(canal.log.isEmpty());
}

TEST_F(VerificacoesDiarioTest, CommitmentTotalsAgainstTheJournal) {
    // The demo's commitments of January are on the journal's issued commitments.
    EXPECT_TRUE(verifica->VerificaDespesasDiario(QDate(2024, 1, 2), QDate(2024, 1, 31)));
    EXPECT_TRUE(canal.log.isEmpty());
    // January's first day is the 2nd: an issue of the 1st and a reinforcement never count; one of the
    // 10th missing from the journal does.
    const char* insere =
        "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, NEMPG, TPEM, DATAE, VADEM, CODIF, REFORCO) "
        "VALUES (:P, 1, 1, :N, 'OR', :D, 500, 1, :R)";
    // The first insert is dated before the range start of the 2nd, and the second is a
    // reinforcement, so neither changes the total and the check still passes.
    executa(insere, {{"P", -1}, {"N", 9001}, {"D", QDate(2024, 1, 1)}, {"R", QString("N")}});
    executa(insere, {{"P", -2}, {"N", 9002}, {"D", QDate(2024, 1, 12)}, {"R", QString("S")}});
    EXPECT_TRUE(verifica->VerificaDespesasDiario(QDate(2024, 1, 2), QDate(2024, 1, 31)));
    // The third insert is inside the range and is not a reinforcement, so the module total grows
    // by 500: 114,739.55 against the journal's 114,239.55.
    executa(insere, {{"P", -3}, {"N", 9003}, {"D", QDate(2024, 1, 10)}, {"R", QString("N")}});
    EXPECT_FALSE(verifica->VerificaDespesasDiario(QDate(2024, 1, 2), QDate(2024, 1, 31)));
    ASSERT_EQ(canal.log.size(), 7);
    EXPECT_EQ(canal.log[2], "");
    EXPECT_EQ(canal.log[4], "MODULO CONTAS        =114,739.55");
    EXPECT_EQ(canal.log[5], "MÓDULO DIÁRIO-ZELTRA =114,239.55");
    canal.log.clear();
    // A matching debit of 500 in the journal restores agreement.
    executa("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI) "
            "VALUES (-1, 1, '2024-01-10', 4, '522920101', 500, 0)");
    EXPECT_TRUE(verifica->VerificaDespesasDiario(QDate(2024, 1, 2), QDate(2024, 1, 31)));
    EXPECT_TRUE(canal.log.isEmpty());
    // A closing period compares over an empty range.
    EXPECT_TRUE(verifica->VerificaDespesasDiario(QDate(2025, 1, 1), QDate(2024, 12, 31)));
}

TEST_F(VerificacoesDiarioTest, RevenueCodesOfTheJournal) {
    // With the demo data no code is missing, so row 0 keeps its running state and no box appears.
    verifica->VerificaCodigoReceita();
    EXPECT_EQ(canal.linhas[0].estado, eslAndamento);
    EXPECT_TRUE(textosCanal().isEmpty());

    // Of the two added rows, only the account with an empty revenue code is reported.
    executa("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, CODRE) VALUES (-1, 2, '2024-01-01', 1, "
            "'621100101', '12345678')");
    executa("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, CODRE) VALUES (-1, 1, '2024-01-01', 1, "
            "'621100199', '')");
    verifica->VerificaCodigoReceita();
    EXPECT_EQ(canal.linhas[0].estado, eslFalhou);
    EXPECT_TRUE(canal.log.isEmpty()); // only the row and the boxes tell
    EXPECT_EQ(textosCanal(),
              QStringList{"O Código de receita na abertura não foi informado para a conta 621100199! "
                          "Entre no Diário-Zeltra lançamento inicial manutenção e altere essa conta "
                          "informando o código de receita!"});
}

} // namespace
