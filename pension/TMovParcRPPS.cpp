/*
 * Writes the instalment-agreement movements of the run's entity for the month. Each movement row
 * gets its agreement number and seven amounts, then either the paid instalment numbers read from
 * the detail table or a declaration that none were paid, then two closing amounts and an optional
 * note. Each value is also echoed to the listing through linha. A month with no rows shows a
 * dialog and saves a negative declaration.
 */
#include "pension/TMovParcRPPS.h"
#include "bindings/ZELTRA_PARCELAMENTOS_RPPS_2021_A.h"
#include "core/TClientDataSet.h"
#include "monthly/TdmMensais.h"

using namespace ZELTRA_PARCELAMENTOS_RPPS_2021_A;

namespace {

// One amount of a movement row: the column it is read from and the XML element it is written to.
struct TValorMovimento {
    const char* coluna;
    const char* elemento;
    const char* legenda; // of the progress row and, followed by " não pode ser vazio!!!", of the error
};

// The seven amounts before the paid instalments, then the two after them.
const TValorMovimento kAntes[] = {
    {"SLDINICIAL", "SaldoAnterior", "Saldo Anterior (Principal)"},
    {"JUR_ATU_MON_ANT", "JuroseAtualizacaoMonetaria", "Juros/At.Monetária (Saldo Anterior)"},
    {"TOTAPREV", "ValorPrevistonoQuadrimestre", "Vlr.Previsto no Quadrim.(Principal)"},
    {"JUR_ATU_MON_PREV", "JurosAtualizacaoMonetariaeMultaPrevistosnoQuadrimestre",
     "Juros/At.Monetária Previstos Receb. Quadrim."},
    {"TOTRECEB", "ValorRecebidonoQuadrimestre", "Vlr. Recebido no Quadrim.(Principal)"},
    {"JUR_ATU_MON_REC", "JurosAtualizacaoMonetariaRecebidosnoQuadrimestre",
     "Juros/At.Monetária Receb. Quadrim."},
    {"JUROS_MULTA_REC", "JurosMultaemCasodeMoraRecebidosnoQuadrimestre",
     "Juros e Multas de Mora Receb. Quadrim."},
};
// Written after the paid instalments, matching the element order the file expects.
const TValorMovimento kDepois[] = {
    {"SLDFINAL", "SaldodoParcelamentonoFinalnoQuadrimestre", "Saldo Final Parcelamento Quadrim. (Principal)"},
    {"JUR_ATU_MON_SLD", "JuroseAtualizacaoMonetariaRelativosaoSaldodoParcelamento",
     "Juros/At.Monetária relativo ao Sld. Parcelamento"},
};

} // namespace

void TMovParcRPPS::gera() {
    if (!consulta(QStringLiteral("ParcelamentocomRPPS"),
                  QStringLiteral("SELECT B.CODZELTRA, A.* FROM ADP_MOVDPARC A "
                                 "INNER JOIN ADP_CADDPARC B ON B.ID = A.IDCADPARC "
                                 "WHERE B.EMPRESA = :ENTIDADE AND A.MESREF = :MES ORDER BY A.ID"),
                  {{"ENTIDADE", dm_.ENTIDADE.trimmed().toInt()}, {"MES", Mes_}}))
        return;
    TClientDataSet& q = *dm_.cds.QRGERAL;
    TXMLParcelamentoscomRPPS_t* raiz = abre<TXMLParcelamentoscomRPPS_t>(dm_.SCHEMA_MOVIMENTO_PARC_RPPS);
    descritor(raiz->Descritor(), q.recordCount());
    // The descriptor already carries the row count. A cancelled run stops before any declaration
    // or item is written.
    if (!dm_.CONTINUA())
        return;
    dm_.processaMensagens();

    if (q.isEmpty()) {
        dm_.MsgDialog(
            "Não foi definido movimento de Parcelamento para o " + QuadrimestrePrevidencia(Mes_) +
                ".\rSerá gerado arquivo com declaração negativa. \r\rCaso hava movimentação clique no "
                "botão \"Previdência\" > \"Parcelamentos com RPPS\" > \"Movimento\" e informe ",
            QString(), FlagsMsg::Ok | FlagsMsg::IconeInformacao);
        raiz->SetDeclaracao(
            QStringLiteral("Não havia nenhum parcelamento vigente no quadrimestre de referência."));
        subtitulo(QStringLiteral("     Declaração Negativa"));
        linha(QString());
        salva();
        return;
    }

    TClientDataSet& parcelas = *dm_.cds.cdsAux;
    // A missing or malformed amount is named and not written.
    const auto valores = [&](TXMLParcelamentocomRPPS_t* item, const auto& tabela, const QString& registro) {
        for (const TValorMovimento& v : tabela) {
            const QString coluna = QString::fromLatin1(v.coluna);
            const QString legenda = QString::fromUtf8(v.legenda);
            QString texto;
            if (q.asString(coluna).trimmed().isEmpty())
                erro(legenda + QStringLiteral(" não pode ser vazio!!!"));
            else
                texto = quantia(q.asValor(coluna), legenda, registro);
            if (!texto.isEmpty())
                item->SetValor(QString::fromLatin1(v.elemento), texto);
            linha(legenda + QStringLiteral(": ") + texto);
        }
    };
    for (q.first(); !q.eof(); q.next()) {
        TXMLParcelamentocomRPPS_t* item = raiz->ParcelamentocomRPPS()->Add();
        const QString numero = q.asString(QStringLiteral("CODZELTRA")).trimmed();
        const QString registro = "Número do Parcelamento " + numero;
        // When the agreement number is rejected the element is left out, but the listing still
        // shows the raw text.
        if (const auto n = quantidade(q.fieldByName(QStringLiteral("CODZELTRA")),
                                      QStringLiteral("Número do Parcelamento"), registro))
            item->SetNumerodoParcelamento(*n);
        linha("Número do Parcelamento: " + numero);
        valores(item, kAntes, registro);

        // cdsAux is reused for each movement's detail rows, ordered by instalment number, and
        // closed before the closing amounts are written.
        parcelas.close();
        parcelas.setCommandText(
            QStringLiteral("SELECT NPARC FROM ADP_MOVDPARC_DET WHERE ID_MOVDPARC = :ID ORDER BY NPARC"));
        parcelas.setParams({{"ID", q.fieldByName(QStringLiteral("ID"))}});
        parcelas.open();
        // With no paid instalments the declaration element replaces the list of numbers.
        if (parcelas.isEmpty()) {
            item->SetDeclaracaoNaoHouveParcelasPagas(QStringLiteral("Não houve parcelas pagas."));
        } else {
            TXMLNumeroParcelasPagas_t* pagas = item->NumerodasParcelasPagasnoQuadrimestre();
            for (parcelas.first(); !parcelas.eof(); parcelas.next())
                if (const auto n = quantidade(parcelas.fieldByName(QStringLiteral("NPARC")),
                                              QStringLiteral("Número da Parcela"), registro, 1))
                    pagas->NumeroParcela()->Add(*n);
        }
        parcelas.close();

        valores(item, kDepois, registro);
        const QString obs = q.asString(QStringLiteral("OBS"));
        // The note is only checked for being blank here; there is no minimum length.
        if (!obs.trimmed().isEmpty())
            item->SetObservacao(obs);
        dm_.atualizaProgressBar(TBarra::Progresso, -1, -1, true, false);
    }
    // The loop never checks CONTINUA, so once past the empty check every row is written and saved.
    salva();
}
