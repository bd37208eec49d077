// Record kinds 2 (bank domicile) and 3 (creditor and supplier).
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "monthly/TdmMensais.h"
#include "monthly/current_accounts/TConstrutorRegistroCC.h"
#include "monthly/current_accounts/TPassosCC.h"
#include "monthly/current_accounts/TTiposCCGrupos.h"

namespace {

using namespace ZELTRA_CONTASCORRENTES_2023_A;
using namespace PassosCC;

// Month 13 or above points to the final-posting menu and any lower month to the routine one; for
// example, mes 12 gives "LANÇAMENTO ROTINA" and mes 13 gives "LANÇAMENTO FINAL".
QString dicaSaldos(int mes, const QString& opcao) {
    return QStringLiteral("SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"") +
           (mes >= 13 ? QStringLiteral("LANÇAMENTO FINAL") : QStringLiteral("LANÇAMENTO ROTINA")) +
           QStringLiteral(" > VERIFICAÇÃO E AJUSTE DE SALDOS <") + opcao +
           QStringLiteral(">\" E EFETUE OS DEVIDOS ACERTOS");
}

// ---- Kind 2: bank domicile --------------------------------------------------------------------------

const QString kPrefixo2 = QStringLiteral("DOMICILIOBANCARIO(2): ");
// Used for the field messages and for the application-code check. The invalid-bank message in
// verificaBancos spells the same text out literally.
const QString kErro2 = QStringLiteral("(2)DOMICILIOBANCARIO - ERRO: ");

// Reads only output columns, shared by the inverted, different and not-found messages.
QString domicilio2(const TLinhaRegistroCC& l) {
    return QStringLiteral("DOMICILIO BANCÁRIO >= BANCO: ") + l.texto("CODIGOBANCO") +
           QStringLiteral(", AGENCIA: ") + l.texto("CODIGOAGENCIA") + QStringLiteral(", CONTA CORRENTE: ") +
           l.texto("CONTACORRENTE") + QStringLiteral(", FONTE GRUPO: ") + l.texto("FONTERECURSOS") +
           QStringLiteral(", CÓDIGO DE APLICAÇÃO: ") + l.texto("CODIGOAPLICACAO") +
           QStringLiteral(", CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
           QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN");
}

// Each staged row's bank through the list of banks; a rejected code is logged and left out of the row.
void verificaBancos(TConstrutorRegistroCC& c) {
    // The first pass reads this month's staged rows by CODIGO and only collects the keys of
    // rejected banks. The updates run after the query is closed, so no row is changed while the
    // cursor over the same table is open.
    TdmMensais& m = c.mensais();
    TConsulta q(m.dm().Conexao,
                QStringLiteral("SELECT CODIGO, CODIGOBANCO, CONTACORRENTE FROM ADP_CCR_BANCARIO WHERE ") +
                    c.linhasDoMes() + QStringLiteral(" ORDER BY CODIGO"));
    c.liga(q);
    QList<qint64> recusados;
    for (q.abre(); !q.eof(); q.proximo()) {
        const QString banco = q.texto("CODIGOBANCO");
        // m.BANCO is set before validation. VALIDA_BANCO gets a local copy, so banco stays as read
        // for the log message.
        m.BANCO = banco;
        QString codigo = banco;
        if (!m.VALIDA_BANCO(codigo)) {
            m.adicionaLinhaMemo(
                QStringLiteral("(2)DOMICILIOBANCARIO - ERRO: MÓDULO CONTAS - CONTA CORRENTE - ") +
                q.texto("CONTACORRENTE") + QStringLiteral(" BANCO INVÁLIDO->") + banco);
            // Column 0 is CODIGO, the first one selected.
            recusados << q.valor(0).toLongLong();
        }
    }
    q.fecha();
    // One UPDATE per rejected key, each run with its own query object.
    for (qint64 codigo : recusados) {
        TConsulta u(m.dm().Conexao,
                    QStringLiteral("UPDATE ADP_CCR_BANCARIO SET CODIGOBANCO = NULL WHERE CODIGO = :C"));
        u.setParam(QStringLiteral("C"), codigo);
        u.executa();
    }
    VerificaCodigosAplicacao(c, kErro2, {}, {}, true); // every code checked, as kind 1 does
}

TTipoRegistroCC declaraBancario() {
    TTipoRegistroCC t;
    t.tag = kCC_DomicilioBancario.tag;
    // Set for kinds 2 and 3 only among the kinds here.
    t.brancoTituloErro = true;
    t.obrigatorias = {{"BANCO", "BANCO", "Código do Banco"},
                      {"AGENCIA", "AGENCIA", "Código da Agência"},
                      {"CONTA_XML", "CONTA_XML", "Conta Corrente"},
                      {"BALCO", "BALCO", "Código do Plano de Contas"},
                      {"UG", "UG", "Unidade Gestora"}};
    // The check digits are part of the grouping. Unlike kinds 12, 33 and 34, these keys are not
    // coalesced, so null code parts stay null. VINCODIGO_DET is keyed as VINCODIGO.
    t.chaves = {{"BANCO", "BANCO"},         {"AGENCIA", "AGENCIA"},         {"DVAGENCIA", "DVAGENCIA"},
                {"CONTA_XML", "CONTA_XML"}, {"DVCONTA_XML", "DVCONTA_XML"}, {"FONGRUPO", "FONGRUPO"},
                {"VINGRUPO", "VINGRUPO"},   {"VINCODIGO_DET", "VINCODIGO"}};
    // An empty bank code is the main bank's; the list check runs on the staged rows.
    t.colunas = {{"CODIGOBANCO", "COALESCE(NULLIF(TRIM(G.BANCO), ''), '001')"},
                 {"CODIGOAGENCIA", SqlTexto("G.AGENCIA")},
                 {"DVAGENCIA", SqlTexto("G.DVAGENCIA")},
                 {"CONTACORRENTE", SqlTexto("G.CONTA_XML")},
                 {"DVCONTACORRENTE", SqlTexto("G.DVCONTA_XML")},
                 {"FONTERECURSOS", SqlZerosEsquerda("G.FONGRUPO")},
                 {"CODIGOAPLICACAO", SqlCodigoAplicacao("G.VINGRUPO", "G.VINCODIGO", false)}};
    // Prints the raw journal fields, including both check digits, rather than the output columns.
    t.linhaDetalhamento = [](const TLinhaRegistroCC& l) {
        return QStringLiteral("CONTA CORRENTE: UG: ") + l.ug + QStringLiteral("; CONTA CONTÁBIL: ") +
               l.texto("BALCO") + QStringLiteral("; BANCO: ") + l.texto("BANCO") +
               QStringLiteral("; AGENCIA: ") + l.texto("AGENCIA") + QStringLiteral("; DIG. AGENCIA: ") +
               l.texto("DVAGENCIA") + QStringLiteral("; CONTA: ") + l.texto("CONTA_XML") +
               QStringLiteral("; DIG. CONTA: ") + l.texto("DVCONTA_XML") + QStringLiteral("; FONTE GRUPO: ") +
               l.texto("FONGRUPO") + QStringLiteral("; VINCULO GRUPO: ") + l.texto("VINGRUPO") +
               QStringLiteral("; VINCULO CODIGO: ") + l.texto("VINCODIGO");
    };
    // A blank agency, account or source is reported without failing the kind's row; a blank
    // application code fails it.
    t.avisosPrimeiro = true;
    t.avisosLinha = [](const TLinhaRegistroCC& l, int) {
        return Vazios(
            l,
            {{"CODIGOAGENCIA", kErro2 + QStringLiteral("CAMPO \"AGENCIA\" DO DIÁRIO NÃO PODE SER VAZIO")},
             {"CONTACORRENTE", kErro2 + QStringLiteral("CAMPO \"CONTA_XML\" DO DIÁRIO NÃO PODE SER VAZIO")},
             {"FONTERECURSOS",
              kErro2 + QStringLiteral("CAMPO \"FONTE GRUPO\" DO DIÁRIO NÃO PODE SER VAZIO")}});
    };
    // Only the application code fails the row. A null part stays null through the uncoalesced keys
    // and leaves CODIGOAPLICACAO empty.
    t.errosLinha = [](const TLinhaRegistroCC& l) {
        return Vazios(l,
                      {{"CODIGOAPLICACAO", kErro2 + QStringLiteral("CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" "
                                                                   "DO DIÁRIO RAZÃO NÃO PODE SER VAZIO")}});
    };
    t.invertido = [](const TLinhaRegistroCC& l) {
        return kPrefixo2 + domicilio2(l) + QStringLiteral(" COM SALDO FINAL DE ") + l.quantia("SALDOFINAL") +
               QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    t.diferente = [](const TLinhaRegistroCC& l, const QString& anterior) {
        return kPrefixo2 + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") PARA O ") + domicilio2(l) + QStringLiteral("!");
    };
    t.naoEncontrado = [](const TLinhaRegistroCC& l) {
        return kPrefixo2 + domicilio2(l) + QStringLiteral(" COM SALDO DE ") + l.quantia("SALDOINICIAL") +
               QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    t.erroGravacao =
        kPrefixo2 + QStringLiteral("ERRO AO GRAVAR A TABELA DE DOMICILIO BANCÁRIO (ADP_CCR_BANCARIO)!");
    // Passes the month on so the hint names the final or routine menu.
    t.dicaInvertido = [](int mes) { return dicaSaldos(mes, QStringLiteral("DOMICILIO BANCARIO")); };
    // The bank check runs first, then every application code is checked.
    t.passoProprio = verificaBancos;
    // Check digits are written only when non-empty. The application code is always written, unlike
    // kinds 12, 33 and 34, which skip an empty one.
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.DomicilioBancario()->Add();
        item->SetEntidade(l.valores.value("ENTIDADE_ZELTRA").toInt());
        item->SetBanco(l.texto("CODIGOBANCO"));
        item->SetAgencia(l.texto("CODIGOAGENCIA"));
        if (!l.vazio("DVAGENCIA"))
            item->SetDVAgencia(l.texto("DVAGENCIA"));
        item->SetContaCorrente(l.texto("CONTACORRENTE"));
        if (!l.vazio("DVCONTACORRENTE"))
            item->SetDVContaCorrente(l.texto("DVCONTACORRENTE"));
        item->SetFonteRecursos(l.texto("FONTERECURSOS"));
        item->SetCodigoAplicacao(l.texto("CODIGOAPLICACAO"));
        item->SetContaContabil(l.texto("CONTACONTABIL"));
        Movimento(item, l);
    };
    return t;
}

// ---- Kind 3: creditor and supplier ------------------------------------------------------------------

const QString kPrefixo3 = QStringLiteral("CREDOR/FORNECEDOR(3): ");
const QString kErro3 = QStringLiteral("(3)CREDORFORNECEDOR - ERRO: ");

// The document number and type come from the output columns NUMERO and TIPO.
QString credor3(const TLinhaRegistroCC& l) {
    return QStringLiteral("CREDOR/FORNECEDOR >= NUMERO: ") + l.texto("NUMERO") + QStringLiteral(", TIPO: ") +
           l.texto("TIPO") + QStringLiteral(", CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
           QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN");
}

TTipoRegistroCC declaraCredor() {
    TTipoRegistroCC t;
    t.tag = kCC_CredorFornecedor.tag;
    t.brancoTituloErro = true;
    t.obrigatorias = {{"FORN_TIPO", "FORN_TIPO", "Tipo do Fornecedor"},
                      {"FORN_IDENT", "FORN_IDENT", "Documento do Fornecedor"},
                      {"BALCO", "BALCO", "Código do Plano de Contas"},
                      {"UG", "UG", "Unidade Gestora"}};
    // Document first, then type. The TIPO column below pads with zeros to two characters only when
    // shorter: type 1 gives "01", while 123 stays "123".
    t.chaves = {{"FORN_IDENT", "FORN_IDENT"}, {"FORN_TIPO", "FORN_TIPO"}};
    // The document type as a number of at least two digits.
    t.colunas = {{"TIPO",
                  "CASE WHEN G.FORN_TIPO IS NULL THEN NULL ELSE LPAD(CAST(G.FORN_TIPO AS VARCHAR(6)), "
                  "MAXVALUE(2, CHAR_LENGTH(CAST(G.FORN_TIPO AS VARCHAR(6)))), '0') END"},
                 {"NUMERO", SqlTexto("G.FORN_IDENT")}};
    // Also set for kind 12, not for kinds 2, 33 or 34.
    t.ordenaPorConta = true;
    t.linhaDetalhamento = [](const TLinhaRegistroCC& l) {
        return QStringLiteral("CONTA CORRENTE: UG: ") + l.ug + QStringLiteral("; CONTA CONTÁBIL: ") +
               l.texto("BALCO") + QStringLiteral("; DOCUMENTO: ") + l.texto("FORN_IDENT") +
               QStringLiteral("; TIPO DOCUMENTO: ") + l.texto("FORN_TIPO");
    };
    // The row is staged all the same and the lines leave the kind's flag alone.
    t.errosLinha = [](const TLinhaRegistroCC&) { return QStringList{}; };
    // Empty type or number is reported per field, and the int argument is unused. Since errosLinha
    // returns nothing, these are the kind's only row messages.
    t.avisosLinha = [](const TLinhaRegistroCC& l, int) {
        return Vazios(
            l, {{"TIPO", kErro3 + QStringLiteral("CAMPO \"FORN_TIPO\" DO DIÁRIO NÃO PODE SER VAZIO")},
                {"NUMERO", kErro3 + QStringLiteral("CAMPO \"FORN_IDENT\" DO DIÁRIO NÃO PODE SER VAZIO")}});
    };
    t.invertido = [](const TLinhaRegistroCC& l) {
        return kPrefixo3 + credor3(l) + QStringLiteral(" COM SALDO FINAL DE ") + l.quantia("SALDOFINAL") +
               QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    t.diferente = [](const TLinhaRegistroCC& l, const QString& anterior) {
        return kPrefixo3 + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") PARA O ") + credor3(l) + QStringLiteral("!");
    };
    t.naoEncontrado = [](const TLinhaRegistroCC& l) {
        return kPrefixo3 + credor3(l) + QStringLiteral(" COM SALDO DE ") + l.quantia("SALDOINICIAL") +
               QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    t.erroGravacao =
        kPrefixo3 + QStringLiteral("ERRO AO GRAVAR A TABELA DE CREDOR/FORNECEDOR (ADP_CCR_FORNECEDOR)!");
    // Names the credor/supplier adjustment option, with the menu chosen by month as in kind 2.
    t.dicaInvertido = [](int mes) { return dicaSaldos(mes, QStringLiteral("CREDOR/FORNECEDOR")); };
    // Credor fills the nested creditor element from the padded type and the document number.
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.CredorFornecedor()->Add();
        item->SetEntidade(l.valores.value("ENTIDADE_ZELTRA").toInt());
        Credor(item->Credor(), l.texto("TIPO"), l.texto("NUMERO"));
        item->SetContaContabil(l.texto("CONTACONTABIL"));
        Movimento(item, l);
    };
    return t;
}

} // namespace

// forma is unused, since neither kind has variants. The lookup scans the two declarations in order
// and returns nullptr for any other tag.
const TTipoRegistroCC* TiposCCDisponibilidade(int tag, const TFormaCC&) {
    static const TTipoRegistroCC bancario = declaraBancario();
    static const TTipoRegistroCC credor = declaraCredor();
    for (const TTipoRegistroCC* t : {&bancario, &credor})
        if (t->tag == tag)
            return t;
    return nullptr;
}
