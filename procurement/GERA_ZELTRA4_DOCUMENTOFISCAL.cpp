// The fiscal-documents document: every invoice and other fiscal document of the chosen entity's selected
// liquidations.
#include "bindings/TDocumentoLicitacao.h"
#include "bindings/ZELTRA4_DOCUMENTOFISCAL_2021_A.h"
#include "core/TClientDataSet.h"
#include "core/TDM.h"
#include "procurement/DocumentoContrato.h"
#include "procurement/GeradoresExecucao.h"

namespace F = ZELTRA4_DOCUMENTOFISCAL_2021_A;

namespace {

const QString kArquivo = QStringLiteral("ZELTRA4_DOCUMENTOFISCAL.XML");
const QString kParte = QStringLiteral("Documento Fiscal");

// Invoices (NOTA) and other documents (VIEWLIQ_DOCFISCAL), the adjustment reached through the
// commitment's contract or, when the process does not generate contracts, through the commitment itself.
QString SelectDocumentos(bool nota, bool contrato) {
    const QString documento =
        nota ? QStringLiteral(
                   "cast(n.nota as varchar(20)) as documento, cast('Nota Fiscal' as varchar(30)) as "
                   "tipodoc, cast('Nota Fiscal' as varchar(100)) as descricao, cast(n.dtlan as date) "
                   "as dtdoc, cast(n.valor as numeric(14,2)) as valordoc, ")
             : QString::fromUtf8(
                   "cast(n.numdoc as varchar(20)) as documento, cast(case n.tipodoc "
                   "when '1' then 'Recibo de Aluguel' when '2' then 'Fatura Telefônica' "
                   "when '3' then 'Fatura de Energia Elétrica' when '4' then 'Fatura de Água' "
                   "when '99' then 'Outros' else null end as varchar(30)) as tipodoc, "
                   "cast(n.descr as varchar(100)) as descricao, cast(n.datadoc as date) as dtdoc, "
                   "cast(n.valordoc as numeric(14,2)) as valordoc, ");
    const QString ajuste =
        contrato ? QStringLiteral("inner join contratos d on d.codigo = b.contrato "
                                  "inner join ajuste_zeltra e on e.codajuste = d.ajuste_zeltra ")
                 : QStringLiteral("inner join ajuste_zeltra e on e.codajuste = b.ajuste_zeltra ");
    return QStringLiteral("select a.pkemp, e.codajuste, e.numajuste, h.codtce as codlicitacao, g.empresa, "
                          "b.nempg, a.numsub, b.datae as dtempenho, f.numeromedicao, ") +
           documento +
           QStringLiteral(
               "cast(a.vadem as numeric(14,2)) as valorliq, n.uf_origem, n.enviou_tce, n.dtenvio_tce, "
               "a.enviou_doc_tce, a.dtenvio_doc_tce from ") +
           (nota ? QStringLiteral("nota n ") : QStringLiteral("viewliq_docfiscal n ")) +
           QStringLiteral("inner join viewliq a on a.pkemp = n.pkemp and a.numsub = n.numsub "
                          "inner join despes b on b.pkemp = a.pkemp "
                          "inner join cadlicitacao c on c.nlicitacao = b.numlic ") +
           ajuste +
           QStringLiteral(
               "inner join desdis g on g.ficha = b.ficha "
               "inner join cadlicitacao h on h.nlicitacao = b.numlic "
               "left join ajuste_zeltra_execucao f on f.codajuste = e.codajuste and f.id = a.ajusteexec "
               "where b.enviou_tce = 'S' and c.enviou_tce = 'S' AND COALESCE(C.gera_contrato_tce, 'S') ") +
           (contrato ? QStringLiteral("= 'S' ") : QStringLiteral("<> 'S' ")) +
           QStringLiteral("and g.empresa = e.empresa and e.enviou = 'S' and a.enviou_doc_tce = 'X' "
                          "and g.empresa = :EMPRESA");
}

const QString& SqlDocumentosFiscais() {
    static const QString sql = SelectDocumentos(true, true) + QStringLiteral(" UNION ALL ") +
                               SelectDocumentos(false, true) + QStringLiteral(" UNION ALL ") +
                               SelectDocumentos(true, false) + QStringLiteral(" UNION ALL ") +
                               SelectDocumentos(false, false) + QStringLiteral(" order by 3 ");
    return sql;
}

} // namespace

void GERA_XML_DOCUMENTOFISCAL(TGeracaoLicitacao& g, const TParametrosGeracao& p) {
    TDM& dm = g.dm();
    ICanalLicitacao& canal = g.canal();
    if (!dm.QrCliente.active())
        dm.QrCliente.open();
    canal.defineRotulo(kArquivo);
    g.avancaProgresso(0, 0, false);
    TClientDataSet dados(&dm.Conexao);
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

    const int lote = g.proximoLote(QStringLiteral("VIEWLIQ"), QStringLiteral("LOTEENVIO_TCE"));
    const QString hoje = Hoje().toString(QStringLiteral("dd.MM.yyyy"));
    for (dados.first(); !dados.eof(); dados.next()) {
        const QString pkemp = dados.asString(QStringLiteral("PKEMP"));
        const QString numsub = dados.asString(QStringLiteral("NUMSUB"));
        const QString registro = QStringLiteral("Liquidação %1/%2 - Documento %3")
                                     .arg(pkemp, numsub, dados.asString(QStringLiteral("DOCUMENTO")));
        auto* item = raiz->ArrayDocumentoFiscal()->Add();
        item->SetCodigoAjuste(Inteiro64Contrato(dados.asString(QStringLiteral("NUMAJUSTE")),
                                                QStringLiteral("NUMAJUSTE"), registro, false));
        auto* doc_ = item->DocFiscal();
        doc_->SetMedicaoNumero(InteiroContrato(dados.asString(QStringLiteral("NUMEROMEDICAO")),
                                               QStringLiteral("NUMEROMEDICAO"), registro));
        doc_->SetNotaEmpenhoNumero(dados.asString(QStringLiteral("NEMPG")));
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
        g.copiasArquivo.push_back({QStringLiteral("VIEWLIQ"), pkemp, numsub});
        g.avancaProgresso(0, 0, true);
    }
    GravaDocumentoContrato(g, *doc, p, kArquivo, lote);
}
