#pragma once
// What the contract generators (ajuste, empenho, termo aditivo) share on top of the procurement frame:
// rows read by column name, the conversions of their values, the header and the ending of a document.
#include "procurement/DocumentoContrato.h"
#include "procurement/TGeracaoLicitacao.h"
#include <QVariantMap>
#include <vector>

class TClientDataSet;
class TXMLDocument;

// One row of a query by column name; NUMERIC columns are kept exact.
class TRegistroContrato {
public:
    TRegistroContrato() = default;
    explicit TRegistroContrato(QVariantMap valores) : v_(std::move(valores)) {}
    QVariant valor(const QString& coluna) const { return v_.value(coluna.toUpper()); }
    QString texto(const QString& coluna) const;
    bool vazio(const QString& coluna) const { return texto(coluna).trimmed().isEmpty(); }
    // "YYYY-MM-DD"; empty for a row without a date.
    QString data(const QString& coluna) const;
    // Two decimals and a point.
    QString quantia(const QString& coluna) const;
    // 0 for an empty or non-numeric text.
    int inteiro(const QString& coluna) const;
    // A 64-bit integer, or TErroGeracaoLicitacao naming the column, its text and `registro`.
    qint64 inteiro64(const QString& coluna, const QString& registro) const;

private:
    QVariantMap v_;
};

// Every row of a statement with bound parameters.
std::vector<TRegistroContrato> ConsultaContrato(TDM& dm, const QString& sql,
                                                const QVariantMap& parametros = {});
// The current row of a dataset.
TRegistroContrato RegistroAtual(const TClientDataSet& dados);

// FONGRUPO 91 to 98 become 1 to 8; any other group stays; an empty one is 0.
int FonteRecursosContrato(const QVariant& fongrupo);
// Without typographic quotes and dashes.
QString LimpoContrato(const QString& texto);
// The digits of a text, in order.
QString DigitosContrato(const QString& texto);

// A status update of one record.
void AdicionaEnvio(TGeracaoLicitacao& g, const QString& tabela, const QString& chave, const QString& valor,
                   const QString& campo, const QString& campoValor);

// The ending of a document: with a failed check nothing is written; otherwise the step row is done and
// the file is saved under its batch through the frame.
void ConcluiDocumentoContrato(TGeracaoLicitacao& g, const TParametrosGeracao& p, const TXMLDocument& doc,
                              const QString& arquivo, int lote, const QString& tipoEscritor);
