/*
 * Builds SQL filter fragments, and the parameters they need, that narrow queries to one entity, to
 * every entity sharing its court code, or to none. The factories fill it from a run, a package,
 * the CADCLI setting or a bare code. condicao and expressao write the WHERE text and parametros
 * the matching values, so any statement using condicao must bind parametros(). ENTIDADE_GRAVACAO
 * names the entity that rows are stored under: the given entity, or after resolvida the chosen
 * company of the code.
 */
#include "monthly/TEscopoEntidade.h"
#include "core/TConsulta.h"
#include "monthly/TdmMensais.h"

namespace {
// A number binds as one; any other text binds as it stands, so the statement refuses it.
QVariant valor(const QString& texto) {
    bool ok = false;
    const int n = texto.toInt(&ok);
    return ok ? QVariant(n) : QVariant(texto);
}
} // namespace

TEscopoEntidade::TEscopoEntidade(const QString& entidade, const QString& codigo, bool porCodigo)
    : entidade_(entidade.trimmed()), codigo_(codigo.trimmed()), porCodigo_(porCodigo) {
    // gravacao_ takes the entity only when it is non-empty.
    if (!entidade_.isEmpty())
        gravacao_ = entidade_;
}

TEscopoEntidade TEscopoEntidade::DaRodada(const TdmMensais& m) {
    return TEscopoEntidade(m.ENTIDADE, m.CODZELTRA, m.GERA_CODIGO_ZELTRA);
}

TEscopoEntidade TEscopoEntidade::DoPacote(const TdmMensais& m) {
    // Only package type index 0 uses the run's scope. Any other index gets a default scope.
    return m.escolhas.tipoIndice == 0 ? DaRodada(m) : TEscopoEntidade();
}

TEscopoEntidade TEscopoEntidade::DoCliente(TConexao& conexao, const QString& entidade) {
    TConsulta cliente(conexao, QStringLiteral("SELECT ADP_TIPOBALANC FROM CADCLI"));
    cliente.abre();
    // Matches by code only when the first CADCLI row has ADP_TIPOBALANC "G". An unknown entity
    // leaves the code empty, which parametros binds as null.
    const bool porCodigo = !cliente.eof() && cliente.texto("ADP_TIPOBALANC").trimmed() == QLatin1String("G");
    cliente.fecha();
    QString codigo;
    if (porCodigo && !entidade.trimmed().isEmpty()) {
        TConsulta q(conexao, QStringLiteral("SELECT CODZELTRA FROM TABEMPRESA WHERE EMPRESA = :ENTIDADE"));
        q.setParam(QStringLiteral("ENTIDADE"), valor(entidade.trimmed()));
        q.abre();
        if (!q.eof())
            codigo = q.texto("CODZELTRA");
    }
    return TEscopoEntidade(entidade, codigo, porCodigo);
}

TEscopoEntidade TEscopoEntidade::DoCodigo(const QString& codigo) {
    TEscopoEntidade e({}, codigo, true);
    // soCodigo_ keeps ENTIDADE out of parametros, since this scope has no entity.
    e.soCodigo_ = true;
    return e;
}

QString TEscopoEntidade::expressao(const QString& coluna, const QString& alias) const {
    if (todas())
        return {};
    if (!porCodigo_)
        return coluna + QStringLiteral("=:ENTIDADE");
    // For example, coluna "A.UG" with alias "Z" gives EXISTS (SELECT Z.EMPRESA FROM TABEMPRESA Z
    // WHERE Z.EMPRESA = A.UG AND Z.CODZELTRA = :CODZELTRA).
    return QStringLiteral("EXISTS (SELECT %1.EMPRESA FROM TABEMPRESA %1 WHERE %1.EMPRESA = %2 AND "
                          "%1.CODZELTRA = :CODZELTRA)")
        .arg(alias, coluna);
}

QString TEscopoEntidade::condicao(const QString& coluna, const QString& alias) const {
    // The leading AND and the trailing space let it be appended after any WHERE.
    return todas() ? QString() : QStringLiteral(" AND ") + expressao(coluna, alias) + QLatin1Char(' ');
}

QVariantMap TEscopoEntidade::parametros() const {
    QVariantMap p;
    if (todas())
        return p;
    if (!soCodigo_)
        p.insert(QStringLiteral("ENTIDADE"), valor(entidade_));
    if (porCodigo_) // an entity without a court code shares none: a null code selects nothing
        p.insert(QStringLiteral("CODZELTRA"), codigo_.isEmpty() ? QVariant() : valor(codigo_));
    p.insert(QStringLiteral("ENTIDADE_GRAVACAO"), gravacao_);
    return p;
}

QList<int> TEscopoEntidade::entidades(TConexao& conexao) const {
    // WHERE 1=1 gives condicao's leading AND something to follow.
    TConsulta q(conexao, QStringLiteral("SELECT E.EMPRESA FROM TABEMPRESA E WHERE 1=1") +
                             condicao(QStringLiteral("E.EMPRESA")) + QStringLiteral(" ORDER BY E.EMPRESA"));
    q.setParams(parametros());
    QList<int> r;
    for (q.abre(); !q.eof(); q.proximo())
        r << q.valor(0).toInt();
    return r;
}

QString TEscopoEntidade::filtroDiario() const {
    return condicao(QStringLiteral("CONDIA_TCE.UG"));
}

QString TEscopoEntidade::colunaDiario() const {
    return porCodigo_ ? QStringLiteral("TABEMPRESA.CODZELTRA") : QStringLiteral("CONDIA_TCE.UG");
}

TEscopoEntidade TEscopoEntidade::resolvida(TConexao& conexao) const {
    TEscopoEntidade r = *this;
    if (todas() || !porCodigo_ || codigo_.isEmpty())
        return r;
    // Prefers the company with TIPO 1, then the lowest EMPRESA. When the code has no company,
    // gravacao_ stays as it was.
    TConsulta q(conexao, QStringLiteral("SELECT FIRST 1 EMPRESA FROM TABEMPRESA WHERE CODZELTRA = :CODZELTRA "
                                        "ORDER BY CASE WHEN TIPO = 1 THEN 0 ELSE 1 END, EMPRESA"));
    q.setParam(QStringLiteral("CODZELTRA"), numeroCodigo());
    q.abre();
    if (!q.eof())
        r.gravacao_ = q.valor(0).toInt();
    return r;
}

QString TEscopoEntidade::condicaoGravadas(const QString& coluna) const {
    // 1=1 keeps the statement valid when there is nothing to narrow.
    return todas() ? QStringLiteral("1=1") : coluna + QStringLiteral(" = :ENTIDADE_GRAVACAO");
}

QString TEscopoEntidade::colunasGravadas(const QString& ug) const {
    // Every group of a court-code run with an entity belongs to the one storing entity.
    if (porCodigo_ && !todas())
        return QStringLiteral("CAST(:ENTIDADE_GRAVACAO AS INTEGER), ") + ug;
    // By code without an entity, each row looks up its storing company, or 0 if none, before ug.
    // Otherwise ug comes first, followed by its CODZELTRA or 0.
    return porCodigo_
               ? QStringLiteral("COALESCE((SELECT FIRST 1 E.EMPRESA FROM TABEMPRESA E WHERE E.CODZELTRA = ") +
                     ug +
                     QStringLiteral(" ORDER BY CASE WHEN E.TIPO = 1 THEN 0 ELSE 1 END, E.EMPRESA), 0), ") + ug
               : ug + QStringLiteral(", COALESCE((SELECT E.CODZELTRA FROM TABEMPRESA E WHERE E.EMPRESA = ") +
                     ug + QStringLiteral("), 0)");
}
