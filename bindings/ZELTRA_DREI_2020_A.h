/*
 * Declares the DREI tree: a root holding a quarterly descriptor and one RentabilidadeEvolucao node
 * whose figures are text children. Each figure has a typed getter and setter from XML_TEXTO.
 * SetFigura writes any text child by its element name instead, so figures can be filled from names
 * held as data.
 */
#pragma once
// Element tree of the quarterly investment-return statement, root `DREI`.
#include "bindings/TXMLTiposComuns.h"

namespace ZELTRA_DREI_2020_A {

// Descriptor with an int parameter, unlike the current-accounts descriptor, which uses QString.
class TXMLDescritor_t_gen : public TXMLDescritorGenerico<int> {};
using IXMLDescritor_t_gen = TXMLDescritor_t_gen;
class TXMLDescritorTrimestre_t_gen : public TXMLComMesExercicio<TXMLDescritor_t_gen> {};
using IXMLDescritorTrimestre_t_gen = TXMLDescritorTrimestre_t_gen;

class TXMLRentabilidadeEvolucao_t : public TXMLNode {
public:
    XML_TEXTO(RentabilidadeAcumuladaAteoTrimestre, "RentabilidadeAcumuladaAteoTrimestre")
    XML_TEXTO(DataUltimaAvaliacaoAtuarial, "DataUltimaAvaliacaoAtuarial")
    XML_TEXTO(MetaRentabilidadeUltimaAvaliacaoAtuarialSemInflacao,
              "MetaRentabilidadeUltimaAvaliacaoAtuarialSemInflacao")
    XML_TEXTO(InflacaoAcumuladaAteoTrimestre, "InflacaoAcumuladaAteoTrimestre")
    XML_TEXTO(Observacao, "Observacao")
    // A figure by its element name.
    void SetFigura(const QString& elemento, const QString& valor) { GravaTexto(elemento, valor); }
};
using IXMLRentabilidadeEvolucao_t = TXMLRentabilidadeEvolucao_t;

class TXMLDREI_t : public TXMLNode {
public:
    XML_NO(TXMLDescritorTrimestre_t_gen, Descritor, "Descritor")
    XML_NO(TXMLRentabilidadeEvolucao_t, RentabilidadeEvolucao, "RentabilidadeEvolucao")

protected:
    void AfterConstruction() override;
};
using IXMLDREI_t = TXMLDREI_t;

} // namespace ZELTRA_DREI_2020_A
