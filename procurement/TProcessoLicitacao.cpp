/*
 * Reads one column of a bidding process and, when it is blank, reports it through vazio with the
 * given article and label, then returns a filler instead of the value: the caller's marker for
 * text, 0 for numbers, "0001-01-01" for dates. Non-blank text is returned untrimmed.
 */
#include "procurement/TProcessoLicitacao.h"

QString TProcessoLicitacao::texto(const QString& coluna, const QString& artigo, const QString& rotulo,
                                  const QString& marcador) const {
    const QString v = texto(coluna);
    if (!v.trimmed().isEmpty())
        return v;
    vazio(artigo, rotulo);
    return marcador;
}

qint64 TProcessoLicitacao::inteiro(const QString& coluna, const QString& artigo,
                                   const QString& rotulo) const {
    const QString v = texto(coluna);
    // A value with no digit counts as blank; otherwise InteiroDigitos converts it, given the
    // column and proclic().
    if (DigitosLicitacao(v).isEmpty()) {
        vazio(artigo, rotulo);
        return 0;
    }
    return InteiroDigitos(v, coluna, proclic());
}

int TProcessoLicitacao::inteiro32(const QString& coluna, const QString& artigo, const QString& rotulo) const {
    const QString v = texto(coluna);
    if (DigitosLicitacao(v).isEmpty()) {
        vazio(artigo, rotulo);
        return 0;
    }
    return Inteiro32Digitos(v, coluna, proclic());
}

QString TProcessoLicitacao::data(const QString& coluna, const QString& artigo, const QString& rotulo) const {
    // An empty result from DataLicitacao, for a missing or unreadable date, takes the blank path.
    const QString d = DataLicitacao(valor(coluna), coluna);
    if (!d.isEmpty())
        return d;
    vazio(artigo, rotulo);
    return QStringLiteral("0001-01-01");
}
