/*
 * Exercises the configuration layer against a throwaway folder tree. Each test points the program
 * folder and the per-user folder into a temporary root, writes INI files there, and then checks
 * several things: where files are looked up, copied or written; how path codes from the CAMINHOS
 * section resolve into created folders; how the main INI's values and database connection
 * parameters are read; and which messages initial loading and path resolution raise. The fixture
 * resets both folders to empty in TearDown. Table-driven rows feed parameterized suites whose case
 * names come from each row's nome field.
 */
#include "core/Configuracao.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Failures show the text, not its bytes.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Cases are named by their own table rows.
template <class T> std::string NomeDoCaso(const ::testing::TestParamInfo<T>& caso) {
    // gtest requires parameter names to be unique and made only of letters, digits and
    // underscores, which is why every table row below carries a snake_case nome.
    return caso.param.nome;
}

// Fixture giving each test its own folders. programa stands for the install folder and usuario for
// a per-user application-data folder. Both end in a slash because expected paths are built by
// plain concatenation, such as programa + "ZELTRA.INI".
class CaminhoTest : public ::testing::Test {
protected:
    // Declared before the two paths on purpose: members are constructed in declaration order, so
    // the temporary root exists when the initializers below call filePath.
    QTemporaryDir raiz;
    QString programa = raiz.filePath("programa") + "/";
    // Only a path: nothing here creates it, so tests can check whether the code under test creates
    // the user folder or leaves it absent.
    QString usuario = raiz.filePath("usuario/AppData/Zeltra") + "/";

    void SetUp() override {
        // Only the program folder is created up front; if that fails, the test stops before
        // running.
        ASSERT_TRUE(QDir().mkpath(programa));
        DefinePastaPrograma(programa);
        DefinePastaUsuario(usuario);
    }
    void TearDown() override {
        // Empty values reset the global folders, so a later test does not inherit folders inside a
        // temporary root that has just been deleted.
        DefinePastaPrograma({});
        DefinePastaUsuario({});
    }

    // An ASSERT inside a void helper returns only from the helper; the calling test goes on, but
    // gtest still records the failure.
    static void escreve(const QString& caminho, const QByteArray& bytes) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray le(const QString& caminho) {
        QFile f(caminho);
        // A missing or unreadable file reads as empty bytes, so a comparison against expected
        // content fails rather than throws.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Writes a QORN.INI with TERMINAL=1, which the tests below expect to move INI lookup to the
    // user folder; resto appends further sections such as CAMINHOS.
    void terminalServices(const QByteArray& resto = {}) {
        escreve(programa + "QORN.INI", "[QORN]\r\nANO=2024\r\nTERMINAL=1\r\n" + resto);
    }
};

// With no TERMINAL key the lookup stays in the program folder, and even a forced copy (true) must
// not create the user folder.
TEST_F(CaminhoTest, WithoutTerminalServicesTheFolderIsTheProgramsOwn) {
    escreve(programa + "ZELTRA.INI", "[PATH]\r\n");
    EXPECT_EQ(RetornaPastaINI("ZELTRA.INI", true), programa);
    EXPECT_FALSE(QFileInfo::exists(usuario));
}

// TERMINAL=0 counts as off; the false argument means the copy is not forced.
TEST_F(CaminhoTest, TerminalSwitchedOffWithZeroUsesTheProgramFolder) {
    escreve(programa + "QORN.INI", "[QORN]\r\nTERMINAL=0\r\n");
    EXPECT_FALSE(TerminalServices());
    EXPECT_EQ(RetornaPastaINI("ZELTRA.INI", false), programa);
}

// Under terminal services the user's folder is returned, and because the user copy is missing, the
// program's file is copied byte for byte, CRLF and backslash included.
TEST_F(CaminhoTest, TerminalServicesCopiesWhenTheUsersCopyIsMissing) {
    terminalServices();
    escreve(programa + "ZELTRA.INI", "[PATH]\r\nXSDOFICIAL=C:\\XSD\r\n");
    EXPECT_TRUE(TerminalServices());
    EXPECT_EQ(RetornaPastaINI("ZELTRA.INI", false), usuario);
    EXPECT_EQ(le(usuario + "ZELTRA.INI"), QByteArray("[PATH]\r\nXSDOFICIAL=C:\\XSD\r\n"));
}

// An existing user copy wins when the copy is not forced; the program's value is not pushed over
// it.
TEST_F(CaminhoTest, TerminalServicesKeepsTheUsersCopyUnlessForced) {
    terminalServices();
    escreve(programa + "ZELTRA.INI", "[PATH]\r\nXSDOFICIAL=programa\r\n");
    ASSERT_TRUE(QDir().mkpath(usuario));
    escreve(usuario + "ZELTRA.INI", "[PATH]\r\nXSDOFICIAL=usuario\r\n");
    EXPECT_EQ(RetornaPastaINI("ZELTRA.INI", false), usuario);
    EXPECT_EQ(le(usuario + "ZELTRA.INI"), QByteArray("[PATH]\r\nXSDOFICIAL=usuario\r\n"));
}

// Forcing (true) replaces the user copy with the program's, even though one already exists.
TEST_F(CaminhoTest, TerminalServicesForcedCopyOverwrites) {
    terminalServices();
    escreve(programa + "ZELTRA.INI", "[PATH]\r\nXSDOFICIAL=programa\r\n");
    ASSERT_TRUE(QDir().mkpath(usuario));
    escreve(usuario + "ZELTRA.INI", "[PATH]\r\nXSDOFICIAL=usuario\r\n");
    EXPECT_EQ(RetornaPastaINI("ZELTRA.INI", true), usuario);
    EXPECT_EQ(le(usuario + "ZELTRA.INI"), QByteArray("[PATH]\r\nXSDOFICIAL=programa\r\n"));
}

// With no source file there is nothing to copy, yet the user folder itself is still created and
// returned.
TEST_F(CaminhoTest, TerminalServicesWithoutTheProgramsFileCreatesNothing) {
    terminalServices();
    EXPECT_EQ(RetornaPastaINI("Compras.ini", true), usuario);
    EXPECT_TRUE(QFileInfo(usuario).isDir());
    EXPECT_FALSE(QFileInfo::exists(usuario + "Compras.ini"));
}

// The first read is expected to yield the year 2024. After only the user's copy is edited to 2023,
// the result follows that copy and arquivo names the user's path.
TEST_F(CaminhoTest, TerminalServicesReadsTheUsersQorn) {
    terminalServices("[CAMINHOS]\r\nB=bancos\r\n");
    EXPECT_EQ(LeConfigQorn().ano, 2024);
    // The user's copy keeps its own exercise year; the program's file still decides terminal services.
    TIniFile(usuario + "QORN.INI").WriteString("QORN", "ANO", "2023");
    const TConfigQorn c = LeConfigQorn();
    EXPECT_EQ(c.arquivo, usuario + "QORN.INI");
    EXPECT_EQ(c.ano, 2023);
}

// Writes go only to the user copy, leaving the program's file untouched. Lookups ignore case in
// section and key, as the lower-case path/xsdoficial read shows.
TEST_F(CaminhoTest, WritingZeltraUnderTerminalServicesChangesOnlyTheUsersCopy) {
    terminalServices();
    escreve(programa + "ZELTRA.INI", "[PATH]\r\n");
    GravaValorZeltra("PATH", "XSDOFICIAL", "C:\\XSD");
    EXPECT_EQ(le(programa + "ZELTRA.INI"), QByteArray("[PATH]\r\n"));
    EXPECT_EQ(ValorZeltra("path", "xsdoficial"), QString("C:\\XSD"));
    EXPECT_EQ(ArquivoZeltra(), usuario + "ZELTRA.INI");
}

// One row of the path-code table. caminhos and esperado carry placeholders that the test expands
// at run time, since the temporary root differs on every run.
struct CasoCaminho {
    const char* nome;
    QByteArray caminhos; // lines of section CAMINHOS
    QString codigo;
    QString esperado; // <prog> is the program's folder, <raiz> the test's root
};
// Lets gtest show a failing parameter by its row name instead of a raw byte dump of the struct.
void PrintTo(const CasoCaminho& caso, std::ostream* os) {
    *os << caso.nome;
}

class CaminhoCodigo : public CaminhoTest, public ::testing::WithParamInterface<CasoCaminho> {};

// Writes QORN.INI with the row's CAMINHOS lines, then expects RetornaCaminho to return the folder
// with a trailing slash and to have created it. Example: row pontos_resolvidos writes
// TD=../referencia, which from <root>/programa/ resolves to <root>/referencia/.
TEST_P(CaminhoCodigo, ResolvesAndCreatesTheFolder) {
    const CasoCaminho& c = GetParam();
    QByteArray caminhos = c.caminhos;
    caminhos.replace("<raiz>", raiz.path().toUtf8());
    escreve(programa + "QORN.INI", "[QORN]\r\nANO=2024\r\n[CAMINHOS]\r\n" + caminhos + "\r\n");
    // QString(c.esperado) makes a local copy because replace works in place and the parameter is
    // const.
    const QString esperado = QString(c.esperado).replace("<prog>", programa).replace("<raiz>", raiz.path());
    EXPECT_EQ(RetornaCaminho(c.codigo), esperado);
    EXPECT_TRUE(QFileInfo(esperado).isDir());
}

// Rows cover relative values (joined to the program folder), absolute ones (kept), case and blanks
// in the code, default folders for D, AP and TD when the key is missing or empty, and BA and DA
// standing for each other with B as the last fallback.
INSTANTIATE_TEST_SUITE_P(
    CaminhoCasos, CaminhoCodigo,
    ::testing::Values(
        CasoCaminho{"dados_relativo_ao_programa", "D=dados", "D", "<prog>dados/"},
        CasoCaminho{"dados_absoluto", "D=<raiz>/fora/dados", "D", "<raiz>/fora/dados/"},
        CasoCaminho{"barra_final_nao_duplica", "D=<raiz>/fora/", "D", "<raiz>/fora/"},
        CasoCaminho{"subpastas_criadas", "AP=portal/copias/2024", "AP", "<prog>portal/copias/2024/"},
        CasoCaminho{"pontos_resolvidos", "TD=../referencia", "TD", "<raiz>/referencia/"},
        CasoCaminho{"codigo_sem_caixa", "d=dados", "d", "<prog>dados/"},
        CasoCaminho{"codigo_com_brancos", "D=dados", " D ", "<prog>dados/"},
        CasoCaminho{"dados_sem_chave", "B=bancos", "D", "<prog>DADOS/"},
        CasoCaminho{"dados_com_valor_vazio", "D=", "D", "<prog>DADOS/"},
        CasoCaminho{"portal_sem_chave", "B=bancos", "AP", "<prog>ARQUIVOS/"},
        CasoCaminho{"referencia_sem_chave", "B=bancos", "TD", "<prog>REFERENCIA/"},
        CasoCaminho{"banco_do_exercicio", "B=bancos", "B", "<prog>bancos/"},
        CasoCaminho{"anterior_sem_chave_e_o_do_exercicio", "B=bancos", "BA", "<prog>bancos/"},
        CasoCaminho{"anterior_proprio", "B=bancos\r\nBA=anteriores", "BA", "<prog>anteriores/"},
        CasoCaminho{"da_e_o_mesmo_que_ba", "B=bancos\r\nBA=anteriores", "DA", "<prog>anteriores/"},
        CasoCaminho{"ba_aceita_da", "B=bancos\r\nDA=anteriores", "BA", "<prog>anteriores/"},
        CasoCaminho{"outro_codigo_do_arquivo", "LOG=registros", "LOG", "<prog>registros/"}),
    NomeDoCaso<CasoCaminho>);

// With no QORN.INI at all, D still resolves to the default DADOS folder and creates it.
TEST_F(CaminhoTest, WithoutQornTheKnownCodesUseTheDefaultFolders) {
    EXPECT_EQ(RetornaCaminho("D"), programa + "DADOS/");
    EXPECT_TRUE(QFileInfo(programa + "DADOS").isDir());
}

// An unknown code throws TErroConfiguracao naming both the code and the full path of QORN.INI, so
// the user knows where to add it.
TEST_F(CaminhoTest, UnknownCodeFailsNamingTheFile) {
    escreve(programa + "QORN.INI", "[CAMINHOS]\r\nD=dados\r\n");
    try {
        RetornaCaminho("ZZ");
        FAIL() << "resolveu";
    } catch (const TErroConfiguracao& e) {
        EXPECT_EQ(e.mensagem(),
                  QString::fromUtf8("Código de caminho desconhecido: \"ZZ\". Informe-o na seção "
                                    "[CAMINHOS] do arquivo de configuração %1QORN.INI")
                      .arg(programa));
    }
}

// BA falls back to B, so with neither present the message names key B rather than BA.
TEST_F(CaminhoTest, DatabaseWithoutKeyFailsNamingFileAndKey) {
    escreve(programa + "QORN.INI", "[CAMINHOS]\r\nD=dados\r\n");
    try {
        RetornaCaminho("BA");
        FAIL() << "resolveu";
    } catch (const TErroConfiguracao& e) {
        EXPECT_EQ(e.mensagem(),
                  QString::fromUtf8(
                      "Chave B da seção [CAMINHOS] não encontrada no arquivo de configuração %1QORN.INI")
                      .arg(programa));
    }
}

// A regular file with the folder's name makes creation fail. The message holds %1 twice, and arg
// fills every %1 with the program folder.
TEST_F(CaminhoTest, FolderThatIsAFileFailsToCreate) {
    escreve(programa + "QORN.INI", "[CAMINHOS]\r\nD=ocupado\r\n");
    escreve(programa + "ocupado", "x");
    try {
        RetornaCaminho("D");
        FAIL() << "resolveu";
    } catch (const TErroConfiguracao& e) {
        EXPECT_EQ(e.mensagem(),
                  QString::fromUtf8("Não foi possível criar a pasta %1ocupado/ (caminho D do arquivo "
                                    "de configuração %1QORN.INI)")
                      .arg(programa));
    }
}

// With a SERVIDOR set, B is a path on the server. It is kept as written, backslashes and all, with
// only a slash appended, and no local folder is created. D stays local and resolves against the
// program folder.
TEST_F(CaminhoTest, DatabaseOnAServerStaysAsWrittenAndIsNotCreated) {
    escreve(programa + "QORN.INI", "[QORN]\r\nANO=2024\r\n[BANCO]\r\nSERVIDOR=srv/3050\r\n"
                                   "[CAMINHOS]\r\nB=C:\\QORN\\BANCO\r\nD=dados\r\n");
    EXPECT_EQ(RetornaCaminho("B"), QString("C:\\QORN\\BANCO/"));
    EXPECT_EQ(RetornaCaminho("BA"), QString("C:\\QORN\\BANCO/"));
    EXPECT_EQ(QDir(programa).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(RetornaCaminho("D"), programa + "dados/");
}

// The connection string is server, colon, folder, then QORN + ANO + .FDB. So ANO=2024 with
// B=/dados/qorn/ gives srv/3050:/dados/qorn/QORN2024.FDB without doubling the slash.
// parametrosBanco takes a file name and a path code, here BA.
TEST_F(CaminhoTest, DatabaseParametersThroughTheServer) {
    escreve(programa + "QORN.INI", "[QORN]\r\nANO=2024\r\n[BANCO]\r\nSERVIDOR=srv/3050\r\nUSUARIO=ZELTRA\r\n"
                                   "SENHA=s3gr3do\r\n[CAMINHOS]\r\nB=/dados/qorn/\r\nBA=/dados/antigos\r\n");
    const TConfigQorn c = LeConfigQorn();
    const TParametrosConexao atual = c.parametrosBancoExercicio();
    EXPECT_EQ(atual.banco, QString("srv/3050:/dados/qorn/QORN2024.FDB"));
    EXPECT_EQ(atual.usuario, QString("ZELTRA"));
    EXPECT_EQ(atual.senha, QString("s3gr3do"));
    EXPECT_EQ(c.parametrosBanco("QORN2023.FDB", "BA").banco, QString("srv/3050:/dados/antigos/QORN2023.FDB"));
}

// Without a server, the database path is the resolved local B folder, and user and password fall
// back to fixed defaults when the BANCO section gives none.
TEST_F(CaminhoTest, LocalDatabaseParametersWithDefaultUserAndPassword) {
    escreve(programa + "QORN.INI", "[QORN]\r\nANO=2023\r\n[CAMINHOS]\r\nB=bancos\r\n");
    const TParametrosConexao p = LeConfigQorn().parametrosBancoExercicio();
    EXPECT_EQ(p.banco, programa + "bancos/QORN2023.FDB");
    EXPECT_EQ(p.usuario, QString("SYSDBA"));
    EXPECT_EQ(p.senha, QString("masterkey"));
}

// Section and key names match regardless of case, and caminhos keys come back upper-cased: d and
// Td become D and TD.
TEST_F(CaminhoTest, ReadsEveryValueOfQorn) {
    escreve(programa + "QORN.INI",
            "[qorn]\r\nano=2024\r\nterminal=0\r\n"
            "[Banco]\r\nServidor=localhost\r\nBiblioteca=fbclient.dll\r\n"
            "[Caminhos]\r\nd=dados\r\nTd=ref\r\n"
            "[Analytics]\r\nID_MEDICAO=G-XYZ\r\nCHAVE_API=k\r\nID_CLIENTE=123.456\r\n");
    const TConfigQorn c = LeConfigQorn();
    EXPECT_EQ(c.arquivo, programa + "QORN.INI");
    EXPECT_EQ(c.ano, 2024);
    EXPECT_FALSE(c.terminal);
    EXPECT_EQ(c.servidor, QString("localhost"));
    EXPECT_EQ(c.biblioteca, QString("fbclient.dll"));
    EXPECT_EQ(c.caminhos.keys(), (QStringList{"D", "TD"}));
    EXPECT_EQ(c.idMedicao, QString("G-XYZ"));
    EXPECT_EQ(c.chaveApi, QString("k"));
    EXPECT_EQ(c.idCliente, QString("123.456"));
}

// One row of the initial-load table; an empty conteudo means no file is written at all.
struct CasoInicial {
    const char* nome;
    QByteArray conteudo; // empty: no QORN.INI at all
    QString mensagem;    // %1 is the file
};
void PrintTo(const CasoInicial& caso, std::ostream* os) {
    *os << caso.nome;
}

class CaminhoConfiguracaoInicial : public CaminhoTest, public ::testing::WithParamInterface<CasoInicial> {};

// Every row must make CarregaConfiguracaoInicial throw; the expected message's %1 is filled with
// the QORN.INI path.
TEST_P(CaminhoConfiguracaoInicial, RefusesWithAMessage) {
    const CasoInicial& c = GetParam();
    if (!c.conteudo.isEmpty())
        escreve(programa + "QORN.INI", c.conteudo);
    try {
        CarregaConfiguracaoInicial();
        FAIL() << "aceitou";
    } catch (const TErroConfiguracao& e) {
        EXPECT_EQ(e.mensagem(), c.mensagem.arg(programa + "QORN.INI"));
    }
}

// Rows cover a missing file, ANO absent or in another section, and ANO empty, two digits or
// hexadecimal. They also cover B missing or empty, where an empty B yields the same message as a
// missing one.
INSTANTIATE_TEST_SUITE_P(
    CaminhoCasos, CaminhoConfiguracaoInicial,
    ::testing::Values(
        CasoInicial{"arquivo_ausente", "", QString::fromUtf8("Arquivo de configuração não encontrado: %1")},
        CasoInicial{
            "sem_ano", "[QORN]\r\nTERMINAL=0\r\n[CAMINHOS]\r\nB=bancos\r\n",
            QString::fromUtf8("Chave ANO da seção [QORN] não encontrada no arquivo de configuração %1")},
        CasoInicial{
            "ano_em_outra_secao", "[BANCO]\r\nANO=2024\r\n[CAMINHOS]\r\nB=bancos\r\n",
            QString::fromUtf8("Chave ANO da seção [QORN] não encontrada no arquivo de configuração %1")},
        CasoInicial{
            "ano_vazio", "[QORN]\r\nANO=\r\n[CAMINHOS]\r\nB=bancos\r\n",
            QString::fromUtf8("Valor inválido \"\" na chave ANO da seção [QORN] do arquivo de configuração "
                              "%1: informe o ano do exercício com quatro dígitos")},
        CasoInicial{
            "ano_com_dois_digitos", "[QORN]\r\nANO=24\r\n[CAMINHOS]\r\nB=bancos\r\n",
            QString::fromUtf8("Valor inválido \"24\" na chave ANO da seção [QORN] do arquivo de configuração "
                              "%1: informe o ano do exercício com quatro dígitos")},
        CasoInicial{"ano_hexadecimal", "[QORN]\r\nANO=0x7E8\r\n[CAMINHOS]\r\nB=bancos\r\n",
                    QString::fromUtf8("Valor inválido \"0x7E8\" na chave ANO da seção [QORN] do arquivo de "
                                      "configuração %1: informe o ano do exercício com quatro dígitos")},
        CasoInicial{
            "sem_pasta_do_banco", "[QORN]\r\nANO=2024\r\n[CAMINHOS]\r\nD=dados\r\n",
            QString::fromUtf8("Chave B da seção [CAMINHOS] não encontrada no arquivo de configuração %1")},
        CasoInicial{
            "pasta_do_banco_vazia", "[QORN]\r\nANO=2024\r\n[CAMINHOS]\r\nB=\r\n",
            QString::fromUtf8("Chave B da seção [CAMINHOS] não encontrada no arquivo de configuração %1")}),
    NomeDoCaso<CasoInicial>);

// A directory named QORN.INI is reported with the same message as a missing file.
TEST_F(CaminhoTest, InitialConfigurationWithAFolderInPlaceOfTheFile) {
    ASSERT_TRUE(QDir().mkpath(programa + "QORN.INI"));
    try {
        CarregaConfiguracaoInicial();
        FAIL() << "aceitou";
    } catch (const TErroConfiguracao& e) {
        EXPECT_EQ(e.mensagem(),
                  QString::fromUtf8("Arquivo de configuração não encontrado: %1QORN.INI").arg(programa));
    }
}

// A valid load returns the config, and pasta resolves B against the program folder just as
// RetornaCaminho does.
TEST_F(CaminhoTest, ValidInitialConfiguration) {
    escreve(programa + "QORN.INI", "[QORN]\r\nANO=2024\r\n[CAMINHOS]\r\nB=bancos\r\n");
    const TConfigQorn c = CarregaConfiguracaoInicial();
    EXPECT_EQ(c.ano, 2024);
    EXPECT_EQ(c.pasta("B"), programa + "bancos/");
}

// LeConfigZeltra reads the client's section by its tax-number name and picks DIR plus the given
// year, while PATH supplies shared keys. The SIAFI code is 29 characters, then 6291, then XYZ, and
// municipio() is expected to return just 6291.
TEST_F(CaminhoTest, ClientsZeltraByCnpj) {
    const QByteArray siafi = "12345678901234567890123456789"
                             "6291"
                             "XYZ";
    escreve(programa + "ZELTRA.INI",
            "[PATH]\r\nCOLETOR=C:\\Coletor\r\nXSDOFICIAL=C:\\XSD\r\n"
            "[99999999/9999-99]\r\nDIR2024=C:\\SAIDA\\2024\\\r\nDIR2023=C:\\SAIDA\\2023\\\r\n"
            "SIAFI_CODIGO=" +
                siafi + "\r\nSIAFI_ITEM=3\r\n");
    const TConfigZeltra c = LeConfigZeltra("99999999/9999-99", "2024");
    EXPECT_EQ(c.coletor, QString("C:\\Coletor"));
    EXPECT_EQ(c.xsdOficial, QString("C:\\XSD"));
    EXPECT_EQ(c.diretorio, QString("C:\\SAIDA\\2024\\"));
    EXPECT_EQ(c.siafiCodigo, QString::fromLatin1(siafi));
    EXPECT_EQ(c.municipio(), QString("6291"));
    EXPECT_EQ(c.siafiItem, QString("3"));
}

// Only folder-valued keys (XSDOFICIAL and DIRyyyy) are resolved. A relative value is joined to the
// program folder. Absolute, drive-letter, network-share and empty values stay as written, and keys
// like COLETOR or SIAFI_ITEM are never joined.
TEST_F(CaminhoTest, RelativeFoldersOfZeltraAreTakenFromTheProgramsFolder) {
    escreve(programa + "ZELTRA.INI",
            "[PATH]\r\nXSDOFICIAL=XSD/\r\nCOLETOR=coletor.sh\r\n"
            "[1/1-1]\r\nDIR2023=SAIDA/\r\nDIR2024=/srv/saida/\r\nDIR2025=\r\n"
            "DIR2026=C:\\SAIDA\\\r\nDIR2027=\\\\servidor\\saida\\\r\nSIAFI_ITEM=a/b\r\n");
    const struct {
        const char* nome;
        const char* secao;
        const char* chave;
        QString esperado;
    } casos[] = {
        {"schemas' folder", "PATH", "XSDOFICIAL", programa + "XSD/"},
        {"year's output folder", "1/1-1", "DIR2023", programa + "SAIDA/"},
        {"absolute folder as written", "1/1-1", "DIR2024", "/srv/saida/"},
        {"empty stays empty", "1/1-1", "DIR2025", ""},
        {"drive letter as written", "1/1-1", "DIR2026", "C:\\SAIDA\\"},
        {"network share as written", "1/1-1", "DIR2027", "\\\\servidor\\saida\\"},
        {"a program is no folder", "PATH", "COLETOR", "coletor.sh"},
        {"nor is any other value", "1/1-1", "SIAFI_ITEM", "a/b"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValorZeltra(c.secao, c.chave), c.esperado) << c.nome;
    const TConfigZeltra config = LeConfigZeltra("1/1-1", "2023");
    EXPECT_EQ(config.xsdOficial, programa + "XSD/");
    EXPECT_EQ(config.diretorio, programa + "SAIDA/");
    EXPECT_EQ(LeConfigZeltra("1/1-1", "2024").diretorio, "/srv/saida/");

    // A copy of the installation reads its own folders.
    ASSERT_TRUE(QDir().mkpath(programa + "XSD"));
    // The lambda would supply a folder by asking; XSDOFICIAL already resolves to an existing
    // folder, so its answer must not be used.
    EXPECT_EQ(RETORNA_CAMINHO_ZELTRA([] { return QString("perguntou"); }), programa + "XSD/");
    const QString copia = raiz.filePath("copia") + "/";
    ASSERT_TRUE(QDir().mkpath(copia + "XSD"));
    ASSERT_TRUE(QFile::copy(programa + "ZELTRA.INI", copia + "ZELTRA.INI"));
    // After the program folder moves to the copy, the same relative entries resolve inside the
    // copy, so resolved values are not kept from the earlier reads.
    DefinePastaPrograma(copia);
    EXPECT_EQ(RETORNA_CAMINHO_ZELTRA([] { return QString("perguntou"); }), copia + "XSD/");
    EXPECT_EQ(LeConfigZeltra("1/1-1", "2023").diretorio, copia + "SAIDA/");
}

// A missing ZELTRA.INI gives empty strings everywhere, and reading it never creates the file.
TEST_F(CaminhoTest, MissingZeltraGivesEmptyValues) {
    const TConfigZeltra c = LeConfigZeltra("99999999/9999-99", "2024");
    EXPECT_EQ(c.diretorio, QString());
    EXPECT_EQ(c.municipio(), QString());
    EXPECT_EQ(ValorZeltra("PATH", "XSDOFICIAL"), QString());
    EXPECT_FALSE(QFileInfo::exists(programa + "ZELTRA.INI"));
}

// A SIAFI code of 28 characters ends before the municipality part, so municipio() is empty.
TEST_F(CaminhoTest, ShortSiafiGivesAnEmptyMunicipality) {
    escreve(programa + "ZELTRA.INI", "[1/1-1]\r\nSIAFI_CODIGO=1234567890123456789012345678\r\n");
    EXPECT_EQ(LeConfigZeltra("1/1-1", "2024").municipio(), QString());
}

// An explicit folder gains a trailing slash; an empty one falls back to the executable's folder,
// also with a slash.
TEST_F(CaminhoTest, ProgramFolderSetOrDefault) {
    DefinePastaPrograma(raiz.path());
    EXPECT_EQ(PastaPrograma(), raiz.path() + "/");
    DefinePastaPrograma({});
    EXPECT_EQ(PastaPrograma(), QCoreApplication::applicationDirPath() + "/");
}

} // namespace
