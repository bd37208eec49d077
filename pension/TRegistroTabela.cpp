/*
 * Generic row helpers over TRegistro, a map from upper-case column names to values. Insert, update
 * and delete build parameterised SQL from the record's keys, bind every value, and after success
 * log the change with old and new values. Key parameters get a K_ prefix so an update can change a
 * column that is also its key.
 */
#include "pension/TRegistroTabela.h"
#include "core/Globais.h"
#include "core/TClientDataSet.h"
#include "core/TConsulta.h"
#include "core/TErroBanco.h"
#include "core/TdmLog.h"
#include <QRegularExpression>

namespace {
// The logged fields are the union of new and old keys; an insertion logs null old values and a
// deletion null new ones.
void Loga(const QString& tabela, TTipoAtualizacao tipo, const TRegistro& antigo, const TRegistro& novo,
          const QStringList& chaves) {
    TDeltaRegistro d;
    d.tipo = tipo;
    d.chaves = chaves;
    QStringList campos = novo.keys();
    for (const QString& c : antigo.keys())
        if (!campos.contains(c))
            campos << c;
    for (const QString& c : campos) {
        d.campos << c;
        d.antigos.push_back(tipo == TTipoAtualizacao::Insercao ? QVariant() : antigo.value(c));
        d.novos.push_back(tipo == TTipoAtualizacao::Exclusao ? QVariant() : novo.value(c));
    }
    GravaLogAtualizacao(vQORN_Login, tabela, d, tipo);
}

// E.g. {"CODMOV"} gives "CODMOV = :K_CODMOV"; several keys are joined with AND.
QString Condicao(const QStringList& chaves) {
    QStringList partes;
    for (const QString& c : chaves)
        partes << c + QStringLiteral(" = :K_") + c;
    return partes.join(QStringLiteral(" AND "));
}
} // namespace

// Names are upper-cased so callers can read "CODMOV" whatever case the driver reports.
TRegistro RegistroDaConsulta(const TConsulta& q) {
    TRegistro r;
    for (int i = 0; i < int(q.campos().size()); ++i) {
        const TInfoCampo& c = q.campos()[size_t(i)];
        const QVariant v = q.valor(i);
        // Amounts exactly, as TValor.
        if (c.tipo == TTipoCampo::Decimal && !v.isNull())
            r.insert(c.nome.toUpper(), QVariant::fromValue(ValorExatoDoCampo(v, c)));
        else
            r.insert(c.nome.toUpper(), v);
    }
    return r;
}

void InsereRegistro(TConexao& conexao, const QString& tabela, const TRegistro& novo) {
    const QStringList campos = novo.keys();
    QStringList marcas;
    for (const QString& c : campos)
        marcas << ':' + c;
    TConsulta q(conexao,
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(tabela, campos.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    for (const QString& c : campos)
        q.setParam(c, novo.value(c));
    // The insert is logged with no keys and an empty old record.
    q.executa();
    Loga(tabela, TTipoAtualizacao::Insercao, {}, novo, {});
}

void AlteraRegistro(TConexao& conexao, const QString& tabela, const TRegistro& novo, const TRegistro& antigo,
                    const QStringList& chaves) {
    QStringList sets;
    for (const QString& c : novo.keys())
        sets << c + QStringLiteral(" = :") + c;
    TConsulta q(conexao, QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                             .arg(tabela, sets.join(QStringLiteral(", ")), Condicao(chaves)));
    for (const QString& c : novo.keys())
        q.setParam(c, novo.value(c));
    for (const QString& c : chaves)
        q.setParam(QStringLiteral("K_") + c, antigo.value(c));
    // Exactly one row must change; zero throws TErroBanco, so the caller's transaction is never
    // committed and nothing is logged.
    if (q.executa() != 1)
        throw TErroBanco(QStringLiteral("O registro de %1 não foi encontrado para alteração.").arg(tabela));
    Loga(tabela, TTipoAtualizacao::Modificacao, antigo, novo, chaves);
}

void ExcluiRegistro(TConexao& conexao, const QString& tabela, const TRegistro& antigo,
                    const QStringList& chaves) {
    TConsulta q(conexao, QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabela, Condicao(chaves)));
    for (const QString& c : chaves)
        q.setParam(QStringLiteral("K_") + c, antigo.value(c));
    // The affected row count is not checked here, so a delete that matches nothing is still
    // logged.
    q.executa();
    Loga(tabela, TTipoAtualizacao::Exclusao, antigo, {}, chaves);
}

qint64 ProximoValor(TConexao& conexao, const QString& sequencia) {
    // GEN_ID moves the generator forward by one on every call, so each call returns a new value.
    TConsulta q(
        conexao,
        QStringLiteral("SELECT CAST(GEN_ID(%1, 1) AS BIGINT) AS CHAVE FROM RDB$DATABASE").arg(sequencia));
    q.abre();
    return q.valor(QStringLiteral("CHAVE")).toLongLong();
}

std::optional<TValor> ValorDigitado(const QString& texto) {
    // Accepts "1.234,56" (comma decimal with dot thousands), "1.234" (thousands only, read as
    // 1234) or "12.5" (dot decimal); in the first two forms the dots are removed before parsing.
    static const QRegularExpression kVirgula(QStringLiteral("^[-+]?([1-9]\\d{0,2}(\\.\\d{3})+|\\d*),\\d*$"));
    static const QRegularExpression kMilhar(QStringLiteral("^[-+]?[1-9]\\d{0,2}(\\.\\d{3})+$"));
    static const QRegularExpression kPonto(QStringLiteral("^[-+]?\\d*\\.?\\d*$"));
    QString t = texto.trimmed();
    if (kVirgula.match(t).hasMatch() || kMilhar.match(t).hasMatch())
        t.remove('.');
    else if (!kPonto.match(t).hasMatch())
        return std::nullopt;
    try {
        // A text the patterns accept but deTexto cannot parse yields nullopt.
        return TValor::deTexto(t);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
