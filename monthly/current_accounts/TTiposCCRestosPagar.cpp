// Record kinds 15 (inscription of unprocessed payables), 16 (commitment payment) and 17 (cancellation of
// payables): one row per budget unit, commitment, date and account.
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "monthly/TdmMensais.h"
#include "monthly/current_accounts/TConstrutorRegistroCC.h"
#include "monthly/current_accounts/TPassosCC.h"
#include "monthly/current_accounts/TTiposCCGrupos.h"

namespace {

using namespace ZELTRA_CONTASCORRENTES_2023_A;
using namespace PassosCC;

// What kinds 15, 16 and 17 write differently.
struct TRestosPagar {
    const TRegistroCC& registro;
    QString nome;        // "INSCRICAORPNAOPROCESSADO": the lines' prefix
    QString colunaData;  // DATAINSCRICAO
    QString rotuloData;  // "Data de Inscrição" of the missing-field listing
    QString erro;        // "(15)INSCRICAORPNAOPROCESSADO - ERRO: "
    QString erroAnoData; // the prefix of the year and date lines, when another
    QString movimento;   // "EMPENHO DE RESTOS >= NUMERO: "
    QString orgao;       // ", ORGAO: "
    QString data;        // ", DATA DE INSCRIÇÃO: "
    QString erroGravacao;
    bool soComEmpenho; // rows without a commitment number stay out, each reported
    std::function<void(TXMLCCListaContasCorrentes_t&, const TLinhaRegistroCC&)> item;
};

// One entity's run: a staged row of another entity (numbers compared as numbers) is reported and kept.
void verificaPosse(TConstrutorRegistroCC& c) {
    TdmMensais& m = c.mensais();
    bool ok = false;
    const int entidade = m.ENTIDADE.trimmed().toInt(&ok);
    if (m.escolhas.tipoIndice != 0 || !ok || m.GERA_CODIGO_ZELTRA)
        return;
    TConsulta q(m.dm().Conexao,
                QStringLiteral("SELECT ENTIDADE_QORN, UO, UE, NUMEROEMPENHO, ANOEMPENHO FROM ") +
                    c.tipo().tabela() + QStringLiteral(" WHERE ") + c.linhasDoMes() +
                    QStringLiteral(" AND ENTIDADE_QORN <> :ENTIDADE_RODADA ORDER BY CODIGO"));
    c.liga(q);
    q.setParam(QStringLiteral("ENTIDADE_RODADA"), entidade);
    for (q.abre(); !q.eof(); q.proximo()) {
        m.adicionaLinhaMemo(
            QStringLiteral("ERRO:InscricaoRPNaoProcessado - MÓDULO CONTAS -  CODIGO LOCAL ") + q.texto("UO") +
            QStringLiteral("  ") + q.texto("UE") + QStringLiteral("  DO EMPENHO DE RESTOS A PAGAR NUMERO ") +
            q.texto("NUMEROEMPENHO") + QStringLiteral(" DE ") + q.texto("ANOEMPENHO") +
            QStringLiteral(" NÃO PERTENCE A ENTIDADE ") + q.texto("ENTIDADE_QORN") +
            QStringLiteral(" DEFINIDA NA FICHA DE RESTOS A PAGAR EM QUE O EMPENHO ESTÁ LANÇADO!"));
        c.marcaErro();
    }
}

TTipoRegistroCC declaraRestos(const TRestosPagar& d) {
    TTipoRegistroCC t;
    DeclaraEmpenhoPorData(t, d.colunaData, d.rotuloData);
    t.tag = d.registro.tag;
    const QString prefixo =
        d.nome + QStringLiteral("(") + QString::number(d.registro.tag) + QStringLiteral("): ");
    auto descricao = [d](const TLinhaRegistroCC& l) {
        return l.texto("NUMEROEMPENHO") + QStringLiteral("/") + l.texto("ANOEMPENHO") + d.orgao +
               l.texto("ORGAO") + QStringLiteral(", UO: ") + l.texto("UO") + QStringLiteral(", UE: ") +
               l.texto("UE") + d.data + Data(l, d.colunaData) + QStringLiteral(", CONTA CONTABIL: ") +
               l.texto("CONTACONTABIL") + QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN");
    };
    t.errosLinha = [d](const TLinhaRegistroCC& l) {
        return VaziosEmpenhoPorData(l, d.erro, d.colunaData, d.erroAnoData);
    };
    t.invertido = [d, prefixo, descricao](const TLinhaRegistroCC& l) {
        return prefixo + d.movimento + descricao(l) + QStringLiteral(" COM SALDO FINAL DE ") +
               l.quantia("SALDOFINAL") + QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    t.diferente = [d, prefixo, descricao](const TLinhaRegistroCC& l, const QString& anterior) {
        return prefixo + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") PARA O ") + d.movimento + descricao(l) + QStringLiteral("!");
    };
    t.naoEncontrado = [d, prefixo, descricao](const TLinhaRegistroCC& l) {
        return prefixo + d.movimento + descricao(l) + QStringLiteral(" COM SALDO DE ") +
               l.quantia("SALDOINICIAL") + QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    t.erroGravacao = prefixo + d.erroGravacao;
    const QString erro = d.erro;
    if (d.soComEmpenho) {
        t.estagiaSe = QStringLiteral("COALESCE(CHAR_LENGTH(G.NDOC), 0) > 0");
        t.passoProprio = [erro](TConstrutorRegistroCC& c) {
            VerificaNumeros(c, erro, {QStringLiteral("UO"), QStringLiteral("UE")});
            RelataSemEmpenho(c, erro);
            verificaPosse(c);
        };
    } else {
        t.passoProprio = [erro](TConstrutorRegistroCC& c) {
            VerificaNumeros(c, erro, {QStringLiteral("UO"), QStringLiteral("UE")});
        };
    }
    t.item = d.item;
    return t;
}

// GerarInscricaoRPNaoProcessado
TTipoRegistroCC declaraInscricao() {
    return declaraRestos(
        {kCC_InscricaoRPNaoProcessado,
         QStringLiteral("INSCRICAORPNAOPROCESSADO"),
         QStringLiteral("DATAINSCRICAO"),
         QStringLiteral("Data de Inscrição"),
         QStringLiteral("(15)INSCRICAORPNAOPROCESSADO - ERRO: "),
         {},
         QStringLiteral("EMPENHO DE RESTOS >= NUMERO: "),
         QStringLiteral(", ORGAO: "),
         QStringLiteral(", DATA DE INSCRIÇÃO: "),
         QStringLiteral("ERRO AO GRAVAR A TABELA DE INSCRIÇÃO DE RESTOS À PAGAR NÃO PROCESSADOS "
                        "(ADP_CCR_RPNPROCESSADO)!"),
         true,
         [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
             auto* item = cc.InscricaoRPNaoProcessado()->Add();
             EmpenhoPorData(item, l);
             item->SetDataInscricao(Data(l, QStringLiteral("DATAINSCRICAO")));
             item->SetContaContabil(l.texto("CONTACONTABIL"));
             Movimento(item, l);
         }});
}

// GerarPagamentoEmpenho: kind 15 with its own texts, every row staged and no ownership check.
TTipoRegistroCC declaraPagamento() {
    return declaraRestos(
        {kCC_PagamentoEmpenho,
         QStringLiteral("PAGAMENTOEMPENHO"),
         QStringLiteral("DATAPAGAMENTO"),
         QStringLiteral("Data de Pagamento"),
         QStringLiteral("(16)PAGAMENTOEMPENHO - ERRO: "),
         {},
         QStringLiteral("EMPENHO >= NUMERO: "),
         QStringLiteral(", ORGÃO: "),
         QStringLiteral(", DATA DE PAGAMENTO: "),
         QStringLiteral("ERRO AO GRAVAR A TABELA DE PAGAMENTO DE EMPENHO (ADP_CCR_PAGEMPENHO)!"),
         false,
         [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
             auto* item = cc.PagamentoEmpenho()->Add();
             EmpenhoPorData(item, l);
             item->SetDataPagamento(Data(l, QStringLiteral("DATAPAGAMENTO")));
             item->SetContaContabil(l.texto("CONTACONTABIL"));
             Movimento(item, l);
         }});
}

// GerarCancelamentoRP: kind 16 with its own texts; the year and date lines keep their own prefix.
TTipoRegistroCC declaraCancelamento() {
    return declaraRestos(
        {kCC_CancelamentoRP, QStringLiteral("CANCELAMENTORP"), QStringLiteral("DATACANCELAMENTO"),
         QStringLiteral("Data de Cancelamento"), QStringLiteral("(17)CANCELAMENTORP - ERRO: "),
         QStringLiteral("(17)CANCELAMENTORR - ERRO: "), QStringLiteral("EMPENHO >= NUMERO: "),
         QStringLiteral(", ORGÃO: "), QStringLiteral(", DATA DE CANCELAMENTO: "),
         QStringLiteral("ERRO AO GRAVAR A TABELA DE CANCELAMENTO DE RESTOS À PAGAR (ADP_CCR_CANCELRP)!"),
         false, [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
             auto* item = cc.CancelamentoRP()->Add();
             EmpenhoPorData(item, l);
             item->SetDataCancelamento(Data(l, QStringLiteral("DATACANCELAMENTO")));
             item->SetContaContabil(l.texto("CONTACONTABIL"));
             Movimento(item, l);
         }});
}

} // namespace

const TTipoRegistroCC* TiposCCRestosPagar(int tag, const TFormaCC&) {
    static const TTipoRegistroCC inscricao = declaraInscricao();
    static const TTipoRegistroCC pagamento = declaraPagamento();
    static const TTipoRegistroCC cancelamento = declaraCancelamento();
    for (const TTipoRegistroCC* t : {&inscricao, &pagamento, &cancelamento})
        if (t->tag == tag)
            return t;
    return nullptr;
}
