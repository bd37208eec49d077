/*
 * Tests the query and connection layer on a scratch database with one wide table T. It covers
 * typed binding and reading for every column type, exact decimal reads as TValor, nulls,
 * transactions that roll back, commit or are dropped, Firebird error details, named-parameter
 * parsing and local page-cache sizing. It ends with cursor behaviour when a transaction or the
 * connection ends. The conta helper counts T's rows through a fresh query on the same connection,
 * so inside an open transaction it also counts that transaction's uncommitted inserts.
 */
#include "core/TConsulta.h"
#include "core/TClientDataSet.h"
#include "core/TErroBanco.h"
#include "core/TPacoteDados.h"
#include "tests/support/BancoTeste.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class TConsultaTest : public ::testing::Test {
protected:
    void SetUp() override {
        conexao.setParametros(banco.parametros());
        conexao.executa(
            "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), VALOR NUMERIC(14,2), "
            "DIA DATE, HORA TIME, MOMENTO TIMESTAMP, SIGLA CHAR(4), TEXTO BLOB SUB_TYPE 1, "
            "DADOS BLOB SUB_TYPE 0, ATIVO BOOLEAN, GRANDE BIGINT, REAL_ DOUBLE PRECISION)");
    }
    int conta() {
        TConsulta q(conexao, "SELECT COUNT(*) FROM T");
        q.abre();
        return q.valor(0).toInt();
    }
    BancoTeste banco;
    TConexao conexao{"teste"};
};

TEST_F(TConsultaTest, BoundValuesRoundTripWithTheirTypes) {
    TConsulta ins(conexao,
                  "INSERT INTO T (ID, NOME, VALOR, DIA, HORA, MOMENTO, SIGLA, TEXTO, DADOS, ATIVO, GRANDE, "
                  "REAL_) VALUES (:ID, :NOME, :VALOR, :DIA, :HORA, :MOMENTO, :SIGLA, :TEXTO, :DADOS, :ATIVO, "
                  ":GRANDE, :REAL_)");
    // Quotes, a semicolon and a comment marker travel as a bound value and are stored as plain
    // text.
    const QString comAspas = "D'Ávila \"ação\"; DROP TABLE T; --";
    // Binary data with a zero byte and high bytes, for the BLOB SUB_TYPE 0 column.
    const QByteArray binario("\x00\x01\xFF\x80", 4);
    // 80000 characters, some outside Latin-1, for the text BLOB.
    const QString longo = QString("é€").repeated(40000);
    ins.setParam("ID", 1);
    // Lower-case "nome" binds :NOME, and valor("id") below reads ID, so names match in either
    // case.
    ins.setParam("nome", comAspas);
    // A double bound to NUMERIC(14,2) reads back as exactly 1234.56 in TValor.
    ins.setParam("VALOR", 1234.56);
    ins.setParam("DIA", QDate(2024, 2, 29));
    // The 120 milliseconds must survive the TIME column.
    ins.setParam("HORA", QTime(23, 59, 58, 120));
    ins.setParam("MOMENTO", QDateTime(QDate(1999, 12, 31), QTime(1, 2, 3)));
    ins.setParam("SIGLA", "SP");
    ins.setParam("TEXTO", longo);
    ins.setParam("DADOS", binario);
    ins.setParam("ATIVO", true);
    ins.setParam("GRANDE", qlonglong(9000000000000LL));
    ins.setParam("REAL_", 0.1);
    EXPECT_EQ(ins.executa(), 1);

    TConsulta q(conexao, "SELECT * FROM T WHERE NOME = :NOME");
    q.setParam("NOME", comAspas);
    q.abre();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.valor("id").toInt(), 1);
    EXPECT_EQ(q.texto("NOME"), comAspas);
    EXPECT_EQ(q.valor("VALOR").value<TValor>(), TValor::deTexto("1234.56"));
    EXPECT_EQ(q.valor("DIA").toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(q.valor("HORA").toTime(), QTime(23, 59, 58, 120));
    EXPECT_EQ(q.valor("MOMENTO").toDateTime(), QDateTime(QDate(1999, 12, 31), QTime(1, 2, 3)));
    EXPECT_EQ(q.texto("SIGLA"), "SP"); // CHAR padding is trimmed
    EXPECT_EQ(q.texto("TEXTO"), longo);
    EXPECT_EQ(q.valor("DADOS").toByteArray(), binario);
    EXPECT_EQ(q.valor("ATIVO").toBool(), true);
    EXPECT_EQ(q.valor("GRANDE").toLongLong(), 9000000000000LL);
    // A NUMERIC column reports TTipoCampo::Decimal.
    EXPECT_EQ(q.campos()[size_t(q.indiceCampo("VALOR"))].tipo, TTipoCampo::Decimal);
    EXPECT_FALSE(q.proximo());
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(conta(), 1);
}

// Each column type read exactly through both readers: NUMERIC and DECIMAL come back as TValor,
// DOUBLE PRECISION through the reader named for what is not money.
TEST_F(TConsultaTest, ExactReadsPerColumnType) {
    conexao.executa("CREATE TABLE V (ID INTEGER NOT NULL PRIMARY KEY, A NUMERIC(14,2), B NUMERIC(15,4), "
                    "C NUMERIC(18,2), D DOUBLE PRECISION)");
    const struct {
        const char* coluna;
        const char* tipo;
        const char* texto;
    } casos[] = {
        {"A", "NUMERIC(14,2)", "999999999999.99"},
        {"A", "NUMERIC(14,2)", "-0.01"},
        {"B", "NUMERIC(15,4)", "1.0050"},
        {"B", "NUMERIC(15,4)", "-2.6750"},
        {"B", "NUMERIC(15,4)", "99999999999.9999"},
        {"C", "NUMERIC(18,2)", "99999999999999.99"},
        {"C", "NUMERIC(18,2)", "0.10"},
        {"D", "DOUBLE PRECISION", "0.1"},
        {"D", "DOUBLE PRECISION", "1234.5"},
    };
    int id = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.texto);
        const QString coluna = QString::fromLatin1(c.coluna);
        // The SQL casts each value from text, so the stored value never passes through a double.
        TConsulta ins(conexao, QStringLiteral("INSERT INTO V (ID, %1) VALUES (:ID, CAST(:V AS %2))")
                                   .arg(coluna, QString::fromLatin1(c.tipo)));
        ins.setParam("ID", ++id);
        ins.setParam("V", QString::fromLatin1(c.texto));
        ins.executa();
        const TValor esperado = TValor::deTexto(c.texto);
        const QString sql = QStringLiteral("SELECT %1 FROM V WHERE ID = :ID").arg(coluna);
        TConsulta q(conexao, sql);
        q.setParam("ID", id);
        q.abre();
        TClientDataSet cds(&conexao);
        cds.setCommandText(sql);
        cds.setParams({{"ID", id}});
        cds.open();
        EXPECT_EQ(q.valorExato(coluna), esperado);
        EXPECT_EQ(cds.asValor(coluna), esperado);
        if (coluna == QLatin1String("D")) {
            // The DOUBLE PRECISION column is compared as a double through asRealNaoMonetario.
            EXPECT_EQ(cds.asRealNaoMonetario(coluna), QString::fromLatin1(c.texto).toDouble());
        } else {
            EXPECT_EQ(q.valor(coluna).value<TValor>(), esperado);
            EXPECT_EQ(cds.fieldByName(coluna).value<TValor>(), esperado);
            // Read as a number, as the doubles were.
            EXPECT_EQ(q.valor(coluna).toDouble(), QString::fromLatin1(c.texto).toDouble());
        }
    }
    // A scale finer than an amount's stays a double: nothing of it is lost.
    TConsulta fina(conexao, "SELECT CAST(-23.12345678 AS NUMERIC(12,8)) FROM RDB$DATABASE");
    fina.abre();
    EXPECT_DOUBLE_EQ(fina.valor(0).toDouble(), -23.12345678);
}

TEST_F(TConsultaTest, NullsAndMissingRows) {
    // Only the first positional parameter is set, so the row gets null NOME and VALOR.
    TConsulta ins(conexao, "INSERT INTO T (ID, NOME, VALOR) VALUES (?, ?, ?)");
    ins.setParam(0, 7);
    ins.executa();
    // :ID appears twice and both uses take the same value; a null value makes the second condition
    // true.
    TConsulta q(conexao, "SELECT NOME, VALOR FROM T WHERE ID = :ID OR :ID IS NULL");
    q.setParam("ID", QVariant());
    q.abre();
    EXPECT_TRUE(q.valor("NOME").isNull());
    EXPECT_TRUE(q.valor("VALOR").isNull());
    q.setParam("ID", 8);
    // With ID 8 no row matches, and the reopened query is at eof.
    q.abre();
    EXPECT_TRUE(q.eof());
    // An unknown column throws even on an empty result.
    EXPECT_THROW(q.valor("NAOEXISTE"), TErroBanco);
}

TEST_F(TConsultaTest, RolledBackTransactionLeavesNothing) {
    {
        auto td = conexao.iniciaTransacao();
        EXPECT_TRUE(conexao.emTransacao());
        conexao.executa("INSERT INTO T (ID) VALUES (1)");
        EXPECT_EQ(conta(), 1); // seen inside the transaction
        td->rollback();
    }
    EXPECT_FALSE(conexao.emTransacao());
    EXPECT_EQ(conta(), 0);
    {
        auto td = conexao.iniciaTransacao();
        conexao.executa("INSERT INTO T (ID) VALUES (2)");
        // destroyed without commit
    }
    // Destroying the transaction object without a commit rolls it back.
    EXPECT_EQ(conta(), 0);
    auto td = conexao.iniciaTransacao();
    conexao.executa("INSERT INTO T (ID) VALUES (3)");
    td->commit();
    EXPECT_FALSE(conexao.emTransacao());
    EXPECT_EQ(conta(), 1);
}

TEST_F(TConsultaTest, ErrorsCarryFirebirdTextAndSql) {
    conexao.executa("INSERT INTO T (ID) VALUES (1)");
    try {
        // The second insert of key 1 breaks the primary key, and the error must carry the engine's
        // message, the failing SQL and a non-zero gds code.
        conexao.executa("INSERT INTO T (ID) VALUES (1)");
        FAIL() << "duplicate key accepted";
    } catch (const TErroBanco& e) {
        EXPECT_TRUE(e.mensagem().contains("PRIMARY or UNIQUE KEY", Qt::CaseInsensitive))
            << e.mensagem().toStdString();
        EXPECT_EQ(e.sql(), "INSERT INTO T (ID) VALUES (1)");
        EXPECT_NE(e.gdsCode(), 0);
    }
    EXPECT_THROW(conexao.executa("SELECT * FROM NAO_HA"), TErroBanco);
    // Failed statements leave no transaction open, and the earlier row stays.
    EXPECT_FALSE(conexao.emTransacao());
    EXPECT_EQ(conta(), 1);
}

TEST_F(TConsultaTest, NamedParametersIgnoreLiteralsAndComments) {
    // ":NAO" inside a string, a block comment and a -- comment is no parameter; :SIM, used twice,
    // is listed once.
    TConsulta q(conexao, "SELECT ':NAO' AS A, CAST(:SIM AS VARCHAR(5)) AS B /* :NAO */ FROM RDB$DATABASE -- "
                         ":NAO\n WHERE CAST(:SIM AS VARCHAR(5)) = 'x'");
    EXPECT_EQ(q.nomesParametros(), QStringList{"SIM"});
    q.setParam("SIM", "x");
    q.abre();
    EXPECT_EQ(q.texto("A"), ":NAO");
    EXPECT_EQ(q.texto("B"), "x");
}

// A local file's cache is bounded in bytes, counted in the file's own page size, and the engine keeps its
// default where the file is small.
TEST(TConexaoTest, TheLocalPageCacheIsBoundedInBytes) {
    constexpr qint64 mib = qint64(1) << 20;
    struct Caso {
        const char* nome;
        qint64 arquivo;
        int pagina;
        qint64 paginas;
    };
    // With 8 KiB pages, a 40 MiB file gives 40 * 1048576 / 8192 = 5120 pages; files up to 16 MiB
    // and an unknown page size give 0, keeping the engine's default.
    const Caso casos[] = {
        {"a small file keeps the engine's default", 10 * mib, 8192, 0},
        {"a file of the default's size keeps it too", 16 * mib, 8192, 0},
        {"a mid-sized file gets a page per page", 40 * mib, 8192, 40 * mib / 8192},
        {"a city's file with 8 KiB pages stops at the bytes", 900 * mib, 8192, kBytesCacheLocal / 8192},
        {"16 KiB pages count as 16 KiB", 2048 * mib, 16384, kBytesCacheLocal / 16384},
        {"an unknown page size keeps the default", 2048 * mib, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(PaginasCacheLocal(c.arquivo, c.pagina), c.paginas);
        // In every case, pages times page size stays within kBytesCacheLocal.
        EXPECT_LE(PaginasCacheLocal(c.arquivo, c.pagina) * c.pagina, kBytesCacheLocal);
    }
}

TEST_F(TConsultaTest, TheCacheOfALocalFileIsCountedInItsPageSize) {
    TConsulta q(conexao, "SELECT MON$PAGE_SIZE, MON$PAGE_BUFFERS FROM MON$DATABASE");
    q.abre();
    const int pagina = q.valor(0).toInt();
    // The page size read from the file itself must match what the engine reports.
    EXPECT_EQ(TamanhoPaginaBanco(banco.caminho()), pagina);
    const qint64 esperadas = PaginasCacheLocal(QFileInfo(banco.caminho()).size(), pagina);
    // A result of 0 means the default was kept, so only an upper bound is checked.
    if (esperadas)
        EXPECT_EQ(q.valor(1).toLongLong(), esperadas);
    else
        EXPECT_LE(q.valor(1).toLongLong(), kPaginasCachePadrao) << "the engine's default";

    const QString texto = QDir(banco.pasta()).filePath("NAO_E_BANCO.FDB");
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(64, 'x'));
    f.close();
    // A 64-byte file that is not a database and a file that does not exist both give 0.
    EXPECT_EQ(TamanhoPaginaBanco(texto), 0);
    EXPECT_EQ(TamanhoPaginaBanco(QDir(banco.pasta()).filePath("NAO_HA.FDB")), 0);
}

TEST(TConexaoTest, MissingDatabaseNamesTheFile) {
    TConexao c("x");
    TParametrosConexao p;
    p.banco = "/nao/existe/BANCO.FDB";
    c.setParametros(p);
    try {
        c.conectar();
        FAIL();
    } catch (const TErroBanco& e) {
        // The error must name the missing file's path, and the connection stays down.
        EXPECT_TRUE(e.mensagem().contains("/nao/existe/BANCO.FDB")) << e.mensagem().toStdString();
    }
    EXPECT_FALSE(c.conectado());
}

} // namespace

namespace {
TEST_F(TConsultaTest, OpenCursorsSurviveTheEndOfTheirTransactionAndConnection) {
    conexao.executa("INSERT INTO T (ID) VALUES (1)");
    conexao.executa("INSERT INTO T (ID) VALUES (2)");
    // The cursor is opened inside an explicit transaction, so the commit below ends it.
    auto td = conexao.iniciaTransacao();
    TConsulta q(conexao, "SELECT ID FROM T ORDER BY ID");
    q.abre();
    td->commit(); // the cursor is closed with its transaction
    EXPECT_TRUE(q.eof());
    EXPECT_FALSE(q.proximo());
    TConsulta aberta(conexao, "SELECT ID FROM T ORDER BY ID");
    aberta.abre();
    conexao.desconectar(); // statements are released before the detach
    // After the disconnect the open cursor reports eof instead of failing.
    EXPECT_TRUE(aberta.eof());
    aberta.abre(); // and prepared again on the next connect
    EXPECT_EQ(aberta.valor("ID").toInt(), 1);
}
} // namespace
