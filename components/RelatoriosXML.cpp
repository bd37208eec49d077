/*
 * Builds the report objects for a document's data. Each TRelatorioXML kind gets a name, a heading
 * and a list of columns, and layout turns those columns into matching header titles and detail
 * fields side by side across an A4 landscape page. RelatorioXML then copies the heading text into
 * TituloPDF, while IndiceRelatorioXML and TipoPlanejamentoXML supply the row order and the
 * planning kind for the caller to pass along.
 */
#include "components/RelatoriosXML.h"

namespace {

// A text item; only boldness is set, and the font's size and family keep the TItemLayout defaults.
TItemLayout texto(const QString& t, double esquerda, double largura, bool negrito = false,
                  TAlinhamento a = TAlinhamento::Esquerda) {
    TItemLayout i;
    i.tipo = TTipoItem::Texto;
    i.texto = t;
    i.esquerda = esquerda;
    i.largura = largura;
    i.alinhamento = a;
    i.fonte.negrito = negrito;
    return i;
}

// A data item bound to dataset column c.
TItemLayout campo(const QString& c, double esquerda, double largura,
                  TAlinhamento a = TAlinhamento::Esquerda) {
    TItemLayout i;
    i.tipo = TTipoItem::Campo;
    i.campo = c;
    i.esquerda = esquerda;
    i.largura = largura;
    i.alinhamento = a;
    return i;
}

// One report column: its heading, the dataset field it prints, its width on the 277-wide page and
// its alignment.
struct TColuna {
    const char* titulo; // UTF-8
    const char* campo;
    double largura;
    TAlinhamento alinhamento = TAlinhamento::Esquerda;
};

constexpr auto kValor = TAlinhamento::Direita;
constexpr auto kNatureza = TAlinhamento::Centro;
// The page's width inside the margins, A4 landscape.
constexpr double kLargura = 277;
const QString kItemTitulo = QStringLiteral("PPTITULO");

// The current accounts' keys followed by their movement: opening, debit, credit and closing with natures.
std::vector<TColuna> comMovimento(std::vector<TColuna> chaves) {
    chaves.insert(chaves.end(), {{"Saldo Inicial", "SALDOINICIAL", 26, kValor},
                                 {"Nat.", "NATINICIAL", 7, kNatureza},
                                 {"Débito", "DEBIT", 26, kValor},
                                 {"Crédito", "CREDI", 26, kValor},
                                 {"Saldo Atual", "SALDOATUAL", 26, kValor},
                                 {"Nat.", "NATFINAL", 7, kNatureza}});
    return chaves;
}

// Every page's header: the columns' titles under the title, the planning kind and the file's name, each
// on a line of its own, and a rule; long data wraps in its column.
TLayoutRelatorio layout(const QString& titulo, const QString& arquivo, const QString& subtitulo,
                        const std::vector<TColuna>& colunas) {
    TLayoutRelatorio l;
    l.paisagem = true;
    // Names an item and sets its vertical place; RelatorioXML looks up the heading by its name
    // PPTITULO.
    const auto linha = [](TItemLayout i, const QString& nome, double topo, double altura) {
        i.nome = nome;
        i.topo = topo;
        i.altura = altura;
        return i;
    };
    double topo = 0;
    TItemLayout cab = linha(texto(titulo, 0, kLargura, true, TAlinhamento::Centro), kItemTitulo, topo, 7);
    cab.fonte.tamanho = 12;
    topo += 7;
    std::vector<TItemLayout> cabecalho = {cab};
    if (!subtitulo.isEmpty()) {
        cabecalho.push_back(linha(texto(subtitulo, 0, kLargura, true, TAlinhamento::Centro),
                                  QStringLiteral("PPTIPO"), topo, 4));
        topo += 4;
    }
    cabecalho.push_back(
        linha(texto(QStringLiteral("Arquivo: ") + arquivo, 0, kLargura), QStringLiteral("PPXML"), topo, 4));
    // Adding five, not four, leaves one millimetre above the column titles: they start at 12
    // without a subtitle and at 16 with one.
    topo += 5;
    std::vector<TItemLayout> colunasCab, detalhe;
    double x = 0;
    for (const TColuna& col : colunas) {
        colunasCab.push_back(
            linha(texto(QString::fromUtf8(col.titulo), x, col.largura, true, col.alinhamento), {}, topo, 5));
        TItemLayout dado = campo(QString::fromUtf8(col.campo), x, col.largura, col.alinhamento);
        // Only left-aligned columns stretch; value and nature columns do not.
        dado.estica = col.alinhamento == TAlinhamento::Esquerda;
        detalhe.push_back(dado);
        // Each column starts 2 after the previous one: Cadastro covers 0 to 50 and Dados covers 52
        // to 277, exactly the page width.
        x += col.largura + 2;
    }
    // The rule under the column titles sits at 17.5 without a subtitle, and the band ends one
    // millimetre lower, at 18.5.
    TItemLayout regua = linha(texto({}, 0, kLargura), {}, topo + 5.5, 0);
    regua.tipo = TTipoItem::Linha;
    cabecalho.push_back(regua);
    // The column titles come first in the band's item list, followed by the title lines and the
    // rule.
    colunasCab.insert(colunasCab.end(), cabecalho.begin(), cabecalho.end());
    l.garanteBanda(TTipoBanda::Cabecalho, topo + 6.5).itens = colunasCab;
    l.garanteBanda(TTipoBanda::Detalhe, 4).itens = detalhe;
    TBandaLayout& r = l.garanteBanda(TTipoBanda::Rodape, 6);
    TItemLayout pagina;
    pagina.tipo = TTipoItem::Pagina;
    pagina.texto = QStringLiteral("Página ");
    // Right-aligned page number in the last 30, from 247 to 277.
    pagina.esquerda = kLargura - 30;
    pagina.largura = 30;
    pagina.alinhamento = TAlinhamento::Direita;
    r.itens.push_back(pagina);
    return l;
}

} // namespace

// Sorts by account for the by-account report and the trial balance, by kind and current account
// for planning, and by kind, data and current account for the registers and the by-kind report.
QString IndiceRelatorioXML(TRelatorioXML tipo) {
    switch (tipo) {
    case TRelatorioXML::RELATORIO_CONTA:
    case TRelatorioXML::CONTA_CONTABIL:
        return QStringLiteral("CONTA");
    case TRelatorioXML::PLANEJAMENTO:
        return QStringLiteral("TAG;CORRENTE");
    default:
        return QStringLiteral("TAG;CAMPOS;CORRENTE");
    }
}

QString TipoPlanejamentoXML(const QString& arquivo) {
    static const char* const tipos[][2] = {
        {"PPA_INICIAL", "PPA INICIAL"}, {"LDO_INICIAL", "LDO INICIAL"}, {"LOA_INICIAL", "LOA INICIAL"},
        {"PPA_MES", "PPA ATUAL"},       {"LDO_MES", "LDO ATUAL"},       {"LOA_MES", "LOA ATUAL"},
    };
    const QString nome = arquivo.toUpper();
    QString tipo;
    // Every pair is tested, and a later match overwrites an earlier one: "ppa_inicial_ldo_mes.xml"
    // upper-cases to a name that contains PPA_INICIAL and LDO_MES, which gives "LDO ATUAL". No
    // match gives an empty string.
    for (const auto& t : tipos)
        if (nome.contains(QLatin1String(t[0])))
            tipo = QLatin1String(t[1]);
    return tipo;
}

namespace {

// Picks the report name, heading and columns for each kind; tipoPlanejamento reaches the layout
// only for planning documents.
TRelatorio relatorioSemTitulo(TRelatorioXML tipo, const QString& arquivo, const QString& tipoPlanejamento) {
    const QString& nome = arquivo;
    switch (tipo) {
    case TRelatorioXML::CADASTROS:
        return TRelatorio(QStringLiteral("CADASTROS"),
                          layout(QStringLiteral("Cadastros Contábeis"), nome, {},
                                 {{"Cadastro", "TAG", 50}, {"Dados", "CAMPOS", kLargura - 52}}));
    case TRelatorioXML::RELATORIO_CONTA:
        return TRelatorio(
            QStringLiteral("RELATORIO_CONTA"),
            layout(QStringLiteral("Contas Correntes por Conta"), nome, {},
                   comMovimento(
                       {{"Conta", "CONTA", 22}, {"Tipo", "TAG", 36}, {"Conta Corrente", "CAMPOS", 78}})));
    case TRelatorioXML::RELATORIO_TAG:
        return TRelatorio(
            QStringLiteral("RELATORIO_TAG"),
            layout(QStringLiteral("Contas Correntes por Tipo"), nome, {},
                   comMovimento(
                       {{"Tipo", "TAG", 36}, {"Conta Corrente", "CAMPOS", 78}, {"Conta", "CONTA", 22}})));
    case TRelatorioXML::CONTA_CONTABIL:
        return TRelatorio(QStringLiteral("CONTA_CONTABIL"),
                          layout(QStringLiteral("Balancete Contábil"), nome, {},
                                 {{"Conta", "CONTA", 30},
                                  {"Entidade", "ENTIDADE", 18},
                                  {"Saldo Inicial", "SALDOINICIAL", 30, kValor},
                                  {"Nat.", "NATINICIAL", 7, kNatureza},
                                  {"Débito", "DEBIT", 30, kValor},
                                  {"Crédito", "CREDI", 30, kValor},
                                  {"Saldo Atual", "SALDOATUAL", 30, kValor},
                                  {"Nat.", "NATFINAL", 7, kNatureza}}));
    // Planning, and any value outside the listed cases, falls through to the planning report
    // below.
    case TRelatorioXML::PLANEJAMENTO:
        break;
    }
    return TRelatorio(QStringLiteral("PLANEJAMENTO"),
                      layout(QStringLiteral("Peças de Planejamento"), nome, tipoPlanejamento,
                             {{"Cadastro", "TAG", 50}, {"Dados", "CAMPOS", kLargura - 52}}));
}

} // namespace

TRelatorio RelatorioXML(TRelatorioXML tipo, const QString& arquivo, const QString& tipoPlanejamento) {
    TRelatorio r = relatorioSemTitulo(tipo, arquivo, tipoPlanejamento);
    // The title the page shows also names the preview and the PDF.
    r.TituloPDF = r.Layout.item(kItemTitulo)->texto;
    return r;
}
