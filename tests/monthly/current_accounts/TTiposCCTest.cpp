// Record kinds 2 to 8 on the demo journal and on small fixtures: staged rows, document items valid against
// the test schema, the forms the client flags choose, and the correction of the journal's revenue codes.
#include "core/Configuracao.h"
#include "core/TDM.h"
#include "monthly/TFasesRodada.h"
#include "monthly/current_accounts/TContasCorrentes.h"
#include "monthly/current_accounts/TTiposCCGrupos.h"
#include "monthly/current_accounts/TTiposRegistroCC.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/monthly/current_accounts/FixtureContasCorrentes.h"
#include <QRegularExpression>

namespace {

// Exercises the current-account record kinds through the TiposCC fixture. Each test inserts plan
// accounts and journal postings with conta and lancamento. It then builds one kind with the
// fixture's constroi, or runs the whole TContasCorrentes driver, and checks the staged rows read
// back with linhasTabela, the item XML, the lines gathered in canal.log and the state of the last
// row in canal.linhas. Kinds are looked up by tag and form through TTiposRegistroCC::PorTag.
// Several tests drive TConstrutorRegistroCC directly after rodada, a cancel request and
// TPeriodoContasCorrentes::Monta, to reach the cancel and correction paths alone. Whole-part runs
// rely on SetUp pointing the program folder at the output directory and on canal.partes choosing
// the parts written; a second group of tests reads the record-kind declarations with no database
// at all.
class TiposCC : public FixtureContasCorrentes {
protected:
    // The base fixture is set up first, then the program folder is pointed at its output
    // directory; parte1 and the part loops below read the driver's files back from that directory
    // by name.
    void SetUp() override {
        FixtureContasCorrentes::SetUp();
        DefinePastaPrograma(saida.path());
    }
    // Reverse of SetUp: the program folder is cleared before the base fixture tears down its
    // output directory.
    void TearDown() override {
        DefinePastaPrograma({});
        FixtureContasCorrentes::TearDown();
    }
    // The first part of January's document as the driver writes it, checked against the test schema.
    QByteArray parte1() {
        // Every part is switched off and only the first switched on, so the driver run below
        // writes only the Parte1 file.
        for (bool& p : canal.partes)
            p = false;
        canal.partes[0] = true;
        // Prepares a January run; contasCorrentes then builds every kind of the enabled part
        // against it.
        rodada(1);
        TContasCorrentes(*mensais).contasCorrentes();
        QFile f(saida.filePath("BALANCETE-ISOLADO_2024_01_Janeiro_CONTAS-CORRENTES_A.XML_Parte1"));
        // A missing file yields empty bytes, which the next check reports, and those empty bytes
        // are still returned so the calling test goes on.
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        EXPECT_FALSE(bytes.isEmpty());
        // ValidaContraXSD answers an empty string when the schema accepts the bytes, so any text
        // here is the validation message.
        EXPECT_EQ(ValidaContraXSD(bytes, "bindings/xsd/contascorrentes.xsd"), QString());
        return bytes;
    }
    // ESPECIFIC holds the kind tags the account belongs to in parentheses, such as "(3)" or
    // "(15)(16)"; DETALHA_14 starts as 'N', and one test turns it to 'S' itself.
    void conta(const QString& balco, const QString& especific) {
        executa(
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ESPECIFIC, DETALHA_14) VALUES (:B, 'CONTA DE "
            "TESTE', 'A', 'C', :E, 'N')",
            {{"B", balco}, {"E", especific}});
    }
    // A January posting of entity 1 with the named journal columns.
    void lancamento(const QString& balco, double debito, double credito, const QVariantMap& colunas,
                    const QString& data = "2024-01-15", int ug = 1) {
        // Fixed columns come first: SEQUENCIA and IE are literals (-1 and 4) and the rest are
        // bound. Names in colunas must not repeat these, or the insert would list a column twice.
        QStringList nomes{"SEQUENCIA", "UG", "DATAE", "IE", "BALCO", "DEBIT", "CREDI"};
        QStringList marcas{"-1", ":UG", ":DATAE", "4", ":BALCO", ":DEBIT", ":CREDI"};
        QVariantMap p = colunas;
        // Each extra column gets a marker of its own name, in the map's key order; for colunas
        // {{"FORN_TIPO", 1}} the statement ends "CREDI,FORN_TIPO) VALUES (...,:CREDI,:FORN_TIPO)".
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
            nomes << it.key();
            marcas << ":" + it.key();
        }
        // The fixed values are inserted after the copied extras, so they are the ones bound to
        // their markers.
        p.insert("UG", ug);
        // The date string must be ISO (yyyy-MM-dd); QDate::fromString gives an invalid date for
        // any other shape.
        p.insert("DATAE", QDate::fromString(data, Qt::ISODate));
        p.insert("BALCO", balco);
        p.insert("DEBIT", debito);
        p.insert("CREDI", credito);
        executa("INSERT INTO CONDIA_TCE (" + nomes.join(',') + ") VALUES (" + marcas.join(',') + ")", p);
    }
};

// Each kind with postings in the demo's January: its staged rows and a document the schema accepts.
TEST_F(TiposCC, DemoJanuaryOfEachKind) {
    // Movement columns appended to every kind's key columns, so each staged row read back ends
    // with its balances and natures.
    const char* const movimento =
        "CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, "
        "SALDOFINAL, NATFINAL";
    // A kind as the driver is asked for it: tag and form pick the TTipoRegistroCC, tabela and
    // colunas say what to read back, primeira is the key prefix of the first staged row and
    // elemento the item tag counted in the XML.
    struct Caso {
        const char* nome;
        int tag;
        TFormaCC forma;
        const char* tabela;
        const char* colunas;
        const char* primeira;
        const char* elemento;
    };
    // Kinds 5 and 7 appear twice. With the first form flag on, kind 5's first row carries the
    // application code 1100000, and with it off the code is blank. For kind 7 the third flag
    // changes the first row's classification from "3390300000" to "33903000".
    const Caso casos[] = {
        {"bank domicile",
         2,
         {},
         "ADP_CCR_BANCARIO",
         "CODIGOBANCO, CODIGOAGENCIA, DVAGENCIA, CONTACORRENTE, DVCONTACORRENTE, FONTERECURSOS, "
         "CODIGOAPLICACAO",
         "001|3210|5|10001|1|01|1100000",
         "<DomicilioBancario>"},
        {"revenue identifiers",
         4,
         {},
         "ADP_CCR_IDENTRECEITA",
         "CLASSIFICACAO",
         "11125001",
         "<IdentificadorReceitas>"},
        {"revenue to collect, with application codes",
         5,
         {true, false, false},
         "ADP_CCR_ARRECRECEITA",
         "CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO",
         "11125001|01|1100000",
         "<ReceitaArrecadar>"},
        {"revenue to collect, without",
         5,
         {},
         "ADP_CCR_ARRECRECEITA",
         "CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO",
         "11125001|01|",
         "<ReceitaArrecadar>"},
        {"revenue forecast, by month",
         6,
         {},
         "ADP_CCR_PREVRECORC",
         "CLASSIFICACAO, FONTERECURSOS, MESPREV",
         "11125001|01|1",
         "<PrevisaoReceitaOrcamentaria>"},
        {"budget allocation, short classification",
         7,
         {true, false, false},
         "ADP_CCR_DOTACAOORC",
         "ORGAO, UO, UE, FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO",
         "101|3|3001|04|122|0001|2001|3390300000|01|1100000",
         "<DotacaoOrcamentaria>"},
        {"budget allocation, whole classification",
         7,
         {true, false, true},
         "ADP_CCR_DOTACAOORC",
         "ORGAO, UO, UE, FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO",
         "101|3|3001|04|122|0001|2001|33903000|01|1100000",
         "<DotacaoOrcamentaria>"},
    };
    // The log is cleared for each case so the empty-log check covers this kind only; canal.linhas
    // is not cleared, and its last row is this kind's.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        canal.log.clear();
        // PorTag answers null for a tag and form with no kind, which stops this case.
        const TTipoRegistroCC* tipo = TTiposRegistroCC::PorTag(c.tag, c.forma);
        ASSERT_NE(tipo, nullptr);
        const QString xml = constroi(*tipo, 1, false);
        EXPECT_EQ(canal.log, QStringList{});
        // Rows of month "01" come back as strings with their columns joined by '|', in the order
        // asked, so the key columns lead.
        const QStringList linhas = linhasTabela(c.tabela, QString(c.colunas) + ", " + movimento, "01");
        ASSERT_FALSE(linhas.isEmpty());
        EXPECT_TRUE(linhas.first().startsWith(QString(c.primeira) + "|")) << linhas.first().toStdString();
        // One item per staged row: the count of the kind's element in the XML must equal the
        // number of rows.
        EXPECT_EQ(xml.count(QString(c.elemento)), linhas.size());
        EXPECT_EQ(canal.linhas.back().estado, eslConcluida);
    }
    // After every kind has been built alone, a full run of part 1 must match the stored January
    // reference; an empty string means no difference was found.
    EXPECT_EQ(ComparaComOriginal(parte1(), "monthly/current_accounts/contascorrentes_parte1_01.xml"),
              QString());
}

// Every declared kind, in each form, stages into a table the monthly run knows and answers for its own tag.
TEST(TiposCCDeclaracoes, EachKindItsTagAndATableTheRunKnows) {
    using namespace ZELTRA_CONTASCORRENTES_2023_A;
    // Walks every record declared for parts 1 to 7 of the bindings and asks for each in four
    // forms: no flag, all flags, only the first and only the third.
    for (int parte = 1; parte <= 7; ++parte)
        for (const TRegistroCC* r : RegistrosDaParte(parte))
            for (const TFormaCC forma : {TFormaCC{}, TFormaCC{true, true, true, true},
                                         TFormaCC{true, false, false}, TFormaCC{false, false, true}}) {
                const TTipoRegistroCC* tipo = TTiposRegistroCC::PorTag(r->tag, forma);
                // A form with no kind for the tag is skipped, not failed.
                if (!tipo)
                    continue;
                SCOPED_TRACE(r->elemento);
                // The kind found must answer for the tag asked, whatever the form.
                EXPECT_EQ(tipo->tag, r->tag);
                // The counterpart table is read neither by the closing check nor by the trial balance.
                EXPECT_TRUE(r->tag == kCC_ContrapartidaVariacoesPatrimoniais.tag ||
                            TFasesRodada::TabelasContaCorrente().contains(tipo->tabela()));
                // All five of these members must be set for every kind found, in every form.
                EXPECT_TRUE(tipo->item && tipo->errosLinha && tipo->invertido && tipo->diferente &&
                            tipo->naoEncontrado);
            }
    // With the default form every tag from 1 to 17 resolves except 13, which is asserted neither
    // way.
    for (int tag = 1; tag <= 17; ++tag) {
        if (tag != 13) {
            EXPECT_NE(TTiposRegistroCC::PorTag(tag), nullptr) << tag;
        }
    }
    // The schedule's form follows its own flag.
    TFormaCC cronograma;
    cronograma.cronograma = true;
    EXPECT_NE(TTiposRegistroCC::PorTag(12), TTiposRegistroCC::PorTag(12, cronograma));
}

// The heads of the listings, the list row and the staging table of a kind come from the record-kind table;
// a few kinds write their heads with a blank or with a name of their own.
TEST(TiposCCDeclaracoes, TextsOfAKindFromTheRecordTable) {
    // Expected texts for each tag: the error listing's head, the zero-total detail head, the list
    // row's caption and the staging table.
    struct Caso {
        const char* nome;
        int tag;
        const char* tituloErro;
        const char* tituloDetalhamento;
        const char* legenda;
        const char* tabela;
    };
    // Strings are compared exactly, trailing blanks and accents included. Most detail heads end in
    // a blank, tag 35 has a blank on neither head, and tag 36's detail head differs from its error
    // head by a blank inside the name.
    const Caso casos[] = {
        {"available funds: both heads with a blank", 1, "ERRO TAG: (1)DISPONIBILIDADEFINANCEIRA ",
         "ERRO TAG: (1)DISPONIBILIDADEFINANCEIRA ", "(1)DisponibilidadeFinanceira",
         "ADP_CCR_DISPONIBILIDADE"},
        {"creditor: the list row with a slash", 3, "ERRO TAG: (3)CREDORFORNECEDOR ",
         "ERRO TAG: (3)CREDORFORNECEDOR ", "(3)Credor/Fornecedor", "ADP_CCR_FORNECEDOR"},
        {"revenue forecast: accents in the list row", 6, "ERRO TAG: (6)PREVISAORECEITAORCAMENTARIA ",
         "ERRO TAG: (6)PREVISAORECEITAORCAMENTARIA ", "(6)PrevisãoReceitaOrçamentária", "ADP_CCR_PREVRECORC"},
        {"allocation: the accent of the error name", 7, "ERRO TAG: (7)DOTACAOORCAMENTÁRIA",
         "ERRO TAG: (7)DOTACAOORCAMENTÁRIA ", "(7)DotaçãoOrçamentária", "ADP_CCR_DOTACAOORC"},
        {"schedule: the name without the R", 12, "ERRO TAG: (12)CRONOGAMADESEMBOLSOMENSAL",
         "ERRO TAG: (12)CRONOGAMADESEMBOLSOMENSAL ", "(12)CronogramaDesembolsoMensal", "ADP_CCR_CRODES"},
        {"cancelled payables", 17, "ERRO TAG: (17)CANCELAMENTORP", "ERRO TAG: (17)CANCELAMENTORP ",
         "(17)CancelamentoRP", "ADP_CCR_CANCELRP"},
        {"advances used: list row and error name differ", 20, "ERRO TAG: (20)ADIANTAMENTOUTILIZADO",
         "ERRO TAG: (20)ADIANTAMENTOUTILIZADO ", "(20)UtilizadoAdiantamento", "ADP_CCR_UTILADIANTAMENTO"},
        {"revenue anticipation: no blank on either head", 35, "ERRO TAG: (35)ANTECIPACAORECEITAORCAMENTARIA",
         "ERRO TAG: (35)ANTECIPACAORECEITAORCAMENTARIA", "(35)AntecipaçãoReceitaOrçamentária",
         "ADP_CCR_ANTECRECEITA"},
        {"counterparts: a zero-total head of its own", 36, "ERRO TAG: (36)CONTRAPARTIDAVP",
         "ERRO TAG: (36)CONTRAPARTIDA VP ", "(36)ContrapartidaVP", "ADP_CCR_CONTRAPARTIDA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TTipoRegistroCC* tipo = TTiposRegistroCC::PorTag(c.tag);
        ASSERT_NE(tipo, nullptr);
        // The expected texts hold UTF-8 in the source, so they are decoded with fromUtf8 before
        // comparing.
        EXPECT_EQ(tipo->tituloErro(), QString::fromUtf8(c.tituloErro));
        EXPECT_EQ(tipo->tituloDetalhamento(), QString::fromUtf8(c.tituloDetalhamento));
        EXPECT_EQ(tipo->legenda(), QString::fromUtf8(c.legenda));
        EXPECT_EQ(tipo->tabela(), QString::fromUtf8(c.tabela));
    }
}

// The monthly run's staging tables are those of the record-kind table in the closing checks' order,
// without the counterparts'.
TEST(TiposCCDeclaracoes, StagingTablesOfTheRunInTheClosingChecksOrder) {
    const QStringList& tabelas = TFasesRodada::TabelasContaCorrente();
    // The list holds 36 staging tables, and the counterparts' table is absent even though that
    // kind declares it.
    EXPECT_EQ(tabelas.size(), 36);
    EXPECT_FALSE(tabelas.contains("ADP_CCR_CONTRAPARTIDA"));
    // mid(15, 7) takes positions 15 to 21, which fixes the order in the middle of the list as well
    // as at both ends.
    EXPECT_EQ(tabelas.mid(15, 7),
              (QStringList{"ADP_CCR_CANCELRP", "ADP_CCR_ARRECADACAODIARIA", "ADP_CCR_CONCESSAOCONVENIO",
                           "ADP_CCR_UTILADIANTAMENTO", "ADP_CCR_DEVOLADIANTAMENTO",
                           "ADP_CCR_CONCADIANTAMENTO", "ADP_CCR_RECEBCONVENIO"}));
    EXPECT_EQ(tabelas.first(), "ADP_CCR_DISPONIBILIDADE");
    EXPECT_EQ(tabelas.last(), "ADP_CCR_PCCONTRATOSGESTAO");
}

// The creditor's identification follows the document type; a blank type or number is reported.
TEST_F(TiposCC, CreditorByDocumentType) {
    // Every posting goes to one account of kind 3, each a credit with a different document type:
    // 1, 2, 10, 4 and none.
    conta("213119901", "(3)");
    lancamento("213119901", 0, 100, {{"FORN_TIPO", 1}, {"FORN_IDENT", "12345678000190"}});
    lancamento("213119901", 0, 200, {{"FORN_TIPO", 2}, {"FORN_IDENT", "12345678901"}});
    lancamento("213119901", 0, 300, {{"FORN_TIPO", 10}, {"FORN_IDENT", "X-1"}});
    lancamento("213119901", 0, 400, {{"FORN_TIPO", 4}, {"FORN_IDENT", "Dona Ana D'Ávila"}});
    // No FORN_TIPO column at all, so the type is null; this gives the generic inscription with an
    // empty Tipo and the two log lines checked below.
    lancamento("213119901", 0, 500, {{"FORN_IDENT", "999"}});
    const QString xml = constroi(*TTiposRegistroCC::PorTag(3), 1, false);
    // Each document type chooses its element, and the Tipo attribute is written with two digits (1
    // becomes "01"); the name with an apostrophe and an accent is kept as text inside Numero.
    for (const char* filho : {"<gen:CNPJ Tipo=\"01\">\n          <gen:Numero>12345678000190</gen:Numero>",
                              "<gen:CPF Tipo=\"02\">", "<gen:IdentificacaoEspecial Tipo=\"10\">",
                              "<gen:InscricaoGenerica Tipo=\"04\">\n          <gen:Numero>Dona Ana D'Ávila",
                              "<gen:InscricaoGenerica Tipo=\"\">"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(filho))) << filho << "\n" << xml.toStdString();
    // A blank type is reported twice: once in the kind's error listing and once as a "**" line
    // naming the journal column.
    EXPECT_TRUE(canal.log.contains(
        QString::fromUtf8("(3)CREDORFORNECEDOR - ERRO: CAMPO \"FORN_TIPO\" DO DIÁRIO NÃO PODE SER VAZIO")))
        << canal.log.join("\n").toStdString();
    EXPECT_TRUE(
        canal.log.contains(QString::fromUtf8("**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio")));
    // The full run's part 1 must also hold creditor items, besides passing parte1's schema check.
    EXPECT_TRUE(parte1().contains("<CredorFornecedor>"));
}

// The zero-total detail line of a kind names every key value of its row; each key value here is its own
// name in lower case.
TEST(TiposCCDeclaracoes, ZeroTotalDetailLines) {
    struct Caso {
        int tag;
        const char* linha;
    };
    // Each tag with the detail line expected when every key holds its own name in lower case.
    const Caso casos[] = {
        {1, "CONTA CORRENTE: UG: 1; CONTA CONTABIL: balco; FONTE: fongrupo; VINCULO: vingrupo.vincodigo"},
        {2, "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: balco; BANCO: banco; AGENCIA: agencia; DIG. AGENCIA: "
            "dvagencia; CONTA: conta_xml; DIG. CONTA: dvconta_xml; FONTE GRUPO: fongrupo; VINCULO GRUPO: "
            "vingrupo; VINCULO CODIGO: vincodigo"},
        {3, "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: balco; DOCUMENTO: forn_ident; TIPO DOCUMENTO: forn_tipo"},
        {9,
         "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: balco; EMPENHO: ndoc; ANO: ano_doc; TIPO EMP.: tpem_ndoc; "
         "LICIT: licit; NUMLIC: numlic; REGIME: regimedespesa; TIPO FORNEC: forn_tipo; FORNECEDOR: "
         "forn_ident; ORGÃO: orgao; UO: uo; UE: ue; FUNÇÃO: funcao; SUBFUNÇÃO: subfuncao; PROGRAMA: "
         "programa; PROJATIV: projativ; CATEC: catec; TIPO CONVÊNIO: convenio_tipo; TIPO CONTRATO: "
         "contrato_tipo; FONTE: fongrupo; VINCULO: vingrupo.vincodigo; DATA: 2024-02-01"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tag);
        const TTipoRegistroCC* tipo = TTiposRegistroCC::PorTag(c.tag);
        ASSERT_NE(tipo, nullptr);
        // A bare row of unit "1" and account "balco", with no balances; linhaDetalhamento is
        // called on it directly.
        TLinhaRegistroCC l;
        l.ug = "1";
        l.valores.insert("BALCO", "balco");
        // Each key of the kind is filled with its name in lower case, so the expected line shows
        // which key lands where; kind 1's "vingrupo.vincodigo" joins two keys with a dot.
        for (const auto& chave : tipo->chaves)
            l.valores.insert(chave.nome, chave.nome.toLower());
        // Only kinds with a DATA_XML key get a real date, which the line writes as ISO: 2024-02-01
        // for kind 9.
        if (l.valores.contains("DATA_XML"))
            l.valores.insert("DATA_XML", QDate(2024, 2, 1));
        EXPECT_EQ(tipo->linhaDetalhamento(l).toStdString(), QString::fromUtf8(c.linha).toStdString());
    }
}

// Blank key values that the kind reports without failing its row: the line is in the log (so the run
// fails) while the kind's list row ends done.
TEST_F(TiposCC, BlankKeyValuesLeaveTheKindsRowDone) {
    // A case names the kind, its account, the journal columns of one debit posting and the log
    // line expected.
    struct Caso {
        const char* nome;
        int tag;
        const char* balco;
        QVariantMap colunas;
        const char* linha;
    };
    const QVariantMap codigo{{"FONGRUPO", "1"}, {"VINGRUPO", "110"}, {"VINCODIGO_DET", "000"}};
    // Copies base and lays mais over it, so a key of mais replaces the same key: com(codigo,
    // {{"FONGRUPO", ""}}) keeps VINGRUPO and VINCODIGO_DET and blanks only the source.
    const auto com = [&](QVariantMap base, const QVariantMap& mais) {
        for (auto it = mais.cbegin(); it != mais.cend(); ++it)
            base.insert(it.key(), it.value());
        return base;
    };
    const QVariantMap banco = com(codigo, {{"BANCO", "001"}, {"AGENCIA", "3210"}, {"CONTA_XML", "4455"}});
    // Blanks are empty strings or a single space; kind 2's missing source is named "FONTE GRUPO"
    // in its line, not by its column.
    const Caso casos[] = {
        {"kind 1 without a source", 1, "111119901", com(codigo, {{"FONGRUPO", ""}}),
         "(1)DISPONIBILIDADEFINANCEIRA - ERRO: CAMPO \"FONGRUPO\" DO DIÁRIO NÃO PODE SER VAZIO"},
        {"kind 2 without an agency", 2, "111119902", com(banco, {{"AGENCIA", " "}}),
         "(2)DOMICILIOBANCARIO - ERRO: CAMPO \"AGENCIA\" DO DIÁRIO NÃO PODE SER VAZIO"},
        {"kind 2 without an account", 2, "111119902", com(banco, {{"CONTA_XML", ""}}),
         "(2)DOMICILIOBANCARIO - ERRO: CAMPO \"CONTA_XML\" DO DIÁRIO NÃO PODE SER VAZIO"},
        {"kind 2 without a source", 2, "111119902", com(banco, {{"FONGRUPO", ""}}),
         "(2)DOMICILIOBANCARIO - ERRO: CAMPO \"FONTE GRUPO\" DO DIÁRIO NÃO PODE SER VAZIO"},
        {"kind 3 without the document's number",
         3,
         "213119902",
         {{"FORN_TIPO", 1}, {"FORN_IDENT", " "}},
         "(3)CREDORFORNECEDOR - ERRO: CAMPO \"FORN_IDENT\" DO DIÁRIO NÃO PODE SER VAZIO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Cases share account 111119902, so the postings of the case before are deleted first;
        // otherwise a valid posting would stay beside the blank one.
        executa("DELETE FROM CONDIA_TCE WHERE BALCO = :B", {{"B", c.balco}});
        // The plan account is inserted only the first time its number is met.
        if (valor("SELECT COUNT(*) FROM CONPLA_TCE WHERE BALCO = :B", {{"B", c.balco}}).toInt() == 0)
            conta(c.balco, QString("(%1)").arg(c.tag));
        lancamento(c.balco, 100, 0, c.colunas);
        canal.log.clear();
        canal.linhas.clear();
        // erroTag is reset along with the log and the list rows, so each case starts with no
        // error.
        erroTag = false;
        constroi(*TTiposRegistroCC::PorTag(c.tag), 1, false);
        EXPECT_TRUE(canal.log.contains(QString::fromUtf8(c.linha))) << canal.log.join("\n").toStdString();
        ASSERT_FALSE(canal.linhas.empty());
        // The row still ends done: these blanks are logged but do not fail the kind.
        EXPECT_EQ(canal.linhas.back().estado, eslConcluida) << canal.log.join("\n").toStdString();
    }
}

// The court's application-code checks of kinds 1 and 2 take every code, "999999" and "000000" included.
TEST_F(TiposCC, AvailableFundsAndBankDomicileCheckEveryApplicationCode) {
    conta("111119901", "(1)");
    conta("111119902", "(2)");
    // One account per kind, each with one debit posting whose application group is 999.
    const QVariantMap codigo{{"FONGRUPO", "1"}, {"VINGRUPO", "999"}, {"VINCODIGO_DET", "999"}};
    lancamento("111119901", 100, 0, codigo);
    // Kind 2 needs bank, agency and account besides the code, so those are added to a copy of the
    // same map.
    QVariantMap banco = codigo;
    banco.insert("BANCO", "001");
    banco.insert("AGENCIA", "3210");
    banco.insert("CONTA_XML", "4455");
    lancamento("111119902", 100, 0, banco);
    const std::pair<int, const char*> casos[] = {{1, "(1)DISPONIBILIDADEFINANCEIRA - ERRO: "},
                                                 {2, "(2)DOMICILIOBANCARIO - ERRO: "}};
    // Both kinds report group 999 with the same text after their own prefix; the text has no blank
    // between the group and "INVÁLIDO".
    for (const auto& [tag, prefixo] : casos) {
        SCOPED_TRACE(tag);
        canal.log.clear();
        constroi(*TTiposRegistroCC::PorTag(tag), 1, false);
        EXPECT_TRUE(
            canal.log.contains(QString::fromUtf8(prefixo) + "GRUPO DO VINCULO 999INVÁLIDO PARA O ZELTRA"))
            << canal.log.join("\n").toStdString();
    }
}

// The rows stored are the rows checked: a bank code the check refuses stays out of the stored row.
TEST_F(TiposCC, ARefusedBankCodeStaysOutOfTheStoredRow) {
    conta("111119902", "(2)");
    // The two postings on one kind 2 account differ only in bank and account: "001" with account
    // 4455, and "9Z9" with account 7788.
    const QVariantMap comum{
        {"FONGRUPO", "01"}, {"VINGRUPO", "110"}, {"VINCODIGO_DET", "000"}, {"AGENCIA", "3210"}};
    QVariantMap valido = comum, recusado = comum;
    valido.insert("BANCO", "001");
    valido.insert("CONTA_XML", "4455");
    recusado.insert("BANCO", "9Z9");
    recusado.insert("CONTA_XML", "7788");
    lancamento("111119902", 100, 0, valido);
    lancamento("111119902", 50, 0, recusado);
    constroi(*TTiposRegistroCC::PorTag(2), 1, false);
    // The refused bank is named in the log together with its account.
    EXPECT_TRUE(canal.log.contains(
        "(2)DOMICILIOBANCARIO - ERRO: MÓDULO CONTAS - CONTA CORRENTE - 7788 BANCO INVÁLIDO->9Z9"))
        << canal.log.join("\n").toStdString();
    // COALESCE shows a null bank as 'nulo'; the filter keeps only the rows of the two accounts,
    // whose lines start with the CONTACORRENTE value.
    const QStringList linhas =
        linhasTabela("ADP_CCR_BANCARIO", "CONTACORRENTE, COALESCE(CODIGOBANCO, 'nulo'), SALDOFINAL", "01")
            .filter(QRegularExpression("^(4455|7788)\\|"));
    // The refused posting is still staged with its balance of 50, but its bank column is null,
    // while the accepted posting keeps "001".
    EXPECT_EQ(linhas, (QStringList{"4455|001|100.00", "7788|nulo|50.00"}));
}

// A change of allocation by its act; the accounts of the change list lose their code while the flag is off.
TEST_F(TiposCC, AllocationChangesByAct) {
    conta("522120101", "(8)");
    conta("522120100", "(8)");
    // Unit, classification and code columns shared by every posting of the two kind 8 accounts.
    const QVariantMap classificacao{
        {"UO", "03"},           {"UE", "03001"},         {"CDFUNCAO", "04"},      {"CDSUBFUNCAO", "122"},
        {"CDPROGRAMA", "0001"}, {"CDPROJATIV", "2001"},  {"CDCATEC", "33903000"}, {"FONGRUPO", "1"},
        {"VINGRUPO", "110"},    {"VINCODIGO_DET", "000"}};
    // Adds a publication date of 2023-03-15, act type "2" and the given act number.
    auto comAto = [&](const QString& numero) {
        QVariantMap m = classificacao;
        m.insert("DATA_XML", QDate(2023, 3, 15));
        m.insert("NUMEROATO", numero);
        m.insert("TIPOATO", "2");
        return m;
    };
    // Two postings on one account with acts 15 and 16 stage as two rows, so the act number is part
    // of the key.
    lancamento("522120101", 1000, 0, comAto("15"));
    lancamento("522120101", 500, 0, comAto("16"));
    // comAto({}) followed by removing NUMEROATO leaves the column out of the insert, so this
    // posting's act number is null.
    QVariantMap semNumero = comAto({});
    semNumero.remove("NUMEROATO");
    lancamento("522120100", 250, 0, semNumero);
    for (bool vinculo : {false, true}) {
        SCOPED_TRACE(vinculo ? "application codes on" : "application codes off");
        canal.log.clear();
        // For kind 8 the first form flag is the application-code switch.
        const QString xml = constroi(*TTiposRegistroCC::PorTag(8, {vinculo, false, false}), 1, false);
        // The missing act number is staged as "0000000000". Only that posting's account,
        // 522120100, loses its application code when the flag is off; 522120101 keeps "110000" in
        // both forms.
        EXPECT_EQ(
            linhasTabela("ADP_CCR_ALTERACAODOTACAO",
                         "CONTACONTABIL, CODIGOAPLICACAO, DATAPUBLICACAOATO, NUMEROATO, TIPOATO, SALDOFINAL",
                         "01"),
            (QStringList{
                QString("522120100|") + (vinculo ? "110000" : "") + "|2023-03-15|0000000000|2|250.00",
                "522120101|110000|2023-03-15|15|2|1000.00", "522120101|110000|2023-03-15|16|2|500.00"}));
        // The act is written as an Ato element with its type attribute and number, followed by the
        // publication date.
        EXPECT_TRUE(xml.contains("<Ato Tipo=\"2\">\n        <aux:Numero>15</aux:Numero>\n      </Ato>\n"
                                 "      <DataPublicacaoAto>2023-03-15</DataPublicacaoAto>"))
            << xml.toStdString();
        // The null act number is logged in both forms.
        EXPECT_TRUE(
            canal.log.contains(QString::fromUtf8("(8)ALTERAÇÃODOTAÇÃOORÇAMENTÁRIA - ERRO: CAMPO "
                                                 "\"NUMEROATO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!")))
            << canal.log.join("\n").toStdString();
    }
    // The full part 1 run includes the kind's items as well.
    EXPECT_TRUE(parte1().contains("<AlteracaoDotacaoOrcamentaria>"));
}

// Commitments of the demo's February, with bidding and without, and values the document cannot carry.
TEST_F(TiposCC, CommitmentIssue) {
    // FIRST 1 is Firebird's row limit: the query picks the lowest SEQUENCIA among the demo's
    // February postings on commitment account 622130101.
    const QString empenho = "SELECT FIRST 1 SEQUENCIA FROM CONDIA_TCE WHERE BALCO = '622130101' AND DATAE "
                            "BETWEEN '2024-02-01' AND "
                            "'2024-02-29' ORDER BY SEQUENCIA";
    const QVariant primeiro = valor(empenho);
    // The copy below needs a demo posting to start from.
    ASSERT_FALSE(primeiro.isNull());
    // A copy of the first commitment under another number, with bidding but no bidding number.
    executa(
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI, DATA_XML, UO, UE, CDFUNCAO, "
        "CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO_DET, NDOC, ANO_DOC, "
        "FORN_TIPO, "
        "FORN_IDENT, LICIT, REGIMEDESPESA, TPEM_NDOC, CONVENIO_TIPO, CONTRATO_TIPO) SELECT -1, UG, DATAE, "
        "IE, BALCO, "
        "DEBIT, CREDI, DATA_XML, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, "
        "VINGRUPO, "
        "VINCODIGO_DET, '9001', ANO_DOC, 2, '12345678901', '1', REGIMEDESPESA, 'X', '02', '01' FROM "
        "CONDIA_TCE "
        "WHERE SEQUENCIA = :S",
        {{"S", primeiro}});
    // Kind 9 is built for February, where both the demo commitment and the copy fall.
    const QString xml = constroi(*TTiposRegistroCC::PorTag(9), 2, false);
    const QStringList linhas =
        linhasTabela("ADP_CCR_EMISSAOEMPENHO",
                     "NUMEROEMPENHO, TIPOEMPENHO, TIPOCONVENIO, TIPOCONTRATO, TIPOCREDOR, "
                     "DESPESASEMLICITACAO, DESPESACOMLICITACAO, NUMEROLICITACAO",
                     "02");
    // The copy's row: the non-numeric type "X" stages as blank, creditor type 2 as "02", bidding
    // code "1" goes to the with-bidding column, and the missing bidding number becomes "0/0000".
    EXPECT_TRUE(linhas.contains("9001||02|01|02||1|0/0000")) << linhas.join("\n").toStdString();
    // The demo's own commitment 2001 stays a row without bidding: type 01, agreement 00, contract
    // 99, creditor 01, and code 5 in the without-bidding column.
    EXPECT_FALSE(linhas.filter(QRegularExpression("^2001\\|01\\|00\\|99\\|01\\|5\\|\\|$")).isEmpty())
        << linhas.join("\n").toStdString();
    // The copy's item carries the bidding code and the substitute number inside
    // DespesaComLicitacao.
    EXPECT_TRUE(
        xml.contains("<DespesaComLicitacao>\n        <aux:CodigoComLicitacao>1</aux:CodigoComLicitacao>\n"
                     "        <aux:NumeroLicitacao>0/0000</aux:NumeroLicitacao>"))
        << xml.toStdString();
    // In the items, the copy's contract "01" and agreement "02" are written as 1 and 2, while the
    // demo commitment's 99 and 00 keep their digits.
    EXPECT_TRUE(xml.contains("<TipoContratacao>1</TipoContratacao>\n      <TipoConvenio>2</TipoConvenio>"));
    EXPECT_TRUE(xml.contains("<TipoContratacao>99</TipoContratacao>\n      <TipoConvenio>00</TipoConvenio>"));
    EXPECT_TRUE(xml.contains("<DespesaSemLicitacao>5</DespesaSemLicitacao>"));
    // The kind's prefix for its error lines; both blank columns are listed, and NUMLIC also gets a
    // "**" line.
    const QString erro = QString::fromUtf8("(9)EMISSÃOEMPENHO - ERRO: ");
    for (const QString& linha :
         {erro + "CAMPO \"NUMLIC\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!",
          erro + "CAMPO \"TPEM_NDOC\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!",
          QString::fromUtf8("**Campo Número da Licitação (NUMLIC) não pode ser vazio")})
        EXPECT_TRUE(canal.log.contains(linha)) << linha.toStdString() << "\n"
                                               << canal.log.join("\n").toStdString();
    // The non-numeric "X" is named exactly once, with the posting's control number following the
    // text matched here.
    EXPECT_EQ(canal.log
                  .filter(QString::fromUtf8(
                      "CAMPO \"TPEM_NDOC\" DO DIÁRIO COM VALOR NÃO NUMÉRICO \"X\" (CONTROLE: "))
                  .size(),
              1)
        << canal.log.join("\n").toStdString();
    // These errors leave the kind's list row failed.
    EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
}

// A staging table the database lacks: the kind's save error with Firebird's text, no items, the run failed.
TEST_F(TiposCC, AMissingStagingTableIsAnErrorOfTheRun) {
    // Without its staging table, kind 2 cannot save its rows.
    executa("DROP TABLE ADP_CCR_BANCARIO");
    // The same run as parte1, without its non-empty and schema checks.
    const QByteArray bytes = [&] {
        for (bool& p : canal.partes)
            p = false;
        canal.partes[0] = true;
        rodada(1);
        TContasCorrentes(*mensais).contasCorrentes();
        QFile f(saida.filePath("BALANCETE-ISOLADO_2024_01_Janeiro_CONTAS-CORRENTES_A.XML_Parte1"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // At least one line must carry an error.
    const QStringList erros = canal.log.filter("ERRO: ");
    ASSERT_FALSE(erros.isEmpty());
    // The kind's own save message names its table.
    EXPECT_TRUE(canal.log.contains(QString::fromUtf8(
        "DOMICILIOBANCARIO(2): ERRO AO GRAVAR A TABELA DE DOMICILIO BANCÁRIO (ADP_CCR_BANCARIO)!")))
        << canal.log.join("\n").toStdString();
    // A second line begins with "ERRO: " and names the table; DotMatchesEverythingOption lets .*
    // cross line breaks inside the logged text.
    EXPECT_FALSE(canal.log
                     .filter(QRegularExpression("^ERRO: .*ADP_CCR_BANCARIO",
                                                QRegularExpression::DotMatchesEverythingOption))
                     .isEmpty())
        << canal.log.join("\n").toStdString();
    // No bank domicile items are written, yet the part's other kinds are still built and written.
    EXPECT_FALSE(bytes.contains("<DomicilioBancario>"));
    EXPECT_TRUE(bytes.contains("<IdentificadorReceitas>")) << "the other kinds go on";
}

// A cancel confirmed before the kind starts: nothing of it runs.
TEST_F(TiposCC, CommitmentsAskTheCancelFirst) {
    // The scripted dialog answers Yes to the next confirmation, which is the cancel question.
    canal.roteiro.responde(mrYes); // "Cancelar?"
    // February's stored commitment rows before the attempt, used to show nothing is deleted or
    // staged.
    const int guardadas = valor("SELECT COUNT(*) FROM ADP_CCR_EMISSAOEMPENHO").toInt();
    rodada(2);
    // The cancel is requested before Executa is called.
    mensais->PedeCancelamento();
    // A period for February 2024 of unit "1", built with an empty date and false as the last
    // argument.
    periodo = TPeriodoContasCorrentes::Monta(2, 2024, {}, "1", mensais->CODZELTRA, false);
    using namespace ZELTRA_CONTASCORRENTES_2023_A;
    // Opens a fresh monthly document and adds one current-account element for the builder to fill.
    auto* raiz = AbreDocumentoMensal<TXMLCCDetalheMovimentoMensal_t>(doc, TDocumentoMensal::ContasCorrentes,
                                                                     "ZELTRA_CONTASCORRENTES_2024_A");
    // Executa answers false when the cancel is confirmed before the kind starts.
    EXPECT_FALSE(TConstrutorRegistroCC(*mensais, periodo, *raiz->ContasCorrentes()->Add(), erroTag)
                     .Executa(*TTiposRegistroCC::PorTag(9)));
    // No list row was opened for the kind.
    EXPECT_TRUE(canal.linhas.empty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ADP_CCR_EMISSAOEMPENHO").toInt(), guardadas)
        << "the stored February is left as it was";
}

// Kinds 10 and 11 ask for a cancel after their missing-field listing; a confirmed cancel stages nothing,
// and kind 11 does not list the zero-total details either.
TEST_F(TiposCC, CommitmentMovementsAskTheCancelAfterTheListing) {
    for (int tag : {10, 11}) {
        SCOPED_TRACE(tag);
        // Each kind gets its own account, so the two rounds do not share postings.
        const QString conta_ = tag == 10 ? "622139991" : "622139992";
        conta(conta_, QString("(%1)").arg(tag));
        executa("UPDATE CONPLA_TCE SET DETALHA_14 = 'S' WHERE BALCO = :B", {{"B", conta_}});
        // A credit of 10 without ANO_DOC on the 20th and a debit of 10 with it on the 21st; the
        // first one feeds the missing-field listing.
        lancamento(conta_, 0, 10, {{"UO", "03"}, {"UE", "03001"}, {"NDOC", "1"}}, "2024-12-20");
        lancamento(conta_, 10, 0, {{"UO", "03"}, {"UE", "03001"}, {"NDOC", "1"}, {"ANO_DOC", "2024"}},
                   "2024-12-21");
        canal.log.clear();
        canal.linhas.clear();
        // The Yes answer is queued before the run, and it is taken when the kind asks after its
        // listing.
        canal.roteiro.responde(mrYes); // "Cancelar?"
        // Month 14, with the period date set to 31 December.
        rodada(14);
        mensais->PedeCancelamento();
        periodo =
            TPeriodoContasCorrentes::Monta(14, 2024, QDate(2024, 12, 31), "1", mensais->CODZELTRA, false);
        using namespace ZELTRA_CONTASCORRENTES_2023_A;
        auto* raiz = AbreDocumentoMensal<TXMLCCDetalheMovimentoMensal_t>(
            doc, TDocumentoMensal::ContasCorrentes, "ZELTRA_CONTASCORRENTES_2024_A");
        EXPECT_FALSE(TConstrutorRegistroCC(*mensais, periodo, *raiz->ContasCorrentes()->Add(), erroTag)
                         .Executa(*TTiposRegistroCC::PorTag(tag)));
        EXPECT_TRUE(canal.linhas.empty());
        // Kind 10 writes the zero-total heading once before the cancel; kind 11 writes none.
        EXPECT_EQ(canal.log.filter("OBS: OS DETALHAMENTOS ABAIXO DEVEM SER ZERADOS").size(),
                  tag == 10 ? 1 : 0)
            << canal.log.join("\n").toStdString();
        // The kind's staging table is empty after the cancel, for every month.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM " + TTiposRegistroCC::PorTag(tag)->tabela()).toInt(), 0);
    }
}

// The correction of revenue codes before the revenue kinds: which postings it cuts, and the lock.
TEST_F(TiposCC, RevenueCodesCutToEightDigits) {
    // One kind 5 account receives every posting; the correction runs when kind 4 is built.
    conta("621200199", "(5)");
    struct Caso {
        const char* nome;
        const char* codigo;
        const char* data;
        int ug;
        const char* depois;
    };
    // Each posting is found again by its DISCRI, which holds the case's name. Dots are dropped and
    // ten characters are cut to eight: "1.1.1.2.50.0.1" becomes "11125001", "111250019" stays, and
    // "1112500199" loses its last two digits. The February posting keeps its dots, and entity 2's
    // posting is corrected like entity 1's.
    const Caso casos[] = {
        {"dotted", "1.1.1.2.50.0.1", "2024-01-10", 1, "11125001"},
        {"nine characters stay", "111250019", "2024-01-10", 1, "111250019"},
        {"ten characters are cut", "1112500199", "2024-01-10", 1, "11125001"},
        {"after the period keeps its dots", "1.1.1.2.50.0.1", "2024-02-10", 1, "1.1.1.2.50.0.1"},
        {"another entity's posting is corrected too", "1.1.1.2.50.0.1", "2024-01-10", 2, "11125001"},
    };
    // Entity 1's journal is locked through January; the January postings inside the lock are still
    // corrected, and the lock date must be the same afterwards.
    executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-01-31' WHERE EMPRESA = 1");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        lancamento("621200199", 0, 10, {{"CODRE", c.codigo}, {"DISCRI", QString::fromUtf8(c.nome)}}, c.data,
                   c.ug);
    }
    constroi(*TTiposRegistroCC::PorTag(4), 1, false);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(valor("SELECT CODRE FROM CONDIA_TCE WHERE DISCRI = :D", {{"D", QString::fromUtf8(c.nome)}})
                      .toString(),
                  c.depois);
    }
    EXPECT_EQ(valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1").toDate(), QDate(2024, 1, 31))
        << "the lock is put back";
}

// A correction the database refuses is reported with its posting; the others stay and the lock comes back.
TEST_F(TiposCC, ARefusedCorrectionIsLoggedAndTheLockComesBack) {
    conta("621200199", "(5)");
    // Two postings with dotted codes; the trigger below refuses the change to the first.
    lancamento("621200199", 0, 10, {{"CODRE", "1.1.1.2.50.0.1"}, {"DISCRI", "RECUSADO"}});
    lancamento("621200199", 0, 10, {{"CODRE", "1.1.1.2.50.0.2"}, {"DISCRI", "ACEITO"}});
    executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-01-31' WHERE EMPRESA = 1");
    // A database exception that the trigger raises only when the RECUSADO posting's CODRE changes.
    executa("CREATE EXCEPTION E_TESTE_CODRE 'correção recusada'");
    executa(
        "CREATE TRIGGER T_TESTE_CODRE FOR CONDIA_TCE BEFORE UPDATE AS BEGIN IF (OLD.DISCRI = 'RECUSADO' AND "
        "NEW.CODRE <> OLD.CODRE) THEN EXCEPTION E_TESTE_CODRE; END");
    // The period and document are built by hand so CorrigeCodigosReceita can be called alone,
    // without building any kind.
    rodada(1);
    periodo = TPeriodoContasCorrentes::Monta(1, 2024, {}, "1", mensais->CODZELTRA, false);
    using namespace ZELTRA_CONTASCORRENTES_2023_A;
    auto* raiz = AbreDocumentoMensal<TXMLCCDetalheMovimentoMensal_t>(doc, TDocumentoMensal::ContasCorrentes,
                                                                     "ZELTRA_CONTASCORRENTES_2024_A");
    TConstrutorRegistroCC construtor(*mensais, periodo, *raiz->ContasCorrentes()->Add(), erroTag);
    CorrigeCodigosReceita(construtor);
    // Only the refused posting is logged, with its original code and its control number.
    ASSERT_EQ(canal.log.size(), 1);
    EXPECT_TRUE(canal.log[0].startsWith(QString::fromUtf8(
        "(4)IDENTIFICADORRECEITAS - ERRO: CÓDIGO DE RECEITA 1.1.1.2.50.0.1 DO LANÇAMENTO (CONTROLE: ")))
        << canal.log[0].toStdString();
    // The other posting is still corrected after the refusal, and the refused one keeps its dots.
    EXPECT_EQ(valor("SELECT CODRE FROM CONDIA_TCE WHERE DISCRI = 'ACEITO'").toString(), "11125002");
    EXPECT_EQ(valor("SELECT CODRE FROM CONDIA_TCE WHERE DISCRI = 'RECUSADO'").toString(), "1.1.1.2.50.0.1");
    EXPECT_EQ(valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1").toDate(), QDate(2024, 1, 31));
}

} // namespace

// Kinds of one shape with their own texts: reinforcement, cancellation and the three payables kinds stage a
// row per unit, commitment, date and account, write their item and name their blank columns in their words.
TEST_F(TiposCC, CommitmentMovementsByDate) {
    // Each kind with its account, staging table, date column, item element, the date element
    // expected in the XML and its single expected year line.
    struct Caso {
        const char* nome;
        int tag;
        const char* conta;
        const char* tabela;
        const char* colunaData;
        const char* elemento;
        const char* data;
        const char* linhaAno;
    };
    const Caso casos[] = {
        {"reinforcement", 10, "622110901", "ADP_CCR_REFORCOEMPENHO", "DATAEMISSAOREFORCO", "<ReforcoEmpenho>",
         "<DataEmissaoReforco>2024-01-10</DataEmissaoReforco>",
         "(10)REFORÇOEMPENHO - ERRO: CAMPO \"ANO_DOC\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"},
        {"cancellation", 11, "622110902", "ADP_CCR_ANULACAOEMPENHO", "DATAEMISSAOANULACAO",
         "<AnulacaoEmpenho>", "<DataEmissaoAnulacao>2024-01-10</DataEmissaoAnulacao>",
         "(11)ANULAÇÃOEMPENHO - ERRO: CAMPO \"ANO_DOC\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"},
        {"inscription of payables", 15, "632100901", "ADP_CCR_RPNPROCESSADO", "DATAINSCRICAO",
         "<InscricaoRPNaoProcessado>", "<DataInscricao>2024-01-10</DataInscricao>",
         "(15)INSCRICAORPNAOPROCESSADO - ERRO: CAMPO \"ANO_DOC\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"},
        {"payment", 16, "622130901", "ADP_CCR_PAGEMPENHO", "DATAPAGAMENTO", "<PagamentoEmpenho>",
         "<DataPagamento>2024-01-10</DataPagamento>",
         "(16)PAGAMENTOEMPENHO - ERRO: CAMPO \"ANO_DOC\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"},
        {"cancellation of payables", 17, "632100902", "ADP_CCR_CANCELRP", "DATACANCELAMENTO",
         "<CancelamentoRP>", "<DataCancelamento>2024-01-10</DataCancelamento>",
         "(17)CANCELAMENTORR - ERRO: CAMPO \"ANO_DOC\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"},
    };
    // One commitment, number 777 of 2024, in unit 03 and entity 03001, dated 10 January.
    const QVariantMap empenho{{"UO", "03"},
                              {"UE", "03001"},
                              {"NDOC", "777"},
                              {"ANO_DOC", "2024"},
                              {"DATA_XML", QDate(2024, 1, 10)}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        canal.log.clear();
        conta(c.conta, QString("(%1)").arg(c.tag));
        // Two credits of 100 and 50 with the same key merge into one row of 150.
        lancamento(c.conta, 0, 100, empenho);
        lancamento(c.conta, 0, 50, empenho);
        // Another date of the same commitment is another row.
        QVariantMap outraData = empenho;
        outraData.insert("DATA_XML", QDate(2024, 1, 20));
        lancamento(c.conta, 0, 30, outraData);
        // A posting without ANO_DOC stages a row of its own with an empty year and produces the
        // year line.
        QVariantMap semAno = empenho;
        semAno.remove("ANO_DOC");
        lancamento(c.conta, 0, 20, semAno);
        const TTipoRegistroCC* tipo = TTiposRegistroCC::PorTag(c.tag);
        ASSERT_NE(tipo, nullptr);
        const QString xml = constroi(*tipo, 1, false);
        // Rows of this account only; the expected text below fixes their order, with the empty
        // year first.
        const QStringList linhas =
            linhasTabela(c.tabela,
                         QString("CONTACONTABIL, UO, UE, NUMEROEMPENHO, ANOEMPENHO, ") + c.colunaData +
                             ", SALDOFINAL",
                         "01")
                .filter(QString(c.conta) + "|");
        // Unit 03 and entity 03001 stage as 3 and 3001.
        EXPECT_EQ(linhas.join("\n").toStdString(),
                  QString("%1|3|3001|777||2024-01-10|20.00\n%1|3|3001|777|2024|2024-01-10|150.00\n"
                          "%1|3|3001|777|2024|2024-01-20|30.00")
                      .arg(c.conta)
                      .toStdString());
        // Three staged rows, three items naming the account.
        EXPECT_EQ(xml.count("<ContaContabil>" + QString(c.conta) + "</ContaContabil>"), 3);
        EXPECT_TRUE(xml.contains(c.data)) << xml.toStdString();
        EXPECT_TRUE(xml.contains("<gen:Numero>777</gen:Numero>"));
        // Besides the missing-field listing, only the year's line.
        EXPECT_EQ(canal.log.filter(" - ERRO: ").join("\n").toStdString(), c.linhaAno);
        // Fails only when erroTag is set and some line mentions INVERTIDO at the same time.
        EXPECT_FALSE(erroTag && canal.log.filter("INVERTIDO").size() > 0)
            << canal.log.join("\n").toStdString();
    }
    // The kinds of part 3 and part 4 of the demo's January, each in a file the schema accepts.
    for (int parte : {3, 4}) {
        // Parts 3 and 4 each run alone, with only canal.partes[parte - 1] switched on, and each
        // file must pass the schema.
        for (bool& p : canal.partes)
            p = false;
        canal.partes[parte - 1] = true;
        rodada(1);
        TContasCorrentes(*mensais).contasCorrentes();
        QFile f(saida.filePath(
            QString("BALANCETE-ISOLADO_2024_01_Janeiro_CONTAS-CORRENTES_A.XML_Parte%1").arg(parte)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << parte;
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(ValidaContraXSD(bytes, "bindings/xsd/contascorrentes.xsd"), QString());
        for (const char* e : parte == 3 ? std::vector<const char*>{"<ReforcoEmpenho>", "<AnulacaoEmpenho>",
                                                                   "<InscricaoRPNaoProcessado>"}
                                        : std::vector<const char*>{"<PagamentoEmpenho>", "<CancelamentoRP>"})
            EXPECT_TRUE(bytes.contains(e)) << e;
    }
}

// Postings without a commitment number: kinds 14 and 15 leave them out, each a line of the log (kind 14
// also one box); kinds 16 and 17 stage them with the number's line.
TEST_F(TiposCC, PostingsWithoutCommitmentNumber) {
    // What each kind is expected to do: its staged rows, the log line, and how many new message
    // boxes it shows.
    struct Caso {
        const char* nome;
        int tag;
        const char* conta;
        const char* tabela;
        int estagiadas;
        const char* linha;
        int caixas;
    };
    const Caso casos[] = {
        {"due dates", 14, "213110901", "ADP_CCR_VENCIMENTOEMPENHO", 0,
         "(14)VENCIMENTOEMPENHO - ERRO: LANÇAMENTOS SEM NÚMERO DE EMPENHO (NDOC) DA CONTA 213110901 DA "
         "ENTIDADE 1 COM DATA 2024-01-10 NÃO ENTRAM NO ARQUIVO!",
         1},
        {"inscription", 15, "213110902", "ADP_CCR_RPNPROCESSADO", 0,
         "(15)INSCRICAORPNAOPROCESSADO - ERRO: LANÇAMENTOS SEM NÚMERO DE EMPENHO (NDOC) DA CONTA 213110902 "
         "DA "
         "ENTIDADE 1 COM DATA 2024-01-10 NÃO ENTRAM NO ARQUIVO!",
         0},
        {"payment", 16, "213110903", "ADP_CCR_PAGEMPENHO", 2,
         "(16)PAGAMENTOEMPENHO - ERRO: CAMPO \"NDOC\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!", 0},
        {"cancellation of payables", 17, "213110904", "ADP_CCR_CANCELRP", 2,
         "(17)CANCELAMENTORP - ERRO: CAMPO \"NDOC\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        canal.log.clear();
        // Boxes shown so far, so that only this kind's new boxes are counted.
        const int caixas = int(textosCanal().size());
        conta(c.conta, QString("(%1)").arg(c.tag));
        // Two credits, on the 10th and the 12th, with no NDOC.
        lancamento(c.conta, 0, 100,
                   {{"UO", "03"}, {"UE", "03001"}, {"ANO_DOC", "2024"}, {"DATA_XML", QDate(2024, 1, 10)}});
        lancamento(c.conta, 0, 40,
                   {{"UO", "03"}, {"UE", "03001"}, {"ANO_DOC", "2024"}, {"DATA_XML", QDate(2024, 1, 12)}});
        constroi(*TTiposRegistroCC::PorTag(c.tag), 1, false);
        EXPECT_EQ(linhasTabela(c.tabela, "CONTACONTABIL", "01").filter(c.conta).size(), c.estagiadas);
        // Kinds 14 and 15 stage nothing and log the line for 10 January once; kinds 16 and 17
        // stage both postings and log the NDOC line twice.
        EXPECT_EQ(canal.log.count(QString::fromUtf8(c.linha)), c.estagiadas == 0 ? 1 : 2)
            << canal.log.join("\n").toStdString();
        // Only kind 14 shows a box.
        EXPECT_EQ(int(textosCanal().size()) - caixas, c.caixas);
        // Every kind sets erroTag here, whether it stages the postings or not.
        EXPECT_TRUE(erroTag);
    }
}

// The schedule month is the journal's own; the client flag adds the application code to key and item.
TEST_F(TiposCC, DisbursementScheduleMonthAndForms) {
    conta("821110901", "(12)");
    // Expense group 3, source 5 and application group 110 shared by the schedule postings.
    const QVariantMap base{
        {"FONGRUPO", "5"}, {"GRUPO_DES", "3"}, {"VINGRUPO", "110"}, {"VINCODIGO_DET", "000"}};
    QVariantMap abril = base;
    abril.insert("MES", "04");
    QVariantMap maio = base;
    maio.insert("MES", "05");
    // A second May posting under application group 001.
    QVariantMap maioOutroCodigo = maio;
    maioOutroCodigo.insert("VINGRUPO", "001");
    lancamento("821110901", 0, 100, abril);
    lancamento("821110901", 0, 200, maio);
    lancamento("821110901", 0, 300, maioOutroCodigo);
    for (bool vinculo : {false, true}) {
        SCOPED_TRACE(vinculo ? "with application codes" : "without");
        canal.log.clear();
        // The cronograma flag alone chooses this form.
        TFormaCC forma;
        forma.cronograma = vinculo;
        const QString xml = constroi(*TTiposRegistroCC::PorTag(12, forma), 1, false);
        // Without the flag both May postings fold into one row of 500; with it they stay apart by
        // application code. Source 5 stages as "05", and the schedule month follows MES: 4 and 5.
        const QStringList esperadas =
            vinculo ? QStringList{"3|05|1100000|5|300.00", "3|05|110000|4|100.00", "3|05|110000|5|200.00"}
                    : QStringList{"3|05||4|100.00", "3|05||5|500.00"};
        EXPECT_EQ(linhasTabela("ADP_CCR_CRODES",
                               "GRUPODESPESA, FONTERECURSOS, CODIGOAPLICACAO, MESCRODES, SALDOFINAL", "01"),
                  esperadas);
        // The month is written without its leading zero in both forms.
        EXPECT_TRUE(xml.contains("<Mes>5</Mes>")) << xml.toStdString();
        EXPECT_EQ(xml.contains("<CodigoAplicacao>1100000</CodigoAplicacao>"), vinculo);
    }
    // A schedule month that is no number is named with its posting; the row stays without it.
    canal.log.clear();
    QVariantMap torto = base;
    // A month of "X5" is not a number.
    torto.insert("MES", "X5");
    lancamento("821110901", 0, 10, torto);
    constroi(*TTiposRegistroCC::PorTag(12), 1, false);
    // The value is named once in the kind's error line.
    EXPECT_EQ(canal.log
                  .filter(QString::fromUtf8("(12)CRONOGRAMADESEMBOLSOMENSAL - ERRO: CAMPO \"MES\" DO "
                                            "DIÁRIO COM VALOR NÃO NUMÉRICO \"X5\""))
                  .size(),
              1)
        << canal.log.join("\n").toStdString();
}

// Due dates compare only a non-zero opening balance with the earlier month.
TEST_F(TiposCC, DueDatesCompareOnlyANonZeroOpening) {
    conta("213110905", "(14)");
    // Commitment 88: credit 100 in February, debit 100 in March, due 31 March.
    const QVariantMap empenho{
        {"UO", "03"}, {"UE", "03001"}, {"NDOC", "88"}, {"ANO_DOC", "2024"}, {"DATA_XML", QDate(2024, 3, 31)}};
    lancamento("213110905", 0, 100, empenho, "2024-02-10");
    lancamento("213110905", 100, 0, empenho, "2024-03-10");
    // A commitment whose opening is zero, though an earlier month holds it with a balance.
    QVariantMap outro = empenho;
    outro.insert("NDOC", "89");
    // Commitment 89 has only a March credit, so its March opening is zero.
    lancamento("213110905", 0, 70, outro, "2024-03-11");
    const TTipoRegistroCC& tipo = *TTiposRegistroCC::PorTag(14);
    // February is staged first, so March has an earlier month to compare with.
    constroi(tipo, 2, false);
    // February's row for commitment 88 is set to 90, so it differs from the journal's March
    // opening of 100.
    executa("UPDATE ADP_CCR_VENCIMENTOEMPENHO SET SALDOFINAL = 90 WHERE MES = '02'");
    // A February row for 89 with a balance of 55 is copied from 88's row, the only February row at
    // that point.
    executa("INSERT INTO ADP_CCR_VENCIMENTOEMPENHO (CODIGO, PK_ADP_CCR_VENCIMENTOEMPENHO, ENTIDADE_QORN, "
            "ENTIDADE_ZELTRA, MES, EXERC, ORGAO, UO, UE, NUMEROEMPENHO, ANOEMPENHO, DATAVENCIMENTO, "
            "CONTACONTABIL, SALDOINICIAL, SALDOFINAL) SELECT 0, -1, ENTIDADE_QORN, ENTIDADE_ZELTRA, '02', "
            "EXERC, ORGAO, UO, UE, '89', ANOEMPENHO, DATAVENCIMENTO, CONTACONTABIL, 0, 55 FROM "
            "ADP_CCR_VENCIMENTOEMPENHO WHERE MES = '02'");
    canal.log.clear();
    // March is built with true as the last argument.
    const QString xml = constroi(tipo, 3, true);
    // The whole log is the one line for commitment 88: 90 from the earlier month against 100 from
    // the journal. Commitment 89's 55 is not compared, because its March opening is zero.
    EXPECT_EQ(
        canal.log.join("\n").toStdString(),
        "VENCIMENTOEMPENHO (14): SALDO DO XML ANTERIOR (90.00) DIFERENTE DO SALDO DO DIÁRIO (100.00) >= "
        "EMPENHO N.º 88/2024 VENCIMENTO 2024-03-31!");
    EXPECT_TRUE(xml.contains("<DataVencimento>2024-03-31</DataVencimento>"));
    // The item carries no Entidade element.
    EXPECT_FALSE(xml.contains("<Entidade>"));
}

// An account of two kinds of one key shape: the second kind's first row keeps its own opening balance,
// whatever row the kind before it staged last.
TEST_F(TiposCC, AFirstRowIsNotZeroedByThePreviousKindsLastRow) {
    // One account in kinds 15 and 16 and one commitment: 400 credited in January, 150 debited in
    // February.
    conta("213110906", "(15)(16)");
    const QVariantMap empenho{
        {"UO", "03"}, {"UE", "03001"}, {"NDOC", "55"}, {"ANO_DOC", "2023"}, {"DATA_XML", QDate(2024, 1, 2)}};
    lancamento("213110906", 0, 400, empenho, "2024-01-02");
    lancamento("213110906", 150, 0, empenho, "2024-02-12");
    // Kind 15 is built before kind 16 for February, so kind 16's first row follows kind 15's last.
    for (int tag : {15, 16}) {
        SCOPED_TRACE(tag);
        constroi(*TTiposRegistroCC::PorTag(tag), 2, false);
    }
    // Both tables must show the February row opening at 400, with a debit of 150 and a final
    // balance of 250.
    for (const char* tabela : {"ADP_CCR_RPNPROCESSADO", "ADP_CCR_PAGEMPENHO"})
        EXPECT_EQ(linhasTabela(tabela, "CONTACONTABIL, SALDOINICIAL, MOVIMENTODEBITO, SALDOFINAL", "02")
                      .filter("213110906")
                      .join("\n")
                      .toStdString(),
                  "213110906|400.00|150.00|250.00")
            << tabela;
}

// The ownership check of the payables inscription compares entity numbers as numbers.
TEST_F(TiposCC, PayablesOfTheRunsEntityWrittenWithALeadingZero) {
    conta("213110907", "(15)");
    // One kind 15 posting, under the default unit 1.
    lancamento("213110907", 0, 90,
               {{"UO", "03"},
                {"UE", "03001"},
                {"NDOC", "56"},
                {"ANO_DOC", "2023"},
                {"DATA_XML", QDate(2024, 1, 3)}});
    // The run's entity is written as "01", while the posting's unit is 1.
    mensais->ENTIDADE = "01";
    constroi(*TTiposRegistroCC::PorTag(15), 1, false);
    // The posting is staged, and no line says it belongs to another entity.
    EXPECT_EQ(linhasTabela("ADP_CCR_RPNPROCESSADO", "CONTACONTABIL", "01").filter("213110907").size(), 1);
    EXPECT_TRUE(canal.log.filter("NÃO PERTENCE A ENTIDADE").isEmpty()) << canal.log.join("\n").toStdString();
}
