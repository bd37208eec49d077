#include "pension/RelatorioFundos.h"
#include "components/TRelatorio.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "pension/TCadastroFundos.h"
#include "pension/TMovimentoFundos.h"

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
} // namespace

TLayoutRelatorio LayoutCadastroFundos(TDM& dm) {
    QString nome, cgc, exercicio;
    TConsulta q(dm.Conexao, QStringLiteral("select clnt1, cgc, mexer from CADCLI"));
    q.abre();
    if (!q.eof()) {
        nome = q.texto(QStringLiteral("CLNT1"));
        cgc = q.texto(QStringLiteral("CGC"));
        exercicio = q.texto(QStringLiteral("MEXER"));
    }
    TLayoutRelatorio l;
    l.margem = 6.35;
    const auto T = TTipoItem::Texto;
    // A band draws one line: the page header names the client, the title band carries the column titles.
    l.garanteBanda(TTipoBanda::Cabecalho, 7).itens = {
        Item(T, QStringLiteral("CADASTRO DE FUNDOS DE INVESTIMENTO"), 0, 70, TAlinhamento::Esquerda, true),
        Item(T, nome + QStringLiteral(" - ") + cgc, 70, 80),
        Item(T, QStringLiteral("Exercício: ") + exercicio, 150, 30),
        Item(TTipoItem::Pagina, QStringLiteral("pag "), 180, 17, TAlinhamento::Direita),
    };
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
        Item(C, QStringLiteral("VLRAPLICINICIAL"), 163, 34, TAlinhamento::Direita),
    };
    l.garanteBanda(TTipoBanda::Rodape, 5);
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
    QString nome, cgc, exercicio;
    TConsulta q(dm.Conexao, QStringLiteral("select clnt1, cgc, mexer from CADCLI"));
    q.abre();
    if (!q.eof()) {
        nome = q.texto(QStringLiteral("CLNT1"));
        cgc = q.texto(QStringLiteral("CGC"));
        exercicio = q.texto(QStringLiteral("MEXER"));
    }
    TLayoutRelatorio l;
    l.margem = 6.35;
    const auto T = TTipoItem::Texto;
    l.garanteBanda(TTipoBanda::Cabecalho, 7).itens = {
        Item(T, QStringLiteral("Movimentações do Fundo de Investimentos do Mês de ") + nomeMes, 0, 110,
             TAlinhamento::Esquerda, true),
        Item(T, nome + QStringLiteral(" - ") + cgc, 110, 50),
        Item(T, QStringLiteral("Exercício: ") + exercicio, 160, 22),
        Item(TTipoItem::Pagina, QStringLiteral("pag "), 182, 15, TAlinhamento::Direita),
    };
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
    l.garanteBanda(TTipoBanda::Detalhe, 5).itens = {
        Item(C, QStringLiteral("EMPRESA"), 0, 12),
        Item(C, QStringLiteral("NOMEFUNDO"), 13, 55),
        Item(C, QStringLiteral("CNPJ"), 69, 28),
        Item(C, QStringLiteral("PERCINVESTIDO"), 98, 14, TAlinhamento::Direita),
        Item(C, QStringLiteral("RESGATE"), 113, 16, TAlinhamento::Direita),
        Item(C, QStringLiteral("REINVESTIMENTO"), 130, 16, TAlinhamento::Direita),
        Item(C, QStringLiteral("RENDIMENTOPERIODO"), 147, 16, TAlinhamento::Direita),
        Item(C, QStringLiteral("RENDIMENTOTOTAL"), 164, 16, TAlinhamento::Direita),
        Item(C, QStringLiteral("SALDO"), 181, 16, TAlinhamento::Direita),
    };
    l.garanteBanda(TTipoBanda::Rodape, 5).itens = {Item(TTipoItem::DataHora, QString(), 0, 60)};
    return l;
}

QString PreparaRelatorioMovimentos(const TMovimentoFundos& movimento, TClientDataSet& cds,
                                   TRelatorio& relatorio, const QString& mes, const QString& nomeMes) {
    movimento.AbreRelatorio(cds, mes);
    if (cds.isEmpty())
        return QStringLiteral("Não existem movimentações no mês de ") + nomeMes + QStringLiteral("!");
    relatorio.DataSet = &cds;
    return {};
}
