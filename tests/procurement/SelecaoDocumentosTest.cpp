// The record selection and the documents on the demo agree on which records go: processes 604 and 303 are
// named by their contracts, commitments and adjustments through CADLICITACAO.NLICITACAO (6604, 3303), apart
// from NUMLIC. A record each kind lists is the one its document sends (or names why not); one the document
// cannot reach is not listed and keeps its mark.
#include "procurement/GeradoresContratos.h"
#include "procurement/GeradoresLicitacao.h"
#include "procurement/TPesquisaSelecao.h"
#include "procurement/TdmSelecaoLicit.h"
#include "tests/procurement/FixtureExecucao.h"
#include <vector>

namespace {

using Gerador = void (*)(TGeracaoLicitacao&, const TParametrosGeracao&);

// One row of the table. It names a record kind and the statements that shape the demo data, then
// says which generator and schema to run. It gives three checks: whether the record is listed, its
// status after the run, and, optionally, a log line and an element count in the written file. The
// defaulted last three fields let most rows end at esperado.
struct CasoSelecao {
    // Through the lambda given to INSTANTIATE_TEST_SUITE_P this becomes the test's name suffix, so
    // each row needs a distinct value made only of letters, digits and underscores; PrintTo shows
    // it too.
    const char* nome;
    // Picks the dataset that listados loads and searches. It also picks the key columns whose
    // values are joined to build the string compared with chave.
    TTipoSel tipo;
    const char* chave; // the record's keys in the listing, "/"-separated
    // SQL run one by one, in this order, before anything else in the test. An empty list means the
    // demo data as it stands. Order matters when a statement relies on an earlier one, as in the
    // renumbering sets combined through Com.
    std::vector<const char*> prepara;
    // A plain function pointer of type Gerador. It can be a GERA_XML_* generator with that
    // signature or one of the wrappers below that fixes an extra argument or chains two
    // generators.
    Gerador gerador;
    // Schema name handed to gera together with the generator; the fiscal-document wrapper swaps it
    // for the execution run only.
    const char* esquema;
    const char* situacao; // the record's status after the document's run
    // Expected answer to whether chave is among listados(tipo). This is checked before the
    // generator runs, so it reflects the selection over the prepared data, not over the marks the
    // run writes.
    bool listado;
    // The one value situacao must yield, because the test compares it with a one-element list, so
    // zero or two result rows fail. Some queries concatenate two columns, giving "SC" or "SS".
    // "X-" uses COALESCE to show a null second column as '-'.
    const char* esperado;
    const char* motivo = nullptr;   // the error line that names why a listed record was not sent
    const char* elemento = nullptr; // an element of the written file...
    // Zero is a real check: with elemento set and vezes 0, the test asserts the element is absent
    // from the one written file.
    int vezes = 0;                  // ...and how many times it is written
};

// gtest finds this by argument-dependent lookup because it sits in the same anonymous namespace as
// CasoSelecao. Without it, failure messages would dump the struct's raw bytes; with it they show
// only the case name.
void PrintTo(const CasoSelecao& c, std::ostream* os) {
    *os << c.nome;
}

// Adds to the fixture the helper that reads what the selection screen lists, built on the
// fixture's dm connections. The parameterized suite below derives from it.
class SelecaoDocumentos : public FixtureExecucao {
protected:
    // Every record of the kind the entity's selection lists, whatever its status.
    QStringList listados(TTipoSel tipo) {
        // The selection works on the fixture's main connection and is given the address of its
        // PCASP connection. sel is local, so it is gone before that connection.
        TdmSelecaoLicit sel(dm->Conexao, &dm->ConexaoPCASP);
        // The company is set as the string "1" before loading. The DESDIS row one case inserts
        // also carries EMPRESA 1.
        sel._empresa = QStringLiteral("1");
        // Loads the kind's dataset; the search below then runs over what was loaded for the same
        // tipo.
        sel.Carrega(tipo);
        TPesquisaSelecao p;
        p.status = QStringLiteral("TODOS");
        // Pesquisa returns an error text, and an empty one means the search ran. This is EXPECT,
        // not ASSERT, so on failure the loop below still reads whatever the dataset holds, and the
        // listing check then fails in turn.
        EXPECT_EQ(sel.Pesquisa(tipo, p), QString());
        // A reference into sel, valid only while sel lives. That is why each row is copied into r
        // as plain strings before returning.
        TClientDataSet& c = sel.Cds(tipo);
        QStringList r;
        // Walks the dataset from first to eof. On an empty dataset the body never runs, r stays
        // empty, and every case expecting listado true fails.
        for (c.first(); !c.eof(); c.next()) {
            QStringList partes;
            // The parts follow listaChaves' order. Single-key kinds give strings like "605". The
            // payment kind gives "9103/11", which pairs with the DESSUB row PKEMP 9103, NUMSUB 11
            // that the same row's situacao reads.
            for (const QString& k : TipoSelecao(tipo).listaChaves())
                partes << c.asString(k).trimmed();
            // Joined with '/', the same separator the table uses for chave.
            r << partes.join(QLatin1Char('/'));
        }
        return r;
    }
};

// Joins the listing helper and fixture to gtest's parameter interface; each TEST_P body reads its
// CasoSelecao through GetParam.
class SelecaoEnvio : public SelecaoDocumentos, public ::testing::WithParamInterface<CasoSelecao> {};

// Steps run in a fixed order: prepare data, check the listing, run the generator, check the
// status, then the optional log and file checks. Moving the listing check after gera would make it
// see the marks the run writes.
TEST_P(SelecaoEnvio, OQueAAbaListaEOQueODocumentoEnvia) {
    const CasoSelecao& c = GetParam();
    // Each statement is executed in the row's order, so the renumbering sets put together by Com
    // run before the statement appended to them.
    for (const char* sql : c.prepara)
        executa(QString::fromUtf8(sql));
    // QStringList::contains matches whole entries only, so a key like "9103/1" does not count as
    // listed when only "9103/11" is present.
    EXPECT_EQ(listados(c.tipo).contains(QLatin1String(c.chave)), c.listado);
    // The generator runs even when the record is not listed. Unlisted cases expect "X", so the
    // test checks that the document also leaves the record's mark as it was.
    gera(c.gerador, c.esquema);
    // The whole channel log is streamed with a failure, so a wrong status shows the generator's
    // own messages next to it.
    EXPECT_EQ(coluna(QString::fromUtf8(c.situacao)), QStringList{QLatin1String(c.esperado)})
        << canal.log.join('\n').toStdString();
    // Only rows that set motivo check the log. The search is a substring match over the log lines
    // joined by newlines, so the expected text can sit inside a longer line.
    if (c.motivo) {
        EXPECT_TRUE(canal.log.join('\n').contains(QString::fromUtf8(c.motivo)))
            << canal.log.join('\n').toStdString();
    }
    // The file checks need exactly one written file. ASSERT stops the test otherwise, because
    // first() on an empty list must not be reached.
    if (c.elemento) {
        ASSERT_EQ(arquivos().size(), 1) << canal.log.join('\n').toStdString();
        // The pattern is '<' + elemento + '>'. For example,
        // "ns1:DocumentoFiscalValor>100.00</ns1:DocumentoFiscalValor" becomes
        // "<ns1:DocumentoFiscalValor>100.00</ns1:DocumentoFiscalValor>", so it counts elements
        // with exactly that content. A bare name like "ns1:ArrayPagamento" counts opening tags.
        EXPECT_EQ(bytes(arquivos().first()).count(QByteArray("<") + c.elemento + '>'), c.vezes);
    }
}

// GERA_XML_AJUSTE takes an extra argument, so this wrapper fixes it to "CONTRATO" to fit the
// Gerador signature stored in each row.
void AjustesContrato(TGeracaoLicitacao& g, const TParametrosGeracao& p) {
    // Passes the caller's parameters through unchanged; only the adjustment kind is added.
    GERA_XML_AJUSTE(g, p, QStringLiteral("CONTRATO"));
}

// Same wrapper with the kind fixed to "EMPENHO"; the commitment-adjustment rows 602 and 603 use
// it.
void AjustesEmpenho(TGeracaoLicitacao& g, const TParametrosGeracao& p) {
    // Schema and the other parameters come from the row, as for the contract wrapper.
    GERA_XML_AJUSTE(g, p, QStringLiteral("EMPENHO"));
}

// Process 601 numbered apart as well, so that the adjustments' tab shows its own join.
const std::vector<const char*> Processo601Renumerado = {
    "UPDATE AJUSTE_ZELTRA SET NUMAJUSTE = '2024000601' WHERE CODAJUSTE = 601",
    "UPDATE CADLICITACAO SET NLICITACAO = 6601 WHERE NUMLIC = 601",
    "UPDATE AJUSTE_ZELTRA SET NLICITACAO = 6601 WHERE CODAJUSTE = 601",
    "UPDATE CONTRATOS SET NUMLIC = 6601 WHERE CODIGO = '0601/2024'",
    "UPDATE DESPES SET NUMLIC = 6601 WHERE PKEMP IN (601, 602)"};

// Takes the base list by value, so the shared Processo601Renumerado stays as it is and each row
// gets its own copy. For example, the five renumbering statements plus one ENVIOU_TCE update give
// six statements, with the appended one last.
std::vector<const char*> Com(std::vector<const char*> antes, std::initializer_list<const char*> depois) {
    // Inserting at end() keeps depois in its own order after the base statements.
    antes.insert(antes.end(), depois);
    return antes;
}

// The execution line before the fiscal documents, as the screen runs them.
void ExecucaoEDocumentoFiscal(TGeracaoLicitacao& g, const TParametrosGeracao& p) {
    // A copy, so the execution run can use its own schema while the fiscal-document run below
    // still gets the caller's p unchanged.
    TParametrosGeracao execucao = p;
    execucao.Esquema = QStringLiteral("ZELTRA4_EXECUCAO_2023_A");
    // Execution goes first. The row using this wrapper expects the log to hold the execution's
    // "Data da Medição" error for 501, the liquidation's document mark still X, and its ENVIOU_TCE
    // still null, shown as "-".
    GERA_XML_EXECUCAO(g, execucao);
    // Runs with the row's schema, ZELTRA4_DOCUMENTOFISCAL_2023_A, after the execution run has
    // finished.
    GERA_XML_DOCUMENTOFISCAL(g, p);
}

// Registers one test per row under the prefix Casos, named by nome through the lambda. Rows that
// give elemento without motivo pass nullptr in that place, because aggregate fields are set by
// position. Some rows start from ExecucoesEnviadas() and append their own statement through Com,
// so the executions are marked sent before that statement runs.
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
                     "UPDATE DESLIQ SET ENVIOU_TCE = 'S', ENVIOU_DOC_TCE = 'X', DTENVIO_DOC_TCE = NULL WHERE "
                     "PKLIQ = 9203",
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
                    "X"},
        // The bidding tab lists what the three bidding documents read: the link row's court code, which
        // they do not write, and a sale of goods do not keep a process out; a process without its own
        // court code is listed and its document says so.
        CasoSelecao{"BiddingProcessWithoutTheLinkRowsCourtCode",
                    TTipoSel::Lic,
                    "113",
                    {"UPDATE CADLICITACAO SET CODTCE = NULL WHERE NUMLIC = 113",
                     "UPDATE CADLICITACAO SET CODTCE = '   ' WHERE NUMLIC = 114"},
                    &GERA_XML_LIC_REG_NAO1,
                    "ZELTRA4_LIC_REG_NAO1_2023_A",
                    "SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NUMLIC IN (113, 114) GROUP BY ENVIOU_TCE",
                    true,
                    "S"},
        CasoSelecao{"SaleOfGoods",
                    TTipoSel::Lic,
                    "116",
                    {"UPDATE CADLIC SET ALIENACAO_BENS = 'S' WHERE NUMLIC = 116"},
                    &GERA_XML_LIC_REG_NAO1,
                    "ZELTRA4_LIC_REG_NAO1_2023_A",
                    "SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NUMLIC = 116",
                    true,
                    "S"},
        CasoSelecao{
            "BiddingProcessWithoutItsCourtCode",
            TTipoSel::Lic,
            "113",
            {"UPDATE CADLIC SET CODTCE = NULL WHERE NUMLIC = 113"},
            &GERA_XML_LIC_REG_NAO1,
            "ZELTRA4_LIC_REG_NAO1_2023_A",
            "SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NUMLIC = 113",
            true,
            "X",
            "\"Código da Licitação do Tribunal\" não pode ser vazio para o Processo Licitatório: 32/2024"},
        // A direct contracting marked as an adhesion that was not concluded goes in none of the three.
        CasoSelecao{"DirectContractingAsAnAdhesionNotConcluded",
                    TTipoSel::Lic,
                    "102",
                    {"UPDATE CADLIC SET CARONA = 'S', COMP = '4' WHERE NUMLIC = 102"},
                    &GERA_XML_LIC_DISP_INEX,
                    "ZELTRA4_LIC_REG_NAO3_2023_A",
                    "SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NUMLIC = 102",
                    false,
                    "X"},
        // The adjustments of the demo as they stand, numbered outside the exercise: listed and sent.
        CasoSelecao{"ContractAdjustmentNumberedAsTheDemoDoes",
                    TTipoSel::Ajuste,
                    "601",
                    {},
                    &AjustesContrato,
                    "ZELTRA4_AJUSTE_2023_A",
                    "SELECT ENVIOU FROM AJUSTE_ZELTRA WHERE CODAJUSTE = 601",
                    true,
                    "S"},
        CasoSelecao{"CommitmentAdjustmentNumberedAsTheDemoDoes",
                    TTipoSel::Ajuste,
                    "603",
                    {},
                    &AjustesEmpenho,
                    "ZELTRA4_AJUSTE_2023_A",
                    "SELECT ENVIOU FROM AJUSTE_ZELTRA WHERE CODAJUSTE = 603",
                    true,
                    "S"},
        CasoSelecao{"CommitmentAdjustmentWithoutCancelledAmount",
                    TTipoSel::Ajuste,
                    "602",
                    {"UPDATE DESPES SET ANULA = NULL WHERE PKEMP = 603"},
                    &AjustesEmpenho,
                    "ZELTRA4_AJUSTE_2023_A",
                    "SELECT ENVIOU FROM AJUSTE_ZELTRA WHERE CODAJUSTE = 602",
                    true,
                    "S",
                    nullptr,
                    "ns1:NotaEmpenhoValor>2400.50</ns1:NotaEmpenhoValor",
                    1},
        CasoSelecao{
            "AdjustmentOfAProcessNotSent", TTipoSel::Ajuste, "601",
            Com(Processo601Renumerado, {"UPDATE CADLICITACAO SET ENVIOU_TCE = 'X' WHERE NUMLIC = 601"}),
            &AjustesContrato, "ZELTRA4_AJUSTE_2023_A",
            "SELECT ENVIOU FROM AJUSTE_ZELTRA WHERE CODAJUSTE = 601", false, "X"},
        CasoSelecao{
            "AdjustmentWithoutInstrument", TTipoSel::Ajuste, "601",
            Com(Processo601Renumerado, {"UPDATE AJUSTE_ZELTRA SET INSTRUMENTO = NULL WHERE CODAJUSTE = 601"}),
            &AjustesContrato, "ZELTRA4_AJUSTE_2023_A",
            "SELECT ENVIOU FROM AJUSTE_ZELTRA WHERE CODAJUSTE = 601", false, "X"},
        // Commitments: the document's rules hold (a reinforcement goes, a commitment needs its supplier and
        // a process that sends contracts); a missing cancelled amount or budget flag reads as none.
        CasoSelecao{"ReinforcementCommitment",
                    TTipoSel::Empenho,
                    "605",
                    {"UPDATE DESPES SET REFORCO = 'S' WHERE PKEMP = 605"},
                    &GERA_XML_EMPENHO,
                    "ZELTRA4_EMPENHO_2023_A",
                    "SELECT ENVIOU_TCE FROM DESPES WHERE PKEMP = 605",
                    true,
                    "S"},
        CasoSelecao{"CommitmentWithoutCancelledAmount",
                    TTipoSel::Empenho,
                    "605",
                    {"UPDATE DESPES SET ANULA = NULL WHERE PKEMP = 605"},
                    &GERA_XML_EMPENHO,
                    "ZELTRA4_EMPENHO_2023_A",
                    "SELECT ENVIOU_TCE FROM DESPES WHERE PKEMP = 605",
                    true,
                    "S",
                    nullptr,
                    "ns1:NotaEmpenhoValor>1234.50</ns1:NotaEmpenhoValor",
                    1},
        CasoSelecao{"CommitmentOnAnAllocationWithoutBudgetFlag",
                    TTipoSel::Empenho,
                    "605",
                    {"UPDATE DESDIS SET EXTRA = NULL WHERE FICHA = 1"},
                    &GERA_XML_EMPENHO,
                    "ZELTRA4_EMPENHO_2023_A",
                    "SELECT ENVIOU_TCE FROM DESPES WHERE PKEMP = 605",
                    true,
                    "S"},
        // A commitment goes with its contract on the same reading of its allocation; a contract whose
        // commitments are all on extra-budget allocations says so.
        CasoSelecao{"CommitmentOnAnAllocationWithoutBudgetFlagGoesWithItsContract",
                    TTipoSel::Ajuste,
                    "601",
                    {"INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (901, 1, NULL)",
                     "UPDATE DESPES SET FICHA = 901 WHERE PKEMP = 602"},
                    &AjustesContrato,
                    "ZELTRA4_AJUSTE_2023_A",
                    "SELECT ENVIOU_TCE || ENVIO_TIPO_TCE FROM DESPES WHERE PKEMP = 602",
                    true,
                    "SC",
                    nullptr,
                    "ns1:NumNotaEmpenho>6002</ns1:NumNotaEmpenho",
                    1},
        CasoSelecao{"ContractWhoseCommitmentsAreAllOnExtraBudgetAllocations",
                    TTipoSel::Ajuste,
                    "601",
                    {"UPDATE DESPES SET FICHA = 900 WHERE PKEMP IN (601, 602)"},
                    &AjustesContrato,
                    "ZELTRA4_AJUSTE_2023_A",
                    "SELECT ENVIOU FROM AJUSTE_ZELTRA WHERE CODAJUSTE = 601",
                    true,
                    "X",
                    "Contrato: Não foi informado nenhum Empenho para o Contrato 0601/2024 - todos os seus "
                    "empenhos estão em fichas extraorçamentárias, que não vão com o contrato."},
        CasoSelecao{"CommitmentWithoutSupplier",
                    TTipoSel::Empenho,
                    "605",
                    {"UPDATE DESPES SET CODIF = 999999 WHERE PKEMP = 605"},
                    &GERA_XML_EMPENHO,
                    "ZELTRA4_EMPENHO_2023_A",
                    "SELECT ENVIOU_TCE FROM DESPES WHERE PKEMP = 605",
                    false,
                    "X"},
        CasoSelecao{"CommitmentOfAProcessWithAnotherContractsFlag",
                    TTipoSel::Empenho,
                    "605",
                    {"UPDATE CADLICITACAO SET GERA_CONTRATO_TCE = 'P' WHERE NLICITACAO = 6604"},
                    &GERA_XML_EMPENHO,
                    "ZELTRA4_EMPENHO_2023_A",
                    "SELECT ENVIOU_TCE FROM DESPES WHERE PKEMP = 605",
                    false,
                    "X"},
        CasoSelecao{"WorksOfAnAdjustmentNumberedOutsideTheExercise",
                    TTipoSel::Obra,
                    "9003",
                    {"UPDATE AJUSTE_ZELTRA SET NUMAJUSTE = '202000103' WHERE CODAJUSTE = 9003",
                     "UPDATE CADOBRA SET DTEMISSOS = '2020-03-01' WHERE SEQUENCIAL = 1"},
                    &GERA_XML_EXIGENCIAOBRAS,
                    "ZELTRA4_EXIGENCIASOBRAS_2023_A",
                    "SELECT ENVIOU_TCE_CADOBRA FROM AJUSTE_ZELTRA WHERE CODAJUSTE = 9003",
                    true,
                    "S"},
        // The amendment's commitment with no cancelled amount recorded goes with it, as its marking says.
        CasoSelecao{"AmendmentCommitmentWithoutCancelledAmount",
                    TTipoSel::Aditivo,
                    "601",
                    {"UPDATE DESPES SET ANULA = NULL WHERE PKEMP = 606"},
                    &GERA_XML_TERMOADITIVO,
                    "ZELTRA4_TERMOADITIVO_2023_A",
                    "SELECT ENVIOU_TCE FROM DESPES WHERE PKEMP = 606",
                    true,
                    "S"},
        CasoSelecao{"AmendmentOfAProcessWithoutItsBiddingRecord",
                    TTipoSel::Aditivo,
                    "601",
                    {"DELETE FROM CADLIC WHERE NUMLIC = 604"},
                    &GERA_XML_TERMOADITIVO,
                    "ZELTRA4_TERMOADITIVO_2023_A",
                    "SELECT ENVIOU_TCE FROM CONTRATOSADITAMENTO WHERE CODIGO = 601",
                    true,
                    "S"},
        CasoSelecao{"ExecutionCarriedFromAnotherRecord",
                    TTipoSel::Exec,
                    "503",
                    {"UPDATE AJUSTE_ZELTRA_EXECUCAO SET ID_ANT = 1 WHERE ID = 503"},
                    &GERA_XML_EXECUCAO,
                    "ZELTRA4_EXECUCAO_2023_A",
                    "SELECT ENVIOU_TCE FROM AJUSTE_ZELTRA_EXECUCAO WHERE ID = 503",
                    true,
                    "S"},
        // A measurement liquidated last December whose execution goes now is written and marked with it.
        CasoSelecao{
            "ExecutionWhoseOnlyLiquidationIsOfLastDecember",
            TTipoSel::Exec,
            "503",
            {"UPDATE DESLIQ SET DATAL = '2023-12-28' WHERE PKLIQ = 9203"},
            &GERA_XML_EXECUCAO,
            "ZELTRA4_EXECUCAO_2023_A",
            "SELECT X.ENVIOU_TCE || V.ENVIOU_TCE FROM AJUSTE_ZELTRA_EXECUCAO X INNER JOIN VIEWLIQ V ON "
            "V.AJUSTEEXEC = X.ID WHERE X.ID = 503",
            true,
            "SS",
            nullptr,
            "ns3:LiquidacaoEmpenhoDt>2023-12-28</ns3:LiquidacaoEmpenhoDt",
            1},
        // Fiscal documents go only with a liquidation the execution document sent: one whose execution was
        // not selected, was refused, or that has none is neither listed nor sent and keeps its mark; so is
        // one of another year, fully cancelled or of no value, whose execution was sent.
        CasoSelecao{"FiscalDocumentOfALiquidationWithoutExecution",
                    TTipoSel::Doc,
                    "9104/1",
                    {},
                    &GERA_XML_DOCUMENTOFISCAL,
                    "ZELTRA4_DOCUMENTOFISCAL_2023_A",
                    "SELECT ENVIOU_DOC_TCE FROM DESLIQ WHERE PKLIQ = 9204",
                    false,
                    "X"},
        CasoSelecao{"FiscalDocumentWhoseExecutionWasNotSent",
                    TTipoSel::Doc,
                    "9101/1",
                    {},
                    &GERA_XML_DOCUMENTOFISCAL,
                    "ZELTRA4_DOCUMENTOFISCAL_2023_A",
                    "SELECT ENVIOU_DOC_TCE FROM DESLIQ WHERE PKLIQ = 9201",
                    false,
                    "X"},
        CasoSelecao{"FiscalDocumentWhoseExecutionLineWasRefused",
                    TTipoSel::Doc,
                    "9101/1",
                    {"UPDATE AJUSTE_ZELTRA_EXECUCAO SET HOUVEMEDICAO = 'S', NUMEROMEDICAO = 1, DATAMEDICAO = "
                     "NULL WHERE ID = 501"},
                    &ExecucaoEDocumentoFiscal,
                    "ZELTRA4_DOCUMENTOFISCAL_2023_A",
                    "SELECT ENVIOU_DOC_TCE || COALESCE(ENVIOU_TCE, '-') FROM DESLIQ WHERE PKLIQ = 9201",
                    false,
                    "X-",
                    "\"Data da Medição\" não informada - Execução 501"},
        CasoSelecao{"FiscalDocumentOfALiquidationOfAnotherYear", TTipoSel::Doc, "9101/2",
                    Com(ExecucoesEnviadas(), {"UPDATE DESLIQ SET DATAL = '2023-12-28' WHERE PKLIQ = 9202"}),
                    &GERA_XML_DOCUMENTOFISCAL, "ZELTRA4_DOCUMENTOFISCAL_2023_A",
                    "SELECT ENVIOU_DOC_TCE FROM DESLIQ WHERE PKLIQ = 9202", false, "X", nullptr,
                    "ns1:DocumentoFiscalNumero>REC-77</ns1:DocumentoFiscalNumero", 0},
        CasoSelecao{"FiscalDocumentOfAFullyCancelledLiquidation", TTipoSel::Doc, "9101/1",
                    Com(ExecucoesEnviadas(), {"UPDATE DESLIQ SET ANULA = VALIQ WHERE PKLIQ = 9201"}),
                    &GERA_XML_DOCUMENTOFISCAL, "ZELTRA4_DOCUMENTOFISCAL_2023_A",
                    "SELECT ENVIOU_DOC_TCE FROM DESLIQ WHERE PKLIQ = 9201", false, "X", nullptr,
                    "ns1:DocumentoFiscalNumero>1234</ns1:DocumentoFiscalNumero", 0},
        CasoSelecao{"FiscalDocumentOfALiquidationOfValueZero", TTipoSel::Doc, "9104/1",
                    Com(ExecucoesEnviadas(), {"UPDATE DESLIQ SET VALIQ = 0 WHERE PKLIQ = 9204"}),
                    &GERA_XML_DOCUMENTOFISCAL, "ZELTRA4_DOCUMENTOFISCAL_2023_A",
                    "SELECT ENVIOU_DOC_TCE FROM DESLIQ WHERE PKLIQ = 9204", false, "X", nullptr,
                    "ns1:DocumentoFiscalNumero>3001</ns1:DocumentoFiscalNumero", 0},
        // Executions sent, the four arms go; a partial cancellation leaves the invoice as it was; no
        // cancelled amount recorded is none.
        CasoSelecao{"FiscalDocumentOfTheCommitmentStandingForItsContract", TTipoSel::Doc, "9104/1",
                    ExecucoesEnviadas(), &GERA_XML_DOCUMENTOFISCAL, "ZELTRA4_DOCUMENTOFISCAL_2023_A",
                    "SELECT ENVIOU_DOC_TCE FROM DESLIQ WHERE PKLIQ = 9204", true, "S", nullptr,
                    "ns1:ArrayDocumentoFiscal", 4},
        CasoSelecao{"FiscalDocumentOfAPartlyCancelledLiquidation", TTipoSel::Doc, "9101/1",
                    Com(ExecucoesEnviadas(), {"UPDATE DESLIQ SET ANULA = 99.99 WHERE PKLIQ = 9201"}),
                    &GERA_XML_DOCUMENTOFISCAL, "ZELTRA4_DOCUMENTOFISCAL_2023_A",
                    "SELECT ENVIOU_DOC_TCE FROM DESLIQ WHERE PKLIQ = 9201", true, "S", nullptr,
                    "ns1:DocumentoFiscalValor>100.00</ns1:DocumentoFiscalValor", 1},
        CasoSelecao{"FiscalDocumentOfALiquidationWithoutCancelledAmount", TTipoSel::Doc, "9101/1",
                    Com(ExecucoesEnviadas(), {"UPDATE DESLIQ SET ANULA = NULL WHERE PKLIQ = 9201"}),
                    &GERA_XML_DOCUMENTOFISCAL, "ZELTRA4_DOCUMENTOFISCAL_2023_A",
                    "SELECT ENVIOU_DOC_TCE FROM DESLIQ WHERE PKLIQ = 9201", true, "S"},
        CasoSelecao{"FiscalDocumentOfACommitmentWithoutItsProcess", TTipoSel::Doc, "9104/1",
                    Com(ExecucoesEnviadas(), {"UPDATE DESPES SET NUMLIC = 9999 WHERE PKEMP = 9104"}),
                    &GERA_XML_DOCUMENTOFISCAL, "ZELTRA4_DOCUMENTOFISCAL_2023_A",
                    "SELECT ENVIOU_DOC_TCE FROM DESLIQ WHERE PKLIQ = 9204", false, "X"},
        // Payments: a payment order settles the payment, once however many orders there are; its
        // liquidation's fiscal documents were sent, whatever that liquidation's date or value now.
        CasoSelecao{"PaymentOfALiquidationWhoseDocumentsWent",
                    TTipoSel::Pag,
                    "9104/11",
                    {"UPDATE DESLIQ SET ENVIOU_DOC_TCE = 'S' WHERE PKLIQ = 9204"},
                    &GERA_XML_PAGAMENTO,
                    "ZELTRA4_PAGAMENTO_2023_A",
                    "SELECT ENVIOU_TCE FROM DESSUB WHERE PKEMP = 9104 AND NUMSUB = 11",
                    true,
                    "S"},
        CasoSelecao{"PaymentOfALiquidationCancelledAfterItsDocumentsWent",
                    TTipoSel::Pag,
                    "9104/11",
                    {"UPDATE DESLIQ SET ENVIOU_DOC_TCE = 'S', ANULA = VALIQ WHERE PKLIQ = 9204"},
                    &GERA_XML_PAGAMENTO,
                    "ZELTRA4_PAGAMENTO_2023_A",
                    "SELECT ENVIOU_TCE FROM DESSUB WHERE PKEMP = 9104 AND NUMSUB = 11",
                    true,
                    "S",
                    nullptr,
                    "ns1:DocumentoFiscalNumero>3001</ns1:DocumentoFiscalNumero",
                    1},
        // Paid this year, of last December's liquidation whose fiscal documents went last year.
        CasoSelecao{"PaymentOfALiquidationOfAnotherYear",
                    TTipoSel::Pag,
                    "9104/11",
                    {"UPDATE DESLIQ SET ENVIOU_DOC_TCE = 'S', DATAL = '2023-12-28' WHERE PKLIQ = 9204"},
                    &GERA_XML_PAGAMENTO,
                    "ZELTRA4_PAGAMENTO_2023_A",
                    "SELECT ENVIOU_TCE FROM DESSUB WHERE PKEMP = 9104 AND NUMSUB = 11",
                    true,
                    "S",
                    nullptr,
                    "ns1:NotaFiscalValorPago>500.00</ns1:NotaFiscalValorPago",
                    2},
        CasoSelecao{"PaymentWithoutPaymentOrder",
                    TTipoSel::Pag,
                    "9103/11",
                    {"DELETE FROM SUBORD WHERE PKEMP = 9103 AND NUMSUB = 11"},
                    &GERA_XML_PAGAMENTO,
                    "ZELTRA4_PAGAMENTO_2023_A",
                    "SELECT ENVIOU_TCE FROM DESSUB WHERE PKEMP = 9103 AND NUMSUB = 11",
                    false,
                    "X"},
        CasoSelecao{"PaymentSettledByTwoOrders",
                    TTipoSel::Pag,
                    "9103/11",
                    {"INSERT INTO ORDPAG (ORDPG, CODIF, ORDPGSEQ) VALUES (9304, 1, '000904')",
                     "INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB, VALOR) VALUES (9304, 9103, 11, 0)"},
                    &GERA_XML_PAGAMENTO,
                    "ZELTRA4_PAGAMENTO_2023_A",
                    "SELECT ENVIOU_TCE FROM DESSUB WHERE PKEMP = 9103 AND NUMSUB = 11",
                    true,
                    "S",
                    nullptr,
                    "ns1:ArrayPagamento",
                    1}),
    [](const ::testing::TestParamInfo<CasoSelecao>& i) { return std::string(i.param.nome); });

} // namespace
