/*
 * Builds the updated-LOA statements and the LDO and LOA fetchers from SQL over the budget (DESORC,
 * DESDIS, DESALD, CADDECRETO) and plan (PPA_*) tables. The statements reopen QrGeral or CdsAux2
 * and leave their rows there for the caller. The fetchers walk the rows of CdsProg, run per-row
 * sums into dm_.CdsAux or CdsAux3, append or merge rows into CdsPrograma, CdsDadosAcao,
 * CdsMetasPPA or CdsAcao, and then write counts and totals into Sumario through editaSumario. The
 * goal statements depend on positioning: QrGeral must stand on a programme row for BUSCA_LOA, and
 * dm_.CdsAux must stand on a BUSCA_LOA row for SOMA_META and COD_ACAO.
 */
#include "core/TDM.h"
#include "core/TErroZeltra.h"
#include "planning/ConsultasPlanejamento.h"
#include "planning/TdmInicial.h"
#include <QLocale>

using namespace ConsultasPlanejamento;

// ---------------------------------------------------------------------------------------------
// Updated-LOA statements

QString TdmInicial::RECEITA_PREVISTA(const QString& dtfim) {
    // One row, SALDO, holding the base totals of the non-extra revenue rows plus every recalp
    // entry dated up to dtfim. Both sums are coalesced, so empty tables give 0. For example, totor
    // 1000 with entries 50 and -20 gives 1030.
    reabre(
        QrGeral,
        "select coalesce(sum(a.totor),0) + (select coalesce(sum(z.valor),0) from recalp z where z.dtlan <= "
        ":DTFIM) as saldo from recdis a where a.extra = 'N' ",
        {{"DTFIM", data(dtfim)}});
    // In the user's decimal separator; the common writer turns a comma before a digit into a point.
    return valor(QrGeral, "SALDO").texto(2).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

namespace {

// Changes of kind `ie` on sheets matching `fichas`, for one decree (or up to the date when `decreto` is
// empty).
QString somaAlteracoes(const QString& ie, const QString& fichas, const QString& sinal,
                       const QString& restricao) {
    // Builds a correlated subselect over DESALD changes of kind `ie` on sheets matching `fichas`
    // and the caller's `restricao`. With sinal "-", only negative values are summed and the sum is
    // negated, so reductions come out positive: entries -30 and -20 give 50. Any other sinal sums
    // only positive values.
    return "(SELECT COALESCE(SUM(Z.VALOR),0)" +
           (sinal == QLatin1String("-") ? QStringLiteral(" * -1") : QString()) +
           " FROM DESALD Z INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA WHERE Z.IE " + ie + " AND " + fichas +
           " AND Z.VALOR " + (sinal == QLatin1String("-") ? "< 0" : "> 0") + " AND " + restricao + ")";
}

// Yields six columns, three for supplementary sheets and three for special ones. ANULACAO adds the
// positive IE 1 changes to the negated reductions of IE 2 and 3. EXCESSO and SUPERAVIT take the
// positive IE 2 and IE 3 changes. For example, IE 1 of +100 and IE 2 of -40 give SUPLANULACAO 140.
// The trailing space lets callers append "FROM".
QString colunasSuplementacao(const QString& suplementar, const QString& especial, const QString& restricao) {
    return "(" + somaAlteracoes("= 1", suplementar, "+", restricao) + " + " +
           somaAlteracoes("IN (2,3)", suplementar, "-", restricao) + ") AS SUPLANULACAO, " +
           somaAlteracoes("= 2", suplementar, "+", restricao) + " AS SUPLEXCESSO, " +
           somaAlteracoes("= 3", suplementar, "+", restricao) + " AS SUPLSUPERAVIT, (" +
           somaAlteracoes("= 1", especial, "+", restricao) + " + " +
           somaAlteracoes("IN (2,3)", especial, "-", restricao) + ") AS ESPANULACAO, " +
           somaAlteracoes("= 2", especial, "+", restricao) + " AS ESPEXCESSO, " +
           somaAlteracoes("= 3", especial, "+", restricao) + " AS ESPSUPERAVIT ";
}

// One row per decree with TIPO '06', its number, the year of the change and its description. Only
// changes up to :DTFIM on sheets not of credit 'EX' pick which decrees appear. With the
// restriction on Z.DECRETO alone, the column sums take every change of the decree whatever its
// date.
QString porDecreto(const QString& suplementar, const QString& especial, const QString& agrupamento) {
    return "SELECT '06' AS TIPO, B.DECRETONUM AS NUMERO, EXTRACT(YEAR FROM A.DTLAN) AS ANONUMERO, "
           "B.HISTORICO AS "
           "FINALIDADE, " +
           colunasSuplementacao(suplementar, especial, "Z.DECRETO = A.DECRETO") +
           "FROM DESALD A INNER JOIN CADDECRETO B ON B.DECRETO = A.DECRETO INNER JOIN DESDIS C ON C.FICHA = "
           "A.FICHA "
           "WHERE (C.CREDITO <> 'EX' or C.CREDITO IS NULL) AND ((A.IE = 1 AND A.VALOR > 0) or (A.IE IN "
           "(2,3))) AND "
           "A.DTLAN <= :DTFIM GROUP BY " +
           agrupamento;
}

// A sheet counts as supplementary when it has a dotation or its credit is 'OR', so a zero-dotation
// sheet of credit 'OR' lands here and not in kEspecialES.
const QString kSuplementarOR = QStringLiteral("(Y.DOTAC <> 0 or Y.CREDITO = 'OR')");
const QString kEspecialES = QStringLiteral("Y.DOTAC = 0 AND (Y.CREDITO IS NULL or Y.CREDITO = 'ES')");

} // namespace

// Splits sheets by dotation alone, so the credit code does not move a sheet between the
// supplementary and special columns here.
void TdmInicial::QUADRO_18(const QString& dtfim) {
    reabre(QrGeral,
           porDecreto("Y.DOTAC <> 0", "Y.DOTAC = 0",
                      "B.DECRETONUM, A.DECRETO, EXTRACT(YEAR FROM A.DTLAN), B.HISTORICO "),
           {{"DTFIM", data(dtfim)}});
}

// Same rows as QUADRO_18, but sheets are split by dotation together with the credit code, through
// kSuplementarOR and kEspecialES.
void TdmInicial::PERCENTUAL_AUTORIZADO_SUPLEMENTACAO(const QString& dtfim) {
    reabre(QrGeral,
           porDecreto(kSuplementarOR, kEspecialES,
                      "A.DECRETO, B.DECRETONUM, EXTRACT(YEAR FROM A.DTLAN), B.HISTORICO"),
           {{"DTFIM", data(dtfim)}});
}

// The restriction is the date alone, so the six totals cover every change up to dtfim across all
// decrees. CADCLI supplies no column; it gives one result row per CADCLI row.
void TdmInicial::DEMONSTRATIVO_ALTORC(const QString& dtfim) {
    reabre(QrGeral,
           "SELECT " + colunasSuplementacao(kSuplementarOR, kEspecialES, "Z.DTLAN <= :DTFIM") +
               "FROM CADCLI A ",
           {{"DTFIM", data(dtfim)}});
}

// ---------------------------------------------------------------------------------------------
// LDO and LOA data

void TdmInicial::RETORNA_LDOINICIAL() {
    // anoDaColuna turns the LDO year column into the index of the plan year to total. The code
    // below reads it as 1..4 and skips the total when it is not positive.
    const int ano = anoDaColuna(CAMPO_LDO("CAMPO"));
    recria(CdsPrograma);
    // EMPRESA and LOCAL come from one action of the programme picked by FIRST 1 without an order.
    // Objective and justification are cut to 256 characters.
    const QString selecao = QStringLiteral("SELECT A.CODPROG,B.TIPO,A.PROGRAMA,B.NOME, "
                                           "CAST(SUBSTRING(B.OBJETIVO FROM 1 FOR 256) AS VARCHAR(256)) AS "
                                           "OBJETIVO, CAST(SUBSTRING(A.JUSTIF FROM 1 FOR 256) AS "
                                           "VARCHAR(256)) AS JUSTIF, (SELECT FIRST 1 Z.EMPRESA FROM "
                                           "PPA_ACOES Z WHERE Z.CODPROG = A.CODPROG) AS EMPRESA, (SELECT "
                                           "FIRST 1 Z.PODER||Z.ORGAO||Z.UNIDADE FROM PPA_ACOES "
                                           "Z WHERE Z.CODPROG = A.CODPROG) AS LOCAL FROM PPA_PROGRAMA A "
                                           "INNER JOIN TABPROGRAMA B ON B.PROGRAMA = "
                                           "A.PROGRAMA ");
    // Takes new programmes plus included ones whose law is listed by leisAte, both marked for the
    // LDO and not excluded. The two TIPO_LANC values keep the halves disjoint. Rows are ordered by
    // type descending, then programme.
    reabre(CdsProg, selecao + "WHERE A.TIPO_LANC = 'NV' AND A.LDO = 'S' " +
                        naoExcluidoPrograma(kInicioExercicio) + "UNION ALL " + selecao +
                        "WHERE A.TIPO_LANC = 'IN' AND A.LDO = 'S' AND A.CODLEI IN " +
                        leisAte(kInicioExercicio) + " " + naoExcluidoPrograma(kInicioExercicio) +
                        "ORDER BY 2 DESC, 3 ASC ");
    // Grand total of the chosen year over all programmes, written to Sumario after the loop.
    TValor total;
    for (CdsProg.first(); !CdsProg.eof(); CdsProg.next()) {
        CdsPrograma.append();
        CdsPrograma.setFieldValue("CODPROG", CdsProg.fieldByName("CODPROG"));
        CdsPrograma.setFieldValue("PROGRAMA", CdsProg.asString("PROGRAMA"));
        CdsPrograma.setFieldValue("NOMEPROGRAMA", CdsProg.asString("NOME"));
        CdsPrograma.setFieldValue("LOCAL", CdsProg.asString("LOCAL"));
        CdsPrograma.setFieldValue("EMPRESA", CdsProg.fieldByName("EMPRESA"));
        CdsPrograma.setFieldValue("OBJETIVO", CdsProg.asString("OBJETIVO"));
        CdsPrograma.setFieldValue("JUSTIFICATIVA", CdsProg.asString("JUSTIF"));
        const QVariantMap p{{"CODPROG", CdsProg.fieldByName("CODPROG")}};
        TValor anos[4];
        // Three sums per programme: base actions, included actions under listed laws, and action
        // changes under listed laws. For example, ANO2 of 100 + 50 + -30 gives 120 for year 2.
        for (const QString& sql :
             {kSomasAnos + "from ppa_acoes a where a.codprog = :CODPROG and a.tipo_lanc = 'NV' " +
                  naoExcluidaAcao("a", kInicioExercicio),
              kSomasAnos + "from ppa_acoes a where a.codprog = :CODPROG and a.tipo_lanc = 'IN' " +
                  naoExcluidaAcao("a", kInicioExercicio) + "and a.codlei in " + leisAte(kInicioExercicio),
              kSomasAnos +
                  "from ppa_acaoalt a inner join ppa_acoes b on b.codacao = a.codacao where b.codprog = "
                  ":CODPROG " +
                  naoExcluidaAcao("a", kInicioExercicio) + "and a.codlei in " + leisAte(kInicioExercicio)}) {
            // dm_.CdsAux belongs to the main module; each sum overwrites whatever it held.
            reabre(dm_.CdsAux, sql, p);
            for (int k = 0; k < 4; ++k)
                anos[k] += dm_.CdsAux.asValor(QStringLiteral("ANO%1").arg(k + 1));
        }
        // With no usable year, TOTALPROG stays unset and the programme adds nothing to the total.
        if (ano > 0) {
            CdsPrograma.setFieldValue("TOTALPROG", campo(anos[ano - 1]));
            total += anos[ano - 1];
        }
        CdsPrograma.post();
    }
    // Sumario must already hold its row (PreparaSumario) for the totals to land.
    editaSumario();
    Sumario.setFieldValue("TOTALPROGRAMA", campo(total));
    Sumario.setFieldValue("QTDPROGRAMAS", CdsPrograma.recordCount());
    // Leaves the table on its first row for the report that reads it.
    CdsPrograma.first();
}

void TdmInicial::RETORNA_PROGRAMALOAINICIAL() {
    recria(CdsPrograma);
    // One row per budget programme; DISTINCT collapses lines because every column depends only on
    // the programme. The court codes and justification come from one matching row picked by FIRST
    // 1. TOTALPROG sums the dotation of every DESORC line of the programme.
    reabre(CdsProg, "SELECT DISTINCT (SELECT FIRST 1 W.CODZELTRA FROM DESORC K INNER JOIN TABEMPRESA W ON "
                    "W.EMPRESA = K.EMPRESA "
                    "WHERE A.PROGRAMA=K.PROGRAMA) ORGAO, (SELECT FIRST 1 W.CODZELTRA FROM DESORC J INNER "
                    "JOIN TABORGAO W ON "
                    "W.PODER = J.PODER AND W.ORGAO = J.ORGAO WHERE J.PROGRAMA=A.PROGRAMA) UO, (SELECT FIRST "
                    "1 W.CODZELTRA FROM "
                    "DESORC J INNER JOIN TABUNIDADE W ON W.PODER = J.PODER AND W.ORGAO = J.ORGAO AND "
                    "W.UNIDADE = J.UNIDADE "
                    "WHERE J.PROGRAMA=A.PROGRAMA) UE, A.PROGRAMA, P.NOME, P.TIPO, (SELECT FIRST 1 Y.JUSTIF "
                    "FROM PPA_PROGRAMA Y "
                    "WHERE Y.PROGRAMA=A.PROGRAMA) JUSTI, CAST(SUBSTRING(P.OBJETIVO FROM 1 FOR 255) AS "
                    "VARCHAR(255)) OBJET, "
                    "(SELECT sum(j.dotac) FROM DESORC J WHERE J.PROGRAMA=A.PROGRAMA) as totalprog FROM "
                    "DESORC A INNER JOIN "
                    "TABPROGRAMA P ON P.PROGRAMA=A.PROGRAMA ORDER BY P.TIPO DESC, A.PROGRAMA ASC ");
    TValor total;
    for (CdsProg.first(); !CdsProg.eof(); CdsProg.next()) {
        CdsPrograma.append();
        CdsPrograma.setFieldValue("PROGRAMA", CdsProg.asString("PROGRAMA"));
        CdsPrograma.setFieldValue("TIPOPROGRAMA", CdsProg.asString("TIPO"));
        CdsPrograma.setFieldValue("NOMEPROGRAMA", CdsProg.asString("NOME"));
        CdsPrograma.setFieldValue("JUSTIFICATIVA", CdsProg.asString("JUSTI"));
        CdsPrograma.setFieldValue("OBJETIVO", CdsProg.asString("OBJET"));
        CdsPrograma.setFieldValue("ORGAO", codigo(CdsProg.fieldByName("ORGAO")));
        CdsPrograma.setFieldValue("UO", codigo(CdsProg.fieldByName("UO")));
        CdsPrograma.setFieldValue("UE", codigo(CdsProg.fieldByName("UE")));
        CdsPrograma.setFieldValue("TOTALPROG", campo(CdsProg.asValor("TOTALPROG")));
        CdsPrograma.post();
        // The grand total repeats the per-row TOTALPROG, so it equals the sum of all programme
        // dotations.
        total += CdsProg.asValor("TOTALPROG");
    }
    editaSumario();
    Sumario.setFieldValue("QTDPROGRAMAS", CdsPrograma.recordCount());
    Sumario.setFieldValue("TOTALPROGRAMA", campo(total));
    CdsPrograma.first();
}

void TdmInicial::RETORNA_DADOSACOESLOA() {
    const int ano = anoDaColuna(CAMPO_LDO("CAMPO"));
    recria(CdsDadosAcao);
    // One row per functional classification of the budget, keyed by the dotted join of the court
    // codes and the function, subfunction, programme and action codes, with its summed dotation.
    reabre(
        CdsProg,
        "SELECT A.CODZELTRA AS ORGAO, B.CODZELTRA AS UO, C.CODZELTRA AS UE, D.FUNCAO,D.SUBFUNCAO,D.PROGRAMA,"
        "D.PROJATIV, A.CODZELTRA||'.'||B.CODZELTRA||'.'||C.CODZELTRA||'.'||D.FUNCAO||'.'||D.SUBFUNCAO||'.'||"
        "D.PROGRAMA||'.'||D.PROJATIV AS FUNCIONAL, SUM(D.DOTAC) AS DOTAC FROM DESORC D INNER JOIN TABEMPRESA "
        "A "
        "ON A.EMPRESA = D.EMPRESA INNER JOIN TABORGAO B ON B.PODER = D.PODER AND B.ORGAO = D.ORGAO INNER "
        "JOIN TABUNIDADE C ON C.PODER = D.PODER AND C.ORGAO = D.ORGAO AND C.UNIDADE = D.UNIDADE GROUP BY "
        "1,2,3,4,5,6,7");
    // Exclusion and law filters shared by the goal queries below, all bounded by the start of the
    // year.
    const QString naoExcluida = naoExcluidaAcao("A", kInicioExercicio);
    const QString vigente = "AND A.CODLEI IN " + leisAte(kInicioExercicio) + " ";
    // Sums the four goal columns of the changes with situation 'AL' under the listed laws; callers
    // append the matching condition.
    const QString alteracoes = "SELECT COALESCE(SUM(Y.META1),0) AS META1, COALESCE(SUM(Y.META2),0) AS META2, "
                               "COALESCE(SUM(Y.META3),0) AS "
                               "META3, COALESCE(SUM(Y.META4),0) AS META4 FROM PPA_ACAOALT Y INNER JOIN "
                               "PPA_ACOES A ON A.CODACAO = Y.CODACAO "
                               "INNER JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG INNER JOIN TABEMPRESA C "
                               "ON C.EMPRESA = A.EMPRESA INNER JOIN "
                               "TABORGAO D ON D.PODER = A.PODER AND D.ORGAO = A.ORGAO INNER JOIN TABUNIDADE "
                               "E ON E.PODER = A.PODER AND E.ORGAO "
                               "= A.ORGAO AND E.UNIDADE = A.UNIDADE WHERE Y.SITUACAO = 'AL' " +
                               naoExcluidaAcao("Y", kInicioExercicio) + "AND Y.CODLEI IN " +
                               leisAte(kInicioExercicio) + " ";
    for (CdsProg.first(); !CdsProg.eof(); CdsProg.next()) {
        CdsDadosAcao.append();
        CdsDadosAcao.setFieldValue("ORGAO", codigo(CdsProg.fieldByName("ORGAO")));
        CdsDadosAcao.setFieldValue("UO", codigo(CdsProg.fieldByName("UO")));
        CdsDadosAcao.setFieldValue("UE", codigo(CdsProg.fieldByName("UE")));
        for (const char* f : {"FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV"})
            CdsDadosAcao.setFieldValue(f, CdsProg.asString(f));
        const QVariantMap p{{"FUNCIONAL", CdsProg.asString("FUNCIONAL")}};
        TValor metas[4];
        // Adds META1..META4 of the current row of `c` into metas, so sums from several statements
        // accumulate.
        auto soma = [&](TClientDataSet& c) {
            for (int k = 0; k < 4; ++k)
                metas[k] += valor(c, QStringLiteral("META%1").arg(k + 1));
        };
        // With SOMAMETA, the goals of every action of the classification add up: base, included
        // under listed laws, and changes.
        if (SOMAMETA) {
            for (const QString& sql :
                 {"SELECT " + kMetas + kAcoesPorFuncional + "WHERE A.TIPO_LANC = 'NV' AND " + kFuncional7 +
                      naoExcluida,
                  "SELECT " + kMetas + kAcoesPorFuncional + "WHERE A.TIPO_LANC = 'IN' AND " + kFuncional7 +
                      naoExcluida + vigente,
                  alteracoes + "AND " + kFuncional7}) {
                reabre(CdsAux3, sql, p);
                soma(CdsAux3);
            }
        } else {
            // The goals of one action: the first base one with a goal, else the first included one,
            // else the first with a goal change (its own goals left out); then that action's changes.
            reabre(CdsAux3,
                   "SELECT FIRST 1 A.CODACAO, " + kMetasUma + kAcoesPorFuncional +
                       "WHERE A.TIPO_LANC = 'NV' AND " + kFuncional7 + naoExcluida + kMetaNaoZero +
                       "ORDER BY A.CODACAO ",
                   p);
            soma(CdsAux3);
            QString acao = CdsAux3.isEmpty() ? QString() : CdsAux3.asString("CODACAO");
            // The base query keeps only actions with a non-zero goal, so zero sums here mean no
            // such base action, and the included actions are tried next.
            if ((metas[0] + metas[1] + metas[2] + metas[3]).zero()) {
                reabre(CdsAux3,
                       "SELECT FIRST 1 A.CODACAO, " + kMetasUma + kAcoesPorFuncional +
                           "WHERE A.TIPO_LANC = 'IN' AND " + kFuncional7 + naoExcluida + vigente +
                           kMetaNaoZero + "ORDER BY A.CODACAO ",
                       p);
                soma(CdsAux3);
                acao = CdsAux3.isEmpty() ? QString() : CdsAux3.asString("CODACAO");
                // The third query returns just CODACAO; metas stay zero, and only the changes
                // added below give that action its goals.
                if ((metas[0] + metas[1] + metas[2] + metas[3]).zero()) {
                    reabre(
                        CdsAux3,
                        "SELECT FIRST 1 ATU.CODACAO FROM PPA_ACAOALT ATU INNER JOIN PPA_ACOES A ON A.CODACAO "
                        "= "
                        "ATU.CODACAO INNER JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG INNER JOIN "
                        "TABEMPRESA C ON "
                        "C.EMPRESA = A.EMPRESA INNER JOIN TABORGAO D ON D.PODER = A.PODER AND D.ORGAO = "
                        "A.ORGAO "
                        "INNER JOIN TABUNIDADE E ON E.PODER = A.PODER AND E.ORGAO = A.ORGAO AND E.UNIDADE = "
                        "A.UNIDADE WHERE A.TIPO_LANC IN ('IN','NV') AND " +
                            kFuncional7 + naoExcluida + vigente +
                            "AND (COALESCE((ATU.META1),0) <> 0 OR COALESCE((ATU.META2),0) <> 0 OR "
                            "COALESCE((ATU.META3),0) <> 0 OR COALESCE((ATU.META4),0) <> 0) ORDER BY "
                            "ATU.CODACAO ",
                        p);
                    acao = CdsAux3.isEmpty() ? QString() : CdsAux3.asString("CODACAO");
                }
            }
            // Without an action, no changes are added and the goals stay as summed. QString::toInt
            // gives 0 for a non-numeric code.
            if (!acao.trimmed().isEmpty()) {
                reabre(CdsAux3, alteracoes + "AND Y.CODACAO = :CODACAO", {{"CODACAO", acao.toInt()}});
                soma(CdsAux3);
            }
        }
        // META1 receives only the LDO year's goal and VALOR1 the dotation; the other META and
        // VALOR fields are not set here.
        if (ano > 0)
            CdsDadosAcao.setFieldValue("META1", campo(metas[ano - 1]));
        CdsDadosAcao.setFieldValue("VALOR1", campo(CdsProg.asValor("DOTAC")));
        // TOTALACAO grows row by row from whatever Sumario held on entry: 500 then 300 add 800.
        editaSumario();
        Sumario.setFieldValue("TOTALACAO", campo(Sumario.asValor("TOTALACAO") + CdsProg.asValor("DOTAC")));
        CdsDadosAcao.post();
    }
    editaSumario();
    Sumario.setFieldValue("QTDDADOSACAO", CdsDadosAcao.recordCount());
    CdsDadosAcao.first();
}

void TdmInicial::RETORNA_METASLOA(const QString& programa, const QString& dataCorte) {
    recria(CdsMetasPPA);
    // The cut-off date reaches leisAte as an SQL expression over :DATA rather than as a fixed
    // start of year.
    const QString corte = QStringLiteral("CAST(:DATA AS DATE)");
    const QString somas = QStringLiteral(
        "COALESCE(SUM(A.INDICER),0) AS INDICER, COALESCE(SUM(A.INDICEF),0) AS INDICEF, "
        "COALESCE(SUM(A.ANO1),0) AS ANO1, "
        "COALESCE(SUM(A.ANO2),0) AS ANO2, COALESCE(SUM(A.ANO3),0) AS ANO3, COALESCE(SUM(A.ANO4),0) AS ANO4 ");
    // Goals with an 'EX' change under a law up to the cut-off are left out of both the base sums
    // and the change sums.
    const QString excluidas =
        "(SELECT Z.CODMETA FROM PPA_METAALT Z WHERE Z.SITUACAO = 'EX' AND Z.CODLEI IN " + leisAte(corte) +
        ")";
    QVariantMap p{{"PROGRAMA", programa}, {"DATA", data(dataCorte)}};
    reabre(CdsProg,
           "SELECT A.CODMETA, A.CODTCE, A.DESCRICAO, A.UNIDADE, " + somas +
               "FROM PPA_METAS A INNER JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG WHERE B.PROGRAMA = "
               ":PROGRAMA "
               "AND (A.TIPO_LANC = 'NV' OR (A.TIPO_LANC = 'IN' AND A.CODLEI IN " +
               leisAte(corte) + ")) AND A.CODMETA NOT IN " + excluidas +
               " GROUP BY A.CODMETA, A.CODTCE, A.DESCRICAO, A.UNIDADE ",
           p);
    // Each goal's fields are its base sum plus its change sum: an INDICEF of 10 with a change of 2
    // gives 12.
    for (CdsProg.first(); !CdsProg.eof(); CdsProg.next()) {
        // Replaces CODMETA on each row while PROGRAMA and DATA stay bound.
        p.insert("CODMETA", CdsProg.fieldByName("CODMETA"));
        reabre(dm_.CdsAux,
               "SELECT " + somas + "FROM PPA_METAALT A WHERE A.CODMETA = :CODMETA AND A.CODLEI IN " +
                   leisAte(corte) + " AND A.CODMETA NOT IN " + excluidas,
               p);
        CdsMetasPPA.append();
        // CODPROG receives the programme code passed in, not the PPA_PROGRAMA key.
        CdsMetasPPA.setFieldValue("CODPROG", codigo(programa));
        CdsMetasPPA.setFieldValue("codmeta", CdsProg.asString("CODMETA"));
        CdsMetasPPA.setFieldValue("codtce", CdsProg.fieldByName("CODTCE"));
        CdsMetasPPA.setFieldValue("INDICADOR", CdsProg.asString("DESCRICAO"));
        CdsMetasPPA.setFieldValue("UNIDADEMEDIDA", CdsProg.asString("UNIDADE"));
        for (const char* f : {"INDICER", "INDICEF", "ANO1", "ANO2", "ANO3", "ANO4"})
            CdsMetasPPA.setFieldValue(f, campo(CdsProg.asValor(f) + dm_.CdsAux.asValor(f)));
        CdsMetasPPA.post();
    }
    CdsMetasPPA.first();
}

// Only the four fixed names pass, and that matters because callers splice the name into SQL text.
// On failure, CAMPO_LDO runs again for "LEI" to choose the message, and CdsAux2 is closed so no
// earlier rows are read as current.
QString TdmInicial::colunaMetaLdo(IPassosPlanejamento& passos) {
    const QString meta = CAMPO_LDO("META");
    if (QStringList{"META1", "META2", "META3", "META4"}.contains(meta))
        return meta;
    CdsAux2.close();
    passos.adicionaErro(
        CAMPO_LDO("LEI") == QLatin1String("0")
            ? QStringLiteral("ERRO: LEI DE DIRETRIZES ORÇAMENTÁRIAS (LDO) NÃO CADASTRADA NO PPA.")
            : QStringLiteral("ERRO: LEI DO PLANO PLURIANUAL (PPA) NÃO CADASTRADA OU ANO DA LDO FORA "
                             "DO PLANO."));
    return {};
}

void TdmInicial::DECLARACAO_NEGATIVA(const QString& dtfim) {
    // Lists, as type '03', the laws of decrees up to :DTFIM other than the budget law in paramorc,
    // plus that budget law. Decree numbers come as type '06'. UNION drops repeats, and rows are
    // ordered by year, then number.
    reabre(QrGeral,
           "SELECT DISTINCT A.LEI,EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI, '03' AS TIPO FROM CADDECRETO A WHERE "
           "A.LEI||'/'||EXTRACT(YEAR FROM A.DTLEI) <> (select paramorc.lei||'/'||extract(year from "
           "paramorc.dtlei) "
           "from paramorc) AND A.DTLAN <= :DTFIM UNION select paramorc.lei,extract(year from "
           "paramorc.dtlei), '03' "
           "AS TIPO from paramorc UNION SELECT A.DECRETONUM DECRETO,EXTRACT(YEAR FROM A.DTLAN) AS ANOLEI, "
           "'06' AS "
           "TIPO FROM CADDECRETO A WHERE A.DTLAN <= :DTFIM order by 2,1 ",
           {{"DTFIM", data(dtfim)}});
}

QString TdmInicial::PROGRAMA_CONTINUADO_LDO() {
    return programasLdo(QStringLiteral("P"), false);
}

QString TdmInicial::PROGRAMA_NAO_CONTINUADO_LDO() {
    return programasLdo(QStringLiteral("A"), true);
}

void TdmInicial::BUSCA_LOA(const QString& dtfim) {
    // Groups the programme's non-extra sheets by court codes, function, subfunction and action. A
    // sheet is kept when it has a dotation or a change up to :DTFIM. SALDO adds the changes of
    // every sheet sharing those court codes and codes, matched by court code rather than by
    // internal key.
    reabre(
        dm_.CdsAux,
        "SELECT A.PROGRAMA, B.CODZELTRA AS UG, C.CODZELTRA AS UO, D.CODZELTRA AS UE, A.FUNCAO, A.SUBFUNCAO, "
        "A.PROJATIV, SUM(A.DOTAC) + (SELECT COALESCE(SUM(Z.VALOR),0) FROM DESALD Z INNER JOIN DESDIS Y ON "
        "Y.FICHA "
        "= Z.FICHA INNER JOIN TABEMPRESA X ON X.EMPRESA = Y.EMPRESA INNER JOIN TABORGAO W ON W.PODER = "
        "Y.PODER "
        "AND W.ORGAO = Y.ORGAO INNER JOIN TABUNIDADE T ON T.PODER = Y.PODER AND T.ORGAO = Y.ORGAO AND "
        "T.UNIDADE = "
        "Y.UNIDADE WHERE Y.EXTRA = 'N' AND X.CODZELTRA = B.CODZELTRA AND W.CODZELTRA = C.CODZELTRA AND "
        "T.CODZELTRA = D.CODZELTRA AND Y.PROGRAMA = A.PROGRAMA AND Y.FUNCAO = A.FUNCAO AND Y.SUBFUNCAO = "
        "A.SUBFUNCAO AND Y.PROJATIV = A.PROJATIV AND Z.DTLAN <= :DTFIM) AS SALDO FROM DESDIS A INNER JOIN "
        "TABEMPRESA B ON B.EMPRESA = A.EMPRESA INNER JOIN TABORGAO C ON C.PODER = A.PODER AND C.ORGAO = "
        "A.ORGAO "
        "INNER JOIN TABUNIDADE D ON D.PODER = A.PODER AND D.ORGAO = A.ORGAO AND D.UNIDADE = A.UNIDADE WHERE "
        "A.EXTRA = 'N' AND (A.DOTAC <> 0 OR (A.DOTAC = 0 AND EXISTS(SELECT Z.FICHA FROM DESALD Z WHERE "
        "Z.FICHA = "
        "A.FICHA AND Z.DTLAN <= :DTFIM))) AND A.PROGRAMA = :PROGRAMA GROUP BY 1,2,3,4,5,6,7 ",
        {{"DTFIM", data(dtfim)}, {"PROGRAMA", QrGeral.asString("PROGRAMA")}});
}

// Keys of the current dm_.CdsAux row from BUSCA_LOA, plus the programme on the current row of
// QrGeral; both must be positioned before the call.
QVariantMap TdmInicial::chavesAcaoLoa(const QString& dtfim) {
    const TClientDataSet& a = dm_.CdsAux;
    return {{"UG", a.asString("UG")},
            {"UO", a.asString("UO")},
            {"UE", a.asString("UE")},
            {"FUNCAO", a.asString("FUNCAO")},
            {"SUBFUNCAO", a.asString("SUBFUNCAO")},
            {"PROJATIV", a.asString("PROJATIV")},
            {"PROGRAMA", QrGeral.asString("PROGRAMA")},
            {"DTFIM", data(dtfim)}};
}

// Answers true whenever the goal column exists, even when the statement finds no row. SALDOMETA is
// the LDO year's goal of the PPA actions matching the LOA row, plus changes under laws whose
// change start is up to the end bound.
bool TdmInicial::SOMA_META(const QString& dtfim, IPassosPlanejamento& passos) {
    const QString meta = colunaMetaLdo(passos);
    if (meta.isEmpty())
        return false;
    reabre(
        CdsAux2,
        "SELECT CAST(COALESCE(SUM(A." + meta + "),0) AS NUMERIC(14,2)) + (select CAST(COALESCE(SUM(H." +
            meta +
            "),0) AS NUMERIC(14,2)) FROM PPA_ACAOALT H INNER JOIN PPA_ACOES E ON E.CODACAO = H.CODACAO INNER "
            "JOIN "
            "TABEMPRESA TE ON TE.EMPRESA = E.EMPRESA INNER JOIN TABORGAO TOR ON TOR.PODER = E.PODER AND "
            "TOR.ORGAO "
            "= E.ORGAO INNER JOIN TABUNIDADE TU ON TU.PODER = E.PODER AND TU.ORGAO = E.ORGAO AND TU.UNIDADE "
            "= "
            "E.UNIDADE INNER JOIN PPA_PROGRAMA P ON P.CODPROG = E.CODPROG INNER JOIN PPA_CADASTRO L ON "
            "L.CODLEI = "
            "H.CODLEI WHERE TE.CODZELTRA = C.CODZELTRA AND TOR.CODZELTRA = D.CODZELTRA AND TU.CODZELTRA = "
            "F.CODZELTRA AND E.FUNCAO = A.FUNCAO AND E.SUBFUNCAO = A.SUBFUNCAO AND P.PROGRAMA = B.PROGRAMA "
            "AND "
            "E.PROJATIV = A.PROJATIV AND L.DTINIALT <= " +
            kAteFim + ") AS SALDOMETA " + kAcoesComUnidades + kMesmaAcaoLoa + kAcaoVigente +
            "group by C.CODZELTRA, D.CODZELTRA, F.CODZELTRA, a.funcao, a.subfuncao, b.programa, a.projativ ",
        chavesAcaoLoa(dtfim));
    return true;
}

// The lowest action code whose goal plus all its changes, with no date bound on the changes, is
// non-zero. A goal of 0 with changes of +5 and -5 is skipped. Returns empty when there is no such
// action or no goal column.
QString TdmInicial::COD_ACAO(const QString& dtfim, IPassosPlanejamento& passos) {
    const QString meta = colunaMetaLdo(passos);
    if (meta.isEmpty())
        return {};
    reabre(CdsAux2,
           "SELECT FIRST 1 A.CODACAO " + kAcoesComUnidades + kMesmaAcaoLoa + kAcaoVigente +
               "AND (CAST(COALESCE((A." + meta + "),0) AS NUMERIC(14,2))) + (select CAST(COALESCE(SUM(H." +
               meta +
               "),0) AS NUMERIC(14,2)) FROM PPA_ACAOALT H WHERE H.CODACAO = A.CODACAO) <> 0 ORDER BY 1 ",
           chavesAcaoLoa(dtfim));
    return CdsAux2.isEmpty() ? QString() : CdsAux2.asString("CODACAO");
}

// Same balance as SOMA_META, but for one action code; a non-numeric code binds 0.
bool TdmInicial::SALDO_META(const QString& codigoAcaoMeta, const QString& dtfim,
                            IPassosPlanejamento& passos) {
    const QString meta = colunaMetaLdo(passos);
    if (meta.isEmpty())
        return false;
    reabre(
        CdsAux2,
        "SELECT CAST(COALESCE(SUM(A." + meta + "),0) AS NUMERIC(14,2)) + (select CAST(COALESCE(SUM(H." +
            meta +
            "),0) AS NUMERIC(14,2)) FROM PPA_ACAOALT H INNER JOIN PPA_CADASTRO L ON L.CODLEI = H.CODLEI "
            "WHERE "
            "H.CODACAO = :CODACAO AND L.DTINIALT <= " +
            kAteFim + ") AS SALDOMETA " + kAcoesComUnidades + "WHERE A.CODACAO = :CODACAO " + kAcaoVigente +
            "group by C.CODZELTRA, D.CODZELTRA, F.CODZELTRA, a.funcao, a.subfuncao, b.programa, a.projativ ",
        {{"CODACAO", codigoAcaoMeta.toInt()}, {"DTFIM", data(dtfim)}});
    return true;
}

// ---------------------------------------------------------------------------------------------
// Fetchers no planning document calls

void TdmInicial::acrescentaAcao(const TClientDataSet& origem, const QString& nome, const QString& operacao) {
    // Linear scan for a repeated action code; it moves the cursor of CdsAcao, and a repeat keeps
    // the first row untouched.
    const QString projativ = origem.asString("PROJATIV");
    for (CdsAcao.first(); !CdsAcao.eof(); CdsAcao.next())
        if (CdsAcao.asString("PROJATIV") == projativ)
            return;
    CdsAcao.append();
    CdsAcao.setFieldValue("PROJATIV", projativ);
    CdsAcao.setFieldValue("NOME", origem.asString(nome));
    CdsAcao.setFieldValue("TIPOACAO", origem.asString("TIPO"));
    // The LOA query aliases its columns PRODU and UNMED, while the LDO query keeps INDICADOR and
    // UNIDADE; the test picks whichever the source has.
    CdsAcao.setFieldValue("INDICADOR", origem.asString(origem.temCampo("PRODU") ? "PRODU" : "INDICADOR"));
    CdsAcao.setFieldValue("UNIDADEMEDIDA", origem.asString(origem.temCampo("UNMED") ? "UNMED" : "UNIDADE"));
    // OPERACAO is written only when given; the callers in this file pass none.
    if (!operacao.isEmpty())
        CdsAcao.setFieldValue("OPERACAO", operacao);
    CdsAcao.post();
}

void TdmInicial::RETORNA_ACOESLOA() {
    recria(CdsAcao);
    // Actions of the budget lines with their register data; acrescentaAcao drops the repeats
    // DISTINCT leaves.
    reabre(CdsProg,
           "SELECT DISTINCT B.PROJATIV,A.NOME DESCRI,A.TIPO, (A.UNIDADE) UNMED, (A.INDICADOR) PRODU FROM "
           "DESORC B INNER JOIN TABPROJATIV A ON A.PROJATIV=B.PROJATIV ORDER BY B.PROJATIV");
    for (CdsProg.first(); !CdsProg.eof(); CdsProg.next())
        acrescentaAcao(CdsProg, "DESCRI");
    editaSumario();
    Sumario.setFieldValue("QTDACAO", CdsAcao.recordCount());
    CdsAcao.first();
}

void TdmInicial::RETORNA_ACOESLDOINICIAL() {
    recria(CdsAcao);
    const QString selecao =
        QStringLiteral("SELECT A.CODACAO, A.PROJATIV, B.TIPO, B.NOME, B.INDICADOR, B.UNIDADE FROM "
                       "PPA_ACOES A INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV INNER JOIN "
                       "PPA_PROGRAMA C ON C.CODPROG = A.CODPROG ");
    const QString naoExcluida =
        "AND A.CODACAO NOT IN (SELECT Z.CODACAO FROM PPA_ACAOALT Z WHERE Z.SITUACAO = 'EX' "
        "AND Z.CODLEI IN " +
        leisAte(kInicioExercicio) + ") ";
    // Base and included actions of LDO programmes, without those excluded under listed laws,
    // ordered by action code. An action in several programmes is kept once.
    reabre(CdsProg, selecao + "WHERE A.TIPO_LANC = 'NV' AND C.LDO = 'S' " + naoExcluida + "UNION " + selecao +
                        "WHERE A.TIPO_LANC = 'IN' AND C.LDO = 'S' AND A.CODLEI IN " +
                        leisAte(kInicioExercicio) + " " + naoExcluida + "ORDER BY 2 ASC");
    for (CdsProg.first(); !CdsProg.eof(); CdsProg.next())
        acrescentaAcao(CdsProg, "NOME");
    editaSumario();
    Sumario.setFieldValue("QTDACAO", CdsAcao.recordCount());
    CdsAcao.first();
}

void TdmInicial::RETORNA_METASLDOINICIAL(const QString& programa) {
    // The register-wide goals of the programme, of type "I", with no period and no month limit.
    RETORNA_META_PPA(QStringLiteral("CADASTRO"), programa, {}, QStringLiteral("I"), {}, {}, {}, {}, false);
}

void TdmInicial::RETORNA_DADOSACOESLDOINICIAL() {
    const int ano = anoDaColuna(CAMPO_LDO("CAMPO"));
    recria(CdsDadosAcao);
    const QString selecao = QStringLiteral(
        "SELECT A.CODACAO, A.EMPRESA, A.PODER||A.ORGAO||A.UNIDADE AS LOCAL, A.FUNCAO, A.SUBFUNCAO, "
        "C.PROGRAMA, "
        "A.PROJATIV, A.EMPRESA||'.'||SUBSTRING(A.PODER||A.ORGAO||A.UNIDADE FROM 1 FOR "
        "6)||'.'||A.FUNCAO||'.'||"
        "A.SUBFUNCAO||'.'||C.PROGRAMA||'.'||A.PROJATIV AS FUNCIONAL, COALESCE(SUM(A.META1),0) AS META1, "
        "COALESCE(SUM(A.META2),0) AS META2, COALESCE(SUM(A.META3),0) AS META3, COALESCE(SUM(A.META4),0) AS "
        "META4, "
        "COALESCE(SUM(A.ANO1),0) AS ANO1, COALESCE(SUM(A.ANO2),0) AS ANO2, COALESCE(SUM(A.ANO3),0) AS ANO3, "
        "COALESCE(SUM(A.ANO4),0) AS ANO4 FROM PPA_ACOES A INNER JOIN TABPROJATIV B ON B.PROJATIV = "
        "A.PROJATIV INNER "
        "JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG ");
    const QString naoExcluida =
        "AND A.CODACAO NOT IN (SELECT Z.CODACAO FROM PPA_ACAOALT Z WHERE Z.SITUACAO = 'EX' "
        "AND Z.CODLEI IN " +
        leisAte(kInicioExercicio) + ") ";
    const QString grupo =
        QStringLiteral("GROUP BY A.CODACAO, A.EMPRESA, A.PODER, A.ORGAO, A.UNIDADE, A.FUNCAO, "
                       "A.SUBFUNCAO, C.PROGRAMA, A.PROJATIV ");
    // Each action with its goals and yearly values; FUNCIONAL uses the first six characters of the
    // power, organ and unit codes. UNION drops identical rows, and ORDER BY 8 sorts by FUNCIONAL.
    reabre(CdsProg, selecao + "WHERE A.TIPO_LANC = 'NV' AND C.LDO = 'S' " + naoExcluida + grupo + "UNION " +
                        selecao + "WHERE A.TIPO_LANC = 'IN' AND C.LDO = 'S' AND A.CODLEI IN " +
                        leisAte(kInicioExercicio) + " " + naoExcluida + grupo + "ORDER BY 8 ASC");
    TValor total;
    for (CdsProg.first(); !CdsProg.eof(); CdsProg.next()) {
        // Goals and yearly values of the action's changes under listed laws, added to the action's
        // own values below.
        reabre(dm_.CdsAux,
               "SELECT " + kMetas +
                   ", COALESCE(SUM(A.ANO1),0) AS ANO1, COALESCE(SUM(A.ANO2),0) AS ANO2, "
                   "COALESCE(SUM(A.ANO3),0) AS ANO3, COALESCE(SUM(A.ANO4),0) AS ANO4 FROM PPA_ACAOALT "
                   "A WHERE A.CODACAO = :CODACAO " +
                   naoExcluidaAcao("A", kInicioExercicio) + "AND A.CODLEI IN " + leisAte(kInicioExercicio),
               {{"CODACAO", CdsProg.fieldByName("CODACAO")}});
        // An empty FUNCIONAL never matches, so such actions each get their own row.
        const QString f = CdsProg.asString("FUNCIONAL");
        bool existe = false;
        for (CdsDadosAcao.first(); !CdsDadosAcao.eof(); CdsDadosAcao.next())
            if (!f.isEmpty() && CdsDadosAcao.asString("FUNCIONAL") == f) {
                existe = true;
                break;
            }
        if (existe) {
            // The search loop broke on the matching row, so edit works on it.
            CdsDadosAcao.edit();
        } else {
            CdsDadosAcao.append();
            CdsDadosAcao.setFieldValue("EMPRESA", CdsProg.fieldByName("EMPRESA"));
            CdsDadosAcao.setFieldValue("UNIDORC", CdsProg.asString("LOCAL"));
            for (const char* c : {"FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV"})
                CdsDadosAcao.setFieldValue(c, CdsProg.asString(c));
            CdsDadosAcao.setFieldValue("FUNCIONAL", f);
        }
        // Goals and values add up across actions of one classification. For example, META1 of 10
        // and 5 with a change of 2 gives 17, and VALOR k takes the ANO k values the same way.
        for (int k = 1; k <= 4; ++k) {
            const QString m = QStringLiteral("META%1").arg(k), v = QStringLiteral("VALOR%1").arg(k),
                          a = QStringLiteral("ANO%1").arg(k);
            CdsDadosAcao.setFieldValue(
                m, campo(CdsDadosAcao.asValor(m) + CdsProg.asValor(m) + dm_.CdsAux.asValor(m)));
            CdsDadosAcao.setFieldValue(
                v, campo(CdsDadosAcao.asValor(v) + CdsProg.asValor(a) + dm_.CdsAux.asValor(a)));
        }
        // Only the LDO year's values go into TOTALACAO, while VALOR1..VALOR4 keep every year.
        if (ano > 0) {
            const QString a = QStringLiteral("ANO%1").arg(ano);
            total += CdsProg.asValor(a) + dm_.CdsAux.asValor(a);
        }
        CdsDadosAcao.post();
    }
    editaSumario();
    Sumario.setFieldValue("QTDDADOSACAO", CdsDadosAcao.recordCount());
    Sumario.setFieldValue("TOTALACAO", campo(total));
    CdsDadosAcao.first();
}
