/*
 * Supplies the court's namespace base and the monthly documents' roots, namespace declarations and
 * schema locations. It also holds PreparaDocumento, which every document family uses to write
 * version, encoding, options, declarations and xsi:schemaLocation onto a root that is already
 * bound. The writer rules for closing months 13 and 14 are registered once, on the first monthly
 * preparation.
 */
#include "bindings/TDocumentoMensal.h"
#include "bindings/ZELTRA_CONTASCORRENTES_2023_A.h"
#include "core/Configuracao.h"
#include "core/GravaArquivoXML.h"

namespace {

// Any address will do until the court's own is set in ZELTRA.INI.
const QString kBasePadrao = QStringLiteral("http://tribunal.example");

struct Documento {
    QString raiz;
    QString pasta; // of the schema, relative to the document's folder
};

// Conciliacoes, and any value outside the enum, take the data after the switch.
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

// The roots of the trial balance and of the current accounts carry the closing month's suffix.
std::vector<TTrocaXML> SufixoFechamento(const QString& sufixo) {
    return {{"BalanceteContabilGeral", "BalanceteContabilGeral" + sufixo},
            {"DetalheMovimentoMensal", "DetalheMovimentoMensal" + sufixo}};
}

} // namespace

// Month 13 gives "_13", 14 gives "_14", and every other month gives an empty kind, which no rule
// registered here names.
QString TipoEscritorMensal(int mes) {
    return mes == 13 ? QStringLiteral("_13") : mes == 14 ? QStringLiteral("_14") : QString();
}

void RegistraRegrasEscritorMensais() {
    // The record elements the closing month renames come from the record-kind table.
    const QStringList kRegistrosFechamento = ZELTRA_CONTASCORRENTES_2023_A::ElementosRenomeados14();
    std::vector<TTrocaXML> trocas14 = SufixoFechamento(QStringLiteral("_14"));
    // "ContasCorrentes>" matches both the opening and the closing tag, and the next swap covers
    // the self-closing form. An opening tag with attributes matches neither.
    trocas14.push_back({"ContasCorrentes>", "ContasCorrentes_14>"});
    trocas14.push_back({"ContasCorrentes/>", "ContasCorrentes_14/>"});
    // The _13 rule only suffixes the two roots. The _14 rule also renames ContasCorrentes, and
    // carries that name, the table's renamed record elements and the _14 suffix as further fields.
    RegistraRegrasEscritorXML(
        QStringLiteral("mensais"),
        {{TCriterioTipoXML::Igual, QStringLiteral("_13"), SufixoFechamento("_13")},
         {TCriterioTipoXML::Igual, QStringLiteral("_14"), trocas14, QStringLiteral("ContasCorrentes"),
          kRegistrosFechamento, QStringLiteral("_14")}});
}

QString BaseNamespaceTribunal() {
    // Blanks are trimmed and every trailing slash is dropped, so a value ending in "//" loses both
    // slashes. A blank value, or one made only of slashes, falls back to kBasePadrao.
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
        // The current accounts bind cadc to cadastroscontabeis, while the trial balance binds it
        // to cadcontabeis.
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
    // The first declaration is the default namespace in every case. Trimming removes the
    // conciliations' trailing blank, which gives "<base>/zeltra/xml/conciliacoes
    // ../conciliacoes/NOME.XSD".
    const QString ns = DeclaracoesDocumentoMensal(documento).first().uri.trimmed();
    return ns + QLatin1Char(' ') + Dados(documento).pasta + nomeSchema + QStringLiteral(".XSD");
}

void PreparaDocumento(TXMLDocument& doc, const QList<TDeclaracaoNamespace>& declaracoes,
                      const QString& schemaLocation) {
    doc.SetVersion(QStringLiteral("1.0"));
    doc.SetEncoding(QStringLiteral("ISO-8859-1"));
    doc.SetOptions(doNodeAutoCreate | doNodeAutoIndent);
    // The root must already be bound, as each Abre template does before calling in. Declarations
    // are written in list order, then the schema location under the xsi namespace.
    TXMLNode* raiz = doc.DocumentElement();
    for (const TDeclaracaoNamespace& d : declaracoes)
        raiz->DeclareNamespace(d.prefixo, d.uri);
    raiz->SetAttributeNS(QStringLiteral("xsi:schemaLocation"), kNamespaceXsi, schemaLocation);
}

void PreparaDocumentoMensal(TXMLDocument& doc, TDocumentoMensal documento, const QString& nomeSchema) {
    static const bool registradas = (RegistraRegrasEscritorMensais(), true);
    (void)registradas;
    PreparaDocumento(doc, DeclaracoesDocumentoMensal(documento), SchemaLocationMensal(documento, nomeSchema));
}
