/*
 * Builds the ordered list of treasury funding-source codes admitted in a year. Up to 2021 it
 * starts from the 2019 catalogue of dotted bases, edits that list for the year in bases, and
 * prefixes every base with "1." and then with "2.". From 2022 it takes the numeric source set from
 * ListaFontes2023 in TRegraFonte, adjusts it for the year, sorts it and prefixes "1.", "2." and
 * "9.".
 */
#include "rules/checks/TListaFonteSTN.h"
#include "rules/checks/TRegraFonte.h"
#include <algorithm>

namespace {
// Source and detail of 2019, in the catalogue's order.
const char* const kBases2019[] = {
    "001.0000", "090.0000", "111.0000", "112.0000", "113.0000", "114.0000", "115.0000", "116.0000",
    "116.0060", "116.0040", "117.0000", "117.0060", "117.0040", "120.0000", "121.0000", "122.0000",
    "123.0000", "124.0000", "125.0000", "130.0000", "140.0000", "150.0000", "151.0000", "152.0000",
    "190.0000", "211.0000", "212.0000", "213.0000", "214.0000", "215.0000", "220.0000", "230.0000",
    "240.0000", "250.0000", "290.0000", "311.0000", "312.0000", "390.0000", "410.0000", "410.0111",
    "410.0121", "410.0131", "410.0211", "410.0212", "410.0213", "410.0214", "410.0215", "410.0221",
    "410.0222", "410.0231", "410.0232", "410.0390", "410.0391", "410.0511", "410.0611", "410.0621",
    "420.0000", "420.0111", "420.0121", "420.0131", "420.0211", "420.0212", "420.0213", "420.0214",
    "420.0215", "420.0221", "420.0223", "420.0231", "420.0232", "420.0390", "420.0391", "420.0511",
    "420.0611", "420.0621", "430.0000", "450.0000", "510.0000", "520.0000", "530.0000", "540.0000",
    "610.0000", "620.0000", "630.0000", "910.0000", "920.0000", "930.0000", "940.0000", "950.0000",
    "971.0000", "972.0000", "979.0000", "980.0000", "990.0000"};

// The edits are cumulative: 2020 starts from the 2019 list and 2021 from the 2020 one, so any year
// other than 2019 or 2020 gets every edit.
QStringList bases(int ano) {
    QStringList b;
    for (const char* base : kBases2019)
        b << QString::fromLatin1(base);
    if (ano == 2019)
        return b;
    // 2020: the details of 410 and 420 go; 214.2100, 215.2100, 550, 560, 961 and 962 come.
    b.erase(std::remove_if(b.begin(), b.end(),
                           [](const QString& s) {
                               // 410.0000 and 420.0000 themselves stay and their 17 details each
                               // go, so the 93 entries become 59 before the six insertions below
                               // bring 2020 to 65.
                               return (s.startsWith(QLatin1String("410.")) ||
                                       s.startsWith(QLatin1String("420."))) &&
                                      !s.endsWith(QLatin1String(".0000"));
                           }),
            b.end());
    // Each insertion goes right after its anchor to keep catalogue order. 560 and 962 anchor on
    // the entry inserted just before them, so these lines must stay in this order.
    b.insert(b.indexOf("214.0000") + 1, "214.2100");
    b.insert(b.indexOf("215.0000") + 1, "215.2100");
    b.insert(b.indexOf("540.0000") + 1, "550.0000");
    b.insert(b.indexOf("550.0000") + 1, "560.0000");
    b.insert(b.indexOf("950.0000") + 1, "961.0000");
    b.insert(b.indexOf("961.0000") + 1, "962.0000");
    if (ano == 2020)
        return b;
    // The 2021 bases are appended at the end rather than in numeric position, giving 71 entries.
    b << "118.0000"
      << "119.0000"
      << "129.0000"
      << "129.0040"
      << "129.0060"
      << "460.0000";
    return b;
}
} // namespace

QStringList ListaFonteSTN(int ano) {
    QStringList codigos;
    if (ano < 2019)
        return codigos;
    if (ano <= 2021) {
        const QStringList b = bases(ano);
        // Every "1." code comes before every "2." code. For example, 2019 yields 186 codes, from
        // "1.001.0000" to "2.990.0000".
        for (const char* p : {"1.", "2."})
            for (const QString& base : b)
                codigos << QLatin1String(p) + base;
        return codigos;
    }
    // ListaFontes2023 holds 662, 712-714 and 719 but not 502. So 2022 lacks those five, and from
    // 2023 on all of them are present plus 502.
    TConjunto fontes = Menos(ListaFontes2023(), "502,662,712-714,719");
    if (ano >= 2023)
        fontes = Mais(fontes, "502,662,712-714,719");
    // A QSet has no order, so the codes are sorted numerically to give a stable list, for example
    // "1.500" before "1.501".
    QList<qint64> ordenadas(fontes.begin(), fontes.end());
    std::sort(ordenadas.begin(), ordenadas.end());
    for (const char* p : {"1.", "2.", "9."})
        for (qint64 f : ordenadas)
            codigos << QLatin1String(p) + QString::number(f);
    return codigos;
}
