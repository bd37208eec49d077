#include "procurement/SecoesComunsLicitacao.h"

namespace SecoesLicitacao {

void AbreSecao(const TProcessoLicitacao& p, const TTextoConsulta& consulta, TClientDataSet& dados) {
    try {
        dados.setCommandText(consulta.sql);
        dados.setParams(consulta.parametros);
        dados.open();
    } catch (const TErroZeltra& e) {
        throw TErroGeracaoLicitacao(QStringLiteral("Processo Licitatório ") + p.proclic() + QStringLiteral(": ") +
                                    e.mensagem());
    }
}

void RecursoVazio(const TProcessoLicitacao& p, const QString& artigo, const QString& rotulo) {
    p.erro(QStringLiteral("Licitação: ") + artigo + QStringLiteral(" \"") + rotulo + kRecursos);
}

QString NumeroConvenioEstadual(const QString& texto) {
    const QString d = DigitosLicitacao(texto);
    if (d.isEmpty())
        return QStringLiteral("0");
    // Read as a number: leading zeros go, at most 15 significant digits.
    return QString::number(d.toDouble(), 'g', 15);
}

} // namespace SecoesLicitacao
