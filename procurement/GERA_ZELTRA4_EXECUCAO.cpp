// The contract-execution document: one item per selected execution record, in the element of its kind.
#include "bindings/TDocumentoLicitacao.h"
#include "bindings/ZELTRA4_EXECUCAO_2021_A.h"
#include "core/Funcoes.h"
#include "core/TClientDataSet.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "procurement/DocumentoContrato.h"
#include "procurement/GeradoresExecucao.h"
#include "procurement/TFiltroEnvio.h"
#include <QDate>
#include <map>
#include <tuple>

namespace E = ZELTRA4_EXECUCAO_2021_A;

namespace {

// File name used as the channel label and as the saved document's name.
const QString kArquivo = QStringLiteral("ZELTRA4_EXECUCAO.XML");

// Built once on first use. X.* brings every execution column that TGeracaoExecucao reads by name.
// The extra LEFT JOIN handed to marcados() adds TIPOOBJETOTCE: a record with no CADLIC match still
// appears with a null type, and the loop then reports it as an empty type.
const QString& SqlExecucao() {
    static const QString sql =
        QStringLiteral("SELECT X.*, B.NUMAJUSTE, C.PROCLIC, C.CODTCE AS CodigoLicitacao, D.TIPOOBJETOTCE") +
        FiltroExecucao().marcados(QStringLiteral("LEFT JOIN CADLIC D ON D.NUMLIC = C.NUMLIC"));
    return sql;
}

// The record's liquidations the court is sent, with their net amount.
const QString& SqlLiquidacoes() {
    // DISTINCT drops repeated liquidation rows. The :ID placeholder is bound by liquidacoes to the
    // execution record's ID.
    static const QString sql =
        QStringLiteral("SELECT DISTINCT V.PKEMP, V.NUMSUB, E.NEMPG, E.DATAE AS DTEMP, V.DATAE, "
                       "CAST(V.VADEM - COALESCE(V.ANULA, 0) AS NUMERIC(14,2)) AS VADEM") +
        LiquidacoesExecucao(QStringLiteral(":ID"));
    return sql;
}

// The TIPO values used here are "R" for the receipt responsibles and "C" for the measurement
// checkers.
const QString kSqlResponsaveis =
    QStringLiteral("select * from ajuste_exec_resp where tiporesp = :TIPO and idexec = :ID");

// Chosen from the trimmed TIPOOBJETOTCE text. The value picks the element that escreve fills and
// changes which fields comum treats as required.
enum class TTipoExecucao { Compra, CompraTI, Obras };

QString T(const char* texto) {
    return QString::fromUtf8(texto);
}

// Vazio treats only an empty string as absent.
bool Vazio(const QString& s) {
    return s.isEmpty();
}
// Branco also treats whitespace-only text as absent, so " " counts as present for Vazio but absent
// for Branco.
bool Branco(const QString& s) {
    return s.trimmed().isEmpty();
}

// Writes one execution record from the dataset's current row. Every accessor reads through d_ at
// call time, so an instance is only meaningful while the caller keeps the dataset on that row.
// Status rows for the record's liquidations go into g_.CdsGrava.
class TGeracaoExecucao {
public:
    TGeracaoExecucao(TGeracaoLicitacao& g, const TClientDataSet& d, int lote, const QString& hoje)
        : g_(g), d_(d), lote_(lote), hoje_(hoje) {}

    QString texto(const char* coluna) const { return d_.asString(QLatin1String(coluna)); }
    QString data(const char* coluna) const { return DataContrato(d_.fieldByName(QLatin1String(coluna))); }
    // A date the element requires: empty, it is an error line and the document is not saved.
    QString exigida(const char* coluna, const char* rotulo) const {
        return DataExigidaContrato(g_, d_.fieldByName(QLatin1String(coluna)), T("Execução"), T(rotulo),
                                   registro());
    }
    // Conversion and error reporting go through InteiroContrato with this record's label.
    int inteiro(const char* coluna) const {
        return InteiroContrato(texto(coluna), QLatin1String(coluna), registro());
    }
    // For example, ID 7 and PROCLIC 15/2021 give "Execução 7 do Processo Licitatório 15/2021".
    QString registro() const {
        return T("Execução ") + texto("ID") + T(" do Processo Licitatório ") + texto("PROCLIC");
    }

    // Fills the parts shared by all three element types. K is one of the three execution element
    // types, and the calls below compile only for types that have these setters.
    template <class K> void comum(K* k, TTipoExecucao tipo) {
        if (!Vazio(texto("SITUACAO")))
            k->SetSituacaoDoAjuste(inteiro("SITUACAO"));
        // The delivery date is required for TI purchases and works. For plain purchases it is
        // written only when the column is not empty.
        if (tipo != TTipoExecucao::Compra || !Vazio(texto("DATAENTREGA")))
            k->SetDataDeEntrega(exigida("DATAENTREGA", "Data de Entrega"));
        // Any value other than "S", including empty, writes the "No" branch.
        if (texto("ACORDOCRONOGRAMA") == QStringLiteral("S")) {
            k->SetExecucaoAcordoCronogramaSim(QStringLiteral("S"));
        } else {
            auto* nao = k->ExecucaoAcordoCronogramaNao();
            nao->SetAcordoCronogramaNao(QStringLiteral("N"));
            if (!Branco(texto("CRONOGRAMAMOTIVO")))
                nao->SetAcordoCronogramaNaoMotivo(texto("CRONOGRAMAMOTIVO"));
            // For TI the accepted reason is always written, even when blank; for the other kinds
            // it is written only when non-blank.
            if (tipo == TTipoExecucao::CompraTI || !Branco(texto("MOTIVOACEITOADM")))
                nao->SetMotivoAceitoAdministracao(texto("MOTIVOACEITOADM"));
        }
        const QString paralisada = texto("OBRAPARALISADA");
        // "NA" means not a works contract only for plain purchases. For TI or works, "NA" falls
        // through to the final branch and is sent as "N".
        if (tipo == TTipoExecucao::Compra && paralisada == QStringLiteral("NA")) {
            k->SetObraPublicaEstaParalisadaNaoObra(QStringLiteral("NaoObra"));
        } else if (paralisada == QStringLiteral("S")) {
            auto* sim = k->ObraPublicaEstaParalisadaSim();
            sim->SetObraParalisadaSim(QStringLiteral("S"));
            if (!Branco(texto("MOTIVOOBRAPARALISADA")))
                sim->SetObraPublicaMotivoParalisacao(texto("MOTIVOOBRAPARALISADA"));
        } else {
            k->SetObraPublicaEstaParalisadaNao(QStringLiteral("N"));
        }
        const bool obras = tipo == TTipoExecucao::Obras;
        // Works always write the receipt form and date, so a missing date becomes a required-date
        // error. The other kinds write them only when non-blank.
        if (obras || !Branco(texto("FORMARECEBIMENTO")))
            k->SetFormaRecebimento(inteiro("FORMARECEBIMENTO"));
        if (obras || !Branco(texto("FORMARECEBIMENTODT")))
            k->SetFormaRecebimentoDt(exigida("FORMARECEBIMENTODT", "Data do Recebimento"));
        // Any non-blank value other than "S" is sent as "N".
        if (!Branco(texto("EXISTETERMOASSPARTE")))
            k->SetExisteTermoAssinadoPelasPartes(texto("EXISTETERMOASSPARTE") == QStringLiteral("S")
                                                     ? QStringLiteral("S")
                                                     : QStringLiteral("N"));
        if (!Branco(texto("EXISTEVISTORIA")))
            k->SetExisteVistoriaComproveAdequacaoObjeto(
                texto("EXISTEVISTORIA") == QStringLiteral("S") ? QStringLiteral("S") : QStringLiteral("N"));
        // "S" selects total non-execution, which alone also carries the sanctions answer, and "P"
        // selects partial. Any other value, including empty, writes InexecucaoNao. Both the total
        // and partial branches require the date the administrative procedure was opened.
        const QString inexecucao = texto("INEXECUCAOCONTRATO");
        if (inexecucao == QStringLiteral("S")) {
            auto* total = k->InexecucaoTotal();
            total->SetInexecucaoSim(QStringLiteral("T"));
            if (!Branco(texto("INEXECUCAOMOTIVO")))
                total->SetInexecucaoMotivo(texto("INEXECUCAOMOTIVO"));
            total->SetDataAberturaProcedimentoAdministrativo(
                exigida("ABERTPROCADM", "Data de Abertura do Procedimento Administrativo"));
            total->SetExisteAplicacaoSancoes(texto("HOUVESANCAO"));
        } else if (inexecucao == QStringLiteral("P")) {
            auto* parcial = k->InexecucaoParcial();
            parcial->SetInexecucaoSim(QStringLiteral("P"));
            if (!Branco(texto("INEXECUCAOMOTIVO")))
                parcial->SetInexecucaoMotivo(texto("INEXECUCAOMOTIVO"));
            parcial->SetDataAberturaProcedimentoAdministrativo(
                exigida("ABERTPROCADM", "Data de Abertura do Procedimento Administrativo"));
        } else {
            k->SetInexecucaoNao(QStringLiteral("N"));
        }
        // Liquidations are written last, after every other shared element.
        liquidacoes(k);
    }

    // Liquidations of one commitment on one date make one element with their sum; each liquidation
    // gets its own status rows.
    template <class K> void liquidacoes(K* k) {
        // Runs one query per execution record, bound to that record's ID.
        TConsulta q(g_.dm().Conexao, SqlLiquidacoes());
        q.setParam(QStringLiteral("ID"), texto("ID").toInt());
        q.abre();
        // With no liquidations, the element says so explicitly instead of being left out.
        if (q.eof()) {
            k->SetLiquidacaoDocSimilarNao(QStringLiteral("N"));
            return;
        }
        // The key is (commitment number, commitment date, liquidation date), and std::map emits
        // the groups in ascending key order. For example, liquidations of 100.00 and 50.00 on
        // commitment 10 on the same day give one element of 150.00.
        std::map<std::tuple<qint64, QDate, QDate>, TValor> totais;
        for (; !q.eof(); q.proximo()) {
            const auto chave = std::tuple{q.valor(QStringLiteral("NEMPG")).toLongLong(),
                                          q.valor(QStringLiteral("DTEMP")).toDate(),
                                          q.valor(QStringLiteral("DATAE")).toDate()};
            totais[chave] = totais[chave] + q.valorExato(QStringLiteral("VADEM"));
            const QString pkemp = q.texto(QStringLiteral("PKEMP"));
            const QString numsub = q.texto(QStringLiteral("NUMSUB"));
            // Status rows are queued per liquidation, keyed by PKEMP and NUMSUB, not per summed
            // group.
            for (const auto& [campo, valor] :
                 {std::pair{"LOTEENVIO_TCE", QString::number(lote_)}, std::pair{"DTENVIO_TCE", hoje_},
                  std::pair{"ENVIOU_TCE", QStringLiteral("S")}})
                g_.CdsGrava.push_back({QStringLiteral("VIEWLIQ"),
                                       QStringLiteral("PKEMP"),
                                       pkemp,
                                       QStringLiteral("NUMSUB"),
                                       numsub,
                                       {},
                                       {},
                                       QLatin1String(campo),
                                       valor});
        }
        for (const auto& [chave, valor] : totais) {
            auto* l = k->LiquidacaoDocSimilarSim()->Add();
            l->SetNotaEmpenhoNumero(QString::number(std::get<0>(chave)));
            l->SetNotaEmpenhoDataEmissao(DataContrato(std::get<1>(chave)));
            l->SetLiquidacaoEmpenhoDt(DataContrato(std::get<2>(chave)));
            l->SetLiquidacaoEmpenhoValor(valor.texto(2));
        }
    }

    // Adds one responsible per row of the given type for this record, with the CPF reduced to
    // digits by SomenteNumeros.
    template <class L> void responsaveis(const char* tipo, L* lista) {
        TConsulta q(g_.dm().Conexao, kSqlResponsaveis);
        q.setParam(QStringLiteral("TIPO"), QLatin1String(tipo));
        q.setParam(QStringLiteral("ID"), texto("ID").toInt());
        q.abre();
        for (; !q.eof(); q.proximo()) {
            auto* r = lista->Add();
            r->SetCPFResponsavel(SomenteNumeros(q.texto(QStringLiteral("CPF"))));
            r->SetNome(q.texto(QStringLiteral("NOME")));
            r->SetCargo(q.texto(QStringLiteral("CARGO")));
            // if constexpr is needed because only the TI list's element has SetResponsavelAreaTI.
            // The call must not be compiled for the other list types. AREATI is sent in upper
            // case.
            if constexpr (std::is_same_v<L, E::TXMLResponsavelTI_t_tagList>)
                r->SetResponsavelAreaTI(q.texto(QStringLiteral("AREATI")).toUpper());
        }
    }

    // Used only for the two purchase kinds; works have no supply elements.
    template <class K> void fornecimento(K* k) {
        if (!Branco(texto("TIPOENTREGA")))
            k->SetExecucaoFornecimentoObjetoContratual(inteiro("TIPOENTREGA"));
        if (!Branco(texto("OBJETODEIMPORTADO")))
            k->SetObjetoDecorrenteImportacao(texto("OBJETODEIMPORTADO"));
    }

    // An empty answer writes no prestação element, and any other value besides "S" writes the "No"
    // branch.
    template <class K> void prestacao(K* k) {
        const QString prestacao = texto("PRESTACAOSERVICO");
        if (Vazio(prestacao))
            return;
        if (prestacao != QStringLiteral("S")) {
            k->SetPrestacaoServicoNao(QStringLiteral("N"));
            return;
        }
        auto* sim = k->PrestacaoServicoSim();
        sim->SetPrestacaoServico(QStringLiteral("S"));
        if (!Branco(texto("EMPRESACONTRATADA")))
            sim->SetHouveTransferencia(texto("EMPRESACONTRATADA"));
        if (!Branco(texto("EMPREGADOSEDITAL")))
            sim->SetMONumeroEmpregadoEstabelecidoEdital(texto("EMPREGADOSEDITAL"));
        if (!Branco(texto("CONTROLESERVICO")))
            sim->SetExisteControleServicoPrestado(texto("CONTROLESERVICO"));
    }

    // The measurement; `checadores` gives the list of its checkers.
    template <class K, class F> void medicao(K* k, F checadores) {
        const QString houve = texto("HOUVEMEDICAO");
        if (Vazio(houve))
            return;
        if (houve != QStringLiteral("S")) {
            k->SetConferenciaMedicaoNao(QStringLiteral("N"));
            return;
        }
        auto* sim = k->ConferenciaMedicaoSim();
        sim->SetNumeroMedicao(inteiro("NUMEROMEDICAO"));
        sim->SetConferenciaDt(exigida("DATAMEDICAO", "Data da Medição"));
        // The executed percentage is sent with two decimals.
        sim->SetPercentualExecucao(d_.asValor(QStringLiteral("PERCEXECUTADO")).texto(2));
        const QString supressao = texto("SUPRESSAOOBRA");
        // A stored "A" is sent as "NA"; other non-blank values are sent as stored.
        if (!Branco(supressao))
            sim->SetHouveSupressaoObraBensServico(supressao == QStringLiteral("A") ? QStringLiteral("NA")
                                                                                   : supressao);
        // The checkers are added only after the measurement fields are set, and only in the "Yes"
        // branch.
        checadores(sim);
    }

    // Writes the adjustment code, then fills exactly one of the three execution elements according
    // to tipo.
    void escreve(E::TXMLArrayExecucao_t* item, TTipoExecucao tipo) {
        item->SetCodigoAjuste(
            Inteiro64Contrato(texto("NUMAJUSTE"), QStringLiteral("NUMAJUSTE"), registro(), false));
        switch (tipo) {
        case TTipoExecucao::Compra: {
            auto* k = item->ExecucaoComprasServico();
            comum(k, tipo);
            fornecimento(k);
            responsaveis("R", k->ResponsavelRecebimento());
            prestacao(k);
            medicao(k, [this](E::TXMLConferenciaMedicaoSim_t* s) {
                responsaveis("C", s->ResponsavelRecebimentoMedicao());
            });
            break;
        }
        case TTipoExecucao::CompraTI: {
            auto* k = item->ExecucaoComprasServicoTI();
            comum(k, tipo);
            fornecimento(k);
            responsaveis("R", k->ResponsavelRecebimentoTI());
            prestacao(k);
            medicao(k, [this](E::TXMLConferenciaMedicaoSimTI_t* s) {
                responsaveis("C", s->ResponsavelRecebimentoMedicaoTI());
            });
            break;
        }
        // Works skip the supply and service-provision parts. The technical-team element is created
        // only when at least one of its three answers is non-blank, and each answer is set only if
        // it is non-blank.
        case TTipoExecucao::Obras: {
            auto* k = item->ExecucaoObrasEngenharia();
            comum(k, tipo);
            responsaveis("R", k->ResponsavelRecebimento());
            const QString resp = texto("RESPOBRACONTRATO");
            const QString preposto = texto("PREPOSTOOBRA");
            const QString fiscal = texto("FISCALCREA");
            if (!Branco(resp) || !Branco(preposto) || !Branco(fiscal)) {
                auto* corpo = k->ObrasCorpoTecnico();
                if (!Branco(resp))
                    corpo->SetResponsavelObraCorrespondeContrato(resp);
                if (!Branco(preposto))
                    corpo->SetContratadaMantemPrepostoNaObra(preposto);
                if (!Branco(fiscal))
                    corpo->SetFiscalCredenciadoCREALei8666693Art67(fiscal);
            }
            medicao(k, [this](E::TXMLConferenciaMedicaoSim_t* s) {
                responsaveis("C", s->ResponsavelRecebimentoMedicao());
            });
            break;
        }
        }
    }

private:
    // Reference to the caller's generation state; it must outlive this object.
    TGeracaoLicitacao& g_;
    // Reference to the caller's dataset, whose current row is read on every access.
    const TClientDataSet& d_;
    int lote_;
    QString hoje_;
};

} // namespace

// Writes one execution item per marked record whose TIPOOBJETOTCE is one of the three known kinds.
// It queues sent-status rows for each written record, then saves under one lote.
void GERA_XML_EXECUCAO(TGeracaoLicitacao& g, const TParametrosGeracao& p) {
    TDM& dm = g.dm();
    ICanalLicitacao& canal = g.canal();
    canal.defineRotulo(kArquivo);
    g.avancaProgresso(0, 0, false);
    TClientDataSet dados(&dm.Conexao);
    if (!g.abreConsultaEtapa(T("Execução"),
                             {SqlExecucao(), {{QStringLiteral("EMPRESA"), EntidadeContrato(p.Empresa)}}},
                             dados))
        return;
    // The document is started only after the query step succeeds; on failure the function returns
    // with nothing started.
    g.novoDocumento();
    if (!dm.QrCliente.active())
        dm.QrCliente.open();
    std::unique_ptr<TXMLDocument> doc;
    auto* raiz = AbreDocumentoContrato<E::TXMLExecucao>(
        doc, QStringLiteral("ns3:Execucao"), QStringLiteral("execucao"), TLayoutNamespaces::A, p.Esquema);
    EscreveDescritorContrato(raiz->Descritor(), QStringLiteral("EXECUCAO"), p);

    // One lote from AJUSTE_ZELTRA_EXECUCAO is used for both record and liquidation status rows.
    const int lote = g.proximoLote(QStringLiteral("AJUSTE_ZELTRA_EXECUCAO"), QStringLiteral("LOTEENVIO_TCE"));
    const QString hoje = Hoje().toString(QStringLiteral("dd.MM.yyyy"));
    // Progress advances in the loop's increment, so it also counts rows skipped by continue.
    for (dados.first(); !dados.eof(); dados.next(), g.avancaProgresso(0, 0, true)) {
        const QString proclic = dados.asString(QStringLiteral("PROCLIC"));
        const QString objeto = dados.asString(QStringLiteral("TIPOOBJETOTCE")).trimmed();
        // A missing type adds an error line and skips the row: no item, no status rows and no
        // copiasArquivo entry.
        if (objeto.isEmpty()) {
            g.adicionaLinhaErro(T("Licitação: O campo \"Tipo de Objeto do TCE\" não pode ser vazio para o "
                                  "Processo Licitatório: ") +
                                proclic);
            continue;
        }
        TTipoExecucao tipo;
        // The match is exact and case-sensitive against the trimmed text; any other text is
        // reported below and skipped.
        if (objeto == T("Compras e Serviços"))
            tipo = TTipoExecucao::Compra;
        else if (objeto == T("Compras e Serviços de TI"))
            tipo = TTipoExecucao::CompraTI;
        else if (objeto == T("Obras e Serviços de Engenharia"))
            tipo = TTipoExecucao::Obras;
        else {
            g.adicionaLinhaErro(
                T("Licitação: O campo \"Tipo de Objeto do TCE\" (") + objeto +
                T(") não é Compras e Serviços, Compras e Serviços de TI nem Obras e Serviços de "
                  "Engenharia para o Processo Licitatório: ") +
                proclic);
            continue;
        }
        // A fresh writer per row, bound to the dataset's current row.
        TGeracaoExecucao execucao(g, dados, lote, hoje);
        execucao.escreve(raiz->ArrayExecucao()->Add(), tipo);
        canal.defineEstadoLinha(g.vEtapaAtual(), eslConcluida);
        const QString id = dados.asString(QStringLiteral("ID"));
        // Three status updates, keyed by the record's ID only.
        for (const auto& [campo, valor] :
             {std::pair{"LOTEENVIO_TCE", QString::number(lote)}, std::pair{"ENVIOU_TCE", QStringLiteral("S")},
              std::pair{"DTENVIO_TCE", hoje}})
            g.CdsGrava.push_back({QStringLiteral("AJUSTE_ZELTRA_EXECUCAO"),
                                  QStringLiteral("ID"),
                                  id,
                                  {},
                                  {},
                                  {},
                                  {},
                                  QLatin1String(campo),
                                  valor});
        g.copiasArquivo.push_back({QStringLiteral("AJUSTE_ZELTRA_EXECUCAO"), id});
    }
    // Saves with the lote written into the status rows.
    GravaDocumentoContrato(g, *doc, p, kArquivo, lote);
}
