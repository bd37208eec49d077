// The trial-balance document: its names and amounts, golden files of months 1, 13 and 14 validated
// against the test schema, and each way the generator stops or goes on with an error mark.
#include "monthly/TGeradorBalancete.h"
#include "core/TDM.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/monthly/FixtureRodada.h"

namespace {

// One row of the nature table: the chart's D/C nature, the account code, the balance in cents and
// the nature expected in the document.
struct CasoNatureza {
    const char* nome;
    const char* dc;
    const char* balco;
    qint64 centavos;
    const char* esperado;
};

// A nonzero balance decides by its sign alone. Only a zero balance falls back to the chart's
// nature, and without one to the first digit of the code: odd digits 1, 3, 5 and 7 give D, even
// digits 2, 4, 6 and 8 give C, and 9 gives D.
TEST(NaturezaBalancete, Table) {
    const CasoNatureza casos[] = {
        {"negative is credit whatever the chart says", "D", "111110101", -1, "C"},
        {"positive is debit whatever the chart says", "C", "211110101", 1, "D"},
        {"zero takes the chart's nature", "C", "111110101", 0, "C"},
        {"zero without nature, asset", "", "111110101", 0, "D"},
        {"zero without nature, liability", "", "211110101", 0, "C"},
        {"zero without nature, diminutive variation", "", "311110101", 0, "D"},
        {"zero without nature, augmentative variation", "", "411210101", 0, "C"},
        {"zero without nature, planning 5", "", "521110101", 0, "D"},
        {"zero without nature, execution 6", "", "621200101", 0, "C"},
        {"zero without nature, debit controls 7", "", "721110101", 0, "D"},
        {"zero without nature, credit controls 8", "", "821140101", 0, "C"},
        {"zero without nature nor known digit", " ", "999", 0, "D"},
    };
    // Cents become a TValor, so the sign test works on exact amounts rather than floating-point
    // values.
    for (const CasoNatureza& c : casos)
        EXPECT_EQ(TGeradorBalancete::NaturezaBalancete(c.dc, c.balco, TValor::deCentavos(c.centavos)),
                  QString(c.esperado))
            << c.nome;
}

// Amounts are always written with two decimals and a leading minus when negative; for example, -7
// cents becomes "-0.07" and 123456789 becomes "1234567.89".
TEST(ValoresBalancete, Table) {
    const std::pair<qint64, const char*> casos[] = {
        {0, "0.00"}, {5, "0.05"}, {-1250, "-12.50"}, {123456789, "1234567.89"}, {-7, "-0.07"}};
    for (const auto& [centavos, texto] : casos)
        EXPECT_EQ(TValor::deCentavos(centavos).texto(2), QString(texto));
    // Three decimals round half away from zero: 1150.505 gives 1150.51 and -0.295 gives -0.30.
    EXPECT_EQ(TValor::deTexto("1150.505").texto(2), "1150.51");
    EXPECT_EQ(TValor::deTexto("-0.295").texto(2), "-0.30");
}

// The file name puts the two-digit month before the month text and ends in "CONTA-CONTABIL_A.XML".
TEST(NomesBalancete, Table) {
    EXPECT_EQ(TGeradorBalancete::NomeArquivo("BALANCETE-ISOLADO", "2024", 3, "MARÇO"),
              "BALANCETE-ISOLADO_2024_03_MARÇO_CONTA-CONTABIL_A.XML");
    // The schema name carries the month only for the closings 13 and 14, placed before the year;
    // months 1 to 12 share one name.
    EXPECT_EQ(TGeradorBalancete::NomeSchema("2024", 1), "ZELTRA_CONTASCONTABEIS_2024_A");
    EXPECT_EQ(TGeradorBalancete::NomeSchema("2024", 13), "ZELTRA_CONTASCONTABEIS_13_2024_A");
    EXPECT_EQ(TGeradorBalancete::NomeSchema("2024", 14), "ZELTRA_CONTASCONTABEIS_14_2024_A");
    // The document type adds "-CONTA-CONTABIL" to the package name, with "-ENCERRAMENTO-<month>"
    // in between only for months 13 and 14.
    EXPECT_EQ(TGeradorBalancete::TipoDocumento("BALANCETE-CONJUNTO", 2), "BALANCETE-CONJUNTO-CONTA-CONTABIL");
    EXPECT_EQ(TGeradorBalancete::TipoDocumento("BALANCETE-ISOLADO", 13),
              "BALANCETE-ISOLADO-ENCERRAMENTO-13-CONTA-CONTABIL");
    EXPECT_EQ(TGeradorBalancete::TipoDocumento("BALANCETE-ISOLADO", 14),
              "BALANCETE-ISOLADO-ENCERRAMENTO-14-CONTA-CONTABIL");
}

// Runs the whole generator through ContasContabeis on the run's fields, with the council set as
// ENTIDADE, TCE and CODZELTRA before each test.
class Balancete : public FixtureRodada {
protected:
    void SetUp() override {
        FixtureRodada::SetUp();
        camposDaRodada();
        // The city council (entity 2, court code 102) with a stored balance: the generator asks
        // whether to recompute and the scripted answer keeps the rows below.
        mensais->ENTIDADE = "2";
        // Code 102 is what the joint-package tests expect as EntidadeCtb for entity 2; entity 3
        // shows as 103.
        mensais->TCE = "102";
        mensais->CODZELTRA = "102";
    }
    struct Linha {
        const char* balco;
        double si, debito, credito, sf;
    };
    // Nets to zero: opening, movements and stored final balances of the analytic accounts sum to 0.
    void guardaMes(int mes, int ug = 2) {
        const Linha linhas[] = {
            {"111110101", 1000.00, 250.50, 100.00, 1150.50},
            {"211110101", -1000.00, 100.00, 250.50, -1150.50},
            {"213110101", -150.00, 50.00, 0.00, 0.00}, // stored final balance wrong on purpose
            {"113110101", 150.00, 0.00, 50.00, 0.00},
            {"123110101", 0, 0, 0, 0},
            {"100000000", 0, 0, 0, 0},
            {"123000000", 0, 0, 0, 0},
        };
        // Every row is bound by name and gets -1 for PK_CONPLA_TCE_MES and DB.
        for (const Linha& l : linhas)
            executa("INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL, "
                    "PK_CONPLA_TCE_MES, DB) VALUES (:MES, :UG, :BALCO, :SI, :DB, :CR, :SF, -1, -1)",
                    {{"MES", mes},
                     {"UG", ug},
                     {"BALCO", l.balco},
                     {"SI", l.si},
                     {"DB", l.debito},
                     {"CR", l.credito},
                     {"SF", l.sf}});
    }
};

// The raiz field holds the root that is renamed back to the plain one before validation.
struct CasoGolden {
    int mes;
    const char* nome;
    const char* golden;
    const char* raiz; // root as the writer names it for the month
};

// Each month is stored, generated, compared with its golden file and validated against the schema;
// an empty log means the run reported nothing.
TEST_F(Balancete, GoldenDocumentsOfMonthsOneThirteenAndFourteen) {
    const CasoGolden casos[] = {
        {1, "JANEIRO", "monthly/balancete_01.xml", "BalanceteContabilGeral"},
        {13, "ENCERRAMENTO PARCIAL", "monthly/balancete_13.xml", "BalanceteContabilGeral_13"},
        {14, "ENCERRAMENTO FINAL", "monthly/balancete_14.xml", "BalanceteContabilGeral_14"},
    };
    for (const CasoGolden& c : casos) {
        SCOPED_TRACE(c.golden);
        guardaMes(c.mes);
        // mesIndice is zero-based, so month 13 is index 12 and month 14 is index 13.
        mensais->escolhas.mesIndice = c.mes - 1;
        mensais->escolhas.mesTexto = c.nome;
        // The log is cleared for each month so that an entry from one month is not charged to the
        // next.
        canal.log.clear();
        mensais->ContasContabeis();
        EXPECT_EQ(canal.log, QStringList());
        const QByteArray bytes = le(arquivo(c.mes, c.nome));
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(ComparaComOriginal(bytes, c.golden), QString());
        // The schema knows the plain root only; the writer's renaming is checked by the golden text.
        QByteArray simples = bytes;
        // The opening tag, matched with its trailing space, and the closing tag are both renamed,
        // so the schema for the plain root can check the rest of the document.
        simples.replace(QByteArray(c.raiz) + " ", "BalanceteContabilGeral ");
        simples.replace("</" + QByteArray(c.raiz) + ">", "</BalanceteContabilGeral>");
        EXPECT_EQ(ValidaContraXSD(simples, "bindings/xsd/balancete.xsd"), QString());
    }
    EXPECT_EQ(mensais->SCHEMA_CONTACONT, "ZELTRA_CONTASCONTABEIS_2024_A"); // months 1 to 12 only
    // Three documents give three PCASP_LOG rows, and the REF check ties the partial closing to
    // exactly one of them.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PCASP_LOG WHERE TIPO_LANC = 'XML_CONTABIL'"), 3);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PCASP_LOG WHERE TIPO_LANC = 'XML_CONTABIL' AND REF = '13'"), 1);
    // Both list rows of each document finished.
    ASSERT_EQ(canal.linhas.size(), 6u);
    for (const TLinhaLista& l : canal.linhas)
        EXPECT_EQ(l.estado, int(eslConcluida)) << l.descricao.toStdString();
    EXPECT_EQ(canal.linhas[1].nome, QFileInfo(arquivo(1, "JANEIRO")).fileName());
}

// The file goes inside a folder typed without its final separator, never beside it.
TEST_F(Balancete, TheFileGoesInsideAFolderTypedWithoutSeparator) {
    guardaMes(1);
    mensais->escolhas.mesIndice = 0;
    mensais->escolhas.mesTexto = "JANEIRO";
    const QString pastaAno = QDir(pastaSaida()).filePath("DIR2024");
    ASSERT_TRUE(QDir().mkpath(pastaAno));
    mensais->CAM = pastaAno;
    mensais->ContasContabeis();
    EXPECT_EQ(canal.log, QStringList());
    const QString nome = QFileInfo(arquivo(1, "JANEIRO")).fileName();
    EXPECT_TRUE(QFile::exists(QDir(pastaAno).filePath(nome)));
    EXPECT_FALSE(QFile::exists(pastaAno + nome));
}

// With no month text the generator only warns the user and creates no file at all.
TEST_F(Balancete, NoMonthChosenWritesNothing) {
    mensais->escolhas.mesTexto.clear();
    mensais->ContasContabeis();
    EXPECT_EQ(textosCanal(), QStringList{"Informe o mês de referência!"});
    EXPECT_EQ(QDir(pastaSaida()).entryList(QDir::Files), QStringList());
}

// Removing entity 2's IE 34 postings makes the final closing stop: the user sees one message, the
// log names the entity and month, and no file is written.
TEST_F(Balancete, ClosingMonthWithoutFinalPostingsOfTheEntityStopsWithAnError) {
    guardaMes(14);
    executa("DELETE FROM CONDIA_TCE WHERE IE = 34 AND UG = 2"); // the other entities keep theirs
    mensais->escolhas.mesIndice = 13;
    mensais->escolhas.mesTexto = "ENCERRAMENTO FINAL";
    mensais->ContasContabeis();
    EXPECT_EQ(textosCanal(),
              QStringList{"Não foi encontrado nenhum lançamento de finalização! Portanto não será "
                          "possível calcular o balancete!"});
    EXPECT_EQ(canal.log, QStringList{"ERRO: Não foi encontrado nenhum lançamento de finalização da "
                                     "entidade 2: o balancete do mês de ENCERRAMENTO FINAL não foi gerado."});
    EXPECT_EQ(QDir(pastaSaida()).entryList(QDir::Files), QStringList());
}

// A null N1 in the chart stops the calculation. The error goes to the errors tab, the last list
// row fails, and neither a file nor a PCASP_LOG row is produced.
TEST_F(Balancete, ACalculationStoppedByTheChartCheckWritesNoDocument) {
    executa("UPDATE CONPLA_TCE SET N1 = NULL WHERE BALCO = '111110101'");
    mensais->ContasContabeis(); // January, not stored: calculated first
    EXPECT_EQ(canal.log, QStringList{"ERRO: Balancete da entidade 2 do mês de JANEIRO não calculado: É "
                                     "necessário atualizar o plano de contas! Entre no módulo de prestação "
                                     "de contas Zeltra, no menu plano de contas, opção atualizar plano, e "
                                     "efetue a atualização!"});
    EXPECT_EQ(canal.aba, int(abaErros));
    ASSERT_FALSE(canal.linhas.empty());
    EXPECT_EQ(canal.linhas.back().estado, int(eslFalhou));
    EXPECT_EQ(QDir(pastaSaida()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PCASP_LOG WHERE TIPO_LANC = 'XML_CONTABIL'"), 0);
}

TEST_F(Balancete, FinalPostingsOfTheOldEventAskForANewClosing) {
    executa("UPDATE CONDIA_TCE SET EVENTO = '4.0.0.2' WHERE SEQUENCIA = 905");
    mensais->escolhas.mesIndice = 12;
    mensais->escolhas.mesTexto = "ENCERRAMENTO PARCIAL";
    mensais->ContasContabeis();
    ASSERT_EQ(canal.log.size(), 6);
    EXPECT_EQ(canal.log[0], QString(74, '-'));
    EXPECT_EQ(canal.log[3].toStdString(),
              "SOLUÇÃO: FINALIZE O DIÁRIO E RECALCULE O BALANCETE DE VERIFICAÇÃO NOVAMENTE");
    EXPECT_EQ(canal.aba, int(abaErros));
    EXPECT_EQ(QDir(pastaSaida()).entryList(QDir::Files), QStringList());
}

TEST_F(Balancete, UnbalancedOpeningIsReportedFirstAndTheFileIsStillWritten) {
    guardaMes(3);
    // Opening and movements both off: only the opening message is shown.
    executa("UPDATE CONPLA_TCE_MES SET SALDO_INICIAL = 5, DEBIT = 7 WHERE MES = 3 AND BALCO = '123110101'");
    mensais->escolhas.mesIndice = 2;
    mensais->escolhas.mesTexto = "MARÇO";
    mensais->ContasContabeis();
    const auto& mostradas = canal.roteiro.mostradas();
    ASSERT_FALSE(mostradas.empty());
    EXPECT_EQ(mostradas.back().titulo, "BALANCETE COM ERROS!!!");
    EXPECT_EQ(mostradas.back().texto,
              "O total do Saldo inicial do balancete está diferente de zero! Entre no "
              "diário zeltra, anexos, e confira o balancete!");
    EXPECT_TRUE(QFile::exists(arquivo(3, "MARÇO")));
    // The unbalanced document is still written, but its list row is marked failed.
    EXPECT_EQ(canal.linhas.back().estado, int(eslFalhou));
}

// Negative credits and debits are written as -12.50, not turned into absolute values.
TEST_F(Balancete, NegativeMovementKeepsItsSign) {
    guardaMes(2);
    executa("UPDATE CONPLA_TCE_MES SET CREDI = -12.50, DEBIT = -12.50 WHERE MES = 2 AND BALCO = '123110101'");
    mensais->escolhas.mesIndice = 1;
    mensais->escolhas.mesTexto = "FEVEREIRO";
    mensais->ContasContabeis();
    const QByteArray bytes = le(arquivo(2, "FEVEREIRO"));
    EXPECT_TRUE(bytes.contains("<MovimentoCredito>-12.50</MovimentoCredito>"));
    EXPECT_TRUE(bytes.contains("<MovimentoDebito>-12.50</MovimentoDebito>"));
}

// An earlier complete file is written first, so the test can see that a cancelled run leaves it
// byte for byte.
TEST_F(Balancete, CancelDuringTheRecordsLeavesNoTruncatedDocument) {
    guardaMes(1);
    const QString nome = arquivo(1, "JANEIRO");
    {
        QFile anterior(nome);
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("documento completo anterior");
    }
    int mensagens = 0;
    canal.aoProcessarMensagens = [&] {
        // With this data the fourth call falls inside the record loop, so the cancel request
        // arrives mid-document.
        if (++mensagens == 4) // inside the record loop
            mensais->PedeCancelamento();
    };
    // Scripted answers are used in the order the questions are asked: no to recalculating, then
    // yes to confirming the cancel.
    canal.roteiro.responde(mrNo);  // the recalculation question
    canal.roteiro.responde(mrYes); // "Cancelar?"
    mensais->ContasContabeis();
    EXPECT_TRUE(textosCanal().contains("Cancelar?"));
    EXPECT_EQ(le(nome), QByteArray("documento completo anterior"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PCASP_LOG WHERE TIPO_LANC = 'XML_CONTABIL'"), 0);
    EXPECT_EQ(canal.linhas.back().estado, int(eslFalhou));
}

// Entity 1 becomes TIPO 2 so that the package checks it. Answering no to going on without it logs
// the missing entity and writes no joint document.
TEST_F(Balancete, JointPackageWithAnEntityMissingAsksAndNoStops) {
    // Entity 1 has budget rows but no balance rows for January; entity 2 has them.
    guardaMes(1);
    escolhe(1, "JANEIRO", 1);
    camposDaRodada();
    executa("UPDATE TABEMPRESA SET TIPO = 2 WHERE EMPRESA = 1");
    canal.roteiro.responde(mrNo); // recalculate?
    canal.roteiro.responde(mrNo); // continue without entity 1?
    mensais->ContasContabeis();
    ASSERT_GE(canal.log.size(), 1);
    EXPECT_TRUE(
        canal.log[0].startsWith("Não foi encontrado os Lançamentos da Entidade 1-PREFEITURA MUNICIPAL"));
    // The message ends with the month text chosen for the run.
    EXPECT_TRUE(canal.log[0].endsWith("referente ao Mês de JANEIRO."));
    EXPECT_FALSE(QFile::exists(arquivo(1, "JANEIRO", "BALANCETE-CONJUNTO")));
}

// With entities 2 and 3 stored, the summing record (EntidadeCtb 0) must come before the 102 and
// 103 records, judged by position in the file.
TEST_F(Balancete, JointPackageWritesTheSummingRecordBeforeTheEntities) {
    guardaMes(1, 2);
    guardaMes(1, 3);
    escolhe(1, "JANEIRO", 1);
    camposDaRodada();
    canal.roteiro.responde(mrNo); // recalculate? (entity 1, of TIPO 1, is not checked)
    mensais->ContasContabeis();
    const QString texto = QString::fromLatin1(le(arquivo(1, "JANEIRO", "BALANCETE-CONJUNTO")));
    // The pattern includes the CRLF and the six-space indent, so it finds only an EntidadeCtb that
    // directly follows the account tag.
    const int soma = int(texto.indexOf("<ContaContabil>111110101</ContaContabil>\r\n      <EntidadeCtb>0<"));
    const int camara =
        int(texto.indexOf("<ContaContabil>111110101</ContaContabil>\r\n      <EntidadeCtb>102<"));
    const int instituto =
        int(texto.indexOf("<ContaContabil>111110101</ContaContabil>\r\n      <EntidadeCtb>103<"));
    EXPECT_GE(soma, 0);
    EXPECT_LT(soma, camara);
    EXPECT_LT(camara, instituto);
    // Each of the two entities has an opening of 1000.00, so the summing record shows 2000.00.
    EXPECT_TRUE(texto.contains("<SaldoInicial>2000.00</SaldoInicial>")); // the two entities summed
    EXPECT_EQ(canal.linhas.back().estado, int(eslConcluida));
}

} // namespace

namespace {

// A current-account row of entity 2 for 123110101 with a zero balance keeps that zero account in
// month 14, along with the level accounts 123000000 and 100000000.
TEST_F(Balancete, MonthFourteenKeepsTheLevelsOfAccountsWithCurrentAccountRows) {
    guardaMes(14);
    executa(
        "INSERT INTO ADP_CCR_DISPONIBILIDADE (PK_ADP_CCR_DISPONIBILIDADE, CODIGO, ENTIDADE_QORN, MES, EXERC, "
        "CONTACONTABIL, SALDOFINAL) VALUES (-1, -1, 2, '14', '2024', '123110101', 0)");
    mensais->escolhas.mesIndice = 13;
    mensais->escolhas.mesTexto = "ENCERRAMENTO FINAL";
    mensais->ContasContabeis();
    const QByteArray bytes = le(arquivo(14, "ENCERRAMENTO FINAL"));
    EXPECT_TRUE(bytes.contains("<ContaContabil>123110101</ContaContabil>"));
    EXPECT_TRUE(bytes.contains("<ContaContabil>123000000</ContaContabil>"));
    EXPECT_TRUE(bytes.contains("<ContaContabil>100000000</ContaContabil>"));
    // Another entity's rows keep nothing of entity 2.
    executa("UPDATE ADP_CCR_DISPONIBILIDADE SET ENTIDADE_QORN = 1");
    mensais->ContasContabeis();
    EXPECT_FALSE(le(arquivo(14, "ENCERRAMENTO FINAL")).contains("<ContaContabil>123110101</ContaContabil>"));
}

// A large set of kept accounts travels in several lists; an account of the last one is still kept.
TEST_F(Balancete, MonthFourteenKeepsAccountsBeyondTheFirstList) {
    guardaMes(14);
    // The block adds chart accounts 900000000 to 900000999, each with a current-account row. Only
    // the first and last get balance rows, so both ends of the kept set are checked.
    dm->Conexao.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE C VARCHAR(21); BEGIN WHILE (I < 1000) DO BEGIN "
        "C = '9' || LPAD(I, 8, '0'); INSERT INTO CONPLA_TCE (BALCO, TIPO, N1) VALUES (:C, 'A', :C); "
        "INSERT INTO ADP_CCR_DISPONIBILIDADE (PK_ADP_CCR_DISPONIBILIDADE, CODIGO, ENTIDADE_QORN, MES, EXERC, "
        "CONTACONTABIL, SALDOFINAL) VALUES (-1, -1, 2, '14', '2024', :C, 0); I = I + 1; END END");
    for (const char* balco : {"900000000", "900000999"})
        executa("INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL, "
                "PK_CONPLA_TCE_MES, DB) VALUES (14, 2, :BALCO, 0, 0, 0, 0, -1, -1)",
                {{"BALCO", balco}});
    mensais->escolhas.mesIndice = 13;
    mensais->escolhas.mesTexto = "ENCERRAMENTO FINAL";
    mensais->ContasContabeis();
    const QByteArray bytes = le(arquivo(14, "ENCERRAMENTO FINAL"));
    EXPECT_TRUE(bytes.contains("<ContaContabil>900000000</ContaContabil>"))
        << canal.log.join("\n").toStdString();
    EXPECT_TRUE(bytes.contains("<ContaContabil>900000999</ContaContabil>"));
}

// An error in the middle of the month-14 records leaves the shared dataset as any element finds it.
TEST_F(Balancete, AFailureAmongTheMonthFourteenRecordsLeavesNoRowFilterBehind) {
    guardaMes(14);
    mensais->escolhas.mesIndice = 13;
    mensais->escolhas.mesTexto = "ENCERRAMENTO FINAL";
    // The throw happens only once the last list row is the ContaContabil record row, that is, in
    // the middle of the records.
    canal.aoProcessarMensagens = [this] {
        if (!canal.linhas.empty() && canal.linhas.back().descricao == "ContaContabil")
            throw std::runtime_error("falha no meio dos registros");
    };
    mensais->ContasContabeis();
    canal.aoProcessarMensagens = nullptr;
    EXPECT_TRUE(canal.log.contains("ERRO: falha no meio dos registros"))
        << canal.log.join("\n").toStdString();
    EXPECT_FALSE(QFile::exists(arquivo(14, "ENCERRAMENTO FINAL")));
    // Reopening the shared dataset "Todas" must return all seven stored rows, which shows that no
    // row filter from the failed run is left on it.
    mensais->sql("Todas", "SELECT BALCO FROM CONPLA_TCE_MES WHERE MES = 14 AND UG = 2");
    EXPECT_EQ(cds().recordCount(), 7);
}

// Month 14 filters the balance rows before a package sums them.
TEST_F(Balancete, MonthFourteenFiltersThePartsBeforeTheSum) {
    // All stored balances are cleared so that only the four parts below exist.
    executa("DELETE FROM CONPLA_TCE_MES");
    struct Parte {
        const char* balco;
        int ug;
        double si, sf;
    };
    // Entity 3's 0.004 is zero at two decimals and is dropped before the sum. The 100 and -100
    // parts are each nonzero, so they and their zero sum stay.
    const Parte partes[] = {
        {"111110101", 2, 100.00, 100.00}, // the parts net to zero: the sum is kept
        {"111110101", 3, -100.00, -100.00},
        {"211110101", 2, 50.00, 50.00}, // one part is zero at two decimals: it is left out
        {"211110101", 3, 0.004, 0.004},
    };
    for (const Parte& p : partes)
        executa("INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL, "
                "PK_CONPLA_TCE_MES, DB) VALUES (14, :UG, :BALCO, :SI, 0, 0, :SF, -1, -1)",
                {{"UG", p.ug}, {"BALCO", p.balco}, {"SI", p.si}, {"SF", p.sf}});
    escolhe(14, "ENCERRAMENTO FINAL", 1);
    camposDaRodada();
    canal.roteiro.responde(mrNo); // recalculate?
    mensais->ContasContabeis();
    const QString texto = QString::fromLatin1(le(arquivo(14, "ENCERRAMENTO FINAL", "BALANCETE-CONJUNTO")));
    ASSERT_FALSE(texto.isEmpty()) << canal.log.join("\n").toStdString();
    const auto registro = [&](const char* balco, int codigo) {
        return texto.contains(QStringLiteral("<ContaContabil>%1</ContaContabil>\r\n      <EntidadeCtb>%2<")
                                  .arg(QLatin1String(balco))
                                  .arg(codigo));
    };
    EXPECT_TRUE(registro("111110101", 0));
    EXPECT_TRUE(registro("111110101", 102));
    EXPECT_TRUE(registro("111110101", 103));
    EXPECT_TRUE(registro("211110101", 0));
    EXPECT_TRUE(registro("211110101", 102));
    // The near-zero part of entity 3 is missing, while the summing record and entity 2 still carry
    // 211110101.
    EXPECT_FALSE(registro("211110101", 103));
}

} // namespace

namespace {

// An entity extinct on 1 January is not reported as missing in January; one extinct on 2 January
// still is.
TEST_F(Balancete, JanuaryPackageCheckStartsOnTheSecondOfJanuary) {
    const std::pair<const char*, bool> casos[] = {{"2024-01-01", false}, {"2024-01-02", true}};
    guardaMes(1);
    executa("UPDATE TABEMPRESA SET TIPO = 2 WHERE EMPRESA = 1");
    for (const auto& [extincao, listada] : casos) {
        SCOPED_TRACE(extincao);
        executa("UPDATE TABEMPRESA SET DATA_EXT = :D WHERE EMPRESA = 1",
                {{"D", QDate::fromString(extincao, Qt::ISODate)}});
        // Each case resets the log and the scripted answers so that it answers only its own two
        // questions.
        escolhe(1, "JANEIRO", 1);
        camposDaRodada();
        canal.log.clear();
        canal.roteiro.limpa();
        canal.roteiro.responde(mrNo);  // recalculate?
        canal.roteiro.responde(mrYes); // go on without the entity
        mensais->ContasContabeis();
        // listada says whether entity 1's missing-postings message must appear in the log.
        EXPECT_EQ(canal.log.join("").contains("da Entidade 1-"), listada);
    }
}

} // namespace
