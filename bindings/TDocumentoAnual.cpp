/*
 * Derives the root name, the namespace declarations and the schema location for the balances and
 * for the map of court-ordered debts. PreparaDocumento writes these onto a bound root. The file
 * also registers the writer rule for the ANUAL kind. Any value other than Balancos takes the
 * precatorios folder and prefix.
 */
#include "bindings/TDocumentoAnual.h"
#include "core/GravaArquivoXML.h"

namespace {
QString Pasta(TDocumentoAnual documento) {
    return documento == TDocumentoAnual::Balancos ? QStringLiteral("balancos")
                                                  : QStringLiteral("precatorios");
}
QString Prefixo(TDocumentoAnual documento) {
    return documento == TDocumentoAnual::Balancos ? QStringLiteral("bal") : QStringLiteral("prec");
}
} // namespace

QString RaizDocumentoAnual(TDocumentoAnual documento) {
    return documento == TDocumentoAnual::Balancos ? QStringLiteral("bal:Balancos")
                                                  : QStringLiteral("prec:MapaPrecatorios");
}

QList<TDeclaracaoNamespace> DeclaracoesDocumentoAnual(TDocumentoAnual documento) {
    const QString proprio = NamespaceTribunal(Pasta(documento));
    // The document's own URI is declared twice, as the default and under bal or prec, with no
    // trailing blank.
    return {{{}, proprio},
            {QStringLiteral("gen"), NamespaceTribunal(QStringLiteral("generico"))},
            {Prefixo(documento), proprio},
            {QStringLiteral("xs"), kNamespaceXs}};
}

QString SchemaLocationAnual(TDocumentoAnual documento, const QString& nomeSchema) {
    return NamespaceTribunal(Pasta(documento)) + QStringLiteral(" ../") + Pasta(documento) +
           QLatin1Char('/') + nomeSchema + QStringLiteral(".XSD");
}

void RegistraRegrasEscritorAnuais() {
    TRegraEscritorXML regra{TCriterioTipoXML::Igual, kTipoEscritorAnual};
    regra.mantemVirgulas = true;
    RegistraRegrasEscritorXML(QStringLiteral("anual"), {regra});
}
