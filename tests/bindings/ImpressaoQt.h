#pragma once
// Test failures show texts and lists of texts as text.
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}

inline void PrintTo(const QStringList& lista, std::ostream* os) {
    *os << '[' << lista.join(QStringLiteral(", ")).toStdString() << ']';
}
