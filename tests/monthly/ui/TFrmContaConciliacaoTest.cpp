/*
 * Tests the reconciliation-account choice screen against the fixture's database. Each test opens
 * the screen for a month with entity "1" and drives its buttons, search edits and context action.
 * It then checks both grids and the SIT value stored for each account and month in
 * DESCON_CONCILIA. The fixture reads SIT straight from the table, so the tests check what the
 * screen wrote and not only what it shows. TearDown destroys the screen before the base fixture's
 * own TearDown runs, because the screen was built over the fixture's data module.
 */
#include "monthly/ui/TFrmContaConciliacao.h"
#include "components/ui/TDBGrid.h"
#include "tests/monthly/ui/FixtureTelaMensal.h"
#include <QAction>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

class TelaContaConciliacao : public FixtureTelaMensal {
public:
    void abreEscolha(const QString& mes) {
        // The entity is always "1". Assigning to the unique_ptr destroys any screen the test
        // opened before.
        escolha = std::make_unique<TFrmContaConciliacao>(*dm, "1", mes);
        escolha->show();
    }
    // Looks the grid up by object name among all of the screen's descendants.
    TDBGrid* grade(const char* nome) { return escolha->findChild<TDBGrid*>(QString::fromLatin1(nome)); }
    // Only visible columns count, in ColunasVisiveis order, so hidden columns never appear in the
    // expected title lists.
    static QStringList titulos(const TDBGrid* g) {
        QStringList r;
        for (const TColunaGrade& c : g->ColunasVisiveis())
            r << c.titulo;
        return r;
    }
    QString sit(int conta, const QString& mes) {
        TConsulta q(dm->Conexao, "SELECT SIT FROM DESCON_CONCILIA WHERE CONTA = :C AND MES = :M");
        q.setParam("C", conta);
        q.setParam("M", mes);
        q.abre();
        // A missing row reads as an empty string, which the tests use for "not chosen in that
        // month": for example sit(4, "03") is "" after the add is refused.
        return q.eof() ? QString() : q.texto("SIT");
    }
    void TearDown() override {
        escolha.reset();
        FixtureTelaMensal::TearDown();
    }
    std::unique_ptr<TFrmContaConciliacao> escolha;
};

// March starts with one account on each side. Adding account 4 is refused because no
// reconciliation was sent for it in February, and no row is written.
TEST_F(TelaContaConciliacao, MarchShowsBothListsAndRefusesAnAccountNotSentInFebruary) {
    abreEscolha("03");
    EXPECT_EQ(escolha->findChild<QLabel*>("lblMes")->text(), "Mês de Referência: MARÇO");
    EXPECT_EQ(grade("gradeSuperior")->model()->rowCount(), 1);
    EXPECT_EQ(grade("gradeInferior")->model()->rowCount(), 1);
    EXPECT_EQ(
        titulos(grade("gradeSuperior")),
        (QStringList{"Conta Reduzida", "Conta Completa", QString::fromUtf8("Descrição"),
                     QString::fromUtf8("Conta Contábil"), QString::fromUtf8("Mov. Crédito"),
                     QString::fromUtf8("Móv. Débito"), "Sld.conforme Banco", "Sld.conforme Contabilidade",
                     QString::fromUtf8("Possui Lançamentos não Compensados")}));
    EXPECT_EQ(titulos(grade("gradeInferior")),
              (QStringList{"Conta Reduzida", "Conta Completa", QString::fromUtf8("Descrição"),
                           QString::fromUtf8("Conta Contábil"), QString::fromUtf8("Situação")}));
    // The column is found by field name, so the check holds whatever order the grid shows its
    // columns in.
    const int situacao = grade("gradeInferior")->colunaDoCampo("SITUACAO");
    EXPECT_EQ(grade("gradeInferior")->model()->index(0, situacao).data().toString(), "SELECIONADO");
    // No row is selected explicitly; the upper grid has a single row, and the expected message
    // names it as account 4.
    escolha->findChild<QPushButton*>("btnAdiciona")->click();
    EXPECT_EQ(mensageiro.textos(), QStringList{"Não foi enviada Conciliação da Conta 4 no mês anterior!!!"});
    EXPECT_EQ(sit(4, "03"), "");
}

TEST_F(TelaContaConciliacao, JanuaryAddsRemovesAndRefusesASentAccount) {
    // Nothing sent after January, so January's choice can be unblocked below.
    executa("DELETE FROM DESCON_CONCILIA WHERE MES <> '01'");
    abreEscolha("01");
    // January offers two accounts, 1 and 4, and "add all" below moves both to the lower list with
    // SIT 'S'.
    EXPECT_EQ(grade("gradeSuperior")->model()->rowCount(), 2);
    escolha->findChild<QPushButton*>("btnAdicionaTodas")->click();
    EXPECT_EQ(sit(1, "01"), "S");
    EXPECT_EQ(sit(4, "01"), "S");
    EXPECT_EQ(grade("gradeSuperior")->model()->rowCount(), 0);
    EXPECT_EQ(grade("gradeInferior")->model()->rowCount(), 2);
    // Marks account 1 as sent ('E') directly in the table. carrega reloads the screen so the lower
    // grid shows it as ENVIADO.
    executa("UPDATE DESCON_CONCILIA SET SIT = 'E' WHERE CONTA = 1 AND MES = '01'");
    escolha->carrega();
    // The sent row stands out; the waiting one keeps the list's alternating colours.
    const QAbstractItemModel* inferior = grade("gradeInferior")->model();
    const int situacao = grade("gradeInferior")->colunaDoCampo("SITUACAO");
    for (int l = 0; l < inferior->rowCount(); ++l) {
        const bool enviado = inferior->index(l, situacao).data().toString() == "ENVIADO";
        // The expected stripe alternates by row: even rows get one shade and odd rows the other. A
        // sent row instead carries the highlight colour on every column.
        const QColor propria = l % 2 == 0 ? QColor(239, 239, 230) : QColor(247, 247, 239);
        for (int c = 0; c < inferior->columnCount(); ++c)
            EXPECT_EQ(inferior->index(l, c).data(Qt::BackgroundRole).value<QColor>(),
                      enviado ? QColor(166, 202, 240) : propria)
                << l << " " << c;
    }
    // Row 0 is account 1, the one set to 'E'. The refusal message and SIT staying "E" show that
    // removal is blocked.
    grade("gradeInferior")->selectRow(0);
    escolha->findChild<QPushButton*>("btnRetira")->click();
    EXPECT_EQ(mensageiro.textos().last(), "Registro já enviado ao Zeltra!!!");
    EXPECT_EQ(sit(1, "01"), "E");
    // The unlock action turns the sent row back to 'S', which is what lets "remove all" clear both
    // rows next.
    escolha->findChild<QAction*>("Desbloquear1")->trigger();
    EXPECT_EQ(sit(1, "01"), "S");
    escolha->findChild<QPushButton*>("btnRetiraTodas")->click();
    EXPECT_EQ(sit(1, "01"), "");
    EXPECT_EQ(sit(4, "01"), "");
}

// The upper list's search edits combine. Edit 2 with "IPTU" leaves 1 row, adding "1" in edit 0
// leaves 0 rows, and clearing both brings back all 2 rows.
TEST_F(TelaContaConciliacao, SearchFieldsNarrowTheUpperList) {
    abreEscolha("01");
    escolha->findChild<QLineEdit*>("edFiltroSup2")->setText("IPTU");
    EXPECT_EQ(grade("gradeSuperior")->model()->rowCount(), 1);
    escolha->findChild<QLineEdit*>("edFiltroSup0")->setText("1");
    EXPECT_EQ(grade("gradeSuperior")->model()->rowCount(), 0);
    escolha->findChild<QLineEdit*>("edFiltroSup0")->clear();
    escolha->findChild<QLineEdit*>("edFiltroSup2")->clear();
    EXPECT_EQ(grade("gradeSuperior")->model()->rowCount(), 2);
}

// The account March starts with was sent in February: a user who removes it can add it back.
TEST_F(TelaContaConciliacao, MarchsChosenAccountCanBeRemovedAndAddedBack) {
    abreEscolha("03");
    grade("gradeInferior")->selectRow(0);
    escolha->findChild<QPushButton*>("btnRetira")->click();
    EXPECT_EQ(sit(1, "03"), "");
    QAbstractItemModel* superior = grade("gradeSuperior")->model();
    // -1 means not found. The loop keeps the last match, and trimmed() discards padding around the
    // account code.
    int linha = -1;
    for (int i = 0; i < superior->rowCount(); ++i)
        if (superior->index(i, grade("gradeSuperior")->colunaDoCampo("CONTA")).data().toString().trimmed() ==
            "1")
            linha = i;
    ASSERT_GE(linha, 0);
    grade("gradeSuperior")->selectRow(linha);
    escolha->findChild<QPushButton*>("btnAdiciona")->click();
    // An empty message list shows the add passed the previous-month check this time.
    EXPECT_EQ(mensageiro.textos(), QStringList());
    EXPECT_EQ(sit(1, "03"), "S");
}

} // namespace
