#pragma once
// A pick list of funding-source complements: receives the item texts and codes at once, at the end.
#include <QObject>
#include <QStringList>

enum class TCargaComplemento {
    Fonte,   // by revenue or expense
    FonteSTN // by the national source alone
};

class IListaComplementoFonte {
public:
    virtual ~IListaComplementoFonte() = default;
    // Replaces the items; a kind of list that the operation does not fill leaves itself as it was.
    virtual void Preenche(const QStringList& Textos, const QStringList& Codigos, TCargaComplemento Carga) = 0;
};

#define IListaComplementoFonte_iid "zeltra.rules.IListaComplementoFonte"
Q_DECLARE_INTERFACE(IListaComplementoFonte, IListaComplementoFonte_iid)
