/*
 * Checks a connection whose database string puts a server host in front of the local path.
 * Accented text must make the round trip through the server, the attachment must report a TCP
 * protocol, and a second connection with a wrong password must fail to attach.
 */
#include "core/TConsulta.h"
#include "core/TErroBanco.h"
#include "tests/support/BancoTeste.h"
#include <gtest/gtest.h>

namespace {

// Set by the test command when it started a server of its own: "host/port|user|password".
TEST(ServidorTest, HostPathConnectsThroughTheServerWithItsPassword) {
    const QStringList partes = qEnvironmentVariable("ZELTRA_SERVIDOR_TESTE").split('|');
    // Without exactly three parts, for example when the variable is unset, the test is skipped
    // rather than failed.
    if (partes.size() != 3)
        GTEST_SKIP() << "no test server running";
    BancoTeste banco;
    TParametrosConexao p;
    p.banco = partes[0] + ":" + banco.caminho();
    p.usuario = partes[1];
    p.senha = partes[2];
    TConexao c("servidor");
    c.setParametros(p);
    c.executa("CREATE TABLE T (NOME VARCHAR(20))");
    TConsulta ins(c, "INSERT INTO T VALUES (:NOME)");
    ins.setParam("NOME", QString::fromUtf8("São João"));
    ins.executa();
    TConsulta q(c, "SELECT NOME, MON$REMOTE_PROTOCOL AS PROTOCOLO FROM T CROSS JOIN MON$ATTACHMENTS "
                   "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    q.abre();
    EXPECT_EQ(q.texto("NOME"), QString::fromUtf8("São João"));
    EXPECT_TRUE(q.texto("PROTOCOLO").startsWith("TCP")) << q.texto("PROTOCOLO").toStdString();
    c.desconectar();

    // Only the password changes, so the expected failure comes from authentication and not from
    // host or path.
    p.senha = "errada";
    TConexao errada("errada");
    errada.setParametros(p);
    EXPECT_THROW(errada.conectar(), TErroBanco);
}

} // namespace
