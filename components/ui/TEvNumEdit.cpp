/*
 * A right-aligned line edit for numbers in Brazilian notation: GetValue reads the text by dropping
 * '.' group marks and turning ',' into the point, setValue writes it with Decimals places, and the
 * end of each edit rewrites the text through both. An optional trailing action opens a popup
 * calculator, made once, that starts from the box's value and on OK writes its result back.
 */
#include "components/ui/TEvNumEdit.h"
#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <cmath>
#include <functional>
#include <utility>

namespace {
const QLocale kBrasil(QLocale::Portuguese, QLocale::Brazil);

// The button's picture: a calculator, drawn so that no icon theme is needed.
QIcon IconeCalculadora() {
    QPixmap m(16, 16);
    m.fill(Qt::transparent);
    QPainter p(&m);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(2, 0, 11, 15);
    p.fillRect(4, 2, 8, 3, QColor(60, 60, 60));
    for (int linha = 0; linha < 3; ++linha)
        for (int coluna = 0; coluna < 3; ++coluna)
            p.fillRect(4 + coluna * 3, 7 + linha * 3, 2, 2, QColor(60, 60, 60));
    return QIcon(m);
}

// A four-operation calculator: the keys build a number, an operation applies the pending one, "=" shows
// the result and "OK" hands it over.
class TCalculadora : public QFrame {
public:
    // Qt::Popup closes the frame on a click outside it. Keys fill four columns from row 1, under
    // the display; OK spans two, so C sits at row 5, column 0 and OK at columns 1-2.
    TCalculadora(QWidget* pai, std::function<void(double)> aoConfirmar)
        : QFrame(pai, Qt::Popup), aoConfirmar_(std::move(aoConfirmar)) {
        setObjectName(QStringLiteral("calculadora"));
        setFrameShape(QFrame::Box);
        auto* g = new QGridLayout(this);
        visor_ = new QLineEdit(this);
        visor_->setObjectName(QStringLiteral("visor"));
        visor_->setReadOnly(true);
        visor_->setAlignment(Qt::AlignRight);
        g->addWidget(visor_, 0, 0, 1, 4);
        const char* const teclas[] = {"7", "8", "9", "/", "4", "5", "6", "*", "1",
                                      "2", "3", "-", "0", ",", "=", "+", "C", "OK"};
        int n = 0;
        for (const char* t : teclas) {
            auto* b = new QPushButton(QString::fromLatin1(t), this);
            b->setObjectName(QStringLiteral("tecla") + QString::fromLatin1(t));
            b->setFocusPolicy(Qt::NoFocus);
            b->setFixedWidth(qstrcmp(t, "OK") == 0 ? 70 : 34);
            g->addWidget(b, 1 + n / 4, n % 4, 1, qstrcmp(t, "OK") == 0 ? 2 : 1);
            n += qstrcmp(t, "OK") == 0 ? 2 : 1;
            connect(b, &QPushButton::clicked, this, [this, t] { tecla(QString::fromLatin1(t)); });
        }
    }
    // The starting value becomes the entry with '+' pending on 0, so the first operation or OK
    // adds it to 0; a zero start leaves the entry empty and shows "0".
    void comeca(double valor) {
        acumulado_ = 0;
        operacao_ = QChar('+');
        entrada_ = valor == 0 ? QString() : texto(valor);
        resultado_ = false;
        alterado_ = false;
        mostra(entrada_.isEmpty() ? QStringLiteral("0") : entrada_);
    }

private:
    // Shown to ten decimals at most, so that 0,1 + 0,2 reads 0,3.
    static QString texto(double v) {
        // 0.1 + 0.2 gives 0.30000000000000004, rounded here to 0.3 and shown as "0,3"; group
        // separators are dropped.
        const double arredondado = std::round(v * 1e10) / 1e10;
        return kBrasil.toString(arredondado, 'f', QLocale::FloatingPointShortest)
            .remove(kBrasil.groupSeparator());
    }
    double atual() const {
        bool ok = false;
        const double v = kBrasil.toDouble(entrada_, &ok);
        return ok ? v : 0;
    }
    // An operation with no second number typed leaves the result as it is.
    void aplica() {
        if (entrada_.isEmpty() && !operacao_.isNull())
            return;
        const double v = atual();
        // 8, "/", 2, "=" gives 4; any division by 0 gives 0; a null operation, set by "=", makes
        // the entry the new total.
        switch (operacao_.unicode()) {
        case '+':
            acumulado_ += v;
            break;
        case '-':
            acumulado_ -= v;
            break;
        case '*':
            acumulado_ *= v;
            break;
        case '/':
            acumulado_ = v == 0 ? 0 : acumulado_ / v;
            break;
        default:
            acumulado_ = v;
        }
        entrada_.clear();
    }
    void mostra(const QString& texto) { visor_->setText(texto); }
    void tecla(const QString& t) {
        // C counts as a change, so C then OK writes 0 into the box.
        if (t == QLatin1String("C")) {
            comeca(0);
            alterado_ = true;
            return;
        }
        if (t == QLatin1String("OK")) {
            hide();
            // Nothing typed leaves the box as it was, empty included.
            if (!alterado_)
                return;
            aplica();
            // The pending operation is applied first: 5, "+", 3, OK hands over 8.
            return aoConfirmar_(acumulado_);
        }
        alterado_ = true;
        if (t == QLatin1String("=")) {
            aplica();
            operacao_ = QChar();
            entrada_ = texto(acumulado_);
            resultado_ = true; // a key typed next starts a new number
            return mostra(entrada_);
        }
        // No precedence: 2, "+", 3, "*" settles the sum and shows 5 before the product is taken.
        if (QStringLiteral("+-*/").contains(t)) {
            aplica();
            operacao_ = t.at(0);
            resultado_ = false;
            return mostra(texto(acumulado_));
        }
        // The first digit after "=" starts a new number instead of extending the result.
        if (std::exchange(resultado_, false))
            entrada_.clear();
        if (t == QLatin1String(",") && entrada_.contains(','))
            return;
        entrada_ += t;
        mostra(entrada_);
    }
    std::function<void(double)> aoConfirmar_;
    QLineEdit* visor_;
    double acumulado_ = 0;
    QChar operacao_ = QChar('+');
    QString entrada_;
    // alterado_ marks any key pressed since comeca; resultado_ marks an entry that holds the
    // result of "=".
    bool resultado_ = false;
    bool alterado_ = false;
};
} // namespace

TEvNumEdit::TEvNumEdit(QWidget* pai) : QLineEdit(pai) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::editingFinished, this, &TEvNumEdit::formata);
}

void TEvNumEdit::setDecimals(int casas) {
    // Negatives become 0. Each call installs a new validator: digits, dots and a leading minus,
    // plus one comma and decimals when places are above 0.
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
    // "1.234,56" becomes "1234.56", read as 1234.56; "12,3,4" becomes "12.3.4", fails to parse and
    // gives 0.
    n.remove('.').replace(',', '.');
    bool ok = false;
    const double v = n.toDouble(&ok);
    return ok ? v : 0;
}

void TEvNumEdit::setValue(double valor) {
    setText(kBrasil.toString(valor, 'f', decimais_));
}

void TEvNumEdit::formata() {
    // Blank text and the placeholder stay as typed; with 2 places, "1234,5" is rewritten as
    // "1.234,50".
    if (!text().trimmed().isEmpty() && text() != objectName())
        setValue(GetValue());
}

bool TEvNumEdit::ShowButton() const {
    return botao_ && botao_->isVisible();
}

void TEvNumEdit::setShowButton(bool mostra) {
    // The action is made on first demand and afterwards only shown or hidden.
    if (mostra && !botao_) {
        botao_ = addAction(IconeCalculadora(), QLineEdit::TrailingPosition);
        botao_->setObjectName("botao");
        botao_->setToolTip(QStringLiteral("Calculadora"));
        connect(botao_, &QAction::triggered, this, &TEvNumEdit::abreCalculadora);
    }
    if (botao_)
        botao_->setVisible(mostra);
}

void TEvNumEdit::abreCalculadora() {
    if (!isEnabled() || isReadOnly())
        return;
    // Parented to the box and kept for later openings; comeca resets it each time from the current
    // value.
    if (!calculadora_)
        calculadora_ = new TCalculadora(this, [this](double valor) {
            // A whole-number box takes the result as a whole number.
            setValue(decimais_ == 0 ? std::trunc(valor) : valor);
            setFocus();
            // Reruns formata and notifies the box's listeners as if editing had ended.
            emit editingFinished();
        });
    static_cast<TCalculadora*>(calculadora_)->comeca(GetValue());
    calculadora_->adjustSize();
    calculadora_->move(mapToGlobal(QPoint(0, height())));
    calculadora_->show();
}
