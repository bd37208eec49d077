#pragma once
// Lifts the journal ("TDO") or period ("TRA") lock of an entity, or of every sending entity, for one
// step and puts the remembered date back on every way out of it, errors included.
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
    QString tipo_, empresa_, anterior_;
    bool todas_;
    bool reposta_ = false;
};
