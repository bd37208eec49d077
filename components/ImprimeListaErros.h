#pragma once
// The error-log print shared by the generation screens: the client's name, tax number and address,
// the title (and the reference month when given), then the log in Courier New 8.
#include "components/TLayoutRelatorio.h"
#include <QString>
#include <QStringList>

class TDM;

// The layout: the client's lines, the title over a rule, the log lines (each wraps), a rule over the page.
TLayoutRelatorio LayoutListaErros(const QString& cliente, const QString& cgc, const QString& endereco,
                                  const QString& referencia);

void ImprimeListaErros(TDM& dm, const QStringList& linhas, const QString& referencia = {});
