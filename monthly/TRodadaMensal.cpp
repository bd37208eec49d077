/*
 * Runs the monthly generation of XML documents for one entity. A shared registry of phase
 * callbacks says which kinds can be produced, and a run object does the work in three stages.
 * verificaPreRequisitos checks settings, period and postings, asks the user where needed, and
 * fills run state in v_ and dm_ fields that later steps and the phases read. geraDocumentos runs
 * the ticked phases in a fixed order. finaliza then either puts back what the run replaced, keeps
 * the saved files when errors were logged, or records descriptor rows and drops the restoration
 * record. Once a run has started, the timer and generate button are reset on every way out.
 */
#include "monthly/TRodadaMensal.h"
#include "core/Funcoes.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TErroZeltra.h"
#include "core/TEscopoTransacao.h"
#include "core/TRestauracaoRodada.h"
#include "monthly/TArquivosOutraEntidade.h"
#include "monthly/TDocumentosPeriodo.h"
#include "monthly/TFasesRodada.h"
#include "monthly/TFormatacaoCadastros.h"
#include "monthly/TGeradorBalancete.h"
#include "monthly/TGravacaoMensal.h"
#include "monthly/TTravaLiberada.h"
#include "monthly/TdmMensais.h"

namespace {

// Title of the warning dialogs shown throughout the run.
const QString kAtencao = QStringLiteral("Atenção");
// Added to failure messages when the put-back could not undo everything the run changed.
const QString kNemTudoRestaurado =
    QStringLiteral("A geração não foi concluída e nem tudo pôde ser restaurado: "
                   "verifique os erros encontrados na aba \"Log Erros\"!");

} // namespace

// ---- The registry ----------------------------------------------------------------------------------

TFasesMensais& FasesMensais() {
    // Function-local static, built on the first call and shared by every later caller. The
    // callbacks set into it are the ones each run sees through DocumentoDisponivel and
    // TdmMensais::GerarXML.
    static TFasesMensais fases;
    return fases;
}

// A kind counts as available when its callback in the registry is set. The ledger document is
// always available, with no callback checked. A value outside the enum falls through to false.
bool DocumentoDisponivel(TDocumentoRodada tipo, const TFasesMensais& fases) {
    switch (tipo) {
    case TDocumentoRodada::ContaContabil:
        return true;
    case TDocumentoRodada::Cadastros:
        return bool(fases.cadastros);
    case TDocumentoRodada::ContaCorrente:
        return bool(fases.contasCorrentes);
    case TDocumentoRodada::Conciliacao:
        return bool(fases.conciliacao);
    case TDocumentoRodada::Previdencia:
        return bool(fases.previdencia);
    }
    return false;
}

// Display name used in log lines, such as the period refusal in verificaPeriodo. A value outside
// the enum gives an empty string.
QString NomeDocumento(TDocumentoRodada tipo) {
    switch (tipo) {
    case TDocumentoRodada::Cadastros:
        return QStringLiteral("CADASTROS-CONTABEIS");
    case TDocumentoRodada::ContaContabil:
        return QStringLiteral("CONTA-CONTABIL");
    case TDocumentoRodada::ContaCorrente:
        return QStringLiteral("CONTA-CORRENTE");
    case TDocumentoRodada::Conciliacao:
        return QStringLiteral("CONCILIAÇÃO BANCÁRIA");
    case TDocumentoRodada::Previdencia:
        return QStringLiteral("INSTIT. PREVIDÊNCIA");
    }
    return {};
}

// Value stored in DESCRITOR.TIPO. apagaDescritor deletes and gravaDescritor inserts by this same
// text, so the two stay in step through it. verificaArmazenados looks for 'CONTABIL' and
// 'CORRENTE' as literals, so those two must not change here alone.
QString TipoDescritor(TDocumentoRodada tipo) {
    switch (tipo) {
    case TDocumentoRodada::Cadastros:
        return QStringLiteral("CADASTRO");
    case TDocumentoRodada::ContaContabil:
        return QStringLiteral("CONTABIL");
    case TDocumentoRodada::ContaCorrente:
        return QStringLiteral("CORRENTE");
    case TDocumentoRodada::Conciliacao:
        return QStringLiteral("CONCILIA");
    case TDocumentoRodada::Previdencia:
        return QStringLiteral("FUNDOINV");
    }
    return {};
}

void TdmMensais::GerarXML() {
    // Each call builds a fresh run over this module and the shared registry; the run object lives
    // only for this call.
    TRodadaMensal(*this, FasesMensais()).GerarXML();
}

// ---- The run ---------------------------------------------------------------------------------------

TRodadaMensal::TRodadaMensal(TdmMensais& dm, const TFasesMensais& fases) : dm_(dm), fases_(fases) {}

// Reads the raw tick, whether or not the registry offers the kind. verificaEscolhas and
// verificaPeriodo use it so that a ticked kind with no phase still counts as chosen.
bool TRodadaMensal::caixaMarcada(TDocumentoRodada tipo) const {
    switch (tipo) {
    case TDocumentoRodada::Cadastros:
        return dm_.escolhas.cadastros;
    case TDocumentoRodada::ContaContabil:
        return dm_.escolhas.contaContabil;
    case TDocumentoRodada::ContaCorrente:
        return dm_.escolhas.contaCorrente;
    case TDocumentoRodada::Conciliacao:
        return dm_.escolhas.conciliacao;
    case TDocumentoRodada::Previdencia:
        return dm_.escolhas.previdencia;
    }
    return false;
}

// A kind is generated only when it is both ticked and available. Example: ContaCorrente ticked
// with no contasCorrentes callback gives false, so its phase, progress weight and descriptor rows
// are all skipped.
bool TRodadaMensal::marcado(TDocumentoRodada tipo) const {
    return caixaMarcada(tipo) && DocumentoDisponivel(tipo, fases_);
}

// Adds fixed weights for the kinds that will run; the total becomes the progress bar's maximum.
// Example: Cadastros and ContaCorrente marked gives 9 + 37 = 46, and nothing marked gives 0.
int TRodadaMensal::pesoProgresso() const {
    int total = 0;
    if (marcado(TDocumentoRodada::Cadastros))
        total += 9;
    if (marcado(TDocumentoRodada::ContaContabil))
        total += 2;
    if (marcado(TDocumentoRodada::ContaCorrente))
        total += 37;
    if (marcado(TDocumentoRodada::Conciliacao))
        total += 1;
    if (marcado(TDocumentoRodada::Previdencia))
        total += 1;
    return total;
}

// Month 13 or above ends the period on 31 December. Below 1 gives a null date. Months 1 to 12 end
// on the day UltimoDiaMes returns for that month and year.
QDate TRodadaMensal::FimPeriodo(int mes, int ano) {
    if (mes >= 13)
        return QDate(ano, 12, 31);
    if (mes < 1)
        return {};
    return QDate(ano, mes, UltimoDiaMes(mes, ano));
}

// Returns the blocking message for an exercise opening made with an outdated release, or an empty
// string when none applies. The trimmed text's first character picks the product line ('8' or
// '9'). SomenteNumeros of the text is then compared, as one integer, with that line's threshold.
// An empty text, or one starting with any other character, returns empty and does not block.
QString TRodadaMensal::MensagemVersaoAbertura(const QString& vrsExe) {
    const QString t = vrsExe.trimmed();
    const qlonglong numero = SomenteNumeros(t).toLongLong();
    const QString inicio =
        "Abertura do Exercício efetuada com uma versão desatualizada do Diário Razão (vrs. lançada " + t +
        ")!!!\r\r";
    if (t.startsWith('8') && numero < 825252416)
        return inicio + "Atualização do Diário Razão necessária é a vrs 8.25.25.2416 ou superior.";
    if (t.startsWith('9') && numero < 925156468)
        return inicio + "Atualização do Diário Razão Web necessária é a vrs 9.25.1564.68 ou superior.";
    return {};
}

// Runs a query on the shared auxiliary dataset and reports whether it returned any row. The
// dataset is closed first so an earlier command cannot carry over, and closed again so the next
// user finds it free. Callers read no field from it.
bool TRodadaMensal::consultaRetorna(const QString& sql, const QVariantMap& parametros) {
    TClientDataSet& aux = *dm_.cds.cdsAux;
    aux.close();
    aux.setCommandText(sql);
    aux.setParams(parametros);
    aux.open();
    const bool tem = !aux.isEmpty();
    aux.close();
    return tem;
}

// A failed check has already shown its own message and nothing has started yet, so no closing
// steps are needed here.
void TRodadaMensal::GerarXML() {
    if (!verificaPreRequisitos())
        return;
    // Closing steps on every way out of the generation, errors included.
    struct Fecha {
        TRodadaMensal& r;
        // Declared before the restoration scope, so it is destroyed after that scope and after any
        // catch handler. It therefore also runs when an exception leaves GerarXML.
        ~Fecha() {
            r.dm_.TimerAtivo(false);
            r.dm_.mostraBotaoGerar(true);
            r.dm_.RetomaRodada();
        }
    } fecha{*this};
    // What the phases replace is kept until the run knows how it ends.
    TEscopoRestauracao restauracao(dm_.restauracao);
    dm_.TimerAtivo(true);
    dm_.mostraBotaoGerar(false);
    // Reset so that finaliza's 'generated' and 'nothing generated' messages reflect only this
    // run's files.
    dm_.ArquivosGravados = 0;
    try {
        // Documents an earlier put-back, ended midway, left aside go back under their names first.
        for (const QString& linha : RecuperaAfastados(dm_.CAM))
            dm_.adicionaAviso(linha);
        geraDocumentos();
        // A click on "Cancelar" while the last file was written is seen before the button goes; the
        // clock runs through a put-back, and stops with the generate button back before the closing
        // message.
        dm_.processaMensagens();
        // Only a normal end reaches finaliza, which chooses between put-back, keeping saved files
        // and recording.
        finaliza(restauracao.livro());
    } catch (const std::exception& e) {
        // A phase or the bookkeeping that stopped outright: the log says why, then what the run
        // replaced goes back (nothing once the run is recorded). The box that shows the error says
        // when not everything could.
        dm_.adicionaLinhaMemo(QStringLiteral("ERRO: ") + TextoDoErro(e));
        // If the put-back fails, the original exception is replaced by a TErroZeltra carrying its
        // text plus the incomplete-restore notice. Otherwise the original is rethrown unchanged.
        if (!restaura(restauracao.livro())) {
            dm_.ControlaAba(abaErros);
            throw TErroZeltra(TextoDoErro(e) + QStringLiteral("\r\r") + kNemTudoRestaurado);
        }
        throw;
    } catch (...) {
        // A non-standard exception has no text to log, so only a generic message is built when the
        // put-back also fails.
        if (!restaura(restauracao.livro())) {
            dm_.ControlaAba(abaErros);
            throw TErroZeltra(QStringLiteral("A geração foi interrompida por um erro inesperado.\r\r") +
                              kNemTudoRestaurado);
        }
        throw;
    }
}

// ---- Stage 1 ----------------------------------------------------------------------------------------

bool TRodadaMensal::verificaPreRequisitos() {
    // Runs the checks in a fixed order and returns false at the first refusal, after its message.
    // Several steps fill v_ (month, year, entity scope, period dates) and dm_ fields (CAM, SIAFI,
    // TCE, Ano) that later steps and the phases read, so reordering can leave a step reading an
    // empty value. The client query is reopened so its fields are fresh.
    TDM& dm = dm_.dm();
    dm.QrCliente.close();
    dm.QrCliente.open();
    if (dm_.ENTIDADE.trimmed().isEmpty()) {
        dm_.MsgDialog(QStringLiteral("Selecione a Entidade para Gerar o Movimento Isolado!!!"), kAtencao,
                      FlagsMsg::IconeAviso);
        return false;
    }
    if (!verificaEscolhas())
        return false;
    v_.mes = dm_.Mes();
    // The exercise year is read from MEXER through the client query; a non-numeric value gives 0.
    v_.ano = dm.QrCliente.asString("MEXER").toInt();

    // In court-code mode, CODZELTRA is set here, before DaRodada is given dm_ to build the run's
    // scope on the next line.
    const TEscopoEntidade cliente = TEscopoEntidade::DoCliente(dm.Conexao, dm_.ENTIDADE);
    dm_.GERA_CODIGO_ZELTRA = cliente.porCodigo();
    if (dm_.GERA_CODIGO_ZELTRA)
        dm_.CODZELTRA = cliente.codigo();
    v_.entidade = TEscopoEntidade::DaRodada(dm_);
    dm_.CAMPO_ENTIDADE_ZELTRA = v_.entidade.campoEntidade();

    const bool contabilOuCorrente =
        marcado(TDocumentoRodada::ContaContabil) || marcado(TDocumentoRodada::ContaCorrente);
    // Release checks apply only to package type 0, with the ledger or current-account document
    // marked and a month chosen (mesIndice not negative).
    if (dm_.escolhas.tipoIndice == 0 && contabilOuCorrente && dm_.escolhas.mesIndice >= 0 &&
        !verificaVersoes())
        return false;

    // Needs v_.ano and v_.entidade, both set above.
    apagaEncerramentosAntigos();

    // A database error while reading CARREGA_XML turns the option off instead of stopping the run.
    // An empty CADCLI also gives false.
    try {
        TConsulta& q = *dm_.query.qrAtualiza;
        q.setSql(QStringLiteral("SELECT CARREGA_XML FROM CADCLI"));
        q.abre();
        dm_.CARREGA_XML = !q.eof() && q.texto("CARREGA_XML") == QLatin1String("S");
        q.fecha();
    } catch (const TErroBanco&) {
        dm_.CARREGA_XML = false;
    }

    // The progress total depends only on ticks and the registry, so it can be set before the
    // remaining checks.
    dm_.atualizaProgressBar(TBarra::Progtotal, 0, pesoProgresso(), false, false);
    dm_.ControlaAba(abaArquivos);

    // Ano is read as text and forms the key 'DIR' + Ano used to build CAM below. A failure here
    // stops the run before CAM exists.
    try {
        TClientDataSet& geral = *dm_.cds.QRGERAL;
        geral.close();
        geral.setCommandText(QStringLiteral("SELECT MEXER FROM CADCLI"));
        geral.open();
        dm_.Ano = geral.asString("MEXER");
        geral.close();
    } catch (const std::exception& e) {
        if (dm_.i >= 0)
            dm_.alteraStatusXML(eslFalhou);
        dm_.adicionaLinhaMemo("ERRO: " + TextoDoErro(e));
        dm_.MsgDialog(TextoDoErro(e), kAtencao, FlagsMsg::IconeAviso);
        return false;
    }

    if (!verificaCodigosZeltra())
        return false;

    // Output folder for this client and year. verificaPasta checks it, and GerarXML passes it to
    // RecuperaAfastados.
    dm_.CAM = dm_.CAMINHO(dm_.CNPJ_CLI, "DIR" + dm_.Ano);
    dm_.SIAFI = dm_.CAMINHO(dm_.CNPJ_CLI, QStringLiteral("SIAFI_CODIGO")).mid(29, 4);
    if (dm_.SIAFI.trimmed().isEmpty()) {
        dm_.MsgDialog(
            QStringLiteral("O código SIAFI não foi definido! Entre nas configurações iniciais e informe o "
                           "código SIAFI do município!"),
            kAtencao, FlagsMsg::IconeAviso);
        return false;
    }
    if (!dm.QrCliente.active())
        dm.QrCliente.open();
    dm_.ANULAREPNUM = dm.QrCliente.asString("ANULAREPNUM") == QLatin1String("S");
    if (dm.QrCliente.asString("EMPRESA").isEmpty()) {
        dm_.MsgDialog(
            QStringLiteral("A entidade contábil não foi definida! Entre no módulo Orçamento ou Contas no "
                           "menu \"Parametros\" \"Informações da Entidade\" e especifique a Entidade "
                           "Contábil referente a este controle contábil!"),
            kAtencao, FlagsMsg::IconeAviso);
        return false;
    }
    // TCE holds, as text, the number RETORNA_ENTIDADE gives for the run's entity.
    // confirmaArquivosOutraEntidade compares files found in the folder against it.
    dm_.TCE = QString::number(dm_.RETORNA_ENTIDADE(v_.E()));
    if (!verificaPasta())
        return false;
    dm_.limpaTela();
    if (dm_.escolhas.tipoIndice == -1) {
        dm_.MsgDialog(QStringLiteral("Informe o tipo de pacote a ser gerado!"), kAtencao,
                      FlagsMsg::IconeAviso);
        return false;
    }
    if (!verificaPeriodo())
        return false;
    const int ano = v_.ano;
    // December needs a closing posting (IE 33 or 34) dated 31 December of the exercise. Without
    // one, the run stops.
    if (v_.M() == 12 &&
        !consultaRetorna(
            QStringLiteral("SELECT FIRST 1 SEQUENCIA FROM CONDIA_TCE WHERE IE IN (33,34) AND DATAE = "
                           ":FIM"),
            {{"FIM", QDate(ano, 12, 31)}})) {
        dm_.MsgDialog(
            QStringLiteral("Efetue a Finalização do Diário antes de efetuar o envio do mês de dezembro!"),
            kAtencao, FlagsMsg::IconeAviso);
        return false;
    }
    // Only months 1 to 12 get a start date. From 13 on it stays null, while FimPeriodo still gives
    // 31 December.
    v_.inicio = v_.M() >= 1 && v_.M() <= 12 ? QDate(ano, v_.M(), 1) : QDate();
    v_.fim = FimPeriodo(v_.M(), ano);
    dm_.FILTRO_DETALHAMENTO.clear();
    // Months beyond 12 switch detail checking on; the filter from any earlier run is cleared
    // first.
    dm_.VERIFICA_DETALHAMENTO = v_.M() > 12;
    if (contabilOuCorrente && !verificaLancamentos())
        return false;
    // Asked while nothing of the run is written yet; the stored-months screen below writes marks.
    if (!confirmaArquivosOutraEntidade())
        return false;
    if (contabilOuCorrente && !verificaArmazenados())
        return false;
    return true;
}

// A run with no document ticked, or the pension item without any of its documents, has nothing to write.
bool TRodadaMensal::verificaEscolhas() {
    const TEscolhasMensais& e = dm_.escolhas;
    bool algum = false;
    for (TDocumentoRodada tipo :
         {TDocumentoRodada::Cadastros, TDocumentoRodada::ContaContabil, TDocumentoRodada::ContaCorrente,
          TDocumentoRodada::Conciliacao, TDocumentoRodada::Previdencia})
        algum = algum || caixaMarcada(tipo);
    // The pension item needs at least one of its six sub-files ticked. This reads the raw tick, so
    // it applies even when the registry has no pension phase.
    QString falta;
    if (!algum)
        falta = QStringLiteral("Nenhum arquivo foi marcado! Marque os arquivos que deseja gerar.");
    else if (e.previdencia &&
             !(e.cadFundo || e.movFundo || e.recFundo || e.rentabilidade || e.cadParc || e.movParc))
        falta = QStringLiteral("Nenhum arquivo do INSTIT. PREVIDÊNCIA foi marcado! Marque os arquivos que "
                               "deseja gerar.");
    if (falta.isEmpty())
        return true;
    dm_.MsgDialog(falta, kAtencao, FlagsMsg::IconeAviso);
    return false;
}

// The registers, trial-balance and current-accounts files carry no entity in their names: one of the
// month written for another court code is replaced only when the user says so, once for all of them.
bool TRodadaMensal::confirmaArquivosOutraEntidade() {
    const TEscolhasMensais& e = dm_.escolhas;
    QStringList nomes;
    // The registers add their resend file names when temReenvio finds a register marked for this
    // month.
    if (marcado(TDocumentoRodada::Cadastros)) {
        nomes << TFormatacaoCadastros::Arquivos(e.tipoTexto, dm_.ANOSCHEMA, v_.M(), e.mesTexto, false);
        if (temReenvio())
            nomes << TFormatacaoCadastros::Arquivos(e.tipoTexto, dm_.ANOSCHEMA, v_.M(), e.mesTexto, true);
    }
    if (marcado(TDocumentoRodada::ContaContabil))
        nomes << TGeradorBalancete::Arquivos(dm_);
    // Current-account names come from an optional registry callback; without it, those files are
    // not looked at.
    if (marcado(TDocumentoRodada::ContaCorrente) && fases_.arquivosContasCorrentes)
        nomes << fases_.arquivosContasCorrentes(dm_);
    // Receives the folder, the expected names and the run's number. An empty result means no file
    // of another entity stands in the way.
    const std::vector<TArquivoOutraEntidade> outros = ArquivosDeOutraEntidade(dm_.CAM, nomes, dm_.TCE);
    if (outros.empty())
        return true;
    TConexao& c = dm_.conexao();
    // The question names the run's entity and, through the callback, the entities sharing each
    // code found in the files.
    const QString pergunta =
        PerguntaOutraEntidade(outros, EntidadeDoNumero(c, v_.E()),
                              [&c](const QString& codigo) { return EntidadesDoCodigo(c, codigo); });
    if (dm_.PerguntaDialog(pergunta, kAtencao,
                           FlagsMsg::SimNao | FlagsMsg::IconePergunta | FlagsMsg::SegundoPadrao) ==
        FlagsMsg::Sim)
        return true;
    // Nothing is written; the screen says so, and names no file of an earlier run.
    dm_.alteraLabel({});
    dm_.adicionaLinhaMemo(
        QStringLiteral("Nenhum arquivo foi gerado: os arquivos do mês gerados para outra entidade "
                       "foram mantidos."));
    dm_.ControlaAba(abaErros);
    dm_.MsgDialog(
        QStringLiteral("Nenhum arquivo foi gerado: os arquivos do mês gerados para outra entidade foram "
                       "mantidos!"),
        kAtencao, FlagsMsg::IconeAviso);
    return false;
}

// A ticked document the period does not offer stops the run before anything is written: the run
// never drops a chosen kind. The exercise-year limit stays with the screen.
bool TRodadaMensal::verificaPeriodo() {
    // The period key holds 0, mesIndice shifted by one (no month, -1, becomes 0) and the package
    // type. Every refused kind is logged before the run stops, not just the first.
    const TPeriodoDocumentos periodo{0, dm_.escolhas.mesIndice + 1, dm_.escolhas.tipoIndice};
    bool oferece = true;
    for (TDocumentoRodada tipo :
         {TDocumentoRodada::Cadastros, TDocumentoRodada::ContaContabil, TDocumentoRodada::ContaCorrente,
          TDocumentoRodada::Conciliacao, TDocumentoRodada::Previdencia}) {
        if (!caixaMarcada(tipo) || PeriodoOferece(periodo, tipo, fases_))
            continue;
        dm_.adicionaLinhaMemo("ERRO: O documento " + NomeDocumento(tipo) + " não é gerado no período " +
                              dm_.escolhas.mesTexto + " de " + v_.Y() + " (" + dm_.escolhas.tipoTexto +
                              ") da entidade " + v_.E() + ": nenhum arquivo foi gerado.");
        oferece = false;
    }
    if (!oferece) {
        dm_.ControlaAba(abaErros);
        dm_.MsgDialog(QStringLiteral("Existem documentos marcados que o período não oferece, verifique a aba "
                                     "\"Log Erros\"!"),
                      kAtencao, FlagsMsg::IconeAviso);
    }
    return oferece;
}

// Reads pcasp_log twice with one query, latest row first: the opening (REF '00', INICIAL), then
// this month's routine posting. No opening row gives empty text, which MensagemVersaoAbertura lets
// through. No routine row gives empty text; toInt turns that into 0, which is below 2665, so the
// run stops.
bool TRodadaMensal::verificaVersoes() {
    TConsulta& q = *dm_.query.qrAtualiza;
    q.setSql(
        QStringLiteral("select FIRST 1 coalesce(vrs_evento,0) as evento, coalesce(vrs_exe,'0') as vrs_exe  "
                       "from pcasp_log  where ref = :REF and tipo_lanc = :TIPO order by seq desc "));
    q.setParam("REF", QStringLiteral("00"));
    q.setParam("TIPO", QStringLiteral("INICIAL"));
    q.abre();
    const QString vrsExe = q.eof() ? QString() : q.texto("VRS_EXE");
    q.fecha();
    const QString abertura = MensagemVersaoAbertura(vrsExe);
    if (!abertura.isEmpty()) {
        Mensagem(abertura, mtInformation, mbOKOnly);
        return false;
    }
    q.setParam("REF", v_.MM());
    q.setParam("TIPO", QStringLiteral("ROTINA"));
    q.abre();
    const QString evento = q.eof() ? QString() : q.valor("EVENTO").toString();
    q.fecha();
    if (evento.toInt() < 2665) {
        Mensagem(
            "Lançamento de Rotina do Mês efetuada com uma versão desatualizada dos Eventos Contábeis (vrs. "
            "lançada " +
                evento + ")!!!\r\rAtualização dos Eventos Contábeis necessária é a vrs 2665 ou superior.",
            mtInformation, mbOKOnly);
        return false;
    }
    return true;
}

// Stale closing postings go before the run; the journal lock is lifted around the deletion only and
// put back on every way out of it.
void TRodadaMensal::apagaEncerramentosAntigos() {
    // Deletes closing postings (IE 33, 34) dated anything other than 31 December of the exercise,
    // within the run's entity scope. The scope's condition is appended to the SQL and its
    // parameters are set before FIM.
    TTravaLiberada trava(QStringLiteral("TDO"), v_.E(), dm_.CONJUNTO);
    TConsulta& s = dm_.sqlAtualiza;
    s.setSql(QStringLiteral("DELETE FROM CONDIA_TCE WHERE IE IN (33,34) AND DATAE <> :FIM") +
             v_.entidade.condicao(QStringLiteral("CONDIA_TCE.UG")));
    s.setParams(v_.entidade.parametros());
    s.setParam("FIM", QDate(v_.ano, 12, 31));
    s.executa();
    trava.repoe();
}

// Looks in turn for companies, budget units and executing units used by the budget tables that
// have no court code. The first query that returns a row shows its message and stops, so any later
// gaps are reported on the next attempt.
bool TRodadaMensal::verificaCodigosZeltra() {
    struct Verificacao {
        const char* sql;
        const char* mensagem;
    };
    static const Verificacao verificacoes[] = {
        {"select * from tabempresa where (tabempresa.empresa in (select empresa from desorc) or  "
         "tabempresa.empresa "
         "in (select empresa from desdis) or  tabempresa.empresa in (select empresa from descon)) and  "
         "tabempresa.codzeltra is null",
         "Existem empresas sem especificação do codigo zeltra fornecido pelo TCE. Entre na opção "
         "\"Configurações "
         "Iniciais\" e informe o codigo Zeltra de cada uma das entidades existentes!"},
        {"SELECT PODER||ORGAO UO,NOME,CODZELTRA,PODER,ORGAO FROM TABORGAO WHERE (PODER||ORGAO IN (SELECT "
         "PODER||ORGAO FROM DESORC) OR        PODER||ORGAO IN (SELECT PODER||ORGAO FROM DESDIS WHERE "
         "EXTRA='N')) "
         "AND TABORGAO.CODZELTRA IS NULL ORDER BY PODER,ORGAO",
         "Existem Unidades Orçamentárias sem especificação do codigo zeltra fornecido pelo TCE. Entre na "
         "opção "
         "\"Configurações Iniciais\" e informe o codigo Zeltra de cada uma das Unidades Orçamentárias "
         "existentes!"},
        {"SELECT * FROM TABUNIDADE WHERE (CODLO IN (SELECT CODLO FROM DESORC) OR CODLO IN (SELECT CODLO FROM "
         "DESDIS WHERE EXTRA='N')) AND TABUNIDADE.CODZELTRA IS NULL ORDER BY PODER,ORGAO,UNIDADE",
         "Existem Unidades Executoras sem especificação do codigo zeltra fornecido pelo TCE. Entre na opção "
         "\"Configurações Iniciais\" e informe o codigo Zeltra de cada uma das Unidades Executoras "
         "existentes!"},
    };
    TConsulta& q = *dm_.query.qrAtualiza;
    for (const Verificacao& v : verificacoes) {
        q.setSql(QString::fromUtf8(v.sql));
        q.abre();
        const bool tem = !q.eof();
        q.fecha();
        if (tem) {
            dm_.MsgDialog(QString::fromUtf8(v.mensagem), kAtencao, FlagsMsg::IconeAviso);
            return false;
        }
    }
    return true;
}

bool TRodadaMensal::verificaPasta() {
    if (dm_.CAM.isEmpty()) {
        dm_.MsgDialog(
            QStringLiteral("O diretório  onde serão salvos os arquivos XML não foi especificado! Entre na "
                           "opção \"Configurações Iniciais\" e  especifique!"),
            kAtencao, FlagsMsg::IconeAviso);
        return false;
    }
    // The second argument lets the same call create the folder after a Yes below; this first call
    // only checks it.
    if (VerificaDiretorio(dm_.CAM, false))
        return true;
    const int r =
        dm_.PerguntaDialog("O diretório " + dm_.CAM +
                               " onde serão salvos os arquivos XML não existe! "
                               "Deseja criar?",
                           kAtencao, FlagsMsg::SimNao | FlagsMsg::IconePergunta | FlagsMsg::SegundoPadrao);
    // A folder that could not be created stops the run as a refusal does, before any phase.
    if (r != FlagsMsg::Sim || !VerificaDiretorio(dm_.CAM, true)) {
        dm_.MsgDialog(
            QStringLiteral("Operação cancelada, devido o diretório onde serão salvos os arquivos xml, não "
                           "existir!"),
            kAtencao, FlagsMsg::IconeAviso);
        return false;
    }
    return true;
}

// Builds a list of queries, each returning a row when a posting's link code lacks its detail or
// contradicts it. The first query with a row shows its message and stops the run.
bool TRodadaMensal::verificaLancamentos() {
    const QString inicio = QStringLiteral("SELECT FIRST 1 A.SEQUENCIA, A.UG, A.IE, A.VINGRUPO, A.VINCODIGO, "
                                          "A.VINCODIGO_DET FROM CONDIA_TCE A WHERE ");
    // Matches a link code whose detail is null or starts with an empty first character.
    const QString semDetalhe = QStringLiteral("AND A.VINCODIGO IS NOT NULL AND (A.VINCODIGO_DET IS NULL OR "
                                              "SUBSTRING(A.VINCODIGO_DET FROM 1 FOR 1) = '') ");
    // E is bound as an integer; em adds MES for the month-bound queries.
    const QVariantMap e{{"E", v_.E().toInt()}};
    QVariantMap em = e;
    em["MES"] = v_.M();
    struct Verificacao {
        QString sql;
        QVariantMap parametros;
        QString mensagem;
    };
    std::vector<Verificacao> lista;
    const QString rotina = QStringLiteral("Efetue novamente o lançamento de rotina para o Mês!!!");
    const QString finalizacao = QStringLiteral("Efetue novamente o lançamento de finalização!!!");
    // January puts the two opening checks before the month's routine check, so they are reported
    // first.
    if (v_.M() == 1) {
        lista.push_back(
            {inicio + "A.IE = 1 AND A.UG = :E " + semDetalhe, e,
             QStringLiteral("Carrega o XML e efetue novamente o lançamento de abertura patrimonial!!!")});
        lista.push_back({inicio + "A.IE = 2 AND A.UG = :E " + semDetalhe, e,
                         QStringLiteral("Efetue novamente o lançamento de abertura orçamentário!!!")});
    }
    if (v_.M() >= 1 && v_.M() <= 12)
        lista.push_back({inicio +
                             "A.IE > 2 AND A.IE < 30 AND A.UG = :E AND EXTRACT(MONTH FROM A.DATAE) = :MES " +
                             semDetalhe,
                         em, rotina});
    // Months 13 and 14 check closing postings (IE 32 and 33, or 34) with no month filter.
    if (v_.M() == 13)
        lista.push_back({inicio + "A.IE IN (32,33) AND A.UG = :E " + semDetalhe, e, finalizacao});
    if (v_.M() == 14)
        lista.push_back({inicio + "A.IE IN (34) AND A.UG = :E " + semDetalhe, e, finalizacao});

    // The final rule check is month-bound up to 12. From 13 on it covers every closing posting (IE
    // 32 and up) of the exercise.
    const QString periodo = v_.M() <= 12 ? QStringLiteral("AND EXTRACT(MONTH FROM A.DATAE) = :MES ")
                                         : QStringLiteral("AND A.IE >= 32 ");
    const QString juncao =
        QStringLiteral("LEFT JOIN VINCODIGO B ON B.VINGRUPO = A.VINGRUPO AND B.VINCODIGO = A.VINCODIGO ");
    const QString regra =
        "SELECT FIRST 1 A.SEQUENCIA FROM CONDIA_TCE A " + juncao +
        "WHERE A.VINCODIGO IS NOT NULL AND A.VINCODIGO_DET IS NOT NULL AND CAST(COALESCE(B.DETALHA_ZELTRA, "
        "A.VINCODIGO) AS INTEGER) <> CAST(A.VINCODIGO_DET AS INTEGER) AND NOT ((A.VINGRUPO IN "
        "('264','265','266','267','268','269')) OR (A.VINGRUPO = '260' AND A.VINCODIGO IN "
        "('701','702','703'))) " +
        periodo + "AND A.UG = :E UNION ALL SELECT FIRST 1 A.SEQUENCIA FROM CONDIA_TCE A " + juncao +
        "WHERE A.VINCODIGO IS NOT NULL AND A.VINCODIGO_DET IS NOT NULL AND ((A.VINGRUPO = '260' AND "
        "A.VINCODIGO = "
        "'701'  AND COALESCE(A.VINCODIGO_DET,'0') <> '7001') OR (A.VINGRUPO = '260' AND A.VINCODIGO = '702' "
        "AND "
        "COALESCE(A.VINCODIGO_DET,'0') <> '7002') OR (A.VINGRUPO = '260' AND A.VINCODIGO = '703' AND "
        "COALESCE(A.VINCODIGO_DET,'0') <> '7003') OR (A.VINGRUPO IN ('264','265','266','267','268','269') "
        "AND "
        "(COALESCE(B.DETALHA_ZELTRA,'2'||A.VINCODIGO) <> A.VINCODIGO_DET and "
        "COALESCE(B.DETALHA_ZELTRA,'0'||A.VINCODIGO) <> A.VINCODIGO_DET) AND NOT (CAST(A.VINCODIGO AS "
        "INTEGER) = 0 "
        "AND CAST(A.VINCODIGO_DET AS INTEGER) = 0)) or (A.VINGRUPO IN ('264','265','266','267','268','269') "
        "AND "
        "substring(A.VINCODIGO FROM 1 FOR 1) NOT IN ('0','1','2','3'))) " +
        periodo + "AND A.UG = :E ";
    // Parameters follow the periodo choice: only the month-bound SQL has :MES.
    lista.push_back({regra, v_.M() <= 12 ? em : e, rotina});

    for (const Verificacao& v : lista) {
        if (consultaRetorna(v.sql, v.parametros)) {
            Mensagem(v.mensagem, mtInformation, mbOKOnly);
            return false;
        }
    }
    return true;
}

// Makes three checks. Rows of this month already stored ask whether to go on. Earlier months still
// unstored are handed to the registry's armazenado callback. Any earlier posting missing its
// counterpart nature stops the run.
bool TRodadaMensal::verificaArmazenados() {
    const TEscopoEntidade& escopo = v_.entidade;
    const QString base =
        QStringLiteral("from descritor a inner join tabempresa b on b.empresa = a.entidade_qorn "
                       "where ");
    QVariantMap p = escopo.parametros();
    p.insert(QStringLiteral("MM"), v_.MM());
    const QString entidade = escopo.condicao(QStringLiteral("a.entidade_qorn"));
    if (consultaRetorna(
            "select a.* " + base +
                "a.armazenado = 'S' and a.mes = :MM and a.exerc = (select cadcli.mexer from cadcli) and "
                "a.tipo in ('CONTABIL', 'CORRENTE') " +
                entidade,
            p)) {
        if (MensagemResposta(
                QStringLiteral("O Mês selecionado esta com o zeltra armazenado, deseja continuar?"),
                mtConfirmation, mbYesNo, mbNo) != mrYes)
            return false;
    }

    // Uses cdsAux directly instead of consultaRetorna, because the first row's CODZELTRA is
    // needed.
    TClientDataSet& aux = *dm_.cds.cdsAux;
    aux.close();
    // Earlier periods still awaiting the court's storing are the ones the screen settles, whatever the
    // scope: the court-code package looks for them among every entity of its code.
    aux.setCommandText("select a.*, b.codzeltra " + base +
                       "coalesce(a.armazenado,'N') = 'N' and a.mes < :MM and a.exerc = (select cadcli.mexer "
                       "from cadcli) and a.tipo in ('CONTABIL', 'CORRENTE') " +
                       entidade);
    aux.setParams(p);
    aux.open();
    const bool anteriores = !aux.isEmpty();
    const QString codigo = anteriores ? aux.asString("CODZELTRA") : QString();
    aux.close();
    // Only the first row's code is passed. Without the callback, this step does nothing.
    if (anteriores && fases_.armazenado)
        fases_.armazenado(dm_, v_.MM(), codigo, dm_.CONJUNTO);

    TConsulta& q = *dm_.query.qrAtualiza;
    q.setSql(
        "select cast(count(a.sequencia) as integer) tot from condia_tce a left join conpla_tce c on c.balco "
        "= "
        "a.balco inner join tabempresa b on b.empresa = a.ug where (a.balco like '3%' or a.balco like '4%') "
        "and (c.especific like '%(30)%' or c.especific like '%(36)%') and a.natcontrapartida is null and "
        "extract(month from a.datae) < :MES" +
        escopo.condicao(QStringLiteral("a.ug")));
    q.setParams(escopo.parametros());
    q.setParam("MES", v_.M());
    q.abre();
    // No row counts as 0, which lets the run go on.
    const int total = q.eof() ? 0 : q.valor("TOT").toInt();
    q.fecha();
    if (total > 0) {
        dm_.adicionaLinhaMemo(
            QStringLiteral("Erro: Existe informações de natureza de contrapartida de VP não "
                           "preenchidas "));
        dm_.ControlaAba(abaErros);
        return false;
    }
    return true;
}

// ---- Stage 2 ----------------------------------------------------------------------------------------

// Registers marked to be sent again this month.
bool TRodadaMensal::temReenvio() {
    // Stops at the first table with a row marked for this month. It queries again on each call,
    // and both cadastros and confirmaArquivosOutraEntidade call it.
    static const char* const tabelas[] = {
        "DESFOR", "DESCON", "VINCODIGO", "CONTRATOS", "CADCONV", "CONTRATOSADITAMENTO", "CADCONVADITAMENTO",
        "DESPES"};
    for (const char* t : tabelas)
        if (consultaRetorna("SELECT FIRST 1 1 FROM " + QString::fromLatin1(t) + " WHERE REENVIO = :M",
                            {{"M", v_.M()}}))
            return true;
    return false;
}

void TRodadaMensal::cadastros() {
    // First pass with 'N'. A cancel after it skips the resend question. The resend pass with 'S'
    // runs only when a register is marked for this month and the user answers Yes.
    fases_.cadastros(dm_, QStringLiteral("N"));
    if (!dm_.CONTINUA())
        return;
    if (temReenvio() &&
        dm_.PerguntaDialog("Deseja Gerar o Arquivo de Reenvio dos Cadastros Contábeis referente ao Mês de " +
                               dm_.escolhas.mesTexto + "?",
                           kAtencao, FlagsMsg::SimNao | FlagsMsg::IconePergunta | FlagsMsg::SegundoPadrao) ==
            FlagsMsg::Sim)
        fases_.cadastros(dm_, QStringLiteral("S"));
}

// Each phase starts only when no cancel stands: a request pending since the last document is asked
// here, once.
void TRodadaMensal::geraDocumentos() {
    // Cadastros runs before the client query is reopened and TFasesRodada is built, so the later
    // phases see fresh client data.
    if (marcado(TDocumentoRodada::Cadastros) && dm_.CONTINUA())
        cadastros();
    dm_.dm().QrCliente.close();
    dm_.dm().QrCliente.open();
    TFasesRodada fases(dm_, fases_, v_);
    const auto contabil = [&] {
        if (marcado(TDocumentoRodada::ContaContabil) && dm_.CONTINUA())
            fases.GerarFaseContaContabil();
    };
    const auto corrente = [&] {
        if (marcado(TDocumentoRodada::ContaCorrente) && dm_.CONTINUA())
            fases.GerarFaseContaCorrente();
    };
    // Month 14 runs current accounts before the ledger; every other month runs the ledger first.
    if (v_.M() == 14) {
        corrente();
        contabil();
    } else {
        contabil();
        corrente();
    }
    if (marcado(TDocumentoRodada::Conciliacao) && dm_.CONTINUA())
        fases.GerarFaseConciliacao();
    if (marcado(TDocumentoRodada::Previdencia) && dm_.CONTINUA())
        fases.GerarFasePrevidencia();
    // The closing-detail check runs when the ledger or current account is marked, except for
    // package type 2. It does not ask CONTINUA.
    if ((marcado(TDocumentoRodada::ContaContabil) || marcado(TDocumentoRodada::ContaCorrente)) &&
        dm_.escolhas.tipoIndice != 2)
        fases.VerificaDetalhamentoEncerramento();
}

// ---- Stage 3 ----------------------------------------------------------------------------------------

// A cancelled or closed run, and one whose bookkeeping fails, leaves the files, the staging, the log rows
// and the balances as it found them. A run that ends with errors keeps the documents it saved, with what
// they staged, for the user to check, and records nothing: the period's bookkeeping rows, their stored
// marks and the journal lock stay as they were. A cancel still pending at the end (it came after the last
// save) is asked here.
void TRodadaMensal::finaliza(TRestauracaoRodada& restauracao) {
    // Branches are tried in order: cancel, logged errors, descriptor failure, success. Only the
    // last discards the restoration record.
    if (!dm_.CONTINUA()) {
        dm_.RegistraCancelamento();
        dm_.alteraLabel({});
        if (restaura(restauracao)) {
            dm_.MsgDialog(QStringLiteral("Operação cancelada pelo usuário!"), kAtencao, FlagsMsg::IconeAviso);
        } else {
            dm_.ControlaAba(abaErros);
            dm_.MsgDialog(QStringLiteral("Operação cancelada pelo usuário, mas nem tudo pôde ser restaurado: "
                                         "verifique os erros encontrados na aba \"Log Erros\"!"),
                          kAtencao, FlagsMsg::IconeAviso);
        }
        return;
    }
    // Logged errors mean the run keeps its saved files, and conserva undoes only what was staged
    // for unsaved ones. No descriptor is written and the journal is not locked.
    if (!dm_.MemoVazio()) {
        const bool tudo = conserva(restauracao);
        // Files are announced only when some were written.
        QString texto =
            dm_.ArquivosGravados > 0
                ? QStringLiteral("Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!")
                : QStringLiteral("Nenhum arquivo foi gerado, verifique os erros encontrados na aba \"Log "
                                 "Erros\"!");
        if (!tudo)
            texto += QStringLiteral("\r\rOs registros gravados para arquivos que não foram gerados não "
                                    "puderam ser todos desfeitos.");
        dm_.MsgDialog(texto, kAtencao, FlagsMsg::IconeAviso);
        dm_.ControlaAba(abaErros);
        return;
    }
    // Package type 2 writes no descriptor rows and goes straight to the success path.
    if (dm_.escolhas.tipoIndice != 2 && !gravaDescritor()) {
        const bool tudo = restaura(restauracao);
        dm_.adicionaLinhaMemo(
            tudo ? QStringLiteral("ERRO: A tabela Descritor não foi gravada: os arquivos e "
                                  "os registros desta geração voltaram ao que eram.")
                 : QStringLiteral("ERRO: A tabela Descritor não foi gravada e nem tudo o que "
                                  "esta geração gravou pôde voltar ao que era."));
        dm_.ControlaAba(abaErros);
        dm_.MsgDialog(tudo ? QStringLiteral("Erro ao Gravar a Tabela Descritor!")
                           : QStringLiteral("Erro ao Gravar a Tabela Descritor!\r\r") + kNemTudoRestaurado,
                      QStringLiteral("Erro"), FlagsMsg::IconeErro);
        return;
    }
    // Recorded: what the run wrote stays, whatever happens from here.
    restauracao.Descarta();
    encerraTela();
    // A month with nothing to send (a fund register without funds) writes no file and says so.
    dm_.MsgDialog(dm_.ArquivosGravados > 0
                      ? QStringLiteral("Arquivos gerados com sucesso!")
                      : QStringLiteral("Nenhum arquivo foi gerado: os documentos marcados não têm dados a "
                                       "enviar no período!"),
                  kAtencao, FlagsMsg::IconeAviso);
    // Warnings leave the run a success; their page is shown so they are read.
    if (dm_.TemAvisos())
        dm_.ControlaAba(abaErros);
    // The journal is locked for the entity only after success, and only when the ledger or current
    // account was marked.
    if (marcado(TDocumentoRodada::ContaContabil) || marcado(TDocumentoRodada::ContaCorrente))
        dm_.TRAVA_DIARIO_ENTIDADE(v_.E());
}

// The put-back shows its progress on the document bar and keeps the screen painting (without taking input:
// it runs inside one span of writes).
bool TRodadaMensal::restaura(TRestauracaoRodada& restauracao) {
    // An empty record has nothing to undo; the screen is still reset so the generate button comes
    // back.
    if (restauracao.vazia()) {
        encerraTela();
        return true;
    }
    // The returned flag is what callers use to add the incomplete-restore notice to their
    // messages.
    const bool tudo = MostraRestauracao(
        dm_.canal(), restauracao.Restaura(dm_.conexao(),
                                          AvancoRestauracao(dm_, QStringLiteral("Restaurando o que a geração "
                                                                                "alterou..."))));
    dm_.alteraLabel({});
    encerraTela();
    return tudo;
}

// The files the run saved stay with what they staged; what was staged for a file that was not saved and
// could not be undone at once goes back now. The last document named above the bars may be one that was
// not written: the label goes.
bool TRodadaMensal::conserva(TRestauracaoRodada& restauracao) {
    // The returned flag decides whether finaliza adds the note about staged records that could not
    // all be undone.
    const bool tudo = MostraRestauracao(
        dm_.canal(),
        restauracao.Conserva(dm_.conexao(),
                             AvancoRestauracao(dm_, QStringLiteral("Desfazendo os registros dos arquivos que "
                                                                   "não foram gravados..."))));
    dm_.alteraLabel({});
    encerraTela();
    return tudo;
}

// Called before the final message so the button is back when it shows; GerarXML's closing scope
// sets the same state again on exit.
void TRodadaMensal::encerraTela() {
    dm_.TimerAtivo(false);
    dm_.mostraBotaoGerar(true);
}

// The period's rows of a kind go in the same transaction as the new ones: a run that never gets here
// leaves them, stored marks included, as they were. The registers and the trial balance cover every
// entity of the court code, the other kinds the run's entity alone.
void TRodadaMensal::apagaDescritor(TDocumentoRodada tipo) {
    // Registers and the ledger delete across the whole scope, which may be every entity of the
    // court code; the other kinds narrow it with soEntidade.
    const TEscopoEntidade escopo =
        tipo == TDocumentoRodada::Cadastros || tipo == TDocumentoRodada::ContaContabil
            ? v_.entidade
            : v_.entidade.soEntidade();
    // Runs on the module connection, inside the transaction gravaDescritor opened, so the deletion
    // commits only together with the new rows.
    TConsulta apaga(dm_.conexao(),
                    QStringLiteral("DELETE FROM DESCRITOR WHERE MES = :MM AND EXERC = :Y AND TIPO = :TIPO") +
                        escopo.condicao(QStringLiteral("DESCRITOR.ENTIDADE_QORN")));
    apaga.setParams(escopo.parametros());
    apaga.setParam("MM", v_.MM());
    apaga.setParam("Y", v_.ano);
    apaga.setParam("TIPO", TipoDescritor(tipo));
    apaga.executa();
}

// One row per entity, period and kind, replacing the period's rows of the kind; all or nothing. A row
// the database refuses is logged with the database's reason.
bool TRodadaMensal::gravaDescritor() {
    dm_.dm().QrCliente.close();
    dm_.dm().QrCliente.open();
    // ERROR counts failures. Each applyUpdates adds what it could not apply, and a caught
    // exception adds one. Any value above zero ends without commit.
    dm_.ERROR = 0;
    QStringList entidades;
    // Entities come from the run's scope: its own entity, or every entity of the court code.
    for (int e : v_.entidade.entidades(dm_.conexao()))
        entidades << QString::number(e);
    TClientDataSet& d = dm_.CdsDescritor;
    d.setTabelaAtualizacao(QStringLiteral("DESCRITOR"));
    // Each log line names the entity and kind in progress when the error came; the catch below
    // passes an empty kind.
    const auto linhaErro = [this](const QString& entidade, const QString& tipo, const QString& motivo) {
        dm_.adicionaLinhaMemo("ERRO: Tabela Descritor da entidade " + entidade + ", mês " + v_.MM() +
                              (tipo.isEmpty() ? QString() : ", tipo " + tipo) + ": " + motivo);
    };
    // The rows commit together or not at all; the dataset's handler is given back on every way out,
    // and the dataset is closed before a transaction of its own rolls back.
    TEscopoTransacao transacao(dm_.conexao());
    struct Escopo {
        TClientDataSet& d;
        decltype(TClientDataSet::onUpdateError) erroAnterior;
        ~Escopo() {
            d.onUpdateError = erroAnterior;
            try {
                d.close();
            } catch (...) {
            }
        }
    } escopo{d, d.onUpdateError};
    // Captured by reference by the error handler, so a refused row is reported with the entity and
    // kind being written at that moment.
    QString entidade, tipoAtual;
    d.onUpdateError = [&](const QString& motivo, const TDeltaRegistro&) {
        linhaErro(entidade, tipoAtual, motivo);
    };
    try {
        for (TDocumentoRodada tipo :
             {TDocumentoRodada::Cadastros, TDocumentoRodada::ContaContabil, TDocumentoRodada::ContaCorrente,
              TDocumentoRodada::Conciliacao, TDocumentoRodada::Previdencia}) {
            if (!marcado(tipo))
                continue;
            tipoAtual = TipoDescritor(tipo);
            // Deleting the kind's rows first means a kind is replaced as a whole, within the open
            // transaction.
            apagaDescritor(tipo);
            for (const QString& e : entidades) {
                entidade = e;
                d.close();
                d.setCommandText(
                    QStringLiteral("SELECT * FROM DESCRITOR WHERE ENTIDADE_QORN = :E AND MES = :MM "
                                   "AND EXERC = :Y AND TIPO = :T"));
                d.setParam("E", entidade.toInt());
                d.setParam("MM", v_.MM());
                d.setParam("Y", v_.ano);
                d.setParam("T", tipoAtual);
                d.open();
                if (!d.isEmpty())
                    continue; // another entity's row of the court code keeps its stored mark
                d.append();
                d.setFieldValue("PK_DESCRITOR", -1);
                d.setFieldValue("ENTIDADE_QORN", entidade.toInt());
                d.setFieldValue("MES", v_.MM());
                d.setFieldValue("EXERC", v_.ano);
                d.setFieldValue("TIPO", tipoAtual);
                // Only ledger and current-account rows start unstored ('N'); verificaArmazenados
                // reads that mark in later runs.
                if (tipo == TDocumentoRodada::ContaContabil || tipo == TDocumentoRodada::ContaCorrente)
                    d.setFieldValue("ARMAZENADO", QStringLiteral("N"));
                d.post();
                // applyUpdates(-1) sends every pending change, and its return is added to the
                // failure count.
                dm_.ERROR += d.applyUpdates(-1);
            }
        }
        // A refused commit is the bookkeeping's failure too, told the same way.
        if (dm_.ERROR == 0)
            transacao.commit();
    } catch (const std::exception& e) {
        // An exception skips the commit; the transaction scope is left to end without it.
        ++dm_.ERROR;
        linhaErro(v_.E(), {}, TextoDoErro(e));
    }
    return dm_.ERROR == 0;
}
