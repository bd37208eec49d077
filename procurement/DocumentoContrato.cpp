#include "procurement/DocumentoContrato.h"
#include "bindings/TXMLDocument.h"
#include <QDate>
#include <limits>

QVariant EntidadeContrato(const QString& empresa) {
    bool ok = false;
    const int numero = empresa.trimmed().toInt(&ok);
    return ok ? QVariant(numero) : QVariant();
}

QString DataContrato(const QVariant& valor) {
    const QDate d = valor.toDate();
    return (valor.isNull() || !d.isValid() ? QDate(1899, 12, 30) : d).toString(QStringLiteral("yyyy-MM-dd"));
}

qint64 Inteiro64Contrato(const QString& texto, const QString& campo, const QString& registro,
                         bool vazioZero) {
    const QString t = texto.trimmed();
    if (t.isEmpty() && vazioZero)
        return 0;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        throw TErroGeracaoLicitacao(
            QStringLiteral("'%1' não é um valor inteiro válido (%2 de %3)").arg(texto, campo, registro));
    return n;
}

int InteiroContrato(const QString& texto, const QString& campo, const QString& registro) {
    const qint64 n = Inteiro64Contrato(texto, campo, registro);
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        throw TErroGeracaoLicitacao(
            QStringLiteral("'%1' não é um valor inteiro válido (%2 de %3)").arg(texto, campo, registro));
    return int(n);
}

bool GravaDocumentoContrato(TGeracaoLicitacao& g, const TXMLDocument& doc, const TParametrosGeracao& p,
                            const QString& arquivo, int lote, TAvisoEnvio aviso) {
    const QString nome = NomeArquivoLote(arquivo, lote);
    if (!g.gravaDocumento(doc.XML(), p.Pasta, nome, QString(), aviso))
        return false;
    g.canal().defineRotulo(nome);
    return true;
}
