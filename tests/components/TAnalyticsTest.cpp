#include "components/TAnalytics.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// A collection service on 127.0.0.1 that records request lines; it can stay silent to force the timeout.
class ServidorColeta {
public:
    explicit ServidorColeta(bool responde = true) {
        servidor.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&servidor, &QTcpServer::newConnection, [this, responde] {
            while (QTcpSocket* s = servidor.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, [this, s, responde] {
                    const QByteArray dados = s->readAll();
                    pedidos << QString::fromLatin1(dados.left(dados.indexOf("\r\n")));
                    if (responde) {
                        s->write("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                        s->disconnectFromHost();
                    }
                });
            }
        });
    }
    QString endereco() const { return QString("http://127.0.0.1:%1/collect").arg(servidor.serverPort()); }
    bool espera(int quantos, int ms) {
        QElapsedTimer t;
        t.start();
        while (pedidos.size() < quantos && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return pedidos.size() >= quantos;
    }
    QTcpServer servidor;
    QStringList pedidos;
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
    ServidorColeta servidor;
    TAnalytics a(config(servidor.endereco()));
    QElapsedTimer t;
    t.start();
    a.EnviaPageView("TFrmMensais");
    EXPECT_LT(t.elapsed(), 200) << "the screen never waits for the hit";
    ASSERT_TRUE(servidor.espera(1, 5000));
    const QString linha = servidor.pedidos.at(0);
    EXPECT_TRUE(linha.startsWith("GET /collect?")) << linha.toStdString();
    const QUrlQuery q(QUrl("http://x" + linha.section(' ', 1, 1)).query());
    EXPECT_EQ(q.queryItemValue("en"), "page_view");
    EXPECT_EQ(q.queryItemValue("dt"), "TFrmMensais");
    EXPECT_EQ(q.queryItemValue("tid"), "G-TESTE123");
    EXPECT_EQ(q.queryItemValue("cid"), "cliente-1");
    EXPECT_EQ(q.queryItemValue("api_secret"), "segredo");
    EXPECT_EQ(q.queryItemValue("_s"), "1");
    EXPECT_TRUE(a.aguardaEnvios(3000));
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
    QElapsedTimer t;
    t.start();
    while (!(a.aguardaEnvios(0) && recusado.aguardaEnvios(0)) && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(a.aguardaEnvios(0));
    EXPECT_TRUE(recusado.aguardaEnvios(0));
    EXPECT_LT(t.elapsed(), 2500);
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
