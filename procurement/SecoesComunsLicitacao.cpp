#include "procurement/SecoesComunsLicitacao.h"
#include "procurement/SecoesObjetoLicitacao.h"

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

QString DocumentoFornecedor(const TProcessoLicitacao& p, const QString& codif, const QString& numero,
                            const QString& codtip, const QString& estrangeiro, const QString& documentoEstrangeiro) {
    bool ok = false;
    const int tipo = (QStringLiteral("0") + codtip.trimmed()).toInt(&ok);
    if (!ok)
        throw TErroGeracaoLicitacao(QStringLiteral("Processo Licitatório ") + p.proclic() +
                                    QStringLiteral(": tipo de fornecedor inválido ") + codtip);
    if (tipo == 1 || tipo == 2)
        return numero;
    const QString inicio = QStringLiteral("Licitação: Rever o cadastro do fornecedor com código \"") + codif + "\"";
    if (estrangeiro.trimmed() != QStringLiteral("S")) {
        p.erro(inicio + QStringLiteral(", não se enquadra nos tipos: \"CNPJ\", \"CPF\" ou \"Documento Estrangeiro\" "
                                       "para o Processo Licitatório: "));
        return QStringLiteral("0");
    }
    if (documentoEstrangeiro.trimmed().isEmpty()) {
        p.erro(inicio + QStringLiteral(", não informado o \"Documento Estrangeiro\" para o Processo Licitatório: "));
        return QStringLiteral("0");
    }
    return documentoEstrangeiro;
}

QString DescricaoExtraOrcamentaria(const QString& ficha, const QString& descricao) {
    return (ficha.trimmed() + QStringLiteral("- ") + descricao.trimmed()).trimmed().left(250).trimmed();
}

QString ProdutoLicitacao(const QString& texto) {
    return RemoveCaracteresInvalidos(RemoveAcentos(texto)).trimmed().left(100).trimmed();
}

} // namespace SecoesLicitacao
