#pragma once
// The commitment lookup: commitments with their allocation and supplier, searched by eighteen filters,
// with the totals of the search and the description of the current commitment.
#include "entities/TFiltroEmpenho.h"
#include "entities/ui/TFrmLocalizaCadastro.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QToolButton;
class TDM;
class TEvDateEdit;

class TfrmlocalizaEmpenho : public TFrmLocalizaCadastro {
    Q_OBJECT
public:
    explicit TfrmlocalizaEmpenho(TDM& dm, QWidget* pai = nullptr);

    TClientDataSet& QUERY1; // "PKEMP"

    QLineEdit* edemp;
    QLineEdit* EdNome;
    QLineEdit* edFicha;
    QLineEdit* EdFuncional;
    QLineEdit* EdCategoria;
    TEvDateEdit* edData;
    QLineEdit* edlocal;
    QLineEdit* editprocesso;
    QLineEdit* edTPEM;
    QLineEdit* edcodif;
    QListWidget* LISTAEMP; // LC101 kinds
    QLineEdit* EDPEDIDO;
    QLineEdit* edempresa;
    QToolButton* btnEmpresa;
    QLineEdit* editvincpre;
    QLineEdit* editvinccod;
    QToolButton* btnVinculo;
    QLineEdit* edbalco;
    QLineEdit* edreserva;
    QLineEdit* edprodu;
    QPushButton* btnprocura;
    QPushButton* btnprocura2;
    QCheckBox* ckOrcamentaria;
    QCheckBox* ckExtras;
    QCheckBox* ckRestos;
    QCheckBox* ckPagos;
    QCheckBox* ckAPagar;
    QLabel* lblValorEmpenhado;
    QLabel* lblEncontrados;
    QLabel* lblValorPago;
    QPlainTextEdit* memoHistorico;

    // The kinds the LC101 list offers, of those the commitments use.
    static const QStringList& TiposLC101();
    // The colours of one commitment's row in the grid.
    static TEstiloLinha EstiloEmpenho(const TLinhaLocaliza& linha);

    TFiltrosEmpenho filtros() const;
    void btnprocuraClick();
    // When the dialog becomes active: searches at once when a number or a supplier code is filled.
    void ativa();
    void btnEmpresaClick();
    void edempresaExit();
    void btnVinculoClick();
    void editvincpreExit();
    void editvinccodExit();
    // Keeps the found commitments whose current column's field holds the value asked in the "Filtrar"
    // box; an empty answer shows them all again.
    void Filtrarporessacoluna1Click();
    void filtraPorColuna(const QString& campo, const QString& valor);
    QAction* Filtrarporessacoluna1;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void registroMudou() override;

private:
    QList<QWidget*> filtrosEmOrdem() const;

    TDM& dm_;
};
