#pragma once
// A read-only grid filled with the rows of a statement: the columns are the statement's, each cell
// keeps the row's value under Qt::UserRole.
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QTableWidget;
class TConexao;

void PreencheGrade(QTableWidget* grade, TConexao& conexao, const QString& sql, const QVariantMap& parametros);
void LimpaGrade(QTableWidget* grade);
// The value of the named column in the current row; null when there is none.
QVariant ValorAtualGrade(const QTableWidget* grade, const QString& coluna);
