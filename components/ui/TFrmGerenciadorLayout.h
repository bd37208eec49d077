#pragma once
// The layout manager screen over TGerenciadorLayouts: the stored layouts of one form and report with
// their default marks, and the buttons of its operations.
#include <QDialog>

class TGerenciadorLayouts;
class QListWidget;

class TFrmGerenciadorLayout : public QDialog {
    Q_OBJECT
public:
    explicit TFrmGerenciadorLayout(TGerenciadorLayouts& gerenciador, QWidget* pai = nullptr);
    void recarrega();
    QListWidget* lista() const { return lista_; }

private:
    qint64 selecionado() const;
    QString pedeNome(const QString& titulo, const QString& atual = {});
    TGerenciadorLayouts& g_;
    QListWidget* lista_;
};
