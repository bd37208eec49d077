// The four monthly documents built through their typed trees, saved through the common writer and
// compared byte for byte with the golden files; the months 1 to 12 files are validated too.
#include "bindings/TDocumentoMensal.h"
#include "bindings/UContasContabeis.h"
#include "bindings/ZELTRA_CADASTROSCONTABEIS_2014_A.h"
#include "bindings/ZELTRA_CONCILIACOESBANCARIASMENSAIS_2013_A.h"
#include "bindings/ZELTRA_CONTASCORRENTES_2023_A.h"
#include "core/GravaArquivoXML.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/bindings/ImpressaoQt.h"
#include <functional>

namespace {

// One golden-file check: the writer kind handed to Salva or ConteudoArquivoXML, the golden file
// the resulting bytes must equal, and an optional schema to validate the same bytes against.
struct Arquivo {
    // Passed unchanged as a QString to the save helpers, so one built tree can be written once per
    // kind and compared with a separate golden file for each.
    const char* tipo; // writer kind
    // Path of the golden file; ComparaComOriginal must return an empty QString for the check to
    // pass.
    const char* original;
    // Confere skips schema validation when this is null. The as-built test sets it to null in
    // every entry and checks only the golden bytes.
    const char* xsd; // only the plain months have a test schema
};

// Fills one movement block with the four amounts as given and fixed natures: D for the initial
// balance, C for the final one. Nothing is computed or checked here. The strings go into the tree
// unchanged, so each golden file fixes exactly these texts. It is a template because the balance's
// movement and each current-account record's movement come from different generated namespaces but
// share these setters.
template <class TMovimento>
void Movimento(TMovimento* m, const char* inicial, const char* credito, const char* debito,
               const char* final_) {
    m->SetSaldoInicial(QString::fromLatin1(inicial));
    m->SetNatInicial(QStringLiteral("D"));
    m->SetMovimentoCredito(QString::fromLatin1(credito));
    m->SetMovimentoDebito(QString::fromLatin1(debito));
    m->SetSaldoFinal(QString::fromLatin1(final_));
    m->SetNatFinal(QStringLiteral("C"));
}

// Sets the descriptor fields shared by the trial balance, reconciliations and current accounts:
// year 2023 as text, entity 12, a municipality code, a fixed creation date and month 3. Only the
// document type differs between callers. The registers builder fills its descriptor by hand,
// because there the year is an integer and no month is set.
template <class TDescritor> void Cabecalho(TDescritor* d, const QString& tipo) {
    d->SetAnoExercicio(QStringLiteral("2023"));
    d->SetTipoDocumento(tipo);
    d->SetEntidade(12);
    d->SetMunicipio(QStringLiteral("4321"));
    d->SetDataCriacaoXML(QStringLiteral("2023-04-05"));
    d->SetMesExercicio(3);
}

// Called with the element whose children are the document's records, before the first record.
using EmFluxo = std::function<void(TXMLNode*)>;

// Fixture whose tests each build one document into doc and then check it. A helper from
// DocumentoTeste passes when it returns an empty QString, so any text it returns shows in the
// failure message.
class DocumentosMensais : public DocumentoTeste {
protected:
    // Saves the same tree once for each entry, so a single build covers several writer kinds.
    // SCOPED_TRACE tags every failure with the golden path, which tells apart the checks inside
    // one test.
    void Confere(const TXMLDocument& documento, std::initializer_list<Arquivo> arquivos) {
        for (const Arquivo& a : arquivos) {
            SCOPED_TRACE(a.original);
            const QByteArray bytes = Salva(documento, QString::fromLatin1(a.tipo));
            EXPECT_EQ(ComparaComOriginal(bytes, QString::fromLatin1(a.original)), QString());
            // Schema validation runs on the same bytes that were compared, and only for entries
            // that name a schema.
            if (a.xsd) {
                EXPECT_EQ(ValidaContraXSD(bytes, QString::fromLatin1(a.xsd)), QString());
            }
        }
    }
    // Passed by reference to the builders, which hand it to AbreDocumentoMensal together with the
    // document kind and the schema name.
    std::unique_ptr<TXMLDocument> doc;
};

// Builds a trial balance with two records for account 111110100, one for entity 0 and one for
// entity 12. The first record is filled the generic way, by AddChild and ComoTipo; the second uses
// the record's typed accessors. Both ways therefore reach the golden files. emFluxo is called with
// the root because here the records are direct children of the root.
void ConstroiBalancete(std::unique_ptr<TXMLDocument>& doc, const EmFluxo& emFluxo) {
    using namespace UContasContabeis;
    auto* raiz = AbreDocumentoMensal<TXMLBalanceteContabilGeral_t>(
        doc, TDocumentoMensal::Balancete, QStringLiteral("ZELTRA_CONTASCONTABEIS_2023_A"));
    Cabecalho(raiz->Descritor(), QStringLiteral("BALANCETE-CONJUNTO-CONTA-CONTABIL"));
    // Called before any record exists, so a streaming caller sees every record as it is added.
    emFluxo(raiz);
    // The generator's way: each block appended to the new record, then filled.
    auto* soma = raiz->MovimentoMensal()->Add();
    // AddChild takes the element name, and ComoTipo views the returned node as the typed block so
    // its setters can be used.
    auto* codigo = ComoTipo<TXMLCodigoContabil_t>(soma->AddChild(QStringLiteral("CodigoContabil")));
    codigo->SetContaContabil(QStringLiteral("111110100"));
    codigo->SetEntidadeCtb(0);
    Movimento(ComoTipo<TXMLMovimentoContabil_t>(soma->AddChild(QStringLiteral("MovimentoContabil"))),
              "1500.00", "250.50", "100.00", "1349.50");
    // The same account of another entity, through the record's accessors.
    auto* entidade = raiz->MovimentoMensal()->Add();
    // Here the accessors reach the record's blocks, with no AddChild by name.
    entidade->CodigoContabil()->SetContaContabil(QStringLiteral("111110100"));
    entidade->CodigoContabil()->SetEntidadeCtb(12);
    Movimento(entidade->MovimentoContabil(), "0.00", "0.00", "10.00", "10.00");
}

// One tree, three writer kinds. Only the plain kind has a test schema, so the _13 and _14 files
// are compared byte for byte only.
TEST_F(DocumentosMensais, TrialBalance) {
    ConstroiBalancete(doc, [](TXMLNode*) {});
    Confere(*doc, {{"", "bindings/balancete.xml", "bindings/xsd/balancete.xsd"},
                   {"_13", "bindings/balancete_13.xml", nullptr},
                   {"_14", "bindings/balancete_14.xml", nullptr}});
}

// Builds a registers document with one record of each register kind, in a fixed order. The records
// are children of ListaCadastros, not of the root, so emFluxo receives that list, after the
// descriptor is filled.
void ConstroiCadastros(std::unique_ptr<TXMLDocument>& doc, const EmFluxo& emFluxo) {
    using namespace ZELTRA_CADASTROSCONTABEIS_2014_A;
    auto* raiz = AbreDocumentoMensal<TXMLCadastrosContabeis_t>(
        doc, TDocumentoMensal::Cadastros, QStringLiteral("ZELTRA_CADASTROSCONTABEIS_2023_A"));
    TXMLDescritor_t_gen* d = raiz->Descritor();
    d->SetAnoExercicio(2023);
    d->SetTipoDocumento(QStringLiteral("CADASTROS-CONTABEIS"));
    d->SetEntidade(12);
    d->SetMunicipio(QStringLiteral("4321"));
    d->SetDataCriacaoXML(QStringLiteral("2023-04-05"));
    TXMLListaCadastros_t* lista = raiz->ListaCadastros();
    emFluxo(lista);
    // A template lambda: T cannot be deduced from the name argument, so the calls below give it
    // explicitly through operator()<T>. Each call appends a child to the list under the given
    // element name and returns it typed.
    auto adiciona = [lista]<class T>(const char* nome) {
        return ComoTipo<T>(lista->AddChild(QString::fromLatin1(nome)));
    };

    auto* credor = adiciona.operator()<TXMLCredor_t>("CredorFornecedorDevedor");
    credor->Identificacao()->CNPJ()->SetTipo(QStringLiteral("01"));
    credor->Identificacao()->CNPJ()->SetNumero(QStringLiteral("12345678000199"));
    // Non-ASCII letters here and in the address make the writer's character encoding part of what
    // the golden file checks.
    credor->SetNome(QStringLiteral("Construções Irmãos Araújo Ltda"));
    TXMLEndereco_t_gen* endereco = credor->Endereco();
    endereco->SetLogradouro(QStringLiteral("Rua da Conceição, 10"));
    endereco->SetBairro(QStringLiteral("Centro"));
    endereco->SetCidade(QStringLiteral("São João"));
    endereco->SetUF(QStringLiteral("SP"));
    endereco->SetCEP(QStringLiteral("01001000"));
    // Each register in this document ends with its OperacaoCadastro, here always INCLUSAO.
    credor->SetOperacaoCadastro(QStringLiteral("INCLUSAO"));

    auto* codigo = adiciona.operator()<TXMLCodigoAplicacao_t>("CodigoAplicacao");
    codigo->SetCodigoAplicacaoFixo(QStringLiteral("110"));
    codigo->SetCodigoAplicacaoVariavel(QStringLiteral("0000"));
    codigo->SetCodigoAplicacaoFixoFUNDEB(QStringLiteral("000"));
    codigo->SetCodigoAplicacaoVariavelFUNDEB(QStringLiteral("0000"));
    codigo->SetNomeCodigoAplicacao(QStringLiteral("Geral"));
    codigo->SetOperacaoCadastro(QStringLiteral("INCLUSAO"));

    auto* banco = adiciona.operator()<TXMLDomicilioBancario_t>("DomicilioBancario");
    banco->SetCodigoBanco(QStringLiteral("001"));
    banco->SetCodigoAgencia(QStringLiteral("1234"));
    banco->SetDVCodigoAgencia(QStringLiteral("5"));
    banco->SetNomeAgencia(QStringLiteral("Centro"));
    banco->SetContaCorrente(QStringLiteral("000123"));
    banco->SetDVContaCorrente(QStringLiteral("X"));
    banco->SetTipoContaCorrente(1);
    banco->SetNomeContaCorrente(QStringLiteral("Movimento"));
    banco->SetCodigoFonteRecursos(QStringLiteral("01"));
    banco->SetCodigoAplicacao(QStringLiteral("1100000"));
    banco->SetOperacaoCadastro(QStringLiteral("INCLUSAO"));

    // The identification is reached through an accessor named like the record itself,
    // InscricaoGenerica.
    auto* inscricao = adiciona.operator()<TXMLInscricaoGenerica_t>("InscricaoGenerica");
    inscricao->InscricaoGenerica()->SetTipo(QStringLiteral("05"));
    inscricao->InscricaoGenerica()->SetNumero(QStringLiteral("NIT123"));
    inscricao->SetNome(QStringLiteral("Credor avulso"));
    inscricao->SetOperacaoCadastro(QStringLiteral("INCLUSAO"));

    auto* historico = adiciona.operator()<TXMLHistoricoEmpenho_t>("HistoricoEmpenho");
    historico->NumeroEmpenho()->SetNumero(QStringLiteral("000123"));
    // In this schema the commitment year is an integer; the current-accounts document sets the
    // same kind of field as text.
    historico->NumeroEmpenho()->SetAno(2023);
    historico->SetUnidadeOrcamentaria(20100);
    historico->SetUnidadeExecutora(20101);
    // The ampersand must come out escaped for the XML to be well formed, and the golden file fixes
    // the exact escaped form.
    historico->SetHistorico(QStringLiteral("Aquisição de material & serviços"));
    historico->SetOperacaoCadastro(QStringLiteral("INCLUSAO"));

    // The convention number and year given here match the additive term below and the concession
    // in the current-accounts document.
    auto* convenio = adiciona.operator()<TXMLConvenioInicial_t>("ConvenioInicial");
    convenio->Numero()->SetNumero(QStringLiteral("45"));
    convenio->Numero()->SetAno(2023);
    convenio->SetTipoConvenio(QStringLiteral("1"));
    convenio->SetOrgaoConcedente(QStringLiteral("Estado"));
    convenio->SetFonteRecursos(QStringLiteral("02"));
    convenio->SetCodigoAplicacao(QStringLiteral("2000000"));
    convenio->IdentificacaoFavorecido()->CNPJ()->SetTipo(QStringLiteral("01"));
    convenio->IdentificacaoFavorecido()->CNPJ()->SetNumero(QStringLiteral("11222333000144"));
    convenio->Legislacao()->SetTipo(2);
    convenio->Legislacao()->SetNumero(QStringLiteral("1234/2023"));
    convenio->SetNumeroProcessoNoOrgao(QStringLiteral("77/2023"));
    convenio->SetDataAssinatura(QStringLiteral("2023-03-01"));
    convenio->SetDataTermino(QStringLiteral("2024-03-01"));
    convenio->SetObjeto(QStringLiteral("Pavimentação"));
    convenio->SetValorConvenioInicial(QStringLiteral("100000.00"));
    convenio->SetOperacaoCadastro(QStringLiteral("INCLUSAO"));

    auto* termoConvenio = adiciona.operator()<TXMLTermosAditivosConvenio_t>("TermosAditivosConvenio");
    termoConvenio->SetNumeroTermo(QStringLiteral("1"));
    termoConvenio->SetAnoEmissao(2023);
    termoConvenio->NumeroConvenio()->SetNumero(QStringLiteral("45"));
    termoConvenio->NumeroConvenio()->SetAno(2023);
    termoConvenio->SetDescricaoAlteracao(QStringLiteral("Prazo"));
    termoConvenio->SetDataAssinatura(QStringLiteral("2023-03-20"));
    termoConvenio->SetValorTermoAditivoConvenio(QStringLiteral("0.00"));
    termoConvenio->SetOperacaoCadastro(QStringLiteral("INCLUSAO"));

    // The contractor is identified through CPF(), while the creditor above uses CNPJ(); each sets
    // a type code and a number.
    auto* contrato = adiciona.operator()<TXMLContratoInicial_t>("ContratoInicial");
    contrato->Numero()->SetNumero(QStringLiteral("9"));
    contrato->Numero()->SetAno(2023);
    contrato->SetTipoContratacao(1);
    contrato->IdentificacaoContratado()->CPF()->SetTipo(QStringLiteral("02"));
    contrato->IdentificacaoContratado()->CPF()->SetNumero(QStringLiteral("12345678909"));
    contrato->SetNumeroProcessoNoOrgao(QStringLiteral("12/2023"));
    contrato->SetObjeto(QStringLiteral("Reforma"));
    contrato->SetValorGarantia(QStringLiteral("0.00"));
    contrato->SetDataAssinatura(QStringLiteral("2023-03-02"));
    contrato->SetDataTermino(QStringLiteral("2023-12-31"));
    contrato->SetValorContratoInicial(QStringLiteral("5000.00"));
    contrato->DespesaComLicitacao()->SetCodigoComLicitacao(QStringLiteral("3"));
    contrato->DespesaComLicitacao()->SetNumeroLicitacao(QStringLiteral("8/2023"));
    contrato->SetOperacaoCadastro(QStringLiteral("INCLUSAO"));

    // Refers back to contract 9 of 2023 built just above.
    auto* termoContrato = adiciona.operator()<TXMLTermosAditivosContrato_t>("TermosAditivosContrato");
    termoContrato->SetNumeroTermo(QStringLiteral("1"));
    termoContrato->SetAnoEmissao(2023);
    termoContrato->NumeroContrato()->SetNumero(QStringLiteral("9"));
    termoContrato->NumeroContrato()->SetAno(2023);
    termoContrato->SetDescricaoAlteracao(QStringLiteral("Valor"));
    termoContrato->SetDataAssinatura(QStringLiteral("2023-03-25"));
    termoContrato->SetValorTermoAditivoContrato(QStringLiteral("500.00"));
    termoContrato->SetOperacaoCadastro(QStringLiteral("INCLUSAO"));
}

TEST_F(DocumentosMensais, AccountingRegisters) {
    ConstroiCadastros(doc, [](TXMLNode*) {});
    Confere(*doc, {{"", "bindings/cadastroscontabeis.xml", "bindings/xsd/cadastroscontabeis.xsd"}});
}

// Builds one monthly bank reconciliation: the bank account, the bank and book balances, and three
// adjustment events. The records hang from the root, so emFluxo receives the root after the
// descriptor is filled.
void ConstroiConciliacoes(std::unique_ptr<TXMLDocument>& doc, const EmFluxo& emFluxo) {
    using namespace ZELTRA_CONCILIACOESBANCARIASMENSAIS_2013_A;
    auto* raiz = AbreDocumentoMensal<TXMLConciliacoesBancarias_t>(
        doc, TDocumentoMensal::Conciliacoes, QStringLiteral("ZELTRA_CONCILIACOESBANCARIASMENSAIS_2023_A"));
    // The descriptor element is added by name before the accessor fills it. The trial-balance and
    // registers builders call Descritor() without this step.
    raiz->AddChild(QStringLiteral("Descritor"));
    // Here the document type is a human-readable title with accents, not an upper-case code like
    // the other documents.
    Cabecalho(raiz->Descritor(), QStringLiteral("Conciliações Bancárias Mensais"));
    emFluxo(raiz);
    // Add appends a new Conciliacao record to the root's collection.
    TXMLConciliacao_t* conciliacao = raiz->Conciliacao()->Add();
    auto* conta =
        ComoTipo<TXMLContaCorrenteBancaria_t_gen>(conciliacao->AddChild(QStringLiteral("DomicilioBancario")));
    conta->SetBanco(QStringLiteral("001"));
    conta->SetAgencia(QStringLiteral("1234"));
    conta->SetDVAgencia(QStringLiteral("5"));
    conta->SetContaCorrente(QStringLiteral("000123"));
    conta->SetDVContaCorrente(QStringLiteral("X"));
    conciliacao->SetSaldoBanco(QStringLiteral("1000.00"));
    conciliacao->SetSaldoContabil(QStringLiteral("900.00"));
    // The history is decoded with fromUtf8 because its literals contain accented letters. The
    // amounts are plain ASCII and use fromLatin1. Every event gets the same date.
    auto ajuste = [](TXMLEventoAjuste_t* a, const char* historico, const char* valor) {
        a->SetHistorico(QString::fromUtf8(historico));
        a->SetData(QStringLiteral("2023-03-31"));
        a->SetValor(QString::fromLatin1(valor));
    };
    // The two events above use the typed collections' Add. The third is added by element name and
    // viewed through ComoTipo, with a zero amount.
    ajuste(conciliacao->ValoresCredContabNaoBanco()->Add(), "Cheque não compensado", "150.00");
    ajuste(conciliacao->ValoresDebContabNaoBanco()->Add(), "Depósito a identificar", "50.00");
    ajuste(ComoTipo<TXMLEventoAjuste_t>(conciliacao->AddChild(QStringLiteral("ValoresDebBancoNaoContab"))),
           "Tarifa", "0.00");
}

// Only the plain writer kind is checked for this document, against both the golden file and the
// schema.
TEST_F(DocumentosMensais, BankReconciliations) {
    ConstroiConciliacoes(doc, [](TXMLNode*) {});
    Confere(*doc, {{"", "bindings/conciliacoes.xml", "bindings/xsd/conciliacoes.xsd"}});
}

// Builds a current-accounts document with one list element holding nine records, one per record
// kind. Each record ends with its accounting account and a movement block filled by Movimento.
// emFluxo receives the list element, because the records are its children.
void ConstroiContasCorrentes(std::unique_ptr<TXMLDocument>& doc, const EmFluxo& emFluxo) {
    using namespace ZELTRA_CONTASCORRENTES_2023_A;
    auto* raiz = AbreDocumentoMensal<TXMLCCDetalheMovimentoMensal_t>(
        doc, TDocumentoMensal::ContasCorrentes, QStringLiteral("ZELTRA_CONTASCORRENTES_2023_A"));
    // The same explicit descriptor step as in the reconciliations builder.
    raiz->AddChild(QStringLiteral("Descritor"));
    Cabecalho(raiz->Descritor(), QStringLiteral("BALANCETE-ISOLADO-CONTA-CORRENTE"));
    // The single list element. Every record below is added to its typed collections.
    TXMLCCListaContasCorrentes_t* cc = raiz->ContasCorrentes()->Add();
    emFluxo(cc);

    auto* disponivel = cc->DisponibilidadeFinanceira()->Add();
    disponivel->SetEntidade(12);
    disponivel->SetFonteRecursos(QStringLiteral("01"));
    disponivel->SetCodigoAplicacao(QStringLiteral("1100000"));
    disponivel->SetContaContabil(QStringLiteral("821110100"));
    Movimento(disponivel->MovimentoContabil(), "10.00", "5.00", "1.00", "14.00");

    auto* credor = cc->CredorFornecedor()->Add();
    credor->SetEntidade(12);
    credor->Credor()->CPF()->SetTipo(QStringLiteral("02"));
    credor->Credor()->CPF()->SetNumero(QStringLiteral("12345678909"));
    credor->SetContaContabil(QStringLiteral("213110100"));
    Movimento(credor->MovimentoContabil(), "0.00", "100.00", "0.00", "100.00");

    auto* alteracao = cc->AlteracaoDotacaoOrcamentaria()->Add();
    alteracao->EntidadeOrcamentaria()->SetOrgao(12);
    alteracao->EntidadeOrcamentaria()->SetUO(20100);
    alteracao->EntidadeOrcamentaria()->SetUE(20101);
    alteracao->SetFuncao(QStringLiteral("04"));
    alteracao->SetSubFuncao(QStringLiteral("122"));
    alteracao->SetPrograma(QStringLiteral("0001"));
    alteracao->SetAcao(QStringLiteral("2001"));
    alteracao->SetClassificacaoEconomicaDespesa(QStringLiteral("33903000"));
    alteracao->SetFonteRecursos(QStringLiteral("01"));
    alteracao->SetCodigoAplicacao(QStringLiteral("1100000"));
    alteracao->Ato()->SetTipo(QStringLiteral("1"));
    alteracao->Ato()->SetNumero(QStringLiteral("12/2023"));
    alteracao->SetDataPublicacaoAto(QStringLiteral("2023-03-10"));
    alteracao->SetContaContabil(QStringLiteral("522120100"));
    Movimento(alteracao->MovimentoContabil(), "0.00", "0.00", "300.00", "300.00");

    auto* empenho = cc->EmissaoEmpenho()->Add();
    empenho->EntidadeOrcamentaria()->SetOrgao(12);
    empenho->EntidadeOrcamentaria()->SetUO(20100);
    empenho->EntidadeOrcamentaria()->SetUE(20101);
    empenho->SetFuncao(QStringLiteral("04"));
    empenho->SetSubFuncao(QStringLiteral("122"));
    empenho->SetPrograma(QStringLiteral("0001"));
    empenho->SetAcao(QStringLiteral("2001"));
    empenho->SetClassificacaoDespesa(QStringLiteral("33903000"));
    empenho->SetFonteRecursos(QStringLiteral("01"));
    empenho->SetCodigoAplicacao(QStringLiteral("1100000"));
    empenho->NumeroEmpenho()->SetNumero(QStringLiteral("123"));
    // In this schema the commitment year is text, unlike the integer year in the registers
    // document.
    empenho->NumeroEmpenho()->SetAno(QStringLiteral("2023"));
    empenho->SetTipoEmpenho(QStringLiteral("1"));
    empenho->SetTipoContratacao(QStringLiteral("2"));
    empenho->SetTipoConvenio(QStringLiteral("0"));
    empenho->Credor()->CNPJ()->SetTipo(QStringLiteral("01"));
    empenho->Credor()->CNPJ()->SetNumero(QStringLiteral("12345678000199"));
    empenho->SetRegimeDespesa(QStringLiteral("1"));
    empenho->DespesaComLicitacao()->SetCodigoComLicitacao(QStringLiteral("3"));
    empenho->DespesaComLicitacao()->SetNumeroLicitacao(QStringLiteral("8/2023"));
    empenho->SetDataEmissao(QStringLiteral("2023-03-15"));
    empenho->SetContaContabil(QStringLiteral("622130100"));
    Movimento(empenho->MovimentoContabil(), "0.00", "500.00", "0.00", "500.00");

    auto* cronograma = cc->CronogramaDesembolsoMensal()->Add();
    cronograma->SetEntidade(12);
    cronograma->SetGrupoDespesa(3);
    cronograma->SetFonteRecursos(QStringLiteral("01"));
    cronograma->SetCodigoAplicacao(QStringLiteral("1100000"));
    cronograma->SetMes(7);
    cronograma->SetContaContabil(QStringLiteral("711110100"));
    Movimento(cronograma->MovimentoContabil(), "0.00", "0.00", "20.00", "20.00");

    auto* concessao = cc->ConcessaoConvenios()->Add();
    concessao->SetEntidade(12);
    concessao->Credor()->CNPJ()->SetTipo(QStringLiteral("01"));
    concessao->Credor()->CNPJ()->SetNumero(QStringLiteral("11222333000144"));
    concessao->NumeroConvenio()->SetNumero(QStringLiteral("45"));
    concessao->NumeroConvenio()->SetAno(QStringLiteral("2023"));
    concessao->SetFonteRecursos(QStringLiteral("02"));
    concessao->SetCodigoAplicacao(QStringLiteral("2000000"));
    concessao->SetDataConcessao(QStringLiteral("2023-03-20"));
    concessao->SetContaContabil(QStringLiteral("812110100"));
    Movimento(concessao->MovimentoContabil(), "0.00", "0.00", "1000.00", "1000.00");

    auto* transferencias = cc->CronogramaTransferenciasFinanceiras()->Add();
    transferencias->SetEntidade(12);
    transferencias->SetOrgaoConcessor(1);
    transferencias->SetOrgaoRecebedor(2);
    transferencias->SetFonteRecursos(QStringLiteral("01"));
    transferencias->SetCodigoAplicacao(QStringLiteral("1100000"));
    transferencias->SetMes(7);
    transferencias->SetContaContabil(QStringLiteral("711210100"));
    Movimento(transferencias->MovimentoContabil(), "0.00", "0.00", "5.00", "5.00");

    auto* contrapartida = cc->ContrapartidaVariacoesPatrimoniais()->Add();
    contrapartida->SetEntidade(12);
    contrapartida->SetContrapartidaVP(QStringLiteral("311110100"));
    contrapartida->SetCodigoTipoLancamento(QStringLiteral("1"));
    contrapartida->SetDataLancamento(QStringLiteral("2023-03-31"));
    contrapartida->SetContaContabil(QStringLiteral("894110100"));
    Movimento(contrapartida->MovimentoContabil(), "0.00", "7.00", "0.00", "7.00");

    auto* gestao = cc->ContratosGestao()->Add();
    gestao->SetEntidade(12);
    // This creditor takes its type and number directly, without the CNPJ() or CPF() level the
    // other records use.
    gestao->Credor()->SetTipo(QStringLiteral("01"));
    gestao->Credor()->SetNumero(QStringLiteral("12345678000199"));
    gestao->NumeroContratoGestao()->SetNumero(QStringLiteral("3"));
    gestao->NumeroContratoGestao()->SetAno(QStringLiteral("2022"));
    gestao->NumeroEmpenho()->SetNumero(QStringLiteral("124"));
    gestao->NumeroEmpenho()->SetAno(QStringLiteral("2023"));
    gestao->SetContaContabil(QStringLiteral("812910100"));
    Movimento(gestao->MovimentoContabil(), "0.00", "0.00", "9.00", "9.00");
}

// One tree checked against three writer kinds; only the plain kind is validated against a schema.
TEST_F(DocumentosMensais, CurrentAccounts) {
    ConstroiContasCorrentes(doc, [](TXMLNode*) {});
    Confere(*doc, {{"", "bindings/contascorrentes.xml", "bindings/xsd/contascorrentes.xsd"},
                   {"_13", "bindings/contascorrentes_13.xml", nullptr},
                   {"_14", "bindings/contascorrentes_14.xml", nullptr}});
}

// The documents written record by record as they are built give the bytes of the whole tree.
TEST_F(DocumentosMensais, WrittenAsBuiltGivesTheBytesOfTheTree) {
    using Constroi = void (*)(std::unique_ptr<TXMLDocument>&, const EmFluxo&);
    // Pairs each builder with the golden files to check, all without schemas, since this test
    // compares only the bytes.
    const struct {
        const char* nome;
        Constroi constroi;
        std::vector<Arquivo> arquivos;
    } documentos[] = {
        {"trial balance",
         &ConstroiBalancete,
         {{"", "bindings/balancete.xml", nullptr},
          {"_13", "bindings/balancete_13.xml", nullptr},
          {"_14", "bindings/balancete_14.xml", nullptr}}},
        {"registers", &ConstroiCadastros, {{"", "bindings/cadastroscontabeis.xml", nullptr}}},
        {"reconciliations", &ConstroiConciliacoes, {{"", "bindings/conciliacoes.xml", nullptr}}},
        {"current accounts",
         &ConstroiContasCorrentes,
         {{"", "bindings/contascorrentes.xml", nullptr},
          {"_13", "bindings/contascorrentes_13.xml", nullptr},
          {"_14", "bindings/contascorrentes_14.xml", nullptr}}},
    };
    // For every document and writer kind, builds the document twice: once as a plain tree and once
    // written out as it is built. The two results are then compared.
    for (const auto& d : documentos) {
        for (const Arquivo& a : d.arquivos) {
            SCOPED_TRACE(std::string(d.nome) + " " + a.tipo);
            // A fresh tree for each pass, built with a callback that does nothing. Its XML() lines
            // are the reference.
            std::unique_ptr<TXMLDocument> arvore;
            d.constroi(arvore, [](TXMLNode*) {});
            QStringList linhas;
            int escritasDuranteAConstrucao = 0;
            std::unique_ptr<TXMLDocument> fluxo;
            // Relies on each builder calling emFluxo after AbreDocumentoMensal and before the
            // first record. That way fluxo already holds the document, and every record is added
            // after streaming has started.
            d.constroi(fluxo, [&](TXMLNode* lista) {
                // Each line the writer produces is collected into linhas, in order.
                fluxo->EscreveEmFluxo(lista, [&](const QString& l) { linhas << l; });
                escritasDuranteAConstrucao = -1;
            });
            // Counts the lines written while building, before the stream is concluded.
            escritasDuranteAConstrucao = static_cast<int>(linhas.size());
            // Writes out whatever is still pending, which the next check requires to be at least
            // one line.
            fluxo->ConcluiFluxo();
            EXPECT_LT(escritasDuranteAConstrucao, linhas.size()) << "the last record waits for the end";
            // Streaming must give exactly the lines the finished tree gives, in the same order.
            EXPECT_EQ(linhas, arvore->XML());
            // Turns the streamed lines into file bytes for this writer kind. They must equal the
            // same golden file the tree tests use.
            const QByteArray bytes = ConteudoArquivoXML(linhas, QString::fromLatin1(a.tipo));
            EXPECT_EQ(ComparaComOriginal(bytes, QString::fromLatin1(a.original)), QString());
        }
    }
}

} // namespace
