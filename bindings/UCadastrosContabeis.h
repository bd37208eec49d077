/*
 * Declares one class per element for the older registers and their parts. Leaf classes expose text
 * and integer children through XML_TEXTO and XML_INTEIRO. Composite classes add XML_NO children
 * and override AfterConstruction to register the classes those children are built as. Every XML_NO
 * name here has a matching RegisterChildNodes entry in the .cpp, so a new child element needs one
 * there as well. The root holds the Descritor and a TXMLListaCadastros_t, and every register
 * inside that list starts with an OperacaoCadastro text.
 */
#pragma once
// Element tree of the accounting registers in the older layout, root `CadastrosContabeis`: only the
// re-send registers document of another entity is built on it. Its types share names with the current
// layout's (ZELTRA_CADASTROSCONTABEIS_2014_A) but are their own.
#include "bindings/TXMLTiposComuns.h"

namespace UCadastrosContabeis {

// The header: the year is text, and there is no month.
class TXMLDescritor_t : public TXMLDescritorGenerico<QString> {};
using IXMLDescritor_t = TXMLDescritor_t;

// Four empty subclasses of the same generic document, which differ only as types, so
// TXMLIdentificacaoCadastral_t below receives four separate classes. Registers use
// TXMLIdentificacaoInscricaoGenerica_t directly for their InscricaoGenerica child.
class TXMLCNPJ_t : public TXMLDocumentoGenerico {};
class TXMLCPF_t : public TXMLDocumentoGenerico {};
class TXMLIdentificacaoEspecial_t : public TXMLDocumentoGenerico {};
class TXMLInscricaoGenericaDoc_t : public TXMLDocumentoGenerico {};
class TXMLIdentificacaoInscricaoGenerica_t : public TXMLDocumentoGenerico {};
using IXMLCNPJ_t = TXMLCNPJ_t;
using IXMLCPF_t = TXMLCPF_t;
using IXMLIdentificacaoEspecial_t = TXMLIdentificacaoEspecial_t;
using IXMLInscricaoGenericaDoc_t = TXMLInscricaoGenericaDoc_t;
using IXMLIdentificacaoInscricaoGenerica_t = TXMLIdentificacaoInscricaoGenerica_t;

// Identifies a party from the four document classes above, in the order CNPJ, CPF, special,
// generic inscription. It is used for Identificacao, IdentificacaoFavorecido and
// IdentificacaoContratado.
class TXMLIdentificacaoCadastral_t
    : public TXMLIdentificacaoGenerica<TXMLCNPJ_t, TXMLCPF_t, TXMLIdentificacaoEspecial_t,
                                       TXMLInscricaoGenericaDoc_t> {};
using IXMLIdentificacaoCadastral_t = TXMLIdentificacaoCadastral_t;

// All address parts are text, and unlike the register fields their element names carry the gen:
// prefix.
class TXMLEndereco_t : public TXMLNode {
public:
    XML_TEXTO(Logradouro, "gen:Logradouro")
    XML_TEXTO(Bairro, "gen:Bairro")
    XML_TEXTO(Cidade, "gen:Cidade")
    XML_TEXTO(UF, "gen:UF")
    XML_TEXTO(CEP, "gen:CEP")
};
using IXMLEndereco_t = TXMLEndereco_t;

class TXMLTelefone_t : public TXMLNode {
public:
    XML_TEXTO(DDD, "gen:DDD")
    XML_TEXTO(Numero, "gen:Numero")
};
using IXMLTelefone_t = TXMLTelefone_t;

// One bank account of a creditor, with all five parts, check digits included, as text. The list
// alias is the type of TXMLCredorFornecedorDevedor_t's ContaCorrente collection.
class TXMLContaCorrenteBancaria_t : public TXMLNode {
public:
    XML_TEXTO(Banco, "gen:Banco")
    XML_TEXTO(Agencia, "gen:Agencia")
    XML_TEXTO(DVAgencia, "gen:DVAgencia")
    XML_TEXTO(ContaCorrente, "gen:ContaCorrente")
    XML_TEXTO(DVContaCorrente, "gen:DVContaCorrente")
};
using IXMLContaCorrenteBancaria_t = TXMLContaCorrenteBancaria_t;
using TXMLContaCorrenteBancaria_tList = TXMLNodeCollectionDe<TXMLContaCorrenteBancaria_t>;
using IXMLContaCorrenteBancaria_tList = TXMLContaCorrenteBancaria_tList;

// Number-and-year identifiers built from the same QString generic. They are separate classes so
// that each registration names its own type.
class TXMLNumeroEmpenho_t : public TXMLNumeroAnoGenerico<QString> {};
class TXMLNumeroContrato_t : public TXMLNumeroAnoGenerico<QString> {};
class TXMLNumeroConvenio_t : public TXMLNumeroAnoGenerico<QString> {};
using IXMLNumeroEmpenho_t = TXMLNumeroEmpenho_t;
using IXMLNumeroContrato_t = TXMLNumeroContrato_t;
using IXMLNumeroConvenio_t = TXMLNumeroConvenio_t;

// Tipo is an integer taken from an attribute of the element, while Numero is an aux:-prefixed
// child element.
class TXMLLegislacao_t : public TXMLNode {
public:
    XML_ATRIBUTO_INTEIRO(Tipo)
    XML_TEXTO(Numero, "aux:Numero")
};
using IXMLLegislacao_t = TXMLLegislacao_t;

// The fixed and variable codes and their Fundeb counterparts are integers, and the name is text.
class TXMLCodigoAplicacao_t : public TXMLNode {
public:
    XML_TEXTO(OperacaoCadastro, "OperacaoCadastro")
    XML_INTEIRO(CodigoAplicacaoFixo, "CodigoAplicacaoFixo")
    XML_INTEIRO(CodigoAplicacaoVariavel, "CodigoAplicacaoVariavel")
    XML_INTEIRO(CodigoAplicacaoFixoFundeb, "CodigoAplicacaoFixoFundeb")
    XML_INTEIRO(CodigoAplicacaoVariavelFundeb, "CodigoAplicacaoVariavelFundeb")
    XML_TEXTO(NomeCodigoAplicacao, "NomeCodigoAplicacao")
};
using IXMLCodigoAplicacao_t = TXMLCodigoAplicacao_t;

// Every field is text except TipoContaCorrente, including the bank, agency and account codes.
class TXMLDomicilioBancario_t : public TXMLNode {
public:
    XML_TEXTO(OperacaoCadastro, "OperacaoCadastro")
    XML_TEXTO(CodigoBanco, "CodigoBanco")
    XML_TEXTO(NomeBanco, "NomeBanco")
    XML_TEXTO(CodigoAgencia, "CodigoAgencia")
    XML_TEXTO(DVCodigoAgencia, "DVCodigoAgencia")
    XML_TEXTO(NomeAgencia, "NomeAgencia")
    XML_TEXTO(ContaCorrente, "ContaCorrente")
    XML_TEXTO(DVContaCorrente, "DVContaCorrente")
    XML_INTEIRO(TipoContaCorrente, "TipoContaCorrente")
    XML_TEXTO(NomeContaCorrente, "NomeContaCorrente")
    XML_TEXTO(CodigoFonteRecursos, "CodigoFonteRecursos")
    XML_TEXTO(CodigoAplicacao, "CodigoAplicacao")
};
using IXMLDomicilioBancario_t = TXMLDomicilioBancario_t;

// Identificacao and InscricaoGenerica are separate single children. Bank accounts are the only
// repeated child and are reached through ContaCorrente().
class TXMLCredorFornecedorDevedor_t : public TXMLNode {
public:
    XML_TEXTO(OperacaoCadastro, "OperacaoCadastro")
    XML_NO(TXMLIdentificacaoCadastral_t, Identificacao, "Identificacao")
    XML_NO(TXMLIdentificacaoInscricaoGenerica_t, InscricaoGenerica, "InscricaoGenerica")
    XML_TEXTO(Nome, "Nome")
    XML_NO(TXMLEndereco_t, Endereco, "Endereco")
    XML_NO(TXMLTelefone_t, Telefone, "Telefone")
    XML_TEXTO(Fornecimento, "Fornecimento")
    TXMLContaCorrenteBancaria_tList* ContaCorrente() const { return contaCorrente_; }

protected:
    void AfterConstruction() override;

private:
    // Set once in AfterConstruction; every later call to ContaCorrente() returns this same
    // collection.
    TXMLContaCorrenteBancaria_tList* contaCorrente_ = nullptr;
};
using IXMLCredorFornecedorDevedor_t = TXMLCredorFornecedorDevedor_t;

// The register and its one identification child share the element name InscricaoGenerica, but they
// are different classes.
class TXMLInscricaoGenerica_t : public TXMLNode {
public:
    XML_TEXTO(OperacaoCadastro, "OperacaoCadastro")
    XML_NO(TXMLIdentificacaoInscricaoGenerica_t, InscricaoGenerica, "InscricaoGenerica")
    XML_TEXTO(Nome, "Nome")

protected:
    void AfterConstruction() override;
};
using IXMLInscricaoGenerica_t = TXMLInscricaoGenerica_t;

// The commitment and the contract are identified by number-and-year children, and both budget
// units are integers.
class TXMLHistoricoEmpenho_t : public TXMLNode {
public:
    XML_TEXTO(OperacaoCadastro, "OperacaoCadastro")
    XML_NO(TXMLNumeroEmpenho_t, NumeroEmpenho, "NumeroEmpenho")
    XML_INTEIRO(UnidadeOrcamentaria, "UnidadeOrcamentaria")
    XML_INTEIRO(UnidadeExecutora, "UnidadeExecutora")
    XML_NO(TXMLNumeroContrato_t, NumeroContrato, "NumeroContrato")
    XML_TEXTO(NumeroProcessoNoOrgao, "NumeroProcessoNoOrgao")
    XML_TEXTO(Historico, "Historico")

protected:
    void AfterConstruction() override;
};
using IXMLHistoricoEmpenho_t = TXMLHistoricoEmpenho_t;

// The beneficiary is a full TXMLIdentificacaoCadastral_t, and the signature and end dates are text
// fields.
class TXMLConvenioInicial_t : public TXMLNode {
public:
    XML_TEXTO(OperacaoCadastro, "OperacaoCadastro")
    XML_NO(TXMLNumeroConvenio_t, Numero, "Numero")
    XML_TEXTO(TipoConvenio, "TipoConvenio")
    XML_TEXTO(OrgaoConcedente, "OrgaoConcedente")
    XML_TEXTO(FonteRecursos, "FonteRecursos")
    XML_TEXTO(CodigoAplicacao, "CodigoAplicacao")
    XML_NO(TXMLIdentificacaoCadastral_t, IdentificacaoFavorecido, "IdentificacaoFavorecido")
    XML_NO(TXMLIdentificacaoInscricaoGenerica_t, InscricaoGenerica, "InscricaoGenerica")
    XML_NO(TXMLLegislacao_t, Legislacao, "Legislacao")
    XML_TEXTO(NumeroProcessoNoOrgao, "NumeroProcessoNoOrgao")
    XML_TEXTO(DataAssinatura, "DataAssinatura")
    XML_TEXTO(DataTermino, "DataTermino")
    XML_TEXTO(Objeto, "Objeto")

protected:
    void AfterConstruction() override;
};
using IXMLConvenioInicial_t = TXMLConvenioInicial_t;

// Points to its agreement through NumeroConvenio, while the amendment's own number and year are
// separate text fields.
class TXMLTermosAditivosConvenio_t : public TXMLNode {
public:
    XML_TEXTO(OperacaoCadastro, "OperacaoCadastro")
    XML_TEXTO(NumeroTermo, "NumeroTermo")
    XML_TEXTO(AnoEmissao, "AnoEmissao")
    XML_NO(TXMLNumeroConvenio_t, NumeroConvenio, "NumeroConvenio")
    XML_TEXTO(DescricaoAlteracao, "DescricaoAlteracao")
    XML_TEXTO(DataAssinatura, "DataAssinatura")

protected:
    void AfterConstruction() override;
};
using IXMLTermosAditivosConvenio_t = TXMLTermosAditivosConvenio_t;

// TipoContratacao is an integer, while ValorGarantia and both dates are text.
class TXMLContratoInicial_t : public TXMLNode {
public:
    XML_TEXTO(OperacaoCadastro, "OperacaoCadastro")
    XML_NO(TXMLNumeroContrato_t, Numero, "Numero")
    XML_INTEIRO(TipoContratacao, "TipoContratacao")
    XML_NO(TXMLIdentificacaoCadastral_t, IdentificacaoContratado, "IdentificacaoContratado")
    XML_TEXTO(NumeroProcessoNoOrgao, "NumeroProcessoNoOrgao")
    XML_TEXTO(Objeto, "Objeto")
    XML_TEXTO(ValorGarantia, "ValorGarantia")
    XML_TEXTO(DataAssinatura, "DataAssinatura")
    XML_TEXTO(DataTermino, "DataTermino")

protected:
    void AfterConstruction() override;
};
using IXMLContratoInicial_t = TXMLContratoInicial_t;

// Same shape as TXMLTermosAditivosConvenio_t, but it points to its contract through a
// TXMLNumeroContrato_t.
class TXMLTermosAditivosContrato_t : public TXMLNode {
public:
    XML_TEXTO(OperacaoCadastro, "OperacaoCadastro")
    XML_TEXTO(NumeroTermo, "NumeroTermo")
    XML_TEXTO(AnoEmissao, "AnoEmissao")
    XML_NO(TXMLNumeroContrato_t, NumeroContrato, "NumeroContrato")
    XML_TEXTO(DescricaoAlteracao, "DescricaoAlteracao")
    XML_TEXTO(DataAssinatura, "DataAssinatura")

protected:
    void AfterConstruction() override;
};
using IXMLTermosAditivosContrato_t = TXMLTermosAditivosContrato_t;

// Nine registers, each bound by its element name: any number of each, in any mix. The accessors give
// the first of a name; a writer appends further ones with AddChild.
class TXMLListaCadastros_t : public TXMLNode {
public:
    XML_NO(TXMLCodigoAplicacao_t, CodigoAplicacao, "CodigoAplicacao")
    XML_NO(TXMLDomicilioBancario_t, DomicilioBancario, "DomicilioBancario")
    XML_NO(TXMLCredorFornecedorDevedor_t, CredorFornecedorDevedor, "CredorFornecedorDevedor")
    XML_NO(TXMLInscricaoGenerica_t, InscricaoGenerica, "InscricaoGenerica")
    XML_NO(TXMLHistoricoEmpenho_t, HistoricoEmpenho, "HistoricoEmpenho")
    XML_NO(TXMLConvenioInicial_t, ConvenioInicial, "ConvenioInicial")
    XML_NO(TXMLTermosAditivosConvenio_t, TermosAditivosConvenio, "TermosAditivosConvenio")
    XML_NO(TXMLContratoInicial_t, ContratoInicial, "ContratoInicial")
    XML_NO(TXMLTermosAditivosContrato_t, TermosAditivosContrato, "TermosAditivosContrato")

    // A new register of that name appended as the last child, typed by its name.
    template <class T> T* Acrescenta(const QString& nome) { return ComoTipo<T>(AddChild(nome)); }

protected:
    void AfterConstruction() override;
};
using IXMLListaCadastros_t = TXMLListaCadastros_t;

// The document root, where every register sits inside ListaCadastros.
class TXMLCadastrosContabeis_t : public TXMLNode {
public:
    XML_NO(TXMLDescritor_t, Descritor, "Descritor")
    XML_NO(TXMLListaCadastros_t, ListaCadastros, "ListaCadastros")

protected:
    void AfterConstruction() override;
};
using IXMLCadastrosContabeis_t = TXMLCadastrosContabeis_t;

} // namespace UCadastrosContabeis
