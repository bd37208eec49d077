#pragma once
// The funds' monthly positions (TABFUNDOINVESTMOV, one row per fund and month): the fund's rules, the
// checks and the one-transaction save; and the re-classification of funds with only an old code.
#include "core/Mensagens.h"
#include "core/TClientDataSet.h"
#include "pension/TRegistroTabela.h"

class TDM;

class TMovimentoFundos {
public:
    explicit TMovimentoFundos(TDM& dm);

    TClientDataSet CdsLista; // every position, newest first
    void AbreLista();
    void CarregaAtual();

    TRegistro Mov;
    bool emEdicao() const { return edicao_; }

    // The month box's items ("JUNHO " keeps its blank), values "01" to "12".
    static const QStringList& Meses();

    // The message when no fund is registered yet (the register opens instead), else empty.
    QString Inserir();
    QString Alterar();
    void Cancelar();

    // On leaving the fund code.
    struct TRegraFundo {
        bool existe = false;     // false: the lookup opens
        QString rotulo;          // "Cód.Zeltra :" + COD_TCE + "-" + NOMEFUNDO
        QString mensagem;        // classification below 201
        bool travaRisco = false; // 201, 211, 224: value at risk and volatility are 0 and locked
    };
    TRegraFundo RegraFundo(const QString& codigo);
    // The value-at-risk range (empty text passes).
    static QString VerificaVaR(const QString& texto);
    // The month rule of exercise 2015.
    QString VerificaMes(const QString& mes) const;

    struct TFalha {
        QString mensagem;
        QString campo;
    };
    TFalha Verifica() const;
    bool Confirma(QString& msg, TMsgDlgType& tipo);
    bool Exclui(QString& msg, TMsgDlgType& tipo);

    // Exercise 2018 with funds that have only an old classification.
    bool PrecisaReclassificar() const;

    // The positions of a month ("01".."12") for the print, every entity.
    void AbreRelatorio(TClientDataSet& cds, const QString& mes) const;

private:
    TDM& dm_;
    TRegistro original_;
    bool edicao_ = false;
};

// The position lookup: part of the fund's name, the entity, the month ("01".."12" or empty); every typed
// value bound. A typed entity that is not a whole number gives its message and no query.
QString PesquisaMovimentos(TClientDataSet& cds, const QString& nome, const QString& empresa,
                           const QString& mes);

// A fund waiting for its new classification.
struct TFundoSemEnquadramento {
    qint64 codfi = 0;
    int codTce = 0;
    QString nome;
    QString anterior; // the old classification's text
    QVariant rendafixa;
};

class TReclassificacaoFundos {
public:
    explicit TReclassificacaoFundos(TDM& dm) : dm_(dm) {}
    QList<TFundoSemEnquadramento> Fundos;
    void Abre();
    // Texts of the old codes 1 to 22; empty for others.
    static QString TextoAnterior(int codigo);
    // "Enquadramento inválido para o Zeltra!!!" outside 101 to 125; an empty code passes.
    static QString VerificaCodigo(const QVariant& codigo);
    // Refuses while a fund has no code (its row in linhaVazia), else writes every RENDAFIXA in one
    // transaction.
    bool Confirma(QString& msg, TMsgDlgType& tipo, int* linhaVazia = nullptr);

private:
    TDM& dm_;
};

// The picker's fund-classification table, in its order.
struct TTipoFundo {
    QString codigo;
    QString descr;
};
const QList<TTipoFundo>& TiposFundoInvest();
// The rows a filter text leaves: all for "*" or blanks; the rows carry no search tags, so none otherwise.
QList<int> FiltraTipos(const QList<TTipoFundo>& tipos, const QString& filtro);
// The picker's confirmation: for a client of state MS a choice without a code (or no row at all) is
// refused with this warning, and the picker stays open; empty otherwise.
QString RecusaEscolhaTipo(const QString& estado, const QString& codigo);
