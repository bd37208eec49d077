/*
 * Reads, checks and saves the QORN.INI and ZELTRA.INI keys that the configuration screen edits, as
 * one flat list of TValorConfiguracao. LeValoresConfiguracao builds a fixed list of 17 keys, adds
 * three per-client keys when a client tax number is given, and fills each value from its file.
 * ValidaValoresConfiguracao and AvisoMudancaAno both find the exercise-year entry through
 * valorAno. GravaValoresConfiguracao writes back only the entries that changed and records each
 * write in the audit log.
 */
#include "core/TValoresConfiguracao.h"
#include "core/Configuracao.h"
#include "core/TdmLog.h"

// Defined here with external linkage to match the extern declaration; it is the key of the last
// fixed entry in LeValoresConfiguracao.
const QString kChavePortal = QStringLiteral("PORTAL");

namespace {
// The full path is whatever folder RetornaPastaINI returns for that file name, followed by the
// name itself.
QString caminhoDe(const QString& arquivo) {
    return RetornaPastaINI(arquivo, false) + arquivo;
}
// Returns a pointer into the vector, which stays valid only while that vector is unchanged. Only
// the first matching entry counts. Null when the list has no year entry, and both callers treat
// that as nothing to check.
const TValorConfiguracao* valorAno(const QVector<TValorConfiguracao>& valores) {
    for (const auto& c : valores)
        if (c.arquivo == Ini::kQorn && c.secao == Ini::kSecaoQorn && c.chave == Ini::kAno)
            return &c;
    return nullptr;
}
} // namespace

// Only the year entry is checked, so a list without it always passes. The check uses the trimmed
// value, but the message quotes the value as typed.
QString ValidaValoresConfiguracao(const QVector<TValorConfiguracao>& valores) {
    const TValorConfiguracao* ano = valorAno(valores);
    if (ano && !AnoExercicioValido(ano->valor.trimmed()))
        return QStringLiteral("O ano do exercício deve ser um número de quatro dígitos: \"%1\".\r"
                              "Nenhuma configuração foi gravada.")
            .arg(ano->valor);
    return {};
}

// Compares trimmed values, so " 2024" and "2024" count as the same year and give no note. A
// missing year on either side also gives none.
QString AvisoMudancaAno(const QVector<TValorConfiguracao>& antes, const QVector<TValorConfiguracao>& depois) {
    const TValorConfiguracao* a = valorAno(antes);
    const TValorConfiguracao* d = valorAno(depois);
    if (!a || !d || a->valor.trimmed() == d->valor.trimmed())
        return {};
    return QStringLiteral("O novo ano do exercício (%1) vale a partir do próximo início do Zeltra.")
        .arg(d->valor.trimmed());
}

// A blank or all-space cnpjCliente yields only the 17 fixed entries; otherwise 20. The cnpj is
// used untrimmed as the INI section name. ano only chooses the key of the output-folder entry.
QVector<TValorConfiguracao> LeValoresConfiguracao(const QString& cnpjCliente, const QString& ano) {
    const QString q = Ini::kQorn, z = Ini::kZeltra;
    // Only the two entries with a trailing true, the database password and the API key, are
    // flagged as passwords.
    QVector<TValorConfiguracao> v = {
        {q, Ini::kSecaoQorn, Ini::kAno, QStringLiteral("Ano do exercício"), {}},
        {q, Ini::kSecaoQorn, Ini::kTerminal, QStringLiteral("Terminal Services (1 = cópia por usuário)"), {}},
        {q, Ini::kSecaoBanco, Ini::kServidor, QStringLiteral("Servidor do banco de dados"), {}},
        {q, Ini::kSecaoBanco, Ini::kBiblioteca, QStringLiteral("Biblioteca cliente"), {}},
        {q, Ini::kSecaoBanco, Ini::kUsuario, QStringLiteral("Usuário do banco"), {}},
        {q, Ini::kSecaoBanco, Ini::kSenha, QStringLiteral("Senha do banco"), {}, true},
        {q, Ini::kSecaoCaminhos, CodigoCaminho::kBanco, QStringLiteral("Pasta do banco do exercício"), {}},
        {q,
         Ini::kSecaoCaminhos,
         CodigoCaminho::kBancoAnterior,
         QStringLiteral("Pasta do banco do exercício anterior"),
         {}},
        {q, Ini::kSecaoCaminhos, CodigoCaminho::kDados, QStringLiteral("Pasta de dados"), {}},
        {q,
         Ini::kSecaoCaminhos,
         CodigoCaminho::kPortal,
         QStringLiteral("Pasta do Portal da Transparência"),
         {}},
        {q,
         Ini::kSecaoCaminhos,
         CodigoCaminho::kReferencia,
         QStringLiteral("Pasta dos bancos de referência"),
         {}},
        {q, Ini::kSecaoAnalytics, Ini::kIdMedicao, QStringLiteral("Analytics: ID de medição"), {}},
        {q, Ini::kSecaoAnalytics, Ini::kChaveApi, QStringLiteral("Analytics: chave da API"), {}, true},
        {q, Ini::kSecaoAnalytics, Ini::kIdCliente, QStringLiteral("Analytics: ID do cliente"), {}},
        {z, Ini::kSecaoPath, Ini::kColetor, QStringLiteral("Programa coletor do Tribunal"), {}},
        {z, Ini::kSecaoPath, Ini::kXsdOficial, QStringLiteral("Pasta dos schemas (XSD) oficiais"), {}},
        {z, Ini::kSecaoPath, kChavePortal, QStringLiteral("Endereço do portal do Tribunal"), {}},
    };
    if (!cnpjCliente.trimmed().isEmpty()) {
        v.push_back({z,
                     cnpjCliente,
                     Ini::ChaveDiretorio(ano),
                     QStringLiteral("Pasta de saída dos arquivos XML"),
                     {}});
        v.push_back({z, cnpjCliente, Ini::kSiafiCodigo, QStringLiteral("Código SIAFI"), {}});
        v.push_back({z, cnpjCliente, Ini::kSiafiItem, QStringLiteral("Item SIAFI"), {}});
    }
    // Each entry opens its own TIniFile. A key that is absent reads as an empty string, because of
    // the empty default.
    for (auto& c : v)
        c.valor = TIniFile(caminhoDe(c.arquivo)).ReadString(c.secao, c.chave, {});
    return v;
}

// Each entry opens the file afresh, so entries are written one at a time. If a write throws, the
// entries before it stay written and logged, and no count is returned.
int GravaValoresConfiguracao(const QVector<TValorConfiguracao>& valores, const QString& usuario) {
    int gravados = 0;
    for (const auto& c : valores) {
        TIniFile ini(caminhoDe(c.arquivo));
        const QString antigo = ini.ReadString(c.secao, c.chave, {});
        // The value is unchanged and the key exists, so there is nothing to write.
        if (antigo == c.valor && ini.ValueExists(c.secao, c.chave))
            continue;
        // The key is absent and the new value is empty, so no empty key is created. An absent key
        // with a non-empty value reads as "" here, so it differs and gets written.
        if (antigo == c.valor && c.valor.isEmpty())
            continue;
        ini.WriteString(c.secao, c.chave, c.valor);
        ++gravados;
        // For a password entry the log names only file, section and key, never the old or new
        // value.
        const QString texto = c.senha ? QStringLiteral("%1 [%2] %3 alterado").arg(c.arquivo, c.secao, c.chave)
                                      : QStringLiteral("%1 [%2] %3: \"%4\" -> \"%5\"")
                                            .arg(c.arquivo, c.secao, c.chave, antigo, c.valor);
        // The free GravaLogAcao does nothing when no audit log is set, so the file is still
        // written without a log row.
        GravaLogAcao(usuario, texto, TAcaoLog::ALTEROU);
    }
    return gravados;
}
