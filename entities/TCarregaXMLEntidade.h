#pragma once
// The load of another entity's monthly file (registers, trial balance or current accounts) into the
// staging tables, and the removal of such a load: one run, one transaction that commits only whole.
#include "entities/TArquivoPreparado.h"
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class TDM;

enum class TTipoArquivoCarga { Cadastros = 0, ContasContabeis = 1, ContasCorrentes = 2 };

struct TEscolhasCarga {
    TTipoArquivoCarga tipo = TTipoArquivoCarga::ContasCorrentes;
    int mes = 0;           // 1 to 14
    QString entidade;      // the local entity number as typed
    bool anterior = false; // the previous exercise's file into the current exercise's tables
    bool excluir = false;  // removal of the earlier load only
    QString arquivo;       // the file loaded: the prepared copy (see PreparaArquivoEntidade)
    QString kalvento = QStringLiteral("S");
    QString original;   // the user's file, which refusals name with its lines; `arquivo` when empty
    TMapaLinhas linhas; // the copy's lines against the original's
    // The file refusals name: `original`, or `arquivo` when empty.
    QString arquivoDoUsuario() const { return original.isEmpty() ? arquivo : original; }
    // The prepared copy, with what refusals say of the user's file.
    void usa(const TArquivoPreparado& p);
};

struct TResultadoCarga {
    bool ok = false;
    QString mensagem;   // what to tell the user, success or failure
    bool aviso = false; // a refusal of the choices or of the file (a warning), not a failed write
};

// Application code normalised to the exercise's layout: three digits of group and a detail of three
// digits (up to 2020) or four (from 2021). A detail that is not a number throws TErroZeltra.
QString RETORNA_APLICACAO(const QString& codigo, int exercicio);

// The entity typed on the screen: any entity but the city hall, or in previous-year mode the client's
// own entity and those generating their own files. `outraQueCliente`: not the client's own entity.
struct TEntidadeCarga {
    bool encontrada = false;
    QString nome;
    bool outraQueCliente = false;
};
// The entity picker's rows: EMPRESA, NOME, INCORPORADO and LANC_FINAL of the entities the mode offers.
QString SqlEntidadesCarga(bool anterior);
TEntidadeCarga ProcuraEntidadeCarga(TDM& dm, const QString& entidade, bool anterior);
// Months (1 to 14) of the entity already loaded for a file kind, in the exercise (the previous one
// in previous-year mode).
QList<int> MesesCarregados(TDM& dm, const QString& entidade, TTipoArquivoCarga tipo, bool anterior);
// The checks made before any question: month, entity, the entity's court code, and no transaction left
// open on the main connection (the load runs in one of its own). Empty when the run may go on.
QString VerificaInicioCarga(TDM& dm, const TEscolhasCarga& escolhas);
// The DESCRITOR kind of a file kind: "CADASTRO", "CONTABIL", "CORRENTE".
QString TipoDescritorCarga(TTipoArquivoCarga tipo);

class TCarregaXMLEntidade {
public:
    explicit TCarregaXMLEntidade(TDM& dm, std::function<void(const QString&)> progresso = {});
    ~TCarregaXMLEntidade();

    // The whole run on the main connection; any failure rolls it back and is returned as the message.
    TResultadoCarga Executa(const TEscolhasCarga& escolhas);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
