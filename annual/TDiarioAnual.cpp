#include "annual/TDiarioAnual.h"
#include "core/TConsulta.h"

TDiarioAnual::TDiarioAnual(TConexao& conexao, int ano, const TFiltroAnual& filtro) : ano_(ano) {
    // The journal is grouped on its own columns, each date band on its own range, and only the few
    // groups are joined to the chart and folded into the bands: no expression or chart look-up per line.
    // One entity's lines are found by entity and date and sorted (the date index alone would read every
    // entity's lines of the range), where the database has that index.
    const QString entidade =
        filtro.porCodigo ? QStringLiteral("EXISTS (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.EMPRESA = J.UG "
                                          "AND Z.CODZELTRA = :F)")
                         : QStringLiteral("J.UG = :F");
    const QString plano = filtro.porCodigo ? QString()
                                           : conexao.planoOrdenado(QStringLiteral("J"),
                                                                   QStringLiteral("IX_CONDIA_TCE_UG_DATAE"));
    const auto faixa = [&](int periodo, const QString& datas) {
        return QStringLiteral("SELECT %1 PERIODO, J.BALCO, J.ISF, J.IE, SUBSTRING(J.CDCATEC FROM 3 FOR 1) "
                              "CATEGORIA, SUM(J.DEBIT) DEBIT, SUM(J.CREDI) CREDI, COUNT(*) LINHAS FROM "
                              "CONDIA_TCE J WHERE %2 AND %3 GROUP BY 2, 3, 4, 5%4")
            .arg(QString::number(periodo), entidade, datas, plano);
    };
    TConsulta q(
        conexao,
        QStringLiteral(
            "SELECT D.BALCO, COALESCE(D.ISF, C.IDENTIFICADOR_SUP_FINAN) MARCA, C.IDENTIFICADOR_SUP_FINAN "
            "MARCAPLANO, CASE WHEN C.BALCO IS NULL THEN 0 ELSE 1 END NOPLANO, D.PERIODO, "
            "CASE WHEN D.IE IS NULL THEN -1 WHEN D.IE <= 1 THEN 1 WHEN D.IE <= 32 THEN 32 WHEN D.IE = 33 "
            "THEN 33 WHEN D.IE = 34 THEN 34 ELSE 35 END FAIXA, "
            "CASE WHEN D.BALCO STARTING WITH '5317' OR D.BALCO STARTING WITH '5327' OR D.BALCO STARTING "
            "WITH '8962102' OR D.BALCO STARTING WITH '8962203' THEN D.CATEGORIA END GRUPO_DES, "
            "SUM(D.DEBIT) DEBIT, SUM(D.CREDI) CREDI, SUM(D.LINHAS) LINHAS FROM (") +
            faixa(pdAntes, QStringLiteral("J.DATAE < :INI")) + QStringLiteral(" UNION ALL ") +
            faixa(pdPrimeiroDia, QStringLiteral("J.DATAE = :INI")) + QStringLiteral(" UNION ALL ") +
            faixa(pdDepois, QStringLiteral("J.DATAE > :INI AND J.DATAE <= :FIM")) +
            QStringLiteral(") D LEFT JOIN CONPLA_TCE C ON C.BALCO = D.BALCO GROUP BY 1, 2, 3, 4, 5, 6, 7"));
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
