/*
 * Holds the load tables that map elements of the current-account and register XML documents onto
 * staging tables. Each TTipoCarga entry names an element type, its staging table, a label or
 * nullptr, and a list of TRegraCarga rules. Each rule names an element, a qualifying string or
 * nullptr, and a column, optionally followed by a conversion and a year. Shared rule groups are
 * kept as Regras vectors and joined with operator+ in the order written. The lookups are
 * function-local statics built on the first call and returned by reference; TabelasContaCorrente
 * is derived from one of them, while TabelasCadastro is written out by hand.
 */
#include "entities/TTiposCargaEntidade.h"
#include <QStringList>

namespace {

using C = TConversaoCarga;
using K = TComplementoCarga;
using Regras = std::vector<TRegraCarga>;

// a is taken by value, so each join builds a new vector and leaves the shared groups untouched.
// b's rules follow a's in order; for example, kReceita + kFonteAplicacao gives
// CLASSIFICACAOECONOMICARECEITA, FONTERECURSOS, CODIGOAPLICACAO.
Regras operator+(Regras a, const Regras& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The fund and application code pair appended to many account types; only CODIGOAPLICACAO carries
// a conversion, C::Aplicacao.
const Regras kFonteAplicacao{{"FONTERECURSOS", nullptr, "FONTERECURSOS"},
                             {"CODIGOAPLICACAO", nullptr, "CODIGOAPLICACAO", C::Aplicacao}};
// The three unit rules: ORGAO is converted with C::Orgao, while UO and UE go to columns of the
// same names.
const Regras kUnidades{
    {"GEN:ORGAO", nullptr, "ORGAO", C::Orgao}, {"GEN:UO", nullptr, "UO"}, {"GEN:UE", nullptr, "UE"}};
// GEN:NUMERO and GEN:ANO qualified by NUMEROEMPENHO land in the empenho's own columns.
const Regras kEmpenho{{"GEN:NUMERO", "NUMEROEMPENHO", "NUMEROEMPENHO"},
                      {"GEN:ANO", "NUMEROEMPENHO", "ANOEMPENHO"}};
// The same GEN:NUMERO element qualified by "!NUMEROEMPENHO" goes to NUMEROCREDOR instead. When
// joined with kEmpenho, the two GEN:NUMERO rules differ only in that second string.
const Regras kCredorForaEmpenho{{"GEN:NUMERO", "!NUMEROEMPENHO", "NUMEROCREDOR"}};
// The budget line: only PROGRAMA is converted, with C::QuatroDigitos.
const Regras kLinhaOrcamentaria{{"FUNCAO", nullptr, "FUNCAO"},
                                {"SUBFUNCAO", nullptr, "SUBFUNCAO"},
                                {"PROGRAMA", nullptr, "PROGRAMA", C::QuatroDigitos},
                                {"ACAO", nullptr, "ACAO"}};
// The revenue classification converted with C::Receita. PREVISAORECEITAORCAMENTARIA writes its own
// CLASSIFICACAOECONOMICARECEITA rule without this conversion.
const Regras kReceita{{"CLASSIFICACAOECONOMICARECEITA", nullptr, "CLASSIFICACAO", C::Receita}};

// Yields one rule whose element and column share the same name: data("MESDIA") yields {"MESDIA",
// nullptr, "MESDIA"}.
Regras data(const char* elemento) {
    return {{elemento, nullptr, elemento}};
}

// Builds six rules: GEN:NUMERO under "!NUMEROCONVENIO" to NUMEROCREDOR, under "NUMEROCONVENIO" to
// NUMEROCONVENIO, and GEN:ANO to ANOCONVENIO, followed by the date element and kFonteAplicacao.
// The three agreement types that use it differ only in the date they pass.
Regras convenio(const char* dataElemento) {
    return Regras{{"GEN:NUMERO", "!NUMEROCONVENIO", "NUMEROCREDOR"},
                  {"GEN:NUMERO", "NUMEROCONVENIO", "NUMEROCONVENIO"},
                  {"GEN:ANO", "NUMEROCONVENIO", "ANOCONVENIO"}} +
           data(dataElemento) + kFonteAplicacao;
}

// Builds six rules: three units, the empenho's number and year, then the date. For example,
// empenhoComData("DATAPAGAMENTO") ends with {"DATAPAGAMENTO", nullptr, "DATAPAGAMENTO"}.
Regras empenhoComData(const char* dataElemento) {
    return kUnidades + kEmpenho + data(dataElemento);
}

// The previous exercise's agreement movements of 2021 without a fund take the agreement's.
const std::vector<TRegraComplemento> kFonteDoConvenio{{K::FonteDoConvenio, "FONTERECURSOS", 2021}};

// One GEN:NUMERO rule whose second string joins four GEN: elements with "|"; CONTRATOINICIAL
// repeats that same string for its NUMERODOCUMENTO rule.
const Regras kIdentificacao{
    {"GEN:NUMERO", "GEN:CNPJ|GEN:CPF|GEN:IDENTIFICACAOESPECIAL|GEN:INSCRICAOGENERICA", "NUMERO"}};

} // namespace

// Built on the first call as a function-local static, so later calls return the same vector; C++
// runs that initialization once even when first calls are concurrent. The entry order here is the
// order TabelasContaCorrente returns.
const std::vector<TTipoCarga>& TiposContaCorrente() {
    // Entries are positional aggregates: type, staging table, label (nullptr for
    // DOMICILIOBANCARIO), a flag, a type column or nullptr, a second flag, and the rules. Some
    // entries then add empty braces and complements, and ALTERACAODOTACAOORCAMENTARIA adds a
    // trailing 2014. Rule lists are joins of the groups above; EMISSAOEMPENHO, for example, has 3
    // unit + 4 budget + 2 empenho + 1 creditor + 2 fund + 9 own rules = 21. DOMICILIOBANCARIO is
    // the only entry whose fund and application rules carry a year, 2018, which matches its two
    // K::FonteDaEntidade complements.
    static const std::vector<TTipoCarga> tipos{
        {"DISPONIBILIDADEFINANCEIRA", "ADP_CCR_DISPONIBILIDADE", "Disponib. Financeira...", true, nullptr,
         true, kFonteAplicacao},
        {"DOMICILIOBANCARIO",
         "ADP_CCR_BANCARIO",
         nullptr,
         true,
         nullptr,
         true,
         {{"BANCO", nullptr, "CODIGOBANCO"},
          {"AGENCIA", nullptr, "CODIGOAGENCIA"},
          {"DVAGENCIA", nullptr, "DVAGENCIA"},
          {"CONTACORRENTE", nullptr, "CONTACORRENTE"},
          {"DVCONTACORRENTE", nullptr, "DVCONTACORRENTE"},
          {"FONTERECURSOS", nullptr, "FONTERECURSOS", C::DoisDigitos, 2018},
          {"CODIGOAPLICACAO", nullptr, "CODIGOAPLICACAO", C::Aplicacao, 2018}},
         {},
         {{K::FonteDaEntidade, "FONTERECURSOS", 2018}, {K::FonteDaEntidade, "CODIGOAPLICACAO", 2018}}},
        {"CREDORFORNECEDOR",
         "ADP_CCR_FORNECEDOR",
         "Credor/Fornecedor...",
         true,
         "TIPO",
         true,
         {{"GEN:NUMERO", nullptr, "NUMERO"}}},
        {"IDENTIFICADORRECEITAS", "ADP_CCR_IDENTRECEITA", "Identif. Receitas...", true, nullptr, true,
         kReceita},
        {"RECEITAARRECADAR", "ADP_CCR_ARRECRECEITA", "Receita Arrecadar...", true, nullptr, true,
         kReceita + kFonteAplicacao},
        {"PREVISAORECEITAORCAMENTARIA", "ADP_CCR_PREVRECORC", "Prev. Rec. Orçamentária...", true, nullptr,
         true,
         Regras{{"CLASSIFICACAOECONOMICARECEITA", nullptr, "CLASSIFICACAO"}, {"MES", nullptr, "MESPREV"}} +
             kFonteAplicacao},
        {"DOTACAOORCAMENTARIA", "ADP_CCR_DOTACAOORC", "Dotação Orçamentária...", false, nullptr, true,
         kUnidades + kLinhaOrcamentaria +
             Regras{{"CLASSIFICACAOECONOMICADESPESA", nullptr, "CLASSIFICACAO", C::Despesa}} +
             kFonteAplicacao},
        {"EMISSAOEMPENHO",
         "ADP_CCR_EMISSAOEMPENHO",
         "Emissão de Empenho...",
         false,
         "TIPOCREDOR",
         true,
         kUnidades + kLinhaOrcamentaria + kEmpenho + kCredorForaEmpenho + kFonteAplicacao +
             Regras{{"CLASSIFICACAODESPESA", nullptr, "CLASSIFICACAO", C::Despesa},
                    {"TIPOEMPENHO", nullptr, "TIPOEMPENHO"},
                    {"REGIMEDESPESA", nullptr, "REGIMEDESPESA"},
                    {"DESPESASEMLICITACAO", nullptr, "DESPESASEMLICITACAO"},
                    {"AUX:CODIGOCOMLICITACAO", nullptr, "DESPESACOMLICITACAO"},
                    {"AUX:NUMEROLICITACAO", nullptr, "NUMEROLICITACAO"},
                    {"DATAEMISSAO", nullptr, "DATAEMISSAO"},
                    {"TIPOCONVENIO", nullptr, "TIPOCONVENIO", C::DoisDigitos},
                    {"TIPOCONTRATACAO", nullptr, "TIPOCONTRATO", C::DoisDigitos}},
         {},
         {{K::DoResto, "TIPOCONVENIO", 2020, "CONVENIO_TIPO", C::TipoConvenio, "00"},
          {K::DoResto, "TIPOCONTRATO", 2020, "CONTRATO_TIPO", C::DigitosDoisDigitos, "99"},
          {K::CategoriaDoResto, "CLASSIFICACAO", 0, "CATEC_ANT", C::Digitos}}},
        {"REFORCOEMPENHO", "ADP_CCR_REFORCOEMPENHO", "Reforço do Empenho...", false, nullptr, true,
         empenhoComData("DATAEMISSAOREFORCO")},
        {"ANULACAOEMPENHO", "ADP_CCR_ANULACAOEMPENHO", "Anulação do Empenho...", false, nullptr, true,
         empenhoComData("DATAEMISSAOANULACAO")},
        {"ALTERACAODOTACAOORCAMENTARIA",
         "ADP_CCR_ALTERACAODOTACAO",
         "Alteração de Dotação...",
         false,
         "TIPOATO",
         true,
         kUnidades + kLinhaOrcamentaria +
             Regras{{"CLASSIFICACAOECONOMICADESPESA", nullptr, "CLASSIFICACAO", C::Despesa},
                    {"AUX:NUMERO", nullptr, "NUMEROATO", C::Texto, 2014},
                    {"DATAPUBLICACAOATO", nullptr, "DATAPUBLICACAOATO"}} +
             kFonteAplicacao,
         {},
         {},
         2014},
        {"CRONOGRAMADESEMBOLSOMENSAL", "ADP_CCR_CRODES", "Cron.Desembolso Mensal...", true, nullptr, true,
         Regras{{"GRUPODESPESA", nullptr, "GRUPODESPESA"}, {"MES", nullptr, "MESCRODES"}} + kFonteAplicacao},
        {"VENCIMENTOEMPENHO", "ADP_CCR_VENCIMENTOEMPENHO", "Vencimento de Empenho...", false, nullptr, true,
         empenhoComData("DATAVENCIMENTO")},
        {"INSCRICAORPNAOPROCESSADO", "ADP_CCR_RPNPROCESSADO", "Restos à Pagar...", false, nullptr, true,
         empenhoComData("DATAINSCRICAO")},
        {"PAGAMENTOEMPENHO", "ADP_CCR_PAGEMPENHO", "Pagamento de Empenho...", false, nullptr, true,
         empenhoComData("DATAPAGAMENTO")},
        {"CANCELAMENTORP", "ADP_CCR_CANCELRP", "Cancelamento de Restos à Pagar...", false, nullptr, true,
         empenhoComData("DATACANCELAMENTO")},
        {"CONCESSAOADIANTAMENTOS", "ADP_CCR_CONCADIANTAMENTO", "Concessão de Adiantamentos...", false,
         "TIPOCREDOR", true,
         empenhoComData("DATAPAGAMENTO") + kCredorForaEmpenho +
             Regras{{"PERIODOAPLICACAO", nullptr, "PERIODOAPLICACAO"}}},
        {"UTILIZADOADIANTAMENTOS", "ADP_CCR_UTILADIANTAMENTO", "Utiliz.Adiantamento...", false, "TIPOCREDOR",
         true, empenhoComData("DATAPRESTACAOCONTAS") + kCredorForaEmpenho},
        {"DEVOLUCAOADIANTAMENTOS", "ADP_CCR_DEVOLADIANTAMENTO", "Devolução de Adiantamento...", false,
         "TIPOCREDOR", true, empenhoComData("DATADEVOLUCAO") + kCredorForaEmpenho},
        {"CONTRATOS",
         "ADP_CCR_CONTRATOS",
         "Contratos...",
         true,
         "TIPOCREDOR",
         true,
         {{"GEN:NUMERO", "NUMEROCONTRATO", "NUMEROCONTRATO"},
          {"GEN:ANO", "NUMEROCONTRATO", "ANOCONTRATO"},
          {"GEN:NUMERO", "!NUMEROCONTRATO", "NUMEROCREDOR"}}},
        {"DOTACAOUTILIZADA",
         "ADP_CCR_DOTACAOUTILIZADA",
         "Dotação Utilizada...",
         false,
         nullptr,
         true,
         kUnidades + kLinhaOrcamentaria +
             Regras{{"CLASSIFICACAODESPESA", nullptr, "CLASSIFICACAO", C::Despesa},
                    {"TIPOCONVENIO", nullptr, "TIPOCONVENIO", C::DoisDigitos}} +
             kFonteAplicacao,
         {},
         {{K::DoResto, "TIPOCONVENIO", 2020, nullptr, C::Texto, "00"}}},
        {"EMPENHOEMITIDO", "ADP_CCR_EMPENHOEMITIDO", "Empenho Emitido...", false, nullptr, true,
         kUnidades + kEmpenho},
        {"LIQUIDACAOEMPENHO", "ADP_CCR_LIQUIDACAOEMPENHO", "Liquidação Empenho...", false, nullptr, true,
         empenhoComData("DATALIQUIDACAO")},
        {"ORGAORECEBEDOR",
         "ADP_CCR_ORGAORECEBEDOR",
         "Orgão Recebedor...",
         true,
         nullptr,
         true,
         {{"ORGAO", nullptr, "ORGAO"},
          {"CONTRAPARTIDAVP", nullptr, "CONTRAPARTIDA"},
          {"CODIGOTIPOLANCAMENTO", nullptr, "NATCONTRAPARTIDA"},
          {"DATALANCAMENTO", nullptr, "DATALANCAMENTO"}}},
        {"TRANSFERENCIAPREVIDENCIARIA", "ADP_CCR_TRANSFPREVIDENC", "Transf. Previdênciaria...", true, nullptr,
         true, kLinhaOrcamentaria + kFonteAplicacao},
        {"CRONOGRAMATRANSFERENCIASFINANCEIRAS", "ADP_CCR_CROTRANFIN", "Cron. Transf. Financeira...", true,
         nullptr, true,
         Regras{{"ORGAOCONCESSOR", nullptr, "ORGAOCONCESSOR"},
                {"ORGAORECEBEDOR", nullptr, "ORGAORECEBEDOR"},
                {"MES", nullptr, "MESCROTRANFIN"}} +
             kFonteAplicacao},
        {"CRONOGRAMATRANSFERENCIASPREVIDENCIARIAS", "ADP_CCR_CROTRANPREV", "Cron. Transf. Previdênciaria...",
         true, nullptr, true,
         Regras{{"ORGAOCONCESSOR", nullptr, "ORGAOCONCESSOR"},
                {"ORGAORECEBEDOR", nullptr, "ORGAORECEBEDOR"},
                {"CODIGOCONTRIBUICAO", nullptr, "CODIGOCONTRIBUICAO"},
                {"EXERCICIOCOMPETENCIA", nullptr, "EXERCICIOCOMPETENCIA"},
                {"MES", nullptr, "MESCROTRANPREV"}} +
             kFonteAplicacao},
        {"ARRECADACAODIARIA", "ADP_CCR_ARRECADACAODIARIA", "Arrecadação Diária...", true, nullptr, true,
         kReceita + kFonteAplicacao + data("MESDIA")},
        {"CONCESSAOCONVENIOS",
         "ADP_CCR_CONCESSAOCONVENIO",
         "Concessão Convênios...",
         true,
         "TIPOCREDOR",
         true,
         convenio("DATACONCESSAO"),
         {},
         kFonteDoConvenio},
        {"RECEBIMENTOCONVENIOS",
         "ADP_CCR_RECEBCONVENIO",
         "Recebimento Convênios...",
         true,
         "TIPOCREDOR",
         true,
         convenio("DATARECEBIMENTO"),
         {},
         kFonteDoConvenio},
        {"QUITACAOCONVENIOS",
         "ADP_CCR_QUITACAOCONVENIO",
         "Quitação Convênios...",
         true,
         "TIPOCREDOR",
         true,
         convenio("DATAQUITACAO"),
         {},
         kFonteDoConvenio},
        {"PREEMPENHO", "ADP_CCR_PREEMPENHO", "Pré-Empenho...", false, nullptr, true,
         kUnidades + kLinhaOrcamentaria +
             Regras{{"CLASSIFICACAOECONOMICADESPESA", nullptr, "CLASSIFICACAO", C::Despesa},
                    {"NUMEROPROCESSONOORGAO", nullptr, "NUMPROCORGAO"},
                    {"DATAEMISSAO", nullptr, "DATAEMISSAO"}} +
             kFonteAplicacao},
        {"ORGAOCONCESSOR",
         "ADP_CCR_ORGAOCONCESSOR",
         "Orgão Concessor...",
         true,
         nullptr,
         true,
         {{"ORGAO", nullptr, "ORGAO"}}},
        {"ANTECIPACAORECEITAORCAMENTARIA", "ADP_CCR_ANTECRECEITA", "Antec.Rec.Orçamentária...", true,
         "TIPOCREDOR", true,
         Regras{{"GEN:NUMERO", "!NUMEROCONTRATO", "NUMEROCREDOR"},
                {"GEN:NUMERO", "NUMEROCONTRATO", "NUMEROCONTRATO"},
                {"GEN:ANO", "NUMEROCONTRATO", "ANOCONTRATO"}} +
             kFonteAplicacao + data("DATA")},
        {"CONTRAPARTIDAVARIACOESPATRIMONIAIS",
         "ADP_CCR_CONTRAPARTIDA",
         "Contrapartida...",
         true,
         nullptr,
         true,
         {{"CONTRAPARTIDAVP", nullptr, "CONTRAPARTIDA"},
          {"CODIGOTIPOLANCAMENTO", nullptr, "NATCONTRAPARTIDA"},
          {"DATALANCAMENTO", nullptr, "DATALANCAMENTO"}}},
    };
    // Callers keep a reference to this one vector, and nothing here changes it after construction.
    return tipos;
}

// Uses the same static pattern as TiposContaCorrente. The column names here are the ones
// TReenvioEntidade's writers read back, so any rename must be made in both places.
const std::vector<TTipoCarga>& TiposCadastro() {
    // CODIGOAPLICACAO sends both fixed codes to FIXO and both variable codes to VARIAVEL, with
    // only the fixed ones carrying C::NaoFundeb or C::Fundeb; the re-send writer uses the FUNDEB
    // column to choose the pair. DOMICILIOBANCARIO maps CODIGOFONTERECURSOS to CODFONTEREC. Both
    // amendment types send an unqualified GEN:NUMERO and GEN:ANO into NUMEROCONVENIO and
    // ANOCONVENIO, and cut DESCRICAOALTERACAO with C::Corte255.
    static const std::vector<TTipoCarga> tipos{
        {"CODIGOAPLICACAO",
         "ADP_CAD_APLICACAO",
         "Código de Aplicação...",
         false,
         nullptr,
         true,
         {{"CODIGOAPLICACAOFIXO", nullptr, "FIXO", C::NaoFundeb},
          {"CODIGOAPLICACAOVARIAVEL", nullptr, "VARIAVEL"},
          {"CODIGOAPLICACAOFIXOFUNDEB", nullptr, "FIXO", C::Fundeb},
          {"CODIGOAPLICACAOVARIAVELFUNDEB", nullptr, "VARIAVEL"},
          {"NOMECODIGOAPLICACAO", nullptr, "NOME"},
          {"OPERACAOCADASTRO", nullptr, "OPERACAO"}}},
        {"DOMICILIOBANCARIO",
         "ADP_CAD_BANCARIO",
         "Domicilio Bancario...",
         false,
         nullptr,
         false,
         {{"CODIGOBANCO", nullptr, "CODIGOBANCO"},
          {"CODIGOAGENCIA", nullptr, "CODIGOAGENCIA"},
          {"DVCODIGOAGENCIA", nullptr, "DVCODIGOAGENCIA"},
          {"NOMEAGENCIA", nullptr, "NOMEAGENCIA"},
          {"CONTACORRENTE", nullptr, "CONTACORRENTE"},
          {"DVCONTACORRENTE", nullptr, "DVCONTACORRENTE"},
          {"TIPOCONTACORRENTE", nullptr, "TIPOCONTACORRENTE"},
          {"NOMECONTACORRENTE", nullptr, "NOMECONTACORRENTE"},
          {"CODIGOFONTERECURSOS", nullptr, "CODFONTEREC"},
          {"CODIGOAPLICACAO", nullptr, "CODIGOAPLICACAO"},
          {"OPERACAOCADASTRO", nullptr, "OPERACAO"}}},
        {"CREDORFORNECEDORDEVEDOR", "ADP_CAD_FORNECEDOR", "Credor/Fornecedor...", false, "TIPO", true,
         kIdentificacao + Regras{{"NOME", nullptr, "NOME"},
                                 {"GEN:LOGRADOURO", nullptr, "LOGRADOURO"},
                                 {"GEN:BAIRRO", nullptr, "BAIRRO"},
                                 {"GEN:CIDADE", nullptr, "CIDADE"},
                                 {"GEN:UF", nullptr, "UF"},
                                 {"GEN:CEP", nullptr, "CEP"},
                                 {"FORNECIMENTO", nullptr, "FORNECIMENTO"},
                                 {"OPERACAOCADASTRO", nullptr, "OPERACAO"}}},
        {"INSCRICAOGENERICA",
         "ADP_CAD_GENERICA",
         "Inscrição Genérica...",
         false,
         "TIPO",
         true,
         {{"GEN:NUMERO", nullptr, "NUMERO"},
          {"NOME", nullptr, "NOME"},
          {"OPERACAOCADASTRO", nullptr, "OPERACAO"}}},
        {"HISTORICOEMPENHO",
         "ADP_CAD_HISTORICO",
         "Histórico do Empenho...",
         false,
         nullptr,
         true,
         {{"GEN:NUMERO", "NUMEROEMPENHO", "NUMERO"},
          {"GEN:ANO", "NUMEROEMPENHO", "ANO"},
          {"GEN:NUMERO", "NUMEROCONTRATO", "NUMEROCONTRATO"},
          {"GEN:ANO", "NUMEROCONTRATO", "ANOCONTRATO"},
          {"UNIDADEORCAMENTARIA", nullptr, "UO"},
          {"UNIDADEEXECUTORA", nullptr, "UE"},
          {"HISTORICO", nullptr, "HISTORICO"},
          {"OPERACAOCADASTRO", nullptr, "OPERACAO"}}},
        {"CONTRATOINICIAL",
         "ADP_CAD_CONTRATOINICIAL",
         "Contrato Inicial...",
         false,
         "TIPODOCUMENTO",
         true,
         {{"GEN:NUMERO", "NUMERO", "NUMEROCONTRATO"},
          {"GEN:ANO", "NUMERO", "ANOCONTRATO"},
          {"GEN:NUMERO", "GEN:CNPJ|GEN:CPF|GEN:IDENTIFICACAOESPECIAL|GEN:INSCRICAOGENERICA",
           "NUMERODOCUMENTO"},
          {"NUMEROPROCESSONOORGAO", nullptr, "NUMEROPROCESSOORGAO"},
          {"TIPOCONTRATACAO", nullptr, "TIPOCONTRATACAO"},
          {"OBJETO", nullptr, "OBJETO"},
          {"DATAASSINATURA", nullptr, "DATAASSINATURA"},
          {"DATATERMINO", nullptr, "DATATERMINO"},
          // The values the registers document sends for the entity: a staged register without one is refused.
          {"VALORCONTRATOINICIAL", nullptr, "VALCON"},
          {"OPERACAOCADASTRO", nullptr, "OPERACAO"}}},
        // The agreement's end date goes to the column the registers document reads.
        {"CONVENIOINICIAL",
         "ADP_CAD_CONVENIOINICIAL",
         "Convênio Inicial...",
         false,
         nullptr,
         true,
         {{"GEN:NUMERO", "NUMERO", "NUMEROCONVENIO"},
          {"GEN:ANO", "NUMERO", "ANOCONVENIO"},
          {"GEN:NUMERO", "!NUMERO", "NUMERODOCUMENTO"},
          {"AUX:NUMERO", nullptr, "NUMEROLEGISLACAO"},
          {"TIPOCONVENIO", nullptr, "TIPOCONVENIO", C::DoisDigitos},
          {"CODIGOTIPOCONTRATACAO", nullptr, "TIPOCONTRATO", C::DoisDigitos},
          {"ORGAOCONCEDENTE", nullptr, "ORGAOCONCEDENTE"},
          {"FONTERECURSOS", nullptr, "FONTERECURSO"},
          {"CODIGOAPLICACAO", nullptr, "CODIGOAPLICACAO"},
          {"NUMEROPROCESSONOORGAO", nullptr, "NUMEROPROCESSOORGAO"},
          {"OBJETO", nullptr, "OBJETO"},
          {"DATAASSINATURA", nullptr, "DATAASSINATURA"},
          {"DATATERMINO", nullptr, "DATATERMINIO"},
          {"VALORCONVENIOINICIAL", nullptr, "VALOR"},
          {"OPERACAOCADASTRO", nullptr, "OPERACAO"}},
         {{"IdentificacaoFavorecido", nullptr, "TIPODOCUMENTO"}, {nullptr, "Legislacao", "TIPOLEGISLACAO"}}},
        {"TERMOSADITIVOSCONVENIO",
         "ADP_CAD_ADCONVENIO",
         "Aditivo Convênio...",
         false,
         nullptr,
         false,
         {{"NUMEROTERMO", nullptr, "NUMEROTERMO"},
          {"ANOEMISSAO", nullptr, "ANOEMISSAO"},
          {"GEN:NUMERO", nullptr, "NUMEROCONVENIO"},
          {"GEN:ANO", nullptr, "ANOCONVENIO"},
          {"DESCRICAOALTERACAO", nullptr, "DESCRICAOALTERACAO", C::Corte255},
          {"DATAASSINATURA", nullptr, "DATAASSINATURA"},
          {"VALORTERMOADITIVOCONVENIO", nullptr, "VALOR"},
          {"OPERACAOCADASTRO", nullptr, "OPERACAO"}}},
        // Amended contracts keep number and year in the agreement-named columns.
        {"TERMOSADITIVOSCONTRATO",
         "ADP_CAD_ADCONTRATO",
         "Aditivo Contrato...",
         false,
         nullptr,
         false,
         {{"NUMEROTERMO", nullptr, "NUMEROTERMO"},
          {"ANOEMISSAO", nullptr, "ANOEMISSAO"},
          {"GEN:NUMERO", nullptr, "NUMEROCONVENIO"},
          {"GEN:ANO", nullptr, "ANOCONVENIO"},
          {"DESCRICAOALTERACAO", nullptr, "DESCRICAOALTERACAO", C::Corte255},
          {"DATAASSINATURA", nullptr, "DATAASSINATURA"},
          {"VALORTERMOADITIVOCONTRATO", nullptr, "VALOR"},
          {"OPERACAOCADASTRO", nullptr, "OPERACAO"}}},
    };
    // Returned by reference, like the account table.
    return tipos;
}

// Three pairs of element name and column: Identificacao and InscricaoGenerica with TIPO, and
// IdentificacaoContratado with TIPODOCUMENTO. These are the same columns the re-send writers read
// as the identification type.
const std::vector<TAtributoCadastro>& AtributosCadastroQualquerTipo() {
    static const std::vector<TAtributoCadastro> atributos{{"Identificacao", "TIPO"},
                                                          {"InscricaoGenerica", "TIPO"},
                                                          {"IdentificacaoContratado", "TIPODOCUMENTO"}};
    return atributos;
}

// Seven element names, built once and shared by reference.
const QStringList& ElementosExigidosContaCorrente() {
    static const QStringList elementos{"ContaContabil",   "SaldoInicial", "NatInicial", "MovimentoCredito",
                                       "MovimentoDebito", "SaldoFinal",   "NatFinal"};
    return elementos;
}

// The current-account list with EntidadeCtb inserted second, giving eight names.
const QStringList& ElementosExigidosBalancete() {
    static const QStringList elementos{"ContaContabil",    "EntidadeCtb",     "SaldoInicial", "NatInicial",
                                       "MovimentoCredito", "MovimentoDebito", "SaldoFinal",   "NatFinal"};
    return elementos;
}

// Builds a fresh list on each call, written out rather than derived from TiposCadastro. Its nine
// names are the same set as that table's, so adding a register type means editing both. Here
// ADP_CAD_ADCONTRATO comes before ADP_CAD_ADCONVENIO, the reverse of TiposCadastro's order.
QStringList TabelasCadastro() {
    return {"ADP_CAD_APLICACAO",       "ADP_CAD_BANCARIO",   "ADP_CAD_FORNECEDOR",
            "ADP_CAD_GENERICA",        "ADP_CAD_HISTORICO",  "ADP_CAD_CONTRATOINICIAL",
            "ADP_CAD_CONVENIOINICIAL", "ADP_CAD_ADCONTRATO", "ADP_CAD_ADCONVENIO"};
}

// Derived from TiposContaCorrente, one name per type in the same order, so it cannot drift from
// the load table; a new list is built on every call.
QStringList TabelasContaCorrente() {
    QStringList t;
    for (const TTipoCarga& k : TiposContaCorrente())
        t << QLatin1String(k.tabela);
    return t;
}
