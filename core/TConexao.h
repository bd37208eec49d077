#pragma once
// A Firebird attachment: a database file through the embedded engine, or "host:path" through a server.
// Statements outside an explicit transaction run each in a read-committed transaction of their own.
#include <QString>
#include <memory>
#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
} // namespace Firebird

struct TParametrosConexao {
    QString banco; // file path, or host:path
    QString usuario = "SYSDBA";
    QString senha; // from the settings; the embedded engine ignores it
    QString charset = "WIN1252";
    QString papel;
};

class TTransacao;
class TConsulta;

class TConexao {
public:
    explicit TConexao(QString nome = {});
    ~TConexao();
    TConexao(const TConexao&) = delete;
    TConexao& operator=(const TConexao&) = delete;

    QString nome() const { return nome_; }
    const TParametrosConexao& parametros() const { return parametros_; }
    // Takes effect at the next connect.
    void setParametros(const TParametrosConexao& p) { parametros_ = p; }

    void conectar();
    void desconectar(); // rolls back an open explicit transaction
    bool conectado() const { return att_ != nullptr; }
    // Changes at each connect, so prepared statements know to prepare again.
    int geracao() const { return geracao_; }
    void setConectado(bool sim) { sim ? conectar() : desconectar(); }

    // The explicit transaction: one at a time, begun only when none is open.
    bool emTransacao() const { return tra_ != nullptr; }
    std::unique_ptr<TTransacao> iniciaTransacao();

    // One-shot helpers over TConsulta.
    int executa(const QString& sql);
    // " PLAN SORT (alias INDEX (indice))" for a statement that reads one table, where the database has that
    // index; empty (the optimiser's plan) where it has not.
    QString planoOrdenado(const QString& alias, const QString& indice);

    // Data-layer internals.
    Firebird::IAttachment* attachment(); // connects on first use
    Firebird::ITransaction* transacaoExplicita() const { return tra_; }
    // A read-committed transaction of its own, for a statement outside the explicit one.
    Firebird::ITransaction* novaTransacao();
    void encerrouTransacao(TTransacao* t);
    // Statements on this connection: released before it detaches, so none outlives its attachment.
    void registra(TConsulta* q) { consultas_.push_back(q); }
    void desregistra(TConsulta* q);
    void fechaCursoresExplicitos();

private:
    friend class TTransacao;
    QString nome_;
    TParametrosConexao parametros_;
    Firebird::IAttachment* att_ = nullptr;
    Firebird::ITransaction* tra_ = nullptr;
    TTransacao* donaTransacao_ = nullptr;
    int geracao_ = 0;
    std::vector<TConsulta*> consultas_;
};

// The embedded engine's page cache for a local database file. The engine's default (2048 pages) holds a few
// per cent of a city's journal, so a file larger than it gets a page per page of the file, up to
// kBytesCacheLocal counted in the file's own page size: each file the program opens keeps its cache for the
// whole session.
inline constexpr qint64 kPaginasCachePadrao = 2048;
inline constexpr qint64 kBytesCacheLocal = qint64(128) << 20;
// The page size a database file's header gives; 0 when the file cannot be read or is no database.
int TamanhoPaginaBanco(const QString& banco);
// The pages of the cache for a file of that size; 0 where the engine's default serves.
qint64 PaginasCacheLocal(qint64 bytesArquivo, int bytesPagina);

// RAII handle of the explicit transaction: rolls back in its destructor unless commit() was called.
// Code takes a TEscopoTransacao, which also joins a transaction already open.
class TTransacao {
public:
    ~TTransacao();
    TTransacao(const TTransacao&) = delete;
    TTransacao& operator=(const TTransacao&) = delete;
    void commit();
    void rollback();
    bool ativa() const { return conexao_ != nullptr; }

private:
    friend class TConexao;
    explicit TTransacao(TConexao& c) : conexao_(&c) {}
    TConexao* conexao_;
};
