#pragma once
// In-memory rows with fields by name, filled from a SELECT on a connection, edited in memory and
// applied back to the statement's table. New rows get the entity database number and a provisional key.
#include "core/TConsulta.h"
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TConexao;
struct TPacoteDados;

enum class TEstadoDataSet { Inativo, Navegando, Editando, Inserindo };
enum class TTipoAtualizacao { Modificacao, Insercao, Exclusao };

// One applied or refused row: field names, old and new values (old empty for an insertion).
struct TDeltaRegistro {
    TTipoAtualizacao tipo = TTipoAtualizacao::Modificacao;
    QStringList campos;
    std::vector<QVariant> antigos;
    std::vector<QVariant> novos;
    QStringList chaves; // key fields of the table
    QVariant antigo(const QString& campo) const;
    QVariant novo(const QString& campo) const;
    bool alterado(const QString& campo) const;
};

class TClientDataSet {
public:
    explicit TClientDataSet(TConexao* conexao = nullptr, QString nome = {});
    ~TClientDataSet();
    TClientDataSet(const TClientDataSet&) = delete;
    TClientDataSet& operator=(const TClientDataSet&) = delete;

    // The multi-entity database number that the "DB" parameter and new rows receive (-1 without structure).
    static void DefineBancoMultiEntidade(std::function<int()> db);
    static int BancoMultiEntidade();
    // Started with "design": posting lists empty required fields.
    static void DefineModoDesign(bool sim);

    QString nome() const { return nome_; }
    TConexao* conexao() const { return conexao_; }
    void setConexao(TConexao* c) { conexao_ = c; }

    void setCommandText(const QString& sql);
    QString commandText() const { return sql_; }
    void setParam(const QString& nome, const QVariant& valor);
    void setParams(const QVariantMap& valores);
    // The table that apply writes to; by default the source table of the first column.
    void setTabelaAtualizacao(const QString& tabela) { tabela_ = tabela.toUpper(); }
    QString tabelaAtualizacao() const;

    // Field definitions of a dataset made in memory (no command).
    void defineCampo(const QString& nome, TTipoCampo tipo, int tamanho = 0, bool requerido = false);
    void createDataSet();
    void carregaPacote(const TPacoteDados& pacote); // opens with these fields and rows, no pending changes
    void carregaPacote(TPacoteDados&& pacote);      // the same, taking the rows over instead of copying

    void open();
    void close();
    bool active() const { return estado_ != TEstadoDataSet::Inativo; }
    TEstadoDataSet state() const { return estado_; }

    // Navigation over the visible rows (index order and filter applied).
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    void first();
    void last();
    void next();
    void prior();
    int recNo() const { return pos_ + 1; } // 1-based; 0 when empty
    void setRecNo(int n);

    const std::vector<TInfoCampo>& campos() const { return campos_; }
    int indiceCampo(const QString& nome) const;
    bool temCampo(const QString& nome) const { return indiceCampo(nome) >= 0; }
    QVariant fieldByName(const QString& nome) const; // throws TErroBanco for an unknown field
    QString asString(const QString& nome) const { return fieldByName(nome).toString(); }
    int asInteger(const QString& nome) const { return fieldByName(nome).toInt(); }
    // A DOUBLE PRECISION column that is not money (pension quotas); amounts read through asValor.
    double asRealNaoMonetario(const QString& nome) const { return fieldByName(nome).toDouble(); }
    // An amount, exactly: a NUMERIC field from its scaled integer, or the TValor set into the field.
    TValor asValor(const QString& nome) const;
    QVariant valor(int linhaVisivel, int campo) const;
    void setFieldValue(const QString& nome, const QVariant& valor); // in edit or insert state

    void append();
    void insert() { append(); }
    void edit();
    void post();
    void cancel();
    void deleteRecord();

    // Fields computed in memory (never written back): `calcula` runs once on every visible row, as the
    // current record, and sets them with setValorCalculado. Nothing becomes pending; the view is ordered
    // and filtered again once at the end, on its first row.
    void calculaCampos(const std::function<void(TClientDataSet&)>& calcula);
    // The current row's field as if it had been loaded so: no pending change, the row does not move.
    void setValorCalculado(const QString& nome, const QVariant& valor);

    // Pending changes.
    int changeCount() const;
    // Writes the pending changes in one transaction (the connection's explicit one when open);
    // returns how many rows the database refused. maxErros < 0: no limit; refused rows stay pending.
    int applyUpdates(int maxErros = -1);
    void cancelUpdates();
    void mergeChangeLog();

    // "A;B" orders the visible rows; empty keeps the loaded order.
    void setIndexFieldNames(const QString& campos);
    QString indexFieldNames() const { return indice_; }
    // Fields of the index ("A;B") that sort from the largest value down; empty: all ascending.
    // A new setIndexFieldNames makes every field ascending again.
    void setIndiceDescendente(const QString& campos);
    // Filtered view; an empty function shows every row.
    void setFiltro(std::function<bool(const TClientDataSet&)> filtro);
    bool locate(const QString& campos, const QVariantList& valores, bool semCaixa = false);

    // Hooks: a new row (after the automatic DB and key), each applied row, each refused row.
    std::function<void(TClientDataSet&)> onNewRecord;
    std::function<void(const QString& tabela, const TDeltaRegistro&)> aposAplicarRegistro;
    std::function<void(const QString& mensagem, const TDeltaRegistro&)> onUpdateError;
    // Before an open dataset closes; after a row is posted.
    std::function<void(TClientDataSet&)> antesDeFechar;
    std::function<void(TClientDataSet&)> aposPost;

    // The visible row's values (for models and copies).
    const std::vector<QVariant>& registroAtual() const;

private:
    struct Linha {
        std::vector<QVariant> valores;
        std::vector<QVariant> originais;
        bool inserida = false;
        bool modificada = false;
    };
    void preparaCampos();
    void reconstroiVisao(int manterLinha = -1);
    Linha* linhaAtual() const;
    void posiciona(int pos);
    void exigeAtivo() const;
    QStringList chavesDaTabela(const QString& tabela);
    TDeltaRegistro delta(const Linha& l, TTipoAtualizacao tipo, const QStringList& chaves) const;
    bool aplicaLinha(const QString& tabela, const TDeltaRegistro& d, TTipoAtualizacao tipo);

    TConexao* conexao_;
    QString nome_;
    QString sql_;
    QString tabela_;
    QHash<QString, QVariant> params_;
    std::vector<TInfoCampo> campos_;
    std::vector<bool> requeridos_;
    QHash<QString, int> porNome_;
    std::vector<std::unique_ptr<Linha>> linhas_;
    std::vector<std::unique_ptr<Linha>> excluidas_;
    std::vector<Linha*> visao_;
    int pos_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    TEstadoDataSet estado_ = TEstadoDataSet::Inativo;
    std::unique_ptr<Linha> edicao_; // copy being edited or the new row
    QString indice_;
    QStringList descendentes_;
    std::function<bool(const TClientDataSet&)> filtro_;
    const Linha* avaliando_ = nullptr; // row seen by the filter while it runs
};
