/*
 * Keeps the recent-files list as an XML data packet with ARQUIVO and DATAHORA fields, under a
 * fixed file name in the data folder. Lista reads the packet and sorts it. XML_RECENTES reads the
 * list through Lista, moves the given file to the top with the current time, and builds an
 * in-memory dataset from the whole list. It then writes that dataset back through QSaveFile.
 */
#include "core/TArquivosRecentes.h"
#include "core/GravaArquivoXML.h"
#include "core/PacoteXML.h"
#include "core/Relogio.h"
#include "core/TClientDataSet.h"
#include "core/TErroBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {

const QString kNomeArquivo = QStringLiteral("ARQZELTRARECENTE.XML");
const QString kCampoArquivo = QStringLiteral("ARQUIVO");
const QString kCampoDataHora = QStringLiteral("DATAHORA");

QString Normaliza(const QString& arquivo) {
    // The path is made absolute and cleaned, and given native separators, so that two spellings of
    // one file compare equal, e.g. "a/./b.xml" and "a/b.xml".
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(arquivo).absoluteFilePath()));
}

bool MesmoArquivo(const QString& a, const QString& b) {
#ifdef Q_OS_WIN
    // On Windows paths are compared without regard to case; elsewhere they must match exactly.
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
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
    TPacoteDados pacote;
    try {
        pacote = XmlParaPacote(arquivo.readAll());
    } catch (const TErroBanco&) {
        // A damaged list is no reason to stop a generation: start a new one.
        return {};
    }
    QList<TArquivoRecente> itens;
    for (int i = 0; i < int(pacote.linhas.size()); ++i) {
        const QString nome = pacote.valor(i, kCampoArquivo).toString();
        // Rows with an empty name are dropped.
        if (!nome.isEmpty())
            itens.append({nome, pacote.valor(i, kCampoDataHora).toDateTime()});
    }
    // Newest first. Entries whose time is invalid go to the end, and stable_sort keeps entries
    // that tie in their file order.
    std::stable_sort(itens.begin(), itens.end(), [](const TArquivoRecente& a, const TArquivoRecente& b) {
        return a.dataHora.isValid() && (!b.dataHora.isValid() || a.dataHora > b.dataHora);
    });
    return itens;
}

void TArquivosRecentes::XML_RECENTES(const QString& arquivo) {
    const QString nome = Normaliza(arquivo);
    QList<TArquivoRecente> itens = Lista();
    // Stored names are normalized again, so an entry written in another form still matches the new
    // one.
    itens.removeIf([&](const TArquivoRecente& item) { return MesmoArquivo(Normaliza(item.arquivo), nome); });
    itens.prepend({nome, Agora()});
    TClientDataSet lista;
    // The name field is 255 wide. Because this dataset has no SQL, setFieldValue cuts longer paths
    // to that width.
    lista.defineCampo(kCampoArquivo, TTipoCampo::Texto, 255);
    lista.defineCampo(kCampoDataHora, TTipoCampo::DataHora);
    lista.createDataSet();
    for (const TArquivoRecente& item : itens) {
        lista.append();
        lista.setFieldValue(kCampoArquivo, item.arquivo);
        lista.setFieldValue(kCampoDataHora, item.dataHora);
        lista.post();
    }
    QSaveFile destino(caminho());
    GravaBytesSeguro(destino, PacoteParaXml(lista));
}
