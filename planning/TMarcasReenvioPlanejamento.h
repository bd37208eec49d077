#pragma once
// The re-send marks of the planning registers, the searches of their pickers and the table of
// municipal laws: every value a user typed or picked reaches the database as a bound parameter.
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

class TClientDataSet;
class TConexao;

// The register kinds of the marks dialog.
enum TCadastroReenvio { crProgramas = 0, crAcoes = 1, crLegislacao = 2, crIndicadores = 3 };

class TMarcasReenvioPlanejamento {
public:
    explicit TMarcasReenvioPlanejamento(TConexao& conexao) : conexao_(conexao) {}

    // The marked rows of a kind. Indicators keep their CODMETA as the key and show CODTCE in a column
    // of its own.
    void abreLista(int cadastro, TClientDataSet& lista) const;
    // The status bar's text for that many rows.
    static QString TextoQuantidade(int registros);

    // Status: "I" (inclusion) or "A" (alteration); the indicators carry no status.
    // Keys: PROGRAMA; PROJATIV; NUMERO, ANO and TIPO; CODMETA.
    void marca(int cadastro, const QVariantMap& chave, const QString& status) const;
    void marcaTodos(int cadastro, const QString& status) const;
    void desmarca(int cadastro, const QVariantMap& chave) const;
    void desmarcaTodos(int cadastro) const;

    // The pickers: 0 programmes, 1 actions, 2 indicators; porDescricao searches the names by part,
    // otherwise the code exactly; an empty text lists everything.
    void pesquisa(int cadastro, bool porDescricao, const QString& texto, TClientDataSet& resultado) const;

private:
    TConexao& conexao_;
};

// A row of the municipal laws table.
struct TLeiMunicipal {
    int codigo = 0; // 0 for a new row
    QString numero;
    QString ano;
    QString tipo; // "03 - LEI" or "06 - DECRETO"
    QDate publicacao;
    QDate vigencia;
    QString descricao;
};

class TLegislacaoMunicipal {
public:
    explicit TLegislacaoMunicipal(TConexao& conexao) : conexao_(conexao) {}

    static QStringList Tipos() { return {QStringLiteral("03 - LEI"), QStringLiteral("06 - DECRETO")}; }
    // Ordered by year and number.
    std::vector<TLeiMunicipal> lista() const;
    // The first missing or wrong field's message; empty when the row can be saved.
    static QString Valida(const TLeiMunicipal& lei);
    // One transaction each; on failure it rolls back, shows "Erro ao Gravar!!!" and answers false.
    // A new row gets the next code.
    bool grava(TLeiMunicipal& lei) const;
    bool exclui(int codigo) const;

private:
    TConexao& conexao_;
};
