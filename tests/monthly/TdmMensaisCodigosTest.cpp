/*
 * Tests the code lookups that validate journal data: application groups and their details, revenue
 * codes, expense classifications, and the inverted-balance rule. When a lookup refuses, it returns
 * false and marks the current screen row failed. The group checks also log one line that starts
 * with the caller's prefix. SetUp seeds the reference database with two revenue codes and one
 * expense classification, then adds the row the checks mark. reinicia restores that row and clears
 * the log between cases.
 */
#include "core/Funcoes.h"
#include "tests/monthly/FixtureMensal.h"

namespace {

class CodigosTest : public FixtureMensal {
protected:
    void SetUp() override {
        FixtureMensal::SetUp();
        // A separate connection writes the seed rows and is closed, so the module opens and closes
        // its own connection when it loads.
        TConexao ref;
        ref.setParametros(pcasp.parametros());
        ref.executa("INSERT INTO TABRECEITA (UF, ANO, CODRE, DESCRICAO, TIPO, UTILIZA) "
                    "VALUES ('SP', 2024, '1110000000', 'IMPOSTOS', 'S', 'S')");
        ref.executa("INSERT INTO TABRECEITA (UF, ANO, CODRE, DESCRICAO, TIPO, UTILIZA) "
                    "VALUES ('SP', 2024, '1999999900', 'FORA DE USO', 'A', 'N')");
        ref.executa("INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO, TIPO, PERMITE_RESTOS) "
                    "VALUES ('SP', 2024, '44900000', 'INVESTIMENTOS', 'S', 'N')");
        ref.desconectar();
        // A row the checks mark.
        mensais->alteraLabel("CONTAS-CORRENTES.XML");
        mensais->Insere("Descritor");
    }
    // at() throws if SetUp's row is missing, instead of reading past an empty list.
    int estado() const { return canal.linhas.at(0).estado; }
    void reinicia() {
        canal.linhas[0].estado = eslAndamento;
        canal.log.clear();
    }
};

TEST_F(CodigosTest, ApplicationGroupCheckLogsItsOwnLine) {
    struct Caso {
        const char* nome;
        const char* grupo;
        bool valido;
        const char* log;
    };
    const Caso casos[] = {
        {"valid group", "110", true, nullptr},
        {"empty group counts as -1", "", false, "(1)ERRO: GRUPO DO VINCULO -1INVÁLIDO PARA O ZELTRA"},
        {"group outside the 2024 list", "277", false, "(1)ERRO: GRUPO DO VINCULO 277INVÁLIDO PARA O ZELTRA"},
    };
    for (const auto& c : casos) {
        reinicia();
        EXPECT_EQ(mensais->VERIFICA_CODIGO_APLICACAO(c.grupo, "(1)ERRO: "), c.valido) << c.nome;
        EXPECT_EQ(estado(), c.valido ? eslAndamento : eslFalhou) << c.nome;
        EXPECT_EQ(canal.log, c.log ? QStringList{c.log} : QStringList{}) << c.nome;
    }
    EXPECT_THROW(mensais->VERIFICA_CODIGO_APLICACAO("1A", ""), ErroConversao);
}

TEST_F(CodigosTest, ApplicationDetailCheck) {
    struct Caso {
        const char* nome;
        const char* grupo;
        const char* detalhe;
        bool valido;
        const char* logInicio;
    };
    const Caso casos[] = {
        {"group 1 with 001 is 110 with 000", "1", "001", true, nullptr},
        {"group 1 with another detail", "1", "002", false,
         "X VINCULO 1 002 NÃO PODE POSSUIR DESDOBRO DIFERENTE DE 000."},
        {"group 5 is looked up as 005", "5", "000", false, "X VINCULO 5 000 NÃO PODE"},
        {"special pair of 2024", "261", "003", true, nullptr},
        {"detail on a group that accepts any", "100", "017", true, nullptr},
    };
    for (const auto& c : casos) {
        reinicia();
        EXPECT_EQ(mensais->VERIFICA_DESDOBRO_CODIGO_APLICACAO(c.grupo, c.detalhe, "X "), c.valido) << c.nome;
        EXPECT_EQ(estado(), c.valido ? eslAndamento : eslFalhou) << c.nome;
        if (c.logInicio) {
            ASSERT_EQ(canal.log.size(), 1) << c.nome;
            EXPECT_TRUE(canal.log[0].startsWith(c.logInicio)) << canal.log[0].toStdString();
            EXPECT_TRUE(
                canal.log[0].endsWith("233,240, 242, 243, 260, 264, 265, 266, 267, 268, 269, 280, 281, 282, "
                                      "283, 284, 285, 287,288, 291, 292, 293, 294, 295, 296, 297, 298, 299, "
                                      "300, 301, 302, 303, 304, 305, 307,308, 309, 400, 500, 600."));
        } else {
            EXPECT_TRUE(canal.log.isEmpty()) << c.nome;
        }
    }
    EXPECT_THROW(mensais->VERIFICA_DESDOBRO_CODIGO_APLICACAO("", "000", ""), ErroConversao);
}

TEST_F(CodigosTest, RevenueCodes) {
    struct Caso {
        const char* nome;
        const char* codigo;
        bool valido;
    };
    const Caso casos[] = {
        {"dotted code of nine digits: first eight and 00", "1.1.1.2.5.0.0.1.9", true},
        {"postable code", "1112500100", true},
        {"summary code fails", "11100000", false},
        {"code not in use fails", "19999999", false},
        {"unknown code fails", "12345678", false},
    };
    for (const auto& c : casos) {
        reinicia();
        QString x = c.codigo;
        EXPECT_EQ(mensais->DEVOLVE_CODRE(x), c.valido) << c.nome;
        EXPECT_EQ(x, c.codigo) << c.nome;
        EXPECT_EQ(estado(), c.valido ? eslAndamento : eslFalhou) << c.nome;
        EXPECT_TRUE(canal.log.isEmpty()) << c.nome;
    }
    EXPECT_FALSE(dm->ConexaoPCASP.conectado()); // held only while the cache loaded
}

TEST_F(CodigosTest, ExpenseClassifications) {
    struct Caso {
        const char* nome;
        const char* codigo;
        bool analitico;
        const char* conta;
        bool valido;
    };
    // When analitico is set, a summary code is still accepted on an account starting with 53 only
    // if the code allows payables. The seeded 44900000 has PERMITE_RESTOS 'N', so it fails there.
    // Summaries on 895 and 896 are accepted. On a 52 account they fail.
    const Caso casos[] = {
        {"postable code", "3.3.90.30.00", true, "622130101", true},
        {"summary allowed on a 53 account when payables allowed", "33900000", true, "531100000", true},
        {"summary on 895", "33900000", true, "895000000", true},
        {"summary on 896", "33900000", true, "896000000", true},
        {"summary on a 53 account when payables are not allowed", "44900000", true, "531100000", false},
        {"summary on a 52 account", "33900000", true, "522110101", false},
        {"summary whenever any code will do", "44900000", false, "522110101", true},
        {"unknown code", "99999999", false, "522110101", false},
        {"blank code", " . ", false, "522110101", false},
    };
    for (const auto& c : casos) {
        reinicia();
        QString x = c.codigo;
        EXPECT_EQ(mensais->DEVOLVE_CATEC(x, c.analitico, c.conta), c.valido) << c.nome;
        EXPECT_EQ(x, c.codigo) << c.nome;
        EXPECT_EQ(estado(), c.valido ? eslAndamento : eslFalhou) << c.nome;
    }
}

TEST_F(CodigosTest, InvertedBalances) {
    struct Caso {
        const char* nome;
        const char* conta;
        const char* natureza;
        const char* saldo;
        bool invertido;
    };
    // 111110101 (debit) and 213110101 (credit) may not be inverted in the demo chart.
    const Caso casos[] = {
        {"bank account in credit", "111110101", "C", "10", true},
        {"bank account in debit", "111110101", "D", "10", false},
        {"payable in debit", "213110101", "D", "5", true},
        {"a balance that rounds to zero", "111110101", "C", "0.004", false},
        {"account that may be inverted", "621100101", "D", "10", false},
    };
    // The balance is rounded to cents first, so 0.004 counts as zero and is never inverted.
    for (const auto& c : casos)
        EXPECT_EQ(mensais->SaldoInvertido(c.conta, c.natureza, TValor::deTexto(c.saldo)), c.invertido)
            << c.nome;
    // The row is changed in the database and then reloaded, because the module reads CADCLI
    // through the loaded dataset. With a year before 2014 the check no longer flags anything.
    executa("UPDATE CADCLI SET MEXER = 2013");
    dm->CADCLI->recarrega();
    EXPECT_FALSE(mensais->SaldoInvertido("111110101", "C", TValor::deCentavos(1000))) << "before 2014";
}

} // namespace
