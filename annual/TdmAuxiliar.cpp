/*
 * Works out the year-end totals of the annual documents by filtering the per-account sums of a
 * journal read once, using account prefixes, posting-kind bands, date bands and financial marks,
 * and adding debit minus credit or credit minus debit. The budget forecast and appropriation
 * figures come instead from one direct statement over the budget tables. The same class looks up
 * entities and court codes, keeps the print list grouped under its entity lines, and runs the
 * screen's statements in QrGeral while reporting to the log channel. The year-and-filter overloads
 * read a fresh journal on every call.
 */
#include "annual/TdmAuxiliar.h"
#include "annual/TDiarioAnual.h"
#include "core/Mensagens.h"
#include "core/TConsulta.h"
#include "core/TErroZeltra.h"

namespace {

// The entity condition of the budget totals; its value is the parameter :F.
QString Filtro(const TFiltroAnual& f) {
    // The text always starts with " AND ", and receita_despesa relies on that prefix to build its
    // WHERE form. By court code, every entity whose CODZELTRA equals :F is counted.
    return f.porCodigo ? QStringLiteral(" AND EXISTS (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.EMPRESA = "
                                        "TABEMPRESA.EMPRESA AND Z.CODZELTRA = :F) ")
                       : QStringLiteral(" AND TABEMPRESA.EMPRESA = :F ");
}

// True when the account starts with any of the prefixes; an empty list matches nothing.
bool Comeca(const TSomaDiario& s, std::initializer_list<const char*> prefixos) {
    for (const char* p : prefixos)
        if (s.balco.startsWith(QLatin1String(p)))
            return true;
    return false;
}
// Debit-side balance: debit 100 and credit 30 give 70.
TValor DC(const TSomaDiario& s) {
    return s.debit - s.credi;
}
// Credit-side balance, the negation of DC: debit 100 and credit 30 give -30.
TValor CD(const TSomaDiario& s) {
    return s.credi - s.debit;
}

// The sum of `valor` over the sums that `conta` takes.
template <class Conta, class Valor> TValor Total(const TDiarioAnual& d, Conta conta, Valor valor) {
    // Starts from a default TValor and walks every sum of the journal, so a journal with no
    // matching sums yields that default.
    TValor t;
    for (const TSomaDiario& s : d.somas())
        if (conta(s))
            t += valor(s);
    return t;
}

// Totals wrapped here return no row at all when zero, and Saldo then adds nothing.
std::vector<TValor> NaoZero(TValor v) {
    return v.zero() ? std::vector<TValor>{} : std::vector<TValor>{v};
}

// Year start, year end and the filter value, bound by name.
QVariantMap Parametros(int ano, const TFiltroAnual& f) {
    return {{QStringLiteral("INI"), QDate(ano, 1, 1)},
            {QStringLiteral("FIM"), QDate(ano, 12, 31)},
            {QStringLiteral("F"), f.valor}};
}

} // namespace

// CdsImp is built without a connection and is local only; its fields must be defined before
// createDataSet. CdsEntidade lists only entities with rows in DESORC, DESDIS, DESCON or PPA_ACOES,
// ordered by number.
TdmAuxiliar::TdmAuxiliar(TConexao& conexao)
    : TdmBase(conexao), CdsImp(nullptr, QStringLiteral("CdsImp")),
      CdsEntidade(&conexao, QStringLiteral("CdsEntidade")), QrGeral(&conexao, QStringLiteral("QrGeral")) {
    CdsImp.defineCampo(QStringLiteral("Entidade"), TTipoCampo::Texto, 155);
    CdsImp.defineCampo(QStringLiteral("Descr"), TTipoCampo::Texto, 255);
    CdsImp.createDataSet();
    CdsEntidade.setCommandText(QStringLiteral(
        "SELECT TABEMPRESA.* FROM TABEMPRESA WHERE EXISTS (SELECT 1 FROM DESORC O WHERE O.EMPRESA = "
        "TABEMPRESA.EMPRESA) OR EXISTS (SELECT 1 FROM DESDIS D WHERE D.EMPRESA = TABEMPRESA.EMPRESA) OR "
        "EXISTS "
        "(SELECT 1 FROM DESCON B WHERE B.EMPRESA = TABEMPRESA.EMPRESA) OR EXISTS (SELECT 1 FROM PPA_ACOES P "
        "WHERE P.EMPRESA = TABEMPRESA.EMPRESA) ORDER BY TABEMPRESA.EMPRESA"));
}

std::vector<TValor> TdmAuxiliar::Saldos(TConsultaAnual consulta, int ano, const TFiltroAnual& filtro) {
    // The journal is read for this call only and dropped afterwards.
    return Saldos(consulta, TDiarioAnual(conexao(), ano, filtro));
}

TValor TdmAuxiliar::Saldo(TConsultaAnual consulta, int ano, const TFiltroAnual& filtro) {
    return Saldo(consulta, TDiarioAnual(conexao(), ano, filtro));
}

TValor TdmAuxiliar::Saldo(TConsultaAnual consulta, const TDiarioAnual& diario) {
    // Adds every row, so the three-row totals come out as one figure; no rows give the default
    // TValor.
    TValor total;
    for (TValor v : Saldos(consulta, diario))
        total += v;
    return total;
}

std::vector<TValor> TdmAuxiliar::Saldos(TConsultaAnual consulta, const TDiarioAnual& d) {
    // ate(ie) takes the kinds from the opening band up to band ie. For example, ate(33) takes IE
    // up to 1, 2 to 32 and 33, but not 34 or above; lines without a kind never pass.
    const auto ate = [](int ie) {
        return [ie](const TSomaDiario& s) { return s.tipoEntre(fdAbertura, ie); };
    };
    // The mark is the line's own, else its account's, as the journal read it.
    const auto fin = [](const TSomaDiario& s) { return s.marca == QLatin1String("F"); };
    const auto perm = [](const TSomaDiario& s) { return s.marca == QLatin1String("P"); };
    const auto debito = [](const TSomaDiario& s) { return s.debit; };
    const auto credito = [](const TSomaDiario& s) { return s.credi; };
    // Cash needs its account in the chart; the level-6 row of that account is never read, and requiring it
    // would only lose the cash of accounts whose parent row is missing.
    const auto caixa = [&](bool ateInicio) {
        // With ateInicio only the dates before and on the year start count, giving the opening
        // cash; otherwise every date up to the year end counts. The accounts taken are 1111 with
        // mark F, and any 114.
        return Total(
            d,
            [&](const TSomaDiario& s) {
                return s.noPlano && ((Comeca(s, {"1111"}) && fin(s)) || Comeca(s, {"114"})) &&
                       (!ateInicio || s.periodo <= pdPrimeiroDia);
            },
            DC);
    };
    switch (consulta) {
    case TConsultaAnual::SaldoAnteriorContas:
        return {caixa(true)};
    case TConsultaAnual::SaldoExercicioSeguinte:
        return {caixa(false)};
    case TConsultaAnual::ReceitaOrcamentaria:
        return {Total(
            d,
            [&](const TSomaDiario& s) {
                // No chart or date condition, so lines dated before the year start count as well.
                return Comeca(s, {"6212", "6213"}) && ate(33)(s);
            },
            CD)};
    case TConsultaAnual::RestosPagarReceita:
        // Three rows in this order: the carried-over accounts, the 45112/4513202xx receipts after
        // the year start, and the credits of 21881 after the year start.
        return {Total(
                    d,
                    [&](const TSomaDiario& s) {
                        // Lines before the year start are left out; the first day and the rest of
                        // the year count, and the account need not be in the chart.
                        return Comeca(s, {"5317", "5327"}) && ate(33)(s) && s.periodo >= pdPrimeiroDia;
                    },
                    DC),
                Total(
                    d,
                    [&](const TSomaDiario& s) {
                        return s.noPlano &&
                               Comeca(s, {"45112", "451320201", "451320202", "451320205", "451320299"}) &&
                               ate(33)(s) && s.periodo == pdDepois;
                    },
                    CD),
                Total(
                    d,
                    [&](const TSomaDiario& s) {
                        // Only the credit side is taken here, not the net of debits and credits.
                        return s.noPlano && Comeca(s, {"21881"}) && fin(s) && ate(33)(s) &&
                               s.periodo == pdDepois;
                    },
                    credito)};
    case TConsultaAnual::DespesaOrcamentaria:
        // Expense committed through 62213, credit minus debit; no row when zero.
        return NaoZero(Total(
            d, [&](const TSomaDiario& s) { return s.noPlano && Comeca(s, {"62213"}) && ate(33)(s); }, CD));
    case TConsultaAnual::RestosPagarDespesa:
        // Three rows: the 3511/3513 payments after the year start, the carried-over
        // 8962102/8962203 amounts, and the debits of 21881 after the year start.
        return {Total(
                    d,
                    [&](const TSomaDiario& s) {
                        return s.noPlano &&
                               Comeca(s, {"3511201", "3511202", "3511203", "3511209", "3513201", "351320201",
                                          "351320202", "351320299"}) &&
                               ate(33)(s) && s.periodo == pdDepois;
                    },
                    DC),
                Total(
                    d,
                    [&](const TSomaDiario& s) {
                        // ate(32) stops at the ordinary kinds, so partial closings are left out
                        // here, unlike the other two rows.
                        return Comeca(s, {"8962102", "8962203"}) && ate(32)(s) && s.periodo >= pdPrimeiroDia;
                    },
                    CD),
                Total(
                    d,
                    [&](const TSomaDiario& s) {
                        return s.noPlano && Comeca(s, {"21881"}) && fin(s) && ate(33)(s) &&
                               s.periodo == pdDepois;
                    },
                    debito)};
    case TConsultaAnual::AtivoFinanceiro:
        // Unlike the revenue and expense cases, ate(34) keeps final closings, and every date band
        // counts.
        return NaoZero(Total(
            d, [&](const TSomaDiario& s) { return s.noPlano && Comeca(s, {"1"}) && fin(s) && ate(34)(s); },
            DC));
    case TConsultaAnual::AtivoPermanente:
        return NaoZero(Total(
            d, [&](const TSomaDiario& s) { return s.noPlano && Comeca(s, {"1"}) && perm(s) && ate(34)(s); },
            DC));
    case TConsultaAnual::PassivoFinanceiro: {
        // Always returns one row, even when zero, unlike the other balance-sheet cases.
        const TValor financeiro = Total(
            d, [&](const TSomaDiario& s) { return s.noPlano && Comeca(s, {"2"}) && fin(s) && ate(34)(s); },
            CD);
        const TValor restos = Total(
            d,
            [&](const TSomaDiario& s) {
                // These accounts need no chart entry and no mark.
                return Comeca(s, {"6311", "6317"}) && ate(34)(s);
            },
            CD);
        return {financeiro + restos};
    }
    case TConsultaAnual::PassivoPermanente:
        return NaoZero(Total(
            d,
            [&](const TSomaDiario& s) {
                // Group 23 is excluded from the permanent side.
                return s.noPlano && Comeca(s, {"2"}) && !Comeca(s, {"23"}) && perm(s) && ate(34)(s);
            },
            CD));
    case TConsultaAnual::VariacoesAumentativasAtivas:
        // Group 4 is taken on the credit side, and group 3 below on the debit side.
        return {Total(
            d, [&](const TSomaDiario& s) { return Comeca(s, {"4"}) && ate(33)(s); }, CD)};
    case TConsultaAnual::VariacoesAumentativasPassiva:
        return {Total(
            d, [&](const TSomaDiario& s) { return Comeca(s, {"3"}) && ate(33)(s); }, DC)};
    }
    // Reached only for a value outside the listed cases; it gives no rows.
    return {};
}

std::map<int, TValor> TdmAuxiliar::receita_despesa(int ano, const TFiltroAnual& filtro) {
    const QString f = Filtro(filtro);
    // " WHERE " replaces the leading " AND " for the DESDIS subquery, which has no other
    // condition.
    const QString fw = QStringLiteral(" WHERE ") + f.mid(QStringLiteral(" AND ").size());
    // Four single-row selects over RDB$DATABASE, coded '1' to '4'. The union takes its column
    // names from the first SELECT, so every value is read as SALDO_FINAL. Budget rows count only
    // when EXTRA is 'N', except the appropriation of row 3, and alterations and commitments count
    // only up to :FIM.
    const QString sql =
        QStringLiteral("SELECT '1' COD, (SELECT SUM(R.TOTOR) FROM RECDIS R INNER JOIN TABEMPRESA ON "
                       "TABEMPRESA.EMPRESA = R.EMPRESA WHERE R.EXTRA = 'N'") +
        f +
        QStringLiteral(
            ") + COALESCE((SELECT SUM(A.VALOR) FROM RECALP A INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
            "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = R.EMPRESA WHERE R.EXTRA = 'N'") +
        f +
        QStringLiteral(
            "), 0) SALDO_FINAL FROM RDB$DATABASE UNION ALL "
            "SELECT '2', (SELECT SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS R ON R.FICHA = E.FICHA "
            "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = R.EMPRESA WHERE R.EXTRA = 'N'") +
        f +
        QStringLiteral(") FROM RDB$DATABASE UNION ALL "
                       "SELECT '3', COALESCE((SELECT SUM(DESDIS.DOTAC) FROM DESDIS INNER JOIN TABEMPRESA ON "
                       "TABEMPRESA.EMPRESA = DESDIS.EMPRESA") +
        fw +
        QStringLiteral(
            "), 0) + COALESCE((SELECT SUM(A.VALOR) FROM DESALD A INNER JOIN DESDIS ON DESDIS.FICHA = "
            "A.FICHA INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA WHERE A.DTLAN <= :FIM") +
        f +
        QStringLiteral("), 0) FROM RDB$DATABASE UNION ALL "
                       "SELECT '4', COALESCE((SELECT SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS ON "
                       "DESDIS.FICHA = P.FICHA INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
                       "WHERE P.DATAE <= :FIM AND DESDIS.EXTRA = 'N'") +
        f + QStringLiteral("), 0) FROM RDB$DATABASE");
    TConsulta q(conexao(), sql);
    q.setParams(Parametros(ano, filtro));
    std::map<int, TValor> r;
    for (q.abre(); !q.eof(); q.proximo())
        r[q.texto(QStringLiteral("COD")).toInt()] = q.valorExato(QStringLiteral("SALDO_FINAL"));
    return r;
}

bool TdmAuxiliar::DiarioFinalizado(int ano) {
    // Looks at every entity's lines, not just one's: true when any line of kind above 32 falls on
    // the year end.
    TConsulta q(conexao(),
                QStringLiteral("SELECT FIRST 1 SEQUENCIA FROM CONDIA_TCE WHERE IE > 32 AND DATAE = :FIM"));
    q.setParam(QStringLiteral("FIM"), QDate(ano, 12, 31));
    q.abre();
    return !q.eof();
}

int TdmAuxiliar::CodigoDaEntidade(const QString& empresa) {
    TConsulta q(conexao(), QStringLiteral("SELECT CODZELTRA FROM TABEMPRESA WHERE EMPRESA = :E"));
    // A number that does not parse binds as 0.
    q.setParam(QStringLiteral("E"), empresa.trimmed().toInt());
    q.abre();
    return q.eof() ? 0 : q.inteiro(QStringLiteral("CODZELTRA"));
}

int TdmAuxiliar::CodigoDoConjunto() {
    // The client's own entity sorts first, then the others by number; 0 when none matches.
    TConsulta q(
        conexao(),
        QStringLiteral("SELECT FIRST 1 TABEMPRESA.CODZELTRA FROM TABEMPRESA WHERE (TABEMPRESA.EMPRESA = "
                       "(SELECT CADCLI.EMPRESA FROM CADCLI) OR (TABEMPRESA.TIPO = 1) OR "
                       "(TABEMPRESA.GERA_ZELTRA = 'S')) ORDER BY CASE WHEN TABEMPRESA.EMPRESA = (SELECT "
                       "CADCLI.EMPRESA FROM CADCLI) THEN 0 ELSE 1 END, TABEMPRESA.EMPRESA"));
    q.abre();
    return q.eof() ? 0 : q.inteiro(QStringLiteral("CODZELTRA"));
}

std::vector<TdmAuxiliar::TEntidadeAnual>
TdmAuxiliar::EntidadesBalanco(int tipoPacote, bool porCodigo, const QString& entidade, int codzeltra) {
    QString sql;
    // Isolated by code: every entity with that court code. Isolated: the one entity. Combined: the
    // filtered list below, or every entity.
    if (tipoPacote == 0 && porCodigo)
        sql = QStringLiteral("SELECT * FROM TABEMPRESA WHERE CODZELTRA = :F ORDER BY EMPRESA");
    else if (tipoPacote == 0)
        sql = QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = :F");
    else if (porCodigo)
        // Every entity but those, other than the client's own, whose court code is the client's entity
        // number.
        sql = QStringLiteral(
            "select a.* from tabempresa a where a.empresa not in ( select h.empresa from tabempresa h where "
            "h.empresa <> (select cadcli.empresa from cadcli) and h.codzeltra in (select z.empresa from "
            "tabempresa z "
            "where z.empresa in (select y.empresa from tabempresa y where y.empresa = (select cadcli.empresa "
            "from "
            "cadcli)))) order by a.empresa");
    else
        sql = QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA");
    TConsulta q(conexao(), sql);
    // Only the isolated statements have :F, so the binding is skipped for the others.
    if (q.temParametro(QStringLiteral("F")))
        q.setParam(QStringLiteral("F"), porCodigo ? codzeltra : entidade.trimmed().toInt());
    std::vector<TEntidadeAnual> r;
    for (q.abre(); !q.eof(); q.proximo())
        r.push_back({q.inteiro(QStringLiteral("EMPRESA")), q.inteiro(QStringLiteral("CODZELTRA")),
                     q.texto(QStringLiteral("NOME"))});
    return r;
}

QString TdmAuxiliar::SqlEntidadesEnvio() {
    return QStringLiteral(
        "SELECT EMPRESA, NOME FROM TABEMPRESA WHERE (GERA_ZELTRA = 'S' OR EMPRESA = (SELECT "
        "CADCLI.EMPRESA FROM CADCLI)) ORDER BY EMPRESA");
}

int TdmAuxiliar::ContaEntidadesEnvio() {
    TConsulta q(conexao(),
                QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA WHERE (GERA_ZELTRA = 'S' OR EMPRESA = "
                               "(SELECT CADCLI.EMPRESA FROM CADCLI))"));
    q.abre();
    // The count is the first column of the single row.
    return q.valor(0).toInt();
}

std::pair<QString, QString> TdmAuxiliar::EntidadeCliente() {
    TConsulta q(conexao(),
                QStringLiteral("SELECT TABEMPRESA.EMPRESA, TABEMPRESA.NOME FROM TABEMPRESA INNER JOIN "
                               "CADCLI ON CADCLI.EMPRESA = TABEMPRESA.EMPRESA"));
    q.abre();
    if (q.eof())
        return {};
    return {q.texto(QStringLiteral("EMPRESA")), q.texto(QStringLiteral("NOME"))};
}

QString TdmAuxiliar::NomeEntidadeEnvio(const QString& numero) {
    bool ok = false;
    const int n = numero.trimmed().toInt(&ok);
    // A number that does not parse gives an empty name without querying.
    if (!ok)
        return {};
    TConsulta q(conexao(),
                QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :E AND (GERA_ZELTRA = 'S' OR "
                               "EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI))"));
    q.setParam(QStringLiteral("E"), n);
    q.abre();
    return q.eof() ? QString() : q.texto(QStringLiteral("NOME"));
}

int TdmAuxiliar::RETORNA_ENTIDADE(const QString& E) {
    // The entity list is opened on first use and kept open afterwards, so later changes to its
    // tables are not seen.
    if (!CdsEntidade.active())
        CdsEntidade.open();
    const QString e = E.trimmed();
    // Blank or "0" gives 0 without searching.
    if (e.isEmpty() || e == QLatin1String("0"))
        return 0;
    if (!CdsEntidade.locate(QStringLiteral("EMPRESA"), {e.toInt()}))
        return 0;
    return CdsEntidade.asInteger(QStringLiteral("CODZELTRA"));
}

QString TdmAuxiliar::RETORNA_NOME_MES(int MES) {
    static const char* const nomes[] = {"JANEIRO",  "FEVEREIRO", "MARCO",       "ABRIL",    "MAIO",
                                        "JUNHO",    "JULHO",     "AGOSTO",      "SETEMBRO", "OUTUBRO",
                                        "NOVEMBRO", "DEZEMBRO",  "ENCERRAMENTO"};
    // Index 13 is the closing period; anything outside 1 to 13 gives an empty string.
    return MES >= 1 && MES <= 13 ? QString::fromLatin1(nomes[MES - 1]) : QString();
}

bool TdmAuxiliar::VALIDA_BANCO(const QString& E) {
    static const QString bancos = QStringLiteral("001 - 003 - 004 - 008 - 021 - 024 - 025 - 027 - 029 - 031 "
                                                 "- 033 - 035 - 036 - 037 - 038 - 039 - 040 - "
                                                 "041 - 044 - 045 - 047 - 048 - 062 - 063 - 064 - 065 - 066 "
                                                 "- 069 - 070 - 072 - 073 - 074 - 075 - 096 - "
                                                 "104 - 107 - 116 - 148 - 151 - 175 - 204 - 208 - 210 - 212 "
                                                 "- 213 - 214 - 215 - 217 - 218 - 222 - 224 - "
                                                 "225 - 229 - 230 - 233 - 237 - 241 - 243 - 246 - 247 - 248 "
                                                 "- 249 - 250 - 252 - 254 - 263 - 265 - 266 - "
                                                 "300 - 318 - 320 - 341 - 347 - 351 - 353 - 356 - 366 - 370 "
                                                 "- 376 - 389 - 392 - 394 - 399 - 409 - 412 - "
                                                 "422 - 453 - 456 - 464 - 477 - 479 - 487 - 488 - 492 - 494 "
                                                 "- 495 - 505 - 600 - 604 - 610 - 611 - 612 - "
                                                 "613 - 623 - 626 - 630 - 633 - 634 - 637 - 638 - 641 - 643 "
                                                 "- 650 - 652 - 653 - 654 - 655 - 707 - 719 - "
                                                 "721 - 724 - 734 - 735 - 738 - 739 - 740 - 741 - 743 - 744 "
                                                 "- 745 - 746 - 747 - 748 - 749 - 751 - 752 - "
                                                 "753 - 755 - 756 - 757");
    // An empty code is checked as "001".
    return bancos.contains(E.isEmpty() ? QStringLiteral("001") : E);
}

void TdmAuxiliar::LimpaImpressao() {
    // Closing and recreating empties the rows, and clearing entXml_ makes the next rows have no
    // entity until an "Entidade:" line comes.
    CdsImp.close();
    CdsImp.createDataSet();
    entXml_.clear();
}

void TdmAuxiliar::AnotaImpressao(const QString& descricao) {
    if (descricao.contains(QLatin1String("Descritor")))
        return;
    const bool entidade = descricao.contains(QLatin1String("Entidade:"));
    // The current entity changes only when the first 30 characters differ, so a repeated header
    // keeps its first text.
    if (entidade && descricao.left(30) != entXml_.left(30))
        entXml_ = descricao;
    // An entity line is stored with an empty Descr as its group's header row; other lines carry
    // the current entity.
    CdsImp.append();
    CdsImp.setFieldValue(QStringLiteral("Entidade"), entXml_);
    CdsImp.setFieldValue(QStringLiteral("Descr"), entidade ? QString() : descricao);
    CdsImp.post();
}

bool TdmAuxiliar::SQL(ICanalAnual& canal, const QString& NODE, const QString& S) {
    // -1 means no log line has been inserted yet, so the error path knows whether it must add one.
    int linha = -1;
    try {
        QrGeral.close();
        QrGeral.setCommandText(S);
        QrGeral.open();
        canal.defineProgresso(0, QrGeral.recordCount());
        linha = canal.insere(NODE);
        canal.defineEstadoLinha(linha, eslAndamento);
        return true;
    } catch (const std::exception& e) {
        const QString erro = TextoDoErro(e);
        // The failure happened before the line existed, so it is inserted with an empty progress
        // range in order to show the failure.
        if (linha < 0) {
            canal.defineProgresso(0, 0);
            linha = canal.insere(NODE);
        }
        canal.defineEstadoLinha(linha, eslFalhou);
        canal.adicionaLinhaLog(QStringLiteral("ERRO: ") + erro);
        MensagemTitulo(erro, QStringLiteral("Atenção"), mtWarning);
        return false;
    }
}
