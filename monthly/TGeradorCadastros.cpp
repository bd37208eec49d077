/*
 * Builds the month's CADASTROS-CONTABEIS document and saves it through a TGravacaoMensal. Gera
 * reads the exercise year, checks that a month was chosen, removes earlier file names, fills the
 * descriptor and then runs every declared section in order through Executa. Each section runs its
 * hooks and query rows, then the rows of an optional set table. All sections share one
 * TContextoCadastros, which holds the month, year, period bounds, resend flag, root element and
 * error flag. A failing row is reported and skipped, while a cancel or an exception ends the
 * document without a save.
 */
#include "monthly/TGeradorCadastros.h"
#include "bindings/TDocumentoMensal.h"
#include "core/Funcoes.h"
#include "core/Relogio.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "monthly/TEscopoEntidade.h"
#include "monthly/TFormatacaoCadastros.h"
#include "monthly/TGravacaoMensal.h"
#include "monthly/TSecoesCadastrosBasicos.h"
#include "monthly/TSecoesCadastrosContratos.h"
#include "monthly/TdmMensais.h"

using namespace ZELTRA_CADASTROSCONTABEIS_2014_A;

namespace {

// Title of the warning dialogs shown by Gera.
const QString kAtencao = QStringLiteral("Atenção");

} // namespace

// ---- Context ------------------------------------------------------------------------------------

QString TContextoCadastros::Operacao(const TClientDataSet& linha) const {
    // In a resend, each row's TIPOREENVIO column names its operation; otherwise every row is an
    // inclusion.
    return reenvio ? linha.asString("TIPOREENVIO") : QStringLiteral("INCLUSAO");
}

void TContextoCadastros::Memo(const QString& texto) {
    dm.adicionaLinhaMemo(texto);
}

QVariantMap TContextoCadastros::Parametros() const {
    // The run's entity-scope parameters plus the period bounds, month and year. These four keys
    // replace any scope parameters with the same names, and a non-numeric year becomes 0.
    QVariantMap p = TEscopoEntidade::DaRodada(dm).parametros();
    p.insert({{"INICIO", primeiroDia}, {"FIM", ultimoDia}, {"MES", mes}, {"ANO", ano.toInt()}});
    return p;
}

QString TContextoCadastros::FiltroEntidade(const QString& coluna) const {
    return TEscopoEntidade::DaRodada(dm).condicao(coluna);
}

int TContextoCadastros::Exercicio() const {
    return dm.dm().Exercicio().toInt();
}

// ---- Sections -----------------------------------------------------------------------------------

const std::vector<TSecaoCadastro>& TGeradorCadastros::Secoes() {
    // Built once, on the first call: basic sections come before contract sections, and Gera runs
    // them in that order.
    static const std::vector<TSecaoCadastro> secoes = [] {
        std::vector<TSecaoCadastro> s;
        TSecoesCadastrosBasicos::Declara(s);
        TSecoesCadastrosContratos::Declara(s);
        return s;
    }();
    return secoes;
}

TGeradorCadastros::TGeradorCadastros(TdmMensais& dm) : dm_(dm) {}

// Opens the section's set table for the two-digit month (for example "03"), ordered by code.
void TGeradorCadastros::AbreConjunto(const TSecaoCadastro& secao, const QString& mm) {
    TClientDataSet& c = dm_.CdsConjunto;
    c.close();
    // The table name comes from the section's declaration, never from data.
    c.setCommandText(QStringLiteral("SELECT * FROM %1 WHERE MES = :MES ORDER BY CODIGO ASCENDING")
                         .arg(QString::fromLatin1(secao.tabelaConjunto)));
    c.setParam("MES", mm);
    c.open();
}

// A value a row cannot give (a date missing, an amount beyond the amount type) fails that register
// alone, named by document, section and row; the document goes on with the next one.
void TGeradorCadastros::linha(TContextoCadastros& ctx, const TSecaoCadastro& secao, int numero,
                              const QString& entidade, const std::function<void()>& escreve) {
    try {
        escreve();
    } catch (const TErroZeltra& e) {
        // Message example: "ERRO: CADASTROS-CONTABEIS - <element>, registro 3 da entidade 12:
        // <text>". The entity part appears only for set rows. Exceptions of other types leave
        // Executa and reach Gera's handler.
        ctx.Erro(QStringLiteral("ERRO: CADASTROS-CONTABEIS - %1, registro %2%3: %4")
                     .arg(QString::fromLatin1(secao.elemento))
                     .arg(numero)
                     .arg(entidade.isEmpty() ? QString() : " da entidade " + entidade, e.mensagem()));
    }
}

bool TGeradorCadastros::Executa(TContextoCadastros& ctx, const TSecaoCadastro& secao) {
    // The month is padded to two digits: 3 becomes "03", and 13 stays "13".
    const QString mm = QString::number(ctx.mes).rightJustified(2, '0');
    // Opened before the hooks, so antes and every query row can read the set table.
    if (dm_.CONJUNTO)
        AbreConjunto(secao, mm);
    if (secao.antes)
        secao.antes(ctx);
    const QString filtro =
        secao.colunaEntidade ? ctx.FiltroEntidade(QString::fromLatin1(secao.colunaEntidade)) : QString();
    dm_.sql(QString::fromLatin1(secao.elemento), secao.consulta(ctx, filtro), ctx.Parametros());
    dm_.alteraStatusXML(eslAndamento);
    // Reset for each section, so the status set below reflects only this section's rows.
    ctx.erro = false;

    TClientDataSet& linhas = *dm_.cds.QRGERAL;
    // An inactive result yields no rows, but aposLinhas and the set rows still run.
    if (linhas.active()) {
        int n = 0;
        for (linhas.first(); !linhas.eof(); linhas.next()) {
            dm_.processaMensagens();
            // A section left half-way never reaches the file: the document stops with it.
            if (secao.cancela == TCancelaSecao::Pergunta && !dm_.CONTINUA())
                return false;
            ++n;
            linha(ctx, secao, n, {}, [&] { secao.linha(ctx, linhas, dm_.CdsConjunto); });
            dm_.atualizaProgressBar(TBarra::Progresso, n, -1, false, false);
        }
    }
    if (secao.aposLinhas)
        secao.aposLinhas(ctx);
    if (dm_.CONJUNTO) {
        TClientDataSet& conjunto = dm_.CdsConjunto;
        int m = 0;
        for (conjunto.first(); !conjunto.eof(); conjunto.next()) {
            // Set rows are numbered from 1 on their own and named by their ENTIDADE_QORN entity.
            linha(ctx, secao, ++m, conjunto.asString("ENTIDADE_QORN"),
                  [&] { secao.linhaConjunto(ctx, conjunto); });
            dm_.atualizaProgressBar(TBarra::Progresso, -1, -1, true, false);
        }
        conjunto.close();
    }
    // A section is marked failed when any of its rows set ctx.erro, even though it still returns
    // true.
    dm_.alteraStatusXML(ctx.erro ? eslFalhou : eslConcluida);
    if (secao.aposSecao)
        secao.aposSecao(ctx);
    // True means the section reached its end; failed rows do not stop the document.
    return true;
}

// ---- The document -------------------------------------------------------------------------------

bool TGeradorCadastros::Gera(const QString& Reenvio) {
    TDM& dm = dm_.dm();
    // The query is closed and reopened so the year is read fresh. MEXER is trimmed before use.
    dm.QrCliente.close();
    dm.QrCliente.open();
    TContextoCadastros ctx(dm_);
    ctx.ano = dm.QrCliente.asString("MEXER").trimmed();
    dm.QrCliente.close();
    // With ANOSCHEMA "2014" the schema name is ZELTRA_CADASTROSCONTABEIS_2014_A.
    const QString schema = "ZELTRA_CADASTROSCONTABEIS_" + dm_.ANOSCHEMA + "_A";

    // With no month text nothing is written; only the year has been read so far.
    if (dm_.escolhas.mesTexto.isEmpty()) {
        dm_.MsgDialog(QStringLiteral("Informe o mês de referência!"), kAtencao, FlagsMsg::IconeAviso);
        return false;
    }
    // Only exactly "S" selects a resend.
    ctx.reenvio = Reenvio == QLatin1String("S");
    ctx.mes = dm_.Mes();
    const int ano = ctx.ano.toInt();
    ctx.primeiroDia = TFormatacaoCadastros::PrimeiroDia(ctx.mes, ano);
    ctx.ultimoDia = TFormatacaoCadastros::UltimoDia(ctx.mes, ano);
    // Earlier names of this month's file are removed before the new name is written.
    for (const QString& antigo : TFormatacaoCadastros::NomesAntigos(dm_.escolhas.tipoTexto, dm_.ANOSCHEMA,
                                                                    dm_.escolhas.mesTexto, ctx.reenvio))
        ApagaArquivoSaida(dm_, CaminhoSaida(dm_.CAM, antigo));
    const QString nome = TFormatacaoCadastros::NomeArquivo(dm_.escolhas.tipoTexto, dm_.ANOSCHEMA, ctx.mes,
                                                           dm_.escolhas.mesTexto, ctx.reenvio);

    dm_.alteraLabel(nome);
    dm_.processaMensagens();
    dm_.atualizaProgressBar(TBarra::Progresso, -1, 1, false, false);
    // Made before the document's first row: a failed save or a put-back covers every row it lists.
    TGravacaoMensal gravacao(dm_, nome, ctx.mes, {}, 2);

    try {
        dm_.Insere(QStringLiteral("Descritor"));
        dm_.alteraStatusXML(eslAndamento);
        std::unique_ptr<TXMLDocument> doc;
        ctx.raiz = AbreDocumentoMensal<TXMLCadastrosContabeis_t>(doc, TDocumentoMensal::Cadastros, schema);
        dm_.alteraStatusXML(eslConcluida);

        TXMLDescritor_t_gen* d = ctx.raiz->Descritor();
        d->SetAnoExercicio(TFormatacaoCadastros::Inteiro(ctx.ano));
        d->SetTipoDocumento(QStringLiteral("CADASTROS-CONTABEIS"));
        d->SetEntidade(TFormatacaoCadastros::Inteiro(dm_.TCE));
        d->SetMunicipio(dm_.SIAFI);
        d->SetDataCriacaoXML(Hoje().toString(QStringLiteral("yyyy-MM-dd")));
        dm_.atualizaProgressBar(TBarra::Progresso, -1, -1, false, true);

        // Supplier documents are normalised once a year, before any section reads them.
        if (ctx.mes == 1 && !dm_.CARREGA_XML)
            dm_.CORRIGE_DOCUMENTOS_FORNECEDORES();

        // CONTINUA is checked before each section. A false result from it or from a section
        // returns false without calling Grava.
        for (const TSecaoCadastro& secao : Secoes())
            if (!dm_.CONTINUA() || !Executa(ctx, secao))
                return false;

        // The registers are the children of ListaCadastros.
        return gravacao.Grava(*doc);
    } catch (const std::exception& e) {
        // Any std::exception from opening, filling or saving marks the status failed, is logged to
        // the memo and shown in a dialog. Gera then returns false.
        const QString erro = TextoDoErro(e);
        dm_.alteraStatusXML(eslFalhou);
        dm_.adicionaLinhaMemo("ERRO: " + erro);
        dm_.MsgDialog(erro, kAtencao, FlagsMsg::IconeAviso);
    }
    return false;
}

// The result of Gera is not used here.
void TdmMensais::cadastros(const QString& Reenvio) {
    TGeradorCadastros(*this).Gera(Reenvio);
}
