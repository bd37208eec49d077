#pragma once
// A prepared statement on a connection, with parameters bound by name (:NOME) or position (?).
// Results are read row by row with typed access by column name (case-insensitive).
#include "core/TConexao.h"
#include "core/TValor.h"
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <memory>
#include <vector>

enum class TTipoCampo {
    Texto,
    Inteiro,
    Inteiro64,
    Decimal,
    Real,
    Data,
    Hora,
    DataHora,
    Booleano,
    Memo,
    Blob
};

struct TInfoCampo {
    QString nome; // the column alias, upper case as the database gives it
    TTipoCampo tipo = TTipoCampo::Texto;
    int tamanho = 0; // characters of a text column
    int escala = 0;  // decimals of a NUMERIC/DECIMAL
    bool anulavel = true;
    QString tabela; // source relation, empty for expressions
};

// An amount held in a row of a dataset or packet, exactly: a NUMERIC/DECIMAL column's value is its
// scaled integer over 10^escala, so the column's scale gives that integer back; a TValor set by code
// stays as it is; zero for NULL.
TValor ValorExatoDoCampo(const QVariant& valor, const TInfoCampo& campo);

class TConsulta {
public:
    explicit TConsulta(TConexao& conexao, const QString& sql = {});
    ~TConsulta();
    TConsulta(const TConsulta&) = delete;
    TConsulta& operator=(const TConsulta&) = delete;

    TConexao& conexao() const { return *conexao_; }
    void setSql(const QString& sql); // closes and unprepares
    QString sql() const { return sql_; }

    // Parameter names as written (":DB" gives "DB"), in order of first appearance.
    QStringList nomesParametros() const;
    bool temParametro(const QString& nome) const;
    void setParam(const QString& nome, const QVariant& valor); // every occurrence of the name
    void setParam(int indice, const QVariant& valor);          // 0-based, positional
    // An amount goes as its scaled integer; QVariant::fromValue(TValor) in setParam or a map does the same.
    void setValor(const QString& nome, TValor valor) { setParam(nome, QVariant::fromValue(valor)); }
    // The values whose names the statement has; the others are left out.
    void setParams(const QVariantMap& valores);
    void limpaParametros();

    // Runs a statement without result set; the rows it changed.
    int executa();
    // Opens the result set; the first row is current when there is one.
    void abre();
    bool ativa() const;
    bool eof() const { return eof_; }
    bool proximo(); // moves to the next row; false at the end
    void fecha();
    // Closes and drops the prepared statement (the connection does this before it detaches).
    void libera();
    // An open cursor of the explicit transaction, which the connection closes before that ends.
    bool cursorNaTransacaoExplicita() const;

    const std::vector<TInfoCampo>& campos() const { return campos_; }
    int indiceCampo(const QString& nome) const; // -1 when absent
    bool temCampo(const QString& nome) const { return indiceCampo(nome) >= 0; }
    // Current row; null QVariant for SQL NULL. Throws TErroBanco for an unknown column.
    QVariant valor(const QString& nome) const;
    QVariant valor(int indice) const { return linha_.at(indice); }
    const std::vector<QVariant>& linha() const { return linha_; }
    QString texto(const QString& nome) const { return valor(nome).toString(); }
    int inteiro(const QString& nome) const { return valor(nome).toInt(); }
    // An amount read exactly: NUMERIC/DECIMAL and integer columns from their scaled integer, DOUBLE
    // PRECISION and text from their decimal digits; zero for NULL.
    TValor valorExato(const QString& nome) const;
    TValor valorExato(int indice) const;

private:
    struct Impl;
    void prepara();
    void liberaCursor(bool confirma);
    void buscaLinha();

    TConexao* conexao_;
    QString sql_;
    std::unique_ptr<Impl> d_;
    std::vector<TInfoCampo> campos_;
    QHash<QString, int> porNome_;
    std::vector<QVariant> linha_;
    bool eof_ = true;
};
