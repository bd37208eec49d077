/*
 * Tests the audit log. GravaLogAcao and GravaLogAtualizacao write rows to LOG_DB through the
 * TdmLog registered with DefineDmLog, and each test reads the rows back through the fixture's own
 * "principal" connection. The fixture seeds three users so the CPF lookup can be checked. It
 * registers the log in SetUp and clears it in TearDown. The cases cover an action row's columns,
 * CPF lookup by login or name, action names, a row outliving a rollback of the main connection,
 * having no log registered, trimming and cutting the user name, database errors reaching the
 * caller, and the text built from a record delta.
 */
#include "core/TdmLog.h"
#include "core/TConsulta.h"
#include "core/TErroBanco.h"
#include "tests/support/BancoTeste.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class TdmLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the reading connection at the same throwaway database the log was built on, so
        // rows the log writes can be counted and read here.
        conexao.setParametros(banco.parametros());
        conexao.executa(
            "INSERT INTO USUARIOS (LOGIN, NOME, CPF) VALUES ('ana', 'Ana Souza', '111.111.111-11')");
        conexao.executa(
            "INSERT INTO USUARIOS (LOGIN, NOME, CPF) VALUES ('bia', 'Beatriz Lima', '222.222.222-22')");
        // A user whose name is someone else's login.
        conexao.executa("INSERT INTO USUARIOS (LOGIN, NOME, CPF) VALUES ('carla', 'bia', '333.333.333-33')");
        // Once `log` is registered, the free Grava* functions write through it.
        // NothingIsWrittenWithoutAnAuditLog shows that with no log registered, nothing is written.
        DefineDmLog(&log);
    }
    // Clears the registration, so the next test starts from DmLog() returning nullptr until its
    // own SetUp registers a log.
    void TearDown() override { DefineDmLog(nullptr); }

    // Counts every row. The tests expect exact counts such as 1 after a single write, so they rely
    // on LOG_DB starting empty in each fresh BancoTeste.
    int linhas() {
        TConsulta q(conexao, "SELECT COUNT(*) FROM LOG_DB");
        q.abre();
        return q.valor(0).toInt();
    }
    // The newest row, read through a connection other than the log's.
    std::unique_ptr<TConsulta> ultima() {
        // Takes the highest PK_LOG_DB, so this is the latest row only if keys grow with each
        // insert. The query is returned already open, so callers read columns by name straight
        // away.
        auto q = std::make_unique<TConsulta>(conexao, "SELECT FIRST 1 * FROM LOG_DB ORDER BY PK_LOG_DB DESC");
        q->abre();
        return q;
    }

    // Members are built in declaration order, so `banco` must come first: `log` is built from
    // banco.parametros(). `conexao` only gets its parameters later, in SetUp.
    BancoTeste banco;
    TConexao conexao{"principal"};
    TdmLog log{banco.parametros()};
};

TEST_F(TdmLogTest, ActionRowCarriesUserCpfTextSqlAndProgram) {
    // The padding around the user name must be dropped before it is stored and before the CPF
    // lookup. The fourth argument fills the SQL column, while TABELA stays empty for an action
    // row.
    GravaLogAcao("  Ana Souza  ", "update CADLIC set STATUS = 'S'", TAcaoLog::SQL,
                 "update CADLIC set STATUS = 'S'");
    ASSERT_EQ(linhas(), 1);
    auto q = ultima();
    EXPECT_EQ(q->texto("USUARIO"), "Ana Souza");
    EXPECT_EQ(q->texto("CPF"), "111.111.111-11");
    EXPECT_EQ(q->texto("ACAO"), "SQL");
    EXPECT_EQ(q->texto("TABELA"), "");
    EXPECT_EQ(q->texto("LOG"), "update CADLIC set STATUS = 'S'");
    EXPECT_EQ(q->texto("SQL"), "update CADLIC set STATUS = 'S'");
    // CAMINHO and PROGRAMA come from the running test executable, so these expectations hold
    // whatever the binary is called.
    EXPECT_EQ(q->texto("CAMINHO"), QCoreApplication::applicationDirPath());
    EXPECT_EQ(q->texto("PROGRAMA"), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_EQ(q->texto("VERSAO"), ZELTRA_VERSAO);
    EXPECT_FALSE(q->valor("DATAHORA").isNull());
}

// "bia" is Beatriz's login and also Carla's name. The expected 222 CPF shows that a login match
// takes precedence over a name match. A name containing quotes must find no user, rather than
// being read as SQL that matches every row.
TEST_F(TdmLogTest, CpfIsFoundByLoginOrByName) {
    struct Caso {
        const char* nome;
        QString usuario;
        QString cpf;
    };
    const Caso casos[] = {
        {"login", "ana", "111.111.111-11"},
        {"user name", "Beatriz Lima", "222.222.222-22"},
        {"a login wins over another user's name", "bia", "222.222.222-22"},
        {"unknown user has no CPF", "zeca", ""},
        {"empty user has no CPF", "   ", ""},
        {"quote in the name is only data", "ana' OR '1'='1", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        GravaLogAcao(c.usuario, "entrou", TAcaoLog::ENTROU);
        auto q = ultima();
        EXPECT_EQ(q->texto("CPF"), c.cpf);
        // USUARIO is compared with the trimmed input. For example, "   " is stored as empty and
        // gets no CPF.
        EXPECT_EQ(q->texto("USUARIO"), c.usuario.trimmed());
    }
}

TEST_F(TdmLogTest, EveryActionStoresItsName) {
    const std::pair<TAcaoLog, QString> acoes[] = {
        {TAcaoLog::INCLUIU, "INCLUIU"},   {TAcaoLog::ALTEROU, "ALTEROU"},   {TAcaoLog::EXCLUIU, "EXCLUIU"},
        {TAcaoLog::EXECUTOU, "EXECUTOU"}, {TAcaoLog::ENTROU, "ENTROU"},     {TAcaoLog::SAIU, "SAIU"},
        {TAcaoLog::SQL, "SQL"},           {TAcaoLog::ERRO, "ERRO"},         {TAcaoLog::MSG, "MSG"},
        {TAcaoLog::LAYOUT, "LAYOUT"},     {TAcaoLog::IMPLANTA, "IMPLANTA"}, {TAcaoLog::TERMO, "TERMO"},
        {TAcaoLog::AUTORIZA, "AUTORIZA"}, {TAcaoLog::BACKUP, "BACKUP"},
    };
    // Each pair checks two things: the name NomeAcaoLog returns, and the text actually stored in
    // ACAO after a write.
    for (const auto& [acao, nome] : acoes) {
        EXPECT_EQ(NomeAcaoLog(acao), nome);
        GravaLogAcao("ana", "texto", acao);
        EXPECT_EQ(ultima()->texto("ACAO"), nome);
    }
}

// The log row is written inside the main connection's open transaction. After the rollback,
// TABEMPRESA is empty again but LOG_DB still holds one row, so the log's insert must not belong to
// that transaction.
TEST_F(TdmLogTest, RowSurvivesRollbackOfTheMainConnection) {
    {
        auto t = conexao.iniciaTransacao();
        conexao.executa("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'Prefeitura')");
        GravaLogAcao("ana", "INSERT INTO TABEMPRESA", TAcaoLog::SQL);
        t->rollback();
    }
    TConsulta empresas(conexao, "SELECT COUNT(*) FROM TABEMPRESA");
    empresas.abre();
    EXPECT_EQ(empresas.valor(0).toInt(), 0);
    EXPECT_EQ(linhas(), 1);
}

// With no log registered, both functions return without throwing (an exception would fail the
// test) and write nothing, even for an empty delta.
TEST_F(TdmLogTest, NothingIsWrittenWithoutAnAuditLog) {
    DefineDmLog(nullptr);
    EXPECT_EQ(DmLog(), nullptr);
    GravaLogAcao("ana", "texto", TAcaoLog::MSG);
    GravaLogAtualizacao("ana", "TABEMPRESA", TDeltaRegistro{}, TTipoAtualizacao::Insercao);
    EXPECT_EQ(linhas(), 0);
}

// Two spaces plus 300 'x' are trimmed to 300 characters, then cut to the first 255.
TEST_F(TdmLogTest, UserNameIsTrimmedAndCutTo255) {
    const QString longo = QString("x").repeated(300);
    GravaLogAcao("  " + longo, "texto", TAcaoLog::MSG);
    EXPECT_EQ(ultima()->texto("USUARIO"), longo.left(255));
}

TEST_F(TdmLogTest, InsertErrorReachesTheCaller) {
    // The trigger refuses every insert into LOG_DB, so the log's insert fails with the exception's
    // text.
    conexao.executa("CREATE EXCEPTION E_LOG_FECHADO 'Log fechado'");
    conexao.executa("CREATE TRIGGER LOG_DB_RECUSA FOR LOG_DB BEFORE INSERT POSITION 10 AS "
                    "BEGIN EXCEPTION E_LOG_FECHADO; END");
    try {
        GravaLogAcao("ana", "texto", TAcaoLog::MSG);
        // Reached only if GravaLogAcao returned instead of throwing TErroBanco.
        FAIL() << "no error";
    } catch (const TErroBanco& e) {
        EXPECT_TRUE(e.mensagem().contains("Log fechado")) << e.mensagem().toStdString();
    }
    EXPECT_EQ(linhas(), 0);
    // The failed row leaves no transaction behind: the next write works once the rule is gone.
    conexao.executa("DROP TRIGGER LOG_DB_RECUSA");
    GravaLogAcao("ana", "texto", TAcaoLog::MSG);
    EXPECT_EQ(linhas(), 1);
}

// Builds a delta over four fields with CODFI as the key. `antigos` and `novos` line up position by
// position with `campos`.
TDeltaRegistro fundo(TTipoAtualizacao tipo, std::vector<QVariant> antigos, std::vector<QVariant> novos) {
    TDeltaRegistro d;
    d.tipo = tipo;
    d.campos = QStringList{"CODFI", "NOME", "VALOR", "INICIO"};
    d.chaves = QStringList{"CODFI"};
    d.antigos = std::move(antigos);
    d.novos = std::move(novos);
    return d;
}

// `vazio` holds four null values for the side that does not exist (the old values of an insert,
// the new ones of a delete). Between `a` and `b`, only NOME and INICIO differ; INICIO goes from a
// date to null.
TEST_F(TdmLogTest, UpdateRowsHaveKeyHeaderAndFields) {
    const std::vector<QVariant> vazio(4);
    const std::vector<QVariant> a{5, "Fundo A", 10.5, QDate(2024, 3, 1)};
    const std::vector<QVariant> b{5, "Fundo B", 10.5, QVariant()};
    struct Caso {
        const char* nome;
        TTipoAtualizacao tipo;
        TDeltaRegistro delta;
        QString acao;
        QString log;
    };
    // The expected texts show the format. The first line is the key, and when the key itself
    // changes it shows the old key. Lines are joined with CRLF, with none at the end. Dates read
    // dd/MM/yyyy, null reads "(nulo)", and unchanged fields such as VALOR are left out of a
    // change.
    const Caso casos[] = {
        {"insertion lists every new value", TTipoAtualizacao::Insercao,
         fundo(TTipoAtualizacao::Insercao, vazio, a), "INCLUIU",
         "CODFI: 5\r\n---[ Registro Incluído ]---\r\nCODFI: 5\r\nNOME: Fundo A\r\nVALOR: 10.5\r\nINICIO: "
         "01/03/2024"},
        {"change lists only the changed fields", TTipoAtualizacao::Modificacao,
         fundo(TTipoAtualizacao::Modificacao, a, b), "ALTEROU",
         "CODFI: 5\r\n---[ Campo(s) Alterado(s) ]---\r\nNOME: Fundo A -> Fundo B\r\nINICIO: 01/03/2024 -> "
         "(nulo)"},
        {"change of the key names the old key", TTipoAtualizacao::Modificacao,
         fundo(TTipoAtualizacao::Modificacao, a, {6, "Fundo A", 10.5, QDate(2024, 3, 1)}), "ALTEROU",
         "CODFI: 5\r\n---[ Campo(s) Alterado(s) ]---\r\nCODFI: 5 -> 6"},
        {"deletion lists every old value", TTipoAtualizacao::Exclusao,
         fundo(TTipoAtualizacao::Exclusao, a, vazio), "EXCLUIU",
         "CODFI: 5\r\n---[ Registro Excluído ]---\r\nCODFI: 5\r\nNOME: Fundo A\r\nVALOR: 10.5\r\nINICIO: "
         "01/03/2024"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TdmLog::TextoAtualizacao(c.delta, c.tipo), c.log);
        // " bia " should be stored trimmed and still find Beatriz's CPF. The table name should be
        // stored upper-cased. For update rows the SQL column stays null, not empty.
        GravaLogAtualizacao(" bia ", "tabFundoInvest", c.delta, c.tipo);
        auto q = ultima();
        EXPECT_EQ(q->texto("ACAO"), c.acao);
        EXPECT_EQ(q->texto("TABELA"), "TABFUNDOINVEST");
        EXPECT_EQ(q->texto("USUARIO"), "bia");
        EXPECT_EQ(q->texto("CPF"), "222.222.222-22");
        EXPECT_EQ(q->texto("LOG"), c.log);
        EXPECT_TRUE(q->valor("SQL").isNull());
    }
}

TEST_F(TdmLogTest, AppliedRowsOfADataSetAreLogged) {
    conexao.executa("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'Prefeitura', 1)");
    TClientDataSet cds(&conexao, "cdsEmpresa");
    cds.setCommandText("SELECT EMPRESA, NOME, TIPO FROM TABEMPRESA");
    // The data set calls this hook for each row it applies, passing the table name taken from its
    // query and the row's delta.
    cds.aposAplicarRegistro = [](const QString& tabela, const TDeltaRegistro& d) {
        GravaLogAtualizacao("ana", tabela, d, d.tipo);
    };
    cds.open();
    cds.edit();
    cds.setFieldValue("NOME", "Câmara");
    cds.post();
    {
        auto t = conexao.iniciaTransacao();
        // The one edited row should produce exactly one log row, listing only NOME under the key
        // EMPRESA: 1. TIPO was not changed, so it does not appear.
        EXPECT_EQ(cds.applyUpdates(), 0);
        t->rollback(); // the audit row stays all the same
    }
    ASSERT_EQ(linhas(), 1);
    auto q = ultima();
    EXPECT_EQ(q->texto("TABELA"), "TABEMPRESA");
    EXPECT_EQ(q->texto("LOG"), "EMPRESA: 1\r\n---[ Campo(s) Alterado(s) ]---\r\nNOME: Prefeitura -> Câmara");
}

} // namespace
