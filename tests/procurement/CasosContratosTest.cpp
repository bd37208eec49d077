// Cases of the contract documents on the demo municipality: the amendments' court codes, the funding
// groups, the third key of the send register, an empty entity, a non-numeric ajuste number and a detail
// query that fails.
#include "procurement/ComumContratos.h"
#include "procurement/GeradoresContratos.h"
#include "tests/procurement/FixtureLicitacao.h"
#include <QDir>

namespace {

// Fixture whose SetUp installs, in this order, the messenger, the DADOS folder, a clock fixed at
// 20 December 2024 09:00, a TDM, a TdmLog over the same connection parameters and the writer
// rules. It then requires the temporary output folder to be valid.
class CasosContratos : public FixtureLicitacao {
public:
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
    // With the default entity "1" the generators find the demo records. Passing an empty QString
    // gives the empty-entity case.
    TParametrosGeracao parametros(const QString& empresa = QStringLiteral("1")) const {
        TParametrosGeracao p;
        p.Municipio = QStringLiteral("4321");
        p.CodigoEntidade = 101;
        p.Pasta = saida.path();
        p.Esquema = QStringLiteral("ESQUEMA");
        p.Empresa = empresa;
        return p;
    }
    void defineCodigo(int codigo, const QString& codtce) {
        executa("UPDATE CONTRATOSADITAMENTO SET CODTCE = :K WHERE CODIGO = :C",
                {{"K", codtce}, {"C", codigo}});
    }
    // A second amendment of the sent contract, complete, under code `codigo`.
    void aditamento(int codigo, const QString& termo, const QString& envio, const QString& codtce = {}) {
        // Inserts an amendment of contract 0604/2024 with the given send flag. An empty codtce
        // binds a null QVariant, so CODTCE is stored as NULL rather than as empty text.
        executa(
            "INSERT INTO CONTRATOSADITAMENTO (CODIGO, CONTRATO, TERMO, DTLAN, DESCRICAO, VALOR, TIPO_TCE, "
            "DATAABERTURA, DATAENCERRAMENTO, ENVIOU_TCE, CODTCE) VALUES (:C, '0604/2024', :T, '2024-12-15', "
            "'Prazo', 0, '5', '2024-12-15', '2025-12-31', :E, :K)",
            {{"C", codigo}, {"T", termo}, {"E", envio}, {"K", codtce.isEmpty() ? QVariant() : codtce}});
        // Adds two signers for the amendment, one for side E and one for side F, each under the
        // next CPFCONTRATOS code.
        for (const char* lado : {"E", "F"})
            executa(
                "INSERT INTO CPFCONTRATOS (CODIGO, CONTRATO, CODADIT, TIPO, TIPOASSINATURA, CPF, NOME, "
                "ASSINATURA) VALUES ((SELECT MAX(CODIGO) + 1 FROM CPFCONTRATOS), '0604/2024', :C, 'A', :L, "
                "'1', 'X', 'S')",
                {{"C", codigo}, {"L", QLatin1String(lado)}});
    }
};

struct CasoCodigo {
    const char* nome;
    void (*prepara)(CasosContratos&);
    QStringList esperado; // CODIGO:CODTCE of the contract's amendments after the run
};

// gtest calls PrintTo for parameter values, so a failing case prints its name instead of the
// struct's bytes.
void PrintTo(const CasoCodigo& c, std::ostream* os) {
    *os << c.nome;
}

class CodigosTermo : public CasosContratos, public ::testing::WithParamInterface<CasoCodigo> {};

// After the preparation the amendment generator runs once, and any log line fails the test. Every
// amendment of the contract is then read back as CODIGO:CODTCE, in code order.
TEST_P(CodigosTermo, AmendmentCourtCodes) {
    GetParam().prepara(*this);
    TGeracaoLicitacao g(*dm, canal);
    GERA_XML_TERMOADITIVO(g, parametros());
    EXPECT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    EXPECT_EQ(coluna("SELECT CODIGO || ':' || CODTCE FROM CONTRATOSADITAMENTO WHERE CONTRATO = '0604/2024' "
                     "ORDER BY CODIGO"),
              GetParam().esperado);
}

// NoneStored: the pending 601 and the new 602 get …001 and then …002. LargestEndsInSeven: 602 was
// already sent with …007, so 601 gets …008 and 602 keeps its code. StoredCodeKept: 601 already
// holds …042 and keeps it. The last argument names each instance after nome.
INSTANTIATE_TEST_SUITE_P(
    Casos, CodigosTermo,
    ::testing::Values(
        // None stored: the year followed by 000000001, then the next one in the same run.
        CasoCodigo{"NoneStored",
                   [](CasosContratos& caso) { caso.aditamento(602, "00002/2024", "X"); },
                   {"601:2023000000001", "602:2023000000002"}},
        // The largest sent code ends in 7: the first new one ends in 8.
        CasoCodigo{"LargestEndsInSeven",
                   [](CasosContratos& caso) { caso.aditamento(602, "00002/2024", "S", "2023000000007"); },
                   {"601:2023000000008", "602:2023000000007"}},
        CasoCodigo{"StoredCodeKept",
                   [](CasosContratos& caso) { caso.defineCodigo(601, "2023000000042"); },
                   {"601:2023000000042"}}),
    [](const ::testing::TestParamInfo<CasoCodigo>& i) { return std::string(i.param.nome); });

// Only the texts 91 to 98 are remapped, to 1 to 8 (93 becomes 3). The values 90, 99, 1 and 110
// pass through as numbers, and a null value gives 0.
TEST(FonteRecursosContrato, GroupsNinetyOneToNinetyEightBecomeOneToEight) {
    const std::vector<std::pair<QVariant, int>> casos = {
        {QStringLiteral("91"), 1},    {QStringLiteral("93"), 3},
        {QStringLiteral("98"), 8},    {QStringLiteral("90"), 90},
        {QStringLiteral("99"), 99},   {QStringLiteral("1"), 1},
        {QStringLiteral("110"), 110}, {QVariant(), 0}};
    for (const auto& [grupo, fonte] : casos)
        EXPECT_EQ(FonteRecursosContrato(grupo), fonte) << grupo.toString().toStdString();
}

// The third key adds an AND clause to the update text, with two spaces before where and before
// AND. The first registraEnvio asks for ENVIOU_TCE = 'S' and finds the amendment still 'X', so
// only the second call, with 'X', sets the batch. COALESCE would show 0 if neither call had
// matched.
TEST_F(CasosContratos, TheThirdKeyNarrowsTheUpdateAndReachesTheAuditText) {
    TGeracaoLicitacao g(*dm, canal);
    TLinhaEnvio l{QStringLiteral("CONTRATOSADITAMENTO"), QStringLiteral("CODIGO"), QStringLiteral("601")};
    l.CHAVE3 = QStringLiteral("ENVIOU_TCE");
    l.CHAVEVALOR3 = QStringLiteral("S");
    l.CAMPO = QStringLiteral("LOTEENVIO_TCE");
    l.CAMPOVALOR = QStringLiteral("9");
    EXPECT_EQ(TGeracaoLicitacao::TextoComandoEnvio(l),
              QStringLiteral("update CONTRATOSADITAMENTO set LOTEENVIO_TCE = '9'  where CODIGO = '601'  AND "
                             "ENVIOU_TCE = 'S'"));
    g.CdsGrava = {l};
    g.registraEnvio(); // the amendment is still "X": nothing matches
    l.CHAVEVALOR3 = QStringLiteral("X");
    g.CdsGrava = {l};
    g.registraEnvio();
    EXPECT_EQ(coluna("SELECT COALESCE(LOTEENVIO_TCE, 0) FROM CONTRATOSADITAMENTO WHERE CODIGO = 601"),
              QStringList({"9"}));
}

// With an empty entity, each of the four generators still adds one row, with 0 records and
// eslSemRegistros, and none of them writes a file.
TEST_F(CasosContratos, AnEmptyEntityFindsNothingInAnyDocument) {
    TGeracaoLicitacao g(*dm, canal);
    GERA_XML_AJUSTE(g, parametros(QString()), QStringLiteral("CONTRATO"));
    GERA_XML_AJUSTE(g, parametros(QString()), QStringLiteral("EMPENHO"));
    GERA_XML_EMPENHO(g, parametros(QString()));
    GERA_XML_TERMOADITIVO(g, parametros(QString()));
    ASSERT_EQ(canal.linhas.size(), 4u);
    for (const TLinhaArquivo& l : canal.linhas) {
        EXPECT_EQ(l.registros, QStringLiteral("0"));
        EXPECT_EQ(l.estado, eslSemRegistros);
    }
    EXPECT_TRUE(QDir(saida.path()).entryList(QDir::Files).isEmpty());
}

// The non-numeric number raises TErroGeracaoLicitacao, whose message names both the bad value and
// the record. ADD_FAILURE catches a run that returns normally. No file is left behind, and the
// ajuste's ENVIOU stays 'X'.
TEST_F(CasosContratos, ANonNumericAjusteNumberEndsTheRunNamingTheRecordAndMarksNothing) {
    executa("UPDATE AJUSTE_ZELTRA SET NUMAJUSTE = '60A' WHERE CODAJUSTE = 601");
    TGeracaoLicitacao g(*dm, canal);
    try {
        GERA_XML_AJUSTE(g, parametros(), QStringLiteral("CONTRATO"));
        ADD_FAILURE() << "no error";
    } catch (const TErroGeracaoLicitacao& e) {
        EXPECT_TRUE(e.mensagem().contains("60A")) << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains("Ajuste: 601")) << e.mensagem().toStdString();
    }
    EXPECT_TRUE(QDir(saida.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(coluna("SELECT ENVIOU FROM AJUSTE_ZELTRA WHERE CODAJUSTE = 601"), QStringList({"X"}));
}

// Dropping a column that the detail query selects makes the database call fail. The thrown
// TErroZeltra carries the database text, which names the column, and commitments 601 and 602 keep
// 'X'.
TEST_F(CasosContratos, AFailingDetailQueryEndsTheRunWithTheDatabaseTextAndMarksNothing) {
    executa("ALTER TABLE CPFCONTRATOS DROP EMAILPES");
    TGeracaoLicitacao g(*dm, canal);
    try {
        GERA_XML_AJUSTE(g, parametros(), QStringLiteral("CONTRATO"));
        ADD_FAILURE() << "no error";
    } catch (const TErroZeltra& e) {
        EXPECT_TRUE(e.mensagem().contains("EMAILPES")) << e.mensagem().toStdString();
    }
    EXPECT_TRUE(QDir(saida.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(coluna("SELECT ENVIOU_TCE FROM DESPES WHERE PKEMP IN (601, 602)"), QStringList({"X", "X"}));
}

// A folder that does not exist makes the save fail after the checks have passed. The amendment
// keeps 'X' with no code, commitment 606 stays unmarked and no copy row is stored. The row shows
// eslFalhou, and the roteiro holds one error naming the file.
TEST_F(CasosContratos, AnAmendmentWhoseFileCannotBeSavedKeepsItsStatusAndCode) {
    TParametrosGeracao p = parametros();
    p.Pasta = QDir(saida.path()).filePath("nao/existe");
    TGeracaoLicitacao g(*dm, canal);
    EXPECT_THROW(GERA_XML_TERMOADITIVO(g, p), TErroGeracaoLicitacao);
    EXPECT_EQ(
        coluna("SELECT ENVIOU_TCE || COALESCE(CODTCE, '-') FROM CONTRATOSADITAMENTO WHERE CODIGO = 601"),
        QStringList({"X-"}));
    EXPECT_EQ(coluna("SELECT ENVIOU_TCE FROM DESPES WHERE PKEMP = 606"), QStringList({""}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ZELTRA4_ARQUIVOS").toInt(), 0);
    EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
    EXPECT_EQ(canal.roteiro.textos(), QStringList({"Erro ao Gerar o xml ZELTRA4_TERMOADITIVO_LT1.XML!"}));
}

// A failing step query does not throw. The amendment document gets its own eslFalhaLeitura row and
// one "ERRO: " log line naming the column, and the commitments document after it still writes its
// file.
TEST_F(CasosContratos, AFailingStepQueryGetsItsOwnRowAndTheNextDocumentRuns) {
    executa("ALTER TABLE CONTRATOSADITAMENTO DROP TIPOHIST");
    TGeracaoLicitacao g(*dm, canal);
    GERA_XML_TERMOADITIVO(g, parametros());
    GERA_XML_EMPENHO(g, parametros());
    ASSERT_EQ(canal.linhas.size(), 2u);
    EXPECT_EQ(canal.linhas[0].nome, QStringLiteral("ZELTRA4_TERMOADITIVO.XML"));
    EXPECT_EQ(canal.linhas[0].estado, eslFalhaLeitura);
    ASSERT_EQ(canal.log.size(), 1);
    EXPECT_TRUE(canal.log[0].startsWith("ERRO: ")) << canal.log[0].toStdString();
    EXPECT_TRUE(canal.log[0].contains("TIPOHIST")) << canal.log[0].toStdString();
    EXPECT_EQ(canal.linhas[1].descricao, QStringLiteral("Empenho"));
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), QStringList({"ZELTRA4_EMPENHO_LT1.XML"}));
}

// Each case resets commitment 605, changes one field and marks it pending with ENVIOU_TCE = 'X'.
// It then counts what the commitments document selects: 1 when the commitment is included, 0 when
// it is left out. A new recorder per case leaves exactly one row to read.
TEST_F(CasosContratos, WhichCommitmentsTheCommitmentsDocumentSelects) {
    struct Caso {
        const char* nome;
        const char* alteracao; // on commitment 605
        int registros;
    };
    const Caso casos[] = {
        {"marked and never sent", "ENVIO_TIPO_TCE = NULL", 1},
        {"sent before as a commitment of its own", "ENVIO_TIPO_TCE = 'E'", 1},
        {"sent with its contract", "ENVIO_TIPO_TCE = 'C'", 0},
        {"sent with an amendment", "ENVIO_TIPO_TCE = 'A'", 0},
        {"no cancelled amount recorded", "ANULA = NULL", 1},
        {"fully cancelled", "ANULA = VADEM", 0},
        {"under an amendment not sent yet", "TERMO = '00001/2024'", 0},
    };
    for (const Caso& c : casos) {
        executa(QStringLiteral(
            "UPDATE DESPES SET ENVIO_TIPO_TCE = NULL, ANULA = 0, TERMO = NULL WHERE PKEMP = 605"));
        executa(QStringLiteral("UPDATE DESPES SET ") + QLatin1String(c.alteracao) +
                QStringLiteral(" WHERE PKEMP = 605"));
        TCanalGravadorLicitacao gravador;
        TGeracaoLicitacao g(*dm, gravador);
        executa(QStringLiteral("UPDATE DESPES SET ENVIOU_TCE = 'X' WHERE PKEMP = 605"));
        GERA_XML_EMPENHO(g, parametros());
        ASSERT_EQ(gravador.linhas.size(), 1u) << c.nome;
        EXPECT_EQ(gravador.linhas[0].registros, QString::number(c.registros)) << c.nome;
    }
}

} // namespace
