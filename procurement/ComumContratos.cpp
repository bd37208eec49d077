/*
 * Reads query rows and dataset rows into column-keyed maps for the contract generators, turning
 * non-null Decimal values into their exact form as they are read. TRegistroContrato then formats
 * those values as text, dates, amounts and integers. The free helpers clean and convert single
 * values, queue status updates in CdsGrava, and end a document through GravaDocumentoContrato.
 */
#include "procurement/ComumContratos.h"
#include "bindings/TXMLDocument.h"
#include "core/TClientDataSet.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TValor.h"

namespace {

// A non-null Decimal column is replaced by the result of ValorExatoDoCampo. Nulls and other types
// pass unchanged.
QVariant ValorGuardado(const QVariant& v, const TInfoCampo& campo) {
    if (campo.tipo == TTipoCampo::Decimal && !v.isNull())
        return QVariant::fromValue(ValorExatoDoCampo(v, campo));
    return v;
}

} // namespace

QString TRegistroContrato::texto(const QString& coluna) const {
    const QVariant v = valor(coluna);
    // A TValor gives two decimals, a QDate gives dd/MM/yyyy, and anything else gives the variant's
    // plain text.
    if (v.metaType() == QMetaType::fromType<TValor>())
        return v.value<TValor>().texto(2);
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

QString TRegistroContrato::data(const QString& coluna) const {
    return DataContrato(valor(coluna));
}

QString TRegistroContrato::quantia(const QString& coluna) const {
    const QVariant v = valor(coluna);
    // A null amount reads as "0.00". Plain text is parsed by TValor::deTexto and rewritten with
    // two decimals.
    if (v.isNull())
        return QStringLiteral("0.00");
    if (v.metaType() == QMetaType::fromType<TValor>())
        return v.value<TValor>().texto(2);
    return TValor::deTexto(v.toString()).texto(2);
}

int TRegistroContrato::inteiro(const QString& coluna) const {
    // A failed toInt yields 0, so "abc" and "" both read as 0.
    return texto(coluna).trimmed().toInt();
}

qint64 TRegistroContrato::inteiro64(const QString& coluna, const QString& registro) const {
    const QString t = texto(coluna).trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // The message upper-cases the column and quotes the trimmed text.
    if (!ok)
        throw TErroGeracaoLicitacao(QStringLiteral("'%1' não é um valor inteiro válido (%2) - %3")
                                        .arg(t, coluna.toUpper(), registro));
    return n;
}

std::vector<TRegistroContrato> ConsultaContrato(TDM& dm, const QString& sql, const QVariantMap& parametros) {
    TConsulta q(dm.Conexao, sql);
    q.setParams(parametros);
    q.abre();
    std::vector<TRegistroContrato> linhas;
    for (; !q.eof(); q.proximo()) {
        QVariantMap m;
        // Column names are upper-cased here and in valor(), so lookups ignore case.
        for (size_t i = 0; i < q.campos().size(); ++i)
            m.insert(q.campos()[i].nome.toUpper(), ValorGuardado(q.valor(int(i)), q.campos()[i]));
        linhas.emplace_back(std::move(m));
    }
    return linhas;
}

TRegistroContrato RegistroAtual(const TClientDataSet& dados) {
    QVariantMap m;
    for (const TInfoCampo& c : dados.campos())
        m.insert(c.nome.toUpper(), ValorGuardado(dados.fieldByName(c.nome), c));
    return TRegistroContrato(std::move(m));
}

int FonteRecursosContrato(const QVariant& fongrupo) {
    const int g = fongrupo.toString().trimmed().toInt();
    // "93" gives 3 and " 7 " gives 7, while "90" and "99" stay as they are; empty or non-numeric
    // text gives 0.
    return g >= 91 && g <= 98 ? g - 90 : g;
}

QString LimpoContrato(const QString& texto) {
    QString t = texto;
    // Removes U+201C, U+201D and U+2013: curly double quotes and the en dash. Straight quotes and
    // hyphens stay.
    t.remove(QChar(0x201C)).remove(QChar(0x201D)).remove(QChar(0x2013));
    return t;
}

QString DigitosContrato(const QString& texto) {
    QString d;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
    return d;
}

void AdicionaEnvio(TGeracaoLicitacao& g, const QString& tabela, const QString& chave, const QString& valor,
                   const QString& campo, const QString& campoValor) {
    TLinhaEnvio l;
    l.TABELA = tabela;
    l.CHAVE = chave;
    l.CHAVEVALOR = valor;
    l.CAMPO = campo;
    l.CAMPOVALOR = campoValor;
    g.CdsGrava.push_back(l);
}

void ConcluiDocumentoContrato(TGeracaoLicitacao& g, const TParametrosGeracao& p, const TXMLDocument& doc,
                              const QString& arquivo, int lote, const QString& tipoEscritor) {
    // Always uses the simple send notice.
    GravaDocumentoContrato(g, doc, p, arquivo, lote, TAvisoEnvio::Simples, tipoEscritor);
}
