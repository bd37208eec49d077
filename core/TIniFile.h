#pragma once
// A Windows INI file: names compared without case, values read as the raw text after "=",
// stored in Windows-1252 with CRLF. Every call reads the file again, so two objects on one file agree.
#include "core/TErroZeltra.h"
#include <QString>
#include <QStringList>

// A configuration file that cannot be read or written, or a setting it lacks; the text is for the user.
class TErroConfiguracao : public TErroZeltra {
public:
    explicit TErroConfiguracao(const QString& mensagem) : TErroZeltra(mensagem) {}
};

class TIniFile {
public:
    explicit TIniFile(QString arquivo) : arquivo_(std::move(arquivo)) {}

    QString FileName() const { return arquivo_; }

    // A missing or unreadable file reads as empty.
    QString ReadString(const QString& secao, const QString& chave, const QString& padrao) const;
    // Decimal, or hexadecimal with "0x"; anything else gives the default.
    int ReadInteger(const QString& secao, const QString& chave, int padrao) const;
    // A number: zero is false, any other is true; anything else gives the default.
    bool ReadBool(const QString& secao, const QString& chave, bool padrao) const;

    bool SectionExists(const QString& secao) const;
    bool ValueExists(const QString& secao, const QString& chave) const;
    // Key names of the section, in file order, as written.
    QStringList ReadSection(const QString& secao) const;
    QStringList ReadSections() const;

    // Writes keep every other line as it is; a missing file is created. Throw TErroConfiguracao on failure.
    void WriteString(const QString& secao, const QString& chave, const QString& valor);
    void WriteInteger(const QString& secao, const QString& chave, int valor);
    void WriteBool(const QString& secao, const QString& chave, bool valor);
    void EraseSection(const QString& secao);
    void DeleteKey(const QString& secao, const QString& chave);

private:
    QString arquivo_;
};
