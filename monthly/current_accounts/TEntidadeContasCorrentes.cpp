/*
 * Turns the run's entity scope into SQL pieces and parameters for the journal and staged-row
 * queries. The scope is either one entity number or, when porCodigo_ is set, every entity that
 * shares a court code. resolvida picks the single storing entity of a court-code run, which
 * condicaoGravadas and colunasGravadas then use through ENTIDADE_GRAVACAO.
 */
#include "monthly/current_accounts/TEntidadeContasCorrentes.h"
#include "core/TConsulta.h"

TEntidadeContasCorrentes::TEntidadeContasCorrentes(const QString& entidade, const QString& codigo,
                                                   bool porCodigo)
    : entidade_(entidade.trimmed()), codigo_(codigo.trimmed()), porCodigo_(porCodigo) {
    // The storing entity defaults to the trimmed entity; only resolvida replaces it.
    if (!entidade_.isEmpty())
        gravacao_ = entidade_;
}

QString TEntidadeContasCorrentes::filtroDiario() const {
    // A scope for which todas() holds adds no filter and no parameters.
    if (todas())
        return {};
    return porCodigo_ ? QStringLiteral(" AND EXISTS (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.EMPRESA = "
                                       "CONDIA_TCE.UG AND Z.CODZELTRA = :CODZELTRA) ")
                      : QStringLiteral(" AND CONDIA_TCE.UG=:ENTIDADE ");
}

QString TEntidadeContasCorrentes::colunaDiario() const {
    return porCodigo_ ? QStringLiteral("TABEMPRESA.CODZELTRA") : QStringLiteral("CONDIA_TCE.UG");
}

QVariantMap TEntidadeContasCorrentes::parametros() const {
    QVariantMap p;
    if (todas())
        return p;
    p.insert(QStringLiteral("ENTIDADE"), entidade_);
    if (porCodigo_)
        p.insert(QStringLiteral("CODZELTRA"), codigo_);
    // Every scoped query gets ENTIDADE_GRAVACAO, including one that never uses it.
    p.insert(QStringLiteral("ENTIDADE_GRAVACAO"), gravacao_);
    return p;
}

TEntidadeContasCorrentes TEntidadeContasCorrentes::resolvida(TConexao& conexao) const {
    TEntidadeContasCorrentes r = *this;
    // Only a scoped court-code run with a non-empty code needs a lookup.
    if (todas() || !porCodigo_ || codigo_.isEmpty())
        return r;
    // Entities of TIPO 1 come first, then the lowest number. For example, with code entities 12
    // (TIPO 2) and 15 (TIPO 1), 15 is chosen.
    TConsulta q(conexao, QStringLiteral("SELECT FIRST 1 EMPRESA FROM TABEMPRESA WHERE CODZELTRA = :CODZELTRA "
                                        "ORDER BY CASE WHEN TIPO = 1 THEN 0 ELSE 1 END, EMPRESA"));
    q.setParam(QStringLiteral("CODZELTRA"), codigo_);
    q.abre();
    // When no entity has the code, the trimmed entity given at construction stays as the storing
    // entity.
    if (!q.eof())
        r.gravacao_ = q.valor(0).toInt();
    return r;
}

QString TEntidadeContasCorrentes::condicaoGravadas(const QString& coluna) const {
    // "1=1" keeps the condition a valid term wherever it is joined with AND.
    return todas() ? QStringLiteral("1=1") : coluna + QStringLiteral(" = :ENTIDADE_GRAVACAO");
}

QString TEntidadeContasCorrentes::colunasGravadas(const QString& ug) const {
    // Every group of a court-code run with an entity belongs to the one storing entity.
    if (porCodigo_ && !todas())
        return QStringLiteral("CAST(:ENTIDADE_GRAVACAO AS INTEGER), ") + ug;
    // With no entity chosen, a court-code run looks up each group's storing entity by the same
    // ordering as resolvida, giving 0 when there is none. An entity run yields the entity and its
    // court code, again 0 when there is none.
    return porCodigo_
               ? QStringLiteral("COALESCE((SELECT FIRST 1 E.EMPRESA FROM TABEMPRESA E WHERE E.CODZELTRA = ") +
                     ug +
                     QStringLiteral(" ORDER BY CASE WHEN E.TIPO = 1 THEN 0 ELSE 1 END, E.EMPRESA), 0), ") + ug
               : ug + QStringLiteral(", COALESCE((SELECT E.CODZELTRA FROM TABEMPRESA E WHERE E.EMPRESA = ") +
                     ug + QStringLiteral("), 0)");
}
