#pragma once
// The contract documents (ajuste, empenho, termoaditivo) in namespace layout A: the default namespace
// with its trailing blank, ns1 tagcomum, ns2 generico, ns3 the document's own.
#include "bindings/TDocumentoMensal.h"

// In the order the root declares them; `pasta` is the document's path ("ajuste", ...).
QList<TDeclaracaoNamespace> DeclaracoesDocumentoContrato(const QString& pasta);
// The document's namespace, " file:../<pasta>/", the schema name and ".XSD".
QString SchemaLocationContrato(const QString& pasta, const QString& nomeSchema);

void PreparaDocumentoContrato(TXMLDocument& doc, const QString& pasta, const QString& nomeSchema);

// A new document with its root bound to T under `raiz` and prepared; `doc` owns the tree.
template <class T>
T* AbreDocumentoContrato(std::unique_ptr<TXMLDocument>& doc, const QString& raiz, const QString& pasta,
                         const QString& nomeSchema) {
    doc = NewXMLDocument(QStringLiteral("1.0"));
    T* r = doc->GetDocBinding<T>(raiz);
    PreparaDocumentoContrato(*doc, pasta, nomeSchema);
    return r;
}
