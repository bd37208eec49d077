#pragma once
// The monthly bank-reconciliation document: stages the balances and reconciling items of the bank
// accounts chosen for the month, writes one item per bank account, checks that each item balances and
// marks the balanced accounts as sent, locked up to the month's last day.
#include "bindings/ZELTRA_CONCILIACOESBANCARIASMENSAIS_2013_A.h"
#include "core/TValor.h"
#include "monthly/TEscopoEntidade.h"
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <array>
#include <utility>
#include <vector>

class TdmMensais;
class TClientDataSet;
class TConexao;

// The court's coordinates of a bank account as the document writes them.
struct TDomicilioConciliacao {
    QString contaXml, dvContaXml, agenciaXml, dvAgenciaXml;
    bool operator==(const TDomicilioConciliacao&) const = default;
};

class TConciliacaoBancaria {
public:
    explicit TConciliacaoBancaria(TdmMensais& dm);

    // DTFIM: the month's last day as "DD.MM.YYYY". Data errors go to the error log; database errors
    // outside the staging and the marks reach the caller.
    void Conciliacao(const QString& DTFIM);

    // A negative raw value turns the kind into its partner (1<->2, 3<->4) and is stored positive.
    static std::pair<int, TValor> NormalizaAjuste(int tipo, TValor valor);
    // Balances adjusted by the totals of kinds 1 to 4: bank + S1 - S2 against books + S3 - S4.
    struct TSaldosAjustados {
        TValor banco, contabil;
        bool confere() const { return banco == contabil; }
    };
    static TSaldosAjustados AjustaSaldos(TValor saldoBanco, TValor saldoContabil,
                                         const std::array<TValor, 4>& totais);
    // The difference as a currency value in general format ("200", "-12.5").
    static QString FormataDiferenca(TValor diferenca);
    // Register coordinates, completed from the account and agency numbers when the court's are blank.
    static TDomicilioConciliacao Domicilio(const QString& conta, const QString& contaXml,
                                           const QString& dvContaXml, const QString& agencia,
                                           const QString& agenciaXml, const QString& dvAgenciaXml);
    static QString NomeArquivo(bool complemento, const QString& ano, const QString& mm,
                               const QString& entidade);

private:
    void gera(const QString& DTFIM);
    bool existeEnviada(bool comFiltroPlano);
    QString filtroEntidade(const QString& alias) const;
    void abre(TClientDataSet& c, const QString& sql, const QVariantMap& extra = {}) const;
    void executa(const QString& sql, const QVariantMap& extra) const;
    QVariantMap valores() const;
    enum class TFimEstagio { Seguir, SairSemArquivo, Abortar };
    TFimEstagio estagia(const QString& arquivo);
    bool itens(); // false when cancelled
    void item(ZELTRA_CONCILIACOESBANCARIASMENSAIS_2013_A::TXMLConciliacao_t* no, bool& cancelado);
    void falha(const QString& linhaLog);
    // An account's sent mark and lock as they were before this document marked it.
    struct TMarcaAnterior {
        QString conta;
        QVariant situacao, trava;
        void repoe(TConexao& c, const QString& mes) const;
    };
    TMarcaAnterior marcaAnterior(const QString& conta) const;

    TdmMensais& dm_;
    ZELTRA_CONCILIACOESBANCARIASMENSAIS_2013_A::TXMLConciliacoesBancarias_t* raiz_ = nullptr;
    TEscopoEntidade escopo_; // the run's entity, or every entity of its court code
    bool erro_ = false;
    QString MM_, EXERC_, ANO_;
    QDate fim_;
    std::vector<std::pair<QString, QDate>> marcas_; // local accounts to mark as sent, with their lock
};
