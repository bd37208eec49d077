#include "procurement/TdmSelecaoLicit.h"
#include "core/TConexao.h"
#include "core/TConsulta.h"
#include <cmath>
#include <exception>

bool TFeriados::contem(const QDate& dia) const {
    const QString dm = dia.toString(QStringLiteral("dd/MM"));
    return nacionais.contains(dm) || datados.contains(dm + QLatin1Char('/') + dia.toString(QStringLiteral("yyyy")));
}

TdmSelecaoLicit::TdmSelecaoLicit(TConexao& conexao, TConexao* conexaoPCASP) : TdmBase(conexao), pcasp_(conexaoPCASP) {}

QDate TdmSelecaoLicit::SomaDiasUteis(int dias, bool somenteDiasUteis, bool incluiDataInicial, const QDate& inicial,
                                     const TFeriados& feriados) {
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

QDate TdmSelecaoLicit::SomaDiasUteis(int dias, bool somenteDiasUteis, bool incluiDataInicial, const QDate& inicial) {
    return SomaDiasUteis(dias, somenteDiasUteis, incluiDataInicial, inicial, CarregaFeriados());
}

TFeriados TdmSelecaoLicit::CarregaFeriados() {
    TFeriados f;
    TConsulta q(conexao(), QStringLiteral("SELECT TRIM(F.DIA), TRIM(F.MES), TRIM(UPPER(F.ANO)) FROM FERIADO F"));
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
        TConsulta q(*pcasp_, QStringLiteral("SELECT FIRST 1 ANO, VALOR FROM INDICE WHERE INDICE = 'UFESP' ORDER BY ANO DESC"));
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
bool preenchida(const QDateTime& d) { return d.isValid() && !d.isNull(); }
}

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

    struct Faixa { QDate desde; double limite; };
    const Faixa faixas[] = {{QDate(2019, 4, 8), std::round(250 * ufesp * 100) / 100}, {QDate(2018, 7, 2), 10000}, {QDate(2018, 1, 2), 20000},
                            {QDate(2017, 7, 3), 30000},        {QDate(2017, 4, 3), 40000}};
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
