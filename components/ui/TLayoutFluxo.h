#pragma once
// A layout that places its items left to right and wraps to a new row when the width runs out, so a long
// row of filters never makes its window wider than the screen.
#include <QLayout>
#include <QList>

class TLayoutFluxo : public QLayout {
public:
    explicit TLayoutFluxo(QWidget* pai = nullptr, int espacoH = 6, int espacoV = 4);
    ~TLayoutFluxo() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(itens_.size()); }
    QLayoutItem* itemAt(int indice) const override;
    QLayoutItem* takeAt(int indice) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& area) override;

private:
    // Places (or only measures, when aplica is false) the items inside the area; returns the height used.
    int distribui(const QRect& area, bool aplica) const;
    QList<QLayoutItem*> itens_;
    int espacoH_;
    int espacoV_;
};
