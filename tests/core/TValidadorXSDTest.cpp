// The schema validator and the choice of the court's schema for a document.
#include "core/TValidadorXSD.h"
#include "core/Globais.h"
#include "tests/support/BancoTeste.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ValidadorXSD : public ::testing::Test {
protected:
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
        const QString arquivo = escreve("mau.xml", c.conteudo);
        const TResultadoValidacao r = ValidaXMLComEsquema(arquivo, esquema);
        EXPECT_FALSE(r.valido);
        EXPECT_GT(r.linha, 0);
        EXPECT_TRUE(r.causa.contains(QLatin1String(c.causa))) << r.causa.toStdString();
        EXPECT_TRUE(r.textoLinha.contains(QLatin1String(c.linha))) << r.textoLinha.toStdString();
        EXPECT_TRUE(r.mensagem().startsWith("Arquivo inválido! \rLINHA:" + QString::number(r.linha) + "\r"));
        EXPECT_TRUE(r.mensagem().contains("CAUSA DO ERRO:"));
    }
    const TResultadoValidacao semEsquema =
        ValidaXMLComEsquema(escreve("ok.xml", valido), QDir(pasta.path()).filePath("falta.xsd"));
    EXPECT_FALSE(semEsquema.valido);
    EXPECT_TRUE(semEsquema.causa.contains("falta.xsd"));
}

TEST_F(ValidadorXSD, SchemaChoiceFollowsTheReference) {
    MontaNomesSchemas(2024);
    const QString xsd = QDir(pasta.path()).filePath("XSD");
    const QString atual = escreve("XSD/dadoscontabeis/zeltra_contascorrentes_2024_a.xsd", "x");
    const QString anterior14 = escreve("XSD/dadoscontabeis/ZELTRA_CONTASCORRENTES_14_2023_A.XSD", "x");
    const QString declarado = escreve("docs/esquemas/Proprio.XSD", "x");
    const QString documento = QDir(pasta.path()).filePath("docs/entrada");
    QDir().mkpath(documento);
    struct Caso {
        const char* nome;
        QString referencia;
        bool anterior;
        QString esperado;
    };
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
        EXPECT_EQ(
            QDir::cleanPath(EscolheEsquemaXSD(c.referencia, documento, xsd, c.anterior, 2024, &procurado)),
            QDir::cleanPath(c.esperado));
        EXPECT_FALSE(procurado.isEmpty());
    }
    QString procurado;
    EscolheEsquemaXSD("ZELTRA_CONTASCONTABEIS_2024_A.XSD", documento, xsd, false, 2024, &procurado);
    EXPECT_TRUE(procurado.endsWith("dadoscontabeis/ZELTRA_CONTASCONTABEIS_2024_A.XSD"))
        << procurado.toStdString();
}

TEST_F(ValidadorXSD, ReferenceIsTheSchemaLocationOfTheRoot) {
    const QString com = escreve("a.xml", "<R xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                         "xsi:schemaLocation=\"urn:x  ../y/Z.XSD\"/>");
    EXPECT_EQ(ReferenciaEsquema(com), "../y/Z.XSD");
    EXPECT_EQ(ReferenciaEsquema(escreve("b.xml", "<R/>")), QString());
    EXPECT_EQ(ReferenciaEsquema(escreve("c.xml", "<R>")), QString());
}

} // namespace
