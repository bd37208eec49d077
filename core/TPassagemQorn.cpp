/*
 * Carries the launch hand-off as one compact JSON object per line. serializa writes either a
 * refusal or the user's data, and le parses a line back, throwing TErroPassagem when it is
 * unreadable. PedePassagem runs the asking side over a QLocalSocket: it sends a greeting with the
 * process id, reads up to the first newline, parses that line and answers "OK". UsuarioTemDireito
 * reads the global vQORN_Passagem, so it only answers meaningfully once the caller has stored
 * PedePassagem's result there.
 */
#include "core/TPassagemQorn.h"
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>

TPassagemQorn vQORN_Passagem;

// A refusal carries only its reason. The user fields are written only when recusa is empty, so a
// reader must test recusa first, as le does.
QByteArray TPassagemQorn::serializa() const {
    QJsonObject o;
    if (!recusa.isEmpty()) {
        o["recusa"] = recusa;
    } else {
        o["usuario"] = usuario;
        o["login"] = login;
        o["codUsuario"] = codUsuario;
        o["direitos"] = QJsonArray::fromStringList(direitos);
        o["db"] = db;
    }
    // The newline ends the message for a reader that collects bytes until the first '\n', as
    // PedePassagem does.
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

TPassagemQorn TPassagemQorn::le(const QByteArray& dados) {
    QJsonParseError erro;
    // trimmed drops the ending newline and surrounding blanks before parsing.
    const QJsonDocument doc = QJsonDocument::fromJson(dados.trimmed(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        throw TErroPassagem(QStringLiteral("A resposta do módulo principal não pôde ser lida."));
    const QJsonObject o = doc.object();
    TPassagemQorn p;
    p.recusa = o.value("recusa").toString();
    // A refusal returns before the login check, so a refusal with no user in it is still a valid
    // reply.
    if (!p.recusa.isEmpty())
        return p;
    p.usuario = o.value("usuario").toString().trimmed();
    p.login = o.value("login").toString().trimmed();
    p.codUsuario = o.value("codUsuario").toInt();
    for (const auto& d : o.value("direitos").toArray())
        p.direitos << d.toString();
    // A missing db becomes -1, the header's value for "without structure"; a missing codUsuario
    // becomes 0.
    p.db = o.value("db").toInt(-1);
    // A login that is empty or only blanks (it was trimmed above) is rejected, even when the other
    // fields were read.
    if (p.login.isEmpty())
        throw TErroPassagem(QStringLiteral("O módulo principal não informou o usuário."));
    return p;
}

QString NomeServidorPassagem(bool plenda) {
    // A non-empty ZELTRA_PASSAGEM replaces the computed name outright.
    const QString outro = qEnvironmentVariable("ZELTRA_PASSAGEM");
    if (!outro.isEmpty())
        return outro;
    // USER is used, falling back to USERNAME; for example, plenda false and USER "u1" give
    // "qorn-principal-u1".
    QString usuario = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    return QStringLiteral("%1-principal-%2").arg(plenda ? "plenda" : "qorn", usuario);
}

TPassagemQorn PedePassagem(const QString& servidor, int esperaMs) {
    QLocalSocket s;
    s.connectToServer(servidor);
    if (!s.waitForConnected(esperaMs))
        throw TErroPassagem(QStringLiteral("O módulo principal do sistema não foi encontrado.\r"
                                           "Este módulo deve ser executado a partir do módulo principal!!!"));
    // The greeting is "ZELTRA <pid>\n".
    s.write("ZELTRA " + QByteArray::number(qint64(QCoreApplication::applicationPid())) + '\n');
    s.flush();
    QByteArray resposta;
    // The reply may arrive in several pieces. Each wait gets the whole esperaMs again, so the
    // total time can exceed it.
    while (!resposta.contains('\n')) {
        if (!s.waitForReadyRead(esperaMs))
            throw TErroPassagem(QStringLiteral("O módulo principal não respondeu à passagem de parâmetros."));
        resposta += s.readAll();
    }
    // Only the first line is parsed; anything after the first newline is dropped.
    TPassagemQorn p = TPassagemQorn::le(resposta.left(resposta.indexOf('\n')));
    if (!p.recusa.isEmpty())
        throw TErroPassagem(QStringLiteral("O módulo principal recusou a passagem de parâmetros:\r") +
                            p.recusa);
    // The "OK" acknowledges a reply that was accepted; a refusal has already thrown above, so it
    // is never acknowledged.
    s.write("OK\n");
    s.flush();
    // Waits up to one second for the acknowledgment to be written before disconnecting.
    s.waitForBytesWritten(1000);
    s.disconnectFromServer();
    return p;
}

bool UsuarioTemDireito(const QString& direito) {
    // Rights are matched ignoring case.
    return vQORN_Passagem.direitos.contains(direito, Qt::CaseInsensitive);
}
