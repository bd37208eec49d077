#pragma once
// One engine for the current-account column sets: constant rows written in the tables' own notation,
// expanded at the call into a key-column list or an SQL text.
//
// Cell notation: items separated by " · "; `COL` is the journal column CONDIA_TCE.COL, "text" is taken
// as it stands, ⟨source⟩ is the funding-source expression, *label* a named expression; the segments of one
// item are joined with a blank. "= A" lists the key columns qualified, "= S" repeats the select text,
// "S less aliases" repeats its items without aliases, "" is an empty text and nullptr assigns nothing.
// Key cells list `COL` names (or "text" elements) separated by commas.
#include <QString>
#include <QVariant>
#include <climits>
#include <functional>
#include <span>

struct TLinhaCampos {
    int tipo;
    int anoDe;  // first exercise year of the row, AnoMin for any
    int anoAte; // last exercise year of the row, AnoMax for any
    const char* a = nullptr;
    const char* s = nullptr;
    const char* g = nullptr;
    const char* tces = nullptr;
    const char* tceg = nullptr;
};

inline constexpr int AnoMin = INT_MIN;
inline constexpr int AnoMax = INT_MAX;

// What a cell's placeholders stand for at the call.
struct TContextoCampos {
    QString fonte; // ⟨source⟩
};

class TTabelaCampos {
public:
    // Modos: the mode letters the table answers ("A", "S", "G", "TCES", "TCEG").
    // AnoAntesDoModo: a row that depends on the year reads it before the mode is tested.
    TTabelaCampos(std::span<const TLinhaCampos> Linhas, QStringList Modos, bool AnoAntesDoModo = false);

    bool Tem(int Tipo) const;
    // Ano reads the exercise year; it is called only when the type's rows depend on it.
    // Unassigned (invalid) when there is no row or the row does not answer the mode.
    QVariant Campos(int Tipo, const QString& Modo, const std::function<int()>& Ano,
                    const TContextoCampos& Contexto = {}) const;

    // The expansions, for a row already chosen.
    static QStringList Chaves(const char* Celula);
    static QString Texto(const TLinhaCampos& Linha, const char* Celula, const TContextoCampos& Contexto);
    // The item without its alias (" AS NAME", or a name after a closing parenthesis or END).
    static QString SemApelido(const QString& Item);

private:
    static QStringList Itens(const TLinhaCampos& Linha, const char* Celula, const TContextoCampos& Contexto);

    std::span<const TLinhaCampos> FLinhas;
    QStringList FModos;
    bool FAnoAntesDoModo;
};
