#pragma once
// Re-send marks on the staged registers of other entities: REENVIO of an ADP_CAD_ row holds the month
// "01".."13" of the re-send document that takes it; NULL means not marked. A row is keyed by CODIGO.
#include "core/TConexao.h"
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The nine kinds in the combo's order.
QStringList TiposCadastroReenvioEntidade();
// The kind's staging table; empty for an index outside the nine.
QString TabelaReenvioEntidade(int tipo);
// "01".."13".
QString MesReenvioEntidade(int mes);

// A statement with its bound values.
struct TSqlReenvioEntidade {
    QString sql;
    QVariantMap parametros;
};

class TMarcasReenvioEntidade {
public:
    explicit TMarcasReenvioEntidade(TConexao& conexao) : conexao_(conexao) {}

    // The rows of a kind marked for the month (1..13), of every entity.
    static TSqlReenvioEntidade Lista(int tipo, int mes);
    // Every row of the kind, marked or not.
    static TSqlReenvioEntidade Todos(int tipo);
    // The columns the picker offers: the catalogue's names, trimmed, in name order, without the mark,
    // the file's month and year, the court code and the operation.
    QStringList ColunasPesquisa(int tipo);
    // Rows whose column contains the text (LIKE, the user's own % and _ kept); every row when no column
    // is chosen or the text is blank. A column the catalogue did not offer throws TErroZeltra.
    TSqlReenvioEntidade Pesquisa(int tipo, const QString& coluna, const QString& texto);

    // Each returns the rows changed; a mark moves a row already marked for another month.
    int Marca(int tipo, int mes, const QVariant& codigo);
    int Remove(int tipo, const QVariant& codigo);

private:
    TConexao& conexao_;
};
