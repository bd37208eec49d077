#pragma once
// What the works, execution, fiscal-document and payment generators share beyond the frame: the header,
// the conversions of the values they read and the closing save.
#include "core/Globais.h"
#include "core/Relogio.h"
#include "core/TValor.h"
#include "procurement/TGeracaoLicitacao.h"
#include <QVariant>

class TXMLDocument;

// The entity filter: the local entity number, or null (no row matches) when it is empty or not a number.
QVariant EntidadeContrato(const QString& empresa);

// "YYYY-MM-DD"; empty for a column without a date: no placeholder day is ever sent.
QString DataContrato(const QVariant& valor);
// A date the document requires: without one, the error line `parte`: "`rotulo`" não informada - `registro`,
// and the document is not saved.
QString DataExigidaContrato(TGeracaoLicitacao& g, const QVariant& valor, const QString& parte,
                            const QString& rotulo, const QString& registro);
// Amounts with two decimals and a point.

// A whole number read from text; empty reads as 0 where `vazioZero`. Any other text ends the run naming
// the record.
qint64 Inteiro64Contrato(const QString& texto, const QString& campo, const QString& registro,
                         bool vazioZero = true);
int InteiroContrato(const QString& texto, const QString& campo, const QString& registro);

// The procurement header: layout year, document type, the entity's court code, municipality, today.
template <class TDescritor>
void EscreveDescritorContrato(TDescritor* d, const QString& tipo, const TParametrosGeracao& p) {
    d->SetAnoExercicio(vAnoLayoutLicitacao.toInt());
    d->SetTipoDocumento(tipo);
    d->SetEntidade(p.CodigoEntidade);
    d->SetMunicipio(p.Municipio);
    d->SetDataCriacaoXML(Hoje().toString(QStringLiteral("yyyy-MM-dd")));
}

// The frame's closing step: with an error line nothing is written or marked; otherwise the step row is
// done and statuses and file go together under "<arquivo>_LT<lote>.XML" with the writer kind `tipo`; the
// label then shows the final name. False when nothing was written.
bool GravaDocumentoContrato(TGeracaoLicitacao& g, const TXMLDocument& doc, const TParametrosGeracao& p,
                            const QString& arquivo, int lote, TAvisoEnvio aviso = TAvisoEnvio::Simples,
                            const QString& tipo = {});
