/*
 * Builds, once, a table of lower-case citation texts, each mapped to a ground key and a court
 * code. RetornaFundamentoLei lower-cases and trims its input, then compares it with each entry. A
 * run of items of one article gets consecutive codes: item plus an offset per article.
 */
#include "procurement/FundamentoLei.h"
#include <vector>

namespace {

struct TFundamento {
    QString texto;
    QString chave;
    int codigo;
};

// Greedy Roman numerals from 10 down to 1: 14 gives "x" then "iv", so "xiv"; 33 gives "xxxiii".
QString Romano(int n) {
    static const std::pair<int, const char*> tabela[] = {{10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}};
    QString s;
    for (const auto& [valor, letras] : tabela)
        for (; n >= valor; n -= valor)
            s += QLatin1String(letras);
    return s;
}

// The citations in the wording of the legal-basis list, lower case.
const std::vector<TFundamento>& Tabela() {
    // A function-local static, built on the first call only.
    static const std::vector<TFundamento> tabela = [] {
        std::vector<TFundamento> t;
        // Each item i of an article gets the code i + soma: art. 29 item 1 is 40, and art. 75 item
        // 16 is 78.
        const auto artigo = [&](const char* inicio, const char* lei, const QString& chave,
                                std::vector<int> itens, int soma) {
            for (int i : itens)
                t.push_back({QLatin1String(inicio) + Romano(i) + QLatin1String(lei), chave, i + soma});
        };
        artigo("art. 24, ", ", lei 8666/93", QStringLiteral("FundamentoLei8666_Art24"),
               {1,  2,  3,  4,  5,  7,  8,  10, 11, 12, 13, 14, 15, 16,
                17, 18, 20, 21, 22, 23, 24, 25, 26, 27, 31, 32, 33},
               0);
        // Item xxx has the court's code 39.
        t.push_back(
            {QStringLiteral("art. 24, xxx, lei 8666/93"), QStringLiteral("FundamentoLei8666_Art24"), 39});
        artigo("art. 29, ", ", lei 13.303/2016", QStringLiteral("FundamentoLei13303_Art29"),
               {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 39);
        t.push_back({QStringLiteral("chamada publica - lei federal 11.947/2009"),
                     QStringLiteral("FundamentoLei8666_Art24"), 38});
        artigo("art. 75, ", ", lei 14.133/2021", QStringLiteral("FundamentoLei14133_Art75"),
               {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 62);
        // The caput has code 34, and art. 25 items i to iii follow as 35 to 37.
        t.push_back({QStringLiteral("art. 25.  caput"), QStringLiteral("FundamentoLei8666_Art25"), 34});
        artigo("art. 25, ", ", lei 8666/93", QStringLiteral("FundamentoLei8666_Art25"), {1, 2, 3}, 34);
        artigo("art. 30, ", ", lei 13.303/2016", QStringLiteral("FundamentoLei13303_Art30"), {1, 2}, 54);
        artigo("art. 74, ", ", lei 14.133/2021", QStringLiteral("FundamentoLei14133_Art74"), {1, 2, 3, 4, 5},
               57);
        return t;
    }();
    return tabela;
}

} // namespace

void RetornaFundamentoLei(const QString& ArtigoInciso, QString& Fundamento, QString& Codigo) {
    // Returned when nothing matches: the Art24 key with an empty code.
    Fundamento = QStringLiteral("FundamentoLei8666_Art24");
    Codigo.clear();
    // Only A to Z are lowered; blanks and control characters go from both ends.
    QString texto = ArtigoInciso;
    // Only ASCII capitals are lowered, so accented capitals stay as they are.
    for (QChar& c : texto)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    qsizetype inicio = 0, fim = texto.size();
    // Every character up to code 32 counts as blank at either end.
    while (inicio < fim && texto.at(inicio).unicode() <= 32)
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= 32)
        --fim;
    texto = texto.mid(inicio, fim - inicio);
    // Every entry is scanned with no early exit. " ART. 75, III, LEI 14.133/2021 " becomes "art.
    // 75, iii, lei 14.133/2021", which gives FundamentoLei14133_Art75 and "65".
    for (const TFundamento& f : Tabela())
        if (f.texto == texto) {
            Fundamento = f.chave;
            Codigo = QString::number(f.codigo);
        }
}
