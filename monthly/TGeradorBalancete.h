#pragma once
// The monthly trial-balance document (root BalanceteContabilGeral) of the run's entity or package,
// written from CONPLA_TCE_MES after the month's balance has been computed or confirmed.
#include "core/TValor.h"
#include "monthly/TDmBalanceteZELTRA.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <set>

class TdmMensais;

class TGeradorBalancete {
public:
    explicit TGeradorBalancete(TdmMensais& dm) : dm_(dm) {}
    // The whole generation (ContasContabeis): checks, calculation, netting check, records, file. A
    // calculation stays only under a saved file; otherwise the month's rows go back as they were.
    void Executa();

    // Nature of an amount: "C" below zero, "D" above; at zero the chart's nature, else by the
    // account's first digit (1, 3, 5, 7 debit; 2, 4, 6, 8 credit), else "D".
    static QString NaturezaBalancete(const QString& dc, const QString& balco, TValor saldo);
    // File and schema names of the month (1 to 14).
    static QString NomeArquivo(const QString& tipo, const QString& anoSchema, int mes,
                               const QString& nomeMes);
    static QString NomeSchema(const QString& anoSchema, int mes);
    // The files of the run's month this document removes (names of earlier versions) or writes.
    static QStringList Arquivos(const TdmMensais& dm);
    // "BALANCETE-ISOLADO-CONTA-CONTABIL", with the closing part for months 13 and 14.
    static QString TipoDocumento(const QString& tipo, int mes);

private:
    enum class Fim { Segue, Para };
    void gera();
    // Keeps the month's calculation under its saved file (in the run's ledger, for a later cancel), or
    // takes it back.
    void concluiCalculo();
    Fim periodoEncerramento();
    void apagaNomesAntigos();
    bool mesArmazenado();
    Fim calculaEVerificaEntidades(bool armazenado);
    Fim verificaEntidadesDoPacote();
    void verificaSaldos();
    void contasMantidasMes14();
    QString condicaoEntidade(const QString& alias) const;
    QVariantMap parametrosEntidade() const;
    // The records' statement; adds its month-14 parameters to parametros.
    QString consultaRegistros(QVariantMap& parametros) const;
    QString filtroMes14(QVariantMap& parametros) const;
    static constexpr int kTamanhoLista = 8000;

    TdmMensais& dm_;
    int mes_ = 0;
    QString ano_;
    QDate inicio_; // start date S of the package's entity check
    QString nome_;
    bool erro_ = false;
    bool salvo_ = false;
    TBalanceteAnterior anterior_; // the rows this document's calculation replaced
    std::set<QString> filtro14_;  // account codes kept in month 14 although all their amounts are zero
};
