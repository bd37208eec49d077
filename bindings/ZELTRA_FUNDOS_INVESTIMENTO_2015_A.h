/*
 * Declares the nodes of the fund-positions document. The root holds a descriptor, a
 * negative-declaration text and a repeated list of fund positions. Each position is a flat record:
 * text amounts plus two integer elements, the code and the holder count. SetTexto lets a writer
 * fill any text element by its name, for example while iterating over a table of column names, and
 * passes the write to GravaTexto.
 */
#pragma once
// Element tree of the monthly positions of the pension institute's investment funds, root
// `FundosInvestimento`.
#include "bindings/TXMLTiposComuns.h"

namespace ZELTRA_FUNDOS_INVESTIMENTO_2015_A {

class TXMLDescritor_t_gen : public TXMLDescritorGenerico<int> {};
using IXMLDescritor_t_gen = TXMLDescritor_t_gen;
class TXMLDescritorContabil_t_gen : public TXMLComMesExercicio<TXMLDescritor_t_gen> {};
using IXMLDescritorContabil_t_gen = TXMLDescritorContabil_t_gen;

class TXMLFundoInvestimento_t : public TXMLNode {
public:
    XML_INTEIRO(Codigo, "Codigo")
    XML_TEXTO(PercentualInvestido, "PercentualInvestido")
    XML_TEXTO(Resgate, "Resgate")
    XML_TEXTO(Reinvestimento, "Reinvestimento")
    XML_TEXTO(RendimentonoPeriodo, "RendimentonoPeriodo")
    XML_TEXTO(Saldo, "Saldo")
    XML_TEXTO(NumeroDocumentoAPR, "NumeroDocumentoAPR")
    XML_TEXTO(ValueatRisk, "ValueatRisk")
    XML_TEXTO(Volatilidade, "Volatilidade")
    XML_TEXTO(FatoRelevante, "FatoRelevante")
    XML_TEXTO(Provisionamento, "Provisionamento")
    XML_TEXTO(QuantidadeCotas, "QuantidadeCotas")
    XML_TEXTO(ValorUnitarioCota, "ValorUnitarioCota")
    XML_INTEIRO(QuantidadeCotistas, "QuantidadeCotistas")
    XML_TEXTO(PatrimonioLiquido, "PatrimonioLiquido")
    XML_TEXTO(Observacao, "Observacao")
    // A text element by its name.
    void SetTexto(const QString& elemento, const QString& valor) { GravaTexto(elemento, valor); }
};
using IXMLFundoInvestimento_t = TXMLFundoInvestimento_t;
using TXMLFundoInvestimento_tList = TXMLNodeCollectionDe<TXMLFundoInvestimento_t>;
using IXMLFundoInvestimento_tList = TXMLFundoInvestimento_tList;

class TXMLFundosInvestimento_t : public TXMLNode {
public:
    XML_NO(TXMLDescritorContabil_t_gen, Descritor, "Descritor")
    XML_TEXTO(DeclaracaoNegativa, "DeclaracaoNegativa")
    TXMLFundoInvestimento_tList* FundoInvestimento() const { return itens_; }

protected:
    void AfterConstruction() override;

private:
    // Stays nullptr until AfterConstruction creates the collection over the "FundoInvestimento"
    // children. FundoInvestimento() returns it unchanged, so a read before construction finishes
    // yields nullptr.
    TXMLFundoInvestimento_tList* itens_ = nullptr;
};
using IXMLFundosInvestimento_t = TXMLFundosInvestimento_t;

} // namespace ZELTRA_FUNDOS_INVESTIMENTO_2015_A
