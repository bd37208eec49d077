/*
 * Tests the trial-balance detail by current account and the tools around it: the period each month
 * maps to, the detail rows loaded into cdsCredor, the annex 35 lines, the month label, the annex
 * text by year, and the all-or-nothing choice of detailed accounts. The fixture tests run on
 * FixtureDM's database, with a temporary program folder set before the balance module is built.
 * Most of them follow one order: visualiza calculates and shows a month, FILTRAR_DETALHE is set,
 * CARREGA_SQL_CREDOR loads every detail row, and FiltraDetalhe then narrows cdsCredor to one
 * account and entity.
 */
#include "core/Configuracao.h"
#include "core/TErroBanco.h"
#include "core/TEscopoTransacao.h"
#include "monthly/TDetalhaConta.h"
#include "monthly/TDmBalanceteZELTRA.h"
#include "tests/support/FixtureDM.h"
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>

namespace {

// Each case runs PeriodoDetalhe for 2024 and checks the dates and the IE condition it returns, or
// only that it refuses. For example, month 15 with the closing on 2024-06-30 and kind "34" expects
// 2024-01-02 to 2024-07-01 with " AND (IE<=34) ". Month 13 without a closing is accepted only when
// guardaZero is true.
TEST(PeriodoDetalheTest, DatesAndKindsOfEachMonth) {
    const std::optional<QDate> semFinal;
    const std::optional<QDate> final = QDate(2024, 12, 31);
    // final is the closing date passed in, and mes15 is the kind chosen for month 15. When recusa
    // is true, the expected dates and kinds are never read.
    struct Caso {
        const char* nome;
        int mes;
        std::optional<QDate> final;
        bool guardaZero;
        QString mes15;
        QDate inicio, fim;
        QString tipos;
        bool recusa;
    } casos[] = {
        {"month 0 is the first of January alone",
         0,
         semFinal,
         true,
         {},
         {2024, 1, 1},
         {2024, 1, 1},
         " AND IE<32 ",
         false},
        {"January leaves the first day to the opening",
         1,
         semFinal,
         true,
         {},
         {2024, 1, 2},
         {2024, 1, 31},
         " AND IE<32 ",
         false},
        {"a leap February", 2, semFinal, true, {}, {2024, 2, 1}, {2024, 2, 29}, " AND IE<32 ", false},
        {"month 13 moves by the partial closing's postings of the closing day",
         13,
         final,
         false,
         {},
         {2024, 12, 31},
         {2024, 12, 31},
         " AND (IE>=32 and IE<=33) ",
         false},
        {"month 13 without closing and a zero guard",
         13,
         semFinal,
         true,
         {},
         {2024, 12, 31},
         {2024, 12, 31},
         " AND (IE>=32 and IE<=33) ",
         false},
        {"month 13 without closing is refused", 13, semFinal, false, {}, {}, {}, {}, true},
        {"month 14 moves by the final closing's postings",
         14,
         final,
         false,
         {},
         {2024, 12, 31},
         {2024, 12, 31},
         " AND (IE=34) ",
         false},
        {"month 14 without final posting is refused", 14, semFinal, false, {}, {}, {}, {}, true},
        {"month 15 with the final postings chosen",
         15,
         QDate(2024, 6, 30),
         false,
         "34",
         {2024, 1, 2},
         {2024, 7, 1},
         " AND (IE<=34) ",
         false},
        {"month 15 without the final postings chosen",
         15,
         final,
         false,
         "32",
         {2024, 1, 2},
         {2025, 1, 1},
         " AND (IE<=32) ",
         false},
        {"month 15 without a final posting takes every kind",
         15,
         semFinal,
         true,
         {},
         {2024, 1, 2},
         {2025, 1, 1},
         " AND (IE<=34) ",
         false},
        {"month 15 refused without closing", 15, semFinal, false, {}, {}, {}, {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TPeriodoDetalhe p =
            TDmBalanceteZELTRA::PeriodoDetalhe(c.mes, 2024, c.final, c.guardaZero, c.mes15);
        // A refusal shows only as a non-empty recusa text, so the refused cases need no dates.
        EXPECT_EQ(!p.recusa.isEmpty(), c.recusa);
        if (c.recusa)
            continue;
        EXPECT_EQ(p.inicio, c.inicio);
        EXPECT_EQ(p.fim, c.fim);
        EXPECT_EQ(p.tipos, c.tipos);
        // The closings open with the year up to the closing day; every other month opens where it starts.
        if (c.mes == 13 || c.mes == 14) {
            // Both closing months open the day after 2024-12-31, even month 13 when no closing
            // date is given. Month 14's opening kinds reach IE 33, so the partial closing counts
            // in its opening, while month 13's opening stops below IE 32.
            EXPECT_EQ(p.aberturaAntes, QDate(2025, 1, 1));
            EXPECT_EQ(p.tiposAbertura, c.mes == 13 ? " AND IE<32 " : " AND IE<=33 ");
        } else {
            EXPECT_TRUE(p.continuo());
        }
    }
}

class BalanceteDetalheTest : public FixtureDM {
protected:
    // The program folder must exist and be set before the balance module is built on dm. TearDown
    // goes in the reverse order, so the module is gone before the folder is cleared and the
    // fixture's database is torn down.
    void SetUp() override {
        FixtureDM::SetUp();
        ASSERT_TRUE(programa.isValid());
        DefinePastaPrograma(programa.path());
        bal = std::make_unique<TDmBalanceteZELTRA>(*dm);
    }
    void TearDown() override {
        bal.reset();
        DefinePastaPrograma({});
        FixtureDM::TearDown();
    }
    // Queues a Yes for a question the calculation may ask, then views the month. On failure, every
    // text the messenger received is printed.
    void visualiza(int mes, int tipo, const QString& entidade) {
        mensageiro.responde(mrYes);
        bal->CALCULA_BALANCETE(mes, tipo, entidade);
        QStringList memo;
        ASSERT_TRUE(bal->VISUALIZAR(entidade, mes, tipo, true, false, {}, tipo == 0, memo, false))
            << mensageiro.textos().join("\n").toStdString();
    }
    // The detail rows of one account and entity.
    std::vector<std::pair<QString, TValor>> detalhe(const QString& balco, int ug) {
        std::vector<std::pair<QString, TValor>> r;
        // FiltraDetalhe narrows cdsCredor in place, so each call replaces the previous account's
        // filter before the rows are read.
        bal->FiltraDetalhe(balco, ug);
        for (bal->cdsCredor.first(); !bal->cdsCredor.eof(); bal->cdsCredor.next())
            r.emplace_back(bal->cdsCredor.asString("CORRENTE"), bal->cdsCredor.asValor("SALDO_FINAL"));
        return r;
    }
    // Reads March only, whatever month the test views. The sum is cast to two decimals and parsed
    // into a TValor, so it compares exactly with the sum of the detail rows.
    TValor saldoFinal(const QString& balco, int ug) {
        return TValor::deTexto(
            valor("SELECT CAST(SUM(SALDO_FINAL) AS NUMERIC(18,2)) FROM CONPLA_TCE_MES WHERE MES = 3 "
                  "AND UG = :UG AND BALCO = :BALCO",
                  {{"UG", ug}, {"BALCO", balco}})
                .toString());
    }

    // The temporary folder is removed when the fixture is destroyed, after TearDown has unset it.
    QTemporaryDir programa;
    std::unique_ptr<TDmBalanceteZELTRA> bal;
};

// Covers a bank account, a creditor account and a contract account. For each, the detail rows of
// entity 1 must add up to the account's March final balance, and each kind must carry its own
// label format.
TEST_F(BalanceteDetalheTest, CurrentAccountsAddUpToTheirAccount) {
    visualiza(3, 0, "1");
    bal->FILTRAR_DETALHE = true;
    ASSERT_TRUE(bal->CARREGA_SQL_CREDOR({"1", 3, 0, {}, {}}));
    for (const char* balco : {"111110101", "213110101", "212210102"}) {
        SCOPED_TRACE(balco);
        const auto linhas = detalhe(balco, 1);
        ASSERT_FALSE(linhas.empty());
        TValor soma;
        for (const auto& l : linhas)
            soma += l.second;
        EXPECT_EQ(soma, saldoFinal(balco, 1));
    }
    const auto bancos = detalhe("111110101", 1);
    EXPECT_TRUE(std::any_of(bancos.begin(), bancos.end(), [](const auto& l) {
        return l.first == "BANCO:001 AG:3210-5 CONTA:10001-1";
    })) << bancos.front().first.toStdString();
    const auto credores = detalhe("213110101", 1);
    EXPECT_TRUE(std::any_of(credores.begin(), credores.end(), [](const auto& l) {
        return l.first == "PAPELARIA MODELO LTDA COD:901 TP:1 32165498000102";
    }));
    const auto contrato = detalhe("212210102", 1);
    EXPECT_TRUE(
        contrato.front().first.startsWith("CONTRATO:5 2024 CREDOR/FORNEC:1 12345678000190 BANCO D'OESTE"))
        << contrato.front().first.toStdString();

    // An account prefix narrows every query; its wildcards stand for themselves.
    ASSERT_TRUE(bal->CARREGA_SQL_CREDOR({"1", 3, 0, {}, "2131"}));
    // With the prefix "2131", the bank account 111110101 loses its rows and the creditor account
    // 213110101 keeps them.
    EXPECT_TRUE(detalhe("111110101", 1).empty());
    EXPECT_FALSE(detalhe("213110101", 1).empty());
    // A prefix of "%" leaves no row at all once the filter is cleared, so it is matched as the
    // literal character and not as a LIKE wildcard.
    ASSERT_TRUE(bal->CARREGA_SQL_CREDOR({"1", 3, 0, {}, "%"}));
    bal->cdsCredor.setFiltro({});
    EXPECT_EQ(bal->cdsCredor.recordCount(), 0);

    // Without detail the datasets open empty.
    bal->FILTRAR_DETALHE = false;
    ASSERT_TRUE(bal->CARREGA_SQL_CREDOR({"1", 3, 0, {}, {}}));
    // With detail off, the dataset must still be active, so code that reads it finds an open,
    // empty set.
    EXPECT_TRUE(bal->cdsCredor.active());
    EXPECT_EQ(bal->cdsCredor.recordCount(), 0);
}

// A closing month's detail reads what its trial-balance row reads: the year's balance up to the closing
// day, the closing postings as movements.
TEST_F(BalanceteDetalheTest, ClosingMonthsDetailAddsUpToTheirRow) {
    // A partial-closing posting on the closing day on a creditor's account.
    executa("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) "
            "VALUES "
            "(-77, 1, (SELECT MAX(DATAE) FROM CONDIA_TCE WHERE IE = 34), 33, '213110101', 25, 0, 1, "
            "'32165498000102')");
    // The posting inserted above uses the date of the latest IE 34 posting, so both closing months
    // must take it in. Each detailed account of entity 1 compares the sums of its detail rows with
    // the trial-balance row on opening, credit, debit and final balance.
    for (int mes : {13, 14}) {
        SCOPED_TRACE(mes);
        visualiza(mes, 0, "1");
        bal->FILTRAR_DETALHE = true;
        ASSERT_TRUE(bal->CARREGA_SQL_CREDOR({"1", mes, 0, {}, {}}));
        TConsulta q(dm->Conexao,
                    "SELECT A.BALCO, CAST(SUM(A.SALDO_INICIAL) AS NUMERIC(18,2)) I, "
                    "CAST(SUM(A.CREDI) AS NUMERIC(18,2)) C, CAST(SUM(A.DEBIT) AS NUMERIC(18,2)) D, "
                    "CAST(SUM(A.SALDO_FINAL) AS NUMERIC(18,2)) F FROM CONPLA_TCE_MES A INNER JOIN "
                    "BALANCETE_DETALHA B ON B.BALCO = A.BALCO WHERE A.MES = :M AND A.UG = 1 "
                    "GROUP BY A.BALCO");
        q.setParam("M", mes);
        int comMovimento = 0;
        for (q.abre(); !q.eof(); q.proximo()) {
            const QString balco = q.texto("BALCO").trimmed();
            SCOPED_TRACE(balco.toStdString());
            bal->FiltraDetalhe(balco, 1);
            TValor abertura, credito, debito, final_;
            for (bal->cdsCredor.first(); !bal->cdsCredor.eof(); bal->cdsCredor.next()) {
                abertura += bal->cdsCredor.asValor("SALDO_INICIAL");
                credito += bal->cdsCredor.asValor("CREDI");
                debito += bal->cdsCredor.asValor("DEBIT");
                final_ += bal->cdsCredor.asValor("SALDO_FINAL");
            }
            // The account is skipped only after the loop, because recordCount reflects the filter
            // FiltraDetalhe just applied.
            if (bal->cdsCredor.recordCount() == 0)
                continue; // an account without current accounts in the journal
            EXPECT_EQ(abertura, q.valorExato("I"));
            EXPECT_EQ(credito, q.valorExato("C"));
            EXPECT_EQ(debito, q.valorExato("D"));
            EXPECT_EQ(final_, q.valorExato("F"));
            // Counts the accounts with any credit or debit, so the test cannot pass on closings
            // that move nothing.
            comMovimento += !(credito.zero() && debito.zero());
        }
        EXPECT_GT(comMovimento, 0) << "the demo's closing moves a detailed account";
    }
}

// March's detail is loaded first. Then every final posting is deleted and one ordinary posting is
// added on 2024-12-30, so month 14 has no final posting and must be refused with the named
// message. The refusal must leave cdsCredor closed, not still showing March.
TEST_F(BalanceteDetalheTest, RefusedClosingMonthLeavesNoEarlierRows) {
    visualiza(3, 0, "1");
    bal->FILTRAR_DETALHE = true;
    ASSERT_TRUE(bal->CARREGA_SQL_CREDOR({"1", 3, 0, {}, {}}));
    bal->cdsCredor.setFiltro({});
    ASSERT_GT(bal->cdsCredor.recordCount(), 0);
    executa("DELETE FROM CONDIA_TCE WHERE IE = 34");
    executa("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI) VALUES "
            "(-99, 1, '2024-12-30', 4, '821140101', 0, 10)");
    mensageiro.limpa();
    EXPECT_FALSE(bal->CARREGA_SQL_CREDOR({"1", 14, 0, {}, {}}));
    EXPECT_TRUE(mensageiro.textos().contains(QStringLiteral(
        "Não foi encontrado nenhum lançamento de finalização! Portanto não será possível calcular "
        "o balancete!")));
    EXPECT_FALSE(bal->cdsCredor.active()) << "no rows of March under the closing month";
}

// A consolidated load with no entity, type 2 and group "999" names the empty group in a message
// and still loads rows. Every row is under UG 0 and has its final balance filled.
TEST_F(BalanceteDetalheTest, ConsolidatedRowsMeetUnderEntityZeroAndAGroupWithoutEntitiesIsNamed) {
    bal->FILTRAR_DETALHE = true;
    mensageiro.limpa();
    ASSERT_TRUE(bal->CARREGA_SQL_CREDOR({{}, 3, 2, "999", {}}));
    EXPECT_TRUE(mensageiro.textos().join("\n").contains("Nenhuma Empresa foi Encontrada Nesse Grupo!"));
    bal->cdsCredor.setFiltro({});
    ASSERT_GT(bal->cdsCredor.recordCount(), 0);
    for (bal->cdsCredor.first(); !bal->cdsCredor.eof(); bal->cdsCredor.next()) {
        EXPECT_EQ(bal->cdsCredor.asInteger("UG"), 0);
        EXPECT_FALSE(bal->cdsCredor.fieldByName("SALDO_FINAL").isNull()) << "looked up on the same key";
    }
}

// Checks the annex 35 lines of entity 1. They are numbered 1, 2, 3… with no gaps, and no line has
// a negative amount in either final-balance column. Descriptions carry no "Ç". For the creditor
// account 2.1.3.11.01.01, the debit column is zero and the credit column holds the negated final
// balance.
TEST_F(BalanceteDetalheTest, AnnexLinesAreNumberedSplitBySignAndStoredPerEntity) {
    visualiza(3, 0, "1");
    // A row whose four amounts are zero gives no line.
    const int linhasBalancete = bal->cdsbalancete.recordCount();
    bal->GERA_ANEXO35("1");
    ASSERT_TRUE(bal->cdsBG.active());
    const int n = bal->cdsBG.recordCount();
    ASSERT_GT(n, 0);
    EXPECT_LE(n, linhasBalancete);
    int esperado = 0;
    bool credorVisto = false;
    for (bal->cdsBG.first(); !bal->cdsBG.eof(); bal->cdsBG.next()) {
        EXPECT_EQ(bal->cdsBG.asInteger("LINHA_NUMERO"), ++esperado) << "no gaps";
        EXPECT_EQ(bal->cdsBG.asInteger("ENTIDADE"), 1);
        EXPECT_GE(bal->cdsBG.asValor("LINHA_SALDO_FINAL_CREDOR"), TValor());
        EXPECT_GE(bal->cdsBG.asValor("LINHA_SALDO_FINAL_DEVEDOR"), TValor());
        if (bal->cdsBG.asString("LINHA_CODIGO") == "2.1.3.11.01.01") {
            credorVisto = true;
            EXPECT_EQ(bal->cdsBG.asValor("LINHA_SALDO_FINAL_DEVEDOR"), TValor());
            EXPECT_EQ(bal->cdsBG.asValor("LINHA_SALDO_FINAL_CREDOR"), -saldoFinal("213110101", 1));
        }
        EXPECT_FALSE(bal->cdsBG.asString("LINHA_DESCRICAO").contains(QStringLiteral("Ç")));
    }
    EXPECT_TRUE(credorVisto);

    // Another entity's lines survive a rebuild of this one; the store reads back what was written.
    const QString nome = QDir(RetornaCaminho("D")).filePath("BG_XML_35.XML");
    bal->GERA_ANEXO35("7");
    bal->GERA_ANEXO35("1");
    TClientDataSet lido;
    dm->LOAD_XML_DB(lido, nome);
    EXPECT_EQ(lido.recordCount(), n);

    // An unreadable store is named and left untouched.
    executa("UPDATE XMLFORFILES SET XML = :X WHERE ARQUIVO = :A", {{"X", QByteArray("nada")}, {"A", nome}});
    mensageiro.limpa();
    bal->GERA_ANEXO35("1");
    EXPECT_TRUE(mensageiro.textos().join("\n").contains("BG_XML_35.XML"));
    EXPECT_EQ(valor("SELECT XML FROM XMLFORFILES WHERE ARQUIVO = :A", {{"A", nome}}).toByteArray(),
              QByteArray("nada"));
}

// The entity types are set so that entity 2 is type 8 and entity 1 is type 1. For type 8, month 14
// becomes a semester label when the closing falls on June 30 or December 31, and month 15 adds the
// date in parentheses. Other types add "até" and the date to month 15 only.
TEST_F(BalanceteDetalheTest, MonthLineFollowsTheEntityTypeAndTheClosingDate) {
    executa("UPDATE TABEMPRESA SET TIPO = 8 WHERE EMPRESA = 2");
    executa("UPDATE TABEMPRESA SET TIPO = 1 WHERE EMPRESA = 1");
    struct Caso {
        const char* nome;
        QString entidade;
        int mes;
        QString data; // FINAL.DATA; empty: no row
        QString esperado;
    } casos[] = {
        {"no entity keeps the month text", {}, 15, "31/12/2024", "Acumulado do Ano"},
        {"type 8, month 14 closed in June", "2", 14, "30/06/2024", "1º Semestre"},
        {"type 8, month 14 closed in December", "2", 14, "31/12/2024", "2º Semestre"},
        {"type 8, month 14 another month", "2", 14, "30/09/2024", "14º Mês - Encerramento Final"},
        {"type 8, month 15 with the date", "2", 15, "31/12/2024", "Acumulado do Ano(31/12/2024)"},
        {"other type, month 15", "1", 15, "31/12/2024", "Acumulado do Ano até 31/12/2024"},
        {"other type, month 14", "1", 14, "31/12/2024", "14º Mês - Encerramento Final"},
        {"month 15 without a closing date", "1", 15, {}, "Acumulado do Ano"},
        {"an ordinary month", "2", 3, "31/12/2024", "Março"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // FINAL is emptied for each case, so at most one closing date is ever read. The empty-date
        // case checks month 15 with no row at all.
        executa("DELETE FROM FINAL");
        if (!c.data.isEmpty())
            executa("INSERT INTO FINAL (DATA) VALUES (:D)", {{"D", c.data}});
        const QString texto = c.mes == 14   ? QStringLiteral("14º Mês - Encerramento Final")
                              : c.mes == 15 ? QStringLiteral("Acumulado do Ano")
                                            : QStringLiteral("Março");
        EXPECT_EQ(bal->TextoMes(c.entidade, c.mes, texto), c.esperado);
    }
}

// Each year maps to one annex text. 2023 falls back to the same text as 2008.
TEST(ResolucaoPITest, AnnexTextByYear) {
    const std::pair<int, const char*> casos[] = {
        {2008, "Anexos - Resolução nº 1.605/2007"},       {2009, "Anexos - Resolução nº 1.804/2008"},
        {2012, "Anexos - Resolução nº 905/2009"},         {2015, "Anexos - Resolução nº 9/2014"},
        {2018, "Anexos - Instrução Normativa nº 9/2017"}, {2022, "Anexos - Instrução Normativa nº 5/2021"},
        {2023, "Anexos - Resolução nº 1.605/2007"},
    };
    for (const auto& [ano, texto] : casos)
        EXPECT_EQ(TDmBalanceteZELTRA::ResolucaoPI(ano), QString::fromUtf8(texto)) << ano;
}

// Clears the detailed accounts, then inserts the last available account straight into the table.
// Adding the whole list must then throw TErroZeltra and leave only that one row. After reopening,
// the account appears only among the detailed ones.
TEST_F(BalanceteDetalheTest, MovingAllAccountsIsAllOrNothing) {
    TDetalhaConta d(dm->Conexao);
    d.abre();
    d.retira(TDetalhaConta::Contas(d.detalhadas));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM BALANCETE_DETALHA"), 0);
    const QStringList todas = TDetalhaConta::Contas(d.disponiveis);
    ASSERT_GE(todas.size(), 4);
    // One account is chosen behind the list's back: adding the whole list fails on it.
    executa("INSERT INTO BALANCETE_DETALHA (BALCO) VALUES (:B)", {{"B", todas.last()}});
    EXPECT_THROW(d.adiciona(todas), TErroZeltra);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM BALANCETE_DETALHA"), 1) << "nothing of the failed list stays";
    d.abre();
    EXPECT_FALSE(TDetalhaConta::Contas(d.disponiveis).contains(todas.last()));
    EXPECT_TRUE(TDetalhaConta::Contas(d.detalhadas).contains(todas.last()));
}

} // namespace
