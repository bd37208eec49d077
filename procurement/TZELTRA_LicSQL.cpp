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
                "COALESCE(L.REGISTROPRECO, 'N') AS REGISTROPRECO, "
                "CASE TRIM(LOWER(COALESCE(L.TIPOOBJETOTCE, ''))) WHEN 'compras e serviços' THEN 'COMPRASERVICOS' "
                "  WHEN 'compras e serviços de ti' THEN 'COMPRASERVICOSTI' "
                "  WHEN 'obras e serviços de engenharia' THEN 'OBRA' END AS COMPRA, "
                "R.TESOURO AS recurso_tesouro, R.RECURSOPROP_ADM AS recurso_adm_indireta, "
                "R.TRANSFCONV_EST AS recurso_estadual, R.TRANSFCONV_FED AS recurso_federal, "
                "R.OPERACAOCRED AS recurso_operacao_credito, R.OUTRASFONTE_REC AS outras_fontes, "
                "R.RECURSOPROP_FUN AS recurso_fundo_especial, R.EMENDAPARLAMENT_IND, "
                "R.DTDECLARACAO AS \"ExistenciaRecursosDt\", R.VALOR AS \"ExistenciaRecursosValor\", "
                "R.DESCROUTROS AS \"OutrasFontesDescricao\", "
                "CASE TRIM(LOWER(COALESCE(L.LRF_ESPECIE_TCE, ''))) WHEN 'art. 16' THEN '16' WHEN 'art. 17' THEN '17' "
                "  WHEN 'não se enquadra nas anteriores' THEN 'NE' END AS LRF, "
                "L.LRF_ESTIMATIVA_TCE AS \"EstimativaTrienal\", L.LRF_ADEQUACAO_TCE AS \"AdequacaoPlano\", "
                "L.LRF_METAS_TCE AS \"MetasResultado\", L.LRF_MEDIDAS_TCE AS \"MedidasCompensacao\", "
                "L.LRF_PPALDO_TCE AS \"PrevisaoPpaLdo\", "
                "CASE TRIM(LOWER(COALESCE(L.AUTORIZACAO_TCE, ''))) WHEN 'não se aplica' THEN 'NA' "
                "  WHEN 'licitação exclusiva' THEN 'S' WHEN 'tratamento diferenciado / simplificado' THEN 'N' "
                "END AS \"AutoSecretEstDL4116596\", "
                "L.DECLARA_DOC_TCE AS \"AutorizacaoResolucao7_2014\" "
                "FROM CADLIC L "
                "INNER JOIN CADLICITACAO LA ON LA.NUMLIC = L.NUMLIC "
                "INNER JOIN TABEMPRESA TE ON TE.EMPRESA = LA.EMPRESA "
                "LEFT JOIN MODLICANO ON MODLICANO.CODMOD = L.CODMOD AND MODLICANO.EMPRESA = L.EMPRESA "
                "  AND MODLICANO.ANOMOD = L.ANOMOD "
                "LEFT JOIN MODLIC ON MODLIC.CODMOD = MODLICANO.CODMOD "
                "LEFT JOIN RECURSOLIC R ON R.NUMLIC = L.NUMLIC AND R.CODRECURSO = "
                "  (SELECT MIN(R2.CODRECURSO) FROM RECURSOLIC R2 WHERE R2.NUMLIC = L.NUMLIC)") +
            filtro +
            QStringLiteral("AND LA.EMPRESA = :EMPRESA AND LA.ENVIOU_TCE = 'X' "
                           "ORDER BY L.EMPRESA, L.ANO, L.NUMLIC");
    bool ok = false;
    const int empresa = vEMPRESA.trimmed().toInt(&ok);
    c.parametros.insert(QStringLiteral("EMPRESA"), ok ? empresa : -1);
    return c;
}

namespace {

// The agreements of one kind of the declaration that sql_lic joins.
TTextoConsulta Convenios(const QString& numlic, const QString& tipo, const QString& sufixo) {
    TTextoConsulta c;
    c.sql = QStringLiteral(
                "SELECT RC.CONVENIO, RC.NUMCONV AS \"Convenio%1Num\", RC.ANOCONV AS \"Convenio%1Ano\", "
                "RC.VALORREPASSE AS \"RepasseConvenio%1Valor\", RC.VALORCONTRAP AS \"ContrapartidaConvenio%2Valor\" "
                "FROM RECURSOCONVLIC RC WHERE RC.NUMLIC = :NUMLIC AND RC.TIPOCONV = :TIPO AND RC.CODRECURSO = "
                "(SELECT MIN(R.CODRECURSO) FROM RECURSOLIC R WHERE R.NUMLIC = RC.NUMLIC) ORDER BY RC.ID")
                .arg(tipo == QStringLiteral("E") ? QStringLiteral("Estadual") : QStringLiteral("Federal"), sufixo);
    c.parametros.insert(QStringLiteral("NUMLIC"), numlic.trimmed().toLongLong());
    c.parametros.insert(QStringLiteral("TIPO"), tipo);
    return c;
}

} // namespace

TTextoConsulta TZELTRA_LicSQL::sql_convenioEstadualLic(const QString& vNUMLIC) {
    return Convenios(vNUMLIC, QStringLiteral("E"), QStringLiteral("Est"));
}

TTextoConsulta TZELTRA_LicSQL::sql_convenioFederalLic(const QString& vNUMLIC) {
    return Convenios(vNUMLIC, QStringLiteral("F"), QStringLiteral("Fed"));
}

TTextoConsulta TZELTRA_LicSQL::sql_financiamentoLic(const QString& vNUMLIC) {
    TTextoConsulta c;
    c.sql = QStringLiteral(
        "SELECT RF.NOME_AGENTE AS \"AgenteFinanceiro\", RF.NUMCONTRATO AS \"ContratoFinanciamentoNum\", "
        "RF.ANOCONTRATO AS \"ContratoFinanciamentoAno\", RF.VALORREPASSE AS \"RepasseContratoFinancValor\" "
        "FROM RECURSOFINANLIC RF WHERE RF.NUMLIC = :NUMLIC AND RF.CODRECURSO = "
        "(SELECT MIN(R.CODRECURSO) FROM RECURSOLIC R WHERE R.NUMLIC = RF.NUMLIC) ORDER BY RF.ID");
    c.parametros.insert(QStringLiteral("NUMLIC"), vNUMLIC.trimmed().toLongLong());
    return c;
}

TTextoConsulta TZELTRA_LicSQL::sql_maxLoteEnvioTCE() {
    return {QStringLiteral("SELECT MAX(COALESCE(LOTEENVIO_TCE, 0)) AS LOTEENVIO_TCE FROM CADLICITACAO"), {}};
}
