#include "core/ExecutaPrograma.h"
#include "core/Configuracao.h"
#include "core/Mensagens.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>

namespace {
// The copies started by this program, by path; they run on after it ends, as programs of their own.
QHash<QString, qint64>& iniciados() {
    static QHash<QString, qint64> h;
    return h;
}

// Still running as that program: the process exists and its command line names the path (a number
// reused by another process does not count).
bool rodando(qint64 pid, const QString& caminho) {
    QFile linha(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (pid <= 0 || !linha.open(QIODevice::ReadOnly))
        return false;
    return linha.readAll().split('\0').contains(caminho.toLocal8Bit());
}
} // namespace

bool ExecutaPrograma(const QString& arquivo, const QString& classeJanela) {
    (void)classeJanela;
    const QString caminho = QDir(PastaPrograma()).filePath(arquivo);
    const QFileInfo info(caminho);
    const QString absoluto = info.absoluteFilePath();
    if (rodando(iniciados().value(absoluto), absoluto))
        return true;
    if (!info.isFile() || !info.isExecutable()) {
        MensagemTitulo(QStringLiteral("O arquivo ") + caminho + QStringLiteral(" não foi encontrado!"),
                       QStringLiteral("ATENÇÃO"), mtInformation);
        return false;
    }
    qint64 pid = 0;
    if (!QProcess::startDetached(absoluto, {QStringLiteral("ok")}, info.absolutePath(), &pid))
        return false;
    iniciados().insert(absoluto, pid);
    return true;
}
