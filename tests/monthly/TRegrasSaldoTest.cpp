#include "monthly/TRegrasSaldo.h"
#include <gtest/gtest.h>

namespace {

TEST(RegrasSaldoTest, NatureOfABalance) {
    struct Caso {
        const char* nome;
        const char* conta;
        double saldo;
        const char* natureza;
    };
    const Caso casos[] = {
        {"negative is credit", "111110101", -0.01, "C"}, {"positive is debit", "213110101", 10.0, "D"},
        {"zero on an asset", "111110101", 0, "D"},       {"zero on a liability", "213110101", 0, "C"},
        {"zero on class 3", "332110101", 0, "D"},        {"zero on class 4", "411210101", 0, "C"},
        {"zero on class 5", "521110101", 0, "D"},        {"zero on class 6", "621100101", 0, "C"},
        {"zero on class 7", "721110101", 0, "D"},        {"zero on class 8", "821110101", 0, "C"},
        {"zero on no class", "911110101", 0, ""},        {"zero on an empty account", "", 0, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TRegrasSaldo::NaturezaSaldo(c.conta, c.saldo), c.natureza) << c.nome;
}

TEST(RegrasSaldoTest, AbsoluteValue) {
    EXPECT_EQ(TRegrasSaldo::ValorAbsoluto(-12.34), 12.34);
    EXPECT_EQ(TRegrasSaldo::ValorAbsoluto(12.34), 12.34);
    EXPECT_EQ(TRegrasSaldo::ValorAbsoluto(0), 0);
}

TEST(RegrasSaldoTest, BeforePeriodSumsAreDroppedForMonths2To13) {
    for (int mes = 1; mes <= 14; ++mes) {
        double credito = 5, debito = 7;
        TRegrasSaldo::ZeraMovimentoAnterior(mes, credito, debito);
        const bool zera = mes >= 2 && mes <= 13;
        EXPECT_EQ(credito, zera ? 0 : 5) << "month " << mes;
        EXPECT_EQ(debito, zera ? 0 : 7) << "month " << mes;
    }
}

} // namespace
