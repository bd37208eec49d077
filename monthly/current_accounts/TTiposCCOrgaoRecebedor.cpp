// Record kind 30, transfers by receiving body: one row per receiving body, counterpart account and its
// nature, posting date and account. The counterpart natures are filled in before the staging.
#include "monthly/current_accounts/TContrapartidasCC.h"
#include "monthly/current_accounts/TPassosCC.h"
#include "monthly/current_accounts/TTiposCCGrupos.h"
#include <QDate>

namespace {

using namespace ZELTRA_CONTASCORRENTES_2023_A;
using namespace PassosCC;

const QString kPrefixo30 = QStringLiteral("ORGAORECEBEDOR(30): ");
const QString kErro30 = QStringLiteral("(30)ORGÃRECEBEDOR - ERRO: ");

// Builds the message for an empty required field by quoting the field name between the kind 30
// error prefix and a fixed tail; for example, vazio30("ORGAORECEBEDOR") yields the kErro30 text
// followed by CAMPO "ORGAORECEBEDOR" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!.
QString vazio30(const char* campo) {
    return kErro30 + QStringLiteral("CAMPO \"") + QString::fromUtf8(campo) +
           QStringLiteral("\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!");
}

// Fills the kind 30 descriptor once; TiposCCOrgaoRecebedor keeps the result in a function-local
// static, so these lambdas are built only on the first lookup.
TTipoRegistroCC declaraOrgaoRecebedor() {
    TTipoRegistroCC t;
    t.tag = kCC_OrgaoRecebedor.tag;
    t.obrigatorias = {{"ORGAORECEBEDOR", "ORGAORECEBEDOR", "Orgão Recebedor"},
                      {"BALCO", "BALCO", "Código do Plano de Contas"},
                      {"BALCOC", "BALCOC", "Contrapartida"},
                      {"DATA_XML", "DATA_XML", "Data de Referência"},
                      {"UG", "UG", "Unidade Gestora"}};
    // Each key pairs an expression with the name it is read under; the counterpart nature is
    // grouped as BALCOC_NAT, which is why the columns below read G.BALCOC_NAT, and the value must
    // already exist when the keys are read, hence PreparaContrapartidas in antesEstagio.
    t.chaves = {{"ORGAORECEBEDOR", "ORGAORECEBEDOR"},
                {"BALCOC", "BALCOC"},
                {"NATCONTRAPARTIDA", "BALCOC_NAT"},
                {"DATA_XML", "DATA_XML"}};
    // Output columns are computed over the grouped rows aliased G; the body is turned into an
    // integer by SqlInteiro and the posting date is cast to a ten-character text, the form
    // DATALANCAMENTO is later written with.
    t.colunas = {{"ORGAO", SqlInteiro("G.ORGAORECEBEDOR")},
                 {"CONTRAPARTIDA", SqlTexto("G.BALCOC")},
                 {"NATCONTRAPARTIDA", SqlTexto("G.BALCOC_NAT")},
                 {"DATALANCAMENTO", "CAST(G.DATA_XML AS VARCHAR(10))"}};
    // A null DATA_XML leaves the date part blank instead of converting it, so the detail line can
    // still be shown for a posting without a date.
    t.linhaDetalhamento = [](const TLinhaRegistroCC& l) {
        const QVariant data = l.valores.value("DATA_XML");
        return QStringLiteral("CONTA CORRENTE: UG: ") + l.ug + QStringLiteral("; CONTA CONTÁBIL: ") +
               l.texto("BALCO") + QStringLiteral("; ORGÃO RECEBEDOR: ") + l.texto("ORGAORECEBEDOR") +
               QStringLiteral("; CONTRAPARTIDA: ") + l.texto("BALCOC") +
               QStringLiteral("; DATA LANÇAMENTO: ") +
               (data.isNull() ? QString() : data.toDate().toString(QStringLiteral("dd/MM/yyyy")));
    };
    // Vazios is given the output column names, not the journal fields, paired with the message for
    // each; every listed column found empty on the line adds its message to the returned list.
    t.errosLinha = [](const TLinhaRegistroCC& l) {
        return Vazios(l, {{"ORGAO", vazio30("ORGAORECEBEDOR")},
                          {"CONTRAPARTIDA", vazio30("CONTRAPARTIDA")},
                          {"NATCONTRAPARTIDA", vazio30("NATUREZA CONTRAPARTIDA")},
                          {"DATALANCAMENTO", vazio30("DATA LANÇAMENTO (DATA_XML)")}});
    };
    // The inverted, differing and not-found messages all read the output column names, plus
    // CONTACONTABIL, ENTIDADE_QORN and the balances, none of which this descriptor declares
    // itself.
    t.invertido = [](const TLinhaRegistroCC& l) {
        return kPrefixo30 + QStringLiteral("ORGÃO RECEBEDOR >= ORGÃO ZELTRA: ") + l.texto("ORGAO") +
               QStringLiteral(", CONTA CONTRAPARTIDA: ") + l.texto("CONTRAPARTIDA") +
               QStringLiteral(", NATUREZA CONTRAPARTIDA: ") + l.texto("NATCONTRAPARTIDA") +
               QStringLiteral(", DATA LANÇAMENTO: ") + l.texto("DATALANCAMENTO") +
               QStringLiteral(", CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
               QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN") +
               QStringLiteral(" COM SALDO FINAL DE ") + l.quantia("SALDOFINAL") +
               QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    t.diferente = [](const TLinhaRegistroCC& l, const QString& anterior) {
        return kPrefixo30 + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") PARA O ORGÃO RECEBEDOR >= ORGÃO ZELTRA: ") + l.texto("ORGAO") +
               QStringLiteral(", CONTA CONTRAPARTIDA: ") + l.texto("CONTRAPARTIDA") +
               QStringLiteral(", NAT CONTRAPARTIDA: ") + l.texto("NATCONTRAPARTIDA") +
               QStringLiteral(", DATA LANÇAMENTO: ") + l.texto("DATALANCAMENTO") +
               QStringLiteral(", CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
               QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN") + QStringLiteral("!");
    };
    t.naoEncontrado = [](const TLinhaRegistroCC& l) {
        return kPrefixo30 + QStringLiteral("ORGÃO RECEBEDOR >= ORGÃO ZELTRA: ") + l.texto("ORGAO") +
               QStringLiteral(", CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
               QStringLiteral(", CONTRAPARTIDA: ") + l.texto("CONTRAPARTIDA") +
               QStringLiteral(", NAT CONTRAPARTIDA: ") + l.texto("NATCONTRAPARTIDA") +
               QStringLiteral(", DATA LANÇAMENTO: ") + l.texto("DATALANCAMENTO") +
               QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN") +
               QStringLiteral(" COM SALDO DE ") + l.quantia("SALDOINICIAL") +
               QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    t.erroGravacao =
        kPrefixo30 + QStringLiteral("ERRO AO GRAVAR A TABELA DE ORGÃO RECEBEDOR (ADP_CCR_ORGAORECEBEDOR)!");
    // The counterpart natures must be filled before staging, since both the NATCONTRAPARTIDA key
    // and column read BALCOC_NAT.
    t.antesEstagio = PreparaContrapartidas;
    t.passoProprio = [](TConstrutorRegistroCC& c) {
        // Only the receiving body is checked as a number, and any error it reports carries the
        // kind 30 error prefix.
        VerificaNumeros(c, kErro30, {QStringLiteral("ORGAORECEBEDOR")});
    };
    // Appends one XML entry per line; the counterpart nature goes into the posting-type code, and
    // Movimento adds the line's amounts to the same entry.
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.OrgaoRecebedor()->Add();
        item->SetEntidade(l.valores.value("ENTIDADE_ZELTRA").toInt());
        item->SetOrgao(l.valores.value("ORGAO").toInt());
        item->SetContrapartidaVP(l.texto("CONTRAPARTIDA"));
        item->SetCodigoTipoLancamento(l.texto("NATCONTRAPARTIDA"));
        item->SetDataLancamento(l.texto("DATALANCAMENTO"));
        item->SetContaContabil(l.texto("CONTACONTABIL"));
        Movimento(item, l);
    };
    return t;
}

} // namespace

// Returns the kind 30 descriptor only for its own tag and null for any other, so the caller can
// try another group; the form argument plays no part in the choice.
const TTipoRegistroCC* TiposCCOrgaoRecebedor(int tag, const TFormaCC&) {
    static const TTipoRegistroCC GerarOrgaoRecebedor = declaraOrgaoRecebedor();
    return tag == GerarOrgaoRecebedor.tag ? &GerarOrgaoRecebedor : nullptr;
}
