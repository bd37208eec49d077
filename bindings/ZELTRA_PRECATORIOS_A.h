/*
 * Each class binds one element kind through the shared tag macros; only the root overrides
 * AfterConstruction, where its header and list children are registered.
 */
#pragma once
// Element tree of the map of court-ordered debts, root `prec:MapaPrecatorios`: the header and either a
// negative declaration or one `prec:Precatorio` per debt.
#include "bindings/TXMLTiposComuns.h"
#include "bindings/TXMLTiposLicitacao.h"

namespace ZELTRA_PRECATORIOS_A {

class TXMLDescritor_t_gen : public TXMLDescritorGenerico<int> {};
XML_INTERFACE(Descritor_t_gen)

// The shared header extended by the reference year.
class TXMLDescritorContasAnuais_t_gen : public TXMLDescritor_t_gen {
public:
    XML_INTEIRO(AnoReferencia, "gen:AnoReferencia")
};
XML_INTERFACE(DescritorContasAnuais_t_gen)

class TXMLPrecatorio_t : public TXMLNode {
public:
    // One court-ordered debt: its lawsuit and debt numbers, dates, kind (the only integer field),
    // beneficiary, and its amounts from the original value through the year to cancelled, paid and
    // current.
    XML_TEXTO(NumAcao, "prec:NumAcao")
    XML_TEXTO(DataAjuizamento, "prec:DataAjuizamento")
    XML_TEXTO(NumPrecatorio, "prec:NumPrecatorio")
    XML_INTEIRO(TipoPrecatorio, "prec:TipoPrecatorio")
    XML_TEXTO(NomeBeneficiario, "prec:NomeBeneficiario")
    XML_TEXTO(DataApresentacao, "prec:DataApresentacao")
    XML_TEXTO(ValorOriginal, "prec:ValorOriginal")
    XML_TEXTO(ValorAtualExercAnterior, "prec:ValorAtualExercAnterior")
    XML_TEXTO(ValorVencido, "prec:ValorVencido")
    XML_TEXTO(ValorAtualMonetaria, "prec:ValorAtualMonetaria")
    XML_TEXTO(ValorCancelado, "prec:ValorCancelado")
    XML_TEXTO(ValorPago, "prec:ValorPago")
    XML_TEXTO(ValorAtualExerc, "prec:ValorAtualExerc")
};
XML_INTERFACE(Precatorio_t)
using TXMLPrecatorio_tList = TXMLNodeCollectionDe<TXMLPrecatorio_t>;
using IXMLPrecatorio_tList = TXMLPrecatorio_tList;

class TXMLMapaPrecatorios_t : public TXMLNode {
public:
    // The root holds a single header, the negative declaration as text, and the debts as a
    // collection.
    XML_NO(TXMLDescritorContasAnuais_t_gen, Descritor, "Descritor")
    XML_TEXTO(DeclaracaoNegativa, "DeclaracaoNegativa")
    XML_LISTA(TXMLPrecatorio_tList, Precatorio)

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(MapaPrecatorios_t)

} // namespace ZELTRA_PRECATORIOS_A
