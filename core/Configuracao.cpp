/*
 * Finds and reads the program's two INI files, Ini::kQorn and Ini::kZeltra, and resolves folder
 * codes into paths that end with a separator. When the Terminal Services flag is set in the
 * program folder's copy, each user works on a copy in their own data folder, and every read picks
 * the file through RetornaPastaINI. LeConfigQorn reads the file afresh on each call into a
 * TConfigQorn, whose pasta() resolves path codes with fallbacks. CarregaConfiguracaoInicial checks
 * the required keys before that same read. Problems are reported by throwing TErroConfiguracao,
 * naming the file and the key.
 */
#include "core/Configuracao.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Overrides set through DefinePastaPrograma and DefinePastaUsuario; empty means the Qt default is
// used.
QString pastaProgramaDefinida;
QString pastaUsuarioDefinida;

// Folders are returned ending in a separator, so callers can append a file name directly; either
// slash counts as one.
QString ComBarra(const QString& pasta) {
    return pasta.endsWith('/') || pasta.endsWith('\\') ? pasta : pasta + '/';
}

// Folders used when QORN.INI has no key for the code, below the program's folder.
QString PastaPadrao(const QString& codigo) {
    if (codigo == CodigoCaminho::kDados)
        return "DADOS";
    if (codigo == CodigoCaminho::kPortal)
        return "ARQUIVOS";
    if (codigo == CodigoCaminho::kReferencia)
        return "REFERENCIA";
    return {};
}

bool EhPastaDeBanco(const QString& codigo) {
    return codigo == CodigoCaminho::kBanco || codigo == CodigoCaminho::kBancoAnterior ||
           codigo == CodigoCaminho::kBancoAnteriorAlias;
}

// QSaveFile writes to a temporary file and replaces the destination only on commit, so a failed
// copy leaves an existing user copy as it was.
void CopiaArquivo(const QString& origem, const QString& destino) {
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly))
        throw TErroConfiguracao(QString("Não foi possível ler o arquivo de configuração %1: %2")
                                    .arg(origem, entrada.errorString()));
    const QByteArray bytes = entrada.readAll();
    QSaveFile saida(destino);
    if (!saida.open(QIODevice::WriteOnly) || saida.write(bytes) != bytes.size() || !saida.commit())
        throw TErroConfiguracao(QString("Não foi possível copiar o arquivo de configuração %1 para %2: %3")
                                    .arg(origem, destino, saida.errorString()));
}

QString ChaveAusente(const QString& arquivo, const QString& secao, const QString& chave) {
    return QString("Chave %1 da seção [%2] não encontrada no arquivo de configuração %3")
        .arg(chave, secao, arquivo);
}

} // namespace

void DefinePastaPrograma(const QString& pasta) {
    pastaProgramaDefinida = pasta;
}

QString PastaPrograma() {
    // Order of choice: the explicit override, then the executable's folder once a QCoreApplication
    // exists, else the current directory.
    if (!pastaProgramaDefinida.isEmpty())
        return ComBarra(QDir::fromNativeSeparators(pastaProgramaDefinida));
    if (QCoreApplication::instance())
        return ComBarra(QCoreApplication::applicationDirPath());
    return ComBarra(QDir::currentPath());
}

void DefinePastaUsuario(const QString& pasta) {
    pastaUsuarioDefinida = pasta;
}

QString PastaUsuario() {
    if (!pastaUsuarioDefinida.isEmpty())
        return ComBarra(QDir::fromNativeSeparators(pastaUsuarioDefinida));
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (pasta.isEmpty())
        throw TErroConfiguracao("A pasta de dados do usuário não está disponível neste computador");
    return ComBarra(pasta);
}

bool TerminalServices() {
    // Always reads the program folder's file, never a user copy, because this flag decides whether
    // user copies are used at all.
    return TIniFile(PastaPrograma() + Ini::kQorn).ReadBool(Ini::kSecaoQorn, Ini::kTerminal, false);
}

// Without the flag, the program folder is returned. With it, the user folder is created, and the
// program's file is copied there when the copy is missing or forcaCopia is set. A missing source
// copies nothing, but the user folder is still returned.
QString RetornaPastaINI(const QString& arquivoINI, bool forcaCopia) {
    const QString programa = PastaPrograma();
    if (!TerminalServices())
        return programa;
    const QString usuario = PastaUsuario();
    if (!QDir().mkpath(usuario))
        throw TErroConfiguracao(
            QString("Não foi possível criar a pasta de configuração do usuário %1").arg(usuario));
    const QString origem = programa + arquivoINI;
    const QString destino = usuario + arquivoINI;
    if ((forcaCopia || !QFileInfo::exists(destino)) && QFileInfo::exists(origem))
        CopiaArquivo(origem, destino);
    return usuario;
}

QString TConfigQorn::pasta(const QString& codigo) const {
    // Codes are looked up trimmed and in upper case, the form LeConfigQorn stores them in. A
    // relative value resolves against the program folder: "../BASE" with program folder "/opt/q/"
    // becomes "/opt/BASE/".
    const QString chave = codigo.trimmed().toUpper();
    const QString valor = caminhos.value(chave);
    if (valor.isEmpty()) {
        if (chave == CodigoCaminho::kBancoAnterior || chave == CodigoCaminho::kBancoAnteriorAlias) {
            // The previous exercise's database usually sits beside the current one.
            const QString outro = chave == CodigoCaminho::kBancoAnterior ? CodigoCaminho::kBancoAnteriorAlias
                                                                         : CodigoCaminho::kBancoAnterior;
            // This recursion cannot loop, because pasta(outro) is called only when outro has a
            // value, and then it returns through the non-empty branch.
            if (!caminhos.value(outro).isEmpty())
                return pasta(outro);
            return pasta(CodigoCaminho::kBanco);
        }
        const QString padrao = PastaPadrao(chave);
        // A code with no value and no default folder throws: a missing database path is reported
        // as a missing key, and any other code as unknown.
        if (padrao.isEmpty())
            throw TErroConfiguracao(
                chave == CodigoCaminho::kBanco
                    ? ChaveAusente(arquivo, Ini::kSecaoCaminhos, chave)
                    : QString("Código de caminho desconhecido: \"%1\". Informe-o na seção "
                              "[%2] do arquivo de configuração %3")
                          .arg(codigo, Ini::kSecaoCaminhos, arquivo));
        return ComBarra(QDir::cleanPath(PastaPrograma() + padrao));
    }
    // A database folder on a server is the server's own path: taken as written.
    if (!servidor.isEmpty() && EhPastaDeBanco(chave))
        return ComBarra(valor);
    const QString local = QDir::fromNativeSeparators(valor);
    return ComBarra(QDir::cleanPath(QDir(PastaPrograma()).absoluteFilePath(local)));
}

TParametrosConexao TConfigQorn::parametrosBanco(const QString& arquivoBanco,
                                                const QString& codigoPasta) const {
    TParametrosConexao p;
    const QString caminho = pasta(codigoPasta) + arquivoBanco;
    // With a server, the connection string is server, colon, path; for example servidor "db1" and
    // path "/dados/X.FDB" give "db1:/dados/X.FDB".
    p.banco = servidor.isEmpty() ? caminho : servidor + ":" + caminho;
    p.usuario = usuario;
    p.senha = senha;
    return p;
}

TParametrosConexao TConfigQorn::parametrosBancoExercicio() const {
    // ano is the year key of QORN.INI, read as 0 when it is absent.
    return parametrosBanco("QORN" + QString::number(ano) + ".FDB", CodigoCaminho::kBanco);
}

QString RetornaCaminho(const QString& codigo) {
    const TConfigQorn config = LeConfigQorn();
    const QString chave = codigo.trimmed().toUpper();
    const QString pasta = config.pasta(chave);
    // A database folder on a server is a remote path and is not created locally. Any other folder
    // is created when missing, and a failure to create it throws.
    if (!config.servidor.isEmpty() && EhPastaDeBanco(chave))
        return pasta;
    if (!QDir().mkpath(pasta))
        throw TErroConfiguracao(
            QString("Não foi possível criar a pasta %1 (caminho %2 do arquivo de configuração %3)")
                .arg(pasta, chave, config.arquivo));
    return pasta;
}

TConfigQorn LeConfigQorn() {
    TConfigQorn c;
    // The user copy is not forced, so a user's own edits are kept.
    c.arquivo = RetornaPastaINI(Ini::kQorn, false) + Ini::kQorn;
    const TIniFile ini(c.arquivo);
    c.ano = ini.ReadInteger(Ini::kSecaoQorn, Ini::kAno, 0);
    c.terminal = ini.ReadBool(Ini::kSecaoQorn, Ini::kTerminal, false);
    c.servidor = ini.ReadString(Ini::kSecaoBanco, Ini::kServidor, {});
    c.biblioteca = ini.ReadString(Ini::kSecaoBanco, Ini::kBiblioteca, {});
    c.usuario = ini.ReadString(Ini::kSecaoBanco, Ini::kUsuario, Ini::kUsuarioPadrao);
    c.senha = ini.ReadString(Ini::kSecaoBanco, Ini::kSenha, Ini::kSenhaPadrao);
    for (const QString& codigo : ini.ReadSection(Ini::kSecaoCaminhos))
        c.caminhos.insert(codigo.toUpper(), ini.ReadString(Ini::kSecaoCaminhos, codigo, {}));
    c.idMedicao = ini.ReadString(Ini::kSecaoAnalytics, Ini::kIdMedicao, {});
    c.chaveApi = ini.ReadString(Ini::kSecaoAnalytics, Ini::kChaveApi, {});
    c.idCliente = ini.ReadString(Ini::kSecaoAnalytics, Ini::kIdCliente, {});
    return c;
}

bool AnoExercicioValido(const QString& ano) {
    // Exactly four digits with no leading zero: "1234" passes, while "0999" and "99" fail.
    static const QRegularExpression anoValido("^[1-9][0-9]{3}$");
    return anoValido.match(ano).hasMatch();
}

TConfigQorn CarregaConfiguracaoInicial() {
    // Checks in order that the file exists, can be opened, and has a valid year key and a database
    // path, and only then loads everything through LeConfigQorn. The scoped QFile only tests that
    // the file can be read and is closed at once.
    const QString arquivo = RetornaPastaINI(Ini::kQorn, false) + Ini::kQorn;
    if (!QFileInfo(arquivo).isFile())
        throw TErroConfiguracao(QString("Arquivo de configuração não encontrado: %1").arg(arquivo));
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw TErroConfiguracao(QString("Não foi possível ler o arquivo de configuração %1: %2")
                                        .arg(arquivo, f.errorString()));
    }
    const TIniFile ini(arquivo);
    if (!ini.ValueExists(Ini::kSecaoQorn, Ini::kAno))
        throw TErroConfiguracao(ChaveAusente(arquivo, Ini::kSecaoQorn, Ini::kAno));
    const QString ano = ini.ReadString(Ini::kSecaoQorn, Ini::kAno, {});
    if (!AnoExercicioValido(ano))
        throw TErroConfiguracao(QString("Valor inválido \"%1\" na chave %2 da seção [%3] do arquivo de "
                                        "configuração %4: informe o ano do exercício com quatro dígitos")
                                    .arg(ano, Ini::kAno, Ini::kSecaoQorn, arquivo));
    if (ini.ReadString(Ini::kSecaoCaminhos, CodigoCaminho::kBanco, {}).isEmpty())
        throw TErroConfiguracao(ChaveAusente(arquivo, Ini::kSecaoCaminhos, CodigoCaminho::kBanco));
    return LeConfigQorn();
}

QString ArquivoZeltra() {
    return RetornaPastaINI(Ini::kZeltra, false) + Ini::kZeltra;
}

namespace {
// The folders of ZELTRA.INI: the court's schemas and each year's output.
bool EhPastaZeltra(const QString& chave) {
    // Matches the schema key, or keys of DIR followed by four digits in any case, such as
    // "dir1234".
    static const QRegularExpression diretorio(QStringLiteral("^DIR[0-9]{4}$"),
                                              QRegularExpression::CaseInsensitiveOption);
    return chave.compare(Ini::kXsdOficial, Qt::CaseInsensitive) == 0 || diretorio.match(chave).hasMatch();
}

// A relative folder is taken from the program's folder, as in QORN.INI. Empty values, absolute paths and
// the suite's Windows forms (drive letter, network share) stay as written.
QString PastaZeltra(const QString& valor) {
    // A leading slash, a backslash or a drive letter marks a value as absolute. A relative "XSD"
    // with program folder "/opt/q/" becomes "/opt/q/XSD"; PastaPrograma already ends in a
    // separator.
    static const QRegularExpression absoluto(QStringLiteral(R"(^([/\\]|[A-Za-z]:))"));
    const QString pasta = valor.trimmed();
    if (pasta.isEmpty() || absoluto.match(pasta).hasMatch())
        return valor;
    return PastaPrograma() + pasta;
}
} // namespace

QString ValorZeltra(const QString& secao, const QString& chave) {
    const QString valor = TIniFile(ArquivoZeltra()).ReadString(secao, chave, {});
    // Only folder keys are resolved; other values come back as stored.
    return EhPastaZeltra(chave) ? PastaZeltra(valor) : valor;
}

void GravaValorZeltra(const QString& secao, const QString& chave, const QString& valor) {
    TIniFile(ArquivoZeltra()).WriteString(secao, chave, valor);
}

// Returns nothing, and asks nothing, when the Zeltra file does not exist. A stored schema folder
// is used when it exists; otherwise escolhePasta is asked, and a non-empty choice is saved with a
// trailing slash and returned as chosen.
QString RETORNA_CAMINHO_ZELTRA(const std::function<QString()>& escolhePasta) {
    if (!QFileInfo::exists(ArquivoZeltra()))
        return {};
    QString pasta = ValorZeltra(Ini::kSecaoPath, Ini::kXsdOficial).trimmed();
    if (pasta.isEmpty() || !QDir(pasta).exists()) {
        pasta = escolhePasta ? escolhePasta() : QString();
        if (!pasta.isEmpty())
            GravaValorZeltra(Ini::kSecaoPath, Ini::kXsdOficial, QDir(pasta).path() + "/");
    }
    return pasta;
}

TConfigZeltra LeConfigZeltra(const QString& cnpjCliente, const QString& ano) {
    TConfigZeltra c;
    const TIniFile ini(ArquivoZeltra());
    c.coletor = ini.ReadString(Ini::kSecaoPath, Ini::kColetor, {});
    c.xsdOficial = PastaZeltra(ini.ReadString(Ini::kSecaoPath, Ini::kXsdOficial, {}));
    // The client's section is named by cnpjCliente, and the output folder key is built from the
    // year by Ini::ChaveDiretorio. Coletor is returned as stored, while the two folders are
    // resolved.
    c.diretorio = PastaZeltra(ini.ReadString(cnpjCliente, Ini::ChaveDiretorio(ano), {}));
    c.siafiCodigo = ini.ReadString(cnpjCliente, Ini::kSiafiCodigo, {});
    c.siafiItem = ini.ReadString(cnpjCliente, Ini::kSiafiItem, {});
    return c;
}
