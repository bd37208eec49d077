// The record-selection screen offscreen: listing with deadlines, status-cell clicks and the limit message.
#include "procurement/ui/TFrmSelecaoLicit.h"
#include "components/ui/TDBGrid.h"
#include "tests/support/FixtureDM.h"
#include <QLabel>

class TFrmSelecaoLicitTest : public FixtureDM {
protected:
    void SetUp() override {
        FixtureDM::SetUp();
        executa("UPDATE CADLIC SET CODTCE = NULL");
        for (int n : {911, 912}) {
            executa("INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, ANO, COMP, CODTCE, DTHOM, VALOR1) "
                    "VALUES (:N, :P, 1, 2024, '3', 'TCE', '2024-05-10', 100000)",
                    {{"N", n}, {"P", QStringLiteral("000%1/24").arg(n)}});
            executa("INSERT INTO CADLICITACAO (NUMLIC, EMPRESA, ENVIOU_TCE) VALUES (:N, 1, 'N')", {{"N", n}});
        }
    }
    // Clicks the status cell of the row of a process.
    void clicaStatus(TFrmSelecaoLicit& tela, int numlic) {
        TClientDataSet& cds = tela.dados().CdsLic;
        int linha = -1;
        for (cds.first(); !cds.eof(); cds.next())
            if (cds.asInteger("NUMLIC") == numlic)
                linha = cds.recNo() - 1;
        ASSERT_GE(linha, 0);
        tela.CliqueLic(linha, cds.indiceCampo("ENVIOU_TCE"));
    }
};

TEST_F(TFrmSelecaoLicitTest, ListaMarcaERecusaAlemDoLimite) {
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    TClientDataSet& cds = tela.dados().CdsLic;
    ASSERT_EQ(cds.recordCount(), 2);
    EXPECT_EQ(cds.asString("DTPREVISAO_ENVIO"), QStringLiteral("24/05/2024"));
    EXPECT_EQ(tela.GridLic->titulo("DTPREVISAO_ENVIO"), QString::fromUtf8("Dt. Previsão de Envio Até"));

    clicaStatus(tela, 911);
    EXPECT_EQ(valor("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NUMLIC = 911").toString(),
              QStringLiteral("X"));
    EXPECT_TRUE(tela.StatusLic->text().contains(QStringLiteral("Selecionados para envio: 1")));
    EXPECT_TRUE(mensageiro.textos().isEmpty());

    tela.dados().vContLic = TdmSelecaoLicit::LimiteMarcas;
    clicaStatus(tela, 912);
    EXPECT_EQ(valor("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NUMLIC = 912").toString(),
              QStringLiteral("N"));
    EXPECT_EQ(mensageiro.textos(),
              QStringList{QString::fromUtf8("Número de registros selecionados não pode passar de: 50.")});

    // A click on any other column changes nothing.
    mensageiro.limpa();
    tela.CliqueLic(0, cds.indiceCampo("PROCLIC"));
    EXPECT_TRUE(mensageiro.textos().isEmpty());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CADLICITACAO WHERE ENVIOU_TCE = 'X' AND NUMLIC IN (911, 912)"), 1);
}
