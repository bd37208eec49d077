#pragma once
// Single-byte code pages of the stored files and of the databases (WIN1252).
#include <QByteArray>
#include <QString>

namespace Codificacao {
// Characters the code page lacks become '?'.
QByteArray paraCp1252(const QString& texto);
// One character's byte; '?' where the code page lacks it.
char ByteCp1252(char16_t u);
QString deCp1252(const QByteArray& bytes);
QByteArray paraLatin1(const QString& texto);
QString deLatin1(const QByteArray& bytes);
} // namespace Codificacao
