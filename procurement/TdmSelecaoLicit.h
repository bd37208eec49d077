#pragma once
// Data module of the record-selection screen: sending deadlines of the procurement records.
#include "core/TClientDataSet.h"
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
    int vContLic = 0;
    static constexpr int LimiteMarcas = 50;

    // Bidding processes of the exercise; after a load only the entity's records not sent are visible.
    TClientDataSet CdsLic;
    void InicializaCds(bool TabLicitVisible);
    // Fills DTPREVISAO_AUX of every bidding process (the zero date when it has none).
    void CalculaPrevisaoEnvio();
    // The deadline column of the current bidding process.
    QString PrevisaoEnvioLic() const;
    // Toggles the mark of the current bidding process and stores it; false only past the limit of marks.
    bool AtualizaStatusLicitacao(const QString& Campo);
    // The database messages of the last apply; empty when it wrote every row.
    QStringList errosAplicacao() const { return erros_; }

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
    QStringList erros_;
    double ufesp_ = 0;
};
