// The final-closing date that the trial-balance calculation, its document and the current accounts share.
#include "monthly/TDataFinalizacao.h"
#include "tests/monthly/FixtureMensal.h"

namespace {

using DataFinalizacaoTest = FixtureMensal;

// Each scope names an entity, a court code or neither. The result is the latest DATAE among the IE
// 34 postings the scope covers, or nullopt when there are none.
TEST_F(DataFinalizacaoTest, TheLatestFinalClosingOfTheScope) {
    // Demo: every entity has its final postings on 31 December; entity 1 gets an earlier one, entity 2
    // a later one, entity 3 none.
    executa("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI) VALUES (7001, 1, "
            "'2024-12-15', 34, '621200101', 1, 0)");
    executa("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI) VALUES (7002, 2, "
            "'2025-01-05', 34, '621200101', 1, 0)");
    // Entity 3 loses all its final postings, so its scope finds none.
    executa("DELETE FROM CONDIA_TCE WHERE IE = 34 AND UG = 3");
    struct Caso {
        const char* nome;
        TEscopoFinalizacao escopo;
        QDate esperada; // invalid: none
    };
    const Caso casos[] = {
        {"the entity's latest, not its earlier one nor another entity's later one",
         {1, std::nullopt},
         {2024, 12, 31}},
        {"the entity's own later posting", {2, std::nullopt}, {2025, 1, 5}},
        {"an entity without final postings has none", {3, std::nullopt}, {}},
        {"a court code reads its entities only", {std::nullopt, 103}, {}},
        {"a court code with postings", {std::nullopt, 101}, {2024, 12, 31}},
        {"every entity", {}, {2025, 1, 5}},
    };
    for (const Caso& c : casos) {
        // Both checks are needed: value_or alone cannot tell a nullopt from a returned invalid
        // date.
        const std::optional<QDate> data = DataFinalizacao(dm->Conexao, c.escopo);
        EXPECT_EQ(data.value_or(QDate()), c.esperada) << c.nome;
        EXPECT_EQ(data.has_value(), c.esperada.isValid()) << c.nome;
    }
}

TEST_F(DataFinalizacaoTest, TheRunsScopes) {
    // ENTIDADE is padded text and CODZELTRA is text; the scopes must come out as the ints 2 and
    // 102.
    mensais->ENTIDADE = " 2 ";
    mensais->CODZELTRA = "102";
    mensais->escolhas.tipoIndice = 0;
    struct Caso {
        const char* nome;
        int tipo;
        bool porCodigo;
        std::optional<int> entidadeRodada, codigoRodada, entidade, codigo;
    };
    const Caso casos[] = {
        {"one entity", 0, false, 2, std::nullopt, 2, std::nullopt},
        {"court-code package", 0, true, std::nullopt, 102, std::nullopt, 102},
        {"joint package: the trial balance reads every entity", 1, false, std::nullopt, std::nullopt, 2,
         std::nullopt},
    };
    // DaRodada follows the run: the entity, the court code when GERA_CODIGO_ZELTRA is set, or
    // neither for the joint package (tipo 1). DaEntidade keeps entity 2 in the joint package and
    // uses the code only in the code package.
    for (const Caso& c : casos) {
        mensais->escolhas.tipoIndice = c.tipo;
        mensais->GERA_CODIGO_ZELTRA = c.porCodigo;
        const TEscopoFinalizacao rodada = TEscopoFinalizacao::DaRodada(*mensais);
        const TEscopoFinalizacao entidade = TEscopoFinalizacao::DaEntidade(*mensais);
        EXPECT_EQ(rodada.entidade, c.entidadeRodada) << c.nome;
        EXPECT_EQ(rodada.codigoZeltra, c.codigoRodada) << c.nome;
        EXPECT_EQ(entidade.entidade, c.entidade) << c.nome;
        EXPECT_EQ(entidade.codigoZeltra, c.codigo) << c.nome;
    }
}

} // namespace
