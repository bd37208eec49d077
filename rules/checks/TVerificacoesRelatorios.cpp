// The two consistency reports of the exercise database and their repairs. Every value that comes from the
// database or the client record goes to SQL as a bound parameter.
#include "core/FormataExibicao.h"
#include "core/Funcoes.h"
#include "core/TEscopoTransacao.h"
#include "rules/TVerificacoesCadastro.h"
#include "rules/checks/TRegraFonte.h"
#include <QDate>

namespace {
// Carriage return used by check 4 to split one list entry into several display lines.
const QString CR = QString(QChar(13));
const QString CRLF = QStringLiteral("\r\n");

// Runs a query, appending the heading once when it returns rows and one line per row.
void lista(TConsulta& q, QStringList& r, const QStringList& cabecalho,
           const std::function<QString(const TConsulta&)>& linha) {
    // Opening runs the SQL with whatever parameters the caller bound beforehand, so every setParam
    // must come before this call.
    q.abre();
    if (q.eof())
        return;
    // The heading is added only after the first row is known to exist, so a check with no rows
    // adds nothing to the report. An empty heading list appends nothing and leaves only the row
    // lines.
    r << cabecalho;
    for (; !q.eof(); q.proximo())
        r << linha(q);
}
} // namespace

// Reconnects ConexaoAnt to another database file, keeping every other connection parameter, and
// sets the '_DB' context on the new session to FDB. Any std::exception along the way yields false
// instead of propagating. The caller then treats that database as unavailable.
bool TVerificacoesCadastro::CONECTA_BANCO_ANTERIOR(const QString& banco) {
    try {
        // The connection is dropped first so that the parameters can be changed.
        ConexaoAnt.desconectar();
        TParametrosConexao p = ConexaoAnt.parametros();
        p.banco = banco;
        ConexaoAnt.setParametros(p);
        ConexaoAnt.conectar();
        TConsulta contexto(ConexaoAnt, "EXECUTE PROCEDURE SET_CONTEXTO('_DB', :DB)");
        contexto.setParam("DB", QString::number(FDB));
        contexto.executa();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Runs every consistency check in a fixed order and returns the report lines; an empty list means
// nothing was found. All SQL checks share the single query object Qrx, so each check must finish
// reading its rows before the next one starts. The last two steps can also change the database.
QStringList TVerificacoesCadastro::VERIFICACOES_COM_ERRO() {
    QStringList r;
    // Two kinds of year bound are used. DATA gets the text "31.12." followed by Mexer, while
    // INICIO and FIM are QDate values built from anoFonte(). With ano 2015 these are 2015-01-01
    // and 2015-12-31.
    const int ano = anoFonte();
    const QString fimTexto = "31.12." + Mexer;
    const QDate inicio(ano, 1, 1), fim(ano, 12, 31);
    const bool comEmpresa = !Empresa.isEmpty();
    // The EMPRESA value is computed again each time it is bound, and only when Empresa is not
    // empty.
    const auto empresa = [this]() { return QVariant(LeCodigo(Apara(Empresa))); };
    // Closes the previous statement before replacing its SQL and returns a reference to the shared
    // Qrx. Each `TConsulta& q` below therefore names the same object.
    const auto novaConsulta = [this](const QString& sql) {
        Qrx->fecha();
        Qrx->setSql(sql);
        return std::ref(*Qrx);
    };

    // 1. Negative appropriation balances.
    {
        // Rows qualify only when SATUA is below zero after a cast to two decimals and A.EXTRA is
        // 'N'.
        TConsulta& q = novaConsulta("SELECT A.EMPRESA, A.FICHA, A.SATUA FROM DESDIS A WHERE CAST(SATUA AS "
                                    "NUMERIC(14,2))<0 AND (A.EXTRA = 'N') " +
                                    FiltraDB({}, "AND"));
        const QString urgente =
            QStringLiteral("  ********************    URGENTE ***************************");
        lista(
            q, r,
            {urgente,
             QStringLiteral("  As seguintes fichas de despesa estão com SALDOS DE DOTAÇÃO NEGATIVOS!!!"),
             QStringLiteral("  Providencie a correção da dotação através de decretos de suplementação ou com "
                            "anulação de empenhos!!!"),
             QStringLiteral(
                 "  Esse erro só ocorre em casos que o banco de dados esta com problemas estruturais e "
                 "com triggers de verificação de saldos desligadas ou com mal funcionamento!!!"),
             QStringLiteral("  O banco deve ser enviado ao suporte técnico ou Representação para correção e "
                            "inspeção para verificar possível correção do problema!!!"),
             QStringLiteral(
                 "  Após corrigir os saldos o script 8943 deve ser executado novamente até que o banco "
                 "possa ser enviado para correção !!!"),
             urgente},
            [](const TConsulta& l) {
                return QStringLiteral("Ficha n.º ") + l.texto("FICHA") +
                       " --- Entidade: " + l.texto("EMPRESA") + QStringLiteral(" --SALDO DE DOTAÇÃO ") +
                       FormataExibicao(l.valorExato("SATUA"), "#.0,00");
            });
    }
    // 2. Amounts payable.
    {
        // Sums CALCULA_APAGAR's amounts per commitment at the exercise's last day and keeps a
        // commitment when any of the three sums is negative. The EMPRESA condition is inserted
        // only when an entity is set, matching the conditional setParam below.
        TConsulta& q = novaConsulta(
            "SELECT A.PKEMP,A.EMPRESA,A.NEMPG,SUM(A.APAGAR) APAGAR,SUM(A.PROCESSADO) PROCESSADO,"
            "SUM(A.NPROCESSADO) NPROCESSADO "
            "FROM CALCULA_APAGAR(:DATA) A INNER JOIN DESDIS ON DESDIS.FICHA=A.FICHA AND DESDIS.DB=A.DB "
            "WHERE (DESDIS.EXTRA = 'N' OR (DESDIS.EXTRA = 'S' AND DESDIS.BALCO LIKE '3211%')) " +
            QString(comEmpresa ? " AND DESDIS.EMPRESA=:EMPRESA" : "") + FiltraDB("DESDIS", "AND") +
            " GROUP BY A.PKEMP,A.EMPRESA,A.NEMPG HAVING SUM(A.APAGAR)<0 OR SUM(A.PROCESSADO)<0 OR "
            "SUM(A.NPROCESSADO) < 0 ");
        q.setParam("DATA", fimTexto);
        if (comEmpresa)
            q.setParam("EMPRESA", empresa());
        lista(q, r,
              {QStringLiteral(
                  "Inconsistência encontrada com o valor a pagar dos seguintes empenhos! Tire a situação "
                  "do empenho e verifique a possível solução!")},
              [](const TConsulta& l) {
                  return "EMPENHO:" + l.texto("NEMPG") +
                         " A PAGAR:" + FormataExibicao(l.valorExato("APAGAR"), "#,##0.00") +
                         " A PAGAR PROCESSADO:" + FormataExibicao(l.valorExato("PROCESSADO"), "#,##0.00") +
                         QStringLiteral(" A PAGAR NÃO PROCESSADO: ") +
                         FormataExibicao(l.valorExato("NPROCESSADO"), "#,##0.00");
              });
    }
    // Shared by checks 3 and 4: both read calcula_situacao at the same date, with the same joins,
    // the same EXTRA/BALCO condition and the same optional entity filter.
    const QString entidadeD = comEmpresa ? QStringLiteral(" AND D.EMPRESA = :EMPRESA") : QString();
    const QString situacao =
        "from calcula_situacao(:DATA) A INNER JOIN DESPES E ON E.PKEMP = A.PKEMP AND E.DB=A.DB "
        "INNER JOIN DESDIS D ON D.FICHA=A.FICHA AND D.DB=A.DB "
        "WHERE (D.EXTRA = 'N' OR (D.EXTRA = 'S' AND D.BALCO LIKE '3211%')) ";
    // 3. Negative processed amount payable.
    {
        // The processed balance is sum(valiq) minus sum(vapag). It is compared after a cast to two
        // decimals, so a difference such as -0.004 becomes 0.00 and is not reported.
        TConsulta& q = novaConsulta("select D.EMPRESA,E.NEMPG,A.pkemp,sum(A.vadem),sum(A.vapag),sum(A.valiq),"
                                    "sum(A.valiq)-sum(A.vapag)PROCESSADO " +
                                    situacao + entidadeD + FiltraDB("D", "AND") +
                                    " group by A.pkemp,D.EMPRESA,E.NEMPG having "
                                    "(cast(sum(A.valiq)-sum(A.vapag) as numeric(14,2))<0)");
        q.setParam("DATA", fimTexto);
        if (comEmpresa)
            q.setParam("EMPRESA", empresa());
        lista(q, r,
              {QStringLiteral(
                  "Inconsistência encontrada com o valor a pagar processado dos seguintes empenhos! Tire "
                  "a situação do empenho e verifique a possível solução!")},
              [](const TConsulta& l) {
                  return "ENTIDADE:" + l.texto("EMPRESA") + "->   EMPENHO:" + l.texto("NEMPG") +
                         QStringLiteral("     VALOR A PAGAR PROCESSADO ESTÁ NEGATIVO:") +
                         FormataExibicao(l.valorExato("PROCESSADO"), "#,##0.00");
              });
    }
    // 4. Settled above committed.
    {
        // Reports commitments whose settled total exceeds the committed total, also compared at
        // two decimals.
        TConsulta& q = novaConsulta(
            "select D.EMPRESA,E.NEMPG, E.TPEM,A.pkemp,SUM(A.VADEM) AS EMPENHADO, sum(A.vadem),sum(A.vapag),"
            "sum(A.valiq), SUM(A.VALIQ) AS LIQUIDADO,sum(A.valiq)-sum(A.vapag)PROCESSADO " +
            situacao + entidadeD + " " + FiltraDB("D", "AND") +
            "group by A.pkemp,E.TPEM,D.EMPRESA,E.NEMPG having (cast(sum(A.vadem)-sum(A.valiq) as "
            "numeric(14,2))<0) "
            "ORDER BY D.EMPRESA, E.NEMPG, E.TPEM");
        q.setParam("DATA", fimTexto);
        if (comEmpresa)
            q.setParam("EMPRESA", empresa());
        lista(q, r,
              {QStringLiteral(
                  "Inconsistência encontrada com o valor Liquidado maior que o empenhado dos seguintes "
                  "empenhos! Tire a situação do empenho e verifique a possível solução!")},
              [](const TConsulta& l) {
                  // NEMPG is zero-padded to six digits, so 42 with TPEM 'OR' prints as
                  // "000042/OR". Each entry ends with two CRs, which leaves a blank display line
                  // between commitments.
                  return "ENTIDADE:" + l.texto("EMPRESA") + "->   EMPENHO:" +
                         QStringLiteral("%1").arg(l.valor("NEMPG").toLongLong(), 6, 10, QChar(u'0')) + "/" +
                         l.texto("TPEM") + CR +
                         "     EMPENHADO:" + FormataExibicao(l.valorExato("EMPENHADO"), "#,##0.00") + CR +
                         "     LIQUIDADO:" + FormataExibicao(l.valorExato("LIQUIDADO"), "#,##0.00") + CR + CR;
              });
    }
    // 5. Revenues dated outside the exercise.
    {
        TConsulta& q =
            novaConsulta("SELECT NLANC,FICHA,DTLAN FROM RECEIT WHERE (DTLAN<:INICIO OR DTLAN>:FIM) " +
                         FiltraDB({}, "AND"));
        q.setParam("INICIO", inicio);
        q.setParam("FIM", fim);
        // No heading is passed, so each revenue row carries its own explanation.
        lista(q, r, {}, [](const TConsulta& l) {
            return "Receita Numero " + l.texto("NLANC") + " no dia " +
                   l.valor("DTLAN").toDate().toString(QStringLiteral("dd/MM/yyyy")) +
                   QStringLiteral(
                       "! Não podem haver receitas efetuadas fora do exercício! Altere a data ou zere a "
                       "receita!");
        });
    }
    // 6. Commitments dated outside the exercise.
    {
        TConsulta& q = novaConsulta(
            "SELECT DESPES.NEMPG,despes.TPEM,despes.DATAE,despes.VADEM FROM DESPES INNER JOIN DESDIS ON "
            "DESDIS.FICHA=DESPES.FICHA AND DESDIS.DB=DESPES.DB WHERE EXTRA='N' AND (DATAE<:INICIO OR "
            "DATAE>:FIM) " +
            FiltraDB("DESDIS", "AND"));
        q.setParam("INICIO", inicio);
        q.setParam("FIM", fim);
        // Unlike the other checks, this block writes its own heading and frames its rows with
        // empty lines before and after.
        q.abre();
        if (!q.eof()) {
            r << QString() << QStringLiteral("ERRO:EXISTEM EMPENHOS COM DATA FORA DO EXERCÍCIO!")
              << QStringLiteral(
                     "SOLUÇÃO: Altere a data dos empenhos abaixo para o data correta ou zere o valor do "
                     "empenho!");
            for (; !q.eof(); q.proximo())
                r << "Empenho Numero " + q.texto("NEMPG") + "-" + q.texto("TPEM") + " no valor de " +
                         FormataExibicao(q.valorExato("VADEM"), "#,0.00") + " !";
            r << QString();
        }
    }
    // 7. The first block ends with three empty lines.
    if (!r.isEmpty())
        r << QString() << QString() << QString();
    // 8. Extra-budget commitments on budget records.
    {
        // Only rows whose record (desdis) is budgetary ('N') while the commitment type is 'EX' are
        // listed. EMPRESA_FICHA takes the entity from the record, not from the commitment.
        TConsulta& q =
            novaConsulta("select a.*, b.empresa as empresa_ficha from despes a inner join desdis b on "
                         "b.ficha = a.ficha and b.db=a.db where b.extra ='N' and a.tpem = 'EX' " +
                         FiltraDB("b", "AND") + "order by b.ficha, a.nempg");
        lista(q, r,
              {QStringLiteral(
                   "Os seguintes empenhos estão classificadas com fichas Orçamentárias e com o Tipo do "
                   "Empenho Extra-Orçamentário!!! "),
               QStringLiteral("Entre na tela de empenho e efetue a alteração ou reincorpore!!! ")},
              [](const TConsulta& l) {
                  return QStringLiteral("Empenho n.º ") + l.texto("NEMPG") +
                         " - Entidade: " + l.texto("EMPRESA_FICHA");
              });
    }
    // 9. Paid payment orders without commitments.
    {
        // Lists payment orders flagged comp = 'S' that have no subord row with the same ordpg and
        // db.
        TConsulta& q =
            novaConsulta("select a.* from ordpag a where a.comp = 'S' " + FiltraDB("a", "AND") +
                         "and not exists (select b.ordpg from subord b where b.ordpg = a.ordpg and "
                         "b.db=a.db)");
        lista(q, r,
              {QStringLiteral("As seguintes Ordens de Pagamento estão pagas e não constam os empenhos!!! "),
               QStringLiteral("Entre na Ordem de Pagamento (tecla F10) e efetue a correção!!! ")},
              [](const TConsulta& l) {
                  return QStringLiteral("Ordem de Pagamento n.º ") + l.texto("ORDPGSEQ") +
                         " - Entidade: " + l.texto("EMPRESA");
              });
    }
    // 10. Variation control differing between the accounts and the budget.
    if (PCASP == QLatin1String("S")) {
        // Both CONTR_VARIACAO sides are coalesced to '0', so NULL on one side and '0' on the other
        // does not count as a divergence. This check runs only when PCASP is "S".
        TConsulta& q =
            novaConsulta("SELECT A.FICHA, B.CODRE, C.NOMRE, a.empresa FROM RECDIS A INNER JOIN RECORC B ON "
                         "B.FICHA = A.FICHA and  B.DB=A.DB INNER JOIN RECTAB C ON C.CODRE = A.CODRE AND "
                         "C.DB=A.DB WHERE COALESCE(A.CONTR_VARIACAO,'0') <> COALESCE(B.CONTR_VARIACAO,'0') " +
                         FiltraDB("A", "AND"));
        lista(q, r,
              {QStringLiteral("As seguintes Fichas de Receita estão com o Controle de Variação divergente do "
                              "Orçamento com o Contas!!! ")},
              [](const TConsulta& l) {
                  return QStringLiteral("Ficha n.º ") + l.texto("FICHA") + "-" + l.texto("CODRE") +
                         " --- Entidade: " + l.texto("EMPRESA");
              });
    }
    // 11. Excluded economic categories.
    if (UF == QLatin1String("SP") && Mexer == QLatin1String("2020")) {
        // Runs only for UF "SP" with Mexer "2020", and lists commitments whose classification
        // matches a TABCATEC row with EXCLUIDO = 'S'.
        TConsulta& q = novaConsulta(
            "SELECT A.NEMPG, A.FICHA, A.CATEC FROM DESPES A INNER JOIN TABCATEC B ON B.CATEGORIA = "
            "A.CATEGORIA AND "
            "B.GRUPO = A.GRUPO AND B.MODALIDADE = A.MODALIDADE AND B.ELEMENTO = A.ELEMENTO AND B.DESDOBRO = "
            "A.DESDOBRO AND A.DB=B.DB INNER JOIN DESDIS C ON C.FICHA = A.FICHA AND C.DB=A.DB WHERE "
            "COALESCE(B.EXCLUIDO,'N') = 'S' " +
            QString(comEmpresa ? " AND C.EMPRESA = :EMPRESA" : "") + FiltraDB("A", "AND") +
            " ORDER BY A.NEMPG ");
        if (comEmpresa)
            q.setParam("EMPRESA", empresa());
        lista(q, r,
              {QStringLiteral("Os Empenhos abaixo estão com Categoria Econômica inválida para o ZELTRA!!! ")},
              [](const TConsulta& l) {
                  return QStringLiteral("Empenho n.º ") + l.texto("NEMPG") + "- Ficha: " + l.texto("FICHA") +
                         " --- Categoria: " + l.texto("CATEC");
              });
    }
    // The shared query is closed before the steps that use the client datasets and may write to
    // the database.
    Qrx->fecha();
    // 12. Carried-over extra-budget commitments moved to the record that continues theirs.
    if (ano >= 2012 && CORR_EXTRA != QLatin1String("C") && CORR_EXTRA != QLatin1String("V"))
        CorrigeEmpenhosExtras(ano, r);
    // 13. Fields that differ between the accounting and the budget module.
    if (UF == QLatin1String("RR") && ano >= 2018)
        DivergenciasContasOrcamento(r);
    return r;
}

// Stores the mark both in cadcli.corr_extra and in CORR_EXTRA. The update runs first, so if it
// throws, the member keeps its old value.
void TVerificacoesCadastro::MarcaCorrecaoExtra(const QString& valor) {
    TConsulta q(Conexao, "update cadcli set corr_extra = :VALOR " + FiltraDB({}, "WHERE"));
    // An empty value is written as SQL NULL, not as an empty string.
    q.setParam("VALOR", valor.isEmpty() ? QVariant() : QVariant(valor));
    q.executa();
    CORR_EXTRA = valor;
}

// Moves current-year commitments that point to an extra-budget commitment of the previous exercise
// onto the record whose EXTRA_ANT is that commitment's extra code. The mark "V" is written before
// the work and "C" after a committed success. Both values make VERIFICACOES_COM_ERRO skip this
// step, while an empty mark lets it run again.
void TVerificacoesCadastro::CorrigeEmpenhosExtras(int ano, QStringList& r) {
    // Closes the three datasets and drops the previous-database connection; called on every path
    // except a successful commit.
    const auto desfaz = [this]() {
        CDSVERIFICA.close();
        CDSANT.close();
        CDSAUX.close();
        ConexaoAnt.desconectar();
    };
    try {
        const QString atual = Conexao.parametros().banco;
        QString anterior = atual;
        // The previous database is named by replacing Mexer in the current name with ano-1. For
        // example, "dados2015.fdb" with Mexer "2015" and ano 2015 gives "dados2014.fdb".
        anterior.replace(Mexer, QString::number(ano - 1));
        // A name without the year names no other exercise's database.
        if (anterior == atual || !CONECTA_BANCO_ANTERIOR(anterior)) {
            // The mark is cleared here, so the step is tried again on the next run.
            MarcaCorrecaoExtra({});
            desfaz();
            return;
        }
        MarcaCorrecaoExtra(QStringLiteral("V"));
        bool mudou = false;
        int erros = 0;
        {
            // The repairs and the "done" mark commit together; leaving the scope otherwise rolls back.
            TEscopoTransacao transacao(Conexao);
            CDSVERIFICA.close();
            // CDSVERIFICA is the only dataset that is edited; DESPES is set as the table its
            // changes are applied to.
            CDSVERIFICA.setCommandText("SELECT PKEMP, PKEMPE, FICHA FROM DESPES WHERE PKEMPE IS NOT NULL " +
                                       FiltraDB({}, "AND"));
            CDSVERIFICA.setTabelaAtualizacao("DESPES");
            CDSVERIFICA.open();
            CDSANT.close();
            // Only extra-budget commitments with a positive committed value and a nonzero open
            // balance (vadem minus vapag plus anula, at two decimals) are kept. The extra code is
            // returned under the alias FICHA.
            CDSANT.setCommandText(
                "select a.pkemp, a.nempg, a.tpem, c.extra as ficha from despes a inner join desdis b on "
                "b.ficha "
                "= a.ficha "
                "and b.db=a.db inner join extra c on c.extra = b.ficha_extra and c.empresa=b.empresa and "
                "c.db=b.db where "
                "b.extra = 'S' and substring(b.balco from 1 for 4) not in ('3237', '3211') and a.vadem > 0 "
                "and "
                "cast(a.vadem as numeric(14,2)) - (cast(a.vapag as numeric(14,2)) + cast(a.anula as "
                "numeric(14,2))) <> 0 " +
                FiltraDB("b", "AND") + "order by a.pkemp ");
            CDSANT.open();
            // The index on PKEMP serves the locate calls in the loop below.
            CDSANT.setIndexFieldNames("PKEMP");
            CDSAUX.close();
            // Any earlier index is cleared before the new command is set, because CDSAUX is shared
            // with DivergenciasContasOrcamento.
            CDSAUX.setIndexFieldNames({});
            CDSAUX.setCommandText("select a.ficha, b.extra_ant from desdis a inner join extra b on b.extra = "
                                  "a.ficha_extra and b.empresa=a.empresa and a.db=b.db " +
                                  FiltraDB("a", "where"));
            CDSAUX.open();
            CDSAUX.setIndexFieldNames("EXTRA_ANT");
            // Chain for each row: PKEMPE finds the earlier commitment in CDSANT, that row's extra
            // code finds the CDSAUX record with the same EXTRA_ANT, and that record's FICHA
            // becomes the new value. A row is skipped when any link is missing or the value is
            // already correct.
            for (CDSVERIFICA.first(); !CDSVERIFICA.eof(); CDSVERIFICA.next()) {
                if (!CDSANT.locate("PKEMP", {CDSVERIFICA.fieldByName("PKEMPE")}))
                    continue;
                if (!CDSAUX.locate("EXTRA_ANT", {CDSANT.fieldByName("FICHA")}))
                    continue;
                if (CDSAUX.asInteger("FICHA") == CDSVERIFICA.asInteger("FICHA"))
                    continue;
                CDSVERIFICA.edit();
                CDSVERIFICA.setFieldValue("FICHA", CDSAUX.fieldByName("FICHA"));
                CDSVERIFICA.post();
                // applyUpdates(-1) returns the number of refused changes; these counts are added
                // up over all rows.
                erros += CDSVERIFICA.applyUpdates(-1);
                mudou = true;
            }
            // The mark "C" is written inside the transaction, so it commits together with the
            // repairs. When nothing changed or any change was refused, the scope ends without a
            // commit.
            if (mudou && erros == 0) {
                MarcaCorrecaoExtra(QStringLiteral("C"));
                transacao.commit();
                return;
            }
        }
        // This runs after the transaction scope has ended, so the cleared mark is not undone by
        // the rollback.
        MarcaCorrecaoExtra({});
        desfaz();
        // Refused changes: nothing of the run stays.
        if (mudou)
            r << QStringLiteral("*** ERRO ao efetuar a conferência dos empenhos extras ***");
    } catch (const std::exception&) {
        // A row still in edit state is cancelled before the datasets are closed.
        if (CDSVERIFICA.active() && CDSVERIFICA.state() != TEstadoDataSet::Navegando)
            CDSVERIFICA.cancel();
        // A failure while clearing the mark is swallowed so that cleanup and the error line still
        // happen.
        try {
            MarcaCorrecaoExtra({});
        } catch (const std::exception&) {
        }
        desfaz();
        r << QStringLiteral("*** ERRO ao efetuar a conferência dos empenhos extras ***");
    }
}

// Lists the revenue and expense records whose source and application fields differ between the
// accounting table and the budget table. One SQL statement returns both kinds, and a filter then
// reports each kind in turn.
void TVerificacoesCadastro::DivergenciasContasOrcamento(QStringList& r) {
    struct Campo {
        const char* coluna;
        const char* texto;
    };
    // Each entry gives a column compared between the two tables and its report text. Every text
    // but the last ends with a comma, and the last ends with a period.
    static const Campo campos[] = {
        {"foninduso", " \"Identificador de Uso\" da Fonte de Recurso (IDUSO),"},
        {"foncodigo", " \"Código\" da Fonte de Recurso,"},
        {"fongrupo", " \"Grupo\" da Fonte de Recurso,"},
        {"fonro", " \"Detalhamento\" da Fonte de Recurso (FONRO),"},
        {"vingrupo", " \"Grupo\" do Código de Aplicação,"},
        {"vincodigo", " \"Código\" do Código de Aplicação."},
    };
    // Builds one SELECT that has an 'S'/'N' flag column named <coluna>_Diferente for each field
    // and keeps a row when any field differs. For the first two fields the condition reads
    // "a.foninduso <> b.foninduso or a.foncodigo <> b.foncodigo".
    const auto parte = [](const char* tipo, const char* dis, const char* orc) {
        QString flags, alguma;
        for (const Campo& c : campos) {
            const QString col = QString::fromLatin1(c.coluna);
            flags +=
                ", case when a." + col + " <> b." + col + " then 'S' else 'N' end as " + col + "_Diferente";
            alguma += QString(alguma.isEmpty() ? "" : " or ") + "a." + col + " <> b." + col;
        }
        // tipo is cast to varchar(7) so both branches of the UNION ALL return the same type;
        // "RECEITA" and "DESPESA" are seven characters each.
        return "select cast('" + QString::fromLatin1(tipo) + "' as varchar(7)) as tipo, a.ficha" + flags +
               " from " + dis + " a inner join " + orc + " b on b.ficha = a.ficha where " + alguma;
    };
    CDSAUX.close();
    CDSAUX.setIndexFieldNames({});
    // Index and filter are reset because the dataset is shared with CorrigeEmpenhosExtras and with
    // the filtered loop below.
    CDSAUX.setFiltro({});
    CDSAUX.setCommandText(parte("RECEITA", "recdis", "recorc") + " union all " +
                          parte("DESPESA", "desdis", "desorc") + " order by 1, 2");
    CDSAUX.open();
    // Expense rows are reported before revenue rows, even though the SQL sorts revenue first.
    for (const char* tipo : {"DESPESA", "RECEITA"}) {
        CDSAUX.setFiltro(
            [tipo](const TClientDataSet& d) { return d.asString("TIPO") == QLatin1String(tipo); });
        CDSAUX.first();
        // The emptiness test is made after the filter is set, so a kind without rows adds no
        // heading.
        if (CDSAUX.isEmpty())
            continue;
        // A blank line separates this block from any earlier report content.
        if (!r.isEmpty())
            r << QString();
        r << (QLatin1String(tipo) == QLatin1String("DESPESA")
                  ? QStringLiteral(
                        "As seguintes Fichas da Despesa estão com informações divergentes no módulo contas "
                        "e no módulo orçamento:")
                  : QStringLiteral(
                        "As seguintes Fichas da Receita estão com informações divergentes no módulo contas "
                        "e no módulo orçamento:"));
        for (; !CDSAUX.eof(); CDSAUX.next()) {
            // One flagged field after another is appended to the line. If only fonro differs, the
            // line reads `Ficha 12: "Detalhamento" da Fonte de Recurso (FONRO),`, and the step
            // below turns its final comma into a period.
            QString linha = "Ficha " + CDSAUX.asString("FICHA") + ":";
            for (const Campo& c : campos)
                if (CDSAUX.asString(QString::fromLatin1(c.coluna) + "_Diferente").trimmed() ==
                    QLatin1String("S"))
                    linha += QString::fromUtf8(c.texto);
            // The line ends with a comma whenever the last flagged field is not vincodigo. When
            // vincodigo is flagged, its text already ends with a period.
            if (linha.endsWith(u','))
                linha.replace(linha.size() - 1, 1, u'.');
            r << linha;
        }
    }
    // Removes the TIPO filter so later users of CDSAUX see all rows.
    CDSAUX.setFiltro({});
}
