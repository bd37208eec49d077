#include "annual/TDiarioAnual.h"
#include "core/TConsulta.h"

TDiarioAnual::TDiarioAnual(TConexao& conexao, int ano, const TFiltroAnual& filtro) : ano_(ano) {
    const QString f =
        filtro.porCodigo
            ? QStringLiteral(" AND EXISTS (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.EMPRESA = J.UG "
                             "AND Z.CODZELTRA = :F)")
            : QStringLiteral(" AND J.UG = :F");
    TConsulta q(
        conexao,
        QStringLiteral(
            "SELECT J.BALCO, COALESCE(J.ISF, C.IDENTIFICADOR_SUP_FINAN) MARCA, C.IDENTIFICADOR_SUP_FINAN "
            "MARCAPLANO, CASE WHEN C.BALCO IS NULL THEN 0 ELSE 1 END NOPLANO, "
            "CASE WHEN J.DATAE < :INI THEN 0 WHEN J.DATAE = :INI THEN 1 ELSE 2 END PERIODO, "
            "CASE WHEN J.IE IS NULL THEN -1 WHEN J.IE <= 1 THEN 1 WHEN J.IE <= 32 THEN 32 WHEN J.IE = 33 "
            "THEN 33 WHEN J.IE = 34 THEN 34 ELSE 35 END FAIXA, "
            "CASE WHEN J.BALCO STARTING WITH '5317' OR J.BALCO STARTING WITH '5327' OR J.BALCO STARTING "
            "WITH '8962102' OR J.BALCO STARTING WITH '8962203' THEN SUBSTRING(J.CDCATEC FROM 3 FOR 1) END "
            "GRUPO_DES, SUM(J.DEBIT) DEBIT, SUM(J.CREDI) CREDI, COUNT(*) LINHAS "
            "FROM CONDIA_TCE J LEFT JOIN CONPLA_TCE C ON C.BALCO = J.BALCO WHERE J.DATAE <= :FIM") +
            f + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7"));
    q.setParams({{QStringLiteral("INI"), QDate(ano, 1, 1)},
                 {QStringLiteral("FIM"), QDate(ano, 12, 31)},
                 {QStringLiteral("F"), filtro.valor}});
    for (q.abre(); !q.eof(); q.proximo()) {
        TSomaDiario s;
        s.balco = q.texto(QStringLiteral("BALCO"));
        s.marca = q.texto(QStringLiteral("MARCA")).trimmed();
        s.marcaPlano = q.texto(QStringLiteral("MARCAPLANO")).trimmed();
        s.noPlano = q.inteiro(QStringLiteral("NOPLANO")) == 1;
        s.periodo = q.inteiro(QStringLiteral("PERIODO"));
        s.faixa = q.inteiro(QStringLiteral("FAIXA"));
        s.grupoDes = q.texto(QStringLiteral("GRUPO_DES"));
        s.debit = q.valorExato(QStringLiteral("DEBIT"));
        s.credi = q.valorExato(QStringLiteral("CREDI"));
        s.linhas = q.inteiro(QStringLiteral("LINHAS"));
        somas_.push_back(std::move(s));
    }
}
