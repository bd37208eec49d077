#pragma once
// The document lines of the procurement screen and the generators behind them. The bidding documents
// register their own generators here; the contract and execution generators fill their lines once they
// exist, and the screen offers only the lines that have one.
#include "procurement/TGeracaoLicitacao.h"
#include <functional>
#include <map>
#include <vector>

struct TLinhaDocumentoLicitacao {
    QString texto;          // a text beginning with "//" is a group head
    bool licitacao = false; // one of the three bidding documents (offered with COMPRAS)
};

// The fourteen lines of the screen's check list, in order.
const std::vector<TLinhaDocumentoLicitacao>& LinhasDocumentosLicitacao();

using TGeradorLicitacao = std::function<void(TGeracaoLicitacao&, const TParametrosGeracao&)>;
// Line index -> generator; the entries that exist.
std::map<int, TGeradorLicitacao>& GeradoresLicitacao();

// The price-registration adhesion document (line 1).
void GERA_XML_LIC_REG_SIM(TGeracaoLicitacao& g, const TParametrosGeracao& p);

// The bidding-process document of every modality (line 2).
void GERA_XML_LIC_REG_NAO1(TGeracaoLicitacao& g, const TParametrosGeracao& p);

// The direct-contracting document (line 3).
void GERA_XML_LIC_DISP_INEX(TGeracaoLicitacao& g, const TParametrosGeracao& p);

// Registers the bidding documents built here and the contract documents.
void RegistraGeradoresLicitacao();
