/*
 * Declares the instalment register: a root with a descriptor and a flat list of instalment
 * agreements. The item class holds only text and integer members, so it has no AfterConstruction.
 * The root's AfterConstruction registers the item factory and creates the list that its accessor
 * hands out.
 */
#pragma once
// Element tree of the register of instalment agreements with the pension regime, root
// `CadastrodeParcelamentoscomRPPS` (the common writer prefixes it "fi:").
#include "bindings/TXMLTiposComuns.h"

namespace ZELTRA_CADASTRO_PARCELAMENTOS_RPPS_2021_A {

class TXMLDescritor_t_gen : public TXMLDescritorGenerico<int> {};
using IXMLDescritor_t_gen = TXMLDescritor_t_gen;

class TXMLCadastrodeParcelamentocomRPPS_t : public TXMLNode {
public:
    XML_INTEIRO(NumerodoParcelamento, "NumerodoParcelamento")
    XML_TEXTO(ValorTotaldoNovoParcelamento, "ValorTotaldoNovoParcelamento")
    XML_TEXTO(DatadoParcelamento, "DatadoParcelamento")
    XML_TEXTO(DatadoVencimentodaPrimeiraParcela, "DatadoVencimentodaPrimeiraParcela")
    XML_INTEIRO(QuantidadedeParcelas, "QuantidadedeParcelas")
    XML_TEXTO(Observacao, "Observacao")
};
using IXMLCadastrodeParcelamentocomRPPS_t = TXMLCadastrodeParcelamentocomRPPS_t;
using TXMLCadastrodeParcelamentocomRPPS_tList = TXMLNodeCollectionDe<TXMLCadastrodeParcelamentocomRPPS_t>;
using IXMLCadastrodeParcelamentocomRPPS_tList = TXMLCadastrodeParcelamentocomRPPS_tList;

class TXMLCadastrodeParcelamentoscomRPPS_t : public TXMLNode {
public:
    XML_NO(TXMLDescritor_t_gen, Descritor, "Descritor")
    TXMLCadastrodeParcelamentocomRPPS_tList* CadastrodeParcelamentocomRPPS() const { return itens_; }

protected:
    void AfterConstruction() override;

private:
    TXMLCadastrodeParcelamentocomRPPS_tList* itens_ = nullptr;
};
using IXMLCadastrodeParcelamentoscomRPPS_t = TXMLCadastrodeParcelamentoscomRPPS_t;

} // namespace ZELTRA_CADASTRO_PARCELAMENTOS_RPPS_2021_A
