#pragma once
// On-screen preview of a report, maximised and titled with the report's title: pages one under the other at
// the report's zoom, opening on the top of the first page; print and save as PDF.
#include <QDialog>

class TRelatorio;
class QPrintPreviewWidget;

class TFrmVisualizaRelatorio : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVisualizaRelatorio(TRelatorio& relatorio, QWidget* pai = nullptr);
    QPrintPreviewWidget* visualizacao() const { return previa_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostraInicio();
    void salvaPDF();
    void imprime();
    TRelatorio& rel_;
    QPrintPreviewWidget* previa_;
};
