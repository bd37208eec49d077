#pragma once
// A check list of filter categories: one checkable item per category, the row is the category.
#include "rules/IListaFiltroFonte.h"
#include <QListWidget>

class TListaFiltroFonte : public QListWidget, public IListaFiltroFonte {
    Q_OBJECT
    Q_INTERFACES(IListaFiltroFonte)
public:
    explicit TListaFiltroFonte(QWidget* Pai = nullptr);
    void Limpa() override;
    void Adiciona(const QString& Nome, int Categoria) override;
    QList<int> Marcadas() const override;
};
