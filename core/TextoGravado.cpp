/*
 * Replaces every character above U+00FF that EquivalenteCp1252 maps with its plain-letter form,
 * and keeps every other character. Size checks and cuts are then made on that converted text.
 */
#include "core/TextoGravado.h"
#include "core/Funcoes.h"

QString TextoGravado(const QString& Texto) {
    QString saida;
    saida.reserve(Texto.size());
    for (QChar c : Texto) {
        const char* eq = c.unicode() > 0xFF ? EquivalenteCp1252(c.unicode()) : nullptr;
        if (eq)
            saida += QLatin1String(eq);
        else
            saida += c;
    }
    return saida;
}

qsizetype TamanhoGravado(const QString& Texto) {
    return TextoGravado(Texto).size();
}

QString CortaTexto(const QString& Texto, qsizetype Tamanho) {
    // A limit of zero or less gives an empty string. The cut applies to the converted text, so the
    // result can differ from Texto.left(Tamanho).
    return Tamanho <= 0 ? QString() : TextoGravado(Texto).left(Tamanho);
}
