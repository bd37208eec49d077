/*
 * Declares the node classes of the investment-fund register, from the six parties up to the root
 * that holds the lists of fund inclusions and alterations. Each class pairs members with element
 * tags through node, text and integer macros. A class declares AfterConstruction only where it has
 * node children whose factories must be registered. Inclusion and alteration both derive from
 * TXMLItemFundo, so code can read their shared fields through that base. Only the inclusion nests
 * a full Fundo node.
 */
#pragma once
// Element tree of the register of the pension institute's investment funds, root
// `CadastrosFundosInvestimento`.
#include "bindings/TXMLTiposComuns.h"

namespace ZELTRA_CADASTRO_FUNDOS_INVESTIMENTO_2022_A {

// The descriptor types are declared inside this namespace, built from the generic descriptor and
// the month/exercise template. They stay distinct from the same-named descriptors of the other
// registers.
class TXMLDescritor_t_gen : public TXMLDescritorGenerico<int> {};
using IXMLDescritor_t_gen = TXMLDescritor_t_gen;
class TXMLDescritorContabil_t_gen : public TXMLComMesExercicio<TXMLDescritor_t_gen> {};
using IXMLDescritorContabil_t_gen = TXMLDescritorContabil_t_gen;

// CNPJ and CPF are separate empty subclasses of one generic document type. Each tag can therefore
// be registered with its own factory while both share the same behaviour.
class TXMLCNPJ_t_gen : public TXMLDocumentoGenerico {};
using IXMLCNPJ_t_gen = TXMLCNPJ_t_gen;
class TXMLCPF_t_gen : public TXMLDocumentoGenerico {};
using IXMLCPF_t_gen = TXMLCPF_t_gen;

// The six parties; custodian, manager and administrator also carry their assets.
class TXMLCustodiante_t : public TXMLNode {
public:
    // Only the node-typed member gets a factory in AfterConstruction; the text and integer members
    // are not registered there.
    XML_NO(TXMLCNPJ_t_gen, CNPJCustodiante, "CNPJCustodiante")
    XML_TEXTO(NomeCustodiante, "NomeCustodiante")
    XML_TEXTO(TotalPatrimonioCustodiante, "TotalPatrimonioCustodiante")
    XML_INTEIRO(TempoAtuacaoCustodiante, "TempoAtuacaoCustodiante")

protected:
    void AfterConstruction() override;
};
class TXMLCorretora_t : public TXMLNode {
public:
    XML_NO(TXMLCNPJ_t_gen, CNPJCorretora, "CNPJCorretora")
    XML_TEXTO(NomeCorretora, "NomeCorretora")
    XML_INTEIRO(TempoAtuacaoCorretora, "TempoAtuacaoCorretora")

protected:
    void AfterConstruction() override;
};
class TXMLConsultoria_t : public TXMLNode {
public:
    XML_NO(TXMLCNPJ_t_gen, CNPJConsultoria, "CNPJConsultoria")
    XML_TEXTO(NomeConsultoria, "NomeConsultoria")
    XML_INTEIRO(TempoAtuacaoConsultoria, "TempoAtuacaoConsultoria")

protected:
    void AfterConstruction() override;
};
class TXMLGestor_t : public TXMLNode {
public:
    // Both a CPF member and a CNPJ member are declared and both tags are registered. Nothing in
    // this class picks one over the other.
    XML_NO(TXMLCPF_t_gen, CPFGestor, "CPFGestor")
    XML_NO(TXMLCNPJ_t_gen, CNPJGestor, "CNPJGestor")
    XML_TEXTO(NomeGestor, "NomeGestor")
    XML_TEXTO(TotalPatrimonioGestor, "TotalPatrimonioGestor")
    XML_INTEIRO(TempoAtuacaoGestor, "TempoAtuacaoGestor")

protected:
    void AfterConstruction() override;
};
class TXMLAdministradora_t : public TXMLNode {
public:
    XML_NO(TXMLCNPJ_t_gen, CNPJAdministradora, "CNPJAdministradora")
    XML_TEXTO(NomeAdministradora, "NomeAdministradora")
    XML_TEXTO(TotalPatrimonioAdministradora, "TotalPatrimonioAdministradora")
    XML_INTEIRO(TempoAtuacaoAdministradora, "TempoAtuacaoAdministradora")

protected:
    void AfterConstruction() override;
};
class TXMLDistribuidor_t : public TXMLNode {
public:
    XML_NO(TXMLCNPJ_t_gen, CNPJDistribuidor, "CNPJDistribuidor")
    XML_TEXTO(NomeDistribuidor, "NomeDistribuidor")
    XML_INTEIRO(TempoAtuacaoDistribuidor, "TempoAtuacaoDistribuidor")

protected:
    void AfterConstruction() override;
};
using IXMLCustodiante_t = TXMLCustodiante_t;
using IXMLCorretora_t = TXMLCorretora_t;
using IXMLConsultoria_t = TXMLConsultoria_t;
using IXMLGestor_t = TXMLGestor_t;
using IXMLAdministradora_t = TXMLAdministradora_t;
using IXMLDistribuidor_t = TXMLDistribuidor_t;

class TXMLFundo_t : public TXMLNode {
public:
    XML_NO(TXMLCNPJ_t_gen, CNPJFundo, "CNPJFundo")
    XML_VALOR(QString, SELIC, "SELIC")
    XML_TEXTO(Imovel, "Imovel")
    XML_TEXTO(NomeFundo, "NomeFundo")

protected:
    void AfterConstruction() override;
};
using IXMLFundo_t = TXMLFundo_t;

// What an inclusion and an alteration share, in schema order around their own elements.
class TXMLItemFundo : public TXMLNode {
public:
    // Amounts and percentages such as PatrimonioLiquido and PercentualInvestido are held as text,
    // not numbers. Codigo, the shareholder count and the terms in days or years are integers.
    XML_INTEIRO(Codigo, "Codigo")
    XML_NO(TXMLCustodiante_t, Custodiante, "Custodiante")
    XML_NO(TXMLCorretora_t, Corretora, "Corretora")
    XML_NO(TXMLConsultoria_t, Consultoria, "Consultoria")
    XML_NO(TXMLGestor_t, Gestor, "Gestor")
    XML_NO(TXMLAdministradora_t, Administradora, "Administradora")
    XML_NO(TXMLDistribuidor_t, Distribuidor, "Distribuidor")
    XML_INTEIRO(Enquadramento, "Enquadramento")
    XML_TEXTO(LimitePercentualCMN, "LimitePercentualCMN")
    XML_TEXTO(PercentualInvestido, "PercentualInvestido")
    XML_TEXTO(PercentualAutorizado, "PercentualAutorizado")
    XML_TEXTO(PatrimonioLiquido, "PatrimonioLiquido")
    XML_TEXTO(Moeda, "Moeda")
    XML_INTEIRO(QuantidadeCotistas, "QuantidadeCotistas")
    XML_INTEIRO(PrazoResgateDias, "PrazoResgateDias")
    XML_INTEIRO(PrazoResgateAnos, "PrazoResgateAnos")
    XML_TEXTO(PrazoResgateData, "PrazoResgateData")
    XML_TEXTO(PrazoResgateIndefinido, "PrazoResgateIndefinido")
    XML_TEXTO(Observacao, "Observacao")

protected:
    void AfterConstruction() override;
};

class TXMLCadastroFundoInvestimento_t : public TXMLItemFundo {
public:
    // Only an inclusion carries the Fundo node and the initial investment values, added on top of
    // the shared item fields.
    XML_NO(TXMLFundo_t, Fundo, "Fundo")
    XML_TEXTO(DataAplicacaoInicial, "DataAplicacaoInicial")
    XML_TEXTO(ValorAplicacaoInicial, "ValorAplicacaoInicial")
    XML_TEXTO(QuantidadeInicialCotas, "QuantidadeInicialCotas")
    XML_TEXTO(ValorInicialUnitarioCota, "ValorInicialUnitarioCota")

protected:
    void AfterConstruction() override;
};
using IXMLCadastroFundoInvestimento_t = TXMLCadastroFundoInvestimento_t;
using TXMLCadastroFundoInvestimento_tList = TXMLNodeCollectionDe<TXMLCadastroFundoInvestimento_t>;
using IXMLCadastroFundoInvestimento_tList = TXMLCadastroFundoInvestimento_tList;

class TXMLAlteracaoCadastroFundoInvestimento_t : public TXMLItemFundo {
public:
    // An alteration names the fund by a text member only, with no nested Fundo node.
    XML_TEXTO(NomeFundo, "NomeFundo")
};
using IXMLAlteracaoCadastroFundoInvestimento_t = TXMLAlteracaoCadastroFundoInvestimento_t;
using TXMLAlteracaoCadastroFundoInvestimento_tList =
    TXMLNodeCollectionDe<TXMLAlteracaoCadastroFundoInvestimento_t>;
using IXMLAlteracaoCadastroFundoInvestimento_tList = TXMLAlteracaoCadastroFundoInvestimento_tList;

class TXMLCadastrosFundosInvestimento_t : public TXMLNode {
public:
    XML_NO(TXMLDescritorContabil_t_gen, Descritor, "Descritor")
    TXMLCadastroFundoInvestimento_tList* CadastroFundoInvestimento() const { return inclusoes_; }
    TXMLAlteracaoCadastroFundoInvestimento_tList* AlteracaoCadastroFundoInvestimento() const {
        return alteracoes_;
    }

protected:
    void AfterConstruction() override;

private:
    // inclusoes_ backs CadastroFundoInvestimento() and alteracoes_ backs
    // AlteracaoCadastroFundoInvestimento(). Both start as null.
    TXMLCadastroFundoInvestimento_tList* inclusoes_ = nullptr;
    TXMLAlteracaoCadastroFundoInvestimento_tList* alteracoes_ = nullptr;
};
using IXMLCadastrosFundosInvestimento_t = TXMLCadastrosFundosInvestimento_t;

} // namespace ZELTRA_CADASTRO_FUNDOS_INVESTIMENTO_2022_A
