#pragma once
// The audit log (table LOG_DB). It writes on a connection of its own, so a row stays
// even when the main connection's transaction is rolled back.
#include "core/TClientDataSet.h"
#include "core/TConexao.h"
#include <QString>

enum class TAcaoLog {
    INCLUIU,
    ALTEROU,
    EXCLUIU,
    EXECUTOU,
    ENTROU,
    SAIU,
    SQL,
    ERRO,
    MSG,
    LAYOUT,
    IMPLANTA,
    TERMO,
    AUTORIZA,
    BACKUP
};

// The name stored in LOG_DB.ACAO.
QString NomeAcaoLog(TAcaoLog acao);

class TdmLog {
public:
    // parametros: the exercise database; the connection opens on the first row written.
    explicit TdmLog(const TParametrosConexao& parametros);
    TdmLog(const TdmLog&) = delete;
    TdmLog& operator=(const TdmLog&) = delete;

    // Each row is committed at once; a failed insert throws TErroBanco.
    void GravaLogAcao(const QString& usuario, const QString& texto, TAcaoLog acao, const QString& sql = {});
    void GravaLogAtualizacao(const QString& usuario, const QString& tabela, const TDeltaRegistro& delta,
                             TTipoAtualizacao tipo);

    // The LOG text of an applied row: key values, header line, field values.
    static QString TextoAtualizacao(const TDeltaRegistro& delta, TTipoAtualizacao tipo);

private:
    QString cpfDoUsuario(const QString& usuario);
    void grava(const QString& usuario, TAcaoLog acao, const QString& tabela, const QString& log,
               const QString& sql);

    TConexao conexao_{QStringLiteral("log")};
};

// The audit log in force; null when none was created (then nothing is logged).
void DefineDmLog(TdmLog* log);
TdmLog* DmLog();

void GravaLogAcao(const QString& usuario, const QString& texto, TAcaoLog acao, const QString& sql = {});
void GravaLogAtualizacao(const QString& usuario, const QString& tabela, const TDeltaRegistro& delta,
                         TTipoAtualizacao tipo);
