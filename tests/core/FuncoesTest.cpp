/*
 * Checks the shared helper routines row by row through inline tables. The areas covered are
 * rounding, zero padding and account codes, month lengths and empty-date spellings, accent and
 * character cleaning, agreement-type mapping, currency text, SQL filter building, the
 * current-account query, folder checks and the program version. Each row's name goes to
 * SCOPED_TRACE, so a failure reports which row broke. The SQL tests share the Monta wrapper, which
 * turns the out-parameter call into a returned string.
 */
#include "core/Funcoes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Decodes a UTF-8 literal into a QString, so accented characters in the tables keep their intended
// letters.
QString T(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

// Failures show the text, not its bytes.
static void PrintTo(const QString& texto, std::ostream* saida) {
    *saida << '"' << texto.toStdString() << '"';
}

// ---------------------------------------------------------------- rounding

TEST(FuncoesArredonda, RoundsThroughFixedTextWithTiesAwayFromZero) {
    struct Caso {
        const char* nome;
        double valor;
        int casas;
        double esperado;
    };
    // Rows rest on rounding a fixed decimal rendering rather than on the raw binary value. 2.675
    // is stored slightly below its decimal and stays at 2.67. 0.1 + 0.2 is stored slightly above
    // 0.3 and still gives 0.3. Ties go away from zero in both signs, and negative decimals count
    // as zero.
    const Caso casos[] = {
        {"exact tie rounds up", 0.125, 2, 0.13},
        {"negative tie rounds away from zero", -0.125, 2, -0.13},
        {"binary value just below the tie stays down", 2.675, 2, 2.67},
        {"zero decimals rounds half up", 2.5, 0, 3.0},
        {"zero decimals rounds negative half down", -2.5, 0, -3.0},
        {"more decimals than the value has", 1.5, 4, 1.5},
        {"money sum drift is removed", 0.1 + 0.2, 2, 0.3},
        {"large amount keeps its cents", 123456789.456, 2, 123456789.46},
        {"negative decimals read as none", 1234.5678, -1, 1235.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_DOUBLE_EQ(c.esperado, Arredonda(c.valor, c.casas));
        // Arredonda also accepts the decimals first; both argument orders must give the same value
        // for every row.
        EXPECT_DOUBLE_EQ(c.esperado, Arredonda(c.casas, c.valor)) << "both argument orders agree";
    }
}

TEST(FuncoesArredonda, TinyNegativeBecomesPlainZeroAndNanPassesThrough) {
    // -0.001 at two decimals lies nearer zero than -0.01; the result must be a zero with its sign
    // bit clear.
    const double zero = Arredonda(-0.001, 2);
    EXPECT_EQ(0.0, zero);
    EXPECT_FALSE(std::signbit(zero)) << "a -0 would print as \"-0\"";
    // Here the decimals come first (2, NaN), and a NaN must come back as NaN rather than a number.
    EXPECT_TRUE(std::isnan(Arredonda(2, std::nan(""))));
}

// ---------------------------------------------------------------- zero-filling and account codes

TEST(FuncoesZeros, ZerosEsquerdaFillsOnlyShortTexts) {
    struct Caso {
        const char* nome;
        int tamanho;
        const char* texto;
        const char* esperado;
    };
    // ZerosEsquerda pads with '0' on the left up to tamanho whatever the characters are, and never
    // shortens: "12345" at length 2 stays whole.
    const Caso casos[] = {
        {"short text padded", 5, "42", "00042"},
        {"length 1 turns empty into 0", 1, "", "0"},
        {"text of the length unchanged", 3, "123", "123"},
        {"longer text unchanged, not cut", 2, "12345", "12345"},
        {"non-digits are padded too", 4, "A", "000A"},
        {"zero length leaves empty", 0, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(T(c.esperado), ZerosEsquerda(c.tamanho, T(c.texto)));
    }
}

TEST(FuncoesZeros, NumeroComZerosKeepsDigitsAndCutsFromTheLeft) {
    struct Caso {
        const char* nome;
        const char* texto;
        int tamanho;
        const char* esperado;
    };
    // NumeroComZeros first keeps only digits, then pads or cuts from the left: "1.2-3" becomes
    // "123" then "00123", and "123456" at four keeps "3456".
    const Caso casos[] = {
        {"entity number to four digits", "7", 4, "0007"},
        {"non-digits dropped before padding", "1.2-3", 5, "00123"},
        {"longer number keeps the rightmost digits", "123456", 4, "3456"},
        {"empty text gives zeros", "", 3, "000"},
        {"zero length gives empty", "12", 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(T(c.esperado), NumeroComZeros(T(c.texto), c.tamanho));
    }
}

// The mask's digit groups 9.9.9.99.99.99 add up to nine digits in six levels. The globals are
// zeroed first, so only InicializaMascaraConta can set the expected counts.
TEST(FuncoesZeros, AccountMaskGivesNineDigitsAndSixLevels) {
    EXPECT_EQ(T("!9.9.9.99.99.99;0;_"), MascaraConta);
    vDigitosConta = 0;
    vNiveisConta = 0;
    InicializaMascaraConta();
    EXPECT_EQ(9, vDigitosConta);
    EXPECT_EQ(6, vNiveisConta);
}

TEST(FuncoesZeros, CompletaContaAppendsZerosToNineDigits) {
    InicializaMascaraConta();
    struct Caso {
        const char* nome;
        const char* conta;
        const char* esperado;
    };
    // CompletaConta appends zeros on the right up to nine digits: "52292" gains four. Codes of
    // nine or more digits are left as they are, and empty becomes nine zeros.
    const Caso casos[] = {
        {"short code of a rule table", "52292", "522920000"},
        {"nine digits unchanged", "111000000", "111000000"},
        {"ten digits unchanged", "8990000000", "8990000000"},
        {"empty code becomes nine zeros", "", "000000000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(T(c.esperado), CompletaConta(T(c.conta)));
    }
}

// ---------------------------------------------------------------- dates

TEST(FuncoesDatas, UltimoDiaMesIncludingLeapYearsAndClosingPeriods) {
    struct Caso {
        const char* nome;
        int mes;
        int ano;
        int esperado;
    };
    // Month numbers outside 1 to 12 are not rejected: 13 to 15 give 31, and 0 means the December
    // of the year before. February follows the century rule, so 1900 has 28 days and 2000 has 29.
    const Caso casos[] = {
        {"January", 1, 2023, 31},
        {"April", 4, 2023, 30},
        {"November", 11, 2023, 30},
        {"December wraps to January", 12, 2023, 31},
        {"February of a common year", 2, 2023, 28},
        {"February of a leap year", 2, 2024, 29},
        {"February of a century year", 2, 1900, 28},
        {"February of a 400th year", 2, 2000, 29},
        {"month 13 gives 31", 13, 2023, 31},
        {"month 14 gives 31", 14, 2023, 31},
        {"month 15 gives 31", 15, 2023, 31},
        {"month 0 is the December before", 0, 2023, 31},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.esperado, UltimoDiaMes(c.mes, c.ano));
    }
}

// A negative month or year 0 raises ErroConversao instead of returning a length.
TEST(FuncoesDatas, UltimoDiaMesRejectsImpossibleDates) {
    EXPECT_THROW(UltimoDiaMes(-1, 2023), ErroConversao);
    EXPECT_THROW(UltimoDiaMes(2, 0), ErroConversao);
}

TEST(FuncoesDatas, DataVaziaKnowsEveryNullDateSpelling) {
    struct Caso {
        const char* nome;
        const char* texto;
        bool esperado;
    };
    // Every null-date spelling counts as empty: with dots, slashes or none, day or month first,
    // all zeros, or an untouched mask of blanks and separators, with outer blanks ignored. A real
    // date, the day after the zero date, a half-typed mask or a lone 0 is not empty.
    const Caso casos[] = {
        {"empty", "", true},
        {"blanks only", "   ", true},
        {"zero date with dots", "30.12.1899", true},
        {"zero date month first with dots", "12.30.1899", true},
        {"zero date with slashes", "30/12/1899", true},
        {"zero date month first with slashes", "12/30/1899", true},
        {"zero date digits", "30121899", true},
        {"zero date digits month first", "12301899", true},
        {"untouched date mask", "  /  /    ", true},
        {"zeros with slashes", "00/00/0000", true},
        {"zeros with dots", "00.00.0000", true},
        {"eight zeros", "00000000", true},
        {"zero date with surrounding blanks", " 30/12/1899 ", true},
        {"a real date", "01/01/2024", false},
        {"day after the zero date", "31/12/1899", false},
        {"half-typed mask", "12/  /    ", false},
        {"single zero", "0", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.esperado, DataVazia(T(c.texto)));
    }
}

// ---------------------------------------------------------------- accents and characters

TEST(FuncoesTexto, RemoveAcentosReplacesThroughParallelTables) {
    struct Caso {
        const char* nome;
        QString texto;
        QString esperado;
    };
    // Each row's output must keep the input length, so every replaced character maps to exactly
    // one other, with a blank for symbols and marks. A plain character that has a typographic
    // form, such as the dash, is kept as that plain character.
    const Caso casos[] = {
        {"lower-case vowels of every accent", T("áéíóú àèìòù âêîôû äëïöü ãõ ç"),
         T("aeiou aeiou aeiou aeiou ao c")},
        {"upper-case vowels of every accent", T("ÁÉÍÓÚ ÀÈÌÒÙ ÂÊÎÔÛ ÄËÏÖÜ ÃÕ Ç"),
         T("AEIOU AEIOU AEIOU AEIOU AO C")},
        {"a word", T("Licitação Pública"), T("Licitacao Publica")},
        {"ordinals and degree", T("1º 2ª 30°"), T("1o 2a 30o")},
        {"ampersand becomes E", T("A&B"), T("AEB")},
        {"double dagger as Unicode", T("a‡b"), T("acb")},
        {"double dagger as raw cp1252 byte", QString(QChar(0x87)), T("c")},
        {"symbols become blanks", T("*?!#´`¨^~\"><§¢¬£³²¹@',"), QString(22, QLatin1Char(' '))},
        {"form feed and unit separator become blanks", QString(QChar(12)) + QChar(31), T("  ")},
        {"typographic quotes and marks the writer makes plain become blanks", T("D‘A’ “B” ‚„‹›ˆ˜"),
         T("D A   B") + QString(8, QLatin1Char(' '))},
        {"typographic forms of kept characters stay as those", T("a–b—c•d"), T("a-b-c-d")},
        {"other characters stay", T("ñ Abc 123.-/%$_"), T("ñ Abc 123.-/%$_")},
        {"empty", QString(), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString saida = RemoveAcentos(c.texto);
        EXPECT_EQ(c.esperado, saida);
        EXPECT_EQ(c.texto.size(), saida.size());
    }
}

TEST(FuncoesTexto, RemoveCaracteresInvalidosKeepsOnlyTheAllowedSet) {
    struct Caso {
        const char* nome;
        QString texto;
        QString esperado;
    };
    // The allowed set is one string that must pass untouched. Characters outside it, control ones
    // included, are dropped rather than blanked, so the output may be shorter: "a_b=c<d>e" becomes
    // "abcde".
    const QString permitidos = T("Az 09 àâêôûãõáéíóúçü ÀÂÊÔÛÃÕÁÉÍÓÚÇÜ º°ª#$%´`¨^~\"' ,.;:/?]}[{!&*()+-\\|@");
    const Caso casos[] = {
        {"every allowed character stays", permitidos, permitidos},
        {"underscore, equals and angle brackets go", T("a_b=c<d>e"), T("abcde")},
        {"control characters go", T("linha\r\n\tfim"), T("linhafim")},
        {"accents outside the list go", T("èìòù ñ Ä"), T("  ")},
        {"signs outside the code page go", T("€ 10 ‡"), T(" 10 ")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.esperado, RemoveCaracteresInvalidos(c.texto));
    }
}

TEST(FuncoesTexto, SomenteNumerosKeepsAsciiDigitsInOrder) {
    struct Caso {
        const char* nome;
        const char* texto;
        const char* esperado;
    };
    // Only ASCII 0 to 9 count: superscript two and other scripts' digits are dropped, leaving the
    // single 3 in those rows.
    const Caso casos[] = {
        {"formatted tax number", "12.345.678/0001-90", "12345678000190"},
        {"empty", "", ""},
        {"no digits", "abc", ""},
        {"superscripts are not digits", "m²3", "3"},
        {"other scripts' digits are not digits", "١٢3", "3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(T(c.esperado), SomenteNumeros(T(c.texto)));
    }
}

// QuebraLinha is a lone character 13. UltimoCaractere upper-cases the last character and gives
// empty for empty input. CopiaTexto returns its text unchanged.
TEST(FuncoesTexto, SmallTextHelpers) {
    EXPECT_EQ(QString(QChar(13)), QuebraLinha());
    EXPECT_EQ(T("C"), UltimoCaractere(T("abc")));
    EXPECT_EQ(T("Ç"), UltimoCaractere(T("maç")));
    EXPECT_EQ(QString(), UltimoCaractere(QString()));
    EXPECT_EQ(T("7001"), CopiaTexto(T("7001")));
}

// ---------------------------------------------------------------- agreement types

TEST(FuncoesConvenio, MapsTypesOfSPFrom2020AndLeavesOthersUnchanged) {
    struct Caso {
        const char* nome;
        const char* tipo;
        const char* estado;
        int exercicio;
        const char* esperado;
    };
    // For SP from 2020, the type is trimmed, read as an integer and written with two digits, and 7
    // to 14 are remapped, with 11 and 13 keeping their numbers. Empty, blank, above 14 or negative
    // gives empty. Before 2020 or outside SP the input comes back unchanged, even when it is not a
    // number.
    const Caso casos[] = {
        {"type 0", "0", "SP", 2020, "00"},
        {"type 6 keeps its number", "6", "SP", 2020, "06"},
        {"type 7 becomes 09", "7", "SP", 2023, "09"},
        {"type 8 becomes 09", "8", "SP", 2023, "09"},
        {"type 9 becomes 08", "9", "SP", 2023, "08"},
        {"type 10 becomes 07", "10", "SP", 2023, "07"},
        {"type 11 keeps its number", "11", "SP", 2023, "11"},
        {"type 12 becomes 10", "12", "SP", 2023, "10"},
        {"type 13 keeps its number", "13", "SP", 2023, "13"},
        {"type 14 becomes 12", "14", "SP", 2023, "12"},
        {"stored with a leading zero", "07", "SP", 2023, "09"},
        {"stored with blanks", " 3 ", "SP", 2023, "03"},
        {"empty type", "", "SP", 2023, ""},
        {"blank type", "   ", "SP", 2023, ""},
        {"type above 14", "15", "SP", 2023, ""},
        {"negative type", "-1", "SP", 2023, ""},
        {"SP before 2020 unchanged", "7", "SP", 2019, "7"},
        {"other state unchanged", "7", "MG", 2023, "7"},
        {"other state above 14 unchanged", "15", "MG", 2023, "15"},
        {"other state non-numeric unchanged", "X", "MG", 2023, "X"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(T(c.esperado), ConverteTipoConvenio(T(c.tipo), T(c.estado), c.exercicio));
    }
}

// For SP, a value that is not a whole number, like 1.5 or 7a, raises ErroConversao with the value
// quoted in the message.
TEST(FuncoesConvenio, NonNumericTypeOfSPRaisesConversionError) {
    for (const char* tipo : {"abc", "1.5", "7a"}) {
        SCOPED_TRACE(tipo);
        try {
            ConverteTipoConvenio(T(tipo), T("SP"), 2021);
            ADD_FAILURE() << "no error raised";
        } catch (const ErroConversao& e) {
            EXPECT_EQ(T("'%1' não é um valor inteiro válido").arg(T(tipo)), e.mensagem());
        }
    }
}

// ---------------------------------------------------------------- currency text

TEST(FuncoesValores, FormataValorTrocaSeparadorSwapsBrazilianSeparators) {
    struct Caso {
        const char* nome;
        const char* valor;
        const char* esperado;
    };
    // Output uses commas for thousands and a dot for cents after rounding to two places with ties
    // away from zero. So 999.999 carries into 1,000.00, 1.005 gives 1.01, and -0.001 prints with
    // no minus. Values come from text through TValor::deTexto rather than from a double literal.
    const Caso casos[] = {
        {"thousands and cents", "1234.5", "1,234.50"},
        {"zero", "0", "0.00"},
        {"below a thousand has no separator", "999.5", "999.50"},
        {"exactly a thousand", "1000.0", "1,000.00"},
        {"millions", "1234567.891", "1,234,567.89"},
        {"billions", "12345678901.23", "12,345,678,901.23"},
        {"negative", "-1234.5", "-1,234.50"},
        {"rounding carries into the thousands", "999.999", "1,000.00"},
        {"half a cent of a currency value rounds up", "1.005", "1.01"},
        {"negative half a cent rounds away from zero", "-1.005", "-1.01"},
        {"tiny negative shows no minus", "-0.001", "0.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(T(c.esperado), FormataValorTrocaSeparador(TValor::deTexto(c.valor)));
    }
}

// ---------------------------------------------------------------- filters

TEST(FuncoesFiltros, MontaFiltroLikeOR) {
    struct Caso {
        const char* nome;
        const char* campo;
        const char* texto;
        const char* esperado;
    };
    // Each ';'-separated prefix becomes Upper(campo) like 'PREFIX%', joined by OR, with quotes
    // doubled. Every piece but the last is trimmed, so " cd" keeps its leading blank as " CD".
    const Caso casos[] = {
        {"one prefix", "BALCO", "111", "( (Upper(BALCO) like '111%'))"},
        {"several prefixes upper-cased", "ISF", "f;p",
         "( (Upper(ISF) like 'F%') OR  (Upper(ISF) like 'P%'))"},
        {"pieces trimmed but the last", "NOME", " ab ; cd",
         "( (Upper(NOME) like 'AB%') OR  (Upper(NOME) like ' CD%'))"},
        {"a quote cannot close the literal", "NOME", "d'avila", "( (Upper(NOME) like 'D''AVILA%'))"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(T(c.esperado), MontaFiltroLikeOR(T(c.campo), T(c.texto)));
    }
}

TEST(FuncoesFiltros, MontaFiltroCheckList) {
    struct Caso {
        const char* nome;
        QStringList itens;
        const char* esperado;
    };
    // Items become campo = 'item' joined by a lower-case or, an empty item becomes IS NULL, and no
    // items give empty text.
    const Caso casos[] = {
        {"nothing checked", {}, ""},
        {"one kind", {T("PE")}, "( DESPES.TIPO = 'PE')"},
        {"two kinds", {T("PE"), T("DJ")}, "( DESPES.TIPO = 'PE' or  DESPES.TIPO = 'DJ')"},
        {"empty item tests for null", {QString(), T("PE")}, "( DESPES.TIPO IS NULL or  DESPES.TIPO = 'PE')"},
        {"a quote cannot close the literal", {T("O'X")}, "( DESPES.TIPO = 'O''X')"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(T(c.esperado), MontaFiltroCheckList(c.itens, T("DESPES.TIPO")));
    }
}

// Sixteen items go in, and only the first fifteen may appear: K15 is present, K16 is not.
TEST(FuncoesFiltros, MontaFiltroCheckListTakesAtMostFifteenItems) {
    QStringList itens;
    for (int i = 1; i <= 16; ++i)
        itens << QStringLiteral("K%1").arg(i);
    const QString filtro = MontaFiltroCheckList(itens, T("C"));
    EXPECT_EQ(15, filtro.count(T(" C = '")));
    EXPECT_TRUE(filtro.contains(T("'K15'")));
    EXPECT_FALSE(filtro.contains(T("'K16'")));
}

// ---------------------------------------------------------------- current-account SQL

namespace {

// Tail shared by every current-account query: the debit, credit and balance sums and the join with
// the chart table on BALCO.
const char* const kSomas =
    ",CAST(SUM(CONDIA_TCE.DEBIT) AS NUMERIC(14,2)) DEBIT,CAST(SUM(CONDIA_TCE.CREDI) AS "
    "NUMERIC(14,2)) CREDI,CAST(SUM(CONDIA_TCE.DEBIT-CONDIA_TCE.CREDI) AS NUMERIC(14,2)) "
    "SALDO FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO=CONDIA_TCE.BALCO ";
// Appended only when soComSaldo is 1, dropping groups whose debit and credit sums cancel out.
const char* const kHaving = " HAVING CAST(SUM(CONDIA_TCE.DEBIT)-SUM(CONDIA_TCE.CREDI) AS NUMERIC(14,2)) <>0 ";

// Presets sql to other text so the tests see the call overwrite it, or clear it where no query
// applies. State and year default to SP and 2012.
QString Monta(const char* especific, const char* balco, int soComSaldo, const char* ug, const QString& filtro,
              const char* estado = "SP", int exercicio = 2012, bool apenasIE33 = false) {
    QString sql = T("previous text");
    MontaSQLContaCorrente(T(especific), T(balco), soComSaldo, sql, T(ug), apenasIE33, filtro, T(estado),
                          exercicio);
    return sql;
}

} // namespace

TEST(FuncoesSQLContaCorrente, GroupsEachKindByItsColumns) {
    const QString g14 = T("UG,CONDIA_TCE.BALCO,UO,UE,DATA_XML,ANO_DOC,NDOC");
    const QString g27 =
        T("UG,CONDIA_TCE.BALCO,CDCATEC,UO,UE,CDFUNCAO,CDSUBFUNCAO,CDPROGRAMA,CDPROJATIV,FONGRUPO,"
          "VINGRUPO,VINCODIGO");
    const QString filtro = T("(CONDIA_TCE.BALCO LIKE '6311%') AND CONDIA_TCE.IE = 1 ");
    struct Caso {
        const char* nome;
        QString sql;
        QString esperado;
    };
    // GROUP BY columns depend on the kind in especific. (14) and (15) share one list, (27) has its
    // own, and any other kind groups by entity and account only. WHERE takes the caller's filter,
    // then ESPECIFIC LIKE, then account and entity when given, with quotes in each value doubled.
    const Caso casos[] = {
        {"kind 14 as the validation run asks", Monta("(14)", "", 1, "", filtro),
         T("SELECT ") + g14 + T(kSomas) + T(" WHERE ") + filtro +
             T(" AND CONPLA_TCE.ESPECIFIC LIKE '%(14)%' GROUP BY ") + g14 + T(kHaving)},
        {"kind 15 shares the columns of 14", Monta("(15)", "", 1, "", filtro),
         T("SELECT ") + g14 + T(kSomas) + T(" WHERE ") + filtro +
             T(" AND CONPLA_TCE.ESPECIFIC LIKE '%(15)%' GROUP BY ") + g14 + T(kHaving)},
        {"kind 27", Monta("(27)", "", 1, "", filtro),
         T("SELECT ") + g27 + T(kSomas) + T(" WHERE ") + filtro +
             T(" AND CONPLA_TCE.ESPECIFIC LIKE '%(27)%' GROUP BY ") + g27 + T(kHaving)},
        {"no filter, account and entity, all groups", Monta("(14)", "631100000", 0, "3", ""),
         T("SELECT ") + g14 + T(kSomas) +
             T(" WHERE CONPLA_TCE.ESPECIFIC LIKE '%(14)%' AND CONDIA_TCE.BALCO='631100000'"
               " AND CONDIA_TCE.UG=3 GROUP BY ") +
             g14},
        {"unknown kind groups by entity and account", Monta("(3)", "", 0, "", ""),
         T("SELECT UG,CONDIA_TCE.BALCO") + T(kSomas) +
             T(" WHERE CONPLA_TCE.ESPECIFIC LIKE '%(3)%' GROUP BY UG,CONDIA_TCE.BALCO")},
        {"quotes in values cannot close their literals", Monta("(1'4)", "63'1", 0, "1' OR '1'='1", ""),
         T("SELECT UG,CONDIA_TCE.BALCO") + T(kSomas) +
             T(" WHERE CONPLA_TCE.ESPECIFIC LIKE '%(1''4)%' AND CONDIA_TCE.BALCO='63''1'"
               " AND CONDIA_TCE.UG='1'' OR ''1''=''1' GROUP BY UG,CONDIA_TCE.BALCO")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.esperado, c.sql);
    }
}

TEST(FuncoesSQLContaCorrente, EmptyOutsideSPFrom2010) {
    struct Caso {
        const char* nome;
        const char* estado;
        int exercicio;
        bool vazio;
    };
    // A query is built only for SP from 2010 on; in every other row the out-parameter ends empty.
    const Caso casos[] = {
        {"SP in 2009", "SP", 2009, true},
        {"SP in 2010", "SP", 2010, false},
        {"MG in 2023", "MG", 2023, true},
        {"no state", "", 2023, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.vazio, Monta("(14)", "", 1, "", "", c.estado, c.exercicio).isEmpty());
    }
}

TEST(FuncoesSQLContaCorrente, OnlyIE33RestrictsToThatPostingKind) {
    // apenasIE33 adds an IE=33 condition right after the kind condition and before GROUP BY.
    const QString sql = Monta("(14)", "", 0, "", "", "SP", 2012, true);
    EXPECT_TRUE(sql.contains(T("LIKE '%(14)%' AND CONDIA_TCE.IE=33 GROUP BY"))) << sql.toStdString();
}

// ---------------------------------------------------------------- folders and version

TEST(FuncoesDiretorio, VerificaDiretorioTestsAndCreatesWithParents) {
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    const QString pasta = raiz.filePath(T("a/b/c"));
    // With false the call only tests the path: it reports the folder missing and must not create
    // it.
    EXPECT_FALSE(VerificaDiretorio(pasta, false));
    EXPECT_FALSE(QDir(pasta).exists()) << "testing must not create";
    // With true the missing parents a and b are created along with c.
    EXPECT_TRUE(VerificaDiretorio(pasta, true));
    EXPECT_TRUE(QDir(pasta).exists());
    EXPECT_TRUE(VerificaDiretorio(pasta, false));
    EXPECT_TRUE(VerificaDiretorio(pasta, true)) << "an existing folder is fine";

    QFile arquivo(raiz.filePath(T("arquivo.txt")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // An existing file is not a folder, and asking to create one over it fails too.
    EXPECT_FALSE(VerificaDiretorio(arquivo.fileName(), false)) << "a file is no folder";
    EXPECT_FALSE(VerificaDiretorio(arquivo.fileName(), true)) << "a folder cannot replace a file";

    // An empty path is not taken as the working folder, whether creating or not.
    EXPECT_FALSE(VerificaDiretorio(QString(), false)) << "empty is not the working folder";
    EXPECT_FALSE(VerificaDiretorio(QString(), true));
}

TEST(FuncoesVersao, VersaoExeGivesFourPartVersion) {
    // With both arguments empty, VersaoExe is expected to give the program's own version as four
    // dotted numbers equal to the ZELTRA_VERSAO macro.
    const QString versao = VersaoExe(QString(), QString());
    EXPECT_TRUE(QRegularExpression(T("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(versao).hasMatch())
        << versao.toStdString();
    EXPECT_EQ(T(ZELTRA_VERSAO), versao);
}
