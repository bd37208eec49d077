/*
 * Converts between Unicode text and single-byte code pages. A 32-entry table covers bytes
 * 0x80..0x9F of Windows-1252; every other byte maps to the code point of the same value.
 * ByteCp1252 and CaractereCp1252 are the per-character directions. paraTextoCp1252 builds on
 * ByteCp1252 to rewrite text into characters a WIN1252 column can store.
 */
#include "core/Codificacao.h"
#include "core/Funcoes.h"

namespace {
// Windows-1252 0x80..0x9F; 0 marks the five undefined positions (kept as C1 controls).
constexpr char16_t kAltos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

namespace Codificacao {

// Code points below 0x80 and from 0xA0 to 0xFF are their own byte. Other characters are searched
// in the table, and a code point 0x80+i at an undefined slot maps back to its own byte, so those
// five controls round-trip.
char ByteCp1252(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int i = 0; i < 32; ++i)
        if (kAltos[i] == u || (kAltos[i] == 0 && u == 0x80 + i))
            return char(0x80 + i);
    return '?';
}

char16_t CaractereCp1252(unsigned char b) {
    return b >= 0x80 && b < 0xA0 ? kAltos[b - 0x80] : char16_t(b);
}

QByteArray paraCp1252(const QString& texto) {
    QByteArray saida;
    saida.reserve(texto.size());
    for (QChar c : texto)
        saida.append(ByteCp1252(c.unicode()));
    return saida;
}

QString paraTextoCp1252(const QString& Texto, QString* semEquivalente) {
    // A C1 control has no character in a WIN1252 column: the five bytes the code page leaves undefined
    // would be stored as themselves, the others as a different character.
    const auto cabe = [](char32_t u) {
        // A character fits only when it is in the BMP, outside 0x80..0x9F, and ByteCp1252 does not
        // turn it into '?'. '?' itself is let through explicitly.
        return u <= 0xFFFF && (u < 0x80 || u >= 0xA0) && (u == '?' || ByteCp1252(char16_t(u)) != '?');
    };
    if (semEquivalente)
        semEquivalente->clear();
    // Composing first turns a letter followed by a combining mark into one precomposed character,
    // which may then fit directly.
    const QString composto = Texto.normalized(QString::NormalizationForm_C);
    QString saida;
    saida.reserve(composto.size());
    for (const char32_t u : composto.toUcs4()) {
        if (cabe(u)) {
            saida.append(QChar(char16_t(u)));
            continue;
        }
        const QString letra = QString::fromUcs4(&u, 1);
        if (const char* eq = u <= 0xFFFF ? EquivalenteCp1252(char16_t(u)) : nullptr) {
            saida.append(QLatin1String(eq));
            continue;
        }
        // The letters of its compatibility form ("Ī" gives "I", "ﬁ" gives "fi"); the marks are dropped.
        QString letras;
        bool cabem = true;
        for (const QChar c : letra.normalized(QString::NormalizationForm_KD))
            if (!c.isMark()) {
                cabem = cabem && cabe(c.unicode());
                letras.append(c);
            }
        if (cabem && !letras.isEmpty() && letras != letra) {
            saida.append(letras);
            continue;
        }
        // Only the first character with no equivalent is reported; it is still appended unchanged.
        if (semEquivalente && semEquivalente->isEmpty())
            *semEquivalente = letra;
        saida.append(letra);
    }
    return saida;
}

QString deCp1252(const QByteArray& bytes) {
    QString saida;
    saida.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        const char16_t c = CaractereCp1252(b);
        // A zero from the table stands for an undefined byte, which comes back as its own code
        // point; for example 0x81 gives U+0081, matching ByteCp1252.
        saida.append(QChar(c ? c : char16_t(b)));
    }
    return saida;
}

QByteArray paraLatin1(const QString& texto) {
    QByteArray saida;
    saida.reserve(texto.size());
    // Anything above U+00FF becomes '?'.
    for (QChar c : texto)
        saida.append(c.unicode() <= 0xFF ? char(c.unicode()) : '?');
    return saida;
}

QString deLatin1(const QByteArray& bytes) {
    return QString::fromLatin1(bytes);
}

} // namespace Codificacao
