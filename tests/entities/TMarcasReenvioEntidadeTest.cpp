// Marks on the staged registers of other entities, on the rows of the demo's entity 4.
#include "entities/TMarcasReenvioEntidade.h"
#include "core/TErroZeltra.h"
#include "tests/entities/FixtureCarga.h"

namespace {

class MarcasReenvioEntidade : public FixtureCarga {
protected:
    void SetUp() override { FixtureCarga::SetUp(); }
    // CODIGO of the rows a listing gives.
    QStringList codigos(const TSqlReenvioEntidade& s) {
        TConsulta q(dm->Conexao, s.sql);
        q.setParams(s.parametros);
        q.abre();
        QStringList r;
        for (; !q.eof(); q.proximo())
            r << q.texto("CODIGO");
        return r;
    }
};

// Kinds are addressed by index, so the table name at an index must match the label at the same
// index. Index 9 and negative indexes give an empty table name, and asking to list an unknown kind
// throws.
TEST_F(MarcasReenvioEntidade, KindsMapToTheirStagingTables) {
    const QStringList tipos = TiposCadastroReenvioEntidade();
    ASSERT_EQ(tipos.size(), 9);
    EXPECT_EQ(tipos[7], "ADITAMENTOS DE CONTRATO");
    EXPECT_EQ(TabelaReenvioEntidade(7), "ADP_CAD_ADCONTRATO");
    EXPECT_EQ(tipos[8], "ADITAMENTOS DE CONVÊNIO");
    EXPECT_EQ(TabelaReenvioEntidade(8), "ADP_CAD_ADCONVENIO");
    EXPECT_EQ(TabelaReenvioEntidade(9), QString());
    EXPECT_EQ(TabelaReenvioEntidade(-1), QString());
    EXPECT_THROW(TMarcasReenvioEntidade::Lista(9, 3), TErroZeltra);
}

// Marca returns the number of rows changed. Mark 13 is stored in REENVIO like any other month, and
// re-marking a row replaces its mark, so 9002 leaves the 13 listing and joins 9001 in the listing
// for 3.
TEST_F(MarcasReenvioEntidade, ClosingMarkIsThirteenAndAMarkMoves) {
    TMarcasReenvioEntidade m(dm->Conexao);
    // The unmarked supplier of entity 4.
    EXPECT_EQ(m.Marca(0, 13, 9002), 1);
    EXPECT_EQ(valor("SELECT REENVIO FROM ADP_CAD_FORNECEDOR WHERE CODIGO = 9002").toString(), "13");
    EXPECT_EQ(codigos(TMarcasReenvioEntidade::Lista(0, 13)), QStringList{"9002"});
    EXPECT_EQ(codigos(TMarcasReenvioEntidade::Lista(0, 3)), QStringList{"9001"});
    EXPECT_EQ(m.Marca(0, 3, 9002), 1);
    EXPECT_TRUE(codigos(TMarcasReenvioEntidade::Lista(0, 13)).isEmpty());
    EXPECT_EQ(codigos(TMarcasReenvioEntidade::Lista(0, 3)), (QStringList{"9001", "9002"}));
    EXPECT_EQ(m.Remove(0, 9001), 1);
    EXPECT_EQ(codigos(TMarcasReenvioEntidade::Lista(0, 3)), QStringList{"9002"});
    // Amendments of contracts and of agreements each in their own table.
    EXPECT_EQ(codigos(TMarcasReenvioEntidade::Lista(7, 3)), QStringList{"9001"});
    // Removing from kind 8 changes only that kind's table: the contract amendment coded 9001 stays
    // listed under kind 7.
    EXPECT_EQ(m.Remove(8, 9001), 1);
    EXPECT_EQ(codigos(TMarcasReenvioEntidade::Lista(7, 3)), QStringList{"9001"});
    EXPECT_TRUE(codigos(TMarcasReenvioEntidade::Lista(8, 3)).isEmpty());
}

// Bookkeeping columns such as REENVIO, MES and EXERC are not offered for search, and naming any
// column outside the offered list throws.
TEST_F(MarcasReenvioEntidade, PickerSearchesOfferedColumnsWithBoundText) {
    TMarcasReenvioEntidade m(dm->Conexao);
    const QStringList colunas = m.ColunasPesquisa(0);
    EXPECT_TRUE(colunas.contains("NOME"));
    EXPECT_TRUE(colunas.contains("CODIGO"));
    for (const char* fora : {"REENVIO", "MES", "EXERC", "ENTIDADE_ZELTRA", "OPERACAO"})
        EXPECT_FALSE(colunas.contains(fora)) << fora;
    struct Caso {
        const char* nome;
        QString coluna;
        QString texto;
        QStringList codigos;
    };
    // An empty column or blank text lists every row. The column name is trimmed. The text is
    // bound, so a quote or an injected condition is only matched as text, while a '_' the user
    // types still works as a LIKE wildcard. CODIGO is compared as text, so "02" finds 9002.
    const Caso casos[] = {
        {"no column lists every row", "", "JOSÉ", {"9001", "9002"}},
        {"blank text lists every row", "NOME", "  ", {"9001", "9002"}},
        {"a part of the name", "NOME", "CANDEIAS", {"9002"}},
        {"a trimmed column name", " NOME ", "CANDEIAS", {"9002"}},
        {"a quote is data", "NOME", "D'ÁGUA", {"9001"}},
        {"the user's own wildcard", "NOME", "JOS_ DAS", {"9002"}},
        {"a number column compared as text", "CODIGO", "02", {"9002"}},
        {"an injected condition finds nothing", "NOME", "x' OR '1'='1", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(codigos(m.Pesquisa(0, c.coluna, c.texto)), c.codigos);
    }
    EXPECT_THROW(m.Pesquisa(0, "NOME) OR (1=1", "A"), TErroZeltra);
    EXPECT_THROW(m.Pesquisa(0, "REENVIO", "03"), TErroZeltra);
}

} // namespace
