/*
 * Builds the layouts of the two fund printouts and readies their data just before printing. Item,
 * Em and Formatado build one TItemLayout in steps: first its kind and horizontal place, then its
 * vertical place and font size, then its format. Cabecalho is the header both layouts share. The
 * layouts and the preparing functions are tied only by item names: ClienteNoCabecalho fills
 * "lbNome", "lbEndereco", "lbCGC", "lbExercicio" and the "LOGO" image by name, and
 * PreparaRelatorioMovimentos fills "lbMes", so renaming an item on one side cuts it off from its
 * text. Each Prepara function opens the rows, names the PDF, and attaches the dataset only when
 * there are rows.
 */
#include "pension/RelatorioFundos.h"
#include "components/TRelatorio.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "pension/TCadastroFundos.h"
#include "pension/TMovimentoFundos.h"
#include <QImage>

namespace {
// A Campo item keeps its text as the name of the dataset field it prints; every other kind keeps
// it as literal text. Horizontal positions are in millimetres from the left margin, as kLargura's
// 197 shows.
TItemLayout Item(TTipoItem tipo, const QString& texto, double esquerda, double largura,
                 TAlinhamento alinhamento = TAlinhamento::Esquerda, bool negrito = false) {
    TItemLayout i;
    i.tipo = tipo;
    if (tipo == TTipoItem::Campo)
        i.campo = texto;
    else
        i.texto = texto;
    i.esquerda = esquerda;
    i.largura = largura;
    i.alinhamento = alinhamento;
    i.fonte.negrito = negrito;
    return i;
}

// Takes the item by value and returns the changed copy, so calls nest as Em(Item(...), topo,
// altura). The font size defaults to 8 points.
TItemLayout Em(TItemLayout i, double topo, double altura, double tamanho = 8) {
    i.topo = topo;
    i.altura = altura;
    i.fonte.tamanho = tamanho;
    return i;
}

// Sets the display format in the same nesting style, for example "#,##0.00" on the initial amount.
TItemLayout Formatado(TItemLayout i, const QString& formato) {
    i.formato = formato;
    return i;
}

// The header of both printouts: the title over the whole width below the client's block (logo, name,
// address, tax number and exercise, filled when printing) and the page number at the right.
std::vector<TItemLayout> Cabecalho(const QString& titulo, double largura) {
    // The client block starts at 18, right of the 16 mm logo, and is largura - 40 wide. With 197
    // it spans 18 to 175 and stays clear of the page number, which starts at 177.
    const auto T = TTipoItem::Texto;
    const auto cliente = [&](const char* nome, double topo, double altura, double tamanho, bool negrito) {
        TItemLayout i =
            Em(Item(T, {}, 18, largura - 40, TAlinhamento::Esquerda, negrito), topo, altura, tamanho);
        // The item starts with no text. ClienteNoCabecalho finds it by this name when it fills the
        // block.
        i.nome = QLatin1String(nome);
        return i;
    };
    TItemLayout logo = Em(Item(TTipoItem::Imagem, {}, 0, 16), 0, 16);
    // "LOGO" is the key that ClienteNoCabecalho inserts into or removes from relatorio.Imagens.
    logo.nome = QStringLiteral("LOGO");
    TItemLayout pagina =
        Em(Item(TTipoItem::Pagina, QStringLiteral("pag "), largura - 20, 20, TAlinhamento::Direita), 0, 4);
    pagina.formato = QStringLiteral("00");
    // The title must stay first, because LayoutMovimentosFundos edits cabecalho.front(). It sits
    // at top 18, below the four client lines, whose last one ends at 13 + 4 = 17.
    return {
        Em(Item(T, titulo, 0, largura, TAlinhamento::Esquerda, true), 18, 5, 9),
        logo,
        cliente("lbNome", 0, 5, 10, true),
        cliente("lbEndereco", 5, 4, 7, false),
        cliente("lbCGC", 9, 4, 7, false),
        cliente("lbExercicio", 13, 4, 7, false),
        pagina,
    };
}

// 210 mm of A4 width minus 2 × 6.35 mm leaves 197.3, rounded down to 197.
constexpr double kLargura = 197; // A4 portrait within 6.35 mm margins
// Both LayoutMovimentosFundos and PreparaRelatorioMovimentos use this name, which keeps the
// title's month item and its text linked.
const QString kItemMes = QStringLiteral("lbMes");
} // namespace

// Reads only the first CADCLI row. With no row, every text is empty, the exercise line shows only
// its label, and the logo is removed. Removing it also means a logo left in this report from an
// earlier call does not carry over.
void ClienteNoCabecalho(TDM& dm, TRelatorio& relatorio) {
    TConsulta q(dm.Conexao, QStringLiteral("select clnt1, endere, cgc, mexer, logo from CADCLI"));
    q.abre();
    const auto texto = [&](const char* coluna) {
        return q.eof() ? QString() : q.texto(QLatin1String(coluna));
    };
    relatorio.DefineTexto(QStringLiteral("lbNome"), texto("CLNT1"));
    relatorio.DefineTexto(QStringLiteral("lbEndereco"), texto("ENDERE"));
    relatorio.DefineTexto(QStringLiteral("lbCGC"), texto("CGC"));
    relatorio.DefineTexto(QStringLiteral("lbExercicio"), QStringLiteral("Exercício: ") + texto("MEXER"));
    // QImage::fromData gives a null image for empty or undecodable bytes, so both cases end in
    // removal.
    const QImage logo = q.eof() ? QImage() : QImage::fromData(q.valor(QStringLiteral("LOGO")).toByteArray());
    if (logo.isNull())
        relatorio.Imagens.remove(QStringLiteral("LOGO"));
    else
        relatorio.Imagens.insert(QStringLiteral("LOGO"), logo);
}

TLayoutRelatorio LayoutCadastroFundos() {
    TLayoutRelatorio l;
    l.margem = 6.35;
    const auto T = TTipoItem::Texto;
    l.garanteBanda(TTipoBanda::Cabecalho, 24).itens =
        Cabecalho(QStringLiteral("CADASTRO DE FUNDOS DE INVESTIMENTO"), kLargura);
    // The title band and the detail band use the same left and width for each column, so every
    // heading sits over its values. For example, Descrição ends at 22 + 85 = 107 and Entidade
    // starts at 108.
    l.garanteBanda(TTipoBanda::Titulo, 6).itens = {
        Item(T, QStringLiteral("Cód. ZELTRA"), 0, 20, TAlinhamento::Centro, true),
        Item(T, QStringLiteral("Descrição"), 22, 85, TAlinhamento::Esquerda, true),
        Item(T, QStringLiteral("Entidade"), 108, 15, TAlinhamento::Centro, true),
        Item(T, QStringLiteral("CNPJ"), 124, 38, TAlinhamento::Centro, true),
        Item(T, QStringLiteral("Valor Inicial Aplicado"), 163, 34, TAlinhamento::Direita, true),
    };
    const auto C = TTipoItem::Campo;
    l.garanteBanda(TTipoBanda::Detalhe, 5).itens = {
        Item(C, QStringLiteral("COD_TCE"), 0, 20, TAlinhamento::Centro),
        Item(C, QStringLiteral("NOMEFUNDO"), 22, 85),
        Item(C, QStringLiteral("EMPRESA"), 108, 15, TAlinhamento::Centro),
        Item(C, QStringLiteral("CNPJ"), 124, 38, TAlinhamento::Centro),
        Formatado(Item(C, QStringLiteral("VLRAPLICINICIAL"), 163, 34, TAlinhamento::Direita),
                  QStringLiteral("#,##0.00")),
    };
    // The footer only draws a rule across the full width.
    l.garanteBanda(TTipoBanda::Rodape, 5).itens = {Item(TTipoItem::Linha, {}, 0, kLargura)};
    return l;
}

// AbreRelatorio runs first so that isEmpty sees the rows. DataSet is set only when rows exist, so
// a caller that gets a non-empty message should not print.
QString PreparaRelatorioFundos(const TCadastroFundos& cadastro, TClientDataSet& cds, TRelatorio& relatorio) {
    cadastro.AbreRelatorio(cds);
    // The preview and the PDF are named as the page's title names the printout.
    relatorio.TituloPDF = QStringLiteral("CADASTRO DE FUNDOS DE INVESTIMENTO");
    if (cds.isEmpty())
        return QStringLiteral("Não há fundos de investimento cadastrados para imprimir!");
    relatorio.DataSet = &cds;
    return {};
}

TLayoutRelatorio LayoutMovimentosFundos() {
    TLayoutRelatorio l;
    l.margem = 6.35;
    const auto T = TTipoItem::Texto;
    // cabecalho is a reference into the band, so the edits below change the layout in place.
    auto& cabecalho = l.garanteBanda(TTipoBanda::Cabecalho, 24).itens;
    cabecalho = Cabecalho(QStringLiteral("Movimentações do Fundo de Investimentos do Mês de "), kLargura);
    // The title ends where the month chosen for the print begins, whatever the fonts' widths.
    TItemLayout& titulo = cabecalho.front();
    // The title, right-aligned in 110 mm, ends at 110. The month item starts at 111 and is
    // left-aligned, so the two read as one phrase whatever the fonts' widths.
    titulo.largura = 110;
    titulo.alinhamento = TAlinhamento::Direita;
    // The copy keeps the title's top 18, height 5, size 9 and bold, so the month matches the
    // title's look.
    TItemLayout mes = titulo;
    mes.texto.clear();
    mes.nome = kItemMes;
    mes.esquerda = titulo.largura + 1;
    mes.largura = 45;
    mes.alinhamento = TAlinhamento::Esquerda;
    // Inserting at position 1 keeps the title at the front.
    cabecalho.insert(cabecalho.begin() + 1, mes);
    TItemLayout consolidado =
        Em(Item(T, QStringLiteral("CONSOLIDADO"), kLargura - 40, 40, TAlinhamento::Direita, true), 18, 5);
    consolidado.visivel = false;
    cabecalho.push_back(consolidado);
    // Columns 1 mm apart at 7 points: the titles, a CNPJ and amounts up to the hundreds of millions fit
    // their columns; a long fund name wraps.
    struct Coluna {
        const char* titulo;
        const char* campo;
        double esquerda, largura;
        TAlinhamento alinhamento;
        const char* formato;
    };
    const auto E = TAlinhamento::Esquerda, D = TAlinhamento::Direita;
    // Each column starts 1 mm after the previous one ends. Entity ends at 11 and Name starts at
    // 12. The amount columns are 19 wide on a 20 mm step (78, 98 … 178), and the last ends at 178
    // + 19 = 197, the full width.
    const Coluna colunas[] = {
        {"Entidade", "EMPRESA", 0, 11, E, "00000"},
        {"Nome do Fundo", "NOMEFUNDO", 12, 40, E, nullptr},
        {"Doc.", "CNPJ", 53, 24, E, nullptr},
        {"% Investido.", "PERCINVESTIDO", 78, 19, D, "#,0.00;-#,0.00"},
        {"Resgate", "RESGATE", 98, 19, D, "#,0.00;-#,0.00"},
        {"Reinvest.", "REINVESTIMENTO", 118, 19, D, "#,0.00;-#,0.00"},
        {"Rend. no Per.", "RENDIMENTOPERIODO", 138, 19, D, "#,0.00;-#,0.00"},
        {"Tot. Rend.", "RENDIMENTOTOTAL", 158, 19, D, "#,0.00;-#,0.00"},
        {"Saldo", "SALDO", 178, 19, D, "#,0.00;-#,0.00"},
    };
    std::vector<TItemLayout> titulos, campos;
    for (const Coluna& c : colunas) {
        TItemLayout t = Item(T, QString::fromUtf8(c.titulo), c.esquerda, c.largura, c.alinhamento, true);
        t.fonte.tamanho = 7;
        titulos.push_back(t);
        TItemLayout d = Item(TTipoItem::Campo, QLatin1String(c.campo), c.esquerda, c.largura, c.alinhamento);
        d.fonte.tamanho = 7;
        // Only the left-aligned columns without a format (fund name and document) stretch to wrap
        // long text. The numeric columns keep one line.
        d.estica = c.alinhamento == E && !c.formato;
        if (c.formato)
            d.formato = QLatin1String(c.formato);
        campos.push_back(d);
    }
    l.garanteBanda(TTipoBanda::Titulo, 6).itens = titulos;
    TBandaLayout& detalhe = l.garanteBanda(TTipoBanda::Detalhe, 5);
    detalhe.itens = campos;
    detalhe.corSombreado = QStringLiteral("#C0DCC0"); // the light green of every other line
    // The footer shows the date and time of printing in a 60 mm box at the left.
    l.garanteBanda(TTipoBanda::Rodape, 5).itens = {Item(TTipoItem::DataHora, QString(), 0, 60)};
    return l;
}

QString PreparaRelatorioMovimentos(const TMovimentoFundos& movimento, TClientDataSet& cds,
                                   TRelatorio& relatorio, const QString& mes, const QString& nomeMes) {
    movimento.AbreRelatorio(cds, mes);
    // The month name goes into the title item even when there are no rows, so a stored layout
    // shows it as well.
    relatorio.DefineTexto(kItemMes, nomeMes);
    relatorio.TituloPDF = QStringLiteral("Movimentações do Fundo de Investimentos do Mês de ") + nomeMes;
    if (cds.isEmpty())
        return QStringLiteral("Não existem movimentações no mês de ") + nomeMes + QStringLiteral("!");
    relatorio.DataSet = &cds;
    // Shades every detail line whose index is odd, so shaded and plain lines alternate.
    relatorio.AntesDetalhe = [](TBandaLayout& banda, int linha) { banda.sombreado = linha % 2 == 1; };
    return {};
}
