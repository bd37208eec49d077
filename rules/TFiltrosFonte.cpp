/*
 * Builds SQL conditions that restrict a query to funding-source categories in three families,
 * amendments, national sources and spending, the last over two aliases. Each public filter checks
 * its aliases, then hands Filtra a number: the list-mode number fills a pick list with the
 * category names, the or-mode number joins with OR the texts of the checked categories, and any
 * other number is one category. Most texts come from tables picked by category and exercise year,
 * expanded by Expande with the aliases; COVID-19 texts go by state. The exercise and state given
 * at construction are all the object holds.
 */
#include "rules/TFiltrosFonte.h"
#include "components/DescricaoFiltroFonteRecurso.h"
#include "core/Funcoes.h"
#include "core/TErroZeltra.h"
#include "rules/IListaFiltroFonte.h"
#include "rules/TListaInteiros.h"
#include "rules/TTabelaCampos.h"
#include <QRegularExpression>
#include <functional>
#include <iterator>
#include <optional>

namespace {

// A table row: Busca takes the first row whose category matches and whose year range holds the
// exercise year. Its texts are double-quoted SQL pieces alternating with bare A and B tokens,
// which Expande reads.
struct TTextoFiltro {
    // Category numbers belong to their table: the same number is a different category in TextosSTN
    // and TextosRecurso.
    int categoria;
    // Both bounds are inclusive: a row 2020..2021 serves exactly those two years.
    int anoDe, anoAte;
    const char* primeiro;          // over the first alias (A)
    // Only the spending table fills it; several of those texts also name A, as in A.BALCO, so they
    // are expanded with both aliases.
    const char* segundo = nullptr; // over the second alias (B)
};
// A state's COVID-19 text for national sources; MontaFiltroSTN starts from the last row, the one
// for any other state, and lets a matching state row replace it.
struct TTextoEstado {
    const char* estado; // "" for any other state
    const char* texto;
};
// How a COVID-19 spending row matches the aliases given: Sim needs the alias present, Nao needs it
// blank, Qualquer takes either.
enum TAlias { Nao, Sim, Qualquer };
// Rows are tried in order and the first whose state and alias patterns fit wins. For each state,
// MT, RS, SP, RN and the empty one, the rows cover every mix of present and blank aliases.
struct TTextoCovid {
    const char* estado; // "" for any other state
    // Declared second before first, so each table row gives the B pattern ahead of the A pattern.
    TAlias segundo, primeiro;
    const char* texto; // nullptr: empty
};

// clang-format off
// National-category texts; category 4 (COVID-19) goes by the state.
const TTextoFiltro TextosSTN[] = {
    {0, AnoMin, 2021, R"~(" ((" A ".FONTE_STN LIKE '_.111%') OR (" A ".FONTE_STN LIKE '_.001%' AND " A ".TIPO_MSC = 'ED'))")~"},
    {0, 2022, AnoMax, R"~(" (" A ".FONTE_STN LIKE '_.500%' AND " A ".COMPFR_STN = '1001') ")~"},
    {1, AnoMin, 2021, R"~("(" A ".FONTE_STN LIKE '_.120%' OR " A ".FONTE_STN LIKE '_.121%' OR " A ".FONTE_STN LIKE '_.122%' OR " A ".FONTE_STN LIKE '_.123%' OR " A ".FONTE_STN LIKE '_.124%' OR " A ".FONTE_STN LIKE '_.125%' OR " A ".FONTE_STN LIKE '_.130%' OR " A ".FONTE_STN LIKE '_.140%' OR " A ".FONTE_STN LIKE '_.150%' OR " A ".FONTE_STN LIKE '_.190%') ")~"},
    {1, 2022, AnoMax, R"~("(" A ".FONTE_STN LIKE '_.550%' OR " A ".FONTE_STN LIKE '_.551%' OR " A ".FONTE_STN LIKE '_.552%' OR " A ".FONTE_STN LIKE '_.553%' OR " A ".FONTE_STN LIKE '_.569%' OR " A ".FONTE_STN LIKE '_.570%' OR " A ".FONTE_STN LIKE '_.571%' OR " A ".FONTE_STN LIKE '_.572%' OR " A ".FONTE_STN LIKE '_.574%' OR " A ".FONTE_STN LIKE '_.573%' OR " A ".FONTE_STN LIKE '_.599%') ")~"},
    {2, AnoMin, 2020, R"~("((" A ".FONTE_STN LIKE '_.112%') OR (" A ".FONTE_STN LIKE '_.114%') OR " "(" A ".FONTE_STN LIKE '_.116.0060%') OR (" A ".FONTE_STN LIKE '_.117.0060%')) ")~"},
    {2, 2021, 2021, R"~("((" A ".FONTE_STN LIKE '_.112%') OR (" A ".FONTE_STN LIKE '_.114%') OR " "(" A ".FONTE_STN LIKE '_.116.0060%') OR (" A ".FONTE_STN LIKE '_.117.0060%') OR " "(" A ".FONTE_STN LIKE '_.118%') OR " "(" A ".FONTE_STN LIKE '_.129.0060%') " ") ")~"},
    {2, 2022, AnoMax, R"~("(" A ".FONTE_STN LIKE '_.54%' AND " A ".COMPFR_STN = '1070')  ")~"},
    {3, AnoMin, 2020, R"~(" ((" A ".FONTE_STN LIKE '_.113%') OR (" A ".FONTE_STN LIKE '_.115%') OR " "(" A ".FONTE_STN LIKE '_.116.0040%') OR (" A ".FONTE_STN LIKE '_.117.0040%')) ")~"},
    {3, 2021, 2021, R"~(" ((" A ".FONTE_STN LIKE '_.113%') OR (" A ".FONTE_STN LIKE '_.115%') OR " "(" A ".FONTE_STN LIKE '_.116.0040%') OR (" A ".FONTE_STN LIKE '_.117.0040%')" " OR " "(" A ".FONTE_STN LIKE '_.119%') OR (" A ".FONTE_STN LIKE '_.129.0040%') " ") ")~"},
    {3, 2022, AnoMax, R"~("(" A ".FONTE_STN LIKE '_.54%' AND COALESCE(" A ".COMPFR_STN,0) <> 1070) ")~"},
    {5, AnoMin, 2019, R"~(" ((" A ".fonte_stn like '_.211%') " "or (" A ".fonte_stn like '_.001%' and " A ".tipo_msc = 'SD')) ")~"},
    {5, 2020, 2021, R"~(" ((" A ".fonte_stn like '1.211%') " "or (" A ".fonte_stn like '1.001%' and " A ".tipo_msc = 'SD')) ")~"},
    {5, 2022, AnoMax, R"~("((" A ".FONTE_STN LIKE '1.500%' AND COALESCE(" A ".COMPFR_STN,0) = 1002)) ")~"},
    {6, AnoMin, 2019, R"~(" ((" A ".fonte_stn like '_.212%') or (" A ".fonte_stn like '_.213%') or (" A ".fonte_stn like '_.214%') or " "     (" A ".fonte_stn like '_.215%') or (" A ".fonte_stn like '_.220%') or (" A ".fonte_stn like '_.230%') or " "     (" A ".fonte_stn like '_.240%') or (" A ".fonte_stn like '_.250%') or (" A ".fonte_stn like '_.290%') " ") ")~"},
    {6, 2020, 2021, R"~(" ((" A ".fonte_stn like '_.212%') or (" A ".fonte_stn like '_.213%') or (" A ".fonte_stn like '_.214%') or " "     (" A ".fonte_stn like '_.215%') or (" A ".fonte_stn like '_.220%') or (" A ".fonte_stn like '_.230%') or " "     (" A ".fonte_stn like '_.240%') or (" A ".fonte_stn like '_.250%') or (" A ".fonte_stn like '_.290%') OR " "     (" A ".fonte_stn like '2.211%') or " "     (" A ".fonte_stn like '_.560%') or " "     (" A ".fonte_stn like '2.001%' and coalesce(" A ".tipo_msc, 'N') = 'SD') " ") ")~"},
    {6, 2022, AnoMax, R"~(" ((" A ".fonte_stn like '_.622%') or " "  (" A ".fonte_stn like '_.621%') or " "  (" A ".fonte_stn like '_.600%') or " "  (" A ".fonte_stn like '_.601%') or " "  (" A ".fonte_stn like '_.631%') or " "  (" A ".fonte_stn like '_.632%') or " "  (" A ".fonte_stn like '_.633%') or " "  (" A ".fonte_stn like '_.634%') or " "  (" A ".fonte_stn like '_.635%') or " "  (" A ".fonte_stn like '_.659%') or " "  (" A ".fonte_stn like '_.707%') or " "  (" A ".fonte_stn like '2.500%' and coalesce(" A ".COMPFR_STN, '0') = '1002') " ") ")~"},
    {7, AnoMin, 2021, R"~(" (" A ".CONTA IS NOT NULL " "and (" A ".fonte_stn like '_.001%' OR " A ".fonte_stn like '_.090%' OR " A ".fonte_stn like '_.910%') and coalesce(" A ".tipo_msc, 'N') = 'N') ")~"},
    {7, 2022, AnoMax, R"~(" (" A ".CONTA IS NOT NULL " "and (" A ".fonte_stn like '_.50_%' OR " A ".fonte_stn like '_.880%')  and coalesce(" A ".compfr_stn, '0') = '0') ")~"},
};
// Texts over A alone, chosen by state and not by year; from 2022 Alarga adds sources 602 and 603
// on top of whichever is chosen.
const TTextoEstado CovidSTN[] = {
    {"MT", R"~("(" A ".FONRO in (72000,73000,74000,75000,76000,77000,80000))")~"},
    {"RS", R"~("(" A ".FONRO in (3140,3150,3160))")~"},
    {"SP", R"~("((exists (select z.vingrupo from vincodigo z where z.vingrupo = " A ".vingrupo " "and z.vincodigo = " A ".vincodigo and upper(filtropadrao) = 'COVID19')) OR (" A ".VINGRUPO = '312'))")~"},
    {"RN", R"~("((exists (select z.vingrupo from vincodigo z where z.vingrupo = " A ".vingrupo " "and z.vincodigo = " A ".vincodigo and upper(filtropadrao) = 'COVID19')) OR (" A ".FONCODIGO = '919'))")~"},
    {"", R"~("(exists (select z.vingrupo from vincodigo z where z.vingrupo = " A ".vingrupo " "and z.vincodigo = " A ".vincodigo and upper(filtropadrao) = 'COVID19'))")~"},
};
// Spending-category texts of the first and the second alias.
const TTextoFiltro TextosRecurso[] = {
    {0, 2022, AnoMax, R"~(" ((" A ".CFPRO LIKE '12.365%' OR " A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') AND " "(" A ".TIPO_QORN IN ('CR')) AND " "( (" A ".FONTE_STN LIKE '_.500%' AND COALESCE(" A ".COMPFR_STN,0) = 1001)))")~", R"~(" ((" A ".BALCO LIKE '3211%') AND " "(" B ".CFPRO_ANT LIKE '12.365%' OR " B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') AND " "(" B ".TIPO_QORN IN ('CR')) AND " "((" B ".FONTE_STN LIKE '_.500%' AND COALESCE(" B ".COMPFR_STN,0) = 1001)))")~"},
    {0, 2020, 2021, R"~(" ((" A ".CFPRO LIKE '12.365%' OR " A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') AND " "(" A ".TIPO_QORN IN ('CR')) AND " "((" A ".FONTE_STN LIKE '1.111%') OR (" A ".FONTE_STN LIKE '_.001%' AND " A ".TIPO_MSC = 'ED')))")~", R"~(" ((" A ".BALCO LIKE '3211%') AND " "(" B ".CFPRO_ANT LIKE '12.365%' OR " B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') AND " "(" B ".TIPO_QORN IN ('CR')) AND " "((" B ".FONTE_STN LIKE '1.111%') OR (" B ".FONTE_STN LIKE '_.001%' AND " B ".TIPO_MSC = 'ED')))")~"},
    {0, AnoMin, 2019, R"~(" ((" A ".CFPRO LIKE '12.365%' OR " A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') AND " "(" A ".TIPO_QORN IN ('CR')) AND " "((" A ".FONTE_STN LIKE '_.111%') OR (" A ".FONTE_STN LIKE '_.001%' AND " A ".TIPO_MSC = 'ED')))")~", R"~(" ((" A ".BALCO LIKE '3211%') AND " "(" B ".CFPRO_ANT LIKE '12.365%' OR " B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') AND " "(" B ".TIPO_QORN IN ('CR')) AND " "((" B ".FONTE_STN LIKE '_.111%') OR (" B ".FONTE_STN LIKE '_.001%' AND " B ".TIPO_MSC = 'ED')))")~"},
    {1, 2022, AnoMax, R"~(" ((" A ".CFPRO LIKE '12.365%' OR " A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') AND " "(" A ".TIPO_QORN IN ('PE')) AND " "( (" A ".FONTE_STN LIKE '_.500%' AND COALESCE(" A ".COMPFR_STN,0) = 1001)))")~", R"~(" ((" A ".BALCO LIKE '3211%') AND " "(" B ".CFPRO_ANT LIKE '12.365%' OR " B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') AND " "(" B ".TIPO_QORN IN ('PE')) AND " "((" B ".FONTE_STN LIKE '_.500%' AND COALESCE(" B ".COMPFR_STN,0) = 1001)))")~"},
    {1, 2020, 2021, R"~(" ((" A ".CFPRO LIKE '12.365%' OR " A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') AND " "(" A ".TIPO_QORN IN ('PE')) AND " "((" A ".FONTE_STN LIKE '1.111%') OR (" A ".FONTE_STN LIKE '_.001%' AND " A ".TIPO_MSC = 'ED')))")~", R"~(" ((" A ".BALCO LIKE '3211%') AND " "(" B ".CFPRO_ANT LIKE '12.365%' OR " B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') AND " "(" B ".TIPO_QORN IN ('PE')) AND " "((" B ".FONTE_STN LIKE '1.111%') OR (" B ".FONTE_STN LIKE '_.001%' AND " B ".TIPO_MSC = 'ED')))")~"},
    {1, AnoMin, 2019, R"~(" ((" A ".CFPRO LIKE '12.365%' OR " A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') AND " "(" A ".TIPO_QORN IN ('PE')) AND " "((" A ".FONTE_STN LIKE '_.111%') OR (" A ".FONTE_STN LIKE '_.001%' AND " A ".TIPO_MSC = 'ED')))")~", R"~(" ((" A ".BALCO LIKE '3211%') AND " "(" B ".CFPRO_ANT LIKE '12.365%' OR " B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') AND " "(" B ".TIPO_QORN IN ('PE')) AND " "((" B ".FONTE_STN LIKE '_.111%') OR (" B ".FONTE_STN LIKE '_.001%' AND " B ".TIPO_MSC = 'ED')))")~"},
    {2, 2022, AnoMax, R"~("(((" A ".CFPRO LIKE '12.361%' OR " A ".CFPRO LIKE '12.366%') OR " "((" A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') " "and " A ".TIPO_QORN = 'EF'))) AND " "(" A ".FONTE_STN LIKE '_.500%' AND " "COALESCE(" A ".COMPFR_STN,0) = 1001 ) ")~", R"~("(((" A ".BALCO LIKE '3211%') AND (" B ".CFPRO_ANT LIKE '12.361%' OR " B ".CFPRO_ANT LIKE '12.366%') OR " "((" B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') " "and " B ".TIPO_QORN = 'EF'))) AND " "(" B ".FONTE_STN LIKE '_.500%' AND " "COALESCE(" B ".COMPFR_STN,0) = 1001 ) ")~"},
    {2, 2020, 2021, R"~("(((" A ".CFPRO LIKE '12.361%') OR (" A ".CFPRO LIKE '12.366%') OR ((" A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') " "AND (" A ".TIPO_QORN = 'EF'))) AND " "((" A ".FONTE_STN LIKE '1.111%') OR (" A ".FONTE_STN LIKE '_.001%' AND " A ".TIPO_MSC = 'ED'))) ")~", R"~(" ((" A ".BALCO LIKE '3211%') AND " "((" B ".CFPRO_ANT LIKE '12.361%') OR (" B ".CFPRO_ANT LIKE '12.366%') OR ((" B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') AND (" B ".TIPO_QORN = 'EF'))) AND " "((" B ".FONTE_STN LIKE '1.111%') OR (" B ".FONTE_STN LIKE '_.001%' AND " B ".TIPO_MSC = 'ED'))) ")~"},
    {2, AnoMin, 2019, R"~("(((" A ".CFPRO LIKE '12.361%') OR (" A ".CFPRO LIKE '12.366%') OR ((" A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') " "AND (" A ".TIPO_QORN = 'EF'))) AND " "((" A ".FONTE_STN LIKE '_.111%') OR (" A ".FONTE_STN LIKE '_.001%' AND " A ".TIPO_MSC = 'ED'))) ")~", R"~(" ((" A ".BALCO LIKE '3211%') AND " "((" B ".CFPRO_ANT LIKE '12.361%') OR (" B ".CFPRO_ANT LIKE '12.366%') OR ((" B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') AND (" B ".TIPO_QORN = 'EF'))) AND " "((" B ".FONTE_STN LIKE '_.111%') OR (" B ".FONTE_STN LIKE '_.001%' AND " B ".TIPO_MSC = 'ED'))) ")~"},
    {3, 2022, AnoMax, R"~(" (" A ".FUNCAO = '12' AND " A ".SUBFUNCAO IN ('365','367','368','122','306') AND " A ".TIPO_QORN IN ('CR', 'PE', 'EF') AND " "(" A ".FONTE_STN LIKE '_.550%' OR " A ".FONTE_STN LIKE '_.551%' OR " A ".FONTE_STN LIKE '_.552%' OR " A ".FONTE_STN LIKE '_.553%' OR " A ".FONTE_STN LIKE '_.569%' OR " A ".FONTE_STN LIKE '_.570%' OR " A ".FONTE_STN LIKE '_.571%' OR " A ".FONTE_STN LIKE '_.572%' OR " A ".FONTE_STN LIKE '_.573%' OR " A ".FONTE_STN LIKE '_.574%' OR " A ".FONTE_STN LIKE '_.575%' OR " A ".FONTE_STN LIKE '_.576%' OR " A ".FONTE_STN LIKE '_.599%' OR " "(" A ".FONTE_STN LIKE '_.500%' AND " "COALESCE(" A ".COMPFR_STN,0) = 0)) OR " "(" A ".FUNCAO = '12' AND " A ".SUBFUNCAO IN ('362','363','364')) OR " "(" A ".FUNCAO = '12' AND " A ".SUBFUNCAO IN ('122','306') AND " A ".TIPO_QORN IN ('EM', 'ES', 'EP'))) ")~", R"~(" (" B ".CFPRO_ANT LIKE '12%' AND " "SUBSTRING(" B ".CFPRO_ANT FROM 4 FOR 3) IN ('365','367','368','122','306') AND " B ".TIPO_QORN IN ('CR', 'PE', 'EF') AND " "(" B ".FONTE_STN LIKE '_.550%' OR " B ".FONTE_STN LIKE '_.551%' OR " B ".FONTE_STN LIKE '_.552%' OR " B ".FONTE_STN LIKE '_.553%' OR " B ".FONTE_STN LIKE '_.569%' OR " B ".FONTE_STN LIKE '_.570%' OR " B ".FONTE_STN LIKE '_.571%' OR " B ".FONTE_STN LIKE '_.572%' OR " B ".FONTE_STN LIKE '_.573%' OR " B ".FONTE_STN LIKE '_.574%' OR " B ".FONTE_STN LIKE '_.575%' OR " B ".FONTE_STN LIKE '_.576%' OR " B ".FONTE_STN LIKE '_.599%' OR " "(" B ".FONTE_STN LIKE '_.500%' AND " "COALESCE(" B ".COMPFR_STN,0) = 0)) OR " "(" B ".CFPRO_ANT LIKE '12%' AND " "SUBSTRING(" B ".CFPRO_ANT FROM 4 FOR 3) IN ('362','363','364')) OR " "(" B ".CFPRO_ANT LIKE '12%' AND SUBSTRING(" B ".CFPRO_ANT FROM 4 FOR 3) IN ('122','306') AND " B ".TIPO_QORN IN ('EM', 'ES', 'EP'))) ")~"},
    {3, 2021, 2021, R"~(" (" A ".FUNCAO = '12' AND " A ".SUBFUNCAO IN ('365','367','368','122','306') AND " A ".TIPO_QORN IN ('CR', 'PE', 'EF') AND " "(" A ".FONTE_STN LIKE '_.120%' OR " A ".FONTE_STN LIKE '_.121%' OR " A ".FONTE_STN LIKE '_.122%' OR " A ".FONTE_STN LIKE '_.123%' OR " A ".FONTE_STN LIKE '_.124%' OR " A ".FONTE_STN LIKE '_.125%' OR " A ".FONTE_STN LIKE '_.130%' OR " A ".FONTE_STN LIKE '_.140%' OR " A ".FONTE_STN LIKE '_.150%' OR " A ".FONTE_STN LIKE '_.190%' OR " "(" A ".FONTE_STN LIKE '_.001%' AND COALESCE(" A ".TIPO_MSC,'N') = 'N')) OR " "(" A ".FUNCAO = '12' AND " A ".SUBFUNCAO IN ('362','363','364')) OR " "(" A ".FUNCAO = '12' AND " A ".SUBFUNCAO IN ('122','306') AND " A ".TIPO_QORN IN ('EM', 'ES', 'EP'))) ")~", R"~(" (" B ".CFPRO_ANT LIKE '12%' AND " "SUBSTRING(" B ".CFPRO_ANT FROM 4 FOR 3) IN ('365','367','368','122','306') AND " B ".TIPO_QORN IN ('CR', 'PE', 'EF') AND " "(" B ".FONTE_STN LIKE '_.120%' OR " B ".FONTE_STN LIKE '_.121%' OR " B ".FONTE_STN LIKE '_.122%' OR " B ".FONTE_STN LIKE '_.123%' OR " B ".FONTE_STN LIKE '_.124%' OR " B ".FONTE_STN LIKE '_.125%' OR " B ".FONTE_STN LIKE '_.130%' OR " B ".FONTE_STN LIKE '_.140%' OR " B ".FONTE_STN LIKE '_.150%' OR " B ".FONTE_STN LIKE '_.190%' OR " "(" B ".FONTE_STN LIKE '_.001%' AND COALESCE(" B ".TIPO_MSC,'N') = 'N')) OR " "(" B ".CFPRO_ANT LIKE '12%' AND " "SUBSTRING(" B ".CFPRO_ANT FROM 4 FOR 3) IN ('362','363','364')) OR " "(" B ".CFPRO_ANT LIKE '12%' AND SUBSTRING(" B ".CFPRO_ANT FROM 4 FOR 3) IN ('122','306') AND " B ".TIPO_QORN IN ('EM', 'ES', 'EP'))) ")~"},
    {3, 2020, 2020, R"~(" (" A ".FUNCAO = '12' AND " "(" A ".FONTE_STN LIKE '_.120%' OR " A ".FONTE_STN LIKE '_.121%' OR " A ".FONTE_STN LIKE '_.122%' OR " A ".FONTE_STN LIKE '_.123%' OR " A ".FONTE_STN LIKE '_.124%' OR " A ".FONTE_STN LIKE '_.125%' OR " A ".FONTE_STN LIKE '_.130%' OR " A ".FONTE_STN LIKE '_.140%' OR " A ".FONTE_STN LIKE '_.150%' OR " A ".FONTE_STN LIKE '_.190%') OR " "(" A ".FUNCAO = '12' AND " A ".SUBFUNCAO NOT IN ('361','365','366','367','368','122') " "AND (" A ".FONTE_STN LIKE '1.111%') OR " "(" A ".FONTE_STN LIKE '1.001%' AND " A ".TIPO_MSC = 'ED')) " ") ")~", R"~(" (" A ".BALCO LIKE '3211%' AND " B ".CFPRO_ANT LIKE '12%' AND " "(" B ".FONTE_STN LIKE '_.120%' OR " B ".FONTE_STN LIKE '_.121%' OR " B ".FONTE_STN LIKE '_.122%' OR " B ".FONTE_STN LIKE '_.123%' OR " B ".FONTE_STN LIKE '_.124%' OR " B ".FONTE_STN LIKE '_.125%' OR " B ".FONTE_STN LIKE '_.130%' OR " B ".FONTE_STN LIKE '_.140%' OR " B ".FONTE_STN LIKE '_.150%' OR " B ".FONTE_STN LIKE '_.190%') OR " "(" B ".CFPRO_ANT LIKE '12%' AND " "SUBSTRING(" B ".CFPRO_ANT FROM 4 FOR 3) NOT IN ('361','365','366','367','368','122') " "AND (" B ".FONTE_STN LIKE '1.111%') OR " "(" B ".FONTE_STN LIKE '1.001%' AND " B ".TIPO_MSC = 'ED')) " ") ")~"},
    {3, AnoMin, 2019, R"~(" (" A ".FUNCAO = '12' AND " "(" A ".FONTE_STN LIKE '_.120%' OR " A ".FONTE_STN LIKE '_.121%' OR " A ".FONTE_STN LIKE '_.122%' OR " A ".FONTE_STN LIKE '_.123%' OR " A ".FONTE_STN LIKE '_.124%' OR " A ".FONTE_STN LIKE '_.125%' OR " A ".FONTE_STN LIKE '_.130%' OR " A ".FONTE_STN LIKE '_.140%' OR " A ".FONTE_STN LIKE '_.150%' OR " A ".FONTE_STN LIKE '_.190%')) ")~", R"~(" (" A ".BALCO LIKE '3211%' AND " B ".CFPRO_ANT LIKE '12%' AND " "(" B ".FONTE_STN LIKE '_.120%' OR " B ".FONTE_STN LIKE '_.121%' OR " B ".FONTE_STN LIKE '_.122%' OR " B ".FONTE_STN LIKE '_.123%' OR " B ".FONTE_STN LIKE '_.124%' OR " B ".FONTE_STN LIKE '_.125%' OR " B ".FONTE_STN LIKE '_.130%' OR " B ".FONTE_STN LIKE '_.140%' OR " B ".FONTE_STN LIKE '_.150%' OR " B ".FONTE_STN LIKE '_.190%')) ")~"},
    {4, 2022, AnoMax, R"~(" (((" A ".CFPRO LIKE '12.365%' OR " A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') AND " "(" A ".TIPO_QORN IN ('CR'))) AND " "((" A ".FONTE_STN LIKE '_.54%') AND COALESCE(" A ".COMPFR_STN,0) = 1070 )) ")~", R"~(" (((" A ".BALCO LIKE '3211%') AND " "(" B ".CFPRO_ANT LIKE '12.365%' OR " B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') AND " "(" B ".TIPO_QORN IN ('CR'))) AND " "((" B ".FONTE_STN LIKE '_.54%') AND COALESCE(" B ".COMPFR_STN,0) = 1070)) ")~"},
    {4, 2021, 2021, R"~(" (((" A ".CFPRO LIKE '12.365%' OR " A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') AND " "(" A ".TIPO_QORN IN ('CR'))) AND " "((" A ".FONTE_STN LIKE '_.112%') OR (" A ".FONTE_STN LIKE '_.114%') OR " "(" A ".FONTE_STN LIKE '_.116.0060%') OR (" A ".FONTE_STN LIKE '_.117.0060%') OR " "(" A ".FONTE_STN LIKE '_.118%')  OR (" A ".FONTE_STN LIKE '_.129.0060%') " ")) ")~", R"~(" (((" A ".BALCO LIKE '3211%') AND " "(" B ".CFPRO_ANT LIKE '12.365%' OR " B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') AND " "(" B ".TIPO_QORN IN ('CR'))) AND " "((" B ".FONTE_STN LIKE '_.112%') OR (" B ".FONTE_STN LIKE '_.114%') OR " "(" B ".FONTE_STN LIKE '_.116.0060%') OR (" B ".FONTE_STN LIKE '_.117.0060%') OR " "(" B ".FONTE_STN LIKE '_.118%')  OR (" B ".FONTE_STN LIKE '_.129.0060%') " ")) ")~"},
    {4, AnoMin, 2020, R"~(" (((" A ".CFPRO LIKE '12.365%' OR " A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') AND " "(" A ".TIPO_QORN IN ('CR'))) AND " "((" A ".FONTE_STN LIKE '_.112%') OR (" A ".FONTE_STN LIKE '_.114%') OR " "(" A ".FONTE_STN LIKE '_.116.0060%') OR (" A ".FONTE_STN LIKE '_.117.0060%'))) ")~", R"~(" (((" A ".BALCO LIKE '3211%') AND " "(" B ".CFPRO_ANT LIKE '12.365%' OR " B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') AND " "(" B ".TIPO_QORN IN ('CR'))) AND " "((" B ".FONTE_STN LIKE '_.112%') OR (" B ".FONTE_STN LIKE '_.114%') OR " "(" B ".FONTE_STN LIKE '_.116.0060%') OR (" B ".FONTE_STN LIKE '_.117.0060%'))) ")~"},
    {5, 2022, AnoMax, R"~(" (((" A ".CFPRO LIKE '12.365%' OR " A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') AND " "(" A ".TIPO_QORN IN ('PE'))) AND " "((" A ".FONTE_STN LIKE '_.54%') AND COALESCE(" A ".COMPFR_STN,0) = 1070 )) ")~", R"~(" (((" A ".BALCO LIKE '3211%') AND " "(" B ".CFPRO_ANT LIKE '12.365%' OR " B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') AND " "(" B ".TIPO_QORN IN ('PE'))) AND " "((" B ".FONTE_STN LIKE '_.54%') AND COALESCE(" B ".COMPFR_STN,0) = 1070)) ")~"},
    {5, 2021, 2021, R"~(" (((" A ".CFPRO LIKE '12.365%' OR " A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') AND " "(" A ".TIPO_QORN IN ('PE'))) AND " "((" A ".FONTE_STN LIKE '_.112%') OR (" A ".FONTE_STN LIKE '_.114%') OR " "(" A ".FONTE_STN LIKE '_.116.0060%') OR (" A ".FONTE_STN LIKE '_.117.0060%') OR " "(" A ".FONTE_STN LIKE '_.118%')  OR (" A ".FONTE_STN LIKE '_.129.0060%') " ")) ")~", R"~(" (((" A ".BALCO LIKE '3211%') AND " "(" B ".CFPRO_ANT LIKE '12.365%' OR " B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') AND " "(" B ".TIPO_QORN IN ('PE'))) AND " "((" B ".FONTE_STN LIKE '_.112%') OR (" B ".FONTE_STN LIKE '_.114%') OR " "(" B ".FONTE_STN LIKE '_.116.0060%') OR (" B ".FONTE_STN LIKE '_.117.0060%') OR " "(" B ".FONTE_STN LIKE '_.118%')  OR (" B ".FONTE_STN LIKE '_.129.0060%') " ")) ")~"},
    {5, AnoMin, 2020, R"~(" (((" A ".CFPRO LIKE '12.365%' OR " A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') AND " "(" A ".TIPO_QORN IN ('PE'))) AND " "((" A ".FONTE_STN LIKE '_.112%') OR (" A ".FONTE_STN LIKE '_.114%') OR " "(" A ".FONTE_STN LIKE '_.116.0060%') OR (" A ".FONTE_STN LIKE '_.117.0060%'))) ")~", R"~(" (((" A ".BALCO LIKE '3211%') AND " "(" B ".CFPRO_ANT LIKE '12.365%' OR " B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') AND " "(" B ".TIPO_QORN IN ('PE'))) AND " "((" B ".FONTE_STN LIKE '_.112%') OR (" B ".FONTE_STN LIKE '_.114%') OR " "(" B ".FONTE_STN LIKE '_.116.0060%') OR (" B ".FONTE_STN LIKE '_.117.0060%'))) ")~"},
    {6, 2022, AnoMax, R"~("(((" A ".CFPRO LIKE '12.361%') OR (" A ".CFPRO LIKE '12.366%') OR ((" A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') " "AND (" A ".TIPO_QORN = 'EF'))) " "AND ((" A ".FONTE_STN LIKE '_.54%')  " "AND COALESCE(" A ".COMPFR_STN,0) = 1070  " ")) ")~", R"~(" ((" A ".BALCO LIKE '3211%') AND ((" B ".CFPRO_ANT LIKE '12.361%') OR (" B ".CFPRO_ANT LIKE '12.366%') OR ((" B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') " "AND (" B ".TIPO_QORN = 'EF'))) " "AND ((" B ".FONTE_STN LIKE '_.54%') AND COALESCE(" B ".COMPFR_STN,0) = 1070 " ")) ")~"},
    {6, 2021, 2021, R"~("(((" A ".CFPRO LIKE '12.361%') OR (" A ".CFPRO LIKE '12.366%') OR ((" A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') " "AND (" A ".TIPO_QORN = 'EF'))) " "AND ((" A ".FONTE_STN LIKE '_.112%') or (" A ".FONTE_STN LIKE '_.114%') or (" A ".FONTE_STN LIKE '_.116.0060%') or (" A ".FONTE_STN LIKE '_.117.0060%') or " "(" A ".FONTE_STN LIKE '_.118%') or (" A ".FONTE_STN LIKE '_.129.0060%') " ")) ")~", R"~(" ((" A ".BALCO LIKE '3211%') AND ((" B ".CFPRO_ANT LIKE '12.361%') OR (" B ".CFPRO_ANT LIKE '12.366%') OR ((" B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') " "AND (" B ".TIPO_QORN = 'EF'))) " "AND ((" B ".FONTE_STN LIKE '_.112%') or (" B ".FONTE_STN LIKE '_.114%') or (" B ".FONTE_STN LIKE '_.116.0060%') or (" B ".FONTE_STN LIKE '_.117.0060%') or " "(" B ".FONTE_STN LIKE '_.118%') or (" B ".FONTE_STN LIKE '_.129.0060%') " ")) ")~"},
    {6, AnoMin, 2020, R"~("(((" A ".CFPRO LIKE '12.361%') OR (" A ".CFPRO LIKE '12.366%') OR ((" A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') " "AND (" A ".TIPO_QORN = 'EF'))) " "AND ((" A ".FONTE_STN LIKE '_.112%') or (" A ".FONTE_STN LIKE '_.114%') or (" A ".FONTE_STN LIKE '_.116.0060%') or (" A ".FONTE_STN LIKE '_.117.0060%'))) ")~", R"~(" ((" A ".BALCO LIKE '3211%') AND ((" B ".CFPRO_ANT LIKE '12.361%') OR (" B ".CFPRO_ANT LIKE '12.366%') OR ((" B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') " "AND (" B ".TIPO_QORN = 'EF'))) " "AND ((" B ".FONTE_STN LIKE '_.112%') or (" B ".FONTE_STN LIKE '_.114%') or (" B ".FONTE_STN LIKE '_.116.0060%') or (" B ".FONTE_STN LIKE '_.117.0060%'))) ")~"},
    {7, 2022, AnoMax, R"~(" (((" A ".CFPRO LIKE '12.365%' OR " A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') AND " "(" A ".TIPO_QORN IN ('CR'))) AND " "((" A ".FONTE_STN LIKE '_.54%') AND COALESCE(" A ".COMPFR_STN,0) = 0" ")) ")~", R"~(" (((" A ".BALCO LIKE '3211%') AND " "(" B ".CFPRO_ANT LIKE '12.365%' OR " B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') AND " "(" B ".TIPO_QORN IN ('CR'))) AND " "((" B ".FONTE_STN LIKE '_.54%') AND COALESCE(" B ".COMPFR_STN,0) = 0 " ")) ")~"},
    {7, 2021, 2021, R"~(" (((" A ".CFPRO LIKE '12.365%' OR " A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') AND " "(" A ".TIPO_QORN IN ('CR'))) AND " "((" A ".FONTE_STN LIKE '_.113%') OR (" A ".FONTE_STN LIKE '_.115%') OR " "(" A ".FONTE_STN LIKE '_.116.0040%') OR (" A ".FONTE_STN LIKE '_.117.0040%') or " "(" A ".FONTE_STN LIKE '_.119%') OR (" A ".FONTE_STN LIKE '_.129.0040%') " ")) ")~", R"~(" (((" A ".BALCO LIKE '3211%') AND " "(" B ".CFPRO_ANT LIKE '12.365%' OR " B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') AND " "(" B ".TIPO_QORN IN ('CR'))) AND " "((" B ".FONTE_STN LIKE '_.113%') OR (" B ".FONTE_STN LIKE '_.115%') OR " "(" B ".FONTE_STN LIKE '_.116.0040%') OR (" B ".FONTE_STN LIKE '_.117.0040%') OR " "(" B ".FONTE_STN LIKE '_.119%') OR (" B ".FONTE_STN LIKE '_.129.0040%') " ")) ")~"},
    {7, AnoMin, 2020, R"~(" (((" A ".CFPRO LIKE '12.365%' OR " A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') AND " "(" A ".TIPO_QORN IN ('CR'))) AND " "((" A ".FONTE_STN LIKE '_.113%') OR (" A ".FONTE_STN LIKE '_.115%') OR " "(" A ".FONTE_STN LIKE '_.116.0040%') OR (" A ".FONTE_STN LIKE '_.117.0040%'))) ")~", R"~(" (((" A ".BALCO LIKE '3211%') AND " "(" B ".CFPRO_ANT LIKE '12.365%' OR " B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') AND " "(" B ".TIPO_QORN IN ('CR'))) AND " "((" B ".FONTE_STN LIKE '_.113%') OR (" B ".FONTE_STN LIKE '_.115%') OR " "(" B ".FONTE_STN LIKE '_.116.0040%') OR (" B ".FONTE_STN LIKE '_.117.0040%'))) ")~"},
    {8, 2022, AnoMax, R"~(" (((" A ".CFPRO LIKE '12.365%' OR " A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') AND " "(" A ".TIPO_QORN IN ('PE'))) AND " "((" A ".FONTE_STN LIKE '_.54%')  AND COALESCE(" A ".COMPFR_STN,0) = 0" ")) ")~", R"~(" (((" A ".BALCO LIKE '3211%') AND " "(" B ".CFPRO_ANT LIKE '12.365%' OR " B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') AND " "(" B ".TIPO_QORN IN ('PE'))) AND " "((" B ".FONTE_STN LIKE '_.54%') AND COALESCE(" B ".COMPFR_STN,0) = 0 " ")) ")~"},
    {8, 2021, 2021, R"~(" (((" A ".CFPRO LIKE '12.365%' OR " A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') AND " "(" A ".TIPO_QORN IN ('PE'))) AND " "((" A ".FONTE_STN LIKE '_.113%') OR (" A ".FONTE_STN LIKE '_.115%') OR " "(" A ".FONTE_STN LIKE '_.116.0040%') OR (" A ".FONTE_STN LIKE '_.117.0040%') or " "(" A ".FONTE_STN LIKE '_.119%') OR (" A ".FONTE_STN LIKE '_.129.0040%') " ")) ")~", R"~(" (((" A ".BALCO LIKE '3211%') AND " "(" B ".CFPRO_ANT LIKE '12.365%' OR " B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') AND " "(" B ".TIPO_QORN IN ('PE'))) AND " "((" B ".FONTE_STN LIKE '_.113%') OR (" B ".FONTE_STN LIKE '_.115%') OR " "(" B ".FONTE_STN LIKE '_.116.0040%') OR (" B ".FONTE_STN LIKE '_.117.0040%') or " "(" B ".FONTE_STN LIKE '_.119%') OR (" B ".FONTE_STN LIKE '_.129.0040%') " ")) ")~"},
    {8, AnoMin, 2020, R"~(" (((" A ".CFPRO LIKE '12.365%' OR " A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') AND " "(" A ".TIPO_QORN IN ('PE'))) AND " "((" A ".FONTE_STN LIKE '_.113%') OR (" A ".FONTE_STN LIKE '_.115%') OR " "(" A ".FONTE_STN LIKE '_.116.0040%') OR (" A ".FONTE_STN LIKE '_.117.0040%'))) ")~", R"~(" (((" A ".BALCO LIKE '3211%') AND " "(" B ".CFPRO_ANT LIKE '12.365%' OR " B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') AND " "(" B ".TIPO_QORN IN ('PE'))) AND " "((" B ".FONTE_STN LIKE '_.113%') OR (" B ".FONTE_STN LIKE '_.115%') OR " "(" B ".FONTE_STN LIKE '_.116.0040%') OR (" B ".FONTE_STN LIKE '_.117.0040%'))) ")~"},
    {9, 2022, AnoMax, R"~("(((" A ".CFPRO LIKE '12.361%' or " A ".CFPRO LIKE '12.366%') " "OR ((" A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') " "and " A ".TIPO_QORN = 'EF')) AND " A ".FONTE_STN LIKE '_.54%' AND " "COALESCE(" A ".COMPFR_STN,0) <> 1070) ")~", R"~(" (((" A ".BALCO LIKE '3211%') AND " "((" B ".CFPRO_ANT LIKE '12.361%' or " B ".CFPRO_ANT LIKE '12.366%') OR ((" B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') AND " B ".TIPO_QORN = 'EF')) AND " B ".FONTE_STN LIKE '_.54%' " "AND COALESCE(" B ".COMPFR_STN,0) <> 1070)) ")~"},
    {9, 2021, 2021, R"~("(((" A ".CFPRO LIKE '12.361%') OR (" A ".CFPRO LIKE '12.366%') OR ((" A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') " "AND (" A ".TIPO_QORN = 'EF'))) " "AND ((" A ".FONTE_STN LIKE '_.113%') or (" A ".FONTE_STN LIKE '_.115%') or (" A ".FONTE_STN LIKE '_.116.0040%') or (" A ".FONTE_STN LIKE '_.117.0040%') or " "(" A ".FONTE_STN LIKE '_.119%') or (" A ".FONTE_STN LIKE '_.129.0040%')  " ")) ")~", R"~(" ((" A ".BALCO LIKE '3211%') AND ((" B ".CFPRO_ANT LIKE '12.361%') OR (" B ".CFPRO_ANT LIKE '12.366%') OR ((" B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') " "AND (" B ".TIPO_QORN = 'EF'))) " "AND ((" B ".FONTE_STN LIKE '_.113%') or (" B ".FONTE_STN LIKE '_.115%') or (" B ".FONTE_STN LIKE '_.116.0040%') or (" B ".FONTE_STN LIKE '_.117.0040%') or " "(" B ".FONTE_STN LIKE '_.119%') or (" B ".FONTE_STN LIKE '_.129.0040%') " ")) ")~"},
    {9, AnoMin, 2020, R"~("(((" A ".CFPRO LIKE '12.361%') OR (" A ".CFPRO LIKE '12.366%') OR ((" A ".CFPRO LIKE '12.367%' or " A ".CFPRO LIKE '12.368%' or " A ".CFPRO LIKE '12.122%') " "AND (" A ".TIPO_QORN = 'EF'))) " "AND ((" A ".FONTE_STN LIKE '_.113%') or (" A ".FONTE_STN LIKE '_.115%') or (" A ".FONTE_STN LIKE '_.116.0040%') or (" A ".FONTE_STN LIKE '_.117.0040%'))) ")~", R"~(" ((" A ".BALCO LIKE '3211%') AND ((" B ".CFPRO_ANT LIKE '12.361%') OR (" B ".CFPRO_ANT LIKE '12.366%') OR ((" B ".CFPRO_ANT LIKE '12.367%' or " B ".CFPRO_ANT LIKE '12.368%' or " B ".CFPRO_ANT LIKE '12.122%') " "AND (" B ".TIPO_QORN = 'EF'))) " "AND ((" B ".FONTE_STN LIKE '_.113%') or (" B ".FONTE_STN LIKE '_.115%') or (" B ".FONTE_STN LIKE '_.116.0040%') or (" B ".FONTE_STN LIKE '_.117.0040%'))) ")~"},
    {11, 2022, AnoMax, R"~(" (" A ".funcao = '10' " "and (" A ".fonte_stn like '1.500%' AND COALESCE(" A ".COMPFR_STN,0) = 1002  " ")) ")~", R"~(" (" A ".BALCO LIKE '3211%' AND " B ".CFPRO_ANT LIKE '10%' " "and (" B ".fonte_stn like '1.500%'  " "AND COALESCE(" B ".COMPFR_STN,0) = 1002 )) ")~"},
    {11, 2020, 2021, R"~(" (" A ".funcao = '10' " "and (" A ".fonte_stn like '1.211%' " "or (" A ".fonte_stn like '1.001%' and " A ".tipo_msc = 'SD') " ")) ")~", R"~(" (" A ".BALCO LIKE '3211%' AND " B ".CFPRO_ANT LIKE '10%' " "and (" B ".fonte_stn like '1.211%' " "or (" B ".fonte_stn like '1.001%' and " B ".tipo_msc = 'SD') " ")) ")~"},
    {11, AnoMin, 2019, R"~(" (" A ".funcao = '10' " "and (" A ".fonte_stn like '_.211%' " "or (" A ".fonte_stn like '_.001%' and " A ".tipo_msc = 'SD'))) ")~", R"~(" (" A ".BALCO LIKE '3211%' AND " B ".CFPRO_ANT LIKE '10%' " "and (" B ".fonte_stn like '_.211%' " "or (" B ".fonte_stn like '_.001%' and " B ".tipo_msc = 'SD'))) ")~"},
    {12, 2022, AnoMax, R"~(" (" A ".funcao = '10' " "and ((" A ".fonte_stn like '_.600%') or (" A ".fonte_stn like '_.601%') or (" A ".fonte_stn like '_.602%') or " "     (" A ".fonte_stn like '_.603%') or (" A ".fonte_stn like '_.621%') or (" A ".fonte_stn like '_.622%') or " "     (" A ".fonte_stn like '_.631%') or (" A ".fonte_stn like '_.632%') or (" A ".fonte_stn like '_.633%') or " "     (" A ".fonte_stn like '_.634%') or (" A ".fonte_stn like '_.635%') or (" A ".fonte_stn like '_.636%') or " "     (" A ".fonte_stn like '_.659%') or (" A ".fonte_stn like '_.707%') " "     or (" A ".fonte_stn like '_.500%' and coalesce(" A ".COMPFR_STN, 0) = 0 )" "     or (" A ".fonte_stn like '2.500%' and coalesce(" A ".COMPFR_STN, 0) = 1002 )" "    ) " ") ")~", R"~(" (" A ".BALCO LIKE '3211%' AND " B ".cfpro_ant like '10%' " "and ((" B ".fonte_stn like '_.600%') or (" B ".fonte_stn like '_.601%') or (" B ".fonte_stn like '_.602%') or " "     (" B ".fonte_stn like '_.603%') or (" B ".fonte_stn like '_.621%') or (" B ".fonte_stn like '_.622%') or " "     (" B ".fonte_stn like '_.631%') or (" B ".fonte_stn like '_.632%') or (" B ".fonte_stn like '_.633%') OR " "     (" B ".fonte_stn like '_.634%') or (" B ".fonte_stn like '_.635%') or (" B ".fonte_stn like '_.636%') OR " "     (" B ".fonte_stn like '_.659%') or (" B ".fonte_stn like '_.707%') " "     or (" B ".fonte_stn like '_.500%' and coalesce(" B ".COMPFR_STN, 0) = 0 )" "     or (" B ".fonte_stn like '2.500%' and coalesce(" B ".COMPFR_STN, 0) = 1002 )" ")) ")~"},
    {12, 2020, 2021, R"~(" (" A ".funcao = '10' " "and ((" A ".fonte_stn like '_.212%') or (" A ".fonte_stn like '_.213%') or (" A ".fonte_stn like '_.214%') or " "     (" A ".fonte_stn like '_.215%') or (" A ".fonte_stn like '_.220%') or (" A ".fonte_stn like '_.230%') or " "     (" A ".fonte_stn like '_.240%') or (" A ".fonte_stn like '_.250%') or (" A ".fonte_stn like '_.290%') or " "     (" A ".fonte_stn like '_.001%' and coalesce(" A ".tipo_msc, 'N') = 'N') or " "     (" A ".fonte_stn like '2.211%') or " "     (" A ".fonte_stn like '_.560%') or " "     (" A ".fonte_stn like '2.001%' and coalesce(" A ".tipo_msc, 'N') = 'SD') " ")) ")~", R"~(" (" A ".BALCO LIKE '3211%' AND " B ".cfpro_ant like '10%' " "and ((" B ".fonte_stn like '_.212%') or (" B ".fonte_stn like '_.213%') or (" B ".fonte_stn like '_.214%') or " "     (" B ".fonte_stn like '_.215%') or (" B ".fonte_stn like '_.220%') or (" B ".fonte_stn like '_.230%') or " "     (" B ".fonte_stn like '_.240%') or (" B ".fonte_stn like '_.250%') or (" B ".fonte_stn like '_.290%') OR " "     (" B ".fonte_stn like '_.001%' and coalesce(" B ".tipo_msc, 'N') = 'N') or " "     (" B ".fonte_stn like '2.211%') or " "     (" B ".fonte_stn like '2.001%' and coalesce(" B ".tipo_msc, 'N') = 'SD') " ")) ")~"},
    {12, AnoMin, 2019, R"~(" (" A ".funcao = '10' " "and ((" A ".fonte_stn like '_.212%') or (" A ".fonte_stn like '_.213%') or (" A ".fonte_stn like '_.214%') or " "     (" A ".fonte_stn like '_.215%') or (" A ".fonte_stn like '_.220%') or (" A ".fonte_stn like '_.230%') or " "     (" A ".fonte_stn like '_.240%') or (" A ".fonte_stn like '_.250%') or (" A ".fonte_stn like '_.290%'))) ")~", R"~(" (" A ".BALCO LIKE '3211%' AND " B ".cfpro_ant like '10%' " "and ((" B ".fonte_stn like '_.212%') or (" B ".fonte_stn like '_.213%') or (" B ".fonte_stn like '_.214%') or " "     (" B ".fonte_stn like '_.215%') or (" B ".fonte_stn like '_.220%') or (" B ".fonte_stn like '_.230%') or " "     (" B ".fonte_stn like '_.240%') or (" B ".fonte_stn like '_.250%') or (" B ".fonte_stn like '_.290%') " ")) ")~"},
    {13, 2022, AnoMax, R"~(" (" A ".FUNCAO IS NOT NULL " "and (" A ".fonte_stn like '_.50_%' OR " A ".fonte_stn like '_.880%') and coalesce(" A ".compfr_stn, '0') =  '0') ")~", R"~(" (" A ".BALCO LIKE '3211%' " "and (" B ".fonte_stn like '_.50_%' OR " B ".fonte_stn like '_.880%') and coalesce(" B ".compfr_stn, '0') = '0') ")~"},
    {13, AnoMin, 2021, R"~(" (" A ".FUNCAO IS NOT NULL " "and (" A ".fonte_stn like '_.001%' OR " A ".fonte_stn like '_.090%' OR " A ".fonte_stn like '_.910%') and coalesce(" A ".tipo_msc, 'N') = 'N') ")~", R"~(" (" A ".BALCO LIKE '3211%' " "and (" B ".fonte_stn like '_.001%' OR " B ".fonte_stn like '_.090%' OR " B ".fonte_stn like '_.910%') and coalesce(" B ".tipo_msc, 'N') = 'N') ")~"},
    {14, AnoMin, AnoMax, R"~(" (" A ".FUNCAO IS NOT NULL " "and " A ".compfr_stn = '3110') ")~", R"~(" (" A ".BALCO LIKE '3211%' " "and " B ".compfr_stn = '3110') ")~"},
    {15, AnoMin, AnoMax, R"~(" (" A ".FUNCAO IS NOT NULL " "and " A ".compfr_stn = '3120') ")~", R"~(" (" A ".BALCO LIKE '3211%' " "and " B ".compfr_stn = '3120') ")~"},
};
// COVID-19 spending: by state and by which aliases are given.
const TTextoCovid CovidRecurso[] = {
    {"MT", Sim, Sim, R"~("((coalesce(" B ".FONRO," A ".FONRO) IN (72000,73000,74000,75000,76000)) " "or (coalesce(" B ".FONRO," A ".FONRO) IN (77000,80000) and exists(select first 1 xf.fonro from fonro xf where xf.fonro = coalesce(" B ".FONRO," A ".FONRO) " "and xf.filtropadrao = 'COVID19')))")~"},
    {"MT", Sim, Nao, R"~("((" B ".FONRO IN (72000,73000,74000,75000,76000))  or " "(" B ".FONRO IN (77000,80000) and exists(select first 1 xf.fonro from fonro xf where xf.fonro = " B ".FONRO and xf.filtropadrao = 'COVID19')) OR " "(exists(select zX.evgrupo from evcodigo zX where zX.evgrupo = " B ".evgrupo and zX.evcodigo = " B ".evcodigo and upper(zX.filtropadrao) = 'COVID19'))) ")~"},
    {"MT", Nao, Sim, R"~("((" A ".FONRO IN (72000,73000,74000,75000,76000)) OR " "(" A ".FONRO IN (77000,80000) and exists (select first 1 xf.fonro from fonro xf where xf.fonro = " A ".FONRO and xf.filtropadrao = 'COVID19')) " ")")~"},
    {"MT", Nao, Nao, nullptr},
    {"RS", Sim, Sim, R"~("((coalesce(" B ".FONRO," A ".FONRO) IN (3140,3150,3160)) or " "(exists(select z.evgrupo from evcodigo z where z.evgrupo = " B ".evgrupo and z.evcodigo = " B ".evcodigo and upper(z.filtropadrao) = 'COVID19' and upper(z.filtropadrao) = 'COVID19')) )")~"},
    {"RS", Sim, Nao, R"~("(" B ".FONRO IN (3140,3150,3160) )")~"},
    {"RS", Nao, Sim, R"~("(" A ".FONRO IN (3140,3150,3160) )")~"},
    {"RS", Nao, Nao, nullptr},
    {"SP", Sim, Qualquer, R"~(" ((exists (select z.vingrupo from vincodigo z where z.vingrupo = " B ".vingrupo " "and z.vincodigo = " B ".vincodigo and upper(filtropadrao) = 'COVID19')) OR (" B ".vingrupo = '312') " "OR (exists (select z.evgrupo from evcodigo z where z.evgrupo = " B ".evgrupo and z.evcodigo = " B ".evcodigo and upper(z.filtropadrao) = 'COVID19'))) ")~"},
    {"RN", Sim, Qualquer, R"~(" ((exists (select z.vingrupo from vincodigo z where z.vingrupo = " B ".vingrupo " "and z.vincodigo = " B ".vincodigo and upper(filtropadrao) = 'COVID19')) OR (" B ".foncodigo = '919') or " "(exists (select z.evgrupo from evcodigo z where z.evgrupo = " B ".evgrupo and z.evcodigo = " B ".evcodigo and upper(z.filtropadrao) = 'COVID19'))) ")~"},
    {"", Sim, Qualquer, R"~(" ((exists (select z.vingrupo from vincodigo z where z.vingrupo = " B ".vingrupo " "and z.vincodigo = " B ".vincodigo and upper(filtropadrao) = 'COVID19')) or " "(exists (select z.evgrupo from evcodigo z where z.evgrupo = " B ".evgrupo and z.evcodigo = " B ".evcodigo and upper(z.filtropadrao) = 'COVID19'))) ")~"},
    {"SP", Nao, Qualquer, R"~(" ((exists (select z.vingrupo from vincodigo z where z.vingrupo = " A ".vingrupo " "and z.vincodigo = " A ".vincodigo and upper(filtropadrao) = 'COVID19')) OR (" A ".vingrupo = '312')) ")~"},
    {"RN", Nao, Qualquer, R"~(" ((exists (select z.vingrupo from vincodigo z where z.vingrupo = " A ".vingrupo " "and z.vincodigo = " A ".vincodigo and upper(filtropadrao) = 'COVID19')) OR (" A ".FONCODIGO = '919')) ")~"},
    {"", Nao, Qualquer, R"~(" (exists (select z.vingrupo from vincodigo z where z.vingrupo = " A ".vingrupo " "and z.vincodigo = " A ".vincodigo and upper(filtropadrao) = 'COVID19')) ")~"},
};
// clang-format on

// The text of a table: its quoted segments and the aliases A and B, joined with nothing in between.
QString Expande(const char* Texto, const QString& A, const QString& B = {}) {
    // A null text, as in the MT and RS rows for two blank aliases, gives an empty string.
    if (!Texto)
        return {};
    // Either a double-quoted segment, whose inside is kept as written, or a standalone A or B.
    // Matching runs left to right, so letters inside a quoted segment are never taken for aliases,
    // and whatever lies between pieces, such as the blanks around A, is dropped. Example: " (" A
    // ".X = 1) " with A = "L" gives " (L.X = 1) ".
    static const QRegularExpression Pecas(QStringLiteral("\"([^\"]*)\"|\\b([AB])\\b"));
    QString Resultado;
    auto It = Pecas.globalMatch(QString::fromUtf8(Texto));
    while (It.hasNext()) {
        const auto M = It.next();
        // A quoted segment adds its inside; the test on the opening quote also covers an empty ""
        // segment, whose capture 1 has length zero.
        if (M.capturedLength(1) > 0 || M.captured(0).startsWith(u'"'))
            Resultado += M.captured(1);
        else
            Resultado += M.captured(2) == u'A' ? A : B;
    }
    return Resultado;
}

// Example: STN category 5 in 2021 skips the row ending in 2019 and takes the 2020..2021 row, which
// over alias L gives " ((L.fonte_stn like '1.211%') or (L.fonte_stn like '1.001%' and L.tipo_msc =
// 'SD')) ".
template <size_t N>
const TTextoFiltro* Busca(const TTextoFiltro (&Textos)[N], int Categoria, const std::function<int()>& Ano) {
    std::optional<int> Y;
    for (const TTextoFiltro& T : Textos) {
        if (T.categoria != Categoria)
            continue;
        // Ano is called on the first row of the category and reused for the rest, so a category
        // without rows never reads the year.
        if (!Y)
            Y = Ano();
        // The first fitting row wins, so where two ranges of a category met, the table order would
        // decide.
        if (*Y >= T.anoDe && *Y <= T.anoAte)
            return &T;
    }
    // No row for the category, or none whose years hold the exercise year; every caller turns null
    // into an empty fragment.
    return nullptr;
}

// The COVID-19 widening of the national sources from 2022.
QString Alarga(const QString& T, const QString& A) {
    // Example: T "X" with A "L" becomes "((X) OR L.FONTE_STN LIKE '_.602%' OR L.FONTE_STN LIKE
    // '_.603%' )". The inner parentheses keep the AND and OR terms of T together.
    return "((" + T + ") OR " + A + ".FONTE_STN LIKE '_.602%' OR " + A + ".FONTE_STN LIKE '_.603%' )";
}

// A blank alias, or a plain SQL identifier: nothing else gets into a fragment.
QString Apelido(const QString& Alias) {
    // Anchored at both ends, so the whole trimmed alias must be one identifier: "L" and "tab_1"
    // pass, while "L.X", "1L" and "L; X" throw.
    static const QRegularExpression Identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // Trimmed first, so " L " is accepted and used as "L".
    const QString Nome = Alias.trimmed();
    // A blank alias is not checked and comes back empty; MontaFiltroRecurso and MontaFiltroEmenda
    // read that emptiness to choose their texts.
    if (!Nome.isEmpty() && !Identificador.match(Nome).hasMatch())
        throw TErroZeltra(QStringLiteral("Apelido de tabela inválido no filtro de fonte: \"%1\"").arg(Alias));
    return Nome;
}

// The one driver of the three filters.
QString Filtra(int Tipo, int ModoOu, int ModoLista, int Categorias, QObject* Lista,
               const std::function<QString(int)>& Nome, const std::function<QString(int)>& Texto,
               bool AceitaInteiros) {
    // List mode clears the target and adds each category with a non-empty name, paired with its
    // number, and builds no SQL. A target that is not an IListaFiltroFonte, null included, is left
    // alone.
    if (Tipo == ModoLista) {
        if (auto* L = qobject_cast<IListaFiltroFonte*>(Lista)) {
            L->Limpa();
            // Categories run from 0 to Categorias - 1; an empty name just leaves that number out
            // of the list.
            for (int C = 0; C < Categorias; ++C)
                if (!Nome(C).isEmpty())
                    L->Adiciona(Nome(C), C);
        }
        return {};
    }
    QString Acumulado;
    // Or mode: the categories checked in an IListaFiltroFonte, or, where integer lists are
    // accepted, the values of a TListaInteiros; their texts are joined with OR.
    if (Tipo == ModoOu) {
        QList<int> Marcadas;
        // Checked categories from the list are taken as given; only integer-list values are tested
        // against the descriptions.
        if (auto* L = qobject_cast<IListaFiltroFonte*>(Lista)) {
            Marcadas = L->Marcadas();
        } else if (auto* I = qobject_cast<TListaInteiros*>(Lista); I && AceitaInteiros) {
            for (const int V : QList<int>(I->valores))
                if (!DescricaoFiltroFonteRecurso(V & 0xFF).isEmpty())
                    Marcadas << (V & 0xFF);
        }
        // Texts join in the order the categories came. While the total is still blank the next
        // text replaces it, so a blank text is never the first term. Example: checked STN
        // categories 0 and 5 give text0 OR text5.
        for (const int C : Marcadas)
            Acumulado =
                Acumulado.trimmed().isEmpty() ? Texto(C & 0xFF) : Acumulado + " OR " + Texto(C & 0xFF);
    } else {
        // Any other Tipo is one category; a number without a text, such as a negative one or one
        // past the last row, gives an empty result.
        Acumulado = Texto(Tipo);
    }
    // Blank becomes an empty string; anything else gets one outer pair of parentheses, so the OR
    // terms stay together when the caller joins the fragment to other conditions with AND.
    return Acumulado.trimmed().isEmpty() ? QString() : "(" + Acumulado + ")";
}

} // namespace

// Keeps the exercise year and the state as given; the year is converted on each build through Ano.
TFiltrosFonte::TFiltrosFonte(const QString& Exercicio, const QString& Estado)
    : FExercicio(Exercicio), FEstado(Estado) {}

// Converted on every call, not stored; Busca asks for it only when the table has rows for the
// category.
int TFiltrosFonte::Ano() const {
    return TextoParaInteiro(FExercicio);
}

// Names of the amendment list, categories 0 to 2, numbered as the cases of MontaFiltroEmenda.
QString TFiltrosFonte::NomeEmenda(int Categoria) {
    static const char* const Nomes[] = {"COVID-19", "Transf.União Emenda Parlam. individual",
                                        "Transf.União Emenda Parlam. bancada"};
    // An out-of-range number, negative included, gives an empty name instead of reading past the
    // array.
    return Categoria >= 0 && Categoria < 3 ? QString::fromUtf8(Nomes[Categoria]) : QString();
}

// Names of the national-source list, categories 0 to 7, in the numbers MontaFiltroSTN uses: 4 is
// the state COVID-19 text, the others come from TextosSTN.
QString TFiltrosFonte::NomeSTN(int Categoria) {
    static const char* const Nomes[] = {"Ensino R.Próprios (25%)",
                                        "Ensino Vinculado (100%)",
                                        "Fundeb Magistério",
                                        "Fundeb Outros",
                                        "COVID-19",
                                        "Saúde R.Próprios (15%)",
                                        "Saúde Vínculado (100%)",
                                        "Recurso não Vinculado"};
    return Categoria >= 0 && Categoria < 8 ? QString::fromUtf8(Nomes[Categoria]) : QString();
}

// Amendment fragments over alias A: 0 is COVID-19, and 1 and 2 test the complements 3110 and 3120
// that TComplementosFonte offers for union amendments.
QString TFiltrosFonte::MontaFiltroEmenda(int Tipo, const QString& A, bool AliasPreenchido) const {
    switch (Tipo) {
    case 0: {
        // The default COVID-19 test: a vincodigo row with the same vingrupo and vincodigo whose
        // filtropadrao, upper-cased, is COVID19.
        const QString Vinculo = "(exists (select z.vingrupo from vincodigo z where z.vingrupo = " + A +
                                ".vingrupo and z.vincodigo = " + A +
                                ".vincodigo and upper(filtropadrao) = 'COVID19'))";
        QString T = " " + Vinculo + " ";
        // MT and RS switch to their FONRO lists only when the alias is filled; SP and RN replace
        // the default either way, keeping the vincodigo test and adding vingrupo 312 or FONCODIGO
        // 919. FEstado holds one state, so at most one replacement applies.
        if (FEstado == "MT" && AliasPreenchido)
            T = "(" + A + ".FONRO IN (72000,73000,74000,75000,76000,77000,80000) )";
        if (FEstado == "RS" && AliasPreenchido)
            T = "(" + A + ".FONRO IN (3140,3150,3160) )";
        if (FEstado == "SP")
            T = " (" + Vinculo + " OR (" + A + ".vingrupo = '312')) ";
        if (FEstado == "RN")
            T = " (" + Vinculo + " OR (" + A + ".FONCODIGO = '919')) ";
        // From 2022 the COVID-19 text, whichever state chose it, also takes sources 602 and 603.
        return Ano() >= 2022 ? Alarga(T, A) : T;
    }
    case 1:
        // Example: A "L" gives " (L.compfr_stn = '3110') ".
        return " (" + A + ".compfr_stn = '3110') ";
    case 2:
        return " (" + A + ".compfr_stn = '3120') ";
    default:
        // Filtra handles 3 and 4 itself, so they never arrive here; any other number gives an
        // empty fragment.
        return {};
    }
}

QString TFiltrosFonte::MontaFiltroSTN(int Tipo, const QString& A) const {
    if (Tipo == 4) {
        // The state's own text, else the one of any other state (the last row).
        const char* Texto = CovidSTN[std::size(CovidSTN) - 1].texto;
        // Rows with an empty state are skipped, so an unknown or blank state keeps the catch-all
        // text.
        for (const TTextoEstado& E : CovidSTN)
            if (*E.estado && FEstado == QLatin1String(E.estado))
                Texto = E.texto;
        // Expanded over A alone, since these texts name no second alias.
        const QString T = Expande(Texto, A);
        return Ano() >= 2022 ? Alarga(T, A) : T;
    }
    // Any other category comes from TextosSTN by year; that table has no row for 4 or for 8 and
    // over, so those give nothing here.
    const TTextoFiltro* T = Busca(TextosSTN, Tipo, [this] { return Ano(); });
    return T ? Expande(T->primeiro, A) : QString();
}

QString TFiltrosFonte::MontaFiltroRecurso(int Tipo, const QString& A, const QString& B) const {
    // A and B arrive trimmed from Apelido, so these flags only tell whether each alias is given.
    const bool ComA = !A.trimmed().isEmpty(), ComB = !B.trimmed().isEmpty();
    // COVID-19 spending: MT, RS, SP and RN use their own rows, every other state the rows with an
    // empty state. Example: state PR with A "L" and a blank B reaches the row with an empty state,
    // Nao and Qualquer, and gives the vincodigo test over L; MT with both aliases blank reaches
    // the null row and gives an empty string.
    if (Tipo == 10) {
        const bool Proprio = FEstado == "MT" || FEstado == "RS" || FEstado == "SP" || FEstado == "RN";
        const QString Estado = Proprio ? FEstado : QString();
        for (const TTextoCovid& C : CovidRecurso) {
            if (Estado != QLatin1String(C.estado) || (C.segundo == Sim) != ComB)
                continue;
            // SP, RN and the other states set no first-alias pattern, so they decide on B alone:
            // the B text when B is given, the A text otherwise.
            if (C.primeiro != Qualquer && (C.primeiro == Sim) != ComA)
                continue;
            // Both aliases are passed; the MT and RS texts for two aliases read coalesce over B,
            // then A.
            return Expande(C.texto, A, B);
        }
        return {};
    }
    // Other categories come from TextosRecurso by year; 10 has no row there, and a number without
    // a row gives an empty string.
    const TTextoFiltro* T = Busca(TextosRecurso, Tipo, [this] { return Ano(); });
    if (!T)
        return {};
    // With both aliases the result is first OR second; with only B, Separador stays empty and the
    // second text stands alone; with neither it is empty. Example: A "L", B "M" for category 14
    // gives (L.FUNCAO IS NOT NULL and L.compfr_stn = '3110') OR (L.BALCO LIKE '3211%' and
    // M.compfr_stn = '3110'), blanks aside.
    QString Texto, Separador;
    if (ComA) {
        Texto = Expande(T->primeiro, A, B);
        Separador = " OR ";
    }
    if (ComB)
        Texto += Separador + Expande(T->segundo, A, B);
    return Texto;
}

QString TFiltrosFonte::FiltroFonteEmenda(const QString& Alias, int Tipo, QObject* Lista) const {
    // A non-blank alias counts as filled and moves MT and RS to their FONRO texts; or mode is 3
    // and list mode 4, one and two past the last category.
    const QString A = Apelido(Alias);
    return Filtra(
        Tipo, 3, 4, 3, Lista, NomeEmenda, [&](int C) { return MontaFiltroEmenda(C, A, !A.isEmpty()); },
        false);
}

QString TFiltrosFonte::FiltroFonteSTN(const QString& Alias, int Tipo, QObject* Lista) const {
    // Or mode 8 and list mode 9 over categories 0 to 7; every category text uses the same checked
    // alias.
    const QString A = Apelido(Alias);
    return Filtra(
        Tipo, 8, 9, 8, Lista, NomeSTN, [&](int C) { return MontaFiltroSTN(C, A); }, false);
}

QString TFiltrosFonte::FiltroFonteRecurso(const QString& Alias, const QString& Alias2, int Tipo,
                                          QObject* Lista) const {
    // The only filter with two aliases and the only one taking a TListaInteiros in or mode; or
    // mode is 16, list mode 17, and the list may offer categories 0 to 17 named by
    // DescricaoFiltroFonteRecurso.
    const QString A = Apelido(Alias), B = Apelido(Alias2);
    return Filtra(
        Tipo, 16, 17, 18, Lista, DescricaoFiltroFonteRecurso,
        [&](int C) { return MontaFiltroRecurso(C, A, B); }, true);
}
