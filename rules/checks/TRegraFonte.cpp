/*
 * Supplies the building blocks of the rule-table validators. LeCodigo and Apara read and trim
 * argument text, and Conjunto, Mais and Menos turn range strings such as "0-5,10" into number
 * sets. The TPredicado factories wrap sets, texts and length tests into callables. AplicaRegras
 * ties these together: it picks the first row of a table for the state whose year range covers the
 * year, applies that row's empty-argument policy, then its predicate. The shared national lists
 * are function-local statics built once, on first use.
 */
#include "rules/checks/TRegraFonte.h"
#include "core/Funcoes.h"
#include <limits>

qint64 LeCodigo(const QString& texto, bool bits64) {
    auto erro = [&texto]() {
        return ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    };
    int i = 0;
    // Only one sign is taken; a second one fails the digit test below.
    while (i < texto.size() && texto.at(i) == u' ')
        ++i;
    bool negativo = false;
    if (i < texto.size() && (texto.at(i) == u'-' || texto.at(i) == u'+'))
        negativo = texto.at(i++) == u'-';
    // A blank or sign-only text has no digits and fails here.
    if (i >= texto.size())
        throw erro();
    const qint64 limite = bits64 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint32>::max();
    qint64 n = 0;
    for (; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        if (c < u'0' || c > u'9')
            throw erro();
        // The bound is checked before multiplying, so n never passes the limit. In 32 bits, with n
        // 214748364 and d 8 the bound is (2147483647-8)/10 = 214748363, so "2147483648" fails;
        // "-2147483648" gets (2147483647-8+1)/10 = 214748364 and passes.
        const int d = c - u'0';
        // The negative range holds one more; only a sign reaches it.
        if (n > (limite - d + (negativo ? 1 : 0)) / 10)
            throw erro();
        n = n * 10 + d;
    }
    return negativo ? -n : n;
}

QString Apara(const QString& texto) {
    int i = 0, f = texto.size();
    // Every character at or below the space counts as blank, tabs and line breaks included; an
    // all-blank text gives an empty result.
    while (i < f && texto.at(i).unicode() <= u' ')
        ++i;
    while (f > i && texto.at(f - 1).unicode() <= u' ')
        --f;
    return texto.mid(i, f - i);
}

namespace {
// Each comma part is a single number or a "from-to" range, and empty parts are skipped. For
// example, "0-5,10" calls f for 0 through 5 and then for 10.
void percorre(const char* faixas, const std::function<void(qint64)>& f) {
    for (const QString& parte : QString::fromLatin1(faixas).split(',', Qt::SkipEmptyParts)) {
        // The hyphen search starts at index 1 so that a leading minus stays a sign: "-5" is the
        // single value -5.
        const int hifen = parte.indexOf('-', 1);
        // toLongLong gives 0 for unreadable text, and a range whose end is below its start calls f
        // for nothing.
        const qint64 de = parte.left(hifen < 0 ? parte.size() : hifen).trimmed().toLongLong();
        const qint64 ate = hifen < 0 ? de : parte.mid(hifen + 1).trimmed().toLongLong();
        for (qint64 n = de; n <= ate; ++n)
            f(n);
    }
}
} // namespace

TConjunto Conjunto(const char* faixas) {
    return Mais({}, faixas);
}

// The set arrives by value, so the caller's set is untouched and the edited copy is returned; a
// repeated number is absorbed by the set.
TConjunto Mais(TConjunto a, const char* faixas) {
    percorre(faixas, [&a](qint64 n) { a.insert(n); });
    return a;
}

TConjunto Menos(TConjunto a, const char* faixas) {
    percorre(faixas, [&a](qint64 n) { a.remove(n); });
    return a;
}

// Built on the first call and shared by reference afterwards.
const TConjunto& ListaFontes2023() {
    static const TConjunto l = Conjunto("500,501,540-544,550-553,569-576,599-604,621,622,631-636,659-662,665,"
                                        "669,700-719,749-761,799-803,860-862,869,880,898,899");
    return l;
}

const TConjunto& ListaComplementos2023() {
    static const TConjunto l = Conjunto("0,1001,1002,1070,1111,1121-1125,1131,1132,1141,1151,2111,2121-2125,"
                                        "2131,2132,2141,2151,3110,3120,3210,3220");
    return l;
}

const TConjunto& ListaComplementos2022() {
    // Built from the 2023 list, so its first call also builds that one.
    static const TConjunto l = Menos(ListaComplementos2023(), "3210,3220");
    return l;
}

// LeCodigo raises ErroConversao for a non-numeric argument, so this predicate throws rather than
// returning false.
TPredicado Valores(TConjunto conjunto, bool bits64) {
    return [c = std::move(conjunto), bits64](const QString& X) { return c.contains(LeCodigo(X, bits64)); };
}

TPredicado Qualquer() {
    return [](const QString&) { return true; };
}

TPredicado Nenhum() {
    return [](const QString&) { return false; };
}

TPredicado Textos(QStringList textos) {
    return [t = std::move(textos)](const QString& X) { return t.contains(X); };
}

// The length is taken from the trimmed or the raw text, as aparado says. But depois always gets X
// unchanged, and it runs only when the length test passes.
TPredicado ComTamanho(std::function<bool(int)> tamanho, bool aparado, TPredicado depois) {
    return [tamanho = std::move(tamanho), aparado, depois = std::move(depois)](const QString& X) {
        return tamanho(int((aparado ? Apara(X) : X).size())) && depois(X);
    };
}

bool AplicaRegras(const std::vector<TRegraFonte>& regras, const QString& uf, const std::function<int()>& ano,
                  const QString& X) {
    const TRegraFonte* achada = nullptr;
    bool temEstado = false;
    int a = 0;
    for (const TRegraFonte& r : regras) {
        // Rows of other states are skipped. The year callback runs once, at the first row of this
        // state, so a state without rows never reads it.
        if (uf != QLatin1String(r.uf))
            continue;
        if (!temEstado)
            a = ano();
        temEstado = true;
        // The first row in table order whose inclusive range holds the year wins; any later
        // overlapping row is never reached.
        if (a >= r.de && a <= r.ate) {
            achada = &r;
            break;
        }
    }
    if (!temEstado)
        return true;
    if (!achada)
        return !Apara(X).isEmpty();
    // With a row found, the empty policy is applied first and then the row's predicate decides.
    // For example, RecusadoBrancoErro refuses "" but passes "  " on to aceita.
    switch (achada->vazio) {
    case TVazio::Aceito:
        if (Apara(X).isEmpty())
            return true;
        break;
    case TVazio::Recusado:
        if (Apara(X).isEmpty())
            return false;
        break;
    case TVazio::RecusadoBrancoErro:
        if (X.isEmpty())
            return false;
        break;
    // Erro skips every empty test and leaves an empty argument to the predicate.
    case TVazio::Erro:
        break;
    }
    return achada->aceita(X);
}
