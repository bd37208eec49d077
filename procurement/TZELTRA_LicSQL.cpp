/*
 * Builds the SQL text and named parameters (a TTextoConsulta) for each part of a procurement
 * process that the court's declarations read: the process listing, agreements and financing, lotes
 * with allocation records and quotes, works data, publications, bidders and partners,
 * classifications, committees, certificates, indices and appeals. Nothing here runs a query. Keys
 * arrive as text and are parsed with toLongLong, so blank or non-numeric text becomes 0.
 * sql_tipoLic yields GLOBAL, LOTE or ITEM, which is the kind sql_loteItemFicha and
 * sql_loteItemFichaCotacao take; TipoLote turns that kind into the pieces that FonteLotes,
 * ElementoDesdobroFicha and Classificacao assemble. Several queries read only the process's latest
 * session, the highest CADLIC_SESSAO.SESSAO, and every helper fragment relies on table aliases
 * that the caller's text defines.
 */
#include "procurement/TZELTRA_LicSQL.h"
#include "procurement/TFiltroEnvio.h"
#include <optional>

namespace {

// The court's situation of a process (code or description): the first condition that holds.
QString SituacaoM2(const QString& nome, int coluna) {
    // One branch of the CASE: an SQL condition in which "HOM =" and "ADJ =" are shorthand,
    // rewritten in the loop below into the L.HOUVE_HOM and L.HOUVE_ADJ columns, plus the answer
    // given for coluna 0 (codigo) and for any other coluna (descricao).
    struct Caso {
        const char* condicao;
        const char* codigo;
        const char* descricao;
    };
    // The order is the priority, because a CASE stops at the first true WHEN. Both the
    // price-registration case ('10') and the partial case ('7') include the plain homologated
    // condition ('11'), so they must stay above it. The partial case holds when some status row of
    // the latest session has no final row with status 'C' and SUBEM 1. Example: COMP '3',
    // REGISTROPRECO 'S' and HOUVE_HOM NULL give '10'.
    static const Caso casos[] = {
        {"HOM = 'S' AND L.COMP = '3' AND COALESCE(L.REGISTROPRECO, '') = 'S'", "10",
         "Homologada - Registro de Preco"},
        {"HOM = 'S' AND L.COMP = '3' AND EXISTS (SELECT 1 FROM CADPRO_STATUS XS WHERE XS.NUMLIC = L.NUMLIC "
         "AND XS.SESSAO = (SELECT MAX(X2.SESSAO) FROM CADLIC_SESSAO X2 WHERE X2.NUMLIC = L.NUMLIC) "
         "AND NOT EXISTS (SELECT 1 FROM CADPRO_FINAL XF WHERE XF.NUMLIC = XS.NUMLIC AND XF.ULT_SESSAO = "
         "XS.SESSAO "
         "AND XF.ITEMP = XS.ITEMP AND COALESCE(XF.STATUS, 'C') = 'C' AND XF.SUBEM = 1))",
         "7", "Homologacao Parcial"},
        {"HOM = 'S' AND L.COMP = '3'", "11", "Homologada"},
        {"ADJ = 'S' AND HOM = 'N' AND L.COMP = '3'", "3", "Adjudicada"},
        {"L.COMP = '4'", "6", "Anulada"},
        {"L.COMP = '5'", "2", "Deserta"},
        {"L.COMP = '6'", "1", "Fracassada"},
        {"L.COMP = '7'", "4", "Revogada"},
    };
    QString sql = QStringLiteral("CASE ");
    for (const Caso& c : casos) {
        QString condicao = QString::fromLatin1(c.condicao);
        // Each shorthand becomes a COALESCE that reads a NULL flag as 'S'. A process with neither
        // flag filled in therefore counts as both homologated and adjudicated, and for COMP '3'
        // the 'Adjudicada' branch, which needs HOM 'N', cannot hold.
        condicao.replace(QStringLiteral("HOM ="), QStringLiteral("COALESCE(L.HOUVE_HOM, 'S') ="))
            .replace(QStringLiteral("ADJ ="), QStringLiteral("COALESCE(L.HOUVE_ADJ, 'S') ="));
        // Only the answer for the chosen column is quoted into the text. Both calls in sql_lic
        // walk the same cases with the same conditions, so each row's code and description come
        // from the same case.
        sql += QStringLiteral("WHEN ") + condicao + QStringLiteral(" THEN '") +
               QLatin1String(coluna == 0 ? c.codigo : c.descricao) + QStringLiteral("' ");
    }
    // A process that meets no condition, such as COMP '0' or '1', falls to '11' / 'Homologada'.
    // The fragment ends in ", " so the caller can append the next column right after it.
    return sql + QStringLiteral("ELSE '") +
           (coluna == 0 ? QStringLiteral("11") : QStringLiteral("Homologada")) +
           QStringLiteral("' END AS \"") + nome + QStringLiteral("\", ");
}

} // namespace

// Builds the process listing for one document kind, with most columns renamed to the court's field
// names. A missing DISCR7 counts as unit lowest price ('1'), while an unlisted judgement text
// gives a NULL TipoLicitacao because that CASE has no ELSE. QuantidadeLotes works by judgement
// type. For a global judgement it is 1 when any item has no lote, otherwise the count of lotes
// that hold items (3 lotes, one of them empty, give 2). For any other judgement it is the count of
// items.
TTextoConsulta TZELTRA_LicSQL::sql_lic(const QString& vTipoDocumento, const QString& vEMPRESA) {
    // Stays empty unless the trimmed document kind equals kTipoLicRegistroPrecoSim, so only that
    // listing gets Validade. Validade is the months from DTHOM to the date kept in DISCR10, whose
    // slashes become dots before the DATE cast. When empty, nothing is added between the
    // surrounding columns.
    QString validade;
    // The module keeps the validity date as text "DD/MM/YYYY".
    if (vTipoDocumento.trimmed() == kTipoLicRegistroPrecoSim)
        validade = QStringLiteral(
            "DATEDIFF(MONTH FROM L.DTHOM TO CAST(REPLACE(L.DISCR10, '/', '.') AS DATE)) AS \"Validade\", ");

    // The FROM and WHERE text comes from FiltroLicitacao(vTipoDocumento).marcados, given the joins
    // to add. Those joins use the aliases A and L, so the text it builds must define both.
    // RECURSOLIC is joined only on the smallest CODRECURSO of the process, the same row Convenios
    // and sql_financiamentoLic read, so a process with several resource records still yields one
    // row.
    TTextoConsulta c;
    c.sql =
        QStringLiteral(
            "SELECT L.NUMLIC, L.PROCLIC, L.COMP, "
            "L.CODTCE AS \"CodigoLicitacao\", L.PROCESSO AS \"NumeroProcessoAdm\", "
            "L.PROCESSO_ANO AS \"AnoProcessoAdm\", L.CONTROLE_ATA_RP AS \"NumAtaRegPreco\", "
            "L.DTHOM AS \"DtAtaRegPreco\", COALESCE(L.CARONA, 'N') AS CARONA, TE.NOME AS NOME_EMPRESA, "
            "L.DATAE, L.NOME_ORGAO_CARONA_RP AS \"NomeDetentor\", L.NUMPRO AS \"NumeroLicitacao\", "
            "L.DTAUTORIZA_CARONA_RP AS \"DtAutorizacao\", L.DATAE AS \"EditalDt\", "
            "CASE L.COMP WHEN '0' THEN 'INICIADA' WHEN '1' THEN 'ABERTA' WHEN '2' THEN 'CLASSIFICADA' "
            "  WHEN '3' THEN 'ENCERRADA' WHEN '4' THEN 'ANULADA' WHEN '5' THEN 'DESERTA' WHEN '6' THEN "
            "'FRACASSADA' "
            "  WHEN '7' THEN 'REVOGADA' ELSE '' END AS SITUACAO, "
            "COALESCE(L.ANOMOD, L.ANO) AS \"AnoLicitacao\", COALESCE(L.LEI_INVERTFASESTCE, 'N') AS "
            "\"Lei13121\", "
            "L.DTENC AS \"DtSituacaoLicitacao\", ") +
        SituacaoM2(QStringLiteral("SituacaoLicitacao"), 0) +
        SituacaoM2(QStringLiteral("DescricaoSituacaoLicitacao"), 1) +
        QStringLiteral(
            "CASE TRIM(LOWER(COALESCE(L.DISCR7, 'menor preco unitario'))) "
            "  WHEN 'menor preco unitario' THEN '1' WHEN 'menor preco global' THEN '1' "
            "  WHEN 'melhor tecnica' THEN '3' WHEN 'melhor tecnica global' THEN '3' "
            "  WHEN 'tecnica e preco' THEN '2' WHEN 'tecnica e preco global' THEN '2' "
            "  WHEN 'maior desconto' THEN '5' WHEN 'maior desconto global' THEN '5' "
            "  WHEN 'menor acrescimo' THEN '1' WHEN 'menor acrescimo global' THEN '1' "
            "  WHEN 'maior preco unitario' THEN '6' WHEN 'maior preco global' THEN '6' "
            "  WHEN 'maior acrescimo' THEN '6' WHEN 'maior acrescimo global' THEN '6' END AS "
            "\"TipoLicitacao\", "
            "CASE TRIM(COALESCE(L.MICROEMPRESA, '2')) WHEN '0' THEN '1' WHEN '1' THEN '2' WHEN '2' THEN '3' "
            "  ELSE '3' END AS \"BeneficioLei1232006\", "
            "L.NATUREZATCE AS \"NaturezaLicitacao\", L.DTENV AS \"DatasEntregaPropostaDt\", "
            "L.DATAE AS \"DatasAberturaLicitacaoDt\", L.DTREAL AS \"DatasJulgamentoDt\", "
            "COALESCE(L.TRIBUTOS_FEDERAL_TCE, 'N') AS \"TributosFederais\", "
            "COALESCE(L.TRIBUTOS_ESTADUAL_TCE, 'N') AS \"TributosEstaduais\", "
            "COALESCE(L.TRIBUTOS_MUNICIPAL_TCE, 'N') AS \"TributosMunicipais\", "
            "COALESCE(L.JULGAMENTO_DOC_TCE, 'N') AS \"JulgRecursosAtaJulgHab\", "
            "L.JULGAMENTO_DTDOC_TCE AS \"JulgRecursosAtaJulgHabDt\", L.DTENV AS "
            "\"JulgRecursosAtaAberturaPropDt\", "
            "L.COMPARA_PROPOSTAS_TCE AS \"QuadroCompAberturaProp\", L.SESSAO_PUBLICA_TCE AS "
            "\"SessaoPublica\", "
            "L.HOUVEPUBLIC_HOM_TCE, L.DTHOMPUBLIC_TCE AS \"HomologacaoPublicacaoDt\", "
            "L.HOUVEPUBLIC_ADJ_TCE, L.DTADJPUBLIC_TCE AS \"AdjudicacaoDt\", "
            "L.NUMERO AS \"EditalNumero\", L.GARANTIA_TCE AS \"GarantiaEdital\", "
            "L.GARANTIA_TOPICOITEM_TCE AS \"GarantiaEditalItem\", L.GARANTIA_PERC_VALOR_TCE AS "
            "\"GarantiaEditalPercente\", "
            "L.GARANTIA_VALOR_TCE AS \"GarantiaEditalValor\", ") +
        validade +
        QStringLiteral(
            "CASE WHEN UPPER(COALESCE(L.DISCR7, '')) LIKE '%GLOBAL%' THEN "
            "  CASE WHEN NOT EXISTS (SELECT 1 FROM CADPROLIC I WHERE I.NUMLIC = L.NUMLIC AND I.LOTELIC IS "
            "NULL) "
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
            "CASE TRIM(LOWER(COALESCE(L.LRF_ESPECIE_TCE, ''))) WHEN 'art. 16' THEN '16' WHEN 'art. 17' THEN "
            "'17' "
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
            "L.COMPTI_SUBSTITUICAO_TCE AS \"PedSubEquipAntigos\", L.COMPTI_MARCAS_TCE AS "
            "\"PedidoNomesMarcas\", "
            "L.COMPTI_DESCTECNICA_TCE AS \"DescricaoTecnica\", L.COMPTI_SOFTWARE_TCE AS "
            "\"SoftwareProprietario\", "
            "L.COMPTI_MANUAIS_TCE AS \"ManuaisEmPortugues\", L.COMPTI_HOMOLOGACAO_TCE AS "
            "\"CertificadoANATEL\", "
            "L.AMOSTRAS_TCE AS POSSUI_AMOSTRA, L.VISITATEC_TCE AS VISTATECNICA, "
            "L.VISITATEC_QTDEMP_TCE AS \"VTecQtidadeEmpresas\", L.VISITATEC_TOPICOITEM_TCE AS "
            "\"VTecItemEdital\", "
            "L.VISITATEC_PRAZO_TCE AS \"VTecPrazoEmDias\", "
            "L.VISITATEC_CURRICULO_TCE AS \"VTecExigeCurriculoProfissional\", "
            "L.VISITATEC_CREA_TCE AS \"VTecExigeCREA_SP\", "
            "L.AMOSTRAS_TOPICOITEM_TCE AS \"AmostrasItem\", L.VALOR AS \"TotalPrevistoLicValor\", "
            "CASE TRIM(UPPER(COALESCE(MODLIC.DESCMODLEI, ''))) WHEN 'DISPENSA' THEN 'DISPENSA' "
            "  WHEN 'DISPENSA ELETRÔNICA' THEN 'DISPENSA' WHEN 'CONVITE' THEN 'CONVITE' "
            "  WHEN 'TOMADA DE PREÇOS' THEN 'TOMADA' WHEN 'CONCORRÊNCIA' THEN 'CONCORRENCIA' "
            "  WHEN 'INEXIGIBILIDADE' THEN 'INEX' WHEN 'LEILÃO' THEN 'OUTRAS' WHEN 'CONCURSO' THEN 'OUTRAS' "
            "  WHEN 'PREGÃO PRESENCIAL' THEN 'PREGAOPRESENCIAL' WHEN 'PREGÃO ELETRÔNICO' THEN "
            "'PREGAOELETRONICO' "
            "END AS MODLICITACAO, "
            "L.HOUVEPUBLIC_RATIF_TCE AS \"PublicacaoAtoRatificacao\", "
            "L.DTRATIF_PUBLIC_TCE AS \"PublicacaoAtoRatificacaoDt\", L.DTENC AS \"DataFinalizacaoProcesso\", "
            "TRIM(LOWER(COALESCE(L.ARTIGO_INCISO, ''))) AS \"FundamentoLeiArtigo\", L.ARTIGO_INCISO, "
            "L.JUSTIFCONTRATACAOTCE AS \"JustificativaContratacaoDireta\", "
            "COALESCE(L.TCONTRATFUNDART3_TCE, 'N') AS \"Art3Resolucao072014Comprovacao\"") +
        FiltroLicitacao(vTipoDocumento)
            .marcados(QStringLiteral(
                "LEFT JOIN TABEMPRESA TE ON TE.EMPRESA = A.EMPRESA "
                "LEFT JOIN RECURSOLIC R ON R.NUMLIC = L.NUMLIC AND R.CODRECURSO = "
                "  (SELECT MIN(R2.CODRECURSO) FROM RECURSOLIC R2 WHERE R2.NUMLIC = L.NUMLIC)")) +
        QStringLiteral(" ORDER BY L.EMPRESA, L.ANO, L.NUMLIC");
    // A company code that is blank or not a whole number is bound as -1 rather than 0. For
    // example, ' 12 ' binds 12 and 'X' binds -1.
    bool ok = false;
    const int empresa = vEMPRESA.trimmed().toInt(&ok);
    c.parametros.insert(QStringLiteral("EMPRESA"), ok ? empresa : -1);
    return c;
}

namespace {

// The agreements of one kind of the declaration that sql_lic joins.
TTextoConsulta Convenios(const QString& numlic, const QString& tipo, const QString& sufixo) {
    TTextoConsulta c;
    // %1 becomes Estadual or Federal and %2 the short suffix. So tipo 'E' with 'Est' names the
    // columns ConvenioEstadualNum, ConvenioEstadualAno, RepasseConvenioEstadualValor and
    // ContrapartidaConvenioEstValor. Any tipo other than 'E' takes the federal names.
    c.sql =
        QStringLiteral(
            "SELECT RC.CONVENIO, RC.NUMCONV AS \"Convenio%1Num\", RC.ANOCONV AS \"Convenio%1Ano\", "
            "RC.VALORREPASSE AS \"RepasseConvenio%1Valor\", RC.VALORCONTRAP AS "
            "\"ContrapartidaConvenio%2Valor\" "
            "FROM RECURSOCONVLIC RC WHERE RC.NUMLIC = :NUMLIC AND RC.TIPOCONV = :TIPO AND RC.CODRECURSO = "
            "(SELECT MIN(R.CODRECURSO) FROM RECURSOLIC R WHERE R.NUMLIC = RC.NUMLIC) ORDER BY RC.ID")
            .arg(tipo == QStringLiteral("E") ? QStringLiteral("Estadual") : QStringLiteral("Federal"),
                 sufixo);
    // Surrounding spaces are dropped, and text that is not a whole number becomes 0, which is what
    // QString::toLongLong returns on failure.
    c.parametros.insert(QStringLiteral("NUMLIC"), numlic.trimmed().toLongLong());
    // TIPO is bound as the same letter that chose the column names, so the names and the rows
    // describe the same kind of agreement.
    c.parametros.insert(QStringLiteral("TIPO"), tipo);
    return c;
}

} // namespace

// State agreements: rows with TIPOCONV 'E', with column names built from Estadual and Est.
TTextoConsulta TZELTRA_LicSQL::sql_convenioEstadualLic(const QString& vNUMLIC) {
    return Convenios(vNUMLIC, QStringLiteral("E"), QStringLiteral("Est"));
}

// Federal agreements: rows with TIPOCONV 'F', with column names built from Federal and Fed.
TTextoConsulta TZELTRA_LicSQL::sql_convenioFederalLic(const QString& vNUMLIC) {
    return Convenios(vNUMLIC, QStringLiteral("F"), QStringLiteral("Fed"));
}

// Financing contracts of the process in ID order, read against the same resource row (the smallest
// CODRECURSO) as the listing and the agreements.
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

// Parses the key parameters of the queries below: the text is trimmed, then read as a 64-bit
// integer, and empty or non-numeric text gives 0.
qint64 Numero(const QString& texto) {
    return texto.trimmed().toLongLong();
}

// The global-judgement test on alias L: DISCR7 contains GLOBAL after UPPER, so 'Menor preco
// global' matches and a NULL DISCR7 does not. sql_lic writes the same test inline.
const QString kGlobal = QStringLiteral("UPPER(COALESCE(L.DISCR7, '')) LIKE '%GLOBAL%'");

// Execution regime of the court from the module's text.
QString RegimeExecucao(const QString& coluna) {
    // Maps the module's regime text, trimmed and lower-cased, to the court's codes '1' to '8'.
    // NULL or unlisted text gives ''. The caller passes the column expression, for example
    // X.TIPOEXECUCAO.
    return "CASE TRIM(LOWER(" + coluna +
           ")) WHEN 'execução direta' THEN '1' "
           "WHEN 'empreitada por preço global' THEN '2' WHEN 'empreitada por preço unitário' THEN '3' "
           "WHEN 'tarefa' THEN '4' WHEN 'empreitada integral' THEN '5' WHEN 'contratação integrada (rdc)' "
           "THEN '6' "
           "WHEN 'concessao publica com obra de engenharia' THEN '7' WHEN 'não se aplica' THEN '8' ELSE '' "
           "END";
}

// What differs between the three kinds of a process.
struct TTipoLote {
    // tipo is the literal TIPO column, juncao narrows the status join, and filtro is the WHERE
    // condition. numeroLote, descricaoLote, quantidade and unidade are the lote columns, and
    // escopoRegime narrows the regime look-up. itemFicha is the second argument of
    // CADPROLIC_DETALHE_FIC_SALDO: -1 for GLOBAL and LOTE, the item for ITEM.
    QString tipo, juncao, filtro, numeroLote, descricaoLote, quantidade, unidade, escopoRegime, itemFicha;
};

// Compares the trimmed text exactly and case-sensitively with the three values sql_tipoLic
// returns. Any other text, including lower case, gives no value, and both callers then return an
// empty query.
std::optional<TTipoLote> TipoLote(const QString& vTipoLic) {
    const QString t = vTipoLic.trimmed();
    // Product caption used for the ITEM kind's lote description: description and unit joined by a
    // space, then trimmed so a missing unit leaves no trailing blank.
    const QString produto = QStringLiteral("TRIM(COALESCE(P.DISC1, '') || ' ' || COALESCE(P.UNID1, ''))");
    // GLOBAL: with no extra status join, each item meets every status row of the session, and the
    // filter keeps the rows without a lote. The number then defaults to 1 and the description to
    // the all-items text. The CASTs give the TIPO literal the same type in all three kinds.
    if (t == QStringLiteral("GLOBAL"))
        return TTipoLote{"CAST('GLOBAL' AS VARCHAR(6))",
                         "",
                         kGlobal + " AND S.LOTELIC IS NULL",
                         "COALESCE(I.LOTELIC, 1)",
                         "COALESCE(LO.DESCR, 'Proposta para todos os itens')",
                         "CAST(1 AS DOUBLE PRECISION)",
                         "'LOTE'",
                         "",
                         "-1"};
    // LOTE: a status row joins only the items of its own lote, and the regime is looked up among
    // that lote's items. Quantity is 1 and unit 'LOTE', as for GLOBAL.
    if (t == QStringLiteral("LOTE"))
        return TTipoLote{"CAST('LOTE' AS VARCHAR(6))",
                         " AND S.LOTELIC = I.LOTELIC",
                         kGlobal + " AND S.LOTELIC IS NOT NULL",
                         "I.LOTELIC",
                         "LO.DESCR",
                         "CAST(1 AS DOUBLE PRECISION)",
                         "'LOTE'",
                         " AND X.LOTELIC = I.LOTELIC",
                         "-1"};
    // ITEM: the judgement must not be global, and the status row must name an item (a NULL item
    // reads as -1 and is dropped). The row joins its own item, the lote number is the status row's
    // ITEMP, and quantity and unit come from the item, defaulting to 1 and 'UN'.
    if (t == QStringLiteral("ITEM"))
        return TTipoLote{"CAST('ITEM' AS VARCHAR(6))",
                         " AND S.ITEM = I.ITEM",
                         "NOT " + kGlobal + " AND COALESCE(S.ITEM, -1) <> -1",
                         "S.ITEMP",
                         "COALESCE(LO.DESCR, " + produto + ")",
                         "COALESCE(I.QUAN1, 1)",
                         "COALESCE(P.UNID1, 'UN')",
                         " AND X.ITEM = I.ITEM",
                         "I.ITEM"};
    return std::nullopt;
}

// Element, sub-element and allocation record of the lote: the allocation procedure's first record that
// exists, the item's own, or the process's planned one.
QString ElementoDesdobroFicha(const TTipoLote& k) {
    // Each source concatenates element, sub-element and record number. A NULL part makes the whole
    // NULL, and COALESCE moves to the next source. Classificacao cuts the text by position, so
    // element and sub-element must be two characters each: '33' || '90' || '125' gives '3390125',
    // read back as element '33', sub-element '90' and record 125. Only procedure records present
    // in DESDIS count, lowest record first.
    return "COALESCE((SELECT FIRST 1 FICS.ELEMENTO || FICS.DESDOBRO || FICS.FICHA "
           "FROM CADPROLIC_DETALHE_FIC_SALDO(I.NUMLIC, " +
           k.itemFicha +
           ", 'S', 'N', 'S') FICS "
           "WHERE EXISTS (SELECT 1 FROM DESDIS D WHERE D.FICHA = FICS.FICHA) ORDER BY FICS.FICHA), "
           "I.ELEMENTO || I.DESDOBRO || I.FICHA, "
           "(SELECT FIRST 1 FP.ELEMENTO || FP.DESDOBRO || FP.FICHA FROM CADPRO_FICHA_PREVISTA FP "
           "WHERE FP.NUMLIC = I.NUMLIC ORDER BY FP.CODIGO)) AS ELEMENTO_DESDOBRO_FICHA";
}

// Joins every item of the process to the process itself, to its latest session and to that
// session's status rows, narrowed by juncao. The product join is required and the lote join is
// optional. The text ends in a space so WHERE or more joins can follow.
QString FonteLotes(const TTipoLote& k) {
    return "FROM CADPROLIC I INNER JOIN CADLIC L ON L.NUMLIC = I.NUMLIC "
           "INNER JOIN CADLIC_SESSAO SS ON SS.NUMLIC = L.NUMLIC AND SS.SESSAO = "
           "(SELECT MAX(S2.SESSAO) FROM CADLIC_SESSAO S2 WHERE S2.NUMLIC = L.NUMLIC) "
           "INNER JOIN CADPRO_STATUS S ON S.NUMLIC = SS.NUMLIC AND S.SESSAO = SS.SESSAO" +
           k.juncao +
           " "
           "INNER JOIN CADEST P ON P.CADPRO = I.CADPRO "
           "LEFT JOIN CADLOTELIC LO ON LO.NUMLIC = I.NUMLIC AND LO.LOTELIC = I.LOTELIC ";
}

// The allocation record's classification and extra-budgetary account, around the inner select XR.
QString Classificacao(const QString& xr, const QString& colunas) {
    // XR must supply ELEMENTO_DESDOBRO_FICHA. Its characters 5 to 14, trimmed, are the DESDIS
    // record; a blank text becomes NULL, so no record is joined. ElementoEconomico concatenates
    // category, group, modality, two-digit element and '00', so '3', '3', '90', '30' give
    // '33903000'. colunas goes in front of the fixed columns and must be empty or end with ", ".
    return "SELECT XR.*, " + colunas +
           "FI.CATEGORIA || FI.GRUPO || FI.MODALIDADE || COALESCE(TABC.ELEMENTO, "
           "SUBSTRING(XR.ELEMENTO_DESDOBRO_FICHA FROM 1 FOR 2)) || '00' AS \"ElementoEconomico\", "
           "FI.EXTRA, FI.FICHA_EXTRA, FE.DESCRICAO AS DESCRICAO_EXTRA FROM (" +
           xr +
           ") XR "
           "LEFT JOIN DESDIS FI ON FI.FICHA = CAST(NULLIF(TRIM(SUBSTRING(XR.ELEMENTO_DESDOBRO_FICHA FROM 5 "
           "FOR 10)), '') "
           "AS INTEGER) "
           "LEFT JOIN TABCATEC TABC ON TABC.CATEGORIA = FI.CATEGORIA AND TABC.GRUPO = FI.GRUPO "
           "AND TABC.MODALIDADE = FI.MODALIDADE AND TABC.ELEMENTO = SUBSTRING(XR.ELEMENTO_DESDOBRO_FICHA "
           "FROM 1 FOR 2) "
           "AND TABC.DESDOBRO = SUBSTRING(XR.ELEMENTO_DESDOBRO_FICHA FROM 3 FOR 2) "
           "LEFT JOIN EXTRA FE ON FE.EMPRESA = FI.EMPRESA AND FE.EXTRA = FI.FICHA_EXTRA";
}

} // namespace

// Returns ITEM when the judgement is not global. For a global judgement it returns GLOBAL when any
// item of the process lacks a lote, and LOTE otherwise, including when the process has no items.
// The result is one row, or none when NUMLIC matches no process.
TTextoConsulta TZELTRA_LicSQL::sql_tipoLic(const QString& vNUMLIC) {
    TTextoConsulta c;
    c.sql =
        "SELECT L.NUMLIC, CASE WHEN " + kGlobal +
        " THEN CASE WHEN EXISTS (SELECT 1 FROM CADPROLIC I WHERE I.NUMLIC = L.NUMLIC AND I.LOTELIC IS NULL) "
        "THEN 'GLOBAL' ELSE 'LOTE' END ELSE 'ITEM' END AS TIPOLIC FROM CADLIC L WHERE L.NUMLIC = :NUMLIC";
    c.parametros.insert(QStringLiteral("NUMLIC"), Numero(vNUMLIC));
    return c;
}

// Lists the lotes of one process for the given kind: the status rows of the latest session,
// reduced by DISTINCT, with each lote's allocation record classified by Classificacao.
TTextoConsulta TZELTRA_LicSQL::sql_loteItemFicha(const QString& vTipoLic, const QString& vNUMLIC) {
    const auto k = TipoLote(vTipoLic);
    // An unknown kind gives a default TTextoConsulta with no SQL and no parameters.
    if (!k)
        return {};
    // TEM_COTACAO counts the quote lines with a positive unit price behind the process's items.
    // For ITEM only the row's own item counts. For GLOBAL and LOTE every item of the process
    // counts, so all of those rows carry the same number.
    const QString cotacoes =
        "COALESCE((SELECT COUNT(CF.CODIF) FROM VCADORC CF INNER JOIN CADPROLIC_DETALHE LID ON "
        "CF.ID_CADORC = LID.ID_CADORC AND CF.ITEM = LID.ITEMORC WHERE CAST(CF.VLRUNI AS NUMERIC(18,5)) > 0 "
        "AND LID.NUMLIC = I.NUMLIC" +
        QString(k->itemFicha == "I.ITEM" ? " AND LID.ITEM_CADPROLIC = I.ITEM" : "") + "), 0)";
    // The column order fixes the positions in ORDER BY 2, 3, 7, 6: NUMLIC, SESSAO, NumeroLote,
    // ITEMP. TipoExecucao is the first regime text found within the scope escopoRegime sets; for
    // GLOBAL that scope is the whole process.
    const QString xr = "SELECT DISTINCT " + k->tipo +
                       " AS TIPO, S.NUMLIC, S.SESSAO, L.EMPRESA, L.PROCLIC, S.ITEMP, " + k->numeroLote +
                       " AS \"NumeroLote\", " + k->descricaoLote + " AS \"DescricaoLote\", " + k->quantidade +
                       " AS \"Quantidade\", " + k->unidade + " AS \"UnidadeMedida\", " + cotacoes +
                       " AS TEM_COTACAO, (SELECT FIRST 1 " + RegimeExecucao("X.TIPOEXECUCAO") +
                       " FROM CADPROLIC X WHERE X.NUMLIC = I.NUMLIC" + k->escopoRegime +
                       ") AS \"TipoExecucao\", " + ElementoDesdobroFicha(*k) + " " + FonteLotes(*k) +
                       "WHERE " + k->filtro + " AND L.NUMLIC = :NUMLIC ORDER BY 2, 3, 7, 6";
    TTextoConsulta c;
    // The empty QString adds no columns in front of Classificacao's fixed ones.
    c.sql = Classificacao(xr, {});
    c.parametros.insert(QStringLiteral("NUMLIC"), Numero(vNUMLIC));
    return c;
}

// Rows of one lote (ITEMP), one per item and quoted supplier, with the unit price and the
// allocation record split into its parts by the extra columns passed to Classificacao.
TTextoConsulta TZELTRA_LicSQL::sql_loteItemFichaCotacao(const QString& _TEMORCAMENTO, const QString& vTipoLic,
                                                        const QString& vNUMLIC, const QString& vITEMP) {
    const auto k = TipoLote(vTipoLic);
    if (!k)
        return {};
    QString filtro = k->filtro + " AND L.NUMLIC = :NUMLIC AND S.ITEMP = :ITEMP";
    // CF's join already drops unit prices that are not positive. For an ITEM process with
    // _TEMORCAMENTO 'S`, this keeps only items that have a quote. With any other kind or flag,
    // unquoted items stay in with VLRUNI 0.
    if (vTipoLic.trimmed() == QStringLiteral("ITEM") && _TEMORCAMENTO.trimmed() == QStringLiteral("S"))
        filtro += QStringLiteral(" AND (CAST(COALESCE(CF.VLRUNI, 0) AS NUMERIC(18,5)) > 0)");
    // The supplier is the quote line's supplier, or else the first one invited to the item's quote
    // request (lowest FCADORC.CODIGO). DTORC is that supplier's fill-in date, or else the
    // request's date. ORDER BY 2, 3, 7, 6, 9, 15 sorts by NUMLIC, SESSAO, NumeroLote, ITEMP, ITEM
    // and CODIF.
    const QString xr =
        "SELECT DISTINCT " + k->tipo + " AS TIPO, S.NUMLIC, S.SESSAO, L.EMPRESA, L.PROCLIC, S.ITEMP, " +
        k->numeroLote + " AS \"NumeroLote\", " + k->descricaoLote +
        " AS \"DescricaoLote\", I.ITEM, I.CADPRO, "
        "P.DISC1, COALESCE(P.UNID1, 'UN') AS \"UnidadeMedida\", "
        "TRIM(COALESCE(P.DISC1, '') || ' ' || COALESCE(P.UNID1, '')) AS \"Produto\", I.QUAN1 AS "
        "\"Quantidade\", "
        "F.CODIF, F.CODTIP, F.ZELTRA_NUMERO, F.ESTRANGEIRO, F.ESTRANGEIRO_DOC, COALESCE(CF.VLRUNI, 0) AS "
        "VLRUNI, "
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
        "WHERE " +
        filtro + " ORDER BY 2, 3, 7, 6, 9, 15";
    TTextoConsulta c;
    // The extra columns end with ", " as Classificacao needs. ELEMENTO and DESDOBRO fall back to
    // characters 1-2 and 3-4 of ELEMENTO_DESDOBRO_FICHA when TABCATEC has no matching row.
    c.sql = Classificacao(
        xr, "FI.FICHA, FI.CATEGORIA, FI.GRUPO, FI.MODALIDADE, "
            "COALESCE(TABC.ELEMENTO, SUBSTRING(XR.ELEMENTO_DESDOBRO_FICHA FROM 1 FOR 2)) AS ELEMENTO, "
            "COALESCE(TABC.DESDOBRO, SUBSTRING(XR.ELEMENTO_DESDOBRO_FICHA FROM 3 FOR 2)) AS DESDOBRO, ");
    c.parametros.insert(QStringLiteral("NUMLIC"), Numero(vNUMLIC));
    c.parametros.insert(QStringLiteral("ITEMP"), Numero(vITEMP));
    return c;
}

namespace {

// Every kind or place of any item of the process, for the lote asked (the status row is tied to the
// process and its latest session only).
TTextoConsulta Obras(const QString& colunas, const QString& fonte, const QString& ordem,
                     const QString& vNUMLIC, const QString& vITEMP) {
    // fonte must join the detail table to CADPROLIC under alias I, because the rest of the text
    // joins CADLIC on I.NUMLIC. ordem sorts the detail rows after the three status keys.
    TTextoConsulta c;
    c.sql = "SELECT DISTINCT S.NUMLIC, S.SESSAO, S.ITEMP, " + colunas + " FROM " + fonte +
            " INNER JOIN CADLIC L ON L.NUMLIC = I.NUMLIC "
            "INNER JOIN CADLIC_SESSAO SS ON SS.NUMLIC = L.NUMLIC AND SS.SESSAO = "
            "(SELECT MAX(S2.SESSAO) FROM CADLIC_SESSAO S2 WHERE S2.NUMLIC = L.NUMLIC) "
            "INNER JOIN CADPRO_STATUS S ON S.NUMLIC = SS.NUMLIC AND S.SESSAO = SS.SESSAO "
            "WHERE S.NUMLIC = :NUMLIC AND S.ITEMP = :ITEMP ORDER BY S.NUMLIC, S.SESSAO, S.ITEMP, " +
            ordem;
    c.parametros.insert(QStringLiteral("NUMLIC"), Numero(vNUMLIC));
    c.parametros.insert(QStringLiteral("ITEMP"), Numero(vITEMP));
    return c;
}

} // namespace

// Works kinds: the INFOBRAS_TP_LIC rows whose COD_INFOBRAS is carried by some item of the process,
// in code order.
TTextoConsulta TZELTRA_LicSQL::sql_infoObrasLic(const QString& vNUMLIC, const QString& vITEMP) {
    return Obras(QStringLiteral("INFO.COD_INFOBRAS_TP, INFO.DESCTOPICO_INFOBRAS_TP, INFO.DESC_INFOBRAS_TP, "
                                "INFO.COD_INFOBRAS_TP_TCE"),
                 QStringLiteral("INFOBRAS_TP_LIC INFO INNER JOIN CADPROLIC I ON I.NUMLIC = INFO.NUMLIC "
                                "AND I.COD_INFOBRAS = INFO.COD_INFOBRAS"),
                 QStringLiteral("INFO.COD_INFOBRAS_TP"), vNUMLIC, vITEMP);
}

// Works places with latitude and longitude: the INFOBRAS_LATLNG_LIC rows whose COD_LATLNG is
// carried by some item of the process.
TTextoConsulta TZELTRA_LicSQL::sql_localizacaoObrasLic(const QString& vNUMLIC, const QString& vITEMP) {
    return Obras(QStringLiteral("LL.COD_LATLNG, LL.DESC_LATLNG AS \"LocalObraServico\", "
                                "LL.LATITUDE_LATLNG AS \"Latitude\", LL.LONGITUDE_LATLNG AS \"Longitude\""),
                 QStringLiteral("INFOBRAS_LATLNG_LIC LL INNER JOIN CADPROLIC I ON I.NUMLIC = LL.NUMLIC "
                                "AND I.COD_LATLNG = LL.COD_LATLNG"),
                 QStringLiteral("LL.COD_LATLNG"), vNUMLIC, vITEMP);
}

// Publications of the process. The vehicle text maps to the court's code, and a missing or
// unlisted vehicle falls to '3', like 'outros'. PublicacaoOficial defaults to 'N'.
TTextoConsulta TZELTRA_LicSQL::sql_publicacaoLic(const QString& vNUMLIC) {
    TTextoConsulta c;
    c.sql = QStringLiteral(
        "SELECT P.NUMLIC, P.CODPUBL, P.NROPUBL, P.DTPUB AS \"PublicacaoData\", P.TIPOPUBL, "
        "CASE TRIM(LOWER(COALESCE(P.TIPOPUBL, 'outros'))) WHEN 'diário oficial da união' THEN '1' "
        "WHEN 'diário oficial do estado' THEN '5' WHEN 'diário oficial do município' THEN '7' "
        "WHEN 'jornal de grande circulação' THEN '2' WHEN 'jornal regional' THEN '4' WHEN 'quadro de aviso' "
        "THEN '8' "
        "WHEN 'outros' THEN '3' ELSE '3' END AS \"VeiculoPublicacao\", P.NOMPUBL AS \"PublicacaoDescr\", "
        "COALESCE(P.TIPOPUBL_ATO_OFICIAL, 'N') AS \"PublicacaoOficial\" "
        "FROM PUBLICLIC P WHERE P.NUMLIC = :NUMLIC ORDER BY P.NUMLIC, P.CODPUBL");
    c.parametros.insert(QStringLiteral("NUMLIC"), Numero(vNUMLIC));
    return c;
}

// Highest batch number stored in CADLICITACAO, with NULLs counted as 0. The result is NULL when
// the table has no rows. The query takes no parameters.
TTextoConsulta TZELTRA_LicSQL::sql_maxLoteEnvioTCE() {
    return {QStringLiteral("SELECT MAX(COALESCE(LOTEENVIO_TCE, 0)) AS LOTEENVIO_TCE FROM CADLICITACAO"), {}};
}

namespace {

// Correlated subquery text for the latest session of the process whose key column is passed in,
// for example 'LF.NUMLIC'.
QString UltimaSessao(const QString& numlic) {
    return "(SELECT MAX(SX.SESSAO) FROM CADLIC_SESSAO SX WHERE SX.NUMLIC = " + numlic + ")";
}

// Sort key that swaps '01' and '02', so suppliers of type '02' sort ahead of those of type '01'.
// Every other type keeps its own code.
const QString kOrdemTipo =
    QStringLiteral("CASE F.CODTIP WHEN '01' THEN '02' WHEN '02' THEN '01' ELSE F.CODTIP END AS CODTIP_ORDEM");

// Binds NUMLIC always, and CODIF only when a codif is passed. The default null QString skips
// CODIF, while an empty but non-null string still binds CODIF as 0.
TTextoConsulta ComChaves(const QString& sql, const QString& numlic, const QString& codif = QString()) {
    TTextoConsulta c;
    c.sql = sql;
    c.parametros.insert(QStringLiteral("NUMLIC"), Numero(numlic));
    if (!codif.isNull())
        c.parametros.insert(QStringLiteral("CODIF"), Numero(codif));
    return c;
}

// Market compatibility, motive and result code that both result queries deliver; `final` chooses the
// final classification's codes.
QString ColunasResultado(bool final) {
    // Looks for a motive through the LC 147 items. For a global process it uses the status row's
    // lote when that lote holds such an item; otherwise it uses the status row of the item named
    // in ITEM_LC147. Each branch tries the proposal's motive, then the supplier's motive, then the
    // bidder's note, and finally the fixed LC 147 text.
    const QString motivoQuota = QStringLiteral(
        "(SELECT FIRST 1 Q.MOTIVO FROM ("
        "  SELECT COALESCE(NULLIF(TRIM(XP.MOTIVO), ''), NULLIF(TRIM(XP.MOTIVOFOR), ''), NULLIF(TRIM(XF.OBS), "
        "''), "
        "    CASE WHEN XS.LOTELIC IS NOT NULL THEN 'Desclassificado (LC 147/14)' ELSE '' END) AS MOTIVO "
        "  FROM CADPRO_STATUS XS INNER JOIN CADLIC XL ON XL.NUMLIC = XS.NUMLIC "
        "  INNER JOIN CADPROLIC XI ON XI.NUMLIC = XS.NUMLIC AND XI.LOTELIC = XS.LOTELIC AND XI.ITEM_LC147 IS "
        "NOT NULL "
        "  INNER JOIN PROLICS XF ON XF.NUMLIC = XS.NUMLIC AND XF.SESSAO = XS.SESSAO AND XF.CODIF = F.CODIF "
        "  LEFT JOIN CADPRO_PROPOSTA XP ON XP.NUMLIC = XS.NUMLIC AND XP.SESSAO = XS.SESSAO AND XP.CODIF = "
        "XF.CODIF "
        "    AND XP.ITEMP = XS.ITEMP "
        "  WHERE XS.NUMLIC = S.NUMLIC AND XS.SESSAO = S.SESSAO AND XS.ITEMP = S.ITEMP "
        "    AND UPPER(COALESCE(XL.DISCR7, '')) LIKE '%GLOBAL%' AND XS.LOTELIC IS NOT NULL "
        "  UNION ALL "
        "  SELECT COALESCE(NULLIF(TRIM(XP.MOTIVO), ''), NULLIF(TRIM(XP.MOTIVOFOR), ''), NULLIF(TRIM(XF.OBS), "
        "''), "
        "    CASE WHEN XQ.ITEM IS NOT NULL THEN 'Desclassificado (LC 147/14)' ELSE '' END) "
        "  FROM CADPRO_STATUS XS INNER JOIN CADLIC XL ON XL.NUMLIC = XS.NUMLIC "
        "  INNER JOIN CADPROLIC XI ON XI.NUMLIC = XS.NUMLIC AND XI.ITEM = XS.ITEM "
        "  INNER JOIN CADPRO_STATUS XQ ON XQ.NUMLIC = XS.NUMLIC AND XQ.ITEM = XI.ITEM_LC147 "
        "  INNER JOIN PROLICS XF ON XF.NUMLIC = XQ.NUMLIC AND XF.SESSAO = XQ.SESSAO AND XF.CODIF = F.CODIF "
        "  LEFT JOIN CADPRO_PROPOSTA XP ON XP.NUMLIC = XQ.NUMLIC AND XP.SESSAO = XQ.SESSAO AND XP.CODIF = "
        "XF.CODIF "
        "    AND XP.ITEMP = XQ.ITEMP "
        "  WHERE XS.NUMLIC = S.NUMLIC AND XS.SESSAO = S.SESSAO AND XS.ITEMP = S.ITEMP "
        "    AND UPPER(COALESCE(XL.DISCR7, '')) NOT LIKE '%GLOBAL%' AND XS.ITEM IS NOT NULL) Q)");
    // A bidder is disqualified when it is inactive ('I'), not qualified, marked unqualified, or
    // its proposal status is other than 'H'. Each NULL counts as the passing value.
    const QString desclassificado =
        QStringLiteral("TRIM(COALESCE(F.STATUS, 'A')) = 'I' OR COALESCE(F.HABILITADO, 'S') <> 'S' "
                       "OR COALESCE(F.INABILITADO, 'N') <> 'N' OR COALESCE(P.STATUSFOR, 'H') <> 'H'");
    // Final version: '1' when the final row's status is not 'C' or its SUBEM is not positive, '6'
    // when SUBEM is above 1, otherwise '2' (SUBEM 1). The proposal version ends at '1' and reads
    // no LF column, so its query needs no LF alias.
    const QString codigos =
        final ? QStringLiteral(
                    "WHEN COALESCE(LF.STATUS, 'C') <> 'C' THEN '1' WHEN COALESCE(LF.SUBEM, 0) <= 0 THEN '1' "
                    "WHEN COALESCE(LF.SUBEM, 0) > 1 THEN '6' ELSE '2' END")
              : QStringLiteral("ELSE '1' END");
    // Needs the aliases S (status row), F (bidder in PROLICS) and P (proposal), and ends with a
    // space before the caller's FROM. A NULL COMPATIVEL_MERCADO counts as compatible, and a
    // missing source then gets the stock text. Blank motives are NULLIF'd so the next one is
    // tried, down to ''. F.STATUS 'N' ('4') is tested before disqualification ('3'): a qualified
    // bidder with status 'C' and SUBEM 3 gets '6'.
    return QStringLiteral(
               "CASE WHEN COALESCE(S.COMPATIVEL_MERCADO, 'S') = 'S' THEN 'S' ELSE 'N' END AS "
               "\"CompativelMercadoValor\", "
               "CASE WHEN COALESCE(S.COMPATIVEL_MERCADO, 'S') = 'S' THEN COALESCE(S.FONTE_MERCADO, "
               "'Fonte pesquisa de preços de mercado / cotação de preços.') ELSE S.FONTE_MERCADO END "
               "AS \"CompativelMercadoFonte\", "
               "F.STATUS AS STATUS_LICITANTE, P.STATUSFOR, F.HABILITADO, F.INABILITADO, P.MOTIVO, "
               "P.MOTIVOFOR, F.OBS, "
               "COALESCE(NULLIF(TRIM(P.MOTIVO), ''), NULLIF(TRIM(P.MOTIVOFOR), ''), NULLIF(TRIM(F.OBS), ''), "
               "NULLIF(TRIM(") +
           motivoQuota +
           QStringLiteral("), ''), '') AS \"MotivoDesab_Desclass\", "
                          "CASE WHEN TRIM(COALESCE(F.STATUS, 'A')) = 'N' THEN '4' WHEN ") +
           desclassificado + QStringLiteral(" THEN '3' ") + codigos +
           QStringLiteral(" AS \"ResultadoHabilitacao\" ");
}

} // namespace

// Bidders of the latest session, ordered by CODTIP_ORDEM then CODIF. MicroEmpresaPequenoPorte is
// 'S' for types mei, me or epp unless the preference is turned off; a NULL preference counts as
// on. CODIF_SOCIOS_ADM holds the bidder's code only when it has a final row in that session with
// status 'C' and SUBEM 1, and NULL otherwise. ZELTRA_NUMERO_ADMIN is the first administrator of
// type '02'.
TTextoConsulta TZELTRA_LicSQL::sql_forLic(const QString& vNUMLIC) {
    return ComChaves(
        "SELECT " + kOrdemTipo +
            ", LF.NUMLIC, LF.CODIF, F.CODTIP, F.NOMEFOR AS \"LicitanteNome\", F.INSMF, F.ZELTRA_TIPO, "
            "F.ZELTRA_NUMERO, F.ESTRANGEIRO, F.ESTRANGEIRO_DOC, LF.FOLHAS_DOCUM AS \"LicitanteFls\", "
            "(SELECT FIRST 1 F1.ZELTRA_NUMERO FROM DESFOR_ADMIN DA INNER JOIN DESFOR F1 ON F1.CODIF = "
            "DA.CODIF_ADMIN "
            "  WHERE DA.CODIF = LF.CODIF AND F1.CODTIP = '02' ORDER BY DA.CODIF_ADMIN) AS "
            "ZELTRA_NUMERO_ADMIN, "
            "CASE WHEN TRIM(LOWER(COALESCE(LF.TIPO_EMPRESA, ''))) IN ('mei', 'me', 'epp') "
            "  AND TRIM(COALESCE(LF.USA_PREFERENCIA, 'S')) = 'S' THEN 'S' ELSE 'N' END AS "
            "\"MicroEmpresaPequenoPorte\", "
            "CASE TRIM(LOWER(COALESCE(LF.IDENTIFIC, ''))) WHEN 'convidado e não participante' THEN '1' "
            "  WHEN 'convidado e participante' THEN '2' WHEN 'não convidado e participante' THEN '3' ELSE '' "
            "END "
            "AS \"IdentificacaoLicitante\", "
            "CASE WHEN EXISTS (SELECT 1 FROM CADPRO_FINAL RF WHERE RF.NUMLIC = LF.NUMLIC AND RF.ULT_SESSAO = "
            "LF.SESSAO "
            "  AND RF.CODIF = LF.CODIF AND TRIM(COALESCE(RF.STATUS, 'C')) = 'C' AND COALESCE(RF.SUBEM, 0) = "
            "1) "
            "  THEN LF.CODIF END AS CODIF_SOCIOS_ADM "
            "FROM PROLICS LF INNER JOIN DESFOR F ON F.CODIF = LF.CODIF "
            "WHERE LF.NUMLIC = :NUMLIC AND LF.SESSAO = " +
            UltimaSessao(QStringLiteral("LF.NUMLIC")) + " ORDER BY 1, 3",
        vNUMLIC);
}

// Partners of one bidder in the latest session. F is the partner, so CODTIP and CODTIP_SOCIO both
// hold the partner's type. ORDER BY 1, 4, 2 sorts by bidder, CODTIP_ORDEM and partner.
TTextoConsulta TZELTRA_LicSQL::sql_forSociosAdministradoresLic(const QString& vNUMLIC,
                                                               const QString& vCODIF) {
    return ComChaves("SELECT LF.CODIF, FS.CODIF_SOCIO, F.CODTIP, " + kOrdemTipo +
                         ", F.NOMEFOR, F.CODTIP AS CODTIP_SOCIO, F.INSMF, F.ZELTRA_TIPO, F.ZELTRA_NUMERO, "
                         "F.ESTRANGEIRO, F.ESTRANGEIRO_DOC "
                         "FROM PROLICS LF INNER JOIN DESFOR_SOCIOS FS ON FS.CODIF = LF.CODIF "
                         "INNER JOIN DESFOR F ON F.CODIF = FS.CODIF_SOCIO "
                         "WHERE LF.NUMLIC = :NUMLIC AND LF.CODIF = :CODIF AND LF.SESSAO = " +
                         UltimaSessao(QStringLiteral("LF.NUMLIC")) + " ORDER BY 1, 4, 2",
                     vNUMLIC, vCODIF);
}

// One bidder's final classification rows, one per lote (ITEMP) of each ULT_SESSAO. The status row,
// bidder and proposal are joined on that session, and ColunasResultado(true) reads LF for the
// result code.
TTextoConsulta TZELTRA_LicSQL::sql_classFinalFor(const QString& vNUMLIC, const QString& vCODIF) {
    return ComChaves("SELECT LF.NUMLIC, LF.ULT_SESSAO, LF.CODIF, LF.ITEMP AS \"LicitanteNumLote\", "
                     "LF.VAUNF AS \"ValorProposta\", LF.VATOF, LF.STATUS, LF.SUBEM, LF.PERCF, " +
                         ColunasResultado(true) +
                         "FROM CADPRO_FINAL LF "
                         "INNER JOIN CADPRO_STATUS S ON S.NUMLIC = LF.NUMLIC AND S.SESSAO = LF.ULT_SESSAO "
                         "  AND S.ITEMP = LF.ITEMP "
                         "INNER JOIN PROLICS F ON F.NUMLIC = LF.NUMLIC AND F.SESSAO = LF.ULT_SESSAO AND "
                         "F.CODIF = LF.CODIF "
                         "LEFT JOIN CADPRO_PROPOSTA P ON P.NUMLIC = LF.NUMLIC AND P.SESSAO = LF.ULT_SESSAO "
                         "  AND P.CODIF = LF.CODIF AND P.ITEMP = LF.ITEMP "
                         "WHERE LF.NUMLIC = :NUMLIC AND LF.CODIF = :CODIF "
                         "ORDER BY LF.NUMLIC, LF.ULT_SESSAO, LF.CODIF, LF.ITEMP",
                     vNUMLIC, vCODIF);
}

// Covers every session the bidder took part in, not only the latest. A bid counts when its status
// is L, N, F or E (a NULL status reads as 'C' and is excluded) and it is valid. The round is the
// highest valid one of that bidder and lote, whatever its status.
TTextoConsulta TZELTRA_LicSQL::sql_classPropostaFor(const QString& vNUMLIC, const QString& vCODIF) {
    // The last valid bid of the largest round, else the written proposal.
    const QString lance = QStringLiteral(
        "(SELECT FIRST 1 LL.VAUNL FROM CADPRO_LANCE LL WHERE LL.NUMLIC = S.NUMLIC AND LL.SESSAO = F.SESSAO "
        "AND LL.CODIF = F.CODIF AND LL.ITEMP = S.ITEMP AND COALESCE(LL.STATUS, 'C') IN ('L', 'N', 'F', 'E') "
        "AND COALESCE(LL.LVALIDO, 'S') = 'S' AND LL.RODADA = (SELECT MAX(L2.RODADA) FROM CADPRO_LANCE L2 "
        "WHERE L2.NUMLIC = S.NUMLIC AND L2.SESSAO = F.SESSAO AND L2.CODIF = F.CODIF AND L2.ITEMP = S.ITEMP "
        "AND COALESCE(L2.LVALIDO, 'S') = 'S'))");
    // ValorProposta falls back to VAUN1 when no bid qualifies, and is NULL when the proposal row
    // is missing as well. Rows are ordered by session, then lote.
    return ComChaves(
        "SELECT F.NUMLIC, F.SESSAO, F.CODIF, S.ITEMP AS \"LicitanteNumLote\", COALESCE(" + lance +
            ", P.VAUN1) AS \"ValorProposta\", P.VATO1, P.STATUS, P.SUBEM, P.PERC, " +
            ColunasResultado(false) +
            "FROM CADPRO_STATUS S INNER JOIN PROLICS F ON F.NUMLIC = S.NUMLIC AND F.SESSAO = S.SESSAO "
            "LEFT JOIN CADPRO_PROPOSTA P ON P.NUMLIC = S.NUMLIC AND P.SESSAO = F.SESSAO "
            "  AND P.CODIF = F.CODIF AND P.ITEMP = S.ITEMP "
            "WHERE F.NUMLIC = :NUMLIC AND F.CODIF = :CODIF "
            "ORDER BY F.NUMLIC, F.SESSAO, F.CODIF, S.ITEMP",
        vNUMLIC, vCODIF);
}

namespace {

// The committee assignments of a process: a whole committee, or one named member.
QString Comissoes(const QString& colunas, const QString& ordem) {
    // Two SELECTs joined by UNION. The first serves assignments with no member code and lists
    // every member of the committee; the second lists only the named member. UNION drops rows
    // repeated across the branches, and ordem, given as column positions, sorts the whole result.
    QString sql;
    // Each join text carries its own WHERE, and the NUMLIC condition is appended after it, so both
    // branches are limited to the process by the same :NUMLIC name.
    for (const char* juncao :
         {"MEMBROS.CODCOMISS = COMISSAO.CODCOMISS WHERE LICITCOMISS.CODIGO IS NULL",
          "MEMBROS.CODCOMISS = LICITCOMISS.CODCOMISS AND MEMBROS.CODIGO = LICITCOMISS.CODIGO "
          "WHERE LICITCOMISS.CODIGO IS NOT NULL"}) {
        if (!sql.isEmpty())
            sql += QStringLiteral(" UNION ");
        sql += "SELECT DISTINCT " + colunas +
               " FROM LICITCOMISS INNER JOIN COMISSAO ON LICITCOMISS.CODCOMISS = COMISSAO.CODCOMISS "
               "INNER JOIN MEMBROS ON " +
               QLatin1String(juncao) + " AND LICITCOMISS.NUMLIC = :NUMLIC";
    }
    return sql + " ORDER BY " + ordem;
}

} // namespace

// Members of the committees assigned to the process, with the act's data. Role and post texts map
// to the court's codes, with '2' and '6' for missing or unlisted values. Committee type letters p,
// e and s map to 1, 2 and 3, and any other letter to 2. Rows are ordered by process, then
// committee.
TTextoConsulta TZELTRA_LicSQL::sql_membrosComissaoLic(const QString& vNUMLIC) {
    return ComChaves(
        Comissoes(
            QStringLiteral(
                "LICITCOMISS.NUMLIC, LICITCOMISS.CODCOMISS, COMISSAO.PORTARIA AS \"NumAtoDesignacao\", "
                "COMISSAO.DATA AS \"AnoAtoDesignacao\", COMISSAO.PUBLIC_ATODESIG AS "
                "\"AtoDesignacaoCommissao\", "
                "COMISSAO.DTPUBLIC_ATODESIG AS \"AtoDesignacaoCommissaoDt\", "
                "COMISSAO.FOLHASPUBLIC_ATODESIG AS \"AtoDesignacaoCommissaoFls\", MEMBROS.CPF AS "
                "\"CPFIntegrante\", "
                "MEMBROS.NOME AS \"NomeIntegrante\", "
                "CASE TRIM(LOWER(COALESCE(MEMBROS.CARGO, ''))) WHEN 'leiloeiro' THEN '6' WHEN 'membro' THEN "
                "'2' "
                "  WHEN 'presidente' THEN '1' WHEN 'secretario' THEN '7' WHEN 'servidor designado' THEN '5' "
                "  WHEN 'pregoeiro' THEN '3' WHEN 'equipe de apoio' THEN '4' WHEN 'técnico' THEN '2' "
                "  WHEN 'autoridade competente' THEN '2' ELSE '2' END AS \"AtribuicaoIntegrante\", "
                "CASE TRIM(LOWER(COALESCE(MEMBROS.CARGOTP, ''))) WHEN 'servidor efetivo' THEN '1' "
                "  WHEN 'emprego temporário' THEN '4' WHEN 'cargo comissão' THEN '2' WHEN 'agente político' "
                "THEN '3' "
                "  WHEN 'outra' THEN '6' ELSE '6' END AS \"NaturezaCargoOcupado\", "
                "MEMBROS.CARGO_ENTIDADE AS \"CargoOcupadoIntegrante\", "
                "CASE TRIM(LOWER(COALESCE(COMISSAO.TIPO, ''))) WHEN 'p' THEN '1' WHEN 'e' THEN '2' "
                "  WHEN 's' THEN '3' WHEN 'l' THEN '2' WHEN 'g' THEN '2' ELSE '2' END AS "
                "\"TipoComissaoLicitacao\", "
                "COMISSAO.DT_INI_PI, COMISSAO.DT_FIM_PI"),
            QStringLiteral("1, 2")),
        vNUMLIC);
}

// One row per committee assigned to the process, with its act number and year; DISTINCT and UNION
// merge the repeats that each member would produce. Rows are ordered by act number, then
// committee.
TTextoConsulta TZELTRA_LicSQL::sql_portariaComissaoLic(const QString& vNUMLIC) {
    return ComChaves(
        Comissoes(QStringLiteral("COMISSAO.CODCOMISS, COMISSAO.PORTARIA AS \"NumAtoDesignacao\", "
                                 "COMISSAO.DATA AS \"AnoAtoDesignacao\""),
                  QStringLiteral("2, 1")),
        vNUMLIC);
}

// Performance certificates of the latest session, ordered by lote and ID. The status, item,
// product and lote joins are optional, so a certificate without a matching status row still
// appears with NULL item data. DISC_GLOBAL is a fixed caption.
TTextoConsulta TZELTRA_LicSQL::sql_atestadoDesempenhoLic(const QString& vNUMLIC) {
    return ComChaves(
        "SELECT A.NUMLIC, A.SESSAO, A.ITEMP AS \"NumeroLote\", A.ITEMP, A.ID, A.DESCRICAO AS "
        "\"AtestadoDescricao\", "
        "A.TOPICOITEM AS \"AtestadoEditalItem\", A.FOLHAS AS \"AtestadoFls\", A.PERC_OBJ AS "
        "\"AtestadoPercentual\", "
        "A.QTD AS \"AtestadoQuantidade\", A.USUARIO, A.DTAINSERE, A.USUALT, A.DTAALT, S.ITEM, I.CADPRO, "
        "P.DISC1, "
        "P.UNID1, I.QUAN1, S.LOTELIC, L.DESCR AS NLOTELIC, "
        "CAST('Proposta para todos os itens' AS VARCHAR(28)) AS DISC_GLOBAL "
        "FROM CADPRO_ATESTADODESEMP A "
        "LEFT JOIN CADPRO_STATUS S ON S.NUMLIC = A.NUMLIC AND S.SESSAO = A.SESSAO AND S.ITEMP = A.ITEMP "
        "LEFT JOIN CADPROLIC I ON I.NUMLIC = S.NUMLIC AND I.ITEM = S.ITEM "
        "LEFT JOIN CADEST P ON P.CADPRO = I.CADPRO "
        "LEFT JOIN CADLOTELIC L ON L.NUMLIC = S.NUMLIC AND L.LOTELIC = S.LOTELIC "
        "WHERE A.NUMLIC = :NUMLIC AND A.SESSAO = " +
            UltimaSessao(QStringLiteral("A.NUMLIC")) + " ORDER BY A.NUMLIC, A.SESSAO, A.ITEMP, A.ID",
        vNUMLIC);
}

// Economic indices of the process. The index type text maps to '1' to '8', and a missing or
// unlisted type gives '8' (other).
TTextoConsulta TZELTRA_LicSQL::sql_indicesEconomicosLic(const QString& vNUMLIC) {
    return ComChaves(
        QStringLiteral(
            "SELECT I.NUMLIC, I.CODINDICE, I.TOPICOITEM AS \"IndiceEconomicoItemEdital\", "
            "I.FOLHAS AS \"IndiceEconomicoFls\", I.TPINDICE, "
            "CASE TRIM(LOWER(COALESCE(I.TPINDICE, ''))) WHEN 'capital social mínimo' THEN '7' "
            "  WHEN 'endividamento a curto prazo' THEN '5' WHEN 'endividamento total' THEN '6' "
            "  WHEN 'liquidez corrente' THEN '2' WHEN 'liquidez geral' THEN '4' WHEN 'liquidez imediata' "
            "THEN '1' "
            "  WHEN 'liquidez seca' THEN '3' WHEN 'outro' THEN '8' ELSE '8' END AS \"IndiceEconomicoTipo\", "
            "I.DESCROUTROS, I.VALOR AS \"IndiceEconomicoValor\", I.USUARIO, I.DTAINSERE, I.USUALT, I.DTAALT "
            "FROM INDICESLIC I WHERE I.NUMLIC = :NUMLIC ORDER BY I.NUMLIC, I.CODINDICE"),
        vNUMLIC);
}

// Appeals of the latest session with the appellant's data; an appeal with no matching supplier row
// is still listed. RecursoResultado maps the result text to '1' to '4', and gives '' when the text
// is missing or unlisted.
TTextoConsulta TZELTRA_LicSQL::sql_recursosLic(const QString& vNUMLIC) {
    return ComChaves(
        "SELECT R.NUMLIC, R.SESSAO, R.COD_RECURSO, R.CODIF, R.DT_RECURSO AS \"RecursoDtImpetracao\", "
        "R.HR_RECURSO, "
        "R.DESC_RECURSO, R.FOLHAS_RECURSO AS \"RecursoFls\", R.PRAZO_RESPEITADO AS \"RecursoPrazoLegal\", "
        "R.RESULTADO, "
        "CASE TRIM(LOWER(COALESCE(R.RESULTADO, ''))) WHEN 'provido' THEN '1' WHEN 'desprovido' THEN '2' "
        "  WHEN 'provido parcialmente' THEN '3' WHEN 'não julgado' THEN '4' ELSE '' END AS "
        "\"RecursoResultado\", "
        "R.DESC_RESULTADO, R.FOLHAS_RESULTADO AS \"RecursoDecisaoFls\", R.USUARIO, R.DTAINSERE, R.USUALT, "
        "R.DTAALT, "
        "F.NOMEFOR, F.CODTIP, F.INSMF, F.ZELTRA_TIPO, F.ZELTRA_NUMERO, F.ESTRANGEIRO, F.ESTRANGEIRO_DOC "
        "FROM RECURSO_INTERPOSICAO_LIC R LEFT JOIN DESFOR F ON F.CODIF = R.CODIF "
        "WHERE R.NUMLIC = :NUMLIC AND R.SESSAO = " +
            UltimaSessao(QStringLiteral("R.NUMLIC")) + " ORDER BY R.NUMLIC, R.SESSAO, R.COD_RECURSO",
        vNUMLIC);
}
