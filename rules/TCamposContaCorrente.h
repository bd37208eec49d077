#pragma once
// The current-account column sets of the plan state: which journal columns make up a current account
// of each kind (mode "A"), the select list ("S"), the grouping or code text ("G") and, for MG, the
// court-layout variants ("TCES", "TCEG"). The texts name CONDIA_TCE and CONPLA_TCE by their own names.
#include <QString>
#include <QVariant>

class TCamposContaCorrente {
public:
    // FiltroFonte: the funding-source expression that MG's texts carry.
    TCamposContaCorrente(const QString& UfPlano, const QString& Exercicio, const QString& FiltroFonte);

    // Unassigned for a type without a row or a mode the row does not answer; ErroConversao for a year
    // that is no number, where the builder reads it as a number.
    QVariant Campos(int Tipo, const QString& Modo) const;

    QVariant CamposContaCorrentePadrao(const QString& Modo) const;
    QVariant CamposContaCorrenteAC(int Tipo, const QString& Modo) const;
    QVariant CamposContaCorrenteMG(int Tipo, const QString& Modo) const;
    QVariant CamposContaCorrenteAM(int Tipo, const QString& Modo) const;
    QVariant CamposContaCorrenteBA(int Tipo, const QString& Modo) const;
    QVariant CamposContaCorrenteMT(int Tipo, const QString& Modo) const;
    QVariant CamposContaCorrentePA(int Tipo, const QString& Modo) const;
    QVariant CamposContaCorrentePB(int Tipo, const QString& Modo) const;
    QVariant CamposContaCorrentePE(int Tipo, const QString& Modo) const;
    QVariant CamposContaCorrentePI(int Tipo, const QString& Modo) const;
    QVariant CamposContaCorrentePR(int Tipo, const QString& Modo) const;
    QVariant CamposContaCorrenteRO(int Tipo, const QString& Modo) const;
    QVariant CamposContaCorrenteRR(int Tipo, const QString& Modo) const;
    QVariant CamposContaCorrenteSE(int Tipo, const QString& Modo) const;
    QVariant CamposContaCorrenteSP(int Tipo, const QString& Modo) const;

private:
    int Ano() const;

    QString FUfPlano;
    QString FExercicio;
    QString FFiltroFonte;
};
