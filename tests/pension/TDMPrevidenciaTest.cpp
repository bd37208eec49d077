// The pension statements' data module over the demo database: the checks of each statement as tables,
// the import of received amounts, the agreements' copy from the previous exercise, the paid instalments,
// the opening balance, one transaction per save, and the help pages.
#include "pension/TDMPrevidencia.h"
#include "core/TErroZeltra.h"
#include "tests/support/FixtureDM.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

namespace {

// Fixture for the pension statements: each test gets a TDMPrevidencia over the fixture's data
// module, working for entity 1 and writing its help pages into a temporary folder.
class DMPrevidencia : public FixtureDM {
protected:
    void SetUp() override {
        FixtureDM::SetUp();
        novoModulo();
    }
    void TearDown() override {
        prev.reset();
        FixtureDM::TearDown();
    }
    void novoModulo() {
        // AEmpresa 1 is the entity that the duplicate messages quote as "1". PastaAjuda points
        // into the temporary folder, which QTemporaryDir removes when the fixture ends.
        prev = std::make_unique<TDMPrevidencia>(*dm);
        prev->AEmpresa = 1;
        prev->PastaAjuda = ajuda.path();
    }
    // The exercise year of the client record, read again by a new main data module.
    void exercicio(int ano) {
        // The order matters: the module built over the old data module is dropped first, and the
        // global DM is cleared before dm is reset so it never points at a destroyed module. The
        // new TDM reads the year through ParametrosTeste.
        prev.reset();
        executa("UPDATE CADCLI SET MEXER = :A", {{"A", ano}});
        DM = nullptr;
        dm.reset();
        dm = std::make_unique<TDM>(ParametrosTeste(principal, pcasp, ano));
        DM = dm.get();
        novoModulo();
    }
    // Only the message is returned and Salvar's own result is ignored, so tests judge a save by
    // its text. The type starts as information.
    QString salva(TDemonstrativo d) {
        QString m;
        TMsgDlgType t = mtInformation;
        prev->Salvar(d, m, t);
        return m;
    }
    void novo(TDemonstrativo d) {
        QString m;
        TMsgDlgType t;
        // The insert must succeed, otherwise the test stops here.
        ASSERT_TRUE(prev->Inserir(d, m, t));
    }
    // A revenue month with every amount given.
    void drpaCompleto(const QString& mes) {
        // Every predicted and received amount is 10.00, so each case changes just one field from a
        // record that passes.
        novo(TDemonstrativo::DRPA);
        prev->Define(TDemonstrativo::DRPA, "MESREF", mes);
        for (const char* c :
             {"CPA_PREVISTO", "CPA_RECEBIDO", "CSE_PREVISTO", "CSE_RECEBIDO", "PAR_PREVISTO", "PAR_RECEBIDO",
              "AEQ_PREVISTO", "AEQ_RECEBIDO", "ACO_PREVISTO", "ACO_RECEBIDO", "CPR_PREVISTO", "CPR_RECEBIDO"})
            prev->Define(TDemonstrativo::DRPA, c, "10.00");
    }
    void acordoCompleto(int numero) {
        // An agreement dated in 2024, with value 1000.00 and 10 instalments, which passes every
        // check. Callers override single fields afterwards.
        novo(TDemonstrativo::CADDPARC);
        prev->Define(TDemonstrativo::CADDPARC, "MESENVIO", "04/2024");
        prev->Define(TDemonstrativo::CADDPARC, "CODZELTRA", numero);
        prev->Define(TDemonstrativo::CADDPARC, "DTPARC", QDate(2024, 2, 10));
        prev->Define(TDemonstrativo::CADDPARC, "VLRPARC", "1000.00");
        prev->Define(TDemonstrativo::CADDPARC, "DTPARCVENC", QDate(2024, 3, 10));
        prev->Define(TDemonstrativo::CADDPARC, "QTDPARC", 10);
    }
    // Finds the saved agreement's ID by entity 1 and its number.
    qint64 acordoId(int numero) {
        return valor("SELECT ID FROM ADP_CADDPARC WHERE EMPRESA = 1 AND CODZELTRA = :N", {{"N", numero}})
            .toLongLong();
    }
    void movimento(qint64 acordo, const QString& mes) {
        // A movement of the given month for one agreement, with all nine amounts at 0.00.
        novo(TDemonstrativo::MOVDPARC);
        prev->Define(TDemonstrativo::MOVDPARC, "MESREF", mes);
        prev->Define(TDemonstrativo::MOVDPARC, "IDCADPARC", acordo);
        for (const char* c : {"SLDINICIAL", "JUR_ATU_MON_ANT", "TOTAPREV", "JUR_ATU_MON_PREV", "TOTRECEB",
                              "JUR_ATU_MON_REC", "JUROS_MULTA_REC", "SLDFINAL", "JUR_ATU_MON_SLD"})
            prev->Define(TDemonstrativo::MOVDPARC, c, "0.00");
    }
    QString texto(TDemonstrativo d, const char* campo) {
        // A missing value falls back to a default TValor before it is formatted.
        return ValorDoRegistro(prev->Registro(d), campo).value_or(TValor()).texto();
    }
    QTemporaryDir ajuda;
    std::unique_ptr<TDMPrevidencia> prev;
};

TEST_F(DMPrevidencia, RevenueAmountsAreJudgedRoundedAndByYear) {
    struct Caso {
        const char* nome;
        int ano;
        const char* campo;
        const char* valor;
        QString mensagem;
    };
    // Values are judged after rounding to cents. -0.004 becomes 0.00 and passes where negatives
    // are refused. 0.004 becomes 0.00 and is refused where zero is refused. Zero predicted
    // employer contribution passes up to 2020 and is refused from 2021.
    const Caso casos[] = {
        {"-0.004 counts as zero where negatives are refused", 2024, "CSE_RECEBIDO", "-0.004", ""},
        {"a negative cent is refused", 2024, "CSE_RECEBIDO", "-0.01",
         "Valor de \"Contribuição de Servidores Arrecadada\" informado é inválido!!!"},
        {"an empty amount keeps its own wording", 2024, "PAR_RECEBIDO", "",
         "\"Parcelamento Arrecadado\" deve ser informado!!!!!!"},
        {"the received compensation's message says Arrecadado", 2024, "CPR_RECEBIDO", "-1",
         "Valor de \"Compensação Previdênciaria Arrecadado\" informado é inválido!!!"},
        {"zero predicted employer contribution up to 2020", 2020, "CPA_PREVISTO", "0", ""},
        {"zero predicted employer contribution from 2021", 2021, "CPA_PREVISTO", "0",
         "Valor de \"Contribuição Patronal Prevista\" informado é inválido!!!"},
        {"0.004 counts as zero where zero is refused", 2022, "CPA_PREVISTO", "0.004",
         "Valor de \"Contribuição Patronal Prevista\" informado é inválido!!!"},
    };
    // Cases are grouped by year, so the module is rebuilt only when the year changes. This assumes
    // the fixture's exercise is 2024.
    int anoAtual = 2024;
    for (const Caso& c : casos) {
        if (c.ano != anoAtual) {
            exercicio(c.ano);
            anoAtual = c.ano;
        }
        // Month 11 is used, presumably absent from the demo data, so no duplicate-month message
        // comes first.
        drpaCompleto("11");
        prev->Define(TDemonstrativo::DRPA, c.campo, c.valor);
        EXPECT_EQ(prev->Verifica(TDemonstrativo::DRPA).mensagem, c.mensagem) << c.nome;
    }
}

TEST_F(DMPrevidencia, TheRevenueScreenRefusesZeroOnlyIn2021) {
    for (int ano : {2021, 2022}) {
        exercicio(ano);
        drpaCompleto("11");
        prev->Define(TDemonstrativo::DRPA, "CPA_PREVISTO", "0.00");
        // The screen check refuses a zero employer contribution only in 2021. 2022 passes here,
        // even though Verifica refuses zero from 2021 on.
        EXPECT_EQ(prev->VerificaTelaDRPA().mensagem,
                  ano == 2021 ? "\"Contribuição Patronal Prevista\" informado é inválido!!!" : "")
            << ano;
    }
}

TEST_F(DMPrevidencia, ASecondRevenueMonthIsRefusedOnInsertButAnAlterationIsNotCompared) {
    drpaCompleto("03"); // the demo has March
    // A new month 03 duplicates the demo's March and is refused. The count stays at one row.
    EXPECT_EQ(salva(TDemonstrativo::DRPA), "Mês de referência já informado para a Entidade \"1\" !!!");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ADP_DRPA WHERE EMPRESA = 1 AND MESREF = '03'"), 1);

    QString m;
    TMsgDlgType t;
    // An alteration of March is not compared with itself. The apostrophe in OBS survives the save,
    // and the untouched amount keeps the demo's 185000.
    prev->Abre(TDemonstrativo::DRPA);
    ASSERT_TRUE(prev->CdsDrpa.locate("MESREF", {"03"}));
    ASSERT_TRUE(prev->Alterar(TDemonstrativo::DRPA, m, t));
    prev->Define(TDemonstrativo::DRPA, "OBS", "REVISTO D'OURO");
    EXPECT_EQ(salva(TDemonstrativo::DRPA), "Registro Saldo com Sucesso!!!");
    EXPECT_EQ(valor("SELECT OBS FROM ADP_DRPA WHERE EMPRESA = 1 AND MESREF = '03'").toString(),
              "REVISTO D'OURO");
    EXPECT_EQ(valor("SELECT CPA_PREVISTO FROM ADP_DRPA WHERE EMPRESA = 1 AND MESREF = '03'").toDouble(),
              185000.0);
}

TEST_F(DMPrevidencia, ImportFillsOnlyTheReceivedAmountsOfTheMonth) {
    // Entity 77 gets its own revenue records, so only the rows below can be summed.
    executa("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (77, 'INSTITUTO DE TESTE')");
    const struct {
        int ficha;
        const char* codre;
        const char* data;
        const char* valor;
    } receitas[] = {
        {9901, "1215.02.1.1", "2024-03-05", "100.00"}, // employer
        {9902, "7215.02.0.0", "2024-03-06", "50.00"},  // employer, intra-budget
        {9903, "1215.2.0.0", "2024-03-07", "999.00"},  // not 1215.02
        {9904, "1215.01.0.0", "2024-03-08", "30.00"},  // servants
        {9905, "1215.51.0.0", "2024-03-09", "20.00"},  // instalments
        {9906, "7999.01.0.0", "2024-03-10", "10.00"},  // actuarial deficit
        {9907, "1999.03.0.0", "2024-03-11", "5.00"},   // compensation
        {9908, "1215.02.1.1", "2024-04-05", "777.00"}, // another month
    };
    // Each revenue record is a RECDIS row tied to entity 77 and its code, and a RECEIT row with
    // the date and amount under the same number.
    for (const auto& r : receitas) {
        executa("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (:F, 77, :C)",
                {{"F", r.ficha}, {"C", r.codre}});
        executa("INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (:F, :F, :D, :V)",
                {{"F", r.ficha}, {"D", QDate::fromString(r.data, Qt::ISODate)}, {"V", r.valor}});
    }
    const struct {
        int seq;
        const char* conta;
        const char* credito;
        const char* debito;
        int ie;
    } diario[] = {
        {990001, "451320201", "300.00", "0", 1}, // counts
        {990002, "451320202", "400.00", "0", 1}, // excluded account
        {990003, "451320101", "0", "40.00", 2},  // counts, as a debit
        {990004, "451320205", "50.00", "0", 1},  // excluded account
        {990005, "451320201", "60.00", "0", 30}, // posting kind 30 or above
    };
    // Journal postings for entity 77 in March. Traced, the actuarial contribution is 300.00
    // credited on 451320201 minus 40.00 debited on 451320101, which gives 260.00. Accounts
    // 451320202 and 451320205, and posting kind 30, are left out.
    for (const auto& l : diario)
        executa("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, CREDI, DEBIT, IE) VALUES (:S, 77, "
                "'2024-03-20', :B, :C, :D, :I)",
                {{"S", l.seq}, {"B", l.conta}, {"C", l.credito}, {"D", l.debito}, {"I", l.ie}});
    prev->AEmpresa = 77;
    novo(TDemonstrativo::DRPA);
    // A predicted amount is typed first, to show that the import leaves it alone.
    prev->Define(TDemonstrativo::DRPA, "CPA_PREVISTO", "123.45");
    QString m;
    TMsgDlgType t;
    ASSERT_TRUE(prev->DRPA_Importar("03", m, t)) << m.toStdString();
    EXPECT_EQ(m, "");
    const TDemonstrativo d = TDemonstrativo::DRPA;
    // Employer is 100.00 from 1215.02 plus 50.00 from 7215.02. The 1215.2 code and the April
    // posting do not count.
    EXPECT_EQ(texto(d, "CPA_RECEBIDO"), "150.00");
    EXPECT_EQ(texto(d, "CSE_RECEBIDO"), "30.00");
    EXPECT_EQ(texto(d, "PAR_RECEBIDO"), "20.00");
    EXPECT_EQ(texto(d, "AEQ_RECEBIDO"), "10.00");
    EXPECT_EQ(texto(d, "ACO_RECEBIDO"), "260.00");
    EXPECT_EQ(texto(d, "CPR_RECEBIDO"), "5.00");
    EXPECT_EQ(texto(d, "CPA_PREVISTO"), "123.45");

    // A month without postings says so; the amounts are 0.00.
    ASSERT_TRUE(prev->DRPA_Importar("02", m, t));
    // When no posting is found the call still succeeds. The received amounts become 0.00 and the
    // message says so.
    EXPECT_EQ(m,
              "Nenhum lançamento de receita previdenciária foi encontrado no mês 02 para a entidade 77: os "
              "valores de \"Receita Arrecadada\" ficaram em 0,00.");
    EXPECT_EQ(texto(d, "CPA_RECEBIDO"), "0.00");
    EXPECT_EQ(texto(d, "ACO_RECEBIDO"), "0.00");
}

TEST_F(DMPrevidencia, ReturnStatementAcceptsNegativesAndRefusesASecondQuarter) {
    novo(TDemonstrativo::DREI);
    prev->Define(TDemonstrativo::DREI, "MESREF", "06");
    prev->Define(TDemonstrativo::DREI, "RENTACUM", "-1.50");
    prev->Define(TDemonstrativo::DREI, "RENTMETA", "4.00");
    // Negative returns are accepted. What stops the record is the missing actuarial evaluation
    // date.
    EXPECT_EQ(prev->Verifica(TDemonstrativo::DREI).mensagem,
              "\"Data de Avaliação Atuarial\" deve ser informada!!!");
    prev->Define(TDemonstrativo::DREI, "DTAVALIACAO", QDate(2023, 12, 31));
    prev->Define(TDemonstrativo::DREI, "INFLACUM", "-0.20");
    EXPECT_EQ(salva(TDemonstrativo::DREI), "Registro Saldo com Sucesso!!!");
    // MESREF 06 is shown as the second quarter.
    EXPECT_EQ(prev->CdsDREI.asString("REFERENCIA"), "2º TRIMESTRE");
    EXPECT_EQ(valor("SELECT RENTACUM FROM ADP_DREI WHERE EMPRESA = 1 AND MESREF = '06'").toDouble(), -1.5);

    // A second record for the same month 06 is refused as a duplicate period.
    novo(TDemonstrativo::DREI);
    prev->Define(TDemonstrativo::DREI, "MESREF", "06");
    for (const char* c : {"RENTACUM", "RENTMETA", "INFLACUM"})
        prev->Define(TDemonstrativo::DREI, c, "1");
    prev->Define(TDemonstrativo::DREI, "DTAVALIACAO", QDate(2023, 12, 31));
    EXPECT_EQ(salva(TDemonstrativo::DREI), "Período de referência já informado para a Entidade \"1\" !!!");
}

TEST_F(DMPrevidencia, AgreementRules) {
    // The value messages start with this line, followed by "\r" and the specific rule.
    const QString primeira = "\"Vlr.Total do Novo Parcelamento\" informado é inválido!!!\r";
    // The smallest existing agreement number gives the duplicate case a number that surely belongs
    // to another agreement.
    const QVariant outroNumero = valor("SELECT MIN(CODZELTRA) FROM ADP_CADDPARC WHERE EMPRESA = 1");
    ASSERT_TRUE(outroNumero.isValid());
    struct Caso {
        const char* nome;
        QVariantMap campos;
        QString mensagem;
    };
    // The date boundary splits the rules. Up to 31/12/2020 the value must be zero; from 01/01/2021
    // it must be above zero; a negative value is refused either way. An observation needs at least
    // three characters once given, and blanks count as not given.
    const Caso casos[] = {
        {"dated 31/12/2020 with a value",
         {{"DTPARC", QDate(2020, 12, 31)}},
         primeira + "O Valor deve ser zero para parcelamentos de exercício anterior!!!"},
        {"dated 31/12/2020 with zero", {{"DTPARC", QDate(2020, 12, 31)}, {"VLRPARC", "0.00"}}, ""},
        {"dated 01/01/2021 with zero",
         {{"DTPARC", QDate(2021, 1, 1)}, {"VLRPARC", "0.00"}},
         primeira + "O Valor deve ser maior que zero para parcelamentos do exercício!!!"},
        {"a negative value", {{"VLRPARC", "-5"}}, primeira + "O Valor deve ser maior ou igual a zero!!!"},
        {"an observation of two characters",
         {{"OBS", "AB"}},
         "O campo Observação quando informado deve obter pelo menos 3 caracteres!!!"},
        {"an observation of blanks", {{"OBS", "  "}}, ""},
        {"an observation of three characters", {{"OBS", "A'B"}}, ""},
        {"number zero",
         {{"CODZELTRA", 0}},
         "\"Número do Parcelamento\" informado é inválido!!!\rNúmero deve ser maior que zero!!!"},
        {"the number of another agreement",
         {{"CODZELTRA", outroNumero}},
         "Número de Parcelamento já informado para a Entidade \"1\" !!!"},
        {"no instalments",
         {{"QTDPARC", 0}},
         "\"Quantidade de Parcelas\" informada é inválida!!!\rQuantidade deve ser maior que zero!!!"},
        {"no sending period", {{"MESENVIO", ""}}, "Período de envio deve ser informado!!!"},
    };
    for (const Caso& c : casos) {
        // Number 9001 is not saved until after the loop, so only the case using outroNumero hits
        // the duplicate check.
        acordoCompleto(9001);
        for (auto it = c.campos.cbegin(); it != c.campos.cend(); ++it)
            prev->Define(TDemonstrativo::CADDPARC, it.key(), it.value());
        EXPECT_EQ(prev->Verifica(TDemonstrativo::CADDPARC).mensagem, c.mensagem) << c.nome;
    }
    // An edited agreement keeps its own number.
    acordoCompleto(9001);
    ASSERT_EQ(salva(TDemonstrativo::CADDPARC), "Registro Saldo com Sucesso!!!");
    QString m;
    TMsgDlgType t;
    // After saving, 9001 is loaded for alteration. It has its own ID, so its number is not counted
    // as another agreement's.
    ASSERT_TRUE(prev->CdsCADDParc.locate("CODZELTRA", {9001}));
    ASSERT_TRUE(prev->Alterar(TDemonstrativo::CADDPARC, m, t));
    EXPECT_GT(prev->Registro(TDemonstrativo::CADDPARC).value("ID").toLongLong(), 0);
    EXPECT_EQ(prev->Verifica(TDemonstrativo::CADDPARC).mensagem, "");
}

TEST_F(DMPrevidencia, PaidInstalmentListKeepsOneOfEachAndRefusesZero) {
    novo(TDemonstrativo::MOVDPARC);
    QString m;
    TMsgDlgType t;
    // Instalment numbers are kept sorted and without repeats: 36, 35, 35 becomes 35, 36. Zero is
    // refused with a warning.
    EXPECT_TRUE(prev->MOVDPARC_InserirParcela(m, t, 36));
    EXPECT_TRUE(prev->MOVDPARC_InserirParcela(m, t, 35));
    EXPECT_TRUE(prev->MOVDPARC_InserirParcela(m, t, 35));
    EXPECT_EQ(m, "");
    EXPECT_FALSE(prev->MOVDPARC_InserirParcela(m, t, 0));
    EXPECT_EQ(m, "Número da Parcela informada é inválido!!!");
    EXPECT_EQ(t, mtWarning);
    QList<int> numeros;
    for (const TParcelaPaga& p : prev->Parcelas())
        numeros << p.nparc;
    EXPECT_EQ(numeros, QList<int>({35, 36}));
    // The argument is a position in the list: removing position 0 twice empties it, and a third
    // removal reports that there is nothing left.
    EXPECT_TRUE(prev->MOVDPARC_ExcluirParcela(m, t, 0));
    EXPECT_TRUE(prev->MOVDPARC_ExcluirParcela(m, t, 0));
    EXPECT_FALSE(prev->MOVDPARC_ExcluirParcela(m, t, 0));
    EXPECT_EQ(m, "Não há registros para excluir!!!");
}

TEST_F(DMPrevidencia, AMovementSavesWithItsInstalmentsAndTheReceivedAmountNeedsThem) {
    acordoCompleto(9002);
    ASSERT_EQ(salva(TDemonstrativo::CADDPARC), "Registro Saldo com Sucesso!!!");
    const qint64 acordo = acordoId(9002);
    movimento(acordo, "04");
    // A received amount needs instalments, and instalments need a received amount. Each half is
    // refused alone.
    prev->Define(TDemonstrativo::MOVDPARC, "TOTRECEB", "100.00");
    EXPECT_EQ(salva(TDemonstrativo::MOVDPARC),
              "Não foram informadas parcelas referente ao Recebimento do Parcelamento!!!");
    QString m;
    TMsgDlgType t;
    prev->MOVDPARC_InserirParcela(m, t, 1);
    prev->Define(TDemonstrativo::MOVDPARC, "TOTRECEB", "0");
    EXPECT_EQ(salva(TDemonstrativo::MOVDPARC),
              "Foram informados parcelas de Recebimento, mais não foi informado o valor do Recebimento!!!");
    prev->Define(TDemonstrativo::MOVDPARC, "TOTRECEB", "100.00");
    prev->MOVDPARC_InserirParcela(m, t, 2);
    EXPECT_EQ(salva(TDemonstrativo::MOVDPARC), "Registro Saldo com Sucesso!!!");
    // Each detail row is tied to its movement by both ID and primary key. Both instalments are
    // saved.
    const qint64 id = valor("SELECT ID FROM ADP_MOVDPARC WHERE IDCADPARC = :A", {{"A", acordo}}).toLongLong();
    EXPECT_EQ(
        conta(
            QString("SELECT COUNT(*) FROM ADP_MOVDPARC_DET D JOIN ADP_MOVDPARC M ON M.ID = D.ID_MOVDPARC AND "
                    "M.PK_ADP_MOVDPARC = D.FK_ADP_MOVDPARC WHERE M.ID = %1")
                .arg(id)),
        2);
    // The list follows the saved movement with its instalments.
    EXPECT_EQ(prev->CdsMovDParc.fieldByName("ID").toLongLong(), id);
    EXPECT_EQ(prev->Parcelas().size(), 2);
}

TEST_F(DMPrevidencia, ARefusedInstalmentRollsTheWholeMovementBack) {
    // The CHECK constraint refuses only instalment 150, so the failure comes after the movement
    // row and instalment 5 have been written.
    executa("ALTER TABLE ADP_MOVDPARC_DET ADD CONSTRAINT CK_TESTE_NPARC CHECK (NPARC < 100)");
    acordoCompleto(9003);
    ASSERT_EQ(salva(TDemonstrativo::CADDPARC), "Registro Saldo com Sucesso!!!");
    const qint64 acordo = acordoId(9003);
    movimento(acordo, "04");
    prev->Define(TDemonstrativo::MOVDPARC, "TOTRECEB", "10.00");
    QString m;
    TMsgDlgType t;
    prev->MOVDPARC_InserirParcela(m, t, 5);
    prev->MOVDPARC_InserirParcela(m, t, 150);
    mensageiro.limpa();
    // The whole save is undone: no movement and no instalment remain. The record stays pending
    // with the keys it drew.
    EXPECT_EQ(salva(TDemonstrativo::MOVDPARC), "Erro ao gravar!");
    EXPECT_EQ(mensageiro.mostradas().size(), 1u); // the database error's text
    EXPECT_EQ(conta(QString("SELECT COUNT(*) FROM ADP_MOVDPARC WHERE IDCADPARC = %1").arg(acordo)), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ADP_MOVDPARC_DET WHERE NPARC = 5"), 0);
    EXPECT_TRUE(prev->Pendente(TDemonstrativo::MOVDPARC));
    // Corrected, the same pending movement saves under the keys it drew.
    const qint64 id = prev->Registro(TDemonstrativo::MOVDPARC).value("ID").toLongLong();
    // Position 1 is instalment 150, since the list is sorted as 5, 150. Without it the same ID
    // saves with one instalment.
    ASSERT_TRUE(prev->MOVDPARC_ExcluirParcela(m, t, 1));
    EXPECT_EQ(salva(TDemonstrativo::MOVDPARC), "Registro Saldo com Sucesso!!!");
    EXPECT_EQ(valor(QString("SELECT ID FROM ADP_MOVDPARC WHERE IDCADPARC = %1").arg(acordo)).toLongLong(),
              id);
    EXPECT_EQ(conta(QString("SELECT COUNT(*) FROM ADP_MOVDPARC_DET WHERE ID_MOVDPARC = %1").arg(id)), 1);
}

TEST_F(DMPrevidencia, OpeningBalanceComesFromThePreviousPeriodWithoutOverwritingTypedValues) {
    acordoCompleto(9004);
    // This agreement is dated 2022, before the exercise, so it can carry an opening balance.
    prev->Define(TDemonstrativo::CADDPARC, "DTPARC", QDate(2022, 5, 1));
    prev->Define(TDemonstrativo::CADDPARC, "VLRPARC", "10.00");
    ASSERT_EQ(salva(TDemonstrativo::CADDPARC), "Registro Saldo com Sucesso!!!");
    const qint64 antigo = acordoId(9004);
    acordoCompleto(9005); // dated in the exercise
    ASSERT_EQ(salva(TDemonstrativo::CADDPARC), "Registro Saldo com Sucesso!!!");
    const qint64 doAno = acordoId(9005);
    const TDemonstrativo d = TDemonstrativo::MOVDPARC;

    movimento(doAno, "04");
    prev->Define(d, "SLDINICIAL", "7.00");
    // For an agreement of the exercise there is no balance to fetch. The call returns false and
    // SLDINICIAL ends at 0.00, not the 7.00 typed.
    EXPECT_FALSE(prev->MOVDPARC_BuscaValorSaldoInicial(true));
    EXPECT_EQ(texto(d, "SLDINICIAL"), "0.00");

    movimento(antigo, "04");
    // Month 04 is the first period, so there is nothing earlier. Its closing balance of 500.00
    // becomes the source for 08.
    EXPECT_TRUE(prev->MOVDPARC_BuscaValorSaldoInicial(true));
    prev->Define(d, "SLDFINAL", "500.00");
    prev->Define(d, "JUR_ATU_MON_SLD", "10.00");
    ASSERT_EQ(salva(d), "Registro Saldo com Sucesso!!!");

    movimento(antigo, "08");
    // With false SLDINICIAL is still 0.00. With true it takes 500.00 from 04's SLDFINAL, while the
    // 3.00 typed in JUR_ATU_MON_ANT is kept over 04's 10.00.
    EXPECT_TRUE(prev->MOVDPARC_BuscaValorSaldoInicial(false));
    EXPECT_EQ(texto(d, "SLDINICIAL"), "0.00");
    prev->Define(d, "JUR_ATU_MON_ANT", "3.00");
    EXPECT_TRUE(prev->MOVDPARC_BuscaValorSaldoInicial(true));
    EXPECT_EQ(texto(d, "SLDINICIAL"), "500.00");
    EXPECT_EQ(texto(d, "JUR_ATU_MON_ANT"), "3.00");

    movimento(antigo, "12"); // no "08" saved yet
    // Month 12 looks for the period 08 only. With 08 unsaved the balance is 0.00, even though 04
    // exists.
    EXPECT_TRUE(prev->MOVDPARC_BuscaValorSaldoInicial(true));
    EXPECT_EQ(texto(d, "SLDINICIAL"), "0.00");
}

TEST_F(DMPrevidencia, AgreementsOfThePreviousExerciseAreCopiedOnce) {
    BancoTeste anterior("DEMO2023.FDB");
    int noAnterior = 0;
    {
        // A separate connection counts the previous agreements of entity 1, inside this block.
        TConexao c;
        c.setParametros(anterior.parametros());
        TConsulta q(c, "SELECT COUNT(*) FROM ADP_CADDPARC WHERE EMPRESA = 1");
        q.abre();
        noAnterior = q.valor(0).toInt();
    }
    ASSERT_GT(noAnterior, 0);
    ASSERT_TRUE(QFile::copy(anterior.caminho(), QDir(principal.pasta()).filePath("QORN2023.FDB")));
    // Details go first, then movements, then agreements, so the current exercise holds no
    // agreement.
    executa("DELETE FROM ADP_MOVDPARC_DET");
    executa("DELETE FROM ADP_MOVDPARC");
    executa("DELETE FROM ADP_CADDPARC");
    QString m;
    TMsgDlgType t;
    EXPECT_FALSE(prev->CADDPARC_ImportaAnoAnt(m, t));
    EXPECT_EQ(m, "Importação efetuada com sucesso!!!");
    // Every previous agreement is copied with a null VLRPARC and a positive ID, and the list is
    // reloaded with them.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ADP_CADDPARC WHERE EMPRESA = 1 AND VLRPARC IS NULL AND ID > 0"),
              noAnterior);
    EXPECT_EQ(prev->CdsCADDParc.recordCount(), noAnterior);
    // A second copy copies nothing and says so.
    EXPECT_FALSE(prev->CADDPARC_ImportaAnoAnt(m, t));
    EXPECT_EQ(m, QString("Nenhum parcelamento foi importado: os %1 parcelamentos da entidade 1 no exercício "
                         "anterior já constam neste exercício.")
                     .arg(noAnterior));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ADP_CADDPARC WHERE EMPRESA = 1"), noAnterior);
}

TEST_F(DMPrevidencia, AMissingPreviousDatabaseCopiesNothing) {
    QString m;
    TMsgDlgType t;
    const int antes = conta("SELECT COUNT(*) FROM ADP_CADDPARC");
    // No previous file was copied, so the connection fails with a warning and no row changes.
    EXPECT_FALSE(prev->CADDPARC_ImportaAnoAnt(m, t));
    EXPECT_EQ(m, "Não foi possível conectar com o Banco de Dados do Exercício Anterior!!!");
    EXPECT_EQ(t, mtWarning);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ADP_CADDPARC"), antes);
}

TEST_F(DMPrevidencia, DeletingAsksAndNoWritesNothing) {
    prev->Abre(TDemonstrativo::DREI);
    const int antes = prev->CdsDREI.recordCount();
    ASSERT_GT(antes, 0);
    QString m;
    TMsgDlgType t;
    // Answering No leaves the record and gives no message, yet the call still reports true.
    mensageiro.responde(mrNo);
    EXPECT_TRUE(prev->Excluir(TDemonstrativo::DREI, m, t));
    EXPECT_EQ(m, "");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ADP_DREI WHERE EMPRESA = 1"), antes);
    mensageiro.responde(mrYes);
    // Answering Yes removes exactly one DREI row.
    EXPECT_TRUE(prev->Excluir(TDemonstrativo::DREI, m, t));
    EXPECT_EQ(m, "Registro Excluido com Sucesso!!!");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ADP_DREI WHERE EMPRESA = 1"), antes - 1);
}

TEST_F(DMPrevidencia, HelpPagesAreAsciiFilesInTheUserFolderWithForwardSlashes) {
    struct Caso {
        QString endereco;
        const char* arquivo;
        const char* trecho;
    };
    // Each help call writes its page and returns the path. The expected texts use HTML entities
    // such as &Ccedil;, so the pages stay pure ASCII.
    const Caso casos[] = {
        {prev->DRPA_HELP("DRPA_CPA"), "help_drpa_cpa.html", "CONTRIBUI&Ccedil;&Atilde;O PATRONAL"},
        {prev->DRPA_HELP("IMPORTA"), "help_drpa_importa.html", "451320202"},
        {prev->DREI_HELP("DREI_RENT"), "help_drei_rentacum.html", "RENTABILIDADE DA CARTEIRA"},
        {prev->CADDPARC_HELP("CADDPARC_VLRNOVOPARC"), "help_caddparc.html", "Novo Parcelamento"},
    };
    for (const Caso& c : casos) {
        // The path is the help folder plus the file name, always joined with '/'.
        EXPECT_EQ(c.endereco, QDir::fromNativeSeparators(ajuda.path()) + "/" + c.arquivo);
        EXPECT_FALSE(c.endereco.contains('\\'));
        QFile f(c.endereco);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.arquivo;
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.contains(c.trecho)) << c.arquivo;
        // Any byte with the high bit set would be outside ASCII.
        EXPECT_FALSE(std::any_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) != 0; }))
            << c.arquivo;
    }
    // The two instalment screens share one file: the last page written wins.
    QFile f(prev->MOVDPARC_HELP("MOVDPARC_SLDINI"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pagina = f.readAll();
    EXPECT_TRUE(pagina.contains("Saldo Anterior"));
    EXPECT_FALSE(pagina.contains("Novo Parcelamento"));
    // An unknown key gives an empty page.
    QFile vazio(prev->DREI_HELP("NADA"));
    ASSERT_TRUE(vazio.open(QIODevice::ReadOnly));
    EXPECT_EQ(vazio.size(), 0);
}

// A page that cannot be written is an error naming it, and the page written before stays whole.
TEST_F(DMPrevidencia, AHelpPageThatCannotBeWrittenIsAnError) {
    // A page written first, whose bytes must be unchanged after the failures.
    const QString anterior = prev->DRPA_HELP("DRPA_CPA");
    const QByteArray antes = [&] {
        QFile f(anterior);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(antes.isEmpty());
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
    };
    // The cases run in order on shared state. The second resets PastaAjuda, which the first had
    // pointed through a file.
    const Caso casos[] = {
        {"the folder's place is taken by a file",
         [&] {
             // An empty file named "arquivo" makes the folder "arquivo/ajuda" impossible to
             // create.
             QFile f(QDir(ajuda.path()).filePath("arquivo"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             prev->PastaAjuda = QDir(ajuda.path()).filePath("arquivo/ajuda");
         }},
        {"the page's place is taken by a folder",
         [&] {
             prev->PastaAjuda = ajuda.path();
             // A directory with the page's name makes the page file impossible to open for
             // writing.
             ASSERT_TRUE(QDir(ajuda.path()).mkpath("help_drei_rentacum.html"));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        try {
            prev->DREI_HELP("DREI_RENT");
            // This is reached only when no TErroZeltra is thrown.
            ADD_FAILURE() << "no error";
        } catch (const TErroZeltra& e) {
            EXPECT_TRUE(e.mensagem().startsWith("Não foi possível gravar a página de ajuda "))
                << e.mensagem().toStdString();
        }
    }
    // Both failures left the earlier page byte for byte as it was.
    QFile f(anterior);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
}

} // namespace
