#include "core/ExecutaPrograma.h"
#include "core/Configuracao.h"
#include "core/Mensagens.h"
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>

namespace {
// The copies started by this program, by path; they end with it.
QHash<QString, QProcess*>& iniciados() {
    static QHash<QString, QProcess*> h;
    return h;
}
} // namespace

bool ExecutaPrograma(const QString& arquivo, const QString& classeJanela) {
    (void)classeJanela;
    const QString caminho = QDir(PastaPrograma()).filePath(arquivo);
    QProcess*& processo = iniciados()[caminho];
    if (processo && processo->state() != QProcess::NotRunning)
        return true;
    const QFileInfo info(caminho);
    if (!info.isFile() || !info.isExecutable()) {
        MensagemTitulo(QStringLiteral("O arquivo ") + caminho + QStringLiteral(" não foi encontrado!"),
                       QStringLiteral("ATENÇÃO"), mtInformation);
        return false;
    }
    if (!processo)
        processo = new QProcess;
    processo->setWorkingDirectory(info.absolutePath());
    processo->start(info.absoluteFilePath(), {QStringLiteral("ok")});
    return processo->waitForStarted(5000);
}
