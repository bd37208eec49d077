#pragma once
// The four monthly documents: their root names, the namespaces their roots declare and the opening
// steps every monthly generator takes before it touches the first child.
#include "bindings/TXMLDocument.h"

#include <QList>
#include <QString>

enum class TDocumentoMensal { ContasCorrentes, Balancete, Cadastros, Conciliacoes };

// The court's address before "/zeltra/xml/": ZELTRA.INI, section PATH, key NAMESPACE_TRIBUNAL.
QString BaseNamespaceTribunal();
// The base followed by "/zeltra/xml/" and the path ("dadoscontabeis", "generico", ...).
QString NamespaceTribunal(const QString& caminho);

inline const QString kNamespaceXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
inline const QString kNamespaceXs = QStringLiteral("http://www.w3.org/2001/XMLSchema");

struct TDeclaracaoNamespace {
    QString prefixo; // empty: the default namespace
    QString uri;
};

QString RaizDocumentoMensal(TDocumentoMensal documento);
// In the order the root declares them.
QList<TDeclaracaoNamespace> DeclaracoesDocumentoMensal(TDocumentoMensal documento);
// The document's namespace, one blank, the relative schema folder, the schema name and ".XSD".
QString SchemaLocationMensal(TDocumentoMensal documento, const QString& nomeSchema);

// Version "1.0", ISO-8859-1, auto-create and auto-indent, then the declarations and xsi:schemaLocation on
// the bound root: the opening every generated document shares.
void PreparaDocumento(TXMLDocument& doc, const QList<TDeclaracaoNamespace>& declaracoes,
                      const QString& schemaLocation);
// The common writer's kind of a monthly document: "_13" and "_14" for the closing months, else empty.
QString TipoEscritorMensal(int mes);
// The common writer's renames of the closing months; every monthly document prepared registers them.
void RegistraRegrasEscritorMensais();

// Version, encoding, options, namespace declarations and xsi:schemaLocation of a bound root.
void PreparaDocumentoMensal(TXMLDocument& doc, TDocumentoMensal documento, const QString& nomeSchema);

// A new document with its root bound to T and prepared; `doc` owns the tree.
template <class T>
T* AbreDocumentoMensal(std::unique_ptr<TXMLDocument>& doc, TDocumentoMensal documento,
                       const QString& nomeSchema) {
    doc = NewXMLDocument(QStringLiteral("1.0"));
    T* raiz = doc->GetDocBinding<T>(RaizDocumentoMensal(documento));
    PreparaDocumentoMensal(*doc, documento, nomeSchema);
    return raiz;
}
