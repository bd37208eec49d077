// Record kinds 7 (budget allocation) and 8 (budget allocation changes): the full budget classification,
// the budget units as court codes through the journal's location code, and, for kind 8, the legal act.
#include "monthly/TdmMensais.h"
#include "monthly/current_accounts/TConstrutorRegistroCC.h"
#include "monthly/current_accounts/TPassosCC.h"
#include "monthly/current_accounts/TTiposCCGrupos.h"

namespace {

using namespace ZELTRA_CONTASCORRENTES_2023_A;
using namespace PassosCC;

// Accounts reported without application code while the client's application-code flag is off.
const QString CONTAS_SEM_VINCULO_DOTACAO =
    QStringLiteral("'522110100', '622110000', '622120100', '622129900'");
// Kind 8's list, quoted like kind 7's, so it can go into an SQL IN clause as it stands and naLista
// can search it for a quoted account.
const QString CONTAS_SEM_VINCULO_ALTERACAO = QStringLiteral(
    "'522120100', '522120201', '522120202', '522120203', '522120301', '522120302', '522120303', '522130100', "
    "'522130200', '522130300', '522130400', '522130500', '522130600', '522130700', '522130900', '522190101', "
    "'522190109', '522190201', '522190209', '522190400', '522139900'");

// The budget body and unit through the power, body and unit of the journal's location code.
const QString kJuncoesOrcamento = QStringLiteral(
    "LEFT JOIN TABORGAO ON TABORGAO.PODER = SUBSTRING(CONDIA_TCE.CODLO FROM 1 FOR 2) AND TABORGAO.ORGAO = "
    "SUBSTRING(CONDIA_TCE.CODLO FROM 3 FOR 2) LEFT JOIN TABUNIDADE ON TABUNIDADE.PODER = "
    "SUBSTRING(CONDIA_TCE.CODLO FROM 1 FOR 2) AND TABUNIDADE.ORGAO = SUBSTRING(CONDIA_TCE.CODLO FROM 3 FOR "
    "2) "
    "AND TABUNIDADE.UNIDADE = SUBSTRING(CONDIA_TCE.CODLO FROM 5 FOR 2) ");

// The account is trimmed and wrapped in quotes before the search, so only a whole entry matches.
// "622110000" is found in kind 7's list, while "62211" is not, though it is a prefix. An empty or
// blank account gives false.
bool naLista(const QString& lista, const QString& conta) {
    return !conta.trimmed().isEmpty() &&
           lista.contains(QStringLiteral("'") + conta.trimmed() + QStringLiteral("'"));
}

// What differs between the two kinds.
struct TDotacao {
    bool alteracao;  // kind 8
    QString lista;   // accounts without application code when the flag is off
    QString prefixo; // "DOTACAOORCAMENTARIA(7): "
    QString erro;    // "(7)DOTAÇÃOORÇAMENTÁRIA - ERRO: "
    QString funcao;  // field names of the blank-column lines
    // Used like funcao: kind 7 passes the accented names, kind 8 the plain ones.
    QString subfuncao;
};

// comClassificacao drops only the economic classification; the units, function, program, action
// and source always appear.
QString classificacao(const TLinhaRegistroCC& l, bool comClassificacao) {
    return QStringLiteral("ORGÃO: ") + l.texto("ORGAO") + QStringLiteral(", UO: ") + l.texto("UO") +
           QStringLiteral(", UE: ") + l.texto("UE") + QStringLiteral(", FUNÇÃO: ") + l.texto("FUNCAO") +
           QStringLiteral(", SUBFUNÇÃO: ") + l.texto("SUBFUNCAO") + QStringLiteral(", PROGRAMA: ") +
           l.texto("PROGRAMA") + QStringLiteral(", AÇÃO: ") + l.texto("ACAO") +
           (comClassificacao ? QStringLiteral(", CLASSIFICAÇÃO: ") + l.texto("CLASSIFICACAO") : QString()) +
           QStringLiteral(", FONTE DE RECURSO: ") + l.texto("FONTERECURSOS");
}

QString conta(const TLinhaRegistroCC& l) {
    return QStringLiteral("CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
           QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN");
}

// The same yyyy-MM-dd text feeds the messages and the XML's DataPublicacaoAto. A null date gives
// an empty text in both.
QString dataAto(const TLinhaRegistroCC& l) {
    const QVariant v = l.valores.value(QStringLiteral("DATAPUBLICACAOATO"));
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// The row as the kind-7 lines describe it.
QString descricao7(const TLinhaRegistroCC& l, bool completa) {
    // completa adds the classification and the application code. Callers pass false for list
    // accounts while the flag is off, and those rows are compared without the code.
    return classificacao(l, completa) + QStringLiteral(", ") +
           (completa
                ? QStringLiteral("CODIGO DE APLICAÇÃO: ") + l.texto("CODIGOAPLICACAO") + QStringLiteral(", ")
                : QString()) +
           conta(l);
}

// The row as the kind-8 inverted and not-found lines describe it.
QString descricao8(const TLinhaRegistroCC& l, bool completa) {
    // Always includes the classification and the act's date, number and type; completa adds only
    // the application code.
    return classificacao(l, true) + QStringLiteral(", DATA PUBL.: ") + dataAto(l) +
           QStringLiteral(", NUMERO DO ATO: ") + l.texto("NUMEROATO") + QStringLiteral(", TIPO DO ATO: ") +
           l.texto("TIPOATO") + QStringLiteral(", ") +
           (completa
                ? QStringLiteral("CODIGO APLICAÇÃO: ") + l.texto("CODIGOAPLICACAO") + QStringLiteral(", ")
                : QString()) +
           conta(l);
}

// vinculo is the form's application-code flag and conversao its whole-classification flag.
// TiposCCOrcamento builds one type for each of the four pairs. The returned type still lacks tag,
// erroGravacao and item, which both callers set.
TTipoRegistroCC declaraDotacao(const TDotacao& d, bool vinculo, bool conversao) {
    TTipoRegistroCC t;
    const QString lista = d.lista;
    // True only while the flag is off and the row's account is in this kind's list. Such rows are
    // compared, described and checked without their application code.
    auto semCodigo = [lista, vinculo](const TLinhaRegistroCC& l) {
        return !vinculo && naLista(lista, l.texto("CONTACONTABIL"));
    };
    t.juncoes = kJuncoesOrcamento;
    // The required fields are appended in a fixed order: source, then the application code only
    // with the flag on, then units and classification, then kind 8's act fields, then account and
    // UG.
    t.obrigatorias = {{"FONGRUPO", "FONGRUPO", "Fonte de Recurso"}};
    if (vinculo) {
        t.obrigatorias.push_back({"VINGRUPO", "VINGRUPO", "Grupo do Código de Aplicação", false});
        t.obrigatorias.push_back({"VINCODIGO_DET", "VINCODIGO", "Desdobro do Código de Aplicação", false});
    }
    t.obrigatorias.insert(t.obrigatorias.end(),
                          {{"TABEMPRESA.CODZELTRA", "ORGAO", "Orgão", true, "UG"},
                           {"COALESCE(CONDIA_TCE.UO, TABORGAO.CODZELTRA)", "UO", "Unidade Orçamentária"},
                           {"COALESCE(CONDIA_TCE.UE, TABUNIDADE.CODZELTRA)", "UE", "Unidade Executora"},
                           {"CDFUNCAO", "CDFUNCAO", "Função"},
                           {"CDSUBFUNCAO", "CDSUBFUNCAO", "SubFunção"},
                           {"CDPROGRAMA", "CDPROGRAMA", "Programa"},
                           {"CDPROJATIV", "CDPROJATIV", "Programa"},
                           {"CDCATEC", "CDCATEC", "Categoria Econômica"}});
    if (d.alteracao)
        t.obrigatorias.insert(t.obrigatorias.end(), {{"DATA_XML", "DATA_XML", "Data da Alteração"},
                                                     {"NUMEROATO", "NUMEROATO", "Numero do Ato"},
                                                     {"TIPOATO", "TIPOATO", "Tipo do Ato"}});
    t.obrigatorias.insert(t.obrigatorias.end(),
                          {{"BALCO", "BALCO", "Código do Plano de Contas"}, {"UG", "UG", "Unidade Gestora"}});

    // The list's accounts are summed under one code while the flag is off.
    auto doJornal = [&](const QString& expressao, const QString& semVinculo) {
        // With the flag on, the expression stands alone. With it off, for VINGRUPO it becomes CASE
        // WHEN CONDIA_TCE.BALCO IN (list) THEN '000' ELSE COALESCE(CONDIA_TCE.VINGRUPO, '000')
        // END, so every list account groups under '000'.
        return vinculo
                   ? expressao
                   : QStringLiteral("CASE WHEN CONDIA_TCE.BALCO IN (") + lista + QStringLiteral(") THEN ") +
                         semVinculo + QStringLiteral(" ELSE ") + expressao + QStringLiteral(" END");
    };
    // With conversao the whole CDCATEC is the key. Otherwise only its first nine characters are
    // used, so entries that differ after the ninth character are summed into one row.
    t.chaves = {{"TABEMPRESA.CODZELTRA", "ORGAO"},
                {"COALESCE(CONDIA_TCE.UO, TABORGAO.CODZELTRA)", "UO"},
                {"COALESCE(CONDIA_TCE.UE, TABUNIDADE.CODZELTRA)", "UE"},
                {"CDFUNCAO", "FUNCAO"},
                {"CDSUBFUNCAO", "SUBFUNCAO"},
                {"CDPROGRAMA", "PROGRAMA"},
                {"CDPROJATIV", "PROJATIV"},
                {conversao ? QStringLiteral("CONDIA_TCE.CDCATEC")
                           : QStringLiteral("SUBSTRING(CONDIA_TCE.CDCATEC FROM 1 FOR 9)"),
                 "CATEC"},
                {"FONGRUPO", "FONGRUPO"}};
    // Kind 8 groups by one code joining group and detail, each defaulting to '000', plus the act's
    // date, number and type. Kind 7 keeps group and detail as two separate keys.
    if (d.alteracao)
        t.chaves.insert(
            t.chaves.end(),
            {{doJornal("COALESCE(CONDIA_TCE.VINGRUPO, '000') || COALESCE(CONDIA_TCE.VINCODIGO_DET, '000')",
                       "'000000'"),
              "CODIGOAPLICACAO"},
             {"DATA_XML", "DATA_XML"},
             {"NUMEROATO", "NUMEROATO"},
             {"TIPOATO", "TIPOATO"}});
    else
        t.chaves.insert(t.chaves.end(),
                        {{doJornal("COALESCE(CONDIA_TCE.VINGRUPO, '000')", "'000'"), "VINGRUPO"},
                         {doJornal("COALESCE(CONDIA_TCE.VINCODIGO_DET, '000')", "'000'"), "VINCODIGO"}});

    const QString catec = QStringLiteral("REPLACE(G.CATEC, '.', '')");
    t.colunas = {{"ORGAO", SqlInteiro("G.ORGAO")},
                 {"UO", SqlInteiro("G.UO")},
                 {"UE", SqlInteiro("G.UE")},
                 {"FUNCAO", SqlTexto("G.FUNCAO")},
                 {"SUBFUNCAO", SqlTexto("G.SUBFUNCAO")},
                 {"PROGRAMA", SqlTexto("G.PROGRAMA")},
                 {"ACAO", SqlTexto("G.PROJATIV")},
                 {"CLASSIFICACAO",
                  QStringLiteral("CASE WHEN TRIM(COALESCE(G.CATEC, '')) = '' THEN NULL ELSE ") + catec +
                      (conversao ? QString() : QStringLiteral(" || '00'")) + QStringLiteral(" END")},
                 {"FONTERECURSOS", SqlZerosEsquerda("G.FONGRUPO")}};
    // In kind 8's code, '999999' and '000000' become NULL, a code starting with '001' becomes
    // '1100000', and any other passes as it is. A blank act number or type becomes '0000000000' or
    // '0'.
    if (d.alteracao)
        t.colunas.insert(
            t.colunas.end(),
            {{"CODIGOAPLICACAO", "CASE WHEN TRIM(G.CODIGOAPLICACAO) IN ('999999', '000000') THEN NULL WHEN "
                                 "SUBSTRING(G.CODIGOAPLICACAO FROM 1 FOR 3) = '001' THEN '1100000' ELSE "
                                 "G.CODIGOAPLICACAO END"},
             {"DATAPUBLICACAOATO", "G.DATA_XML"},
             {"NUMEROATO", "COALESCE(NULLIF(TRIM(G.NUMEROATO), ''), '0000000000')"},
             {"TIPOATO", "COALESCE(NULLIF(TRIM(G.TIPOATO), ''), '0')"}});
    else
        t.colunas.push_back({"CODIGOAPLICACAO", SqlCodigoAplicacao("G.VINGRUPO", "G.VINCODIGO", true)});

    // The list's accounts are matched without their application code while the flag is off.
    QStringList iguais;
    // Collected once here from every output column except CODIGOAPLICACAO, so a column added to
    // t.colunas is compared too.
    for (const auto& c : t.colunas)
        if (c.coluna != QLatin1String("CODIGOAPLICACAO"))
            iguais << c.coluna;
    // With the flag off, a list account compares only iguais. Any other account, or any row with
    // the flag on, also compares CODIGOAPLICACAO.
    t.comparadas = [iguais, semCodigo](const TLinhaRegistroCC& l) {
        return semCodigo(l) ? iguais : iguais + QStringList{QStringLiteral("CODIGOAPLICACAO")};
    };
    // The earlier month of a change is matched whatever its entity.
    t.comparaEntidade = !d.alteracao;

    const bool alteracao = d.alteracao;
    // With the flag on, kind 8 shows its code split after three characters ("001234" as
    // "001.234"), and kind 7 joins VINGRUPO and VINCODIGO with a dot. With the flag off, no
    // VINCULO part is written. The act number and date appear only for kind 8.
    t.linhaDetalhamento = [vinculo, alteracao](const TLinhaRegistroCC& l) {
        QString vinculoTexto;
        if (vinculo)
            vinculoTexto = alteracao ? QStringLiteral("; VINCULO: ") + l.texto("CODIGOAPLICACAO").left(3) +
                                           QStringLiteral(".") + l.texto("CODIGOAPLICACAO").mid(3)
                                     : QStringLiteral("; VINCULO: ") + l.texto("VINGRUPO") +
                                           QStringLiteral(".") + l.texto("VINCODIGO");
        return QStringLiteral("CONTA CORRENTE: UG: ") + l.ug + QStringLiteral("; CONTA CONTÁBIL: ") +
               l.texto("BALCO") + QStringLiteral("; ORGAO: ") + l.texto("ORGAO") + QStringLiteral("; UO: ") +
               l.texto("UO") + QStringLiteral("; UE: ") + l.texto("UE") + QStringLiteral("; FUNÇÃO: ") +
               l.texto("FUNCAO") + QStringLiteral("; SUBFUNÇÃO: ") + l.texto("SUBFUNCAO") +
               QStringLiteral("; PROGRAMA: ") + l.texto("PROGRAMA") + QStringLiteral("; PROJATIV: ") +
               l.texto("PROJATIV") + QStringLiteral("; CATEC: ") + l.texto("CATEC") +
               QStringLiteral("; FONTE: ") + l.texto("FONGRUPO") + vinculoTexto +
               (alteracao ? QStringLiteral("; NUMERO ATO: ") + l.texto("NUMEROATO") +
                                QStringLiteral("; DATA: ") + l.texto("DATA_XML")
                          : QString());
    };
    // Vazios gives one line per listed output column that is blank. Here the court-code lines
    // share d.erro with the blank-field lines.
    t.errosLinha = [d](const TLinhaRegistroCC& l) {
        const QString naoInformado = QStringLiteral(" NÃO INFORMADO NAS CLASSIFICAÇÕES INICIAIS!!!");
        auto vazio = [&](const QString& campo) {
            return d.erro + QStringLiteral("CAMPO \"") + campo +
                   QStringLiteral("\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!");
        };
        QStringList linhas = Vazios(
            l,
            {{"ORGAO", d.erro + QStringLiteral("CAMPO \"COD. ZELTRA\" DA ENTIDADE ") + l.ug + naoInformado},
             {"UO", d.erro + QStringLiteral("CAMPO \"COD. ZELTRA\" DA UNIDADE ORÇAMENTÁRIA") + naoInformado},
             {"UE", d.erro + QStringLiteral("CAMPO \"COD. ZELTRA\" DA UNIDADE EXECUTORA") + naoInformado},
             {"FUNCAO", vazio(d.funcao)},
             {"SUBFUNCAO", vazio(d.subfuncao)},
             {"PROGRAMA", vazio(QStringLiteral("PROGRAMA"))},
             {"ACAO", vazio(QStringLiteral("PROJATIV"))},
             {"CLASSIFICACAO", vazio(QStringLiteral("CATEC"))},
             {"FONTERECURSOS", vazio(QStringLiteral("FONGRUPO"))}});
        // The SQL fills a blank act number or type with '0000000000' or '0', so these two are
        // checked against the fill values rather than through Vazios.
        if (d.alteracao) {
            if (l.vazio("DATAPUBLICACAOATO"))
                linhas << vazio(QStringLiteral("DATA_XML"));
            if (l.texto("NUMEROATO") == QLatin1String("0000000000"))
                linhas << vazio(QStringLiteral("NUMEROATO"));
            if (l.texto("TIPOATO") == QLatin1String("0"))
                linhas << vazio(QStringLiteral("TIPOATO"));
        }
        return linhas;
    };
    const QString prefixo = d.prefixo;
    // Kind 7's texts use descricao7, which leaves out the classification and the application code
    // for list accounts while the flag is off.
    if (!d.alteracao) {
        t.invertido = [prefixo, semCodigo](const TLinhaRegistroCC& l) {
            return prefixo + QStringLiteral("DOTAÇÃO >= ") + descricao7(l, !semCodigo(l)) +
                   QStringLiteral(" COM SALDO FINAL DE ") + l.quantia("SALDOFINAL") +
                   QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
        };
        t.diferente = [prefixo, semCodigo](const TLinhaRegistroCC& l, const QString& anterior) {
            return prefixo + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
                   QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
                   QStringLiteral(") PARA A DOTAÇÃO >= ") + descricao7(l, !semCodigo(l)) +
                   QStringLiteral("!");
        };
        t.naoEncontrado = [prefixo, semCodigo](const TLinhaRegistroCC& l) {
            return prefixo + QStringLiteral("DOTAÇÃO >= ") + descricao7(l, !semCodigo(l)) +
                   QStringLiteral(" COM SALDO DE ") + l.quantia("SALDOINICIAL") +
                   QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
        };
    } else {
        // For a list account with the flag off, the inverted line gives no amount; otherwise it
        // quotes SALDOFINAL.
        t.invertido = [prefixo, semCodigo](const TLinhaRegistroCC& l) {
            const bool completa = !semCodigo(l);
            return prefixo + QStringLiteral("DOTAÇÃO >= ") + descricao8(l, completa) +
                   (completa ? QStringLiteral(" COM SALDO FINAL DE ") + l.quantia("SALDOFINAL") +
                                   QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!")
                             : QStringLiteral(" COM SALDO FINAL INVERTIDO EM RELAÇÃO A SUA NATUREZA!"));
        };
        // The two forms differ: with the code, the line shows code, date and account; without it,
        // date, act number and type, and account.
        t.diferente = [prefixo, semCodigo](const TLinhaRegistroCC& l, const QString& anterior) {
            const QString inicio = prefixo + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
                                   QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") +
                                   l.quantia("SALDOINICIAL") + QStringLiteral(") PARA A DOTAÇÃO >= ") +
                                   classificacao(l, true);
            if (!semCodigo(l))
                return inicio + QStringLiteral(", CODIGO APLICAÇÃO: ") + l.texto("CODIGOAPLICACAO") +
                       QStringLiteral(", DATA PUBL.: ") + dataAto(l) + QStringLiteral(", ") + conta(l) +
                       QStringLiteral("!");
            return inicio + QStringLiteral(", DATA PUBL.: ") + dataAto(l) +
                   QStringLiteral(", NUMERO DO ATO.: ") + l.texto("NUMEROATO") +
                   QStringLiteral(", TIPO DO ATO.: ") + l.texto("TIPOATO") + QStringLiteral(", ") + conta(l) +
                   QStringLiteral("!");
        };
        t.naoEncontrado = [prefixo, semCodigo](const TLinhaRegistroCC& l) {
            return prefixo + QStringLiteral("DOTAÇÃO >= ") + descricao8(l, !semCodigo(l)) +
                   QStringLiteral(" COM SALDO DE ") + l.quantia("SALDOINICIAL") +
                   QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
        };
    }
    const QString erro = d.erro;
    // With the flag on, the condition passed is empty. With it off, it is "CONDIA_TCE.BALCO NOT IN
    // (list)", so the check is limited to accounts outside the list.
    t.passoProprio = [erro, lista, vinculo](TConstrutorRegistroCC& c) {
        VerificaCodigosAplicacao(
            c, erro,
            vinculo ? QString() : QStringLiteral("CONDIA_TCE.BALCO NOT IN (") + lista + QStringLiteral(")"));
    };
    return t;
}

// Shared by kinds 7 and 8, whose item types both carry the entity, classification and source
// fields. CodigoAplicacao is set only when the trimmed code is neither empty nor "000000", so the
// NULL and '000000' codes of list accounts leave it unset.
template <class TItem> void classificacaoItem(TItem* item, const TLinhaRegistroCC& l) {
    TXMLCCEntidadeOrcamentaria_t_gen* e = item->EntidadeOrcamentaria();
    e->SetOrgao(l.valores.value("ORGAO").toInt()); // an empty code gives 0
    e->SetUO(l.valores.value("UO").toInt());
    e->SetUE(l.valores.value("UE").toInt());
    item->SetFuncao(l.texto("FUNCAO"));
    item->SetSubFuncao(l.texto("SUBFUNCAO"));
    item->SetPrograma(l.texto("PROGRAMA"));
    item->SetAcao(l.texto("ACAO"));
    item->SetClassificacaoEconomicaDespesa(l.texto("CLASSIFICACAO"));
    item->SetFonteRecursos(l.texto("FONTERECURSOS"));
    const QString codigo = l.texto("CODIGOAPLICACAO").trimmed();
    if (!codigo.isEmpty() && codigo != QLatin1String("000000"))
        item->SetCodigoAplicacao(l.texto("CODIGOAPLICACAO"));
}

// Kind 7 passes its own list, prefixes and accented field names to declaraDotacao. It then sets
// what that leaves empty: the tag, the save error and the DotacaoOrcamentaria writer.
TTipoRegistroCC declaraDotacaoOrcamentaria(bool vinculo, bool conversao) {
    TTipoRegistroCC t =
        declaraDotacao({false, CONTAS_SEM_VINCULO_DOTACAO, QStringLiteral("DOTACAOORCAMENTARIA(7): "),
                        QStringLiteral("(7)DOTAÇÃOORÇAMENTÁRIA - ERRO: "), QStringLiteral("FUNÇÃO"),
                        QStringLiteral("SUBFUNÇÃO")},
                       vinculo, conversao);
    t.tag = kCC_DotacaoOrcamentaria.tag;
    t.erroGravacao = QStringLiteral(
        "DOTACAOORCAMENTARIA(7): ERRO AO GRAVAR A TABELA DE DOTAÇÃO ORÇAMENTÁRIA (ADP_CCR_DOTACAOORC)!");
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.DotacaoOrcamentaria()->Add();
        classificacaoItem(item, l);
        item->SetContaContabil(l.texto("CONTACONTABIL"));
        Movimento(item, l);
    };
    return t;
}

// Kind 8 does the same, and its writer also fills the legal act's number and type, plus the
// publication date from dataAto.
TTipoRegistroCC declaraAlteracao(bool vinculo, bool conversao) {
    TTipoRegistroCC t = declaraDotacao({true, CONTAS_SEM_VINCULO_ALTERACAO,
                                        QStringLiteral("ALTERACAODOTACAOORCAMENTARIA(8): "),
                                        QStringLiteral("(8)ALTERAÇÃODOTAÇÃOORÇAMENTÁRIA - ERRO: "),
                                        QStringLiteral("FUNCAO"), QStringLiteral("SUBFUNCAO")},
                                       vinculo, conversao);
    t.tag = kCC_AlteracaoDotacaoOrcamentaria.tag;
    t.erroGravacao =
        QStringLiteral("ALTERACAODOTACAOORCAMENTARIA(8): ERRO AO GRAVAR A TABELA DE ALTERAÇÃO DE DOTAÇÃO "
                       "(ADP_CCR_ALTERACAODOTACAO)!");
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.AlteracaoDotacaoOrcamentaria()->Add();
        classificacaoItem(item, l);
        TXMLCCLegislacaoMunicipal_t_aux* ato = item->Ato();
        ato->SetNumero(l.texto("NUMEROATO"));
        ato->SetTipo(l.texto("TIPOATO"));
        item->SetDataPublicacaoAto(dataAto(l));
        item->SetContaContabil(l.texto("CONTACONTABIL"));
        Movimento(item, l);
    };
    return t;
}

} // namespace

const TTipoRegistroCC* TiposCCOrcamento(int tag, const TFormaCC& forma) {
    // One declaration per form: application codes on or off, whole or short classification.
    static const TTipoRegistroCC dotacao[4] = {
        declaraDotacaoOrcamentaria(false, false), declaraDotacaoOrcamentaria(false, true),
        declaraDotacaoOrcamentaria(true, false), declaraDotacaoOrcamentaria(true, true)};
    static const TTipoRegistroCC alteracao[4] = {declaraAlteracao(false, false),
                                                 declaraAlteracao(false, true), declaraAlteracao(true, false),
                                                 declaraAlteracao(true, true)};
    // The index combines the two flags. vinculo on with conversao off gives 2, which picks the
    // (true, false) declaration; both on give 3.
    const int forma_ = (forma.vinculo ? 2 : 0) + (forma.conversao ? 1 : 0);
    // All four entries of each array share one tag, so comparing with entry 0 is enough.
    if (tag == dotacao[0].tag)
        return &dotacao[forma_];
    if (tag == alteracao[0].tag)
        return &alteracao[forma_];
    return nullptr;
}
