/*
 * Keeps the ledger of what a monthly run changed, and puts it back. GuardaArquivo copies a file
 * into a temporary file the first time it is reported, or notes that the file was absent.
 * GuardaDesfazer stacks database undo actions. Restaura undoes the database first, then the files,
 * and then empties the ledger. TEscopoRestauracao shares the ledger installed on TdmMensais, or
 * installs its own for the span.
 */
#include "monthly/TRestauracaoRodada.h"
#include "core/GravaArquivoXML.h"
#include "core/TErroBanco.h"
#include "core/TEscopoTransacao.h"
#include "monthly/TdmMensais.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace {

// Copies 1 MiB at a time: a current-accounts file may be larger than the memory it is worth holding.
bool Copia(QIODevice& de, QIODevice& para) {
    constexpr qint64 kPedaco = 1 << 20;
    while (!de.atEnd()) {
        const QByteArray parte = de.read(kPedaco);
        // An empty chunk while data remains means the read failed, so the loop cannot spin
        // forever.
        if (parte.isEmpty() && !de.atEnd())
            return false;
        if (para.write(parte) != parte.size())
            return false;
    }
    return true;
}

} // namespace

TRestauracaoRodada::TRestauracaoRodada() = default;

// Defined here, where QTemporaryFile is a complete type, because unique_ptr needs that type to
// destroy the copies.
TRestauracaoRodada::~TRestauracaoRodada() = default;

void TRestauracaoRodada::GuardaArquivo(const QString& arquivo) {
    if (arquivos_.count(arquivo))
        return;
    const QFileInfo info(arquivo);
    if (!info.exists()) {
        arquivos_.emplace(arquivo, nullptr);
        return;
    }
    // A folder in the file's place is no document: the writer cannot replace it either.
    if (!info.isFile())
        return;
    const auto falha = [&arquivo](const QString& erro) {
        throw TErroArquivo(arquivo,
                           QStringLiteral("o arquivo anterior não pôde ser preservado (%1)").arg(erro));
    };
    QFile origem(arquivo);
    if (!origem.open(QIODevice::ReadOnly))
        falha(origem.errorString());
    auto copia =
        std::make_unique<QTemporaryFile>(QDir(QDir::tempPath()).filePath(QStringLiteral("zeltraXXXXXX")));
    if (!copia->open())
        falha(copia->errorString());
    if (!Copia(origem, *copia) || !copia->flush())
        falha(copia->errorString());
    arquivos_.emplace(arquivo, std::move(copia));
}

bool TRestauracaoRodada::restaura(const QString& arquivo, QTemporaryFile* copia) {
    if (!copia)
        return QFile::remove(arquivo) || !QFileInfo::exists(arquivo);
    QSaveFile destino(arquivo);
    if (!copia->seek(0) || !destino.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile writes beside the target. Cancelling keeps a partial copy from replacing the file,
    // and commit swaps the new content in whole.
    if (!Copia(*copia, destino)) {
        destino.cancelWriting();
        return false;
    }
    return destino.commit();
}

bool TRestauracaoRodada::RestauraArquivo(const QString& arquivo) {
    const auto it = arquivos_.find(arquivo);
    if (it == arquivos_.end())
        return true;
    const bool ok = restaura(arquivo, it->second.get());
    // The entry is erased even when restoring failed, so Restaura will not try it again.
    arquivos_.erase(it);
    return ok;
}

void TRestauracaoRodada::GuardaDesfazer(std::function<void(TConexao&)> desfaz) {
    desfazer_.push_back(std::move(desfaz));
}

QStringList TRestauracaoRodada::Restaura(TConexao& conexao) {
    QStringList falhas;
    if (!desfazer_.empty()) {
        try {
            TEscopoTransacao t(conexao);
            for (auto it = desfazer_.rbegin(); it != desfazer_.rend(); ++it)
                (*it)(conexao);
            t.commit();
        } catch (const std::exception& e) {
            falhas << QStringLiteral("Os registros gravados por esta geração não puderam ser desfeitos: ") +
                          TextoDoErro(e);
        }
    }
    // Files are restored whatever happened to the database, and one failure does not stop the
    // others.
    for (const auto& [arquivo, copia] : arquivos_)
        if (!restaura(arquivo, copia.get()))
            falhas << (copia ? QStringLiteral("O arquivo anterior \"%1\" não pôde ser restaurado.")
                             : QStringLiteral("O arquivo \"%1\" não pôde ser removido."))
                          .arg(arquivo);
    Descarta();
    return falhas;
}

void TRestauracaoRodada::Descarta() {
    arquivos_.clear();
    desfazer_.clear();
}

// ---- The span ---------------------------------------------------------------------------------------

TEscopoRestauracao::TEscopoRestauracao(TdmMensais& dm) : dm_(dm), livro_(dm.restauracao) {
    // A ledger that is already installed is shared, and this span leaves it in place.
    if (livro_)
        return;
    proprio_ = std::make_unique<TRestauracaoRodada>();
    livro_ = proprio_.get();
    dm_.restauracao = livro_;
}

TEscopoRestauracao::~TEscopoRestauracao() {
    // Only the span that installed the ledger removes it. proprio_ is then destroyed, and its
    // copies go without being restored.
    if (proprio_)
        dm_.restauracao = nullptr;
}
