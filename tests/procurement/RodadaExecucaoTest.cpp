// The screen's run of the execution lines on the demo: in list order, each generator after the previous
// one's statuses are committed, so the fiscal documents whose execution goes in the same run go too, and
// the payments of those documents.
#include "core/Configuracao.h"
#include "procurement/GeradoresLicitacao.h"
#include "procurement/TRodadaLicitacao.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/procurement/FixtureExecucao.h"

namespace {

class RodadaExecucao : public FixtureExecucao {
protected:
    void SetUp() override {
        FixtureExecucao::SetUp();
        ASSERT_TRUE(programa.isValid());
        DefinePastaPrograma(programa.path());
        vCNPJCliente = QStringLiteral("98765432/0001-98");
        QFile ini(QDir(programa.path()).filePath("ZELTRA.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[98765432/0001-98]\r\nDIR2024=" + saida.path() +
                   "\r\nSIAFI_CODIGO=123456789012345678901234567894321\r\n")
                      .toUtf8());
        ini.close();
        MontaNomesSchemas(2024);
        RegistraGeradoresExecucao();
    }
    void TearDown() override {
        GeradoresLicitacao().clear();
        DefinePastaPrograma({});
        FixtureExecucao::TearDown();
    }
    QTemporaryDir programa;
};

TEST_F(RodadaExecucao, LinesTenToThirteenWriteFourValidFilesInListOrder) {
    // A payment of liquidation 9101/1, whose execution and invoice are selected too.
    executa("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DTPAG, VAPAG, ENVIOU_TCE) VALUES (9101, 11, 1, "
            "'2024-11-25', 100.00, 'X')");
    executa("INSERT INTO ORDPAG (ORDPG, CODIF, ORDPGSEQ) VALUES (9304, 1, '000904')");
    executa("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB, VALOR) VALUES (9304, 9101, 11, 100.00)");
    TRodadaLicitacao rodada(*dm, canal);
    ASSERT_TRUE(rodada.executa({QStringLiteral("1"), {13, 12, 11, 10}}));
    EXPECT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    QStringList descricoes;
    for (const TLinhaArquivo& l : canal.linhas)
        descricoes << l.descricao;
    EXPECT_EQ(descricoes, QStringList({QString::fromUtf8("Exigência Obras"), QString::fromUtf8("Execução"),
                                       "Documento Fiscal", "Pagamento"}));
    EXPECT_EQ(arquivos(), QStringList({"ZELTRA4_DOCUMENTOFISCAL_LT2.XML", "ZELTRA4_EXECUCAO_LT1.XML",
                                       "ZELTRA4_EXIGENCIAOBRA_LT1.XML", "ZELTRA4_PAGAMENTO_LT1.XML"}));
    for (const auto& [arquivo, xsd, esquema] :
         {std::tuple{"ZELTRA4_EXIGENCIAOBRA_LT1.XML", "exigenciasobras", "ZELTRA4_EXIGENCIASOBRAS_2023_A"},
          std::tuple{"ZELTRA4_EXECUCAO_LT1.XML", "execucao", "ZELTRA4_EXECUCAO_2023_A"},
          std::tuple{"ZELTRA4_DOCUMENTOFISCAL_LT2.XML", "documentofiscal", "ZELTRA4_DOCUMENTOFISCAL_2023_A"},
          std::tuple{"ZELTRA4_PAGAMENTO_LT1.XML", "pagamento", "ZELTRA4_PAGAMENTO_2023_A"}}) {
        const QByteArray b = bytes(QLatin1String(arquivo));
        EXPECT_EQ(ValidaContraXSD(b, QStringLiteral("bindings/xsd/%1.xsd").arg(QLatin1String(xsd))),
                  QString())
            << arquivo;
        EXPECT_TRUE(b.contains(QByteArray("/") + esquema + ".XSD\"")) << arquivo;
    }
    // 9101/1's and the works' invoices; the road's liquidation has no execution, so neither its fiscal
    // documents nor its payment go.
    const QByteArray pagamentos = bytes("ZELTRA4_PAGAMENTO_LT1.XML");
    EXPECT_EQ(pagamentos.count("<ns1:ArrayPagamento>"), 2);
    EXPECT_EQ(pagamentos.count("<ns1:DocumentoFiscalNumero>1234</ns1:DocumentoFiscalNumero>"), 1);
    EXPECT_EQ(coluna("SELECT PKEMP || ENVIOU_TCE FROM DESSUB WHERE PKEMP > 9000 ORDER BY PKEMP"),
              QStringList({"9101S", "9102X", "9103S", "9104X"}));
    EXPECT_EQ(coluna("SELECT PKLIQ || COALESCE(ENVIOU_DOC_TCE, '-') FROM DESLIQ WHERE PKLIQ IN (9201, 9204) "
                     "ORDER BY PKLIQ"),
              QStringList({"9201S", "9204X"}));
    EXPECT_EQ(canal.roteiro.textos().last(), QStringLiteral("Arquivo(s) Gerado(s) com Sucesso!"));
}

} // namespace
