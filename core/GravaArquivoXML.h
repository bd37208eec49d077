#pragma once
// The common writer of every generated XML document: banner, declaration, decimal points,
// the name and prefix fixes each document kind needs, and a save that never leaves half a file.
#include "core/TErroZeltra.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

class QSaveFile;
class TArquivosRecentes;

// A file that could not be written; the previous content of the target is untouched.
class TErroArquivo : public TErroZeltra {
public:
    TErroArquivo(const QString& arquivo, const QString& detalhe);
    QString arquivo() const { return arquivo_; }
    QString mensagem() const { return mensagem_; }

private:
    QString arquivo_;
    QString mensagem_;
};

// The document's lines as they go to the file, for the given writer kind.
QStringList PreparaLinhasXML(const QStringList& linhas, const QString& tipo = {});
// The bytes of the file: CRLF line ends, ISO-8859-1 for "LIC_" kinds, Windows-1252 otherwise.
QByteArray ConteudoArquivoXML(const QStringList& linhas, const QString& tipo = {});

// Throws TErroArquivo. Records the file in the recent-files list when one is registered.
void GravaArquivoXML(const QStringList& linhas, const QString& arquivo, const QString& tipo = {});

// Writes through a temporary file renamed over the target; throws TErroArquivo.
void GravaBytesSeguro(QSaveFile& destino, const QByteArray& bytes);

// Set by the main data module; nullptr records nothing.
void DefineArquivosRecentes(TArquivosRecentes* lista);
