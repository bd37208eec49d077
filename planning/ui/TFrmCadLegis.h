#pragma once
// The municipal laws table ("Acerto de Legislação"): insert, change and delete laws and decrees, each
// change saved at once in its own transaction, and pick one for the re-send marks.
#include "planning/TMarcasReenvioPlanejamento.h"
#include <QDialog>
#include <set>

class QTableWidget;

class TFrmCadLegis : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCadLegis(TConexao& conexao, QWidget* pai = nullptr);

    QTableWidget* grade() const { return grade_; }
    // The law on the current row, as last read from the grid.
    TLeiMunicipal leiAtual() const;

public slots:
    void Insere();
    void Exclui();
    // Saves the current row; false when it was refused (it stays as typed).
    bool Grava();
    void Confirma();

private:
    void carrega();
    TLeiMunicipal lei(int linha) const;
    void poeLinha(int linha, const TLeiMunicipal& l);

    TLegislacaoMunicipal leis_;
    QTableWidget* grade_ = nullptr;
    std::set<int> alteradas_; // rows typed into and not saved yet
    bool carregando_ = false;
};
