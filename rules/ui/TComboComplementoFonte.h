#pragma once
// Combo boxes that receive funding-source complements: with codes (the code as item data), filled by
// both pick lists; or texts only, filled by the national-source pick list alone.
#include "rules/IListaComplementoFonte.h"
#include <QComboBox>

class TComboComplementoFonte : public QComboBox, public IListaComplementoFonte {
    Q_OBJECT
    Q_INTERFACES(IListaComplementoFonte)
public:
    explicit TComboComplementoFonte(QWidget* Pai = nullptr) : QComboBox(Pai) {}
    void Preenche(const QStringList& Textos, const QStringList& Codigos, TCargaComplemento Carga) override;
    // The code of the chosen item.
    QString Codigo() const { return currentData().toString(); }
};

class TComboTextosComplementoFonte : public QComboBox, public IListaComplementoFonte {
    Q_OBJECT
    Q_INTERFACES(IListaComplementoFonte)
public:
    explicit TComboTextosComplementoFonte(QWidget* Pai = nullptr) : QComboBox(Pai) {}
    void Preenche(const QStringList& Textos, const QStringList& Codigos, TCargaComplemento Carga) override;
};
