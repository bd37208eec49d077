#include "monthly/current_accounts/TConstrutorRegistroCC.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TEscopoTransacao.h"
#include "core/TRegistrosAnteriores.h"
#include "core/TRestauracaoRodada.h"
#include "monthly/TdmMensais.h"
#include <algorithm>
#include <memory>
#include <utility>

namespace {

const QString kJuncoes =
    QStringLiteral("FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONDIA_TCE.BALCO=CONPLA_TCE.BALCO "
                   "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_TCE.UG ");
// The kind's accounts of the chart drive the read: the outer join makes the journal the inner stream,
// found by account, entity and date (IX_CONDIA_TCE_BALCO_UG), instead of every journal line being joined
// to the chart. The WHERE of every statement repeats the journal conditions, which drops the accounts
// without lines, so the rows are those of the inner join.
QString juncoesPorConta(const QString& condicaoDiario) {
    return QStringLiteral("FROM CONPLA_TCE LEFT JOIN CONDIA_TCE ON CONDIA_TCE.BALCO=CONPLA_TCE.BALCO") +
           condicaoDiario + QStringLiteral(" INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_TCE.UG ");
}
const QString kSaldo = QStringLiteral(
    "CAST(SUM(CONDIA_TCE.DEBIT) AS NUMERIC(14,2)) - CAST(SUM(CONDIA_TCE.CREDI) AS NUMERIC(14,2))");

QString textosIE(bool curtos) {
    return curtos
               ? QStringLiteral(
                     "CASE WHEN CONDIA_TCE.IE = '1' THEN 'SALDO DE BALANÇO' WHEN CONDIA_TCE.IE = '2' THEN "
                     "'LANÇ.INICIAL ORÇAMENTARIO' WHEN CONDIA_TCE.IE = '4' THEN 'LANÇ.ROTINA MENSAL' WHEN "
                     "CONDIA_TCE.IE = '10' THEN 'INDEP.EXECUÇÃO (MENSAL)' WHEN CONDIA_TCE.IE = '32' THEN "
                     "'INDEP.EXECUÇÃO (13º)' WHEN CONDIA_TCE.IE = '33' THEN 'LANÇ.ROTINA 13º' WHEN "
                     "CONDIA_TCE.IE = '34' THEN 'LANÇ.ROTINA 14º' END AS IE")
               : QStringLiteral(
                     "CASE WHEN CONDIA_TCE.IE = '1' THEN 'SALDO DE BALANÇO' WHEN CONDIA_TCE.IE = '2' THEN "
                     "'LANÇAMENTO INICIAL ORÇAMENTARIO' WHEN CONDIA_TCE.IE = '4' THEN 'LANÇAMENTO DE ROTINA "
                     "MENSAL' WHEN CONDIA_TCE.IE = '10' THEN 'INDEPENDENTE DA EXECUÇÃO (MENSAL)' WHEN "
                     "CONDIA_TCE.IE = '32' THEN 'INDEPENDENTE DA EXECUÇÃO (13º)' WHEN CONDIA_TCE.IE = '33' "
                     "THEN 'LANÇAMENTO DE ROTINA 13º' WHEN CONDIA_TCE.IE = '34' THEN 'LANÇAMENTO DE ROTINA "
                     "14º' END AS IE");
}

QString dicaDetalhamento(int mes) {
    const bool final_ = mes >= 13;
    return QStringLiteral("SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO ZELTRA, CLIQUE NO MENU \"") +
           (final_ ? QStringLiteral("LANÇAMENTO FINAL") : QStringLiteral("LANÇAMENTO ROTINA")) +
           QStringLiteral("\", \rEM SEGUIDA NA OPÇÃO \"") +
           (final_ ? QStringLiteral("AJUSTE DE DETALHAMENTO NO 13º <TODOS>")
                   : QStringLiteral("AJUSTE DE DETALHAMENTO <TODOS>")) +
           QStringLiteral("\" \rE EFETUE OS ACERTOS");
}

} // namespace

TConstrutorRegistroCC::TConstrutorRegistroCC(TdmMensais& mensais, const TPeriodoContasCorrentes& periodo,
                                             TXMLCCListaContasCorrentes_t& contasCorrentes, bool& erroTag,
                                             const QString& arquivo)
    : m_(mensais), p_(periodo), e_(periodo.entidade.resolvida(mensais.dm().Conexao)),
      contasCorrentes_(contasCorrentes), erroTag_(erroTag), arquivo_(arquivo) {}

void TConstrutorRegistroCC::adiciona(const QString& texto) {
    m_.adicionaLinhaMemo(texto);
}

QVariantMap TConstrutorRegistroCC::valores() const {
    QVariantMap valores = p_.parametros;
    valores.insert(e_.parametros());
    valores.insert(QStringLiteral("MES"), p_.mm());
    valores.insert(QStringLiteral("EXERC"), p_.exercicio());
    valores.insert(QStringLiteral("REFERENCIA"), p_.referencia);
    if (t_)
        valores.insert(QStringLiteral("ESPECIFIC"), t_->especific());
    return valores;
}

void TConstrutorRegistroCC::liga(TConsulta& q) const {
    q.setParams(valores());
}

QString TConstrutorRegistroCC::condicaoPeriodo() const {
    return QStringLiteral("(1=1") + p_.filtroDataPeriodo + p_.filtroPeriodo + p_.filtroConta +
           QStringLiteral(")");
}

QString TConstrutorRegistroCC::juncoesPeriodo() const {
    return juncoesPorConta(QStringLiteral(" AND ") + condicaoPeriodo());
}

QString TConstrutorRegistroCC::linhasDoMes(const QString& alias) const {
    const QString a = alias.isEmpty() ? QString() : alias + QStringLiteral(".");
    return e_.condicaoGravadas(a + QStringLiteral("ENTIDADE_QORN")) + QStringLiteral(" AND ") + a +
           QStringLiteral("EXERC = :EXERC AND ") + a + QStringLiteral("MES = :MES");
}

// The entity column of the grouped statements: local numbers, or court codes in the court-code run.
QString TConstrutorRegistroCC::colunaEntidade() const {
    return e_.colunaDiario();
}

QString TConstrutorRegistroCC::naturezaSql(const QString& saldo) const {
    return QStringLiteral("CASE WHEN (") + saldo + QStringLiteral(") < 0 THEN 'C' WHEN (") + saldo +
           QStringLiteral(") > 0 THEN 'D' WHEN SUBSTRING(G.BALCO FROM 1 FOR 1) IN ('1','3','5','7') THEN 'D' "
                          "WHEN SUBSTRING(G.BALCO FROM 1 FOR 1) IN ('2','4','6','8') THEN 'C' END");
}

TLinhaRegistroCC TConstrutorRegistroCC::linha(const TConsulta& q) const {
    TLinhaRegistroCC l;
    const auto& campos = q.campos();
    for (size_t i = 0; i < campos.size(); ++i) {
        const QString nome = campos[i].nome.toUpper();
        l.valores.insert(nome, q.valor(int(i)));
        switch (campos[i].tipo) {
        case TTipoCampo::Inteiro:
        case TTipoCampo::Inteiro64:
        case TTipoCampo::Decimal:
        case TTipoCampo::Real:
            l.quantias.insert(nome, q.valorExato(int(i)));
            break;
        default:
            break;
        }
    }
    if (l.valores.contains(QStringLiteral("UG")))
        l.ug = l.texto(QStringLiteral("UG"));
    else
        l.ug = l.texto(e_.porCodigo() ? QStringLiteral("ENTIDADE_ZELTRA") : QStringLiteral("ENTIDADE_QORN"));
    return l;
}

bool TConstrutorRegistroCC::Executa(const TTipoRegistroCC& tipo) {
    t_ = &tipo;
    invertido_ = false;
    linhaNaLista_ = false;
    linhaLista_ = -1;
    estagiadas_ = 0;
    if (tipo.primeiroPasso && !tipo.primeiroPasso(*this))
        return false;
    if (m_.GERA_ISOLADO)
        listaCamposVazios();
    if (tipo.continuaAntesDoDetalhamento && !m_.CONTINUA())
        return false;
    if (m_.VERIFICA_DETALHAMENTO && !tipo.semDetalhamento)
        listaDetalhamentoZerado();
    if (tipo.antesEstagio)
        tipo.antesEstagio(*this);
    TEstagio estagio = TEstagio::NaoGravado;
    if (m_.GERA_ISOLADO && m_.gravatabela) {
        estagio = estagia();
        for (const QString& aviso : std::exchange(avisos_, {}))
            m_.MsgDialog(aviso, QStringLiteral("Atenção"), FlagsMsg::IconeAviso);
        if (estagio == TEstagio::Cancelado)
            return false;
    }
    // Rows this run could not refresh are not written as the month's.
    if ((m_.CONJUNTO || m_.GERA_ISOLADO) && estagio != TEstagio::Recusado)
        geraItens(estagio);
    if (tipo.ultimoPasso)
        tipo.ultimoPasso(*this);
    m_.alteraStatusXML(erroTag_ ? eslFalhou : eslConcluida);
    if (invertido_) {
        if (tipo.dicaInvertido)
            adiciona(tipo.dicaInvertido(p_.mes));
        adiciona(kReguaAsterisco);
        adiciona({});
        adiciona({});
    }
    return true;
}

// Postings of the kind's accounts in the period without a mandatory column.
void TConstrutorRegistroCC::listaCamposVazios() {
    QStringList colunas, nulos;
    for (const auto& c : t_->obrigatorias) {
        if (c.nome != QLatin1String("BALCO") && c.nome != QLatin1String("UG"))
            colunas << c.expressao() + QStringLiteral(" ") + c.nome;
        if (c.selecionaNulo)
            nulos << QStringLiteral("(") + c.expressao() + QStringLiteral(" IS NULL)");
    }
    TConsulta q(
        m_.dm().Conexao,
        QStringLiteral("SELECT CONDIA_TCE.SEQUENCIA, CONDIA_TCE.EVENTO, CONDIA_TCE.GRUPO, ") +
            textosIE(t_->textosIECurtos) +
            QStringLiteral(", CONDIA_TCE.DISCRI, CONDIA_TCE.BALCO, CONDIA_TCE.UG") +
            (colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas.join(QStringLiteral(", "))) +
            QStringLiteral(" FROM CONPLA_TCE LEFT JOIN CONDIA_TCE ON CONDIA_TCE.BALCO=CONPLA_TCE.BALCO AND "
                           "CONDIA_TCE.DATAE >= :INICIO AND CONDIA_TCE.DATAE <= :FIM") +
            p_.filtroEntidade +
            QStringLiteral(" LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_TCE.UG ") + t_->juncoes +
            QStringLiteral(" WHERE CONPLA_TCE.ESPECIFIC LIKE :ESPECIFIC ") + p_.filtroConta +
            QStringLiteral(" ") + p_.filtroVerific +
            QStringLiteral("AND CONDIA_TCE.DATAE >= :INICIO AND CONDIA_TCE.DATAE <= :FIM AND (") +
            nulos.join(QStringLiteral(" OR ")) + QStringLiteral(") ORDER BY 1,2,3"));
    liga(q);
    q.abre();
    if (q.eof()) {
        erroTag_ = false;
        return;
    }
    erroTag_ = true;
    adiciona(kReguaIgual);
    adiciona(t_->tituloErro());
    for (; !q.eof(); q.proximo()) {
        const TLinhaRegistroCC l = linha(q);
        adiciona({});
        adiciona({});
        adiciona(QStringLiteral("TIPO DE LANÇAMENTO: ") + l.texto("IE").trimmed() +
                 QStringLiteral(" -- EVENTO: ") + l.texto("EVENTO") + QStringLiteral(" -- GRUPO: ") +
                 l.texto("GRUPO") + QStringLiteral(" -- CONTROLE: ") + l.texto("SEQUENCIA"));
        adiciona(QStringLiteral("HISTÓRICO: ") + l.texto("DISCRI"));
        adiciona(kReguaTraco);
        for (const auto& c : t_->obrigatorias)
            if (l.vazio(c.nome))
                adiciona(QStringLiteral("**Campo ") + c.rotulo + QStringLiteral(" (") +
                         (c.mostrado.isEmpty() ? c.nome : c.mostrado) +
                         QStringLiteral(") não pode ser vazio"));
    }
    adiciona(kReguaIgual);
}

// Detail rows that still hold a balance under accounts whose total is zero (closing months).
void TConstrutorRegistroCC::listaDetalhamentoZerado() {
    QStringList chaves;
    for (const auto& c : t_->chaves)
        chaves << c.expressao();
    const QString ug = colunaEntidade();
    const QString grupo =
        ug + QStringLiteral(",") + chaves.join(QStringLiteral(",")) + QStringLiteral(",CONDIA_TCE.BALCO");
    QStringList selecao;
    for (const auto& c : t_->chaves)
        selecao << c.expressao() + QStringLiteral(" ") + c.nome;
    // The zero-total accounts go in as a subquery, so no journal value is spliced into the text.
    TConsulta q(
        m_.dm().Conexao,
        QStringLiteral("SELECT ") + ug + QStringLiteral(" AS UG,") + selecao.join(QStringLiteral(",")) +
            QStringLiteral(",CONDIA_TCE.BALCO,") + kSaldo + QStringLiteral(" AS SALDO ") + kJuncoes +
            t_->juncoes + QStringLiteral(" WHERE CONPLA_TCE.ESPECIFIC LIKE :ESPECIFIC ") +
            p_.filtroDetalhamento +
            QStringLiteral(" AND CONDIA_TCE.BALCO IN (SELECT CONDIA_TCE.BALCO FROM CONDIA_TCE INNER JOIN "
                           "CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO WHERE "
                           "CONPLA_TCE.ESPECIFIC LIKE :ESPECIFIC ") +
            p_.filtroDetalhamento + QStringLiteral(" GROUP BY CONDIA_TCE.BALCO HAVING ") + kSaldo +
            QStringLiteral(" = 0) GROUP BY ") + grupo + QStringLiteral(" HAVING ") + kSaldo +
            QStringLiteral(" <> 0 ORDER BY CONDIA_TCE.BALCO,") + ug +
            (chaves.isEmpty() ? QString() : QStringLiteral(",") + chaves.join(QStringLiteral(","))));
    liga(q);
    q.abre();
    if (q.eof())
        return;
    erroTag_ = true;
    adiciona({});
    adiciona(kReguaIgual);
    adiciona(t_->tituloDetalhamento());
    adiciona(QStringLiteral("OBS: OS DETALHAMENTOS ABAIXO DEVEM SER ZERADOS "));
    adiciona({});
    for (; !q.eof(); q.proximo()) {
        const TLinhaRegistroCC l = linha(q);
        adiciona(t_->linhaDetalhamento(l) + QStringLiteral(" == SALDO: ") + l.quantia("SALDO"));
    }
    adiciona({});
    adiciona(t_->dicaDetalhamento ? t_->dicaDetalhamento(p_.mes) : dicaDetalhamento(p_.mes));
    adiciona(kReguaIgual);
    adiciona({});
}

// The sums before the period and the period sums of every current account in one grouped pass over the
// journal; only accounts with postings in the period are kept.
QString TConstrutorRegistroCC::sqlAgrupamento(const TTipoRegistroCC& tipo) {
    t_ = &tipo;
    return sqlAgrupado();
}

QString TConstrutorRegistroCC::sqlEstagio(const TTipoRegistroCC& tipo) {
    t_ = &tipo;
    return sqlEstagio();
}

QString TConstrutorRegistroCC::sqlAgrupado() const {
    const QString ug = colunaEntidade();
    QStringList chaves, selecao;
    for (const auto& c : t_->chaves) {
        chaves << c.expressao();
        selecao << c.expressao() + QStringLiteral(" ") + c.nome;
    }
    const QString antes =
        QStringLiteral("(CONDIA_TCE.DATAE<:INICIO") + p_.filtroAnterior + QStringLiteral(")");
    const QString periodo = condicaoPeriodo();
    auto soma = [](const QString& quando, const QString& coluna, const QString& nome) {
        return QStringLiteral("SUM(CASE WHEN ") + quando + QStringLiteral(" THEN ") + coluna +
               QStringLiteral(" ELSE 0 END) ") + nome;
    };
    return QStringLiteral("SELECT ") + ug + QStringLiteral(" AS UG,") +
           (selecao.isEmpty() ? QString() : selecao.join(QStringLiteral(",")) + QStringLiteral(",")) +
           QStringLiteral("CONDIA_TCE.BALCO,") +
           soma(antes, QStringLiteral("CONDIA_TCE.DEBIT"), QStringLiteral("AD")) + QStringLiteral(",") +
           soma(antes, QStringLiteral("CONDIA_TCE.CREDI"), QStringLiteral("AC")) + QStringLiteral(",") +
           soma(periodo, QStringLiteral("CONDIA_TCE.DEBIT"), QStringLiteral("PD")) + QStringLiteral(",") +
           soma(periodo, QStringLiteral("CONDIA_TCE.CREDI"), QStringLiteral("PC")) + QStringLiteral(" ") +
           juncoesPorConta(QStringLiteral(" AND CONDIA_TCE.DATAE<=:FIM") + p_.filtroEntidade) + t_->juncoes +
           QStringLiteral(" WHERE CONPLA_TCE.ESPECIFIC LIKE :ESPECIFIC AND CONDIA_TCE.DATAE<=:FIM") +
           p_.filtroEntidade + QStringLiteral(" AND (") + antes + QStringLiteral(" OR ") + periodo +
           QStringLiteral(") GROUP BY ") + ug + QStringLiteral(",") +
           (chaves.isEmpty() ? QString() : chaves.join(QStringLiteral(",")) + QStringLiteral(",")) +
           QStringLiteral("CONDIA_TCE.BALCO HAVING SUM(CASE WHEN ") + periodo +
           QStringLiteral(" THEN 1 ELSE 0 END) > 0");
}

// INSERT ... SELECT over the grouped rows.
QString TConstrutorRegistroCC::sqlEstagio() const {
    const QString agrupado = sqlAgrupado();
    const QString abertura = QStringLiteral("(G.AD - G.AC)");
    const QString credito = p_.zeraAnterior() ? QStringLiteral("G.PC") : QStringLiteral("(G.PC - G.AC)");
    const QString debito = p_.zeraAnterior() ? QStringLiteral("G.PD") : QStringLiteral("(G.PD - G.AD)");
    const QString final_ = QStringLiteral("(") + abertura + QStringLiteral(" + ") + debito +
                           QStringLiteral(" - ") + credito + QStringLiteral(")");
    const QString entidades = e_.colunasGravadas(QStringLiteral("G.UG"));
    QStringList colunas, expressoes, ordem;
    for (const auto& c : t_->colunas) {
        colunas << c.coluna;
        expressoes << c.expressao;
    }
    if (t_->ordenaPorConta)
        ordem << QStringLiteral("G.BALCO") << QStringLiteral("G.UG");
    else
        ordem << QStringLiteral("G.UG");
    for (const auto& c : t_->chaves)
        ordem << QStringLiteral("G.") + c.nome;
    if (!t_->ordenaPorConta)
        ordem << QStringLiteral("G.BALCO");
    const QString extra =
        colunas.isEmpty() ? QString() : colunas.join(QStringLiteral(",")) + QStringLiteral(",");
    const QString valores =
        expressoes.isEmpty() ? QString() : expressoes.join(QStringLiteral(",")) + QStringLiteral(",");
    return QStringLiteral("INSERT INTO ") + t_->tabela() + QStringLiteral(" (CODIGO,PK_") + t_->tabela() +
           QStringLiteral(",ENTIDADE_QORN,ENTIDADE_ZELTRA,MES,EXERC,") + extra +
           QStringLiteral("CONTACONTABIL,SALDOINICIAL,NATINICIAL,MOVIMENTOCREDITO,MOVIMENTODEBITO,SALDOFINAL,"
                          "NATFINAL) SELECT 0,-1,") +
           entidades + QStringLiteral(",CAST(:MES AS VARCHAR(2)),CAST(:EXERC AS VARCHAR(4)),") + valores +
           QStringLiteral("G.BALCO,ABS") + abertura + QStringLiteral(",") + naturezaSql(abertura) +
           QStringLiteral(",") + credito + QStringLiteral(",") + debito + QStringLiteral(",ABS") + final_ +
           QStringLiteral(",") + naturezaSql(final_) + QStringLiteral(" FROM (") + agrupado +
           QStringLiteral(") G ") +
           (t_->estagiaSe.isEmpty() ? QString()
                                    : QStringLiteral("WHERE ") + t_->estagiaSe + QStringLiteral(" ")) +
           QStringLiteral("ORDER BY ") + ordem.join(QStringLiteral(","));
}

// The month's rows of the storing entity are replaced in one span of writes: the clean-up, the staging,
// the kind's own step, the read of the staged rows with their previous balances and the checks, then the
// drop of rows staged under another entity and the purge. The checks only write the log, so the span lets
// no event in and asks nothing: a cancel pending before it is settled first, and one that is pending at
// its end rolls it back and is settled outside it ("No" runs the span again). A cancel or a refusal
// leaves the rows of the previous run in place; once the span is committed, the run's ledger keeps
// those rows, so that a run cancelled later puts them back.
// Inside a transaction already open, the owner of that one decides.
TConstrutorRegistroCC::TEstagio TConstrutorRegistroCC::estagia() {
    TConexao& conexao = m_.dm().Conexao;
    const bool externa = conexao.emTransacao();
    const auto cancelado = [this] {
        adiciona(t_->tituloErro().trimmed() + QStringLiteral(" - GERAÇÃO CANCELADA PELO USUÁRIO: ") +
                 mantidas());
        return TEstagio::Cancelado;
    };
    if (!m_.CONTINUA())
        return cancelado();
    m_.atualizaProgressBar(TBarra::Progresso, -1, 0, false, false);
    m_.Insere(t_->legenda());
    linhaLista_ = m_.i;
    linhaNaLista_ = true;
    m_.alteraStatusXML(eslAndamento);
    try {
        for (;;) {
            if (!m_.CONTINUA())
                return cancelado();
            avisos_.clear();
            TEscopoTransacao transacao(conexao);
            TRegistrosAnteriores anteriores;
            if (m_.restauracao)
                anteriores = TRegistrosAnteriores::Le(conexao, t_->tabela(), linhasDoMes(), valores());
            apaga(linhasDoMes());
            TConsulta insere(conexao, sqlEstagio());
            liga(insere);
            estagiadas_ = insere.executa();
            if (t_->passoProprio)
                t_->passoProprio(*this);
            gravadas_ = leLinhas();
            m_.atualizaProgressBar(TBarra::Progresso, -1, estagiadas_, false, false);
            if (!verificaLinhas(gravadas_))
                continue; // rolled back: the cancel is settled outside the span
            if (qsizetype(gravadas_.size()) < estagiadas_)
                apagaOutrasEntidades();
            if (t_->apagaZerados) {
                apagaZerados();
                std::erase_if(gravadas_, [](const TLinhaRegistroCC& l) {
                    return l.valor(QStringLiteral("SALDOINICIAL")).zero() &&
                           l.valor(QStringLiteral("MOVIMENTOCREDITO")).zero() &&
                           l.valor(QStringLiteral("MOVIMENTODEBITO")).zero() &&
                           l.valor(QStringLiteral("SALDOFINAL")).zero();
                });
            }
            transacao.commit();
            if (m_.restauracao) {
                m_.restauracao->GuardaRegistros(std::make_shared<TRegistrosAnteriores>(std::move(anteriores)),
                                                arquivo_);
            }
            m_.ERROR = 0;
            return TEstagio::Gravado;
        }
    } catch (const TErroBanco& e) {
        gravadas_.clear();
        if (externa)
            throw;
        m_.ERROR = 1;
        estagiadas_ = 0;
        adiciona(t_->erroGravacao);
        adiciona(QStringLiteral("ERRO: ") + e.mensagem());
        adiciona(t_->tituloErro().trimmed() + QStringLiteral(" - ERRO: ") + mantidas());
        erroTag_ = true;
        return TEstagio::Recusado;
    }
}

// A delete from the kind's table, its values bound as the staging binds them.
void TConstrutorRegistroCC::apaga(const QString& condicao) {
    TConsulta q(m_.dm().Conexao,
                QStringLiteral("DELETE FROM ") + t_->tabela() + QStringLiteral(" WHERE ") + condicao);
    liga(q);
    q.executa();
}

// The rows this span staged under another entity than the storing one (the court-code run's other
// entities): they are not the month's rows of this file.
void TConstrutorRegistroCC::apagaOutrasEntidades() {
    apaga(QStringLiteral("EXERC = :EXERC AND MES = :MES AND NOT (") +
          e_.condicaoGravadas(QStringLiteral("ENTIDADE_QORN")) +
          QStringLiteral(") AND RDB$RECORD_VERSION = CURRENT_TRANSACTION"));
}

// The closing line of a stop or a refusal: whose rows of which month were kept.
QString TConstrutorRegistroCC::mantidas() const {
    QString entidade;
    if (e_.todas())
        entidade = QStringLiteral("DE TODAS AS ENTIDADES");
    else if (e_.porCodigo())
        entidade = QStringLiteral("DA ENTIDADE ") + e_.gravacao().toString() +
                   QStringLiteral(" (CÓDIGO DO TRIBUNAL ") + e_.codigo() + QStringLiteral(")");
    else
        entidade = QStringLiteral("DA ENTIDADE ") + e_.entidade();
    return QStringLiteral("AS CONTAS CORRENTES ") + entidade + QStringLiteral(" NO MÊS ") + p_.mm() +
           QStringLiteral("/") + p_.exercicio() + QStringLiteral(" NÃO FORAM REGRAVADAS (") + t_->tabela() +
           QStringLiteral("); FICAM AS DA GERAÇÃO ANTERIOR!");
}

// The staged rows of the storing entity in CODIGO order (sorted here: an ORDER BY would walk the whole
// table's CODIGO index), each with the final balance of the latest earlier stored period
// that holds the same current account (SALDO_ANTERIOR, absent when none does).
std::vector<TLinhaRegistroCC> TConstrutorRegistroCC::leLinhas() {
    TConsulta q(m_.dm().Conexao, sqlLinhas());
    liga(q);
    std::vector<TLinhaRegistroCC> linhas;
    for (q.abre(); !q.eof(); q.proximo())
        linhas.push_back(linha(q));
    q.fecha();
    std::stable_sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) {
        return a.valores.value(QStringLiteral("CODIGO")).toLongLong() <
               b.valores.value(QStringLiteral("CODIGO")).toLongLong();
    });
    saldosAnteriores(linhas);
    return linhas;
}

std::vector<TLinhaRegistroCC> TConstrutorRegistroCC::linhasVerificadas(const TTipoRegistroCC& tipo) {
    t_ = &tipo;
    return leLinhas();
}

QString TConstrutorRegistroCC::sqlLinhas() const {
    return QStringLiteral("SELECT T.* FROM ") + t_->tabela() + QStringLiteral(" T WHERE ") +
           linhasDoMes(QStringLiteral("T"));
}

namespace {

// One value of a comparison key: equal keys are the values SQL's IS NOT DISTINCT FROM finds equal (text
// without its trailing blanks).
void parteChave(QString& chave, const QVariant& v) {
    chave += QChar(0x1F);
    if (v.isNull()) {
        chave += QChar(0x01);
        return;
    }
    if (v.metaType() == QMetaType::fromType<TValor>())
        chave += QString::number(v.value<TValor>().escalado());
    else if (v.typeId() == QMetaType::QDate)
        chave += QString::number(v.toDate().toJulianDay());
    else {
        QString texto = v.toString();
        qsizetype fim = texto.size();
        while (fim > 0 && texto.at(fim - 1) == QLatin1Char(' '))
            --fim;
        chave += QStringView(texto).left(fim);
    }
}

} // namespace

// The earlier periods are read one at a time, newest first, each through the staging table's index of
// entity, exercise and month. A row takes the stored row of the latest period that matches it (the lowest
// CODIGO within that period): its ledger account, its entity when the kind compares it, and the staging
// columns the kind compares. A stored row whose ledger account has no row left to look up is passed over
// before its key is made. The walk stops when every row looked up has its match or the earliest stored
// exercise is read.
void TConstrutorRegistroCC::saldosAnteriores(std::vector<TLinhaRegistroCC>& linhas) const {
    if (!m_.verificasaldo)
        return;
    QStringList todas;
    for (const auto& c : t_->colunas)
        todas << c.coluna;
    // The key after the ledger account: the entity when the kind compares it, then the compared columns.
    const auto resto = [this](const QStringList& comparadas, auto&& valor) {
        QString k;
        if (t_->comparaEntidade)
            parteChave(k, valor(QStringLiteral("ENTIDADE_QORN")));
        for (const QString& c : comparadas)
            parteChave(k, valor(c));
        return k;
    };
    // Rows to look up, by ledger account, then by the columns they compare and the rest of their key.
    struct TGrupo {
        QStringList comparadas;
        QHash<QString, std::vector<size_t>> porChave;
    };
    QHash<QString, std::vector<TGrupo>> pendentes;
    qsizetype faltam = 0;
    QStringList lidas{QStringLiteral("CONTACONTABIL"), QStringLiteral("SALDOFINAL")};
    if (t_->comparaEntidade)
        lidas << QStringLiteral("ENTIDADE_QORN");
    for (size_t i = 0; i < linhas.size(); ++i) {
        const TLinhaRegistroCC& l = linhas[i];
        // Only an opening the checks compare is looked up: a new current account opens at zero.
        if (!t_->comparaAberturaZerada && l.valor(QStringLiteral("SALDOINICIAL")).zero())
            continue;
        const QStringList comparadas = t_->comparadas ? t_->comparadas(l) : todas;
        QString conta;
        parteChave(conta, l.valores.value(QStringLiteral("CONTACONTABIL")));
        auto& grupos = pendentes[conta];
        auto grupo = std::find_if(grupos.begin(), grupos.end(),
                                  [&](const TGrupo& g) { return g.comparadas == comparadas; });
        if (grupo == grupos.end())
            grupo = grupos.insert(grupos.end(), TGrupo{comparadas, {}});
        grupo->porChave[resto(comparadas, [&l](const QString& c) { return l.valores.value(c); })].push_back(
            i);
        ++faltam;
        for (const QString& c : comparadas)
            if (!lidas.contains(c))
                lidas << c;
    }
    if (faltam == 0)
        return;
    const QString entidade =
        t_->comparaEntidade ? e_.condicaoGravadas(QStringLiteral("A.ENTIDADE_QORN")) + QStringLiteral(" AND ")
                            : QString();
    // The earliest stored exercise bounds the walk; with one entity bound, read through its index.
    const bool umaEntidade = t_->comparaEntidade && !e_.todas();
    TConsulta primeiro(m_.dm().Conexao, QStringLiteral("SELECT FIRST 1 A.EXERC FROM ") + t_->tabela() +
                                            QStringLiteral(" A WHERE ") + entidade +
                                            QStringLiteral("1=1 ORDER BY ") +
                                            (umaEntidade ? QStringLiteral("A.ENTIDADE_QORN, ") : QString()) +
                                            QStringLiteral("A.EXERC"));
    liga(primeiro);
    primeiro.abre();
    if (primeiro.eof())
        return;
    bool ok = false;
    const int exercicioInicial = primeiro.texto(QStringLiteral("EXERC")).trimmed().toInt(&ok);
    primeiro.fecha();
    if (!ok)
        return;
    // No ORDER BY: the engine would walk the whole table in CODIGO order for every period. Within a
    // period the lowest CODIGO of a key wins, as it would in that order.
    lidas << QStringLiteral("CODIGO");
    TConsulta q(m_.dm().Conexao, QStringLiteral("SELECT ") + lidas.join(QLatin1Char(',')) +
                                     QStringLiteral(" FROM ") + t_->tabela() + QStringLiteral(" A WHERE ") +
                                     entidade +
                                     QStringLiteral("A.EXERC = :EXERC_ANTERIOR AND A.MES = :MES_ANTERIOR"));
    liga(q);
    // The read's columns by position, resolved once.
    QHash<QString, int> posicao;
    const auto valorLido = [&q, &posicao](const QString& c) { return q.valor(posicao.value(c)); };
    struct TAchada {
        qint64 codigo;
        QVariant saldo;
        TValor exato;
    };
    // The period's matches, by account, group and the rest of the key.
    QHash<QString, QHash<size_t, QHash<QString, TAchada>>> achadas;
    for (int exercicio = p_.referencia.year(); exercicio >= exercicioInicial && faltam > 0; --exercicio)
        for (int mes = 14; mes >= 1 && faltam > 0; --mes) {
            const QDate data = mes >= 13 ? QDate(exercicio, 12, 31) : QDate(exercicio, mes, 1);
            if (data >= p_.referencia)
                continue;
            q.setParam(QStringLiteral("EXERC_ANTERIOR"), QString::number(exercicio));
            q.setParam(QStringLiteral("MES_ANTERIOR"),
                       QString::number(mes).rightJustified(2, QLatin1Char('0')));
            q.abre();
            if (posicao.isEmpty())
                for (const QString& c : lidas)
                    posicao.insert(c, q.indiceCampo(c));
            const int colunaConta = posicao.value(QStringLiteral("CONTACONTABIL"));
            const int colunaCodigo = posicao.value(QStringLiteral("CODIGO"));
            const int colunaSaldo = posicao.value(QStringLiteral("SALDOFINAL"));
            QString conta;
            for (; !q.eof(); q.proximo()) {
                conta.clear();
                parteChave(conta, q.valor(colunaConta));
                const auto grupos = pendentes.constFind(conta);
                if (grupos == pendentes.cend())
                    continue;
                const qint64 codigo = q.valor(colunaCodigo).toLongLong();
                for (size_t g = 0; g < grupos->size(); ++g) {
                    const TGrupo& grupo = (*grupos)[g];
                    QString chave = resto(grupo.comparadas, valorLido);
                    if (!grupo.porChave.contains(chave))
                        continue;
                    auto& daChave = achadas[conta][g];
                    const auto antes = daChave.constFind(chave);
                    if (antes != daChave.cend() && antes->codigo <= codigo)
                        continue;
                    daChave.insert(std::move(chave),
                                   TAchada{codigo, q.valor(colunaSaldo), q.valorExato(colunaSaldo)});
                }
            }
            q.fecha();
            // The period's matches end the search of their rows; an account with every row matched is
            // passed over from here on.
            for (auto daConta = achadas.cbegin(); daConta != achadas.cend(); ++daConta) {
                auto grupos = pendentes.find(daConta.key());
                for (auto g = daConta->cbegin(); g != daConta->cend(); ++g) {
                    auto& porChave = (*grupos)[g.key()].porChave;
                    for (auto a = g->cbegin(); a != g->cend(); ++a) {
                        const auto linhasDaChave = porChave.find(a.key());
                        for (size_t i : *linhasDaChave) {
                            linhas[i].valores.insert(QStringLiteral("SALDO_ANTERIOR"), a->saldo);
                            linhas[i].quantias.insert(QStringLiteral("SALDO_ANTERIOR"), a->exato);
                        }
                        faltam -= qsizetype(linhasDaChave->size());
                        porChave.erase(linhasDaChave);
                    }
                }
                if (std::all_of(grupos->cbegin(), grupos->cend(),
                                [](const TGrupo& g) { return g.porChave.isEmpty(); }))
                    pendentes.erase(grupos);
            }
            achadas.clear();
        }
}

// Checks of the staged rows: keys the row lacks, balances against the account's nature and against
// the latest earlier stored period. They write the log and the bar only; false when a cancel is pending.
bool TConstrutorRegistroCC::verificaLinhas(const std::vector<TLinhaRegistroCC>& linhas) {
    int posicao = 0;
    for (const TLinhaRegistroCC& l : linhas) {
        if (m_.CANCELA())
            return false;
        const auto avisos = [&] {
            if (t_->avisosLinha)
                for (const QString& aviso : t_->avisosLinha(l, p_.mes))
                    adiciona(aviso);
        };
        if (t_->avisosPrimeiro)
            avisos();
        if (t_->errosLinha)
            for (const QString& erro : t_->errosLinha(l)) {
                adiciona(erro);
                erroTag_ = true;
            }
        if (!t_->avisosPrimeiro)
            avisos();
        // A row without the entity's court code, or stored under another entity, never reaches the file.
        if (l.valor("ENTIDADE_ZELTRA").zero()) {
            adiciona(t_->tituloErro().trimmed() + QStringLiteral(" - ERRO: ENTIDADE ") +
                     l.texto("ENTIDADE_QORN") + QStringLiteral(" SEM CÓDIGO DO TRIBUNAL (CONTA: ") +
                     l.texto("CONTACONTABIL") + QStringLiteral(")!"));
            erroTag_ = true;
        }
        if (m_.SaldoInvertido(l.texto("CONTACONTABIL"), l.texto("NATFINAL"), l.valor("SALDOFINAL"))) {
            adiciona(t_->invertido(l));
            erroTag_ = true;
            invertido_ = true;
        }
        const bool compara = t_->comparaAberturaZerada || !l.valor("SALDOINICIAL").arredondado(2).zero();
        if (m_.verificasaldo && compara) {
            if (!l.valores.value(QStringLiteral("SALDO_ANTERIOR")).isNull()) {
                const TValor ant = l.valor(QStringLiteral("SALDO_ANTERIOR")).arredondado(2);
                if (ant != l.valor("SALDOINICIAL").arredondado(2)) {
                    adiciona(t_->diferente(l, ant.texto(2)));
                    erroTag_ = true;
                }
            } else if (!l.valor("SALDOINICIAL").arredondado(2).zero()) {
                adiciona(t_->naoEncontrado(l));
                erroTag_ = true;
            }
        }
        m_.atualizaProgressBar(TBarra::Progresso, ++posicao, -1, false, false);
    }
    // Rows staged under another entity than the storing one are dropped before the commit.
    if (posicao < estagiadas_) {
        adiciona(t_->tituloErro().trimmed() + QStringLiteral(" - ERRO: ") +
                 QString::number(estagiadas_ - posicao) +
                 QStringLiteral(" CONTA(S) CORRENTE(S) DE OUTRA ENTIDADE QUE NÃO ") + m_.ENTIDADE.trimmed() +
                 QStringLiteral(" NÃO FORAM GRAVADAS NEM ENTRAM NESTE ARQUIVO!"));
        erroTag_ = true;
    }
    return true;
}

void TConstrutorRegistroCC::apagaZerados() {
    apaga(linhasDoMes() + QStringLiteral(" AND SALDOINICIAL = 0 AND MOVIMENTOCREDITO = 0 AND "
                                         "MOVIMENTODEBITO = 0 AND SALDOFINAL = 0"));
}

// The month's stored rows become the document's items: every entity's in the joint package, read back;
// otherwise the rows this builder stored, as the span left them, or the table's when it stored none.
void TConstrutorRegistroCC::geraItens(TEstagio estagio) {
    if (!linhaNaLista_) {
        m_.Insere(t_->legenda());
        linhaLista_ = m_.i;
        linhaNaLista_ = true;
    }
    int itens = 0;
    const auto gera = [&](const TLinhaRegistroCC& l) {
        t_->item(contasCorrentes_, l);
        if (t_->errosItem)
            for (const QString& erro : t_->errosItem(l)) {
                adiciona(erro);
                erroTag_ = true;
            }
        m_.atualizaProgressBar(TBarra::Progresso, -1, -1, true, false);
        ++itens;
    };
    if (estagio == TEstagio::Gravado && !m_.CONJUNTO) {
        // Every entity's rows in the order of the read-back: entity, then CODIGO.
        std::stable_sort(gravadas_.begin(), gravadas_.end(), [](const auto& a, const auto& b) {
            return a.valores.value(QStringLiteral("ENTIDADE_QORN")).toLongLong() <
                   b.valores.value(QStringLiteral("ENTIDADE_QORN")).toLongLong();
        });
        for (const TLinhaRegistroCC& l : gravadas_)
            gera(l);
    } else {
        const QString sql =
            m_.CONJUNTO ? QStringLiteral("SELECT * FROM ") + t_->tabela() +
                              QStringLiteral(" WHERE MES = :MES AND EXERC = :EXERC ORDER BY CODIGO ASCENDING")
                        : QStringLiteral("SELECT * FROM ") + t_->tabela() +
                              QStringLiteral(" WHERE MES = :MES AND EXERC = :EXERC AND ") +
                              e_.condicaoGravadas(QStringLiteral("ENTIDADE_QORN")) +
                              QStringLiteral(" ORDER BY ENTIDADE_QORN, CODIGO ASCENDING");
        TConsulta q(m_.dm().Conexao, sql);
        liga(q);
        for (q.abre(); !q.eof(); q.proximo()) {
            const TLinhaRegistroCC l = linha(q);
            // A stored amount finer than cents (another entity's, loaded into a wider column) is named,
            // never rounded away unseen.
            for (auto it = l.quantias.cbegin(); it != l.quantias.cend(); ++it)
                if (it.value().arredondado(2) != it.value()) {
                    adiciona(t_->tituloErro().trimmed() + QStringLiteral(" - ERRO: VALOR ") +
                             it.value().texto(TValor::kCasas) +
                             QStringLiteral(" COM MAIS DE DUAS CASAS DECIMAIS EM ") + it.key() +
                             QStringLiteral(" (ENTIDADE: ") + l.texto("ENTIDADE_QORN") +
                             QStringLiteral(", CONTA: ") + l.texto("CONTACONTABIL") + QStringLiteral(")!"));
                    erroTag_ = true;
                }
            gera(l);
        }
    }
    gravadas_.clear();
    // The row was listed before staging; its count is the file's records of the kind.
    m_.defineRegistros(linhaLista_, itens);
}
