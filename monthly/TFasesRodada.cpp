/*
 * Runs the document phases of a monthly run. Each Gerar method reopens the client row and notes
 * whether the log already holds lines. Depending on escolhas.tipoIndice, it then lists entities
 * that lack a DESCRITOR row for the period. It stops through logComErros when the log is not
 * empty; otherwise it calls its generator, held in TFasesMensais or in the data module.
 * LiberaReferencia is declared just before a generator call, so the reference connection and the
 * code caches are released however that call ends. VerificaDetalhamentoEncerramento is a separate
 * period-13 check. The datasets cdsAux and cdsAux2 are shared, so every use closes them before
 * setting new text.
 */
#include "monthly/TFasesRodada.h"
#include "bindings/ZELTRA_CONTASCORRENTES_2023_A.h"
#include "core/TDM.h"
#include "monthly/TdmMensais.h"
#include <QSet>

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// The chart's reference connection and the code caches are released after a generator, errors
// included, so that the next use reconnects.
struct LiberaReferencia {
    TdmMensais& dm;
    bool locais;
    ~LiberaReferencia() {
        // A destructor may run while another exception is unwinding, and a second exception
        // escaping it would terminate the program, so any failure to disconnect is swallowed.
        try {
            dm.dm().ConexaoPCASP.desconectar();
        } catch (...) {
        }
        // Only the current-account and reconciliation phases pass true; the pension phase leaves
        // the caches open.
        if (locais) {
            dm.CdsLocDespesa.close();
            dm.CdsLocReceita.close();
        }
    }
};

} // namespace

// Built once, on the first call, from the bindings' closing tables; its order is the order every
// check reads them in.
const QStringList& TFasesRodada::TabelasContaCorrente() {
    static const QStringList tabelas = ZELTRA_CONTASCORRENTES_2023_A::TabelasFechamento();
    return tabelas;
}

// RDB$RELATION_NAME is a blank-padded CHAR, hence the TRIM in SQL and the trimmed() here. The
// result keeps the order of TabelasContaCorrente and drops the names the database lacks. Tables
// with the prefix that the list does not name are ignored.
QStringList TFasesRodada::TabelasExistentes(TdmMensais& dm) {
    TConsulta q(dm.dm().Conexao, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                                                "RDB$RELATION_NAME STARTING WITH 'ADP_CCR_'"));
    QSet<QString> existentes;
    for (q.abre(); !q.eof(); q.proximo())
        existentes.insert(q.valor(0).toString().trimmed());
    QStringList tabelas;
    for (const QString& t : TabelasContaCorrente())
        if (existentes.contains(t))
            tabelas << t;
    return tabelas;
}

// Close and open rather than refresh, so later reads such as CONSIDERA_ANOANT see the client row
// as it is now.
void TFasesRodada::reabreCliente() {
    dm_.dm().QrCliente.close();
    dm_.dm().QrCliente.open();
}

// errosAnteriores is taken by each phase before its own checks. Lines added by those checks
// therefore block the document without the extra sentence, and only an older error adds it.
bool TFasesRodada::logComErros(TDocumentoRodada tipo, bool errosAnteriores) {
    if (dm_.MemoVazio())
        return false;
    // A kind skipped for an earlier phase's errors is named, so its absence is never silent.
    if (errosAnteriores)
        dm_.adicionaLinhaMemo("ERRO: O documento " + NomeDocumento(tipo) + " da entidade " + v_.E() +
                              " do mês de " + dm_.escolhas.mesTexto +
                              " não foi gerado: corrija os erros acima e gere novamente.");
    dm_.ControlaAba(abaErros);
    return true;
}

// tipo is the DESCRITOR kind ("CONTABIL" or "CORRENTE"). The inner query runs once per listed
// entity on cdsAux, while cdsAux2 holds the list, so the two must stay distinct datasets.
void TFasesRodada::verificaEntidades(const QString& sqlEntidades, const QVariantMap& parametros,
                                     const QString& tipo, const QString& inicio) {
    TClientDataSet& entidades = *dm_.cds.cdsAux2;
    entidades.close();
    entidades.setCommandText(sqlEntidades);
    entidades.setParams(parametros);
    entidades.open();
    TClientDataSet& aux = *dm_.cds.cdsAux;
    for (entidades.first(); !entidades.eof(); entidades.next()) {
        aux.close();
        aux.setCommandText(
            QStringLiteral("SELECT FIRST 1 PK_DESCRITOR FROM DESCRITOR WHERE EXERC = :Y AND MES = :MM "
                           "AND ENTIDADE_QORN = :EMPRESA AND TIPO = :TIPO "));
        aux.setParam("Y", v_.ano);
        aux.setParam("MM", v_.MM());
        aux.setParam("EMPRESA", entidades.asInteger("EMPRESA"));
        aux.setParam("TIPO", tipo);
        aux.open();
        // Read before close, since the emptiness test needs the open result.
        const bool tem = !aux.isEmpty();
        aux.close();
        if (tem)
            continue;
        // An entity of TIPO 1, or one with GERA_ZELTRA "S", produces its own document, so its
        // absence is "not generated"; any other entity's document is imported, so it is "not
        // loaded".
        const bool gerado = entidades.asString("TIPO") == QLatin1String("1") ||
                            entidades.asString("GERA_ZELTRA") == QLatin1String("S");
        dm_.adicionaLinhaMemo(inicio + entidades.asString("EMPRESA") + "-" + entidades.asString("NOME") +
                              (gerado ? QStringLiteral(" não foi gerado para o Mês de Referencia")
                                      : QStringLiteral(" não foi carregado para o Mês de Referencia")));
    }
    entidades.close();
}

namespace {
// Entities other than TIPO 1 and other than the client's own, still active at :D. The text ends
// without ORDER BY so that callers can append further conditions first.
const QString kOutrasEntidades =
    QStringLiteral("SELECT * FROM TABEMPRESA WHERE TABEMPRESA.TIPO <> 1 AND TABEMPRESA.EMPRESA NOT IN "
                   "(SELECT CADCLI.EMPRESA FROM "
                   "CADCLI) AND (TABEMPRESA.DATA_EXT IS NULL or TABEMPRESA.DATA_EXT >= :D ) ");
const QString kTodasEntidades = QStringLiteral("SELECT * FROM TABEMPRESA  WHERE (TABEMPRESA.DATA_EXT IS NULL "
                                               "or TABEMPRESA.DATA_EXT >= :D ) ORDER BY EMPRESA ");
} // namespace

// Only tipoIndice 1 and 2 trigger the check; any other value goes straight to the log test. In a
// court-code run, CODZELTRA <> :C also leaves out entities whose CODZELTRA is null, because a
// comparison with null is never true in SQL.
void TFasesRodada::GerarFaseContaContabil() {
    reabreCliente();
    // Captured before verificaEntidades, so what it logs counts as this phase's own error.
    const bool errosAnteriores = !dm_.MemoVazio();
    const QString inicio = QStringLiteral("XML Conta-Contábil Isolado da Entidade ");
    if (dm_.escolhas.tipoIndice == 1) {
        if (v_.entidade.porCodigo())
            verificaEntidades(
                kOutrasEntidades + "AND TABEMPRESA.CODZELTRA <> :C ORDER BY TABEMPRESA.EMPRESA ",
                {{"D", v_.fim}, {"C", v_.entidade.numeroCodigo()}}, QStringLiteral("CONTABIL"), inicio);
        else
            verificaEntidades(kOutrasEntidades + "ORDER BY EMPRESA ", {{"D", v_.fim}},
                              QStringLiteral("CONTABIL"), inicio);
    } else if (dm_.escolhas.tipoIndice == 2) {
        verificaEntidades(kTodasEntidades, {{"D", v_.fim}}, QStringLiteral("CONTABIL"), inicio);
    }
    if (logComErros(TDocumentoRodada::ContaContabil, errosAnteriores))
        return;
    dm_.ContasContabeis();
}

// With tipoIndice 2 every active entity is checked. Otherwise the run's entity must first have
// last year's period-14 DESCRITOR row, and other entities are checked only after that.
void TFasesRodada::GerarFaseContaCorrente() {
    reabreCliente();
    const bool errosAnteriores = !dm_.MemoVazio();
    const QString inicio = QStringLiteral("XML Conta-Corrente Isolado da Entidade ");
    if (dm_.escolhas.tipoIndice == 2) {
        verificaEntidades(kTodasEntidades, {{"D", v_.fim}}, QStringLiteral("CORRENTE"), inicio);
    } else {
        TClientDataSet& aux = *dm_.cds.cdsAux;
        aux.close();
        aux.setCommandText(
            QStringLiteral("SELECT DISTINCT MES FROM DESCRITOR WHERE EXERC = :Y AND ENTIDADE_QORN = "
                           ":E AND MES = '14'"));
        aux.setParam("Y", v_.ano - 1);
        aux.setParam("E", v_.E().toInt());
        aux.open();
        const bool carregado = !aux.isEmpty();
        aux.close();
        // Any value other than "N", blank included, demands the previous year's load.
        const bool exigeAnterior = dm_.dm().QrCliente.asString("CONSIDERA_ANOANT") != QLatin1String("N");
        if (!carregado && exigeAnterior) {
            // The missing load is an error of the run: nothing is recorded and no success is announced.
            const QString texto =
                QStringLiteral("Existem XMLs (Conta-Corrente) da Entidade referente ao exercício "
                               "anterior que não foram carregados!");
            dm_.adicionaLinhaMemo(texto);
            dm_.MsgDialog(texto, kAtencao, FlagsMsg::IconeAviso);
            // The callback is optional; the phase returns either way, so the log tab is not
            // switched here.
            if (fases_.carregaXMLAnterior)
                fases_.carregaXMLAnterior(dm_);
            return;
        }
        // If the previous year was not loaded but CONSIDERA_ANOANT is "N", the entity check is
        // skipped and only the log decides.
        if (carregado && dm_.escolhas.tipoIndice == 1) {
            if (v_.entidade.porCodigo())
                verificaEntidades(
                    kOutrasEntidades + "AND ((CODZELTRA <> :C) OR (CODZELTRA IS NULL)) ORDER BY EMPRESA ",
                    {{"D", v_.fim}, {"C", v_.entidade.numeroCodigo()}}, QStringLiteral("CORRENTE"), inicio);
            else
                verificaEntidades(kOutrasEntidades + "ORDER BY EMPRESA ", {{"D", v_.fim}},
                                  QStringLiteral("CORRENTE"), inicio);
        }
    }
    if (logComErros(TDocumentoRodada::ContaCorrente, errosAnteriores))
        return;
    // Declared after the checks, so an early return keeps the connection; once declared, its
    // destructor runs after contasCorrentes, even when it throws.
    LiberaReferencia libera{dm_, true};
    fases_.contasCorrentes(dm_);
}

void TFasesRodada::GerarFaseConciliacao() {
    reabreCliente();
    const bool errosAnteriores = !dm_.MemoVazio();
    if (logComErros(TDocumentoRodada::Conciliacao, errosAnteriores))
        return;
    LiberaReferencia libera{dm_, true};
    // The reconciliation receives the period's last day as text in dd.MM.yyyy form.
    fases_.conciliacao(dm_, TRodadaMensal::FimPeriodo(v_.mes, v_.ano).toString(QStringLiteral("dd.MM.yyyy")));
}

void TFasesRodada::GerarFasePrevidencia() {
    reabreCliente();
    const bool errosAnteriores = !dm_.MemoVazio();
    if (logComErros(TDocumentoRodada::Previdencia, errosAnteriores))
        return;
    LiberaReferencia libera{dm_, false};
    // The array order is the generation order of the marked documents.
    const std::pair<bool, TGeradorPrevidencia> geradores[] = {
        {dm_.escolhas.cadFundo, TGeradorPrevidencia::FundoInvestCad},
        {dm_.escolhas.movFundo, TGeradorPrevidencia::FundoInvestMov},
        {dm_.escolhas.recFundo, TGeradorPrevidencia::RecFundoInvest},
        {dm_.escolhas.rentabilidade, TGeradorPrevidencia::Rentabilidade},
        {dm_.escolhas.cadParc, TGeradorPrevidencia::CadParcRPPS},
        {dm_.escolhas.movParc, TGeradorPrevidencia::MovParcRPPS}};
    // A cancel stops before the next document, so the one it interrupted is the one named.
    for (const auto& [marcado, gerador] : geradores) {
        if (!marcado)
            continue;
        if (!dm_.CONTINUA())
            return;
        fases_.previdencia(dm_, gerador, v_.MM(), v_.Y());
    }
}

// Journal accounts that net to zero for the client's year (IE below 34), per account and UG, are
// matched against staging rows of period 13 with a nonzero final balance, keyed "account|entity".
// Only period 13 runs it; otherwise it returns false.
bool TFasesRodada::VerificaDetalhamentoEncerramento() {
    if (v_.M() != 13)
        return false;
    TDM& dm = dm_.dm();
    if (!dm.QrCliente.active())
        dm.QrCliente.open();
    // A blank entity covers every entity: the condition and the :E parameter are both left out.
    const bool comEntidade = !v_.E().trimmed().isEmpty();
    TClientDataSet& zeradas = *dm_.cds.cdsAux;
    zeradas.close();
    zeradas.setCommandText("SELECT A.BALCO, A.UG, (CAST(SUM(A.DEBIT) AS NUMERIC(14,2)) - CAST(SUM(A.CREDI) "
                           "AS numeric(14,2))) AS SALDO "
                           "FROM CONDIA_TCE A WHERE A.IE < 34 AND EXTRACT(YEAR FROM A.DATAE) = (SELECT "
                           "CADCLI.MEXER FROM CADCLI) " +
                           (comEntidade ? QStringLiteral(" AND A.UG = :E ") : QString()) +
                           "GROUP BY 1,2 HAVING (CAST(SUM(A.DEBIT) AS NUMERIC(14,2)) - CAST(SUM(A.CREDI) AS "
                           "numeric(14,2))) = 0 ORDER "
                           "BY 1,2 ");
    if (comEntidade)
        zeradas.setParam("E", v_.E().toInt());
    zeradas.open();
    // The reported block is framed by a line of 126 "=" signs, written once before the first match
    // and once after the last.
    const QString separador(126, QLatin1Char('='));
    bool reportou = false;
    TClientDataSet& detalhe = *dm_.cds.cdsAux2;
    for (const QString& tabela : TabelasExistentes(dm_)) {
        detalhe.close();
        detalhe.setCommandText("SELECT A.CONTACONTABIL, A.ENTIDADE_QORN FROM " + tabela +
                               " A WHERE A.MES = 13 AND A.EXERC = :Y " +
                               (comEntidade ? QStringLiteral(" AND A.ENTIDADE_QORN = :E ") : QString()) +
                               "AND A.SALDOFINAL <> 0 ");
        detalhe.setParam("Y", v_.ano);
        if (comEntidade)
            detalhe.setParam("E", v_.E().toInt());
        detalhe.open();
        QSet<QString> comSaldo;
        for (detalhe.first(); !detalhe.eof(); detalhe.next())
            comSaldo.insert(detalhe.asString("CONTACONTABIL").trimmed() + '|' +
                            detalhe.asString("ENTIDADE_QORN").trimmed());
        detalhe.close();
        // The zero accounts are walked again for each table, so an account whose detail has a
        // balance in two tables is reported twice.
        for (zeradas.first(); !zeradas.eof(); zeradas.next()) {
            const QString balco = zeradas.asString("BALCO");
            if (!comSaldo.contains(balco.trimmed() + '|' + zeradas.asString("UG").trimmed()))
                continue;
            if (!reportou)
                dm_.adicionaLinhaMemo(separador);
            reportou = true;
            dm_.adicionaLinhaMemo(
                "CONTA CONTÁBIL " + balco +
                " COM SALDO 0.00 POSSUI DETALHAMENTO COM SALDO QUE DEVE SER ZERADA ANTES DE ENVIAR O "
                "ENCERRAMENTO 13. ");
        }
    }
    zeradas.close();
    if (reportou)
        dm_.adicionaLinhaMemo(separador);
    return reportou;
}
