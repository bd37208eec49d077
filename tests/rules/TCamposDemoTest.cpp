// The column sets of the demo's plan state (SP) over the demo's journal, through the main data module.
#include "core/TConsulta.h"
#include "tests/rules/FixtureDemo.h"

namespace {

// dm is null when the demo copy cannot be made, and each test then returns early without failing.
class CamposDemo : public FixtureDemo {
protected:
    // One value of the first row.
    QVariant Valor(const QString& SQL) {
        TConsulta Q(dm->Conexao, SQL);
        Q.abre();
        // Gives an invalid QVariant when the query has no rows.
        return Q.eof() ? QVariant() : Q.valor(0);
    }
};

// Each query in this file uses this same journal-and-chart join, so the counts compare like with
// like.
const QString De = " FROM CONDIA_TCE LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO ";

// Each type's lines are grouped by the type's key columns. The group sizes must add up to the line
// count, so grouping loses no line, and there must be fewer groups than lines, so grouping does
// merge.
TEST_F(CamposDemo, LancamentosAgrupamPelosConjuntosDeSP) {
    if (!dm)
        return;
    IPCASP& Regras = *dm->PCASP_OBJ;
    ASSERT_EQ(Regras.UF_PLANO(), "SP");
    struct Caso {
        int tipo;
        const char* filtro; // the lines the kind is about
    };
    for (const Caso& C :
         {Caso{1, "CONDIA_TCE.CA_COMPLETO IS NOT NULL"}, Caso{3, "CONDIA_TCE.FORN_IDENT IS NOT NULL"},
          Caso{4, "CONDIA_TCE.CODRE IS NOT NULL"},
          Caso{5, "CONDIA_TCE.CODRE IS NOT NULL AND CONDIA_TCE.CA_COMPLETO IS NOT NULL"}}) {
        const QString S = Regras.CamposContaCorrente(C.tipo, "S").toString();
        QStringList Chaves;
        // The keys come back without a table, so they are qualified to match the select text.
        for (const QString& K : Regras.CamposContaCorrente(C.tipo, "A").toStringList())
            Chaves << "CONDIA_TCE." + K;
        ASSERT_FALSE(S.isEmpty()) << C.tipo;
        const QString Onde = QStringLiteral(" WHERE ") + C.filtro;
        // Grouped by the key columns, the accounts hold every line of the kind.
        const QString Contas = "SELECT COUNT(*), SUM(N) FROM (SELECT " + S + ", COUNT(*) N" + De + Onde +
                               " GROUP BY " + Chaves.join(", ") + ")";
        TConsulta Q(dm->Conexao, Contas);
        Q.abre();
        ASSERT_FALSE(Q.eof());
        const int Grupos = Q.valor(0).toInt();
        EXPECT_GT(Grupos, 0) << "type " << C.tipo;
        EXPECT_EQ(Q.valor(1).toInt(), Valor("SELECT COUNT(*)" + De + Onde).toInt()) << "type " << C.tipo;
        EXPECT_LT(Grupos, Q.valor(1).toInt()) << "type " << C.tipo;
    }
}

TEST_F(CamposDemo, PoderEOrgaoPeloTipoDaEntidade) {
    if (!dm)
        return;
    IPCASP& Regras = *dm->PCASP_OBJ;
    // The S, L and G fragments of set 1 fill the column list, the joins and the grouping of one
    // statement.
    const QString SQL = "SELECT FIRST 1" + Regras.CamposMSCTipoEntidade(1, "S").toString() +
                        " A.UG FROM CONDIA_TCE A LEFT JOIN CONPLA_TCE B ON B.BALCO = A.BALCO" +
                        Regras.CamposMSCTipoEntidade(1, "L").toString() + " WHERE A.UG = 1 GROUP BY A.UG" +
                        Regras.CamposMSCTipoEntidade(1, "G").toString();
    for (const auto& [Tipo, Esperado] : std::initializer_list<std::pair<int, const char*>>{
             {1, "10131"}, {2, "20231"}, {8, "10132"}, {5, "10131"}}) {
        // Each update changes the throwaway copy before the same statement runs again. Type 5 has
        // no case of its own and falls to the ELSE code.
        executa(QStringLiteral("UPDATE TABEMPRESA SET TIPO = %1 WHERE EMPRESA = 1").arg(Tipo));
        EXPECT_EQ(Valor(SQL).toString(), Esperado) << "entity type " << Tipo;
    }
}

} // namespace
