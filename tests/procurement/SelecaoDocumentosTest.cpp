// The record selection and the documents on the demo agree on which records go: processes 604 and 303 are
// named by their contracts, commitments and adjustments through CADLICITACAO.NLICITACAO (6604, 3303), apart
// from NUMLIC. A record each kind lists is the one its document sends; one the document cannot reach is
// not listed.
#include "procurement/GeradoresContratos.h"
#include "procurement/TPesquisaSelecao.h"
#include "procurement/TdmSelecaoLicit.h"
#include "tests/procurement/FixtureExecucao.h"
#include <vector>

namespace {

using Gerador = void (*)(TGeracaoLicitacao&, const TParametrosGeracao&);

struct CasoSelecao {
    const char* nome;
    TTipoSel tipo;
    const char* chave; // the record's keys in the listing, "/"-separated
    std::vector<const char*> prepara;
    Gerador gerador;
    const char* esquema;
    const char* situacao; // the record's status after the document's run
    bool listado;
    const char* esperado;
};

void PrintTo(const CasoSelecao& c, std::ostream* os) {
    *os << c.nome;
}

class SelecaoDocumentos : public FixtureExecucao {
protected:
    // Every record of the kind the entity's selection lists, whatever its status.
    QStringList listados(TTipoSel tipo) {
        TdmSelecaoLicit sel(dm->Conexao, &dm->ConexaoPCASP);
        sel._empresa = QStringLiteral("1");
        sel.Carrega(tipo);
        TPesquisaSelecao p;
        p.status = QStringLiteral("TODOS");
        EXPECT_EQ(sel.Pesquisa(tipo, p), QString());
        TClientDataSet& c = sel.Cds(tipo);
        QStringList r;
        for (c.first(); !c.eof(); c.next()) {
            QStringList partes;
            for (const QString& k : TipoSelecao(tipo).listaChaves())
                partes << c.asString(k).trimmed();
            r << partes.join(QLatin1Char('/'));
        }
        return r;
    }
};

class SelecaoEnvio : public SelecaoDocumentos, public ::testing::WithParamInterface<CasoSelecao> {};

TEST_P(SelecaoEnvio, OQueAAbaListaEOQueODocumentoEnvia) {
    const CasoSelecao& c = GetParam();
    for (const char* sql : c.prepara)
        executa(QString::fromUtf8(sql));
    EXPECT_EQ(listados(c.tipo).contains(QLatin1String(c.chave)), c.listado);
    gera(c.gerador, c.esquema);
    EXPECT_EQ(coluna(QString::fromUtf8(c.situacao)), QStringList{QLatin1String(c.esperado)})
        << canal.log.join('\n').toStdString();
}

void AjustesContrato(TGeracaoLicitacao& g, const TParametrosGeracao& p) {
    GERA_XML_AJUSTE(g, p, QStringLiteral("CONTRATO"));
}

// Process 601 numbered apart as well, so that the adjustments' tab shows its own join; the tab lists the
// adjustments numbered in the exercise.
const std::vector<const char*> Processo601Renumerado = {
    "UPDATE AJUSTE_ZELTRA SET NUMAJUSTE = '2024000601' WHERE CODAJUSTE = 601",
    "UPDATE CADLICITACAO SET NLICITACAO = 6601 WHERE NUMLIC = 601",
    "UPDATE AJUSTE_ZELTRA SET NLICITACAO = 6601 WHERE CODAJUSTE = 601",
    "UPDATE CONTRATOS SET NUMLIC = 6601 WHERE CODIGO = '0601/2024'",
    "UPDATE DESPES SET NUMLIC = 6601 WHERE PKEMP IN (601, 602)"};

INSTANTIATE_TEST_SUITE_P(
    Casos, SelecaoEnvio,
    ::testing::Values(
        CasoSelecao{"ContractAdjustment", TTipoSel::Ajuste, "601", Processo601Renumerado, &AjustesContrato,
                    "ZELTRA4_AJUSTE_2023_A", "SELECT ENVIOU FROM AJUSTE_ZELTRA WHERE CODAJUSTE = 601", true,
                    "S"},
        CasoSelecao{"CommitmentUnderContract",
                    TTipoSel::Empenho,
                    "605",
                    {},
                    &GERA_XML_EMPENHO,
                    "ZELTRA4_EMPENHO_2023_A",
                    "SELECT ENVIOU_TCE FROM DESPES WHERE PKEMP = 605",
                    true,
                    "S"},
        CasoSelecao{"CommitmentNamingTheProcessByNumlic",
                    TTipoSel::Empenho,
                    "605",
                    {"UPDATE DESPES SET NUMLIC = 604 WHERE PKEMP = 605"},
                    &GERA_XML_EMPENHO,
                    "ZELTRA4_EMPENHO_2023_A",
                    "SELECT ENVIOU_TCE FROM DESPES WHERE PKEMP = 605",
                    false,
                    "X"},
        CasoSelecao{"Amendment",
                    TTipoSel::Aditivo,
                    "601",
                    {},
                    &GERA_XML_TERMOADITIVO,
                    "ZELTRA4_TERMOADITIVO_2023_A",
                    "SELECT ENVIOU_TCE FROM CONTRATOSADITAMENTO WHERE CODIGO = 601",
                    true,
                    "S"},
        CasoSelecao{"Works",
                    TTipoSel::Obra,
                    "9003",
                    {},
                    &GERA_XML_EXIGENCIAOBRAS,
                    "ZELTRA4_EXIGENCIASOBRAS_2023_A",
                    "SELECT ENVIOU_TCE_CADOBRA FROM AJUSTE_ZELTRA WHERE CODAJUSTE = 9003",
                    true,
                    "S"},
        CasoSelecao{"WorksOfAContractNamingTheProcessByNumlic",
                    TTipoSel::Obra,
                    "9003",
                    {"UPDATE CONTRATOS SET NUMLIC = 303 WHERE CODIGO = '0103/24'"},
                    &GERA_XML_EXIGENCIAOBRAS,
                    "ZELTRA4_EXIGENCIASOBRAS_2023_A",
                    "SELECT ENVIOU_TCE_CADOBRA FROM AJUSTE_ZELTRA WHERE CODAJUSTE = 9003",
                    false,
                    "X"},
        CasoSelecao{"Execution",
                    TTipoSel::Exec,
                    "503",
                    {},
                    &GERA_XML_EXECUCAO,
                    "ZELTRA4_EXECUCAO_2023_A",
                    "SELECT ENVIOU_TCE FROM AJUSTE_ZELTRA_EXECUCAO WHERE ID = 503",
                    true,
                    "S"},
        CasoSelecao{"ExecutionOfAnAdjustmentNamingTheProcessByNumlic",
                    TTipoSel::Exec,
                    "503",
                    {"UPDATE AJUSTE_ZELTRA SET NLICITACAO = 303 WHERE CODAJUSTE = 9003"},
                    &GERA_XML_EXECUCAO,
                    "ZELTRA4_EXECUCAO_2023_A",
                    "SELECT ENVIOU_TCE FROM AJUSTE_ZELTRA_EXECUCAO WHERE ID = 503",
                    false,
                    "X"},
        CasoSelecao{"FiscalDocument",
                    TTipoSel::Doc,
                    "9103/1",
                    {"UPDATE AJUSTE_ZELTRA_EXECUCAO SET ENVIOU_TCE = 'S' WHERE ID = 503",
                     "UPDATE DESLIQ SET ENVIOU_DOC_TCE = 'X', DTENVIO_DOC_TCE = NULL WHERE PKLIQ = 9203",
                     "UPDATE NOTA SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL WHERE ID = 9602"},
                    &GERA_XML_DOCUMENTOFISCAL,
                    "ZELTRA4_DOCUMENTOFISCAL_2023_A",
                    "SELECT ENVIOU_DOC_TCE FROM DESLIQ WHERE PKLIQ = 9203",
                    true,
                    "S"},
        CasoSelecao{"Payment",
                    TTipoSel::Pag,
                    "9103/11",
                    {},
                    &GERA_XML_PAGAMENTO,
                    "ZELTRA4_PAGAMENTO_2023_A",
                    "SELECT ENVIOU_TCE FROM DESSUB WHERE PKEMP = 9103 AND NUMSUB = 11",
                    true,
                    "S"},
        CasoSelecao{"PaymentOfACommitmentNamingTheProcessByNumlic",
                    TTipoSel::Pag,
                    "9103/11",
                    {"UPDATE DESPES SET NUMLIC = 303 WHERE PKEMP = 9103"},
                    &GERA_XML_PAGAMENTO,
                    "ZELTRA4_PAGAMENTO_2023_A",
                    "SELECT ENVIOU_TCE FROM DESSUB WHERE PKEMP = 9103 AND NUMSUB = 11",
                    false,
                    "X"}),
    [](const ::testing::TestParamInfo<CasoSelecao>& i) { return std::string(i.param.nome); });

// The bidding tab lists a process only with its court code in CADLIC and in CADLICITACAO.
TEST_F(SelecaoDocumentos, ProcessoSemCodigoDoTribunalNaoEListado) {
    ASSERT_TRUE(listados(TTipoSel::Lic).contains(QStringLiteral("101")));
    for (const char* vazio : {"NULL", "'   '"}) {
        executa(QStringLiteral("UPDATE CADLICITACAO SET CODTCE = %1 WHERE NUMLIC = 101")
                    .arg(QLatin1String(vazio)));
        const QStringList l = listados(TTipoSel::Lic);
        EXPECT_FALSE(l.contains(QStringLiteral("101"))) << vazio;
        EXPECT_TRUE(l.contains(QStringLiteral("102"))) << vazio;
    }
}

} // namespace
