/*
 * Checks TValor, an exact decimal amount held to four decimals, made from text, cents, scaled
 * integers or doubles. Sums and comparisons stay exact where a double drifts. Writing and parsing
 * round half away from zero, and bad text or an overflowing result throws instead of giving a
 * wrong number. FormataExibicao is checked against every display mask with its expected text. A
 * fixture then creates a test database for each test, so amounts can be read through TConsulta and
 * bound back exactly.
 */
#include "core/TValor.h"
#include "core/FormataExibicao.h"
#include "core/Funcoes.h"
#include "core/TConsulta.h"
#include "core/TErroBanco.h"
#include "tests/support/BancoTeste.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// deTexto throws ErroConversao on text that is not a number. Every literal amount in these tests
// goes through it, so the tests read as decimal strings.
TValor V(const char* texto) {
    return TValor::deTexto(QString::fromLatin1(texto));
}

// texto(4) writes all four kept decimals, so drift in any stored digit would show. For example,
// 0.1 + 0.2 as doubles is not 0.3, but here it writes "0.3000". The thirteen-digit cases carry
// sums past 10^13 with their cents intact.
TEST(TValor, SumsThatDriftInDoubleAreExact) {
    struct Caso {
        const char* nome;
        std::vector<const char*> parcelas;
        const char* total; // four decimals
    };
    const Caso casos[] = {
        {"0.1 + 0.2", {"0.1", "0.2"}, "0.3000"},
        {"cents that cancel", {"0.1", "0.2", "-0.3"}, "0.0000"},
        {"thirteen-digit amounts", {"1234567890123.45", "8765432109876.55", "0.01"}, "10000000000000.0100"},
        {"thirteen-digit amount and a cent", {"9999999999999.99", "0.01"}, "10000000000000.0000"},
        {"rates of four decimals", {"0.0001", "1.9999", "-0.00005"}, "1.9999"},
        {"debits and credits", {"1500.75", "-1500.70", "-0.05"}, "0.0000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TValor soma;
        for (const char* p : c.parcelas)
            soma += V(p);
        EXPECT_EQ(soma.texto(4), QString::fromLatin1(c.total));
    }
}

// A million one-cent additions must equal deCentavos(1000000), written 10000.0000. The parallel
// double sum must differ from 10000, which shows the loop really produces drift.
TEST(TValor, AMillionCentsMakeTenThousandExactly) {
    TValor soma;
    double real = 0;
    for (int i = 0; i < 1000000; ++i) {
        soma += TValor::deCentavos(1);
        real += 0.01;
    }
    EXPECT_EQ(soma, TValor::deCentavos(1000000));
    EXPECT_EQ(soma.texto(4), "10000.0000");
    EXPECT_NE(real, 10000.0) << "the double sum drifts";
}

// Equality is on the value, not on the written form, so 1.5 equals 1.5000. The comparisons hold
// down to the last of the four decimals.
TEST(TValor, NegatesAndComparesExactly) {
    EXPECT_EQ(-V("12.34"), V("-12.34"));
    EXPECT_EQ(V("12.34") - V("12.34"), TValor());
    EXPECT_TRUE(V("0.0001") > TValor());
    EXPECT_TRUE(V("-0.0001") < TValor());
    EXPECT_TRUE(V("1234567890123.45") < V("1234567890123.46"));
    EXPECT_EQ(V("1.5"), V("1.5000"));
    EXPECT_TRUE(V("0.00").zero());
}

// Rounding works on the decimal value, so 2.675 gives 2.68 where a double would round down. A
// negative that rounds to zero writes with no sign. Asking for more than four decimals pads the
// four kept ones. arredondado must give the same value: 0.125 to two decimals is 0.13, written
// "0.1300" at four.
TEST(TValor, RoundsHalfAwayFromZeroAndWritesWithAPoint) {
    struct Caso {
        const char* nome;
        const char* valor;
        int casas;
        const char* texto;
    };
    const Caso casos[] = {
        {"exact tie rounds up", "0.125", 2, "0.13"},
        {"negative tie rounds away from zero", "-0.125", 2, "-0.13"},
        {"decimal tie a double would take down", "2.675", 2, "2.68"},
        {"just below the tie", "0.1249", 2, "0.12"},
        {"tiny negative is plain zero", "-0.0049", 2, "0.00"},
        {"negative cent", "-0.01", 2, "-0.01"},
        {"half a cent below zero", "-0.005", 2, "-0.01"},
        {"trailing zero kept", "1234.5", 2, "1234.50"},
        {"zero", "0", 2, "0.00"},
        {"thirteen digits", "1234567890123.45", 2, "1234567890123.45"},
        {"thirteen digits rounded", "1234567890123.455", 2, "1234567890123.46"},
        {"no decimals", "2.5", 0, "3"},
        {"no decimals negative", "-2.5", 0, "-3"},
        {"four decimals as they are", "-0.0001", 4, "-0.0001"},
        {"more decimals than kept read as four", "1.5", 6, "1.5000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(V(c.valor).texto(c.casas), QString::fromLatin1(c.texto));
        EXPECT_EQ(V(c.valor).arredondado(c.casas).texto(4), V(c.texto).texto(4)) << "arredondado agrees";
    }
    EXPECT_EQ(V("2.675").texto(), "2.68") << "two decimals by default";
}

// Point or comma both mark the decimals. Blanks around the number, a sign and a missing integer
// part are accepted. A fifth decimal rounds half away from zero, so 0.00005 becomes 0.0001.
// Rejected text includes a lone sign or point, two separators (so thousands grouping too), an
// exponent, inner blanks and a currency mark.
TEST(TValor, ParsesTextAndRejectsWhatIsNotANumber) {
    struct Caso {
        const char* nome;
        const char* texto;
        const char* valor;
    };
    const Caso validos[] = {
        {"point", "1234.50", "1234.5000"},
        {"comma", "1234,5", "1234.5000"},
        {"blanks around", "  -7 ", "-7.0000"},
        {"plus sign", "+0.01", "0.0100"},
        {"no integer digits", ".5", "0.5000"},
        {"fifth decimal rounds half away from zero", "0.00005", "0.0001"},
        {"negative fifth decimal", "-0.00005", "-0.0001"},
        {"below half of the fourth", "0.000049999", "0.0000"},
    };
    for (const Caso& c : validos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(V(c.texto).texto(4), QString::fromLatin1(c.valor));
    }
    for (const char* invalido : {"", " ", "-", ".", "1.2.3", "1.234,50", "1e5", "abc", "12 34", "R$ 1,00"}) {
        SCOPED_TRACE(invalido);
        EXPECT_THROW(V(invalido), ErroConversao);
    }
}

// 900000000000000 parses, but doubling it throws TErroZeltra instead of wrapping, in either
// direction. 10^15 is out of range when parsed. deEscalado takes an integer and its number of
// decimals: the largest int64 with 2 decimals is too large, while with 18 decimals it is 9.22...,
// written 9.2234.
TEST(TValor, LeavingTheRangeThrowsInsteadOfWrapping) {
    const TValor grande = V("900000000000000");
    EXPECT_THROW(grande + grande, TErroZeltra);
    EXPECT_THROW(-grande - grande, TErroZeltra);
    EXPECT_THROW(V("1000000000000000"), TErroZeltra);
    EXPECT_THROW(TValor::deEscalado(std::numeric_limits<std::int64_t>::max(), 2), TErroZeltra);
    EXPECT_EQ(TValor::deEscalado(std::numeric_limits<std::int64_t>::max(), 18).texto(4), "9.2234");
}

// The display masks the program shows amounts with, each with the text it gives.
TEST(FormataExibicao, EveryMaskOfTheProgram) {
    // In the masks '#' is an optional digit, '0' a required one, and ';' starts a section for
    // negatives and then for zero. The output groups thousands with a point and marks decimals
    // with a comma. A value that rounds to zero takes the first section with no sign.
    struct Caso {
        const char* nome;
        const char* valor;
        const char* formato;
        const char* esperado;
    } casos[] = {
        // Checks and validation lines.
        {"negative appropriation: the first point marks the decimals", "-1234.5", "#.0,00", "-1.234,500"},
        {"its comma, after the point, still groups thousands", "1234567.5", "#.0,00", "1.234.567,500"},
        {"no digit is required before the decimals", "0.5", "#.0,00", ",500"},
        {"and zero is the decimals alone", "0", "#.0,00", ",000"},
        {"amounts payable", "-7984.21", "#,##0.00", "-7.984,21"},
        {"a required unit digit", "0.5", "#,##0.00", "0,50"},
        {"commitment amount", "5000", "#,0.00", "5.000,00"},
        {"a negative that rounds to zero has no sign", "-0.001", "#,##0.00", "0,00"},
        {"nor takes the negative section", "-0.001", "#,0.00;-#,0.00", "0,00"},
        {"half a cent rounds away from zero", "-2.345", "#,0.00", "-2,35"},
        {"millions", "1234567.891", "#,0.00", "1.234.567,89"},
        // Printed trial balance and its totals.
        {"negative section in brackets", "-1234.5", "#,0.00;(#,0.00)", "(1.234,50)"},
        {"zero keeps one digit", "0", "#,0.00;(#,0.00)", "0,00"},
        {"negative section with its own sign", "-10", "#,0.00;-#,0.00", "-10,00"},
        {"negative section without a sign", "-10", "#,0.00;#,0.00", "10,00"},
        {"entity number to two digits", "7", "##00", "07"},
        {"longer than the minimum", "123", "##00", "123"},
        // Commitment lookup: grid column and the totals below it.
        {"lookup column", "82015.79", "#,#0.00", "82.015,79"},
        {"lookup column below a unit", "0", "#,#0.00", "0,00"},
        {"lookup total", "155935", "#,0.00; -#,0.00", "155.935,00"},
        {"a negative lookup total keeps its section's space", "-1000", "#,0.00; -#,0.00", " -1.000,00"},
        // Forms the layouts may hold.
        {"zero section", "0", "#,0.00;-#,0.00;-", "-"},
        {"literal text around the number", "12.5", "R$ #,0.00 D", "R$ 12,50 D"},
        {"optional decimals drop trailing zeros", "12.5", "#,0.0#", "12,5"},
        {"and keep the digits they need", "12.25", "#,0.0#", "12,25"},
        {"more decimals than an amount holds", "1.5", "0.000000", "1,500000"},
        {"no decimals rounds to units", "2.5", "#,0", "3"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FormataExibicao(V(c.valor), QString::fromUtf8(c.formato)), QString::fromUtf8(c.esperado))
            << c.nome;
}

// deReal keeps the four-decimal value the double is closest to. 0.1 + 0.2 gives 0.3000, and 2.675,
// just below it in binary, still writes 2.68. 1e-7 becomes zero and -0.0 writes with no sign. NaN
// throws ErroConversao and values beyond the range throw TErroZeltra.
TEST(TValor, FromDoubleTakesTheDecimalItStandsFor) {
    EXPECT_EQ(TValor::deReal(0.1 + 0.2).texto(4), "0.3000");
    EXPECT_EQ(TValor::deReal(2.675).texto(), "2.68");
    EXPECT_EQ(TValor::deReal(-0.0).texto(), "0.00");
    EXPECT_EQ(TValor::deReal(1234567890123.45).texto(), "1234567890123.45");
    EXPECT_EQ(TValor::deReal(1e-7), TValor());
    EXPECT_THROW(TValor::deReal(std::nan("")), ErroConversao);
    EXPECT_THROW(TValor::deReal(1e300), TErroZeltra);
}

// Columns read from the scaled integers Firebird sends, and amounts bound the same way.
class TValorBancoTest : public ::testing::Test {
protected:
    // Every test starts on the test database with table V. It has one column of each kind
    // valorExato must convert: numerics of several scales, double, the integer kinds, plus text
    // and a date.
    void SetUp() override {
        conexao.setParametros(banco.parametros());
        conexao.executa(
            "CREATE TABLE V (ID INTEGER NOT NULL PRIMARY KEY, N152 NUMERIC(15,2), N184 NUMERIC(18,4), "
            "N182 NUMERIC(18,2), D DOUBLE PRECISION, I INTEGER, G BIGINT, S SMALLINT, "
            "N92 NUMERIC(9,2), T VARCHAR(20), DIA DATE)");
    }
    // banco is declared before conexao, so it is built first and destroyed last. The connection
    // therefore never outlives its database.
    BancoTeste banco;
    TConexao conexao{"teste"};
};

// Each kind is read to four decimals: the numerics by their scale, the double 0.1 as 0.1000,
// integers with zero decimals, and the text '-0,015' parsed with its comma. A DATE or an unknown
// column throws TErroBanco. On row 2 the NULL N152 reads as zero, while valor() still reports
// null.
TEST_F(TValorBancoTest, ReadsEachNumericKindExactly) {
    conexao.executa(
        "INSERT INTO V (ID, N152, N184, N182, D, I, G, S, N92, T, DIA) VALUES (1, 1234567890123.45, "
        "12345678901234.5678, -9999999999999.99, 0.1, -42, 9000000000000, 7, 1234567.89, '-0,015', "
        "CURRENT_DATE)");
    conexao.executa("INSERT INTO V (ID) VALUES (2)");
    TConsulta q(conexao, "SELECT * FROM V ORDER BY ID");
    q.abre();
    struct Caso {
        const char* coluna;
        const char* esperado;
    };
    const Caso casos[] = {
        {"N152", "1234567890123.4500"},
        {"N184", "12345678901234.5678"},
        {"N182", "-9999999999999.9900"},
        {"D", "0.1000"},
        {"I", "-42.0000"},
        {"G", "9000000000000.0000"},
        {"S", "7.0000"},
        {"N92", "1234567.8900"},
        {"T", "-0.0150"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        EXPECT_EQ(q.valorExato(c.coluna).texto(4), QString::fromLatin1(c.esperado));
    }
    EXPECT_THROW(q.valorExato("DIA"), TErroBanco);
    EXPECT_THROW(q.valorExato("NAO_EXISTE"), TErroBanco);
    q.proximo();
    EXPECT_EQ(q.valorExato("N152"), TValor()) << "NULL reads as zero";
    EXPECT_TRUE(q.valor("N152").isNull());
}

// Row i holds 0.31, or 0.29 when i is a multiple of 3. There are 333 such rows in 1..1000 and 667
// others. The rows equal to 0.31, bound through QVariant, sum to 31 * 667 cents, and their N184
// values sum to 0.0667. All rows give 206.77 + 96.57 = 303.34.
TEST_F(TValorBancoTest, SumsInTheDatabaseAndBoundAmountsStayExact) {
    TConsulta ins(conexao, "INSERT INTO V (ID, N152, N184) VALUES (:ID, :N152, :N184)");
    TValor esperado;
    for (int i = 1; i <= 1000; ++i) {
        const TValor parcela = TValor::deCentavos(i % 3 == 0 ? -1 : 1) + V("0.1") + V("0.2");
        ins.setParam("ID", i);
        ins.setValor("N152", parcela);
        ins.setParam("N184", QVariant::fromValue(V("0.0001")));
        ins.executa();
        esperado += parcela;
    }
    TConsulta q(conexao, "SELECT SUM(N152) AS TOTAL, SUM(N184) AS TAXA FROM V WHERE N152 = :P");
    q.setParams({{"P", QVariant::fromValue(V("0.31"))}});
    q.abre();
    EXPECT_EQ(q.valorExato("TOTAL"), TValor::deCentavos(31 * 667));
    EXPECT_EQ(q.valorExato("TAXA").texto(4), "0.0667");
    // setSql replaces the statement and its parameter, so this abre sums over every row.
    q.setSql("SELECT SUM(N152) AS TOTAL FROM V");
    q.abre();
    EXPECT_EQ(q.valorExato("TOTAL"), esperado);
    EXPECT_EQ(q.valorExato("TOTAL").texto(), "303.34");
}

// Four-decimal amounts bound into a NUMERIC(15,2) column come back rounded half away from zero,
// the same as texto(2): 0.125 gives 0.13, -0.125 gives -0.13, 2.675 gives 2.68 and 0.1249 gives
// 0.12.
TEST_F(TValorBancoTest, AnAmountOfFourDecimalsStoredInCentsIsRoundedHalfAwayFromZero) {
    TConsulta ins(conexao, "INSERT INTO V (ID, N152) VALUES (:ID, :V)");
    const char* valores[] = {"0.125", "-0.125", "2.675", "0.1249"};
    for (int i = 0; i < 4; ++i) {
        ins.setParam("ID", i);
        ins.setValor("V", V(valores[i]));
        ins.executa();
    }
    TConsulta q(conexao, "SELECT N152 FROM V ORDER BY ID");
    QStringList lidos;
    for (q.abre(); !q.eof(); q.proximo())
        lidos << q.valorExato("N152").texto();
    EXPECT_EQ(lidos, QStringList({"0.13", "-0.13", "2.68", "0.12"}));
}

} // namespace
