// The validators of the funding-source parts: use identifier, group, code and detail.
#include "core/Funcoes.h"
#include "rules/TVerificacoesCadastro.h"
#include "rules/checks/TRegraFonte.h"

namespace {
// Used as the first year of rows that cover every exercise up to their last year. Zero is below
// every year the tables name.
constexpr int ATE = 0;
// Used as the last year of rows that stay open towards later exercises. No year named in the
// tables reaches 9999.
constexpr int DESDE = 9999;
using V = TVazio;

// Builds a predicate of accepted values from a range list written in the tables' notation, such as
// "0-5" or "1,2,9". The string is parsed when the rule table is built.
TPredicado L(const char* faixas) {
    return Valores(Conjunto(faixas));
}
// Same as above for a set that already exists, such as a shared list trimmed with Menos or
// extended with Mais. The set is moved into the predicate.
TPredicado L(TConjunto c) {
    return Valores(std::move(c));
}
// Wraps p behind the length test t == n, so Tam(3, false, ...) turns away a two- or four-character
// value. aparado is passed unchanged to ComTamanho.
TPredicado Tam(int n, bool aparado, TPredicado p) {
    return ComTamanho([n](int t) { return t == n; }, aparado, std::move(p));
}
// Like Tam, but the length test is t > 3: four characters pass and three do not.
TPredicado MaisDeTres(bool aparado, TPredicado p) {
    return ComTamanho([](int t) { return t > 3; }, aparado, std::move(p));
}
} // namespace

// Exercise year of the record, read from Mexer with LeCodigo and cast to int. VALIDA_GRUPO_FR and
// VALIDA_CODIGO_FR always use it, VALIDA_IDUSO_FR swaps in a trimmed read for MS, and
// VALIDA_FONRO_FR uses it only for the states it lists.
int TVerificacoesCadastro::anoFonte() const {
    return int(LeCodigo(Mexer));
}

// Checks the use identifier against the rows for UF and the exercise year. Each row gives a state,
// a first and last year, a TVazio value and the predicate for the value. The table is rebuilt on
// every call.
bool TVerificacoesCadastro::VALIDA_IDUSO_FR(const QString& X) const {
    // Factory for the MG rule. While Verifica_CamaraPocosMG() holds, any value passes; otherwise
    // the code read by LeCodigo must lie in c. For example, with the check false, "3" passes 0-4
    // and "5" fails.
    const auto camara = [this](TConjunto c) -> TPredicado {
        return [this, c](const QString& x) { return Verifica_CamaraPocosMG() || c.contains(LeCodigo(x)); };
    };
    // The MT 2015 row overlaps the following ATE-2021 row, and the two disagree on 6 and 9, so
    // keep their order when editing. States with no row here, such as SP or RS, get whatever
    // AplicaRegras does when nothing matches.
    const std::vector<TRegraFonte> regras = {
        {"PA", ATE, DESDE, V::RecusadoBrancoErro, L("0-5")},
        {"GO", ATE, DESDE, V::RecusadoBrancoErro, L("0-5")},
        {"MG", ATE, 2022, V::RecusadoBrancoErro, camara(Conjunto("0-4"))},
        {"MG", 2023, DESDE, V::RecusadoBrancoErro, L("1,2")},
        {"MS", ATE, 2013, V::Aceito, L("1,2")},
        {"MS", 2014, 2021, V::Aceito, L("0-5")},
        {"MS", 2022, 2022, V::Recusado, L("0-5")},
        {"MS", 2023, DESDE, V::Recusado, L("1,2")},
        {"MA", ATE, 2019, V::RecusadoBrancoErro, Qualquer()},
        {"MA", 2020, 2021, V::RecusadoBrancoErro, L("0")},
        {"MA", 2022, DESDE, V::RecusadoBrancoErro, L("1,2,9")},
        {"MT", 2015, 2015, V::RecusadoBrancoErro, L("0-5")},
        {"MT", ATE, 2021, V::RecusadoBrancoErro, L("0-6,9")},
        {"MT", 2022, DESDE, V::RecusadoBrancoErro, L("1-9")},
        {"RN", ATE, 2018, V::Aceito, Qualquer()},
        {"RN", 2019, 2020, V::Erro, L("1,2")},
        {"RN", 2021, 2021, V::Aceito, Qualquer()},
        {"RN", 2022, DESDE, V::RecusadoBrancoErro, L("1,2,9")},
        {"CE", ATE, 2018, V::Aceito, Qualquer()},
        {"CE", 2019, DESDE, V::RecusadoBrancoErro, L("1,2")},
        {"PI", ATE, 2018, V::Recusado, Nenhum()},
        {"PI", 2019, 2021, V::Erro, L("1,2")},
        {"PI", 2022, DESDE, V::RecusadoBrancoErro, L("1,2,9")},
        {"BA", ATE, 2022, V::Aceito, Qualquer()},
        {"BA", 2023, DESDE, V::Erro, L("1,2,9")},
        {"TO", ATE, 2021, V::Aceito, Qualquer()},
        {"TO", 2022, DESDE, V::Erro, L("1,2,9")},
        {"PB", ATE, 2021, V::Aceito, Qualquer()},
        {"PB", 2022, DESDE, V::Erro, L("1,2,9")},
        {"RR", ATE, 2018, V::Aceito, Qualquer()},
        {"RR", 2019, 2021, V::RecusadoBrancoErro, L("1,2")},
        {"RR", 2022, DESDE, V::Erro, L("1,2,9")},
        {"RO", ATE, 2021, V::Aceito, Qualquer()},
        {"RO", 2022, DESDE, V::RecusadoBrancoErro, L("0-6")},
    };
    // MS reads the argument and the year trimmed.
    if (UF == QLatin1String("MS"))
        return AplicaRegras(
            regras, UF, [this] { return int(LeCodigo(Apara(Mexer))); }, Apara(X));
    // Every state except MS passes X as given, with the untrimmed year from anoFonte.
    return AplicaRegras(
        regras, UF, [this] { return anoFonte(); }, X);
}

// Checks the funding group for UF and the year. Most rows for later years are derived from
// ListaFontes2023 through Mais and Menos, so a change to that list moves every such row at once.
bool TVerificacoesCadastro::VALIDA_GRUPO_FR(const QString& X) const {
    const TConjunto& l23 = ListaFontes2023();
    // PI 2020 list, kept as a string because the PI 2021 row reuses it with 118, 119 and 129
    // joined through Mais.
    const char* pi2020 =
        "1,90,112-117,120-125,130,140,190,212-215,220,221,230,240,290,311,312,390,410,420,430,"
        "510,520,530,550,610,620,630,910,920,930,940,950,961,962,971,972,979,980,990";
    // RR list shared by the 2019-2020 row and, with 116, 117, 129, 961 and 962 joined, by the 2021
    // row.
    const char* rr2019 =
        "1,90,111-115,118-125,130,140,150-152,190,211-215,220,230,240,250,290,311,312,390,410,"
        "420,430,510,520,530,540,550,610,620,630,910,920,930,940,950,971,972,979,980,990";
    // Same MG bypass as in VALIDA_IDUSO_FR, with the code set captured once by value.
    const TPredicado mg = [this, c = Conjunto("0,10-14,20-25,30-32,40")](const QString& x) {
        return Verifica_CamaraPocosMG() || c.contains(LeCodigo(x));
    };
    // The RN rows wrap their lists in Tam(3, false, ...), so "1" fails even though code 1 is
    // listed. RS up to 2022 and PI or RR up to 2013 take any value through Qualquer. The Nenhum
    // rows for BA up to 2022, CE up to 2021 and CE from 2024 take none.
    const std::vector<TRegraFonte> regras = {
        {"ES", ATE, DESDE, V::Recusado, L("1,2")},
        {"GO", ATE, DESDE, V::Recusado, L("1,2")},
        {"PA", ATE, DESDE, V::Recusado, L("1,2,3,6,9")},
        {"SP", ATE, 2017, V::Recusado, L("1-7,91-97")},
        {"SP", 2018, 2020, V::Recusado, L("1-8,91-98")},
        {"SP", 2021, DESDE, V::Recusado, L("1-8,19,91-98")},
        {"MA", ATE, 2019, V::Recusado, L("0-6")},
        {"MA", 2020, 2021, V::Recusado, L("1,2")},
        {"MA", 2022, 2022, V::Recusado, L(Menos(l23, "662,711-714"))},
        {"MA", 2023, DESDE, V::Recusado, L(l23)},
        {"MG", ATE, 2022, V::Recusado, mg},
        {"MG", 2023, DESDE, V::Recusado, L(Menos(Mais(l23, "502"), "713,757,760,803,860,861,880"))},
        {"MS", ATE, 2013, V::Recusado, L("0-5,10,12-31,50,51,70,71,80-82,88-94")},
        {"MS", 2014, 2022, V::Recusado, L("1,2")},
        {"MS", 2023, DESDE, V::Recusado, L(Menos(Mais(l23, "502"), "757"))},
        {"MT", ATE, 2017, V::Recusado, L("1,3,9")},
        {"MT", 2018, 2021, V::Recusado, L("1,3")},
        {"MT", 2022, DESDE, V::Recusado, L("1,2,9")},
        {"RO", 2016, 2021, V::Recusado, L("1,2,3,6,9")},
        {"RO", 2022, DESDE, V::Recusado, L("1,2,9")},
        {"RS", ATE, 2022, V::Recusado, Qualquer()},
        {"RS", 2023, DESDE, V::Recusado, Textos({"1", "2", "9"})},
        {"PB", 2018, 2021, V::Recusado, Textos({"1", "2"})},
        {"PB", 2022, 2022, V::Erro, L(Menos(l23, "662"))},
        {"PB", 2023, DESDE, V::Erro, L(l23)},
        {"PI", ATE, 2013, V::Aceito, Qualquer()},
        {"PI", 2014, 2017, V::Recusado, L("1-11,901-911")},
        {"PI", 2018, 2018, V::Recusado,
         L("1,110,112-120,130,140,190,210,220,221,230,240,290,311,312,390,410,420,910,920,930,940,950,960,"
           "970,980,990")},
        {"PI", 2019, 2019, V::Recusado,
         L("1,90,110,112-114,120-125,130,140,190,212-215,220,221,230,240,290,311,312,390,410,420,430,510,"
           "520,530,610,620,630,910,920,930,940,950,970,980,990")},
        {"PI", 2020, 2020, V::Recusado, L(pi2020)},
        {"PI", 2021, 2021, V::Recusado, L(Mais(Conjunto(pi2020), "118,119,129"))},
        {"PI", 2022, 2022, V::Recusado, L(Menos(l23, "662,760,803"))},
        {"PI", 2023, DESDE, V::Recusado, L(l23)},
        {"RR", ATE, 2013, V::Aceito, Qualquer()},
        {"RR", 2014, 2016, V::Recusado, L("1-11,901-911")},
        {"RR", 2017, 2017, V::Recusado, L("1-17,901-915,917")},
        {"RR", 2018, 2018, V::Recusado,
         L("1,111-121,130,140,190,211-221,230,240,290,311,312,390,410,420,450,910,920,930,940,950,970,980,"
           "990")},
        {"RR", 2019, 2020, V::Recusado, L(rr2019)},
        {"RR", 2021, 2021, V::Recusado, L(Mais(Conjunto(rr2019), "116,117,129,961,962"))},
        {"RR", 2022, 2022, V::Recusado, L(Menos(l23, "662,711-714,719"))},
        {"RR", 2023, DESDE, V::Recusado, L(l23)},
        {"RN", 2021, 2021, V::Recusado,
         Tam(3, false,
             L("1,90,111-115,118-125,130,140,150-152,190,211-215,220,230,240,250,290,311,312,390,410,420,"
               "430,510,520,530,540,550,560,610,620,630,910,920,930,940,950,961,962,971,972,979,980,990"))},
        {"RN", 2022, 2022, V::Recusado, Tam(3, false, L(Menos(l23, "662,712-714,719")))},
        {"RN", 2023, DESDE, V::Recusado, Tam(3, false, L(Mais(l23, "502")))},
        {"TO", ATE, 2021, V::Aceito, Qualquer()},
        {"TO", 2022, DESDE, V::Recusado, L(Menos(l23, "604,662,711-719"))},
        {"BA", ATE, 2022, V::Recusado, Nenhum()},
        {"BA", 2023, DESDE, V::Recusado, L(l23)},
        {"CE", ATE, 2021, V::Recusado, Nenhum()},
        {"CE", 2022, 2022, V::Recusado, L(Menos(l23, "604,662,711-719,760,803"))},
        {"CE", 2023, 2023, V::Recusado, L(Menos(Mais(l23, "502"), "711,898"))},
        {"CE", 2024, DESDE, V::Recusado, Nenhum()},
    };
    // The year always comes from anoFonte here, and X is passed untrimmed.
    return AplicaRegras(
        regras, UF, [this] { return anoFonte(); }, X);
}

// Checks the source code for UF and the year. It mixes literal lists for each year with the 2022
// and 2023 complement lists and with ListaFontes2023.
bool TVerificacoesCadastro::VALIDA_CODIGO_FR(const QString& X) const {
    const TConjunto& l23 = ListaFontes2023();
    const TConjunto& c22 = ListaComplementos2022();
    const TConjunto& c23 = ListaComplementos2023();
    // MS base list. The 2019 row uses it alone, 2020 adds 7, 55, 65, 68, 75 and 76, and 2021-2022
    // add those plus 52, 53, 59, 62-64 and 66.
    const char* ms2019 = "0-5,10,12-34,41-44,47,48,50,51,54,60,61,70,71,80-82,84-86,88-94";
    // Only the MT 2020-2021 row uses this list.
    const char* mt2020 = "0-2,12,14-19,21-27,29-37,41-47,50-54,70-72,81-84,90-94";
    // PB 2020 list; the 2021 row adds 118, 119 and 199.
    const char* pb2020 =
        "1,90,111-115,120-125,130,140,150-152,190,211-215,220,230,240,250,290,311,312,390,410,"
        "420,430,450,510,520,530,540,610,620,630,910,920,930,940,950,961,962,971,972,979,980,"
        "990-993";
    // Under the MG bypass any value passes; otherwise the code must read as 1 or 2.
    const TPredicado mg = [this](const QString& x) {
        return Verifica_CamaraPocosMG() || LeCodigo(x) == 1 || LeCodigo(x) == 2;
    };
    // From 2023 the MS, RR and RS rows add length tests: MaisDeTres(true, ...), Tam(4, true, ...)
    // and MaisDeTres(false, ...). A three-character code therefore fails in all three even when
    // listed. MA switches back to Qualquer from 2023.
    const std::vector<TRegraFonte> regras = {
        {"BA", ATE, 2019, V::RecusadoBrancoErro, L("0-4,10,14-16,18-24,28-30,42,44,50,80-86,90-96")},
        {"BA", 2020, DESDE, V::RecusadoBrancoErro, L("0-4,9,10,14-16,18-24,28-30,42,44,50,55,80-86,90-97")},
        {"ES", ATE, DESDE, V::Recusado,
         L("0,1111,1121,1122,1124,1131,1141,1151,2111,2121,2122,2124,2131,2141,2151,3110,3120")},
        {"GO", ATE, 2019, V::RecusadoBrancoErro, L("0-6,8,10,12-32,50,51,58,70-78,89-94")},
        {"GO", 2020, 2020, V::RecusadoBrancoErro, L("0-6,8,10,12-32,50,51,58,70-78,80-82,89-94")},
        {"GO", 2021, 2021, V::RecusadoBrancoErro, L("0-6,8,10,12-32,50,51,58,70-86,89-94")},
        {"GO", 2022, DESDE, V::RecusadoBrancoErro, L("0-33,35-44,50,51,58,70-86,90-93,95,869")},
        {"MA", ATE, 2017, V::Aceito, Qualquer()},
        {"MA", 2018, 2018, V::Recusado, L("0-3,5,12-19,22-25,29-31,40,90-93")},
        {"MA", 2019, 2019, V::Recusado, L("0-5,12-19,22-25,29-33,35,40,90-93")},
        {"MA", 2020, 2021, V::Recusado, L("0-5,12-19,22-25,29-37,40,90-93")},
        {"MA", 2022, 2022, V::Recusado, L("0")},
        {"MA", 2023, DESDE, V::Aceito, Qualquer()},
        {"MG", ATE, 2022, V::RecusadoBrancoErro, mg},
        {"MG", 2023, DESDE, V::Recusado, Tam(3, false, L("0-7,10,12"))},
        {"MS", ATE, 2013, V::RecusadoBrancoErro,
         L("0,2-17,19-21,23-25,27-29,31,32,36,37,49-53,56-59,61,71-74,501-505")},
        {"MS", 2014, 2018, V::RecusadoBrancoErro, L("0-5,10,12-31,41-44,47,48,50,51,70,71,80-82,86,88-94")},
        {"MS", 2019, 2019, V::RecusadoBrancoErro, L(ms2019)},
        {"MS", 2020, 2020, V::RecusadoBrancoErro, L(Mais(Conjunto(ms2019), "7,55,65,68,75,76"))},
        {"MS", 2021, 2022, V::RecusadoBrancoErro,
         L(Mais(Mais(Conjunto(ms2019), "7,55,65,68,75,76"), "52,53,59,62-64,66"))},
        {"MS", 2023, DESDE, V::Recusado,
         MaisDeTres(true,
                    L("0,1001,1002,1070,1111,1121,2111,2121,3110,3120,3210,3220,7336,7339,7350,7400,7407"))},
        {"MT", ATE, 2014, V::RecusadoBrancoErro, L("0-2,12-19,21-27,29,30,41-43,50-54,81,90-94")},
        {"MT", 2015, 2015, V::RecusadoBrancoErro, L("0-4,12-19,21-24,29,30,41-43,80,81,90-94")},
        {"MT", 2016, 2016, V::RecusadoBrancoErro, L("0-2,12,14-19,21-27,29,30,41-43,50-54,81,90-94")},
        {"MT", 2017, 2017, V::RecusadoBrancoErro, L("0-2,12-19,21-27,29-32,41-44,50-54,81,82,90-93")},
        {"MT", 2018, 2018, V::RecusadoBrancoErro,
         L("0-2,12,14-19,21-27,29-32,41-44,46,47,50-54,81,82,90-93")},
        {"MT", 2019, 2019, V::RecusadoBrancoErro, L("0-2,12,14-19,21-27,29-32,37,41-47,50-54,81-84,90-94")},
        {"MT", 2020, 2021, V::RecusadoBrancoErro, L(mt2020)},
        {"MT", 2022, DESDE, V::RecusadoBrancoErro, L(l23)},
        {"PA", ATE, DESDE, V::RecusadoBrancoErro, L("0-17,19,21,22,24,29-33,36-43,45-48,50-68,70-81")},
        {"PB", 2018, 2019, V::Recusado,
         L("1,90,111-115,120-125,130,140,190,211-213,220,230,240,290,311,312,390,410,420,450,910,920,930,"
           "940,950,970,980,990")},
        {"PB", 2020, 2020, V::Recusado, L(pb2020)},
        {"PB", 2021, 2021, V::Recusado, L(Mais(Conjunto(pb2020), "118,119,199"))},
        {"PB", 2022, 2022, V::Recusado, L(c22)},
        {"PB", 2023, DESDE, V::Recusado, L(c23)},
        {"RN", ATE, 2020, V::Aceito, Qualquer()},
        {"RN", 2021, 2021, V::Recusado,
         [](const QString& x) {
             // RN 2021 compares the text after Apara, not numbers. "0040" passes but "40" does
             // not, since the list holds only the zero-padded forms.
             return QStringList{"0000", "0040", "0060", "2100"}.contains(Apara(x));
         }},
        {"RN", 2022, 2022, V::Erro, L(Menos(c22, "1123,1125,1132,2123,2125,2132"))},
        {"RN", 2023, DESDE, V::Erro, L(c23)},
        {"RO", ATE, 2015, V::Recusado, Nenhum()},
        {"RO", 2016, 2016, V::RecusadoBrancoErro, L("0-17,19-22,90-94")},
        {"RO", 2017, 2017, V::RecusadoBrancoErro, L("0-26,46,81,90-94")},
        {"RO", 2018, 2018, V::RecusadoBrancoErro, L("0-26,90-94")},
        {"RO", 2019, 2019, V::RecusadoBrancoErro, L("0-6,8-17,19-28,90-94")},
        {"RO", 2020, 2021, V::RecusadoBrancoErro, L("0-6,8-33,90-94")},
        {"RO", 2022, 2022, V::RecusadoBrancoErro, L(Menos(l23, "662,712-714,719"))},
        {"RO", 2023, DESDE, V::RecusadoBrancoErro, L(l23)},
        {"RR", ATE, 2021, V::Aceito, Qualquer()},
        {"RR", 2022, 2022, V::Erro, L(c22)},
        {"RR", 2023, DESDE, V::Recusado, Tam(4, true, L(c23))},
        {"RS", ATE, 2022, V::Recusado, Qualquer()},
        {"RS", 2023, DESDE, V::Recusado, MaisDeTres(false, L(l23))},
        {"TO", ATE, 2021, V::Aceito, Qualquer()},
        {"TO", 2022, DESDE, V::RecusadoBrancoErro, L(Mais(c22, "9010-9020"))},
    };
    // Same year source and untrimmed X as VALIDA_GRUPO_FR.
    return AplicaRegras(
        regras, UF, [this] { return anoFonte(); }, X);
}

namespace {
// Composed details: first digit, three-digit source, tail of `casas` digits.
struct TComposto {
    // Number of tail digits. The source is shifted left by this many places, and the first digit
    // by three more.
    int casas;
    // Accumulated set; callers read it after the last add.
    TConjunto c;
    // Inserts every combination of first digit, source and tail as one number. With casas 6, digit
    // 1, source 125 and tail 2 the value is 1*10^6*1000 + 125*10^6 + 2 = 1125000002, which reads
    // as 1|125|000002. A tail of 10^casas or more, or a source of 1000 or more, would spill into
    // the next field.
    TComposto& add(const char* digitos, const char* fontes, const char* caudas) {
        // p = 10^casas, built by repeated multiplication in 64 bits. Composed values pass the int
        // range: digit 2 with casas 6 already contributes 2*10^9.
        qint64 p = 1;
        for (int i = 0; i < casas; ++i)
            p *= 10;
        // Each add inserts up to the product of the three list sizes.
        for (qint64 d : Conjunto(digitos))
            for (qint64 f : Conjunto(fontes))
                for (qint64 t : Conjunto(caudas))
                    c.insert(d * p * 1000 + f * p + t);
        // Returns itself so that calls can chain; each chain ends by taking .c.
        return *this;
    }
};

// CE detail set with six tail digits. Up to 2019 only digit 1 is used, up to 2021 digits 1 and 2,
// 2022 has its own list, and any later year uses the newest list.
TConjunto ce(int ano) {
    TComposto k{6, {}};
    // In these years the 410 and 420 sources take the four tails 13101-23102. For example, digit
    // 1, source 410 and tail 13101 give 1410013101.
    if (ano <= 2019)
        return k
            .add("1",
                 "1,90,111-115,120-125,130,140,190,211-215,220,230,240,290,311,312,390,430,510,520,530,540,"
                 "610,620,630,920,930,940,950,979,980,990",
                 "0")
            .add("1", "125,220,312", "1,2")
            .add("1", "390,940", "1")
            .add("1", "410,420", "13101,13102,23101,23102")
            .add("1", "990", "1-3")
            .c;
    // For 2020-2021, 961, 962 and 971 join the tail-0 sources, 410 moves to tails 1 and 2, and 420
    // moves to tail 1.
    if (ano <= 2021)
        return k
            .add("1,2",
                 "1,90,111-115,120-125,130,140,190,211-215,220,230,240,290,311,312,390,430,510,520,530,"
                 "540,610,620,630,920,930,940,950,961,962,971,979,980,990",
                 "0")
            .add("1,2", "125,220,312,410", "1,2")
            .add("1,2", "390,420,940", "1")
            .add("1,2", "990", "1-3")
            .c;
    // Sources shared by 2022 and later years, each with tail 0.
    const char* comuns22 =
        "540-544,550-553,569-576,621,622,631-636,665,669,700-710,749-761,799,802,803,860-862,869,"
        "880,899";
    // Only 2022 gives source 899 tail 2 for digit 1 alone; later years give 899 tails 1 and 2 for
    // both digits.
    if (ano == 2022)
        return k.add("1,2", comuns22, "0")
            .add("1,2", "500,501,599-603,659-661", "0")
            .add("1,2", "500", "100100,100200")
            .add("1,2", "540-543", "107000")
            .add("1,2", "665", "1-3")
            .add("1,2", "749,899", "1")
            .add("1,2", "800", "111101,111102,112101,112102")
            .add("1,2", "801", "211101,211102,212101,212102")
            .add("1", "899", "2")
            .c;
    // Any year after 2022 also adds 502, 604, 662 and 712-719 with tail 0, and 718 with tail
    // 100100.
    return k.add("1,2", comuns22, "0")
        .add("1,2", "500-502,599-604,659-662,712-719", "0")
        .add("1,2", "500", "100100,100200")
        .add("1,2", "540-543", "107000")
        .add("1,2", "665", "1-3")
        .add("1,2", "718", "100100")
        .add("1,2", "749", "1")
        .add("1,2", "800", "111101,111102,112101,112102")
        .add("1,2", "801", "211101,211102,212101,212102")
        .add("1,2", "899", "1,2")
        .c;
}

// PA detail set with four tail digits. For example, digit 2, source 500 and tail 1001 give 2*10^7
// + 500*10^4 + 1001 = 25001001. Years before 2019 fall to the last branch, though only the PA rows
// from 2019 use this set.
TConjunto pa(int ano) {
    TComposto k{4, {}};
    // Only 2019 pairs 410 and 420 with long tail lists, which differ only in 222 versus 223.
    if (ano == 2019)
        return k
            .add("1,2",
                 "1,90,111-118,120-125,130,140,150-153,190,211-215,220,230,240,250,290,311,312,390,410,"
                 "420,430,450,510,520,530,540,550,560,570,580,610,620,630,910,920,930,940,950,971,972,"
                 "979,980,990",
                 "0")
            .add("1,2", "116,117", "40,60")
            .add("1,2", "410", "111,121,131,211-215,221,222,231,232,390,391,511,611,621")
            .add("1,2", "420", "111,121,131,211-215,221,223,231,232,390,391,511,611,621")
            .c;
    // 2020 narrows 410 and 420 to tails 131 and 231, and adds source 111 with six tails for digit
    // 1 only.
    if (ano == 2020)
        return k
            .add("1,2",
                 "1,90,111-118,120-125,130,140,150-153,190,211-215,220,230,240,250,290,311,312,390,410,"
                 "420,430,450,510,520,530,540,550,560,570,580,590,610,620,630,910,920,930,940,950,961,"
                 "962,971,972,979,980,990",
                 "0")
            .add("1,2", "116,117", "40,60")
            .add("1,2", "410,420", "131,231")
            .add("1", "111", "1111,1121,2111,2121,3110,3120")
            .c;
    // 2021 admits source 1 with the tails 1111-3120 for digit 1 only, and source 570 with tails
    // 1-3.
    if (ano == 2021)
        return k
            .add("1,2",
                 "1,90,111-125,129,130,140,150-153,190,211-215,220,230,240,250,290,311,312,390,410,420,"
                 "430,450,460,510,520,530,540,550,560,570,580,590,610,620,630,910,920,930,940,950,961,"
                 "962,971,972,979,980,990",
                 "0")
            .add("1,2", "116,117,129", "40,60")
            .add("1,2", "118,940", "1,2")
            .add("1,2", "214,215", "2100")
            .add("1,2", "570", "1-3")
            .add("1", "1", "1111,1121-1125,1131,1132,1141,1151,2111,2121-2125,2131,2132,2141,2151,3110,3120")
            .c;
    // 2022 also lets digit 1 pair source 500 with tail 0, which the shared tail-0 list leaves out.
    if (ano == 2022)
        return k
            .add("1,2",
                 "501,540-544,550-553,569-576,599-603,621,622,631-636,659-661,665,669,700-710,749-761,"
                 "799-803,860-862,869,880,898,899",
                 "0")
            .add("1,2", "500", "1001,1002,3110,3120")
            .add("1,2", "501", "3110,3120")
            .add("1,2", "540", "1070,1080")
            .add("1,2", "541-543", "1070")
            .add("1,2", "749", "10,20,30,40,50,60")
            .add("1,2", "751", "10")
            .add("1,2", "800", "1111,1121")
            .add("1,2", "801", "2111,2121")
            .add("1", "500", "0")
            .c;
    // Covers 2023 and later, and also any year before 2019.
    return k
        .add("1,2",
             "500-502,540-544,550-553,569-576,599-603,621,622,631-636,659-662,665,669,700-719,749-761,"
             "799-803,860-862,869,880,898,899",
             "0")
        .add("1,2", "500", "1001,1002,3210,3220")
        .add("1,2", "501", "3210,3220")
        .add("1,2", "540", "1070,1080")
        .add("1,2", "541-543", "1070")
        .add("1,2", "749", "1010,1020,1040,1050,1060")
        .add("1,2", "751", "1090")
        .add("1,2", "800", "1111,1121")
        .add("1,2", "801", "2111,2121")
        .add("1", "700", "3210,3220,3230")
        .add("1", "701", "3210,3220")
        .add("2", "604", "0")
        .c;
}

// PE detail set with four tail digits. 2021 uses only digit 1, later years use digits 1, 2 and 9,
// and years before 2021 also fall to the last branch.
TConjunto pe(int ano) {
    TComposto k{4, {}};
    if (ano == 2021)
        return k
            .add("1",
                 "1,90-92,111-117,120-125,130,140,150-152,190,211-215,218-220,230,240,250,290,311,312,390,"
                 "410,420,430,510,520,530,531,540,560,610,620,630,910,920,930,940,941,950,961,962,971,972,"
                 "979,980,990",
                 "0")
            .add("1", "116,117", "40,60")
            .add("1", "214,215", "2100")
            .add("1", "410,420", "131,231")
            .c;
    // The branch for later years adds 575, 576, 604, 636, 662 and 708-719 to the tail-0 sources of
    // 2022.
    if (ano == 2022)
        return k
            .add("1,2,9",
                 "501,540-544,550-553,569-574,599-603,621,622,631-635,659-661,665,669,700-707,749-761,"
                 "799-803,860-862,869,880,898,899",
                 "0")
            .add("1,2,9", "500", "1001,1002")
            .add("1,2,9", "540-542", "1070")
            .add("1,2,9", "700", "3110,3120")
            .c;
    return k
        .add("1,2,9",
             "501,540-544,550-553,569-576,599-604,621,622,631-636,659-662,665,669,700-719,749-761,"
             "799-803,860-862,869,880,898,899",
             "0")
        .add("1,2,9", "500", "1001,1002")
        .add("1,2,9", "540-542", "1070")
        .add("1,2,9", "700", "3110,3120")
        .c;
}

// SE detail set with four tail digits. 2021 and every earlier year share one branch; 2022 and
// later use the digits held in d.
TConjunto se(int ano) {
    TComposto k{4, {}};
    // Here 410 takes the 1111-1151 tails and 420 the 2111-2151 tails.
    if (ano <= 2021)
        return k
            .add("1,2",
                 "1,111-115,120-125,130,140,150-152,190,211-215,220,230,240,250,290,311,312,390,410,420,"
                 "430,510,520,530,540,610,620,630,910,920,930,940,950,961,962,971,972,979,980,990",
                 "0")
            .add("1,2", "1", "5173,9919")
            .add("1,2", "190,990", "3110,3120")
            .add("1,2", "213-215,220,311", "9919")
            .add("1,2", "290", "3110,3120,5173,9719,9819,9919")
            .add("1,2", "390", "3110,3120,5173,9819,9919")
            .add("1,2", "410", "1111,1121-1125,1131,1132,1141,1151")
            .add("1,2", "420", "2111,2121-2125,2131,2132,2141,2151")
            .add("1,2", "550", "3110")
            .add("1,2", "940", "1401")
            .c;
    const char* d = "1,2,9";
    if (ano == 2022)
        return k
            .add(d,
                 "500,501,540-544,550-553,569-576,599-603,621,622,631-636,659-661,665,669,700-705,708-710,"
                 "749-761,799-803,860-862,869,880",
                 "0")
            .add(d, "500", "1001,1002")
            .add(d, "540-542", "1070")
            .add(d, "599,659,669", "3110,3120")
            .add(d, "706", "3110")
            .add(d, "707", "7071,7072")
            .add(d, "800", "1111,1121,1122,1124,1131,1132,1141,1151")
            .add(d, "801", "2111,2121,2122,2124,2131,2132,2141,2151")
            .c;
    // From 2023, 604, 662 and 712-714 join the tail-0 sources, tails 3210 and 3220 join 599, 659
    // and 669, and 898 gains tail 1401.
    return k
        .add(d,
             "500,501,540-544,550-553,569-576,599-604,621,622,631-636,659-662,665,669,700-705,708-710,"
             "712-714,749-761,799-803,860-862,869,880",
             "0")
        .add(d, "500", "1001,1002")
        .add(d, "540-542", "1070")
        .add(d, "599,659,669", "3110,3120,3210,3220")
        .add(d, "706", "3110")
        .add(d, "707", "7071,7072")
        .add(d, "800", "1111,1121,1122,1124,1131,1132,1141,1151")
        .add(d, "801", "2111,2121,2122,2124,2131,2132,2141,2151")
        .add(d, "898", "1401")
        .c;
}

// Turns each listed number into its thousand multiple and always includes 0: "2-4" gives {0, 2000,
// 3000, 4000}.
TConjunto mtMilhares(const char* n) {
    TConjunto c{0};
    for (qint64 v : Conjunto(n))
        c.insert(v * 1000);
    return c;
}

// PA 2018: a group of four characters, then an exercise year that group 2 must precede.
bool pa2018(const QString& X, int ano) {
    // Four-digit groups built with casas 0, so value = digit*1000 + source; digit 2 with source
    // 111 gives 2111. 1970, 1980 and 1990 are added as they stand. The set is static, so it is
    // built on the first call only.
    static const TConjunto grupos =
        Mais(TComposto{0, {}}
                 .add("1,2",
                      "1,21,111-120,130,140,190,211-221,230,240,290,311,312,390,410,420,450,910,"
                      "920,930,940,950",
                      "0")
                 .c,
             "1970,1980,1990");
    // The first four characters must read as one of those groups.
    if (!grupos.contains(LeCodigo(X.left(4))))
        return false;
    // Groups starting with 1 need no exercise year.
    if (!X.startsWith(u'2'))
        return true;
    const QString resto = X.mid(4, 4);
    // When the fifth to eighth characters are empty after Apara, the exercise equals the current
    // year, and the strict comparison below refuses it. With ano 2018, "21112017" passes and
    // "21112018" fails.
    const qint64 exercicio = Apara(resto).isEmpty() ? ano : LeCodigo(resto);
    return exercicio < ano;
}

// AL from 2022: first digit 1 or 2, a source of the list, a complement of 2022 (unreadable: refused).
bool al2022(const QString& X) {
    // Static: built from ListaFontes2023 on the first call and reused afterwards.
    static const TConjunto fontes = Menos(ListaFontes2023(), "604,662,711-719");
    // Layout: the first character is the digit, characters 2-4 the source and characters 5-8 the
    // complement. For example, "15001001" reads digit 1, source 500 and complement 1001.
    const qint64 d = LeCodigo(X.left(1));
    // Any other first digit, 0 or 9 included, is refused at once.
    if (d != 1 && d != 2)
        return false;
    // Leaves out 604, 662 and 711-719, the same exclusion the TO group row from 2022 applies.
    if (!fontes.contains(LeCodigo(X.mid(1, 3))))
        return false;
    try {
        return ListaComplementos2022().contains(LeCodigo(X.mid(4, 4)));
    } catch (const ErroConversao&) {
        return false;
    }
}

// Like L, but passes true to Valores. Every detail table of VALIDA_FONRO_FR goes through it, and
// composed CE values exceed the int maximum 2147483647: digit 2, source 800 and tail 111101 give
// 2800111101.
TPredicado L64(TConjunto c) {
    return Valores(std::move(c), true);
}
} // namespace

// Picks the composed detail set for CE, PA, PE or SE by year; any other state gets an empty set.
TConjunto DetalhesCompostos(const QString& uf, int ano) {
    if (uf == QLatin1String("CE"))
        return ce(ano);
    if (uf == QLatin1String("PA"))
        return pa(ano);
    if (uf == QLatin1String("PE"))
        return pe(ano);
    if (uf == QLatin1String("SE"))
        return se(ano);
    return {};
}

// Checks the source detail for UF and the year.
bool TVerificacoesCadastro::VALIDA_FONRO_FR(const QString& X) const {
    // The year is read only for the states named here; all other states get 0. Every state with a
    // row in the table below is in this list, so 0 reaches only states that have no rows.
    const int a = (UF == QLatin1String("PA") || UF == QLatin1String("MA") || UF == QLatin1String("RO") ||
                   UF == QLatin1String("CE") || UF == QLatin1String("MT") || UF == QLatin1String("PE") ||
                   UF == QLatin1String("SE") || UF == QLatin1String("AL") || UF == QLatin1String("MG") ||
                   UF == QLatin1String("PI") || UF == QLatin1String("BA") || UF == QLatin1String("RS"))
                      ? anoFonte()
                      : 0;
    const TConjunto& c23 = ListaComplementos2023();
    // Only the MT 2019 row uses this list.
    const char* mt2019 = "2-23,29,31,32,36-38,49-61,70";
    // RS from 2023: one to three characters must read as 0 before the list is consulted.
    const TPredicado rs = [l = Menos(c23, "2122")](const QString& x) {
        const qint64 v = LeCodigo(x, true);
        // The zero test covers only one to three characters. "000" goes on to the lookup as 0,
        // "12" is refused, and a longer "1111" is looked up as read.
        if (x.size() >= 1 && x.size() <= 3 && v != 0)
            return false;
        // After that test, only membership of v in c23 without 2122 decides.
        return l.contains(v);
    };
    // The whole table, with every DetalhesCompostos call, is built on each call whatever UF is, so
    // ce, pa, pe and se all run each time. The PA 2018 lambda captures a by value.
    const std::vector<TRegraFonte> regras = {
        {"PA", 2018, 2018, V::Recusado, [a](const QString& x) { return pa2018(x, a); }},
        {"PA", 2019, DESDE, V::Recusado, L64(DetalhesCompostos("PA", a))},
        {"MA", 2018, 2018, V::Recusado, L64(Conjunto("0,7-16,21-28,49-57"))},
        {"MA", 2019, 2019, V::Recusado, L64(Conjunto("0-2,15,16,21-28,49-57,99"))},
        {"MA", 2020, 2020, V::Recusado,
         L64(Conjunto(
             "100000000,101000000,102000000,105000015,105000016,114000001-114000004,115000049-115000059,"
             "116000000,117000000,118000000,119000000,122000054-122000057,123000054-123000057,"
             "124000054-124000057,125000054-125000057,129000000,129000001,130000000,131000000,132000000,"
             "132000001,133000000,134000000,135000000,135000001,135000099,136000001,136000002,137000000,"
             "140000000,190000021-190000024,191000025-191000028,192000000,193000000,200000000,203000000,"
             "204000000,212000000,213000000,224000054,224000055,292000000,293000000"))},
        {"MA", 2021, 2021, V::Recusado,
         L64(Mais(TComposto{0, {}}
                      .add("1,2",
                           "1,90,111-115,118-125,129,130,140,150-152,190,199,211-215,220,230,240,"
                           "250,290,311,312,390,410,420,430,450,510,520,530,540,610,620,630,910,"
                           "920,930,940,950,961,962,971,972,979,980,990",
                           "0")
                      .c,
                  "1991,1992"))},
        {"MA", 2022, 2022, V::Recusado, L64(Conjunto("0"))},
        {"MA", 2023, DESDE, V::Aceito, Qualquer()},
        {"RO", ATE, 2015, V::Recusado, Nenhum()},
        {"RO", 2016, 2016, V::Recusado, L64(Conjunto("0-85,99"))},
        {"RO", 2017, 2018, V::Recusado, L64(Conjunto("0-97,99"))},
        {"RO", 2019, 2019, V::Recusado, L64(Conjunto("0-98,9999"))},
        {"RO", 2020, 2021, V::Recusado, L64(Conjunto("0-104,9999"))},
        {"RO", 2022, 2022, V::Recusado, L64(ListaComplementos2022())},
        {"RO", 2023, DESDE, V::Recusado, L64(c23)},
        {"CE", ATE, 2023, V::Recusado, L64(DetalhesCompostos("CE", a))},
        {"MT", ATE, 2016, V::Recusado, L64(mtMilhares("2-21,23-25,27-29,31,32,36,37,49-60"))},
        {"MT", 2017, 2018, V::Recusado, L64(mtMilhares("2-20,29,31,32,36-38,49-61,70"))},
        {"MT", 2019, 2019, V::Recusado, L64(mtMilhares(mt2019))},
        {"MT", 2020, 2020, V::Recusado, L64(mtMilhares("2-23,29,31,32,36-38,49-61,70-78,80,82,111,112"))},
        {"MT", 2021, 2021, V::Recusado, L64(mtMilhares("2-25,27-29,31,32,36-38,49-61,70-78,80-82,111,112"))},
        {"MT", 2022, DESDE, V::Recusado,
         L64(Conjunto("0,600-605,609,700,701,750,800-804,901,1001000,1002000,1070000,1111000,1121000,2111000,"
                      "2121000,3110000,3110800,3120000,3120800,3210000,3220000"))},
        {"PE", ATE, 2020, V::Recusado, Nenhum()},
        {"PE", 2021, DESDE, V::Recusado, L64(DetalhesCompostos("PE", a))},
        {"SE", 2020, DESDE, V::Recusado, L64(DetalhesCompostos("SE", a))},
        {"AL", ATE, 2021, V::Aceito, Qualquer()},
        {"AL", 2022, DESDE, V::Recusado, al2022},
        {"MG", ATE, 2022, V::Aceito, Qualquer()},
        {"MG", 2023, DESDE, V::Recusado,
         L64(Conjunto("0,1001,1002,1070,1111,1121,2111,2121,3110,3120,3210,3220,7000,7001"))},
        {"PI", ATE, 2022, V::Aceito, Qualquer()},
        {"PI", 2023, DESDE, V::Recusado, L64(Conjunto("1111,1121,2111,2121,3120,3220,7000-7004,9120,9999"))},
        {"BA", ATE, 2022, V::Aceito, Qualquer()},
        {"BA", 2023, DESDE, V::Recusado, L64(Menos(c23, "2122"))},
        {"RS", ATE, 2022, V::Recusado, Qualquer()},
        {"RS", 2023, DESDE, V::Recusado, rs},
    };
    // The year lambda returns the a computed above, which is 0 for the states not listed.
    return AplicaRegras(
        regras, UF, [a] { return a; }, X);
}
