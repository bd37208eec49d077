#include "procurement/GeradoresLicitacao.h"
#include "bindings/TDocumentoLicitacao.h"
#include "bindings/ZELTRA4_LIC_REG_NAO3_2018_A.h"
#include "bindings/ZELTRA4_LIC_REG_SIM_2017_A.h"
#include "core/Globais.h"
#include "core/Relogio.h"
#include "core/TClientDataSet.h"
#include "core/TDM.h"
#include "procurement/FundamentoLei.h"
#include "procurement/GeradoresContratos.h"
#include "procurement/GeradoresExecucao.h"
#include "procurement/RegistroLicitacaoTodasModalidades.h"
#include "procurement/SecoesComunsLicitacao.h"
#include "procurement/SecoesModalidadeLicitacao.h"
#include "procurement/SecoesObjetoLicitacao.h"
#include "procurement/TFormatoLicitacao.h"
#include "procurement/TProcessoLicitacao.h"

namespace L0 = ZELTRA4_LIC_REG_SIM_2017_A;
namespace L1 = ZELTRA4_LIC_REG_NAO1_2017_A;
namespace L3 = ZELTRA4_LIC_REG_NAO3_2018_A;

namespace {

// Fills one price-registry adhesion element. v is only another name for p, so both call forms read
// the same process.
void EscreveRegistroPrecosSim(TGeracaoLicitacao& g, const TProcessoLicitacao& p,
                              L0::TXMLRegistroPrecosSim_t* r) {
    const TProcessoLicitacao& v = p;
    const QString proclic = p.proclic();
    r->SetLicitacaoPossuiParticipantes(p.texto("LicitacaoPossuiParticipantes"));
    const qint64 codigo =
        v.inteiro("CodigoLicitacao", QStringLiteral("O"), QStringLiteral("Código da Licitação do Tribunal"));
    r->SetCodigoLicitacao(codigo);
    // The screen line is marked concluded as soon as DigitosLicitacao finds any digit in the court
    // code.
    if (!DigitosLicitacao(p.texto("CodigoLicitacao")).isEmpty())
        g.canal().defineEstadoLinha(g.vEtapaAtual(), eslConcluida);

    // An empty process number is reported and sent as "0". A number with non-digits or more than 8
    // characters is also sent as "0" after an error line: "12/34" differs from its digits, and
    // "123456789" has 9 characters.
    QString processo = p.texto("NumeroProcessoAdm");
    const QString aparado = processo.trimmed();
    if (aparado.isEmpty()) {
        v.vazio(QStringLiteral("O"), QStringLiteral("Número do Processo Administrativo"));
        processo = QStringLiteral("0");
    } else if (aparado != DigitosLicitacao(aparado) || aparado.size() > 8) {
        g.adicionaLinhaErro(QStringLiteral("Licitação: O \"Número do Processo Administrativo\" não pode ser "
                                           "alfanumérico e nem conter mais que 8 dígitos para o Processo "
                                           "Licitatório: ") +
                            proclic);
        processo = QStringLiteral("0");
    }
    r->SetNumeroProcessoAdm(processo);
    r->SetAnoProcessoAdm(
        v.inteiro32("AnoProcessoAdm", QStringLiteral("O"), QStringLiteral("Ano do Processo Administrativo")));
    r->SetNumAtaRegPreco(
        v.inteiro32("NumAtaRegPreco", QStringLiteral("O"), QStringLiteral("Número Controle Ata")));
    r->SetDtAtaRegPreco(v.data("DtAtaRegPreco", QStringLiteral("A"), QStringLiteral("Data de Homologação")));
    r->SetNomeDetentor(
        v.texto("NomeDetentor", QStringLiteral("O"), QStringLiteral("Nome do Órgão Detentor")));
    r->SetNumeroLicitacao(
        v.texto("NumeroLicitacao", QStringLiteral("O"), QStringLiteral("Número da Modalidade")));
    r->SetDtAutorizacao(v.data("DtAutorizacao", QStringLiteral("A"), QStringLiteral("Data da Autorização")));
    // Validity with no digits is reported and written as 0; otherwise its value is converted with
    // toInt.
    if (DigitosLicitacao(p.texto("Validade")).isEmpty()) {
        v.vazio(QStringLiteral("O"), QStringLiteral("Prazo de validade do Registro de Preços"));
        r->SetValidade(0);
    } else {
        r->SetValidade(p.valor("Validade").toInt());
    }
    // A lot count below 1 is reported and written as 0, so -2 becomes 0.
    const int lotes = p.valor("QuantidadeLotes").toInt();
    if (lotes < 1)
        g.adicionaLinhaErro(
            QStringLiteral("Licitação: Os Itens ou Lotes devem ser informados para o Processo "
                           "Licitatório: ") +
            proclic);
    r->SetQuantidadeLotes(lotes < 1 ? 0 : lotes);
    r->SetDescricaoObjeto(v.texto("DescricaoObjeto", QStringLiteral("O"), QStringLiteral("Objeto")));
    r->SetJustificativaContratacao(v.texto("JustificativaContratacao", QStringLiteral("A"),
                                           QStringLiteral("Justificativa para Contratação")));
    r->SetSubcontratacao(p.texto("Subcontratacao"));
    // COMPRA selects which object section is written. An unknown non-empty value writes no section
    // and reports nothing.
    const QString compra = p.texto("COMPRA").trimmed();
    if (compra.isEmpty())
        p.vazio(QStringLiteral("O"), QStringLiteral("Tipo de Objeto"));
    else if (compra == QStringLiteral("COMPRASERVICOS"))
        GeraComprasServicos(p, r->ComprasServicos());
    else if (compra == QStringLiteral("COMPRASERVICOSTI"))
        GeraComprasServicosTI(p, r->ComprasServicosTI());
    else if (compra == QStringLiteral("OBRA"))
        GeraObrasServicosEngenharia(p, r->ObrasServicosEngenharia());
    GeraExistenciaRecursos(p, r);
    // GeraLRF receives getters and a setter, so the same code serves layouts whose elements have
    // different names, as in EscreveRegistroPrecosNao3.
    GeraLRF(
        p, [r] { return r->LRFArtigo16(); }, [r] { return r->LRFArtigo17(); },
        [r](const QString& s) { r->SetLRFNaoSeEnquadra(s); });
    r->SetParecerTecnicoJuridico(v.texto("ParecerTecnicoJuridico", QStringLiteral("O"),
                                         QStringLiteral("Parecer técnico-jurídico"), QStringLiteral("N")));
    // Only "S" after trimming asks for the hearing date; any other value writes the "N" marker.
    if (p.texto("AudienciaPublica").trimmed() == QStringLiteral("S"))
        r->SetAudienciaPublicaDt(
            v.data("AudienciaPublicaDt", QStringLiteral("A"), QStringLiteral("Data da audiência pública")));
    else
        r->SetAudienciaPublicaNao(QStringLiteral("N"));
    // The bidders are read whatever the process's flag says; none: no element.
    SecoesLicitacao::GeraLicitantes(
        p, [r] { return r->LicitanteCPF(); }, [r] { return r->LicitanteCNPJ(); },
        [r] { return r->LicitanteEstrangeiro(); }, false);
    GeraAutorizacao(p, r->Autorizacao());
}

} // namespace

// The position in this list is the key used in GeradoresLicitacao: 1 to 3 bidding, 5 to 8
// contracts, 10 to 13 execution. Entries starting with "//" are headings with no generator. For
// example, index 13, "PAGAMENTOS", maps to GERA_XML_PAGAMENTO.
const std::vector<TLinhaDocumentoLicitacao>& LinhasDocumentosLicitacao() {
    static const std::vector<TLinhaDocumentoLicitacao> linhas = {
        {QStringLiteral("//LICITAÇÃO"), false},
        {QStringLiteral("REGISTRO DE PREÇO (APENAS CARONA / ADESÃO)"), true},
        {QStringLiteral("LICITAÇÕES - TODAS AS MODALIDADES (MAIS REGISTRO DE PREÇO E NÃO CARONA / ADESÃO)"),
         true},
        {QStringLiteral("DISPENSA/INEXIGIBILIDADE"), true},
        {QStringLiteral("//AJUSTE"), false},
        {QStringLiteral("AJUSTE - CONTRATO"), false},
        {QStringLiteral("AJUSTE - EMPENHO SEM CONTRATO"), false},
        {QStringLiteral("EMPENHOS COM CONTRATO"), false},
        {QStringLiteral("TERMOS ADITIVO DO CONTRATO"), false},
        {QStringLiteral("//EXECUÇÃO"), false},
        {QStringLiteral("OBRAS"), false},
        {QStringLiteral("EXECUÇÃO DA LICITAÇÃO"), false},
        {QStringLiteral("DOCUMENTO FISCAL"), false},
        {QStringLiteral("PAGAMENTOS"), false},
    };
    return linhas;
}

// A function-local static map that stays empty until RegistraGeradoresLicitacao runs. A line with
// no entry has no generator.
std::map<int, TGeradorLicitacao>& GeradoresLicitacao() {
    static std::map<int, TGeradorLicitacao> geradores;
    return geradores;
}

// Entries are assigned by index, so a repeated call sets the same generators again instead of
// adding new ones.
void RegistraGeradoresLicitacao() {
    GeradoresLicitacao()[1] = &GERA_XML_LIC_REG_SIM;
    GeradoresLicitacao()[2] = &GERA_XML_LIC_REG_NAO1;
    GeradoresLicitacao()[3] = &GERA_XML_LIC_DISP_INEX;
    RegistraGeradoresContratos();
    RegistraGeradoresExecucao();
}

namespace {

// What the frame needs of one bidding document.
struct TDefinicaoDocumento {
    // Passed to AbreDocumentoLicitacao to open the root and to TipoGravacaoLicitacao to pick the
    // save type.
    TDocumentoLicitacao documento;
    QString arquivo;   // base name, before the batch
    QString tipo;      // TipoDocumento and the main query's kind
    QString descricao; // file-list description
};

// The frame every bidding document shares: header, main query, one element per process, the send
// register and the stored copies, and the save with the batch in the file name.
template <class TRaiz, class TAdiciona, class TEscreve>
void GeraDocumento(TGeracaoLicitacao& g, const TParametrosGeracao& p, const TDefinicaoDocumento& def,
                   TAdiciona adiciona, TEscreve escreve) {
    // The header is written before the main query runs. A failed query returns without saving, and
    // an empty result marks the line concluded and returns with no file.
    TDM& dm = g.dm();
    ICanalLicitacao& canal = g.canal();
    if (!dm.QrCliente.active())
        dm.QrCliente.open();
    g.novoDocumento();
    g.avancaProgresso(0, 0, false);
    canal.defineRotulo(def.arquivo);

    std::unique_ptr<TXMLDocument> doc;
    auto* raiz = AbreDocumentoLicitacao<TRaiz>(doc, def.documento, p.Esquema);
    auto* d = raiz->Descritor();
    d->SetAnoExercicio(vAnoLayoutLicitacao.toInt());
    d->SetTipoDocumento(def.tipo);
    d->SetEntidade(p.CodigoEntidade);
    d->SetMunicipio(p.Municipio);
    d->SetDataCriacaoXML(Hoje().toString(QStringLiteral("yyyy-MM-dd")));

    TClientDataSet dados(&dm.Conexao);
    // The main query is chosen by def.tipo and limited to the chosen entity.
    if (!g.abreConsultaEtapa(def.descricao, TZELTRA_LicSQL::sql_lic(def.tipo, p.Empresa), dados))
        return;
    if (dados.isEmpty()) {
        canal.defineEstadoLinha(g.vEtapaAtual(), eslConcluida);
        return;
    }
    // The progress total is set to the row count, and each row below then advances it by one step.
    g.avancaProgresso(0, dados.recordCount(), false);
    // One batch for the whole document, used by every mark and by the file name.
    const int lote = g.proximoLote();
    const QString hoje = Hoje().toString(QStringLiteral("dd.MM.yyyy"));
    for (dados.first(); !dados.eof(); dados.next()) {
        g.avancaProgresso(0, 0, true);
        const TProcessoLicitacao processo(g, dados);
        // adiciona creates the element under the root, and escreve fills it from the current
        // process.
        escreve(processo, adiciona(raiz));
        const QString numlic = processo.numlic();
        // Six marks per process, keyed by NUMLIC, on CADLIC and CADLICITACAO. CADLIC's flag column
        // is ENVIOTCE while CADLICITACAO's is ENVIOU_TCE, as written here.
        for (const auto& [tabela, campo, valor] :
             {std::tuple{"CADLIC", "ENVIOTCE", QStringLiteral("S")},
              std::tuple{"CADLIC", "DTENVIO_TCE", hoje},
              std::tuple{"CADLIC", "LOTEENVIO_TCE", QString::number(lote)},
              std::tuple{"CADLICITACAO", "ENVIOU_TCE", QStringLiteral("S")},
              std::tuple{"CADLICITACAO", "DTENVIO_TCE", hoje},
              std::tuple{"CADLICITACAO", "LOTEENVIO_TCE", QString::number(lote)}}) {
            TLinhaEnvio l;
            l.TABELA = QLatin1String(tabela);
            l.CHAVE = QStringLiteral("NUMLIC");
            l.CHAVEVALOR = numlic;
            l.CAMPO = QLatin1String(campo);
            l.CAMPOVALOR = valor;
            g.CdsGrava.push_back(l);
        }
        g.copias << numlic;
    }
    // When the run was refused, the errors tab and an error message are shown, the copy list is
    // cleared and no file is written.
    if (g.recusado()) {
        canal.mostraAba(abaErros);
        canal.mostraMensagem({QStringLiteral("Erro ao Gerar o(s) Arquivo(s)!!!"), {}, mtError, mbOKOnly, -1});
        g.copias.clear();
        return;
    }
    // The saved name joins the base name with the batch through NomeArquivoLote.
    const QString nome = NomeArquivoLote(def.arquivo, lote);
    // If gravaDocumento fails, the function returns without the success message or the new label.
    if (!g.gravaDocumento(doc->XML(), p.Pasta, nome, TipoGravacaoLicitacao(def.documento),
                          TAvisoEnvio::ComErro))
        return;
    canal.defineRotulo(nome);
    canal.mostraMensagem(
        {QStringLiteral("Arquivo(s) gerado com sucesso!!!"), {}, mtInformation, mbOKOnly, -1});
}

// Fills one direct-contracting element.
void EscreveRegistroPrecosNao3(const TProcessoLicitacao& p, L3::TXMLRegistroPrecosNao3_t* r) {
    const QString compra = p.texto("COMPRA").trimmed();
    if (compra.isEmpty())
        p.vazio(QStringLiteral("O"), QStringLiteral("Tipo de Objeto"));
    else if (compra == QStringLiteral("COMPRASERVICOS"))
        GeraComprasServicosContratacaoDireta(p, r->ComprasServicos());
    else if (compra == QStringLiteral("COMPRASERVICOSTI"))
        GeraComprasServicosTIContratacaoDireta(p, r->ComprasServicosTI());
    else if (compra == QStringLiteral("OBRA"))
        GeraObrasServicosEngenhariaContratacaoDireta(p, r->ObrasServicosEngenharia());

    // The ratification date is required only for "S"; otherwise the closing date is required
    // instead, under the Nao branch.
    if (p.texto("PublicacaoAtoRatificacao").trimmed() == QStringLiteral("S")) {
        r->SetPublicacaoAtoRatificacaoDt(
            p.data("PublicacaoAtoRatificacaoDt", QStringLiteral("A"),
                   QStringLiteral("Data da publicação da ratificação (Publicação do ato "
                                  "de ratificação da contratação direta)")));
    } else {
        auto* nao = r->PublicacaoAtoRatificacaoNao();
        nao->SetPublicacaoAtoRatificacao(QStringLiteral("N"));
        nao->SetDataFinalizacaoProcesso(
            p.data("DataFinalizacaoProcesso", QStringLiteral("A"), QStringLiteral("Data do Encerramento")));
    }
    GeraExistenciaRecursos(p, r);
    GeraLRF(
        p, [r] { return r->Artigo16(); }, [r] { return r->Artigo17(); },
        [r](const QString& s) { r->SetNaoSeEnquadra(s); });
    r->SetExisteParecerTecnicoJuridico(p.texto("ParecerTecnicoJuridico", QStringLiteral("O"),
                                               QStringLiteral("Parecer técnico-jurídico"),
                                               QStringLiteral("N")));
    if (p.texto("AudienciaPublica").trimmed() == QStringLiteral("S"))
        r->SetAudienciaPublicaProcLicDt(
            p.data("AudienciaPublicaDt", QStringLiteral("A"), QStringLiteral("Data da audiência pública")));
    else
        r->SetAudienciaPublicaProcLicNao(QStringLiteral("N"));

    // DISPENSA fills the dispensa element and INEX the inexigibilidade element. Any other
    // non-empty value writes neither and is not reported.
    const QString modalidade = p.texto("MODLICITACAO").trimmed();
    if (modalidade.isEmpty()) {
        p.vazio(QStringLiteral("O"), QStringLiteral("Enquadramento / Modalidade"));
    } else if (modalidade == QStringLiteral("DISPENSA") || modalidade == QStringLiteral("INEX")) {
        const bool dispensa = modalidade == QStringLiteral("DISPENSA");
        L3::TXMLContratacaoDiretaDispensaLicitacao_t* ds = nullptr;
        L3::TXMLContratacaoDiretaInexigibilidadeLicitacao_t* in = nullptr;
        if (dispensa) {
            ds = r->ContratacaoDiretaDispensaLicitacao();
            ds->SetModalidadeLicitacao(10);
        } else {
            in = r->ContratacaoDiretaInexigibilidadeLicitacao();
            in->SetModalidadeLicitacao(11);
        }
        if (p.texto("ARTIGO_INCISO").trimmed().isEmpty()) {
            p.vazio(QStringLiteral("O"), QStringLiteral("Artigo / Inciso"));
        } else {
            QString chave, codigo;
            RetornaFundamentoLei(p.texto("FundamentoLeiArtigo"), chave, codigo);
            chave = chave.trimmed();
            // The leading "0" makes an empty code parse as 0: "12" gives 12, and text that is not
            // a number also gives 0 through toInt.
            const int numero = (QStringLiteral("0") + codigo.trimmed()).toInt();
            if (dispensa) {
                // An empty code writes the fixed Art24 value 903. Otherwise the key picks the
                // 14133 or 13303 element, and any other key falls back to 8666 Art24.
                if (codigo.trimmed().isEmpty())
                    ds->SetFundamentoLei8666Art24(903);
                else if (chave == QStringLiteral("FundamentoLei14133_Art75"))
                    ds->SetFundamentoLei14133Art75(numero);
                else if (chave == QStringLiteral("FundamentoLei13303_Art29"))
                    ds->SetFundamentoLei13303Art29(numero);
                else
                    ds->SetFundamentoLei8666Art24(numero);
            } else {
                // Same choice as for dispensa, with Art74 and Art30 keys and the fixed Art25 value
                // 904.
                if (codigo.trimmed().isEmpty())
                    in->SetFundamentoLei8666Art25(904);
                else if (chave == QStringLiteral("FundamentoLei14133_Art74"))
                    in->SetFundamentoLei14133Art74(numero);
                else if (chave == QStringLiteral("FundamentoLei13303_Art30"))
                    in->SetFundamentoLei13303Art30(numero);
                else
                    in->SetFundamentoLei8666Art25(numero);
            }
        }
    }
    // Only whether the justification has text is sent, never the text itself.
    r->SetExisteJustificativaContratacaoDireta(p.texto("JustificativaContratacaoDireta").trimmed().isEmpty()
                                                   ? QStringLiteral("N")
                                                   : QStringLiteral("S"));
    // An empty declaration is reported with flag "A"; only "S" writes "S", anything else "N".
    const QString art3 = p.texto("Art3Resolucao072014Comprovacao").trimmed();
    if (art3.isEmpty())
        p.vazio(QStringLiteral("A"), QStringLiteral("Declaração de disponibilidade de documentos"));
    r->SetTrataContratacaoFundArt3Resolucao07_2014(art3 == QStringLiteral("S") ? QStringLiteral("S")
                                                                               : QStringLiteral("N"));
    GeraAutorizacao(p, r->Autorizacao());
}

} // namespace

void GERA_XML_LIC_REG_SIM(TGeracaoLicitacao& g, const TParametrosGeracao& p) {
    // The writer is wrapped in a lambda because EscreveRegistroPrecosSim also needs g.
    GeraDocumento<L0::TXMLLicitacao>(
        g, p,
        {TDocumentoLicitacao::RegistroPrecosSim, QStringLiteral("ZELTRA4_0_REGISTRO_PRECO.XML"),
         kTipoLicRegistroPrecoSim, QStringLiteral("Registro de Preço")},
        [](L0::TXMLLicitacao* raiz) { return raiz->RegistroPrecosSim()->Add(); },
        [&g](const TProcessoLicitacao& processo, L0::TXMLRegistroPrecosSim_t* r) {
            EscreveRegistroPrecosSim(g, processo, r);
        });
}

void GERA_XML_LIC_DISP_INEX(TGeracaoLicitacao& g, const TParametrosGeracao& p) {
    // The writer is passed directly since it needs only the process and the element.
    GeraDocumento<L3::TXMLLicitacao>(
        g, p,
        {TDocumentoLicitacao::RegistroPrecosNao3, QStringLiteral("ZELTRA4_3_DISPENSA_INEXIGIBILIDADE.XML"),
         kTipoLicContratacaoDireta, QStringLiteral("Dispensa/Inexigibilidade")},
        [](L3::TXMLLicitacao* raiz) { return raiz->RegistroPrecosNao3()->Add(); },
        &EscreveRegistroPrecosNao3);
}

void GERA_XML_LIC_REG_NAO1(TGeracaoLicitacao& g, const TParametrosGeracao& p) {
    GeraDocumento<L1::TXMLLicitacao>(
        g, p,
        {TDocumentoLicitacao::RegistroPrecosNao1, QStringLiteral("ZELTRA4_1_LICITACAO.XML"),
         kTipoLicRegistroPrecoNao, QString::fromUtf8("Licitação todas Modalidades")},
        [](L1::TXMLLicitacao* raiz) { return raiz->RegistroPrecosNao1()->Add(); },
        &EscreveRegistroPrecosNao1);
}
