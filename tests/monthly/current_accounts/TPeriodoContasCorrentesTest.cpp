// The period of a current-accounts run: dates and journal conditions of months 1, 2, 13 and 14.
#include "monthly/current_accounts/TPeriodoContasCorrentes.h"
#include <gtest/gtest.h>

namespace {

// The entity condition that Monta appends after the other journal filters when an entity code is
// given.
const char* const kEntidade = " AND CONDIA_TCE.UG=:ENTIDADE ";

// Monta builds a period from the month, the year, the closing date and the entity. Month 1 starts
// on the 2nd and filters only by the upper date. Month 2 bounds both ends and ends on 29/02
// because 2024 is a leap year. Months 13 and 14 run from 01/01/2025 back to the closing date and
// choose journal postings by IE.
TEST(PeriodoContasCorrentesTest, FiltersOfThePeriods) {
    struct Caso {
        const char* nome;
        int mes;
        QDate inicio, fim, referencia;
        QString anterior, dataPeriodo, periodo, conta, verific, detalhamento;
    };
    const QDate fechamento(2024, 12, 31);
    const QString ie32 = " AND CONDIA_TCE.IE<32 ";
    const QString ate = " AND CONDIA_TCE.DATAE<=:FIM ";
    // This filter is added only in month 14, both to its account filter and to its detail filter.
    const QString conta14 = "AND COALESCE(CONPLA_TCE.DETALHA_14, 'S') = 'S'  ";
    const Caso casos[] = {
        {"month 1 starts on the 2nd and has no lower bound", 1, QDate(2024, 1, 2), QDate(2024, 1, 31),
         QDate(2024, 1, 1), ie32 + kEntidade, ate, ie32 + kEntidade, "",
         QString(" AND CONDIA_TCE.IE NOT IN ('32','33','34') ") + kEntidade,
         QString(kEntidade) + "AND CONDIA_TCE.IE <= 33 "},
        {"month 2 is the calendar month of a leap year", 2, QDate(2024, 2, 1), QDate(2024, 2, 29),
         QDate(2024, 2, 1), ie32 + kEntidade, " AND CONDIA_TCE.DATAE>=:INICIO  AND CONDIA_TCE.DATAE<=:FIM ",
         ie32 + kEntidade, "", QString(" AND CONDIA_TCE.IE NOT IN ('32','33','34') ") + kEntidade,
         QString(kEntidade) + "AND CONDIA_TCE.IE <= 33 "},
        {"month 13 moves the closing postings", 13, QDate(2025, 1, 1), fechamento, QDate(2024, 12, 31),
         ie32 + kEntidade, ate, QString(" AND (CONDIA_TCE.IE>=32 AND CONDIA_TCE.IE<=33) ") + kEntidade, "",
         QString(" AND CONDIA_TCE.IE IN ('32','33') ") + kEntidade,
         QString(kEntidade) + "AND CONDIA_TCE.IE <= 33 "},
        {"month 14 moves the final postings of detailed accounts", 14, QDate(2025, 1, 1), fechamento,
         QDate(2025, 1, 1), QString(" AND CONDIA_TCE.IE<=33 ") + kEntidade, ate,
         QString(" AND (CONDIA_TCE.IE<=34) ") + kEntidade, conta14,
         QString(" AND CONDIA_TCE.IE IN ('34') ") + kEntidade,
         QString(kEntidade) + "AND CONDIA_TCE.IE <= 33 " + conta14},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto p = TPeriodoContasCorrentes::Monta(c.mes, 2024, fechamento, "1", "101", false);
        EXPECT_EQ(p.inicio, c.inicio);
        EXPECT_EQ(p.fim, c.fim);
        EXPECT_EQ(p.referencia, c.referencia);
        EXPECT_EQ(p.filtroAnterior, c.anterior);
        EXPECT_EQ(p.filtroDataPeriodo, c.dataPeriodo);
        EXPECT_EQ(p.filtroPeriodo, c.periodo);
        EXPECT_EQ(p.filtroConta, c.conta);
        EXPECT_EQ(p.filtroVerific, c.verific);
        EXPECT_EQ(p.filtroDetalhamento, c.detalhamento);
        EXPECT_EQ(p.parametros.value("ENTIDADE").toString(), "1");
        EXPECT_EQ(p.parametros.value("INICIO").toDate(), c.inicio);
        EXPECT_EQ(p.parametros.value("FIM").toDate(), c.fim);
        // zeraAnterior holds only for months 2 to 13, so it is false for the first month and for
        // the final closing.
        EXPECT_EQ(p.zeraAnterior(), c.mes >= 2 && c.mes <= 13);
    }
}

// With the last flag set, the entity condition becomes an EXISTS on TABEMPRESA matched by
// CODZELTRA, and the second code is bound as its parameter.
TEST(PeriodoContasCorrentesTest, EntityByCourtCodeOrNone) {
    const auto codigo = TPeriodoContasCorrentes::Monta(3, 2024, {}, "1", "101", true);
    EXPECT_EQ(codigo.filtroPeriodo,
              " AND CONDIA_TCE.IE<32  AND EXISTS (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE "
              "Z.EMPRESA = CONDIA_TCE.UG AND Z.CODZELTRA = :CODZELTRA) ");
    EXPECT_EQ(codigo.parametros.value("CODZELTRA").toString(), "101");
    // mm pads the month to two digits, so 3 gives "03".
    EXPECT_EQ(codigo.mm(), "03");

    // With an empty entity, Monta adds no entity condition and leaves the detail filter empty. It
    // also binds no ENTIDADE parameter.
    const auto nenhuma = TPeriodoContasCorrentes::Monta(3, 2024, {}, "", "", false);
    EXPECT_EQ(nenhuma.filtroPeriodo, " AND CONDIA_TCE.IE<32 ");
    EXPECT_EQ(nenhuma.filtroDetalhamento, "");
    EXPECT_FALSE(nenhuma.parametros.contains("ENTIDADE"));
}

} // namespace
