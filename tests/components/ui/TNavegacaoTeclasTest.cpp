// Enter and the arrows between the fields of a screen: lists, controls that keep their keys, unusable
// controls skipped, a screen's own jumps, and Enter never reaching the dialog's default button.
#include "components/ui/TNavegacaoTeclas.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using TT = TNavegacaoTeclas::TTeclas;

// A dialog with a default button and, in order: field, list, check box, disabled field, hidden field,
// field, button.
struct Tela {
    // Every control is created with the dialog as parent, so all of them are deleted along with
    // it.
    QDialog dialogo;
    QLineEdit* campo1 = new QLineEdit(&dialogo);
    QComboBox* lista = new QComboBox(&dialogo);
    QCheckBox* marca = new QCheckBox(&dialogo);
    QLineEdit* desabilitado = new QLineEdit(&dialogo);
    QLineEdit* oculto = new QLineEdit(&dialogo);
    QLineEdit* campo2 = new QLineEdit(&dialogo);
    QPushButton* botao = new QPushButton(QStringLiteral("Pesquisar"), &dialogo);
    QPushButton* padrao = new QPushButton(QStringLiteral("OK"), &dialogo);
    TNavegacaoTeclas* navegacao = new TNavegacaoTeclas(&dialogo);
    // Counts clicks of the default button. No key sent to a control in the order may cause one.
    int confirmacoes = 0;

    Tela() {
        auto* l = new QVBoxLayout(&dialogo);
        // The layout order follows the adiciona order below.
        for (QWidget* w : std::initializer_list<QWidget*>{campo1, lista, marca, desabilitado, oculto, campo2,
                                                          botao, padrao})
            l->addWidget(w);
        // Object names let the cases refer to controls by string, looked up with findChild. The
        // default button has no name because no case moves focus to it.
        const char* nomes[] = {"campo1", "lista", "marca", "desabilitado", "oculto", "campo2", "botao"};
        QWidget* ws[] = {campo1, lista, marca, desabilitado, oculto, campo2, botao};
        for (size_t i = 0; i < std::size(ws); ++i)
            ws[i]->setObjectName(QLatin1String(nomes[i]));
        lista->addItems({QStringLiteral("A"), QStringLiteral("B")});
        desabilitado->setEnabled(false);
        oculto->hide();
        // The search button is not auto-default, so focusing it does not make it the default. Only
        // "OK" reacts to the dialog's Enter.
        botao->setAutoDefault(false);
        padrao->setDefault(true);
        QObject::connect(padrao, &QPushButton::clicked, &dialogo, [this] { ++confirmacoes; });
        navegacao->adiciona(campo1);
        // The list is added as TT::Lista, so it keeps its own arrows but leaves on Enter. The
        // check box and the button are added as TT::Destino, and the cases show focus landing on
        // both.
        navegacao->adiciona(lista, TT::Lista);
        navegacao->adiciona(marca, TT::Destino);
        // The disabled and the hidden fields are in the order, and the moves must skip them.
        navegacao->adiciona(desabilitado);
        navegacao->adiciona(oculto);
        navegacao->adiciona(campo2);
        navegacao->adiciona(botao, TT::Destino);
        // Showing and activating the dialog lets setFocus take effect, which focusWidget depends
        // on.
        dialogo.show();
        dialogo.activateWindow();
    }
    void tecla(QWidget* de, Qt::Key k) {
        // Focusing the control first makes the key start from it.
        de->setFocus();
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(de, &e);
    }
};

TEST(TNavegacaoTeclasTest, MovesBetweenUsableControls) {
    struct Caso {
        const char* nome;
        const char* de;
        Qt::Key tecla;
        const char* para;
    };
    const Caso casos[] = {
        {"Enter to the next field", "campo1", Qt::Key_Return, "lista"},
        {"keypad Enter too", "campo1", Qt::Key_Enter, "lista"},
        {"Down to the next field", "campo1", Qt::Key_Down, "lista"},
        {"a list leaves on Enter, onto a check box", "lista", Qt::Key_Return, "marca"},
        {"a list keeps its arrows", "lista", Qt::Key_Down, "lista"},
        {"Up skips hidden and disabled fields", "campo2", Qt::Key_Up, "marca"},
        {"the last field's Enter reaches the button", "campo2", Qt::Key_Return, "botao"},
        {"Up from the first field stays", "campo1", Qt::Key_Up, "campo1"},
    };
    for (const Caso& c : casos) {
        // A fresh screen for each case, so focus and counts from one case never carry over.
        Tela t;
        t.tecla(t.dialogo.findChild<QWidget*>(c.de), c.tecla);
        ASSERT_NE(t.dialogo.focusWidget(), nullptr) << c.nome;
        EXPECT_EQ(t.dialogo.focusWidget()->objectName(), QLatin1String(c.para)) << c.nome;
        EXPECT_EQ(t.confirmacoes, 0) << c.nome;
    }
}

TEST(TNavegacaoTeclasTest, ArrowsLeaveListsWhenAsked) {
    Tela t;
    // With SetasEmListas on, the arrows leave the list too: Down goes to the check box and Up to
    // the first field.
    t.navegacao->SetasEmListas = true;
    t.tecla(t.lista, Qt::Key_Down);
    EXPECT_EQ(t.dialogo.focusWidget(), t.marca);
    t.tecla(t.lista, Qt::Key_Up);
    EXPECT_EQ(t.dialogo.focusWidget(), t.campo1);
}

// With nowhere to go, Enter is still taken: the dialog's default button is not pressed.
TEST(TNavegacaoTeclasTest, EnterWithNowhereToGoIsTaken) {
    Tela t;
    // With the button hidden, campo2 has nothing after it. Enter must keep focus there and still
    // be consumed.
    t.botao->hide();
    t.tecla(t.campo2, Qt::Key_Return);
    EXPECT_EQ(t.dialogo.focusWidget(), t.campo2);
    EXPECT_EQ(t.confirmacoes, 0);
    // A control outside the order keeps the dialog's own Enter.
    auto* fora = new QLineEdit(&t.dialogo);
    fora->show();
    t.tecla(fora, Qt::Key_Return);
    EXPECT_EQ(t.confirmacoes, 1);
}

TEST(TNavegacaoTeclasTest, AScreenJumpComesFirst) {
    Tela t;
    QList<std::pair<QWidget*, bool>> pedidos;
    // Salto is asked first with the control and the direction. Returning true means it moved the
    // focus itself. Returning false falls back to the normal order, which is why Up from campo2
    // still reaches the check box.
    t.navegacao->Salto = [&](QWidget* de, bool avanca) {
        pedidos.append({de, avanca});
        if (de == t.campo1 && avanca) {
            t.campo2->setFocus();
            return true;
        }
        return false;
    };
    t.tecla(t.campo1, Qt::Key_Return);
    EXPECT_EQ(t.dialogo.focusWidget(), t.campo2);
    t.tecla(t.campo2, Qt::Key_Up);
    EXPECT_EQ(t.dialogo.focusWidget(), t.marca);
    // Both requests are recorded in call order.
    EXPECT_EQ(pedidos, (QList<std::pair<QWidget*, bool>>{{t.campo1, true}, {t.campo2, false}}));
}

// The plain form: every control a field, in the given order.
TEST(TNavegacaoTeclasTest, PlainOrder) {
    QDialog d;
    auto* a = new QLineEdit(&d);
    auto* b = new QComboBox(&d);
    auto* c = new QLineEdit(&d);
    auto* l = new QVBoxLayout(&d);
    l->addWidget(a);
    l->addWidget(b);
    l->addWidget(c);
    // The plain form treats the combo box as an ordinary field, so Down leaves it, unlike a
    // TT::Lista control.
    NavegaComTeclas({a, b, c});
    d.show();
    d.activateWindow();
    b->setFocus();
    QKeyEvent baixo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(b, &baixo);
    EXPECT_EQ(d.focusWidget(), c);
    QKeyEvent cima(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(c, &cima);
    EXPECT_EQ(d.focusWidget(), b);
}

} // namespace
