/*
 * Looks up every agreement together with its supplier's name, built on TFrmLocalizaCadastro. The
 * constructor sets the query and the grid columns, one of them computed, and showEvent opens the
 * query on the first display.
 */
#include "entities/ui/TFrmlocalizaConvenio.h"

// query1 is bound to the base's ds_, which already exists because the base is constructed first.
TFrmlocalizaConvenio::TFrmlocalizaConvenio(TConexao& conexao, QWidget* pai)
    : TFrmLocalizaCadastro(conexao, "query1",
                           QStringLiteral("Pesquisa de Convênios (Auxilios, Subvenções e Contribuições)"),
                           pai),
      query1(ds_) {
    setObjectName("FrmlocalizaConvenio");
    // The left join keeps agreements that have no matching supplier; for those rows NOMEFOR is
    // null.
    query1.setCommandText(QStringLiteral("select cadconv.*,desfor.nome nomefor from cadconv\n"
                                         "left join desfor on desfor.codif=cadconv.codif"));
    // Field names are read as Latin-1 and titles as UTF-8, so the accented titles decode
    // correctly.
    const auto titulo = [](const char* campo, const char* texto) {
        return TColunaLocaliza{QString::fromLatin1(campo), QString::fromUtf8(texto)};
    };
    // TIPO_R_C is not read from the query; it is worked out for each row from TIPO.
    std::vector<TColunaLocaliza> colunas = {
        titulo("EMPRESA", "Entidade"),
        {"CONVENIO", QStringLiteral("COD. CONVENIO")},
        {"NUMCONV", QStringLiteral("NUMERO CONV")},
        {"TIPO_R_C", QStringLiteral("TIPO CONVENIO"), false,
         [](const TLinhaLocaliza& l) { return QVariant(TipoRecebidoConcedido(l("TIPO"))); }},
        titulo("NOME", "Nome"),
        {"VALOR", QStringLiteral("Valor"), true},
        {"CODIF", QStringLiteral("FORNECEDOR")},
        titulo("NOMEFOR", "Nome do Fornecedor"),
        titulo("FONGRUPO", "Grupo Fonte"),
        titulo("FONCODIGO", "Cód. Fonte"),
        titulo("VINGRUPO", "Grupo Aplicação"),
        titulo("VINCODIGO", "Cód. Aplicação"),
        titulo("BALCO", "Conta Contábil"),
        titulo("TIPO", "Tipo"),
        titulo("ESPECIF", "Especificação"),
        titulo("DATA", "Data"),
        titulo("PRAZO", "Prazo"),
        titulo("TPEM", "Tipo Empenho"),
        titulo("AGENTE", "Agente"),
        titulo("DTVENC", "Dt. Vencimento"),
        titulo("DTPUB", "Dt. Publicação"),
        titulo("TIPOPRES", "Tipo Prestação"),
        titulo("LEGISLACAOTIPO", "Tipo Legislação"),
        titulo("LEGISLACAONUM", "Nº Legislação"),
        titulo("PROCESSO", "Processo"),
    };
    defineColunas(std::move(colunas));
    permiteOrdenarPorTitulo();
}

QString TFrmlocalizaConvenio::TipoRecebidoConcedido(const QVariant& tipo) {
    // TIPO is trimmed and read as an integer: " 4" gives 4 and RECEBIDO, "3" gives CONCEDIDO, and
    // a null or non-numeric value reads as 0 and gives CONCEDIDO.
    return tipo.toString().trimmed().toInt() > 3 ? QStringLiteral("RECEBIDO") : QStringLiteral("CONCEDIDO");
}

void TFrmlocalizaConvenio::showEvent(QShowEvent* e) {
    // The query runs only on the first show; later shows keep the rows already loaded.
    if (!query1.active()) {
        query1.open();
        atualiza();
    }
    TFrmLocalizaCadastro::showEvent(e);
}
