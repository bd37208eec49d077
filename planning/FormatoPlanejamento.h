#pragma once
// How the planning documents write their values (amounts through TValor::texto(2)): goal
// quantities and indices in their shortest form, dates as the schemas want them.
#include "core/Funcoes.h"
#include "core/TValor.h"
#include <QDate>
#include <QString>
#include <QVariant>

namespace FormatoPlanejamento {

inline const QString kAtencao = QStringLiteral("Atenção");

// A goal quantity: the exact value without trailing zeros ("12.5", "100", "0").
inline QString quantidade(TValor v) {
    QString t = v.texto(TValor::kCasas);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

// Indices are not money: the shortest general form; nothing gives "0".
inline QString indice(const QVariant& v) {
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return QStringLiteral("0");
    return ZerosEsquerda(1, QString::number(v.toDouble(), 'g', 15));
}

// "YYYY-MM-DD"; empty for a missing date, which the caller reports and does not write.
inline QString dataXml(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// The year of a law's date, "2021"; empty for a law without date, which is reported, never written
// as the date type's zero day.
inline QString anoLei(const QVariant& data) {
    const QDate d = data.toDate();
    return d.isValid() ? QString::number(d.year()) : QString();
}

inline int anoDe(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() ? d.year() : 1899;
}

inline QString semAcento(const QString& s) {
    return RemoveAcentos(s);
}

} // namespace FormatoPlanejamento
