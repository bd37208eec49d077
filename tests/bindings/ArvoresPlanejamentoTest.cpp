// The planning-registers tree: a small document built through its accessors, saved through the
// common writer and validated against the test schema.
#include "bindings/TDocumentoPlanejamento.h"
#include "bindings/ZELTRA_CADASTRO_PLANEJAMENTO_2021_A.h"
#include "bindings/ZELTRA_LDO_INICIAL_2011_A.h"
#include "bindings/ZELTRA_LOA_INICIAL_2011_A.h"
#include "bindings/ZELTRA_PPA_INICIAL_2014_A.h"
#include "tests/bindings/DocumentoTeste.h"

namespace {

namespace CP = ZELTRA_CADASTRO_PLANEJAMENTO_2021_A;
namespace PI = ZELTRA_PPA_INICIAL_2014_A;
namespace LI = ZELTRA_LDO_INICIAL_2011_A;
namespace OI = ZELTRA_LOA_INICIAL_2011_A;

static_assert(!std::is_same_v<OI::TXMLProgramaContinuadoAnual_t, OI::TXMLProgramaNaoContinuado_t>);

static_assert(!std::is_same_v<CP::TXMLDescritor_t_gen, PI::TXMLDescritor_t_gen>);
static_assert(std::is_base_of_v<PI::TXMLIndicadorAnual_t, PI::TXMLIndicadorPlurianual_t>);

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

// The regional comma of the amounts the generator keeps becomes a point in the saved file.
TEST_F(ArvoresPlanejamento, InitialPlanDocument) {
    auto* raiz = AbreDocumentoPlanejamento<PI::TXMLPPAInicial_t>(doc, QStringLiteral("PPAInicial"),
                                                                 QStringLiteral("ZELTRA_PPA_INICIAL_2024_A"));
    auto* d = raiz->Descritor();
    d->SetAnoExercicio(2024);
    d->SetTipoDocumento("PLAN-PPA-INICIAL");
    d->SetEntidade(101);
    d->SetMunicipio("6543");
    d->SetDataCriacaoXML("2024-02-10");
    d->SetAnoInicioPPA("2022");
    auto* c = raiz->PPAConteudo();
    auto* lei = c->Legislacao()->Add();
    lei->SetTipo("03");
    lei->SetNumero("1500/2021");
    auto* s = c->SumarioPPA();
    s->SetQuantidadeProgramas(1);
    s->SetPrevisaoTotalReceitas("58786000.00");
    s->SetDespesaTotalProgramas("709000.00");
    s->SetDespesaTotalAcoes("694000.00");

    auto* p = c->ProgramaContinuado()->Add();
    p->SetCodigoPrograma("0001");
    p->EntidadeOrcamentaria()->SetOrgao(101);
    p->EntidadeOrcamentaria()->SetUO(3);
    p->EntidadeOrcamentaria()->SetUE(3001);
    p->SetCustoTotalPrograma("709000,00");
    auto* indicador = p->IndicadorPlurianual()->Add();
    indicador->SetCodigoIndicador("101");
    indicador->SetIndiceRecente("80");
    indicador->SetIndiceFuturo("96");
    indicador->SetQuantidadeAno1("85");
    indicador->SetQuantidadeAno2("89");
    indicador->SetQuantidadeAno3("93");
    indicador->SetQuantidadeAno4("98,5");
    auto* acao = p->AcaoDoProgramaPPA()->Add();
    acao->EntidadeOrcamentaria()->SetOrgao(0);
    acao->EntidadeOrcamentaria()->SetUO(0);
    acao->EntidadeOrcamentaria()->SetUE(0);
    acao->SetCodigoAcao("2001");
    int ano = 1;
    for (auto* mfcf : {acao->MFCFAno1(), acao->MFCFAno2(), acao->MFCFAno3(), acao->MFCFAno4()}) {
        mfcf->SetQuantidadeMetaFisica(QString::number(10 + ano));
        mfcf->SetValorCustoFinanceiro(QStringLiteral("%1.00").arg(100000 + 10000 * ano));
        ++ano;
    }

    auto* receita = c->EstimativaReceitasPPA()->Add();
    receita->Receita()->SetTipo("DIRETA");
    receita->Receita()->SetCodigo("17000000");
    receita->SetReceitaDeducao("2");
    receita->SetValorAno1("1800000,00");
    receita->SetValorAno2("1860000,00");
    receita->SetValorAno3("1920000,00");
    receita->SetValorAno4("1980000,00");

    const QByteArray bytes = Salva(*doc);
    EXPECT_TRUE(bytes.contains("<CustoTotalPrograma>709000.00</CustoTotalPrograma>"));
    EXPECT_EQ(ComparaComOriginal(bytes, "planning/ppainicial.xml"), "");
    EXPECT_EQ(ValidaContraXSD(bytes, "planning/xsd/ppainicial.xsd"), "");
}

// A debt amount left unset is absent and the other fiscal goals keep their order.
TEST_F(ArvoresPlanejamento, InitialGuidelinesDocument) {
    auto* raiz = AbreDocumentoPlanejamento<LI::TXMLLDOInicial_t>(doc, QStringLiteral("LDOInicial"),
                                                                 QStringLiteral("ZELTRA_LDO_INICIAL_2024_A"));
    auto* d = raiz->Descritor();
    d->SetAnoExercicio(2024);
    d->SetTipoDocumento("PLAN-LDO-INICIAL");
    d->SetEntidade(101);
    d->SetMunicipio("6543");
    d->SetDataCriacaoXML("2024-02-10");
    auto* c = raiz->LDOConteudo();
    auto* lei = c->Legislacao()->Add();
    lei->SetTipo("03");
    lei->SetNumero("1600/2024");
    c->SumarioLDO()->SetQuantidadeProgramas(2);
    auto* m = c->MetasFiscais();
    m->SetMetasReceitasAnuais("125000,00");
    m->SetMetasDespesasAnuais("250000.00");
    m->SetResultadoPrimario("-850000.50");
    m->SetResultadoNominal("0.00");
    m->SetMontanteDaDividaFundada("3500000.00");
    c->ListaProgramasPriorizados()->Add("0001");
    c->ListaProgramasPriorizados()->Add("0002");
    EXPECT_EQ(c->ListaProgramasPriorizados()->Count(), 2);
    EXPECT_EQ(c->ListaProgramasPriorizados()->Items(1), "0002");

    const QByteArray bytes = Salva(*doc);
    EXPECT_FALSE(bytes.contains("MontanteDaDividaFlutuante"));
    EXPECT_EQ(ComparaComOriginal(bytes, "planning/ldoinicial.xml"), "");
    EXPECT_EQ(ValidaContraXSD(bytes, "planning/xsd/ldoinicial.xsd"), "");
}

// Continued programmes come before the not continued ones.
TEST_F(ArvoresPlanejamento, InitialBudgetDocument) {
    auto* raiz = AbreDocumentoPlanejamento<OI::TXMLLOAInicial_t>(doc, QStringLiteral("LOAInicial"),
                                                                 QStringLiteral("ZELTRA_LOA_INICIAL_2024_A"));
    auto* d = raiz->Descritor();
    d->SetAnoExercicio(2024);
    d->SetTipoDocumento("PLAN-LOA-INICIAL");
    d->SetEntidade(101);
    d->SetMunicipio("6543");
    d->SetDataCriacaoXML("2024-02-10");
    auto* c = raiz->LOAConteudo();
    auto* lei = c->Legislacao()->Add();
    lei->SetTipo("03");
    lei->SetNumero("1400/2023");
    c->SumarioLOA()->SetQuantidadeProgramas(2);
    c->SumarioLOA()->SetDespesaTotalProgramas("50100000.00");
    c->SumarioLOA()->SetDespesaTotalAcoes("50100000,00");
    auto preenche = [](OI::TXMLProgramaLOA* p, const char* codigo, const char* custo, int ue) {
        p->SetCodigoPrograma(codigo);
        p->EntidadeOrcamentaria()->SetOrgao(101);
        p->EntidadeOrcamentaria()->SetUO(ue / 1000);
        p->EntidadeOrcamentaria()->SetUE(ue);
        p->SetCustoAnualPrograma(custo);
        auto* i = p->IndicadorAnual()->Add();
        i->SetCodigoIndicador("101");
        i->SetIndiceRecente("80");
        i->SetIndiceFuturo("96");
        auto* a = p->AcaoDoProgramaLOA()->Add();
        a->EntidadeOrcamentaria()->SetOrgao(101);
        a->EntidadeOrcamentaria()->SetUO(ue / 1000);
        a->EntidadeOrcamentaria()->SetUE(ue);
        a->SetFuncaoGoverno("17");
        a->SetSubfuncaoGoverno("512");
        a->SetCodigoAcao("2001");
        a->MFCFAno()->SetQuantidadeMetaFisica("18");
        a->MFCFAno()->SetValorCustoFinanceiro(custo);
    };
    preenche(c->ProgramaContinuadoAnual()->Add(), "0001", "48000000,00", 3001);
    preenche(c->ProgramaNaoContinuado()->Add(), "0002", "2100000.00", 2001);

    const QByteArray bytes = Salva(*doc);
    EXPECT_LT(bytes.indexOf("ProgramaContinuadoAnual"), bytes.indexOf("ProgramaNaoContinuado"));
    EXPECT_EQ(ComparaComOriginal(bytes, "planning/loainicial.xml"), "");
    EXPECT_EQ(ValidaContraXSD(bytes, "planning/xsd/loainicial.xsd"), "");
}

} // namespace
