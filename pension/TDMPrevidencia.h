#pragma once
// Data module of the four pension-statement screens: the revenue (DRPA) and return (DREI) statements,
// the instalment agreements and their four-monthly movements with the paid instalments. The screens
// edit the pending record of their statement and call the operations, which check, write in one
// transaction and answer with a message and its dialog type.
#include "core/Mensagens.h"
#include "core/TClientDataSet.h"
#include "core/TValor.h"
#include "pension/TRegistroTabela.h"
#include <QList>
#include <optional>

class TDM;

enum class TDemonstrativo { DRPA, DREI, CADDPARC, MOVDPARC };

// A paid instalment of the pending movement; id 0 until it is stored.
struct TParcelaPaga {
    qint64 id = 0;
    int nparc = 0;
    friend bool operator==(const TParcelaPaga&, const TParcelaPaga&) = default;
};

class TDMPrevidencia {
public:
    explicit TDMPrevidencia(TDM& dm);
    ~TDMPrevidencia();
    TDMPrevidencia(const TDMPrevidencia&) = delete;
    TDMPrevidencia& operator=(const TDMPrevidencia&) = delete;

    int AEmpresa = 0;
    QString AOp; // "I" after an insertion began, "A" after an alteration

    // The statements' lists, of the entity AEmpresa.
    TClientDataSet CdsDrpa;
    TClientDataSet CdsDREI;
    TClientDataSet CdsCADDParc;
    TClientDataSet CdsMovDParc;
    TClientDataSet CdsLNumParc; // the entity's agreements as pick-list lines (ID, CODZELTRA, PARC)

    TClientDataSet& Lista(TDemonstrativo d);
    // Reopens the statement's list (the movements also refresh the agreements and the paid instalments).
    void Abre(TDemonstrativo d);

    // The pending record of a statement (empty when browsing) and whether one is pending.
    TRegistro& Registro(TDemonstrativo d) { return registro_[int(d)]; }
    bool Pendente(TDemonstrativo d) const { return pendente_[int(d)]; }
    // The record of the list's current row (empty on an empty list), for showing it.
    TRegistro RegistroAtual(TDemonstrativo d);
    // Sets a column of the pending record; an empty text becomes null.
    void Define(TDemonstrativo d, const QString& campo, const QVariant& valor);

    bool Inserir(TDemonstrativo d, QString& FMsg, TMsgDlgType& FTMsg);
    bool Alterar(TDemonstrativo d, QString& FMsg, TMsgDlgType& FTMsg);
    bool Excluir(TDemonstrativo d, QString& FMsg, TMsgDlgType& FTMsg);
    bool Cancelar(TDemonstrativo d, QString& FMsg, TMsgDlgType& FTMsg);
    bool Salvar(TDemonstrativo d, QString& FMsg, TMsgDlgType& FTMsg);

    // The checks of a statement's pending record, in order: the first failing message with the column it
    // names, or an empty message. The screens run them before saving; Salvar runs them again.
    struct TFalha {
        QString mensagem;
        QString campo;
    };
    TFalha Verifica(TDemonstrativo d) const;
    // The revenue screen's own checks before saving (the exercise 2021 rule on CPA_PREVISTO).
    TFalha VerificaTelaDRPA() const;
    // The movement screen's own checks and wording before saving.
    TFalha VerificaTelaMOVDPARC() const;

    // Fills the six received amounts of the pending revenue record from the accounting of month FMes; when
    // no posting of the month counts, they are 0.00 and FMsg says so.
    bool DRPA_Importar(const QString& FMes, QString& FMsg, TMsgDlgType& FTMsg);
    // Copies the entity's agreements of the previous exercise that the current one lacks; FMsg says when
    // none was copied and why. Always false.
    bool CADDPARC_ImportaAnoAnt(QString& FMsg, TMsgDlgType& FTMsg);

    // Paid instalments of the current (or pending) movement.
    const QList<TParcelaPaga>& Parcelas() const { return parcelas_; }
    bool MOVDPARC_InserirParcela(QString& FMsg, TMsgDlgType& FTMsg, int FParcela);
    bool MOVDPARC_ExcluirParcela(QString& FMsg, TMsgDlgType& FTMsg, int indice);
    // Whether the opening balance may be typed; proposes it from the previous period when AAltera.
    bool MOVDPARC_BuscaValorSaldoInicial(bool AAltera);
    // Reloads the paid instalments of the movement under the list's cursor.
    void CarregaParcelas();

    // Field help pages: written into PastaAjuda, returning the page's address (forward slashes).
    QString DRPA_HELP(const QString& ATipo);
    QString DREI_HELP(const QString& ATipo);
    QString CADDPARC_HELP(const QString& ATipo);
    QString MOVDPARC_HELP(const QString& ATipo);
    // A writable per-user folder by default.
    QString PastaAjuda;

    int Exercicio() const;

private:
    bool gravaPendente(TDemonstrativo d);
    QString escreveAjuda(const QString& arquivo, const QStringList& linhas);
    void posiciona(TDemonstrativo d, const TRegistro& r);

    TDM& dm_;
    TRegistro registro_[4];
    TRegistro original_[4];
    bool pendente_[4] = {false, false, false, false};
    QList<TParcelaPaga> parcelas_;
    QList<TParcelaPaga> parcelasOriginais_;
};

// Accented letters as named HTML entities, so a page is plain ASCII.
QString EntidadesHtml(const QString& texto);
