#pragma once
// The contract documents of the procurement screen: ajuste (contracts, or commitments standing for a
// contract), commitments under a contract, and contract amendments.
#include "procurement/TGeracaoLicitacao.h"

// Kind "CONTRATO" reports the ajustes concluded by a contract; any other kind those concluded by a
// commitment ("EMPENHO").
void GERA_XML_AJUSTE(TGeracaoLicitacao& g, const TParametrosGeracao& p, const QString& tipo);
void GERA_XML_EMPENHO(TGeracaoLicitacao& g, const TParametrosGeracao& p);
void GERA_XML_TERMOADITIVO(TGeracaoLicitacao& g, const TParametrosGeracao& p);

// Offers lines 5 to 8 of the screen, each with its schema name and, for the ajuste, its kind.
void RegistraGeradoresContratos();
