// Sending deadlines of the record selection: business-day counts, the bidding rule, the UFESP index.
#include "core/Globais.h"
#include "core/Relogio.h"
#include "core/TConsulta.h"
#include "core/TdmLog.h"
#include "procurement/TdmSelecaoLicit.h"
#include "tests/support/BancoTeste.h"
#include <QDateTime>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Takes day, month and year in the order the dates are written in the cases and passes them to
// QDate in year, month, day order, so D(10, 5, 2024) is 10 May 2024.
QDate D(int d, int m, int a) {
    return QDate(a, m, d);
}
// Midnight timestamp of the given day, for the deadline fields that hold date-times rather than
// dates.
QDateTime DT(int d, int m, int a) {
    return QDateTime(QDate(a, m, d), QTime(0, 0));
}

// In-memory holiday set: "21/04" in nacionais matches that day in every year, while the two
// datados entries match only in 2024, so 17/05/2025 is an ordinary day.
TFeriados feriados() {
    TFeriados f;
    f.nacionais.insert(QStringLiteral("21/04"));
    f.datados.insert(QStringLiteral("30/05/2024"));
    f.datados.insert(QStringLiteral("17/05/2024"));
    return f;
}

} // namespace

// Weekends are skipped while counting, but a holiday only matters when the count ends on it. Ten
// days from Friday 10/05/2024 land on Friday 24/05 even though Friday 17/05 is a holiday, because
// 17/05 is counted. Five days land on 17/05, which is a holiday, so the result moves to Monday
// 20/05. Calendar days ignore weekends: three days from Friday 10/05 give Monday 13/05. A negative
// count returns the start unchanged.
TEST(SomaDiasUteis, CasosDeContagem) {
    struct Caso {
        const char* nome;
        int dias;
        bool uteis;
        bool inclui;
        QDate inicio;
        QDate esperado;
    };
    // 10/05/2024 is a Friday; 17/05/2024 and 30/05/2024 are holidays of that year, 21/04 a national one.
    const Caso casos[] = {
        {"dez dias de uma sexta", 10, true, false, D(10, 5, 2024), D(24, 5, 2024)},
        {"último dia em feriado passa ao próximo dia útil", 5, true, false, D(10, 5, 2024), D(20, 5, 2024)},
        {"cinco dias de uma sexta sem feriado", 5, true, false, D(3, 5, 2024), D(10, 5, 2024)},
        {"último dia em feriado do ano", 10, true, false, D(16, 5, 2024), D(31, 5, 2024)},
        {"feriado no meio não alonga", 10, true, false, D(15, 5, 2024), D(29, 5, 2024)},
        {"último dia em feriado nacional", 5, true, false, D(14, 4, 2025), D(22, 4, 2025)},
        {"inclui a data inicial", 1, true, true, D(10, 5, 2024), D(13, 5, 2024)},
        {"dias corridos", 3, false, false, D(10, 5, 2024), D(13, 5, 2024)},
        {"dias negativos", -1, true, false, D(10, 5, 2024), D(10, 5, 2024)},
    };
    // The same holiday set serves every case, so the 2025 case depends only on the yearly 21/04
    // entry.
    const TFeriados f = feriados();
    for (const Caso& c : casos)
        EXPECT_EQ(TdmSelecaoLicit::SomaDiasUteis(c.dias, c.uteis, c.inclui, c.inicio, f), c.esperado)
            << c.nome;
}

// Every case passes an empty holiday set, so only weekends move a deadline. The expected dates are
// ten business days after homologation or ratification, five business days after the last
// publication of a revoked process, or null when no deadline applies.
TEST(PrevisaoEnvioLic, CasosDaRegra) {
    // Builds a closed (ENCERRADA) process from a homologation timestamp and a value. An empty
    // QDateTime leaves the process with no homologation date.
    auto homologada = [](QDateTime dthom, double valor) {
        TDadosPrazoLic d;
        d.dthom = dthom;
        d.valor1 = TValor::deReal(valor);
        d.situacao = QStringLiteral("ENCERRADA");
        return d;
    };
    // Adjudication on 10/05 comes after homologation on Wednesday 08/05/2019. The count still runs
    // from homologation: ten business days go 09, 10, 13–17 and 20–22, ending on 22/05.
    TDadosPrazoLic adjHom = homologada(DT(8, 5, 2019), 50000);
    adjHom.dtadj = DT(10, 5, 2019);
    // A revoked process with no homologation date and a zero value. Only its last publication date
    // decides whether it has a deadline.
    TDadosPrazoLic revogada1 = homologada({}, 0);
    revogada1.situacao = QStringLiteral("REVOGADA");
    revogada1.dtpubUltima = DT(1, 8, 2016);
    TDadosPrazoLic revogada2 = revogada1;
    revogada2.dtpubUltima = DT(8, 8, 2016);
    // Homologated in 2018 at exactly the 2018 limit of 10000, which chooses the band, but ratified
    // on Monday 20/05/2019. Ten business days from the ratification end on 03/06/2019.
    TDadosPrazoLic dispensa = homologada(DT(5, 7, 2018), 10000);
    dispensa.descmodlei = QStringLiteral("Dispensa");
    dispensa.houvePublicRatif = QStringLiteral("S");
    dispensa.dtratif = DT(20, 5, 2019);
    // A value but no dates at all, so no case can start a count.
    TDadosPrazoLic semDatas;
    semDatas.valor1 = TValor::deEscalado(100000, 0);

    struct Caso {
        const char* nome;
        TDadosPrazoLic dados;
        const char* ufesp;
        QDate esperado;
    };
    // UFESP 35.36 gives a threshold of 250 × 35.36 = 8840. A value of 8840 gets a deadline and
    // 8839.99 does not. With UFESP "0" the 2019 threshold is zero, so 0.01 already qualifies, but
    // a zero value never does. Homologation before 03/04/2017 never has a deadline. A revoked
    // process needs a last publication on or after 08/08/2016, and 08/08 plus five business days
    // is 15/08/2016.
    const Caso casos[] = {
        {"adjudicação depois da homologação: conta da homologação", adjHom, "0", D(22, 5, 2019)},
        {"abaixo do limite de 2018", homologada(DT(5, 7, 2018), 9999.99), "0", QDate()},
        {"no limite de 2018", homologada(DT(5, 7, 2018), 10000), "0", D(19, 7, 2018)},
        {"antes de 03/04/2017 não tem prazo", homologada(DT(31, 3, 2017), 1e6), "0", QDate()},
        {"revogada publicada antes de 08/08/2016", revogada1, "0", QDate()},
        {"revogada publicada em 08/08/2016", revogada2, "0", D(15, 8, 2016)},
        {"dispensa conta da ratificação, faixa pela homologação", dispensa, "0", D(3, 6, 2019)},
        {"sem UFESP o limite de 2019 é zero", homologada(DT(10, 5, 2019), 0.01), "0", D(24, 5, 2019)},
        {"abaixo de 250 UFESP", homologada(DT(10, 5, 2019), 8839.99), "35.36", QDate()},
        {"250 UFESP", homologada(DT(10, 5, 2019), 8840), "35.36", D(24, 5, 2019)},
        {"valor zero", homologada(DT(10, 5, 2019), 0), "0", QDate()},
        {"sem datas", semDatas, "0", QDate()},
    };
    // The UFESP text is turned into a TValor for each case, so the threshold changes per row while
    // the holiday set stays empty.
    for (const Caso& c : casos)
        EXPECT_EQ(TdmSelecaoLicit::PrevisaoEnvioLic(c.dados, TValor::deTexto(c.ufesp), TFeriados{}),
                  c.esperado)
            << c.nome;
}

// A null date and 30/12/1899 both produce "SEM PREVISÃO". A status of "S" produces "JÁ ENVIADA"
// even when a date exists. Any other status shows the date as dd/MM/yyyy.
TEST(PrevisaoEnvioLic, TextoDaColuna) {
    EXPECT_EQ(TdmSelecaoLicit::TextoPrevisaoEnvio(QDate(), "N"), QString::fromUtf8("SEM PREVISÃO"));
    EXPECT_EQ(TdmSelecaoLicit::TextoPrevisaoEnvio(QDate(1899, 12, 30), ""),
              QString::fromUtf8("SEM PREVISÃO"));
    EXPECT_EQ(TdmSelecaoLicit::TextoPrevisaoEnvio(D(24, 5, 2019), "X"), QStringLiteral("24/05/2019"));
    // The spaces around " S " do not prevent it from being read as sent.
    EXPECT_EQ(TdmSelecaoLicit::TextoPrevisaoEnvio(D(24, 5, 2019), " S "), QString::fromUtf8("JÁ ENVIADA"));
}

// Replaces the FERIADO rows in a PRINCIPAL.FDB connection with the same three holidays that
// feriados() builds. This lets the stored procedure and the C++ count be compared on equal terms.
class SelecaoBanco : public ::testing::Test {
protected:
    void SetUp() override {
        conexao.setParametros(banco.parametros());
        conexao.conectar();
        executa("DELETE FROM FERIADO");
        // ANO 'naci' marks a holiday repeated every year. The check that 21/04/2031 is in the
        // loaded set depends on this row.
        executa("INSERT INTO FERIADO (DIA, MES, ANO) VALUES ('21', '04', 'naci')");
        executa("INSERT INTO FERIADO (DIA, MES, ANO) VALUES ('17', '05', '2024')");
        executa("INSERT INTO FERIADO (DIA, MES, ANO) VALUES ('30', '05', '2024')");
    }
    // Runs one statement that returns no rows on the fixture's connection.
    void executa(const char* sql) { TConsulta(conexao, QString::fromUtf8(sql)).executa(); }
    BancoTeste banco{"PRINCIPAL.FDB"};
    TConexao conexao;
};

// The procedure of the other kinds' SQL and the count of the bidding processes agree.
TEST_F(SelecaoBanco, ProcedimentoEContagemConcordam) {
    TdmSelecaoLicit dm(conexao);
    // CarregaFeriados reads the FERIADO rows just inserted. The three checks show that the yearly
    // row applies to any year and that the dated rows apply only to 2024.
    const TFeriados f = dm.CarregaFeriados();
    EXPECT_TRUE(f.contem(D(21, 4, 2031)));
    EXPECT_TRUE(f.contem(D(17, 5, 2024)));
    EXPECT_FALSE(f.contem(D(17, 5, 2025)));
    // Every start of two months around the holidays, and the turn of the year.
    QList<QDate> inicios;
    for (QDate d = D(8, 4, 2024); d <= D(10, 6, 2024); d = d.addDays(1))
        inicios << d;
    for (QDate d = D(18, 12, 2024); d <= D(3, 1, 2025); d = d.addDays(1))
        inicios << d;
    for (const QDate& inicio : inicios) {
        // Each start date is tried with 0, 1, 5 and 10 business days. The procedure's first row
        // must equal SomaDiasUteis with business days and an excluded start, called on the
        // instance without a holiday argument.
        for (int dias : {0, 1, 5, 10}) {
            TConsulta q(conexao, QStringLiteral("SELECT FIRST 1 DATA FROM INCREMENTA_DIAS_UTEIS(:D, :N)"));
            q.setParam("D", inicio);
            q.setParam("N", dias);
            q.abre();
            // Asserting stops the loop before valor(0) is read from an empty result.
            ASSERT_FALSE(q.eof());
            EXPECT_EQ(q.valor(0).toDate(), dm.SomaDiasUteis(dias, true, false, inicio))
                << inicio.toString(Qt::ISODate).toStdString() << " + " << dias;
        }
    }
}

// CarregaUfesp reads the UFESP index from the reference database: 35.36 in the TCE_PCASP copy, and
// zero once that row is gone. When the database cannot be opened it also returns zero and keeps
// the error text in erroIndice.
TEST(SelecaoUfesp, ReferenciaLidaOuZero) {
    BancoTeste pcasp{"TCE_PCASP.FDB"};
    BancoTeste principal{"PRINCIPAL.FDB"};
    TConexao conexao, referencia;
    conexao.setParametros(principal.parametros());
    referencia.setParametros(pcasp.parametros());
    // referencia is given parameters but never connected here, yet CarregaUfesp is still expected
    // to read through it.
    TdmSelecaoLicit dm(conexao, &referencia);
    EXPECT_EQ(dm.CarregaUfesp(), TValor::deTexto("35.36"));
    TConsulta(referencia, QStringLiteral("DELETE FROM INDICE WHERE INDICE = 'UFESP'")).executa();
    EXPECT_EQ(dm.CarregaUfesp(), TValor());

    // The reference database unreachable: zero, with the failure kept.
    TParametrosConexao p = pcasp.parametros();
    // A path that does not exist, so opening the reference database fails.
    p.banco = QStringLiteral("/nao/existe/TCE_PCASP.FDB");
    TConexao ausente;
    ausente.setParametros(p);
    TdmSelecaoLicit semReferencia(conexao, &ausente);
    EXPECT_EQ(semReferencia.CarregaUfesp(), TValor());
    EXPECT_FALSE(semReferencia.erroIndice().isEmpty());
}

// Bidding processes on the demo database: listing, deadlines, marks and their audit rows.
class SelecaoLicitacoes : public ::testing::Test {
protected:
    // Uses the demo database with a registered audit log and the user "ana". All demo processes
    // are closed so only 901–905 can appear, and LOG_DB and FERIADO start empty. The single
    // holiday, 24/05/2019, is the tenth business day after homologation on 10/05/2019, so it
    // pushes the deadline of 901.
    void SetUp() override {
        conexao.setParametros(banco.parametros());
        conexao.conectar();
        referencia.setParametros(pcasp.parametros());
        log = std::make_unique<TdmLog>(banco.parametros());
        DefineDmLog(log.get());
        vQORN_Usuario = QStringLiteral("ana");
        executa("UPDATE CADLIC SET COMP = '1'"); // the demo's processes, still open, are not listed
        executa("DELETE FROM LOG_DB");
        executa("DELETE FROM FERIADO");
        executa("INSERT INTO FERIADO (DIA, MES, ANO) VALUES ('24', '05', '2019')");
        // 901: homologated, above the 250 UFESP threshold; 902 sent; 903 another entity's mark;
        // 904 still open (left out); 905 revoked, last published 08/08/2016.
        processo(901, 1, "3", "2019-05-10", 9000, nullptr);
        processo(902, 1, "3", "2019-05-10", 9000, "S");
        processo(903, 2, "3", "2019-05-10", 9000, "X");
        processo(904, 1, "1", "2019-05-10", 9000, nullptr);
        processo(905, 1, "7", nullptr, 0, "X");
        // Gives revoked process 905 a last publication on 08/08/2016. Five business days from it
        // give 15/08/2016.
        executa("INSERT INTO PUBLICLIC (NUMLIC, CODPUBL, DTPUB) VALUES (905, 1, '2016-08-08')");
    }
    // The log is unregistered before it is destroyed, so the global log pointer never points at a
    // freed module.
    void TearDown() override {
        DefineDmLog(nullptr);
        log.reset();
    }
    void executa(const char* sql) { TConsulta(conexao, QString::fromUtf8(sql)).executa(); }
    // Returns a null QVariant when the query finds no row, which is how the tests see a deleted
    // row or a NULL column.
    QVariant valor(const QString& sql) {
        TConsulta q(conexao, sql);
        q.abre();
        return q.eof() ? QVariant() : q.valor(0);
    }
    // Inserts the process into CADLIC and a CADLICITACAO row with the same number, entity and sent
    // state. NLICITACAO is numlic + 1000 and PROCLIC is zero-padded to six digits, so 901 gets
    // 1901 and "000901/2024". A null dthom or enviou is stored as NULL.
    void processo(int numlic, int empresa, const char* comp, const char* dthom, double valor1,
                  const char* enviou) {
        TConsulta l(
            conexao,
            QStringLiteral(
                "INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, ANO, COMP, CODTCE, DTHOM, VALOR1, ENVIOTCE) "
                "VALUES (:N, :P, :E, 2024, :C, 'TCE1', :H, :V, :S)"));
        l.setParams({{"N", numlic},
                     {"P", QStringLiteral("%1/2024").arg(numlic, 6, 10, QLatin1Char('0'))},
                     {"E", empresa},
                     {"C", comp},
                     {"H", dthom ? QVariant(QDate::fromString(dthom, Qt::ISODate)) : QVariant()},
                     {"V", valor1},
                     {"S", enviou ? QVariant(enviou) : QVariant()}});
        l.executa();
        TConsulta a(conexao,
                    QStringLiteral(
                        "INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO, EMPRESA, CODTCE, ENVIOU_TCE) VALUES "
                        "(:N, :L, :E, 'TCE1', :S)"));
        a.setParams({{"N", numlic},
                     {"L", numlic + 1000},
                     {"E", empresa},
                     {"S", enviou ? QVariant(enviou) : QVariant()}});
        a.executa();
    }
    // Lists the NUMLIC of every record the dataset shows, sorted so the expected lists do not
    // depend on dataset order. It leaves the cursor at the end, which is why the tests call locate
    // afterwards.
    QList<int> visiveis(TClientDataSet& cds) {
        QList<int> l;
        for (cds.first(); !cds.eof(); cds.next())
            l << cds.asInteger("NUMLIC");
        std::sort(l.begin(), l.end());
        return l;
    }
    BancoTeste banco{"DEMO.FDB"};
    BancoTeste pcasp{"TCE_PCASP.FDB"};
    TConexao conexao, referencia;
    std::unique_ptr<TdmLog> log;
};

TEST_F(SelecaoLicitacoes, ListaDaEntidadeComPrazos) {
    TdmSelecaoLicit dm(conexao, &referencia);
    dm._empresa = QStringLiteral("1");
    dm.InicializaCds(true);
    // Only 901 and 905 are listed: 902 was sent, 903 belongs to entity 2 and 904 is still open.
    EXPECT_EQ(visiveis(dm.CdsLic), (QList<int>{901, 905}));
    // The count is 1 because 905, with its "X", is the only marked process of entity 1.
    EXPECT_EQ(dm.vContLic, 1);
    // Loading the list leaves no pending edits in the dataset.
    EXPECT_EQ(dm.CdsLic.changeCount(), 0);
    // 250 x 35.36 = 8840: 901 reaches it; its tenth business day (24/05/2019) is a holiday.
    ASSERT_TRUE(dm.CdsLic.locate("NUMLIC", {901}));
    EXPECT_EQ(dm.PrevisaoEnvioLic(), QStringLiteral("27/05/2019"));
    ASSERT_TRUE(dm.CdsLic.locate("NUMLIC", {905}));
    // This is 905's revoked deadline, five business days from its publication on 08/08/2016.
    EXPECT_EQ(dm.PrevisaoEnvioLic(), QStringLiteral("15/08/2016"));

    // Without the reference database the threshold is 0 and the tab still loads.
    TConexao ausente;
    TParametrosConexao p = pcasp.parametros();
    p.banco = QStringLiteral("/nao/existe/TCE_PCASP.FDB");
    ausente.setParametros(p);
    TdmSelecaoLicit semReferencia(conexao, &ausente);
    semReferencia._empresa = QStringLiteral("1");
    semReferencia.InicializaCds(true);
    EXPECT_FALSE(semReferencia.erroIndice().isEmpty());
    ASSERT_TRUE(semReferencia.CdsLic.locate("NUMLIC", {901}));
    // The value of 901 is 9000, which also clears a threshold of zero, so the deadline stays the
    // same when the UFESP index cannot be read.
    EXPECT_EQ(semReferencia.PrevisaoEnvioLic(), QStringLiteral("27/05/2019"));
}

TEST_F(SelecaoLicitacoes, MarcaGravadaComLogELimite) {
    TdmSelecaoLicit dm(conexao, &referencia);
    dm._empresa = QStringLiteral("1");
    dm.InicializaCds(true);
    ASSERT_TRUE(dm.CdsLic.locate("NUMLIC", {901}));
    EXPECT_TRUE(dm.AtualizaStatusLicitacao(QStringLiteral("DISCR"))); // another column: nothing
    EXPECT_EQ(valor("SELECT COUNT(*) FROM LOG_DB WHERE TABELA = 'CADLICITACAO'").toInt(), 0);

    // 901 starts without a mark, so this call marks it "X" and the count goes from 1 to 2. The
    // CADLIC copy follows, and one audit row is written for CADLICITACAO.
    EXPECT_TRUE(dm.AtualizaStatusLicitacao(QStringLiteral("ENVIOU_TCE")));
    EXPECT_EQ(dm.vContLic, 2);
    EXPECT_EQ(valor("SELECT ENVIOU_TCE || CADLIC FROM CADLICITACAO WHERE NUMLIC = 901").toString(),
              QStringLiteral("XS"));
    EXPECT_EQ(valor("SELECT ENVIOTCE FROM CADLIC WHERE NUMLIC = 901").toString(), QStringLiteral("X"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM LOG_DB WHERE TABELA = 'CADLICITACAO'").toInt(), 1);

    // A second call on the same process turns "X" into "N" in both tables, brings the count back
    // to 1 and adds a second audit row.
    EXPECT_TRUE(dm.AtualizaStatusLicitacao(QStringLiteral("ENVIOU_TCE")));
    EXPECT_EQ(dm.vContLic, 1);
    EXPECT_EQ(valor("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NUMLIC = 901").toString(),
              QStringLiteral("N"));
    EXPECT_EQ(valor("SELECT ENVIOTCE FROM CADLIC WHERE NUMLIC = 901").toString(), QStringLiteral("N"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM LOG_DB WHERE TABELA = 'CADLICITACAO'").toInt(), 2);

    // The 51st mark of the kind is refused and nothing changes; taking one away is still allowed.
    dm.vContLic = TdmSelecaoLicit::LimiteMarcas;
    // The count is forced to the limit, so marking 901 fails and the database keeps "N".
    EXPECT_FALSE(dm.AtualizaStatusLicitacao(QStringLiteral("ENVIOU_TCE")));
    EXPECT_EQ(valor("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NUMLIC = 901").toString(),
              QStringLiteral("N"));
    ASSERT_TRUE(dm.CdsLic.locate("NUMLIC", {905}));
    // 905 already holds an "X", so this call removes that mark. Removing is allowed at the limit,
    // and the count drops by one.
    EXPECT_TRUE(dm.AtualizaStatusLicitacao(QStringLiteral("ENVIOU_TCE")));
    EXPECT_EQ(dm.vContLic, TdmSelecaoLicit::LimiteMarcas - 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM LOG_DB WHERE TABELA = 'CADLICITACAO'").toInt(), 3);

    // A reload recounts the marks from the database.
    dm.InicializaCds(true);
    // The count is 0 because after these toggles neither 901 nor 905 holds an "X" in the database.
    EXPECT_EQ(dm.vContLic, 0);
}

// The demo municipality as a new user sees it: deadlines moved past holidays.
TEST(SelecaoDemo, LicitacoesDaEntidade) {
    BancoTeste banco{"DEMO.FDB"};
    BancoTeste pcasp{"TCE_PCASP.FDB"};
    TConexao conexao, referencia;
    conexao.setParametros(banco.parametros());
    referencia.setParametros(pcasp.parametros());
    TdmSelecaoLicit dm(conexao, &referencia);
    dm._empresa = QStringLiteral("1");
    dm.InicializaCds(true);
    ASSERT_TRUE(dm.CdsLic.locate("NUMLIC", {101}));
    // Process 101 of the untouched demo data, read with the real UFESP index from the reference
    // copy.
    EXPECT_EQ(dm.PrevisaoEnvioLic(), QStringLiteral("18/03/2024"));
    EXPECT_GE(dm.vContLic, 1);
}

// A mark whose row is gone from the database: the reconcile message, no status statement, no count.
TEST_F(SelecaoLicitacoes, MarcaRecusadaPeloBancoNaoGravaNada) {
    TdmSelecaoLicit dm(conexao, &referencia);
    dm._empresa = QStringLiteral("1");
    dm.InicializaCds(true);
    // The row is deleted after loading, so the dataset still shows 901 but the database update
    // finds nothing to change.
    executa("DELETE FROM CADLICITACAO WHERE NUMLIC = 901");
    ASSERT_TRUE(dm.CdsLic.locate("NUMLIC", {901}));
    // The call still returns true. The failure appears only in errosAplicacao, while the count,
    // the CADLIC copy and LOG_DB stay unchanged and the dataset's pending change is dropped.
    EXPECT_TRUE(dm.AtualizaStatusLicitacao(QStringLiteral("ENVIOU_TCE")));
    EXPECT_FALSE(dm.errosAplicacao().isEmpty());
    EXPECT_EQ(dm.vContLic, 1);
    EXPECT_TRUE(valor("SELECT ENVIOTCE FROM CADLIC WHERE NUMLIC = 901").isNull());
    EXPECT_EQ(dm.CdsLic.changeCount(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM LOG_DB WHERE TABELA = 'CADLICITACAO'").toInt(), 0);
}

// Marked as sent by hand: the process and its copy in CADLIC take the new batch and today; the reopened
// list keeps every other process's deadline.
TEST_F(SelecaoLicitacoes, MarcarComoEnviadaRecalculaOsPrazos) {
    // A fixed clock of 03/06/2024 makes the stored send date predictable. It is cleared right
    // after BloqueiaLicitacao, so only that call uses it.
    DefineRelogio([] { return QDateTime(QDate(2024, 6, 3), QTime(9, 0)); });
    // With 902 at batch 4, the process marked here is expected to take batch 5.
    executa("UPDATE CADLICITACAO SET LOTEENVIO_TCE = 4 WHERE NUMLIC = 902");
    TdmSelecaoLicit dm(conexao, &referencia);
    dm._empresa = QStringLiteral("1");
    dm.InicializaCds(true);
    ASSERT_TRUE(dm.CdsLic.locate("NUMLIC", {901}));
    EXPECT_EQ(dm.BloqueiaLicitacao(), QString());
    DefineRelogio({});
    EXPECT_EQ(valor("SELECT ENVIOU_TCE || LOTEENVIO_TCE || DTENVIO_TCE FROM CADLICITACAO WHERE NUMLIC = 901")
                  .toString(),
              QStringLiteral("S52024-06-03"));
    EXPECT_EQ(valor("SELECT ENVIOTCE || LOTEENVIO_TCE FROM CADLIC WHERE NUMLIC = 901").toString(),
              QStringLiteral("S5"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM LOG_DB WHERE TABELA = 'CADLICITACAO'").toInt(), 1);
    // After the reload 901 counts as sent and drops out, while 905 keeps its deadline.
    EXPECT_EQ(visiveis(dm.CdsLic), (QList<int>{905}));
    ASSERT_TRUE(dm.CdsLic.locate("NUMLIC", {905}));
    EXPECT_EQ(dm.PrevisaoEnvioLic(), QStringLiteral("15/08/2016"));
    // Sent: marking again is refused; a process with a sent adjustment cannot be unlocked.
    dm.InicializaCds(true);
    // Clearing the filter shows the sent 901 again so it can be located.
    dm.CdsLic.setFiltro({});
    ASSERT_TRUE(dm.CdsLic.locate("NUMLIC", {901}));
    EXPECT_EQ(dm.BloqueiaLicitacao(), QString::fromUtf8("Licitação já Enviada ao TCE!!!"));
    // The adjustment names its process by CADLICITACAO.NLICITACAO (1901 for 901).
    executa(
        "INSERT INTO AJUSTE_ZELTRA (CODAJUSTE, EMPRESA, NUMLIC, NLICITACAO, ENVIOU) VALUES (9901, 1, 901, "
        "1901, 'S')");
    // The sent adjustment names the process through NLICITACAO 1901, so unlocking is refused. Once
    // it is deleted, unlocking sets ENVIOU_TCE and CADLIC's ENVIOTCE to NULL, while the CADLIC
    // column stays "S".
    EXPECT_EQ(dm.DesbloqueiaLicitacao(),
              QString::fromUtf8(
                  "Desbloqueio não permitido!!!\rExistem Ajustes - Contrato/Empenho enviados ao TCE!!!"));
    executa("DELETE FROM AJUSTE_ZELTRA WHERE CODAJUSTE = 9901");
    EXPECT_EQ(dm.DesbloqueiaLicitacao(), QString());
    EXPECT_EQ(
        valor("SELECT COALESCE(ENVIOU_TCE, '-') || CADLIC FROM CADLICITACAO WHERE NUMLIC = 901").toString(),
        QStringLiteral("-S"));
    EXPECT_TRUE(valor("SELECT ENVIOTCE FROM CADLIC WHERE NUMLIC = 901").isNull());
}
