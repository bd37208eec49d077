// The report rows of a document: one per record, with its element name, key values, account, entity
// and balances.
#include "core/CarregaXMLRelatorio.h"
#include "core/TClientDataSet.h"
#include "tests/support/BancoTeste.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Collects one field from every record, walking from first to eof, so it leaves the cursor past
// the last record.
QStringList coluna(TClientDataSet& qrb, const QString& campo) {
    QStringList valores;
    for (qrb.first(); !qrb.eof(); qrb.next())
        valores << qrb.asString(campo);
    return valores;
}

TEST(CarregaXMLRelatorio, CurrentAccountsGiveOneRowPerRecordWithBalances) {
    TClientDataSet qrb;
    // The current-accounts file gives 9 rows; the first holds every balance field, and CAMPOS
    // joins key name and value pairs with " | ".
    ASSERT_TRUE(CarregaXMLRelatorio(DadosTeste("bindings/contascorrentes.xml"), qrb));
    ASSERT_EQ(qrb.recordCount(), 9);
    qrb.first();
    EXPECT_EQ(qrb.asString("TAG"), "DisponibilidadeFinanceira");
    EXPECT_EQ(qrb.asString("CONTA"), "821110100");
    EXPECT_EQ(qrb.asString("ENTIDADE"), "12");
    EXPECT_EQ(qrb.asString("MES"), "03");
    EXPECT_EQ(qrb.asString("CAMPOS"), "FonteRecursos: 01 | CodigoAplicacao: 1100000");
    EXPECT_EQ(qrb.asValor("SALDOINICIAL"), TValor::deEscalado(10, 0));
    EXPECT_EQ(qrb.asString("NATINICIAL"), "D");
    EXPECT_EQ(qrb.asValor("CREDI"), TValor::deEscalado(5, 0));
    EXPECT_EQ(qrb.asValor("DEBIT"), TValor::deEscalado(1, 0));
    EXPECT_EQ(qrb.asValor("SALDOATUAL"), TValor::deEscalado(14, 0));
    EXPECT_EQ(qrb.asString("NATFINAL"), "C");
    // The second record is another element kind, with a single key value and CORRENTE 2.
    qrb.next();
    EXPECT_EQ(qrb.asString("TAG"), "CredorFornecedor");
    EXPECT_EQ(qrb.asString("CAMPOS"), "Numero: 12345678909");
    EXPECT_EQ(qrb.asInteger("CORRENTE"), 2);
}

TEST(CarregaXMLRelatorio, TrialBalanceRecordsAreTheRootsChildren) {
    // Three trial balance files; in each, every row is a MovimentoMensal with a non-empty account,
    // and the first has a balance.
    for (const char* arquivo :
         {"bindings/balancete.xml", "bindings/balancete_13.xml", "bindings/balancete_14.xml"}) {
        SCOPED_TRACE(arquivo);
        TClientDataSet qrb;
        ASSERT_TRUE(CarregaXMLRelatorio(DadosTeste(arquivo), qrb));
        ASSERT_GT(qrb.recordCount(), 0);
        for (const QString& tag : coluna(qrb, "TAG"))
            EXPECT_EQ(tag, "MovimentoMensal");
        for (const QString& conta : coluna(qrb, "CONTA"))
            EXPECT_FALSE(conta.isEmpty());
        qrb.first();
        EXPECT_FALSE(qrb.fieldByName("SALDOATUAL").isNull());
    }
}

TEST(CarregaXMLRelatorio, RegistersCarryTagAndKeyValues) {
    TClientDataSet qrb;
    ASSERT_TRUE(CarregaXMLRelatorio(DadosTeste("bindings/cadastroscontabeis.xml"), qrb));
    // Register rows carry tag and key values but no balance, so SALDOATUAL is null.
    ASSERT_EQ(qrb.recordCount(), 9);
    qrb.first();
    EXPECT_EQ(qrb.asString("TAG"), "CredorFornecedorDevedor");
    EXPECT_TRUE(qrb.asString("CAMPOS").contains("12345678000199"));
    EXPECT_TRUE(qrb.fieldByName("SALDOATUAL").isNull());
}

TEST(CarregaXMLRelatorio, IllFormedOrMissingFilesReportFalse) {
    QTemporaryDir pasta;
    const QString quebrado = QDir(pasta.path()).filePath("quebrado.xml");
    QFile f(quebrado);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Element B is never closed, so the document is ill-formed and loading fails.
    f.write("<?xml version=\"1.0\"?><Raiz><Lista><A><ContaContabil>1</ContaContabil></A><B></Lista>");
    f.close();
    TClientDataSet qrb;
    EXPECT_FALSE(CarregaXMLRelatorio(quebrado, qrb));
    TClientDataSet vazio;
    // A missing file also fails, yet the dataset is left active with no records.
    EXPECT_FALSE(CarregaXMLRelatorio(QDir(pasta.path()).filePath("nenhum.xml"), vazio));
    EXPECT_TRUE(vazio.active());
    EXPECT_EQ(vazio.recordCount(), 0);
}

} // namespace
