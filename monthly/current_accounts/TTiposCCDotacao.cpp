// Record kinds 26 and 27, pre-commitments and the appropriation used: one row per budget entity, budget
// classification, source and application code; pre-commitments add process and issue date, the
// appropriation used the agreement type. Classifications and application codes go through the court's tables.
#include "core/Funcoes.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "monthly/TdmMensais.h"
#include "monthly/current_accounts/TConstrutorRegistroCC.h"
#include "monthly/current_accounts/TPassosCC.h"
#include "monthly/current_accounts/TTiposCCGrupos.h"
#include <QHash>

namespace {

using namespace ZELTRA_CONTASCORRENTES_2023_A;
using namespace PassosCC;

// Joins the entity tables by slicing CONDIA_TCE.CODLO: characters 1–2 give the power, 3–4 the
// organ and 5–6 the unit. For example, CODLO "010203" matches power "01", organ "02" and unit
// "03". The joins are LEFT, so a posting with no matching organ or unit stays in the result. Its
// CODZELTRA is then null. The UO and UE keys use that code only when CONDIA_TCE.UO or
// CONDIA_TCE.UE is null.
const QString kJuncoesLocal = QStringLiteral(
    "LEFT JOIN TABORGAO ON TABORGAO.PODER = SUBSTRING(CONDIA_TCE.CODLO FROM 1 FOR 2) AND TABORGAO.ORGAO = "
    "SUBSTRING(CONDIA_TCE.CODLO FROM 3 FOR 2) LEFT JOIN TABUNIDADE ON TABUNIDADE.PODER = "
    "SUBSTRING(CONDIA_TCE.CODLO FROM 1 FOR 2) AND TABUNIDADE.ORGAO = SUBSTRING(CONDIA_TCE.CODLO FROM 3 FOR "
    "2) "
    "AND TABUNIDADE.UNIDADE = SUBSTRING(CONDIA_TCE.CODLO FROM 5 FOR 2) ");

// The "erro" texts head lines from row checks and from the kind's own steps.
const QString kErro26 = QStringLiteral("(26)PREEMPENHO - ERRO: ");
// The "prefixo" texts head the balance messages (inverted, different, not found) and the
// write-failure message.
const QString kPrefixo26 = QStringLiteral("PREEMPENHO(26): ");
const QString kErro27 = QStringLiteral("(27)DOTAÇÃOUTILIZADA - ERRO: ");
const QString kPrefixo27 = QStringLiteral("DOTACAOUTILIZADA(27): ");

// The budget key both kinds share; kind 26 puts process and date first.
std::vector<TColunaChaveCC> chavesOrcamento() {
    // Each pair is a journal SQL expression and the alias it gets in the grouped rows.
    // colunasOrcamento and the detail lines read these values back as G.<alias> or by the alias.
    // Two aliases differ from their source column: CDPROJATIV becomes PROJATIV, and VINCODIGO_DET
    // becomes VINCODIGO.
    return {{"TABEMPRESA.CODZELTRA", "ORGAO"},
            {"COALESCE(CONDIA_TCE.UO, TABORGAO.CODZELTRA)", "UO"},
            {"COALESCE(CONDIA_TCE.UE, TABUNIDADE.CODZELTRA)", "UE"},
            {"CDFUNCAO", "FUNCAO"},
            {"CDSUBFUNCAO", "SUBFUNCAO"},
            {"CDPROGRAMA", "PROGRAMA"},
            {"CDPROJATIV", "PROJATIV"},
            {"CDCATEC", "CATEC"},
            {"VINGRUPO", "VINGRUPO"},
            {"VINCODIGO_DET", "VINCODIGO"},
            {"FONGRUPO", "FONGRUPO"}};
}

// Both kinds share the same budget columns. The process and the issue date are added only for
// pre-commitments. BALCO and UG are appended after them in both cases, so they always close the
// list.
std::vector<TColunaObrigatoriaCC> obrigatorias(bool preEmpenho) {
    std::vector<TColunaObrigatoriaCC> o{
        {"FONGRUPO", "FONGRUPO", "Fonte de Recurso"},
        {"VINGRUPO", "VINGRUPO", "Grupo do Código de Aplicação"},
        {"VINCODIGO_DET", "VINCODIGO", "Desdobro do Código de Aplicação"},
        {"TABEMPRESA.CODZELTRA", "ORGAO", "Orgão", true, "UG"},
        {"COALESCE(CONDIA_TCE.UO, TABORGAO.CODZELTRA)", "UO", "Unidade Orçamentária"},
        {"COALESCE(CONDIA_TCE.UE, TABUNIDADE.CODZELTRA)", "UE", "Unidade Executora"},
        {"CDFUNCAO", "CDFUNCAO", "Função"},
        {"CDSUBFUNCAO", "CDSUBFUNCAO", "SubFunção"},
        {"CDPROGRAMA", "CDPROGRAMA", "Programa"},
        {"CDPROJATIV", "CDPROJATIV", "Programa"},
        {"CDCATEC", "CDCATEC", "Categoria Econômica"}};
    if (preEmpenho) {
        o.push_back({"DATA_XML", "DATA_XML", "Data de Emissão"});
        o.push_back({"PROCESSO", "PROCESSO", "Processo"});
    }
    o.push_back({"BALCO", "BALCO", "Código do Plano de Contas"});
    o.push_back({"UG", "UG", "Unidade Gestora"});
    return o;
}

std::vector<TColunaEstagioCC> colunasOrcamento() {
    return {{"ORGAO", SqlInteiro("G.ORGAO")},
            {"UO", SqlInteiro("G.UO")},
            {"UE", SqlInteiro("G.UE")},
            {"FUNCAO", SqlTexto("G.FUNCAO")},
            {"SUBFUNCAO", SqlTexto("G.SUBFUNCAO")},
            {"PROGRAMA", SqlTexto("G.PROGRAMA")},
            {"ACAO", SqlTexto("G.PROJATIV")},
            {"CLASSIFICACAO", "NULLIF(TRIM(REPLACE(COALESCE(G.CATEC, ''), '.', '')), '')"},
            {"FONTERECURSOS", SqlDoisDigitos("G.FONGRUPO")},
            {"CODIGOAPLICACAO", SqlCodigoAplicacao("G.VINGRUPO", "G.VINCODIGO", false)}};
}

// Reads the key aliases (PROJATIV, CATEC, FONGRUPO, VINGRUPO, VINCODIGO), not the output columns.
// The link is written as group "." detail, so group 1 with detail 2 prints as "1.2".
QString detalheOrcamento(const TLinhaRegistroCC& l) {
    return QStringLiteral("; ORGÃO: ") + l.texto("ORGAO") + QStringLiteral("; UO: ") + l.texto("UO") +
           QStringLiteral("; UE: ") + l.texto("UE") + QStringLiteral("; FUNÇÃO: ") + l.texto("FUNCAO") +
           QStringLiteral("; SUBFUNÇÃO: ") + l.texto("SUBFUNCAO") + QStringLiteral("; PROGRAMA: ") +
           l.texto("PROGRAMA") + QStringLiteral("; PROJATIV: ") + l.texto("PROJATIV") +
           QStringLiteral("; CATEC: ") + l.texto("CATEC") + QStringLiteral("; FONTE: ") +
           l.texto("FONGRUPO") + QStringLiteral("; VINCULO: ") + l.texto("VINGRUPO") + QStringLiteral(".") +
           l.texto("VINCODIGO");
}

// The row lines both kinds write, under the kind's prefix.
QStringList errosOrcamento(const TLinhaRegistroCC& l, const QString& erro, const QString& semCategoria = {}) {
    // Builds the "field of the journal can't be empty" message under the given kind's error head.
    // The message names the journal field, not the output column.
    auto vazio = [&erro](const char* campo) {
        return erro + QStringLiteral("CAMPO \"") + QString::fromUtf8(campo) +
               QStringLiteral("\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!");
    };
    const QString naoInformado = QStringLiteral(" NÃO INFORMADO NAS CLASSIFICAÇÕES INICIAIS!!!");
    // Each pair is an output column and the message to report when that column is empty. Only the
    // organ's message names the row's management unit (l.ug).
    QStringList linhas = Vazios(
        l, {{"ORGAO", erro + QStringLiteral("CAMPO \"COD. ZELTRA\" DA ENTIDADE ") + l.ug + naoInformado},
            {"UO", erro + QStringLiteral("CAMPO \"COD. ZELTRA\" DA UNIDADE ORÇAMENTÁRIA") + naoInformado},
            {"UE", erro + QStringLiteral("CAMPO \"COD. ZELTRA\" DA UNIDADE EXECUTORA") + naoInformado},
            {"FUNCAO", vazio("FUNCAO")},
            {"SUBFUNCAO", vazio("SUBFUNCAO")},
            {"PROGRAMA", vazio("PROGRAMA")},
            {"ACAO", vazio("PROJATIV")}});
    // The empty-category line is added only when the caller passes a message. Kind 27 passes one.
    // Kind 26 passes none, because its empty categories reach DEVOLVE_CATEC in
    // verificaClassificacoes instead.
    if (!semCategoria.isEmpty() && l.vazio("CLASSIFICACAO"))
        linhas << semCategoria;
    // An empty source is reported under the journal's name FONGRUPO, not FONTERECURSOS.
    if (l.vazio("FONTERECURSOS"))
        linhas << vazio("FONGRUPO");
    // A single message covers both parts of the application code, because the output column is
    // built from the group and the detail together.
    if (l.vazio("CODIGOAPLICACAO"))
        linhas << erro + QStringLiteral(
                             "CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO");
    return linhas;
}

// Fills the fields that the two kinds' items share. ACAO here is the output column that
// colunasOrcamento built from PROJATIV.
template <class TItem> void orcamento(TItem* item, const TLinhaRegistroCC& l) {
    EntidadeOrcamentaria(item->EntidadeOrcamentaria(), l);
    item->SetFuncao(l.texto("FUNCAO"));
    item->SetSubFuncao(l.texto("SUBFUNCAO"));
    item->SetPrograma(l.texto("PROGRAMA"));
    item->SetAcao(l.texto("ACAO"));
}

// Each classification of the period's postings, as the journal writes it, against the court's table with
// its account; an accepted pair is asked once.
void verificaClassificacoes(TConstrutorRegistroCC& c, bool apenasAnalitico,
                            const std::function<QString(const QString& lida, const QString& codigo,
                                                        const QString& processo)>& linha) {
    // apenasAnalitico is true for kind 27 and false for kind 26. The pre-commitment flag is its
    // negation, and it decides whether the process is selected and whether empty categories are
    // skipped.
    TdmMensais& m = c.mensais();
    const bool preEmpenho = !apenasAnalitico;
    // The query returns distinct category and account pairs, plus the process for kind 26. It is
    // ordered by account and then by category.
    TConsulta q(m.dm().Conexao, QStringLiteral("SELECT DISTINCT CONDIA_TCE.CDCATEC CATEC, CONDIA_TCE.BALCO") +
                                    (preEmpenho ? QStringLiteral(", CONDIA_TCE.PROCESSO") : QString()) +
                                    QStringLiteral(" ") + c.juncoesPeriodo() +
                                    QStringLiteral(" WHERE CONPLA_TCE.ESPECIFIC LIKE :ESPECIFIC AND ") +
                                    c.condicaoPeriodo() + QStringLiteral(" ORDER BY 2, 1"));
    // Called before abre, so the query opens with the builder's bindings.
    c.liga(q);
    // Caches DEVOLVE_CATEC's verdict per code|account. For kind 26 the same pair repeats once per
    // process. For example, category 339030 on one account with processes 1 and 2 is asked only
    // once, but if it is rejected, both processes get a line.
    QHash<QString, bool> aceitas;
    for (q.abre(); !q.eof(); q.proximo()) {
        const QString lida = q.texto("CATEC");
        // The code used for the check and the cache has the dots removed. For kind 27 the message
        // also shows the category as it was read.
        const QString codigo = QString(lida).remove(QLatin1Char('.'));
        if (!preEmpenho && codigo.trimmed().isEmpty())
            continue; // its row reports the empty category
        const QString chave = codigo + QLatin1Char('|') + q.texto("BALCO");
        auto achada = aceitas.constFind(chave);
        if (achada == aceitas.constEnd()) {
            // Passing a copy keeps codigo, which the message below uses, apart from whatever
            // DEVOLVE_CATEC does with its argument.
            QString copia = codigo;
            achada = aceitas.insert(chave, m.DEVOLVE_CATEC(copia, apenasAnalitico, q.texto("BALCO")));
        }
        if (!*achada) {
            // Each rejected row writes its own memo line and marks the construction as failed. A
            // cached rejection still reports every later row with that pair.
            m.adicionaLinhaMemo(linha(lida, codigo, preEmpenho ? q.texto("PROCESSO") : QString()));
            c.marcaErro();
        }
    }
}

// ---- Kind 26 ------------------------------------------------------------------------------------

QString preEmpenho(const TLinhaRegistroCC& l) {
    // Describes one pre-commitment in the balance messages. It uses the output columns
    // NUMPROCORGAO and DATAEMISSAO rather than the journal aliases.
    return QStringLiteral("PREEMPENHO >= UO: ") + l.texto("UO") + QStringLiteral(", UE: ") + l.texto("UE") +
           QStringLiteral(", FUNÇÃO: ") + l.texto("FUNCAO") + QStringLiteral(", SUBFUNÇÃO: ") +
           l.texto("SUBFUNCAO") + QStringLiteral(", PROGRAMA: ") + l.texto("PROGRAMA") +
           QStringLiteral(", AÇÃO: ") + l.texto("ACAO") + QStringLiteral(", CLASSIFICAÇÃO: ") +
           l.texto("CLASSIFICACAO") + QStringLiteral(", FONTE: ") + l.texto("FONTERECURSOS") +
           QStringLiteral(", CÓDIGO APLICAÇÃO: ") + l.texto("CODIGOAPLICACAO") +
           QStringLiteral(", PROCESSO: ") + l.texto("NUMPROCORGAO") + QStringLiteral(", DATA DE EMISSÃO: ") +
           Data(l, "DATAEMISSAO") + QStringLiteral(", CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
           QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN");
}

// Declares kind 26 by filling the shared record description. The lambdas below are called later by
// the record builder with each grouped row.
TTipoRegistroCC declaraPreEmpenho() {
    TTipoRegistroCC t;
    t.tag = kCC_PreEmpenho.tag;
    t.juncoes = kJuncoesLocal;
    t.obrigatorias = obrigatorias(true);
    // The process and the issue date come first in the key, so each process on each date gets its
    // own row under the same budget classification.
    t.chaves = {{"PROCESSO", "PROCESSO"}, {"DATA_XML", "DATA_XML"}};
    for (const auto& c : chavesOrcamento())
        t.chaves.push_back(c);
    t.colunas = colunasOrcamento();
    // The process and the date reach the output as NUMPROCORGAO and DATAEMISSAO. The date is taken
    // as it is, with no conversion.
    t.colunas.push_back({"NUMPROCORGAO", SqlTexto("G.PROCESSO")});
    t.colunas.push_back({"DATAEMISSAO", "G.DATA_XML"});
    // The earlier months are searched without the entity's court code.
    QStringList iguais;
    // The column list is computed once here and captured by value. The lambda ignores its row
    // argument and always returns the same list.
    for (const auto& c : t.colunas)
        if (c.coluna != QLatin1String("ORGAO"))
            iguais << c.coluna;
    t.comparadas = [iguais](const TLinhaRegistroCC&) { return iguais; };
    // Its all-zero rows stay and are written.
    t.apagaZerados = false;
    // A null DATA_XML prints as an empty date. Any other value prints as dd/MM/yyyy.
    t.linhaDetalhamento = [](const TLinhaRegistroCC& l) {
        return QStringLiteral("CONTA CORRENTE: UG: ") + l.ug + QStringLiteral("; CONTA CONTÁBIL: ") +
               l.texto("BALCO") + QStringLiteral("; PROCESSO: ") + l.texto("PROCESSO") + detalheOrcamento(l) +
               QStringLiteral("; DATA: ") +
               (l.valores.value("DATA_XML").isNull()
                    ? QString()
                    : l.valores.value("DATA_XML").toDate().toString(QStringLiteral("dd/MM/yyyy")));
    };
    // No empty-category message is passed here. After the shared checks, only the process and the
    // issue date are added.
    t.errosLinha = [](const TLinhaRegistroCC& l) {
        QStringList linhas = errosOrcamento(l, kErro26);
        if (l.vazio("NUMPROCORGAO"))
            linhas << kErro26 + QStringLiteral("CAMPO \"PROCESSO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!");
        if (l.vazio("DATAEMISSAO"))
            linhas << kErro26 + QStringLiteral("CAMPO \"DATA_XML\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!");
        return linhas;
    };
    // Both the "inverted" and "not found" texts describe the row through preEmpenho. So they list
    // the output columns, not the journal fields.
    t.invertido = [](const TLinhaRegistroCC& l) {
        return kPrefixo26 + preEmpenho(l) + QStringLiteral(" COM SALDO FINAL DE ") + l.quantia("SALDOFINAL") +
               QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    // anterior is the balance read from the previous XML. It is printed as given, next to the
    // journal's opening balance.
    t.diferente = [](const TLinhaRegistroCC& l, const QString& anterior) {
        return kPrefixo26 + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") PARA O ") + preEmpenho(l) + QStringLiteral("!");
    };
    t.naoEncontrado = [](const TLinhaRegistroCC& l) {
        return kPrefixo26 + preEmpenho(l) + QStringLiteral(" COM SALDO DE ") + l.quantia("SALDOINICIAL") +
               QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    // Reported under the balance prefix, not the error head, and names the table
    // ADP_CCR_PREEMPENHO.
    t.erroGravacao =
        kPrefixo26 + QStringLiteral("ERRO AO GRAVAR A TABELA DE PRÉ-EMPENHO (ADP_CCR_PREEMPENHO)!");
    // Runs three checks in order: numeric fields (source, UO, UE), then classifications against
    // the court's table, then application codes. Each check reports under the kind 26 error head.
    t.passoProprio = [](TConstrutorRegistroCC& c) {
        VerificaNumeros(c, kErro26, {QStringLiteral("FONGRUPO"), QStringLiteral("UO"), QStringLiteral("UE")});
        // The kind 26 message shows the process and the dot-free code. It does not show the
        // category as it was read.
        verificaClassificacoes(c, false, [](const QString&, const QString& codigo, const QString& processo) {
            return kErro26 + QStringLiteral("MÓDULO CONTAS-EMPENHO->(") + processo +
                   QStringLiteral(") CATEGORIA->") + codigo +
                   QStringLiteral(" INVÁLIDA PARA ZELTRA OU NECESSÁRIO O DESDOBRO!)");
        });
        VerificaCodigosAplicacao(c, kErro26);
    };
    // Adds one pre-commitment to the XML list for each row. The application code is written only
    // when it is present, so the element is left out for an empty code.
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.PreEmpenho()->Add();
        orcamento(item, l);
        item->SetClassificacaoEconomicaDespesa(l.texto("CLASSIFICACAO"));
        item->SetFonteRecursos(l.texto("FONTERECURSOS"));
        if (!l.vazio("CODIGOAPLICACAO"))
            item->SetCodigoAplicacao(CopiaTexto(l.texto("CODIGOAPLICACAO")));
        item->SetNumeroProcessoNoOrgao(l.texto("NUMPROCORGAO"));
        item->SetDataEmissao(Data(l, "DATAEMISSAO"));
        item->SetContaContabil(l.texto("CONTACONTABIL"));
        Movimento(item, l);
    };
    return t;
}

// ---- Kind 27 ------------------------------------------------------------------------------------

QString dotacao(const TLinhaRegistroCC& l) {
    // Starts with the organ value and no label, because every caller prints "DOTAÇÃO >= ORGAO: "
    // just before it.
    return l.texto("ORGAO") + QStringLiteral(", UO: ") + l.texto("UO") + QStringLiteral(", UE: ") +
           l.texto("UE") + QStringLiteral(", FUNÇÃO: ") + l.texto("FUNCAO") +
           QStringLiteral(", SUBFUNÇÃO: ") + l.texto("SUBFUNCAO") + QStringLiteral(", PROGRAMA: ") +
           l.texto("PROGRAMA") + QStringLiteral(", AÇÃO: ") + l.texto("ACAO") +
           QStringLiteral(", CLASSIFICAÇÃO: ") + l.texto("CLASSIFICACAO") +
           QStringLiteral(", FONTE DE RECURSO: ") + l.texto("FONTERECURSOS") +
           QStringLiteral(", CODIGO APLICAÇÃO: ") + l.texto("CODIGOAPLICACAO");
}

// Adds the accounting account and ENTIDADE_QORN to the kind 27 messages.
QString conta27(const TLinhaRegistroCC& l) {
    return QStringLiteral("CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
           QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN");
}

// Declares kind 27. It uses the same joins, budget key and output columns as kind 26, but replaces
// the process and date with the agreement type.
TTipoRegistroCC declaraDotacaoUtilizada() {
    TTipoRegistroCC t;
    t.tag = kCC_DotacaoUtilizada.tag;
    t.juncoes = kJuncoesLocal;
    t.obrigatorias = obrigatorias(false);
    // A null agreement type is keyed as '00'. So postings with no type and postings with type '00'
    // fall into one row.
    t.chaves = chavesOrcamento();
    t.chaves.push_back({"COALESCE(CONDIA_TCE.CONVENIO_TIPO, '00')", "CONVENIO_TIPO"});
    t.colunas = colunasOrcamento();
    // TIPOCONVENIO is the two-digit form of the grouped type. Since the key turns a null into
    // '00', this column is only empty if SqlDoisDigitos yields empty.
    t.colunas.push_back({"TIPOCONVENIO", SqlDoisDigitos("G.CONVENIO_TIPO")});
    t.comparaAberturaZerada = false;
    t.linhaDetalhamento = [](const TLinhaRegistroCC& l) {
        return QStringLiteral("CONTA CORRENTE: UG: ") + l.ug + QStringLiteral("; CONTA CONTÁBIL: ") +
               l.texto("BALCO") + detalheOrcamento(l) + QStringLiteral("; TIPO CONVÊNIO: ") +
               l.texto("CONVENIO_TIPO");
    };
    // Unlike kind 26, this kind passes a message for an empty category. This is because
    // verificaClassificacoes skips empty codes for kind 27.
    t.errosLinha = [](const TLinhaRegistroCC& l) {
        QStringList linhas = errosOrcamento(
            l, kErro27, kErro27 + QStringLiteral("MÓDULO CONTAS->CATEGORIA NÃO PODE SER VAZIO"));
        if (l.vazio("TIPOCONVENIO"))
            linhas << kErro27 +
                          QStringLiteral("CAMPO \"CONVENIO_TIPO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!");
        return linhas;
    };
    // The opening posting carries the application code: January without one asks to redo it.
    t.avisosLinha = [](const TLinhaRegistroCC& l, int mes) {
        // The warning applies only in month 1, to rows with no application code. In other months
        // the same row gives no warning. The "\r" splits the text into two lines.
        return mes == 1 && l.vazio("CODIGOAPLICACAO")
                   ? QStringList{QStringLiteral(
                         "DOTACAOUTILIZADA(27): CÓDIGO DE APLICAÇÃO NÃO PODE SER VAZIO!!!"
                         "\rEFETUE NOVAMENTE O LANÇAMENTO DE ABERTURA!!!")}
                   : QStringList{};
    };
    t.invertido = [](const TLinhaRegistroCC& l) {
        return kPrefixo27 + QStringLiteral("DOTAÇÃO >= ORGAO: ") + dotacao(l) +
               QStringLiteral(", TIPO CONVÊNIO: ") + l.texto("TIPOCONVENIO") + conta27(l) +
               QStringLiteral(" COM SALDO FINAL DE ") + l.quantia("SALDOFINAL") +
               QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    t.diferente = [](const TLinhaRegistroCC& l, const QString& anterior) {
        return kPrefixo27 + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") PARA A DOTAÇÃO >= ORGAO: ") + dotacao(l) +
               QStringLiteral(", TIPO CONVÊNIO: ") + l.texto("TIPOCONVENIO") + QStringLiteral(", ") +
               conta27(l) + QStringLiteral("!");
    };
    t.naoEncontrado = [](const TLinhaRegistroCC& l) {
        return kPrefixo27 + QStringLiteral("DOTAÇÃO >= ORGAO: ") + dotacao(l) +
               QStringLiteral(", TIPO CONVÊNIO: ") + l.texto("TIPOCONVENIO") + QStringLiteral(", ") +
               conta27(l) + QStringLiteral(" COM SALDO DE ") + l.quantia("SALDOINICIAL") +
               QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    t.erroGravacao =
        kPrefixo27 +
        QStringLiteral("ERRO AO GRAVAR A TABELA DE DOTAÇÃO UTILIZADA (ADP_CCR_DOTACAOUTILIZADA)!");
    // Runs the same order of checks as kind 26, with CONVENIO_TIPO added to the numeric fields.
    t.passoProprio = [](TConstrutorRegistroCC& c) {
        VerificaNumeros(c, kErro27,
                        {QStringLiteral("FONGRUPO"), QStringLiteral("CONVENIO_TIPO"), QStringLiteral("UO"),
                         QStringLiteral("UE")});
        // The kind 27 message shows the category both as it was read and without dots. It has no
        // process.
        verificaClassificacoes(c, true, [](const QString& lida, const QString& codigo, const QString&) {
            return kErro27 + QStringLiteral("MÓDULO CONTAS->(") + lida + QStringLiteral(") CATEGORIA->") +
                   codigo + QStringLiteral(" INVÁLIDA PARA ZELTRA OU NECESSÁRIO O DESDOBRO!)");
        });
        VerificaCodigosAplicacao(c, kErro27);
    };
    // Adds one item to the appropriation-used list for each row. It sets the same fields as kind
    // 26, except the process and date, and adds the agreement type.
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.DotacaoUtilizada()->Add();
        orcamento(item, l);
        item->SetClassificacaoDespesa(l.texto("CLASSIFICACAO"));
        item->SetFonteRecursos(l.texto("FONTERECURSOS"));
        if (!l.vazio("CODIGOAPLICACAO"))
            item->SetCodigoAplicacao(CopiaTexto(l.texto("CODIGOAPLICACAO")));
        // toInt gives 0 for "00", for empty text or for text that is not a number, and these are
        // written as "00". Any other value loses its leading zero. For example, "07" gives 7,
        // which is written as "7".
        const int convenio = l.texto("TIPOCONVENIO").toInt();
        item->SetTipoConvenio(convenio == 0 ? QStringLiteral("00") : QString::number(convenio));
        item->SetContaContabil(l.texto("CONTACONTABIL"));
        Movimento(item, l);
    };
    return t;
}

} // namespace

// The two descriptions are built once, on the first call. The function returns the one whose tag
// matches, or nullptr for any other tag. The TFormaCC argument is not used.
const TTipoRegistroCC* TiposCCDotacao(int tag, const TFormaCC&) {
    static const TTipoRegistroCC tipos[] = {declaraPreEmpenho(), declaraDotacaoUtilizada()};
    for (const TTipoRegistroCC& t : tipos)
        if (t.tag == tag)
            return &t;
    return nullptr;
}
