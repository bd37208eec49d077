/*
 * Turns a database error text into a message for the user. reconhece tests the text against known
 * Firebird messages in a fixed order and returns the text, the dialog type and whether the program
 * must end. TrataErroBanco shows that answer, or the raw text under a generic heading when nothing
 * matches, and reports whether the text was recognized. Ending the program goes through the
 * callback set by DefineEncerramentoPrograma, or else QCoreApplication::exit(1).
 */
#include "core/TrataErroBanco.h"
#include "core/Mensagens.h"
#include <QCoreApplication>
#include <QRegularExpression>
#include <optional>

namespace {

// Empty until DefineEncerramentoPrograma stores a callback.
std::function<void()>& encerramento() {
    static std::function<void()> f;
    return f;
}

// With neither a callback nor an application instance, nothing happens and the program keeps
// running.
void encerraPrograma() {
    if (encerramento())
        encerramento()();
    else if (QCoreApplication::instance())
        QCoreApplication::exit(1);
}

// Case-insensitive. The pattern is compiled on every call. Gives the trimmed group, or empty when
// there is no match.
QString captura(const QString& texto, const QString& padrao, int grupo = 1) {
    const auto m = QRegularExpression(padrao, QRegularExpression::CaseInsensitiveOption).match(texto);
    return m.hasMatch() ? m.captured(grupo).trimmed() : QString();
}

// Plain case-insensitive substring test, with no pattern syntax.
bool contem(const QString& texto, const char* trecho) {
    return texto.contains(QLatin1String(trecho), Qt::CaseInsensitive);
}

// "(CONSTRAINT em TABELA)", or what of it the text carries.
QString origem(const QString& restricao, const QString& tabela) {
    if (restricao.isEmpty())
        return tabela.isEmpty() ? QString() : QStringLiteral(" (tabela %1)").arg(tabela);
    return tabela.isEmpty() ? QStringLiteral(" (%1)").arg(restricao)
                            : QStringLiteral(" (%1 em %2)").arg(restricao, tabela);
}

// Firebird's '("ID" = 1, "DB" = -1)' as 'ID = 1, DB = -1'.
QString valorChave(const QString& texto) {
    // (.*) is greedy but does not cross a newline, so it takes the rest of the line up to its last
    // ")". The unquoting then turns '"ID" = 1' into 'ID = 1'. The result is prefixed with a line
    // break and "Chave:", or is empty when the text has no key value.
    QString v = captura(texto, QStringLiteral("Problematic key value is \\((.*)\\)"));
    v.replace(QRegularExpression(QStringLiteral("\"([^\"]+)\" =")), QStringLiteral("\\1 ="));
    return v.isEmpty() ? QString() : QStringLiteral("\rChave: %1").arg(v);
}

// By default a warning that does not end the program.
struct TResposta {
    QString texto;
    TMsgDlgType tipo = mtWarning;
    bool encerra = false;
};

// The messages, in order of precedence: a lock conflict also carries "deadlock" among its lines.
std::optional<TResposta> reconhece(const QString& m) {
    // Captured once and shared by the key-violation branches below; either may be empty.
    const QString restricao = captura(m, QStringLiteral("constraint \"([^\"]+)\""));
    const QString tabela = captura(m, QStringLiteral("on table \"([^\"]+)\""));

    // When the message names the object in use, the text names that table; otherwise it speaks of
    // a locked record.
    if (contem(m, "lock conflict on no wait transaction") || contem(m, "lock time-out on wait transaction")) {
        const QString objeto = captura(m, QStringLiteral("object \\w+ \"([^\"]+)\" is in use"));
        return TResposta{
            objeto.isEmpty()
                ? QStringLiteral("Registro bloqueado: está sendo alterado por outro usuário.\r"
                                 "Aguarde alguns instantes e tente novamente.")
                : QStringLiteral("Tabela %1 em uso por outro usuário; não pode ser alterada agora.\r"
                                 "Aguarde alguns instantes e tente novamente.")
                      .arg(objeto)};
    }
    // Firebird heads an ordinary update conflict with "deadlock" too; ending the program for it would
    // throw away the user's work, so only a true deadlock ends it.
    if (contem(m, "update conflicts with concurrent update"))
        return TResposta{QStringLiteral("Registro alterado por outro usuário ao mesmo tempo.\r"
                                        "A operação não foi gravada; confira os dados e tente novamente.")};
    // Reached only after the lock and update-conflict checks fail. mtError and encerra=true make
    // TrataErroBanco end the program once the message has been shown.
    if (contem(m, "deadlock"))
        return TResposta{
            QStringLiteral("Conflito de atualização (deadlock): outro usuário alterou o mesmo registro "
                           "ao mesmo tempo.\rO programa será encerrado; abra-o novamente e refaça a "
                           "operação."),
            mtError, true};
    // Matches "shutdown" anywhere in the text, and only after the deadlock check.
    if (contem(m, "shutdown"))
        return TResposta{QStringLiteral("Banco de dados bloqueado: está fechado para manutenção (shutdown).\r"
                                        "Tente novamente mais tarde ou procure o administrador do sistema.")};
    // A lost connection only warns; it does not end the program here.
    if (contem(m, "unable to complete network request") || contem(m, "connection lost") ||
        contem(m, "error reading data from the connection") ||
        contem(m, "error writing data to the connection"))
        return TResposta{QStringLiteral("A conexão com o servidor de banco de dados foi perdida.\r"
                                        "Verifique a rede e abra o programa novamente.")};
    // "references are present" marks a parent row being deleted or re-keyed. Without it, a child
    // row points at a missing parent.
    if (contem(m, "violation of FOREIGN KEY constraint")) {
        if (contem(m, "references are present"))
            return TResposta{
                QStringLiteral("Este registro não pode ser excluído nem ter a chave alterada: existem "
                               "registros que dependem dele%1.")
                    .arg(origem(restricao, tabela)) +
                valorChave(m)};
        return TResposta{QStringLiteral("O valor informado não existe no cadastro relacionado%1.")
                             .arg(origem(restricao, tabela)) +
                         valorChave(m)};
    }
    // For example, PK_EMPENHO gives "Registro duplicado", while any other name, or none, gives
    // "Valor duplicado".
    if (contem(m, "violation of PRIMARY or UNIQUE KEY constraint")) {
        // Firebird does not say which of the two; the house names primary keys PK_.
        if (restricao.startsWith(QLatin1String("PK"), Qt::CaseInsensitive))
            return TResposta{QStringLiteral("Registro duplicado: já existe um registro com esta chave%1.")
                                 .arg(origem(restricao, tabela)) +
                             valorChave(m)};
        return TResposta{QStringLiteral("Valor duplicado: já existe um registro com este valor%1.")
                             .arg(origem(restricao, tabela)) +
                         valorChave(m)};
    }
    // This older message names a unique index but no table, so only the index goes into the
    // parentheses.
    if (contem(m, "attempt to store duplicate value"))
        return TResposta{QStringLiteral("Valor duplicado: já existe um registro com este valor%1.")
                             .arg(origem(captura(m, QStringLiteral("unique index \"([^\"]+)\"")), {})) +
                         valorChave(m)};
    // For example, 'validation error for column "EMPENHO"."VALOR", value "*** null ***"' gives
    // "Campo obrigatório não informado: VALOR da tabela EMPENHO."
    if (contem(m, "validation error for column")) {
        // Firebird 3 quotes "TABLE"."COLUMN"; older servers give the bare column.
        const QRegularExpression re(
            QStringLiteral("validation error for column (?:\"([^\"]+)\"\\.)?\"?([^\",]+)\"?, "
                           "value \"(.*)\""),
            QRegularExpression::CaseInsensitiveOption);
        const auto c = re.match(m);
        const QString coluna = c.captured(2).trimmed();
        const QString daTabela =
            c.captured(1).isEmpty() ? QString() : QStringLiteral(" da tabela %1").arg(c.captured(1));
        // Text the pattern cannot parse is also reported as a missing required field, with the
        // column "(campo não identificado)".
        if (!c.hasMatch() || c.captured(3) == QLatin1String("*** null ***"))
            return TResposta{
                QStringLiteral("Campo obrigatório não informado: %1%2.")
                    .arg(coluna.isEmpty() ? QStringLiteral("(campo não identificado)") : coluna, daTabela)};
        return TResposta{
            QStringLiteral("Valor inválido para o campo %1%2: \"%3\".").arg(coluna, daTabela, c.captured(3))};
    }
    // Takes the line after "Column unknown", minus one leading "-", as the column name.
    if (contem(m, "Column unknown"))
        return TResposta{QStringLiteral("Campo %1 não encontrado no banco de dados.\r"
                                        "Verifique se o banco de dados está atualizado.")
                             .arg(captura(m, QStringLiteral("Column unknown\\s*\\n-?([^\\n]+)")))};
    if (contem(m, "Table unknown"))
        return TResposta{QStringLiteral("Tabela %1 não encontrada no banco de dados.\r"
                                        "Verifique se o banco de dados está atualizado.")
                             .arg(captura(m, QStringLiteral("Table unknown\\s*\\n-?([^\\n]+)")))};
    // Without "expected length" the message is generic; with it, the message shows the limit and
    // the "actual" count.
    if (contem(m, "string right truncation")) {
        const QString esperado = captura(m, QStringLiteral("expected length (\\d+)"));
        return TResposta{
            esperado.isEmpty()
                ? QStringLiteral("Texto maior que o tamanho permitido pelo campo.")
                : QStringLiteral("Texto maior que o tamanho permitido pelo campo (máximo de %1 caracteres, "
                                 "informados %2).")
                      .arg(esperado, captura(m, QStringLiteral("actual (\\d+)")))};
    }
    if (contem(m, "arithmetic exception") || contem(m, "numeric overflow"))
        return TResposta{
            QStringLiteral("Valor numérico fora do limite permitido pelo campo, ou divisão por zero.")};
    if (contem(m, "conversion error from string"))
        return TResposta{QStringLiteral("Valor inválido: \"%1\" não corresponde ao tipo do campo.")
                             .arg(captura(m, QStringLiteral("conversion error from string \"(.*)\"")))};
    if (contem(m, "no permission for"))
        return TResposta{QStringLiteral("Usuário sem permissão para esta operação (%1).")
                             .arg(captura(m, QStringLiteral("no permission for ([^\\n]+)")))};
    // A rule of the database (trigger or procedure): its own text is meant for the user.
    const auto excecao =
        QRegularExpression(QStringLiteral("^\\s*exception \\d+\\s*\\n-[^\\n]*\\n-([^\\n]*)"),
                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption)
            .match(m);
    if (excecao.hasMatch() && !excecao.captured(1).trimmed().isEmpty())
        return TResposta{excecao.captured(1).trimmed()};
    // Unrecognized: TrataErroBanco shows the raw text.
    return std::nullopt;
}

} // namespace

// Replaces any earlier callback. An empty function brings back the QCoreApplication::exit
// fallback.
void DefineEncerramentoPrograma(std::function<void()> encerra) {
    encerramento() = std::move(encerra);
}

// Returns true for every recognized text, including one that ends the program, and false when the
// raw text was shown. Both paths use the same title.
bool TrataErroBanco(const QString& mensagemErro) {
    const QString titulo = QStringLiteral("Atenção");
    const auto resposta = reconhece(mensagemErro);
    if (!resposta) {
        MensagemTitulo(QStringLiteral("Ocorreram Problemas...\r") + mensagemErro, titulo, mtError);
        return false;
    }
    MensagemTitulo(resposta->texto, titulo, resposta->tipo);
    // The program is ended only after MensagemTitulo has returned.
    if (resposta->encerra)
        encerraPrograma();
    return true;
}
