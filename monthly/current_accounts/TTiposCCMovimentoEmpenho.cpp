// Record kinds 10 (commitment reinforcement), 11 (commitment cancellation) and 14 (commitment due dates):
// one row per budget unit, commitment, date and account.
#include "monthly/TdmMensais.h"
#include "monthly/current_accounts/TConstrutorRegistroCC.h"
#include "monthly/current_accounts/TPassosCC.h"
#include "monthly/current_accounts/TTiposCCGrupos.h"

namespace {

using namespace ZELTRA_CONTASCORRENTES_2023_A;
using namespace PassosCC;

// What kinds 10 and 11 write differently.
struct TMovimentoEmpenho {
    // Only its tag is read. It is held by reference, so the object passed in must outlive this
    // struct; the copies made by the lambdas below refer to the same object.
    const TRegistroCC& registro;
    // The same name serves the shared declaration, the blank-field check and the date shown in
    // messages.
    QString colunaData; // DATAEMISSAOREFORCO
    QString erro;       // "(10)REFORÇOEMPENHO - ERRO: "
    QString prefixo;    // "REFORCOEMPENHO(10): "
    QString movimento;  // "REFORÇO >= ORGÃO: "
    QString paraO;      // "PARA O REFORÇO >= ORGÃO: "
    QString erroGravacao;
    // Writes one row into the XML list; it is passed unchanged to t.item.
    std::function<void(TXMLCCListaContasCorrentes_t&, const TLinhaRegistroCC&)> item;
};

// The text starts at the body code because the caller's movimento or paraO already ends in "ORGÃO:
// ". The date is read through Data with the kind's own column.
QString descricao(const TLinhaRegistroCC& l, const QString& colunaData) {
    return l.texto("ORGAO") + QStringLiteral(", UO: ") + l.texto("UO") + QStringLiteral(", UE: ") +
           l.texto("UE") + QStringLiteral(", EMPENHO: ") + l.texto("NUMEROEMPENHO") +
           QStringLiteral(", ANO EMPENHO: ") + l.texto("ANOEMPENHO") + QStringLiteral(", DATA: ") +
           Data(l, colunaData) + QStringLiteral(", CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
           QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN");
}

// DeclaraEmpenhoPorData fills the shared columns, keys and checks first. The fields set after it
// replace whatever it left there, so the order matters.
TTipoRegistroCC declaraMovimento(const TMovimentoEmpenho& d) {
    TTipoRegistroCC t;
    DeclaraEmpenhoPorData(t, d.colunaData, QStringLiteral("Data de Emissão"));
    t.tag = d.registro.tag;
    // Each lambda copies the whole of d, its item function included, so the returned type does not
    // depend on the temporary passed in.
    t.errosLinha = [d](const TLinhaRegistroCC& l) { return VaziosEmpenhoPorData(l, d.erro, d.colunaData); };
    t.invertido = [d](const TLinhaRegistroCC& l) {
        return d.prefixo + d.movimento + descricao(l, d.colunaData) + QStringLiteral(" COM SALDO FINAL DE ") +
               l.quantia("SALDOFINAL") + QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    t.diferente = [d](const TLinhaRegistroCC& l, const QString& anterior) {
        return d.prefixo + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") ") + d.paraO + descricao(l, d.colunaData) + QStringLiteral("!");
    };
    t.naoEncontrado = [d](const TLinhaRegistroCC& l) {
        return d.prefixo + d.movimento + descricao(l, d.colunaData) + QStringLiteral(" COM SALDO DE ") +
               l.quantia("SALDOINICIAL") + QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    t.erroGravacao = d.erroGravacao;
    const QString erro = d.erro;
    // Unlike kind 28, the court-code lines here use the same prefix as the blank-field lines.
    t.passoProprio = [erro](TConstrutorRegistroCC& c) {
        VerificaNumeros(c, erro, {QStringLiteral("UO"), QStringLiteral("UE")});
    };
    t.item = d.item;
    return t;
}

// GerarReforcoEmpenho
TTipoRegistroCC declaraReforco() {
    // The braces follow TMovimentoEmpenho's member order: tag source, date column, error prefix,
    // message prefix, movement text, "para o" text, save error, item writer.
    return declaraMovimento(
        {kCC_ReforcoEmpenho, QStringLiteral("DATAEMISSAOREFORCO"),
         QStringLiteral("(10)REFORÇOEMPENHO - ERRO: "), QStringLiteral("REFORCOEMPENHO(10): "),
         QStringLiteral("REFORÇO >= ORGÃO: "), QStringLiteral("PARA O REFORÇO >= ORGÃO: "),
         QStringLiteral("REFORÇOEMPENHO(10): ERRO AO GRAVAR A TABELA DE REFORÇO DE EMPENHO "
                        "(ADP_CCR_REFORCOEMPENHO)!"),
         [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
             auto* item = cc.ReforcoEmpenho()->Add();
             EmpenhoPorData(item, l);
             item->SetDataEmissaoReforco(Data(l, QStringLiteral("DATAEMISSAOREFORCO")));
             item->SetContaContabil(l.texto("CONTACONTABIL"));
             Movimento(item, l);
         }});
}

// GerarAnulacaoEmpenho: kind 10 with its own texts; the cancel question comes before the detail listing.
TTipoRegistroCC declaraAnulacao() {
    TTipoRegistroCC t = declaraMovimento(
        {kCC_AnulacaoEmpenho, QStringLiteral("DATAEMISSAOANULACAO"),
         QStringLiteral("(11)ANULAÇÃOEMPENHO - ERRO: "), QStringLiteral("ANULACAOEMPENHO(11): "),
         QStringLiteral("ANULAÇÃO >= ORGÃO: "), QStringLiteral("PARA A ANULAÇÃO >= ORGÃO: "),
         QStringLiteral("ANULACAOEMPENHO(11): ERRO AO GRAVAR A TABELA DE ANULAÇÃO DE EMPENHO "
                        "(ADP_CCR_ANULACAOEMPENHO)!"),
         [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
             auto* item = cc.AnulacaoEmpenho()->Add();
             EmpenhoPorData(item, l);
             item->SetDataEmissaoAnulacao(Data(l, QStringLiteral("DATAEMISSAOANULACAO")));
             item->SetContaContabil(l.texto("CONTACONTABIL"));
             Movimento(item, l);
         }});
    // Set on the returned copy, so it overrides whatever declaraMovimento left; kinds 10 and 14
    // keep the default.
    t.continuaAntesDoDetalhamento = true;
    return t;
}

// GerarVencimentoEmpenho
const QString kPrefixo14 = QStringLiteral("VENCIMENTOEMPENHO (14): ");
const QString kErro14 = QStringLiteral("(14)VENCIMENTOEMPENHO - ERRO: ");

// The leading space lets callers append it directly after the units or the commitment number.
QString vencimento(const TLinhaRegistroCC& l) {
    return QStringLiteral(" VENCIMENTO ") + Data(l, QStringLiteral("DATAVENCIMENTO"));
}

QString unidades14(const TLinhaRegistroCC& l) {
    return QStringLiteral(" ORGÃO:") + l.texto("ORGAO") + QStringLiteral(" UO:") + l.texto("UO") +
           QStringLiteral(" UE:") + l.texto("UE");
}

QString empenho14(const TLinhaRegistroCC& l) {
    return l.texto("NUMEROEMPENHO") + QStringLiteral("/") + l.texto("ANOEMPENHO");
}

// Built without declaraMovimento because its messages lay out the commitment, account and units
// differently, and it adds a staging filter and a warning.
TTipoRegistroCC declaraVencimento() {
    TTipoRegistroCC t;
    DeclaraEmpenhoPorData(t, QStringLiteral("DATAVENCIMENTO"), QStringLiteral("Data de Vencimento"));
    t.tag = kCC_VencimentoEmpenho.tag;
    // Postings without a commitment number stay out of the file, each reported.
    t.estagiaSe = QStringLiteral("COALESCE(CHAR_LENGTH(G.NDOC), 0) > 0");
    t.comparaAberturaZerada = false;
    t.errosLinha = [](const TLinhaRegistroCC& l) {
        return VaziosEmpenhoPorData(l, kErro14, QStringLiteral("DATAVENCIMENTO"));
    };
    t.invertido = [](const TLinhaRegistroCC& l) {
        return kPrefixo14 + QStringLiteral("VENCIMENTO DO EMPENHO N.º ") + empenho14(l) +
               QStringLiteral(" CONTA CONTÁBIL: ") + l.texto("CONTACONTABIL") + unidades14(l) +
               vencimento(l) + QStringLiteral(" COM SALDO FINAL DE ") + l.quantia("SALDOFINAL") +
               QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    // The mismatch line names only the commitment and the due date, not the units or the account.
    t.diferente = [](const TLinhaRegistroCC& l, const QString& anterior) {
        return kPrefixo14 + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") >= EMPENHO N.º ") + empenho14(l) + vencimento(l) + QStringLiteral("!");
    };
    t.naoEncontrado = [](const TLinhaRegistroCC& l) {
        return kPrefixo14 + QStringLiteral("VENCIMENTO DO EMPENHO N.º ") + empenho14(l) + unidades14(l) +
               vencimento(l) + QStringLiteral(" COM SALDO: ") + l.quantia("SALDOINICIAL") +
               QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    t.erroGravacao = kPrefixo14 + QStringLiteral("ERRO AO GRAVAR A TABELA DE VENCIMENTO DE EMPENHO "
                                                 "(ADP_CCR_VENCIMENTOEMPENHO)!");
    // The month is ignored: unlike kind 29, the hint always points to the routine-posting menu.
    t.dicaInvertido = [](int) {
        return QStringLiteral(
            "ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO "
            "E AJUSTE DE SALDOS <VENCIMENTO DE EMPENHO>\" E EFETUE OS DEVIDOS ACERTOS");
    };
    // The court-code check runs first. RelataSemEmpenho then logs the rows that estagiaSe left
    // out, and only a result above zero queues the single warning.
    t.passoProprio = [](TConstrutorRegistroCC& c) {
        VerificaNumeros(c, kErro14, {QStringLiteral("UO"), QStringLiteral("UE")});
        // One box for all the rows left out, the rows each a line of the log.
        if (RelataSemEmpenho(c, kErro14) > 0)
            c.avisaAposEstagio(
                QStringLiteral("Existem lançamentos de restos a pagar inscritos manualmente na "
                               "abertura do diário, isso não é permitido! Verifique!"));
    };
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.VencimentoEmpenho()->Add();
        EmpenhoPorData(item, l);
        item->SetDataVencimento(Data(l, QStringLiteral("DATAVENCIMENTO")));
        item->SetContaContabil(l.texto("CONTACONTABIL"));
        Movimento(item, l);
    };
    return t;
}

} // namespace

// The three types are function-local statics built once on the first call. The loop returns the
// first one whose tag matches, and any other tag gives nullptr. The form is not used.
const TTipoRegistroCC* TiposCCMovimentoEmpenho(int tag, const TFormaCC&) {
    static const TTipoRegistroCC reforco = declaraReforco();
    static const TTipoRegistroCC anulacao = declaraAnulacao();
    static const TTipoRegistroCC vencimento_ = declaraVencimento();
    for (const TTipoRegistroCC* t : {&reforco, &anulacao, &vencimento_})
        if (t->tag == tag)
            return t;
    return nullptr;
}
