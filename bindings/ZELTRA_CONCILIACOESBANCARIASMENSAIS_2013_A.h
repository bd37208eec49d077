/*
 * Declares the bank reconciliation tree. The root holds a descriptor, a text DeclaracaoNegativa
 * and a list of reconciliations. Each reconciliation holds an account node, two balances and four
 * lists of adjusting items that share one item class. Both the reconciliation and the root keep
 * their lists as pointers set in AfterConstruction and hand them out through accessors.
 */
#pragma once
// Element tree of the monthly bank reconciliations, root `ConciliacoesBancarias`.
#include "bindings/TXMLTiposComuns.h"

namespace ZELTRA_CONCILIACOESBANCARIASMENSAIS_2013_A {

// This descriptor takes QString as its template argument, where the other registers shown here use
// int.
class TXMLDescritor_t_gen : public TXMLDescritorGenerico<QString> {};
using IXMLDescritor_t_gen = TXMLDescritor_t_gen;
class TXMLDescritorContabil_t_gen : public TXMLComMesExercicio<TXMLDescritor_t_gen> {};
using IXMLDescritorContabil_t_gen = TXMLDescritorContabil_t_gen;

class TXMLContaCorrenteBancaria_t_gen : public TXMLNode {
public:
    XML_TEXTO(Banco, "gen:Banco")
    XML_TEXTO(Agencia, "gen:Agencia")
    XML_TEXTO(DVAgencia, "gen:DVAgencia")
    XML_TEXTO(ContaCorrente, "gen:ContaCorrente")
    XML_TEXTO(DVContaCorrente, "gen:DVContaCorrente")
};
using IXMLContaCorrenteBancaria_t_gen = TXMLContaCorrenteBancaria_t_gen;

// An adjusting item; its element name is its list's item tag.
class TXMLEventoAjuste_t : public TXMLNode {
public:
    XML_TEXTO(Historico, "Historico")
    XML_TEXTO(Data, "Data")
    XML_TEXTO(Valor, "Valor")
};
using IXMLEventoAjuste_t = TXMLEventoAjuste_t;
using TXMLEventoAjuste_tList = TXMLNodeCollectionDe<TXMLEventoAjuste_t>;
using IXMLEventoAjuste_tList = TXMLEventoAjuste_tList;

class TXMLConciliacao_t : public TXMLNode {
public:
    XML_NO(TXMLContaCorrenteBancaria_t_gen, DomicilioBancario, "DomicilioBancario")
    XML_TEXTO(SaldoBanco, "SaldoBanco")
    XML_TEXTO(SaldoContabil, "SaldoContabil")
    TXMLEventoAjuste_tList* ValoresCredContabNaoBanco() const { return ajustes_[0]; }
    TXMLEventoAjuste_tList* ValoresDebContabNaoBanco() const { return ajustes_[1]; }
    TXMLEventoAjuste_tList* ValoresCredBancoNaoContab() const { return ajustes_[2]; }
    TXMLEventoAjuste_tList* ValoresDebBancoNaoContab() const { return ajustes_[3]; }

protected:
    void AfterConstruction() override;

private:
    // The array is value-initialised to null pointers, and its length of 4 must equal the number
    // of tags in the table that fills it.
    TXMLEventoAjuste_tList* ajustes_[4] = {};
};
using IXMLConciliacao_t = TXMLConciliacao_t;
using TXMLConciliacao_tList = TXMLNodeCollectionDe<TXMLConciliacao_t>;
using IXMLConciliacao_tList = TXMLConciliacao_tList;

class TXMLConciliacoesBancarias_t : public TXMLNode {
public:
    XML_NO(TXMLDescritorContabil_t_gen, Descritor, "Descritor")
    XML_TEXTO(DeclaracaoNegativa, "DeclaracaoNegativa")
    TXMLConciliacao_tList* Conciliacao() const { return conciliacao_; }

protected:
    void AfterConstruction() override;

private:
    TXMLConciliacao_tList* conciliacao_ = nullptr;
};
using IXMLConciliacoesBancarias_t = TXMLConciliacoesBancarias_t;

} // namespace ZELTRA_CONCILIACOESBANCARIASMENSAIS_2013_A
