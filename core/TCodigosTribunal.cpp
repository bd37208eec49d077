/*
 * Keeps three in-memory datasets, one each over the entity, budget-unit and executing-unit tables.
 * Each is filled by a fixed SELECT and writes back to its named table. altera checks a typed court
 * code and posts it into one visible row as a pending change. grava applies the pending changes of
 * every open dataset and gathers refusal messages through the onUpdateError hook. Each applied row
 * is handed to GravaLogAtualizacao. ExportaEntidadesPlanilha runs the same three SELECTs and
 * writes one spreadsheet sheet per table with libxlsxwriter.
 */
#include "core/TCodigosTribunal.h"
#include "core/Globais.h"
#include "core/TErroBanco.h"
#include "core/TPacoteDados.h"
#include "core/TdmLog.h"
#include <QRegularExpression>
#include <xlsxwriter.h>

namespace {
// Pairs the table that updates are written to with the SELECT that reads it. The constructor and
// the export share these, so the datasets and the sheets show the same columns in the same order.
struct Tabela {
    const char* nome;
    const char* sql;
};
constexpr Tabela kEntidades{"TABEMPRESA", "SELECT EMPRESA, NOME, CODZELTRA FROM TABEMPRESA ORDER BY EMPRESA"};
constexpr Tabela kOrgaos{"TABORGAO",
                         "SELECT PODER, ORGAO, NOME, CODZELTRA FROM TABORGAO ORDER BY PODER, ORGAO"};
constexpr Tabela kUnidades{"TABUNIDADE", "SELECT PODER, ORGAO, UNIDADE, NOME, CODZELTRA FROM TABUNIDADE "
                                         "ORDER BY PODER, ORGAO, UNIDADE"};
} // namespace

TCodigosTribunal::TCodigosTribunal(TConexao& conexao)
    : Entidades(&conexao, "CdsEntidades"), Orgaos(&conexao, "CdsOrgaos"), Unidades(&conexao, "CdsUnidades") {
    const std::pair<TClientDataSet*, Tabela> todas[] = {
        {&Entidades, kEntidades}, {&Orgaos, kOrgaos}, {&Unidades, kUnidades}};
    for (const auto& [cds, t] : todas) {
        cds->setCommandText(QString::fromLatin1(t.sql));
        cds->setTabelaAtualizacao(QString::fromLatin1(t.nome));
        // Called once per row the database accepted, with that row's old and new values and its
        // change type.
        cds->aposAplicarRegistro = [](const QString& tabela, const TDeltaRegistro& d) {
            GravaLogAtualizacao(vQORN_Login, tabela, d, d.tipo);
        };
        // Collects refusal messages into erros_. grava clears erros_ before applying, so it only
        // ever holds the messages of one call.
        cds->onUpdateError = [this](const QString& m, const TDeltaRegistro&) { erros_ << m; };
    }
}

void TCodigosTribunal::abre() {
    // Closing before opening makes every call read the tables again, even when a dataset is
    // already open.
    for (TClientDataSet* c : {&Entidades, &Orgaos, &Unidades}) {
        c->close();
        c->open();
    }
}

QString TCodigosTribunal::altera(Lista lista, int linha, const QString& codigo) {
    TClientDataSet* dados[3] = {&Entidades, &Orgaos, &Unidades};
    static const char* const kDoQue[3] = {"da entidade", "do órgão", "da unidade"};
    // lista indexes both arrays directly, so it must be one of the enum's three values, 0 to 2.
    TClientDataSet& cds = *dados[lista];
    // linha is a 0-based visible row. For example, linha 0 becomes setRecNo(1), because recNo is
    // 1-based.
    if (linha < 0 || linha >= cds.recordCount())
        return QStringLiteral("Selecione o registro cujo código deseja alterar.");
    const QString valor = codigo.trimmed();
    // Left as a null QVariant when the text is empty, which clears the code.
    QVariant novo;
    if (!valor.isEmpty()) {
        // Read later as a number ("4X'" would become 0); the units keep their text, leading zeros too.
        static const QRegularExpression kDigitos(QStringLiteral("^[0-9]{1,9}$"));
        if (!kDigitos.match(valor).hasMatch())
            return QStringLiteral("O código %1 no Tribunal deve ser um número inteiro: \"%2\".")
                .arg(QString::fromUtf8(kDoQue[lista]), valor);
        // The regex allows at most nine digits, so toInt cannot overflow: 999999999 is below
        // 2147483647. Only entities store an integer; for example, "007" becomes 7 for an entity
        // but stays "007" for a budget or executing unit.
        novo = lista == ListaEntidades ? QVariant(valor.toInt()) : QVariant(valor);
    }
    // Moving to the row, editing and posting leaves the change pending in memory; nothing reaches
    // the database until grava.
    cds.setRecNo(linha + 1);
    cds.edit();
    cds.setFieldValue("CODZELTRA", novo);
    cds.post();
    return {};
}

bool TCodigosTribunal::pendente() const {
    // Datasets that were never opened are skipped, since they have no changes to report.
    for (const TClientDataSet* c : {&Entidades, &Orgaos, &Unidades})
        if (c->active() && c->changeCount() > 0)
            return true;
    return false;
}

QStringList TCodigosTribunal::grava() {
    erros_.clear();
    // -1 means there is no limit on refusals. The return count is not needed because every refusal
    // already reached erros_ through the hook, and refused rows stay pending for the next call.
    for (TClientDataSet* c : {&Entidades, &Orgaos, &Unidades})
        if (c->active())
            c->applyUpdates(-1);
    return erros_;
}

void TCodigosTribunal::descarta() {
    for (TClientDataSet* c : {&Entidades, &Orgaos, &Unidades})
        if (c->active())
            c->cancelUpdates();
}

void ExportaEntidadesPlanilha(TConexao& conexao, const QString& arquivo) {
    const std::pair<const char*, Tabela> folhas[] = {
        {"Entidades", kEntidades}, {"Orgaos", kOrgaos}, {"Unidades", kUnidades}};
    std::vector<TPacoteDados> dados;
    // All three tables are read before the workbook is created, so a failing query throws before
    // any file is started.
    for (const auto& f : folhas)
        dados.push_back(CarregaPacote(conexao, QString::fromLatin1(f.second.sql)));

    const QByteArray nome = arquivo.toLocal8Bit();
    lxw_workbook* livro = workbook_new(nome.constData());
    if (!livro)
        throw TErroBanco(QStringLiteral("Não foi possível criar a planilha %1.").arg(arquivo));
    // Bold is used only for row 0, the field names; data rows start at row 1.
    lxw_format* negrito = workbook_add_format(livro);
    format_set_bold(negrito);
    for (size_t i = 0; i < dados.size(); ++i) {
        lxw_worksheet* folha = workbook_add_worksheet(livro, folhas[i].first);
        const TPacoteDados& p = dados[i];
        for (size_t c = 0; c < p.campos.size(); ++c)
            worksheet_write_string(folha, 0, lxw_col_t(c), p.campos[c].nome.toUtf8().constData(), negrito);
        for (size_t l = 0; l < p.linhas.size(); ++l)
            for (size_t c = 0; c < p.campos.size(); ++c) {
                const QVariant& v = p.linhas[l][c];
                // Null values leave the cell empty rather than writing an empty string.
                if (v.isNull())
                    continue;
                // Integer columns are written as numbers, and every other column is written as
                // UTF-8 text.
                if (p.campos[c].tipo == TTipoCampo::Inteiro || p.campos[c].tipo == TTipoCampo::Inteiro64)
                    worksheet_write_number(folha, lxw_row_t(l + 1), lxw_col_t(c), v.toDouble(), nullptr);
                else
                    worksheet_write_string(folha, lxw_row_t(l + 1), lxw_col_t(c),
                                           v.toString().toUtf8().constData(), nullptr);
            }
    }
    // workbook_close is what writes the file, so write errors only show up here.
    const lxw_error erro = workbook_close(livro);
    if (erro != LXW_NO_ERROR)
        throw TErroBanco(QStringLiteral("Não foi possível gravar a planilha %1: %2")
                             .arg(arquivo, QString::fromUtf8(lxw_strerror(erro))));
}
