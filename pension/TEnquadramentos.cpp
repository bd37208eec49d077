/*
 * Holds the two lists of fund classification codes with their labels: the current codes 301 to 326
 * and the previous codes 201 to 230. Each list is built on its first call and then shared by
 * reference. RotuloEnquadramento finds a code's label in whichever list it is given. The fund
 * generators draw on the same numbering: the register accepts only codes from 301 up, TemMoeda
 * gives a currency to 315–318, and TemRisco leaves out 201, 211, 224, 301 and 314.
 */
#include "pension/TCadastroFundos.h"

// Current list, codes 301 to 326 in unbroken ascending order, grouped by the segment named before
// the colon. The four "Exterior" rows, 315 to 318, are exactly the range TFundoInvestCad::TemMoeda
// treats as carrying a currency.
const std::vector<TEnquadramento>& EnquadramentosAtuais() {
    // A function-local static is built once, on first use, with initialisation guarded for
    // concurrent callers since C++11, so the returned reference stays valid for the rest of the
    // program.
    static const std::vector<TEnquadramento> k = {
        {301, "Renda Fixa: Títulos do Tesouro Nacional registrados no SELIC - Art 7º, I, \"a\""},
        {302, "Renda Fixa: Fundos de Investimentos 100% Títulos Públicos - Art 7º, I, \"b\""},
        {303, "Renda Fixa: ETF 100% Títulos Públicos - Art 7º, I, \"c\""},
        {304,
         "Renda Fixa: Operações Compromissadas Lastreadas em Títulos do Tesouro Nacional   - Art 7º, II"},
        {305, "Renda Fixa: Fundos de Investimento Renda Fixa cond. Aberto - Art 7º, III \"a\""},
        {306, "Renda Fixa: ETF Renda Fixa \"Referenciado\" - Art 7º, III, \"b\""},
        {307, "Renda Fixa: Ativos financeiros de renda fixa - Art. 7º, IV"},
        {308,
         "Renda Fixa: Fundos de Investimentos em Direitos Creditórios - Cota Sênior - Art. 7º, V, \"a\""},
        {309, "Renda Fixa: Fundos de Investimento de Renda Fixa - Crédito Privado - Art 7º , V, \"b\""},
        {310, "Renda Fixa: Fundos de Investimentos - Debêntures - infraestrutura, ou de produção econômica "
              "intensiva em pesquisa, desenvolvimento e inovação - Art 7º, V, \"c\""},
        {311, "Renda Fixa: Outros"},
        {312, "Renda Variável: Fundos de Investimentos de Ações - cond. aberto- Art. 8º, I"},
        {313, "Renda Variável: ETF Índice de Ações - Índices renda variável - Art. 8º, II "},
        {314, "Renda Variável: Outros"},
        {315, "Exterior: Fundos de Investimento Renda Fixa - Dívida Externa - Art. 9º, I"},
        {316, "Exterior: Fundos de Investimento - Investimento no Exterior - Art. 9º, II"},
        {317, "Exterior: Fundos da classe \"Ações - BDR Nível I\" - Art. 9º, III"},
        {318, "Exterior: Outros"},
        {319, "Investimento Estruturado: FIM e FICFIM - Art 10 , I"},
        {320, "Investimento Estruturado: Fundos de investimentos em participações - Art 10, II"},
        {321, "Investimento Estruturado: Fundos de investimentos classificado como \"Ações - Mercado de "
              "Acesso\" - "
              "Art 10, III"},
        {322, "Investimento Estruturado: Outros"},
        {323, "Investimento Imobiliário: Fundo de Investimento Imobiliário - Art 11"},
        {324, "Investimento Imobiliário: Outros"},
        {325, "Imóveis: Segmento de Imóveis"},
        {326, "Imóveis: Outros"},
    };
    return k;
}

// Previous list, codes 201 to 230. Rows follow the segment grouping, not numeric order: 222 and
// 224 sit among the "Renda Variável" rows before 220, 221 and 223. The lookup below is linear and
// does not depend on the order.
const std::vector<TEnquadramento>& EnquadramentosAnteriores() {
    static const std::vector<TEnquadramento> k = {
        {201, "Renda Fixa: Títulos do Tesouro Nacional registrados no SELIC - Art 7º , I, \"a\""},
        {202, "Renda Fixa: Fundos de Investimentos 100% Títulos Públicos - Art 7º , I, \"b\""},
        {203, "Renda Fixa:  ETF 100% Títulos Públicos - Art 7, I, \"c\""},
        {204,
         "Renda Fixa: Operações Compromissadas Lastreadas em Títulos do Tesouro Nacional   - Art 7º , II"},
        {205, "Renda Fixa: Fundos de Investimento Renda Fixa \"Referenciados\" - Art 7º , III \"a\""},
        {206, "Renda Fixa: ETF Renda Fixa \"Referenciado\" - Art 7º, III, \"b\""},
        {207, "Renda Fixa: Fundos de Investimento Renda Fixa - Art 7º , IV, \"a\""},
        {208, "Renda Fixa: ETF - Demais indicadores de RF - Art. 7º, IV, \"b\""},
        {209, "Renda Fixa: Letras Imobiliárias Garantidas   - Art 7º, V, \"b\""},
        {210, "Renda Fixa: Certificado de Depósito Bancário (CDB) - Art 7º , VI, \"a\""},
        {211, "Renda Fixa: Poupança - Art 7º , VI, \"b\""},
        {212,
         "Renda Fixa: Fundos de Investimentos em Direitos Creditórios - Cota Sênior - Art. 7º, VII, \"a\""},
        {213, "Renda Fixa: Fundos de Investimento de Renda Fixa - Crédito Privado - Art 7º , VII, \"b\""},
        {214, "Renda Fixa: Fundos de Investimentos - Debêntures - infraestrutura, ou de produção econômica "
              "intensiva em pesquisa, desenvolvimento e inovação -  Art 7º, VII, \"c\""},
        {215, "Renda Fixa: Outros"},
        {216, "Renda Variável: Fundos de Investimentos de Ações - Índices c/ no mínimo 50 ações - Art. 8º, "
              "I, \"a\""},
        {217, "Renda Variável: ETF Índice de Ações - Índices c/ no mínimo 50 ações - Art. 8º, I, \"b\""},
        {218, "Renda Variável: Fundos de investimentos - Ações - Cond. Aberto - Art 8º , II, \"a\""},
        {219, "Renda Variável: ETF - Índice de mercado variável - Art. 8º, II, \"b\""},
        {222, "Renda Variável: Fundo de Investimento Imobiliário  - Art 8º , IV, \"b\""},
        {224, "Renda Variável: Outros"},
        {220,
         "Investimento Estruturado: Fundos de investimentos Multimercado  - Cond. Aberto - Art 8º , III"},
        {221, "Investimento Estruturado: Fundos de investimentos em participações  - Art 8º , IV, \"a\""},
        {223,
         "Investimento Estruturado: Fundos de investimentos classificado como \"Ações - Mercado de Acesso\"  "
         "- Art 8º , IV, \"c\""},
        {225, "Imóveis: Segmento de Imóveis"},
        {226, "Imóveis: Outros"},
        {227, "Exterior: Fundos de Investimento Renda Fixa - Dívida Externa - Art. 9º-A, I"},
        {228, "Exterior: Fundos de Investimento - Investimento no Exterior - Art. 9º-A, II"},
        {229, "Exterior: Fundos da classe \"Ações - BDR Nível I\" - Art. 9º-A, III"},
        {230, "Exterior: Outros"},
    };
    return k;
}

// Looks up a code's label by a linear scan, returning on the first match. Codes are unique within
// each list, so at most one can match. A code absent from the given list yields a
// default-constructed QString, for example 201 looked up in EnquadramentosAtuais().
QString RotuloEnquadramento(const std::vector<TEnquadramento>& lista, int codigo) {
    for (const TEnquadramento& e : lista)
        if (e.codigo == codigo)
            return QString::fromUtf8(e.rotulo);
    return {};
}
