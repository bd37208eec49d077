/*
 * Supports the monthly export runs: it picks which entities are sent and maps local entity,
 * budget-unit and executing-unit codes to court codes through cached look-up lists. It also checks
 * revenue, expense and application codes against reference tables, moves the journal lock, fixes
 * supplier documents and numbers commitments. All screen output (bars, list rows, log lines,
 * dialogs and cancellation) goes through canal(), which is the channel lent by PreparaRodada or,
 * before that, a fallback that still shows dialogs. The field i is the current list row: Insere
 * sets it, and alteraStatusXML, RegistraCancelamento and the code checks mark that row, so Insere
 * must run first for each element. The shared datasets in cds and the query pair are rebuilt at
 * construction and at every PreparaRodada.
 */
#include "monthly/TdmMensais.h"
#include "core/Configuracao.h"
#include "core/Funcoes.h"
#include "core/Globais.h"
#include "core/Relogio.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TRestauracaoRodada.h"
#include "core/TrataErroBanco.h"
#include "monthly/TCanalGravador.h"
#include "monthly/TTabelasAplicacao.h"
#include "monthly/TValidacoesCodigo.h"

namespace {

// Title of the warning dialogs raised by sql, mensagemAtencao and the cancellation question in
// CONTINUA.
const QString kAtencao = QStringLiteral("Atenção");

// Outside a run (no screen lent) the dialogs still reach the user through the ordinary messenger.
class TCanalSemTela : public TCanalGravador {
public:
    // Only the dialog call is overridden; every other channel call keeps the behaviour inherited
    // from TCanalGravador.
    int mostraMensagem(const TPedidoMensagem& pedido) override { return Mensageiro().mostra(pedido); }
};

} // namespace

// Entities flagged for sending, plus the client's own entity named in CADCLI whatever its flag.
// QuantidadeEntidadesEnvio and EntidadeEnvio repeat this condition as text, so a change here must
// be copied to both.
const QString TdmMensais::kSqlEntidadesEnvio =
    QStringLiteral("SELECT TABEMPRESA.* FROM TABEMPRESA WHERE (GERA_ZELTRA = 'S' OR "
                   "EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI))");

// Counts the rows kSqlEntidadesEnvio selects; COUNT(*) always yields one row, so valor(0) is read
// without an eof test.
int TdmMensais::QuantidadeEntidadesEnvio() {
    TConsulta q(dm().Conexao, QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA WHERE (GERA_ZELTRA = 'S' OR "
                                             "EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI))"));
    q.abre();
    return q.valor(0).toInt();
}

std::optional<TEntidadeEnvio> TdmMensais::EntidadeEnvio(const QString& numero) {
    bool ok = false;
    // Spaces are trimmed before parsing, so " 3 " looks up entity 3; text that is not a number
    // returns nullopt without a query.
    const int n = numero.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    TConsulta q(dm().Conexao,
                QStringLiteral("select empresa,nome from TABEMPRESA where empresa = :EMPRESA and "
                               "(gera_zeltra = 'S' OR EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI))"));
    q.setParam("EMPRESA", n);
    q.abre();
    // An entity that exists but is neither flagged nor the client's own is treated as absent.
    if (q.eof())
        return std::nullopt;
    return TEntidadeEnvio{q.texto("EMPRESA").trimmed(), q.texto("NOME")};
}

// The client's own entity, found by joining with CADCLI. It is nullopt when CADCLI has no row or
// names an entity missing from TABEMPRESA; with several CADCLI rows the first row read wins.
std::optional<TEntidadeEnvio> TdmMensais::EntidadeCliente() {
    TConsulta q(dm().Conexao, QStringLiteral("SELECT TABEMPRESA.EMPRESA, TABEMPRESA.NOME FROM TABEMPRESA "
                                             "INNER JOIN CADCLI ON CADCLI.EMPRESA=TABEMPRESA.EMPRESA"));
    q.abre();
    if (q.eof())
        return std::nullopt;
    return TEntidadeEnvio{q.texto("EMPRESA").trimmed(), q.texto("NOME")};
}

void TdmMensais::DefineEscolhas(const TEscolhasMensais& e) {
    // Reopening the client query makes CNPJ_CLI reflect the stored row at this moment rather than
    // an earlier read.
    dm().QrCliente.close();
    dm().QrCliente.open();
    CNPJ_CLI = dm().QrCliente.asString("CGC");
    // The layout year and schema names are copied from the current constants each time choices are
    // set, so a run uses the layout in force when it was configured.
    ANOSCHEMA = vAnoLayout;
    SCHEMA_CONTACORR = XSD_CONTASCORRENTES;
    SCHEMA_CONTACONT = XSD_CONTASCONTABEIS;
    SCHEMA_FUNDO_CAD = XSD_CADASTRO_FUNDOS_INVESTIMENTO;
    SCHEMA_FUNDO_MOV = XSD_FUNDOS_INVESTIMENTO;
    SCHEMA_FUNDO_REC_PREV = XSD_DRPR;
    SCHEMA_RENTABILIDADE_PREV = XSD_DREI;
    SCHEMA_CADASTRO_PARC_RPPS = XSD_CADASTRO_PARCELAMENTOS_RPPS;
    SCHEMA_MOVIMENTO_PARC_RPPS = XSD_PARCELAMENTOS_RPPS;
    SCHEMA_CONCILIA_MENSAL = XSD_CONCILIACOESBANCARIASMENSAIS;
    escolhas = e;
}

// Unpacks the flag word: the upper four bits pick the icon, the lower four the buttons, and
// SegundoPadrao makes the second button the default. For example, SimNao | IconePergunta |
// SegundoPadrao, as CONTINUA passes, gives a confirmation with Yes and No and No as the default.
TPedidoMensagem FlagsMsg::Pedido(const QString& Msg, const QString& Titulo, int Tipo) {
    TPedidoMensagem p;
    p.texto = Msg;
    p.titulo = Titulo;
    // An empty title ignores every flag and gives a plain OK-only message; botaoPadrao keeps its
    // default value.
    if (Titulo.isEmpty()) {
        p.tipo = mtCustom;
        p.botoes = mbOKOnly;
        return p;
    }
    switch (Tipo & 0xF0) {
    case IconeErro:
        p.tipo = mtError;
        break;
    case IconePergunta:
        p.tipo = mtConfirmation;
        break;
    case IconeAviso:
        p.tipo = mtWarning;
        break;
    case IconeInformacao:
        p.tipo = mtInformation;
        break;
    default:
        p.tipo = mtCustom;
        break;
    }
    const bool segundo = (Tipo & SegundoPadrao) != 0;
    switch (Tipo & 0xF) {
    case OkCancela:
        p.botoes = mbOKCancel;
        p.botaoPadrao = segundo ? mbCancel : mbOK;
        break;
    case SimNaoCancela:
        p.botoes = mbYesNoCancel;
        p.botaoPadrao = segundo ? mbNo : mbYes;
        break;
    case SimNao:
        p.botoes = mbYesNo;
        p.botaoPadrao = segundo ? mbNo : mbYes;
        break;
    // An unknown button code, including zero, falls back to OK only with OK as the default.
    default:
        p.botoes = mbOKOnly;
        p.botaoPadrao = mbOK;
        break;
    }
    return p;
}

// Pointers to the data module's shared datasets in a fixed order that must match TCds's fields;
// they stay valid only while dm lives. sql uses the first, QRGERAL, which is dm.QrGeral.
TCds TCds::DoDM(TDM& dm) {
    return {&dm.QrGeral, &dm.CdsAux, &dm.CdsAux2, &dm.CdsAux3, &dm.QrAux, &dm.QRAUX2, &dm.Qraux3};
}

// Two new query objects on the same connection, held by shared pointers so copies of TQuery use
// the same pair.
TQuery TQuery::Nova(TConexao& conexao) {
    return {std::make_shared<TConsulta>(conexao), std::make_shared<TConsulta>(conexao)};
}

// Every dataset uses the main connection except the two reference caches, which use ConexaoPCASP;
// carregaReferencia connects that only while a cache loads. The commands are set in
// preparaConjuntos, which runs before any use.
TdmMensais::TdmMensais(TDM& dm)
    : TdmBase(dm.Conexao), CdsEntidade(&dm.Conexao, "CdsEntidade"), CDS_UO(&dm.Conexao, "CDS_UO"),
      CDS_UE(&dm.Conexao, "CDS_UE"), CdsEnt(&dm.Conexao, "CdsEnt"), CdsTabela(&dm.Conexao, "CdsTabela"),
      CdsTabAnt(&dm.Conexao, "CdsTabAnt"), CdsConjunto(&dm.Conexao, "CdsConjunto"),
      CdsLocaliza(&dm.Conexao, "CdsLocaliza"), CdsDescritor(&dm.Conexao, "CdsDescritor"),
      CdsDescon(&dm.Conexao, "CdsDescon"), QAUX(&dm.Conexao, "QAUX"), CdsConcilia(&dm.Conexao, "CdsConcilia"),
      CdsConciliaMov(&dm.Conexao, "CdsConciliaMov"), CdsBalco(&dm.Conexao, "CdsBalco"),
      CdsLocReceita(&dm.ConexaoPCASP, "CdsLocReceita"), CdsLocDespesa(&dm.ConexaoPCASP, "CdsLocDespesa"),
      dm_(dm), semTela_(std::make_unique<TCanalSemTela>()), busca_(dm.Conexao) {
    // cds and query are built here as well, so the object works before the first PreparaRodada.
    cds = TCds::DoDM(dm);
    query = TQuery::Nova(dm.Conexao);
    preparaConjuntos();
}

TdmMensais::~TdmMensais() = default;

void TdmMensais::preparaConjuntos() {
    // Keeps only entities that have rows in at least one of the four budget, expense, account or
    // plan tables, ordered by number. RETORNA_ENTIDADE therefore also queries TABEMPRESA directly
    // for the others.
    CdsEntidade.setCommandText(
        "SELECT TABEMPRESA.*\n"
        "FROM TABEMPRESA\n"
        "WHERE (EXISTS (SELECT 1 FROM DESORC WHERE DESORC.EMPRESA = TABEMPRESA.EMPRESA)\n"
        "OR EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.EMPRESA = TABEMPRESA.EMPRESA)\n"
        "OR EXISTS (SELECT 1 FROM DESCON WHERE DESCON.EMPRESA = TABEMPRESA.EMPRESA)\n"
        "OR EXISTS (SELECT 1 FROM PPA_ACOES WHERE PPA_ACOES.EMPRESA = TABEMPRESA.EMPRESA))\n"
        "ORDER BY TABEMPRESA.EMPRESA");
    // The UO column joins PODER and ORGAO, and RETORNA_UO locates on it: PODER '1' with ORGAO '02'
    // gives '102'. Units are also kept when they have a CONDIA_TCE row whose CDPODER is not '99'.
    CDS_UO.setCommandText(
        "SELECT TABORGAO.PODER||TABORGAO.ORGAO "
        "UO,TABORGAO.NOME,TABORGAO.CODZELTRA,TABORGAO.PODER,TABORGAO.ORGAO "
        "FROM TABORGAO\n"
        "WHERE (EXISTS (SELECT 1 FROM DESORC WHERE DESORC.PODER = TABORGAO.PODER AND DESORC.ORGAO = "
        "TABORGAO.ORGAO)\n"
        "OR EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.EXTRA='N' AND DESDIS.PODER = TABORGAO.PODER AND "
        "DESDIS.ORGAO "
        "= TABORGAO.ORGAO) \n"
        "OR EXISTS (select 1 from PPA_ACOES WHERE PPA_ACOES.PODER = TABORGAO.PODER AND PPA_ACOES.ORGAO = "
        "TABORGAO.ORGAO) \n"
        "OR EXISTS (select 1 from CONDIA_TCE WHERE CONDIA_TCE.CDPODER = TABORGAO.PODER AND "
        "CONDIA_TCE.CDORGAO = "
        "TABORGAO.ORGAO AND CONDIA_TCE.CDPODER <> '99')) \n"
        "ORDER BY TABORGAO.PODER,TABORGAO.ORGAO");
    // Executing units are kept when they have expense or plan rows, or a CONDIA_TCE row with the
    // same CODLO that does not begin with '99'.
    CDS_UE.setCommandText(
        "SELECT TABUNIDADE.* FROM TABUNIDADE\n"
        "WHERE (EXISTS (SELECT 1 FROM DESORC WHERE DESORC.PODER = TABUNIDADE.PODER AND DESORC.ORGAO = "
        "TABUNIDADE.ORGAO AND DESORC.UNIDADE = TABUNIDADE.UNIDADE)\n"
        "OR EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.EXTRA='N' AND DESDIS.PODER = TABUNIDADE.PODER AND "
        "DESDIS.ORGAO = TABUNIDADE.ORGAO AND DESDIS.UNIDADE = TABUNIDADE.UNIDADE)\n"
        "OR EXISTS (SELECT 1 FROM PPA_ACOES WHERE PPA_ACOES.PODER = TABUNIDADE.PODER AND PPA_ACOES.ORGAO = "
        "TABUNIDADE.ORGAO AND PPA_ACOES.UNIDADE = TABUNIDADE.UNIDADE)\n"
        "OR EXISTS (select 1 FROM CONDIA_TCE WHERE CONDIA_TCE.CODLO = TABUNIDADE.CODLO AND CONDIA_TCE.CODLO "
        "NOT "
        "LIKE '99%'))\n"
        "ORDER BY TABUNIDADE.PODER,TABUNIDADE.ORGAO,TABUNIDADE.UNIDADE");
    // One entity by :cod. The update table is set so the lock edited in TRAVA_DIARIO_ENTIDADE can
    // be written back to TABEMPRESA.
    CdsEnt.setCommandText("select * from tabempresa\n where\n empresa = :cod");
    CdsEnt.setTabelaAtualizacao("TABEMPRESA");
    // Only accounts marked as not inverting their balance are loaded, so SaldoInvertido returns
    // false for any other account.
    CdsBalco.setCommandText(
        "select a.balco, a.d_c, a.especific, a.inverte_saldo from conpla_tce a where inverte_saldo = 'N'");
    CdsDescon.setCommandText("SELECT * FROM DESCON");
    CdsConcilia.setCommandText("SELECT * FROM ADP_CONCILIA");
    CdsConciliaMov.setCommandText("SELECT * FROM ADP_CONCILIAMOV");

    // The look-up lists are read only here: a new row is refused, an apply error cancels the row.
    const auto recusaInclusao = [](TClientDataSet& c) { c.cancel(); };
    const auto erroLista = [](const QString& mensagem, const TDeltaRegistro&) {
        MensagemOK(QStringLiteral("Atenção: O seguinte erro ocorreu: \r\r") + mensagem +
                   QStringLiteral("\r\rOperação Cancelada !!!"));
    };
    for (TClientDataSet* c : {&CdsEntidade, &CDS_UO, &CDS_UE}) {
        c->onNewRecord = recusaInclusao;
        c->onUpdateError = erroLista;
    }
    // An edit of the lists is written at once; a budget unit's court code also marks its unit "00".
    CdsEntidade.aposPost = [](TClientDataSet& c) { c.applyUpdates(0); };
    CDS_UE.aposPost = [](TClientDataSet& c) { c.applyUpdates(0); };
    // After the unit's row is applied, unit '00' of the same PODER and ORGAO gets a court code of
    // 0 when the unit has one and NULL when it was cleared. The value is put into the SQL text;
    // PODER and ORGAO are bound as parameters.
    CDS_UO.aposPost = [this](TClientDataSet& c) {
        c.applyUpdates(0);
        sqlAtualiza.setSql(
            QStringLiteral("UPDATE TABUNIDADE SET CODZELTRA=%1 WHERE PODER=:PODER AND ORGAO=:ORGAO "
                           "AND UNIDADE='00' ")
                .arg(c.asString("CODZELTRA").isEmpty() ? "NULL" : "0"));
        sqlAtualiza.setParam("PODER", c.fieldByName("PODER"));
        sqlAtualiza.setParam("ORGAO", c.fieldByName("ORGAO"));
        sqlAtualiza.executa();
    };
    // The builders index their earlier months by other columns at each opening.
    CdsTabAnt.antesDeFechar = [](TClientDataSet& c) { c.setIndexFieldNames({}); };

    // Staging rows and the entity's lock row report refused writes in Portuguese.
    const auto erroBanco = [](const QString& mensagem, const TDeltaRegistro&) { TrataErroBanco(mensagem); };
    CdsTabela.onUpdateError = erroBanco;
    CdsEnt.onUpdateError = erroBanco;
}

// Lends the run's channel, which canal() uses from then on instead of the fallback; the pointer is
// kept, so the channel must stay alive while this object may write to the screen. cds and query
// are rebuilt so each run starts with new query objects.
void TdmMensais::PreparaRodada(ICanalMensal& canal) {
    tela.canal = &canal;
    cds = TCds::DoDM(dm_);
    query = TQuery::Nova(dm_.Conexao);
}

ICanalMensal& TdmMensais::canal() const {
    // The single route for all screen output: the lent channel when there is one, otherwise the
    // fallback that shows dialogs through the ordinary messenger.
    return tela.canal ? *tela.canal : *semTela_;
}

int TdmMensais::exercicio() const {
    // toInt yields 0 when the exercise text is not a number, which makes the year-based checks
    // treat it as an early year.
    return dm_.Exercicio().toInt();
}

// ---- The channel -------------------------------------------------------------------------------

void TdmMensais::alteraLabel(const QString& Texto) {
    canal().defineLegenda(Texto);
}

void TdmMensais::alteraStatusXML(int Status) {
    // Marks row i, the row Insere added last, not necessarily the element currently being built.
    canal().defineEstadoLinha(i, Status);
}

// Modes are tested in order: Incrementa advances by one and wins over Completa, Completa fills the
// bar to its total, and otherwise Total and Posicao are set, where -1 leaves either unchanged.
void TdmMensais::atualizaProgressBar(TBarra Bar, int Posicao, int Total, bool Incrementa, bool Completa) {
    ICanalMensal& c = canal();
    if (Incrementa) {
        c.definePosicaoBarra(Bar, c.posicaoBarra(Bar) + 1);
    } else if (Completa) {
        c.definePosicaoBarra(Bar, c.totalBarra(Bar));
    } else {
        if (Total != -1)
            c.defineTotalBarra(Bar, Total);
        if (Posicao != -1)
            c.definePosicaoBarra(Bar, Posicao);
    }
}

void TdmMensais::incrementaProgressBar(TBarra Bar, int Qtd) {
    // Only the bar's total changes; its position stays.
    canal().defineTotalBarra(Bar, canal().totalBarra(Bar) + Qtd);
}

void TdmMensais::decrementaProgressBar(TBarra Bar, int Qtd) {
    canal().defineTotalBarra(Bar, canal().totalBarra(Bar) - Qtd);
}

void TdmMensais::adicionaLinhaMemo(const QString& Texto) {
    canal().adicionaLinhaLog(Texto);
}

void TdmMensais::adicionaAviso(const QString& Texto) {
    const QString linha = QStringLiteral("AVISO: ") + Texto;
    // A warning is logged once per run: the same text again is dropped. avisos_ is also what
    // MemoVazio ignores, and limpaTela clears it.
    if (avisos_.contains(linha))
        return;
    avisos_ << linha;
    canal().adicionaLinhaLog(linha);
}

void TdmMensais::MsgDialog(const QString& Msg, const QString& Titulo, int Tipo) {
    canal().mostraMensagem(FlagsMsg::Pedido(Msg, Titulo, Tipo));
}

int TdmMensais::PerguntaDialog(const QString& Msg, const QString& Titulo, int Tipo) {
    return canal().mostraMensagem(FlagsMsg::Pedido(Msg, Titulo, Tipo));
}

void TdmMensais::ControlaAba(int TabIndex) {
    canal().mostraAba(TabIndex);
}

bool TdmMensais::verificaCheckBox(int parte) {
    return canal().parteMarcada(parte);
}

bool TdmMensais::MemoVazio() {
    const QString texto = canal().textoLog();
    // Without any recorded warning, or with an empty log, this is a plain emptiness test.
    if (avisos_.isEmpty() || texto.isEmpty())
        return texto.isEmpty();
    // The log's lines end in CR LF; a warning's own line does not count.
    QStringList linhas = texto.split(QStringLiteral("\r\n"));
    // A log ending in CR LF splits into an empty last piece, which is dropped. Example: "AVISO:
    // X\r\nERRO: Y\r\n" leaves two lines, and "ERRO: Y" is not a warning, so the result is false.
    linhas.removeLast();
    for (const QString& l : linhas)
        if (!avisos_.contains(l))
            return false;
    return true;
}

void TdmMensais::TimerAtivo(bool Ativa) {
    canal().ativaTimer(Ativa, Agora().time());
}

void TdmMensais::mostraBotaoGerar(bool Mostrar) {
    canal().mostraBotaoGerar(Mostrar);
}

void TdmMensais::limpaTela() {
    // linhaEncerrada at -1 means no row is closed yet, so RegistraCancelamento will name row i.
    avisos_.clear();
    linhaEncerrada = -1;
    canal().limpaLog();
    canal().limpaLista();
}

// The row's record count is read from the progress bar's total, so callers set the total first, as
// sql does; an empty Nome uses the current caption. The progress bar is then reset, the new row is
// shown and becomes i, the screen gets a chance to repaint, and the overall bar steps by one.
void TdmMensais::Insere(const QString& Descricao, const QString& Nome) {
    ICanalMensal& c = canal();
    TLinhaLista linha;
    linha.nome = Nome.isEmpty() ? c.legenda() : Nome;
    linha.registros = QString::number(c.totalBarra(TBarra::Progresso));
    linha.descricao = Descricao;
    linha.estado = eslAndamento;
    const int nova = c.adicionaLinha(linha);
    c.definePosicaoBarra(TBarra::Progresso, 0);
    c.mostraLinha(nova);
    i = nova;
    processaMensagens();
    c.definePosicaoBarra(TBarra::Progtotal, c.posicaoBarra(TBarra::Progtotal) + 1);
}

void TdmMensais::defineRegistros(int Linha, int Registros) {
    canal().defineRegistrosLinha(Linha, QString::number(Registros));
}

// Loads the element's query into the shared general dataset, sets the progress total to its record
// count and adds the element's row in progress. A std::exception is not rethrown: the row is
// marked failed, the error is logged and shown, and the caller carries on.
void TdmMensais::sql(const QString& NODE, const QString& S, const QVariantMap& parametros) {
    bool inserida = false;
    try {
        TClientDataSet& geral = *cds.QRGERAL;
        geral.close();
        geral.setCommandText(S);
        geral.setParams(parametros);
        processaMensagens();
        geral.open();
        atualizaProgressBar(TBarra::Progresso, -1, geral.recordCount(), false, false);
        Insere(NODE);
        inserida = true;
        alteraStatusXML(eslAndamento);
    } catch (const std::exception& e) {
        const QString erro = TextoDoErro(e);
        // The failed element gets its own row: the previous element's state stays as it was.
        if (!inserida) {
            // With the total set to 0 first, the failed element's row shows 0 records.
            atualizaProgressBar(TBarra::Progresso, -1, 0, false, false);
            Insere(NODE);
        }
        alteraStatusXML(eslFalhou);
        adicionaLinhaMemo("ERRO: " + erro);
        MsgDialog(erro, kAtencao, FlagsMsg::IconeAviso);
    }
}

QString TdmMensais::CAMINHO(const QString& A, const QString& B) {
    return ValorZeltra(A, B);
}

// ---- Look-ups and run control ---------------------------------------------------------------------

int TdmMensais::RETORNA_ENTIDADE(const QString& E) {
    // Maps a local entity number to its court code, first from the cached list and then by a
    // direct query. Empty text or "0" returns 0 without a search; an unknown entity also returns
    // 0, so 0 does not tell the two cases apart.
    if (!CdsEntidade.active())
        CdsEntidade.open();
    if (E.isEmpty() || E == QLatin1String("0"))
        return 0;
    if (CdsEntidade.locate("EMPRESA", {E}))
        return CdsEntidade.fieldByName("CODZELTRA").toInt();
    // An entity without budget, expense, account or plan rows is not cached.
    busca_.setSql("SELECT CODZELTRA FROM TABEMPRESA WHERE EMPRESA = :EMPRESA");
    busca_.setParam("EMPRESA", E);
    busca_.abre();
    const int codigo = busca_.eof() ? 0 : busca_.valor("CODZELTRA").toInt();
    busca_.fecha();
    return codigo;
}

int TdmMensais::RETORNA_ENTIDADE_QORN(const QString& E) {
    if (!CdsEntidade.active())
        CdsEntidade.open();
    // The guard clears the filter on every return path, including the early return and any
    // exception, so the shared list is never left filtered.
    struct SemFiltro {
        TClientDataSet& c;
        ~SemFiltro() { c.setFiltro({}); }
    } semFiltro{CdsEntidade};
    if (E.isEmpty() || E == QLatin1String("0"))
        return 0;
    // Where several entities share a court code, the one of TIPO 1 wins.
    CdsEntidade.setFiltro([](const TClientDataSet& c) { return c.fieldByName("TIPO").toInt() == 1; });
    if (CdsEntidade.locate("CODZELTRA", {E}))
        return CdsEntidade.fieldByName("EMPRESA").toInt();
    CdsEntidade.setFiltro({});
    // Second pass without the filter, for a court code that no TIPO 1 entity carries.
    if (CdsEntidade.locate("CODZELTRA", {E}))
        return CdsEntidade.fieldByName("EMPRESA").toInt();
    return 0;
}

void TdmMensais::mensagemAtencao(const QString& texto) {
    MsgDialog(texto, kAtencao, FlagsMsg::IconeAviso);
}

// The key is trimmed to match the joined UO column. A missing unit shows a warning dialog and
// returns 0, on every call that asks for it.
int TdmMensais::RETORNA_UO(const QString& E) {
    if (!CDS_UO.active())
        CDS_UO.open();
    if (CDS_UO.locate("UO", {E.trimmed()}))
        return CDS_UO.fieldByName("CODZELTRA").toInt();
    mensagemAtencao("UNIDADE ORÇAMENTÁRIA " + E.trimmed() + " NÃO ENCONTRADA NA CONFIGURAÇÃO INICIAL!");
    return 0;
}

int TdmMensais::RETORNA_UE(const QString& E) {
    if (!CDS_UE.active())
        CDS_UE.open();
    CDS_UE.first();
    // Executing units are found by their CODLO, trimmed; a missing one warns and returns 0 as
    // RETORNA_UO does.
    if (CDS_UE.locate("CODLO", {E.trimmed()}))
        return CDS_UE.fieldByName("CODZELTRA").toInt();
    mensagemAtencao("UNIDADE EXECUTORA " + E.trimmed() + " NÃO ENCONTRADA NA CONFIGURAÇÃO INICIAL!");
    return 0;
}

bool TdmMensais::CANCELA() const {
    // Reports that a cancellation was requested; CANCELADA reports that it was confirmed.
    return canal().cancelamentoPedido();
}

void TdmMensais::PedeCancelamento() {
    canal().pedeCancelamento();
}

void TdmMensais::RetomaRodada() {
    canal().retomaRodada();
}

bool TdmMensais::CANCELADA() const {
    return canal().cancelamentoConfirmado();
}

void TdmMensais::RegistraCancelamento() {
    // When row i is already closed, at or below linhaEncerrada, no row is named and -1 with an
    // empty caption is passed; otherwise the cancellation is tied to row i and the current
    // caption.
    if (i <= linhaEncerrada)
        canal().registraCancelamento(-1, {});
    else
        canal().registraCancelamento(i, canal().legenda());
}

bool TdmMensais::CONTINUA() {
    // Returns false once the channel confirms cancellation. The question is passed as a callback,
    // so the channel decides whether to ask; No is the default button, so pressing Enter keeps the
    // run going.
    return !canal().confirmaCancelamento([this] {
        return PerguntaDialog(QStringLiteral("Cancelar?"), kAtencao,
                              FlagsMsg::SimNao | FlagsMsg::IconePergunta | FlagsMsg::SegundoPadrao) ==
               FlagsMsg::Sim;
    });
}

void TdmMensais::processaMensagens() {
    canal().processaMensagens();
}

void TdmMensais::mostraAguarde(const QString& Texto) {
    canal().mostraAguarde(Texto);
}

void TdmMensais::fechaAguarde() {
    canal().fechaAguarde();
}

void TdmMensais::VER_ERRO(const QString& E) {
    // "<dataset>: Field '<column>' not found"
    const int p = int(E.indexOf(QLatin1String("Field"))) + 1;
    QString tabela, coluna;
    if (p > 0) {
        tabela = E.left(qMax(0, p - 3));
        const QString resto = E.mid(p + 5);
        coluna = resto.mid(1);
        coluna = coluna.left(int(coluna.indexOf('\'')) < 0 ? int(coluna.size()) : int(coluna.indexOf('\'')));
    }
    const QString texto =
        QStringLiteral("O Campo \"") + coluna + QStringLiteral("\" não foi encontrado na tabela ") + tabela +
        QStringLiteral(
            "!! \rAtualize a estrutura dos arquivos!!!\r"
            "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
            "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"RADEVE\" "
            "pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site \"www.zeltra.com.br\" - "
            "\"Downloads\".");
    MsgDialog(texto, QStringLiteral("ERRO DE ESTRUTURA"), FlagsMsg::IconeInformacao);
    // The raw message is logged after the dialog, so the log keeps the original text.
    adicionaLinhaMemo("ERRO: " + E);
}

// ---- Code checks ---------------------------------------------------------------------------------

bool TdmMensais::GrupoAplicacaoValido(const QString& Grupo) const {
    // Validity is judged against the application tables of the exercise year.
    return TTabelasAplicacao::GrupoAplicacaoValido(exercicio(), Grupo);
}

bool TdmMensais::DesdobroAplicacaoValido(const QString& Grupo, const QString& Desdobro) const {
    return TTabelasAplicacao::DesdobroAplicacaoValido(exercicio(), Grupo, Desdobro);
}

bool TdmMensais::VERIFICA_CODIGO_APLICACAO(QString X, const QString& ONDE) {
    // An empty group becomes "-1", so it is checked and reported as a code rather than as blank
    // text. A failure marks row i failed and logs where it occurred.
    if (X.isEmpty())
        X = QStringLiteral("-1");
    if (GrupoAplicacaoValido(X))
        return true;
    alteraStatusXML(eslFalhou);
    adicionaLinhaMemo(ONDE + "GRUPO DO VINCULO " + X + "INVÁLIDO PARA O ZELTRA");
    return false;
}

bool TdmMensais::VERIFICA_DESDOBRO_CODIGO_APLICACAO(const QString& X, QString Y, const QString& ONDE) {
    // Group 1 becomes 110, and with it desdobro "001" becomes "000". The group is then zero-padded
    // to three digits with its sign kept: "1" with "001" is checked as "110" with "000", "-5" as
    // "-005", and "20" as "020".
    int n = TextoParaInteiro(X);
    if (n == 1) {
        n = 110;
        if (Y == QLatin1String("001"))
            Y = QStringLiteral("000");
    }
    const QString grupo =
        n < 0 ? "-" + QString::number(-n).rightJustified(3, '0') : QString::number(n).rightJustified(3, '0');
    if (DesdobroAplicacaoValido(grupo, Y))
        return true;
    alteraStatusXML(eslFalhou);
    adicionaLinhaMemo(
        ONDE + "VINCULO " + X + " " + Y +
        " NÃO PODE POSSUIR DESDOBRO DIFERENTE DE 000. Só é permitido desdobro p/ os códigos(100, 112, "
        "130, 200, 201, 202, 203, 204, 205, 206, 207, 210, 212, 213, 220, 230, 232, 233,"
        "240, 242, 243, 260, 264, 265, 266, 267, 268, 269, 280, 281, 282, 283, 284, 285, 287,"
        "288, 291, 292, 293, 294, 295, 296, 297, 298, 299, 300, 301, 302, 303, 304, 305, 307,"
        "308, 309, 400, 500, 600.");
    return false;
}

bool TdmMensais::VALIDA_BANCO(QString& E) {
    return TValidacoesCodigo::VALIDA_BANCO(E);
}
bool TdmMensais::VALIDA_UF(QString& E) {
    return TValidacoesCodigo::VALIDA_UF(E);
}
bool TdmMensais::Valida_CEP(QString& CEP) {
    return TValidacoesCodigo::Valida_CEP(CEP);
}

void TdmMensais::carregaReferencia(TClientDataSet& cache, const QString& sqlTexto, const QString& indice) {
    // The cache is filtered by the client's EST and MEXER values from QrCliente, which is opened
    // if needed. It is indexed by the given column so locate searches on it.
    if (!dm_.QrCliente.active())
        dm_.QrCliente.open();
    // The reference connection is held only while a cache loads.
    struct Desconecta {
        TConexao& c;
        ~Desconecta() { c.desconectar(); }
    } desconecta{dm_.ConexaoPCASP};
    dm_.ConexaoPCASP.conectar();
    cache.close();
    cache.setCommandText(sqlTexto);
    cache.setParam("UF", dm_.QrCliente.asString("EST").trimmed());
    cache.setParam("ANO", dm_.QrCliente.asString("MEXER").trimmed());
    cache.open();
    cache.setIndexFieldNames(indice);
}

bool TdmMensais::DEVOLVE_CODRE(QString& X) {
    // Dots are removed and the first eight digits get "00" appended: "1.1.1.2.50.01.05" becomes
    // "1112500105", then "11125001", then key "1112500100". The cache loads on first use and stays
    // for later calls; X itself is not changed.
    const QString chave = QString(X).remove('.').left(8) + "00";
    if (!CdsLocReceita.active())
        carregaReferencia(
            CdsLocReceita,
            "select codre, tipo from tabreceita WHERE uf = :UF AND ANO = :ANO AND UTILIZA = 'S' ", "CODRE");
    // A missing code or one of TIPO "S" fails and marks row i failed.
    if (!CdsLocReceita.locate("CODRE", {chave}) ||
        CdsLocReceita.asString("TIPO").trimmed() == QLatin1String("S")) {
        alteraStatusXML(eslFalhou);
        return false;
    }
    return true;
}

bool TdmMensais::DEVOLVE_CATEC(QString& X, bool APENAS_ANALITICO, const QString& BALCO) {
    // The first eight characters without dots form the key, matching the query that cuts CATEC to
    // eight. A blank key fails at once without loading the cache.
    const QString chave = QString(X).remove('.').left(8);
    if (chave.trimmed().isEmpty()) {
        alteraStatusXML(eslFalhou);
        return false;
    }
    if (!CdsLocDespesa.active())
        carregaReferencia(CdsLocDespesa,
                          "select substring(CATEC from 1 for 8) as catec, tipo, permite_restos from tabcatec "
                          "WHERE uf = :UF AND ANO = :ANO ",
                          "CATEC");
    if (!CdsLocDespesa.locate("CATEC", {chave})) {
        alteraStatusXML(eslFalhou);
        return false;
    }
    // Unless only detailed codes are asked for, any code found passes; a code whose TIPO is not
    // "S" always passes.
    if (!APENAS_ANALITICO || CdsLocDespesa.asString("TIPO").trimmed() != QLatin1String("S"))
        return true;
    // A summary code is accepted on a payables account whose classification allows it.
    const bool contaRestos = BALCO.startsWith("53") || BALCO.startsWith("896") || BALCO.startsWith("895");
    if (contaRestos && CdsLocDespesa.asString("PERMITE_RESTOS").trimmed() == QLatin1String("S"))
        return true;
    alteraStatusXML(eslFalhou);
    return false;
}

bool TdmMensais::SaldoInvertido(const QString& conta, const QString& natureza, TValor saldo) {
    // Years before the cut-off never report an inverted balance.
    if (exercicio() < 2014)
        return false;
    // The balance is rounded to two places first, so 0.004 counts as zero and returns false.
    if (saldo.arredondado(2).zero())
        return false;
    if (!CdsBalco.active()) {
        CdsBalco.open();
        CdsBalco.setIndexFieldNames("BALCO");
    }
    if (!CdsBalco.locate("BALCO", {conta}))
        return false;
    // D_C is trimmed but natureza is compared as passed, so the caller must give it without
    // padding.
    return CdsBalco.asString("D_C").trimmed() != natureza;
}

// ---- Journal lock, suppliers and commitment numbers ---------------------------------------------------

void TdmMensais::TRAVA_DIARIO_ENTIDADE(const QString& ENT) {
    // Months 1 to 12 move the lock to the month's last day in the client's MEXER year, and month
    // 13 to 31 December. Any other month skips the lock, but CADCLI's lock columns are still
    // cleared below.
    const int m = Mes();
    if (m >= 1 && m <= 13) {
        dm_.CdsCliente.close();
        dm_.CdsCliente.open();
        const int y = dm_.CdsCliente.asInteger("MEXER");
        CdsEnt.close();
        CdsEnt.setParam("COD", ENT);
        CdsEnt.open();
        const QVariant atual = CdsEnt.isEmpty() ? QVariant() : CdsEnt.fieldByName("TRAVADIARIO");
        const QDate nova = m <= 12 ? QDate(y, m, UltimoDiaMes(m, y)) : QDate(y, 12, 31);
        // The lock only moves forward: a lock already at or past the new date stays. Month 13 moves a
        // stored lock only.
        const auto anterior = [&](const QVariant& data) {
            return data.isNull() ? m <= 12 : data.toDate() < nova;
        };
        // The warning starts true only when a stored lock is moved. In CONJUNTO mode it is
        // replaced by whether the bulk update changed any row; filling empty locks never triggers
        // it.
        bool avisa = !atual.isNull() && anterior(atual);
        if (CONJUNTO) {
            // CONJUNTO mode updates every sendable entity at once, with CADCLI's subquery narrowed
            // by its database filter.
            const QString sending = "(GERA_ZELTRA = 'S' OR EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI" +
                                    dm_.CADCLI->FiltroDB({}, "WHERE") + "))";
            sqlAtualiza.setSql("UPDATE TABEMPRESA SET TRAVADIARIO = :DATA WHERE " + sending +
                               " AND TRAVADIARIO < :DATA");
            sqlAtualiza.setParam("DATA", nova);
            avisa = sqlAtualiza.executa() > 0;
            // "TRAVADIARIO < :DATA" never matches NULL, so empty locks need this second update,
            // which runs for months 1 to 12 only.
            if (m <= 12) {
                sqlAtualiza.setSql("UPDATE TABEMPRESA SET TRAVADIARIO = :DATA WHERE " + sending +
                                   " AND TRAVADIARIO IS NULL");
                sqlAtualiza.setParam("DATA", nova);
                sqlAtualiza.executa();
            }
        } else if (!CdsEnt.isEmpty() && anterior(atual)) {
            // The single-entity path edits the row read into CdsEnt and applies it at once.
            CdsEnt.edit();
            CdsEnt.setFieldValue("TRAVADIARIO", nova);
            CdsEnt.post();
            CdsEnt.applyUpdates(-1);
        }
        if (avisa)
            MsgDialog("Trava de segurança contra alterações no DIÁRIO-ZELTRA foi alterada até \"" +
                          nova.toString("dd/MM/yyyy") + "\"!",
                      QStringLiteral("SEGURANÇA ZELTRA"), FlagsMsg::IconeAviso);
    }
    // Runs for every month, including 14: the client-level lock columns are always cleared, so the
    // lock is kept only on the entities.
    sqlAtualiza.setSql(" UPDATE CADCLI SET TRAVA = NULL, TRAVADIARIO = NULL " +
                       dm_.CADCLI->FiltroDB({}, "WHERE"));
    sqlAtualiza.executa();
    CdsEnt.close();
    dm_.CdsCliente.close();
}

void TdmMensais::CORRIGE_DOCUMENTOS_FORNECEDORES() {
    // Walks the suppliers in code order through the shared auxiliary dataset. The formatter's
    // answer picks the action: no value leaves the row as it is, a null value means the document
    // is too short, and any other value is written when it differs or the stored one is null. Each
    // change is applied at once.
    TClientDataSet& aux = *cds.qrAux;
    aux.close();
    aux.setCommandText("SELECT CODIF,NOME,INSMF FROM DESFOR ORDER BY CODIF");
    aux.open();
    for (aux.first(); !aux.eof(); aux.next()) {
        const QVariant atual = aux.fieldByName("INSMF");
        const auto novo = TValidacoesCodigo::FormataDocumentoFornecedor(atual.toString());
        if (!novo)
            continue;
        // A short document is kept for the user to mend: erasing it would lose the supplier's identifier.
        // It is a warning, not a fault of the run: the document of the month may never name the supplier.
        if (novo->isNull()) {
            if (!atual.toString().trimmed().isEmpty())
                adicionaAviso("FORNECEDOR " + aux.fieldByName("CODIF").toString() + " - " +
                              aux.fieldByName("NOME").toString().trimmed() + ": DOCUMENTO \"" +
                              atual.toString() + "\" COM MENOS DE 11 DÍGITOS, NÃO FOI ALTERADO");
            continue;
        }
        if (!atual.isNull() && novo->toString() == atual.toString())
            continue;
        aux.edit();
        aux.setFieldValue("INSMF", *novo);
        aux.post();
        aux.applyUpdates(-1);
    }
}

QString TdmMensais::DEVOLVE_NUMERO_EMPENHO(const QString& TPEM, const QString& NEMPG, const QString& Data) {
    // Only "DA", and "AN" when ANULAREPNUM is set, get a suffix; any other type returns NEMPG
    // unchanged without a query.
    QString sufixo;
    if (TPEM == QLatin1String("DA"))
        sufixo = QStringLiteral("DV");
    else if (TPEM == QLatin1String("AN") && ANULAREPNUM)
        sufixo = QStringLiteral("AN");
    else
        return NEMPG;
    // Data must be dd/MM/yyyy; anything else throws ErroConversao before the query runs.
    const QDate data = QDate::fromString(Data.trimmed(), "dd/MM/yyyy");
    if (!data.isValid())
        throw ErroConversao(QStringLiteral("'%1' não é uma data válida").arg(Data));
    busca_.setSql(
        "SELECT COUNT(PKEMP) QUANTOS FROM DESPES WHERE NEMPG = :NEMPG AND TPEM = :TPEM AND DATAE < :DATA");
    busca_.setParam("NEMPG", NEMPG);
    busca_.setParam("TPEM", TPEM);
    busca_.setParam("DATA", data);
    busca_.abre();
    const int quantos = busca_.valor("QUANTOS").toInt();
    busca_.fecha();
    // The number counts earlier rows with the same NEMPG and TPEM dated strictly before Data, plus
    // one. For "123" of type "DA" with two earlier rows the result is "123DV3"; with none it is
    // "123DV1".
    return NEMPG + sufixo + QString::number(quantos <= 0 ? 1 : quantos + 1);
}
