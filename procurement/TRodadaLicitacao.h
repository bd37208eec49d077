#pragma once
// The run of the procurement screen: its checks, the generators of the ticked lines in order and the
// closing message. The screen fills the choices and shows the channel.
#include "procurement/ICanalLicitacao.h"
#include <QString>
#include <QStringList>
#include <vector>

class TDM;

struct TEscolhasLicitacao {
    QString empresa;         // the entity box's text
    std::vector<int> linhas; // ticked lines of the check list
};

class TRodadaLicitacao {
public:
    TRodadaLicitacao(TDM& dm, ICanalLicitacao& canal) : dm_(dm), canal_(canal) {}
    // True when every ticked document ran (with or without errors); false when a check stopped the run
    // before anything was generated, or a failure ended it.
    bool executa(const TEscolhasLicitacao& escolhas);

private:
    void aviso(const QString& texto);
    TDM& dm_;
    ICanalLicitacao& canal_;
};

// The run's closing message: errors, files written or none, and the documents with nothing to send
// (their check-list texts).
QString MensagemFimLicitacao(bool comErro, int gravados, const QStringList& semRegistros);
// The schema name the screen hands the generator of a line of its check list.
QString EsquemaLinhaLicitacao(int linha);
// The court code of the entity (0 when it has none); the entity is bound.
int CodigoTribunalEntidade(TDM& dm, const QString& empresa);
// An entity that may send files (GERA_ZELTRA "S" or the client's own): the number the entity query
// returns and its name; number 0 and no name when there is none ("01" and " 1" are entity 1).
struct TEntidadeLicitacao {
    int numero = 0;
    QString nome;
    QString texto() const { return numero > 0 ? QString::number(numero) : QString(); }
};
TEntidadeLicitacao EntidadeLicitacao(TDM& dm, const QString& empresa);
// The entity's name, or empty.
inline QString NomeEntidadeLicitacao(TDM& dm, const QString& empresa) {
    return EntidadeLicitacao(dm, empresa).nome;
}
