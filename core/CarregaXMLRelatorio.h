#pragma once
// The rows of the XML reports (TDM.Qrb): one row per record of a document, with the record's element
// name, its key values, account, entity and balances.
#include <QString>

class TClientDataSet;

// Defines the columns TAG, CAMPOS, MES, CONTA, ENTIDADE, CORRENTE, NATINICIAL, SALDOINICIAL, CREDI, DEBIT,
// SALDOATUAL, NATFINAL and opens the dataset empty.
void PreparaQrb(TClientDataSet& qrb);

// Walks the document and appends its records to `qrb` (prepared when it has no columns). A record is a
// child of the root (the descriptor aside) with values or balances of its own, or else each child of such
// a list. Returns false, leaving what was read, when the file cannot be read or is ill-formed.
bool CarregaXMLRelatorio(const QString& arquivo, TClientDataSet& qrb);
