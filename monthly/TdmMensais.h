#pragma once
// The monthly run's working context: the choices of the monthly screen, the run fields the run works
// out for its generators, the channel through which they report, the datasets lent to them and the
// services they share (court-code look-ups, cancel handshake, code checks, journal lock).
#include "core/TClientDataSet.h"
#include "core/TConsulta.h"
#include "core/TdmBase.h"
#include "monthly/ICanalMensal.h"
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>

class TDM;
class TRestauracaoRodada;

// The screen's controls, reached through the run channel.
struct TTela {
    ICanalMensal* canal = nullptr;
};

// Scratch datasets of the main data module lent to the generators for the run.
struct TCds {
    TClientDataSet* QRGERAL = nullptr;
    TClientDataSet* cdsAux = nullptr;
    TClientDataSet* cdsAux2 = nullptr;
    TClientDataSet* cdsAux3 = nullptr;
    TClientDataSet* qrAux = nullptr;
    TClientDataSet* qrAux2 = nullptr;
    TClientDataSet* qrAux3 = nullptr;
    static TCds DoDM(TDM& dm);
};

// Two statements on the main connection, made anew for each run.
struct TQuery {
    std::shared_ptr<TConsulta> qrAtualiza;
    std::shared_ptr<TConsulta> qrAtualiza2;
    static TQuery Nova(TConexao& conexao);
};

// An entity that may send documents: its number and name.
struct TEntidadeEnvio {
    QString empresa, nome;
    QString texto() const { return empresa + " " + nome; }
};

// What the monthly screen's user chose for one run.
struct TEscolhasMensais {
    QString mesTexto, tipoTexto;
    int mesIndice = -1;  // period - 1; -1: none
    int tipoIndice = -1; // 0 one entity, 1 joint package; -1: none
    bool cadastros = false, contaContabil = false, contaCorrente = false, conciliacao = false,
         previdencia = false;
    bool cadFundo = false, movFundo = false, recFundo = false, rentabilidade = false, cadParc = false,
         movParc = false;
};

class TdmMensais : public TdmBase {
public:
    explicit TdmMensais(TDM& dm);
    ~TdmMensais() override;

    // Before each run: the client's tax number afresh, the schema names and the screen's choices.
    void DefineEscolhas(const TEscolhasMensais& e);
    // Before each run the screen sets its choices and lends its channel and datasets.
    void PreparaRodada(ICanalMensal& canal);

    // The entities that send documents: those marked GERA_ZELTRA = 'S' and the client's own.
    static const QString kSqlEntidadesEnvio;
    int QuantidadeEntidadesEnvio();
    // One of them by its number; none when the number is not among them.
    std::optional<TEntidadeEnvio> EntidadeEnvio(const QString& numero);
    // The client's own entity (CADCLI.EMPRESA); none without its row.
    std::optional<TEntidadeEnvio> EntidadeCliente();

    // One monthly generation with the screen's choices (TRodadaMensal, over the registered phases).
    void GerarXML();
    // The trial-balance document of the run (TGeradorBalancete).
    void ContasContabeis();

    // Run fields, in the order the run and the generators know them.
    int i = -1; // current row of the generated-elements list
    // The last row of a document whose save was tried (written or failed): a cancel from then on
    // interrupts none of it.
    int linhaEncerrada = -1;
    bool CALCULA_BALANCETE = false;
    bool verificasaldo = false;
    bool CONVERSAO_DIARIO = false;
    QString FILTRO_CONTA, FILTRO_VERIFIC, FILTRO_DETALHAMENTO;
    QString Ano;
    int ERROR = 0;
    int ArquivosGravados = 0; // files saved in full by the current run
    // What the current run replaced, to be put back if it does not finish (TEscopoRestauracao).
    TRestauracaoRodada* restauracao = nullptr;
    QString ENTIDADE;
    QString CNPJ_CLI;
    QString CAM;
    QString SIAFI;
    QString TCE;
    QString CODZELTRA;
    QString BANCO;
    QString CAMPO_ENTIDADE_ZELTRA;
    bool CONJUNTO = false;
    bool ANULAREPNUM = false;
    bool CARREGA_XML = false;
    bool GERA_CODIGO_ZELTRA = false;
    bool GERA_ISOLADO = false;
    bool VERIFICA_DETALHAMENTO = false;
    bool gravatabela = false;
    // The screen's choices of the run (month, package type, documents), as DefineEscolhas received them.
    TEscolhasMensais escolhas;
    TTela tela;
    TCds cds;
    TQuery query;
    QString SCHEMA_CONTACORR, ANOSCHEMA, SCHEMA_CONTACONT, SCHEMA_FUNDO_CAD, SCHEMA_FUNDO_MOV,
        SCHEMA_FUNDO_REC_PREV, SCHEMA_CONCILIA_MENSAL, SCHEMA_RENTABILIDADE_PREV, SCHEMA_CADASTRO_PARC_RPPS,
        SCHEMA_MOVIMENTO_PARC_RPPS;
    QStringList ListaXML;

    int Mes() const { return escolhas.mesIndice + 1; }

    // Datasets of the module (entities and units cache the look-ups for the module's life).
    TClientDataSet CdsEntidade, CDS_UO, CDS_UE;
    TClientDataSet CdsEnt; // one TABEMPRESA row by the parameter COD
    TClientDataSet CdsTabela, CdsTabAnt, CdsConjunto, CdsLocaliza, CdsDescritor, CdsDescon, QAUX;
    TClientDataSet CdsConcilia, CdsConciliaMov;
    TClientDataSet CdsBalco;                     // accounts whose balance may not be inverted
    TClientDataSet CdsLocReceita, CdsLocDespesa; // reference caches of the code checks

    // The channel (the screen's proxies).
    void alteraLabel(const QString& Texto);
    void alteraStatusXML(int Status);
    // Incrementa: one part more; else Completa: full; else Total and Posicao where not -1.
    void atualizaProgressBar(TBarra Bar, int Posicao, int Total, bool Incrementa, bool Completa);
    void incrementaProgressBar(TBarra Bar, int Qtd);
    void decrementaProgressBar(TBarra Bar, int Qtd);
    void adicionaLinhaMemo(const QString& Texto);
    // A line of the log that does not fail the run; the same warning is written once per run.
    void adicionaAviso(const QString& Texto);
    // Flags of FlagsMsg; an empty title shows the plain text only.
    void MsgDialog(const QString& Msg, const QString& Titulo, int Tipo);
    int PerguntaDialog(const QString& Msg, const QString& Titulo, int Tipo);
    void ControlaAba(int TabIndex);
    bool verificaCheckBox(int parte);
    // True when the log holds no line but warnings.
    bool MemoVazio();
    bool TemAvisos() const { return !avisos_.isEmpty(); }
    void TimerAtivo(bool Ativa);
    void mostraBotaoGerar(bool Mostrar);
    void limpaTela();
    // A row of the list under the label's name, or under `Nome` (a sub-caption of the document).
    void Insere(const QString& Descricao, const QString& Nome = {});
    // The record count of a row added before its records were known.
    void defineRegistros(int Linha, int Registros);
    // Opens an element's query into cds.QRGERAL with its list row; errors are logged, never thrown.
    void sql(const QString& NODE, const QString& S, const QVariantMap& parametros = {});
    QString CAMINHO(const QString& A, const QString& B);

    // Look-ups and run control.
    int RETORNA_ENTIDADE(const QString& E);
    int RETORNA_ENTIDADE_QORN(const QString& E);
    int RETORNA_UO(const QString& E);
    int RETORNA_UE(const QString& E);
    // The one answer to a cancel request, asked "Cancelar?" once: false when the run is to stop. Every
    // point of the run that may stop on a cancel asks through here.
    bool CONTINUA();
    // A cancel request pending or confirmed, without asking: for a span of writes, which asks nothing
    // and settles the request through CONTINUA once it is over.
    bool CANCELA() const;
    // The run was cancelled: a request answered Yes.
    bool CANCELADA() const;
    void PedeCancelamento();
    void RetomaRodada();
    // The end of a cancelled run: the log says so, naming the document it interrupted (red) unless the
    // current row is of a document whose save was already tried; the bars reset.
    void RegistraCancelamento();
    void processaMensagens();
    // The wait window of a long database step.
    void mostraAguarde(const QString& Texto = QStringLiteral("Calculando..."));
    void fechaAguarde();
    void VER_ERRO(const QString& E);

    // Code checks.
    bool VERIFICA_CODIGO_APLICACAO(QString X, const QString& ONDE);
    bool VERIFICA_DESDOBRO_CODIGO_APLICACAO(const QString& X, QString Y, const QString& ONDE);
    bool VALIDA_BANCO(QString& E);
    bool VALIDA_UF(QString& E);
    bool Valida_CEP(QString& CEP);
    bool DEVOLVE_CODRE(QString& X);
    bool DEVOLVE_CATEC(QString& X, bool APENAS_ANALITICO, const QString& BALCO);

    // Balance rule that reads the chart: true when the balance runs against the account's nature.
    bool SaldoInvertido(const QString& conta, const QString& natureza, TValor saldo);

    // The bank-reconciliation document of the month (TConciliacaoBancaria); DTFIM "DD.MM.YYYY".
    void Conciliacao(const QString& DTFIM);

    // Journal lock after a run, supplier documents and commitment numbers.
    void TRAVA_DIARIO_ENTIDADE(const QString& ENT);
    void LIBERA_TRAVA() {}
    void CORRIGE_DOCUMENTOS_FORNECEDORES();
    QString DEVOLVE_NUMERO_EMPENHO(const QString& TPEM, const QString& NEMPG, const QString& Data);

    // The accounting-registers document of the run's month: "S" the re-send, anything else the normal
    // one (TGeradorCadastros).
    void cadastros(const QString& Reenvio);

    TDM& dm() const { return dm_; }

    // The channel the run reports through: the screen's, or one that only reaches the user's dialogs.
    ICanalMensal& canal() const;

private:
    int exercicio() const;
    bool GrupoAplicacaoValido(const QString& Grupo) const;
    bool DesdobroAplicacaoValido(const QString& Grupo, const QString& Desdobro) const;
    void carregaReferencia(TClientDataSet& cache, const QString& sqlTexto, const QString& indice);
    void mensagemAtencao(const QString& texto);
    void preparaConjuntos();

    TDM& dm_;
    std::unique_ptr<ICanalMensal> semTela_; // dialogs outside a run still reach the user
    TConsulta busca_;    // the look-ups' own statement, so a generator's open statement is never replaced
    QStringList avisos_; // the run's warnings, as written to the log
};

// The message-box flags the run's dialogs are described with (the platform's values).
namespace FlagsMsg {
constexpr int Ok = 0x0;
constexpr int OkCancela = 0x1;
constexpr int SimNaoCancela = 0x3;
constexpr int SimNao = 0x4;
constexpr int IconeErro = 0x10;
constexpr int IconePergunta = 0x20;
constexpr int IconeAviso = 0x30;
constexpr int IconeInformacao = 0x40;
constexpr int SegundoPadrao = 0x100; // the second button is the default
constexpr int Sim = 6;               // button pressed
constexpr int Nao = 7;
// The dialog these flags describe.
TPedidoMensagem Pedido(const QString& Msg, const QString& Titulo, int Tipo);
} // namespace FlagsMsg
