#pragma once
// The client record (CADCLI): state, exercise year, tax number, flags, the module parameters of
// CONFIG_QORN and the multi-entity database number with its SQL filter.
#include <QHash>
#include <QString>

class TConexao;

class TCadCli {
public:
    // db: the multi-entity database number, -1 when the database has none.
    TCadCli(TConexao& conexao, int db = -1);

    void recarrega();
    QString Exercicio() const { return exercicio_; } // CADCLI.MEXER as text
    QString Estado() const { return estado_; }       // CADCLI.EST
    QString CGC() const { return cgc_; }
    QString Empresa() const { return empresa_; } // the client's own entity
    QString Nome() const { return nome_; }
    int GetDB() const { return db_; }
    int DB() const { return db_; }
    // " AND <alias.>DB = n" (or with "WHERE"), empty without multi-entity structure.
    QString FiltroDB(const QString& alias = {}, const QString& palavra = QStringLiteral("AND")) const;
    // Trimmed VALOR of CONFIG_QORN for the module and parameter, cached; empty when there is none.
    QString Parametro(const QString& modulo, const QString& parametro);

private:
    TConexao& conexao_;
    int db_;
    QString exercicio_, estado_, cgc_, empresa_, nome_;
    QHash<QString, QString> parametros_;
};
