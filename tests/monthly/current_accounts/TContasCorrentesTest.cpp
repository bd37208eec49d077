// The current-accounts driver: file names and parts, the document of a small journal compared with its
// golden files and validated, and the stops before the builders.
#include "monthly/current_accounts/TContasCorrentes.h"
#include "bindings/TDocumentoMensal.h"
#include "core/Configuracao.h"
#include "core/GravaArquivoXML.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/monthly/current_accounts/FixtureContasCorrentes.h"
#include <QDir>
#include <QFile>

namespace {

TEST(ContasCorrentesNomesTest, FileNames) {
    struct Caso {
        const char* nome;
        int mes;
        const char* mesTexto;
        int parte;
        const char* arquivo;
    };
    const Caso casos[] = {
        {"whole document", 1, "Janeiro", 0, "BALANCETE-ISOLADO_2024_01_Janeiro_CONTAS-CORRENTES_A.XML"},
        {"part 3 after the extension", 3, "Março", 3,
         "BALANCETE-ISOLADO_2024_03_Março_CONTAS-CORRENTES_A.XML_Parte3"},
        {"part 7", 12, "Dezembro", 7, "BALANCETE-ISOLADO_2024_12_Dezembro_CONTAS-CORRENTES_A.XML_Parte7"},
        {"final closing", 14, "14º Encerramento Final", 0,
         "BALANCETE-ISOLADO_2024_14_14º Encerramento Final_CONTAS-CORRENTES_A.XML"},
    };
    // Each case's name follows the comparison into the failure message, so a failing row can be
    // told apart from the others in the loop.
    for (const auto& c : casos)
        EXPECT_EQ(TContasCorrentes::NomeArquivo("BALANCETE-ISOLADO", "2024", c.mes,
                                                QString::fromUtf8(c.mesTexto), c.parte),
                  QString::fromUtf8(c.arquivo))
            << c.nome;
}

TEST(ContasCorrentesNomesTest, PartsOfThePartialGeneration) {
    struct Caso {
        const char* nome;
        // Index i holds the check mark of part i+1, so the "only the third" case sets index 2 and
        // expects part 3.
        bool marcadas[7];
        int parte;
    };
    const Caso casos[] = {
        {"all seven: the whole document", {true, true, true, true, true, true, true}, 0},
        {"only the third", {false, false, true, false, false, false, false}, 3},
        {"only the seventh", {false, false, false, false, false, false, true}, 7},
        {"none", {false, false, false, false, false, false, false}, -1},
        {"two", {true, false, false, false, false, false, true}, -1},
        {"six", {true, true, true, true, true, true, false}, -1},
    };
    // ParteEscolhida reads the seven marks in one of three ways: all seven mean the whole document
    // (0), exactly one gives that part's 1-based number, and any other count gives -1. The cases
    // cover none, two and six.
    for (const auto& c : casos)
        EXPECT_EQ(TContasCorrentes::ParteEscolhida(c.marcadas), c.parte) << c.nome;
    // Part 3 goes from 12 to 14 because tag 13 belongs to no part. The same gap shows in the run's
    // status lines further down, which go from (12) to (14).
    EXPECT_EQ(TContasCorrentes::TagsDaParte(3), (std::vector<int>{10, 11, 12, 14, 15}));
    EXPECT_EQ(TContasCorrentes::TagsDaParte(7), (std::vector<int>{29, 30, 31, 32, 33, 34, 35, 36, 37, 38}));
    // The sizes of the seven lists add up to 37, which is tags 1 to 38 without 13. That is the
    // same count as the record-kind status lines of one full run.
    int kinds = 0;
    for (int p = 1; p <= 7; ++p)
        kinds += int(TContasCorrentes::TagsDaParte(p).size());
    EXPECT_EQ(kinds, 37);
}

// The record-kind table is the one list of the final closing's renames, which the common writer reads.
TEST(ContasCorrentesNomesTest, FinalClosingRenamesTheKindsTheTableMarks) {
    using namespace ZELTRA_CONTASCORRENTES_2023_A;
    // Writes one minimal element for each record kind in kRegistrosCC inside a single root, so the
    // writer sees every kind exactly once.
    QStringList linhas{"<ContasCorrentes>"};
    for (const TLinhaCC& l : kRegistrosCC)
        linhas << QStringLiteral("<%1><ContaContabil>1</ContaContabil></%1>").arg(l.tipo->elemento);
    linhas << "</ContasCorrentes>";
    // The writer rules are registered before anything is written, so this test does not rely on
    // another test having registered them first.
    RegistraRegrasEscritorMensais();
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath("CC_14.XML");
    // "_14" is the suffix passed to the writer. An element whose kind has renomeia14 set is
    // expected to come out as "<Name_14>", and any other element is expected to keep its name.
    GravaArquivoXML(linhas, alvo, "_14");
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString escrito = QString::fromLatin1(f.readAll());
    const QStringList renomeados = ElementosRenomeados14();
    for (const TLinhaCC& l : kRegistrosCC) {
        const QString e = QString::fromLatin1(l.tipo->elemento);
        SCOPED_TRACE(qPrintable(e));
        // Each kind is checked both ways against its renomeia14 flag: in the written file and in
        // ElementosRenomeados14. So the file and the list cannot drift apart without failing.
        EXPECT_EQ(escrito.contains("<" + e + "_14>"), l.tipo->renomeia14);
        EXPECT_EQ(renomeados.contains(e), l.tipo->renomeia14);
    }
    EXPECT_EQ(renomeados.size(), 34) << "tags 1 to 35, without 13";
}

// Points the program folder at the fixture's output folder before each test and clears it
// afterwards. Generated files land in `saida`, where `arquivo` reads them back.
class ContasCorrentes : public FixtureContasCorrentes {
protected:
    void SetUp() override {
        FixtureContasCorrentes::SetUp();
        DefinePastaPrograma(saida.path());
    }
    void TearDown() override {
        DefinePastaPrograma({});
        FixtureContasCorrentes::TearDown();
    }
    // One posting of available funds and one of a granting body, and the final posting of the year.
    void diarioPequeno() {
        // Keeps only postings 951 and 952 of the demo journal for the small run.
        executa("DELETE FROM CONDIA_TCE WHERE SEQUENCIA NOT IN (951, 952)");
        executa("DELETE FROM DESPES"); // no commitment without its journal postings
        executa("DELETE FROM RECEIT"); // no collection either
        // An IE 34 posting dated 31/12. The "closing without final postings" case in
        // StopsBeforeTheBuilders removes IE 34 rows to get its stop message.
        executa("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI, CODRE, FONGRUPO, "
                "VINGRUPO, VINCODIGO_DET, DATA_XML) VALUES (-1, 1, '2024-12-31', 34, '621200101', 0, 0, "
                "'11125001', '1', '110', '0000', '2024-12-31')");
        // DETALHA_14 = 'S' marks these accounts as detailed. The month-14 filters in the period
        // test keep only such accounts.
        executa("UPDATE CONPLA_TCE SET DETALHA_14 = 'S' WHERE BALCO IN ('111110101', '451120101')");
        // One commitment movement, schedule, due date and payable of each kind from 10 to 17.
        const struct {
            const char* conta;
            const char* ndoc;
            const char* ano;
        } movimentos[] = {{"622139101", "10", "2024"}, {"622139201", "11", "2024"},
                          {"213110201", "14", "2024"}, {"632100101", "15", "2023"},
                          {"622130401", "16", "2023"}, {"632900101", "17", "2023"}};
        // Every movement is a credit of 125.5 on 15/01 in unit 03/03001. Its document number is
        // the kind it stands for, from 10 to 17. The last three carry documents of 2023, not 2024.
        for (const auto& m : movimentos)
            executa("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI, UO, UE, NDOC, "
                    "ANO_DOC, "
                    "DATA_XML) VALUES (-1, 1, '2024-01-15', 4, :B, 0, 125.5, '03', '03001', :N, :A, "
                    "'2024-01-16')",
                    {{"B", m.conta}, {"N", m.ndoc}, {"A", m.ano}});
        executa(
            "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI, FONGRUPO, GRUPO_DES, "
            "MES, "
            "VINGRUPO, VINCODIGO_DET) VALUES (-1, 1, '2024-01-15', 4, '821150101', 0, 300, '1', '3', '02', "
            "'110', '000')");
        // The same mark as above, put on every account posted here, so month 14 also carries these
        // records.
        executa(
            "UPDATE CONPLA_TCE SET DETALHA_14 = 'S' WHERE BALCO IN ('622139101', '622139201', '213110201', "
            "'632100101', '622130401', '632900101', '821150101')");
    }
    QByteArray arquivo(const QString& nome) {
        QFile f(saida.filePath(nome));
        // A missing file yields an empty array rather than an error, so callers assert non-empty
        // before comparing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void gera(int mes) {
        // rodada prepares `mensais` for the month first; only then is a fresh generator built on
        // it and run.
        rodada(mes);
        TContasCorrentes(*mensais).contasCorrentes();
    }
};

// The same small journal is generated for January and then month 14. Each file is checked against
// its golden copy and its schema, and each run must leave one XML_CORRENTE row in PCASP_LOG.
TEST_F(ContasCorrentes, DocumentOfOneItemOfEachKind) {
    diarioPequeno();
    struct Caso {
        const char* nome;
        int mes;
        const char* arquivo;
        const char* original;
        const char* xsd;
    };
    const Caso casos[] = {
        {"January", 1, "BALANCETE-ISOLADO_2024_01_Janeiro_CONTAS-CORRENTES_A.XML",
         "monthly/current_accounts/contascorrentes_01.xml", "bindings/xsd/contascorrentes.xsd"},
        {"month 14 renames record elements", 14,
         "BALANCETE-ISOLADO_2024_14_14º Encerramento Final_CONTAS-CORRENTES_A.XML",
         "monthly/current_accounts/contascorrentes_14.xml",
         "monthly/current_accounts/contascorrentes_14.xsd"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The log is cleared for each case, so the check sees only this run's lines.
        canal.log.clear();
        gera(c.mes);
        // The only log lines allowed are exactly those that RegistrosAusentes(0) returns.
        EXPECT_EQ(canal.log, TContasCorrentes::RegistrosAusentes(0)) << canal.log.join("\n").toStdString();
        const QByteArray bytes = arquivo(QString::fromUtf8(c.arquivo));
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(ComparaComOriginal(bytes, QString::fromUtf8(c.original)), QString());
        EXPECT_EQ(ValidaContraXSD(bytes, QString::fromUtf8(c.xsd)), QString());
        // REF is the month padded to two digits, so month 1 looks for "01" and month 14 for "14".
        EXPECT_EQ(valor("SELECT COUNT(*) FROM PCASP_LOG WHERE TIPO_LANC = 'XML_CORRENTE' AND REF = :REF",
                        {{"REF", QString::number(c.mes).rightJustified(2, '0')}})
                      .toInt(),
                  1);
    }
    // canal.linhas is not cleared between the two cases, so it holds both runs in order. That is
    // why the expected list is one run repeated twice.
    QStringList descricoes;
    for (const auto& l : canal.linhas) {
        descricoes << l.descricao + "=" + QString::number(l.estado);
        if (l.descricao == "Descritor") {
            EXPECT_EQ(l.registros, "1") << "the header is one record";
        }
    }
    // One run gives the Descritor line and one line per record kind: 38 entries, each in state 1.
    const QStringList umaRodada{"Descritor=1",
                                "(1)DisponibilidadeFinanceira=1",
                                "(2)DomicilioBancario=1",
                                "(3)Credor/Fornecedor=1",
                                "(4)IdentificadorReceitas=1",
                                "(5)ReceitaArrecadar=1",
                                "(6)PrevisãoReceitaOrçamentária=1",
                                "(7)DotaçãoOrçamentária=1",
                                "(8)AlteraçãoDotaçãoOrçamentária=1",
                                "(9)EmissãoEmpenho=1",
                                "(10)ReforçoEmpenho=1",
                                "(11)AnulaçãoEmpenho=1",
                                "(12)CronogramaDesembolsoMensal=1",
                                "(14)VencimentoEmpenho=1",
                                "(15)InscricaoRPNaoProcessado=1",
                                "(16)PagamentoEmpenho=1",
                                "(17)CancelamentoRP=1",
                                "(18)ArrecadacaoDiaria=1",
                                "(19)ConcessaoAdiantamento=1",
                                "(20)UtilizadoAdiantamento=1",
                                "(21)DevolucaoAdiantamentos=1",
                                "(22)ConcessaoConvenios=1",
                                "(23)RecebimentoConvenios=1",
                                "(24)QuitacaoConvenios=1",
                                "(25)Contratos=1",
                                "(26)PreEmpenho=1",
                                "(27)DotacaoUtilizada=1",
                                "(28)EmpenhoEmitido=1",
                                "(29)LiquidacaoEmpenho=1",
                                "(30)OrgaoRecebedor=1",
                                "(31)TransferenciaPrevidenciaria=1",
                                "(32)OrgaoConcessor=1",
                                "(33)CronogramaTransferenciasFinanceiras=1",
                                "(34)CronogramaTransferenciasPrevidenciarias=1",
                                "(35)AntecipaçãoReceitaOrçamentária=1",
                                "(36)ContrapartidaVP=1",
                                "(37)ContratosGestao=1",
                                "(38)PrestacaoContasContratosGestao=1"};
    EXPECT_EQ((descricoes).join("\n").toStdString(), (umaRodada + umaRodada).join("\n").toStdString());
}

// The demo city hall's January and then February: February's openings agree with January's stored rows.
TEST_F(ContasCorrentes, DemoMonthsInSequence) {
    gera(1);
    // Only February's log is checked; January's run just stores the rows that February opens from.
    canal.log.clear();
    gera(2);
    EXPECT_EQ(canal.log, TContasCorrentes::RegistrosAusentes(0)) << canal.log.join("\n").toStdString();
    const QByteArray bytes = arquivo("BALANCETE-ISOLADO_2024_02_Fevereiro_CONTAS-CORRENTES_A.XML");
    EXPECT_TRUE(bytes.contains("<DisponibilidadeFinanceira>"));
    EXPECT_TRUE(bytes.contains("<OrgaoConcessor>"));
    EXPECT_EQ(ValidaContraXSD(bytes, "bindings/xsd/contascorrentes.xsd"), QString());
}

// The file goes inside a folder typed without its final separator, never beside it.
TEST_F(ContasCorrentes, TheFileGoesInsideAFolderTypedWithoutSeparator) {
    diarioPequeno();
    rodada(1);
    const QString pastaAno = saida.filePath("DIR2024");
    ASSERT_TRUE(QDir().mkpath(pastaAno));
    // CAM is set to a folder with no trailing separator. The last check shows the file name was
    // not glued onto the folder's text.
    mensais->CAM = pastaAno;
    TContasCorrentes(*mensais).contasCorrentes();
    EXPECT_EQ(canal.log, TContasCorrentes::RegistrosAusentes(0)) << canal.log.join("\n").toStdString();
    const QString nome = "BALANCETE-ISOLADO_2024_01_Janeiro_CONTAS-CORRENTES_A.XML";
    EXPECT_TRUE(QFile::exists(QDir(pastaAno).filePath(nome)));
    EXPECT_FALSE(QFile::exists(saida.filePath("DIR2024" + nome)));
}

// A document written as it is built that cannot be saved leaves no file, and the error line names it.
TEST_F(ContasCorrentes, AFailedSaveIsLoggedAndLeavesNoFile) {
    diarioPequeno();
    rodada(1);
    const QString nome = "BALANCETE-ISOLADO_2024_01_Janeiro_CONTAS-CORRENTES_A.XML";
    const QString alvo = saida.filePath(nome);
    ASSERT_TRUE(QDir().mkpath(alvo)); // a folder in the file's place: nothing can be saved there
    TContasCorrentes(*mensais).contasCorrentes();
    QStringList esperadas = TContasCorrentes::RegistrosAusentes(0);
    // The run must log exactly the expected lines plus one more, and that extra line comes last.
    ASSERT_EQ(canal.log.size(), esperadas.size() + 1) << canal.log.join("\n").toStdString();
    EXPECT_EQ(canal.log.mid(0, esperadas.size()), esperadas);
    canal.log = canal.log.mid(esperadas.size());
    EXPECT_TRUE(canal.log[0].startsWith("ERRO: Não foi possível gravar o arquivo \"" + alvo + "\""))
        << canal.log[0].toStdString();
    EXPECT_TRUE(QFileInfo(alvo).isDir());
    // "*.XML*" also matches "_ParteN" names, so no part file may be left behind either.
    EXPECT_EQ(QDir(saida.path()).entryList({"*.XML*"}, QDir::Files), QStringList{});
    // The last status line must show the failure state.
    EXPECT_EQ(canal.linhas.back().estado, int(eslFalhou));
    // A failed save leaves no XML_CORRENTE row in PCASP_LOG.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PCASP_LOG WHERE TIPO_LANC = 'XML_CORRENTE'").toInt(), 0);
}

TEST_F(ContasCorrentes, OnePartOnly) {
    diarioPequeno();
    for (bool& p : canal.partes)
        p = false;
    // Index 6 is part 7, whose tags 29 to 38 include OrgaoConcessor (32) but not
    // DisponibilidadeFinanceira (1). The file gets the "_Parte7" suffix.
    canal.partes[6] = true;
    gera(1);
    const QByteArray bytes = arquivo("BALANCETE-ISOLADO_2024_01_Janeiro_CONTAS-CORRENTES_A.XML_Parte7");
    EXPECT_TRUE(bytes.contains("<OrgaoConcessor>"));
    EXPECT_FALSE(bytes.contains("<DisponibilidadeFinanceira>"));
    EXPECT_FALSE(QFile::exists(saida.filePath("BALANCETE-ISOLADO_2024_01_Janeiro_CONTAS-CORRENTES_A.XML")));
}

// Each case must stop with a single message in the channel and write no XML file of any kind.
TEST_F(ContasCorrentes, StopsBeforeTheBuilders) {
    struct Caso {
        const char* nome;
        int mes;
        const char* entidade;
        const char* preparo;
        bool duasPartes;
        QString mensagem;
    };
    const Caso casos[] = {
        {"two parts checked", 1, "1", nullptr, true, "Marcar apenas 1 parte por vez!"},
        {"journal not posted up to the month's end", 4, "1", nullptr, false,
         "XML não pode ser Gerado! Efetue o lançamento de Rotina do diário pelo menos até o dia 30/04/2024!"},
        {"a closing without final postings", 13, "1", "DELETE FROM CONDIA_TCE WHERE IE = 34", false,
         "Não foi encontrado nenhum lançamento de finalização! Portanto não será possível calcular o "
         "balancete!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.preparo)
            executa(c.preparo);
        // When a case does not need two marked parts, all seven parts are marked, which is the
        // whole document. Otherwise parts 1 and 2 alone are marked.
        for (bool& p : canal.partes)
            p = !c.duasPartes;
        if (c.duasPartes)
            canal.partes[0] = canal.partes[1] = true;
        // The roteiro is cleared for each case, so textosCanal returns only this case's message.
        canal.roteiro.limpa();
        // Month 4 expects the journal to be posted up to the month's last day, which the message
        // gives as 30/04/2024.
        rodada(c.mes, c.entidade);
        TContasCorrentes(*mensais).contasCorrentes();
        EXPECT_EQ(textosCanal(), QStringList{c.mensagem});
        EXPECT_EQ(QDir(saida.path()).entryList({"*.XML*"}, QDir::Files), QStringList{});
    }
}

// A January run corrects entity 1's journal and nothing else. Posting 951 goes back to 110/000,
// and a null or '99' source group becomes '1'. Entity 2's rows stay unchanged, and the journal
// lock date is restored.
TEST_F(ContasCorrentes, JournalCorrectionsOfTheEntity) {
    executa("UPDATE CONDIA_TCE SET VINGRUPO = '001', VINCODIGO = '001' WHERE SEQUENCIA = 951");
    executa("UPDATE CONDIA_TCE SET FONGRUPO = NULL WHERE SEQUENCIA = 953");
    executa("UPDATE CONDIA_TCE SET FONGRUPO = '99' WHERE SEQUENCIA IN (954, 955)");
    // Counted before the run, so the later check proves entity 2's null sources were left as they
    // were.
    const int semFonteOutra =
        valor("SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = 2 AND FONGRUPO IS NULL").toInt();
    // The lock is moved to 31/03 before the run, so the final check can see it restored to that
    // same date.
    executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-03-31' WHERE EMPRESA = 1");
    gera(1);
    EXPECT_EQ(valor("SELECT VINGRUPO || '/' || VINCODIGO FROM CONDIA_TCE WHERE SEQUENCIA = 951").toString(),
              "110/000");
    EXPECT_EQ(valor("SELECT LIST(FONGRUPO, ',') FROM (SELECT FONGRUPO FROM CONDIA_TCE WHERE SEQUENCIA IN "
                    "(953, 954, 955) ORDER BY SEQUENCIA)")
                  .toString(),
              "1,1,1");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = 2 AND FONGRUPO IS NULL").toInt(),
              semFonteOutra)
        << "another entity's journal is not touched";
    EXPECT_EQ(valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1").toDate(), QDate(2024, 3, 31))
        << "the journal lock is put back";
}

TEST_F(ContasCorrentes, NoDefaultSourceLeavesTheSourcesAlone) {
    executa("DELETE FROM FONGRUPO WHERE FONGRUPO = '1'");
    // Builds "all rows/rows with a source/rows with source 1" for entity 1, and this text must be
    // the same before and after the run.
    const QString fontes =
        "SELECT COUNT(*) || '/' || COUNT(FONGRUPO) || '/' || SUM(CASE WHEN FONGRUPO = '1' THEN 1 "
        "ELSE 0 END) FROM CONDIA_TCE WHERE UG = 1";
    const QString antes = valor(fontes).toString();
    gera(1);
    EXPECT_EQ(valor(fontes).toString(), antes);
}

} // namespace

// The fifth part of the current accounts alone on the demo, January to March: valid files; February's and
// March's openings agree with the month before (January's are looked for in an exercise the demo does not
// hold). The fourth and fifth parts of the opening, a regular and the final closing month on the demo: every
// kind of them runs without a line and the files are valid, the final closing's with its renamed elements.
TEST_F(ContasCorrentes, DemoPartsFourAndFiveOfOpeningRegularAndFinalMonths) {
    executa("UPDATE CADCLI SET CONSIDERA_ANOANT = 'N'"); // January is not compared with the year before
    struct Caso {
        const char* nome;
        int mes;
        const char* arquivo;
        const char* xsd;
        const char* parte4; // an element the part holds, or none
        const char* parte5;
    };
    const Caso casos[] = {
        {"January", 1, "BALANCETE-ISOLADO_2024_01_Janeiro_CONTAS-CORRENTES_A.XML",
         "bindings/xsd/contascorrentes.xsd", "<ArrecadacaoDiaria>", "<DotacaoUtilizada>"},
        {"February", 2, "BALANCETE-ISOLADO_2024_02_Fevereiro_CONTAS-CORRENTES_A.XML",
         "bindings/xsd/contascorrentes.xsd", "<ArrecadacaoDiaria>", "<PreEmpenho>"},
        {"final closing", 14, "BALANCETE-ISOLADO_2024_14_14º Encerramento Final_CONTAS-CORRENTES_A.XML",
         "monthly/current_accounts/contascorrentes_14.xsd", nullptr, nullptr},
    };
    for (const Caso& c : casos)
        for (int parte : {4, 5}) {
            // Each month is run once per part, with only that part marked. The log must stay empty
            // and the "_ParteN" file must pass the schema.
            SCOPED_TRACE(QString("%1, part %2").arg(c.nome).arg(parte).toStdString());
            for (bool& p : canal.partes)
                p = false;
            canal.partes[parte - 1] = true;
            canal.log.clear();
            gera(c.mes);
            EXPECT_EQ(canal.log.join("\n").toStdString(), "");
            const QByteArray bytes =
                arquivo(QString::fromUtf8(c.arquivo) + "_Parte" + QString::number(parte));
            ASSERT_FALSE(bytes.isEmpty());
            EXPECT_EQ(ValidaContraXSD(bytes, QString::fromUtf8(c.xsd)), QString());
            // The final closing has no element to look for, so only its schema check applies.
            if (const char* e = parte == 4 ? c.parte4 : c.parte5) {
                EXPECT_TRUE(bytes.contains(e)) << e;
            }
        }
}

TEST_F(ContasCorrentes, DemoPart5MonthByMonth) {
    for (bool& p : canal.partes)
        p = false;
    canal.partes[4] = true;
    const char* const arquivos[] = {"BALANCETE-ISOLADO_2024_01_Janeiro_CONTAS-CORRENTES_A.XML_Parte5",
                                    "BALANCETE-ISOLADO_2024_02_Fevereiro_CONTAS-CORRENTES_A.XML_Parte5",
                                    "BALANCETE-ISOLADO_2024_03_Março_CONTAS-CORRENTES_A.XML_Parte5"};
    for (int mes = 1; mes <= 3; ++mes) {
        SCOPED_TRACE(mes);
        canal.log.clear();
        gera(mes);
        // January's log is not checked, because its openings are looked for in an exercise the
        // demo does not hold.
        if (mes > 1) {
            EXPECT_EQ(canal.log.join("\n").toStdString(), "");
        }
        const QByteArray bytes = arquivo(QString::fromUtf8(arquivos[mes - 1]));
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(ValidaContraXSD(bytes, "bindings/xsd/contascorrentes.xsd"), QString());
        EXPECT_TRUE(bytes.contains("<DotacaoUtilizada>"));
    }
    // The advance, agreement, contract and pre-commitment items of February and March, and their
    // creditors by document type.
    struct Caso {
        const char* nome;
        int mes;
        const char* trecho;
    };
    const Caso casos[] = {
        {"advance paid in February", 2, "<ConcessaoAdiantamentos>"},
        {"advance paid again in March", 3, "<DataPagamento>2024-03-05</DataPagamento>"},
        {"advance used", 3, "<UtilizadoAdiantamentos>"},
        {"advance returned", 3, "<DevolucaoAdiantamentos>"},
        {"advance's creditor by CPF", 3, "<gen:CPF Tipo=\"02\">"},
        {"agreement granted", 2, "<ConcessaoConvenios>"},
        {"agreement's date", 2, "<DataConcessao>2024-02-12</DataConcessao>"},
        {"generic inscription", 2, "<gen:InscricaoGenerica Tipo=\"04\">"},
        {"agreement received", 2, "<RecebimentoConvenios>"},
        {"special identification", 2, "<gen:IdentificacaoEspecial Tipo=\"03\">"},
        {"agreement settled", 3, "<QuitacaoConvenios>"},
        {"contract", 2, "<Contratos>"},
        {"contract's creditor by CNPJ", 3, "<gen:CNPJ Tipo=\"01\">"},
        {"pre-commitment without dots", 2,
         "<ClassificacaoEconomicaDespesa>33903000</ClassificacaoEconomicaDespesa>"},
        {"all-zero pre-commitment kept", 2, "<NumeroProcessoNoOrgao>16/2024</NumeroProcessoNoOrgao>"},
    };
    // These checks read files already written by the loop above; nothing is generated again.
    for (const Caso& c : casos) {
        const QByteArray bytes = arquivo(QString::fromUtf8(arquivos[c.mes - 1]));
        EXPECT_TRUE(bytes.contains(c.trecho)) << c.nome;
    }
    // March opens the contract with February's final balance.
    EXPECT_EQ(linhasTabela("ADP_CCR_CONTRATOS", "SALDOINICIAL, NATINICIAL, SALDOFINAL", "03"),
              QStringList{"36000.00|C|33000.00"});
}
