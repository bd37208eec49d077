// The re-send marks screen offscreen, with scripted answers and a scripted lookup.
#include "entities/ui/TfrmReenvio.h"
#include "components/ui/TDBGrid.h"
#include "core/Mensagens.h"
#include "tests/entities/FixtureCarga.h"
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

namespace {

// Fixture that, after FixtureCarga's setup, builds the screen on `*dm`, sends its dialogs to a
// scripted messenger and replaces its record lookup with a lambda.
class TelaReenvio : public FixtureCarga {
protected:
    void SetUp() override {
        FixtureCarga::SetUp();
        // The messenger is set before the screen exists and cleared only after it is destroyed, so
        // every dialog the screen raises during a test reaches the script.
        DefineMensageiro(&mensageiro);
        tela = std::make_unique<TfrmReenvio>(*dm);
        // Each lookup appends the requested kind, as an int, to `tipos` and returns `escolha`. An
        // empty optional stands for a lookup the user cancelled.
        tela->escolheRegistro = [this](TTipoCadastroReenvio t) -> std::optional<TChaveReenvio> {
            tipos << static_cast<int>(t);
            return escolha;
        };
    }
    void TearDown() override {
        // Teardown runs in the reverse order of SetUp: the screen first, then the messenger, then
        // the base fixture the screen was built on.
        tela.reset();
        DefineMensageiro(nullptr);
        FixtureCarga::TearDown();
    }
    // The month is 1-based here while the combo is 0-based. For example, escolhe(3, 0, 1) selects
    // month index 2, kind 0 and status index 1.
    void escolhe(int mes, int tipo, int status) {
        tela->RzMes->setCurrentIndex(mes - 1);
        tela->COMBOTIPO->setCurrentIndex(tipo);
        tela->cbTipo->setCurrentIndex(status);
    }
    // Returns a null QString when nothing was recorded, so a comparison fails instead of reading
    // from an empty list.
    QString ultima() const { return mensageiro.textos().isEmpty() ? QString() : mensageiro.textos().last(); }

    TMensageiroRoteiro mensageiro;
    std::unique_ptr<TfrmReenvio> tela;
    // Empty by default, so a click without setting it reaches the lookup but marks nothing.
    std::optional<TChaveReenvio> escolha;
    QList<int> tipos;
};

// The add button checks month, then kind, then status, in that order. Each missing choice is
// reported and stops the button before the lookup.
TEST_F(TelaReenvio, MissingChoicesAreReportedAndNothingChanges) {
    tela->RzBitBtn3->click();
    EXPECT_EQ(ultima(), QString::fromUtf8("Selecione um Mês de Referência antes de adicionar um registro!"));
    tela->RzMes->setCurrentIndex(2);
    tela->RzBitBtn3->click();
    EXPECT_EQ(ultima(), "Selecione um Tipo de Cadastro antes de adicionar um registro!");
    tela->COMBOTIPO->setCurrentIndex(0);
    tela->RzBitBtn3->click();
    EXPECT_EQ(ultima(), "Selecione o Status do Reenvio antes de adicionar um registro!");
    // None of the three clicks reached the lookup, and no supplier was marked for month 3.
    EXPECT_TRUE(tipos.isEmpty());
    EXPECT_EQ(conta("DESFOR", "REENVIO = 3"), 0);
}

TEST_F(TelaReenvio, MarksAChosenSupplierAndListsIt) {
    escolhe(3, 0, 1);
    EXPECT_EQ(tela->StatusBar1->currentMessage(), "Nenhum Registro Selecionado pra Reenvio");
    // Supplier code 4; the second part of the key is empty for this kind.
    escolha = TChaveReenvio{4, {}};
    tela->RzBitBtn3->click();
    // The click made exactly one lookup, for kind 0.
    EXPECT_EQ(tipos, QList<int>{0});
    // Status index 1 is stored as "ALTERACAO" in TIPOREENVIO.
    EXPECT_EQ(valor("SELECT TIPOREENVIO FROM DESFOR WHERE CODIF = 4 AND REENVIO = 3").toString(),
              "ALTERACAO");
    ASSERT_EQ(tela->wwDBGrid1->model()->rowCount(), 1);
    // The column is found by its field name, so the check does not depend on column order.
    EXPECT_EQ(tela->wwDBGrid1->model()->index(0, tela->wwDBGrid1->colunaDoCampo("CODIGO")).data().toString(),
              "4");
    EXPECT_EQ(tela->StatusBar1->currentMessage(), "1 Registro Selecionado para Reenvio");

    // a cancelled lookup marks nothing
    escolha.reset();
    // The mark count stays at 1, because the cancelled lookup added nothing.
    tela->RzBitBtn3->click();
    EXPECT_EQ(conta("DESFOR", "REENVIO = 3"), 1);
}

TEST_F(TelaReenvio, MarkAllAsksAndNoLeavesEverything) {
    escolhe(3, 0, 0);
    // With CkAdiciona checked, the button asks a confirmation question and marks the whole
    // register instead of one looked-up record.
    tela->CkAdiciona->setChecked(true);
    mensageiro.responde(mrNo);
    tela->RzBitBtn3->click();
    EXPECT_EQ(ultima(),
              QString::fromUtf8("Deseja adicionar todo o cadastro de Fornecedor com o status INCLUSÃO?"));
    EXPECT_EQ(conta("DESFOR", "REENVIO = 3"), 0);
    mensageiro.responde(mrYes);
    tela->RzBitBtn3->click();
    // The yes answer marks every DESFOR row with month 3, and the grid lists all of them.
    EXPECT_EQ(conta("DESFOR", "REENVIO = 3"), conta("DESFOR"));
    EXPECT_EQ(tela->wwDBGrid1->model()->rowCount(), conta("DESFOR"));
}

TEST_F(TelaReenvio, RemoveSelectionAllOrNothing) {
    TMarcasReenvio m(dm->Conexao);
    // Suppliers 1 and 3 are marked for month 3 and supplier 4 for month 5.
    m.Marca(TTipoCadastroReenvio::Fornecedores, 3, "INCLUSAO", {1, {}});
    m.Marca(TTipoCadastroReenvio::Fornecedores, 3, "INCLUSAO", {3, {}});
    m.Marca(TTipoCadastroReenvio::Fornecedores, 5, "INCLUSAO", {4, {}});

    // no list open: nothing happens
    tela->COMBOTIPO->setCurrentIndex(0);
    mensageiro.responde(mrYes);
    // With a kind chosen but no month, no list is open, so even a yes answer removes nothing.
    tela->RzBitBtn1->click();
    EXPECT_EQ(conta("DESFOR", "REENVIO IS NOT NULL"), 4); // the demo's own mark of supplier 2 too

    escolhe(3, 0, 0);
    // Month 3 lists only suppliers 1 and 3. Supplier 4's month-5 mark is not shown.
    ASSERT_EQ(tela->wwDBGrid1->model()->rowCount(), 2);
    mensageiro.responde(mrCancel);
    tela->RzBitBtn1->click();
    EXPECT_EQ(conta("DESFOR", "REENVIO = 3"), 2);

    // The answer sets the scope: no removes only the selected row (row 1, supplier 3), and yes
    // then clears the marks of every month, including the demo's own.
    tela->wwDBGrid1->selectRow(1);
    mensageiro.responde(mrNo);
    tela->RzBitBtn1->click();
    // LIST joins the codes still marked, and only "1" remains.
    EXPECT_EQ(valor("SELECT LIST(CODIF) FROM DESFOR WHERE REENVIO = 3").toString(), "1");
    EXPECT_EQ(tela->wwDBGrid1->model()->rowCount(), 1);

    mensageiro.responde(mrYes);
    tela->RzBitBtn1->click();
    EXPECT_EQ(conta("DESFOR", "REENVIO IS NOT NULL"), 0);
    EXPECT_EQ(tela->StatusBar1->currentMessage(), "Nenhum Registro Selecionado pra Reenvio");
}

TEST_F(TelaReenvio, ApplicationCodeAndAmendmentKeysReachTheMarks) {
    // Month index 1, kind 3 and status 0. The key is a pair of strings stored in VINGRUPO and
    // VINCODIGO.
    escolhe(2, 3, 0);
    escolha = TChaveReenvio{"265", "002"};
    tela->RzBitBtn3->click();
    EXPECT_EQ(conta("VINCODIGO", "REENVIO = 2 AND VINGRUPO = '265' AND VINCODIGO = '002'"), 1);
    ASSERT_EQ(tela->wwDBGrid1->model()->rowCount(), 1);
    mensageiro.responde(mrNo);
    // The no answer removes the single listed mark, which leaves month 2 with none.
    tela->RzBitBtn1->click();
    EXPECT_EQ(conta("VINCODIGO", "REENVIO = 2"), 0);
}

// Each kind's list shows its columns under plain titles, never a column's database name, with the lookups'
// alternating colours; the commitments' internal key is declared hidden.
TEST_F(TelaReenvio, EveryKindListsItsColumnsUnderPlainTitles) {
    struct Caso {
        int tipo;
        QStringList titulos;
    };
    const QString status = "Status", mes = QString::fromUtf8("Mês"), valor = "Valor";
    const Caso casos[] = {
        {0, {QString::fromUtf8("Código"), "CPF/CNPJ", "Nome", mes, status}},
        {1, {"Contrato", "Objeto", valor, mes, status}},
        {2, {QString::fromUtf8("Convênio"), QString::fromUtf8("Especificação"), valor, mes, status}},
        {3,
         {"Grupo", "Nome do Grupo", QString::fromUtf8("Código"), QString::fromUtf8("Nome do Código"),
          status}},
        {4,
         {"Conta", "Recurso", QString::fromUtf8("Conta Contábil"), QString::fromUtf8("Título da Conta"),
          status}},
        {5, {"Empenho", "Tipo", QString::fromUtf8("Histórico"), "Data", valor, status}},
        {6, {"Contrato", "Data", QString::fromUtf8("Descrição"), valor, mes, status}},
        {7, {QString::fromUtf8("Convênio"), "Data", QString::fromUtf8("Descrição"), valor, mes, status}},
    };
    // A month is chosen first, because without one no list opens and there would be no columns to
    // read.
    tela->RzMes->setCurrentIndex(2);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        tela->COMBOTIPO->setCurrentIndex(c.tipo);
        QStringList vistos;
        // Only the visible columns are read, in display order, so a hidden column never appears in
        // `vistos`.
        for (const TColunaGrade& g : tela->wwDBGrid1->ColunasVisiveis())
            vistos << g.titulo;
        EXPECT_EQ(vistos, c.titulos);
    }
    TMarcasReenvio m(dm->Conexao);
    m.Marca(TTipoCadastroReenvio::Fornecedores, 3, "INCLUSAO", {1, {}});
    m.Marca(TTipoCadastroReenvio::Fornecedores, 3, "INCLUSAO", {3, {}});
    // Choosing kind 0 again reloads the list, so the two new marks appear.
    tela->COMBOTIPO->setCurrentIndex(0);
    const QAbstractItemModel* g = tela->wwDBGrid1->model();
    ASSERT_EQ(g->rowCount(), 2);
    // Neighbouring rows get different background colours.
    EXPECT_EQ(g->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xEF, 0xEF, 0xE6));
    EXPECT_EQ(g->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xF7, 0xF7, 0xEF));
    // a click on a title sorts by it and marks it
    tela->wwDBGrid1->horizontalHeader()->sectionClicked(tela->wwDBGrid1->colunaDoCampo("CODIGO"));
    EXPECT_EQ(tela->wwDBGrid1->campoOrdenado(), "CODIGO");
    tela->wwDBGrid1->horizontalHeader()->sectionClicked(tela->wwDBGrid1->colunaDoCampo("CODIGO"));
    // A second click reverses the order, so supplier 3 comes before supplier 1.
    EXPECT_EQ(g->index(0, tela->wwDBGrid1->colunaDoCampo("CODIGO")).data().toString(), "3") << "descending";
}

} // namespace
