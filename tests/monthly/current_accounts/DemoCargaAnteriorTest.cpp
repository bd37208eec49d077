// The demo as a user meets it: January's current accounts of 2023 stop until entity 1's closing file
// of 2022 is loaded; the demo's own file, loaded in previous-year mode, lets the run write a valid document.
#include "core/Configuracao.h"
#include "core/Relogio.h"
#include "entities/TCarregaXMLEntidade.h"
#include "monthly/IFasesMensais.h"
#include "monthly/current_accounts/TContasCorrentes.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/monthly/FixtureMensal.h"
#include "tests/monthly/current_accounts/DemoRodada.h"
#include "tests/support/BancoTeste.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class DemoCargaAnterior : public FixtureMensal {
protected:
    DemoCargaAnterior() : FixtureMensal("DEMO2023.FDB", 2023) {}
    void SetUp() override {
        FixtureMensal::SetUp();
        DefinePastaPrograma(programa.path());
        QDir(principal.pasta()).mkpath("DADOS");
        ASSERT_TRUE(
            EscreveZeltraIniDemo(programa.path(), 2023, saida.path(), "123456789012345678901234567894321"));
        DefineRelogio([] { return QDateTime(QDate(2024, 2, 3), QTime(10, 0)); });
        FasesMensais() = TFasesMensais{};
    }
    void TearDown() override {
        FasesMensais() = TFasesMensais{};
        DefineRelogio({});
        DefinePastaPrograma({});
        FixtureMensal::TearDown();
    }
    void gera() {
        canal.log.clear();
        mensais->ENTIDADE = "1";
        mensais->CNPJ_CLI = "98765432/0001-98";
        mensais->escolhas.mesIndice = 0;
        mensais->escolhas.mesTexto = "JANEIRO";
        mensais->escolhas.tipoIndice = 0;
        mensais->escolhas.tipoTexto = "BALANCETE-ISOLADO";
        mensais->GERA_ISOLADO = true;
        mensais->gravatabela = true;
        mensais->ANOSCHEMA = "2023";
        mensais->escolhas.contaCorrente = true;
        mensais->RetomaRodada();
        mensais->GerarXML();
    }
    QByteArray documento() const { return DocumentoContasCorrentes(saida.path()); }
    QTemporaryDir programa;
    QTemporaryDir saida;
    QTemporaryDir temporaria;
};

TEST_F(DemoCargaAnterior, LoadingTheDemoFileLetsJanuaryThrough) {
    TContasCorrentes::Registra(FasesMensais());
    int aberturas = 0;
    FasesMensais().carregaXMLAnterior = [&](TdmMensais&) { ++aberturas; };
    for (bool& parte : canal.partes)
        parte = true;
    gera();
    EXPECT_EQ(aberturas, 1);
    EXPECT_TRUE(documento().isEmpty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM DESCRITOR WHERE EXERC = 2023").toInt(), 0);

    // The demo's closing file of 2022, as the screen opened by the phase loads it.
    const QString demo =
        DadosTeste("../../db/demo/entrada/BALANCETE-ISOLADO_2022_14_PREFEITURA_CONTAS-CORRENTES_A.XML");
    const TArquivoPreparado p = PreparaArquivoEntidade(demo, temporaria.path(), 2023);
    ASSERT_TRUE(p.erro.isEmpty()) << p.erro.toStdString();
    EXPECT_EQ(p.kalvento, "S");
    EXPECT_EQ(ValidaArquivoEntidade(p, {}, true, 2023,
                                    DadosTeste("monthly/current_accounts/contascorrentes_14.xsd")),
              QString());
    TEscolhasCarga e;
    e.tipo = TTipoArquivoCarga::ContasCorrentes;
    e.mes = 14;
    e.entidade = "1";
    e.anterior = true;
    e.usa(p);
    const TResultadoCarga r = TCarregaXMLEntidade(*dm).Executa(e);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(
        valor("SELECT CONTACONTABIL FROM ADP_CCR_DISPONIBILIDADE WHERE EXERC = '2022' AND CONTA_ANTERIOR = "
              "'111110199'")
            .toString(),
        "111110101");

    // With the closing file loaded the run goes on to write January, and every current account that
    // January opens with a balance finds that balance in the converted closing file.
    gera();
    EXPECT_EQ(aberturas, 1);
    const QString log = canal.log.join("\n");
    EXPECT_FALSE(log.contains("DISPONIBILIDADE")) << log.toStdString();
    EXPECT_FALSE(log.contains(QString::fromUtf8("NÃO ENCONTRANDO NO XML ANTERIOR"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QString::fromUtf8("não foram carregados"))) << log.toStdString();
    const QByteArray bytes = documento();
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(ValidaContraXSD(bytes, "bindings/xsd/contascorrentes.xsd"), QString());
}

} // namespace
