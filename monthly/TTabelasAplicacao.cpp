/*
 * Decides whether an application-code group, alone or with its detail, is valid for an exercise
 * year, using fixed inclusive range tables. grupoDoAno picks the group table for the year, and for
 * years between tables it takes the nearest table and removes single codes. desdobroDoAno does the
 * same for the groups that accept any detail. DesdobroAplicacaoValido first requires a valid group
 * and then accepts a zero detail, then detail 1 or 2 (3 from 2023) of the special groups from
 * 2021, and otherwise asks desdobroDoAno.
 */
#include "monthly/TTabelasAplicacao.h"
#include "core/Funcoes.h"
#include <initializer_list>
#include <utility>

namespace {

using Faixas = std::initializer_list<std::pair<int, int>>;

// Linear scan of inclusive [de, ate] pairs, so n=205 matches {200, 207}; an empty list matches
// nothing.
bool contem(Faixas faixas, int n) {
    for (const auto& [de, ate] : faixas)
        if (n >= de && n <= ate)
            return true;
    return false;
}

// Valid groups by year; the years between rows add to or take from the nearest row.
const Faixas kGrupos2023 = {
    {100, 100}, {110, 112}, {120, 121}, {130, 131}, {140, 141}, {190, 190}, {200, 207}, {210, 213},
    {220, 221}, {230, 233}, {240, 243}, {250, 253}, {260, 269}, {271, 274}, {280, 288}, {291, 305},
    {307, 313}, {320, 320}, {330, 330}, {340, 340}, {350, 351}, {360, 361}, {400, 400}, {410, 411},
    {420, 420}, {430, 430}, {440, 440}, {450, 450}, {460, 460}, {470, 470}, {500, 500}, {510, 511},
    {600, 606}, {610, 618}, {620, 622}, {690, 690}, {700, 700}, {800, 801}, {900, 901}};
const Faixas kGrupos2021 = {
    {100, 100}, {110, 111}, {120, 121}, {130, 131}, {140, 141}, {190, 190}, {200, 207}, {210, 213},
    {220, 221}, {230, 233}, {240, 243}, {250, 253}, {260, 269}, {271, 277}, {280, 288}, {291, 305},
    {307, 312}, {320, 320}, {330, 330}, {340, 340}, {350, 351}, {360, 361}, {400, 400}, {410, 411},
    {420, 420}, {430, 430}, {440, 440}, {450, 450}, {460, 460}, {470, 470}, {500, 500}, {510, 511},
    {600, 606}, {610, 618}, {620, 622}, {700, 700}, {800, 800}, {900, 900}};
const Faixas kGrupos2019 = {{100, 100}, {110, 111}, {120, 121}, {130, 131}, {140, 141}, {200, 207},
                            {210, 213}, {220, 221}, {230, 233}, {240, 243}, {250, 253}, {260, 269},
                            {271, 277}, {280, 288}, {291, 305}, {307, 311}, {320, 320}, {330, 330},
                            {340, 340}, {350, 351}, {360, 361}, {400, 400}, {410, 411}, {420, 420},
                            {430, 430}, {440, 440}, {450, 450}, {460, 460}, {470, 470}, {500, 500},
                            {510, 511}, {600, 602}, {610, 618}, {620, 622}, {700, 700}};
const Faixas kGrupos2018 = {
    {100, 100}, {110, 111}, {120, 121}, {130, 131}, {140, 141}, {200, 200}, {210, 213}, {220, 221},
    {230, 231}, {240, 241}, {250, 253}, {260, 269}, {271, 274}, {300, 311}, {320, 320}, {330, 330},
    {340, 340}, {350, 351}, {360, 361}, {400, 400}, {410, 411}, {420, 420}, {430, 430}, {440, 440},
    {450, 450}, {460, 460}, {470, 470}, {500, 500}, {510, 511}, {600, 602}, {610, 618}, {620, 622}};
// 2017 without group 0 (the group check of 2017 and before also holds 0).
const Faixas kGrupos2017 = {
    {100, 100}, {110, 111}, {120, 121}, {130, 131}, {140, 141}, {200, 200}, {210, 213}, {220, 221},
    {230, 231}, {240, 241}, {250, 253}, {260, 269}, {271, 274}, {300, 300}, {310, 311}, {320, 320},
    {330, 330}, {340, 340}, {400, 400}, {410, 411}, {420, 420}, {430, 430}, {440, 440}, {450, 450},
    {460, 460}, {470, 470}, {500, 500}, {510, 511}, {600, 602}, {610, 618}, {620, 622}};
const Faixas kGrupos2016 = {
    {0, 0},     {100, 100}, {110, 111}, {120, 121}, {130, 131}, {140, 141}, {200, 200}, {210, 213},
    {220, 221}, {230, 231}, {240, 241}, {250, 253}, {260, 265}, {300, 300}, {310, 311}, {320, 320},
    {330, 330}, {340, 340}, {400, 400}, {410, 411}, {420, 420}, {430, 430}, {440, 440}, {450, 450},
    {460, 460}, {470, 470}, {500, 500}, {510, 511}, {600, 600}, {610, 612}, {620, 620}};

// comZero decides group 0 for 2017 and earlier. With comZero true, 2017 takes the 2017 table plus
// 0, and older years take the 2016 table, which holds 0. With comZero false, every year up to 2017
// is judged by the 2017 table without 0. Example: ano 2015, n 212 gives false with comZero, but
// true without it, since 2017 has {210, 213}.
bool grupoDoAno(int ano, int n, bool comZero) {
    if (ano >= 2023)
        return contem(kGrupos2023, n);
    if (ano == 2022)
        return contem(kGrupos2023, n) && n != 690 && n != 801 && n != 901;
    if (ano == 2021)
        return contem(kGrupos2021, n);
    if (ano == 2020)
        return contem(kGrupos2021, n) && n != 190;
    if (ano == 2019)
        return contem(kGrupos2019, n);
    if (ano == 2018)
        return contem(kGrupos2018, n);
    if (ano == 2017 || (!comZero && ano < 2017))
        return (comZero && n == 0) || contem(kGrupos2017, n);
    if (ano == 2016)
        return contem(kGrupos2016, n);
    if (ano == 2015)
        return contem(kGrupos2016, n) && n != 212 && n != 213;
    return contem(kGrupos2016, n) && n != 212 && n != 213 && n != 140 && n != 141;
}

// Groups that accept any detail.
const Faixas kDesdobro2023 = {{100, 100}, {112, 112}, {130, 130}, {190, 190}, {200, 207}, {210, 210},
                              {212, 213}, {220, 220}, {230, 230}, {232, 233}, {240, 240}, {242, 243},
                              {260, 260}, {264, 269}, {280, 288}, {291, 305}, {307, 309}, {312, 312},
                              {400, 400}, {500, 500}, {600, 600}, {800, 801}, {900, 901}};
const Faixas kDesdobro2018 = {{100, 100}, {130, 130}, {200, 200}, {210, 210}, {212, 213},
                              {220, 220}, {230, 230}, {240, 240}, {260, 260}, {264, 269},
                              {300, 309}, {400, 400}, {500, 500}, {600, 600}};
const Faixas kDesdobroAntes = {{100, 100}, {130, 130}, {200, 200}, {210, 210}, {212, 213},
                               {220, 220}, {230, 230}, {240, 240}, {260, 260}, {264, 269},
                               {300, 300}, {400, 400}, {500, 500}, {600, 600}};

// From 2019 to 2022 the 2023 list is narrowed step by step. 2022 drops 801 and 901, up to 2021
// also 112, up to 2020 also 190 and 286, and up to 2019 also 312, 800 and 900. Example: 2020 and
// 286 falls inside {280, 288} but returns false.
bool desdobroDoAno(int ano, int n) {
    if (ano >= 2023)
        return contem(kDesdobro2023, n);
    if (ano < 2018)
        return contem(kDesdobroAntes, n);
    if (ano == 2018)
        return contem(kDesdobro2018, n);
    // Only years 2019 to 2022 reach this point.
    if (!contem(kDesdobro2023, n) || n == 801 || n == 901) // 2022
        return false;
    if (ano <= 2021 && n == 112)
        return false;
    if (ano <= 2020 && (n == 190 || n == 286))
        return false;
    if (ano <= 2019 && (n == 312 || n == 800 || n == 900))
        return false;
    return true;
}

// Matched against Grupo's text as passed, untrimmed, so a padded " 261" does not match here.
const QString kGruposEspeciais[] = {"261", "262", "263", "271", "272", "273", "274"};

} // namespace

// Only an empty text is rejected before conversion; comZero true lets group 0 pass for 2017 and
// earlier.
bool TTabelasAplicacao::GrupoAplicacaoValido(int exercicio, const QString& Grupo) {
    if (Grupo.isEmpty())
        return false;
    return grupoDoAno(exercicio, TextoParaInteiro(Grupo), true);
}

bool TTabelasAplicacao::DesdobroAplicacaoValido(int exercicio, const QString& Grupo,
                                                const QString& Desdobro) {
    // Unlike GrupoAplicacaoValido, a group or detail of spaces only is rejected here too.
    if (Grupo.trimmed().isEmpty() || Desdobro.trimmed().isEmpty())
        return false;
    const int grupo = TextoParaInteiro(Grupo);
    // comZero false: group 0 fails for 2017 and earlier, and years before 2017 are judged by the
    // 2017 table.
    if (!grupoDoAno(exercicio, grupo, false))
        return false;
    const QString detalhe = Desdobro.trimmed();
    // Only these two exact texts count as no detail; "0" or "00" go on to the checks below.
    if (detalhe == QLatin1String("000") || detalhe == QLatin1String("0000"))
        return true;
    // Example: 2022, group "272", detail "02" gives true, while "03" passes only from 2023. Other
    // details of these groups fall to desdobroDoAno, whose lists hold none of 261–263 or 271–274,
    // so they fail.
    if (exercicio >= 2021) {
        for (const QString& g : kGruposEspeciais) {
            if (Grupo != g)
                continue;
            const int d = TextoParaInteiro(detalhe);
            if (d == 1 || d == 2 || (d == 3 && exercicio >= 2023))
                return true;
        }
    }
    // Any other detail is valid only when the group accepts any detail in that year.
    return desdobroDoAno(exercicio, grupo);
}
