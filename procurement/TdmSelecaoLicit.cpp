#include "procurement/TdmSelecaoLicit.h"
#include "core/TConexao.h"
#include "core/TConsulta.h"
#include "core/TdmLog.h"
#include <cmath>
#include <exception>

bool TFeriados::contem(const QDate& dia) const {
    const QString dm = dia.toString(QStringLiteral("dd/MM"));
    return nacionais.contains(dm) ||
           datados.contains(dm + QLatin1Char('/') + dia.toString(QStringLiteral("yyyy")));
}

TdmSelecaoLicit::TdmSelecaoLicit(TConexao& conexao, TConexao* conexaoPCASP)
    : TdmBase(conexao), pcasp_(conexaoPCASP) {}

QDate TdmSelecaoLicit::SomaDiasUteis(int dias, bool somenteDiasUteis, bool incluiDataInicial,
                                     const QDate& inicial, const TFeriados& feriados) {
    if (dias < 0 || !inicial.isValid())
        return inicial;
    int contador = incluiDataInicial ? 0 : 1;
    QDate dia = incluiDataInicial ? inicial : inicial.addDays(1);
    while (contador <= dias) {
        if (!somenteDiasUteis || dia.dayOfWeek() < 6) {
            // Holidays only move the last day of the count.
            if (contador < dias || !feriados.contem(dia))
                ++contador;
        }
        if (contador <= dias)
            dia = dia.addDays(1);
    }
    return dia;
}

QDate TdmSelecaoLicit::SomaDiasUteis(int dias, bool somenteDiasUteis, bool incluiDataInicial,
                                     const QDate& inicial) {
    return SomaDiasUteis(dias, somenteDiasUteis, incluiDataInicial, inicial, CarregaFeriados());
}

TFeriados TdmSelecaoLicit::CarregaFeriados() {
    TFeriados f;
    TConsulta q(conexao(),
                QStringLiteral("SELECT TRIM(F.DIA), TRIM(F.MES), TRIM(UPPER(F.ANO)) FROM FERIADO F"));
    for (q.abre(); !q.eof(); q.proximo()) {
        const QString dm = q.valor(0).toString() + QLatin1Char('/') + q.valor(1).toString();
        const QString ano = q.valor(2).toString();
        if (ano == QLatin1String("NACI"))
            f.nacionais.insert(dm);
        else
            f.datados.insert(dm + QLatin1Char('/') + ano);
    }
    return f;
}

double TdmSelecaoLicit::CarregaUfesp() {
    ufesp_ = 0;
    if (!pcasp_)
        return ufesp_;
    try {
        if (!pcasp_->conectado())
            pcasp_->conectar();
        TConsulta q(
            *pcasp_,
            QStringLiteral("SELECT FIRST 1 ANO, VALOR FROM INDICE WHERE INDICE = 'UFESP' ORDER BY ANO DESC"));
        q.abre();
        if (!q.eof())
            ufesp_ = q.valor(1).toDouble();
    } catch (const std::exception& e) {
        MsgErro = QString::fromUtf8(e.what());
        ufesp_ = 0;
        pcasp_->desconectar();
    }
    return ufesp_;
}

namespace {
bool preenchida(const QDateTime& d) {
    return d.isValid() && !d.isNull();
}
} // namespace

QDate TdmSelecaoLicit::PrevisaoEnvioLic(const TDadosPrazoLic& d, double ufesp, const TFeriados& feriados) {
    QDateTime base = d.dtenc;
    if (preenchida(d.dtadj) && preenchida(d.dthom))
        base = d.dtadj.date() < d.dthom.date() ? d.dtadj : d.dthom;
    else if (preenchida(d.dthom))
        base = d.dthom;
    else if (preenchida(d.dtadj))
        base = d.dtadj;
    QDate referencia = preenchida(base) ? base.date() : QDate();

    const QString situacao = d.situacao.trimmed().toUpper();
    if (situacao == QLatin1String("ANULADA") || situacao == QLatin1String("DESERTA") ||
        situacao == QLatin1String("FRACASSADA") || situacao == QLatin1String("REVOGADA")) {
        if (preenchida(d.dtpubUltima))
            referencia = d.dtpubUltima.date();
        if (referencia.isValid() && referencia >= QDate(2016, 8, 8))
            return SomaDiasUteis(5, true, false, referencia, feriados);
        return {};
    }
    if (d.valor1 == 0 || !referencia.isValid())
        return {};
    QDate inicio = base.date();
    const QString mod = d.descmodlei.trimmed().toUpper();
    if ((mod == QLatin1String("DISPENSA") || mod == QLatin1String("INEXIGIBILIDADE")) &&
        d.houvePublicRatif.trimmed() == QLatin1String("S") && preenchida(d.dtratif))
        inicio = d.dtratif.date();

    struct Faixa {
        QDate desde;
        double limite;
    };
    const Faixa faixas[] = {{QDate(2019, 4, 8), std::round(250 * ufesp * 100) / 100},
                            {QDate(2018, 7, 2), 10000},
                            {QDate(2018, 1, 2), 20000},
                            {QDate(2017, 7, 3), 30000},
                            {QDate(2017, 4, 3), 40000}};
    for (const Faixa& f : faixas) {
        if (referencia >= f.desde)
            return d.valor1 >= f.limite ? SomaDiasUteis(10, true, false, inicio, feriados) : QDate();
    }
    return {};
}

QString TdmSelecaoLicit::TextoPrevisaoEnvio(const QDate& previsao, const QString& enviou) {
    if (enviou.trimmed() == QLatin1String("S"))
        return QString::fromUtf8("JÁ ENVIADA");
    if (previsao.isValid() && previsao != QDate(1899, 12, 30))
        return previsao.toString(QStringLiteral("dd/MM/yyyy"));
    return QString::fromUtf8("SEM PREVISÃO");
}

namespace {
const QDate DataZero(1899, 12, 30);

QString SqlLicitacoes() {
    return QStringLiteral(
        "SELECT A.NUMLIC, A.ENVIOU_TCE, A.DTENVIO_TCE, A.LOTEENVIO_TCE, A.CADLIC, A.EMPRESA, "
        "SUBSTRING(L.PROCLIC FROM 8 FOR 2) AS ANO, SUBSTRING(L.PROCLIC FROM 1 FOR 6) AS NUMERO, "
        "L.PROCESSO, L.PROCESSO_ANO, L.PROCLIC, L.NUMPRO, L.DISCR, L.DATAE, L.DTADJ, L.DTHOM, L.DTENC, "
        "L.COMP, "
        "CASE TRIM(L.COMP) WHEN '0' THEN 'INICIADA' WHEN '1' THEN 'ABERTA' WHEN '2' THEN 'CLASSIFICADA' "
        "WHEN '3' THEN 'ENCERRADA' WHEN '4' THEN 'ANULADA' WHEN '5' THEN 'DESERTA' WHEN '6' THEN "
        "'FRACASSADA' "
        "WHEN '7' THEN 'REVOGADA' ELSE '' END AS SITUACAO, "
        "CASE WHEN L.REGISTROPRECO = 'S' THEN 'Sim' ELSE 'Não' END AS REGPRECO, "
        "CASE WHEN L.CARONA = 'S' THEN 'Sim' ELSE 'Não' END AS DESC_CARONA, "
        "L.NOME_ORGAO_CARONA_RP, L.DTAUTORIZA_CARONA_RP, "
        "(SELECT FIRST 1 R.DTPRAZO FROM REGPRECO R WHERE R.NUMLIC = L.NUMLIC AND R.ULTIMA = 'S') AS DTPRAZO, "
        "L.HOUVEPUBLIC_RATIF_TCE, L.DTRATIF_PUBLIC_TCE, L.CONTROLE_ATA_RP, L.ARTIGO_INCISO, L.CODTCE, "
        "COALESCE(L.VALOR, 0) AS VALORCOT, COALESCE(L.VALOR1, 0) AS VALORLIC, L.REGISTROPRECO, L.CARONA, "
        "L.CODMOD, L.ANOMOD, M.DESCMODLEI, M.DESCMOD, L.VALOR, L.VALOR1, "
        "(SELECT MAX(P.DTPUB) FROM PUBLICLIC P WHERE P.NUMLIC = L.NUMLIC) AS DTPUB_ULTIMA_LIC, "
        "CAST('1899-12-30' AS DATE) AS DTPREVISAO_AUX, CAST(NULL AS VARCHAR(30)) AS DTPREVISAO_ENVIO "
        "FROM CADLICITACAO A "
        "INNER JOIN CADLIC L ON L.NUMLIC = A.NUMLIC "
        "LEFT JOIN MODLICANO MA ON MA.CODMOD = L.CODMOD AND MA.EMPRESA = L.EMPRESA AND MA.ANOMOD = L.ANOMOD "
        "LEFT JOIN MODLIC M ON M.CODMOD = L.CODMOD "
        "WHERE COALESCE(TRIM(L.COMP), '') NOT IN ('', '0', '1', '2') "
        "AND COALESCE(TRIM(L.CODTCE), '') <> '' "
        "AND COALESCE(L.ALIENACAO_BENS, 'N') = 'N' "
        "ORDER BY 7 DESC, 8 DESC");
}

QDateTime comoDataHora(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

// Mark status of a row: empty, "N", "X" or "S".
QString status(const TClientDataSet& cds, const char* campo) {
    return cds.asString(QLatin1String(campo)).trimmed();
}
} // namespace

void TdmSelecaoLicit::InicializaCds(bool TabLicitVisible) {
    if (!TabLicitVisible)
        return;
    CarregaUfesp();
    CdsLic.setFiltro({});
    CdsLic.close();
    CdsLic.setConexao(&conexao());
    CdsLic.setCommandText(SqlLicitacoes());
    CdsLic.setTabelaAtualizacao(QStringLiteral("CADLICITACAO"));
    CdsLic.aposAplicarRegistro = [this](const QString& tabela, const TDeltaRegistro& delta) {
        GravaLogAtualizacao(Qorn_Usuario(), tabela, delta, delta.tipo);
    };
    CdsLic.onUpdateError = [this](const QString& mensagem, const TDeltaRegistro&) { erros_ << mensagem; };
    CdsLic.open();
    CalculaPrevisaoEnvio();
    const QString empresa = _empresa.trimmed();
    CdsLic.setFiltro([empresa](const TClientDataSet& c) {
        return c.asString(QStringLiteral("EMPRESA")) == empresa &&
               status(c, "ENVIOU_TCE") == QLatin1String("X");
    });
    vContLic = CdsLic.recordCount();
    CdsLic.setFiltro([empresa](const TClientDataSet& c) {
        const QString s = status(c, "ENVIOU_TCE");
        return c.asString(QStringLiteral("EMPRESA")) == empresa && s != QLatin1String("S");
    });
    CdsLic.first();
}

void TdmSelecaoLicit::CalculaPrevisaoEnvio() {
    if (!CdsLic.active() || CdsLic.isEmpty())
        return;
    const TFeriados feriados = CarregaFeriados();
    for (CdsLic.first(); !CdsLic.eof(); CdsLic.next()) {
        TDadosPrazoLic d;
        d.dtadj = comoDataHora(CdsLic.fieldByName(QStringLiteral("DTADJ")));
        d.dthom = comoDataHora(CdsLic.fieldByName(QStringLiteral("DTHOM")));
        d.dtenc = comoDataHora(CdsLic.fieldByName(QStringLiteral("DTENC")));
        d.dtpubUltima = comoDataHora(CdsLic.fieldByName(QStringLiteral("DTPUB_ULTIMA_LIC")));
        d.dtratif = comoDataHora(CdsLic.fieldByName(QStringLiteral("DTRATIF_PUBLIC_TCE")));
        d.situacao = CdsLic.asString(QStringLiteral("SITUACAO"));
        d.descmodlei = CdsLic.asString(QStringLiteral("DESCMODLEI"));
        d.houvePublicRatif = CdsLic.asString(QStringLiteral("HOUVEPUBLIC_RATIF_TCE"));
        d.valor1 = CdsLic.asFloat(QStringLiteral("VALOR1"));
        const QDate previsao = PrevisaoEnvioLic(d, ufesp_, feriados);
        CdsLic.edit();
        CdsLic.setFieldValue(QStringLiteral("DTPREVISAO_AUX"), previsao.isValid() ? previsao : DataZero);
        CdsLic.setFieldValue(QStringLiteral("DTPREVISAO_ENVIO"),
                             TextoPrevisaoEnvio(previsao, CdsLic.asString(QStringLiteral("ENVIOU_TCE"))));
        CdsLic.post();
    }
    // The deadline lives only in memory: nothing of it is pending for the database.
    CdsLic.mergeChangeLog();
    CdsLic.first();
}

QString TdmSelecaoLicit::PrevisaoEnvioLic() const {
    if (!CdsLic.active() || CdsLic.isEmpty())
        return {};
    return TextoPrevisaoEnvio(CdsLic.fieldByName(QStringLiteral("DTPREVISAO_AUX")).toDate(),
                              CdsLic.asString(QStringLiteral("ENVIOU_TCE")));
}

bool TdmSelecaoLicit::AtualizaStatusLicitacao(const QString& Campo) {
    if (!CdsLic.active() || CdsLic.isEmpty() || Campo != QLatin1String("ENVIOU_TCE"))
        return true;
    const QString atual = status(CdsLic, "ENVIOU_TCE");
    if (atual == QLatin1String("S"))
        return true;
    const bool marcar = atual != QLatin1String("X");
    if (marcar && vContLic + 1 > LimiteMarcas)
        return false;
    const QString novo = marcar ? QStringLiteral("X") : QStringLiteral("N");
    const QVariant numlic = CdsLic.fieldByName(QStringLiteral("NUMLIC"));
    CdsLic.edit();
    CdsLic.setFieldValue(QStringLiteral("ENVIOU_TCE"), novo);
    CdsLic.setFieldValue(QStringLiteral("CADLIC"), QStringLiteral("S"));
    CdsLic.post();
    erros_.clear();
    if (CdsLic.applyUpdates(-1) > 0) {
        // Nothing was stored: the process row and its copy in CADLIC stay as they were.
        CdsLic.cancelUpdates();
        return true;
    }
    vContLic += marcar ? 1 : -1;
    TEscopoTransacao escopo(conexao());
    TConsulta c(conexao(),
                QStringLiteral("UPDATE CADLICITACAO SET CADLIC = 'S', ENVIOU_TCE = :S WHERE NUMLIC = :N"));
    c.setParams({{QStringLiteral("S"), novo}, {QStringLiteral("N"), numlic}});
    c.executa();
    TConsulta l(conexao(), QStringLiteral("UPDATE CADLIC SET ENVIOTCE = :S WHERE NUMLIC = :N"));
    l.setParams({{QStringLiteral("S"), novo}, {QStringLiteral("N"), numlic}});
    l.executa();
    escopo.commit();
    return true;
}
