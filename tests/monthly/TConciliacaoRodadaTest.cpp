// The reconciliation through the monthly run, as the program registers it.
#include "monthly/TdmMensais.h"
#include "tests/monthly/FixtureRodada.h"

namespace {

using ConciliacaoRodada = FixtureRodada;

TEST_F(ConciliacaoRodada, TheRunWritesTheMonthsReconciliation) {
    FasesMensais().conciliacao = [](TdmMensais& m, const QString& fim) { m.Conciliacao(fim); };
    escolhe(3, "MARÇO");
    mensais->ckContaContabilChecked = false;
    mensais->ckConciBancariaChecked = true;
    mensais->SCHEMA_CONCILIA_MENSAL = "ZELTRA_CONCILIACOESBANCARIASMENSAIS_2024_A";
    mensais->GerarXML();
    EXPECT_EQ(canal.log, QStringList());
    EXPECT_TRUE(textosCanal().contains("Arquivos gerados com sucesso!")) << textosCanal().join("\n").toStdString();
    const QByteArray bytes = le(pastaSaida() + "ZELTRA_CONCILIACAO_2024_03_ENT_1.XML");
    EXPECT_TRUE(bytes.contains("<gen:Entidade>101</gen:Entidade>"));
    EXPECT_TRUE(bytes.contains("<gen:Municipio>4321</gen:Municipio>"));
    EXPECT_TRUE(bytes.contains("<ValoresDebContabNaoBanco>"));
    EXPECT_EQ(valor("SELECT SIT FROM DESCON_CONCILIA WHERE CONTA = 1 AND MES = '03'").toString(), "E");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '03' AND TIPO = 'CONCILIA'"), 1);
}

} // namespace
