#pragma once
// The load of another entity's monthly file (registers, trial balance or current accounts) into the
// staging tables, and the removal of such a load: one run, one transaction that commits only whole.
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
    QString arquivo;       // the prepared copy (see PreparaArquivoEntidade)
    QString kalvento = QStringLiteral("S");
};

struct TResultadoCarga {
    bool ok = false;
    QString mensagem;   // what to tell the user, success or failure
    bool aviso = false; // a refusal of the choices or of the file (a warning), not a failed write
};

// The user's file copied into `pastaTemporaria` and made loadable in one pass over its bytes: it is read in
// the encoding it declares (UTF-8, ISO-8859-1, windows-1252, US-ASCII or UTF-16; UTF-8 without a
// declaration), a file of another vendor (no maker's line) gets the court's namespaces on its root, every
// bare "&" becomes "E" (references stay), and the copy is written as ISO-8859-1 under a matching
// declaration, characters beyond it as references. An encoding it cannot read, or bytes the declared one
// does not allow, refuse the file. The user's file is never rewritten.
struct TArquivoPreparado {
    QString copia;
    QString kalvento; // "S" for a file of this suite, "N" otherwise
    QString erro;     // non-empty when the file could not be read
};
TArquivoPreparado PreparaArquivoEntidade(const QString& arquivo, const QString& pastaTemporaria,
                                         bool anterior, int exercicio);

// Schema validation of a prepared copy: the schema the document declares (relative to the user's
// file's folder `pastaDocumento`), or the court's one from the
// XSD folder (`esquema` overrides both when given). Empty when valid; otherwise the message for the user.
// A missing schema sets `semEsquema` and answers "Localize o arquivo " + the path looked for.
QString ValidaArquivoEntidade(const QString& copia, const QString& pastaDocumento, const QString& pastaXSD,
                              bool anterior, int exercicio, const QString& esquema = {},
                              bool* semEsquema = nullptr);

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
