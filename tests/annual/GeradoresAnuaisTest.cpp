/*
 * Checks the annual generators on the demo copy: GeraBalancos and GeraMapaPrecatorios for one
 * entity and for the municipality package. Each run is judged by its written bytes against a
 * golden document and its XSD, and by the channel's descriptions and errors. Further cases cover
 * grouping entities by court code, a year without closing postings, a cancelled run and a save
 * into a folder that cannot exist. The last case checks the print list that
 * PreparaRelatorioBalancos builds from the module's CdsImp. Each test starts from FixtureAnual's
 * data, clock and empty output folder.
 */
#include "annual/GeraBalancos.h"
#include "annual/GeraMapaPrecatorios.h"
#include "annual/RelatorioBalancos.h"
#include "core/GravaArquivoXML.h"
#include "tests/annual/FixtureAnual.h"
#include "tests/bindings/DocumentoTeste.h"
#include <QDir>
#include <functional>
#include <vector>

namespace {
const QString kXsdBalancos = QStringLiteral("annual/xsd/balancos.xsd");
const QString kXsdPrecatorios = QStringLiteral("annual/xsd/precatorios.xsd");
} // namespace

class GeradoresAnuais : public FixtureAnual {};

TEST_F(GeradoresAnuais, BalancesOfEntityOneMatchTheGoldenDocumentAndValidate) {
    TCanalAnualGravador canal;
    const TEscolhasAnual e = escolhas();
    // ASSERT stops the test here, so the reads below never run against a file that was not
    // written.
    ASSERT_EQ(GeraBalancos(*modulo, e, canal), TResultadoAnual::Gravado);
    const QByteArray bytes = le(QDir(e.pasta).filePath(QStringLiteral("ZELTRA_BALANCO_ISOLADO_2024.XML")));
    EXPECT_EQ(ComparaComOriginal(bytes, QStringLiteral("annual/balancos_isolado.xml")), QString());
    EXPECT_EQ(ValidaContraXSD(bytes, kXsdBalancos), QString());
    EXPECT_TRUE(canal.erros.isEmpty());
    EXPECT_TRUE(canal.descricoes().contains(QStringLiteral("Entidade: PREFEITURA MUNICIPAL DE VALE SERENO")));
}

TEST_F(GeradoresAnuais, ASmallYearWithMoreExpenseThanIncomeMatchesItsGoldenDocument) {
    executa("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODZELTRA) VALUES (9, 'ENTIDADE DE TESTE', 909)");
    // Each row is date, IE, BALCO, debit and credit for entity 9. The expected result of -300.15
    // equals the 200.10 credited on 411210101 less the 500.25 debited on 351120101, and the IE 34
    // row on 31 December supplies the closing.
    const char* linhas[][5] = {
        {"2022-01-01", "1", "111110101", "1000.00", "0"}, {"2022-05-10", "5", "351120101", "500.25", "0"},
        {"2022-05-10", "5", "111110101", "0", "500.25"},  {"2022-06-10", "5", "411210101", "0", "200.10"},
        {"2022-06-10", "5", "111110101", "200.10", "0"},  {"2022-12-31", "34", "237110101", "300.15", "0"}};
    // Values are parsed from text and bound by name, so the date and amounts reach the database
    // typed.
    for (const auto& l : linhas)
        executa("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI, ISF) "
                "VALUES (-1, 9, :D, :IE, :B, :DB, :CR, 'F')",
                {{"D", QDate::fromString(l[0], Qt::ISODate)},
                 {"IE", QString(l[1]).toInt()},
                 {"B", l[2]},
                 {"DB", QString(l[3]).toDouble()},
                 {"CR", QString(l[4]).toDouble()}});
    TEscolhasAnual e = escolhas(paIsolado, QStringLiteral("9"));
    // Year and schema move to 2022 to match the rows, and the output file name follows the year.
    e.ano = 2022;
    e.schemaBalancos = QStringLiteral("ZELTRA_BALANCOS_2023_A");
    TCanalAnualGravador canal;
    ASSERT_EQ(GeraBalancos(*modulo, e, canal), TResultadoAnual::Gravado);
    const QByteArray bytes = le(QDir(e.pasta).filePath(QStringLiteral("ZELTRA_BALANCO_ISOLADO_2022.XML")));
    EXPECT_EQ(ComparaComOriginal(bytes, QStringLiteral("annual/balancos_2022.xml")), QString());
    EXPECT_EQ(ValidaContraXSD(bytes, kXsdBalancos), QString());
    EXPECT_TRUE(
        canal.descricoes().contains(QStringLiteral("      Resultado Econômico................: -300.15")));
}

TEST_F(GeradoresAnuais, MunicipalityPackageHasOneElementPerEntityAndTheClientsCodeInTheHeader) {
    TCanalAnualGravador canal;
    // paConjunto makes escolhas leave entidade empty, so every entity of the municipality is
    // written.
    const TEscolhasAnual e = escolhas(paConjunto);
    ASSERT_EQ(GeraBalancos(*modulo, e, canal), TResultadoAnual::Gravado);
    const QByteArray bytes = le(QDir(e.pasta).filePath(QStringLiteral("ZELTRA_BALANCO_CONJUNTO_2024.XML")));
    EXPECT_EQ(ValidaContraXSD(bytes, kXsdBalancos), QString());
    EXPECT_EQ(bytes.count("<bal:BalancosEntidade>"), 4); // every entity, the one served by another vendor too
    EXPECT_TRUE(bytes.contains("<gen:Entidade>101</gen:Entidade>"));
    EXPECT_TRUE(bytes.contains("<gen:TipoDocumento>Dados de Balan\xe7os Conjuntos</gen:TipoDocumento>"));
    // An entity without budget rows still writes zeros.
    EXPECT_TRUE(bytes.contains("<bal:ReceitaPrevistaAtualizada>0.00</bal:ReceitaPrevistaAtualizada>"));
}

TEST_F(GeradoresAnuais, GroupingByCourtCodeMakesOneElementForEntitiesSharingIt) {
    // Entity 2 takes code 101, the code this run groups by, so the entities sharing it come out as
    // one element with their names joined.
    executa("UPDATE TABEMPRESA SET CODZELTRA = 101 WHERE EMPRESA = 2");
    TCanalAnualGravador canal;
    TEscolhasAnual e = escolhas();
    e.geraCodigoZeltra = true;
    e.codzeltra = 101;
    ASSERT_EQ(GeraBalancos(*modulo, e, canal), TResultadoAnual::Gravado);
    const QByteArray bytes = le(QDir(e.pasta).filePath(QStringLiteral("ZELTRA_BALANCO_ISOLADO_2024.XML")));
    EXPECT_EQ(bytes.count("<bal:BalancosEntidade>"), 1);
    EXPECT_TRUE(canal.descricoes().contains(QStringLiteral(
        "Entidade(s): PREFEITURA MUNICIPAL DE VALE SERENO e CÂMARA MUNICIPAL DE VALE SERENO")));
}

TEST_F(GeradoresAnuais, WithoutClosingPostingsNothingIsWrittenAndTheOldFileStays) {
    // Removing every posting with IE above 32 leaves the year without its closing, and
    // GeraBalancos refuses to write.
    executa("DELETE FROM CONDIA_TCE WHERE IE > 32");
    const TEscolhasAnual e = escolhas();
    const QString arquivo = QDir(e.pasta).filePath(QStringLiteral("ZELTRA_BALANCO_ISOLADO_2024.XML"));
    TCanalAnualGravador canal;
    EXPECT_EQ(GeraBalancos(*modulo, e, canal), TResultadoAnual::NaoGerado);
    EXPECT_FALSE(QFile::exists(arquivo));
    // No channel lines are written, because the refusal goes only to the messenger.
    EXPECT_TRUE(canal.linhas.empty());
    EXPECT_EQ(mensageiro.textos(), QStringList{QStringLiteral("Diário não Finalizado em 31/12/2024!!!")});
}

TEST_F(GeradoresAnuais, ACancelledRunLeavesNoFileNotEvenTheOldOne) {
    const TEscolhasAnual e = escolhas();
    const QString arquivo = QDir(e.pasta).filePath(QStringLiteral("ZELTRA_BALANCO_ISOLADO_2024.XML"));
    {
        QFile antigo(arquivo);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
    }
    TCanalAnualGravador canal;
    // The channel asks to cancel partway through the run.
    canal.cancelaApos = 5;
    EXPECT_EQ(GeraBalancos(*modulo, e, canal), TResultadoAnual::Cancelado);
    EXPECT_FALSE(QFile::exists(arquivo));
    // Not even a temporary file may remain in the output folder.
    EXPECT_TRUE(QDir(e.pasta).entryList(QDir::Files).isEmpty());
}

// A folder that cannot exist is named in the failure, which does not send the user to the collector.
TEST_F(GeradoresAnuais, AFailedSaveLeavesNoFileAndNamesTheFolder) {
    TEscolhasAnual e = escolhas();
    // A folder that cannot exist: its parent is a file.
    const QString arquivo = QDir(saida.path()).filePath(QStringLiteral("arquivo"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    e.pasta = QDir(arquivo).filePath(QStringLiteral("XML"));
    TCanalAnualGravador canal;
    bool erro = false;
    // Both generators run against the same impossible folder. Each must throw TErroArquivo, and a
    // normal return counts as a failure.
    for (const auto& gera :
         std::vector<std::function<void()>>{[&] { GeraMapaPrecatorios(*modulo, e, canal, erro); },
                                            [&] { GeraBalancos(*modulo, e, canal); }}) {
        try {
            gera();
            ADD_FAILURE() << "saved into a folder that cannot exist";
        } catch (const TErroArquivo& falha) {
            EXPECT_TRUE(falha.mensagem().contains("a pasta \"" + QDir::toNativeSeparators(e.pasta) + "\""))
                << falha.mensagem().toStdString();
            EXPECT_EQ(
                falha.mensagemComAviso().count(QStringLiteral(
                    "Verifique se o coletor zeltra esteja sendo executado! Feche-o e tente novamente!")),
                0);
        }
    }
    // The generators throw instead of messaging, so the messenger stays empty for both runs.
    EXPECT_TRUE(mensageiro.textos().isEmpty()) << "the screen shows the failure, once";
    // Only the blocking file remains; no partial XML reached the output folder.
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), QStringList{"arquivo"});
}

TEST_F(GeradoresAnuais, DebtsMapOfEntityOneMatchesTheGoldenDocumentAndReportsTheGaps) {
    TCanalAnualGravador canal;
    bool erro = false;
    const TEscolhasAnual e = escolhas();
    // erro starts false and ends true when a debt lacks a field.
    ASSERT_EQ(GeraMapaPrecatorios(*modulo, e, canal, erro), TResultadoAnual::Gravado);
    const QByteArray bytes =
        le(QDir(e.pasta).filePath(QStringLiteral("ZELTRA_PRECATORIOS_ISOLADO_2024.XML")));
    EXPECT_EQ(ComparaComOriginal(bytes, QStringLiteral("annual/precatorios_isolado.xml")), QString());
    EXPECT_EQ(ValidaContraXSD(bytes, kXsdPrecatorios), QString());
    EXPECT_TRUE(erro);
    const QString informe =
        QStringLiteral(" Entre no Módulo Contas > Cadatros Auxiliares > Dívida e informe");
    // Each gap message ends with the same pointer to the debt register, and the pair is compared
    // in order.
    EXPECT_EQ(canal.erros, (QStringList{QStringLiteral("Número da Ação não Informado!!!") + informe,
                                        QStringLiteral("Número de Ajuizamento não Informado!!!") + informe}));
    EXPECT_FALSE(bytes.contains("1899-12-30"));
}

TEST_F(GeradoresAnuais, AnEntityWithoutDebtsGetsTheNegativeDeclaration) {
    TCanalAnualGravador canal;
    bool erro = false;
    // Entity 2 has no debts in the demo copy, which leads to the negative declaration.
    const TEscolhasAnual e = escolhas(paIsolado, QStringLiteral("2"));
    ASSERT_EQ(GeraMapaPrecatorios(*modulo, e, canal, erro), TResultadoAnual::Gravado);
    const QByteArray bytes =
        le(QDir(e.pasta).filePath(QStringLiteral("ZELTRA_PRECATORIOS_ISOLADO_2024.XML")));
    EXPECT_EQ(ComparaComOriginal(bytes, QStringLiteral("annual/precatorios_negativa.xml")), QString());
    EXPECT_EQ(ValidaContraXSD(bytes, kXsdPrecatorios), QString());
    // erro is set even though the only error is an informative note.
    EXPECT_TRUE(erro);
    EXPECT_TRUE(canal.descricoes().contains(QStringLiteral("Declaração Negativa")));
    EXPECT_EQ(
        canal.erros,
        QStringList{QStringLiteral(
            "Informativo: Não foi informado nenhum precatório no cadastro de dívida do módulo contas")});
}

TEST_F(GeradoresAnuais, MunicipalityMapTakesEveryEntitysDebtsAndOddValuesStayReported) {
    // Debt 2 moves to entity 2 with type 9 and no presentation date, so the municipality map meets
    // both an out-of-range type and a missing date.
    executa("UPDATE DIVIDA SET EMPRESA = 2, TIPO_TCE = 9, DT_APRES_JUD = NULL WHERE PKDIV = 2");
    // The doubled quote escapes the apostrophe in SQL. The check below accepts either escaping of
    // the apostrophe and double quotes, but needs the ampersand and angle brackets escaped.
    executa("UPDATE DESFOR SET NOME = 'D''ÁVILA & \"FILHOS\" <LTDA> 1,5' WHERE CODIF = 2");
    TCanalAnualGravador canal;
    bool erro = false;
    const TEscolhasAnual e = escolhas(paConjunto);
    ASSERT_EQ(GeraMapaPrecatorios(*modulo, e, canal, erro), TResultadoAnual::Gravado);
    const QByteArray bytes =
        le(QDir(e.pasta).filePath(QStringLiteral("ZELTRA_PRECATORIOS_CONJUNTO_2024.XML")));
    // Two Precatorio elements show the moved debt still counts within the package.
    EXPECT_EQ(bytes.count("<prec:Precatorio>"), 2);
    EXPECT_TRUE(bytes.contains("<gen:Entidade>101</gen:Entidade>"));
    // Quotes, accents and a comma before a digit come out as the register holds them.
    EXPECT_TRUE(bytes.contains("D'\xc1VILA &amp; \"FILHOS\" &lt;LTDA&gt; 1,5") ||
                bytes.contains("D&apos;\xc1VILA &amp; &quot;FILHOS&quot; &lt;LTDA&gt; 1,5"))
        << bytes.toStdString();
    // A type outside 0 to 6 is logged without a description, not the previous debt's.
    EXPECT_TRUE(canal.descricoes().contains(QStringLiteral("Tipo Precatório: ")));
    EXPECT_TRUE(
        canal.erros.contains(QStringLiteral("Data de Apresentação não Informado!!! Entre no Módulo Contas > "
                                            "Cadatros Auxiliares > Dívida e informe")));
}

TEST_F(GeradoresAnuais, ThePrintListGroupsTheLinesOfEachEntity) {
    TCanalAnualGravador canal;
    ASSERT_EQ(GeraBalancos(*modulo, escolhas(paConjunto), canal), TResultadoAnual::Gravado);
    TClientDataSet lista;
    // CdsImp holds the lines GeraBalancos filled in the run above, and the print list is built
    // from them.
    PreparaRelatorioBalancos(modulo->CdsImp, lista);
    QStringList grupos;
    // Only rows that open an entity carry GRUPO, giving one label per entity in package order.
    for (lista.first(); !lista.eof(); lista.next())
        if (!lista.asString("GRUPO").isEmpty())
            grupos << lista.asString("GRUPO");
    EXPECT_EQ(grupos,
              (QStringList{QStringLiteral("Entidade: PREFEITURA MUNICIPAL DE VALE SERENO"),
                           QStringLiteral("Entidade: CÂMARA MUNICIPAL DE VALE SERENO"),
                           QStringLiteral("Entidade: INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES DE VALE SERENO"),
                           QStringLiteral("Entidade: SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO DE VALE SERENO")}));
    // Equal counts mean the grouping labels existing lines rather than adding or dropping rows.
    EXPECT_EQ(lista.recordCount(), modulo->CdsImp.recordCount());
}
