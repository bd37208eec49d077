#include "components/ui/TFrmVisualizaRelatorio.h"
#include "components/TRelatorio.h"
#include "components/printing/TImpressoraRelatorio.h"
#include "core/Mensagens.h"
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

TFrmVisualizaRelatorio::TFrmVisualizaRelatorio(TRelatorio& relatorio, QWidget* pai)
    : QDialog(pai), rel_(relatorio), previa_(new QPrintPreviewWidget(this)) {
    setObjectName("FrmVisualizaRelatorio");
    setWindowTitle(QStringLiteral("Visualização - %1").arg(relatorio.Name));
    previa_->setObjectName("previa");
    previa_->setViewMode(rel_.PaginasContinuas ? QPrintPreviewWidget::SinglePageView
                                               : QPrintPreviewWidget::FacingPagesView);
    previa_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    previa_->setZoomFactor(rel_.Zoom > 0 ? rel_.Zoom / 100.0 : 1.0);
    connect(previa_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
        try {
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
    resize(900, 700);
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
