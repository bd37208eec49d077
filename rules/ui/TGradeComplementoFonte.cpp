/*
 * Gives grid columns pick lists kept on their header items. Preenche stores the complement texts
 * as UserRole data on one header, and ListaEscolha reads a column's list back. The delegate
 * installed by the constructor asks for that list each time a cell's editor is created.
 */
#include "rules/ui/TGradeComplementoFonte.h"
#include <QComboBox>
#include <QStyledItemDelegate>

namespace {

// Edits a cell of a column with a pick list by choosing one of its texts.
class TDelegadoEscolha : public QStyledItemDelegate {
public:
    explicit TDelegadoEscolha(TGradeComplementoFonte* Grade) : QStyledItemDelegate(Grade), FGrade(Grade) {}
    QWidget* createEditor(QWidget* Pai, const QStyleOptionViewItem& Opcao,
                          const QModelIndex& Indice) const override {
        const QStringList Lista = FGrade->ListaEscolha(Indice.column());
        // A column without a list, or without a header item, keeps the default editor.
        if (Lista.isEmpty())
            return QStyledItemDelegate::createEditor(Pai, Opcao, Indice);
        auto* Combo = new QComboBox(Pai);
        Combo->addItems(Lista);
        return Combo;
    }

private:
    TGradeComplementoFonte* FGrade;
};

} // namespace

TGradeComplementoFonte::TGradeComplementoFonte(const QStringList& Campos, QWidget* Pai)
    : QTableWidget(0, int(Campos.size()), Pai) {
    setHorizontalHeaderLabels(Campos);
    setItemDelegate(new TDelegadoEscolha(this));
}

QStringList TGradeComplementoFonte::ListaEscolha(int Coluna) const {
    const QTableWidgetItem* Cabecalho = horizontalHeaderItem(Coluna);
    return Cabecalho ? Cabecalho->data(Qt::UserRole).toStringList() : QStringList();
}

void TGradeComplementoFonte::Preenche(const QStringList& Textos, const QStringList&,
                                      TCargaComplemento Carga) {
    for (int C = 0; C < columnCount(); ++C) {
        QTableWidgetItem* Cabecalho = horizontalHeaderItem(C);
        if (!Cabecalho)
            continue;
        // Upper-casing makes the field match case-insensitive. With a Fonte load, headers
        // 'desc_compfr_stn' then 'COMPFR_STN' give the texts to column 0 only, since the first
        // match ends the loop.
        const QString Campo = Cabecalho->text().toUpper();
        if (Campo == "COMPFR_STN" || (Carga == TCargaComplemento::Fonte && Campo == "DESC_COMPFR_STN")) {
            Cabecalho->setData(Qt::UserRole, Textos);
            return;
        }
    }
}
