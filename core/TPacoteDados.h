#pragma once
// A complete result set held in memory: field definitions and every row.
#include "core/TConsulta.h"
#include <vector>

struct TPacoteDados {
    std::vector<TInfoCampo> campos;
    std::vector<std::vector<QVariant>> linhas;

    int indice(const QString& campo) const; // case-insensitive; -1 when absent
    bool vazio() const { return linhas.empty(); }
    // Null QVariant for a missing row or column.
    QVariant valor(int linha, const QString& campo) const;
    QVariant primeiro(const QString& campo) const { return valor(0, campo); }
    // An amount, exactly (see ValorExatoDoCampo); zero for a missing row or column.
    TValor valorExato(int linha, const QString& campo) const;
};

// Runs a SELECT on the connection and reads the whole result.
TPacoteDados CarregaPacote(TConexao& conexao, const QString& sql);
TPacoteDados CarregaPacote(TConsulta& consulta);
