// Application codes, the SAGRES combinations of PI, the functional classification and the
// child-and-adolescent areas.
#include "core/Funcoes.h"
#include "rules/TVerificacoesCadastro.h"
#include "rules/checks/TRegraFonte.h"

namespace {
// The text is trimmed before reading because LeCodigo skips only leading blanks; a trailing blank
// would otherwise raise ErroConversao.
qint64 valorAparado(const QString& x) {
    return LeCodigo(Apara(x));
}

// SP: the groups that take any code, and those that take only "000" or "0000".
void gruposSP(int ano, TConjunto& qualquer, TConjunto& zeros) {
    // The sets are edited cumulatively by year, so each block sees the result of the blocks before
    // it. The 2019 block replaces qualquer outright, which drops 306 added in 2018: group 306
    // takes any code in 2018 and is refused from 2019 on.
    qualquer = Conjunto("100,130,200,210,212,213,220,230,240,260,264-269,300,400,500,600");
    zeros = Conjunto(
        "110,111,120,121,131,140,141,211,221,231,241,250-253,261-263,271-274,310,311,320,330,340,410,"
        "411,420,430,440,450,460,470,510,511,601,602,610-618,620-622");
    if (ano >= 2018) {
        qualquer = Mais(qualquer, "301-309");
        zeros = Mais(zeros, "350,351,360,361");
    }
    if (ano >= 2019) {
        qualquer =
            Conjunto("100,130,200-207,210,212,213,220,230,232,233,240,242,243,260,264-269,280-285,287,288,"
                     "291-305,307-309,400,500,600");
        zeros = Mais(zeros, "275-277,286,700");
    }
    if (ano >= 2020) {
        qualquer = Mais(qualquer, "312,800,900");
        zeros = Mais(zeros, "603-606");
    }
    // From 2021, group 286 moves from zeros to qualquer, and 261-263 and 271-274 leave zeros.
    // VALIDA_APLICACAO admits those seven groups through its own branch.
    if (ano >= 2021) {
        qualquer = Mais(qualquer, "190,286");
        zeros = Menos(zeros, "261-263,271-274,286");
    }
    if (ano >= 2022) {
        qualquer = Mais(qualquer, "112");
        zeros = Mais(Menos(zeros, "275-277"), "313");
    }
    // From 2023, group 600 moves the other way, from qualquer to zeros.
    if (ano >= 2023) {
        qualquer = Mais(Menos(qualquer, "600"), "801,901");
        zeros = Mais(Menos(zeros, "610-618,620-622"), "600,690");
    }
}
} // namespace

// A group that trims to nothing is refused before VERIFICA_GRUPO_VINCULO is called.
bool TVerificacoesCadastro::VALIDA_VINGRUPO(const QString& VINGRUPO) const {
    if (VINGRUPO.trimmed().isEmpty())
        return false;
    return VERIFICA_GRUPO_VINCULO(VINGRUPO);
}

bool TVerificacoesCadastro::VALIDA_APLICACAO(const QString& VINGRUPO, const QString& VINCODIGO) const {
    // One emptiness test is shared by the four states that check. Any other state reaches the
    // final return and accepts even an empty pair.
    const bool vazio = Apara(VINGRUPO).isEmpty() || Apara(VINCODIGO).isEmpty();
    if (UF == QLatin1String("SP")) {
        if (vazio)
            return false;
        // SP reads the year from anoFonte and rebuilds both group sets for it on every call.
        const int a = anoFonte();
        TConjunto qualquer, zeros;
        gruposSP(a, qualquer, zeros);
        const qint64 g = valorAparado(VINGRUPO);
        // From 2021 the groups 261-263 and 271-274 are in neither set, so this flag is what lets
        // them past the group test.
        const bool especial = a >= 2021 && Conjunto("261-263,271-274").contains(g);
        if (!qualquer.contains(g) && !zeros.contains(g) && !especial)
            return false;
        const QString codigo = Apara(VINCODIGO);
        // Only the exact texts "000" and "0000", after trimming, count as zeros and accept any
        // listed group; "0" goes on to the tests below.
        if (codigo == QLatin1String("000") || codigo == QLatin1String("0000"))
            return true;
        static const QStringList textos = {"261", "262", "263", "271", "272", "273", "274"};
        // VINGRUPO is compared untrimmed here. For these groups only codes 1 and 2 pass, plus 3
        // from 2023; for example, group "261" with code "3" is accepted in 2023 and refused in
        // 2022.
        if (a >= 2021 && textos.contains(VINGRUPO)) {
            const qint64 c = LeCodigo(VINCODIGO);
            return c == 1 || c == 2 || (a >= 2023 && c == 3);
        }
        // A group in zeros with any other code is refused here, while a group in qualquer takes
        // any code.
        return qualquer.contains(g);
    }
    if (UF == QLatin1String("ES")) {
        if (vazio)
            return false;
        const qint64 g = valorAparado(VINGRUPO);
        // ES reads both values trimmed; the group then decides which codes the branches below
        // accept.
        if (!Conjunto("1,111-115,118,119,125,151,152,211,214,215,220,312,390,510,520,920").contains(g))
            return false;
        const qint64 c = valorAparado(VINCODIGO);
        // Groups of this set accept any code, 0 included.
        if (Conjunto("1,111-115,118,119,211").contains(g))
            return true;
        if (Conjunto("125,220,312,510,520").contains(g))
            return c != 0;
        if (g == 151 || g == 152)
            return c == 30 || c == 70;
        if (g == 214 || g == 215)
            return c == 210;
        if (g == 390)
            return c == 10 || c == 90;
        // Only group 920 reaches this line, since every other listed group returned above; it
        // takes codes 10 and 20.
        return c == 10 || c == 20;
    }
    if (UF == QLatin1String("RN")) {
        if (vazio)
            return false;
        const int a = anoFonte();
        // RN checks only 2019 and 2020; every other year accepts any non-empty pair.
        if (a != 2019 && a != 2020)
            return true;
        const char* rn2019 =
            "1,90,111-117,120-125,130,140,150-152,190,211-215,220,230,240,250,290,311,312,390,410,"
            "420,430,510,520,530,540,610,620,630,910,920,930,940,950,971,972,979,980,990";
        // The 2020 groups are the 2019 ones plus 560, 961 and 962.
        const TConjunto grupos = a == 2019 ? Conjunto(rn2019) : Mais(Conjunto(rn2019), "560,961,962");
        if (!grupos.contains(valorAparado(VINGRUPO)))
            return false;
        // The text "000" accepts any listed group. Otherwise 2019 takes codes 116, 117, 410 and
        // 420 and 2020 takes 0, 40 and 60, so "0" passes only in 2020.
        if (Apara(VINCODIGO) == QLatin1String("000"))
            return true;
        return Conjunto(a == 2019 ? "116,117,410,420" : "0,40,60").contains(valorAparado(VINCODIGO));
    }
    if (UF == QLatin1String("RR")) {
        if (vazio)
            return false;
        // Only 2022 has a list; the other years accept every non-empty pair.
        if (anoFonte() != 2022)
            return true;
        // Only the group is checked; the code just has to be non-blank.
        return Conjunto(
                   "100,110,115-120,130,131,135,140,150,160,170,200,210,215,220,230,240,250,260,270,280,300,"
                   "310,315,320,330,340,345,400,410,420,500,510,520,530,540,550,560")
            .contains(valorAparado(VINGRUPO));
    }
    return true;
}

namespace {
// One row of a SAGRES table: its keys, the partners it admits (null: any; `exceto`: any but these) and the
// list text of its refusals.
struct TLinhaSagres {
    // Comma-separated numbers and ranges, read with Conjunto; linha takes the first row whose keys
    // hold the searched value.
    const char* chaves;
    // When non-null it decides alone and exceto is ignored.
    const char* admitidos;
    // Shown in quotes in the refusal message exactly as written here, not built from admitidos.
    const char* texto;
    // Consulted only when admitidos is null: the partner is then accepted unless it is one of
    // these.
    const char* exceto = nullptr;
};

// Complement tables for 2020 to 2023; the key is the complement and the partner is the source
// group.
const std::vector<TLinhaSagres>& complementos(int ano) {
    static const std::vector<TLinhaSagres> t2020 = {
        {"0", nullptr, ""},
        {"1111,1121", "1,90,410,930,940,990", "001, 090, 410, 930, 940, 990"},
        {"2111,2121", "1,90,420,930,940,990", "001, 090, 420, 930, 940, 990"},
        {"3111", "214,215,220,221,290", "214, 215, 220, 221, 290"},
        {"3112", "124,125,190,311,312,390,510,550,940,990",
         "124, 125, 190, 311, 312, 390, 510, 550, 940, 990"},
        {"3120", "124,125,190,214,215,220,221,290,311,312,390,510,940,990",
         "124, 125, 190, 214, 215, 220, 221, 290, 311, 312, 390, 510, 940, 990"},
        {"9110", "190", "190"},
        {"9120", "990", "990"},
        {"9130", "940", "940"},
        {"9999", nullptr, "exceto 410, 420", "410,420"},
    };
    // The 2021 table is the 2020 one with a row for complement 2100, admitting 214 and 215,
    // inserted as its third row; the immediately invoked lambda builds it once.
    static const std::vector<TLinhaSagres> t2021 = [] {
        auto t = t2020;
        t.insert(t.begin() + 2, {"2100", "214,215", "214, 215"});
        return t;
    }();
    static const std::vector<TLinhaSagres> t2022 = {
        {"0", nullptr, ""},
        {"1111,1121", "500,501,749,755,756,799,800,899", "500, 501, 749, 755, 756, 799, 800, 899"},
        {"2111,2121", "500,501,749,755,756,799,801,899", "500, 501, 749, 755, 756, 799, 801, 899"},
        {"3111", "600-604,631,659", "600, 601, 602, 603, 631 ou 659"},
        {"3112", "569,570,599,660,665,669,700,706,749,799,899",
         "569, 570, 599, 660, 665, 669, 700, 706, 749, 799 ou 899"},
        {"3120", "569,570,599-604,631,659,660,665,669,700,749,799,899",
         "569, 570, 599, 600, 601, 602, 603, 631, 659,660, 665, 669, 700, 749, 799, 899"},
        {"9120", "704,899", "704, 899"},
        {"9999", nullptr, "exceto 800, 801", "800,801"},
    };
    // From 2023, complement 9999 shares row 0 and accepts any source, whereas 2020 to 2022
    // excluded two sources for it.
    static const std::vector<TLinhaSagres> t2023 = {
        {"0,9999", nullptr, ""},
        {"1111,1121", "500,501,749,755,756,799,800,899", "500, 501, 749, 755, 756, 799, 800, 899"},
        {"2111,2121", "500,501,749,755,756,799,801,899", "500, 501, 749, 755, 756, 799, 801, 899"},
        {"3120", "569,570,599-604,631,659,660,665,669,700,749,799,899",
         "569, 570, 599, 600, 601, 602, 603, 604, 631, 659,660, 665, 669, 700, 749, 799, 899"},
        {"3220", "571,576,599,621,632,659,661,665,669,701,749,799,899",
         "571, 576, 599, 621, 632, 659, 661, 665, 669, 701, 749, 799, 899"},
        {"7000", "600-604,631,659", "600, 601, 602, 603, 604, 631, 659"},
        {"7001", "569,570,599,660,665,669,700,706,749,799,899",
         "569, 570, 599, 660, 665, 669, 700, 706, 749, 799, 899"},
        {"7002", "571,576,599,621,632,659,701,710,749,799,899",
         "571, 576, 599, 621, 632, 659, 701, 710, 749, 799, 899"},
        {"7003", "661,665,669,701,710,749,799,899", "661, 665, 669, 701, 710, 749, 799, 899"},
        {"7004", "753", "753"},
        {"9120", "704", "704"},
    };
    // Any year other than 2020, 2021 or 2022 gets the 2023 table; VALIDA_COMPL_FONTE_SAGRES_PI
    // only asks for 2020 to 2023.
    return ano == 2020 ? t2020 : ano == 2021 ? t2021 : ano == 2022 ? t2022 : t2023;
}

// Source-to-application-group tables by year; here the key is the source and the partner is the
// application group.
const std::vector<TLinhaSagres>& fontesSagres(int ano) {
    static const std::vector<TLinhaSagres> t2017 = {
        {"1,901", "100,120,130,131,200,300,340,400,500", "100,120,130,131,200,300,340,400,500"},
        {"2,902", "110", "110"},
        {"10,910", "300,310,320,330,340", "300,310,320,330,340"},
        {"11,911", "500,510,520,530", "500,510,520,530"},
        {"903", "110,400,410", "110,400,410"},
        {"904", "100", "100"},
    };
    static const std::vector<TLinhaSagres> t2018 = {
        {"1", "100,120,135,140,150,160,170,200,215,220,300,315,340,345,400",
         "100, 120, 135, 140, 150, 160, 170, 200, 215, 220, 300, 315, 340, 345, 400"},
        {"110,114", "230,240,270,280", "230, 240, 270 , 280"},
        {"112", "230,270", "230, 270"},
        {"113", "240,280", "240,280"},
        {"115-117,119,130,140", "200", "200"},
        {"120", "210", "210"},
        {"190", "200,230,240", "200, 230, 240"},
        {"210,221,230,240,290", "300", "300"},
        {"220", "310", "310"},
        {"311,390", "400", "400"},
        {"312", "410", "410"},
        {"410", "135,150,540,550", "135,150,540,550"},
        {"420", "540,560", "540,560"},
        {"910", "100,200,300,340,400", "100, 200, 300, 340, 400"},
        {"920", "100,115,400", "100,115,400"},
        {"930", "130,135,150,160,170,550,560", "130, 135, 150, 160, 170, 550, 560"},
        {"940", "110,115", "110,115"},
        {"950,960,990", "115,120", "115,120"},
        {"970,980", "0", "000"},
    };
    // The admitted list for source 1 shared by 2019, 2020 and 2021, with its message text beside
    // it.
    static const char* const k001 =
        "100,110,115,120,135,140,150,160,170,200,210,215,220,300,310,315,340,345,400";
    static const char* const t001 =
        "100, 110, 115, 120, 135, 140, 150, 160, 170, 200, 210, 215, 220, 300, 310, 315, 340, 345, 400";
    static const std::vector<TLinhaSagres> t2019 = {
        {"1", k001, t001},
        {"90", "100,110,115,120,135,140,150,160,170,210,310,400",
         "100, 110, 115, 120, 135, 140, 150, 160, 170, 210,  310, 400"},
        {"110,114", "215,220,230,240,270,280", "215, 220, 230, 240, 270, 280"},
        {"112", "230,270", "230, 270"},
        {"113", "215,220,240,280", "215,220,240,280"},
        {"120-122,124,130,140,212,213,221,230,240,610,920", "115", "115"},
        {"125,220,312,510,520", "110", "110"},
        {"190,214,215,290,940", "115,116", "115,116"},
        {"311,390", "116,400", "116,400"},
        {"410", "135,150,550", "135,150,550"},
        {"420", "560", "560"},
        {"430", "540", "540"},
        {"530", "100,115,120", "100,115,120"},
        {"620,630,950", "115,120", "115,120"},
        {"910", "100,200,215,220,300,315,340,345,400", "100, 200, 215, 220, 300, 315, 340, 345, 400"},
        {"930", "130,135,150,160,170,540,550,560", "130, 135, 150, 160, 170, 540, 550, 560"},
        {"970,980", "0", "000"},
        {"990", "115,116,120", "115,116,120"},
    };
    // Builds the 2020 and 2021 tables, which differ only in 2021 adding keys 118, 119 and 129 to
    // three rows.
    static const auto anos2020 = [](bool e2021) {
        return std::vector<TLinhaSagres>{
            {"1", k001, t001},
            {"90", "100,110,115,120,135,140,150,160,170,210,310,400",
             "100, 110, 115, 120, 135, 140, 150, 160, 170, 210, 310, 400"},
            {e2021 ? "112,114,118" : "112,114", "230,270", "230, 270"},
            {e2021 ? "113,115,119" : "113,115", "215,220,240,280", "215,220,240,280"},
            {e2021 ? "116,117,129" : "116,117", "215,220,230,240,270,280", "215, 220, 230, 240, 270, 280"},
            {"120-122,124,130,140,190,212-215,221,230,240,290,610,920,940,961,962", "115", "115"},
            {"125,220,312,510,520", "110", "110"},
            {"311,390", "400", "400"},
            {"410", "135,150,550", "135,150,550"},
            {"420", "560", "560"},
            {"430", "540", "540"},
            {"530", "100,115,120", "100,115,120"},
            {"550", "100", "100"},
            {"620,630,950,990", "115,120", "115,120"},
            {"910", "100,200,215,220,300,315,340,345,400", "100, 200, 215, 220, 300, 315, 340, 345, 400"},
            {"930", "130,135,150,160,170,540,550,560", "130, 135, 150, 160, 170, 540, 550, 560"},
            {"971,972,979,980", "0", "000"},
        };
    };
    static const std::vector<TLinhaSagres> t2020 = anos2020(false);
    static const std::vector<TLinhaSagres> t2021 = anos2020(true);
    // From 2022 the sources are three-digit codes such as 500. Rows with null admitidos, such as
    // 860-862, accept any group.
    static const std::vector<TLinhaSagres> t2022 = {
        {"500", "120,150,200,215,220,300,315,999", "120, 150, 200, 215, 220, 300, 315, 999"},
        {"501", "120,150,999", "120, 150, 999"},
        {"540,541", "215,220,230,999", "215, 220, 230, 999"},
        {"542", "215,220,230,999", "215, 220, 230 ou 999"},
        {"543", "215,220,999", "215, 220 ou 999"},
        {"544,550-553,569-571,576,599-602,604,621,622,631-633,636,659-661,665,669,700-702,711,715-717,749,"
         "754,757,"
         "758,801,802",
         "999", "999"},
        {"718", "200,215,220,999", "200, 215, 220, 999"},
        {"750-753,759,761,799,899", "120,999", "120,999"},
        {"755,756,800", "150,999", "150,999"},
        {"860-862,869,898", nullptr, ""},
        {"880", "200,215,220,300,315,999", "200, 215, 220, 300, 315 ou 999"},
    };
    static const std::vector<TLinhaSagres> t2023 = {
        {"500", "120,150,200,215,220,300,315,999", "120, 150, 200, 215, 220, 300, 315, 999"},
        {"501", "120,150,999", "120, 150, 999"},
        {"540-542", "215,220,230,999", "215, 220, 230, 999"},
        {"543", "215,220,999", "215, 220, 999"},
        {"544,550-553,569-571,576,599-602,604,621,622,631-633,636,659-662,665,669,700-702,717,719,749,754,"
         "757,758,"
         "801-804",
         "999", "999"},
        {"718", "200,215,220,999", "200, 215, 220, 999"},
        {"750-753,759-761,799,899", "120,999", "120, 999"},
        {"755,756,800", "150,999", "150, 999"},
        {"860-862,869,898", nullptr, ""},
        {"880", "200,215,220,300,315,999", "200, 215, 220, 300, 315, 999"},
    };
    // Years up to 2017 share the 2017 table, and 2023, any later year, or any year not listed gets
    // the 2023 table.
    if (ano <= 2017)
        return t2017;
    switch (ano) {
    case 2018:
        return t2018;
    case 2019:
        return t2019;
    case 2020:
        return t2020;
    case 2021:
        return t2021;
    case 2022:
        return t2022;
    default:
        return t2023;
    }
}

// The key ranges are parsed on each call. Null when no row holds the key, which both callers treat
// as a refusal.
const TLinhaSagres* linha(const std::vector<TLinhaSagres>& tabela, qint64 chave) {
    for (const TLinhaSagres& l : tabela)
        if (Conjunto(l.chaves).contains(chave))
            return &l;
    return nullptr;
}

// Whether the row admits the partner; its value is read only when the row needs it.
bool admite(const TLinhaSagres& l, const QString& parceiro) {
    // A row that admits anything returns before the partner is read, so a non-numeric partner
    // raises ErroConversao only for rows that list values.
    if (!l.admitidos && !l.exceto)
        return true;
    const qint64 v = LeCodigo(Apara(parceiro));
    return l.admitidos ? Conjunto(l.admitidos).contains(v) : !Conjunto(l.exceto).contains(v);
}

// Null gives an empty text, so the refusal message then ends without a list.
QString listaEntreAspas(const TLinhaSagres* l) {
    return l ? "\"" + QString::fromUtf8(l->texto) + "\"" : QString();
}
} // namespace

bool TVerificacoesCadastro::VALIDA_COMPL_FONTE_SAGRES_PI(const QString& FONGRUPO, const QString& FONRO,
                                                         QString& MSG) const {
    MSG.clear();
    // A blank complement becomes "0000", which reads as 0 and matches the open first row of every
    // complement table, so it is accepted. A non-blank complement keeps its untrimmed text for the
    // message.
    const QString complemento = Apara(FONRO).isEmpty() ? QStringLiteral("0000") : FONRO;
    const int a = anoFonte();
    // Only 2020 to 2023 have complement tables; other years accept without reading either
    // argument.
    if (a < 2020 || a > 2023)
        return true;
    // The complement is read trimmed, and a non-numeric one raises ErroConversao. In 2022,
    // complement 3111 with source 631 is accepted; with 500 it is refused, and MSG lists "600,
    // 601, 602, 603, 631 ou 659".
    const TLinhaSagres* l = linha(complementos(a), LeCodigo(Apara(complemento)));
    if (l && admite(*l, FONGRUPO))
        return true;
    MSG = QStringLiteral(
              "Conforme tabela auxiliar do SAGRES as possíveis combinações corretas para o complemento "
              "de fonte \"") +
          complemento + "\" seriam apenas as Fontes " + listaEntreAspas(l);
    return false;
}

bool TVerificacoesCadastro::VALIDA_VINGRUPO_SAGRES_PI(const QString& FONGRUPO, const QString& VINGRUPO,
                                                      QString& MSG) const {
    MSG.clear();
    // An empty group is refused before any table lookup, with its own message naming the source.
    if (Apara(VINGRUPO).isEmpty()) {
        MSG = QStringLiteral("Fonte de recurso \"") + FONGRUPO + QStringLiteral("\" inválido para o SAGRES!");
        return false;
    }
    // There is no year limit here, since fontesSagres maps every year to a table. In 2022, source
    // 501 with group 150 passes; with group 200 it fails, and MSG lists "120, 150, 999".
    const TLinhaSagres* l = linha(fontesSagres(anoFonte()), LeCodigo(Apara(FONGRUPO)));
    if (l && admite(*l, VINGRUPO))
        return true;
    MSG = QStringLiteral(
              "Conforme tabela auxiliar do SAGRES as possíveis combinações corretas para a Fonte \"") +
          FONGRUPO + "\" seriam apenas os grupos de código de aplicação " + listaEntreAspas(l);
    return false;
}

namespace {
// The sub-function codes shared by every state, which VALIDA_SUBFUNCAO widens or narrows by state
// and year.
const char* const kSubfuncoesBase =
    "31,32,61,62,91,92,121-131,151-153,181-183,211,212,241-244,271-274,301-306,331-334,361-368,391,392,421-"
    "423,"
    "451-453,481,482,511,512,541-545,571-573,605-609,631,632,661-665,691-695,721,722,751-754,781-785,811-813,"
    "841-847,997,999";

// The code of a function or sub-function: its digits as a whole number; none: no code.
bool codigo(const QString& X, qint64& n) {
    // Works on the text SomenteNumeros returns; a blank result means there is no code and leaves n
    // untouched.
    const QString d = SomenteNumeros(X);
    if (d.trimmed().isEmpty())
        return false;
    n = LeCodigo(d);
    return true;
}
} // namespace

bool TVerificacoesCadastro::VALIDA_FUNCAO(const QString& X) const {
    qint64 n = 0;
    if (!codigo(X, n))
        return false;
    // MT also admits 77, in every year.
    if (UF == QLatin1String("MT"))
        return (n >= 1 && n <= 28) || n == 77 || n == 99;
    // RR accepts any code when VUtilizaPlanoPadrao is set or the year is 2013 or earlier.
    // Otherwise the codes 1 to 28 and 99 pass; for example, "29" is refused.
    if (UF == QLatin1String("RR") && (VUtilizaPlanoPadrao || anoFonte() <= 2013))
        return true;
    return (n >= 1 && n <= 28) || n == 99;
}

bool TVerificacoesCadastro::VALIDA_SUBFUNCAO(const QString& X, const QString& ANO) const {
    qint64 n = 0;
    if (!codigo(X, n))
        return false;
    // A non-empty ANO overrides anoFonte and must be numeric, since LeCodigo raises ErroConversao
    // otherwise.
    const int a = ANO.isEmpty() ? anoFonte() : int(LeCodigo(ANO));
    const TConjunto base = Conjunto(kSubfuncoesBase);
    // The older list, the base plus 601 to 604, built only when a branch asks for it.
    const auto velhos = [&base] { return Mais(base, "601-604"); };
    TConjunto lista;
    // Each state picks its list by year. For example, MG in 2020 takes the base without 368, and
    // MT in 2015 takes the older list plus 779 without 608, 609 and 847.
    if (UF == QLatin1String("CE")) {
        // No list after 2023: any code passes.
        if (a > 2023)
            return true;
        lista = base;
    } else if (UF == QLatin1String("GO"))
        lista = velhos();
    else if (UF == QLatin1String("MG"))
        lista = a <= 2019 ? velhos() : Menos(base, "368");
    else if (UF == QLatin1String("MS"))
        lista = a <= 2019 ? Mais(base, "601,602") : base;
    else if (UF == QLatin1String("MT"))
        lista =
            a <= 2015 ? Menos(Mais(velhos(), "779"), "608,609,847") : Menos(Mais(velhos(), "779"), "368,847");
    else if (UF == QLatin1String("PA"))
        lista = a <= 2017 ? Menos(velhos(), "847,997") : base;
    else if (UF == QLatin1String("PE"))
        lista = a <= 2013 ? Menos(velhos(), "608,609,847") : Menos(base, "847");
    else if (UF == QLatin1String("PI"))
        lista = a <= 2013 ? Mais(base, "601,604") : base;
    else if (UF == QLatin1String("RJ"))
        lista = a <= 2014 ? Menos(velhos(), "847") : Menos(base, "847");
    else if (UF == QLatin1String("RR")) {
        // From 2014 on, RR with VUtilizaPlanoPadrao accepts any code without consulting a list.
        if (a > 2013 && VUtilizaPlanoPadrao)
            return true;
        lista = a <= 2013 ? velhos() : Menos(base, "847");
    } else if (UF == QLatin1String("SP"))
        lista = a <= 2022 ? velhos() : base;
    else if (UF == QLatin1String("ES"))
        lista = a <= 2013 ? velhos() : base;
    else
        lista = a <= 2013 ? velhos() : base;
    // Every branch that builds a list ends in this membership test on the numeric code.
    return lista.contains(n);
}

bool TVerificacoesCadastro::VALIDA_FUNCAOSUBFUNCAO(const QString&, const QString&) const {
    return true;
}

namespace {
// One row per function and area. A function may have several rows, and CarregaComboarea_OCA
// collects every matching row, not just the first.
struct TArea {
    const char* funcao;
    const char* subfuncoes; // null: any non-blank sub-function
    const char* areas;      // "code - description" joined by ';'
};

// Functions are two-digit texts compared as written, so "8" does not match "08".
const TArea kAreas[] = {
    {"04", nullptr, "1.10 - Atividades Administrativas"},
    {"08", "243", "3.2 - Exploração Sexual;3.3 - Trabalho Infantil"},
    {"08", "243,244,234", "3.4 - Assistência Social"},
    {"08", "845", "3.5 - Transferência de Renda às Famílias"},
    {"08", "571,572,573", "3.6 - Pesquisas"},
    {"10", "301,302,306", "1.1 - Combate à Mortalidade na Infância e Materna"},
    {"10", "301,302,306", "1.2 - Promoção da Saúde"},
    {"10", "301,302,306", "1.3 - Desnutrição"},
    {"10", "303", "1.6 - Suporte Profilático/Terapêutico"},
    {"10", "302,303", "1.7 - Combate a Doenças e Agravos"},
    {"10", "304,305", "1.8 - Combate ao HIV/AIDS"},
    {"10", "304,571,572,573", "1.9 - Pesquisas"},
    {"12", "365,243", "2.1 - Educação Infantil"},
    {"12", "361", "2.2 - Ensino Fundamental"},
    {"12", "362", "2.3 - Ensino Médio"},
    {"12", "366", "2.4 - Alfabetização de Jovens e Adultos"},
    {"12", "363,367", "2.6 - Ações de Impossível Desagregação"},
    {"12", "306,845", "2.7 - Alimentação Escolar"},
    {"12", "361,362", "2.8 - Combate a Evasão Escolar"},
    {"12", "361,362,785", "2.9 - Material Didático e Transporte Escolar"},
    {"12", "128", "2.10 - Capacitação e Qualificação de Professores"},
    {"12", "571,572,573", "2.13 - Pesquisas"},
    {"13", "392", "2.11 - Difusão Cultural"},
    {"14", "421,422,243,846", "3.1 - Sistema de Garantias de Direitos"},
    {"14", "571,572,573", "3.6 - Pesquisas"},
    {"16", "481,482", "1.5 - Habitação"},
    {"17", "511,512", "1.4 - Saneamento"},
    {"27", nullptr, "2.12 - Desporto e Lazer"},
};

// Sub-areas keyed by the area code that CarregaComboarea_OCA gives with Tp "V"; an area absent
// here has no sub-areas.
const std::pair<const char*, const char*> kSubAreas[] = {
    {"1.4",
     "1.4.1 - Abastecimento de Água;1.4.2 - Esgotamento Sanitário;1.4.3 - Coleta de Lixo;1.4.4 - Saneamento"},
    {"2.1", "2.1.1 - Creche;2.1.2 - Educação Pré-Escolar"},
    {"2.2", "2.2.1 - Ensino Fundamental;2.2.2 - FUNDEF"},
    {"3.1",
     "3.1.1 - Defesa dos Direitos das Crianças e Adolescentes;3.1.2 - Criança/Adolescente em Conflito com a "
     "Lei;3.1.3 - Conselhos Tutelares"},
    {"3.3",
     "3.3.1 - Erradicação do Trabalho Infantil;3.3.2 - Qualificação e Capacitação Profissional;3.3.3 - "
     "Educação Profissional"},
    {"3.4",
     "3.4.1 - Assistência à Criança e ao Adolescente;3.4.2 - Assistência Comunitária;3.4.3 - Geração de "
     "Renda"},
};

// Splits the ';' list. Tp "D" keeps each "code - description" whole, Tp "V" keeps the code before
// " - " (for example "3.2"), and any other Tp adds nothing.
void acrescenta(QStringList& lista, const char* itens, const QString& Tp) {
    for (const QString& item : QString::fromUtf8(itens).split(';')) {
        if (Tp == QLatin1String("D"))
            lista << item;
        else if (Tp == QLatin1String("V"))
            lista << item.section(QStringLiteral(" - "), 0, 0);
    }
}
} // namespace

QStringList TVerificacoesCadastro::CarregaComboarea_OCA(const QString& Funcao, const QString& SubFuncao,
                                                        const QString& Tp, bool) const {
    QStringList lista;
    // Both arguments must be non-blank; otherwise the list is empty.
    if (Funcao.trimmed().isEmpty() || SubFuncao.trimmed().isEmpty())
        return lista;
    for (const TArea& a : kAreas) {
        if (Funcao != QLatin1String(a.funcao))
            continue;
        // Sub-functions are matched as exact, untrimmed texts. For example, function "08" with
        // sub-function "243" matches two rows and, with Tp "V", gives "3.2", "3.3" and "3.4".
        if (a.subfuncoes && !QString::fromLatin1(a.subfuncoes).split(',').contains(SubFuncao))
            continue;
        acrescenta(lista, a.areas, Tp);
    }
    return lista;
}

QStringList TVerificacoesCadastro::CarregaComboSubArea_OCA(const QString& Area, const QString& Tp,
                                                           bool) const {
    QStringList lista;
    if (Area.trimmed().isEmpty())
        return lista;
    // For example, area "2.1" with Tp "D" gives "2.1.1 - Creche" and "2.1.2 - Educação
    // Pré-Escolar".
    for (const auto& [area, subareas] : kSubAreas)
        if (Area == QLatin1String(area))
            acrescenta(lista, subareas, Tp);
    return lista;
}
