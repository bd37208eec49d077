#pragma once
// The five reports of a document's data over the rows of CarregaXMLRelatorio: registers, current
// accounts by account or by kind, trial balance and planning documents.
#include "components/TRelatorio.h"
#include <QString>

enum class TRelatorioXML { CADASTROS, RELATORIO_CONTA, RELATORIO_TAG, CONTA_CONTABIL, PLANEJAMENTO };

// The report's name, its layout with the file name in its title (PPXML1 to PPXML5) and, for planning
// documents, the kind (PPTIPO).
TRelatorio RelatorioXML(TRelatorioXML tipo, const QString& arquivo, const QString& tipoPlanejamento = {});

// The order of the rows for each report ("TAG;CAMPOS;CORRENTE", "CONTA", "TAG;CORRENTE").
QString IndiceRelatorioXML(TRelatorioXML tipo);

// PPTIPO of a planning document by its file name: the last of PPA_INICIAL, LDO_INICIAL, LOA_INICIAL,
// PPA_MES, LDO_MES, LOA_MES that the upper-cased name contains, as "PPA INICIAL" ... "LOA ATUAL".
QString TipoPlanejamentoXML(const QString& arquivo);
