#include "components/ImprimeListaErros.h"
#include "components/ImprimeRelatorio.h"
#include "components/TRelatorio.h"
#include "core/PacoteXML.h"
#include "core/TDM.h"

TLayoutRelatorio LayoutListaErros(const QString& cliente, const QString& cgc, const QString& endereco,
                                  const QString& referencia) {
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
    TItemLayout regua = item(TTipoItem::Linha, {}, 0, 197, 8, false);
    TLayoutRelatorio layout;
    layout.margem = 6.35;
    // Each band is filled before the next is made: a new band may move the earlier ones.
    TItemLayout linhaEndereco = item(TTipoItem::Texto, endereco, 110, 87, 10, false);
    linhaEndereco.topo = 5;
    layout.garanteBanda(TTipoBanda::Titulo, 11).itens = {item(TTipoItem::Texto, cliente, 0, 110, 14, false),
                                                         item(TTipoItem::Texto, cgc, 110, 87, 10, false),
                                                         linhaEndereco};
    const QString titulo = QStringLiteral("RELATÓRIOS DE ERROS BÁSICOS PARA GERAÇÃO DOS ARQUIVOS ZELTRA");
    std::vector<TItemLayout> cabecalho;
    if (referencia.isEmpty())
        cabecalho = {item(TTipoItem::Texto, titulo, 0, 197, 10, true)};
    else
        cabecalho = {
            item(TTipoItem::Texto, titulo, 0, 130, 10, true),
            item(TTipoItem::Texto, QStringLiteral("MÊS DE REFERÊNCIA: ") + referencia, 130, 67, 10, false)};
    regua.topo = 7;
    cabecalho.push_back(regua);
    layout.garanteBanda(TTipoBanda::Cabecalho, 8).itens = cabecalho;
    TItemLayout campo = item(TTipoItem::Campo, {}, 0, 197, 8, false, QStringLiteral("Courier New"));
    campo.campo = QStringLiteral("LINHA");
    campo.estica = true;
    layout.garanteBanda(TTipoBanda::Detalhe, 4).itens = {campo};
    TItemLayout pagina = item(TTipoItem::Pagina, {}, 150, 47, 8, false);
    pagina.topo = 1;
    regua.topo = 0;
    layout.garanteBanda(TTipoBanda::Rodape, 6).itens = {regua, pagina};
    return layout;
}

void ImprimeListaErros(TDM& dm, const QStringList& linhas, const QString& referencia) {
    TPacoteDados pacote;
    TInfoCampo linha;
    linha.nome = QStringLiteral("LINHA");
    linha.tamanho = 250;
    pacote.campos.push_back(linha);
    for (const QString& l : linhas)
        pacote.linhas.push_back({l});
    TClientDataSet dados;
    dados.carregaPacote(pacote);
    if (!dm.QrCliente.active())
        dm.QrCliente.open();
    const TLayoutRelatorio layout =
        LayoutListaErros(dm.QrCliente.asString("CLNT1"), dm.QrCliente.asString("CGC"),
                         dm.QrCliente.asString("ENDERE"), referencia);
    TRelatorio relatorio(QStringLiteral("relatorio_erros"), layout);
    relatorio.DataSet = &dados;
    relatorio.TituloPDF = QStringLiteral("RELATÓRIOS DE ERROS BÁSICOS PARA GERAÇÃO DOS ARQUIVOS ZELTRA");
    relatorio.PaginaEmBranco = true;
    ImprimeRelatorio(relatorio, {});
}
