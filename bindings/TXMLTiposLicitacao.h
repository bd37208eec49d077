#pragma once
// What the element trees of the three bidding documents share beyond the runtime: accessors of
// 64-bit values and of lists kept since construction. The types themselves are copied into each
// unit from TiposComunsLicitacao.inc, so that one name in two units stays two distinct types.
#include "bindings/TXMLNode.h"

#define XML_INTEIRO64(Nome, Tag)                                                                             \
    qint64 Nome() {                                                                                          \
        return this->LeInteiro64(QStringLiteral(Tag));                                                       \
    }                                                                                                        \
    void Set##Nome(qint64 valor) {                                                                           \
        this->GravaInteiro64(QStringLiteral(Tag), valor);                                                    \
    }

// The read accessor of a list the node creates in its construction step (`Cria`).
#define XML_LISTA(Tipo, Nome)                                                                                \
public:                                                                                                      \
    Tipo* Nome() const {                                                                                     \
        return Nome##_;                                                                                      \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Tipo* Nome##_ = nullptr;                                                                                 \
                                                                                                             \
public:

// In a construction step: the list behind `XML_LISTA(Tipo, Nome)` under its item tag.
#define XML_CRIA_LISTA(Nome, ItemTag)                                                                        \
    Nome##_ =                                                                                                \
        this->template CreateCollection<std::remove_pointer_t<decltype(Nome##_)>>(QStringLiteral(ItemTag))

// A plain-value list type of its own in the unit that expands it: `TXML<Nome>` and `IXML<Nome>`.
#define XML_LISTA_VALORES(Nome, Valor)                                                                       \
    class TXML##Nome : public TXMLListaValores<Valor> {                                                      \
    public:                                                                                                  \
        using TXMLListaValores<Valor>::TXMLListaValores;                                                     \
    };                                                                                                       \
    using IXML##Nome = TXML##Nome;

// The interface of the node type `TXML<Nome>`, its list type `TXML<Nome>List` and that one's interface.
// Insert(i) of a list counts every child node of the parent, other elements and whitespace included.
#define XML_TIPO_LISTA(Nome)                                                                                 \
    using IXML##Nome = TXML##Nome;                                                                           \
    using TXML##Nome##List = TXMLNodeCollectionDe<TXML##Nome>;                                               \
    using IXML##Nome##List = TXML##Nome##List;

// The interface of the node type `TXML<Nome>`.
#define XML_INTERFACE(Nome) using IXML##Nome = TXML##Nome;
