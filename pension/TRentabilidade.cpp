/*
 * Builds the quarterly return statement for the run's entity from its ADP_DREI row for the month.
 * It runs the query, and when no row exists it marks the document as failed and stops with a
 * message naming the quarter. Otherwise it opens the XML root against the return schema and writes
 * the descriptor. If the run is still going on, it writes the accumulated return, the last
 * actuarial evaluation date, the goal, the inflation and the observation, each also echoed to the
 * listing, and then saves.
 */
#include "pension/TRentabilidade.h"
#include "bindings/ZELTRA_DREI_2020_A.h"
#include "core/TClientDataSet.h"
#include "monthly/TdmMensais.h"

using namespace ZELTRA_DREI_2020_A;

void TRentabilidade::gera() {
    // A failed query has already been handled by `consulta`, so the method just returns without
    // writing anything.
    if (!consulta(
            QStringLiteral("RentabilidadeEvolucao"),
            QStringLiteral("SELECT A.* FROM ADP_DREI A WHERE A.EMPRESA = :ENTIDADE AND A.MESREF = :MES"),
            {{"ENTIDADE", dm_.ENTIDADE.trimmed().toInt()}, {"MES", Mes_}}))
        return;
    TClientDataSet& q = *dm_.cds.QRGERAL;
    // With no row for the entity and month, a Descritor entry is still inserted before the status
    // turns to failed, so the run records the document it could not build.
    if (q.isEmpty()) {
        dm_.Insere(QStringLiteral("Descritor"));
        dm_.alteraStatusXML(eslFalhou);
        erro("Valores do DREI não foram definidos para o " + TrimestrePrevidencia(Mes_) +
             ", clique no botão \"Previdência\" > \"Rentabilidade de Investimentos (DREI)\" e informe");
        return;
    }
    // The amounts and the date are read from the first row only; any further rows for the same
    // entity and month are ignored.
    q.first();
    TXMLDREI_t* raiz = abre<TXMLDREI_t>(dm_.SCHEMA_RENTABILIDADE_PREV);
    descritor(raiz->Descritor());
    dm_.processaMensagens();
    // Handling messages after the descriptor may stop the run, and then no return element is
    // filled or saved.
    if (!dm_.CONTINUA())
        return;

    TXMLRentabilidadeEvolucao_t* r = raiz->RentabilidadeEvolucao();
    // Writes a column formatted with two decimals into the named XML element, and the same text
    // after its legend into the listing, so the two always agree.
    const auto valor = [&](const QString& elemento, const QString& coluna, const QString& legenda) {
        const QString texto = q.asValor(coluna).texto(2);
        r->SetFigura(elemento, texto);
        linha(legenda + texto);
    };
    valor(QStringLiteral("RentabilidadeAcumuladaAteoTrimestre"), QStringLiteral("RENTACUM"),
          QStringLiteral("Rentabilidade Acumulada até o Trimestre: "));
    // A missing date is named with the quarter's record, and not written.
    const QString avaliacao = data(q.fieldByName(QStringLiteral("DTAVALIACAO")).toDate(),
                                   QStringLiteral("Data da Ultima Avaliação Atuarial"),
                                   "Rentabilidade e Evolução do " + TrimestrePrevidencia(Mes_));
    if (!avaliacao.isEmpty())
        r->SetDataUltimaAvaliacaoAtuarial(avaliacao);
    linha("Data da Ultima Avaliação Atuarial: " + avaliacao);
    valor(QStringLiteral("MetaRentabilidadeUltimaAvaliacaoAtuarialSemInflacao"), QStringLiteral("RENTMETA"),
          QStringLiteral("Meta de Rentabilidade na Ultima Avaliação Atuarial sem Inflação: "));
    valor(QStringLiteral("InflacaoAcumuladaAteoTrimestre"), QStringLiteral("INFLACUM"),
          QStringLiteral("Inflação Acumulada até o Trimestre: "));
    // The observation is written only when it holds something other than blanks, but it is written
    // as stored, without trimming.
    const QString obs = q.asString(QStringLiteral("OBS"));
    if (!obs.trimmed().isEmpty())
        r->SetObservacao(obs);
    dm_.atualizaProgressBar(TBarra::Progresso, -1, -1, true, false);
    salva();
}
