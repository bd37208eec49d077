/*
 * Table tests of the balance rules. A nonzero balance takes its nature from its sign alone,
 * whatever the account. A zero balance takes it from the account's first digit: 1, 3, 5 and 7 give
 * debit, 2, 4, 6 and 8 give credit, and 9 or an empty account give an empty nature. The file also
 * checks the absolute value and which months drop their before-period sums.
 */
#include "monthly/TRegrasSaldo.h"
#include <gtest/gtest.h>

namespace {

// Each row pairs an account and a balance text with the expected nature, so a failure names its
// row.
TEST(RegrasSaldoTest, NatureOfABalance) {
    struct Caso {
        const char* nome;
        const char* conta;
        const char* saldo;
        const char* natureza;
    };
    const Caso casos[] = {
        {"negative is credit", "111110101", "-0.01", "C"}, {"positive is debit", "213110101", "10", "D"},
        {"zero on an asset", "111110101", "0", "D"},       {"zero on a liability", "213110101", "0", "C"},
        {"zero on class 3", "332110101", "0", "D"},        {"zero on class 4", "411210101", "0", "C"},
        {"zero on class 5", "521110101", "0", "D"},        {"zero on class 6", "621100101", "0", "C"},
        {"zero on class 7", "721110101", "0", "D"},        {"zero on class 8", "821110101", "0", "C"},
        {"zero on no class", "911110101", "0", ""},        {"zero on an empty account", "", "0", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TRegrasSaldo::NaturezaSaldo(c.conta, TValor::deTexto(c.saldo)), c.natureza) << c.nome;
}

TEST(RegrasSaldoTest, AbsoluteValue) {
    EXPECT_EQ(TRegrasSaldo::ValorAbsoluto(TValor::deCentavos(-1234)), TValor::deCentavos(1234));
    EXPECT_EQ(TRegrasSaldo::ValorAbsoluto(TValor::deCentavos(1234)), TValor::deCentavos(1234));
    EXPECT_EQ(TRegrasSaldo::ValorAbsoluto(TValor()), TValor());
}

// Runs months 1 to 14: month 2 zeroes 500 and 700 cents, while months 1 and 14 keep them, so both
// ends of the range are checked.
TEST(RegrasSaldoTest, BeforePeriodSumsAreDroppedForMonths2To13) {
    for (int mes = 1; mes <= 14; ++mes) {
        TValor credito = TValor::deCentavos(500), debito = TValor::deCentavos(700);
        TRegrasSaldo::ZeraMovimentoAnterior(mes, credito, debito);
        const bool zera = mes >= 2 && mes <= 13;
        EXPECT_EQ(credito, zera ? TValor() : TValor::deCentavos(500)) << "month " << mes;
        EXPECT_EQ(debito, zera ? TValor() : TValor::deCentavos(700)) << "month " << mes;
    }
}

} // namespace
