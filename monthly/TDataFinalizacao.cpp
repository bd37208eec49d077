#include "monthly/TDataFinalizacao.h"
#include "core/TConsulta.h"
#include "monthly/TEscopoEntidade.h"
#include "monthly/TdmMensais.h"

TEscopoFinalizacao TEscopoFinalizacao::De(const TEscopoEntidade& escopo) {
    TEscopoFinalizacao e;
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
    QString sql = QStringLiteral("SELECT MAX(B.DATAE) FROM CONDIA_TCE B WHERE B.IE = 34");
    if (escopo.entidade)
        sql += QStringLiteral(" AND B.UG = :ENTIDADE");
    else if (escopo.codigoZeltra)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM TABEMPRESA T WHERE T.EMPRESA = B.UG AND "
                              "T.CODZELTRA = :CODZELTRA)");
    TConsulta q(conexao, sql);
    if (escopo.entidade)
        q.setParam("ENTIDADE", *escopo.entidade);
    else if (escopo.codigoZeltra)
        q.setParam("CODZELTRA", *escopo.codigoZeltra);
    q.abre();
    if (q.eof() || q.valor(0).isNull())
        return std::nullopt;
    return q.valor(0).toDate();
}
