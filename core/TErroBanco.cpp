/*
 * Keeps Firebird's message, the failing SQL and its codes, and shows errors through
 * TrataErroBanco.
 */
#include "core/TErroBanco.h"
#include "core/TrataErroBanco.h"

TErroBanco::TErroBanco(const QString& mensagem, const QString& sql, int sqlCode, long gdsCode)
    : TErroZeltra(mensagem), sql_(sql), sqlCode_(sqlCode), gdsCode_(gdsCode) {}

void TErroBanco::mostra() const {
    TrataErroBanco(mensagem());
}
