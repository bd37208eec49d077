#include "bindings/TDocumentoMensal.h"
#include "core/Configuracao.h"

namespace {

// Any address will do until the court's own is set in ZELTRA.INI.
const QString kBasePadrao = QStringLiteral("http://tribunal.example");

struct Documento {
    QString raiz;
    QString pasta; // of the schema, relative to the document's folder
};

Documento Dados(TDocumentoMensal documento) {
    switch (documento) {
    case TDocumentoMensal::ContasCorrentes:
        return {QStringLiteral("DetalheMovimentoMensal"), QStringLiteral("../dadoscontabeis/")};
    case TDocumentoMensal::Balancete:
        return {QStringLiteral("BalanceteContabilGeral"), QStringLiteral("../dadoscontabeis/")};
    case TDocumentoMensal::Cadastros:
        return {QStringLiteral("CadastrosContabeis"), QStringLiteral("../cadcontabeis/")};
    case TDocumentoMensal::Conciliacoes:
        break;
    }
    return {QStringLiteral("ConciliacoesBancarias"), QStringLiteral("../conciliacoes/")};
}

} // namespace

QString BaseNamespaceTribunal() {
    QString base = ValorZeltra(Ini::kSecaoPath, Ini::kNamespaceTribunal).trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base.isEmpty() ? kBasePadrao : base;
}

QString NamespaceTribunal(const QString& caminho) {
    return BaseNamespaceTribunal() + QStringLiteral("/zeltra/xml/") + caminho;
}

QString RaizDocumentoMensal(TDocumentoMensal documento) {
    return Dados(documento).raiz;
}

QList<TDeclaracaoNamespace> DeclaracoesDocumentoMensal(TDocumentoMensal documento) {
    const QString base = BaseNamespaceTribunal() + QStringLiteral("/zeltra/xml/");
    const QString dados = base + QStringLiteral("dadoscontabeis");
    const QString aux = base + QStringLiteral("auxiliar");
    const QString gen = base + QStringLiteral("generico");
    switch (documento) {
    case TDocumentoMensal::ContasCorrentes:
        return {{{}, dados}, {"aux", aux}, {"cadc", base + "cadastroscontabeis"}, {"gen", gen}};
    case TDocumentoMensal::Balancete:
        return {{{}, dados}, {"aux", aux}, {"cadc", base + "cadcontabeis"}, {"gen", gen}};
    case TDocumentoMensal::Cadastros:
        return {{{}, base + "cadastroscontabeis"}, {"aux", aux}, {"gen", gen}};
    case TDocumentoMensal::Conciliacoes:
        break;
    }
    // The trailing blank is the court's own; the common writer takes it out of the file.
    const QString conciliacoes = base + QStringLiteral("conciliacoes");
    return {{{}, conciliacoes + QLatin1Char(' ')}, {"cb", conciliacoes}, {"gen", gen}, {"xs", kNamespaceXs}};
}

QString SchemaLocationMensal(TDocumentoMensal documento, const QString& nomeSchema) {
    const QString ns = DeclaracoesDocumentoMensal(documento).first().uri.trimmed();
    return ns + QLatin1Char(' ') + Dados(documento).pasta + nomeSchema + QStringLiteral(".XSD");
}

void PreparaDocumento(TXMLDocument& doc, const QList<TDeclaracaoNamespace>& declaracoes,
                      const QString& schemaLocation) {
    doc.SetVersion(QStringLiteral("1.0"));
    doc.SetEncoding(QStringLiteral("ISO-8859-1"));
    doc.SetOptions(doNodeAutoCreate | doNodeAutoIndent);
    TXMLNode* raiz = doc.DocumentElement();
    for (const TDeclaracaoNamespace& d : declaracoes)
        raiz->DeclareNamespace(d.prefixo, d.uri);
    raiz->SetAttributeNS(QStringLiteral("xsi:schemaLocation"), kNamespaceXsi, schemaLocation);
}

void PreparaDocumentoMensal(TXMLDocument& doc, TDocumentoMensal documento, const QString& nomeSchema) {
    PreparaDocumento(doc, DeclaracoesDocumentoMensal(documento), SchemaLocationMensal(documento, nomeSchema));
}
