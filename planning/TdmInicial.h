#pragma once
// The planning data module: the registers of entities, budget units and executing units with their
// court codes, the look-ups and checks of the planning generators, and the fetchers that gather the
// plan (PPA), the guidelines (LDO) and the budget (LOA) into in-memory tables read by field name.
#include "components/TRelatorio.h"
#include "core/TClientDataSet.h"
#include "core/TConsulta.h"
#include "core/TdmBase.h"
#include "monthly/ICanalMensal.h"
#include <QString>

class TDM;

// States of a row of the planning status list: the run list's three, and a row just added.
enum TEstadoEtapa {
    eeFalhou = eslFalhou,
    eeConcluida = eslConcluida,
    eeAndamento = eslAndamento,
    eeNova = 3,
};

// What the checks report to the planning screen: the state image of a row of its step list and a
// line of its error log. The screen implements it; the module never sees a widget.
class IPassosPlanejamento {
public:
    virtual ~IPassosPlanejamento() = default;
    virtual void marcaEtapa(int linha, int estado) = 0;
    virtual void adicionaErro(const QString& linha) = 0;
};

class TdmInicial : public TdmBase {
public:
    explicit TdmInicial(TDM& dm);
    ~TdmInicial() override;

    // Goal quantities totalled per plan action (false when CADCLI.ADP_SOMAMETA is "P").
    bool SOMAMETA = true;

    // Registers whose CODZELTRA the screen reads: by EMPRESA, by UO (power and organ), by CODLO.
    TClientDataSet CdsEntidade, CDS_UO, CDS_UE;
    // Tag of each register: non-zero keeps a post pending instead of applying it at once.
    int TagEntidade = 0, TagUO = 0, TagUE = 0;
    // ODS codes of one programme: parameter PROGRAMA.
    TClientDataSet CdsODS;
    // Source and auxiliary datasets of the fetchers; QrGeral and CdsFindProg serve the generators too.
    TClientDataSet CdsProg, CdsAux2, CdsAux3, QrGeral, CdsFindProg, CdsLdo;

    // In-memory tables filled by the fetchers.
    TClientDataSet CdsPrograma, CdsMetasPPA, CdsAcao, CdsDadosAcao, CdsReceita, Sumario;
    TClientDataSet CdsCadIndicadorPai, CdsCadIndicador, CdsDotAlt;
    // The one row of Sumario, created, opened and appended before a generator calls the fetchers.
    void PreparaSumario();

    // Look-ups and checks.
    void VERIFICA_CODTCE();
    QString LEIORCAMENTO();
    QString LEILDO();
    QString LEIPPA();
    void PREPARA_LEGISLACAO(const QString& dtini, const QString& dtfim);
    // "CAMPO": ANO1..ANO4 ("0000" without a plan law); "META": META1..META4; "EXERC": the year matched
    // ("0" when none); "LEI": the LDO law key.
    QString CAMPO_LDO(const QString& campo);
    // The checks read no dataset.
    static QString VALIDA_ACAO(const QString& modulo, const QString& acao);
    static QString VALIDA_FUNCAO(const QString& modulo, const QString& funcao, IPassosPlanejamento& passos,
                                 int i);
    static bool VERIFICA_CODIGO_APLICACAO(const QString& x, const QString& onde, IPassosPlanejamento& passos,
                                          int i, int dadosErro);

    // The four-month period ending in MES ("04", "08", "12") of ANO, as "DD.MM.YYYY".
    static void Quadrimestre(const QString& mes, const QString& ano, QString& dtini, QString& dtfim);

    // Plan register and PPA data.
    void RETORNA_PROGRAMA(const QString& ppaldo, const QString& tipo, const QString& mes, const QString& ano,
                          const QString& programa);
    void RETORNA_META_PPA(const QString& ppaldo, const QString& programa, const QString& lei,
                          const QString& tipo, const QString& mes, const QString& ano, const QString& dtini,
                          const QString& dtfim, bool ateMes);
    void RETORNA_ACAO(const QString& ppaldo, const QString& lei, const QString& tipo, const QString& mes,
                      const QString& ano, const QString& dtini, const QString& dtfim, bool ateMes);
    void RETORNA_CAD_INDICADOR(const QString& tipo, const QString& dataI, const QString& dataF);

    // LDO and LOA data.
    void RETORNA_LDOINICIAL();
    void RETORNA_PROGRAMALOAINICIAL();
    void RETORNA_DADOSACOESLOA();
    void RETORNA_METASLOA(const QString& programa, const QString& data);
    // Kept for completeness: no planning document calls them.
    void RETORNA_ACOESLOA();
    void RETORNA_ACOESLDOINICIAL();
    void RETORNA_METASLDOINICIAL(const QString& programa);
    void RETORNA_DADOSACOESLDOINICIAL();

    // Updated-LOA statements. The goal statements need the LDO year's goal column: without it a log
    // line names the missing law, CdsAux2 is left closed and they answer false (COD_ACAO: empty).
    void DECLARACAO_NEGATIVA(const QString& dtfim);
    // The continued (type "P") and not continued (type "A") programmes up to the date :DTFIM, which
    // the caller binds when it opens the statement.
    static QString PROGRAMA_CONTINUADO_LDO();
    static QString PROGRAMA_NAO_CONTINUADO_LDO();
    // The actions of the programme on the current row of QrGeral, in the main module's CdsAux.
    void BUSCA_LOA(const QString& dtfim);
    bool SOMA_META(const QString& dtfim, IPassosPlanejamento& passos);
    QString COD_ACAO(const QString& dtfim, IPassosPlanejamento& passos);
    bool SALDO_META(const QString& codigoAcaoMeta, const QString& dtfim, IPassosPlanejamento& passos);

    // PPA action data and revenue.
    void RETORNA_DADOSACAO(const QString& ppaldo, const QString& lei, const QString& tipo, const QString& mes,
                           const QString& ano, const QString& dtini, const QString& dtfim, bool ateMes);
    void RETORNA_RECEITA();

    // Updated-LOA statements.
    QString RECEITA_PREVISTA(const QString& dtfim);
    // The supplements by decree up to dtfim, split by the credit's nature and source, in QrGeral.
    void QUADRO_18(const QString& dtfim);
    void PERCENTUAL_AUTORIZADO_SUPLEMENTACAO(const QString& dtfim);
    void DEMONSTRATIVO_ALTORC(const QString& dtfim);

    // The error log as a report: the client's name, tax number and address, the title, one line per
    // log line (empty ones kept). The screen previews or prints it through the printing library.
    TRelatorio relatorio_erros{QStringLiteral("relatorio_erros")};
    void PreparaRelatorioErros(const QStringList& linhas);

    // Message shown when the database refuses a register change.
    static QString TextoErroAplicacao(const QString& erro);

private:
    void criaTabelas();
    void editaSumario();
    void dadosAcaoAtualizados(const QString& coluna, const QString& dtfim);
    // Appends a CdsAcao row per action code not listed yet, from the current row of `origem`.
    void acrescentaAcao(const TClientDataSet& origem, const QString& nome, const QString& operacao = {});
    void configuraRegistros();
    void aplicaRegistro(TClientDataSet& cds, int tag);
    void aposPostUO(TClientDataSet& cds);
    // The plan filter column: "" for "CADASTRO", else "PPA" or "LDO"; anything else is refused.
    static QString colunaPlano(const QString& ppaldo);
    QString exercicioCadcli();
    // The LDO year's goal column, or empty after a log line naming the missing law.
    QString colunaMetaLdo(IPassosPlanejamento& passos);
    QVariantMap chavesAcaoLoa(const QString& dtfim);

    TDM& dm_;
    TClientDataSet linhasErros_{nullptr, QStringLiteral("ppMemo1")};
};
