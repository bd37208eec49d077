#include "components/RelatoriosXML.h"

namespace {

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

struct TColuna {
    const char* titulo;
    const char* campo;
    double largura;
    bool valor;
};

TLayoutRelatorio layout(const QString& titulo, const QString& arquivo, const QString& subtitulo,
                        std::initializer_list<TColuna> colunas) {
    TLayoutRelatorio l;
    l.paisagem = true;
    TBandaLayout& t = l.garanteBanda(TTipoBanda::Titulo, 16);
    TItemLayout cab = texto(titulo, 0, 270, true, TAlinhamento::Centro);
    cab.fonte.tamanho = 12;
    t.itens.push_back(cab);
    t.itens.push_back(texto(QStringLiteral("Arquivo: ") + arquivo, 0, 270));
    if (!subtitulo.isEmpty())
        t.itens.push_back(texto(subtitulo, 200, 70, true, TAlinhamento::Direita));
    TBandaLayout& c = l.garanteBanda(TTipoBanda::Cabecalho, 6);
    TBandaLayout& d = l.garanteBanda(TTipoBanda::Detalhe, 5);
    double x = 0;
    for (const TColuna& col : colunas) {
        const auto a = col.valor ? TAlinhamento::Direita : TAlinhamento::Esquerda;
        c.itens.push_back(texto(QLatin1String(col.titulo), x, col.largura, true, a));
        d.itens.push_back(campo(QLatin1String(col.campo), x, col.largura, a));
        x += col.largura + 1;
    }
    TBandaLayout& r = l.garanteBanda(TTipoBanda::Rodape, 6);
    TItemLayout pagina;
    pagina.tipo = TTipoItem::Pagina;
    pagina.texto = QStringLiteral("Página ");
    pagina.esquerda = 240;
    pagina.largura = 30;
    pagina.alinhamento = TAlinhamento::Direita;
    r.itens.push_back(pagina);
    return l;
}

} // namespace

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
    for (const auto& t : tipos)
        if (nome.contains(QLatin1String(t[0])))
            tipo = QLatin1String(t[1]);
    return tipo;
}

namespace {

TRelatorio relatorioSemTitulo(TRelatorioXML tipo, const QString& arquivo, const QString& tipoPlanejamento) {
    const QString& nome = arquivo;
    switch (tipo) {
    case TRelatorioXML::CADASTROS:
        return TRelatorio(QStringLiteral("CADASTROS"),
                          layout(QStringLiteral("Cadastros Contábeis"), nome, {},
                                 {{"Cadastro", "TAG", 50, false}, {"Dados", "CAMPOS", 200, false}}));
    case TRelatorioXML::RELATORIO_CONTA:
        return TRelatorio(QStringLiteral("RELATORIO_CONTA"),
                          layout(QStringLiteral("Contas Correntes por Conta"), nome, {},
                                 {{"Conta", "CONTA", 22, false},
                                  {"Tipo", "TAG", 36, false},
                                  {"Conta Corrente", "CAMPOS", 78, false},
                                  {"Saldo Inicial", "SALDOINICIAL", 24, true},
                                  {"N", "NATINICIAL", 4, false},
                                  {"Débito", "DEBIT", 24, true},
                                  {"Crédito", "CREDI", 24, true},
                                  {"Saldo Atual", "SALDOATUAL", 24, true},
                                  {"N", "NATFINAL", 4, false}}));
    case TRelatorioXML::RELATORIO_TAG:
        return TRelatorio(QStringLiteral("RELATORIO_TAG"),
                          layout(QStringLiteral("Contas Correntes por Tipo"), nome, {},
                                 {{"Tipo", "TAG", 36, false},
                                  {"Conta Corrente", "CAMPOS", 78, false},
                                  {"Conta", "CONTA", 22, false},
                                  {"Saldo Inicial", "SALDOINICIAL", 24, true},
                                  {"N", "NATINICIAL", 4, false},
                                  {"Débito", "DEBIT", 24, true},
                                  {"Crédito", "CREDI", 24, true},
                                  {"Saldo Atual", "SALDOATUAL", 24, true},
                                  {"N", "NATFINAL", 4, false}}));
    case TRelatorioXML::CONTA_CONTABIL:
        return TRelatorio(QStringLiteral("CONTA_CONTABIL"),
                          layout(QStringLiteral("Balancete Contábil"), nome, {},
                                 {{"Conta", "CONTA", 30, false},
                                  {"Entidade", "ENTIDADE", 18, false},
                                  {"Saldo Inicial", "SALDOINICIAL", 30, true},
                                  {"N", "NATINICIAL", 5, false},
                                  {"Débito", "DEBIT", 30, true},
                                  {"Crédito", "CREDI", 30, true},
                                  {"Saldo Atual", "SALDOATUAL", 30, true},
                                  {"N", "NATFINAL", 5, false}}));
    case TRelatorioXML::PLANEJAMENTO:
        break;
    }
    return TRelatorio(QStringLiteral("PLANEJAMENTO"),
                      layout(QStringLiteral("Peças de Planejamento"), nome, tipoPlanejamento,
                             {{"Cadastro", "TAG", 50, false}, {"Dados", "CAMPOS", 200, false}}));
}

} // namespace

TRelatorio RelatorioXML(TRelatorioXML tipo, const QString& arquivo, const QString& tipoPlanejamento) {
    TRelatorio r = relatorioSemTitulo(tipo, arquivo, tipoPlanejamento);
    // The title the page shows also names the preview and the PDF.
    r.TituloPDF = r.Layout.banda(TTipoBanda::Titulo)->itens.front().texto;
    return r;
}
