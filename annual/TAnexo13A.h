#pragma once
// The financial balance's annex 13A: the extra-budgetary movements of the year by account group, each
// group reduced to a revenue or an expense side once the budget-execution and carried-over amounts are
// taken out. The balances document needs its two totals.
#include "annual/TdmAuxiliar.h"
#include <QString>
#include <map>
#include <optional>
#include <vector>

class TDiarioAnual;

struct TLinhaAnexo13A {
    bool calculado = false;
    QString n1, n2, n3;
    TValor credi, debit, receita, despesa;
};

// The group keys of a journal account: N1, N2 and N3 (nine characters each).
struct TChavesAnexo13A {
    QString n1, n2, n3;
};
TChavesAnexo13A ChavesAnexo13A(const QString& balco);

// The budget-execution totals "C38", "D39", "D40" (absent when no line matched) and the carried-over
// balances by expense group and nine-character account.
struct TAjustesAnexo13A {
    std::optional<TValor> c38, d39, d40;
    std::map<std::pair<QString, QString>, TValor> saldoFinal; // (group, account) -> balance
    TValor sf(const QString& grupo, const QString& conta) const;
};

// Adjusts the rows in N3 order; each row matches at most one rule.
void AjustaAnexo13A(std::vector<TLinhaAnexo13A>& linhas, const TAjustesAnexo13A& ajustes);

class TAnexo13A {
public:
    // Computes the annex of the year for the filter's entity or court code.
    TAnexo13A(TConexao& conexao, int ano, const TFiltroAnual& filtro);
    explicit TAnexo13A(const TDiarioAnual& diario);
    const std::vector<TLinhaAnexo13A>& linhas() const { return linhas_; }
    TValor totalReceita() const;
    TValor totalDespesa() const;

private:
    std::vector<TLinhaAnexo13A> linhas_;
};
