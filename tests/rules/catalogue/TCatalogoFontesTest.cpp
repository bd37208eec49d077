/*
 * Tests the source-catalogue writers of TCatalogoFontes and the per-state seeding done by
 * TVerificacoesCadastro::ATUALIZA_FONTES and ATUALIZA_FONTE_STN, each run against a throwaway
 * Firebird database. The fixture routes shown messages to a recording messenger, and cliente()
 * rewrites the single CADCLI row with a state and year before building a fresh
 * TVerificacoesCadastro over the same database. Checks read results back through a separate
 * connection: contagens() gives per-table row counts, and conteudo() renders every catalogue row
 * as text. Most tests then run the update a second time and require conteudo() to be unchanged. A
 * second fixture repeats some runs on the demo database, whose records and catalogue are already
 * filled.
 */
#include "rules/catalogue/TCatalogoFontes.h"
#include "core/Mensagens.h"
#include "core/TErroBanco.h"
#include "rules/checks/TListaFonteSTN.h"
#include "tests/support/BancoTeste.h"
#include <gtest/gtest.h>

namespace {} // namespace

// Texts print as text in failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Fixture over a fresh copy of the main test database. banco is declared before c, so the database
// exists before SetUp hands its parameters to the connection, and v is declared last, so the
// checks object is destroyed first.
class CatalogoTest : public ::testing::Test {
protected:
    // The messenger is installed before any object is built, so every message a run shows is
    // recorded in mensageiro and none reaches a dialog.
    void SetUp() override {
        DefineMensageiro(&mensageiro);
        c.setParametros(banco.parametros());
    }
    // Unregisters the recording messenger before the fixture member it points to is destroyed.
    void TearDown() override { DefineMensageiro(nullptr); }

    // Leaves exactly one client row holding the given state in EST and the year in MEXER. The
    // previous checks object is destroyed and a new one is built only after the row is written, so
    // the returned reference is valid only until the next call. Rows planted before this call stay
    // in place, because only CADCLI is cleared.
    TVerificacoesCadastro& cliente(const QString& uf, int ano) {
        executa("DELETE FROM CADCLI");
        executa("INSERT INTO CADCLI (CGC, EST, MEXER) VALUES ('12345678/0001-90', ?, ?)", {uf, ano});
        v = std::make_unique<TVerificacoesCadastro>(QString(), banco.parametros(), banco.parametros(), false,
                                                    -1);
        return *v;
    }
    // Values bind positionally, the first element to parameter 0, so callers pass them in the
    // order of the question marks.
    int executa(const QString& sql, const QVariantList& valores = {}) {
        TConsulta q(c, sql);
        for (int i = 0; i < valores.size(); ++i)
            q.setParam(i, valores[i]);
        return q.executa();
    }
    // A missing row and a NULL first column both come back as a null QVariant, so isNull() checks
    // cannot tell the two apart.
    QVariant valor(const QString& sql, const QVariantList& valores = {}) {
        TConsulta q(c, sql);
        for (int i = 0; i < valores.size(); ++i)
            q.setParam(i, valores[i]);
        q.abre();
        return q.eof() ? QVariant() : q.valor(0);
    }
    // The table name is pasted into the SQL, so it is only ever called with the fixed names used
    // in this fixture.
    int linhas(const QString& tabela) { return valor("SELECT COUNT(*) FROM " + tabela).toInt(); }
    // Row counts of the catalogue tables, in the order FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO,
    // VINCODIGO.
    std::vector<int> contagens() {
        std::vector<int> r;
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO"})
            r.push_back(linhas(t));
        return r;
    }
    // Every catalogue row as text, to compare two runs.
    QStringList conteudo() {
        // COALESCE keeps a NULL column from turning the whole concatenation NULL in SQL, and ORDER
        // BY 1 fixes the order, so two snapshots taken around a run can be compared line by line.
        // FONTE_STN is included here although contagens() omits it.
        QStringList r;
        for (const char* sql :
             {"SELECT FONINDUSO || '|' || COALESCE(DESCRICAO, '') FROM FONINDUSO ORDER BY 1",
              "SELECT FONGRUPO || '|' || COALESCE(FONGRUPODESC, '') || '|' || COALESCE(FONTIPO, '') FROM "
              "FONGRUPO "
              "ORDER BY 1",
              "SELECT FONCODIGO || '|' || COALESCE(FONCODIGODESC, '') FROM FONCODIGO ORDER BY 1",
              "SELECT FONRO || '|' || COALESCE(DESCRICAO, '') FROM FONRO ORDER BY 1",
              "SELECT VINGRUPO || '|' || COALESCE(VINGRUPONOME, '') FROM VINGRUPO ORDER BY 1",
              "SELECT VINGRUPO || VINCODIGO || '|' || COALESCE(VINCODIGONOME, '') FROM VINCODIGO ORDER BY 1",
              "SELECT FONTE_STN || '|' || COALESCE(NOME, '') FROM FONTE_STN ORDER BY 1"}) {
            TConsulta q(c, sql);
            for (q.abre(); !q.eof(); q.proximo())
                r << q.valor(0).toString();
        }
        return r;
    }

    BancoTeste banco{"PRINCIPAL.FDB"};
    TConexao c;
    TMensageiroRoteiro mensageiro;
    std::unique_ptr<TVerificacoesCadastro> v;
};

// Direct use of the row writers. Each abreTabela call names the dataset the following GRAVA_*
// calls write through; errors accumulate on the checks object, not on the catalogue.
TEST_F(CatalogoTest, RowWriters) {
    auto& vc = cliente("SC", 2024);
    TCatalogoFontes cat(vc);
    executa("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC, FONTIPO) VALUES ('1', 'Antiga', '1')");
    executa("INSERT INTO FONRO (FONRO, DESCRICAO) VALUES (293000000, 'Antiga')");

    cat.abreTabela("SELECT * FROM FONGRUPO", "FONGRUPO");
    // Key '1' already exists, so this overwrites it: the description becomes 'Tesouro' and the
    // empty type clears FONTIPO to NULL instead of keeping '1'.
    cat.GRAVA_FONGRUPO("1", "", "Tesouro");
    // Writing '500' twice leaves a single row carrying the values of the later call, 'Segunda' and
    // type '7'.
    cat.GRAVA_FONGRUPO("500", "", "Primeira");
    cat.GRAVA_FONGRUPO("500", "7", "Segunda");
    EXPECT_EQ(linhas("FONGRUPO"), 2) << "a key written twice keeps one row";
    EXPECT_EQ(valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '500'").toString(), "Segunda");
    EXPECT_EQ(valor("SELECT FONTIPO FROM FONGRUPO WHERE FONGRUPO = '500'").toString(), "7");
    EXPECT_TRUE(valor("SELECT FONTIPO FROM FONGRUPO WHERE FONGRUPO = '1'").isNull())
        << "an empty type clears it";
    EXPECT_EQ(valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '1'").toString(), "Tesouro");
    EXPECT_GT(valor("SELECT MIN(PK_FONGRUPO) FROM FONGRUPO").toInt(), 0) << "provisional keys are replaced";

    cat.abreTabela("SELECT * FROM FONRO", "FONRO");
    // "0293000000" matches the stored 293000000, so FONRO codes are compared as numbers and the
    // leading zero is irrelevant. "2190000000" is above 2147483647, the largest signed 32-bit
    // value, and must still be stored exactly.
    cat.GRAVA_FONRO("0293000000", "Por número");
    cat.GRAVA_FONRO("2190000000", "Além de 32 bits");
    EXPECT_EQ(linhas("FONRO"), 2);
    EXPECT_EQ(valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = 293000000").toString(), "Por número");
    EXPECT_EQ(valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = 2190000000").toString(), "Além de 32 bits");
    EXPECT_EQ(vc.Erros(), "");
    // A code that does not parse as a number writes no row; the failure shows up only as error
    // text on vc.Erros().
    cat.GRAVA_FONRO("12A", "Não é número");
    EXPECT_EQ(linhas("FONRO"), 2);
    EXPECT_TRUE(vc.Erros().startsWith("Erro :")) << vc.Erros().toStdString();

    cat.abreTabela("SELECT * FROM FONCODIGO", "FONCODIGO");
    // Double quotes, an apostrophe, an en dash and accents must all survive the round trip, so the
    // writer cannot build its SQL by pasting the text.
    const QString aspas = QStringLiteral("Recurso da alínea \"b\" d'Oeste – São João");
    cat.GRAVA_FONCODIGO("9130", "P", aspas, "S");
    EXPECT_EQ(valor("SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '9130'").toString(), aspas);

    // No abreTabela for VINGRUPO precedes these calls. The group '1' is stored padded to three
    // digits as '001', and a default code '000' is written with the group's name as name and
    // detail and PADRAO 'S'.
    cat.GRAVA_VINGRUPO("1", "X");
    EXPECT_EQ(valor("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '001'").toString(), "X");
    EXPECT_EQ(
        valor("SELECT VINCODIGONOME || '|' || DETALHAMENTO || '|' || PADRAO FROM VINCODIGO WHERE VINGRUPO = "
              "'001' AND VINCODIGO = '000'")
            .toString(),
        "X|X|S");
    cat.GRAVA_VINGRUPO("260", "Antigo");
    // The four-argument form renames the existing group 260 and writes code 701 with the same text
    // as both name and detail.
    cat.GRAVA_VINGRUPO("260", "EDUCAÇÃO-FUNDEB", "FUNDEB-Complementação da União-VAAF", "701");
    EXPECT_EQ(valor("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '260'").toString(),
              "EDUCAÇÃO-FUNDEB");
    EXPECT_EQ(valor("SELECT VINCODIGONOME || '|' || DETALHAMENTO FROM VINCODIGO WHERE VINGRUPO = '260' AND "
                    "VINCODIGO = '701'")
                  .toString(),
              "FUNDEB-Complementação da União-VAAF|FUNDEB-Complementação da União-VAAF");
    const int grupos = linhas("VINGRUPO"), codigos = linhas("VINCODIGO");
    // A group that is no number touches neither VINGRUPO nor VINCODIGO; the row counts taken just
    // before prove it, and the failure lands in Erros().
    cat.GRAVA_VINGRUPO("A1", "Inválido");
    EXPECT_EQ(linhas("VINGRUPO"), grupos);
    EXPECT_EQ(linhas("VINCODIGO"), codigos);
    EXPECT_TRUE(vc.Erros().startsWith("Erro :"));
}

// With the third argument of abreTabela set, a code already in the dataset is skipped, so the
// user's 'Do usuário' stays and only 1002 is added, giving 2 rows.
TEST_F(CatalogoTest, SentinelWritesSkipCodesAlreadyPresentAndRefusedRowsAreDropped) {
    auto& vc = cliente("SC", 2024);
    TCatalogoFontes cat(vc);
    executa("INSERT INTO FONRO (FONRO, DESCRICAO) VALUES (1001, 'Do usuário')");
    cat.abreTabela("SELECT * FROM FONRO", "FONRO", true);
    cat.GRAVA_FONRO("1001", "Da lista");
    cat.GRAVA_FONRO("1002", "Nova");
    EXPECT_EQ(linhas("FONRO"), 2);
    EXPECT_EQ(valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = 1001").toString(), "Do usuário");

    // On a dataset that does not hold the stored row, the database refuses the duplicate quietly.
    cat.abreTabela("SELECT * FROM FONRO WHERE FONRO = 0");
    // This dataset is filtered to FONRO = 0 and shows no rows, so the writer tries to insert 1002
    // again. The database refuses it, the stored 'Nova' stays, and 1003 is still written: 1001,
    // 1002 and 1003 make 3 rows. No error text and no message are left.
    cat.GRAVA_FONRO("1002", "Duplicada");
    cat.GRAVA_FONRO("1003", "Segue");
    EXPECT_EQ(linhas("FONRO"), 3);
    EXPECT_EQ(valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = 1002").toString(), "Nova");
    EXPECT_EQ(vc.Erros(), "") << "a refused row leaves no error text";
    EXPECT_TRUE(mensageiro.mostradas().empty());
}

// One year's case: the codes planted before the run, the expected row count after it, and codes
// that must appear exactly once or not at all.
struct CasoSTN {
    const char* nome;
    int ano;
    std::vector<const char*> antes; // codes stored before the run
    int linhas;                     // FONTE_STN rows after the run
    std::vector<const char*> presentes;
    std::vector<const char*> ausentes;
};

// ATUALIZA_FONTE_STN per year. The first six cases are SC 2018 to 2022; the last one, 2024, keeps
// the used 1.777 and drops the unused 7.123.
TEST_F(CatalogoTest, TreasurySourcesByYear) {
    const CasoSTN casos[] = {
        {"2018 does nothing", 2018, {"1.001"}, 1, {"1.001"}, {}},
        {"2019 without the short code nor 1.941.0000 does nothing", 2019, {}, 0, {}, {}},
        {"2019 deletes 1.941.0000 and writes its list",
         2019,
         {"1.941.0000"},
         186,
         {"1.001.0000", "2.990.0000"},
         {"1.941.0000"}},
        {"2020 repairs short codes",
         2020,
         {"1.001", "1.214.2100"},
         130,
         {"1.001.0000", "2.962.0000"},
         {"1.001"}},
        {"2021 with its sentinel does nothing", 2021, {"1.129.0040"}, 1, {"1.129.0040"}, {"1.001.0000"}},
        {"2022 writes its sentinel and list", 2022, {}, 237, {"9.715", "1.898", "9.898"}, {"1.502", "9.502"}},
        {"2024 prunes unused codes", 2024, {"7.123", "1.777"}, 256, {"9.719", "1.777", "9.898"}, {"7.123"}},
    };
    // Each case starts from an emptied FONTE_STN and PPA_ACOES, so no case sees the rows of the
    // one before.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        executa("DELETE FROM FONTE_STN");
        executa("DELETE FROM PPA_ACOES");
        for (const char* codigo : caso.antes)
            executa("INSERT INTO FONTE_STN (FONTE_STN, NOME) VALUES (?, 'Antigo')", {codigo});
        // A single action references '1.777', which gives the prune one code in use.
        executa("INSERT INTO PPA_ACOES (CODIGO, EMPRESA, FONTE_STN) VALUES (1, 1, '1.777')");
        auto& vc = cliente("SC", caso.ano);
        vc.ATUALIZA_FONTE_STN();
        EXPECT_EQ(linhas("FONTE_STN"), caso.linhas);
        for (const char* p : caso.presentes)
            EXPECT_EQ(valor("SELECT COUNT(*) FROM FONTE_STN WHERE FONTE_STN = ?", {p}).toInt(), 1) << p;
        for (const char* a : caso.ausentes)
            EXPECT_EQ(valor("SELECT COUNT(*) FROM FONTE_STN WHERE FONTE_STN = ?", {a}).toInt(), 0) << a;
        // The second run must leave every catalogue row identical, including names, not just the
        // counts.
        const QStringList depois = conteudo();
        vc.ATUALIZA_FONTE_STN();
        EXPECT_EQ(conteudo(), depois) << "a second run changes nothing";
    }
    // Runs after the loop, so it reads the table the 2024 case left and checks that a full name is
    // stored, not only the code.
    EXPECT_EQ(
        valor("SELECT NOME FROM FONTE_STN WHERE FONTE_STN = '9.719'").toString(),
        "Transferências da Política Nacional Aldir Blanc de Fomento à Cultura - Lei nº 14.399/2022 (Recursos "
        "Condicionados)");
}

// The expected name of 1.213.0000 carries two spaces before the hyphen; the comparison is exact,
// so the stored name must keep them.
TEST_F(CatalogoTest, TreasuryNamesByPeriod) {
    cliente("SC", 2020).ATUALIZA_FONTE_STN();
    EXPECT_EQ(valor("SELECT NOME FROM FONTE_STN WHERE FONTE_STN = '1.001.0000'").toString(),
              "Recursos Ordinários - Recursos do Exercício Corrente");
    EXPECT_EQ(
        valor("SELECT NOME FROM FONTE_STN WHERE FONTE_STN = '1.213.0000'").toString(),
        "Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Estadual  - Recursos do "
        "Exercício Corrente");
    EXPECT_EQ(valor("SELECT NOME FROM FONTE_STN WHERE FONTE_STN = '2.961.0000'").toString(),
              "Recursos de depósitos judiciais – Lides das quais o ente faz parte - Recursos de Exercícios "
              "Anteriores");
}

// A state and year with the six expected counts in contagens() order; FONTE_STN is not counted.
struct CasoEstado {
    const char* uf;
    int ano;
    std::vector<int> esperado; // FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO
};

// SC 2024 expects all zeros, since no state block writes these tables for it. The same state with
// another year seeds different counts, for example CE 2022 and CE 2019.
TEST_F(CatalogoTest, StateFamiliesSeedTheirCountsOnceAndASecondRunChangesNothing) {
    const CasoEstado casos[] = {
        {"CE", 2022, {0, 71, 0, 180, 0, 0}},   {"CE", 2019, {2, 0, 0, 62, 45, 49}},
        {"RN", 2023, {3, 83, 21, 0, 0, 0}},    {"RN", 2019, {2, 0, 0, 0, 54, 76}},
        {"RR", 2021, {2, 54, 0, 6, 0, 0}},     {"RR", 2023, {3, 84, 28, 1, 42, 42}},
        {"PB", 2023, {3, 84, 28, 1, 42, 42}},  {"PB", 2020, {0, 2, 58, 0, 0, 0}},
        {"PI", 2022, {3, 81, 0, 9, 9, 9}},     {"PI", 2021, {2, 54, 0, 13, 31, 31}},
        {"TO", 2022, {3, 73, 37, 1, 0, 0}},    {"SE", 2022, {0, 0, 0, 297, 0, 0}},
        {"BA", 2023, {3, 84, 1, 28, 0, 0}},    {"AL", 2022, {0, 0, 0, 200, 0, 0}},
        {"SP", 2023, {0, 17, 0, 0, 113, 137}}, {"SP", 2022, {0, 17, 0, 0, 117, 133}},
        {"PA", 2022, {0, 0, 0, 189, 0, 0}},    {"PA", 2021, {0, 0, 0, 185, 0, 0}},
        {"PE", 2021, {0, 0, 0, 61, 0, 0}},     {"MG", 2022, {5, 16, 2, 0, 75, 75}},
        {"MG", 2023, {2, 78, 11, 14, 1, 1}},   {"RO", 2023, {7, 3, 84, 28, 0, 0}},
        {"RS", 2023, {0, 3, 84, 28, 0, 0}},    {"GO", 2022, {0, 2, 68, 0, 69, 69}},
        {"MA", 2020, {0, 2, 30, 67, 0, 0}},    {"MA", 2023, {3, 84, 0, 0, 0, 0}},
        {"MT", 2022, {9, 3, 84, 30, 0, 0}},    {"MT", 2018, {8, 3, 33, 43, 0, 0}},
        {"MS", 2021, {0, 2, 58, 0, 65, 65}},   {"MS", 2023, {2, 85, 17, 0, 0, 0}},
        {"SC", 2024, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(QString("%1 %2").arg(caso.uf).arg(caso.ano).toStdString());
        // Empties every catalogue table, FONTE_STN included, so each count comes only from the
        // case's own run.
        for (const char* t :
             {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINCODIGO", "VINGRUPO", "FONTE_STN"})
            executa(QString("DELETE FROM ") + t);
        auto& vc = cliente(caso.uf, caso.ano);
        // Cleared after cliente() and before the run, so only this run's messages are checked. A
        // run may show information but no error.
        mensageiro.limpa();
        vc.ATUALIZA_FONTES();
        EXPECT_EQ(contagens(), caso.esperado);
        EXPECT_EQ(vc.Erros(), "");
        for (const auto& m : mensageiro.mostradas())
            EXPECT_NE(m.tipo, mtError) << m.texto.toStdString();
        const QStringList depois = conteudo();
        vc.ATUALIZA_FONTES();
        EXPECT_EQ(conteudo(), depois);
    }
}

// A client's names outlive every run that finds no description for their codes in the court's lists.
TEST_F(CatalogoTest, ExistingNamesSurviveSeedingAndASecondRunChangesNothing) {
    // One case: statements that plant the client's rows on emptied tables, a query that reads the
    // client's name back, and the name it must return.
    struct Caso {
        const char* nome;
        const char* uf;
        int ano;
        std::vector<const char*> antes; // statements run on the emptied tables
        const char* consulta;           // reads the client's name back
        const char* nomeCliente;
    };
    const Caso casos[] = {
        {"SP application group and its default code",
         "SP",
         2023,
         {"INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('110', 'GERAL DO CLIENTE')",
          "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, DETALHAMENTO, PADRAO) VALUES ('110', "
          "'000', 'Geral do cliente', 'Detalhe do cliente', 'S')"},
         "SELECT G.VINGRUPONOME || '|' || C.VINCODIGONOME || '|' || C.DETALHAMENTO FROM VINGRUPO G JOIN "
         "VINCODIGO C ON C.VINGRUPO = G.VINGRUPO WHERE G.VINGRUPO = '110'",
         "GERAL DO CLIENTE|Geral do cliente|Detalhe do cliente"},
        {"CE source group",
         "CE",
         2022,
         {"INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('501', 'Grupo do cliente')"},
         "SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '501'",
         "Grupo do cliente"},
        {"RS national source code",
         "RS",
         2023,
         {"INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ('0500', 'Código do cliente')"},
         "SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '0500'",
         "Código do cliente"},
        {"AL detail written on every run",
         "AL",
         2022,
         {"INSERT INTO FONRO (FONRO, DESCRICAO) VALUES (15001001, 'Detalhe do cliente')"},
         "SELECT DESCRICAO FROM FONRO WHERE FONRO = 15001001",
         "Detalhe do cliente"},
        {"SE detail written on every run",
         "SE",
         2022,
         {"INSERT INTO FONRO (FONRO, DESCRICAO) VALUES (15000000, 'Detalhe do cliente')"},
         "SELECT DESCRICAO FROM FONRO WHERE FONRO = 15000000",
         "Detalhe do cliente"},
        {"MG group a record uses survives the prune",
         "MG",
         2023,
         {"INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('501', 'Grupo do cliente')",
          "INSERT INTO DESCON (CONTA, EMPRESA, FONGRUPO) VALUES (1, 1, '501')"},
         "SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '501'",
         "Grupo do cliente"},
        {"treasury source a record uses, which the year's list does not name",
         "SC",
         2024,
         {"INSERT INTO FONTE_STN (FONTE_STN, NOME) VALUES ('1.500', 'Fonte do cliente')",
          "INSERT INTO PPA_ACOES (CODIGO, EMPRESA, FONTE_STN) VALUES (1, 1, '1.500')"},
         "SELECT NOME FROM FONTE_STN WHERE FONTE_STN = '1.500'",
         "Fonte do cliente"},
    };
    // DESCON and PPA_ACOES are emptied as well, so the only records that use a code are the ones
    // the case plants, and prunes see nothing else.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        for (const char* t : {"DESCON", "PPA_ACOES", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO",
                              "VINCODIGO", "VINGRUPO", "FONTE_STN"})
            executa(QString("DELETE FROM ") + t);
        // The statements hold accented text written as UTF-8, hence fromUtf8 rather than the
        // Latin-1 default of the const char* overload.
        for (const char* sql : caso.antes)
            executa(QString::fromUtf8(sql));
        auto& vc = cliente(caso.uf, caso.ano);
        mensageiro.limpa();
        vc.ATUALIZA_FONTES();
        EXPECT_EQ(vc.Erros(), "");
        EXPECT_EQ(valor(QString::fromUtf8(caso.consulta)).toString().toStdString(), caso.nomeCliente);
        const QStringList depois = conteudo();
        // Cleared again before the second run, which must show no message at all: the count of new
        // rows without description is reported only when rows are new.
        mensageiro.limpa();
        vc.ATUALIZA_FONTES();
        EXPECT_EQ(conteudo(), depois);
        EXPECT_TRUE(mensageiro.mostradas().empty()) << mensageiro.textos().join('\n').toStdString();
    }
}

// A new row the list gives no description for is named by its code and counted in the block's end message.
TEST_F(CatalogoTest, NewRowsWithoutDescriptionAreCountedInTheBlocksMessage) {
    // The text that reports rows written without a description; %1 receives the count.
    const QString linha =
        QStringLiteral("Códigos novos gravados sem descrição: %1 (o nome ficou igual ao código).");
    auto& sp = cliente("SP", 2023);
    sp.ATUALIZA_FONTES();
    // Group 110 is new and its list has no description for it, so its name is its own code.
    EXPECT_EQ(valor("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '110'").toString(), "110");
    EXPECT_EQ(
        valor("SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '100' AND VINCODIGO = '000'").toString(),
        "GERAL - Convênios/entidades/fundos");
    // The expected count is read from the database rather than fixed: groups whose name equals
    // their code plus codes whose name equals their group. RDB$DATABASE is Firebird's one-row
    // system table, so the outer select yields one row.
    const int semNome =
        valor("SELECT (SELECT COUNT(*) FROM VINGRUPO WHERE VINGRUPONOME = VINGRUPO) + (SELECT "
              "COUNT(*) FROM VINCODIGO WHERE VINCODIGONOME = VINGRUPO) FROM RDB$DATABASE")
            .toInt();
    EXPECT_GT(semNome, 0);
    // SP 2023 has no message of its own, so the count arrives as the only message, of information
    // type.
    ASSERT_EQ(mensageiro.mostradas().size(), 1u);
    EXPECT_EQ(mensageiro.mostradas()[0].tipo, mtInformation);
    EXPECT_EQ(mensageiro.textos()[0], linha.arg(semNome));

    // A block with a message of its own carries the count in it, shown once.
    mensageiro.limpa();
    // PA 2018 has a block message of its own; the count is appended to it after two carriage
    // returns instead of being shown separately.
    cliente("PA", 2018).ATUALIZA_FONTES();
    // FONRO is numeric, so it is cast to text to compare it with its description.
    const int detalhes =
        valor("SELECT COUNT(*) FROM FONRO WHERE DESCRICAO = CAST(FONRO AS VARCHAR(20))").toInt();
    EXPECT_GT(detalhes, 0);
    ASSERT_EQ(mensageiro.mostradas().size(), 1u);
    EXPECT_EQ(mensageiro.textos()[0],
              "TABELA DE FONTE DE RECURSO FOI ATUALIZADA DE ACORDO COM O ECONTAS!\r\r" + linha.arg(detalhes));
}

// The trigger refuses exactly code '130'. PB 2020 normally writes 58 codes, so 57 remain: of '130'
// and '230' only '230' is stored, the block's 2 groups are still written, and no error or message
// appears.
TEST_F(CatalogoTest, ARowTheDatabaseRefusesInsideABlockIsDroppedAlone) {
    executa("CREATE EXCEPTION CODIGO_RECUSADO 'código recusado'");
    executa("CREATE TRIGGER RECUSA_130 FOR FONCODIGO BEFORE INSERT AS BEGIN IF (NEW.FONCODIGO = '130') THEN "
            "EXCEPTION CODIGO_RECUSADO; END");
    auto& vc = cliente("PB", 2020);
    vc.ATUALIZA_FONTES();
    EXPECT_EQ(linhas("FONCODIGO"), 57);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM FONCODIGO WHERE FONCODIGO IN ('130', '230')").toInt(), 1);
    EXPECT_EQ(linhas("FONGRUPO"), 2) << "the rest of the block is kept";
    EXPECT_TRUE(mensageiro.mostradas().empty());
    EXPECT_EQ(vc.Erros(), "");
}

// Runs under another database login given in p. The state and year are changed with UPDATE so that
// cliente() is not called again, and each object is built after its row changes.
TEST_F(CatalogoTest, TheObjectsOwnLoginMaySeedAndPrune) {
    cliente("SC", 2024);
    TParametrosConexao p = banco.parametros();
    p.usuario = "YCXSDZUMP4";
    p.senha = "wuzq";
    // The three runs build on one another; MA 2018 runs last and leaves 5 groups.
    for (const auto& [uf, ano] : {std::pair{"MG", 2023}, {"SP", 2023}, {"MA", 2018}}) {
        SCOPED_TRACE(uf);
        executa("UPDATE CADCLI SET EST = ?, MEXER = ?", {QString(uf), ano});
        mensageiro.limpa();
        TVerificacoesCadastro proprio(QString(), p, p, false, -1);
        proprio.ATUALIZA_FONTES();
        for (const auto& m : mensageiro.mostradas())
            EXPECT_NE(m.tipo, mtError) << m.texto.toStdString();
        EXPECT_EQ(proprio.Erros(), "");
    }
    EXPECT_EQ(linhas("FONGRUPO"), 5) << "MA prunes the groups no record uses before writing its own";
}

// SC 2024 writes the treasury table only, 255 rows, and shows no dialog.
TEST_F(CatalogoTest, StateWithoutBlocksShowsNoDialog) {
    cliente("SC", 2024).ATUALIZA_FONTES();
    EXPECT_TRUE(mensageiro.mostradas().empty());
    EXPECT_EQ(linhas("FONTE_STN"), 255);
}

// MG 2022: the used '5' is kept under the two-digit width as '05' with its description, and the
// unused '9' goes. The 16 seeded groups plus '05' give 17.
TEST_F(CatalogoTest, RewritePassesAndPrunes) {
    // Groups that some record uses survive the prune and take the state's width.
    executa("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('5', 'Usado')");
    executa("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('9', 'Sem uso')");
    executa("INSERT INTO DESCON (CONTA, EMPRESA, FONGRUPO) VALUES (1, 1, '5')");
    cliente("MG", 2022).ATUALIZA_FONTES();
    EXPECT_EQ(valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '05'").toString(), "Usado");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM FONGRUPO WHERE FONGRUPO IN ('9', '09')").toInt(), 0);
    EXPECT_EQ(linhas("FONGRUPO"), 17);

    executa("DELETE FROM FONGRUPO");
    executa("DELETE FROM VINCODIGO");
    executa("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC, FONTIPO) VALUES ('7', 'Usado', '9')");
    executa("UPDATE DESCON SET FONGRUPO = '7'");
    // PI 2014 widens the used '7' to '007' and replaces both its description and its type '9' with
    // the list's values; 22 groups remain, and the block shows its message.
    cliente("PI", 2014).ATUALIZA_FONTES();
    EXPECT_EQ(valor("SELECT FONGRUPODESC || '|' || FONTIPO FROM FONGRUPO WHERE FONGRUPO = '007'").toString(),
              "OPERAÇÕES DE CRÉDITO|2");
    EXPECT_EQ(linhas("FONGRUPO"), 22);
    EXPECT_EQ(
        mensageiro.textos().value(0).toStdString(),
        "TABELA DE FONTE DE RECURSO E CODIGO DE APLICAÇÃO FORAM ATUALIZADOS PARA A TABELA DO SAGRES 2014!");

    executa("DELETE FROM FONGRUPO");
    executa("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('1', 'Usado')");
    executa("UPDATE DESCON SET FONGRUPO = '1'");
    // MT 2018 widens the used '1' to '001' with type '1'.
    cliente("MT", 2018).ATUALIZA_FONTES();
    EXPECT_EQ(valor("SELECT FONTIPO FROM FONGRUPO WHERE FONGRUPO = '001'").toString(), "1");
}

// Maranhão 2018: account 1 has a detail row, so it takes the detail's group, code and detail, '2'
// + '02' + '8' giving '2028'. Account 2 has none and keeps '003' + '01' + '5'. The group '003',
// used by an action, ends as '3' with the list's description.
TEST_F(CatalogoTest, MaranhaoRepairTouchesOnlyAccountsWithDetails) {
    executa(
        "INSERT INTO DESCON (CONTA, EMPRESA, FONGRUPO, FONCODIGO, FONRO) VALUES (1, 1, '003', '01', '5')");
    executa(
        "INSERT INTO DESCON (CONTA, EMPRESA, FONGRUPO, FONCODIGO, FONRO) VALUES (2, 1, '003', '01', '5')");
    executa("INSERT INTO DESCON_DETALHE (CONTA, CONTAD, FONGRUPO, FONCODIGO, FONRO) VALUES (1, 1, '2', '02', "
            "'8')");
    executa("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('003', 'Tesouro anterior')");
    executa("INSERT INTO PPA_ACOES (CODIGO, EMPRESA, FONGRUPO) VALUES (1, 1, '003')");
    cliente("MA", 2018).ATUALIZA_FONTES();
    EXPECT_EQ(valor("SELECT FONGRUPO || FONCODIGO || FONRO FROM DESCON WHERE CONTA = 1").toString(), "2028");
    EXPECT_EQ(valor("SELECT FONGRUPO || FONCODIGO || FONRO FROM DESCON WHERE CONTA = 2").toString(), "003015")
        << "an account without details keeps its source";
    EXPECT_EQ(valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '3'").toString(),
              "Recursos do tesouro exercícios anteriores");
    EXPECT_EQ(linhas("FONGRUPO"), 5);
    EXPECT_EQ(linhas("FONCODIGO"), 25);
    EXPECT_EQ(linhas("FONRO"), 27);
}

// SP 2022 stores a replaced name in NOME_ANT: group 100 and code 100/000 keep their client names
// there. Group 260 already held a NOME_ANT, and that value stays instead of taking 'FUNDEB'.
TEST_F(CatalogoTest, SaoPauloKeepsThePreviousNames) {
    executa("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('100', 'GERAL DO CLIENTE')");
    executa(
        "INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME, NOME_ANT) VALUES ('260', 'FUNDEB', 'FUNDEB DE 2020')");
    executa("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('100', '000', 'GERAL - "
            "CONVÊNIOS')");
    executa("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('01', 'Do cliente')");
    cliente("SP", 2022).ATUALIZA_FONTES();
    EXPECT_EQ(valor("SELECT VINGRUPONOME || '|' || NOME_ANT FROM VINGRUPO WHERE VINGRUPO = '100'").toString(),
              "GERAL TOTAL|GERAL DO CLIENTE");
    EXPECT_EQ(valor("SELECT VINGRUPONOME || '|' || NOME_ANT FROM VINGRUPO WHERE VINGRUPO = '260'")
                  .toString()
                  .toStdString(),
              "EDUCAÇÃO-FUNDEB|FUNDEB DE 2020");
    EXPECT_EQ(
        valor("SELECT VINCODIGONOME || '|' || NOME_ANT FROM VINCODIGO WHERE VINGRUPO = '100'").toString(),
        "GERAL - Convênios/entidades/fundos|GERAL - CONVÊNIOS");
    EXPECT_EQ(valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '01'").toString(), "Do cliente")
        << "in 2021 and 2022 a group already present keeps its description";
    EXPECT_EQ(valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '08'").toString(),
              "EMENDAS PARLAMENTARES INDIVIDUAIS");
}

// The group 'A1' survives the prune because DESCON uses it, and the rewrite pass then fails on it.
// The prunes of the unused '9' and of group 555, which has no codes, must be undone together with
// the block.
TEST_F(CatalogoTest, AFailingBlockRollsBackWholeAndTheRunGoesOn) {
    // PI 2014: the prunes run, then a group that is no number stops the rewrite pass.
    executa("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('A1', 'Letra')");
    executa("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('9', 'Sem uso')");
    executa("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('555', 'Sem códigos')");
    executa("INSERT INTO DESCON (CONTA, EMPRESA, FONGRUPO) VALUES (1, 1, 'A1')");
    // Snapshot taken before cliente(), which touches only CADCLI, a table conteudo() does not
    // read.
    const QStringList antes = conteudo();
    auto& vc = cliente("PI", 2014);
    vc.ATUALIZA_FONTES();
    ASSERT_EQ(mensageiro.mostradas().size(), 1u);
    EXPECT_EQ(mensageiro.mostradas()[0].tipo, mtError);
    EXPECT_TRUE(mensageiro.textos()[0].startsWith("Ocorreram problemas na atualização da tabela de FONTE DE "
                                                  "RECURSO de acordo com o SAGRES 2014! \r\rERRO:"))
        << mensageiro.textos()[0].toStdString();
    QStringList depois = conteudo();
    depois.removeIf(
        [](const QString& s) { return s.contains('.'); }); // the treasury's table is written before
    EXPECT_EQ(depois, antes) << "the prunes are rolled back with the block";
    // The block's error message is also recorded as the object's error text.
    EXPECT_EQ(vc.Erros(), mensageiro.textos()[0]);
}

// Without VINGRUPO the run stops with the outer 'Atualizando Fontes' message naming the table. The
// use rows CE 2019 would write, 2 of them, are rolled back to 0.
TEST_F(CatalogoTest, AMissingTableEndsTheRunWithTheOuterMessage) {
    executa("DROP TABLE VINGRUPO");
    auto& vc = cliente("CE", 2019);
    vc.ATUALIZA_FONTES();
    ASSERT_EQ(mensageiro.mostradas().size(), 1u);
    const QString texto = mensageiro.textos()[0];
    EXPECT_TRUE(texto.startsWith("Atualizando Fontes \rErro: ")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("VINGRUPO")) << texto.toStdString();
    EXPECT_EQ(linhas("FONINDUSO"), 0) << "the block's uses are rolled back";
}

// deTexto parses CSV with a header line: a quoted field keeps its comma and turns doubled quotes
// into one. A row whose description is empty yields "", never its code.
TEST_F(CatalogoTest, ListsLoadWithPendingDescriptionsEmpty) {
    const TListaCatalogo l =
        TListaCatalogo::deTexto("t", "codigo,descricao,pendente\n1,\"Um, \"\"dois\"\"\",\n2,,1\n");
    ASSERT_EQ(l.tamanho(), 2);
    EXPECT_EQ(TListaCatalogo::descricao(l.linhas()[0]), "Um, \"dois\"");
    EXPECT_EQ(TListaCatalogo::descricao(l.linhas()[1]), "") << "the code is never taken for a description";
    // The SP-2 list has 137 rows, the same count SP 2023 leaves in VINCODIGO. An unknown list name
    // throws TErroBanco.
    EXPECT_EQ(TListaCatalogo::carrega("SP-2").tamanho(), 137);
    EXPECT_THROW(TListaCatalogo::carrega("XX"), TErroBanco);
}

} // namespace

namespace {

// Fixture over the demo database, using its own CADCLI row as it stands.
class CatalogoDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        DefineMensageiro(&mensageiro);
        c.setParametros(banco.parametros());
    }
    void TearDown() override { DefineMensageiro(nullptr); }
    // Reads the first column without checking for end of data, so it is only given COUNT queries,
    // which always return a row.
    int conta(const QString& sql) {
        TConsulta q(c, sql);
        q.abre();
        return q.valor(0).toInt();
    }
    BancoTeste banco{"DEMO.FDB"};
    TConexao c;
    TMensageiroRoteiro mensageiro;
};

// Before the run, every code must find its group's name through the join, the demo must hold 113
// groups, and code 110/000 must keep the name the demo already had.
TEST_F(CatalogoDemoTest, TheDemoHoldsTheSeededGroupsAndARunThereChangesOnlyTheTreasurysTable) {
    EXPECT_EQ(
        conta("SELECT COUNT(*) FROM VINCODIGO LEFT JOIN VINGRUPO ON VINGRUPO.VINGRUPO = VINCODIGO.VINGRUPO "
              "WHERE VINGRUPO.VINGRUPONOME IS NULL"),
        0)
        << "every code finds its group's name, as the picker joins them";
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VINGRUPO"), 113);
    TConsulta nome(c, "SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '110' AND VINCODIGO = '000'");
    nome.abre();
    EXPECT_EQ(nome.texto("VINCODIGONOME").toStdString(), "GERAL - RECURSOS DO TESOURO")
        << "a code the demo already held keeps its name";
    nome.fecha();
    const int grupos = conta("SELECT COUNT(*) FROM VINGRUPO"),
              codigos = conta("SELECT COUNT(*) FROM VINCODIGO");
    // The run itself shows no message, leaves the group and code counts as they were, and fills
    // 255 treasury sources.
    TVerificacoesCadastro v(QString(), banco.parametros(), banco.parametros(), false, -1);
    v.ATUALIZA_FONTES();
    EXPECT_TRUE(mensageiro.mostradas().empty()) << mensageiro.textos().join('\n').toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VINGRUPO"), grupos);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VINCODIGO"), codigos);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FONTE_STN"), 255);
}

// Every pass rewrites the same demo CADCLI row and runs on the same database, so each state starts
// from the rows the earlier passes left; none may show an error or leave error text.
TEST_F(CatalogoDemoTest, OtherStatesRunOnTheDemosRecords) {
    for (const auto& [uf, ano] : {std::pair{"MG", 2023},
                                  {"MG", 2022},
                                  {"RO", 2023},
                                  {"MA", 2018},
                                  {"MT", 2018},
                                  {"PI", 2018},
                                  {"MS", 2020}}) {
        SCOPED_TRACE(QString("%1 %2").arg(uf).arg(ano).toStdString());
        TConsulta q(c, "UPDATE CADCLI SET EST = ?, MEXER = ?");
        q.setParam(0, QString(uf));
        q.setParam(1, ano);
        q.executa();
        mensageiro.limpa();
        TVerificacoesCadastro v(QString(), banco.parametros(), banco.parametros(), false, -1);
        v.ATUALIZA_FONTES();
        for (const auto& m : mensageiro.mostradas())
            EXPECT_NE(m.tipo, mtError) << m.texto.toStdString();
        EXPECT_EQ(v.Erros(), "");
    }
}

// The year's name files name only bases of the treasury list; a stray row would never be written.
TEST_F(CatalogoTest, TreasuryNamesBelongToTheYearsList) {
    // For each year, the name list 'B' + year must be non-empty, and every one of its bases,
    // prefixed with '1.', must be a code of ListaFonteSTN for that year.
    for (int ano : {2019, 2020, 2021, 2022, 2023}) {
        SCOPED_TRACE(ano);
        const QStringList codigos = ListaFonteSTN(ano);
        const TListaCatalogo l = TListaCatalogo::carrega("B" + QString::number(ano));
        EXPECT_GT(l.tamanho(), 0);
        for (const auto& r : l.linhas())
            EXPECT_TRUE(codigos.contains("1." + r.value("base"))) << r.value("base").toStdString();
    }
}

} // namespace
