#include "pension/ui/TCamposTela.h"
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {
QString TextoDe(const QVariant& v, TTipoCampoTela tipo) {
    if (v.isNull() || !v.isValid())
        return {};
    switch (tipo) {
    case TTipoCampoTela::Valor: {
        TRegistro r{{"V", v}};
        const auto x = ValorDoRegistro(r, QStringLiteral("V"));
        return x ? x->texto() : QString();
    }
    case TTipoCampoTela::Data:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    default:
        return v.toString();
    }
}
} // namespace

TCamposTela::TCamposTela(QWidget* pai, QFormLayout* layout, std::vector<TCampoTela> campos,
                         std::function<void(const QString&)> abreAjuda)
    : campos_(std::move(campos)) {
    for (const TCampoTela& c : campos_) {
        QWidget* w = nullptr;
        switch (c.tipo) {
        case TTipoCampoTela::Lista: {
            auto* cb = new QComboBox(pai);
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
            if (c.tipo == TTipoCampoTela::Data)
                e->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
            w = e;
            break;
        }
        }
        w->setObjectName(QString::fromLatin1(c.controle));
        porCampo_.insert(QString::fromLatin1(c.campo), w);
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

void TCamposTela::mostra(const TRegistro& r) {
    for (const TCampoTela& c : campos_) {
        QWidget* w = porCampo_.value(QString::fromLatin1(c.campo));
        const QVariant v = r.value(QString::fromLatin1(c.campo));
        if (auto* cb = qobject_cast<QComboBox*>(w))
            cb->setCurrentIndex(qMax(0, cb->findData(v.toString().trimmed())));
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            m->setPlainText(v.toString());
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(TextoDe(v, c.tipo));
    }
}

void TCamposTela::le(TRegistro& r) const {
    for (const TCampoTela& c : campos_) {
        const QString campo = QString::fromLatin1(c.campo);
        QWidget* w = porCampo_.value(campo);
        QVariant v;
        if (auto* cb = qobject_cast<QComboBox*>(w)) {
            v = cb->currentData().toString();
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            v = m->toPlainText().left(500);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const QString t = e->text();
            if (c.tipo == TTipoCampoTela::Real && !t.trimmed().isEmpty()) {
                bool ok = false;
                const double d = QString(t.trimmed()).replace(',', '.').toDouble(&ok);
                v = ok ? QVariant(d) : QVariant(t);
            } else if (c.tipo == TTipoCampoTela::Data) {
                const QDate d = QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
                v = d.isValid() ? QVariant(d) : QVariant();
            } else {
                v = t;
            }
        }
        if (v.userType() == QMetaType::QString && v.toString().trimmed().isEmpty() &&
            c.tipo != TTipoCampoTela::Memo)
            v = QVariant();
        r.insert(campo, v);
    }
}

void TCamposTela::limpa() {
    mostra({});
}

void TCamposTela::foca(const QString& campo) const {
    if (QWidget* w = porCampo_.value(campo))
        w->setFocus();
}
