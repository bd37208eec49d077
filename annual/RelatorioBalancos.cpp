/*
 * Builds the print-list layout for the balances run and turns the run's collected lines into the
 * two-field rows that layout reads; each row fills only GRUPO or only DESCR, so every printed line
 * is either an entity heading or one of its lines.
 */
#include "annual/RelatorioBalancos.h"
#include "core/TPacoteDados.h"

TLayoutRelatorio LayoutRelatorioBalancos() {
    const auto item = [](const QString& campo, double esquerda, double largura, double tamanho,
                         bool negrito) {
        TItemLayout i;
        i.tipo = TTipoItem::Campo;
        i.campo = campo;
        i.esquerda = esquerda;
        i.largura = largura;
        i.fonte.tamanho = tamanho;
        i.fonte.negrito = negrito;
        return i;
    };
    TLayoutRelatorio layout;
    layout.margem = 6.35;
    // A long description wraps inside the page instead of being cut at the margin.
    TItemLayout descricao = item(QStringLiteral("DESCR"), 8, 189, 12, false);
    descricao.estica = true;
    layout.garanteBanda(TTipoBanda::Detalhe, 6).itens = {item(QStringLiteral("GRUPO"), 0, 197, 14, true),
                                                         descricao};
    TItemLayout pagina;
    pagina.tipo = TTipoItem::Pagina;
    pagina.esquerda = 150;
    pagina.largura = 47;
    layout.garanteBanda(TTipoBanda::Rodape, 6).itens = {pagina};
    return layout;
}

// Rows are read in order, so each change of entity starts a heading. Entities A, A, B, A give the
// headings A, B, A.
void PreparaRelatorioBalancos(const TClientDataSet& cdsImp, TClientDataSet& destino) {
    TPacoteDados pacote;
    for (const char* nome : {"GRUPO", "DESCR"}) {
        TInfoCampo c;
        c.nome = QString::fromLatin1(nome);
        c.tamanho = 255;
        pacote.campos.push_back(c);
    }
    const int e = cdsImp.indiceCampo(QStringLiteral("Entidade"));
    const int d = cdsImp.indiceCampo(QStringLiteral("Descr"));
    QString atual;
    bool primeiro = true;
    for (int i = 0; i < cdsImp.recordCount(); ++i) {
        const QString entidade = cdsImp.valor(i, e).toString();
        const QString descr = cdsImp.valor(i, d).toString();
        if (primeiro || entidade != atual) {
            // The first row always opens a group, even when its entity text is empty.
            pacote.linhas.push_back({entidade, QString()});
            atual = entidade;
            primeiro = false;
        }
        // Empty descriptions add no row, so a heading can stand with nothing under it.
        if (!descr.isEmpty())
            pacote.linhas.push_back({QString(), descr});
    }
    destino.carregaPacote(pacote);
}
