// The planning-registers tree: a small document built through its accessors, saved through the
// common writer and validated against the test schema.
#include "bindings/TDocumentoPlanejamento.h"
#include "bindings/ZELTRA_CADASTRO_PLANEJAMENTO_2021_A.h"
#include "bindings/ZELTRA_LDO_ATUALIZADA_2011_A.h"
#include "bindings/ZELTRA_LDO_INICIAL_2011_A.h"
#include "bindings/ZELTRA_LOA_ATUALIZADA_2011_A.h"
#include "bindings/ZELTRA_LOA_INICIAL_2011_A.h"
#include "bindings/ZELTRA_PPA_ATUALIZADO_2014_A.h"
#include "bindings/ZELTRA_PPA_INICIAL_2014_A.h"
#include "tests/bindings/DocumentoTeste.h"

namespace {

namespace CP = ZELTRA_CADASTRO_PLANEJAMENTO_2021_A;
namespace PI = ZELTRA_PPA_INICIAL_2014_A;
namespace LI = ZELTRA_LDO_INICIAL_2011_A;
namespace OI = ZELTRA_LOA_INICIAL_2011_A;
namespace LA = ZELTRA_LDO_ATUALIZADA_2011_A;
namespace OA = ZELTRA_LOA_ATUALIZADA_2011_A;
namespace PA = ZELTRA_PPA_ATUALIZADO_2014_A;

// The updated plan header extends the initial plan header.
static_assert(std::is_base_of_v<PA::TXMLDescritorPPA_t_gen, PA::TXMLDescritorPPAAtualizacao_t_gen>);
// The same-named MFCF class of the initial and the updated plan is two distinct types.
static_assert(!std::is_same_v<PA::TXMLMFCF_t, PI::TXMLMFCF_t>);

// Continued-annual and not-continued programmes are separate types within one unit.
static_assert(!std::is_same_v<OI::TXMLProgramaContinuadoAnual_t, OI::TXMLProgramaNaoContinuado_t>);

static_assert(!std::is_same_v<CP::TXMLDescritor_t_gen, PI::TXMLDescritor_t_gen>);
// The plurianual indicator extends the annual indicator.
static_assert(std::is_base_of_v<PI::TXMLIndicadorAnual_t, PI::TXMLIndicadorPlurianual_t>);

class ArvoresPlanejamento : public DocumentoTeste {
public:
    std::unique_ptr<TXMLDocument> doc;
};

TEST_F(ArvoresPlanejamento, PlanningRegistersDocument) {
    // Opens a planning registers document under the root name "CadastroPlanejamento", with the
    // given version text, and returns the typed root.
    auto* raiz = AbreDocumentoPlanejamento<CP::TXMLCadastroPlanejamento>(
        doc, QStringLiteral("CadastroPlanejamento"), QStringLiteral("ZELTRA_CADASTRO_PLANEJAMENTO_2024_A"));
    auto* d = raiz->Descritor();
    d->SetAnoExercicio(2024);
    d->SetTipoDocumento("PLAN-CADASTRO");
    d->SetEntidade(101);
    d->SetMunicipio("6543");
    d->SetDataCriacaoXML("2024-02-10");
    // The budget cycle is set as plain text.
    d->SetCicloOrcamento("2022-2025");

    // Each law added to the list carries its own nested Legislacao.
    auto* lei = raiz->LeisDecretos()->Add();
    lei->Legislacao()->SetTipo("03");
    lei->Legislacao()->SetNumero("1400/2023");
    lei->Legislacao()->SetDataPublicacao("2023-12-11");
    lei->Legislacao()->SetDataVigencia("2024-01-01");
    // fromUtf8 keeps the accented characters of the source literal.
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
    // Empty strings are still set, so these elements exist in the tree even though they carry no
    // text.
    vazio->SetNomeIndicador("");
    vazio->SetUnidadeMedida("");
    // The getter is called only for its side effect of creating the empty marker element that the
    // saved bytes are checked for.
    semOds->NaoAtreladoODS();

    // The second programme stays second in the document, even though its number, 0001, is lower.
    auto* comOds = raiz->Programa()->Add();
    comOds->SetNumeroPrograma("0001");
    comOds->SetNomePrograma("GESTAO D AGUA E SANEAMENTO");
    comOds->SetObjetivoPrograma("Levar agua tratada");
    comOds->SetJustificativaPrograma(QString::fromUtf8("Déficit na zona rural"));
    auto* indicador = comOds->Indicador()->Add();
    indicador->SetCodigoIndicador(5102);
    indicador->SetNomeIndicador(QString::fromUtf8("LIGAÇÕES NOVAS"));
    indicador->SetUnidadeMedida("UNIDADE");
    // This adds two ODS entries, both with code "6", each holding a single meta: first "1", then
    // "2".
    for (const char* meta : {"1", "2"}) {
        auto* ods = comOds->Ods()->Add();
        ods->SetCodigoODS("6");
        ods->Metas()->Add(QString::fromLatin1(meta));
    }

    auto* acao = raiz->Acao()->Add();
    // "002001".toInt() gives 2001, so the action number loses its leading zeros.
    acao->AcaoGoverno()->SetNumeroAcao(QStringLiteral("002001").toInt());
    acao->AcaoGoverno()->SetTipoAcao("ATIVIDADE");
    acao->SetNomeAcao("MANUTENCAO DO ABASTECIMENTO");
    acao->SetMetaAcao("LIGACOES ATENDIDAS");
    acao->SetUnidadeMedidaAcao("UNIDADE");

    // A separate indicator register that refers to programme 0005 by number.
    auto* cadastro = raiz->CadastroIndicadores()->Add();
    cadastro->SetNumeroPrograma("0005");
    auto* outro = cadastro->Indicador()->Add();
    outro->SetCodigoIndicador(5106);
    outro->SetNomeIndicador("ESTRADAS PAVIMENTADAS");
    outro->SetUnidadeMedida("KM");

    EXPECT_EQ(comOds->Ods()->Count(), 2);
    // Items(1) is the second ODS, and its first meta is "2".
    EXPECT_EQ(comOds->Ods()->Items(1)->Metas()->Items(0), "2");
    EXPECT_EQ(raiz->LeisDecretos()->Items(0)->Legislacao()->Tipo(), "03");

    const QByteArray bytes = Salva(*doc, QStringLiteral("CADASTRO_PLANEJAMENTO"));
    EXPECT_TRUE(bytes.contains("<NaoAtreladoODS/>"));
    // An empty string means the saved bytes match the reference file.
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
    // This amount is set with a comma; the check below expects it saved as 709000.00.
    p->SetCustoTotalPrograma("709000,00");
    auto* indicador = p->IndicadorPlurianual()->Add();
    indicador->SetCodigoIndicador("101");
    indicador->SetIndiceRecente("80");
    indicador->SetIndiceFuturo("96");
    indicador->SetQuantidadeAno1("85");
    indicador->SetQuantidadeAno2("89");
    indicador->SetQuantidadeAno3("93");
    // A fractional quantity given with a comma, "98,5".
    indicador->SetQuantidadeAno4("98,5");
    auto* acao = p->AcaoDoProgramaPPA()->Add();
    acao->EntidadeOrcamentaria()->SetOrgao(0);
    acao->EntidadeOrcamentaria()->SetUO(0);
    acao->EntidadeOrcamentaria()->SetUE(0);
    acao->SetCodigoAcao("2001");
    int ano = 1;
    // The four year nodes are filled in order. For ano 1 to 4 this gives quantities 11 to 14 and
    // costs 110000.00 to 140000.00.
    for (auto* mfcf : {acao->MFCFAno1(), acao->MFCFAno2(), acao->MFCFAno3(), acao->MFCFAno4()}) {
        mfcf->SetQuantidadeMetaFisica(QString::number(10 + ano));
        mfcf->SetValorCustoFinanceiro(QStringLiteral("%1.00").arg(100000 + 10000 * ano));
        ++ano;
    }

    auto* receita = c->EstimativaReceitasPPA()->Add();
    receita->Receita()->SetTipo("DIRETA");
    receita->Receita()->SetCodigo("17000000");
    receita->SetReceitaDeducao("2");
    // All four yearly revenue values are given with commas.
    receita->SetValorAno1("1800000,00");
    receita->SetValorAno2("1860000,00");
    receita->SetValorAno3("1920000,00");
    receita->SetValorAno4("1980000,00");

    // Saved without a second argument, unlike the registers document above.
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
    // Receipts are given with a comma while the other goals use a point.
    m->SetMetasReceitasAnuais("125000,00");
    m->SetMetasDespesasAnuais("250000.00");
    // A negative primary result is passed as signed text.
    m->SetResultadoPrimario("-850000.50");
    m->SetResultadoNominal("0.00");
    // Only the funded debt is set. The floating debt is never set, so it must be absent from the
    // bytes.
    m->SetMontanteDaDividaFundada("3500000.00");
    c->ListaProgramasPriorizados()->Add("0001");
    c->ListaProgramasPriorizados()->Add("0002");
    EXPECT_EQ(c->ListaProgramasPriorizados()->Count(), 2);
    // The prioritised programmes are a plain value list, and Items(1) is the second one added,
    // "0002".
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
    // Fills one programme and its single action. Items of both programme lists are passed in, so
    // both convert to TXMLProgramaLOA*. UO is ue / 1000, so 3001 gives 3 and 2001 gives 2.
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
    // The continued programme is added first, with a comma amount; the other one uses a point.
    preenche(c->ProgramaContinuadoAnual()->Add(), "0001", "48000000,00", 3001);
    preenche(c->ProgramaNaoContinuado()->Add(), "0002", "2100000.00", 2001);

    const QByteArray bytes = Salva(*doc);
    // The continued programme's element precedes the not-continued one in the saved bytes.
    EXPECT_LT(bytes.indexOf("ProgramaContinuadoAnual"), bytes.indexOf("ProgramaNaoContinuado"));
    EXPECT_EQ(ComparaComOriginal(bytes, "planning/loainicial.xml"), "");
    EXPECT_EQ(ValidaContraXSD(bytes, "planning/xsd/loainicial.xsd"), "");
}

// Fills the header fields shared by the updated documents. Callers set the period's month and any
// other fields afterwards.
template <class D> void PreencheDescritor(D* d, const char* tipo) {
    d->SetAnoExercicio(2024);
    d->SetTipoDocumento(tipo);
    d->SetEntidade(101);
    d->SetMunicipio("6543");
    d->SetDataCriacaoXML("2024-09-10");
}

// The four-month period's month closes the header; laws of the period follow one another.
TEST_F(ArvoresPlanejamento, UpdatedGuidelinesDocument) {
    auto* raiz = AbreDocumentoPlanejamento<LA::TXMLLDOAtualizada_t>(
        doc, QStringLiteral("LDOAtualizada"), QStringLiteral("ZELTRA_LDO_ATUALIZADA_2024_A"));
    PreencheDescritor(raiz->Descritor(), "PLAN-LDO-ATUALIZADA");
    // The month is set as two-digit text after the shared fields.
    raiz->Descritor()->SetMesExercicio("08");
    auto* c = raiz->LDOConteudoAtualizado();
    // Two laws are added, one after the other, in the order listed.
    for (const char* numero : {"1600/2024", "1620/2024"}) {
        auto* lei = c->Legislacao()->Add();
        lei->SetTipo("03");
        lei->SetNumero(numero);
    }
    c->SumarioLDO()->SetQuantidadeProgramas(1);
    auto* m = c->MetasFiscais();
    m->SetMetasReceitasAnuais("125000.00");
    m->SetMetasDespesasAnuais("250000.00");
    m->SetResultadoPrimario("850000.50");
    m->SetResultadoNominal("0.00");
    // Unlike the initial guidelines, the floating debt is set here.
    m->SetMontanteDaDividaFlutuante("2100000.00");
    m->SetMontanteDaDividaFundada("3500000.00");
    c->ListaProgramasPriorizados()->Add("0001");

    const QByteArray bytes = Salva(*doc);
    // When content is given, no negative declaration appears.
    EXPECT_FALSE(bytes.contains("DeclaracaoNegativa"));
    EXPECT_EQ(ComparaComOriginal(bytes, "planning/ldoatualizada.xml"), "");
    EXPECT_EQ(ValidaContraXSD(bytes, "planning/xsd/ldoatualizada.xsd"), "");
}

// A period without content declares so instead; with content, the annex of alterations by decree.
TEST_F(ArvoresPlanejamento, UpdatedBudgetDocument) {
    auto* negativa = AbreDocumentoPlanejamento<OA::TXMLLOAAtualizada_t>(
        doc, QStringLiteral("LOAAtualizada"), QStringLiteral("ZELTRA_LOA_ATUALIZADA_2024_A"));
    PreencheDescritor(negativa->Descritor(), "PLAN-LOA-ATUALIZADA");
    negativa->Descritor()->SetMesExercicio("04");
    // This period has only the header and the negative declaration.
    negativa->SetDeclaracaoNegativa("Nada a declarar no periodo");
    EXPECT_EQ(ValidaContraXSD(Salva(*doc), "planning/xsd/loaatualizada.xsd"), "");

    // The second document is opened into the same doc. negativa is not touched after this point.
    auto* raiz = AbreDocumentoPlanejamento<OA::TXMLLOAAtualizada_t>(
        doc, QStringLiteral("LOAAtualizada"), QStringLiteral("ZELTRA_LOA_ATUALIZADA_2024_A"));
    PreencheDescritor(raiz->Descritor(), "PLAN-LOA-ATUALIZADA");
    raiz->Descritor()->SetMesExercicio("12");
    auto* c = raiz->LOAConteudoAtualizado();
    auto* lei = c->Legislacao()->Add();
    lei->SetTipo("06");
    lei->SetNumero("10/2024");
    c->SumarioLOA()->SetQuantidadeProgramas(1);
    c->SumarioLOA()->SetDespesaTotalProgramas("48005000.00");
    c->SumarioLOA()->SetDespesaTotalAcoes("48005000.00");
    auto* p = c->ProgramaContinuadoAnual()->Add();
    p->SetCodigoPrograma("0001");
    p->EntidadeOrcamentaria()->SetOrgao(101);
    p->EntidadeOrcamentaria()->SetUO(3);
    p->EntidadeOrcamentaria()->SetUE(3001);
    p->SetCustoAnualPrograma("48005000.00");
    auto* a = p->AcaoDoProgramaLOA()->Add();
    a->EntidadeOrcamentaria()->SetOrgao(101);
    a->EntidadeOrcamentaria()->SetUO(3);
    a->EntidadeOrcamentaria()->SetUE(3001);
    a->SetFuncaoGoverno("17");
    a->SetSubfuncaoGoverno("512");
    a->SetCodigoAcao("2001");
    a->MFCFAno()->SetQuantidadeMetaFisica("18");
    // The action's cost is given with a comma.
    a->MFCFAno()->SetValorCustoFinanceiro("48005000,00");
    // The annex holds the planned revenue, one decree's alterations and the totals.
    auto* q = c->QuadroAnexo18();
    q->SetReceitaPrevista("1002500,00");
    q->SetPercentualAutorizadoSuplementacao("10.00");
    auto* dec = q->DemonstrativoAltOrcam()->Add();
    dec->Legislacao()->SetTipo("06");
    dec->Legislacao()->SetNumero("10/2024");
    dec->SetFinalidade(QString::fromUtf8("Crédito suplementar por anulação"));
    dec->SetSuplementacaoAnulacao("5000.00");
    dec->SetSuplementacaoExcesso("0.00");
    dec->SetSuplementacaoSuperavit("0.00");
    dec->SetEspecialAnulacao("0.00");
    dec->SetEspecialExcesso("0.00");
    dec->SetEspecialSuperavit("0.00");
    q->SetTotalSuplementacaoAnulacao("5000.00");
    q->SetTotalSuplementacaoExcesso("0.00");
    q->SetTotalSuplementacaoSuperavit("0.00");
    q->SetTotalEspecialAnulacao("0.00");
    q->SetTotalEspecialExcesso("2500.00");
    q->SetTotalEspecialSuperavit("0.00");

    const QByteArray bytes = Salva(*doc);
    EXPECT_EQ(ComparaComOriginal(bytes, "planning/loaatualizada.xml"), "");
    EXPECT_EQ(ValidaContraXSD(bytes, "planning/xsd/loaatualizada.xsd"), "");
}

TEST_F(ArvoresPlanejamento, UpdatedPlanDocument) {
    auto* raiz = AbreDocumentoPlanejamento<PA::TXMLPPAAtualizado_t>(
        doc, QStringLiteral("PPAAtualizado"), QStringLiteral("ZELTRA_PPA_ATUALIZADO_2024_A"));
    PreencheDescritor(raiz->Descritor(), "PLAN-PPA-ATUALIZADO");
    // The updated plan header carries both the plan's start year and the month.
    raiz->Descritor()->SetAnoInicioPPA("2022");
    raiz->Descritor()->SetMesExercicio("08");
    auto* c = raiz->PPAConteudoAtualizado();
    auto* lei = c->Legislacao()->Add();
    lei->SetTipo("03");
    lei->SetNumero("1620/2024");
    auto* s = c->SumarioPPA();
    s->SetQuantidadeProgramas(1);
    s->SetPrevisaoTotalReceitas("0.00");
    s->SetDespesaTotalProgramas("280000.00");
    s->SetDespesaTotalAcoes("280000.00");
    auto* p = c->ProgramaContinuado()->Add();
    p->SetCodigoPrograma("0005");
    p->EntidadeOrcamentaria()->SetOrgao(101);
    p->EntidadeOrcamentaria()->SetUO(3);
    p->EntidadeOrcamentaria()->SetUE(3001);
    p->SetCustoTotalPrograma("280000.00");
    auto* i = p->IndicadorPlurianual()->Add();
    i->SetCodigoIndicador("5106");
    i->SetIndiceRecente("0");
    i->SetIndiceFuturo("30");
    i->SetQuantidadeAno1("10");
    i->SetQuantidadeAno2("20");
    i->SetQuantidadeAno3("25");
    i->SetQuantidadeAno4("30");
    auto* a = p->AcaoDoProgramaPPA()->Add();
    a->EntidadeOrcamentaria()->SetOrgao(101);
    a->EntidadeOrcamentaria()->SetUO(3);
    a->EntidadeOrcamentaria()->SetUE(3001);
    a->SetCodigoAcao("1002");
    // All four year nodes get the same quantity and cost.
    for (auto* mfcf : {a->MFCFAno1(), a->MFCFAno2(), a->MFCFAno3(), a->MFCFAno4()}) {
        mfcf->SetQuantidadeMetaFisica("3");
        mfcf->SetValorCustoFinanceiro("70000.00");
    }
    auto* r = c->EstimativaReceitasPPA()->Add();
    r->Receita()->SetTipo("INDIRETA");
    r->Receita()->SetCodigo("11000000");
    r->SetReceitaDeducao("1");
    r->SetValorAno1("20000.00");
    r->SetValorAno2("21000.00");
    r->SetValorAno3("22000.00");
    r->SetValorAno4("23000.00");

    const QByteArray bytes = Salva(*doc);
    // When content is given, no negative declaration appears.
    EXPECT_FALSE(bytes.contains("DeclaracaoNegativa"));
    EXPECT_EQ(ComparaComOriginal(bytes, "planning/ppaatualizado.xml"), "");
    EXPECT_EQ(ValidaContraXSD(bytes, "planning/xsd/ppaatualizado.xsd"), "");
}

} // namespace
