#include "components/TAnalytics.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <utility>

namespace {

// A collection service on 127.0.0.1 that records request lines; it can hold its answers until `responde` is
// called, or stay silent to force the timeout.
class ServidorColeta {
public:
    explicit ServidorColeta(bool responde = true) : responde_(responde) {
        servidor.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&servidor, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = servidor.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
                    const QByteArray dados = s->readAll();
                    pedidos << QString::fromLatin1(dados.left(dados.indexOf("\r\n")));
                    if (responde_)
                        atende(s);
                    else
                        retidos << s;
                });
            }
        });
    }
    QString endereco() const { return QString("http://127.0.0.1:%1/collect").arg(servidor.serverPort()); }
    // Waits for the requests, at most ms (a bound for a failing test, not a measure).
    bool espera(int quantos, int ms) {
        QDeadlineTimer limite(ms);
        while (pedidos.size() < quantos && !limite.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return pedidos.size() >= quantos;
    }
    // Answers the requests held so far and every later one.
    void responde() {
        responde_ = true;
        for (QTcpSocket* s : std::exchange(retidos, {}))
            atende(s);
    }
    QTcpServer servidor;
    QStringList pedidos;

private:
    static void atende(QTcpSocket* s) {
        s->write("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        s->disconnectFromHost();
    }
    bool responde_;
    QList<QTcpSocket*> retidos;
};

TConfigAnalytics config(const QString& endereco, int tempoLimite = 3000) {
    TConfigAnalytics c;
    c.endereco = endereco;
    c.idMedicao = "G-TESTE123";
    c.chaveApi = "segredo";
    c.idCliente = "cliente-1";
    c.tempoLimiteMs = tempoLimite;
    return c;
}

TEST(TAnalyticsTest, PageViewReachesTheCollectionServer) {
    ServidorColeta servidor(false);
    TAnalytics a(config(servidor.endereco(), 60000));
    a.EnviaPageView("TFrmMensais");
    // The call has returned while the server still holds its answer: the screen never waits for the hit.
    EXPECT_FALSE(a.aguardaEnvios(0));
    ASSERT_TRUE(servidor.espera(1, 30000));
    EXPECT_FALSE(a.aguardaEnvios(0));
    servidor.responde();
    const QString linha = servidor.pedidos.at(0);
    EXPECT_TRUE(linha.startsWith("GET /collect?")) << linha.toStdString();
    const QUrlQuery q(QUrl("http://x" + linha.section(' ', 1, 1)).query());
    EXPECT_EQ(q.queryItemValue("en"), "page_view");
    EXPECT_EQ(q.queryItemValue("dt"), "TFrmMensais");
    EXPECT_EQ(q.queryItemValue("tid"), "G-TESTE123");
    EXPECT_EQ(q.queryItemValue("cid"), "cliente-1");
    EXPECT_EQ(q.queryItemValue("api_secret"), "segredo");
    EXPECT_EQ(q.queryItemValue("_s"), "1");
    QDeadlineTimer limite(30000);
    while (!a.aguardaEnvios(0) && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(a.aguardaEnvios(0));
    EXPECT_EQ(a.hitsEnviados(), 1);
}

TEST(TAnalyticsTest, NoAddressSendsNothing) {
    TAnalytics a(config({}));
    a.EnviaPageView("TFrmMensais");
    EXPECT_TRUE(a.aguardaEnvios(0));
    EXPECT_EQ(a.hitsEnviados(), 0);
}

TEST(TAnalyticsTest, UnreachableOrSilentServerIsDroppedAfterTheTimeout) {
    ServidorColeta mudo(false);
    TAnalytics a(config(mudo.endereco(), 300));
    a.EnviaPageView("TFrmA");
    TAnalytics recusado(config("http://127.0.0.1:1/collect", 300));
    recusado.EnviaPageView("TFrmB");
    // The silent server never answers: only the timeout ends its hit (the bound only stops a failing test).
    QDeadlineTimer limite(30000);
    while (!(a.aguardaEnvios(0) && recusado.aguardaEnvios(0)) && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(a.aguardaEnvios(0));
    EXPECT_TRUE(recusado.aguardaEnvios(0));
    EXPECT_EQ(mudo.pedidos.size(), 1);
}

TEST(TAnalyticsTest, SettingsComeFromQornIni) {
    QTemporaryDir dir;
    QFile f(dir.filePath("QORN.INI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[ANALYTICS]\r\nENDERECO= http://coleta.exemplo/mp \r\n");
    f.close();
    TConfigQorn q;
    q.arquivo = dir.filePath("QORN.INI");
    q.idMedicao = "G-1";
    const TConfigAnalytics c = LeConfigAnalytics(q);
    EXPECT_EQ(c.endereco, "http://coleta.exemplo/mp");
    EXPECT_EQ(c.idMedicao, "G-1");
    EXPECT_EQ(LeConfigAnalytics(TConfigQorn{}).endereco, "");
}

} // namespace
