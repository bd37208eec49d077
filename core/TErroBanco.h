#pragma once
// The one exception of the data layer: Firebird's text and codes plus the SQL that failed.
// mensagem() is Firebird's own text for its errors; mostra() shows it in Portuguese.
#include "core/TErroZeltra.h"

class TErroBanco : public TErroZeltra {
public:
    TErroBanco(const QString& mensagem, const QString& sql = {}, int sqlCode = 0, long gdsCode = 0);
    QString sql() const { return sql_; }
    int sqlCode() const { return sqlCode_; }
    long gdsCode() const { return gdsCode_; }
    // Through TrataErroBanco: the Portuguese text of a recognised Firebird error; a deadlock ends the
    // program.
    void mostra() const override;

private:
    QString sql_;
    int sqlCode_;
    long gdsCode_;
};
