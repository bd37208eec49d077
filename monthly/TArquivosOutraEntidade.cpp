/*
 * Finds which of a month's XML files were written for a different entity and builds the question
 * asking to replace them. Each file's entity code is read from its Descritor header without
 * reading the rest. ArquivosDeOutraEntidade uses that reader to pick the files, and
 * PerguntaOutraEntidade lists them. EntidadesDoCodigo and EntidadeDoNumero turn codes and numbers
 * into names from TABEMPRESA for the question.
 */
#include "monthly/TArquivosOutraEntidade.h"
#include "core/TConsulta.h"
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

// Returns empty when the file cannot be opened, when the root's first child is not Descritor, or
// when Descritor has no Entidade child.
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
        // Other header children are skipped whole, so a nested Entidade further down is never
        // taken.
        xml.skipCurrentElement();
    }
    return {};
}

std::vector<TArquivoOutraEntidade> ArquivosDeOutraEntidade(const QString& pasta, const QStringList& nomes,
                                                           const QString& codigo) {
    std::vector<TArquivoOutraEntidade> outros;
    const QDir dir(pasta);
    QStringList vistos;
    // Each name is checked once; repeated names in the list are skipped.
    for (const QString& nome : nomes) {
        if (vistos.contains(nome))
            continue;
        vistos << nome;
        const QString entidade = EntidadeDoArquivo(dir.filePath(nome));
        // A header without a code tells nothing; codes are compared as numbers where they are numbers.
        bool ok = false, okCodigo = false;
        const qlonglong n = entidade.toLongLong(&ok), c = codigo.trimmed().toLongLong(&okCodigo);
        // Numeric codes compare as numbers, so "0012" equals "12"; otherwise trimmed text must be
        // equal. Unreadable files and files with no code are never reported.
        if (entidade.isEmpty() || (ok && okCodigo ? n == c : entidade == codigo.trimmed()))
            continue;
        outros.push_back({nome, entidade});
    }
    return outros;
}

QString PerguntaOutraEntidade(const std::vector<TArquivoOutraEntidade>& arquivos, const QString& entidade,
                              const std::function<QString(const QString& codigo)>& entidades) {
    QString lista;
    for (const TArquivoOutraEntidade& a : arquivos) {
        // Without the callback, or when it finds no names, the row shows the raw code instead.
        const QString nomes = entidades ? entidades(a.entidade) : QString();
        lista += a.nome +
                 (nomes.isEmpty() ? QStringLiteral(" (entidade de código Zeltra ") + a.entidade
                                  : QStringLiteral(" (entidade ") + nomes) +
                 QStringLiteral(")\r");
    }
    return QStringLiteral("Os arquivos abaixo, do mesmo mês, foram gerados para outra entidade e serão "
                          "substituídos pelos da entidade ") +
           entidade.trimmed() + QStringLiteral(":\r\r") + lista + QStringLiteral("\rDeseja substituí-los?");
}

QString EntidadesDoCodigo(TConexao& conexao, const QString& codigo) {
    bool ok = false;
    // A code that is not a whole number gives an empty result, so the question falls back to
    // showing the code.
    const qlonglong numero = codigo.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    TConsulta q(conexao, QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE CODZELTRA = :C ORDER BY "
                                        "EMPRESA"));
    q.setParam(QStringLiteral("C"), numero);
    QStringList nomes;
    for (q.abre(); !q.eof(); q.proximo())
        nomes << q.texto(QStringLiteral("EMPRESA")).trimmed() + QLatin1Char(' ') +
                     q.texto(QStringLiteral("NOME")).trimmed();
    return nomes.join(QStringLiteral(", "));
}

QString EntidadeDoNumero(TConexao& conexao, const QString& numero) {
    bool ok = false;
    const qlonglong n = numero.trimmed().toLongLong(&ok);
    // Text that is not a number, or a number without a TABEMPRESA row, comes back trimmed and
    // without a name.
    if (!ok)
        return numero.trimmed();
    TConsulta q(conexao, QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :E"));
    q.setParam(QStringLiteral("E"), n);
    q.abre();
    return q.eof() ? numero.trimmed()
                   : numero.trimmed() + QLatin1Char(' ') + q.texto(QStringLiteral("NOME")).trimmed();
}
