#pragma once
// The layout designer: bands with their height, items with kind, text, field, position, width,
// alignment and font. Edits a copy; the caller's layout changes only on "Confirmar".
#include "components/TLayoutRelatorio.h"
#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;
class QComboBox;
class QLineEdit;
class QDoubleSpinBox;
class QFontComboBox;
class QCheckBox;

class TFrmDesenhoLayout : public QDialog {
    Q_OBJECT
public:
    TFrmDesenhoLayout(const TLayoutRelatorio& layout, const QStringList& campos, QWidget* pai = nullptr);
    const TLayoutRelatorio& layout() const { return layout_; }

    void selecionaItem(int banda, int item); // item -1: the band itself
    void novaBanda(TTipoBanda tipo);
    void novoItem();
    void excluiSelecionado();

private:
    void recarregaArvore();
    void mostraSelecao();
    void gravaSelecao();
    TLayoutRelatorio layout_;
    int banda_ = -1;
    int item_ = -1;
    bool carregando_ = false;
    QTreeWidget* arvore_;
    QDoubleSpinBox* altura_;
    QComboBox* tipo_;
    QLineEdit* texto_;
    QComboBox* campo_;
    QDoubleSpinBox* esquerda_;
    QDoubleSpinBox* largura_;
    QComboBox* alinhamento_;
    QFontComboBox* fonte_;
    QDoubleSpinBox* tamanho_;
    QCheckBox* negrito_;
    QCheckBox* italico_;
    QCheckBox* paisagem_;
};
