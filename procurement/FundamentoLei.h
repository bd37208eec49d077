#pragma once
// The legal ground of a direct contracting: the citation text of the registers becomes the court's ground
// key (which element to fill) and its code.
#include <QString>

// Fundamento: always one of the six keys ("FundamentoLei8666_Art24" when nothing matches); Codigo: "1" to
// "78", or empty when the text matches no citation.
void RetornaFundamentoLei(const QString& ArtigoInciso, QString& Fundamento, QString& Codigo);
