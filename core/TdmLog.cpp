/*
 * Writes audit rows to LOG_DB through one TdmLog, registered through DefineDmLog. The free
 * GravaLogAcao and GravaLogAtualizacao forward to it and do nothing when none is set. Every row
 * passes through grava, which looks up the user's CPF, cuts texts to column sizes, then inserts
 * and commits in a transaction of its own on the log's own connection. TextoAtualizacao turns a
 * row delta into the LOG text.
 */
#include "core/TdmLog.h"
#include "core/TConsulta.h"
#include "core/TEscopoTransacao.h"
#include <QCoreApplication>
#include <QFileInfo>

#ifndef ZELTRA_VERSAO
// A build without the macro stores this placeholder in LOG_DB.VERSAO.
#define ZELTRA_VERSAO "0.0.0.0"
#endif

namespace {

// Indexed by int(TAcaoLog), so it must list exactly the enum's names in declaration order. A new
// enumerator needs its name at the same position here.
constexpr const char* nomesAcao[] = {"INCLUIU",  "ALTEROU", "EXCLUIU",  "EXECUTOU", "ENTROU",
                                     "SAIU",     "SQL",     "ERRO",     "MSG",      "LAYOUT",
                                     "IMPLANTA", "TERMO",   "AUTORIZA", "BACKUP"};

// A function-local static, so there is one pointer for the whole program. Nothing here deletes
// what it points to; DefineDmLog only stores it.
TdmLog*& atual() {
    static TdmLog* log = nullptr;
    return log;
}

// Null shows as "(nulo)", dates as day/month/year, and binary data as its byte count only, so a
// blob never lands in the LOG text.
QString textoValor(const QVariant& v) {
    if (v.isNull())
        return QStringLiteral("(nulo)");
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::QByteArray:
        return QStringLiteral("(binário, %1 bytes)").arg(v.toByteArray().size());
    default:
        return v.toString();
    }
}

QString linha(const QString& campo, const QVariant& valor) {
    return campo + QStringLiteral(": ") + textoValor(valor);
}

// Column sizes of LOG_DB: a long install path must not cost the row.
constexpr int tamUsuario = 255;
constexpr int tamCaminho = 255;
constexpr int tamPrograma = 100;
constexpr int tamTabela = 60;

} // namespace

// No bounds check: the enum value is used directly as the array index.
QString NomeAcaoLog(TAcaoLog acao) {
    return QString::fromLatin1(nomesAcao[int(acao)]);
}

TdmLog::TdmLog(const TParametrosConexao& parametros) {
    conexao_.setParametros(parametros);
}

// For example, a modification with key ID=1 in which NOME went from "A" to "B" gives "ID: 1",
// "---[ Campo(s) Alterado(s) ]---" and "NOME: A -> B", joined by CRLF. Key names are upper-cased;
// field names are kept as given. Unchanged fields are left out only for a modification.
QString TdmLog::TextoAtualizacao(const TDeltaRegistro& delta, TTipoAtualizacao tipo) {
    // The key identifies the row as it was; an insertion has only new values.
    const bool usaNovos = tipo == TTipoAtualizacao::Insercao;
    QStringList linhas;
    for (const QString& chave : delta.chaves)
        linhas << linha(chave.toUpper(), usaNovos ? delta.novo(chave) : delta.antigo(chave));
    switch (tipo) {
    case TTipoAtualizacao::Insercao:
        linhas << QStringLiteral("---[ Registro Incluído ]---");
        for (const QString& campo : delta.campos)
            linhas << linha(campo, delta.novo(campo));
        break;
    case TTipoAtualizacao::Modificacao:
        linhas << QStringLiteral("---[ Campo(s) Alterado(s) ]---");
        for (const QString& campo : delta.campos)
            if (delta.alterado(campo))
                linhas << linha(campo, delta.antigo(campo)) + QStringLiteral(" -> ") +
                              textoValor(delta.novo(campo));
        break;
    case TTipoAtualizacao::Exclusao:
        linhas << QStringLiteral("---[ Registro Excluído ]---");
        for (const QString& campo : delta.campos)
            linhas << linha(campo, delta.antigo(campo));
        break;
    }
    return linhas.join(QStringLiteral("\r\n"));
}

void TdmLog::GravaLogAcao(const QString& usuario, const QString& texto, TAcaoLog acao, const QString& sql) {
    grava(usuario, acao, {}, texto, sql);
}

void TdmLog::GravaLogAtualizacao(const QString& usuario, const QString& tabela, const TDeltaRegistro& delta,
                                 TTipoAtualizacao tipo) {
    // Any type other than insertion or deletion is logged as ALTEROU.
    const TAcaoLog acao = tipo == TTipoAtualizacao::Insercao   ? TAcaoLog::INCLUIU
                          : tipo == TTipoAtualizacao::Exclusao ? TAcaoLog::EXCLUIU
                                                               : TAcaoLog::ALTEROU;
    // The table name is trimmed and upper-cased here; grava then cuts it to 60 characters.
    grava(usuario, acao, tabela.trimmed().toUpper(), TextoAtualizacao(delta, tipo), {});
}

// An empty user skips the query and yields no CPF. A row whose LOGIN equals the text returns its
// CPF at once. Otherwise the result is the first non-empty CPF among the matching rows, or empty
// when nothing matches, which grava stores as NULL.
QString TdmLog::cpfDoUsuario(const QString& usuario) {
    if (usuario.isEmpty())
        return {};
    // Callers pass the login (saving a register) or the user's name (procurement sends): a login wins.
    // The cast keeps a name longer than the columns from failing as a truncation.
    TConsulta q(conexao_,
                QStringLiteral("SELECT LOGIN, CPF FROM USUARIOS WHERE LOGIN = CAST(:USUARIO AS VARCHAR(255)) "
                               "OR NOME = CAST(:USUARIO AS VARCHAR(255))"));
    q.setParam(QStringLiteral("USUARIO"), usuario);
    QString cpf;
    for (q.abre(); !q.eof(); q.proximo()) {
        if (q.texto(QStringLiteral("LOGIN")) == usuario)
            return q.texto(QStringLiteral("CPF"));
        if (cpf.isEmpty())
            cpf = q.texto(QStringLiteral("CPF"));
    }
    return cpf;
}

void TdmLog::grava(const QString& usuario, TAcaoLog acao, const QString& tabela, const QString& log,
                   const QString& sql) {
    // The name is trimmed and cut before the lookup, so the CPF search and the stored USUARIO use
    // the same text.
    const QString nome = usuario.trimmed().left(tamUsuario);
    QString caminho, programa;
    // Without a QCoreApplication instance, path and program name stay empty.
    if (QCoreApplication::instance()) {
        caminho = QCoreApplication::applicationDirPath();
        programa = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    }
    // The lookup runs on the log connection before this row's transaction is opened.
    const QString cpf = cpfDoUsuario(nome);

    // Each row gets its own transaction and is committed at once, independent of the main
    // connection's transaction.
    TEscopoTransacao transacao(conexao_);
    TConsulta ins(conexao_,
                  QStringLiteral("INSERT INTO LOG_DB (USUARIO, CPF, ACAO, TABELA, LOG, SQL, CAMINHO, "
                                 "PROGRAMA, VERSAO) VALUES (:USUARIO, :CPF, :ACAO, :TABELA, :LOG, :SQL, "
                                 ":CAMINHO, :PROGRAMA, :VERSAO)"));
    ins.setParam(QStringLiteral("USUARIO"), nome);
    // Empty CPF and SQL are stored as NULL rather than as empty strings.
    ins.setParam(QStringLiteral("CPF"), cpf.isEmpty() ? QVariant() : QVariant(cpf));
    ins.setParam(QStringLiteral("ACAO"), NomeAcaoLog(acao));
    ins.setParam(QStringLiteral("TABELA"), tabela.left(tamTabela));
    // LOG is passed whole; only the columns sized above are cut.
    ins.setParam(QStringLiteral("LOG"), log);
    ins.setParam(QStringLiteral("SQL"), sql.isEmpty() ? QVariant() : QVariant(sql));
    ins.setParam(QStringLiteral("CAMINHO"), caminho.left(tamCaminho));
    ins.setParam(QStringLiteral("PROGRAMA"), programa.left(tamPrograma));
    ins.setParam(QStringLiteral("VERSAO"), QStringLiteral(ZELTRA_VERSAO));
    ins.executa();
    transacao.commit();
}

// The caller keeps ownership. Passing null turns audit logging off.
void DefineDmLog(TdmLog* log) {
    atual() = log;
}
TdmLog* DmLog() {
    return atual();
}

void GravaLogAcao(const QString& usuario, const QString& texto, TAcaoLog acao, const QString& sql) {
    // With no registered log this call is a no-op, so code can log whether or not a TdmLog exists.
    if (TdmLog* log = DmLog())
        log->GravaLogAcao(usuario, texto, acao, sql);
}

void GravaLogAtualizacao(const QString& usuario, const QString& tabela, const TDeltaRegistro& delta,
                         TTipoAtualizacao tipo) {
    if (TdmLog* log = DmLog())
        log->GravaLogAtualizacao(usuario, tabela, delta, tipo);
}
