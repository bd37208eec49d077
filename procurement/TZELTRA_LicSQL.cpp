#include "procurement/TZELTRA_LicSQL.h"

namespace {

const QString kDiretas = QStringLiteral("('DISPENSA', 'DISPENSA ELETRÔNICA', 'INEXIGIBILIDADE')");
const QString kFechada = QStringLiteral("COALESCE(L.COMP, '') NOT IN ('', '0', '1', '2')");
const QString kNomeModalidade = QStringLiteral("TRIM(UPPER(COALESCE(MODLIC.DESCMODLEI, '')))");

} // namespace

TTextoConsulta TZELTRA_LicSQL::sql_lic(const QString& vTipoDocumento, const QString& vEMPRESA) {
    QString filtro = QStringLiteral(" WHERE (L.NUMLIC IS NULL) ");
    QString validade;
    const QString tipo = vTipoDocumento.trimmed();
    if (tipo == kTipoLicContratacaoDireta)
        filtro = " WHERE " + kFechada + " AND " + kNomeModalidade + " IN " + kDiretas +
                 " AND COALESCE(L.CARONA, 'N') <> 'S' ";
    else if (tipo == kTipoLicRegistroPrecoNao)
        filtro = " WHERE " + kFechada + " AND " + kNomeModalidade + " NOT IN " + kDiretas +
                 " AND (COALESCE(L.CARONA, 'N') <> 'S' OR L.COMP <> '3') ";
    else if (tipo == kTipoLicRegistroPrecoSim) {
        filtro = QStringLiteral(" WHERE COALESCE(L.COMP, '') = '3' AND COALESCE(L.CARONA, 'N') = 'S' ");
        // The module keeps the validity date as text "DD/MM/YYYY".
        validade = QStringLiteral(
            "DATEDIFF(MONTH FROM L.DTHOM TO CAST(REPLACE(L.DISCR10, '/', '.') AS DATE)) AS \"Validade\", ");
    }

    TTextoConsulta c;
    c.sql = QStringLiteral(
                "SELECT L.NUMLIC, L.PROCLIC, L.COMP, "
                "L.CODTCE AS \"CodigoLicitacao\", L.PROCESSO AS \"NumeroProcessoAdm\", "
                "L.PROCESSO_ANO AS \"AnoProcessoAdm\", L.CONTROLE_ATA_RP AS \"NumAtaRegPreco\", "
                "L.DTHOM AS \"DtAtaRegPreco\", COALESCE(L.CARONA, 'N') AS CARONA, TE.NOME AS NOME_EMPRESA, "
                "L.DATAE, L.NOME_ORGAO_CARONA_RP AS \"NomeDetentor\", L.NUMPRO AS \"NumeroLicitacao\", "
                "L.DTAUTORIZA_CARONA_RP AS \"DtAutorizacao\", L.DATAE AS \"EditalDt\", ") +
            validade +
            QStringLiteral(
                "CASE WHEN UPPER(COALESCE(L.DISCR7, '')) LIKE '%GLOBAL%' THEN "
                "  CASE WHEN NOT EXISTS (SELECT 1 FROM CADPROLIC I WHERE I.NUMLIC = L.NUMLIC AND I.LOTELIC IS NULL) "
                "  THEN (SELECT COUNT(*) FROM CADLOTELIC LO WHERE LO.NUMLIC = L.NUMLIC AND EXISTS "
                "        (SELECT 1 FROM CADPROLIC I WHERE I.NUMLIC = LO.NUMLIC AND I.LOTELIC = LO.LOTELIC)) "
                "  ELSE 1 END "
                "ELSE (SELECT COUNT(*) FROM CADPROLIC I WHERE I.NUMLIC = L.NUMLIC) END AS \"QuantidadeLotes\", "
                "L.DISCR AS \"DescricaoObjeto\", L.JUSTIFCONTRATACAOTCE AS \"JustificativaContratacao\", "
                "COALESCE(L.PERMITE_SUBCONTRATACAOTCE, 'N') AS \"Subcontratacao\", "
                "L.PARECER AS \"ParecerTecnicoJuridico\", L.AUDIENCIAPUBLIC_TCE AS \"AudienciaPublica\", "
                "L.DTAUDIENCIAPUBLIC_TCE AS \"AudienciaPublicaDt\", "
                "COALESCE(L.POSSUI_PARTICIPANTES_TCE, 'N') AS \"LicitacaoPossuiParticipantes\", "
                "COALESCE(L.REGISTROPRECO, 'N') AS REGISTROPRECO "
                "FROM CADLIC L "
                "INNER JOIN CADLICITACAO LA ON LA.NUMLIC = L.NUMLIC "
                "INNER JOIN TABEMPRESA TE ON TE.EMPRESA = LA.EMPRESA "
                "LEFT JOIN MODLICANO ON MODLICANO.CODMOD = L.CODMOD AND MODLICANO.EMPRESA = L.EMPRESA "
                "  AND MODLICANO.ANOMOD = L.ANOMOD "
                "LEFT JOIN MODLIC ON MODLIC.CODMOD = MODLICANO.CODMOD") +
            filtro +
            QStringLiteral("AND LA.EMPRESA = :EMPRESA AND LA.ENVIOU_TCE = 'X' "
                           "ORDER BY L.EMPRESA, L.ANO, L.NUMLIC");
    bool ok = false;
    const int empresa = vEMPRESA.trimmed().toInt(&ok);
    c.parametros.insert(QStringLiteral("EMPRESA"), ok ? empresa : -1);
    return c;
}

TTextoConsulta TZELTRA_LicSQL::sql_maxLoteEnvioTCE() {
    return {QStringLiteral("SELECT MAX(COALESCE(LOTEENVIO_TCE, 0)) AS LOTE FROM CADLICITACAO"), {}};
}
