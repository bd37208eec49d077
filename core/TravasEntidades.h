#pragma once
// Each entity's own journal ("TDO") or period ("TRA") lock, beside the lock steps of TDM.h, which lift
// and put back one date for all: a step over every sending entity puts each one's own date back.
#include <QDate>
#include <QMap>
#include <QString>

// The locks TIRA_TRAVA_EMPRESA lifts, by entity number (an entity without one is absent).
QMap<int, QDate> TravasEntidades(const QString& tipo, const QString& empresa, bool todas);
// Every entity gets its own date again, unless a later one was set meanwhile.
void RepoeTravasEntidades(const QString& tipo, const QMap<int, QDate>& travas);
