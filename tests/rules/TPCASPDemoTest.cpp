/*
 * Runs the TPCASP rules against the demo databases of FixtureDemo, once for each exercise listed
 * in the suite instantiation. A recording wrapper sits between TPCASP and the real TPCASPDataQORN
 * access. This lets each test tell which statement of PossuiMovimento produced the answer: decide
 * clears the record, calls PossuiMovimento and turns the run of empty and non-empty results into a
 * statement number. Several tests first rewrite demo rows with executa, then check that the
 * decision moves to a later statement or to none. RegrasDemo exercises the other rule queries
 * through the data module's PCASP object and through an RS instance built by hand.
 */
#include "core/TErroBanco.h"
#include "tests/rules/FixtureDemo.h"

namespace {

// Passes statements on to the program's data access, noting whether each returned rows.
class AcessoRegistrado : public IPCASPDataAccess {
public:
    // Takes shared ownership of the wrapped access, so it stays alive as long as the rules object
    // holds the wrapper.
    explicit AcessoRegistrado(std::shared_ptr<IPCASPDataAccess> Real) : FReal(std::move(Real)) {}
    // Both entry points pass the SQL and parameters through unchanged and record only the result.
    // The record therefore grows by one entry per statement, in call order, whichever database ran
    // it.
    TPacoteDados ExecutaSQLPCASP(const QString& SQL, const QVariantMap& P = {}) override {
        return Nota(FReal->ExecutaSQLPCASP(SQL, P));
    }
    TPacoteDados ExecutaSQL(const QString& SQL, const QVariantMap& P = {}) override {
        return Nota(FReal->ExecutaSQL(SQL, P));
    }
    // Holds one entry per statement since the last clear, true when that result had rows. decide
    // reads its size and its last entry, so the order of entries matters.
    std::vector<bool> comLinhas;

private:
    // Takes the package by value and hands it back after noting its emptiness, so the caller gets
    // the result the real access produced.
    TPacoteDados Nota(TPacoteDados Pacote) {
        comLinhas.push_back(!Pacote.vazio());
        return Pacote;
    }
    std::shared_ptr<IPCASPDataAccess> FReal;
};

// Pairs one demo database with its exercise. ano stays a string because data() splices it into SQL
// date literals.
struct CasoDemo {
    const char* nome;
    QString modelo;
    int exercicio;
    QString ano; // of the dates in the statements
    // Lets gtest print the case by name in failure output instead of dumping the struct's bytes.
    friend void PrintTo(const CasoDemo& C, std::ostream* S) { *S << C.nome; }
};

class PossuiMovimentoDemo : public FixtureDemo, public ::testing::WithParamInterface<CasoDemo> {
protected:
    // GetParam is usable in the constructor, so the fixture opens the case's database and exercise
    // before SetUp runs.
    PossuiMovimentoDemo() : FixtureDemo(GetParam().modelo, GetParam().exercicio) {}
    void SetUp() override {
        // The base SetUp runs first, before dm's connections are used to build the access.
        FixtureDemo::SetUp();
        acesso = std::make_shared<AcessoRegistrado>(
            std::make_shared<TPCASPDataQORN>(&dm->Conexao, &dm->ConexaoPCASP));
        // Builds an SP rules object for the case's exercise on top of the recording wrapper, so
        // every statement it runs is noted. The -1 means no DB filter, as the negative-DB
        // construction cases show.
        regras = std::make_unique<TPCASP>("SP", QString::number(GetParam().exercicio), acesso, -1);
    }
    // The statement (1 to 5) whose rows decided the month; 0 when none did, -1 when none ran.
    int decide(int Mes, const QString& Empresa = {}) {
        // Cleared so that only the statements of this call are counted.
        acesso->comLinhas.clear();
        const bool Resposta = regras->PossuiMovimento(Mes, Empresa);
        // No statement ran. Month 13, for example, answers false and gives -1. A true answer with
        // nothing run gives -2, which no expectation here accepts.
        if (acesso->comLinhas.empty())
            return Resposta ? -2 : -1;
        // The test requires the answer to match the emptiness of the final statement, so the last
        // statement run is the one that decided.
        const bool Ultima = acesso->comLinhas.back();
        EXPECT_EQ(Resposta, Ultima);
        // A deciding statement is numbered by how many statements ran. For example, an empty
        // result followed by one with rows records [false, true] and returns 2. If even the last
        // result was empty, nothing found movement and 0 is returned.
        return Ultima ? int(acesso->comLinhas.size()) : 0;
    }
    // Builds a quoted SQL date in the case's year. For example, data("02-01") in demo_2023 gives
    // '2023-02-01'.
    QString data(const char* MesDia) const { return "'" + GetParam().ano + "-" + MesDia + "'"; }

    std::shared_ptr<AcessoRegistrado> acesso;
    std::unique_ptr<TPCASP> regras;
};

// Pins which statement answers each month in the demo data. Months 13 and 14 give -1, so no
// statement runs for them.
TEST_P(PossuiMovimentoDemo, EachStatementDecidesAMonth) {
    EXPECT_EQ(decide(1), 1); // account postings
    EXPECT_EQ(decide(3), 1);
    EXPECT_EQ(decide(4), 2); // a commitment reinforcement
    EXPECT_EQ(decide(5), 3); // a liquidation
    EXPECT_EQ(decide(6), 4); // a credit movement
    EXPECT_EQ(decide(7), 4); // the budget changes of a decree
    EXPECT_EQ(decide(8), 5); // a revenue-forecast movement
    EXPECT_EQ(decide(9), 0);
    EXPECT_EQ(decide(12), 2); // the commitments of the contract documents
    EXPECT_EQ(decide(13), -1);
    EXPECT_EQ(decide(14), -1);
}

// An entity narrows the statements. Entity 2 still has postings in month 1 but no movement in
// month 4, entity 1 finds month 4 through the second statement, and entity 3 has nothing in month
// 7.
TEST_P(PossuiMovimentoDemo, EntityFilter) {
    EXPECT_EQ(decide(1, "2"), 1);
    EXPECT_EQ(decide(4, "2"), 0);
    EXPECT_EQ(decide(4, "1"), 2);
    EXPECT_EQ(decide(7, "3"), 0);
}

TEST_P(PossuiMovimentoDemo, JanuaryFirstPostingsDoNotCount) {
    // Moves every January posting to January 1, which the first statement does not count, so
    // January falls through to the second statement.
    executa("UPDATE ORDCAI SET DTLAN = " + data("01-01") + " WHERE EXTRACT(MONTH FROM DTLAN) = 1");
    // The commitment of January decides instead.
    EXPECT_EQ(decide(1), 2);
    // Once the January commitments also move to February 1, every statement comes back empty and
    // the month has no movement.
    executa("UPDATE DESPES SET DATAE = " + data("02-01") + " WHERE EXTRACT(MONTH FROM DATAE) = 1");
    EXPECT_EQ(decide(1), 0);
}

TEST_P(PossuiMovimentoDemo, OpenAtTheStartOfTheYear) {
    // Month 0 is decided by the first statement, both overall and for entity 3.
    EXPECT_EQ(decide(0), 1);
    EXPECT_EQ(decide(0, "3"), 1);
    // Setting ABERTURA_DIARIO to 'N' on every TABEMPRESA row leaves the first statement, and every
    // later one, empty.
    executa("UPDATE TABEMPRESA SET ABERTURA_DIARIO = 'N'");
    EXPECT_EQ(decide(0), 0);
    // Clearing the flag and giving company 2 a DATA_EXT of January 1 brings month 0 back overall,
    // but not for entity 3.
    executa("UPDATE TABEMPRESA SET ABERTURA_DIARIO = NULL, DATA_EXT = " + data("01-01") +
            " WHERE EMPRESA = 2");
    EXPECT_EQ(decide(0), 1);
    EXPECT_EQ(decide(0, "3"), 0);
    // A DATA_EXT in another year, or a DATA_INICIO of January 2, again leaves month 0 without
    // movement.
    executa("UPDATE TABEMPRESA SET DATA_EXT = '2000-12-31' WHERE EMPRESA = 2");
    EXPECT_EQ(decide(0), 0);
    executa("UPDATE TABEMPRESA SET DATA_EXT = NULL, DATA_INICIO = " + data("01-02") + " WHERE EMPRESA = 2");
    EXPECT_EQ(decide(0), 0);
}

// Runs every test of the suite once per demo database.
INSTANTIATE_TEST_SUITE_P(TPCASP, PossuiMovimentoDemo,
                         ::testing::Values(CasoDemo{"demo_2024", "DEMO.FDB", 2024, "2024"},
                                           CasoDemo{"demo_2023", "DEMO2023.FDB", 2023, "2023"}));

// Plain fixture over the default demo database, without the recording wrapper.
class RegrasDemo : public FixtureDemo {};

TEST_F(RegrasDemo, ThroughTheMainDataModule) {
    // ASSERT stops the test here, because every later line dereferences PCASP_OBJ.
    ASSERT_NE(dm->PCASP_OBJ, nullptr);
    IPCASP& R = *dm->PCASP_OBJ;

    const auto D = R.ContasDespesa("3.3.90.39.00");
    EXPECT_EQ(D->FiltroDebito(), "BALCO = '622110101' OR BALCO = '622110102'");
    EXPECT_EQ(D->FiltroCredito(), "BALCO = '622130101'");
    EXPECT_EQ(D->ContaDebito(), "332310101");
    EXPECT_EQ(D->ContaCredito(), "213110101");
    // A code with a quote inside gives an empty account instead of a database error.
    EXPECT_EQ(R.ContasDespesa("3.3.90.3'9.00")->ContaDebito(), "");

    const auto Rec = R.ContasReceita("1.1.1.2.50.0.1.00");
    EXPECT_EQ(Rec->FILTRO_BALCO_PATRIM_V(), "BALCO LIKE '4112%' OR BALCO LIKE '4113%'");
    EXPECT_EQ(Rec->FILTRO_BALCO_PATRIM_C(), "BALCO = '112110101' OR BALCO = '112110102'");
    EXPECT_EQ(Rec->CONTA_BALCO_PATRIM_V(), "411250101");

    EXPECT_EQ(R.ExisteCatecNacional("3.3.90.40.00", false), true);
    EXPECT_EQ(R.ExisteCatecNacional("3.3.90.40.00", true), false);
    EXPECT_EQ(R.ExisteCatecNacional("3.3.90.39.00", true), true);
    // The LIKE prefix is the first six digits of the code. A code with no national category falls
    // back to the 99999999 prefix, and the malformed code is cut to 33.
    EXPECT_EQ(R.FiltroCatecNacional("3.3.90.39.00", ""), " TABCATEC.CATEC LIKE '339039%' ");
    EXPECT_EQ(R.FiltroCatecNacional("7.1.01.01.00", ""), " TABCATEC.CATEC LIKE '99999999%' ");
    EXPECT_EQ(R.FiltroCatecNacional("3.3.9'.01.00", ""), " TABCATEC.CATEC LIKE '33%' ");

    // ListaCatecNacional returns a QVariant holding a TPacoteDados. The descriptions are collected
    // and joined into the failure message to show what came back.
    const TPacoteDados Lista = R.ListaCatecNacional().value<TPacoteDados>();
    QStringList Descricoes;
    for (size_t I = 0; I < Lista.linhas.size(); ++I)
        Descricoes << Lista.valor(int(I), "DESCRICAO").toString();
    EXPECT_EQ(Descricoes.contains("OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA"), true)
        << Descricoes.join("|").toStdString();

    // Only 218810101 maps to a group credit account. The mapped account itself and a code in
    // another group give empty strings.
    EXPECT_EQ(R.ContaCreditoGrupo("218810101"), "218910101");
    EXPECT_EQ(R.ContaCreditoGrupo("218910101"), "");
    EXPECT_EQ(R.ContaCreditoGrupo("228810101"), "");
    // An auxiliary file comes back as bytes, and a name containing a quote gives a null QVariant.
    EXPECT_EQ(R.ArquivoAuxiliar("leiaute_fontes.txt").toByteArray(), QByteArray("FONTE;DESCRICAO"));
    EXPECT_EQ(R.ArquivoAuxiliar("d'água").isNull(), true);

    EXPECT_EQ(R.TamanhoSubdesdobro("SP"), 2);
    EXPECT_EQ(R.UtilizaReceitaDetalhada(), false);
    EXPECT_EQ(R.UtilizaEstruturaReceita2018(), true);
    EXPECT_EQ(R.NiveisReceita(), 9);
    EXPECT_EQ(R.MascaraReceita(), "0000\\.00\\.0\\.0\\.00\\.00;1;_");
    EXPECT_EQ(R.MascaraFonte(), "9.999;1;");
    EXPECT_EQ(R.FiltroFonteUF("CONDIA_TCE"), " ( CAST(CONDIA_TCE.FONGRUPO AS INTEGER) IN (1,4,91,94) ) ");
    EXPECT_EQ(R.ElementoMaterial("3.3.90.30.00"), true);
    EXPECT_EQ(R.UtilizaPlanoUF2022(), true);
    // Through the interface, PossuiMovimento agrees with what decide found for month 1, and finds
    // nothing for entity 1 in month 9.
    EXPECT_EQ(R.PossuiMovimento(1, ""), true);
    EXPECT_EQ(R.PossuiMovimento(9, "1"), false);
}

TEST_F(RegrasDemo, SubClassificationsOfRSAndAMissingTable) {
    // Builds an RS rules object directly on the data module's connections, with no DB filter, so
    // the sub-classification table is consulted.
    TPCASP RS("RS", "2024", std::make_shared<TPCASPDataQORN>(&dm->Conexao, &dm->ConexaoPCASP), -1);
    EXPECT_EQ(RS.ContasDespesa("3.3.90.39.00")->ContaDebito(), "332310101");
    executa("INSERT INTO TABCATEC_SUB (CATECSUB, VALIDO, IMPORTADO, EMPENHO_DEBITO, CONTA_VARIACAO) VALUES "
            "('3.3.90.30.00.01', 'S', 'N', '/*CONTA*/ = ''1''', '3321')");
    const auto Sub = RS.ContasDespesa("3.3.90.30.00.01");
    EXPECT_EQ(Sub->FiltroDebito(), "BALCO = '1'");
    EXPECT_EQ(Sub->ContaDebito(), "3321");

    // After the drop, the same lookup must raise a TErroBanco whose message names the table. Any
    // other exception type escapes the catch and fails the test.
    executa("DROP TABLE TABCATEC_SUB");
    try {
        RS.ContasDespesa("3.3.90.30.00.01");
        // Reached only when no exception was thrown.
        FAIL() << "no error";
    } catch (const TErroBanco& E) {
        EXPECT_NE(E.mensagem().toUpper().indexOf("TABCATEC_SUB"), -1) << E.mensagem().toStdString();
    }
}

} // namespace
