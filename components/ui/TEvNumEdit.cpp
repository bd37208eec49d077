#include "components/ui/TEvNumEdit.h"
#include <QAction>
#include <QLocale>
#include <QRegularExpressionValidator>

namespace {
const QLocale kBrasil(QLocale::Portuguese, QLocale::Brazil);
}

TEvNumEdit::TEvNumEdit(QWidget* pai) : QLineEdit(pai) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::editingFinished, this, &TEvNumEdit::formata);
}

void TEvNumEdit::setDecimals(int casas) {
    decimais_ = std::max(0, casas);
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(decimais_ == 0 ? QStringLiteral("-?[0-9.]*")
                                          : QStringLiteral("-?[0-9.]*,?[0-9]*")),
        this));
}

double TEvNumEdit::GetValue() const {
    const QString t = text().trimmed();
    if (t == objectName() || t.isEmpty())
        return 0;
    QString n = t;
    n.remove('.').replace(',', '.');
    bool ok = false;
    const double v = n.toDouble(&ok);
    return ok ? v : 0;
}

void TEvNumEdit::setValue(double valor) {
    setText(kBrasil.toString(valor, 'f', decimais_));
}

void TEvNumEdit::formata() {
    if (!text().trimmed().isEmpty() && text() != objectName())
        setValue(GetValue());
}

void TEvNumEdit::setShowButton(bool mostra) {
    if (mostra && !botao_) {
        botao_ = addAction(QIcon::fromTheme("accessories-calculator"), QLineEdit::TrailingPosition);
        botao_->setObjectName("botao");
        connect(botao_, &QAction::triggered, this, &TEvNumEdit::botaoClicado);
    }
    if (botao_)
        botao_->setVisible(mostra);
}
