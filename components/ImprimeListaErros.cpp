#include "components/ImprimeListaErros.h"
#include "components/ImprimeRelatorio.h"
#include "components/TRelatorio.h"
#include "core/PacoteXML.h"
#include "core/TDM.h"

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
    TLayoutRelatorio layout;
    layout.margem = 6.35;
    layout.garanteBanda(TTipoBanda::Titulo, 9).itens = {
        item(TTipoItem::Texto, dm.QrCliente.asString("CLNT1"), 0, 110, 14, false),
        item(TTipoItem::Texto, dm.QrCliente.asString("CGC") + " - " + dm.QrCliente.asString("ENDERE"), 110,
             87, 10, false)};
    const QString titulo = QStringLiteral("RELATÓRIOS DE ERROS BÁSICOS PARA GERAÇÃO DOS ARQUIVOS ZELTRA");
    auto& cabecalho = layout.garanteBanda(TTipoBanda::Cabecalho, 8).itens;
    if (referencia.isEmpty())
        cabecalho = {item(TTipoItem::Texto, titulo, 0, 197, 10, true)};
    else
        cabecalho = {
            item(TTipoItem::Texto, titulo, 0, 130, 10, true),
            item(TTipoItem::Texto, QStringLiteral("MÊS DE REFERÊNCIA: ") + referencia, 130, 67, 10, false)};
    TItemLayout campo = item(TTipoItem::Campo, {}, 0, 197, 8, false, QStringLiteral("Courier New"));
    campo.campo = QStringLiteral("LINHA");
    layout.garanteBanda(TTipoBanda::Detalhe, 4).itens = {campo};
    layout.garanteBanda(TTipoBanda::Rodape, 6).itens = {item(TTipoItem::Pagina, {}, 150, 47, 8, false)};
    TRelatorio relatorio(QStringLiteral("relatorio_erros"), layout);
    relatorio.DataSet = &dados;
    relatorio.PaginaEmBranco = true;
    ImprimeRelatorio(relatorio, {});
}
