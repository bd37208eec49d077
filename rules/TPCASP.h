#pragma once
// The one rules object of a run: built from the client's state and exercise year, it settles once
// which state's chart of accounts, revenue table and expense table apply.
#include "core/IPCASP.h"
#include "core/TPacoteDados.h"
#include "rules/IPCASPDataAccess.h"
#include <memory>
#include <optional>

// The digits of the text, in their order.
QString ApenasDigitos(const QString& Texto);

// True when the client's tax number is the MG special client's (setting CNPJ_ENTIDADE_FIXA), both read
// by their digits alone; an empty setting names no client.
bool EntidadeFixaMG(const QString& Cgc, const QString& CnpjEntidadeFixa);

class TPCASP : public IPCASP {
public:
    // DB: the entity database number of a database with several entities; negative means none.
    // CnpjEntidadeFixa: the MG special client, whose funding source up to 2017 is group plus code.
    TPCASP(const QString& Estado, const QString& Exercicio, std::shared_ptr<IPCASPDataAccess> DataAccess,
           int DB, const QString& CnpjEntidadeFixa = {});
    ~TPCASP() override = default;
    TPCASP(const TPCASP&) = delete;
    TPCASP& operator=(const TPCASP&) = delete;

    int VersaoEvento() override;
    bool VersaoEventoMinima(int Versao) override;
    std::shared_ptr<IPCASPDespesaResult> ContasDespesa(const QString& Catec) override;
    std::shared_ptr<IPCASPReceitaResult> ContasReceita(const QString& Codre) override;
    bool UtilizaPcasp() override;
    bool UtilizaReceitaDetalhada() override;
    bool UtilizaPlanoPadrao() override;
    QString UF_RECEITA() override;
    QString UF_DESPESA() override;
    QString UF_PLANO() override;
    bool UtilizaEstruturaReceita2018() override;
    int NiveisReceita() override;
    QString MascaraReceita() override;
    QString MascaraFonte() override;
    int TamanhoSubdesdobro(const QString& UF) override;
    QString ContaCreditoGrupo(const QString& Conta) override;
    QVariant CamposContaCorrente(int Tipo, const QString& Modo) override;
    QVariant CamposMSC(int Tipo, const QString& Modo) override;
    QVariant CamposMSCTipoEntidade(int Tipo, const QString& Modo) override;
    QVariant ArquivoAuxiliar(const QString& NomeArquivo) override;
    QString FiltroFonteUF(const QString& Alias) override;
    bool ExisteCatecNacional(const QString& Catec, bool SomenteAnalitico) override;
    QString FiltroCatecNacional(const QString& Catec, const QString& Complemento) override;
    QString FiltroFonteEmenda(const QString& Alias, int Tipo, QObject* Lista) override;
    QString FiltroFonteSTN(const QString& Alias, int Tipo, QObject* Lista) override;
    QString FiltroFonteRecurso(const QString& Alias, const QString& Alias2, int Tipo,
                               QObject* Lista) override;
    bool PossuiMovimento(int Mes, const QString& Empresa) override;
    bool CarregaComplementoFonte(QObject* Controle, const QString& FonteSTN, const QString& Tipo,
                                 const QString& Funcao, const QString& Codre, int Indicador) override;
    bool CarregaComplementoFonteSTN(QObject* Controle, const QString& FonteSTN, int Indicador) override;
    QVariant ListaCatecNacional() override;
    bool ElementoMaterial(const QString& Catec) override;
    bool UtilizaPlanoUF2022() override;

    // The MG funding-source expression over CONDIA_TCE; empty for every other state.
    const QString& FiltroFonte() const { return FFiltroFonte; }

private:
    // " WHERE DB = n " style condition for the entity database; empty when there is none.
    QString FiltroDB(const QString& Alias, const QString& Filtro) const;
    void MapeiaEstados();
    int AnoExercicio() const;
    // The national classification list of the exercise, read once and never changed afterwards, so
    // that its users each filter it on their own.
    const TPacoteDados& ListaNacional();

    std::shared_ptr<IPCASPDataAccess> FDataAccess;
    bool FPCASPAtivo = false;
    QString FExercicio;
    int FDB = -1;
    // National classification list of the exercise, read on first use.
    std::optional<TPacoteDados> FCdsNMSC;
    QString FEstado;
    QString FFiltroFonte;
    bool FUtilizaPcasp = false;
    bool FUtilizaPlanoPadrao = false;
    bool FCunsultaUtilizaPcasp = true;
    QString F_UF_RECEITA;
    QString F_UF_DESPESA;
    QString F_UF_PLANO;
};
