// Stand-in for the suite's main module: listens where zeltra looks for its main module, starts zeltra,
// answers its hand-off with the user, rights and entity database number, and ends with it.
#include "core/TPassagemQorn.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <cstdio>

namespace {
void escreve(const QString& texto) {
    // Flushed at once so a process reading this output sees each line as soon as it is written.
    std::fprintf(stdout, "%s\n", texto.toLocal8Bit().constData());
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("qorn");
    QCommandLineParser opcoes;
    opcoes.setApplicationDescription("Módulo principal simulado: entrega o usuário ao Zeltra e o executa.");
    opcoes.addHelpOption();
    const QCommandLineOption usuario("usuario", "Nome do usuário.", "nome", "ADMINISTRADOR DO SISTEMA");
    const QCommandLineOption login("login", "Login do usuário.", "login", "MASTER");
    const QCommandLineOption codigo("codigo", "Código do usuário.", "n", "1");
    const QCommandLineOption direitos("direitos", "Direitos, separados por vírgula.", "lista", "PUBLICA_WEB");
    const QCommandLineOption db("db", "Número do banco multi-entidade (-1 sem estrutura).", "n", "-1");
    const QCommandLineOption recusa("recusa", "Recusa a passagem com este motivo.", "motivo");
    const QCommandLineOption zeltra("zeltra", "Programa zeltra.", "caminho");
    const QCommandLineOption plenda("plenda", "Faz o papel do módulo principal da outra família (PLENDA).");
    opcoes.addOptions({usuario, login, codigo, direitos, db, recusa, zeltra, plenda});
    opcoes.addPositionalArgument("argumentos", "Argumentos repassados ao zeltra.", "[-- argumentos...]");
    opcoes.process(app);

    TPassagemQorn passagem;
    passagem.usuario = opcoes.value(usuario);
    passagem.login = opcoes.value(login);
    passagem.codUsuario = opcoes.value(codigo).toInt();
    // An empty --direitos gives no rights rather than one empty name.
    passagem.direitos = opcoes.value(direitos).split(',', Qt::SkipEmptyParts);
    passagem.db = opcoes.value(db).toInt();
    passagem.recusa = opcoes.value(recusa);

    const QString nome = NomeServidorPassagem(opcoes.isSet(plenda));
    QLocalServer servidor;
    // Drops a leftover server of the same name so that listen does not fail on it.
    QLocalServer::removeServer(nome);
    if (!servidor.listen(nome)) {
        std::fprintf(stderr, "Não foi possível escutar em %s: %s\n", nome.toLocal8Bit().constData(),
                     servidor.errorString().toLocal8Bit().constData());
        return 2;
    }
    // Each connection is read by lines: a line starting with ZELTRA is echoed and answered with
    // the serialized hand-off, "OK" only reports delivery, and anything else is ignored.
    QObject::connect(&servidor, &QLocalServer::newConnection, [&] {
        while (QLocalSocket* s = servidor.nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            // passagem is captured by reference; it lives until main returns, past the event loop.
            QObject::connect(s, &QLocalSocket::readyRead, s, [s, &passagem] {
                while (s->canReadLine()) {
                    const QByteArray linha = s->readLine().trimmed();
                    if (linha.startsWith("ZELTRA")) {
                        escreve(QString::fromLatin1(linha));
                        s->write(passagem.serializa());
                        s->flush();
                    } else if (linha == "OK") {
                        escreve(QStringLiteral("Passagem entregue"));
                    }
                }
            });
        }
    });

    QString programa = opcoes.value(zeltra);
    if (programa.isEmpty())
        programa = QDir(QCoreApplication::applicationDirPath()).filePath("../src/zeltra");
    QStringList argumentos = opcoes.positionalArguments();
    if (argumentos.isEmpty())
        argumentos << (opcoes.isSet(plenda) ? "PLENDA" : "QORN");
    QProcess processo;
    // zeltra's output and errors go straight to this process's, interleaved with the lines escreve
    // prints.
    processo.setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(&processo, &QProcess::finished, &app, [&](int codigoSaida, QProcess::ExitStatus estado) {
        // zeltra's own exit code after a normal exit; 1 when it crashed.
        QCoreApplication::exit(estado == QProcess::NormalExit ? codigoSaida : 1);
    });
    QObject::connect(&processo, &QProcess::errorOccurred, &app, [&](QProcess::ProcessError erro) {
        // Only a failure to start ends the loop here; a process that did start ends through
        // finished.
        if (erro == QProcess::FailedToStart) {
            std::fprintf(stderr, "Não foi possível executar %s\n", programa.toLocal8Bit().constData());
            QCoreApplication::exit(2);
        }
    });
    // Made absolute so a relative path resolves against the current directory.
    processo.start(QFileInfo(programa).absoluteFilePath(), argumentos);
    // The loop serves the hand-off socket while zeltra runs and ends when zeltra ends.
    return QCoreApplication::exec();
}
