// The reconciliation through the monthly run, as the program registers it.
#include "monthly/TdmMensais.h"
#include "tests/monthly/FixtureRodada.h"
#include <QDir>
#include <QFile>

namespace {

using ConciliacaoRodada = FixtureRodada;

TEST_F(ConciliacaoRodada, TheRunWritesTheMonthsReconciliation) {
    FasesMensais().conciliacao = [](TdmMensais& m, const QString& fim) { m.Conciliacao(fim); };
    escolhe(3, "MARÇO");
    mensais->escolhas.contaContabil = false;
    mensais->escolhas.conciliacao = true;
    mensais->SCHEMA_CONCILIA_MENSAL = "ZELTRA_CONCILIACOESBANCARIASMENSAIS_2024_A";
    mensais->GerarXML();
    EXPECT_EQ(canal.log, QStringList());
    EXPECT_TRUE(textosCanal().contains("Arquivos gerados com sucesso!"))
        << textosCanal().join("\n").toStdString();
    const QByteArray bytes = le(pastaSaida() + "ZELTRA_CONCILIACAO_2024_03_ENT_1.XML");
    EXPECT_TRUE(bytes.contains("<gen:Entidade>101</gen:Entidade>"));
    EXPECT_TRUE(bytes.contains("<gen:Municipio>4321</gen:Municipio>"));
    EXPECT_TRUE(bytes.contains("<ValoresDebContabNaoBanco>"));
    EXPECT_EQ(valor("SELECT SIT FROM DESCON_CONCILIA WHERE CONTA = 1 AND MES = '03'").toString(), "E");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '03' AND TIPO = 'CONCILIA'"), 1);
}

// A reconciliation that cannot be saved fails the run: an error line names the file, the month's staged
// rows go back at once (keys included) and a line says so, no success message follows and no DESCRITOR row
// is written.
TEST_F(ConciliacaoRodada, AFailedSaveEndsTheRunWithTheError) {
    FasesMensais().conciliacao = [](TdmMensais& m, const QString& fim) { m.Conciliacao(fim); };
    escolhe(3, "MARÇO");
    mensais->escolhas.contaContabil = false;
    mensais->escolhas.conciliacao = true;
    mensais->SCHEMA_CONCILIA_MENSAL = "ZELTRA_CONCILIACOESBANCARIASMENSAIS_2024_A";
    const QString alvo = QDir(pastaSaida()).filePath("ZELTRA_CONCILIACAO_2024_03_ENT_1.XML");
    ASSERT_TRUE(QDir().mkpath(alvo)); // a folder in the file's place: nothing can be saved there
    executa(
        "INSERT INTO ADP_CONCILIA (PK_ADP_CONCILIA, CONTA_QORN, EXERC, MES, BANCO, CONTA_XML, DV_CONTA_XML, "
        "AGENCIA_XML, DV_AGENCIA_XML) VALUES (777, '1', '2024', '03', '001', '9', '9', '9', '9')");
    const auto estagio = [this] {
        return linhas("SELECT * FROM ADP_CONCILIA WHERE MES = '03' ORDER BY 1") +
               linhas("SELECT * FROM ADP_CONCILIAMOV WHERE MES = '03' ORDER BY 1");
    };
    const QStringList antes = estagio();
    mensais->GerarXML();
    ASSERT_EQ(canal.log.size(), 2) << canal.log.join("\n").toStdString();
    EXPECT_TRUE(canal.log[0].startsWith("ERRO: Não foi possível gravar o arquivo \"" + alvo + "\""))
        << canal.log[0].toStdString();
    EXPECT_EQ(canal.log[1], "Os registros do banco de dados gravados para o arquivo \"" +
                                QDir::toNativeSeparators(alvo) +
                                "\", que não foi gravado, voltaram ao que eram.");
    EXPECT_EQ(estagio(), antes);
    EXPECT_FALSE(textosCanal().contains("Arquivos gerados com sucesso!"));
    EXPECT_EQ(valor("SELECT SIT FROM DESCON_CONCILIA WHERE CONTA = 1 AND MES = '03'").toString(), "S");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '03' AND TIPO = 'CONCILIA'"), 0);
}

// Staged rows the database refuses fail the document: an error line with the database's reason, the row
// red, no file, no mark and no DESCRITOR row, and no success message.
TEST_F(ConciliacaoRodada, RefusedStagedRowsAreAnErrorWithTheDatabasesReason) {
    FasesMensais().conciliacao = [](TdmMensais& m, const QString& fim) { m.Conciliacao(fim); };
    escolhe(3, "MARÇO");
    mensais->escolhas.contaContabil = false;
    mensais->escolhas.conciliacao = true;
    mensais->SCHEMA_CONCILIA_MENSAL = "ZELTRA_CONCILIACOESBANCARIASMENSAIS_2024_A";
    executa("CREATE EXCEPTION RECUSA_TESTE 'conta bloqueada para teste'");
    executa(
        "CREATE TRIGGER RECUSA_TESTE FOR ADP_CONCILIA BEFORE INSERT AS BEGIN EXCEPTION RECUSA_TESTE; END");
    canal.roteiro.responde(mrOk); // "Erro ao Gerar o XML!!!!"
    mensais->GerarXML();
    ASSERT_FALSE(canal.log.isEmpty());
    EXPECT_TRUE(canal.log[0].startsWith("ERRO: Conciliação Bancária de 03/2024: os registros do mês não "
                                        "puderam ser gravados no banco de dados: "))
        << canal.log.join("\n").toStdString();
    EXPECT_TRUE(canal.log[0].contains("conta bloqueada para teste")) << canal.log[0].toStdString();
    EXPECT_FALSE(textosCanal().contains("Arquivos gerados com sucesso!"));
    EXPECT_FALSE(QFile::exists(pastaSaida() + "ZELTRA_CONCILIACAO_2024_03_ENT_1.XML"));
    EXPECT_EQ(valor("SELECT SIT FROM DESCON_CONCILIA WHERE CONTA = 1 AND MES = '03'").toString(), "S");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '03' AND TIPO = 'CONCILIA'"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ADP_CONCILIA WHERE MES = '03'"), 0);
}

// A cancel that comes after the reconciliation was staged and saved puts the month's staged rows back as
// they stood, keys included, with the accounts' marks and the earlier file.
TEST_F(ConciliacaoRodada, ACancelPutsTheMonthsStagedRowsBack) {
    FasesMensais().conciliacao = [](TdmMensais& m, const QString& fim) {
        m.Conciliacao(fim);
        m.PedeCancelamento();
    };
    escolhe(3, "MARÇO");
    mensais->escolhas.contaContabil = false;
    mensais->escolhas.conciliacao = true;
    mensais->SCHEMA_CONCILIA_MENSAL = "ZELTRA_CONCILIACOESBANCARIASMENSAIS_2024_A";
    // An earlier run's rows, with amounts the rerun would recompute, and the account waiting again.
    canal.roteiro.responde(mrNo); // "Cancelar?": the first run goes on whole
    mensais->GerarXML();
    ASSERT_TRUE(textosCanal().contains("Arquivos gerados com sucesso!"))
        << textosCanal().join("\n").toStdString();
    executa("UPDATE ADP_CONCILIA SET SALDO_BANCO = 12345.67 WHERE MES = '03'");
    executa("UPDATE ADP_CONCILIAMOV SET VALOR = 76.54 WHERE MES = '03'");
    executa("UPDATE DESCON_CONCILIA SET SIT = 'S' WHERE CONTA = 1 AND MES = '03'");
    const auto tabela = [this](const char* sql) { return linhas(sql).join('\n').toStdString(); };
    const std::string contas = tabela("SELECT * FROM ADP_CONCILIA ORDER BY PK_ADP_CONCILIA");
    const std::string movimentos = tabela("SELECT * FROM ADP_CONCILIAMOV ORDER BY PK_ADP_CONCILIAMOV");
    ASSERT_FALSE(contas.empty());
    ASSERT_FALSE(movimentos.empty());
    const QByteArray anterior = le(pastaSaida() + "ZELTRA_CONCILIACAO_2024_03_ENT_1.XML");

    canal.roteiro.limpa();
    canal.log.clear();
    canal.roteiro.responde(mrYes); // "Cancelar?"
    mensais->GerarXML();
    EXPECT_EQ(textosCanal().last(), "Operação cancelada pelo usuário!");
    EXPECT_EQ(tabela("SELECT * FROM ADP_CONCILIA ORDER BY PK_ADP_CONCILIA"), contas);
    EXPECT_EQ(tabela("SELECT * FROM ADP_CONCILIAMOV ORDER BY PK_ADP_CONCILIAMOV"), movimentos);
    EXPECT_EQ(valor("SELECT SIT FROM DESCON_CONCILIA WHERE CONTA = 1 AND MES = '03'").toString(), "S");
    EXPECT_EQ(le(pastaSaida() + "ZELTRA_CONCILIACAO_2024_03_ENT_1.XML"), anterior);
}

} // namespace
