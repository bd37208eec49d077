/*
 * Wires the instalment-agreement tree. Each node registers its structured children's factories,
 * creates its collections, and then calls TXMLNode::AfterConstruction last.
 */
#include "bindings/ZELTRA_PARCELAMENTOS_RPPS_2021_A.h"

namespace ZELTRA_PARCELAMENTOS_RPPS_2021_A {

void TXMLNumeroParcelasPagas_t::AfterConstruction() {
    // The paid instalment numbers are plain qint64 values in a list over "NumeroParcela", so they
    // need no child factory.
    numeros_ = CreateCollection<TXMLListaValores<qint64>>(QStringLiteral("NumeroParcela"));
    TXMLNode::AfterConstruction();
}

void TXMLParcelamentocomRPPS_t::AfterConstruction() {
    RegisterChildNode(QStringLiteral("NumerodasParcelasPagasnoQuadrimestre"),
                      &FabricaNo<TXMLNumeroParcelasPagas_t>);
    TXMLNode::AfterConstruction();
}

void TXMLParcelamentoscomRPPS_t::AfterConstruction() {
    RegisterChildNodes({{"Descritor", &FabricaNo<TXMLDescritorQuadrimestre_t_gen>},
                        {"ParcelamentocomRPPS", &FabricaNo<TXMLParcelamentocomRPPS_t>}});
    itens_ = CreateCollection<TXMLParcelamentocomRPPS_tList>(QStringLiteral("ParcelamentocomRPPS"));
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA_PARCELAMENTOS_RPPS_2021_A
