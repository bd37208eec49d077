/*
 * Sends analytics events as HTTP GET hits, one detached thread per hit, and keeps the state those
 * threads use in a shared Estado so that it outlives the TAnalytics that started them. A
 * process-wide atomic pointer, set by DefineAnalytics, hands callers the current instance. The
 * destructor waits for pending hits and clears the pointer only if it still names that instance.
 */
#include "components/TAnalytics.h"
#include "core/TIniFile.h"
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>
#include <thread>

namespace {
std::atomic<TAnalytics*> analyticsAtual{nullptr};
}

TConfigAnalytics LeConfigAnalytics(const TConfigQorn& cfg) {
    TConfigAnalytics a;
    a.idMedicao = cfg.idMedicao;
    a.chaveApi = cfg.chaveApi;
    a.idCliente = cfg.idCliente;
    if (!cfg.arquivo.isEmpty())
        a.endereco =
            TIniFile(cfg.arquivo).ReadString(Ini::kSecaoAnalytics, Ini::kEnderecoAnalytics, {}).trimmed();
    return a;
}

TAnalytics::TAnalytics(const TConfigAnalytics& config) : estado_(std::make_shared<Estado>()) {
    estado_->config = config;
}

TAnalytics::~TAnalytics() {
    aguardaEnvios(estado_->config.tempoLimiteMs + 500);
    TAnalytics* eu = this;
    // Clears the global only when it still points here, so a newer instance set in the meantime is
    // kept.
    analyticsAtual.compare_exchange_strong(eu, nullptr);
}

QUrl TAnalytics::MontaUrl(const TConfigAnalytics& config, const QString& evento,
                          const TParametrosHit& parametros, int sequencia) {
    QUrl url(config.endereco);
    QUrlQuery q(url);
    q.addQueryItem("v", "2");
    q.addQueryItem("tid", config.idMedicao);
    q.addQueryItem("cid", config.idCliente);
    if (!config.chaveApi.isEmpty())
        q.addQueryItem("api_secret", config.chaveApi);
    // _s is the hit's sequence number, 1 for the first hit of this state; the event's own
    // parameters follow the fixed ones.
    q.addQueryItem("_s", QString::number(sequencia));
    q.addQueryItem("en", evento);
    for (const auto& [nome, valor] : parametros)
        q.addQueryItem(nome, valor);
    url.setQuery(q);
    return url;
}

void TAnalytics::EnviaPageView(const QString& pagina) {
    EnviaEvento("page_view", {{"dt", pagina}, {"dl", "app://zeltra/" + pagina}});
}

void TAnalytics::EnviaEvento(const QString& evento, const TParametrosHit& parametros) {
    if (!ativo())
        return;
    std::shared_ptr<Estado> estado = estado_;
    // Counted before the thread starts, so aguardaEnvios cannot miss a hit that is still being
    // launched.
    estado->ativos.fetch_add(1);
    std::thread([estado, evento, parametros] {
        {
            const int sequencia = estado->hits.fetch_add(1) + 1;
            const QUrl url = MontaUrl(estado->config, evento, parametros, sequencia);
            QNetworkAccessManager rede;
            QNetworkRequest pedido(url);
            pedido.setTransferTimeout(estado->config.tempoLimiteMs);
            QNetworkReply* resposta = rede.get(pedido);
            QEventLoop laco;
            QTimer limite;
            limite.setSingleShot(true);
            QObject::connect(resposta, &QNetworkReply::finished, &laco, &QEventLoop::quit);
            QObject::connect(&limite, &QTimer::timeout, &laco, &QEventLoop::quit);
            limite.start(estado->config.tempoLimiteMs);
            // A reply that has already finished skips the loop; otherwise the loop ends when the
            // reply finishes or after tempoLimiteMs.
            if (!resposta->isFinished())
                laco.exec();
            // After a timeout the request still running is cancelled; the thread then deletes the
            // reply itself.
            resposta->abort();
            delete resposta;
        }
        estado->ativos.fetch_sub(1);
    }).detach();
}

bool TAnalytics::aguardaEnvios(int ms) const {
    QElapsedTimer t;
    t.start();
    // Polls every 5 ms and returns false once the running hits outlast ms.
    while (estado_->ativos.load() > 0) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(5);
    }
    return true;
}

TAnalytics* Analytics() {
    return analyticsAtual.load();
}

void DefineAnalytics(TAnalytics* analytics) {
    analyticsAtual.store(analytics);
}
