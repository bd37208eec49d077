#include "core/ui/TMensageiroTela.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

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
        textos.sort();
        QStringList esperados = c.botoes;
        esperados.sort();
        EXPECT_EQ(textos, esperados);
        ASSERT_NE(caixa->defaultButton(), nullptr);
        EXPECT_EQ(caixa->defaultButton()->text(), c.padrao);
    }
}

// The same contract as the scripted messenger: confirming a dialog gives its default button's result.
TEST(TMensageiroTelaTest, ConfirmingReturnsTheDefaultResult) {
    TMensageiroTela tela;
    TMensageiroRoteiro roteiro;
    const TPedidoMensagem pedido{"Continuar?", {}, mtConfirmation, mbYesNo, mbNo};
    QTimer::singleShot(0, [] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (caixa)
            caixa->defaultButton()->click();
    });
    EXPECT_EQ(tela.mostra(pedido), mrNo);
    EXPECT_EQ(roteiro.mostra(pedido), mrNo);
}

} // namespace
