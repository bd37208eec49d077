/*
 * Binds the date box to a dataset field. atualiza reads the current row's date into the box; grava
 * runs when the box reports a change and writes a changed date back into the field.
 */
#include "components/ui/TEvDBDateEdit.h"
#include "core/TClientDataSet.h"

TEvDBDateEdit::TEvDBDateEdit(QWidget* pai) : TEvDateEdit(pai) {
    connect(this, &TEvDateEdit::dataAlterada, this, &TEvDBDateEdit::grava);
}

void TEvDBDateEdit::atualiza() {
    // The box is cleared when it is unbound, when the dataset is closed or lacks the field, or
    // when the dataset is empty and browsing, so there is no row to show.
    if (!ds_ || campo_.isEmpty() || !ds_->active() || !ds_->temCampo(campo_) ||
        (ds_->isEmpty() && ds_->state() == TEstadoDataSet::Navegando)) {
        Clear();
        return;
    }
    const QVariant v = ds_->fieldByName(campo_);
    setDate(v.isNull() ? QDate() : v.toDate());
}

void TEvDBDateEdit::grava() {
    if (!ds_ || campo_.isEmpty() || !ds_->active() || !ds_->temCampo(campo_))
        return;
    const QDate d = Date();
    const QVariant atual = ds_->fieldByName(campo_);
    const QVariant novo = d.isValid() ? QVariant(d) : QVariant();
    // Nothing is written when the value is unchanged (both null, or the same date), so leaving the
    // box untouched never puts the dataset in edit state.
    if (atual.isNull() == novo.isNull() && (atual.isNull() || atual.toDate() == d))
        return;
    if (ds_->state() == TEstadoDataSet::Navegando) {
        // An empty, browsing dataset has no row to edit, so the typed date is dropped.
        if (ds_->isEmpty())
            return;
        ds_->edit();
    }
    ds_->setFieldValue(campo_, novo);
}
