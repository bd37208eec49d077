#pragma once
// Registration checks of the funding-source and application-code catalogues. Reads the client record
// once, at creation, through connections of its own.
#include "core/TClientDataSet.h"
#include "core/TConexao.h"
#include "core/TConsulta.h"
#include <QString>
#include <QStringList>
#include <memory>

class TVerificacoesCadastro {
public:
    // conexao / conexaoPCASP: the exercise and chart databases, with the object's own login.
    // cnpjEntidadeFixa: the one entity for which the MG rules do not apply (a setting).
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

    // The values read at creation.
    QString Empresa, Mexer, UF, CGC, CORR_EXTRA, PCASP;

    TConexao Conexao{"VerificacoesConexao"};
    TConexao ConexaoPCASP{"VerificacoesPCASP"};
    TConexao ConexaoAnt{"VerificacoesAnt"};
    // Working datasets on the exercise database.
    TClientDataSet CDSAUX{&Conexao, "CDS_AUX_TEMP"};
    TClientDataSet CDSVERIFICA{&Conexao, "CDS_VERIFICA_TEMP"};

private:
    QString FiltraDB(const QString& ALIAS, const QString& TPFILTRO) const;
    int ano() const; // Mexer as a number; throws ErroConversao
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
