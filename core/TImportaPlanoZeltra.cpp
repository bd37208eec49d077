/*
 * Loads the court chart of accounts CONPLA_TCE from an XML data packet, then derives expense
 * categories and elements from its class-3 accounts. ImportaPlanoZeltra first checks the state and
 * that the table is empty, then builds the file path. leArquivo parses every ROW element into a
 * map limited to the allowed columns, and only a fully parsed, non-empty file goes on. All inserts
 * then run under one TEscopoTransacao, committed only after the last one. The returned
 * TResultadoPlano carries the counts, or a message when nothing was done.
 */
#include "core/TImportaPlanoZeltra.h"
#include "core/Funcoes.h"
#include "core/TConsulta.h"
#include "core/TEscopoTransacao.h"
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <vector>

const QString kArquivoPlanoZeltra = QStringLiteral("PLANO_ZELTRA.XML");

namespace {
// The columns the file may carry; nothing else reaches the statement.
const QStringList kColunas = {
    "BALCO",      "TITCO",   "TIPO", "D_C", "GRUPO", "ESPECIFIC", "IDENTIFICADOR_SUP_FINAN",
    "DETALHA_14", "ENCERRA", "N1",   "N2",  "N3",    "N4",        "N5",
    "N6",         "N7"};

using Conta = QHash<QString, QString>;

// Parses the whole file before anything is written, so a bad row found late cannot leave a partial
// chart. Attribute names are upper-cased before the kColunas check, so balco and BALCO name the
// same column, and an attribute outside the list is dropped silently.
bool leArquivo(const QString& arquivo, std::vector<Conta>& contas, QString& erro) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString());
        return false;
    }
    QXmlStreamReader r(&f);
    while (!r.atEnd()) {
        r.readNext();
        // Element names are compared without case. Every other token is skipped, including end
        // tags, text and the packet's other elements, so a ROW is found at any depth.
        if (!r.isStartElement() || r.name().compare(QLatin1String("ROW"), Qt::CaseInsensitive) != 0)
            continue;
        Conta c;
        for (const auto& a : r.attributes()) {
            const QString nome = a.name().toString().toUpper();
            if (kColunas.contains(nome))
                c.insert(nome, a.value().toString());
        }
        // A BALCO made only of spaces counts as missing. The line reported is the one the reader
        // has reached, which is the line of that ROW tag.
        if (c.value("BALCO").trimmed().isEmpty()) {
            erro = QStringLiteral("Arquivo %1 inválido: conta sem código (BALCO) na linha %2.")
                       .arg(arquivo)
                       .arg(r.lineNumber());
            return false;
        }
        contas.push_back(std::move(c));
    }
    // atEnd() also turns true on a parse error, so the loop can end early; this check is what
    // tells a broken file from a finished one. Rows read before the error are returned with false,
    // and the caller writes none of them.
    if (r.hasError()) {
        erro = QStringLiteral("Arquivo %1 inválido na linha %2: %3")
                   .arg(arquivo)
                   .arg(r.lineNumber())
                   .arg(r.errorString());
        return false;
    }
    // A well-formed file with no ROW elements is refused too, so an empty table is never reported
    // as imported.
    if (contas.empty()) {
        erro = QStringLiteral("Arquivo %1 não contém contas.").arg(arquivo);
        return false;
    }
    return true;
}

// Answers the first column of the first row as an int; in this file it serves a COUNT(*).
int conta(TConexao& c, const QString& sql) {
    TConsulta q(c, sql);
    q.abre();
    return q.valor(0).toInt();
}
} // namespace

TResultadoPlano ImportaPlanoZeltra(TConexao& conexao, const QString& estado, int exercicio,
                                   const QString& pastaReferencia) {
    // The default result has importou false, zero counts and an empty mensagem, which is what a
    // skipped import returns.
    TResultadoPlano r;
    // The state is trimmed and upper-cased first, so " sp " qualifies. Any other state, or a table
    // that already has rows, returns with no message.
    if (estado.trimmed().toUpper() != QLatin1String("SP") ||
        conta(conexao, "SELECT COUNT(*) FROM CONPLA_TCE") > 0)
        return r;
    QString pasta = pastaReferencia;
    // The separator is added only when a folder was given. "C:/ref" becomes
    // "C:/ref/PLANO_ZELTRA.XML", while an empty pastaReferencia leaves the bare file name.
    if (!pasta.isEmpty() && !pasta.endsWith('/'))
        pasta += '/';
    const QString arquivo = pasta + kArquivoPlanoZeltra;
    // A missing file returns with importou false and the message; nothing is read or written.
    if (!QFile::exists(arquivo)) {
        r.mensagem =
            QStringLiteral("Arquivo %1 não encontrado!!!\rO plano de contas do Tribunal (CONPLA_TCE) "
                           "não foi carregado.")
                .arg(arquivo);
        return r;
    }
    std::vector<Conta> contas;
    // leArquivo writes its error straight into r.mensagem, so a failed result already carries the
    // reason.
    if (!leArquivo(arquivo, contas, r.mensagem))
        return r;

    // The transaction opens only after the file is fully parsed, so a parse failure never touches
    // the database.
    TEscopoTransacao transacao(conexao);
    {
        // One statement names every kColunas column with a same-named parameter and is reused for
        // each row, e.g. INSERT INTO CONPLA_TCE (BALCO, TITCO, ...) VALUES (:BALCO, :TITCO, ...).
        TConsulta ins(conexao, "INSERT INTO CONPLA_TCE (" + kColunas.join(", ") +
                                   ") VALUES (:" + kColunas.join(", :") + ")");
        for (const Conta& c : contas) {
            for (const QString& col : kColunas) {
                const QString v = c.value(col);
                // Every parameter is set again for each row, so no value carries over from the
                // previous account. An empty or absent column becomes NULL, except TITCO, which
                // stays an empty string.
                ins.setParam(col, v.isEmpty() && col != QLatin1String("TITCO") ? QVariant() : QVariant(v));
            }
            ins.executa();
        }
    }
    r.contas = int(contas.size());
    // Before 2006 the categories and elements came with the budget module.
    if (exercicio > 2005) {
        // The lookup and insert statements are built once and only re-parameterised for each
        // account.
        TConsulta existeCat(conexao, "SELECT 1 FROM TABCATEC WHERE CATEC = :CATEC");
        TConsulta insCat(conexao,
                         "INSERT INTO TABCATEC (CATEC, DESCRICAO, TIPO, CATEGORIA, GRUPO, MODALIDADE, "
                         "ELEMENTO, DESDOBRO) VALUES (:CATEC, :DESCRICAO, :TIPO, :CATEGORIA, :GRUPO, "
                         ":MODALIDADE, :ELEMENTO, :DESDOBRO)");
        TConsulta existeEle(conexao, "SELECT 1 FROM TABELEMENTO WHERE ELEMENTO = :ELEMENTO");
        TConsulta insEle(conexao,
                         "INSERT INTO TABELEMENTO (ELEMENTO, DESCRICAO) VALUES (:ELEMENTO, :DESCRICAO)");
        for (const Conta& c : contas) {
            const QString digitos = SomenteNumeros(c.value("BALCO"));
            // Class 3 holds the expense classification after the class digit: category, group,
            // modality, element and sub-element.
            if (!digitos.startsWith('3') || digitos.size() < 9)
                continue;
            // catec is the eight digits after the class digit. From "3.3.1.90.11.01" the digits
            // are "331901101" and catec is "31901101", split below into category 3, group 1,
            // modality 90, element 11 and sub-element 01. Digits past the ninth are ignored.
            const QString catec = digitos.mid(1, 8);
            // TITCO is cut to 250 characters for the description columns.
            const QString titulo = c.value("TITCO").left(250);
            // Existence is checked first, so a catec already in TABCATEC, or repeated in the file,
            // is not inserted twice. The query is closed after each test so it can be opened again
            // for the next account.
            existeCat.setParam("CATEC", catec);
            existeCat.abre();
            const bool tem = !existeCat.eof();
            existeCat.fecha();
            if (!tem) {
                insCat.setParam("CATEC", catec);
                insCat.setParam("DESCRICAO", titulo);
                // TIPO keeps only its first character.
                insCat.setParam("TIPO", c.value("TIPO").left(1));
                insCat.setParam("CATEGORIA", catec.mid(0, 1));
                insCat.setParam("GRUPO", catec.mid(1, 1));
                insCat.setParam("MODALIDADE", catec.mid(2, 2));
                insCat.setParam("ELEMENTO", catec.mid(4, 2));
                insCat.setParam("DESDOBRO", catec.mid(6, 2));
                insCat.executa();
                ++r.categorias;
            }
            // For catec "31901100" the element is "11" and the sub-element "00", so that account
            // also fills TABELEMENTO with 11. "31901101" stops here, and so does an element of
            // "00".
            const QString elemento = catec.mid(4, 2);
            // An element account is the one whose sub-element digits are zero.
            if (elemento == QLatin1String("00") || catec.mid(6, 2) != QLatin1String("00"))
                continue;
            // Elements are keyed by their two digits alone, so the first element account with a
            // given pair names it, whatever its category or modality.
            existeEle.setParam("ELEMENTO", elemento);
            existeEle.abre();
            const bool temEle = !existeEle.eof();
            existeEle.fecha();
            if (!temEle) {
                insEle.setParam("ELEMENTO", elemento);
                insEle.setParam("DESCRICAO", titulo);
                insEle.executa();
                ++r.elementos;
            }
        }
    }
    // The commit comes only after both the chart and the derived tables are written, so they are
    // kept or lost together.
    transacao.commit();
    r.importou = true;
    return r;
}
