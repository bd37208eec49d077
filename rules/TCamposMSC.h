#pragma once
// The fragments a query over the journal needs for the information items of the national monthly
// matrix of balances: select items ("S", ending in a comma), joins ("L") and grouping items ("G",
// beginning with a comma). The journal is A; the caller provides X (chart row with
// IDENTIFICADOR_SUP_FINAN) and B (the account's CONTA_MATRIZ row, or the chart row from 2022).
#include <QString>
#include <QVariant>
#include <functional>

class TCamposMSC {
public:
    // NiveisReceita: the number of revenue-code levels, asked when the revenue join needs it.
    TCamposMSC(const QString& Exercicio, const QString& Estado, const QString& UfReceita,
               std::function<int()> NiveisReceita);

    // Chooses its table by the year as text; never fails on the year.
    QVariant CamposMSC(int Tipo, const QString& Modo) const;
    // From 2022 only; ErroConversao for a year that is no number.
    QVariant CamposMSCTipoEntidade(int Tipo, const QString& Modo) const;

private:
    enum class TTabela { De2018, De2019, De2020, Outros };
    // The revenue-nature joins of set 6; empty when the number of levels has none.
    QString JuncaoReceita(TTabela Tabela, int Niveis) const;

    QString FExercicio;
    QString FEstado;
    QString FUfReceita;
    std::function<int()> FNiveisReceita;
};
