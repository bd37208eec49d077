// The reconciliation through the monthly run, as the program registers it.
#include "monthly/TdmMensais.h"
#include "tests/monthly/FixtureRodada.h"
#include <QDir>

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

// A reconciliation that cannot be saved fails the run: an error line names the file, no success
// message follows and no DESCRITOR row is written.
TEST_F(ConciliacaoRodada, AFailedSaveEndsTheRunWithTheError) {
    FasesMensais().conciliacao = [](TdmMensais& m, const QString& fim) { m.Conciliacao(fim); };
    escolhe(3, "MARÇO");
    mensais->escolhas.contaContabil = false;
    mensais->escolhas.conciliacao = true;
    mensais->SCHEMA_CONCILIA_MENSAL = "ZELTRA_CONCILIACOESBANCARIASMENSAIS_2024_A";
    const QString alvo = QDir(pastaSaida()).filePath("ZELTRA_CONCILIACAO_2024_03_ENT_1.XML");
    ASSERT_TRUE(QDir().mkpath(alvo)); // a folder in the file's place: nothing can be saved there
    mensais->GerarXML();
    ASSERT_EQ(canal.log.size(), 1) << canal.log.join("\n").toStdString();
    EXPECT_TRUE(canal.log[0].startsWith("ERRO: Não foi possível gravar o arquivo \"" + alvo + "\""))
        << canal.log[0].toStdString();
    EXPECT_FALSE(textosCanal().contains("Arquivos gerados com sucesso!"));
    EXPECT_EQ(valor("SELECT SIT FROM DESCON_CONCILIA WHERE CONTA = 1 AND MES = '03'").toString(), "S");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '03' AND TIPO = 'CONCILIA'"), 0);
}

} // namespace
