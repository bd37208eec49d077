/*
 * Declares the root, which holds a Descritor and a collection of monthly entries, each pairing an
 * account code with its movement.
 */
#pragma once
// Element tree of the monthly trial balance, root `BalanceteContabilGeral`.
#include "bindings/TXMLTiposComuns.h"

namespace UContasContabeis {

// The same QString-year generic descriptor that the registers use alone, wrapped here in
// TXMLComMesExercicio.
class TXMLDescritorContabil_t : public TXMLComMesExercicio<TXMLDescritorGenerico<QString>> {};
using IXMLDescritorContabil_t = TXMLDescritorContabil_t;

// ContaContabil is text, and EntidadeCtb is an integer.
class TXMLCodigoContabil_t : public TXMLNode {
public:
    XML_TEXTO(ContaContabil, "ContaContabil")
    XML_INTEIRO(EntidadeCtb, "EntidadeCtb")
};
using IXMLCodigoContabil_t = TXMLCodigoContabil_t;

class TXMLMovimentoContabil_t : public TXMLMovimentoContabilGenerico {};
using IXMLMovimentoContabil_t = TXMLMovimentoContabil_t;

class TXMLMovimentoMensal_t : public TXMLNode {
public:
    XML_NO(TXMLCodigoContabil_t, CodigoContabil, "CodigoContabil")
    XML_NO(TXMLMovimentoContabil_t, MovimentoContabil, "MovimentoContabil")

protected:
    void AfterConstruction() override;
};
using IXMLMovimentoMensal_t = TXMLMovimentoMensal_t;
using TXMLMovimentoMensal_tList = TXMLNodeCollectionDe<TXMLMovimentoMensal_t>;
using IXMLMovimentoMensal_tList = TXMLMovimentoMensal_tList;

class TXMLBalanceteContabilGeral_t : public TXMLNode {
public:
    XML_NO(TXMLDescritorContabil_t, Descritor, "Descritor")
    TXMLMovimentoMensal_tList* MovimentoMensal() const { return movimentoMensal_; }

protected:
    void AfterConstruction() override;

private:
    // Created by AfterConstruction and null on a node that has not run it.
    TXMLMovimentoMensal_tList* movimentoMensal_ = nullptr;
};
using IXMLBalanceteContabilGeral_t = TXMLBalanceteContabilGeral_t;

} // namespace UContasContabeis
