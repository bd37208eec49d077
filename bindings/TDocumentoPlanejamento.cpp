/*
 * Builds the namespace declarations and schema location of planning documents and prepares a bound
 * root with them. The planning writer rules are registered once, before the first document is
 * prepared.
 */
#include "bindings/TDocumentoPlanejamento.h"
#include "bindings/RegrasEscritorPlanejamento.h"

QList<TDeclaracaoNamespace> DeclaracoesDocumentoPlanejamento() {
    return {{{}, NamespaceTribunal(QStringLiteral("planejamento"))},
            {QStringLiteral("aux"), NamespaceTribunal(QStringLiteral("auxiliar"))},
            {QStringLiteral("gen"), NamespaceTribunal(QStringLiteral("generico"))}};
}

QString SchemaLocationPlanejamento(const QString& nomeSchema) {
    return NamespaceTribunal(QStringLiteral("planejamento")) + QStringLiteral(" ../pecasplanejamento/") +
           nomeSchema + QStringLiteral(".XSD");
}

void PreparaDocumentoPlanejamento(TXMLDocument& doc, const QString& nomeSchema) {
    // A function-local static runs the registration on the first call only. Its value itself is
    // never read.
    static const bool registradas = (RegistraRegrasEscritorPlanejamento(), true);
    (void)registradas;
    PreparaDocumento(doc, DeclaracoesDocumentoPlanejamento(), SchemaLocationPlanejamento(nomeSchema));
}
