#pragma once
// The rule-table form of the funding-source validators: per state, a range of years, what an empty
// argument gives, and the accepted values (a set of whole numbers, texts, or a predicate).
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

// Reads a code as these validators do: leading blanks and one sign, then decimal digits only (leading
// zeros ignored). Anything else, or a value out of range (32 bits, or 64 with bits64), raises ErroConversao
// naming the text.
qint64 LeCodigo(const QString& texto, bool bits64 = false);

// The text without the characters up to the space (codes 0 to 32) at either end.
QString Apara(const QString& texto);

// A set of whole numbers written as "0-5,10,91-97".
using TConjunto = QSet<qint64>;
TConjunto Conjunto(const char* faixas);
TConjunto Mais(TConjunto a, const char* faixas);
TConjunto Menos(TConjunto a, const char* faixas);

// The national lists shared by several validators.
const TConjunto& ListaFontes2023();
const TConjunto& ListaComplementos2022();
const TConjunto& ListaComplementos2023();

// The composed source details of PA, PE and SE (eight digits) and CE (ten digits) for a year; empty for
// another state.
TConjunto DetalhesCompostos(const QString& uf, int ano);

// What an empty argument gives: Aceito true; Recusado false when it trims to nothing; RecusadoBrancoErro
// false only when it has no characters (a blank one goes on to the value); Erro no test at all.
enum class TVazio { Aceito, Recusado, RecusadoBrancoErro, Erro };

using TPredicado = std::function<bool(const QString&)>;

struct TRegraFonte {
    const char* uf;
    int de;  // first year (inclusive); 0 for "up to"
    int ate; // last year (inclusive); 9999 for "from"
    TVazio vazio;
    TPredicado aceita; // for a non-empty argument
};

// The value of X (bits64 for the long codes) must be in the set.
TPredicado Valores(TConjunto conjunto, bool bits64 = false);
TPredicado Qualquer();
TPredicado Nenhum();
// X, untrimmed, equals one of the texts.
TPredicado Textos(QStringList textos);
// A length condition before the predicate; aparado counts X trimmed.
TPredicado ComTamanho(std::function<bool(int)> tamanho, bool aparado, TPredicado depois);

// The answer of a table for the state and year; a state without rows accepts everything, and a year that
// no row of the state covers refuses an empty argument and accepts any other. The year is read only when
// the state has rows.
bool AplicaRegras(const std::vector<TRegraFonte>& regras, const QString& uf, const std::function<int()>& ano,
                  const QString& X);
