/*
 * Builds SQL text fragments for the staged columns of the current-account record kinds, and runs
 * the checks that write error-log lines and mark the builder's error. It also fills the document
 * children that several kinds share. The SQL helpers only build strings around the expression they
 * are given, so that expression is repeated inside the result. The checks first query through the
 * builder's period joins and conditions, and open the query only after c.liga has been called.
 * Every rejected value adds one memo line and calls marcaErro, and the loop goes on, so one pass
 * lists every problem.
 */
#include "monthly/current_accounts/TPassosCC.h"
#include "core/Funcoes.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "monthly/TdmMensais.h"
#include "monthly/current_accounts/TConstrutorRegistroCC.h"
#include <QHash>

namespace PassosCC {

QString SqlTexto(const QString& valor) {
    // The expression appears twice in the result, so it must give the same value both times it is
    // evaluated.
    return QStringLiteral("CASE WHEN TRIM(COALESCE(") + valor +
           QStringLiteral(", '')) = '' THEN NULL ELSE ") + valor + QStringLiteral(" END");
}

// For example, ' 5' becomes '05' and '123' stays '123'. Blank or NULL gives NULL.
QString SqlZerosEsquerda(const QString& valor) {
    const QString t = QStringLiteral("TRIM(") + valor + QStringLiteral(")");
    return QStringLiteral("CASE WHEN TRIM(COALESCE(") + valor +
           QStringLiteral(", '')) = '' THEN NULL ELSE LPAD(") + t +
           QStringLiteral(", MAXVALUE(2, CHAR_LENGTH(") + t + QStringLiteral(")), '0') END");
}

QString SqlCodigoAplicacao(const QString& grupo, const QString& desdobro, bool semCodigosNulos) {
    const QString junto = QStringLiteral("TRIM(COALESCE(") + grupo +
                          QStringLiteral(", '')) || TRIM(COALESCE(") + desdobro + QStringLiteral(", ''))");
    // Group '001' wins whatever the detail is. Group '002' with detail ' 34' gives '00234'; the
    // group is kept untrimmed and the detail is trimmed. With semCodigosNulos, '999' plus '999'
    // gives NULL.
    return QStringLiteral("CASE WHEN ") + grupo + QStringLiteral(" = '001' THEN '1100000' WHEN ") + junto +
           (semCodigosNulos ? QStringLiteral(" IN ('', '999999', '000000')") : QStringLiteral(" = ''")) +
           QStringLiteral(" THEN NULL ELSE COALESCE(") + grupo + QStringLiteral(", '') || TRIM(COALESCE(") +
           desdobro + QStringLiteral(", '')) END");
}

// For example, ' 42 ' gives 42. '4a' and any run of ten or more digits match no WHEN branch, so
// the CASE yields NULL.
QString SqlInteiro(const QString& valor) {
    // A code that is no whole number stays out of the row, which then reports it as missing.
    return QStringLiteral("CASE WHEN TRIM(") + valor +
           QStringLiteral(") SIMILAR TO '[0-9]{1,9}' THEN CAST(TRIM(") + valor +
           QStringLiteral(") AS INTEGER) END");
}

QString SqlDoisDigitos(const QString& valor) {
    // The value is cast to VARCHAR first so that numeric columns pass the same pattern. The round
    // trip through INTEGER drops leading zeros: '007' becomes '07', ' 7' becomes '07', and '123'
    // stays '123'.
    const QString t = QStringLiteral("TRIM(CAST(") + valor + QStringLiteral(" AS VARCHAR(20)))");
    const QString n = QStringLiteral("CAST(CAST(") + t + QStringLiteral(" AS INTEGER) AS VARCHAR(10))");
    return QStringLiteral("CASE WHEN ") + t + QStringLiteral(" SIMILAR TO '[0-9]{1,9}' THEN LPAD(") + n +
           QStringLiteral(", MAXVALUE(2, CHAR_LENGTH(") + n + QStringLiteral(")), '0') END");
}

void VerificaNumeros(TConstrutorRegistroCC& c, const QString& prefixo, const QStringList& colunas) {
    TdmMensais& m = c.mensais();
    for (const QString& coluna : colunas) {
        // The test uses the same pattern as SqlInteiro, so the postings listed here are exactly
        // the ones whose codes those expressions would turn into NULL. Empty values are left to
        // the blank-field checks.
        const QString t =
            QStringLiteral("TRIM(CAST(CONDIA_TCE.") + coluna + QStringLiteral(" AS VARCHAR(20)))");
        TConsulta q(m.dm().Conexao, QStringLiteral("SELECT CONDIA_TCE.SEQUENCIA, ") + t +
                                        QStringLiteral(" VALOR ") + c.juncoesPeriodo() +
                                        QStringLiteral(" WHERE CONPLA_TCE.ESPECIFIC LIKE :ESPECIFIC AND ") +
                                        c.condicaoPeriodo() + QStringLiteral(" AND ") + t +
                                        QStringLiteral(" <> '' AND NOT ") + t +
                                        QStringLiteral(" SIMILAR TO '[0-9]{1,9}' ORDER BY 1"));
        c.liga(q);
        for (q.abre(); !q.eof(); q.proximo()) {
            m.adicionaLinhaMemo(prefixo + QStringLiteral("CAMPO \"") + coluna +
                                QStringLiteral("\" DO DIÁRIO COM VALOR NÃO NUMÉRICO \"") + q.texto("VALOR") +
                                QStringLiteral("\" (CONTROLE: ") + q.texto("SEQUENCIA") +
                                QStringLiteral(")!"));
            c.marcaErro();
        }
    }
}

void VerificaCodigosAplicacao(TConstrutorRegistroCC& c, const QString& prefixo, const QString& condicao,
                              const QString& prefixoGrupo, bool checaNulos) {
    TdmMensais& m = c.mensais();
    const TTipoRegistroCC& t = c.tipo();
    // DISTINCT over group and detail means each pair is checked, and reported, only once, however
    // many postings carry it.
    TConsulta q(
        m.dm().Conexao,
        QStringLiteral("SELECT DISTINCT CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO_DET VINCODIGO ") +
            c.juncoesPeriodo() + t.juncoes +
            QStringLiteral(" WHERE CONPLA_TCE.ESPECIFIC LIKE :ESPECIFIC AND ") + c.condicaoPeriodo() +
            (condicao.isEmpty() ? QString() : QStringLiteral(" AND (") + condicao + QStringLiteral(")")) +
            QStringLiteral(" ORDER BY 1,2"));
    c.liga(q);
    for (q.abre(); !q.eof(); q.proximo()) {
        const QString grupo = q.texto("VINGRUPO");
        const QString desdobro = q.texto("VINCODIGO");
        const QString junto = grupo.trimmed() + desdobro.trimmed();
        // This skip matches SqlCodigoAplicacao with semCodigosNulos, which stages these codes as
        // NULL.
        if (junto.isEmpty() ||
            (!checaNulos && (junto == QLatin1String("999999") || junto == QLatin1String("000000"))))
            continue;
        // Both checks run for each pair, and each failure marks the error separately.
        try {
            if (!m.VERIFICA_CODIGO_APLICACAO(grupo, prefixoGrupo.isEmpty() ? prefixo : prefixoGrupo))
                c.marcaErro();
            if (!m.VERIFICA_DESDOBRO_CODIGO_APLICACAO(grupo, desdobro, prefixo))
                c.marcaErro();
        } catch (const ErroConversao&) {
            m.adicionaLinhaMemo(prefixo +
                                QStringLiteral("CAMPO \"VINGRUPO\" DO DIÁRIO COM VALOR NÃO NUMÉRICO \"") +
                                grupo + QStringLiteral("\" (DESDOBRO: ") + desdobro + QStringLiteral(")!"));
            c.marcaErro();
        }
    }
}

void VerificaReceitas(TConstrutorRegistroCC& c, const std::function<QString(const QString&)>& linha,
                      const std::function<bool(const QString&)>& isento) {
    TdmMensais& m = c.mensais();
    TConsulta q(m.dm().Conexao, QStringLiteral("SELECT CLASSIFICACAO FROM ") + c.tipo().tabela() +
                                    QStringLiteral(" WHERE ") + c.linhasDoMes() +
                                    QStringLiteral(" ORDER BY CODIGO"));
    c.liga(q);
    // The court's answer is cached per code, so DEVOLVE_CODRE runs once for each distinct code.
    // Each row with a rejected code still gets its own line.
    QHash<QString, bool> aceitos;
    for (q.abre(); !q.eof(); q.proximo()) {
        const QString codigo = q.texto("CLASSIFICACAO");
        auto achado = aceitos.constFind(codigo);
        if (achado == aceitos.constEnd()) {
            // DEVOLVE_CODRE receives a copy, so the cache key stays the code as it was read.
            QString copia = codigo;
            achado = aceitos.insert(codigo, m.DEVOLVE_CODRE(copia));
        }
        // An empty isento exempts nothing.
        if (!*achado && !(isento && isento(codigo))) {
            m.adicionaLinhaMemo(linha(codigo));
            c.marcaErro();
        }
    }
}

void Credor(TXMLIdentificacao_t_gen* credor, const QString& tipo, const QString& numero) {
    TXMLDocumentoGenerico* documento;
    if (tipo == QLatin1String("01"))
        documento = credor->CNPJ();
    else if (tipo == QLatin1String("02"))
        documento = credor->CPF();
    else if (tipo == QLatin1String("03") || tipo == QLatin1String("10"))
        documento = credor->IdentificacaoEspecial();
    else
        documento = credor->InscricaoGenerica();
    documento->SetTipo(tipo);
    documento->SetNumero(numero);
}

// Characters 1–2 of CODLO give the power, 3–4 the body and 5–6 the unit; for example '010203'
// gives power '01', body '02', unit '03'. The LEFT JOINs keep postings with no match, whose court
// codes then come from the journal's UO and UE through COALESCE.
const QString kJuncoesUnidades = QStringLiteral(
    "LEFT JOIN TABORGAO ON TABORGAO.PODER = SUBSTRING(CONDIA_TCE.CODLO FROM 1 FOR 2) AND TABORGAO.ORGAO = "
    "SUBSTRING(CONDIA_TCE.CODLO FROM 3 FOR 2) LEFT JOIN TABUNIDADE ON TABUNIDADE.PODER = "
    "SUBSTRING(CONDIA_TCE.CODLO FROM 1 FOR 2) AND TABUNIDADE.ORGAO = SUBSTRING(CONDIA_TCE.CODLO FROM 3 FOR "
    "2) AND TABUNIDADE.UNIDADE = SUBSTRING(CONDIA_TCE.CODLO FROM 5 FOR 2) ");

QString Data(const TLinhaRegistroCC& l, const QString& coluna) {
    const QVariant v = l.valores.value(coluna);
    // The date is formatted here rather than left to QVariant, so the text is always
    // year-month-day.
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
}

void DeclaraEmpenhoPorData(TTipoRegistroCC& t, const QString& colunaData, const QString& rotuloData) {
    t.juncoes = kJuncoesUnidades;
    const QByteArray rotulo = rotuloData.toUtf8();
    t.obrigatorias = {{"TABEMPRESA.CODZELTRA", "ORGAO", "Orgão", true, "UG"},
                      {"COALESCE(CONDIA_TCE.UO, TABORGAO.CODZELTRA)", "UO", "Unidade Orçamentária"},
                      {"COALESCE(CONDIA_TCE.UE, TABUNIDADE.CODZELTRA)", "UE", "Unidade Executora"},
                      {"DATA_XML", "DATA_XML", rotulo.constData()},
                      {"NDOC", "NDOC", "Número do Empenho"},
                      {"ANO_DOC", "ANO_DOC", "Ano do Empenho"},
                      {"BALCO", "BALCO", "Código do Plano de Contas"},
                      {"UG", "UG", "Unidade Gestora"}};
    // The court codes, number, year and date form the key; BALCO and UG are not part of it.
    t.chaves = {{"TABEMPRESA.CODZELTRA", "ORGAO"},
                {"COALESCE(CONDIA_TCE.UO, TABORGAO.CODZELTRA)", "UO"},
                {"COALESCE(CONDIA_TCE.UE, TABUNIDADE.CODZELTRA)", "UE"},
                {"NDOC", "NDOC"},
                {"ANO_DOC", "ANO_DOC"},
                {"DATA_XML", "DATA_XML"}};
    // The court codes pass through SqlInteiro, so a non-numeric code becomes NULL and then appears
    // in VaziosEmpenhoPorData as missing.
    t.colunas = {{"ORGAO", SqlInteiro("G.ORGAO")},
                 {"UO", SqlInteiro("G.UO")},
                 {"UE", SqlInteiro("G.UE")},
                 {"NUMEROEMPENHO", SqlTexto("G.NDOC")},
                 {"ANOEMPENHO", SqlTexto("G.ANO_DOC")},
                 {colunaData, "G.DATA_XML"}};
    // This line identifies the row by entity, account, commitment, year, court codes and date.
    t.linhaDetalhamento = [](const TLinhaRegistroCC& l) {
        return QStringLiteral("CONTA CORRENTE: UG: ") + l.ug + QStringLiteral("; CONTA CONTÁBIL: ") +
               l.texto("BALCO") + QStringLiteral("; EMPENHO: ") + l.texto("NDOC") +
               QStringLiteral("; ANO: ") + l.texto("ANO_DOC") + QStringLiteral("; ORGÃO.: ") +
               l.texto("ORGAO") + QStringLiteral("; UO: ") + l.texto("UO") + QStringLiteral("; UE: ") +
               l.texto("UE") + QStringLiteral("; DATA: ") + Data(l, QStringLiteral("DATA_XML"));
    };
}

QStringList VaziosEmpenhoPorData(const TLinhaRegistroCC& l, const QString& prefixo, const QString& colunaData,
                                 const QString& prefixoAnoData) {
    const QString naoInformado = QStringLiteral(" NÃO INFORMADO NAS CLASSIFICAÇÕES INICIAIS!!!");
    // With no prefixoAnoData, the year and date lines take the same prefix as the others.
    const QString outro = prefixoAnoData.isEmpty() ? prefixo : prefixoAnoData;
    auto vazio = [](const QString& p, const char* campo) {
        return p + QStringLiteral("CAMPO \"") + QString::fromUtf8(campo) +
               QStringLiteral("\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!");
    };
    // Only the ORGAO line names the entity, by its number l.ug.
    return Vazios(
        l, {{"ORGAO", prefixo + QStringLiteral("CAMPO \"COD. ZELTRA\" DA ENTIDADE ") + l.ug + naoInformado},
            {"UO", prefixo + QStringLiteral("CAMPO \"COD. ZELTRA\" DA UNIDADE ORÇAMENTÁRIA") + naoInformado},
            {"UE", prefixo + QStringLiteral("CAMPO \"COD. ZELTRA\" DA UNIDADE EXECUTORA") + naoInformado},
            {"NUMEROEMPENHO", vazio(prefixo, "NDOC")},
            {"ANOEMPENHO", vazio(outro, "ANO_DOC")},
            {colunaData, vazio(outro, "DATA_XML")}});
}

int RelataSemEmpenho(TConstrutorRegistroCC& c, const QString& prefixo) {
    TdmMensais& m = c.mensais();
    // The period's postings without a number, grouped as the staging would: no pass over the others.
    TConsulta q(
        m.dm().Conexao,
        QStringLiteral("SELECT CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.DATA_XML ") + c.juncoesPeriodo() +
            QStringLiteral(" WHERE CONPLA_TCE.ESPECIFIC LIKE :ESPECIFIC AND ") + c.condicaoPeriodo() +
            QStringLiteral(" AND COALESCE(CHAR_LENGTH(CONDIA_TCE.NDOC), 0) = 0 GROUP BY 1, 2, 3 ORDER BY 1, "
                           "2, 3"));
    c.liga(q);
    int quantos = 0;
    for (q.abre(); !q.eof(); q.proximo()) {
        // An invalid or NULL date is written as empty text.
        const QDate data = q.valor(2).toDate();
        m.adicionaLinhaMemo(prefixo + QStringLiteral("LANÇAMENTOS SEM NÚMERO DE EMPENHO (NDOC) DA CONTA ") +
                            q.texto("BALCO") + QStringLiteral(" DA ENTIDADE ") + q.texto("UG") +
                            QStringLiteral(" COM DATA ") +
                            (data.isValid() ? data.toString(QStringLiteral("yyyy-MM-dd")) : QString()) +
                            QStringLiteral(" NÃO ENTRAM NO ARQUIVO!"));
        c.marcaErro();
        ++quantos;
    }
    return quantos;
}

void EntidadeOrcamentaria(TXMLCCEntidadeOrcamentaria_t_gen* e, const TLinhaRegistroCC& l) {
    // A missing or non-numeric value converts to 0.
    e->SetOrgao(l.valores.value(QStringLiteral("ORGAO")).toInt());
    e->SetUO(l.valores.value(QStringLiteral("UO")).toInt());
    e->SetUE(l.valores.value(QStringLiteral("UE")).toInt());
}

void NumeroEmpenho(TXMLCCNumeroEmpenho_t_gen* n, const TLinhaRegistroCC& l) {
    n->SetNumero(l.texto(QStringLiteral("NUMEROEMPENHO")));
    n->SetAno(l.texto(QStringLiteral("ANOEMPENHO")));
}

void NumeroConvenio(TXMLCCNumeroConvenio_t_gen* n, const TLinhaRegistroCC& l) {
    n->SetNumero(l.texto(QStringLiteral("NUMEROCONVENIO")));
    n->SetAno(l.texto(QStringLiteral("ANOCONVENIO")));
}

void NumeroContrato(TXMLCCNumeroContrato_t_gen* n, const TLinhaRegistroCC& l) {
    n->SetNumero(l.texto(QStringLiteral("NUMEROCONTRATO")));
    n->SetAno(l.texto(QStringLiteral("ANOCONTRATO")));
}

// The lines follow the order of colunas, and only blank columns add one.
QStringList Vazios(const TLinhaRegistroCC& l, const std::vector<std::pair<QString, QString>>& colunas) {
    QStringList linhas;
    for (const auto& [coluna, texto] : colunas)
        if (l.vazio(coluna))
            linhas << texto;
    return linhas;
}

} // namespace PassosCC
