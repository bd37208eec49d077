#pragma once
// The one exception of the data layer: Firebird's text and codes plus the SQL that failed.
#include <QString>
#include <stdexcept>

// The Portuguese text of any failure of ours: every exception of the program carries it as UTF-8.
QString TextoDoErro(const std::exception& e);

class TErroBanco : public std::runtime_error {
public:
    TErroBanco(const QString& mensagem, const QString& sql = {}, int sqlCode = 0, long gdsCode = 0);
    QString mensagem() const { return mensagem_; }
    QString sql() const { return sql_; }
    int sqlCode() const { return sqlCode_; }
    long gdsCode() const { return gdsCode_; }

private:
    QString mensagem_;
    QString sql_;
    int sqlCode_;
    long gdsCode_;
};
