/*
 * Turns a table of field declarations into form rows (combo, memo or line edit, with optional help
 * or side buttons) and registers each control under its column. `mostra` formats record values
 * into the controls and remembers what a line edit showed. `le` turns the texts back into typed
 * values, `verifica` names the first unreadable field, and the keyboard navigation receives every
 * control in declaration order.
 */
#include "pension/ui/TCamposTela.h"
#include "components/TLayoutRelatorio.h"
#include "components/ui/TNavegacaoTeclas.h"
#include "core/FormataExibicao.h"
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QValidator>

namespace {
// Digits of a text, so a masked edit holding only its punctuation reads as empty.
bool TemDigito(const QString& t) {
    for (QChar c : t)
        if (c.isDigit())
            return true;
    return false;
}

// Null or invalid values show as blank. An amount is read through a one-column record so it
// follows the same rules as stored amounts, and falls back to the raw text. A real with `casas` 5
// and value 1000.5 shows "1000,50000".
QString TextoDe(const QVariant& v, const TCampoTela& c) {
    if (v.isNull() || !v.isValid())
        return {};
    switch (c.tipo) {
    case TTipoCampoTela::Valor: {
        TRegistro r{{"V", v}};
        const auto x = ValorDoRegistro(r, QStringLiteral("V"));
        return x ? FormataExibicao(*x, QStringLiteral("#,0.00")) : v.toString();
    }
    case TTipoCampoTela::Real: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok && c.casas >= 0 ? QString::number(d, 'f', c.casas).replace(u'.', u',') : v.toString();
    }
    case TTipoCampoTela::Data:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    default:
        return v.toString();
    }
}

// A number shown with fewer decimals than it holds keeps its value while its text is not changed.
const char* const kValorMostrado = "valorMostrado";
const char* const kTextoMostrado = "textoMostrado";
// Drops, as they are typed, the characters a number field cannot hold; a text that may still become a
// number is let through and read when the field is confirmed.
class TValidaNumero : public QValidator {
public:
    TValidaNumero(TTipoCampoTela tipo, QObject* pai) : QValidator(pai), tipo_(tipo) {}
    // Only the sign, digits and separators each type allows get through; no `+` is allowed for
    // integers or reals. An amount text that fits the pattern but that ValorDigitado cannot read
    // yet, such as a lone "-", is Intermediate so typing may continue.
    State validate(QString& texto, int&) const override {
        static const QRegularExpression kInteiro(QStringLiteral("^-?\\d*$"));
        static const QRegularExpression kReal(QStringLiteral("^-?\\d*([.,]\\d*)?$"));
        static const QRegularExpression kValor(QStringLiteral("^[-+]?[\\d.]*(,\\d*)?$"));
        const QString t = texto.trimmed();
        switch (tipo_) {
        case TTipoCampoTela::Inteiro:
            return kInteiro.match(t).hasMatch() ? Acceptable : Invalid;
        case TTipoCampoTela::Real:
            return kReal.match(t).hasMatch() ? Acceptable : Invalid;
        default:
            if (!kValor.match(t).hasMatch())
                return Invalid;
            return t.isEmpty() || ValorDigitado(t) ? Acceptable : Intermediate;
        }
    }

private:
    TTipoCampoTela tipo_;
};

// Messages use `nome` when it is set, otherwise the label, trimmed.
QString NomeCampo(const TCampoTela& c) {
    return QString::fromUtf8(c.nome ? c.nome : c.rotulo).trimmed();
}
} // namespace

TCamposTela::TCamposTela(QWidget* pai, QFormLayout* layout, std::vector<TCampoTela> campos,
                         std::function<void(const QString&)> abreAjuda)
    : campos_(std::move(campos)), layout_(layout), navegacao_(std::make_unique<TNavegacaoTeclas>()) {
    // The column is found by reverse lookup of the control; with no Salto set, the move is left to
    // the navigation.
    navegacao_->Salto = [this](QWidget* de, bool avanca) {
        return Salto && Salto(porCampo_.key(de), avanca);
    };
    for (const TCampoTela& c : campos_) {
        QWidget* w = nullptr;
        switch (c.tipo) {
        case TTipoCampoTela::Lista: {
            auto* cb = new QComboBox(pai);
            // Long items (the classifications) do not widen the window; the list shows them whole.
            cb->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            cb->setMinimumContentsLength(24);
            // The first item is blank with an empty value, so a stored value missing from the list
            // shows as blank and reads back as null.
            cb->addItem(QString(), QString());
            for (int i = 0; i < c.itens.size(); ++i)
                cb->addItem(c.itens[i], c.valores.value(i));
            w = cb;
            break;
        }
        case TTipoCampoTela::Memo: {
            auto* m = new QPlainTextEdit(pai);
            m->setMaximumHeight(60);
            w = m;
            break;
        }
        default: {
            auto* e = new QLineEdit(pai);
            // With the mask an empty date edit still holds its slashes, which is why emptiness is
            // tested by digits elsewhere.
            if (c.tipo == TTipoCampoTela::Data)
                e->setInputMask(QStringLiteral("00/00/0000;_"));
            else if (c.tipo == TTipoCampoTela::Valor || c.tipo == TTipoCampoTela::Inteiro ||
                     c.tipo == TTipoCampoTela::Real)
                e->setValidator(new TValidaNumero(c.tipo, e));
            w = e;
            break;
        }
        }
        w->setObjectName(QString::fromLatin1(c.controle));
        // A memo included: Enter there moves on and never breaks a line.
        navegacao_->adiciona(w, c.tipo == TTipoCampoTela::Lista ? TNavegacaoTeclas::TTeclas::Lista
                                                                : TNavegacaoTeclas::TTeclas::Campo);
        // Columns are keys: a second declaration of the same column replaces the first in the
        // lookup.
        porCampo_.insert(QString::fromLatin1(c.campo), w);
        // The help button is added only when the field has a key and a handler was given; the
        // control is then wrapped in a row widget, not placed directly in the form.
        if (c.ajuda && abreAjuda) {
            auto* linha = new QWidget(pai);
            auto* h = new QHBoxLayout(linha);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(w, 1);
            auto* b = new QToolButton(linha);
            b->setText(QStringLiteral("?"));
            b->setObjectName(QStringLiteral("BtnAjuda_") + QString::fromLatin1(c.campo));
            b->setProperty("Tag", 99); // usable in both modes
            const QString chave = QString::fromLatin1(c.ajuda);
            QObject::connect(b, &QToolButton::clicked, b, [abreAjuda, chave] { abreAjuda(chave); });
            h->addWidget(b);
            layout->addRow(QString::fromUtf8(c.rotulo), linha);
        } else {
            layout->addRow(QString::fromUtf8(c.rotulo), w);
        }
    }
}

TCamposTela::~TCamposTela() = default;

void TCamposTela::mostra(const TRegistro& r) {
    mostra(r, {});
}

// An empty `so` shows every field. Columns missing from the record come in as null and show blank.
// A combo whose value is not found falls back to index 0, the blank item.
void TCamposTela::mostra(const TRegistro& r, const QStringList& so) {
    for (const TCampoTela& c : campos_) {
        if (!so.isEmpty() && !so.contains(QString::fromLatin1(c.campo)))
            continue;
        QWidget* w = porCampo_.value(QString::fromLatin1(c.campo));
        const QVariant v = r.value(QString::fromLatin1(c.campo));
        if (auto* cb = qobject_cast<QComboBox*>(w))
            cb->setCurrentIndex(qMax(0, cb->findData(v.toString().trimmed())));
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            m->setPlainText(v.toString());
        else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setText(TextoDe(v, c));
            // The value and text just shown are stored on the edit, so `le` can return the value
            // exactly when the text is left unchanged.
            e->setProperty(kValorMostrado, v);
            e->setProperty(kTextoMostrado, e->text());
        }
    }
}

// Writes every declared column into `r`, replacing values already there.
void TCamposTela::le(TRegistro& r) const {
    for (const TCampoTela& c : campos_) {
        const QString campo = QString::fromLatin1(c.campo);
        QWidget* w = porCampo_.value(campo);
        QVariant v;
        if (auto* cb = qobject_cast<QComboBox*>(w)) {
            v = cb->currentData().toString();
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            // A memo keeps at most its first 500 characters.
            v = m->toPlainText().left(500);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const QString t = e->text();
            if (c.tipo == TTipoCampoTela::Valor && !t.trimmed().isEmpty()) {
                const auto valor = ValorDigitado(t);
                // An amount text that cannot be read is kept as text, so `verifica` must be run
                // first to refuse it.
                v = valor ? QVariant::fromValue(*valor) : QVariant(t);
            } else if (c.tipo == TTipoCampoTela::Real && c.casas >= 0 && !t.trimmed().isEmpty() &&
                       t == e->property(kTextoMostrado).toString()) {
                // A real shown rounded, such as 1.234567 with 2 decimals as "1,23", reads back as
                // 1.234567 while its text is unchanged.
                v = e->property(kValorMostrado);
            } else if (c.tipo == TTipoCampoTela::Real && !t.trimmed().isEmpty()) {
                bool ok = false;
                const double d = QString(t.trimmed()).replace(',', '.').toDouble(&ok);
                v = ok ? QVariant(d) : QVariant(t);
            } else if (c.tipo == TTipoCampoTela::Data) {
                const QDate d = QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
                // A date that does not exist, or a blank mask, reads as null.
                v = d.isValid() ? QVariant(d) : QVariant();
            } else {
                v = !e->inputMask().isEmpty() && !TemDigito(t) ? QVariant() : QVariant(t);
            }
        }
        // Blank text becomes null for every type except memo, which keeps what it read (including
        // an empty string).
        if (v.userType() == QMetaType::QString && v.toString().trimmed().isEmpty() &&
            c.tipo != TTipoCampoTela::Memo)
            v = QVariant();
        r.insert(campo, v);
    }
}

// Only enabled line edits are checked, in declaration order, and the first failure is returned.
// `%1` is the field name and `%2` the trimmed text.
TCamposTela::TRecusa TCamposTela::verifica() const {
    for (const TCampoTela& c : campos_) {
        const QString campo = QString::fromLatin1(c.campo);
        const auto* e = qobject_cast<const QLineEdit*>(porCampo_.value(campo));
        if (!e || !e->isEnabled())
            continue;
        const QString t = e->text().trimmed();
        QString m;
        bool ok = true;
        switch (c.tipo) {
        case TTipoCampoTela::Valor:
            if (!t.isEmpty() && !ValorDigitado(t))
                m = QStringLiteral(
                    "O valor \"%2\" do campo \"%1\" é inválido. Informe o valor como 10.000,00.");
            break;
        case TTipoCampoTela::Inteiro:
            if (!t.isEmpty() && (t.toLongLong(&ok), !ok))
                m = QStringLiteral("O número \"%2\" do campo \"%1\" é inválido. Informe só algarismos.");
            break;
        case TTipoCampoTela::Real:
            if (!t.isEmpty() && (QString(t).replace(',', '.').toDouble(&ok), !ok))
                m = QStringLiteral("O número \"%2\" do campo \"%1\" é inválido.");
            break;
        case TTipoCampoTela::Data:
            // The date is checked only once a digit has been typed, so an empty mask passes.
            if (TemDigito(t) && !QDate::fromString(t, QStringLiteral("dd/MM/yyyy")).isValid())
                m = QStringLiteral("A data \"%2\" do campo \"%1\" é inválida.");
            break;
        default:
            break;
        }
        if (!m.isEmpty())
            return {m.arg(NomeCampo(c), t), campo};
    }
    return {};
}

void TCamposTela::limpa() {
    // Showing an empty record blanks every control and stores null as each edit's shown value.
    mostra({});
}

void TCamposTela::foca(const QString& campo) const {
    if (QWidget* w = porCampo_.value(campo))
        w->setFocus();
}

void TCamposTela::mascara(const QString& campo, const QString& mascara) const {
    if (auto* e = qobject_cast<QLineEdit*>(porCampo_.value(campo))) {
        // The text is kept when it has a digit or the edit had no mask; an empty masked edit (only
        // its punctuation) is cleared so the old separators are not forced into the new mask.
        const QString texto = TemDigito(e->text()) || e->inputMask().isEmpty() ? e->text() : QString();
        e->setInputMask(mascara);
        e->setText(texto);
    }
}

void TCamposTela::rotulo(const QString& campo, const QString& texto) const {
    QWidget* w = porCampo_.value(campo);
    if (!w)
        return;
    // A control wrapped with a button sits inside a row widget, and the label belongs to that
    // widget; otherwise the control's own parent has no label and the control itself is used.
    QWidget* linha = w->parentWidget() && layout_->labelForField(w->parentWidget()) ? w->parentWidget() : w;
    if (auto* l = qobject_cast<QLabel*>(layout_->labelForField(linha)))
        l->setText(texto);
}

void TCamposTela::visivel(const QString& campo, bool sim) const {
    QWidget* w = porCampo_.value(campo);
    if (!w)
        return;
    int linha = -1;
    QFormLayout::ItemRole papel;
    // A wrapped control is not directly in the form, so no row is found and only the control is
    // hidden, leaving its label shown.
    layout_->getWidgetPosition(w, &linha, &papel);
    if (linha >= 0)
        layout_->setRowVisible(linha, sim);
    else
        w->setVisible(sim);
}

// A button is added only for a control placed directly in the field role; a column without a
// control, or one already wrapped with a help button, returns null.
QToolButton* TCamposTela::botaoAoLado(const QString& campo, const QString& nome, const QString& dica) {
    QWidget* w = porCampo_.value(campo);
    int linha = -1;
    QFormLayout::ItemRole papel;
    if (w)
        layout_->getWidgetPosition(w, &linha, &papel);
    if (linha < 0)
        return nullptr;
    // The control is taken out, wrapped with the button in a box, and the box is put back into the
    // same row, so the row's label stays.
    layout_->removeWidget(w);
    auto* caixa = new QWidget(w->parentWidget());
    auto* h = new QHBoxLayout(caixa);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(w, 1);
    auto* b = new QToolButton(caixa);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setText(QStringLiteral("..."));
    h->addWidget(b);
    layout_->setWidget(linha, QFormLayout::FieldRole, caixa);
    return b;
}

bool TCamposTela::move(const QString& campo, bool avanca) const {
    // An unknown column passes a null control to the navigation.
    return navegacao_->move(porCampo_.value(campo), avanca);
}
