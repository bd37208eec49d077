// The stored months of the court code: the marks of each period, and confirming, which runs the
// counterpart procedure per entity and period under a lifted lock and marks only what it settled.
#include "monthly/TMesesArmazenados.h"
#include "core/TErroBanco.h"
#include "tests/monthly/FixtureMensal.h"

namespace {

class MesesArmazenados : public FixtureMensal {
protected:
    void SetUp() override {
        FixtureMensal::SetUp();
        // Entity 3 shares the client's court code 101; the procedure leaves a trace of each call.
        executa("UPDATE TABEMPRESA SET CODZELTRA = 101 WHERE EMPRESA = 3");
        executa("CREATE TABLE CHAMADAS_TESTE (EMPRESA INTEGER, MES VARCHAR(2), TRAVA DATE)");
        executa("CREATE EXCEPTION FALHA_TESTE 'falha no procedimento'");
        executa(
            "ALTER PROCEDURE ZELTRA_NATCONTRAPARTIDA (EMPRESA INTEGER, MES VARCHAR(2), ORIGEM VARCHAR(10)) "
            "AS "
            "BEGIN IF (EMPRESA = 99) THEN EXCEPTION FALHA_TESTE; INSERT INTO CHAMADAS_TESTE (EMPRESA, MES, "
            "TRAVA) VALUES (:EMPRESA, :MES, (SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = :EMPRESA)); "
            "END");
        executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-02-29'");
        for (const char* linha :
             {"1, '01', 'CONTABIL', 'N'", "1, '01', 'CORRENTE', 'N'", "3, '01', 'CONTABIL', 'N'",
              "1, '02', 'CONTABIL', NULL", "2, '01', 'CONTABIL', 'N'", "1, '03', 'CONTABIL', 'N'"})
            executa(QString("INSERT INTO DESCRITOR (PK_DESCRITOR, ENTIDADE_QORN, MES, TIPO, ARMAZENADO, "
                            "EXERC) VALUES "
                            "(-1, %1, 2024)")
                        .arg(linha));
        meses = std::make_unique<TMesesArmazenados>(*dm);
        meses->AMES = "03";
        meses->ACODZELTRA = "101";
        meses->abre();
    }
    QStringList linhas() {
        QStringList r;
        TClientDataSet& d = meses->CdsD;
        for (d.first(); !d.eof(); d.next())
            r << d.asString("MESREF").trimmed() + " " + d.asString("SIM") + d.asString("NAO");
        d.first();
        return r;
    }
    std::unique_ptr<TMesesArmazenados> meses;
};

TEST_F(MesesArmazenados, ListsEarlierPeriodsOfTheCourtCodeOncePerState) {
    // Period 3 is the one being generated; entity 2 has another court code.
    EXPECT_EQ(linhas(), (QStringList{"01 - Janeiro NS", "02 - Fevereiro NN"}));
}

TEST_F(MesesArmazenados, MarksTable) {
    struct Caso {
        const char* nome;
        std::vector<const char*> cliques;
        const char* esperado;
    };
    const Caso casos[] = {
        {"Sim marks Sim and clears Não", {"SIM"}, "SN"},
        {"Sim twice clears both", {"SIM", "SIM"}, "NN"},
        {"Não after Sim moves the mark", {"SIM", "NAO"}, "NS"},
        {"Não on an empty row", {"NAO"}, "NS"},
        {"another column does nothing", {"MESREF"}, "NN"},
    };
    for (const Caso& c : casos) {
        meses->abre();
        meses->CdsD.setRecNo(2); // February, empty mark
        for (const char* coluna : c.cliques)
            meses->marca(coluna);
        EXPECT_EQ(meses->CdsD.asString("SIM") + meses->CdsD.asString("NAO"), QString(c.esperado)) << c.nome;
    }
}

TEST_F(MesesArmazenados, AnUnmarkedPeriodKeepsTheScreenOpen) {
    EXPECT_FALSE(meses->confirma());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CHAMADAS_TESTE").toInt(), 0);
}

TEST_F(MesesArmazenados, ConfirmRunsTheProcedurePerEntityUnderALiftedLockAndMarksStored) {
    meses->CdsD.setRecNo(1);
    meses->marca("SIM");
    meses->CdsD.setRecNo(2);
    meses->marca("NAO");
    EXPECT_TRUE(meses->confirma());
    // January for entities 1 and 3, each with its lock lifted during the call and put back after.
    EXPECT_EQ(
        valor(
            "SELECT LIST(EMPRESA || '-' || MES || '-' || COALESCE(TRAVA, 'livre'), ',') FROM (SELECT * FROM "
            "CHAMADAS_TESTE ORDER BY EMPRESA)")
            .toString(),
        "1-01-livre,3-01-livre");
    EXPECT_EQ(
        valor("SELECT COUNT(*) FROM TABEMPRESA WHERE TRAVADIARIO IS DISTINCT FROM '2024-02-29'").toInt(), 0);
    EXPECT_EQ(
        valor("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '01' AND ARMAZENADO = 'S' AND ENTIDADE_QORN IN (1, "
              "3)")
            .toInt(),
        3);
    EXPECT_EQ(valor("SELECT ARMAZENADO FROM DESCRITOR WHERE ENTIDADE_QORN = 2").toString(), "N");
    // "Não" changes nothing: February stays empty.
    EXPECT_TRUE(valor("SELECT ARMAZENADO FROM DESCRITOR WHERE MES = '02'").isNull());
}

TEST_F(MesesArmazenados, AFailedProcedureMarksNothingAndPutsTheLockBack) {
    executa("UPDATE TABEMPRESA SET CODZELTRA = 101 WHERE EMPRESA = 2"); // listed before nothing changes
    executa(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODZELTRA, TRAVADIARIO) VALUES (99, 'FALHA', 2, 101, "
        "'2024-02-29')");
    executa("INSERT INTO DESCRITOR (PK_DESCRITOR, ENTIDADE_QORN, MES, TIPO, ARMAZENADO, EXERC) VALUES (-1, "
            "99, '01', "
            "'CONTABIL', 'N', 2024)");
    meses->abre();
    for (int linha = 1; linha <= meses->CdsD.recordCount(); ++linha) {
        meses->CdsD.setRecNo(linha);
        meses->marca("SIM");
    }
    EXPECT_THROW(meses->confirma(), TErroBanco);
    EXPECT_EQ(valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 99").toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(valor("SELECT ARMAZENADO FROM DESCRITOR WHERE ENTIDADE_QORN = 99").toString(), "N");
    // The entities before it were settled; those after it were not reached.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '01' AND ARMAZENADO = 'S'").toInt(), 4);
    EXPECT_EQ(meses->CdsD.recNo(), 1);
}

} // namespace
