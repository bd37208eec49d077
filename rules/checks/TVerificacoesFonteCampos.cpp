// The funding-source field report: fills the empty fields of extra-budget records from their linked
// records, synchronises the source detail, then lists what is missing or diverging. All of it runs in one
// transaction of the object's connection, committed when the report is complete.
#include "core/TEscopoTransacao.h"
#include "rules/TVerificacoesCadastro.h"
#include <array>

namespace {
// Ends every guidance line that RETORNA_SOLUCAO_FICHA_EXTRA builds, and separates a divergence
// line from the guidance that follows it.
const QString CRLF = QStringLiteral("\r\n");

// One empty-field check that runs against both RECDIS and DESDIS: the SQL condition, plus the two
// report headings so the revenue and expense lists each get their own wording.
struct TVazioFicha {
    const char* condicao; // over alias A
    const char* receita;  // heading of the revenue list
    const char* despesa;  // heading of the expense list
};
} // namespace

// Builds guidance for one expense record and its extra-budget record by running one query per
// field, in the order listed. Each field adds at most one line, chosen in this order: empty on the
// record, empty on the extra record, missing from the catalog, or different values. Returns an
// empty string when no query returns a row.
QString TVerificacoesCadastro::RETORNA_SOLUCAO_FICHA_EXTRA(const QString& FICHA, const QString& FICHA_EXTRA) {
    QString resultado;
    for (const char* c :
         {"VINGRUPO", "VINCODIGO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONTE_STN", "FONRO"}) {
        const QString campo = QString::fromLatin1(c);
        // VINGRUPO uses INNER JOIN, so a missing extra record or catalog entry returns no row and
        // the field is skipped. The other fields use LEFT JOIN, which leaves B or C empty and
        // leads to the matching guidance.
        const bool vingrupo = campo == QLatin1String("VINGRUPO");
        const QString juncao = vingrupo ? QStringLiteral(" INNER JOIN ") : QStringLiteral(" LEFT JOIN ");
        // Only VINCODIGO is keyed together with its group. Every other field matches on its own
        // column, e.g. FONRO gives "V.FONRO = A.FONRO".
        const QString catalogo = campo == QLatin1String("VINCODIGO")
                                     ? QStringLiteral("V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO")
                                     : "V." + campo + " = A." + campo;
        // QAUX is a shared member, so it is closed before each new statement.
        QAUX.fecha();
        // The catalog joined as V is the table whose name is the field itself, e.g. FONGRUPO joins
        // table FONGRUPO.
        QAUX.setSql("SELECT " + QString(vingrupo ? "" : "DISTINCT ") + "a.FICHA, A." + campo + " AS A, B." +
                    campo + " AS B, V." + campo + " AS C FROM DESDIS A" + juncao +
                    "EXTRA B ON B.EMPRESA = A.EMPRESA AND B.EXTRA = A.FICHA_EXTRA AND B.DB = A.DB" + juncao +
                    campo + " V ON " + catalogo + " WHERE (A.FICHA = :FICHA OR B.EXTRA = :EXTRA) " +
                    FiltraDB("A", "AND"));
        QAUX.setParam("FICHA", FICHA);
        QAUX.setParam("EXTRA", FICHA_EXTRA);
        QAUX.abre();
        // No row means no guidance for this field, and the header is not started by it.
        if (QAUX.eof())
            continue;
        // The header is written once, on the first field that returns a row. It stays even if that
        // row matches on every check.
        if (resultado.isEmpty())
            resultado = QStringLiteral("Solução Ficha Desp. n° ") + FICHA + " - ";
        // Only the first row of the query is examined.
        const QString a = QAUX.texto("A"), b = QAUX.texto("B"), cat = QAUX.texto("C");
        if (a.isEmpty())
            resultado +=
                "Informe o " + campo +
                QStringLiteral(" nos dados da Ficha, em: menu Despesa -> 5 - Fichas de Despesa -> 1 - "
                               "Manutenção de Ficha ") +
                CRLF;
        else if (b.isEmpty())
            resultado +=
                "Informe o " + campo +
                QStringLiteral(" nos dados da Ficha Extra, em: menu Despesa -> 5 - Fichas de Despesa -> 3 - "
                               "Ficha Extra - Manutenção") +
                CRLF;
        else if (cat.isEmpty())
            resultado += "O " + campo +
                         QStringLiteral(
                             " informado nas Ficha não existe em: menu Cadastros Auxiliares -> 6 - Vínculos "
                             "(Código de Aplicação)") +
                         CRLF;
        else if (a != b)
            resultado += "Verrifique, os dados do " + campo +
                         " da Ficha e da Ficha Extra, os mesmo estão em desacordo. " + campo +
                         " Ficha: " + a + ", Ficha Extra: " + b + CRLF;
    }
    QAUX.fecha();
    return resultado;
}

// Returns the report as a list of lines. First it fills empty source fields of EXTRA from linked
// records. Then, for revenue and then expense, it lists empty fields, synchronises FONRO and lists
// divergences. Last come the year-dependent STN and surplus checks. All updates run inside the
// transaction opened here.
QStringList TVerificacoesCadastro::VERIFICACOES_DESCON_DETALHE() {
    QStringList r;
    TEscopoTransacao transacao(Conexao);
    // Read once; together with UF it decides whether FONRO is synchronised.
    const QString habilFonro = ParametroContas(QStringLiteral("HABIL_FONRO"));
    // Every call reuses the single Qrx, closing whatever it held. A reference returned earlier
    // therefore becomes invalid at the next call, which is why callers copy their rows out before
    // updating or querying again.
    const auto abre = [this](const QString& sql) -> TConsulta& {
        Qrx->fecha();
        Qrx->setSql(sql);
        Qrx->abre();
        return *Qrx;
    };
    // Each update uses its own query on Conexao, so Qrx stays untouched. The key is EXTRA when
    // updating EXTRA and FICHA_EXTRA when updating a linked record.
    const auto atualiza = [this](const QString& tabela, const QString& coluna, const QVariant& valor,
                                 const QString& chave, const QVariant& empresa, const QVariant& extra) {
        TConsulta u(Conexao, "UPDATE " + tabela + " SET " + coluna +
                                 " = :VALOR WHERE EMPRESA = :EMPRESA AND " + chave + " = :EXTRA");
        u.setParam("VALOR", valor);
        u.setParam("EMPRESA", empresa);
        u.setParam("EXTRA", extra);
        u.executa();
    };
    // Selects EXTRA rows where FONINDUSO, FONGRUPO or FONCODIGO is empty and the linked record has
    // at least one of them filled. FONRO is copied but does not take part in the filter. The
    // prefix keeps the linked columns from clashing with the EXTRA ones. Returns whether any row
    // was found.
    const auto preenche = [&](const QString& tabela, const QString& alias, const QString& prefixo) {
        const QString sql =
            "SELECT A.EMPRESA, A.EXTRA, A.FONINDUSO, A.FONGRUPO, A.FONCODIGO, A.FONRO, " + alias +
            ".FONINDUSO AS " + prefixo + "FONINDUSO, " + alias + ".FONGRUPO AS " + prefixo + "FONGRUPO, " +
            alias + ".FONCODIGO AS " + prefixo + "FONCODIGO, " + alias + ".FONRO AS " + prefixo +
            "FONRO FROM EXTRA A LEFT JOIN " + tabela + " " + alias + " ON " + alias +
            ".EMPRESA = A.EMPRESA AND " + alias + ".FICHA_EXTRA = A.EXTRA AND " + alias +
            ".DB=A.DB WHERE ((A.FONINDUSO IS NULL) OR (TRIM(A.FONGRUPO) = '' OR A.FONGRUPO IS NULL) OR "
            "(TRIM(A.FONCODIGO) = '' OR A.FONCODIGO IS NULL))  AND ((" +
            alias + ".FONINDUSO IS NOT NULL) OR (TRIM(" + alias + ".FONGRUPO) <> '' AND " + alias +
            ".FONGRUPO IS NOT NULL) OR (TRIM(" + alias + ".FONCODIGO) <> '' AND " + alias +
            ".FONCODIGO IS NOT NULL)) " + FiltraDB("A", "AND");
        // The rows are read first: the updates change what the query selects.
        TConsulta& q = abre(sql);
        // Row layout: 0 EMPRESA, 1 EXTRA, 2 to 5 the EXTRA fields, 6 to 9 the same four fields of
        // the linked record.
        std::vector<std::vector<QVariant>> linhas;
        for (; !q.eof(); q.proximo())
            linhas.push_back({q.valor("EMPRESA"), q.valor("EXTRA"), q.valor("FONINDUSO"), q.valor("FONGRUPO"),
                              q.valor("FONCODIGO"), q.valor("FONRO"), q.valor(prefixo + "FONINDUSO"),
                              q.valor(prefixo + "FONGRUPO"), q.valor(prefixo + "FONCODIGO"),
                              q.valor(prefixo + "FONRO")});
        q.fecha();
        static const char* const colunas[] = {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"};
        // A field is written only when empty on EXTRA and filled on the linked record. Example:
        // A.FONGRUPO empty and B.FONGRUPO "2" runs UPDATE EXTRA SET FONGRUPO = '2'. When several
        // linked records join the same extra, their updates run in row order, so the last one
        // wins.
        for (const auto& l : linhas)
            for (int i = 0; i < 4; ++i)
                if (l[2 + i].toString().isEmpty() && !l[6 + i].toString().isEmpty())
                    atualiza("EXTRA", QString::fromLatin1(colunas[i]), l[6 + i], "EXTRA", l[0], l[1]);
        return !linhas.empty();
    };
    // Handles rows where FONRO is set on exactly one side, limited to linked records with EXTRA =
    // 'N' or FICHA of 9000 and up. The value is copied to the empty side.
    const auto sincroniza = [&](const QString& tabela, const QString& prefixo) {
        TConsulta& q =
            abre("SELECT A.EMPRESA, A.EXTRA, A.FONRO, B.FONRO AS " + prefixo +
                 "FONRO FROM EXTRA A LEFT JOIN " + tabela +
                 " B ON B.EMPRESA = A.EMPRESA AND B.FICHA_EXTRA = A.EXTRA AND B.DB=A.DB WHERE "
                 "((A.FONRO IS NULL AND B.FONRO IS NOT NULL) OR (A.FONRO IS NOT NULL AND B.FONRO IS NULL))  "
                 "AND (B.EXTRA = 'N' OR B.FICHA >= 9000) " +
                 FiltraDB("A", "AND"));
        std::vector<std::vector<QVariant>> linhas;
        for (; !q.eof(); q.proximo())
            linhas.push_back(
                {q.valor("EMPRESA"), q.valor("EXTRA"), q.valor("FONRO"), q.valor(prefixo + "FONRO")});
        q.fecha();
        for (const auto& l : linhas) {
            // The WHERE clause allows only one side to be empty, so at most one of these two
            // updates runs per row.
            if (l[2].toString().isEmpty() && !l[3].toString().isEmpty())
                atualiza("EXTRA", "FONRO", l[3], "EXTRA", l[0], l[1]);
            // The linked table is updated by FICHA_EXTRA, so every record of that company pointing
            // to this extra receives the value.
            if (!l[2].toString().isEmpty() && l[3].toString().isEmpty())
                atualiza(tabela, "FONRO", l[2], "FICHA_EXTRA", l[0], l[1]);
        }
    };
    // Adds the DB filter to the given SQL. The heading is written only when there are rows,
    // followed by one line per record.
    const auto listaFichas = [&](const QString& sql, const QStringList& cabecalho) {
        TConsulta& q = abre(sql + FiltraDB("A", "AND"));
        if (q.eof())
            return;
        r << cabecalho;
        for (; !q.eof(); q.proximo())
            r << QStringLiteral("Ficha n.º ") + q.texto("FICHA") + " --- Entidade: " + q.texto("EMPRESA");
    };

    // DESDIS is used to fill only when the RECDIS pass found rows; otherwise the expense pass is
    // skipped.
    if (preenche("RECDIS", "B", "REC_"))
        preenche("DESDIS", "C", "DES_");
    // FONRO is synchronised in RO, or wherever the HABIL_FONRO parameter is "S".
    const bool sincronizaFonro = UF == QLatin1String("RO") || habilFonro == QLatin1String("S");
    static const TVazioFicha vazios[] = {
        {"A.FONINDUSO IS NULL", "As seguintes fichas de receita estão com a fonte iduso vazio !!!",
         "As seguintes fichas de despesa estão com a fonte iduso vazio !!!"},
        {"(TRIM(A.FONGRUPO) = '' OR A.FONGRUPO IS NULL)",
         "As seguintes fichas de receita estão com a fonte grupo vazio !!!",
         "As seguintes fichas de despesa estão com a fonte grupo vazio !!!"},
        {"(TRIM(A.FONCODIGO) = '' OR A.FONCODIGO IS NULL)",
         "As seguintes fichas de receita estão com a fonte código vazio !!!",
         "As seguintes fichas de despesa estão com a fonte código vazio !!!"},
    };
    // Revenue runs first, so all revenue sections come before expense sections in the report.
    for (const char* tabela : {"RECDIS", "DESDIS"}) {
        const bool receita = QLatin1String(tabela) == QLatin1String("RECDIS");
        const QString t = QString::fromLatin1(tabela);
        const auto cab = [receita](const TVazioFicha& v) {
            return QString::fromUtf8(receita ? v.receita : v.despesa);
        };
        const QString de = "SELECT A.EMPRESA, A.FICHA FROM " + t + " A WHERE ";
        // Restricts the empty-field lists to records with EXTRA = 'N' or FICHA of 9000 and up. The
        // SP check below does not add it.
        const QString orcamentarias = QStringLiteral(" AND (A.EXTRA = 'N' OR A.FICHA >= 9000) ");
        for (const TVazioFicha& v : vazios)
            listaFichas(de + QString::fromLatin1(v.condicao) + orcamentarias, {cab(v)});
        if (sincronizaFonro)
            sincroniza(t, receita ? "REC_" : "DES_");
        const QString tipo = receita ? QStringLiteral("receita") : QStringLiteral("despesa");
        // The empty-detail list appears only in RO.
        if (UF == QLatin1String("RO"))
            listaFichas(de + "A.FONRO IS NULL" + orcamentarias,
                        {QStringLiteral("As seguintes fichas de %1 estão com a fonte detalhada vazia !!!")
                             .arg(tipo)});
        listaFichas(
            de + "(TRIM(A.VINGRUPO) = '' OR A.VINGRUPO IS NULL)" + orcamentarias,
            {QStringLiteral("As seguintes fichas de %1 estão com a vínculo grupo vazio !!!").arg(tipo)});
        listaFichas(
            de + "(TRIM(A.VINCODIGO) = '' OR A.VINCODIGO IS NULL)" + orcamentarias,
            {QStringLiteral("As seguintes fichas de %1 estão com a vínculo código vazio !!!").arg(tipo)});
        if (UF == QLatin1String("SP"))
            listaFichas(
                de + "(TRIM(A.VINGRUPO) = '001' AND TRIM(A.VINCODIGO) = '001') ",
                {QStringLiteral("As seguintes fichas de %1 estão com a vínculo 001 001. Este vínculo é "
                                "inválido para o ZELTRA !!!")
                     .arg(tipo)});
        // Records that differ from their extra-budget record, each with its guidance.
        TConsulta& q = abre(
            "SELECT A.EMPRESA, A.FICHA, A.FICHA_EXTRA FROM " + t +
            " A INNER JOIN EXTRA B ON B.EMPRESA = A.EMPRESA AND B.EXTRA = A.FICHA_EXTRA AND B.DB=A.DB WHERE "
            "((A.VINGRUPO <> B.VINGRUPO) OR (A.VINCODIGO <> B.VINCODIGO) OR (COALESCE(A.FONINDUSO,-1) <> "
            "COALESCE(B.FONINDUSO,-1)) OR (A.FONGRUPO <> B.FONGRUPO) OR (A.FONCODIGO <> B.FONCODIGO) OR "
            "(A.FONTE_STN "
            "<> B.FONTE_STN) OR (COALESCE(A.FONRO,-1) <> COALESCE(B.FONRO,-1))) AND (A.FICHA >= 9000) " +
            FiltraDB("A", "AND"));
        // The rows are copied and Qrx is closed before RETORNA_SOLUCAO_FICHA_EXTRA runs its own
        // queries.
        std::vector<std::array<QString, 3>> divergentes;
        for (; !q.eof(); q.proximo())
            divergentes.push_back({q.texto("EMPRESA"), q.texto("FICHA"), q.texto("FICHA_EXTRA")});
        q.fecha();
        if (!divergentes.empty()) {
            r << QStringLiteral(
                     "Existe(m) divergência(s) entre vínculo ou fonte de recurso para as seguintes fichas "
                     "de %1 !!!")
                     .arg(tipo);
            // Each divergence line is followed, after CRLF, by the guidance for that record and
            // its extra record.
            for (const auto& [empresa, ficha, extra] : divergentes)
                r << (receita ? QStringLiteral("Ficha Rec. n.º ") : QStringLiteral("Ficha Desp. n.º ")) +
                         ficha + " --- Ficha Extra: " + extra + " --- Entidade: " + empresa + "  " + CRLF +
                         RETORNA_SOLUCAO_FICHA_EXTRA(ficha, extra);
        }
    }
    // Empty STN sources, from 2019.
    if (anoFonte() >= 2019) {
        // The label is prefixed to the value of the given column on each line, and the heading is
        // written only when there are rows.
        const auto listaStn = [&](const QString& sql, const QStringList& cabecalho, const char* rotulo,
                                  const char* coluna) {
            TConsulta& q = abre(sql);
            if (q.eof())
                return;
            r << cabecalho;
            for (; !q.eof(); q.proximo())
                r << QString::fromUtf8(rotulo) + q.texto(QString::fromLatin1(coluna)) +
                         " --- Entidade: " + q.texto("EMPRESA");
        };
        // Extra records whose BALCO starts with 3211 are left out of this check.
        listaStn("SELECT A.EMPRESA, A.EXTRA FROM EXTRA A WHERE (TRIM(A.FONTE_STN) = '' OR A.FONTE_STN IS "
                 "NULL) AND "
                 "(SUBSTRING(A.BALCO FROM 1 FOR 4) NOT IN ('3211')) " +
                     FiltraDB("A", "AND"),
                 {QStringLiteral("As seguintes Fichas Extras estão com a Fonte STN vazia!!! ")}, "Extra n.º ",
                 "EXTRA");
        listaStn(
            "SELECT A.EMPRESA, A.FICHA FROM RECDIS A WHERE (TRIM(A.FONTE_STN) = '' OR A.FONTE_STN IS NULL) " +
                FiltraDB("A", "AND"),
            {QStringLiteral("As seguintes Fichas Extras de Receitas estão com a Fonte STN vazia!!! ")},
            "Ficha n.º ", "FICHA");
        listaStn("SELECT A.EMPRESA, A.FICHA FROM DESDIS A WHERE (TRIM(A.FONTE_STN) = '' OR A.FONTE_STN IS "
                 "NULL) AND "
                 "(A.EXTRA = 'S' AND SUBSTRING(A.BALCO FROM 1 FOR 4) NOT IN ('3211')) " +
                     FiltraDB("A", "AND"),
                 {QStringLiteral("As seguintes Fichas Extras de Despesas estão com a Fonte STN vazia!!! ")},
                 "Ficha n.º ", "FICHA");
        // Runs across every DB, with no DB filter, listing each account once per company. The
        // heading has two lines, the second giving the remedy.
        listaStn(
            "SELECT DISTINCT B.EMPRESA, A.CONTA FROM DESCON_DETALHE A INNER JOIN DESCON B ON B.PK_DESCON = "
            "A.FK_DESCON WHERE (TRIM(A.FONTE_STN) = '' OR A.FONTE_STN IS NULL)",
            {QStringLiteral("Detalhamentos de Contas Bancárias estão com a Fonte STN vazia!!! "),
             QStringLiteral(
                 "Solução: Informe a Fonte STN para o Detalhamento da Conta através do cadastro de "
                 "Conta Bancária.")},
            "Conta n.º ", "CONTA");
    }
    // Financial-investment details with the surplus identifier P, from 2023.
    if (anoFonte() >= 2023 && UF != QLatin1String("MT") && UF != QLatin1String("MG")) {
        // Flags details of accounts whose BALCO_QORN starts with 3114 when either the detail's ISF
        // or its chart-of-accounts identifier is "P". It also runs without the DB filter.
        TConsulta& q =
            abre("SELECT DD.*,CASE WHEN (CT.IDENTIFICADOR_SUP_FINAN = 'P') THEN 'PLANO' ELSE 'DET' END AS "
                 "ERRADO FROM DESCON_DETALHE DD INNER JOIN DESCON D ON D.PK_DESCON = DD.FK_DESCON INNER JOIN "
                 "CONPLA_TCE CT ON CT.BALCO = DD.BALCO_TCE AND CT.DB = DD.DB WHERE ((DD.ISF = 'P') OR "
                 "(CT.IDENTIFICADOR_SUP_FINAN = 'P')) AND DD.BALCO_QORN LIKE '3114%' ");
        if (!q.eof()) {
            r << QStringLiteral(
                     "ERRO: Existe Detalhamento de Aplicação Financeira (Conta Bancária) ou sua Conta "
                     "Contábil com \"Identificador Superávit Financeiro\" igual a \"P\" ")
              << QStringLiteral("A partir de 2023 não é mais permitido!");
            for (; !q.eof(); q.proximo())
                r << QStringLiteral("Conta Bancária n.º ") + q.texto("CONTA") +
                         QStringLiteral(" --- Detalhamento Número: ") + q.texto("CONTADNUM");
        }
    }
    // Qrx is closed before the commit so no cursor of the connection stays open.
    Qrx->fecha();
    // Makes the fills and FONRO updates permanent, but only once the whole report has been built.
    transacao.commit();
    return r;
}
