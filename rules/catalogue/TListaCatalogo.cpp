/*
 * Reads a code list from CSV text: a local tokenizer splits the text into records of fields,
 * deTexto maps each record after the first onto the header's column names, carrega takes the text
 * from a built-in resource, and sem copies the rows whose given column is outside a list.
 */
#include "rules/catalogue/TListaCatalogo.h"
#include "core/TErroBanco.h"
#include <QFile>

namespace {
// Splits CSV text into records of fields; a quoted field may hold commas, quotes ("") and line breaks.
std::vector<QStringList> registros(const QString& texto) {
    std::vector<QStringList> r;
    QStringList atual;
    QString campo;
    bool aspas = false, algo = false;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (aspas) {
            if (c == '"' && i + 1 < texto.size() && texto[i + 1] == '"') {
                campo += '"';
                ++i;
            } else if (c == '"') {
                aspas = false;
            } else {
                campo += c;
            }
            continue;
        }
        if (c == '"') {
            // An opening quote marks the record as holding something, so a line of only "" still
            // gives one record with one empty field.
            aspas = algo = true;
        } else if (c == ',') {
            atual << campo;
            campo.clear();
            algo = true;
        } else if (c == '\n' || c == '\r') {
            // A CRLF pair counts as one break, and a blank line (nothing seen, empty field) adds
            // no record.
            if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n')
                ++i;
            if (algo || !campo.isEmpty()) {
                atual << campo;
                r.push_back(atual);
            }
            atual.clear();
            campo.clear();
            algo = false;
        } else {
            campo += c;
            algo = true;
        }
    }
    // A last record with no line break after it is still kept.
    if (algo || !campo.isEmpty()) {
        atual << campo;
        r.push_back(atual);
    }
    return r;
}
} // namespace

TListaCatalogo TListaCatalogo::deTexto(const QString& nome, const QString& texto) {
    TListaCatalogo l;
    l.nome_ = nome;
    const auto regs = registros(texto);
    if (regs.empty())
        return l;
    const QStringList cabecalho = regs.front();
    // The first record is the header; a shorter row gets empty strings for its missing columns,
    // fields past the header are dropped, and with a repeated column name the later field wins.
    for (size_t i = 1; i < regs.size(); ++i) {
        Linha linha;
        for (int c = 0; c < cabecalho.size(); ++c)
            linha.insert(cabecalho[c], c < regs[i].size() ? regs[i][c] : QString());
        l.linhas_.push_back(linha);
    }
    return l;
}

TListaCatalogo TListaCatalogo::carrega(const QString& nome) {
    QFile f(":/catalogo/" + nome + ".csv");
    if (!f.open(QIODevice::ReadOnly))
        throw TErroBanco(QStringLiteral("Lista de códigos %1 não encontrada.").arg(nome));
    return deTexto(nome, QString::fromUtf8(f.readAll()));
}

TListaCatalogo TListaCatalogo::sem(const QStringList& fora, const QString& coluna) const {
    TListaCatalogo r;
    r.nome_ = nome_;
    for (const Linha& l : linhas_)
        if (!fora.contains(l.value(coluna)))
            r.linhas_.push_back(l);
    return r;
}
