#include "core/TErroBanco.h"

QString TextoDoErro(const std::exception& e) { return QString::fromUtf8(e.what()); }

TErroBanco::TErroBanco(const QString& mensagem, const QString& sql, int sqlCode, long gdsCode)
    : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem), sql_(sql), sqlCode_(sqlCode),
      gdsCode_(gdsCode) {}
