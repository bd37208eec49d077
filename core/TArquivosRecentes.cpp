#include "core/TArquivosRecentes.h"
#include "core/GravaArquivoXML.h"
#include "core/Relogio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>

namespace {

const QString kNomeArquivo = QStringLiteral("ARQZELTRARECENTE.XML");
const QString kCampoArquivo = QStringLiteral("ARQUIVO");
const QString kCampoDataHora = QStringLiteral("DATAHORA");

QString Normaliza(const QString& arquivo) {
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(arquivo).absoluteFilePath()));
}

bool MesmoArquivo(const QString& a, const QString& b) {
#ifdef Q_OS_WIN
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

QByteArray Serializa(const QList<TArquivoRecente>& itens) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeEmptyElement(QStringLiteral("CAMPO"));
    xml.writeAttribute(QStringLiteral("NOME"), kCampoArquivo);
    xml.writeAttribute(QStringLiteral("TIPO"), QStringLiteral("TEXTO"));
    xml.writeAttribute(QStringLiteral("TAMANHO"), QStringLiteral("255"));
    xml.writeEmptyElement(QStringLiteral("CAMPO"));
    xml.writeAttribute(QStringLiteral("NOME"), kCampoDataHora);
    xml.writeAttribute(QStringLiteral("TIPO"), QStringLiteral("DATAHORA"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    for (const TArquivoRecente& item : itens) {
        xml.writeEmptyElement(QStringLiteral("ROW"));
        xml.writeAttribute(kCampoArquivo, item.arquivo);
        xml.writeAttribute(kCampoDataHora, item.dataHora.toString(Qt::ISODateWithMs));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace

TArquivosRecentes::TArquivosRecentes(const QString& pastaDados) : pasta_(pastaDados) {}

QString TArquivosRecentes::caminho() const {
    return QDir(pasta_).filePath(kNomeArquivo);
}

QList<TArquivoRecente> TArquivosRecentes::Lista() const {
    QFile arquivo(caminho());
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    QList<TArquivoRecente> itens;
    QXmlStreamReader xml(&arquivo);
    bool raizValida = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (!raizValida) {
            if (xml.name() != QLatin1String("DATAPACKET"))
                return {};
            raizValida = true;
            continue;
        }
        if (xml.name() == QLatin1String("ROW")) {
            const auto atributos = xml.attributes();
            const QString nome = atributos.value(kCampoArquivo).toString();
            if (!nome.isEmpty())
                itens.append({nome, QDateTime::fromString(atributos.value(kCampoDataHora).toString(),
                                                          Qt::ISODateWithMs)});
        }
    }
    // A damaged list is no reason to stop a generation: start a new one.
    if (xml.hasError() || !raizValida)
        return {};
    std::stable_sort(itens.begin(), itens.end(), [](const TArquivoRecente& a, const TArquivoRecente& b) {
        return a.dataHora.isValid() && (!b.dataHora.isValid() || a.dataHora > b.dataHora);
    });
    return itens;
}

void TArquivosRecentes::XML_RECENTES(const QString& arquivo) {
    const QString nome = Normaliza(arquivo);
    QList<TArquivoRecente> itens = Lista();
    itens.removeIf([&](const TArquivoRecente& item) { return MesmoArquivo(Normaliza(item.arquivo), nome); });
    itens.prepend({nome, Agora()});
    QSaveFile destino(caminho());
    GravaBytesSeguro(destino, Serializa(itens));
}
