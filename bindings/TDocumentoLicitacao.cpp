/*
 * Maps each of the three bidding documents to its folder and writer kind, and derives its
 * namespace declarations and schema location from the folder. Both are then applied to a bound
 * root. The contract documents get the same treatment, with a choice between two prefix layouts.
 * Each Prepara function registers the procurement writer rules through its own function-local
 * static before writing the root's declarations.
 */
#include "bindings/TDocumentoLicitacao.h"
#include "bindings/RegrasEscritorLicitacoes.h"

// RegistroPrecosNao3, and any value outside the enum, falls through to licitacao3 after the
// switch.
QString PastaLicitacao(TDocumentoLicitacao documento) {
    switch (documento) {
    case TDocumentoLicitacao::RegistroPrecosSim:
        return QStringLiteral("licitacao0");
    case TDocumentoLicitacao::RegistroPrecosNao1:
        return QStringLiteral("licitacao1");
    case TDocumentoLicitacao::RegistroPrecosNao3:
        break;
    }
    return QStringLiteral("licitacao3");
}

// This has the same fallthrough as the folder: Nao3 or an unlisted value gives LIC_DISP_INEX. All
// three kinds begin with LIC_, which the general procurement rule relies on.
QString TipoGravacaoLicitacao(TDocumentoLicitacao documento) {
    switch (documento) {
    case TDocumentoLicitacao::RegistroPrecosSim:
        return QStringLiteral("LIC_REG_SIM");
    case TDocumentoLicitacao::RegistroPrecosNao1:
        return QStringLiteral("LIC_REG_NAO");
    case TDocumentoLicitacao::RegistroPrecosNao3:
        break;
    }
    return QStringLiteral("LIC_DISP_INEX");
}

QList<TDeclaracaoNamespace> DeclaracoesDocumentoLicitacao(TDocumentoLicitacao documento) {
    const QString proprio = NamespaceTribunal(PastaLicitacao(documento));
    // The court's default namespace ends in a blank, and the bidding files keep it.
    return {{{}, proprio + QLatin1Char(' ')},
            {QStringLiteral("ns1"), NamespaceTribunal(QStringLiteral("tagcomum"))},
            {QStringLiteral("ns2"), NamespaceTribunal(QStringLiteral("generico"))},
            {QStringLiteral("ns3"), proprio}};
}

QString SchemaLocationLicitacao(TDocumentoLicitacao documento, const QString& nomeSchema) {
    const QString pasta = PastaLicitacao(documento);
    return NamespaceTribunal(pasta) + QStringLiteral(" file:../") + pasta + QLatin1Char('/') + nomeSchema +
           QStringLiteral(".XSD");
}

void PreparaDocumentoLicitacao(TXMLDocument& doc, TDocumentoLicitacao documento, const QString& nomeSchema) {
    static const bool registradas = (RegistraRegrasEscritorLicitacoes(), true);
    (void)registradas;
    PreparaDocumento(doc, DeclaracoesDocumentoLicitacao(documento),
                     SchemaLocationLicitacao(documento, nomeSchema));
}

QList<TDeclaracaoNamespace> DeclaracoesDocumentoContrato(const QString& pasta, TLayoutNamespaces layout) {
    const QString proprio = NamespaceTribunal(pasta);
    const QString tagcomum = NamespaceTribunal(QStringLiteral("tagcomum"));
    const QString generico = NamespaceTribunal(QStringLiteral("generico"));
    // Only B rearranges the three prefixes; any other layout value gets A. In both layouts the
    // default keeps the trailing blank, and one prefix repeats the document's URI without it.
    if (layout == TLayoutNamespaces::B)
        return {{{}, proprio + QLatin1Char(' ')},
                {QStringLiteral("ns1"), proprio},
                {QStringLiteral("ns2"), tagcomum},
                {QStringLiteral("ns3"), generico}};
    return {{{}, proprio + QLatin1Char(' ')},
            {QStringLiteral("ns1"), tagcomum},
            {QStringLiteral("ns2"), generico},
            {QStringLiteral("ns3"), proprio}};
}

QString SchemaLocationContrato(const QString& pasta, const QString& nomeSchema) {
    return NamespaceTribunal(pasta) + QStringLiteral(" file:../") + pasta + QLatin1Char('/') + nomeSchema +
           QStringLiteral(".XSD");
}

void PreparaDocumentoContrato(TXMLDocument& doc, const QString& pasta, TLayoutNamespaces layout,
                              const QString& nomeSchema) {
    // The static is initialised on the first call only, so this function registers the rules once
    // however many documents it prepares.
    static const bool registradas = (RegistraRegrasEscritorLicitacoes(), true);
    (void)registradas;
    PreparaDocumento(doc, DeclaracoesDocumentoContrato(pasta, layout),
                     SchemaLocationContrato(pasta, nomeSchema));
}
