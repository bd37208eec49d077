// The schema validator and the choice of the court's schema for a document.
#include "core/TValidadorXSD.h"
#include "core/Globais.h"
#include "core/TLeituraArquivo.h"
#include "tests/support/BancoTeste.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads a whole file into memory. It returns an empty array when the file cannot be opened, so a
// caller that checks for emptiness, as the first test does, catches a missing test data file
// before anything is validated.
QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets its own temporary folder in pasta. Files written through escreve live under it
// and go away with the QTemporaryDir. esquema points into the shared test data, which the tests
// read but never write.
class ValidadorXSD : public ::testing::Test {
protected:
    // Writes conteudo to nome under the temporary folder and returns the full path. It first
    // creates any subfolders the name holds, such as "XSD/dadoscontabeis/...". Opening for writing
    // truncates, so a name can be reused, as "mau.xml" is in the loop below. A failed open is only
    // a non-fatal expectation, so the test goes on with the path.
    QString escreve(const QString& nome, const QByteArray& conteudo) {
        const QString caminho = QDir(pasta.path()).filePath(nome);
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    const QString esquema = DadosTeste("bindings/xsd/contascorrentes.xsd");
    QTemporaryDir pasta;
};

// The sample document must pass with an empty message. Two broken copies of it must fail, each
// with a positive line, a cause naming the offending element, the text of that line and the
// formatted message. A schema path that does not exist must also fail.
TEST_F(ValidadorXSD, ReportsLineColumnCauseAndTheLineText) {
    const QByteArray valido = Le(DadosTeste("bindings/contascorrentes.xml"));
    ASSERT_FALSE(valido.isEmpty());
    const TResultadoValidacao ok = ValidaXMLComEsquema(escreve("ok.xml", valido), esquema);
    EXPECT_TRUE(ok.valido) << ok.causa.toStdString();
    EXPECT_EQ(ok.mensagem(), QString());

    struct Caso {
        const char* nome;
        QByteArray conteudo;
        const char* causa;
        const char* linha;
    };
    // Each variant changes one thing in the valid bytes. semFonte swaps in an element the schema
    // does not declare, so the file is still well-formed. quebrado mismatches a closing tag, so
    // parsing itself fails. If the searched text were absent, replace would leave the bytes valid
    // and EXPECT_FALSE would catch it.
    QByteArray semFonte = valido;
    semFonte.replace("<FonteRecursos>01</FonteRecursos>", "<Fonte>01</Fonte>");
    QByteArray quebrado = valido;
    quebrado.replace("</Descritor>", "</Descritorx>");
    const Caso casos[] = {
        {"element the schema does not allow", semFonte, "Fonte", "<Fonte>01</Fonte>"},
        {"file that does not parse", quebrado, "Descritor", "</Descritorx>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The same file name is rewritten for each case, so every validation reads only that
        // case's bytes.
        const QString arquivo = escreve("mau.xml", c.conteudo);
        const TResultadoValidacao r = ValidaXMLComEsquema(arquivo, esquema);
        EXPECT_FALSE(r.valido);
        EXPECT_GT(r.linha, 0);
        EXPECT_TRUE(r.causa.contains(QLatin1String(c.causa))) << r.causa.toStdString();
        EXPECT_TRUE(r.textoLinha.contains(QLatin1String(c.linha))) << r.textoLinha.toStdString();
        EXPECT_TRUE(r.mensagem().startsWith("Arquivo inválido! \rLINHA:" + QString::number(r.linha) + "\r"));
        EXPECT_TRUE(r.mensagem().contains("CAUSA DO ERRO:"));
    }
    // A missing schema is reported as an invalid result, not as an exception. The cause names the
    // file that was looked for.
    const TResultadoValidacao semEsquema =
        ValidaXMLComEsquema(escreve("ok.xml", valido), QDir(pasta.path()).filePath("falta.xsd"));
    EXPECT_FALSE(semEsquema.valido);
    EXPECT_TRUE(semEsquema.causa.contains("falta.xsd"));
}

// The schema names are built for 2024 before any choice is made. A small XSD folder with
// mixed-case names is laid out under pasta. Each case turns a schemaLocation reference into the
// path of the chosen file, or into an empty path when nothing fits.
TEST_F(ValidadorXSD, SchemaChoiceFollowsTheReference) {
    MontaNomesSchemas(2024);
    const QString xsd = QDir(pasta.path()).filePath("XSD");
    // The file contents do not matter for the choice. Only the names and folders do, and their
    // case differs from the references on purpose.
    const QString atual = escreve("XSD/dadoscontabeis/zeltra_contascorrentes_2024_a.xsd", "x");
    const QString anterior14 = escreve("XSD/dadoscontabeis/ZELTRA_CONTASCORRENTES_14_2023_A.XSD", "x");
    const QString declarado = escreve("docs/esquemas/Proprio.XSD", "x");
    // documento is the folder a document would sit in, and relative references are resolved from
    // it. It must exist, so it is created even though no file is written there.
    const QString documento = QDir(pasta.path()).filePath("docs/entrada");
    QDir().mkpath(documento);
    struct Caso {
        const char* nome;
        QString referencia;
        bool anterior;
        QString esperado;
    };
    // "../esquemas/proprio.xsd" from docs/entrada gives docs/esquemas, and the file is found
    // although it is named Proprio.XSD. A reference of the form "namespace path" uses its path
    // part. With anterior set and year 2024, the previous year's closing file, the _14_2023_ one,
    // is taken.
    const Caso casos[] = {
        {"relative reference resolves against the document's folder", "../esquemas/proprio.xsd", false,
         declarado},
        {"folder schema whatever the name's case", "ns ../dadoscontabeis/ZELTRA_CONTASCORRENTES_2024_A.XSD",
         false, atual},
        {"previous year's closing schema", "x/ZELTRA_CONTASCORRENTES_14_2023_A.XSD", true, anterior14},
        {"no schema of that name", "ZELTRA_CONTASCONTABEIS_2024_A.XSD", false, QString()},
        {"reference naming no family", "outro.xsd", false, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString procurado;
        // cleanPath on both sides lets "docs/entrada/../esquemas/Proprio.XSD" equal
        // "docs/esquemas/Proprio.XSD". An expected empty path stays empty.
        EXPECT_EQ(
            QDir::cleanPath(EscolheEsquemaXSD(c.referencia, documento, xsd, c.anterior, 2024, &procurado)),
            QDir::cleanPath(c.esperado));
        // procurado is filled even when nothing is found, so a caller can say which file it looked
        // for.
        EXPECT_FALSE(procurado.isEmpty());
    }
    // For a known family with no file in the folder, procurado is where that file would be: the
    // dadoscontabeis subfolder with the name in upper case.
    QString procurado;
    EscolheEsquemaXSD("ZELTRA_CONTASCONTABEIS_2024_A.XSD", documento, xsd, false, 2024, &procurado);
    EXPECT_TRUE(procurado.endsWith("dadoscontabeis/ZELTRA_CONTASCONTABEIS_2024_A.XSD"))
        << procurado.toStdString();
}

// The location is the second word of xsi:schemaLocation, even with two blanks before it. A root
// without the attribute gives an empty string. So does an unclosed root, rather than raising an
// error.
TEST_F(ValidadorXSD, ReferenceIsTheSchemaLocationOfTheRoot) {
    const QString com = escreve("a.xml", "<R xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                         "xsi:schemaLocation=\"urn:x  ../y/Z.XSD\"/>");
    EXPECT_EQ(ReferenciaEsquema(com), "../y/Z.XSD");
    EXPECT_EQ(ReferenciaEsquema(escreve("b.xml", "<R/>")), QString());
    EXPECT_EQ(ReferenciaEsquema(escreve("c.xml", "<R>")), QString());
}

} // namespace

namespace {

// The bidding documents' namespace ends in a blank, as the court's layout has it: the parser warns about it,
// and a warning is no failure of the file, read from disk or as the viewer's text and bytes.
TEST_F(ValidadorXSD, AWarningIsNoFailure) {
    const QByteArray licitacao = Le(DadosTeste("procurement/registro_preco_demo.xml"));
    // This guards that the data file still has the namespace with a trailing blank. Without it,
    // the test would prove nothing about warnings.
    ASSERT_TRUE(licitacao.contains("licitacao0 \""));
    const TResultadoValidacao arquivo = VerificaBoaFormacao(escreve("licitacao.xml", licitacao));
    EXPECT_TRUE(arquivo.valido) << arquivo.mensagem().toStdString();
    EXPECT_EQ(arquivo.mensagem(), QString());
    EXPECT_TRUE(VerificaBytesXML(licitacao).valido);
    EXPECT_TRUE(VerificaTextoXML(LeTextoXML(licitacao)).valido);
    // An error after the warning still fails.
    QByteArray quebrado = licitacao;
    // This removes everything from the last '<' to the end, that is the root's closing tag. The
    // bytes then end with the root still open, after the same warning.
    quebrado.chop(quebrado.size() - quebrado.lastIndexOf('<'));
    EXPECT_FALSE(VerificaBoaFormacao(escreve("quebrado.xml", quebrado)).valido);
    EXPECT_FALSE(VerificaBytesXML(quebrado).valido);
}

// Without a schema the whole file is read in one pass: a file cut short is told by the element it leaves
// open (the viewer and the import alike), not by what a reading in pieces would make of it.
TEST_F(ValidadorXSD, AFileCutShortIsToldByTheElementLeftOpen) {
    const TResultadoValidacao r = VerificaBoaFormacao(escreve("cortado.xml", "<a>\n  <b>texto"));
    EXPECT_FALSE(r.valido);
    EXPECT_TRUE(r.causa.startsWith("Premature end of data in tag b")) << r.causa.toStdString();
    // textoLinha is the line the parser stopped on, with its leading blanks dropped: "  <b>texto"
    // comes back as "<b>texto".
    EXPECT_EQ(r.textoLinha, "<b>texto");
}

// The viewer checks a file while it is read, a block at a time and without the reader's nodes: its answer
// is the one the whole bytes get, errors, places and line texts alike.
TEST_F(ValidadorXSD, AFileCheckedAsItIsReadGetsTheWholeBytesAnswer) {
    // About 3000 short lines, so an error near the end lies thousands of 7-byte blocks past the
    // start of the file.
    QByteArray longe;
    for (int i = 0; i < 3000; ++i)
        longe += "  <l>" + QByteArray::number(i) + "</l>\n";
    const struct {
        const char* nome;
        bool valido;
        QByteArray conteudo;
    } casos[] = {
        {"Latin-1 with accents", true,
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>Presta\xe7\xe3o</a>\n"},
        {"unclosed element", false, "<?xml version=\"1.0\"?>\n<a>\n  <b>x</a>\n"},
        {"CR LF lines", false, "<a>\r\n<b>\r\n</c>\r\n"},
        {"undeclared prefix", false, "<a>\n<x:b/></a>"},
        {"attribute twice", false, "<a b=\"1\" b=\"2\"/>"},
        {"undeclared entity", false, "<a>&nada;</a>"},
        {"entity of the document type", true, "<!DOCTYPE a [<!ENTITY e \"texto\">]>\n<a>&e;</a>"},
        {"entity that is no content", false, "<!DOCTYPE a [<!ENTITY e \"<b>\">]>\n<a>&e;</a>"},
        {"external document type, unknown entity", false, "<!DOCTYPE a SYSTEM \"nada.dtd\">\n<a>&x;</a>"},
        {"comment, instruction and CDATA", true, "<a><!-- c --><?pi x?><![CDATA[<b>]]></a>"},
        {"double hyphen in a comment", false, "<a>\n<!-- a -- b --></a>"},
        {"unfinished comment", false, "<a>\n<!-- abc"},
        {"unfinished CDATA", false, "<a>\n<![CDATA[abc"},
        {"unfinished instruction", false, "<a>\n<?pi abc"},
        {"']]>' in text", false, "<a>x]]>y</a>"},
        {"'<' in an attribute", false, "<a b=\"<\"/>"},
        {"content after the root", false, "<a/>\n<b/>"},
        {"cut short", false, "<a>\n<b>texto"},
        {"text before the root", false, "texto<a/>"},
        {"broken UTF-8", false, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\xe7</a>"},
        {"byte-order mark", true, "\xEF\xBB\xBF<a>\xc3\xa7</a>"},
        {"empty", false, ""},
        {"three bytes", false, "<a>"},
        {"an error thousands of lines in", false, "<a>\n" + longe + "<b></a>\n"},
        {"well-formed thousands of lines", true, "<a>\n" + longe + "</a>\n"},
        {"namespace with a blank", true, Le(DadosTeste("procurement/registro_preco_demo.xml"))},
    };
    // The whole-bytes answer is the reference. The streaming check, over a reading opened with
    // 7-byte blocks, must match it in validity, line, column, cause and line text. That includes
    // the valid and empty cases.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray bytes = c.conteudo;
        const TResultadoValidacao esperado = VerificaBytesXML(bytes);
        EXPECT_EQ(esperado.valido, c.valido) << esperado.causa.toStdString();
        // Small blocks, so that the parser waits for bytes again and again.
        const auto leitura = TLeituraArquivo::abre(escreve("doc.xml", bytes), 7);
        ASSERT_TRUE(leitura);
        const TResultadoValidacao r = VerificaLeituraXML(*leitura);
        EXPECT_EQ(r.valido, esperado.valido);
        EXPECT_EQ(r.linha, esperado.linha);
        EXPECT_EQ(r.coluna, esperado.coluna);
        EXPECT_EQ(r.causa, esperado.causa);
        EXPECT_EQ(r.textoLinha, esperado.textoLinha);
        // Whether the check stopped at an error or ran to the end, the bytes the reading collected
        // must be the file unchanged once it has finished.
        leitura->aguardaFim();
        EXPECT_EQ(QByteArray(leitura->bytes().constData(), leitura->lidos()), bytes);
    }
    // Opening a file that does not exist gives an empty handle rather than throwing.
    EXPECT_FALSE(TLeituraArquivo::abre(QDir(pasta.path()).filePath("sumiu.xml")));
}

// A reference maps to the first matching row of the viewer's table (0 when none matches), its
// subfolder and the schema name. arquivo(base) builds base/subpasta/nome.XSD. Case is ignored and
// a "file:" prefix is accepted. The reference's own year is kept, as in 2019 and 2024.
// Complementary reconciliations use the monthly schema. Balances sit one level deeper, under
// xsd/balancos.
TEST(EsquemaVisualizador, FirstMatchingRowGivesTheSubFolderAndTheSchema) {
    MontaNomesSchemas(2023);
    struct Caso {
        const char* nome;
        const char* referencia;
        int linha;
        const char* subpasta;
        QString esquema;
    };
    const Caso casos[] = {
        {"registers", "../cadcontabeis/ZELTRA_CADASTROSCONTABEIS_2023_A.XSD", 1, "cadcontabeis",
         "ZELTRA_CADASTROSCONTABEIS_2023_A"},
        {"month 13 current accounts before the plain ones",
         "../dadoscontabeis/zeltra_contascorrentes_13_2023_a.xsd", 2, "dadoscontabeis",
         "ZELTRA_CONTASCORRENTES_13_2023_A"},
        {"plain current accounts", "../dadoscontabeis/ZELTRA_CONTASCORRENTES_2023_A.XSD", 4, "dadoscontabeis",
         "ZELTRA_CONTASCORRENTES_2023_A"},
        {"month 14 trial balance", "../dadoscontabeis/ZELTRA_CONTASCONTABEIS_14_2023_A.XSD", 6,
         "dadoscontabeis", "ZELTRA_CONTASCONTABEIS_14_2023_A"},
        {"planning register with goals before the plain one",
         "../pecasplanejamento/ZELTRA_CADASTRO_PLANEJAMENTO_INCLUIR_ODS_2019_A.XSD", 17, "pecasplanejamento",
         "ZELTRA_CADASTRO_PLANEJAMENTO_INCLUIR_ODS_2019_A"},
        {"plain planning register", "../pecasplanejamento/ZELTRA_CADASTRO_PLANEJAMENTO_2023_A.XSD", 18,
         "pecasplanejamento", "ZELTRA_CADASTRO_PLANEJAMENTO_2023_A"},
        {"monthly reconciliation", "../conciliacoes/ZELTRA_CONCILIACOESBANCARIASMENSAIS_2023_A.XSD", 22,
         "conciliacoes", "ZELTRA_CONCILIACOESBANCARIASMENSAIS_2023_A"},
        {"complementary reconciliation takes the monthly schema",
         "../conciliacoes/ZELTRA_CONCILIACOESBANCARIASCOMPLEMENTARES_2023_A.XSD", 22, "conciliacoes",
         "ZELTRA_CONCILIACOESBANCARIASMENSAIS_2023_A"},
        {"balance sheets have the extra level", "../balancos/ZELTRA_BALANCOS_2024_A.XSD", 23, "xsd/balancos",
         "ZELTRA_BALANCOS_2024_A"},
        {"procurement without registry, second kind", "file:../licitacao2/ZELTRA4_LIC_REG_NAO2_2023_A.XSD",
         28, "licitacao2", "ZELTRA4_LIC_REG_NAO2_2023_A"},
        {"payment", "file:../pagamento/ZELTRA4_PAGAMENTO_2023_A.XSD", 36, "pagamento",
         "ZELTRA4_PAGAMENTO_2023_A"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TEsquemaVisualizador e = EsquemaDoVisualizador(QString::fromLatin1(c.referencia));
        EXPECT_EQ(e.linha, c.linha);
        EXPECT_EQ(e.subpasta, QLatin1String(c.subpasta));
        EXPECT_EQ(e.nome, c.esquema);
        EXPECT_EQ(e.arquivo("/xsd"), "/xsd/" + QLatin1String(c.subpasta) + "/" + c.esquema + ".XSD");
    }
    // A folder that is in no row gives row 0 and an empty name. arquivo is not meaningful for such
    // a result.
    const TEsquemaVisualizador nenhum = EsquemaDoVisualizador("../outros/QUALQUER_2023_A.XSD");
    EXPECT_EQ(nenhum.linha, 0);
    EXPECT_TRUE(nenhum.nome.isEmpty());
}

TEST(EsquemaVisualizador, TextStatusAndDecodingNeverThrow) {
    struct Caso {
        const char* nome;
        QString texto;
        bool valido;
        int linha;
    };
    const Caso casos[] = {
        {"well-formed with a Latin-1 declaration already decoded",
         QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>Prestação</a>\n"), true, 0},
        {"unclosed element", QStringLiteral("<?xml version=\"1.0\"?>\n<a>\n  <b>x</a>\n"), false, 3},
        {"empty text", QString(), false, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TResultadoValidacao r = VerificaTextoXML(c.texto);
        EXPECT_EQ(r.valido, c.valido) << r.causa.toStdString();
        EXPECT_EQ(r.linha, c.linha);
        EXPECT_EQ(r.causa.isEmpty(), c.valido);
    }
    EXPECT_EQ(LeTextoXML(QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>Presta\xe7\xe3o</a>")),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>Prestação</a>"));
    EXPECT_EQ(
        LeTextoXML(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>Prestação</a>").toUtf8()),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>Prestação</a>"));
}

} // namespace
