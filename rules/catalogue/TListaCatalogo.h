#pragma once
// A code list of the catalogue seeding, read from the CSV files built into the library (one file per
// list, a header of column names). A row whose description the court's tables do not give leaves it
// empty and carries the "pendente" mark.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class TListaCatalogo {
public:
    using Linha = QHash<QString, QString>;
    // Throws TErroBanco when the list is not built in.
    static TListaCatalogo carrega(const QString& nome);
    // CSV text with a header line; quotes as in RFC 4180.
    static TListaCatalogo deTexto(const QString& nome, const QString& texto);

    QString nome() const { return nome_; }
    const std::vector<Linha>& linhas() const { return linhas_; }
    int tamanho() const { return int(linhas_.size()); }
    // The rows whose column `coluna` is not in `fora`.
    TListaCatalogo sem(const QStringList& fora, const QString& coluna = "codigo") const;
    // A description column of a row, empty when the list gives none.
    static QString descricao(const Linha& l, const QString& coluna = "descricao") { return l.value(coluna); }

    std::vector<Linha> linhas_;

private:
    QString nome_;
};
