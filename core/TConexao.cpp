/*
 * Manages a Firebird attachment through the OO API. conectar builds a connection-parameter buffer
 * from parametros_: user, optional password, charset, optional role and dialect 3. For a large
 * local file it adds an enlarged page cache. It then attaches through the dispatcher and raises
 * geracao_. iniciaTransacao starts the single explicit transaction and returns a TTransacao that
 * the connection records as its owner. commit and rollback first close registered statements'
 * cursors in that transaction, then release it through encerrouTransacao. desconectar releases
 * every registered statement, rolls back any explicit transaction and detaches. Engine errors
 * become TErroBanco through FirebirdApi::lanca.
 */
#include "core/TConexao.h"
#include "core/Codificacao.h"
#include "core/FirebirdApi.h"
#include "core/TConsulta.h"
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <ibase.h>

using namespace Firebird;
using FirebirdApi::Status;

namespace {

// The page cache of a local database file, as the engine's configuration line; empty where the engine's
// default serves (a small file, a server's database, a file whose header cannot be read).
QByteArray configuracaoCache(const QString& banco) {
    const QFileInfo arquivo(banco);
    // A "host:path" or a missing path is not a local file, so it keeps the engine's default cache.
    if (!arquivo.isFile())
        return {};
    // For example, a 4 MiB file with 4096-byte pages gives 1024 pages, which is not above 2048, so
    // 0 comes back and the result is empty.
    const qint64 paginas = PaginasCacheLocal(arquivo.size(), TamanhoPaginaBanco(banco));
    return paginas ? "DefaultDbCachePages = " + QByteArray::number(paginas) : QByteArray();
}

} // namespace

int TamanhoPaginaBanco(const QString& banco) {
    QFile arquivo(banco);
    if (!arquivo.open(QIODevice::ReadOnly))
        return 0;
    // The header page: a 16-byte page header, then the page size as a 16-bit number in the machine's order.
    const QByteArray inicio = arquivo.read(18);
    if (inicio.size() < 18)
        return 0;
    quint16 tamanho = 0;
    std::memcpy(&tamanho, inicio.constData() + 16, sizeof tamanho);
    // Only powers of two from 4096 up are accepted. For example, 8192 passes, while 0 or 3000 give
    // 0.
    return tamanho >= 4096 && (tamanho & (tamanho - 1)) == 0 ? tamanho : 0;
}

qint64 PaginasCacheLocal(qint64 bytesArquivo, int bytesPagina) {
    if (bytesPagina <= 0)
        return 0;
    // For example, a 1 GiB file with 16384-byte pages gives min(65536, 134217728 / 16384 = 8192) =
    // 8192, which is above 2048, so 8192 is returned.
    const qint64 paginas = std::min(bytesArquivo / bytesPagina, kBytesCacheLocal / bytesPagina);
    return paginas > kPaginasCachePadrao ? paginas : 0;
}

TConexao::TConexao(QString nome) : nome_(std::move(nome)) {}

TConexao::~TConexao() {
    // A destructor must not throw, so any failure to disconnect is swallowed.
    try {
        desconectar();
    } catch (...) {
    }
}

void TConexao::conectar() {
    // Returns at once when already attached, which lets attachment() call this before every use.
    if (att_)
        return;
    if (parametros_.banco.trimmed().isEmpty())
        throw TErroBanco(QStringLiteral("Banco de dados não informado para a conexão %1.").arg(nome_));
    Status st;
    IXpbBuilder* dpb = nullptr;
    try {
        dpb = FirebirdApi::util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, parametros_.usuario.toUtf8().constData());
        if (!parametros_.senha.isEmpty())
            dpb->insertString(&st, isc_dpb_password, parametros_.senha.toUtf8().constData());
        dpb->insertString(&st, isc_dpb_lc_ctype, parametros_.charset.toLatin1().constData());
        if (!parametros_.papel.isEmpty())
            dpb->insertString(&st, isc_dpb_sql_role_name, parametros_.papel.toUtf8().constData());
        dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
        if (const QByteArray cache = configuracaoCache(parametros_.banco); !cache.isEmpty())
            dpb->insertString(&st, isc_dpb_config, cache.constData());
        IProvider* prov = FirebirdApi::master()->getDispatcher();
        const QByteArray nomeArquivo = parametros_.banco.toLocal8Bit();
        // The provider is released on both paths. The inner catch rethrows, so the outer handler
        // still disposes the builder.
        try {
            att_ = prov->attachDatabase(&st, nomeArquivo.constData(), dpb->getBufferLength(&st),
                                        dpb->getBuffer(&st));
        } catch (...) {
            prov->release();
            throw;
        }
        prov->release();
        dpb->dispose();
        // The counter only rises after a successful attach, so statements prepared on an earlier
        // attachment see a different generation.
        ++geracao_;
    } catch (const FbException& e) {
        if (dpb)
            dpb->dispose();
        att_ = nullptr;
        // lanca turns the FbException into a TErroBanco. It is rethrown with the database path
        // added, keeping the SQL and GDS codes.
        try {
            FirebirdApi::lanca(e);
        } catch (const TErroBanco& erro) {
            throw TErroBanco(QStringLiteral("Não foi possível abrir o banco de dados %1:\n%2")
                                 .arg(parametros_.banco, erro.mensagem()),
                             {}, erro.sqlCode(), erro.gdsCode());
        }
    }
}

void TConexao::desregistra(TConsulta* q) {
    std::erase(consultas_, q);
}

void TConexao::fechaCursoresExplicitos() {
    // Only cursors opened in the explicit transaction are closed, so none stays open on a
    // transaction that is ending.
    for (TConsulta* q : consultas_)
        if (q->cursorNaTransacaoExplicita())
            q->fecha();
}

void TConexao::desconectar() {
    for (TConsulta* q : consultas_)
        q->libera();
    if (tra_) {
        Status st;
        try {
            tra_->rollback(&st);
        } catch (const FbException&) {
            tra_->release();
        }
        tra_ = nullptr;
        // Clearing the owner's pointer makes its destructor skip a second rollback and makes its
        // commit throw.
        if (donaTransacao_)
            donaTransacao_->conexao_ = nullptr;
        donaTransacao_ = nullptr;
    }
    if (att_) {
        Status st;
        try {
            att_->detach(&st);
        } catch (const FbException&) {
            att_->release();
        }
        att_ = nullptr;
    }
}

IAttachment* TConexao::attachment() {
    conectar();
    return att_;
}

std::unique_ptr<TTransacao> TConexao::iniciaTransacao() {
    if (tra_)
        throw TErroBanco(QStringLiteral("Já existe uma transação aberta na conexão %1.").arg(nome_));
    tra_ = novaTransacao();
    // new is used because make_unique cannot reach the private constructor; only TConexao is a
    // friend.
    std::unique_ptr<TTransacao> t(new TTransacao(*this));
    donaTransacao_ = t.get();
    return t;
}

void TConexao::encerrouTransacao(TTransacao* t) {
    // A handle that no longer owns the open transaction leaves it untouched.
    if (donaTransacao_ == t) {
        donaTransacao_ = nullptr;
        tra_ = nullptr;
    }
}

ITransaction* TConexao::novaTransacao() {
    IAttachment* att = attachment();
    Status st;
    IXpbBuilder* tpb = nullptr;
    try {
        tpb = FirebirdApi::util()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
        // Read committed with record versions sees the latest committed data. On a lock conflict
        // it waits up to 30 seconds before failing.
        tpb->insertTag(&st, isc_tpb_write);
        tpb->insertTag(&st, isc_tpb_read_committed);
        tpb->insertTag(&st, isc_tpb_rec_version);
        tpb->insertTag(&st, isc_tpb_wait);
        tpb->insertInt(&st, isc_tpb_lock_timeout, 30);
        ITransaction* t = att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        tpb->dispose();
        return t;
    } catch (const FbException& e) {
        if (tpb)
            tpb->dispose();
        // lanca throws, so nothing is returned on this path.
        FirebirdApi::lanca(e);
    }
}

int TConexao::executa(const QString& sql) {
    TConsulta q(*this, sql);
    return q.executa();
}

QString TConexao::planoOrdenado(const QString& alias, const QString& indice) {
    // An inactive index (a restore with deferred indices, ALTER INDEX ... INACTIVE) cannot be named in a
    // plan: the statement would be refused, so the optimiser chooses instead.
    TConsulta q(*this, QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :NOME AND "
                                      "COALESCE(RDB$INDEX_INACTIVE, 0) = 0"));
    q.setParam(QStringLiteral("NOME"), indice);
    q.abre();
    if (q.eof())
        return {};
    return QStringLiteral(" PLAN SORT (") + alias + QStringLiteral(" INDEX (") + indice +
           QStringLiteral("))");
}

TTransacao::~TTransacao() {
    try {
        // Rolls back only a transaction that is still active, and swallows errors because this is
        // a destructor.
        if (conexao_)
            rollback();
    } catch (...) {
    }
}

void TTransacao::commit() {
    if (!conexao_)
        throw TErroBanco(QStringLiteral("A transação já foi encerrada."));
    conexao_->fechaCursoresExplicitos();
    ITransaction* tra = conexao_->tra_;
    Status st;
    try {
        tra->commit(&st);
    } catch (const FbException& e) {
        // The transaction stays open: the caller rolls it back (or the destructor does).
        FirebirdApi::lanca(e);
    }
    // This is reached only after a successful commit. On failure lanca throws first, so conexao_
    // stays set and rollback still works.
    conexao_->encerrouTransacao(this);
    conexao_ = nullptr;
}

void TTransacao::rollback() {
    // Unlike commit, calling this on a transaction that has already ended does nothing.
    if (!conexao_)
        return;
    conexao_->fechaCursoresExplicitos();
    ITransaction* tra = conexao_->tra_;
    // The connection lets go of the handle before the engine rollback, so a new transaction can
    // begin even if the rollback fails. In that case the handle is released and the error
    // rethrown.
    conexao_->encerrouTransacao(this);
    conexao_ = nullptr;
    Status st;
    try {
        tra->rollback(&st);
    } catch (const FbException& e) {
        tra->release();
        FirebirdApi::lanca(e);
    }
}
