/*
 * Converts read values for the contract documents: entity numbers, ISO dates, required dates that
 * log an error when missing, and checked integers that throw on bad text. GravaDocumentoContrato
 * ends each document. A refused generation drops its queued status updates and file copies;
 * otherwise it marks the step row, writes the batch file and shows its name.
 */
#include "procurement/DocumentoContrato.h"
#include "bindings/TXMLDocument.h"
#include <QDate>
#include <limits>

QVariant EntidadeContrato(const QString& empresa) {
    bool ok = false;
    // "12" gives 12, while "" and "12a" give a null variant.
    const int numero = empresa.trimmed().toInt(&ok);
    return ok ? QVariant(numero) : QVariant();
}

QString DataContrato(const QVariant& valor) {
    // A null or invalid date gives an empty string, never a placeholder day.
    const QDate d = valor.isNull() ? QDate() : valor.toDate();
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString DataExigidaContrato(TGeracaoLicitacao& g, const QVariant& valor, const QString& parte,
                            const QString& rotulo, const QString& registro) {
    const QString data = DataContrato(valor);
    // The missing date is only logged and returned empty; later, g.recusado() keeps the document
    // from being written.
    if (data.isEmpty())
        g.adicionaLinhaErro(parte + QStringLiteral(": \"") + rotulo + QStringLiteral("\" não informada - ") +
                            registro);
    return data;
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
    // Parsed as 64-bit first, so "3000000000" is rejected with the same message instead of
    // wrapping.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        throw TErroGeracaoLicitacao(
            QStringLiteral("'%1' não é um valor inteiro válido (%2 de %3)").arg(texto, campo, registro));
    return int(n);
}

bool GravaDocumentoContrato(TGeracaoLicitacao& g, const TXMLDocument& doc, const TParametrosGeracao& p,
                            const QString& arquivo, int lote, TAvisoEnvio aviso, const QString& tipo) {
    // Queued status updates and file copies are dropped, so nothing is marked as sent for a
    // refused document.
    if (g.recusado()) {
        g.CdsGrava.clear();
        g.copiasArquivo.clear();
        return false;
    }
    // The step row is marked done before the write; a failed write returns false without
    // relabelling.
    g.canal().defineEstadoLinha(g.vEtapaAtual(), eslConcluida);
    const QString nome = NomeArquivoLote(arquivo, lote);
    if (!g.gravaDocumento(doc.XML(), p.Pasta, nome, tipo, aviso))
        return false;
    g.canal().defineRotulo(nome);
    return true;
}
