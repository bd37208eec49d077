#pragma once
// The monthly choice of the bank accounts that go into the reconciliation document (DESCON_CONCILIA):
// the two lists, the checks before an account is added, removal and unblocking of sent accounts.
// Every change is a statement of its own, written at once.
#include "monthly/TEscopoEntidade.h"
#include <QDate>
#include <QString>
#include <QVariantMap>

class TDM;
class TClientDataSet;

class TContaConciliacao {
public:
    TContaConciliacao(TDM& dm, const QString& ENTIDADE, const QString& MES);

    QString ENTIDADE, MES;               // MES: two digits
    QString DTFIM, DTINICIO, DTANTERIOR; // "DD.MM.YYYY"
    bool modoGrupo() const { return escopo_.porCodigo(); }
    static QString RotuloMes(const QString& mes); // "Mês de Referência: MARÇO"

    // Statements of the lists; apenasMovimento: the tick box "Mostrar apenas contas com movimento...".
    QString SqlSuperior(bool apenasMovimento) const;
    QString SqlInferior(bool apenasMovimento) const;
    void AbreSuperior(TClientDataSet& c, bool apenasMovimento) const;
    void AbreInferior(TClientDataSet& c, bool apenasMovimento) const;

    // Empty when the account was added; otherwise the message that refused it.
    QString Adiciona(const QString& conta, const QDate& abertura);
    // Empty when removed; otherwise the message.
    QString Retira(const QString& conta, const QString& situacao);
    void RetiraTodas(); // the waiting choices of the month for the accounts of the lists
    QString Desbloqueia(const QString& conta);

    // Local filter of a list from its three search fields (never SQL).
    static bool PassaFiltro(const TClientDataSet& linha, const QString& conta, const QString& contac,
                            const QString& descricao);

private:
    QVariantMap valores() const;
    QString filtroEntidade() const;
    bool existe(const QString& sql, const QVariantMap& extra) const;
    void executa(const QString& sql, const QVariantMap& extra) const;
    static QString atividade();

    TDM& dm_;
    TEscopoEntidade escopo_; // the entity, or every entity of its court code
    int ano_ = 0;
    QDate fim_, inicio_, anterior_;
};
