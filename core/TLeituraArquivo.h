#pragma once
// A file read into memory by a thread of its own, a block at a time, so that the bytes already read can be
// shown and checked while the rest arrives. The buffer has the file's size when opened and never moves;
// only its first lidos() bytes may be read, from any thread.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class TLeituraArquivo {
public:
    // Starts reading; null when the file cannot be opened.
    static std::shared_ptr<TLeituraArquivo> abre(const QString& arquivo, qsizetype bloco = 1 << 20);
    // Stops the reading (within a block) and waits for its thread.
    ~TLeituraArquivo();
    TLeituraArquivo(const TLeituraArquivo&) = delete;
    TLeituraArquivo& operator=(const TLeituraArquivo&) = delete;

    // The whole buffer; bytes past lidos() are not there yet (never write through it).
    const QByteArray& bytes() const { return bytes_; }
    qsizetype lidos() const { return lidos_.load(std::memory_order_acquire); }
    // The reading ended: at the file's end, or short of it when the file shrank or failed.
    bool terminou() const { return terminou_.load(std::memory_order_acquire); }
    // The file's size when it was opened.
    qsizetype tamanho() const { return bytes_.size(); }
    // Waits until `n` bytes are read or the reading ended; answers lidos().
    qsizetype aguarda(qsizetype n) const;
    // Waits until the reading ended.
    void aguardaFim() const;

private:
    TLeituraArquivo() = default;

    QByteArray bytes_;
    std::atomic<qsizetype> lidos_{0};
    std::atomic<bool> terminou_{false};
    std::atomic<bool> cancelado_{false};
    mutable std::mutex trava_;
    mutable std::condition_variable chegou_;
    std::thread leitor_;
};
