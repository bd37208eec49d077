// The planning-registers tree: a small document built through its accessors, saved through the
// common writer and validated against the test schema.
#include "bindings/TDocumentoPlanejamento.h"
#include "bindings/ZELTRA_CADASTRO_PLANEJAMENTO_2021_A.h"
#include "tests/bindings/DocumentoTeste.h"

namespace {

namespace CP = ZELTRA_CADASTRO_PLANEJAMENTO_2021_A;

class ArvoresPlanejamento : public DocumentoTeste {
public:
    std::unique_ptr<TXMLDocument> doc;
};

TEST_F(ArvoresPlanejamento, PlanningRegistersDocument) {
    auto* raiz = AbreDocumentoPlanejamento<CP::TXMLCadastroPlanejamento>(
        doc, QStringLiteral("CadastroPlanejamento"), QStringLiteral("ZELTRA_CADASTRO_PLANEJAMENTO_2024_A"));
    auto* d = raiz->Descritor();
    d->SetAnoExercicio(2024);
    d->SetTipoDocumento("PLAN-CADASTRO");
    d->SetEntidade(101);
    d->SetMunicipio("6543");
    d->SetDataCriacaoXML("2024-02-10");
    d->SetCicloOrcamento("2022-2025");

    auto* lei = raiz->LeisDecretos()->Add();
    lei->Legislacao()->SetTipo("03");
    lei->Legislacao()->SetNumero("1400/2023");
    lei->Legislacao()->SetDataPublicacao("2023-12-11");
    lei->Legislacao()->SetDataVigencia("2024-01-01");
    lei->SetDescricao(QString::fromUtf8("Lei Orçamentária Anual - Inicial"));

    // A programme without ODS: the empty marker read, never set.
    auto* semOds = raiz->Programa()->Add();
    semOds->SetNumeroPrograma("0002");
    semOds->SetTipoPrograma("2");
    semOds->SetClassificacaoPrograma("0");
    semOds->SetNomePrograma("ADMINISTRACAO GERAL");
    semOds->SetObjetivoPrograma("Manter os servicos administrativos");
    semOds->SetJustificativaPrograma("Custeio da maquina publica");
    auto* vazio = semOds->Indicador()->Add();
    vazio->SetNomeIndicador("");
    vazio->SetUnidadeMedida("");
    semOds->NaoAtreladoODS();

    auto* comOds = raiz->Programa()->Add();
    comOds->SetNumeroPrograma("0001");
    comOds->SetNomePrograma("GESTAO D AGUA E SANEAMENTO");
    comOds->SetObjetivoPrograma("Levar agua tratada");
    comOds->SetJustificativaPrograma(QString::fromUtf8("Déficit na zona rural"));
    auto* indicador = comOds->Indicador()->Add();
    indicador->SetCodigoIndicador(5102);
    indicador->SetNomeIndicador(QString::fromUtf8("LIGAÇÕES NOVAS"));
    indicador->SetUnidadeMedida("UNIDADE");
    for (const char* meta : {"1", "2"}) {
        auto* ods = comOds->Ods()->Add();
        ods->SetCodigoODS("6");
        ods->Metas()->Add(QString::fromLatin1(meta));
    }

    auto* acao = raiz->Acao()->Add();
    acao->AcaoGoverno()->SetNumeroAcao(QStringLiteral("002001").toInt());
    acao->AcaoGoverno()->SetTipoAcao("ATIVIDADE");
    acao->SetNomeAcao("MANUTENCAO DO ABASTECIMENTO");
    acao->SetMetaAcao("LIGACOES ATENDIDAS");
    acao->SetUnidadeMedidaAcao("UNIDADE");

    auto* cadastro = raiz->CadastroIndicadores()->Add();
    cadastro->SetNumeroPrograma("0005");
    auto* outro = cadastro->Indicador()->Add();
    outro->SetCodigoIndicador(5106);
    outro->SetNomeIndicador("ESTRADAS PAVIMENTADAS");
    outro->SetUnidadeMedida("KM");

    EXPECT_EQ(comOds->Ods()->Count(), 2);
    EXPECT_EQ(comOds->Ods()->Items(1)->Metas()->Items(0), "2");
    EXPECT_EQ(raiz->LeisDecretos()->Items(0)->Legislacao()->Tipo(), "03");

    const QByteArray bytes = Salva(*doc, QStringLiteral("CADASTRO_PLANEJAMENTO"));
    EXPECT_TRUE(bytes.contains("<NaoAtreladoODS/>"));
    EXPECT_EQ(ComparaComOriginal(bytes, "planning/cadastroplanejamento.xml"), "");
    EXPECT_EQ(ValidaContraXSD(bytes, "planning/xsd/cadastroplanejamento.xsd"), "");
}

} // namespace
