// Record kinds 28 and 29, issued commitments and their liquidations: one row per commitment, budget entity
// and account; a liquidation date is a current account of its own.
#include "monthly/current_accounts/TPassosCC.h"
#include "monthly/current_accounts/TTiposCCGrupos.h"
#include <QDate>

namespace {

using namespace ZELTRA_CONTASCORRENTES_2023_A;
using namespace PassosCC;

// Joins the budget body on characters 1–2 and 3–4 of CONDIA_TCE.CODLO, and the unit on characters
// 1–6. For example, CODLO "010203" looks up PODER "01", ORGAO "02", UNIDADE "03". The UO and UE
// expressions below fall back on these rows' CODZELTRA only when the journal's own UO or UE is
// null.
const QString kJuncoesCodlo = QStringLiteral(
    "LEFT JOIN TABORGAO ON TABORGAO.PODER = SUBSTRING(CONDIA_TCE.CODLO FROM 1 FOR 2) AND TABORGAO.ORGAO = "
    "SUBSTRING(CONDIA_TCE.CODLO FROM 3 FOR 2) LEFT JOIN TABUNIDADE ON TABUNIDADE.PODER = "
    "SUBSTRING(CONDIA_TCE.CODLO FROM 1 FOR 2) AND TABUNIDADE.ORGAO = SUBSTRING(CONDIA_TCE.CODLO FROM 3 FOR "
    "2) AND TABUNIDADE.UNIDADE = SUBSTRING(CONDIA_TCE.CODLO FROM 5 FOR 2) ");

// Holds what differs between kinds 28 and 29. Setting liquidacao adds DATA_XML to the required
// fields, keys, columns and messages, picks the liquidation list for the XML item and turns on the
// inverted-balance hint.
struct TFormaEmpenho {
    int tag;
    bool liquidacao;
    const char* prefixo;    // "EMPENHOEMITIDO(28): "
    const char* erro;       // "(28)EMPENHOEMITIDO  - ERRO: " (NDOC, ANO_DOC, DATA_XML)
    const char* erroCodigo; // the prefix of the court-code lines
    // The message copied into erroGravacao when saving the kind's table fails.
    const char* gravacao;
};

// A null date gives an empty text instead of a formatted one; any other value reads as
// day/month/four-digit year.
QString dataCurta(const QVariant& v) {
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Built from the row's output columns. The liquidation date appears only for kind 29, so kind 28
// messages keep the same order without it.
QString descricao(const TLinhaRegistroCC& l, bool liquidacao) {
    return QStringLiteral("EMPENHO >= NUMERO: ") + l.texto("NUMEROEMPENHO") + QStringLiteral("/") +
           l.texto("ANOEMPENHO") + QStringLiteral(", ORGÃO: ") + l.texto("ORGAO") + QStringLiteral(", UO: ") +
           l.texto("UO") + QStringLiteral(", UE: ") + l.texto("UE") +
           (liquidacao ? QStringLiteral(", DATA LIQUIDAÇÃO: ") + l.texto("DATALIQUIDACAO") : QString()) +
           QStringLiteral(", CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
           QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN");
}

// The texts of f are converted from UTF-8 once here and captured by value. Each lambda of the
// returned type keeps its own copy, and nothing depends on f after the call.
TTipoRegistroCC declara(const TFormaEmpenho& f) {
    TTipoRegistroCC t;
    const bool liq = f.liquidacao;
    const QString prefixo = QString::fromUtf8(f.prefixo);
    const QString erro = QString::fromUtf8(f.erro);
    const QString erroCodigo = QString::fromUtf8(f.erroCodigo);
    t.tag = f.tag;
    t.juncoes = kJuncoesCodlo;
    t.obrigatorias = {{"TABEMPRESA.CODZELTRA", "ORGAO", "Orgão", true, "UG"},
                      {"COALESCE(CONDIA_TCE.UO, TABORGAO.CODZELTRA)", "UO", "Unidade Orçamentária"},
                      {"COALESCE(CONDIA_TCE.UE, TABUNIDADE.CODZELTRA)", "UE", "Unidade Executora"}};
    // Only kind 29 requires the journal's DATA_XML. It goes before NDOC, so the required list
    // reads body, units, date, commitment, year, account, UG.
    if (liq)
        t.obrigatorias.push_back({"DATA_XML", "DATA_XML", "Data de Liquidação"});
    t.obrigatorias.push_back({"NDOC", "NDOC", "Número do Empenho"});
    t.obrigatorias.push_back({"ANO_DOC", "ANO_DOC", "Ano do Empenho"});
    t.obrigatorias.push_back({"BALCO", "BALCO", "Código do Plano de Contas"});
    t.obrigatorias.push_back({"UG", "UG", "Unidade Gestora"});
    // The journal rows are grouped by these expressions, each under the alias that the columns
    // below read as G.<alias>. Kind 29 adds DATA_XML, so two liquidations of one commitment on
    // different days give two rows.
    t.chaves = {{"NDOC", "NDOC"},
                {"ANO_DOC", "ANO_DOC"},
                {"TABEMPRESA.CODZELTRA", "ORGAO"},
                {"COALESCE(CONDIA_TCE.UO, TABORGAO.CODZELTRA)", "UO"},
                {"COALESCE(CONDIA_TCE.UE, TABUNIDADE.CODZELTRA)", "UE"}};
    if (liq)
        t.chaves.push_back({"DATA_XML", "DATA_XML"});
    // The unit codes go through SqlInteiro and the commitment number and year through SqlTexto.
    // Kind 29's date is cast to VARCHAR(10), the text later written as DataLiquidacao.
    t.colunas = {{"ORGAO", SqlInteiro("G.ORGAO")},
                 {"UO", SqlInteiro("G.UO")},
                 {"UE", SqlInteiro("G.UE")},
                 {"NUMEROEMPENHO", SqlTexto("G.NDOC")},
                 {"ANOEMPENHO", SqlTexto("G.ANO_DOC")}};
    if (liq)
        t.colunas.push_back({"DATALIQUIDACAO", "CAST(G.DATA_XML AS VARCHAR(10))"});
    // The detail line reads the raw grouped values (BALCO, NDOC, DATA_XML) rather than the output
    // columns, and formats the date through dataCurta.
    t.linhaDetalhamento = [liq](const TLinhaRegistroCC& l) {
        return QStringLiteral("CONTA CORRENTE: UG: ") + l.ug + QStringLiteral("; CONTA CONTÁBIL: ") +
               l.texto("BALCO") + QStringLiteral("; EMPENHO: ") + l.texto("NDOC") +
               QStringLiteral("; ANO: ") + l.texto("ANO_DOC") + QStringLiteral("; ORGÃO.: ") +
               l.texto("ORGAO") + QStringLiteral("; UO: ") + l.texto("UO") + QStringLiteral("; UE: ") +
               l.texto("UE") +
               (liq ? QStringLiteral("; DATA: ") + dataCurta(l.valores.value("DATA_XML")) : QString());
    };
    // Each pair maps an output column to the line reported when Vazios finds it blank. The
    // court-code lines start with erroCodigo, the blank-field lines with erro.
    t.errosLinha = [erro, erroCodigo, liq](const TLinhaRegistroCC& l) {
        const QString naoInformado = QStringLiteral(" NÃO INFORMADO NAS CLASSIFICAÇÕES INICIAIS!!!");
        auto vazio = [&erro](const char* campo) {
            return erro + QStringLiteral("CAMPO \"") + QString::fromUtf8(campo) +
                   QStringLiteral("\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!");
        };
        std::vector<std::pair<QString, QString>> colunas = {
            {"ORGAO",
             erroCodigo + QStringLiteral("CAMPO \"COD. ZELTRA\" DA ENTIDADE ") + l.ug + naoInformado},
            {"UO",
             erroCodigo + QStringLiteral("CAMPO \"COD. ZELTRA\" DA UNIDADE ORÇAMENTÁRIA") + naoInformado},
            {"UE", erroCodigo + QStringLiteral("CAMPO \"COD. ZELTRA\" DA UNIDADE EXECUTORA") + naoInformado},
            {"NUMEROEMPENHO", vazio("NDOC")},
            {"ANOEMPENHO", vazio("ANO_DOC")}};
        if (liq)
            colunas.push_back({"DATALIQUIDACAO", vazio("DATA_XML")});
        return Vazios(l, colunas);
    };
    t.invertido = [prefixo, liq](const TLinhaRegistroCC& l) {
        return prefixo + descricao(l, liq) + QStringLiteral(" COM SALDO FINAL DE ") +
               l.quantia("SALDOFINAL") + QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    // anterior is the balance read from the previous file, set against this month's SALDOINICIAL.
    t.diferente = [prefixo, liq](const TLinhaRegistroCC& l, const QString& anterior) {
        return prefixo + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") PARA O ") + descricao(l, liq) + QStringLiteral("!");
    };
    t.naoEncontrado = [prefixo, liq](const TLinhaRegistroCC& l) {
        return prefixo + descricao(l, liq) + QStringLiteral(" COM SALDO DE ") + l.quantia("SALDOINICIAL") +
               QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    t.erroGravacao = QString::fromUtf8(f.gravacao);
    // Court codes of the budget units that are no whole numbers: one line each, the column left empty.
    t.passoProprio = [erroCodigo](TConstrutorRegistroCC& c) {
        VerificaNumeros(c, erroCodigo, {QStringLiteral("UO"), QStringLiteral("UE")});
    };
    // Set for kind 29 only. A month of 13 or more points to the final-posting menu: month 13 reads
    // "LANÇAMENTO FINAL" and month 12 "LANÇAMENTO ROTINA".
    if (liq)
        t.dicaInvertido = [](int mes) {
            return QStringLiteral("SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"") +
                   (mes >= 13 ? QStringLiteral("LANÇAMENTO FINAL") : QStringLiteral("LANÇAMENTO ROTINA")) +
                   QStringLiteral(" > VERIFICAÇÃO E AJUSTE DE SALDOS <VENCIMENTO DE EMPENHO>\" E EFETUE OS "
                                  "DEVIDOS ACERTOS");
        };
    // A generic lambda, so both item types share the entity and commitment fields. toInt on a code
    // that VerificaNumeros left empty writes 0.
    auto preenche = [](auto* item, const TLinhaRegistroCC& l) {
        TXMLCCEntidadeOrcamentaria_t_gen* e = item->EntidadeOrcamentaria();
        e->SetOrgao(l.valores.value("ORGAO").toInt());
        e->SetUO(l.valores.value("UO").toInt());
        e->SetUE(l.valores.value("UE").toInt());
        TXMLCCNumeroEmpenho_t_gen* numero = item->NumeroEmpenho();
        numero->SetNumero(l.texto("NUMEROEMPENHO"));
        numero->SetAno(l.texto("ANOEMPENHO"));
    };
    if (liq)
        t.item = [preenche](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
            auto* item = cc.LiquidacaoEmpenho()->Add();
            preenche(item, l);
            item->SetDataLiquidacao(l.texto("DATALIQUIDACAO"));
            item->SetContaContabil(l.texto("CONTACONTABIL"));
            Movimento(item, l);
        };
    else
        t.item = [preenche](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
            auto* item = cc.EmpenhoEmitido()->Add();
            preenche(item, l);
            item->SetContaContabil(l.texto("CONTACONTABIL"));
            Movimento(item, l);
        };
    return t;
}

} // namespace

// Both types are function-local statics, built on the first call and then shared, so the returned
// pointers stay valid for the rest of the run. The form is ignored, and any other tag gives
// nullptr.
const TTipoRegistroCC* TiposCCEmpenhoEmitido(int tag, const TFormaCC&) {
    static const TTipoRegistroCC GerarEmpenhoEmitido =
        declara({kCC_EmpenhoEmitido.tag, false,
                 "EMPENHOEMITIDO(28): ", "(28)EMPENHOEMITIDO  - ERRO: ", "(28)EMPENHOEMITIDO - ERRO: ",
                 "EMPENHOEMITIDO(28): ERRO AO GRAVAR A TABELA DE EMPENHO EMITIDO (ADP_CCR_EMPENHOEMITIDO)!"});
    static const TTipoRegistroCC GerarLiquidacaoEmpenho = declara(
        {kCC_LiquidacaoEmpenho.tag, true,
         "LIQUIDACAOEMPENHO(29): ", "(29)LIQUIDAÇÃOEMPENHO - ERRO: ", "(29)LIQUIDAÇÃOEMPENHO - ERRO: ",
         "LIQUIDACAOEMPENHO(29): ERRO AO GRAVAR A TABELA DE LIQUIDAÇÃO DE EMPENHO "
         "(ADP_CCR_LIQUIDACAOEMPENHO)!"});
    if (tag == GerarEmpenhoEmitido.tag)
        return &GerarEmpenhoEmitido;
    if (tag == GerarLiquidacaoEmpenho.tag)
        return &GerarLiquidacaoEmpenho;
    return nullptr;
}
