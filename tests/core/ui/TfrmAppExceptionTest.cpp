/*
 * Tests TfrmAppException::AppException, which takes an exception_ptr, turns each error type into a
 * Portuguese text and shows it in a box titled Atenção. For a database error that reports a lost
 * connection, it also calls the reconnect callback set with the static DefineReconexao.
 * MensageiroTeste records every box, and TearDown clears the callback so a lambda from one test
 * never runs in another.
 */
#include "core/ui/TfrmAppException.h"
#include "core/Funcoes.h"
#include "core/GravaArquivoXML.h"
#include "core/Mensagens.h"
#include "core/TErroBanco.h"
#include "core/TIniFile.h"
#include "core/TPassagemQorn.h"
#include "tests/support/MensageiroTeste.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

class TfrmAppExceptionTest : public ::testing::Test {
protected:
    // The callback is static, so it is cleared after each test.
    void TearDown() override { TfrmAppException::DefineReconexao({}); }
    MensageiroTeste mensageiro;
};

// Every error of ours reaches the user as its Portuguese text in a box titled "Atenção".
TEST_F(TfrmAppExceptionTest, EachErrorOfOursIsShownInPortuguese) {
    struct Caso {
        const char* nome;
        std::function<void()> lanca;
        QString texto;
    };
    // A known database message is translated, with constraint, table and key taken from its text.
    // Our own database text gets an "Ocorreram Problemas..." line. Conversion errors are prefixed
    // with "Valor inválido: ". An unknown std::exception gets the unexpected-error line. The other
    // types show their text unchanged.
    const Caso casos[] = {
        {"database error translated",
         [] {
             throw TErroBanco("violation of PRIMARY or UNIQUE KEY constraint \"PK_T\" on table \"T\"\n"
                              "-Problematic key value is (\"ID\" = 1)");
         },
         QStringLiteral(
             "Registro duplicado: já existe um registro com esta chave (PK_T em T).\rChave: ID = 1")},
        {"database error of our own text", [] { throw TErroBanco("Campo X não encontrado."); },
         QStringLiteral("Ocorreram Problemas...\rCampo X não encontrado.")},
        {"file not written", [] { throw TErroArquivo("saida/a.xml", "disco cheio"); },
         QStringLiteral("Não foi possível gravar o arquivo \"saida/a.xml\": disco cheio")},
        {"settings", [] { throw TErroConfiguracao("Configuração não encontrada: Caminho"); },
         QStringLiteral("Configuração não encontrada: Caminho")},
        {"hand-off", [] { throw TErroPassagem("Módulo principal não respondeu."); },
         QStringLiteral("Módulo principal não respondeu.")},
        {"conversion", [] { throw ErroConversao("'abc' não é um número"); },
         QStringLiteral("Valor inválido: 'abc' não é um número")},
        {"a base error", [] { throw TErroZeltra("Operação não permitida."); },
         QStringLiteral("Operação não permitida.")},
        {"anything else", [] { throw std::runtime_error("falhou a ação"); },
         QStringLiteral("Ocorreu um erro inesperado:\rfalhou a ação")},
    };
    // The recorder is cleared before each case, so exactly one box per error is expected.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mensageiro.limpa();
        try {
            c.lanca();
        } catch (...) {
            // The error is thrown and caught, and current_exception is passed on, as a real catch
            // site does.
            TfrmAppException::AppException(std::current_exception());
        }
        ASSERT_EQ(mensageiro.mostradas().size(), 1u);
        EXPECT_EQ(mensageiro.mostradas()[0].texto, c.texto);
        EXPECT_EQ(mensageiro.mostradas()[0].titulo, QStringLiteral("Atenção"));
    }
}

// The callback itself throws. AppException catches that error and shows it as a second box of type
// mtError, so nothing escapes.
TEST_F(TfrmAppExceptionTest, AFailedReconnectionIsShownAndNeverEscapes) {
    TfrmAppException::DefineReconexao([] { throw TErroConfiguracao("Banco de dados não configurado."); });
    EXPECT_NO_THROW(TfrmAppException::AppException(
        std::make_exception_ptr(TErroBanco("Error reading data from the connection."))));
    // The first box is the warning about the lost connection, and the second reports that the
    // reconnection failed.
    ASSERT_EQ(mensageiro.mostradas().size(), 2u);
    EXPECT_EQ(
        mensageiro.mostradas()[1].texto,
        QStringLiteral("Não foi possível reconectar ao banco de dados:\rBanco de dados não configurado."));
    EXPECT_EQ(mensageiro.mostradas()[1].tipo, mtError);
}

} // namespace
