// Edge cases of the three bidding trees: where children are found again, which type they get, the
// runtime's errors, 64-bit codes and insertion among the children of a parent.
#include "bindings/TDocumentoLicitacao.h"
#include "bindings/ZELTRA4_LIC_REG_NAO1_2017_A.h"
#include "bindings/ZELTRA4_LIC_REG_NAO3_2018_A.h"
#include "bindings/ZELTRA4_LIC_REG_SIM_2017_A.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/bindings/ImpressaoQt.h"

#include <functional>
#include <limits>

namespace {

namespace L0 = ZELTRA4_LIC_REG_SIM_2017_A;
namespace L1 = ZELTRA4_LIC_REG_NAO1_2017_A;
namespace L3 = ZELTRA4_LIC_REG_NAO3_2018_A;

// Each unit's classes are its own.
static_assert(!std::is_same_v<L0::TXMLLoteNaoObra_t_tag, L1::TXMLLoteNaoObra_t_tag>);
// Same-named tag classes in two units are distinct types.
static_assert(!std::is_same_v<L1::TXMLPublicacao_t_tag, L3::TXMLPublicacao_t_tag>);
// The invite bidder with CNPJ derives from the plain CNPJ bidder of the same unit.
static_assert(std::is_base_of_v<L1::TXMLLicitanteCNPJ_t_tag, L1::TXMLLicitanteConviteCNPJ_t_tag>);
// The 2018 unit's CodigoLicitacao getter returns qint64, not int.
static_assert(std::is_same_v<decltype(std::declval<L3::TXMLDadosLicitacao_t&>().CodigoLicitacao()), qint64>);

// Collects the node names of the element children of no, in document order and with their
// prefixes. The tests compare these lists to check both the order of children and their namespace
// prefixes.
QStringList Nomes(TXMLNode* no) {
    QStringList nomes;
    for (TXMLNode* filho : no->ChildElements())
        nomes << filho->NodeName();
    return nomes;
}

// Each helper opens a bidding document of one kind into the shared doc. It then returns a freshly
// added register-of-prices record under that document's root.
class ArvoresLicitacao : public DocumentoTeste {
public:
    L0::TXMLRegistroPrecosSim_t* Registro0() {
        return AbreDocumentoLicitacao<L0::TXMLLicitacao>(doc, TDocumentoLicitacao::RegistroPrecosSim,
                                                         QStringLiteral("S"))
            ->RegistroPrecosSim()
            ->Add();
    }
    L1::TXMLRegistroPrecosNao1_t* Registro1() {
        return AbreDocumentoLicitacao<L1::TXMLLicitacao>(doc, TDocumentoLicitacao::RegistroPrecosNao1,
                                                         QStringLiteral("S"))
            ->RegistroPrecosNao1()
            ->Add();
    }
    L3::TXMLRegistroPrecosNao3_t* Registro3() {
        return AbreDocumentoLicitacao<L3::TXMLLicitacao>(doc, TDocumentoLicitacao::RegistroPrecosNao3,
                                                         QStringLiteral("S"))
            ->RegistroPrecosNao3()
            ->Add();
    }
    // Holds the document the helpers open. Every pointer they return points into this tree.
    std::unique_ptr<TXMLDocument> doc;
};

TEST_F(ArvoresLicitacao, TheOtherClassificationIsFoundAgainUnderALotAndUnderAnItem) {
    auto* lote = Registro0()->ComprasServicos()->Lote()->Add();
    auto* classificacao = lote->ClassificacaoEconomica();
    // The generators' way: a child added under the bare name, then used through its interface.
    auto* adicionado = ComoTipo<L0::TXMLClassificacaoEconomicaOutros_t_tag>(
        classificacao->AddChild(QStringLiteral("ClassificacaoEconomicaOutros")));
    // The typed accessor afterwards returns this same node rather than creating a second one.
    EXPECT_EQ(classificacao->ClassificacaoEconomicaOutros(), adicionado);
    adicionado->SetCodigoClassificacaoEconomicaOutros(QStringLiteral("88888888"));
    // The child comes out ns3-prefixed even though it was added under the bare name.
    EXPECT_EQ(Nomes(classificacao), QStringList({"ns3:ClassificacaoEconomicaOutros"}));

    auto* item = lote->LoteCompostoItensSim()->Add();
    // Under an item, the same accessor creates the child on first read with its unprefixed name. A
    // second read returns that same node.
    auto* outros = item->ClassificacaoEconomica()->ClassificacaoEconomicaOutros();
    EXPECT_EQ(item->ClassificacaoEconomica()->ClassificacaoEconomicaOutros(), outros);
    EXPECT_EQ(outros->NodeName(), QStringLiteral("ClassificacaoEconomicaOutros"));
    // The item holds only ClassificacaoEconomica. Reading its subchild created that intermediate
    // parent and nothing else.
    EXPECT_EQ(Nomes(item), QStringList({"ClassificacaoEconomica"}));
}

TEST_F(ArvoresLicitacao, ASecondWriteUnderAParentOfAnotherNamespaceReplacesTheFirst) {
    auto* classificacao = Registro1()->ObrasServicosEngenharia()->Lote()->Add()->ClassificacaoEconomica();
    classificacao->SetTipoClassificacaoEconomica(1);
    // The second set overwrites the first, leaving one ns1-prefixed element that holds 2, not two
    // siblings.
    classificacao->SetTipoClassificacaoEconomica(2);
    EXPECT_EQ(classificacao->TipoClassificacaoEconomica(), 2);
    EXPECT_EQ(Nomes(classificacao), QStringList({"ns1:TipoClassificacaoEconomica"}));
}

TEST_F(ArvoresLicitacao, ReadingAnAbsentElementAppendsItEmpty) {
    auto* lote = Registro3()->ComprasServicos()->Lote()->Add();
    lote->SetNumeroLote(1);
    // An absent string child reads as an empty QString. As a side effect the read appends the
    // element after the NumeroLote already set.
    EXPECT_EQ(lote->UnidadeMedida(), QString());
    EXPECT_EQ(Nomes(lote), QStringList({"ns1:NumeroLote", "ns1:UnidadeMedida"}));
}

TEST_F(ArvoresLicitacao, NodesOfTheCommonTagsUnderBlocksOfTheDocumentHaveTheirTypes) {
    auto* r = Registro1();
    auto* pre = r->Concorrencia()->PreQualificacaoSim();
    auto* prova = pre->ExisteComprovacaoPublicacaoHomologacaoPreQualificacaoSim();
    // Repeated calls to the accessor return the node created by the first call.
    EXPECT_EQ(pre->ExisteComprovacaoPublicacaoHomologacaoPreQualificacaoSim(), prova);
    auto* sem = r->JulgamentoSemInversao()->ExisteAtaJulgamentoPropostas();
    auto* com = r->JulgamentoComInversao()->ExisteAtaAberturaJulgamentoDocumentosHabilitacao();
    sem->SetData(QStringLiteral("2023-01-01"));
    com->SetExisteData(QStringLiteral("S"));
    // The blocks appear in the order they were first touched, all ns3-prefixed. Concorrencia
    // exists only because its pre-qualification child was read.
    EXPECT_EQ(Nomes(r),
              QStringList({"ns3:Concorrencia", "ns3:JulgamentoSemInversao", "ns3:JulgamentoComInversao"}));
    // SetData created only the ns1:Data child under the record.
    EXPECT_EQ(Nomes(sem), QStringList({"ns1:Data"}));

    auto* dados = Registro3()->ObrasServicosEngenharia()->DadosLicitacao();
    auto* publicacao = dados->Credenciamento()->Add();
    // Items of the Credenciamento list are named PublicacaoCredenciamento and take the namespace
    // URI of DadosLicitacao.
    EXPECT_EQ(publicacao->NodeName(), QStringLiteral("PublicacaoCredenciamento"));
    EXPECT_EQ(publicacao->NamespaceURI(), dados->NamespaceURI());
    EXPECT_EQ(dados->Credenciamento()->Items(0), publicacao);
}

TEST_F(ArvoresLicitacao, PlainValueListsCountOnlyTheirOwnTag) {
    auto* licitante = Registro0()->LicitanteCNPJ()->Add();
    auto* socios = licitante->LicitanteSocio();
    EXPECT_EQ(licitante->LicitanteSocio(), socios);
    socios->CPF()->Add(QStringLiteral("1"));
    socios->CNPJ()->Add(QStringLiteral("2"));
    socios->CPF()->Add(QStringLiteral("3"));
    // The CPF and CNPJ value lists share the parent socios. Each list's Count and Items see only
    // its own tag, so the CNPJ in between is skipped and Items(1) is "3".
    EXPECT_EQ(socios->CPF()->Count(), 2);
    EXPECT_EQ(socios->CPF()->Items(1), QStringLiteral("3"));
    // The elements themselves stay interleaved in the order they were added.
    EXPECT_EQ(Nomes(socios), QStringList({"CPF", "CNPJ", "CPF"}));
    EXPECT_EQ(Nomes(licitante), QStringList({"ns3:LicitanteSocio"}));
}

// Insert counts every child node of the parent, the indentation's whitespace texts included.
TEST_F(ArvoresLicitacao, InsertCountsEveryChildNodeOfTheParent) {
    auto* lote = Registro0()->ObrasServicosEngenharia()->Lote()->Add();
    lote->SetNumeroLote(1);
    lote->LocalizacaoObra()->Add()->SetLatitude(QStringLiteral("a"));
    lote->LocalizacaoObra()->Add()->SetLatitude(QStringLiteral("b"));
    // A line break and an indent come before the first element, a line break after each.
    lote->LocalizacaoObra()->Insert(3)->SetLatitude(QStringLiteral("c"));
    // Insert(0) places "d" ahead of every child, NumeroLote included.
    lote->LocalizacaoObra()->Insert(0)->SetLatitude(QStringLiteral("d"));
    EXPECT_EQ(Nomes(lote), QStringList({"LocalizacaoObra", "ns1:NumeroLote", "LocalizacaoObra",
                                        "LocalizacaoObra", "LocalizacaoObra"}));
    QStringList latitudes;
    for (int i = 0; i < lote->LocalizacaoObra()->Count(); ++i)
        latitudes << lote->LocalizacaoObra()->Items(i)->Latitude();
    // Items reads in document order, so "d" comes first even though it was added last.
    EXPECT_EQ(latitudes, QStringList({"d", "c", "a", "b"}));
}

TEST_F(ArvoresLicitacao, ProcessCodesKeepSixtyFourBits) {
    // These values lie just above and just below the 32-bit range and at the top of qint64. Any
    // cut to 32 bits on the way in or out would change the value read back.
    for (const qint64 codigo :
         {qint64(2147483648LL), qint64(-2147483649LL), std::numeric_limits<qint64>::max()}) {
        // Each helper opens a new document, so every round of the loop writes into a fresh record.
        auto* r0 = Registro0();
        r0->SetCodigoLicitacao(codigo);
        EXPECT_EQ(r0->CodigoLicitacao(), codigo);
        auto* r1 = Registro1();
        r1->SetCodigoLicitacao(codigo);
        EXPECT_EQ(r1->CodigoLicitacao(), codigo);
        auto* dados = Registro3()->ComprasServicosTI()->DadosLicitacao();
        dados->SetCodigoLicitacao(codigo);
        EXPECT_EQ(dados->CodigoLicitacao(), codigo);
    }
}

// One error case: a label for the trace, the action run on the fixture, and the exact message the
// thrown TErroXML must carry.
struct Erro {
    const char* nome;
    std::function<void(ArvoresLicitacao&)> faz;
    const char* mensagem;
};

TEST_F(ArvoresLicitacao, TheRuntimeTextsReachTheCaller) {
    const Erro erros[] = {
        {"a plain child taken as a typed one",
         [](ArvoresLicitacao& t) {
             auto* r = t.Registro0();
             // NomeDetentor is a plain child, so casting it to a typed interface throws "Interface
             // not supported".
             ComoTipo<L0::TXMLAmostra_t_tag>(r->ChildNode(QStringLiteral("ns3:NomeDetentor")));
         },
         "Interface not supported"},
        {"an item index past the bidders",
         [](ArvoresLicitacao& t) {
             auto* r = t.Registro1();
             r->Convite()->Licitante()->LicitanteConviteCPF()->Add();
             // Only one bidder exists, so index 1 is past the end, and the message carries that
             // index.
             r->Convite()->Licitante()->LicitanteConviteCPF()->Items(1);
         },
         "List index out of bounds (1)"},
        {"an item index past a plain-value list",
         [](ArvoresLicitacao& t) {
             auto* c = t.Registro1()->ComissaoLicitacao();
             c->AnoAtoDesignacao()->Add(2023);
             // A negative index fails the same way, with -1 in the message.
             c->AnoAtoDesignacao()->Items(-1);
         },
         "List index out of bounds (-1)"},
        {"an integer read from an absent element",
         [](ArvoresLicitacao& t) {
             // Reading an integer that was never set throws a Null-to-Integer conversion error
             // instead of returning 0.
             t.Registro3()->ContratacaoDiretaDispensaLicitacao()->ModalidadeLicitacao();
         },
         "Could not convert variant of type (Null) into type (Integer)"},
        {"a 64-bit code read from an absent element",
         [](ArvoresLicitacao& t) { t.Registro0()->CodigoLicitacao(); },
         "Could not convert variant of type (Null) into type (Int64)"},
    };
    // Each case runs in turn. A case that returns without throwing is recorded as a failure, and
    // the loop goes on to the next case.
    for (const Erro& e : erros) {
        SCOPED_TRACE(e.nome);
        try {
            e.faz(*this);
            ADD_FAILURE() << "no error";
        } catch (const TErroXML& erro) {
            // The message is compared as exact text. fromLatin1 turns the expected C string into a
            // QString.
            EXPECT_EQ(erro.mensagem(), QString::fromLatin1(e.mensagem));
        }
    }
}

TEST_F(ArvoresLicitacao, TheOpeningDeclaresTheCourtsNamespaces) {
    const QList<TDeclaracaoNamespace> declaracoes =
        DeclaracoesDocumentoLicitacao(TDocumentoLicitacao::RegistroPrecosNao3);
    QStringList textos;
    for (const TDeclaracaoNamespace& d : declaracoes)
        textos << d.prefixo + QLatin1Char('=') + d.uri;
    // The declarations must come in exactly this order: the default namespace first, then ns1 to
    // ns3.
    EXPECT_EQ(textos, QStringList({"=http://tribunal.example/zeltra/xml/licitacao3 ",
                                   "ns1=http://tribunal.example/zeltra/xml/tagcomum",
                                   "ns2=http://tribunal.example/zeltra/xml/generico",
                                   "ns3=http://tribunal.example/zeltra/xml/licitacao3"}));
    auto* raiz = AbreDocumentoLicitacao<L3::TXMLLicitacao>(doc, TDocumentoLicitacao::RegistroPrecosNao3,
                                                           QStringLiteral("ZELTRA4_LIC_REG_NAO3_2023_A"));
    // The opened document uses ISO-8859-1 and has exactly these two options set, auto-create and
    // auto-indent.
    EXPECT_EQ(doc->Encoding(), QStringLiteral("ISO-8859-1"));
    EXPECT_EQ(doc->Options(), doNodeAutoCreate | doNodeAutoIndent);
    EXPECT_EQ(raiz->NodeName(), QStringLiteral("ns3:Licitacao"));
    // The root is ns3-prefixed and starts with no children, so nothing exists under it until an
    // accessor touches it.
    EXPECT_FALSE(raiz->HasChildNodes());
}

} // namespace
