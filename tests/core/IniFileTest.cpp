/*
 * Tests TIniFile against INI files kept in a temporary folder: reading strings, integers and
 * booleans, listing sections and keys, writing, deleting, and refusing bad writes. Each test
 * writes raw bytes with escreve, builds a TIniFile on that path, calls one operation, then checks
 * the returned value or the exact bytes that conteudo reads back. Parameterized suites take their
 * rows from small structs whose nome names each generated case. Together the expected bytes fix
 * the format: case-insensitive names, Windows-1252 text, CRLF on write, and comments and order
 * kept.
 */
#include "core/TIniFile.h"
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
    // gtest accepts only letters, digits and underscores in a generated name, and each name must
    // be unique within its suite, so every nome in the tables follows that rule.
    return caso.param.nome;
}

// Each test gets a new QTemporaryDir, which is removed with the fixture, so no case sees another
// case's file.
class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Members are initialized in declaration order, so dir exists before filePath is called;
    // declaring arquivo first would query an unconstructed directory.
    QString arquivo = dir.filePath("TESTE.INI");

    void escreve(const QByteArray& bytes) {
        QFile f(arquivo);
        // A failed ASSERT here returns only from escreve, not from the calling test, which then
        // goes on with no file written.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // f closes when it leaves scope, so the bytes are on disk before any TIniFile reads the
        // path.
        f.write(bytes);
    }
    QByteArray conteudo() const {
        QFile f(arquivo);
        // A missing file and a path that is a folder both give an empty array, so tests that must
        // tell these apart check the path with QFileInfo instead.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// texto holds raw bytes rather than a QString, so rows can feed line-end variants, Windows-1252
// bytes and a UTF-8 byte-order mark.
struct CasoLeitura {
    const char* nome;
    QByteArray texto;
    QString secao;
    QString chave;
    QString esperado; // "<padrao>" when the key must not be found
};
// Failure output shows the row's name instead of its fields.
void PrintTo(const CasoLeitura& caso, std::ostream* os) {
    *os << caso.nome;
}

class IniLeitura : public IniFileTest, public ::testing::WithParamInterface<CasoLeitura> {};

TEST_P(IniLeitura, ReadsAValue) {
    const CasoLeitura& c = GetParam();
    escreve(c.texto);
    // The sentinel default lets a row tell a missing key apart from an empty value;
    // valor_vazio_nao_e_padrao expects "" while a commented key expects "<padrao>".
    EXPECT_EQ(TIniFile(arquivo).ReadString(c.secao, c.chave, "<padrao>"), c.esperado);
}

// The rows show how lookup works: section and key names match trimmed and case-insensitively, and
// values are trimmed but keep quotes, backslashes, ';' and any '=' after the first. The first
// repeated key wins, and a repeated header continues the same section. Text after the closing
// bracket and lines without '=' are skipped. CR, LF and CRLF all end a line. A leading UTF-8 mark
// switches decoding to UTF-8.
INSTANTIATE_TEST_SUITE_P(
    IniCasos, IniLeitura,
    ::testing::Values(
        CasoLeitura{"secao_e_chave_sem_caixa", "[Path]\r\nXsdOficial=C:\\XSD\r\n", "PATH", "xsdoficial",
                    "C:\\XSD"},
        CasoLeitura{"secao_com_barra_e_hifen", "[99999999/9999-99]\r\nDIR2024=C:\\SAIDA\\\r\n",
                    "99999999/9999-99", "DIR2024", "C:\\SAIDA\\"},
        CasoLeitura{"cnpj_com_brancos_acha_a_secao", "[99999999/9999-99]\r\nSIAFI_ITEM=7\r\n",
                    "  99999999/9999-99  ", "SIAFI_ITEM", "7"},
        CasoLeitura{"brancos_em_volta_sao_cortados", "[S]\r\n  K  =  valor com espa\xE7o  \r\n", "S", "K",
                    QString::fromUtf8("valor com espaço")},
        CasoLeitura{"tabulacao_em_volta_cortada", "[S]\r\nK=\tv\t\r\n", "S", "K", "v"},
        CasoLeitura{"aspas_ficam", "[S]\r\nK=\"a b\"\r\n", "S", "K", "\"a b\""},
        CasoLeitura{"barra_invertida_fica", "[S]\r\nK=a\\nb\r\n", "S", "K", "a\\nb"},
        CasoLeitura{"ponto_e_virgula_no_valor_fica", "[S]\r\nK=a ; b\r\n", "S", "K", "a ; b"},
        CasoLeitura{"igual_no_valor_fica", "[S]\r\nK=a=b\r\n", "S", "K", "a=b"},
        CasoLeitura{"valor_vazio_nao_e_padrao", "[S]\r\nK=\r\n", "S", "K", ""},
        CasoLeitura{"linha_comentada_nao_e_chave", "[S]\r\n;K=x\r\n", "S", "K", "<padrao>"},
        CasoLeitura{"chave_antes_de_secao_ignorada", "K=x\r\n[S]\r\n", "S", "K", "<padrao>"},
        CasoLeitura{"chave_de_outra_secao_nao_vale", "[A]\r\nK=a\r\n[B]\r\nX=b\r\n", "B", "K", "<padrao>"},
        CasoLeitura{"primeira_chave_repetida_vale", "[S]\r\nK=1\r\nK=2\r\n", "S", "K", "1"},
        CasoLeitura{"secao_repetida_e_uma_so", "[S]\r\nA=1\r\n[T]\r\n[s]\r\nK=2\r\n", "S", "K", "2"},
        CasoLeitura{"brancos_dentro_dos_colchetes", "[ PATH ]\r\nK=1\r\n", "PATH", "K", "1"},
        CasoLeitura{"texto_apos_colchete_ignorado", "[PATH] ; pastas\r\nK=1\r\n", "PATH", "K", "1"},
        CasoLeitura{"linha_sem_igual_ignorada", "[S]\r\nK\r\nK=2\r\n", "S", "K", "2"},
        CasoLeitura{"quebra_so_lf", "[S]\nA=1\nK=2\n", "S", "K", "2"},
        CasoLeitura{"quebra_so_cr", "[S]\rA=1\rK=2", "S", "K", "2"},
        CasoLeitura{"ultima_linha_sem_quebra", "[S]\r\nK=fim", "S", "K", "fim"},
        CasoLeitura{"windows_1252", "[S]\r\nK=A\xE7\xE3o \x80\r\n", "S", "K", QString::fromUtf8("Ação €")},
        CasoLeitura{"utf8_com_marca", "\xEF\xBB\xBF[S]\r\nK=S\xC3\xA3o\r\n", "S", "K",
                    QString::fromUtf8("São")}),
    NomeDoCaso<CasoLeitura>);

struct CasoNumero {
    const char* nome;
    QByteArray valor;
    int esperado; // the default is 99
};
void PrintTo(const CasoNumero& caso, std::ostream* os) {
    *os << caso.nome;
}

class IniInteiro : public IniFileTest, public ::testing::WithParamInterface<CasoNumero> {};

TEST_P(IniInteiro, ReadsAnInteger) {
    // For valor "0x1F" the file is "[S]\r\nK=0x1F\r\n" and the read must give 31.
    escreve("[S]\r\nK=" + GetParam().valor + "\r\n");
    EXPECT_EQ(TIniFile(arquivo).ReadInteger("S", "K", 99), GetParam().esperado);
}

// The whole trimmed value must parse as decimal, or as hex after 0x or 0X, or the default 99 comes
// back; "12abc" and "1,5" give 99 rather than a partial number.
INSTANTIATE_TEST_SUITE_P(
    IniCasos, IniInteiro,
    ::testing::Values(CasoNumero{"decimal", "2024", 2024}, CasoNumero{"negativo", "-3", -3},
                      CasoNumero{"com_brancos", "  7 ", 7}, CasoNumero{"hexadecimal", "0x1F", 31},
                      CasoNumero{"hexadecimal_maiusculo", "0X1f", 31},
                      CasoNumero{"so_prefixo_hexa", "0x", 99}, CasoNumero{"texto", "abc", 99},
                      CasoNumero{"vazio", "", 99}, CasoNumero{"numero_com_sobra", "12abc", 99},
                      CasoNumero{"decimal_com_virgula", "1,5", 99}),
    NomeDoCaso<CasoNumero>);

struct CasoLogico {
    const char* nome;
    // An empty linha leaves "[S]\r\n\r\n", so K is absent.
    QByteArray linha; // the whole key line, or nothing
    bool padrao;
    bool esperado;
};
void PrintTo(const CasoLogico& caso, std::ostream* os) {
    *os << caso.nome;
}

class IniLogico : public IniFileTest, public ::testing::WithParamInterface<CasoLogico> {};

TEST_P(IniLogico, ReadsABoolean) {
    escreve("[S]\r\n" + GetParam().linha + "\r\n");
    EXPECT_EQ(TIniFile(arquivo).ReadBool("S", "K", GetParam().padrao), GetParam().esperado);
}

// Only numbers are read: 0 is false and any other integer is true. Each padrao is the opposite of
// a naive reading, so "K=true" with padrao false must give false, which shows the word was not
// understood.
INSTANTIATE_TEST_SUITE_P(IniCasos, IniLogico,
                         ::testing::Values(CasoLogico{"um_e_verdadeiro", "K=1", false, true},
                                           CasoLogico{"zero_e_falso", "K=0", true, false},
                                           CasoLogico{"outro_numero_e_verdadeiro", "K=2", false, true},
                                           CasoLogico{"palavra_true_da_o_padrao", "K=true", false, false},
                                           CasoLogico{"palavra_false_da_o_padrao", "K=false", true, true},
                                           CasoLogico{"vazio_da_o_padrao", "K=", true, true},
                                           CasoLogico{"ausente_da_o_padrao", "", true, true}),
                         NomeDoCaso<CasoLogico>);

TEST_F(IniFileTest, MissingFileReadsAsEmptyAndIsNotCreated) {
    // Every read here goes through a const object.
    const TIniFile ini(arquivo);
    EXPECT_EQ(ini.ReadString("S", "K", "padrão"), QString("padrão"));
    EXPECT_EQ(ini.ReadInteger("S", "K", 5), 5);
    EXPECT_FALSE(ini.SectionExists("S"));
    EXPECT_FALSE(ini.ValueExists("S", "K"));
    EXPECT_EQ(ini.ReadSections(), QStringList());
    EXPECT_EQ(ini.ReadSection("S"), QStringList());
    // Reads alone never create the file.
    EXPECT_FALSE(QFileInfo::exists(arquivo));
}

TEST_F(IniFileTest, FolderInPlaceOfTheFileReadsAsEmpty) {
    // A folder at the INI path makes the file unopenable, and reads fall back to the default.
    ASSERT_TRUE(QDir().mkpath(arquivo));
    EXPECT_EQ(TIniFile(arquivo).ReadString("S", "K", "x"), QString("x"));
}

TEST_F(IniFileTest, WritingCreatesTheFileWithCrlf) {
    TIniFile(arquivo).WriteString("99999999/9999-99", "DIR2024", "C:\\SAIDA\\");
    // A new file gets the header and the key, each line ending in CRLF, with no byte-order mark.
    EXPECT_EQ(conteudo(), QByteArray("[99999999/9999-99]\r\nDIR2024=C:\\SAIDA\\\r\n"));
}

TEST_F(IniFileTest, WritingKeepsCommentsAndOrder) {
    // The input uses LF only and has a trailing blank after 2023.
    escreve("; configura\xE7\xE3o\n"
            "[QORN]\n"
            "ANO=2023 \n"
            "; terminal\n"
            "TERMINAL=0\n"
            "\n"
            "; pastas\n"
            "[CAMINHOS]\n"
            "D=dados\n");
    // Lower-case names find [QORN] and ANO, and the rewrite turns every line end into CRLF. It
    // keeps comments, blank lines and the header's spelling, and rebuilds only the changed line as
    // key=value with no trailing blank.
    TIniFile(arquivo).WriteString("qorn", "ano", "2024");
    EXPECT_EQ(conteudo(), QByteArray("; configura\xE7\xE3o\r\n"
                                     "[QORN]\r\n"
                                     "ANO=2024\r\n"
                                     "; terminal\r\n"
                                     "TERMINAL=0\r\n"
                                     "\r\n"
                                     "; pastas\r\n"
                                     "[CAMINHOS]\r\n"
                                     "D=dados\r\n"));
}

TEST_F(IniFileTest, NewKeyGoesAfterTheSectionsLastKey) {
    escreve("[QORN]\r\nANO=2024\r\n\r\n; pastas\r\n[CAMINHOS]\r\nD=dados\r\n");
    TIniFile ini(arquivo);
    ini.WriteString("QORN", "TERMINAL", "1");
    ini.WriteString("CAMINHOS", "AP", "portal");
    ini.WriteString("ANALYTICS", "ID_CLIENTE", "abc");
    // TERMINAL goes after ANO and before the blank and comment lines that lead into [CAMINHOS]. AP
    // goes after D at end of file. The unknown ANALYTICS section is appended with no blank line
    // before it.
    EXPECT_EQ(conteudo(), QByteArray("[QORN]\r\nANO=2024\r\nTERMINAL=1\r\n\r\n; pastas\r\n"
                                     "[CAMINHOS]\r\nD=dados\r\nAP=portal\r\n"
                                     "[ANALYTICS]\r\nID_CLIENTE=abc\r\n"));
}

TEST_F(IniFileTest, NewKeyInAnEmptySectionGoesRightAfterTheHeader) {
    escreve("[PATH]\r\n; nada ainda\r\n[OUTRA]\r\nX=1\r\n");
    TIniFile(arquivo).WriteString("path", "XSDOFICIAL", "C:\\XSD");
    // With no key yet in [PATH], the new key goes right under the header, above the comment.
    EXPECT_EQ(conteudo(), QByteArray("[PATH]\r\nXSDOFICIAL=C:\\XSD\r\n; nada ainda\r\n[OUTRA]\r\nX=1\r\n"));
}

TEST_F(IniFileTest, WritingKeepsTheKeysSpelling) {
    escreve("[Cliente]\r\nDir2024=antiga\r\n");
    TIniFile ini(arquivo);
    ini.WriteString("CLIENTE", "DIR2024", "nova");
    EXPECT_EQ(conteudo(), QByteArray("[Cliente]\r\nDir2024=nova\r\n"));
    // Lookup ignores case, but both the rewritten line and ReadSection keep the file's own
    // spelling.
    EXPECT_EQ(ini.ReadSection("cliente"), QStringList{"Dir2024"});
}

TEST_F(IniFileTest, Windows1252RoundTrip) {
    const QString valor = QString::fromUtf8("Ação São Paulo – “€”");
    TIniFile ini(arquivo);
    ini.WriteString(QString::fromUtf8("Seção"), QString::fromUtf8("Município"), valor);
    // Names and value are encoded one byte per character, including the dash, curly quotes and
    // euro sign, and they read back through upper-case names.
    EXPECT_EQ(conteudo(),
              QByteArray("[Se\xE7\xE3o]\r\nMunic\xEDpio=A\xE7\xE3o S\xE3o Paulo \x96 \x93\x80\x94\r\n"));
    EXPECT_EQ(ini.ReadString(QString::fromUtf8("SEÇÃO"), QString::fromUtf8("MUNICÍPIO"), {}), valor);
}

TEST_F(IniFileTest, WritingAFileWithAUtf8MarkRewritesItInWindows1252) {
    escreve("\xEF\xBB\xBF[S]\r\nA=S\xC3\xA3o\r\n");
    TIniFile(arquivo).WriteString("S", "B", "1");
    // The mark is dropped and the existing UTF-8 value is re-encoded as one byte when the file is
    // rewritten.
    EXPECT_EQ(conteudo(), QByteArray("[S]\r\nA=S\xE3o\r\nB=1\r\n"));
}

TEST_F(IniFileTest, IntegersAndBooleansAreWrittenAsNumbers) {
    TIniFile ini(arquivo);
    ini.WriteInteger("S", "OPC", 3);
    ini.WriteBool("S", "SIM", true);
    ini.WriteBool("S", "NAO", false);
    // Booleans are written as 1 and 0, the only form the ReadBool rows accept.
    EXPECT_EQ(conteudo(), QByteArray("[S]\r\nOPC=3\r\nSIM=1\r\nNAO=0\r\n"));
}

TEST_F(IniFileTest, ListsSectionsAndKeysInFileOrder) {
    escreve("[Path]\r\nColetor=c\r\nXSDOFICIAL=x\r\ncoletor=dup\r\n; k=comentário\r\n"
            "[99999999/9999-99]\r\n[path]\r\nNova=1\r\n");
    const TIniFile ini(arquivo);
    // Each section is listed once, in its first spelling, even though [path] repeats it.
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Path", "99999999/9999-99"}));
    // Keys of both Path headers merge. The duplicate "coletor" is listed once under its first
    // spelling, and the commented k=… is not a key.
    EXPECT_EQ(ini.ReadSection("PATH"), (QStringList{"Coletor", "XSDOFICIAL", "Nova"}));
    EXPECT_EQ(ini.ReadSection("99999999/9999-99"), QStringList());
    // A header with no keys still counts as an existing section.
    EXPECT_TRUE(ini.SectionExists("99999999/9999-99"));
    EXPECT_TRUE(ini.ValueExists("path", "nova"));
    EXPECT_FALSE(ini.ValueExists("path", "k"));
    EXPECT_FALSE(ini.SectionExists("99999999/9999-98"));
}

TEST_F(IniFileTest, DeletingASectionRemovesEveryOccurrence) {
    escreve("; topo\r\n[A]\r\nK=1\r\n; de A\r\n[B]\r\nK=2\r\n[a]\r\nX=3\r\n");
    TIniFile ini(arquivo);
    ini.EraseSection("a");
    // Both [A] and [a] go, each with its keys and the comment lines after it up to the next
    // header. The comment before the first header stays.
    EXPECT_EQ(conteudo(), QByteArray("; topo\r\n[B]\r\nK=2\r\n"));
    EXPECT_FALSE(ini.SectionExists("A"));
}

TEST_F(IniFileTest, DeletingAKeyRemovesItsRepeatsAndLeavesTheRest) {
    escreve("[S]\r\nK=1\r\nL=2\r\nk=3\r\n[T]\r\nK=4\r\n");
    TIniFile ini(arquivo);
    ini.DeleteKey("s", "K");
    // Every case-insensitive match of K inside [S] is removed; the K in [T] stays.
    EXPECT_EQ(conteudo(), QByteArray("[S]\r\nL=2\r\n[T]\r\nK=4\r\n"));
    EXPECT_FALSE(ini.ValueExists("S", "K"));
}

TEST_F(IniFileTest, DeletingInAMissingFileCreatesNoFile) {
    TIniFile ini(arquivo);
    ini.EraseSection("S");
    ini.DeleteKey("S", "K");
    // Deleting from a missing file leaves no empty file behind.
    EXPECT_FALSE(QFileInfo::exists(arquivo));
}

TEST_F(IniFileTest, TwoObjectsOnTheSameFileAgree) {
    TIniFile a(arquivo);
    const TIniFile b(arquivo);
    a.WriteString("S", "K", "1");
    // b must see each write made by a, so a TIniFile cannot answer from contents loaded before
    // another object wrote.
    EXPECT_EQ(b.ReadString("S", "K", {}), QString("1"));
    a.WriteString("S", "K", "2");
    EXPECT_EQ(b.ReadString("S", "K", {}), QString("2"));
}

struct CasoInvalido {
    const char* nome;
    QString secao;
    QString chave;
    QString valor;
    QString mensagem; // %1 is the file
};
void PrintTo(const CasoInvalido& caso, std::ostream* os) {
    *os << caso.nome;
}

class IniGravacaoInvalida : public IniFileTest, public ::testing::WithParamInterface<CasoInvalido> {};

// FAIL() leaves the test body at once, so the content check runs only after a throw; an unchanged
// file shows that checks happen before anything is written.
TEST_P(IniGravacaoInvalida, RefusesWithoutTouchingTheFile) {
    const CasoInvalido& c = GetParam();
    escreve("[S]\r\nK=1\r\n");
    try {
        TIniFile(arquivo).WriteString(c.secao, c.chave, c.valor);
        FAIL() << "gravou";
    } catch (const TErroConfiguracao& e) {
        // The message comes from the row with the file path put in for %1.
        EXPECT_EQ(e.mensagem(), c.mensagem.arg(arquivo));
    }
    EXPECT_EQ(conteudo(), QByteArray("[S]\r\nK=1\r\n"));
}

// The section name is trimmed before checking, so "  " is reported as "". A ']' in it is refused.
// A key may not be empty, contain '=', or start with ';', which would read back as a comment. A
// value may not contain a line break.
INSTANTIATE_TEST_SUITE_P(
    IniCasos, IniGravacaoInvalida,
    ::testing::Values(
        CasoInvalido{"secao_vazia", "  ", "K", "v",
                     QString::fromUtf8("Nome de seção inválido \"\" no arquivo de configuração %1")},
        CasoInvalido{"secao_com_colchete", "a]b", "K", "v",
                     QString::fromUtf8("Nome de seção inválido \"a]b\" no arquivo de configuração %1")},
        CasoInvalido{
            "chave_vazia", "S", "", "v",
            QString::fromUtf8("Nome de chave inválido \"\" na seção [S] do arquivo de configuração %1")},
        CasoInvalido{
            "chave_com_igual", "S", "a=b", "v",
            QString::fromUtf8("Nome de chave inválido \"a=b\" na seção [S] do arquivo de configuração %1")},
        CasoInvalido{
            "chave_que_seria_comentario", "S", ";K", "v",
            QString::fromUtf8("Nome de chave inválido \";K\" na seção [S] do arquivo de configuração %1")},
        CasoInvalido{"valor_com_quebra", "S", "K", "a\r\nb",
                     QString::fromUtf8("O valor da chave K da seção [S] não pode ter quebra de linha (%1)")}),
    NomeDoCaso<CasoInvalido>);

TEST_F(IniFileTest, WritingInAMissingFolderFailsWithAMessage) {
    const QString semPasta = dir.filePath("nao/existe/TESTE.INI");
    try {
        TIniFile(semPasta).WriteString("S", "K", "1");
        FAIL() << "gravou";
    } catch (const TErroConfiguracao& e) {
        // Only the prefix is checked, because the reason after ": " comes from the system; the
        // missing folders are not created.
        EXPECT_TRUE(
            e.mensagem().startsWith("Não foi possível gravar o arquivo de configuração " + semPasta + ": "))
            << e.mensagem().toStdString();
    }
}

TEST_F(IniFileTest, WritingOverAnUnreadableFileErasesNothing) {
    ASSERT_TRUE(QDir().mkpath(arquivo));
    try {
        // Writing first reads the current file, and a failed read stops the write instead of
        // replacing the unreadable path with a new file.
        TIniFile(arquivo).WriteString("S", "K", "1");
        FAIL() << "gravou";
    } catch (const TErroConfiguracao& e) {
        EXPECT_TRUE(
            e.mensagem().startsWith("Não foi possível ler o arquivo de configuração " + arquivo + ": "))
            << e.mensagem().toStdString();
    }
    EXPECT_TRUE(QFileInfo(arquivo).isDir());
}

} // namespace
