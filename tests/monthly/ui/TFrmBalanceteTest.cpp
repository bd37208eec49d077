#include "monthly/ui/TFrmBalancete.h"
#include "monthly/TDmBalanceteZELTRA.h"
#include "tests/monthly/ui/FixtureTelaMensal.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>

namespace {

class TFrmBalanceteTest : public FixtureTelaMensal {
protected:
    template <class T> static T* em(QWidget* tela, const char* nome) {
        T* r = tela->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(r, nullptr) << nome;
        return r;
    }
};

TEST_F(TFrmBalanceteTest, OpensFromTheMonthlyScreenWithItsMonthPackageAndEntity) {
    abre(2024);
    mes(3);
    tipo(0);
    auto* empresa = w<QLineEdit>("editempresa");
    empresa->setText("1");
    emit empresa->editingFinished();
    struct Visto {
        int mes = -1, tipo = -1;
        QString entidade;
    } visto;
    QTimer::singleShot(0, tela.get(), [&visto] {
        auto* b = qobject_cast<TFrmBalancete*>(QApplication::activeModalWidget());
        ASSERT_NE(b, nullptr);
        visto = {em<QComboBox>(b, "RzMes")->currentIndex(), em<QComboBox>(b, "COMBOTIPO")->currentIndex(),
                 em<QLineEdit>(b, "EDITEMPRESA")->text()};
        b->reject();
    });
    w<QPushButton>("btnBalancete")->click();
    EXPECT_EQ(visto.mes, 3);
    EXPECT_EQ(visto.tipo, 0);
    EXPECT_EQ(visto.entidade, "1");
}

TEST_F(TFrmBalanceteTest, RecalculatesAndViewsOneEntityAndTheJointBalance) {
    executa("UPDATE CADCLI SET MEXER = 2024");
    TFrmBalancete b(*dm, 3, 0, "1");
    b.show();
    em<QPushButton>(&b, "btnRecalcular")->click();
    auto* grade = em<QTableView>(&b, "grade");
    EXPECT_GT(grade->model()->rowCount(), 0) << mensageiro.textos().join("\n").toStdString();
    EXPECT_FALSE(em<QLabel>(&b, "lblTotais")->text().isEmpty());
    EXPECT_TRUE(em<QFrame>(&b, "PAINELGRUPO")->isHidden());

    em<QComboBox>(&b, "COMBOTIPO")->setCurrentIndex(1);
    EXPECT_TRUE(em<QFrame>(&b, "panelEntidade")->isHidden());
    em<QPushButton>(&b, "btnRecalcular")->click();
    EXPECT_GT(em<QTableView>(&b, "gradeLegenda")->model()->rowCount(), 1)
        << "several entities in the joint view";
    const int todas = grade->model()->rowCount();
    em<QLineEdit>(&b, "EDFILTRACONTA")->setText("1");
    EXPECT_LT(grade->model()->rowCount(), todas);
    EXPECT_GT(grade->model()->rowCount(), 0);
}

TEST_F(TFrmBalanceteTest, NonNumericEntityIsRefusedByTheEdit) {
    TFrmBalancete b(*dm, 3, 0, {});
    auto* e = em<QLineEdit>(&b, "EDITEMPRESA");
    e->setFocus();
    e->insert("1");
    e->insert("'");
    EXPECT_EQ(e->text(), "1");
    e->clear();
    em<QPushButton>(&b, "btnVisualizar")->click();
    EXPECT_TRUE(mensageiro.textos().contains("Informe a Entidade!"));
}

} // namespace
