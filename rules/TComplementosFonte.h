#pragma once
// The funding-source complements allowed for a national source, as item texts and codes, and the fill
// of a pick list with them.
#include <QObject>
#include <QString>
#include <QStringList>

class TComplementosFonte {
public:
    explicit TComplementosFonte(const QString& Exercicio);

    struct TItens {
        QStringList textos, codigos;
        bool achou = false; // the source has complements of its own
    };
    // Tipo "R" revenue or "D" expense; Indicador 8 adds the pension complements to the unbound sources.
    TItens ItensFonte(const QString& FonteSTN, const QString& Tipo, const QString& Funcao,
                      const QString& Codre, int Indicador) const;
    TItens ItensFonteSTN(const QString& FonteSTN, int Indicador) const;

    // False, the target untouched, for a blank source; any failure answers false and leaves the target
    // as it was (it is filled once, at the end).
    bool CarregaComplementoFonte(QObject* Controle, const QString& FonteSTN, const QString& Tipo,
                                 const QString& Funcao, const QString& Codre, int Indicador) const;
    bool CarregaComplementoFonteSTN(QObject* Controle, const QString& FonteSTN, int Indicador) const;

private:
    QString FExercicio;
};
