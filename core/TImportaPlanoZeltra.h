#pragma once
// Fills an empty court chart (CONPLA_TCE) of a client of SP from the file PLANO_ZELTRA.XML of the
// reference folder, and completes the expense categories and elements from its class-3 accounts.
// The file is a data packet: one ROW element per account, its columns as attributes.
#include <QString>

class TConexao;

extern const QString kArquivoPlanoZeltra; // "PLANO_ZELTRA.XML"

struct TResultadoPlano {
    bool importou = false;
    int contas = 0;
    int categorias = 0;
    int elementos = 0;
    QString mensagem; // for the user when something was not done; empty otherwise
};

// Only for an empty CONPLA_TCE and state SP. A missing file is reported in `mensagem`; a malformed one
// too, with its line, and then nothing is written. Database errors are thrown (nothing is kept).
TResultadoPlano ImportaPlanoZeltra(TConexao& conexao, const QString& estado, int exercicio,
                                   const QString& pastaReferencia);
