#pragma once
// Usage analytics: each hit is an HTTP GET to the collection address of QORN.INI, sent on a short-lived
// thread of its own that touches nothing but the hit's copy of the settings and the hit counter.
// Without an address nothing is sent; an unreachable address is dropped after a short timeout.
#include "core/Configuracao.h"
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <atomic>
#include <memory>

namespace Ini {
inline const QString kEnderecoAnalytics = "ENDERECO";
}

struct TConfigAnalytics {
    QString endereco;  // collection address; empty: analytics off
    QString idMedicao; // ID_MEDICAO
    QString chaveApi;  // CHAVE_API
    QString idCliente; // ID_CLIENTE
    int tempoLimiteMs = 3000;
};

// ANALYTICS section of the QORN.INI that cfg came from.
TConfigAnalytics LeConfigAnalytics(const TConfigQorn& cfg);

using TParametrosHit = QList<QPair<QString, QString>>;

class TAnalytics {
public:
    explicit TAnalytics(const TConfigAnalytics& config);
    // Waits for the hits still on their way, at most their timeout.
    ~TAnalytics();
    TAnalytics(const TAnalytics&) = delete;
    TAnalytics& operator=(const TAnalytics&) = delete;

    bool ativo() const { return !estado_->config.endereco.isEmpty(); }
    void EnviaPageView(const QString& pagina);
    void EnviaEvento(const QString& evento, const TParametrosHit& parametros = {});
    // The request of a hit with the given sequence number.
    static QUrl MontaUrl(const TConfigAnalytics& config, const QString& evento,
                         const TParametrosHit& parametros, int sequencia);
    int hitsEnviados() const { return estado_->hits.load(); }
    // False when hits were still running after ms milliseconds.
    bool aguardaEnvios(int ms) const;

private:
    struct Estado {
        TConfigAnalytics config;
        std::atomic<int> hits{0};
        std::atomic<int> ativos{0};
    };
    std::shared_ptr<Estado> estado_;
};

// The instance of the run; null: no hits.
TAnalytics* Analytics();
void DefineAnalytics(TAnalytics* analytics);
