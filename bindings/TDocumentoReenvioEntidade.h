#pragma once
// The re-send registers document of another entity: its namespaces, schema location, writer kind and
// the opening on the older registers tree.
#include "bindings/TDocumentoMensal.h"
#include "bindings/UCadastrosContabeis.h"

// Its staged texts keep their commas ("Rua A,100"): the document has no amounts to fix.
inline const QString kTipoEscritorReenvioEntidade = QStringLiteral("CADASTROS_REENVIO_ENTIDADE");
void RegistraRegrasEscritorReenvioEntidade();

// "ZELTRA_CADASTROSCONTABEIS_" + year + "_A".
QString SchemaReenvioEntidade(const QString& exercicio);
// Default namespace cadastroscontabeis, then aux and gen.
QList<TDeclaracaoNamespace> DeclaracoesReenvioEntidade();
QString SchemaLocationReenvioEntidade(const QString& nomeSchema);

// A new document with its root bound and prepared; `doc` owns the tree.
UCadastrosContabeis::TXMLCadastrosContabeis_t*
AbreDocumentoReenvioEntidade(std::unique_ptr<TXMLDocument>& doc, const QString& nomeSchema);
