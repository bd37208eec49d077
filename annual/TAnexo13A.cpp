#include "annual/TAnexo13A.h"
#include "core/TConsulta.h"

namespace {

QString Preenche(const QString& prefixo) {
    return prefixo + QString(9 - prefixo.size(), QLatin1Char('0'));
}

// The journal condition of the filter; :F is the entity number or the court code.
QString FiltroDiario(const TFiltroAnual& f) {
    return f.porCodigo ? QStringLiteral(" AND EXISTS (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.EMPRESA = "
                                        "CONDIA_TCE.UG AND Z.CODZELTRA = :F) ")
                       : QStringLiteral(" AND CONDIA_TCE.UG = :F ");
}

void Lados(TLinhaAnexo13A& l) {
    l.receita = l.credi > l.debit ? l.credi - l.debit : TValor();
    l.despesa = l.debit > l.credi ? l.debit - l.credi : TValor();
}

const QString kCD =
    QStringLiteral("(CAST(CONDIA_TCE.CREDI AS NUMERIC(14,2)) - CAST(CONDIA_TCE.DEBIT AS NUMERIC(14,2)))");
const QString kDC =
    QStringLiteral("(CAST(CONDIA_TCE.DEBIT AS NUMERIC(14,2)) - CAST(CONDIA_TCE.CREDI AS NUMERIC(14,2)))");
const QString kDe =
    QStringLiteral(" FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO ");

} // namespace

TChavesAnexo13A ChavesAnexo13A(const QString& balco) {
    TChavesAnexo13A c;
    c.n1 = Preenche(balco.left(1));
    const bool classe34 = balco.startsWith(QLatin1Char('3')) || balco.startsWith(QLatin1Char('4'));
    c.n2 = classe34 ? c.n1 : Preenche(balco.left(2));
    c.n3 = classe34                                ? c.n1
           : balco.startsWith(QLatin1String("23")) ? Preenche(balco.left(2))
                                                   : Preenche(balco.left(3));
    return c;
}

TValor TAjustesAnexo13A::sf(const QString& grupo, const QString& conta) const {
    const auto it = saldoFinal.find({grupo, conta});
    return it == saldoFinal.end() ? TValor() : it->second;
}

void AjustaAnexo13A(std::vector<TLinhaAnexo13A>& linhas, const TAjustesAnexo13A& a) {
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const TLinhaAnexo13A& x, const TLinhaAnexo13A& y) { return x.n3 < y.n3; });
    for (TLinhaAnexo13A& l : linhas) {
        const QString tres = l.n3.left(3);
        QStringList grupos;
        if (tres == QLatin1String("211"))
            grupos = {QStringLiteral("1")};
        else if (tres == QLatin1String("212"))
            grupos = {QStringLiteral("2")};
        else if (tres == QLatin1String("213"))
            grupos = {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
        if (!grupos.isEmpty()) {
            for (const QString& g : grupos) {
                l.debit -= a.sf(g, QStringLiteral("896210200")) + a.sf(g, QStringLiteral("896220300"));
                l.credi -= a.sf(g, QStringLiteral("531700000")) + a.sf(g, QStringLiteral("532700000"));
            }
        } else if (l.n3.startsWith(QLatin1Char('3'))) {
            // An absent total takes nothing out.
            if (a.c38)
                l.debit -= *a.c38;
        } else if (l.n3.startsWith(QLatin1Char('4'))) {
            if (a.d39)
                l.credi -= *a.d39;
            if (a.d40)
                l.credi -= *a.d40;
        } else {
            continue;
        }
        l.calculado = true;
        Lados(l);
    }
}

QString TermoContas114(int ano) {
    if (ano <= 2014)
        return QStringLiteral(
            "(CONPLA_TCE.BALCO LIKE '114%' and not (SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 7) IN "
            "('1141109','1141110','1141111','1141112','1141113','1141114'))) OR ");
    if (ano <= 2018)
        return QStringLiteral(
            "(CONPLA_TCE.BALCO LIKE '114%' and CONPLA_TCE.IDENTIFICADOR_SUP_FINAN<>'F' ) OR ");
    return {};
}

TAnexo13A::TAnexo13A(TConexao& conexao, int ano, const TFiltroAnual& filtro) {
    const QString f = FiltroDiario(filtro);
    const QVariantMap p = {{QStringLiteral("FIM"), QDate(ano, 12, 31)}, {QStringLiteral("F"), filtro.valor}};
    TAjustesAnexo13A ajustes;

    struct Total {
        std::optional<TValor>* destino;
        QString expr;
        QString contas;
    };
    const QString despesa =
        QStringLiteral("CONPLA_TCE.BALCO LIKE '3511201%' OR CONPLA_TCE.BALCO LIKE '3511202%' OR "
                       "CONPLA_TCE.BALCO LIKE '3511203%' OR "
                       "CONPLA_TCE.BALCO LIKE '3511209%' OR CONPLA_TCE.BALCO LIKE '3513201%' OR "
                       "CONPLA_TCE.BALCO LIKE '351320201%' OR "
                       "CONPLA_TCE.BALCO LIKE '351320202%' OR CONPLA_TCE.BALCO LIKE '351320299%'");
    const std::vector<Total> totais = {
        {&ajustes.c38,
         QStringLiteral("CASE WHEN CONPLA_TCE.BALCO LIKE '62213%' THEN ") + kCD + QStringLiteral(" ELSE ") +
             kDC + QStringLiteral(" END"),
         despesa + QStringLiteral(" OR CONPLA_TCE.BALCO LIKE '62213%'")},
        {&ajustes.d39, kCD,
         QStringLiteral(
             "CONPLA_TCE.BALCO LIKE '45112%' OR CONPLA_TCE.BALCO LIKE '451320201%' OR CONPLA_TCE.BALCO LIKE "
             "'451320202%' OR CONPLA_TCE.BALCO LIKE '451320205%' OR CONPLA_TCE.BALCO LIKE '451320299%' OR "
             "CONPLA_TCE.BALCO LIKE '6212%'")},
        {&ajustes.d40, kCD, QStringLiteral("CONPLA_TCE.BALCO LIKE '6213%'")},
    };
    for (const Total& t : totais) {
        TConsulta q(conexao, QStringLiteral("SELECT COUNT(*) N, SUM(") + t.expr + QStringLiteral(") SALDO") +
                                 kDe +
                                 QStringLiteral("WHERE CONDIA_TCE.IE < 34 AND CONDIA_TCE.DATAE <= :FIM") + f +
                                 QStringLiteral(" AND (") + t.contas + QStringLiteral(")"));
        q.setParams(p);
        q.abre();
        if (q.inteiro(QStringLiteral("N")) > 0)
            *t.destino = q.valorExato(QStringLiteral("SALDO"));
    }

    {
        TConsulta q(
            conexao,
            QStringLiteral("SELECT SUBSTRING(CONDIA_TCE.CDCATEC FROM 3 FOR 1) GRUPO_DES, CONDIA_TCE.BALCO, "
                           "SUM(") +
                kCD + QStringLiteral(") SALDO") + kDe + QStringLiteral("WHERE CONDIA_TCE.DATAE <= :FIM") + f +
                QStringLiteral(" AND ((CONDIA_TCE.IE < 34 AND (CONPLA_TCE.BALCO LIKE '5317%' OR "
                               "CONPLA_TCE.BALCO LIKE '5327%')) OR (CONDIA_TCE.IE <= 32 AND "
                               "(CONPLA_TCE.BALCO LIKE '8962102%' OR CONPLA_TCE.BALCO LIKE '8962203%'))) "
                               "GROUP BY 1, 2"));
        q.setParams(p);
        for (q.abre(); !q.eof(); q.proximo()) {
            const TValor s = q.valorExato(QStringLiteral("SALDO"));
            ajustes.saldoFinal[{q.texto(QStringLiteral("GRUPO_DES")), q.texto(QStringLiteral("BALCO"))}] +=
                s < TValor() ? -s : s;
        }
    }

    std::map<QString, TLinhaAnexo13A> grupos;
    {
        QString contas;
        for (const char* p3 : {"112", "113"})
            contas += QStringLiteral("CONPLA_TCE.BALCO LIKE '%1%' OR ").arg(QLatin1String(p3));
        contas += TermoContas114(ano);
        for (const char* p3 : {"115", "119", "121", "122", "123", "124", "211", "212", "213", "214", "217",
                               "218", "221", "222", "223", "224", "227", "228", "229", "23",  "3",   "4"})
            contas += QStringLiteral("CONPLA_TCE.BALCO LIKE '%1%' OR ").arg(QLatin1String(p3));
        contas.chop(4);
        TConsulta q(conexao,
                    QStringLiteral("SELECT CONDIA_TCE.BALCO, SUM(CAST(CONDIA_TCE.CREDI AS NUMERIC(14,2))) "
                                   "CREDI, SUM(CAST(CONDIA_TCE.DEBIT AS NUMERIC(14,2))) DEBIT") +
                        kDe +
                        QStringLiteral("WHERE CONDIA_TCE.IE > 1 AND CONDIA_TCE.IE < 34 AND "
                                       "CONDIA_TCE.DATAE <= :FIM") +
                        f + QStringLiteral(" AND (") + contas +
                        QStringLiteral(") AND CONPLA_TCE.BALCO NOT LIKE '21881%' GROUP BY CONDIA_TCE.BALCO"));
        q.setParams(p);
        for (q.abre(); !q.eof(); q.proximo()) {
            const TChavesAnexo13A c = ChavesAnexo13A(q.texto(QStringLiteral("BALCO")));
            TLinhaAnexo13A& l = grupos[c.n3];
            l.n1 = c.n1;
            l.n2 = c.n2;
            l.n3 = c.n3;
            l.credi += q.valorExato(QStringLiteral("CREDI"));
            l.debit += q.valorExato(QStringLiteral("DEBIT"));
        }
    }
    for (auto& [n3, l] : grupos) {
        Lados(l);
        linhas_.push_back(l);
    }
    AjustaAnexo13A(linhas_, ajustes);
}

TValor TAnexo13A::totalReceita() const {
    TValor t;
    for (const TLinhaAnexo13A& l : linhas_)
        t += l.receita;
    return t;
}

TValor TAnexo13A::totalDespesa() const {
    TValor t;
    for (const TLinhaAnexo13A& l : linhas_)
        t += l.despesa;
    return t;
}
