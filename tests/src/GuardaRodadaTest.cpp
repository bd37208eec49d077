// A run never outlives its screen, through the program's own wiring on a demo installation, offscreen:
// every run screen, each way of closing or leaving it while its run is on the stack.
#include "annual/TEscolhasAnual.h"
#include "annual/ui/TFrmAnual.h"
#include "core/AvisoRodada.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Mensagens.h"
#include "core/Relogio.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "entities/ui/TFrmReenvioEntidade.h"
#include "monthly/ui/Tfrmmensais.h"
#include "planning/TRodadaPlanejamento.h"
#include "planning/ui/Tfrminicial.h"
#include "procurement/ui/TFrmLicitacao.h"
#include "src/ProgramaZeltra.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Scripted answers: "Cancelar?" is confirmed, every other box takes its default button.
class Respostas : public TMensageiroRoteiro {
public:
    // Registers itself as the program's messenger for as long as it lives and unregisters on
    // destruction.
    Respostas() { DefineMensageiro(this); }
    ~Respostas() override { DefineMensageiro(nullptr); }
    int mostra(const TPedidoMensagem& pedido) override {
        // Scripts the answer to the cancel question before handing the box to the base class, so a
        // run that is left asks and then cancels.
        if (pedido.texto == QLatin1String("Cancelar?"))
            responde(mrYes);
        return TMensageiroRoteiro::mostra(pedido);
    }
};

class GuardaRodadaTest : public ::testing::Test {
protected:
    // Lays out a complete installation in the temporary folder: the demo database renamed for year
    // 2024, the two reference databases, and INI files with relative folders and an output folder
    // for the demo client.
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        for (const char* sub : {"BANCO", "REFERENCIA", "DADOS", "SAIDA"})
            QDir(pasta.path()).mkpath(sub);
        const QString dados = QStringLiteral(ZELTRA_TEST_DATA);
        const QString banco = pasta.filePath("BANCO/QORN2024.FDB");
        ASSERT_TRUE(QFile::copy(dados + "/DEMO.FDB", banco));
        ASSERT_TRUE(QFile::copy(dados + "/TCE_PCASP.FDB", pasta.filePath("REFERENCIA/TCE_PCASP.FDB")));
        ASSERT_TRUE(QFile::copy(dados + "/TCE.FDB", pasta.filePath("REFERENCIA/TCE.FDB")));
        // Makes the copied databases readable and writable by the owner, so the runs can open them
        // for writing.
        for (const QString& f :
             {banco, pasta.filePath("REFERENCIA/TCE_PCASP.FDB"), pasta.filePath("REFERENCIA/TCE.FDB")})
            QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
        QFile ini(pasta.filePath("QORN.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[QORN]\r\nANO=2024\r\n[BANCO]\r\nSERVIDOR=\r\n[CAMINHOS]\r\nB=BANCO\r\nTD=REFERENCIA\r\nD="
                  "DADOS\r\n");
        ini.close();
        QFile zeltra(pasta.filePath("ZELTRA.INI"));
        ASSERT_TRUE(zeltra.open(QIODevice::WriteOnly));
        zeltra.write(("[98765432/0001-98]\r\nDIR2024=" + pasta.filePath("SAIDA") +
                      "/\r\nSIAFI_CODIGO=00000000000000000000000000000062910000\r\n")
                         .toUtf8());
        zeltra.close();
        DefinePastaPrograma(pasta.path());
        vCNPJCliente = "98765432/0001-98";
        // Fixes the clock so every run sees the same time; TearDown restores it by passing an
        // empty function.
        DefineRelogio([] { return QDateTime(QDate(2025, 1, 15), QTime(9, 0)); });
    }
    void TearDown() override {
        DefineRelogio({});
        DefinePastaPrograma({});
    }
    QTemporaryDir pasta;
    // As a member, the messenger is registered before SetUp runs and unregistered after TearDown.
    Respostas mensageiro;
};

// A run screen: how it opens (in the main window, over another screen or on its own), how its run is
// set up and started, and the message its cancel ends with.
struct TelaRodada {
    const char* nome;
    std::function<QWidget*(TFrmPrincipalZeltra&, TDM&)> abre;
    std::function<void(QWidget&)> prepara;
    const char* cancelada;
};

// A way of closing or leaving the screen during its run.
struct Saida {
    const char* nome;
    std::function<void(TFrmPrincipalZeltra&, QWidget&)> sai;
};

// A missing child records a failure that names it, and null is returned.
template <class T> T* filho(QWidget& tela, const char* nome) {
    T* w = tela.findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

// The button opens its screen in the main window, and the screen now current there is returned.
QWidget* abreNaJanela(TFrmPrincipalZeltra& p, const char* botao) {
    p.botao(QString::fromLatin1(botao))->click();
    return p.telaAtual();
}

// Each prepare step picks enough options for the generate button to start a run.
const TelaRodada kTelas[] = {
    {"monthly", [](TFrmPrincipalZeltra& p, TDM&) { return abreNaJanela(p, "BTNMOVIMENTOS"); },
     [](QWidget& t) {
         filho<QComboBox>(t, "COMBOTIPO")->setCurrentIndex(0);
         filho<QComboBox>(t, "RzMes")->setCurrentIndex(0);
         filho<QListWidget>(t, "RzCheckList1")->item(0)->setCheckState(Qt::Checked);
     },
     "Operação cancelada pelo usuário!"},
    {"planning", [](TFrmPrincipalZeltra& p, TDM&) { return abreNaJanela(p, "BTNPLANEJAMENTO"); },
     [](QWidget& t) {
         filho<QComboBox>(t, "COMBOTIPO")->setCurrentIndex(ppInicial);
         filho<QListWidget>(t, "RzCheckList1")->item(ipCadastros)->setCheckState(Qt::Checked);
     },
     "Operação Cancelada pelo Usuário!"},
    {"procurement", [](TFrmPrincipalZeltra& p, TDM&) { return abreNaJanela(p, "BTNLICITACAO"); },
     [](QWidget& t) {
         auto* empresa = filho<QLineEdit>(t, "editempresa");
         empresa->setText("1");
         emit empresa->editingFinished();
         auto* lista = filho<QListWidget>(t, "RzCheckList1");
         for (int i = 0; i < lista->count(); ++i)
             if (lista->item(i)->flags() & Qt::ItemIsUserCheckable) {
                 lista->item(i)->setCheckState(Qt::Checked);
                 break;
             }
     },
     "Operação cancelada pelo usuário!"},
    {"re-send of another entity, over the monthly screen",
     [](TFrmPrincipalZeltra& p, TDM& dm) -> QWidget* {
         // The re-send screen is created with the monthly screen that was just opened as its
         // parent.
         auto* r = new TFrmReenvioEntidade(dm, abreNaJanela(p, "BTNMOVIMENTOS"));
         r->show();
         return r;
     },
     [](QWidget& t) {
         auto& r = static_cast<TFrmReenvioEntidade&>(t);
         r.RzMes->setCurrentIndex(2);
         r.editempresa->setText("4");
         r.editempresaExit();
     },
     "Operação cancelada pelo usuário!"},
    {"annual",
     [](TFrmPrincipalZeltra&, TDM& dm) -> QWidget* {
         auto* a = new TFrmAnual(dm);
         a->show();
         return a;
     },
     [](QWidget& t) {
         auto& a = static_cast<TFrmAnual&>(t);
         a.ComboTipo->setCurrentIndex(paConjunto);
         a.CkAnual->item(0)->setCheckState(Qt::Checked);
     },
     "Operação Cancelada!!!"},
};

// Each of these ways is tried on every screen while its run is in progress.
const Saida kSaidas[] = {
    {"its own close", [](TFrmPrincipalZeltra&, QWidget& t) { t.close(); }},
    {"the close icon",
     [](TFrmPrincipalZeltra&, QWidget& t) {
         // A screen inside the main window is closed through its MDI subwindow; a screen on its
         // own is closed through its top-level window.
         if (auto* sub = qobject_cast<QMdiSubWindow*>(t.parentWidget()))
             sub->close();
         else
             t.window()->close();
     }},
    {"Sair", [](TFrmPrincipalZeltra& p, QWidget&) { p.botao("BTNSAIR")->click(); }},
    {"another main-window button",
     [](TFrmPrincipalZeltra& p, QWidget&) {
         // Clicking a disabled button does nothing, so its handler is then called directly, and
         // the screen must still stay.
         EXPECT_FALSE(p.botao("BTNCONFIG")->isEnabled());
         p.botao("BTNCONFIG")->click();
         // What the button does were it reachable.
         p.BTNCONFIGClick();
     }},
    {"Esc",
     [](TFrmPrincipalZeltra&, QWidget& t) {
         // The key goes where the focus is and climbs to the screen; a control switched off takes none.
         QWidget* foco = t.focusWidget();
         QWidget* alvo = foco && foco->isEnabled() ? foco : &t;
         QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(alvo, &esc);
     }},
};

// Tries every screen with every way out, 25 combinations in one program instance.
TEST_F(GuardaRodadaTest, NoRunScreenCanBeClosedOrLeftDuringItsRun) {
    const TConfigQorn cfg = CarregaConfiguracaoInicial();
    TProgramaZeltra programa(cfg);
    ASSERT_EQ(programa.verificaVersao(), QString());
    TFrmPrincipalZeltra& principal = programa.montaJanela({});
    principal.show();
    TDM& dm = *DM;
    {
        // Sets the year field for every client row to 2024, matching ANO in QORN.INI.
        TConsulta q(dm.Conexao, QStringLiteral("UPDATE CADCLI SET MEXER = 2024"));
        q.executa();
    }
    for (const TelaRodada& tela : kTelas)
        for (const Saida& saida : kSaidas) {
            SCOPED_TRACE(std::string(tela.nome) + " / " + saida.nome);
            mensageiro.limpa();
            QPointer<QWidget> t = tela.abre(principal, dm);
            ASSERT_FALSE(t.isNull());
            tela.prepara(*t);
            QPointer<QWidget> emJanela = principal.telaAtual();
            bool saiu = false, coletor = true, ficou = false;
            QTimer durante;
            // A zero-interval timer fires whenever events are processed, so during the run it acts
            // once, the first time the run is on. It records whether the collector button was
            // enabled, tries the exit, and then checks that the screen, the main window and the
            // current screen all remain.
            QObject::connect(&durante, &QTimer::timeout, [&] {
                if (saiu || !EmRodada())
                    return;
                saiu = true;
                coletor = principal.botao("BTNCOLETOR")->isEnabled();
                saida.sai(principal, *t);
                ficou = !t.isNull() && t->isVisible() && principal.isVisible() &&
                        principal.telaAtual() == emJanela.data();
            });
            durante.start(0);
            // The click returns only after the run ends, so every timer action happens inside it.
            filho<QPushButton>(*t, "btngerar")->click();
            durante.stop();

            EXPECT_TRUE(saiu) << "the run let the screen see the close";
            EXPECT_FALSE(coletor) << "the main window's buttons wait for the run";
            EXPECT_TRUE(ficou) << "the screen stayed during the run";
            ASSERT_FALSE(t.isNull());
            EXPECT_FALSE(EmRodada());
            // The confirmed cancel question must end the run with this screen's own cancel
            // message.
            EXPECT_TRUE(mensageiro.textos().contains(QString::fromUtf8(tela.cancelada)))
                << mensageiro.textos().join("\n").toStdString();
            EXPECT_TRUE(principal.botao("BTNCOLETOR")->isEnabled());
            EXPECT_TRUE(filho<QPushButton>(*t, "btngerar")->isEnabled());
            // Once the run has ended, the screen goes as usual.
            QWidget* atual = principal.telaAtual();
            // A screen shown in the main window, or inside its current subwindow, is closed there
            // and must be deleted by it; a screen on its own is deleted directly.
            if (atual && (atual == t.data() || t->parentWidget() == atual)) {
                principal.FechaTelaAtual();
                EXPECT_EQ(principal.telaAtual(), nullptr);
                EXPECT_TRUE(t.isNull());
            } else {
                delete t.data();
            }
        }
    // With no run left, closing the main window must succeed.
    EXPECT_TRUE(principal.close()) << "after the runs the window closes";
}

} // namespace
