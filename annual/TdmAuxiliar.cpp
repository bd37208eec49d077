#include "annual/TdmAuxiliar.h"
#include "core/TConsulta.h"

namespace {

// The entity condition every total ends with; its value is the parameter :F.
QString Filtro(const TFiltroAnual& f) {
    return f.porCodigo ? QStringLiteral(" AND EXISTS (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.EMPRESA = "
                                        "TABEMPRESA.EMPRESA AND Z.CODZELTRA = :F) ")
                       : QStringLiteral(" AND TABEMPRESA.EMPRESA = :F ");
}

// A line's financial or permanent mark: its own, else its account's.
const QString kFinanceiro = QStringLiteral("COALESCE(J.ISF, C.IDENTIFICADOR_SUP_FINAN)");
const QString kDC = QStringLiteral("(COALESCE(J.DEBIT,0) - COALESCE(J.CREDI,0))");
const QString kCD = QStringLiteral("(COALESCE(J.CREDI,0) - COALESCE(J.DEBIT,0))");
const QString kDiario =
    QStringLiteral(" FROM CONDIA_TCE J INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = J.UG ");
const QString kDiarioPlano = QStringLiteral(" FROM CONDIA_TCE J INNER JOIN CONPLA_TCE C ON C.BALCO = J.BALCO "
                                            "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = J.UG ");

QString Soma(const QString& expr) {
    return QStringLiteral("SELECT CAST(SUM(") + expr + QStringLiteral(") AS NUMERIC(14,2)) SALDO");
}
QString NaoZero(const QString& expr) {
    return QStringLiteral(" HAVING SUM(") + expr + QStringLiteral(") <> 0");
}

QString Caixa(const QString& limite, const QString& f) {
    return Soma(kDC) + kDiarioPlano + QStringLiteral("WHERE ((J.BALCO LIKE '1111%' AND ") + kFinanceiro +
           QStringLiteral(" = 'F') OR J.BALCO LIKE '114%') AND J.DATAE <= ") + limite + f;
}

QString Sql(TConsultaAnual consulta, const QString& f) {
    switch (consulta) {
    case TConsultaAnual::SaldoAnteriorContas:
        return Caixa(QStringLiteral(":INI"), f);
    case TConsultaAnual::SaldoExercicioSeguinte:
        return Caixa(QStringLiteral(":FIM"), f);
    case TConsultaAnual::ReceitaOrcamentaria:
        return Soma(kCD) + kDiario +
               QStringLiteral(
                   "WHERE (J.BALCO LIKE '6212%' OR J.BALCO LIKE '6213%') AND J.IE < 34 AND J.DATAE <= :FIM") +
               f;
    case TConsultaAnual::RestosPagarReceita:
        return Soma(kDC) + kDiario +
               QStringLiteral("WHERE (J.BALCO LIKE '5317%' OR J.BALCO LIKE '5327%') AND J.IE <= 33 "
                              "AND J.DATAE >= :INI AND J.DATAE <= :FIM") +
               f + QStringLiteral(" UNION ALL ") + Soma(kCD) + kDiarioPlano +
               QStringLiteral("WHERE (C.BALCO LIKE '45112%' OR C.BALCO LIKE '451320201%' OR C.BALCO LIKE "
                              "'451320202%' OR C.BALCO LIKE '451320205%' OR C.BALCO LIKE '451320299%') "
                              "AND J.IE <= 33 AND J.DATAE > :INI AND J.DATAE <= :FIM") +
               f + QStringLiteral(" UNION ALL ") + Soma(QStringLiteral("COALESCE(J.CREDI,0)")) +
               kDiarioPlano + QStringLiteral("WHERE C.BALCO LIKE '21881%' AND ") + kFinanceiro +
               QStringLiteral(" = 'F' AND J.IE < 34 AND J.DATAE > :INI AND J.DATAE <= :FIM") + f;
    case TConsultaAnual::DespesaOrcamentaria:
        return Soma(kCD) +
               QStringLiteral(
                   " FROM CONDIA_TCE J INNER JOIN CONPLA_TCE C ON C.BALCO = J.BALCO "
                   "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = J.UG "
                   "LEFT JOIN DESPES D ON D.PKEMP = J.PKEMP LEFT JOIN DESDIS DD ON DD.FICHA = D.FICHA "
                   "WHERE C.BALCO LIKE '62213%' AND J.IE < 34 AND J.DATAE <= :FIM") +
               f + NaoZero(kCD);
    case TConsultaAnual::RestosPagarDespesa:
        return Soma(kDC) + kDiarioPlano +
               QStringLiteral(
                   "WHERE (C.BALCO LIKE '3511201%' OR C.BALCO LIKE '3511202%' OR C.BALCO LIKE "
                   "'3511203%' OR C.BALCO LIKE '3511209%' OR C.BALCO LIKE '3513201%' OR C.BALCO LIKE "
                   "'351320201%' OR C.BALCO LIKE '351320202%' OR C.BALCO LIKE '351320299%') "
                   "AND J.IE <= 33 AND J.DATAE > :INI AND J.DATAE <= :FIM") +
               f + QStringLiteral(" UNION ALL ") + Soma(kCD) + kDiario +
               QStringLiteral("WHERE SUBSTRING(J.BALCO FROM 1 FOR 7) IN ('8962102','8962203') AND J.IE <= 32 "
                              "AND J.DATAE >= :INI AND J.DATAE <= :FIM") +
               f + QStringLiteral(" UNION ALL ") + Soma(QStringLiteral("COALESCE(J.DEBIT,0)")) +
               kDiarioPlano + QStringLiteral("WHERE C.BALCO LIKE '21881%' AND ") + kFinanceiro +
               QStringLiteral(" = 'F' AND J.IE < 34 AND J.DATAE > :INI AND J.DATAE <= :FIM") + f;
    case TConsultaAnual::AtivoFinanceiro:
    case TConsultaAnual::AtivoPermanente: {
        const QString marca = consulta == TConsultaAnual::AtivoFinanceiro ? "F" : "P";
        return Soma(kDC) + kDiarioPlano + QStringLiteral("WHERE J.BALCO LIKE '1%' AND ") + kFinanceiro +
               " = '" + marca + QStringLiteral("' AND J.IE <= 34 AND J.DATAE <= :FIM") + f + NaoZero(kDC);
    }
    case TConsultaAnual::PassivoFinanceiro:
        return QStringLiteral(
                   "SELECT CAST(CASE WHEN A.S IS NULL AND B.S IS NULL THEN NULL ELSE COALESCE(A.S,0) + "
                   "COALESCE(B.S,0) END AS NUMERIC(14,2)) SALDO FROM RDB$DATABASE "
                   "LEFT JOIN (SELECT CAST(SUM(") +
               kCD + QStringLiteral(") AS NUMERIC(14,2)) S") + kDiarioPlano +
               QStringLiteral("WHERE J.BALCO LIKE '2%' AND ") + kFinanceiro +
               QStringLiteral(" = 'F' AND J.IE <= 34 AND J.DATAE <= :FIM") + f + NaoZero(kCD) +
               QStringLiteral(") A ON 1 = 1 LEFT JOIN (SELECT SUM(") + kCD + QStringLiteral(") S") + kDiario +
               QStringLiteral("WHERE (J.BALCO LIKE '6311%' OR J.BALCO LIKE '6317%') AND J.IE <= 34 "
                              "AND J.DATAE <= :FIM") +
               f + QStringLiteral(") B ON 1 = 1");
    case TConsultaAnual::PassivoPermanente:
        return Soma(kCD) + kDiarioPlano +
               QStringLiteral("WHERE J.BALCO LIKE '2%' AND J.BALCO NOT LIKE '23%' AND ") + kFinanceiro +
               QStringLiteral(" = 'P' AND J.IE <= 34 AND J.DATAE <= :FIM") + f + NaoZero(kCD);
    case TConsultaAnual::VariacoesAumentativasAtivas:
        return Soma(kCD) + kDiario +
               QStringLiteral("WHERE J.BALCO LIKE '4%' AND J.IE <= 33 AND J.DATAE <= :FIM") + f;
    case TConsultaAnual::VariacoesAumentativasPassiva:
        return Soma(kDC) + kDiario +
               QStringLiteral("WHERE J.BALCO LIKE '3%' AND J.IE <= 33 AND J.DATAE <= :FIM") + f;
    }
    return {};
}

QVariantMap Parametros(int ano, const TFiltroAnual& f) {
    return {{QStringLiteral("INI"), QDate(ano, 1, 1)},
            {QStringLiteral("FIM"), QDate(ano, 12, 31)},
            {QStringLiteral("F"), f.valor}};
}

} // namespace

TdmAuxiliar::TdmAuxiliar(TConexao& conexao)
    : TdmBase(conexao), CdsImp(nullptr, QStringLiteral("CdsImp")),
      CdsEntidade(&conexao, QStringLiteral("CdsEntidade")) {
    CdsImp.defineCampo(QStringLiteral("Entidade"), TTipoCampo::Texto, 155);
    CdsImp.defineCampo(QStringLiteral("Descr"), TTipoCampo::Texto, 255);
    CdsImp.createDataSet();
    CdsEntidade.setCommandText(QStringLiteral(
        "SELECT TABEMPRESA.* FROM TABEMPRESA WHERE EXISTS (SELECT 1 FROM DESORC O WHERE O.EMPRESA = "
        "TABEMPRESA.EMPRESA) OR EXISTS (SELECT 1 FROM DESDIS D WHERE D.EMPRESA = TABEMPRESA.EMPRESA) OR "
        "EXISTS "
        "(SELECT 1 FROM DESCON B WHERE B.EMPRESA = TABEMPRESA.EMPRESA) OR EXISTS (SELECT 1 FROM PPA_ACOES P "
        "WHERE P.EMPRESA = TABEMPRESA.EMPRESA) ORDER BY TABEMPRESA.EMPRESA"));
}

std::vector<TValor> TdmAuxiliar::Saldos(TConsultaAnual consulta, int ano, const TFiltroAnual& filtro) {
    TConsulta q(conexao(), Sql(consulta, Filtro(filtro)));
    q.setParams(Parametros(ano, filtro));
    std::vector<TValor> r;
    for (q.abre(); !q.eof(); q.proximo())
        r.push_back(q.valorExato(QStringLiteral("SALDO")));
    return r;
}

TValor TdmAuxiliar::Saldo(TConsultaAnual consulta, int ano, const TFiltroAnual& filtro) {
    TValor total;
    for (TValor v : Saldos(consulta, ano, filtro))
        total += v;
    return total;
}

std::map<int, TValor> TdmAuxiliar::receita_despesa(int ano, const TFiltroAnual& filtro) {
    const QString f = Filtro(filtro);
    const QString fw = QStringLiteral(" WHERE ") + f.mid(QStringLiteral(" AND ").size());
    const QString sql =
        QStringLiteral("SELECT '1' COD, (SELECT SUM(R.TOTOR) FROM RECDIS R INNER JOIN TABEMPRESA ON "
                       "TABEMPRESA.EMPRESA = R.EMPRESA WHERE R.EXTRA = 'N'") +
        f +
        QStringLiteral(
            ") + COALESCE((SELECT SUM(A.VALOR) FROM RECALP A INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
            "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = R.EMPRESA WHERE R.EXTRA = 'N'") +
        f +
        QStringLiteral(
            "), 0) SALDO_FINAL FROM RDB$DATABASE UNION ALL "
            "SELECT '2', (SELECT SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS R ON R.FICHA = E.FICHA "
            "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = R.EMPRESA WHERE R.EXTRA = 'N'") +
        f +
        QStringLiteral(") FROM RDB$DATABASE UNION ALL "
                       "SELECT '3', COALESCE((SELECT SUM(DESDIS.DOTAC) FROM DESDIS INNER JOIN TABEMPRESA ON "
                       "TABEMPRESA.EMPRESA = DESDIS.EMPRESA") +
        fw +
        QStringLiteral(
            "), 0) + COALESCE((SELECT SUM(A.VALOR) FROM DESALD A INNER JOIN DESDIS ON DESDIS.FICHA = "
            "A.FICHA INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA WHERE A.DTLAN <= :FIM") +
        f +
        QStringLiteral("), 0) FROM RDB$DATABASE UNION ALL "
                       "SELECT '4', COALESCE((SELECT SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS ON "
                       "DESDIS.FICHA = P.FICHA INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
                       "WHERE P.DATAE <= :FIM AND DESDIS.EXTRA = 'N'") +
        f + QStringLiteral("), 0) FROM RDB$DATABASE");
    TConsulta q(conexao(), sql);
    q.setParams(Parametros(ano, filtro));
    std::map<int, TValor> r;
    for (q.abre(); !q.eof(); q.proximo())
        r[q.texto(QStringLiteral("COD")).toInt()] = q.valorExato(QStringLiteral("SALDO_FINAL"));
    return r;
}

bool TdmAuxiliar::DiarioFinalizado(int ano) {
    TConsulta q(conexao(),
                QStringLiteral("SELECT FIRST 1 SEQUENCIA FROM CONDIA_TCE WHERE IE > 32 AND DATAE = :FIM"));
    q.setParam(QStringLiteral("FIM"), QDate(ano, 12, 31));
    q.abre();
    return !q.eof();
}

int TdmAuxiliar::CodigoDaEntidade(const QString& empresa) {
    TConsulta q(conexao(), QStringLiteral("SELECT CODZELTRA FROM TABEMPRESA WHERE EMPRESA = :E"));
    q.setParam(QStringLiteral("E"), empresa.trimmed().toInt());
    q.abre();
    return q.eof() ? 0 : q.inteiro(QStringLiteral("CODZELTRA"));
}

int TdmAuxiliar::CodigoDoConjunto() {
    TConsulta q(
        conexao(),
        QStringLiteral("SELECT FIRST 1 TABEMPRESA.CODZELTRA FROM TABEMPRESA WHERE (TABEMPRESA.EMPRESA = "
                       "(SELECT CADCLI.EMPRESA FROM CADCLI) OR (TABEMPRESA.TIPO = 1) OR "
                       "(TABEMPRESA.GERA_ZELTRA = 'S')) ORDER BY CASE WHEN TABEMPRESA.EMPRESA = (SELECT "
                       "CADCLI.EMPRESA FROM CADCLI) THEN 0 ELSE 1 END, TABEMPRESA.EMPRESA"));
    q.abre();
    return q.eof() ? 0 : q.inteiro(QStringLiteral("CODZELTRA"));
}

std::vector<TdmAuxiliar::TEntidadeAnual>
TdmAuxiliar::EntidadesBalanco(int tipoPacote, bool porCodigo, const QString& entidade, int codzeltra) {
    QString sql;
    if (tipoPacote == 0 && porCodigo)
        sql = QStringLiteral("SELECT * FROM TABEMPRESA WHERE CODZELTRA = :F ORDER BY EMPRESA");
    else if (tipoPacote == 0)
        sql = QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = :F");
    else if (porCodigo)
        // Every entity but those, other than the client's own, whose court code is the client's entity
        // number.
        sql = QStringLiteral(
            "select a.* from tabempresa a where a.empresa not in ( select h.empresa from tabempresa h where "
            "h.empresa <> (select cadcli.empresa from cadcli) and h.codzeltra in (select z.empresa from "
            "tabempresa z "
            "where z.empresa in (select y.empresa from tabempresa y where y.empresa = (select cadcli.empresa "
            "from "
            "cadcli)))) order by a.empresa");
    else
        sql = QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA");
    TConsulta q(conexao(), sql);
    if (q.temParametro(QStringLiteral("F")))
        q.setParam(QStringLiteral("F"), porCodigo ? codzeltra : entidade.trimmed().toInt());
    std::vector<TEntidadeAnual> r;
    for (q.abre(); !q.eof(); q.proximo())
        r.push_back({q.inteiro(QStringLiteral("EMPRESA")), q.inteiro(QStringLiteral("CODZELTRA")),
                     q.texto(QStringLiteral("NOME"))});
    return r;
}

QString TdmAuxiliar::SqlEntidadesEnvio() {
    return QStringLiteral(
        "SELECT EMPRESA, NOME FROM TABEMPRESA WHERE (GERA_ZELTRA = 'S' OR EMPRESA = (SELECT "
        "CADCLI.EMPRESA FROM CADCLI)) ORDER BY EMPRESA");
}

int TdmAuxiliar::ContaEntidadesEnvio() {
    TConsulta q(conexao(),
                QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA WHERE (GERA_ZELTRA = 'S' OR EMPRESA = "
                               "(SELECT CADCLI.EMPRESA FROM CADCLI))"));
    q.abre();
    return q.valor(0).toInt();
}

std::pair<QString, QString> TdmAuxiliar::EntidadeCliente() {
    TConsulta q(conexao(),
                QStringLiteral("SELECT TABEMPRESA.EMPRESA, TABEMPRESA.NOME FROM TABEMPRESA INNER JOIN "
                               "CADCLI ON CADCLI.EMPRESA = TABEMPRESA.EMPRESA"));
    q.abre();
    if (q.eof())
        return {};
    return {q.texto(QStringLiteral("EMPRESA")), q.texto(QStringLiteral("NOME"))};
}

QString TdmAuxiliar::NomeEntidadeEnvio(const QString& numero) {
    bool ok = false;
    const int n = numero.trimmed().toInt(&ok);
    if (!ok)
        return {};
    TConsulta q(conexao(),
                QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :E AND (GERA_ZELTRA = 'S' OR "
                               "EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI))"));
    q.setParam(QStringLiteral("E"), n);
    q.abre();
    return q.eof() ? QString() : q.texto(QStringLiteral("NOME"));
}

int TdmAuxiliar::RETORNA_ENTIDADE(const QString& E) {
    if (!CdsEntidade.active())
        CdsEntidade.open();
    const QString e = E.trimmed();
    if (e.isEmpty() || e == QLatin1String("0"))
        return 0;
    if (!CdsEntidade.locate(QStringLiteral("EMPRESA"), {e.toInt()}))
        return 0;
    return CdsEntidade.asInteger(QStringLiteral("CODZELTRA"));
}

QString TdmAuxiliar::RETORNA_NOME_MES(int MES) {
    static const char* const nomes[] = {"JANEIRO",  "FEVEREIRO", "MARCO",       "ABRIL",    "MAIO",
                                        "JUNHO",    "JULHO",     "AGOSTO",      "SETEMBRO", "OUTUBRO",
                                        "NOVEMBRO", "DEZEMBRO",  "ENCERRAMENTO"};
    return MES >= 1 && MES <= 13 ? QString::fromLatin1(nomes[MES - 1]) : QString();
}

bool TdmAuxiliar::VALIDA_BANCO(const QString& E) {
    static const QString bancos = QStringLiteral("001 - 003 - 004 - 008 - 021 - 024 - 025 - 027 - 029 - 031 "
                                                 "- 033 - 035 - 036 - 037 - 038 - 039 - 040 - "
                                                 "041 - 044 - 045 - 047 - 048 - 062 - 063 - 064 - 065 - 066 "
                                                 "- 069 - 070 - 072 - 073 - 074 - 075 - 096 - "
                                                 "104 - 107 - 116 - 148 - 151 - 175 - 204 - 208 - 210 - 212 "
                                                 "- 213 - 214 - 215 - 217 - 218 - 222 - 224 - "
                                                 "225 - 229 - 230 - 233 - 237 - 241 - 243 - 246 - 247 - 248 "
                                                 "- 249 - 250 - 252 - 254 - 263 - 265 - 266 - "
                                                 "300 - 318 - 320 - 341 - 347 - 351 - 353 - 356 - 366 - 370 "
                                                 "- 376 - 389 - 392 - 394 - 399 - 409 - 412 - "
                                                 "422 - 453 - 456 - 464 - 477 - 479 - 487 - 488 - 492 - 494 "
                                                 "- 495 - 505 - 600 - 604 - 610 - 611 - 612 - "
                                                 "613 - 623 - 626 - 630 - 633 - 634 - 637 - 638 - 641 - 643 "
                                                 "- 650 - 652 - 653 - 654 - 655 - 707 - 719 - "
                                                 "721 - 724 - 734 - 735 - 738 - 739 - 740 - 741 - 743 - 744 "
                                                 "- 745 - 746 - 747 - 748 - 749 - 751 - 752 - "
                                                 "753 - 755 - 756 - 757");
    return bancos.contains(E.isEmpty() ? QStringLiteral("001") : E);
}

void TdmAuxiliar::LimpaImpressao() {
    CdsImp.close();
    CdsImp.createDataSet();
    entXml_.clear();
}

void TdmAuxiliar::AnotaImpressao(const QString& descricao) {
    if (descricao.contains(QLatin1String("Descritor")))
        return;
    const bool entidade = descricao.contains(QLatin1String("Entidade:"));
    if (entidade && descricao.left(30) != entXml_.left(30))
        entXml_ = descricao;
    CdsImp.append();
    CdsImp.setFieldValue(QStringLiteral("Entidade"), entXml_);
    CdsImp.setFieldValue(QStringLiteral("Descr"), entidade ? QString() : descricao);
    CdsImp.post();
}
