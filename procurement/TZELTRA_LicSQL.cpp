#include "procurement/TZELTRA_LicSQL.h"
#include <optional>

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
                "L.DECLARA_DOC_TCE AS \"AutorizacaoResolucao7_2014\", "
                "L.OBJETOLICTCE AS \"ObjetoLicitacao\", L.COMPTI_FINALIDADE_TCE AS \"FinalidadeEquipamento\", "
                "L.COMPTI_COMPATIBLIDADE_TCE AS \"CompatCompuSistemas\", "
                "L.COMPTI_SUBSTITUICAO_TCE AS \"PedSubEquipAntigos\", L.COMPTI_MARCAS_TCE AS \"PedidoNomesMarcas\", "
                "L.COMPTI_DESCTECNICA_TCE AS \"DescricaoTecnica\", L.COMPTI_SOFTWARE_TCE AS \"SoftwareProprietario\", "
                "L.COMPTI_MANUAIS_TCE AS \"ManuaisEmPortugues\", L.COMPTI_HOMOLOGACAO_TCE AS \"CertificadoANATEL\", "
                "L.AMOSTRAS_TCE AS POSSUI_AMOSTRA, L.VISITATEC_TCE AS VISTATECNICA, "
                "L.VISITATEC_QTDEMP_TCE AS \"VTecQtidadeEmpresas\", L.VISITATEC_TOPICOITEM_TCE AS \"VTecItemEdital\", "
                "L.VISITATEC_PRAZO_TCE AS \"VTecPrazoEmDias\", "
                "L.VISITATEC_CURRICULO_TCE AS \"VTecExigeCurriculoProfissional\", "
                "L.VISITATEC_CREA_TCE AS \"VTecExigeCREA_SP\", "
                "L.AMOSTRAS_TOPICOITEM_TCE AS \"AmostrasItem\", L.VALOR AS \"TotalPrevistoLicValor\", "
                "CASE TRIM(UPPER(COALESCE(MODLIC.DESCMODLEI, ''))) WHEN 'DISPENSA' THEN 'DISPENSA' "
                "  WHEN 'DISPENSA ELETRÔNICA' THEN 'DISPENSA' WHEN 'CONVITE' THEN 'CONVITE' "
                "  WHEN 'TOMADA DE PREÇOS' THEN 'TOMADA' WHEN 'CONCORRÊNCIA' THEN 'CONCORRENCIA' "
                "  WHEN 'INEXIGIBILIDADE' THEN 'INEX' WHEN 'LEILÃO' THEN 'OUTRAS' WHEN 'CONCURSO' THEN 'OUTRAS' "
                "  WHEN 'PREGÃO PRESENCIAL' THEN 'PREGAOPRESENCIAL' WHEN 'PREGÃO ELETRÔNICO' THEN 'PREGAOELETRONICO' "
                "END AS MODLICITACAO, "
                "L.HOUVEPUBLIC_RATIF_TCE AS \"PublicacaoAtoRatificacao\", "
                "L.DTRATIF_PUBLIC_TCE AS \"PublicacaoAtoRatificacaoDt\", L.DTENC AS \"DataFinalizacaoProcesso\", "
                "TRIM(LOWER(COALESCE(L.ARTIGO_INCISO, ''))) AS \"FundamentoLeiArtigo\", L.ARTIGO_INCISO, "
                "L.JUSTIFCONTRATACAOTCE AS \"JustificativaContratacaoDireta\", "
                "COALESCE(L.TCONTRATFUNDART3_TCE, 'N') AS \"Art3Resolucao072014Comprovacao\" "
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

namespace {

qint64 Numero(const QString& texto) {
    return texto.trimmed().toLongLong();
}

const QString kGlobal = QStringLiteral("UPPER(COALESCE(L.DISCR7, '')) LIKE '%GLOBAL%'");

// Execution regime of the court from the module's text.
QString RegimeExecucao(const QString& coluna) {
    return "CASE TRIM(LOWER(" + coluna + ")) WHEN 'execução direta' THEN '1' "
           "WHEN 'empreitada por preço global' THEN '2' WHEN 'empreitada por preço unitário' THEN '3' "
           "WHEN 'tarefa' THEN '4' WHEN 'empreitada integral' THEN '5' WHEN 'contratação integrada (rdc)' THEN '6' "
           "WHEN 'concessao publica com obra de engenharia' THEN '7' WHEN 'não se aplica' THEN '8' ELSE '' END";
}

// What differs between the three kinds of a process.
struct TTipoLote {
    QString tipo, juncao, filtro, numeroLote, descricaoLote, quantidade, unidade, escopoRegime, itemFicha;
};

std::optional<TTipoLote> TipoLote(const QString& vTipoLic) {
    const QString t = vTipoLic.trimmed();
    const QString produto = QStringLiteral("TRIM(COALESCE(P.DISC1, '') || ' ' || COALESCE(P.UNID1, ''))");
    if (t == QStringLiteral("GLOBAL"))
        return TTipoLote{"CAST('GLOBAL' AS VARCHAR(6))", "", kGlobal + " AND S.LOTELIC IS NULL",
                         "COALESCE(I.LOTELIC, 1)", "COALESCE(LO.DESCR, 'Proposta para todos os itens')",
                         "CAST(1 AS DOUBLE PRECISION)", "'LOTE'", "", "-1"};
    if (t == QStringLiteral("LOTE"))
        return TTipoLote{"CAST('LOTE' AS VARCHAR(6))", " AND S.LOTELIC = I.LOTELIC",
                         kGlobal + " AND S.LOTELIC IS NOT NULL", "I.LOTELIC", "LO.DESCR",
                         "CAST(1 AS DOUBLE PRECISION)", "'LOTE'", " AND X.LOTELIC = I.LOTELIC", "-1"};
    if (t == QStringLiteral("ITEM"))
        return TTipoLote{"CAST('ITEM' AS VARCHAR(6))", " AND S.ITEM = I.ITEM",
                         "NOT " + kGlobal + " AND COALESCE(S.ITEM, -1) <> -1", "S.ITEMP",
                         "COALESCE(LO.DESCR, " + produto + ")", "COALESCE(I.QUAN1, 1)",
                         "COALESCE(P.UNID1, 'UN')", " AND X.ITEM = I.ITEM", "I.ITEM"};
    return std::nullopt;
}

// Element, sub-element and allocation record of the lote: the allocation procedure's first record that
// exists, the item's own, or the process's planned one.
QString ElementoDesdobroFicha(const TTipoLote& k) {
    return "COALESCE((SELECT FIRST 1 FICS.ELEMENTO || FICS.DESDOBRO || FICS.FICHA "
           "FROM CADPROLIC_DETALHE_FIC_SALDO(I.NUMLIC, " + k.itemFicha + ", 'S', 'N', 'S') FICS "
           "WHERE EXISTS (SELECT 1 FROM DESDIS D WHERE D.FICHA = FICS.FICHA) ORDER BY FICS.FICHA), "
           "I.ELEMENTO || I.DESDOBRO || I.FICHA, "
           "(SELECT FIRST 1 FP.ELEMENTO || FP.DESDOBRO || FP.FICHA FROM CADPRO_FICHA_PREVISTA FP "
           "WHERE FP.NUMLIC = I.NUMLIC ORDER BY FP.CODIGO)) AS ELEMENTO_DESDOBRO_FICHA";
}

QString FonteLotes(const TTipoLote& k) {
    return "FROM CADPROLIC I INNER JOIN CADLIC L ON L.NUMLIC = I.NUMLIC "
           "INNER JOIN CADLIC_SESSAO SS ON SS.NUMLIC = L.NUMLIC AND SS.SESSAO = "
           "(SELECT MAX(S2.SESSAO) FROM CADLIC_SESSAO S2 WHERE S2.NUMLIC = L.NUMLIC) "
           "INNER JOIN CADPRO_STATUS S ON S.NUMLIC = SS.NUMLIC AND S.SESSAO = SS.SESSAO" + k.juncao + " "
           "INNER JOIN CADEST P ON P.CADPRO = I.CADPRO "
           "LEFT JOIN CADLOTELIC LO ON LO.NUMLIC = I.NUMLIC AND LO.LOTELIC = I.LOTELIC ";
}

// The allocation record's classification and extra-budgetary account, around the inner select XR.
QString Classificacao(const QString& xr, const QString& colunas) {
    return "SELECT XR.*, " + colunas +
           "FI.CATEGORIA || FI.GRUPO || FI.MODALIDADE || COALESCE(TABC.ELEMENTO, "
           "SUBSTRING(XR.ELEMENTO_DESDOBRO_FICHA FROM 1 FOR 2)) || '00' AS \"ElementoEconomico\", "
           "FI.EXTRA, FI.FICHA_EXTRA, FE.DESCRICAO AS DESCRICAO_EXTRA FROM (" + xr + ") XR "
           "LEFT JOIN DESDIS FI ON FI.FICHA = CAST(NULLIF(TRIM(SUBSTRING(XR.ELEMENTO_DESDOBRO_FICHA FROM 5 FOR 10)), '') "
           "AS INTEGER) "
           "LEFT JOIN TABCATEC TABC ON TABC.CATEGORIA = FI.CATEGORIA AND TABC.GRUPO = FI.GRUPO "
           "AND TABC.MODALIDADE = FI.MODALIDADE AND TABC.ELEMENTO = SUBSTRING(XR.ELEMENTO_DESDOBRO_FICHA FROM 1 FOR 2) "
           "AND TABC.DESDOBRO = SUBSTRING(XR.ELEMENTO_DESDOBRO_FICHA FROM 3 FOR 2) "
           "LEFT JOIN EXTRA FE ON FE.EMPRESA = FI.EMPRESA AND FE.EXTRA = FI.FICHA_EXTRA";
}

} // namespace

TTextoConsulta TZELTRA_LicSQL::sql_tipoLic(const QString& vNUMLIC) {
    TTextoConsulta c;
    c.sql = "SELECT L.NUMLIC, CASE WHEN " + kGlobal +
            " THEN CASE WHEN EXISTS (SELECT 1 FROM CADPROLIC I WHERE I.NUMLIC = L.NUMLIC AND I.LOTELIC IS NULL) "
            "THEN 'GLOBAL' ELSE 'LOTE' END ELSE 'ITEM' END AS TIPOLIC FROM CADLIC L WHERE L.NUMLIC = :NUMLIC";
    c.parametros.insert(QStringLiteral("NUMLIC"), Numero(vNUMLIC));
    return c;
}

TTextoConsulta TZELTRA_LicSQL::sql_loteItemFicha(const QString& vTipoLic, const QString& vNUMLIC) {
    const auto k = TipoLote(vTipoLic);
    if (!k)
        return {};
    const QString cotacoes =
        "COALESCE((SELECT COUNT(CF.CODIF) FROM VCADORC CF INNER JOIN CADPROLIC_DETALHE LID ON "
        "CF.ID_CADORC = LID.ID_CADORC AND CF.ITEM = LID.ITEMORC WHERE CAST(CF.VLRUNI AS NUMERIC(18,5)) > 0 "
        "AND LID.NUMLIC = I.NUMLIC" + QString(k->itemFicha == "I.ITEM" ? " AND LID.ITEM_CADPROLIC = I.ITEM" : "") +
        "), 0)";
    const QString xr = "SELECT DISTINCT " + k->tipo + " AS TIPO, S.NUMLIC, S.SESSAO, L.EMPRESA, L.PROCLIC, S.ITEMP, " +
                       k->numeroLote + " AS \"NumeroLote\", " + k->descricaoLote + " AS \"DescricaoLote\", " +
                       k->quantidade + " AS \"Quantidade\", " + k->unidade + " AS \"UnidadeMedida\", " + cotacoes +
                       " AS TEM_COTACAO, (SELECT FIRST 1 " + RegimeExecucao("X.TIPOEXECUCAO") +
                       " FROM CADPROLIC X WHERE X.NUMLIC = I.NUMLIC" + k->escopoRegime +
                       ") AS \"TipoExecucao\", " + ElementoDesdobroFicha(*k) + " " + FonteLotes(*k) + "WHERE " +
                       k->filtro + " AND L.NUMLIC = :NUMLIC ORDER BY 2, 3, 7, 6";
    TTextoConsulta c;
    c.sql = Classificacao(xr, {});
    c.parametros.insert(QStringLiteral("NUMLIC"), Numero(vNUMLIC));
    return c;
}

TTextoConsulta TZELTRA_LicSQL::sql_loteItemFichaCotacao(const QString& _TEMORCAMENTO, const QString& vTipoLic,
                                                        const QString& vNUMLIC, const QString& vITEMP) {
    const auto k = TipoLote(vTipoLic);
    if (!k)
        return {};
    QString filtro = k->filtro + " AND L.NUMLIC = :NUMLIC AND S.ITEMP = :ITEMP";
    if (vTipoLic.trimmed() == QStringLiteral("ITEM") && _TEMORCAMENTO.trimmed() == QStringLiteral("S"))
        filtro += QStringLiteral(" AND (CAST(COALESCE(CF.VLRUNI, 0) AS NUMERIC(18,5)) > 0)");
    const QString xr =
        "SELECT DISTINCT " + k->tipo + " AS TIPO, S.NUMLIC, S.SESSAO, L.EMPRESA, L.PROCLIC, S.ITEMP, " +
        k->numeroLote + " AS \"NumeroLote\", " + k->descricaoLote + " AS \"DescricaoLote\", I.ITEM, I.CADPRO, "
        "P.DISC1, COALESCE(P.UNID1, 'UN') AS \"UnidadeMedida\", "
        "TRIM(COALESCE(P.DISC1, '') || ' ' || COALESCE(P.UNID1, '')) AS \"Produto\", I.QUAN1 AS \"Quantidade\", "
        "F.CODIF, F.CODTIP, F.ZELTRA_NUMERO, F.ESTRANGEIRO, F.ESTRANGEIRO_DOC, COALESCE(CF.VLRUNI, 0) AS VLRUNI, "
        "COALESCE(CAST(FCOT.DATA_PREENCHIMENTO AS TIMESTAMP), CAST(SOL.DTORC AS TIMESTAMP)) AS DTORC, " +
        RegimeExecucao("I.TIPOEXECUCAO") + " AS \"TipoExecucao\", " + ElementoDesdobroFicha(*k) + " " +
        FonteLotes(*k) +
        "LEFT JOIN CADPROLIC_DETALHE LID ON LID.NUMLIC = I.NUMLIC AND LID.ITEM_CADPROLIC = I.ITEM "
        "LEFT JOIN VCADORC CF ON CF.ID_CADORC = LID.ID_CADORC AND CF.ITEM = LID.ITEMORC "
        "AND CAST(CF.VLRUNI AS NUMERIC(18,5)) > 0 "
        "LEFT JOIN DESFOR F ON F.CODIF = COALESCE(CF.CODIF, (SELECT FIRST 1 FC.CODIF FROM FCADORC FC "
        "WHERE FC.ID_CADORC = LID.ID_CADORC ORDER BY FC.CODIGO)) "
        "LEFT JOIN FCADORC FCOT ON FCOT.ID_CADORC = CF.ID_CADORC AND FCOT.CODIF = F.CODIF "
        "LEFT JOIN CADORC SOL ON SOL.ID_CADORC = LID.ID_CADORC "
        "WHERE " + filtro + " ORDER BY 2, 3, 7, 6, 9, 15";
    TTextoConsulta c;
    c.sql = Classificacao(xr, "FI.FICHA, FI.CATEGORIA, FI.GRUPO, FI.MODALIDADE, "
                              "COALESCE(TABC.ELEMENTO, SUBSTRING(XR.ELEMENTO_DESDOBRO_FICHA FROM 1 FOR 2)) AS ELEMENTO, "
                              "COALESCE(TABC.DESDOBRO, SUBSTRING(XR.ELEMENTO_DESDOBRO_FICHA FROM 3 FOR 2)) AS DESDOBRO, ");
    c.parametros.insert(QStringLiteral("NUMLIC"), Numero(vNUMLIC));
    c.parametros.insert(QStringLiteral("ITEMP"), Numero(vITEMP));
    return c;
}

namespace {

// Every kind or place of any item of the process, for the lote asked (the status row is tied to the
// process and its latest session only).
TTextoConsulta Obras(const QString& colunas, const QString& fonte, const QString& ordem, const QString& vNUMLIC,
                     const QString& vITEMP) {
    TTextoConsulta c;
    c.sql = "SELECT DISTINCT S.NUMLIC, S.SESSAO, S.ITEMP, " + colunas + " FROM " + fonte +
            " INNER JOIN CADLIC L ON L.NUMLIC = I.NUMLIC "
            "INNER JOIN CADLIC_SESSAO SS ON SS.NUMLIC = L.NUMLIC AND SS.SESSAO = "
            "(SELECT MAX(S2.SESSAO) FROM CADLIC_SESSAO S2 WHERE S2.NUMLIC = L.NUMLIC) "
            "INNER JOIN CADPRO_STATUS S ON S.NUMLIC = SS.NUMLIC AND S.SESSAO = SS.SESSAO "
            "WHERE S.NUMLIC = :NUMLIC AND S.ITEMP = :ITEMP ORDER BY S.NUMLIC, S.SESSAO, S.ITEMP, " + ordem;
    c.parametros.insert(QStringLiteral("NUMLIC"), Numero(vNUMLIC));
    c.parametros.insert(QStringLiteral("ITEMP"), Numero(vITEMP));
    return c;
}

} // namespace

TTextoConsulta TZELTRA_LicSQL::sql_infoObrasLic(const QString& vNUMLIC, const QString& vITEMP) {
    return Obras(QStringLiteral("INFO.COD_INFOBRAS_TP, INFO.DESCTOPICO_INFOBRAS_TP, INFO.DESC_INFOBRAS_TP, "
                                "INFO.COD_INFOBRAS_TP_TCE"),
                 QStringLiteral("INFOBRAS_TP_LIC INFO INNER JOIN CADPROLIC I ON I.NUMLIC = INFO.NUMLIC "
                                "AND I.COD_INFOBRAS = INFO.COD_INFOBRAS"),
                 QStringLiteral("INFO.COD_INFOBRAS_TP"), vNUMLIC, vITEMP);
}

TTextoConsulta TZELTRA_LicSQL::sql_localizacaoObrasLic(const QString& vNUMLIC, const QString& vITEMP) {
    return Obras(QStringLiteral("LL.COD_LATLNG, LL.DESC_LATLNG AS \"LocalObraServico\", "
                                "LL.LATITUDE_LATLNG AS \"Latitude\", LL.LONGITUDE_LATLNG AS \"Longitude\""),
                 QStringLiteral("INFOBRAS_LATLNG_LIC LL INNER JOIN CADPROLIC I ON I.NUMLIC = LL.NUMLIC "
                                "AND I.COD_LATLNG = LL.COD_LATLNG"),
                 QStringLiteral("LL.COD_LATLNG"), vNUMLIC, vITEMP);
}

TTextoConsulta TZELTRA_LicSQL::sql_publicacaoLic(const QString& vNUMLIC) {
    TTextoConsulta c;
    c.sql = QStringLiteral(
        "SELECT P.NUMLIC, P.CODPUBL, P.NROPUBL, P.DTPUB AS \"PublicacaoData\", P.TIPOPUBL, "
        "CASE TRIM(LOWER(COALESCE(P.TIPOPUBL, 'outros'))) WHEN 'diário oficial da união' THEN '1' "
        "WHEN 'diário oficial do estado' THEN '5' WHEN 'diário oficial do município' THEN '7' "
        "WHEN 'jornal de grande circulação' THEN '2' WHEN 'jornal regional' THEN '4' WHEN 'quadro de aviso' THEN '8' "
        "WHEN 'outros' THEN '3' ELSE '3' END AS \"VeiculoPublicacao\", P.NOMPUBL AS \"PublicacaoDescr\", "
        "COALESCE(P.TIPOPUBL_ATO_OFICIAL, 'N') AS \"PublicacaoOficial\" "
        "FROM PUBLICLIC P WHERE P.NUMLIC = :NUMLIC ORDER BY P.NUMLIC, P.CODPUBL");
    c.parametros.insert(QStringLiteral("NUMLIC"), Numero(vNUMLIC));
    return c;
}

TTextoConsulta TZELTRA_LicSQL::sql_maxLoteEnvioTCE() {
    return {QStringLiteral("SELECT MAX(COALESCE(LOTEENVIO_TCE, 0)) AS LOTEENVIO_TCE FROM CADLICITACAO"), {}};
}
