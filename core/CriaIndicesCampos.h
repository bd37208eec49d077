#pragma once
// Sorting indexes of a client dataset: an ascending and a descending one per field, chosen by name when a
// grid's title is clicked.
#include <QString>
#include <QStringList>

class TClientDataSet;

// The index names of every field of the open dataset: "<FIELD>_ASC" and "<FIELD>_DESC", in field order.
QStringList CriaIndicesCampos(const TClientDataSet& Cds);
// Orders the dataset by one of those indexes and moves to its first row; false for an unknown name.
bool AplicaIndiceCampo(TClientDataSet& Cds, const QString& nomeIndice);
