#pragma once
// "Visualiza Arquivos Planejamento": opens an updated PPA, an initial LOA or an updated LOA file, one
// kind per tab, and shows its totals and its programmes with the indicators and actions of the one
// chosen.
#include "planning/TLeituraPlanejamento.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QTableWidget;
class QTabWidget;

class TFrmVisualizaPlanejamento : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVisualizaPlanejamento(QWidget* pai = nullptr);

    QTabWidget* abas() const { return abas_; }
    // The path edit of a tab (TTipoLeitura) and its opening, as the "&Abrir Arquivo" button does.
    QLineEdit* caminho(int tipo) const { return abasTipo_[tipo].caminho; }
    bool abre(int tipo);
    // Programmes of a tab: continued or not; the indicators and actions follow the current programme.
    QTableWidget* programas(int tipo, bool continuado) const;
    QTableWidget* metas(int tipo, bool continuado) const;
    QTableWidget* acoes(int tipo, bool continuado) const;
    QString totais(int tipo) const;

private:
    struct Grades {
        QTableWidget* programas = nullptr;
        QTableWidget* metas = nullptr;
        QTableWidget* acoes = nullptr;
        std::vector<TProgramaLido> lidos;
    };
    struct Aba {
        QLineEdit* caminho = nullptr;
        QLabel* totais = nullptr;
        Grades continuados, naoContinuados;
        QTableWidget* extra = nullptr; // revenue estimates or budget alterations
    };
    QWidget* montaAba(int tipo);
    QWidget* montaGrades(Grades& g);
    void mostraPrograma(Grades& g, int linha);
    void limpa(Aba& a);

    QTabWidget* abas_ = nullptr;
    Aba abasTipo_[3];
};
