/*
 * Holds a revenue's two balance accounts, with suffixes V and C, and a filter text for each. The
 * setters store each value as given and the getters return it unchanged. A field that is never set
 * reads back as an empty string.
 */
#pragma once
#include "core/IPCASP.h"

class TPCASPReceitaResult : public IPCASPReceitaResult {
public:
    QString CONTA_BALCO_PATRIM_V() const override { return FCONTA_BALCO_PATRIM_V; }
    QString CONTA_BALCO_PATRIM_C() const override { return FCONTA_BALCO_PATRIM_C; }
    QString FILTRO_BALCO_PATRIM_V() const override { return FFILTRO_BALCO_PATRIM_V; }
    QString FILTRO_BALCO_PATRIM_C() const override { return FFILTRO_BALCO_PATRIM_C; }
    void SetCONTA_BALCO_PATRIM_V(const QString& Valor) override { FCONTA_BALCO_PATRIM_V = Valor; }
    void SetCONTA_BALCO_PATRIM_C(const QString& Valor) override { FCONTA_BALCO_PATRIM_C = Valor; }
    void SetFILTRO_BALCO_PATRIM_V(const QString& Valor) override { FFILTRO_BALCO_PATRIM_V = Valor; }
    void SetFILTRO_BALCO_PATRIM_C(const QString& Valor) override { FFILTRO_BALCO_PATRIM_C = Valor; }

private:
    QString FCONTA_BALCO_PATRIM_V;
    QString FFILTRO_BALCO_PATRIM_V;
    QString FCONTA_BALCO_PATRIM_C;
    QString FFILTRO_BALCO_PATRIM_C;
};
