// Record kinds 28 to 38 on small fixtures of February: staged rows and the part files the driver writes,
// valid against the test schema; the counterpart natures under a lifted journal lock; the schedules'
// application codes, contribution and competence exercise; the texts the log writes.
#include "core/Configuracao.h"
#include "core/TDM.h"
#include "monthly/current_accounts/TContasCorrentes.h"
#include "monthly/current_accounts/TTiposRegistroCC.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/monthly/current_accounts/FixtureContasCorrentes.h"
#include <QRegularExpression>

namespace {

// The six movement columns that linhasConta appends after each case's key columns. Every expected
// row therefore ends in opening balance, opening nature, credit, debit, final balance and final
// nature. For example, a 500 credit on a fresh account gives "0.00|C|500.00|0.00|500.00|C".
const char* const kMovimento =
    "SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL";

// Each test adds its own chart accounts and February postings for entity 1, then either runs the
// whole driver for one part or builds a single kind. It then reads back the staged ADP_CCR_
// tables, the written file and the log the fixture's channel collects.
class TiposCCTransferencias : public FixtureContasCorrentes {
protected:
    void SetUp() override {
        FixtureContasCorrentes::SetUp();
        // The driver writes its part files under the program folder, so pointing that folder at
        // saida is what lets parte find them.
        DefinePastaPrograma(saida.path());
    }
    void TearDown() override {
        // Resets the folder before the base teardown, in the reverse order of SetUp.
        DefinePastaPrograma({});
        FixtureContasCorrentes::TearDown();
    }
    // A chart account of the kind, with only the test's postings: the demo's own on it are set aside.
    void conta(const QString& balco, const QString& especific) {
        // Removing every journal posting of the account first means the staged rows and sums
        // depend only on what the test posts.
        executa("DELETE FROM CONDIA_TCE WHERE BALCO = :B", {{"B", balco}});
        // UPDATE OR INSERT ... MATCHING (BALCO) overwrites an existing chart row instead of
        // failing on a duplicate, so the demo's account of the same number takes the test's kind
        // tag in ESPECIFIC.
        executa("UPDATE OR INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ESPECIFIC) VALUES (:B, 'CONTA DE "
                "TESTE', 'A', 'C', :E) MATCHING (BALCO)",
                {{"B", balco}, {"E", especific}});
    }
    // A posting of entity 1 (February unless said) with the named journal columns.
    void lancamento(const QString& balco, double debito, double credito, const QVariantMap& colunas,
                    const QString& data = "2024-02-15") {
        // Column names and placeholders are kept as two parallel lists. Entry i of one must pair
        // with entry i of the other. SEQUENCIA, UG and IE are literals (-1, 1, 4), and the rest
        // are bound by name.
        QStringList nomes{"SEQUENCIA", "UG", "DATAE", "IE", "BALCO", "DEBIT", "CREDI"};
        QStringList marcas{"-1", "1", ":DATAE", "4", ":BALCO", ":DEBIT", ":CREDI"};
        // The extra columns are bound under their own names, so the parameter map starts as a copy
        // of them.
        QVariantMap p = colunas;
        // Every extra column adds its name and a matching ":NAME" placeholder. For example,
        // {"NDOC","77"} adds NDOC and :NDOC to the statement.
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
            nomes << it.key();
            marcas << ":" + it.key();
        }
        // The fixed values are inserted after the loop, so they are bound whatever the extra map
        // holds. The date string is parsed as ISO, for example "2024-02-15".
        p.insert("DATAE", QDate::fromString(data, Qt::ISODate));
        p.insert("BALCO", balco);
        p.insert("DEBIT", debito);
        p.insert("CREDI", credito);
        executa("INSERT INTO CONDIA_TCE (" + nomes.join(',') + ") VALUES (" + marcas.join(',') + ")", p);
    }
    // One part of the month's document as the driver writes it; empty when no file was written.
    QByteArray parte(int numero, int mes = 2) {
        // Clearing every flag and setting only index numero-1 makes the driver write just the
        // requested part. Part 7, for example, sets partes[6].
        for (bool& p : canal.partes)
            p = false;
        canal.partes[numero - 1] = true;
        rodada(mes);
        // The driver runs over the month state that rodada prepared. The file name below is built
        // with the same NomeArquivo call, so it matches what was written.
        TContasCorrentes(*mensais).contasCorrentes();
        QFile f(saida.filePath(TContasCorrentes::NomeArquivo("BALANCETE-ISOLADO", "2024", mes,
                                                             mensais->escolhas.mesTexto, numero)));
        // CRLF is turned into LF so the expected fragments, written with "\n", can match. A file
        // that cannot be opened yields an empty array. A file left from before is read back as it
        // is.
        return f.open(QIODevice::ReadOnly) ? f.readAll().replace("\r\n", "\n") : QByteArray();
    }
    // The month's staged rows of one account.
    QStringList linhasConta(const QString& tabela, const QString& colunas, const QString& balco) {
        // The query is fixed to February 2024 and ordered by CODIGO, which the expected lists
        // follow. The two liquidations, for example, come 10th before 20th.
        TConsulta q(dm->Conexao,
                    "SELECT " + colunas + " FROM " + tabela +
                        " WHERE MES = '02' AND EXERC = '2024' AND CONTACONTABIL = :C ORDER BY CODIGO");
        q.setParam("C", balco);
        QStringList linhas;
        for (q.abre(); !q.eof(); q.proximo()) {
            QStringList v;
            // TValor and double columns are written with two decimals, for example 500 becomes
            // "500.00". Other values use QVariant's text: a date gives ISO "2024-02-10", and a
            // null gives an empty string.
            for (const QVariant& c : q.linha())
                v << (c.metaType() == QMetaType::fromType<TValor>() ? c.value<TValor>().texto(2)
                      : c.typeId() == QMetaType::Double             ? QString::number(c.toDouble(), 'f', 2)
                                                                    : c.toString());
            // Columns are joined with '|', so an empty field shows as two adjacent bars, as in
            // "|12|".
            linhas << v.join('|');
        }
        return linhas;
    }
    // Log lines of kinds 28 to 38 but the granting body's.
    QStringList linhasDosTipos() const {
        // "2[89]" matches 28 and 29, and "3[013-8]" matches 30, 31 and 33 to 38, which leaves out
        // (32). The pattern is not anchored, so any line carrying such a tag counts.
        return canal.log.filter(QRegularExpression("\\((2[89]|3[013-8])\\)"));
    }
    // Joined log text used as the failure message.
    QString log() const { return canal.log.join("\n"); }

    // Postings of every kind, clean, in February.
    void todosOsTipos() {
        // Commitment 77 of 2024 is shared by kinds 28 and 29, and NDOC/ANO_DOC reappear in the
        // management contract of kind 37.
        const QVariantMap empenho{{"NDOC", "77"}, {"ANO_DOC", "2024"}, {"UO", "03"}, {"UE", "03001"}};
        conta("622920101", "(28)");
        lancamento("622920101", 0, 500, empenho);
        conta("622920102", "(29)");
        // The second liquidation reuses the map with a new DATA_XML. The 200 and 300 postings
        // differ only in date and stage as two rows.
        QVariantMap liquidacao = empenho;
        liquidacao.insert("DATA_XML", QDate(2024, 2, 10));
        lancamento("622920102", 0, 200, liquidacao);
        liquidacao.insert("DATA_XML", QDate(2024, 2, 20));
        lancamento("622920102", 0, 300, liquidacao);
        conta("351120101", "(30)");
        // A debit of 900 to receiving body 12, with counterpart account 111110101.
        lancamento("351120101", 900, 0,
                   {{"ORGAORECEBEDOR", "12"}, {"BALCOC", "111110101"}, {"DATA_XML", QDate(2024, 2, 5)}});
        const QVariantMap classificacao{
            {"CDFUNCAO", "09"}, {"CDSUBFUNCAO", "272"}, {"CDPROGRAMA", "0002"},  {"CDPROJATIV", "2002"},
            {"FONGRUPO", "1"},  {"VINGRUPO", "110"},    {"VINCODIGO_DET", "000"}};
        conta("352130101", "(31)");
        lancamento("352130101", 400, 0, classificacao);
        // MES "03" becomes the schedule month 3 in both the staged row and the file. FONGRUPO "1"
        // is staged as "01", and VINGRUPO 110 with detail 000 as code "110000".
        const QVariantMap transferencia{{"ORGAOCONCESSOR", "1"}, {"ORGAORECEBEDOR", "12"},
                                        {"FONGRUPO", "1"},       {"MES", "03"},
                                        {"VINGRUPO", "110"},     {"VINCODIGO_DET", "000"}};
        conta("811110101", "(33)");
        lancamento("811110101", 150, 0, transferencia);
        conta("811120101", "(34)");
        // The pension schedule copies the transfer and adds the document year 2024 and
        // contribution "01". With the year equal to the run's, the competence exercise is staged
        // as "00".
        QVariantMap previdencia = transferencia;
        previdencia.insert("ANO_DOC", "2024");
        previdencia.insert("CODCONTRIBUICAO", "01");
        lancamento("811120101", 250, 0, previdencia);
        conta("212210101", "(35)");
        // Revenue anticipation with creditor type 1, a 14-digit identifier and contract 5 of 2024.
        // The credit of 1000 becomes a credit-natured final balance.
        lancamento("212210101", 0, 1000,
                   {{"FONGRUPO", "1"},
                    {"VINGRUPO", "110"},
                    {"VINCODIGO_DET", "000"},
                    {"NUMCONTRATO", "5"},
                    {"ANO_CONTRATO", "2024"},
                    {"FORN_TIPO", 1},
                    {"FORN_IDENT", "12345678000190"},
                    {"DATA_XML", QDate(2024, 2, 8)}});
        conta("461110101", "(36)");
        lancamento("461110101", 0, 70, {{"BALCOC", "111110101"}, {"DATA_XML", QDate(2024, 2, 9)}});
        // Kinds 37 and 38 share contract 3 of 2023. Kind 38 adds the accounts rendered date, 27
        // February.
        const QVariantMap gestao{{"CONTR_GESTAO", "3"}, {"ANO_CONTR_GESTAO", "2023"},
                                 {"FORN_TIPO", 1},      {"FORN_IDENT", "12345678000190"},
                                 {"NDOC", "77"},        {"ANO_DOC", "2024"}};
        conta("897110101", "(37)");
        lancamento("897110101", 600, 0, gestao);
        conta("897120101", "(38)");
        QVariantMap prestacao = gestao;
        prestacao.insert("DATA_XML", QDate(2024, 2, 27));
        lancamento("897120101", 50, 0, prestacao);
    }
};

// Every kind of the two parts: its staged rows, its items, a valid file and no error line.
TEST_F(TiposCCTransferencias, EachKindStagedAndWritten) {
    todosOsTipos();
    // The stand-in fills every nature of the month.
    executa("UPDATE CONDIA_TCE SET NATCONTRAPARTIDA = '2' WHERE BALCOC IS NOT NULL");
    // nome labels the trace, tabela and conta select the staged rows, colunas gives the key
    // columns before kMovimento, linhas holds the expected rows, and elemento is the element the
    // file must contain.
    struct Caso {
        const char* nome;
        const char* tabela;
        const char* conta;
        const char* colunas;
        QStringList linhas;
        const char* elemento;
    };
    // Key fields are staged as numbers, so UO "03" becomes 3 and UE "03001" becomes 3001. The
    // receiving body's debit of 900 closes as "900.00|D".
    const Caso casos[] = {
        {"issued commitment",
         "ADP_CCR_EMPENHOEMITIDO",
         "622920101",
         "ORGAO, UO, UE, NUMEROEMPENHO, ANOEMPENHO",
         {"101|3|3001|77|2024|0.00|C|500.00|0.00|500.00|C"},
         "<EmpenhoEmitido>"},
        {"liquidation by date",
         "ADP_CCR_LIQUIDACAOEMPENHO",
         "622920102",
         "NUMEROEMPENHO, DATALIQUIDACAO",
         {"77|2024-02-10|0.00|C|200.00|0.00|200.00|C", "77|2024-02-20|0.00|C|300.00|0.00|300.00|C"},
         "<LiquidacaoEmpenho>"},
        {"receiving body",
         "ADP_CCR_ORGAORECEBEDOR",
         "351120101",
         "ORGAO, CONTRAPARTIDA, NATCONTRAPARTIDA, DATALANCAMENTO",
         {"12|111110101|2|2024-02-05|0.00|D|0.00|900.00|900.00|D"},
         "<OrgaoRecebedor>"},
        {"pension transfer",
         "ADP_CCR_TRANSFPREVIDENC",
         "352130101",
         "FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, FONTERECURSOS, CODIGOAPLICACAO",
         {"09|272|0002|2002|01|110000|0.00|D|0.00|400.00|400.00|D"},
         "<TransferenciaPrevidenciaria>"},
        {"financial schedule",
         "ADP_CCR_CROTRANFIN",
         "811110101",
         "ORGAOCONCESSOR, ORGAORECEBEDOR, FONTERECURSOS, CODIGOAPLICACAO, MESCROTRANFIN",
         {"1|12|01|110000|3|0.00|C|0.00|150.00|150.00|D"},
         "<CronogramaTransferenciasFinanceiras>"},
        {"pension schedule",
         "ADP_CCR_CROTRANPREV",
         "811120101",
         "FONTERECURSOS, CODIGOAPLICACAO, CODIGOCONTRIBUICAO, EXERCICIOCOMPETENCIA, MESCROTRANPREV",
         {"01|110000|01|00|3|0.00|C|0.00|250.00|250.00|D"},
         "<CronogramaTransferenciasPrevidenciarias>"},
        {"revenue anticipation",
         "ADP_CCR_ANTECRECEITA",
         "212210101",
         "TIPOCREDOR, NUMEROCREDOR, FONTERECURSOS, CODIGOAPLICACAO, NUMEROCONTRATO, ANOCONTRATO, DATA",
         {"01|12345678000190|01|110000|5|2024|2024-02-08|0.00|C|1000.00|0.00|1000.00|C"},
         "<AntecipacaoReceitaOrcamentaria>"},
        {"counterpart",
         "ADP_CCR_CONTRAPARTIDA",
         "461110101",
         "CONTRAPARTIDA, NATCONTRAPARTIDA, DATALANCAMENTO",
         {"111110101|2|2024-02-09|0.00|C|70.00|0.00|70.00|C"},
         "<ContrapartidaVariacoesPatrimoniais>"},
        {"management contract",
         "ADP_CCR_CONTRATOSGESTAO",
         "897110101",
         "TIPOCREDOR, NUMEROCREDOR, NUMEROCONTRATO, ANOCONTRATO, NUMEROEMPENHO, ANOEMPENHO",
         {"01|12345678000190|3|2023|77|2024|0.00|C|0.00|600.00|600.00|D"},
         "<ContratosGestao>"},
        {"rendered accounts",
         "ADP_CCR_PCCONTRATOSGESTAO",
         "897120101",
         "NUMEROCONTRATO, DATAPRESTACAOCONTAS",
         {"3|2024-02-27|0.00|C|0.00|50.00|50.00|D"},
         "<PrestacaoContasContratosGestao>"},
    };
    // The stand-in procedure leaves the natures as they are.
    const QByteArray parte6 = parte(6);
    // Part 6 must log no line of these kinds at all, and it must pass the schema with an empty
    // error text.
    EXPECT_EQ(linhasDosTipos(), QStringList{}) << log().toStdString();
    EXPECT_EQ(ValidaContraXSD(parte6, "bindings/xsd/contascorrentes.xsd"), QString());
    // Clearing the log keeps part 6's lines out of part 7's check.
    canal.log.clear();
    const QByteArray parte7 = parte(7);
    EXPECT_EQ(linhasDosTipos(), QStringList{}) << log().toStdString();
    EXPECT_EQ(ValidaContraXSD(parte7, "bindings/xsd/contascorrentes.xsd"), QString());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(linhasConta(c.tabela, QString(c.colunas) + ", " + kMovimento, c.conta), c.linhas);
        // Only the issued commitment is looked for in part 6. Every other kind is looked for in
        // part 7.
        const QByteArray& bytes = QByteArray(c.elemento) == "<EmpenhoEmitido>" ? parte6 : parte7;
        // Each staged row must give one item with its account. The liquidation's two dated rows,
        // for example, give two <ContaContabil>622920102</ContaContabil>.
        EXPECT_EQ(bytes.count(QByteArray("<ContaContabil>") + c.conta + "</ContaContabil>"), c.linhas.size());
        EXPECT_TRUE(bytes.contains(c.elemento));
    }
    // The management contract's creditor carries its type as an attribute and the identifier in
    // gen:Numero, with the indentation matched exactly.
    EXPECT_TRUE(parte7.contains("<Credor Tipo=\"01\">\n        <gen:Numero>12345678000190</gen:Numero>\n"
                                "      </Credor>\n      <NumeroContratoGestao>"))
        << parte7.toStdString();
    // The anticipation's creditor puts the type on gen:CNPJ instead.
    EXPECT_TRUE(parte7.contains("<Credor>\n        <gen:CNPJ Tipo=\"01\">")) << "anticipation's creditor";
    // Contribution "01" is written as 1 and month "03" as 3, while the competence exercise keeps
    // its two digits "00".
    EXPECT_TRUE(parte7.contains("<CodigoContribuicao>1</CodigoContribuicao>\n      "
                                "<ExercicioCompetencia>00</ExercicioCompetencia>\n      <Mes>3</Mes>"));
}

// The demo's February and March: parts 6 and 7 each write a valid file with items of every kind, staged,
// without an error line of these kinds; March's openings agree with February's stored rows.
TEST_F(TiposCCTransferencias, DemoFebruaryAndMarch) {
    // Runs on the demo data as loaded, with no postings of the test's own.
    for (int mes : {2, 3}) {
        SCOPED_TRACE(mes);
        for (int numero : {6, 7}) {
            // The log is cleared per part, so an error line is traced to the part that wrote it.
            canal.log.clear();
            const QByteArray bytes = parte(numero, mes);
            EXPECT_EQ(linhasDosTipos(), QStringList{}) << log().toStdString();
            EXPECT_EQ(ValidaContraXSD(bytes, "bindings/xsd/contascorrentes.xsd"), QString());
        }
        // Zero-padded month for the stored rows, for example 3 becomes "03".
        const QString mm = QString::number(mes).rightJustified(2, '0');
        // Each of the ten staging tables must hold at least one row for the month.
        for (const char* tabela :
             {"ADP_CCR_EMPENHOEMITIDO", "ADP_CCR_LIQUIDACAOEMPENHO", "ADP_CCR_ORGAORECEBEDOR",
              "ADP_CCR_TRANSFPREVIDENC", "ADP_CCR_CROTRANFIN", "ADP_CCR_CROTRANPREV", "ADP_CCR_ANTECRECEITA",
              "ADP_CCR_CONTRAPARTIDA", "ADP_CCR_CONTRATOSGESTAO", "ADP_CCR_PCCONTRATOSGESTAO"})
            EXPECT_FALSE(linhasTabela(tabela, "CONTACONTABIL", mm).isEmpty()) << tabela;
    }
    // February's stored pension schedule must read exactly one line: an empty application code
    // with competence exercise "01".
    EXPECT_EQ(linhasTabela("ADP_CCR_CROTRANPREV", "CODIGOAPLICACAO, EXERCICIOCOMPETENCIA", "02"),
              QStringList{"|01"});
}

// The final closing renames the items of kinds 28 to 35 only.
TEST_F(TiposCCTransferencias, FinalClosingRenamesUpToKind35) {
    // The earliest IE 34 date of entity 1 in the demo is taken as the closing date. The assertion
    // stops the test if the demo has none.
    const QVariant fechamento = valor("SELECT MIN(DATAE) FROM CONDIA_TCE WHERE IE = '34' AND UG = 1");
    ASSERT_FALSE(fechamento.isNull());
    const QString data = fechamento.toDate().toString(Qt::ISODate);
    // lancamento always writes IE 4, so each posting is re-marked as IE 34 after it is inserted,
    // which makes it part of the closing.
    auto final_ = [&](const QString& balco, const char* especific, double valor_, const QVariantMap& c) {
        conta(balco, especific);
        QVariantMap colunas = c;
        lancamento(balco, valor_, 0, colunas, data);
        executa("UPDATE CONDIA_TCE SET IE = '34' WHERE BALCO = :B", {{"B", balco}});
    };
    // A kind 29 liquidation dated on the closing date.
    final_("622920102", "(29)", 10,
           {{"NDOC", "77"},
            {"ANO_DOC", "2024"},
            {"UO", "03"},
            {"UE", "03001"},
            {"DATA_XML", QDate(2024, 2, 10)}});
    // A kind 36 counterpart with nature "1" already set.
    final_("461110101", "(36)", 20,
           {{"BALCOC", "111110101"}, {"DATA_XML", QDate(2024, 2, 9)}, {"NATCONTRAPARTIDA", "1"}});
    // Month 14 selects the final closing. Its part 7 is validated against the separate _14 schema.
    const QByteArray bytes = parte(7, 14);
    ASSERT_FALSE(bytes.isEmpty()) << log().toStdString();
    EXPECT_EQ(ValidaContraXSD(bytes, "monthly/current_accounts/contascorrentes_14.xsd"), QString());
    // Kind 29's element takes the _14 suffix, while kind 36's keeps its plain name.
    EXPECT_TRUE(bytes.contains("<LiquidacaoEmpenho_14>"));
    EXPECT_TRUE(bytes.contains("<ContrapartidaVariacoesPatrimoniais>"));
}

// The counterpart natures: the procedure runs per entity under its own lifted lock, put back after it, and
// the wait window is open meanwhile; it runs also without staging.
TEST_F(TiposCCTransferencias, CounterpartStepLiftsTheLockOnlyForTheCall) {
    // Records each call's view of the lock, so the test can see what the procedure saw.
    executa("CREATE TABLE T_TRAVA_VISTA (EMPRESA INTEGER, MES VARCHAR(2), TRAVA DATE)");
    // For every call, the procedure stores the caller's TRAVADIARIO, sets nature '3' on that
    // entity's counterpart postings, and moves entity 2's lock to 2024-03-20. The last step stands
    // for a lock another session sets during the call.
    executa(
        "CREATE OR ALTER PROCEDURE ZELTRA_NATCONTRAPARTIDA (EMPRESA INTEGER, MES VARCHAR(2), ORIGEM "
        "VARCHAR(10)) AS BEGIN INSERT INTO T_TRAVA_VISTA SELECT EMPRESA, :MES, TRAVADIARIO FROM TABEMPRESA "
        "WHERE EMPRESA = :EMPRESA; UPDATE CONDIA_TCE SET NATCONTRAPARTIDA = '3' WHERE UG = :EMPRESA AND "
        "BALCOC IS NOT NULL; UPDATE TABEMPRESA SET TRAVADIARIO = '2024-03-20' WHERE EMPRESA = 2; END");
    conta("461110101", "(36)");
    lancamento("461110101", 0, 70, {{"BALCOC", "111110101"}, {"DATA_XML", QDate(2024, 2, 9)}});
    // Entity 1 is locked at 29 February and entity 2 at 31 January before each case.
    executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-02-29' WHERE EMPRESA = 1");
    executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-01-31' WHERE EMPRESA = 2");
    struct Caso {
        const char* nome;
        bool conjunto;
        bool grava;
        QDate depois1, depois2;
    };
    // In both cases entity 1 must end at its own 29 February, and entity 2 must keep the 20 March
    // date set during the call.
    const Caso casos[] = {
        {"own date, staging", false, true, QDate(2024, 2, 29), QDate(2024, 3, 20)},
        {"own date, without staging", false, false, QDate(2024, 2, 29), QDate(2024, 3, 20)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM T_TRAVA_VISTA");
        // The procedure moves entity 2's date, so it is reset for every case.
        executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-01-31' WHERE EMPRESA = 2");
        // The wait-window counter is zeroed so each case counts only its own showing.
        canal.aguardeMostrado = 0;
        rodada(2);
        // Joint-package and staging flags are set after rodada(2), and these are the values the
        // builder reads.
        mensais->CONJUNTO = c.conjunto;
        mensais->gravatabela = c.grava;
        // Period of February 2024 for entity "1".
        periodo = TPeriodoContasCorrentes::Monta(2, 2024, {}, "1", mensais->CODZELTRA, false);
        using namespace ZELTRA_CONTASCORRENTES_2023_A;
        // Opens the month's document root so the builder has an item to fill.
        auto* raiz = AbreDocumentoMensal<TXMLCCDetalheMovimentoMensal_t>(
            doc, TDocumentoMensal::ContasCorrentes, "ZELTRA_CONTASCORRENTES_2024_A");
        // Builds only kind 36 into one fresh item, which makes the builder call the procedure.
        TConstrutorRegistroCC(*mensais, periodo, *raiz->ContasCorrentes()->Add(), erroTag)
            .Executa(*TTiposRegistroCC::PorTag(36));
        // Exactly one snapshot with a null lock for entity 1 in month '02' means the procedure ran
        // once and saw the lock lifted.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM T_TRAVA_VISTA WHERE EMPRESA = 1 AND MES = '02' AND TRAVA IS "
                        "NULL")
                      .toInt(),
                  1)
            << "the lock was lifted during the call";
        // The saved own date comes back after the call.
        EXPECT_EQ(valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1").toDate(), c.depois1);
        // Entity 2's date changed during the call is not overwritten.
        EXPECT_EQ(valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 2").toDate(), c.depois2)
            << "a lock set meanwhile stays";
        // The window opens exactly once and is hidden at the end.
        EXPECT_EQ(canal.aguardeMostrado, 1);
        EXPECT_FALSE(canal.aguardeVisivel);
    }
    // The staged row carries '3', so staging read the natures after the procedure had set them.
    EXPECT_EQ(linhasConta("ADP_CCR_CONTRAPARTIDA", "NATCONTRAPARTIDA", "461110101"), QStringList{"3"});
}

// In the joint package every sending entity gets its own lock date back, never the latest of all.
TEST_F(TiposCCTransferencias, JointPackageRestoresEachEntitysOwnDate) {
    // Every entity is marked to generate, so the joint package covers all of them.
    executa("UPDATE TABEMPRESA SET GERA_ZELTRA = 'S'");
    // Entity 1 differs from the rest, so restoring one shared date (the latest) would be detected.
    executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-02-29' WHERE EMPRESA = 1");
    executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-01-31' WHERE EMPRESA <> 1");
    conta("351120101", "(30)");
    rodada(2);
    mensais->CONJUNTO = true;
    mensais->gravatabela = false;
    periodo = TPeriodoContasCorrentes::Monta(2, 2024, {}, "1", mensais->CODZELTRA, false);
    using namespace ZELTRA_CONTASCORRENTES_2023_A;
    auto* raiz = AbreDocumentoMensal<TXMLCCDetalheMovimentoMensal_t>(doc, TDocumentoMensal::ContasCorrentes,
                                                                     "ZELTRA_CONTASCORRENTES_2024_A");
    // Builds only kind 30. Its account has no postings, but the lock handling still runs.
    TConstrutorRegistroCC(*mensais, periodo, *raiz->ContasCorrentes()->Add(), erroTag)
        .Executa(*TTiposRegistroCC::PorTag(30));
    EXPECT_EQ(valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1").toDate(), QDate(2024, 2, 29));
    // IS DISTINCT FROM also counts a null lock as a mismatch, so zero means every other entity is
    // back at 31 January.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TABEMPRESA WHERE EMPRESA <> 1 AND TRAVADIARIO IS DISTINCT FROM "
                    "'2024-01-31'")
                  .toInt(),
              0);
}

// A procedure that fails: the lock is back, the window closed, the database's text logged, no file, and the
// earlier file of the part stays as it was.
TEST_F(TiposCCTransferencias, AFailingProcedureEndsTheDocumentWithoutAFile) {
    // The exception text is what the log line must carry.
    executa("CREATE EXCEPTION E_TESTE_NAT 'naturezas recusadas'");
    // The procedure only raises, so any call to it fails.
    executa("CREATE OR ALTER PROCEDURE ZELTRA_NATCONTRAPARTIDA (EMPRESA INTEGER, MES VARCHAR(2), ORIGEM "
            "VARCHAR(10)) AS BEGIN EXCEPTION E_TESTE_NAT; END");
    todosOsTipos();
    executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-02-29' WHERE EMPRESA = 1");
    // The same name the driver uses for part 7 of February.
    const QString nome = saida.filePath(
        TContasCorrentes::NomeArquivo("BALANCETE-ISOLADO", "2024", 2, QString::fromUtf8("Fevereiro"), 7));
    {
        QFile anterior(nome);
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("anterior");
    }
    const QByteArray bytes = parte(7);
    // Reading back "anterior" shows that the failure wrote no file over it.
    EXPECT_EQ(bytes, QByteArray("anterior"));
    // The line must start with "ERRO: " and contain the database's text. DotMatchesEverything lets
    // .* cross any line break in that text.
    EXPECT_FALSE(canal.log
                     .filter(QRegularExpression("^ERRO: .*naturezas recusadas",
                                                QRegularExpression::DotMatchesEverythingOption))
                     .isEmpty())
        << log().toStdString();
    // The lock is restored even though the call failed.
    EXPECT_EQ(valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1").toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(canal.aguardeMostrado, 1);
    EXPECT_FALSE(canal.aguardeVisivel);
    // The receiving body table stays empty after the failure.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ADP_CCR_ORGAORECEBEDOR").toInt(), 0) << "nothing staged";
    // The liquidation's two dated rows are still there.
    EXPECT_EQ(linhasConta("ADP_CCR_LIQUIDACAOEMPENHO", "CONTACONTABIL", "622920102").size(), 2)
        << "kinds before it were staged";
}

// The pension schedule: application codes by the client flag, the competence exercise from the posting's
// year against the run's, one row per current account, and the default contribution.
TEST_F(TiposCCTransferencias, PensionScheduleKeyAndDefaults) {
    conta("811120101", "(34)");
    // MES "01" and no CODCONTRIBUICAO, so the default contribution applies.
    const QVariantMap base{
        {"ORGAOCONCESSOR", "1"}, {"ORGAORECEBEDOR", "12"}, {"FONGRUPO", "1"}, {"MES", "01"}};
    // Takes the map by value and returns a copy with one key added, so base is never changed.
    auto com = [&](QVariantMap m, const char* chave, const QVariant& v) {
        m.insert(chave, v);
        return m;
    };
    // Two postings that differ in document year (2022, 2023) and group (110, 120).
    QVariantMap a2022 = com(com(base, "ANO_DOC", "2022"), "VINGRUPO", "110");
    a2022.insert("VINCODIGO_DET", "000");
    QVariantMap a2023 = com(com(base, "ANO_DOC", "2023"), "VINGRUPO", "120");
    a2023.insert("VINCODIGO_DET", "000");
    lancamento("811120101", 100, 0, a2022);
    lancamento("811120101", 50, 0, a2023);
    for (bool vinculo : {false, true}) {
        SCOPED_TRACE(vinculo ? "codes in force" : "codes not in force");
        canal.log.clear();
        // The first flag of PorTag puts the application codes in force, per the trace. The
        // document is built for February.
        const QString xml = constroi(*TTiposRegistroCC::PorTag(34, {vinculo, false, false}), 2, false);
        const QStringList linhas =
            linhasConta("ADP_CCR_CROTRANPREV",
                        "CODIGOAPLICACAO, CODIGOCONTRIBUICAO, EXERCICIOCOMPETENCIA, SALDOFINAL", "811120101");
        // With codes in force the 100 and 50 stay apart under 110000 and 120000. Without them, a
        // single row sums to 150 with an empty code. Both years give competence "01" and
        // contribution "04".
        if (vinculo)
            EXPECT_EQ(linhas, (QStringList{"110000|04|01|100.00", "120000|04|01|50.00"}));
        else
            EXPECT_EQ(linhas, QStringList{"|04|01|150.00"});
        // Each row writes contribution "04" as 4, and one item per row.
        EXPECT_EQ(xml.count("<CodigoContribuicao>4</CodigoContribuicao>"), linhas.size());
        EXPECT_EQ(xml.count("<ContaContabil>811120101</ContaContabil>"), linhas.size());
        EXPECT_EQ(xml.contains("<CodigoAplicacao>110000"), vinculo);
        // No log line may name VINGRUPO.
        EXPECT_EQ(canal.log.filter("VINGRUPO").size(), 0) << log().toStdString();
    }
}

// The financial schedule's application code: none for "000000" and "999999", a null detail read as "000".
TEST_F(TiposCCTransferencias, FinancialScheduleApplicationCodes) {
    conta("811110101", "(33)");
    const QVariantMap base{
        {"ORGAOCONCESSOR", "1"}, {"ORGAORECEBEDOR", "12"}, {"FONGRUPO", "1"}, {"MES", "02"}};
    // A null argument leaves that column out of the posting entirely.
    auto com = [&](const QVariant& grupo, const QVariant& desdobro, double v) {
        QVariantMap m = base;
        if (!grupo.isNull())
            m.insert("VINGRUPO", grupo);
        if (!desdobro.isNull())
            m.insert("VINCODIGO_DET", desdobro);
        lancamento("811110101", v, 0, m);
    };
    // Three postings: no group or detail, "999"/"999", and "110" with no detail.
    com({}, {}, 10);
    com("999", "999", 20);
    com("110", {}, 30);
    const QString xml = constroi(*TTiposRegistroCC::PorTag(33), 2, false);
    // Only 110 with a missing detail becomes "110000". The other two stage an empty code and stay
    // as separate rows, in CODIGO order 10, 30, 20.
    EXPECT_EQ(linhasConta("ADP_CCR_CROTRANFIN", "CODIGOAPLICACAO, SALDOFINAL", "811110101"),
              (QStringList{"|10.00", "110000|30.00", "|20.00"}));
    // The one code element is followed by Mes 2, from MES "02".
    EXPECT_EQ(xml.count("<CodigoAplicacao>110000</CodigoAplicacao>\n      <Mes>2</Mes>"), 1);
    EXPECT_EQ(linhasDosTipos(), QStringList{}) << log().toStdString();
}

// Journal values the document cannot carry: one line naming column and value, the column empty, the kind
// in error, the document goes on.
TEST_F(TiposCCTransferencias, NonNumericJournalValuesAreRowErrors) {
    conta("811110101", "(33)");
    // "X1" and "ab" cannot be read as numbers.
    lancamento("811110101", 10, 0,
               {{"ORGAOCONCESSOR", "X1"}, {"ORGAORECEBEDOR", "12"}, {"FONGRUPO", "1"}, {"MES", "ab"}});
    const QString xml = constroi(*TTiposRegistroCC::PorTag(33), 2, false);
    // Both bad columns are staged empty, while the readable receiver 12 is kept.
    EXPECT_EQ(linhasConta("ADP_CCR_CROTRANFIN", "ORGAOCONCESSOR, ORGAORECEBEDOR, MESCROTRANFIN", "811110101"),
              QStringList{"|12|"});
    const QString erro = QString::fromUtf8("(33)CRONOGRAMATRANSFERENCIAFINANCEIRAS - ERRO: ");
    // Each bad column must produce exactly one line that quotes its value.
    for (const QString& linha :
         {erro + QString::fromUtf8("CAMPO \"ORGAOCONCESSOR\" DO DIÁRIO COM VALOR NÃO NUMÉRICO \"X1\""),
          erro + QString::fromUtf8("CAMPO \"MES\" DO DIÁRIO COM VALOR NÃO NUMÉRICO \"ab\"")})
        EXPECT_EQ(canal.log.filter(linha).size(), 1) << linha.toStdString() << "\n" << log().toStdString();
    // The empty month is written as 0.
    EXPECT_TRUE(xml.contains("<Mes>0</Mes>"));
    // The last status line of the channel is marked as failed.
    EXPECT_EQ(canal.linhas.back().estado, eslFalhou);

    // A budget unit that is no whole number: the commitment is staged with the unit empty, written as 0.
    conta("622920101", "(28)");
    // UO "X3" cannot be read as a whole number.
    lancamento("622920101", 0, 5, {{"NDOC", "77"}, {"ANO_DOC", "2024"}, {"UO", "X3"}, {"UE", "03001"}});
    canal.log.clear();
    const QString empenho = constroi(*TTiposRegistroCC::PorTag(28), 2, false);
    // UO staged empty, UE "03001" staged as 3001.
    EXPECT_EQ(linhasConta("ADP_CCR_EMPENHOEMITIDO", "UO, UE", "622920101"), QStringList{"|3001"});
    EXPECT_EQ(canal.log
                  .filter(QString::fromUtf8(
                      "(28)EMPENHOEMITIDO - ERRO: CAMPO \"UO\" DO DIÁRIO COM VALOR NÃO NUMÉRICO \"X3\""))
                  .size(),
              1)
        << log().toStdString();
    // The empty unit is written as 0.
    EXPECT_TRUE(empenho.contains("<gen:UO>0</gen:UO>"));
}

// Texts of the log as they stand.
TEST_F(TiposCCTransferencias, ExactTexts) {
    conta("622920101", "(28)");
    // Each posting below leaves out a column its kind needs. Kind 28, for example, has no NDOC or
    // ANO_DOC.
    lancamento("622920101", 0, 5, {{"UO", "03"}, {"UE", "03001"}});
    conta("351120101", "(30)");
    lancamento("351120101", 5, 0, {{"BALCOC", "111110101"}, {"DATA_XML", QDate(2024, 2, 5)}});
    conta("811120101", "(34)");
    lancamento("811120101", 5, 0, {{"ORGAORECEBEDOR", "12"}, {"FONGRUPO", "1"}, {"MES", "01"}});
    conta("212210101", "(35)");
    lancamento("212210101", 0, 5, {{"FONGRUPO", "1"}});
    conta("352130101", "(31)");
    lancamento("352130101", 5, 0, {{"FONGRUPO", "1"}, {"VINGRUPO", "110"}, {"VINCODIGO_DET", "000"}});
    conta("811110101", "(33)");
    lancamento("811110101", 5, 0, {{"ORGAOCONCESSOR", "1"}, {"ORGAORECEBEDOR", "12"}, {"FONGRUPO", "1"}});
    struct Caso {
        int tag;
        const char* linha;
    };
    const Caso casos[] = {
        {28, "(28)EMPENHOEMITIDO  - ERRO: CAMPO \"NDOC\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"},
        {28, "(28)EMPENHOEMITIDO  - ERRO: CAMPO \"ANO_DOC\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"},
        {30, "(30)ORGÃRECEBEDOR - ERRO: CAMPO \"ORGAORECEBEDOR\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"},
        {34,
         "(34)CRONOGRAMATRANSFPREV  - ERRO: CAMPO \"ORGAOCONCESSOR\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"},
        {35, "(35)ANTECRECEITAORC - ERRO: CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO DIÁRIO RAZÃO NÃO PODE SER "
             "VAZIO"},
        {33,
         "(33)CRONOGRAMATRANSFERENCIAFINANCEIRAS - ERRO: CAMPO \"MES\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO"},
    };
    // Each case builds only its kind for February, on a cleared log.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        canal.log.clear();
        constroi(*TTiposRegistroCC::PorTag(c.tag), 2, false);
        // QStringList::contains needs the whole line to be equal, so spacing, accents and
        // punctuation must match exactly.
        EXPECT_TRUE(canal.log.contains(QString::fromUtf8(c.linha))) << log().toStdString();
    }
    canal.log.clear();
    // The description of the last status line is checked after building kind 35 alone.
    constroi(*TTiposRegistroCC::PorTag(35), 2, false);
    EXPECT_EQ(canal.linhas.back().descricao, QString::fromUtf8("(35)AntecipaçãoReceitaOrçamentária"));
    // The pension transfer's description as the previous-month line writes it.
    executa("UPDATE CONDIA_TCE SET DATAE = '2024-01-15' WHERE BALCO = '352130101'");
    lancamento("352130101", 1, 0, {{"FONGRUPO", "1"}, {"VINGRUPO", "110"}, {"VINCODIGO_DET", "000"}});
    canal.log.clear();
    // With the last argument true, the log must carry a line naming source 01 and the account.
    constroi(*TTiposRegistroCC::PorTag(31), 2, true);
    EXPECT_FALSE(canal.log.filter(",FONTE DE RECURSO: 01, CONTA CONTABIL: 352130101").isEmpty())
        << log().toStdString();
    // The counterpart's previous-month lines.
    conta("461110101", "(36)");
    // A January posting of 7 and a February one of 1 on the counterpart account.
    lancamento("461110101", 0, 7, {{"BALCOC", "111110101"}, {"DATA_XML", QDate(2024, 1, 9)}}, "2024-01-09");
    lancamento("461110101", 0, 1, {{"BALCOC", "111110101"}, {"DATA_XML", QDate(2024, 1, 9)}});
    canal.log.clear();
    constroi(*TTiposRegistroCC::PorTag(36), 2, true);
    // The anchored pattern requires a log line that starts with the kind 36 prefix.
    EXPECT_FALSE(
        canal.log.filter(QRegularExpression("^\\(36\\)CONTRAPARTIDAVP: CONTRAPARTIDA VP >= ")).isEmpty())
        << log().toStdString();
}

} // namespace
