#pragma once
// The trial-balance data module: computes the monthly trial balance of CONPLA_TCE_MES from the
// journal CONDIA_TCE, and holds the datasets and helpers that its viewer, checks and printouts share.
#include "components/TRelatorio.h"
#include "core/Mensagens.h"
#include "core/TClientDataSet.h"
#include "core/TRegistrosAnteriores.h"
#include "monthly/TPeriodoRodada.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TDM;
class TConexao;

// The rows of CONPLA_TCE_MES a calculation replaced, keys included: putting them back removes the
// calculated ones of that scope.
using TBalanceteAnterior = TRegistrosAnteriores;

// Scope of a calculation (argument TIPO).
enum TTipoBalancete { tbEntidade = 0, tbPorEntidade = 1, tbConsolidado = 2 };

// Dates and posting kinds of one period, as the calculation uses them; inicio and fim bound the period's
// postings, both ends inclusive (the entity lives in the calculation's scope).
struct TPeriodoBalancete : TPeriodoRodada {
    QDate aberturaAntes;   // the opening takes the postings strictly before this date
    QString tiposAbertura; // posting-kind condition of the opening
    QString tiposPeriodo;  // posting-kind condition of the period
};

// Dates and posting kinds of the current-account detail of a printed month (dates bound, kinds fixed
// text), as the trial balance reads them: the opening takes the postings before aberturaAntes of the
// kinds tiposAbertura, the movements those from inicio to fim of the kinds tipos, the final balance
// both; recusa is the message of a closing month that cannot be detailed.
struct TPeriodoDetalhe {
    QDate aberturaAntes, inicio, fim;
    QString tiposAbertura, tipos;
    QString recusa;
    // The opening and the movements meet where the period's kinds and dates simply continue the opening's.
    bool continuo() const { return aberturaAntes == inicio && tiposAbertura == tipos; }
};

// What a printout of the trial balance was asked for: the entity, the month (0 to 15), the view (0 one
// entity, 1 every entity side by side, 2 consolidated), the entity group of a consolidated view (empty
// when none was chosen) and an account prefix.
struct TEscolhasBalancete {
    QString entidade;
    int mes = 0;
    int tipo = 0;
    QString grupo;
    QString filtroConta;
};

// The signatures a printout carries.
struct TAssinaturasRelatorio {
    bool esquerda = false, centro = false, direita = false;
};

class TDmBalanceteZELTRA {
public:
    explicit TDmBalanceteZELTRA(TDM& dm);
    TDM& dm() const { return dm_; }

    int Tag = 0; // 88: the calculation decides the same-court-code mode
    bool CALCULA_MESMO_CODZELTRA = false;
    bool FILTRAR_DETALHE = false;
    QString _Empresa;
    int CodZeltra() const { return CODZELTRA; }

    // The month's rows of the trial balance (opened by the viewer) and the findings of the checks.
    TClientDataSet cdsbalancete;
    TClientDataSet CDSERROS;
    TClientDataSet cds_saldos; // totals of the viewed month over analytic accounts
    TClientDataSet cdsLegenda; // entities with rows in a joint or consolidated view
    // Edit mask of BALCO in cdsbalancete, set again each time the viewer opens the datasets.
    QString mascaraBalco;
    // Shows (true) and closes (false) the wait window of a long check; the screen sets it.
    std::function<void(bool)> aguarde;

    // Computes period MES (0 to 15) for one entity, every entity or the consolidation (TIPO) and
    // stores it in place of the period's rows of that scope. False only when, consolidating, the
    // user declines to go on. Everything that can stop it is checked before the stored rows are
    // touched; the delete and the new rows go in one transaction (the caller's, when it holds one).
    bool CALCULA_BALANCETE(int MES, int TIPO, const QString& ENTIDADE);
    // When set, a calculation that stores its rows keeps here those it replaced.
    TBalanceteAnterior* anterior = nullptr;
    // The message of the check that stopped the last calculation (chart or closing guard) before it
    // touched the stored rows; empty when it ran.
    const QString& parada() const { return parada_; }
    void VERIFICA_MESMO_CODIGO_ZELTRA(const QString& ENTIDADE, int COMBOTIPOITEMINDEX);
    // Lists the entities, not extinct before fim, without rows for the period and asks whether to go on.
    bool entidades_balancete_sem_calcular(int mes, const QDate& fim);

    // Condition over UG, BALCO and ISF of CONPLA_TCE_MES for the viewer and printouts.
    QString retorna_filtro(int TIPO, bool MOSTRAENTIDADES, const QString& GRUPOUG, const QString& UG,
                           const QString& conta, const QString& natureza, const QString& isf) const;

    // Loads month RzMesITEMINDEX of one entity (0), all side by side (1) or consolidated (2), then checks it
    // into memo1. False when nothing was loaded (the question cancelled, no rows, no entity).
    bool VISUALIZAR(const QString& ENTIDADE, int RzMesITEMINDEX, int COMBOTIPOITEMINDEX,
                    bool TabSheet1TabVisible, bool PAINELGRUPOVISIBLE, const QString& EDGRUPOTEXT,
                    bool panelEntidadeVisible, QStringList& memo1, bool AnaliseOrigemExtra);
    // One memo line per journal line whose account is missing from the chart; true when there is one.
    bool CONTAS_INEXISTENTES_COM_LANCAMENTO(const QString& ENTIDADE, QStringList& memo1,
                                            int COMBOTIPOITEMINDEX);
    // The court's checks on the loaded month; true when a rule raised the error or the alert flag.
    bool INCONSISTENCIAS(const QString& ENTIDADE, bool panelEntidadeVisible, int RzMesITEMINDEX,
                         int COMBOTIPOITEMINDEX, QStringList& memo1, bool AnaliseOrigemExtra);
    void INSERE_ERRO(const QString& NERRO, const QString& LERRO, const QString& ERRO, const QString& TIPO);
    // Condition of _F on the entity, or on every entity of its court code in the court-code package;
    // binds :ENTIDADE and :CODZELTRA into parametros.
    QString EMPRESA_MESMO_COD_ZELTRA(const QString& _F, const QString& empresa, QVariantMap& parametros);
    const QString& UltimaUGVisualizada() const { return FUltimaUGVisualizada; }

    // Dates and posting kinds of period mes of year ano; final: the date of the final postings;
    // encerramento15: the accumulated balance (15) takes the closing and final postings.
    static TPeriodoBalancete Periodo(int mes, int ano, const std::optional<QDate>& final,
                                     bool encerramento15);
    // Creates CONPLA_TCE_MES_CONFIG when the database lacks it; errors are swallowed.
    void CriaTabelaConfig();
    // Text of the post and apply error boxes of the module's datasets.
    static QString MensagemErroDataSet(const QString& erro);

    // Current-account detail of the printed trial balance: one row per account, entity, indicator and
    // current account, with its opening balance, credits, debits and final balance looked up.
    TClientDataSet cdsCredor{nullptr, "cdsCredor"};
    TClientDataSet cdsCredorSaldoInicial{nullptr, "cdsCredorSaldoInicial"};
    TClientDataSet CdsCredorSaldo{nullptr, "CdsCredorSaldo"};
    TClientDataSet CDSCREDORMOV{nullptr, "CDSCREDORMOV"};
    // Annex-35 lines of the entity being printed (the XML file store keeps every entity's).
    TClientDataSet cdsBG{nullptr, "cdsBG"};
    // What the printouts ask of the screen: the detail-account picker and the signatories form.
    std::function<void()> abreDetalhaConta;
    std::function<void(const QString& entidade)> abreAssinaturas;
    // Shows the detail question with the buttons "&Sim", "&Não" and "&Configurar" (mrYes, mrNo, mrRetry).
    std::function<int(const TPedidoMensagem& pedido)> perguntaDetalhe;

    // Dates and kinds of the detail of month mes (0 to 15); final: the closing date of the scope;
    // guardaZero: the pre-closing balance of 82114 is zero; mes15: the stored choice of month 15.
    static TPeriodoDetalhe PeriodoDetalhe(int mes, int ano, const std::optional<QDate>& final,
                                          bool guardaZero, const QString& mes15);
    // Opens the four detail datasets for the accounts of BALANCETE_DETALHA (empty without FILTRAR_DETALHE);
    // after a closing month's refusal they are emptied. False after a refusal.
    bool CARREGA_SQL_CREDOR(const TEscolhasBalancete& e);
    // Narrows cdsCredor to the current-account rows of one trial-balance row.
    void FiltraDetalhe(const QString& balco, int ug);

    bool EXISTE_CONTA_DETALHAVEL();
    TAssinaturasRelatorio CARREGA_ASSINATURAS(const QString& entidade, bool painelEntidade);
    // The monthly analytic trial balance; false when nothing was printed.
    bool IMPRIMIR_BALANCETE(const QString& EDITEMPRESA, int RzMesITEMINDEX, const QString& RZMESTEXT,
                            int COMBOTIPOITEMINDEX, const QString& COMBOTIPOTEXT, bool PAINELEMPRESAVISIBLE,
                            const QString& EDFILTRACONTATEXT, const QString& LABELEMPRESACaption,
                            bool PAINELGRUPOVISIBLE, const QString& EDGRUPOTEXT);
    bool IMPRIMIR_BALANCETE_PE_ANX7(const QString& EDITEMPRESA, int RzMesITEMINDEX, const QString& RZMESTEXT,
                                    int COMBOTIPOITEMINDEX, const QString& COMBOTIPOTEXT,
                                    bool PAINELEMPRESAVISIBLE, const QString& EDFILTRACONTATEXT,
                                    const QString& LABELEMPRESACaption, bool PAINELGRUPOVISIBLE,
                                    const QString& EDGRUPOTEXT);
    void ImpANX35();
    // Rebuilds the annex-35 lines of one entity from the loaded month; throws when the stored file cannot
    // be read, and then the store is left as it was.
    void GERA_ANEXO35(const QString& Entidade);
    // The list of inconsistencies with its three captions.
    bool IMPRIME_INCONSISTENCIAS(const QStringList& linhas, const QString& titulo, const QString& mes,
                                 const QString& ug);
    // The month line of the printed trial balance.
    QString TextoMes(const QString& entidade, int mes, const QString& textoMes);
    static QString ResolucaoPI(int ano);

    // The four reports, built on first use.
    TRelatorio& RELATORIO();
    TRelatorio& RELPEANX7();
    TRelatorio& relANX35();
    TRelatorio& pperros();

private:
    struct Escopo;
    Escopo escopo(int MES, int TIPO, const QString& ENTIDADE) const;
    std::optional<QDate> dataFinalizacao(const Escopo& e) const;
    TValor guardaEncerramento(const Escopo& e) const;
    void GRAVA_PARAMETRO_MES(int UG, int MES, const QString& PARAMETRO, const QString& VALOR);
    void gravaBalancete(const Escopo& e, const TPeriodoBalancete& p);

    TDM& dm_;
    int ORDEMERRO = 0;
    bool ERRO_SALDO_RESTOS = false;
    int CODZELTRA = 0;
    QString FUltimaUGVisualizada;
    QString parada_;
    std::unique_ptr<TRelatorio> relatorio_, relPE_, relANX35_, relErros_;
    void preparaCabecalho(TRelatorio& r);
};

// The application's instance: absent until a calculation needs it, freed after each one; a
// calculation that raised an error leaves it for the next call.
extern std::unique_ptr<TDmBalanceteZELTRA> DmBalanceteZELTRA;
// The monthly run's way to the calculation (Tag 88); the message of a check that stopped it, else empty.
// `anterior`, when given, receives the rows the calculation replaced.
QString abreFormBalancete(TDM& dm, int Mes, int Tipo, const QString& ENTIDADE,
                          TBalanceteAnterior* anterior = nullptr);

// Account mask of the court chart and the figures derived from it.
QString RetornaMascaraConta();
int RetornaDigitosConta();
int RetornaNiveisConta();
// Annex title (Tipo 0) or resolution (Tipo 1) of the PE printout; empty for another Tipo.
QString RetornaAnexoTC(int Ano, int Tipo);
// Court detail of an earmark code (Inverso false) and back; empty outside SP or before 2021.
QString RetornaDetalheVinculo(const QString& Grupo, const QString& Codigo, bool Inverso);

// The account written through an edit mask such as "!9.9.9.99.99.99;0;_": each 9 takes the next digit,
// other characters are shown as they stand; digits beyond the mask are appended.
QString AplicaMascaraConta(const QString& conta, const QString& mascara);

// Computed fields of a trial-balance row.
struct TSaldoDC {
    TValor d, c;
};
// A credit (negative) balance goes to C, still negative; a debit balance to D.
TSaldoDC SaldoDebitoCredito(TValor saldo);
// "(" + the first two digits of ESPECIFIC + ")"; empty for an empty ESPECIFIC.
QString CampoCC(const QString& especific);
