#pragma once
// The state chart-of-accounts rules: which state's chart, revenue and expense tables apply to the
// client's exercise, and the per-state look-ups, masks, filters and column sets built on that.
// The rules library implements it; the core only holds the object the start-up builds.
#include <QString>
#include <QVariant>
#include <memory>

class QObject;

// Accounts and filters of an expense classification; the filters are SQL conditions on BALCO.
class IPCASPDespesaResult {
public:
    virtual ~IPCASPDespesaResult() = default;
    virtual QString ContaDebito() const = 0;
    virtual QString FiltroDebito() const = 0;
    virtual QString ContaCredito() const = 0;
    virtual QString FiltroCredito() const = 0;
    virtual void SetContaDebito(const QString& Valor) = 0;
    virtual void SetContaCredito(const QString& Valor) = 0;
    virtual void SetFiltroDebito(const QString& Valor) = 0;
    virtual void SetFiltroCredito(const QString& Valor) = 0;
};

// Accounts and filters of a revenue code: V the variation side, C the accrual side.
class IPCASPReceitaResult {
public:
    virtual ~IPCASPReceitaResult() = default;
    virtual QString CONTA_BALCO_PATRIM_V() const = 0;
    virtual QString CONTA_BALCO_PATRIM_C() const = 0;
    virtual QString FILTRO_BALCO_PATRIM_V() const = 0;
    virtual QString FILTRO_BALCO_PATRIM_C() const = 0;
    virtual void SetCONTA_BALCO_PATRIM_V(const QString& Valor) = 0;
    virtual void SetCONTA_BALCO_PATRIM_C(const QString& Valor) = 0;
    virtual void SetFILTRO_BALCO_PATRIM_V(const QString& Valor) = 0;
    virtual void SetFILTRO_BALCO_PATRIM_C(const QString& Valor) = 0;
};

class IPCASP {
public:
    virtual ~IPCASP() = default;

    virtual int VersaoEvento() = 0;
    virtual bool VersaoEventoMinima(int Versao) = 0;
    virtual std::shared_ptr<IPCASPDespesaResult> ContasDespesa(const QString& Catec) = 0;
    virtual std::shared_ptr<IPCASPReceitaResult> ContasReceita(const QString& Codre) = 0;
    virtual bool UtilizaPcasp() = 0;
    virtual bool UtilizaReceitaDetalhada() = 0;
    virtual bool UtilizaPlanoPadrao() = 0;
    virtual QString UF_RECEITA() = 0;
    virtual QString UF_DESPESA() = 0;
    virtual QString UF_PLANO() = 0;
    virtual bool UtilizaEstruturaReceita2018() = 0;
    virtual int NiveisReceita() = 0;
    virtual QString MascaraReceita() = 0;
    virtual QString MascaraFonte() = 0;
    virtual int TamanhoSubdesdobro(const QString& UF) = 0;
    virtual QString ContaCreditoGrupo(const QString& Conta) = 0;
    virtual QVariant CamposContaCorrente(int Tipo, const QString& Modo) = 0;
    virtual QVariant CamposMSC(int Tipo, const QString& Modo) = 0;
    virtual QVariant CamposMSCTipoEntidade(int Tipo, const QString& Modo) = 0;
    virtual QVariant ArquivoAuxiliar(const QString& NomeArquivo) = 0;
    virtual QString FiltroFonteUF(const QString& Alias) = 0;
    virtual bool ExisteCatecNacional(const QString& Catec, bool SomenteAnalitico) = 0;
    virtual QString FiltroCatecNacional(const QString& Catec, const QString& Complemento) = 0;
    // Lista: the check list to read ticked categories from or to fill, as the mode asks.
    virtual QString FiltroFonteEmenda(const QString& Alias, int Tipo, QObject* Lista) = 0;
    virtual QString FiltroFonteSTN(const QString& Alias, int Tipo, QObject* Lista) = 0;
    virtual QString FiltroFonteRecurso(const QString& Alias, const QString& Alias2, int Tipo,
                                       QObject* Lista) = 0;
    virtual bool PossuiMovimento(int Mes, const QString& Empresa) = 0;
    // Controle: the pick list (combo box, grid column or string list) that receives the complements.
    virtual bool CarregaComplementoFonte(QObject* Controle, const QString& FonteSTN, const QString& Tipo,
                                         const QString& Funcao, const QString& Codre, int Indicador) = 0;
    virtual bool CarregaComplementoFonteSTN(QObject* Controle, const QString& FonteSTN, int Indicador) = 0;
    virtual QVariant ListaCatecNacional() = 0;
    virtual bool ElementoMaterial(const QString& Catec) = 0;
    virtual bool UtilizaPlanoUF2022() = 0;
};
