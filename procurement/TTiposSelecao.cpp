/*
 * Builds the SQL of the procurement selection screen: one listing per kind of record, a static
 * table describing each kind, and the lookup of stored XML files for a record. SqlSelecao picks
 * the builder for a kind. Each builder fills the %n slots of a fixed select with column
 * expressions and appends the FROM/JOIN/WHERE text of the matching Filtro object. TConsultas lets
 * a caller swap the per-row subqueries for typed NULLs, keeping the same rows and column types.
 * For adjustments, SqlConsultasAgrupadas also returns grouped queries over contracts and
 * commitments, ordered the same way as the per-row lookups.
 */
#include "procurement/TTiposSelecao.h"
#include "procurement/TFiltroEnvio.h"

namespace {

// A column read per listed row from another table; the reference listing of the benchmark reads NULL in
// its place, with the same rows.
struct TConsultas {
    // With com true the expression is kept. With com false, tipo "DATE" gives "CAST(NULL AS
    // DATE)", so the column keeps its type and a UNION or a fixed field list stays valid.
    bool com = true;
    QString operator()(const QString& expressao, const char* tipo) const {
        return com ? expressao : QStringLiteral("CAST(NULL AS %1)").arg(QLatin1String(tipo));
    }
};

// The start date of a kind's deadline; the load moves it ten business days on
// (TdmSelecaoLicit::CalculaPrazos), with the holidays read once rather than a procedure call per row.
QString Prazo(const QString& inicio) {
    // Only casts, with no day shift. Prazo("A.DATAE") gives "CAST(A.DATAE AS DATE)".
    return QStringLiteral("CAST(%1 AS DATE)").arg(inicio);
}

// Entries must follow TTipoSel's order, because TipoSelecao indexes this array by the enum value.
// Keys with several columns are written joined by ';', as in "PKEMP;NUMSUB".
const std::array<TTipoSelecao, QtdTiposSel> Tipos = {{
    {TTipoSel::Lic, "Licitação", "CdsLic", "CADLICITACAO", "NUMLIC", "ENVIOU_TCE", "DTENVIO_TCE",
     "LOTEENVIO_TCE", "DTPREVISAO_AUX", "LICITACAO", "Licitação não Enviada ao TCE!!!",
     "Licitação já Enviada ao TCE!!!", " processos licitatórios do Lote de Geração Número ",
     "Deseja desbloquear apenas o processo licitatório "},
    {TTipoSel::Ajuste, "Ajustes - Contrato/Empenho", "CdsAjuste", "AJUSTE_ZELTRA", "CODAJUSTE", "ENVIOU",
     "DTENVIO", "LOTEENVIO_TCE", "DTPREVISAO_ENVIO", "AJUSTE", "Ajuste não Enviado ao TCE!!!",
     "Ajuste de Contrato/Empenho já Enviado ao TCE!!!",
     " ajuste - contrato/empenho do Lote de Geração Número ",
     "Deseja desbloquear apenas o ajuste - contrato/empenho "},
    {TTipoSel::Empenho, "Empenhos com Contrato", "CdsEmpenho", "DESPES", "PKEMP", "ENVIOU_TCE", "DTENVIO_TCE",
     "LOTEENVIO_TCE", "DTPREVISAO_ENVIO", "EMPENHO", "Empenho não Enviado ao TCE!!!",
     "Empenho já Enviado ao TCE!!!", " empenhos do Lote de Geração Número ",
     "Deseja desbloquear apenas o empenho "},
    {TTipoSel::Obra, "Registro de Obras", "CdsRegObra", "AJUSTE_ZELTRA", "CODAJUSTE", "ENVIOU_TCE_CADOBRA",
     "DTENVIO_TCE_CADOBRA", "LOTEENVIO_TCE_CADOBRA", "DTPREVISAO_ENVIO", "OBRA",
     "Registro de Obra não Enviado ao TCE!!!", "Obra já Enviada ao TCE!!!",
     " registros de obras do Lote de Geração Número ", "Deseja desbloquear apenas a obra "},
    {TTipoSel::Aditivo, "Termo Aditivo", "CdsAditivo", "CONTRATOSADITAMENTO", "CODIGO", "ENVIOU_TCE",
     "DTENVIO_TCE", "LOTEENVIO_TCE", "DTPREVISAO_ENVIO", "ADITIVO", "Termo Aditivo não Enviado ao TCE!!!",
     "Aditamento já Enviado ao TCE!!!", " aditamentos do Lote de Geração Número ",
     "Deseja desbloquear apenas o aditamento "},
    {TTipoSel::Exec, "Execução do Ajuste", "CdsExec", "AJUSTE_ZELTRA_EXECUCAO", "ID", "ENVIOU_TCE",
     "DTENVIO_TCE", "LOTEENVIO_TCE", "DTPREVISAO_ENVIO", "EXECUCAO",
     "Execução do Ajuste não Enviado ao TCE!!!", "Execução já Enviada ao TCE!!!",
     " execuções do ajuste do Lote de Geração Número ", "Deseja desbloquear apenas a execução do ajuste "},
    {TTipoSel::Doc, "Documento Fiscal", "CdsDocFiscal", "VIEWLIQ", "PKEMP;NUMSUB", "ENVIOU_DOC_TCE",
     "DTENVIO_DOC_TCE", "LOTEENVIO_TCE", "DTPREVISAO_ENVIO", "DOCFISCAL",
     "Documento Fiscal não Enviado ao TCE!!!", "Documento Fiscal já Enviado ao TCE!!!",
     " documentos fiscais do Lote de Geração Número ", "Deseja desbloquear apenas o dfocumento "},
    {TTipoSel::Pag, "Pagamentos", "CdsPag", "DESSUB", "PKEMP;NUMSUB", "ENVIOU_TCE", "DTENVIO_TCE",
     "LOTEENVIO_TCE", "DTPREVISAO_ENVIO", "PAGAMENTO", "Pagamento não Enviado ao TCE!!!",
     "Pagamento já Enviado ao TCE!!!", " pagamentos do Lote de Geração Número ",
     "Deseja desbloquear apenas o pagamento do empenho: "},
}};

// ANO is characters 8–9 of PROCLIC and NUMERO is characters 1–6; ORDER BY 4 DESC, 5 DESC sorts by
// them as text, by column position. Adding a column before them changes the sort. TIPOLIC is LOTE
// when DISCR7 contains GLOBAL and every item has a lot, GLOBAL when it contains GLOBAL and some
// item has none, and ITEM otherwise. For processes, DTPREVISAO_AUX is fixed at 1899-12-30 and
// DTPREVISAO_ENVIO is NULL.
QString SqlLicitacoes(const TConsultas& c) {
    return (QStringLiteral(
                "SELECT A.NLICITACAO, A.ENVIOU_TCE, A.DTENVIO_TCE, "
                "SUBSTRING(L.PROCLIC FROM 8 FOR 2) AS ANO, SUBSTRING(L.PROCLIC FROM 1 FOR 6) AS NUMERO, "
                "A.NUMLIC, "
                "L.PROCESSO, L.PROCESSO_ANO, A.EMPRESA, L.PROCLIC, L.LICIT, L.NUMPRO, L.DISCR, L.DATAE, "
                "L.HORABE, "
                "L.DTADJ, L.DTHOM, L.DTENC, L.HORENC, L.COMP, "
                "CASE TRIM(L.COMP) WHEN '0' THEN 'INICIADA' WHEN '1' THEN 'ABERTA' WHEN '2' THEN "
                "'CLASSIFICADA' "
                "WHEN '3' THEN 'ENCERRADA' WHEN '4' THEN 'ANULADA' WHEN '5' THEN 'DESERTA' WHEN '6' THEN "
                "'FRACASSADA' "
                "WHEN '7' THEN 'REVOGADA' ELSE '' END AS SITUACAO, "
                "CASE WHEN L.REGISTROPRECO = 'S' THEN 'Sim' ELSE 'Não' END AS REGPRECO, "
                "CASE WHEN L.CHAMADAPUB = 'S' THEN 'Sim' ELSE 'Não' END AS DESC_CHAMADAPUB, "
                "CASE WHEN L.CARONA = 'S' THEN 'Sim' ELSE 'Não' END AS DESC_CARONA, "
                "L.NOME_ORGAO_CARONA_RP, L.DTAUTORIZA_CARONA_RP, "
                "%1 AS DTPRAZO, "
                "L.DTREAL, L.HORREAL, L.LIBERACOMPRA, "
                "%2 AS TIPOLIC, "
                "L.HOUVEPUBLIC_RATIF_TCE, L.DTRATIF_PUBLIC_TCE, L.CONTROLE_ATA_RP, L.ARTIGO_INCISO, "
                "L.CODTCE, "
                "A.LOTEENVIO_TCE, A.CADLIC, COALESCE(L.VALOR, 0) AS VALORCOT, COALESCE(L.VALOR1, 0) AS "
                "VALORLIC, "
                "L.REGISTROPRECO, L.CHAMADAPUB, L.CARONA, L.MODLIC, L.CODMOD, L.ANOMOD, MODLICANO.MASCMOD, "
                "M.DESCMODLEI, "
                "M.DESCMOD, M.SIGLAMOD, M.MASCMOD AS MASCMODLIC, L.VALOR, L.VALOR1, L.GERA_CONTRATO_TCE, "
                "%3 AS DTASSI_PRIMEIRO_CONTRATO, %4 AS DTASSI_PRIMEIRO_EMPENHO, %5 AS DTPUB_ULTIMA_LIC, "
                "CAST('1899-12-30' AS DATE) AS DTPREVISAO_AUX, CAST(NULL AS VARCHAR(30)) AS "
                "DTPREVISAO_ENVIO") +
            FiltroLicitacao().todos(QStringLiteral("LEFT JOIN MODLIC M ON M.CODMOD = L.CODMOD")) +
            QStringLiteral(" ORDER BY 4 DESC, 5 DESC"))
        .arg(c(QStringLiteral("(SELECT FIRST 1 R.DTPRAZO FROM REGPRECO R WHERE R.NUMLIC = L.NUMLIC AND "
                              "R.ULTIMA = 'S')"),
               "DATE"),
             c(QStringLiteral("CASE WHEN UPPER(L.DISCR7) LIKE '%GLOBAL%' AND NOT EXISTS (SELECT 1 FROM "
                              "CADPROLIC I WHERE I.NUMLIC = L.NUMLIC AND I.LOTELIC IS NULL) THEN 'LOTE' WHEN "
                              "UPPER(L.DISCR7) LIKE '%GLOBAL%' THEN 'GLOBAL' ELSE 'ITEM' END"),
               "VARCHAR(6)"),
             // Contracts and commitments name their process by CADLICITACAO.NLICITACAO.
             c(QStringLiteral("(SELECT MIN(C.DTASSI) FROM CONTRATOS C WHERE C.NUMLIC = A.NLICITACAO)"),
               "DATE"),
             c(QStringLiteral("(SELECT MIN(D.DATAE) FROM DESPES D WHERE D.NUMLIC = A.NLICITACAO)"), "DATE"),
             c(QStringLiteral("(SELECT MAX(P.DTPUB) FROM PUBLICLIC P WHERE P.NUMLIC = L.NUMLIC)"), "DATE"));
}

// The first contract or commitment of an adjustment is ordered by the adjustment and its key, so that it
// is read straight from the index on both (db/principal/627_selecao_processo.sql), without a sort per
// listed row.

// Number of the instrument of an adjustment: its first contract, or its first commitment with the year.
QString NumInstrumento() {
    // Any INSTRUMENTO other than 'C' takes the commitment branch. That branch writes NEMPG, '/',
    // then ANO_RESTO if set, else the year of DATAE. The outer CAST gives both branches one type.
    // Each FIRST 1 follows the same ORDER BY as SqlConsultasAgrupadas.
    return QStringLiteral(
        "CAST(CASE WHEN A.INSTRUMENTO = 'C' THEN (SELECT FIRST 1 C.CODIGO FROM CONTRATOS C WHERE "
        "C.AJUSTE_ZELTRA = A.CODAJUSTE ORDER BY C.AJUSTE_ZELTRA, C.CODIGO) ELSE (SELECT FIRST 1 D.NEMPG || "
        "'/' || "
        "COALESCE(D.ANO_RESTO, EXTRACT(YEAR FROM D.DATAE)) FROM DESPES D WHERE D.AJUSTE_ZELTRA = A.CODAJUSTE "
        "ORDER BY D.AJUSTE_ZELTRA, D.PKEMP) END AS VARCHAR(20))");
}

// Values other than 'C' and 'E' give ''. The callers cast the result to VARCHAR(8).
const char* NomeInstr = "CASE A.INSTRUMENTO WHEN 'C' THEN 'CONTRATO' WHEN 'E' THEN 'EMPENHO' ELSE '' END";

// The amount and the deadline come from the same first contract or commitment as the instrument
// number. The amount's ELSE branch covers every non-'C' instrument. The deadline's CASE has no
// ELSE, so an instrument that is neither 'C' nor 'E' gets a NULL deadline.
QString SqlAjustes(const TConsultas& c) {
    return (QStringLiteral(
                "SELECT A.CODAJUSTE, A.NUMAJUSTE, CAST(%1 AS VARCHAR(8)) AS NOMEINSTR, L.PROCLIC, A.EMPRESA, "
                "%2 AS NUMINSTRUMENTO, A.DTENVIO, A.ENVIOU, %3 AS VALOR, A.LOTEENVIO_TCE, "
                "%4 AS DTPREVISAO_ENVIO") +
            FiltroAjuste(TInstrumentoAjuste::Qualquer)
                .todos(QStringLiteral("LEFT JOIN CADLIC L ON L.NUMLIC = B.NUMLIC")) +
            QStringLiteral(" ORDER BY A.CODAJUSTE DESC"))
        .arg(QLatin1String(NomeInstr), c(NumInstrumento(), "VARCHAR(20)"),
             c(QStringLiteral("CASE WHEN A.INSTRUMENTO = 'C' THEN (SELECT FIRST 1 C.VALCON FROM CONTRATOS C "
                              "WHERE C.AJUSTE_ZELTRA = A.CODAJUSTE ORDER BY C.AJUSTE_ZELTRA, C.CODIGO) ELSE "
                              "(SELECT FIRST "
                              "1 D.VADEM FROM DESPES D WHERE D.AJUSTE_ZELTRA = A.CODAJUSTE ORDER BY "
                              "D.AJUSTE_ZELTRA, D.PKEMP) END"),
               "NUMERIC(18,2)"),
             c(QStringLiteral("CASE A.INSTRUMENTO WHEN 'C' THEN %1 WHEN 'E' THEN %2 END")
                   .arg(Prazo(QStringLiteral(
                            "(SELECT FIRST 1 C.DTASSI FROM CONTRATOS C WHERE "
                            "C.AJUSTE_ZELTRA = A.CODAJUSTE ORDER BY C.AJUSTE_ZELTRA, C.CODIGO)")),
                        Prazo(QStringLiteral("(SELECT FIRST 1 D.DATAE FROM DESPES D WHERE D.AJUSTE_ZELTRA = "
                                             "A.CODAJUSTE ORDER BY D.AJUSTE_ZELTRA, D.PKEMP)"))),
               "DATE"));
}

// Takes no TConsultas because it has no per-row subquery; the listing is the same whichever way
// the caller asks.
QString SqlEmpenhos() {
    return (QStringLiteral(
                "SELECT A.PKEMP, A.NEMPG, B.EMPRESA, G.PROCLIC, A.CONTRATO, F.CODAJUSTE, D.NOME AS NOMEFOR, "
                "A.DTENVIO_TCE, A.ENVIOU_TCE, A.ENVIO_TIPO_TCE, E.AJUSTE_ZELTRA, A.VADEM AS VALOR, "
                "A.LOTEENVIO_TCE, %1 AS DTPREVISAO_ENVIO, F.NUMAJUSTE") +
            FiltroEmpenho().todos(QStringLiteral("LEFT JOIN CADLIC G ON G.NUMLIC = C.NUMLIC")) +
            QStringLiteral(" ORDER BY A.NEMPG"))
        .arg(Prazo(QStringLiteral("A.DATAE")));
}

// Both branches have identical columns, so their results can be joined with UNION.
QString SqlObras(const TConsultas& c) {
    // One select per path from the adjustment to its works: through its contracts or its commitments.
    auto ramo = [&c](bool porContrato) {
        return (QStringLiteral(
                    "SELECT SUBSTRING(L.PROCLIC FROM 8 FOR 2) AS ANOLIC, SUBSTRING(L.PROCLIC FROM 1 FOR 6) "
                    "AS "
                    "NUMEROLIC, A.CODAJUSTE, A.NLICITACAO, A.INSTRUMENTO, A.NEMPG_ANT, "
                    "A.ANO_EMPENHO_ANT, A.CONTRATO_ANT, A.ENVIOU_TCE_CADOBRA, A.DTENVIO_TCE_CADOBRA, "
                    "L.PROCLIC, "
                    "A.EMPRESA, O.ANO, O.SEQUENCIAL, O.DESCRICAO, CAST(%1 AS VARCHAR(8)) AS NOMEINSTR, "
                    "%2 AS NUMINSTRUMENTO, A.CODAJUSTE AS AJUSTE_ZELTRA, "
                    "A.LOTEENVIO_TCE_CADOBRA, %3 AS DTPREVISAO_ENVIO, A.NUMAJUSTE") +
                FiltroObra(porContrato).todos(QStringLiteral("LEFT JOIN CADLIC L ON L.NUMLIC = C.NUMLIC")))
            .arg(QLatin1String(NomeInstr), c(NumInstrumento(), "VARCHAR(20)"),
                 Prazo(QStringLiteral("O.DATAINI")));
    };
    // UNION also drops rows that both paths return. The positions sort by ANOLIC and NUMEROLIC
    // descending, then by CODAJUSTE, A.EMPRESA, O.ANO and O.SEQUENCIAL, so they must follow the
    // select list.
    return ramo(true) + QStringLiteral(" UNION ") + ramo(false) +
           QStringLiteral(" ORDER BY 1 DESC, 2 DESC, 3, 12, 13, 14");
}

// Unordered, and built only from joined columns; the deadline starts from the amendment's DTLAN.
QString SqlAditivos() {
    return (QStringLiteral(
                "SELECT A.CODIGO, A.CONTRATO, A.TERMO, B.EMPRESA, L.PROCLIC, B.NUMLIC, D.CODAJUSTE AS "
                "AJUSTE_ZELTRA, A.ENVIOU_TCE, A.DTENVIO_TCE, A.DTLAN, A.LOTEENVIO_TCE, %1 AS "
                "DTPREVISAO_ENVIO, CAST(A.DTLAN AS DATE) AS DTAJUSTE, D.NUMAJUSTE") +
            FiltroAditivo().todos(QStringLiteral("LEFT JOIN CADLIC L ON L.NUMLIC = C.NUMLIC")))
        .arg(Prazo(QStringLiteral("A.DTLAN")));
}

// %1 appears late in the text but is the first argument; multi-argument arg fills %n by number.
// The deadline exists only for rows not marked 'S'. It starts from ABERTPROCADM when
// INEXECUCAOCONTRATO is 'S' or 'P'. Otherwise, when there was a measurement, it starts from the
// latest liquidation date of the execution, or DATAMEDICAO if there is none. In any other case it
// is NULL. The earlier-instrument columns (NEMPG_ANT, ANO_EMPENHO_ANT, CONTRATO_ANT) win over the
// first commitment or contract. The caller must bind :EMPRESA.
QString SqlExecucoes(const TConsultas& c) {
    return (QStringLiteral(
                "SELECT X.ID, B.NLICITACAO, L.PROCLIC, C.EMPRESA, "
                "CAST(CASE B.INSTRUMENTO WHEN 'C' THEN 'CONTRATO' WHEN 'E' THEN 'EMPENHO' ELSE '' END AS "
                "VARCHAR(10)) AS INSTRUMENTO, "
                "CAST(CASE X.SITUACAO WHEN '1' THEN '01 - Em Execução' WHEN '2' THEN '02 - Suspenso "
                "(Paralisado)' "
                "WHEN '3' THEN '03 - Encerrado - Cumprimento Integral' WHEN '4' THEN '04 - Encerrado - "
                "Rescisão "
                "com imposição de sanção' WHEN '5' THEN '05 - Encerrado - Rescisão sem imposição de sanção' "
                "WHEN '6' THEN '06 - Encerrado - Anulado' ELSE '' END AS VARCHAR(50)) AS SITUACAO, "
                "%2 AS NUMINSTRUMENTO, %3 AS ANOINSTRUMENTO, %4 AS TOTLIQ, %5 AS FORNECEDOR, "
                "X.CODAJUSTE AS AJUSTE_ZELTRA, X.HOUVEMEDICAO, X.NUMEROMEDICAO, X.ENVIOU_TCE, X.DTENVIO_TCE, "
                "X.LOTEENVIO_TCE, CASE WHEN COALESCE(X.ENVIOU_TCE, 'N') <> 'S' THEN %1 END AS "
                "DTPREVISAO_ENVIO, "
                "B.NUMAJUSTE") +
            // The only kind whose listing takes the entity in its statement.
            FiltroExecucao().todos(QStringLiteral("LEFT JOIN CADLIC L ON L.NUMLIC = C.NUMLIC")) +
            QStringLiteral(" AND C.EMPRESA = :EMPRESA ORDER BY X.ID"))
        .arg(
            Prazo(c(QStringLiteral("CASE WHEN X.INEXECUCAOCONTRATO IN ('S', 'P') THEN X.ABERTPROCADM WHEN "
                                   "X.HOUVEMEDICAO = 'S' THEN COALESCE((SELECT MAX(V.DATAE) FROM VIEWLIQ V "
                                   "WHERE V.AJUSTEEXEC = X.ID), X.DATAMEDICAO) END"),
                    "DATE")),
            c(QStringLiteral(
                  "CAST(CASE WHEN B.INSTRUMENTO = 'E' THEN COALESCE(CAST(B.NEMPG_ANT AS VARCHAR(20)), "
                  "(SELECT "
                  "FIRST 1 D.NEMPG FROM DESPES D WHERE D.AJUSTE_ZELTRA = B.CODAJUSTE ORDER BY "
                  "D.AJUSTE_ZELTRA, D.PKEMP)) "
                  "ELSE COALESCE(B.CONTRATO_ANT, (SELECT FIRST 1 K.CODIGO FROM CONTRATOS K WHERE "
                  "K.AJUSTE_ZELTRA = B.CODAJUSTE ORDER BY K.AJUSTE_ZELTRA, K.CODIGO)) END AS VARCHAR(20))"),
              "VARCHAR(20)"),
            c(QStringLiteral(
                  "CAST(CASE WHEN B.INSTRUMENTO = 'E' THEN COALESCE(B.ANO_EMPENHO_ANT, (SELECT FIRST 1 "
                  "COALESCE(D.ANO_RESTO, EXTRACT(YEAR FROM D.DATAE)) FROM DESPES D WHERE D.AJUSTE_ZELTRA = "
                  "B.CODAJUSTE ORDER BY D.AJUSTE_ZELTRA, D.PKEMP)) ELSE (SELECT FIRST 1 K.ANO FROM CONTRATOS "
                  "K WHERE "
                  "K.AJUSTE_ZELTRA = B.CODAJUSTE ORDER BY K.AJUSTE_ZELTRA, K.CODIGO) END AS VARCHAR(11))"),
              "VARCHAR(11)"),
            // The net amount of the liquidations its document writes.
            c(QStringLiteral("(SELECT COALESCE(SUM(V.VADEM - COALESCE(V.ANULA, 0)), 0)") +
                  LiquidacoesExecucao(QStringLiteral("X.ID")) + QLatin1Char(')'),
              "NUMERIC(18,2)"),
            c(QStringLiteral(
                  "UPPER(CASE WHEN B.INSTRUMENTO = 'E' THEN (SELECT FIRST 1 F.NOME FROM DESPES D INNER JOIN "
                  "DESFOR F ON F.CODIF = D.CODIF WHERE D.AJUSTE_ZELTRA = B.CODAJUSTE ORDER BY "
                  "D.AJUSTE_ZELTRA, D.PKEMP) "
                  "ELSE (SELECT FIRST 1 F.NOME FROM CONTRATOS K INNER JOIN DESFOR F ON F.CODIF = K.CODIF "
                  "WHERE K.AJUSTE_ZELTRA = B.CODAJUSTE ORDER BY K.AJUSTE_ZELTRA, K.CODIGO) END)"),
              "VARCHAR(255)"));
}

// With nota true a branch reads N.NOTA, a fixed 'Nota Fiscal' type, no description, DTLAN and
// VALOR. With nota false it reads NUMDOC, maps TIPODOC codes 1–4 and 99 to names (other codes give
// ''), and reads DESCR, DATADOC and VALORDOC. The CASTs keep the two branches' column types equal
// for the UNION. %7 comes before %6 in the text, but each is filled by its number.
QString SqlDocumentos(const TConsultas& c) {
    // One select per fiscal-document table.
    auto ramo = [&c](bool nota) {
        return (QStringLiteral(
                    "SELECT V.PKEMP, E.NEMPG, V.NUMSUB, X.NUMEROMEDICAO, CAST(%1 AS VARCHAR(20)) AS "
                    "DOCUMENTO, CAST(%2 AS VARCHAR(30)) AS TIPODOC, CAST(%3 AS VARCHAR(100)) AS DESCRICAO, "
                    "%4 "
                    "AS DTDOC, %5 AS VALORDOC, V.VADEM AS VALORLIQ, N.UF_ORIGEM, N.ENVIOU_TCE, "
                    "N.DTENVIO_TCE, "
                    "V.ENVIOU_DOC_TCE, V.DTENVIO_DOC_TCE, B.EMPRESA, G.PROCLIC, E.CONTRATO, "
                    "COALESCE(E.CODLO_ANT, B.CODLO) AS CODLO, %7 AS NOMECODLO, R.NOME AS NOMECREDOR, "
                    "V.AJUSTEEXEC, F.CODAJUSTE AS AJUSTE_ZELTRA, N.LOTEENVIO_TCE, COALESCE(V.ENVIOU_TCE, "
                    "'N') "
                    "AS ENVIOU_TCE_EXEC, %6 AS DTPREVISAO_ENVIO, F.NUMAJUSTE") +
                FiltroDocumentoFiscal(nota).todos(QStringLiteral("LEFT JOIN CADLIC G ON G.NUMLIC = C.NUMLIC "
                                                                 "LEFT JOIN DESFOR R ON R.CODIF = E.CODIF")))
            .arg(nota ? QStringLiteral("N.NOTA") : QStringLiteral("N.NUMDOC"),
                 nota ? QStringLiteral("'Nota Fiscal'")
                      : QString::fromUtf8(
                            "CASE TRIM(N.TIPODOC) WHEN '1' THEN 'Recibo de Aluguel' WHEN '2' THEN 'Fatura "
                            "Telefônica' WHEN '3' THEN 'Fatura de Energia Elétrica' WHEN '4' THEN 'Fatura de "
                            "Água' WHEN '99' THEN 'Outros' ELSE '' END"),
                 nota ? QStringLiteral("NULL") : QStringLiteral("N.DESCR"),
                 nota ? QStringLiteral("N.DTLAN") : QStringLiteral("N.DATADOC"),
                 nota ? QStringLiteral("N.VALOR") : QStringLiteral("N.VALORDOC"),
                 Prazo(QStringLiteral("V.DATAE")),
                 c(QStringLiteral("(SELECT FIRST 1 U.NOME FROM TABUNIDADE U WHERE U.CODLO = "
                                  "COALESCE(E.CODLO_ANT, B.CODLO))"),
                   "VARCHAR(60)"));
    };
    // Unordered UNION of the two branches, so a row that both branches return appears once.
    return ramo(true) + QStringLiteral(" UNION ") + ramo(false);
}

// Each lookup is a FIRST 1 subquery, so the join rows stay one per payment. DOCUMENTO takes the
// first NOTA number and falls back to the other table's NUMDOC. TIPODOC is 'Nota Fiscal' whenever
// any NOTA row exists for the liquidation. ORDPGSEQ is the lowest order sequence linked to the
// payment.
QString SqlPagamentos(const TConsultas& c) {
    // One row per payment, whatever the number of its liquidation's fiscal documents.
    return (QStringLiteral(
                "SELECT %4 AS ORDPGSEQ, P.PKEMP, B.EMPRESA, E.NEMPG, P.NUMLIQ, P.NUMSUB, G.PROCLIC, "
                "E.CONTRATO, F.CODAJUSTE, C.CODTCE AS CODLICITACAO, X.NUMEROMEDICAO, %2 AS "
                "DOCUMENTO, %3 AS TIPODOC, W.DTPAG AS DTPAGO, W.VAPAG AS VALORPAGO, P.ENVIOU_TCE, "
                "P.DTENVIO_TCE, R.NOME AS NOMEFOR, V.AJUSTEEXEC, F.CODAJUSTE AS AJUSTE_ZELTRA, "
                "P.LOTEENVIO_TCE, %1 AS DTPREVISAO_ENVIO, F.NUMAJUSTE") +
            FiltroPagamento().todos(QStringLiteral(
                "LEFT JOIN CADLIC G ON G.NUMLIC = C.NUMLIC LEFT JOIN DESFOR R ON R.CODIF = W.CODIF")) +
            QStringLiteral(" ORDER BY E.NEMPG, P.NUMSUB"))
        .arg(Prazo(QStringLiteral("W.DTPAG")),
             c(QStringLiteral("CAST(COALESCE((SELECT FIRST 1 N.NOTA FROM NOTA N WHERE N.PKEMP = "
                              "V.PKEMP AND N.NUMSUB = V.NUMSUB), (SELECT FIRST 1 D.NUMDOC FROM "
                              "VIEWLIQ_DOCFISCAL D WHERE D.PKEMP = V.PKEMP AND D.NUMSUB = V.NUMSUB)) AS "
                              "VARCHAR(20))"),
               "VARCHAR(20)"),
             c(QString::fromUtf8(
                   "CAST(CASE WHEN EXISTS (SELECT 1 FROM NOTA N WHERE N.PKEMP = V.PKEMP AND N.NUMSUB = "
                   "V.NUMSUB) THEN 'Nota Fiscal' ELSE (SELECT FIRST 1 CASE TRIM(D.TIPODOC) WHEN '1' "
                   "THEN 'Recibo de Aluguel' WHEN '2' THEN 'Fatura Telefônica' WHEN '3' THEN 'Fatura "
                   "de Energia Elétrica' WHEN '4' THEN 'Fatura de Água' WHEN '99' THEN 'Outros' ELSE "
                   "'' END FROM VIEWLIQ_DOCFISCAL D WHERE D.PKEMP = V.PKEMP AND D.NUMSUB = V.NUMSUB) "
                   "END AS VARCHAR(30))"),
               "VARCHAR(30)"),
             c(QStringLiteral("(SELECT FIRST 1 O.ORDPGSEQ FROM SUBORD S INNER JOIN ORDPAG O ON O.ORDPG = "
                              "S.ORDPG WHERE S.PKEMP = W.PKEMP AND S.NUMSUB = W.NUMSUB ORDER BY O.ORDPGSEQ)"),
               "VARCHAR(10)"));
}

} // namespace

const std::array<TTipoSelecao, QtdTiposSel>& TiposSelecao() {
    return Tipos;
}

// tipo must be one of the kinds in the array; its value is used directly as the index.
const TTipoSelecao& TipoSelecao(TTipoSel tipo) {
    return Tipos[size_t(tipo)];
}

// consultas false turns the per-row lookups into typed NULLs. The Empenho and Aditivo listings
// come out the same either way. The final return is reached only by a value outside the enum.
QString SqlSelecao(TTipoSel tipo, bool consultas) {
    const TConsultas c{consultas};
    switch (tipo) {
    case TTipoSel::Lic:
        return SqlLicitacoes(c);
    case TTipoSel::Ajuste:
        return SqlAjustes(c);
    case TTipoSel::Empenho:
        return SqlEmpenhos();
    case TTipoSel::Obra:
        return SqlObras(c);
    case TTipoSel::Aditivo:
        return SqlAditivos();
    case TTipoSel::Exec:
        return SqlExecucoes(c);
    case TTipoSel::Doc:
        return SqlDocumentos(c);
    case TTipoSel::Pag:
        return SqlPagamentos(c);
    }
    return {};
}

// Each row holds the adjustment, the instrument number, the amount and the date. Rows are sorted
// by adjustment and then by CODIGO or PKEMP, so the first row of each adjustment is the one the
// FIRST 1 subqueries of SqlAjustes pick. The commitment number uses the same NEMPG/year form as
// NumInstrumento.
QStringList SqlConsultasAgrupadas(TTipoSel tipo) {
    // The first contract and the first commitment of each adjustment: number (with the year for a
    // commitment), amount and date. Grouped, they cost one pass over each table instead of an indexed probe
    // per adjustment; the processes and executions list far fewer rows than the tables they look up, and
    // read faster per row.
    if (tipo != TTipoSel::Ajuste)
        return {};
    return {
        QStringLiteral("SELECT C.AJUSTE_ZELTRA, CAST(C.CODIGO AS VARCHAR(20)), C.VALCON, C.DTASSI "
                       "FROM CONTRATOS C WHERE C.AJUSTE_ZELTRA IS NOT NULL ORDER BY C.AJUSTE_ZELTRA, "
                       "C.CODIGO"),
        QStringLiteral("SELECT D.AJUSTE_ZELTRA, CAST(D.NEMPG || '/' || COALESCE(D.ANO_RESTO, EXTRACT(YEAR "
                       "FROM D.DATAE)) AS VARCHAR(20)), D.VADEM, D.DATAE FROM DESPES D WHERE "
                       "D.AJUSTE_ZELTRA IS NOT NULL ORDER BY D.AJUSTE_ZELTRA, D.PKEMP")};
}

// Fields: the listing's file kind, the TABELA value stored in ZELTRA4_ARQUIVOS, how many keys to
// bind, and whether to order by DATA, HORA. Works are stored under "AJUSTE_ZELTRA(OBRA)", which
// keeps them apart from adjustments.
QString SqlArquivosXML(const QString& tipoArquivo) {
    struct Arq {
        const char* tipo;
        const char* tabela;
        int chaves;
        bool ordena;
    };
    static const Arq arqs[] = {
        {"LICITACAO", "CADLICITACAO", 1, false},     {"AJUSTE", "AJUSTE_ZELTRA", 1, true},
        {"ADITIVO", "CONTRATOSADITAMENTO", 3, true}, {"EMPENHO", "DESPES", 1, true},
        {"OBRA", "AJUSTE_ZELTRA(OBRA)", 1, true},    {"EXECUCAO", "AJUSTE_ZELTRA_EXECUCAO", 1, true},
        {"DOCFISCAL", "VIEWLIQ", 2, true},           {"PAGAMENTO", "DESSUB", 2, true}};
    // An unknown kind falls through and returns an empty string.
    for (const Arq& a : arqs) {
        if (tipoArquivo != QLatin1String(a.tipo))
            continue;
        QString sql = QStringLiteral("SELECT * FROM ZELTRA4_ARQUIVOS WHERE TABELA = '%1' AND CHAVE = :CHAVE1")
                          .arg(QLatin1String(a.tabela));
        // With a = ADITIVO (chaves 3) the text gains both CHAVE2 and CHAVE3 conditions. The caller
        // must bind exactly that many keys.
        if (a.chaves >= 2)
            sql += QStringLiteral(" AND CHAVE2 = :CHAVE2");
        if (a.chaves >= 3)
            sql += QStringLiteral(" AND CHAVE3 = :CHAVE3");
        // Only LICITACAO is left unordered.
        if (a.ordena)
            sql += QStringLiteral(" ORDER BY DATA, HORA ASC");
        return sql;
    }
    return {};
}
