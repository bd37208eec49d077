/*
 * Holds the datasets of the planning export and the look-ups the generators call. Some datasets
 * are registers read from the database and edited on screen (entities, organs, units); others are
 * in-memory tables whose fields are laid out here. The look-ups cover laws, fiscal columns, code
 * checks and period dates. The constructor binds the register datasets to the connection, defines
 * the in-memory fields, then attaches the register queries and their after-post handlers.
 * Validation helpers report through IPassosPlanejamento's status row and log instead of throwing,
 * while Quadrimestre and colunaPlano throw TErroZeltra on input they reject. PreparaRelatorioErros
 * turns log lines into a one-field dataset and binds the error report to it.
 */
#include "planning/TdmInicial.h"
#include "components/ImprimeListaErros.h"
#include "core/Funcoes.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TErroZeltra.h"
#include "core/TEscopoTransacao.h"
#include <QDate>
#include <QLocale>

#include "planning/ConsultasPlanejamento.h"

using namespace ConsultasPlanejamento;

// Datasets given the connection run queries; those given nullptr hold only the fields criaTabelas
// declares. criaTabelas runs before configuraRegistros.
TdmInicial::TdmInicial(TDM& dm)
    : TdmBase(dm.Conexao), CdsEntidade(&dm.Conexao, "CdsEntidade"), CDS_UO(&dm.Conexao, "CDS_UO"),
      CDS_UE(&dm.Conexao, "CDS_UE"), CdsODS(&dm.Conexao, "CdsODS"), CdsProg(&dm.Conexao, "CdsProg"),
      CdsAux2(&dm.Conexao, "CdsAux2"), CdsAux3(&dm.Conexao, "CdsAux3"), QrGeral(&dm.Conexao, "QrGeral"),
      CdsFindProg(&dm.Conexao, "CdsFindProg"), CdsLdo(&dm.Conexao, "CdsLdo"),
      CdsPrograma(nullptr, "CdsPrograma"), CdsMetasPPA(nullptr, "CdsMetasPPA"), CdsAcao(nullptr, "CdsAcao"),
      CdsDadosAcao(nullptr, "CdsDadosAcao"), CdsReceita(nullptr, "CdsReceita"), Sumario(nullptr, "Sumario"),
      CdsCadIndicadorPai(nullptr, "CdsCadIndicadorPai"), CdsCadIndicador(nullptr, "CdsCadIndicador"),
      CdsDotAlt(nullptr, "CdsDotAlt"), dm_(dm) {
    criaTabelas();
    configuraRegistros();
}

TdmInicial::~TdmInicial() = default;

// Only fields are declared here; a table is built when used, as PreparaSumario does for Sumario.
// Text sizes are field lengths, e.g. PROGRAMA holds 4 characters.
void TdmInicial::criaTabelas() {
    using T = TTipoCampo;
    auto& p = CdsPrograma;
    p.defineCampo("CODPROG", T::Inteiro);
    p.defineCampo("PROGRAMA", T::Texto, 4);
    p.defineCampo("ORGAO", T::Inteiro);
    p.defineCampo("UO", T::Inteiro);
    p.defineCampo("UE", T::Inteiro);
    p.defineCampo("NOMEPROGRAMA", T::Texto, 100);
    p.defineCampo("OBJETIVO", T::Texto, 255);
    p.defineCampo("JUSTIFICATIVA", T::Texto, 255);
    p.defineCampo("TOTALPROG", T::Real);
    p.defineCampo("TIPOPROGRAMA", T::Texto, 1);
    p.defineCampo("OPERACAO", T::Texto, 1);
    p.defineCampo("EMPRESA", T::Inteiro);
    p.defineCampo("LOCAL", T::Texto, 6);
    p.defineCampo("UG", T::Inteiro);

    auto& m = CdsMetasPPA;
    m.defineCampo("CODPROG", T::Inteiro);
    m.defineCampo("codmeta", T::Texto, 20);
    m.defineCampo("codtce", T::Inteiro);
    m.defineCampo("INDICADOR", T::Texto, 255);
    m.defineCampo("UNIDADEMEDIDA", T::Texto, 100);
    for (const char* f : {"INDICER", "INDICEF", "ANO1", "ANO2", "ANO3", "ANO4"})
        m.defineCampo(f, T::Real);

    auto& a = CdsAcao;
    a.defineCampo("PROJATIV", T::Texto, 6);
    a.defineCampo("NOME", T::Texto, 100);
    a.defineCampo("TIPOACAO", T::Texto, 20);
    a.defineCampo("INDICADOR", T::Texto, 100);
    a.defineCampo("UNIDADEMEDIDA", T::Texto, 100);
    a.defineCampo("OPERACAO", T::Texto, 1);

    auto& d = CdsDadosAcao;
    for (const char* f : {"ORGAO", "UO", "UE"})
        d.defineCampo(f, T::Inteiro);
    d.defineCampo("PROGRAMA", T::Texto, 4);
    d.defineCampo("FUNCAO", T::Texto, 2);
    d.defineCampo("SUBFUNCAO", T::Texto, 3);
    d.defineCampo("PROJATIV", T::Texto, 6);
    for (const char* f : {"META1", "META2", "META3", "META4", "VALOR1", "VALOR2", "VALOR3", "VALOR4"})
        d.defineCampo(f, T::Real);
    d.defineCampo("FUNCIONAL", T::Texto, 30);
    d.defineCampo("OPERACAO", T::Texto, 1);
    d.defineCampo("CODACAO", T::Inteiro);
    d.defineCampo("EMPRESA", T::Inteiro);
    d.defineCampo("UNIDORC", T::Texto, 6);
    d.defineCampo("CODACAOMETA", T::Inteiro);

    auto& r = CdsReceita;
    r.defineCampo("CODIGO", T::Texto, 20);
    r.defineCampo("RECEITADEDUCAO", T::Texto, 20);
    r.defineCampo("TIPO", T::Texto, 20);
    for (const char* f : {"ANO1", "ANO2", "ANO3", "ANO4"})
        r.defineCampo(f, T::Real);

    for (const char* f :
         {"QTDPROGRAMAS", "QTDACAO", "QTDDADOSACAO", "TOTALRECEITA", "TOTALPROGRAMA", "TOTALACAO"})
        Sumario.defineCampo(f, T::Real);

    CdsCadIndicadorPai.defineCampo("NumeroPrograma", T::Texto, 4);
    CdsCadIndicador.defineCampo("CodigoIndicador", T::Texto, 20);
    CdsCadIndicador.defineCampo("NumeroPrograma", T::Texto, 4);
    CdsCadIndicador.defineCampo("NomeIndicador", T::Texto, 100);
    CdsCadIndicador.defineCampo("UnidadeMedida", T::Texto, 15);

    CdsDotAlt.defineCampo("FUNCIONAL", T::Texto, 50);
    CdsDotAlt.defineCampo("DOTAC_ATEODECRETO", T::Real);
}

// Recreating the table drops earlier totals and leaves one empty row, the only row Sumario holds.
void TdmInicial::PreparaSumario() {
    recria(Sumario);
    Sumario.append();
}

// Callers may edit without preparing first: an inactive Sumario is created on the spot with its
// single row.
void TdmInicial::editaSumario() {
    if (!Sumario.active())
        PreparaSumario();
    Sumario.edit();
}

// ---------------------------------------------------------------------------------------------
// Registers

void TdmInicial::configuraRegistros() {
    // An entity is listed when any DESORC, DESDIS, DESCON or PPA_ACOES row refers to its EMPRESA;
    // edits are applied to TABEMPRESA.
    CdsEntidade.setCommandText(
        "SELECT TABEMPRESA.*" + kCrLf + "FROM TABEMPRESA" + kCrLf +
        "WHERE (EXISTS (SELECT 1 FROM DESORC WHERE DESORC.EMPRESA = TABEMPRESA.EMPRESA)" + kCrLf +
        "OR EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.EMPRESA = TABEMPRESA.EMPRESA)" + kCrLf +
        "OR EXISTS (SELECT 1 FROM DESCON WHERE DESCON.EMPRESA = TABEMPRESA.EMPRESA)" + kCrLf +
        "OR EXISTS (SELECT 1 FROM PPA_ACOES WHERE PPA_ACOES.EMPRESA = TABEMPRESA.EMPRESA))" + kCrLf +
        "ORDER BY TABEMPRESA.EMPRESA" + kCrLf);
    CdsEntidade.setTabelaAtualizacao("TABEMPRESA");
    // UO is computed from PODER and ORGAO: no table column, so the apply never writes it.
    CDS_UO.setCommandText(
        "SELECT TABORGAO.PODER||TABORGAO.ORGAO "
        "UO,TABORGAO.NOME,TABORGAO.CODZELTRA,TABORGAO.PODER,TABORGAO.ORGAO "
        "FROM TABORGAO" +
        kCrLf +
        "WHERE (EXISTS (SELECT 1 FROM DESORC WHERE DESORC.PODER = TABORGAO.PODER AND DESORC.ORGAO = "
        "TABORGAO.ORGAO)" +
        kCrLf +
        "OR EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.EXTRA='N' AND DESDIS.PODER = TABORGAO.PODER AND "
        "DESDIS.ORGAO = "
        "TABORGAO.ORGAO) " +
        kCrLf +
        "OR EXISTS (select 1 from PPA_ACOES WHERE PPA_ACOES.PODER = TABORGAO.PODER AND PPA_ACOES.ORGAO = "
        "TABORGAO.ORGAO) " +
        kCrLf +
        "OR EXISTS (select 1 from CONDIA_TCE WHERE CONDIA_TCE.CDPODER = TABORGAO.PODER AND "
        "CONDIA_TCE.CDORGAO = "
        "TABORGAO.ORGAO AND CONDIA_TCE.CDPODER <> '99')) " +
        kCrLf + "ORDER BY TABORGAO.PODER,TABORGAO.ORGAO");
    CDS_UO.setTabelaAtualizacao("TABORGAO");
    // Units are listed when a DESORC row, a DESDIS row with EXTRA N, a PPA_ACOES row or a
    // CONDIA_TCE row whose CODLO does not start with 99 refers to them.
    CDS_UE.setCommandText(
        "SELECT TABUNIDADE.* FROM TABUNIDADE" + kCrLf +
        "WHERE (EXISTS (SELECT 1 FROM DESORC WHERE DESORC.PODER = TABUNIDADE.PODER AND DESORC.ORGAO = "
        "TABUNIDADE.ORGAO "
        "AND DESORC.UNIDADE = TABUNIDADE.UNIDADE)" +
        kCrLf +
        "OR EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.EXTRA='N' AND DESDIS.PODER = TABUNIDADE.PODER AND "
        "DESDIS.ORGAO "
        "= TABUNIDADE.ORGAO AND DESDIS.UNIDADE = TABUNIDADE.UNIDADE)" +
        kCrLf +
        "OR EXISTS (SELECT 1 FROM PPA_ACOES WHERE PPA_ACOES.PODER = TABUNIDADE.PODER AND PPA_ACOES.ORGAO = "
        "TABUNIDADE.ORGAO AND PPA_ACOES.UNIDADE = TABUNIDADE.UNIDADE)" +
        kCrLf +
        "OR EXISTS (select 1 FROM CONDIA_TCE WHERE CONDIA_TCE.CODLO = TABUNIDADE.CODLO AND CONDIA_TCE.CODLO "
        "NOT LIKE "
        "'99%'))" +
        kCrLf + "ORDER BY TABUNIDADE.PODER,TABUNIDADE.ORGAO,TABUNIDADE.UNIDADE" + kCrLf);
    CDS_UE.setTabelaAtualizacao("TABUNIDADE");

    // The registers take no new rows.
    for (TClientDataSet* c : {&CdsEntidade, &CDS_UO, &CDS_UE}) {
        // Cancelling at once keeps any insert from reaching the dataset, so only existing rows can
        // be edited.
        c->onNewRecord = [](TClientDataSet& cds) { cds.cancel(); };
        // An apply error is shown as an error box built by TextoErroAplicacao; the delta row is
        // not used.
        c->onUpdateError = [](const QString& mensagem, const TDeltaRegistro&) {
            Mensagem(TextoErroAplicacao(mensagem), mtError);
        };
    }
    // QrGeral shares the entity register's handler.
    QrGeral.onUpdateError = CdsEntidade.onUpdateError;
    // Each register applies its edit right after a post; the organ register goes through
    // aposPostUO, which also updates TABUNIDADE.
    CdsEntidade.aposPost = [this](TClientDataSet& cds) { aplicaRegistro(cds, TagEntidade); };
    CDS_UE.aposPost = [this](TClientDataSet& cds) { aplicaRegistro(cds, TagUE); };
    CDS_UO.aposPost = [this](TClientDataSet& cds) { aposPostUO(cds); };

    // The programa parameter must be set before opening; the query lists the rows of ppa_progods
    // for that programme number.
    CdsODS.setCommandText("select a.* from ppa_progods a inner join ppa_programa b on b.codprog = a.codprog "
                          "where b.programa = :programa");
}

// An error text X becomes a warning heading, two carriage returns, X, two more, then the cancel
// notice.
QString TdmInicial::TextoErroAplicacao(const QString& erro) {
    return QStringLiteral("Atenção: O seguinte erro ocorreu: \r\r") + erro +
           QStringLiteral("\r\rOperação Cancelada !!!");
}

// Only tag 0 applies the edit at once; any other tag leaves it pending in the dataset.
void TdmInicial::aplicaRegistro(TClientDataSet& cds, int tag) {
    if (tag == 0)
        cds.applyUpdates(0);
}

// The organ's change and the court code of its unit "00" go together or not at all.
void TdmInicial::aposPostUO(TClientDataSet& cds) {
    // A nonzero TagUO skips the whole step, leaving the edit pending.
    if (TagUO != 0)
        return;
    // The unit goes first: a failure there leaves the organ's change pending, and a refused organ
    // change rolls the unit's back with it.
    TEscopoTransacao escopo(conexao());
    dm_.QrAtualiza.fecha();
    // An organ with a court code sets its unit 00's code to 0, and an organ whose code is blank
    // sets it to NULL. The edited row's PODER and ORGAO pick the unit.
    const bool comCodigo = !cds.asString("CODZELTRA").trimmed().isEmpty();
    dm_.QrAtualiza.setSql(comCodigo
                              ? QStringLiteral("UPDATE TABUNIDADE SET CODZELTRA=0 WHERE PODER=:PODER AND "
                                               "ORGAO=:ORGAO AND UNIDADE='00'")
                              : QStringLiteral("UPDATE TABUNIDADE SET CODZELTRA=NULL WHERE PODER=:PODER AND "
                                               "ORGAO=:ORGAO AND UNIDADE='00'"));
    dm_.QrAtualiza.setParam("PODER", cds.asString("PODER"));
    dm_.QrAtualiza.setParam("ORGAO", cds.asString("ORGAO"));
    dm_.QrAtualiza.executa();
    // A positive count from applyUpdates returns without commit, so the unit update is not
    // committed.
    if (cds.applyUpdates(0) > 0)
        return;
    escopo.commit();
}

// ---------------------------------------------------------------------------------------------
// Look-ups and checks

void TdmInicial::VERIFICA_CODTCE() {
    // The update runs only when some PPA_METAS row lacks CODTCE, and it fills each such row with
    // its own CODMETA; rows that already hold a code keep it.
    reabre(dm_.CdsAux, "SELECT A.CODMETA FROM PPA_METAS A WHERE A.CODTCE IS NULL");
    if (dm_.CdsAux.isEmpty())
        return;
    TConsulta atualiza(conexao(),
                       QStringLiteral("UPDATE PPA_METAS SET CODTCE = CODMETA WHERE CODTCE IS NULL"));
    atualiza.executa();
}

QString TdmInicial::LEIORCAMENTO() {
    // With no PARAMORC row the answer is a lone slash; otherwise the first row's LEI and year are
    // joined, e.g. 123/2021.
    reabre(dm_.CdsAux, "SELECT LEI, EXTRACT(YEAR FROM DTLEI) AS ANOLEI FROM PARAMORC");
    if (dm_.CdsAux.isEmpty())
        return QStringLiteral("/");
    return dm_.CdsAux.asString("LEI") + "/" + dm_.CdsAux.asString("ANOLEI");
}

QString TdmInicial::LEILDO() {
    // Number and year are joined in SQL and only the first row is read; without an LDO row of
    // TIPO_LANC NV the answer is empty.
    reabre(dm_.CdsAux, "SELECT LEI||'/'||EXTRACT(YEAR FROM DTLEI) AS LEI, DTPUBL, VIGINI FROM PPA_CADASTRO "
                       "WHERE MODULO = 'LDO' AND TIPO_LANC = 'NV'");
    return dm_.CdsAux.isEmpty() ? QString() : dm_.CdsAux.asString("LEI");
}

QString TdmInicial::LEIPPA() {
    // Same shape as LEILDO, for the PPA's own law.
    reabre(dm_.CdsAux, "SELECT LEI||'/'||EXTRACT(YEAR FROM DTLEI) AS LEI, DTPUBL, VIGINI FROM PPA_CADASTRO "
                       "WHERE MODULO = 'PPA' AND TIPO_LANC = 'NV'");
    return dm_.CdsAux.isEmpty() ? QString() : dm_.CdsAux.asString("LEI");
}

// Lists the laws and decrees between dtini and dtfim in three branches. Branch one: CADDECRETO
// laws other than the budget law and not yet in PPA_CADASTRO, as TIPO 03. Branch two: every
// CADDECRETO decree in the period, as TIPO 06. Branch three: PPA alterations whose start falls in
// the period. Rows sort by year, then number.
void TdmInicial::PREPARA_LEGISLACAO(const QString& dtini, const QString& dtfim) {
    const QString orcamento =
        QStringLiteral("(select paramorc.lei||'/'||extract(year from paramorc.dtlei) from paramorc)");
    // The alteration branch also drops the budget law. It drops a law, too, when any PPA_CADASTRO
    // row of the same number and year is undated or starts on or before dtini. Both bounds are
    // bound after conversion by data().
    reabre(
        QrGeral,
        "SELECT DISTINCT A.LEI,EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI, '03' AS TIPO, Cast(a.dtlan as date) as "
        "dtpubl, "
        "cast(a.dtlan as date) as vigini, a.historico, 'CON' AS MODULO FROM CADDECRETO A "
        "WHERE A.LEI||'/'||EXTRACT(YEAR FROM A.DTLEI) <> " +
            orcamento +
            " AND A.DTLAN >= :DTINI AND A.dtlan <= :DTFIM "
            "AND NOT EXISTS (SELECT Z.LEI FROM PPA_CADASTRO Z WHERE Z.LEI = cast(A.LEI as varchar(12)) "
            "AND EXTRACT(YEAR FROM Z.DTLEI) = EXTRACT(YEAR FROM A.DTLEI)) "
            "UNION "
            "SELECT A.DECRETONUM DECRETO,EXTRACT(YEAR FROM A.DTLAN) AS ANOLEI, '06' AS TIPO, cast(a.datapub "
            "as date), "
            "cast(a.dtlan as date) as vig, a.historico, 'CON' AS MODULO FROM CADDECRETO A "
            "WHERE A.DTLAN >= :DTINI AND A.dtlan <= :DTFIM "
            "union "
            "select distinct a.lei, extract(year from a.dtlei), '03' as tipo, "
            "(select first 1 y.dtpubl from ppa_cadastro y where y.lei = a.lei and y.dtlei = a.dtlei order by "
            "y.codlei) as dtpubl, "
            "(select first 1 coalesce(y.dtinialt, y.dtpubl) from ppa_cadastro y where y.lei = a.lei and "
            "y.dtlei = "
            "a.dtlei order by y.codlei) as vig, "
            "'Alteração PPA' as historico, 'PPA' AS MODULO from ppa_cadastro a "
            "where a.modulo = 'ALT' and a.dtinialt >= :DTINI and a.dtinialt <= :DTFIM "
            "and A.LEI||'/'||EXTRACT(YEAR FROM A.DTLEI) <> " +
            orcamento +
            " AND NOT EXISTS (select Z.lei, EXTRACT(YEAR FROM Z.dtlei) from ppa_cadastro Z "
            "where (Z.dtinialt <= :DTINI or z.dtinialt is null) AND Z.lei = A.LEI "
            "AND EXTRACT(YEAR FROM Z.dtlei) = EXTRACT(YEAR FROM A.dtlei)) "
            "order by 2,1 ",
        {{"DTINI", data(dtini)}, {"DTFIM", data(dtfim)}});
}

// The LDO row gives the law code and start year, or 0 and 1900 when there is none; the PPA's start
// year then picks the column. E.g. an LDO of 2024 in a PPA from 2022 gives offset 2, so CAMPO
// gives ANO3, META gives META3 and EXERC gives 2024.
QString TdmInicial::CAMPO_LDO(const QString& campo) {
    reabre(CdsLdo, "SELECT * FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV' AND MODULO = 'LDO'");
    int codLei = 0;
    int anoLdo = 1900;
    if (!CdsLdo.isEmpty()) {
        codLei = CdsLdo.asInteger("CODLEI");
        anoLdo = CdsLdo.asInteger("ANOINI");
    }
    reabre(CdsLdo, "SELECT * FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV' AND MODULO = 'PPA'");
    QString coluna, meta;
    int exercicio = 0;
    if (!CdsLdo.isEmpty()) {
        const int inicio = CdsLdo.asInteger("ANOINI");
        const int deslocamento = anoLdo - inicio;
        // An LDO before the PPA, or more than three years after it, leaves column and meta empty
        // and the exercise at 0.
        if (deslocamento >= 0 && deslocamento <= 3) {
            coluna = QStringLiteral("ANO%1").arg(deslocamento + 1);
            meta = QStringLiteral("META%1").arg(deslocamento + 1);
            exercicio = anoLdo;
        }
    } else {
        // Without a PPA row the column reads 0000 and the law code goes back to 0, even when an
        // LDO was found.
        coluna = QStringLiteral("0000");
        codLei = 0;
    }
    // campo picks one of four answers; any other name gives an empty string.
    if (campo == QLatin1String("CAMPO"))
        return coluna;
    if (campo == QLatin1String("META"))
        return meta;
    if (campo == QLatin1String("EXERC"))
        return QString::number(exercicio);
    if (campo == QLatin1String("LEI"))
        return QString::number(codLei);
    return {};
}

// The module is ignored and the action comes back as given.
QString TdmInicial::VALIDA_ACAO(const QString&, const QString& acao) {
    return acao;
}

QString TdmInicial::VALIDA_FUNCAO(const QString& modulo, const QString& funcao, IPassosPlanejamento& passos,
                                  int i) {
    // A blank function marks row i as new, logs that it is missing and returns at once, skipping
    // the range test.
    if (funcao.trimmed().isEmpty()) {
        passos.marcaEtapa(i, eeNova);
        passos.adicionaErro("ERRO: MÓDULO " + modulo +
                            " - FUNÇÃO NÃO FOI INFORMADA, ENTRE NO MÓDULO E INFORME UMA FUNÇÃO VÁLIDA " +
                            kValidas);
        return funcao;
    }
    bool ok = false;
    const int n = funcao.trimmed().toInt(&ok);
    // Valid functions are 1 to 28 and 99 after trimming: 05 passes as 5, while 30 or 1a is logged.
    // The text is returned unchanged either way, so a failure shows only in the row and the log.
    if (!ok || !((n >= 1 && n <= 28) || n == 99)) {
        passos.marcaEtapa(i, eeNova);
        passos.adicionaErro("ERRO: MÓDULO " + modulo + " - FUNÇÃO INVÁLIDA PARA ZELTRA ->" + funcao +
                            kValidas);
    }
    return funcao;
}

bool TdmInicial::VERIFICA_CODIGO_APLICACAO(const QString& x, const QString& onde, IPassosPlanejamento& passos,
                                           int i, int dadosErro) {
    // The group is compared as an integer after trimming: 110 with spaces passes. 105 or a
    // non-number marks row i with dadosErro, logs the code as typed and answers false.
    static const QList<int> validos = {0,   1,   100, 110, 111, 120, 121, 130, 131, 200, 210, 211, 220,
                                       221, 230, 231, 240, 241, 250, 251, 252, 253, 260, 261, 262, 263,
                                       300, 310, 311, 320, 330, 340, 400, 410, 411, 420, 430, 440, 450,
                                       460, 470, 500, 510, 511, 600, 610, 611, 612, 620};
    bool ok = false;
    const int n = x.trimmed().toInt(&ok);
    if (ok && validos.contains(n))
        return true;
    passos.marcaEtapa(i, dadosErro);
    passos.adicionaErro(onde + " GRUPO DO CODIGO DE APLICAÇÃO = " + x);
    return false;
}

// Accepts month 4, 8 or 12 with a positive year and throws TErroZeltra otherwise. dtfim is the
// month's last day as dd.MM.yyyy, and dtini is the first day of the period's first month. Month 08
// of 2024 gives dtini 01.05.2024 and a dtfim ending in .08.2024; months 4 and 04 both print as 04.
void TdmInicial::Quadrimestre(const QString& mes, const QString& ano, QString& dtini, QString& dtfim) {
    const int m = mes.toInt();
    const int a = ano.toInt();
    if (!QList<int>{4, 8, 12}.contains(m) || a <= 0)
        throw TErroZeltra(QStringLiteral("Quadrimestre inválido: mês %1 de %2.").arg(mes, ano));
    dtfim = QStringLiteral("%1.%2.%3")
                .arg(UltimoDiaMes(m, a), 2, 10, QChar('0'))
                .arg(m, 2, 10, QChar('0'))
                .arg(ano);
    dtini = (m == 4   ? QStringLiteral("01.01.")
             : m == 8 ? QStringLiteral("01.05.")
                      : QStringLiteral("01.09.")) +
            ano;
}

// CADASTRO needs no plan column and gives an empty string, PPA and LDO give their own name, and
// any other name throws.
QString TdmInicial::colunaPlano(const QString& ppaldo) {
    if (ppaldo == QLatin1String("CADASTRO"))
        return {};
    if (ppaldo == QLatin1String("PPA") || ppaldo == QLatin1String("LDO"))
        return ppaldo;
    throw TErroZeltra(QStringLiteral("Documento de planejamento desconhecido: %1.").arg(ppaldo));
}

// Opens the client query on first use and returns MEXER untouched, unlike verifica, which keeps
// only its first four characters.
QString TdmInicial::exercicioCadcli() {
    if (!dm_.QrCliente.active())
        dm_.QrCliente.open();
    return dm_.QrCliente.asString("MEXER");
}

// ---------------------------------------------------------------------------------------------
// Error report

void TdmInicial::PreparaRelatorioErros(const QStringList& linhas) {
    // Closing and recreating the dataset drops an earlier report's lines. LINHA is declared only
    // when missing, so repeated calls do not add it twice.
    linhasErros_.close();
    if (!linhasErros_.temCampo("LINHA"))
        linhasErros_.defineCampo("LINHA", TTipoCampo::Texto);
    linhasErros_.createDataSet();
    for (const QString& l : linhas) {
        linhasErros_.append();
        linhasErros_.setFieldValue("LINHA", l);
        linhasErros_.post();
    }
    // The cursor goes back to the first line so the report starts there.
    linhasErros_.first();

    if (!dm_.QrCliente.active())
        dm_.QrCliente.open();
    // The same print as the other generation screens: every log line wraps inside the page.
    const TLayoutRelatorio l = LayoutListaErros(
        dm_.QrCliente.asString("CLNT1"), dm_.QrCliente.asString("CGC"), dm_.QrCliente.asString("ENDERE"), {});
    // The header comes from the client's CLNT1, CGC and ENDERE fields, and the report is set to
    // print on the screen device.
    relatorio_erros.Layout = l;
    relatorio_erros.DataSet = &linhasErros_;
    relatorio_erros.PaginaEmBranco = true;
    relatorio_erros.DeviceType = kDispositivoTela;
    relatorio_erros.TituloPDF =
        QStringLiteral("RELATÓRIOS DE ERROS BÁSICOS PARA GERAÇÃO DOS ARQUIVOS ZELTRA");
}
