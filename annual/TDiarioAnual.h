#pragma once
// The year's journal of one entity (or court code) read once, summed by account, financial mark, date
// and posting-kind bands: every year-end total and the annex 13A are worked out from these sums, so the
// journal is read one time per entity.
#include "annual/TdmAuxiliar.h"
#include <QString>
#include <vector>

// Dates against the year start: before it, on it, after it (up to the year end).
enum TPeriodoDiario { pdAntes = 0, pdPrimeiroDia = 1, pdDepois = 2 };
// Posting kinds: without kind, opening (up to 1), ordinary (2 to 32), partial closing (33), final
// closing (34), above.
enum TFaixaDiario {
    fdSemTipo = -1,
    fdAbertura = 1,
    fdOrdinario = 32,
    fdParcial = 33,
    fdFinal = 34,
    fdAcima = 35
};

struct TSomaDiario {
    QString balco;
    QString marca;      // the line's financial mark, else its account's ('F', 'P' or empty)
    QString marcaPlano; // the account's own mark
    bool noPlano = false;
    int periodo = pdDepois;
    int faixa = fdOrdinario;
    QString grupoDes; // third character of the expense category, for the carried-over accounts only
    TValor debit, credi;
    int linhas = 0;

    // Posting kind within (de .. ate), a line without kind never.
    bool tipoEntre(int de, int ate) const { return faixa != fdSemTipo && faixa >= de && faixa <= ate; }
};

class TDiarioAnual {
public:
    TDiarioAnual(TConexao& conexao, int ano, const TFiltroAnual& filtro);
    int ano() const { return ano_; }
    const std::vector<TSomaDiario>& somas() const { return somas_; }

private:
    int ano_;
    std::vector<TSomaDiario> somas_;
};
