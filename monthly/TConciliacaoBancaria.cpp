/*
 * Generates the month's bank reconciliation document and marks its accounts as sent. gera fills
 * the descriptor, and estagia rebuilds the month's rows in ADP_CONCILIA and ADP_CONCILIAMOV from
 * the chosen accounts. itens then turns those rows into one XML item per set of bank coordinates
 * and collects marks_ for the accounts that pass the checks; after that the file is saved and the
 * marks are written. The members fim_, MM_, EXERC_, ANO_ and escopo_, set by gera, feed every
 * statement through valores and filtroEntidade, so they must be set before any statement runs. The
 * datasets qrAux and qrAux3 serve several steps in turn.
 */
#include "monthly/TConciliacaoBancaria.h"
#include "bindings/TDocumentoMensal.h"
#include "core/Funcoes.h"
#include "core/Relogio.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TEscopoTransacao.h"
#include "core/TRegistrosAnteriores.h"
#include "core/TRestauracaoRodada.h"
#include "monthly/TGravacaoMensal.h"
#include "monthly/TdmMensais.h"
#include <memory>

using namespace ZELTRA_CONCILIACOESBANCARIASMENSAIS_2013_A;

namespace {

const QString kErroGerar = QStringLiteral("Erro ao Gerar o XML!!!!");
const QString kLinhaContas = QStringLiteral("DomicilioBancario");

// The statements' text only names the run values; they reach the database as parameters.
const QString kPlano = QStringLiteral("AND A.BALCO NOT LIKE '3111%' ");

} // namespace

void TdmMensais::Conciliacao(const QString& DTFIM) {
    // A new generator per call, so marcas_ and the other run members never carry over from an
    // earlier month.
    TConciliacaoBancaria(*this).Conciliacao(DTFIM);
}

TConciliacaoBancaria::TConciliacaoBancaria(TdmMensais& dm) : dm_(dm) {}

// A negative amount moves to the partner type with its sign turned: type 1 with -50 becomes type 2
// with 50, and type 3 with -20 becomes type 4 with 20. Zero and positive amounts pass unchanged. A
// type outside 1 to 4 keeps its number but still has its sign turned.
std::pair<int, TValor> TConciliacaoBancaria::NormalizaAjuste(int tipo, TValor valor) {
    if (valor >= TValor())
        return {tipo, valor};
    // Indexed by type; entry 0 only fills the slot, so types 1 to 4 index the table directly.
    static const int parceiro[] = {0, 2, 1, 4, 3};
    return {tipo >= 1 && tipo <= 4 ? parceiro[tipo] : tipo, -valor};
}

// totais is indexed by adjustment type minus one: types 1 and 2 move the bank balance up and down,
// and types 3 and 4 move the ledger balance. Bank 1000 with totals {100, 30, 0, 0} gives 1070.
TConciliacaoBancaria::TSaldosAjustados
TConciliacaoBancaria::AjustaSaldos(TValor saldoBanco, TValor saldoContabil,
                                   const std::array<TValor, 4>& totais) {
    TSaldosAjustados s;
    s.banco = saldoBanco + totais[0] - totais[1];
    s.contabil = saldoContabil + totais[2] - totais[3];
    return s;
}

QString TConciliacaoBancaria::FormataDiferenca(TValor d) {
    QString texto = d.texto(TValor::kCasas);
    while (texto.endsWith(QLatin1Char('0')))
        texto.chop(1);
    if (texto.endsWith(QLatin1Char('.')))
        texto.chop(1);
    return texto;
}

TDomicilioConciliacao TConciliacaoBancaria::Domicilio(const QString& conta, const QString& contaXml,
                                                      const QString& dvContaXml, const QString& agencia,
                                                      const QString& agenciaXml,
                                                      const QString& dvAgenciaXml) {
    TDomicilioConciliacao d;
    // A filled XML account wins. Its check digit is taken only when it is filled too; otherwise it
    // stays empty, which estagia stores as null.
    if (!contaXml.trimmed().isEmpty()) {
        d.contaXml = contaXml.trimmed();
        if (!dvContaXml.trimmed().isEmpty())
            d.dvContaXml = dvContaXml.trimmed();
    } else {
        const QString c = conta.trimmed();
        // Otherwise the local account is split into a body and a check digit: 12345-x gives 12345
        // (the digits of all but the last character) and X.
        d.contaXml = SomenteNumeros(c.left(c.size() - 1));
        d.dvContaXml = UltimoCaractere(c).toUpper();
    }
    if (!agenciaXml.trimmed().isEmpty()) {
        d.agenciaXml = agenciaXml.trimmed();
        if (!dvAgenciaXml.trimmed().isEmpty())
            d.dvAgenciaXml = dvAgenciaXml.trimmed();
    } else {
        // The agency falls back to its digits. The first four are passed through ZerosEsquerda
        // with 5, and the sixth digit becomes the check digit, or 0 when there are fewer than six
        // digits. So 1234-56 gives the digits 123456, an agency from 1234 and check digit 6, while
        // 1234-5 gives check digit 0.
        const QString digitos = SomenteNumeros(agencia);
        d.agenciaXml = ZerosEsquerda(5, digitos.left(4));
        d.dvAgenciaXml = digitos.size() >= 6 ? digitos.mid(5, 1) : QStringLiteral("0");
    }
    return d;
}

// Only complemento picks the prefix. Year, month and entity follow, joined by underscores, with
// the entity after _ENT_ and .XML at the end, so a complement and a first document of the same
// month get different files.
QString TConciliacaoBancaria::NomeArquivo(bool complemento, const QString& ano, const QString& mm,
                                          const QString& entidade) {
    return (complemento ? QStringLiteral("ZELTRA_CONCILIACAO_COMPLEMENTO_")
                        : QStringLiteral("ZELTRA_CONCILIACAO_")) +
           ano + "_" + mm + "_ENT_" + entidade + ".XML";
}

// ---- Statements ------------------------------------------------------------------------------------

QVariantMap TConciliacaoBancaria::valores() const {
    // The run values go in after the scope's parameters and replace any of the same name; abre and
    // executa then lay their extra values over these in the same way.
    QVariantMap v = escopo_.parametros();
    v.insert({{"MES", MM_}, {"EXERC", EXERC_}, {"DTFIM", fim_}});
    return v;
}

// The accounts of the run's entity, or of every entity of its court code.
QString TConciliacaoBancaria::filtroEntidade(const QString& alias) const {
    return escopo_.condicao(alias + ".EMPRESA");
}

// Closing first drops the rows of the dataset's previous use, since qrAux and qrAux3 serve several
// statements in turn.
void TConciliacaoBancaria::abre(TClientDataSet& c, const QString& sql, const QVariantMap& extra) const {
    c.close();
    c.setCommandText(sql);
    QVariantMap v = valores();
    v.insert(extra);
    c.setParams(v);
    c.open();
}

// Every write of this run goes through dm_.sqlAtualiza, with the run values bound.
void TConciliacaoBancaria::executa(const QString& sql, const QVariantMap& extra) const {
    TConsulta& q = dm_.sqlAtualiza;
    q.setSql(sql);
    QVariantMap v = valores();
    v.insert(extra);
    q.setParams(v);
    q.executa();
}

// Some account of the month already sent: the document is a complement.
bool TConciliacaoBancaria::existeEnviada(bool comFiltroPlano) {
    // With comFiltroPlano, accounts whose BALCO starts with 3111 are left out of the check, as
    // they are left out of staging.
    TClientDataSet& aux = *dm_.cds.qrAux;
    abre(aux,
         "SELECT A.CONTA FROM DESCON A WHERE EXISTS (SELECT Z.CONTA FROM DESCON_CONCILIA Z WHERE Z.CONTA = "
         "A.CONTA AND Z.MES = :MES AND Z.SIT = 'E') " +
             (comFiltroPlano ? kPlano : QString()) + filtroEntidade("A"));
    return !aux.isEmpty();
}

// Once erro_ is set here, gera writes no mark, though it still saves the file.
void TConciliacaoBancaria::falha(const QString& linhaLog) {
    dm_.adicionaLinhaMemo(linhaLog);
    erro_ = true;
}

// ---- The document ----------------------------------------------------------------------------------

// Each step holds its own transaction scope, so any error leaves nothing of this run pending on the
// main connection.
void TConciliacaoBancaria::Conciliacao(const QString& DTFIM) {
    gera(DTFIM);
}

void TConciliacaoBancaria::gera(const QString& DTFIM) {
    TDM& dm = dm_.dm();
    // An empty or malformed date gives an invalid QDate, which is still bound as DTFIM.
    fim_ = QDate::fromString(DTFIM.trimmed(), QStringLiteral("dd.MM.yyyy"));
    // Two digits: month 3 gives 03.
    MM_ = QString::number(dm_.Mes()).rightJustified(2, QLatin1Char('0'));
    if (!dm.QrCliente.active())
        dm.QrCliente.open();
    EXERC_ = dm.QrCliente.asString("MEXER").trimmed();
    // ANO_ is used in the file name and in the posting-date check; it falls back to the exercise
    // when Ano is blank.
    ANO_ = dm_.Ano.trimmed().isEmpty() ? EXERC_ : dm_.Ano.trimmed();
    erro_ = false;

    // The scope must exist before the first statement, since filtroEntidade and valores read it.
    escopo_ = TEscopoEntidade::DaRodada(dm_);
    // This check, with the plan filter, picks the file name and the label. The second check below,
    // made without the filter, picks the descriptor's document type, so the two can disagree when
    // only 3111 accounts were sent.
    const bool complemento = existeEnviada(true);
    dm_.alteraLabel(complemento ? QStringLiteral("Complemento de Conciliação Bancária")
                                : QStringLiteral("Conciliações Bancárias Mensais"));
    // The path is known before staging, so the staged rows can be recorded in the ledger under
    // this file.
    TGravacaoMensal gravacao(dm_, NomeArquivo(complemento, ANO_, MM_, dm_.ENTIDADE.trimmed()), dm_.Mes());
    // The month's earlier file stays until the new one is complete (the writer replaces it whole).
    const QString arquivo = gravacao.caminho();

    std::unique_ptr<TXMLDocument> doc;
    raiz_ = AbreDocumentoMensal<TXMLConciliacoesBancarias_t>(doc, TDocumentoMensal::Conciliacoes,
                                                             dm_.SCHEMA_CONCILIA_MENSAL);

    dm_.atualizaProgressBar(TBarra::Progresso, 0, 1, false, false);
    dm_.Insere(QStringLiteral("Descritor"));
    dm_.alteraStatusXML(eslAndamento);
    raiz_->AddChild(QStringLiteral("Descritor"));
    const bool tipoComplemento = existeEnviada(false);
    TXMLDescritorContabil_t_gen* d = raiz_->Descritor();
    d->SetAnoExercicio(EXERC_);
    d->SetTipoDocumento(tipoComplemento ? QStringLiteral("Complemento de Conciliações Bancárias")
                                        : QStringLiteral("Conciliações Bancárias Mensais"));
    d->SetEntidade(dm_.TCE.trimmed().toInt());
    d->SetMunicipio(dm_.SIAFI);
    d->SetDataCriacaoXML(Hoje().toString(QStringLiteral("yyyy-MM-dd")));
    d->SetMesExercicio(dm_.Mes());
    dm_.atualizaProgressBar(TBarra::Progresso, 1, -1, false, false);
    dm_.alteraStatusXML(eslConcluida);

    // Abortar and SairSemArquivo both end the run here, before any file is saved.
    switch (estagia(arquivo)) {
    case TFimEstagio::Abortar:
    case TFimEstagio::SairSemArquivo:
        return;
    case TFimEstagio::Seguir:
        break;
    }

    // dm_.i, as staging left it, is put back after the items, so the status below is set with that
    // value whatever the items did to it.
    const int linhaContas = dm_.i;
    dm_.processaMensagens();
    if (!dm_.CONTINUA())
        return;
    marcas_.clear();
    // A cancel among the items leaves neither a file nor a mark.
    if (!itens())
        return;
    dm_.i = linhaContas;
    dm_.alteraStatusXML(erro_ ? eslFalhou : eslConcluida);

    // The marks are written once the file is saved, in one span of writes: a failed save leaves the
    // accounts waiting, and marks that fail take the earlier file back. After an error nothing is marked.
    // The run's ledger keeps the earlier file and, once they are written, the marks as they were.
    TEscopoRestauracao restauracao(dm_.restauracao);
    bool gravado = false;
    {
        // The wait window of the save, closed on every way out of it.
        struct Aguarde {
            TdmMensais& m;
            ~Aguarde() { m.fechaAguarde(); }
        } aguarde{dm_};
        dm_.mostraAguarde(QStringLiteral("Salvando Arquivo..."));
        dm_.processaMensagens();
        gravado = gravacao.Grava(*doc);
    }
    if (!gravado || erro_)
        return;
    try {
        // Each account's state is read before it is changed, so the undo holds the values from
        // before this run.
        TEscopoTransacao marcas(dm_.conexao());
        std::vector<TMarcaAnterior> anteriores;
        for (const auto& [local, trava] : marcas_) {
            anteriores.push_back(marcaAnterior(local));
            executa(
                QStringLiteral("UPDATE DESCON_CONCILIA SET SIT = 'E' WHERE CONTA = :CONTA AND MES = :MES "),
                {{"CONTA", local}});
            executa(QStringLiteral("UPDATE DESCON SET TRAVA_CONCILIA = :TRAVA WHERE CONTA = :CONTA "),
                    {{"CONTA", local}, {"TRAVA", trava}});
        }
        marcas.commit();
        // The undo is stored only after the commit, so the ledger never holds an undo for marks
        // that were rolled back.
        restauracao.livro().GuardaDesfazer(
            [anteriores, mes = MM_](TConexao& c) {
                // The marks are put back in reverse order: if an account was marked twice, the
                // state from before its first mark is the one left.
                for (auto it = anteriores.rbegin(); it != anteriores.rend(); ++it)
                    it->repoe(c, mes);
            },
            arquivo);
    } catch (const std::exception& e) {
        // Reached when a mark fails. The file already saved is taken back, so it never stands
        // without its marks.
        const TDesfeito desfeito = restauracao.livro().RestauraArquivo(arquivo);
        // A file taken back is not one of the run's files, nor are the rows staged for it; a file that
        // stays as written keeps them.
        TDesfeito registros;
        if (desfeito.ok) {
            --dm_.ArquivosGravados;
            registros = restauracao.livro().DesfazRegistros(
                dm_.conexao(), arquivo,
                AvancoRestauracao(dm_, QStringLiteral("Desfazendo os registros do arquivo que não foi "
                                                      "gravado...")));
            dm_.alteraLabel({});
        }
        dm_.alteraStatusXML(eslFalhou);
        dm_.adicionaLinhaMemo(
            QStringLiteral("ERRO: As contas do arquivo \"%1\" não foram marcadas como enviadas e "
                           "%2: %3")
                .arg(arquivo,
                     desfeito.ok ? (desfeito.existia ? QStringLiteral("o arquivo anterior foi restaurado")
                                                     : QStringLiteral("o arquivo foi removido"))
                                 : QStringLiteral("o arquivo gerado não pôde ser desfeito"),
                     TextoDoErro(e)));
        // Where the earlier bytes are kept, or why the staged rows stayed.
        if (!desfeito.ok)
            dm_.adicionaLinhaMemo(desfeito.texto);
        if (!registros.ok)
            dm_.adicionaLinhaMemo(registros.texto);
        dm_.MsgDialog(kErroGerar, {}, FlagsMsg::Ok);
    }
}

TConciliacaoBancaria::TMarcaAnterior TConciliacaoBancaria::marcaAnterior(const QString& conta) const {
    // The LEFT JOIN returns the account's row even when the month has no situation row; its SIT is
    // then null. An unknown account gives no row, and both values are null.
    TConsulta q(dm_.conexao(), QStringLiteral("SELECT C.SIT, D.TRAVA_CONCILIA FROM DESCON D LEFT JOIN "
                                              "DESCON_CONCILIA C ON C.CONTA = D.CONTA AND C.MES = :MES "
                                              "WHERE D.CONTA = :CONTA"));
    q.setParam("MES", MM_);
    q.setParam("CONTA", conta);
    q.abre();
    TMarcaAnterior m{conta, q.eof() ? QVariant() : q.valor("SIT"),
                     q.eof() ? QVariant() : q.valor("TRAVA_CONCILIA")};
    q.fecha();
    return m;
}

void TConciliacaoBancaria::TMarcaAnterior::repoe(TConexao& c, const QString& mes) const {
    TConsulta sit(
        c, QStringLiteral("UPDATE DESCON_CONCILIA SET SIT = :SIT WHERE CONTA = :CONTA AND MES = :MES"));
    sit.setParam("SIT", situacao);
    sit.setParam("CONTA", conta);
    sit.setParam("MES", mes);
    // A null situation, as read when the month had no row or an empty SIT, skips this update. The
    // lock is always written back, null included.
    if (!situacao.isNull())
        sit.executa();
    TConsulta bloqueio(c, QStringLiteral("UPDATE DESCON SET TRAVA_CONCILIA = :TRAVA WHERE CONTA = :CONTA"));
    bloqueio.setParam("TRAVA", trava);
    bloqueio.setParam("CONTA", conta);
    bloqueio.executa();
}

// Steps of the accounts: the month's chosen accounts, their balances and their reconciling postings. The
// rows are gathered first; the clean-up and their insert are one span of writes at the end, so a cancel
// leaves the rows stored before.
TConciliacaoBancaria::TFimEstagio TConciliacaoBancaria::estagia(const QString& arquivo) {
    // The chosen accounts: those in CONCILIA's result for the end date, outside BALCO 3111, in the
    // run's scope and waiting (SIT 'S') this month. They are then read from QRGERAL.
    dm_.sql(kLinhaContas,
            "SELECT DISTINCT A.CONTA FROM CONCILIA(:DTFIM) A "
            "INNER JOIN DESCON B ON B.CONTA = A.CONTA "
            "INNER JOIN DESCON_CONCILIA D ON D.CONTA = A.CONTA "
            "WHERE B.BALCO NOT LIKE '3111%' " +
                filtroEntidade("B") +
                "AND D.SIT = 'S' "
                "AND D.MES = :MES "
                "ORDER BY 1 ",
            valores());
    TClientDataSet& geral = *dm_.cds.QRGERAL;
    TClientDataSet& saldos = *dm_.cds.qrAux;
    // Balances per account and group, for groups 0 and 5 only. The loop takes group 0 as the bank
    // balance and group 5 as the ledger balance, with zero when a group is absent.
    abre(saldos,
         "SELECT A.CONTA, A.GRUPO, CAST(SUM(A.SALDO) AS NUMERIC(14,2)) AS SALDO FROM CONCILIA(:DTFIM) A "
         "INNER JOIN DESCON B ON B.CONTA = A.CONTA "
         "WHERE B.BALCO NOT LIKE '3111%' " +
             filtroEntidade("B") + "AND A.GRUPO IN (0,5) GROUP BY A.CONTA, A.GRUPO ");
    dm_.processaMensagens();
    if (!dm_.CONTINUA())
        return TFimEstagio::Abortar;
    // With no chosen account the document becomes a negative declaration, and staging ends with
    // nothing deleted or inserted, so earlier rows of the month stay.
    if (!geral.active() || geral.isEmpty()) {
        raiz_->SetDeclaracaoNegativa(QStringLiteral("Nenhum dado a declarar"));
        dm_.alteraStatusXML(eslConcluida);
        return TFimEstagio::Seguir;
    }

    TClientDataSet& concilia = dm_.CdsConcilia;
    TClientDataSet& mov = dm_.CdsConciliaMov;
    TClientDataSet& descon = dm_.CdsDescon;
    // Opened with a filter on EXERC '-1', these datasets hold the appended rows that applyUpdates
    // inserts later.
    abre(concilia, QStringLiteral("SELECT * FROM ADP_CONCILIA WHERE EXERC = '-1'"));
    abre(mov, QStringLiteral("SELECT * FROM ADP_CONCILIAMOV WHERE EXERC = '-1'"));
    // Every DESCON row, indexed by CONTA for the locate calls here and in item.
    abre(descon, QStringLiteral("SELECT * FROM DESCON"));
    descon.setIndexFieldNames(QStringLiteral("CONTA"));
    TClientDataSet& postagens = *dm_.cds.qrAux3;

    // Nothing has reached the database yet, so dropping the cached appends is all a cancel needs.
    const auto desiste = [&] {
        concilia.cancelUpdates();
        mov.cancelUpdates();
        return TFimEstagio::Abortar;
    };
    QStringList refeitas; // the accounts whose rows of the month are replaced
    for (geral.first(); !geral.eof(); geral.next()) {
        dm_.processaMensagens();
        const QVariant conta = geral.fieldByName("CONTA");
        // The account is listed before the lookup, so an account missing from DESCON still has its
        // month's rows deleted below, but gets none staged.
        refeitas << conta.toString();
        if (!descon.locate(QStringLiteral("CONTA"), {conta}))
            continue;

        concilia.append();
        concilia.setFieldValue("CONTA_QORN", conta.toString());
        concilia.setFieldValue("EXERC", EXERC_);
        concilia.setFieldValue("MES", MM_);
        QString banco = descon.asString("BANCO").trimmed();
        // An invalid bank is staged as 999 and marks the run as failed, which later blocks every
        // mark.
        if (dm_.VALIDA_BANCO(banco)) {
            concilia.setFieldValue("BANCO", banco);
        } else {
            concilia.setFieldValue("BANCO", QStringLiteral("999"));
            dm_.alteraStatusXML(eslFalhou);
            falha("ERRO: MÓDULO CONTAS - CONTA CORRENTE - " + descon.asString("CONTA") + " BANCO INVÁLIDO->" +
                  banco);
        }
        // The XML coordinates are stored on the staged row. itens groups by them, so local
        // accounts with the same coordinates become one item.
        const TDomicilioConciliacao dom = Domicilio(
            descon.asString("CONTA"), descon.asString("CONTA_XML"), descon.asString("DV_CONTA_XML"),
            descon.asString("AGENCIA"), descon.asString("AGENCIA_XML"), descon.asString("DVAGENCIA_XML"));
        concilia.setFieldValue("CONTA_XML", dom.contaXml);
        concilia.setFieldValue("DV_CONTA_XML",
                               dom.dvContaXml.isEmpty() ? QVariant() : QVariant(dom.dvContaXml));
        concilia.setFieldValue("AGENCIA_XML", dom.agenciaXml);
        concilia.setFieldValue("DV_AGENCIA_XML",
                               dom.dvAgenciaXml.isEmpty() ? QVariant() : QVariant(dom.dvAgenciaXml));
        const auto saldo = [&](int grupo) {
            return saldos.locate(QStringLiteral("CONTA;GRUPO"), {conta, grupo}) ? saldos.asValor("SALDO")
                                                                                : TValor();
        };
        concilia.setFieldValue("SALDO_BANCO", QVariant::fromValue(saldo(0)));
        concilia.setFieldValue("SALDO_CONTABIL", QVariant::fromValue(saldo(5)));
        concilia.post();

        dm_.processaMensagens();
        if (!dm_.CONTINUA())
            return desiste();

        // Selects the account's postings outside groups 0 and 5, grouped by date, names and
        // documents. Raw groups 3 and 4 swap numbers. Raw groups 1 and 4 take credit minus debit,
        // and groups 2 and 3 take debit minus credit.
        abre(
            postagens,
            "SELECT A.CONTA, CASE WHEN A.GRUPO = 1 THEN 1 WHEN A.GRUPO = 2 THEN 2 WHEN A.GRUPO = 3 THEN 4 "
            "WHEN A.GRUPO = 4 THEN 3 END AS GRUPO, A.DTLAN, "
            "CASE WHEN A.NTRANSF <> 0 THEN 'DOC N.º '||COALESCE(A.CHEQN, '000000')||' - '||COALESCE(A.NOME, "
            "A.NOMEGRUPO)||' - TRANSF DA CONTA '||COALESCE(EO.CONTA_XML, CAST(E.CONTAORIGEM AS VARCHAR(20)))"
            "||' PARA '||COALESCE(ED.CONTA_XML, CAST(E.CONTADESTINO AS VARCHAR(20))) "
            "WHEN A.ORDPG <> 0 THEN 'DOC.FINANC. '||COALESCE(A.CHEQN, '000000')||' - '||COALESCE(A.NOME, "
            "A.NOMEGRUPO)||' - DOC.FORNECEDOR '||COALESCE(D.INSMF, '000000000000000000')||' - ORDEM PAG. '"
            "||COALESCE(C.ORDPGSEQ, '000000') "
            "ELSE 'DOC N.º '||COALESCE(A.CHEQN, '000000')||' - '||COALESCE(A.NOME, A.NOMEGRUPO) END AS "
            "HISTORICO, "
            "CASE WHEN A.GRUPO IN (1,4) THEN COALESCE(SUM(CAST(COALESCE(A.CREDI,0) AS NUMERIC(18,2))) - "
            "SUM(CAST(COALESCE(A.DEBIT,0) AS NUMERIC(18,2))),0) "
            "ELSE COALESCE(SUM(CAST(COALESCE(A.DEBIT,0) AS NUMERIC(18,2))) - SUM(CAST(COALESCE(A.CREDI,0) AS "
            "NUMERIC(18,2))),0) END AS VALOR "
            "FROM CONCILIA_ZELTRA(:DTFIM) A "
            "INNER JOIN DESCON B ON B.CONTA = A.CONTA "
            "LEFT JOIN ORDPAG C ON C.ORDPG = A.ORDPG "
            "LEFT JOIN DESFOR D ON D.CODIF = C.CODIF "
            "LEFT JOIN TRANSFERENCIA E ON E.NTRANSF = A.NTRANSF "
            "LEFT JOIN DESCON ED ON ED.CONTA = E.CONTADESTINO "
            "LEFT JOIN DESCON EO ON EO.CONTA = E.CONTAORIGEM "
            "WHERE B.BALCO NOT LIKE '3111%' "
            "AND A.GRUPO NOT IN (0,5) "
            "AND A.CONTA = :CONTA "
            "GROUP BY A.CONTA, A.GRUPO, A.NOME, A.NOMEGRUPO, A.DTLAN, A.CHEQN, A.ORDPG, D.INSMF, "
            "E.CONTAORIGEM, E.CONTADESTINO, EO.CONTA_XML, ED.CONTA_XML, A.NTRANSF, C.ORDPGSEQ ",
            {{"CONTA", conta}});
        for (postagens.first(); !postagens.eof(); postagens.next()) {
            dm_.processaMensagens();
            if (!dm_.CONTINUA())
                return desiste();
            // A raw group 1 posting with a debit of 80 and no credit arrives as -80 and is stored
            // as type 2 with 80.
            const auto [tipo, valor] =
                NormalizaAjuste(postagens.asInteger("GRUPO"), postagens.asValor("VALOR"));
            mov.append();
            mov.setFieldValue("CODMOV", 0);
            mov.setFieldValue("CONTA_QORN", conta.toString());
            mov.setFieldValue("EXERC", EXERC_);
            mov.setFieldValue("MES", MM_);
            mov.setFieldValue("TIPO_TAG", tipo);
            mov.setFieldValue("DATA", postagens.fieldByName("DTLAN"));
            mov.setFieldValue("HISTORICO", postagens.asString("HISTORICO").left(255));
            mov.setFieldValue("VALOR", QVariant::fromValue(valor));
            mov.post();
        }
        // The progress bar moves one step per chosen account.
        dm_.atualizaProgressBar(TBarra::Progresso, -1, -1, true, false);
    }

    int recusadas = 0;
    // The database's reason for the first refused row, for the error log.
    QString motivo;
    // The handler captures motivo by reference. The guard clears the handler from both datasets on
    // every way out, so neither keeps a handler pointing to a finished local.
    struct GuardaMotivo {
        TClientDataSet& a;
        TClientDataSet& b;
        ~GuardaMotivo() { a.onUpdateError = b.onUpdateError = nullptr; }
    } guardaMotivo{concilia, mov};
    concilia.onUpdateError = mov.onUpdateError = [&motivo](const QString& m, const TDeltaRegistro&) {
        if (motivo.isEmpty())
            motivo = m;
    };
    {
        TEscopoTransacao transacao(dm_.conexao());
        // The month's staged rows as they stood, for the run's ledger: a cancel puts them back.
        const QString doMes = QStringLiteral("EXERC = :EXERC AND MES = :MES");
        const QVariantMap mes{{"EXERC", EXERC_}, {"MES", MM_}};
        std::shared_ptr<TRegistrosAnteriores> contasAntes, movimentosAntes;
        // The previous rows are read only when there is a ledger, and before the deletes, so they
        // hold the month as it stood.
        if (dm_.restauracao) {
            contasAntes = std::make_shared<TRegistrosAnteriores>(
                TRegistrosAnteriores::Le(dm_.conexao(), QStringLiteral("ADP_CONCILIA"), doMes, mes));
            movimentosAntes = std::make_shared<TRegistrosAnteriores>(
                TRegistrosAnteriores::Le(dm_.conexao(), QStringLiteral("ADP_CONCILIAMOV"), doMes, mes));
        }
        // The deletes come before applyUpdates, so each account's fresh rows replace its old rows
        // of the month; the movements are deleted first.
        for (const QString& conta : refeitas) {
            const QVariantMap daConta{{"CONTA", conta}};
            executa(
                "DELETE FROM ADP_CONCILIAMOV WHERE EXERC = :EXERC AND MES = :MES AND CONTA_QORN = :CONTA ",
                daConta);
            executa("DELETE FROM ADP_CONCILIA WHERE EXERC = :EXERC AND MES = :MES AND CONTA_QORN = :CONTA ",
                    daConta);
        }
        // applyUpdates returns the number of refused rows, and any refusal leaves the transaction
        // without a commit.
        if (concilia.changeCount() > 0)
            recusadas += concilia.applyUpdates(-1);
        if (mov.changeCount() > 0)
            recusadas += mov.applyUpdates(-1);
        if (recusadas == 0) {
            transacao.commit();
            // Put back last first: the movements, then the accounts.
            if (dm_.restauracao) {
                dm_.restauracao->GuardaRegistros(contasAntes, arquivo);
                dm_.restauracao->GuardaRegistros(movimentosAntes, arquivo);
            }
        }
    }
    // The cached rows are dropped and the run aborts: no file is saved and no account is marked.
    if (recusadas > 0) {
        concilia.cancelUpdates();
        mov.cancelUpdates();
        dm_.alteraStatusXML(eslFalhou);
        dm_.adicionaLinhaMemo(QStringLiteral("ERRO: Conciliação Bancária de %1/%2: os registros do mês não "
                                             "puderam ser gravados no banco de dados: %3")
                                  .arg(MM_, EXERC_, motivo));
        dm_.MsgDialog(kErroGerar, {}, FlagsMsg::Ok);
        return TFimEstagio::Abortar;
    }
    return TFimEstagio::Seguir;
}

// One item per bank account (local accounts with the same coordinates are summed), checked and marked.
bool TConciliacaoBancaria::itens() {
    TClientDataSet& contas = *dm_.cds.qrAux;
    // Selects the month's staged rows for waiting accounts in scope, summed per bank, account and
    // agency coordinates. The current qrAux row is what item reads, so item must not reopen qrAux.
    abre(contas, "SELECT A.BANCO, A.CONTA_XML, A.DV_CONTA_XML, A.AGENCIA_XML, A.DV_AGENCIA_XML, "
                 "COALESCE(SUM(CAST(A.SALDO_BANCO AS NUMERIC(14,2))),0) AS SALDO_BANCO, "
                 "COALESCE(SUM(CAST(A.SALDO_CONTABIL AS NUMERIC(14,2))),0) AS SALDO_CONTABIL "
                 "FROM ADP_CONCILIA A INNER JOIN DESCON B ON B.CONTA = A.CONTA_QORN "
                 "INNER JOIN DESCON_CONCILIA C ON C.CONTA = A.CONTA_QORN "
                 "WHERE A.EXERC = :EXERC AND A.MES = :MES " +
                     filtroEntidade("B") + "AND C.SIT = 'S' AND C.MES = :MES GROUP BY 1,2,3,4,5 ");
    bool cancelado = false;
    // A cancelled item stops the loop, and gera then returns before saving.
    for (contas.first(); !contas.eof() && !cancelado; contas.next()) {
        dm_.processaMensagens();
        item(raiz_->Conciliacao()->Add(), cancelado);
    }
    return !cancelado;
}

void TConciliacaoBancaria::item(TXMLConciliacao_t* no, bool& cancelado) {
    TClientDataSet& contas = *dm_.cds.qrAux;
    const QString banco = contas.asString("BANCO").trimmed();
    const QString agencia = contas.asString("AGENCIA_XML").trimmed();
    const QString dvAgencia = contas.asString("DV_AGENCIA_XML").trimmed();
    const QString conta = contas.asString("CONTA_XML").trimmed();
    const QString dvConta = contas.asString("DV_CONTA_XML").trimmed();

    auto* dom = ComoTipo<TXMLContaCorrenteBancaria_t_gen>(no->AddChild(QStringLiteral("DomicilioBancario")));
    dom->SetBanco(banco);
    dom->SetAgencia(agencia);
    if (!dvAgencia.isEmpty())
        dom->SetDVAgencia(dvAgencia);
    dom->SetContaCorrente(conta);
    if (!dvConta.isEmpty())
        dom->SetDVContaCorrente(dvConta);
    const TValor saldoBanco = contas.asValor("SALDO_BANCO");
    const TValor saldoContabil = contas.asValor("SALDO_CONTABIL");
    no->SetSaldoBanco(saldoBanco.texto(2));
    no->SetSaldoContabil(saldoContabil.texto(2));

    // The coordinates' fixed pieces; a blank check digit also matches an empty or null one.
    const QString pecas =
        QStringLiteral("Y.BANCO = :BANCO AND Y.AGENCIA_XML = :AGENCIA AND Y.CONTA_XML = :CONTAXML ") +
        (dvAgencia.isEmpty() ? "AND (Y.DV_AGENCIA_XML = '' OR Y.DV_AGENCIA_XML IS NULL) "
                             : "AND Y.DV_AGENCIA_XML = :DVAGENCIA ") +
        (dvConta.isEmpty() ? "AND (Y.DV_CONTA_XML = '' OR Y.DV_CONTA_XML IS NULL) "
                           : "AND Y.DV_CONTA_XML = :DVCONTA ");
    const QVariantMap coordenadas{{"BANCO", banco},
                                  {"AGENCIA", agencia},
                                  {"CONTAXML", conta},
                                  {"DVAGENCIA", dvAgencia},
                                  {"DVCONTA", dvConta}};
    // Only the accounts of this document: chosen and waiting this month, of the entity (or its court code).
    const QString daRemessa =
        "AND EXISTS (SELECT C.CONTA FROM DESCON_CONCILIA C INNER JOIN DESCON B ON B.CONTA = "
        "C.CONTA WHERE C.CONTA = Y.CONTA_QORN AND C.MES = :MES AND C.SIT = 'S' " +
        filtroEntidade("B") + ") ";

    // Selects the adjustments of the item's accounts, summed per type, date and history, and
    // ordered by type so that elements of one type come together.
    TClientDataSet& ajustes = *dm_.cds.qrAux3;
    abre(ajustes,
         "SELECT Z.TIPO_TAG, Z.HISTORICO, Z.DATA, SUM(Z.VALOR) AS VALOR FROM ADP_CONCILIAMOV Z "
         "INNER JOIN ADP_CONCILIA Y ON Y.CONTA_QORN = Z.CONTA_QORN AND Y.EXERC = Z.EXERC AND Y.MES = Z.MES "
         "WHERE Z.EXERC = :EXERC AND Z.MES = :MES AND " +
             pecas + daRemessa + "GROUP BY Z.TIPO_TAG, Z.DATA, Z.HISTORICO ORDER BY Z.TIPO_TAG ",
         coordenadas);
    // Indexed by type minus one: type 1 writes the first element and type 4 the last.
    static const char* const kElementos[] = {"ValoresCredContabNaoBanco", "ValoresDebContabNaoBanco",
                                             "ValoresCredBancoNaoContab", "ValoresDebBancoNaoContab"};
    std::array<TValor, 4> totais{};
    const int ano = ANO_.toInt();
    for (ajustes.first(); !ajustes.eof(); ajustes.next()) {
        dm_.processaMensagens();
        if (!dm_.CONTINUA()) {
            cancelado = true;
            break;
        }
        const int tipo = ajustes.asInteger("TIPO_TAG");
        // Only types 1 to 4 have an element. Any other type is left out of both the XML and the
        // totals.
        if (tipo < 1 || tipo > 4)
            continue;
        auto* a = ComoTipo<TXMLEventoAjuste_t>(no->AddChild(QString::fromLatin1(kElementos[tipo - 1])));
        const TValor valor = ajustes.asValor("VALOR");
        totais[size_t(tipo - 1)] += valor;
        const QDate data = ajustes.fieldByName("DATA").toDate();
        // A history or date that the document refuses is logged as a failure, and the amount is
        // still written.
        try {
            a->SetHistorico(ajustes.asString("HISTORICO"));
            a->SetData(data.toString(QStringLiteral("yyyy-MM-dd")));
        } catch (const std::exception& e) {
            falha("Erro Histórico Conta: " + conta + "\r Histórico: " + ajustes.asString("HISTORICO") +
                  "\r  Erro: " + QString::fromUtf8(e.what()));
        }
        // A posting dated after ANO_'s year fails the run, but it stays in the item.
        if (data.isValid() && data.year() > ano)
            falha("Erro: A data de lançamento não pode ser superior ao exercício (Conta: " + conta + ")");
        a->SetValor(valor.texto(2));
    }

    // The totals cover only the adjustments read before a cancel. A cancel ends the run without a
    // file, so the check below does not matter then.
    const TSaldosAjustados s = AjustaSaldos(saldoBanco, saldoContabil, totais);
    TClientDataSet& descon = dm_.CdsDescon;
    // DESCON is still closed when staging declared nothing, so it is opened here for the lookups.
    if (!descon.active()) {
        descon.close();
        descon.setCommandText(QStringLiteral("SELECT * FROM DESCON"));
        descon.open();
        descon.setIndexFieldNames(QStringLiteral("CONTA"));
    }
    // The local accounts behind the item: staged this exercise and month and part of this document.
    TClientDataSet& locais = dm_.CdsLocaliza;
    abre(locais,
         "SELECT Y.CONTA_QORN FROM ADP_CONCILIA Y WHERE Y.EXERC = :EXERC AND Y.MES = :MES AND " + pecas +
             daRemessa,
         coordenadas);
    const QString semConta =
        "Ocorreram erros na verificação da Conta Bancária: " + contas.asString("CONTA_XML") + " " +
        contas.asString("DV_CONTA_XML") + ".";
    // When no local account lies behind the coordinates, the item records a failure and queues no
    // mark.
    if (locais.isEmpty()) {
        falha(semConta);
        return;
    }
    // The lock date is built from the exercise, the run's month and UltimoDiaMes for them.
    const QDate trava(EXERC_.toInt(), dm_.Mes(), UltimoDiaMes(dm_.Mes(), EXERC_.toInt()));
    for (locais.first(); !locais.eof(); locais.next()) {
        const QString local = locais.asString("CONTA_QORN").trimmed();
        if (!descon.locate(QStringLiteral("CONTA"), {local.toInt()})) {
            falha(semConta);
            continue;
        }
        // The same adjusted balances serve every local account of the item, so a difference fails
        // once per local account.
        if (!s.confere()) {
            falha("Erro: Existe uma diferença de " + FormataDiferenca(s.banco - s.contabil) +
                  " na Conciliação Bancária da Conta: " + local + ".");
            continue;
        }
        // Only a local account that is found and in balance is queued, and gera writes the queue
        // only when the whole run had no failure.
        marcas_.emplace_back(local, trava);
    }
}
