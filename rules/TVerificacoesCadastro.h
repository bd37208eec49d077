#pragma once
// Registration checks of the funding-source and application-code catalogues. Reads the client record
// once, at creation, through connections of its own.
#include "core/TClientDataSet.h"
#include "core/TConexao.h"
#include "core/TConsulta.h"
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class TVerificacoesCadastro {
public:
    // conexao / conexaoPCASP: the exercise and chart databases, with the object's own login.
    // cnpjEntidadeFixa: the one entity for which the MG rules do not apply (a setting, compared by its
    // digits alone).
    TVerificacoesCadastro(const QString& codEmpresa, const TParametrosConexao& conexao,
                          const TParametrosConexao& conexaoPCASP, bool utilizaPlanoPadrao, int db,
                          const QString& cnpjEntidadeFixa = {});
    TVerificacoesCadastro(const TVerificacoesCadastro&) = delete;
    TVerificacoesCadastro& operator=(const TVerificacoesCadastro&) = delete;

    QString Erros() const { return VErros; }
    // Seeding of the catalogue tables and of the treasury's sources (rules/catalogue).
    void ATUALIZA_FONTES();
    void ATUALIZA_FONTE_STN();
    bool VERIFICA_GRUPO_VINCULO(const QString& X) const;
    bool Verifica_CamaraPocosMG() const;
    bool UtilizaVinculoReceitaFonte() const;
    QString RetornaFiltroVincReceita(const QString& Codre, const QString& CampoSQL,
                                     const QString& CampoFonteRetorno, const QStringList* Filtros);
    QString MontaFiltroVinculoReceitaFonte(const QString& CampoSQL, const QString& Codre,
                                           const QString& CampoFonteRetorno, const QStringList* Filtros);
    // True when the revenue code's tie allows the source (or no tie applies).
    bool ValidaVinculoReceitaFonte(const QString& Codre, const QString& Fonte,
                                   const QString& CampoFonteRetorno, const QStringList* Filtros);
    // The use identifier and source group SICOM-MG expects for an application group, up to 2022; empty
    // for a group without one. ErroConversao for a group that is no whole number.
    QString RetornaFoniduso_SICOMMG(const QString& VINGRUPO) const;
    QString RetornaFongrupo_SICOMMG(const QString& VINGRUPO) const;

    // The values read at creation.
    QString Empresa, Mexer, UF, CGC, CORR_EXTRA, PCASP;

    TConexao Conexao{"VerificacoesConexao"};
    TConexao ConexaoPCASP{"VerificacoesPCASP"};
    TConexao ConexaoAnt{"VerificacoesAnt"};

    // ---- Validators, pick lists, probe and reports (implemented in rules/checks) ----
    // Extra-budget funding sources of SP.
    bool Existe_Fonte_Extra() const;
    bool Obriga_fonte_extra_tce();
    QString Retorna_Fonte_Extra(const QString& AtpFonte) const;
    bool Fonte_Extra_Valida(const QString& AtpFonte, const QString& AFonte);
    // The refusal of a source for an extra-budget record (RecusaFonteExtra) or for a budget record, revenue
    // or payment (RecusaFonteOrcamentaria): none when accepted; the text to show, empty for a kind of
    // record without one. The Valida_ forms give the same answer through a flag and an argument.
    std::optional<QString> RecusaFonteExtra(const QString& FONGRUPO, const QString& VINGRUPO,
                                            const QString& VINCODIGO, const QString& TipoValidacao);
    std::optional<QString> RecusaFonteOrcamentaria(const QString& Foninduso, const QString& FONGRUPO,
                                                   const QString& Foncodigo, const QString& FONRO,
                                                   const QString& VINGRUPO, const QString& TipoValidacao);
    bool Valida_Fonte_Extra(const QString& Foninduso, const QString& FONGRUPO, const QString& Foncodigo,
                            const QString& FONRO, const QString& VINGRUPO, const QString& VINCODIGO,
                            const QString& TipoValidacao, QString& MsgErro);
    bool Valida_Fonte_Orcam(const QString& Foninduso, const QString& FONGRUPO, const QString& Foncodigo,
                            const QString& FONRO, const QString& VINGRUPO, const QString& VINCODIGO,
                            const QString& TipoValidacao, QString& MsgErro);
    // STN codes and complements.
    QString RETORNA_LISTA_FONTE_STN() const;
    bool VALIDA_FONTESTN(const QString& F) const;
    bool VALIDA_COMPL_FONTESTN(const QString& F) const;
    QString RETORNA_FONTE_STN(const QString& FONTE_STN);
    // Compositions of MA; Composicao_valida lengthens the caller's texts.
    QStringList Composicoes(const QString& uf) const;
    bool Composicao_valida(QString& Foniduso, QString& FONGRUPO, QString& Foncodigo, QString& FONRO) const;
    QString Composicao_valida_string(const QString& Desdobro) const;
    // Funding-source parts and application codes; ErroConversao for a code that is no whole number.
    bool VALIDA_IDUSO_FR(const QString& X) const;
    bool VALIDA_GRUPO_FR(const QString& X) const;
    bool VALIDA_CODIGO_FR(const QString& X) const;
    bool VALIDA_FONRO_FR(const QString& X) const;
    bool VALIDA_VINGRUPO(const QString& VINGRUPO) const;
    bool VALIDA_APLICACAO(const QString& VINGRUPO, const QString& VINCODIGO) const;
    bool VALIDA_COMPL_FONTE_SAGRES_PI(const QString& FONGRUPO, const QString& FONRO, QString& MSG) const;
    bool VALIDA_VINGRUPO_SAGRES_PI(const QString& FONGRUPO, const QString& VINGRUPO, QString& MSG) const;
    // Functional classification.
    bool VALIDA_FUNCAO(const QString& X) const;
    bool VALIDA_SUBFUNCAO(const QString& X, const QString& ANO) const;
    bool VALIDA_FUNCAOSUBFUNCAO(const QString& F, const QString& S) const;
    // Child-and-adolescent budget areas ("D": display texts, "V": codes).
    QStringList CarregaComboarea_OCA(const QString& Funcao, const QString& SubFuncao, const QString& Tp,
                                     bool LimpaCampos) const;
    QStringList CarregaComboSubArea_OCA(const QString& Area, const QString& Tp, bool LimpaCampos) const;
    // True when the court's chart in the exercise database must be reloaded.
    bool VERIFICA_SE_ATUALIZA_PLANO();
    // Consistency reports, with their repairs.
    QStringList VERIFICACOES_COM_ERRO();
    QStringList VERIFICACOES_DESCON_DETALHE();
    bool CONECTA_BANCO_ANTERIOR(const QString& banco);
    // Coordinate ranges of a municipality (IBGE code); errors are shown, not thrown.
    QString GetIntervaloLatitude(const QString& CodCidade_IBGE);
    QString GetIntervaloLongitude(const QString& CodCidade_IBGE);
    bool LatitudePermitida(const QString& CodCidade_IBGE, const QString& Latitude);
    bool LongitudePermitida(const QString& CodCidade_IBGE, const QString& Longitude);

    // Working datasets and query of the operations, on the object's connections.
    TClientDataSet CDSAUX{&Conexao, "CDSAUX"};
    TClientDataSet CDSVERIFICA{&Conexao, "CDSVERIFICA"};
    TClientDataSet CDSANT{&ConexaoAnt, "CDSANT"};
    TConsulta QAUX{Conexao};
    QString _PARAMETRO_CONTROLE_EXTRA;

private:
    QString FiltraDB(const QString& ALIAS, const QString& TPFILTRO) const;
    int ano() const;                                   // Mexer as a number; throws ErroConversao
    int anoFonte() const;                              // Mexer read as the validators read a code
    QString ParametroContas(const QString& parametro); // CONFIG_QORN, module CONTAS, trimmed
    QString RETORNA_SOLUCAO_FICHA_EXTRA(const QString& FICHA, const QString& FICHA_EXTRA);
    QString IntervaloCoordenada(const QString& codigo, bool latitude);
    bool CoordenadaPermitida(const QString& codigo, const QString& valor, bool latitude);
    void MarcaCorrecaoExtra(const QString& valor); // cadcli.corr_extra and its cached copy
    void CorrigeEmpenhosExtras(int ano, QStringList& r);
    void DivergenciasContasOrcamento(QStringList& r);
    QString VErros;
    int FDB;
    bool VUtilizaPlanoPadrao;
    QString cnpjEntidadeFixa_;
    std::unique_ptr<TConsulta> Qrx;
    friend class TVerificacoesCadastroTeste;
    friend class TCatalogoFontes;
};

// A group number list written as "0,2-17,19": true when n is in it.
bool NaListaDeGrupos(const char* lista, int n);
