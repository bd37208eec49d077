#pragma once
// The registers, trial-balance and current-accounts files are named by package, month and schema year,
// never by entity: a second entity's run of the same month would replace the first one's file. Which
// entity a file was written for is the court code in its header (Descritor/Entidade).
#include <QString>
#include <QStringList>
#include <vector>

struct TArquivoOutraEntidade {
    QString nome;     // in the output folder
    QString entidade; // the court code in its header
};

// The court code in a monthly document's header; empty when the file cannot be read or has none. Only
// the head of the file is read.
QString EntidadeDoArquivo(const QString& caminho);

// Of the named files of `pasta`, those whose header holds a court code other than `codigo`.
std::vector<TArquivoOutraEntidade> ArquivosDeOutraEntidade(const QString& pasta, const QStringList& nomes,
                                                           const QString& codigo);

// The one question before they are replaced by the run of the entity of court code `codigo`.
QString PerguntaOutraEntidade(const std::vector<TArquivoOutraEntidade>& arquivos, const QString& codigo);
