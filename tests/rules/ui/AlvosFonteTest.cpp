// The widget targets of the funding-source filters and pick lists, offscreen.
#include "rules/TComplementosFonte.h"
#include "rules/TFiltrosFonte.h"
#include "rules/ui/TComboComplementoFonte.h"
#include "rules/ui/TGradeComplementoFonte.h"
#include "rules/ui/TListaFiltroFonte.h"
#include "rules/ui/TPainelFiltroFonte.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// One filter object for 2023 and SP serves every test here; only its const members are called.
const TFiltrosFonte Filtros("2023", "SP");

// With these arguments, 9 fills the list with eight items and returns an empty filter. Calls with
// 8 then read the marks without refilling: the result joins one MontaFiltroSTN per checked item
// with OR, in item order, so 1 comes before 5 even though 5 was checked first.
TEST(TListaFiltroFonte, PreencheELeMarcadas) {
    TListaFiltroFonte L;
    EXPECT_EQ(Filtros.FiltroFonteSTN("C", 9, &L), "");
    ASSERT_EQ(L.count(), 8);
    EXPECT_EQ(L.item(7)->text(), QString::fromUtf8("Recurso não Vinculado"));
    EXPECT_EQ(Filtros.FiltroFonteSTN("C", 8, &L), "");
    L.item(5)->setCheckState(Qt::Checked);
    L.item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(Filtros.FiltroFonteSTN("C", 8, &L),
              "(" + Filtros.MontaFiltroSTN(1, "C") + " OR " + Filtros.MontaFiltroSTN(5, "C") + ")");
    Filtros.FiltroFonteEmenda("C", 4, &L);
    EXPECT_EQ(L.count(), 3);
}

// Only direct children are returned, in the order they were created, which is the order of the
// layout checks below.
QList<QWidget*> Filhos(const QWidget& W) {
    return W.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

// The panel alternates one check box and one zero-height spacer per item. Every child is 600 wide
// and sits at y = 8·I, e.g. child 6, the box tagged 3, is at y 48.
TEST(TPainelFiltroFonte, OitoCaixasEOitoEspacos) {
    QWidget Pai;
    Pai.resize(700, 400);
    auto* Painel = new TPainelFiltroFonte(&Pai);
    EXPECT_EQ(Filtros.FiltroFonteSTN("C", 9, Painel), "");
    const QList<QWidget*> F = Filhos(*Painel);
    ASSERT_EQ(F.size(), 16);
    for (int I = 0; I < 16; ++I) {
        auto* Caixa = qobject_cast<QCheckBox*>(F[I]);
        EXPECT_EQ(Caixa != nullptr, I % 2 == 0) << I;
        if (Caixa) {
            EXPECT_EQ(Caixa->property("Tag").toInt(), I / 2);
            EXPECT_EQ(Caixa->text(), TFiltrosFonte::NomeSTN(I / 2));
        } else {
            EXPECT_EQ(F[I]->height(), 0) << I;
        }
        EXPECT_EQ(F[I]->width(), 600) << I;
        EXPECT_EQ(F[I]->y(), 8 * I) << I;
    }
    // The only child of its parent: the parent's size, at the corner.
    EXPECT_EQ(Painel->geometry(), QRect(0, 0, 700, 400));

    // Children 6 and 14 are the boxes tagged 3 and 7, which is why the filter names items 3 and 7.
    qobject_cast<QCheckBox*>(F[6])->setChecked(true);
    qobject_cast<QCheckBox*>(F[14])->setChecked(true);
    EXPECT_EQ(Filtros.FiltroFonteSTN("C", 8, Painel),
              "(" + Filtros.MontaFiltroSTN(3, "C") + " OR " + Filtros.MontaFiltroSTN(7, "C") + ")");

    // A refill leaves none of the old children.
    QList<QPointer<QWidget>> Velhos;
    for (QWidget* W : F)
        Velhos << W;
    Filtros.FiltroFonteEmenda("C", 4, Painel);
    for (const QPointer<QWidget>& W : Velhos)
        EXPECT_TRUE(W.isNull());
    // A refill with 4 leaves three boxes, so six children; child 4 is the third box, tagged 2.
    EXPECT_EQ(Filhos(*Painel).size(), 6);
    EXPECT_EQ(qobject_cast<QCheckBox*>(Filhos(*Painel).at(4))->property("Tag").toInt(), 2);
}

// Inside a group box the panel gets the box's width and 20 pixels less than its height. After an
// earlier sibling it starts at y 19 and is 282 high.
TEST(TPainelFiltroFonte, AlturaPeloPai) {
    QGroupBox Grupo("Fontes");
    Grupo.resize(650, 300);
    auto* EmGrupo = new TPainelFiltroFonte(&Grupo);
    Filtros.FiltroFonteEmenda("C", 4, EmGrupo);
    EXPECT_EQ(EmGrupo->geometry(), QRect(0, 0, 650, 280));

    QWidget Pai;
    Pai.resize(650, 300);
    new QWidget(&Pai);
    auto* ComIrmao = new TPainelFiltroFonte(&Pai);
    Filtros.FiltroFonteEmenda("C", 4, ComIrmao);
    EXPECT_EQ(ComIrmao->geometry(), QRect(0, 19, 650, 282));
}

// Each item's data holds the bare complement code, and its text begins with that code and a dash.
TEST(TComboComplementoFonte, CodigosComoDadoDoItem) {
    TComboComplementoFonte Combo;
    const TComplementosFonte C("2023");
    EXPECT_TRUE(C.CarregaComplementoFonte(&Combo, "1.500.1001", "D", "12.361", "", 0));
    ASSERT_EQ(Combo.count(), 2);
    EXPECT_EQ(Combo.itemData(1).toString(), "1001");
    EXPECT_TRUE(Combo.itemText(1).startsWith("1001-"));
    EXPECT_TRUE(C.CarregaComplementoFonteSTN(&Combo, "1.759.0000", 0));
    EXPECT_EQ(Combo.count(), 5);
    // A failure leaves the combo as it was.
    EXPECT_FALSE(TComplementosFonte("20X3").CarregaComplementoFonteSTN(&Combo, "1.500.0000", 0));
    EXPECT_EQ(Combo.count(), 5);
    // Before 2022 the national pick list empties it.
    EXPECT_FALSE(TComplementosFonte("2021").CarregaComplementoFonteSTN(&Combo, "1.500.0000", 0));
    EXPECT_EQ(Combo.count(), 0);
}

// This combo ignores the general load and fills only from the national list; its first item is the
// "not applicable" entry 0000.
TEST(TComboComplementoFonte, TextosSoDaFonteNacional) {
    TComboTextosComplementoFonte Combo;
    const TComplementosFonte C("2023");
    C.CarregaComplementoFonte(&Combo, "1.500.1001", "D", "12.361", "", 0);
    EXPECT_EQ(Combo.count(), 0);
    C.CarregaComplementoFonteSTN(&Combo, "1.500.0000", 0);
    ASSERT_EQ(Combo.count(), 3);
    EXPECT_EQ(Combo.itemText(0), QString::fromUtf8("0000-Não se Aplica"));
}

// The grid's columns are addressed by index in the field list given here: 1 is desc_compfr_stn and
// 2 is COMPFR_STN.
TEST(TGradeComplementoFonte, ColunaDoComplemento) {
    const TComplementosFonte C("2023");
    TGradeComplementoFonte Grade({"FONTE_STN", "desc_compfr_stn", "COMPFR_STN"});
    C.CarregaComplementoFonte(&Grade, "1.500.1001", "D", "12.361", "", 0);
    EXPECT_EQ(Grade.ListaEscolha(1).size(), 2); // the first of the two fields
    EXPECT_TRUE(Grade.ListaEscolha(2).isEmpty());
    C.CarregaComplementoFonteSTN(&Grade, "1.759.0000", 0);
    EXPECT_EQ(Grade.ListaEscolha(2).size(), 5); // only COMPFR_STN for the national pick list
    EXPECT_EQ(Grade.ListaEscolha(1).size(), 2);
}

} // namespace
