#pragma once
// Reads a planning document (updated PPA, initial or updated LOA) back into plain rows for the planning
// file viewer: header and totals, laws, programmes with their indicators and actions, the plan's
// revenue estimates and the budget alterations.
#include <QMap>
#include <QString>
#include <vector>

using TLinhaLida = QMap<QString, QString>; // element (or attribute) name -> text

struct TProgramaLido {
    bool continuado = true;
    TLinhaLida campos;
    std::vector<TLinhaLida> indicadores;
    std::vector<TLinhaLida> acoes;
};

struct TDocumentoLido {
    QString erro; // the message to show; the rest is empty then
    TLinhaLida cabecalho;
    std::vector<TLinhaLida> leis;
    std::vector<TProgramaLido> programas;
    std::vector<TLinhaLida> receitas;
    std::vector<TLinhaLida> alteracoes;
};

enum TTipoLeitura { tlPPAAtualizado = 0, tlLOAInicial = 1, tlLOAAtualizada = 2 };

TDocumentoLido LeArquivoPlanejamento(const QString& arquivo, int tipo);
