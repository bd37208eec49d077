/*
 * Checks the pension document generators at two levels: first the pure helpers that format
 * amounts, quotas, dates and periods, build file names and schema references, hold each
 * generator's descriptor and apply the validation rules; then, through the PrevidenciaTest
 * fixture, whole documents written from the demo data. The fixture redirects the program folder
 * and output folder to a temporary directory and fixes the clock, so every file lands under a
 * known name. Each scenario runs SQL against the demo data, calls gera, which sets the month index
 * before generating, then reads the written file and inspects canal.log and canal.linhas. Messages
 * accumulate in canal.log across generations, so scenarios clear it between runs.
 */
#include "core/Configuracao.h"
#include "core/Relogio.h"
#include "pension/GeradoresPrevidencia.h"
#include "pension/TFundoInvestCad.h"
#include "pension/TFundoInvestMov.h"
#include "pension/TRecFundoInvest.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/monthly/FixtureMensal.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

namespace {

// Builds the amount from decimal text read as Latin-1, so a case can state an exact value such as
// "2.345" instead of passing through a binary double.
TValor V(const char* texto) {
    return TValor::deTexto(QString::fromLatin1(texto));
}

// Half a cent rounds away from zero on both sides: "2.345" gives "2.35" and "-2.345" gives
// "-2.35", while "2.3449" gives "2.34". Quotas round to four places and are padded to six, so
// 10.1234567 becomes 10.1235 and is written "10.123500". The period helpers return a label only
// for a month that closes a period: "03" closes the first quarter, "05" closes nothing and gives
// an empty text.
TEST(FormatosPrevidencia, AmountsQuotasAndDates) {
    struct Caso {
        const char* nome;
        QString obtido, esperado;
    };
    // All outputs are computed when the array is built, before any comparison; the name streamed
    // after each EXPECT_EQ identifies the failing row.
    const Caso casos[] = {
        {"an amount gets two decimals", V("1234.5").texto(2), "1234.50"},
        {"half a cent rounds away from zero", V("2.345").texto(2), "2.35"},
        {"also below zero", V("-2.345").texto(2), "-2.35"},
        {"below half a cent rounds down", V("2.3449").texto(2), "2.34"},
        {"an empty amount", TValor().texto(2), "0.00"},
        {"quotas: four decimals, written with six", CotasPrevidencia(10.1234567), "10.123500"},
        {"quotas of the register's example", CotasPrevidencia(1500.12345678), "1500.123500"},
        {"a unit value keeps its digits", CotaUnitariaPrevidencia(1.23456789), "1.23456789"},
        {"a unit value has no fixed decimals", CotaUnitariaPrevidencia(1.5), "1.5"},
        {"a date", DataPrevidencia(QDate(2023, 3, 4)), "2023-03-04"},
        {"an empty date is the date type's zero day", DataPrevidencia(QDate()), "1899-12-30"},
        {"volatility drops trailing zeros", TFundoInvestMov::TextoSemZeros(V("12.50")), "12.5"},
        {"and the point of a whole number", TFundoInvestMov::TextoSemZeros(V("12.00")), "12"},
        {"the first quarter", TrimestrePrevidencia("03"), "1º Trimestre"},
        {"a month that ends no quarter", TrimestrePrevidencia("05"), ""},
        {"the third four-month period", QuadrimestrePrevidencia("12"), "3º Quadrimestre"},
        {"a month that ends no four-month period", QuadrimestrePrevidencia("05"), ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.obtido, c.esperado) << c.nome;
}

// The month is padded to two digits, so "8" becomes "08" in the name, and the entity follows
// "ENT_".
TEST(FormatosPrevidencia, FileNamesAndSchemaReferences) {
    EXPECT_EQ(NomeArquivoPrevidencia(TGeradorPrevidencia::FundoInvestCad, "2023", "03", "1"),
              "FUNDO_INVESTIMENTO_CADASTRO_2023_03_ENT_1.XML");
    EXPECT_EQ(NomeArquivoPrevidencia(TGeradorPrevidencia::MovParcRPPS, "2023", "8", "1"),
              "MOV_PARCELAMENTO_RPPS_2023_08_ENT_1.XML");
    // A schema location is the namespace URI, a space, then a relative path to the XSD under a
    // folder named after that namespace.
    EXPECT_EQ(SchemaLocationPrevidencia(TGeradorPrevidencia::RecFundoInvest, "ZELTRA_DRPR_2023_A"),
              NamespaceTribunal("demonstrativosprevidenciarios") +
                  " ./demonstrativosprevidenciarios/ZELTRA_DRPR_2023_A.XSD");
    // The fund positions declare three namespaces; the unprefixed default and "fi" share one URI,
    // while "gen" is declared separately.
    const QList<TDeclaracaoNamespace> d = DeclaracoesPrevidencia(TGeradorPrevidencia::FundoInvestMov);
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[0].prefixo, "");
    EXPECT_EQ(d[1].prefixo, "gen");
    EXPECT_EQ(d[2].prefixo, "fi");
    EXPECT_EQ(d[0].uri, d[2].uri);
}

// One row per generator, with the file name for March 2023 and entity 1, the root element as
// written (three carry the "fi:" prefix), the period kind of the descriptor and the writer type,
// which is empty for both fund documents.
TEST(FormatosPrevidencia, TheSixDocuments) {
    using G = TGeradorPrevidencia;
    using D = TTipoDescritorPrevidencia;
    struct Caso {
        G gerador;
        const char* arquivo;
        const char* raizGravada;
        D descritor;
        const char* tipoEscritor;
    };
    const Caso casos[] = {
        {G::FundoInvestCad, "FUNDO_INVESTIMENTO_CADASTRO_2023_03_ENT_1.XML", "CadastrosFundosInvestimento",
         D::Mensal, ""},
        {G::FundoInvestMov, "FUNDO_INVESTIMENTO_MOVIMENTO_2023_03_ENT_1.XML", "FundosInvestimento", D::Mensal,
         ""},
        {G::RecFundoInvest, "DEMONSTRATIVO_DRPA_2023_03_ENT_1.XML", "fi:DRPR", D::Mensal, "RECEITA_PREV"},
        {G::Rentabilidade, "DEMONSTRATIVO_DREI_2023_03_ENT_1.XML", "DREI", D::Trimestral, "RENT_PREV"},
        {G::CadParcRPPS, "CADASTRO_PARCELAMENTO_RPPS_2023_03_ENT_1.XML", "fi:CadastrodeParcelamentoscomRPPS",
         D::Simples, "CADASTRO_PARCELAMENTOS_RPPS"},
        {G::MovParcRPPS, "MOV_PARCELAMENTO_RPPS_2023_03_ENT_1.XML", "fi:ParcelamentoscomRPPS",
         D::Quadrimestral, "MOV_PARCELAMENTOS_RPPS"},
    };
    for (const Caso& c : casos) {
        const TDadosPrevidencia& d = DadosPrevidencia(c.gerador);
        EXPECT_EQ(NomeArquivoPrevidencia(c.gerador, "2023", "03", "1"), c.arquivo);
        EXPECT_EQ(d.raizGravada, c.raizGravada) << c.arquivo;
        EXPECT_EQ(d.descritor, c.descritor) << c.arquivo;
        EXPECT_EQ(d.tipoEscritor, c.tipoEscritor) << c.arquivo;
    }
}

// From 2021 an employer forecast is invalid when it is negative or rounds to zero: "0.40" rounds
// to 0 and is rejected, "0.60" rounds to 1 and passes. In 2020 even a zero is not checked.
TEST(RegrasPrevidencia, EmployerContributionFrom2021) {
    struct Caso {
        const char* nome;
        int exercicio;
        const char* previsto;
        bool invalida;
    };
    const Caso casos[] = {
        {"0.40 rounds to nothing", 2023, "0.40", true},    {"0.60 rounds to one", 2023, "0.60", false},
        {"a negative forecast", 2021, "-10", true},        {"zero in 2021", 2021, "0", true},
        {"zero in 2020 is not checked", 2020, "0", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TRecFundoInvest::PatronalInvalida(c.exercicio, V(c.previsto)), c.invalida) << c.nome;
}

// Risk figures depend on the code: among the old codes only 230 has one, and among the new ones
// 301 and 314 have none while 302 and 325 do.
TEST(RegrasPrevidencia, RiskFiguresAndClassificationByCode) {
    struct Caso {
        const char* nome;
        int codigo;
        bool risco;
    };
    const Caso casos[] = {
        {"old 201", 201, false},
        {"old 211", 211, false},
        {"old 224", 224, false},
        {"old 230", 230, true},
        {"301 public bonds", 301, false},
        {"314", 314, false},
        {"302", 302, true},
        {"325", 325, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TFundoInvestMov::TemRisco(c.codigo), c.risco) << c.nome;
    // A classification is accepted with code 250 and the second argument 1, and rejected when
    // either changes to 2 or 200.
    EXPECT_TRUE(TFundoInvestMov::EnquadramentoValido(250, 1));
    EXPECT_FALSE(TFundoInvestMov::EnquadramentoValido(250, 2));
    EXPECT_FALSE(TFundoInvestMov::EnquadramentoValido(200, 1));
    // A currency is written for 315, 316 and 318 but not for 314 or 319.
    for (int codigo : {314, 319})
        EXPECT_FALSE(TFundoInvestCad::TemMoeda(codigo)) << codigo;
    for (int codigo : {315, 316, 318})
        EXPECT_TRUE(TFundoInvestCad::TemMoeda(codigo)) << codigo;
}

// The demo's pension regime (entity 1, 2024): funds, positions and statements of March, agreements and
// movements of April; nothing in February.
class PrevidenciaTest : public FixtureMensal {
protected:
    // The base fixture is set up first; the temporary folder must exist before it becomes the
    // program folder. The clock is pinned to 6 May 2024, which is why nome builds names with the
    // year "2024".
    void SetUp() override {
        FixtureMensal::SetUp();
        ASSERT_TRUE(pasta.isValid());
        DefinePastaPrograma(pasta.path());
        DefineRelogio([] { return QDateTime(QDate(2024, 5, 6), QTime(10, 0)); });
        // Entity "1" is the same value nome passes, so the files looked up carry "ENT_1".
        mensais->ENTIDADE = "1";
        mensais->TCE = "101";
        mensais->SIAFI = "3550";
        // The folder is given without a trailing separator to prove that the generators join it
        // with the file name themselves.
        mensais->CAM = pasta.path(); // without its separator: the path is still joined
        mensais->SCHEMA_FUNDO_CAD = "ZELTRA_CADASTRO_FUNDOS_INVESTIMENTO_2024_A";
        mensais->SCHEMA_FUNDO_MOV = "ZELTRA_FUNDOS_INVESTIMENTO_2024_A";
        mensais->SCHEMA_FUNDO_REC_PREV = "ZELTRA_DRPR_2024_A";
        mensais->SCHEMA_RENTABILIDADE_PREV = "ZELTRA_DREI_2024_A";
        mensais->SCHEMA_CADASTRO_PARC_RPPS = "ZELTRA_CADASTRO_PARCELAMENTOS_RPPS_2024_A";
        mensais->SCHEMA_MOVIMENTO_PARC_RPPS = "ZELTRA_PARCELAMENTOS_RPPS_2024_A";
    }
    // The clock and program folder are reset before the base teardown and before the temporary
    // folder is deleted with the fixture.
    void TearDown() override {
        DefineRelogio({});
        DefinePastaPrograma({});
        FixtureMensal::TearDown();
    }
    // The month index is zero-based: "03" becomes 2. The month text itself is passed on as well.
    void gera(TGeradorPrevidencia g, const QString& mes) {
        mensais->escolhas.mesIndice = mes.toInt() - 1;
        GeraDocumentoPrevidencia(*mensais, g, mes);
    }
    QString nome(TGeradorPrevidencia g, const QString& mes) {
        return NomeArquivoPrevidencia(g, "2024", mes, "1");
    }
    // A file that cannot be opened reads as an empty array, which is why callers assert non-empty
    // before comparing.
    QByteArray arquivo(const QString& nomeArquivo) {
        QFile f(QDir(pasta.path()).filePath(nomeArquivo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool existe(const QString& nomeArquivo) {
        return QFile::exists(QDir(pasta.path()).filePath(nomeArquivo));
    }
    // Plants a file by hand, such as "antigo", to stand for the output of an earlier generation.
    void grava(const QString& nomeArquivo, const QByteArray& conteudo) {
        QFile f(QDir(pasta.path()).filePath(nomeArquivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // QTemporaryDir removes the folder and its contents when the fixture is destroyed.
    QTemporaryDir pasta;
};

// One generated document: the golden file it must equal, its root tag as saved, the XSD it must
// pass and whether it carries a month element.
struct CasoDocumento {
    const char* nome;
    TGeradorPrevidencia gerador;
    const char* mes;
    const char* golden;
    // The trailing space makes the match hit an opening tag with attributes.
    const char* raiz; // as saved
    const char* xsd;
    bool comMes;
};

// Funds and statements come from March, agreements from April; February and August exercise the
// negative declarations. Only the instalment register has comMes false.
const CasoDocumento kDocumentos[] = {
    {"fund register", TGeradorPrevidencia::FundoInvestCad, "03", "pension/fundo_cadastro.xml",
     "<CadastrosFundosInvestimento ", "pension/xsd/fundosinvestimento.xsd", true},
    {"fund positions", TGeradorPrevidencia::FundoInvestMov, "03", "pension/fundo_movimento.xml",
     "<FundosInvestimento ", "pension/xsd/fundosinvestimento.xsd", true},
    {"DRPR", TGeradorPrevidencia::RecFundoInvest, "03", "pension/drpr.xml", "<fi:DRPR ",
     "pension/xsd/demonstrativosprevidenciarios.xsd", true},
    {"DREI", TGeradorPrevidencia::Rentabilidade, "03", "pension/drei.xml", "<DREI ",
     "pension/xsd/demonstrativosprevidenciarios.xsd", true},
    {"instalment register", TGeradorPrevidencia::CadParcRPPS, "04", "pension/parcelamento_cadastro.xml",
     "<fi:CadastrodeParcelamentoscomRPPS ", "pension/xsd/demonstrativosprevidenciarios.xsd", false},
    {"instalment movements", TGeradorPrevidencia::MovParcRPPS, "04", "pension/parcelamento_movimento.xml",
     "<fi:ParcelamentoscomRPPS ", "pension/xsd/demonstrativosprevidenciarios.xsd", true},
    {"fund positions, negative declaration", TGeradorPrevidencia::FundoInvestMov, "02",
     "pension/fundo_movimento_negativa.xml", "<FundosInvestimento ", "pension/xsd/fundosinvestimento.xsd",
     true},
    {"instalment movements, negative declaration", TGeradorPrevidencia::MovParcRPPS, "08",
     "pension/parcelamento_movimento_negativa.xml", "<fi:ParcelamentoscomRPPS ",
     "pension/xsd/demonstrativosprevidenciarios.xsd", true},
};

// Each row generates, reads back and checks the file; ComparaComOriginal and ValidaContraXSD
// report success as an empty text.
TEST_F(PrevidenciaTest, EachDocumentOfTheDemoIsWrittenAsItsGoldenFileAndValidates) {
    for (const CasoDocumento& c : kDocumentos) {
        // Cleared per row because each generation appends to the same log.
        canal.log.clear();
        gera(c.gerador, c.mes);
        const QByteArray bytes = arquivo(nome(c.gerador, c.mes));
        ASSERT_FALSE(bytes.isEmpty()) << c.nome;
        EXPECT_EQ(ComparaComOriginal(bytes, c.golden), QString()) << c.nome;
        EXPECT_EQ(ValidaContraXSD(bytes, c.xsd), QString()) << c.nome;
        EXPECT_TRUE(bytes.contains(c.raiz)) << c.nome;
        // The root is checked twice: against the table's text and against the descriptor's
        // raizGravada wrapped as "<" plus name plus a space.
        EXPECT_TRUE(bytes.contains(("<" + DadosPrevidencia(c.gerador).raizGravada + " ").toLatin1()))
            << c.nome;
        EXPECT_EQ(bytes.contains("<gen:MesExercicio>"), c.comMes) << c.nome;
        // Ties the month element to the descriptor: every period kind except Simples writes it.
        EXPECT_EQ(c.comMes, DadosPrevidencia(c.gerador).descritor != TTipoDescritorPrevidencia::Simples)
            << c.nome;
        // A row is a negative declaration when its golden file name contains "negativa". The log
        // must stay empty except for the February fund positions, where negativa and
        // FundoInvestMov both hold and a data error is expected.
        const bool negativa = QByteArray(c.golden).contains("negativa");
        // The positions' negative declaration is a data error; the movements' is not.
        EXPECT_EQ(canal.log.isEmpty(), !(negativa && c.gerador == TGeradorPrevidencia::FundoInvestMov))
            << c.nome << ": " << canal.log.join('|').toStdString();
    }
}

// Each case changes the demo's March funds; fund 1 is the CNPJ inclusion, 2 the SELIC one, 4 the alteration.
struct CasoFundo {
    const char* nome;
    const char* sql;
    const char* linhaLog; // the only error line; empty for none
    // An empty contem or naoContem text skips that check.
    const char* contem;
    const char* naoContem;
};
// Lets googletest print a parameter by its name instead of its raw bytes.
void PrintTo(const CasoFundo& c, std::ostream* os) {
    *os << c.nome;
}

// Each row changes one field of one fund before March is generated. The bounds are inclusive:
// 100000 days passes, 100001 is reported yet still written. A remark of two letters is written and
// reported, while one of blanks is left out.
const CasoFundo kCasosFundo[] = {
    {"E1: an inclusion with an old classification",
     "UPDATE TABFUNDOINVEST SET RENDAFIXA = 215 WHERE CODFI = 1",
     "Enquadramento informado esta conforme a Resolução 4695/2018!!!\rEntre no cadastro do Fundo e efetue a "
     "alteração para Enquadramento da Resolução 4963/2021. - Código Fundo: 5001)",
     "<Codigo>5001</Codigo>", "<Enquadramento>215"},
    {"E2: an alteration with an old classification",
     "UPDATE TABFUNDOINVEST SET RENDAFIXA = 230 WHERE CODFI = 4",
     "Enquadramento informado esta conforme a Resolução 4695/2018!!!\rEfetue a alteração para Enquadramento "
     "da Resolução 4963/2021. - Código Fundo: 4990)",
     "<Codigo>4990</Codigo>", "<Moeda>"},
    {"E3: no redemption kind", "UPDATE TABFUNDOINVEST SET PRAZORESGATETIPO = NULL WHERE CODFI = 1",
     "Cadastro: Campo Tipo de Prazo de Resgate não informado para Fundo: 5001", "<Codigo>5001</Codigo>",
     "<PrazoResgateDias>"},
    {"100000 days is allowed", "UPDATE TABFUNDOINVEST SET PRAZORESGATE = 100000 WHERE CODFI = 1", "",
     "<PrazoResgateDias>100000</PrazoResgateDias>", ""},
    {"E4: more than 100000 days", "UPDATE TABFUNDOINVEST SET PRAZORESGATE = 100001 WHERE CODFI = 1",
     "Cadastro: O prazo de resgate foi definido em \"DIAS\". \rO Valor deve ser maior que 0 e menor ou igual "
     "a "
     "100000. Valor informado \"100001\"; Código Fundo: 5001)",
     "<PrazoResgateDias>100001</PrazoResgateDias>", ""},
    {"E5: more than 1000 years", "UPDATE TABFUNDOINVEST SET PRAZORESGATE = 1001 WHERE CODFI = 4",
     "Cadastro: O prazo de resgate foi definido em \"ANOS\". \rO Valor deve ser maior que 0 e menor ou igual "
     "a "
     "1000. Valor informado \"1001\"; Código Fundo: 4990)",
     "<PrazoResgateAnos>1001</PrazoResgateAnos>", ""},
    {"E6: a fixed date after 2099", "UPDATE TABFUNDOINVEST SET PRAZORESGATEDT = '2100-01-01' WHERE CODFI = 2",
     "Cadastro: O prazo de resgate foi definido em \"DATA FIXA\". \rA data limite não pode ultrapassar "
     "31/12/2099. Valor informado \"01/01/2100\"; Código Fundo: 5002)",
     "<PrazoResgateData>2100-01-01</PrazoResgateData>", ""},
    {"E7: a two-letter remark is written and reported",
     "UPDATE TABFUNDOINVEST SET OBSERVACAO = 'OK' WHERE CODFI = 4",
     "Cadastro: Campo Observação deve ter mais de 2 caracteres (Código Fundo: 4990)",
     "<Observacao>OK</Observacao>", ""},
    {"a remark of blanks is left out", "UPDATE TABFUNDOINVEST SET OBSERVACAO = '   ' WHERE CODFI = 4", "", "",
     "<Observacao>   "},
    {"a SELIC code without digits is a data error", "UPDATE TABFUNDOINVEST SET CNPJ = 'X-Y' WHERE CODFI = 2",
     "Cadastro: Código SELIC sem dígitos para o Fundo: 5002", "<NomeFundo>NTN-B 2035</NomeFundo>", "<SELIC>"},
    {"a foreign class writes its currency",
     "UPDATE TABFUNDOINVEST SET RENDAFIXA = 318, MOEDA = 'EURO' WHERE CODFI = 1", "", "<Moeda>EURO</Moeda>",
     ""},
    {"314 writes no currency", "UPDATE TABFUNDOINVEST SET RENDAFIXA = 314 WHERE CODFI = 4", "",
     "<Enquadramento>314</Enquadramento>", "<Moeda>"},
    {"a manager by CNPJ",
     "UPDATE TABFUNDOINVGESTOR SET CODTIP = '01', CPFCNPJ = '11.111.111/0001-91' WHERE CODFI = 1", "",
     "<gen:Numero>11111111000191</gen:Numero>", "<CPFGestor"},
    {"a party without a tax number is left out", "UPDATE TABFUNDOINVDISTR SET CNPJ = NULL WHERE CODFI = 1",
     "", "", "<Distribuidor>"},
    {"an alteration sent in another month is not listed",
     "UPDATE TABFUNDOINVEST SET MESANOENVIO = '03/2023' WHERE CODFI = 4", "", "", "<AlteracaoCadastro"},
};

// Each row of kCasosFundo runs in its own fixture instance, with its own SetUp and TearDown.
class CadastroFundos : public PrevidenciaTest, public ::testing::WithParamInterface<CasoFundo> {};

TEST_P(CadastroFundos, ChecksAndChoices) {
    const CasoFundo& c = GetParam();
    const QString alvo = nome(TGeradorPrevidencia::FundoInvestCad, "03");
    // The change is applied before generation so the register reads the altered row.
    executa(QString::fromUtf8(c.sql));
    gera(TGeradorPrevidencia::FundoInvestCad, "03");
    // The whole log must be exactly the one expected line, or nothing; joining with '|' shows
    // every extra line in the failure message.
    const QStringList esperado = *c.linhaLog ? QStringList{QString::fromUtf8(c.linhaLog)} : QStringList();
    EXPECT_EQ(canal.log.join('|').toStdString(), esperado.join('|').toStdString());
    // Every contem and naoContem text is ASCII, so decoding the file as Latin-1 does not affect
    // the searches.
    const QString texto = QString::fromLatin1(arquivo(alvo));
    ASSERT_FALSE(texto.isEmpty());
    if (*c.contem) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.contem)));
    }
    if (*c.naoContem) {
        EXPECT_FALSE(texto.contains(QString::fromUtf8(c.naoContem)));
    }
    // Inclusions always come before the alterations.
    const qsizetype alteracao = texto.indexOf("<AlteracaoCadastroFundoInvestimento>");
    // Checked only when an alteration is present, since the MESANOENVIO row leaves none.
    if (alteracao >= 0) {
        EXPECT_GT(alteracao, texto.lastIndexOf("<CadastroFundoInvestimento>"));
    }
    // Even a file whose data was reported as wrong must still pass the schema.
    EXPECT_EQ(ValidaContraXSD(arquivo(alvo), "pension/xsd/fundosinvestimento.xsd"), QString());
}
INSTANTIATE_TEST_SUITE_P(Tabela, CadastroFundos, ::testing::ValuesIn(kCasosFundo));

// With the consolidated client the register takes every entity of the court code, in one file named
// after the run's entity.
TEST_F(PrevidenciaTest, ConsolidatedClientTakesTheFundsOfTheWholeCourtCode) {
    // Entity 2 gets court code 101, the same as mensais->TCE, and fund 4990 moves to it. With the
    // default client the fund is left out; after ADP_TIPOBALANC 'G' it appears in the same file,
    // still named after entity 1.
    executa("UPDATE TABEMPRESA SET CODZELTRA = 101 WHERE EMPRESA = 2");
    executa("UPDATE TABFUNDOINVEST SET EMPRESA = 2 WHERE CODFI = 4");
    gera(TGeradorPrevidencia::FundoInvestCad, "03");
    EXPECT_FALSE(arquivo(nome(TGeradorPrevidencia::FundoInvestCad, "03")).contains("<Codigo>4990</Codigo>"));
    executa("UPDATE CADCLI SET ADP_TIPOBALANC = 'G'");
    gera(TGeradorPrevidencia::FundoInvestCad, "03");
    EXPECT_TRUE(arquivo(nome(TGeradorPrevidencia::FundoInvestCad, "03")).contains("<Codigo>4990</Codigo>"));
}

// A month without funds withdraws the register of an earlier run and says so in a warning; a month without a
// statement row keeps it.
TEST_F(PrevidenciaTest, MonthsWithoutData) {
    // February has no funds and no statement row in the demo, so both planted files meet a month
    // without data.
    const QString cadastro = nome(TGeradorPrevidencia::FundoInvestCad, "02");
    const QString drpr = nome(TGeradorPrevidencia::RecFundoInvest, "02");
    grava(cadastro, "antigo");
    grava(drpr, "antigo");
    // The register finds nothing to send, removes the planted file and logs a single AVISO naming
    // the path as QDir joins it. MemoVazio still holds, so the warning is not counted as an error.
    gera(TGeradorPrevidencia::FundoInvestCad, "02");
    EXPECT_FALSE(existe(cadastro));
    EXPECT_EQ(canal.log,
              QStringList{"AVISO: Cadastro de Fundo de Investimento: nenhum fundo a enviar em 02/2024; "
                          "o arquivo " +
                          QDir(pasta.path()).filePath(cadastro) +
                          ", de uma geração anterior, foi removido."});
    EXPECT_TRUE(mensais->MemoVazio()) << "a warning, not an error";
    // A register that cannot be removed is an error, not a warning that it was, and none of its rows
    // reads done.
    canal.log.clear();
    canal.limpaLista();
    // A folder at the file's path makes removal fail. The error names the path with native
    // separators, and every list row ends failed.
    ASSERT_TRUE(QDir(pasta.path()).mkpath(cadastro));
    gera(TGeradorPrevidencia::FundoInvestCad, "02");
    ASSERT_FALSE(canal.linhas.empty());
    for (const TLinhaLista& l : canal.linhas)
        EXPECT_EQ(l.estado, int(eslFalhou)) << l.nome.toStdString() << " / " << l.descricao.toStdString();
    ASSERT_EQ(canal.log.size(), 1) << canal.log.join('\n').toStdString();
    EXPECT_TRUE(canal.log[0].startsWith("ERRO: Não foi possível remover o arquivo \"" +
                                        QDir::toNativeSeparators(QDir(pasta.path()).filePath(cadastro)) +
                                        "\""))
        << canal.log[0].toStdString();
    EXPECT_FALSE(mensais->MemoVazio());
    // The folder is removed so later generations can write at that path.
    QDir(QDir(pasta.path()).filePath(cadastro)).removeRecursively();
    canal.log.clear();
    // A month without a statement row leaves the planted file byte for byte and asks the user to
    // enter the values.
    gera(TGeradorPrevidencia::RecFundoInvest, "02");
    EXPECT_EQ(arquivo(drpr), QByteArray("antigo"));
    EXPECT_EQ(canal.log, QStringList{"Valores do DRPA não foram definidos para o Mês 02, clique no botão "
                                     "\"Previdência\" > \"Receitas Previdênciarias (DRPA)\" e informe"});
    canal.log.clear();
    // Month 09 closes the third quarter and 08 the second four-month period. The register adds a
    // second line pointing to the negative declaration, and neither file is written.
    gera(TGeradorPrevidencia::Rentabilidade, "09");
    gera(TGeradorPrevidencia::CadParcRPPS, "08");
    EXPECT_EQ(
        canal.log,
        (QStringList{"Valores do DREI não foram definidos para o 3º Trimestre, clique no botão "
                     "\"Previdência\" > \"Rentabilidade de Investimentos (DREI)\" e informe",
                     "Cadastro de Parcelamentos não foram definidos para o 2º Quadrimestre, clique no botão "
                     "\"Previdência\" > \"Parcelamentos com RPPS\" > \"Cadastro\" e informe",
                     "Caso seja \"Declaração Negativa\" o arquivo deve ser gerado pela opção \"Movimento de "
                     "Parcelamento\" sem informar registros de movimento para o Período de Referência"}));
    EXPECT_FALSE(existe(nome(TGeradorPrevidencia::Rentabilidade, "09")));
    EXPECT_FALSE(existe(nome(TGeradorPrevidencia::CadParcRPPS, "08")));
}

// Once a document is over, the label above the bars holds its caption when its file was written, also
// after rows under a sub-caption, and nothing when it ended without it; its rows read done only in the
// first case.
TEST_F(PrevidenciaTest, TheLabelNamesOnlyADocumentWhoseFileWasWritten) {
    using G = TGeradorPrevidencia;
    // The March DRPA path, used by the preparing lambdas and cleaned up after each case.
    const QString drpr = QDir(pasta.path()).filePath(nome(G::RecFundoInvest, "03"));
    // prepara, when set, runs before generation to break it. gravado says whether the file must
    // exist and the rows read done.
    const struct {
        const char* nome;
        G gerador;
        const char* mes;
        std::function<void()> prepara;
        bool gravado;
    } casos[] = {
        {"DRPA written", G::RecFundoInvest, "03", {}, true},
        {"instalment register written", G::CadParcRPPS, "04", {}, true},
        {"negative declaration of the instalment movements written", G::MovParcRPPS, "08", {}, true},
        {"DRPA without values", G::RecFundoInvest, "02", {}, false},
        {"DRPA whose file a folder stands in", G::RecFundoInvest, "03",
         [&] {
             // The file written by the first case is removed, then a folder is made in its place
             // so the next write fails.
             QFile::remove(drpr);
             ASSERT_TRUE(QDir().mkpath(drpr));
         },
         false},
        {"DRPA that cannot be read", G::RecFundoInvest, "03", [&] { executa("DROP TABLE ADP_DRPA"); }, false},
    };
    for (const auto& c : casos) {
        // Tags every failure with the case name, including an ASSERT failing inside a lambda.
        SCOPED_TRACE(c.nome);
        // List, log and label are reset so the label reflects only this case's generation.
        canal.limpaLista();
        canal.log.clear();
        canal.defineLegenda({});
        if (c.prepara)
            c.prepara();
        gera(c.gerador, c.mes);
        // The label shows the descriptor's caption only when the file was written, otherwise it is
        // empty.
        EXPECT_EQ(canal.legenda(), c.gravado ? DadosPrevidencia(c.gerador).legenda : QString());
        EXPECT_EQ(QFileInfo(QDir(pasta.path()).filePath(nome(c.gerador, c.mes))).isFile(), c.gravado);
        ASSERT_FALSE(canal.linhas.empty());
        for (const TLinhaLista& l : canal.linhas)
            EXPECT_EQ(l.estado, int(c.gravado ? eslConcluida : eslFalhou))
                << l.nome.toStdString() << " / " << l.descricao.toStdString();
        // Clears the folder planted by the fifth case so later cases can write the DRPA file
        // again.
        QDir(drpr).removeRecursively();
    }
}

// Empty required values are reported, the dates and the count with their record; a missing amount, date
// or count is not written at all, never as a zero.
TEST_F(PrevidenciaTest, EmptyRequiredValuesAreReported) {
    // Agreement ID 2 loses its dates, count and amount; the DREI and one movement lose their
    // required values too. The expected log follows the generation order: register, movements,
    // DREI.
    executa("UPDATE ADP_CADDPARC SET DTPARC = NULL, DTPARCVENC = NULL, QTDPARC = NULL, VLRPARC = NULL WHERE "
            "ID = 2");
    executa("UPDATE ADP_DREI SET DTAVALIACAO = NULL");
    executa("UPDATE ADP_MOVDPARC SET SLDINICIAL = NULL, SLDFINAL = NULL WHERE ID = 2");
    gera(TGeradorPrevidencia::CadParcRPPS, "04");
    gera(TGeradorPrevidencia::MovParcRPPS, "04");
    gera(TGeradorPrevidencia::Rentabilidade, "03");
    const QString parcelamento =
        QStringLiteral("ERRO: Cadastro de Parcelamentos com RPPS - Número do Parcelamento 18: Campo ");
    EXPECT_EQ(canal.log,
              (QStringList{"Vlr.Total do Novo Parcelamento não pode ser vazio!!!",
                           parcelamento + "Data do Parcelamento não informado",
                           parcelamento + "Data de Venc. da 1ª Parcela não informado",
                           parcelamento + "Quantidade de Parcelas não informado",
                           "Saldo Anterior (Principal) não pode ser vazio!!!",
                           "Saldo Final Parcelamento Quadrim. (Principal) não pode ser vazio!!!",
                           "ERRO: Rentabilidade de Investimentos (DREI) - Rentabilidade e Evolução do 1º "
                           "Trimestre: Campo Data da Ultima Avaliação Atuarial não informado"}));
    // Only the agreement that kept its date and count writes those tags, and no date is written as
    // the zero day 1899-12-30.
    const QByteArray cadastro = arquivo(nome(TGeradorPrevidencia::CadParcRPPS, "04"));
    EXPECT_EQ(cadastro.count("<DatadoParcelamento>"), 1) << "the agreement that has one";
    EXPECT_EQ(cadastro.count("<QuantidadedeParcelas>"), 1);
    EXPECT_FALSE(cadastro.contains("1899-12-30"));
    EXPECT_EQ(cadastro.count("<ValorTotaldoNovoParcelamento>"), 1) << "the agreement that has one";
    EXPECT_FALSE(cadastro.contains("<ValorTotaldoNovoParcelamento>0.00</ValorTotaldoNovoParcelamento>"));
    const QByteArray movimento = arquivo(nome(TGeradorPrevidencia::MovParcRPPS, "04"));
    // The emptied movement writes no opening balance, so the count is one less than the number of
    // agreements.
    EXPECT_EQ(movimento.count("<SaldoAnterior>"), movimento.count("<ParcelamentocomRPPS>") - 1)
        << movimento.toStdString();
    EXPECT_FALSE(
        arquivo(nome(TGeradorPrevidencia::Rentabilidade, "03")).contains("DataUltimaAvaliacaoAtuarial"));
    // Rows before the first error stay done; those after it show the error.
    EXPECT_EQ(canal.linhas.back().estado, int(eslFalhou));
}

} // namespace
