#pragma once
// A panel of check boxes, one per filter category (caption = name, dynamic property "Tag" = category),
// each followed by a zero-height spacer, stacked 8 apart and 600 wide, sized from the panel's parent.
#include "rules/IListaFiltroFonte.h"
#include <QWidget>

class TPainelFiltroFonte : public QWidget, public IListaFiltroFonte {
    Q_OBJECT
    Q_INTERFACES(IListaFiltroFonte)
public:
    explicit TPainelFiltroFonte(QWidget* Pai = nullptr);

    // Deletes every child of an earlier fill and restarts the tags at 0.
    void Limpa() override;
    void Adiciona(const QString& Nome, int Categoria) override;
    // Ticked check boxes in order; the category is the low byte of the tag.
    QList<int> Marcadas() const override;

    // Adds one category with the running tag and lays the panel out. ScriptCliente is accepted for
    // the callers that pass it and changes nothing here.
    void AdicionaItemPainel(const QString& Caption, bool ScriptCliente);
    void CriaCheckBoxPainel(const QString& Caption, int Tag);

private:
    int FTag = 0;
};
