/*
 * Tests TrataErroBanco, which takes a database error text, shows one message box titled "Atenção"
 * and returns whether it recognised the text. The fixture replaces the program-ending hook with a
 * counter and uses a scripted messenger that records every box. `trata` clears the messenger,
 * makes the call and returns the single box shown. The first tests feed texts shaped like Firebird
 * messages. The server subclass builds PAI and FILHO in a throwaway database and feeds errors the
 * server really raises, including an update conflict between two connections on separate threads.
 */
#include "core/TrataErroBanco.h"
#include "core/Mensagens.h"
#include "core/TConsulta.h"
#include "core/TErroBanco.h"
#include "tests/support/BancoTeste.h"
#include "tests/support/MensageiroTeste.h"
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

class TrataErroBancoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Counts the times the program would end instead of ending it. Only the bare deadlock case
        // expects a count of 1.
        DefineEncerramentoPrograma([this] { ++encerramentos; });
    }
    void TearDown() override { DefineEncerramentoPrograma({}); }
    // The one box shown, and the answer.
    struct Resultado {
        bool reconhecido;
        QString texto;
        TMsgDlgType tipo;
    };
    // Every call must show exactly one box, whether the text is recognised or not. If none was
    // shown, this returns empty text and mtCustom, so later checks fail on the text instead of
    // reading past an empty list.
    Resultado trata(const QString& erro) {
        mensageiro.limpa();
        const bool r = TrataErroBanco(erro);
        EXPECT_EQ(mensageiro.mostradas().size(), 1u);
        if (mensageiro.mostradas().empty())
            return {r, {}, mtCustom};
        EXPECT_EQ(mensageiro.mostradas()[0].titulo, "Atenção");
        return {r, mensageiro.mostradas()[0].texto, mensageiro.mostradas()[0].tipo};
    }

    MensageiroTeste mensageiro;
    int encerramentos = 0;
};

struct CasoTexto {
    const char* nome;
    QString erro;
    bool reconhecido;
    QString mensagem;
    // Defaults to 0, so only the case that ends the program states a count.
    int encerramentos = 0;
};

TEST_F(TrataErroBancoTest, FirebirdTextsGetTheirMessage) {
    // The expected messages take the constraint and table names from the quoted names in the text.
    // "Problematic key value" becomes "Chave:", with the quotes around column names dropped and
    // string quotes kept, e.g. ("NOME" = 'A') gives NOME = 'A'. The lines of a message are joined
    // with \r.
    const CasoTexto casos[] = {
        {"primary key",
         "violation of PRIMARY or UNIQUE KEY constraint \"PK_PAI\" on table \"PAI\"\n-Problematic key value "
         "is "
         "(\"ID\" = 1)",
         true, "Registro duplicado: já existe um registro com esta chave (PK_PAI em PAI).\rChave: ID = 1"},
        {"unique key",
         "violation of PRIMARY or UNIQUE KEY constraint \"UK_FILHO_COD\" on table \"FILHO\"\n-Problematic "
         "key value "
         "is (\"COD\" = 1, \"DB\" = -1)",
         true,
         "Valor duplicado: já existe um registro com este valor (UK_FILHO_COD em FILHO).\rChave: COD = 1, DB "
         "= -1"},
        {"unique index",
         "attempt to store duplicate value (visible to active transactions) in unique index \"UX_PAI_NOME\"\n"
         "-Problematic key value is (\"NOME\" = 'A')",
         true, "Valor duplicado: já existe um registro com este valor (UX_PAI_NOME).\rChave: NOME = 'A'"},
        {"foreign key, missing parent",
         "violation of FOREIGN KEY constraint \"FK_FILHO_PAI\" on table \"FILHO\"\n-Foreign key reference "
         "target "
         "does not exist\n-Problematic key value is (\"PAI\" = 9)",
         true,
         "O valor informado não existe no cadastro relacionado (FK_FILHO_PAI em FILHO).\rChave: PAI = 9"},
        {"foreign key, children present",
         "violation of FOREIGN KEY constraint \"FK_FILHO_PAI\" on table \"FILHO\"\n-Foreign key references "
         "are "
         "present for the record\n-Problematic key value is (\"ID\" = 1)",
         true,
         "Este registro não pode ser excluído nem ter a chave alterada: existem registros que dependem dele "
         "(FK_FILHO_PAI em FILHO).\rChave: ID = 1"},
        {"required value", "validation error for column \"PAI\".\"NOME\", value \"*** null ***\"", true,
         "Campo obrigatório não informado: NOME da tabela PAI."},
        {"required value, older server", "validation error for column NOME, value \"*** null ***\"", true,
         "Campo obrigatório não informado: NOME."},
        {"value refused by a check", "validation error for column \"PAI\".\"SIGLA\", value \"XX\"", true,
         "Valor inválido para o campo SIGLA da tabela PAI: \"XX\"."},
        {"unknown column",
         "Dynamic SQL Error\n-SQL error code = -206\n-Column unknown\n-XYZ\n-At line 1, column 8", true,
         "Campo XYZ não encontrado no banco de dados.\rVerifique se o banco de dados está atualizado."},
        {"unknown table",
         "Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-NAOHA\n-At line 1, column 15", true,
         "Tabela NAOHA não encontrada no banco de dados.\rVerifique se o banco de dados está atualizado."},
        {"record locked, no wait",
         "lock conflict on no wait transaction\n-deadlock\n-update conflicts with concurrent "
         "update\n-concurrent "
         "transaction number is 99",
         true,
         "Registro bloqueado: está sendo alterado por outro usuário.\rAguarde alguns instantes e tente "
         "novamente."},
        {"table in use",
         "lock time-out on wait transaction\n-unsuccessful metadata update\n-object TABLE \"PAI\" is in use",
         true,
         "Tabela PAI em uso por outro usuário; não pode ser alterada agora.\rAguarde alguns instantes e "
         "tente "
         "novamente."},
        {"update conflict keeps the program running",
         "deadlock\n-update conflicts with concurrent update\n-concurrent transaction number is 77", true,
         "Registro alterado por outro usuário ao mesmo tempo.\rA operação não foi gravada; confira os dados "
         "e "
         "tente novamente."},
        {"deadlock ends the program", "deadlock\n-concurrent transaction number is 77", true,
         "Conflito de atualização (deadlock): outro usuário alterou o mesmo registro ao mesmo tempo.\rO "
         "programa "
         "será encerrado; abra-o novamente e refaça a operação.",
         1},
        {"database shut down", "database /dados/PRINCIPAL.FDB shutdown", true,
         "Banco de dados bloqueado: está fechado para manutenção (shutdown).\rTente novamente mais tarde ou "
         "procure o "
         "administrador do sistema."},
        {"connection shut down inside a wrapper",
         "Não foi possível abrir o banco de dados X:\nconnection shutdown", true,
         "Banco de dados bloqueado: está fechado para manutenção (shutdown).\rTente novamente mais tarde ou "
         "procure o "
         "administrador do sistema."},
        {"network lost",
         "Unable to complete network request to host \"srv\".\n-Error writing data to the connection.", true,
         "A conexão com o servidor de banco de dados foi perdida.\rVerifique a rede e abra o programa "
         "novamente."},
        {"text too long",
         "arithmetic exception, numeric overflow, or string truncation\n-string right truncation\n-expected "
         "length "
         "10, actual 14",
         true, "Texto maior que o tamanho permitido pelo campo (máximo de 10 caracteres, informados 14)."},
        {"division by zero",
         "arithmetic exception, numeric overflow, or string truncation\n-Integer divide by zero.", true,
         "Valor numérico fora do limite permitido pelo campo, ou divisão por zero."},
        {"conversion", "conversion error from string \"abc\"", true,
         "Valor inválido: \"abc\" não corresponde ao tipo do campo."},
        {"permission", "no permission for UPDATE access to TABLE PAI\n-Effective user is ANA", true,
         "Usuário sem permissão para esta operação (UPDATE access to TABLE PAI)."},
        {"rule of a trigger",
         "exception 1\n-E_TESTE\n-Lançamento fechado\n-At trigger 'PAI_BD' line: 1, col: 75", true,
         "Lançamento fechado"},
        {"messages are case-blind", "VIOLATION OF FOREIGN KEY CONSTRAINT \"FK_X\" ON TABLE \"T\"", true,
         "O valor informado não existe no cadastro relacionado (FK_X em T)."},
        {"unknown text", "Token unknown - line 1, column 1\n-SELEC", false,
         "Ocorreram Problemas...\rToken unknown - line 1, column 1\n-SELEC"},
        {"empty text", "", false, "Ocorreram Problemas...\r"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Reset for each case so one case's count cannot leak into the next.
        encerramentos = 0;
        const Resultado r = trata(c.erro);
        EXPECT_EQ(r.reconhecido, c.reconhecido);
        EXPECT_EQ(r.texto, c.mensagem);
        EXPECT_EQ(encerramentos, c.encerramentos);
    }
}

TEST_F(TrataErroBancoTest, DeadlockIsAnErrorBoxShownBeforeTheEnd) {
    bool mostradaAntes = false;
    // Runs at the moment the program would end, and records whether the box had already been shown
    // by then.
    DefineEncerramentoPrograma([&] { mostradaAntes = mensageiro.mostradas().size() == 1; });
    const Resultado r = trata("deadlock");
    EXPECT_EQ(r.tipo, mtError);
    EXPECT_EQ(mostradaAntes, true);
}

// The texts the server really produces, run against a throwaway database.
class TrataErroBancoServidorTest : public TrataErroBancoTest {
protected:
    // Calls the base SetUp first so the counting hook is in place. The seeded rows, PAI 1 and
    // FILHO (1, 1, 1) with COD 1, let each case below break one rule.
    void SetUp() override {
        TrataErroBancoTest::SetUp();
        conexao.setParametros(banco.parametros());
        conexao.executa("CREATE TABLE PAI (ID INTEGER NOT NULL, NOME VARCHAR(10) NOT NULL, "
                        "CONSTRAINT PK_PAI PRIMARY KEY (ID))");
        conexao.executa("CREATE TABLE FILHO (ID INTEGER NOT NULL, PAI INTEGER, COD INTEGER, "
                        "CONSTRAINT PK_FILHO PRIMARY KEY (ID), "
                        "CONSTRAINT FK_FILHO_PAI FOREIGN KEY (PAI) REFERENCES PAI (ID), "
                        "CONSTRAINT UK_FILHO_COD UNIQUE (COD))");
        conexao.executa("INSERT INTO PAI VALUES (1, 'A')");
        conexao.executa("INSERT INTO FILHO VALUES (1, 1, 1)");
    }
    // Returns the server's message. If no error comes, it records a failure and returns empty
    // text, which `trata` then handles as unrecognised.
    QString erroDe(TConexao& c, const QString& sql) {
        try {
            c.executa(sql);
        } catch (const TErroBanco& e) {
            return e.mensagem();
        }
        ADD_FAILURE() << "no error from " << sql.toStdString();
        return {};
    }

    BancoTeste banco;
    TConexao conexao{"principal"};
};

TEST_F(TrataErroBancoServidorTest, ServerErrorsGetTheirMessage) {
    struct Caso {
        const char* nome;
        QString sql;
        QString inicio; // the message starts so
    };
    // For example, FILHO (2, 1, 1) repeats COD 1, FILHO (3, 9, 3) points at a PAI that does not
    // exist, and DELETE FROM PAI is blocked by the child of ID 1. Only the start of each message
    // is compared, since the details after it come from the server.
    const Caso casos[] = {
        {"duplicate primary key", "INSERT INTO PAI VALUES (1, 'B')",
         "Registro duplicado: já existe um registro com esta chave (PK_PAI em PAI)."},
        {"duplicate unique key", "INSERT INTO FILHO VALUES (2, 1, 1)",
         "Valor duplicado: já existe um registro com este valor (UK_FILHO_COD em FILHO)."},
        {"missing parent", "INSERT INTO FILHO VALUES (3, 9, 3)",
         "O valor informado não existe no cadastro relacionado (FK_FILHO_PAI em FILHO)."},
        {"parent with children", "DELETE FROM PAI",
         "Este registro não pode ser excluído nem ter a chave alterada"},
        {"required value", "INSERT INTO PAI (ID) VALUES (5)",
         "Campo obrigatório não informado: NOME da tabela PAI."},
        {"unknown column", "SELECT XYZ FROM PAI", "Campo XYZ não encontrado no banco de dados."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const Resultado r = trata(erroDe(conexao, c.sql));
        EXPECT_EQ(r.reconhecido, true);
        EXPECT_EQ(r.texto.left(c.inicio.size()), c.inicio);
    }
    // None of these errors may end the program.
    EXPECT_EQ(encerramentos, 0);
}

TEST_F(TrataErroBancoServidorTest, ConflictBetweenTwoConnectionsKeepsTheProgramRunning) {
    TConexao outra{"outra"};
    outra.setParametros(banco.parametros());
    // The first transaction holds an uncommitted update of row 1, which the second connection's
    // update then meets.
    auto primeira = conexao.iniciaTransacao();
    conexao.executa("UPDATE PAI SET NOME = 'Z' WHERE ID = 1");
    QString erro;
    {
        auto segunda = outra.iniciaTransacao();
        // The second update waits for the first transaction; its commit turns the wait into a conflict.
        std::thread espera([&] { erro = erroDe(outra, "UPDATE PAI SET NOME = 'Y' WHERE ID = 1"); });
        // Gives the thread time to start its update before the commit.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        primeira->commit();
        // The thread must be joined before `segunda` and `espera` leave scope. Joining also makes
        // `erro` safe to read afterwards.
        espera.join();
    }
    const Resultado r = trata(erro);
    EXPECT_EQ(r.reconhecido, true);
    EXPECT_EQ(r.texto.left(50), "Registro alterado por outro usuário ao mesmo tempo");
    EXPECT_EQ(encerramentos, 0);
}

} // namespace
