#pragma once
// What the document tests share: a throwaway program folder without settings, the bytes a tree
// becomes once saved through the common writer, the golden files and the test schemas.
#include "bindings/TXMLDocument.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class DocumentoTeste : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Saved with GravaArquivoXML for the writer kind ("", "_13", "_14").
    QByteArray Salva(const TXMLDocument& doc, const QString& tipo = {});
    QTemporaryDir pasta;
};

// Empty when equal; otherwise says where the bytes written were left for comparison.
QString ComparaComOriginal(const QByteArray& bytes, const QString& original);
// The schema's complaints, one a line; empty when the document is valid.
QString ValidaContraXSD(const QByteArray& bytes, const QString& xsd);
