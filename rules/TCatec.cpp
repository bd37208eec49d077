#include "rules/TCatec.h"
#include <QStringList>

namespace {

bool Branco(QChar C) {
    return C.unicode() >= 1 && C.unicode() <= u' ';
}

// A delimited list: the separator or blanks end a part, a part opening with a double quote runs to the
// closing one (a doubled quote stands for one), and a separator at the very end adds an empty part.
QStringList PartesDelimitadas(const QString& Inteiro, QChar Separador) {
    // The text ends at a NUL character, as the platform's lists read it.
    const QString Texto = Inteiro.left(Inteiro.indexOf(QChar(u'\0')));
    QStringList Partes;
    const qsizetype N = Texto.size();
    qsizetype P = 0;
    while (P < N && Branco(Texto[P]))
        ++P;
    while (P < N) {
        QString Parte;
        if (Texto[P] == u'"') {
            ++P;
            while (P < N) {
                if (Texto[P] == u'"') {
                    if (P + 1 < N && Texto[P + 1] == u'"') {
                        Parte += u'"';
                        P += 2;
                        continue;
                    }
                    ++P;
                    break;
                }
                Parte += Texto[P++];
            }
        } else {
            const qsizetype Inicio = P;
            while (P < N && !Branco(Texto[P]) && Texto[P] != Separador)
                ++P;
            Parte = Texto.mid(Inicio, P - Inicio);
        }
        Partes << Parte;
        while (P < N && Branco(Texto[P]))
            ++P;
        if (P < N && Texto[P] == Separador) {
            if (P + 1 == N)
                Partes << QString();
            do
                ++P;
            while (P < N && Branco(Texto[P]));
        }
    }
    return Partes;
}

} // namespace

TCatec::TCatec(const QString& Value) {
    if (!Value.isEmpty())
        Separa(Value);
}

void TCatec::Separa(const QString& Value) {
    const QStringList Partes = PartesDelimitadas(Value, u'.');
    QString* const Campos[] = {&Categoria, &Grupo, &Modalidade, &Elemento, &Desdobro};
    for (qsizetype I = 0; I < Partes.size(); ++I) {
        if (I < 5)
            *Campos[I] = Partes[I];
        else
            Subdesdobro += Partes[I];
    }
}

QString TCatec::ToString() const {
    QString Texto = Categoria + "." + Grupo + "." + Modalidade + "." + Elemento;
    if (!Desdobro.isEmpty())
        Texto += "." + Desdobro;
    if (!Subdesdobro.isEmpty())
        Texto += "." + Subdesdobro;
    return Texto;
}

QString TCatec::ToString(TPCASPUF Uf, const QString&) const {
    return Categoria + Grupo + Modalidade + Elemento + Desdobro +
           (Subdesdobro.isEmpty() ? SubdesdobroPadrao(Uf) : Subdesdobro);
}
