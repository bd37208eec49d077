/*
 * Fills report datasets for plan programs, program goals, actions, indicators, action data and
 * revenue from the plan tables. Each method recreates its target dataset, opens SQL into a working
 * dataset such as CdsProg or dm_.CdsAux, and copies or sums the rows into the target. A tipo
 * argument chooses the variant: broadly, 'R' picks rows whose REENVIO is 'S', 'I' reads the plan
 * as of kInicioExercicio or its base rows, and 'A' reads it up to a period end. In most methods
 * any other tipo leaves the target empty. Most methods also write counts and totals into Sumario
 * through editaSumario. RETORNA_CAD_INDICADOR reads CdsPrograma, so which programs it skips
 * depends on whether RETORNA_PROGRAMA has filled that dataset first.
 */
#include "core/Funcoes.h"
#include "core/TDM.h"
#include "core/TErroZeltra.h"
#include "planning/ConsultasPlanejamento.h"
#include "planning/TdmInicial.h"

using namespace ConsultasPlanejamento;

// ---------------------------------------------------------------------------------------------
// Plan register and PPA data

void TdmInicial::RETORNA_PROGRAMA(const QString& ppaldo, const QString& tipo, const QString& mes,
                                  const QString& ano, const QString&) {
    // Rebuilds CdsPrograma with one record per program, with TOTALPROG holding the summed year
    // values of its actions, and puts the count and grand total in Sumario. An empty column from
    // colunaPlano switches to register mode (cadastro). That mode cuts the plan at
    // kInicioExercicio and also sums action changes from ppa_acaoalt. With a column, only base
    // 'NV' rows under filtroPlano are read. The fifth parameter is not used.
    recria(CdsPrograma);
    // Sorts the result by TIPOPROGRAMA descending; RETORNA_CAD_INDICADOR later switches this index
    // to PROGRAMA.
    CdsPrograma.setIndexFieldNames("TIPOPROGRAMA");
    CdsPrograma.setIndiceDescendente("TIPOPROGRAMA");
    const QString coluna = colunaPlano(ppaldo);
    const QString filtro = filtroPlano(coluna);
    const bool cadastro = coluna.isEmpty();
    QString dtini, dtfim;
    // The period bounds stay empty unless both mes and ano are given, in which case Quadrimestre
    // is asked for them; only the 'A' branch reads them.
    if (!mes.isEmpty() && !ano.isEmpty())
        Quadrimestre(mes, ano, dtini, dtfim);

    TValor total;
    if (tipo == QLatin1String("R") || tipo == QLatin1String("I")) {
        QString sql;
        // Three cases. Register mode with 'R' takes programs whose B.REENVIO is 'S'. Register mode
        // with 'I' unites base 'NV' rows not excluded at kInicioExercicio with 'IN' rows from laws
        // up to that cutoff. With a plan column, 'R' and 'I' both take only the filtered 'NV'
        // rows.
        if (tipo == QLatin1String("R") && cadastro)
            sql = selecaoPrograma(255) + "WHERE B.REENVIO = 'S'";
        else if (tipo == QLatin1String("I") && cadastro)
            sql = selecaoPrograma(256) + "WHERE A.TIPO_LANC = 'NV' " + filtro +
                  naoExcluidoPrograma(kInicioExercicio) + "UNION ALL " + selecaoPrograma(256) +
                  "WHERE A.TIPO_LANC = 'IN' " + filtro + "AND A.CODLEI IN " + leisAte(kInicioExercicio) +
                  " " + naoExcluidoPrograma(kInicioExercicio);
        else
            sql = selecaoPrograma(256) + "WHERE A.TIPO_LANC = 'NV' " + filtro;
        reabre(CdsProg, sql);
        // Four per-year sums; each query below appends its own FROM and WHERE parts, so the same
        // column list serves every action source.
        const QString somas =
            QStringLiteral("select sum(a.ano1) as ano1, sum(a.ano2) as ano2, sum(a.ano3) as ano3, "
                           "sum(a.ano4) as ano4 ");
        // Each program row becomes one CdsPrograma record; TIPOPROGRAMA and OPERACAO are not set
        // in this variant.
        for (CdsProg.first(); !CdsProg.eof(); CdsProg.next()) {
            CdsPrograma.append();
            CdsPrograma.setFieldValue("CODPROG", CdsProg.fieldByName("CODPROG"));
            CdsPrograma.setFieldValue("PROGRAMA", CdsProg.asString("PROGRAMA"));
            CdsPrograma.setFieldValue("NOMEPROGRAMA", CdsProg.asString("NOME"));
            CdsPrograma.setFieldValue("UG", codigo(CdsProg.fieldByName("UG")));
            CdsPrograma.setFieldValue("UO", codigo(CdsProg.fieldByName("UO")));
            CdsPrograma.setFieldValue("UE", codigo(CdsProg.fieldByName("UE")));
            CdsPrograma.setFieldValue("OBJETIVO", CdsProg.asString("OBJETIVO"));
            CdsPrograma.setFieldValue("JUSTIFICATIVA", CdsProg.asString("JUSTIF"));
            // Binds the current program to :CODPROG in each per-program sum query.
            const QVariantMap p{{"CODPROG", CdsProg.fieldByName("CODPROG")}};
            TValor soma;
            // In register mode the program total adds three sources, each reopened into dm_.CdsAux
            // in turn: 'IN' actions from laws up to kInicioExercicio, base 'NV' actions, and
            // ppa_acaoalt rows for the program's actions from those laws. All three skip actions
            // excluded by the cutoff. Example: sources summing to 100, 50 and 10 give TOTALPROG
            // 160.
            if (cadastro) {
                reabre(dm_.CdsAux,
                       somas + "from ppa_acoes a where a.codprog = :CODPROG and a.tipo_lanc = 'IN' " +
                           naoExcluidaAcao("a", kInicioExercicio) + "and a.codlei in " +
                           leisAte(kInicioExercicio),
                       p);
                soma += somaAnos(dm_.CdsAux);
                reabre(dm_.CdsAux,
                       somas + "from ppa_acoes a where a.codprog = :CODPROG and a.tipo_lanc = 'NV' " +
                           naoExcluidaAcao("a", kInicioExercicio),
                       p);
                soma += somaAnos(dm_.CdsAux);
                reabre(dm_.CdsAux,
                       somas +
                           "from ppa_acaoalt a inner join ppa_acoes b on b.codacao = a.codacao where "
                           "b.codprog = "
                           ":CODPROG " +
                           naoExcluidaAcao("a", kInicioExercicio) + "and a.codlei in " +
                           leisAte(kInicioExercicio),
                       p);
                soma += somaAnos(dm_.CdsAux);
            } else {
                // With a plan column only the program's 'NV' actions count, with no exclusion or
                // law filter.
                reabre(dm_.CdsAux,
                       somas + "from ppa_acoes a where a.codprog = :CODPROG and a.tipo_lanc = 'NV' ", p);
                soma += somaAnos(dm_.CdsAux);
            }
            CdsPrograma.setFieldValue("TOTALPROG", campo(soma));
            CdsPrograma.post();
            total += soma;
        }
    } else if (tipo == QLatin1String("A")) {
        // The 'A' variant also carries TIPO and an OPERACAO tag per row. OBJETIVO and
        // JUSTIFICATIVA are cut to their first 255 characters and cast, so both columns have a
        // fixed width.
        const QString selecao =
            QStringLiteral(
                "SELECT DISTINCT A.CODPROG,A.PROGRAMA,b.tipo,B.NOME, cast(SUBSTRING(B.OBJETIVO FROM 1 FOR "
                "255) AS VARCHAR(255)) AS OBJETIVO, cast(SUBSTRING(A.JUSTIF FROM 1 FOR 255) AS "
                "VARCHAR(255)) AS JUSTIFICATIVA, ") +
            kCodigosPrograma;
        const QString ateFim = QStringLiteral("CAST(:DTFIM AS DATE)");
        QString sql;
        // Register mode lists 'IN' programs from laws starting inside [DTINI, DTFIM], tagged 'I'.
        // Otherwise it unites two sets, both passed through naoExcluidoPrograma with the DTFIM
        // cutoff and ordered by PROGRAMA (column 2): the filtered 'NV' programs, tagged 'A', and
        // the non-'NV' programs from laws starting by DTFIM, tagged 'I'.
        if (cadastro)
            sql = selecao +
                  ", CAST('I' AS VARCHAR(1)) AS OPERACAO FROM PPA_PROGRAMA A INNER JOIN TABPROGRAMA B ON "
                  "B.PROGRAMA = A.PROGRAMA INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI "
                  "WHERE A.TIPO_LANC = 'IN' AND C.DTINIALT >= :DTINI AND C.DTINIALT <= :DTFIM ";
        else
            sql = selecao +
                  ", CAST('A' AS VARCHAR(1)) AS OPERACAO FROM PPA_PROGRAMA A INNER JOIN TABPROGRAMA B ON "
                  "B.PROGRAMA = A.PROGRAMA WHERE A.TIPO_LANC = 'NV' " +
                  filtro + naoExcluidoPrograma(ateFim) + "UNION ALL " + selecao +
                  ", CAST('I' AS VARCHAR(1)) AS OPERACAO FROM PPA_PROGRAMA A INNER JOIN TABPROGRAMA B ON "
                  "B.PROGRAMA = "
                  "A.PROGRAMA INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI WHERE A.TIPO_LANC <> 'NV' AND "
                  "C.DTINIALT <= :DTFIM " +
                  filtro + naoExcluidoPrograma(ateFim) + "order by 2 asc ";
        reabre(CdsProg, sql, {{"DTINI", data(dtini)}, {"DTFIM", data(dtfim)}});
        // By default a program's value is the sum of all four year columns, each null read as
        // zero, and the whole is zero when no action matches.
        QString expr =
            QStringLiteral("COALESCE(SUM(COALESCE(A.ANO1,0))+SUM(COALESCE(A.ANO2,0))+SUM(COALESCE(A.ANO3,0))+"
                           "SUM(COALESCE(A.ANO4,0)),0)");
        // For the LDO only one year counts. The column name from CAMPO_LDO is spliced into the
        // SQL, so it is first checked against the four year columns; anything else raises
        // TErroZeltra. Example: ANO2 yields COALESCE(SUM(A.ANO2),0).
        if (coluna == QLatin1String("LDO")) {
            const QString campo = CAMPO_LDO("CAMPO");
            if (!QStringList{"ANO1", "ANO2", "ANO3", "ANO4"}.contains(campo))
                throw TErroZeltra(
                    QStringLiteral("Lei do PPA ou da LDO não cadastrada, ou ano da LDO fora do PPA: "
                                   "programas da LDO sem coluna de valor."));
            expr = "COALESCE(SUM(A." + campo + "),0)";
        }
        // Drops actions that have an 'EX' change under a law starting on or before DTFIM.
        const QString naoExcluida =
            "AND A.CODACAO NOT IN (SELECT PPA_ACAOALT.CODACAO FROM PPA_ACAOALT INNER JOIN "
            "PPA_CADASTRO ON PPA_CADASTRO.CODLEI = PPA_ACAOALT.CODLEI WHERE "
            "PPA_ACAOALT.SITUACAO = 'EX' AND PPA_CADASTRO.DTINIALT <= :DTFIM) ";
        // Limits rows to laws of type 'AL' starting on or before DTFIM.
        const QString leisAl = "AND A.CODLEI IN (SELECT PPA_CADASTRO.CODLEI FROM PPA_CADASTRO WHERE "
                               "PPA_CADASTRO.TIPO_LANC = 'AL' AND PPA_CADASTRO.DTINIALT <= :DTFIM) ";
        for (CdsProg.first(); !CdsProg.eof(); CdsProg.next()) {
            CdsPrograma.append();
            CdsPrograma.setFieldValue("CODPROG", CdsProg.fieldByName("CODPROG"));
            CdsPrograma.setFieldValue("PROGRAMA", CdsProg.asString("PROGRAMA"));
            CdsPrograma.setFieldValue("UG", codigo(CdsProg.fieldByName("UG")));
            CdsPrograma.setFieldValue("UO", codigo(CdsProg.fieldByName("UO")));
            CdsPrograma.setFieldValue("UE", codigo(CdsProg.fieldByName("UE")));
            CdsPrograma.setFieldValue("NOMEPROGRAMA", CdsProg.asString("NOME"));
            CdsPrograma.setFieldValue("OBJETIVO", CdsProg.asString("OBJETIVO"));
            CdsPrograma.setFieldValue("JUSTIFICATIVA", CdsProg.asString("JUSTIFICATIVA"));
            CdsPrograma.setFieldValue("TIPOPROGRAMA", CdsProg.asString("TIPO"));
            CdsPrograma.setFieldValue("OPERACAO", CdsProg.asString("OPERACAO"));
            // DTFIM is bound along with CODPROG because naoExcluida and leisAl both read it.
            const QVariantMap p{{"CODPROG", CdsProg.fieldByName("CODPROG")}, {"DTFIM", data(dtfim)}};
            TValor soma;
            // The program total adds three queries, run in turn through CdsAux2: its 'NV' actions,
            // its 'IN' actions from 'AL' laws, and its ppa_acaoalt rows from 'AL' laws. Each
            // leaves out actions excluded by DTFIM.
            for (const QString& soma1 :
                 {"SELECT " + expr +
                      " AS VALOR FROM PPA_ACOES A WHERE A.CODPROG = :CODPROG AND A.TIPO_LANC = 'NV' " +
                      naoExcluida,
                  "SELECT " + expr +
                      " AS VALOR FROM PPA_ACOES A WHERE A.CODPROG = :CODPROG AND A.TIPO_LANC = 'IN' " +
                      leisAl + naoExcluida,
                  "SELECT " + expr + " AS VALOR FROM PPA_ACAOALT A WHERE A.CODPROG = :CODPROG " + leisAl +
                      naoExcluida}) {
                reabre(CdsAux2, soma1, p);
                soma += CdsAux2.asValor("VALOR");
            }
            CdsPrograma.setFieldValue("TOTALPROG", campo(soma));
            CdsPrograma.post();
            total += soma;
        }
        // After all programs are listed, each one whose TABPROGRAMA row has REENVIO = 'S' gets
        // TIPOREENVIO as its OPERACAO, replacing the 'I' or 'A' tag. Flagged programs not in
        // CdsPrograma are ignored.
        reabre(dm_.CdsAux, "SELECT * FROM TABPROGRAMA WHERE REENVIO = 'S' ");
        for (dm_.CdsAux.first(); !dm_.CdsAux.eof(); dm_.CdsAux.next())
            if (CdsPrograma.locate("PROGRAMA", {dm_.CdsAux.asString("PROGRAMA")})) {
                CdsPrograma.edit();
                CdsPrograma.setFieldValue("OPERACAO", dm_.CdsAux.asString("TIPOREENVIO"));
                CdsPrograma.post();
            }
    }
    // The summary is written only for the three known variants; for any other tipo CdsPrograma is
    // left empty and Sumario untouched.
    if (tipo == QLatin1String("R") || tipo == QLatin1String("I") || tipo == QLatin1String("A")) {
        editaSumario();
        Sumario.setFieldValue("QTDPROGRAMAS", CdsPrograma.recordCount());
        Sumario.setFieldValue("TOTALPROGRAMA", campo(total));
    }
    CdsPrograma.first();
}

void TdmInicial::RETORNA_META_PPA(const QString&, const QString& programa, const QString& lei,
                                  const QString& tipo, const QString& mes, const QString& ano,
                                  const QString& dtini, const QString& dtfim, bool ateMes) {
    // Rebuilds CdsMetasPPA with the goals of one program. Each goal's indices and year values are
    // its own sums plus the sums of its changes in PPA_METAALT, both limited by the same law
    // cutoff. The first parameter is unused, and programa and lei go through toInt, which gives 0
    // for text that is not a number.
    recria(CdsMetasPPA);
    QString ini = dtini, fim = dtfim;
    // A year without a month (re-send registers) names no period.
    if (!mes.isEmpty() && !ano.isEmpty())
        Quadrimestre(mes, ano, ini, fim);
    // Sets the cutoff passed to leisAte. 'I' uses kInicioExercicio. 'A' uses the period end when
    // ateMes is set, otherwise the start date of the law bound to :LEI. Any other tipo returns
    // with CdsMetasPPA empty.
    QString corte;
    if (tipo == QLatin1String("I"))
        corte = kInicioExercicio;
    else if (tipo == QLatin1String("A"))
        corte = ateMes ? QStringLiteral("CAST(:DTFIM AS DATE)")
                       : QStringLiteral(
                             "(SELECT PPA_CADASTRO.DTINIALT FROM PPA_CADASTRO WHERE PPA_CADASTRO.CODLEI = "
                             ":LEI)");
    else {
        CdsMetasPPA.first();
        return;
    }
    // Six summed columns, each zero when no row matches, shared by the goal query and the change
    // query so the fields line up for the addition below.
    const QString somas = QStringLiteral(
        "COALESCE(SUM(A.INDICER),0) AS INDICER, COALESCE(SUM(A.INDICEF),0) AS INDICEF, "
        "COALESCE(SUM(A.ANO1),0) AS ANO1, "
        "COALESCE(SUM(A.ANO2),0) AS ANO2, COALESCE(SUM(A.ANO3),0) AS ANO3, COALESCE(SUM(A.ANO4),0) AS ANO4 ");
    // Goals with an 'EX' change under a law within the cutoff are left out of both queries.
    const QString excluidas =
        "(SELECT Z.CODMETA FROM PPA_METAALT Z WHERE Z.SITUACAO = 'EX' AND Z.CODLEI IN " + leisAte(corte) +
        ")";
    // One map serves every query here; CODMETA is added per goal below and replaces the previous
    // value on each pass.
    QVariantMap p{{"CODPROG", programa.toInt()}, {"DTFIM", data(fim)}, {"LEI", lei.toInt()}};
    // Takes goals of the program that are 'NV', or 'IN' from laws within the cutoff, grouped so
    // that each goal gives one row.
    reabre(
        CdsProg,
        "SELECT A.CODMETA, A.CODTCE, A.DESCRICAO, A.UNIDADE, " + somas +
            "FROM PPA_METAS A INNER JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG WHERE A.CODPROG = :CODPROG "
            "AND (A.TIPO_LANC = 'NV' OR (A.TIPO_LANC = 'IN' AND A.CODLEI IN " +
            leisAte(corte) + ")) AND A.CODMETA NOT IN " + excluidas +
            " GROUP BY A.CODMETA, A.CODTCE, A.DESCRICAO, A.UNIDADE ",
        p);
    for (CdsProg.first(); !CdsProg.eof(); CdsProg.next()) {
        p.insert("CODMETA", CdsProg.fieldByName("CODMETA"));
        // Sums the goal's changes under the same laws; with no GROUP BY this yields one row, and
        // COALESCE keeps every column at zero when there are no changes.
        reabre(dm_.CdsAux,
               "SELECT " + somas + "FROM PPA_METAALT A WHERE A.CODMETA = :CODMETA AND A.CODLEI IN " +
                   leisAte(corte) + " AND A.CODMETA NOT IN " + excluidas,
               p);
        CdsMetasPPA.append();
        CdsMetasPPA.setFieldValue("CODPROG", programa.toInt());
        CdsMetasPPA.setFieldValue("codmeta", CdsProg.asString("CODMETA"));
        CdsMetasPPA.setFieldValue("codtce", CdsProg.fieldByName("CODTCE"));
        CdsMetasPPA.setFieldValue("INDICADOR", CdsProg.asString("DESCRICAO"));
        CdsMetasPPA.setFieldValue("UNIDADEMEDIDA", CdsProg.asString("UNIDADE"));
        // Example: INDICER 5 on the goal and 2 in its changes gives 7 in the report.
        for (const char* f : {"INDICER", "INDICEF", "ANO1", "ANO2", "ANO3", "ANO4"})
            CdsMetasPPA.setFieldValue(f, campo(CdsProg.asValor(f) + dm_.CdsAux.asValor(f)));
        CdsMetasPPA.post();
    }
    CdsMetasPPA.first();
}

void TdmInicial::RETORNA_ACAO(const QString& ppaldo, const QString&, const QString& tipo, const QString& mes,
                              const QString& ano, const QString& dtini, const QString& dtfim, bool) {
    // Rebuilds CdsAcao from one query into CdsProg and hands each row to acrescentaAcao. OPERACAO
    // is empty for 'I' and 'R' and is 'I' for 'A'. The second parameter and the last flag are
    // unused, and only the 'A' query reads ini and fim.
    recria(CdsAcao);
    QString ini = dtini, fim = dtfim;
    if (!mes.isEmpty() && !ano.isEmpty())
        Quadrimestre(mes, ano, ini, fim);
    QString filtro = filtroPlano(colunaPlano(ppaldo));
    // For 'R' the plan filter is narrowed to project-activities whose TABPROJATIV row has REENVIO
    // = 'S'.
    if (tipo == QLatin1String("R"))
        filtro += QStringLiteral(" AND B.REENVIO = 'S' ");
    const QString selecao =
        QStringLiteral("SELECT A.CODACAO, A.PROJATIV, B.TIPO, B.NOME, B.INDICADOR, B.UNIDADE FROM "
                       "PPA_ACOES A INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV INNER JOIN "
                       "PPA_PROGRAMA C ON C.CODPROG = A.CODPROG ");
    // Leaves out actions with an 'EX' change under any law up to kInicioExercicio.
    const QString naoExcluida =
        "AND A.CODACAO NOT IN (SELECT Z.CODACAO FROM PPA_ACAOALT Z WHERE Z.SITUACAO = 'EX' "
        "AND Z.CODLEI IN " +
        leisAte(kInicioExercicio) + ") ";
    QString operacao;
    // 'I' unites base 'NV' actions with 'IN' actions from laws up to kInicioExercicio, both arms
    // without excluded actions. UNION drops rows repeated across the arms, and the whole result is
    // ordered by PROJATIV.
    if (tipo == QLatin1String("I"))
        reabre(CdsProg, selecao + "WHERE A.TIPO_LANC = 'NV' " + filtro + naoExcluida + "UNION " + selecao +
                            "WHERE A.TIPO_LANC = 'IN' " + filtro + "AND A.CODLEI IN " +
                            leisAte(kInicioExercicio) + " " + naoExcluida + "ORDER BY 2 ASC");
    else if (tipo == QLatin1String("R"))
        reabre(
            CdsProg,
            "SELECT DISTINCT A.CODACAO, A.PROJATIV, B.TIPO, B.NOME, B.INDICADOR, B.UNIDADE FROM PPA_ACOES A "
            "INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV INNER JOIN PPA_PROGRAMA C ON C.CODPROG = "
            "A.CODPROG WHERE A.TIPO_LANC IN ('IN','NV') " +
                filtro + "ORDER BY 2 ASC");
    else if (tipo == QLatin1String("A")) {
        // 'A' lists project-activities brought in by an 'IN' law starting inside the period. The
        // two NOT EXISTS clauses drop any that also have a 'NV' action, or an 'IN' action from a
        // law starting before DTINI.
        operacao = QStringLiteral("I");
        reabre(
            CdsProg,
            "SELECT DISTINCT A.PROJATIV, B.TIPO, B.NOME, B.INDICADOR, B.UNIDADE FROM PPA_ACOES A INNER JOIN "
            "TABPROJATIV B ON B.PROJATIV = A.PROJATIV INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG "
            "INNER JOIN "
            "PPA_CADASTRO D ON D.CODLEI = A.CODLEI WHERE A.TIPO_LANC = 'IN' AND D.DTINIALT >= :DTINI AND "
            "D.DTINIALT <= :DTFIM "
            "AND NOT EXISTS (SELECT Z.CODACAO FROM PPA_ACOES Z INNER JOIN PPA_CADASTRO Y ON Y.CODLEI = "
            "Z.CODLEI "
            "WHERE Z.PROJATIV = A.PROJATIV AND Z.TIPO_LANC = 'NV') "
            "AND NOT EXISTS (SELECT Z.CODACAO FROM PPA_ACOES Z INNER JOIN PPA_CADASTRO Y ON Y.CODLEI = "
            "Z.CODLEI "
            "WHERE Z.PROJATIV = A.PROJATIV AND Z.TIPO_LANC = 'IN' AND Y.DTINIALT < :DTINI) ",
            {{"DTINI", data(ini)}, {"DTFIM", data(fim)}});
    } else {
        CdsAcao.first();
        return;
    }
    for (CdsProg.first(); !CdsProg.eof(); CdsProg.next())
        acrescentaAcao(CdsProg, "NOME", operacao);
    // Only the 'I' and 'R' variants, which leave operacao empty, store the action count in
    // Sumario.
    if (operacao.isEmpty()) {
        editaSumario();
        Sumario.setFieldValue("QTDACAO", CdsAcao.recordCount());
    }
    CdsAcao.first();
}

void TdmInicial::RETORNA_CAD_INDICADOR(const QString& tipo, const QString& dataI, const QString& dataF) {
    // Rebuilds two linked datasets: one CdsCadIndicadorPai record per program number and one
    // CdsCadIndicador record per goal row, linked by NumeroPrograma.
    recria(CdsCadIndicadorPai);
    recria(CdsCadIndicador);
    QString fim = dataF;
    // For 'I' the end date becomes the first of January of the year exercicioCadcli returns, so
    // 'IN' goals count only from laws starting by then.
    if (tipo == QLatin1String("I"))
        fim = "01.01." + exercicioCadcli();
    const QString selecao = QStringLiteral("select A.CODMETA, A.CODTCE, b.programa as numeroprograma, "
                                           "a.descricao as NOMEINDICADOR, a.unidade as "
                                           "unidademedida from ppa_metas a inner join ppa_programa b on "
                                           "b.codprog = a.codprog inner join ppa_cadastro c "
                                           "on c.codlei = a.codlei ");
    // Leaves out goals with an 'EX' change under laws up to kInicioExercicio; only the 'I' and 'A'
    // queries use it.
    const QString naoExcluida =
        "AND A.CODMETA NOT IN (SELECT Z.CODMETA FROM PPA_METAALT Z WHERE Z.CODLEI IN " +
        leisAte(kInicioExercicio) + " AND Z.SITUACAO = 'EX') ";
    const QVariantMap p{{"DATAI", data(dataI)}, {"DATAF", data(fim)}};
    // 'I' takes base 'NV' goals plus 'IN' goals from laws starting by DATAF. 'A' takes only 'IN'
    // goals from laws starting inside [DATAI, DATAF]. 'R' takes goals with REENVIO = 'S'. Any
    // other tipo keeps whatever query CdsAux3 already holds and opens it if needed. The three
    // queries are ordered by CODMETA.
    if (tipo == QLatin1String("I"))
        reabre(CdsAux3,
               selecao + "where ((a.tipo_lanc = 'NV') or (a.tipo_lanc = 'IN' and c.dtinialt <= :DATAF)) " +
                   naoExcluida + "order by 1 ",
               p);
    else if (tipo == QLatin1String("A"))
        reabre(CdsAux3,
               selecao + "where ((a.tipo_lanc = 'IN' and c.dtinialt >= :DATAI and c.dtinialt <= :DATAF)) " +
                   naoExcluida + "order by 1 ",
               p);
    else if (tipo == QLatin1String("R"))
        reabre(CdsAux3, selecao + "where a.reenvio = 'S' order by 1 ");
    else if (!CdsAux3.active())
        CdsAux3.open();
    // Replaces the descending TIPOPROGRAMA index that RETORNA_PROGRAMA set on CdsPrograma.
    if (CdsPrograma.active())
        CdsPrograma.setIndexFieldNames("PROGRAMA");
    CdsCadIndicadorPai.setIndexFieldNames("NUMEROPROGRAMA");
    for (CdsAux3.first(); !CdsAux3.eof(); CdsAux3.next()) {
        const QString numero = CdsAux3.asString("NUMEROPROGRAMA");
        // Except for 'R', indicators of a program already in CdsPrograma are skipped, so after
        // RETORNA_PROGRAMA only programs missing from that list get indicators. When CdsPrograma
        // is not open nothing is skipped.
        if (tipo != QLatin1String("R") && CdsPrograma.active() && CdsPrograma.locate("PROGRAMA", {numero}))
            continue;
        // A parent record is added once per program number; later indicators of the same program
        // find it and add only a child record.
        if (!CdsCadIndicadorPai.locate("NUMEROPROGRAMA", {numero})) {
            CdsCadIndicadorPai.append();
            CdsCadIndicadorPai.setFieldValue("NumeroPrograma", numero);
            CdsCadIndicadorPai.post();
        }
        CdsCadIndicador.append();
        CdsCadIndicador.setFieldValue("CodigoIndicador", CdsAux3.asString("CODTCE"));
        CdsCadIndicador.setFieldValue("NumeroPrograma", numero);
        CdsCadIndicador.setFieldValue("NomeIndicador", CdsAux3.asString("NOMEINDICADOR"));
        CdsCadIndicador.setFieldValue("UnidadeMedida", CdsAux3.asString("UNIDADEMEDIDA"));
        CdsCadIndicador.post();
    }
    CdsCadIndicadorPai.first();
    CdsCadIndicador.first();
    // locate moved CdsPrograma's cursor, so it is put back on the first record.
    if (CdsPrograma.active())
        CdsPrograma.first();
}

// ---------------------------------------------------------------------------------------------
// PPA action data and revenue

void TdmInicial::RETORNA_DADOSACAO(const QString& ppaldo, const QString&, const QString& tipo,
                                   const QString& mes, const QString& ano, const QString& dtini,
                                   const QString& dtfim, bool) {
    // Rebuilds CdsDadosAcao with one record per classification: the CODZELTRA codes of TABEMPRESA,
    // TABORGAO and TABUNIDADE plus PROGRAMA and PROJATIV, joined by dots. Each record holds four
    // goal fields and four year values. A plan column is required. 'A' is handed to
    // dadosAcaoAtualizados, 'I' is built here from base 'NV' actions, and any other tipo leaves
    // the dataset empty.
    recria(CdsDadosAcao);
    QString ini = dtini, fim = dtfim;
    if (!mes.isEmpty() && !ano.isEmpty())
        Quadrimestre(mes, ano, ini, fim);
    const QString coluna = colunaPlano(ppaldo);
    if (coluna.isEmpty())
        throw TErroZeltra(QStringLiteral("Dados das ações pedem o documento PPA ou LDO."));
    if (tipo == QLatin1String("A")) {
        dadosAcaoAtualizados(coluna, fim);
        return;
    }
    if (tipo != QLatin1String("I")) {
        CdsDadosAcao.first();
        return;
    }
    // The classification key, used both to merge rows below and to bind :FUNCIONAL in the
    // goal-action query.
    const QString funcional =
        QStringLiteral("D.CODZELTRA||'.'||E.CODZELTRA||'.'||F.CODZELTRA||'.'||C.PROGRAMA||'.'||A.PROJATIV");
    // Keeps 'NV' actions whose program is marked 'S' in the plan column; arg puts the column name
    // into the SQL.
    const QString origem = QStringLiteral("FROM PPA_ACOES A INNER JOIN TABPROJATIV B ON B.PROJATIV = "
                                          "A.PROJATIV INNER JOIN PPA_PROGRAMA C ON C.CODPROG = "
                                          "A.CODPROG LEFT JOIN TABEMPRESA D ON D.EMPRESA = A.EMPRESA LEFT "
                                          "JOIN TABORGAO E ON E.PODER = A.PODER AND "
                                          "E.ORGAO = A.ORGAO LEFT JOIN TABUNIDADE F ON F.PODER = A.PODER AND "
                                          "F.ORGAO = A.ORGAO AND F.UNIDADE = A.UNIDADE "
                                          "WHERE A.TIPO_LANC = 'NV' AND C.%1 = 'S' ")
                               .arg(coluna);
    const QString metas =
        QStringLiteral("COALESCE(SUM(A.META1),0) AS META1, COALESCE(SUM(A.META2),0) AS META2, "
                       "COALESCE(SUM(A.META3),0) AS META3, COALESCE(SUM(A.META4),0) AS META4, ");
    // Groups rows per action and classification. With SOMAMETA the goal sums are selected too and
    // rows are ordered by CODACAO. Otherwise column 8 is ANO1, and rows are ordered by that value.
    reabre(CdsProg,
           "SELECT A.CODACAO, D.CODZELTRA AS UG, E.CODZELTRA AS UO, F.CODZELTRA AS UE, C.PROGRAMA, "
           "A.PROJATIV, " +
               funcional + " AS FUNCIONAL, " + (SOMAMETA ? metas : QString()) +
               "cast(COALESCE(SUM(A.ANO1),0) as numeric(14,2)) AS ANO1, cast(COALESCE(SUM(A.ANO2),0) as "
               "numeric(14,2)) AS ANO2, cast(COALESCE(SUM(A.ANO3),0) as numeric(14,2)) AS ANO3, "
               "cast(COALESCE(SUM(A.ANO4),0) as numeric(14,2)) AS ANO4 " +
               origem + "GROUP BY A.CODACAO, D.CODZELTRA, E.CODZELTRA, F.CODZELTRA, C.PROGRAMA, A.PROJATIV " +
               (SOMAMETA ? "ORDER BY 1 ASC" : "ORDER BY 8 ASC"));
    TValor total;
    // Rows sharing a classification are merged into one record by a linear scan of CdsDadosAcao.
    // An empty classification never matches, so each such row gets its own record. Example: two
    // actions with the same FUNCIONAL and ANO1 of 10 and 15 give one record with VALOR1 25.
    for (CdsProg.first(); !CdsProg.eof(); CdsProg.next()) {
        const QString f = CdsProg.asString("FUNCIONAL");
        bool existe = false;
        for (CdsDadosAcao.first(); !CdsDadosAcao.eof(); CdsDadosAcao.next())
            if (!f.isEmpty() && CdsDadosAcao.asString("FUNCIONAL") == f) {
                existe = true;
                break;
            }
        if (!existe) {
            CdsDadosAcao.append();
            CdsDadosAcao.setFieldValue("ORGAO", codigo(CdsProg.fieldByName("UG")));
            CdsDadosAcao.setFieldValue("UO", codigo(CdsProg.fieldByName("UO")));
            CdsDadosAcao.setFieldValue("UE", codigo(CdsProg.fieldByName("UE")));
            CdsDadosAcao.setFieldValue("PROGRAMA", CdsProg.asString("PROGRAMA"));
            CdsDadosAcao.setFieldValue("PROJATIV", CdsProg.asString("PROJATIV"));
            CdsDadosAcao.setFieldValue("FUNCIONAL", CdsProg.fieldByName("FUNCIONAL"));
            // With SOMAMETA, goals are summed over all actions of the classification and no goal
            // action is named (CODACAOMETA 0).
            if (SOMAMETA) {
                CdsDadosAcao.setFieldValue("CODACAOMETA", 0);
                for (const char* m : {"META1", "META2", "META3", "META4"})
                    CdsDadosAcao.setFieldValue(m, campo(CdsProg.asValor(m)));
            } else {
                // Without SOMAMETA the goals come from a single action: the lowest CODACAO in the
                // classification whose goal sums are not all zero. metas.chopped(2) drops the
                // trailing comma and space, since no column follows the goals here. When no action
                // qualifies, CODACAOMETA stays unset.
                reabre(dm_.CdsAux,
                       "SELECT first 1 A.CODACAO, " + metas.chopped(2) + " " + origem + "AND " + funcional +
                           " = :FUNCIONAL GROUP BY A.CODACAO HAVING (COALESCE(SUM(A.META1),0) <> 0 or "
                           "COALESCE(SUM(A.META2),0) <> 0 or COALESCE(SUM(A.META3),0) <> 0 or "
                           "COALESCE(SUM(A.META4),0) <> 0) ORDER BY 1 ASC ",
                       {{"FUNCIONAL", f}});
                if (!dm_.CdsAux.isEmpty())
                    CdsDadosAcao.setFieldValue("CODACAOMETA", dm_.CdsAux.fieldByName("CODACAO"));
                for (const char* m : {"META1", "META2", "META3", "META4"})
                    CdsDadosAcao.setFieldValue(m, campo(valor(dm_.CdsAux, m)));
            }
            for (int k = 1; k <= 4; ++k)
                CdsDadosAcao.setFieldValue(QStringLiteral("VALOR%1").arg(k),
                                           campo(CdsProg.asValor(QStringLiteral("ANO%1").arg(k))));
            CdsDadosAcao.post();
        } else {
            CdsDadosAcao.edit();
            for (int k = 1; k <= 4; ++k) {
                if (SOMAMETA) {
                    const QString m = QStringLiteral("META%1").arg(k);
                    CdsDadosAcao.setFieldValue(m, campo(CdsDadosAcao.asValor(m) + CdsProg.asValor(m)));
                }
                const QString v = QStringLiteral("VALOR%1").arg(k);
                CdsDadosAcao.setFieldValue(
                    v, campo(CdsDadosAcao.asValor(v) + CdsProg.asValor(QStringLiteral("ANO%1").arg(k))));
            }
            CdsDadosAcao.post();
        }
        // Every source row's somaAnos result counts toward the total, whether the row opened a
        // record or was merged.
        total += somaAnos(CdsProg);
    }
    editaSumario();
    Sumario.setFieldValue("QTDDADOSACAO", CdsDadosAcao.recordCount());
    Sumario.setFieldValue("TOTALACAO", campo(total));
    CdsDadosAcao.first();
}

void TdmInicial::RETORNA_RECEITA() {
    // Rebuilds CdsReceita with the year values of ppa_receita rows of tipo 'C', grouped by the
    // first two characters of the revenue code and by ADM, and writes TOTALRECEITA.
    recria(CdsReceita);
    CdsReceita.setIndexFieldNames("codigo;receitadeducao;tipo");
    TValor total;
    // The code is cut to its first two characters and padded with six zeros, so a code starting 11
    // becomes 11000000. Codes starting with 99 are left out. Any other row counts only if its
    // eleventh character is not 0, or if it starts with 9 and its third character is not 0.
    reabre(dm_.CdsAux,
           "select substring(b.codreceita from 1 for 2)||'000000' codigo, a.adm, sum(a.ano1) ano1, "
           "sum(a.ano2) ano2, sum(a.ano3) ano3, sum(a.ano4) ano4 from ppa_receita a inner join ppa_cadrec b "
           "on b.codigo = a.codigo where a.tipo = 'C' and b.codreceita not like '99%' and "
           "((substring(b.codreceita from 11 for 1) <> '0') or (b.codreceita like '9%' and "
           "substring(b.codreceita from 3 for 1) <> '0')) group by 1,2 ");
    for (dm_.CdsAux.first(); !dm_.CdsAux.eof(); dm_.CdsAux.next()) {
        // ADM 'D' maps to DIRETA; any other value maps to INDIRETA.
        const QString tipo = dm_.CdsAux.asString("ADM") == QLatin1String("D") ? QStringLiteral("DIRETA")
                                                                              : QStringLiteral("INDIRETA");
        QString cod = dm_.CdsAux.asString("CODIGO");
        QString deducao = QStringLiteral("1");
        // The 95000000 group is stored under 17000000 with RECEITADEDUCAO 2; the 17000000 group
        // itself keeps 1.
        if (cod == QLatin1String("95000000")) {
            cod = QStringLiteral("17000000");
            deducao = QStringLiteral("2");
        }
        // A record already present for this code, deduction flag and type is extended rather than
        // duplicated, each year growing by this row's value.
        if (CdsReceita.locate("CODIGO;RECEITADEDUCAO;TIPO", {cod, deducao, tipo}))
            CdsReceita.edit();
        else {
            CdsReceita.append();
            CdsReceita.setFieldValue("CODIGO", cod);
            CdsReceita.setFieldValue("RECEITADEDUCAO", deducao);
            CdsReceita.setFieldValue("TIPO", tipo);
        }
        for (const char* a : {"ANO1", "ANO2", "ANO3", "ANO4"})
            CdsReceita.setFieldValue(a, campo(CdsReceita.asValor(a) + dm_.CdsAux.asValor(a)));
        CdsReceita.post();
        // Only rows with RECEITADEDUCAO 1 add to the total, so the 95000000 group is left out of
        // it.
        if (deducao == QLatin1String("1"))
            total += somaAnos(dm_.CdsAux);
    }
    editaSumario();
    Sumario.setFieldValue("TOTALRECEITA", campo(total));
    CdsReceita.first();
}

// The updated plan's action data: base actions and those included up to the period's end, none
// excluded by then, merged by classification, then the changes in force added.
void TdmInicial::dadosAcaoAtualizados(const QString& coluna, const QString& dtfim) {
    // Same classification key as in RETORNA_DADOSACAO, built over the aliases TE, TOR and TU
    // because this origin joins PPA_CADASTRO as D.
    const QString funcional = QStringLiteral(
        "TE.CODZELTRA||'.'||TOR.CODZELTRA||'.'||TU.CODZELTRA||'.'||C.PROGRAMA||'.'||A.PROJATIV");
    const QString origem = QStringLiteral("FROM PPA_ACOES A INNER JOIN TABPROJATIV B ON B.PROJATIV = "
                                          "A.PROJATIV INNER JOIN PPA_PROGRAMA C ON C.CODPROG = "
                                          "A.CODPROG INNER JOIN PPA_CADASTRO D ON D.CODLEI = A.CODLEI LEFT "
                                          "JOIN TABEMPRESA TE ON TE.EMPRESA = A.EMPRESA "
                                          "LEFT JOIN TABORGAO TOR ON TOR.PODER = A.PODER AND TOR.ORGAO = "
                                          "A.ORGAO LEFT JOIN TABUNIDADE TU ON TU.PODER = "
                                          "A.PODER AND TU.ORGAO = A.ORGAO AND TU.UNIDADE = A.UNIDADE ");
    // Drops actions with an 'EX' change under a law starting on or before the kAteFim bound.
    const QString naoExcluida = "AND NOT EXISTS (SELECT Z.CODACAO FROM PPA_ACAOALT Z INNER JOIN PPA_CADASTRO "
                                "Y ON Y.CODLEI = Z.CODLEI WHERE "
                                "Z.CODACAO = A.CODACAO AND Z.SITUACAO = 'EX' AND Y.DTINIALT <= " +
                                kAteFim + ") ";
    const QString plano = QStringLiteral("AND C.%1 = 'S' ").arg(coluna);
    const QString baseNv = "WHERE A.TIPO_LANC = 'NV' " + plano + naoExcluida;
    // 'IN' actions count only from laws starting on or before kAteFim.
    const QString inclusas =
        "WHERE A.TIPO_LANC = 'IN' " + plano + "AND D.DTINIALT <= " + kAteFim + " " + naoExcluida;
    const QString metas =
        QStringLiteral("SUM(A.META1) AS META1, SUM(A.META2) AS META2, SUM(A.META3) AS META3, "
                       "SUM(A.META4) AS META4, ");
    // Builds one arm of the action query for a given WHERE clause. Both arms share their columns,
    // so they can be joined with UNION, which also drops identical rows.
    auto braco = [&](const QString& onde) {
        return "SELECT " + funcional +
               " AS FUNCIONAL, C.PROGRAMA, TE.CODZELTRA AS UG, A.CODACAO, TOR.CODZELTRA AS UO, "
               "TU.CODZELTRA AS UE, A.PROJATIV, " +
               (SOMAMETA ? metas : QString()) +
               "cast(SUM(A.ANO1) as numeric(14,2)) AS ANO1, cast(SUM(A.ANO2) as numeric(14,2)) AS ANO2, "
               "cast(SUM(A.ANO3) as numeric(14,2)) AS ANO3, cast(SUM(A.ANO4) as numeric(14,2)) AS ANO4 " +
               origem + onde +
               "GROUP BY TE.CODZELTRA, TOR.CODZELTRA, TU.CODZELTRA, C.PROGRAMA, A.PROJATIV, A.CODACAO ";
    };
    const QVariantMap fimParam{{"DTFIM", data(dtfim)}};
    reabre(CdsProg, braco(baseNv) + "UNION " + braco(inclusas), fimParam);
    // The goal action of a classification: one with a goal, else one whose goals are all zero.
    auto acaoMeta = [&](const QString& f, bool comMeta) {
        const QString metasUma = QStringLiteral(
            "cast(SUM(A.META1) as numeric(14,2)) AS META1, cast(SUM(A.META2) as numeric(14,2)) AS META2, "
            "cast(SUM(A.META3) as numeric(14,2)) AS META3, cast(SUM(A.META4) as numeric(14,2)) AS META4 ");
        // When comMeta is true, actions with any non-zero goal sum are kept (an OR of <> 0); when
        // false, only those with all four sums zero (an AND of = 0). The caller reads the goals
        // from the current row of dm_.CdsAux.
        const QString filtro = comMeta ? QStringLiteral("<> 0 or ") : QStringLiteral("= 0 and ");
        const QString having = "having (cast(SUM(A.META1) as numeric(14,2)) " + filtro +
                               "cast(SUM(A.META2) as numeric(14,2)) " + filtro +
                               "cast(SUM(A.META3) as numeric(14,2)) " + filtro +
                               "cast(SUM(A.META4) as numeric(14,2)) " + (comMeta ? "<> 0) " : "= 0) ");
        const QString onde = "AND " + funcional + " = :FUNCIONAL GROUP BY A.CODACAO " + having;
        reabre(dm_.CdsAux,
               "SELECT A.CODACAO, " + metasUma + origem + baseNv + onde + "UNION SELECT A.CODACAO, " +
                   metasUma + origem + inclusas + onde,
               {{"FUNCIONAL", f}, {"DTFIM", data(dtfim)}});
    };
    // Merging follows RETORNA_DADOSACAO. The first row of a classification opens a record that
    // also keeps its CODACAO. Later rows add their year values and, with SOMAMETA, their goals. An
    // empty classification never merges.
    for (CdsProg.first(); !CdsProg.eof(); CdsProg.next()) {
        const QString f = CdsProg.asString("FUNCIONAL");
        bool existe = false;
        for (CdsDadosAcao.first(); !CdsDadosAcao.eof(); CdsDadosAcao.next())
            if (!f.isEmpty() && CdsDadosAcao.asString("FUNCIONAL") == f) {
                existe = true;
                break;
            }
        if (existe) {
            CdsDadosAcao.edit();
            for (int k = 1; k <= 4; ++k) {
                const QString m = QStringLiteral("META%1").arg(k), v = QStringLiteral("VALOR%1").arg(k);
                if (SOMAMETA)
                    CdsDadosAcao.setFieldValue(m, campo(CdsDadosAcao.asValor(m) + CdsProg.asValor(m)));
                CdsDadosAcao.setFieldValue(
                    v, campo(CdsDadosAcao.asValor(v) + CdsProg.asValor(QStringLiteral("ANO%1").arg(k))));
            }
        } else {
            CdsDadosAcao.append();
            CdsDadosAcao.setFieldValue("ORGAO", codigo(CdsProg.fieldByName("UG")));
            CdsDadosAcao.setFieldValue("UO", codigo(CdsProg.fieldByName("UO")));
            CdsDadosAcao.setFieldValue("UE", codigo(CdsProg.fieldByName("UE")));
            CdsDadosAcao.setFieldValue("PROGRAMA", CdsProg.asString("PROGRAMA"));
            CdsDadosAcao.setFieldValue("PROJATIV", CdsProg.asString("PROJATIV"));
            CdsDadosAcao.setFieldValue("FUNCIONAL", CdsProg.fieldByName("FUNCIONAL"));
            CdsDadosAcao.setFieldValue("CODACAO", CdsProg.fieldByName("CODACAO"));
            if (SOMAMETA) {
                CdsDadosAcao.setFieldValue("CODACAOMETA", 0);
                for (const char* m : {"META1", "META2", "META3", "META4"})
                    CdsDadosAcao.setFieldValue(m, campo(CdsProg.asValor(m)));
            } else {
                // Without SOMAMETA the goal action is one with goals, falling back to one whose
                // goals are all zero. If neither exists, CODACAOMETA is left unset.
                acaoMeta(f, true);
                if (dm_.CdsAux.isEmpty())
                    acaoMeta(f, false);
                if (!dm_.CdsAux.isEmpty())
                    CdsDadosAcao.setFieldValue("CODACAOMETA", dm_.CdsAux.fieldByName("CODACAO"));
                for (const char* m : {"META1", "META2", "META3", "META4"})
                    CdsDadosAcao.setFieldValue(m, campo(valor(dm_.CdsAux, m)));
            }
            for (int k = 1; k <= 4; ++k)
                CdsDadosAcao.setFieldValue(QStringLiteral("VALOR%1").arg(k),
                                           campo(CdsProg.asValor(QStringLiteral("ANO%1").arg(k))));
        }
        // Posts either the edited record or the appended one.
        CdsDadosAcao.post();
    }

    // Selects changes marked 'AL' from laws starting by DTFIM, on actions with no 'EX' change by
    // then. They are joined back to the action and its program so the same classification key can
    // be built from C and D.
    const QString alteracoes = QStringLiteral(
        "FROM PPA_ACAOALT A INNER JOIN PPA_CADASTRO B ON B.CODLEI = A.CODLEI INNER JOIN PPA_ACOES C ON "
        "C.CODACAO = "
        "A.CODACAO INNER JOIN PPA_PROGRAMA D ON D.CODPROG = C.CODPROG LEFT JOIN TABEMPRESA TE ON TE.EMPRESA "
        "= C.EMPRESA "
        "LEFT JOIN TABORGAO TOR ON TOR.PODER = C.PODER AND TOR.ORGAO = C.ORGAO LEFT JOIN TABUNIDADE TU ON "
        "TU.PODER = "
        "C.PODER AND TU.ORGAO = C.ORGAO AND TU.UNIDADE = C.UNIDADE WHERE A.SITUACAO = 'AL' AND NOT EXISTS "
        "(SELECT "
        "Z.CODACAO FROM PPA_ACAOALT Z INNER JOIN PPA_CADASTRO Y ON Y.CODLEI = Z.CODLEI WHERE Z.CODACAO = "
        "A.CODACAO AND "
        "Z.SITUACAO = 'EX' AND Y.DTINIALT <= CAST(:DTFIM AS DATE)) AND B.DTINIALT <= CAST(:DTFIM AS DATE) ");
    TValor total;
    // Chooses which year counts toward TOTALACAO: 0 for the PPA, meaning all four years; for the
    // LDO, the year anoDaColuna returns for the CAMPO_LDO column.
    const int ano = coluna == QLatin1String("PPA") ? 0 : anoDaColuna(CAMPO_LDO("CAMPO"));
    // Second pass over the merged records: each one gets the year values of its classification's
    // in-force changes added, and with SOMAMETA their goals too.
    for (CdsDadosAcao.first(); !CdsDadosAcao.eof(); CdsDadosAcao.next()) {
        reabre(
            dm_.CdsAux,
            "SELECT SUM(A.META1) AS META1, SUM(A.META2) AS META2, SUM(A.META3) AS META3, SUM(A.META4) AS "
            "META4, "
            "cast(SUM(A.ANO1) as numeric(14,2)) AS ANO1, cast(SUM(A.ANO2) as numeric(14,2)) AS ANO2, "
            "cast(SUM(A.ANO3) as numeric(14,2)) AS ANO3, cast(SUM(A.ANO4) as numeric(14,2)) AS ANO4 " +
                alteracoes +
                "AND TE.CODZELTRA||'.'||TOR.CODZELTRA||'.'||TU.CODZELTRA||'.'||D.PROGRAMA||'.'||C.PROJATIV = "
                ":FUNCIONAL",
            {{"FUNCIONAL", CdsDadosAcao.asString("FUNCIONAL")}, {"DTFIM", data(dtfim)}});
        CdsDadosAcao.edit();
        for (int k = 1; k <= 4; ++k) {
            const QString m = QStringLiteral("META%1").arg(k), v = QStringLiteral("VALOR%1").arg(k);
            if (SOMAMETA)
                CdsDadosAcao.setFieldValue(m, campo(CdsDadosAcao.asValor(m) + dm_.CdsAux.asValor(m)));
            CdsDadosAcao.setFieldValue(
                v, campo(CdsDadosAcao.asValor(v) + dm_.CdsAux.asValor(QStringLiteral("ANO%1").arg(k))));
        }
        // Without SOMAMETA only the goal action's own changes add to the goals, matching how its
        // goals were chosen above. A record with no goal action keeps its goals unchanged.
        if (!SOMAMETA && CdsDadosAcao.asInteger("CODACAOMETA") != 0) {
            reabre(dm_.CdsAux,
                   "SELECT SUM(COALESCE(A.META1,0)) AS META1, SUM(COALESCE(A.META2,0)) AS META2, "
                   "SUM(COALESCE(A.META3,0)) AS META3, SUM(COALESCE(A.META4,0)) AS META4 " +
                       alteracoes + "AND A.CODACAO = :CODACAO",
                   {{"CODACAO", CdsDadosAcao.fieldByName("CODACAOMETA")}, {"DTFIM", data(dtfim)}});
            for (const char* m : {"META1", "META2", "META3", "META4"})
                CdsDadosAcao.setFieldValue(m, campo(CdsDadosAcao.asValor(m) + dm_.CdsAux.asValor(m)));
        }
        CdsDadosAcao.post();
        // Example: for the PPA, a record with VALOR1 to VALOR4 of 1, 2, 3 and 4 adds 10; for the
        // LDO with year 3 it adds only VALOR3, that is 3. Outside the PPA, a year of 0 or less
        // adds nothing.
        if (ano == 0 && coluna == QLatin1String("PPA"))
            for (int k = 1; k <= 4; ++k)
                total += CdsDadosAcao.asValor(QStringLiteral("VALOR%1").arg(k));
        else if (ano > 0)
            total += CdsDadosAcao.asValor(QStringLiteral("VALOR%1").arg(ano));
    }
    editaSumario();
    Sumario.setFieldValue("QTDDADOSACAO", CdsDadosAcao.recordCount());
    Sumario.setFieldValue("TOTALACAO", campo(total));
    CdsDadosAcao.first();
}
