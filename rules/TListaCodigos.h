#pragma once
// A plain string list as a pick-list target: the complement codes, in item order.
#include "rules/IListaComplementoFonte.h"

class TListaCodigos : public QObject, public IListaComplementoFonte {
    Q_OBJECT
    Q_INTERFACES(IListaComplementoFonte)
public:
    explicit TListaCodigos(QObject* Pai = nullptr) : QObject(Pai) {}
    // Only the complements by revenue or expense fill a string list.
    void Preenche(const QStringList&, const QStringList& Codigos, TCargaComplemento Carga) override {
        if (Carga == TCargaComplemento::Fonte)
            codigos = Codigos;
    }
    QStringList codigos;
};
