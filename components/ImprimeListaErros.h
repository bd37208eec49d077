#pragma once
// The error-log print shared by the generation screens: the client's name, tax number and address,
// the title (and the reference month when given), then the log in Courier New 8.
#include <QString>
#include <QStringList>

class TDM;

void ImprimeListaErros(TDM& dm, const QStringList& linhas, const QString& referencia = {});
