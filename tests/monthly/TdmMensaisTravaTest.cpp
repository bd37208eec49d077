/*
 * Tests drive a monthly run's helpers against a test database. They cover moving the journal lock
 * after a run, lifting and restoring locks through TTravaLiberada, normalising supplier documents
 * in DESFOR, and numbering reinforcement and annulment commitments. Each test writes rows with
 * executa, calls one method of mensais, then reads the rows back with valor and checks the
 * messages recorded on canal. The fixture's two helpers read and write the lock column of
 * TABEMPRESA for one entity.
 */
#include "core/Funcoes.h"
#include "core/TErroBanco.h"
#include "monthly/TTravaLiberada.h"
#include "tests/monthly/FixtureMensal.h"

namespace {

class TravaTest : public FixtureMensal {
protected:
    // Returns a null QVariant when the entity has no lock; its toDate() is an invalid QDate, which
    // equals the {} dates in the case table.
    QVariant trava(int empresa) {
        return valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = :E", {{"E", empresa}});
    }
    void defineTrava(int empresa, const QVariant& data) {
        executa("UPDATE TABEMPRESA SET TRAVADIARIO = :D WHERE EMPRESA = :E", {{"D", data}, {"E", empresa}});
    }
};

TEST_F(TravaTest, JournalLockAfterARun) {
    const QString aviso = "Trava de segurança contra alterações no DIÁRIO-ZELTRA foi alterada até \"%1\"!";
    struct Caso {
        const char* nome;
        int mes;
        bool conjunto;
        QDate antes;           // of entity 1; entity 2 holds 31/12
        QDate depois;          // of entity 1
        QDate depoisOutra;     // of entity 2
        const char* avisoData; // null: no message
    };
    // Entity 2 starts at this date in every case and depoisOutra is always this date, so a run for
    // entity "1" never changes entity 2's lock, even in a joint package.
    const QDate dez(2024, 12, 31);
    const Caso casos[] = {
        {"no lock: moved silently", 3, false, {}, {2024, 3, 31}, dez, nullptr},
        {"earlier lock: moved with a message", 3, false, {2024, 2, 15}, {2024, 3, 31}, dez, "31/03/2024"},
        {"lock in the same month", 3, false, {2024, 3, 10}, {2024, 3, 31}, dez, "31/03/2024"},
        {"later lock: left alone", 3, false, {2024, 4, 30}, {2024, 4, 30}, dez, nullptr},
        {"leap February", 2, false, {}, {2024, 2, 29}, dez, nullptr},
        {"month 13 with a lock", 13, false, {2024, 5, 31}, dez, dez, "31/12/2024"},
        {"month 13 without a lock", 13, false, {}, {}, dez, nullptr},
        {"month 14 moves nothing", 14, false, {2024, 5, 31}, {2024, 5, 31}, dez, nullptr},
        {"lock of a later year: left alone", 3, false, {2025, 1, 31}, {2025, 1, 31}, dez, nullptr},
        {"month 13 with a lock of a later year", 13, false, {2025, 1, 31}, {2025, 1, 31}, dez, nullptr},
        {"lock already on the date: no message", 3, false, {2024, 3, 31}, {2024, 3, 31}, dez, nullptr},
        {"joint package: only earlier locks move", 6, true, {2024, 2, 1}, {2024, 6, 30}, dez, "30/06/2024"},
        {"joint package, month 13", 13, true, {2024, 2, 1}, dez, dez, "31/12/2024"},
        {"joint package with a later lock of the run's entity",
         6,
         true,
         {2024, 8, 1},
         {2024, 8, 1},
         dez,
         nullptr},
    };
    // Every case rewrites both locks and the CADCLI columns and clears the recorded messages
    // first, so no case depends on the one before.
    for (const auto& c : casos) {
        canal.roteiro.limpa();
        // An invalid antes is written as NULL, which is the "no lock" state.
        defineTrava(1, c.antes.isValid() ? QVariant(c.antes) : QVariant());
        defineTrava(2, dez);
        // Both CADCLI lock columns get a date so that the checks after the call can show that the
        // call set them to NULL.
        executa("UPDATE CADCLI SET TRAVA = '2024-01-31', TRAVADIARIO = '2024-01-31'");
        // mesIndice is zero-based: month 3 is index 2, and months 13 and 14 are indexes 12 and 13.
        mensais->escolhas.mesIndice = c.mes - 1;
        mensais->CONJUNTO = c.conjunto;
        mensais->TRAVA_DIARIO_ENTIDADE("1");
        EXPECT_EQ(trava(1).toDate(), c.depois) << c.nome;
        EXPECT_EQ(trava(2).toDate(), c.depoisOutra) << c.nome;
        // The expected text fills %1 with the case's date in dd/MM/yyyy. For example, the
        // earlier-lock case (15/02 moved to 31/03) expects "...até \"31/03/2024\"!".
        EXPECT_EQ(textosCanal(), c.avisoData ? QStringList{aviso.arg(c.avisoData)} : QStringList{}) << c.nome;
        if (c.avisoData) {
            EXPECT_EQ(canal.roteiro.mostradas()[0].titulo, "SEGURANÇA ZELTRA");
            EXPECT_EQ(canal.roteiro.mostradas()[0].tipo, mtWarning);
        }
        EXPECT_TRUE(valor("SELECT TRAVA FROM CADCLI").isNull()) << c.nome;
        EXPECT_TRUE(valor("SELECT TRAVADIARIO FROM CADCLI").isNull()) << c.nome;
    }
}

TEST_F(TravaTest, ALiftedLockIsPutBackOnEveryWayOut) {
    defineTrava(1, QDate(2024, 3, 31));
    {
        TTravaLiberada liberada("TDO", "1", false);
        EXPECT_EQ(liberada.anterior(), "31/03/2024");
        EXPECT_TRUE(trava(1).isNull());
        // This restores the lock explicitly before the scope ends. The check after the block shows
        // that the date stays 31/03/2024 once the destructor has also run.
        liberada.repoe();
    }
    EXPECT_EQ(trava(1).toDate(), QDate(2024, 3, 31));

    // The exception leaves the scope while the lock is lifted, so the check after the catch shows
    // the destructor alone put 31/03/2024 back.
    try {
        TTravaLiberada liberada("TDO", "1", false);
        EXPECT_TRUE(trava(1).isNull());
        throw TErroBanco("falha no meio do passo");
    } catch (const TErroBanco&) {
    }
    EXPECT_EQ(trava(1).toDate(), QDate(2024, 3, 31));

    // Joint package: every sending entity gets its own date back, never the latest of all; one moved on
    // meanwhile keeps its later date.
    defineTrava(2, QDate(2024, 5, 31));
    {
        // anterior() gives the latest date among the joint entities: entity 2's 31/05 beats entity
        // 1's 31/03.
        TTravaLiberada liberada("TDO", "1", true);
        EXPECT_EQ(liberada.anterior(), "31/05/2024");
        EXPECT_TRUE(trava(1).isNull());
        EXPECT_TRUE(trava(2).isNull());
        defineTrava(2, QDate(2024, 6, 30));
    }
    EXPECT_EQ(trava(1).toDate(), QDate(2024, 3, 31));
    EXPECT_EQ(trava(2).toDate(), QDate(2024, 6, 30));
}

TEST_F(TravaTest, SupplierDocumentsAreNormalised) {
    executa("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (6, 'DOZE', '123456789012')");
    executa("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (7, 'SEM', NULL)");
    executa("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (8, 'NOVE DIGITOS', '123.456.789')");
    executa("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (9, 'ISENTA', 'ISENTO')");
    executa("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (10, 'EM BRANCO', '')");
    // The log is cleared so the comparison below sees only this call's warnings.
    canal.log.clear();
    mensais->CORRIGE_DOCUMENTOS_FORNECEDORES();
    struct Caso {
        int codif;
        QVariant insmf;
    };
    // A 12-digit document, NULL and the empty string stay as they were. '123.456.789' (9 digits)
    // and 'ISENTO' (no digits) also stay, but they produce the two warnings below. The empty
    // string produces no warning.
    const Caso casos[] = {
        {1, QString("32.165.498/0001-02")},
        {2, QString("123.456.789-09")},
        {3, QString("11.222.333/0001-81")},
        {4, QString("987.654.321-00")},
        {5, QVariant()},
        {6, QString("123456789012")},
        {7, QVariant()},
        {8, QString("123.456.789")}, // too short: kept and reported, never erased
        {9, QString("ISENTO")},
        {10, QString("")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(valor("SELECT INSMF FROM DESFOR WHERE CODIF = :C", {{"C", c.codif}}), c.insmf) << c.codif;
    const QStringList avisos{
        QString::fromUtf8("AVISO: FORNECEDOR 8 - NOVE DIGITOS: DOCUMENTO \"123.456.789\" COM MENOS "
                          "DE 11 DÍGITOS, NÃO FOI ALTERADO"),
        QString::fromUtf8("AVISO: FORNECEDOR 9 - ISENTA: DOCUMENTO \"ISENTO\" COM MENOS DE 11 "
                          "DÍGITOS, NÃO FOI ALTERADO")};
    EXPECT_EQ(canal.log, avisos);
    EXPECT_TRUE(mensais->MemoVazio()) << "a short document is a warning, not a fault of the run";
    // The re-send document of the same run lists them no second time; an error still counts.
    mensais->CORRIGE_DOCUMENTOS_FORNECEDORES();
    EXPECT_EQ(canal.log, avisos);
    mensais->adicionaLinhaMemo("ERRO: x");
    EXPECT_FALSE(mensais->MemoVazio());
}

TEST_F(TravaTest, CommitmentNumbersOfReinforcementsAndAnnulments) {
    // A single DESPES row for commitment 1001 of kind DA, dated 10/03/2024. The loop below never
    // adds more rows.
    executa("INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, TPEM, DATAE, VADEM) VALUES (5, 1, 1001, 'DA', "
            "'2024-03-10', 1)");
    struct Caso {
        const char* nome;
        const char* tpem;
        const char* data;
        bool anulaApart;
        const char* numero;
    };
    const Caso casos[] = {
        {"first reinforcement", "DA", "10/02/2024", false, "1001DV1"},
        {"second reinforcement", "DA", "10/03/2024", false, "1001DV2"},
        {"two on one date share the suffix", "DA", "10/03/2024", false, "1001DV2"},
        {"a later one counts both", "DA", "11/03/2024", false, "1001DV4"},
        {"annulment numbered apart", "AN", "20/03/2024", true, "1001AN1"},
        {"annulment not numbered apart", "AN", "20/03/2024", false, "1001"},
        {"issue keeps the number", "OR", "05/01/2024", true, "1001"},
        {"the registers pass the number as kind", "1001", "05/01/2024", true, "1001"},
    };
    for (const auto& c : casos) {
        // The flag only changes the AN cases here: with it on, the annulment gets the suffix AN1;
        // with it off, and for OR or a kind equal to the number, the base "1001" comes back
        // unchanged.
        mensais->ANULAREPNUM = c.anulaApart;
        EXPECT_EQ(mensais->DEVOLVE_NUMERO_EMPENHO(c.tpem, "1001", c.data), c.numero) << c.nome;
    }
    // A date that cannot be parsed throws ErroConversao instead of returning a number.
    EXPECT_THROW(mensais->DEVOLVE_NUMERO_EMPENHO("DA", "1001", "2024-13-40"), ErroConversao);
}

} // namespace
