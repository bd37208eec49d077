#pragma once
// The generators of the execution lines of the procurement screen: works requirements, contract
// execution, fiscal documents of liquidations and payments.
#include "procurement/TGeracaoLicitacao.h"

// Line "OBRAS": the works of the adjustments selected for their requirements, of the chosen entity.
void GERA_XML_EXIGENCIAOBRAS(TGeracaoLicitacao& g, const TParametrosGeracao& p);
// Line "EXECUÇÃO DA LICITAÇÃO": the selected execution records of the chosen entity.
void GERA_XML_EXECUCAO(TGeracaoLicitacao& g, const TParametrosGeracao& p);
// Line "DOCUMENTO FISCAL": the fiscal documents of every selected liquidation, of any entity.
void GERA_XML_DOCUMENTOFISCAL(TGeracaoLicitacao& g, const TParametrosGeracao& p);
// Line "PAGAMENTOS": the selected payments, of any entity.
void GERA_XML_PAGAMENTO(TGeracaoLicitacao& g, const TParametrosGeracao& p);

// Registers the four on their lines of the screen.
void RegistraGeradoresExecucao();
