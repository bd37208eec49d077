// The planning screen offscreen: the item rules of the package types and the run started from its button.
#include "planning/ui/Tfrminicial.h"
#include "core/Configuracao.h"
#include "planning/TRodadaPlanejamento.h"
#include "tests/planning/FixturePlanejamento.h"
#include <QComboBox>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class TelaPlanejamento : public FixturePlanejamento {
protected:
    void SetUp() override {
        FixturePlanejamento::SetUp();
        ASSERT_TRUE(programa.isValid());
        DefinePastaPrograma(programa.path());
        tela = std::make_unique<Tfrminicial>(*dm);
        tela->show();
        lista = tela->findChild<QListWidget*>("RzCheckList1");
        tipo = tela->findChild<QComboBox*>("COMBOTIPO");
        ASSERT_TRUE(lista && tipo);
    }
    void TearDown() override {
        tela.reset();
        DefinePastaPrograma({});
        FixturePlanejamento::TearDown();
    }
    bool habilitado(int i) const { return lista->item(i)->flags() & Qt::ItemIsEnabled; }
    bool marcado(int i) const { return lista->item(i)->checkState() == Qt::Checked; }
    bool visivel(const char* nome) const { return tela->findChild<QWidget*>(nome)->isVisible(); }

    QTemporaryDir programa;
    std::unique_ptr<Tfrminicial> tela;
    QListWidget* lista = nullptr;
    QComboBox* tipo = nullptr;
};

TEST_F(TelaPlanejamento, OpensWithEveryItemEnabledAndNothingChosen) {
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Peças do Planejamento"));
    EXPECT_EQ(tipo->currentIndex(), -1);
    ASSERT_EQ(lista->count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(habilitado(i)) << i;
        EXPECT_FALSE(marcado(i)) << i;
    }
    EXPECT_FALSE(visivel("panel_mes"));
    EXPECT_FALSE(visivel("PREENVIO"));
    EXPECT_FALSE(visivel("BtnCancelar"));
    EXPECT_TRUE(visivel("btngerar"));
}

// An item ticked before the package type warns and stays ticked; the re-send panel follows item 4.
TEST_F(TelaPlanejamento, ItemBeforePackageTypeWarnsAndStaysTicked) {
    lista->item(ipReenvio)->setCheckState(Qt::Checked);
    EXPECT_EQ(mensageiro.textos().value(0), QStringLiteral("Especifique primeiramente o tipo de pacote!"));
    EXPECT_TRUE(marcado(ipReenvio));
    EXPECT_TRUE(visivel("PREENVIO"));
    lista->item(ipReenvio)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(visivel("PREENVIO"));
}

TEST_F(TelaPlanejamento, PackageTypesSetTheItems) {
    lista->item(ipLDO)->setCheckState(Qt::Checked);
    mensageiro.limpa();
    tipo->setCurrentIndex(ppAtualizado);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(habilitado(i)) << i;
        EXPECT_FALSE(marcado(i)) << i;
    }
    EXPECT_TRUE(visivel("panel_mes"));
    EXPECT_TRUE(mensageiro.textos().value(0).startsWith("Esta versão ainda não está revisada"));

    tipo->setCurrentIndex(ppInicial);
    EXPECT_FALSE(visivel("panel_mes"));
    for (int i : {ipCadastros, ipLDO, ipLOA, ipReenvio})
        EXPECT_TRUE(habilitado(i)) << i;
    EXPECT_FALSE(habilitado(ipPPA));
    EXPECT_EQ(lista->item(ipPPA)->text(), QStringLiteral("PPA (Arquivo Inicial não é necessário para 2024)"));
}

// "Gerar Arquivos" with nothing ticked: the check's message and no success.
TEST_F(TelaPlanejamento, GenerateWithNothingTicked) {
    tela->findChild<QPushButton*>("btngerar")->click();
    const QStringList m = mensageiro.textos();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_EQ(m.last(),
              QStringLiteral("Marque abaixo da palavra \"PLANEJAMENTO\" os arquivos que deseja criar!"));
    EXPECT_FALSE(m.contains(QStringLiteral("Arquivos gerados com sucesso!")));
    EXPECT_TRUE(visivel("btngerar"));
}

} // namespace

#include "tests/monthly/ContratoCanalMensal.h"
#include "tests/support/ContratoCanalRodada.h"
#include "tests/support/SondaTela.h"

namespace {

struct FabricaTelaPlanejamento {
    static std::unique_ptr<ICanalMensal> cria() { return std::make_unique<TelaSobreBanco<Tfrminicial>>(); }
};

struct SondaTelaPlanejamento {
    using Canal = TelaSobreBanco<Tfrminicial>;
    static std::unique_ptr<Canal> cria() { return std::make_unique<Canal>(); }
    static int linha(Canal& c) { return LinhaEmAndamento(c); }
    static int estado(Canal& c, int l) { return c.estadoLinha(l); }
    static QString log(Canal& c) { return c.textoLog(); }
    static void enche(Canal& c) { EncheBarras(c); }
    static int barras(Canal& c) { return SomaBarras(c); }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Tela, ContratoCanalMensal, ::testing::Types<FabricaTelaPlanejamento>);
INSTANTIATE_TYPED_TEST_SUITE_P(Tela, ContratoCanalRodada, ::testing::Types<SondaTelaPlanejamento>);
