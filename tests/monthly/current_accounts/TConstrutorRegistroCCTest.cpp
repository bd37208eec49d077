// The builder engine on the demo journal: staging of kinds 1 and 32, the opening balance compared with
// the latest earlier stored period, rows that cannot be sent and a refused save.
#include "monthly/current_accounts/TTiposRegistroCC.h"
#include "tests/monthly/current_accounts/FixtureContasCorrentes.h"

namespace {

class ConstrutorRegistroCC : public FixtureContasCorrentes {};

const char* const kColunas32 =
    "ENTIDADE_QORN, ENTIDADE_ZELTRA, ORGAO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, "
    "MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL";

// January stages one granting-body row: opening 0.00 C, credit 50000.00 and final 50000.00 C.
// February then opens from that stored final, so 50000.00 + 12500.00 credit gives 62500.00 C.
TEST_F(ConstrutorRegistroCC, GrantingBodiesOfJanuaryAndFebruary) {
    // constroi returns the generated document text; its second argument is the month, and that
    // month is also the MES filter ("01") passed to linhasTabela.
    const QString xml = constroi(TTiposRegistroCC::OrgaoConcessor(), 1);
    EXPECT_EQ(linhasTabela("ADP_CCR_ORGAOCONCESSOR", kColunas32, "01"),
              QStringList{"1|101|102|451120101|0.00|C|50000.00|0.00|50000.00|C"});
    // An empty log means the build reported no error for the kind.
    EXPECT_EQ(canal.log, QStringList{});
    ASSERT_EQ(canal.linhas.size(), 1u);
    // The list row names the kind by its number in parentheses followed by the kind's name.
    EXPECT_EQ(canal.linhas[0].descricao, "(32)OrgaoConcessor");
    EXPECT_EQ(canal.linhas[0].estado, eslConcluida);
    // The element order is pinned: Entidade, then Orgao, then ContaContabil. Entidade carries the
    // court code 101 from the ENTIDADE_ZELTRA column, not the entity number 1.
    EXPECT_TRUE(xml.contains("<OrgaoConcessor>\n      <Entidade>101</Entidade>\n      <Orgao>102</Orgao>\n"
                             "      <ContaContabil>451120101</ContaContabil>"))
        << qPrintable(xml);

    // No XML is kept here; only February's stored row and the empty log are checked.
    constroi(TTiposRegistroCC::OrgaoConcessor(), 2);
    EXPECT_EQ(linhasTabela("ADP_CCR_ORGAOCONCESSOR", kColunas32, "02"),
              QStringList{"1|101|102|451120101|50000.00|C|12500.00|0.00|62500.00|C"});
    EXPECT_EQ(canal.log, QStringList{}) << "February opens with January's stored closing balance";
}

// Each case prepares stored periods, then builds February with or without the opening check. It
// expects either no log line or exactly one message, with the kind's last list row Concluida or
// Falhou to match.
TEST_F(ConstrutorRegistroCC, OpeningBalanceAgainstTheLatestEarlierStoredPeriod) {
    // The stored earlier closing of 40000.00 against the journal's opening of 50000.00 for body
    // 102, account 451120101, entity 1.
    const QString diferente =
        "ORGAOCONCESSOR(32): SALDO DO XML ANTERIOR (40000.00) DIFERENTE DO SALDO DO DIÁRIO "
        "(50000.00) PARA O ORGÃO CONCESSOR >= ORGÃO: 102, CONTA CONTABIL: 451120101, "
        "ENTIDADE QORN: 1!";
    // The journal opens at 50000.00 but no earlier stored period holds that body, account and
    // entity.
    const QString ausente = "ORGAOCONCESSOR(32): ORGÃO CONCESSOR >= ORGÃO: 102, CONTA CONTABIL: 451120101, "
                            "ENTIDADE QORN: 1 COM SALDO DE 50000.00 E NÃO ENCONTRANDO NO XML ANTERIOR!";
    struct Caso {
        const char* nome;
        bool janeiro;       // January staged first
        const char* ajuste; // then changed so
        // Passed as constroi's third argument; false switches the comparison off.
        bool verifica;
        QStringList log;
    };
    // Rows are inserted as month '14' of exercise 2023, which is expected to be the period just
    // before January 2024. Rows under body 103 or entity 2 must be skipped. A month '03' row is
    // later than February and must not be read. When January 2024 holds the account, an older '14'
    // row with 999 is ignored.
    const Caso casos[] = {
        {"the stored month agrees", true, nullptr, true, {}},
        {"the stored month differs",
         true,
         "UPDATE ADP_CCR_ORGAOCONCESSOR SET SALDOFINAL = 40000",
         true,
         {diferente}},
        {"a nature that changed with the same magnitude passes",
         true,
         "UPDATE ADP_CCR_ORGAOCONCESSOR SET NATFINAL = 'D'",
         true,
         {}},
        {"no earlier period holds a non-zero opening", false, nullptr, true, {ausente}},
        {"an older period does not count when a later one holds the account",
         true,
         "INSERT INTO ADP_CCR_ORGAOCONCESSOR (CODIGO, PK_ADP_CCR_ORGAOCONCESSOR, ENTIDADE_QORN, "
         "ENTIDADE_ZELTRA, "
         "MES, EXERC, ORGAO, CONTACONTABIL, SALDOINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL) "
         "VALUES "
         "(0, -1, 1, 101, '14', '2023', 102, '451120101', 0, 0, 0, 999)",
         true,
         {}},
        {"the previous exercise's final month is the latest earlier one",
         false,
         "INSERT INTO ADP_CCR_ORGAOCONCESSOR (CODIGO, PK_ADP_CCR_ORGAOCONCESSOR, ENTIDADE_QORN, "
         "ENTIDADE_ZELTRA, "
         "MES, EXERC, ORGAO, CONTACONTABIL, SALDOINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL) "
         "VALUES "
         "(0, -1, 1, 101, '14', '2023', 102, '451120101', 0, 0, 0, 40000)",
         true,
         {diferente}},
        {"another granting body's earlier row does not count",
         false,
         "INSERT INTO ADP_CCR_ORGAOCONCESSOR (CODIGO, PK_ADP_CCR_ORGAOCONCESSOR, ENTIDADE_QORN, "
         "ENTIDADE_ZELTRA, MES, EXERC, ORGAO, CONTACONTABIL, SALDOINICIAL, MOVIMENTOCREDITO, "
         "MOVIMENTODEBITO, SALDOFINAL) VALUES (0, -1, 1, 101, '01', '2024', 103, '451120101', 0, 0, 0, "
         "50000)",
         true,
         {ausente}},
        {"another entity's earlier row does not count",
         false,
         "INSERT INTO ADP_CCR_ORGAOCONCESSOR (CODIGO, PK_ADP_CCR_ORGAOCONCESSOR, ENTIDADE_QORN, "
         "ENTIDADE_ZELTRA, MES, EXERC, ORGAO, CONTACONTABIL, SALDOINICIAL, MOVIMENTOCREDITO, "
         "MOVIMENTODEBITO, SALDOFINAL) VALUES (0, -1, 2, 201, '01', '2024', 102, '451120101', 0, 0, 0, "
         "50000)",
         true,
         {ausente}},
        {"a later period holding the account under another body does not end the search",
         false,
         "EXECUTE BLOCK AS BEGIN "
         "INSERT INTO ADP_CCR_ORGAOCONCESSOR (CODIGO, PK_ADP_CCR_ORGAOCONCESSOR, ENTIDADE_QORN, "
         "ENTIDADE_ZELTRA, MES, EXERC, ORGAO, CONTACONTABIL, SALDOINICIAL, MOVIMENTOCREDITO, "
         "MOVIMENTODEBITO, SALDOFINAL) VALUES (0, -1, 1, 101, '01', '2024', 103, '451120101', 0, 0, 0, "
         "50000); "
         "INSERT INTO ADP_CCR_ORGAOCONCESSOR (CODIGO, PK_ADP_CCR_ORGAOCONCESSOR, ENTIDADE_QORN, "
         "ENTIDADE_ZELTRA, MES, EXERC, ORGAO, CONTACONTABIL, SALDOINICIAL, MOVIMENTOCREDITO, "
         "MOVIMENTODEBITO, SALDOFINAL) VALUES (1, -2, 1, 101, '14', '2023', 102, '451120101', 0, 0, 0, "
         "40000); END",
         true,
         {diferente}},
        {"a later month of the exercise does not count",
         false,
         "INSERT INTO ADP_CCR_ORGAOCONCESSOR (CODIGO, PK_ADP_CCR_ORGAOCONCESSOR, ENTIDADE_QORN, "
         "ENTIDADE_ZELTRA, MES, EXERC, ORGAO, CONTACONTABIL, SALDOINICIAL, MOVIMENTOCREDITO, "
         "MOVIMENTODEBITO, SALDOFINAL) VALUES (0, -1, 1, 101, '03', '2024', 102, '451120101', 0, 0, 0, "
         "50000)",
         true,
         {ausente}},
        {"no comparison when it is off", false, nullptr, false, {}},
    };
    // The steps below run in order: clear the table, optionally stage January, apply the
    // adjustment, then build February.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from an empty staging table, so only the rows it sets up count as
        // earlier periods.
        executa("DELETE FROM ADP_CCR_ORGAOCONCESSOR");
        // January's stored SALDOFINAL of 50000 C becomes the earlier period February is compared
        // with.
        if (c.janeiro)
            constroi(TTiposRegistroCC::OrgaoConcessor(), 1);
        // The adjustment runs after January so it can change January's stored row or add rows
        // beside it.
        if (c.ajuste)
            executa(c.ajuste);
        // The log and list are cleared so only February's output is checked.
        canal.log.clear();
        canal.linhas.clear();
        constroi(TTiposRegistroCC::OrgaoConcessor(), 2, c.verifica);
        EXPECT_EQ(canal.log, c.log);
        ASSERT_FALSE(canal.linhas.empty());
        // The final state depends only on whether a message is expected: Falhou with one,
        // Concluida without.
        EXPECT_EQ(canal.linhas.back().estado, c.log.isEmpty() ? eslConcluida : eslFalhou);
    }
}

// Every staged row of kind 1 in January: balances as the journal sums them, natures by the shared rule.
TEST_F(ConstrutorRegistroCC, AvailableFundsOfJanuary) {
    // The opening comparison is off here, so any log line would come from the staging itself.
    constroi(TTiposRegistroCC::DisponibilidadeFinanceira(), 1, false);
    EXPECT_EQ(canal.log, QStringList{});
    // Split on '|', the fields are v[4] SALDOINICIAL, v[5] NATINICIAL, v[6] credit, v[7] debit,
    // v[8] SALDOFINAL and v[9] NATFINAL.
    const QStringList linhas = linhasTabela(
        "ADP_CCR_DISPONIBILIDADE",
        "ENTIDADE_QORN, FONTERECURSOS, CODIGOAPLICACAO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, "
        "MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL",
        "01");
    ASSERT_FALSE(linhas.isEmpty());
    // Worked row: 5000000.00 D + 1109113.96 debit − 114239.55 credit = 5994874.41 D.
    EXPECT_EQ(linhas.first(), "1|01|1100000|111110101|5000000.00|D|114239.55|1109113.96|5994874.41|D");
    for (const QString& l : linhas) {
        SCOPED_TRACE(qPrintable(l));
        const QStringList v = l.split('|');
        const TValor inicial = TValor::deTexto(v[4]);
        // The opening is made signed: positive for D, negative for C.
        const TValor abertura = v[5] == "D" ? inicial : -inicial;
        // Debits add to the signed balance and credits subtract from it.
        const TValor final_ = abertura + TValor::deTexto(v[7]) - TValor::deTexto(v[6]);
        // The stored final is the magnitude only; its sign is carried by NATFINAL.
        EXPECT_EQ((final_ < TValor() ? -final_ : final_).texto(2), v[8]);
        // A zero final takes its account class's nature instead, so this sign check skips it;
        // BalanceRulesOfTheStaging covers that case.
        if (!final_.arredondado(2).zero()) {
            EXPECT_EQ(v[9], final_ < TValor() ? "C" : "D");
        }
    }
    // The journal's sums of the account, independently of the staging.
    EXPECT_EQ(valor("SELECT SUM(DEBIT) - SUM(CREDI) FROM CONDIA_TCE WHERE UG = 1 AND BALCO = '111110101' AND "
                    "DATAE <= '2024-01-31' AND IE < 32")
                  .toDouble(),
              5994874.41);
}

// The balance rules as the staging statement applies them: a zero balance takes the nature of its
// account's class (none for a class without one), and months 1 and 14 net the sums before the period
// out of the movements while months 2 to 13 start from them.
TEST_F(ConstrutorRegistroCC, BalanceRulesOfTheStaging) {
    // The first digits 2, 5 and 9 pick classes whose zero nature is C, D and none, as the zero
    // lambda states.
    const char* const contas[] = {"211119901", "511119901", "911119901"};
    struct Lancamento {
        const char* data;
        int ie;
        int debito, credito;
    };
    // Every account gets the same postings, and each net to zero: a kind-1 opening of 100 offset
    // in January, 40/40 in February, and 7/7 and 3/3 on the closing date under kinds 32 to 34.
    const Lancamento lancamentos[] = {
        {"2024-01-01", 1, 100, 0}, {"2024-01-15", 4, 0, 100}, {"2024-02-10", 4, 40, 0},
        {"2024-02-20", 4, 0, 40},  {"2024-12-31", 32, 7, 0},  {"2024-12-31", 33, 0, 7},
        {"2024-12-31", 34, 3, 0},  {"2024-12-31", 34, 0, 3},
    };
    // Each inserted posting takes its own SEQUENCIA, counting down from -100.
    int sequencia = -100;
    for (const char* balco : contas) {
        // ESPECIFIC '(1)' matches the filter the DisponibilidadePequena helper uses to clear kind
        // 1's accounts.
        executa("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ESPECIFIC, DETALHA_14) VALUES (:B, "
                "'CONTA DE TESTE', 'A', 'D', '(1)', 'S')",
                {{"B", balco}});
        for (const Lancamento& l : lancamentos)
            executa(
                "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI, FONGRUPO, VINGRUPO, "
                "VINCODIGO_DET) VALUES (:S, 1, :D, :IE, :B, :DEB, :CRE, '1', '110', '000')",
                {{"S", sequencia--},
                 {"D", QDate::fromString(l.data, Qt::ISODate)},
                 {"IE", l.ie},
                 {"B", balco},
                 {"DEB", l.debito},
                 {"CRE", l.credito}});
    }
    // Nature of a zero balance by the account's class.
    const auto zero = [](const char* balco) {
        // Only the first digit of the account decides the nature.
        return QString(balco[0] == '2' ? "C" : balco[0] == '5' ? "D" : "");
    };
    struct Caso {
        const char* nome;
        int mes;
        const char* abertura;  // SALDOINICIAL|NATINICIAL; null: zero with the class's nature
        const char* movimento; // MOVIMENTOCREDITO|MOVIMENTODEBITO
    };
    // January: the kind-1 posting becomes the 100.00 D opening and leaves only the 100 credit as
    // movement. February opens at 100 − 100 = 0. Month 13 moves the kind 32/33 postings, 7 and 7.
    // Month 14 leaves only kind 34's 3 and 3. Every month ends at 0.00.
    const Caso casos[] = {
        {"January nets the opening postings out of its movements", 1, "100.00|D", "100.00|0.00"},
        {"February starts from the sums before it", 2, nullptr, "40.00|40.00"},
        {"the partial closing moves its own postings", 13, nullptr, "7.00|7.00"},
        {"the final closing nets everything up to kind 33 out", 14, nullptr, "3.00|3.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        canal.log.clear();
        // Every month is built with 2024-12-31, the closing postings' date, as the date argument.
        constroi(TTiposRegistroCC::DisponibilidadeFinanceira(), c.mes, false, QDate(2024, 12, 31));
        // The month is zero-padded to two digits to match the textual MES column, e.g. 1 becomes
        // "01".
        const QString mm = QString("%1").arg(c.mes, 2, 10, QChar('0'));
        for (const char* balco : contas) {
            SCOPED_TRACE(balco);
            // With no explicit opening, the expectation is 0.00 with the class's nature, e.g.
            // "0.00|C" for 211119901 and "0.00|" for 911119901.
            const QString abertura = c.abertura ? QString(c.abertura) : "0.00|" + zero(balco);
            TConsulta q(dm->Conexao, "SELECT SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, "
                                     "SALDOFINAL, NATFINAL FROM ADP_CCR_DISPONIBILIDADE WHERE MES = :M AND "
                                     "EXERC = '2024' AND CONTACONTABIL = :C");
            q.setParam("M", mm);
            q.setParam("C", balco);
            q.abre();
            ASSERT_FALSE(q.eof());
            QStringList v;
            for (const char* coluna : {"SALDOINICIAL", "NATINICIAL", "MOVIMENTOCREDITO", "MOVIMENTODEBITO",
                                       "SALDOFINAL", "NATFINAL"})
                v << (QString(coluna).startsWith("NAT") ? q.texto(coluna).trimmed()
                                                        : q.valorExato(coluna).texto(2));
            // The final balance is 0.00 in every case, so NATFINAL must also be the class's zero
            // nature.
            EXPECT_EQ(v.join('|'), abertura + "|" + c.movimento + "|0.00|" + zero(balco));
        }
    }
}

// Each case breaks one input, builds January and expects its error lines plus a Falhou row for the
// kind. It then restores the data.
TEST_F(ConstrutorRegistroCC, RowsThatCannotBeSentAreErrors) {
    struct Caso {
        const char* nome;
        const char* preparo;
        QStringList esperado; // lines the log must hold
        const char* desfaz;
    };
    // The first case is a posting with no granting body, which yields two log lines. The second is
    // entity 1 stripped of its court code.
    const Caso casos[] = {
        {"a posting without its granting body",
         "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, EVENTO, GRUPO, DISCRI, BALCO, DEBIT, CREDI) "
         "VALUES "
         "(-1, 1, '2024-01-25', 10, '6.01-01', '01', 'REPASSE SEM ÓRGÃO', '451120101', 0, 10)",
         {"**Campo Orgão Concessor (ORGAOCONCESSOR) não pode ser vazio",
          "(32)ORGÃOCONCESSOR - ERRO: CAMPO \"ORGAOCONCESSOR\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"},
         "DELETE FROM CONDIA_TCE WHERE DISCRI = 'REPASSE SEM ÓRGÃO'"},
        {"an entity without a court code",
         "UPDATE TABEMPRESA SET CODZELTRA = NULL WHERE EMPRESA = 1",
         {"ERRO TAG: (32)ORGAOCONCESSOR - ERRO: ENTIDADE 1 SEM CÓDIGO DO TRIBUNAL (CONTA: 451120101)!"},
         "UPDATE TABEMPRESA SET CODZELTRA = 101 WHERE EMPRESA = 1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The breaking change is applied before the log and list are cleared, so only the build's
        // output is checked.
        executa(c.preparo);
        canal.log.clear();
        canal.linhas.clear();
        constroi(TTiposRegistroCC::OrgaoConcessor(), 1);
        // contains rather than equality, since the build may log more than these lines.
        for (const QString& l : c.esperado)
            EXPECT_TRUE(canal.log.contains(l)) << qPrintable(l) << "\n" << qPrintable(canal.log.join('\n'));
        ASSERT_FALSE(canal.linhas.empty());
        EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
        // Restores the demo data so the next case breaks only its own input.
        if (c.desfaz)
            executa(c.desfaz);
    }
}

} // namespace

namespace {

// The court-code run stores the code's current accounts under its entity of TIPO 1, whichever entity
// runs it: a re-run replaces those rows, the document reads them back and the next month finds them.
TEST_F(ConstrutorRegistroCC, CourtCodeRunKeysItsRowsOnTheCodesEntity) {
    // Entity 2 is given court code 101, the code entity 1 holds in the demo data.
    executa("UPDATE TABEMPRESA SET CODZELTRA = 101 WHERE EMPRESA = 2");
    // Each call sets up a court-code run by entity "2" for the given month with the opening check
    // on. It then builds a fresh document, runs the builder directly and returns the text.
    auto codigo = [&](int mes) {
        rodada(mes, "2");
        mensais->GERA_CODIGO_ZELTRA = true;
        mensais->CAMPO_ENTIDADE_ZELTRA = " TABEMPRESA.CODZELTRA ";
        mensais->verificasaldo = true;
        periodo = TPeriodoContasCorrentes::Monta(mes, 2024, {}, "2", "101", true);
        auto* raiz = AbreDocumentoMensal<ZELTRA_CONTASCORRENTES_2023_A::TXMLCCDetalheMovimentoMensal_t>(
            doc, TDocumentoMensal::ContasCorrentes, "ZELTRA_CONTASCORRENTES_2024_A");
        canal.log.clear();
        canal.linhas.clear();
        // Executa answers true here, which the test asserts for every call.
        EXPECT_TRUE(TConstrutorRegistroCC(*mensais, periodo, *raiz->ContasCorrentes()->Add(), erroTag)
                        .Executa(TTiposRegistroCC::OrgaoConcessor()));
        return doc->Texto();
    };
    const QStringList janeiro{"1|101|102|451120101|0.00|C|50000.00|0.00|50000.00|C"};
    // Running January twice must still leave exactly one row, keyed on entity 1, so the re-run
    // replaces the earlier rows.
    for (const char* vez : {"first run", "re-run"}) {
        SCOPED_TRACE(vez);
        const QString xml = codigo(1);
        EXPECT_EQ(linhasTabela("ADP_CCR_ORGAOCONCESSOR", kColunas32, "01"), janeiro);
        EXPECT_EQ(canal.log, QStringList{});
        ASSERT_FALSE(canal.linhas.empty());
        EXPECT_EQ(canal.linhas.back().estado, eslConcluida);
        EXPECT_TRUE(xml.contains("<Entidade>101</Entidade>")) << qPrintable(xml);
    }
    // February's expected opening of 50000.00 is January's stored final, found under entity 1
    // although entity 2 ran the build.
    codigo(2);
    EXPECT_EQ(linhasTabela("ADP_CCR_ORGAOCONCESSOR", kColunas32, "02"),
              QStringList{"1|101|102|451120101|50000.00|C|12500.00|0.00|62500.00|C"});
    EXPECT_EQ(canal.log, QStringList{}) << "February opens with the code's stored January";
}

// The joint package reads every entity's stored rows back: an amount finer than cents, which a staging
// column wider than the court's two decimals may hold, is an error line naming the kind, the column, the
// entity and the account, never a rounded value sent unseen.
TEST_F(ConstrutorRegistroCC, AStoredAmountFinerThanCentsIsAnErrorOfTheJointPackage) {
    // The column is recreated as NUMERIC(18,4) so a stored amount can hold 0.001.
    executa("ALTER TABLE ADP_CCR_ORGAOCONCESSOR DROP SALDOINICIAL");
    executa("ALTER TABLE ADP_CCR_ORGAOCONCESSOR ADD SALDOINICIAL NUMERIC(18,4) DEFAULT 0");
    // Entity 2's stored January row has an opening of 0.001, finer than cents.
    executa("INSERT INTO ADP_CCR_ORGAOCONCESSOR (PK_ADP_CCR_ORGAOCONCESSOR, CODIGO, ENTIDADE_QORN, "
            "ENTIDADE_ZELTRA, MES, EXERC, ORGAO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, "
            "MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (-1, -1, 2, 102, '01', '2024', 101, '451120101', "
            "0.001, 'C', 0, 0, 0, 'C')");
    rodada(1);
    // CONJUNTO makes the run read back every entity's stored rows; the opening check is off so it
    // adds no message.
    mensais->CONJUNTO = true;
    mensais->verificasaldo = false;
    periodo = TPeriodoContasCorrentes::Monta(1, 2024, {}, "1", mensais->CODZELTRA, false);
    auto* raiz = AbreDocumentoMensal<ZELTRA_CONTASCORRENTES_2023_A::TXMLCCDetalheMovimentoMensal_t>(
        doc, TDocumentoMensal::ContasCorrentes, "ZELTRA_CONTASCORRENTES_2024_A");
    TConstrutorRegistroCC(*mensais, periodo, *raiz->ContasCorrentes()->Add(), erroTag)
        .Executa(TTiposRegistroCC::OrgaoConcessor());
    // The value is shown with the column's four decimals, 0.0010, together with the column, entity
    // and account.
    EXPECT_EQ(canal.log,
              QStringList{"ERRO TAG: (32)ORGAOCONCESSOR - ERRO: VALOR 0.0010 COM MAIS DE DUAS CASAS "
                          "DECIMAIS EM SALDOINICIAL (ENTIDADE: 2, CONTA: 451120101)!"});
    // erroTag is the flag handed to the builder; the error must set it.
    EXPECT_TRUE(erroTag);
    EXPECT_TRUE(doc->Texto().contains("<Entidade>101</Entidade>")) << "entity 1's own row is still written";
}

// A March posting debits 62500 under body 103, so month 13's account total nets to zero while its
// two bodies do not. Body 102 holds a 62500 credit, shown as −62500.00, and body 103 holds
// +62500.00.
TEST_F(ConstrutorRegistroCC, ZeroTotalDetailsOfTheClosing) {
    executa(
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, EVENTO, GRUPO, DISCRI, BALCO, DEBIT, CREDI, "
        "ORGAOCONCESSOR) VALUES (-1, 1, '2024-03-20', 10, '6.01-01', '01', 'ESTORNO', '451120101', 62500, 0, "
        "'103')");
    constroi(TTiposRegistroCC::OrgaoConcessor(), 13, false, QDate(2024, 12, 31));
    // Rows of 97 '=' bracket the error block in the log.
    const QString igual(97, '=');
    EXPECT_EQ(
        canal.log,
        (QStringList{
            "", igual, "ERRO TAG: (32)ORGAOCONCESSOR ", "OBS: OS DETALHAMENTOS ABAIXO DEVEM SER ZERADOS ", "",
            "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 451120101; ORGÃO CONCESSOR: 102 == SALDO: -62500.00",
            "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 451120101; ORGÃO CONCESSOR: 103 == SALDO: 62500.00", "",
            "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO ZELTRA, CLIQUE NO MENU \"LANÇAMENTO FINAL\", \rEM SEGUIDA NA "
            "OPÇÃO \"AJUSTE DE DETALHAMENTO NO 13º <TODOS>\" \rE EFETUE OS ACERTOS",
            igual, ""}));
    ASSERT_FALSE(canal.linhas.empty());
    EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
}

// The month's clean-up, insert, checks and purge commit together: a cancel at the question, a refused
// insert or a failing purge leave the rows of the previous run, and the log names entity and month.
TEST_F(ConstrutorRegistroCC, StagingKeepsThePreviousRowsWhenItStops) {
    // A posting that stages an all-zero row, which the purge deletes.
    executa(
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, EVENTO, GRUPO, DISCRI, BALCO, DEBIT, CREDI, "
        "ORGAOCONCESSOR) VALUES (-1, 1, '2024-01-22', 10, '6.01-01', '01', 'SEM VALOR', '451120101', 0, 0, "
        "'105')");
    // The exception that the failing triggers of the cases below raise.
    executa("CREATE EXCEPTION RECUSA_TESTE 'recusado'");
    const QString mantidas = "AS CONTAS CORRENTES DA ENTIDADE 1 NO MÊS 01/2024 NÃO FORAM REGRAVADAS "
                             "(ADP_CCR_ORGAOCONCESSOR); FICAM AS DA GERAÇÃO ANTERIOR!";
    const QString recusa =
        "ORGAOCONCESSOR(32): ERRO AO GRAVAR A TABELA DE ORGÃO CONCESSOR (ADP_CCR_ORGAOCONCESSOR)!";
    struct Caso {
        const char* nome;
        const char* falha;  // a trigger that refuses, or none for the user's cancel
        bool naChecagem;    // the cancel comes while the staged rows are checked, not before
        bool executa;       // what Executa answers
        QString linhaLista; // the kind's row in the list, empty for none
        QString ultima;     // the last log line
    };
    // The purge case's trigger refuses only deletes of rows with SALDOFINAL 0 and debit 0, such as
    // the all-zero body-105 row. The month's clean-up of body 102's 50000 row still passes.
    const Caso casos[] = {
        {"a cancel at the question",
         nullptr,
         false,
         false,
         {},
         "ERRO TAG: (32)ORGAOCONCESSOR - GERAÇÃO CANCELADA PELO USUÁRIO: " + mantidas},
        {"a refused insert",
         "CREATE TRIGGER FALHA_TESTE FOR ADP_CCR_ORGAOCONCESSOR BEFORE INSERT AS BEGIN "
         "EXCEPTION RECUSA_TESTE; END",
         false, true, "(32)OrgaoConcessor", "ERRO TAG: (32)ORGAOCONCESSOR - ERRO: " + mantidas},
        {"a cancel once the kind's row is listed", nullptr, true, false, "(32)OrgaoConcessor",
         "ERRO TAG: (32)ORGAOCONCESSOR - GERAÇÃO CANCELADA PELO USUÁRIO: " + mantidas},
        {"a purge that fails after the insert",
         "CREATE TRIGGER FALHA_TESTE FOR ADP_CCR_ORGAOCONCESSOR BEFORE DELETE AS BEGIN "
         "IF (OLD.SALDOFINAL = 0 AND OLD.MOVIMENTODEBITO = 0) THEN EXCEPTION RECUSA_TESTE; END",
         false, true, "(32)OrgaoConcessor", "ERRO TAG: (32)ORGAOCONCESSOR - ERRO: " + mantidas},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Runs before any test trigger exists, so the table is emptied for each case.
        executa("DELETE FROM ADP_CCR_ORGAOCONCESSOR");
        // The first build is the "previous run"; only body 102's row is expected, since the purge
        // removed the all-zero row.
        constroi(TTiposRegistroCC::OrgaoConcessor(), 1);
        const QStringList antes = linhasTabela("ADP_CCR_ORGAOCONCESSOR", "CODIGO, ORGAO, SALDOFINAL", "01");
        ASSERT_EQ(antes.size(), 1) << qPrintable(antes.join('\n'));

        // rodada starts a new run state before each failure is set up.
        rodada(1);
        mensais->verificasaldo = false;
        if (c.falha) {
            executa(c.falha);
        } else if (c.naChecagem) {
            // The user clicks cancel once the kind's row is on the list.
            canal.aoProcessarMensagens = [this] {
                if (!canal.linhas.empty())
                    mensais->PedeCancelamento();
            };
            // Yes to "Cancelar?" confirms the cancel.
            canal.roteiro.responde(mrYes); // "Cancelar?"
        } else {
            // Here the cancel is pending before the build starts, so the question comes first.
            mensais->PedeCancelamento();
            canal.roteiro.responde(mrYes);
        }
        canal.log.clear();
        canal.linhas.clear();
        auto* raiz = AbreDocumentoMensal<ZELTRA_CONTASCORRENTES_2023_A::TXMLCCDetalheMovimentoMensal_t>(
            doc, TDocumentoMensal::ContasCorrentes, "ZELTRA_CONTASCORRENTES_2024_A");
        EXPECT_EQ(TConstrutorRegistroCC(*mensais, periodo, *raiz->ContasCorrentes()->Add(), erroTag)
                      .Executa(TTiposRegistroCC::OrgaoConcessor()),
                  c.executa);
        // The hook is removed and the run resumed so the next case's first build runs normally.
        canal.aoProcessarMensagens = nullptr;
        mensais->RetomaRodada();
        // The trigger is dropped so the next case's first build can store its rows.
        if (c.falha)
            executa("DROP TRIGGER FALHA_TESTE");

        // Whatever stopped the build, the month's stored rows must be exactly the previous run's.
        EXPECT_EQ(linhasTabela("ADP_CCR_ORGAOCONCESSOR", "CODIGO, ORGAO, SALDOFINAL", "01"), antes);
        ASSERT_FALSE(canal.log.isEmpty());
        EXPECT_EQ(canal.log.last(), c.ultima);
        if (c.linhaLista.isEmpty()) {
            EXPECT_TRUE(canal.linhas.empty());
            // A cancel at the question shows only that question and lists nothing.
            EXPECT_EQ(textosCanal(), QStringList{"Cancelar?"});
        } else if (c.naChecagem) {
            // Nothing of this run was stored, checked or not.
            ASSERT_EQ(canal.linhas.size(), 1u);
            EXPECT_EQ(canal.linhas[0].descricao, c.linhaLista);
            EXPECT_FALSE(canal.log.contains(recusa));
            EXPECT_FALSE(doc->Texto().contains("<OrgaoConcessor>")) << qPrintable(doc->Texto());
        } else {
            EXPECT_TRUE(canal.log.contains(recusa)) << qPrintable(canal.log.join('\n'));
            ASSERT_EQ(canal.linhas.size(), 1u);
            EXPECT_EQ(canal.linhas[0].descricao, c.linhaLista);
            EXPECT_EQ(canal.linhas[0].estado, eslFalhou);
            // The kept rows are the previous run's: this document does not send them as the month's.
            EXPECT_FALSE(doc->Texto().contains("<OrgaoConcessor>")) << qPrintable(doc->Texto());
        }
    }
}

// A row the staging puts under another entity (a trigger moves it here) is dropped before the commit: that
// entity's own rows of the month stay, the file leaves the row out and the log says neither was stored.
TEST_F(ConstrutorRegistroCC, RowsStagedUnderAnotherEntityAreNotStored) {
    // This posting credits 75 under body 105 and would stage a row for entity 1.
    executa(
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, EVENTO, GRUPO, DISCRI, BALCO, DEBIT, CREDI, "
        "ORGAOCONCESSOR) VALUES (-1, 1, '2024-01-22', 10, '6.01-01', '01', 'DESVIADO', '451120101', 0, 75, "
        "'105')");
    // Entity 2's own January row under body 999 must survive the build.
    executa(
        "INSERT INTO ADP_CCR_ORGAOCONCESSOR (CODIGO, PK_ADP_CCR_ORGAOCONCESSOR, ENTIDADE_QORN, "
        "ENTIDADE_ZELTRA, MES, EXERC, ORGAO, CONTACONTABIL, SALDOINICIAL, MOVIMENTOCREDITO, "
        "MOVIMENTODEBITO, SALDOFINAL) VALUES (0, -1, 2, 102, '01', '2024', 999, '451120101', 0, 7, 0, 7)");
    // The trigger moves the body-105 row to entity 2 as it is inserted.
    executa("CREATE TRIGGER DESVIA_TESTE FOR ADP_CCR_ORGAOCONCESSOR BEFORE INSERT POSITION 5 AS BEGIN "
            "IF (NEW.ORGAO = 105) THEN NEW.ENTIDADE_QORN = 2; END");
    // The opening check is off, so only the moved row causes the error.
    const QString xml = constroi(TTiposRegistroCC::OrgaoConcessor(), 1, false);
    executa("DROP TRIGGER DESVIA_TESTE");
    EXPECT_EQ(linhasTabela("ADP_CCR_ORGAOCONCESSOR", "ENTIDADE_QORN, ORGAO", "01"),
              (QStringList{"2|999", "1|102"}));
    const QString aviso =
        "ERRO TAG: (32)ORGAOCONCESSOR - ERRO: 1 CONTA(S) CORRENTE(S) DE OUTRA ENTIDADE QUE NÃO 1 "
        "NÃO FORAM GRAVADAS NEM ENTRAM NESTE ARQUIVO!";
    EXPECT_TRUE(canal.log.contains(aviso)) << qPrintable(canal.log.join('\n'));
    // Only body 102's row reaches the document.
    EXPECT_EQ(xml.count("<OrgaoConcessor>"), 1) << qPrintable(xml);
    EXPECT_FALSE(xml.contains("<Orgao>105</Orgao>")) << qPrintable(xml);
    ASSERT_FALSE(canal.linhas.empty());
    EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
}

// The staging span holds writes only: the screen runs no event and the user is asked nothing while a
// transaction is open, also when a cancel is pending and the user goes on.
TEST_F(ConstrutorRegistroCC, NoQuestionOrEventWhileTheStagingIsOpen) {
    // dentro counts the hook calls that happened inside a transaction, adding 1 for each one while
    // a transaction is open.
    int dentro = 0, eventos = 0;
    canal.aoProcessarMensagens = [&] {
        ++eventos;
        dentro += dm->Conexao.emTransacao();
        if (eventos == 1)
            mensais->PedeCancelamento(); // a click while the kind's row is listed
    };
    // No to "Cancelar?" lets the build go on.
    canal.roteiro.responde(mrNo); // "Cancelar?": go on
    // Message prompts are counted too, so a question asked inside a transaction would raise
    // dentro.
    canal.aoMostrarMensagem = [&](const TPedidoMensagem&) { dentro += dm->Conexao.emTransacao(); };
    constroi(TTiposRegistroCC::OrgaoConcessor(), 1);
    canal.aoProcessarMensagens = nullptr;
    canal.aoMostrarMensagem = nullptr;
    EXPECT_GT(eventos, 0);
    EXPECT_EQ(textosCanal(), QStringList{"Cancelar?"});
    // Zero means no event ran and no question was shown while a transaction was open.
    EXPECT_EQ(dentro, 0);
    EXPECT_EQ(linhasTabela("ADP_CCR_ORGAOCONCESSOR", kColunas32, "01"),
              QStringList{"1|101|102|451120101|0.00|C|50000.00|0.00|50000.00|C"});
}

// A small journal of available funds: one January posting per source and application code.
class DisponibilidadePequena : public ConstrutorRegistroCC {
protected:
    // The fields go to FONGRUPO, VINGRUPO and VINCODIGO_DET of each inserted posting.
    struct Lancamento {
        const char* fonte;
        const char* grupo;
        const char* desdobro;
    };
    // Postings on the kind-1 accounts are cleared first, so the staged rows come only from the
    // listed postings.
    void diario(std::initializer_list<Lancamento> lancamentos) {
        executa("DELETE FROM CONDIA_TCE WHERE BALCO IN (SELECT BALCO FROM CONPLA_TCE WHERE ESPECIFIC LIKE "
                "'%(1)%')");
        // Each posting debits a different amount, 100, 101, 102 and so on.
        int valor = 100;
        for (const auto& l : lancamentos)
            executa(
                "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, EVENTO, GRUPO, DISCRI, BALCO, DEBIT, "
                "CREDI, FONGRUPO, VINGRUPO, VINCODIGO_DET) VALUES (-1, 1, '2024-01-10', 4, '4.10-01', '01', "
                "'RECEITA', '111110101', :V, 0, :F, :G, :D)",
                {{"V", valor++}, {"F", l.fonte}, {"G", l.grupo}, {"D", l.desdobro}});
    }
    // Sorted, so the comparison does not depend on the staging's row order.
    QStringList fontes() {
        QStringList f = linhasTabela("ADP_CCR_DISPONIBILIDADE", "FONTERECURSOS", "01");
        f.sort();
        return f;
    }
};

// The expected sources show the rule: "1" becomes "01", "0" becomes "00", "0250" becomes "250" and
// " 12 " becomes "12", while "07" and "100" stay as they are.
TEST_F(DisponibilidadePequena, FundingSourceKeepsEveryDigit) {
    diario({{"1", "110", "0000"},
            {"07", "110", "0000"},
            {"0", "110", "0000"},
            {"100", "110", "0000"},
            {"0250", "110", "0000"},
            {" 12 ", "110", "0000"}});
    const QString xml = constroi(TTiposRegistroCC::DisponibilidadeFinanceira(), 1, false);
    // Three digits are kept where present, so "100" is not cut to two.
    EXPECT_EQ(fontes(), (QStringList{"00", "01", "07", "100", "12", "250"}));
    EXPECT_TRUE(xml.contains("<FonteRecursos>100</FonteRecursos>")) << qPrintable(xml);
    EXPECT_EQ(canal.log, QStringList{});
}

// A journal value the document cannot carry is one error line under the kind; the other rows are staged
// and written.
TEST_F(DisponibilidadePequena, OneBadJournalValueDoesNotDropTheDocument) {
    struct Caso {
        const char* nome;
        Lancamento ruim;
        QString erro;
    };
    const Caso casos[] = {
        {"a source that is no number",
         {"AB", "110", "0000"},
         "ERRO TAG: (1)DISPONIBILIDADEFINANCEIRA - ERRO: CAMPO \"FONGRUPO\" DO DIÁRIO COM VALOR NÃO NUMÉRICO "
         "\"AB\" (UG: 1, CONTA: 111110101)!"},
        {"an application group that is no number",
         {"1", "1X0", "0000"},
         "ERRO TAG: (1)DISPONIBILIDADEFINANCEIRA - ERRO: CAMPO \"VINGRUPO\" DO DIÁRIO COM VALOR NÃO NUMÉRICO "
         "\"1X0\" (DESDOBRO: 0000)!"},
        {"an empty application group beside its detail",
         {"1", "", "0001"},
         "ERRO TAG: (1)DISPONIBILIDADEFINANCEIRA - ERRO: CAMPO \"VINGRUPO\" DO DIÁRIO VAZIO COM O DESDOBRO "
         "(VINCODIGO) \"0001\" PREENCHIDO!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The bad posting sits between two good ones, with sources 2 and 3.
        diario({{"2", "110", "0000"}, c.ruim, {"3", "110", "0000"}});
        canal.log.clear();
        canal.linhas.clear();
        QString xml;
        // A bad journal value must not throw out of the build.
        ASSERT_NO_THROW(xml = constroi(TTiposRegistroCC::DisponibilidadeFinanceira(), 1, false));
        // Exactly one error line is expected, naming the column and the value.
        EXPECT_EQ(canal.log, QStringList{c.erro});
        // Three staged rows are expected, the bad posting's included.
        EXPECT_EQ(linhasTabela("ADP_CCR_DISPONIBILIDADE", "CONTACONTABIL", "01").size(), 3);
        EXPECT_TRUE(xml.contains("<FonteRecursos>02</FonteRecursos>") &&
                    xml.contains("<FonteRecursos>03</FonteRecursos>"))
            << qPrintable(xml);
        ASSERT_EQ(canal.linhas.size(), 1u);
        // The error line marks the kind's list row Falhou even though the good rows are written.
        EXPECT_EQ(canal.linhas[0].estado, eslFalhou);
    }
}

} // namespace
