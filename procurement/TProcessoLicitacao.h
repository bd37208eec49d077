#pragma once
// The current process of a bidding document: its row of the main query, and the checks that write a
// placeholder and one error line when a value is missing.
#include "core/TClientDataSet.h"
#include "core/ValorExato.h"
#include "procurement/TFormatoLicitacao.h"
#include "procurement/TGeracaoLicitacao.h"

class TProcessoLicitacao {
public:
    TProcessoLicitacao(TGeracaoLicitacao& g, const TClientDataSet& linha) : g_(g), linha_(linha) {}

    TGeracaoLicitacao& geracao() const { return g_; }
    QVariant valor(const QString& coluna) const { return linha_.fieldByName(coluna); }
    QString texto(const QString& coluna) const { return valor(coluna).toString(); }
    QString proclic() const { return texto(QStringLiteral("PROCLIC")); }
    QString numlic() const { return texto(QStringLiteral("NUMLIC")); }

    // One error line: the text followed by the process number.
    void erro(const QString& texto) const { g_.adicionaLinhaErro(texto + proclic()); }
    // The standard line of an empty field.
    void vazio(const QString& artigo, const QString& rotulo) const {
        g_.adicionaLinhaErro(MensagemVazioLicitacao(artigo, rotulo, proclic()));
    }
    // The column as stored; blank: the placeholder and the standard line.
    QString texto(const QString& coluna, const QString& artigo, const QString& rotulo,
                  const QString& marcador = QStringLiteral("0")) const;
    // The integer of the column's digits; none: 0 and the standard line.
    qint64 inteiro(const QString& coluna, const QString& artigo, const QString& rotulo) const;
    // The same for a 32-bit element: more than it holds ends the document naming this process.
    int inteiro32(const QString& coluna, const QString& artigo, const QString& rotulo) const;
    // The integer of the digits of `texto`, a value of `coluna`, for a 32-bit element.
    int inteiro32(const QString& texto, const QString& coluna) const {
        return Inteiro32Digitos(texto, coluna, proclic());
    }
    // "YYYY-MM-DD"; blank: "0001-01-01" and the standard line.
    QString data(const QString& coluna, const QString& artigo, const QString& rotulo) const;

private:
    TGeracaoLicitacao& g_;
    const TClientDataSet& linha_;
};

// A yes/no column: "S" only when its trimmed text is exactly "S".
inline bool SimLicitacao(const QVariant& v) {
    return v.toString().trimmed() == QStringLiteral("S");
}
// An amount column, exactly, written with two decimals.
inline QString ValorColunaLicitacao(const QVariant& v) {
    return ValorExato(v).texto(2);
}
