/*
 * String pieces and small helpers that assemble the plan and budget SELECT statements, plus
 * helpers that bind dates and codes, reopen or empty TClientDataSets and read amounts as TValor.
 * The pieces are joined by plain concatenation, so most end with a space, and they only work
 * inside statements that use the same table aliases (A for the main rows, B, C, D and E or F for
 * the joined tables). Named parameters such as :DTFIM, :FUNCIONAL and :UG are not filled here;
 * callers pass them through the params map of reabre.
 */
#pragma once
// SQL pieces and helpers the planning data module's fetchers share.
#include "core/TClientDataSet.h"
#include "core/TValor.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ConsultasPlanejamento {

inline const QString kCrLf = QStringLiteral("\r\n");

// First day of the exercise year, as the plan statements compare it.
inline const QString kInicioExercicio =
    QStringLiteral("'01.01.'||(SELECT (CAST(CADCLI.MEXER AS INTEGER)) FROM CADCLI)");

// "DD.MM.YYYY" as a bound date; an empty or malformed text binds NULL.
inline QVariant data(const QString& texto) {
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd.MM.yyyy"));
    // A null QVariant that still carries the QDate type, so the parameter keeps its date type
    // instead of becoming an untyped null.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// A court code read as text into an integer field: empty leaves the field null.
inline QVariant codigo(const QVariant& v) {
    const QString t = v.toString().trimmed();
    bool ok = false;
    // " 12 " gives 12; an empty text or "12A" fails toInt and gives an invalid QVariant, which
    // binds null.
    const int n = t.toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

inline void reabre(TClientDataSet& cds, const QString& sql, const QVariantMap& params = {}) {
    // Closing first lets the new command text and parameters take effect when open runs the
    // statement again.
    cds.close();
    cds.setCommandText(sql);
    cds.setParams(params);
    cds.open();
}

// Empty and unfiltered: a generator stopped by a cancel may have left a filter on it.
inline void recria(TClientDataSet& cds) {
    cds.close();
    // The filter is cleared before createDataSet, so the rebuilt empty table starts without a
    // leftover filter.
    cds.setFiltro({});
    cds.createDataSet();
}

// The three UG/UO/UE court codes of a programme's first action.
inline const QString kCodigosPrograma = QStringLiteral(
    "(SELECT FIRST 1 Y.CODZELTRA FROM PPA_ACOES Z INNER JOIN TABEMPRESA Y ON Y.EMPRESA = Z.EMPRESA "
    "WHERE Z.CODPROG = A.CODPROG) AS UG, "
    "(SELECT FIRST 1 Y.CODZELTRA FROM PPA_ACOES Z INNER JOIN TABORGAO Y ON Y.PODER = Z.PODER AND Y.ORGAO = "
    "Z.ORGAO "
    "WHERE Z.CODPROG = A.CODPROG) AS UO, "
    "(SELECT FIRST 1 Y.CODZELTRA FROM PPA_ACOES Z INNER JOIN TABUNIDADE Y ON Y.PODER = Z.PODER AND Y.ORGAO = "
    "Z.ORGAO "
    "AND Y.UNIDADE = Z.UNIDADE WHERE Z.CODPROG = A.CODPROG) AS UE ");

// Laws effective by a cut-off given as SQL (the exercise's first day or a bound date).
inline QString leisAte(const QString& corte) {
    // The corte text is pasted in as SQL: leisAte(kInicioExercicio) selects the laws whose
    // DTINIALT is on or before the exercise's first day, for use after IN.
    return QStringLiteral("(SELECT PPA_CADASTRO.CODLEI FROM PPA_CADASTRO WHERE PPA_CADASTRO.DTINIALT <= %1)")
        .arg(corte);
}

inline const QString kValidas =
    QStringLiteral(" (VÁLIDAS: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, "
                   "17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, "
                   "28, 99)!");

inline QString filtroPlano(const QString& coluna) {
    // An empty column adds no condition; "FLAG" gives "AND A.FLAG = 'S' ".
    return coluna.isEmpty() ? QString() : QStringLiteral("AND A.%1 = 'S' ").arg(coluna);
}

inline QString selecaoPrograma(int largura) {
    // largura sets both the substring length and the VARCHAR size: 500 gives SUBSTRING(... FROM 1
    // FOR 500) AS VARCHAR(500); the list ends with a comma that kCodigosPrograma completes before
    // FROM.
    return QStringLiteral(
               "SELECT A.CODPROG,A.PROGRAMA,B.NOME, CAST(SUBSTRING(B.OBJETIVO FROM 1 FOR %1) AS VARCHAR(%1)) "
               "AS OBJETIVO, CAST(SUBSTRING(A.JUSTIF FROM 1 FOR %1) AS VARCHAR(%1)) AS JUSTIF, ")
               .arg(largura) +
           kCodigosPrograma + "FROM PPA_PROGRAMA A INNER JOIN TABPROGRAMA B ON B.PROGRAMA = A.PROGRAMA ";
}

inline QString naoExcluidoPrograma(const QString& corte) {
    // Drops programmes marked 'EX' by any law in force by the cut-off; alias A must be
    // PPA_PROGRAMA.
    return "AND A.CODPROG NOT IN (SELECT Y.CODPROG FROM PPA_PROGALT Y WHERE Y.CODLEI IN " + leisAte(corte) +
           " AND Y.SITUACAO = 'EX') ";
}

inline QString naoExcluidaAcao(const QString& alias, const QString& corte) {
    // The caller supplies the action table's alias: "A" gives "and A.codacao not in (...)",
    // excluding actions marked 'EX' by a law in force by the cut-off.
    return "and " + alias +
           ".codacao not in (select ppa_acaoalt.codacao from ppa_acaoalt "
           "where ppa_acaoalt.situacao = 'EX' and ppa_acaoalt.codlei in " +
           leisAte(corte) + ") ";
}

// An amount field of a dataset, exactly; a closed or empty dataset reads zero.
inline TValor valor(const TClientDataSet& c, const QString& campo) {
    return c.active() && !c.isEmpty() ? c.asValor(campo) : TValor();
}

// An amount as the in-memory tables hold it.
inline QVariant campo(TValor v) {
    return QVariant::fromValue(v);
}

inline TValor somaAnos(const TClientDataSet& c) {
    // Adds the current record's four year columns; unlike valor it does not check for a closed or
    // empty dataset, so it needs a current record.
    return c.asValor("ANO1") + c.asValor("ANO2") + c.asValor("ANO3") + c.asValor("ANO4");
}

// Sums the four year columns and ends with a space, ready for a FROM clause.
inline const QString kSomasAnos = QStringLiteral(
    "select sum(a.ano1) as ano1, sum(a.ano2) as ano2, sum(a.ano3) as ano3, sum(a.ano4) as ano4 ");

// The plan year's index (1..4) of a column name ANO1..ANO4; 0 for anything else.
inline int anoDaColuna(const QString& coluna) {
    static const QStringList anos{"ANO1", "ANO2", "ANO3", "ANO4"};
    // indexOf returns -1 for a missing name, which becomes 0; "ANO3" is index 2 and gives 3, and
    // the match is case-sensitive, so "ano3" gives 0.
    return int(anos.indexOf(coluna)) + 1;
}

// Plan actions by their seven-part classification.
inline const QString kAcoesPorFuncional =
    QStringLiteral("FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA B ON B.CODPROG = "
                   "A.CODPROG INNER JOIN TABEMPRESA C ON C.EMPRESA = "
                   "A.EMPRESA INNER JOIN TABORGAO D ON D.PODER = A.PODER AND "
                   "D.ORGAO = A.ORGAO INNER JOIN TABUNIDADE E ON E.PODER = "
                   "A.PODER AND E.ORGAO = A.ORGAO AND E.UNIDADE = A.UNIDADE ");
// Joins the company, body and unit codes, function, subfunction, programme and project/activity
// with dots and compares the result to :FUNCIONAL; it uses the aliases C, D and E of
// kAcoesPorFuncional.
inline const QString kFuncional7 =
    QStringLiteral("C.CODZELTRA||'.'||D.CODZELTRA||'.'||E.CODZELTRA||'.'||A.FUNCAO||'"
                   ".'||A.SUBFUNCAO||'.'||B.PROGRAMA||'.'||A.PROJATIV "
                   "= :FUNCIONAL ");
// Sums each meta over the group; kMetasUma below reads them row by row, and both turn null into 0.
inline const QString kMetas =
    QStringLiteral("COALESCE(SUM(A.META1),0) AS META1, COALESCE(SUM(A.META2),0) AS META2, "
                   "COALESCE(SUM(A.META3),0) AS META3, COALESCE(SUM(A.META4),0) AS META4 ");
inline const QString kMetasUma =
    QStringLiteral("COALESCE((A.META1),0) AS META1, COALESCE((A.META2),0) AS META2, "
                   "COALESCE((A.META3),0) AS META3, COALESCE((A.META4),0) AS META4 ");
inline const QString kMetaNaoZero =
    QStringLiteral("AND (COALESCE((A.META1),0) <> 0 OR COALESCE((A.META2),0) <> 0 OR "
                   "COALESCE((A.META3),0) <> 0 OR COALESCE((A.META4),0) <> 0) ");

// The same end-date cast that kAcaoVigente writes inline.
inline const QString kAteFim = QStringLiteral("CAST(:DTFIM AS DATE)");

// Plan actions in force at :DTFIM: base ones, or included by a law in force; none excluded by then.
inline const QString kAcaoVigente = QStringLiteral(
    "AND (A.TIPO_LANC = 'NV' or (A.TIPO_LANC = 'IN' AND EXISTS (select Z.CODLEI FROM PPA_CADASTRO Z WHERE "
    "Z.DTINIALT <= CAST(:DTFIM AS DATE) AND Z.CODLEI = A.CODLEI))) AND NOT EXISTS (SELECT Y.CODACAO FROM "
    "PPA_ACAOALT Y INNER JOIN PPA_CADASTRO W ON W.CODLEI = Y.CODLEI WHERE W.DTINIALT <= CAST(:DTFIM AS DATE) "
    "AND "
    "Y.SITUACAO = 'EX' AND Y.CODACAO = A.CODACAO) ");

// The same joins as kAcoesPorFuncional, but with the unit aliased F, as kMesmaAcaoLoa expects.
inline const QString kAcoesComUnidades =
    QStringLiteral("FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA B ON B.CODPROG = "
                   "A.CODPROG INNER JOIN TABEMPRESA C ON C.EMPRESA = "
                   "A.EMPRESA INNER JOIN TABORGAO D ON D.PODER = A.PODER AND "
                   "D.ORGAO = A.ORGAO INNER JOIN TABUNIDADE F ON F.PODER = "
                   "A.PODER AND F.ORGAO = A.ORGAO AND F.UNIDADE = A.UNIDADE ");

// Matches an action by its seven parts as separate parameters instead of one joined :FUNCIONAL
// text.
inline const QString kMesmaAcaoLoa =
    QStringLiteral("WHERE C.CODZELTRA = :UG AND D.CODZELTRA = :UO AND F.CODZELTRA = :UE AND A.FUNCAO = "
                   ":FUNCAO AND A.SUBFUNCAO = "
                   ":SUBFUNCAO AND B.PROGRAMA = :PROGRAMA AND A.PROJATIV = :PROJATIV ");

// Lists the non-extra budget programmes of one type with their first unit codes and a balance up
// to :DTFIM; comCodlo adds a CODLO column.
inline QString programasLdo(const QString& tipo, bool comCodlo) {
    // %1 is the code table's alias, %2 the DESDIS alias, %3 the code table, %4 the join and %5 the
    // outer alias whose PROGRAMA must match; the subquery returns the first matching row's court
    // code.
    const QString primeiro = QStringLiteral(
        "(SELECT FIRST 1 %1.CODZELTRA FROM DESDIS %2 INNER JOIN %3 %1 ON %4 WHERE %2.PROGRAMA=%5.PROGRAMA)");
    auto codigo = [&](const QString& alias, const QString& ficha, const QString& tabela,
                      const QString& juncao, const QString& programa) {
        return primeiro.arg(alias, ficha, tabela, juncao, programa);
    };
    // The join templates take the code table's alias first and then the DESDIS alias.
    const QString juncaoEmpresa = QStringLiteral("%1.EMPRESA = %2.EMPRESA");
    const QString juncaoOrgao = QStringLiteral("%1.PODER = %2.PODER AND %1.ORGAO = %2.ORGAO");
    const QString juncaoUnidade =
        QStringLiteral("%1.PODER = %2.PODER AND %1.ORGAO = %2.ORGAO AND %1.UNIDADE = %2.UNIDADE");
    // The alteration sum compares the programme's own first codes with themselves, as it always did.
    const QString alteracoes =
        "(SELECT COALESCE(SUM(Z.VALOR),0) FROM DESALD Z INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA INNER JOIN "
        "TABPROGRAMA W ON W.PROGRAMA = Y.PROGRAMA WHERE " +
        codigo("TE", "K", "TABEMPRESA", juncaoEmpresa.arg("TE", "K"), "Y") + " = " +
        codigo("TE", "K", "TABEMPRESA", juncaoEmpresa.arg("TE", "K"), "A") + " AND " +
        codigo("TAO", "J", "TABORGAO", juncaoOrgao.arg("TAO", "J"), "Y") + " = " +
        codigo("TAO", "J", "TABORGAO", juncaoOrgao.arg("TAO", "J"), "A") + " AND " +
        codigo("TAO", "J", "TABUNIDADE", juncaoUnidade.arg("TAO", "J"), "Y") + " = " +
        codigo("TAO", "J", "TABUNIDADE", juncaoUnidade.arg("TAO", "J"), "A") +
        " AND Y.PROGRAMA = A.PROGRAMA AND W.TIPO = P.TIPO AND Y.EXTRA = 'N' AND Z.DTLAN <= CAST(:DTFIM AS "
        "DATE))";
    // SALDO is the group's summed DOTAC plus the alterations dated up to :DTFIM, cast to
    // NUMERIC(14,2); only rows with a non-zero DOTAC or some alteration by :DTFIM count, tipo is
    // pasted between quotes, and CODLO adds one position to the GROUP BY list.
    return "SELECT A.PROGRAMA, P.NOME, P.TIPO, " +
           codigo("Y", "K", "TABEMPRESA", juncaoEmpresa.arg("Y", "K"), "A") + " UG, " +
           codigo("H", "J", "TABORGAO", juncaoOrgao.arg("H", "J"), "A") + " UO, " +
           codigo("H", "J", "TABUNIDADE", juncaoUnidade.arg("H", "J"), "A") + " UE, " +
           (comCodlo
                ? QStringLiteral("(SELECT FIRST 1 J.CODLO FROM DESDIS J WHERE J.PROGRAMA=A.PROGRAMA) CODLO, ")
                : QString()) +
           "CAST(COALESCE(SUM(A.DOTAC),0) + " + alteracoes +
           " AS NUMERIC(14,2)) AS SALDO FROM DESDIS A INNER JOIN TABPROGRAMA P ON P.PROGRAMA=A.PROGRAMA "
           "WHERE "
           "A.EXTRA = 'N' AND P.TIPO = '" +
           tipo +
           "' AND (A.DOTAC <> 0 or EXISTS (SELECT H.NLANC FROM DESALD H WHERE H.FICHA = A.FICHA AND H.DTLAN "
           "<= "
           "CAST(:DTFIM AS DATE))) GROUP BY 1,2,3,4,5" +
           (comCodlo ? QStringLiteral(",6") : QString()) + " ORDER BY A.PROGRAMA";
}

} // namespace ConsultasPlanejamento
