// Edge cases of the four monthly trees, the 37 record kinds as declared, and the court's namespace base.
#include "bindings/TDocumentoMensal.h"
#include "bindings/UContasContabeis.h"
#include "bindings/ZELTRA_CADASTROSCONTABEIS_2014_A.h"
#include "bindings/ZELTRA_CONCILIACOESBANCARIASMENSAIS_2013_A.h"
#include "bindings/ZELTRA_CONTASCORRENTES_2023_A.h"
#include "core/Configuracao.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/bindings/ImpressaoQt.h"

#include <QDir>

namespace {

namespace CC = ZELTRA_CONTASCORRENTES_2023_A;
namespace CAD = ZELTRA_CADASTROSCONTABEIS_2014_A;
namespace CB = ZELTRA_CONCILIACOESBANCARIASMENSAIS_2013_A;

// A record kind offers the accessors of its own children and no other.
template <class T>
concept ComMesDia = requires(T* r) {
    // This holds only when calling MesDia() on a T* compiles. The checks below use it with ! to
    // prove that a kind lacks the accessor.
    r->MesDia();
};
template <class T>
concept ComClassificacaoDespesa = requires(T* r) {
    r->ClassificacaoDespesa();
};
template <class T>
concept ComMesExercicio = requires(T* d) {
    d->MesExercicio();
};
// Daily revenue offers MesDia, while management contracts do not.
static_assert(ComMesDia<CC::TXMLCC_ArrecadacaoDiaria_t>);
static_assert(!ComMesDia<CC::TXMLCC_ContratosGestao_t>);
// Commitment issuance offers ClassificacaoDespesa, while the budget appropriation does not.
static_assert(ComClassificacaoDespesa<CC::TXMLCC_EmissaoEmpenho_t>);
static_assert(!ComClassificacaoDespesa<CC::TXMLCC_DotacaoOrcamentaria_t>);
// In the monthly disbursement schedule, Mes returns int.
static_assert(std::is_same_v<decltype(std::declval<CC::TXMLCC_CronogramaDesembolsoMensal_t&>().Mes()), int>);
// Credor has a different type in each kind: a CNPJ node for management contracts and an
// identification node for agreements.
static_assert(
    std::is_same_v<decltype(std::declval<CC::TXMLCC_ContratosGestao_t&>().Credor()), CC::TXMLCNPJ_t_gen*>);
static_assert(std::is_same_v<decltype(std::declval<CC::TXMLCC_ConcessaoConvenios_t&>().Credor()),
                             CC::TXMLIdentificacao_t_gen*>);
// One name in two units is two types; the registers' header has no month.
static_assert(!std::is_same_v<CAD::TXMLDescritor_t_gen, CB::TXMLDescritor_t_gen>);
// The registers header has no MesExercicio, while the reconciliations' accounting header does.
static_assert(!ComMesExercicio<CAD::TXMLDescritor_t_gen>);
static_assert(ComMesExercicio<CB::TXMLDescritorContabil_t_gen>);
// AnoExercicio is an int in the registers header and a QString in the reconciliation header.
static_assert(std::is_same_v<decltype(std::declval<CAD::TXMLDescritor_t_gen&>().AnoExercicio()), int>);
static_assert(std::is_same_v<decltype(std::declval<CB::TXMLDescritor_t_gen&>().AnoExercicio()), QString>);
// In both units, the accounting header extends the plain header.
static_assert(std::is_base_of_v<CB::TXMLDescritor_t_gen, CB::TXMLDescritorContabil_t_gen>);
static_assert(std::is_base_of_v<CC::TXMLCCDescritor_t_gen, CC::TXMLCCDescritorContabil_t_gen>);

// Collects the node names of the element children of no, in document order and prefixes included.
QStringList Nomes(TXMLNode* no) {
    QStringList nomes;
    for (TXMLNode* f : no->ChildElements())
        nomes << f->NodeName();
    return nomes;
}

class ArvoresMensais : public DocumentoTeste {
protected:
    std::unique_ptr<TXMLDocument> doc;
};

TEST_F(ArvoresMensais, ThirtySevenKindsInTagOrderEachEndingWithAccountAndMovement) {
    std::vector<int> tags;
    // Each line's tipo gives an element name, a numeric tag and a filhos array. Null entries in
    // filhos are skipped.
    for (const CC::TLinhaCC& linha : CC::kRegistrosCC) {
        SCOPED_TRACE(linha.tipo->elemento);
        tags.push_back(linha.tipo->tag);
        std::vector<std::string_view> filhos;
        for (const char* f : linha.tipo->filhos)
            if (f)
                filhos.push_back(f);
        // Every kind has at least two children, and the last two are ContaContabil and then
        // MovimentoContabil.
        ASSERT_GE(filhos.size(), 2u);
        EXPECT_EQ(filhos[filhos.size() - 2], "ContaContabil");
        EXPECT_EQ(filhos.back(), "MovimentoContabil");
        // The first child is either Entidade or EntidadeOrcamentaria.
        EXPECT_TRUE(filhos.front() == "Entidade" || filhos.front() == "EntidadeOrcamentaria");
    }
    std::vector<int> esperadas;
    // The expected tags are 1 to 38 without 13, which makes 37 values. The table must therefore
    // list them in increasing order, with no repeats and no gaps besides 13.
    for (int t = 1; t <= 38; ++t)
        if (t != 13)
            esperadas.push_back(t);
    EXPECT_EQ(tags, esperadas);
}

// Every kind filled from its declaration, child by child: the schema written from the kinds' tables
// checks each kind's children, their order and that every node child got its type.
TEST_F(ArvoresMensais, EveryRecordKindValidatesAgainstTheSchema) {
    auto* raiz = AbreDocumentoMensal<CC::TXMLCCDetalheMovimentoMensal_t>(
        doc, TDocumentoMensal::ContasCorrentes, QStringLiteral("ZELTRA_CONTASCORRENTES_2023_A"));
    // Descritor is added by name first so that it comes before ContasCorrentes, since children
    // appear in the order they are first touched. The accessor then returns that same node.
    raiz->AddChild(QStringLiteral("Descritor"));
    auto* d = raiz->Descritor();
    d->SetAnoExercicio(QStringLiteral("2023"));
    d->SetTipoDocumento(QStringLiteral("BALANCETE-ISOLADO-CONTA-CORRENTE"));
    d->SetEntidade(1);
    d->SetMunicipio(QStringLiteral("1"));
    d->SetDataCriacaoXML(QStringLiteral("2023-01-31"));
    d->SetMesExercicio(1);
    CC::TXMLCCListaContasCorrentes_t* cc = raiz->ContasCorrentes()->Add();
    for (const CC::TLinhaCC& linha : CC::kRegistrosCC) {
        const QString elemento = QString::fromLatin1(linha.tipo->elemento);
        // AddChild with the element name creates the kind's typed record. A null cast means the
        // name is not mapped to a record class.
        auto* registro = dynamic_cast<CC::TXMLCC_Registro*>(cc->AddChild(elemento));
        ASSERT_NE(registro, nullptr) << elemento.toStdString();
        for (const char* nome : linha.tipo->filhos) {
            if (!nome)
                continue;
            // ChildNode hands back each declared child in the table's order. The record's children
            // are therefore created in declaration order.
            TXMLNode* f = registro->ChildNode(QString::fromLatin1(nome));
            // This dispatches on the child's type. Compound children get their own subfields
            // filled, and any other child gets the text "7".
            if (auto* m = dynamic_cast<CC::TXMLMovimentoContabil_t*>(f)) {
                m->SetSaldoInicial(QStringLiteral("1.00"));
                m->SetNatInicial(QStringLiteral("D"));
                m->SetMovimentoCredito(QStringLiteral("0.00"));
                m->SetMovimentoDebito(QStringLiteral("1.00"));
                m->SetSaldoFinal(QStringLiteral("2.00"));
                m->SetNatFinal(QStringLiteral("D"));
            } else if (auto* e = dynamic_cast<CC::TXMLCCEntidadeOrcamentaria_t_gen*>(f)) {
                e->SetOrgao(1);
                e->SetUO(2);
                e->SetUE(3);
            } else if (auto* i = dynamic_cast<CC::TXMLIdentificacao_t_gen*>(f)) {
                i->CNPJ()->SetTipo(QStringLiteral("01"));
                i->CNPJ()->SetNumero(QStringLiteral("12345678000199"));
            } else if (auto* c = dynamic_cast<CC::TXMLCNPJ_t_gen*>(f)) {
                c->SetTipo(QStringLiteral("01"));
                c->SetNumero(QStringLiteral("12345678000199"));
            } else if (auto* n = dynamic_cast<TXMLNumeroAnoGenerico<QString>*>(f)) {
                n->SetNumero(QStringLiteral("1"));
                n->SetAno(QStringLiteral("2023"));
            } else if (auto* a = dynamic_cast<CC::TXMLCCLegislacaoMunicipal_t_aux*>(f)) {
                a->SetTipo(QStringLiteral("1"));
                a->SetNumero(QStringLiteral("1"));
            } else if (auto* l = dynamic_cast<CC::TXMLCCDespesaComLicitacao_t_aux*>(f)) {
                l->SetCodigoComLicitacao(QStringLiteral("1"));
                l->SetNumeroLicitacao(QStringLiteral("1"));
            } else {
                f->SetText(QStringLiteral("7"));
            }
        }
    }
    // An empty string from ValidaContraXSD means the saved bytes passed the schema.
    EXPECT_EQ(ValidaContraXSD(Salva(*doc), QStringLiteral("bindings/xsd/contascorrentes.xsd")), QString());
}

TEST_F(ArvoresMensais, CurrentAccountsWithoutRecordsHaveOneEmptyContainer) {
    auto* raiz = AbreDocumentoMensal<CC::TXMLCCDetalheMovimentoMensal_t>(
        doc, TDocumentoMensal::ContasCorrentes, QStringLiteral("X"));
    raiz->AddChild(QStringLiteral("Descritor"));
    // A lone Add with no records gives one empty container.
    raiz->ContasCorrentes()->Add();
    // On the fourth line of the XML text the container is written as a self-closing element.
    EXPECT_EQ(doc->XML().at(3), QStringLiteral("  <ContasCorrentes/>"));
    // The saved bytes end lines with CRLF. The suffix "_14" passed to Salva shows up appended to
    // the container's name.
    EXPECT_TRUE(Salva(*doc, QStringLiteral("_14")).contains("\r\n  <ContasCorrentes_14/>\r\n"));
}

TEST_F(ArvoresMensais, ARecordNodeTouchedFirstComesFirst) {
    auto* raiz = AbreDocumentoMensal<CC::TXMLCCDetalheMovimentoMensal_t>(
        doc, TDocumentoMensal::ContasCorrentes, QStringLiteral("X"));
    auto* r = raiz->ContasCorrentes()->Add()->DisponibilidadeFinanceira()->Add();
    // Reading MovimentoContabil creates it first.
    r->MovimentoContabil();
    r->SetEntidade(5);
    // Setting Entidade afterwards appends it after MovimentoContabil, so the child order is not
    // rearranged to the declared order.
    EXPECT_EQ(Nomes(r), QStringList({"MovimentoContabil", "Entidade"}));
    EXPECT_EQ(r->Entidade(), 5);
}

TEST_F(ArvoresMensais, ACreditorHoldsOnlyTheIdentificationTouched) {
    auto* raiz = AbreDocumentoMensal<CC::TXMLCCDetalheMovimentoMensal_t>(
        doc, TDocumentoMensal::ContasCorrentes, QStringLiteral("X"));
    auto* r = raiz->ContasCorrentes()->Add()->CredorFornecedor()->Add();
    r->Credor()->CPF()->SetNumero(QStringLiteral("1"));
    // Only CPF is created under Credor. No CNPJ is added alongside it, and the CPF carries the gen
    // prefix.
    EXPECT_EQ(Nomes(r->Credor()), QStringList({"gen:CPF"}));
    // Its namespace is the one NamespaceTribunal builds for "generico".
    EXPECT_EQ(r->Credor()->CPF()->NamespaceURI(), NamespaceTribunal(QStringLiteral("generico")));
}

TEST_F(ArvoresMensais, RecordsOfOneKindAreNeitherMergedNorSorted) {
    auto* raiz = AbreDocumentoMensal<CC::TXMLCCDetalheMovimentoMensal_t>(
        doc, TDocumentoMensal::ContasCorrentes, QStringLiteral("X"));
    auto* cc = raiz->ContasCorrentes()->Add();
    cc->OrgaoConcessor()->Add()->SetOrgao(2);
    cc->OrgaoConcessor()->Add()->SetOrgao(1);
    // Two records of one kind stay as two, in the order they were added, so orgao 2 comes before
    // orgao 1.
    EXPECT_EQ(cc->OrgaoConcessor()->Count(), 2);
    EXPECT_EQ(cc->OrgaoConcessor()->Items(0)->Orgao(), 2);
    // The receiving-agency list is separate and remains empty.
    EXPECT_EQ(cc->OrgaoRecebedor()->Count(), 0);
}

TEST_F(ArvoresMensais, TrialBalanceWithoutRecordsHasTheHeaderOnly) {
    auto* raiz = AbreDocumentoMensal<UContasContabeis::TXMLBalanceteContabilGeral_t>(
        doc, TDocumentoMensal::Balancete, QStringLiteral("X"));
    raiz->Descritor()->SetAnoExercicio(QStringLiteral("2023"));
    // Setting the header year creates only Descritor under the root.
    EXPECT_EQ(Nomes(raiz), QStringList({"Descritor"}));
    EXPECT_EQ(raiz->MovimentoMensal()->Count(), 0);
}

TEST_F(ArvoresMensais, RegistersWithoutRegistersHaveNoList) {
    auto* raiz = AbreDocumentoMensal<CAD::TXMLCadastrosContabeis_t>(doc, TDocumentoMensal::Cadastros,
                                                                    QStringLiteral("X"));
    raiz->Descritor()->SetAnoExercicio(2023);
    EXPECT_EQ(Nomes(raiz), QStringList({"Descritor"}));
    // In the registers header the year is written and read back as an int.
    EXPECT_EQ(raiz->Descritor()->AnoExercicio(), 2023);
}

TEST_F(ArvoresMensais, AContractorsCnpjIsPrefixedAndTypedThoughRegisteredBare) {
    auto* raiz = AbreDocumentoMensal<CAD::TXMLCadastrosContabeis_t>(doc, TDocumentoMensal::Cadastros,
                                                                    QStringLiteral("X"));
    // The contract is registered under its bare name through AddChild.
    auto* contrato = ComoTipo<CAD::TXMLContratoInicial_t>(
        raiz->ListaCadastros()->AddChild(QStringLiteral("ContratoInicial")));
    CAD::TXMLCNPJ_t_gen* cnpj = contrato->IdentificacaoContratado()->CNPJ();
    // Even so, the contractor's CNPJ comes out gen-prefixed and typed.
    EXPECT_EQ(cnpj->NodeName(), QStringLiteral("gen:CNPJ"));
    // The ContratoInicial list counts the node added through AddChild.
    EXPECT_EQ(raiz->ListaCadastros()->ContratoInicial()->Count(), 1);
    // The act's kind is a whole-number attribute: an absent one does not read as 0.
    auto* convenio = ComoTipo<CAD::TXMLConvenioInicial_t>(
        raiz->ListaCadastros()->AddChild(QStringLiteral("ConvenioInicial")));
    EXPECT_THROW(convenio->Legislacao()->Tipo(), TErroXML);
    convenio->Legislacao()->SetTipo(2);
    EXPECT_EQ(convenio->Legislacao()->Tipo(), 2);
}

TEST_F(ArvoresMensais, AdjustmentsComeInTheOrderTheyWereAdded) {
    auto* raiz = AbreDocumentoMensal<CB::TXMLConciliacoesBancarias_t>(doc, TDocumentoMensal::Conciliacoes,
                                                                      QStringLiteral("X"));
    auto* c = raiz->Conciliacao()->Add();
    c->ValoresDebContabNaoBanco()->Add()->SetValor(QStringLiteral("1.00"));
    c->ValoresCredContabNaoBanco()->Add()->SetValor(QStringLiteral("2.00"));
    // The debit adjustments come first only because they were added first.
    EXPECT_EQ(Nomes(c), QStringList({"ValoresDebContabNaoBanco", "ValoresCredContabNaoBanco"}));
    EXPECT_EQ(c->ValoresCredContabNaoBanco()->Count(), 1);
}

TEST_F(ArvoresMensais, ANegativeDeclarationAloneIsAValidReconciliation) {
    auto* raiz = AbreDocumentoMensal<CB::TXMLConciliacoesBancarias_t>(doc, TDocumentoMensal::Conciliacoes,
                                                                      QStringLiteral("X"));
    // Descritor is added by name so that it precedes DeclaracaoNegativa.
    raiz->AddChild(QStringLiteral("Descritor"));
    auto* d = raiz->Descritor();
    d->SetAnoExercicio(QStringLiteral("2023"));
    d->SetTipoDocumento(QStringLiteral("Conciliações Bancárias Mensais"));
    d->SetEntidade(1);
    d->SetMunicipio(QStringLiteral("1"));
    d->SetDataCriacaoXML(QStringLiteral("2023-01-31"));
    d->SetMesExercicio(14);
    raiz->SetDeclaracaoNegativa(QStringLiteral("Não houve movimento"));
    // The header plus DeclaracaoNegativa, with no Conciliacao at all, passes the schema.
    EXPECT_EQ(ValidaContraXSD(Salva(*doc), QStringLiteral("bindings/xsd/conciliacoes.xsd")), QString());
}

// ---- the court's namespace base and what each root declares

void GravaIni(const QString& pasta, const QByteArray& conteudo) {
    // Writes the settings file named Ini::kZeltra into pasta, replacing whatever it held. If the
    // open fails, ASSERT_TRUE returns from this helper only.
    QFile f(QDir(pasta).filePath(Ini::kZeltra));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

TEST_F(ArvoresMensais, TheNamespaceBaseComesFromTheSettings) {
    // With no settings file written, the base is the default one.
    EXPECT_EQ(NamespaceTribunal(QStringLiteral("generico")),
              QStringLiteral("http://tribunal.example/zeltra/xml/generico"));
    GravaIni(pasta.path(), "[PATH]\r\nNAMESPACE_TRIBUNAL=https://www.tce.exemplo.gov.br/\r\n");
    // The configured base replaces the default, and its trailing slash is not doubled before
    // "zeltra".
    EXPECT_EQ(NamespaceTribunal(QStringLiteral("generico")),
              QStringLiteral("https://www.tce.exemplo.gov.br/zeltra/xml/generico"));
    GravaIni(pasta.path(), "[PATH]\r\nNAMESPACE_TRIBUNAL=\r\n");
    // An empty setting falls back to the default base. Since the result changes between calls, the
    // settings are read again on each call.
    EXPECT_EQ(BaseNamespaceTribunal(), QStringLiteral("http://tribunal.example"));
}

// One root kind: its expected declarations as a space-joined text and its expected schemaLocation
// relative to the base.
struct CasoDeclaracoes {
    TDocumentoMensal documento;
    const char* declaracoes; // prefix=path, the base left out
    const char* schemaLocation;
};

TEST_F(ArvoresMensais, EachRootDeclaresItsNamespacesInOrder) {
    const CasoDeclaracoes casos[] = {
        {TDocumentoMensal::ContasCorrentes,
         "=dadoscontabeis aux=auxiliar cadc=cadastroscontabeis gen=generico",
         "dadoscontabeis ../dadoscontabeis/S.XSD"},
        {TDocumentoMensal::Balancete, "=dadoscontabeis aux=auxiliar cadc=cadcontabeis gen=generico",
         "dadoscontabeis ../dadoscontabeis/S.XSD"},
        {TDocumentoMensal::Cadastros, "=cadastroscontabeis aux=auxiliar gen=generico",
         "cadastroscontabeis ../cadcontabeis/S.XSD"},
        {TDocumentoMensal::Conciliacoes,
         "=conciliacoes  cb=conciliacoes gen=generico xs=", "conciliacoes ../conciliacoes/S.XSD"},
    };
    const QString base = QStringLiteral("http://tribunal.example/zeltra/xml/");
    for (const CasoDeclaracoes& c : casos) {
        SCOPED_TRACE(RaizDocumentoMensal(c.documento).toStdString());
        QStringList declaracoes;
        for (const TDeclaracaoNamespace& d : DeclaracoesDocumentoMensal(c.documento))
            declaracoes << d.prefixo + QLatin1Char('=') + QString(d.uri).remove(base).remove(kNamespaceXs);
        EXPECT_EQ(declaracoes.join(QLatin1Char(' ')), QString::fromLatin1(c.declaracoes));
        // The schemaLocation is the namespace, a space and a relative path that contains the "S"
        // passed in. For example, ContasCorrentes gives base + "dadoscontabeis
        // ../dadoscontabeis/S.XSD".
        EXPECT_EQ(SchemaLocationMensal(c.documento, QStringLiteral("S")),
                  base + QString::fromLatin1(c.schemaLocation));
    }
}

} // namespace
