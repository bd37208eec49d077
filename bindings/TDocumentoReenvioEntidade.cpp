/*
 * Registers the writer rule for the re-send kind, then builds and prepares a document whose root
 * is bound to the registers tree. That root is in the cadastroscontabeis namespace, with aux and
 * gen also declared, and its schema lives under "../cadcontabeis/".
 */
#include "bindings/TDocumentoReenvioEntidade.h"
#include "core/GravaArquivoXML.h"

void RegistraRegrasEscritorReenvioEntidade() {
    // The rule applies to writers whose kind equals the re-send kind, and the flag keeps commas in
    // their staged texts.
    TRegraEscritorXML regra{TCriterioTipoXML::Igual, kTipoEscritorReenvioEntidade};
    regra.mantemVirgulas = true;
    RegistraRegrasEscritorXML(QStringLiteral("reenvio_entidade"), {regra});
}

QString SchemaReenvioEntidade(const QString& exercicio) {
    return QStringLiteral("ZELTRA_CADASTROSCONTABEIS_") + exercicio + QStringLiteral("_A");
}

QList<TDeclaracaoNamespace> DeclaracoesReenvioEntidade() {
    return {{{}, NamespaceTribunal(QStringLiteral("cadastroscontabeis"))},
            {QStringLiteral("aux"), NamespaceTribunal(QStringLiteral("auxiliar"))},
            {QStringLiteral("gen"), NamespaceTribunal(QStringLiteral("generico"))}};
}

QString SchemaLocationReenvioEntidade(const QString& nomeSchema) {
    return NamespaceTribunal(QStringLiteral("cadastroscontabeis")) + QStringLiteral(" ../cadcontabeis/") +
           nomeSchema + QStringLiteral(".XSD");
}

UCadastrosContabeis::TXMLCadastrosContabeis_t*
AbreDocumentoReenvioEntidade(std::unique_ptr<TXMLDocument>& doc, const QString& nomeSchema) {
    // A function-local static runs the registration once, before the first document of this kind
    // is opened.
    static const bool registradas = (RegistraRegrasEscritorReenvioEntidade(), true);
    (void)registradas;
    doc = NewXMLDocument(QStringLiteral("1.0"));
    auto* raiz = doc->GetDocBinding<UCadastrosContabeis::TXMLCadastrosContabeis_t>(
        QStringLiteral("CadastrosContabeis"));
    // The root is bound first, so the declarations and xsi:schemaLocation land on it.
    PreparaDocumento(*doc, DeclaracoesReenvioEntidade(), SchemaLocationReenvioEntidade(nomeSchema));
    return raiz;
}
