// Record kind 18, daily revenue collection: one row per revenue code, source, application code, collection
// date and account. Revenue and application codes go through the court's tables, and the revenue module's
// total is compared with the journal's once the month is staged.
#include "core/Funcoes.h"
#include "monthly/TVerificacoesDiario.h"
#include "monthly/TdmMensais.h"
#include "monthly/current_accounts/TConstrutorRegistroCC.h"
#include "monthly/current_accounts/TPassosCC.h"
#include "monthly/current_accounts/TTiposCCGrupos.h"

namespace {

using namespace ZELTRA_CONTASCORRENTES_2023_A;
using namespace PassosCC;

// Prefix of the missing-field lines and of the revenue, numeric and application-code checks.
const QString kErro18 = QStringLiteral("(18)ARRECADAÇÃODIARIA - ERRO: ");
// Prefix of the balance and write-failure lines.
const QString kPrefixo18 = QStringLiteral("ARRECADACAODIARIA(18): ");

// Revenue code, source, application code, the MESDIA date text, account and entity, all read from
// staged columns.
QString receita(const TLinhaRegistroCC& l) {
    return QStringLiteral("CLASSIFICAÇÃO: ") + l.texto("CLASSIFICACAO") +
           QStringLiteral(", FONTE DE RECURSO: ") + l.texto("FONTERECURSOS") +
           QStringLiteral(", CÓDIGO DE APLICAÇÃO: ") + l.texto("CODIGOAPLICACAO") +
           QStringLiteral(", MÊS/DIA: ") + l.texto("MESDIA") + QStringLiteral(", CONTA CONTABIL: ") +
           l.texto("CONTACONTABIL") + QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN");
}

TTipoRegistroCC declaraArrecadacao() {
    TTipoRegistroCC t;
    t.tag = kCC_ArrecadacaoDiaria.tag;
    // Unlike the advance kinds, no creditor is required and no joins are needed; CODRE must be
    // filled.
    t.obrigatorias = {{"FONGRUPO", "FONGRUPO", "Fonte de Recurso"},
                      {"VINGRUPO", "VINGRUPO", "Grupo do Código de Aplicação"},
                      {"VINCODIGO_DET", "VINCODIGO", "Desdobro do Código de Aplicação"},
                      {"CODRE", "CODRE", "Código da Receita"},
                      {"DATA_XML", "DATA_XML", "Data da Arrecadação"},
                      {"BALCO", "BALCO", "Código do Plano de Contas"},
                      {"UG", "UG", "Unidade Gestora"}};
    // One staged row per application code (group and detail), source, revenue code and collection
    // date.
    t.chaves = {{"VINGRUPO", "VINGRUPO"},
                {"VINCODIGO_DET", "VINCODIGO"},
                {"FONGRUPO", "FONGRUPO"},
                {"CODRE", "CODRE"},
                {"DATA_XML", "DATA_XML"}};
    // The collection date is kept as the document writes it; a source that is no whole number stays out
    // of the row and is named by the kind's own check.
    t.colunas = {{"CLASSIFICACAO", "G.CODRE"},
                 {"FONTERECURSOS", SqlDoisDigitos("G.FONGRUPO")},
                 {"CODIGOAPLICACAO", SqlCodigoAplicacao("G.VINGRUPO", "G.VINCODIGO", false)},
                 {"MESDIA", "CAST(G.DATA_XML AS VARCHAR(10))"}};
    // Reads journal names of the grouped row. The application code is shown as group and detail
    // joined by a dot, and a null date prints empty.
    t.linhaDetalhamento = [](const TLinhaRegistroCC& l) {
        const QVariant data = l.valores.value(QStringLiteral("DATA_XML"));
        return QStringLiteral("CONTA CORRENTE: UG: ") + l.ug + QStringLiteral("; CONTA CONTÁBIL: ") +
               l.texto("BALCO") + QStringLiteral("; RECEITA: ") + l.texto("CODRE") +
               QStringLiteral("; FONTE: ") + l.texto("FONGRUPO") + QStringLiteral("; VINCULO: ") +
               l.texto("VINGRUPO") + QStringLiteral(".") + l.texto("VINCODIGO") + QStringLiteral("; DATA: ") +
               (data.isNull() ? QString() : data.toDate().toString(QStringLiteral("dd/MM/yyyy")));
    };
    // Lines come in the order source, application code, date. These texts carry no trailing "!!!",
    // unlike kind 35.
    t.errosLinha = [](const TLinhaRegistroCC& l) {
        auto vazio = [](const char* campo) {
            return kErro18 + QStringLiteral("CAMPO \"") + QString::fromUtf8(campo) +
                   QStringLiteral("\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO");
        };
        QStringList linhas = Vazios(l, {{"FONTERECURSOS", vazio("FONGRUPO")}});
        if (l.vazio("CODIGOAPLICACAO"))
            linhas << kErro18 +
                          QStringLiteral(
                              "CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO");
        linhas << Vazios(l, {{"MESDIA", vazio("DATA_XML")}});
        return linhas;
    };
    t.invertido = [](const TLinhaRegistroCC& l) {
        return kPrefixo18 + receita(l) + QStringLiteral(" COM SALDO FINAL DE ") + l.quantia("SALDOFINAL") +
               QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    t.diferente = [](const TLinhaRegistroCC& l, const QString& anterior) {
        return kPrefixo18 + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") PARA A RECEITA >= ") + receita(l) + QStringLiteral("!");
    };
    t.naoEncontrado = [](const TLinhaRegistroCC& l) {
        return kPrefixo18 + receita(l) + QStringLiteral(" COM SALDO DE ") + l.quantia("SALDOINICIAL") +
               QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    t.erroGravacao = kPrefixo18 + QStringLiteral("ERRO AO GRAVAR A TABELA DE ARRECADAÇÃO DIÁRIA "
                                                 "(ADP_CCR_ARRECADACAODIARIA)!");
    // After staging, in order: revenue codes, then a whole-number source, then application codes.
    t.passoProprio = [](TConstrutorRegistroCC& c) {
        // The callback builds the line for a revenue code the check rejects. For code 1112 it ends
        // "CODIGO DE RECEITA 1112 INVÁLIDO PARA ZELTRA".
        VerificaReceitas(c, [](const QString& codigo) {
            return kErro18 + QStringLiteral("MÓDULO CONTAS -  CODIGO DE RECEITA ") + codigo +
                   QStringLiteral(" INVÁLIDO PARA ZELTRA");
        });
        VerificaNumeros(c, kErro18, {QStringLiteral("FONGRUPO")});
        VerificaCodigosAplicacao(c, kErro18, {}, {}, true);
    };
    // The revenue module against the journal, once the month's rows are in place; the items stay.
    t.ultimoPasso = [](TConstrutorRegistroCC& c) {
        // Runs after the document items. A mismatch up to the period's end only sets the builder's
        // error flag through marcaErro.
        if (!TVerificacoesDiario(c.mensais()).VerificaReceitasDiario(c.periodo().fim))
            c.marcaErro();
    };
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.ArrecadacaoDiaria()->Add();
        // A null or missing ENTIDADE_ZELTRA converts to 0.
        item->SetEntidade(l.valores.value("ENTIDADE_ZELTRA").toInt());
        item->SetClassificacaoEconomicaReceita(l.texto("CLASSIFICACAO"));
        item->SetFonteRecursos(l.texto("FONTERECURSOS"));
        // An empty application code leaves the element unset.
        if (!l.vazio("CODIGOAPLICACAO"))
            item->SetCodigoAplicacao(CopiaTexto(l.texto("CODIGOAPLICACAO")));
        item->SetMesDia(l.texto("MESDIA"));
        item->SetContaContabil(l.texto("CONTACONTABIL"));
        Movimento(item, l);
    };
    return t;
}

} // namespace

// Built once on the first call. Any tag other than kind 18's yields nullptr.
const TTipoRegistroCC* TiposCCArrecadacao(int tag, const TFormaCC&) {
    static const TTipoRegistroCC arrecadacao = declaraArrecadacao();
    return tag == arrecadacao.tag ? &arrecadacao : nullptr;
}
