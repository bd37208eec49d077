// The text rules of the registers document, one table per rule.
#include "monthly/TFormatacaoCadastros.h"
#include "core/Funcoes.h"
#include "core/ValorExato.h"
#include "tests/bindings/ImpressaoQt.h"
#include <gtest/gtest.h>

namespace {

using F = TFormatacaoCadastros;

// Each case passes "2023" as the exercise, which is the year used when the reference has no
// readable year, as in "12/A" becoming "12/2023".
TEST(FormataNumeroAno, Table) {
    struct Caso {
        const char* nome;
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"two-digit year of this century", "123/21", "123/2021"},
        {"two-digit year after 30 is of the last century", "45/98", "45/1998"},
        {"one-digit year is padded, never cut", "2020/5", "2020/2005"},
        {"four-digit year keeps its last two digits", "12/2022", "12/2022"},
        {"number alone is read as its own year", "17", "17/2017"},
        {"year that is not a number takes the exercise", "12/A", "12/2023"},
        {"no digit at all", "ABC", "0/0000"},
        {"empty reference", "", "0/0000"},
        {"blanks around are ignored", "  8/23  ", "8/2023"},
        {"reference starting with text still gets a number", "PROC 7/22", "0/2022"},
        {"text at both ends: the year from the digits of the end", "A1B", "0/2001"},
        {"year 30 is of this century", "4/30", "4/2030"},
        {"year 31 is of the last century", "4/31", "4/1931"},
    };
    // The reference text and the expected result are both read as UTF-8, and the case name goes
    // into the failure message.
    for (const Caso& c : casos)
        EXPECT_EQ(F::FormataNumeroAno(QString::fromUtf8(c.texto), QStringLiteral("2023")),
                  QString::fromUtf8(c.esperado))
            << c.nome;
}

// Agency code: letters are dropped, and the first five digits are padded on the left to five. A
// sixth digit becomes the check digit, otherwise "0". For example, "A1234B56" keeps 123456, which
// gives 01234 and 6.
TEST(AgenciaEConta, Table) {
    struct Caso {
        const char* nome;
        const char* agencia;
        const char* codigo;
        const char* dv;
    } agencias[] = {
        {"five digits: no check digit", "1234-5", "01234", "0"},
        {"sixth digit is the check digit", "123456", "01234", "6"},
        {"short agency is padded", "32", "00032", "0"},
        {"letters are ignored", "A1234B56", "01234", "6"},
    };
    for (const auto& c : agencias) {
        EXPECT_EQ(F::CodigoAgencia(QString::fromLatin1(c.agencia)), QString::fromLatin1(c.codigo)) << c.nome;
        EXPECT_EQ(F::DVAgencia(QString::fromLatin1(c.agencia)), QString::fromLatin1(c.dv)) << c.nome;
    }
    // Account: the last character, upper-cased, is the check digit, and only the digits before it
    // form the number. So "12345-x" gives 12345 and X, and "ABC" gives an empty number with C.
    struct Conta {
        const char* nome;
        const char* conta;
        const char* numero;
        const char* dv;
    } contas[] = {
        {"letter check digit", "12345-X", "12345", "X"},
        {"lower-case check digit is upper-cased", "12345-x", "12345", "X"},
        {"digits only: the last one is the check digit", "123455", "12345", "5"},
        {"a single digit leaves no number", "7", "", "7"},
        {"letters only leave no number", "ABC", "", "C"},
    };
    for (const auto& c : contas) {
        EXPECT_EQ(F::NumeroConta(QString::fromLatin1(c.conta)), QString::fromLatin1(c.numero)) << c.nome;
        EXPECT_EQ(F::DVConta(QString::fromLatin1(c.conta)), QString::fromLatin1(c.dv)) << c.nome;
    }
}

// Pairs of account code and expected current-account type; codes that match none of the listed
// prefixes, such as 111110101, get type 1.
TEST(TipoContaCorrente, Table) {
    struct Caso {
        const char* balco;
        int tipo;
    } casos[] = {{"31110000", 4}, {"3112", 1},     {"31130101", 1},  {"31140000", 3},
                 {"3115", 1},     {"31210000", 2}, {"111110101", 1}, {"3122", 1}};
    for (const Caso& c : casos)
        EXPECT_EQ(F::TipoContaCorrente(QString::fromLatin1(c.balco)), c.tipo) << c.balco;
    // A code that is not numeric throws ErroConversao instead of returning a type.
    EXPECT_THROW(F::TipoContaCorrente(QStringLiteral("ABCD")), ErroConversao);
}

// Case and accents do not stop a match: "dispensa de licitação" maps to 5 like "DISPENSA ART. 75".
// Empty text maps to 9 like "OUTROS", while "CREDENCIAMENTO" maps to 0.
TEST(ModalidadeLicitacao, Table) {
    struct Caso {
        const char* modalidade;
        int codigo;
    } casos[] = {
        {"", 9},
        {"DISPENSA ART. 75", 5},
        {"dispensa de licitação", 5},
        {"INEXIGIBILIDADE", 6},
        {"OUTROS", 9},
        {"CONCURSO", 1},
        {"CONVITE", 2},
        {"TOMADA DE PREÇOS", 3},
        {"CONCORRÊNCIA", 4},
        {"PREGÃO ELETRÔNICO", 7},
        {"BEC", 8},
        {"LEILÃO", 11},
        {"CREDENCIAMENTO", 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(F::ModalidadeLicitacao(QString::fromUtf8(c.modalidade)), c.codigo) << c.modalidade;
    // SemLicitacao is true only for 5, 6 and 9, which are the codes of the dispensation,
    // inexigibility and "other" rows above; every other code in the table is false.
    for (int semLicitacao : {5, 6, 9})
        EXPECT_TRUE(F::SemLicitacao(semLicitacao)) << semLicitacao;
    for (int comLicitacao : {0, 1, 2, 3, 4, 7, 8, 11})
        EXPECT_FALSE(F::SemLicitacao(comLicitacao)) << comLicitacao;
}

TEST(ValoresDoBanco, Table) {
    EXPECT_EQ(F::Data(QDate(2024, 3, 1), "DATA"), "2024-03-01");
    EXPECT_THROW(F::Data(QVariant(), "DATA"), ErroConversao);
    EXPECT_EQ(ValorExato(QVariant(1234.5)).texto(2), "1234.50");
    EXPECT_EQ(ValorExato(QVariant()).texto(2), "0.00");
    EXPECT_EQ(ValorExato(QVariant(0.005)).texto(2), "0.01");
    EXPECT_EQ(F::Inteiro(QVariant()), 0);
    EXPECT_EQ(F::Inteiro(" 2024 "), 2024);
    EXPECT_THROW(F::Inteiro("20A4"), ErroConversao);
}

// Each month spans its calendar month, and a leap February ends on the 29th. Month 13, the partial
// closing, has 31 December as both its first and last day.
TEST(PeriodoEArquivos, Table) {
    struct Caso {
        const char* nome;
        int mes;
        QDate primeiro, ultimo;
    } casos[] = {
        {"January", 1, QDate(2024, 1, 1), QDate(2024, 1, 31)},
        {"February of a leap year", 2, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {"December", 12, QDate(2024, 12, 1), QDate(2024, 12, 31)},
        {"partial closing is the last day of the year", 13, QDate(2024, 12, 31), QDate(2024, 12, 31)},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(F::PrimeiroDia(c.mes, 2024), c.primeiro) << c.nome;
        EXPECT_EQ(F::UltimoDia(c.mes, 2024), c.ultimo) << c.nome;
    }
    // The name joins the prefix, year, two-digit month, month text and
    // "Cadastros-Contabeis_A.XML"; a resend inserts "_Reenvio" right after the prefix.
    EXPECT_EQ(F::NomeArquivo("BALANCETE-ISOLADO", "2023", 3, QString::fromUtf8("Março"), false),
              QString::fromUtf8("BALANCETE-ISOLADO_2023_03_Março_Cadastros-Contabeis_A.XML"));
    EXPECT_EQ(
        F::NomeArquivo("BALANCETE-CONJUNTO", "2023", 13, QString::fromUtf8("13º Encerramento Parcial"), true),
        QString::fromUtf8(
            "BALANCETE-CONJUNTO_Reenvio_2023_13_13º Encerramento Parcial_Cadastros-Contabeis_A.XML"));
    // NomesAntigos returns two older spellings of the file name without the month number; when
    // resending, "Reenvio" comes before the year in both.
    EXPECT_EQ(F::NomesAntigos("BALANCETE-ISOLADO", "2023", "Janeiro", false),
              QStringList({"BALANCETE-ISOLADO_CadastrosContabeis_A_2023_Janeiro.XML",
                           "BALANCETE-ISOLADO_2023_Janeiro_Cadastros-Contabeis_A.XML"}));
    EXPECT_EQ(F::NomesAntigos("BALANCETE-ISOLADO", "2023", "Janeiro", true),
              QStringList({"BALANCETE-ISOLADO_CadastrosContabeis_A_Reenvio_2023_Janeiro.XML",
                           "BALANCETE-ISOLADO_Reenvio_2023_Janeiro_Cadastros-Contabeis_A.XML"}));
}

} // namespace
