#pragma once
// The three bidding documents: their namespaces, schema folders and writer kinds, and the opening
// steps every bidding generator takes before it touches the header.
#include "bindings/TDocumentoMensal.h"

enum class TDocumentoLicitacao { RegistroPrecosSim, RegistroPrecosNao1, RegistroPrecosNao3 };

inline const QString kRaizLicitacao = QStringLiteral("ns3:Licitacao");

// "licitacao0", "licitacao1" or "licitacao3": the document's namespace path and schema folder.
QString PastaLicitacao(TDocumentoLicitacao documento);
// The kind GravaArquivoXML applies its renames by.
QString TipoGravacaoLicitacao(TDocumentoLicitacao documento);
// In the order the root declares them: the default namespace, ns1, ns2, ns3.
QList<TDeclaracaoNamespace> DeclaracoesDocumentoLicitacao(TDocumentoLicitacao documento);
// The document's namespace, " file:../<folder>/", the schema name and ".XSD".
QString SchemaLocationLicitacao(TDocumentoLicitacao documento, const QString& nomeSchema);

// Version, encoding, options, namespace declarations and xsi:schemaLocation of a bound root.
void PreparaDocumentoLicitacao(TXMLDocument& doc, TDocumentoLicitacao documento, const QString& nomeSchema);

// A new document with its root `ns3:Licitacao` bound to T and prepared; `doc` owns the tree.
template <class T>
T* AbreDocumentoLicitacao(std::unique_ptr<TXMLDocument>& doc, TDocumentoLicitacao documento,
                          const QString& nomeSchema) {
    doc = NewXMLDocument(QStringLiteral("1.0"));
    T* raiz = doc->GetDocBinding<T>(kRaizLicitacao);
    PreparaDocumentoLicitacao(*doc, documento, nomeSchema);
    return raiz;
}

// The contract and execution documents name their namespace path and folder alike ("execucao",
// "pagamento", ...). Layout A: ns1 tagcomum, ns2 generico, ns3 the document's own. Layout B: ns1 the
// document's own, ns2 tagcomum, ns3 generico.
enum class TLayoutNamespaces { A, B };

// In the order the root declares them: the default namespace (with the court's trailing blank), ns1..ns3.
QList<TDeclaracaoNamespace> DeclaracoesDocumentoContrato(const QString& pasta, TLayoutNamespaces layout);
// The document's namespace, " file:../<folder>/", the schema name and ".XSD".
QString SchemaLocationContrato(const QString& pasta, const QString& nomeSchema);
void PreparaDocumentoContrato(TXMLDocument& doc, const QString& pasta, TLayoutNamespaces layout,
                              const QString& nomeSchema);

// A new document with its root (`raiz`, prefixed) bound to T and prepared; `doc` owns the tree.
template <class T>
T* AbreDocumentoContrato(std::unique_ptr<TXMLDocument>& doc, const QString& raiz, const QString& pasta,
                         TLayoutNamespaces layout, const QString& nomeSchema) {
    doc = NewXMLDocument(QStringLiteral("1.0"));
    T* no = doc->GetDocBinding<T>(raiz);
    PreparaDocumentoContrato(*doc, pasta, layout, nomeSchema);
    return no;
}
