#pragma once
// The confirm/cancel pair of the shared dialogs ("BtnOk" runs the confirmation, "BtnCancel" rejects).
#include <QDialog>
#include <functional>

class QDialogButtonBox;

QDialogButtonBox* BotoesConfirmacao(QDialog* dialogo, const QString& textoOk, std::function<void()> confirma);
