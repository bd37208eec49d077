/*
 * Prints a list of error lines as a report. ImprimeListaErros turns the lines into a one-column
 * dataset, reads the client's identity from the client query, builds the page with
 * LayoutListaErros and hands the report to ImprimeRelatorio.
 */
#include "components/ImprimeListaErros.h"
#include "components/ImprimeRelatorio.h"
#include "components/TRelatorio.h"
#include "core/PacoteXML.h"
#include "core/TDM.h"

namespace {
constexpr double kLargura = 197; // A4 portrait within 6.35 mm margins
} // namespace

TLayoutRelatorio LayoutListaErros(const QString& cliente, const QString& cgc, const QString& endereco,
                                  const QString& referencia) {
    // Builds an item of the given kind, text, horizontal place, width and font; the family is
    // Arial unless another is passed.
    const auto item = [](TTipoItem tipo, const QString& texto, double esquerda, double largura,
                         double tamanho, bool negrito, const QString& familia = QStringLiteral("Arial")) {
        TItemLayout i;
        i.tipo = tipo;
        i.texto = texto;
        i.esquerda = esquerda;
        i.largura = largura;
        i.fonte.familia = familia;
        i.fonte.tamanho = tamanho;
        i.fonte.negrito = negrito;
        return i;
    };
    // Returns a copy with its vertical place set, so one base item can be reused at several
    // heights.
    const auto linha = [](TItemLayout i, double topo, double altura) {
        i.topo = topo;
        i.altura = altura;
        return i;
    };
    TItemLayout regua = item(TTipoItem::Linha, {}, 0, kLargura, 8, false);
    TLayoutRelatorio layout;
    layout.margem = 6.35;
    // On every page: the client's name, tax number and address, each on a line of its own over the whole
    // width, then the title, the reference month and a rule.
    std::vector<TItemLayout> cabecalho = {
        linha(item(TTipoItem::Texto, cliente, 0, kLargura, 14, false), 0, 7),
        linha(item(TTipoItem::Texto, cgc, 0, kLargura, 10, false), 7, 5),
        linha(item(TTipoItem::Texto, endereco, 0, kLargura, 10, false), 12, 5),
        linha(item(TTipoItem::Texto,
                   QStringLiteral("RELATÓRIOS DE ERROS BÁSICOS PARA GERAÇÃO DOS ARQUIVOS ZELTRA"), 0,
                   kLargura, 10, true),
              18, 5)};
    // The four fixed lines end at 23 mm; a reference month takes 23 to 28 and moves the rule from
    // 24 to 29.
    double topo = 23;
    if (!referencia.isEmpty()) {
        cabecalho.push_back(linha(item(TTipoItem::Texto, QStringLiteral("MÊS DE REFERÊNCIA: ") + referencia,
                                       0, kLargura, 10, false),
                                  topo, 5));
        topo += 5;
    }
    cabecalho.push_back(linha(regua, topo + 1, 0));
    // The header band is two millimetres taller than the last line, which leaves room for the rule
    // at topo + 1: 25 mm without a reference month, 30 with one.
    layout.garanteBanda(TTipoBanda::Cabecalho, topo + 2).itens = cabecalho;
    TItemLayout campo = item(TTipoItem::Campo, {}, 0, kLargura, 8, false, QStringLiteral("Courier New"));
    campo.campo = QStringLiteral("LINHA");
    // Stretches, so a long log line wraps over more than the band's 4 mm.
    campo.estica = true;
    layout.garanteBanda(TTipoBanda::Detalhe, 4).itens = {campo};
    TItemLayout pagina = item(TTipoItem::Pagina, {}, kLargura - 47, 47, 8, false);
    pagina.topo = 1;
    // In the footer the rule sits at the band's top, and the page number is 1 mm below it in the
    // right-hand 47 mm (150 to 197).
    regua.topo = 0;
    layout.garanteBanda(TTipoBanda::Rodape, 6).itens = {regua, pagina};
    return layout;
}

void ImprimeListaErros(TDM& dm, const QStringList& linhas, const QString& referencia) {
    TPacoteDados pacote;
    TInfoCampo linha;
    linha.nome = QStringLiteral("LINHA");
    // A single 250-character field named LINHA, the name the detail item reads.
    linha.tamanho = 250;
    pacote.campos.push_back(linha);
    for (const QString& l : linhas)
        pacote.linhas.push_back({l});
    TClientDataSet dados;
    dados.carregaPacote(pacote);
    // Opens the client query only when it is closed, leaving an open one as it is.
    if (!dm.QrCliente.active())
        dm.QrCliente.open();
    const TLayoutRelatorio layout =
        LayoutListaErros(dm.QrCliente.asString("CLNT1"), dm.QrCliente.asString("CGC"),
                         dm.QrCliente.asString("ENDERE"), referencia);
    TRelatorio relatorio(QStringLiteral("relatorio_erros"), layout);
    // Points at the local dataset; the report is printed before this function returns and dados
    // goes away.
    relatorio.DataSet = &dados;
    relatorio.TituloPDF = QStringLiteral("RELATÓRIOS DE ERROS BÁSICOS PARA GERAÇÃO DOS ARQUIVOS ZELTRA");
    relatorio.PaginaEmBranco = true;
    // An empty file name sends the report to its device, which is the preview when none is set.
    ImprimeRelatorio(relatorio, {});
}
