/*
 * Derives the annex's revenue and expense totals from one year's journal sums. The constructor
 * scans the sums once: opening-to-partial postings feed three optional correction totals and the
 * carried final balances, while ordinary-to-partial postings of the annex accounts are summed into
 * rows keyed by a nine-character grouping code. AjustaAnexo13A then takes the corrections off the
 * matching rows, and Lados splits each row's net into a revenue or an expense side, which the two
 * total methods add up.
 */
#include "annual/TAnexo13A.h"
#include "annual/TDiarioAnual.h"

namespace {

// Pads with zeros on the right to nine characters, so "21" becomes "210000000"; callers pass at
// most three characters.
QString Preenche(const QString& prefixo) {
    return prefixo + QString(9 - prefixo.size(), QLatin1Char('0'));
}

// A row has at most one nonzero side: credi 100 and debit 30 give receita 70 and a default
// despesa; equal sides leave both default.
void Lados(TLinhaAnexo13A& l) {
    l.receita = l.credi > l.debit ? l.credi - l.debit : TValor();
    l.despesa = l.debit > l.credi ? l.debit - l.credi : TValor();
}

} // namespace

// Classes 3 and 4 use the one-digit key at every level, 23 stops at two digits, and the rest use
// three. "2131..." gives n1 "200000000", n2 "210000000" and n3 "213000000", while "3511..." gives
// "300000000" at all three.
TChavesAnexo13A ChavesAnexo13A(const QString& balco) {
    TChavesAnexo13A c;
    c.n1 = Preenche(balco.left(1));
    const bool classe34 = balco.startsWith(QLatin1Char('3')) || balco.startsWith(QLatin1Char('4'));
    c.n2 = classe34 ? c.n1 : Preenche(balco.left(2));
    c.n3 = classe34                                ? c.n1
           : balco.startsWith(QLatin1String("23")) ? Preenche(balco.left(2))
                                                   : Preenche(balco.left(3));
    return c;
}

TValor TAjustesAnexo13A::sf(const QString& grupo, const QString& conta) const {
    const auto it = saldoFinal.find({grupo, conta});
    return it == saldoFinal.end() ? TValor() : it->second;
}

// Sorted stably by n3 first. Only rows under 211, 212, 213 and classes 3 and 4 are adjusted and
// recomputed; every other row keeps the sides set at construction.
void AjustaAnexo13A(std::vector<TLinhaAnexo13A>& linhas, const TAjustesAnexo13A& a) {
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const TLinhaAnexo13A& x, const TLinhaAnexo13A& y) { return x.n3 < y.n3; });
    for (TLinhaAnexo13A& l : linhas) {
        const QString tres = l.n3.left(3);
        QStringList grupos;
        if (tres == QLatin1String("211"))
            grupos = {QStringLiteral("1")};
        else if (tres == QLatin1String("212"))
            grupos = {QStringLiteral("2")};
        else if (tres == QLatin1String("213"))
            grupos = {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
        if (!grupos.isEmpty()) {
            for (const QString& g : grupos) {
                // For each listed group, two carried balances come off the debit and two off the
                // credit; a missing pair contributes a default value through sf.
                l.debit -= a.sf(g, QStringLiteral("896210200")) + a.sf(g, QStringLiteral("896220300"));
                l.credi -= a.sf(g, QStringLiteral("531700000")) + a.sf(g, QStringLiteral("532700000"));
            }
        } else if (l.n3.startsWith(QLatin1Char('3'))) {
            // An absent total takes nothing out: zeroing the side instead would drop the class's whole
            // movement from the annex, and turn a revenue row into an expense one.
            if (a.c38)
                l.debit -= *a.c38;
        } else if (l.n3.startsWith(QLatin1Char('4'))) {
            if (a.d39)
                l.credi -= *a.d39;
            if (a.d40)
                l.credi -= *a.d40;
        } else {
            continue;
        }
        // Only adjusted rows are marked, since the continue above skips the rest.
        l.calculado = true;
        Lados(l);
    }
}

TAnexo13A::TAnexo13A(TConexao& conexao, int ano, const TFiltroAnual& filtro)
    : TAnexo13A(TDiarioAnual(conexao, ano, filtro)) {}

namespace {
bool Comeca(const QString& balco, std::initializer_list<const char*> prefixos) {
    for (const char* p : prefixos)
        if (balco.startsWith(QLatin1String(p)))
            return true;
    return false;
}

// The annex's accounts of the year (the 114 rule as TermoContas114 words it).
bool ContaDoAnexo(const TSomaDiario& s, int ano) {
    // For 114 the year decides: up to 2014 every account except six sub-accounts, 2015 to 2018
    // only accounts whose plan mark is set and is not "F", and from 2019 none.
    if (Comeca(s.balco, {"21881"}))
        return false;
    if (Comeca(s.balco, {"114"})) {
        if (ano <= 2014)
            return !Comeca(s.balco, {"1141109", "1141110", "1141111", "1141112", "1141113", "1141114"});
        if (ano <= 2018)
            return !s.marcaPlano.isEmpty() && s.marcaPlano != QLatin1String("F");
        return false;
    }
    return Comeca(s.balco,
                  {"112", "113", "115", "119", "121", "122", "123", "124", "211", "212", "213", "214",
                   "217", "218", "221", "222", "223", "224", "227", "228", "229", "23",  "3",   "4"});
}
} // namespace

TAnexo13A::TAnexo13A(const TDiarioAnual& diario) {
    const int ano = diario.ano();
    TAjustesAnexo13A ajustes;
    // Each total counts its lines, so a total whose lines net to zero is still present, while one
    // with no lines stays absent and takes nothing off.
    struct Total {
        TValor soma;
        int linhas = 0;
    } c38, d39, d40;
    std::map<std::pair<QString, QString>, TValor> carregados;
    std::map<QString, TLinhaAnexo13A> grupos;
    for (const TSomaDiario& s : diario.somas()) {
        if (!s.noPlano)
            continue;
        const bool ate33 = s.tipoEntre(fdAbertura, fdParcial);
        if (ate33) {
            if (Comeca(s.balco, {"3511201", "3511202", "3511203", "3511209", "3513201", "351320201",
                                 "351320202", "351320299"})) {
                c38.soma += s.debit - s.credi;
                c38.linhas += s.linhas;
            } else if (Comeca(s.balco, {"62213"})) {
                c38.soma += s.credi - s.debit;
                c38.linhas += s.linhas;
            }
            if (Comeca(s.balco, {"45112", "451320201", "451320202", "451320205", "451320299", "6212"})) {
                d39.soma += s.credi - s.debit;
                d39.linhas += s.linhas;
            }
            if (Comeca(s.balco, {"6213"})) {
                d40.soma += s.credi - s.debit;
                d40.linhas += s.linhas;
            }
        }
        if ((ate33 && Comeca(s.balco, {"5317", "5327"})) ||
            (s.tipoEntre(fdAbertura, fdOrdinario) && Comeca(s.balco, {"8962102", "8962203"})))
            carregados[{s.grupoDes, s.balco}] += s.credi - s.debit;
        if (s.tipoEntre(fdOrdinario, fdParcial) && ContaDoAnexo(s, ano)) {
            const TChavesAnexo13A c = ChavesAnexo13A(s.balco);
            TLinhaAnexo13A& l = grupos[c.n3];
            l.n1 = c.n1;
            l.n2 = c.n2;
            l.n3 = c.n3;
            l.credi += s.credi;
            l.debit += s.debit;
        }
    }
    if (c38.linhas > 0)
        ajustes.c38 = c38.soma;
    if (d39.linhas > 0)
        ajustes.d39 = d39.soma;
    if (d40.linhas > 0)
        ajustes.d40 = d40.soma;
    for (const auto& [chave, saldo] : carregados)
        ajustes.saldoFinal[chave] = saldo < TValor() ? -saldo : saldo;
    // Map order gives the rows in n3 order before the adjustment sorts them again.
    for (auto& [n3, l] : grupos) {
        Lados(l);
        linhas_.push_back(l);
    }
    AjustaAnexo13A(linhas_, ajustes);
}

TValor TAnexo13A::totalReceita() const {
    TValor t;
    for (const TLinhaAnexo13A& l : linhas_)
        t += l.receita;
    return t;
}

TValor TAnexo13A::totalDespesa() const {
    TValor t;
    for (const TLinhaAnexo13A& l : linhas_)
        t += l.despesa;
    return t;
}
