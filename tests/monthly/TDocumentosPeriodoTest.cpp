/*
 * Checks, case by case, which monthly documents PeriodoOferece offers for a period given as year,
 * month and package type, with generators registered. For each case it builds a string of 1s and
 * 0s in the order of the tipos array and compares it with the expected pattern. It then checks
 * that an empty TFasesMensais withholds the registers but still offers the trial balance.
 */
#include "monthly/TDocumentosPeriodo.h"
#include <gtest/gtest.h>

namespace {

// Each row: the period and, per document (registers, trial balance, current accounts, reconciliation,
// pension), whether it is offered.
TEST(TDocumentosPeriodoTest, WhatEachPeriodOffers) {
    // Every optional generator gets a lambda that does nothing, so only the period decides what is
    // offered, not a missing generator.
    TFasesMensais todas;
    todas.cadastros = [](TdmMensais&, const QString&) {};
    todas.contasCorrentes = [](TdmMensais&) {};
    todas.conciliacao = [](TdmMensais&, const QString&) {};
    todas.previdencia = [](TdmMensais&, TGeradorPrevidencia, const QString&, const QString&) {};
    const struct {
        const char* nome;
        TPeriodoDocumentos periodo;
        const char* oferece;
    } casos[] = {
        {"one entity in March 2023: everything", {2023, 3, 0}, "11111"},
        {"nothing chosen yet restricts nothing", {2023, 0, -1}, "11111"},
        {"joint package: no reconciliation, no pension", {2023, 5, 1}, "11100"},
        {"partial closing: no reconciliation, no pension", {2023, 13, 0}, "11100"},
        {"final closing: no registers either", {2023, 14, 0}, "01100"},
        {"from 2024: registers and pension", {2024, 3, 0}, "10001"},
        {"from 2024, joint package: registers only", {2025, 3, 1}, "10000"},
        {"from 2024, final closing: nothing", {2024, 14, 0}, "00000"},
    };
    // The order here must match the character order of each oferece string; for example, "11100"
    // means registers, trial balance and current accounts only.
    const TDocumentoRodada tipos[] = {TDocumentoRodada::Cadastros, TDocumentoRodada::ContaContabil,
                                      TDocumentoRodada::ContaCorrente, TDocumentoRodada::Conciliacao,
                                      TDocumentoRodada::Previdencia};
    for (const auto& c : casos) {
        QString r;
        for (TDocumentoRodada t : tipos)
            r += PeriodoOferece(c.periodo, t, todas) ? '1' : '0';
        EXPECT_EQ(r, QString::fromLatin1(c.oferece)) << c.nome;
    }
    // A kind whose generator is not registered is never offered; the trial balance always is.
    const TFasesMensais nenhuma;
    // With no generator registered, the registers are refused even in a period that offers
    // everything.
    EXPECT_FALSE(PeriodoOferece({2023, 3, 0}, TDocumentoRodada::Cadastros, nenhuma));
    EXPECT_TRUE(PeriodoOferece({2023, 3, 0}, TDocumentoRodada::ContaContabil, nenhuma));
}

} // namespace
