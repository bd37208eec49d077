// The payments document: one item per fiscal document of the liquidation each selected payment of the
// chosen entity settles.
#include "bindings/TDocumentoLicitacao.h"
#include "bindings/ZELTRA4_PAGAMENTO_2021_A.h"
#include "core/TClientDataSet.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "procurement/DocumentoContrato.h"
#include "procurement/GeradoresExecucao.h"

namespace P = ZELTRA4_PAGAMENTO_2021_A;

namespace {

const QString kArquivo = QStringLiteral("ZELTRA4_PAGAMENTO.XML");
const QString kParte = QStringLiteral("Pagamento");

QString SelectPagamentos(bool nota, bool contrato) {
    const QString documento =
        nota ? QStringLiteral("cast(n.nota as varchar(20)) as documento, CAST(N.DTLAN AS DATE) DTDOCUMENTO, "
                              "cast('Nota Fiscal' as varchar(30)) as tipodoc, ")
             : QString::fromUtf8(
                   "cast(n.numdoc as varchar(20)) as documento, CAST(N.DATADOC AS DATE) DTDOCUMENTO, "
                   "cast(case n.tipodoc when '1' then 'Recibo de Aluguel' "
                   "when '2' then 'Fatura Telefônica' when '3' then 'Fatura de Energia Elétrica' "
                   "when '4' then 'Fatura de Água' when '99' then 'Outros' else null end "
                   "as varchar(30)) as tipodoc, ");
    const QString ajuste =
        contrato ? QStringLiteral("inner join contratos d on d.codigo = b.contrato "
                                  "inner join ajuste_zeltra e on e.codajuste = d.ajuste_zeltra ")
                 : QStringLiteral("inner join ajuste_zeltra e on e.codajuste = b.ajuste_zeltra ");
    return QStringLiteral(
               "select o.ordpgseq, v.pkemp, g.empresa, b.nempg, b.datae as dataemp, a.numsub numliq, "
               "v.numsub, b.proclic, b.contrato, e.codajuste, e.numajuste, c.codtce as codlicitacao, "
               "f.numeromedicao, ") +
           documento +
           QStringLiteral("cast(v.dtpag as date) as dtpago, cast(v.vapag as numeric(14,2)) as valorpago, "
                          "n.uf_origem, p.enviou_tce, p.dtenvio_tce from viewvapag v "
                          "inner join dessub p on p.pkemp = v.pkemp and p.numsub = v.numsub "
                          "inner join viewliq a on a.pkemp = p.pkemp and a.numsub = p.numliq ") +
           (nota ? QStringLiteral("inner join nota n ") : QStringLiteral("inner join viewliq_docfiscal n ")) +
           QStringLiteral("on n.pkemp = a.pkemp and n.numsub = a.numsub "
                          "inner join despes b on b.pkemp = a.pkemp "
                          "inner join cadlicitacao c on c.nlicitacao = b.numlic ") +
           ajuste +
           QStringLiteral(
               "inner join desdis g on g.ficha = b.ficha "
               "inner join subord s on s.pkemp = v.pkemp and s.numsub = v.numsub "
               "inner join ordpag o on o.ordpg = s.ordpg "
               "left join ajuste_zeltra_execucao f on f.codajuste = e.codajuste and f.id = a.ajusteexec "
               "where b.enviou_tce = 'S' and c.enviou_tce = 'S' and e.enviou = 'S' "
               "and a.enviou_doc_tce = 'S' and g.empresa = e.empresa and v.vapag > 0 "
               "and coalesce(c.gera_contrato_tce, 'S') ") +
           (contrato ? QStringLiteral("= 'S' ") : QStringLiteral("<> 'S' ")) +
           QStringLiteral("AND P.ENVIOU_TCE = 'X' and g.empresa = :EMPRESA");
}

const QString& SqlPagamentos() {
    static const QString sql = SelectPagamentos(true, true) + QStringLiteral(" UNION ALL ") +
                               SelectPagamentos(false, true) + QStringLiteral(" UNION ALL ") +
                               SelectPagamentos(true, false) + QStringLiteral(" UNION ALL ") +
                               SelectPagamentos(false, false);
    return sql;
}

// Social-security charges withheld: a deduction taken at payment on an allocation tied to the court's
// account 218830102.
const QString kSqlRetencao = QStringLiteral(
    "select a.pkemp from descsub a inner join recdis b on b.ficha = a.ficha "
    "inner join extra c on c.extra = b.ficha_extra and b.empresa = c.empresa "
    "where a.comp = 'S' and c.balco_tce IN ('218830102') and a.pkemp = :PKEMP and a.numsub = :NUMSUB");

} // namespace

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

    const int lote = g.proximoLote(QStringLiteral("DESSUB"), QStringLiteral("LOTEENVIO_TCE"));
    const QString hoje = Hoje().toString(QStringLiteral("dd.MM.yyyy"));
    for (dados.first(); !dados.eof(); dados.next()) {
        const QString pkemp = dados.asString(QStringLiteral("PKEMP"));
        const QString numsub = dados.asString(QStringLiteral("NUMSUB"));
        const QString registro = QStringLiteral("Pagamento %1/%2 - Documento %3")
                                     .arg(pkemp, numsub, dados.asString(QStringLiteral("DOCUMENTO")));
        auto* item = raiz->ArrayPagamento()->Add();
        item->SetCodigoAjuste(Inteiro64Contrato(dados.asString(QStringLiteral("NUMAJUSTE")),
                                                QStringLiteral("NUMAJUSTE"), registro, false));
        auto* pagto = item->Pagto();
        pagto->SetMedicaoNumero(InteiroContrato(dados.asString(QStringLiteral("NUMEROMEDICAO")),
                                                QStringLiteral("NUMEROMEDICAO"), registro));
        pagto->SetNotaEmpenhoNumero(dados.asString(QStringLiteral("NEMPG")));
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
        TConsulta retencao(dm.Conexao, kSqlRetencao);
        retencao.setParam(QStringLiteral("PKEMP"), pkemp.toInt());
        retencao.setParam(QStringLiteral("NUMSUB"), numsub.toInt());
        retencao.abre();
        pagto->SetRecolhidoEncargosPrevidenciario(retencao.eof() ? QStringLiteral("N") : QStringLiteral("S"));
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
        g.copiasArquivo.push_back({QStringLiteral("DESSUB"), pkemp, numsub});
        g.avancaProgresso(0, 0, true);
    }
    GravaDocumentoContrato(g, *doc, p, kArquivo, lote);
}
