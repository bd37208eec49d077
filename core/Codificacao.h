#pragma once
// Single-byte code pages of the stored files and of the databases (WIN1252).
#include <QByteArray>
#include <QString>

namespace Codificacao {
// Characters the code page lacks become '?'.
QByteArray paraCp1252(const QString& texto);
// One character's byte; '?' where the code page lacks it.
char ByteCp1252(char16_t u);
// One byte's character; 0 for the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D),
// as for the byte 0.
char16_t CaractereCp1252(unsigned char b);
// Texto as a WIN1252 column holds it: composed forms first, then a character the code page lacks as its
// plain equivalent (EquivalenteCp1252) or as the letters of its compatibility form without their marks.
// `semEquivalente` gets the first character that has neither (the answer keeps it), a C1 control included;
// empty otherwise.
QString paraTextoCp1252(const QString& Texto, QString* semEquivalente = nullptr);
QString deCp1252(const QByteArray& bytes);
QByteArray paraLatin1(const QString& texto);
QString deLatin1(const QByteArray& bytes);
} // namespace Codificacao
