#pragma once
// The investment-fund register: a fund of TABFUNDOINVEST with up to six parties (custodian, broker,
// consultant, administrator, manager, distributor), its checks, its one-transaction save with keys drawn
// once, the deletion, and the copy of the previous exercise's register.
#include "core/Mensagens.h"
#include "core/TClientDataSet.h"
#include "pension/TRegistroTabela.h"
#include <array>

class TDM;

enum class TParteFundo { Custodiante, Corretora, Consultoria, Administradora, Gestor, Distribuidor };
constexpr int kPartesFundo = 6;

// One party table: its page, columns and required-field messages.
struct TTabelaParte {
    TParteFundo parte;
    const char* tabela;
    const char* codigo;    // own code
    const char* nome;      // name column
    const char* valor;     // assets column, or nullptr
    const char* documento; // CNPJ, or CPFCNPJ for the manager
    const char* quem;      // "do Custodiante", "da Corretora" ...
    bool valorObrigatorio;
};
const TTabelaParte& TabelaParte(TParteFundo p);

// One classification code with its box label.
struct TEnquadramento {
    int codigo;
    const char* rotulo;
};
// The current (301 to 326) and the previous (201 to 230, box order) classification lists.
const std::vector<TEnquadramento>& EnquadramentosAtuais();
const std::vector<TEnquadramento>& EnquadramentosAnteriores();
QString RotuloEnquadramento(const std::vector<TEnquadramento>& lista, int codigo);

class TCadastroFundos {
public:
    explicit TCadastroFundos(TDM& dm);

    TClientDataSet CdsLista; // every fund, by name
    void AbreLista();
    // Loads the fund of the list's current row (nothing on an empty list).
    void CarregaAtual();

    TRegistro Fundo;
    std::array<TRegistro, kPartesFundo> Partes;
    TRegistro& Parte(TParteFundo p) { return Partes[size_t(p)]; }
    QString OP;             // "I" including, "A" altering, empty browsing
    qint64 pkFundo_ant = 0; // CODFI of the fund being saved
    qint64 pkFundo_atu = 0; // its PK_TABFUNDOINVEST
    int FRendaFixa = 0;
    bool emEdicao() const { return !OP.isEmpty(); }

    // Starts an inclusion: the fund and the six parties with their defaults.
    void Inserir();
    // Starts an alteration of the fund loaded; the message when there is none.
    QString Alterar();
    void Cancelar();

    struct TFalha {
        QString mensagem;
        QString campo;
        int pagina = -1; // the party's page, -1 for the fund
    };
    TFalha Verifica() const;
    // The name of another fund with this CNPJ, empty when none (the fund's own CODFI is excluded).
    QString FundoComCNPJ(const QString& cnpj, qint64 codfi) const;
    // Check of a document on leaving its edit: "CNPJ Inválido!!!", "CPF Inválido!!!", the duplicate, or
    // empty.
    QString VerificaCNPJFundo() const;
    static QString VerificaDocumento(const QString& texto, bool cpf);

    // What the fund's kind implies, applied to the fund: the name's label and, for real estate ("I"),
    // the fixed identifier, zero percentages, one quota and an undefined term, with those edits locked.
    struct TEfeitoTipo {
        QString rotuloNome;
        bool travado = false;
    };
    static TEfeitoTipo EfeitoTipoFundo(const QString& fundotipo);
    TEfeitoTipo AplicaTipoFundo();
    // What the redemption-term kind implies, applied to the fund: which term edit shows and whether
    // both are enabled ("DATA" clears the number, "IND" sets it to 0, the others clear the date).
    struct TEfeitoPrazo {
        bool mostraData = false;
        bool habilitado = true;
    };
    static TEfeitoPrazo EfeitoTipoPrazo(const QString& tipo);
    TEfeitoPrazo AplicaTipoPrazo();
    // The currency is kept only for the foreign-fund codes 315 to 318.
    static bool MoedaHabilitada(const QVariant& rendafixa);
    // The input mask of the fund's identifier ("C": CNPJ, none for SELIC and real estate) and of the
    // manager's document ("01" CNPJ, "02" CPF).
    static QString MascaraFundo(const QString& fundotipo);
    static QString MascaraDocumentoGestor(const QString& codtip);
    // SELIC codes take only digits and "-".
    static bool CaractereSelicAceito(QChar c);

    // Validates and saves in one transaction; the message and its type for the user.
    bool Confirma(QString& msg, TMsgDlgType& tipo);
    // Asks, refuses a fund with positions, deletes the fund and its parties in one transaction.
    bool Exclui(QString& msg, TMsgDlgType& tipo);
    // Copies the previous exercise's funds that the current register lacks (by COD_TCE and EMPRESA).
    bool ImportaExercicioAnterior(QString& msg, TMsgDlgType& tipo);

    // The report's rows: every fund with the classification and sending-kind texts.
    void AbreRelatorio(TClientDataSet& cds) const;

private:
    void carrega(qint64 codfi);
    void gravaParte(TParteFundo p);
    bool parteAusente(TParteFundo p) const;

    TDM& dm_;
    TRegistro fundoOriginal_;
    std::array<TRegistro, kPartesFundo> partesOriginais_;
};

// The fund lookup: CNPJ exactly, part of the name, the entity; every typed value bound. A typed entity
// that is not a whole number gives its message and no query.
QString PesquisaFundos(TClientDataSet& cds, const QString& cnpj, const QString& nome, const QString& empresa);

// Whether a typed entity is a whole number; its name in TABEMPRESA (empty when there is none).
bool EntidadeValida(TDM& dm, const QString& texto, QString* nome = nullptr);
