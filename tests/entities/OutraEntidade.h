#pragma once
// Entity 4, served by other software, with staged registers marked for March (one row of each table) and
// an unmarked supplier: tests/data/entities/reenvio_entidade_outra.sql.
#include "core/TConsulta.h"
#include "tests/support/BancoTeste.h"
#include <QFile>
#include <QRegularExpression>

inline void InsereOutraEntidade(TConexao& conexao) {
    QFile f(DadosTeste(QStringLiteral("entities/reenvio_entidade_outra.sql")));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("reenvio_entidade_outra.sql");
    QString texto = QString::fromUtf8(f.readAll());
    texto.remove(QRegularExpression(QStringLiteral("^--[^\n]*\n"), QRegularExpression::MultilineOption));
    for (const QString& comando : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (comando.trimmed().isEmpty())
            continue;
        TConsulta q(conexao, comando.trimmed());
        q.executa();
    }
}
