/*
 * Builds the commitment document. It opens one query of the marked commitments ordered by
 * commitment number and writes one NovoEmpenho item per row, holding the adjustment code, number,
 * date, net value and fund source. For each row it queues four status updates on DESPES keyed by
 * PKEMP and records PKEMP in copiasArquivo. The lote comes from DESPES before the loop, and that
 * same number goes into every row and to ConcluiDocumentoContrato. If the query step fails, the
 * function returns after novoDocumento but before any XML document or lote is created.
 */
#include "bindings/TDocumentoLicitacao.h"
#include "bindings/ZELTRA4_EMPENHO_2021_A.h"
#include "core/TClientDataSet.h"
#include "core/TDM.h"
#include "procurement/ComumContratos.h"
#include "procurement/GeradoresContratos.h"
#include "procurement/TFiltroEnvio.h"

namespace E = ZELTRA4_EMPENHO_2021_A;

namespace {

// Commitments under a contract whose ajuste and process went out, not sent with the contract or an
// amendment; one under an amendment only once that amendment went out.
const QString& ConsultaEmpenho() {
    // The net value is VADEM minus ANULA, with a null ANULA counted as zero; for example, 1000.00
    // with 250.00 cancelled gives 750.00. FONGRUPO is taken from the commitment's FRG and falls
    // back to B.FONGRUPO when that is null.
    static const QString sql =
        QStringLiteral("SELECT A.PKEMP, B.EMPRESA, A.PROCLIC, C.CODTCE, F.CODAJUSTE, F.NUMAJUSTE, A.NEMPG AS "
                       "NUMNOTAEMPENHO, A.DATAE AS NOTAEMPENHODT, COALESCE(A.FRG, B.FONGRUPO) FONGRUPO, "
                       "CAST(A.VADEM - COALESCE(A.ANULA, 0) AS NUMERIC(14,2)) AS NOTAEMPENHOVALOR, "
                       "A.FOLHA_EMPCOMPRAS AS NOTAEMPENHOFLS") +
        FiltroEmpenho().marcados() + QStringLiteral(" ORDER BY A.NEMPG ASC");
    return sql;
}

} // namespace

void GERA_XML_EMPENHO(TGeracaoLicitacao& g, const TParametrosGeracao& p) {
    TDM& dm = g.dm();
    if (!dm.QrCliente.active())
        dm.QrCliente.open();
    const QString arquivo = QStringLiteral("ZELTRA4_EMPENHO.XML");
    g.canal().defineRotulo(arquivo);
    g.avancaProgresso(0, -1, false);
    g.novoDocumento();

    TClientDataSet dados(&dm.Conexao);
    if (!g.abreConsultaEtapa(QStringLiteral("Empenho"),
                             {ConsultaEmpenho(), {{"EMPRESA", EntidadeContrato(p.Empresa)}}}, dados))
        return;
    std::unique_ptr<TXMLDocument> doc;
    auto* raiz = AbreDocumentoContrato<E::TXMLEmpenho>(
        doc, QStringLiteral("ns3:Empenho"), QStringLiteral("empenho"), TLayoutNamespaces::A, p.Esquema);
    EscreveDescritorContrato(raiz->Descritor(), QStringLiteral("EMPENHO"), p);

    // Every queued LOTEENVIO_TCE value and the final save use this one number.
    const int lote = g.proximoLote(QStringLiteral("DESPES"), QStringLiteral("LOTEENVIO_TCE"));
    const QString hoje = Hoje().toString(QStringLiteral("dd.MM.yyyy"));
    for (dados.first(); !dados.eof(); dados.next()) {
        const TRegistroContrato r = RegistroAtual(dados);
        const QString pkemp = r.texto("PKEMP");
        auto* item = raiz->ArrayNovoEmpenho()->Add();
        // The commitment number is passed as the label for any error raised while converting
        // NUMAJUSTE.
        item->SetCodigoAjuste(
            r.inteiro64("NUMAJUSTE", QStringLiteral("Empenho: ") + r.texto("NUMNOTAEMPENHO")));
        auto* e = item->Empenho();
        e->SetNumNotaEmpenho(r.texto("NUMNOTAEMPENHO"));
        e->SetNotaEmpenhoDt(r.data("NOTAEMPENHODT"));
        e->SetNotaEmpenhoValor(r.quantia("NOTAEMPENHOVALOR"));
        e->SetFonteRecursos(FonteRecursosContrato(r.valor("FONGRUPO")));
        // ENVIO_TIPO_TCE is set to "E" next to the date, the sent flag and the lote.
        AdicionaEnvio(g, "DESPES", "PKEMP", pkemp, "DTENVIO_TCE", hoje);
        AdicionaEnvio(g, "DESPES", "PKEMP", pkemp, "ENVIO_TIPO_TCE", "E");
        AdicionaEnvio(g, "DESPES", "PKEMP", pkemp, "ENVIOU_TCE", "S");
        AdicionaEnvio(g, "DESPES", "PKEMP", pkemp, "LOTEENVIO_TCE", QString::number(lote));
        g.copiasArquivo.push_back({QStringLiteral("DESPES"), pkemp});
        g.avancaProgresso(0, 0, true);
    }
    // Passes an empty string as the last argument.
    ConcluiDocumentoContrato(g, p, *doc, arquivo, lote, QString());
}
