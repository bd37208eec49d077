/*
 * Fills a QTableWidget from a parameterised query, with one column per result field headed by the
 * field name and one row per record. Each cell shows formatted text and keeps the raw value under
 * Qt::UserRole, which ValorAtualGrade reads back for the current row.
 */
#include "entities/ui/PreencheGrade.h"
#include "core/TConsulta.h"
#include <QDate>
#include <QHeaderView>
#include <QTableWidget>

namespace {
// Null gives an empty cell, and dates are shown as dd/MM/yyyy.
QString textoCelula(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString("dd/MM/yyyy");
    return v.toString();
}
} // namespace

void LimpaGrade(QTableWidget* grade) {
    grade->clear();
    grade->setRowCount(0);
    grade->setColumnCount(0);
    grade->horizontalHeader()->setSortIndicatorShown(false);
}

void PreencheGrade(QTableWidget* grade, TConexao& conexao, const QString& sql,
                   const QVariantMap& parametros) {
    LimpaGrade(grade);
    TConsulta q(conexao, sql);
    q.setParams(parametros);
    q.abre();
    QStringList titulos;
    for (const auto& c : q.campos())
        titulos << c.nome;
    grade->setColumnCount(titulos.size());
    grade->setHorizontalHeaderLabels(titulos);
    for (; !q.eof(); q.proximo()) {
        const int linha = grade->rowCount();
        grade->insertRow(linha);
        for (int c = 0; c < titulos.size(); ++c) {
            auto* item = new QTableWidgetItem(textoCelula(q.valor(c)));
            // The untouched value is kept so a date or number can be read back with its type
            // rather than parsed from the text.
            item->setData(Qt::UserRole, q.valor(c));
            grade->setItem(linha, c, item);
        }
    }
    if (grade->rowCount() > 0)
        grade->selectRow(0);
}

QVariant ValorAtualGrade(const QTableWidget* grade, const QString& coluna) {
    const int linha = grade->currentRow();
    if (linha < 0 || linha >= grade->rowCount())
        return {};
    for (int c = 0; c < grade->columnCount(); ++c)
        if (grade->horizontalHeaderItem(c)->text().compare(coluna, Qt::CaseInsensitive) == 0)
            return grade->item(linha, c) ? grade->item(linha, c)->data(Qt::UserRole) : QVariant();
    return {};
}
