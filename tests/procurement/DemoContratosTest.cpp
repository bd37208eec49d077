// The contract documents of the demo municipality: entity 1's ajustes (by contract and by commitment),
// commitments and amendment, compared byte for byte with their golden files and validated against the
// test schemas, with their status statements in order; entity 2's records list their checks.
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/TEscopoTransacao.h"
#include "procurement/GeradoresContratos.h"
#include "procurement/GeradoresLicitacao.h"
#include "procurement/TRodadaLicitacao.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/procurement/FixtureLicitacao.h"
#include <QDir>
#include <QFile>

namespace {

// Same setup as the contract cases. parametros maps entity "1" to code 101 and any other entity to
// 102, and passes on the schema name each test gives.
class DemoContratos : public FixtureLicitacao {
protected:
    void SetUp() override {
        DefineMensageiro(&mensageiro);
        QDir(principal.pasta()).mkpath(QStringLiteral("DADOS"));
        DefineRelogio([] { return QDateTime(QDate(2024, 12, 20), QTime(9, 0)); });
        dm = std::make_unique<TDM>(ParametrosTeste(principal, pcasp));
        DM = dm.get();
        log = std::make_unique<TdmLog>(dm->Conexao.parametros());
        DefineDmLog(log.get());
        RegistraRegrasEscritorLicitacoes();
        vQORN_Usuario = QStringLiteral("ana");
        ASSERT_TRUE(saida.isValid());
    }
    TParametrosGeracao parametros(const char* empresa, const char* esquema) const {
        TParametrosGeracao p;
        p.Municipio = QStringLiteral("4321");
        p.CodigoEntidade = QLatin1String(empresa) == QLatin1String("1") ? 101 : 102;
        p.Pasta = saida.path();
        p.Esquema = QLatin1String(esquema);
        p.Empresa = QLatin1String(empresa);
        return p;
    }
    // A missing file reads as an empty array, so isEmpty() on the result means the document was
    // not written.
    QByteArray arquivo(const QString& nome) const {
        QFile f(QDir(saida.path()).filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Every status statement the run executed, in LOG_DB key order, so a test checks both the text
    // and the order.
    QStringList comandos() { return coluna("SELECT LOG FROM LOG_DB ORDER BY PK_LOG_DB"); }
    // Stored copies are read as TABELA:CHAVE:CHAVE2:CHAVE3:USUARIO, with '-' for a missing key.
    // Rows without a file are left out.
    QStringList copias() {
        return coluna(
            "SELECT TABELA || ':' || CHAVE || ':' || COALESCE(CHAVE2, '-') || ':' || "
            "COALESCE(CHAVE3, '-') || ':' || USUARIO FROM ZELTRA4_ARQUIVOS WHERE ARQUIVO IS NOT NULL "
            "ORDER BY CODIGO");
    }
    // Builds a status statement the way the tests expect the generator to write it, with two
    // spaces before where and one after the key value. For example, ("DESPES", "ENVIOU_TCE", "S",
    // "PKEMP", "601") gives update DESPES set ENVIOU_TCE = 'S'  where PKEMP = '601' followed by a
    // space.
    static QString comando(const QString& tabela, const QString& campo, const QString& valor,
                           const QString& chave, const QString& chaveValor) {
        return "update " + tabela + " set " + campo + " = '" + valor + "'  where " + chave + " = '" +
               chaveValor + "' ";
    }
};

TEST_F(DemoContratos, TheContractAjusteIsTheGoldenDocumentWithItsCommitmentsMarkedBeforeTheAjuste) {
    TGeracaoLicitacao g(*dm, canal);
    GERA_XML_AJUSTE(g, parametros("1", "ZELTRA4_AJUSTE_2023_A"), QStringLiteral("CONTRATO"));
    ASSERT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    ASSERT_EQ(canal.linhas.size(), 1u);
    EXPECT_EQ(canal.linhas[0].descricao, QStringLiteral("Ajuste - Contratos"));
    EXPECT_EQ(canal.linhas[0].estado, eslConcluida);
    // The demo already sent ajustes in batch 1.
    EXPECT_EQ(canal.rotulo(), QStringLiteral("ZELTRA4_0_AJUSTE_CONTRATO_LT2.XML"));
    const QByteArray bytes = arquivo("ZELTRA4_0_AJUSTE_CONTRATO_LT2.XML");
    // An empty QString from ComparaComOriginal or ValidaContraXSD means there is no byte
    // difference and no schema error.
    EXPECT_EQ(ComparaComOriginal(bytes, "procurement/ajuste_contrato_demo.xml"), QString());
    EXPECT_EQ(ValidaContraXSD(bytes, "bindings/xsd/ajuste.xsd"), QString());

    QStringList esperado;
    // Commitments 601 and 602 each get four statements, in the order LOTEENVIO_TCE, ENVIOU_TCE,
    // DTENVIO_TCE, ENVIO_TIPO_TCE. Only after both come the three statements of ajuste 601.
    for (const char* pkemp : {"601", "602"})
        for (const auto& [campo, valor] :
             {std::pair{"LOTEENVIO_TCE", "2"}, std::pair{"ENVIOU_TCE", "S"},
              std::pair{"DTENVIO_TCE", "20.12.2024"}, std::pair{"ENVIO_TIPO_TCE", "C"}})
            esperado << comando("DESPES", campo, valor, "PKEMP", pkemp);
    esperado << comando("AJUSTE_ZELTRA", "LOTEENVIO_TCE", "2", "CODAJUSTE", "601")
             << comando("AJUSTE_ZELTRA", "DTENVIO", "20.12.2024", "CODAJUSTE", "601")
             << comando("AJUSTE_ZELTRA", "ENVIOU", "S", "CODAJUSTE", "601");
    EXPECT_EQ(comandos(), esperado);
    // The statements carry the date as 20.12.2024, while the stored date reads back as 2024-12-20
    // when concatenated. Both commitments end as sent, kind C, batch 2.
    EXPECT_EQ(
        coluna("SELECT PKEMP || ENVIOU_TCE || ENVIO_TIPO_TCE || LOTEENVIO_TCE || DTENVIO_TCE FROM DESPES "
               "WHERE PKEMP IN (601, 602) ORDER BY PKEMP"),
        QStringList({"601SC22024-12-20", "602SC22024-12-20"}));
    EXPECT_EQ(coluna("SELECT ENVIOU || LOTEENVIO_TCE FROM AJUSTE_ZELTRA WHERE CODAJUSTE = 601"),
              QStringList({"S2"}));
    EXPECT_EQ(copias(), QStringList({"AJUSTE_ZELTRA:601:-:-:ana"}));
}

// An empty required date is an error line, never a placeholder sent as success.
TEST_F(DemoContratos, AContractWithoutItsSignatureDateIsAnErrorAndNothingIsMarked) {
    // With the signature date null, the run logs the check naming the contract, marks its row
    // eslFalhou, writes no file and executes no status statement.
    executa("UPDATE CONTRATOS SET DTASSI = NULL WHERE CODIGO = '0601/2024'");
    TGeracaoLicitacao g(*dm, canal);
    GERA_XML_AJUSTE(g, parametros("1", "ZELTRA4_AJUSTE_2023_A"), QStringLiteral("CONTRATO"));
    ASSERT_FALSE(canal.log.isEmpty());
    EXPECT_EQ(canal.log.first(),
              QStringLiteral("Contrato: \"Data de Assinatura\" do Contrato não informado. - "
                             "Contrato: 0601/2024"));
    EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
    EXPECT_TRUE(arquivo("ZELTRA4_0_AJUSTE_CONTRATO_LT2.XML").isEmpty());
    EXPECT_EQ(coluna("SELECT ENVIOU FROM AJUSTE_ZELTRA WHERE CODAJUSTE = 601"), QStringList({"X"}));
    EXPECT_TRUE(comandos().isEmpty());
}

TEST_F(DemoContratos, TheCommitmentAjusteWritesGlobalAndLotItemsAndMarksEachCommitment) {
    TGeracaoLicitacao g(*dm, canal);
    GERA_XML_AJUSTE(g, parametros("1", "ZELTRA4_AJUSTE_2023_A"), QStringLiteral("EMPENHO"));
    ASSERT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    EXPECT_EQ(canal.linhas[0].descricao, QStringLiteral("Ajuste - Empenho"));
    const QByteArray bytes = arquivo("ZELTRA4_0_AJUSTE_EMPENHO_LT2.XML");
    EXPECT_EQ(ComparaComOriginal(bytes, "procurement/ajuste_empenho_demo.xml"), QString());
    EXPECT_EQ(ValidaContraXSD(bytes, "bindings/xsd/ajuste.xsd"), QString());
    // Global price: the single lot 1; lot price: the bidding item of the commitment's product.
    EXPECT_TRUE(bytes.contains("<ns3:NumeroDosLotes>1</ns3:NumeroDosLotes>"));
    EXPECT_TRUE(bytes.contains("<ns3:NumeroDosLotes>3</ns3:NumeroDosLotes>"));
    // The supplier's court document as stored.
    EXPECT_TRUE(bytes.contains("<ns3:CPF>529.982.247-25</ns3:CPF>"));
    EXPECT_EQ(
        coluna("SELECT PKEMP || ENVIOU_TCE || ENVIO_TIPO_TCE || LOTEENVIO_TCE FROM DESPES WHERE PKEMP IN "
               "(603, 604) ORDER BY PKEMP"),
        QStringList({"603SE2", "604SE2"}));
    // Per commitment: four of DESPES, then three of its ajuste.
    const QStringList c = comandos();
    // The total is 14 = two commitments (603 and 604) × (four DESPES statements + three ajuste
    // statements). c[0] and c[1] open 603's group, and c[4] and c[6] are the first and third
    // statements of ajuste 602. Here the DESPES order starts with DTENVIO_TCE, unlike in the
    // contract ajuste.
    ASSERT_EQ(c.size(), 14);
    EXPECT_EQ(c[0], comando("DESPES", "DTENVIO_TCE", "20.12.2024", "PKEMP", "603"));
    EXPECT_EQ(c[1], comando("DESPES", "ENVIO_TIPO_TCE", "E", "PKEMP", "603"));
    EXPECT_EQ(c[4], comando("AJUSTE_ZELTRA", "LOTEENVIO_TCE", "2", "CODAJUSTE", "602"));
    EXPECT_EQ(c[6], comando("AJUSTE_ZELTRA", "ENVIOU", "S", "CODAJUSTE", "602"));
}

TEST_F(DemoContratos, TheCommitmentsDocumentIsTheGoldenDocument) {
    TGeracaoLicitacao g(*dm, canal);
    GERA_XML_EMPENHO(g, parametros("1", "ZELTRA4_EMPENHO_2023_A"));
    ASSERT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    EXPECT_EQ(canal.linhas[0].descricao, QStringLiteral("Empenho"));
    const QByteArray bytes = arquivo("ZELTRA4_EMPENHO_LT1.XML");
    EXPECT_EQ(ComparaComOriginal(bytes, "procurement/empenho_demo.xml"), QString());
    EXPECT_EQ(ValidaContraXSD(bytes, "bindings/xsd/empenho.xsd"), QString());
    // Only commitment 605 is selected. It gets four statements, with kind E and batch 1, and one
    // copy stored under its key.
    EXPECT_EQ(comandos(), QStringList({comando("DESPES", "DTENVIO_TCE", "20.12.2024", "PKEMP", "605"),
                                       comando("DESPES", "ENVIO_TIPO_TCE", "E", "PKEMP", "605"),
                                       comando("DESPES", "ENVIOU_TCE", "S", "PKEMP", "605"),
                                       comando("DESPES", "LOTEENVIO_TCE", "1", "PKEMP", "605")}));
    EXPECT_EQ(copias(), QStringList({"DESPES:605:-:-:ana"}));
}

TEST_F(DemoContratos, TheAmendmentSavesNs1OthersKindAndStoresItsCopyUnderThreeKeys) {
    TGeracaoLicitacao g(*dm, canal);
    GERA_XML_TERMOADITIVO(g, parametros("1", "ZELTRA4_TERMOADITIVO_2023_A"));
    ASSERT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    EXPECT_EQ(canal.linhas[0].descricao, QStringLiteral("Termo Aditivo"));
    const QByteArray bytes = arquivo("ZELTRA4_TERMOADITIVO_LT1.XML");
    EXPECT_EQ(ComparaComOriginal(bytes, "procurement/termoaditivo_demo.xml"), QString());
    EXPECT_EQ(ValidaContraXSD(bytes, "bindings/xsd/termoaditivo.xsd"), QString());
    // The amendment's others kind is written in the ns1 namespace with no TipoTAditivo element,
    // and its value has two decimals.
    EXPECT_TRUE(bytes.contains("<ns1:TAditivoOutros>"));
    EXPECT_TRUE(bytes.contains("</ns1:TAditivoOutros>"));
    EXPECT_FALSE(bytes.contains("ns3:TAditivoOutros"));
    EXPECT_FALSE(bytes.contains("<ns1:TipoTAditivo>"));
    EXPECT_TRUE(bytes.contains("<ns3:TermoAditivoValor>1500.00</ns3:TermoAditivoValor>"));

    // Commitment 606 is marked first, with kind A. Then amendment 601 gets its date, the new court
    // code, the sent flag and batch 1. Its copy is keyed by contract, date and term.
    QStringList esperado;
    for (const auto& [campo, valor] :
         {std::pair{"DTENVIO_TCE", "20.12.2024"}, std::pair{"ENVIO_TIPO_TCE", "A"},
          std::pair{"ENVIOU_TCE", "S"}, std::pair{"LOTEENVIO_TCE", "1"}})
        esperado << comando("DESPES", campo, valor, "PKEMP", "606");
    for (const auto& [campo, valor] :
         {std::pair{"DTENVIO_TCE", "20.12.2024"}, std::pair{"CODTCE", "2023000000001"},
          std::pair{"ENVIOU_TCE", "S"}, std::pair{"LOTEENVIO_TCE", "1"}})
        esperado << comando("CONTRATOSADITAMENTO", campo, valor, "CODIGO", "601");
    EXPECT_EQ(comandos(), esperado);
    EXPECT_EQ(
        coluna("SELECT CODTCE || ENVIOU_TCE || LOTEENVIO_TCE FROM CONTRATOSADITAMENTO WHERE CODIGO = 601"),
        QStringList({"2023000000001S1"}));
    EXPECT_EQ(copias(), QStringList({"CONTRATOSADITAMENTO:0604/2024:12.12.2024:00001/2024:ana"}));
}

// Every date of an amendment is required: an empty one is a check, never a placeholder day.
TEST_F(DemoContratos, AnAmendmentWithoutAnyOfItsDatesIsAnErrorAndNothingIsMarked) {
    struct Caso {
        const char* nome;
        const char* sql;
        const char* linha;
    };
    const Caso casos[] = {
        {"signature authorised without its date",
         "UPDATE CONTRATOSADITAMENTO SET DTAUTORIZ = NULL WHERE CODIGO = 601",
         "Data da Autorização para Assinatura do Termo Aditivo não informada:"},
        {"publication without its date", "UPDATE CONTRATOS_PUBLICACOES SET DTPUB = NULL WHERE CODIGO = 602",
         "Data da Publicação do Termo Aditivo não informada:"},
        {"validity without its end",
         "UPDATE CONTRATOSADITAMENTO SET DATAENCERRAMENTO = NULL WHERE CODIGO = 601",
         "Data do Fim da Vigência do Termo Aditivo não informado:"},
    };
    // Each case removes one date, and the transaction scope undoes it. canal.linhas keeps growing
    // across cases, which is why back() is read, while the log is cleared so each comparison sees
    // only that case's two lines.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEscopoTransacao caso(dm->Conexao); // each case undone when it ends
        executa(QString::fromUtf8(c.sql));
        canal.log.clear();
        TGeracaoLicitacao g(*dm, canal);
        GERA_XML_TERMOADITIVO(g, parametros("1", "ZELTRA4_TERMOADITIVO_2023_A"));
        EXPECT_EQ(
            canal.log,
            QStringList({QStringLiteral("Termo Aditivo: ") + QString::fromUtf8(c.linha) +
                             QStringLiteral(" - Contrato: 0604/2024 - Termo: 00001/2024"),
                         QStringLiteral("Solução: Entre no módulo Contas ou Compras, altere o Contrato, "
                                        "clique na aba Aditamentos e informe!")}));
        EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
        // Nothing is written, the amendment stays 'X' with no code, commitment 606 stays null and
        // no statement runs.
        EXPECT_TRUE(QDir(saida.path()).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(coluna("SELECT ENVIOU_TCE || COALESCE(CODTCE, '-') FROM CONTRATOSADITAMENTO WHERE CODIGO = "
                         "601"),
                  QStringList({"X-"}));
        EXPECT_EQ(coluna("SELECT COALESCE(ENVIOU_TCE, '-') FROM DESPES WHERE PKEMP = 606"),
                  QStringList({"-"}));
        EXPECT_TRUE(comandos().isEmpty());
    }
}

TEST_F(DemoContratos, EntityTwoListsEveryCheckWithItsHintsAndChangesNothing) {
    // Entity two's contract and amendment both fail their checks. The log is compared in full,
    // which fixes the order of the checks, the hint after each one and the blank lines between
    // groups. The bidding line and the missing-commitment line carry no hint of their own.
    TGeracaoLicitacao g(*dm, canal);
    GERA_XML_AJUSTE(g, parametros("2", "ZELTRA4_AJUSTE_2023_A"), QStringLiteral("CONTRATO"));
    GERA_XML_TERMOADITIVO(g, parametros("2", "ZELTRA4_TERMOADITIVO_2023_A"));
    const QString sa =
        QStringLiteral("Solução: Entre nos Módulos Contas ou Compras altere o contrato e informe");
    const QString sb = QStringLiteral(
        "Solução: Entre nos Módulos Contas ou Compras altere o contrato, clique na aba TCE e informe");
    const QString sc =
        QStringLiteral("Solução: Entre nos Módulos Contas ou Compras altere o contrato, clique no "
                       "Botão \"Termo de Ciência\" e informe");
    const QString st = QStringLiteral(
        "Solução: Entre no módulo Contas ou Compras, altere o Contrato, clique na aba Aditamentos e "
        "informe!");
    const QString termo = QStringLiteral(" - Contrato: 0612/2024 - Termo: 00001/2024");
    const QStringList esperado = {
        QStringLiteral("Licitação: Número de \"Licitação do Tribunal\" não pode ser vazio para o Processo "
                       "Licitatório: 611/2024"),
        QStringLiteral("Contrato: Não foi informando nenhum item para o Contrato. - Contrato: 0611/2024"),
        sa,
        "",
        QStringLiteral("Contrato: \"Objeto\" do Contrato não informado. - Contrato: 0611/2024"),
        sa,
        "",
        QStringLiteral("Contrato: \"Elemento Econômico\" do Contrato não informado. - Contrato: 0611/2024"),
        sb,
        "",
        QStringLiteral("Contrato: Não foi informado nenhum Empenho para o Contrato 0611/2024"),
        QStringLiteral(
            "Contrato: \"Data de Início da Vigência\" do Contrato não informado. - Contrato: 0611/2024"),
        sa,
        "",
        QStringLiteral(
            "Contrato: Não foi informado os dados dos Assinantes do Contrato por parte do Contratante. "
            "- Contrato: 0611/2024"),
        sc,
        "",
        QStringLiteral(
            "Contrato: Não foi informado os dados dos Assinantes do Contrato por parte do Contratado. "
            "- Contrato: 0611/2024"),
        sc,
        "",
        QStringLiteral("Termo Aditivo: Tipo do Termo Aditivo não informado:") + termo,
        st,
        "",
        QStringLiteral("Termo Aditivo: Data de Início de Vigência do Termo Aditivo não informado:") + termo,
        st,
        QStringLiteral("Termo Aditivo: Data do Fim da Vigência do Termo Aditivo não informado:") + termo,
        st,
        QStringLiteral(
            "Termo Aditivo: Não foi informado os dados dos Assinantes do Termo Aditivo por parte do "
            "Contratante.") +
            termo,
        QStringLiteral(
            "Solução: Entre no módulo Contas ou Compras, altere o Contrato, clique na aba Aditamentos "
            "em seguida clique no botão \"Termo de Ciência\" e informe!"),
        QStringLiteral(
            "Termo Aditivo: Não foi informado os dados dos Assinantes do Termo Aditivo por parte do "
            "Contratado.") +
            termo,
        QStringLiteral(
            "Solução: Entre no módulo Contas ou Compras, altere o Contrato, clique na aba Aditamentos "
            "em seguida clique no botão \"Termo de Ciência\" e informe!")};
    EXPECT_EQ(canal.log, esperado);
    // Both rows fail, no file is written, the flags are unchanged, and no statements or copies are
    // recorded.
    ASSERT_EQ(canal.linhas.size(), 2u);
    EXPECT_EQ(canal.linhas[0].estado, eslFalhou);
    EXPECT_EQ(canal.linhas[1].estado, eslFalhou);
    EXPECT_TRUE(QDir(saida.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(coluna("SELECT ENVIOU FROM AJUSTE_ZELTRA WHERE CODAJUSTE = 611"), QStringList({"X"}));
    EXPECT_EQ(
        coluna("SELECT ENVIOU_TCE || COALESCE(CODTCE, '-') FROM CONTRATOSADITAMENTO WHERE CODIGO = 611"),
        QStringList({"X-"}));
    EXPECT_TRUE(comandos().isEmpty());
    EXPECT_TRUE(copias().isEmpty());
}

// Runs the four documents through TRodadaLicitacao, with its own program folder and an INI whose
// DIR2024 is the output folder.
TEST_F(DemoContratos, TheScreensRunWritesTheFourFilesInListOrder) {
    QTemporaryDir programa;
    ASSERT_TRUE(programa.isValid());
    DefinePastaPrograma(programa.path());
    vCNPJCliente = QStringLiteral("98765432/0001-98");
    const QString pasta = saida.path();
    QFile ini(QDir(programa.path()).filePath("ZELTRA.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(
        ("[98765432/0001-98]\r\nDIR2024=" + pasta + "\r\nSIAFI_CODIGO=123456789012345678901234567894321\r\n")
            .toUtf8());
    ini.close();
    // The schema names for 2024 and the generator registry are set before the run. The registry
    // and the program folder are reset before ASSERT_TRUE(feita), so a failed run does not leave
    // them set for later tests.
    MontaNomesSchemas(2024);
    RegistraGeradoresLicitacao();
    TRodadaLicitacao rodada(*dm, canal);
    const bool feita = rodada.executa({QStringLiteral("1"), {8, 7, 6, 5}});
    GeradoresLicitacao().clear();
    DefinePastaPrograma({});
    ASSERT_TRUE(feita);
    EXPECT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    QStringList descricoes;
    for (const TLinhaArquivo& l : canal.linhas)
        descricoes << l.descricao;
    // The rows follow the order listed here. The contract ajuste is at LT2, the commitment ajuste
    // at LT3 and the commitments document at LT4, while the amendment document is at LT1.
    EXPECT_EQ(descricoes,
              QStringList({"Ajuste - Contratos", "Ajuste - Empenho", "Empenho", "Termo Aditivo"}));
    // The second ajuste file takes the batch after the first's; the commitments document the one after
    // the batches the ajustes wrote into the commitments.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files, QDir::Name),
              QStringList({"ZELTRA4_0_AJUSTE_CONTRATO_LT2.XML", "ZELTRA4_0_AJUSTE_EMPENHO_LT3.XML",
                           "ZELTRA4_EMPENHO_LT4.XML", "ZELTRA4_TERMOADITIVO_LT1.XML"}));
    // The amendment file names the schema path chosen for the run.
    EXPECT_TRUE(
        arquivo("ZELTRA4_TERMOADITIVO_LT1.XML").contains("termoaditivo/ZELTRA4_TERMOADITIVO_2023_A.XSD"));
}

} // namespace
