#include "pension/RelatorioFundos.h"
#include "components/TRelatorio.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "pension/TCadastroFundos.h"
#include "pension/TMovimentoFundos.h"
#include <QImage>

namespace {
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

TItemLayout Em(TItemLayout i, double topo, double altura, double tamanho = 8) {
    i.topo = topo;
    i.altura = altura;
    i.fonte.tamanho = tamanho;
    return i;
}

TItemLayout Formatado(TItemLayout i, const QString& formato) {
    i.formato = formato;
    return i;
}

// The header of both printouts: the title over the whole width below the client's block (logo, name,
// address, tax number and exercise) and the page number at the right.
std::vector<TItemLayout> Cabecalho(TDM& dm, const QString& titulo, double largura) {
    QString nome, endereco, cgc, exercicio;
    TConsulta q(dm.Conexao, QStringLiteral("select clnt1, endere, cgc, mexer from CADCLI"));
    q.abre();
    if (!q.eof()) {
        nome = q.texto(QStringLiteral("CLNT1"));
        endereco = q.texto(QStringLiteral("ENDERE"));
        cgc = q.texto(QStringLiteral("CGC"));
        exercicio = q.texto(QStringLiteral("MEXER"));
    }
    const auto T = TTipoItem::Texto;
    TItemLayout logo = Em(Item(TTipoItem::Imagem, {}, 0, 16), 0, 16);
    logo.nome = QStringLiteral("LOGO");
    TItemLayout pagina =
        Em(Item(TTipoItem::Pagina, QStringLiteral("pag "), largura - 20, 20, TAlinhamento::Direita), 0, 4);
    pagina.formato = QStringLiteral("00");
    return {
        Em(Item(T, titulo, 0, largura, TAlinhamento::Esquerda, true), 18, 5, 9),
        logo,
        Em(Item(T, nome, 18, largura - 40, TAlinhamento::Esquerda, true), 0, 5, 10),
        Em(Item(T, endereco, 18, largura - 40), 5, 4, 7),
        Em(Item(T, cgc, 18, largura - 40), 9, 4, 7),
        Em(Item(T, QStringLiteral("Exercício: ") + exercicio, 18, largura - 40), 13, 4, 7),
        pagina,
    };
}

constexpr double kLargura = 197; // A4 portrait within 6.35 mm margins
} // namespace

void ImagensCliente(TDM& dm, TRelatorio& relatorio) {
    TConsulta q(dm.Conexao, QStringLiteral("select logo from CADCLI"));
    q.abre();
    const QImage logo = q.eof() ? QImage() : QImage::fromData(q.valor(QStringLiteral("LOGO")).toByteArray());
    if (logo.isNull())
        relatorio.Imagens.remove(QStringLiteral("LOGO"));
    else
        relatorio.Imagens.insert(QStringLiteral("LOGO"), logo);
}

TLayoutRelatorio LayoutCadastroFundos(TDM& dm) {
    TLayoutRelatorio l;
    l.margem = 6.35;
    const auto T = TTipoItem::Texto;
    l.garanteBanda(TTipoBanda::Cabecalho, 24).itens =
        Cabecalho(dm, QStringLiteral("CADASTRO DE FUNDOS DE INVESTIMENTO"), kLargura);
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
    l.garanteBanda(TTipoBanda::Rodape, 5).itens = {Item(TTipoItem::Linha, {}, 0, kLargura)};
    return l;
}

QString PreparaRelatorioFundos(const TCadastroFundos& cadastro, TClientDataSet& cds, TRelatorio& relatorio) {
    cadastro.AbreRelatorio(cds);
    if (cds.isEmpty())
        return QStringLiteral("Não há fundos de investimento cadastrados para imprimir!");
    relatorio.DataSet = &cds;
    return {};
}

TLayoutRelatorio LayoutMovimentosFundos(TDM& dm, const QString& nomeMes) {
    TLayoutRelatorio l;
    l.margem = 6.35;
    const auto T = TTipoItem::Texto;
    auto& cabecalho = l.garanteBanda(TTipoBanda::Cabecalho, 24).itens;
    cabecalho = Cabecalho(dm, QStringLiteral("Movimentações do Fundo de Investimentos do Mês de ") + nomeMes,
                          kLargura);
    TItemLayout consolidado =
        Em(Item(T, QStringLiteral("CONSOLIDADO"), kLargura - 40, 40, TAlinhamento::Direita, true), 18, 5);
    consolidado.visivel = false;
    cabecalho.push_back(consolidado);
    l.garanteBanda(TTipoBanda::Titulo, 6).itens = {
        Item(T, QStringLiteral("Entidade"), 0, 12, TAlinhamento::Esquerda, true),
        Item(T, QStringLiteral("Nome do Fundo"), 13, 55, TAlinhamento::Esquerda, true),
        Item(T, QStringLiteral("Doc."), 69, 28, TAlinhamento::Esquerda, true),
        Item(T, QStringLiteral("% Investido."), 98, 14, TAlinhamento::Direita, true),
        Item(T, QStringLiteral("Resgate"), 113, 16, TAlinhamento::Direita, true),
        Item(T, QStringLiteral("Reinvest."), 130, 16, TAlinhamento::Direita, true),
        Item(T, QStringLiteral("Rend. no Per."), 147, 16, TAlinhamento::Direita, true),
        Item(T, QStringLiteral("Tot. Rend."), 164, 16, TAlinhamento::Direita, true),
        Item(T, QStringLiteral("Saldo"), 181, 16, TAlinhamento::Direita, true),
    };
    const auto C = TTipoItem::Campo;
    const QString valor = QStringLiteral("#,0.00;-#,0.00");
    TBandaLayout& detalhe = l.garanteBanda(TTipoBanda::Detalhe, 5);
    detalhe.itens = {
        Formatado(Item(C, QStringLiteral("EMPRESA"), 0, 12), QStringLiteral("00000")),
        Item(C, QStringLiteral("NOMEFUNDO"), 13, 55),
        Item(C, QStringLiteral("CNPJ"), 69, 28),
        Formatado(Item(C, QStringLiteral("PERCINVESTIDO"), 98, 14, TAlinhamento::Direita), valor),
        Formatado(Item(C, QStringLiteral("RESGATE"), 113, 16, TAlinhamento::Direita), valor),
        Formatado(Item(C, QStringLiteral("REINVESTIMENTO"), 130, 16, TAlinhamento::Direita), valor),
        Formatado(Item(C, QStringLiteral("RENDIMENTOPERIODO"), 147, 16, TAlinhamento::Direita), valor),
        Formatado(Item(C, QStringLiteral("RENDIMENTOTOTAL"), 164, 16, TAlinhamento::Direita), valor),
        Formatado(Item(C, QStringLiteral("SALDO"), 181, 16, TAlinhamento::Direita), valor),
    };
    detalhe.corSombreado = QStringLiteral("#C0DCC0"); // the light green of every other line
    l.garanteBanda(TTipoBanda::Rodape, 5).itens = {Item(TTipoItem::DataHora, QString(), 0, 60)};
    return l;
}

QString PreparaRelatorioMovimentos(const TMovimentoFundos& movimento, TClientDataSet& cds,
                                   TRelatorio& relatorio, const QString& mes, const QString& nomeMes) {
    movimento.AbreRelatorio(cds, mes);
    if (cds.isEmpty())
        return QStringLiteral("Não existem movimentações no mês de ") + nomeMes + QStringLiteral("!");
    relatorio.DataSet = &cds;
    relatorio.AntesDetalhe = [](TBandaLayout& banda, int linha) { banda.sombreado = linha % 2 == 1; };
    return {};
}
