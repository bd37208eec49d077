#include "planning/TdmInicial.h"
#include "core/Funcoes.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TErroZeltra.h"
#include "core/TEscopoTransacao.h"
#include <QDate>
#include <QLocale>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// First day of the exercise year, as the plan statements compare it.
const QString kInicioExercicio =
    QStringLiteral("'01.01.'||(SELECT (CAST(CADCLI.MEXER AS INTEGER)) FROM CADCLI)");

// "DD.MM.YYYY" as a bound date; an empty or malformed text binds NULL.
QVariant data(const QString& texto) {
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd.MM.yyyy"));
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// A court code read as text into an integer field: empty leaves the field null.
QVariant codigo(const QVariant& v) {
    const QString t = v.toString().trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

void reabre(TClientDataSet& cds, const QString& sql, const QVariantMap& params = {}) {
    cds.close();
    cds.setCommandText(sql);
    cds.setParams(params);
    cds.open();
}

void recria(TClientDataSet& cds) {
    cds.close();
    cds.createDataSet();
}

// The three UG/UO/UE court codes of a programme's first action.
const QString kCodigosPrograma = QStringLiteral(
    "(SELECT FIRST 1 Y.CODZELTRA FROM PPA_ACOES Z INNER JOIN TABEMPRESA Y ON Y.EMPRESA = Z.EMPRESA "
    "WHERE Z.CODPROG = A.CODPROG) AS UG, "
    "(SELECT FIRST 1 Y.CODZELTRA FROM PPA_ACOES Z INNER JOIN TABORGAO Y ON Y.PODER = Z.PODER AND Y.ORGAO = "
    "Z.ORGAO "
    "WHERE Z.CODPROG = A.CODPROG) AS UO, "
    "(SELECT FIRST 1 Y.CODZELTRA FROM PPA_ACOES Z INNER JOIN TABUNIDADE Y ON Y.PODER = Z.PODER AND Y.ORGAO = "
    "Z.ORGAO "
    "AND Y.UNIDADE = Z.UNIDADE WHERE Z.CODPROG = A.CODPROG) AS UE ");

// Laws effective by a cut-off given as SQL (the exercise's first day or a bound date).
QString leisAte(const QString& corte) {
    return QStringLiteral("(SELECT PPA_CADASTRO.CODLEI FROM PPA_CADASTRO WHERE PPA_CADASTRO.DTINIALT <= %1)")
        .arg(corte);
}

const QString kValidas = QStringLiteral(" (VÁLIDAS: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, "
                                        "17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, "
                                        "28, 99)!");

} // namespace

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

void TdmInicial::PreparaSumario() {
    recria(Sumario);
    Sumario.append();
}

void TdmInicial::editaSumario() {
    if (!Sumario.active())
        PreparaSumario();
    Sumario.edit();
}

// ---------------------------------------------------------------------------------------------
// Registers

void TdmInicial::configuraRegistros() {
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
        c->onNewRecord = [](TClientDataSet& cds) { cds.cancel(); };
        c->onUpdateError = [](const QString& mensagem, const TDeltaRegistro&) {
            Mensagem(TextoErroAplicacao(mensagem), mtError);
        };
    }
    QrGeral.onUpdateError = CdsEntidade.onUpdateError;
    CdsEntidade.aposPost = [this](TClientDataSet& cds) { aplicaRegistro(cds, TagEntidade); };
    CDS_UE.aposPost = [this](TClientDataSet& cds) { aplicaRegistro(cds, TagUE); };
    CDS_UO.aposPost = [this](TClientDataSet& cds) { aposPostUO(cds); };

    CdsODS.setCommandText("select a.* from ppa_progods a inner join ppa_programa b on b.codprog = a.codprog "
                          "where b.programa = :programa");
}

QString TdmInicial::TextoErroAplicacao(const QString& erro) {
    return QStringLiteral("Atenção: O seguinte erro ocorreu: \r\r") + erro +
           QStringLiteral("\r\rOperação Cancelada !!!");
}

void TdmInicial::aplicaRegistro(TClientDataSet& cds, int tag) {
    if (tag == 0)
        cds.applyUpdates(0);
}

// The organ's change and the court code of its unit "00" go together or not at all.
void TdmInicial::aposPostUO(TClientDataSet& cds) {
    if (TagUO != 0)
        return;
    TEscopoTransacao escopo(conexao());
    if (cds.applyUpdates(0) > 0)
        return; // refused: the change stays pending, the scope rolls back
    dm_.QrAtualiza.fecha();
    const bool comCodigo = !cds.asString("CODZELTRA").trimmed().isEmpty();
    dm_.QrAtualiza.setSql(comCodigo
                              ? QStringLiteral("UPDATE TABUNIDADE SET CODZELTRA=0 WHERE PODER=:PODER AND "
                                               "ORGAO=:ORGAO AND UNIDADE='00'")
                              : QStringLiteral("UPDATE TABUNIDADE SET CODZELTRA=NULL WHERE PODER=:PODER AND "
                                               "ORGAO=:ORGAO AND UNIDADE='00'"));
    dm_.QrAtualiza.setParam("PODER", cds.asString("PODER"));
    dm_.QrAtualiza.setParam("ORGAO", cds.asString("ORGAO"));
    dm_.QrAtualiza.executa();
    escopo.commit();
}

// ---------------------------------------------------------------------------------------------
// Look-ups and checks

void TdmInicial::VERIFICA_CODTCE() {
    reabre(dm_.CdsAux, "SELECT A.CODMETA FROM PPA_METAS A WHERE A.CODTCE IS NULL");
    if (dm_.CdsAux.isEmpty())
        return;
    sqlAtualiza.setSql("UPDATE PPA_METAS SET CODTCE = CODMETA WHERE CODTCE IS NULL");
    sqlAtualiza.executa();
}

QString TdmInicial::LEIORCAMENTO() {
    reabre(dm_.CdsAux, "SELECT LEI, EXTRACT(YEAR FROM DTLEI) AS ANOLEI FROM PARAMORC");
    if (dm_.CdsAux.isEmpty())
        return QStringLiteral("/");
    return dm_.CdsAux.asString("LEI") + "/" + dm_.CdsAux.asString("ANOLEI");
}

QString TdmInicial::LEILDO() {
    reabre(dm_.CdsAux, "SELECT LEI||'/'||EXTRACT(YEAR FROM DTLEI) AS LEI, DTPUBL, VIGINI FROM PPA_CADASTRO "
                       "WHERE MODULO = 'LDO' AND TIPO_LANC = 'NV'");
    return dm_.CdsAux.isEmpty() ? QString() : dm_.CdsAux.asString("LEI");
}

QString TdmInicial::LEIPPA() {
    reabre(dm_.CdsAux, "SELECT LEI||'/'||EXTRACT(YEAR FROM DTLEI) AS LEI, DTPUBL, VIGINI FROM PPA_CADASTRO "
                       "WHERE MODULO = 'PPA' AND TIPO_LANC = 'NV'");
    return dm_.CdsAux.isEmpty() ? QString() : dm_.CdsAux.asString("LEI");
}

void TdmInicial::PREPARA_LEGISLACAO(const QString& dtini, const QString& dtfim) {
    const QString orcamento =
        QStringLiteral("(select paramorc.lei||'/'||extract(year from paramorc.dtlei) from paramorc)");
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
        if (deslocamento >= 0 && deslocamento <= 3) {
            coluna = QStringLiteral("ANO%1").arg(deslocamento + 1);
            meta = QStringLiteral("META%1").arg(deslocamento + 1);
            exercicio = anoLdo;
        }
    } else {
        coluna = QStringLiteral("0000");
        codLei = 0;
    }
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

QString TdmInicial::VALIDA_ACAO(const QString&, const QString& acao) {
    return acao;
}

QString TdmInicial::VALIDA_FUNCAO(const QString& modulo, const QString& funcao, IPassosPlanejamento& passos,
                                  int i) {
    if (funcao.trimmed().isEmpty()) {
        passos.marcaEtapa(i, 3);
        passos.adicionaErro("ERRO: MÓDULO " + modulo +
                            " - FUNÇÃO NÃO FOI INFORMADA, ENTRE NO MÓDULO E INFORME UMA FUNÇÃO VÁLIDA " +
                            kValidas);
        return funcao;
    }
    bool ok = false;
    const int n = funcao.trimmed().toInt(&ok);
    if (!ok || !((n >= 1 && n <= 28) || n == 99)) {
        passos.marcaEtapa(i, 3);
        passos.adicionaErro("ERRO: MÓDULO " + modulo + " - FUNÇÃO INVÁLIDA PARA ZELTRA ->" + funcao +
                            kValidas);
    }
    return funcao;
}

bool TdmInicial::VERIFICA_CODIGO_APLICACAO(const QString& x, const QString& onde, IPassosPlanejamento& passos,
                                           int i, int dadosErro) {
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

QString TdmInicial::colunaPlano(const QString& ppaldo) {
    if (ppaldo == QLatin1String("CADASTRO"))
        return {};
    if (ppaldo == QLatin1String("PPA") || ppaldo == QLatin1String("LDO"))
        return ppaldo;
    throw TErroZeltra(QStringLiteral("Documento de planejamento desconhecido: %1.").arg(ppaldo));
}

QString TdmInicial::exercicioCadcli() {
    if (!dm_.QrCliente.active())
        dm_.QrCliente.open();
    return dm_.QrCliente.asString("MEXER");
}

// ---------------------------------------------------------------------------------------------
// Plan register and PPA data

namespace {

QString filtroPlano(const QString& coluna) {
    return coluna.isEmpty() ? QString() : QStringLiteral("AND A.%1 = 'S' ").arg(coluna);
}

QString selecaoPrograma(int largura) {
    return QStringLiteral(
               "SELECT A.CODPROG,A.PROGRAMA,B.NOME, CAST(SUBSTRING(B.OBJETIVO FROM 1 FOR %1) AS VARCHAR(%1)) "
               "AS OBJETIVO, CAST(SUBSTRING(A.JUSTIF FROM 1 FOR %1) AS VARCHAR(%1)) AS JUSTIF, ")
               .arg(largura) +
           kCodigosPrograma + "FROM PPA_PROGRAMA A INNER JOIN TABPROGRAMA B ON B.PROGRAMA = A.PROGRAMA ";
}

QString naoExcluidoPrograma(const QString& corte) {
    return "AND A.CODPROG NOT IN (SELECT Y.CODPROG FROM PPA_PROGALT Y WHERE Y.CODLEI IN " + leisAte(corte) +
           " AND Y.SITUACAO = 'EX') ";
}

QString naoExcluidaAcao(const QString& alias, const QString& corte) {
    return "and " + alias +
           ".codacao not in (select ppa_acaoalt.codacao from ppa_acaoalt "
           "where ppa_acaoalt.situacao = 'EX' and ppa_acaoalt.codlei in " +
           leisAte(corte) + ") ";
}

double somaAnos(const TClientDataSet& c) {
    return c.asFloat("ANO1") + c.asFloat("ANO2") + c.asFloat("ANO3") + c.asFloat("ANO4");
}

} // namespace

void TdmInicial::RETORNA_PROGRAMA(const QString& ppaldo, const QString& tipo, const QString& mes,
                                  const QString& ano, const QString&) {
    recria(CdsPrograma);
    CdsPrograma.setIndexFieldNames("TIPOPROGRAMA");
    CdsPrograma.setIndiceDescendente("TIPOPROGRAMA");
    const QString coluna = colunaPlano(ppaldo);
    const QString filtro = filtroPlano(coluna);
    const bool cadastro = coluna.isEmpty();
    QString dtini, dtfim;
    if (!mes.isEmpty() && !ano.isEmpty())
        Quadrimestre(mes, ano, dtini, dtfim);

    double total = 0;
    if (tipo == QLatin1String("R") || tipo == QLatin1String("I")) {
        QString sql;
        if (tipo == QLatin1String("R") && cadastro)
            sql = selecaoPrograma(255) + "WHERE B.REENVIO = 'S'";
        else if (tipo == QLatin1String("I") && cadastro)
            sql = selecaoPrograma(256) + "WHERE A.TIPO_LANC = 'NV' " + filtro +
                  naoExcluidoPrograma(kInicioExercicio) + "UNION ALL " + selecaoPrograma(256) +
                  "WHERE A.TIPO_LANC = 'IN' " + filtro + "AND A.CODLEI IN " + leisAte(kInicioExercicio) +
                  " " + naoExcluidoPrograma(kInicioExercicio);
        else
            sql = selecaoPrograma(256) + "WHERE A.TIPO_LANC = 'NV' " + filtro;
        reabre(CdsProg, sql);
        const QString somas =
            QStringLiteral("select sum(a.ano1) as ano1, sum(a.ano2) as ano2, sum(a.ano3) as ano3, "
                           "sum(a.ano4) as ano4 ");
        for (CdsProg.first(); !CdsProg.eof(); CdsProg.next()) {
            CdsPrograma.append();
            CdsPrograma.setFieldValue("CODPROG", CdsProg.fieldByName("CODPROG"));
            CdsPrograma.setFieldValue("PROGRAMA", CdsProg.asString("PROGRAMA"));
            CdsPrograma.setFieldValue("NOMEPROGRAMA", CdsProg.asString("NOME"));
            CdsPrograma.setFieldValue("UG", codigo(CdsProg.fieldByName("UG")));
            CdsPrograma.setFieldValue("UO", codigo(CdsProg.fieldByName("UO")));
            CdsPrograma.setFieldValue("UE", codigo(CdsProg.fieldByName("UE")));
            CdsPrograma.setFieldValue("OBJETIVO", CdsProg.asString("OBJETIVO"));
            CdsPrograma.setFieldValue("JUSTIFICATIVA", CdsProg.asString("JUSTIF"));
            const QVariantMap p{{"CODPROG", CdsProg.fieldByName("CODPROG")}};
            double soma = 0;
            if (cadastro) {
                reabre(dm_.CdsAux,
                       somas + "from ppa_acoes a where a.codprog = :CODPROG and a.tipo_lanc = 'IN' " +
                           naoExcluidaAcao("a", kInicioExercicio) + "and a.codlei in " +
                           leisAte(kInicioExercicio),
                       p);
                soma += somaAnos(dm_.CdsAux);
                reabre(dm_.CdsAux,
                       somas + "from ppa_acoes a where a.codprog = :CODPROG and a.tipo_lanc = 'NV' " +
                           naoExcluidaAcao("a", kInicioExercicio),
                       p);
                soma += somaAnos(dm_.CdsAux);
                reabre(dm_.CdsAux,
                       somas +
                           "from ppa_acaoalt a inner join ppa_acoes b on b.codacao = a.codacao where "
                           "b.codprog = "
                           ":CODPROG " +
                           naoExcluidaAcao("a", kInicioExercicio) + "and a.codlei in " +
                           leisAte(kInicioExercicio),
                       p);
                soma += somaAnos(dm_.CdsAux);
            } else {
                reabre(dm_.CdsAux,
                       somas + "from ppa_acoes a where a.codprog = :CODPROG and a.tipo_lanc = 'NV' ", p);
                soma += somaAnos(dm_.CdsAux);
            }
            CdsPrograma.setFieldValue("TOTALPROG", soma);
            CdsPrograma.post();
            total += soma;
        }
    } else if (tipo == QLatin1String("A")) {
        const QString selecao =
            QStringLiteral(
                "SELECT DISTINCT A.CODPROG,A.PROGRAMA,b.tipo,B.NOME, cast(SUBSTRING(B.OBJETIVO FROM 1 FOR "
                "255) AS VARCHAR(255)) AS OBJETIVO, cast(SUBSTRING(A.JUSTIF FROM 1 FOR 255) AS "
                "VARCHAR(255)) AS JUSTIFICATIVA, ") +
            kCodigosPrograma;
        const QString ateFim = QStringLiteral("CAST(:DTFIM AS DATE)");
        QString sql;
        if (cadastro)
            sql = selecao +
                  ", CAST('I' AS VARCHAR(1)) AS OPERACAO FROM PPA_PROGRAMA A INNER JOIN TABPROGRAMA B ON "
                  "B.PROGRAMA = A.PROGRAMA INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI "
                  "WHERE A.TIPO_LANC = 'IN' AND C.DTINIALT >= :DTINI AND C.DTINIALT <= :DTFIM ";
        else
            sql = selecao +
                  ", CAST('A' AS VARCHAR(1)) AS OPERACAO FROM PPA_PROGRAMA A INNER JOIN TABPROGRAMA B ON "
                  "B.PROGRAMA = A.PROGRAMA WHERE A.TIPO_LANC = 'NV' " +
                  filtro + naoExcluidoPrograma(ateFim) + "UNION ALL " + selecao +
                  ", CAST('I' AS VARCHAR(1)) AS OPERACAO FROM PPA_PROGRAMA A INNER JOIN TABPROGRAMA B ON "
                  "B.PROGRAMA = "
                  "A.PROGRAMA INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI WHERE A.TIPO_LANC <> 'NV' AND "
                  "C.DTINIALT <= :DTFIM " +
                  filtro + naoExcluidoPrograma(ateFim) + "order by 2 asc ";
        reabre(CdsProg, sql, {{"DTINI", data(dtini)}, {"DTFIM", data(dtfim)}});
        QString expr =
            QStringLiteral("COALESCE(SUM(COALESCE(A.ANO1,0))+SUM(COALESCE(A.ANO2,0))+SUM(COALESCE(A.ANO3,0))+"
                           "SUM(COALESCE(A.ANO4,0)),0)");
        if (coluna == QLatin1String("LDO")) {
            const QString campo = CAMPO_LDO("CAMPO");
            if (!QStringList{"ANO1", "ANO2", "ANO3", "ANO4"}.contains(campo))
                throw TErroZeltra(
                    QStringLiteral("Lei do PPA ou da LDO não cadastrada, ou ano da LDO fora do PPA: "
                                   "programas da LDO sem coluna de valor."));
            expr = "COALESCE(SUM(A." + campo + "),0)";
        }
        const QString naoExcluida =
            "AND A.CODACAO NOT IN (SELECT PPA_ACAOALT.CODACAO FROM PPA_ACAOALT INNER JOIN "
            "PPA_CADASTRO ON PPA_CADASTRO.CODLEI = PPA_ACAOALT.CODLEI WHERE "
            "PPA_ACAOALT.SITUACAO = 'EX' AND PPA_CADASTRO.DTINIALT <= :DTFIM) ";
        const QString leisAl = "AND A.CODLEI IN (SELECT PPA_CADASTRO.CODLEI FROM PPA_CADASTRO WHERE "
                               "PPA_CADASTRO.TIPO_LANC = 'AL' AND PPA_CADASTRO.DTINIALT <= :DTFIM) ";
        for (CdsProg.first(); !CdsProg.eof(); CdsProg.next()) {
            CdsPrograma.append();
            CdsPrograma.setFieldValue("CODPROG", CdsProg.fieldByName("CODPROG"));
            CdsPrograma.setFieldValue("PROGRAMA", CdsProg.asString("PROGRAMA"));
            CdsPrograma.setFieldValue("UG", codigo(CdsProg.fieldByName("UG")));
            CdsPrograma.setFieldValue("UO", codigo(CdsProg.fieldByName("UO")));
            CdsPrograma.setFieldValue("UE", codigo(CdsProg.fieldByName("UE")));
            CdsPrograma.setFieldValue("NOMEPROGRAMA", CdsProg.asString("NOME"));
            CdsPrograma.setFieldValue("OBJETIVO", CdsProg.asString("OBJETIVO"));
            CdsPrograma.setFieldValue("JUSTIFICATIVA", CdsProg.asString("JUSTIFICATIVA"));
            CdsPrograma.setFieldValue("TIPOPROGRAMA", CdsProg.asString("TIPO"));
            CdsPrograma.setFieldValue("OPERACAO", CdsProg.asString("OPERACAO"));
            const QVariantMap p{{"CODPROG", CdsProg.fieldByName("CODPROG")}, {"DTFIM", data(dtfim)}};
            double soma = 0;
            for (const QString& soma1 :
                 {"SELECT " + expr +
                      " AS VALOR FROM PPA_ACOES A WHERE A.CODPROG = :CODPROG AND A.TIPO_LANC = 'NV' " +
                      naoExcluida,
                  "SELECT " + expr +
                      " AS VALOR FROM PPA_ACOES A WHERE A.CODPROG = :CODPROG AND A.TIPO_LANC = 'IN' " +
                      leisAl + naoExcluida,
                  "SELECT " + expr + " AS VALOR FROM PPA_ACAOALT A WHERE A.CODPROG = :CODPROG " + leisAl +
                      naoExcluida}) {
                reabre(CdsAux2, soma1, p);
                soma += CdsAux2.asFloat("VALOR");
            }
            CdsPrograma.setFieldValue("TOTALPROG", soma);
            CdsPrograma.post();
            total += soma;
        }
        reabre(dm_.CdsAux, "SELECT * FROM TABPROGRAMA WHERE REENVIO = 'S' ");
        for (dm_.CdsAux.first(); !dm_.CdsAux.eof(); dm_.CdsAux.next())
            if (CdsPrograma.locate("PROGRAMA", {dm_.CdsAux.asString("PROGRAMA")})) {
                CdsPrograma.edit();
                CdsPrograma.setFieldValue("OPERACAO", dm_.CdsAux.asString("TIPOREENVIO"));
                CdsPrograma.post();
            }
    }
    if (tipo == QLatin1String("R") || tipo == QLatin1String("I") || tipo == QLatin1String("A")) {
        editaSumario();
        Sumario.setFieldValue("QTDPROGRAMAS", CdsPrograma.recordCount());
        Sumario.setFieldValue("TOTALPROGRAMA", total);
    }
    CdsPrograma.first();
}

void TdmInicial::RETORNA_META_PPA(const QString&, const QString& programa, const QString& lei,
                                  const QString& tipo, const QString& mes, const QString& ano,
                                  const QString& dtini, const QString& dtfim, bool ateMes) {
    recria(CdsMetasPPA);
    QString ini = dtini, fim = dtfim;
    if (!mes.isEmpty() || !ano.isEmpty())
        Quadrimestre(mes, ano, ini, fim);
    QString corte;
    if (tipo == QLatin1String("I"))
        corte = kInicioExercicio;
    else if (tipo == QLatin1String("A"))
        corte = ateMes ? QStringLiteral("CAST(:DTFIM AS DATE)")
                       : QStringLiteral(
                             "(SELECT PPA_CADASTRO.DTINIALT FROM PPA_CADASTRO WHERE PPA_CADASTRO.CODLEI = "
                             ":LEI)");
    else {
        CdsMetasPPA.first();
        return;
    }
    const QString somas = QStringLiteral(
        "COALESCE(SUM(A.INDICER),0) AS INDICER, COALESCE(SUM(A.INDICEF),0) AS INDICEF, "
        "COALESCE(SUM(A.ANO1),0) AS ANO1, "
        "COALESCE(SUM(A.ANO2),0) AS ANO2, COALESCE(SUM(A.ANO3),0) AS ANO3, COALESCE(SUM(A.ANO4),0) AS ANO4 ");
    const QString excluidas =
        "(SELECT Z.CODMETA FROM PPA_METAALT Z WHERE Z.SITUACAO = 'EX' AND Z.CODLEI IN " + leisAte(corte) +
        ")";
    QVariantMap p{{"CODPROG", programa.toInt()}, {"DTFIM", data(fim)}, {"LEI", lei.toInt()}};
    reabre(
        CdsProg,
        "SELECT A.CODMETA, A.CODTCE, A.DESCRICAO, A.UNIDADE, " + somas +
            "FROM PPA_METAS A INNER JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG WHERE A.CODPROG = :CODPROG "
            "AND (A.TIPO_LANC = 'NV' OR (A.TIPO_LANC = 'IN' AND A.CODLEI IN " +
            leisAte(corte) + ")) AND A.CODMETA NOT IN " + excluidas +
            " GROUP BY A.CODMETA, A.CODTCE, A.DESCRICAO, A.UNIDADE ",
        p);
    for (CdsProg.first(); !CdsProg.eof(); CdsProg.next()) {
        p.insert("CODMETA", CdsProg.fieldByName("CODMETA"));
        reabre(dm_.CdsAux,
               "SELECT " + somas + "FROM PPA_METAALT A WHERE A.CODMETA = :CODMETA AND A.CODLEI IN " +
                   leisAte(corte) + " AND A.CODMETA NOT IN " + excluidas,
               p);
        CdsMetasPPA.append();
        CdsMetasPPA.setFieldValue("CODPROG", programa.toInt());
        CdsMetasPPA.setFieldValue("codmeta", CdsProg.asString("CODMETA"));
        CdsMetasPPA.setFieldValue("codtce", CdsProg.fieldByName("CODTCE"));
        CdsMetasPPA.setFieldValue("INDICADOR", CdsProg.asString("DESCRICAO"));
        CdsMetasPPA.setFieldValue("UNIDADEMEDIDA", CdsProg.asString("UNIDADE"));
        for (const char* f : {"INDICER", "INDICEF", "ANO1", "ANO2", "ANO3", "ANO4"})
            CdsMetasPPA.setFieldValue(f, CdsProg.asFloat(f) + dm_.CdsAux.asFloat(f));
        CdsMetasPPA.post();
    }
    CdsMetasPPA.first();
}

void TdmInicial::RETORNA_ACAO(const QString& ppaldo, const QString&, const QString& tipo, const QString& mes,
                              const QString& ano, const QString& dtini, const QString& dtfim, bool) {
    recria(CdsAcao);
    QString ini = dtini, fim = dtfim;
    if (!mes.isEmpty() && !ano.isEmpty())
        Quadrimestre(mes, ano, ini, fim);
    QString filtro = filtroPlano(colunaPlano(ppaldo));
    if (tipo == QLatin1String("R"))
        filtro += QStringLiteral(" AND B.REENVIO = 'S' ");
    const QString selecao =
        QStringLiteral("SELECT A.CODACAO, A.PROJATIV, B.TIPO, B.NOME, B.INDICADOR, B.UNIDADE FROM "
                       "PPA_ACOES A INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV INNER JOIN "
                       "PPA_PROGRAMA C ON C.CODPROG = A.CODPROG ");
    const QString naoExcluida =
        "AND A.CODACAO NOT IN (SELECT Z.CODACAO FROM PPA_ACAOALT Z WHERE Z.SITUACAO = 'EX' "
        "AND Z.CODLEI IN " +
        leisAte(kInicioExercicio) + ") ";
    QString operacao;
    if (tipo == QLatin1String("I"))
        reabre(CdsProg, selecao + "WHERE A.TIPO_LANC = 'NV' " + filtro + naoExcluida + "UNION " + selecao +
                            "WHERE A.TIPO_LANC = 'IN' " + filtro + "AND A.CODLEI IN " +
                            leisAte(kInicioExercicio) + " " + naoExcluida + "ORDER BY 2 ASC");
    else if (tipo == QLatin1String("R"))
        reabre(
            CdsProg,
            "SELECT DISTINCT A.CODACAO, A.PROJATIV, B.TIPO, B.NOME, B.INDICADOR, B.UNIDADE FROM PPA_ACOES A "
            "INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV INNER JOIN PPA_PROGRAMA C ON C.CODPROG = "
            "A.CODPROG WHERE A.TIPO_LANC IN ('IN','NV') " +
                filtro + "ORDER BY 2 ASC");
    else if (tipo == QLatin1String("A")) {
        operacao = QStringLiteral("I");
        reabre(
            CdsProg,
            "SELECT DISTINCT A.PROJATIV, B.TIPO, B.NOME, B.INDICADOR, B.UNIDADE FROM PPA_ACOES A INNER JOIN "
            "TABPROJATIV B ON B.PROJATIV = A.PROJATIV INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG "
            "INNER JOIN "
            "PPA_CADASTRO D ON D.CODLEI = A.CODLEI WHERE A.TIPO_LANC = 'IN' AND D.DTINIALT >= :DTINI AND "
            "D.DTINIALT <= :DTFIM "
            "AND NOT EXISTS (SELECT Z.CODACAO FROM PPA_ACOES Z INNER JOIN PPA_CADASTRO Y ON Y.CODLEI = "
            "Z.CODLEI "
            "WHERE Z.PROJATIV = A.PROJATIV AND Z.TIPO_LANC = 'NV') "
            "AND NOT EXISTS (SELECT Z.CODACAO FROM PPA_ACOES Z INNER JOIN PPA_CADASTRO Y ON Y.CODLEI = "
            "Z.CODLEI "
            "WHERE Z.PROJATIV = A.PROJATIV AND Z.TIPO_LANC = 'IN' AND Y.DTINIALT < :DTINI) ",
            {{"DTINI", data(ini)}, {"DTFIM", data(fim)}});
    } else {
        CdsAcao.first();
        return;
    }
    for (CdsProg.first(); !CdsProg.eof(); CdsProg.next())
        acrescentaAcao(CdsProg, "NOME", operacao);
    if (operacao.isEmpty()) {
        editaSumario();
        Sumario.setFieldValue("QTDACAO", CdsAcao.recordCount());
    }
    CdsAcao.first();
}

void TdmInicial::RETORNA_CAD_INDICADOR(const QString& tipo, const QString& dataI, const QString& dataF) {
    recria(CdsCadIndicadorPai);
    recria(CdsCadIndicador);
    QString fim = dataF;
    if (tipo == QLatin1String("I"))
        fim = "01.01." + exercicioCadcli();
    const QString selecao = QStringLiteral("select A.CODMETA, A.CODTCE, b.programa as numeroprograma, "
                                           "a.descricao as NOMEINDICADOR, a.unidade as "
                                           "unidademedida from ppa_metas a inner join ppa_programa b on "
                                           "b.codprog = a.codprog inner join ppa_cadastro c "
                                           "on c.codlei = a.codlei ");
    const QString naoExcluida =
        "AND A.CODMETA NOT IN (SELECT Z.CODMETA FROM PPA_METAALT Z WHERE Z.CODLEI IN " +
        leisAte(kInicioExercicio) + " AND Z.SITUACAO = 'EX') ";
    const QVariantMap p{{"DATAI", data(dataI)}, {"DATAF", data(fim)}};
    if (tipo == QLatin1String("I"))
        reabre(CdsAux3,
               selecao + "where ((a.tipo_lanc = 'NV') or (a.tipo_lanc = 'IN' and c.dtinialt <= :DATAF)) " +
                   naoExcluida + "order by 1 ",
               p);
    else if (tipo == QLatin1String("A"))
        reabre(CdsAux3,
               selecao + "where ((a.tipo_lanc = 'IN' and c.dtinialt >= :DATAI and c.dtinialt <= :DATAF)) " +
                   naoExcluida + "order by 1 ",
               p);
    else if (tipo == QLatin1String("R"))
        reabre(CdsAux3, selecao + "where a.reenvio = 'S' order by 1 ");
    else if (!CdsAux3.active())
        CdsAux3.open();
    if (CdsPrograma.active())
        CdsPrograma.setIndexFieldNames("PROGRAMA");
    CdsCadIndicadorPai.setIndexFieldNames("NUMEROPROGRAMA");
    for (CdsAux3.first(); !CdsAux3.eof(); CdsAux3.next()) {
        const QString numero = CdsAux3.asString("NUMEROPROGRAMA");
        if (tipo != QLatin1String("R") && CdsPrograma.active() && CdsPrograma.locate("PROGRAMA", {numero}))
            continue;
        if (!CdsCadIndicadorPai.locate("NUMEROPROGRAMA", {numero})) {
            CdsCadIndicadorPai.append();
            CdsCadIndicadorPai.setFieldValue("NumeroPrograma", numero);
            CdsCadIndicadorPai.post();
        }
        CdsCadIndicador.append();
        CdsCadIndicador.setFieldValue("CodigoIndicador", CdsAux3.asString("CODTCE"));
        CdsCadIndicador.setFieldValue("NumeroPrograma", numero);
        CdsCadIndicador.setFieldValue("NomeIndicador", CdsAux3.asString("NOMEINDICADOR"));
        CdsCadIndicador.setFieldValue("UnidadeMedida", CdsAux3.asString("UNIDADEMEDIDA"));
        CdsCadIndicador.post();
    }
    CdsCadIndicadorPai.first();
    CdsCadIndicador.first();
    if (CdsPrograma.active())
        CdsPrograma.first();
}

// ---------------------------------------------------------------------------------------------
// PPA action data and revenue

void TdmInicial::RETORNA_DADOSACAO(const QString& ppaldo, const QString&, const QString& tipo,
                                   const QString& mes, const QString& ano, const QString& dtini,
                                   const QString& dtfim, bool) {
    recria(CdsDadosAcao);
    QString ini = dtini, fim = dtfim;
    if (!mes.isEmpty() && !ano.isEmpty())
        Quadrimestre(mes, ano, ini, fim);
    const QString coluna = colunaPlano(ppaldo);
    if (coluna.isEmpty())
        throw TErroZeltra(QStringLiteral("Dados das ações pedem o documento PPA ou LDO."));
    if (tipo == QLatin1String("A")) {
        dadosAcaoAtualizados(coluna, fim);
        return;
    }
    if (tipo != QLatin1String("I")) {
        CdsDadosAcao.first();
        return;
    }
    const QString funcional =
        QStringLiteral("D.CODZELTRA||'.'||E.CODZELTRA||'.'||F.CODZELTRA||'.'||C.PROGRAMA||'.'||A.PROJATIV");
    const QString origem = QStringLiteral("FROM PPA_ACOES A INNER JOIN TABPROJATIV B ON B.PROJATIV = "
                                          "A.PROJATIV INNER JOIN PPA_PROGRAMA C ON C.CODPROG = "
                                          "A.CODPROG LEFT JOIN TABEMPRESA D ON D.EMPRESA = A.EMPRESA LEFT "
                                          "JOIN TABORGAO E ON E.PODER = A.PODER AND "
                                          "E.ORGAO = A.ORGAO LEFT JOIN TABUNIDADE F ON F.PODER = A.PODER AND "
                                          "F.ORGAO = A.ORGAO AND F.UNIDADE = A.UNIDADE "
                                          "WHERE A.TIPO_LANC = 'NV' AND C.%1 = 'S' ")
                               .arg(coluna);
    const QString metas =
        QStringLiteral("COALESCE(SUM(A.META1),0) AS META1, COALESCE(SUM(A.META2),0) AS META2, "
                       "COALESCE(SUM(A.META3),0) AS META3, COALESCE(SUM(A.META4),0) AS META4, ");
    reabre(CdsProg,
           "SELECT A.CODACAO, D.CODZELTRA AS UG, E.CODZELTRA AS UO, F.CODZELTRA AS UE, C.PROGRAMA, "
           "A.PROJATIV, " +
               funcional + " AS FUNCIONAL, " + (SOMAMETA ? metas : QString()) +
               "cast(COALESCE(SUM(A.ANO1),0) as numeric(14,2)) AS ANO1, cast(COALESCE(SUM(A.ANO2),0) as "
               "numeric(14,2)) AS ANO2, cast(COALESCE(SUM(A.ANO3),0) as numeric(14,2)) AS ANO3, "
               "cast(COALESCE(SUM(A.ANO4),0) as numeric(14,2)) AS ANO4 " +
               origem + "GROUP BY A.CODACAO, D.CODZELTRA, E.CODZELTRA, F.CODZELTRA, C.PROGRAMA, A.PROJATIV " +
               (SOMAMETA ? "ORDER BY 1 ASC" : "ORDER BY 8 ASC"));
    double total = 0;
    for (CdsProg.first(); !CdsProg.eof(); CdsProg.next()) {
        const QString f = CdsProg.asString("FUNCIONAL");
        bool existe = false;
        for (CdsDadosAcao.first(); !CdsDadosAcao.eof(); CdsDadosAcao.next())
            if (!f.isEmpty() && CdsDadosAcao.asString("FUNCIONAL") == f) {
                existe = true;
                break;
            }
        if (!existe) {
            CdsDadosAcao.append();
            CdsDadosAcao.setFieldValue("ORGAO", codigo(CdsProg.fieldByName("UG")));
            CdsDadosAcao.setFieldValue("UO", codigo(CdsProg.fieldByName("UO")));
            CdsDadosAcao.setFieldValue("UE", codigo(CdsProg.fieldByName("UE")));
            CdsDadosAcao.setFieldValue("PROGRAMA", CdsProg.asString("PROGRAMA"));
            CdsDadosAcao.setFieldValue("PROJATIV", CdsProg.asString("PROJATIV"));
            CdsDadosAcao.setFieldValue("FUNCIONAL", CdsProg.fieldByName("FUNCIONAL"));
            if (SOMAMETA) {
                CdsDadosAcao.setFieldValue("CODACAOMETA", 0);
                for (const char* m : {"META1", "META2", "META3", "META4"})
                    CdsDadosAcao.setFieldValue(m, CdsProg.asFloat(m));
            } else {
                reabre(dm_.CdsAux,
                       "SELECT first 1 A.CODACAO, " + metas.chopped(2) + " " + origem + "AND " + funcional +
                           " = :FUNCIONAL GROUP BY A.CODACAO HAVING (COALESCE(SUM(A.META1),0) <> 0 or "
                           "COALESCE(SUM(A.META2),0) <> 0 or COALESCE(SUM(A.META3),0) <> 0 or "
                           "COALESCE(SUM(A.META4),0) <> 0) ORDER BY 1 ASC ",
                       {{"FUNCIONAL", f}});
                if (!dm_.CdsAux.isEmpty())
                    CdsDadosAcao.setFieldValue("CODACAOMETA", dm_.CdsAux.fieldByName("CODACAO"));
                for (const char* m : {"META1", "META2", "META3", "META4"})
                    CdsDadosAcao.setFieldValue(m, dm_.CdsAux.isEmpty() ? 0.0 : dm_.CdsAux.asFloat(m));
            }
            for (int k = 1; k <= 4; ++k)
                CdsDadosAcao.setFieldValue(QStringLiteral("VALOR%1").arg(k),
                                           CdsProg.asFloat(QStringLiteral("ANO%1").arg(k)));
            CdsDadosAcao.post();
        } else {
            CdsDadosAcao.edit();
            for (int k = 1; k <= 4; ++k) {
                if (SOMAMETA) {
                    const QString m = QStringLiteral("META%1").arg(k);
                    CdsDadosAcao.setFieldValue(m, CdsDadosAcao.asFloat(m) + CdsProg.asFloat(m));
                }
                const QString v = QStringLiteral("VALOR%1").arg(k);
                CdsDadosAcao.setFieldValue(v, CdsDadosAcao.asFloat(v) +
                                                  CdsProg.asFloat(QStringLiteral("ANO%1").arg(k)));
            }
            CdsDadosAcao.post();
        }
        total += somaAnos(CdsProg);
    }
    editaSumario();
    Sumario.setFieldValue("QTDDADOSACAO", CdsDadosAcao.recordCount());
    Sumario.setFieldValue("TOTALACAO", total);
    CdsDadosAcao.first();
}

void TdmInicial::RETORNA_RECEITA() {
    recria(CdsReceita);
    CdsReceita.setIndexFieldNames("codigo;receitadeducao;tipo");
    double total = 0;
    reabre(dm_.CdsAux,
           "select substring(b.codreceita from 1 for 2)||'000000' codigo, a.adm, sum(a.ano1) ano1, "
           "sum(a.ano2) ano2, sum(a.ano3) ano3, sum(a.ano4) ano4 from ppa_receita a inner join ppa_cadrec b "
           "on b.codigo = a.codigo where a.tipo = 'C' and b.codreceita not like '99%' and "
           "((substring(b.codreceita from 11 for 1) <> '0') or (b.codreceita like '9%' and "
           "substring(b.codreceita from 3 for 1) <> '0')) group by 1,2 ");
    for (dm_.CdsAux.first(); !dm_.CdsAux.eof(); dm_.CdsAux.next()) {
        const QString tipo = dm_.CdsAux.asString("ADM") == QLatin1String("D") ? QStringLiteral("DIRETA")
                                                                              : QStringLiteral("INDIRETA");
        QString cod = dm_.CdsAux.asString("CODIGO");
        QString deducao = QStringLiteral("1");
        if (cod == QLatin1String("95000000")) {
            cod = QStringLiteral("17000000");
            deducao = QStringLiteral("2");
        }
        if (CdsReceita.locate("CODIGO;RECEITADEDUCAO;TIPO", {cod, deducao, tipo}))
            CdsReceita.edit();
        else {
            CdsReceita.append();
            CdsReceita.setFieldValue("CODIGO", cod);
            CdsReceita.setFieldValue("RECEITADEDUCAO", deducao);
            CdsReceita.setFieldValue("TIPO", tipo);
        }
        for (const char* a : {"ANO1", "ANO2", "ANO3", "ANO4"})
            CdsReceita.setFieldValue(a, CdsReceita.asFloat(a) + dm_.CdsAux.asFloat(a));
        CdsReceita.post();
        if (deducao == QLatin1String("1"))
            total += somaAnos(dm_.CdsAux);
    }
    editaSumario();
    Sumario.setFieldValue("TOTALRECEITA", total);
    CdsReceita.first();
}

// ---------------------------------------------------------------------------------------------
// Updated-LOA statements

QString TdmInicial::RECEITA_PREVISTA(const QString& dtfim) {
    reabre(
        QrGeral,
        "select coalesce(sum(a.totor),0) + (select coalesce(sum(z.valor),0) from recalp z where z.dtlan <= "
        ":DTFIM) as saldo from recdis a where a.extra = 'N' ",
        {{"DTFIM", data(dtfim)}});
    const double saldo = QrGeral.isEmpty() ? 0.0 : QrGeral.asFloat("SALDO");
    return QLocale().toString(saldo, 'f', 2).remove(QLocale().groupSeparator());
}

namespace {

// Changes of kind `ie` on sheets matching `fichas`, for one decree (or up to the date when `decreto` is
// empty).
QString somaAlteracoes(const QString& ie, const QString& fichas, const QString& sinal,
                       const QString& restricao) {
    return "(SELECT COALESCE(SUM(Z.VALOR),0)" +
           (sinal == QLatin1String("-") ? QStringLiteral(" * -1") : QString()) +
           " FROM DESALD Z INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA WHERE Z.IE " + ie + " AND " + fichas +
           " AND Z.VALOR " + (sinal == QLatin1String("-") ? "< 0" : "> 0") + " AND " + restricao + ")";
}

QString colunasSuplementacao(const QString& suplementar, const QString& especial, const QString& restricao) {
    return "(" + somaAlteracoes("= 1", suplementar, "+", restricao) + " + " +
           somaAlteracoes("IN (2,3)", suplementar, "-", restricao) + ") AS SUPLANULACAO, " +
           somaAlteracoes("= 2", suplementar, "+", restricao) + " AS SUPLEXCESSO, " +
           somaAlteracoes("= 3", suplementar, "+", restricao) + " AS SUPLSUPERAVIT, (" +
           somaAlteracoes("= 1", especial, "+", restricao) + " + " +
           somaAlteracoes("IN (2,3)", especial, "-", restricao) + ") AS ESPANULACAO, " +
           somaAlteracoes("= 2", especial, "+", restricao) + " AS ESPEXCESSO, " +
           somaAlteracoes("= 3", especial, "+", restricao) + " AS ESPSUPERAVIT ";
}

QString porDecreto(const QString& suplementar, const QString& especial, const QString& agrupamento) {
    return "SELECT '06' AS TIPO, B.DECRETONUM AS NUMERO, EXTRACT(YEAR FROM A.DTLAN) AS ANONUMERO, "
           "B.HISTORICO AS "
           "FINALIDADE, " +
           colunasSuplementacao(suplementar, especial, "Z.DECRETO = A.DECRETO") +
           "FROM DESALD A INNER JOIN CADDECRETO B ON B.DECRETO = A.DECRETO INNER JOIN DESDIS C ON C.FICHA = "
           "A.FICHA "
           "WHERE (C.CREDITO <> 'EX' or C.CREDITO IS NULL) AND ((A.IE = 1 AND A.VALOR > 0) or (A.IE IN "
           "(2,3))) AND "
           "A.DTLAN <= :DTFIM GROUP BY " +
           agrupamento;
}

const QString kSuplementarOR = QStringLiteral("(Y.DOTAC <> 0 or Y.CREDITO = 'OR')");
const QString kEspecialES = QStringLiteral("Y.DOTAC = 0 AND (Y.CREDITO IS NULL or Y.CREDITO = 'ES')");

} // namespace

void TdmInicial::QUADRO_18(const QString& dtfim) {
    reabre(QrGeral,
           porDecreto("Y.DOTAC <> 0", "Y.DOTAC = 0",
                      "B.DECRETONUM, A.DECRETO, EXTRACT(YEAR FROM A.DTLAN), B.HISTORICO "),
           {{"DTFIM", data(dtfim)}});
}

void TdmInicial::PERCENTUAL_AUTORIZADO_SUPLEMENTACAO(const QString& dtfim) {
    reabre(QrGeral,
           porDecreto(kSuplementarOR, kEspecialES,
                      "A.DECRETO, B.DECRETONUM, EXTRACT(YEAR FROM A.DTLAN), B.HISTORICO"),
           {{"DTFIM", data(dtfim)}});
}

void TdmInicial::DEMONSTRATIVO_ALTORC(const QString& dtfim) {
    reabre(QrGeral,
           "SELECT " + colunasSuplementacao(kSuplementarOR, kEspecialES, "Z.DTLAN <= :DTFIM") +
               "FROM CADCLI A ",
           {{"DTFIM", data(dtfim)}});
}

// ---------------------------------------------------------------------------------------------
// Error report

void TdmInicial::PreparaRelatorioErros(const QStringList& linhas) {
    linhasErros_.close();
    if (!linhasErros_.temCampo("LINHA"))
        linhasErros_.defineCampo("LINHA", TTipoCampo::Texto);
    linhasErros_.createDataSet();
    for (const QString& l : linhas) {
        linhasErros_.append();
        linhasErros_.setFieldValue("LINHA", l);
        linhasErros_.post();
    }
    linhasErros_.first();

    if (!dm_.QrCliente.active())
        dm_.QrCliente.open();
    // A band is one line: the client's name, tax number and address on the title band, the report's
    // title on the page header.
    auto texto = [](const QString& t, double esquerda, double largura, double tamanho, bool negrito = false) {
        TItemLayout i;
        i.texto = t;
        i.esquerda = esquerda;
        i.largura = largura;
        i.fonte.tamanho = tamanho;
        i.fonte.negrito = negrito;
        return i;
    };
    TLayoutRelatorio l;
    l.margem = 6.35;
    TBandaLayout titulo{TTipoBanda::Titulo, 9, {}};
    titulo.itens = {texto(dm_.QrCliente.asString("CLNT1"), 0, 95, 14),
                    texto(dm_.QrCliente.asString("CGC"), 96, 36, 10),
                    texto(dm_.QrCliente.asString("ENDERE"), 133, 64, 10)};
    TBandaLayout cabecalho{TTipoBanda::Cabecalho, 7, {}};
    cabecalho.itens = {texto(QStringLiteral("RELATÓRIOS DE ERROS BÁSICOS PARA GERAÇÃO DOS ARQUIVOS ZELTRA"),
                             0, 197, 10, true)};
    TBandaLayout detalhe{TTipoBanda::Detalhe, 4, {}};
    TItemLayout campo;
    campo.tipo = TTipoItem::Campo;
    campo.campo = QStringLiteral("LINHA");
    campo.largura = 197;
    detalhe.itens.push_back(campo);
    l.bandas = {titulo, cabecalho, detalhe, TBandaLayout{TTipoBanda::Rodape, 5, {}}};
    relatorio_erros.Layout = l;
    relatorio_erros.DataSet = &linhasErros_;
    relatorio_erros.PaginaEmBranco = true;
    relatorio_erros.DeviceType = kDispositivoTela;
    relatorio_erros.TituloPDF =
        QStringLiteral("RELATÓRIOS DE ERROS BÁSICOS PARA GERAÇÃO DOS ARQUIVOS ZELTRA");
}

// ---------------------------------------------------------------------------------------------
// LDO and LOA data

namespace {

const QString kSomasAnos = QStringLiteral(
    "select sum(a.ano1) as ano1, sum(a.ano2) as ano2, sum(a.ano3) as ano3, sum(a.ano4) as ano4 ");

// The plan year's index (1..4) of a column name ANO1..ANO4; 0 for anything else.
int anoDaColuna(const QString& coluna) {
    static const QStringList anos{"ANO1", "ANO2", "ANO3", "ANO4"};
    return int(anos.indexOf(coluna)) + 1;
}

// Plan actions by their seven-part classification.
const QString kAcoesPorFuncional = QStringLiteral("FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA B ON B.CODPROG = "
                                                  "A.CODPROG INNER JOIN TABEMPRESA C ON C.EMPRESA = "
                                                  "A.EMPRESA INNER JOIN TABORGAO D ON D.PODER = A.PODER AND "
                                                  "D.ORGAO = A.ORGAO INNER JOIN TABUNIDADE E ON E.PODER = "
                                                  "A.PODER AND E.ORGAO = A.ORGAO AND E.UNIDADE = A.UNIDADE ");
const QString kFuncional7 = QStringLiteral("C.CODZELTRA||'.'||D.CODZELTRA||'.'||E.CODZELTRA||'.'||A.FUNCAO||'"
                                           ".'||A.SUBFUNCAO||'.'||B.PROGRAMA||'.'||A.PROJATIV "
                                           "= :FUNCIONAL ");
const QString kMetas =
    QStringLiteral("COALESCE(SUM(A.META1),0) AS META1, COALESCE(SUM(A.META2),0) AS META2, "
                   "COALESCE(SUM(A.META3),0) AS META3, COALESCE(SUM(A.META4),0) AS META4 ");
const QString kMetasUma = QStringLiteral("COALESCE((A.META1),0) AS META1, COALESCE((A.META2),0) AS META2, "
                                         "COALESCE((A.META3),0) AS META3, COALESCE((A.META4),0) AS META4 ");
const QString kMetaNaoZero =
    QStringLiteral("AND (COALESCE((A.META1),0) <> 0 OR COALESCE((A.META2),0) <> 0 OR "
                   "COALESCE((A.META3),0) <> 0 OR COALESCE((A.META4),0) <> 0) ");

} // namespace

void TdmInicial::RETORNA_LDOINICIAL() {
    const int ano = anoDaColuna(CAMPO_LDO("CAMPO"));
    recria(CdsPrograma);
    const QString selecao = QStringLiteral("SELECT A.CODPROG,B.TIPO,A.PROGRAMA,B.NOME, "
                                           "CAST(SUBSTRING(B.OBJETIVO FROM 1 FOR 256) AS VARCHAR(256)) AS "
                                           "OBJETIVO, CAST(SUBSTRING(A.JUSTIF FROM 1 FOR 256) AS "
                                           "VARCHAR(256)) AS JUSTIF, (SELECT FIRST 1 Z.EMPRESA FROM "
                                           "PPA_ACOES Z WHERE Z.CODPROG = A.CODPROG) AS EMPRESA, (SELECT "
                                           "FIRST 1 Z.PODER||Z.ORGAO||Z.UNIDADE FROM PPA_ACOES "
                                           "Z WHERE Z.CODPROG = A.CODPROG) AS LOCAL FROM PPA_PROGRAMA A "
                                           "INNER JOIN TABPROGRAMA B ON B.PROGRAMA = "
                                           "A.PROGRAMA ");
    reabre(CdsProg, selecao + "WHERE A.TIPO_LANC = 'NV' AND A.LDO = 'S' " +
                        naoExcluidoPrograma(kInicioExercicio) + "UNION ALL " + selecao +
                        "WHERE A.TIPO_LANC = 'IN' AND A.LDO = 'S' AND A.CODLEI IN " +
                        leisAte(kInicioExercicio) + " " + naoExcluidoPrograma(kInicioExercicio) +
                        "ORDER BY 2 DESC, 3 ASC ");
    double total = 0;
    for (CdsProg.first(); !CdsProg.eof(); CdsProg.next()) {
        CdsPrograma.append();
        CdsPrograma.setFieldValue("CODPROG", CdsProg.fieldByName("CODPROG"));
        CdsPrograma.setFieldValue("PROGRAMA", CdsProg.asString("PROGRAMA"));
        CdsPrograma.setFieldValue("NOMEPROGRAMA", CdsProg.asString("NOME"));
        CdsPrograma.setFieldValue("LOCAL", CdsProg.asString("LOCAL"));
        CdsPrograma.setFieldValue("EMPRESA", CdsProg.fieldByName("EMPRESA"));
        CdsPrograma.setFieldValue("OBJETIVO", CdsProg.asString("OBJETIVO"));
        CdsPrograma.setFieldValue("JUSTIFICATIVA", CdsProg.asString("JUSTIF"));
        const QVariantMap p{{"CODPROG", CdsProg.fieldByName("CODPROG")}};
        double anos[4] = {0, 0, 0, 0};
        for (const QString& sql :
             {kSomasAnos + "from ppa_acoes a where a.codprog = :CODPROG and a.tipo_lanc = 'NV' " +
                  naoExcluidaAcao("a", kInicioExercicio),
              kSomasAnos + "from ppa_acoes a where a.codprog = :CODPROG and a.tipo_lanc = 'IN' " +
                  naoExcluidaAcao("a", kInicioExercicio) + "and a.codlei in " + leisAte(kInicioExercicio),
              kSomasAnos +
                  "from ppa_acaoalt a inner join ppa_acoes b on b.codacao = a.codacao where b.codprog = "
                  ":CODPROG " +
                  naoExcluidaAcao("a", kInicioExercicio) + "and a.codlei in " + leisAte(kInicioExercicio)}) {
            reabre(dm_.CdsAux, sql, p);
            for (int k = 0; k < 4; ++k)
                anos[k] += dm_.CdsAux.asFloat(QStringLiteral("ANO%1").arg(k + 1));
        }
        if (ano > 0) {
            CdsPrograma.setFieldValue("TOTALPROG", anos[ano - 1]);
            total += anos[ano - 1];
        }
        CdsPrograma.post();
    }
    editaSumario();
    Sumario.setFieldValue("TOTALPROGRAMA", total);
    Sumario.setFieldValue("QTDPROGRAMAS", CdsPrograma.recordCount());
    CdsPrograma.first();
}

void TdmInicial::RETORNA_PROGRAMALOAINICIAL() {
    recria(CdsPrograma);
    reabre(CdsProg, "SELECT DISTINCT (SELECT FIRST 1 W.CODZELTRA FROM DESORC K INNER JOIN TABEMPRESA W ON "
                    "W.EMPRESA = K.EMPRESA "
                    "WHERE A.PROGRAMA=K.PROGRAMA) ORGAO, (SELECT FIRST 1 W.CODZELTRA FROM DESORC J INNER "
                    "JOIN TABORGAO W ON "
                    "W.PODER = J.PODER AND W.ORGAO = J.ORGAO WHERE J.PROGRAMA=A.PROGRAMA) UO, (SELECT FIRST "
                    "1 W.CODZELTRA FROM "
                    "DESORC J INNER JOIN TABUNIDADE W ON W.PODER = J.PODER AND W.ORGAO = J.ORGAO AND "
                    "W.UNIDADE = J.UNIDADE "
                    "WHERE J.PROGRAMA=A.PROGRAMA) UE, A.PROGRAMA, P.NOME, P.TIPO, (SELECT FIRST 1 Y.JUSTIF "
                    "FROM PPA_PROGRAMA Y "
                    "WHERE Y.PROGRAMA=A.PROGRAMA) JUSTI, CAST(SUBSTRING(P.OBJETIVO FROM 1 FOR 255) AS "
                    "VARCHAR(255)) OBJET, "
                    "(SELECT sum(j.dotac) FROM DESORC J WHERE J.PROGRAMA=A.PROGRAMA) as totalprog FROM "
                    "DESORC A INNER JOIN "
                    "TABPROGRAMA P ON P.PROGRAMA=A.PROGRAMA ORDER BY P.TIPO DESC, A.PROGRAMA ASC ");
    double total = 0;
    for (CdsProg.first(); !CdsProg.eof(); CdsProg.next()) {
        CdsPrograma.append();
        CdsPrograma.setFieldValue("PROGRAMA", CdsProg.asString("PROGRAMA"));
        CdsPrograma.setFieldValue("TIPOPROGRAMA", CdsProg.asString("TIPO"));
        CdsPrograma.setFieldValue("NOMEPROGRAMA", CdsProg.asString("NOME"));
        CdsPrograma.setFieldValue("JUSTIFICATIVA", CdsProg.asString("JUSTI"));
        CdsPrograma.setFieldValue("OBJETIVO", CdsProg.asString("OBJET"));
        CdsPrograma.setFieldValue("ORGAO", codigo(CdsProg.fieldByName("ORGAO")));
        CdsPrograma.setFieldValue("UO", codigo(CdsProg.fieldByName("UO")));
        CdsPrograma.setFieldValue("UE", codigo(CdsProg.fieldByName("UE")));
        CdsPrograma.setFieldValue("TOTALPROG", CdsProg.asFloat("TOTALPROG"));
        CdsPrograma.post();
        total += CdsProg.asFloat("TOTALPROG");
    }
    editaSumario();
    Sumario.setFieldValue("QTDPROGRAMAS", CdsPrograma.recordCount());
    Sumario.setFieldValue("TOTALPROGRAMA", total);
    CdsPrograma.first();
}

void TdmInicial::RETORNA_DADOSACOESLOA() {
    const int ano = anoDaColuna(CAMPO_LDO("CAMPO"));
    recria(CdsDadosAcao);
    reabre(
        CdsProg,
        "SELECT A.CODZELTRA AS ORGAO, B.CODZELTRA AS UO, C.CODZELTRA AS UE, D.FUNCAO,D.SUBFUNCAO,D.PROGRAMA,"
        "D.PROJATIV, A.CODZELTRA||'.'||B.CODZELTRA||'.'||C.CODZELTRA||'.'||D.FUNCAO||'.'||D.SUBFUNCAO||'.'||"
        "D.PROGRAMA||'.'||D.PROJATIV AS FUNCIONAL, SUM(D.DOTAC) AS DOTAC FROM DESORC D INNER JOIN TABEMPRESA "
        "A "
        "ON A.EMPRESA = D.EMPRESA INNER JOIN TABORGAO B ON B.PODER = D.PODER AND B.ORGAO = D.ORGAO INNER "
        "JOIN TABUNIDADE C ON C.PODER = D.PODER AND C.ORGAO = D.ORGAO AND C.UNIDADE = D.UNIDADE GROUP BY "
        "1,2,3,4,5,6,7");
    const QString naoExcluida = naoExcluidaAcao("A", kInicioExercicio);
    const QString vigente = "AND A.CODLEI IN " + leisAte(kInicioExercicio) + " ";
    const QString alteracoes = "SELECT COALESCE(SUM(Y.META1),0) AS META1, COALESCE(SUM(Y.META2),0) AS META2, "
                               "COALESCE(SUM(Y.META3),0) AS "
                               "META3, COALESCE(SUM(Y.META4),0) AS META4 FROM PPA_ACAOALT Y INNER JOIN "
                               "PPA_ACOES A ON A.CODACAO = Y.CODACAO "
                               "INNER JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG INNER JOIN TABEMPRESA C "
                               "ON C.EMPRESA = A.EMPRESA INNER JOIN "
                               "TABORGAO D ON D.PODER = A.PODER AND D.ORGAO = A.ORGAO INNER JOIN TABUNIDADE "
                               "E ON E.PODER = A.PODER AND E.ORGAO "
                               "= A.ORGAO AND E.UNIDADE = A.UNIDADE WHERE Y.SITUACAO = 'AL' " +
                               naoExcluidaAcao("Y", kInicioExercicio) + "AND Y.CODLEI IN " +
                               leisAte(kInicioExercicio) + " ";
    for (CdsProg.first(); !CdsProg.eof(); CdsProg.next()) {
        CdsDadosAcao.append();
        CdsDadosAcao.setFieldValue("ORGAO", codigo(CdsProg.fieldByName("ORGAO")));
        CdsDadosAcao.setFieldValue("UO", codigo(CdsProg.fieldByName("UO")));
        CdsDadosAcao.setFieldValue("UE", codigo(CdsProg.fieldByName("UE")));
        for (const char* f : {"FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV"})
            CdsDadosAcao.setFieldValue(f, CdsProg.asString(f));
        const QVariantMap p{{"FUNCIONAL", CdsProg.asString("FUNCIONAL")}};
        double metas[4] = {0, 0, 0, 0};
        auto soma = [&](TClientDataSet& c) {
            for (int k = 0; k < 4; ++k)
                metas[k] += c.isEmpty() ? 0.0 : c.asFloat(QStringLiteral("META%1").arg(k + 1));
        };
        if (SOMAMETA) {
            for (const QString& sql :
                 {"SELECT " + kMetas + kAcoesPorFuncional + "WHERE A.TIPO_LANC = 'NV' AND " + kFuncional7 +
                      naoExcluida,
                  "SELECT " + kMetas + kAcoesPorFuncional + "WHERE A.TIPO_LANC = 'IN' AND " + kFuncional7 +
                      naoExcluida + vigente,
                  alteracoes + "AND " + kFuncional7}) {
                reabre(CdsAux3, sql, p);
                soma(CdsAux3);
            }
        } else {
            // The goals of one action: the first base one with a goal, else the first included one,
            // else the first with a goal change (its own goals left out); then that action's changes.
            reabre(CdsAux3,
                   "SELECT FIRST 1 A.CODACAO, " + kMetasUma + kAcoesPorFuncional +
                       "WHERE A.TIPO_LANC = 'NV' AND " + kFuncional7 + naoExcluida + kMetaNaoZero +
                       "ORDER BY A.CODACAO ",
                   p);
            soma(CdsAux3);
            QString acao = CdsAux3.isEmpty() ? QString() : CdsAux3.asString("CODACAO");
            if (metas[0] + metas[1] + metas[2] + metas[3] == 0) {
                reabre(CdsAux3,
                       "SELECT FIRST 1 A.CODACAO, " + kMetasUma + kAcoesPorFuncional +
                           "WHERE A.TIPO_LANC = 'IN' AND " + kFuncional7 + naoExcluida + vigente +
                           kMetaNaoZero + "ORDER BY A.CODACAO ",
                       p);
                soma(CdsAux3);
                acao = CdsAux3.isEmpty() ? QString() : CdsAux3.asString("CODACAO");
                if (metas[0] + metas[1] + metas[2] + metas[3] == 0) {
                    reabre(
                        CdsAux3,
                        "SELECT FIRST 1 ATU.CODACAO FROM PPA_ACAOALT ATU INNER JOIN PPA_ACOES A ON A.CODACAO "
                        "= "
                        "ATU.CODACAO INNER JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG INNER JOIN "
                        "TABEMPRESA C ON "
                        "C.EMPRESA = A.EMPRESA INNER JOIN TABORGAO D ON D.PODER = A.PODER AND D.ORGAO = "
                        "A.ORGAO "
                        "INNER JOIN TABUNIDADE E ON E.PODER = A.PODER AND E.ORGAO = A.ORGAO AND E.UNIDADE = "
                        "A.UNIDADE WHERE A.TIPO_LANC IN ('IN','NV') AND " +
                            kFuncional7 + naoExcluida + vigente +
                            "AND (COALESCE((ATU.META1),0) <> 0 OR COALESCE((ATU.META2),0) <> 0 OR "
                            "COALESCE((ATU.META3),0) <> 0 OR COALESCE((ATU.META4),0) <> 0) ORDER BY "
                            "ATU.CODACAO ",
                        p);
                    acao = CdsAux3.isEmpty() ? QString() : CdsAux3.asString("CODACAO");
                }
            }
            if (!acao.trimmed().isEmpty()) {
                reabre(CdsAux3, alteracoes + "AND Y.CODACAO = :CODACAO", {{"CODACAO", acao.toInt()}});
                soma(CdsAux3);
            }
        }
        if (ano > 0)
            CdsDadosAcao.setFieldValue("META1", metas[ano - 1]);
        CdsDadosAcao.setFieldValue("VALOR1", CdsProg.asFloat("DOTAC"));
        editaSumario();
        Sumario.setFieldValue("TOTALACAO", Sumario.asFloat("TOTALACAO") + CdsProg.asFloat("DOTAC"));
        CdsDadosAcao.post();
    }
    editaSumario();
    Sumario.setFieldValue("QTDDADOSACAO", CdsDadosAcao.recordCount());
    CdsDadosAcao.first();
}

void TdmInicial::RETORNA_METASLOA(const QString& programa, const QString& dataCorte) {
    recria(CdsMetasPPA);
    const QString corte = QStringLiteral("CAST(:DATA AS DATE)");
    const QString somas = QStringLiteral(
        "COALESCE(SUM(A.INDICER),0) AS INDICER, COALESCE(SUM(A.INDICEF),0) AS INDICEF, "
        "COALESCE(SUM(A.ANO1),0) AS ANO1, "
        "COALESCE(SUM(A.ANO2),0) AS ANO2, COALESCE(SUM(A.ANO3),0) AS ANO3, COALESCE(SUM(A.ANO4),0) AS ANO4 ");
    const QString excluidas =
        "(SELECT Z.CODMETA FROM PPA_METAALT Z WHERE Z.SITUACAO = 'EX' AND Z.CODLEI IN " + leisAte(corte) +
        ")";
    QVariantMap p{{"PROGRAMA", programa}, {"DATA", data(dataCorte)}};
    reabre(CdsProg,
           "SELECT A.CODMETA, A.CODTCE, A.DESCRICAO, A.UNIDADE, " + somas +
               "FROM PPA_METAS A INNER JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG WHERE B.PROGRAMA = "
               ":PROGRAMA "
               "AND (A.TIPO_LANC = 'NV' OR (A.TIPO_LANC = 'IN' AND A.CODLEI IN " +
               leisAte(corte) + ")) AND A.CODMETA NOT IN " + excluidas +
               " GROUP BY A.CODMETA, A.CODTCE, A.DESCRICAO, A.UNIDADE ",
           p);
    for (CdsProg.first(); !CdsProg.eof(); CdsProg.next()) {
        p.insert("CODMETA", CdsProg.fieldByName("CODMETA"));
        reabre(dm_.CdsAux,
               "SELECT " + somas + "FROM PPA_METAALT A WHERE A.CODMETA = :CODMETA AND A.CODLEI IN " +
                   leisAte(corte) + " AND A.CODMETA NOT IN " + excluidas,
               p);
        CdsMetasPPA.append();
        CdsMetasPPA.setFieldValue("CODPROG", codigo(programa));
        CdsMetasPPA.setFieldValue("codmeta", CdsProg.asString("CODMETA"));
        CdsMetasPPA.setFieldValue("codtce", CdsProg.fieldByName("CODTCE"));
        CdsMetasPPA.setFieldValue("INDICADOR", CdsProg.asString("DESCRICAO"));
        CdsMetasPPA.setFieldValue("UNIDADEMEDIDA", CdsProg.asString("UNIDADE"));
        for (const char* f : {"INDICER", "INDICEF", "ANO1", "ANO2", "ANO3", "ANO4"})
            CdsMetasPPA.setFieldValue(f, CdsProg.asFloat(f) + dm_.CdsAux.asFloat(f));
        CdsMetasPPA.post();
    }
    CdsMetasPPA.first();
}

QString TdmInicial::colunaMetaLdo(IPassosPlanejamento& passos) {
    const QString meta = CAMPO_LDO("META");
    if (QStringList{"META1", "META2", "META3", "META4"}.contains(meta))
        return meta;
    CdsAux2.close();
    passos.adicionaErro(
        CAMPO_LDO("LEI") == QLatin1String("0")
            ? QStringLiteral("ERRO: LEI DE DIRETRIZES ORÇAMENTÁRIAS (LDO) NÃO CADASTRADA NO PPA.")
            : QStringLiteral("ERRO: LEI DO PLANO PLURIANUAL (PPA) NÃO CADASTRADA OU ANO DA LDO FORA "
                             "DO PLANO."));
    return {};
}

namespace {

const QString kAteFim = QStringLiteral("CAST(:DTFIM AS DATE)");

// Plan actions in force at :DTFIM: base ones, or included by a law in force; none excluded by then.
const QString kAcaoVigente = QStringLiteral(
    "AND (A.TIPO_LANC = 'NV' or (A.TIPO_LANC = 'IN' AND EXISTS (select Z.CODLEI FROM PPA_CADASTRO Z WHERE "
    "Z.DTINIALT <= CAST(:DTFIM AS DATE) AND Z.CODLEI = A.CODLEI))) AND NOT EXISTS (SELECT Y.CODACAO FROM "
    "PPA_ACAOALT Y INNER JOIN PPA_CADASTRO W ON W.CODLEI = Y.CODLEI WHERE W.DTINIALT <= CAST(:DTFIM AS DATE) "
    "AND "
    "Y.SITUACAO = 'EX' AND Y.CODACAO = A.CODACAO) ");

const QString kAcoesComUnidades = QStringLiteral("FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA B ON B.CODPROG = "
                                                 "A.CODPROG INNER JOIN TABEMPRESA C ON C.EMPRESA = "
                                                 "A.EMPRESA INNER JOIN TABORGAO D ON D.PODER = A.PODER AND "
                                                 "D.ORGAO = A.ORGAO INNER JOIN TABUNIDADE F ON F.PODER = "
                                                 "A.PODER AND F.ORGAO = A.ORGAO AND F.UNIDADE = A.UNIDADE ");

const QString kMesmaAcaoLoa =
    QStringLiteral("WHERE C.CODZELTRA = :UG AND D.CODZELTRA = :UO AND F.CODZELTRA = :UE AND A.FUNCAO = "
                   ":FUNCAO AND A.SUBFUNCAO = "
                   ":SUBFUNCAO AND B.PROGRAMA = :PROGRAMA AND A.PROJATIV = :PROJATIV ");

QString programasLdo(const QString& tipo, bool comCodlo) {
    const QString primeiro = QStringLiteral(
        "(SELECT FIRST 1 %1.CODZELTRA FROM DESDIS %2 INNER JOIN %3 %1 ON %4 WHERE %2.PROGRAMA=%5.PROGRAMA)");
    auto codigo = [&](const QString& alias, const QString& ficha, const QString& tabela,
                      const QString& juncao, const QString& programa) {
        return primeiro.arg(alias, ficha, tabela, juncao, programa);
    };
    const QString juncaoEmpresa = QStringLiteral("%1.EMPRESA = %2.EMPRESA");
    const QString juncaoOrgao = QStringLiteral("%1.PODER = %2.PODER AND %1.ORGAO = %2.ORGAO");
    const QString juncaoUnidade =
        QStringLiteral("%1.PODER = %2.PODER AND %1.ORGAO = %2.ORGAO AND %1.UNIDADE = %2.UNIDADE");
    // The alteration sum compares the programme's own first codes with themselves, as it always did.
    const QString alteracoes =
        "(SELECT COALESCE(SUM(Z.VALOR),0) FROM DESALD Z INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA INNER JOIN "
        "TABPROGRAMA W ON W.PROGRAMA = Y.PROGRAMA WHERE " +
        codigo("TE", "K", "TABEMPRESA", juncaoEmpresa.arg("TE", "K"), "Y") + " = " +
        codigo("TE", "K", "TABEMPRESA", juncaoEmpresa.arg("TE", "K"), "A") + " AND " +
        codigo("TAO", "J", "TABORGAO", juncaoOrgao.arg("TAO", "J"), "Y") + " = " +
        codigo("TAO", "J", "TABORGAO", juncaoOrgao.arg("TAO", "J"), "A") + " AND " +
        codigo("TAO", "J", "TABUNIDADE", juncaoUnidade.arg("TAO", "J"), "Y") + " = " +
        codigo("TAO", "J", "TABUNIDADE", juncaoUnidade.arg("TAO", "J"), "A") +
        " AND Y.PROGRAMA = A.PROGRAMA AND W.TIPO = P.TIPO AND Y.EXTRA = 'N' AND Z.DTLAN <= CAST(:DTFIM AS "
        "DATE))";
    return "SELECT A.PROGRAMA, P.NOME, P.TIPO, " +
           codigo("Y", "K", "TABEMPRESA", juncaoEmpresa.arg("Y", "K"), "A") + " UG, " +
           codigo("H", "J", "TABORGAO", juncaoOrgao.arg("H", "J"), "A") + " UO, " +
           codigo("H", "J", "TABUNIDADE", juncaoUnidade.arg("H", "J"), "A") + " UE, " +
           (comCodlo
                ? QStringLiteral("(SELECT FIRST 1 J.CODLO FROM DESDIS J WHERE J.PROGRAMA=A.PROGRAMA) CODLO, ")
                : QString()) +
           "CAST(COALESCE(SUM(A.DOTAC),0) + " + alteracoes +
           " AS NUMERIC(14,2)) AS SALDO FROM DESDIS A INNER JOIN TABPROGRAMA P ON P.PROGRAMA=A.PROGRAMA "
           "WHERE "
           "A.EXTRA = 'N' AND P.TIPO = '" +
           tipo +
           "' AND (A.DOTAC <> 0 or EXISTS (SELECT H.NLANC FROM DESALD H WHERE H.FICHA = A.FICHA AND H.DTLAN "
           "<= "
           "CAST(:DTFIM AS DATE))) GROUP BY 1,2,3,4,5" +
           (comCodlo ? QStringLiteral(",6") : QString()) + " ORDER BY A.PROGRAMA";
}

} // namespace

void TdmInicial::DECLARACAO_NEGATIVA(const QString& dtfim) {
    reabre(QrGeral,
           "SELECT DISTINCT A.LEI,EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI, '03' AS TIPO FROM CADDECRETO A WHERE "
           "A.LEI||'/'||EXTRACT(YEAR FROM A.DTLEI) <> (select paramorc.lei||'/'||extract(year from "
           "paramorc.dtlei) "
           "from paramorc) AND A.DTLAN <= :DTFIM UNION select paramorc.lei,extract(year from "
           "paramorc.dtlei), '03' "
           "AS TIPO from paramorc UNION SELECT A.DECRETONUM DECRETO,EXTRACT(YEAR FROM A.DTLAN) AS ANOLEI, "
           "'06' AS "
           "TIPO FROM CADDECRETO A WHERE A.DTLAN <= :DTFIM order by 2,1 ",
           {{"DTFIM", data(dtfim)}});
}

QString TdmInicial::PROGRAMA_CONTINUADO_LDO() {
    return programasLdo(QStringLiteral("P"), false);
}

QString TdmInicial::PROGRAMA_NAO_CONTINUADO_LDO() {
    return programasLdo(QStringLiteral("A"), true);
}

void TdmInicial::BUSCA_LOA(const QString& dtfim) {
    reabre(
        dm_.CdsAux,
        "SELECT A.PROGRAMA, B.CODZELTRA AS UG, C.CODZELTRA AS UO, D.CODZELTRA AS UE, A.FUNCAO, A.SUBFUNCAO, "
        "A.PROJATIV, SUM(A.DOTAC) + (SELECT COALESCE(SUM(Z.VALOR),0) FROM DESALD Z INNER JOIN DESDIS Y ON "
        "Y.FICHA "
        "= Z.FICHA INNER JOIN TABEMPRESA X ON X.EMPRESA = Y.EMPRESA INNER JOIN TABORGAO W ON W.PODER = "
        "Y.PODER "
        "AND W.ORGAO = Y.ORGAO INNER JOIN TABUNIDADE T ON T.PODER = Y.PODER AND T.ORGAO = Y.ORGAO AND "
        "T.UNIDADE = "
        "Y.UNIDADE WHERE Y.EXTRA = 'N' AND X.CODZELTRA = B.CODZELTRA AND W.CODZELTRA = C.CODZELTRA AND "
        "T.CODZELTRA = D.CODZELTRA AND Y.PROGRAMA = A.PROGRAMA AND Y.FUNCAO = A.FUNCAO AND Y.SUBFUNCAO = "
        "A.SUBFUNCAO AND Y.PROJATIV = A.PROJATIV AND Z.DTLAN <= :DTFIM) AS SALDO FROM DESDIS A INNER JOIN "
        "TABEMPRESA B ON B.EMPRESA = A.EMPRESA INNER JOIN TABORGAO C ON C.PODER = A.PODER AND C.ORGAO = "
        "A.ORGAO "
        "INNER JOIN TABUNIDADE D ON D.PODER = A.PODER AND D.ORGAO = A.ORGAO AND D.UNIDADE = A.UNIDADE WHERE "
        "A.EXTRA = 'N' AND (A.DOTAC <> 0 OR (A.DOTAC = 0 AND EXISTS(SELECT Z.FICHA FROM DESALD Z WHERE "
        "Z.FICHA = "
        "A.FICHA AND Z.DTLAN <= :DTFIM))) AND A.PROGRAMA = :PROGRAMA GROUP BY 1,2,3,4,5,6,7 ",
        {{"DTFIM", data(dtfim)}, {"PROGRAMA", QrGeral.asString("PROGRAMA")}});
}

QVariantMap TdmInicial::chavesAcaoLoa(const QString& dtfim) {
    const TClientDataSet& a = dm_.CdsAux;
    return {{"UG", a.asString("UG")},
            {"UO", a.asString("UO")},
            {"UE", a.asString("UE")},
            {"FUNCAO", a.asString("FUNCAO")},
            {"SUBFUNCAO", a.asString("SUBFUNCAO")},
            {"PROJATIV", a.asString("PROJATIV")},
            {"PROGRAMA", QrGeral.asString("PROGRAMA")},
            {"DTFIM", data(dtfim)}};
}

bool TdmInicial::SOMA_META(const QString& dtfim, IPassosPlanejamento& passos) {
    const QString meta = colunaMetaLdo(passos);
    if (meta.isEmpty())
        return false;
    reabre(
        CdsAux2,
        "SELECT CAST(COALESCE(SUM(A." + meta + "),0) AS NUMERIC(14,2)) + (select CAST(COALESCE(SUM(H." +
            meta +
            "),0) AS NUMERIC(14,2)) FROM PPA_ACAOALT H INNER JOIN PPA_ACOES E ON E.CODACAO = H.CODACAO INNER "
            "JOIN "
            "TABEMPRESA TE ON TE.EMPRESA = E.EMPRESA INNER JOIN TABORGAO TOR ON TOR.PODER = E.PODER AND "
            "TOR.ORGAO "
            "= E.ORGAO INNER JOIN TABUNIDADE TU ON TU.PODER = E.PODER AND TU.ORGAO = E.ORGAO AND TU.UNIDADE "
            "= "
            "E.UNIDADE INNER JOIN PPA_PROGRAMA P ON P.CODPROG = E.CODPROG INNER JOIN PPA_CADASTRO L ON "
            "L.CODLEI = "
            "H.CODLEI WHERE TE.CODZELTRA = C.CODZELTRA AND TOR.CODZELTRA = D.CODZELTRA AND TU.CODZELTRA = "
            "F.CODZELTRA AND E.FUNCAO = A.FUNCAO AND E.SUBFUNCAO = A.SUBFUNCAO AND P.PROGRAMA = B.PROGRAMA "
            "AND "
            "E.PROJATIV = A.PROJATIV AND L.DTINIALT <= " +
            kAteFim + ") AS SALDOMETA " + kAcoesComUnidades + kMesmaAcaoLoa + kAcaoVigente +
            "group by C.CODZELTRA, D.CODZELTRA, F.CODZELTRA, a.funcao, a.subfuncao, b.programa, a.projativ ",
        chavesAcaoLoa(dtfim));
    return true;
}

QString TdmInicial::COD_ACAO(const QString& dtfim, IPassosPlanejamento& passos) {
    const QString meta = colunaMetaLdo(passos);
    if (meta.isEmpty())
        return {};
    reabre(CdsAux2,
           "SELECT FIRST 1 A.CODACAO " + kAcoesComUnidades + kMesmaAcaoLoa + kAcaoVigente +
               "AND (CAST(COALESCE((A." + meta + "),0) AS NUMERIC(14,2))) + (select CAST(COALESCE(SUM(H." +
               meta +
               "),0) AS NUMERIC(14,2)) FROM PPA_ACAOALT H WHERE H.CODACAO = A.CODACAO) <> 0 ORDER BY 1 ",
           chavesAcaoLoa(dtfim));
    return CdsAux2.isEmpty() ? QString() : CdsAux2.asString("CODACAO");
}

bool TdmInicial::SALDO_META(const QString& codigoAcaoMeta, const QString& dtfim,
                            IPassosPlanejamento& passos) {
    const QString meta = colunaMetaLdo(passos);
    if (meta.isEmpty())
        return false;
    reabre(
        CdsAux2,
        "SELECT CAST(COALESCE(SUM(A." + meta + "),0) AS NUMERIC(14,2)) + (select CAST(COALESCE(SUM(H." +
            meta +
            "),0) AS NUMERIC(14,2)) FROM PPA_ACAOALT H INNER JOIN PPA_CADASTRO L ON L.CODLEI = H.CODLEI "
            "WHERE "
            "H.CODACAO = :CODACAO AND L.DTINIALT <= " +
            kAteFim + ") AS SALDOMETA " + kAcoesComUnidades + "WHERE A.CODACAO = :CODACAO " + kAcaoVigente +
            "group by C.CODZELTRA, D.CODZELTRA, F.CODZELTRA, a.funcao, a.subfuncao, b.programa, a.projativ ",
        {{"CODACAO", codigoAcaoMeta.toInt()}, {"DTFIM", data(dtfim)}});
    return true;
}

// ---------------------------------------------------------------------------------------------
// Fetchers no planning document calls

void TdmInicial::acrescentaAcao(const TClientDataSet& origem, const QString& nome, const QString& operacao) {
    const QString projativ = origem.asString("PROJATIV");
    for (CdsAcao.first(); !CdsAcao.eof(); CdsAcao.next())
        if (CdsAcao.asString("PROJATIV") == projativ)
            return;
    CdsAcao.append();
    CdsAcao.setFieldValue("PROJATIV", projativ);
    CdsAcao.setFieldValue("NOME", origem.asString(nome));
    CdsAcao.setFieldValue("TIPOACAO", origem.asString("TIPO"));
    CdsAcao.setFieldValue("INDICADOR", origem.asString(origem.temCampo("PRODU") ? "PRODU" : "INDICADOR"));
    CdsAcao.setFieldValue("UNIDADEMEDIDA", origem.asString(origem.temCampo("UNMED") ? "UNMED" : "UNIDADE"));
    if (!operacao.isEmpty())
        CdsAcao.setFieldValue("OPERACAO", operacao);
    CdsAcao.post();
}

void TdmInicial::RETORNA_ACOESLOA() {
    recria(CdsAcao);
    reabre(CdsProg,
           "SELECT DISTINCT B.PROJATIV,A.NOME DESCRI,A.TIPO, (A.UNIDADE) UNMED, (A.INDICADOR) PRODU FROM "
           "DESORC B INNER JOIN TABPROJATIV A ON A.PROJATIV=B.PROJATIV ORDER BY B.PROJATIV");
    for (CdsProg.first(); !CdsProg.eof(); CdsProg.next())
        acrescentaAcao(CdsProg, "DESCRI");
    editaSumario();
    Sumario.setFieldValue("QTDACAO", CdsAcao.recordCount());
    CdsAcao.first();
}

void TdmInicial::RETORNA_ACOESLDOINICIAL() {
    recria(CdsAcao);
    const QString selecao =
        QStringLiteral("SELECT A.CODACAO, A.PROJATIV, B.TIPO, B.NOME, B.INDICADOR, B.UNIDADE FROM "
                       "PPA_ACOES A INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV INNER JOIN "
                       "PPA_PROGRAMA C ON C.CODPROG = A.CODPROG ");
    const QString naoExcluida =
        "AND A.CODACAO NOT IN (SELECT Z.CODACAO FROM PPA_ACAOALT Z WHERE Z.SITUACAO = 'EX' "
        "AND Z.CODLEI IN " +
        leisAte(kInicioExercicio) + ") ";
    reabre(CdsProg, selecao + "WHERE A.TIPO_LANC = 'NV' AND C.LDO = 'S' " + naoExcluida + "UNION " + selecao +
                        "WHERE A.TIPO_LANC = 'IN' AND C.LDO = 'S' AND A.CODLEI IN " +
                        leisAte(kInicioExercicio) + " " + naoExcluida + "ORDER BY 2 ASC");
    for (CdsProg.first(); !CdsProg.eof(); CdsProg.next())
        acrescentaAcao(CdsProg, "NOME");
    editaSumario();
    Sumario.setFieldValue("QTDACAO", CdsAcao.recordCount());
    CdsAcao.first();
}

void TdmInicial::RETORNA_METASLDOINICIAL(const QString& programa) {
    RETORNA_META_PPA(QStringLiteral("CADASTRO"), programa, {}, QStringLiteral("I"), {}, {}, {}, {}, false);
}

void TdmInicial::RETORNA_DADOSACOESLDOINICIAL() {
    const int ano = anoDaColuna(CAMPO_LDO("CAMPO"));
    recria(CdsDadosAcao);
    const QString selecao = QStringLiteral(
        "SELECT A.CODACAO, A.EMPRESA, A.PODER||A.ORGAO||A.UNIDADE AS LOCAL, A.FUNCAO, A.SUBFUNCAO, "
        "C.PROGRAMA, "
        "A.PROJATIV, A.EMPRESA||'.'||SUBSTRING(A.PODER||A.ORGAO||A.UNIDADE FROM 1 FOR "
        "6)||'.'||A.FUNCAO||'.'||"
        "A.SUBFUNCAO||'.'||C.PROGRAMA||'.'||A.PROJATIV AS FUNCIONAL, COALESCE(SUM(A.META1),0) AS META1, "
        "COALESCE(SUM(A.META2),0) AS META2, COALESCE(SUM(A.META3),0) AS META3, COALESCE(SUM(A.META4),0) AS "
        "META4, "
        "COALESCE(SUM(A.ANO1),0) AS ANO1, COALESCE(SUM(A.ANO2),0) AS ANO2, COALESCE(SUM(A.ANO3),0) AS ANO3, "
        "COALESCE(SUM(A.ANO4),0) AS ANO4 FROM PPA_ACOES A INNER JOIN TABPROJATIV B ON B.PROJATIV = "
        "A.PROJATIV INNER "
        "JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG ");
    const QString naoExcluida =
        "AND A.CODACAO NOT IN (SELECT Z.CODACAO FROM PPA_ACAOALT Z WHERE Z.SITUACAO = 'EX' "
        "AND Z.CODLEI IN " +
        leisAte(kInicioExercicio) + ") ";
    const QString grupo =
        QStringLiteral("GROUP BY A.CODACAO, A.EMPRESA, A.PODER, A.ORGAO, A.UNIDADE, A.FUNCAO, "
                       "A.SUBFUNCAO, C.PROGRAMA, A.PROJATIV ");
    reabre(CdsProg, selecao + "WHERE A.TIPO_LANC = 'NV' AND C.LDO = 'S' " + naoExcluida + grupo + "UNION " +
                        selecao + "WHERE A.TIPO_LANC = 'IN' AND C.LDO = 'S' AND A.CODLEI IN " +
                        leisAte(kInicioExercicio) + " " + naoExcluida + grupo + "ORDER BY 8 ASC");
    double total = 0;
    for (CdsProg.first(); !CdsProg.eof(); CdsProg.next()) {
        reabre(dm_.CdsAux,
               "SELECT " + kMetas +
                   ", COALESCE(SUM(A.ANO1),0) AS ANO1, COALESCE(SUM(A.ANO2),0) AS ANO2, "
                   "COALESCE(SUM(A.ANO3),0) AS ANO3, COALESCE(SUM(A.ANO4),0) AS ANO4 FROM PPA_ACAOALT "
                   "A WHERE A.CODACAO = :CODACAO " +
                   naoExcluidaAcao("A", kInicioExercicio) + "AND A.CODLEI IN " + leisAte(kInicioExercicio),
               {{"CODACAO", CdsProg.fieldByName("CODACAO")}});
        const QString f = CdsProg.asString("FUNCIONAL");
        bool existe = false;
        for (CdsDadosAcao.first(); !CdsDadosAcao.eof(); CdsDadosAcao.next())
            if (!f.isEmpty() && CdsDadosAcao.asString("FUNCIONAL") == f) {
                existe = true;
                break;
            }
        if (existe) {
            CdsDadosAcao.edit();
        } else {
            CdsDadosAcao.append();
            CdsDadosAcao.setFieldValue("EMPRESA", CdsProg.fieldByName("EMPRESA"));
            CdsDadosAcao.setFieldValue("UNIDORC", CdsProg.asString("LOCAL"));
            for (const char* c : {"FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV"})
                CdsDadosAcao.setFieldValue(c, CdsProg.asString(c));
            CdsDadosAcao.setFieldValue("FUNCIONAL", f);
        }
        for (int k = 1; k <= 4; ++k) {
            const QString m = QStringLiteral("META%1").arg(k), v = QStringLiteral("VALOR%1").arg(k),
                          a = QStringLiteral("ANO%1").arg(k);
            CdsDadosAcao.setFieldValue(m,
                                       CdsDadosAcao.asFloat(m) + CdsProg.asFloat(m) + dm_.CdsAux.asFloat(m));
            CdsDadosAcao.setFieldValue(v,
                                       CdsDadosAcao.asFloat(v) + CdsProg.asFloat(a) + dm_.CdsAux.asFloat(a));
        }
        if (ano > 0) {
            const QString a = QStringLiteral("ANO%1").arg(ano);
            total += CdsProg.asFloat(a) + dm_.CdsAux.asFloat(a);
        }
        CdsDadosAcao.post();
    }
    editaSumario();
    Sumario.setFieldValue("QTDDADOSACAO", CdsDadosAcao.recordCount());
    Sumario.setFieldValue("TOTALACAO", total);
    CdsDadosAcao.first();
}

// The updated plan's action data: base actions and those included up to the period's end, none
// excluded by then, merged by classification, then the changes in force added.
void TdmInicial::dadosAcaoAtualizados(const QString& coluna, const QString& dtfim) {
    const QString funcional = QStringLiteral(
        "TE.CODZELTRA||'.'||TOR.CODZELTRA||'.'||TU.CODZELTRA||'.'||C.PROGRAMA||'.'||A.PROJATIV");
    const QString origem = QStringLiteral("FROM PPA_ACOES A INNER JOIN TABPROJATIV B ON B.PROJATIV = "
                                          "A.PROJATIV INNER JOIN PPA_PROGRAMA C ON C.CODPROG = "
                                          "A.CODPROG INNER JOIN PPA_CADASTRO D ON D.CODLEI = A.CODLEI LEFT "
                                          "JOIN TABEMPRESA TE ON TE.EMPRESA = A.EMPRESA "
                                          "LEFT JOIN TABORGAO TOR ON TOR.PODER = A.PODER AND TOR.ORGAO = "
                                          "A.ORGAO LEFT JOIN TABUNIDADE TU ON TU.PODER = "
                                          "A.PODER AND TU.ORGAO = A.ORGAO AND TU.UNIDADE = A.UNIDADE ");
    const QString naoExcluida = "AND NOT EXISTS (SELECT Z.CODACAO FROM PPA_ACAOALT Z INNER JOIN PPA_CADASTRO "
                                "Y ON Y.CODLEI = Z.CODLEI WHERE "
                                "Z.CODACAO = A.CODACAO AND Z.SITUACAO = 'EX' AND Y.DTINIALT <= " +
                                kAteFim + ") ";
    const QString plano = QStringLiteral("AND C.%1 = 'S' ").arg(coluna);
    const QString baseNv = "WHERE A.TIPO_LANC = 'NV' " + plano + naoExcluida;
    const QString inclusas =
        "WHERE A.TIPO_LANC = 'IN' " + plano + "AND D.DTINIALT <= " + kAteFim + " " + naoExcluida;
    const QString metas =
        QStringLiteral("SUM(A.META1) AS META1, SUM(A.META2) AS META2, SUM(A.META3) AS META3, "
                       "SUM(A.META4) AS META4, ");
    auto braco = [&](const QString& onde) {
        return "SELECT " + funcional +
               " AS FUNCIONAL, C.PROGRAMA, TE.CODZELTRA AS UG, A.CODACAO, TOR.CODZELTRA AS UO, "
               "TU.CODZELTRA AS UE, A.PROJATIV, " +
               (SOMAMETA ? metas : QString()) +
               "cast(SUM(A.ANO1) as numeric(14,2)) AS ANO1, cast(SUM(A.ANO2) as numeric(14,2)) AS ANO2, "
               "cast(SUM(A.ANO3) as numeric(14,2)) AS ANO3, cast(SUM(A.ANO4) as numeric(14,2)) AS ANO4 " +
               origem + onde +
               "GROUP BY TE.CODZELTRA, TOR.CODZELTRA, TU.CODZELTRA, C.PROGRAMA, A.PROJATIV, A.CODACAO ";
    };
    const QVariantMap fimParam{{"DTFIM", data(dtfim)}};
    reabre(CdsProg, braco(baseNv) + "UNION " + braco(inclusas), fimParam);
    // The goal action of a classification: one with a goal, else one whose goals are all zero.
    auto acaoMeta = [&](const QString& f, bool comMeta) {
        const QString metasUma = QStringLiteral(
            "cast(SUM(A.META1) as numeric(14,2)) AS META1, cast(SUM(A.META2) as numeric(14,2)) AS META2, "
            "cast(SUM(A.META3) as numeric(14,2)) AS META3, cast(SUM(A.META4) as numeric(14,2)) AS META4 ");
        const QString filtro = comMeta ? QStringLiteral("<> 0 or ") : QStringLiteral("= 0 and ");
        const QString having = "having (cast(SUM(A.META1) as numeric(14,2)) " + filtro +
                               "cast(SUM(A.META2) as numeric(14,2)) " + filtro +
                               "cast(SUM(A.META3) as numeric(14,2)) " + filtro +
                               "cast(SUM(A.META4) as numeric(14,2)) " + (comMeta ? "<> 0) " : "= 0) ");
        const QString onde = "AND " + funcional + " = :FUNCIONAL GROUP BY A.CODACAO " + having;
        reabre(dm_.CdsAux,
               "SELECT A.CODACAO, " + metasUma + origem + baseNv + onde + "UNION SELECT A.CODACAO, " +
                   metasUma + origem + inclusas + onde,
               {{"FUNCIONAL", f}, {"DTFIM", data(dtfim)}});
    };
    for (CdsProg.first(); !CdsProg.eof(); CdsProg.next()) {
        const QString f = CdsProg.asString("FUNCIONAL");
        bool existe = false;
        for (CdsDadosAcao.first(); !CdsDadosAcao.eof(); CdsDadosAcao.next())
            if (!f.isEmpty() && CdsDadosAcao.asString("FUNCIONAL") == f) {
                existe = true;
                break;
            }
        if (existe) {
            CdsDadosAcao.edit();
            for (int k = 1; k <= 4; ++k) {
                const QString m = QStringLiteral("META%1").arg(k), v = QStringLiteral("VALOR%1").arg(k);
                if (SOMAMETA)
                    CdsDadosAcao.setFieldValue(m, CdsDadosAcao.asFloat(m) + CdsProg.asFloat(m));
                CdsDadosAcao.setFieldValue(v, CdsDadosAcao.asFloat(v) +
                                                  CdsProg.asFloat(QStringLiteral("ANO%1").arg(k)));
            }
        } else {
            CdsDadosAcao.append();
            CdsDadosAcao.setFieldValue("ORGAO", codigo(CdsProg.fieldByName("UG")));
            CdsDadosAcao.setFieldValue("UO", codigo(CdsProg.fieldByName("UO")));
            CdsDadosAcao.setFieldValue("UE", codigo(CdsProg.fieldByName("UE")));
            CdsDadosAcao.setFieldValue("PROGRAMA", CdsProg.asString("PROGRAMA"));
            CdsDadosAcao.setFieldValue("PROJATIV", CdsProg.asString("PROJATIV"));
            CdsDadosAcao.setFieldValue("FUNCIONAL", CdsProg.fieldByName("FUNCIONAL"));
            CdsDadosAcao.setFieldValue("CODACAO", CdsProg.fieldByName("CODACAO"));
            if (SOMAMETA) {
                CdsDadosAcao.setFieldValue("CODACAOMETA", 0);
                for (const char* m : {"META1", "META2", "META3", "META4"})
                    CdsDadosAcao.setFieldValue(m, CdsProg.asFloat(m));
            } else {
                acaoMeta(f, true);
                if (dm_.CdsAux.isEmpty())
                    acaoMeta(f, false);
                if (!dm_.CdsAux.isEmpty())
                    CdsDadosAcao.setFieldValue("CODACAOMETA", dm_.CdsAux.fieldByName("CODACAO"));
                for (const char* m : {"META1", "META2", "META3", "META4"})
                    CdsDadosAcao.setFieldValue(m, dm_.CdsAux.isEmpty() ? 0.0 : dm_.CdsAux.asFloat(m));
            }
            for (int k = 1; k <= 4; ++k)
                CdsDadosAcao.setFieldValue(QStringLiteral("VALOR%1").arg(k),
                                           CdsProg.asFloat(QStringLiteral("ANO%1").arg(k)));
        }
        CdsDadosAcao.post();
    }

    const QString alteracoes = QStringLiteral(
        "FROM PPA_ACAOALT A INNER JOIN PPA_CADASTRO B ON B.CODLEI = A.CODLEI INNER JOIN PPA_ACOES C ON "
        "C.CODACAO = "
        "A.CODACAO INNER JOIN PPA_PROGRAMA D ON D.CODPROG = C.CODPROG LEFT JOIN TABEMPRESA TE ON TE.EMPRESA "
        "= C.EMPRESA "
        "LEFT JOIN TABORGAO TOR ON TOR.PODER = C.PODER AND TOR.ORGAO = C.ORGAO LEFT JOIN TABUNIDADE TU ON "
        "TU.PODER = "
        "C.PODER AND TU.ORGAO = C.ORGAO AND TU.UNIDADE = C.UNIDADE WHERE A.SITUACAO = 'AL' AND NOT EXISTS "
        "(SELECT "
        "Z.CODACAO FROM PPA_ACAOALT Z INNER JOIN PPA_CADASTRO Y ON Y.CODLEI = Z.CODLEI WHERE Z.CODACAO = "
        "A.CODACAO AND "
        "Z.SITUACAO = 'EX' AND Y.DTINIALT <= CAST(:DTFIM AS DATE)) AND B.DTINIALT <= CAST(:DTFIM AS DATE) ");
    double total = 0;
    const int ano = coluna == QLatin1String("PPA") ? 0 : anoDaColuna(CAMPO_LDO("CAMPO"));
    for (CdsDadosAcao.first(); !CdsDadosAcao.eof(); CdsDadosAcao.next()) {
        reabre(
            dm_.CdsAux,
            "SELECT SUM(A.META1) AS META1, SUM(A.META2) AS META2, SUM(A.META3) AS META3, SUM(A.META4) AS "
            "META4, "
            "cast(SUM(A.ANO1) as numeric(14,2)) AS ANO1, cast(SUM(A.ANO2) as numeric(14,2)) AS ANO2, "
            "cast(SUM(A.ANO3) as numeric(14,2)) AS ANO3, cast(SUM(A.ANO4) as numeric(14,2)) AS ANO4 " +
                alteracoes +
                "AND TE.CODZELTRA||'.'||TOR.CODZELTRA||'.'||TU.CODZELTRA||'.'||D.PROGRAMA||'.'||C.PROJATIV = "
                ":FUNCIONAL",
            {{"FUNCIONAL", CdsDadosAcao.asString("FUNCIONAL")}, {"DTFIM", data(dtfim)}});
        CdsDadosAcao.edit();
        for (int k = 1; k <= 4; ++k) {
            const QString m = QStringLiteral("META%1").arg(k), v = QStringLiteral("VALOR%1").arg(k);
            if (SOMAMETA)
                CdsDadosAcao.setFieldValue(m, CdsDadosAcao.asFloat(m) + dm_.CdsAux.asFloat(m));
            CdsDadosAcao.setFieldValue(v, CdsDadosAcao.asFloat(v) +
                                              dm_.CdsAux.asFloat(QStringLiteral("ANO%1").arg(k)));
        }
        if (!SOMAMETA && CdsDadosAcao.asInteger("CODACAOMETA") != 0) {
            reabre(dm_.CdsAux,
                   "SELECT SUM(COALESCE(A.META1,0)) AS META1, SUM(COALESCE(A.META2,0)) AS META2, "
                   "SUM(COALESCE(A.META3,0)) AS META3, SUM(COALESCE(A.META4,0)) AS META4 " +
                       alteracoes + "AND A.CODACAO = :CODACAO",
                   {{"CODACAO", CdsDadosAcao.fieldByName("CODACAOMETA")}, {"DTFIM", data(dtfim)}});
            for (const char* m : {"META1", "META2", "META3", "META4"})
                CdsDadosAcao.setFieldValue(m, CdsDadosAcao.asFloat(m) + dm_.CdsAux.asFloat(m));
        }
        CdsDadosAcao.post();
        if (ano == 0 && coluna == QLatin1String("PPA"))
            for (int k = 1; k <= 4; ++k)
                total += CdsDadosAcao.asFloat(QStringLiteral("VALOR%1").arg(k));
        else if (ano > 0)
            total += CdsDadosAcao.asFloat(QStringLiteral("VALOR%1").arg(ano));
    }
    editaSumario();
    Sumario.setFieldValue("QTDDADOSACAO", CdsDadosAcao.recordCount());
    Sumario.setFieldValue("TOTALACAO", total);
    CdsDadosAcao.first();
}
