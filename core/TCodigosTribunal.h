#pragma once
// The court codes (CODZELTRA) of the entities, budget units and executing units, edited in memory
// and written back; every written row goes to the audit log under the logged-in user.
#include "core/TClientDataSet.h"

class TCodigosTribunal {
public:
    explicit TCodigosTribunal(TConexao& conexao);
    void abre();
    TClientDataSet Entidades; // TABEMPRESA: EMPRESA, NOME, CODZELTRA
    TClientDataSet Orgaos;    // TABORGAO: PODER, ORGAO, NOME, CODZELTRA
    TClientDataSet Unidades;  // TABUNIDADE: PODER, ORGAO, UNIDADE, NOME, CODZELTRA

    enum Lista { ListaEntidades = 0, ListaOrgaos = 1, ListaUnidades = 2 };
    // Sets the court code of a row (pending until grava): empty clears it, a whole number is kept;
    // anything else changes nothing and its refusal comes back (empty when accepted).
    QString altera(Lista lista, int linha, const QString& codigo);

    bool pendente() const;
    // Writes the pending codes, one table at a time; the refused rows stay pending and their
    // messages come back (empty when everything was written).
    QStringList grava();
    void descarta();

private:
    QStringList erros_;
};

// Writes the entities, budget units and executing units with their court codes to a spreadsheet
// (.xlsx), one sheet each. Throws TErroBanco with a Portuguese text when the file cannot be written.
void ExportaEntidadesPlanilha(TConexao& conexao, const QString& arquivo);
