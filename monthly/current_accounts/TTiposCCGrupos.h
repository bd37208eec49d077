#pragma once
// The record kinds declared by group, each group in its own file; TTiposRegistroCC::PorTag asks them in
// turn. Each answers nullptr for a tag it does not hold.
#include "monthly/current_accounts/TTiposRegistroCC.h"

const TTipoRegistroCC* TiposCCDisponibilidade(int tag, const TFormaCC& forma);      // kinds 2, 3
const TTipoRegistroCC* TiposCCReceita(int tag, const TFormaCC& forma);              // kinds 4 to 6
const TTipoRegistroCC* TiposCCOrcamento(int tag, const TFormaCC& forma);            // kinds 7, 8
const TTipoRegistroCC* TiposCCEmpenho(int tag, const TFormaCC& forma);              // kind 9
const TTipoRegistroCC* TiposCCMovimentoEmpenho(int tag, const TFormaCC& forma);     // kinds 10, 11, 14
const TTipoRegistroCC* TiposCCCronograma(int tag, const TFormaCC& forma);           // kind 12
const TTipoRegistroCC* TiposCCRestosPagar(int tag, const TFormaCC& forma);          // kinds 15 to 17
const TTipoRegistroCC* TiposCCArrecadacao(int tag, const TFormaCC& forma);          // kind 18
const TTipoRegistroCC* TiposCCAdiantamento(int tag, const TFormaCC& forma);         // kinds 19 to 21
const TTipoRegistroCC* TiposCCConvenio(int tag, const TFormaCC& forma);             // kinds 22 to 24
const TTipoRegistroCC* TiposCCContrato(int tag, const TFormaCC& forma);             // kind 25
const TTipoRegistroCC* TiposCCDotacao(int tag, const TFormaCC& forma);              // kinds 26, 27
const TTipoRegistroCC* TiposCCEmpenhoEmitido(int tag, const TFormaCC& forma);       // kinds 28, 29
const TTipoRegistroCC* TiposCCOrgaoRecebedor(int tag, const TFormaCC& forma);       // kind 30
const TTipoRegistroCC* TiposCCTransfPrevidenciaria(int tag, const TFormaCC& forma); // kind 31
const TTipoRegistroCC* TiposCCCronogramas(int tag, const TFormaCC& forma);          // kinds 33, 34
const TTipoRegistroCC* TiposCCAntecipacaoReceita(int tag, const TFormaCC& forma);   // kind 35
const TTipoRegistroCC* TiposCCContrapartida(int tag, const TFormaCC& forma);        // kind 36
const TTipoRegistroCC* TiposCCContratosGestao(int tag, const TFormaCC& forma);      // kinds 37, 38

class TConstrutorRegistroCC;
// Kind 4's first step: the journal's revenue codes of the revenue kinds cut to eight digits.
void CorrigeCodigosReceita(TConstrutorRegistroCC& c);
