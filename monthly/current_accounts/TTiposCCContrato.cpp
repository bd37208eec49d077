// Record kind 25, contracts: one row per contract and creditor of the journal.
#include "monthly/current_accounts/TConstrutorRegistroCC.h"
#include "monthly/current_accounts/TPassosCC.h"
#include "monthly/current_accounts/TTiposCCGrupos.h"

namespace {

using namespace ZELTRA_CONTASCORRENTES_2023_A;
using namespace PassosCC;

// Declares record kind 25 once and returns it from TiposCCContrato when asked for its tag. The
// staging turns the journal's contract number and year and the supplier's type and identifier into
// NUMEROCONTRATO, ANOCONTRATO, TIPOCREDOR and NUMEROCREDOR. contrato() shapes these into the
// description shared by the inverted, differing and not-found messages. errosLinha and errosItem
// check the same staged columns, and kErro25 opens each empty-field line.
const QString kErro25 = QStringLiteral("(25)CONTRATOS - ERRO: ");

// Writes the number and year joined by a slash, then the creditor type and number, the account and
// the entity. This way all three balance messages name a contract in the same words.
QString contrato(const TLinhaRegistroCC& l) {
    return QStringLiteral("CONTRATO >= NUMERO: ") + l.texto("NUMEROCONTRATO") + QStringLiteral("/") +
           l.texto("ANOCONTRATO") + QStringLiteral(", TIPO CREDOR: ") + l.texto("TIPOCREDOR") +
           QStringLiteral(", NUMERO CREDOR: ") + l.texto("NUMEROCREDOR") +
           QStringLiteral(", CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
           QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN");
}

TTipoRegistroCC declaraContratos() {
    TTipoRegistroCC t;
    t.tag = kCC_Contratos.tag;
    t.obrigatorias = {{"NUMCONTRATO", "NUMCONTRATO", "Número do Contrato"},
                      {"ANO_CONTRATO", "ANO_CONTRATO", "Ano do Contrato"},
                      {"FORN_TIPO", "FORN_TIPO", "Tipo do Fornecedor"},
                      {"FORN_IDENT", "FORN_IDENT", "Número do Fornecedor"},
                      {"BALCO", "BALCO", "Código do Plano de Contas"},
                      {"UG", "UG", "Unidade Gestora"}};
    // The key is the four contract and supplier fields. BALCO and UG are required but are not part
    // of the key.
    t.chaves = {{"NUMCONTRATO", "NUMCONTRATO"},
                {"ANO_CONTRATO", "ANO_CONTRATO"},
                {"FORN_TIPO", "FORN_TIPO"},
                {"FORN_IDENT", "FORN_IDENT"}};
    // TIPOCREDOR goes through SqlDoisDigitos, while the other three columns are staged as plain
    // text.
    t.colunas = {{"NUMEROCREDOR", SqlTexto("G.FORN_IDENT")},
                 {"TIPOCREDOR", SqlDoisDigitos("G.FORN_TIPO")},
                 {"NUMEROCONTRATO", SqlTexto("G.NUMCONTRATO")},
                 {"ANOCONTRATO", SqlTexto("G.ANO_CONTRATO")}};
    t.linhaDetalhamento = [](const TLinhaRegistroCC& l) {
        return QStringLiteral("CONTA CORRENTE: UG: ") + l.ug + QStringLiteral("; CONTA CONTÁBIL: ") +
               l.texto("BALCO") + QStringLiteral("; CONTRATO: ") + l.texto("NUMCONTRATO") +
               QStringLiteral("; ANO: ") + l.texto("ANO_CONTRATO") + QStringLiteral("; TIPO FORNEC.: ") +
               l.texto("FORN_TIPO") + QStringLiteral("; FORNEC.: ") + l.texto("FORN_IDENT");
    };
    t.errosLinha = [](const TLinhaRegistroCC& l) {
        auto vazio = [](const char* campo) {
            return kErro25 + QStringLiteral("CAMPO \"") + QString::fromUtf8(campo) +
                   QStringLiteral("\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!");
        };
        // The pairs follow the order of colunas, and each names the journal field its column was
        // read from.
        return Vazios(l, {{"NUMEROCREDOR", vazio("FORN_IDENT")},
                          {"TIPOCREDOR", vazio("FORN_TIPO")},
                          {"NUMEROCONTRATO", vazio("NUMCONTRATO")},
                          {"ANOCONTRATO", vazio("ANO_CONTRATO")}});
    };
    t.invertido = [](const TLinhaRegistroCC& l) {
        return QStringLiteral("CONTRATO(25): ") + contrato(l) + QStringLiteral(" COM SALDO FINAL DE ") +
               l.quantia("SALDOFINAL") + QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    t.diferente = [](const TLinhaRegistroCC& l, const QString& anterior) {
        return QStringLiteral("CONTRATOS(25): SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") PARA O ") + contrato(l) + QStringLiteral("!");
    };
    t.naoEncontrado = [](const TLinhaRegistroCC& l) {
        return QStringLiteral("CONTRATO(25): ") + contrato(l) + QStringLiteral(" COM SALDO DE ") +
               l.quantia("SALDOINICIAL") + QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    t.erroGravacao =
        QStringLiteral("CONTRATO(25): ERRO AO GRAVAR A TABELA DE CONTRATOS (ADP_CCR_CONTRATOS)!");
    // mes picks the menu path: 13 or above gives the final-entry menu. Month 12 points to
    // LANÇAMENTO ROTINA and month 13 to LANÇAMENTO FINAL.
    t.dicaInvertido = [](int mes) {
        return QStringLiteral("SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"") +
               (mes >= 13 ? QStringLiteral("LANÇAMENTO FINAL") : QStringLiteral("LANÇAMENTO ROTINA")) +
               QStringLiteral(" > VERIFICAÇÃO E AJUSTE DE SALDOS <CONTRATOS>\" E EFETUE OS DEVIDOS ACERTOS");
    };
    // Credor and NumeroContrato fill the nested parts from the staged columns, then the account
    // and Movimento complete the element. A null or non-numeric entity value becomes 0.
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.Contratos()->Add();
        item->SetEntidade(l.valores.value("ENTIDADE_ZELTRA").toInt());
        Credor(item->Credor(), l.texto("TIPOCREDOR"), l.texto("NUMEROCREDOR"));
        NumeroContrato(item->NumeroContrato(), l);
        item->SetContaContabil(l.texto("CONTACONTABIL"));
        Movimento(item, l);
    };
    // Every stored row written, also another entity's of the joint package, needs its contract number.
    t.errosItem = [](const TLinhaRegistroCC& l) {
        // Yields the message followed by an empty string when NUMEROCONTRATO is empty, and an
        // empty list otherwise.
        return l.vazio("NUMEROCONTRATO")
                   ? QStringList{QStringLiteral("ERRO: NÚMERO DO CONTRATO NÃO ENCONTRADO NA TABELA DE "
                                                "CONTRATOS DAS ENTIDADES!!!"),
                                 QString()}
                   : QStringList{};
    };
    return t;
}

} // namespace

// Follows the same pattern as the other kinds: one static descriptor built on the first call, its
// address for a matching tag and nullptr otherwise. TFormaCC is unused.
const TTipoRegistroCC* TiposCCContrato(int tag, const TFormaCC&) {
    static const TTipoRegistroCC contratos = declaraContratos();
    return tag == contratos.tag ? &contratos : nullptr;
}
