#include "procurement/TFiltroEnvio.h"
#include "procurement/TZELTRA_LicSQL.h"

QString TFiltroEnvio::todos(const QString& juncoes) const {
    return QStringLiteral(" FROM ") + origem + QLatin1Char(' ') + juncoes + QStringLiteral(" WHERE (") +
           condicao + QLatin1Char(')');
}

QString TFiltroEnvio::marcados(const QString& juncoes) const {
    return todos(juncoes) + QStringLiteral(" AND ") + status + QStringLiteral(" = 'X' AND ") + entidade +
           QStringLiteral(" = :EMPRESA");
}

namespace {

// A process whose judgement is over; a concluded adhesion to another body's price registration goes in its
// own document, the other processes in the document of their modality.
const QString kFechada = QStringLiteral("COALESCE(L.COMP, '') NOT IN ('', '0', '1', '2')");
const QString kAdesaoConcluida =
    QStringLiteral("COALESCE(L.COMP, '') = '3' AND COALESCE(L.CARONA, 'N') = 'S'");
const QString kContratacaoDireta =
    QString::fromUtf8("TRIM(UPPER(COALESCE(MODLIC.DESCMODLEI, ''))) IN ('DISPENSA', 'DISPENSA ELETRÔNICA', "
                      "'INEXIGIBILIDADE')");

QString CondicaoLicitacao(const QString& tipo) {
    if (tipo == kTipoLicRegistroPrecoSim)
        return kAdesaoConcluida;
    if (tipo == kTipoLicRegistroPrecoNao)
        return kFechada + QStringLiteral(" AND NOT ") + kContratacaoDireta +
               QStringLiteral(" AND (COALESCE(L.CARONA, 'N') <> 'S' OR L.COMP <> '3')");
    if (tipo == kTipoLicContratacaoDireta)
        return kFechada + QStringLiteral(" AND ") + kContratacaoDireta +
               QStringLiteral(" AND COALESCE(L.CARONA, 'N') <> 'S'");
    return QStringLiteral("L.NUMLIC IS NULL");
}

// The process C of a commitment sends contracts ("S" or empty): the commitment's adjustment is then its
// contract's; otherwise the commitment stands for the contract and names its own.
const QString kProcessoEnviaContratos = QStringLiteral("COALESCE(C.GERA_CONTRATO_TCE, 'S') = 'S'");

// From the liquidation V to its commitment, process, adjustment, allocation and execution.
const QString kJuncaoLiquidacao =
    QStringLiteral("INNER JOIN DESPES E ON E.PKEMP = V.PKEMP INNER JOIN CADLICITACAO C ON C.NLICITACAO = "
                   "E.NUMLIC LEFT JOIN CONTRATOS K ON K.CODIGO = E.CONTRATO "
                   "INNER JOIN AJUSTE_ZELTRA F ON F.CODAJUSTE = CASE WHEN ") +
    kProcessoEnviaContratos +
    QStringLiteral(" THEN K.AJUSTE_ZELTRA ELSE E.AJUSTE_ZELTRA END INNER JOIN DESDIS B ON B.FICHA = E.FICHA "
                   "LEFT JOIN AJUSTE_ZELTRA_EXECUCAO X ON X.CODAJUSTE = F.CODAJUSTE AND X.ID = V.AJUSTEEXEC");

// A liquidation V with a value and some of it left after its cancellations (DESLIQ.ANULA, none when not
// filled in).
const QString kLiquidacaoComValor =
    QStringLiteral("V.VADEM > 0 AND CAST(V.VADEM - COALESCE(V.ANULA, 0) AS NUMERIC(14,2)) > 0");

// Such a liquidation of a sent commitment E, whatever its date: what the execution document writes. A
// measurement liquidated in December whose execution goes in January carries it.
const QString kLiquidacaoExecucao = kLiquidacaoComValor + QStringLiteral(" AND E.ENVIOU_TCE = 'S'");

// Commitment E, process C and adjustment F sent, the allocation B of the adjustment's entity.
const QString kAjusteEnviado =
    QStringLiteral("E.ENVIOU_TCE = 'S' AND C.ENVIOU_TCE = 'S' AND F.ENVIOU = 'S' AND B.EMPRESA = F.EMPRESA");

// A liquidation whose fiscal documents go: dated in the exercise, with a value left...
const QString kLiquidacaoDocumentoFiscal =
    QStringLiteral("EXTRACT(YEAR FROM V.DATAE) = (SELECT FIRST 1 CADCLI.MEXER FROM CADCLI) AND ") +
    kLiquidacaoComValor;

// ...and sent by the execution document (its ENVIOU_TCE, which only that document and the marking of its
// execution by hand set).
const QString kExecucaoDaLiquidacaoEnviada = QStringLiteral("COALESCE(V.ENVIOU_TCE, 'N') = 'S'");

} // namespace

TFiltroEnvio FiltroLicitacao(const QString& tipoDocumento) {
    const QString tipo = tipoDocumento.trimmed();
    QString condicao;
    if (tipo.isEmpty()) {
        for (const QString& t :
             {kTipoLicRegistroPrecoSim, kTipoLicRegistroPrecoNao, kTipoLicContratacaoDireta})
            condicao += (condicao.isEmpty() ? QStringLiteral("(") : QStringLiteral(" OR (")) +
                        CondicaoLicitacao(t) + QLatin1Char(')');
    } else {
        condicao = CondicaoLicitacao(tipo);
    }
    return {QStringLiteral("CADLICITACAO A INNER JOIN CADLIC L ON L.NUMLIC = A.NUMLIC "
                           "LEFT JOIN MODLICANO ON MODLICANO.CODMOD = L.CODMOD AND MODLICANO.EMPRESA = "
                           "L.EMPRESA AND MODLICANO.ANOMOD = L.ANOMOD "
                           "LEFT JOIN MODLIC ON MODLIC.CODMOD = MODLICANO.CODMOD"),
            condicao, QStringLiteral("A.EMPRESA"), QStringLiteral("A.ENVIOU_TCE")};
}

TFiltroEnvio FiltroAjuste(TInstrumentoAjuste instrumento) {
    // A contract, or a commitment with a net amount, of the adjustment's and the process's entity.
    const QString contrato = QStringLiteral(
        "A.INSTRUMENTO = 'C' AND EXISTS (SELECT 1 FROM CONTRATOS AK WHERE AK.AJUSTE_ZELTRA = A.CODAJUSTE "
        "AND AK.EMPRESA = B.EMPRESA AND AK.EMPRESA = A.EMPRESA)");
    const QString empenho = QStringLiteral(
        "A.INSTRUMENTO = 'E' AND EXISTS (SELECT 1 FROM DESPES AE INNER JOIN DESFOR AF ON AF.CODIF = "
        "AE.CODIF INNER JOIN DESDIS AD ON AD.FICHA = AE.FICHA WHERE AE.AJUSTE_ZELTRA = A.CODAJUSTE AND "
        "AD.EMPRESA = B.EMPRESA AND AD.EMPRESA = A.EMPRESA AND CAST(AE.VADEM - COALESCE(AE.ANULA, 0) AS "
        "NUMERIC(14,2)) > 0)");
    QString tipo;
    switch (instrumento) {
    case TInstrumentoAjuste::Contrato:
        tipo = contrato;
        break;
    case TInstrumentoAjuste::Empenho:
        tipo = empenho;
        break;
    case TInstrumentoAjuste::Qualquer:
        tipo = QStringLiteral("((") + contrato + QStringLiteral(") OR (") + empenho + QStringLiteral("))");
        break;
    }
    return {QStringLiteral("AJUSTE_ZELTRA A INNER JOIN CADLICITACAO B ON B.NLICITACAO = A.NLICITACAO"),
            QStringLiteral("B.ENVIOU_TCE = 'S' AND ") + tipo, QStringLiteral("A.EMPRESA"),
            QStringLiteral("A.ENVIOU")};
}

QString AlocacaoOrcamentaria() {
    return QStringLiteral("COALESCE(B.EXTRA, 'N') = 'N'");
}

TFiltroEnvio FiltroEmpenho() {
    return {QStringLiteral("DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                           "INNER JOIN CADLICITACAO C ON C.NLICITACAO = A.NUMLIC "
                           "INNER JOIN DESFOR D ON D.CODIF = A.CODIF "
                           "INNER JOIN CONTRATOS E ON E.CODIGO = A.CONTRATO "
                           "INNER JOIN AJUSTE_ZELTRA F ON F.CODAJUSTE = E.AJUSTE_ZELTRA"),
            // Budget commitments with a net amount, not gone with their contract or an amendment; one under
            // an amendment once that amendment went out. A missing cancelled amount reads as none.
            AlocacaoOrcamentaria() + QStringLiteral(" AND ") + kProcessoEnviaContratos +
                QStringLiteral(
                    " AND A.VADEM > 0 AND CAST(A.VADEM - COALESCE(A.ANULA, 0) AS NUMERIC(14,2)) > 0 "
                    "AND A.AJUSTE_ZELTRA IS NULL AND F.ENVIOU = 'S' AND C.ENVIOU_TCE = 'S' "
                    "AND B.EMPRESA = F.EMPRESA AND COALESCE(A.ENVIO_TIPO_TCE, 'X') NOT IN ('C', 'A') "
                    "AND ((A.TERMO IS NULL) OR (SUBSTRING(A.TERMO FROM 1 FOR 1) = '') OR EXISTS (SELECT 1 "
                    "FROM CONTRATOSADITAMENTO Z WHERE Z.CONTRATO = A.CONTRATO AND Z.TERMO = A.TERMO AND "
                    "COALESCE(Z.ENVIOU_TCE, 'N') = 'S'))"),
            QStringLiteral("B.EMPRESA"), QStringLiteral("A.ENVIOU_TCE")};
}

TFiltroEnvio FiltroObra(bool porContrato) {
    return {QStringLiteral("AJUSTE_ZELTRA A ") +
                (porContrato ? QStringLiteral("INNER JOIN CONTRATOS K ON K.AJUSTE_ZELTRA = A.CODAJUSTE "
                                              "INNER JOIN CONTRATOS_OBRA KO ON KO.CONTRATO = K.CODIGO "
                                              "INNER JOIN CADOBRA O ON O.SEQUENCIAL = KO.CODOBRA "
                                              "INNER JOIN CADLICITACAO C ON C.NLICITACAO = K.NUMLIC")
                             : QStringLiteral("INNER JOIN DESPES E ON E.AJUSTE_ZELTRA = A.CODAJUSTE "
                                              "INNER JOIN CADOBRA O ON O.SEQUENCIAL = E.CODOBRA "
                                              "INNER JOIN CADLICITACAO C ON C.NLICITACAO = E.NUMLIC")),
            QStringLiteral("C.ENVIOU_TCE = 'S' AND A.ENVIOU = 'S' AND O.EMPRESA = A.EMPRESA"),
            QStringLiteral("O.EMPRESA"), QStringLiteral("A.ENVIOU_TCE_CADOBRA")};
}

TFiltroEnvio FiltroAditivo() {
    return {QStringLiteral("CONTRATOSADITAMENTO A INNER JOIN CONTRATOS B ON B.CODIGO = A.CONTRATO "
                           "INNER JOIN CADLICITACAO C ON C.NLICITACAO = B.NUMLIC "
                           "INNER JOIN AJUSTE_ZELTRA D ON D.CODAJUSTE = B.AJUSTE_ZELTRA AND D.NLICITACAO = "
                           "B.NUMLIC"),
            QStringLiteral("C.ENVIOU_TCE = 'S' AND D.ENVIOU = 'S' AND B.EMPRESA = D.EMPRESA AND "
                           "EXTRACT(YEAR FROM A.DTLAN) = (SELECT FIRST 1 CADCLI.MEXER FROM CADCLI)"),
            QStringLiteral("B.EMPRESA"), QStringLiteral("A.ENVIOU_TCE")};
}

TFiltroEnvio FiltroExecucao() {
    return {QStringLiteral("AJUSTE_ZELTRA_EXECUCAO X INNER JOIN AJUSTE_ZELTRA B ON B.CODAJUSTE = X.CODAJUSTE "
                           "INNER JOIN CADLICITACAO C ON C.NLICITACAO = B.NLICITACAO"),
            QStringLiteral("C.ENVIOU_TCE = 'S' AND B.ENVIOU = 'S' AND C.EMPRESA = B.EMPRESA"),
            QStringLiteral("C.EMPRESA"), QStringLiteral("X.ENVIOU_TCE")};
}

QString LiquidacaoDocumentoFiscal() {
    return kLiquidacaoDocumentoFiscal;
}

QString ExecucaoDaLiquidacaoEnviada() {
    return kExecucaoDaLiquidacaoEnviada;
}

QString LiquidacoesExecucao(const QString& execucao) {
    return QStringLiteral(" FROM VIEWLIQ V INNER JOIN DESPES E ON E.PKEMP = V.PKEMP WHERE V.AJUSTEEXEC = ") +
           execucao + QStringLiteral(" AND ") + kLiquidacaoExecucao;
}

QString JuncaoDocumentoFiscal(bool nota) {
    return QStringLiteral("INNER JOIN %1 N ON N.PKEMP = V.PKEMP AND N.NUMSUB = V.NUMSUB")
        .arg(nota ? QStringLiteral("NOTA") : QStringLiteral("VIEWLIQ_DOCFISCAL"));
}

TFiltroEnvio FiltroDocumentoFiscal(bool nota) {
    return {QStringLiteral("VIEWLIQ V ") + JuncaoDocumentoFiscal(nota) + QLatin1Char(' ') + kJuncaoLiquidacao,
            kLiquidacaoDocumentoFiscal + QStringLiteral(" AND ") + kExecucaoDaLiquidacaoEnviada +
                QStringLiteral(" AND ") + kAjusteEnviado,
            QStringLiteral("B.EMPRESA"), QStringLiteral("V.ENVIOU_DOC_TCE")};
}

TFiltroEnvio FiltroPagamento() {
    // The liquidation's fiscal documents went out, whatever its date or value (a payment in January of
    // December's liquidation goes), and a payment order settles the payment.
    return {QStringLiteral("VIEWVAPAG W INNER JOIN DESSUB P ON P.PKEMP = W.PKEMP AND P.NUMSUB = W.NUMSUB "
                           "INNER JOIN VIEWLIQ V ON V.PKEMP = P.PKEMP AND V.NUMSUB = P.NUMLIQ ") +
                kJuncaoLiquidacao,
            kAjusteEnviado +
                QStringLiteral(
                    " AND V.ENVIOU_DOC_TCE = 'S' AND W.VAPAG > 0 "
                    "AND (EXISTS (SELECT 1 FROM NOTA PN WHERE PN.PKEMP = V.PKEMP AND PN.NUMSUB = V.NUMSUB) "
                    "OR EXISTS (SELECT 1 FROM VIEWLIQ_DOCFISCAL PD WHERE PD.PKEMP = V.PKEMP AND PD.NUMSUB = "
                    "V.NUMSUB)) "
                    "AND EXISTS (SELECT 1 FROM SUBORD PS INNER JOIN ORDPAG PO ON PO.ORDPG = PS.ORDPG WHERE "
                    "PS.PKEMP = W.PKEMP AND PS.NUMSUB = W.NUMSUB)"),
            QStringLiteral("B.EMPRESA"), QStringLiteral("P.ENVIOU_TCE")};
}
