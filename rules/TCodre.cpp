/*
 * Drops the dots from the revenue code and cuts it to the length the state gives it in that year.
 */
#include "rules/TCodre.h"
#include "core/Funcoes.h"

QString TCodre::ToString(TPCASPUF Uf, const QString& _Exerc) const {
    const int Ano = TextoParaInteiro(_Exerc);
    return QString(Codre).remove(u'.').left(TamanhoCodreUF(Uf, Ano));
}
