#include "entities/ui/TFrmlocalizaConvenio.h"

TFrmlocalizaConvenio::TFrmlocalizaConvenio(TConexao& conexao, QWidget* pai)
    : TFrmLocalizaCadastro(conexao, "query1",
                           QStringLiteral("Pesquisa de Convênios (Auxilios, Subvenções e Contribuições)"),
                           pai),
      query1(ds_) {
    setObjectName("FrmlocalizaConvenio");
    query1.setCommandText(QStringLiteral("select cadconv.*,desfor.nome nomefor from cadconv\n"
                                         "left join desfor on desfor.codif=cadconv.codif"));
    std::vector<TColunaLocaliza> colunas = {
        {"EMPRESA"},
        {"CONVENIO", QStringLiteral("COD. CONVENIO")},
        {"NUMCONV", QStringLiteral("NUMERO CONV")},
        {"TIPO_R_C", QStringLiteral("TIPO CONVENIO"), false,
         [](const TLinhaLocaliza& l) { return QVariant(TipoRecebidoConcedido(l("TIPO"))); }},
        {"NOME"},
        {"VALOR", {}, true},
        {"CODIF", QStringLiteral("FORNECEDOR")},
    };
    for (const char* c : {"NOMEFOR", "FONGRUPO", "FONCODIGO", "VINGRUPO", "VINCODIGO", "BALCO", "TIPO",
                          "ESPECIF", "DATA", "PRAZO", "TPEM", "AGENTE", "DTVENC", "DTPUB", "TIPOPRES",
                          "LEGISLACAOTIPO", "LEGISLACAONUM", "PROCESSO"})
        colunas.push_back({QString::fromLatin1(c)});
    defineColunas(std::move(colunas));
    permiteOrdenarPorTitulo();
}

QString TFrmlocalizaConvenio::TipoRecebidoConcedido(const QVariant& tipo) {
    return tipo.toString().trimmed().toInt() > 3 ? QStringLiteral("RECEBIDO") : QStringLiteral("CONCEDIDO");
}

void TFrmlocalizaConvenio::showEvent(QShowEvent* e) {
    if (!query1.active()) {
        query1.open();
        atualiza();
    }
    TFrmLocalizaCadastro::showEvent(e);
}
