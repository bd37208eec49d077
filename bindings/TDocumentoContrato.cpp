/*
 * Builds the layout-A namespace declarations and the relative schema location for a contract
 * document named by its folder. PreparaDocumentoContrato registers the procurement writer rules
 * once, then applies both to a bound root.
 */
#include "bindings/TDocumentoContrato.h"
#include "bindings/RegrasEscritorLicitacoes.h"

QList<TDeclaracaoNamespace> DeclaracoesDocumentoContrato(const QString& pasta) {
    const QString proprio = NamespaceTribunal(pasta);
    // The default URI gets a trailing blank, while ns3 carries the same URI without it.
    return {{{}, proprio + QLatin1Char(' ')},
            {QStringLiteral("ns1"), NamespaceTribunal(QStringLiteral("tagcomum"))},
            {QStringLiteral("ns2"), NamespaceTribunal(QStringLiteral("generico"))},
            {QStringLiteral("ns3"), proprio}};
}

QString SchemaLocationContrato(const QString& pasta, const QString& nomeSchema) {
    return NamespaceTribunal(pasta) + QStringLiteral(" file:../") + pasta + QLatin1Char('/') + nomeSchema +
           QStringLiteral(".XSD");
}

void PreparaDocumentoContrato(TXMLDocument& doc, const QString& pasta, const QString& nomeSchema) {
    // The amendment's kind rename lives with the procurement writer rules.
    static const bool registradas = (RegistraRegrasEscritorLicitacoes(), true);
    (void)registradas;
    PreparaDocumento(doc, DeclaracoesDocumentoContrato(pasta), SchemaLocationContrato(pasta, nomeSchema));
}
