/*
 * Calculates the monthly trial balance into CONPLA_TCE_MES from the journal CONDIA_TCE.
 * CALCULA_BALANCETE checks the chart and builds an Escopo from the type and entity: which journal
 * rows are read, which stored rows are replaced and under which UG they are stored. It builds a
 * TPeriodoBalancete from the month, giving date ranges and IE kinds. Then, in one transaction, it
 * reads the rows about to be replaced when asked, deletes them and inserts the new balance through
 * gravaBalancete. VERIFICA_MESMO_CODIGO_ZELTRA sets the court-code fields that escopo reads and
 * runs only when Tag is 88. abreFormBalancete sets that Tag and builds and frees the global module
 * for each run.
 */
#include "monthly/TDmBalanceteZELTRA.h"
#include "core/Funcoes.h"
#include "core/Mensagens.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TEscopoTransacao.h"
#include "monthly/TDataFinalizacao.h"
#include <algorithm>
#include <climits>

std::unique_ptr<TDmBalanceteZELTRA> DmBalanceteZELTRA;

namespace {

// The journal-kind conditions appended after the date conditions; each starts with AND.
const QString kAteIE31 = QStringLiteral(" AND IE<32 ");
const QString kAteIE33 = QStringLiteral(" AND IE<=33 ");
const QString kIE32e33 = QStringLiteral(" AND (IE>=32 and IE<=33) ");
const QString kIE34 = QStringLiteral(" AND (IE=34) ");
const QString kAteIE34 = QStringLiteral(" AND (IE<=34) ");
const QString kAteIE32 = QStringLiteral(" AND (IE<=32) ");

// Zeros and an empty state when CADCLI has no row.
struct TCliente {
    int empresa = 0;
    int ano = 0;
    QString estado;
};

TCliente leCliente(TConexao& c) {
    TConsulta q(c, "SELECT EMPRESA, EST, MEXER FROM CADCLI");
    q.abre();
    TCliente r;
    if (!q.eof()) {
        r.empresa = q.inteiro("EMPRESA");
        r.ano = q.inteiro("MEXER");
        r.estado = q.texto("EST").trimmed();
    }
    return r;
}

// Surrounding spaces are allowed (" 12 " gives 12). Blank or non-numeric text throws ErroConversao
// instead of becoming 0.
int entidadeDoTexto(const QString& entidade) {
    bool ok = false;
    const int n = entidade.trimmed().toInt(&ok);
    if (!ok)
        throw ErroConversao(QStringLiteral("Entidade inválida: \"%1\"").arg(entidade));
    return n;
}

// Binds only the parameters the statement has, so one Escopo::liga serves statements with or
// without :UGFIXA and :MES.
void liga(TConsulta& q, const QString& nome, const QVariant& valor) {
    if (q.temParametro(nome))
        q.setParam(nome, valor);
}

} // namespace

// Which journal rows a calculation reads, which stored rows it replaces and under which UG it stores them.
struct TDmBalanceteZELTRA::Escopo {
    int tipo = 0;
    int mes = 0;
    int ano = 0;
    TEscopoEntidade entidade;  // one entity, or every entity of its court code; empty for the other types
    std::optional<int> ugFixa; // the one UG the rows are stored under
    QString diario;            // condition over the journal alias B, ending in " AND " when present
    QString apaga;             // condition over CONPLA_TCE_MES
    QString ug;                // the stored UG as an expression over the grouped journal D
    // The plan of the journal's ranges: one entity's rows are found by entity and date and sorted (the
    // date index alone would read every entity's rows of the range), where the database has that index.
    QString plano;

    // An unset ugFixa is bound as 0, which only matters to statements that use :UGFIXA.
    void liga(TConsulta& q) const {
        q.setParams(entidade.parametros());
        ::liga(q, "UGFIXA", ugFixa.value_or(0));
        ::liga(q, "MES", mes);
    }
};

TDmBalanceteZELTRA::TDmBalanceteZELTRA(TDM& dm)
    : cdsbalancete(&dm.Conexao, "cdsbalancete"), cds_saldos(&dm.Conexao, "cds_saldos"),
      cdsLegenda(&dm.Conexao, "cdsLegenda"), dm_(dm) {
    // Update errors of the trial-balance dataset are shown as an informational message. The
    // dataset writes back to CONPLA_TCE_MES.
    cdsbalancete.onUpdateError = [](const QString& erro, const TDeltaRegistro&) {
        Mensagem(MensagemErroDataSet(erro), mtInformation, mbOKOnly);
    };
    cdsbalancete.setCommandText("SELECT A.*,B.GRUPO,B.TIPO,B.D_C,B.TITCO,B.ESPECIFIC FROM CONPLA_TCE_MES A "
                                "INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO");
    cdsbalancete.setTabelaAtualizacao("CONPLA_TCE_MES");
    CDSERROS.defineCampo("ORDEM", TTipoCampo::Inteiro);
    CDSERROS.defineCampo("NERRO", TTipoCampo::Texto, 700);
    CDSERROS.defineCampo("LERRO", TTipoCampo::Texto, 700);
    CDSERROS.defineCampo("ERRO", TTipoCampo::Texto, 1024);
    CDSERROS.defineCampo("TIPO", TTipoCampo::Texto, 50);
    CDSERROS.createDataSet();
}

QString TDmBalanceteZELTRA::MensagemErroDataSet(const QString& erro) {
    return "Atenção: O seguinte erro ocorreu: \r\r" + erro + "\r\rOperação Cancelada !!!";
}

void TDmBalanceteZELTRA::VERIFICA_MESMO_CODIGO_ZELTRA(const QString& ENTIDADE, int COMBOTIPOITEMINDEX) {
    // Reset first, so every early return leaves the single-entity calculation.
    CALCULA_MESMO_CODZELTRA = false;
    const TCliente cli = leCliente(dm_.Conexao);
    if (cli.estado != QLatin1String("SP") || COMBOTIPOITEMINDEX != 0)
        return;
    const TEscopoEntidade escopo = TEscopoEntidade::DoCliente(dm_.Conexao, ENTIDADE);
    if (!escopo.porCodigo())
        return;
    const int entidade = entidadeDoTexto(ENTIDADE);
    CODZELTRA = escopo.numeroCodigo();
    // Entities without a court code share none: calculating them together would merge unrelated ledgers.
    if (CODZELTRA == 0)
        return;
    // The code is shared with the client's entity, or, for the client's own entity, with any other.
    TConsulta q(dm_.Conexao, QStringLiteral("SELECT FIRST 1 E.EMPRESA FROM TABEMPRESA E WHERE E.EMPRESA ") +
                                 (entidade == cli.empresa ? QStringLiteral("<>") : QStringLiteral("=")) +
                                 QStringLiteral(" :CLIENTE") + escopo.condicao(QStringLiteral("E.EMPRESA")));
    q.setParams(escopo.parametros());
    q.setParam("CLIENTE", cli.empresa);
    q.abre();
    CALCULA_MESMO_CODZELTRA = !q.eof();
}

bool TDmBalanceteZELTRA::entidades_balancete_sem_calcular(int mes, const QDate& fim) {
    try {
        // Lists the entities still active at fim (no extinction date, or one on or after fim) that
        // have no stored row for the month.
        TConsulta q(dm_.Conexao,
                    "select empresa,nome from tabempresa where empresa not in (select distinct ug "
                    "from conpla_tce_mes where mes = :MES) and (tabempresa.data_ext is null or "
                    "tabempresa.data_ext >= :FIM) order by empresa");
        q.setParam("MES", mes);
        q.setParam("FIM", fim);
        QString lista;
        for (q.abre(); !q.eof(); q.proximo())
            lista += QuebraLinha() + q.texto("EMPRESA") + "-" + q.texto("NOME");
        if (lista.isEmpty())
            return true;
        // Only an explicit No stops the consolidated calculation.
        return MensagemResposta("As seguintes entidades não tiveram seus balancetes do mês " +
                                    QString::number(mes) +
                                    " calculados individualmente para poder apurar o balancete consolidado "
                                    "corretamente!" +
                                    lista + QuebraLinha() + " Deseja continuar mesmo assim?",
                                mtConfirmation, mbYesNo, mbYes) != mrNo;
    } catch (const TErroBanco&) {
        // A database error skips the check and lets the calculation go on.
        return true;
    }
}

TDmBalanceteZELTRA::Escopo TDmBalanceteZELTRA::escopo(int MES, int TIPO, const QString& ENTIDADE) const {
    Escopo e;
    e.tipo = TIPO;
    e.mes = MES;
    const TCliente cli = leCliente(dm_.Conexao);
    e.ano = cli.ano;
    e.ug = "D.UG";
    switch (TIPO) {
    // The entity's journal rows are read, and its stored rows (every UG of the code in joint mode)
    // are replaced.
    case tbEntidade:
        e.entidade = TEscopoEntidade(QString::number(entidadeDoTexto(ENTIDADE)), QString::number(CODZELTRA),
                                     CALCULA_MESMO_CODZELTRA);
        e.diario = e.entidade.expressao("B.UG", "T") + " AND ";
        e.apaga = e.entidade.expressao("CONPLA_TCE_MES.UG", "T");
        if (CALCULA_MESMO_CODZELTRA) {
            // Every entity of the court code, stored under the client's own entity.
            e.ugFixa = cli.empresa;
            e.ug = "CAST(:UGFIXA AS INTEGER)";
        } else {
            e.ugFixa = e.entidade.numeroEntidade();
            // Single entity only: its rows are stored under its own UG, and the journal is read
            // through the UG and date index where the database has it.
            e.plano =
                dm_.Conexao.planoOrdenado(QStringLiteral("B"), QStringLiteral("IX_CONDIA_TCE_UG_DATAE"));
        }
        break;
    // No journal condition: each entity's rows are stored under their own UG through D.UG,
    // replacing every stored row except the consolidated ones.
    case tbPorEntidade:
        e.apaga = "UG <> 0";
        break;
    // Every entity's journal is summed under UG 0, replacing only UG 0.
    case tbConsolidado:
        e.ugFixa = 0;
        e.apaga = "UG = 0";
        e.ug = "CAST(0 AS INTEGER)";
        break;
    default:
        throw ErroConversao(QStringLiteral("Tipo de balancete inválido: %1").arg(TIPO));
    }
    return e;
}

TPeriodoBalancete TDmBalanceteZELTRA::Periodo(int mes, int ano, const std::optional<QDate>& final,
                                              bool encerramento15) {
    TPeriodoBalancete p;
    p.mes = mes;
    p.ano = ano;
    const auto define = [&p](const QDate& aberturaAntes, const QString& tiposAbertura, const QDate& inicio,
                             const QDate& fim, const QString& tiposPeriodo) {
        p.aberturaAntes = aberturaAntes;
        p.tiposAbertura = tiposAbertura;
        p.inicio = inicio;
        p.fim = fim;
        p.tiposPeriodo = tiposPeriodo;
    };
    const QDate janeiro1(ano, 1, 1), janeiro2(ano, 1, 2), dezembro31(ano, 12, 31), anoSeguinte(ano + 1, 1, 1);
    // Month 0 is the opening day alone, 1 January. Month 1 starts on 2 January, so the 1st falls
    // into its opening balance.
    if (mes == 0) {
        define(janeiro1, kAteIE31, janeiro1, janeiro1, kAteIE31);
    } else if (mes == 1) {
        define(janeiro2, kAteIE31, janeiro2, QDate(ano, 1, 31), kAteIE31);
    } else if (mes <= 12) {
        const QDate primeiro(ano, mes, 1);
        define(primeiro, kAteIE31, primeiro, QDate(ano, mes, UltimoDiaMes(mes, ano)), kAteIE31);
    } else if (mes == 13 || mes == 14) {
        const QDate dia = final.value_or(dezembro31);
        define(final ? final->addDays(1) : anoSeguinte, mes == 13 ? kAteIE31 : kAteIE33, dia, dia,
               mes == 13 ? kIE32e33 : kIE34);
    } else if (mes == 15) {
        define(janeiro2, kAteIE33, janeiro2, final.value_or(dezembro31),
               encerramento15 ? kAteIE34 : kAteIE32);
    } else {
        throw ErroConversao(QStringLiteral("Período inválido para o balancete: %1").arg(mes));
    }
    return p;
}

std::optional<QDate> TDmBalanceteZELTRA::dataFinalizacao(const Escopo& e) const {
    return DataFinalizacao(dm_.Conexao, TEscopoFinalizacao::De(e.entidade));
}

TValor TDmBalanceteZELTRA::guardaEncerramento(const Escopo& e) const {
    // Sum of credit minus debit of kinds up to 32 on accounts under 82114 within the scope. Zero
    // means nothing waits to be closed. e.diario is empty or ends in " AND ", so the WHERE stays
    // well formed.
    TConsulta q(dm_.Conexao,
                "SELECT cast(coalesce(sum(B.credi-B.debit),0.00) as numeric(14,2)) as valor FROM "
                "condia_tce B where " +
                    e.diario + "B.ie<=32 and B.balco like '82114%'");
    e.liga(q);
    q.abre();
    return q.valorExato("VALOR");
}

void TDmBalanceteZELTRA::CriaTabelaConfig() {
    TConexao& c = dm_.Conexao;
    try {
        TEscopoTransacao t(c);
        int qtd = 0;
        {
            // Looks for a user table of that name in the system relations, and creates it only
            // when the count is 0.
            TConsulta q(c, "SELECT COUNT(*) QTD FROM RDB$RELATIONS WHERE RDB$FLAGS=1 and "
                           "UPPER(RDB$RELATION_NAME)='CONPLA_TCE_MES_CONFIG' ");
            q.abre();
            qtd = q.inteiro("QTD");
        }
        if (qtd == 0)
            c.executa("CREATE TABLE CONPLA_TCE_MES_CONFIG (UG INTEGER, MES INTEGER, PARAMETRO VARCHAR(80), "
                      "VALOR VARCHAR(100))");
        // Any database error is swallowed, so a failed creation never stops the calculation.
        t.commit();
    } catch (const TErroBanco&) {
    }
}

void TDmBalanceteZELTRA::GRAVA_PARAMETRO_MES(int UG, int MES, const QString& PARAMETRO,
                                             const QString& VALOR) {
    TConsulta u(dm_.Conexao,
                "UPDATE CONPLA_TCE_MES_CONFIG SET VALOR = :VALOR WHERE UG = :UG AND MES = :MES AND "
                "PARAMETRO = :PARAMETRO");
    u.setParam("VALOR", VALOR);
    u.setParam("UG", UG);
    u.setParam("MES", MES);
    u.setParam("PARAMETRO", PARAMETRO);
    // Update first, and insert only when no row matched, so a month's parameter never exists twice
    // for one UG.
    if (u.executa() > 0)
        return;
    TConsulta i(dm_.Conexao, "INSERT INTO CONPLA_TCE_MES_CONFIG (UG, MES, PARAMETRO, VALOR) VALUES (:UG, "
                             ":MES, :PARAMETRO, :VALOR)");
    i.setParam("UG", UG);
    i.setParam("MES", MES);
    i.setParam("PARAMETRO", PARAMETRO);
    i.setParam("VALOR", VALOR);
    i.executa();
}

// One statement: the journal grouped per account, UG and indicator, the opening's rows and the period's
// each on their own date range (a row in both counts in both), the two met on their key, then carried up
// to every ancestor of the chart. Rows that meet on one key add up. Each range reads only its own rows,
// with no condition per row, and each key is carried up once.
void TDmBalanceteZELTRA::gravaBalancete(const Escopo& e, const TPeriodoBalancete& p) {
    // N1 to Nk, with k being vNiveisConta kept within 1..7, plus BALCO itself. C joins every
    // listed ancestor and the account, so each journal row adds to all of them. vNiveisConta 3
    // gives "A.N1, A.N2, A.N3, A.BALCO".
    QStringList niveis;
    for (int k = 1; k <= std::clamp(vNiveisConta, 1, 7); ++k)
        niveis << "A.N" + QString::number(k);
    niveis << "A.BALCO";
    // %1 the stored UG, %2 the scope, %3 the opening's kinds, %4 the period's kinds, %5 the plan of each
    // range, %6 the account and its ancestors.
    const QString sql =
        QStringLiteral(
            "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL, ISF) "
            "SELECT CAST(:MES AS INTEGER), X.UG, X.BALCO, SUM(X.SALDO_INICIAL), SUM(X.CREDI), SUM(X.DEBIT), "
            "SUM(X.SALDO_INICIAL) + SUM(X.DEBIT) - SUM(X.CREDI), X.ISF FROM ("
            " SELECT C.BALCO, %1 AS UG,"
            " CASE WHEN C.TIPO = 'S' THEN '-'"
            " ELSE COALESCE(NULLIF(TRIM(COALESCE(D.ISF, A.IDENTIFICADOR_SUP_FINAN)), ''), '-') END AS ISF,"
            " D.SALDO_INICIAL, D.CREDI, D.DEBIT FROM ("
            "  SELECT R.UG, R.BALCO, R.ISF, SUM(R.SALDO_INICIAL) AS SALDO_INICIAL, SUM(R.CREDI) AS CREDI,"
            "  SUM(R.DEBIT) AS DEBIT FROM ("
            "   SELECT B.UG, B.BALCO, B.ISF, SUM(B.DEBIT - B.CREDI) AS SALDO_INICIAL,"
            "   CAST(0 AS NUMERIC(18, 2)) AS CREDI, CAST(0 AS NUMERIC(18, 2)) AS DEBIT"
            "   FROM CONDIA_TCE B WHERE %2B.DATAE < :ABERTURA%3 GROUP BY B.UG, B.BALCO, B.ISF%5"
            "   UNION ALL"
            "   SELECT B.UG, B.BALCO, B.ISF, CAST(0 AS NUMERIC(18, 2)), SUM(B.CREDI), SUM(B.DEBIT)"
            "   FROM CONDIA_TCE B WHERE %2B.DATAE >= :INICIO AND B.DATAE <= :FIM%4"
            "   GROUP BY B.UG, B.BALCO, B.ISF%5) R"
            "  GROUP BY R.UG, R.BALCO, R.ISF) D"
            " INNER JOIN CONPLA_TCE A ON A.BALCO = D.BALCO"
            " INNER JOIN CONPLA_TCE C ON C.BALCO IN (%6)) X "
            "GROUP BY X.BALCO, X.UG, X.ISF")
            .arg(e.ug, e.diario, p.tiposAbertura, p.tiposPeriodo, e.plano, niveis.join(", "));
    TConsulta q(dm_.Conexao, sql);
    e.liga(q);
    q.setParam("ABERTURA", p.aberturaAntes);
    q.setParam("INICIO", p.inicio);
    q.setParam("FIM", p.fim);
    q.executa();
}

bool TDmBalanceteZELTRA::CALCULA_BALANCETE(int MES, int TIPO, const QString& ENTIDADE) {
    TConexao& c = dm_.Conexao;
    parada_.clear();
    if (Tag == 88)
        VERIFICA_MESMO_CODIGO_ZELTRA(ENTIDADE, TIPO);
    const Escopo e = escopo(MES, TIPO, ENTIDADE);
    Periodo(MES, e.ano, std::nullopt, false); // refuses an unknown period before anything else

    {
        TConsulta q(c, "select COUNT(BALCO) QUANTOS from conpla_tce WHERE N1 IS NULL");
        q.abre();
        // The insertion joins on the N levels, so any chart account without N1 stops the
        // calculation before anything is deleted. It returns true with the message kept in
        // parada_.
        if (q.inteiro("QUANTOS") >= 1) {
            parada_ =
                "É necessário atualizar o plano de contas! Entre no módulo de prestação de contas Zeltra, no "
                "menu plano de contas, opção atualizar plano, e efetue a atualização! ";
            Mensagem(parada_, mtInformation, mbOKOnly);
            return true;
        }
    }

    if (TIPO == tbConsolidado) {
        // The consolidated check caps months 13 to 15 to December and uses 1 January for month 0.
        const QDate fim =
            MES == 0 ? QDate(e.ano, 1, 1) : QDate(e.ano, std::min(MES, 12), UltimoDiaMes(MES, e.ano));
        if (!entidades_balancete_sem_calcular(MES, fim))
            return false;
    }

    std::optional<QDate> final;
    if (MES >= 13) {
        final = dataFinalizacao(e);
        // Without a final date, the calculation stops only if something remains to close.
        // Otherwise it goes on with 31 December.
        if (!final && !guardaEncerramento(e).zero()) {
            parada_ =
                MES == 13
                    ? "Não foi encontrado nenhum lançamento de encerramento! Portanto não será possível "
                      "calcular o balancete!"
                : MES == 14 ? "Não foi encontrado nenhum lançamento de finalização! Portanto não será "
                              "possível calcular o balancete!"
                            : "Não foi encontrado nenhum lançamento de finalização! Portanto não será "
                              "possível calcular o balancete acumulado! Finalize o diário na data que deseja "
                              "tirar o relatório acumulado até a data informada!";
            Mensagem(parada_, mtInformation, mbOKOnly);
            return true;
        }
    }
    bool encerramento15 = false;
    if (MES == 15) {
        encerramento15 = MensagemResposta("Considerar os lançamentos de encerramento no relatório ?",
                                          mtConfirmation, mbYesNo, mbYes) == mrYes;
        // The parameter table must exist before GRAVA_PARAMETRO_MES writes month 15's choice
        // below.
        CriaTabelaConfig();
    }
    const TPeriodoBalancete periodo = Periodo(MES, e.ano, final, encerramento15);

    // Closed before the transaction so that the dataset is reread afterwards instead of showing
    // replaced rows.
    cdsbalancete.close();
    TEscopoTransacao t(c);
    TBalanceteAnterior substituidas;
    // The replaced rows are read before the delete, in the same transaction. They reach the caller
    // only after the commit, so a failure leaves the caller's object as it was.
    if (anterior) {
        QVariantMap parametros = e.entidade.parametros();
        parametros.insert({{"UGFIXA", e.ugFixa.value_or(0)}, {"MES", MES}});
        substituidas = TRegistrosAnteriores::Le(c, QStringLiteral("CONPLA_TCE_MES"),
                                                "MES = :MES AND " + e.apaga, parametros);
    }
    {
        TConsulta apaga(c, "DELETE FROM CONPLA_TCE_MES WHERE MES = :MES AND " + e.apaga);
        e.liga(apaga);
        apaga.executa();
    }
    gravaBalancete(e, periodo);
    if (MES == 15) {
        // One row per UG just written: the fixed UG (0 when consolidated), or every nonzero UG
        // stored for month 15.
        std::vector<int> ugs;
        if (e.ugFixa) {
            ugs.push_back(*e.ugFixa);
        } else {
            TConsulta q(c, "SELECT DISTINCT UG FROM CONPLA_TCE_MES WHERE MES = 15 AND UG <> 0");
            for (q.abre(); !q.eof(); q.proximo())
                ugs.push_back(q.inteiro("UG"));
        }
        for (int ug : ugs)
            GRAVA_PARAMETRO_MES(ug, 15, "MES15", encerramento15 ? "34" : "32");
    }
    t.commit();
    if (anterior)
        *anterior = std::move(substituidas);
    cdsbalancete.setIndexFieldNames("BALCO;UG");
    return true;
}

QString TDmBalanceteZELTRA::retorna_filtro(int TIPO, bool MOSTRAENTIDADES, const QString& GRUPOUG,
                                           const QString& UG, const QString& conta, const QString& natureza,
                                           const QString& isf) const {
    QStringList itens;
    // A group with entities keeps the consolidated rows (UG=0) next to its members.
    auto grupo = [&] {
        if (GRUPOUG.isEmpty())
            return;
        QString descricao, filtro;
        FiltroGrupoEntidades("UG", GRUPOUG, descricao, filtro);
        // A group without entities filters nothing: every entity is listed.
        if (!filtro.isEmpty())
            itens << "(" + filtro + " or UG=0)";
    };
    // Type 0 filters one UG and type 1 an entity group. Type 2 shows the group only when entities
    // are displayed, and otherwise only the consolidated rows.
    switch (TIPO) {
    case 0:
        if (!UG.isEmpty())
            itens << "(UG=" + QString::number(entidadeDoTexto(UG)) + ")";
        break;
    case 1:
        grupo();
        break;
    case 2:
        if (MOSTRAENTIDADES)
            grupo();
        else
            itens << "(UG=0)";
        break;
    default:
        break;
    }
    if (!conta.isEmpty())
        itens << MontaFiltroLikeOR("BALCO", conta);
    if (!natureza.isEmpty()) {
        // The first character picks a pair of leading digits, and any other character adds no
        // condition.
        static const QHash<QChar, QString> porNatureza = {
            {'P', "(BALCO LIKE '1%' OR BALCO LIKE '2%')"},
            {'V', "(BALCO LIKE '3%' OR BALCO LIKE '4%')"},
            {'O', "(BALCO LIKE '5%' OR BALCO LIKE '6%')"},
            {'C', "(BALCO LIKE '7%' OR BALCO LIKE '8%')"},
        };
        const QString item = porNatureza.value(natureza.at(0));
        if (!item.isEmpty())
            itens << item;
    }
    if (!isf.isEmpty())
        itens << MontaFiltroLikeOR("ISF", isf);
    // Empty when nothing filters; otherwise a leading space and the conditions joined by AND.
    return itens.isEmpty() ? QString() : " " + itens.join(" AND ");
}

QString abreFormBalancete(TDM& dm, int Mes, int Tipo, const QString& ENTIDADE, TBalanceteAnterior* anterior) {
    // The module is rebuilt when none exists or when it is bound to another TDM.
    if (!DmBalanceteZELTRA || &DmBalanceteZELTRA->dm() != &dm)
        DmBalanceteZELTRA = std::make_unique<TDmBalanceteZELTRA>(dm);
    // Tag 88 makes CALCULA_BALANCETE check the shared court code first.
    DmBalanceteZELTRA->Tag = 88;
    DmBalanceteZELTRA->anterior = anterior;
    // A module that survives an error never points at the caller's rows afterwards.
    struct Solta {
        // Runs on every exit from this function, an exception included.
        ~Solta() {
            if (DmBalanceteZELTRA)
                DmBalanceteZELTRA->anterior = nullptr;
        }
    } solta;
    DmBalanceteZELTRA->CALCULA_BALANCETE(Mes, Tipo, ENTIDADE);
    const QString parada = DmBalanceteZELTRA->parada();
    // The module is freed after each run, so the next call builds a new one. The message is copied
    // before the reset.
    DmBalanceteZELTRA.reset();
    return parada;
}

QString RetornaMascaraConta() {
    return MascaraConta;
}
int RetornaDigitosConta() {
    return vDigitosConta;
}
int RetornaNiveisConta() {
    return vNiveisConta;
}

QString RetornaAnexoTC(int Ano, int Tipo) {
    struct Anexo {
        int ate;
        const char* titulo;
        const char* resolucao;
    };
    static const Anexo anexos[] = {
        {2018, "ANEXO TC-47", "Resolução TC Nº 47, de 19 de dezembro de 2018"},
        {2019, "ANEXO TC-66", "Resolução TC Nº 66, de 04 de dezembro de 2019"},
        {2020, "ANEXO TC-112", "Resolução TC Nº 112, de 09 de dezembro de 2020"},
        {2021, "ANEXO TC-147", "Resolução TC Nº 147, de 1º de dezembro de 2021"},
        {INT_MAX, "ANEXO TC-190", "Resolução TC Nº 190, de 14º de dezembro de 2022"},
    };
    if (Tipo != 0 && Tipo != 1)
        return {};
    // The first row whose year limit is at least Ano wins: 2020 gives TC-112, and any year after
    // 2021 gives the last row. Tipo 0 returns the title and 1 the resolution.
    for (const Anexo& a : anexos)
        if (Ano <= a.ate)
            return QString::fromUtf8(Tipo == 0 ? a.titulo : a.resolucao);
    return {};
}

QString RetornaDetalheVinculo(const QString& Grupo, const QString& Codigo, bool Inverso) {
    // Only a client in SP from exercise 2021 on gets a value, and blank input always gives an
    // empty string.
    if (Grupo.trimmed().isEmpty() || Codigo.trimmed().isEmpty() || !DM || !DM->CADCLI)
        return {};
    if (DM->CADCLI->Estado() != QLatin1String("SP") || DM->CADCLI->Exercicio().toInt() < 2021)
        return {};
    if (!Inverso) {
        // Forward: codes of four characters or more are returned as they are, and shorter ones are
        // looked up through the stored procedure. No row gives an empty string.
        if (Codigo.size() >= 4)
            return Codigo;
        TConsulta q(DM->Conexao, "select detalha_zeltra from zeltra_vinculo_detalhe(:GRUPO, :CODIGO, :DB)");
        q.setParam("GRUPO", Grupo);
        q.setParam("CODIGO", Codigo);
        q.setParam("DB", DM->CADCLI->GetDB());
        q.abre();
        return q.eof() ? QString() : q.texto("DETALHA_ZELTRA");
    }
    // Inverse: codes of up to three characters are returned as they are, group 260 has two fixed
    // pairs, and any other code loses its first character ("12345" gives "2345").
    if (Codigo.size() <= 3)
        return Codigo;
    if (Grupo == QLatin1String("260") && Codigo == QLatin1String("7001"))
        return QStringLiteral("701");
    if (Grupo == QLatin1String("260") && Codigo == QLatin1String("7002"))
        return QStringLiteral("702");
    return Codigo.mid(1, 10);
}

QString AplicaMascaraConta(const QString& conta, const QString& mascara) {
    // Only the part of the mask before the first ';' is used, and '!' is skipped.
    const QString formato = mascara.section(QLatin1Char(';'), 0, 0);
    QString r;
    int i = 0;
    for (const QChar c : formato) {
        if (c == QLatin1Char('!'))
            continue;
        // Each '9' takes the next character of conta. Other mask characters are copied only while
        // conta has characters left, and leftovers are appended. With mask "9.99.99", "12345"
        // gives "1.23.45", "123" gives "1.23" and "1234567" gives "1.23.4567".
        if (c == QLatin1Char('9')) {
            if (i >= conta.size())
                break;
            r += conta.at(i++);
        } else if (i < conta.size()) {
            r += c;
        }
    }
    return r + conta.mid(i);
}

TSaldoDC SaldoDebitoCredito(TValor saldo) {
    // A negative balance goes unchanged into the second member. Zero and positive balances go into
    // the first.
    if (saldo < TValor())
        return {TValor(), saldo};
    return {saldo, TValor()};
}

QString CampoCC(const QString& especific) {
    if (especific.isEmpty())
        return {};
    // Four characters at most with the closing parenthesis kept: "(14)(1)" gives "(14)", not "(141".
    return "(" + SomenteNumeros(especific).left(2) + ")";
}
