// Record kinds 37 and 38, management contracts and the accounts rendered under them: one row per
// contract, creditor, commitment and account; a rendering date is a current account of its own.
#include "monthly/current_accounts/TPassosCC.h"
#include "monthly/current_accounts/TTiposCCGrupos.h"
#include <QDate>

namespace {

using namespace ZELTRA_CONTASCORRENTES_2023_A;
using namespace PassosCC;

// Builds two descriptors from one function, declara. Its flag chooses between kind 37 and kind 38,
// and for kind 38 it adds the rendering date to the required fields, key, staged columns, empty
// checks, messages and XML element. descricao gives every balance message the same wording:
// contract, creditor, commitment, the optional rendering date, account and entity.
// TiposCCContratosGestao keeps both descriptors as statics and returns the one whose tag matches.
// The lambdas copy prefixo, erro and prestacao because the descriptors outlive the call to declara
// that made them.
QString descricao(const TLinhaRegistroCC& l, bool prestacao) {
    return QStringLiteral("CONTRATO >= NUMERO: ") + l.texto("NUMEROCONTRATO") + QStringLiteral("/") +
           l.texto("ANOCONTRATO") + QStringLiteral(", TIPO CREDOR: ") + l.texto("TIPOCREDOR") +
           QStringLiteral(", NUMERO CREDOR: ") + l.texto("NUMEROCREDOR") +
           QStringLiteral(", EMPENHO >= NUMERO: ") + l.texto("NUMEROEMPENHO") + QStringLiteral("/") +
           l.texto("ANOEMPENHO") +
           (prestacao ? QStringLiteral(", DATA DA PRESTAÇÃO: ") + l.texto("DATAPRESTACAOCONTAS")
                      : QString()) +
           QStringLiteral(", CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
           QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN");
}

TTipoRegistroCC declara(bool prestacao) {
    TTipoRegistroCC t;
    // The prefixes are built here. false gives "CONTRATOSGESTAO(37): " and erro
    // "(37)CONTRATOSGESTAO - ERRO: ", while true gives the same shape with
    // PRESTACAOCONTASCONTRATOSGESTAO and 38. These numbers are only text and do not set t.tag.
    const QString nome =
        prestacao ? QStringLiteral("PRESTACAOCONTASCONTRATOSGESTAO") : QStringLiteral("CONTRATOSGESTAO");
    const QString numero = prestacao ? QStringLiteral("38") : QStringLiteral("37");
    const QString prefixo = nome + QStringLiteral("(") + numero + QStringLiteral("): ");
    const QString erro =
        QStringLiteral("(") + numero + QStringLiteral(")") + nome + QStringLiteral(" - ERRO: ");
    t.tag = prestacao ? kCC_PrestacaoContasContratosGestao.tag : kCC_ContratosGestao.tag;
    t.obrigatorias = {{"CONTR_GESTAO", "CONTR_GESTAO", "Número do Contrato de Gestão"},
                      {"ANO_CONTR_GESTAO", "ANO_CONTR_GESTAO", "Ano do Contrato de Gestão"},
                      {"FORN_TIPO", "FORN_TIPO", "Tipo do Fornecedor"},
                      {"FORN_IDENT", "FORN_IDENT", "Número do Fornecedor"},
                      {"NDOC", "NDOC", "Número do Empenho"},
                      {"ANO_DOC", "ANO_DOC", "Ano do Empenho"}};
    // The rendering date goes after the contract and commitment fields and before BALCO and UG.
    // Kind 38 therefore has nine required fields and kind 37 has eight.
    if (prestacao)
        t.obrigatorias.push_back({"DATA_XML", "DATA_XML", "Data da Prestação"});
    t.obrigatorias.push_back({"BALCO", "BALCO", "Código do Plano de Contas"});
    t.obrigatorias.push_back({"UG", "UG", "Unidade Gestora"});
    t.chaves = {{"CONTR_GESTAO", "CONTR_GESTAO"},
                {"ANO_CONTR_GESTAO", "ANO_CONTR_GESTAO"},
                {"FORN_TIPO", "FORN_TIPO"},
                {"FORN_IDENT", "FORN_IDENT"},
                {"NDOC", "NDOC"},
                {"ANO_DOC", "ANO_DOC"}};
    // With DATA_XML in the key, renderings on different dates for the same contract, supplier and
    // commitment stay separate rows.
    if (prestacao)
        t.chaves.push_back({"DATA_XML", "DATA_XML"});
    t.colunas = {
        {"NUMEROCREDOR", SqlTexto("G.FORN_IDENT")},     {"TIPOCREDOR", SqlDoisDigitos("G.FORN_TIPO")},
        {"NUMEROCONTRATO", SqlTexto("G.CONTR_GESTAO")}, {"ANOCONTRATO", SqlTexto("G.ANO_CONTR_GESTAO")},
        {"NUMEROEMPENHO", SqlTexto("G.NDOC")},          {"ANOEMPENHO", SqlTexto("G.ANO_DOC")}};
    // Staged as text of at most ten characters, so item copies it with texto and descricao prints
    // it as staged.
    if (prestacao)
        t.colunas.push_back({"DATAPRESTACAOCONTAS", "CAST(G.DATA_XML AS VARCHAR(10))"});
    // Reads the raw DATA_XML for the detail line in day/month/four-digit year form, empty when
    // null. Kind 37 never prints a date and labels the contract slightly differently.
    t.linhaDetalhamento = [prestacao](const TLinhaRegistroCC& l) {
        const QVariant data = l.valores.value("DATA_XML");
        return QStringLiteral("CONTA CORRENTE: UG: ") + l.ug + QStringLiteral("; CONTA CONTÁBIL: ") +
               l.texto("BALCO") +
               (prestacao ? QStringLiteral("; CONTRATO DE GESTÃO: ")
                          : QStringLiteral("; CONTRATO GESTÃO: ")) +
               l.texto("CONTR_GESTAO") + QStringLiteral("; ANO: ") + l.texto("ANO_CONTR_GESTAO") +
               QStringLiteral("; TIPO FORNEC.: ") + l.texto("FORN_TIPO") + QStringLiteral("; FORNEC.: ") +
               l.texto("FORN_IDENT") + QStringLiteral("; EMPENHO: ") + l.texto("NDOC") +
               QStringLiteral("; ANO: ") + l.texto("ANO_DOC") +
               (prestacao
                    ? QStringLiteral("; DATA: ") +
                          (data.isNull() ? QString() : data.toDate().toString(QStringLiteral("dd/MM/yyyy")))
                    : QString());
    };
    // erro is copied into the lambda. vazio then takes that copy by reference, which stays valid
    // for the whole call.
    t.errosLinha = [erro, prestacao](const TLinhaRegistroCC& l) {
        auto vazio = [&erro](const char* campo) {
            return erro + QStringLiteral("CAMPO \"") + QString::fromUtf8(campo) +
                   QStringLiteral("\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!");
        };
        std::vector<std::pair<QString, QString>> colunas = {
            {"NUMEROCREDOR", vazio("FORN_IDENT")},     {"TIPOCREDOR", vazio("FORN_TIPO")},
            {"NUMEROCONTRATO", vazio("CONTR_GESTAO")}, {"ANOCONTRATO", vazio("ANO_CONTR_GESTAO")},
            {"NUMEROEMPENHO", vazio("NDOC")},          {"ANOEMPENHO", vazio("ANO_DOC")}};
        // Kind 38 adds its date check last, after the six checks both kinds share.
        if (prestacao)
            colunas.push_back({"DATAPRESTACAOCONTAS", vazio("DATA_XML")});
        return Vazios(l, colunas);
    };
    t.invertido = [prefixo, prestacao](const TLinhaRegistroCC& l) {
        return prefixo + descricao(l, prestacao) + QStringLiteral(" COM SALDO FINAL DE ") +
               l.quantia("SALDOFINAL") + QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    // The previous XML's balance text comes first, then the row's SALDOINICIAL, then the full
    // description.
    t.diferente = [prefixo, prestacao](const TLinhaRegistroCC& l, const QString& anterior) {
        return prefixo + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") PARA O ") + descricao(l, prestacao) + QStringLiteral("!");
    };
    t.naoEncontrado = [prefixo, prestacao](const TLinhaRegistroCC& l) {
        return prefixo + descricao(l, prestacao) + QStringLiteral(" COM SALDO DE ") +
               l.quantia("SALDOINICIAL") + QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    // Both texts start with the kind's prefix, so the write error names kind 37 or 38.
    t.erroGravacao = prefixo + (prestacao ? QStringLiteral("ERRO AO GRAVAR A TABELA DE CONTRATOS "
                                                           "(ADP_CCR_PCCONTRATOSGESTAO)!")
                                          : QStringLiteral("ERRO AO GRAVAR A TABELA DE CONTRATOS DE GESTÃO "
                                                           "(ADP_CCR_CONTRATOSGESTAO)!"));
    // Month 13 or above gives the final-entry menu and anything lower gives the routine one. Both
    // kinds point to the same contracts adjustment screen.
    t.dicaInvertido = [](int mes) {
        return QStringLiteral("SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"") +
               (mes >= 13 ? QStringLiteral("LANÇAMENTO FINAL") : QStringLiteral("LANÇAMENTO ROTINA")) +
               QStringLiteral(" > VERIFICAÇÃO E AJUSTE DE SALDOS <CONTRATOS>\" E EFETUE OS DEVIDOS ACERTOS");
    };
    // Credor carries the type and the number itself, whatever the type.
    auto preenche = [](auto* item, const TLinhaRegistroCC& l) {
        item->SetEntidade(l.valores.value("ENTIDADE_ZELTRA").toInt());
        auto* credor = item->Credor();
        credor->SetTipo(l.texto("TIPOCREDOR"));
        credor->SetNumero(l.texto("NUMEROCREDOR"));
        // preenche is a generic lambda. It compiles for both XML element types because each offers
        // Credor, NumeroContratoGestao and NumeroEmpenho with these setters.
        TXMLCCNumeroContrato_t_gen* contrato = item->NumeroContratoGestao();
        contrato->SetNumero(l.texto("NUMEROCONTRATO"));
        contrato->SetAno(l.texto("ANOCONTRATO"));
        TXMLCCNumeroEmpenho_t_gen* empenho = item->NumeroEmpenho();
        empenho->SetNumero(l.texto("NUMEROEMPENHO"));
        empenho->SetAno(l.texto("ANOEMPENHO"));
    };
    // Only the rendering element receives DataPrestacaoContas, set after the shared fields and
    // before the account and Movimento. preenche is captured by copy into whichever lambda is
    // kept.
    if (prestacao)
        t.item = [preenche](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
            auto* item = cc.PrestacaoContasContratosGestao()->Add();
            preenche(item, l);
            item->SetDataPrestacaoContas(l.texto("DATAPRESTACAOCONTAS"));
            item->SetContaContabil(l.texto("CONTACONTABIL"));
            Movimento(item, l);
        };
    else
        t.item = [preenche](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
            auto* item = cc.ContratosGestao()->Add();
            preenche(item, l);
            item->SetContaContabil(l.texto("CONTACONTABIL"));
            Movimento(item, l);
        };
    return t;
}

} // namespace

// Both descriptors are built on the first call, in this order, and live until the program ends.
// Any other tag gives nullptr, and TFormaCC is unused.
const TTipoRegistroCC* TiposCCContratosGestao(int tag, const TFormaCC&) {
    static const TTipoRegistroCC GerarContratosGestao = declara(false);
    static const TTipoRegistroCC GerarPrestacaoContasContratosGestao = declara(true);
    if (tag == GerarContratosGestao.tag)
        return &GerarContratosGestao;
    if (tag == GerarPrestacaoContasContratosGestao.tag)
        return &GerarPrestacaoContasContratosGestao;
    return nullptr;
}
