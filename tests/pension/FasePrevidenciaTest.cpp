// The pension phase inside the monthly run: what it writes, what an error anywhere costs (no FUNDOINV
// row; the documents written stay, for the user to check), and that a cancel or a failed save never takes
// an earlier file away.
#include "core/Relogio.h"
#include "monthly/TRodadaMensal.h"
#include "pension/GeradoresPrevidencia.h"
#include "pension/TDocumentoPrevidencia.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/monthly/FixtureRodada.h"
#include <QFileInfo>
#include <QMap>
#include <algorithm>

namespace {

// Fixture for the pension phase. On top of the monthly run fixture it registers the pension
// generators, picks March 2024, turns the accounting item off and the pension item on, and names
// the schema of each of the six pension documents. Tests that pick another month set those two
// item flags again themselves.
class FasePrevidencia : public FixtureRodada {
protected:
    void SetUp() override {
        FixtureRodada::SetUp();
        // Registered in every SetUp, so each test runs the phase table with the pension generators
        // in it.
        RegistraGeradoresPrevidencia(FasesMensais());
        escolhe(3, "MARÇO");
        // With the accounting item off and the pension item on, the run goes through the pension
        // item. Each document inside it still needs its own flag (cadFundo, movFundo, recFundo,
        // rentabilidade, cadParc, movParc).
        mensais->escolhas.contaContabil = false;
        mensais->escolhas.previdencia = true;
        mensais->SCHEMA_FUNDO_CAD = "ZELTRA_CADASTRO_FUNDOS_INVESTIMENTO_2024_A";
        mensais->SCHEMA_FUNDO_MOV = "ZELTRA_FUNDOS_INVESTIMENTO_2024_A";
        mensais->SCHEMA_FUNDO_REC_PREV = "ZELTRA_DRPR_2024_A";
        mensais->SCHEMA_RENTABILIDADE_PREV = "ZELTRA_DREI_2024_A";
        mensais->SCHEMA_CADASTRO_PARC_RPPS = "ZELTRA_CADASTRO_PARCELAMENTOS_RPPS_2024_A";
        mensais->SCHEMA_MOVIMENTO_PARC_RPPS = "ZELTRA_PARCELAMENTOS_RPPS_2024_A";
    }
    // Output folder plus the name NomeArquivoPrevidencia builds from the generator, the exercise
    // "2024", the month and "1". The month defaults to "03", the fixture's month.
    QString caminho(TGeradorPrevidencia g, const QString& mes = "03") const {
        return pastaSaida() + NomeArquivoPrevidencia(g, "2024", mes, "1");
    }
    // Counts the FUNDOINV rows of entity 1, exercise 2024 and the given month. The tests read 1 as
    // the kind recorded and 0 as nothing recorded.
    int fundoinv(const QString& mes = "03") {
        return conta(
            "SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_QORN = 1 AND MES = :M AND EXERC = 2024 AND "
            "TIPO = 'FUNDOINV'",
            {{"M", mes}});
    }
    // The log line of a file the run wrote and then took back.
    bool desfeito(TGeradorPrevidencia g) const {
        // The path is put in native separators because the expected log line holds it that way. A
        // plain caminho() would not match on a platform whose separator is not "/".
        return canal.log.contains("O arquivo \"" + QDir::toNativeSeparators(caminho(g)) +
                                  "\" gravado por esta geração foi removido.");
    }
    // Turns on the four fund documents (register, positions, revenue, return) that March sends.
    // The instalment flags are left as they are.
    void marcaMarco() {
        mensais->escolhas.cadFundo = mensais->escolhas.movFundo = mensais->escolhas.recFundo =
            mensais->escolhas.rentabilidade = true;
    }
};

// The full March run must log nothing, leave each of the four files in the folder and record
// exactly one FUNDOINV row.
TEST_F(FasePrevidencia, MarchWritesItsFourDocumentsAndRecordsTheKind) {
    marcaMarco();
    mensais->GerarXML();
    // An empty log is the success condition here: any ERRO or AVISO line fails the test before the
    // files are checked.
    EXPECT_EQ(canal.log, QStringList());
    for (TGeradorPrevidencia g : {TGeradorPrevidencia::FundoInvestCad, TGeradorPrevidencia::FundoInvestMov,
                                  TGeradorPrevidencia::RecFundoInvest, TGeradorPrevidencia::Rentabilidade})
        EXPECT_TRUE(QFile::exists(caminho(g))) << caminho(g).toStdString();
    // Exactly one row: a clean run adds its row once and does not duplicate it.
    EXPECT_EQ(fundoinv(), 1);
    // Every row of the list ends done: none is left "being filled".
    for (const TLinhaLista& l : canal.linhas)
        EXPECT_EQ(l.estado, int(eslConcluida)) << l.nome.toStdString() << " / " << l.descricao.toStdString();
}

// April: the same path with the two instalment flags. escolhe is followed by the two item flags
// again, as in every test that changes month.
TEST_F(FasePrevidencia, AprilWritesTheInstalmentDocuments) {
    escolhe(4, "ABRIL");
    mensais->escolhas.contaContabil = false;
    mensais->escolhas.previdencia = true;
    mensais->escolhas.cadParc = mensais->escolhas.movParc = true;
    mensais->GerarXML();
    EXPECT_EQ(canal.log, QStringList());
    EXPECT_TRUE(QFile::exists(caminho(TGeradorPrevidencia::CadParcRPPS, "04")));
    EXPECT_TRUE(QFile::exists(caminho(TGeradorPrevidencia::MovParcRPPS, "04")));
    // The kind is recorded for April too, where only instalment documents run.
    EXPECT_EQ(fundoinv("04"), 1);
}

// A month without fund movements: the positions document goes with its negative declaration and the
// error line; the file stays, the run records nothing and leaves the lock.
TEST_F(FasePrevidencia, JuneWithoutMovementsWritesTheNegativeDeclarationAndRecordsNothing) {
    escolhe(6, "JUNHO");
    mensais->escolhas.contaContabil = false;
    mensais->escolhas.previdencia = true;
    mensais->escolhas.movFundo = true;
    // The lock is set to a known date before the run, so trava(1) can show afterwards that a run
    // ending with an error left it at "31.05.2024".
    executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-05-31'");
    mensais->GerarXML();
    // The no-movement message is the only log line. The file still goes out with the negative
    // declaration in it.
    EXPECT_EQ(canal.log, QStringList{"Não foi informada nenhuma movimentação de Fundo de Investimento"});
    const QByteArray bytes = le(caminho(TGeradorPrevidencia::FundoInvestMov, "06"));
    EXPECT_TRUE(bytes.contains("<DeclaracaoNegativa>Nenhum dado a declarar</DeclaracaoNegativa>"))
        << bytes.data();
    // The closing box says files were written but errors must be checked, and the error tab is the
    // one shown.
    EXPECT_EQ(textosCanal().last(), "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!");
    EXPECT_EQ(canal.aba, int(abaErros));
    // One error line is enough for the run to record no FUNDOINV row for June.
    EXPECT_EQ(fundoinv("06"), 0);
    EXPECT_EQ(trava(1), "31.05.2024");
}

// A FUNDOINV row (key -1) is stored before the run, and an earlier phase fails. The pension
// documents must not be written, and the count of 1 shows the stored row is neither removed nor
// joined by another.
TEST_F(FasePrevidencia, AnEarlierErrorWritesNoPensionFileAndLeavesTheStoredRow) {
    executa(
        "INSERT INTO DESCRITOR (PK_DESCRITOR, ENTIDADE_QORN, MES, EXERC, TIPO) VALUES (-1, 1, '03', 2024, "
        "'FUNDOINV')");
    // The conciliation phase is replaced by a lambda that only adds an "ERRO:" memo line. Its flag
    // is turned on so that line is written before the pension item.
    FasesMensais().conciliacao = [](TdmMensais& m, const QString&) {
        m.adicionaLinhaMemo("ERRO: conciliação");
    };
    mensais->escolhas.conciliacao = true;
    marcaMarco();
    mensais->GerarXML();
    EXPECT_FALSE(QFile::exists(caminho(TGeradorPrevidencia::RecFundoInvest)));
    EXPECT_FALSE(QFile::exists(caminho(TGeradorPrevidencia::FundoInvestCad)));
    EXPECT_EQ(fundoinv(), 1);
}

// A document with errors is still written and lets the next one run, so every error is told; both files
// stay and the kind is not recorded.
TEST_F(FasePrevidencia, ADocumentWithErrorsIsWrittenTheNextTooAndNoKindIsRecorded) {
    // The changed predicted patronal contribution for March makes the revenue document log its
    // error. The return document, also selected, must still run after it.
    executa("UPDATE ADP_DRPA SET CPA_PREVISTO = 0.40 WHERE EMPRESA = 1 AND MESREF = '03'");
    mensais->escolhas.recFundo = mensais->escolhas.rentabilidade = true;
    mensais->GerarXML();
    // contains, not equality: other lines may come with the checked one, and the whole log is
    // printed on failure.
    EXPECT_TRUE(canal.log.contains("Valor Previsto da Contribuição Patronal deve ser maior que zero"))
        << canal.log.join('\n').toStdString();
    EXPECT_TRUE(QFile::exists(caminho(TGeradorPrevidencia::RecFundoInvest)));
    EXPECT_TRUE(QFile::exists(caminho(TGeradorPrevidencia::Rentabilidade)));
    // A document written with errors is not taken back; no removal line names it.
    EXPECT_FALSE(desfeito(TGeradorPrevidencia::RecFundoInvest)) << canal.log.join('\n').toStdString();
    EXPECT_EQ(textosCanal().last(), "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!");
    // The error lines alone stop the kind from being recorded, although both files exist.
    EXPECT_EQ(fundoinv(), 0);
}

TEST_F(FasePrevidencia, AFundWithoutClassificationRefusesTheRegisterAsAnError) {
    // Fund 5 loses its classification, so the register is refused. No file is written and exactly
    // one line is logged, which starts with the enquadramento message.
    executa("UPDATE TABFUNDOINVEST SET RENDAFIXA = NULL WHERE CODFI = 5");
    mensais->escolhas.cadFundo = true;
    mensais->GerarXML();
    EXPECT_FALSE(QFile::exists(caminho(TGeradorPrevidencia::FundoInvestCad)));
    ASSERT_EQ(canal.log.size(), 1) << canal.log.join('\n').toStdString();
    EXPECT_TRUE(canal.log[0].startsWith("ERRO: Existem registros do cadastro de Fundo de Investimento sem "
                                        "informação do Enquadramento!!!"));
    EXPECT_EQ(fundoinv(), 0);
}

TEST_F(FasePrevidencia, AMissingTableIsAnErrorAndTheNextDocumentIsWritten) {
    // With ADP_DREI dropped, exactly one log line names the table and it starts with "ERRO: ". The
    // return file is absent, while the revenue document, which does not read that table, is still
    // written.
    executa("DROP TABLE ADP_DREI");
    mensais->escolhas.rentabilidade = mensais->escolhas.recFundo = true;
    mensais->GerarXML();
    const QStringList erros = canal.log.filter("ADP_DREI");
    ASSERT_EQ(erros.size(), 1) << canal.log.join('\n').toStdString();
    EXPECT_TRUE(erros[0].startsWith("ERRO: ")) << erros[0].toStdString();
    EXPECT_TRUE(QFile::exists(caminho(TGeradorPrevidencia::RecFundoInvest)));
    EXPECT_FALSE(QFile::exists(caminho(TGeradorPrevidencia::Rentabilidade)));
    EXPECT_EQ(fundoinv(), 0);
}

// A document that ends on an error without its file: its lines, every row it listed red and none done,
// the earlier file of its name as it was, and the run records nothing. A statement that cannot be read
// adds to the database's line one that names the document; a failure past it names the document in its
// own line.
struct CasoSemArquivo {
    // Used by PrintTo, so gtest shows this text for the case instead of the struct's bytes.
    const char* nome;
    TGeradorPrevidencia gerador;
    // Only 3 and 4 fit: the test picks "MARÇO" for 3 and "ABRIL" for any other value.
    int mes;
    // SQL run after the old file is placed and before the run, to bring about the case's failure.
    const char* preparo;
    QStringList linhas;    // the log, after the database's line when there is one
    const char* banco{""}; // a piece of the database's line; empty: none
};
// Printer for gtest; it makes failure messages name the case.
void PrintTo(const CasoSemArquivo& c, std::ostream* os) {
    *os << c.nome;
}

// The pension fixture, parameterized over the cases of the table below.
class DocumentoSemArquivo : public FasePrevidencia, public ::testing::WithParamInterface<CasoSemArquivo> {};

TEST_P(DocumentoSemArquivo, TheDocumentsRowsFailWithItsLinesAndNoFileIsWritten) {
    const CasoSemArquivo& c = GetParam();
    // Two digits, zero padded: 3 gives "03", 4 gives "04". This is the form caminho and fundoinv
    // expect.
    const QString mes = QStringLiteral("%1").arg(c.mes, 2, 10, QLatin1Char('0'));
    escolhe(c.mes, c.mes == 3 ? "MARÇO" : "ABRIL");
    mensais->escolhas.contaContabil = false;
    mensais->escolhas.previdencia = true;
    // Exactly one flag is on, the one of the case's generator, so the failing document is the only
    // one the run starts.
    mensais->escolhas.cadFundo = c.gerador == TGeradorPrevidencia::FundoInvestCad;
    mensais->escolhas.movFundo = c.gerador == TGeradorPrevidencia::FundoInvestMov;
    mensais->escolhas.recFundo = c.gerador == TGeradorPrevidencia::RecFundoInvest;
    mensais->escolhas.rentabilidade = c.gerador == TGeradorPrevidencia::Rentabilidade;
    mensais->escolhas.cadParc = c.gerador == TGeradorPrevidencia::CadParcRPPS;
    mensais->escolhas.movParc = c.gerador == TGeradorPrevidencia::MovParcRPPS;
    // A file of the target's name is written with "antigo" before the run. The test later checks
    // it is still the only file in the folder and still holds those bytes.
    const QString alvo = caminho(c.gerador, mes);
    {
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    executa(QString::fromUtf8(c.preparo));
    mensais->GerarXML();

    QStringList log = canal.log;
    // A non-empty banco means the database's line comes first: it must start with "ERRO: " and
    // contain the piece. It is then removed so the rest can be compared with linhas.
    if (*c.banco) {
        ASSERT_FALSE(log.isEmpty());
        EXPECT_TRUE(log[0].startsWith("ERRO: ") && log[0].contains(c.banco)) << log[0].toStdString();
        // With no lines of the document's own, the database's line must itself name the document
        // by its legend. The last case of the table takes this branch.
        if (c.linhas.isEmpty()) {
            EXPECT_TRUE(log[0].startsWith("ERRO: " + DadosPrevidencia(c.gerador).legenda + ": "))
                << log[0].toStdString();
        }
        log.removeFirst();
    }
    EXPECT_EQ(log, c.linhas);
    // Only the old file is in the output folder; the failed document left no new or temporary
    // file.
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), QStringList{QFileInfo(alvo).fileName()});
    EXPECT_EQ(le(alvo), QByteArray("antigo"));
    // Asserted first so the loop below cannot pass on an empty list.
    ASSERT_FALSE(canal.linhas.empty());
    for (const TLinhaLista& l : canal.linhas)
        EXPECT_EQ(l.estado, int(eslFalhou)) << l.nome.toStdString() << " / " << l.descricao.toStdString();
    EXPECT_EQ(textosCanal().last(),
              "Nenhum arquivo foi gerado, verifique os erros encontrados na aba \"Log Erros\"!");
    EXPECT_EQ(canal.aba, int(abaErros));
    EXPECT_EQ(fundoinv(mes), 0);
}

// The line a document logs when its data cannot be read, built from the generator's legend as
// DadosPrevidencia gives it.
QString NaoLido(TGeradorPrevidencia g) {
    return "ERRO: " + DadosPrevidencia(g).legenda +
           ": os dados não puderam ser lidos e o arquivo não foi gerado.";
}

// Three cases with data present but nothing for the period, and seven where a dropped table or
// column makes a statement fail. Only the six read failures carry a database piece; the last of
// them has no lines of its own.
INSTANTIATE_TEST_SUITE_P(
    Tabela, DocumentoSemArquivo,
    ::testing::Values(
        CasoSemArquivo{
            "DRPA without values",
            TGeradorPrevidencia::RecFundoInvest,
            3,
            "DELETE FROM ADP_DRPA WHERE EMPRESA = 1 AND MESREF = '03'",
            {"Valores do DRPA não foram definidos para o Mês 03, clique no botão \"Previdência\" > "
             "\"Receitas Previdênciarias (DRPA)\" e informe"}},
        CasoSemArquivo{"DREI without values",
                       TGeradorPrevidencia::Rentabilidade,
                       3,
                       "DELETE FROM ADP_DREI WHERE EMPRESA = 1 AND MESREF = '03'",
                       {"Valores do DREI não foram definidos para o 1º Trimestre, clique no botão "
                        "\"Previdência\" > \"Rentabilidade de Investimentos (DREI)\" e informe"}},
        CasoSemArquivo{"instalment register without agreements",
                       TGeradorPrevidencia::CadParcRPPS,
                       4,
                       "UPDATE ADP_CADDPARC SET MESENVIO = '08/2024'",
                       {"Cadastro de Parcelamentos não foram definidos para o 1º Quadrimestre, clique no "
                        "botão \"Previdência\" > \"Parcelamentos com RPPS\" > \"Cadastro\" e informe",
                        "Caso seja \"Declaração Negativa\" o arquivo deve ser gerado pela opção \"Movimento "
                        "de Parcelamento\" sem informar registros de movimento para o Período de "
                        "Referência"}},
        CasoSemArquivo{"fund register whose list cannot be read",
                       TGeradorPrevidencia::FundoInvestCad,
                       3,
                       "ALTER TABLE TABFUNDOINVEST DROP MESANOENVIO",
                       {NaoLido(TGeradorPrevidencia::FundoInvestCad)},
                       "MESANOENVIO"},
        CasoSemArquivo{"fund positions that cannot be read",
                       TGeradorPrevidencia::FundoInvestMov,
                       3,
                       "DROP TABLE TABFUNDOINVESTMOV",
                       {NaoLido(TGeradorPrevidencia::FundoInvestMov)},
                       "TABFUNDOINVESTMOV"},
        CasoSemArquivo{"DRPA that cannot be read",
                       TGeradorPrevidencia::RecFundoInvest,
                       3,
                       "DROP TABLE ADP_DRPA",
                       {NaoLido(TGeradorPrevidencia::RecFundoInvest)},
                       "ADP_DRPA"},
        CasoSemArquivo{"DREI that cannot be read",
                       TGeradorPrevidencia::Rentabilidade,
                       3,
                       "DROP TABLE ADP_DREI",
                       {NaoLido(TGeradorPrevidencia::Rentabilidade)},
                       "ADP_DREI"},
        CasoSemArquivo{"instalment register that cannot be read",
                       TGeradorPrevidencia::CadParcRPPS,
                       4,
                       "DROP TABLE ADP_CADDPARC",
                       {NaoLido(TGeradorPrevidencia::CadParcRPPS)},
                       "ADP_CADDPARC"},
        CasoSemArquivo{"instalment movements that cannot be read",
                       TGeradorPrevidencia::MovParcRPPS,
                       4,
                       "DROP TABLE ADP_MOVDPARC",
                       {NaoLido(TGeradorPrevidencia::MovParcRPPS)},
                       "ADP_MOVDPARC"},
        CasoSemArquivo{"instalment movements whose paid instalments cannot be read",
                       TGeradorPrevidencia::MovParcRPPS,
                       4,
                       "DROP TABLE ADP_MOVDPARC_DET",
                       {},
                       "ADP_MOVDPARC_DET"}));

// A month without funds has no fund register to send: the run says that nothing was written, and the
// warning names the register of an earlier run that it withdrew; the kind is recorded, no error counted,
// no row failed.
TEST_F(FasePrevidencia, AMonthWithNothingToSendSaysSo) {
    // February 2024 has no fund to send. Each case appends its own ending to this shared prefix.
    const QString aviso = "AVISO: Cadastro de Fundo de Investimento: nenhum fundo a enviar em 02/2024; ";
    struct Caso {
        const char* nome;
        // When true, the register file of February is written before the run.
        bool anterior; // a register of an earlier run in the folder
        QString linha;
    };
    const Caso casos[] = {
        {"no earlier register", false, aviso + "nenhum arquivo foi gerado."},
        {"an earlier register", true,
         aviso + "o arquivo " + caminho(TGeradorPrevidencia::FundoInvestCad, "02") +
             ", de uma geração anterior, foi removido."},
    };
    // Both cases run in one fixture, so the loop clears the state each case relies on.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Rows are deleted so that the count of 1 checked below comes from this case's run, not
        // the previous one.
        executa("DELETE FROM DESCRITOR");
        if (c.anterior) {
            QFile f(caminho(TGeradorPrevidencia::FundoInvestCad, "02"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("antigo");
        }
        escolhe(2, "FEVEREIRO");
        mensais->escolhas.contaContabil = false;
        mensais->escolhas.previdencia = mensais->escolhas.cadFundo = true;
        // Each case starts with an empty script of box answers.
        canal.roteiro.limpa();
        mensais->GerarXML();
        EXPECT_EQ(canal.log, QStringList{c.linha});
        EXPECT_EQ(textosCanal().last(),
                  "Nenhum arquivo foi gerado: os documentos marcados não têm dados a enviar no período!");
        EXPECT_EQ(canal.aba, int(abaErros));
        // The register file is absent in both cases: none written, and an earlier one removed.
        EXPECT_FALSE(QFile::exists(caminho(TGeradorPrevidencia::FundoInvestCad, "02")));
        // Here the kind is recorded (1), unlike the error cases. Nothing due is not an error.
        EXPECT_EQ(fundoinv("02"), 1);
        // Nothing was due: the register's rows read done.
        ASSERT_FALSE(canal.linhas.empty());
        for (const TLinhaLista& l : canal.linhas)
            EXPECT_EQ(l.estado, int(eslConcluida))
                << l.nome.toStdString() << " / " << l.descricao.toStdString();
    }
}

// The earlier file of the month stays when the new one is cancelled.
TEST_F(FasePrevidencia, ACancelledDocumentKeepsTheEarlierFile) {
    // Prepares the run's fields; the single document is then generated by calling
    // GeraDocumentoPrevidencia directly, without GerarXML.
    camposDaRodada();
    const QString alvo = caminho(TGeradorPrevidencia::RecFundoInvest);
    {
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    // The cancel is asked before the document starts. The scripted mrYes answers the one
    // "Cancelar?" box, and the old bytes must survive.
    mensais->PedeCancelamento();
    canal.roteiro.responde(mrYes); // "Cancelar?"
    GeraDocumentoPrevidencia(*mensais, TGeradorPrevidencia::RecFundoInvest, "03");
    EXPECT_EQ(le(alvo), QByteArray("antigo"));
    EXPECT_EQ(textosCanal().count("Cancelar?"), 1);
}

// A rerun cancelled after its first documents were saved puts the folder back as it was: the documents
// of the earlier run come back byte for byte and one that run had not written goes again.
TEST_F(FasePrevidencia, ACancelledRerunPutsBackTheDocumentsItHadSaved) {
    // The first run writes only the register and the positions, with the fixture's defaults. Their
    // names and bytes are kept in antes.
    mensais->escolhas.cadFundo = mensais->escolhas.movFundo = true;
    mensais->GerarXML();
    ASSERT_EQ(canal.log, QStringList());
    QMap<QString, QByteArray> antes;
    for (const QFileInfo& f : QDir(saida.path()).entryInfoList(QDir::Files))
        antes.insert(f.fileName(), le(f.filePath()));
    ASSERT_EQ(antes.size(), 2);

    // A later day and changed data: every document the rerun writes differs from the first run's.
    DefineRelogio([] { return QDateTime(QDate(2025, 2, 4), QTime(10, 0)); });
    executa("UPDATE TABFUNDOINVEST SET NOMEFUNDO = 'FUNDO ALTERADO'");
    escolhe(3, "MARÇO");
    mensais->escolhas.contaContabil = false;
    mensais->escolhas.previdencia = true;
    marcaMarco();
    canal.roteiro.limpa();
    // Called as the run processes messages: once the caption names the DREI, the cancel is asked,
    // after register, positions and revenue were saved. Later calls may ask again, but only one
    // "Cancelar?" box may appear.
    canal.aoProcessarMensagens = [this] {
        if (canal.legenda().contains("DREI"))
            mensais->PedeCancelamento();
    };
    canal.roteiro.responde(mrYes); // "Cancelar?"
    mensais->GerarXML();
    EXPECT_EQ(textosCanal().count("Cancelar?"), 1);
    EXPECT_EQ(textosCanal().last(), "Operação cancelada pelo usuário!");
    // At least three saved files prove the cancel came after the rerun had already written
    // documents.
    EXPECT_GE(mensais->ArquivosGravados, 3) << "the cancel came after the first documents were saved";
    QMap<QString, QByteArray> depois;
    for (const QFileInfo& f : QDir(saida.path()).entryInfoList(QDir::Files))
        depois.insert(f.fileName(), le(f.filePath()));
    // Same names and same bytes. The revenue file the first run never wrote must be gone, and the
    // two it wrote must hold their old bytes.
    EXPECT_EQ(depois.keys(), antes.keys());
    EXPECT_TRUE(depois == antes) << "an earlier document changed";
    EXPECT_EQ(fundoinv(), 1);
}

// A save that fails is a box saying what stood in the file's place and an error line (a folder in the
// file's place is not the collector's doing); the following document is still written, and stays.
TEST_F(FasePrevidencia, AFailedSaveIsAnErrorAndTheNextDocumentIsStillWritten) {
    const QString alvo = caminho(TGeradorPrevidencia::RecFundoInvest);
    // A directory at the file's path makes its save fail.
    ASSERT_TRUE(QDir().mkpath(alvo)); // a folder in the file's place
    mensais->escolhas.recFundo = mensais->escolhas.rentabilidade = true;
    mensais->GerarXML();
    const QString pasta = "há uma pasta com esse nome no lugar do arquivo";
    // Exactly one box mentions the folder, and none carries the hint about the collector being
    // open, since that is not the cause here.
    EXPECT_EQ(textosCanal().filter(pasta).size(), 1) << textosCanal().join("\n").toStdString();
    EXPECT_EQ(textosCanal()
                  .filter("Verifique se o coletor zeltra esteja sendo executado! Feche-o e tente novamente!")
                  .size(),
              0);
    ASSERT_FALSE(canal.log.isEmpty());
    EXPECT_TRUE(canal.log[0].startsWith("ERRO: ")) << canal.log[0].toStdString();
    // The folder is left in place; the failed save removes nothing.
    EXPECT_TRUE(QFileInfo(alvo).isDir());
    EXPECT_TRUE(QFile::exists(caminho(TGeradorPrevidencia::Rentabilidade)));
    // The return document written after the failure is kept, with no removal line for it.
    EXPECT_FALSE(desfeito(TGeradorPrevidencia::Rentabilidade)) << canal.log.join('\n').toStdString();
    EXPECT_EQ(fundoinv(), 0);
}

// A cancel in one pension document stops before the next: the log names the document it interrupted by
// its caption, also when the cancel came at a row under a sub-caption, none of that document's rows reads
// as done, and no later document is begun.
TEST_F(FasePrevidencia, ACancelStopsBeforeTheNextDocumentAndNamesTheInterruptedOne) {
    const struct {
        const char* nome;
        TGeradorPrevidencia interrompido;
        // The list row whose appearance as the last row triggers the cancel. Sub-caption rows
        // start with five spaces.
        const char* linha; // the row whose adding sees the click; empty: the document's first
        int mes;
        // August has no instalment movements, so a negative-declaration box appears. Its mrOk is
        // scripted before the mrYes for "Cancelar?", in the order the boxes come.
        bool negativa = false; // the negative declaration's box comes before "Cancelar?"
    } casos[] = {
        {"fund register", TGeradorPrevidencia::FundoInvestCad, "", 3},
        {"fund movement", TGeradorPrevidencia::FundoInvestMov, "", 3},
        {"DRPA", TGeradorPrevidencia::RecFundoInvest, "", 3},
        {"DRPA, at its last revenue's rows", TGeradorPrevidencia::RecFundoInvest,
         "     Compensação Previdênciaria", 3},
        {"instalment register, at an agreement's rows", TGeradorPrevidencia::CadParcRPPS,
         "     Cadastro Parcelamento", 4},
        {"instalment movements, at the negative declaration's row", TGeradorPrevidencia::MovParcRPPS,
         "     Declaração Negativa", 8, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString legenda = DadosPrevidencia(c.interrompido).legenda;
        // An empty linha stands for the document's first row, which carries its legend.
        const QString linha = *c.linha ? QString::fromUtf8(c.linha) : legenda;
        // 3 is March, 4 is April, anything else is August, the only other month in the table.
        escolhe(c.mes, c.mes == 3 ? "MARÇO" : c.mes == 4 ? "ABRIL" : "AGOSTO");
        mensais->escolhas.contaContabil = false;
        mensais->escolhas.previdencia = true;
        // All six flags are cleared and then the month's set is turned on, because the loop reuses
        // one fixture for every case.
        mensais->escolhas.cadFundo = mensais->escolhas.movFundo = mensais->escolhas.recFundo =
            mensais->escolhas.rentabilidade = mensais->escolhas.cadParc = mensais->escolhas.movParc = false;
        if (c.mes == 3)
            marcaMarco();
        else
            mensais->escolhas.cadParc = mensais->escolhas.movParc = true;
        canal.roteiro.limpa();
        // Script and log are cleared so each case's checks see only its own run.
        canal.log.clear();
        // Asks for the cancel once, the first time the watched row is the last one listed. pedido
        // is the lambda's own mutable state, so later message processing does not ask again.
        canal.aoProcessarMensagens = [this, linha, pedido = false]() mutable {
            if (!pedido && !canal.linhas.empty() && canal.linhas.back().nome == linha) {
                pedido = true;
                mensais->PedeCancelamento();
            }
        };
        if (c.negativa)
            canal.roteiro.responde(mrOk);
        canal.roteiro.responde(mrYes); // "Cancelar?"
        mensais->GerarXML();
        // The hook is dropped once the run returns, so no later call sees this case's row.
        canal.aoProcessarMensagens = nullptr;
        EXPECT_EQ(textosCanal().last(), "Operação cancelada pelo usuário!");
        // Exactly one cancel line, naming the interrupted document by its legend even when the
        // cancel came at a sub-caption row.
        EXPECT_EQ(canal.log.filter("CANCELADO PELO USUÁRIO").size(), 1) << canal.log.join('\n').toStdString();
        EXPECT_TRUE(canal.log.contains("CANCELADO PELO USUÁRIO: " + legenda))
            << canal.log.join('\n').toStdString();
        // From the interrupted document's first row on: its rows only (its caption or a sub-caption), none
        // of them done.
        const auto primeira = std::find_if(canal.linhas.cbegin(), canal.linhas.cend(),
                                           [&](const TLinhaLista& l) { return l.nome == legenda; });
        ASSERT_NE(primeira, canal.linhas.cend());
        for (auto l = primeira; l != canal.linhas.cend(); ++l) {
            // Each row from there on is the caption or an indented sub-caption, and none reads
            // done: no later document was begun.
            EXPECT_NE(l->estado, int(eslConcluida)) << l->nome.toStdString() << l->descricao.toStdString();
            EXPECT_TRUE(l->nome == legenda || l->nome.startsWith("     "))
                << l->nome.toStdString() << " was begun after the cancel";
        }
        // No file at all: the interrupted document left none, and none existed before.
        EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), QStringList());
        EXPECT_EQ(fundoinv(QStringLiteral("%1").arg(c.mes, 2, 10, QLatin1Char('0'))), 0);
    }
}

// The demo one exercise earlier (2023): March and April runs of the pension item write valid documents
// and record the kind.
class DemoPrevidencia2023 : public FixtureMensal {
protected:
    // Runs against the 2023 demo database instead of the fixture's default one.
    DemoPrevidencia2023() : FixtureMensal("DEMO2023.FDB", 2023) {}
    void SetUp() override {
        FixtureMensal::SetUp();
        // The program folder points at a temporary directory, so the INI written below is the one
        // read.
        DefinePastaPrograma(programa.path());
        QDir().mkpath(principal.pasta() + "/DADOS");
        QFile ini(programa.path() + "/ZELTRA.INI");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The section is keyed by the CNPJ that roda sets. DIR2023 sends the 2023 files to the
        // output folder, with a trailing slash. Lines end in CRLF.
        ini.write("[98765432/0001-98]\r\nDIR2023=" + (saida.path() + "/").toUtf8() +
                  "\r\nSIAFI_CODIGO=123456789012345678901234567894321\r\n");
        ini.close();
        // A fixed clock, so anything in the output that depends on the date is the same on every
        // run.
        DefineRelogio([] { return QDateTime(QDate(2023, 5, 3), QTime(10, 0)); });
        // The phase table is reset before registering and reset again in TearDown, so
        // registrations do not carry into other tests.
        FasesMensais() = TFasesMensais{};
        RegistraGeradoresPrevidencia(FasesMensais());
    }
    void TearDown() override {
        FasesMensais() = TFasesMensais{};
        // The clock and program-folder overrides are cleared before the base TearDown.
        DefineRelogio({});
        DefinePastaPrograma({});
        FixtureMensal::TearDown();
    }
    // Sets entity, CNPJ, month, type and schema year for one run. mesIndice is zero based, so
    // March is 2. The caller turns on the document flags first; then the run is resumed and
    // generated.
    void roda(int mes, const QString& nome) {
        mensais->ENTIDADE = "1";
        mensais->CNPJ_CLI = "98765432/0001-98";
        mensais->escolhas.mesIndice = mes - 1;
        mensais->escolhas.mesTexto = nome;
        mensais->escolhas.tipoIndice = 0;
        mensais->escolhas.tipoTexto = "BALANCETE-ISOLADO";
        mensais->ANOSCHEMA = "2023";
        mensais->escolhas.previdencia = true;
        mensais->RetomaRodada();
        mensais->GerarXML();
    }
    QByteArray le(TGeradorPrevidencia g, const QString& mes) const {
        QFile f(saida.path() + "/" + NomeArquivoPrevidencia(g, "2023", mes, "1"));
        // A file that cannot be opened reads as empty, which the caller's ASSERT_FALSE(isEmpty)
        // reports with the document's legend.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Like the fixture above, but for exercise 2023 and through valor().
    int fundoinv(const QString& mes) {
        return valor(
                   "SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_QORN = 1 AND MES = :M AND EXERC = 2023 AND "
                   "TIPO = 'FUNDOINV'",
                   {{"M", mes}})
            .toInt();
    }
    QTemporaryDir programa;
    QTemporaryDir saida;
};

TEST_F(DemoPrevidencia2023, MarchAndAprilWriteValidDocumentsAndRecordTheKind) {
    // The fund documents are checked against one schema; the revenue, return and instalment
    // statements against the other.
    const QString fundos = "pension/xsd/fundosinvestimento.xsd";
    const QString demonstrativos = "pension/xsd/demonstrativosprevidenciarios.xsd";
    mensais->escolhas.cadFundo = mensais->escolhas.movFundo = mensais->escolhas.recFundo =
        mensais->escolhas.rentabilidade = true;
    roda(3, QString::fromUtf8("MARÇO"));
    EXPECT_EQ(canal.log, QStringList());
    const std::pair<TGeradorPrevidencia, QString> marco[] = {
        {TGeradorPrevidencia::FundoInvestCad, fundos},
        {TGeradorPrevidencia::FundoInvestMov, fundos},
        {TGeradorPrevidencia::RecFundoInvest, demonstrativos},
        {TGeradorPrevidencia::Rentabilidade, demonstrativos}};
    for (const auto& [g, xsd] : marco) {
        const QByteArray bytes = le(g, "03");
        ASSERT_FALSE(bytes.isEmpty()) << DadosPrevidencia(g).legenda.toStdString();
        EXPECT_TRUE(bytes.contains("<gen:AnoExercicio>2023</gen:AnoExercicio>"));
        // ValidaContraXSD returns an empty string when the bytes are valid, otherwise the reason.
        EXPECT_EQ(ValidaContraXSD(bytes, xsd), QString()) << DadosPrevidencia(g).legenda.toStdString();
    }
    EXPECT_EQ(fundoinv("03"), 1);

    // The fund flags go off before April so only the two instalment documents run.
    mensais->escolhas.cadFundo = mensais->escolhas.movFundo = mensais->escolhas.recFundo =
        mensais->escolhas.rentabilidade = false;
    mensais->escolhas.cadParc = mensais->escolhas.movParc = true;
    roda(4, "ABRIL");
    EXPECT_EQ(canal.log, QStringList());
    for (TGeradorPrevidencia g : {TGeradorPrevidencia::CadParcRPPS, TGeradorPrevidencia::MovParcRPPS}) {
        const QByteArray bytes = le(g, "04");
        ASSERT_FALSE(bytes.isEmpty()) << DadosPrevidencia(g).legenda.toStdString();
        EXPECT_EQ(ValidaContraXSD(bytes, demonstrativos), QString())
            << DadosPrevidencia(g).legenda.toStdString();
    }
    EXPECT_EQ(fundoinv("04"), 1);
}

} // namespace
