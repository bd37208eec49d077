#include "procurement/GeradoresLicitacao.h"
#include "bindings/TDocumentoLicitacao.h"
#include "bindings/ZELTRA4_LIC_REG_SIM_2017_A.h"
#include "core/Globais.h"
#include "core/Relogio.h"
#include "core/TClientDataSet.h"
#include "core/TDM.h"
#include "procurement/SecoesComunsLicitacao.h"
#include "procurement/SecoesObjetoLicitacao.h"
#include "procurement/TFormatoLicitacao.h"
#include "procurement/TProcessoLicitacao.h"

namespace L0 = ZELTRA4_LIC_REG_SIM_2017_A;

namespace {

void EscreveRegistroPrecosSim(TGeracaoLicitacao& g, const TProcessoLicitacao& p, L0::TXMLRegistroPrecosSim_t* r) {
    const TProcessoLicitacao& v = p;
    const QString proclic = p.proclic();
    r->SetLicitacaoPossuiParticipantes(p.texto("LicitacaoPossuiParticipantes"));
    const qint64 codigo = v.inteiro("CodigoLicitacao", QStringLiteral("O"), QStringLiteral("Código da Licitação do Tribunal"));
    r->SetCodigoLicitacao(codigo);
    if (!DigitosLicitacao(p.texto("CodigoLicitacao")).isEmpty())
        g.canal().defineEstadoLinha(g.vEtapaAtual(), ESTADO_CONCLUIDO);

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
    r->SetAnoProcessoAdm(int(v.inteiro("AnoProcessoAdm", QStringLiteral("O"), QStringLiteral("Ano do Processo Administrativo"))));
    r->SetNumAtaRegPreco(int(v.inteiro("NumAtaRegPreco", QStringLiteral("O"), QStringLiteral("Número Controle Ata"))));
    r->SetDtAtaRegPreco(v.data("DtAtaRegPreco", QStringLiteral("A"), QStringLiteral("Data de Homologação")));
    r->SetNomeDetentor(v.texto("NomeDetentor", QStringLiteral("O"), QStringLiteral("Nome do Órgão Detentor")));
    r->SetNumeroLicitacao(v.texto("NumeroLicitacao", QStringLiteral("O"), QStringLiteral("Número da Modalidade")));
    r->SetDtAutorizacao(v.data("DtAutorizacao", QStringLiteral("A"), QStringLiteral("Data da Autorização")));
    if (DigitosLicitacao(p.texto("Validade")).isEmpty()) {
        v.vazio(QStringLiteral("O"), QStringLiteral("Prazo de validade do Registro de Preços"));
        r->SetValidade(0);
    } else {
        r->SetValidade(p.valor("Validade").toInt());
    }
    const int lotes = p.valor("QuantidadeLotes").toInt();
    if (lotes < 1)
        g.adicionaLinhaErro(QStringLiteral("Licitação: Os Itens ou Lotes devem ser informados para o Processo "
                                           "Licitatório: ") +
                            proclic);
    r->SetQuantidadeLotes(lotes < 1 ? 0 : lotes);
    r->SetDescricaoObjeto(v.texto("DescricaoObjeto", QStringLiteral("O"), QStringLiteral("Objeto")));
    r->SetJustificativaContratacao(
        v.texto("JustificativaContratacao", QStringLiteral("A"), QStringLiteral("Justificativa para Contratação")));
    r->SetSubcontratacao(p.texto("Subcontratacao"));
    const QString compra = p.texto("COMPRA").trimmed();
    if (compra.isEmpty())
        p.vazio(QStringLiteral("O"), QStringLiteral("Tipo de Objeto"));
    else if (compra == QStringLiteral("COMPRASERVICOS"))
        GeraComprasServicos(p, r->ComprasServicos());
    else if (compra == QStringLiteral("COMPRASERVICOSTI") || compra == QStringLiteral("OBRA"))
        // These lote sections are not built yet: the document is not sent without them.
        p.erro(QStringLiteral("Licitação: Os lotes de ") +
               (compra == QStringLiteral("OBRA") ? QStringLiteral("obras e serviços de engenharia")
                                                  : QStringLiteral("compras e serviços de TI")) +
               QStringLiteral(" ainda não são gerados por este módulo para o Processo Licitatório: "));
    GeraExistenciaRecursos(p, r);
    GeraLRF(
        p, [r] { return r->LRFArtigo16(); }, [r] { return r->LRFArtigo17(); },
        [r](const QString& s) { r->SetLRFNaoSeEnquadra(s); });
    r->SetParecerTecnicoJuridico(
        v.texto("ParecerTecnicoJuridico", QStringLiteral("O"), QStringLiteral("Parecer técnico-jurídico"), QStringLiteral("N")));
    if (p.texto("AudienciaPublica").trimmed() == QStringLiteral("S"))
        r->SetAudienciaPublicaDt(v.data("AudienciaPublicaDt", QStringLiteral("A"), QStringLiteral("Data da audiência pública")));
    else
        r->SetAudienciaPublicaNao(QStringLiteral("N"));
    if (SimLicitacao(p.valor("LicitacaoPossuiParticipantes")))
        // The bidder section is not built yet: the document is not sent without it.
        p.erro(QStringLiteral("Licitação: Os licitantes ainda não são gerados por este módulo para o Processo "
                              "Licitatório: "));
    GeraAutorizacao(p, r->Autorizacao());
}

} // namespace

const std::vector<TLinhaDocumentoLicitacao>& LinhasDocumentosLicitacao() {
    static const std::vector<TLinhaDocumentoLicitacao> linhas = {
        {QStringLiteral("//LICITAÇÃO"), false},
        {QStringLiteral("REGISTRO DE PREÇO (APENAS CARONA / ADESÃO)"), true},
        {QStringLiteral("LICITAÇÕES - TODAS AS MODALIDADES (MAIS REGISTRO DE PREÇO E NÃO CARONA / ADESÃO)"), true},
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

std::map<int, TGeradorLicitacao>& GeradoresLicitacao() {
    static std::map<int, TGeradorLicitacao> geradores;
    return geradores;
}

void RegistraGeradoresLicitacao() {
    GeradoresLicitacao()[1] = &GERA_XML_LIC_REG_SIM;
}

void GERA_XML_LIC_REG_SIM(TGeracaoLicitacao& g, const TParametrosGeracao& p) {
    TDM& dm = g.dm();
    ICanalLicitacao& canal = g.canal();
    if (!dm.QrCliente.active())
        dm.QrCliente.open();
    g.novoDocumento();
    const QString arquivo = QStringLiteral("ZELTRA4_0_REGISTRO_PRECO.XML");
    g.avancaProgresso(0, 0, false);
    canal.defineRotulo(arquivo);

    std::unique_ptr<TXMLDocument> doc;
    auto* raiz = AbreDocumentoLicitacao<L0::TXMLLicitacao>(doc, TDocumentoLicitacao::RegistroPrecosSim, p.Esquema);
    auto* d = raiz->Descritor();
    d->SetAnoExercicio(vAnoLayoutLicitacao.toInt());
    d->SetTipoDocumento(kTipoLicRegistroPrecoSim);
    d->SetEntidade(p.CodigoEntidade);
    d->SetMunicipio(p.Municipio);
    d->SetDataCriacaoXML(Hoje().toString(QStringLiteral("yyyy-MM-dd")));

    TClientDataSet dados(&dm.Conexao);
    if (!g.abreConsultaEtapa(QStringLiteral("Registro de Preço"),
                             TZELTRA_LicSQL::sql_lic(kTipoLicRegistroPrecoSim, p.Empresa), dados))
        return;
    if (dados.isEmpty()) {
        canal.defineEstadoLinha(g.vEtapaAtual(), ESTADO_CONCLUIDO);
        return;
    }
    g.avancaProgresso(0, dados.recordCount(), false);
    const int lote = g.proximoLote();
    const QString hoje = Hoje().toString(QStringLiteral("dd.MM.yyyy"));
    for (dados.first(); !dados.eof(); dados.next()) {
        g.avancaProgresso(0, 0, true);
        const TProcessoLicitacao processo(g, dados);
        EscreveRegistroPrecosSim(g, processo, raiz->RegistroPrecosSim()->Add());
        const QString numlic = processo.texto("NUMLIC");
        for (const auto& [tabela, campo, valor] :
             {std::tuple{"CADLIC", "ENVIOTCE", QStringLiteral("S")}, std::tuple{"CADLIC", "DTENVIO_TCE", hoje},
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
    if (g.temErro()) {
        canal.mostraAba(abaLogErros);
        canal.mostraMensagem({QStringLiteral("Erro ao Gerar o(s) Arquivo(s)!!!"), {}, mtError, mbOKOnly, -1});
        g.copias.clear();
        return;
    }
    const QString nome = NomeArquivoLote(arquivo, lote);
    if (!g.gravaDocumento(doc->XML(), p.Pasta, nome, TipoGravacaoLicitacao(TDocumentoLicitacao::RegistroPrecosSim)))
        return;
    canal.defineRotulo(nome);
    canal.mostraMensagem({QStringLiteral("Arquivo(s) gerado com sucesso!!!"), {}, mtInformation, mbOKOnly, -1});
}
