#pragma once
// The annual documents, balances and the map of court-ordered debts: their roots, the namespaces the
// roots declare and the opening steps both generators take before the header.
#include "bindings/TDocumentoMensal.h"

enum class TDocumentoAnual { Balancos, Precatorios };

// "bal:Balancos" or "prec:MapaPrecatorios".
QString RaizDocumentoAnual(TDocumentoAnual documento);
// In the order the root declares them: the document's namespace as default, gen, its own prefix, xs.
QList<TDeclaracaoNamespace> DeclaracoesDocumentoAnual(TDocumentoAnual documento);
// The document's namespace, one blank, "../balancos/" or "../precatorios/", the schema name and ".XSD".
QString SchemaLocationAnual(TDocumentoAnual documento, const QString& nomeSchema);

// The common writer's kind of both annual documents: their amounts already have a point, so a comma
// before a digit in a name or a number stays as written.
inline const QString kTipoEscritorAnual = QStringLiteral("ANUAL");
void RegistraRegrasEscritorAnuais();

// A new document with its root bound to T and prepared; `doc` owns the tree.
template <class T>
T* AbreDocumentoAnual(std::unique_ptr<TXMLDocument>& doc, TDocumentoAnual documento,
                      const QString& nomeSchema) {
    static const bool registradas = (RegistraRegrasEscritorAnuais(), true);
    (void)registradas;
    doc = NewXMLDocument(QStringLiteral("1.0"));
    T* raiz = doc->GetDocBinding<T>(RaizDocumentoAnual(documento));
    PreparaDocumento(*doc, DeclaracoesDocumentoAnual(documento), SchemaLocationAnual(documento, nomeSchema));
    return raiz;
}
