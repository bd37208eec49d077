/*
 * Writes the pension document that registers the instalment agreements of the run's entity for the
 * chosen month and exercise. The flow goes through the inherited helpers in a fixed order.
 * consulta loads the rows into dm_.cds.QRGERAL. An empty result marks the document as failed and
 * explains what to do. Otherwise the code opens the XML root with the schema and writes the
 * descriptor with the row count. It stops if the run is cancelled, then adds one XML item per
 * agreement and finishes with salva. For each field, a checking helper (quantidade, quantia, data)
 * reports a bad value and returns nothing. The item then omits that field, while the log line is
 * still written.
 */
#include "pension/TCadParcRPPS.h"
#include "bindings/ZELTRA_CADASTRO_PARCELAMENTOS_RPPS_2021_A.h"
#include "core/TClientDataSet.h"
#include "monthly/TdmMensais.h"

using namespace ZELTRA_CADASTRO_PARCELAMENTOS_RPPS_2021_A;

void TCadParcRPPS::gera() {
    // MESENVIO is text with the month in characters 1–2 and the year in characters 4–7. The entity
    // text is trimmed and converted with toInt, so a non-numeric one becomes 0. When consulta
    // fails, nothing more is written.
    if (!consulta(QStringLiteral("CadastrodeParcelamentocomRPPS"),
                  QStringLiteral("SELECT A.* FROM ADP_CADDPARC A WHERE A.EMPRESA = :ENTIDADE "
                                 "AND SUBSTRING(A.MESENVIO FROM 1 FOR 2) = :MES "
                                 "AND SUBSTRING(A.MESENVIO FROM 4 FOR 4) = :EXERC ORDER BY A.ID"),
                  {{"ENTIDADE", dm_.ENTIDADE.trimmed().toInt()}, {"MES", Mes_}, {"EXERC", EXERC_}}))
        return;
    TClientDataSet& q = *dm_.cds.QRGERAL;
    // No agreement for the period: only the descriptor is inserted, the status is set to failed,
    // and the run returns without calling salva. The extra memo line points to the movement option
    // for a negative declaration.
    if (q.isEmpty()) {
        dm_.Insere(QStringLiteral("Descritor"));
        dm_.alteraStatusXML(eslFalhou);
        erro("Cadastro de Parcelamentos não foram definidos para o " + QuadrimestrePrevidencia(Mes_) +
             ", clique no botão \"Previdência\" > \"Parcelamentos com RPPS\" > \"Cadastro\" e informe");
        dm_.adicionaLinhaMemo(QStringLiteral(
            "Caso seja \"Declaração Negativa\" o arquivo deve ser gerado pela opção \"Movimento de "
            "Parcelamento\" sem informar registros de movimento para o Período de Referência"));
        return;
    }
    TXMLCadastrodeParcelamentoscomRPPS_t* raiz =
        abre<TXMLCadastrodeParcelamentoscomRPPS_t>(dm_.SCHEMA_CADASTRO_PARC_RPPS);
    // The descriptor takes the row count before any item is added.
    descritor(raiz->Descritor(), q.recordCount());
    // A cancelled run stops here, after the root and descriptor but before any item.
    if (!dm_.CONTINUA())
        return;
    dm_.processaMensagens();
    subtitulo(QStringLiteral("     Cadastro Parcelamento"));
    for (q.first(); !q.eof(); q.next()) {
        TXMLCadastrodeParcelamentocomRPPS_t* item = raiz->CadastrodeParcelamentocomRPPS()->Add();
        const QString numero = q.asString(QStringLiteral("CODZELTRA")).trimmed();
        // Labels this row in every error message below, so each message names the agreement
        // number.
        const QString registro = "Número do Parcelamento " + numero;
        // quantidade returns an empty optional for a value it rejects, and then the number is not
        // set on the item.
        if (const auto n = quantidade(q.fieldByName(QStringLiteral("CODZELTRA")),
                                      QStringLiteral("Número do Parcelamento"), registro))
            item->SetNumerodoParcelamento(*n);
        linha("Número do Parcelamento: " + numero);

        // A missing total is named and not written as zero; the screen refuses a negative one, and one
        // stored all the same is named, not sent.
        QString valor;
        // A blank total is caught on the text, before asValor, so it is reported as missing rather
        // than read as a value. In that case valor stays empty.
        if (q.asString(QStringLiteral("VLRPARC")).trimmed().isEmpty())
            erro(QStringLiteral("Vlr.Total do Novo Parcelamento não pode ser vazio!!!"));
        else
            valor = quantia(q.asValor(QStringLiteral("VLRPARC")),
                            QStringLiteral("Vlr.Total do Novo Parcelamento"), registro, false);
        if (!valor.isEmpty())
            item->SetValorTotaldoNovoParcelamento(valor);
        // The log line is written even when valor is empty, so the log shows which field was left
        // out.
        linha("Vlr.Total do Novo Parcelamento: " + valor);

        // A missing date or a count the unsigned type cannot hold is named, and not written.
        const QString parcelamento = data(q.fieldByName(QStringLiteral("DTPARC")).toDate(),
                                          QStringLiteral("Data do Parcelamento"), registro);
        if (!parcelamento.isEmpty())
            item->SetDatadoParcelamento(parcelamento);
        linha("Data do Parcelamento: " + parcelamento);

        const QString vencimento = data(q.fieldByName(QStringLiteral("DTPARCVENC")).toDate(),
                                        QStringLiteral("Data de Venc. da 1ª Parcela"), registro);
        if (!vencimento.isEmpty())
            item->SetDatadoVencimentodaPrimeiraParcela(vencimento);
        linha("Data de Venc. da 1ª Parcela: " + vencimento);

        const auto parcelas = quantidade(q.fieldByName(QStringLiteral("QTDPARC")),
                                         QStringLiteral("Quantidade de Parcelas"), registro, 1);
        if (parcelas)
            item->SetQuantidadedeParcelas(*parcelas);
        // Logs the stored text, not the parsed count, so a rejected count still shows what was
        // typed.
        linha("Quantidade de Parcelas: " + q.asString(QStringLiteral("QTDPARC")).trimmed());

        const QString obs = q.asString(QStringLiteral("OBS"));
        // Checks for blankness on the trimmed text, but writes the observation untrimmed.
        if (!obs.trimmed().isEmpty())
            item->SetObservacao(obs);
        // Advances the progress bar one step per agreement.
        dm_.atualizaProgressBar(TBarra::Progresso, -1, -1, true, false);
    }
    // Reached only after the loop, including when individual fields were rejected.
    salva();
}
