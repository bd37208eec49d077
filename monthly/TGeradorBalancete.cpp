/*
 * Writes the monthly account-balance document. Executa runs gera and afterwards always calls
 * concluiCalculo, which either hands the replaced balance to the run's restorer once the file is
 * saved or puts it back. gera reads the year, sets the period start (closing periods through
 * periodoEncerramento), removes old names and builds the header. It then has the month's balance
 * computed or kept, checks its netting and collects month-14 kept accounts. Finally it writes one
 * XML item per balance row and saves through TGravacaoMensal. ano_, mes_, inicio_, nome_, erro_,
 * salvo_, filtro14_ and anterior_ carry state between these steps.
 */
#include "monthly/TGeradorBalancete.h"
#include "bindings/TDocumentoMensal.h"
#include "bindings/UContasContabeis.h"
#include "core/GravaArquivoXML.h"
#include "core/Relogio.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TRestauracaoRodada.h"
#include "monthly/TDataFinalizacao.h"
#include "monthly/TDmBalanceteZELTRA.h"
#include "monthly/TEscopoEntidade.h"
#include "monthly/TFasesRodada.h"
#include "monthly/TGravacaoMensal.h"
#include "monthly/TdmMensais.h"
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kHifens = QString(74, QLatin1Char('-'));

// An error after the header: the row fails, the log and a box say why, and the run goes on.
struct ErroTratado {};

} // namespace

// The published operation of the monthly data module.
void TdmMensais::ContasContabeis() {
    // A fresh generator per call, so no member state survives from an earlier run.
    TGeradorBalancete(*this).Executa();
}

// The sign decides first: negative gives "C" and positive gives "D". At zero, the chart's D_C is
// used, or failing that the account's first digit, where 2, 4, 6 or 8 give "C". Example: a zero
// balance with a blank D_C on an account starting with "2" gives "C". An empty account gives "D".
QString TGeradorBalancete::NaturezaBalancete(const QString& dc, const QString& balco, TValor saldo) {
    if (saldo < TValor())
        return QStringLiteral("C");
    if (saldo > TValor())
        return QStringLiteral("D");
    if (!dc.trimmed().isEmpty())
        return dc.trimmed();
    const QChar c = balco.isEmpty() ? QChar() : balco.at(0);
    if (c == '2' || c == '4' || c == '6' || c == '8')
        return QStringLiteral("C");
    return QStringLiteral("D");
}

QString TGeradorBalancete::NomeArquivo(const QString& tipo, const QString& anoSchema, int mes,
                                       const QString& nomeMes) {
    // The month is zero-padded: month 3 gives "_03_".
    return tipo + "_" + anoSchema + "_" + QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')) + "_" +
           nomeMes + "_CONTA-CONTABIL_A.XML";
}

// Periods 13 and 14 each have their own schema name; every other month shares one.
QString TGeradorBalancete::NomeSchema(const QString& anoSchema, int mes) {
    if (mes == 13)
        return "ZELTRA_CONTASCONTABEIS_13_" + anoSchema + "_A";
    if (mes == 14)
        return "ZELTRA_CONTASCONTABEIS_14_" + anoSchema + "_A";
    return "ZELTRA_CONTASCONTABEIS_" + anoSchema + "_A";
}

QString TGeradorBalancete::TipoDocumento(const QString& tipo, int mes) {
    if (mes == 13)
        return tipo + "-ENCERRAMENTO-13-CONTA-CONTABIL";
    if (mes == 14)
        return tipo + "-ENCERRAMENTO-14-CONTA-CONTABIL";
    return tipo + "-CONTA-CONTABIL";
}

QVariantMap TGeradorBalancete::parametrosEntidade() const {
    // The package's entity values plus :MES, the set that every balance query here binds.
    QVariantMap p = TEscopoEntidade::DoPacote(dm_).parametros();
    p.insert(QStringLiteral("MES"), mes_);
    return p;
}

// The entity of the run over a balance or journal alias: one local number, every local number of the
// court code, or (package) every entity.
QString TGeradorBalancete::condicaoEntidade(const QString& alias) const {
    return TEscopoEntidade::DoPacote(dm_).condicao(alias + ".UG");
}

void TGeradorBalancete::Executa() {
    // Reset on each call, since concluiCalculo reads it to choose between keeping and restoring.
    salvo_ = false;
    try {
        gera();
    } catch (...) {
        // The replaced balance is dealt with before the exception leaves, and throw; rethrows the
        // same exception object.
        concluiCalculo();
        throw;
    }
    concluiCalculo();
}

void TGeradorBalancete::concluiCalculo() {
    // Empty when no calculation replaced anything, for example when the stored balance was kept.
    if (anterior_.vazio())
        return;
    auto anterior = std::make_shared<TBalanceteAnterior>(std::move(anterior_));
    // The moved-from member is reset explicitly, so a second call finds it empty and returns at
    // once.
    anterior_ = {};
    if (salvo_) {
        // The balance goes with its file: a file a cancel cannot put back keeps it.
        if (dm_.restauracao)
            dm_.restauracao->GuardaRegistros(anterior, CaminhoSaida(dm_.CAM, nome_));
        return;
    }
    // Not saved: the previous balance goes back at once. A failure is only logged, because this
    // may run inside Executa's catch, and a new exception there would replace the one being
    // rethrown.
    try {
        anterior->Restaura(dm_.conexao());
    } catch (const std::exception& e) {
        dm_.adicionaLinhaMemo("ERRO: O balancete recalculado do mês de " + dm_.escolhas.mesTexto +
                              " sem arquivo gravado não voltou ao que era: " + TextoDoErro(e));
    }
}

void TGeradorBalancete::gera() {
    // 1. Year and month.
    TClientDataSet& cliente = dm_.dm().QrCliente;
    cliente.close();
    // Reopened so that MEXER reflects the current client row; it is closed again right after.
    cliente.open();
    ano_ = cliente.asString("MEXER");
    cliente.close();
    // Returns before anything is calculated, so concluiCalculo has nothing to do.
    if (dm_.escolhas.mesTexto.isEmpty()) {
        dm_.MsgDialog(QStringLiteral("Informe o mês de referência!"), kAtencao, FlagsMsg::IconeAviso);
        return;
    }
    mes_ = dm_.Mes();
    const int y = ano_.toInt();
    // For months 1 to 12 the start is the 1st, except January, which starts on the 2nd. Periods 13
    // and 14 get it from the finalization date.
    if (mes_ >= 1 && mes_ <= 12)
        inicio_ = QDate(y, mes_, mes_ == 1 ? 2 : 1);

    // 2. Closing months.
    if ((mes_ == 13 || mes_ == 14) && periodoEncerramento() == Fim::Para)
        return;

    // 3. File.
    apagaNomesAntigos();
    // Old names are removed first, and the current name is recorded before any failure can occur,
    // so that concluiCalculo can pass its path on.
    nome_ = NomeArquivo(dm_.escolhas.tipoTexto, dm_.ANOSCHEMA, mes_, dm_.escolhas.mesTexto);
    dm_.alteraLabel(nome_);
    dm_.processaMensagens();
    dm_.atualizaProgressBar(TBarra::Progresso, -1, 1, false, false);
    // Made before the document's first row: a failed save or a put-back covers every row it lists.
    TGravacaoMensal gravacao(dm_, nome_, mes_, QStringLiteral("XML_CONTABIL"));

    try {
        // 4. Document and header.
        dm_.Insere(QStringLiteral("Descritor"));
        dm_.alteraStatusXML(eslAndamento);
        const QString schema = NomeSchema(dm_.ANOSCHEMA, mes_);
        // Periods 13 and 14 leave SCHEMA_CONTACONT as it was.
        if (mes_ <= 12)
            dm_.SCHEMA_CONTACONT = schema;
        std::unique_ptr<TXMLDocument> doc;
        using namespace UContasContabeis;
        auto* raiz =
            AbreDocumentoMensal<TXMLBalanceteContabilGeral_t>(doc, TDocumentoMensal::Balancete, schema);
        TXMLDescritorContabil_t* d = raiz->Descritor();
        d->SetAnoExercicio(ano_);
        d->SetTipoDocumento(TipoDocumento(dm_.escolhas.tipoTexto, mes_));
        d->SetEntidade(dm_.TCE.trimmed().toInt());
        d->SetMunicipio(dm_.SIAFI);
        d->SetDataCriacaoXML(Hoje().toString(QStringLiteral("yyyy-MM-dd")));
        d->SetMesExercicio(mes_);
        dm_.atualizaProgressBar(TBarra::Progresso, 1, -1, false, false);
        dm_.alteraStatusXML(eslConcluida);
        // A cancel here returns before any calculation, with salvo_ still false.
        if (!dm_.CONTINUA())
            return;

        // 5 and 6. The month's balance, computed or recomputed, and the package's entities.
        if (calculaEVerificaEntidades(mesArmazenado()) == Fim::Para)
            return;
        // 7. Netting.
        verificaSaldos();
        // 8. Zero accounts kept in month 14.
        if (mes_ == 14)
            contasMantidasMes14();

        // 9. Records.
        QVariantMap parametros = parametrosEntidade();
        // Passed by reference because the month-14 filter adds one MANTIDAS parameter per list;
        // the map must be complete before sql binds it.
        const QString consulta = consultaRegistros(parametros);
        dm_.sql(QStringLiteral("ContaContabil"), consulta, parametros);
        TClientDataSet& c = *dm_.cds.QRGERAL;
        // Inactive means the statement failed.
        if (!c.active())
            return; // the statement's failure is already reported on the row and in the log
        bool cancelado = false;
        for (c.first(); !c.eof(); c.next()) {
            dm_.processaMensagens();
            if (!dm_.CONTINUA()) {
                cancelado = true;
                break;
            }
            auto* item = raiz->MovimentoMensal()->Add();
            auto* codigo = ComoTipo<TXMLCodigoContabil_t>(item->AddChild(QStringLiteral("CodigoContabil")));
            codigo->SetContaContabil(c.asString("BALCO"));
            codigo->SetEntidadeCtb(c.fieldByName("CODZELTRA").toInt());
            // Each amount is rounded to two decimals before the final balance is derived. Example:
            // SI 100.00, DB 30.00 and CR 50.00 give SF 80.00, written "80.00" with nature "D".
            const TValor si = c.asValor("SALDO_INICIAL").arredondado(2);
            const TValor cr = c.asValor("CREDI").arredondado(2);
            const TValor db = c.asValor("DEBIT").arredondado(2);
            const TValor sf = si + db - cr; // the stored final balance is not trusted
            const QString dc = c.asString("D_C");
            const QString balco = c.asString("BALCO");
            auto* m = ComoTipo<TXMLMovimentoContabil_t>(item->AddChild(QStringLiteral("MovimentoContabil")));
            // Amounts are written without sign; the sign travels only in the nature fields, so
            // -20.00 is written "20.00" with "C".
            m->SetSaldoInicial((si < TValor() ? -si : si).texto(2));
            m->SetNatInicial(NaturezaBalancete(dc, balco, si));
            m->SetMovimentoCredito(cr.texto(2));
            m->SetMovimentoDebito(db.texto(2));
            m->SetSaldoFinal((sf < TValor() ? -sf : sf).texto(2));
            m->SetNatFinal(NaturezaBalancete(dc, balco, sf));
            dm_.atualizaProgressBar(TBarra::Progresso, c.recNo(), -1, false, false);
        }
        // A cancelled document is incomplete: it never replaces the file under the document's name.
        if (cancelado) {
            dm_.alteraStatusXML(eslFalhou);
            return;
        }

        // 10. Status and saving.
        dm_.alteraStatusXML(erro_ ? eslFalhou : eslConcluida);
        dm_.alteraLabel(QStringLiteral("Salvando Arquivo..."));
        dm_.processaMensagens();
        // A failed save returns with salvo_ false, so concluiCalculo puts the previous balance
        // back.
        if (!gravacao.Grava(*doc))
            return;
        salvo_ = true;
        dm_.alteraLabel(nome_);
    } catch (const std::exception& e) {
        const QString erro = TextoDoErro(e);
        dm_.alteraStatusXML(eslFalhou);
        dm_.adicionaLinhaMemo("ERRO: " + erro);
        dm_.MsgDialog(erro, kAtencao, FlagsMsg::IconeAviso);
    }
}

TGeradorBalancete::Fim TGeradorBalancete::periodoEncerramento() {
    // Closing periods need a finalization date; without one, nothing is calculated.
    const std::optional<QDate> final = DataFinalizacao(dm_.dm().Conexao, TEscopoFinalizacao::DaRodada(dm_));
    if (!final) {
        const QString texto = QStringLiteral("Não foi encontrado nenhum lançamento de finalização! Portanto "
                                             "não será possível calcular o balancete!");
        dm_.adicionaLinhaMemo("ERRO: Não foi encontrado nenhum lançamento de finalização da entidade " +
                              dm_.ENTIDADE.trimmed() + ": o balancete do mês de " + dm_.escolhas.mesTexto +
                              " não foi gerado.");
        dm_.MsgDialog(texto, kAtencao, FlagsMsg::IconeAviso);
        return Fim::Para;
    }
    // The closing balance starts on the day after the finalization date.
    inicio_ = final->addDays(1);

    TClientDataSet& aux = *dm_.cds.cdsAux;
    int quantos = 0;
    try {
        aux.close();
        aux.setCommandText(QStringLiteral(
            "SELECT COUNT(SEQUENCIA) QUANTOS FROM CONDIA_TCE A WHERE A.IE=34 AND A.EVENTO='4.0.0.2' "));
        aux.open();
        quantos = aux.asInteger("QUANTOS");
        aux.close();
    } catch (const std::exception& e) {
        dm_.MsgDialog("O seguinte erro ocorreu:" + TextoDoErro(e), QString(), FlagsMsg::Ok);
        // Rethrown after the box; Executa then finishes the calculation and passes the error on.
        throw;
    }
    if (quantos > 0) {
        dm_.adicionaLinhaMemo(kHifens);
        dm_.adicionaLinhaMemo(
            QStringLiteral("ATENÇÃO: DEVIDO ALGUNS AJUSTES FEITOS PELO TCE NOS BALANCETES DE FINALIZAÇÃO "));
        dm_.adicionaLinhaMemo(
            QStringLiteral("         OS LANÇAMENTOS DE FINALIZAÇÃO DEVEM SER EFETUADOS NOVAMENTE"));
        dm_.adicionaLinhaMemo(
            QStringLiteral("SOLUÇÃO: FINALIZE O DIÁRIO E RECALCULE O BALANCETE DE VERIFICAÇÃO NOVAMENTE"));
        dm_.adicionaLinhaMemo(
            QStringLiteral("         CASO ESSA MENSAGEM NÃO DESAPARECER APÓS A FINALIZAÇÃO DO DIÁRIO E "
                           "RECALCULO DO BALANCETE DE "
                           "VERIFICAÇÃO SERÁ NECESSÁRIO ATUALIZAR O RADEVE E FINALIZAR NOVAMENTE"));
        dm_.adicionaLinhaMemo(kHifens);
        dm_.ControlaAba(abaErros);
        return Fim::Para;
    }
    return Fim::Segue;
}

// The names of earlier versions.
static QStringList NomesAntigos(const TdmMensais& dm) {
    const QString t = dm.escolhas.tipoTexto, a = dm.ANOSCHEMA, m = dm.escolhas.mesTexto;
    return {t + "_CONTASCONTABEIS_" + a + "_A_" + m + ".XML",
            t + "_" + a + "_" + m + "_CONTA-CONTABIL_A.XML"};
}

QStringList TGeradorBalancete::Arquivos(const TdmMensais& dm) {
    // Old names first, then the current one, built from dm.Mes().
    return NomesAntigos(dm) << NomeArquivo(dm.escolhas.tipoTexto, dm.ANOSCHEMA, dm.Mes(),
                                           dm.escolhas.mesTexto);
}

void TGeradorBalancete::apagaNomesAntigos() {
    // Only the older names are deleted here; the current file is left for TGravacaoMensal to
    // replace.
    for (const QString& antigo : NomesAntigos(dm_))
        ApagaArquivoSaida(dm_, CaminhoSaida(dm_.CAM, antigo));
}

bool TGeradorBalancete::mesArmazenado() {
    TConsulta& q = *dm_.query.qrAtualiza;
    const QString entidade =
        dm_.escolhas.tipoIndice == 0 ? condicaoEntidade("A") : QStringLiteral(" AND A.UG <> 0 ");
    q.setSql("SELECT FIRST 1 A.MES FROM CONPLA_TCE_MES A WHERE A.MES = :MES" + entidade);
    const QVariantMap p = parametrosEntidade();
    q.setParams(p);
    q.abre();
    const bool armazenado = !q.eof();
    q.fecha();
    return armazenado;
}

TGeradorBalancete::Fim TGeradorBalancete::calculaEVerificaEntidades(bool armazenado) {
    const QString pergunta =
        "Deseja recalcular o balancete?\rJá foi encontrado um arquivo contendo o calculo do " +
        dm_.escolhas.tipoTexto + " do mês de " + dm_.escolhas.mesTexto +
        "!\rDeseja recalcular antes de gerar o arquivo XML ?";
    const int tipoPergunta = FlagsMsg::SimNao | FlagsMsg::IconePergunta | FlagsMsg::SegundoPadrao;
    // When CONJUNTO is set, the calculation always uses kind 0, whatever tipoIndice says.
    const int tipoCalculo = dm_.CONJUNTO ? 0 : dm_.escolhas.tipoIndice;
    // A calculation stopped by its checks leaves the month as it was: no document is written from it.
    const auto calcula = [&] {
        // Empty on success, otherwise the reason it stopped. anterior_ receives the rows the
        // calculation replaced, for concluiCalculo to handle.
        const QString parada = abreFormBalancete(dm_.dm(), mes_, tipoCalculo, dm_.ENTIDADE, &anterior_);
        if (parada.isEmpty())
            return true;
        dm_.alteraStatusXML(eslFalhou);
        dm_.adicionaLinhaMemo("ERRO: Balancete da entidade " + dm_.ENTIDADE.trimmed() + " do mês de " +
                              dm_.escolhas.mesTexto + " não calculado: " + parada.trimmed());
        dm_.ControlaAba(abaErros);
        return false;
    };
    if (armazenado) {
        // A "No" keeps the stored balance and skips calcula through short-circuit evaluation; a
        // "Yes" whose calculation stops ends the run.
        if (dm_.PerguntaDialog(pergunta, QStringLiteral("Recalcular Balancete?"), tipoPergunta) ==
                FlagsMsg::Sim &&
            !calcula())
            return Fim::Para;
        if (dm_.CONJUNTO)
            return verificaEntidadesDoPacote();
        return Fim::Segue;
    }
    if (!calcula())
        return Fim::Para;
    // A fresh calculation with CONJUNTO set always reports the entities' entries as missing, marks
    // erro_, and goes on only when the user answers "Yes".
    if (!dm_.CONJUNTO)
        return Fim::Segue;
    const QString texto =
        "Não foi encontrado os Lançamentos das Entidades no Balancete, é necessário efetuar a "
        "importação do arquivo XML das Contas Contábeis referente ao Mês de " +
        dm_.escolhas.mesTexto;
    dm_.adicionaLinhaMemo(texto + ".");
    erro_ = true;
    if (dm_.PerguntaDialog(texto + "!!!\rDeseja continuar mesmo assim?", kAtencao, tipoPergunta) !=
        FlagsMsg::Sim)
        return Fim::Para;
    return Fim::Segue;
}

// Lists the active entities (other than TIPO 1) found in any of DESDIS, RECDIS, DESORC, RECORC or
// DESCON. Each one without a balance row for the month is logged, marks erro_, and asks the user
// whether to continue; a "No" stops the document.
TGeradorBalancete::Fim TGeradorBalancete::verificaEntidadesDoPacote() {
    TClientDataSet& aux = *dm_.cds.cdsAux;
    aux.close();
    aux.setCommandText(QStringLiteral(
        "SELECT TABEMPRESA.* FROM TABEMPRESA WHERE (TABEMPRESA.EMPRESA IN (SELECT DISTINCT DESDIS.EMPRESA "
        "FROM "
        "DESDIS) OR TABEMPRESA.EMPRESA IN (SELECT DISTINCT RECDIS.EMPRESA FROM RECDIS) OR TABEMPRESA.EMPRESA "
        "IN "
        "(SELECT DISTINCT DESORC.EMPRESA FROM DESORC) OR TABEMPRESA.EMPRESA IN (SELECT DISTINCT "
        "RECORC.EMPRESA "
        "FROM RECORC) OR TABEMPRESA.EMPRESA IN (SELECT DISTINCT DESCON.EMPRESA FROM DESCON)) AND "
        "TABEMPRESA.TIPO <> 1 AND (TABEMPRESA.DATA_EXT IS NULL or TABEMPRESA.DATA_EXT >= :INICIO ) ORDER BY "
        "TABEMPRESA.EMPRESA ASCENDING"));
    aux.setParam("INICIO", inicio_);
    aux.open();
    TConsulta& q = *dm_.query.qrAtualiza;
    // The statement is set once, and its parameters are rebound for each entity.
    q.setSql(QStringLiteral("SELECT FIRST 1 A.MES FROM CONPLA_TCE_MES A WHERE A.MES = :MES AND A.UG = :UG"));
    const int tipoPergunta = FlagsMsg::SimNao | FlagsMsg::IconePergunta | FlagsMsg::SegundoPadrao;
    for (aux.first(); !aux.eof(); aux.next()) {
        q.setParam("MES", mes_);
        q.setParam("UG", aux.asInteger("EMPRESA"));
        q.abre();
        const bool tem = !q.eof();
        q.fecha();
        if (tem)
            continue;
        const QString texto = "Não foi encontrado os Lançamentos da Entidade " + aux.asString("EMPRESA") +
                              "-" + aux.asString("NOME") +
                              " no Balancete, é necessário efetuar a importação do arquivo XML das Contas "
                              "Contábeis referente ao Mês de " +
                              dm_.escolhas.mesTexto;
        dm_.adicionaLinhaMemo(texto + ".");
        dm_.adicionaLinhaMemo(QString());
        erro_ = true;
        if (dm_.PerguntaDialog(texto + "!!!\rDeseja continuar mesmo assim?", kAtencao, tipoPergunta) !=
            FlagsMsg::Sim) {
            aux.close();
            return Fim::Para;
        }
    }
    aux.close();
    return Fim::Segue;
}

void TGeradorBalancete::verificaSaldos() {
    TConsulta& q = *dm_.query.qrAtualiza;
    const QString entidade =
        dm_.escolhas.tipoIndice == 0 ? condicaoEntidade("A") : QStringLiteral(" AND A.UG<>0 ");
    // Only analytic accounts (TIPO 'A') are summed, at two decimals. The initial balance, credits
    // minus debits, and the final balance must each total zero. Example: credits 1000.00 against
    // debits 999.99 leave 0.01, which reports the movement.
    q.setSql(
        "SELECT CAST(sum(A.saldo_inicial) AS NUMERIC(14,2)) SALDO_INICIAL,CAST(sum(A.credi)-sum(A.debit) AS "
        "NUMERIC(14,2)) MOVIMENTO,CAST(sum(A.saldo_final) AS NUMERIC(14,2)) SALDO_FINAL  FROM CONPLA_TCE_MES "
        "A   INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO   WHERE A.MES=:MES" +
        entidade + " AND B.TIPO = 'A' ");
    const QVariantMap p = parametrosEntidade();
    q.setParams(p);
    q.abre();
    const TValor inicial = q.valorExato("SALDO_INICIAL").arredondado(2);
    const TValor movimento = q.valorExato("MOVIMENTO").arredondado(2);
    const TValor final_ = q.valorExato("SALDO_FINAL").arredondado(2);
    q.fecha();
    const QString sufixo = QStringLiteral(" Entre no diário zeltra, anexos, e confira o balancete!");
    // Only the first nonzero total is reported, and the document still goes on, marked by erro_.
    QString mensagem;
    if (!inicial.zero())
        mensagem = "O total do Saldo inicial do balancete está diferente de zero!" + sufixo;
    else if (!movimento.zero())
        mensagem = "O total do movimento de crédito não confere com o total de movimento de débito!" + sufixo;
    else if (!final_.zero())
        mensagem = "O total do Saldo Final do balancete está diferente de zero!" + sufixo;
    if (mensagem.isEmpty())
        return;
    erro_ = true;
    dm_.MsgDialog(mensagem, QStringLiteral("BALANCETE COM ERROS!!!"), FlagsMsg::IconeErro);
}

// Fills filtro14_ with the month-14 accounts that must be written even when their amounts are
// zero. These are the chart levels above accounts that have month-14 staging rows, and zero
// synthetic accounts whose journal accounts below them still hold a balance.
void TGeradorBalancete::contasMantidasMes14() {
    filtro14_.clear();
    const QVariantMap p = parametrosEntidade();
    // Level codes of the accounts with month-14 current-account rows of the entity.
    const QString g =
        TEscopoEntidade::DoPacote(dm_).condicao(QStringLiteral("Z.ENTIDADE_QORN"), QStringLiteral("G"));
    TClientDataSet& aux = *dm_.cds.cdsAux;
    for (const QString& x : TFasesRodada::TabelasExistentes(dm_)) {
        QStringList partes;
        // Levels N1 to N7 become one column named BALCO through the first alias; UNION drops
        // duplicate codes.
        for (int k = 1; k <= 7; ++k)
            partes << QStringLiteral("SELECT DISTINCT Y.N%1%2 FROM ")
                              .arg(k)
                              .arg(k == 1 ? QStringLiteral(" AS BALCO") : QString()) +
                          x +
                          " Z LEFT JOIN CONPLA_TCE Y ON Y.BALCO = Z.CONTACONTABIL WHERE Z.MES = 14 AND "
                          "Z.EXERC = "
                          "(SELECT CADCLI.MEXER FROM CADCLI) " +
                          g;
        aux.close();
        aux.setCommandText(partes.join(QStringLiteral("UNION ")));
        // The statement has no :MES, since the month is fixed at 14, so that value is not bound.
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            if (it.key() != QLatin1String("MES"))
                aux.setParam(it.key(), it.value());
        aux.open();
        for (aux.first(); !aux.eof(); aux.next()) {
            const QString codigo = aux.fieldByName("BALCO").toString();
            if (!codigo.isEmpty())
                filtro14_.insert(codigo);
        }
        aux.close();
    }

    // Synthetic accounts at zero in month 14 with some journal account below them still open.
    const QString h = dm_.escolhas.tipoIndice == 0 ? condicaoEntidade("A") : QString();
    TConsulta& q = *dm_.query.qrAtualiza;
    q.setSql(
        "SELECT A.BALCO, A.UG FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON B.BALCO = A.BALCO WHERE A.MES "
        "= 14 AND B.tipo = 'S' AND A.SALDO_INICIAL = 0 AND A.CREDI = 0 AND A.DEBIT = 0 AND A.SALDO_FINAL = "
        "0 " +
        h + "ORDER BY A.BALCO ASCENDING ");
    q.setParams(p);
    struct Sintetica {
        QString balco;
        int ug;
    };
    std::vector<Sintetica> sinteticas;
    for (q.abre(); !q.eof(); q.proximo())
        sinteticas.push_back({q.texto("BALCO"), q.valor("UG").toInt()});
    q.fecha();
    // The journal of the run's court code, or of the row's own entity.
    const TEscopoEntidade rodada = TEscopoEntidade::DaRodada(dm_);
    for (const Sintetica& s : sinteticas) {
        QString prefixo = s.balco;
        // Trailing zeros are dropped to form a prefix: "1110000" searches journal accounts like
        // "111%". An all-zero code leaves nothing and is skipped.
        while (prefixo.endsWith(QLatin1Char('0')))
            prefixo.chop(1);
        // Accounts already kept need no journal query.
        if (prefixo.isEmpty() || filtro14_.count(s.balco))
            continue;
        const TEscopoEntidade escopo =
            rodada.porCodigo() ? rodada : TEscopoEntidade(QString::number(s.ug), {}, false);
        aux.close();
        aux.setCommandText("select first 1 a.balco from condia_tce a where a.balco like :PREFIXO" +
                           escopo.condicao(QStringLiteral("A.UG")) +
                           "group by 1 having cast(sum(a.debit) - sum(a.credi) as numeric(14,2)) <> 0 ");
        aux.setParams(escopo.parametros());
        aux.setParam("PREFIXO", prefixo + "%");
        aux.open();
        if (!aux.isEmpty())
            filtro14_.insert(s.balco);
        aux.close();
    }
}

// Month 14 takes a balance row, before any sum, when an amount is not zero at two decimals or its account
// must stay. The kept accounts travel as bound lists "|code|code|", each short enough for one parameter.
QString TGeradorBalancete::filtroMes14(QVariantMap& parametros) const {
    // The single space keeps the SQL around it separated.
    if (mes_ != 14)
        return QStringLiteral(" ");
    QStringList listas{QStringLiteral("|")};
    for (const QString& codigo : filtro14_) {
        // Codes are packed into "|code|code|" lists. A new list is started when the next code
        // would push one past kTamanhoLista, so each list fits the VARCHAR cast below.
        if (listas.last().size() + codigo.size() + 1 > kTamanhoLista)
            listas << QStringLiteral("|");
        listas.last() += codigo.trimmed() + '|';
    }
    QString f = QStringLiteral(" AND ((CAST(A.SALDO_INICIAL AS NUMERIC(18,2)) <> 0 OR CAST(A.CREDI AS "
                               "NUMERIC(18,2)) <> 0 OR CAST(A.DEBIT AS NUMERIC(18,2)) <> 0 OR "
                               "CAST(A.SALDO_FINAL AS NUMERIC(18,2)) <> 0)");
    for (int k = 0; k < listas.size(); ++k) {
        const QString nome = QStringLiteral("MANTIDAS%1").arg(k);
        // The bars on both sides stop "11" from matching inside "|111|".
        f += QStringLiteral(" OR POSITION('|' || TRIM(A.BALCO) || '|' IN CAST(:%1 AS VARCHAR(%2))) > 0")
                 .arg(nome)
                 .arg(kTamanhoLista);
        parametros[nome] = listas[k];
    }
    return f + ") ";
}

// With tipoIndice 0, rows come from the package's entities: summed per court code and account in a
// court-code run, or one per balance row otherwise. Other kinds read every nonzero UG, the same
// way, and add a UNION ALL line per account summed over all entities with code 0. Ordering by
// columns 3 and 2 puts that line first within its account.
QString TGeradorBalancete::consultaRegistros(QVariantMap& parametros) const {
    const QString f = filtroMes14(parametros);
    // Grouping by code follows the run's scope, while the entity condition follows the package's.
    const bool codigo = TEscopoEntidade::DaRodada(dm_).porCodigo();
    const QString entidade = condicaoEntidade(QStringLiteral("A"));
    if (dm_.escolhas.tipoIndice == 0 && codigo)
        return "SELECT A.MES,C.CODZELTRA,A.BALCO, sum(A.SALDO_INICIAL) as saldo_inicial, sum(A.CREDI) as "
               "credi, "
               "sum(A.DEBIT) as debit, sum(A.SALDO_FINAL) as saldo_final, B.D_C,B.TITCO FROM CONPLA_TCE_MES "
               "A  "
               "INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO INNER JOIN TABEMPRESA C ON C.EMPRESA = A.UG WHERE "
               "A.MES=:MES" +
               entidade + f +
               "GROUP BY A.MES,C.CODZELTRA, A.BALCO,B.D_C,B.TITCO ORDER BY A.BALCO,C.CODZELTRA ";
    if (dm_.escolhas.tipoIndice == 0)
        return "SELECT A.*,TABEMPRESA.CODZELTRA,B.D_C,B.TITCO FROM CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B "
               "ON "
               "A.BALCO=B.BALCO LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = A.UG  WHERE A.MES=:MES" +
               entidade + f + "ORDER BY A.BALCO,TABEMPRESA.CODZELTRA ";
    // The month-14 filter is applied inside the sum as well, so filtered rows never reach the
    // total.
    const QString soma =
        "UNION ALL SELECT A.MES,CAST(0 AS INTEGER),A.BALCO, SUM(A.SALDO_INICIAL), SUM(A.CREDI), "
        "SUM(A.DEBIT), SUM(A.SALDO_FINAL), B.D_C,B.TITCO FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON "
        "A.BALCO=B.BALCO where A.MES=:MES and A.UG<>0 " +
        f + "GROUP BY A.MES,A.BALCO,B.D_C,B.TITCO ORDER by 3,2";
    if (codigo)
        return "SELECT A.MES,C.CODZELTRA,A.BALCO, sum(A.SALDO_INICIAL) as saldo_inicial, sum(A.CREDI) as "
               "credi, sum(A.DEBIT) as debit, sum(A.SALDO_FINAL) as saldo_final, B.D_C,B.TITCO FROM "
               "CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO LEFT JOIN TABEMPRESA C ON "
               "C.EMPRESA = A.UG where A.MES=:MES and A.UG<>0 " +
               f + "GROUP BY A.MES,C.CODZELTRA, A.BALCO,B.D_C,B.TITCO " + soma;
    return "SELECT A.MES,C.CODZELTRA,A.BALCO, A.SALDO_INICIAL, A.CREDI, A.DEBIT, A.SALDO_FINAL, "
           "B.D_C,B.TITCO FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO LEFT JOIN "
           "TABEMPRESA C ON C.EMPRESA = A.UG where A.MES=:MES and A.UG<>0 " +
           f + soma;
}
