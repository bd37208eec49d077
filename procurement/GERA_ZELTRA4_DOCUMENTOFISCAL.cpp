// The fiscal-documents document: every invoice and other fiscal document of the chosen entity's selected
// liquidations.
#include "bindings/TDocumentoLicitacao.h"
#include "bindings/ZELTRA4_DOCUMENTOFISCAL_2021_A.h"
#include "core/TClientDataSet.h"
#include "core/TDM.h"
#include "procurement/DocumentoContrato.h"
#include "procurement/GeradoresExecucao.h"
#include "procurement/TFiltroEnvio.h"

namespace F = ZELTRA4_DOCUMENTOFISCAL_2021_A;

namespace {

// File name shown as the channel label and handed to GravaDocumentoContrato as the saved
// document's name.
const QString kArquivo = QStringLiteral("ZELTRA4_DOCUMENTOFISCAL.XML");
// Section label passed with every required-date check, so that date errors name the
// fiscal-document part.
const QString kParte = QStringLiteral("Documento Fiscal");

// Invoices (NOTA) or other documents (VIEWLIQ_DOCFISCAL) of the marked liquidations.
QString SelectDocumentos(bool nota) {
    // Both branches yield the same five columns with the same names and cast types, so that the
    // two SELECTs can be joined by UNION ALL. In the other-document branch, TIPODOC codes outside
    // the listed CASE arms become NULL.
    const QString documento =
        nota ? QStringLiteral(
                   "CAST(N.NOTA AS VARCHAR(20)) AS DOCUMENTO, CAST('Nota Fiscal' AS VARCHAR(30)) AS "
                   "TIPODOC, CAST('Nota Fiscal' AS VARCHAR(100)) AS DESCRICAO, CAST(N.DTLAN AS DATE) "
                   "AS DTDOC, CAST(N.VALOR AS NUMERIC(14,2)) AS VALORDOC, ")
             : QString::fromUtf8(
                   "CAST(N.NUMDOC AS VARCHAR(20)) AS DOCUMENTO, CAST(CASE N.TIPODOC "
                   "WHEN '1' THEN 'Recibo de Aluguel' WHEN '2' THEN 'Fatura Telefônica' "
                   "WHEN '3' THEN 'Fatura de Energia Elétrica' WHEN '4' THEN 'Fatura de Água' "
                   "WHEN '99' THEN 'Outros' ELSE NULL END AS VARCHAR(30)) AS TIPODOC, "
                   "CAST(N.DESCR AS VARCHAR(100)) AS DESCRICAO, CAST(N.DATADOC AS DATE) AS DTDOC, "
                   "CAST(N.VALORDOC AS NUMERIC(14,2)) AS VALORDOC, ");
    // The shared column list ends without a FROM clause. The FROM and WHERE text, for the invoice
    // or the other-document table, comes from FiltroDocumentoFiscal(nota).marcados().
    return QStringLiteral("SELECT V.PKEMP, F.CODAJUSTE, F.NUMAJUSTE, C.CODTCE AS CODLICITACAO, B.EMPRESA, "
                          "E.NEMPG, V.NUMSUB, E.DATAE AS DTEMPENHO, X.NUMEROMEDICAO, ") +
           documento +
           QStringLiteral("CAST(V.VADEM AS NUMERIC(14,2)) AS VALORLIQ, N.UF_ORIGEM, N.ENVIOU_TCE, "
                          "N.DTENVIO_TCE, V.ENVIOU_DOC_TCE, V.DTENVIO_DOC_TCE") +
           FiltroDocumentoFiscal(nota).marcados();
}

// Built once on first use and then reused for the program's lifetime. UNION ALL keeps every row of
// both halves, and ORDER BY 3 sorts the combined rows by NUMAJUSTE, the third column.
const QString& SqlDocumentosFiscais() {
    static const QString sql = SelectDocumentos(true) + QStringLiteral(" UNION ALL ") +
                               SelectDocumentos(false) + QStringLiteral(" ORDER BY 3");
    return sql;
}

} // namespace

// Opens the combined query for the chosen entity and writes one DocumentoFiscal item per row. For
// each row it queues sent-status updates on the liquidation and on both document tables, then
// saves the document under one lote number.
void GERA_XML_DOCUMENTOFISCAL(TGeracaoLicitacao& g, const TParametrosGeracao& p) {
    TDM& dm = g.dm();
    ICanalLicitacao& canal = g.canal();
    if (!dm.QrCliente.active())
        dm.QrCliente.open();
    canal.defineRotulo(kArquivo);
    g.avancaProgresso(0, 0, false);
    TClientDataSet dados(&dm.Conexao);
    // When the query step fails, this returns before novoDocumento and proximoLote, so no document
    // is started and no lote is taken.
    if (!g.abreConsultaEtapa(
            QStringLiteral("Documento Fiscal"),
            {SqlDocumentosFiscais(), {{QStringLiteral("EMPRESA"), EntidadeContrato(p.Empresa)}}}, dados))
        return;
    g.novoDocumento();
    std::unique_ptr<TXMLDocument> doc;
    auto* raiz = AbreDocumentoContrato<F::TXMLDocumentoFiscal>(doc, QStringLiteral("ns1:DocumentoFiscal"),
                                                               QStringLiteral("documentofiscal"),
                                                               TLayoutNamespaces::B, p.Esquema);
    EscreveDescritorContrato(raiz->Descritor(), QStringLiteral("DOCUMENTO-FISCAL"), p);

    // One lote number, taken from VIEWLIQ's LOTEENVIO_TCE, is written to every queued status row
    // and passed to GravaDocumentoContrato.
    const int lote = g.proximoLote(QStringLiteral("VIEWLIQ"), QStringLiteral("LOTEENVIO_TCE"));
    const QString hoje = Hoje().toString(QStringLiteral("dd.MM.yyyy"));
    for (dados.first(); !dados.eof(); dados.next()) {
        const QString pkemp = dados.asString(QStringLiteral("PKEMP"));
        const QString numsub = dados.asString(QStringLiteral("NUMSUB"));
        // Label for this row's error lines; for example PKEMP 12, NUMSUB 3 and DOCUMENTO 450 give
        // "Liquidação 12/3 - Documento 450".
        const QString registro = QStringLiteral("Liquidação %1/%2 - Documento %3")
                                     .arg(pkemp, numsub, dados.asString(QStringLiteral("DOCUMENTO")));
        auto* item = raiz->ArrayDocumentoFiscal()->Add();
        item->SetCodigoAjuste(Inteiro64Contrato(dados.asString(QStringLiteral("NUMAJUSTE")),
                                                QStringLiteral("NUMAJUSTE"), registro, false));
        auto* doc_ = item->DocFiscal();
        doc_->SetMedicaoNumero(InteiroContrato(dados.asString(QStringLiteral("NUMEROMEDICAO")),
                                               QStringLiteral("NUMEROMEDICAO"), registro));
        doc_->SetNotaEmpenhoNumero(dados.asString(QStringLiteral("NEMPG")));
        // Both document dates go through DataExigidaContrato with this file's part label and the
        // row label, so an empty date is reported against this exact liquidation and document.
        const auto data = [&](const char* coluna, const char* rotulo) {
            return DataExigidaContrato(g, dados.fieldByName(QLatin1String(coluna)), kParte,
                                       QString::fromUtf8(rotulo), registro);
        };
        doc_->SetNotaEmpenhoDataEmissao(data("DTEMPENHO", "Data do Empenho"));
        doc_->SetDocumentoFiscalNumero(dados.asString(QStringLiteral("DOCUMENTO")));
        doc_->SetDocumentoFiscalUF(dados.asString(QStringLiteral("UF_ORIGEM")));
        doc_->SetDocumentoFiscalValor(dados.asValor(QStringLiteral("VALORDOC")).texto(2));
        doc_->SetDocumentoFiscalDataEmissao(data("DTDOC", "Data de Emissão do Documento Fiscal"));
        // Both document tables are marked for every row, whichever the row came from.
        for (const char* tabela : {"VIEWLIQ", "NOTA", "VIEWLIQ_DOCFISCAL"}) {
            // VIEWLIQ keeps its flags in ENVIOU_DOC_TCE and DTENVIO_DOC_TCE, while the two
            // document tables use ENVIOU_TCE and DTENVIO_TCE. Each row therefore queues 3 tables ×
            // 3 fields = 9 updates, all keyed by PKEMP and NUMSUB.
            const bool liquidacao = QLatin1String(tabela) == QLatin1String("VIEWLIQ");
            for (const auto& [campo, valor] :
                 {std::pair{liquidacao ? "DTENVIO_DOC_TCE" : "DTENVIO_TCE", hoje},
                  std::pair{liquidacao ? "ENVIOU_DOC_TCE" : "ENVIOU_TCE", QStringLiteral("S")},
                  std::pair{"LOTEENVIO_TCE", QString::number(lote)}})
                g.CdsGrava.push_back({QLatin1String(tabela),
                                      QStringLiteral("PKEMP"),
                                      pkemp,
                                      QStringLiteral("NUMSUB"),
                                      numsub,
                                      {},
                                      {},
                                      QLatin1String(campo),
                                      valor});
        }
        // Records the liquidation's key in copiasArquivo, once per document row, so a liquidation
        // with several documents is recorded several times.
        g.copiasArquivo.push_back({QStringLiteral("VIEWLIQ"), pkemp, numsub});
        g.avancaProgresso(0, 0, true);
    }
    // Saves the document with the same lote that was written into the status rows.
    GravaDocumentoContrato(g, *doc, p, kArquivo, lote);
}
