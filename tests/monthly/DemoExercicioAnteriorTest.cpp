// The demo municipality one exercise earlier (2023), where the monthly screen offers every document:
// one run of March writes the registers, the trial balance and the bank reconciliation, all valid.
#include "core/Configuracao.h"
#include "core/Relogio.h"
#include "monthly/IFasesMensais.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/monthly/FixtureMensal.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Fixture on DEMO2023.FDB for exercise 2023. It adds a temporary program folder with ZELTRA.INI,
// an output folder and a fixed clock.
class DemoExercicioAnterior : public FixtureMensal {
protected:
    DemoExercicioAnterior() : FixtureMensal("DEMO2023.FDB", 2023) {}
    void SetUp() override {
        FixtureMensal::SetUp();
        DefinePastaPrograma(programa.path());
        QDir().mkpath(principal.pasta() + "/DADOS");
        QFile ini(programa.path() + "/ZELTRA.INI");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The section name matches the CNPJ_CLI set in the test, and the key DIR2023 matches the
        // exercise. The output folder ends with "/".
        ini.write("[98765432/0001-98]\r\nDIR2023=" + (saida.path() + "/").toUtf8() +
                  "\r\nSIAFI_CODIGO=123456789012345678901234567894321\r\n");
        ini.close();
        // The clock is fixed at a day in 2024, after the 2023 exercise has closed.
        DefineRelogio([] { return QDateTime(QDate(2024, 2, 3), QTime(10, 0)); });
        // The phases are reset in both SetUp and TearDown, so a test's overrides never reach the
        // next test.
        FasesMensais() = TFasesMensais{};
    }
    void TearDown() override {
        FasesMensais() = TFasesMensais{};
        DefineRelogio({});
        DefinePastaPrograma({});
        FixtureMensal::TearDown();
    }
    QByteArray le(const QString& nome) const {
        QFile f(saida.path() + "/" + nome);
        // A missing file reads as an empty array, so the assertion below fails and lists the files
        // that were actually written.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir programa;
    QTemporaryDir saida;
};

TEST_F(DemoExercicioAnterior, MarchWritesRegistersTrialBalanceAndReconciliation) {
    // Only the registers and reconciliation phases are replaced, each with a lambda that calls the
    // module's own method.
    FasesMensais().cadastros = [](TdmMensais& m, const QString& reenvio) { m.cadastros(reenvio); };
    FasesMensais().conciliacao = [](TdmMensais& m, const QString& fim) { m.Conciliacao(fim); };
    EXPECT_EQ(dm->Exercicio(), "2023");
    mensais->ENTIDADE = "1";
    mensais->CNPJ_CLI = "98765432/0001-98";
    // Month index 2 is March, which shows up as "03" in the file names and in MES.
    mensais->escolhas.mesIndice = 2;
    mensais->escolhas.mesTexto = QString::fromUtf8("MARÇO");
    mensais->escolhas.tipoIndice = 0;
    mensais->escolhas.tipoTexto = "BALANCETE-ISOLADO";
    mensais->GERA_ISOLADO = true;
    mensais->gravatabela = true;
    mensais->ANOSCHEMA = "2023";
    mensais->SCHEMA_CONCILIA_MENSAL = "ZELTRA_CONCILIACOESBANCARIASMENSAIS_2023_A";
    mensais->escolhas.cadastros = true;
    mensais->escolhas.contaContabil = true;
    mensais->escolhas.conciliacao = true;
    mensais->GerarXML();

    // Comparing the joined log with "" prints every log entry when the check fails.
    EXPECT_EQ(canal.log.join("\n").toStdString(), "");
    EXPECT_TRUE(textosCanal().contains("Arquivos gerados com sucesso!"))
        << textosCanal().join("\n").toStdString();
    struct Documento {
        QString nome;
        const char* xsd;
    };
    const Documento documentos[] = {
        {QString::fromUtf8("BALANCETE-ISOLADO_2023_03_MARÇO_Cadastros-Contabeis_A.XML"),
         "bindings/xsd/cadastroscontabeis.xsd"},
        {QString::fromUtf8("BALANCETE-ISOLADO_2023_03_MARÇO_CONTA-CONTABIL_A.XML"),
         "bindings/xsd/balancete.xsd"},
        {"ZELTRA_CONCILIACAO_2023_03_ENT_1.XML", "bindings/xsd/conciliacoes.xsd"},
    };
    for (const auto& d : documentos) {
        SCOPED_TRACE(d.nome.toStdString());
        const QByteArray bytes = le(d.nome);
        ASSERT_FALSE(bytes.isEmpty()) << QDir(saida.path()).entryList(QDir::Files).join("\n").toStdString();
        EXPECT_EQ(ValidaContraXSD(bytes, d.xsd), QString());
    }
    // The run records three descriptor rows for entity 1 in March 2023.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_QORN = 1 AND MES = '03' AND EXERC = 2023")
                  .toInt(),
              3);
    // After the run, the journal of entity 1 is locked at the last day of March.
    EXPECT_EQ(valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1").toDate(), QDate(2023, 3, 31));
}

} // namespace
