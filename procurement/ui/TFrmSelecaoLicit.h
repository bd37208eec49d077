#pragma once
// Selection of the procurement records for the next files: eight tabs, one per kind, with filters, the
// records and their deadlines; a click on the status cell marks or unmarks a record, the pop-up menu marks
// it as sent, unlocks it or shows the stored copies of its files.
#include "procurement/TdmSelecaoLicit.h"
#include <QDialog>
#include <QUrl>
#include <array>
#include <functional>
#include <map>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class TDBGrid;
class TDM;

class TFrmSelecaoLicit : public QDialog {
    Q_OBJECT
public:
    // somenteCompras: only the bidding tab (the program started for purchases only).
    TFrmSelecaoLicit(TDM& dm, const QString& empresa, QWidget* pai = nullptr, bool somenteCompras = false);
    ~TFrmSelecaoLicit() override;

    struct TAba {
        QWidget* pagina = nullptr;
        TDBGrid* grid = nullptr;
        QLabel* rodape1 = nullptr;
        QLabel* rodape2 = nullptr;
        QComboBox* status = nullptr;
        QPushButton* pesquisar = nullptr;
        QMenu* menu = nullptr;
        QAction* desbloquear = nullptr;
        QAction* marcar = nullptr;
        QAction* visualizar = nullptr;
        QWidget* detalhe = nullptr;
        QLabel* tituloDetalhe = nullptr;
        TDBGrid* gridDetalhe = nullptr;
        std::map<QString, QWidget*> filtros; // by object name
    };

    TdmSelecaoLicit& dados() { return *dm_; }
    TAba& aba(TTipoSel tipo) { return abas_[size_t(tipo)]; }
    QTabWidget* PgSeleciona = nullptr;
    QPushButton* btnImprimir = nullptr;
    TDBGrid* GridLic = nullptr;
    QLabel* StatusLic = nullptr;

    // The tab's records are read on its first visit.
    void MudaAba(int indice);
    // The click on a cell of a tab's grid (row and column of the grid's model).
    void Clique(TTipoSel tipo, int linha, int coluna);
    void CliqueLic(int linha, int coluna) { Clique(TTipoSel::Lic, linha, coluna); }
    void Pesquisar(TTipoSel tipo);
    // A search run by the status list or a check box.
    void PesquisaImediata(TTipoSel tipo);
    void AtualizaRodape(TTipoSel tipo);
    void MarcarComoEnviada(TTipoSel tipo);
    void DesbloquearEnvio(TTipoSel tipo);
    void executaAcao(TTipoSel tipo, QString (TdmSelecaoLicit::*acao)(TTipoSel));
    // The grid, the detail panels and the status bars after the tab's records changed.
    void reexibe(TTipoSel tipo);
    void VisualizarXMLs(TTipoSel tipo);
    void AbreVisualizadorXML(const QString& TPARQ, const QString& CHAVE1, const QString& CHAVE2,
                             const QString& CHAVE3);
    void Imprime();
    // The help label: the court's pages on deadlines, addresses from ZELTRA.INI.
    void AbreAjudaPrazos();
    // Opens a web page; tests replace it.
    static std::function<void(const QUrl&)>& AbreEndereco();
    // One step of the mouse wheel on the bidding grid: the status bar's record number, then the row.
    void RodaLic(bool abaixo);
    // Leaving "Proc. Licitatório": the number and year written in full.
    void SaiProcLicitatorio();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaAba(TTipoSel tipo);
    void selecionaLinha(TTipoSel tipo, int linha);
    void passoDetalhe(TTipoSel tipo);
    TPesquisaSelecao leFiltros(TTipoSel tipo) const;
    std::unique_ptr<TdmSelecaoLicit> dm_;
    std::array<TAba, QtdTiposSel> abas_;
    int giroLic_ = 0; // wheel angle not yet turned into a row
};

// Opens the selection screen modally for the entity.
void AbreSelecaoLicit(TDM& dm, const QString& empresa, QWidget* pai);
