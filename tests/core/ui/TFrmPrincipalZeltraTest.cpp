/*
 * Tests the main window TFrmPrincipalZeltra and the settings screen TFrmConfiguracao. The main
 * window hosts one working screen at a time in its QMdiArea named AreaTelas. A screen opens
 * through AbreTela, a fixed button, or a factory registered per button name with the static
 * RegistraTela. The fixture's TearDown clears the BTNMOVIMENTOS registration, because a
 * registration outlives the window. TelaTeste counts live screens through a shared int and can
 * refuse to close, so tests can see when a replaced screen is destroyed or kept. Settings tests
 * point the program folder at a temporary directory holding a QORN.INI with ANO=2024, read the
 * file back to see what reached disk, then reset the folder.
 */
#include "core/ui/TFrmPrincipalZeltra.h"
#include "core/Configuracao.h"
#include "core/TIniFile.h"
#include "core/ui/TFrmConfiguracao.h"
#include "tests/core/ui/DMTelaTeste.h"
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// A working screen that remembers its own end and may refuse to close.
class TelaTeste : public QWidget {
public:
    // Each instance adds one to *vivas and its destructor takes one away, so *vivas is the number
    // alive. The int must outlive every screen built on it.
    explicit TelaTeste(int* vivas, bool recusa = false) : recusa_(recusa), vivas_(vivas) { ++*vivas_; }
    ~TelaTeste() override { --*vivas_; }
    // This member is public so a test can let a refusing screen close again before the window is
    // torn down.
    bool recusa_;

protected:
    // Ignoring the event keeps the screen open. Otherwise the event stays accepted, as QWidget
    // leaves it.
    void closeEvent(QCloseEvent* e) override {
        if (recusa_)
            e->ignore();
    }

private:
    int* vivas_;
};

class PrincipalTest : public DMTelaTeste {
protected:
    void TearDown() override {
        // RegistraTela is static, so a factory registered in one test would reach later windows
        // unless it is cleared here.
        TFrmPrincipalZeltra::RegistraTela("BTNMOVIMENTOS", nullptr);
        DMTelaTeste::TearDown();
    }
    int subjanelas(TFrmPrincipalZeltra& j) {
        // Counts sub-windows in AreaTelas. A count of 1 after a replacement shows that the old
        // sub-window did not linger.
        return int(j.findChild<QMdiArea*>("AreaTelas")->subWindowList().size());
    }
    // The program folder becomes `pasta`, with the settings of exercise 2024.
    void configuracao2024(const QTemporaryDir& pasta) {
        // The settings file is written into the temporary folder, after which the folder stands in
        // as the program folder.
        DefinePastaPrograma(pasta.path());
        QFile qorn(pasta.filePath("QORN.INI"));
        ASSERT_TRUE(qorn.open(QIODevice::WriteOnly));
        // The file uses \r\n line ends. ANO=2024 is the value each settings test compares against.
        qorn.write("[QORN]\r\nANO=2024\r\n[CAMINHOS]\r\nB=BANCO\r\n");
    }
};

// Opening a screen closes and destroys the one shown before, and the configuration button replaces
// it the same way.
TEST_F(PrincipalTest, OneWorkingScreenAtATime) {
    int vivas = 0;
    TFrmPrincipalZeltra janela({});
    // A QPointer becomes null when its widget is deleted, so isNull proves the first screen was
    // freed, not just hidden.
    QPointer<QWidget> primeira = new TelaTeste(&vivas);
    janela.AbreTela(primeira);
    EXPECT_EQ(janela.telaAtual(), primeira.data());
    QPointer<QWidget> segunda = new TelaTeste(&vivas);
    janela.AbreTela(segunda);
    EXPECT_TRUE(primeira.isNull()) << "the screen shown before is freed";
    // A count of 1 means the first TelaTeste ran its destructor and the second is alive.
    EXPECT_EQ(vivas, 1);
    EXPECT_EQ(subjanelas(janela), 1);
    EXPECT_EQ(janela.telaAtual(), segunda.data());

    // The configuration button replaces it too.
    janela.botao("BTNCONFIG")->click();
    // The settings screen replaced the second TelaTeste in the one sub-window.
    EXPECT_TRUE(segunda.isNull());
    EXPECT_NE(qobject_cast<TFrmConfiguracao*>(janela.telaAtual()), nullptr);
    EXPECT_EQ(subjanelas(janela), 1);
}

// A screen that ignores its close event stays current. The new screen is destroyed instead of
// shown: vivas counts it up and back down to 1.
TEST_F(PrincipalTest, AScreenThatKeepsItselfOpenIsNotReplaced) {
    int vivas = 0;
    TFrmPrincipalZeltra janela({});
    auto* teimosa = new TelaTeste(&vivas, true);
    janela.AbreTela(teimosa);
    janela.AbreTela(new TelaTeste(&vivas));
    EXPECT_EQ(janela.telaAtual(), teimosa);
    EXPECT_EQ(vivas, 1) << "the new screen was not kept";
    // The refusal is lifted so the window's own destruction can close the screen.
    teimosa->recusa_ = false;
}

// Buttons whose screens have no factory are disabled. With the compras option, the listed buttons
// are disabled even though BTNMOVIMENTOS has a factory, and only BTNCONFIG stays enabled.
TEST_F(PrincipalTest, ScreensNotBuiltYetHaveTheirButtonsDisabled) {
    int vivas = 0;
    // The factory is registered before the window is built. Clicking BTNMOVIMENTOS below creates
    // one TelaTeste through it, making vivas 1.
    TFrmPrincipalZeltra::RegistraTela("BTNMOVIMENTOS", [&vivas](QWidget*) { return new TelaTeste(&vivas); });
    TFrmPrincipalZeltra janela({});
    EXPECT_TRUE(janela.botao("BTNCONFIG")->isEnabled());
    EXPECT_TRUE(janela.botao("BTNMOVIMENTOS")->isEnabled());
    EXPECT_FALSE(janela.botao("BTNPLANEJAMENTO")->isEnabled());
    EXPECT_FALSE(janela.botao("BTNLICITACAO")->isEnabled());
    EXPECT_FALSE(janela.botao("BTNXML")->isEnabled());
    EXPECT_TRUE(janela.botao("BTNANUAL")->isEnabled());
    janela.botao("BTNMOVIMENTOS")->click();
    EXPECT_EQ(vivas, 1);

    TFrmPrincipalZeltra::Opcoes compras;
    compras.compras = true;
    TFrmPrincipalZeltra deCompras(compras);
    for (const char* b : {"BTNPLANEJAMENTO", "BTNMOVIMENTOS", "BTNANUAL", "BTNPORTAL"})
        EXPECT_FALSE(deCompras.botao(b)->isEnabled()) << b;
    EXPECT_TRUE(deCompras.botao("BTNCONFIG")->isEnabled());
}

// BTNANUAL shows one warning box with the fixed notice and opens no screen, so telaAtual stays
// null.
TEST_F(PrincipalTest, AnnualButtonOnlyShowsTheNotice) {
    TFrmPrincipalZeltra janela({});
    janela.botao("BTNANUAL")->click();
    ASSERT_EQ(mensageiro.mostradas().size(), 1u);
    EXPECT_EQ(mensageiro.mostradas()[0].titulo, "Atenção");
    EXPECT_EQ(mensageiro.mostradas()[0].texto,
              QStringLiteral("Esta versão ainda não está revisada para os layouts Anuais de 2023! "
                             "Verifique se já existem novas atualizações!"));
    EXPECT_EQ(janela.telaAtual(), nullptr);
}

// aoExibir runs on the first show only. When it returns false, the window does not stay visible.
TEST_F(PrincipalTest, StartStepRunsOnceWhenFirstShown) {
    bool chamado = false;
    TFrmPrincipalZeltra::Opcoes opcoes;
    opcoes.aoExibir = [&chamado] {
        chamado = true;
        return true;
    };
    TFrmPrincipalZeltra janela(opcoes);
    janela.show();
    // The check comes only after processEvents, so the step is allowed to run from queued events
    // rather than inside show.
    QApplication::processEvents();
    EXPECT_TRUE(chamado);
    janela.hide();
    janela.show();
    // chamado is cleared before the events of the second show are processed, so any call they made
    // would show up as true.
    chamado = false;
    QApplication::processEvents();
    EXPECT_FALSE(chamado) << "only on the first showing";

    TFrmPrincipalZeltra::Opcoes recusa;
    recusa.aoExibir = [] { return false; };
    TFrmPrincipalZeltra semPassagem(recusa);
    semPassagem.show();
    QApplication::processEvents();
    EXPECT_FALSE(semPassagem.isVisible()) << "a failed hand-off leaves no main window";
}

// alteraCodigo takes a grid constant, a row and the new text, and checks the text before keeping
// it in memory. gravaCodigos writes the kept codes and adds one ALTEROU audit row per code, under
// user CONTADOR.
TEST_F(PrincipalTest, CourtCodeEditsOnTheScreenWriteAuditRows) {
    TFrmConfiguracao tela(*dm);
    ASSERT_TRUE(tela.alteraCodigo(TFrmConfiguracao::kEntidades, 1, "202")); // entity 2
    // "1O1" holds the letter O, so it is refused and counts toward neither the saved codes nor the
    // audit rows.
    EXPECT_FALSE(tela.alteraCodigo(TFrmConfiguracao::kEntidades, 0, "1O1")) << "a letter in an entity code";
    ASSERT_TRUE(tela.alteraCodigo(TFrmConfiguracao::kUnidades, 0, "01099"));
    // Accepted edits stay pending until gravaCodigos. The empty LOG_DB proves it.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LOG_DB"), 0) << "nothing written before saving";
    EXPECT_TRUE(tela.gravaCodigos());
    EXPECT_EQ(conta("SELECT CODZELTRA FROM TABEMPRESA WHERE EMPRESA = 2"), 202);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABUNIDADE WHERE CODZELTRA = '01099'"), 1);
    // Two codes were accepted, so there are two audit rows; the refused edit wrote nothing.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LOG_DB WHERE ACAO = 'ALTEROU' AND USUARIO = 'CONTADOR'"), 2);
}

// Leaving the settings with a value typed and not saved asks first: save, leave without saving, or stay.
TEST_F(PrincipalTest, LeavingTheSettingsWithAnUnsavedValueAsks) {
    // Each case gives the year typed, the answer to the save question, whether close succeeds, and
    // the year left in QORN.INI. For example, Yes with "20x4" tries to save, the save is refused,
    // close returns false and the file keeps 2024.
    const struct {
        const char* caso;
        const char* ano;
        int resposta;
        bool fecha;
        const char* gravado;
    } casos[] = {
        {"Sim saves and leaves", "2025", mrYes, true, "2025"},
        {"Não leaves without saving", "2025", mrNo, true, "2024"},
        {"Cancelar stays", "2025", mrCancel, false, "2024"},
        {"Sim with a refused value stays", "20x4", mrYes, false, "2024"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case gets a new folder and file, so a year saved by one case cannot reach the next.
        QTemporaryDir pasta;
        configuracao2024(pasta);
        mensageiro.limpa();
        {
            // An untouched screen closes without a box. Its scope ends before the edited screen is
            // built.
            TFrmConfiguracao tela(*dm);
            EXPECT_TRUE(tela.close()) << "nothing typed: leaves without a question";
            EXPECT_TRUE(mensageiro.mostradas().empty());
        }
        TFrmConfiguracao tela(*dm);
        tela.findChild<QLineEdit*>("Cfg_ANO")->setText(QString::fromLatin1(c.ano));
        // The answer is queued before close because the question is asked inside close.
        mensageiro.responde(c.resposta);
        EXPECT_EQ(tela.close(), c.fecha);
        ASSERT_FALSE(mensageiro.mostradas().empty());
        EXPECT_EQ(mensageiro.mostradas()[0].texto,
                  "Existem configurações alteradas e não gravadas.\rDeseja gravá-las antes de sair?");
        // The INI is read back from disk, so only a value the save actually wrote changes the
        // result.
        EXPECT_EQ(TIniFile(pasta.filePath("QORN.INI")).ReadString("QORN", "ANO", {}), c.gravado);
        // The program folder is reset before the temporary folder is deleted at the end of the
        // iteration.
        DefinePastaPrograma({});
    }
}

// Closing with a pending code asks. Cancel keeps the screen open, and Yes saves the code and then
// closes.
TEST_F(PrincipalTest, ClosingWithPendingCodesAsks) {
    TFrmConfiguracao tela(*dm);
    // Row 0 of the entities grid is entity 1, whose code the Yes answer stores as 555.
    tela.alteraCodigo(TFrmConfiguracao::kEntidades, 0, "555");
    mensageiro.responde(mrCancel);
    EXPECT_FALSE(tela.close()) << "Cancel keeps the screen open";
    mensageiro.responde(mrYes);
    EXPECT_TRUE(tela.close());
    EXPECT_EQ(conta("SELECT CODZELTRA FROM TABEMPRESA WHERE EMPRESA = 1"), 555);
}

} // namespace

namespace {

// With an empty program folder, both buttons report a missing setting. After values are written
// that fail their checks, the collector reports it could not run and the portal reports a bad
// address.
TEST_F(PrincipalTest, CollectorAndPortalComeFromTheSettings) {
    QTemporaryDir pasta;
    DefinePastaPrograma(pasta.path());
    TFrmPrincipalZeltra janela({});
    janela.botao("BTNCOLETOR")->click();
    janela.botao("BTNPORTAL")->click();
    ASSERT_EQ(mensageiro.mostradas().size(), 2u);
    EXPECT_TRUE(
        mensageiro.mostradas()[0].texto.startsWith(QStringLiteral("Programa coletor não configurado")));
    EXPECT_TRUE(
        mensageiro.mostradas()[1].texto.startsWith(QStringLiteral("Endereço do portal do Tribunal não")));
    mensageiro.limpa();
    // A value that is not a program is refused, never handed to a shell.
    GravaValorZeltra("PATH", "COLETOR", pasta.filePath("coletor; rm -rf x"));
    GravaValorZeltra("PATH", "PORTAL", "file:///etc/passwd");
    // The same window now gives different messages, so each click reads the PATH values afresh.
    janela.botao("BTNCOLETOR")->click();
    janela.botao("BTNPORTAL")->click();
    ASSERT_EQ(mensageiro.mostradas().size(), 2u);
    EXPECT_TRUE(mensageiro.mostradas()[0].texto.startsWith(QStringLiteral("Não foi possível executar")));
    EXPECT_TRUE(
        mensageiro.mostradas()[1].texto.startsWith(QStringLiteral("Endereço do portal do Tribunal não")));
    DefinePastaPrograma({});
}

// The screen only shows what the settings logic answers: a refusal writes nothing.
TEST_F(PrincipalTest, TheSettingsScreenRefusesAYearTheNextStartCannotRead) {
    // An invalid year shows a warning and writes nothing. A valid year is saved with a count of
    // one change. An invalid organ code is refused with its own message and leaves nothing
    // pending.
    QTemporaryDir pasta;
    configuracao2024(pasta);
    TFrmConfiguracao tela(*dm);
    auto* ano = tela.findChild<QLineEdit*>("Cfg_ANO");
    ASSERT_NE(ano, nullptr);
    ano->setText("20x4");
    // The save button checks the year before writing, so the refusal comes with a single box and
    // the file still reads 2024.
    tela.findChild<QPushButton*>("BtnGravarConfig")->click();
    ASSERT_EQ(mensageiro.mostradas().size(), 1u);
    EXPECT_EQ(mensageiro.mostradas()[0].texto,
              "O ano do exercício deve ser um número de quatro dígitos: \"20x4\".\rNenhuma configuração foi "
              "gravada.");
    EXPECT_EQ(mensageiro.mostradas()[0].tipo, mtWarning);
    EXPECT_EQ(TIniFile(pasta.filePath("QORN.INI")).ReadString("QORN", "ANO", {}), "2024");

    mensageiro.limpa();
    ano->setText("2025");
    tela.findChild<QPushButton*>("BtnGravarConfig")->click();
    ASSERT_EQ(mensageiro.mostradas().size(), 1u);
    EXPECT_EQ(mensageiro.mostradas()[0].texto,
              "Configurações gravadas com sucesso (1 alteração(ões)).\rO novo ano do exercício (2025) vale a "
              "partir do próximo início do Zeltra.");
    EXPECT_EQ(TIniFile(pasta.filePath("QORN.INI")).ReadString("QORN", "ANO", {}), "2025");

    mensageiro.limpa();
    // The text is refused, so codigos().pendente() stays false and a later save has nothing to
    // write.
    EXPECT_FALSE(tela.alteraCodigo(TFrmConfiguracao::kOrgaos, 0, "4X'"));
    ASSERT_EQ(mensageiro.mostradas().size(), 1u);
    EXPECT_EQ(mensageiro.mostradas()[0].texto,
              "O código do órgão no Tribunal deve ser um número inteiro: \"4X'\".");
    EXPECT_FALSE(tela.codigos().pendente());
    DefinePastaPrograma({});
}

} // namespace
