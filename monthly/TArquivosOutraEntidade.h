#pragma once
// The registers, trial-balance and current-accounts files are named by package, month and schema year,
// never by entity: a second entity's run of the same month would replace the first one's file. Which
// entity a file was written for is the court code in its header (Descritor/Entidade).
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TConexao;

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

// The one question before they are replaced by the run of `entidade`, named as the screen names it
// ("1 PREFEITURA ..."); `entidades` names the entities of a court code the same way, empty when none
// has it (the file's code is then shown).
QString PerguntaOutraEntidade(const std::vector<TArquivoOutraEntidade>& arquivos, const QString& entidade,
                              const std::function<QString(const QString& codigo)>& entidades);

// The local entities of a court code, number and name, joined by ", "; empty when none has it.
QString EntidadesDoCodigo(TConexao& conexao, const QString& codigo);
// One local entity, number and name; the number alone when it is not found.
QString EntidadeDoNumero(TConexao& conexao, const QString& numero);
