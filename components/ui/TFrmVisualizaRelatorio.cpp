/*
 * Shows a report in a print preview whose pages are drawn by rel_.Renderiza whenever the preview
 * asks, and offers printing and a PDF copy. Errors of type TErroZeltra from drawing, printing or
 * saving are caught and shown as error messages.
 */
#include "components/ui/TFrmVisualizaRelatorio.h"
#include "components/TRelatorio.h"
#include "components/printing/TImpressoraRelatorio.h"
#include "core/Mensagens.h"
#include <QFileDialog>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

TFrmVisualizaRelatorio::TFrmVisualizaRelatorio(TRelatorio& relatorio, QWidget* pai)
    : QDialog(pai), rel_(relatorio), previa_(new QPrintPreviewWidget(this)) {
    setObjectName("FrmVisualizaRelatorio");
    setWindowTitle(relatorio.Titulo());
    previa_->setObjectName("previa");
    // One column of pages: facing pages would put the first page alone on the right.
    previa_->setViewMode(QPrintPreviewWidget::SinglePageView);
    previa_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    // Zoom is a percentage: 150 gives factor 1.5; 0 or a negative value falls back to 100%.
    previa_->setZoomFactor(rel_.Zoom > 0 ? rel_.Zoom / 100.0 : 1.0);
    connect(previa_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
        try {
            // Called again whenever the preview regenerates its pages.
            rel_.Renderiza(*p);
        } catch (const TErroZeltra& e) {
            Mensagem(e.mensagem(), mtError);
        }
    });
    auto* imprimir = new QPushButton("&Imprimir", this);
    imprimir->setObjectName("BtnImprimir");
    auto* pdf = new QPushButton("Salvar &PDF", this);
    pdf->setObjectName("BtnPDF");
    auto* fechar = new QPushButton("&Fechar", this);
    fechar->setObjectName("BtnFechar");
    connect(imprimir, &QPushButton::clicked, this, &TFrmVisualizaRelatorio::imprime);
    connect(pdf, &QPushButton::clicked, this, &TFrmVisualizaRelatorio::salvaPDF);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(imprimir);
    botoes->addWidget(pdf);
    botoes->addStretch();
    botoes->addWidget(fechar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(botoes);
    l->addWidget(previa_);
    resize(900, 650);
    // Maximised on show; the resize gives the size used when it is restored.
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TFrmVisualizaRelatorio::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    mostraInicio();
    // Maximising may still move the view once the window is up.
    QTimer::singleShot(0, this, &TFrmVisualizaRelatorio::mostraInicio);
}

void TFrmVisualizaRelatorio::mostraInicio() {
    // The preview's scrolling view is found as its first QGraphicsView child; without one nothing
    // moves. The minimum on both bars is the top left of the first page.
    if (auto* vista = previa_->findChild<QGraphicsView*>()) {
        for (QScrollBar* barra : {vista->horizontalScrollBar(), vista->verticalScrollBar()})
            barra->setValue(barra->minimum());
    }
}

void TFrmVisualizaRelatorio::imprime() {
    try {
        TImpressoraRelatorio::Imprime(rel_, true, this);
    } catch (const TErroZeltra& e) {
        Mensagem(e.mensagem(), mtError);
    }
}

void TFrmVisualizaRelatorio::salvaPDF() {
    const QString arquivo =
        QFileDialog::getSaveFileName(this, "Salvar PDF", rel_.Name + ".pdf", "PDF (*.pdf)");
    if (arquivo.isEmpty())
        return;
    try {
        rel_.GeraPDF(arquivo);
    } catch (const TErroZeltra& e) {
        Mensagem(e.mensagem(), mtError);
    }
}
