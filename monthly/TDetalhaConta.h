#pragma once
// The accounts whose current accounts the printed trial balance details (table BALANCETE_DETALHA): the
// accounts of the detailable kinds still available, those already chosen, and moving them across.
#include "core/TClientDataSet.h"
#include <QStringList>

class TConexao;

class TDetalhaConta {
public:
    explicit TDetalhaConta(TConexao& conexao);

    // The current-account kinds the client's state offers, as an SQL list ("(2,3,4,22,23,25,99)").
    static QString Tipos();

    TClientDataSet disponiveis; // BALCO, TITCO (upper case), ESPECIFIC
    TClientDataSet detalhadas;
    QStringList especificacoes; // the filter boxes' entries

    void abre();
    // Each list in one transaction: all of them or none; both lists are read again afterwards.
    void adiciona(const QStringList& contas);
    void retira(const QStringList& contas);
    // The accounts a list shows under its filter, first to last.
    static QStringList Contas(const TClientDataSet& lista);

private:
    void grava(const QString& sql, const QStringList& contas);
    TConexao& conexao_;
};
