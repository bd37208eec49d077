// The commitment lookup's filters as conditions and bound values, and the conditions run on the demo.
#include "entities/TFiltroEmpenho.h"
#include "tests/entities/FixtureCarga.h"

namespace {

// One table row: the filters to apply, then the expected condition for the grid query, the
// condition for the totals query, the values bound to its placeholders and the order number as the
// builder rewrites it.
struct CasoFiltro {
    const char* nome;
    TFiltrosEmpenho filtros;
    QString grade;
    QString totais;
    QVariantMap valores;
    QString pedido;
};

// Starts from default-built filters and lets a capture-less lambda (which converts to this
// function pointer) set only the fields a case is about, so every other filter stays empty.
TFiltrosEmpenho com(void (*ajusta)(TFiltrosEmpenho&)) {
    TFiltrosEmpenho f;
    ajusta(f);
    return f;
}

// An empty filter yields no WHERE at all; placeholders are named F1, F2… in the order their
// conditions appear, and the user's text always travels in the bound values, never in the SQL.
TEST(MontaFiltroEmpenho, FiltersBecomeConditionsAndBoundValues) {
    const std::vector<CasoFiltro> casos = {
        {"nada", {}, "", "", {}, ""},
        {"pedido curto completado",
         com([](TFiltrosEmpenho& f) { f.pedido = "12/"; }),
         " WHERE DESPES.NUMPED = CAST(:F1 AS VARCHAR(500))",
         " WHERE DESPES.NUMPED = CAST(:F1 AS VARCHAR(500))",
         {{"F1", "00012/23"}},
         "00012/23"},
        {"pedido vazio limpo", com([](TFiltrosEmpenho& f) { f.pedido = "     /"; }), "", "", {}, ""},
        {"funcional com curingas",
         com([](TFiltrosEmpenho& f) { f.funcional = "01.122.    .    .    "; }),
         " WHERE DESDIS.CFPRO LIKE CAST(:F1 AS VARCHAR(500))",
         " WHERE DESDIS.CFPRO LIKE CAST(:F1 AS VARCHAR(500))",
         {{"F1", "01.122.____.____.____%"}},
         ""},
        {"mascara funcional vazia",
         com([](TFiltrosEmpenho& f) { f.funcional = "  .   .    .    .    "; }),
         "",
         "",
         {},
         ""},
        {"fornecedor em partes",
         com([](TFiltrosEmpenho& f) { f.nomeFornecedor = "ana ;silva"; }),
         " WHERE  (UPPER(DESFOR.NOME) LIKE CAST(:F1 AS VARCHAR(500))) AND  (UPPER(DESFOR.NOME) LIKE "
         "CAST(:F2 AS VARCHAR(500)))",
         " WHERE  (UPPER(DESFOR.NOME) LIKE CAST(:F1 AS VARCHAR(500))) AND  (UPPER(DESFOR.NOME) LIKE "
         "CAST(:F2 AS VARCHAR(500)))",
         {{"F1", "ANA%"}, {"F2", "%SILVA%"}},
         ""},
        {"pagos e a pagar juntos",
         com([](TFiltrosEmpenho& f) { f.pagos = f.aPagar = true; }),
         "",
         "",
         {},
         ""},
        {"so pagos",
         com([](TFiltrosEmpenho& f) { f.pagos = true; }),
         " WHERE DESPES.VAPAG <> 0",
         " WHERE DESPES.VAPAG <> 0",
         {},
         ""},
        {"so a pagar",
         com([](TFiltrosEmpenho& f) { f.aPagar = true; }),
         " WHERE DESPES.VADEM - (DESPES.VAPAG + DESPES.ANULA) > 0 AND DESPES.VADEM > 0",
         " WHERE DESPES.VADEM - (DESPES.VAPAG + DESPES.ANULA) > 0 AND DESPES.VADEM > 0",
         {},
         ""},
        {"LC101 so na grade",
         com([](TFiltrosEmpenho& f) {
             // LC101 types only restrict the grid: the totals condition keeps just the commitment
             // number, which is expected bound as a 64-bit integer (1001LL) rather than as text.
             f.tiposLC101 = {"PE"};
             f.empenho = "1001";
         }),
         " WHERE ( DESPES.TIPO = 'PE') AND DESPES.NEMPG = :F1",
         " WHERE DESPES.NEMPG = :F1",
         {{"F1", 1001LL}},
         ""},
        {"aspas sao dados",
         com([](TFiltrosEmpenho& f) { f.historico = "d'agua"; }),
         " WHERE UPPER(SUBSTRING(PRODU FROM 1 FOR 255)) LIKE CAST(:F1 AS VARCHAR(500))",
         " WHERE UPPER(SUBSTRING(PRODU FROM 1 FOR 255)) LIKE CAST(:F1 AS VARCHAR(500))",
         {{"F1", "%D'AGUA%"}},
         ""},
        {"origens",
         com([](TFiltrosEmpenho& f) {
             f.orcamentaria = true;
             f.extras = true;
         }),
         " WHERE (DESDIS.EXTRA = 'N' OR (DESDIS.BALCO NOT LIKE '3211%' AND DESDIS.EXTRA = 'S'))",
         " WHERE (DESDIS.EXTRA = 'N' OR (DESDIS.BALCO NOT LIKE '3211%' AND DESDIS.EXTRA = 'S'))",
         {},
         ""},
    };
    // Per the expectations above, "12/" with the year 2023 becomes "00012/23", and blanks in the
    // functional mask become single-character wildcards followed by a trailing %. A supplier name
    // splits on ';': the first part is anchored at the start ("ANA%") and later parts match
    // anywhere ("%SILVA%").
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The year is fixed at 2023 because the completed order number takes its last two digits
        // from it.
        const TCondicaoEmpenho r = MontaFiltroEmpenho(c.filtros, 2023);
        EXPECT_EQ(r.grade, c.grade);
        EXPECT_EQ(r.totais, c.totais);
        EXPECT_EQ(r.valores, c.valores);
        EXPECT_EQ(r.pedido, c.pedido);
    }
}

// Runs a built condition against the demo data, joining DESPES to DESFOR and DESDIS because the
// conditions name columns of all three tables, and returns the matching PKEMP values in order.
class FiltroEmpenhoDemo : public FixtureCarga {
protected:
    QStringList empenhos(const TFiltrosEmpenho& f) {
        // The demo rows are in 2024, so the year passed here differs from the table test's.
        const TCondicaoEmpenho r = MontaFiltroEmpenho(f, 2024);
        TConsulta q(dm->Conexao,
                    "SELECT DESPES.PKEMP FROM DESPES INNER JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
                    "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA" +
                        r.grade + " ORDER BY DESPES.PKEMP");
        // The map's keys must match the F1, F2… placeholders that the condition text contains.
        q.setParams(r.valores);
        QStringList l;
        for (q.abre(); !q.eof(); q.proximo())
            l << q.texto("PKEMP");
        return l;
    }
};

TEST_F(FiltroEmpenhoDemo, ConditionsRunWithQuotesAndWildcards) {
    QStringList doFornecedor1;
    // The expected result is read straight from the table, so the test does not depend on how many
    // commitments the demo gives supplier 1.
    TConsulta q(dm->Conexao, "SELECT PKEMP FROM DESPES WHERE CODIF = 1 ORDER BY PKEMP");
    for (q.abre(); !q.eof(); q.proximo())
        doFornecedor1 << q.texto("PKEMP");
    TFiltrosEmpenho f;
    // Both parts must match. "pap" matches the start of the name, and "modelo" may match anywhere
    // after it.
    f.nomeFornecedor = "pap;modelo";
    EXPECT_EQ(empenhos(f), doFornecedor1);
    // A single part is anchored at the start of the name, so a word from the middle of the name no
    // longer matches.
    f.nomeFornecedor = "modelo";
    EXPECT_TRUE(empenhos(f).isEmpty());
    // A quote in the name must run as an ordinary value and simply find no row, not fail the
    // query.
    f.nomeFornecedor = "O'BRIEN";
    EXPECT_TRUE(empenhos(f).isEmpty());
    // Reset so that earlier filters do not narrow the next query.
    f = {};
    f.tipo = "DA";
    f.data = QDate(2024, 3, 10);
    EXPECT_EQ(empenhos(f), QStringList{"3"});
    // texts longer than their columns are patterns like any other
    f = {};
    f.vinculoGrupo = "265";
    f.vinculoCodigo = "0020";
    f.tipo = "DAX";
    f.processo = QString(40, 'X');
    // Over-long values still reach the database as LIKE patterns (cast to VARCHAR(500)); the query
    // must run and return nothing, not raise an error.
    EXPECT_TRUE(empenhos(f).isEmpty());
}

} // namespace
