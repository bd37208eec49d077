// Whether the court's chart held in the exercise database must be reloaded: per state and year, probes for
// accounts that only a current chart has, or that only an outdated one still has.
#include "rules/TVerificacoesCadastro.h"
#include "rules/checks/TRegraFonte.h"
#include <functional>

namespace {
// One reload probe. aplica decides from the state, the year and VUtilizaPlanoPadrao whether it
// applies, and sql runs only when it does.
struct TSonda {
    std::function<bool(const QString& uf, int ano, bool padrao)> aplica;
    // Decoded as UTF-8 when run, which matters for the RR 2016 text with its non-ASCII letter.
    const char* sql;
    bool comLinhas; // true: rows mean "reload"; false: no row means "reload"
};

// True when uf equals any of the listed codes; an empty list gives false.
bool em(const QString& uf, std::initializer_list<const char*> ufs) {
    for (const char* u : ufs)
        if (uf == QLatin1String(u))
            return true;
    return false;
}
} // namespace

// Returns true when the chart must be reloaded. The probe table is tried first, then the PE
// checks, then one branch per state that sets pendente. Every query goes through the shared Qrx,
// so a column read after tem sees the row of the latest query only.
bool TVerificacoesCadastro::VERIFICA_SE_ATUALIZA_PLANO() {
    // Year from anoFonte, the same read the source validators use.
    const int exercicio = anoFonte();
    // Closes Qrx, runs sql and reports whether it returned a row. The cursor is left on the first
    // row, so the caller can read columns from it next.
    const auto tem = [this](const QString& sql) {
        Qrx->fecha();
        Qrx->setSql(sql);
        Qrx->abre();
        return !Qrx->eof();
    };
    using U = const QString&;
    // The aplica lambdas ignore the parameters they leave unnamed. The first probe applies to
    // every state and year: an empty CONPLA_TCE asks for a reload before any year-specific probe
    // runs.
    const std::vector<TSonda> sondas = {
        {[](U, int, bool) { return true; }, "SELECT FIRST 1 BALCO FROM CONPLA_TCE", false},
        {[](U, int a, bool) { return a >= 2021; },
         "SELECT FIRST 1 BALCO FROM CONPLA_TCE WHERE BALCO LIKE '23%' AND USUARIO IS NULL AND TIPO = 'A' AND "
         "IDENTIFICADOR_SUP_FINAN IS NULL ",
         true},
        {[](U u, int a, bool) { return u == "GO" && a == 2023; },
         "SELECT BALCO FROM CONPLA_TCE WHERE BALCO LIKE '49992000%' AND TIPO = 'A' ", true},
        {[](U u, int a, bool) { return u == "AL" && a == 2022; },
         "SELECT BALCO FROM CONPLA_TCE WHERE BALCO LIKE '23%' AND TIPO = 'A' AND "
         "COALESCE(IDENTIFICADOR_SUP_FINAN,'X') <> 'P' ",
         true},
        {[](U u, int a, bool) { return u == "PA" && a == 2022; },
         "SELECT BALCO FROM CONPLA_TCE WHERE BALCO LIKE '21881010200%' AND TIPO = 'A' ", true},
        {[](U u, int a, bool) {
             return em(u, {"SP", "RJ", "AP", "RN"}) && a == 2022;
         },
         "SELECT BALCO FROM CONPLA_TCE WHERE BALCO LIKE '35245000%' AND TIPO = 'A' ", true},
        {[](U u, int a, bool) {
             return em(u, {"SP", "RJ", "AP", "RN"}) && a == 2023;
         },
         "SELECT BALCO FROM CONPLA_TCE WHERE BALCO LIKE '113110198%' AND TIPO = 'A' AND "
         "IDENTIFICADOR_SUP_FINAN = "
         "'P' ",
         false},
        {[](U u, int a, bool) { return u == "RO" && a == 2021; },
         "SELECT BALCO FROM CONPLA_TCE WHERE BALCO LIKE '113110199000000%' AND ESPECIFIC = '6' ", true},
        {[](U u, int a, bool) { return u == "RO" && a == 2020; },
         "SELECT BALCO FROM CONPLA_TCE WHERE BALCO LIKE '2371101%' AND D_C ='D' AND TIPO='A' ", true},
        {[](U u, int a, bool) { return u == "RO" && (a == 2019 || a >= 2022); },
         "SELECT BALCO FROM CONPLA_TCE WHERE BALCO LIKE '2371101%' AND D_C ='X' AND TIPO='A' ", false},
        {[](U u, int a, bool) { return u == "RO" && a >= 2016 && a <= 2018; },
         "SELECT BALCO FROM CONPLA_TCE WHERE BALCO = '452230100000000' AND D_C = 'C'", false},
        {[](U u, int a, bool) { return u == "TO" && a == 2022; },
         "SELECT BALCO FROM CONPLA_TCE WHERE FILTRO_TCE IS NOT NULL  AND BALCO LIKE '7211%'  ", false},
        {[](U, int a, bool p) { return p && a == 2021; },
         "select balco from conpla_tce where balco like '4112199%' AND D_C = 'C' ", false},
        {[](U, int a, bool p) { return p && a == 2020; },
         "select balco from conpla_tce where balco like '114111603%' and IDENTIFICADOR_SUP_FINAN = 'F' ",
         false},
        {[](U, int a, bool p) { return p && a == 2019; },
         "select balco from conpla_tce where balco like '812311101%' AND DETALHA_ABERTURA = 'S' ", false},
        {[](U, int a, bool p) { return p && a == 2019; },
         "select balco from conpla_tce where balco like '1237501%' AND TIPO = 'A' ", false},
        {[](U, int a, bool p) { return p && a == 2018; },
         "select balco from conpla_tce where balco like '812311010%' AND TIPO = 'A' AND DETALHA_14 = 'S' ",
         false},
        {[](U, int a, bool p) { return p && a == 2018; },
         "select balco from conpla_tce where balco like '23%' and tipo = 'A' and identificador_sup_finan not "
         "in "
         "('P','X') ",
         true},
        {[](U, int a, bool p) { return p && a == 2017; },
         "SELECT balco FROM CONPLA_TCE WHERE BALCO like '431919700%' ", false},
        {[](U, int a, bool p) { return p && a == 2017; },
         "SELECT balco FROM CONPLA_TCE WHERE BALCO like '211110500%' AND TIPO = 'S' ", false},
        {[](U u, int a, bool) { return u == "RR" && (a == 2017 || a == 2018); },
         "SELECT BALCO FROM CONPLA_TCE WHERE BALCO like '821120100%' AND TIPO = 'A' ", false},
        {[](U u, int a, bool) { return u == "RR" && a == 2016; },
         "SELECT FIRST 1 balco FROM CONPLA_TCE WHERE BALCO like '622130100%' and especific like '%(9) "
         "Emissão de "
         "empenho e   (7)%'",
         true},
        {[](U u, int a, bool) { return u == "RR" && a == 2015; },
         "SELECT FIRST 1 balco FROM CONPLA_TCE WHERE BALCO like '115611%'", true},
        {[](U u, int a, bool) { return u == "AM" && a == 2015; },
         "SELECT balco FROM CONPLA_TCE WHERE BALCO = '622920101' ", false},
        {[](U u, int a, bool) { return u == "AM" && a == 2016; },
         "SELECT balco FROM CONPLA_TCE WHERE BALCO = '638000000' ", true},
        {[](U u, int a, bool) { return u == "MT" && a == 2016; },
         "SELECT balco FROM CONPLA_TCE WHERE BALCO like '211110152%' ", false},
        {[](U u, int a, bool) { return u == "MT" && a >= 2017; },
         "SELECT balco FROM CONPLA_TCE WHERE BALCO like '21111010401%' ", false},
        {[](U u, int a, bool) { return u == "MT" && a == 2017; },
         "select first 1 balco, identificador_sup_finan from conpla_tce where tipo = 'A' and balco like "
         "'237%' order "
         "by identificador_sup_finan asc ",
         false},
        {[](U u, int a, bool) { return u == "MT" && a == 2020; },
         "select first 1 balco from conpla_tce where tipo = 'A' and balco like '73211%' and especific like "
         "'%(58)%' ",
         false},
        {[](U u, int a, bool) { return u == "MG" && a == 2019; },
         "SELECT BALCO FROM CONPLA_TCE WHERE BALCO like '312110200%' ", true},
        {[](U u, int a, bool) { return u == "MG" && a == 2018; },
         "SELECT BALCO FROM CONPLA_TCE WHERE BALCO like '2189198%' ", false},
        {[](U u, int a, bool) { return u == "MG" && a == 2017; },
         "SELECT balco FROM CONPLA_TCE WHERE BALCO like '2112206%' AND TIPO = 'A' ", false},
        {[](U u, int a, bool) { return u == "MS" && (a == 2020 || a == 2021); },
         "SELECT balco FROM CONPLA_TCE WHERE BALCO like '113510801%' AND TIPO = 'A' ", false},
        {[](U u, int a, bool) { return u == "MS" && (a == 2020 || a == 2021); },
         "SELECT balco FROM CONPLA_TCE WHERE (N2 IS NULL) ", true},
        {[](U u, int a, bool) { return u == "TO" && a == 2023; },
         "SELECT balco FROM CONPLA_TCE WHERE BALCO like '72113040001000000%' AND TIPO = 'A' ", true},
        {[](U u, int a, bool) { return u == "PI" && a == 2015; },
         "SELECT balco FROM CONPLA_TCE WHERE BALCO like '5211%' and TIPO = 'A' AND ENCERRA=13", false},
        {[](U u, int a, bool) { return u == "PI" && a == 2016; },
         "SELECT balco FROM CONPLA_TCE WHERE BALCO like '112110100' ", false},
        {[](U u, int a, bool) { return u == "PI" && a == 2016; },
         "SELECT A.BALCO FROM CONPLA_TCE A WHERE A.BALCO LIKE '7123109%' ", false},
        {[](U u, int a, bool) { return u == "PI" && a == 2019; },
         "SELECT BALCO FROM CONPLA_TCE WHERE BALCO like '113620101%' AND IDENTIFICADOR_SUP_FINAN = 'X' ",
         false},
        {[](U u, int a, bool) { return u == "PI" && a == 2020; },
         "SELECT FIRST 1 BALCO FROM CONPLA_TCE WHERE BALCO like '23%' AND TIPO = 'A' AND "
         "IDENTIFICADOR_SUP_FINAN IS "
         "NULL ",
         true},
    };
    // The first probe that applies and whose row presence equals comLinhas returns true, so table
    // order matters. For example, RO in 2020 with an analytic 2371101 account of D_C 'D' returns
    // true, and so does RO in 2022 without such an account of D_C 'X'.
    for (const TSonda& s : sondas)
        if (s.aplica(UF, exercicio, VUtilizaPlanoPadrao) && tem(QString::fromUtf8(s.sql)) == s.comLinhas)
            return true;
    // PE: the first analytic account under 237, in identifier order, has no identifier.
    if (UF == QLatin1String("PE") &&
        tem("SELECT FIRST 1 IDENTIFICADOR_SUP_FINAN FROM CONPLA_TCE WHERE TIPO = 'A' AND BALCO LIKE '237%' "
            "ORDER BY IDENTIFICADOR_SUP_FINAN ASC") &&
        Qrx->texto("IDENTIFICADOR_SUP_FINAN").trimmed().isEmpty())
        return true;
    // Reached only when the PE probe before it did not fire.
    if (UF == QLatin1String("PE") && exercicio == 2016 &&
        tem("SELECT balco FROM CONPLA_TCE WHERE BALCO like '1211503000%' and TIPO = 'A'"))
        return true;

    // Stays false for states without a branch below, so those reload only if a probe above fired.
    bool pendente = false;
    if (UF == QLatin1String("RS")) {
        // sql stays null for 2017, 2018 and from 2024 on.
        const char* sql = nullptr;
        if (exercicio <= 2015)
            sql = "SELECT balco FROM CONPLA_TCE WHERE BALCO like '111111912000000' and tipo = 'S' ";
        else if (exercicio == 2016)
            sql = "SELECT balco FROM CONPLA_TCE WHERE BALCO like '111110200000000' and tipo = 'S' ";
        else if (exercicio == 2019)
            sql = "SELECT balco FROM CONPLA_TCE WHERE BALCO = '464010100000000' ";
        else if (exercicio == 2020)
            sql = "SELECT balco FROM CONPLA_TCE WHERE BALCO = '832310101090000' ";
        else if (exercicio >= 2021 && exercicio <= 2023)
            sql = "SELECT balco FROM CONPLA_TCE WHERE BALCO like '6211%' AND D_C = 'X' ";
        // A year without exercicio probe of its own leaves the pending result false.
        if (sql)
            pendente = !tem(QString::fromLatin1(sql));
    } else if (UF == QLatin1String("BA")) {
        // The TIPO 'S' variant covers 2016, 2017 and 2019-2022. For every BA year a missing row
        // means reload.
        const char* sql =
            exercicio <= 2015 ? "SELECT balco FROM CONPLA_TCE WHERE BALCO LIKE '451120200%' AND TIPO = 'S'"
            : exercicio == 2018
                ? "SELECT balco FROM CONPLA_TCE WHERE TITCO LIKE 'DDR- DISP. DEST. RECURSO UTILIZADA%' "
                  "AND BALCO = '8211402000000' "
            : exercicio >= 2023 ? "SELECT balco FROM CONPLA_TCE WHERE BALCO = '6221100000000' AND TIPO = 'A'"
                                : "SELECT balco FROM CONPLA_TCE WHERE BALCO = '6221100000000' AND TIPO = 'S'";
        // Runs for every BA year, since the chain always ends in a query.
        pendente = !tem(QString::fromLatin1(sql));
    } else if (UF == QLatin1String("PB")) {
        // Short-circuit: GRUPO is read only when tem found a row, and it is read from that row.
        if (!tem("SELECT FIRST 1 GRUPO FROM CONPLA_TCE WHERE TIPO = 'A'") ||
            Qrx->texto("GRUPO").trimmed().isEmpty())
            pendente = true;
        else if (exercicio <= 2015)
            pendente =
                !tem("SELECT balco FROM CONPLA_TCE WHERE balco like '121210601' and especific like '(5)' ");
    } else if (UF == QLatin1String("PA")) {
        // 2018 reloads when there is no row or the first BALCO is blank, 2019 reloads when a row
        // exists, and 2020 returns at once on a row. Other PA years leave pendente false.
        if (exercicio == 2018)
            pendente =
                !tem("SELECT FIRST 1 BALCO FROM CONPLA_TCE WHERE TIPO = 'A' AND BALCO LIKE '8211201%'") ||
                Qrx->texto("BALCO").trimmed().isEmpty();
        else if (exercicio == 2019)
            pendente =
                tem("SELECT FIRST 1 BALCO FROM CONPLA_TCE WHERE TIPO = 'A' AND BALCO LIKE '218810101%'");
        else if (exercicio == 2020 &&
                 tem("SELECT balco FROM CONPLA_TCE WHERE BALCO LIKE '237%' AND TIPO = 'A' AND "
                     "COALESCE(IDENTIFICADOR_SUP_FINAN,'X') <> 'P'  "))
            return true;
    } else if (UF == QLatin1String("PR")) {
        if (exercicio <= 2015) {
            // pendente is set first, but the two checks below can return before it is used.
            pendente =
                !tem("SELECT balco FROM CONPLA_TCE WHERE BALCO LIKE '85315%' ORDER BY BALCO ASCENDING");
            // The result of tem is ignored here: an aggregate COUNT yields one row even with no
            // match, and EXISTE on that row decides.
            tem("SELECT COUNT(A.BALCO) AS EXISTE FROM CONPLA_TCE A WHERE A.tipo = 'A'  AND "
                "COALESCE(A.especific, "
                "'') = ''  AND A.BALCO IN ('2188101010101000000','1111102000000000000') ");
            // One or more analytic accounts with an empty especific among the two listed codes
            // forces a reload.
            if (Qrx->inteiro("EXISTE") >= 1)
                return true;
            // For 2015 this result replaces the 85315 one, which stands only for earlier years.
            if (exercicio == 2015)
                return !tem("SELECT BALCO FROM CONPLA_TCE WHERE BALCO LIKE '23581%' ");
        } else {
            // From 2016 on, a synthetic 33231 account means reload.
            pendente =
                tem("SELECT balco FROM CONPLA_TCE WHERE TIPO = 'S' AND BALCO LIKE '33231%' ORDER BY BALCO "
                    "ASCENDING");
        }
    }
    // Closes Qrx on the paths that reach the end.
    Qrx->fecha();
    return pendente;
}
