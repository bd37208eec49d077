/*
 * Constructors of the plain lookup dialogs built on TFrmPesquisaBase. Each one passes its dataset
 * name and title to the base, binds its dataset reference to the base's ds_ (already built, since
 * the base comes first) and sets the query text. Long text columns are cut with SUBSTRING and cast
 * to a fixed VARCHAR width.
 */
#include "entities/ui/TPesquisasCadastro.h"
#include "entities/TPesquisaCadastro.h"

TFrmPesqFornecedor::TFrmPesqFornecedor(TConexao& conexao, QWidget* pai)
    : TFrmPesquisaBase(conexao, "Query1", QStringLiteral("Pesquisa de Fornecedores"), pai), Query1(ds_) {
    setObjectName("FrmPesqFornecedor");
    const TPesquisaSql todos = PesquisaFornecedor(TOpcaoPesquisaFornecedor::Codigo, false, {});
    Query1.setCommandText(todos.sql);
}

TfrmPesqContratos::TfrmPesqContratos(TConexao& conexao, QWidget* pai)
    : TFrmPesquisaBase(conexao, "cdsContratos", QStringLiteral("Pesquisa de Contratos"), pai),
      cdsContratos(ds_) {
    setObjectName("frmPesqContratos");
    // The filters are empty, and only the SQL text of the result is used.
    cdsContratos.setCommandText(PesquisaContratos({}).sql);
}

TFrmlocalizaConvenio::TFrmlocalizaConvenio(TConexao& conexao, QWidget* pai)
    : TFrmPesquisaBase(conexao, "query1", QString::fromUtf8("Localiza Convênio"), pai), query1(ds_) {
    setObjectName("FrmlocalizaConvenio");
    // ESPECIF is cut to its first 100 characters.
    query1.setCommandText(
        "SELECT CONVENIO, CAST(SUBSTRING(ESPECIF FROM 1 FOR 100) AS VARCHAR(100)) AS ESPECIF, "
        "VALOR, DATA FROM CADCONV ORDER BY CONVENIO");
}

TfrmlocalizaEmpenho::TfrmlocalizaEmpenho(TConexao& conexao, QWidget* pai)
    : TFrmPesquisaBase(conexao, "QUERY1", QStringLiteral("Localiza Empenho"), pai), QUERY1(ds_) {
    setObjectName("frmlocalizaEmpenho");
    // NEMPG is listed as EMPENHO beside PKEMP, and rows are ordered by number and then by date.
    QUERY1.setCommandText(
        "SELECT NEMPG AS EMPENHO, PKEMP, TPEM, DATAE, VADEM, CAST(SUBSTRING(PRODU FROM 1 FOR "
        "100) AS VARCHAR(100)) AS HISTORICO FROM DESPES ORDER BY NEMPG, DATAE");
}

TFrmLocalizaContratoAditamento::TFrmLocalizaContratoAditamento(TConexao& conexao, QWidget* pai)
    : TFrmPesquisaBase(conexao, "query1", QStringLiteral("Localiza Aditamento de Contrato"), pai),
      query1(ds_) {
    setObjectName("FrmLocalizaContratoAditamento");
    // Rows are ordered by CONTRATO and then DTLAN, the two fields the chosen record is read by.
    query1.setCommandText(
        "SELECT CONTRATO, DTLAN, TERMO, CAST(SUBSTRING(DESCRICAO FROM 1 FOR 100) AS "
        "VARCHAR(100)) AS DESCRICAO, VALOR FROM CONTRATOSADITAMENTO ORDER BY CONTRATO, DTLAN");
}

TFrmlocalizaConvenioAditamento::TFrmlocalizaConvenioAditamento(TConexao& conexao, QWidget* pai)
    : TFrmPesquisaBase(conexao, "query1", QString::fromUtf8("Localiza Aditamento de Convênio"), pai),
      query1(ds_) {
    setObjectName("FrmlocalizaConvenioAditamento");
    // This has the same shape as the contract amendment query, on CADCONVADITAMENTO and keyed by
    // CONVENIO and DTLAN.
    query1.setCommandText(
        "SELECT CONVENIO, DTLAN, TERMO, CAST(SUBSTRING(DESCRICAO FROM 1 FOR 100) AS "
        "VARCHAR(100)) AS DESCRICAO, VALOR FROM CADCONVADITAMENTO ORDER BY CONVENIO, DTLAN");
}
