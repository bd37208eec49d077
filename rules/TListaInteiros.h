#pragma once
// A plain list of numbers handed over as a target: the spending filter's OR mode reads its values
// as the ticked categories.
#include <QList>
#include <QObject>

class TListaInteiros : public QObject {
    Q_OBJECT
public:
    explicit TListaInteiros(QList<int> Valores = {}, QObject* Pai = nullptr)
        : QObject(Pai), valores(std::move(Valores)) {}
    QList<int> valores;
};
