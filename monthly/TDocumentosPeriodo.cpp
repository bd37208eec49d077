/*
 * Decides whether a period offers a kind of document from the exercise year, month and package.
 */
#include "monthly/TDocumentosPeriodo.h"

bool PeriodoOferece(const TPeriodoDocumentos& periodo, TDocumentoRodada tipo, const TFasesMensais& fases) {
    if (!DocumentoDisponivel(tipo, fases))
        return false;
    const bool desde2024 = periodo.exercicio >= 2024;
    // Only months 13 and 14 are closing, so mes 0 and pacote -1 restrict nothing.
    const bool encerramento = periodo.mes == 13 || periodo.mes == 14;
    switch (tipo) {
    case TDocumentoRodada::Cadastros:
        return periodo.mes != 14;
    case TDocumentoRodada::ContaContabil:
    case TDocumentoRodada::ContaCorrente:
        return !desde2024;
    case TDocumentoRodada::Conciliacao:
        return !desde2024 && !encerramento && periodo.pacote != 1;
    case TDocumentoRodada::Previdencia:
        return !encerramento && periodo.pacote != 1;
    }
    return false;
}
