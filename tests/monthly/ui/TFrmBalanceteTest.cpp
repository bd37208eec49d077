/*
 * Tests TFrmBalancete, both opened from the monthly screen through FixtureTelaMensal and built
 * directly from the data module with a month, a type index and an entity. Recalculating fills the
 * grid and the totals. Switching to type 1 gives the joint view over several entities, and the
 * account filter narrows the rows. Further tests check the entity edit's validation, the grid's
 * columns and formatting, and the check for posted accounts missing from the chart.
 */
#include "monthly/ui/TFrmBalancete.h"
#include "components/ui/TDBGrid.h"
#include "monthly/TDmBalanceteZELTRA.h"
#include "tests/monthly/ui/FixtureTelaMensal.h"
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <map>

namespace {

class TFrmBalanceteTest : public FixtureTelaMensal {
protected:
    // Works like the fixture's w but searches any widget, because the balance window is not the
    // fixture's screen.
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
    // setText does not emit editingFinished, so it is emitted as leaving the field would emit it.
    emit empresa->editingFinished();
    struct Visto {
        int mes = -1, tipo = -1;
        QString entidade;
    } visto;
    // The click opens the balance as a modal dialog and blocks in its loop. This zero-delay timer
    // runs inside that loop, reads the fields and rejects, so the click returns.
    QTimer::singleShot(0, tela.get(), [&visto] {
        auto* b = qobject_cast<TFrmBalancete*>(QApplication::activeModalWidget());
        ASSERT_NE(b, nullptr);
        visto = {em<QComboBox>(b, "RzMes")->currentIndex(), em<QComboBox>(b, "COMBOTIPO")->currentIndex(),
                 em<QLineEdit>(b, "EDITEMPRESA")->text()};
        b->reject();
    });
    w<QPushButton>("btnBalancete")->click();
    // The monthly screen's combo sits at index 2 after mes(3), yet the balance's RzMes shows index
    // 3.
    EXPECT_EQ(visto.mes, 3);
    EXPECT_EQ(visto.tipo, 0);
    EXPECT_EQ(visto.entidade, "1");
}

TEST_F(TFrmBalanceteTest, RecalculatesAndViewsOneEntityAndTheJointBalance) {
    // The form is built directly here, without abre, so the year is written by hand.
    executa("UPDATE CADCLI SET MEXER = 2024");
    TFrmBalancete b(*dm, 3, 0, "1");
    b.show();
    em<QPushButton>(&b, "btnRecalcular")->click();
    auto* grade = em<QTableView>(&b, "grade");
    EXPECT_GT(grade->model()->rowCount(), 0) << mensageiro.textos().join("\n").toStdString();
    EXPECT_FALSE(em<QLabel>(&b, "lblTotais")->text().isEmpty());
    // PAINELGRUPO stays hidden for type 0.
    EXPECT_TRUE(em<QFrame>(&b, "PAINELGRUPO")->isHidden());

    // Type 1 is the joint view, in which the entity panel is hidden.
    em<QComboBox>(&b, "COMBOTIPO")->setCurrentIndex(1);
    EXPECT_TRUE(em<QFrame>(&b, "panelEntidade")->isHidden());
    em<QPushButton>(&b, "btnRecalcular")->click();
    EXPECT_GT(em<QTableView>(&b, "gradeLegenda")->model()->rowCount(), 1)
        << "several entities in the joint view";
    const int todas = grade->model()->rowCount();
    // The filter reacts to setText directly: the rows drop below the full count but some stay.
    em<QLineEdit>(&b, "EDFILTRACONTA")->setText("1");
    EXPECT_LT(grade->model()->rowCount(), todas);
    EXPECT_GT(grade->model()->rowCount(), 0);
}

TEST_F(TFrmBalanceteTest, NonNumericEntityIsRefusedByTheEdit) {
    TFrmBalancete b(*dm, 3, 0, {});
    auto* e = em<QLineEdit>(&b, "EDITEMPRESA");
    e->setFocus();
    // insert edits like typing. The digit is accepted and the quote is refused.
    e->insert("1");
    e->insert("'");
    EXPECT_EQ(e->text(), "1");
    e->clear();
    // With the entity empty, viewing is refused with a message.
    em<QPushButton>(&b, "btnVisualizar")->click();
    EXPECT_TRUE(mensageiro.textos().contains("Informe a Entidade!"));
}

// The grid shows the account through the mask, the entity, the title and both sides of the balances
// (without sign) under plain titles; the signed balances, the month and the keys stay out of sight;
// synthetic accounts are bold.
TEST_F(TFrmBalanceteTest, GridShowsTheMaskedAccountAndTheSidesOfTheBalancesUnderTitles) {
    executa("UPDATE CADCLI SET MEXER = 2024");
    TFrmBalancete b(*dm, 3, 0, "1");
    b.show();
    em<QPushButton>(&b, "btnRecalcular")->click();
    auto* g = em<TDBGrid>(&b, "grade");
    QStringList titulos;
    for (const TColunaGrade& c : g->ColunasVisiveis())
        titulos << c.titulo;
    EXPECT_EQ(titulos, (QStringList{"Conta", "Ent.", "C.C.", QString::fromUtf8("Título"), "Grupo", "ISF",
                                    "Saldo Anterior Devedor", "Saldo Anterior Credor",
                                    QString::fromUtf8("Débito"), QString::fromUtf8("Crédito"),
                                    "Saldo Atual Devedor", "Saldo Atual Credor", "D/C"}));
    QStringList legenda;
    for (const TColunaGrade& c : em<TDBGrid>(&b, "gradeLegenda")->ColunasVisiveis())
        legenda << c.titulo;
    EXPECT_EQ(legenda, (QStringList{"Ent.", "Entidade"}));

    const QAbstractItemModel* m = g->model();
    ASSERT_GT(m->rowCount(), 0);
    // Columns are looked up by field name, so the checks do not depend on column order.
    const auto texto = [&](int r, const char* campo) {
        return m->index(r, g->colunaDoCampo(campo)).data().toString();
    };
    bool sintetica = false;
    for (int r = 0; r < m->rowCount(); ++r) {
        const QString conta = texto(r, "BALCO");
        // Five dots mean six masked segments, as in 1.1.1.11.01.01.
        EXPECT_EQ(conta.count('.'), 5) << conta.toStdString();
        // The entity shows as two digits, zero-padded.
        EXPECT_EQ(texto(r, "UG"), "01");
        const QString final = texto(r, "SALDO_FINAL");
        const QString d = texto(r, "SALDO_FINAL_D"), c = texto(r, "SALDO_FINAL_C");
        // A debit balance shows on D, a credit one on C without its sign, the other side zero.
        if (final.startsWith('-')) {
            EXPECT_EQ(d, "0,00") << conta.toStdString();
            EXPECT_EQ(c, final.mid(1)) << conta.toStdString();
        } else {
            EXPECT_EQ(c, "0,00") << conta.toStdString();
            EXPECT_EQ(d, final) << conta.toStdString();
        }
        const bool negrito = m->index(r, 0).data(Qt::FontRole).value<QFont>().bold();
        // TIPO is read from the data source because it is not a visible column. Only trimmed "A"
        // rows are drawn in regular weight; all others are bold.
        EXPECT_EQ(negrito, g->DataSource()->valor(r, g->colunaDoCampo("TIPO")).toString().trimmed() != "A")
            << conta.toStdString();
        sintetica = sintetica || negrito;
    }
    EXPECT_TRUE(sintetica) << "the month has synthetic accounts";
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
    // The cases share one form and one database. The insertion persists, so the case with no
    // missing account must run first.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.insercao)
            executa(c.insercao);
        // The messenger is cleared so the equality check sees only this click's messages.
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
