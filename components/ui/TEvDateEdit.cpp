/*
 * A date box made of a masked line edit and a "..." button that opens a pop-up calendar. Dates go
 * in and out as dd/MM/yyyy text. dataAlterada is emitted when the line edit finishes editing and
 * when a day is picked in the calendar.
 */
#include "components/ui/TEvDateEdit.h"
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

TEvDateEdit::TEvDateEdit(QWidget* pai)
    : QWidget(pai), edit_(new QLineEdit(this)), botao_(new QToolButton(this)) {
    edit_->setObjectName("edit");
    // The mask shows the slashes and uses spaces for the positions still to be typed.
    edit_->setInputMask("99/99/9999; ");
    botao_->setObjectName("botao");
    botao_->setText("...");
    // The button takes no focus, so the focus stays in the line edit.
    botao_->setFocusPolicy(Qt::NoFocus);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(edit_);
    l->addWidget(botao_);
    setFocusProxy(edit_);
    connect(botao_, &QToolButton::clicked, this, &TEvDateEdit::abreCalendario);
    connect(edit_, &QLineEdit::editingFinished, this, &TEvDateEdit::dataAlterada);
}

QString TEvDateEdit::Text() const {
    // The shown text includes the mask's slashes and blanks. An empty box therefore reads as
    // slashes and spaces, which Date parses as an invalid date.
    return edit_->displayText();
}

void TEvDateEdit::setText(const QString& texto) {
    edit_->setText(texto);
}

QDate TEvDateEdit::Date() const {
    // Text not in dd/MM/yyyy form, such as a partly typed date, gives an invalid date.
    return QDate::fromString(Text(), QStringLiteral("dd/MM/yyyy"));
}

void TEvDateEdit::setDate(const QDate& dia) {
    if (dia.isValid())
        edit_->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
    else
        edit_->clear();
}

void TEvDateEdit::Clear() {
    edit_->clear();
}

bool TEvDateEdit::ShowButton() const {
    return !botao_->isHidden();
}

void TEvDateEdit::setShowButton(bool mostra) {
    botao_->setHidden(!mostra);
}

void TEvDateEdit::setReadOnly(bool somenteLeitura) {
    edit_->setReadOnly(somenteLeitura);
    // A read-only box also disables the button, so the calendar cannot change the date.
    botao_->setEnabled(!somenteLeitura);
}

void TEvDateEdit::abreCalendario() {
    // The calendar is created on first use and kept as a child for later openings.
    if (!calendario_) {
        calendario_ = new QCalendarWidget(this);
        calendario_->setObjectName("calendario");
        // As a pop-up, the calendar closes when the user clicks outside it.
        calendario_->setWindowFlags(Qt::Popup);
        connect(calendario_, &QCalendarWidget::clicked, this, [this](const QDate& d) {
            setDate(d);
            calendario_->hide();
            emit dataAlterada();
        });
    }
    // The calendar opens on the box's date, or on today when the box holds no valid date.
    calendario_->setSelectedDate(Date().isValid() ? Date() : QDate::currentDate());
    // The calendar opens just below the box, aligned to its left edge.
    calendario_->move(mapToGlobal(QPoint(0, height())));
    calendario_->show();
}
