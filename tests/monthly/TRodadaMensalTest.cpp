// The monthly run over the demo municipality: its checks, the order of its phases, cancel, the
// error log, and what it records (DESCRITOR) and moves (the journal lock) only when all went well.
#include "monthly/TRodadaMensal.h"
#include "core/TDM.h"
#include "core/TErroZeltra.h"
#include "core/TRestauracaoRodada.h"
#include "monthly/TArquivosOutraEntidade.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/monthly/FixtureRodada.h"
#include <functional>

namespace {

using Rodada = FixtureRodada;

// The written file against the test schema, which knows the plain root only.
QString ValidaBalancete(QByteArray bytes) {
    // Closing months write the root as BalanceteContabilGeral_13 or _14, but the schema knows only
    // the plain name, so both tags are renamed before validating. The opening tag is matched with
    // its trailing space so its attributes stay: "<BalanceteContabilGeral_13 xmlns" becomes
    // "<BalanceteContabilGeral xmlns".
    for (const char* sufixo : {"_13", "_14"}) {
        bytes.replace(QByteArray("BalanceteContabilGeral") + sufixo + " ", "BalanceteContabilGeral ");
        bytes.replace(QByteArray("</BalanceteContabilGeral") + sufixo + ">", "</BalanceteContabilGeral>");
    }
    return ValidaContraXSD(bytes, "bindings/xsd/balancete.xsd");
}

// The default January run of entity 1 leaves no log line, ends in the success box, writes the
// January file, records one unstored CONTABIL row and moves the journal lock to the month's last
// day.
TEST_F(Rodada, MonthOneWritesRecordsAndMovesTheLock) {
    mensais->GerarXML();
    EXPECT_EQ(canal.log, QStringList());
    EXPECT_TRUE(textosCanal().contains("Arquivos gerados com sucesso!"))
        << textosCanal().join("\n").toStdString();
    EXPECT_TRUE(QFile::exists(arquivo(1, "JANEIRO")));
    EXPECT_EQ(
        conta("SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_QORN = 1 AND MES = '01' AND EXERC = 2024 AND "
              "TIPO = 'CONTABIL' AND ARMAZENADO = 'N'"),
        1);
    EXPECT_EQ(trava(1), "31.01.2024");
}

// A document an earlier put-back left aside when its process ended goes back under its name before the
// run writes, with a warning that names it; the run still succeeds.
TEST_F(Rodada, ADocumentLeftAsideByAnEndedPutBackGoesBackUnderItsName) {
    const QString fevereiro = arquivo(2, "FEVEREIRO");
    {
        // The inner block closes the file, so its bytes are on disk before the run looks for the
        // set-aside name.
        QFile f(fevereiro + ".desfeito");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("fevereiro enviado");
    }
    mensais->GerarXML();
    // The content survives under the plain name, so the file was renamed back and not rewritten by
    // this January run.
    EXPECT_EQ(le(fevereiro), "fevereiro enviado");
    EXPECT_FALSE(QFile::exists(fevereiro + ".desfeito"));
    // The warning gives the full path with native separators but only the file name for the
    // set-aside copy.
    EXPECT_EQ(canal.log, QStringList{"AVISO: O arquivo \"" + QDir::toNativeSeparators(fevereiro) +
                                     "\", deixado como \"" + QFileInfo(fevereiro).fileName() +
                                     ".desfeito\" por uma restauração interrompida, voltou ao seu nome."});
    EXPECT_EQ(textosCanal().last(), "Arquivos gerados com sucesso!");
    EXPECT_TRUE(QFile::exists(arquivo(1, "JANEIRO")));
}

} // namespace

namespace {

using RodadaMensal = FixtureRodada;

// A message appears only for the rows marked true: 8.25.25.2415 and 9.25.1564.67 get one, while
// the next build of each, "7.1" and the empty text get none.
TEST(VersaoAbertura, Table) {
    const std::pair<const char*, bool> casos[] = {
        {"8.25.25.2415", true},  {"8.25.25.2416", false}, {"9.25.1564.67", true},
        {"9.25.1564.68", false}, {"7.1", false},          {"", false},
    };
    for (const auto& [versao, para] : casos)
        EXPECT_EQ(!TRodadaMensal::MensagemVersaoAbertura(versao).isEmpty(), para) << versao;
    // "9.1" gets the 9-series text naming 9.25.1564.68, its two parts joined by "\r\r".
    EXPECT_EQ(TRodadaMensal::MensagemVersaoAbertura("9.1").toStdString(),
              "Abertura do Exercício efetuada com uma versão desatualizada do Diário Razão (vrs. lançada "
              "9.1)!!!\r\r"
              "Atualização do Diário Razão Web necessária é a vrs 9.25.1564.68 ou superior.");
}

// 2024 is a leap year, so February ends on the 29th; months 13 and 14 both close on 31 December.
TEST(FimPeriodoRodada, LastDayOfTheMonthAndDecemberForTheClosings) {
    EXPECT_EQ(TRodadaMensal::FimPeriodo(4, 2023), QDate(2023, 4, 30));
    EXPECT_EQ(TRodadaMensal::FimPeriodo(2, 2024), QDate(2024, 2, 29));
    EXPECT_EQ(TRodadaMensal::FimPeriodo(13, 2024), QDate(2024, 12, 31));
    EXPECT_EQ(TRodadaMensal::FimPeriodo(14, 2024), QDate(2024, 12, 31));
}

// An empty phase set offers only the trial balance; once contasCorrentes is assigned, current
// accounts are offered. Pension documents are recorded in DESCRITOR under the type FUNDOINV.
TEST(DocumentosOferecidos, OnlyRegisteredGeneratorsBesidesTheTrialBalance) {
    TFasesMensais fases;
    EXPECT_TRUE(DocumentoDisponivel(TDocumentoRodada::ContaContabil, fases));
    EXPECT_FALSE(DocumentoDisponivel(TDocumentoRodada::ContaCorrente, fases));
    EXPECT_FALSE(DocumentoDisponivel(TDocumentoRodada::Cadastros, fases));
    EXPECT_FALSE(DocumentoDisponivel(TDocumentoRodada::Conciliacao, fases));
    EXPECT_FALSE(DocumentoDisponivel(TDocumentoRodada::Previdencia, fases));
    fases.contasCorrentes = [](TdmMensais&) {};
    EXPECT_TRUE(DocumentoDisponivel(TDocumentoRodada::ContaCorrente, fases));
    EXPECT_EQ(TipoDescritor(TDocumentoRodada::Previdencia), "FUNDOINV");
}

// One closing case: the month, its name as used in the file name, and the lock before and after
// the run.
struct CasoFechamento {
    const char* nome;
    int mes;
    const char* nomeMes;
    const char* travaAntes; // nullptr: none stored
    // The lock as trava() prints it, dd.MM.yyyy, or empty when there is none.
    const char* travaDepois;
};

// Each case runs the same fixture with a different closing month and starting lock, so state is
// reset at the top of the loop.
TEST_F(RodadaMensal, ClosingMonthsWriteTheDocumentAndMoveTheLockByTheirRule) {
    const CasoFechamento casos[] = {
        {"month 13 with a lock moves it to 31 December", 13, "ENCERRAMENTO PARCIAL", "2024-11-30",
         "31.12.2024"},
        {"month 13 without a lock leaves none", 13, "ENCERRAMENTO PARCIAL", nullptr, ""},
        {"month 14 moves nothing", 14, "ENCERRAMENTO FINAL", "2024-11-30", "30.11.2024"},
    };
    for (const CasoFechamento& c : casos) {
        SCOPED_TRACE(c.nome);
        // The same lock, or null, goes on every entity, so no earlier case's move carries over.
        executa("UPDATE TABEMPRESA SET TRAVADIARIO = :T",
                {{"T", c.travaAntes ? QVariant(QDate::fromString(c.travaAntes, Qt::ISODate)) : QVariant()}});
        // Clears rows of earlier cases, so the count below sees only this run's row.
        executa("DELETE FROM DESCRITOR");
        escolhe(c.mes, c.nomeMes);
        // Drops answers and boxes left from the previous case.
        canal.roteiro.limpa();
        mensais->GerarXML();
        EXPECT_EQ(canal.log, QStringList());
        EXPECT_TRUE(textosCanal().contains("Arquivos gerados com sucesso!"));
        EXPECT_TRUE(QFile::exists(arquivo(c.mes, c.nomeMes)));
        EXPECT_EQ(ValidaBalancete(le(arquivo(c.mes, c.nomeMes))), QString());
        EXPECT_TRUE(
            le(arquivo(c.mes, c.nomeMes))
                .contains(c.mes == 13 ? "<BalanceteContabilGeral_13 " : "<BalanceteContabilGeral_14 "));
        // The month is bound as QString::number(c.mes), so "13" or "14".
        EXPECT_EQ(
            conta(
                "SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_QORN = 1 AND MES = :MM AND TIPO = 'CONTABIL' "
                "AND ARMAZENADO = 'N'",
                {{"MM", QString::number(c.mes)}}),
            1);
        // Month 13 moves a 30 November lock to 31 December and leaves an absent lock absent; month
        // 14 keeps 30 November.
        EXPECT_EQ(trava(1), QString(c.travaDepois));
        // The client-level lock in CADCLI stays null in every case.
        EXPECT_EQ(valor("SELECT TRAVADIARIO FROM CADCLI"), QVariant());
    }
}

TEST_F(RodadaMensal, CancelRecordsNothingAndLeavesTheLock) {
    executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2023-12-31' WHERE EMPRESA = 1");
    // The cancel is requested while the run processes messages, so it lands mid-run and the
    // scripted Yes below confirms the "Cancelar?" box.
    canal.aoProcessarMensagens = [this] { mensais->PedeCancelamento(); };
    canal.roteiro.responde(mrYes); // "Cancelar?"
    mensais->GerarXML();
    EXPECT_TRUE(textosCanal().contains("Cancelar?"));
    EXPECT_EQ(textosCanal().last(), "Operação cancelada pelo usuário!");
    EXPECT_FALSE(textosCanal().contains("Arquivos gerados com sucesso!"));
    EXPECT_FALSE(QFile::exists(arquivo(1, "JANEIRO")));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '01' AND TIPO = 'CONTABIL'"), 0);
    // The lock set before the run is untouched, and no DESCRITOR row or January file exists.
    EXPECT_EQ(trava(1), "31.12.2023");
    // The closing steps ran: the button is back and the next run starts uncancelled.
    EXPECT_TRUE(canal.botaoGerarVisivel);
    EXPECT_FALSE(canal.timerAtivo);
    // CANCELA is cleared again, so a following run does not start cancelled.
    EXPECT_FALSE(mensais->CANCELA());
    // The cancelled run says so: its row red, a log line naming the document, the bars at zero.
    ASSERT_FALSE(canal.linhas.empty());
    // The last progress row ends in the failed state.
    EXPECT_EQ(canal.linhas.back().estado, int(eslFalhou));
    EXPECT_TRUE(canal.log.contains(LinhaCancelamento(QFileInfo(arquivo(1, "JANEIRO")).fileName())))
        << canal.log.join("\n").toStdString();
    // The caption stays empty because no file was written; both progress bars go back to zero.
    EXPECT_EQ(canal.legenda(), QString()) << "the file was not written";
    EXPECT_EQ(canal.posicaoBarra(TBarra::Progresso), 0);
    EXPECT_EQ(canal.posicaoBarra(TBarra::Progtotal), 0);
}

TEST_F(RodadaMensal, AnErrorLogLineRecordsNothingAndLeavesTheLock) {
    // Joint package: entity 2 (TIPO 2, sending) has no trial balance for January yet.
    escolhe(1, "JANEIRO", 1);
    mensais->GerarXML();
    ASSERT_FALSE(canal.log.isEmpty());
    EXPECT_TRUE(
        canal.log.contains("XML Conta-Contábil Isolado da Entidade 2-CÂMARA MUNICIPAL DE VALE SERENO não foi "
                           "gerado para o Mês de Referencia"))
        << canal.log.join("\n").toStdString();
    // Nothing was written, so no file is announced.
    EXPECT_EQ(textosCanal().last(),
              "Nenhum arquivo foi gerado, verifique os erros encontrados na aba \"Log Erros\"!");
    // Errors switch the screen to the error-log tab.
    EXPECT_EQ(canal.aba, int(abaErros));
    EXPECT_FALSE(QFile::exists(arquivo(1, "JANEIRO", "BALANCETE-CONJUNTO")));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR"), 0);
    // Entity 1 had no lock and still has none.
    EXPECT_EQ(trava(1), "");
}

// A run with findings keeps the trial balance it wrote; what was staged for a file that was not written,
// whose undo fails again at the end, is told in the log and in the closing box.
TEST_F(RodadaMensal, AFindingsRunSaysWhenStagingOfAFileNotWrittenCouldNotBeUndone) {
    // A path in the output folder that the run never writes.
    const QString naoGravado = QDir(pastaSaida()).filePath("NAO_GRAVADO.XML");
    // The stubbed reconciliation stages an undo that throws, bound to the unwritten file, and logs
    // an ERRO line, so the run ends with findings and the undo is tried again at the end, where it
    // fails.
    FasesMensais().conciliacao = [naoGravado](TdmMensais& m, const QString&) {
        m.restauracao->GuardaDesfazer([](TConexao&) { throw TErroZeltra("desfazer recusado"); }, naoGravado);
        m.adicionaLinhaMemo("ERRO: o arquivo da conciliação não foi gravado");
    };
    mensais->escolhas.conciliacao = true;
    mensais->GerarXML();
    EXPECT_TRUE(QFile::exists(arquivo(1, "JANEIRO")));
    // The closing box adds a sentence saying the staged records could not all be undone.
    EXPECT_EQ(textosCanal().last(),
              "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!\r\r"
              "Os registros gravados para arquivos que não foram gerados não puderam ser "
              "todos desfeitos.");
    // Exactly one log line names the native path and carries the thrown message text.
    EXPECT_EQ(canal.log
                  .filter("ERRO: Os registros do banco de dados gravados para o arquivo \"" +
                          QDir::toNativeSeparators(naoGravado) +
                          "\", que não foi gravado, não puderam ser desfeitos: desfazer recusado")
                  .size(),
              1)
        << canal.log.join("\n").toStdString();
    // A run with findings records no DESCRITOR row and moves no lock, though the trial balance
    // file stays.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR"), 0);
    EXPECT_EQ(trava(1), "");
}

TEST_F(RodadaMensal, MissingPreviousYearLoadIsAnErrorOfTheRun) {
    int chamadas = 0, importacoes = 0;
    // The stubbed load does nothing, so the previous year stays unloaded; the load is tried once
    // and the current-account phase is never reached.
    FasesMensais().contasCorrentes = [&](TdmMensais&) { ++chamadas; };
    FasesMensais().carregaXMLAnterior = [&](TdmMensais&) { ++importacoes; };
    mensais->escolhas.contaCorrente = true;
    mensais->GerarXML();
    EXPECT_EQ(chamadas, 0);
    EXPECT_EQ(importacoes, 1);
    // The trial balance written before it stays, and the run records nothing.
    EXPECT_EQ(canal.log,
              QStringList{"Existem XMLs (Conta-Corrente) da Entidade referente ao exercício anterior que "
                          "não foram carregados!"});
    EXPECT_TRUE(QFile::exists(arquivo(1, "JANEIRO")));
    EXPECT_EQ(textosCanal().last(), "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE EXERC = 2024"), 0);
    EXPECT_EQ(trava(1), "");
}

TEST_F(RodadaMensal, MonthFourteenWritesTheCurrentAccountsFirst) {
    // A month-14 current-account row of 2023, the previous year.
    executa(
        "INSERT INTO DESCRITOR (PK_DESCRITOR, ENTIDADE_QORN, MES, EXERC, TIPO) VALUES (-1, 1, '14', 2023, "
        "'CORRENTE')");
    QStringList ordem;
    // Records whether the month-14 trial balance already exists when the current-account phase
    // runs; the expected "corrente" shows it ran before the trial balance.
    FasesMensais().contasCorrentes = [&](TdmMensais& m) {
        ordem << (QFile::exists(arquivo(14, "ENCERRAMENTO FINAL")) ? "contabil antes" : "corrente");
        EXPECT_EQ(m.Mes(), 14);
    };
    mensais->escolhas.contaCorrente = true;
    escolhe(14, "ENCERRAMENTO FINAL");
    mensais->escolhas.contaCorrente = true;
    mensais->GerarXML();
    EXPECT_EQ(ordem, QStringList{"corrente"});
    EXPECT_TRUE(QFile::exists(arquivo(14, "ENCERRAMENTO FINAL")));
    // Both month-14 rows of 2024 are recorded unstored, one CONTABIL and one CORRENTE.
    EXPECT_EQ(
        conta(
            "SELECT COUNT(*) FROM DESCRITOR WHERE EXERC = 2024 AND MES = '14' AND ARMAZENADO = 'N' AND TIPO "
            "IN ('CONTABIL', 'CORRENTE')"),
        2);
    // The PCASP connection is closed when the run ends.
    EXPECT_FALSE(mensais->dm().ConexaoPCASP.conectado());
}

TEST_F(RodadaMensal, ASecondRunResetsTheStoredMarkOfThePeriod) {
    executa("INSERT INTO DESCRITOR (PK_DESCRITOR, ENTIDADE_QORN, MES, EXERC, TIPO, ARMAZENADO) VALUES (-1, "
            "1, '01', "
            "2024, 'CONTABIL', 'S')");
    // The Yes answers the stored-period question, so the run goes on and resets the mark to 'N'.
    mensageiro.responde(mrYes); // "O Mês selecionado esta com o zeltra armazenado, deseja continuar?"
    mensais->GerarXML();
    EXPECT_EQ(mensageiro.textos().value(0),
              "O Mês selecionado esta com o zeltra armazenado, deseja continuar?");
    EXPECT_EQ(valor("SELECT ARMAZENADO FROM DESCRITOR WHERE MES = '01' AND TIPO = 'CONTABIL'").toString(),
              "N");
}

TEST_F(RodadaMensal, AStoredPeriodEndsTheRunOnNo) {
    executa("INSERT INTO DESCRITOR (PK_DESCRITOR, ENTIDADE_QORN, MES, EXERC, TIPO, ARMAZENADO) VALUES (-1, "
            "1, '01', "
            "2024, 'CONTABIL', 'S')");
    // No ends the run before anything is written, and the stored mark stays 'S'.
    mensageiro.responde(mrNo);
    mensais->GerarXML();
    EXPECT_FALSE(QFile::exists(arquivo(1, "JANEIRO")));
    EXPECT_EQ(valor("SELECT ARMAZENADO FROM DESCRITOR WHERE MES = '01'").toString(), "S");
}

TEST_F(RodadaMensal, AStoredPeriodQuestionDefaultsToNo) {
    executa("INSERT INTO DESCRITOR (PK_DESCRITOR, ENTIDADE_QORN, MES, EXERC, TIPO, ARMAZENADO) VALUES (-1, "
            "1, '01', 2024, 'CONTABIL', 'S')");
    // No answer is scripted, so the box's default button decides; it is No, and the run stops as
    // on No.
    mensais->GerarXML(); // the question is just confirmed
    ASSERT_EQ(mensageiro.mostradas().size(), 1u);
    EXPECT_EQ(mensageiro.mostradas()[0].botaoPadrao, int(mbNo));
    EXPECT_FALSE(QFile::exists(arquivo(1, "JANEIRO")));
    EXPECT_EQ(valor("SELECT ARMAZENADO FROM DESCRITOR WHERE MES = '01'").toString(), "S");
}

// Earlier periods not yet stored at the court open the stored-months screen, in either scope; stored
// ones do not.
TEST_F(RodadaMensal, EarlierPeriodsAwaitingTheCourtOpenTheStoredMonthsScreen) {
    // Each case sets the scope and January's mark, then runs February.
    struct Caso {
        const char* nome;
        bool porCodigo;
        const char* armazenado; // of January's trial balance; null: empty
        bool abre;
    };
    const Caso casos[] = {
        {"entity, not stored", false, "N", true},        {"entity, empty mark", false, nullptr, true},
        {"entity, stored", false, "S", false},           {"court code, not stored", true, "N", true},
        {"court code, empty mark", true, nullptr, true}, {"court code, stored", true, "S", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM DESCRITOR");
        // 'G' in ADP_TIPOBALANC selects the court-code scope; null selects the single entity.
        executa(c.porCodigo ? "UPDATE CADCLI SET ADP_TIPOBALANC = 'G'"
                            : "UPDATE CADCLI SET ADP_TIPOBALANC = NULL");
        // January's trial balance row for entity 1, with the case's mark or null.
        executa("INSERT INTO DESCRITOR (PK_DESCRITOR, ENTIDADE_QORN, MES, EXERC, TIPO, ARMAZENADO) VALUES "
                "(-1, 1, "
                "'01', 2024, 'CONTABIL', :A)",
                {{"A", c.armazenado ? QVariant(QString(c.armazenado)) : QVariant()}});
        QStringList aberturas;
        // Replaces the screen with a recorder of the month and court code it would open with.
        FasesMensais().armazenado = [&](TdmMensais&, const QString& mes, const QString& codigo, bool) {
            aberturas << mes + " " + codigo;
        };
        escolhe(2, "FEVEREIRO");
        mensais->GerarXML();
        // When opened, it gets the generated month "02" and the client's court code "101".
        EXPECT_EQ(aberturas, c.abre ? QStringList{"02 101"} : QStringList{});
    }
}

TEST_F(RodadaMensal, CourtCodePackageRecordsEveryEntityOfTheCode) {
    // Court-code scope, with entity 3 given code 101 as well, so the package covers entities 1 and
    // 3.
    executa("UPDATE CADCLI SET ADP_TIPOBALANC = 'G'");
    executa("UPDATE TABEMPRESA SET CODZELTRA = 101 WHERE EMPRESA = 3");
    mensais->GerarXML();
    EXPECT_EQ(canal.log, QStringList());
    EXPECT_EQ(
        conta(
            "SELECT COUNT(*) FROM DESCRITOR WHERE MES = '01' AND TIPO = 'CONTABIL' AND ENTIDADE_QORN IN (1, "
            "3)"),
        2);
    // The run keeps the court code it used.
    EXPECT_EQ(mensais->CODZELTRA, "101");
}

// The court-code package clears the stale closing postings of every entity of the code, and only theirs.
TEST_F(RodadaMensal, CourtCodePackageClearsTheStaleClosingPostingsOfItsEntities) {
    executa("UPDATE CADCLI SET ADP_TIPOBALANC = 'G'");
    executa("UPDATE TABEMPRESA SET CODZELTRA = 101 WHERE EMPRESA = 3");
    // One IE 34 posting dated 30 December for each of entities 1, 2 and 3, with sequences 5001 to
    // 5003.
    for (int ug : {1, 2, 3})
        executa("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI) VALUES (:S, :UG, "
                "'2024-12-30', 34, '621200101', 1, 0)",
                {{"S", 5000 + ug}, {"UG", ug}});
    QFile::remove(programa.path() + "/ZELTRA.INI"); // no SIAFI code: the run stops after the deletion
    mensais->GerarXML();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CONDIA_TCE WHERE SEQUENCIA IN (5001, 5003)"), 0);
    // Entity 2 has another court code, so its posting stays.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CONDIA_TCE WHERE SEQUENCIA = 5002"), 1) << "another court code";
}

TEST_F(RodadaMensal, StaleClosingPostingsGoAndTheLockComesBackWhenALaterCheckStops) {
    executa("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI) VALUES (5000, 1, "
            "'2024-12-30', "
            "34, '621200101', 1, 0)");
    // A June lock, so the test can check it comes back after the stop.
    executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-06-30' WHERE EMPRESA = 1");
    QFile::remove(programa.path() + "/ZELTRA.INI"); // no SIAFI code: the run stops after the deletion
    mensais->GerarXML();
    EXPECT_EQ(textosCanal().last(), "O código SIAFI não foi definido! Entre nas configurações iniciais e "
                                    "informe o código SIAFI do município!");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CONDIA_TCE WHERE SEQUENCIA = 5000"), 0);
    // The two IE 34 postings of entity 1 dated 31 December stay; only the stale 30 December one
    // goes.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CONDIA_TCE WHERE IE = 34 AND UG = 1"),
              2); // those of 31 December stay
    // The run stops on the SIAFI check and the lock is back at 30 June.
    EXPECT_EQ(trava(1), "30.06.2024");
}

// One stopping case: the SQL that sets it up, the expected box text and the month to run, February
// unless given.
struct CasoParada {
    const char* nome;
    const char* sql;      // prepares the database
    const char* mensagem; // nullptr: the counterpart check's log line instead of a box
    int mes = 2;
};

// Each row breaks one check that must stop the run: an old opening version, a missing routine log
// row, an entity without a court code, a client without its entity, a posting with an application
// code but no detail, and a counterpart nature missing before the month.
const CasoParada kParadas[] = {
    {"OpeningPostedByAnOldJournal", "UPDATE PCASP_LOG SET VRS_EXE = '8.25.25.2415' WHERE REF = '00'",
     "Abertura do Exercício efetuada com uma versão desatualizada do Diário Razão (vrs. lançada "
     "8.25.25.2415)!!!"
     "\r\rAtualização do Diário Razão necessária é a vrs 8.25.25.2416 ou superior."},
    {"MonthWithoutItsRoutineLogRow", "DELETE FROM PCASP_LOG WHERE REF = '01'",
     "Lançamento de Rotina do Mês efetuada com uma versão desatualizada dos Eventos Contábeis (vrs. lançada "
     ")!!!"
     "\r\rAtualização dos Eventos Contábeis necessária é a vrs 2665 ou superior.",
     1},
    {"EntityWithoutCourtCode", "UPDATE TABEMPRESA SET CODZELTRA = NULL WHERE EMPRESA = 2",
     "Existem empresas sem especificação do codigo zeltra fornecido pelo TCE. Entre na opção \"Configurações "
     "Iniciais\" e informe o codigo Zeltra de cada uma das entidades existentes!"},
    {"ClientWithoutItsEntity", "UPDATE CADCLI SET EMPRESA = NULL",
     "A entidade contábil não foi definida! Entre no módulo Orçamento ou Contas no menu \"Parametros\" "
     "\"Informações da Entidade\" e especifique a Entidade Contábil referente a este controle contábil!"},
    {"PostingWithApplicationCodeButNoDetail",
     "UPDATE CONDIA_TCE SET VINCODIGO = '110', VINCODIGO_DET = NULL WHERE SEQUENCIA = (SELECT MIN(SEQUENCIA) "
     "FROM CONDIA_TCE WHERE UG = 1 AND IE > 2 AND IE < 30 AND EXTRACT(MONTH FROM DATAE) = 1)",
     "Efetue novamente o lançamento de rotina para o Mês!!!", 1},
    {"CounterpartNatureMissingBeforeTheMonth",
     "UPDATE CONPLA_TCE SET ESPECIFIC = '(30)' WHERE BALCO = '332110101'", nullptr},
};

class ParadaRodada : public FixtureRodada, public ::testing::WithParamInterface<CasoParada> {};

// Whatever the reason, the output folder stays empty, no DESCRITOR row is recorded, the generate
// button is back and no success box is shown.
TEST_P(ParadaRodada, StopsBeforeAnythingIsWrittenOrRecorded) {
    const CasoParada& c = GetParam();
    // Month 1 is run as JANEIRO; every other case runs February.
    escolhe(c.mes, c.mes == 1 ? "JANEIRO" : "FEVEREIRO");
    executa(QString::fromUtf8(c.sql));
    mensais->GerarXML();
    // Box texts may come from the screen channel or the messenger, so both are searched.
    const QStringList todas = textosCanal() + mensageiro.textos();
    if (c.mensagem) {
        EXPECT_TRUE(todas.contains(QString::fromUtf8(c.mensagem))) << todas.join("\n").toStdString();
    } else {
        // The expected line keeps its trailing space, and the screen switches to the error tab.
        EXPECT_EQ(canal.log, QStringList{"Erro: Existe informações de natureza de contrapartida de VP não "
                                         "preenchidas "});
        EXPECT_EQ(canal.aba, int(abaErros));
    }
    EXPECT_EQ(QDir(pastaSaida()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR"), 0);
    EXPECT_TRUE(canal.botaoGerarVisivel);
    EXPECT_FALSE(todas.contains("Arquivos gerados com sucesso!"));
}

// Each instantiated test is named after its case's name.
INSTANTIATE_TEST_SUITE_P(Tabela, ParadaRodada, ::testing::ValuesIn(kParadas),
                         [](const ::testing::TestParamInfo<CasoParada>& c) {
                             return std::string(c.param.nome);
                         });

TEST_F(RodadaMensal, EmptyEntityEndsTheRunFirst) {
    // A single space counts as no entity, and this check is the first and only box of the run.
    mensais->ENTIDADE = " ";
    mensais->GerarXML();
    EXPECT_EQ(textosCanal(), QStringList{"Selecione a Entidade para Gerar o Movimento Isolado!!!"});
}

TEST_F(RodadaMensal, DecemberNeedsTheClosingOfTheJournal) {
    // Removing the closing postings (IE 33 and 34) makes December stop with the finalisation
    // message.
    executa("DELETE FROM CONDIA_TCE WHERE IE IN (33, 34)");
    escolhe(12, "DEZEMBRO");
    mensais->GerarXML();
    EXPECT_EQ(textosCanal().last(),
              "Efetue a Finalização do Diário antes de efetuar o envio do mês de dezembro!");
}

TEST_F(RodadaMensal, ProgressTotalWeighsTheOfferedKinds) {
    // With only the trial balance offered, the weight is 2; ticking documents without registered
    // generators leaves it at 2, and registering all four makes it 50.
    TRodadaMensal r(*mensais, FasesMensais());
    EXPECT_EQ(r.pesoProgresso(), 2);
    mensais->escolhas.contaCorrente = mensais->escolhas.cadastros = mensais->escolhas.conciliacao =
        mensais->escolhas.previdencia = true;
    EXPECT_EQ(r.pesoProgresso(), 2); // the others are not registered: not offered, not counted
    FasesMensais().cadastros = [](TdmMensais&, const QString&) {};
    FasesMensais().contasCorrentes = [](TdmMensais&) {};
    FasesMensais().conciliacao = [](TdmMensais&, const QString&) {};
    FasesMensais().previdencia = [](TdmMensais&, TGeradorPrevidencia, const QString&, const QString&) {};
    EXPECT_EQ(r.pesoProgresso(), 50);
}

TEST_F(RodadaMensal, ReconciliationGetsTheLastDayOfTheMonth) {
    QString recebida;
    // Captures the end date the reconciliation phase receives.
    FasesMensais().conciliacao = [&](TdmMensais&, const QString& fim) { recebida = fim; };
    escolhe(4, "ABRIL");
    mensais->escolhas.contaContabil = false;
    mensais->escolhas.conciliacao = true;
    mensais->GerarXML();
    // April ends on the 30th, passed in dd.MM.yyyy form; the CONCILIA row is recorded with a null
    // mark.
    EXPECT_EQ(recebida, "30.04.2024");
    EXPECT_EQ(
        conta("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '04' AND TIPO = 'CONCILIA' AND ARMAZENADO IS NULL"),
        1);
}

} // namespace

namespace {

using RodadaEncerramento = FixtureRodada;

TEST_F(RodadaEncerramento, PartialClosingReportsZeroAccountsWithDetailBalanceAndRecordsNothing) {
    // Picks the first account of entity 1 whose debits and credits before IE 34 cancel out, so its
    // balance is 0.00.
    const QString balco =
        valor("SELECT FIRST 1 A.BALCO FROM CONDIA_TCE A WHERE A.IE < 34 AND A.UG = 1 GROUP BY 1 "
              "HAVING SUM(A.DEBIT) - SUM(A.CREDI) = 0 ORDER BY 1")
            .toString();
    ASSERT_FALSE(balco.isEmpty());
    // Gives that account a month-13 availability detail with final balance 10, which must be
    // zeroed before the partial closing.
    executa(
        "INSERT INTO ADP_CCR_DISPONIBILIDADE (PK_ADP_CCR_DISPONIBILIDADE, CODIGO, ENTIDADE_QORN, MES, EXERC, "
        "CONTACONTABIL, SALDOFINAL) VALUES (-1, -1, 1, '13', '2024', :C, 10)",
        {{"C", balco}});
    executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-11-30' WHERE EMPRESA = 1");
    escolhe(13, "ENCERRAMENTO PARCIAL");
    mensais->GerarXML();
    // The finding is framed by two lines of 126 '=' signs, and these three lines are the whole
    // log.
    const QString separador(126, '=');
    EXPECT_EQ(canal.log.mid(0, 3),
              (QStringList{separador,
                           "CONTA CONTÁBIL " + balco +
                               " COM SALDO 0.00 POSSUI DETALHAMENTO COM SALDO QUE DEVE SER ZERADA ANTES "
                               "DE ENVIAR O ENCERRAMENTO 13. ",
                           separador}));
    // The trial balance it wrote stays, for the user to check.
    EXPECT_EQ(canal.log.size(), 3) << canal.log.join("\n").toStdString();
    EXPECT_TRUE(QFile::exists(arquivo(13, "ENCERRAMENTO PARCIAL")));
    EXPECT_EQ(textosCanal().last(), "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!");
    // The finding records nothing and leaves the 30 November lock where it was.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR"), 0);
    EXPECT_EQ(trava(1), "30.11.2024");
}

} // namespace

namespace {

using RodadaFases = FixtureRodada;

TEST_F(RodadaFases, RegistersComeFirstAndTheResendIsOffered) {
    QStringList chamadas;
    // Records the resend flag and adds " depois" when the output folder already holds a file at
    // call time.
    FasesMensais().cadastros = [&](TdmMensais&, const QString& reenvio) {
        chamadas << "cadastros " + reenvio + (QDir(pastaSaida()).isEmpty() ? "" : " depois");
    };
    mensais->escolhas.cadastros = true;
    // A supplier marked for resend makes the run offer the resend; the scripted Yes makes the
    // second call with "S".
    executa("UPDATE DESFOR SET REENVIO = 1 WHERE CODIF = 1");
    canal.roteiro.responde(mrYes);
    mensais->GerarXML();
    // Neither call carries " depois", so both run before any file is written.
    EXPECT_EQ(chamadas, (QStringList{"cadastros N", "cadastros S"}));
    EXPECT_TRUE(textosCanal().contains(
        "Deseja Gerar o Arquivo de Reenvio dos Cadastros Contábeis referente ao Mês de JANEIRO?"));
    EXPECT_EQ(
        conta("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '01' AND TIPO = 'CADASTRO' AND ARMAZENADO IS NULL"),
        1);
    // The total progress bar is sized 11 for this run.
    EXPECT_EQ(canal.totalBarra(TBarra::Progtotal), 11);
}

TEST_F(RodadaFases, AShortSupplierDocumentWarnsWithoutFailingJanuary) {
    // Uses the real registers generator instead of a stub.
    FasesMensais().cadastros = [](TdmMensais& m, const QString& reenvio) { m.cadastros(reenvio); };
    executa("UPDATE CADCLI SET CARREGA_XML = 'N'");
    // A supplier whose document has fewer than 11 digits.
    executa("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (9001, 'ISENTA', 'ISENTO')");
    mensais->escolhas.cadastros = true;
    mensais->GerarXML();
    const QString aviso = QString::fromUtf8(
        "AVISO: FORNECEDOR 9001 - ISENTA: DOCUMENTO \"ISENTO\" COM MENOS DE 11 DÍGITOS, NÃO FOI ALTERADO");
    EXPECT_EQ(canal.log, QStringList{aviso});
    EXPECT_EQ(textosCanal().last(), "Arquivos gerados com sucesso!")
        << textosCanal().join("\n").toStdString();
    // The warning alone switches to the error tab, yet the run still succeeds, records CADASTRO
    // and CONTABIL and moves the lock.
    EXPECT_EQ(canal.aba, int(abaErros)) << "the warning is shown";
    // The short document is left as it was.
    EXPECT_EQ(valor("SELECT INSMF FROM DESFOR WHERE CODIF = 9001").toString(), "ISENTO");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '01' AND TIPO IN ('CADASTRO', 'CONTABIL')"),
              2);
    EXPECT_EQ(trava(1), "31.01.2024");
}

TEST_F(RodadaFases, AFailedBookkeepingWriteRollsBackEveryRow) {
    FasesMensais().conciliacao = [](TdmMensais&, const QString&) {};
    mensais->escolhas.conciliacao = true;
    executa("CREATE EXCEPTION DESCRITOR_TESTE 'recusado'");
    // A trigger refuses only CONCILIA rows, so the DESCRITOR write fails after other rows of the
    // same run were posted.
    executa(
        "CREATE TRIGGER DESCRITOR_TESTE FOR DESCRITOR BEFORE INSERT AS BEGIN IF (NEW.TIPO = 'CONCILIA') THEN "
        "EXCEPTION DESCRITOR_TESTE; END");
    mensais->GerarXML();
    EXPECT_EQ(textosCanal().last(), "Erro ao Gravar a Tabela Descritor!");
    EXPECT_FALSE(textosCanal().contains("Arquivos gerados com sucesso!"));
    // All rows of the run are rolled back and no transaction is left open.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR"), 0);
    EXPECT_FALSE(dm->Conexao.emTransacao());
    // The dataset's update-error handler is back to its own, which is null.
    EXPECT_FALSE(mensais->CdsDescritor.onUpdateError); // the dataset's own handler is back
    EXPECT_EQ(trava(1), "");
    // What the run wrote goes with its rows: the new document and its PCASP_LOG row.
    EXPECT_FALSE(QFile::exists(arquivo(1, "JANEIRO")));
    // The new January file and its XML_CONTABIL log row are removed together with the rows.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PCASP_LOG WHERE TIPO_LANC = 'XML_CONTABIL'"), 0);
    EXPECT_TRUE(canal.log.last().startsWith("ERRO: A tabela Descritor não foi gravada"))
        << canal.log.join("\n").toStdString();
}

TEST_F(RodadaFases, MissingOutputFolderIsCreatedOnlyOnYes) {
    QFile ini(programa.path() + "/ZELTRA.INI");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    const QString nova = saida.path() + "/NOVA/2024/";
    // An INI section whose DIR2024 points at a folder that does not exist yet, plus a SIAFI code,
    // so the run reaches the folder question.
    ini.write(("[98765432/0001-98]\r\nDIR2024=" + nova.toUtf8() +
               "\r\nSIAFI_CODIGO=123456789012345678901234567894321\r\n"));
    ini.close();
    // No cancels the run and the folder is not created.
    canal.roteiro.responde(mrNo);
    mensais->GerarXML();
    EXPECT_EQ(textosCanal().last(),
              "Operação cancelada, devido o diretório onde serão salvos os arquivos xml, não existir!");
    EXPECT_FALSE(QDir(nova).exists());

    // A second run answered Yes creates the folder and succeeds.
    canal.roteiro.limpa();
    canal.roteiro.responde(mrYes);
    mensais->GerarXML();
    EXPECT_TRUE(QDir(nova).exists());
    EXPECT_EQ(textosCanal().last(), "Arquivos gerados com sucesso!");
}

// The demo's joint package of March 2024 as it stands: the registers, entity 4's staged rows among them,
// end in success with a valid file. A staged value kept with a decimal comma is read as its amount.
TEST_F(RodadaFases, TheDemosJointMarchSucceedsWithValidFiles) {
    FasesMensais().cadastros = [](TdmMensais& m, const QString& reenvio) { m.cadastros(reenvio); };
    const QString arquivo = pastaSaida() + "BALANCETE-CONJUNTO_2024_03_MARÇO_Cadastros-Contabeis_A.XML";
    const struct {
        const char* valcon;
        const char* escrito;
    } valores[] = {{"36000.00", "36000.00"}, {"1.234,56", "1234.56"}};
    for (const auto& v : valores) {
        SCOPED_TRACE(v.valcon);
        executa("UPDATE ADP_CAD_CONTRATOINICIAL SET VALCON = :V WHERE CODIGO = 9001", {{"V", v.valcon}});
        // Third argument 1 picks the joint package, as in the other joint tests; only the
        // registers are generated.
        escolhe(3, "MARÇO", 1);
        mensais->escolhas.contaContabil = false;
        mensais->escolhas.cadastros = true;
        canal.roteiro.limpa();
        mensais->GerarXML();
        EXPECT_EQ(canal.log, QStringList());
        EXPECT_EQ(textosCanal().last(), "Arquivos gerados com sucesso!");
        const QByteArray bytes = le(arquivo);
        EXPECT_EQ(ValidaContraXSD(bytes, "bindings/xsd/cadastroscontabeis.xsd"), QString());
        EXPECT_TRUE(
            bytes.contains("<ValorContratoInicial>" + QByteArray(v.escrito) + "</ValorContratoInicial>"))
            << bytes.toStdString();
        EXPECT_TRUE(bytes.contains("<gen:CEP>13000-000</gen:CEP>"));
        // The staged agreement's and amendments' own amounts, never a zero in their place.
        for (const char* valor : {"<ValorConvenioInicial>250000.00</ValorConvenioInicial>",
                                  "<ValorTermoAditivoConvenio>100.00</ValorTermoAditivoConvenio>",
                                  "<ValorTermoAditivoContrato>3600.00</ValorTermoAditivoContrato>"})
            EXPECT_TRUE(bytes.contains(valor)) << valor;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '03' AND TIPO = 'CADASTRO'"), 1);
    }
}

TEST_F(RodadaFases, AnEntityLoadedFromAnotherSystemIsReportedAsNotLoaded) {
    // Entity 3 is marked as not generated here; entity 2 is extinct before the period ends, so it
    // is not checked.
    executa("UPDATE TABEMPRESA SET GERA_ZELTRA = 'N' WHERE EMPRESA = 3");
    executa(
        "UPDATE TABEMPRESA SET DATA_EXT = '2024-01-30' WHERE EMPRESA = 2"); // extinct before D: not checked
    escolhe(1, "JANEIRO", 1);
    mensais->GerarXML();
    // entity 4 is served by another vendor and its January file was never loaded either
    EXPECT_EQ(
        canal.log,
        (QStringList{"XML Conta-Contábil Isolado da Entidade 3-INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES DE "
                     "VALE SERENO não foi carregado para o Mês de Referencia",
                     "XML Conta-Contábil Isolado da Entidade 4-SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO DE VALE "
                     "SERENO não foi carregado para o Mês de Referencia"}));
}

} // namespace

namespace {

using RodadaMiudos = FixtureRodada;

// Smaller rules of a run, one named row each: a run with nothing to write says so before doing anything,
// and a joint package that does not succeed leaves every entity's journal lock as it found it (never the
// latest date of all).
TEST_F(RodadaMiudos, SmallerItemsOfTheRun) {
    // Each case sets up one way the run must end without writing, recording or moving a lock.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString mensagem; // the closing box
    };
    const Caso casos[] = {
        {"no document ticked", [&] { mensais->escolhas.contaContabil = false; },
         "Nenhum arquivo foi marcado! Marque os arquivos que deseja gerar."},
        {"the pension item without any of its documents",
         [&] {
             mensais->escolhas.contaContabil = false;
             mensais->escolhas.previdencia = true;
         },
         "Nenhum arquivo do INSTIT. PREVIDÊNCIA foi marcado! Marque os arquivos que deseja gerar."},
        {"a joint package that ends with errors", [&] { escolhe(1, "JANEIRO", 1); },
         "Nenhum arquivo foi gerado, verifique os erros encontrados na aba \"Log Erros\"!"},
        {"a joint package cancelled before its first document",
         [&] {
             escolhe(1, "JANEIRO", 1);
             mensais->PedeCancelamento();
             canal.roteiro.responde(mrYes); // "Cancelar?"
         },
         "Operação cancelada pelo usuário!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Different locks on entities 1 and 2, so the checks at the end show each kept its own
        // date and neither took the later one.
        executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2023-12-31' WHERE EMPRESA = 1");
        executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-01-31' WHERE EMPRESA = 2");
        // Choices, answers and log are reset, so earlier cases do not leak into this one.
        mensais->escolhas = TEscolhasMensais{};
        escolhe(1, "JANEIRO");
        canal.roteiro.limpa();
        canal.log.clear();
        c.prepara();
        mensais->GerarXML();
        ASSERT_FALSE(textosCanal().isEmpty());
        EXPECT_EQ(textosCanal().last().toStdString(), c.mensagem.toStdString());
        EXPECT_FALSE(textosCanal().contains("Arquivos gerados com sucesso!"));
        // The whole output folder stays empty, not just this run's file.
        EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), QStringList());
        EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '01'"), 0);
        EXPECT_EQ(trava(1), "31.12.2023");
        EXPECT_EQ(trava(2), "31.01.2024");
    }
}

// The trial balance and the registers are named without the entity: a file of the month that another entity's
// run wrote (its court code in the header) is replaced only when the user says so, asked once before anything
// is written; one of the same entity is replaced without a word.
TEST_F(RodadaMiudos, AnotherEntitysFileOfTheMonthIsReplacedOnlyOnYes) {
    FasesMensais().cadastros = [](TdmMensais& m, const QString& reenvio) { m.cadastros(reenvio); };
    const QString balancete = arquivo(1, "JANEIRO");
    const QString cadastros = pastaSaida() + "BALANCETE-ISOLADO_2024_01_JANEIRO_Cadastros-Contabeis_A.XML";
    // A minimal earlier file whose header carries the given court code as gen:Entidade.
    const auto cabecalho = [](const char* entidade) {
        return QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<!-- gerado -->\r\n"
                          "<Raiz xmlns:gen=\"http://exemplo/generico\"><Descritor><gen:AnoExercicio>2024"
                          "</gen:AnoExercicio><gen:Entidade>") +
               entidade + "</gen:Entidade></Descritor><Lista/></Raiz>\r\n";
    };
    // The entities as the screen names them; a code no entity has is shown as it is.
    const auto pergunta = [](const QString& outra) {
        return "Os arquivos abaixo, do mesmo mês, foram gerados para outra entidade e serão substituídos "
               "pelos "
               "da entidade 1 PREFEITURA MUNICIPAL DE VALE SERENO:\r\r"
               "BALANCETE-ISOLADO_2024_01_JANEIRO_Cadastros-Contabeis_A.XML (" +
               outra +
               ")\r"
               "BALANCETE-ISOLADO_2024_01_JANEIRO_CONTA-CONTABIL_A.XML (" +
               outra + ")\r\rDeseja substituí-los?";
    };
    struct Caso {
        const char* nome;
        const char* entidade; // in the earlier files' header
        // -1 means no question is expected, so no answer is scripted.
        int resposta;         // -1: none asked
        bool substitui;
        QString outra; // how the question names the files' entity
    };
    const Caso casos[] = {
        {"another entity's files, answered No", "102", mrNo, false,
         "entidade 2 CÂMARA MUNICIPAL DE VALE SERENO"},
        {"another entity's files, answered Yes", "102", mrYes, true,
         "entidade 2 CÂMARA MUNICIPAL DE VALE SERENO"},
        {"files of a code no entity has, answered No", "999", mrNo, false, "entidade de código Zeltra 999"},
        {"the same entity's files", "0101", -1, true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM DESCRITOR");
        executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2023-12-31' WHERE EMPRESA = 1");
        // Both files are written fresh before each case with that case's header.
        for (const QString& f : {balancete, cadastros}) {
            QFile antigo(f);
            ASSERT_TRUE(antigo.open(QIODevice::WriteOnly | QIODevice::Truncate));
            antigo.write(cabecalho(c.entidade));
        }
        escolhe(1, "JANEIRO");
        mensais->escolhas.cadastros = true;
        canal.roteiro.limpa();
        if (c.resposta >= 0)
            canal.roteiro.responde(c.resposta);
        mensais->GerarXML();
        const QStringList perguntas = textosCanal().filter("foram gerados para outra entidade");
        if (c.resposta < 0) {
            EXPECT_EQ(perguntas, QStringList());
        } else {
            ASSERT_EQ(perguntas, QStringList{pergunta(c.outra)});
            // The box is found by the index of its text, to check it offered Yes and No with No as
            // the default.
            const auto& pedido = canal.roteiro.mostradas()[size_t(textosCanal().indexOf(pergunta(c.outra)))];
            EXPECT_EQ(pedido.botoes, mbYesNo);
            EXPECT_EQ(pedido.botaoPadrao, int(mbNo));
        }
        for (const QString& f : {balancete, cadastros}) {
            SCOPED_TRACE(f.toStdString());
            // Replaced files carry code 101; kept ones keep the code they were written with.
            EXPECT_EQ(EntidadeDoArquivo(f), c.substitui ? "101" : c.entidade);
        }
        // A replacing run records two January rows, CONTABIL and CADASTRO, and moves the lock to
        // 31 January.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '01'"), c.substitui ? 2 : 0);
        EXPECT_EQ(trava(1), c.substitui ? "31.01.2024" : "31.12.2023");
        EXPECT_EQ(textosCanal().contains("Arquivos gerados com sucesso!"), c.substitui);
        if (!c.substitui) {
            // "No" ends the run with a box and a line that say nothing was written, no earlier file named.
            EXPECT_EQ(
                textosCanal().last(),
                "Nenhum arquivo foi gerado: os arquivos do mês gerados para outra entidade foram mantidos!");
            EXPECT_EQ(canal.log,
                      QStringList{"Nenhum arquivo foi gerado: os arquivos do mês gerados para outra "
                                  "entidade foram mantidos."});
            // After No, the caption stays empty because nothing was written.
            EXPECT_EQ(canal.legenda(), QString());
        }
    }
}

} // namespace
