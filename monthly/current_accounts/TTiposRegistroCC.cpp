/*
 * Declares current-account record kinds 1 and 32 in full and finds the declaration for any tag.
 * Each kind is a TTipoRegistroCC holding its required columns, the keys that split accounts,
 * columns computed in SQL, row checks, message builders and item, which writes one row into the
 * XML list and uses Movimento for its balances. The two declarations are built once, in
 * function-local statics. PorTag tries these two first, then asks each group function in turn.
 * verificaCodigosAplicacao is kind 1's own step and checks the period's distinct application
 * codes.
 */
#include "monthly/current_accounts/TTiposRegistroCC.h"
#include "core/Funcoes.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "monthly/TdmMensais.h"
#include "monthly/current_accounts/TConstrutorRegistroCC.h"
#include "monthly/current_accounts/TTiposCCGrupos.h"
#include <algorithm>

namespace {

using namespace ZELTRA_CONTASCORRENTES_2023_A;

// Copies the row's six balance and movement values into the item's accounting movement element. It
// is a template, so it works with any item type that has MovimentoContabil().
template <class TItem> void Movimento(TItem* item, const TLinhaRegistroCC& l) {
    TXMLMovimentoContabil_t* m = item->MovimentoContabil();
    m->SetSaldoInicial(l.quantia("SALDOINICIAL"));
    m->SetNatInicial(l.texto("NATINICIAL"));
    m->SetMovimentoCredito(l.quantia("MOVIMENTOCREDITO"));
    m->SetMovimentoDebito(l.quantia("MOVIMENTODEBITO"));
    m->SetSaldoFinal(l.quantia("SALDOFINAL"));
    m->SetNatFinal(l.texto("NATFINAL"));
}

// ---- Kind 1: available funds by funding source and application code -----------------------------

const QString kPrefixo1 = QStringLiteral("DISPONIBILIDADE(1): ");
// Used for row messages and for the application-code checks. kTag1 is the same prefix with "ERRO
// TAG: " in front, used for values the document cannot carry.
const QString kErro1 = QStringLiteral("(1)DISPONIBILIDADEFINANCEIRA - ERRO: ");
const QString kTag1 = QStringLiteral("ERRO TAG: (1)DISPONIBILIDADEFINANCEIRA - ERRO: ");

// True only for a non-empty trimmed string of ASCII digits. For example, " 07 " is true, while "",
// "7a" and "-1" are false.
bool numerico(const QString& texto) {
    const QString t = texto.trimmed();
    return !t.isEmpty() && std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= '0' && c <= '9'; });
}

// A journal value the document cannot carry: one line naming the column and the value.
QString valorInvalido1(const QString& coluna, const QString& valor, const QString& onde) {
    // For example, ("FONGRUPO", "A1", " (UG: 3)") gives kTag1 followed by CAMPO "FONGRUPO" DO
    // DIÁRIO COM VALOR NÃO NUMÉRICO "A1" (UG: 3)!.
    return kTag1 + QStringLiteral("CAMPO \"") + coluna +
           QStringLiteral("\" DO DIÁRIO COM VALOR NÃO NUMÉRICO \"") + valor + QStringLiteral("\"") + onde +
           QStringLiteral("!");
}

// The parenthesized grouping shared by kind 1's inverted, differing and not-found messages.
QString agrupamento1(const TLinhaRegistroCC& l) {
    return QStringLiteral("(UG: ") + l.ug + QStringLiteral(", CONTA: ") + l.texto("CONTACONTABIL") +
           QStringLiteral(", FONTE: ") + l.texto("FONTERECURSOS") + QStringLiteral(", VINCULO: ") +
           l.texto("CODIGOAPLICACAO") + QStringLiteral(")");
}

// The application codes of the period's postings: each distinct code is checked once against the
// court's tables of the exercise.
void verificaCodigosAplicacao(TConstrutorRegistroCC& c) {
    TdmMensais& m = c.mensais();
    // Reads each distinct pair of group (VINGRUPO) and detail (VINCODIGO_DET, renamed VINCODIGO)
    // from the period's postings whose plan specification matches :ESPECIFIC. The pairs come back
    // ordered by group, then by detail.
    TConsulta q(m.dm().Conexao,
                QStringLiteral("SELECT DISTINCT CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO_DET VINCODIGO ") +
                    c.juncoesPeriodo() + QStringLiteral(" WHERE CONPLA_TCE.ESPECIFIC LIKE :ESPECIFIC AND ") +
                    c.condicaoPeriodo() + QStringLiteral(" ORDER BY 1,2"));
    c.liga(q);
    for (q.abre(); !q.eof(); q.proximo()) {
        const QString grupo = q.texto("VINGRUPO");
        const QString desdobro = q.texto("VINCODIGO");
        // A value the checks cannot read is reported once and the other codes go on.
        if (grupo.trimmed().isEmpty() && !desdobro.trimmed().isEmpty()) {
            m.adicionaLinhaMemo(kTag1 +
                                QStringLiteral("CAMPO \"VINGRUPO\" DO DIÁRIO VAZIO COM O DESDOBRO "
                                               "(VINCODIGO) \"") +
                                desdobro + QStringLiteral("\" PREENCHIDO!"));
            c.marcaErro();
            continue;
        }
        // A filled group that is not all digits, such as "0A1", is reported together with its
        // detail and skipped.
        if (!grupo.trimmed().isEmpty() && !numerico(grupo)) {
            m.adicionaLinhaMemo(valorInvalido1(QStringLiteral("VINGRUPO"), grupo,
                                               QStringLiteral(" (DESDOBRO: ") + desdobro + ")"));
            c.marcaErro();
            continue;
        }
        // An ErroConversao from any of the checks below is reported as a non-numeric VINCODIGO,
        // with the group shown beside it, and the loop moves on to the next pair.
        try {
            // The group and detail checks under the kind's own prefix run only when at least one
            // part is non-blank. The group check after this block runs for every pair, including
            // one with both parts blank, and uses its own message.
            if (!(grupo.trimmed() + desdobro.trimmed()).isEmpty()) {
                if (!m.VERIFICA_CODIGO_APLICACAO(grupo, kErro1))
                    c.marcaErro();
                if (!m.VERIFICA_DESDOBRO_CODIGO_APLICACAO(grupo, desdobro, kErro1))
                    c.marcaErro();
            }
            if (!m.VERIFICA_CODIGO_APLICACAO(
                    grupo, QStringLiteral("ERRO: MÓDULO CONTAS - CÓDIGO DE APLICAÇÃO INVÁLIDO")))
                c.marcaErro();
        } catch (const ErroConversao&) {
            m.adicionaLinhaMemo(valorInvalido1(QStringLiteral("VINCODIGO"), desdobro,
                                               QStringLiteral(" (VINGRUPO: ") + grupo + ")"));
            c.marcaErro();
        }
    }
}

TTipoRegistroCC declaraDisponibilidade() {
    TTipoRegistroCC t;
    t.tag = kCC_DisponibilidadeFinanceira.tag;
    t.brancoTituloErro = true;
    t.textosIECurtos = true;
    t.obrigatorias = {{"VINGRUPO", "VINGRUPO", "Grupo do Código de Aplicação"},
                      {"VINCODIGO_DET", "VINCODIGO", "Desdobro do Código de Aplicação"},
                      {"FONGRUPO", "FONGRUPO", "Fonte de Recurso"},
                      {"BALCO", "BALCO", "Código do Plano de Contas"},
                      {"UG", "UG", "Unidade Gestora"}};
    // The accounts split on source, group and detail. VINCODIGO_DET is carried under the name
    // VINCODIGO.
    t.chaves = {{"FONGRUPO", "FONGRUPO"}, {"VINGRUPO", "VINGRUPO"}, {"VINCODIGO_DET", "VINCODIGO"}};
    // The source as an integer with at least two digits, read as text so a longer number is never cut and a
    // value that is no number is stored as it stands and reported by the row check.
    t.colunas = {{"FONTERECURSOS", "CASE WHEN TRIM(COALESCE(G.FONGRUPO, '')) = '' THEN NULL "
                                   "WHEN TRIM(G.FONGRUPO) SIMILAR TO '[0-9]+' THEN "
                                   "CASE WHEN CHAR_LENGTH(TRIM(LEADING '0' FROM TRIM(G.FONGRUPO))) < 2 "
                                   "THEN LPAD(TRIM(LEADING '0' FROM TRIM(G.FONGRUPO)), 2, '0') "
                                   "ELSE TRIM(LEADING '0' FROM TRIM(G.FONGRUPO)) END "
                                   "ELSE TRIM(G.FONGRUPO) END"},
                 {"CODIGOAPLICACAO",
                  "CASE WHEN G.VINGRUPO = '001' THEN '1100000' WHEN TRIM(COALESCE(G.VINGRUPO, '') || "
                  "COALESCE(G.VINCODIGO, '')) = '' THEN NULL ELSE COALESCE(G.VINGRUPO, '') || "
                  "TRIM(COALESCE(G.VINCODIGO, '')) END"}};
    t.ordenaPorConta = true;
    t.linhaDetalhamento = [](const TLinhaRegistroCC& l) {
        return QStringLiteral("CONTA CORRENTE: UG: ") + l.ug + QStringLiteral("; CONTA CONTABIL: ") +
               l.texto("BALCO") + QStringLiteral("; FONTE: ") + l.texto("FONGRUPO") +
               QStringLiteral("; VINCULO: ") + l.texto("VINGRUPO") + QStringLiteral(".") +
               l.texto("VINCODIGO");
    };
    // A blank source is reported without failing the kind's row.
    t.avisosPrimeiro = true;
    // The month argument is not used here. A blank source gives exactly one warning line, and a
    // filled source gives none.
    t.avisosLinha = [](const TLinhaRegistroCC& l, int) {
        return l.vazio("FONTERECURSOS")
                   ? QStringList{kErro1 + QStringLiteral("CAMPO \"FONGRUPO\" DO DIÁRIO NÃO PODE SER VAZIO")}
                   : QStringList{};
    };
    // A filled non-numeric source, kept as it stands by the SQL CASE, gets the invalid-value line,
    // while a blank source is left to the warning. An empty code adds a second line, so one row
    // can report both.
    t.errosLinha = [](const TLinhaRegistroCC& l) {
        QStringList erros;
        if (!l.vazio("FONTERECURSOS") && !numerico(l.texto("FONTERECURSOS")))
            erros << valorInvalido1(QStringLiteral("FONGRUPO"), l.texto("FONTERECURSOS"),
                                    QStringLiteral(" (UG: ") + l.ug + QStringLiteral(", CONTA: ") +
                                        l.texto("CONTACONTABIL") + QStringLiteral(")"));
        if (l.vazio("CODIGOAPLICACAO"))
            erros << kErro1 + QStringLiteral(
                                  "CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO");
        return erros;
    };
    t.invertido = [](const TLinhaRegistroCC& l) {
        return kPrefixo1 + QStringLiteral("AGRUPAMENTO ") + agrupamento1(l) +
               QStringLiteral(" COM SALDO FINAL DE ") + l.quantia("SALDOFINAL") +
               QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    t.diferente = [](const TLinhaRegistroCC& l, const QString& anterior) {
        return kPrefixo1 + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") ") + agrupamento1(l) + QStringLiteral("!");
    };
    t.naoEncontrado = [](const TLinhaRegistroCC& l) {
        return kPrefixo1 + QStringLiteral("AGRUPAMENTO ") + agrupamento1(l) + QStringLiteral(" COM SALDO: ") +
               l.quantia("SALDOINICIAL") + QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    t.erroGravacao =
        kPrefixo1 + QStringLiteral("ERRO AO GRAVAR A TABELA DE DISPONIBILIDADE (ADP_CCR_DISPONIBILIDADE)!");
    // Months 13 and above point to the final-posting menu. Months 1 to 12 point to the routine
    // menus.
    t.dicaInvertido = [](int mes) {
        return mes >= 13
                   ? QStringLiteral(
                         "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO FINAL > "
                         "VERIFICAÇÃO E AJUSTE DE SALDOS <DISPONIBILIDADE FINANCEIRA 82111>\"  E EFETUE OS "
                         "DEVIDOS ACERTOS")
                   : QStringLiteral(
                         "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > "
                         "VERIFICAÇÃO E AJUSTE DE SALDOS <DISPONIBILIDADE FINANCEIRA 82111>\" E/OU "
                         "\"LANÇAMENTO ROTINA > VERIFICAÇÃO E AJUSTE DE SALDOS <DISPONIBILIDADE FINANCEIRA "
                         "SUPERÁVIT>\" E EFETUE OS DEVIDOS ACERTOS");
    };
    // Kind 1's own step runs the period-wide application-code check above.
    t.passoProprio = verificaCodigosAplicacao;
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        TXMLCC_DisponibilidadeFinanceira_t* item = cc.DisponibilidadeFinanceira()->Add();
        item->SetEntidade(l.valores.value("ENTIDADE_ZELTRA").toInt());
        item->SetFonteRecursos(l.texto("FONTERECURSOS"));
        // The code element is written only for a non-empty code, so a row with a NULL code carries
        // none.
        if (!l.vazio("CODIGOAPLICACAO"))
            item->SetCodigoAplicacao(CopiaTexto(l.texto("CODIGOAPLICACAO")));
        item->SetContaContabil(l.texto("CONTACONTABIL"));
        Movimento(item, l);
    };
    return t;
}

// ---- Kind 32: transfers by granting body ----------------------------------------------------------

const QString kPrefixo32 = QStringLiteral("ORGAOCONCESSOR(32): ");

// Together with conta32, this builds the row identity shared by kind 32's messages.
QString chave32(const TLinhaRegistroCC& l) {
    return QStringLiteral("ORGÃO CONCESSOR >= ORGÃO: ") + l.texto("ORGAO");
}

QString conta32(const TLinhaRegistroCC& l) {
    return QStringLiteral(", CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
           QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN");
}

TTipoRegistroCC declaraOrgaoConcessor() {
    TTipoRegistroCC t;
    t.tag = kCC_OrgaoConcessor.tag;
    t.obrigatorias = {{"ORGAOCONCESSOR", "ORGAOCONCESSOR", "Orgão Concessor"},
                      {"BALCO", "BALCO", "Código do Plano de Contas"},
                      {"UG", "UG", "Unidade Gestora"}};
    t.chaves = {{"ORGAOCONCESSOR", "ORGAOCONCESSOR"}};
    // The body is trimmed and turned into an integer. A blank body becomes NULL through NULLIF,
    // and errosLinha then reports it as empty.
    t.colunas = {{"ORGAO", "CAST(NULLIF(TRIM(G.ORGAOCONCESSOR), '') AS INTEGER)"}};
    t.linhaDetalhamento = [](const TLinhaRegistroCC& l) {
        return QStringLiteral("CONTA CORRENTE: UG: ") + l.ug + QStringLiteral("; CONTA CONTÁBIL: ") +
               l.texto("BALCO") + QStringLiteral("; ORGÃO CONCESSOR: ") + l.texto("ORGAOCONCESSOR");
    };
    t.errosLinha = [](const TLinhaRegistroCC& l) {
        QStringList erros;
        if (l.vazio("ORGAO"))
            erros << QStringLiteral(
                "(32)ORGÃOCONCESSOR - ERRO: CAMPO \"ORGAOCONCESSOR\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!");
        return erros;
    };
    t.invertido = [](const TLinhaRegistroCC& l) {
        return kPrefixo32 + chave32(l) + conta32(l) + QStringLiteral(" COM SALDO FINAL DE ") +
               l.quantia("SALDOFINAL") + QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    t.diferente = [](const TLinhaRegistroCC& l, const QString& anterior) {
        return kPrefixo32 + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") PARA O ") + chave32(l) + conta32(l) + QStringLiteral("!");
    };
    t.naoEncontrado = [](const TLinhaRegistroCC& l) {
        return kPrefixo32 + chave32(l) + conta32(l) + QStringLiteral(" COM SALDO DE ") +
               l.quantia("SALDOINICIAL") + QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    t.erroGravacao =
        kPrefixo32 + QStringLiteral("ERRO AO GRAVAR A TABELA DE ORGÃO CONCESSOR (ADP_CCR_ORGAOCONCESSOR)!");
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        TXMLCC_OrgaoConcessor_t* item = cc.OrgaoConcessor()->Add();
        item->SetEntidade(l.valores.value("ENTIDADE_ZELTRA").toInt());
        item->SetOrgao(l.valores.value("ORGAO").toInt()); // an empty body gives 0
        item->SetContaContabil(l.texto("CONTACONTABIL"));
        Movimento(item, l);
    };
    return t;
}

} // namespace

// Built on the first call; every later call returns the same object.
const TTipoRegistroCC& TTiposRegistroCC::DisponibilidadeFinanceira() {
    static const TTipoRegistroCC t = declaraDisponibilidade();
    return t;
}

const TTipoRegistroCC& TTiposRegistroCC::OrgaoConcessor() {
    static const TTipoRegistroCC t = declaraOrgaoConcessor();
    return t;
}

// Kinds 1 and 32 are checked before the groups, and the groups are asked in the listed order. The
// first non-null answer wins, so if two groups claim a tag, the earlier one is used. The form
// flags are passed to each group, and nullptr means no declaration answered the tag.
const TTipoRegistroCC* TTiposRegistroCC::PorTag(int tag, const TFormaCC& forma) {
    for (const TTipoRegistroCC* t : {&DisponibilidadeFinanceira(), &OrgaoConcessor()})
        if (t->tag == tag)
            return t;
    for (auto grupo :
         {TiposCCDisponibilidade, TiposCCReceita, TiposCCOrcamento, TiposCCEmpenho, TiposCCMovimentoEmpenho,
          TiposCCCronograma, TiposCCRestosPagar, TiposCCArrecadacao, TiposCCAdiantamento, TiposCCDotacao,
          TiposCCConvenio, TiposCCContrato, TiposCCEmpenhoEmitido, TiposCCOrgaoRecebedor,
          TiposCCTransfPrevidenciaria, TiposCCCronogramas, TiposCCAntecipacaoReceita, TiposCCContrapartida,
          TiposCCContratosGestao})
        if (const TTipoRegistroCC* t = grupo(tag, forma))
            return t;
    return nullptr;
}
