#include "monthly/TArquivosOutraEntidade.h"
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

QString EntidadeDoArquivo(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    // The header is the root's first child: the reader stops there, however big the file.
    QXmlStreamReader xml(&arquivo);
    if (!xml.readNextStartElement() || !xml.readNextStartElement() ||
        xml.name() != QLatin1String("Descritor"))
        return {};
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Entidade"))
            return xml.readElementText().trimmed();
        xml.skipCurrentElement();
    }
    return {};
}

std::vector<TArquivoOutraEntidade> ArquivosDeOutraEntidade(const QString& pasta, const QStringList& nomes,
                                                           const QString& codigo) {
    std::vector<TArquivoOutraEntidade> outros;
    const QDir dir(pasta);
    QStringList vistos;
    for (const QString& nome : nomes) {
        if (vistos.contains(nome))
            continue;
        vistos << nome;
        const QString entidade = EntidadeDoArquivo(dir.filePath(nome));
        // A header without a code tells nothing; codes are compared as numbers where they are numbers.
        bool ok = false, okCodigo = false;
        const qlonglong n = entidade.toLongLong(&ok), c = codigo.trimmed().toLongLong(&okCodigo);
        if (entidade.isEmpty() || (ok && okCodigo ? n == c : entidade == codigo.trimmed()))
            continue;
        outros.push_back({nome, entidade});
    }
    return outros;
}

QString PerguntaOutraEntidade(const std::vector<TArquivoOutraEntidade>& arquivos, const QString& codigo) {
    QString lista;
    for (const TArquivoOutraEntidade& a : arquivos)
        lista += a.nome + QStringLiteral(" (código Zeltra ") + a.entidade + QStringLiteral(")\r");
    return QStringLiteral("Os arquivos abaixo, do mesmo mês, foram gerados para outra entidade e serão "
                          "substituídos pelos da entidade de código Zeltra ") +
           codigo.trimmed() + QStringLiteral(":\r\r") + lista + QStringLiteral("\rDeseja substituí-los?");
}
