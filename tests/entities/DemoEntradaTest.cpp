// The demo's files of another vendor's entity (the chamber, January 2023): each is prepared, validated
// against the schemas laid out as the demo's XSD folder, loaded and removed again.
#include "core/Globais.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/entities/FixtureCarga.h"
#include <QProcess>

namespace {

class DemoEntrada : public FixtureCarga {
protected:
    DemoEntrada() : FixtureCarga("DEMO2023.FDB", 2023) {}
    QString fontes() const { return QDir(DadosTeste("../..")).absolutePath(); }
    // The schemas laid out as the demo's XSD folder.
    QString esquemas() {
        MontaNomesSchemas(2023);
        const QString xsd = QDir(pasta.path()).filePath("XSD");
        QProcess p;
        p.start(fontes() + "/scripts/esquemas-demo.sh", {fontes(), xsd, "2023"});
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return xsd;
    }
};

// The monthly registers and another entity's re-send registers name the same schema file: the demo's one
// takes what each layout has, the values of the one and their absence in the other.
TEST_F(DemoEntrada, RegistersSchemaTakesTheMonthlyAndTheResendLayouts) {
    const QString esquema = QDir(esquemas()).filePath("cadcontabeis/ZELTRA_CADASTROSCONTABEIS_2023_A.XSD");
    for (const char* documento : {"monthly/cadastros_conjunto.xml", "monthly/cadastros_normal.xml",
                                  "entities/reenvio_entidade_marco.xml"}) {
        SCOPED_TRACE(documento);
        QFile f(DadosTeste(documento));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(ValidaContraXSD(f.readAll(), QDir(DadosTeste("")).relativeFilePath(esquema)).toStdString(),
                  "");
    }
}

TEST_F(DemoEntrada, ChamberFilesLoadAndAreRemoved) {
    const QString xsd = esquemas();
    ASSERT_FALSE(HasFailure());

    struct Caso {
        const char* arquivo;
        TTipoArquivoCarga tipo;
        const char* kalvento;
        const char* tabela;
    };
    const Caso casos[] = {
        {"CAMARA_2023_JANEIRO_CADASTROS-CONTABEIS.XML", TTipoArquivoCarga::Cadastros, "N",
         "ADP_CAD_FORNECEDOR"},
        {"CAMARA_2023_01_CONTAS-CONTABEIS.XML", TTipoArquivoCarga::ContasContabeis, "N", "CONPLA_TCE_MES"},
        {"CAMARA_2023_01_CONTAS-CORRENTES.XML", TTipoArquivoCarga::ContasCorrentes, "S",
         "ADP_CCR_DISPONIBILIDADE"},
    };
    QTemporaryDir copias;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QString original = fontes() + "/db/demo/entrada/" + c.arquivo;
        const TArquivoPreparado prep = PreparaArquivoEntidade(original, copias.path(), 2023);
        ASSERT_TRUE(prep.erro.isEmpty());
        EXPECT_EQ(prep.kalvento, c.kalvento);
        bool semEsquema = false;
        EXPECT_EQ(ValidaArquivoEntidade(prep, xsd, false, 2023, {}, &semEsquema), QString());
        EXPECT_FALSE(semEsquema);
        TEscolhasCarga e;
        e.tipo = c.tipo;
        e.mes = 1;
        e.entidade = "2";
        e.usa(prep);
        const TResultadoCarga r = TCarregaXMLEntidade(*dm).Executa(e);
        ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
        const QString chave = QLatin1String(c.tabela) == "CONPLA_TCE_MES" ? "UG = 2" : "ENTIDADE_QORN = 2";
        EXPECT_GT(conta(c.tabela, chave), 0);
        EXPECT_EQ(
            valor(
                "SELECT KALVENTO FROM DESCRITOR WHERE ENTIDADE_QORN = 2 AND MES = '01' AND EXERC = 2023 AND "
                "TIPO = ?",
                {TipoDescritorCarga(c.tipo)})
                .toString(),
            c.kalvento);
        ASSERT_TRUE(exclui(c.tipo).ok);
        EXPECT_EQ(
            conta(c.tabela, chave + (QLatin1String(c.tabela) == "CONPLA_TCE_MES" ? " AND MES = 1" : "")), 0);
    }
}

} // namespace
