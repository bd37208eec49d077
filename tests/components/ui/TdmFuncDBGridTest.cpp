/*
 * Exercises TdmFuncDBGrid against real TDBGrid widgets over an in-memory TClientDataSet. It covers
 * the popup entries it adds, the column layout it saves to and reads back from a per-screen file
 * in the program folder, and the QORN.INI flag that pins a grid to its default. It also covers
 * search and sum over a column and the listing ImprimeListaDBGrid sends to the report interface.
 * addFuncDBGrid registers a grid and applies any saved layout; salvaFuncDBGrid writes the current
 * one back. The last tests cover declared grids: fixed columns, row rules, computed columns and
 * formats.
 */
#include "components/ui/TdmFuncDBGrid.h"
#include "components/IInterfaceRelatorios.h"
#include "components/TLayoutRelatorio.h"
#include "components/TRelatorio.h"
#include "components/ui/TDBGrid.h"
#include "core/Configuracao.h"
#include "core/FormataExibicao.h"
#include "core/Mensagens.h"
#include "core/TClientDataSet.h"
#include "core/TIniFile.h"
#include "core/TPacoteDados.h"
#include "tests/support/MensageiroTeste.h"
#include "tests/support/PalavrasPDF.h"
#include <QFile>
#include <QFont>
#include <QHeaderView>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The preview writes the report to a PDF file, so the test can read what would have been shown.
class InterfacePDF : public TInterfaceRelatoriosSemTela {
public:
    // Where visualiza writes the PDF; SetUp points it into the temporary folder.
    QString arquivo;
    int paginas = 0;
    // Counts calls to desenha; BothFlagsFalseOpensTheDesigner expects exactly one.
    int desenhos = 0;
    // Instead of showing a window, the preview renders the report to arquivo, which TextoPDF and
    // PaginasPDF later read.
    void visualiza(TRelatorio& r) override { r.GeraPDF(arquivo); }
    bool desenha(TLayoutRelatorio&, const QStringList&) override {
        ++desenhos;
        return false;
    }
};

class TdmFuncDBGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Layout files and QORN.INI are read from and written to the program folder, so each test
        // starts with a fresh empty one and sees nothing saved by another test.
        DefinePastaPrograma(dir.path());
        // Registers tela as the report interface, so previews and the designer reach InterfacePDF.
        DefineInterfaceRelatorios(&tela);
        tela.arquivo = dir.filePath("lista.pdf");
        // Form and grid object names make the layout key: FrmSelecaoLicit plus DBGrid1 gives
        // FrmSelecaoLicitDBGrid1.grd and the QORN.INI key of the same name.
        form.setObjectName("FrmSelecaoLicit");
        // Eight fields in a trial-balance shape: the SALDO fields, DEBITO and CREDITO are Real so
        // Soma and amount formats apply, the rest text of size 60. This order fixes the logical
        // column indexes the tests use, e.g. 3 is DEBITO, 6 NATUREZA, 7 NIVEL.
        for (const char* c : {"CONTA", "DESCRICAO", "SALDO_ANTERIOR", "DEBITO", "CREDITO", "SALDO_ATUAL",
                              "NATUREZA", "NIVEL"})
            ds.defineCampo(c,
                           QByteArray(c).startsWith("SALDO") || QByteArray(c) == "DEBITO" ||
                                   QByteArray(c) == "CREDITO"
                               ? TTipoCampo::Real
                               : TTipoCampo::Texto,
                           60);
        ds.createDataSet();
    }
    void TearDown() override {
        // Clears both global settings before tela and dir are destroyed with the fixture, so no
        // later code reaches them.
        DefineInterfaceRelatorios(nullptr);
        DefinePastaPrograma({});
    }
    // Loaded in one package, as a query result would be.
    void preenche(int linhas) {
        TPacoteDados p;
        p.campos = ds.campos();
        // Row i: CONTA is "1" plus i zero-padded to 8 digits (i = 3 gives "100000003"),
        // SALDO_ANTERIOR i*10.5, DEBITO 1, CREDITO 2, SALDO_ATUAL i*10.5-1 (row 0 is -1, the only
        // negative, row 2 is 20), NATUREZA "D", NIVEL "7".
        for (int i = 0; i < linhas; ++i)
            p.linhas.push_back({QString("1%1").arg(i, 8, 10, QChar('0')),
                                QString::fromUtf8("Conta contábil número %1").arg(i), i * 10.5, 1.0, 2.0,
                                i * 10.5 - 1, "D", "7"});
        ds.carregaPacote(p);
    }
    std::unique_ptr<TDBGrid> novaGrade() {
        // Parented to form; the returned unique_ptr deletes it at the end of the test, before the
        // fixture's form goes away.
        auto g = std::make_unique<TDBGrid>(&form);
        g->setObjectName("DBGrid1");
        g->setDataSource(&ds);
        return g;
    }
    // Declared first, so it is destroyed after all the members below.
    QTemporaryDir dir;
    MensageiroTeste mensageiro;
    InterfacePDF tela;
    QWidget form;
    TClientDataSet ds;
    TdmFuncDBGrid funcoes;
};

TEST_F(TdmFuncDBGridTest, MenuEntriesFollowTheScreensOwn) {
    auto grade = novaGrade();
    // The screen's own menu, owned by the grid so it is deleted with it.
    auto* menu = new QMenu(grade.get());
    menu->addAction("Marcar");
    menu->addAction("Desmarcar");
    grade->setPopupMenu(menu);
    funcoes.addFuncDBGrid(&form, grade.get());
    QStringList textos;
    for (QAction* a : menu->actions())
        textos << (a->isSeparator() ? "-" : a->text());
    // The screen's entries stay first, then one separator, then the shared entries in
    // kEntradasFuncDBGrid order.
    EXPECT_EQ(textos, QStringList({"Marcar", "Desmarcar", "-"}) + kEntradasFuncDBGrid);

    auto sem = novaGrade();
    // A grid without a popup menu gets one holding only the shared entries, with no leading
    // separator.
    funcoes.addFuncDBGrid(&form, sem.get());
    ASSERT_NE(sem->PopupMenu(), nullptr);
    EXPECT_EQ(sem->PopupMenu()->actions().size(), kEntradasFuncDBGrid.size());
}

TEST_F(TdmFuncDBGridTest, ColumnLayoutFileRoundTrip) {
    preenche(3);
    auto grade = novaGrade();
    funcoes.addFuncDBGrid(&form, grade.get());
    // moveSection changes the visual order only; logical section 3 is DEBITO. Section 1
    // (DESCRICAO) is resized and 6 (NATUREZA) hidden, so order, width and visibility all go
    // through the file.
    grade->horizontalHeader()->moveSection(3, 0); // DEBITO first
    grade->horizontalHeader()->resizeSection(1, 321);
    grade->horizontalHeader()->setSectionHidden(6, true);
    funcoes.salvaFuncDBGrid(&form, grade.get());
    ASSERT_TRUE(QFile::exists(dir.filePath("FrmSelecaoLicitDBGrid1.grd")));

    auto outra = novaGrade();
    // A fresh grid with the same form and grid names reads the file back, so its columns match
    // field by field.
    funcoes.addFuncDBGrid(&form, outra.get());
    EXPECT_EQ(outra->Colunas(), grade->Colunas());
    EXPECT_EQ(outra->Colunas().front().campo, "DEBITO");

    // RestauraPadrao drops the saved layout and returns to dataset order with all eight fields
    // shown.
    TdmFuncDBGrid::RestauraPadrao(*outra);
    EXPECT_EQ(outra->Colunas().front().campo, "CONTA");
    EXPECT_EQ(outra->ColunasVisiveis().size(), 8u);
}

TEST_F(TdmFuncDBGridTest, LayoutWaitsForTheDatasetAndAClosedGridKeepsTheFile) {
    auto grade = novaGrade();
    funcoes.addFuncDBGrid(&form, grade.get());
    grade->horizontalHeader()->moveSection(4, 0); // CREDITO first
    funcoes.salvaFuncDBGrid(&form, grade.get());

    // Screens register their grids before opening the datasets.
    TClientDataSet fechado;
    // Declared after fechado so it is destroyed first, while the dataset it points to still
    // exists.
    TDBGrid cedo(&form);
    cedo.setObjectName("DBGrid1");
    cedo.setDataSource(&fechado);
    // With the dataset closed there are no fields: registering must hold the saved layout back,
    // and saving must leave the file from above as it is rather than write an empty layout over
    // it.
    funcoes.addFuncDBGrid(&form, &cedo);
    funcoes.salvaFuncDBGrid(&form, &cedo);
    for (const char* c :
         {"CONTA", "DESCRICAO", "SALDO_ANTERIOR", "DEBITO", "CREDITO", "SALDO_ATUAL", "NATUREZA", "NIVEL"})
        fechado.defineCampo(c, TTipoCampo::Texto, 10);
    fechado.createDataSet();
    // Once fields exist, atualiza applies the waiting layout; CREDITO first proves the earlier
    // save did not overwrite the file.
    cedo.atualiza();
    EXPECT_EQ(cedo.Colunas().front().campo, "CREDITO");
    TdmFuncDBGrid::RestauraPadrao(cedo);
    EXPECT_EQ(cedo.Colunas().front().campo, "CONTA");
}

TEST_F(TdmFuncDBGridTest, Tag1111KeepsTheDefaultThroughQornIni) {
    auto grade = novaGrade();
    funcoes.addFuncDBGrid(&form, grade.get());
    // A hidden column is saved first, so a file exists whose layout differs from the default.
    grade->horizontalHeader()->setSectionHidden(0, true);
    funcoes.salvaFuncDBGrid(&form, grade.get());
    // With Tag set to kTagLayoutPadrao, saving records true under DBGRID in QORN.INI, keyed by
    // form and grid name.
    grade->Tag = kTagLayoutPadrao;
    funcoes.salvaFuncDBGrid(&form, grade.get());
    EXPECT_TRUE(TIniFile(dir.filePath("QORN.INI")).ReadBool("DBGRID", "FrmSelecaoLicitDBGrid1", false));

    auto outra = novaGrade();
    // The new grid takes the Tag back from QORN.INI and skips the .grd file, so all 8 columns show
    // although column 0 was saved hidden.
    funcoes.addFuncDBGrid(&form, outra.get());
    EXPECT_EQ(outra->Tag, kTagLayoutPadrao);
    EXPECT_EQ(outra->ColunasVisiveis().size(), 8u) << "the saved file is not applied";

    // Clearing the Tag and saving turns the flag off again, as UsaPadrao reports.
    outra->Tag = 0;
    funcoes.salvaFuncDBGrid(&form, outra.get());
    EXPECT_FALSE(TdmFuncDBGrid::UsaPadrao(&form, outra.get()));
}

TEST_F(TdmFuncDBGridTest, CorruptLayoutFileKeepsTheDefault) {
    QFile f(dir.filePath("FrmSelecaoLicitDBGrid1.grd"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A Count with no column entries after it, which is not a usable layout.
    f.write("[Columns]\nCount=3");
    f.close();
    auto grade = novaGrade();
    funcoes.addFuncDBGrid(&form, grade.get());
    // The bad file is ignored: all eight columns stay, and exactly one message goes through
    // MensageiroTeste.
    EXPECT_EQ(grade->ColunasVisiveis().size(), 8u);
    EXPECT_EQ(mensageiro.mostradas().size(), 1u);
}

TEST_F(TdmFuncDBGridTest, FindAndSum) {
    preenche(5);
    auto grade = novaGrade();
    // Localiza takes the grid, a column, the text and a start row, and returns the row found or
    // -1. The text may be part of the cell and case is ignored: "NÚMERO 3" finds "número 3" in row
    // 3, but "numero" without the accent finds nothing.
    EXPECT_EQ(TdmFuncDBGrid::Localiza(*grade, 1, QString::fromUtf8("NÚMERO 3"), 0), 3);
    EXPECT_EQ(TdmFuncDBGrid::Localiza(*grade, 1, "numero", 0), -1);
    // Every CONTA contains "1000000", so the search returns the start row itself, 2; starting at
    // 5, past the last of 5 rows, gives -1.
    EXPECT_EQ(TdmFuncDBGrid::Localiza(*grade, 0, "1000000", 2), 2);
    EXPECT_EQ(TdmFuncDBGrid::Localiza(*grade, 0, "1000000", 5), -1);
    TValor total;
    // Soma over column 2, SALDO_ANTERIOR: 0 + 10.5 + 21 + 31.5 + 42 = 105.
    ASSERT_TRUE(TdmFuncDBGrid::Soma(*grade, 2, total));
    EXPECT_EQ(total.texto(4), "105.0000");
    // A text column cannot be summed, so Soma returns false.
    EXPECT_FALSE(TdmFuncDBGrid::Soma(*grade, 1, total));
}

TEST_F(TdmFuncDBGridTest, TrialBalanceSizedListingToPdfKeepsTheCurrentRecord) {
    // 6000 rows, a trial-balance sized listing spanning many pages.
    preenche(6000);
    // The listing walks the dataset; record 4321 is checked afterwards to prove the cursor is put
    // back.
    ds.setRecNo(4321);
    auto grade = novaGrade();
    // Section 7 is NIVEL; the hidden column must be left out of the listing.
    grade->horizontalHeader()->setSectionHidden(7, true);
    grade->setTitulo("SALDO_ATUAL", "Saldo Atual");
    // true then false asks for a preview, which InterfacePDF turns into a PDF file.
    ASSERT_TRUE(ImprimeListaDBGrid(&ds, grade.get(), &form, true, false, "FrmSelecaoLicitDBGrid1", 8, {}));
    EXPECT_EQ(ds.recNo(), 4321);

    const QString texto = TextoPDF(tela.arquivo);
    EXPECT_TRUE(texto.contains("Saldo Atual")) << texto.left(3000).toStdString();
    // The last row's CONTA, so the listing reached the end; 62.989,50 is that row's
    // SALDO_ANTERIOR, 5999 * 10.5, in the amount format.
    EXPECT_TRUE(texto.contains("100005999"));
    EXPECT_TRUE(texto.contains("62.989,50"));
    EXPECT_FALSE(texto.contains("NIVEL"));
    // Each page break is a form feed in the extracted text; 6000 rows must give more than 50
    // pages.
    EXPECT_GT(texto.count(QChar('\f')), 50);
    // Neighbouring columns apart, the titles inside the page.
    EXPECT_EQ(ProblemasDeDesenho({PaginasPDF(tela.arquivo).front()}, 10), "");
}

TEST_F(TdmFuncDBGridTest, ListingRefusesMoreThan250Fields) {
    TClientDataSet largo;
    // 251 integer fields, all visible, one over the limit.
    for (int i = 0; i < 251; ++i)
        largo.defineCampo(QString("C%1").arg(i), TTipoCampo::Inteiro);
    largo.createDataSet();
    TDBGrid grade(&form);
    grade.setDataSource(&largo);
    // Refused before any report is made: false, one message naming 250, and no PDF written.
    EXPECT_FALSE(ImprimeListaDBGrid(&largo, &grade, &form, true, false, "X", 8, {}));
    ASSERT_EQ(mensageiro.mostradas().size(), 1u);
    EXPECT_TRUE(mensageiro.textos().at(0).contains("250"));
    EXPECT_FALSE(QFile::exists(tela.arquivo));

    // Hiding one column leaves 250 visible, which is accepted, so the limit counts visible
    // columns, not dataset fields.
    grade.horizontalHeader()->setSectionHidden(0, true);
    EXPECT_TRUE(ImprimeListaDBGrid(&largo, &grade, &form, true, false, "X", 8, {}));
}

TEST_F(TdmFuncDBGridTest, BothFlagsFalseOpensTheDesigner) {
    preenche(2);
    auto grade = novaGrade();
    // Neither flag set: the report interface's designer is opened once and no file is written.
    ImprimeListaDBGrid(&ds, grade.get(), &form, false, false, "X", 8, {});
    EXPECT_EQ(tela.desenhos, 1);
    EXPECT_FALSE(QFile::exists(tela.arquivo));
}

} // namespace

namespace {

// A declared grid: only its columns can be seen, a saved layout reorders them but shows no other field,
// the default is the declaration, the row rule colours the text and the format shows the amounts.
TEST_F(TdmFuncDBGridTest, ADeclaredGridShowsItsColumnsAndNothingElse) {
    preenche(3);
    // The same declaration goes on both grids, so a layout saved by one is read under the same
    // columns. Each column gives field, title, width, then a format; a fifth value of true makes
    // its cells bold (checked below), and a sixth of false keeps NATUREZA declared but hidden.
    const auto declara = [](TDBGrid& g) {
        g.declara({{{"SALDO_ATUAL", "Saldo", 90, "#,0.00", true},
                    {"CONTA", "Conta", 80},
                    {"NATUREZA", "Nat.", 30, {}, false, false}},
                   [](const TClientDataSet& d, int linha) {
                       // Row rule: red text when SALDO_ATUAL is negative, otherwise an invalid
                       // QColor, which leaves the foreground unset.
                       return ValorLinhaGrid(d, linha, "SALDO_ATUAL").toDouble() < 0 ? QColor(Qt::red)
                                                                                     : QColor();
                   }});
    };
    const auto campos = [](const std::vector<TColunaGrade>& l) {
        QStringList r;
        for (const TColunaGrade& c : l)
            r << c.campo;
        return r;
    };
    auto grade = novaGrade();
    declara(*grade);
    funcoes.addFuncDBGrid(&form, grade.get());
    // Only declared visible columns show, in declaration order; Colunas still lists the hidden
    // one.
    EXPECT_EQ(campos(grade->ColunasVisiveis()), QStringList({"SALDO_ATUAL", "CONTA"}));
    EXPECT_EQ(campos(grade->Colunas()), QStringList({"SALDO_ATUAL", "CONTA", "NATUREZA"}));
    EXPECT_EQ(grade->titulo("SALDO_ATUAL"), "Saldo");

    // A layout that asks for an undeclared field and the hidden one, in another order.
    grade->AplicaColunas({{"DESCRICAO", "Descrição", 100, true},
                          {"NATUREZA", "Nat.", 30, true},
                          {"CONTA", "Conta", 80, true},
                          {"SALDO_ATUAL", "Saldo", 90, true}});
    // DESCRICAO is not declared and is dropped; NATUREZA, hidden by declaration, shows because the
    // layout asks for it, in the layout's order.
    EXPECT_EQ(campos(grade->ColunasVisiveis()), QStringList({"NATUREZA", "CONTA", "SALDO_ATUAL"}));
    funcoes.salvaFuncDBGrid(&form, grade.get());
    auto outra = novaGrade();
    declara(*outra);
    // The saved layout is read back onto a grid with the same declaration.
    funcoes.addFuncDBGrid(&form, outra.get());
    EXPECT_EQ(campos(outra->ColunasVisiveis()), QStringList({"NATUREZA", "CONTA", "SALDO_ATUAL"}));
    // The default is the declaration again: NATUREZA hidden, SALDO_ATUAL first.
    TdmFuncDBGrid::RestauraPadrao(*outra);
    EXPECT_EQ(campos(outra->ColunasVisiveis()), QStringList({"SALDO_ATUAL", "CONTA"}));

    // Row 0 has a negative balance (-1), row 2 a positive one.
    const int saldo = ds.indiceCampo("SALDO_ATUAL");
    // Model columns follow the dataset's field indexes, not the displayed order, so cells are
    // addressed with indiceCampo.
    const QAbstractItemModel* m = outra->model();
    EXPECT_EQ(m->index(0, saldo).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(m->index(2, saldo).data(Qt::ForegroundRole).isValid());
    EXPECT_TRUE(m->index(2, saldo).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m->index(2, ds.indiceCampo("CONTA")).data(Qt::FontRole).value<QFont>().bold());
    // Row 2's SALDO_ATUAL, 2 * 10.5 - 1 = 20, shown through the column's format.
    EXPECT_EQ(m->index(2, saldo).data().toString(), FormataExibicao(TValor::deTexto("20"), "#,0.00"));
}

// A declared column is never narrower than its title, so no title is cut; a column the user narrowed keeps
// its width through a saved layout; a declared alignment reaches the values.
TEST_F(TdmFuncDBGridTest, DeclaredColumnsShowTheirTitlesWhole) {
    preenche(2);
    auto grade = novaGrade();
    // Declared widths 40 and 60 are narrower than the long titles; the grid widens each column to
    // fit its title. The NATUREZA entry adds a horizontal alignment after its other values.
    grade->declara(
        {{{"SALDO_ANTERIOR", "Saldo Anterior Devedor", 40, "#,0.00"},
          {"CONTA", "Conta", 90},
          {"NATUREZA", "Possui Lançamentos não Compensados", 60, {}, false, true, {}, Qt::AlignHCenter}}});
    funcoes.addFuncDBGrid(&form, grade.get());
    const QHeaderView* h = grade->horizontalHeader();
    // Each declared column's section must be wider than its title's text in the header font.
    for (const TColunaGrade& c : grade->Colunas())
        EXPECT_GT(h->sectionSize(grade->colunaDoCampo(c.campo)), h->fontMetrics().horizontalAdvance(c.titulo))
            << c.titulo.toStdString();

    const int saldo = grade->colunaDoCampo("SALDO_ANTERIOR");
    // 30 is below the title's width, yet the user's width must be kept.
    grade->horizontalHeader()->resizeSection(saldo, 30);
    funcoes.salvaFuncDBGrid(&form, grade.get());
    auto outra = novaGrade();
    // declaracao hands back the declaration, so the second grid has the same columns and the same
    // title-width rule.
    outra->declara(grade->declaracao());
    funcoes.addFuncDBGrid(&form, outra.get());
    // A saved width wins over the title minimum when a layout is read back.
    EXPECT_EQ(outra->horizontalHeader()->sectionSize(saldo), 30);

    const QAbstractItemModel* m = grade->model();
    // The declared horizontal alignment reaches the model with vertical centring added.
    EXPECT_EQ(
        m->index(0, grade->colunaDoCampo("NATUREZA")).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
        Qt::AlignHCenter | Qt::AlignVCenter);
    // A column with no declared alignment gives no alignment data, leaving the view's default.
    EXPECT_FALSE(m->index(0, grade->colunaDoCampo("CONTA")).data(Qt::TextAlignmentRole).isValid());
}

// Each kind of row rule a declaration carries, and a computed column: the font colour by a field's value,
// the alternating background, the bold row, the selected row's colour; the computed column comes after
// the fields, takes its format and survives a saved layout; the sort marker names its field.
TEST_F(TdmFuncDBGridTest, RowRulesComputedColumnsAndTheSortMarker) {
    preenche(3); // NATUREZA "D" everywhere; CONTA 100000000, 100000001, 100000002
    auto grade = novaGrade();
    TDeclaracaoGrid d;
    d.colunas = {
        {"CONTA", "Conta", 80},
        {"DOBRO", "Dobro do Saldo", 90, "#,0.00", false, true, [](const TClientDataSet& dados, int linha) {
             const TValor v = TValor::deTexto(ValorLinhaGrid(dados, linha, "SALDO_ATUAL").toString());
             return QVariant::fromValue(v + v);
         }}};
    // CONTA equal to 100000001 (row 1) gets red text; every other row black.
    d.corLinha = CorPorValor({{"CONTA", "100000001", QColor(Qt::red)}}, QColor(Qt::black));
    // CorBGR takes the lowest byte as red, as the expected colours show: 0xE6EFEF becomes
    // QColor(0xEF, 0xEF, 0xE6). Rows 0 and 2 get the first background, row 1 the second.
    d.fundoLinha = FundoAlternado(QColor(CorBGR(0xE6EFEF)), QColor(CorBGR(0xEFF7F7)));
    // Becomes the palette's Highlight colour; 0x9CDEF7 gives QColor(0xF7, 0xDE, 0x9C).
    d.fundoSelecao = QColor(CorBGR(0x9CDEF7));
    // Bold rows: CONTA ending in 2, which is row 2 only.
    d.negritoLinha = [](const TClientDataSet& dados, int linha) {
        return ValorLinhaGrid(dados, linha, "CONTA").toString().endsWith('2');
    };
    grade->declara(d);
    grade->atualiza();
    const QAbstractItemModel* m = grade->model();
    const int conta = grade->colunaDoCampo("CONTA"), dobro = grade->colunaDoCampo("DOBRO");
    // With 8 fields at indexes 0 to 7, DOBRO takes model column 8.
    ASSERT_EQ(dobro, int(ds.campos().size())) << "the computed column follows the fields";
    EXPECT_EQ(m->headerData(dobro, Qt::Horizontal).toString(), "Dobro do Saldo");

    struct Caso {
        const char* nome;
        int linha;
        int papel;
        QVariant esperado;
    };
    const Caso casos[] = {
        {"font by value: the matching row", 1, Qt::ForegroundRole, QColor(Qt::red)},
        {"font by value: another row", 0, Qt::ForegroundRole, QColor(Qt::black)},
        {"alternating: record 1 ($E6EFEF)", 0, Qt::BackgroundRole, QColor(0xEF, 0xEF, 0xE6)},
        {"alternating: record 2 ($EFF7F7)", 1, Qt::BackgroundRole, QColor(0xF7, 0xF7, 0xEF)},
        {"alternating: record 3", 2, Qt::BackgroundRole, QColor(0xEF, 0xEF, 0xE6)},
    };
    // Rules colour the whole row, so a field column and the computed column are both checked in
    // each case.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(m->index(c.linha, conta).data(c.papel).value<QColor>(), c.esperado.value<QColor>());
        EXPECT_EQ(m->index(c.linha, dobro).data(c.papel).value<QColor>(), c.esperado.value<QColor>())
            << "the whole row";
    }
    EXPECT_FALSE(m->index(1, conta).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(m->index(2, dobro).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(grade->palette().color(QPalette::Active, QPalette::Highlight), QColor(0xF7, 0xDE, 0x9C));
    // row 2: SALDO_ATUAL 20, doubled
    EXPECT_EQ(m->index(2, dobro).data().toString(), "40,00");

    // A saved layout moves the computed column; nothing undeclared appears.
    grade->AplicaColunas({{"DOBRO", "Dobro do Saldo", 90, true}, {"CONTA", "Conta", 80, true}});
    QStringList vistos;
    for (const TColunaGrade& c : grade->ColunasVisiveis())
        vistos << c.campo;
    EXPECT_EQ(vistos, QStringList({"DOBRO", "CONTA"}));

    // Marks CONTA as the sort field; the grid keeps the name but shows its own picture, not the
    // header's sort indicator.
    grade->mostraOrdenacao("CONTA");
    EXPECT_EQ(grade->campoOrdenado(), "CONTA");
    EXPECT_FALSE(grade->horizontalHeader()->isSortIndicatorShown()) << "the picture, not the header's arrow";
    // An empty name clears the marker.
    grade->mostraOrdenacao({});
    EXPECT_EQ(grade->campoOrdenado(), QString());
}

} // namespace
