#pragma once
// Date box bound to a field of a client dataset: shows the current row's value and writes back what the
// user typed (putting the dataset in edit state when it was browsing).
#include "components/ui/TEvDateEdit.h"

class TClientDataSet;

class TEvDBDateEdit : public TEvDateEdit {
    Q_OBJECT
public:
    explicit TEvDBDateEdit(QWidget* pai = nullptr);
    void setDataSource(TClientDataSet* dataSet) {
        ds_ = dataSet;
        atualiza();
    }
    TClientDataSet* DataSource() const { return ds_; }
    void setDataField(const QString& campo) {
        campo_ = campo;
        atualiza();
    }
    QString DataField() const { return campo_; }
    // Shows the current row's value (call after the dataset moved).
    void atualiza();
    // Writes the text into the field: an empty box gives a null date.
    void grava();

private:
    TClientDataSet* ds_ = nullptr;
    QString campo_;
};
