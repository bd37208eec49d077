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
#include <QTemporaryDir>

namespace {

TValor V(const char* texto) {
    return TValor::deTexto(QString::fromLatin1(texto));
}

TEST(FormatosPrevidencia, AmountsQuotasAndDates) {
    struct Caso {
        const char* nome;
        QString obtido, esperado;
    };
    const Caso casos[] = {
        {"an amount gets two decimals", ValorPrevidencia(V("1234.5")), "1234.50"},
        {"half a cent rounds away from zero", ValorPrevidencia(V("2.345")), "2.35"},
        {"also below zero", ValorPrevidencia(V("-2.345")), "-2.35"},
        {"below half a cent rounds down", ValorPrevidencia(V("2.3449")), "2.34"},
        {"an empty amount", ValorPrevidencia(TValor()), "0.00"},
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

TEST(FormatosPrevidencia, FileNamesAndSchemaReferences) {
    EXPECT_EQ(NomeArquivoPrevidencia(TGeradorPrevidencia::FundoInvestCad, "2023", "03", "1"),
              "FUNDO_INVESTIMENTO_CADASTRO_2023_03_ENT_1.XML");
    EXPECT_EQ(NomeArquivoPrevidencia(TGeradorPrevidencia::MovParcRPPS, "2023", "8", "1"),
              "MOV_PARCELAMENTO_RPPS_2023_08_ENT_1.XML");
    EXPECT_EQ(SchemaLocationPrevidencia(TGeradorPrevidencia::RecFundoInvest, "ZELTRA_DRPR_2023_A"),
              NamespaceTribunal("demonstrativosprevidenciarios") +
                  " ./demonstrativosprevidenciarios/ZELTRA_DRPR_2023_A.XSD");
    const QList<TDeclaracaoNamespace> d = DeclaracoesPrevidencia(TGeradorPrevidencia::FundoInvestMov);
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[0].prefixo, "");
    EXPECT_EQ(d[1].prefixo, "gen");
    EXPECT_EQ(d[2].prefixo, "fi");
    EXPECT_EQ(d[0].uri, d[2].uri);
}

TEST(RegrasPrevidencia, EmployerContributionFrom2021) {
    struct Caso {
        const char* nome;
        int exercicio;
        const char* previsto;
        bool invalida;
    };
    const Caso casos[] = {
        {"0.40 rounds to nothing", 2023, "0.40", true},
        {"0.60 rounds to one", 2023, "0.60", false},
        {"a negative forecast", 2021, "-10", true},
        {"zero in 2021", 2021, "0", true},
        {"zero in 2020 is not checked", 2020, "0", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TRecFundoInvest::PatronalInvalida(c.exercicio, V(c.previsto)), c.invalida) << c.nome;
}

TEST(RegrasPrevidencia, RiskFiguresAndClassificationByCode) {
    struct Caso {
        const char* nome;
        int codigo;
        bool risco;
    };
    const Caso casos[] = {
        {"old 201", 201, false}, {"old 211", 211, false}, {"old 224", 224, false}, {"old 230", 230, true},
        {"301 public bonds", 301, false}, {"314", 314, false}, {"302", 302, true}, {"325", 325, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TFundoInvestMov::TemRisco(c.codigo), c.risco) << c.nome;
    EXPECT_TRUE(TFundoInvestMov::EnquadramentoValido(250, 1));
    EXPECT_FALSE(TFundoInvestMov::EnquadramentoValido(250, 2));
    EXPECT_FALSE(TFundoInvestMov::EnquadramentoValido(200, 1));
    for (int codigo : {314, 319})
        EXPECT_FALSE(TFundoInvestCad::TemMoeda(codigo)) << codigo;
    for (int codigo : {315, 316, 318})
        EXPECT_TRUE(TFundoInvestCad::TemMoeda(codigo)) << codigo;
}

// The demo's pension regime (entity 1, 2024): funds, positions and statements of March, agreements and
// movements of April; nothing in February.
class PrevidenciaTest : public FixtureMensal {
protected:
    void SetUp() override {
        FixtureMensal::SetUp();
        ASSERT_TRUE(pasta.isValid());
        DefinePastaPrograma(pasta.path());
        DefineRelogio([] { return QDateTime(QDate(2024, 5, 6), QTime(10, 0)); });
        mensais->ENTIDADE = "1";
        mensais->TCE = "101";
        mensais->SIAFI = "3550";
        mensais->CAM = pasta.path(); // without its separator: the path is still joined
        mensais->SCHEMA_FUNDO_CAD = "ZELTRA_CADASTRO_FUNDOS_INVESTIMENTO_2024_A";
        mensais->SCHEMA_FUNDO_MOV = "ZELTRA_FUNDOS_INVESTIMENTO_2024_A";
        mensais->SCHEMA_FUNDO_REC_PREV = "ZELTRA_DRPR_2024_A";
        mensais->SCHEMA_RENTABILIDADE_PREV = "ZELTRA_DREI_2024_A";
        mensais->SCHEMA_CADASTRO_PARC_RPPS = "ZELTRA_CADASTRO_PARCELAMENTOS_RPPS_2024_A";
        mensais->SCHEMA_MOVIMENTO_PARC_RPPS = "ZELTRA_PARCELAMENTOS_RPPS_2024_A";
    }
    void TearDown() override {
        DefineRelogio({});
        DefinePastaPrograma({});
        FixtureMensal::TearDown();
    }
    void gera(TGeradorPrevidencia g, const QString& mes) {
        mensais->ComboMesIndex = mes.toInt() - 1;
        GeraDocumentoPrevidencia(*mensais, g, mes);
    }
    QString nome(TGeradorPrevidencia g, const QString& mes) {
        return NomeArquivoPrevidencia(g, "2024", mes, "1");
    }
    QByteArray arquivo(const QString& nomeArquivo) {
        QFile f(QDir(pasta.path()).filePath(nomeArquivo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool existe(const QString& nomeArquivo) { return QFile::exists(QDir(pasta.path()).filePath(nomeArquivo)); }
    void grava(const QString& nomeArquivo, const QByteArray& conteudo) {
        QFile f(QDir(pasta.path()).filePath(nomeArquivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    QTemporaryDir pasta;
};

struct CasoDocumento {
    const char* nome;
    TGeradorPrevidencia gerador;
    const char* mes;
    const char* golden;
    const char* raiz; // as saved
    const char* xsd;
    bool comMes;
};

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
     "pension/fundo_movimento_negativa.xml", "<FundosInvestimento ", "pension/xsd/fundosinvestimento.xsd", true},
    {"instalment movements, negative declaration", TGeradorPrevidencia::MovParcRPPS, "08",
     "pension/parcelamento_movimento_negativa.xml", "<fi:ParcelamentoscomRPPS ",
     "pension/xsd/demonstrativosprevidenciarios.xsd", true},
};

TEST_F(PrevidenciaTest, EachDocumentOfTheDemoIsWrittenAsItsGoldenFileAndValidates) {
    for (const CasoDocumento& c : kDocumentos) {
        canal.log.clear();
        gera(c.gerador, c.mes);
        const QByteArray bytes = arquivo(nome(c.gerador, c.mes));
        ASSERT_FALSE(bytes.isEmpty()) << c.nome;
        EXPECT_EQ(ComparaComOriginal(bytes, c.golden), QString()) << c.nome;
        EXPECT_EQ(ValidaContraXSD(bytes, c.xsd), QString()) << c.nome;
        EXPECT_TRUE(bytes.contains(c.raiz)) << c.nome;
        EXPECT_EQ(bytes.contains("<gen:MesExercicio>"), c.comMes) << c.nome;
        const bool negativa = QByteArray(c.golden).contains("negativa");
        // The positions' negative declaration is a data error; the movements' is not.
        EXPECT_EQ(canal.log.isEmpty(), !(negativa && c.gerador == TGeradorPrevidencia::FundoInvestMov))
            << c.nome << ": " << canal.log.join('|').toStdString();
    }
}

} // namespace
