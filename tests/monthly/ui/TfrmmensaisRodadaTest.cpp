// Runs started from the monthly screen on the demo municipality (exercise 2024), with scripted answers.
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Relogio.h"
#include "monthly/TdmMensais.h"
#include "tests/monthly/ui/FixtureTelaMensal.h"
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {

class RodadaTela : public FixtureTelaMensal {
public:
    void SetUp() override {
        FixtureTelaMensal::SetUp();
        ASSERT_TRUE(programa.isValid());
        ASSERT_TRUE(saida.isValid());
        DefinePastaPrograma(programa.path());
        QDir().mkpath(principal.pasta() + "/DADOS");
        QFile ini(programa.path() + "/ZELTRA.INI");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[98765432/0001-98]\r\nDIR2024=" + saida.path().toUtf8() +
                   "/\r\nSIAFI_CODIGO=12345678901234567890123456789" + "4321" + "\r\n"));
        ini.close();
        vCNPJCliente = "98765432/0001-98";
        DefineRelogio([] { return QDateTime(QDate(2025, 2, 3), QTime(10, 0)); });
        // Only the registers are offered besides the trial balance.
        FasesMensais() = TFasesMensais{};
        FasesMensais().cadastros = [this](TdmMensais& m, const QString& reenvio) {
            cadastrosRodou = true;
            m.alteraLabel("CADASTROS-CONTABEIS");
            m.Insere("Cadastros");
            m.alteraStatusXML(eslConcluida);
            Q_UNUSED(reenvio);
        };
    }
    void TearDown() override {
        DefineRelogio({});
        DefinePastaPrograma({});
        FixtureTelaMensal::TearDown();
    }
    QTemporaryDir programa, saida;
    bool cadastrosRodou = false;
};

TEST_F(RodadaTela, ARunFromTheScreenGeneratesAndReports) {
    abre(2024);
    tipo(0);
    mes(1);
    marca(0);
    w<QPushButton>("btngerar")->click();
    EXPECT_TRUE(cadastrosRodou);
    EXPECT_TRUE(mensageiro.textos().contains("Arquivos gerados com sucesso!"))
        << mensageiro.textos().join("\n").toStdString();
    EXPECT_EQ(w<QPlainTextEdit>("Memo1")->toPlainText(), QString());
    EXPECT_GE(w<QTreeWidget>("lstArqs")->topLevelItemCount(), 1);
    EXPECT_TRUE(visivel("btngerar"));
    EXPECT_EQ(tela->dmMensais()->ENTIDADE, "1");
    EXPECT_EQ(tela->dmMensais()->ComboMesIndex, 0);
    EXPECT_TRUE(tela->dmMensais()->ckCadContabeisChecked);
    EXPECT_FALSE(tela->dmMensais()->ckContaContabilChecked);
}

TEST_F(RodadaTela, TheCancelButtonStopsARun) {
    abre(2024);
    tipo(0);
    mes(1);
    marca(0);
    // The click reaches the screen while the run lets it process its messages.
    QTimer::singleShot(0, tela.get(), [this] { w<QPushButton>("BtnCancelar")->click(); });
    w<QPushButton>("btngerar")->click();
    EXPECT_TRUE(mensageiro.textos().contains("Operação cancelada pelo usuário!"))
        << mensageiro.textos().join("\n").toStdString();
    EXPECT_TRUE(visivel("btngerar"));
    EXPECT_EQ(w<QPushButton>("btngerar")->property("tag").toInt(), 0);
}

TEST_F(RodadaTela, WithoutAnEntityNothingRuns) {
    abre(2024);
    tipo(0);
    mes(1);
    marca(0);
    w<QLineEdit>("editempresa")->clear();
    tela->EditempresaExit();
    w<QPushButton>("btngerar")->click();
    EXPECT_FALSE(cadastrosRodou);
    EXPECT_TRUE(mensageiro.textos().contains("Selecione a Entidade para Gerar o Movimento Isolado!!!"));
}

} // namespace
