#pragma once
// Data module of the annual documents: the year-end totals of one entity or of the entities that share
// a court code, the entities with budget or banking data, and the print list of the last run.
#include "annual/ICanalAnual.h"
#include "core/TClientDataSet.h"
#include "core/TValor.h"
#include "core/TdmBase.h"
#include <QDate>
#include <QString>
#include <map>
#include <vector>

// Whose postings a total covers: one entity, or every entity of a court code.
struct TFiltroAnual {
    bool porCodigo = false;
    int valor = 0; // the entity number, or the court code
    static TFiltroAnual Entidade(int empresa) { return {false, empresa}; }
    static TFiltroAnual Codigo(int codigo) { return {true, codigo}; }
};

enum class TConsultaAnual {
    SaldoAnteriorContas,
    ReceitaOrcamentaria,
    RestosPagarReceita,
    DespesaOrcamentaria,
    RestosPagarDespesa,
    SaldoExercicioSeguinte,
    AtivoFinanceiro,
    AtivoPermanente,
    PassivoFinanceiro,
    PassivoPermanente,
    VariacoesAumentativasAtivas,
    VariacoesAumentativasPassiva,
};

class TDiarioAnual;

class TdmAuxiliar : public TdmBase {
public:
    explicit TdmAuxiliar(TConexao& conexao);

    // The SALDO of each row the total returns, in order (a null SALDO is 0); some totals return no row
    // when they are zero.
    std::vector<TValor> Saldos(TConsultaAnual consulta, int ano, const TFiltroAnual& filtro);
    // The first row's SALDO, or 0 when there is none; the rows added up for the three-row totals.
    TValor Saldo(TConsultaAnual consulta, int ano, const TFiltroAnual& filtro);
    // Updated revenue forecast (1), revenue collected (2), updated appropriation (3), expense committed (4).
    // The same from a journal already read.
    static std::vector<TValor> Saldos(TConsultaAnual consulta, const TDiarioAnual& diario);
    static TValor Saldo(TConsultaAnual consulta, const TDiarioAnual& diario);
    std::map<int, TValor> receita_despesa(int ano, const TFiltroAnual& filtro);

    // Closing postings (kind above 32) dated 31 December of the year.
    bool DiarioFinalizado(int ano);
    // The court code of an entity of TABEMPRESA; 0 when it has none.
    int CodigoDaEntidade(const QString& empresa);
    // The court code a municipality-wide package carries: the client's own entity's, else that of the
    // first entity of type 1 or sending its own documents.
    int CodigoDoConjunto();
    struct TEntidadeAnual {
        int empresa = 0;
        int codzeltra = 0;
        QString nome;
    };
    // The entities a balances package covers, as the package and grouping choose them.
    std::vector<TEntidadeAnual> EntidadesBalanco(int tipoPacote, bool porCodigo, const QString& entidade,
                                                 int codzeltra);

    // Entities that send documents: those marked GERA_ZELTRA and the client's own.
    int ContaEntidadesEnvio();
    // The client's own entity (number, name); empty number when CADCLI names none that exists.
    std::pair<QString, QString> EntidadeCliente();
    // The name of a sending entity; empty when the number is not one.
    QString NomeEntidadeEnvio(const QString& numero);
    // The picker's command over the sending entities.
    static QString SqlEntidadesEnvio();

    // The court code of an entity with budget, distribution, bank-account or plan data; 0 otherwise.
    int RETORNA_ENTIDADE(const QString& E);
    static QString RETORNA_NOME_MES(int MES);
    static bool VALIDA_BANCO(const QString& E);

    // The print list: entity text and line, one group per entity.
    TClientDataSet CdsImp;
    void LimpaImpressao();
    // A log line as the print list takes it: an "Entidade:" line opens its group, other lines are
    // rows of the current group; "Descritor" lines are left out.
    void AnotaImpressao(const QString& descricao);

    TClientDataSet CdsEntidade;

    // The screen's statement runner: S opens in QrGeral under a log line NODE (in progress, its parts the
    // rows); an error fails the line, goes to the memo as "ERRO: " and is shown. False after an error.
    TClientDataSet QrGeral;
    bool SQL(ICanalAnual& canal, const QString& NODE, const QString& S);

private:
    QString entXml_;
};
