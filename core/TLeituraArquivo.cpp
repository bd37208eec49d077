/*
 * Loads a whole file into a preallocated buffer on a background thread while other threads read
 * the growing prefix. abre sizes the buffer and starts the thread. The thread publishes its
 * progress in lidos_ and finally terminou_, each stored under trava_ and followed by a notify on
 * chegou_, which is where aguarda and aguardaFim sleep. The destructor sets cancelado_ and joins,
 * so the thread never outlives the object it writes into.
 */
#include "core/TLeituraArquivo.h"

#include <QFile>
#include <algorithm>
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

std::shared_ptr<TLeituraArquivo> TLeituraArquivo::abre(const QString& arquivo, qsizetype bloco) {
    auto f = std::make_unique<QFile>(arquivo);
    if (!f->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return nullptr;
    std::shared_ptr<TLeituraArquivo> l(new TLeituraArquivo);
    // Sized from the file at open; anything appended afterwards lies beyond the buffer and is
    // never read.
    l->bytes_ = QByteArray(qsizetype(f->size()), Qt::Uninitialized);
    // Taken before the buffer is shared, so that writing through it never detaches a copy.
    char* destino = l->bytes_.data();
#ifdef Q_OS_LINUX
    // Large pages for a large buffer: a first write to every small page costs more than reading the file.
    constexpr quintptr kPagina = quintptr(2) << 20;
    // Only whole 2 MiB pages inside the buffer are advised: de rounds the start up and ate rounds
    // the end down. A buffer too small to hold one aligned page gets no advice.
    const quintptr de = (quintptr(destino) + kPagina - 1) & ~(kPagina - 1);
    const quintptr ate = (quintptr(destino) + quintptr(l->bytes_.size())) & ~(kPagina - 1);
    if (ate > de)
        madvise(reinterpret_cast<void*>(de), ate - de, MADV_HUGEPAGE);
#endif
    const qsizetype total = l->bytes_.size();
    // The thread holds a raw pointer to the object, which stays valid because the destructor joins
    // the thread before the members go away.
    l->leitor_ = std::thread([p = l.get(), f = std::move(f), destino, total, bloco]() mutable {
        qsizetype feito = 0;
        while (feito < total && !p->cancelado_.load(std::memory_order_relaxed)) {
            // A bloco of zero or less reads one byte at a time, and the last read asks only for
            // what is left.
            const qint64 n = f->read(destino + feito, std::min(std::max<qsizetype>(bloco, 1), total - feito));
            if (n <= 0)
                break;
            feito += qsizetype(n);
            {
                // The store is made under the mutex, so a waiter cannot test its predicate, miss
                // this update and then sleep past the notify.
                const std::lock_guard<std::mutex> trava(p->trava_);
                p->lidos_.store(feito, std::memory_order_release);
            }
            p->chegou_.notify_all();
        }
        // The file is closed before terminou_ is set, so a waiter that sees the end finds the file
        // already released.
        f.reset();
        {
            const std::lock_guard<std::mutex> trava(p->trava_);
            p->terminou_.store(true, std::memory_order_release);
        }
        p->chegou_.notify_all();
    });
    return l;
}

TLeituraArquivo::~TLeituraArquivo() {
    cancelado_ = true;
    if (leitor_.joinable())
        leitor_.join();
}

qsizetype TLeituraArquivo::aguarda(qsizetype n) const {
    // Answers without the lock when the condition already holds.
    if (terminou() || lidos() >= n)
        return lidos();
    std::unique_lock<std::mutex> trava(trava_);
    chegou_.wait(trava, [&] { return terminou() || lidos() >= n; });
    return lidos();
}

void TLeituraArquivo::aguardaFim() const {
    if (terminou())
        return;
    std::unique_lock<std::mutex> trava(trava_);
    chegou_.wait(trava, [&] { return terminou(); });
}
