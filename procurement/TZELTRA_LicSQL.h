#pragma once
// The text of the bidding-document queries: fixed SQL with named parameters, and the values to bind.
#include <QString>
#include <QVariantMap>

struct TTextoConsulta {
    QString sql;
    QVariantMap parametros;
};

inline const QString kTipoLicRegistroPrecoSim = QStringLiteral("LICITACAO-REGISTRO-PRECOS-SIM-TODAS-MODALIDADES");
inline const QString kTipoLicRegistroPrecoNao =
    QStringLiteral("LICITACAO-REGISTRO-PRECOS-NAO-TODAS-MODALIDADES-MENOS-INTERNACIONAL");
inline const QString kTipoLicContratacaoDireta = QStringLiteral("LICITACAO-REGISTRO-PRECOS-NAO-CONTRATACAO-DIRETA");

class TZELTRA_LicSQL {
public:
    // The processes of one document kind and entity selected for the next file ("X"); an unknown kind
    // selects nothing, an empty entity binds -1.
    static TTextoConsulta sql_lic(const QString& vTipoDocumento, const QString& vEMPRESA);
    // The largest batch of the bidding documents so far (column LOTE, 0 when none).
    static TTextoConsulta sql_maxLoteEnvioTCE();
};
