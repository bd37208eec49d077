// Record kind 36, counterparts of equity variations: one row per counterpart account and its nature,
// posting date and account. The counterpart natures are filled in before the staging.
#include "monthly/current_accounts/TContrapartidasCC.h"
#include "monthly/current_accounts/TPassosCC.h"
#include "monthly/current_accounts/TTiposCCGrupos.h"
#include <QDate>

namespace {

using namespace ZELTRA_CONTASCORRENTES_2023_A;
using namespace PassosCC;

// Declares record kind 36 once as a TTipoRegistroCC and hands it out through TiposCCContrapartida.
// The descriptor holds the required journal fields, the key, the staged columns and the message
// builders. The staging reads G.BALCOC, G.BALCOC_NAT and G.DATA_XML into CONTRAPARTIDA,
// NATCONTRAPARTIDA and DATALANCAMENTO, and each lambda reads those names back from a
// TLinhaRegistroCC. Three prefixes keep the messages apart: kPrefixo36 opens the inverted-balance
// line, kAnterior36 opens the lines that compare against the previous XML, and kErro36 opens the
// empty-field lines.
const QString kPrefixo36 = QStringLiteral("CONTRAPARTIDAVP(36): ");
const QString kAnterior36 = QStringLiteral("(36)CONTRAPARTIDAVP: ");
const QString kErro36 = QStringLiteral("(36)CONTRAPARTIDAVP - ERRO: ");

// Builds the empty-field line for one journal field. For example, vazio36("CONTRAPARTIDA") yields
// the kErro36 prefix, then the quoted field name, then the fixed closing text.
QString vazio36(const char* campo) {
    return kErro36 + QStringLiteral("CAMPO \"") + QString::fromUtf8(campo) +
           QStringLiteral("\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!");
}

TTipoRegistroCC declaraContrapartida() {
    TTipoRegistroCC t;
    t.tag = kCC_ContrapartidaVariacoesPatrimoniais.tag;
    // Its zero-total listing names the kind apart.
    t.tituloDetalhamentoProprio = QStringLiteral("ERRO TAG: (36)CONTRAPARTIDA VP ");
    t.obrigatorias = {{"BALCO", "BALCO", "Código do Plano de Contas"},
                      {"BALCOC", "BALCOC", "Contrapartida"},
                      {"DATA_XML", "DATA_XML", "Data de Referência"},
                      {"UG", "UG", "Unidade Gestora"}};
    t.chaves = {{"BALCOC", "BALCOC"}, {"NATCONTRAPARTIDA", "BALCOC_NAT"}, {"DATA_XML", "DATA_XML"}};
    // DATALANCAMENTO is cast in SQL to text of at most ten characters, so item and the messages
    // copy it with texto instead of formatting a date.
    t.colunas = {{"CONTRAPARTIDA", SqlTexto("G.BALCOC")},
                 {"NATCONTRAPARTIDA", SqlTexto("G.BALCOC_NAT")},
                 {"DATALANCAMENTO", "CAST(G.DATA_XML AS VARCHAR(10))"}};
    // Reads the raw DATA_XML value rather than the staged column and writes it as
    // day/month/four-digit year. A null date leaves that part empty.
    t.linhaDetalhamento = [](const TLinhaRegistroCC& l) {
        const QVariant data = l.valores.value("DATA_XML");
        return QStringLiteral("CONTA CORRENTE: UG: ") + l.ug + QStringLiteral("; CONTA CONTÁBIL: ") +
               l.texto("BALCO") + QStringLiteral("; CONTRAPARTIDA: ") + l.texto("BALCOC") +
               QStringLiteral("; DATA LANÇAMENTO: ") +
               (data.isNull() ? QString() : data.toDate().toString(QStringLiteral("dd/MM/yyyy")));
    };
    t.errosLinha = [](const TLinhaRegistroCC& l) {
        // Pairs each staged column with the message for the journal field it came from. The
        // NATCONTRAPARTIDA check names the counterpart's nature, not its account.
        return Vazios(l, {{"CONTRAPARTIDA", vazio36("CONTRAPARTIDA")},
                          {"NATCONTRAPARTIDA", vazio36("NATUREZA CONTRAPARTIDA")},
                          {"DATALANCAMENTO", vazio36("DATA LANÇAMENTO (DATA_XML)")}});
    };
    // Besides the three staged columns, this also reads the accounting account, the entity and
    // SALDOFINAL, none of which this kind declares in colunas.
    t.invertido = [](const TLinhaRegistroCC& l) {
        return kPrefixo36 + QStringLiteral("CONTA CONTRAPARTIDA: ") + l.texto("CONTRAPARTIDA") +
               QStringLiteral(", NATUREZA CONTRAPARTIDA: ") + l.texto("NATCONTRAPARTIDA") +
               QStringLiteral(", DATA LANÇAMENTO: ") + l.texto("DATALANCAMENTO") +
               QStringLiteral(", CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
               QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN") +
               QStringLiteral(" COM SALDO FINAL DE ") + l.quantia("SALDOFINAL") +
               QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    // anterior is the balance text from the previous XML, supplied by the caller. It is placed
    // first, with the row's SALDOINICIAL after it for comparison.
    t.diferente = [](const TLinhaRegistroCC& l, const QString& anterior) {
        return kAnterior36 + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") PARA A CONTA CONTRAPARTIDA: ") + l.texto("CONTRAPARTIDA") +
               QStringLiteral(", NAT CONTRAPARTIDA: ") + l.texto("NATCONTRAPARTIDA") +
               QStringLiteral(", DATA LANÇAMENTO: ") + l.texto("DATALANCAMENTO") +
               QStringLiteral(", CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
               QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN") + QStringLiteral("!");
    };
    t.naoEncontrado = [](const TLinhaRegistroCC& l) {
        return kAnterior36 + QStringLiteral("CONTRAPARTIDA VP >= CONTA CONTABIL: ") +
               l.texto("CONTACONTABIL") + QStringLiteral(", CONTRAPARTIDA: ") + l.texto("CONTRAPARTIDA") +
               QStringLiteral(", NAT CONTRAPARTIDA: ") + l.texto("NATCONTRAPARTIDA") +
               QStringLiteral(", DATA LANÇAMENTO: ") + l.texto("DATALANCAMENTO") +
               QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN") +
               QStringLiteral(" COM SALDO DE ") + l.quantia("SALDOINICIAL") +
               QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    t.erroGravacao = QStringLiteral(
        "CONTRAPARTIDA VP(36): ERRO AO GRAVAR A TABELA DE CONTRAPARTIDA VP(ADP_CCR_CONTRAPARTIDA)!");
    // Registered as the before-staging hook, so the BALCOC_NAT values read by both the key and the
    // NATCONTRAPARTIDA column are in place when the query runs.
    t.antesEstagio = PreparaContrapartidas;
    // Appends one element to the counterpart list of cc. The nature goes into
    // SetCodigoTipoLancamento, and a null or non-numeric entity value becomes 0 through
    // QVariant::toInt.
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.ContrapartidaVariacoesPatrimoniais()->Add();
        item->SetEntidade(l.valores.value("ENTIDADE_ZELTRA").toInt());
        item->SetContrapartidaVP(l.texto("CONTRAPARTIDA"));
        item->SetCodigoTipoLancamento(l.texto("NATCONTRAPARTIDA"));
        item->SetDataLancamento(l.texto("DATALANCAMENTO"));
        item->SetContaContabil(l.texto("CONTACONTABIL"));
        Movimento(item, l);
    };
    return t;
}

} // namespace

// Builds the descriptor once, on the first call, as a function-local static. Returns its address
// when tag equals kCC_ContrapartidaVariacoesPatrimoniais.tag and nullptr for any other tag; the
// TFormaCC argument is not used.
const TTipoRegistroCC* TiposCCContrapartida(int tag, const TFormaCC&) {
    static const TTipoRegistroCC GerarContrapartidaVariacoesPatrimoniais = declaraContrapartida();
    return tag == GerarContrapartidaVariacoesPatrimoniais.tag ? &GerarContrapartidaVariacoesPatrimoniais
                                                              : nullptr;
}
