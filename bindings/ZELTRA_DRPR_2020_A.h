/*
 * Declares the node types that read and write the monthly pension-revenue statement. The root
 * holds a descriptor and one revenue node. The revenue node holds six pairs of predicted and
 * received totals, all of the same type, plus an observation text. Each macro line ties a member
 * to the element name given in quotes. The totals are text elements, and nothing here sums or
 * checks them.
 */
#pragma once
// Element tree of the monthly pension-revenue statement, root `DRPR`.
#include "bindings/TXMLTiposComuns.h"

namespace ZELTRA_DRPR_2020_A {

class TXMLDescritor_t_gen : public TXMLDescritorGenerico<int> {};
using IXMLDescritor_t_gen = TXMLDescritor_t_gen;
class TXMLDescritorContabil_t_gen : public TXMLComMesExercicio<TXMLDescritor_t_gen> {};
using IXMLDescritorContabil_t_gen = TXMLDescritorContabil_t_gen;

// Predicted and received totals of one revenue kind.
class TXMLValoresDRPR : public TXMLNode {
public:
    XML_TEXTO(ValorTotalPrevisto, "ValorTotalPrevisto")
    XML_TEXTO(ValorTotalRecebido, "ValorTotalRecebido")
};
using IXMLValoresDRPR = TXMLValoresDRPR;

// Valores reaches any of the six revenue kinds through a runtime string, so a caller can loop over
// element names such as "Parcelamentos" instead of calling six accessors. To reach a kind, the
// string has to match its element name exactly as quoted in the XML_NO lines.
class TXMLReceitasPrevidenciarias_t : public TXMLNode {
public:
    XML_NO(TXMLValoresDRPR, ContribuicoesPatronais, "ContribuicoesPatronais")
    XML_NO(TXMLValoresDRPR, ContribuicoesdeServidores, "ContribuicoesdeServidores")
    XML_NO(TXMLValoresDRPR, Parcelamentos, "Parcelamentos")
    XML_NO(TXMLValoresDRPR, AportesparaEquacionamento, "AportesparaEquacionamento")
    XML_NO(TXMLValoresDRPR, AportesparaCobertura, "AportesparaCobertura")
    XML_NO(TXMLValoresDRPR, CompensacaoPrevidenciaria, "CompensacaoPrevidenciaria")
    XML_TEXTO(Observacao, "Observacao")
    // The pair of a revenue kind by its element name.
    TXMLValoresDRPR* Valores(const QString& elemento) { return LeNo<TXMLValoresDRPR>(elemento); }

protected:
    void AfterConstruction() override;
};
using IXMLReceitasPrevidenciarias_t = TXMLReceitasPrevidenciarias_t;

class TXMLDRPR_t : public TXMLNode {
public:
    XML_NO(TXMLDescritorContabil_t_gen, Descritor, "Descritor")
    XML_NO(TXMLReceitasPrevidenciarias_t, ReceitasPrevidenciarias, "ReceitasPrevidenciarias")

protected:
    void AfterConstruction() override;
};
using IXMLDRPR_t = TXMLDRPR_t;

} // namespace ZELTRA_DRPR_2020_A
