/*
 * Expands the constant rows of a current-account column table into either a list of key columns or
 * an SQL select text. Campos picks the first row of the requested type whose year range holds the
 * exercise year, then the cell for the mode. Texto and Chaves expand that cell: Itens resolves
 * references to the row's other cells, and Item turns each item's notation into SQL segments. The
 * year is read through the caller's callback only when some row of the type narrows its range.
 */
#include "rules/TTabelaCampos.h"
#include <QRegularExpression>
#include <optional>

namespace {

// This prefix turns a backquoted column into a journal column.
const QString Diario = QStringLiteral("CONDIA_TCE.");
// The element code with its sub-detail; a null sub-detail reads as '00'.
const QString Elemento = QStringLiteral("CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00')");

// These are the named expressions reachable as *label*. Any other label asserts in debug builds
// and yields an empty segment.
QString Rotulo(const QString& Nome) {
    if (Nome == QLatin1String("element"))
        return Elemento + QStringLiteral(" AS CDCATEC");
    if (Nome == QLatin1String("element value"))
        return Elemento;
    Q_ASSERT_X(false, "TTabelaCampos", "unknown label");
    return {};
}

// Splits at the separator outside `names` and "texts".
QStringList Divide(const QString& Celula, QChar Separador) {
    QStringList Partes;
    QString Atual;
    QChar Aberto;
    for (const QChar C : Celula) {
        // Inside a quote, characters are copied until the same mark closes it, so a separator
        // there stays part of the item.
        if (!Aberto.isNull()) {
            if (C == Aberto)
                Aberto = QChar();
        } else if (C == u'`' || C == u'"') {
            Aberto = C;
        } else if (C == Separador) {
            Partes << Atual.trimmed();
            Atual.clear();
            continue;
        }
        Atual += C;
    }
    // A trailing empty part is kept only after a separator. So "a," gives two parts, "a" and an
    // empty one, while an empty or blank cell gives no parts.
    if (!Atual.trimmed().isEmpty() || !Partes.isEmpty())
        Partes << Atual.trimmed();
    return Partes;
}

// One item: its segments joined with a blank.
QString Item(const QString& Fonte, const TContextoCampos& Contexto) {
    QStringList Pecas;
    int I = 0;
    const int N = int(Fonte.size());
    while (I < N) {
        const QChar C = Fonte[I];
        if (C.isSpace()) {
            ++I;
        } else if (C == u'`' || C == u'"' || C == u'*') {
            // The closing mark is the next occurrence of the same character, including the
            // asterisk of *label*.
            const int Fim = int(Fonte.indexOf(C, I + 1));
            Q_ASSERT(Fim > I);
            const QString Dentro = Fonte.mid(I + 1, Fim - I - 1);
            // `COL` becomes CONDIA_TCE.COL, "text" goes in without its quotes, and *label* becomes
            // its named expression.
            Pecas << (C == u'`' ? Diario + Dentro : C == u'"' ? Dentro : Rotulo(Dentro));
            I = Fim + 1;
        } else if (Fonte.mid(I).startsWith(QStringLiteral("⟨source⟩"))) {
            Pecas << Contexto.fonte;
            I += int(QStringLiteral("⟨source⟩").size());
        } else {
            // Any other run of characters up to the next blank is copied as it stands.
            int Fim = I;
            while (Fim < N && !Fonte[Fim].isSpace())
                ++Fim;
            Pecas << Fonte.mid(I, Fim - I);
            I = Fim;
        }
    }
    return Pecas.join(u' ');
}

} // namespace

TTabelaCampos::TTabelaCampos(std::span<const TLinhaCampos> Linhas, QStringList Modos, bool AnoAntesDoModo)
    : FLinhas(Linhas), FModos(std::move(Modos)), FAnoAntesDoModo(AnoAntesDoModo) {}

bool TTabelaCampos::Tem(int Tipo) const {
    for (const TLinhaCampos& L : FLinhas)
        if (L.tipo == Tipo)
            return true;
    return false;
}

QVariant TTabelaCampos::Campos(int Tipo, const QString& Modo, const std::function<int()>& Ano,
                               const TContextoCampos& Contexto) const {
    bool PorAno = false;
    bool Existe = false;
    for (const TLinhaCampos& L : FLinhas)
        if (L.tipo == Tipo) {
            Existe = true;
            // A type depends on the year when any of its rows has a bound other than AnoMin or
            // AnoMax.
            PorAno = PorAno || L.anoDe != AnoMin || L.anoAte != AnoMax;
        }
    if (!Existe)
        return {};
    std::optional<int> Exercicio;
    // With AnoAntesDoModo the year callback runs even when the mode then proves unknown. Otherwise
    // an unknown mode returns before the year is read.
    if (PorAno && FAnoAntesDoModo)
        Exercicio = Ano();
    if (!FModos.contains(Modo))
        return {};
    if (PorAno && !Exercicio)
        Exercicio = Ano();

    for (const TLinhaCampos& L : FLinhas) {
        // Rows are tried in table order, and the first of the type whose range holds the year
        // wins. With no year dependency, the first row of the type is taken.
        if (L.tipo != Tipo || (Exercicio && (*Exercicio < L.anoDe || *Exercicio > L.anoAte)))
            continue;
        // Mode A answers with a string list, the other modes with one text. A null cell gives an
        // unassigned value.
        if (Modo == QLatin1String("A"))
            return L.a ? QVariant(Chaves(L.a)) : QVariant();
        // A mode listed in FModos but not among these letters finds no cell.
        const char* Celula = Modo == QLatin1String("S")      ? L.s
                             : Modo == QLatin1String("G")    ? L.g
                             : Modo == QLatin1String("TCES") ? L.tces
                             : Modo == QLatin1String("TCEG") ? L.tceg
                                                             : nullptr;
        return Celula ? QVariant(Texto(L, Celula, Contexto)) : QVariant();
    }
    return {};
}

QStringList TTabelaCampos::Chaves(const char* Celula) {
    QStringList Colunas;
    for (const QString& Parte : Divide(QString::fromUtf8(Celula), u','))
        Colunas << Parte.mid(1, Parte.size() - 2);
    return Colunas;
}

QStringList TTabelaCampos::Itens(const TLinhaCampos& Linha, const char* Celula,
                                 const TContextoCampos& Contexto) {
    const QString C = QString::fromUtf8(Celula);
    // "= A" qualifies each key column of the row, so `CDCATEC` becomes CONDIA_TCE.CDCATEC.
    if (C == QLatin1String("= A")) {
        QStringList Itens;
        for (const QString& Coluna : Chaves(Linha.a))
            Itens << Diario + Coluna;
        return Itens;
    }
    // The row's select cell is expanded in turn, so that cell has to hold items rather than point
    // back to itself.
    if (C == QLatin1String("= S"))
        return Itens(Linha, Linha.s, Contexto);
    if (C == QLatin1String("S less aliases")) {
        QStringList Itens = TTabelaCampos::Itens(Linha, Linha.s, Contexto);
        for (QString& I : Itens)
            I = SemApelido(I);
        return Itens;
    }
    // A cell of two double quotes, or an empty cell, gives no items and so an empty text.
    if (C == QLatin1String("\"\"") || C.isEmpty())
        return {};
    QStringList Itens;
    // Items are split at the middle dot outside quotes, and each becomes one segment-joined piece.
    for (const QString& Parte : Divide(C, u'·'))
        Itens << Item(Parte, Contexto);
    return Itens;
}

QString TTabelaCampos::Texto(const TLinhaCampos& Linha, const char* Celula, const TContextoCampos& Contexto) {
    return Itens(Linha, Celula, Contexto).join(QStringLiteral(", "));
}

QString TTabelaCampos::SemApelido(const QString& Item) {
    // First case: a trailing AS and a name, in any letter case; everything before AS is kept, so
    // "X AS CDCATEC" gives "X".
    static const QRegularExpression ComAs(QStringLiteral("\\s+AS\\s+[A-Za-z_][A-Za-z0-9_]*\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Second case: a bare name right after a closing parenthesis or END, as in "COALESCE(X, 0)
    // VALOR". The text is cut just after the parenthesis or END.
    static const QRegularExpression SemAs(QStringLiteral("(\\)|\\bEND)\\s*[A-Za-z_][A-Za-z0-9_]*\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString Resultado = Item;
    const auto M = ComAs.match(Resultado);
    if (M.hasMatch())
        return Resultado.left(M.capturedStart()).trimmed();
    const auto N = SemAs.match(Resultado);
    if (N.hasMatch() && N.captured(0).trimmed().compare(QLatin1String("END"), Qt::CaseInsensitive) != 0)
        return Resultado.left(N.capturedEnd(1)).trimmed();
    return Resultado;
}
