#pragma once
// The text of the bidding-document queries: fixed SQL with named parameters, and the values to bind.
#include <QString>
#include <QVariantMap>

struct TTextoConsulta {
    QString sql;
    QVariantMap parametros;
};

inline const QString kTipoLicRegistroPrecoSim =
    QStringLiteral("LICITACAO-REGISTRO-PRECOS-SIM-TODAS-MODALIDADES");
inline const QString kTipoLicRegistroPrecoNao =
    QStringLiteral("LICITACAO-REGISTRO-PRECOS-NAO-TODAS-MODALIDADES-MENOS-INTERNACIONAL");
inline const QString kTipoLicContratacaoDireta =
    QStringLiteral("LICITACAO-REGISTRO-PRECOS-NAO-CONTRATACAO-DIRETA");

class TZELTRA_LicSQL {
public:
    // The processes of one document kind and entity selected for the next file ("X"); an unknown kind
    // selects nothing, an empty entity binds -1.
    static TTextoConsulta sql_lic(const QString& vTipoDocumento, const QString& vEMPRESA);
    // State and federal agreements and financing contracts of the process's funding declaration.
    static TTextoConsulta sql_convenioEstadualLic(const QString& vNUMLIC);
    static TTextoConsulta sql_convenioFederalLic(const QString& vNUMLIC);
    static TTextoConsulta sql_financiamentoLic(const QString& vNUMLIC);
    // The process kind: TIPOLIC "LOTE", "GLOBAL" or "ITEM".
    static TTextoConsulta sql_tipoLic(const QString& vNUMLIC);
    // The lotes (or items, or the one global lote) of a process with their expense classification; an
    // unknown kind gives an empty text.
    static TTextoConsulta sql_loteItemFicha(const QString& vTipoLic, const QString& vNUMLIC);
    // The items of one lote with their price quotations; with "S" an item-kind process keeps only
    // positive prices.
    static TTextoConsulta sql_loteItemFichaCotacao(const QString& _TEMORCAMENTO, const QString& vTipoLic,
                                                   const QString& vNUMLIC, const QString& vITEMP);
    // Kinds of works and places of the works for one lote of a process.
    static TTextoConsulta sql_infoObrasLic(const QString& vNUMLIC, const QString& vITEMP);
    static TTextoConsulta sql_localizacaoObrasLic(const QString& vNUMLIC, const QString& vITEMP);
    // The publications of a process, with the court's vehicle code.
    static TTextoConsulta sql_publicacaoLic(const QString& vNUMLIC);
    // The bidders of the latest session, natural persons first, with their administrator and whether they
    // won a lote (CODIF_SOCIOS_ADM).
    static TTextoConsulta sql_forLic(const QString& vNUMLIC);
    // The partners of one bidder, natural persons first.
    static TTextoConsulta sql_forSociosAdministradoresLic(const QString& vNUMLIC, const QString& vCODIF);
    // One bidder's result per lote: from the final classification, or from its proposals of every session.
    static TTextoConsulta sql_classFinalFor(const QString& vNUMLIC, const QString& vCODIF);
    static TTextoConsulta sql_classPropostaFor(const QString& vNUMLIC, const QString& vCODIF);
    // The committee members and the committees' designation acts.
    static TTextoConsulta sql_membrosComissaoLic(const QString& vNUMLIC);
    static TTextoConsulta sql_portariaComissaoLic(const QString& vNUMLIC);
    // Performance certificates and appeals of the latest session; economic indices of the process.
    static TTextoConsulta sql_atestadoDesempenhoLic(const QString& vNUMLIC);
    static TTextoConsulta sql_indicesEconomicosLic(const QString& vNUMLIC);
    static TTextoConsulta sql_recursosLic(const QString& vNUMLIC);
    // The largest batch of the bidding documents so far (column LOTEENVIO_TCE, null when none).
    static TTextoConsulta sql_maxLoteEnvioTCE();
};
