// Record kind 35, budget-revenue anticipation: one row per application code, funding source, contract,
// creditor, date and account; no zero-total detail listing.
#include "monthly/current_accounts/TPassosCC.h"
#include "monthly/current_accounts/TTiposCCGrupos.h"

namespace {

using namespace ZELTRA_CONTASCORRENTES_2023_A;
using namespace PassosCC;

// Prefix of the balance and write-failure lines.
const QString kPrefixo35 = QStringLiteral("ANTECIPACAORECEITAORCAMENTARIA(35): ");
// Prefix of the missing-field lines and of the numeric and application-code checks.
const QString kErro35 = QStringLiteral("(35)ANTECRECEITAOR - ERRO: ");

// The contract comes first, then source, application code, the DATA text, creditor, account and
// entity. All of them are staged column names.
QString descricao35(const TLinhaRegistroCC& l) {
    return l.texto("NUMEROCONTRATO") + QStringLiteral("/") + l.texto("ANOCONTRATO") +
           QStringLiteral(", FONTE DE RECURSO: ") + l.texto("FONTERECURSOS") +
           QStringLiteral(", CÓDIGO DE APLICAÇÃO: ") + l.texto("CODIGOAPLICACAO") +
           QStringLiteral(", DATA: ") + l.texto("DATA") + QStringLiteral(", TIPO CREDOR: ") +
           l.texto("TIPOCREDOR") + QStringLiteral(", NUMERO CREDOR: ") + l.texto("NUMEROCREDOR") +
           QStringLiteral(", CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
           QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN");
}

// Kind 35 needs no joins, so every mandatory and key name is a plain journal column and gets the
// CONDIA_TCE prefix.
TTipoRegistroCC declaraAntecipacao() {
    TTipoRegistroCC t;
    t.tag = kCC_AntecipacaoReceitaOrcamentaria.tag;
    t.brancoTituloDetalhamento = false;
    // With the detail listing off, linhaDetalhamento below only returns an empty text.
    t.semDetalhamento = true;
    // VINCODIGO_DET is the column tested for null, while the listing and line call it VINCODIGO.
    t.obrigatorias = {{"NUMCONTRATO", "NUMCONTRATO", "Número do Contrato"},
                      {"ANO_CONTRATO", "ANO_CONTRATO", "Ano do contrato"},
                      {"VINGRUPO", "VINGRUPO", "Grupo do Código de Aplicação"},
                      {"VINCODIGO_DET", "VINCODIGO", "Desdobro do Código de Aplicação"},
                      {"FONGRUPO", "FONGRUPO", "Fonte de Recurso"},
                      {"FORN_TIPO", "FORN_TIPO", "Tipo do Fornecedor"},
                      {"FORN_IDENT", "FORN_IDENT", "Número do Fornecedor"},
                      {"DATA_XML", "DATA_XML", "Data da Antecipação"},
                      {"BALCO", "BALCO", "Código do Plano de Contas"},
                      {"UG", "UG", "Unidade Gestora"}};
    // VINCODIGO_DET is grouped under the name VINCODIGO, which is why the application-code staging
    // column reads G.VINCODIGO.
    t.chaves = {{"VINGRUPO", "VINGRUPO"},         {"VINCODIGO_DET", "VINCODIGO"},
                {"FONGRUPO", "FONGRUPO"},         {"NUMCONTRATO", "NUMCONTRATO"},
                {"ANO_CONTRATO", "ANO_CONTRATO"}, {"FORN_IDENT", "FORN_IDENT"},
                {"FORN_TIPO", "FORN_TIPO"},       {"DATA_XML", "DATA_XML"}};
    // Staging order, which is also the comparison key. DATA stores the date as text, so the item
    // writes it without conversion.
    t.colunas = {{"NUMEROCREDOR", SqlTexto("G.FORN_IDENT")},
                 {"TIPOCREDOR", SqlDoisDigitos("G.FORN_TIPO")},
                 {"FONTERECURSOS", SqlDoisDigitos("G.FONGRUPO")},
                 {"CODIGOAPLICACAO", SqlCodigoAplicacao("G.VINGRUPO", "G.VINCODIGO", false)},
                 {"NUMEROCONTRATO", SqlTexto("G.NUMCONTRATO")},
                 {"ANOCONTRATO", SqlTexto("G.ANO_CONTRATO")},
                 {"DATA", "CAST(G.DATA_XML AS VARCHAR(10))"}};
    t.linhaDetalhamento = [](const TLinhaRegistroCC&) { return QString(); };
    // Lines come in the order creditor number, creditor type, source, application code, contract
    // number, contract year, date.
    t.errosLinha = [](const TLinhaRegistroCC& l) {
        auto vazio = [](const char* campo) {
            return kErro35 + QStringLiteral("CAMPO \"") + QString::fromUtf8(campo) +
                   QStringLiteral("\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!");
        };
        QStringList linhas = Vazios(l, {{"NUMEROCREDOR", vazio("FORN_IDENT")},
                                        {"TIPOCREDOR", vazio("FORN_TIPO")},
                                        {"FONTERECURSOS", vazio("FONGRUPO")}});
        // The application code is staged from two journal columns, so an empty one yields a single
        // line naming both.
        if (l.vazio("CODIGOAPLICACAO"))
            linhas << QStringLiteral("(35)ANTECRECEITAORC - ERRO: CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO "
                                     "DIÁRIO RAZÃO NÃO PODE SER VAZIO");
        linhas << Vazios(l, {{"NUMEROCONTRATO", vazio("NUMCONTRATO")},
                             {"ANOCONTRATO", vazio("ANO_CONTRATO")},
                             {"DATA", vazio("DATA_XML")}});
        return linhas;
    };
    t.invertido = [](const TLinhaRegistroCC& l) {
        return kPrefixo35 + QStringLiteral("ANTECIPAÇÃO RECEITA >= CONTRATO: ") + descricao35(l) +
               QStringLiteral(" COM SALDO FINAL DE ") + l.quantia("SALDOFINAL") +
               QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    t.diferente = [](const TLinhaRegistroCC& l, const QString& anterior) {
        return kPrefixo35 + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") PARA A ANTECIPAÇÃO RECEITA >= CONTRATO: ") + descricao35(l) +
               QStringLiteral("!");
    };
    t.naoEncontrado = [](const TLinhaRegistroCC& l) {
        return kPrefixo35 + QStringLiteral("ANTECIPAÇÃO RECEITA >= CONTRATO: ") + descricao35(l) +
               QStringLiteral(" COM SALDO DE ") + l.quantia("SALDOINICIAL") +
               QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    t.erroGravacao =
        kPrefixo35 +
        QStringLiteral("ERRO AO GRAVAR A TABELA DE ANTECIPAÇÃO DE RECEITA (ADP_CCR_ANTECRECEITA)!");
    // After staging: FONGRUPO is checked for a whole number first, then the staged application
    // codes, both with kErro35 as prefix.
    t.passoProprio = [](TConstrutorRegistroCC& c) {
        VerificaNumeros(c, kErro35, {QStringLiteral("FONGRUPO")});
        VerificaCodigosAplicacao(c, kErro35);
    };
    // The entity comes from ENTIDADE_ZELTRA; a null or missing value converts to 0.
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.AntecipacaoReceitaOrcamentaria()->Add();
        item->SetEntidade(l.valores.value("ENTIDADE_ZELTRA").toInt());
        Credor(item->Credor(), l.texto("TIPOCREDOR"), l.texto("NUMEROCREDOR"));
        item->SetFonteRecursos(l.texto("FONTERECURSOS"));
        // An empty application code leaves the element unset instead of writing an empty text.
        if (!l.vazio("CODIGOAPLICACAO"))
            item->SetCodigoAplicacao(l.texto("CODIGOAPLICACAO"));
        TXMLCCNumeroContrato_t_gen* contrato = item->NumeroContrato();
        contrato->SetNumero(l.texto("NUMEROCONTRATO"));
        contrato->SetAno(l.texto("ANOCONTRATO"));
        item->SetData(l.texto("DATA"));
        item->SetContaContabil(l.texto("CONTACONTABIL"));
        Movimento(item, l);
    };
    return t;
}

} // namespace

// Built once on the first call. Any tag other than kind 35's yields nullptr.
const TTipoRegistroCC* TiposCCAntecipacaoReceita(int tag, const TFormaCC&) {
    static const TTipoRegistroCC GerarAntecipacaoReceitaOrcamentaria = declaraAntecipacao();
    return tag == GerarAntecipacaoReceitaOrcamentaria.tag ? &GerarAntecipacaoReceitaOrcamentaria : nullptr;
}
