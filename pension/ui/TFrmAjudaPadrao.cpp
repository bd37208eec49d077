/*
 * A help dialog built in code: a text browser that starts on a blank page, above a right-aligned
 * Sair button that rejects the dialog.
 */
#include "pension/ui/TFrmAjudaPadrao.h"
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// The pointer starts null; this file never assigns it.
TFrmAjudaPadrao* FrmAjudaPadrao = nullptr;

TFrmAjudaPadrao::TFrmAjudaPadrao(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmAjudaPadrao"));
    setWindowTitle(QStringLiteral("Ajuda"));
    auto* v = new QVBoxLayout(this);
    Crm = new QTextBrowser(this);
    Crm->setObjectName(QStringLiteral("Crm"));
    Crm->setSource(QUrl(QStringLiteral("about:blank")));
    v->addWidget(Crm, 1);
    BtnSair = new QPushButton(QStringLiteral("Sair (Esc)"), this);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    v->addWidget(BtnSair, 0, Qt::AlignRight);
    connect(BtnSair, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 420);
}

void TFrmAjudaPadrao::Carrega(const QString& endereco) {
    // The address is taken as a local file path.
    Crm->setSource(QUrl::fromLocalFile(endereco));
}
