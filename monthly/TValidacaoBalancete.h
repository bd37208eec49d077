#pragma once
// The checks of a computed month of CONPLA_TCE_MES against the court's rules: the run's context (period,
// year, state, entity filters), the report lines, the two flags and the generic rule routines that the
// rule tables call. Every value reaches the statements as a bound parameter.
#include "core/TValor.h"
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class TConexao;
class TConsulta;

// A list of accounts: the codes the statement binds and the text the report shows.
struct TListaContas {
    QStringList codigos;
    QString texto;
    bool vazia() const { return codigos.isEmpty(); }
    // Codes completed to the chart's digits and shown quoted: "'522920000','622130000'".
    static TListaContas Completas(const QStringList& codigos);
    // A list used as written ("218810100,218820100" or "'630000000','896200000'").
    static TListaContas Literal(const QString& texto);
};

// When a rule applies; an empty field does not restrict.
struct TCondicaoRegra {
    int anoMin = 0, anoMax = 9999;
    int mesMin = -1, mesMax = 15;
    QStringList estados = {};    // one of these states
    QStringList semEstados = {}; // none of these
    bool mcasp = false;
    QList<int> semMeses = {};
};

class TValidacaoBalancete {
public:
    using InsereErro = std::function<void(const QString& NERRO, const QString& LERRO, const QString& ERRO,
                                          const QString& TIPO)>;
    TValidacaoBalancete(TConexao& conexao, int periodo, int ano, const QString& estado, bool mcasp,
                        QStringList& memo, InsereErro insere = {});

    TConexao& conexao() const { return conexao_; }
    int periodo() const { return periodo_; }
    int ano() const { return ano_; }
    const QString& estado() const { return estado_; }
    bool sp() const { return estado_ == QLatin1String("SP") && ano_ >= 2006; }
    bool mcasp() const { return mcasp_; }
    bool aplica(const TCondicaoRegra& c) const;

    // The entity filters: conditions on A.UG and A.EMPRESA and the values they bind.
    QString filtroUG, filtroEmpresa, filtroDiarioUG;
    QVariantMap parametros;

    // The run's choices: which balance (0 one entity, 1 every entity, 2 consolidated), the entity and
    // whether the caller's entity choice is in use.
    int tipoBalancete = 0;
    QString entidade;
    bool entidadeVisivel = false;
    // Entity condition on the column given, binding its values into parametros; set by the data module.
    std::function<QString(const QString& coluna)> filtroEntidade;
    // How the journal writes a commitment number (" A.NDOC " or its first six characters).
    QString expressaoEmpenho = QStringLiteral(" A.NDOC ");
    // Set by the journal-versus-module totals when an unpaid-commitment total differs.
    bool erroSaldoRestos = false;
    bool analiseOrigemExtra = false;
    // The period as two digits ("04").
    QString mes2() const { return QStringLiteral("%1").arg(periodo_, 2, 10, QLatin1Char('0')); }

    bool erro = false;
    bool alerta = false;
    QStringList& memo;
    void linha(const QString& texto) { memo << texto; }
    void insereErro(const QString& nerro, const QString& lerro, const QString& descricao,
                    const QString& tipo);

    // A statement with the run's values bound: :MES, the filters' values and the codes of :C<i> lists.
    void prepara(TConsulta& q) const;
    // " IN (:Cn,...)" items for the codes, bound under the prefix given.
    static QString marcadores(const QStringList& codigos, const QString& prefixo);
    static void ligaCodigos(TConsulta& q, const QStringList& codigos, const QString& prefixo);

    void VALIDA_SALDOS_IGUAIS(const TListaContas& Contas, const QString& Titulo, const QString& Solucao = {});
    void VALIDA_ZERADO(const TListaContas& Contas, const QString& Titulo, const QString& Enunciado,
                       const QString& Campo);
    void VALIDA_NAO_ZERADO(const TListaContas& Contas, const QString& Titulo, const QString& Enunciado,
                           const QString& Campo);
    void VALIDA_GRUPOS(const TListaContas& ListaA, const TListaContas& ListaB, const QString& CampoA,
                       const TListaContas& MenosA, const TListaContas& MenosB, const QString& Titulo,
                       const QString& CampoB);

private:
    void validaZero(const TListaContas& Contas, const QString& Titulo, const QString& Enunciado,
                    const QString& Campo, bool zerado);
    TValor somaGrupo(const TListaContas& lista, const QString& campo);

    TConexao& conexao_;
    int periodo_, ano_;
    QString estado_;
    bool mcasp_;
    InsereErro insere_;
};

// "#,##0.00" in the Brazilian settings: 1234.5 gives "1.234,50".
QString FormataMoeda(TValor v);
// The amount without its sign.
TValor Absoluto(TValor v);
