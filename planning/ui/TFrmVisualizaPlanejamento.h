#pragma once
// "Visualiza Arquivos Planejamento": opens an updated PPA, an initial LOA or an updated LOA file, one
// kind per tab, and shows its totals and its programmes with the indicators and actions of the one
// chosen.
#include "core/TClientDataSet.h"
#include "planning/TLeituraPlanejamento.h"
#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class TDBGrid;
class QTabWidget;

class TFrmVisualizaPlanejamento : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVisualizaPlanejamento(QWidget* pai = nullptr);
    ~TFrmVisualizaPlanejamento() override;

    QTabWidget* abas() const { return abas_; }
    // The path edit of a tab (TTipoLeitura) and its opening, as the "&Abrir Arquivo" button does.
    QLineEdit* caminho(int tipo) const { return abasTipo_[tipo].caminho; }
    bool abre(int tipo);
    // Programmes of a tab: continued or not; the indicators and actions follow the current programme.
    TDBGrid* programas(int tipo, bool continuado) const;
    TDBGrid* metas(int tipo, bool continuado) const;
    TDBGrid* acoes(int tipo, bool continuado) const;
    // The revenue estimates (updated PPA) or the budget alterations (updated LOA); none for the initial LOA.
    TDBGrid* extra(int tipo) const { return abasTipo_[tipo].extra; }
    QString totais(int tipo) const;

private:
    struct Grades {
        TDBGrid* programas = nullptr;
        TDBGrid* metas = nullptr;
        TDBGrid* acoes = nullptr;
        std::vector<TProgramaLido> lidos;
    };
    struct Aba {
        QLineEdit* caminho = nullptr;
        QLabel* totais = nullptr;
        Grades continuados, naoContinuados;
        TDBGrid* extra = nullptr; // revenue estimates or budget alterations
    };
    QWidget* montaAba(int tipo);
    QWidget* montaGrades(Grades& g, int tipo);
    // A grid over rows of its own, showing the declared fields of the element it lists.
    TDBGrid* grade(const QString& nome, const std::vector<const char*>& campos, QWidget* pai);
    void mostraPrograma(Grades& g, int linha);
    void limpa(Aba& a);

    std::vector<std::unique_ptr<TClientDataSet>> linhas_; // one per grid
    QTabWidget* abas_ = nullptr;
    Aba abasTipo_[3];
};
