// The screen's run of the execution lines on the demo: in list order, each generator after the previous
// one's statuses are committed, so the payments whose fiscal documents go in the same run go too.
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
    EXPECT_EQ(bytes("ZELTRA4_PAGAMENTO_LT1.XML").count("<ns1:ArrayPagamento>"), 3);
    EXPECT_EQ(coluna("SELECT PKEMP || ENVIOU_TCE FROM DESSUB WHERE PKEMP > 9000 ORDER BY PKEMP"),
              QStringList({"9102X", "9103S", "9104S"}));
    EXPECT_EQ(canal.roteiro.textos().last(), QStringLiteral("Arquivo(s) Gerado(s) com Sucesso!"));
}

} // namespace
