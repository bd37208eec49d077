#pragma once
// How the chart-of-accounts rules read their two databases; they never write through it.
#include "core/TPacoteDados.h"
#include <QString>
#include <QVariantMap>

class IPCASPDataAccess {
public:
    virtual ~IPCASPDataAccess() = default;

    // The complete result of a SELECT on the chart database; parameters bind by name (:UF from "UF").
    virtual TPacoteDados ExecutaSQLPCASP(const QString& SQL, const QVariantMap& Parametros = {}) = 0;
    // The same on the main database.
    virtual TPacoteDados ExecutaSQL(const QString& SQL, const QVariantMap& Parametros = {}) = 0;
};
