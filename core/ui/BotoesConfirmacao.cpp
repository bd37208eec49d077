/*
 * Builds a button box owned by the dialog and returns it for the caller to add to its layout. The
 * accept-role button runs the caller's confirmation, and "Cancelar" rejects the dialog.
 */
#include "core/ui/BotoesConfirmacao.h"
#include <QDialogButtonBox>
#include <QPushButton>

QDialogButtonBox* BotoesConfirmacao(QDialog* dialogo, const QString& textoOk,
                                    std::function<void()> confirma) {
    auto* botoes = new QDialogButtonBox(dialogo);
    auto* ok = botoes->addButton(textoOk, QDialogButtonBox::AcceptRole);
    ok->setObjectName("BtnOk");
    auto* cancela = botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cancela->setObjectName("BtnCancel");
    // Only confirma is bound to the OK button, so the dialog closes on confirmation only when
    // confirma itself calls accept; the dialog as context ends the connection with it.
    QObject::connect(ok, &QPushButton::clicked, dialogo, std::move(confirma));
    QObject::connect(cancela, &QPushButton::clicked, dialogo, &QDialog::reject);
    return botoes;
}
