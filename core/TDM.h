#pragma once
// The main data module: one instance for the whole run. Owns the connections, the client record,
// the shared datasets and statements, the XML file store, the journal locks and the rules object.
#include "core/IPCASP.h"
#include "core/TCadCli.h"
#include "core/TClientDataSet.h"
#include "core/TConexao.h"
#include "core/TConsulta.h"
#include <QDate>
#include <QTime>
#include <functional>
#include <memory>

class TArquivosRecentes;
class TVerificacoesCadastro;

class TDM;

struct TParametrosTDM {
    TParametrosConexao principal;      // the exercise database
    TParametrosConexao pcasp;          // the court's chart database (TCE_PCASP.FDB)
    TParametrosConexao tcefdb;         // the court's older reference database (TCE.FDB)
    QString pastaBancoAnterior;        // folder of "QORN" + (year - 1) + ".FDB"
    TParametrosConexao modeloAnterior; // user, password and server of the previous exercise's database
    QString pastaDados;                // data folder: recent-files list
    int exercicio = 0;                 // exercise year of the settings (schema names)
    // Builds the chart-of-accounts rules object from the client's state and exercise year.
    std::function<std::shared_ptr<IPCASP>(TDM&, const QString& estado, const QString& exercicio)>
        fabricaPCASP;
    // Builds the registration-checks object on its first use (it lives in the rules library).
    std::function<std::shared_ptr<TVerificacoesCadastro>(TDM&)> fabricaVerificacoes;
};

class TDM {
public:
    // Connects the main database, reads the client record and builds the rules object (DataModuleCreate).
    explicit TDM(const TParametrosTDM& parametros);
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    // Connections.
    TConexao Conexao{"Conexao"};
    TConexao ConexaoAnt{"ConexaoAnt"};
    TConexao ConexaoPCASP{"ConexaoPCASP"};
    TConexao ConexaoTCEFDB{"ConexaoTCEFDB"};
    TConexao Plano{"Plano"};

    // Client record.
    TClientDataSet QrCliente;
    TClientDataSet CdsCliente;
    std::unique_ptr<TCadCli> CADCLI;
    std::shared_ptr<IPCASP> PCASP_OBJ;

    // Free statements and shared datasets whose command text callers set.
    TConsulta QrAtualiza;
    TConsulta SQL;
    TClientDataSet QrGeral, QrAux, QRAUX2, Qraux3, CdsAux, CdsAux2, CdsAux3, CdsConjunto;
    TClientDataSet CdsEntidade;
    TClientDataSet CdsPCasp, CdsPCASPAux;
    TClientDataSet CdsArqZeltra;
    TClientDataSet CdsAssinatura;

    const TParametrosTDM& parametros() const { return parametros_; }
    TArquivosRecentes& Recentes() { return *recentes_; }

    // Schema gate: an empty text when the databases are recent enough, else the message to show.
    QString VerificaVersaoBanco();
    static constexpr int kScriptMinimo = 18546;
    static constexpr int kVersaoPlanoMinima = 2469;
    static constexpr int kScriptMinimoSegundo = 10636;
    int NroScript();

    QString RETORNA_PARAMETRO(const QString& modulo, const QString& parametro);
    static bool Diretorio(const QString& diretorio, bool cria);

    // The XML file store (table XMLFORFILES).
    bool XML_DB_EXISTE(const QString& arquivo);
    void LOAD_XML_DB(TClientDataSet& cds, const QString& arquivo);
    void SAVE_XML_DB(const TClientDataSet& cds, const QString& arquivo);

    // The stored copies of sent procurement files (ZELTRA4_ARQUIVOS), queued in CdsArqZeltra.
    void AbreCdsArqZeltra();
    void ZELTRA4_CARREGA_ARQ(const QTime& hora, const QDate& data, const QString& arq);
    // The same store that lets its failure (TErroBanco) reach the caller, whose transaction it joins.
    void GravaCopiasArqZeltra(const QTime& hora, const QDate& data, const QString& arq);

    // Publishing on the transparency portal (TAB_TRANSP_WEB, group "PRESTACAO"), when the user has the right
    // PUBLICA_WEB and agrees; `pdf` is the report already printed to PDF. True when a row was written.
    bool SALVA_WEB(const QString& entidade, const QString& sigla, const QString& subgrupo,
                   const QString& titulo, const QString& periodo, const QByteArray& pdf);
    // The same for an existing PDF file, under the subgroup RREO_RGF.
    bool SALVA_WEB_TCE(const QString& rreoRgf, const QString& sigla, const QString& titulo,
                       const QString& periodo, const QString& arquivo);

    // Signatories of the reports; false when the user chose to define them now.
    bool VerificaAssinatura(const QString& codEmp);

    // Current revenue code for an old one (cached per run).
    QString Retorna_codre_correlacao(const QString& x, bool carregaDataSet, bool retornaAnterior);
    QString ContaCorrelacionada(const QString& conta, const QString& uf, const QString& ano,
                                const QString& naoCorrelaciona);
    QString InverteOrigemCorrelacao(const QString& conta, const QString& uf, const QString& ano,
                                    const QString& naoCorrelaciona);

    // Previous exercise's database: "QORN" + (MEXER - 1) + ".FDB" in its folder.
    void ConfiguraConexaoAnt();
    bool TestaBaseDados(const QString& arquivo, const QString& pasta);

    // Created on the first call and kept; a failed creation is tried again on the next call.
    TVerificacoesCadastro* GetclVerificacoesCadastro();

    QString Exercicio() const { return CADCLI ? CADCLI->Exercicio() : QString(); }
    QString Estado() const { return CADCLI ? CADCLI->Estado() : QString(); }

private:
    void DataModuleCreate();
    TParametrosTDM parametros_;
    std::unique_ptr<TArquivosRecentes> recentes_;
    std::unique_ptr<TClientDataSet> correlacaoReceita_;
    std::unique_ptr<TClientDataSet> correlacao_;
    std::shared_ptr<TVerificacoesCadastro> cVCad;
};

// The one instance of the run (set by the start-up, or by a test).
extern TDM* DM;

bool ClienteAM();
bool ClienteBA();
bool ClienteMT();
bool ClienteRO();
bool ClienteRJ();

// Journal ("TDO", TRAVADIARIO) and period ("TRA", TRAVA) locks of TABEMPRESA.
void TIRA_TRAVA_EMPRESA(const QString& tipo, const QString& empresa, bool todas, QString& anterior);
void POE_TRAVA_EMPRESA(const QString& tipo, const QString& empresa, const QString& valor, bool todas);

// One PCASP_LOG row; its key, or 0 when it could not be written (errors are swallowed).
qint64 GravaLogPCASP(const QString& ref, const QString& tipoLanc);
// Takes back the row GravaLogPCASP wrote; a database error reaches the caller.
void ApagaLogPCASP(TConexao& conexao, qint64 chave);

// The entities of an entity group as "(campo=e1 OR campo=e2)"; empty filter and unchanged description
// when the group has none.
void FiltroGrupoEntidades(const QString& campo, const QString& grupo, QString& descricao, QString& filtro);
