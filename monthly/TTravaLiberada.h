#pragma once
// Lifts the journal ("TDO") or period ("TRA") lock of an entity, or of every sending entity, for one
// step and puts each entity's own date back on every way out of it, errors included.
#include <QDate>
#include <QMap>
#include <QString>

class TTravaLiberada {
public:
    TTravaLiberada(const QString& tipo, const QString& empresa, bool todas);
    // Puts the lock back when repoe() was not called; an error then is shown, never thrown.
    ~TTravaLiberada();
    TTravaLiberada(const TTravaLiberada&) = delete;
    TTravaLiberada& operator=(const TTravaLiberada&) = delete;

    // Puts the lock back now (once); a database error reaches the caller.
    void repoe();
    QString anterior() const { return anterior_; } // "dd/MM/yyyy", empty when there was none

private:
    QString tipo_, anterior_;
    QMap<int, QDate> travas_; // each entity's own lock before the step
    bool reposta_ = false;
};
