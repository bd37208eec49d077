// The trial-balance checks that read the budget module: journal and balance against the module, financial
// assets, extra-budget items and the details of unpaid commitments. Each case posts under an entity of its
// own, so the cases of one table share a database.
#include "core/TDM.h"
#include "monthly/TDmBalanceteZELTRA.h"
#include "monthly/TRegrasBalancete.h"
#include "monthly/TValidacaoBalancete.h"
#include "tests/support/FixtureDM.h"
#include <gtest/gtest.h>

namespace {

// Each row becomes one CONPLA_TCE account in ajustaParametros. An empty fifth column is stored as
// NULL, and the D_C column gives the side on which each account normally holds its balance.
const char* const kContas[][5] = {
    // BALCO, TIPO, GRUPO, D_C, IDENTIFICADOR_SUP_FINAN
    {"111100001", "A", "P", "D", "F"}, {"213100001", "A", "P", "C", "F"}, {"218810101", "A", "P", "C", "F"},
    {"621200001", "A", "O", "C", ""},  {"631100001", "A", "O", "C", ""},  {"622130201", "A", "O", "C", ""},
    {"821110001", "A", "C", "C", ""},  {"531200001", "A", "O", "D", ""},
};

// All cases share PRINCIPAL.FDB and keep apart by posting under different entities (UG/EMPRESA 1
// to 4).
class TValidacaoBalanceteModuloTest : public FixtureDM {
protected:
    TValidacaoBalanceteModuloTest() : FixtureDM("PRINCIPAL.FDB") {}
    // Seeds the principal database through a connection of its own, then points both ends of the
    // test parameters at that same database.
    void ajustaParametros(TParametrosTDM& p) override {
        TConexao c;
        c.setParametros(principal.parametros());
        c.executa(
            "INSERT INTO CADCLI (CGC, EST, MEXER, EMPRESA, ADP_TIPOBALANC) VALUES ('12345678/0001-95', 'SP', "
            "2024, 1, 'I')");
        // Nine entities, 1 to 9, with CODZELTRA 101 to 109, so each case can take a UG no other
        // case posts under.
        for (int e = 1; e <= 9; ++e)
            c.executa(
                QString("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODZELTRA, GERA_ZELTRA, TIPO) VALUES (%1, "
                        "'ENTIDADE %1', %2, 'S', 1)")
                    .arg(e)
                    .arg(100 + e));
        // One prepared insert, with its parameters rebound for each kContas row.
        TConsulta q(c, "INSERT INTO CONPLA_TCE (BALCO, TIPO, GRUPO, TITCO, D_C, IDENTIFICADOR_SUP_FINAN, N1, "
                       "ESPECIFIC) VALUES (:B, :T, :G, :TIT, :DC, :ISF, :B, :ESP)");
        for (const auto& conta : kContas) {
            q.setParam("B", conta[0]);
            q.setParam("T", conta[1]);
            q.setParam("G", conta[2]);
            q.setParam("DC", conta[3]);
            // An empty identifier becomes a null QVariant, so the column is NULL rather than an
            // empty string.
            q.setParam("ISF", QString(conta[4]).isEmpty() ? QVariant() : QVariant(conta[4]));
            q.setParam("TIT", QString("CONTA ") + conta[0]);
            // Only 531200001 gets "(27)" and 631100001 "(14)(15)"; the other accounts get an empty
            // ESPECIFIC.
            q.setParam("ESP", QString(conta[0]).startsWith("5312")   ? "(27)"
                              : QString(conta[0]).startsWith("6311") ? "(14)(15)"
                                                                     : QString());
            q.executa();
        }
        p = ParametrosTeste(principal, principal);
    }
    // A trial-balance row; the final balance follows from the others.
    void linha(int mes, int ug, const QString& balco, double debit, double credi, const QString& isf = "-") {
        // The key is MAX+1 worked out inside the insert, so rows need no key from the caller. The
        // first row gets 1.
        executa("INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL, ISF, "
                "PK_CONPLA_TCE_MES, DB) VALUES (:MES, :UG, :BALCO, 0, :D, :C, :SF, :ISF, "
                "(SELECT COALESCE(MAX(PK_CONPLA_TCE_MES), 0) + 1 FROM CONPLA_TCE_MES), 1)",
                {{"MES", mes},
                 {"UG", ug},
                 {"BALCO", balco},
                 {"D", debit},
                 {"C", credi},
                 {"SF", debit - credi},
                 {"ISF", isf}});
    }
    // The date must be "yyyy-MM-dd", or QDate gives a null date. An empty ndoc is stored as NULL,
    // and anoDoc is the document's year, 2024 unless given.
    void lancamento(int seq, int ug, const QString& data, int ie, const QString& balco, double debit,
                    double credi, const QString& ndoc = {}, int anoDoc = 2024) {
        executa(
            "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI, NDOC, ANO_DOC, DISCRI) "
            "VALUES (:S, :UG, :DT, :IE, :B, :D, :C, :N, :ANO, 'X')",
            {{"S", seq},
             {"UG", ug},
             {"DT", QDate::fromString(data, "yyyy-MM-dd")},
             {"IE", ie},
             {"B", balco},
             {"D", debit},
             {"C", credi},
             {"N", ndoc.isEmpty() ? QVariant() : QVariant(ndoc)},
             {"ANO", anoDoc}});
    }
    // The run's context for one entity.
    TValidacaoBalancete validacao(int mes, int ug, QStringList& memo, const QString& uf = "SP") {
        // Every line the checks write is appended to memo, which the caller owns and must outlive
        // the returned object.
        TValidacaoBalancete v(dm->Conexao, mes, 2024, uf, true, memo);
        // The filters name the :ENTIDADE parameter, bound just below, so each query only sees the
        // chosen entity's rows.
        v.filtroUG = v.filtroDiarioUG = " AND A.UG=:ENTIDADE";
        v.filtroEmpresa = " AND A.EMPRESA=:ENTIDADE";
        v.parametros.insert("ENTIDADE", ug);
        v.entidade = QString::number(ug);
        return v;
    }
};

TEST_F(TValidacaoBalanceteModuloTest, JournalAgainstTheModuleComparesUpToTheMonthsLastDay) {
    // Entity 1: revenue posted on the last day of March agrees; entity 2: the April revenue is not counted.
    executa("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N')");
    // Entity 2 takes in 100 on 10 March and 40 on 1 April. Its journal holds 140, but only the 100
    // up to 31 March counts, which leaves the 40 difference below.
    executa("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (2, 2, 'N')");
    executa("INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (1, 1, '2024-03-31', 100)");
    executa("INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (2, 2, '2024-03-10', 100)");
    executa("INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (3, 2, '2024-04-01', 40)");
    // Entity 1's 100 of revenue lands on 31 March, the last day of the month, so the module's sum
    // up to that day matches the journal.
    linha(3, 1, "621200001", 0, 100);
    linha(3, 2, "621200001", 0, 140);
    // Entity 3: an unprocessed commitment of 300 still payable, 250 in the journal.
    executa("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (30, 3, 'N', '321100000')");
    executa(
        "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, NEMPG, TPEM, DATAE, VADEM) VALUES (30, 3, 30, 7, 'OR', "
        "'2023-06-01', 300)");
    // The journal holds 250 for entity 3 against the 300 still payable in the module, a difference
    // of 50.
    linha(3, 3, "631100001", 0, 250);

    // tipo goes to tipoBalancete; erro and restos are the expected flags, and linhas the exact
    // memo expected.
    struct Caso {
        const char* nome;
        int ug, tipo;
        bool erro, restos;
        QStringList linhas;
    };
    // Memos are compared whole, down to the closing " " line, so any change in wording or order
    // fails the case.
    const std::vector<Caso> casos = {
        {"revenue of the month's last day counts", 1, 0, false, false, {}},
        {"revenue after the month does not",
         2,
         0,
         true,
         false,
         {"************* RECEITA ARRECADADA ->ERRO NO SALDO FINAL ******************",
          "-> O SALDO FINAL DAS RECEITAS ARRECADADAS DO DIÁRIO DEVEM SER IGUAIS AO MONTANTE ARRECADADO DE "
          "RECEITAS ATÉ "
          "O PERIODO DO MÓDULO CONTAS",
          "-> SALDO FINAL NO MÊS 03 DE RECEITAS NO DIÁRIO => 140,00",
          "-> SALDO FINAL EM 31.03.2024 DE RECEITAS ARRECADAS NO CONTAS => 100,00", "-> DIFERENÇA = 40,00",
          "OBS: Tire o Balancete da Receita em 31.03.2024 no módulo contas e confronte com o saldo final da "
          "conta "
          "621200000 do balancete de verificação do díario no Mês 03",
          " "}},
        {"unpaid commitments differ and mark the per-commitment checks",
         3,
         0,
         true,
         true,
         {"************* RESTOS A PAGAR NÃO PROCESSADOS -> ERRO NO SALDO FINAL ******************",
          "-> O SALDO FINAL DOS RESTOS A PAGAR NÃO PROCESSADOS DO DIÁRIO DEVEM SER IGUAIS AO SALDO DOS "
          "RESTOS A PAGAR "
          "NÃO PROCESSADOS DOS EMPENHOS DO MÓDULO CONTAS",
          "-> SALDO FINAL  NO MÊS 03 DE RP NÃO PROCESSADO DIÁRIO => 250,00",
          "-> SALDO FINAL EM 31.03.2024 DE RP NÃO PROCESSADO CONTAS => 300,00", "-> DIFERENÇA = 50,00",
          "OBS: Tire o relatório de situação dos restos a pagar da ficha de RP não processado em 31.03.2024 "
          "no módulo "
          "contas e confronte com o saldo final da conta 631100000/63120000 /63130000 /63180000 /63170000 do "
          "balancete do 03",
          " "}},
        {"a joint balance is not compared", 3, 1, false, false, {}},
    };
    // Each case starts with an empty memo and a fresh context, so no flag or line carries over
    // from the case before.
    for (const Caso& c : casos) {
        QStringList memo;
        TValidacaoBalancete v = validacao(3, c.ug, memo);
        // With tipo 1, the joint balance, ConfereDiarioContas writes nothing and sets no flag, as
        // the last case shows.
        v.tipoBalancete = c.tipo;
        ConfereDiarioContas(v);
        EXPECT_EQ(v.erro, c.erro) << c.nome;
        EXPECT_EQ(v.erroSaldoRestos, c.restos) << c.nome;
        EXPECT_EQ(memo, c.linhas) << c.nome;
    }
}

// erroSaldoRestos is set by hand here, standing for what ConfereDiarioContas sets when the totals
// differ. The per-commitment listing only runs when it is true and the month is January.
TEST_F(TValidacaoBalanceteModuloTest, UnpaidCommitmentsOneByOneWhenTheTotalsDiffered) {
    // A processed commitment of 2023 still payable at 500 in the module, 300 in the journal.
    executa("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (50, 4, 'N', '321100000', 'S')");
    executa("INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, NEMPG, TPEM, DATAE, VADEM, ANO_RESTO) VALUES (50, 4, "
            "50, 12, "
            "'OR', '2023-12-01', 500, 2023)");
    // A January opening credit of 300 on 632100001 for document 12 of 2023 faces 500 payable in
    // the module. That is the 300 and 500 in the expected lines.
    lancamento(1, 4, "2024-01-01", 1, "632100001", 0, 300, "12", 2023);
    struct Caso {
        const char* nome;
        int mes;
        bool restos;
        bool aponta;
    };
    const QString cabecalho =
        "*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR PROCESSADO EM 01.01.2024";
    for (const Caso& c :
         {Caso{"January after a total differed", 1, true, true}, Caso{"the totals agreed", 1, false, false},
          Caso{"February is not compared", 2, true, false}}) {
        QStringList memo;
        TValidacaoBalancete v = validacao(c.mes, 4, memo);
        v.erroSaldoRestos = c.restos;
        v.entidadeVisivel = true;
        // Builds the entity clause for any column: "A.EMPRESA" gives " AND A.EMPRESA=:ENTIDADE".
        // It captures v by reference, so it must not outlive this loop pass.
        v.filtroEntidade = [&v](const QString& coluna) { return " AND " + coluna + "=:ENTIDADE"; };
        ConfereRestosEDotacao(v);
        EXPECT_EQ(v.alerta, c.aponta) << c.nome;
        if (!c.aponta) {
            EXPECT_TRUE(memo.isEmpty()) << c.nome;
            continue;
        }
        const qsizetype i = memo.indexOf(cabecalho);
        // The header sits after two empty lines and a 67-asterisk rule. An index of at least 3
        // keeps mid(i - 3) from starting before the memo.
        ASSERT_GE(i, 3) << memo.join('\n').toStdString();
        EXPECT_EQ(
            memo.mid(i - 3, 8),
            QStringList({"", "", QString(67, '*'), cabecalho,
                         "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO NA CONTA 63210000!*",
                         QString(67, '*'), "->CONTA \"63210000\"-RESTOS A PAGAR PROCESSADO\" EMPENHO:12/2023",
                         "  SALDO A PAGAR PROCESSADO NO \"DIARIO\": 300,00  NO \"CONTAS\"-> PROC: 500,00 "}));
        // Besides the per-account block, the memo must also hold a line with the commitment's
        // total.
        EXPECT_TRUE(memo.contains("->RESTOS A PAGAR EMPENHO:12/2023")) << "the total per commitment as well";
    }
}

TEST_F(TValidacaoBalanceteModuloTest, CashAgainstTheModulesAvailability) {
    // Accounts 10 and 20 both map detail 1 to 111100001 but belong to entities 1 and 2, so each
    // entity's cash order rows stay apart.
    executa("INSERT INTO DESCON (CONTA, EMPRESA) VALUES (10, 1)");
    executa("INSERT INTO DESCON (CONTA, EMPRESA) VALUES (20, 2)");
    executa("INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE) VALUES (10, 1, '111100001')");
    executa("INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE) VALUES (20, 1, '111100001')");
    executa("INSERT INTO ORDCAI (PKORD, CONTA, CONTAD, DTLAN, DEBIT, CREDI) VALUES (1, 10, 1, '2024-03-05', "
            "0, 100)");
    executa("INSERT INTO ORDCAI (PKORD, CONTA, CONTAD, DTLAN, DEBIT, CREDI) VALUES (2, 20, 1, '2024-03-05', "
            "0, 100)");
    // Entity 2's second order falls on 2 April, so the module shows 100 at the end of March while
    // the journal shows 130.
    executa("INSERT INTO ORDCAI (PKORD, CONTA, CONTAD, DTLAN, DEBIT, CREDI) VALUES (3, 20, 1, '2024-04-02', "
            "0, 30)");
    linha(3, 1, "111100001", 100, 0, "F");
    linha(3, 2, "111100001", 130, 0, "F");
    {
        QStringList memo;
        // A block of its own lets the second check reuse the names memo and v for entity 2.
        TValidacaoBalancete v = validacao(3, 1, memo);
        ConfereCaixa(v);
        EXPECT_FALSE(v.alerta) << memo.join('\n').toStdString();
    }
    QStringList memo;
    TValidacaoBalancete v = validacao(3, 2, memo);
    ConfereCaixa(v);
    EXPECT_TRUE(v.alerta);
    // The cash difference is only an alert: erro must stay false.
    EXPECT_FALSE(v.erro);
    EXPECT_TRUE(memo.contains("        DISPONIVEL NO CONTAS=100,00"));
    EXPECT_TRUE(memo.contains("        DISPONIVEL NO DIÁRIO=130,00"));
    // The difference is module minus journal: 100 - 130 = -30,00.
    EXPECT_TRUE(memo.contains("        DIFERENÇA = -30,00"));
}

TEST_F(TValidacaoBalanceteModuloTest, LiquidationAgainstObligationListsTheCommitments) {
    // Entity 1 agrees; entity 2 settled 100 but owes only 80, commitment 15 carries the difference.
    for (int ug : {1, 2}) {
        // Entity 2 settles 100 on 622130201 but carries only 80 on 213100001. Their final
        // balances, -80 and -100, give the -20,00 difference.
        linha(3, ug, "213100001", 0, ug == 1 ? 100 : 80, "F");
        linha(3, ug, "622130201", 0, 100);
    }
    // Document 15 on both postings gives the "EMPENHO:15/2024" line, with the same -20 difference
    // and the posting date 10/03/2024.
    lancamento(1, 2, "2024-03-10", 4, "622130201", 0, 100, "15");
    lancamento(2, 2, "2024-03-10", 4, "213100001", 0, 80, "15");
    struct Caso {
        const char* nome;
        int mes, ug;
        bool erro;
    };
    for (const Caso& c : {Caso{"equal sums pass", 3, 1, false}, Caso{"different sums fail", 3, 2, true},
                          Caso{"the partial closing is not checked", 13, 2, false}}) {
        QStringList memo;
        TValidacaoBalancete v = validacao(c.mes, c.ug, memo);
        // Moves entity 2's rows to month 13 after the context is built. The update is never
        // undone, so this case must stay last.
        if (c.mes == 13)
            executa("UPDATE CONPLA_TCE_MES SET MES = 13 WHERE UG = 2 AND MES = 3");
        RegrasAtivoFinanceiro(v);
        const bool liquidacao =
            memo.contains(QString("****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE "
                                  "SALDOS(LIQUIDAÇÃO X OBRIGAÇÃO ) ****************************"));
        EXPECT_EQ(liquidacao, c.erro) << c.nome << "\n" << memo.join('\n').toStdString();
        if (!c.erro)
            continue;
        EXPECT_TRUE(
            memo.contains("2XXX(\"F\") deduzido os pagamentos de precatório ao TJ(1135xxx) =  -80,00"));
        EXPECT_TRUE(memo.contains("6221302+6221303+6312000+63130+63180+63210+2188XXX(\"F\") =-100,00"));
        EXPECT_TRUE(memo.contains("DIFERENÇA = -20,00"));
        EXPECT_TRUE(memo.contains("UG:2 EMPENHO:15/2024 DATA:10/03/2024 DIFERENÇA:-20,00"))
            << memo.join('\n').toStdString();
    }
}

TEST_F(TValidacaoBalanceteModuloTest, FinancialAssetChecksOfMtAndTo) {
    // 72111000000 is not in kContas, so only this test adds it to the plan.
    executa("INSERT INTO CONPLA_TCE (BALCO, TIPO, GRUPO, TITCO, D_C, N1) VALUES ('72111000000', 'A', 'C', "
            "'T', 'D', "
            "'72111000000')");
    linha(3, 1, "111100001", 100, 0, "F");
    linha(3, 1, "72111000000", 100, 0); // availability 100 against 100 of assets
    linha(3, 2, "111100001", 100, 0, "F");
    // Entity 2 holds 100 of assets against 60 on 72111000000, which gives the 40,00 difference
    // under MT.
    linha(3, 2, "72111000000", 60, 0);
    struct Caso {
        const char* nome;
        int ug;
        const char* uf;
        bool erro;
    };
    const QString cabecalho =
        "****************************** (ERRO: REGRA APLIC CON43 DE CONFERENCIA DE SALDOS) "
        "****************************";
    for (const Caso& c :
         {Caso{"MT with equal balances", 1, "MT", false}, Caso{"MT with a difference", 2, "MT", true},
          Caso{"another state is not checked", 2, "SP", false}}) {
        QStringList memo;
        TValidacaoBalancete v = validacao(3, c.ug, memo, c.uf);
        RegrasAtivoFinanceiro(v);
        EXPECT_EQ(memo.contains(cabecalho), c.erro) << c.nome << "\n" << memo.join('\n').toStdString();
        if (c.erro) {
            EXPECT_TRUE(memo.contains("ATIVO(1XXX \"F\") = 100,00"));
            EXPECT_TRUE(
                memo.contains("(72111000000 + 72112000000 + 72113000000) MENOS (82114000000)  = 60,00"));
            EXPECT_TRUE(memo.contains("DIFERENÇA = 40,00"));
        }
    }
}

TEST_F(TValidacaoBalanceteModuloTest, ExtraBudgetOpeningBalancesAndOrigins) {
    // Entity 1: the journal opens 218810101 at 100 and the item too; entity 2 opens it at 100 against 80, and
    // its item paid 150 in April out of an opening of 80.
    lancamento(1, 1, "2024-01-01", 1, "218810101", 0, 100);
    // Both entities open 218810101 at 100 in the journal. Entity 1's item also opens at 100, but
    // entity 2's opens at 80.
    lancamento(2, 2, "2024-01-01", 1, "218810101", 0, 100);
    executa("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE, SALDO_INICIAL, SALDO) VALUES (1, 1, '218810101', "
            "100, 100)");
    // Entity 2's item has an opening of 80 and a balance of -70, the result of the 150 paid out of
    // it.
    executa("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE, SALDO_INICIAL, SALDO) VALUES (2, 2, '218810101', "
            "80, -70)");
    // Expense record 40 is extra-budget ('S') and points at item 2. Its commitment and its payment
    // on 10 April bring the item's origin down.
    executa("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (40, 2, 'S', 2)");
    executa("INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, NEMPG, TPEM, DATAE, VADEM) VALUES (40, 2, 40, 9, "
            "'OR', '2024-04-03', 150)");
    executa("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO, ORDPGSEQ, PKEMP, DTLAN, VALOR) VALUES (1, 5, 40, "
            "'2024-04-10', "
            "150)");
    {
        QStringList memo;
        TValidacaoBalancete v = validacao(4, 1, memo);
        // Entity 1 is checked in April with the origin analysis on and must give no finding at
        // all.
        v.analiseOrigemExtra = true;
        RegrasExtraOrcamentarias(v);
        EXPECT_FALSE(v.erro || v.alerta) << memo.join('\n').toStdString();
    }
    struct Caso {
        const char* nome;
        int mes;
        bool origem;
        QString instrucao;
    };
    const QString rotina =
        "Para verificar e corrigir entre no Menu Lançamento Rotina > Verificação e Ajuste de Extras "
        "(LANÇAMENTO DE RETENÇÃO)";
    const QString final =
        "Para verificar e corrigir entre no Menu Lançamento Final > Verificação e Ajuste de Extras "
        "(LANÇAMENTO DE RETENÇÃO)";
    // The origin section needs the request and a month no earlier than the April payment. Month 14
    // switches the instruction from the routine menu to the final one.
    for (const Caso& c : {Caso{"April, on request", 4, true, rotina}, Caso{"final period", 14, true, final},
                          Caso{"March: the payment is still to come", 3, true, {}},
                          Caso{"without the request", 4, false, {}}}) {
        QStringList memo;
        TValidacaoBalancete v = validacao(c.mes, 2, memo);
        v.analiseOrigemExtra = c.origem;
        RegrasExtraOrcamentarias(v);
        // The opening mismatch, 80 in the module against 100 in the journal, always raises the
        // alert, whatever the month or request.
        EXPECT_TRUE(v.alerta) << c.nome;
        for (const QString& l :
             {QString("ALERTA: SALDOS INICIAIS DAS EXTRAS DO DIÁRIO NÃO CONFEREM COM OS SALDOS "
                      "INICIAIS DAS FICHAS EXTRAS NO CONTAS!"),
              QString("SALDO TOTAL DAS CONTAS 2188% ISF=F"), QString("MÓDULO CONTAS = 80,00"),
              QString("MÓDULO DIÁRIO = 100,00"), QString("DIFERENÇA = -20,00"),
              QString("UG:2  CONTA: 218810101 - CONTA 218810101")})
            EXPECT_TRUE(memo.contains(l)) << c.nome << ": " << l.toStdString();
        EXPECT_EQ(memo.contains("Fichas Extras com Origem Extra negativa"), !c.instrucao.isEmpty()) << c.nome;
        if (c.instrucao.isEmpty())
            continue;
        // A negative origin turns the run into an error, not just an alert.
        EXPECT_TRUE(v.erro) << c.nome;
        EXPECT_TRUE(memo.contains("Ficha Extra 2 - Entidade: 2")) << c.nome;
        EXPECT_TRUE(memo.contains(c.instrucao)) << c.nome;
        // Item 2's final balance of -70 equals its origin, so no divergence line may appear.
        EXPECT_FALSE(
            memo.contains("A Ficha Extra 2/2 possui saldo final de -70,00 divegente do saldo da Origem Extra "
                          "-70,00"))
            << c.nome << ": equal balances are no divergence";
    }
}

TEST_F(TValidacaoBalanceteModuloTest, DetailsOfUnpaidCommitmentsByKind) {
    // January: entity 1 has commitment 5 of the appropriation kind on the credit side; entity 2 is clean.
    lancamento(1, 1, "2024-01-10", 4, "531200001", 0, 40, "5");
    lancamento(2, 2, "2024-01-10", 4, "531200001", 40, 0, "6");
    QStringList achados;
    for (int ug : {1, 2}) {
        QStringList memo;
        // The callback receives each finding as four strings. The test keeps the first, fourth and
        // third, joined with "|", to check code, kind and text.
        TValidacaoBalancete v(dm->Conexao, 1, 2024, "SP", true, memo,
                              [&](const QString& n, const QString&, const QString& e, const QString& t) {
                                  achados << n + "|" + t + "|" + e;
                              });
        // Only filtroUG is set here: RegrasSaldosInvertidos is left to run with that filter alone.
        v.filtroUG = " AND A.UG=:ENTIDADE";
        v.parametros.insert("ENTIDADE", ug);
        RegrasSaldosInvertidos(v);
        const QString enunciado =
            "->O DETALHAMENTO DAS CONTAS 5312xx/5317xx/5322xx/5327xx (TAG: 27 - DOTACAO "
            "UTILIZADA) NÃO PODEM POSSUIR SALDO INVERTIDO! ";
        EXPECT_EQ(memo.contains(enunciado), ug == 1) << ug << "\n" << memo.join('\n').toStdString();
        EXPECT_EQ(v.erro, ug == 1) << ug;
    }
    // Only entity 1's inverted balance is reported, so the two runs together give exactly one
    // finding.
    ASSERT_EQ(achados.size(), 1);
    EXPECT_TRUE(
        achados.first().startsWith("47.4.1.a|IMPEDITIVO|->CONTA: 531200001; UG: 1; UO: ; UE: ; FUNÇÃO: "))
        << achados.first().toStdString();
    EXPECT_TRUE(achados.first().endsWith(" COM SALDO FINAL:-40,00")) << achados.first().toStdString();
}

} // namespace

namespace {

// The demo municipality: April's budget payment without its journal posting is reported in April only.
class TBalanceteModuloDemoTest : public FixtureDM {};

TEST_F(TBalanceteModuloDemoTest, AprilPaymentWithoutJournalPosting) {
    const QString cabecalho =
        "************* PAGAMENTOS ORÇAMENTÁRIOS -> ERRO NO SALDO FINAL ******************";
    struct Caso {
        const char* nome;
        int mes, tipo;
        bool aponta;
    };
    for (const Caso& c : {Caso{"March", 3, 0, false}, Caso{"April, entity 1", 4, 0, true},
                          Caso{"April, joint: the module is compared for one entity only", 4, 1, false}}) {
        // A fresh TDmBalanceteZELTRA for each case, so no balance worked out for one month carries
        // into the next.
        TDmBalanceteZELTRA b(*dm);
        b.Tag = 88;
        // The balance must be worked out for the month and type before VISUALIZAR reads it. A
        // false return stops the case.
        ASSERT_TRUE(b.CALCULA_BALANCETE(c.mes, c.tipo, "1")) << c.nome;
        QStringList memo;
        // The flags follow the type: the single balance (0) and the joint one (1) pass opposite
        // values.
        ASSERT_TRUE(b.VISUALIZAR("1", c.mes, c.tipo, true, c.tipo != 0, {}, c.tipo == 0, memo, false))
            << c.nome;
        const qsizetype i = memo.indexOf(cabecalho);
        ASSERT_EQ(i >= 0, c.aponta) << c.nome;
        if (!c.aponta)
            continue;
        // The explanation line after the header is skipped. The module shows 120 paid by 30 April
        // against 0 in the journal, a difference of 120,00.
        EXPECT_EQ(memo.mid(i + 2, 3),
                  QStringList({"-> SALDO FINAL NO MÊS 04 DE PAGAMENTOS NO DIÁRIO => 0,00",
                               "-> SALDO FINAL EM 30.04.2024 DE PAGAMENTOS NO CONTAS => 120,00",
                               "-> DIFERENÇA = 120,00"}));
    }
}

} // namespace

namespace {

TEST(AplicaMascaraContaTest, DigitsFillTheMaskAndLiteralsStandBetween) {
    struct Caso {
        const char* nome;
        const char* conta;
        const char* esperado;
    };
    // Digits fill the mask's segments in order: nine digits give 1.1.1.00.00.01. A short account
    // stops where its digits end. Extra digits stay in the last segment: 72111000000 ends with
    // 0000. An empty account gives an empty text.
    for (const Caso& c :
         {Caso{"nine digits", "111000001", "1.1.1.00.00.01"}, Caso{"short account", "1112", "1.1.1.2"},
          Caso{"digits beyond the mask", "72111000000", "7.2.1.11.00.0000"}, Caso{"empty", "", ""}})
        EXPECT_EQ(AplicaMascaraConta(c.conta, RetornaMascaraConta()), QString(c.esperado)) << c.nome;
}

} // namespace
