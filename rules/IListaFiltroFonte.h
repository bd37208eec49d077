#pragma once
// A check list of filter categories as the funding-source filters see it: filled with the category
// names in fill mode, read for the ticked categories in OR mode. Widget targets implement it.
#include <QList>
#include <QObject>
#include <QString>

class IListaFiltroFonte {
public:
    virtual ~IListaFiltroFonte() = default;
    // Removes every item of an earlier fill.
    virtual void Limpa() = 0;
    virtual void Adiciona(const QString& Nome, int Categoria) = 0;
    // The ticked categories, in list order.
    virtual QList<int> Marcadas() const = 0;
};

#define IListaFiltroFonte_iid "zeltra.rules.IListaFiltroFonte"
Q_DECLARE_INTERFACE(IListaFiltroFonte, IListaFiltroFonte_iid)
