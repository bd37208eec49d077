// Value forms of the bidding documents: digits, dates and numbers in fixed formats.
#include "procurement/TFormatoLicitacao.h"
#include "procurement/TGeracaoLicitacao.h"
#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// InteiroDigitos keeps only the digits of the text and reads them as a 64-bit integer: "A1B2"
// gives 12 and "0007" gives 7; the second argument is a name that is only used when the value
// fails.
TEST(FormatoLicitacao, DigitsOfATextAsAnInteger) {
    struct Caso {
        const char* nome;
        const char* texto;
        qint64 esperado;
    };
    for (const Caso& c : {Caso{"empty gives zero", "", 0}, Caso{"separators dropped", "12/2023", 122023},
                          Caso{"leading zeros disappear", "0007", 7}, Caso{"letters dropped", "A1B2", 12},
                          Caso{"a court code needs 64 bits", "2023.000.123.456", 2023000123456LL}})
        EXPECT_EQ(InteiroDigitos(QString::fromUtf8(c.texto), "X"), c.esperado) << c.nome;
    // Twenty nines exceed the largest 64-bit value (nineteen digits), so the conversion throws
    // instead of wrapping.
    EXPECT_THROW(InteiroDigitos(QStringLiteral("99999999999999999999"), "CodigoLicitacao"),
                 TErroGeracaoLicitacao);
}

// A null value or a text of blanks gives an empty string, not an error; only a day that does not
// exist, such as 31/02, throws.
TEST(FormatoLicitacao, DatesAreWrittenYearFirst) {
    EXPECT_EQ(DataLicitacao(QDate(2024, 3, 1), "D"), QStringLiteral("2024-03-01"));
    EXPECT_EQ(DataLicitacao(QVariant(), "D"), QString());
    EXPECT_EQ(DataLicitacao(QStringLiteral("  "), "D"), QString());
    EXPECT_THROW(DataLicitacao(QStringLiteral("31/02/2024"), "DtAtaRegPreco"), TErroGeracaoLicitacao);
}

TEST(FormatoLicitacao, NumbersKeepAPointWhateverTheLocale) {
    // The default locale is saved and set to Brazilian Portuguese, whose decimal separator is a
    // comma, so any locale-dependent formatting would show up as a failed match.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    struct Caso {
        const char* nome;
        const char* valor;
        const char* amount;
        const char* quantity;
    };
    // Amounts take two decimals and quantities five: "0.12345" becomes 0.12 and 0.12350 (kept to
    // four decimals, then padded), and "-10.005" rounds away from zero to -10.01.
    for (const Caso& c :
         {Caso{"thousands get no separator", "1234.5", "1234.50", "1234.50000"},
          Caso{"the fourth decimal is kept in quantities", "0.12345", "0.12", "0.12350"},
          Caso{"zero", "0", "0.00", "0.00000"}, Caso{"negative", "-10.005", "-10.01", "-10.00500"}}) {
        const TValor v = TValor::deTexto(QString::fromLatin1(c.valor));
        EXPECT_EQ(v.texto(2), QString::fromLatin1(c.amount)) << c.nome;
        EXPECT_EQ(QuantidadeLicitacao(v), QString::fromLatin1(c.quantity)) << c.nome;
    }
    // Restores the saved default; EXPECT failures do not leave the loop early, so this line is
    // always reached.
    QLocale::setDefault(antes);
}

// The batch number goes in as "_LT" followed by the number, placed just before ".XML".
TEST(FormatoLicitacao, TheBatchGoesBeforeTheExtension) {
    EXPECT_EQ(NomeArquivoLote(QStringLiteral("ZELTRA4_0_REGISTRO_PRECO.XML"), 12),
              QStringLiteral("ZELTRA4_0_REGISTRO_PRECO_LT12.XML"));
    EXPECT_EQ(NomeArquivoLote(QStringLiteral("ZELTRA4_3_DISPENSA_INEXIGIBILIDADE.XML"), 1),
              QStringLiteral("ZELTRA4_3_DISPENSA_INEXIGIBILIDADE_LT1.XML"));
}

// The article passed first ("A") is placed before the quoted field name; the process number closes
// the message.
TEST(FormatoLicitacao, TheStandardMessageOfAnEmptyField) {
    EXPECT_EQ(MensagemVazioLicitacao("A", QString::fromUtf8("Data da Autorização"), "7/2024"),
              QString::fromUtf8("Licitação: A \"Data da Autorização\" não pode ser vazio para o Processo "
                                "Licitatório: 7/2024"));
}

} // namespace
