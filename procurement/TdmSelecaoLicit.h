#pragma once
// Data module of the record-selection screen: sending deadlines of the procurement records.
#include "core/TdmBase.h"
#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>

// Holidays of table FERIADO: fixed national days ("NACI") and days of one year only.
struct TFeriados {
    QSet<QString> nacionais; // "dd/mm"
    QSet<QString> datados;   // "dd/mm/yyyy"
    bool contem(const QDate& dia) const;
};

// The columns of a bidding process that decide its deadline.
struct TDadosPrazoLic {
    QDateTime dtadj, dthom, dtenc, dtpubUltima, dtratif;
    QString situacao, descmodlei, houvePublicRatif;
    double valor1 = 0;
};

class TdmSelecaoLicit : public TdmBase {
public:
    explicit TdmSelecaoLicit(TConexao& conexao, TConexao* conexaoPCASP = nullptr);

    QString _empresa;

    // The day that ends a count of `dias` days after `inicial`; weekends are never counted and only the
    // last day is moved past holidays.
    static QDate SomaDiasUteis(int dias, bool somenteDiasUteis, bool incluiDataInicial, const QDate& inicial,
                               const TFeriados& feriados);
    QDate SomaDiasUteis(int dias, bool somenteDiasUteis, bool incluiDataInicial, const QDate& inicial);

    // Deadline of one bidding process; a null date when it has none.
    static QDate PrevisaoEnvioLic(const TDadosPrazoLic& d, double ufesp, const TFeriados& feriados);
    // The text of the deadline column.
    static QString TextoPrevisaoEnvio(const QDate& previsao, const QString& enviou);

    TFeriados CarregaFeriados();
    // Newest UFESP value of the reference database; 0 (and MsgErro) when it cannot be read.
    double CarregaUfesp();
    double ufesp() const { return ufesp_; }

private:
    TConexao* pcasp_;
    double ufesp_ = 0;
};
