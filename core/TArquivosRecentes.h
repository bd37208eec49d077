#pragma once
// The recent-files list (ARQZELTRARECENTE.XML in the data folder): every generated document
// is recorded here so the XML editor can offer the newest ones.
#include <QDateTime>
#include <QList>
#include <QString>

struct TArquivoRecente {
    QString arquivo;    // ARQUIVO
    QDateTime dataHora; // DATAHORA
};

class TArquivosRecentes {
public:
    explicit TArquivosRecentes(const QString& pastaDados);

    QString caminho() const;
    // Newest first. A missing or unreadable list file gives an empty list.
    QList<TArquivoRecente> Lista() const;
    // Records the file with Agora() and saves the list; a file recorded before moves to the top.
    // Throws TErroArquivo when the list cannot be saved.
    void XML_RECENTES(const QString& arquivo);

private:
    QString pasta_;
};
