#pragma once
// A grid whose columns name their fields in the header; the complement column's pick list receives the
// complement texts (COMPFR_STN, or also DESC_COMPFR_STN for the pick list by revenue or expense).
#include "rules/IListaComplementoFonte.h"
#include <QTableWidget>

class TGradeComplementoFonte : public QTableWidget, public IListaComplementoFonte {
    Q_OBJECT
    Q_INTERFACES(IListaComplementoFonte)
public:
    // Campos: the field of each column, in order.
    explicit TGradeComplementoFonte(const QStringList& Campos, QWidget* Pai = nullptr);
    void Preenche(const QStringList& Textos, const QStringList& Codigos, TCargaComplemento Carga) override;
    QStringList ListaEscolha(int Coluna) const;
};
