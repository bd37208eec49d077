/*
 * Declares the record kinds of the current-accounts document as one macro table, CC_REGISTROS,
 * which is expanded three times. CC_DECLARA turns each row into a constexpr TRegistroCC named
 * kCC_<name>, along with its record, list and IXMLCC_ alias types. CC_LINHA collects the rows into
 * kRegistrosCC in tag order, each with a factory and a list maker. CC_ACESSOR gives the container
 * one typed getter per kind. TXMLCC_Registro_t<K> reads its row at compile time, and TemFilho in
 * requires clauses keeps only the accessors for the children that row lists. At construction the
 * container fills listas_ from kRegistrosCC, and each record registers its node children from its
 * row.
 */
#pragma once
// Element tree of the monthly current-accounts document, root `DetalheMovimentoMensal`. The 37 record
// kinds are data: one declaration each, read by one record template whose accessors exist only for
// the children the kind declares.
#include "bindings/TXMLTiposComuns.h"

#include <QStringList>
#include <array>
#include <type_traits>
#include <vector>

namespace ZELTRA_CONTASCORRENTES_2023_A {

// Descriptor whose generic parameter is QString, whereas the DREI document's descriptor uses int.
class TXMLCCDescritor_t_gen : public TXMLDescritorGenerico<QString> {};
using IXMLCCDescritor_t_gen = TXMLCCDescritor_t_gen;
// Wraps the descriptor in TXMLComMesExercicio. The .cpp registers this type as the root's
// Descritor child.
class TXMLCCDescritorContabil_t_gen : public TXMLComMesExercicio<TXMLCCDescritor_t_gen> {};
using IXMLCCDescritorContabil_t_gen = TXMLCCDescritorContabil_t_gen;

// FabricaFilhoCC builds this type for every MovimentoContabil child. Every row lists that child
// last, after ContaContabil.
class TXMLMovimentoContabil_t : public TXMLMovimentoContabilGenerico {};
using IXMLMovimentoContabil_t = TXMLMovimentoContabil_t;

XML_IDENTIFICACOES_GEN()

class TXMLCCEntidadeOrcamentaria_t_gen : public TXMLNode {
public:
    // Its three integer children are read under the gen: prefix, while the record's own children
    // carry no prefix. Kinds such as DotacaoOrcamentaria and the empenho kinds list this node in
    // place of the plain Entidade integer.
    XML_INTEIRO(Orgao, "gen:Orgao")
    XML_INTEIRO(UO, "gen:UO")
    XML_INTEIRO(UE, "gen:UE")
};
using IXMLCCEntidadeOrcamentaria_t_gen = TXMLCCEntidadeOrcamentaria_t_gen;

class TXMLCCLegislacaoMunicipal_t_aux : public TXMLNode {
public:
    // Tipo is an attribute of Ato, and Numero is an aux:-prefixed child element. Only
    // AlteracaoDotacaoOrcamentaria lists Ato.
    XML_ATRIBUTO_TEXTO(Tipo)
    XML_TEXTO(Numero, "aux:Numero")
};
using IXMLCCLegislacaoMunicipal_t_aux = TXMLCCLegislacaoMunicipal_t_aux;

// There are three separate classes over one base, so each child name maps to its own type.
// NumeroContratoGestao reuses the contract class below.
class TXMLCCNumeroEmpenho_t_gen : public TXMLNumeroAnoGenerico<QString> {};
class TXMLCCNumeroConvenio_t_gen : public TXMLNumeroAnoGenerico<QString> {};
class TXMLCCNumeroContrato_t_gen : public TXMLNumeroAnoGenerico<QString> {};
using IXMLCCNumeroEmpenho_t_gen = TXMLCCNumeroEmpenho_t_gen;
using IXMLCCNumeroConvenio_t_gen = TXMLCCNumeroConvenio_t_gen;
using IXMLCCNumeroContrato_t_gen = TXMLCCNumeroContrato_t_gen;

// Only EmissaoEmpenho lists DespesaComLicitacao.
class TXMLCCDespesaComLicitacao_t_aux : public TXMLDespesaComLicitacaoGenerica {};
using IXMLCCDespesaComLicitacao_t_aux = TXMLCCDespesaComLicitacao_t_aux;

// One record kind: its element, its tag number in the chart of accounts, the part of the partial
// generation that holds it, whether the final closing's file renames its element with "_14", the name of
// its error blocks, its row in the generated-elements list, its staging table, its place among the tables
// the closing checks read (0: not read), and its children in schema order. A child's kind follows from its
// name (a name has one kind in every record); `Credor` is an identification, or in the management-contract
// kinds itself a CNPJ. Texts are UTF-8.
struct TRegistroCC {
    const char* elemento;
    // Tags run from 1 to 38 with 13 absent, so RegistroDaTag(13) returns nullptr.
    int tag;
    // Holds a value from 1 to 7. For example, part 2 holds EmissaoEmpenho alone and part 6 holds
    // EmpenhoEmitido alone.
    int parte;
    // False only for tags 36, 37 and 38, so ElementosRenomeados14 lists 34 elements.
    bool renomeia14;
    // Drives both TCredor in the template and the Credor choice in FabricaFilhoCC, so the
    // accessor's type and the registered factory agree.
    bool credorCNPJ;
    const char* nomeErro; // "ERRO TAG: " + nomeErro
    const char* legenda;
    const char* tabela;
    // The table's nonzero places, 1 to 36, each appear once, and only tag 36 has 0.
    // TabelasFechamento sorts by this value.
    int ordemFechamento;
    // The aggregate initializer in CC_DECLARA value-initializes the slots past the given children
    // to null. EmissaoEmpenho lists exactly 19 children and fills the array, so a row with more
    // children would fail to compile.
    std::array<const char*, 19> filhos; // null after the last
};

// Compares two C strings, usable at compile time or at run time. A null a never matches, but b is
// dereferenced and must not be null. The loop stops at a's end or at the first difference: "Data"
// against "DataEmissao" stops at '\0' versus 'E' and returns false.
constexpr bool MesmoNome(const char* a, const char* b) {
    if (!a)
        return false;
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// A null slot never matches, because MesmoNome rejects a null first argument, so the trailing
// nulls of filhos cannot produce a false hit. Inside requires clauses this check decides at
// compile time which accessors a kind has.
constexpr bool TemFilho(const TRegistroCC& tipo, const char* nome) {
    for (const char* f : tipo.filhos)
        if (MesmoNome(f, nome))
            return true;
    return false;
}

// What every record object shares: the registration of its node children from its declaration.
class TXMLCC_Registro : public TXMLNode {
public:
    // Returns the row this record was built from. Each row is an inline constexpr object with
    // static storage, so the reference stays valid for the whole program.
    const TRegistroCC& Tipo() const { return *tipo_; }

protected:
    // Protected, so only derived classes construct this base. TXMLCC_Registro_t<K> passes its own
    // row.
    explicit TXMLCC_Registro(const TRegistroCC& tipo) : tipo_(&tipo) {}
    void AfterConstruction() override;

private:
    const TRegistroCC* tipo_;
};

// Generates a getter and a setter named after the child, both keyed by the child's element name.
// The requires clause drops them from any kind whose row lacks that name, so Banco() exists only
// on the DomicilioBancario record.
#define CC_VALOR(Tipo, Nome)                                                                                 \
    Tipo Nome() requires(TemFilho(K, #Nome)) {                                                               \
        return Le<Tipo>(QStringLiteral(#Nome));                                                              \
    }                                                                                                        \
    void Set##Nome(const Tipo& valor) requires(TemFilho(K, #Nome)) {                                         \
        Grava<Tipo>(QStringLiteral(#Nome), valor);                                                           \
    }
// Node children get only a getter, which returns the child object from LeNo; no setter is
// generated.
#define CC_NO(Tipo, Nome)                                                                                    \
    Tipo* Nome() requires(TemFilho(K, #Nome)) {                                                              \
        return LeNo<Tipo>(QStringLiteral(#Nome));                                                            \
    }

// K must be one of the kCC_ rows. Because those rows are inline constexpr variables, each has one
// address in every translation unit, so each row yields a single class.
template <const TRegistroCC& K> class TXMLCC_Registro_t : public TXMLCC_Registro {
public:
    TXMLCC_Registro_t() : TXMLCC_Registro(K) {}
    using TCredor = std::conditional_t<K.credorCNPJ, TXMLCNPJ_t_gen, TXMLIdentificacao_t_gen>;

    // Lists the child accessors a kind may have. Each accessor survives only if the kind's row
    // lists the same spelling, so a row name and the name here must match exactly.
    CC_VALOR(int, Entidade)
    CC_NO(TXMLCCEntidadeOrcamentaria_t_gen, EntidadeOrcamentaria)
    CC_VALOR(QString, Banco)
    CC_VALOR(QString, Agencia)
    CC_VALOR(QString, DVAgencia)
    CC_VALOR(QString, ContaCorrente)
    CC_VALOR(QString, DVContaCorrente)
    CC_NO(TCredor, Credor)
    CC_VALOR(QString, ClassificacaoEconomicaReceita)
    CC_VALOR(QString, Funcao)
    CC_VALOR(QString, SubFuncao)
    CC_VALOR(QString, Programa)
    CC_VALOR(QString, Acao)
    CC_VALOR(QString, ClassificacaoEconomicaDespesa)
    CC_VALOR(QString, ClassificacaoDespesa)
    CC_VALOR(int, GrupoDespesa)
    CC_VALOR(QString, FonteRecursos)
    CC_VALOR(QString, CodigoAplicacao)
    CC_NO(TXMLCCLegislacaoMunicipal_t_aux, Ato)
    CC_VALOR(QString, DataPublicacaoAto)
    CC_NO(TXMLCCNumeroEmpenho_t_gen, NumeroEmpenho)
    CC_NO(TXMLCCNumeroConvenio_t_gen, NumeroConvenio)
    CC_NO(TXMLCCNumeroContrato_t_gen, NumeroContrato)
    CC_NO(TXMLCCNumeroContrato_t_gen, NumeroContratoGestao)
    CC_VALOR(QString, TipoEmpenho)
    CC_VALOR(QString, TipoContratacao)
    CC_VALOR(QString, TipoConvenio)
    CC_VALOR(QString, RegimeDespesa)
    CC_NO(TXMLCCDespesaComLicitacao_t_aux, DespesaComLicitacao)
    CC_VALOR(QString, DespesaSemLicitacao)
    CC_VALOR(int, PeriodoAplicacao)
    CC_VALOR(int, Orgao)
    CC_VALOR(int, OrgaoConcessor)
    CC_VALOR(int, OrgaoRecebedor)
    CC_VALOR(int, CodigoContribuicao)
    CC_VALOR(QString, ExercicioCompetencia)
    CC_VALOR(int, Mes)
    CC_VALOR(QString, MesDia)
    CC_VALOR(QString, NumeroProcessoNoOrgao)
    CC_VALOR(QString, ContrapartidaVP)
    CC_VALOR(QString, CodigoTipoLancamento)
    CC_VALOR(QString, Data)
    CC_VALOR(QString, DataEmissao)
    CC_VALOR(QString, DataEmissaoReforco)
    CC_VALOR(QString, DataEmissaoAnulacao)
    CC_VALOR(QString, DataVencimento)
    CC_VALOR(QString, DataInscricao)
    CC_VALOR(QString, DataPagamento)
    CC_VALOR(QString, DataCancelamento)
    CC_VALOR(QString, DataPrestacaoContas)
    CC_VALOR(QString, DataDevolucao)
    CC_VALOR(QString, DataConcessao)
    CC_VALOR(QString, DataRecebimento)
    CC_VALOR(QString, DataQuitacao)
    CC_VALOR(QString, DataLiquidacao)
    CC_VALOR(QString, DataLancamento)
    CC_VALOR(QString, ContaContabil)
    CC_NO(TXMLMovimentoContabil_t, MovimentoContabil)
};

#undef CC_VALOR
#undef CC_NO

// The 37 record kinds in schema order (the tag numbers, without 13): element, tag, part, renamed in the
// final closing, whether `Credor` is itself a CNPJ, error name, list row, staging table, place among the
// closing checks' tables, and the children in schema order. The one table of these facts: the builders,
// the parts of the partial generation, the final closing's renames and the monthly run's list of staging
// tables read it.
#define CC_REGISTROS(X)                                                                                      \
    X(DisponibilidadeFinanceira, 1, 1, true, false, "(1)DISPONIBILIDADEFINANCEIRA",                          \
      "(1)DisponibilidadeFinanceira", "ADP_CCR_DISPONIBILIDADE", 1, "Entidade", "FonteRecursos",             \
      "CodigoAplicacao", "ContaContabil", "MovimentoContabil")                                               \
    X(DomicilioBancario, 2, 1, true, false, "(2)DOMICILIOBANCARIO", "(2)DomicilioBancario",                  \
      "ADP_CCR_BANCARIO", 2, "Entidade", "Banco", "Agencia", "DVAgencia", "ContaCorrente",                   \
      "DVContaCorrente", "FonteRecursos", "CodigoAplicacao", "ContaContabil", "MovimentoContabil")           \
    X(CredorFornecedor, 3, 1, true, false, "(3)CREDORFORNECEDOR", "(3)Credor/Fornecedor",                    \
      "ADP_CCR_FORNECEDOR", 3, "Entidade", "Credor", "ContaContabil", "MovimentoContabil")                   \
    X(IdentificadorReceitas, 4, 1, true, false, "(4)IDENTIFICADORRECEITAS", "(4)IdentificadorReceitas",      \
      "ADP_CCR_IDENTRECEITA", 4, "Entidade", "ClassificacaoEconomicaReceita", "ContaContabil",               \
      "MovimentoContabil")                                                                                   \
    X(ReceitaArrecadar, 5, 1, true, false, "(5)RECEITAARRECADAR", "(5)ReceitaArrecadar",                     \
      "ADP_CCR_ARRECRECEITA", 5, "Entidade", "ClassificacaoEconomicaReceita", "FonteRecursos",               \
      "CodigoAplicacao", "ContaContabil", "MovimentoContabil")                                               \
    X(PrevisaoReceitaOrcamentaria, 6, 1, true, false, "(6)PREVISAORECEITAORCAMENTARIA",                      \
      "(6)PrevisãoReceitaOrçamentária", "ADP_CCR_PREVRECORC", 6, "Entidade",                                 \
      "ClassificacaoEconomicaReceita", "FonteRecursos", "CodigoAplicacao", "Mes", "ContaContabil",           \
      "MovimentoContabil")                                                                                   \
    X(DotacaoOrcamentaria, 7, 1, true, false, "(7)DOTACAOORCAMENTÁRIA", "(7)DotaçãoOrçamentária",            \
      "ADP_CCR_DOTACAOORC", 7, "EntidadeOrcamentaria", "Funcao", "SubFuncao", "Programa", "Acao",            \
      "ClassificacaoEconomicaDespesa", "FonteRecursos", "CodigoAplicacao", "ContaContabil",                  \
      "MovimentoContabil")                                                                                   \
    X(AlteracaoDotacaoOrcamentaria, 8, 1, true, false, "(8)ALTERACAODOTACAOORCAMENTARIA",                    \
      "(8)AlteraçãoDotaçãoOrçamentária", "ADP_CCR_ALTERACAODOTACAO", 8, "EntidadeOrcamentaria", "Funcao",    \
      "SubFuncao", "Programa", "Acao", "ClassificacaoEconomicaDespesa", "FonteRecursos", "CodigoAplicacao",  \
      "Ato", "DataPublicacaoAto", "ContaContabil", "MovimentoContabil")                                      \
    X(EmissaoEmpenho, 9, 2, true, false, "(9)EMISSAOEMPENHO", "(9)EmissãoEmpenho", "ADP_CCR_EMISSAOEMPENHO", \
      9, "EntidadeOrcamentaria", "Funcao", "SubFuncao", "Programa", "Acao", "ClassificacaoDespesa",          \
      "FonteRecursos", "CodigoAplicacao", "NumeroEmpenho", "TipoEmpenho", "TipoContratacao", "TipoConvenio", \
      "Credor", "RegimeDespesa", "DespesaComLicitacao", "DespesaSemLicitacao", "DataEmissao",                \
      "ContaContabil", "MovimentoContabil")                                                                  \
    X(ReforcoEmpenho, 10, 3, true, false, "(10)REFORCOEMPENHO", "(10)ReforçoEmpenho",                        \
      "ADP_CCR_REFORCOEMPENHO", 10, "EntidadeOrcamentaria", "NumeroEmpenho", "DataEmissaoReforco",           \
      "ContaContabil", "MovimentoContabil")                                                                  \
    X(AnulacaoEmpenho, 11, 3, true, false, "(11)ANULACAOEMPENHO", "(11)AnulaçãoEmpenho",                     \
      "ADP_CCR_ANULACAOEMPENHO", 11, "EntidadeOrcamentaria", "NumeroEmpenho", "DataEmissaoAnulacao",         \
      "ContaContabil", "MovimentoContabil")                                                                  \
    X(CronogramaDesembolsoMensal, 12, 3, true, false, "(12)CRONOGAMADESEMBOLSOMENSAL",                       \
      "(12)CronogramaDesembolsoMensal", "ADP_CCR_CRODES", 12, "Entidade", "GrupoDespesa", "FonteRecursos",   \
      "CodigoAplicacao", "Mes", "ContaContabil", "MovimentoContabil")                                        \
    X(VencimentoEmpenho, 14, 3, true, false, "(14)VENCIMENTOEMPENHO", "(14)VencimentoEmpenho",               \
      "ADP_CCR_VENCIMENTOEMPENHO", 13, "EntidadeOrcamentaria", "NumeroEmpenho", "DataVencimento",            \
      "ContaContabil", "MovimentoContabil")                                                                  \
    X(InscricaoRPNaoProcessado, 15, 3, true, false, "(15)INSCRICAORPNAOPROCESSADO",                          \
      "(15)InscricaoRPNaoProcessado", "ADP_CCR_RPNPROCESSADO", 14, "EntidadeOrcamentaria", "NumeroEmpenho",  \
      "DataInscricao", "ContaContabil", "MovimentoContabil")                                                 \
    X(PagamentoEmpenho, 16, 4, true, false, "(16)PAGAMENTOEMPENHO", "(16)PagamentoEmpenho",                  \
      "ADP_CCR_PAGEMPENHO", 15, "EntidadeOrcamentaria", "NumeroEmpenho", "DataPagamento", "ContaContabil",   \
      "MovimentoContabil")                                                                                   \
    X(CancelamentoRP, 17, 4, true, false, "(17)CANCELAMENTORP", "(17)CancelamentoRP", "ADP_CCR_CANCELRP",    \
      16, "EntidadeOrcamentaria", "NumeroEmpenho", "DataCancelamento", "ContaContabil", "MovimentoContabil") \
    X(ArrecadacaoDiaria, 18, 4, true, false, "(18)ARRECADACAODIARIA", "(18)ArrecadacaoDiaria",               \
      "ADP_CCR_ARRECADACAODIARIA", 17, "Entidade", "ClassificacaoEconomicaReceita", "FonteRecursos",         \
      "CodigoAplicacao", "MesDia", "ContaContabil", "MovimentoContabil")                                     \
    X(ConcessaoAdiantamentos, 19, 5, true, false, "(19)CONCESSAOADIANTAMENTO", "(19)ConcessaoAdiantamento",  \
      "ADP_CCR_CONCADIANTAMENTO", 21, "EntidadeOrcamentaria", "NumeroEmpenho", "PeriodoAplicacao",           \
      "DataPagamento", "Credor", "ContaContabil", "MovimentoContabil")                                       \
    X(UtilizadoAdiantamentos, 20, 5, true, false, "(20)ADIANTAMENTOUTILIZADO", "(20)UtilizadoAdiantamento",  \
      "ADP_CCR_UTILADIANTAMENTO", 19, "EntidadeOrcamentaria", "NumeroEmpenho", "DataPrestacaoContas",        \
      "Credor", "ContaContabil", "MovimentoContabil")                                                        \
    X(DevolucaoAdiantamentos, 21, 5, true, false, "(21)DEVOLUCAOADIANTAMENTO", "(21)DevolucaoAdiantamentos", \
      "ADP_CCR_DEVOLADIANTAMENTO", 20, "EntidadeOrcamentaria", "NumeroEmpenho", "DataDevolucao", "Credor",   \
      "ContaContabil", "MovimentoContabil")                                                                  \
    X(ConcessaoConvenios, 22, 5, true, false, "(22)CONCESSAOCONVENIO", "(22)ConcessaoConvenios",             \
      "ADP_CCR_CONCESSAOCONVENIO", 18, "Entidade", "Credor", "NumeroConvenio", "FonteRecursos",              \
      "CodigoAplicacao", "DataConcessao", "ContaContabil", "MovimentoContabil")                              \
    X(RecebimentoConvenios, 23, 5, true, false, "(23)RECEBIMENTOCONVENIO", "(23)RecebimentoConvenios",       \
      "ADP_CCR_RECEBCONVENIO", 22, "Entidade", "Credor", "NumeroConvenio", "FonteRecursos",                  \
      "CodigoAplicacao", "DataRecebimento", "ContaContabil", "MovimentoContabil")                            \
    X(QuitacaoConvenios, 24, 5, true, false, "(24)QUITACAOCONVENIO", "(24)QuitacaoConvenios",                \
      "ADP_CCR_QUITACAOCONVENIO", 23, "Entidade", "Credor", "NumeroConvenio", "FonteRecursos",               \
      "CodigoAplicacao", "DataQuitacao", "ContaContabil", "MovimentoContabil")                               \
    X(Contratos, 25, 5, true, false, "(25)CONTRATOS", "(25)Contratos", "ADP_CCR_CONTRATOS", 24, "Entidade",  \
      "Credor", "NumeroContrato", "ContaContabil", "MovimentoContabil")                                      \
    X(PreEmpenho, 26, 5, true, false, "(26)PREEMPENHO", "(26)PreEmpenho", "ADP_CCR_PREEMPENHO", 25,          \
      "EntidadeOrcamentaria", "Funcao", "SubFuncao", "Programa", "Acao", "ClassificacaoEconomicaDespesa",    \
      "FonteRecursos", "CodigoAplicacao", "NumeroProcessoNoOrgao", "DataEmissao", "ContaContabil",           \
      "MovimentoContabil")                                                                                   \
    X(DotacaoUtilizada, 27, 5, true, false, "(27)DOTACAOUTILIZADA", "(27)DotacaoUtilizada",                  \
      "ADP_CCR_DOTACAOUTILIZADA", 26, "EntidadeOrcamentaria", "Funcao", "SubFuncao", "Programa", "Acao",     \
      "ClassificacaoDespesa", "FonteRecursos", "CodigoAplicacao", "TipoConvenio", "ContaContabil",           \
      "MovimentoContabil")                                                                                   \
    X(EmpenhoEmitido, 28, 6, true, false, "(28)EMPENHOEMITIDO", "(28)EmpenhoEmitido",                        \
      "ADP_CCR_EMPENHOEMITIDO", 27, "EntidadeOrcamentaria", "NumeroEmpenho", "ContaContabil",                \
      "MovimentoContabil")                                                                                   \
    X(LiquidacaoEmpenho, 29, 7, true, false, "(29)LIQUIDACAOEMPENHO", "(29)LiquidacaoEmpenho",               \
      "ADP_CCR_LIQUIDACAOEMPENHO", 28, "EntidadeOrcamentaria", "NumeroEmpenho", "DataLiquidacao",            \
      "ContaContabil", "MovimentoContabil")                                                                  \
    X(OrgaoRecebedor, 30, 7, true, false, "(30)ORGAORECEBEDOR", "(30)OrgaoRecebedor",                        \
      "ADP_CCR_ORGAORECEBEDOR", 29, "Entidade", "Orgao", "ContrapartidaVP", "CodigoTipoLancamento",          \
      "DataLancamento", "ContaContabil", "MovimentoContabil")                                                \
    X(TransferenciaPrevidenciaria, 31, 7, true, false, "(31)TRANSFERENCIAPREVIDENCIARIA",                    \
      "(31)TransferenciaPrevidenciaria", "ADP_CCR_TRANSFPREVIDENC", 30, "Entidade", "Funcao", "SubFuncao",   \
      "Programa", "Acao", "FonteRecursos", "CodigoAplicacao", "ContaContabil", "MovimentoContabil")          \
    X(OrgaoConcessor, 32, 7, true, false, "(32)ORGAOCONCESSOR", "(32)OrgaoConcessor",                        \
      "ADP_CCR_ORGAOCONCESSOR", 31, "Entidade", "Orgao", "ContaContabil", "MovimentoContabil")               \
    X(CronogramaTransferenciasFinanceiras, 33, 7, true, false, "(33)CRONOGRAMATRANSFERENCIASFINANCEIRAS",    \
      "(33)CronogramaTransferenciasFinanceiras", "ADP_CCR_CROTRANFIN", 32, "Entidade", "OrgaoConcessor",     \
      "OrgaoRecebedor", "FonteRecursos", "CodigoAplicacao", "Mes", "ContaContabil", "MovimentoContabil")     \
    X(CronogramaTransferenciasPrevidenciarias, 34, 7, true, false,                                           \
      "(34)CRONOGRAMATRANSFERENCIAPREVIDENCIARIA", "(34)CronogramaTransferenciasPrevidenciarias",            \
      "ADP_CCR_CROTRANPREV", 33, "Entidade", "OrgaoConcessor", "OrgaoRecebedor", "FonteRecursos",            \
      "CodigoAplicacao", "CodigoContribuicao", "ExercicioCompetencia", "Mes", "ContaContabil",               \
      "MovimentoContabil")                                                                                   \
    X(AntecipacaoReceitaOrcamentaria, 35, 7, true, false, "(35)ANTECIPACAORECEITAORCAMENTARIA",              \
      "(35)AntecipaçãoReceitaOrçamentária", "ADP_CCR_ANTECRECEITA", 34, "Entidade", "Credor",                \
      "FonteRecursos", "CodigoAplicacao", "NumeroContrato", "Data", "ContaContabil", "MovimentoContabil")    \
    X(ContrapartidaVariacoesPatrimoniais, 36, 7, false, false, "(36)CONTRAPARTIDAVP", "(36)ContrapartidaVP", \
      "ADP_CCR_CONTRAPARTIDA", 0, "Entidade", "ContrapartidaVP", "CodigoTipoLancamento", "DataLancamento",   \
      "ContaContabil", "MovimentoContabil")                                                                  \
    X(ContratosGestao, 37, 7, false, true, "(37)CONTRATOSGESTAO", "(37)ContratosGestao",                     \
      "ADP_CCR_CONTRATOSGESTAO", 35, "Entidade", "Credor", "NumeroContratoGestao", "NumeroEmpenho",          \
      "ContaContabil", "MovimentoContabil")                                                                  \
    X(PrestacaoContasContratosGestao, 38, 7, false, true, "(38)PRESTACAOCONTASCONTRATOSGESTAO",              \
      "(38)PrestacaoContasContratosGestao", "ADP_CCR_PCCONTRATOSGESTAO", 36, "Entidade", "Credor",           \
      "NumeroContratoGestao", "NumeroEmpenho", "DataPrestacaoContas", "ContaContabil", "MovimentoContabil")

// Per kind: TXMLCC_<element>_t and its list TXMLCC_<element>_tList, with their IXMLCC_ names.
#define CC_DECLARA(Nome, Tag, Parte, Renomeia14, CredorCNPJ, NomeErro, Legenda, Tabela, Fechamento, ...)     \
    inline constexpr TRegistroCC kCC_##Nome{#Nome,    Tag,     Parte,  Renomeia14, CredorCNPJ,               \
                                            NomeErro, Legenda, Tabela, Fechamento, {__VA_ARGS__}};           \
    using TXMLCC_##Nome##_t = TXMLCC_Registro_t<kCC_##Nome>;                                                 \
    using IXMLCC_##Nome##_t = TXMLCC_##Nome##_t;                                                             \
    using TXMLCC_##Nome##_tList = TXMLNodeCollectionDe<TXMLCC_##Nome##_t>;                                   \
    using IXMLCC_##Nome##_tList = TXMLCC_##Nome##_tList;
// Expands the table once per row. For example, kCC_DisponibilidadeFinanceira gets the children
// Entidade, FonteRecursos, CodigoAplicacao, ContaContabil and MovimentoContabil, followed by 14
// nulls.
CC_REGISTROS(CC_DECLARA)
#undef CC_DECLARA

// What the container needs of a kind to register it and create its list.
struct TLinhaCC {
    // Points at the kCC_ row. RegistrosDaParte and RegistroDaTag return exactly this pointer.
    const TRegistroCC* tipo;
    // Builds a TXMLCC_Registro_t of this row. The container registers it under the row's element
    // name.
    TFabricaNo fabrica;
    // Makes the typed list for this kind under the given parent with the given item tag. LinhaCC
    // supplies it as a captureless lambda, which converts to this pointer.
    std::unique_ptr<TXMLNodeCollection> (*criaLista)(TXMLNode* pai, const QString& itemTag);
};

// Binds one row to its factory and its list maker at compile time. The lambda converts the typed
// collection's unique_ptr to the base pointer type that TLinhaCC declares.
template <const TRegistroCC& K> constexpr TLinhaCC LinhaCC() {
    return {&K, &FabricaNo<TXMLCC_Registro_t<K>>, [](TXMLNode* pai, const QString& itemTag) {
                return std::unique_ptr<TXMLNodeCollection>(
                    std::make_unique<TXMLNodeCollectionDe<TXMLCC_Registro_t<K>>>(pai, itemTag));
            }};
}

#define CC_LINHA(Nome, ...) LinhaCC<kCC_##Nome>(),
// Follows CC_REGISTROS row by row, so index order is tag order and matches listas_ in the
// container.
inline constexpr TLinhaCC kRegistrosCC[] = {CC_REGISTROS(CC_LINHA)};
#undef CC_LINHA

// The kinds of a part of the partial generation (1 to 7), in tag order.
std::vector<const TRegistroCC*> RegistrosDaParte(int parte);
// The kind of a tag; nullptr for none.
const TRegistroCC* RegistroDaTag(int tag);
// The record elements the final closing's file renames with "_14".
QStringList ElementosRenomeados14();
// The staging tables the closing checks read, in their order.
QStringList TabelasFechamento();

// Searches by address, not by name. It returns the array size when the row is absent, which the
// kCC_ rows never are, since kRegistrosCC is built from all of them. Tag 13 is absent, so
// IndiceCC(kCC_VencimentoEmpenho) is 12.
constexpr size_t IndiceCC(const TRegistroCC& tipo) {
    for (size_t i = 0; i < std::size(kRegistrosCC); ++i)
        if (kRegistrosCC[i].tipo == &tipo)
            return i;
    return std::size(kRegistrosCC);
}

// One `ContasCorrentes` element: the 37 record lists.
class TXMLCCListaContasCorrentes_t : public TXMLNode {
public:
// Generates one getter per kind; for example, DomicilioBancario() casts slot 1 to its typed list.
// The slot holds what GuardaLista returned for the list that this kind's own criaLista made. Every
// slot is null until AfterConstruction runs.
#define CC_ACESSOR(Nome, ...)                                                                                \
    TXMLCC_##Nome##_tList* Nome() const {                                                                    \
        return static_cast<TXMLCC_##Nome##_tList*>(listas_[IndiceCC(kCC_##Nome)]);                           \
    }
    CC_REGISTROS(CC_ACESSOR)
#undef CC_ACESSOR

protected:
    // Registers every kind's element and fills listas_. The getters return null until this has
    // run.
    void AfterConstruction() override;

private:
    // Indexed like kRegistrosCC, and starts with every slot null.
    std::array<TXMLNodeCollection*, std::size(kRegistrosCC)> listas_{};
};
using IXMLCCListaContasCorrentes_t = TXMLCCListaContasCorrentes_t;
using TXMLCCListaContasCorrentes_tList = TXMLNodeCollectionDe<TXMLCCListaContasCorrentes_t>;
using IXMLCCListaContasCorrentes_tList = TXMLCCListaContasCorrentes_tList;

// The root DetalheMovimentoMensal element: one Descritor and a collection of ContasCorrentes
// elements.
class TXMLCCDetalheMovimentoMensal_t : public TXMLNode {
public:
    XML_NO(TXMLCCDescritorContabil_t_gen, Descritor, "Descritor")
    TXMLCCListaContasCorrentes_tList* ContasCorrentes() const { return contasCorrentes_; }

protected:
    void AfterConstruction() override;

private:
    // Set only in AfterConstruction, so ContasCorrentes() returns null before that.
    TXMLCCListaContasCorrentes_tList* contasCorrentes_ = nullptr;
};
using IXMLCCDetalheMovimentoMensal_t = TXMLCCDetalheMovimentoMensal_t;

} // namespace ZELTRA_CONTASCORRENTES_2023_A
