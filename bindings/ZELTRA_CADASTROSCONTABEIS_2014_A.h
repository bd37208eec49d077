/*
 * Declares the accounting registers document: a root with a header and one ListaCadastros node,
 * whose nine collections each hold the items of one register. Every register item ends with an
 * OperacaoCadastro text field. Small gen and aux types come first. The CAD_LISTA macro then adds
 * the interface alias and list types for the nine item classes once all of them are declared.
 * Collections are made in AfterConstruction, so their accessors return null until it runs.
 */
#pragma once
// Element tree of the monthly accounting registers, root `CadastrosContabeis`.
#include "bindings/TXMLTiposComuns.h"

namespace ZELTRA_CADASTROSCONTABEIS_2014_A {

// Adds nothing to TXMLDescritorGenerico<int>, whereas the balances header adds a reference year.
class TXMLDescritor_t_gen : public TXMLDescritorGenerico<int> {};
using IXMLDescritor_t_gen = TXMLDescritor_t_gen;

XML_IDENTIFICACOES_GEN()

// A creditor's identification: no generic inscription, and its children registered by prefixed name.
class TXMLIdentificacaoIndividual_t_gen : public TXMLNode {
public:
    // These tags match the gen: keys the .cpp registers, so the lookup names and the registration
    // names are the same strings.
    XML_NO(TXMLCNPJ_t_gen, CNPJ, "gen:CNPJ")
    XML_NO(TXMLCPF_t_gen, CPF, "gen:CPF")
    XML_NO(TXMLIdentificacaoEspecial_t_gen, IdentificacaoEspecial, "gen:IdentificacaoEspecial")

protected:
    void AfterConstruction() override;
};
using IXMLIdentificacaoIndividual_t_gen = TXMLIdentificacaoIndividual_t_gen;

// Address fields are asked for under gen:, while the telephone and bank account below use bare
// tags.
class TXMLEndereco_t_gen : public TXMLNode {
public:
    XML_TEXTO(Logradouro, "gen:Logradouro")
    XML_TEXTO(Bairro, "gen:Bairro")
    XML_TEXTO(Cidade, "gen:Cidade")
    XML_TEXTO(UF, "gen:UF")
    XML_TEXTO(CEP, "gen:CEP")
};
using IXMLEndereco_t_gen = TXMLEndereco_t_gen;

class TXMLTelefone_t_gen : public TXMLNode {
public:
    XML_TEXTO(DDD, "DDD")
    XML_TEXTO(Numero, "Numero")
};
using IXMLTelefone_t_gen = TXMLTelefone_t_gen;

// The creditor's account list uses ContaCorrente as its item tag as well, so each item element
// holds a text child of the same name.
class TXMLContaCorrenteBancaria_t_gen : public TXMLNode {
public:
    XML_TEXTO(Banco, "Banco")
    XML_TEXTO(Agencia, "Agencia")
    XML_TEXTO(DVAgencia, "DVAgencia")
    XML_TEXTO(ContaCorrente, "ContaCorrente")
    XML_TEXTO(DVContaCorrente, "DVContaCorrente")
};
using IXMLContaCorrenteBancaria_t_gen = TXMLContaCorrenteBancaria_t_gen;
using TXMLContaCorrenteBancaria_t_genList = TXMLNodeCollectionDe<TXMLContaCorrenteBancaria_t_gen>;
using IXMLContaCorrenteBancaria_t_genList = TXMLContaCorrenteBancaria_t_genList;

// Three empty subclasses of one generic number type. Having separate types lets each registration
// name which number it builds, while the fields stay shared.
class TXMLNumeroEmpenho_t_gen : public TXMLNumeroAnoGenerico<int> {};
class TXMLNumeroContrato_t_gen : public TXMLNumeroAnoGenerico<int> {};
class TXMLNumeroConvenio_t_gen : public TXMLNumeroAnoGenerico<int> {};
using IXMLNumeroEmpenho_t_gen = TXMLNumeroEmpenho_t_gen;
using IXMLNumeroContrato_t_gen = TXMLNumeroContrato_t_gen;
using IXMLNumeroConvenio_t_gen = TXMLNumeroConvenio_t_gen;

class TXMLLegislacao_t_aux : public TXMLNode {
public:
    // Tipo is read as an integer attribute of the Legislacao element rather than as a child;
    // Numero carries the aux: prefix.
    XML_ATRIBUTO_INTEIRO(Tipo)
    XML_TEXTO(Numero, "aux:Numero")
};
using IXMLLegislacao_t_aux = TXMLLegislacao_t_aux;

// Adds nothing to TXMLDespesaComLicitacaoGenerica; it gives the shared type the aux name that
// ContratoInicial registers.
class TXMLDespesaComLicitacao_t_aux : public TXMLDespesaComLicitacaoGenerica {};
using IXMLDespesaComLicitacao_t_aux = TXMLDespesaComLicitacao_t_aux;

// Like TXMLDomicilioBancario_t, this class has no node children, so it has no AfterConstruction.
// Its interface alias comes from CAD_LISTA below.
class TXMLCodigoAplicacao_t : public TXMLNode {
public:
    XML_TEXTO(CodigoAplicacaoFixo, "CodigoAplicacaoFixo")
    XML_TEXTO(CodigoAplicacaoVariavel, "CodigoAplicacaoVariavel")
    XML_TEXTO(CodigoAplicacaoFixoFUNDEB, "CodigoAplicacaoFixoFUNDEB")
    XML_TEXTO(CodigoAplicacaoVariavelFUNDEB, "CodigoAplicacaoVariavelFUNDEB")
    XML_TEXTO(NomeCodigoAplicacao, "NomeCodigoAplicacao")
    XML_TEXTO(OperacaoCadastro, "OperacaoCadastro")
};

class TXMLDomicilioBancario_t : public TXMLNode {
public:
    // TipoContaCorrente is the only integer here. CodigoAplicacao is a text field, not the
    // CodigoAplicacao_t register item.
    XML_TEXTO(CodigoBanco, "CodigoBanco")
    XML_TEXTO(CodigoAgencia, "CodigoAgencia")
    XML_TEXTO(DVCodigoAgencia, "DVCodigoAgencia")
    XML_TEXTO(NomeAgencia, "NomeAgencia")
    XML_TEXTO(ContaCorrente, "ContaCorrente")
    XML_TEXTO(DVContaCorrente, "DVContaCorrente")
    XML_INTEIRO(TipoContaCorrente, "TipoContaCorrente")
    XML_TEXTO(NomeContaCorrente, "NomeContaCorrente")
    XML_TEXTO(CodigoFonteRecursos, "CodigoFonteRecursos")
    XML_TEXTO(CodigoAplicacao, "CodigoAplicacao")
    XML_TEXTO(OperacaoCadastro, "OperacaoCadastro")
};

// The register `CredorFornecedorDevedor`.
class TXMLCredor_t : public TXMLNode {
public:
    // The account list has a hand-written accessor among the macro members because it returns
    // contaCorrente_, which AfterConstruction creates; before that it returns null.
    XML_NO(TXMLIdentificacaoIndividual_t_gen, Identificacao, "Identificacao")
    XML_TEXTO(Nome, "Nome")
    XML_NO(TXMLEndereco_t_gen, Endereco, "Endereco")
    XML_NO(TXMLTelefone_t_gen, Telefone, "Telefone")
    XML_TEXTO(Fornecimento, "Fornecimento")
    TXMLContaCorrenteBancaria_t_genList* ContaCorrente() const { return contaCorrente_; }
    XML_TEXTO(OperacaoCadastro, "OperacaoCadastro")

protected:
    void AfterConstruction() override;

private:
    // Null until AfterConstruction creates the collection.
    TXMLContaCorrenteBancaria_t_genList* contaCorrente_ = nullptr;
};

// A creditor known by a generic inscription.
class TXMLInscricaoGenerica_t : public TXMLNode {
public:
    // The generic inscription stands where the creditor register has its individual
    // identification.
    XML_NO(TXMLIdentificacaoInscricaoGenerica_t_gen, InscricaoGenerica, "InscricaoGenerica")
    XML_TEXTO(Nome, "Nome")
    XML_TEXTO(OperacaoCadastro, "OperacaoCadastro")

protected:
    void AfterConstruction() override;
};

class TXMLHistoricoEmpenho_t : public TXMLNode {
public:
    // UnidadeOrcamentaria and UnidadeExecutora are integers, while the empenho and contract
    // numbers are nodes registered in the .cpp.
    XML_NO(TXMLNumeroEmpenho_t_gen, NumeroEmpenho, "NumeroEmpenho")
    XML_INTEIRO(UnidadeOrcamentaria, "UnidadeOrcamentaria")
    XML_INTEIRO(UnidadeExecutora, "UnidadeExecutora")
    XML_NO(TXMLNumeroContrato_t_gen, NumeroContrato, "NumeroContrato")
    XML_TEXTO(NumeroProcessoNoOrgao, "NumeroProcessoNoOrgao")
    XML_TEXTO(Historico, "Historico")
    XML_TEXTO(OperacaoCadastro, "OperacaoCadastro")

protected:
    void AfterConstruction() override;
};

class TXMLConvenioInicial_t : public TXMLNode {
public:
    // Amounts and dates stay as text. IdentificacaoFavorecido uses the generic identification
    // type, unlike the creditor's.
    XML_NO(TXMLNumeroConvenio_t_gen, Numero, "Numero")
    XML_TEXTO(TipoConvenio, "TipoConvenio")
    XML_TEXTO(OrgaoConcedente, "OrgaoConcedente")
    XML_TEXTO(FonteRecursos, "FonteRecursos")
    XML_TEXTO(CodigoAplicacao, "CodigoAplicacao")
    XML_NO(TXMLIdentificacao_t_gen, IdentificacaoFavorecido, "IdentificacaoFavorecido")
    XML_NO(TXMLLegislacao_t_aux, Legislacao, "Legislacao")
    XML_TEXTO(NumeroProcessoNoOrgao, "NumeroProcessoNoOrgao")
    XML_TEXTO(DataAssinatura, "DataAssinatura")
    XML_TEXTO(DataTermino, "DataTermino")
    XML_TEXTO(Objeto, "Objeto")
    XML_TEXTO(ValorConvenioInicial, "ValorConvenioInicial")
    XML_TEXTO(OperacaoCadastro, "OperacaoCadastro")

protected:
    void AfterConstruction() override;
};

class TXMLTermosAditivosConvenio_t : public TXMLNode {
public:
    // NumeroTermo is text with a separate integer AnoEmissao, while the amended agreement is
    // referred to through TXMLNumeroConvenio_t_gen.
    XML_TEXTO(NumeroTermo, "NumeroTermo")
    XML_INTEIRO(AnoEmissao, "AnoEmissao")
    XML_NO(TXMLNumeroConvenio_t_gen, NumeroConvenio, "NumeroConvenio")
    XML_TEXTO(DescricaoAlteracao, "DescricaoAlteracao")
    XML_TEXTO(DataAssinatura, "DataAssinatura")
    XML_TEXTO(ValorTermoAditivoConvenio, "ValorTermoAditivoConvenio")
    XML_TEXTO(OperacaoCadastro, "OperacaoCadastro")

protected:
    void AfterConstruction() override;
};

class TXMLContratoInicial_t : public TXMLNode {
public:
    // DespesaComLicitacao is a node while DespesaSemLicitacao is text; TipoContratacao is the only
    // integer.
    XML_NO(TXMLNumeroContrato_t_gen, Numero, "Numero")
    XML_INTEIRO(TipoContratacao, "TipoContratacao")
    XML_NO(TXMLIdentificacao_t_gen, IdentificacaoContratado, "IdentificacaoContratado")
    XML_TEXTO(NumeroProcessoNoOrgao, "NumeroProcessoNoOrgao")
    XML_TEXTO(Objeto, "Objeto")
    XML_TEXTO(ValorGarantia, "ValorGarantia")
    XML_TEXTO(DataAssinatura, "DataAssinatura")
    XML_TEXTO(DataTermino, "DataTermino")
    XML_TEXTO(ValorContratoInicial, "ValorContratoInicial")
    XML_NO(TXMLDespesaComLicitacao_t_aux, DespesaComLicitacao, "DespesaComLicitacao")
    XML_TEXTO(DespesaSemLicitacao, "DespesaSemLicitacao")
    XML_TEXTO(OperacaoCadastro, "OperacaoCadastro")

protected:
    void AfterConstruction() override;
};

class TXMLTermosAditivosContrato_t : public TXMLNode {
public:
    // Same layout as the agreement amendment, with the contract number type in place of the
    // agreement's.
    XML_TEXTO(NumeroTermo, "NumeroTermo")
    XML_INTEIRO(AnoEmissao, "AnoEmissao")
    XML_NO(TXMLNumeroContrato_t_gen, NumeroContrato, "NumeroContrato")
    XML_TEXTO(DescricaoAlteracao, "DescricaoAlteracao")
    XML_TEXTO(DataAssinatura, "DataAssinatura")
    XML_TEXTO(ValorTermoAditivoContrato, "ValorTermoAditivoContrato")
    XML_TEXTO(OperacaoCadastro, "OperacaoCadastro")

protected:
    void AfterConstruction() override;
};

// For each item class this adds the IXML alias of the item, plus the TXMLNodeCollectionDe list
// type and its IXML alias. It is expanded only after all nine classes are declared and is
// undefined straight after, so the macro name does not reach files that include this header.
#define CAD_LISTA(Item)                                                                                      \
    using IXML##Item = TXML##Item;                                                                           \
    using TXML##Item##List = TXMLNodeCollectionDe<TXML##Item>;                                               \
    using IXML##Item##List = TXML##Item##List;
CAD_LISTA(CodigoAplicacao_t)
CAD_LISTA(DomicilioBancario_t)
CAD_LISTA(Credor_t)
CAD_LISTA(InscricaoGenerica_t)
CAD_LISTA(HistoricoEmpenho_t)
CAD_LISTA(ConvenioInicial_t)
CAD_LISTA(TermosAditivosConvenio_t)
CAD_LISTA(ContratoInicial_t)
CAD_LISTA(TermosAditivosContrato_t)
#undef CAD_LISTA

// Nine registers, each a list whose item tag is the register's element name.
class TXMLListaCadastros_t : public TXMLNode {
public:
    // Each getter returns the pointer AfterConstruction set, or null before that.
    // CredorFornecedorDevedor() is named for the element, while its field is credor_.
    TXMLCodigoAplicacao_tList* CodigoAplicacao() const { return codigoAplicacao_; }
    TXMLDomicilioBancario_tList* DomicilioBancario() const { return domicilioBancario_; }
    TXMLCredor_tList* CredorFornecedorDevedor() const { return credor_; }
    TXMLInscricaoGenerica_tList* InscricaoGenerica() const { return inscricaoGenerica_; }
    TXMLHistoricoEmpenho_tList* HistoricoEmpenho() const { return historicoEmpenho_; }
    TXMLConvenioInicial_tList* ConvenioInicial() const { return convenioInicial_; }
    TXMLTermosAditivosConvenio_tList* TermosAditivosConvenio() const { return termosConvenio_; }
    TXMLContratoInicial_tList* ContratoInicial() const { return contratoInicial_; }
    TXMLTermosAditivosContrato_tList* TermosAditivosContrato() const { return termosContrato_; }

protected:
    void AfterConstruction() override;

private:
    // All nine are assigned in AfterConstruction.
    TXMLCodigoAplicacao_tList* codigoAplicacao_ = nullptr;
    TXMLDomicilioBancario_tList* domicilioBancario_ = nullptr;
    TXMLCredor_tList* credor_ = nullptr;
    TXMLInscricaoGenerica_tList* inscricaoGenerica_ = nullptr;
    TXMLHistoricoEmpenho_tList* historicoEmpenho_ = nullptr;
    TXMLConvenioInicial_tList* convenioInicial_ = nullptr;
    TXMLTermosAditivosConvenio_tList* termosConvenio_ = nullptr;
    TXMLContratoInicial_tList* contratoInicial_ = nullptr;
    TXMLTermosAditivosContrato_tList* termosContrato_ = nullptr;
};
using IXMLListaCadastros_t = TXMLListaCadastros_t;

// Neither child is a list; the nine repeated registers are reached through ListaCadastros.
class TXMLCadastrosContabeis_t : public TXMLNode {
public:
    XML_NO(TXMLDescritor_t_gen, Descritor, "Descritor")
    XML_NO(TXMLListaCadastros_t, ListaCadastros, "ListaCadastros")

protected:
    void AfterConstruction() override;
};
using IXMLCadastrosContabeis_t = TXMLCadastrosContabeis_t;

} // namespace ZELTRA_CADASTROSCONTABEIS_2014_A
