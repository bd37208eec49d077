/*
 * Declares the nodes of the instalment-agreement document. The root holds a four-month descriptor,
 * a repeated list of agreements and a declaration text. Each agreement holds an integer number and
 * its balances, interest and received amounts as text. It also holds both a no-instalments
 * declaration text and a node listing the numbers of the paid instalments. SetValor writes any
 * amount by its element name through GravaTexto.
 */
#pragma once
// Element tree of the four-monthly movements of the instalment agreements with the pension regime, root
// `ParcelamentoscomRPPS` (the common writer prefixes it "fi:").
#include "bindings/TXMLTiposComuns.h"

namespace ZELTRA_PARCELAMENTOS_RPPS_2021_A {

class TXMLDescritor_t_gen : public TXMLDescritorGenerico<int> {};
using IXMLDescritor_t_gen = TXMLDescritor_t_gen;
class TXMLDescritorQuadrimestre_t_gen : public TXMLComMesExercicio<TXMLDescritor_t_gen> {};
using IXMLDescritorQuadrimestre_t_gen = TXMLDescritorQuadrimestre_t_gen;

// The numbers of the instalments paid in the period, items `NumeroParcela`.
class TXMLNumeroParcelasPagas_t : public TXMLNode {
public:
    // Returns the qint64 value list, which is nullptr until AfterConstruction creates it.
    TXMLListaValores<qint64>* NumeroParcela() const { return numeros_; }

protected:
    void AfterConstruction() override;

private:
    TXMLListaValores<qint64>* numeros_ = nullptr;
};
using IXMLNumeroParcelasPagas_t = TXMLNumeroParcelasPagas_t;

class TXMLParcelamentocomRPPS_t : public TXMLNode {
public:
    // NumerodoParcelamento is an integer element; all the amounts below it are text.
    XML_INTEIRO(NumerodoParcelamento, "NumerodoParcelamento")
    XML_TEXTO(SaldoAnterior, "SaldoAnterior")
    XML_TEXTO(JuroseAtualizacaoMonetaria, "JuroseAtualizacaoMonetaria")
    XML_TEXTO(ValorPrevistonoQuadrimestre, "ValorPrevistonoQuadrimestre")
    XML_TEXTO(JurosAtualizacaoMonetariaeMultaPrevistosnoQuadrimestre,
              "JurosAtualizacaoMonetariaeMultaPrevistosnoQuadrimestre")
    XML_TEXTO(ValorRecebidonoQuadrimestre, "ValorRecebidonoQuadrimestre")
    XML_TEXTO(JurosAtualizacaoMonetariaRecebidosnoQuadrimestre,
              "JurosAtualizacaoMonetariaRecebidosnoQuadrimestre")
    XML_TEXTO(JurosMultaemCasodeMoraRecebidosnoQuadrimestre, "JurosMultaemCasodeMoraRecebidosnoQuadrimestre")
    XML_TEXTO(DeclaracaoNaoHouveParcelasPagas, "DeclaracaoNaoHouveParcelasPagas")
    XML_NO(TXMLNumeroParcelasPagas_t, NumerodasParcelasPagasnoQuadrimestre,
           "NumerodasParcelasPagasnoQuadrimestre")
    XML_TEXTO(SaldodoParcelamentonoFinalnoQuadrimestre, "SaldodoParcelamentonoFinalnoQuadrimestre")
    XML_TEXTO(JuroseAtualizacaoMonetariaRelativosaoSaldodoParcelamento,
              "JuroseAtualizacaoMonetariaRelativosaoSaldodoParcelamento")
    XML_TEXTO(Observacao, "Observacao")
    // An amount by its element name.
    void SetValor(const QString& elemento, const QString& valor) { GravaTexto(elemento, valor); }

protected:
    void AfterConstruction() override;
};
using IXMLParcelamentocomRPPS_t = TXMLParcelamentocomRPPS_t;
using TXMLParcelamentocomRPPS_tList = TXMLNodeCollectionDe<TXMLParcelamentocomRPPS_t>;
using IXMLParcelamentocomRPPS_tList = TXMLParcelamentocomRPPS_tList;

// The repeated agreements are held in a collection member with its own getter, not an XML_LISTA
// member.
class TXMLParcelamentoscomRPPS_t : public TXMLNode {
public:
    XML_NO(TXMLDescritorQuadrimestre_t_gen, Descritor, "Descritor")
    TXMLParcelamentocomRPPS_tList* ParcelamentocomRPPS() const { return itens_; }
    XML_TEXTO(Declaracao, "Declaracao")

protected:
    void AfterConstruction() override;

private:
    // Stays nullptr until AfterConstruction creates the collection over the "ParcelamentocomRPPS"
    // children.
    TXMLParcelamentocomRPPS_tList* itens_ = nullptr;
};
using IXMLParcelamentoscomRPPS_t = TXMLParcelamentoscomRPPS_t;

} // namespace ZELTRA_PARCELAMENTOS_RPPS_2021_A
