/*
 * A modal dialog lists the stored months of a TMesesArmazenados dataset (CdsD), with a Sim check
 * column and a Não check column. Registra installs a callback in the monthly phases. The callback
 * builds the dialog, sets the month, code and joint flag, opens the months, and asks the
 * messenger. The messenger either runs the dialog or, on a Yes answer, marks every period at once.
 * Each time the dialog is shown it reopens the dataset and redraws the grid. A click on a check
 * cell marks that record and redraws, and Confirmar calls confirma and closes the dialog only when
 * that succeeds.
 */
#include "monthly/ui/TFrmArmazenado.h"
#include "components/ui/TColunaGrid.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/ui/TFrmAguarde.h"
#include "core/ui/TfrmAppException.h"
#include "monthly/IFasesMensais.h"
#include "monthly/TdmMensais.h"
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// These indices match the order of the header labels set in the constructor.
enum Coluna { colMesRef = 0, colSim = 1, colNao = 2 };
// Odd and even row backgrounds and the selection colour, each given to CorBGR as a BGR value.
const QColor kImpar(CorBGR(0xE6EFEF)), kPar(CorBGR(0xEFF7F7)), kSelecao(CorBGR(0x9CDEF7));
} // namespace

// meses_ is built from dm before AMES, ACODZELTRA and ACONJUNTO are initialized from its members.
// This works only because meses_ is declared before those three members.
TFrmArmazenado::TFrmArmazenado(TDM& dm, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), meses_(dm), AMES(meses_.AMES),
      ACODZELTRA(meses_.ACODZELTRA), ACONJUNTO(meses_.ACONJUNTO) {
    setObjectName(QStringLiteral("FrmArmazenado"));
    setWindowTitle(QStringLiteral("Meses Armazenados"));
    resize(407, 297);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* cabecalho =
        new QLabel(QStringLiteral("Informe se o mês do zeltra já foi armazenado ou \nestá aguardando "
                                  "liberação:"),
                   this);
    cabecalho->setObjectName(QStringLiteral("Panel1"));
    cabecalho->setStyleSheet(
        QStringLiteral("QLabel { color: white; font-weight: bold; padding: 8px; background: "
                       "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1F2F4F, stop:1 "
                       "#4F6F9F); }"));
    layout->addWidget(cabecalho);

    DBGrid3 = new QTableWidget(0, 3, this);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->setHorizontalHeaderLabels(
        {QStringLiteral("Mês de Referência"), QStringLiteral("Sim"), QStringLiteral("Não")});
    DBGrid3->setColumnWidth(colMesRef, 218);
    DBGrid3->setColumnWidth(colSim, 42);
    DBGrid3->setColumnWidth(colNao, 45);
    DBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid3->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid3->verticalHeader()->hide();
    DBGrid3->setProperty("Tag", 99); // the shared browse and edit modes leave this grid alone
    QPalette cores = DBGrid3->palette();
    // The selection uses the same colours whether or not the window is active.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        cores.setColor(g, QPalette::Highlight, kSelecao);
        cores.setColor(g, QPalette::HighlightedText, Qt::black);
    }
    DBGrid3->setPalette(cores);
    layout->addWidget(DBGrid3, 1);
    // Marks change only through this click handler, because the cells are not editable.
    connect(DBGrid3, &QTableWidget::cellClicked, this, &TFrmArmazenado::DBGrid3CellClick);

    auto* rodape = new QHBoxLayout;
    rodape->setContentsMargins(6, 6, 6, 6);
    rodape->addStretch();
    BtnOk = new QPushButton(QStringLiteral("&Confirmar"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    rodape->addWidget(BtnOk);
    layout->addLayout(rodape);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmArmazenado::BtnOkClick);
}

void TFrmArmazenado::Registra() {
    FasesMensais().armazenado = [](TdmMensais& m, const QString& mes, const QString& codigo, bool conjunto) {
        TFrmArmazenado tela(m.dm(), QApplication::activeWindow());
        tela.AMES = mes;
        tela.ACODZELTRA = codigo;
        tela.ACONJUNTO = conjunto;
        TMesesArmazenados& meses = tela.meses();
        meses.abre();
        // On screen the form asks; a scripted messenger answers for every period at once.
        const TPedidoMensagem pedido{meses.pergunta(), tela.windowTitle(), mtConfirmation, mbYesNo, mbNo};
        // The lambda returns mrOk however the dialog is closed. Only an answer that does not go
        // through the dialog can be mrYes and mark every period.
        const int resposta = Mensageiro().mostraTela(pedido, [&tela] {
            tela.exec();
            return int(mrOk);
        });
        if (resposta == mrYes)
            meses.respondeTodos(true);
    };
}

void TFrmArmazenado::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Centres the dialog on its parent, when there is one.
    if (auto* janela = parentWidget())
        move(janela->geometry().center() - rect().center());
    // Runs on every show, so the dataset is reopened each time the dialog appears.
    FormShow();
}

void TFrmArmazenado::FormShow() {
    meses_.abre();
    preenche();
}

// The grid shows the dataset's rows; the stored marks are drawn as checks that only a click changes.
void TFrmArmazenado::preenche() {
    TClientDataSet& d = meses_.CdsD;
    // The loop leaves the cursor at the end, so the current record is remembered here and restored
    // afterwards. A position of 0 or less is not restored.
    const int atual = d.recNo();
    DBGrid3->setRowCount(d.recordCount());
    int linha = 0;
    for (d.first(); !d.eof(); d.next(), ++linha) {
        // The first row (linha 0) gets kImpar, the second gets kPar, and so on alternately.
        const QColor fundo = (linha + 1) % 2 ? kImpar : kPar;
        auto celula = [&](int coluna, const QString& texto, bool marca) {
            auto* item = new QTableWidgetItem(texto);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setBackground(fundo);
            item->setForeground(Qt::black);
            if (coluna != colMesRef)
                item->setData(Qt::CheckStateRole, marca ? Qt::Checked : Qt::Unchecked);
            DBGrid3->setItem(linha, coluna, item);
        };
        celula(colMesRef, d.asString("MESREF").trimmed(), false); // the CASE pads its text
        // A cell is checked only when the value is exactly "S". Any other value, including a
        // blank, is left unchecked.
        celula(colSim, QString(), d.asString("SIM") == QLatin1String("S"));
        celula(colNao, QString(), d.asString("NAO") == QLatin1String("S"));
    }
    if (atual > 0)
        d.setRecNo(atual);
}

void TFrmArmazenado::DBGrid3CellClick(int linha, int coluna) {
    if (coluna != colSim && coluna != colNao)
        return;
    // Grid rows count from 0 and records count from 1, so row 0 selects record 1. This relies on
    // preenche filling the rows in dataset order.
    meses_.CdsD.setRecNo(linha + 1);
    // Marks the column by its dataset name, then redraws so the new marks show.
    meses_.marca(coluna == colSim ? QStringLiteral("SIM") : QStringLiteral("NAO"));
    preenche();
}

void TFrmArmazenado::BtnOkClick() {
    bool confirmado = false;
    {
        // The wait form exists only inside this block, so it is gone before the grid is redrawn
        // and any message appears.
        TFrmAguarde aguarde(this);
        aguarde.mostra();
        DBGrid3->setUpdatesEnabled(false);
        // Grid updates are paused while confirma runs. If it throws, updates are resumed, the wait
        // form is closed, the grid is redrawn and the exception is shown, and the dialog stays
        // open.
        try {
            confirmado = meses_.confirma();
        } catch (...) {
            DBGrid3->setUpdatesEnabled(true);
            aguarde.close();
            preenche();
            TfrmAppException::AppException(std::current_exception());
            return;
        }
        DBGrid3->setUpdatesEnabled(true);
    }
    preenche();
    // The dialog is accepted only when confirma returned true. Otherwise the user is told to mark
    // the generated months, and the dialog stays open.
    if (confirmado) {
        accept();
        return;
    }
    Mensagem(QStringLiteral("Marque \"Sim\" ou \"Não\" para os meses já gerados.!!!"), mtInformation,
             mbOKOnly);
}
