/*
 * Shared helpers for the bidding-document sections. They open section queries, rethrowing query
 * failures under the process number, and build the messages for empty resource fields. They also
 * normalise supplier documents, agreement numbers, coordinates, product text and quotation values
 * into the text the document receives. Both DocumentoFornecedor overloads follow the same rule:
 * types 1 and 2 pass the number through, a foreign supplier passes its foreign document, and
 * anything else reports an error and yields "0". The overloads differ only in reading loose
 * strings or a dataset row.
 */
#include "procurement/SecoesComunsLicitacao.h"
#include "core/TextoGravado.h"
#include "procurement/SecoesObjetoLicitacao.h"
#include <cmath>

namespace SecoesLicitacao {

// The command text and parameters are set before open() so the query runs with them. Only
// TErroZeltra is caught and rewrapped; any other exception propagates unchanged.
void AbreSecao(const TProcessoLicitacao& p, const TTextoConsulta& consulta, TClientDataSet& dados) {
    try {
        dados.setCommandText(consulta.sql);
        dados.setParams(consulta.parametros);
        dados.open();
    } catch (const TErroZeltra& e) {
        throw TErroGeracaoLicitacao(QStringLiteral("Processo Licitatório ") + p.proclic() +
                                    QStringLiteral(": ") + e.mensagem());
    }
}

void RecursoVazio(const TProcessoLicitacao& p, const QString& artigo, const QString& rotulo) {
    p.erro(QStringLiteral("Licitação: ") + artigo + QStringLiteral(" \"") + rotulo + kRecursos);
}

QString NumeroConvenioEstadual(const QString& texto) {
    // As a number: leading zeros go; every digit stays, however long.
    QString d = DigitosLicitacao(texto);
    // The loop stops at one character, so "000" becomes "0" rather than empty.
    while (d.size() > 1 && d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    // Text with no digits at all yields "0".
    return d.isEmpty() ? QStringLiteral("0") : d;
}

QString DocumentoFornecedor(const TProcessoLicitacao& p, const QString& codif, const QString& numero,
                            const QString& codtip, const QString& estrangeiro,
                            const QString& documentoEstrangeiro) {
    bool ok = false;
    // The "0" prefix makes a blank code parse as 0 instead of failing. "02" becomes "002" and
    // parses as 2. A code such as "A1" fails to parse and throws.
    const int tipo = (QStringLiteral("0") + codtip.trimmed()).toInt(&ok);
    if (!ok)
        throw TErroGeracaoLicitacao(QStringLiteral("Processo Licitatório ") + p.proclic() +
                                    QStringLiteral(": tipo de fornecedor inválido ") + codtip);
    if (tipo == 1 || tipo == 2)
        return numero;
    const QString inicio =
        QStringLiteral("Licitação: Rever o cadastro do fornecedor com código \"") + codif + "\"";
    if (estrangeiro.trimmed() != QStringLiteral("S")) {
        p.erro(inicio +
               QStringLiteral(", não se enquadra nos tipos: \"CNPJ\", \"CPF\" ou \"Documento Estrangeiro\" "
                              "para o Processo Licitatório: "));
        return QStringLiteral("0");
    }
    if (documentoEstrangeiro.trimmed().isEmpty()) {
        p.erro(inicio +
               QStringLiteral(", não informado o \"Documento Estrangeiro\" para o Processo Licitatório: "));
        return QStringLiteral("0");
    }
    return documentoEstrangeiro;
}

QString DescricaoExtraOrcamentaria(const QString& ficha, const QString& descricao) {
    // For example, ficha "12" and descricao " Caução " give "12- Caução", cut by CortaTexto to 250
    // and trimmed again.
    return CortaTexto((ficha.trimmed() + QStringLiteral("- ") + descricao.trimmed()).trimmed(), 250)
        .trimmed();
}

qint64 ValorLinhaCotacao(const QVariant& quantidade, const QVariant& valor) {
    // Both inputs are scaled to integers in units of 10^-5, rounded to nearest.
    const auto cinco = [](double v) { return std::llround(v * 100000.0); };
    const qint64 q = cinco(quantidade.toDouble());
    const qint64 v = cinco(valor.toDouble());
    // (q / 10^5) * (v / 10^5) in 10^-5, rounded half away from zero; v split so the product fits 64 bits.
    const qint64 inteiros = v / 100000;
    const qint64 resto = q * (v % 100000);
    const qint64 metade = resto >= 0 ? 50000 : -50000;
    // Integer division truncates toward zero, so adding the signed half rounds half away from
    // zero. Example: quantity 2.5 and value 3.33333 give q = 250000, v = 333333, inteiros = 3 and
    // resto = 8333250000. Then (8333250000 + 50000) / 100000 = 83333, and 750000 + 83333 = 833333,
    // which is 8.33333.
    return q * inteiros + (resto + metade) / 100000;
}

QString CoordenadaLicitacao(const QString& texto) {
    QString t = texto;
    // Minus signs are dropped and a comma decimal becomes a dot.
    t.remove(QLatin1Char('-')).replace(QLatin1Char(','), QLatin1Char('.'));
    // Padding with seven zeros and keeping 10 characters fixes the length: "-23,5" becomes "23.5"
    // and then "23.5000000".
    return (t.trimmed() + QStringLiteral("0000000")).left(10).trimmed();
}

QString ProdutoLicitacao(const QString& texto) {
    // Accents are removed first, then invalid characters; the result is trimmed and cut to 100.
    return CortaTexto(RemoveCaracteresInvalidos(RemoveAcentos(texto)).trimmed(), 100).trimmed();
}

} // namespace SecoesLicitacao

namespace SecoesLicitacao {

// Only the exact trimmed codes "01" and "02" are recognised. "1", blank or any other code gives
// "ESTRANGEIRO".
QString TipoLicitante(const QString& codtip) {
    const QString t = codtip.trimmed();
    if (t == QStringLiteral("01"))
        return QStringLiteral("CNPJ");
    if (t == QStringLiteral("02"))
        return QStringLiteral("CPF");
    return QStringLiteral("ESTRANGEIRO");
}

void ErroCodigo(const TProcessoLicitacao& p, const QString& texto, const QString& codigo,
                const QString& fim) {
    // The line goes to the generation's error list with the code in double quotes and the process
    // number appended after fim.
    p.geracao().adicionaLinhaErro(texto + QLatin1Char('"') + codigo + QLatin1Char('"') + fim + p.proclic());
}

QString DocumentoFornecedor(const TProcessoLicitacao& p, const TClientDataSet& d, const QString& codigo) {
    // The type is the integer InteiroDigitos reads from CODTIP, so "01" and "1" both count as 1.
    const qint64 tipo = InteiroDigitos(d.asString(QStringLiteral("CODTIP")), QStringLiteral("CODTIP"));
    if (tipo == 1 || tipo == 2)
        return d.asString(QStringLiteral("ZELTRA_NUMERO"));
    const QString rever = QString::fromUtf8("Licitação: Rever o cadastro do fornecedor com código ");
    // Only an exact "S" after trimming marks the supplier as foreign.
    if (d.asString(QStringLiteral("ESTRANGEIRO")).trimmed() != QStringLiteral("S")) {
        ErroCodigo(p, rever, codigo,
                   QString::fromUtf8(
                       ", não se enquadra nos tipos: \"CNPJ\", \"CPF\" ou \"Documento Estrangeiro\" para "
                       "o Processo Licitatório: "));
        return QStringLiteral("0");
    }
    const QString documento = d.asString(QStringLiteral("ESTRANGEIRO_DOC"));
    if (documento.trimmed().isEmpty()) {
        ErroCodigo(
            p, rever, codigo,
            QString::fromUtf8(", não informado o \"Documento Estrangeiro\" para o Processo Licitatório: "));
        return QStringLiteral("0");
    }
    return documento;
}

} // namespace SecoesLicitacao
