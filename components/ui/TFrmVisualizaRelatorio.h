#pragma once
// On-screen preview of a report: pages one under the other at the report's zoom, print and save as PDF.
#include <QDialog>

class TRelatorio;
class QPrintPreviewWidget;

class TFrmVisualizaRelatorio : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVisualizaRelatorio(TRelatorio& relatorio, QWidget* pai = nullptr);
    QPrintPreviewWidget* visualizacao() const { return previa_; }

private:
    void salvaPDF();
    void imprime();
    TRelatorio& rel_;
    QPrintPreviewWidget* previa_;
};
