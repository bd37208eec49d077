// The works-requirements document: one item per works record of the adjustments selected for it.
#include "bindings/TDocumentoLicitacao.h"
#include "bindings/ZELTRA4_EXIGENCIASOBRAS_2021_A.h"
#include "core/Funcoes.h"
#include "core/TClientDataSet.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "procurement/DocumentoContrato.h"
#include "procurement/GeradoresExecucao.h"
#include "procurement/TFiltroEnvio.h"

namespace O = ZELTRA4_EXIGENCIASOBRAS_2021_A;

namespace {

// File name used as the channel label and as the saved document's name.
const QString kArquivo = QStringLiteral("ZELTRA4_EXIGENCIAOBRA.XML");

// Works of contracts, and works named by a commitment that stands for its contract ("9999999").
QString SelectObras(bool porContrato) {
    // %1 becomes K.CODIGO for contract works or the literal '9999999' for works named through a
    // commitment. The cast to VARCHAR(7) gives both halves the same CONTRATO type so they can be
    // joined by UNION.
    return QStringLiteral(
               "SELECT CAST(%1 AS VARCHAR(7)) AS CONTRATO, C.CODTCE \"CodigoLicitacao\", C.PROCLIC, "
               "A.CODAJUSTE \"CodigoContrato\", A.NUMAJUSTE, O.EMPRESA, O.SEQUENCIAL, "
               "O.REL_IMPACTO_AMBIENTAL, O.ART_ESTADUAL_11263_02, O.ALVARA_CONST_OBRA, "
               "O.OBRA_SANEAMENTO, O.COND_FISICAS_AREAS, O.TEC_ART6IXLEI866693, "
               "O.TIPO_CLASSE_ART11LEI866693, O.ART_RESP_TECNICOOBRA, O.DTEMISSOS")
               .arg(porContrato ? QStringLiteral("K.CODIGO") : QStringLiteral("'9999999'")) +
           FiltroObra(porContrato).marcados();
}

const QString& SqlObras() {
    // UNION, not UNION ALL, drops rows repeated across or within the halves. ORDER BY 1,2,3,4,5
    // sorts by CONTRATO, CodigoLicitacao, PROCLIC, CodigoContrato and NUMAJUSTE, so rows of one
    // contract are adjacent.
    static const QString sql = SelectObras(true) + QStringLiteral(" UNION ") + SelectObras(false) +
                               QStringLiteral(" ORDER BY 1,2,3,4,5");
    return sql;
}

// The licence type is free text: prior 1, installation 2, operating 3, environmental authorisation 4.
const QString kSqlLicencas = QString::fromUtf8(
    "SELECT L.CODOBRA, L.ID, CASE "
    "WHEN TRIM(LOWER(COALESCE(L.TIPO_LICENCIAMENTO, ''))) = 'licença prévia' THEN '1' "
    "WHEN TRIM(LOWER(COALESCE(L.TIPO_LICENCIAMENTO, ''))) = 'licença de instalação' THEN '2' "
    "WHEN TRIM(LOWER(COALESCE(L.TIPO_LICENCIAMENTO, ''))) = 'licença de operação' THEN '3' "
    "WHEN TRIM(LOWER(COALESCE(L.TIPO_LICENCIAMENTO, ''))) = 'autorização ambiental' THEN '4' "
    "ELSE '' END \"TIPO_LICENCIAMENTO\", L.NUMLICENCA, L.DTLICENCA FROM CADOBRA_LICENCA L "
    "WHERE L.CODOBRA = :CODOBRA ORDER BY L.CODOBRA, L.DTLICENCA, L.ID");

QString T(const char* texto) {
    return QString::fromUtf8(texto);
}

// Builds the error prefix; callers append the work's SEQUENCIAL, e.g. "...não pode ser vazio para
// o Número da Obra: 42".
QString Requisito(const char* campo) {
    return T("Obra: \"") + T(campo) + T("\" não pode ser vazio para o Número da Obra: ");
}

// Writes one works-requirements item per row, adding an error line for each missing answer while
// still filling a placeholder value.
class TGeracaoObras {
public:
    TGeracaoObras(TGeracaoLicitacao& g) : g_(g) {}

    // A text answer as stored, or "NA" and its message when it is blank.
    QString resposta(const TClientDataSet& d, const QString& coluna, const QString& mensagem) {
        // A whitespace-only answer counts as blank, but a non-blank answer is returned untrimmed.
        const QString v = d.asString(coluna);
        if (!v.trimmed().isEmpty())
            return v;
        g_.adicionaLinhaErro(mensagem + d.asString(QStringLiteral("SEQUENCIAL")));
        return QStringLiteral("NA");
    }

    // Fills the item from the dataset's current row; the licences are queried last, by SEQUENCIAL.
    void escreve(const TClientDataSet& d, O::TXMLArrayExigenciasObras_t* item) {
        const QString numajuste = d.asString(QStringLiteral("NUMAJUSTE"));
        const QString proclic = d.asString(QStringLiteral("PROCLIC"));
        // A blank NUMAJUSTE writes code 0 with an error. The step's line is marked done only when
        // a code is present.
        if (numajuste.trimmed().isEmpty()) {
            item->SetCodigoAjuste(0);
            g_.adicionaLinhaErro(T("Licitação: O \"Código do Ajuste ZELTRA\" não pode ser vazio para o "
                                   "Processo Licitatório: ") +
                                 proclic);
        } else {
            item->SetCodigoAjuste(Inteiro64Contrato(numajuste, QStringLiteral("NUMAJUSTE"),
                                                    T("Processo Licitatório ") + proclic));
            g_.canal().defineEstadoLinha(g_.vEtapaAtual(), eslConcluida);
        }
        item->SetExisteRelatorioImpactoAmbiental(resposta(
            d, QStringLiteral("REL_IMPACTO_AMBIENTAL"), Requisito("Existe Relatório de Impacto Ambiental")));
        item->SetObraContemplaExigenciasArtigosEstadual1126302(
            resposta(d, QStringLiteral("ART_ESTADUAL_11263_02"),
                     Requisito("Obra Contempla Exigências dos Artigos da Lei Estadual nº 11.263/02")));
        item->SetConstaAlvaraConstrucaoObra(resposta(d, QStringLiteral("ALVARA_CONST_OBRA"),
                                                     Requisito("Consta Alvará de Construção de Obra")));
        // A blank answer defaults to "N" with an error line. Any value other than "S" also writes
        // the "No" branch, where the two area questions are not asked.
        QString saneamento = d.asString(QStringLiteral("OBRA_SANEAMENTO"));
        if (saneamento.trimmed().isEmpty()) {
            saneamento = QStringLiteral("N");
            g_.adicionaLinhaErro(Requisito("Obra Rodoviária com Saneamento") +
                                 d.asString(QStringLiteral("SEQUENCIAL")));
        }
        if (saneamento != QStringLiteral("S")) {
            item->SetObraRodoviariaSaneamentoNao(QStringLiteral("N"));
        } else {
            auto* sim = item->ObraRodoviariaSaneamentoSim();
            sim->SetHouveLevantamentoCondicoesFisicasAreasSelecionadas(
                resposta(d, QStringLiteral("COND_FISICAS_AREAS"),
                         Requisito("Existe Levantamento de Condições Físicas nas Áreas Selecionadas")));
            sim->SetAreasSelecionadasAdotadosCriteriosTecnicosArt6IXLei866693(resposta(
                d, QStringLiteral("TEC_ART6IXLEI866693"),
                Requisito(
                    "As Áreas Selecionadas Adotam os Critérios Técnicos dos Artigos da Lei nº 8.666/93")));
        }
        item->SetHouvePadronizacaoTipoClasseArt11Lei866693(
            resposta(d, QStringLiteral("TIPO_CLASSE_ART11LEI866693"),
                     Requisito("Houve Padronização no Tipo da Classe conforme artigos da Lei nº 8.666/93")));
        item->SetExisteAnotacoesResponsabilidadeTecnicaART(
            resposta(d, QStringLiteral("ART_RESP_TECNICOOBRA"),
                     Requisito("Existem Anotações de Responsabilidade Técnica (ART)")));
        // A null issue date is sent as "NA" together with an error line.
        const QVariant os = d.fieldByName(QStringLiteral("DTEMISSOS"));
        if (os.isNull()) {
            item->SetDataEmissaoOrdemServico_Dt(QStringLiteral("NA"));
            g_.adicionaLinhaErro(T("Obra: \"Data de Emissão de Ordem de Serviço\" não pode ser vazia para o "
                                   "Número da Obra: ") +
                                 d.asString(QStringLiteral("SEQUENCIAL")));
        } else {
            item->SetDataEmissaoOrdemServico_Dt(DataContrato(os));
        }
        escreveLicencas(d.asString(QStringLiteral("SEQUENCIAL")), item);
    }

    void escreveLicencas(const QString& sequencial, O::TXMLArrayExigenciasObras_t* item) {
        TConsulta q(g_.dm().Conexao, kSqlLicencas);
        // SEQUENCIAL is bound as an integer, so text that does not parse binds 0.
        q.setParam(QStringLiteral("CODOBRA"), sequencial.toInt());
        q.abre();
        // With no licences, the item states "N" instead of leaving the element out.
        if (q.eof()) {
            item->SetLicencaAmbientalNao(QStringLiteral("N"));
            return;
        }
        const QString licenca = T("Obra - Licença Ambiental: \"");
        for (; !q.eof(); q.proximo()) {
            auto* l = item->LicencaAmbientalSim()->Add();
            // The CASE in kSqlLicencas already yields '1' to '4' or ''. Text that matches none of
            // the arms leaves tipo empty, which writes 0 and an error line.
            const QString tipo = SomenteNumeros(q.texto(QStringLiteral("TIPO_LICENCIAMENTO"))).trimmed();
            if (tipo.isEmpty()) {
                l->SetTipoLicenciamento(0);
                g_.adicionaLinhaErro(licenca +
                                     T("Tipo de Licenciamento\" não pode ser vazio para o Número da "
                                       "Obra: ") +
                                     sequencial);
            } else {
                // For example "3" becomes "03", and toInt gives 3.
                l->SetTipoLicenciamento((QStringLiteral("0") + tipo).toInt());
            }
            const QString numero = q.texto(QStringLiteral("NUMLICENCA"));
            if (numero.trimmed().isEmpty()) {
                l->SetNumLicenca(QStringLiteral("0"));
                g_.adicionaLinhaErro(licenca +
                                     T("Número da Licença\" não pode ser vazio para o Número da "
                                       "Obra: ") +
                                     sequencial);
            } else {
                l->SetNumLicenca(numero);
            }
            const QVariant data = q.valor(QStringLiteral("DTLICENCA"));
            if (data.isNull()) {
                // A null licence date gets a fixed placeholder date plus an error line.
                l->SetDataLicenca(QStringLiteral("0001-01-01"));
                g_.adicionaLinhaErro(
                    licenca + T("Data da Licença\" não pode ser vazio para o Número da Obra: ") + sequencial);
            } else {
                l->SetDataLicenca(DataContrato(data));
            }
        }
    }

private:
    TGeracaoLicitacao& g_;
};

} // namespace

// Makes two passes over the same rows. The first rejects contracts that have more than one work;
// the second writes the items and status rows. It saves only when neither pass left the generation
// refused.
void GERA_XML_EXIGENCIAOBRAS(TGeracaoLicitacao& g, const TParametrosGeracao& p) {
    TDM& dm = g.dm();
    ICanalLicitacao& canal = g.canal();
    if (!dm.QrCliente.active())
        dm.QrCliente.open();
    g.novoDocumento();
    canal.defineRotulo(kArquivo);
    g.avancaProgresso(0, 0, false);

    std::unique_ptr<TXMLDocument> doc;
    // The document is built before the query, so when the query step fails the function returns
    // without saving it.
    auto* raiz = AbreDocumentoContrato<O::TXMLExigenciasObras>(doc, QStringLiteral("ns1:ExigenciasObras"),
                                                               QStringLiteral("exigenciasobras"),
                                                               TLayoutNamespaces::B, p.Esquema);
    EscreveDescritorContrato(raiz->Descritor(), QStringLiteral("EXIGENCIAS-OBRAS"), p);

    TClientDataSet dados(&dm.Conexao);
    if (!g.abreConsultaEtapa(T("Exigência Obras"),
                             {SqlObras(), {{QStringLiteral("EMPRESA"), EntidadeContrato(p.Empresa)}}}, dados))
        return;

    // The document cannot tell apart the works of one contract: such a contract stops it.
    QString ultimoContrato;
    // Because rows of one contract are adjacent, ultimoContrato makes each contract with several
    // works reported once. The count query runs again for every row.
    for (dados.first(); !dados.eof(); dados.next()) {
        const QString contrato = dados.asString(QStringLiteral("CONTRATO"));
        TConsulta q(
            dm.Conexao,
            QStringLiteral("SELECT COUNT(*) AS QUANTOBRA FROM CONTRATOS_OBRA WHERE CONTRATO = :CONTRATO"));
        q.setParam(QStringLiteral("CONTRATO"), contrato);
        q.abre();
        if (q.valor(0).toInt() > 1 && contrato != ultimoContrato) {
            ultimoContrato = contrato;
            g.adicionaLinhaErro(
                T("Obra: \"Foi informado mais de uma obra para o contrato ") + contrato +
                T(". Considerando que no arquivo \"EXIGENCIA OBRAS\" não há distinção de Obras, "
                  "informe manualmente os dados da \"EXIGENCIA OBRAS\" no Portal Zeltra"));
        }
    }
    // Stops before a lote is taken when the first pass or the query step left the generation
    // refused.
    if (g.recusado())
        return;

    g.avancaProgresso(0, dados.recordCount(), false);
    // The lote comes from AJUSTE_ZELTRA's LOTEENVIO_TCE_CADOBRA and goes into every status row and
    // into the save.
    const int lote = g.proximoLote(QStringLiteral("AJUSTE_ZELTRA"), QStringLiteral("LOTEENVIO_TCE_CADOBRA"));
    const QString hoje = Hoje().toString(QStringLiteral("dd.MM.yyyy"));
    TGeracaoObras obras(g);
    for (dados.first(); !dados.eof(); dados.next()) {
        g.avancaProgresso(0, 0, true);
        obras.escreve(dados, raiz->ArrayExigenciasObras()->Add());
        // Status rows are keyed by CODAJUSTE, so an adjustment with several rows queues the same
        // updates more than once.
        const QString codajuste = dados.asString(QStringLiteral("CodigoContrato"));
        for (const auto& [campo, valor] :
             {std::pair{"LOTEENVIO_TCE_CADOBRA", QString::number(lote)},
              std::pair{"DTENVIO_TCE_CADOBRA", hoje}, std::pair{"ENVIOU_TCE_CADOBRA", QStringLiteral("S")}})
            g.CdsGrava.push_back({QStringLiteral("AJUSTE_ZELTRA"),
                                  QStringLiteral("CODAJUSTE"),
                                  codajuste,
                                  {},
                                  {},
                                  {},
                                  {},
                                  QLatin1String(campo),
                                  valor});
        g.copiasArquivo.push_back({QStringLiteral("AJUSTE_ZELTRA(OBRA)"), codajuste});
    }
    // Missing answers found in the second pass leave the generation refused. In that case the
    // errors tab and a message are shown, and nothing is saved.
    if (g.recusado()) {
        canal.mostraAba(abaErros);
        canal.mostraMensagem({QStringLiteral("Erro ao Gerar o(s) Arquivo(s)!!!"), {}, mtError, mbOKOnly, -1});
        return;
    }
    // Saved with TAvisoEnvio::ComMotivo, unlike the other generators in this group, which pass no
    // notice mode.
    GravaDocumentoContrato(g, *doc, p, kArquivo, lote, TAvisoEnvio::ComMotivo);
}
