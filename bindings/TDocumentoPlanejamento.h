#pragma once
// The planning documents: their namespaces and the opening steps every planning generator takes
// before it touches the header.
#include "bindings/TDocumentoMensal.h"

// In the order the root declares them: the planning namespace as default, aux and gen.
QList<TDeclaracaoNamespace> DeclaracoesDocumentoPlanejamento();
// The planning namespace, one blank, "../pecasplanejamento/", the schema name and ".XSD".
QString SchemaLocationPlanejamento(const QString& nomeSchema);

// Version, encoding, options, namespace declarations and xsi:schemaLocation of a bound root; the
// common writer's planning rules are registered on the first call.
void PreparaDocumentoPlanejamento(TXMLDocument& doc, const QString& nomeSchema);

// A new document with its root `raiz` bound to T and prepared; `doc` owns the tree.
template <class T>
T* AbreDocumentoPlanejamento(std::unique_ptr<TXMLDocument>& doc, const QString& raiz,
                             const QString& nomeSchema) {
    doc = NewXMLDocument(QStringLiteral("1.0"));
    T* no = doc->GetDocBinding<T>(raiz);
    PreparaDocumentoPlanejamento(*doc, nomeSchema);
    return no;
}
