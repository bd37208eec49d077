/*
 * A frameless, always-on-top, non-modal wait window with a large bold main line and a detail line
 * that shows only when it has text. mostra updates both lines and lets the window paint while the
 * caller keeps the thread busy.
 */
#include "core/ui/TFrmAguarde.h"
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

TFrmAguarde* FrmAguarde = nullptr;

TFrmAguarde::TFrmAguarde(QWidget* pai) : QDialog(pai, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("FrmAguarde");
    setModal(false);
    setStyleSheet("#FrmAguarde { border: 2px solid #1f4e79; background: #f3f6fa; }");
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Aguarde..."), this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    QFont f = Label1->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    Label1->setFont(f);
    layout->addWidget(Label1);
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setAlignment(Qt::AlignCenter);
    Label2->hide();
    layout->addWidget(Label2);
    setMinimumSize(320, 90);
}

void TFrmAguarde::mostra(const QString& texto, const QString& detalhe) {
    Label1->setText(texto);
    Label2->setText(detalhe);
    Label2->setVisible(!detalhe.isEmpty());
    show();
    raise();
    repaint();
    // Only non-input events are processed, so a click or key stays queued instead of starting
    // another action in the middle of the caller's step.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
