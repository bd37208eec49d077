/*
 * Maps an entity scope to the numbers TEscopoFinalizacao keeps, and reads the latest journal date
 * of kind IE 34 within that scope from CONDIA_TCE.
 */
#include "monthly/TDataFinalizacao.h"
#include "core/TConsulta.h"
#include "monthly/TEscopoEntidade.h"
#include "monthly/TdmMensais.h"

TEscopoFinalizacao TEscopoFinalizacao::De(const TEscopoEntidade& escopo) {
    TEscopoFinalizacao e;
    // A scope of every entity leaves both numbers unset; a court-code scope sets only
    // codigoZeltra.
    if (escopo.todas())
        return e;
    if (escopo.porCodigo())
        e.codigoZeltra = escopo.numeroCodigo();
    else
        e.entidade = escopo.numeroEntidade();
    return e;
}

TEscopoFinalizacao TEscopoFinalizacao::DaRodada(const TdmMensais& m) {
    return De(TEscopoEntidade::DoPacote(m));
}

TEscopoFinalizacao TEscopoFinalizacao::DaEntidade(const TdmMensais& m) {
    return De(TEscopoEntidade::DaRodada(m));
}

std::optional<QDate> DataFinalizacao(TConexao& conexao, const TEscopoFinalizacao& escopo) {
    // The scope is rebuilt from the numbers, and entidade wins when both are set.
    const TEscopoEntidade entidades =
        escopo.entidade       ? TEscopoEntidade(QString::number(*escopo.entidade), {}, false)
        : escopo.codigoZeltra ? TEscopoEntidade::DoCodigo(QString::number(*escopo.codigoZeltra))
                              : TEscopoEntidade();
    TConsulta q(conexao, QStringLiteral("SELECT MAX(B.DATAE) FROM CONDIA_TCE B WHERE B.IE = 34") +
                             entidades.condicao(QStringLiteral("B.UG"), QStringLiteral("T")));
    q.setParams(entidades.parametros());
    q.abre();
    // MAX over no rows still returns one row holding NULL, hence the null test.
    if (q.eof() || q.valor(0).isNull())
        return std::nullopt;
    return q.valor(0).toDate();
}
