#pragma once
// The suite's settings file QORN.INI and the module's ZELTRA.INI: where they are, what the core reads
// from them, and the folders their path codes name.
#include "core/TConexao.h"
#include "core/TIniFile.h"
#include <QMap>
#include <QString>
#include <functional>

namespace Ini {
inline const QString kQorn = "QORN.INI";
inline const QString kZeltra = "ZELTRA.INI";

// QORN.INI
inline const QString kSecaoQorn = "QORN";
inline const QString kAno = "ANO";
inline const QString kTerminal = "TERMINAL";
inline const QString kSecaoBanco = "BANCO";
inline const QString kServidor = "SERVIDOR";
inline const QString kBiblioteca = "BIBLIOTECA";
inline const QString kUsuario = "USUARIO";
inline const QString kSenha = "SENHA";
inline const QString kSecaoCaminhos = "CAMINHOS";
inline const QString kSecaoAnalytics = "ANALYTICS";
inline const QString kIdMedicao = "ID_MEDICAO";
inline const QString kChaveApi = "CHAVE_API";
inline const QString kIdCliente = "ID_CLIENTE";

inline const QString kUsuarioPadrao = "SYSDBA";
inline const QString kSenhaPadrao = "masterkey";

// ZELTRA.INI; the client's own section is named after its tax number.
inline const QString kSecaoPath = "PATH";
inline const QString kColetor = "COLETOR";
inline const QString kXsdOficial = "XSDOFICIAL";
// The court's address that begins every namespace of its documents (before "/zeltra/xml/").
inline const QString kNamespaceTribunal = "NAMESPACE_TRIBUNAL";
inline const QString kSiafiCodigo = "SIAFI_CODIGO";
inline const QString kSiafiItem = "SIAFI_ITEM";
inline QString ChaveDiretorio(const QString& ano) {
    return "DIR" + ano;
}
} // namespace Ini

// Path codes of QORN.INI, section CAMINHOS (a key per code).
namespace CodigoCaminho {
inline const QString kDados = "D";               // the exercise's data folder
inline const QString kPortal = "AP";             // copies offered to the transparency portal
inline const QString kBanco = "B";               // the exercise's database
inline const QString kBancoAnterior = "BA";      // the previous exercise's database
inline const QString kBancoAnteriorAlias = "DA"; // another spelling of "BA" that some screens use
inline const QString kReferencia = "TD";         // the court's reference databases and data files
} // namespace CodigoCaminho

// The program's folder; tests and the demo point it elsewhere. Empty restores the executable's folder.
void DefinePastaPrograma(const QString& pasta);
QString PastaPrograma(); // ends with "/"
// The per-user copy folder under terminal services; empty restores the application-data folder.
void DefinePastaUsuario(const QString& pasta);
QString PastaUsuario(); // ends with "/"

// Read from the program folder's QORN.INI, which decides for every user.
bool TerminalServices();

// The folder that holds the settings file, ending with "/": the program's folder, or under terminal
// services the user's copy folder, where the program's file is copied when missing or when forced.
QString RetornaPastaINI(const QString& arquivoINI, bool forcaCopia);

// The folder of a path code, ending with "/"; missing folders are created, except database folders
// that live on a configured server. Throws TErroConfiguracao for a code QORN.INI does not know.
QString RetornaCaminho(const QString& codigo);

// The values of QORN.INI the core needs.
struct TConfigQorn {
    QString arquivo; // the QORN.INI these came from
    int ano = 0;     // exercise year; 0 when missing
    bool terminal = false;
    QString servidor;   // empty: the database files are opened locally
    QString biblioteca; // client library; empty: the one the program is linked with
    QString usuario = Ini::kUsuarioPadrao;
    QString senha = Ini::kSenhaPadrao;
    QMap<QString, QString> caminhos; // code in upper case -> value as written
    QString idMedicao;
    QString chaveApi;
    QString idCliente;

    // The folder of a path code, ending with "/", without creating it. Relative values are taken
    // from the program's folder.
    QString pasta(const QString& codigo) const;
    // Connection to the file `arquivo` in the folder of a path code, through the server when one is set.
    TParametrosConexao parametrosBanco(const QString& arquivo, const QString& codigoPasta) const;
    // "QORN" + year + ".FDB" in the folder of code "B".
    TParametrosConexao parametrosBancoExercicio() const;
};

// An exercise year the program can start with: four digits, not beginning with 0.
bool AnoExercicioValido(const QString& ano);

// Missing file or keys give the defaults.
TConfigQorn LeConfigQorn();
// What the start-up needs: the file, a valid exercise year and the database folder.
// Throws TErroConfiguracao naming the file and key.
TConfigQorn CarregaConfiguracaoInicial();

// The values of ZELTRA.INI the module reads; empty when the file or a key is missing.
struct TConfigZeltra {
    QString coletor;     // PATH, COLETOR
    QString xsdOficial;  // PATH, XSDOFICIAL
    QString diretorio;   // <tax number>, "DIR" + year: the file name goes right after it
    QString siafiCodigo; // <tax number>, SIAFI_CODIGO
    QString siafiItem;   // <tax number>, SIAFI_ITEM

    // Characters 30 to 33 of SIAFI_CODIGO.
    QString municipio() const { return siafiCodigo.mid(29, 4); }
};

QString ArquivoZeltra(); // RetornaPastaINI("ZELTRA.INI", false) + "ZELTRA.INI"
TConfigZeltra LeConfigZeltra(const QString& cnpjCliente, const QString& ano);
// One key of ZELTRA.INI; empty when the file does not exist. The folders (XSDOFICIAL, DIR + year) written
// relative are taken from the program's folder, as those of QORN.INI.
QString ValorZeltra(const QString& secao, const QString& chave);
void GravaValorZeltra(const QString& secao, const QString& chave, const QString& valor);
// The court's XSD folder (PATH, XSDOFICIAL); empty when ZELTRA.INI does not exist. A missing or absent
// folder is asked for with `escolhePasta` and a chosen one stored.
QString RETORNA_CAMINHO_ZELTRA(const std::function<QString()>& escolhePasta);
