#pragma once
// Shapes of the court's generic and auxiliary schemas that several binding units copy. Each unit
// derives its own classes from these, so that one name in two units stays two distinct types.
#include "bindings/TXMLNode.h"

// The header `Descritor`: five children in the generic namespace; the year's kind varies by schema.
template <class TAno> class TXMLDescritorGenerico : public TXMLNode {
public:
    XML_VALOR(TAno, AnoExercicio, "gen:AnoExercicio")
    XML_TEXTO(TipoDocumento, "gen:TipoDocumento")
    XML_INTEIRO(Entidade, "gen:Entidade")
    XML_TEXTO(Municipio, "gen:Municipio")
    XML_TEXTO(DataCriacaoXML, "gen:DataCriacaoXML")
};

// A header type derived from `Base` that adds the month after the five children.
template <class Base> class TXMLComMesExercicio : public Base {
public:
    XML_INTEIRO(MesExercicio, "gen:MesExercicio")
};

// Opening balance, credit and debit movements and closing balance, all text.
class TXMLMovimentoContabilGenerico : public TXMLNode {
public:
    XML_TEXTO(SaldoInicial, "SaldoInicial")
    XML_TEXTO(NatInicial, "NatInicial")
    XML_TEXTO(MovimentoCredito, "MovimentoCredito")
    XML_TEXTO(MovimentoDebito, "MovimentoDebito")
    XML_TEXTO(SaldoFinal, "SaldoFinal")
    XML_TEXTO(NatFinal, "NatFinal")
};

// A document number: the kind in the attribute `Tipo` and the number in `gen:Numero`.
class TXMLDocumentoGenerico : public TXMLNode {
public:
    XML_ATRIBUTO_TEXTO(Tipo)
    XML_TEXTO(Numero, "gen:Numero")
};

// Number and year of a commitment, agreement or contract.
template <class TAno> class TXMLNumeroAnoGenerico : public TXMLNode {
public:
    XML_TEXTO(Numero, "gen:Numero")
    XML_VALOR(TAno, Ano, "gen:Ano")
};

// One of four identifications; the unit's classes of them are the parameters.
template <class TCNPJ, class TCPF, class TEspecial, class TInscricao>
class TXMLIdentificacaoGenerica : public TXMLNode {
public:
    XML_NO(TCNPJ, CNPJ, "gen:CNPJ")
    XML_NO(TCPF, CPF, "gen:CPF")
    XML_NO(TEspecial, IdentificacaoEspecial, "gen:IdentificacaoEspecial")
    XML_NO(TInscricao, InscricaoGenerica, "gen:InscricaoGenerica")

protected:
    // Registered by local name; the accessors' prefixed names match it.
    void AfterConstruction() override {
        this->RegisterChildNodes({{"CNPJ", &FabricaNo<TCNPJ>},
                                  {"CPF", &FabricaNo<TCPF>},
                                  {"IdentificacaoEspecial", &FabricaNo<TEspecial>},
                                  {"InscricaoGenerica", &FabricaNo<TInscricao>}});
        TXMLNode::AfterConstruction();
    }
};

// Bidding that an expense comes from, in the auxiliary namespace.
class TXMLDespesaComLicitacaoGenerica : public TXMLNode {
public:
    XML_TEXTO(CodigoComLicitacao, "aux:CodigoComLicitacao")
    XML_TEXTO(NumeroLicitacao, "aux:NumeroLicitacao")
};

// The four document-number types of the generic schema and the identification that holds one of
// them, declared in the namespace of the unit that expands it.
#define XML_IDENTIFICACOES_GEN()                                                                             \
    class TXMLCNPJ_t_gen : public TXMLDocumentoGenerico {};                                                  \
    class TXMLCPF_t_gen : public TXMLDocumentoGenerico {};                                                   \
    class TXMLIdentificacaoEspecial_t_gen : public TXMLDocumentoGenerico {};                                 \
    class TXMLIdentificacaoInscricaoGenerica_t_gen : public TXMLDocumentoGenerico {};                        \
    class TXMLIdentificacao_t_gen                                                                            \
        : public TXMLIdentificacaoGenerica<TXMLCNPJ_t_gen, TXMLCPF_t_gen, TXMLIdentificacaoEspecial_t_gen,   \
                                           TXMLIdentificacaoInscricaoGenerica_t_gen> {};                     \
    using IXMLCNPJ_t_gen = TXMLCNPJ_t_gen;                                                                   \
    using IXMLCPF_t_gen = TXMLCPF_t_gen;                                                                     \
    using IXMLIdentificacaoEspecial_t_gen = TXMLIdentificacaoEspecial_t_gen;                                 \
    using IXMLIdentificacaoInscricaoGenerica_t_gen = TXMLIdentificacaoInscricaoGenerica_t_gen;               \
    using IXMLIdentificacao_t_gen = TXMLIdentificacao_t_gen;
