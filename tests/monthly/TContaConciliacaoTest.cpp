/*
 * Drives TContaConciliacao against the monthly fixture's data. Each test builds a chooser for a
 * month and an entity through escolha. It then either opens the upper and lower lists into
 * datasets, or calls Adiciona, Retira, RetiraTodas or Desbloqueia and reads DESCON_CONCILIA back
 * through situacao. Lists are compared as trimmed account numbers, with SITUACAO appended when the
 * dataset has that field. Several tests seed or delete DESCON_CONCILIA rows with executa before
 * acting, so those writes shape the expectations that follow.
 */
#include "monthly/TContaConciliacao.h"
#include "tests/monthly/FixtureMensal.h"

namespace {

// The demo city hall (entity 1): account 1 moves every month, account 4 only in January, account 3 is
// of chart 3111 and never listed; account 1 is already chosen for March.
class ContaConciliacaoTest : public FixtureMensal {
protected:
    // Builds a chooser for month mes of entidade over the shared data module; the entity defaults
    // to the demo city hall "1".
    TContaConciliacao escolha(const QString& mes, const QString& entidade = "1") {
        return TContaConciliacao(*dm, entidade, mes);
    }
    // Walks the dataset from its first row to eof and renders each row as its trimmed CONTA, plus
    // ":" and SITUACAO when that field exists, so account 1 already chosen gives "1:SELECIONADO".
    // The cursor is left at eof.
    QStringList contas(TClientDataSet& c) {
        QStringList r;
        for (c.first(); !c.eof(); c.next())
            r << c.asString("CONTA").trimmed() +
                     (c.temCampo("SITUACAO") ? ":" + c.asString("SITUACAO") : QString());
        return r;
    }
    // Reads SIT of the account's row for that month; the tests compare a removed or never-stored
    // row with "".
    QString situacao(int conta, const QString& mes) {
        return valor("SELECT SIT FROM DESCON_CONCILIA WHERE CONTA = :C AND MES = :M",
                     {{"C", conta}, {"M", mes}})
            .toString();
    }
};

TEST_F(ContaConciliacaoTest, DatesOfTheMonth) {
    struct Caso {
        const char *mes, *fim, *inicio, *anterior, *rotulo;
    };
    // Each case pins the month's last day, first day and previous date. January's previous date
    // stays 01.01.2024 instead of moving back into December. March's is 29.02.2024 because 2024 is
    // a leap year.
    const Caso casos[] = {
        {"01", "31.01.2024", "01.01.2024", "01.01.2024", "Mês de Referência: JANEIRO"},
        {"03", "31.03.2024", "01.03.2024", "29.02.2024", "Mês de Referência: MARÇO"},
        {"12", "31.12.2024", "01.12.2024", "30.11.2024", "Mês de Referência: DEZEMBRO"},
    };
    for (const Caso& c : casos) {
        const TContaConciliacao e = escolha(c.mes);
        EXPECT_EQ(e.DTFIM, c.fim) << c.mes;
        EXPECT_EQ(e.DTINICIO, c.inicio) << c.mes;
        EXPECT_EQ(e.DTANTERIOR, c.anterior) << c.mes;
        EXPECT_EQ(TContaConciliacao::RotuloMes(c.mes), QString::fromUtf8(c.rotulo)) << c.mes;
    }
}

TEST_F(ContaConciliacaoTest, TheListsOfMarch) {
    TClientDataSet superior(&dm->Conexao), inferior(&dm->Conexao);
    const TContaConciliacao e = escolha("03");
    // With the tick box set, the upper list shows only account 4. Account 1 is already chosen for
    // March and account 3 belongs to chart 3111.
    e.AbreSuperior(superior, true);
    e.AbreInferior(inferior, true);
    EXPECT_EQ(contas(superior), QStringList{"4"});
    EXPECT_EQ(contas(inferior), QStringList{"1:SELECIONADO"});
    EXPECT_EQ(superior.asString("POSSUI_PENDENCIAS"), "NÃO");
    // Without the tick box every open account of the entity not yet chosen.
    e.AbreSuperior(superior, false);
    EXPECT_EQ(contas(superior), QStringList{"4"});
    // Another entity's accounts are not listed.
    TClientDataSet camara(&dm->Conexao);
    // Entity 2's lower list is empty over the same connection, although account 1 is chosen for
    // March under entity 1.
    escolha("03", "2").AbreInferior(camara, false);
    EXPECT_EQ(contas(camara), QStringList());
}

TEST_F(ContaConciliacaoTest, AddingChecksThePreviousMonth) {
    struct Caso {
        const char* nome;
        const char* mes;
        const char* enviadaAntes; // month already sent for account 4
        bool aceita;
    };
    const Caso casos[] = {
        {"January has no previous month", "01", nullptr, true},
        {"February after an active January not sent", "02", nullptr, false},
        {"February after January sent", "02", "01", true},
    };
    for (const Caso& c : casos) {
        // Every case first clears account 4's rows, so an 'S' or 'E' row left by an earlier case
        // cannot satisfy this case's previous-month check.
        executa("DELETE FROM DESCON_CONCILIA WHERE CONTA = 4");
        if (c.enviadaAntes)
            executa("INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES (4, :M, 'E')",
                    {{"M", c.enviadaAntes}});
        TContaConciliacao e = escolha(c.mes);
        // Adiciona returns the refusal text, or an empty string when it stores the account. The
        // opening date of 1 January 2024 is not inside any tested month after January.
        const QString recusa = e.Adiciona("4", QDate(2024, 1, 1));
        EXPECT_EQ(recusa.isEmpty(), c.aceita) << c.nome;
        if (!c.aceita) {
            EXPECT_EQ(recusa, "Não foi enviada Conciliação da Conta 4 no mês anterior!!!") << c.nome;
        }
        // An accepted account is stored with SIT 'S'; a refused one leaves no row, which reads as
        // "".
        EXPECT_EQ(situacao(4, c.mes), c.aceita ? "S" : "") << c.nome;
    }
}

TEST_F(ContaConciliacaoTest, AnAccountOpenedInTheMonthSkipsThePreviousMonth) {
    TContaConciliacao e = escolha("02");
    // The February add that needs a sent January when the account opened on 1 January passes when
    // the account opened on 10 February, inside the month itself.
    EXPECT_EQ(e.Adiciona("4", QDate(2024, 2, 10)), QString());
}

TEST_F(ContaConciliacaoTest, APositiveChart114DetailIsRefused) {
    executa("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C) VALUES ('114110100', 'APLICAÇÕES', 'A', 'D')");
    // Account 4 gets detail 2, tied to chart row 114110100 (debit nature), and a January cash
    // order then credits that detail by 10.
    executa("INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE) VALUES (4, 2, '114110100')");
    executa("INSERT INTO ORDCAI (PKORD, CONTA, CONTAD, DTLAN, DEBIT, CREDI) VALUES (90, 4, 2, '2024-01-15', "
            "0, 10)");
    TContaConciliacao e = escolha("01");
    // The refusal starts with the account warning, and January gets no row for account 4.
    EXPECT_TRUE(e.Adiciona("4", QDate(2024, 1, 1)).startsWith("Atenção: Conta: 4!!! O Zeltra não aceita"));
    EXPECT_EQ(situacao(4, "01"), "");
}

TEST_F(ContaConciliacaoTest, RemovingAndUnblocking) {
    TContaConciliacao marco = escolha("03");
    // "ENVIADO  " with trailing blanks is refused and the 'S' row stays; "SELECIONADO" removes it.
    EXPECT_EQ(marco.Retira("1", "ENVIADO  "), "Registro já enviado ao Zeltra!!!");
    EXPECT_EQ(situacao(1, "03"), "S");
    EXPECT_EQ(marco.Retira("1", "SELECIONADO"), QString());
    EXPECT_EQ(situacao(1, "03"), "");

    // Sent in February (as the demo has it) and March: February cannot be unblocked, March goes back to
    // February's end.
    executa("INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES (1, '03', 'E')");
    // With March sent and the lock at 31 March, unblocking February is refused because a later
    // month was sent. Unblocking March turns its row back to 'S' and moves the lock to 29
    // February, the end of the month before.
    executa("UPDATE DESCON SET TRAVA_CONCILIA = '2024-03-31' WHERE CONTA = 1");
    EXPECT_EQ(escolha("02").Desbloqueia("1"), "A Conta Bancária \"1\" não pode ser desbloqueada pois já foi "
                                              "efetuada a conciliação em mês posterior!!!");
    EXPECT_EQ(marco.Desbloqueia("1"), QString());
    EXPECT_EQ(situacao(1, "03"), "S");
    EXPECT_EQ(valor("SELECT TRAVA_CONCILIA FROM DESCON WHERE CONTA = 1").toDate(), QDate(2024, 2, 29));

    // Unblocking account 4's January has no earlier month to fall back to, so the lock becomes
    // NULL.
    executa("INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES (4, '01', 'E')");
    EXPECT_EQ(escolha("01").Desbloqueia("4"), QString());
    EXPECT_TRUE(valor("SELECT TRAVA_CONCILIA FROM DESCON WHERE CONTA = 4").isNull());
}

TEST_F(ContaConciliacaoTest, RemovingAllTakesOnlyTheEntitysWaitingAccounts) {
    // Account 2 is entity 2's and account 4 is already sent, so RetiraTodas for entity 1 in March
    // clears only account 1's 'S' row.
    executa("INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES (2, '03', 'S')"); // the council's
    executa("INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES (4, '03', 'E')");
    escolha("03").RetiraTodas();
    EXPECT_EQ(situacao(1, "03"), "");
    EXPECT_EQ(situacao(2, "03"), "S");
    EXPECT_EQ(situacao(4, "03"), "E");
}

TEST_F(ContaConciliacaoTest, SearchFieldsFilterTheLoadedRows) {
    TClientDataSet superior(&dm->Conexao);
    escolha("01").AbreSuperior(superior, false);
    // Applies PassaFiltro to each row already loaded and collects the trimmed accounts that pass;
    // no new query is run.
    const auto passa = [&](const QString& conta, const QString& contac, const QString& descricao) {
        QStringList r;
        for (superior.first(); !superior.eof(); superior.next())
            if (TContaConciliacao::PassaFiltro(superior, conta, contac, descricao))
                r << superior.asString("CONTA").trimmed();
        return r;
    };
    // Empty fields let every row pass. Filled fields must all match, so account 1 with description
    // "IPTU" matches nothing, and quote-laden text is matched as plain text and finds no row.
    EXPECT_EQ(passa("", "", ""), (QStringList{"1", "4"}));
    EXPECT_EQ(passa("4", "", ""), QStringList{"4"});
    EXPECT_EQ(passa("", "1.1.1.1.1.01.01", "MOVIMENTO"), QStringList{"1"});
    EXPECT_EQ(passa("1", "", "IPTU"), QStringList());
    EXPECT_EQ(passa("", "", "' OR 1=1 --"), QStringList());
}

TEST_F(ContaConciliacaoTest, GroupModeListsTheCourtCodesAccountsOnlyForTheClientsEntity) {
    // Group mode plus entity 2 sharing the client's court code 101 lets the client's lower list
    // also show entity 2's chosen account 2. Entity 2's own list stays empty.
    executa("UPDATE CADCLI SET ADP_TIPOBALANC = 'G'");
    executa("UPDATE TABEMPRESA SET CODZELTRA = 101 WHERE EMPRESA = 2");
    executa("INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES (2, '03', 'S')");
    TClientDataSet inferior(&dm->Conexao);
    const TContaConciliacao cliente = escolha("03");
    EXPECT_TRUE(cliente.modoGrupo());
    cliente.AbreInferior(inferior, false);
    EXPECT_EQ(contas(inferior), (QStringList{"1:SELECIONADO", "2:SELECIONADO"}));
    escolha("03", "2").AbreInferior(inferior, false);
    EXPECT_EQ(contas(inferior), QStringList());
}

// An entity without a court code shares no account in group mode, not even with an entity whose code
// is 0; and with no entity chosen neither list shows any account.
TEST_F(ContaConciliacaoTest, GroupModeWithoutACourtCodeOrWithoutAnEntityListsNothing) {
    // Entity 1 without a code and entity 2 with code 0 are not matched as sharing a code.
    executa("UPDATE CADCLI SET ADP_TIPOBALANC = 'G'");
    executa("UPDATE TABEMPRESA SET CODZELTRA = NULL WHERE EMPRESA = 1");
    executa("UPDATE TABEMPRESA SET CODZELTRA = 0 WHERE EMPRESA = 2");
    executa("INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES (2, '03', 'S')");
    TClientDataSet superior(&dm->Conexao), inferior(&dm->Conexao);
    // Each pass reopens the same two datasets, once for entity 1 and once with no entity.
    for (const char* entidade : {"1", ""}) {
        SCOPED_TRACE(entidade);
        const TContaConciliacao e = escolha("03", entidade);
        e.AbreInferior(inferior, false);
        EXPECT_EQ(contas(inferior), QStringList());
        e.AbreSuperior(superior, false);
        EXPECT_EQ(contas(superior), QStringList());
    }
}

} // namespace
