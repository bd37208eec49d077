/*
 * Checks the editing widgets through their public values and, where the behaviour lives inside the
 * widget, through named children found with findChild. Covered are the gauge's range and clamping
 * rules, the masked date edit and its data-aware variant, the numeric edit with its calculator
 * popup, and the time edit's day-fraction conversion. Most tests are tables whose label is printed
 * on failure.
 */
#include "components/ui/TEvDBDateEdit.h"
#include "components/ui/TEvDateEdit.h"
#include "components/ui/TEvGauge.h"
#include "components/ui/TEvNumEdit.h"
#include "components/ui/TEvTimeEdit.h"
#include "core/TClientDataSet.h"
#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Setters run min, max, progress in that order. A maximum not above the minimum is ignored,
// keeping the prior 100, and progress is clamped into the range. The percentage is the position
// within the range: with min 50, max 100 and progress 60 it is (60-50)/(100-50) = 20.
TEST(TEvGaugeTest, Rules) {
    const struct {
        const char* nome;
        long min, max, progresso;
        long esperadoMax, esperadoProgresso;
        int percentual;
    } casos[] = {
        {"halfway", 0, 200, 100, 200, 100, 50},
        {"max not above min is ignored", 50, 50, 60, 100, 60, 20},
        {"max below min is ignored", 50, 10, 75, 100, 75, 50},
        {"progress above max is clamped", 0, 10, 99, 10, 10, 100},
        {"progress below min is clamped", 20, 40, 5, 40, 20, 0},
        {"negative range", -100, 0, -25, 0, -25, 75},
    };
    for (const auto& c : casos) {
        TEvGauge g;
        g.setMinValue(c.min);
        g.setMaxValue(c.max);
        g.setProgress(c.progresso);
        EXPECT_EQ(g.MaxValue(), c.esperadoMax) << c.nome;
        EXPECT_EQ(g.Progress(), c.esperadoProgresso) << c.nome;
        EXPECT_EQ(g.PercentDone(), c.percentual) << c.nome;
        EXPECT_EQ(g.Texto(), QString::number(c.percentual) + "%") << c.nome;
    }
}

// Lowering the maximum to 40 pulls a progress of 90 down to 40.
TEST(TEvGaugeTest, NarrowingTheRangeClampsTheProgress) {
    TEvGauge g;
    g.setProgress(90);
    g.setMaxValue(40);
    EXPECT_EQ(g.Progress(), 40);
    g.setMinValue(60); // not below the maximum: ignored
    EXPECT_EQ(g.MinValue(), 0);
}

// Text always shows the whole mask with blanks where nothing was typed, and digits without slashes
// fill the mask's slots. Date is null unless the text is a complete real date, so 31/02/2024 keeps
// its text but gives no date.
TEST(TEvDateEditTest, TextAndDate) {
    const struct {
        const char* nome;
        QString digitado;
        QString texto;
        QDate data;
    } casos[] = {
        {"blank", "", "  /  /    ", QDate()},
        {"whole date", "05/03/2024", "05/03/2024", QDate(2024, 3, 5)},
        {"typed without slashes", "31122023", "31/12/2023", QDate(2023, 12, 31)},
        {"day that does not exist", "31/02/2024", "31/02/2024", QDate()},
        {"incomplete", "12/0", "12/0 /    ", QDate()},
        {"letters are refused by the mask", "ab/cd/efgh", "  /  /    ", QDate()},
    };
    for (const auto& c : casos) {
        TEvDateEdit e;
        e.setText(c.digitado);
        EXPECT_EQ(e.Text(), c.texto) << c.nome;
        EXPECT_EQ(e.Date(), c.data) << c.nome;
    }
    TEvDateEdit e;
    // kVazia is the blank mask, the same text a null date gives.
    EXPECT_EQ(e.Text(), TEvDateEdit::kVazia);
    e.setDate(QDate(2024, 1, 9));
    EXPECT_EQ(e.Text(), "09/01/2024");
    e.setDate(QDate());
    EXPECT_EQ(e.Text(), TEvDateEdit::kVazia);
}

TEST(TEvDateEditTest, TypingAndTheCalendarButton) {
    TEvDateEdit e;
    e.show();
    QLineEdit* edit = e.findChild<QLineEdit*>("edit");
    ASSERT_NE(edit, nullptr);
    // The cursor starts at the first slot so the typed digits fill day, month and year through the
    // mask.
    edit->setCursorPosition(0);
    edit->insert("01022024");
    EXPECT_EQ(e.Text(), "01/02/2024");
    EXPECT_TRUE(e.ShowButton());
    e.setShowButton(false);
    EXPECT_FALSE(e.ShowButton());
    e.setShowButton(true);
    e.findChild<QToolButton*>("botao")->click();
    // Clicking the button creates a child named "calendario".
    EXPECT_NE(e.findChild<QWidget*>("calendario"), nullptr);
}

// Bound to the dataset, the edit shows the current record's date. grava writes the text back and
// leaves the dataset editing, a blank text writes null, and atualiza rereads the field after post.
TEST(TEvDBDateEditTest, ShowsAndWritesTheField) {
    TClientDataSet ds;
    ds.defineCampo("DATA", TTipoCampo::Data);
    ds.createDataSet();
    ds.append();
    ds.setFieldValue("DATA", QDate(2024, 6, 30));
    ds.post();

    TEvDBDateEdit e;
    e.setDataSource(&ds);
    e.setDataField("DATA");
    EXPECT_EQ(e.Text(), "30/06/2024");

    e.setText("01/07/2024");
    e.grava();
    EXPECT_EQ(ds.state(), TEstadoDataSet::Editando);
    EXPECT_EQ(ds.fieldByName("DATA").toDate(), QDate(2024, 7, 1));

    e.Clear();
    e.grava();
    EXPECT_TRUE(ds.fieldByName("DATA").isNull());
    ds.post();
    e.atualiza();
    EXPECT_EQ(e.Text(), TEvDateEdit::kVazia);
}

// Text in Brazilian format is parsed, and anything that is not a number, including the widget's
// own object name, reads as 0.
TEST(TEvNumEditTest, GetValue) {
    const struct {
        const char* nome;
        QString texto;
        double valor;
    } casos[] = {
        {"text still the component's name", "EdtValorIni", 0},
        {"empty", "", 0},
        {"Brazilian format", "1.234,56", 1234.56},
        {"negative", "-10,5", -10.5},
        {"whole number", "250", 250},
        {"not a number", "abc", 0},
    };
    for (const auto& c : casos) {
        TEvNumEdit e;
        e.setObjectName("EdtValorIni");
        e.setText(c.texto);
        EXPECT_DOUBLE_EQ(e.GetValue(), c.valor) << c.nome;
    }
}

// setValue formats with the current decimals and a dot between thousands, so 1234.4 with no
// decimals is 1.234. Clear leaves empty text, not zero.
TEST(TEvNumEditTest, DecimalsShapeTheText) {
    TEvNumEdit e;
    e.setDecimals(0);
    e.setValue(1234.4);
    EXPECT_EQ(e.text(), "1.234");
    e.setDecimals(2);
    e.setValue(0.5);
    EXPECT_EQ(e.text(), "0,50");
    e.Clear();
    EXPECT_EQ(e.text(), "");
}

// The button's calculator starts from the box's number and puts its result back in the box's format.
TEST(TEvNumEditTest, TheButtonsCalculatorFillsTheBox) {
    // visor is the display before OK and texto the box after it. Operations apply left to right as
    // each operator is typed: 2+3*4 shows 4 while typing and gives (2+3)*4 = 20. A repeated
    // operator keeps the running result, so 5*+2 gives 7, and the box's initial text is the first
    // number, so 7+35 gives 42.
    const struct {
        const char* nome;
        int decimais;
        const char* inicial;
        std::vector<const char*> teclas;
        const char* visor; // before OK
        const char* texto;
    } casos[] = {
        {"a division shown with its decimals", 2, "", {"1", "0", "/", "4", "="}, "2,5", "2,50"},
        {"a whole-number box drops the fraction", 0, "", {"1", "0", "/", "4", "="}, "2,5", "2"},
        {"starts from the number in the box", 0, "7", {"+", "3", "5"}, "35", "42"},
        {"operations in the order typed", 2, "", {"2", "+", "3", "*", "4"}, "4", "20,00"},
        {"C starts over", 2, "9", {"C", "1", ",", "5"}, "1,5", "1,50"},
        {"a division by zero gives zero", 2, "", {"8", "/", "0", "="}, "0", "0,00"},
        {"an operation without its second number keeps the result", 2, "", {"5", "*", "+", "2"}, "2", "7,00"},
        {"OK right after an operation keeps the number", 2, "", {"5", "/"}, "5", "5,00"},
        {"the display rounds what binary cannot hold",
         2,
         "",
         {"0", ",", "1", "+", "0", ",", "2", "="},
         "0,3",
         "0,30"},
        {"OK with nothing typed leaves an empty box empty", 2, "", {}, "0", ""},
    };
    for (const auto& c : casos) {
        // Labels every failure inside the loop with the case's name.
        SCOPED_TRACE(c.nome);
        TEvNumEdit e;
        e.setDecimals(c.decimais);
        e.setText(c.inicial);
        e.setShowButton(true);
        e.show();
        EXPECT_TRUE(e.ShowButton());
        auto* botao = e.findChild<QAction*>("botao");
        ASSERT_NE(botao, nullptr);
        EXPECT_FALSE(botao->icon().isNull());
        botao->trigger();
        QFrame* calculadora = e.calculadora();
        ASSERT_NE(calculadora, nullptr);
        ASSERT_TRUE(calculadora->isVisible());
        // Each key is a QPushButton named "tecla" followed by its label, for example "teclaOK".
        const auto tecla = [calculadora](const char* t) {
            calculadora->findChild<QPushButton*>(QStringLiteral("tecla") + QLatin1String(t))->click();
        };
        for (const char* t : c.teclas)
            tecla(t);
        EXPECT_EQ(calculadora->findChild<QLineEdit*>("visor")->text(), c.visor);
        // OK hides the frame and writes the result in the box's decimals, or leaves an empty box
        // empty when nothing was typed.
        tecla("OK");
        EXPECT_FALSE(calculadora->isVisible());
        EXPECT_EQ(e.text(), c.texto);
    }
    // A box that cannot be typed in opens no calculator.
    TEvNumEdit fechado;
    fechado.setShowButton(true);
    fechado.setReadOnly(true);
    fechado.findChild<QAction*>("botao")->trigger();
    EXPECT_EQ(fechado.calculadora(), nullptr);
    fechado.setShowButton(false);
    EXPECT_FALSE(fechado.ShowButton());
}

// setTimeValue drops whole days and rounds to the nearest second. For example 0.4381944444 × 86400
// ≈ 37860 s, which is 10:31:00, while 0.999999 gives 86399.9 s, rounds to 86400 and wraps to
// 00:00:00.
TEST(TEvTimeEditTest, FractionOfADay) {
    const struct {
        const char* nome;
        double fracao;
        QString texto;
    } casos[] = {
        {"midnight", 0, "00:00:00"},
        {"noon", 0.5, "12:00:00"},
        {"one second", 1.0 / 86400, "00:00:01"},
        {"whole days are dropped", 2.75, "18:00:00"},
        {"rounded to the second", 0.0000057, "00:00:00"},
        {"just before midnight rounds to midnight", 0.999999, "00:00:00"},
        {"start of a run", 0.4381944444, "10:31:00"},
    };
    for (const auto& c : casos) {
        TEvTimeEdit e;
        e.setTimeValue(c.fracao);
        EXPECT_EQ(e.text(), c.texto) << c.nome;
    }
    TEvTimeEdit e;
    e.setText("06:00:00");
    // Reading goes the other way: six hours are a quarter of a day.
    EXPECT_DOUBLE_EQ(e.TimeValue(), 0.25);
}

} // namespace
