#include "monthly/ui/TFrmBalancete.h"
#include "monthly/TDmBalanceteZELTRA.h"
#include "tests/monthly/ui/FixtureTelaMensal.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <map>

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

TEST_F(TFrmBalanceteTest, GridShowsTheMaskedAccountAndTheComputedColumns) {
    executa("UPDATE CADCLI SET MEXER = 2024");
    TFrmBalancete b(*dm, 3, 0, "1");
    b.show();
    em<QPushButton>(&b, "btnRecalcular")->click();
    const QAbstractItemModel* m = em<QTableView>(&b, "grade")->model();
    ASSERT_GT(m->rowCount(), 0);
    std::map<QString, int> coluna;
    for (int c = 0; c < m->columnCount(); ++c)
        coluna[m->headerData(c, Qt::Horizontal).toString()] = c;
    for (const char* nome :
         {"BALCO", "CC", "SALDO_INICIAL_D", "SALDO_INICIAL_C", "SALDO_FINAL_D", "SALDO_FINAL_C"})
        ASSERT_TRUE(coluna.count(nome)) << nome;
    for (int r = 0; r < m->rowCount(); ++r) {
        const QString conta = m->index(r, coluna["BALCO"]).data().toString();
        EXPECT_EQ(conta.count('.'), 5) << conta.toStdString();
        const QString final = m->index(r, coluna["SALDO_FINAL"]).data().toString();
        const QString d = m->index(r, coluna["SALDO_FINAL_D"]).data().toString();
        const QString c = m->index(r, coluna["SALDO_FINAL_C"]).data().toString();
        // A debit balance shows on D, a credit one on C still negative, the other side zero.
        if (final.startsWith('-')) {
            EXPECT_EQ(d, "0,00") << conta.toStdString();
            EXPECT_TRUE(c.startsWith('-')) << conta.toStdString() << " " << c.toStdString();
        } else
            EXPECT_EQ(c, "0,00") << conta.toStdString();
    }
}

// "Contas Inexistentes com Lançamento" says so when it finds none, and lists the lines when it finds some.
TEST_F(TFrmBalanceteTest, MissingAccountsCheckSaysWhenItFindsNone) {
    TFrmBalancete b(*dm, 3, 0, "1");
    b.show();
    auto* memo = em<QPlainTextEdit>(&b, "memo1");
    const QString nenhuma =
        QString::fromUtf8("Nenhuma conta inexistente no plano de contas com lançamento foi encontrada.");
    const struct {
        const char* caso;
        const char* insercao;
        bool acha;
    } casos[] = {
        {"every posted account in the chart", nullptr, false},
        {"an account missing from the chart",
         "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, DISCRI, BALCO, DEBIT, CREDI) VALUES (99001, 1, "
         "'2024-03-05', 1, 'LANCAMENTO SEM CONTA', '999990101', 10.00, 0.00)",
         true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.insercao)
            executa(c.insercao);
        mensageiro.limpa();
        em<QPushButton>(&b, "btnContasInexistentes")->click();
        if (c.acha) {
            EXPECT_TRUE(memo->toPlainText().contains("CONTA N.º 999990101"))
                << memo->toPlainText().toStdString();
            EXPECT_FALSE(mensageiro.textos().contains(nenhuma));
        } else {
            EXPECT_TRUE(memo->toPlainText().isEmpty()) << memo->toPlainText().toStdString();
            EXPECT_EQ(mensageiro.textos(), QStringList{nenhuma});
        }
    }
}

} // namespace
