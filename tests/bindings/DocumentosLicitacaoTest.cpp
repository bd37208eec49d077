// The three bidding documents built through their trees, saved through the common writer with their
// kinds, compared byte for byte with the golden files and validated against the test schemas.
#include "bindings/TDocumentoLicitacao.h"
#include "bindings/ZELTRA4_LIC_REG_NAO1_2017_A.h"
#include "bindings/ZELTRA4_LIC_REG_NAO3_2018_A.h"
#include "bindings/ZELTRA4_LIC_REG_SIM_2017_A.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/bindings/ImpressaoQt.h"

#include <functional>

namespace {

namespace L0 = ZELTRA4_LIC_REG_SIM_2017_A;
namespace L1 = ZELTRA4_LIC_REG_NAO1_2017_A;
namespace L3 = ZELTRA4_LIC_REG_NAO3_2018_A;

// Builds text from UTF-8 literals, which keeps accented test data intact; plain ASCII values use
// QStringLiteral directly.
QString T(const char* texto) {
    return QString::fromUtf8(texto);
}

// Schema names handed to AbreDocumentoLicitacao; for licitacao1 the saved file is expected to name
// ZELTRA4_LIC_REG_NAO1_2023_A.XSD in its schema location, as a fact below checks.
const QString kSchema0 = QStringLiteral("ZELTRA4_LIC_REG_SIM_2023_A");
const QString kSchema1 = QStringLiteral("ZELTRA4_LIC_REG_NAO1_2023_A");
const QString kSchema3 = QStringLiteral("ZELTRA4_LIC_REG_NAO3_2023_A");

// Fills the header shared by all three roots, with the calls in the same order for each document;
// if elements keep the order in which they were first set, as the last test checks for this
// header, reordering these calls changes the bytes compared with the golden files.
template <class TDescritor> void Cabecalho(TDescritor* d, const char* tipo) {
    d->SetAnoExercicio(2023);
    d->SetTipoDocumento(T(tipo));
    d->SetEntidade(12);
    d->SetMunicipio(QStringLiteral("4321"));
    d->SetDataCriacaoXML(QStringLiteral("2023-04-05"));
}

// One quotation with a fixed quantity and date; the CNPJ, unit value and unit vary per call.
template <class TOrcamento>
void Orcamento(TOrcamento* o, const char* cnpj, const char* valor, const char* unidade) {
    o->SetCNPJ(T(cnpj));
    o->SetValorUnitario(T(valor));
    o->SetQuantidade(QStringLiteral("1.00000"));
    o->SetUnidadeMedida(T(unidade));
    o->SetDtOrcamento(QStringLiteral("2023-02-10"));
}

// A purchase lot paid by an extra-budgetary expense and made up of one item with its own quotation.
template <class TLote> void LoteCompras(TLote* lote) {
    lote->SetNumeroLote(1);
    // Holds &, <, > and double quotes so the facts can check that the saved text escapes & as
    // &amp; and the angle brackets as &lt; and &gt; while the quotes stay literal.
    lote->SetDescricaoLote(T("Papel & caneta <A4> \"extra\" para a Secretaria de Educação"));
    lote->SetQuantidade(QStringLiteral("10.00000"));
    lote->SetUnidadeMedida(QStringLiteral("CX"));
    lote->SetTipoExecucao(QStringLiteral("1"));
    auto* classificacao = lote->ClassificacaoEconomica();
    // Type 2 is paired here with the ClassificacaoEconomicaOutros block; the facts expect that
    // block in ns1 and none of it in ns3.
    classificacao->SetTipoClassificacaoEconomica(2);
    auto* outros = classificacao->ClassificacaoEconomicaOutros();
    outros->SetCodigoClassificacaoEconomicaOutros(QStringLiteral("88888888"));
    outros->SetDescricaoClassificacaoEconomicaOutros(T("12 - Depósitos de terceiros"));
    lote->SetOrcamentoLoteNao(QStringLiteral("N"));
    // Add returns a new item to fill; this lot has exactly one.
    auto* item = lote->LoteCompostoItensSim()->Add();
    item->SetProduto(T("Papel sulfite A4 (pacote de 500 folhas)"));
    item->SetQuantidade(QStringLiteral("10.00000"));
    item->SetUnidadeMedida(QStringLiteral("PCT"));
    auto* classificacaoItem = item->ClassificacaoEconomica();
    classificacaoItem->SetTipoClassificacaoEconomica(2);
    classificacaoItem->SetCodigoClassificacaoEconomica(QStringLiteral("33903016"));
    Orcamento(item->OrcamentoItemSim()->Add(), "11222333000181", "25.50000", "PCT");
}

// A works lot with kinds of service, two places and one global quotation.
template <class TLote> void LoteObra(TLote* lote) {
    lote->SetNumeroLote(1);
    lote->SetDescricaoLote(T("Reforma da escola municipal"));
    // Here TipoExecucao is passed as a number, while LoteCompras passes a string.
    lote->SetTipoExecucao(2);
    auto* classificacao = lote->ClassificacaoEconomica();
    classificacao->SetTipoClassificacaoEconomica(2);
    classificacao->SetCodigoClassificacaoEconomica(QStringLiteral("44905199"));
    auto* tipos = lote->TipoObraServicoEng();
    // Each Add puts one code in its list; ConstrucaoReformaAmpliacaoDe gets two, so a list with
    // several values is saved too.
    tipos->AssessoriasConsultoriasTecnicas()->Add(7);
    tipos->ConstrucaoReformaAmpliacaoDe()->Add(3);
    tipos->ConstrucaoReformaAmpliacaoDe()->Add(5);
    tipos->Outros()->Add(14);
    // Two places, each a tuple of address, latitude and longitude taken apart by structured
    // binding; each pass adds one LocalizacaoObra entry.
    for (const auto& [local, latitude, longitude] : {std::tuple{"Rua A, 10", "23.5505199", "46.6333094"},
                                                     std::tuple{"Rua B, 20", "23.5600000", "46.6400000"}}) {
        auto* lugar = lote->LocalizacaoObra()->Add();
        lugar->SetLocalObraServico(T(local));
        lugar->SetLatitude(T(latitude));
        lugar->SetLongitude(T(longitude));
    }
    // The quotation is for the whole lot, matching the 150000.00 total and proposal used by the
    // works record of licitacao1.
    Orcamento(lote->OrcamentoLoteSim()->Add(), "44555666000199", "150000.00000", "LOTE");
}

// Fills the resources block used by every document; RecursosPropriosAdministracaoIndireta set to S
// is the value the facts look for, in ns3 for licitacao0 and in ns1 for the other two.
template <class TRecursos> void Recursos(TRecursos* r) {
    r->SetExistenciaRecursosValor(QStringLiteral("1500.00"));
    r->SetExistenciaRecursosDt(QStringLiteral("2023-01-20"));
    r->SetTesouro(QStringLiteral("S"));
    auto* convenio = r->TransferenciasConveniosEstaduais()->Add();
    convenio->ConvenioEstadualNum()->SetNumero(QStringLiteral("77"));
    convenio->ConvenioEstadualNum()->SetAno(2022);
    convenio->SetRepasseConvenioEstadualValor(QStringLiteral("1000.00"));
    convenio->SetContrapartidaConvenioEstadualValor(QStringLiteral("100.00"));
    r->SetRecursosPropriosFundosEspeciais(QStringLiteral("N"));
    r->SetRecursosPropriosAdministracaoIndireta(QStringLiteral("S"));
    r->SetEmendasParlamentaresIndividuais(QStringLiteral("N"));
}

template <class TAutorizacao> void Autorizacao(TAutorizacao* a) {
    a->SetExisteAutorizacaoSecretEstadual(QStringLiteral("NA"));
    a->SetExisteAutorizacaoResolucao7_2014(QStringLiteral("S"));
}

// Adds one lot entry for a bidder. Result 1 also writes the disqualification reason, result 2 the
// market-compatibility value and source; any other result writes only lot number and value. For
// example (1, 1, "250.00") gets the reason and no market fields.
template <class TLoteItens>
void LoteLicitante(TLoteItens* lotes, int lote, int resultado, const char* valor) {
    auto* l = lotes->Add();
    l->SetLicitanteNumLote(lote);
    l->SetResultadoHabilitacao(resultado);
    if (resultado == 1)
        l->SetMotivoDesab_Desclass(T("Documentação incompleta"));
    l->SetValorProposta(T(valor));
    if (resultado == 2) {
        l->SetCompativelMercadoValor(QStringLiteral("S"));
        l->SetCompativelMercadoFonte(T("Painel de preços"));
    }
}

// Builds the registro de preços SIM document: one record with a purchase object, one bidder with
// partners and two lot entries.
std::unique_ptr<TXMLDocument> Licitacao0() {
    std::unique_ptr<TXMLDocument> doc;
    // doc goes in empty and is returned after raiz is filled, so the call stores the new document
    // in it; raiz is used only while doc is alive.
    auto* raiz =
        AbreDocumentoLicitacao<L0::TXMLLicitacao>(doc, TDocumentoLicitacao::RegistroPrecosSim, kSchema0);
    Cabecalho(raiz->Descritor(), "LICITACAO-REGISTRO-PRECOS-SIM-TODAS-MODALIDADES");
    auto* r = raiz->RegistroPrecosSim()->Add();
    r->SetLicitacaoPossuiParticipantes(QStringLiteral("S"));
    // 3000000000 is above the largest 32-bit signed value (2147483647), so it is passed as a
    // 64-bit literal; a fact checks it is written unchanged.
    r->SetCodigoLicitacao(3000000000LL);
    r->SetNumeroProcessoAdm(QStringLiteral("123/2023"));
    r->SetAnoProcessoAdm(2023);
    r->SetNumAtaRegPreco(7);
    r->SetDtAtaRegPreco(QStringLiteral("2023-02-01"));
    // The accents and the apostrophe here are checked by a fact: the saved file must hold them as
    // single ISO-8859-1 bytes, not UTF-8 pairs.
    r->SetNomeDetentor(T("Prefeitura de São João d'Aliança"));
    r->SetNumeroLicitacao(QStringLiteral("15"));
    r->SetDtAutorizacao(QStringLiteral("2023-02-15"));
    r->SetValidade(12);
    r->SetQuantidadeLotes(1);
    // The comma in "2,5" is expected to come out as "2.5" even though this is free text.
    r->SetDescricaoObjeto(T("Aquisição de 2,5 toneladas de papel"));
    // The character between estoque and anual lies outside ISO-8859-1 and is expected as a
    // question mark in the saved file.
    r->SetJustificativaContratacao(T("Reposição do estoque ☃ anual"));
    r->SetSubcontratacao(QStringLiteral("N"));
    auto* objeto = r->ComprasServicos();
    objeto->SetObjetoLicitacao(1);
    LoteCompras(objeto->Lote()->Add());
    objeto->SetAmostraNao(QStringLiteral("N"));
    Recursos(r->ExistenciaRecursosSim());
    auto* artigo16 = r->LRFArtigo16();
    artigo16->SetArtigo16(QStringLiteral("S"));
    artigo16->SetEstimativaTrienal(QStringLiteral("S"));
    artigo16->SetAdequacaoPlano(QStringLiteral("S"));
    r->SetParecerTecnicoJuridico(QStringLiteral("S"));
    r->SetAudienciaPublicaNao(QStringLiteral("N"));
    auto* licitante = r->LicitanteCNPJ()->Add();
    licitante->SetCNPJ(QStringLiteral("11222333000181"));
    licitante->SetRazaoSocial(T("Papelaria Ômega Ltda"));
    auto* socios = licitante->LicitanteSocio();
    // Two CPFs and one CNPJ as partners; the facts expect the partner block in ns1, with its first
    // CPF on the next line after CRLF and indentation.
    socios->CPF()->Add(QStringLiteral("12345678909"));
    socios->CPF()->Add(QStringLiteral("98765432100"));
    socios->CNPJ()->Add(QStringLiteral("99888777000166"));
    licitante->SetLicitanteAdministrador(QStringLiteral("12345678909"));
    licitante->SetLicitanteDeclaracaoMicroEmpresaPequenoPorte(QStringLiteral("S"));
    // Results 1 and 2 cover both optional branches of LoteLicitante in one bidder.
    LoteLicitante(licitante->LicitanteLoteItens(), 1, 1, "250.00");
    LoteLicitante(licitante->LicitanteLoteItens(), 2, 2, "1234.50");
    Autorizacao(r->Autorizacao());
    return doc;
}

// Notice data shared by the records of licitacao1: number, date and one publication.
template <class TEdital> void Edital(TEdital* edital) {
    edital->SetEditalNumero(QStringLiteral("8/2023"));
    edital->SetEditalDt(QStringLiteral("2023-03-01"));
    auto* publicacao = edital->EditalPublicacao()->Add();
    publicacao->SetVeiculoPublicacao(5);
    publicacao->SetPublicacaoData(QStringLiteral("2023-03-02"));
    publicacao->SetPublicacaoDescr(T("Diário Oficial do Estado"));
    publicacao->SetPublicacaoOficial(QStringLiteral("S"));
}

// The commission is parallel lists: the i-th item of each member list is one member.
void Comissao(L1::TXMLComissaoLicitacao_t_tag* c) {
    // Each tuple is one member; the five Add calls per pass keep the i-th entry of every list for
    // the same member, so reordering the tuples reorders all lists together.
    for (const auto& [cpf, nome, atribuicao, cargo, natureza] :
         {std::tuple{"12345678909", "Ana Souza", 1, "Diretora", 1},
          std::tuple{"98765432100", "João Lima", 2, "Assessor", 2}}) {
        c->CPFIntegrante()->Add(T(cpf));
        c->NomeIntegrante()->Add(T(nome));
        c->AtribuicaoIntegrante()->Add(atribuicao);
        c->CargoOcupadoIntegrante()->Add(T(cargo));
        c->NaturezaCargoOcupado()->Add(natureza);
    }
    c->SetTipoComissaoLicitacao(1);
    // The designation act's number and year are lists as well, each with one entry here.
    c->NumAtoDesignacao()->Add(QStringLiteral("00012"));
    c->AnoAtoDesignacao()->Add(2023);
    c->SetAtoDesignacaoComissaoDt(QStringLiteral("2023-01-02"));
    c->SetAtoDesignacaoComissaoInicio(QStringLiteral("2023-01-02"));
    c->SetAtoDesignacaoComissaoFim(QStringLiteral("2023-12-31"));
}

// One modality block per record, each filled the generator's way.
struct Modalidade {
    const char* nome;
    // Fills the modality-specific block of a record; Licitacao1 calls it after the object block
    // and before the LRF and date fields.
    std::function<void(L1::TXMLRegistroPrecosNao1_t*)> preenche;
};

// Three modalities, one record each, in this order; Licitacao1 treats the first record as the
// works one, so the pre-qualified Concorrência's bidder proposes 150000.00 for lot 1, matching
// LoteObra's quotation.
const Modalidade kModalidades[] = {
    {"Concorrência with a pre-qualification",
     [](L1::TXMLRegistroPrecosNao1_t* r) {
         auto* m = r->Concorrencia();
         m->SetModalidadeLicitacao(QStringLiteral("1"));
         m->SetNaturezaLicitacao(1);
         auto* pre = m->PreQualificacaoSim();
         pre->SetItemEditalPre(QStringLiteral("4.1"));
         pre->SetNumeroEditalPre(QStringLiteral("2/2023"));
         pre->SetConstaParecerJuridico(QStringLiteral("S"));
         pre->SetCriterioJulgamentoPre(T("Técnica"));
         pre->SetAtaRecebimentoDt(QStringLiteral("2023-02-20"));
         pre->SetExisteRelatorioQualificacao(QStringLiteral("S"));
         pre->SetExisteAtestadoDesempenho(QStringLiteral("N"));
         pre->SetExisteAtaJulgamentoPre(QStringLiteral("S"));
         pre->SetPublicacaoJulgamentoPreNao(QStringLiteral("N"));
         pre->ExisteComprovacaoPublicacaoHomologacaoPreQualificacaoSim()
             ->SetHouvePublicacaoHomologacaoPreQualificacaoNao(QStringLiteral("N"));
         auto* licitante = m->Licitante()->LicitanteCNPJ()->Add();
         licitante->SetCNPJ(QStringLiteral("44555666000199"));
         licitante->SetRazaoSocial(QStringLiteral("Construtora Alfa SA"));
         licitante->SetLicitanteDeclaracaoMicroEmpresaPequenoPorte(QStringLiteral("N"));
         LoteLicitante(licitante->LicitanteLoteItens(), 1, 2, "150000.00");
     }},
    {"Convite with invited bidders",
     [](L1::TXMLRegistroPrecosNao1_t* r) {
         auto* m = r->Convite();
         m->SetModalidadeLicitacao(QStringLiteral("4"));
         auto* cpf = m->Licitante()->LicitanteConviteCPF()->Add();
         cpf->SetCPF(QStringLiteral("12345678909"));
         cpf->SetNome(QStringLiteral("Ana Souza"));
         cpf->SetLicitanteDeclaracaoMicroEmpresaPequenoPorte(QStringLiteral("N"));
         cpf->SetIdentificacaoLicitante(1);
         auto* cnpj = m->Licitante()->LicitanteConviteCNPJ()->Add();
         cnpj->SetCNPJ(QStringLiteral("11222333000181"));
         cnpj->SetRazaoSocial(T("Papelaria Ômega Ltda"));
         cnpj->SetLicitanteDeclaracaoMicroEmpresaPequenoPorte(QStringLiteral("S"));
         LoteLicitante(cnpj->LicitanteLoteItens(), 1, 2, "240.00");
         cnpj->SetIdentificacaoLicitante(2);
     }},
    {"Pregão eletrônico",
     [](L1::TXMLRegistroPrecosNao1_t* r) {
         auto* m = r->PregaoEletronico();
         m->SetModalidadeLicitacao(QStringLiteral("5"));
         m->SetNaturezaLicitacao(1);
         auto* cpf = m->Licitante()->LicitanteCPF()->Add();
         cpf->SetCPF(QStringLiteral("98765432100"));
         cpf->SetNome(T("João Lima"));
         cpf->SetLicitanteDeclaracaoMicroEmpresaPequenoPorte(QStringLiteral("S"));
         LoteLicitante(cpf->LicitanteLoteItens(), 1, 2, "230.00");
     }},
};

// Builds registro de preços NAO1: one record per entry of kModalidades, the first with a works
// object and the rest with purchases.
std::unique_ptr<TXMLDocument> Licitacao1() {
    std::unique_ptr<TXMLDocument> doc;
    auto* raiz =
        AbreDocumentoLicitacao<L1::TXMLLicitacao>(doc, TDocumentoLicitacao::RegistroPrecosNao1, kSchema1);
    Cabecalho(raiz->Descritor(), "LICITACAO-REGISTRO-PRECOS-NAO-TODAS-MODALIDADES-MENOS-INTERNACIONAL");
    int numero = 0;
    for (const Modalidade& modalidade : kModalidades) {
        // numero is incremented before the comparison, so records are numbered 1, 2, 3 and only
        // the first is the works record.
        const bool obra = ++numero == 1;
        auto* r = raiz->RegistroPrecosNao1()->Add();
        r->SetLicitacaoPossuiParticipantes(QStringLiteral("S"));
        // 2147483648 is 2^31, so the codes are 2^31+1 to 2^31+3, all beyond 32-bit signed int.
        r->SetCodigoLicitacao(2147483648LL + numero);
        // Process number and bid number follow the record: the second record gets "2/2023" and
        // "2".
        r->SetNumeroProcessoAdm(QString::number(numero) + QStringLiteral("/2023"));
        r->SetAnoProcessoAdm(2023);
        r->SetNumeroLicitacao(QString::number(numero));
        r->SetAnoLicitacao(2023);
        r->SetLei13121(QStringLiteral("N"));
        r->SetDescricaoObjeto(obra ? T("Reforma da escola municipal") : T("Material de escritório"));
        r->SetJustificativaContratacao(T("Necessidade da Secretaria"));
        // The total follows the object: 150000.00 for works, 250.00 otherwise.
        r->SetTotalLicitacaoValor(obra ? QStringLiteral("150000.00") : QStringLiteral("250.00"));
        r->SetTipoLicitacao(1);
        r->SetSubcontratacao(QStringLiteral("N"));
        r->SetBeneficioLei1232006(1);
        Recursos(r->ExistenciaRecursosSim());
        r->SetQuantidadeLotes(1);
        // The object block differs by record: works get kinds of service, places and a technical
        // visit; purchases get a sample flag instead.
        if (obra) {
            auto* objeto = r->ObrasServicosEngenharia();
            objeto->SetObjetoLicitacaoEN(1);
            LoteObra(objeto->Lote()->Add());
            Edital(objeto->Edital());
            auto* visita = objeto->VistaTecnica();
            visita->SetVTecQtidadeEmpresas(2);
            visita->SetVTecItemEdital(QStringLiteral("12"));
            visita->SetVTecPrazoEmDias(5);
            visita->SetVTecExigeCurriculoProfissional(QStringLiteral("N"));
            visita->SetVTecExigeCREA_SP(QStringLiteral("N"));
        } else {
            auto* objeto = r->ComprasServicos();
            objeto->SetObjetoLicitacao(1);
            LoteCompras(objeto->Lote()->Add());
            Edital(objeto->Edital());
            objeto->SetAmostraNao(QStringLiteral("N"));
        }
        // Fills this record's modality block, chosen by position in kModalidades.
        modalidade.preenche(r);
        r->SetLRFNaoSeEnquadra(QStringLiteral("S"));
        r->SetParecerTecnicoJuridico(QStringLiteral("S"));
        r->SetDatasEntregaPropostaDt(QStringLiteral("2023-03-20"));
        r->SetDatasAberturaLicitacaoDt(QStringLiteral("2023-03-21"));
        r->SetDatasJulgamentoDt(QStringLiteral("2023-03-22"));
        // Commission, performance certificate and economic index are only written for the works
        // record.
        if (obra) {
            Comissao(r->ComissaoLicitacao());
            auto* atestado = r->AtestadoDesempenho()->Add();
            atestado->SetNumeroLote(1);
            atestado->SetAtestadoEditalItem(QStringLiteral("7.2"));
            atestado->SetAtestadoDescricao(T("Execução de obra similar"));
            atestado->SetAtestadoPercentual(QStringLiteral("50.00"));
            atestado->SetAtestadoQuantidade(QStringLiteral("1.00"));
            auto* indice = r->IndiceEconomico()->Add();
            indice->IndiceEconomicoOutroTipo()->SetOutro(8);
            indice->IndiceEconomicoOutroTipo()->SetDescricao(T("Índice de solvência"));
            indice->SetIndiceEconomicoItemEdital(QStringLiteral("7.3"));
            indice->SetIndiceEconomicoValor(QStringLiteral("1.50"));
        }
        r->SetTributosFederais(QStringLiteral("S"));
        r->SetTributosEstaduais(QStringLiteral("S"));
        r->SetTributosMunicipais(QStringLiteral("S"));
        // Every record carries the same judgement block; the facts expect it under the record's
        // ns3 prefix and its minutes' ExisteData values in ns1.
        auto* julgamento = r->JulgamentoSemInversao();
        auto* abertura = julgamento->ExisteAtaAberturaDocumentosHabilitacao();
        abertura->SetExisteData(QStringLiteral("S"));
        abertura->SetData(QStringLiteral("2023-03-21"));
        julgamento->SetNaoExisteAtaJulgamentoDocumentosHabilitacao(QStringLiteral("N"));
        julgamento->SetNaoExisteAtaAberturaJulgamentoPropostas(QStringLiteral("N"));
        auto* propostas = julgamento->ExisteAtaJulgamentoPropostas();
        propostas->SetExisteData(QStringLiteral("S"));
        propostas->SetData(QStringLiteral("2023-03-22"));
        julgamento->SetQuadroComparativoAberturaProposta(QStringLiteral("S"));
        // Only the works record has an appeal, filed under the works bidder's CNPJ.
        if (obra) {
            auto* recurso = r->Recurso()->Add();
            recurso->SetCNPJ(QStringLiteral("44555666000199"));
            recurso->SetRecursoDtImpetracao(QStringLiteral("2023-03-25"));
            recurso->SetRecursoPrazoLegal(QStringLiteral("S"));
            recurso->SetRecursoResultado(2);
        }
        r->SetSessaoPublica(QStringLiteral("S"));
        r->SetHomologacaoPublicacaoDt(QStringLiteral("2023-04-01"));
        r->SetAdjudicacaoDt(QStringLiteral("2023-04-01"));
        Autorizacao(r->Autorizacao());
        r->SetSituacaoLicitacao(1);
        r->SetDtSituacaoLicitacao(QStringLiteral("2023-04-02"));
        r->SetDescricaoSituacaoLicitacao(QStringLiteral("Homologada"));
    }
    return doc;
}

// One accreditation publication; only the vehicle and date vary, the description is fixed.
template <class TPublicacao> void Publicacao(TPublicacao* p, int veiculo, const char* data) {
    p->SetVeiculoPublicacao(veiculo);
    p->SetPublicacaoData(T(data));
    p->SetPublicacaoDescr(T("Publicação do credenciamento"));
    p->SetPublicacaoOficial(QStringLiteral("S"));
}

// Fills the DadosLicitacao block common to the direct-contracting objects; the code is 64-bit, as
// the TI record passes 4294967296 (2^32).
template <class TDados> void Dados(TDados* d, qint64 codigo, const char* descricao, const char* valor) {
    d->SetCodigoLicitacao(codigo);
    d->SetNumeroProcessoAdm(QStringLiteral("45/2023"));
    d->SetAnoProcessoAdm(2023);
    d->SetQuantidadeLotes(1);
    d->SetDescricaoObj(T(descricao));
    d->SetJustificativaObj(T("Contratação direta"));
    d->SetVlTotalLicitacao(T(valor));
}

// Builds registro de preços NAO3 with two direct contracts: a waiver for an IT purchase and an
// unenforceable-bidding work.
std::unique_ptr<TXMLDocument> Licitacao3() {
    std::unique_ptr<TXMLDocument> doc;
    auto* raiz =
        AbreDocumentoLicitacao<L3::TXMLLicitacao>(doc, TDocumentoLicitacao::RegistroPrecosNao3, kSchema3);
    Cabecalho(raiz->Descritor(), "LICITACAO-REGISTRO-PRECOS-NAO-CONTRATACAO-DIRETA");

    // A waiver with an accreditation of two publications.
    auto* dispensa = raiz->RegistroPrecosNao3()->Add();
    auto* ti = dispensa->ComprasServicosTI();
    ti->SetObjetoLicitacaoTI(2);
    auto* dados = ti->DadosLicitacao();
    Dados(dados, 4294967296LL, "Licença de software", "8000.00");
    // Two Credenciamento entries are added; the facts expect their publication items in ns3.
    Publicacao(dados->Credenciamento()->Add(), 7, "2023-05-02");
    Publicacao(dados->Credenciamento()->Add(), 8, "2023-05-03");
    dados->SetSubcontratacao(QStringLiteral("N"));
    ti->SetFinalidadeEquipamento(QStringLiteral("S"));
    ti->SetCompatibilidadeCompuitadoresSistemas(QStringLiteral("S"));
    ti->SetCertificadoANATEL(QStringLiteral("N"));
    // The TI object reuses LoteCompras, so this file also carries the ClassificacaoEconomicaOutros
    // block that a fact expects closed in ns1.
    LoteCompras(ti->Lote()->Add());
    ti->SetAmostraNao(QStringLiteral("N"));
    dispensa->SetPublicacaoAtoRatificacaoDt(QStringLiteral("2023-05-10"));
    Recursos(dispensa->ExistenciaRecursosSim());
    dispensa->SetNaoSeEnquadra(QStringLiteral("S"));
    dispensa->SetExisteParecerTecnicoJuridico(QStringLiteral("S"));
    dispensa->SetAudienciaPublicaProcLicNao(QStringLiteral("N"));
    auto* fundamento = dispensa->ContratacaoDiretaDispensaLicitacao();
    fundamento->SetModalidadeLicitacao(10);
    fundamento->SetFundamentoLei14133Art75(2);
    dispensa->SetExisteJustificativaContratacaoDireta(QStringLiteral("S"));
    dispensa->SetTrataContratacaoFundArt3Resolucao07_2014(QStringLiteral("N"));
    Autorizacao(dispensa->Autorizacao());

    // Bidding unenforceable for a work; the ratification act was not published.
    auto* inexigivel = raiz->RegistroPrecosNao3()->Add();
    auto* obra = inexigivel->ObrasServicosEngenharia();
    obra->SetObjetoLicitacaoEN(1);
    auto* dadosObra = obra->DadosLicitacao();
    Dados(dadosObra, 46, "Restauro do coreto", "90000.00");
    // This record writes CredenciamentoNao instead of Credenciamento entries, and below,
    // PublicacaoAtoRatificacaoNao and ExistenciaRecursosNao instead of the date and resources
    // blocks used by the waiver.
    dadosObra->SetCredenciamentoNao(QStringLiteral("N"));
    dadosObra->SetSubcontratacao(QStringLiteral("N"));
    // Reuses the works lot of licitacao1, with its two places and global quotation.
    LoteObra(obra->Lote()->Add());
    auto* naoPublicado = inexigivel->PublicacaoAtoRatificacaoNao();
    naoPublicado->SetPublicacaoAtoRatificacao(QStringLiteral("N"));
    naoPublicado->SetDataFinalizacaoProcesso(QStringLiteral("2023-06-30"));
    inexigivel->SetExistenciaRecursosNao(QStringLiteral("N"));
    auto* artigo17 = inexigivel->Artigo17();
    artigo17->SetArtigo17(QStringLiteral("S"));
    artigo17->SetMetasResultado(QStringLiteral("S"));
    artigo17->SetMedidasCompensacao(QStringLiteral("N"));
    artigo17->SetPrevisaoPpaLdo(QStringLiteral("S"));
    inexigivel->SetExisteParecerTecnicoJuridico(QStringLiteral("S"));
    inexigivel->SetAudienciaPublicaProcLicDt(QStringLiteral("2023-05-20"));
    auto* inexigibilidade = inexigivel->ContratacaoDiretaInexigibilidadeLicitacao();
    inexigibilidade->SetModalidadeLicitacao(11);
    inexigibilidade->SetFundamentoLei8666Art25(1);
    inexigivel->SetExisteJustificativaContratacaoDireta(QStringLiteral("S"));
    Autorizacao(inexigivel->Autorizacao());
    return doc;
}

// Ties each document kind to its golden file, its schema (paths resolved by DadosTeste) and the
// function that builds its tree.
struct Documento {
    TDocumentoLicitacao documento;
    const char* original;
    const char* xsd;
    std::unique_ptr<TXMLDocument> (*monta)();
};

// Kept in the order k0, k1, k3; FactsOfTheSavedText maps kinds to indexes 0, 1, 2 and relies on
// it.
const Documento kDocumentos[] = {
    {TDocumentoLicitacao::RegistroPrecosSim, "bindings/licitacao0.xml", "bindings/xsd/licitacao0.xsd",
     &Licitacao0},
    {TDocumentoLicitacao::RegistroPrecosNao1, "bindings/licitacao1.xml", "bindings/xsd/licitacao1.xsd",
     &Licitacao1},
    {TDocumentoLicitacao::RegistroPrecosNao3, "bindings/licitacao3.xml", "bindings/xsd/licitacao3.xsd",
     &Licitacao3},
};

class DocumentosLicitacao : public DocumentoTeste {
protected:
    // Builds a fresh tree and saves it with the writer kind TipoGravacaoLicitacao gives the
    // document; the temporary tree returned by monta lives until the end of this full expression,
    // so Salva reads it before it is destroyed.
    QByteArray Bytes(const Documento& d) { return Salva(*d.monta(), TipoGravacaoLicitacao(d.documento)); }
};

// Checks each document's saved bytes both against its golden file and against its schema;
// SCOPED_TRACE names the golden file in any failure.
TEST_F(DocumentosLicitacao, GoldenFilesValidAgainstTheSchemas) {
    for (const Documento& d : kDocumentos) {
        SCOPED_TRACE(d.original);
        const QByteArray bytes = Bytes(d);
        // On a mismatch the message names where the written bytes were left.
        EXPECT_EQ(ComparaComOriginal(bytes, QString::fromLatin1(d.original)), QString());
        EXPECT_EQ(ValidaContraXSD(bytes, QString::fromLatin1(d.xsd)), QString());
    }
}

// What the saved text of each document must and must not hold.
struct Fato {
    // Label shown through SCOPED_TRACE when the fact fails.
    const char* nome;
    TDocumentoLicitacao documento;
    const char* presente;
    // Optional: nullptr means only presente is checked.
    const char* ausente;
};

constexpr auto k0 = TDocumentoLicitacao::RegistroPrecosSim;
constexpr auto k1 = TDocumentoLicitacao::RegistroPrecosNao1;
constexpr auto k3 = TDocumentoLicitacao::RegistroPrecosNao3;

// Strings are matched against the raw saved bytes, so accents are written as ISO-8859-1 escapes;
// the literal after \xe7 is split because a hex escape would otherwise swallow the following a.
const Fato kFatos[] = {
    {"the bare header of licitacao0 is written ns3:Descritor", k0, "\n  <ns3:Descritor>", "<Descritor"},
    {"licitacao1 reads its header as ns3:Descritor", k1, "\n  <ns3:Descritor>", "<Descritor"},
    {"licitacao3 reads its header as ns3:Descritor", k3, "\n  <ns3:Descritor>", "<Descritor"},
    {"licitacao0 keeps row 6 of the resources in ns3", k0, "<ns3:RecursosPropriosAdministracaoIndireta>S<",
     "<ns1:RecursosPropriosAdministracaoIndireta>"},
    {"licitacao1 writes row 6 of the resources in ns1", k1, "<ns1:RecursosPropriosAdministracaoIndireta>S<",
     "<ns3:RecursosPropriosAdministracaoIndireta>"},
    {"licitacao3 writes row 6 of the resources in ns1", k3, "<ns1:RecursosPropriosAdministracaoIndireta>S<",
     "<ns3:RecursosPropriosAdministracaoIndireta>"},
    {"the other classification under a lot reaches the file in ns1", k0, "<ns1:ClassificacaoEconomicaOutros>",
     "ClassificacaoEconomicaOutros xmlns"},
    {"no other classification is left in ns3", k3, "</ns1:ClassificacaoEconomicaOutros>",
     "ns3:ClassificacaoEconomicaOutros"},
    {"no empty default namespace in licitacao0", k0,
     "xmlns=\"http://tribunal.example/zeltra/xml/licitacao0 \"", "xmlns=\"\""},
    {"no empty default namespace in licitacao1", k1,
     "xmlns=\"http://tribunal.example/zeltra/xml/licitacao1 \"", "xmlns=\"\""},
    {"no empty default namespace in licitacao3", k3,
     "xmlns=\"http://tribunal.example/zeltra/xml/licitacao3 \"", "xmlns=\"\""},
    {"the schema location names the folder and the schema", k1,
     "xsi:schemaLocation=\"http://tribunal.example/zeltra/xml/licitacao1 "
     "file:../licitacao1/ZELTRA4_LIC_REG_NAO1_2023_A.XSD\"",
     nullptr},
    {"accents are ISO-8859-1 bytes", k0,
     "S\xe3o Jo\xe3o d'Alian\xe7"
     "a",
     "S\xc3\xa3o"},
    {"markup characters are escaped", k0, "Papel &amp; caneta &lt;A4&gt; \"extra\"", "<A4>"},
    {"a character outside ISO-8859-1 becomes a question mark", k0, "estoque ? anual", "\xe2\x98\x83"},
    {"a comma before a digit becomes a point also in free text", k0, "2.5 toneladas", "2,5"},
    {"a process code above 2^31 keeps its value", k0, "<ns3:CodigoLicitacao>3000000000<", nullptr},
    {"the partners are ns1 with their bare-item documents renamed", k0,
     "<ns1:LicitanteSocio>\r\n        <ns1:CPF>12345678909</ns1:CPF>", "LicitanteSocio xmlns"},
    {"the commission items take ns1 in licitacao1", k1, "<ns1:CPFIntegrante>12345678909</ns1:CPFIntegrante>",
     "<CPFIntegrante>"},
    {"the judgement block is read bare and takes the record's prefix", k1, "<ns3:JulgamentoSemInversao>",
     "<JulgamentoSemInversao>"},
    {"the minutes' bare values take their parent's prefix", k1, "<ns1:ExisteData>S</ns1:ExisteData>",
     "<ExisteData>"},
    {"the accreditation items are ns3 in the file", k3, "<ns3:PublicacaoCredenciamento>",
     "<PublicacaoCredenciamento>"},
};

// Saves each of the three documents once and then checks every fact against the bytes of its kind.
TEST_F(DocumentosLicitacao, FactsOfTheSavedText) {
    QByteArray bytes[3];
    for (int i = 0; i < 3; ++i)
        bytes[i] = Bytes(kDocumentos[i]);
    for (const Fato& f : kFatos) {
        SCOPED_TRACE(f.nome);
        // Any kind other than k0 or k1 falls to index 2, the slot of k3.
        const int i = f.documento == k0 ? 0 : f.documento == k1 ? 1 : 2;
        EXPECT_TRUE(bytes[i].contains(f.presente));
        if (f.ausente) {
            EXPECT_FALSE(bytes[i].contains(f.ausente));
        }
    }
}

// Each root's header is filled out of schema order with AnoExercicio set twice; the test expects
// the children in the order first touched, the second value replacing the first, the same header
// pointer on each call, and one AnoExercicio element in the saved file.
TEST_F(DocumentosLicitacao, FirstTouchOrdersTheHeaderInEveryDocument) {
    // Generic lambda so the same checks run on the three unrelated root types; doc is the document
    // raiz belongs to and is saved at the end.
    const auto confere = [this](auto* raiz, TDocumentoLicitacao documento,
                                const std::unique_ptr<TXMLDocument>& doc) {
        auto* d = raiz->Descritor();
        d->SetMunicipio(QStringLiteral("4321"));
        d->SetAnoExercicio(2022);
        d->SetEntidade(12);
        // The second set of AnoExercicio must overwrite the first in place, not add another
        // element.
        d->SetAnoExercicio(2023);
        EXPECT_EQ(d->AnoExercicio(), 2023);
        // Descritor must return the existing header, not create a second one.
        EXPECT_EQ(raiz->Descritor(), d);
        QStringList nomes;
        for (TXMLNode* filho : d->ChildElements())
            nomes << filho->NodeName();
        // Names carry the ns2 prefix; AnoExercicio stays second, where it was first set.
        EXPECT_EQ(nomes, QStringList({"ns2:Municipio", "ns2:AnoExercicio", "ns2:Entidade"}));
        const QByteArray bytes = Salva(*doc, TipoGravacaoLicitacao(documento));
        // Counts the element with the later value; 1 means it was written once.
        EXPECT_EQ(bytes.count("<ns2:AnoExercicio>2023</ns2:AnoExercicio>"), 1);
    };
    // Each root gets its own document, built with only a header.
    std::unique_ptr<TXMLDocument> doc0, doc1, doc3;
    confere(AbreDocumentoLicitacao<L0::TXMLLicitacao>(doc0, k0, kSchema0), k0, doc0);
    confere(AbreDocumentoLicitacao<L1::TXMLLicitacao>(doc1, k1, kSchema1), k1, doc1);
    confere(AbreDocumentoLicitacao<L3::TXMLLicitacao>(doc3, k3, kSchema3), k3, doc3);
}

} // namespace
