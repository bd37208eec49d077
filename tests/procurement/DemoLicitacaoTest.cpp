// The adhesion document of the demo municipality's entity 1, compared byte for byte with its golden file
// and validated against the test schema; entity 2's process lists its missing field and changes nothing.
#include "procurement/GeradoresLicitacao.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/procurement/FixtureLicitacao.h"
#include <QDir>
#include <QFile>

namespace {

// Replaces FixtureLicitacao's setup with the demo's own processes, but keeps its members such as
// principal, pcasp, canal, saida and coluna.
class DemoLicitacao : public FixtureLicitacao {
protected:
    // The order matters. The clock is fixed before generation so the output dates match the golden
    // files. The TDM is created and published through DM before TdmLog, which is built from its
    // connection parameters.
    void SetUp() override {
        // The demo's own processes, not the fixture's.
        DefineMensageiro(&mensageiro);
        QDir(principal.pasta()).mkpath(QStringLiteral("DADOS"));
        DefineRelogio([] { return QDateTime(QDate(2024, 8, 5), QTime(9, 0)); });
        dm = std::make_unique<TDM>(ParametrosTeste(principal, pcasp));
        DM = dm.get();
        log = std::make_unique<TdmLog>(dm->Conexao.parametros());
        DefineDmLog(log.get());
        RegistraRegrasEscritorLicitacoes();
        // Every test writes into saida, so setup fails at once if that folder is not valid.
        ASSERT_TRUE(saida.isValid());
    }
    // By default gera uses the price-registry generator and its schema name. Municipality, entity
    // code and folder are fixed, and only the company differs between entities.
    void gera(const char* empresa, TGeradorLicitacao gerador = &GERA_XML_LIC_REG_SIM,
              const char* esquema = "ZELTRA4_LIC_REG_SIM_2023_A") {
        TParametrosGeracao p;
        p.Municipio = QStringLiteral("4321");
        p.CodigoEntidade = 101;
        p.Pasta = saida.path();
        p.Esquema = QLatin1String(esquema);
        p.Empresa = QLatin1String(empresa);
        // A new generation object is built for each call, over the shared data module and channel.
        TGeracaoLicitacao g(*dm, canal);
        gerador(g, p);
    }
};

TEST_F(DemoLicitacao, EntityOneWritesTheGoldenAdhesionDocument) {
    gera("1");
    ASSERT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    // The first batch's file name is fixed as LT1.
    QFile f(QDir(saida.path()).filePath("ZELTRA4_0_REGISTRO_PRECO_LT1.XML"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(ComparaComOriginal(bytes, "procurement/registro_preco_demo.xml"), QString());
    EXPECT_EQ(ValidaContraXSD(bytes, "bindings/xsd/licitacao0.xsd"), QString());
}

TEST_F(DemoLicitacao, EntityOneWritesTheGoldenDirectContractingDocument) {
    gera("1", &GERA_XML_LIC_DISP_INEX, "ZELTRA4_LIC_REG_NAO3_2023_A");
    ASSERT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    QFile f(QDir(saida.path()).filePath("ZELTRA4_3_DISPENSA_INEXIGIBILIDADE_LT1.XML"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(ComparaComOriginal(bytes, "procurement/dispensa_inexigibilidade_demo.xml"), QString());
    EXPECT_EQ(ValidaContraXSD(bytes, "bindings/xsd/licitacao3.xsd"), QString());
    EXPECT_EQ(
        coluna("SELECT NUMLIC || ENVIOU_TCE || LOTEENVIO_TCE FROM CADLICITACAO WHERE NUMLIC IN (102, 103) "
               "ORDER BY NUMLIC"),
        QStringList({"102S1", "103S1"}));
}

TEST_F(DemoLicitacao, EntityOneWritesTheGoldenBiddingDocumentOfEveryModality) {
    gera("1", &GERA_XML_LIC_REG_NAO1, "ZELTRA4_LIC_REG_NAO1_2023_A");
    ASSERT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    QFile f(QDir(saida.path()).filePath("ZELTRA4_1_LICITACAO_LT1.XML"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(ComparaComOriginal(bytes, "procurement/licitacao_demo.xml"), QString());
    EXPECT_EQ(ValidaContraXSD(bytes, "bindings/xsd/licitacao1.xsd"), QString());
    // Every modality of the demo, the auction written as a competition.
    for (const char* elemento : {"<ns3:Concorrencia>", "<ns3:TomadaPrecos>", "<ns3:Convite>",
                                 "<ns3:PregaoEletronico>", "<ns3:PregaoPresencial>"})
        EXPECT_TRUE(bytes.contains(elemento)) << elemento;
    // Two competitions are expected: the competition itself and the auction written as one.
    EXPECT_EQ(bytes.count("<ns3:Concorrencia>"), 2);
    // All six demo processes, 111 to 116, are marked with batch 1.
    EXPECT_EQ(
        coluna(
            "SELECT NUMLIC || ENVIOU_TCE || LOTEENVIO_TCE FROM CADLICITACAO WHERE NUMLIC BETWEEN 111 AND 116 "
            "ORDER BY NUMLIC"),
        QStringList({"111S1", "112S1", "113S1", "114S1", "115S1", "116S1"}));
}

TEST_F(DemoLicitacao, EntityTwoListsItsMissingFieldAndChangesNothing) {
    gera("2");
    EXPECT_EQ(canal.log,
              QStringList({QString::fromUtf8("Licitação: O \"Nome do Órgão Detentor\" não pode ser vazio "
                                             "para o Processo Licitatório: 3/2024")}));
    // The failing run leaves the output folder without any file, and process 201 keeps its X flag.
    EXPECT_TRUE(QDir(saida.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(coluna("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NUMLIC = 201"), QStringList({"X"}));
}

} // namespace
