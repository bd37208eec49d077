// The payments document: one item per fiscal document of the liquidation each selected payment of the
// chosen entity settles.
#include "bindings/TDocumentoLicitacao.h"
#include "bindings/ZELTRA4_PAGAMENTO_2021_A.h"
#include "core/TClientDataSet.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "procurement/DocumentoContrato.h"
#include "procurement/GeradoresExecucao.h"
#include "procurement/TFiltroEnvio.h"

namespace P = ZELTRA4_PAGAMENTO_2021_A;

namespace {

// Used both as the label shown on the screen while the document is built and as the base name
// handed, with the batch, to GravaDocumentoContrato.
const QString kArquivo = QStringLiteral("ZELTRA4_PAGAMENTO.XML");
// Part name passed to DataExigidaContrato together with each required date's label.
const QString kParte = QStringLiteral("Pagamento");

// Builds one branch of the payments query. With nota true, the document number and date come from
// N.NOTA and N.DTLAN and the type is the fixed 'Nota Fiscal'. With nota false, they come from
// NUMDOC and DATADOC, and TIPODOC codes 1–4 and 99 map to labels while any other code gives NULL.
// Both branches cast to the same widths so their columns line up under UNION ALL. The FROM and
// WHERE tail comes from FiltroPagamento().marcados, with the join chosen by
// JuncaoDocumentoFiscal(nota).
QString SelectPagamentos(bool nota) {
    const QString documento =
        nota ? QStringLiteral("CAST(N.NOTA AS VARCHAR(20)) AS DOCUMENTO, CAST(N.DTLAN AS DATE) DTDOCUMENTO, "
                              "CAST('Nota Fiscal' AS VARCHAR(30)) AS TIPODOC, ")
             : QString::fromUtf8(
                   "CAST(N.NUMDOC AS VARCHAR(20)) AS DOCUMENTO, CAST(N.DATADOC AS DATE) DTDOCUMENTO, "
                   "CAST(CASE N.TIPODOC WHEN '1' THEN 'Recibo de Aluguel' "
                   "WHEN '2' THEN 'Fatura Telefônica' WHEN '3' THEN 'Fatura de Energia Elétrica' "
                   "WHEN '4' THEN 'Fatura de Água' WHEN '99' THEN 'Outros' ELSE NULL END "
                   "AS VARCHAR(30)) AS TIPODOC, ");
    // The ORDPGSEQ subquery takes the lowest payment-order sequence among the orders of the same
    // PKEMP and NUMSUB (FIRST 1 in ascending order), and NULL when there is none.
    return QStringLiteral(
               "SELECT (SELECT FIRST 1 O.ORDPGSEQ FROM SUBORD S INNER JOIN ORDPAG O ON O.ORDPG = "
               "S.ORDPG WHERE S.PKEMP = W.PKEMP AND S.NUMSUB = W.NUMSUB ORDER BY O.ORDPGSEQ) AS "
               "ORDPGSEQ, W.PKEMP, B.EMPRESA, E.NEMPG, E.DATAE AS DATAEMP, V.NUMSUB AS NUMLIQ, W.NUMSUB, "
               "E.PROCLIC, E.CONTRATO, F.CODAJUSTE, F.NUMAJUSTE, C.CODTCE AS CODLICITACAO, "
               "X.NUMEROMEDICAO, ") +
           documento +
           QStringLiteral("CAST(W.DTPAG AS DATE) AS DTPAGO, CAST(W.VAPAG AS NUMERIC(14,2)) AS VALORPAGO, "
                          "N.UF_ORIGEM, P.ENVIOU_TCE, P.DTENVIO_TCE") +
           FiltroPagamento().marcados(JuncaoDocumentoFiscal(nota));
}

// Built on the first call as a function-local static and reused afterwards. UNION ALL keeps
// duplicates, so a payment matched by both branches yields two items.
const QString& SqlPagamentos() {
    static const QString sql =
        SelectPagamentos(true) + QStringLiteral(" UNION ALL ") + SelectPagamentos(false);
    return sql;
}

// Social-security charges withheld: a deduction taken at payment on an allocation tied to the court's
// account 218830102.
const QString kSqlRetencao = QStringLiteral(
    "select a.pkemp from descsub a inner join recdis b on b.ficha = a.ficha "
    "inner join extra c on c.extra = b.ficha_extra and b.empresa = c.empresa "
    "where a.comp = 'S' and c.balco_tce IN ('218830102') and a.pkemp = :PKEMP and a.numsub = :NUMSUB");

} // namespace

// The main query is bound to the chosen entity. When abreConsultaEtapa fails, the function returns
// before any document is opened. Otherwise each row becomes one item and queues its send marks,
// and the document is saved once after the loop.
void GERA_XML_PAGAMENTO(TGeracaoLicitacao& g, const TParametrosGeracao& p) {
    TDM& dm = g.dm();
    ICanalLicitacao& canal = g.canal();
    if (!dm.QrCliente.active())
        dm.QrCliente.open();
    canal.defineRotulo(kArquivo);
    g.avancaProgresso(0, 0, false);
    TClientDataSet dados(&dm.Conexao);
    if (!g.abreConsultaEtapa(QStringLiteral("Pagamento"),
                             {SqlPagamentos(), {{QStringLiteral("EMPRESA"), EntidadeContrato(p.Empresa)}}},
                             dados))
        return;
    g.novoDocumento();
    std::unique_ptr<TXMLDocument> doc;
    auto* raiz = AbreDocumentoContrato<P::TXMLPagamento>(
        doc, QStringLiteral("ns1:Pagamento"), QStringLiteral("pagamento"), TLayoutNamespaces::B, p.Esquema);
    EscreveDescritorContrato(raiz->Descritor(), QStringLiteral("PAGAMENTO"), p);

    // One batch number is taken before the loop. It is shared by every row's LOTEENVIO_TCE mark
    // and by the saved file.
    const int lote = g.proximoLote(QStringLiteral("DESSUB"), QStringLiteral("LOTEENVIO_TCE"));
    // This dd.MM.yyyy text is the value stored in DTENVIO_TCE for every row of this run.
    const QString hoje = Hoje().toString(QStringLiteral("dd.MM.yyyy"));
    for (dados.first(); !dados.eof(); dados.next()) {
        const QString pkemp = dados.asString(QStringLiteral("PKEMP"));
        const QString numsub = dados.asString(QStringLiteral("NUMSUB"));
        // Identifies the row in error messages, e.g. PKEMP 12, NUMSUB 3 and document 456 give
        // "Pagamento 12/3 - Documento 456".
        const QString registro = QStringLiteral("Pagamento %1/%2 - Documento %3")
                                     .arg(pkemp, numsub, dados.asString(QStringLiteral("DOCUMENTO")));
        auto* item = raiz->ArrayPagamento()->Add();
        item->SetCodigoAjuste(Inteiro64Contrato(dados.asString(QStringLiteral("NUMAJUSTE")),
                                                QStringLiteral("NUMAJUSTE"), registro, false));
        auto* pagto = item->Pagto();
        pagto->SetMedicaoNumero(InteiroContrato(dados.asString(QStringLiteral("NUMEROMEDICAO")),
                                                QStringLiteral("NUMEROMEDICAO"), registro));
        pagto->SetNotaEmpenhoNumero(dados.asString(QStringLiteral("NEMPG")));
        // Every required date goes through DataExigidaContrato with this row's registro, so a
        // missing date is reported against this payment.
        const auto data = [&](const char* coluna, const char* rotulo) {
            return DataExigidaContrato(g, dados.fieldByName(QLatin1String(coluna)), kParte,
                                       QString::fromUtf8(rotulo), registro);
        };
        pagto->SetNotaEmpenhoDataEmissao(data("DATAEMP", "Data do Empenho"));
        pagto->SetDocumentoFiscalNumero(dados.asString(QStringLiteral("DOCUMENTO")));
        pagto->SetDocumentoFiscalDataEmissao(data("DTDOCUMENTO", "Data de Emissão do Documento Fiscal"));
        pagto->SetDocumentoFiscalUF(dados.asString(QStringLiteral("UF_ORIGEM")));
        pagto->SetNotaFiscalValorPago(dados.asValor(QStringLiteral("VALORPAGO")).texto(2));
        pagto->SetNotaFiscalPagtoDt(data("DTPAGO", "Data do Pagamento"));
        // A fresh query runs for each row with that row's keys. Any matching deduction writes "S";
        // no match writes "N".
        TConsulta retencao(dm.Conexao, kSqlRetencao);
        // QString::toInt yields 0 for text that is not a whole number.
        retencao.setParam(QStringLiteral("PKEMP"), pkemp.toInt());
        retencao.setParam(QStringLiteral("NUMSUB"), numsub.toInt());
        retencao.abre();
        pagto->SetRecolhidoEncargosPrevidenciario(retencao.eof() ? QStringLiteral("N") : QStringLiteral("S"));
        // Queues three marks on DESSUB keyed by PKEMP and NUMSUB: the send date, the flag "S" and
        // the batch. They go to g.CdsGrava and are not written to the table here.
        for (const auto& [campo, valor] :
             {std::pair{"DTENVIO_TCE", hoje}, std::pair{"ENVIOU_TCE", QStringLiteral("S")},
              std::pair{"LOTEENVIO_TCE", QString::number(lote)}})
            g.CdsGrava.push_back({QStringLiteral("DESSUB"),
                                  QStringLiteral("PKEMP"),
                                  pkemp,
                                  QStringLiteral("NUMSUB"),
                                  numsub,
                                  {},
                                  {},
                                  QLatin1String(campo),
                                  valor});
        // Records the PKEMP/NUMSUB pair of this row for the stored copies.
        g.copiasArquivo.push_back({QStringLiteral("DESSUB"), pkemp, numsub});
        g.avancaProgresso(0, 0, true);
    }
    // Saved only after every row is added, using the same batch as the marks.
    GravaDocumentoContrato(g, *doc, p, kArquivo, lote);
}
