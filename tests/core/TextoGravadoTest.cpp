// Texts cut and measured as the document file holds them, after the common writer's plain letters.
#include "core/TextoGravado.h"
#include "core/GravaArquivoXML.h"
#include <gtest/gtest.h>

namespace {

// The value the common writer gives <R> for `texto`, as a schema counts it (its escapes read back).
QByteArray Gravado(const QString& texto) {
    // Wraps the text in one <R> element after an XML declaration, so the bytes between the tags
    // are exactly what the writer produces for the text.
    const QByteArray bytes =
        ConteudoArquivoXML({QStringLiteral("<?xml version=\"1.0\"?>"), "<R>" + texto + "</R>"});
    const qsizetype inicio = bytes.indexOf("<R>") + 3;
    // Only &lt; and &gt; are turned back into single bytes, so everything else is counted as the
    // writer wrote it.
    return bytes.mid(inicio, bytes.indexOf("</R>") - inicio).replace("&lt;", "<").replace("&gt;", ">");
}

TEST(TextoGravado, CountsWhatTheWriterWritesForEveryCharacterItMaps) {
    int mapeados = 0;
    // Walks each BMP code point above Latin-1 and skips those TextoGravado leaves unchanged. For
    // each one it replaces, the replacement (in Latin-1) must equal the writer's bytes, and
    // TamanhoGravado must equal their count. The final count fixes how many characters the table
    // maps.
    for (char16_t u = 0x100; u < 0xFFFF; ++u) {
        const QString c(QChar{u});
        const QString gravado = TextoGravado(c);
        if (gravado == c)
            continue;
        ++mapeados;
        EXPECT_EQ(gravado.toLatin1(), Gravado(c)) << int(u);
        EXPECT_EQ(TamanhoGravado(c), Gravado(c).size()) << int(u);
    }
    EXPECT_EQ(mapeados, 27);
}

TEST(TextoGravado, ACutTextStaysWithinItsLimitOnceWritten) {
    const QString a99(99, QLatin1Char('a'));
    struct Caso {
        const char* nome;
        QString texto;
        qsizetype limite;
        QString esperado;
    };
    // The expected values show the text is first mapped to its written letters and then cut to the
    // limit. An ellipsis ending at position 100 becomes "...", which is cut to a single '.'. A
    // typographic quote becomes one apostrophe, so 1 + 99 fills 100 and the trailing 'b' is
    // dropped. Accented Latin-1 letters count one byte each.
    const Caso casos[] = {
        {"plain text of its limit", QString(100, QLatin1Char('a')), 100, QString(100, QLatin1Char('a'))},
        {"ellipsis at the limit", a99 + QChar(0x2026), 100, a99 + QLatin1Char('.')},
        {"euro at the limit", a99 + QChar(0x20AC), 100, a99 + QLatin1Char('E')},
        {"ellipsis well inside", QStringLiteral("Obra") + QChar(0x2026), 100, QStringLiteral("Obra...")},
        {"accented Latin-1 letters count one each", QString::fromUtf8("Aquisição"), 9,
         QString::fromUtf8("Aquisição")},
        {"typographic quote counts one", QString(QChar(0x2019)) + a99 + QLatin1Char('b'), 100,
         QLatin1Char('\'') + a99},
        {"no room", QStringLiteral("texto"), 0, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString cortado = CortaTexto(c.texto, c.limite);
        EXPECT_EQ(cortado, c.esperado);
        EXPECT_LE(Gravado(cortado).size(), c.limite);
    }
}

} // namespace
