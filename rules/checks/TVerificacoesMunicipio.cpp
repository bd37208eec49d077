// Latitude and longitude ranges of a municipality (IBGE code). In MG the table holds magnitudes.
#include "core/Funcoes.h"
#include "core/Mensagens.h"
#include "rules/TVerificacoesCadastro.h"
#include <QLocale>
#include <QRegularExpression>

namespace {
// A null value gives an empty string; otherwise the number is formatted in the default locale with
// up to 15 significant digits.
QString numeroNoLocal(const QVariant& v) {
    return v.isNull() ? QString() : QLocale().toString(v.toDouble(), 'g', 15);
}

// "-23,5" or "-23.5" as the decimal text bound to the query; ErroConversao otherwise.
QString decimal(const QString& valor) {
    QString t = valor.trimmed();
    t.replace(u',', u'.');
    // Accepts forms such as "5", "5." and ".5" after the comma becomes a point. Rejects exponents
    // and thousands separators: "1,000.5" becomes "1.000.5" and fails.
    static const QRegularExpression numero(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    if (!numero.match(t).hasMatch())
        throw ErroConversao(QStringLiteral("'%1' não é um número válido").arg(valor));
    return t;
}
} // namespace

QString TVerificacoesCadastro::IntervaloCoordenada(const QString& codigo, bool latitude) {
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return {};
    const QString nome = latitude ? QStringLiteral("LATITUDE") : QStringLiteral("LONGITUDE");
    // In MG the stored magnitudes are negated and swapped, so stored 14 and 22 are shown as -22
    // and -14.
    const QString colunas =
        UF == QLatin1String("MG")
            ? QStringLiteral(" (A.%1_MAXIMA * -1) AS %1_MINIMA, (A.%1_MINIMA * -1) AS %1_MAXIMA ")
            : QStringLiteral(" A.%1_MINIMA, A.%1_MAXIMA ");
    try {
        TConsulta q(Conexao, "SELECT " + colunas.arg(nome) + " FROM TABMUNICIPIO A WHERE A.CODIGO = :CODIGO");
        q.setParam("CODIGO", c);
        q.abre();
        // An unknown code gives an empty string, the same as an empty one.
        if (q.eof())
            return {};
        return (latitude ? QStringLiteral("Latitude entre: ") : QStringLiteral("Longitude entre: ")) +
               numeroNoLocal(q.valor(nome + "_MINIMA")) + " e " + numeroNoLocal(q.valor(nome + "_MAXIMA"));
    } catch (const std::exception& e) {
        MensagemOK((latitude ? QStringLiteral("Erro ao buscar intervalo de latitude! ")
                             : QStringLiteral("Erro ao buscar intervalo de longitude! ")) +
                       QuebraLinha() + TextoDoErro(e),
                   mtError);
        return {};
    }
}

bool TVerificacoesCadastro::CoordenadaPermitida(const QString& codigo, const QString& valor, bool latitude) {
    const QString c = codigo.trimmed();
    // A missing code or value is accepted, not refused.
    if (c.isEmpty() || valor.trimmed().isEmpty())
        return true;
    const QString nome = latitude ? QStringLiteral("LATITUDE") : QStringLiteral("LONGITUDE");
    try {
        const QString v = decimal(valor);
        // The value is bound as text and cast to NUMERIC(18,8). In MG it is negated before the
        // comparison, e.g. -18.5 becomes 18.5, which lies between 14 and 22.
        TConsulta q(Conexao, "SELECT FIRST 1 A.CODIGO FROM TABMUNICIPIO A WHERE A.CODIGO = :CODIGO "
                             "  AND CAST(:VALOR AS NUMERIC(18,8)) " +
                                 QString(UF == QLatin1String("MG") ? " * -1 " : "") + " BETWEEN A." + nome +
                                 "_MINIMA AND A." + nome + "_MAXIMA");
        q.setParam("CODIGO", c);
        q.setParam("VALOR", v);
        q.abre();
        return !q.eof();
    } catch (const std::exception& e) {
        MensagemOK(
            (latitude
                 ? QStringLiteral("Erro ao verificar se a latitude esta dentro do intervalo permitido! ")
                 : QStringLiteral("Erro ao verificar se a longitude esta dentro do intervalo permitido! ")) +
                QuebraLinha() + TextoDoErro(e),
            mtError);
        return false;
    }
}

QString TVerificacoesCadastro::GetIntervaloLatitude(const QString& CodCidade_IBGE) {
    return IntervaloCoordenada(CodCidade_IBGE, true);
}

QString TVerificacoesCadastro::GetIntervaloLongitude(const QString& CodCidade_IBGE) {
    return IntervaloCoordenada(CodCidade_IBGE, false);
}

bool TVerificacoesCadastro::LatitudePermitida(const QString& CodCidade_IBGE, const QString& Latitude) {
    return CoordenadaPermitida(CodCidade_IBGE, Latitude, true);
}

bool TVerificacoesCadastro::LongitudePermitida(const QString& CodCidade_IBGE, const QString& Longitude) {
    return CoordenadaPermitida(CodCidade_IBGE, Longitude, false);
}
