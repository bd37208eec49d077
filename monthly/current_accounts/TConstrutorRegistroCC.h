#pragma once
// The one builder of every current-account record kind. A kind is a declaration (TTipoRegistroCC); the
// phases are written here once: missing-field listing, zero-total detail listing, staging of the period
// in one set-based statement, balance checks against the chart and the latest earlier stored period,
// all-zero purge, document items and status.
#include "core/TConsulta.h"
#include "monthly/current_accounts/TPeriodoContasCorrentes.h"
#include "monthly/current_accounts/TTipoRegistroCC.h"
#include <QStringList>
#include <QVariantMap>
#include <vector>

class TdmMensais;
class TConsulta;

class TConstrutorRegistroCC {
public:
    // erroTag is the run's builder error flag: a kind without a missing-field listing starts with the
    // value the previous builder left. `arquivo` is the document the staged rows go to: a cancel that
    // cannot put that file back keeps the rows with it.
    TConstrutorRegistroCC(TdmMensais& mensais, const TPeriodoContasCorrentes& periodo,
                          TXMLCCListaContasCorrentes_t& contasCorrentes, bool& erroTag,
                          const QString& arquivo = {});

    // False when the user confirmed a cancel before the kind was staged (nothing more ran, the month's
    // stored rows stay as they were).
    bool Executa(const TTipoRegistroCC& tipo);

    // For the kinds' own steps.
    TdmMensais& mensais() const { return m_; }
    const TPeriodoContasCorrentes& periodo() const { return p_; }
    void marcaErro() { erroTag_ = true; }
    // A warning box of the kind's own step, shown once the staging span has ended (none is shown inside it).
    void avisaAposEstagio(const QString& texto) { avisos_ << texto; }
    // Binds the period's values and the kind's tag to the parameters the statement names.
    void liga(TConsulta& q) const;
    QVariantMap valores() const;
    // Conditions of the period sums, after "WHERE" and the tag.
    QString condicaoPeriodo() const;
    // "FROM" the kind's chart accounts with their journal lines of the period and the entity's record;
    // the WHERE that follows repeats condicaoPeriodo().
    QString juncoesPeriodo() const;
    int linhasEstagiadas() const { return estagiadas_; }
    const TTipoRegistroCC& tipo() const { return *t_; }
    // The condition of the month's staged rows of the storing entity, over the kind's table (alias
    // optional); liga binds its values.
    QString linhasDoMes(const QString& alias = {}) const;
    // A kind's grouped journal rows and the statement that stages them, as Executa runs them; liga binds
    // both afterwards. For measuring the staging against its bare grouping.
    QString sqlAgrupamento(const TTipoRegistroCC& tipo);
    QString sqlEstagio(const TTipoRegistroCC& tipo);
    // The month's staged rows with their previous balance, as the checks read them.
    std::vector<TLinhaRegistroCC> linhasVerificadas(const TTipoRegistroCC& tipo);

private:
    enum class TEstagio { NaoGravado, Gravado, Cancelado, Recusado };
    void listaCamposVazios();
    void listaDetalhamentoZerado();
    TEstagio estagia();
    QString mantidas() const;
    void apaga(const QString& condicao);
    void apagaOutrasEntidades();
    std::vector<TLinhaRegistroCC> leLinhas();
    bool verificaLinhas(const std::vector<TLinhaRegistroCC>& linhas);
    void apagaZerados();
    void geraItens(TEstagio estagio);
    QString sqlAgrupado() const;
    QString sqlEstagio() const;
    QString sqlLinhas() const;
    void saldosAnteriores(std::vector<TLinhaRegistroCC>& linhas) const;
    QString colunaEntidade() const;
    QString naturezaSql(const QString& saldo) const;
    TLinhaRegistroCC linha(const TConsulta& q) const;
    void adiciona(const QString& texto);

    TdmMensais& m_;
    const TPeriodoContasCorrentes& p_;
    const TEscopoEntidade e_; // with the storing entity worked out once
    TXMLCCListaContasCorrentes_t& contasCorrentes_;
    bool& erroTag_;
    const QString arquivo_;
    const TTipoRegistroCC* t_ = nullptr;
    bool invertido_ = false;
    bool linhaNaLista_ = false;
    int linhaLista_ = -1;
    int estagiadas_ = 0;
    std::vector<TLinhaRegistroCC> gravadas_; // the rows the staging span stored, for the items
    QStringList avisos_;
};

// Rules of the error log.
inline const QString kReguaIgual = QString(97, '=');
inline const QString kReguaTraco = QString(97, '-');
inline const QString kReguaAsterisco = QString(101, '*');
