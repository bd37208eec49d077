/*
 * Turns the commitment lookup's filters into two WHERE clauses, one for the totals and one for the
 * grid, that share one map of bound values. Each filled filter adds one condition to a TMontagem,
 * which names a new parameter F1, F2, ... for its value and keeps the condition texts and the
 * values side by side. The totals take the conditions as they are. The grid takes the same list
 * with the LC101 kinds condition put first. The order number is completed before it is filtered
 * on, and it is handed back with the clauses.
 */
#include "entities/TFiltroEmpenho.h"
#include "core/Funcoes.h"

namespace {

// A number where the column is numeric; text that is not one stays text (the database refuses it).
QVariant numero(const QString& texto) {
    // "123" becomes the number 123, while "12a" stays the text "12a" and reaches the database as
    // text.
    bool ok = false;
    const qlonglong n = texto.toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(texto);
}

// A blank becomes LIKE's one-character wildcard, so "01 .2" matches "0150.2" or "01A.2" but not
// "01.2".
QString brancosComoCuringa(QString texto) {
    return texto.replace(QLatin1Char(' '), QLatin1Char('_'));
}

class TMontagem {
public:
    void adiciona(const QString& condicao) { condicoes_ << condicao; }
    // The condition with ":V" standing for a new bound value. A text is cast to a wide type: the
    // database would otherwise give the parameter the column's length and refuse a longer pattern.
    void adiciona(const QString& condicao, const QVariant& valor) {
        // The name counts only conditions that carry a value, so the first valued condition binds
        // F1 and the second binds F2, whatever fixed conditions came between them.
        const QString nome = QStringLiteral("F%1").arg(valores_.size() + 1);
        valores_.insert(nome, valor);
        const QString parametro = valor.metaType().id() == QMetaType::QString
                                      ? QStringLiteral("CAST(:%1 AS VARCHAR(500))").arg(nome)
                                      : QLatin1Char(':') + nome;
        // Every ":V" in the condition becomes the same parameter.
        condicoes_ << QString(condicao).replace(QLatin1String(":V"), parametro);
    }
    QStringList condicoes_;
    QVariantMap valores_;
};

// An empty list gives an empty string, so the caller appends nothing and every row is taken.
QString onde(const QStringList& condicoes) {
    return condicoes.isEmpty() ? QString()
                               : QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
}

} // namespace

TCondicaoEmpenho MontaFiltroEmpenho(const TFiltrosEmpenho& f, int exercicio) {
    TCondicaoEmpenho r;
    r.pedido = f.pedido;
    // A short order is completed from the number before its "/". "12" with exercise 2024 becomes
    // "00012/24", and so does "12/23", because the typed year is dropped. A text whose start is
    // not a number, such as "abc", clears the order and adds no condition.
    if (r.pedido.trimmed().size() < 8) {
        const QString inicio = r.pedido.left(5).section(QLatin1Char('/'), 0, 0).trimmed();
        bool ok = false;
        const int n = inicio.toInt(&ok);
        if (!inicio.isEmpty() && ok)
            r.pedido = QStringLiteral("%1/%2")
                           .arg(n, 5, 10, QLatin1Char('0'))
                           .arg(QString::number(exercicio).mid(2, 2));
        else
            r.pedido.clear();
    }

    TMontagem m;
    const auto cheio = [](const QString& t) { return !t.trimmed().isEmpty(); };
    if (cheio(f.empenho))
        m.adiciona("DESPES.NEMPG = :V", numero(f.empenho.trimmed()));
    if (cheio(r.pedido) && r.pedido.trimmed() != QLatin1String("/"))
        m.adiciona("DESPES.NUMPED = :V", r.pedido.trimmed());
    if (cheio(f.reserva))
        m.adiciona("DESPES.RESERVA = :V", numero(f.reserva.trimmed()));
    if (cheio(f.historico))
        m.adiciona("UPPER(SUBSTRING(PRODU FROM 1 FOR 255)) LIKE :V", "%" + f.historico.toUpper() + "%");
    if (cheio(f.planoConta))
        m.adiciona("DESDIS.BALCO LIKE :V", f.planoConta.trimmed() + "%");
    if (cheio(f.processo))
        m.adiciona("DESPES.PROC = :V", f.processo.trimmed());
    if (cheio(f.vinculoCodigo))
        m.adiciona("DESPES.VINCODIGO = :V", f.vinculoCodigo.trimmed());
    if (cheio(f.vinculoGrupo))
        m.adiciona("DESPES.VINGRUPO LIKE :V", f.vinculoGrupo.trimmed() + "%");
    if (f.data.isValid())
        m.adiciona("DESPES.DATAE = :V", f.data);
    if (cheio(f.entidade))
        m.adiciona("DESDIS.EMPRESA = :V", numero(f.entidade.trimmed()));
    if (cheio(f.ficha))
        m.adiciona("DESPES.FICHA = :V", numero(f.ficha.trimmed()));
    if (cheio(f.local))
        m.adiciona("DESDIS.CODLO LIKE :V", brancosComoCuringa(f.local) + "%");
    // an untouched mask holds only its points
    const auto mascaraCheia = [](const QString& t) { return !QString(t).remove('.').trimmed().isEmpty(); };
    if (mascaraCheia(f.funcional))
        m.adiciona("DESDIS.CFPRO LIKE :V", brancosComoCuringa(f.funcional) + "%");
    if (mascaraCheia(f.categoria))
        m.adiciona("DESPES.CATEC LIKE :V", brancosComoCuringa(f.categoria) + "%");
    // Each piece gets its own bound value through adiciona. takeLast then pulls its condition back
    // out, so all the pieces are joined with AND into one condition while their values stay in
    // valores_. Pieces before the last are trimmed, but the last is not. "SILVA; JOSE" gives
    // "SILVA%" and "% JOSE%".
    if (cheio(f.nomeFornecedor)) {
        const QStringList partes = f.nomeFornecedor.split(QLatin1Char(';'));
        QStringList nomes;
        for (int i = 0; i < partes.size(); ++i) {
            const QString parte = (i + 1 < partes.size() ? partes.at(i).trimmed() : partes.at(i)).toUpper();
            const QString padrao = i == 0 ? parte + "%" : "%" + parte + "%";
            m.adiciona(QStringLiteral(" (UPPER(DESFOR.NOME) LIKE :V)"), padrao);
            nomes << m.condicoes_.takeLast();
        }
        m.adiciona(nomes.join(QStringLiteral(" AND ")));
    }
    if (cheio(f.codif))
        m.adiciona("DESPES.CODIF = :V", numero(f.codif.trimmed()));
    if (cheio(f.tipo))
        m.adiciona("DESPES.TPEM = :V", f.tipo.trimmed());
    // A condition is added only when exactly one of the two is ticked. With both ticked or
    // neither, payment does not restrict the rows.
    if (f.pagos != f.aPagar)
        m.adiciona(f.pagos ? QStringLiteral("DESPES.VAPAG <> 0")
                           : QStringLiteral(
                                 "DESPES.VADEM - (DESPES.VAPAG + DESPES.ANULA) > 0 AND DESPES.VADEM > 0"));
    // The ticked origins are ORed into one condition. With none ticked, origin does not restrict
    // the rows.
    QStringList origens;
    if (f.orcamentaria)
        origens << QStringLiteral("DESDIS.EXTRA = 'N'");
    if (f.restosPagar)
        origens << QStringLiteral("(DESDIS.BALCO LIKE '3211%' AND DESDIS.EXTRA = 'S')");
    if (f.extras)
        origens << QStringLiteral("(DESDIS.BALCO NOT LIKE '3211%' AND DESDIS.EXTRA = 'S')");
    if (!origens.isEmpty())
        m.adiciona("(" + origens.join(QStringLiteral(" OR ")) + ")");

    // The totals clause is built before the LC101 kinds are added, so the kinds never narrow the
    // totals.
    r.totais = onde(m.condicoes_);
    QStringList grade = m.condicoes_;
    // the kinds come from a fixed list of codes
    const QString tipos = MontaFiltroCheckList(f.tiposLC101, QStringLiteral("DESPES.TIPO"));
    if (!tipos.isEmpty())
        grade.prepend(tipos);
    r.grade = onde(grade);
    // The kinds condition binds no value, so one map serves both the grid clause and the totals
    // clause.
    r.valores = m.valores_;
    return r;
}
