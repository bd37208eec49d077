/*
 * Tests the on-screen messenger. criaCaixa builds a QMessageBox from a TPedidoMensagem: text,
 * title, type, button set, default button and optional captions of its own. mostra shows the box
 * modally and returns the result of the button pressed. Button texts are compared after sorting,
 * because QMessageBox places buttons by platform layout.
 */
#include "core/ui/TMensageiroTela.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// An empty title takes the type's title, such as Atenção for mtWarning or Erro for mtError. A
// default of -1 makes the first button of the set the default. Captions of their own replace the
// standard labels, and the first caption is the default.
TEST(TMensageiroTelaTest, BoxCarriesTitleButtonsAndDefault) {
    struct Caso {
        const char* nome;
        TPedidoMensagem pedido;
        QString titulo;
        QStringList botoes;
        QString padrao;
    };
    const Caso casos[] = {
        {"confirmation with No as default",
         {"Deseja definir?", "Definir Assinaturas?", mtConfirmation, mbYesNo, mbNo},
         "Definir Assinaturas?",
         {"&Sim", "&Não"},
         "&Não"},
        {"warning takes the type's title", {"Texto", {}, mtWarning, mbOKOnly, -1}, "Atenção", {"OK"}, "OK"},
        {"first button when no default",
         {"Texto", {}, mtError, mbOKCancel, -1},
         "Erro",
         {"OK", "Cancelar"},
         "OK"},
        {"captions of their own, in the buttons' order",
         {"Escolha",
          "Zeltra 2010",
          mtConfirmation,
          mbYesNoCancel,
          -1,
          {"Remover &Seleção", "Remover &Todos", "&Cancelar"}},
         "Zeltra 2010",
         {"Remover &Seleção", "Remover &Todos", "&Cancelar"},
         "Remover &Seleção"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<QMessageBox> caixa(TMensageiroTela::criaCaixa(c.pedido));
        EXPECT_EQ(caixa->windowTitle(), c.titulo);
        QStringList textos;
        for (auto* b : caixa->buttons())
            textos << b->text();
        // Both lists are sorted so the check covers which buttons exist, not where the platform
        // puts them.
        textos.sort();
        QStringList esperados = c.botoes;
        esperados.sort();
        EXPECT_EQ(textos, esperados);
        ASSERT_NE(caixa->defaultButton(), nullptr);
        EXPECT_EQ(caixa->defaultButton()->text(), c.padrao);
    }
}

// Where the platform puts Cancel first and Yes last, a box of choices still shows its buttons left to
// right as the caller lists them.
TEST(TMensageiroTelaTest, ChoicesKeepTheCallersOrder) {
    // A style whose only change is the dialog button layout hint, set to GnomeLayout, which puts
    // Cancel first and the affirmative button last.
    class OrdemCancelarPrimeiro : public QProxyStyle {
    public:
        int styleHint(StyleHint h, const QStyleOption* o, const QWidget* w,
                      QStyleHintReturn* r) const override {
            return h == SH_DialogButtonLayout ? QDialogButtonBox::GnomeLayout
                                              : QProxyStyle::styleHint(h, o, w, r);
        }
    } estilo;
    const QStringList legendas{"Remover &Seleção", "Remover &Todos", "&Cancelar"};
    std::unique_ptr<QMessageBox> caixa(TMensageiroTela::criaCaixa(
        {"Selecione uma das opções...", "Zeltra 2010", mtConfirmation, mbYesNoCancel, -1, legendas}));
    // The style is set on the box's button box alone. The layout is computed with it once the box
    // is shown and events run.
    caixa->findChild<QDialogButtonBox*>()->setStyle(&estilo);
    caixa->show();
    QApplication::processEvents();
    QList<QAbstractButton*> botoes = caixa->buttons();
    // Buttons are sorted by their x position in the box's coordinates, which gives the order a
    // user sees from left to right.
    std::sort(botoes.begin(), botoes.end(), [&caixa](QAbstractButton* a, QAbstractButton* b) {
        return a->mapTo(caixa.get(), QPoint()).x() < b->mapTo(caixa.get(), QPoint()).x();
    });
    QStringList ordem;
    for (auto* b : botoes)
        ordem << b->text();
    EXPECT_EQ(ordem, legendas);
    // The third caption takes the cancel role of mbYesNoCancel, so Escape closes the box through
    // it.
    EXPECT_EQ(caixa->escapeButton()->text(), "&Cancelar");
    caixa->hide();
}

// The same contract as the scripted messenger: confirming a dialog gives its default button's result.
TEST(TMensageiroTelaTest, ConfirmingReturnsTheDefaultResult) {
    TMensageiroTela tela;
    TMensageiroRoteiro roteiro;
    const TPedidoMensagem pedido{"Continuar?", {}, mtConfirmation, mbYesNo, mbNo};
    // The single shot runs once the modal loop inside mostra is running. It clicks the default
    // button of the active box, which lets mostra return.
    QTimer::singleShot(0, [] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (caixa)
            caixa->defaultButton()->click();
    });
    EXPECT_EQ(tela.mostra(pedido), mrNo);
    // With no answer queued, the scripted messenger returns the same default, mrNo, as the real
    // one.
    EXPECT_EQ(roteiro.mostra(pedido), mrNo);
}

} // namespace
