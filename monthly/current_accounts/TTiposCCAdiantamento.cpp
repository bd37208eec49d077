// Record kinds 19 to 21, advances granted, used and returned: one row per commitment, creditor, budget
// units and date of the event; the budget units come from the posting or from its budget location.
#include "monthly/current_accounts/TConstrutorRegistroCC.h"
#include "monthly/current_accounts/TPassosCC.h"
#include "monthly/current_accounts/TTiposCCGrupos.h"

namespace {

using namespace ZELTRA_CONTASCORRENTES_2023_A;
using namespace PassosCC;

// Outer joins: a posting whose body or unit has no row still counts, with an empty code.
const QString kJuncoesLocal = QStringLiteral(
    "LEFT JOIN TABORGAO ON TABORGAO.PODER = SUBSTRING(CONDIA_TCE.CODLO FROM 1 FOR 2) AND TABORGAO.ORGAO = "
    "SUBSTRING(CONDIA_TCE.CODLO FROM 3 FOR 2) LEFT JOIN TABUNIDADE ON TABUNIDADE.PODER = "
    "SUBSTRING(CONDIA_TCE.CODLO FROM 1 FOR 2) AND TABUNIDADE.ORGAO = SUBSTRING(CONDIA_TCE.CODLO FROM 3 FOR "
    "2) "
    "AND TABUNIDADE.UNIDADE = SUBSTRING(CONDIA_TCE.CODLO FROM 5 FOR 2) ");

// What tells the three kinds apart.
struct TAdiantamento {
    int tag;
    const char* erro;            // prefix of the row errors
    const char* erroUnidade;     // the same for the UO and UE lines
    const char* prefixo;         // prefix of the balance lines
    const char* dataColuna;      // staging column of the date
    const char* dataRotulo;      // of the missing-field listing
    const char* dataChave;       // ", DATA DE PAGAMENTO: " of the key description
    const char* invertidoInicio; // key description's head in the inverted-balance line
    const char* gravacao;
    bool periodo;       // kind 19: the application period of the advance
    bool detalheCredor; // the creditor in the zero-total detail line
};

// Builds the key description used by the balance lines. It starts with the caller's head, then
// number/year, ORGÃO, UO, UE, the kind's date label and the value of its date column. It then adds
// creditor type and number, account and entity. All reads use staged column names, so it works
// only on staged rows. Example: with head "EMPENHO >= NUMERO: ", number 15 and year 23, the text
// starts "EMPENHO >= NUMERO: 15/23, ORGÃO: ".
QString descricao(const TAdiantamento& a, const TLinhaRegistroCC& l, const QString& inicio) {
    QString d = inicio + l.texto("NUMEROEMPENHO") + QStringLiteral("/") + l.texto("ANOEMPENHO") +
                QStringLiteral(", ORGÃO: ") + l.texto("ORGAO") + QStringLiteral(", UO: ") + l.texto("UO") +
                QStringLiteral(", UE: ") + l.texto("UE") + QString::fromUtf8(a.dataChave) +
                l.texto(QString::fromUtf8(a.dataColuna));
    // Only kind 19 carries the application period, placed between the date and the creditor.
    if (a.periodo)
        d += QStringLiteral(", PERÍODO DE APLICAÇÃO: ") + l.texto("PERIODOAPLICACAO");
    return d + QStringLiteral(", TIPO DE CREDOR: ") + l.texto("TIPOCREDOR") +
           QStringLiteral(", NUMERO CREDOR: ") + l.texto("NUMEROCREDOR") +
           QStringLiteral(", CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
           QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN");
}

// Builds everything the three advance kinds share: joins, mandatory columns, grouping keys,
// staging columns, texts and the numeric check. Each caller then adds only its own document item.
TTipoRegistroCC declara(const TAdiantamento& a) {
    // Head of the key description in the differing-balance and not-found lines for every kind. The
    // inverted-balance line uses the kind's own head instead, which for kind 21 reads "AGRUPAMENTO
    // (NÚMERO DO EMPENHO : ".
    const QString empenho = QStringLiteral("EMPENHO >= NUMERO: ");
    const QString erro = QString::fromUtf8(a.erro);
    const QString erroUnidade = QString::fromUtf8(a.erroUnidade);
    const QString prefixo = QString::fromUtf8(a.prefixo);
    const QString dataColuna = QString::fromUtf8(a.dataColuna);
    TTipoRegistroCC t;
    t.tag = a.tag;
    // The ORGAO, UO and UE key expressions read TABORGAO and TABUNIDADE. Those rows are found from
    // the first six characters of CODLO, taken in pairs.
    t.juncoes = kJuncoesLocal;
    const QString dataRotulo = QString::fromUtf8(a.dataRotulo);
    // ORGAO and the two COALESCE expressions contain a dot or parenthesis, so expressao() uses
    // them as written. Every other plain name gets the CONDIA_TCE prefix. ORGAO is shown as "UG"
    // in the line. UO and UE use the posting's own code first and fall back to the unit table's.
    t.obrigatorias = {{"TABEMPRESA.CODZELTRA", "ORGAO", "Orgão", true, "UG"},
                      {"COALESCE(CONDIA_TCE.UO, TABORGAO.CODZELTRA)", "UO", "Unidade Orçamentária"},
                      {"COALESCE(CONDIA_TCE.UE, TABUNIDADE.CODZELTRA)", "UE", "Unidade Executora"},
                      {"DATA_XML", "DATA_XML", a.dataRotulo},
                      {"NDOC", "NDOC", "Número do Empenho"},
                      {"ANO_DOC", "ANO_DOC", "Ano do Empenho"},
                      {"FORN_TIPO", "FORN_TIPO", "Tipo do Fornecedor"},
                      {"FORN_IDENT", "FORN_IDENT", "Número do Fornecedor"}};
    // Only kind 19 requires the advance period, listed after the creditor and before the account
    // and entity.
    if (a.periodo)
        t.obrigatorias.push_back({"AD_PERIODO", "AD_PERIODO", "Período do Adiantamento"});
    t.obrigatorias.push_back({"BALCO", "BALCO", "Código do Plano de Contas"});
    t.obrigatorias.push_back({"UG", "UG", "Unidade Gestora"});
    // The grouping key, so one staged row exists per commitment, creditor, units (plus period for
    // kind 19) and date. The date stays last.
    t.chaves = {{"TABEMPRESA.CODZELTRA", "ORGAO"},
                {"COALESCE(CONDIA_TCE.UO, TABORGAO.CODZELTRA)", "UO"},
                {"COALESCE(CONDIA_TCE.UE, TABUNIDADE.CODZELTRA)", "UE"},
                {"NDOC", "NDOC"},
                {"ANO_DOC", "ANO_DOC"},
                {"FORN_TIPO", "FORN_TIPO"},
                {"FORN_IDENT", "FORN_IDENT"}};
    if (a.periodo)
        t.chaves.push_back({"AD_PERIODO", "AD_PERIODO"});
    t.chaves.push_back({"DATA_XML", "DATA_XML"});
    // Staging order, which is also the key the earlier-month comparison matches on.
    t.colunas = {{"ORGAO", SqlInteiro("G.ORGAO")},
                 {"UO", SqlInteiro("G.UO")},
                 {"UE", SqlInteiro("G.UE")},
                 {"NUMEROEMPENHO", SqlTexto("G.NDOC")},
                 {"ANOEMPENHO", SqlTexto("G.ANO_DOC")}};
    if (a.periodo)
        t.colunas.push_back({"PERIODOAPLICACAO", SqlInteiro("G.AD_PERIODO")});
    // The date goes to the kind's own column (DATAPAGAMENTO, DATAPRESTACAOCONTAS or
    // DATADEVOLUCAO), and the document item reads it back under the same name.
    t.colunas.push_back({dataColuna, "G.DATA_XML"});
    t.colunas.push_back({"TIPOCREDOR", SqlDoisDigitos("G.FORN_TIPO")});
    t.colunas.push_back({"NUMEROCREDOR", SqlTexto("G.FORN_IDENT")});
    // Copied into locals so the closures capture plain values. The closures are kept in the static
    // kinds long after the argument they came from is gone.
    const bool periodo = a.periodo;
    const bool detalheCredor = a.detalheCredor;
    // Uses the grouped row's journal names (NDOC, BALCO, AD_PERIODO), not the staging names.
    // Creditor fields appear only for kinds 19 and 21. A null date prints as an empty text after
    // "; DATA: ".
    t.linhaDetalhamento = [periodo, detalheCredor](const TLinhaRegistroCC& l) {
        QString d = QStringLiteral("CONTA CORRENTE: UG: ") + l.ug + QStringLiteral("; CONTA CONTÁBIL: ") +
                    l.texto("BALCO") + QStringLiteral("; EMPENHO: ") + l.texto("NDOC") +
                    QStringLiteral("; ANO: ") + l.texto("ANO_DOC") + QStringLiteral("; ORGÃO.: ") +
                    l.texto("ORGAO") + QStringLiteral("; UO: ") + l.texto("UO") + QStringLiteral("; UE: ") +
                    l.texto("UE");
        if (periodo)
            d += QStringLiteral("; PERIODO: ") + l.texto("AD_PERIODO");
        if (detalheCredor)
            d += QStringLiteral("; TIPO FORNEC: ") + l.texto("FORN_TIPO") + QStringLiteral("; FORNEC.: ") +
                 l.texto("FORN_IDENT");
        const QVariant data = l.valores.value(QStringLiteral("DATA_XML"));
        return d + QStringLiteral("; DATA: ") +
               (data.isNull() ? QString() : data.toDate().toString(QStringLiteral("dd/MM/yyyy")));
    };
    // UO and UE lines use erroUnidade, which for kind 20 differs from erro by an extra blank. The
    // ORGAO line names the row's entity through l.ug.
    t.errosLinha = [erro, erroUnidade, periodo, dataColuna](const TLinhaRegistroCC& l) {
        auto vazio = [&erro](const char* campo) {
            return erro + QStringLiteral("CAMPO \"") + QString::fromUtf8(campo) +
                   QStringLiteral("\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!");
        };
        const QString naoInformado = QStringLiteral(" NÃO INFORMADO NAS CLASSIFICAÇÕES INICIAIS!!!");
        std::vector<std::pair<QString, QString>> colunas{
            {"ORGAO", erro + QStringLiteral("CAMPO \"COD. ZELTRA\" DA ENTIDADE ") + l.ug + naoInformado},
            {"UO",
             erroUnidade + QStringLiteral("CAMPO \"COD. ZELTRA\" DA UNIDADE ORÇAMENTÁRIA") + naoInformado},
            {"UE", erroUnidade + QStringLiteral("CAMPO \"COD. ZELTRA\" DA UNIDADE EXECUTORA") + naoInformado},
            {"NUMEROEMPENHO", vazio("NDOC")},
            {"ANOEMPENHO", vazio("ANO_DOC")}};
        // Order of the trailing checks differs by kind: kind 19 reports creditor number before
        // type, the others type before number.
        if (periodo) {
            colunas.push_back({"PERIODOAPLICACAO", vazio("ADP_PERIODO")});
            colunas.push_back({dataColuna, vazio("DATA_XML")});
            colunas.push_back({"NUMEROCREDOR", vazio("FORN_IDENT")});
            colunas.push_back({"TIPOCREDOR", vazio("FORN_TIPO")});
        } else {
            colunas.push_back({dataColuna, vazio("DATA_XML")});
            colunas.push_back({"TIPOCREDOR", vazio("FORN_TIPO")});
            colunas.push_back({"NUMEROCREDOR", vazio("FORN_IDENT")});
        }
        return Vazios(l, colunas);
    };
    // A by-value copy for the closures, safe to keep because its pointers name string literals,
    // which live for the whole program.
    const TAdiantamento copia = a;
    const QString invertidoInicio = QString::fromUtf8(a.invertidoInicio);
    // The SALDOFINAL amount is written with two decimals, as quantia() formats it.
    t.invertido = [copia, prefixo, invertidoInicio](const TLinhaRegistroCC& l) {
        return prefixo + descricao(copia, l, invertidoInicio) + QStringLiteral(" COM SALDO FINAL DE ") +
               l.quantia("SALDOFINAL") + QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    // anterior is the balance the earlier document holds for the matching row, shown next to this
    // row's SALDOINICIAL.
    t.diferente = [copia, prefixo, empenho](const TLinhaRegistroCC& l, const QString& anterior) {
        return prefixo + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") PARA O ") + descricao(copia, l, empenho) + QStringLiteral("!");
    };
    t.naoEncontrado = [copia, prefixo, empenho](const TLinhaRegistroCC& l) {
        return prefixo + descricao(copia, l, empenho) + QStringLiteral(" COM SALDO DE ") +
               l.quantia("SALDOINICIAL") + QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    // The write-failure text: the balance-line prefix followed by the kind's gravacao text.
    t.erroGravacao = prefixo + QString::fromUtf8(a.gravacao);
    // Typed court codes and the application period are text in the journal: a value that is no whole
    // number is one line naming it, and its column stays empty.
    t.passoProprio = [erro, periodo](TConstrutorRegistroCC& c) {
        // These journal columns are text and must hold whole numbers; AD_PERIODO joins them only
        // for kind 19. The lines use erro, not erroUnidade.
        QStringList colunas{QStringLiteral("UO"), QStringLiteral("UE")};
        if (periodo)
            colunas << QStringLiteral("AD_PERIODO");
        VerificaNumeros(c, erro, colunas);
    };
    return t;
}

// Template because each kind has its own item type with the same member names. Writes the entity
// and commitment elements first, ahead of the kind's own fields.
template <class TItem> void comum(TItem* item, const TLinhaRegistroCC& l) {
    EntidadeOrcamentaria(item->EntidadeOrcamentaria(), l);
    NumeroEmpenho(item->NumeroEmpenho(), l);
}

// Closes every advance item: creditor from the staged type and number, the ledger account, then
// the amounts through Movimento.
template <class TItem> void fim(TItem* item, const TLinhaRegistroCC& l) {
    Credor(item->Credor(), l.texto("TIPOCREDOR"), l.texto("NUMEROCREDOR"));
    item->SetContaContabil(l.texto("CONTACONTABIL"));
    Movimento(item, l);
}

// Kind 19: application period on (periodo true) and creditor shown in the zero-total detail
// (detalheCredor true).
TTipoRegistroCC declaraConcessao() {
    TTipoRegistroCC t =
        declara({kCC_ConcessaoAdiantamentos.tag, "(19)CONCESSÃOADIANTAMENTO - ERRO: ",
                 "(19)CONCESSÃOADIANTAMENTO - ERRO: ", "CONCESSAOADIANTAMENTO(19): ", "DATAPAGAMENTO",
                 "Data da Concessão", ", DATA DE PAGAMENTO: ", "EMPENHO >= NUMERO: ",
                 "ERRO AO GRAVAR A TABELA DE CONCESSÃO DE ADIANTAMENTO "
                 "(ADP_CCR_CONCADIANTAMENTO)!",
                 true, true});
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.ConcessaoAdiantamentos()->Add();
        comum(item, l);
        // A null or missing PERIODOAPLICACAO converts to 0 through QVariant::toInt.
        item->SetPeriodoAplicacao(l.valores.value("PERIODOAPLICACAO").toInt());
        item->SetDataPagamento(Data(l, "DATAPAGAMENTO"));
        fim(item, l);
    };
    return t;
}

// Kind 20: no period and no creditor in the detail line. Its UO/UE error head has two blanks
// before "- ERRO".
TTipoRegistroCC declaraUtilizado() {
    TTipoRegistroCC t = declara(
        {kCC_UtilizadoAdiantamentos.tag, "(20)ADIANTAMENTOUTILIZADO - ERRO: ",
         "(20)ADIANTAMENTOUTILIZADO  - ERRO: ", "ADIANTAMENTOUTILIZADO(20): ", "DATAPRESTACAOCONTAS",
         "Data da Prestação", ", DATA DA PRESTAÇÃO: ", "EMPENHO >= NUMERO: ",
         "ERRO AO GRAVAR A TABELA DE ADIANTAMENTO UTILIZADO (ADP_CCR_UTILADIANTAMENTO)!", false, false});
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.UtilizadoAdiantamentos()->Add();
        comum(item, l);
        item->SetDataPrestacaoContas(Data(l, "DATAPRESTACAOCONTAS"));
        fim(item, l);
    };
    return t;
}

// Kind 21: same columns as kind 20, but the creditor appears in the detail line and the
// inverted-balance head differs.
TTipoRegistroCC declaraDevolucao() {
    TTipoRegistroCC t =
        declara({kCC_DevolucaoAdiantamentos.tag, "(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: ",
                 "(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: ", "DEVOLUCAOADIANTAMENTOS(21): ", "DATADEVOLUCAO",
                 "Data da Devolução", ", DATA DA DEVOLUÇÃO: ", "AGRUPAMENTO (NÚMERO DO EMPENHO : ",
                 "ERRO AO GRAVAR A TABELA DE DEVOLUÇÃO DE ADIANTAMENTOS "
                 "(ADP_CCR_DEVOLADIANTAMENTO)!",
                 false, true});
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.DevolucaoAdiantamentos()->Add();
        comum(item, l);
        item->SetDataDevolucao(Data(l, "DATADEVOLUCAO"));
        fim(item, l);
    };
    return t;
}

} // namespace

// The three kinds are built once on the first call, as a function-local static, and live for the
// program. Any other tag yields nullptr. The form argument is not read.
const TTipoRegistroCC* TiposCCAdiantamento(int tag, const TFormaCC&) {
    static const TTipoRegistroCC tipos[] = {declaraConcessao(), declaraUtilizado(), declaraDevolucao()};
    for (const TTipoRegistroCC& t : tipos)
        if (t.tag == tag)
            return &t;
    return nullptr;
}
