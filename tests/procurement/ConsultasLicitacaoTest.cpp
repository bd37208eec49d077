// The query texts: values travel as parameters, never inside the text.
#include "procurement/TZELTRA_LicSQL.h"
#include "tests/bindings/ImpressaoQt.h"
#include <gtest/gtest.h>

namespace {

// The entity is bound as :EMPRESA. " 12 " is trimmed to 12, while an empty text and a text that is
// not a number both become -1. None of these inputs appears in the query text.
TEST(ConsultasLicitacao, TheEntityIsBoundAndAnEmptyOneIsMinusOne) {
    struct Caso {
        const char* nome;
        const char* empresa;
        int esperado;
    };
    for (const Caso& c :
         {Caso{"a number", " 12 ", 12}, Caso{"empty", "", -1}, Caso{"not a number", "1' OR '1'='1", -1}}) {
        const TTextoConsulta q =
            TZELTRA_LicSQL::sql_lic(kTipoLicRegistroPrecoSim, QString::fromLatin1(c.empresa));
        EXPECT_EQ(q.parametros.value("EMPRESA").toInt(), c.esperado) << c.nome;
        // For the empty case contains("") would always be true, so this check looks for ''''
        // instead.
        EXPECT_FALSE(q.sql.contains(QLatin1String(c.empresa).trimmed().isEmpty() ? "''''" : c.empresa))
            << c.nome;
        EXPECT_TRUE(q.sql.contains("A.EMPRESA = :EMPRESA")) << c.nome;
    }
}

// A padded kind is trimmed before it is matched. An unknown kind yields a query filtered on
// L.NUMLIC IS NULL, and the lot queries return no text at all.
TEST(ConsultasLicitacao, EachKindHasItsFilterAndAnUnknownOneSelectsNothing) {
    EXPECT_TRUE(
        TZELTRA_LicSQL::sql_lic(" " + kTipoLicRegistroPrecoSim + " ", "1").sql.contains("\"Validade\""));
    EXPECT_FALSE(TZELTRA_LicSQL::sql_lic(kTipoLicContratacaoDireta, "1").sql.contains("\"Validade\""));
    EXPECT_TRUE(TZELTRA_LicSQL::sql_lic("OUTRO", "1").sql.contains("WHERE (L.NUMLIC IS NULL)"));
    EXPECT_TRUE(TZELTRA_LicSQL::sql_loteItemFicha("OUTRO", "1").sql.isEmpty());
    EXPECT_TRUE(TZELTRA_LicSQL::sql_loteItemFichaCotacao("S", "NADA", "1", "1").sql.isEmpty());
}

// The price filter needs both "S", even when padded, and the kind ITEM. The bid and item numbers
// are bound as integers, so "15" and "3" read back as 15 and 3.
TEST(ConsultasLicitacao, OnlyAnItemKindWithQuotationsDropsTheItemsWithoutPrice) {
    const QString filtro = "CAST(COALESCE(CF.VLRUNI, 0) AS NUMERIC(18,5)) > 0";
    EXPECT_TRUE(TZELTRA_LicSQL::sql_loteItemFichaCotacao(" S ", "ITEM", "1", "2").sql.contains(filtro));
    EXPECT_FALSE(TZELTRA_LicSQL::sql_loteItemFichaCotacao("N", "ITEM", "1", "2").sql.contains(filtro));
    EXPECT_FALSE(TZELTRA_LicSQL::sql_loteItemFichaCotacao("S", "LOTE", "1", "2").sql.contains(filtro));
    const TTextoConsulta q = TZELTRA_LicSQL::sql_loteItemFichaCotacao("S", "GLOBAL", "15", "3");
    EXPECT_EQ(q.parametros.value("NUMLIC").toLongLong(), 15);
    EXPECT_EQ(q.parametros.value("ITEMP").toLongLong(), 3);
}

} // namespace
