// The planning screen offscreen: the item rules of the package types and the run started from its button.
#include "planning/ui/Tfrminicial.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/ICanalRodada.h"
#include "core/Relogio.h"
#include "planning/TRodadaPlanejamento.h"
#include "tests/planning/FixturePlanejamento.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Fixture that builds the planning screen over the fixture's database, with a temporary program
// folder, shows it, and finds its item list and package-type combo by object name. SetUp stops the
// test if either widget is missing, so the helpers below use them without checking.
class TelaPlanejamento : public FixturePlanejamento {
protected:
    void SetUp() override {
        FixturePlanejamento::SetUp();
        ASSERT_TRUE(programa.isValid());
        // The program folder points at the temporary directory before the screen is built, so the
        // ZELTRA.INI and module file that configura writes sit beside the program.
        DefinePastaPrograma(programa.path());
        tela = std::make_unique<Tfrminicial>(*dm);
        // Qt reports isVisible() as true only for a shown widget whose parents are also shown, so
        // without show() every visivel check would be false.
        tela->show();
        lista = tela->findChild<QListWidget*>("RzCheckList1");
        tipo = tela->findChild<QComboBox*>("COMBOTIPO");
        ASSERT_TRUE(lista && tipo);
    }
    void TearDown() override {
        // Teardown runs in reverse order: the screen goes first, then the program folder is
        // cleared, and the fixture's own teardown runs last.
        tela.reset();
        DefinePastaPrograma({});
        FixturePlanejamento::TearDown();
    }
    // The package type turns Qt::ItemIsEnabled on and off per item. A tick is read through
    // checkState, so a partially checked item counts as unticked.
    bool habilitado(int i) const { return lista->item(i)->flags() & Qt::ItemIsEnabled; }
    bool marcado(int i) const { return lista->item(i)->checkState() == Qt::Checked; }
    bool visivel(const char* nome) const { return tela->findChild<QWidget*>(nome)->isVisible(); }
    // What a run's checks ask for: the output folder and the municipality in ZELTRA.INI, and the planning
    // module beside the program.
    void configura(const QString& pasta) {
        QFile ini(programa.filePath("ZELTRA.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The section name is the client CNPJ variable, and DIR2024 names the output folder; each
        // line ends in CRLF.
        ini.write(("[" + vCNPJCliente + "]\r\nDIR2024=" + pasta +
                   "\r\nSIAFI_CODIGO=123456789012345678901234567894321\r\n")
                      .toUtf8());
        ini.close();
        // Opening for writing creates an empty file. Only its presence matters, and the QFile
        // destructor closes it.
        QFile exe(programa.filePath("MERUVA.EXE"));
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    }

    QTemporaryDir programa;
    std::unique_ptr<Tfrminicial> tela;
    QListWidget* lista = nullptr;
    QComboBox* tipo = nullptr;
};

// The starting state: no package type is chosen, all five items are enabled and unticked, and of
// the panels and buttons checked only the generate button is on screen.
TEST_F(TelaPlanejamento, OpensWithEveryItemEnabledAndNothingChosen) {
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Peças do Planejamento"));
    EXPECT_EQ(tipo->currentIndex(), -1);
    ASSERT_EQ(lista->count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(habilitado(i)) << i;
        EXPECT_FALSE(marcado(i)) << i;
    }
    EXPECT_FALSE(visivel("panel_mes"));
    EXPECT_FALSE(visivel("PREENVIO"));
    EXPECT_FALSE(visivel("BtnCancelar"));
    EXPECT_TRUE(visivel("btngerar"));
}

// An item ticked before the package type warns and stays ticked; the re-send panel follows item 4.
TEST_F(TelaPlanejamento, ItemBeforePackageTypeWarnsAndStaysTicked) {
    // Ticking the item fires the list's change handling at once, so the warning is already the
    // first message recorded. The screen does not undo the tick, and the re-send panel shows and
    // hides with it.
    lista->item(ipReenvio)->setCheckState(Qt::Checked);
    EXPECT_EQ(mensageiro.textos().value(0), QStringLiteral("Especifique primeiramente o tipo de pacote!"));
    EXPECT_TRUE(marcado(ipReenvio));
    EXPECT_TRUE(visivel("PREENVIO"));
    lista->item(ipReenvio)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(visivel("PREENVIO"));
}

TEST_F(TelaPlanejamento, PackageTypesSetTheItems) {
    // The LDO tick comes first so the test can see ppAtualizado clear it. Its warning is dropped
    // with limpa, so value(0) below is the package type's own message.
    lista->item(ipLDO)->setCheckState(Qt::Checked);
    mensageiro.limpa();
    tipo->setCurrentIndex(ppAtualizado);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(habilitado(i)) << i;
        EXPECT_FALSE(marcado(i)) << i;
    }
    EXPECT_TRUE(visivel("panel_mes"));
    EXPECT_TRUE(mensageiro.textos().value(0).startsWith("Esta versão ainda não está revisada"));

    // Going back to ppInicial enables every item except PPA, whose text changes to give the
    // reason.
    tipo->setCurrentIndex(ppInicial);
    EXPECT_FALSE(visivel("panel_mes"));
    for (int i : {ipCadastros, ipLDO, ipLOA, ipReenvio})
        EXPECT_TRUE(habilitado(i)) << i;
    EXPECT_FALSE(habilitado(ipPPA));
    EXPECT_EQ(lista->item(ipPPA)->text(), QStringLiteral("PPA (Arquivo Inicial não é necessário para 2024)"));
}

// "Gerar Arquivos" with nothing ticked: the check's message and no success.
TEST_F(TelaPlanejamento, GenerateWithNothingTicked) {
    // With nothing ticked, the run stops at its check. The message list ends with the request to
    // tick items, holds no success text, and the generate button stays on screen.
    tela->findChild<QPushButton*>("btngerar")->click();
    const QStringList m = mensageiro.textos();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_EQ(m.last(),
              QStringLiteral("Marque abaixo da palavra \"PLANEJAMENTO\" os arquivos que deseja criar!"));
    EXPECT_FALSE(m.contains(QStringLiteral("Arquivos gerados com sucesso!")));
    EXPECT_TRUE(visivel("btngerar"));
}

// Items ticked before any package type reach no generator: the run says that nothing was written.
TEST_F(TelaPlanejamento, ItemsWithoutPackageTypeWriteNothingAndSaySo) {
    // configura fills in the output folder and the module so the run gets past those checks; the
    // only thing missing is the package type. Exactly one message is expected and no file appears.
    QTemporaryDir saida;
    ASSERT_TRUE(saida.isValid());
    configura(saida.path());
    lista->item(ipLDO)->setCheckState(Qt::Checked);
    lista->item(ipLOA)->setCheckState(Qt::Checked);
    mensageiro.limpa();
    tela->findChild<QPushButton*>("btngerar")->click();
    EXPECT_EQ(mensageiro.textos(),
              QStringList{"Nenhum arquivo foi gerado! Especifique primeiramente o tipo de pacote!"});
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(visivel("btngerar"));
}

// "Cancelar" clicked while the LDO or the LOA is being built: that document stops and keeps its
// earlier file, the LDO written before the click goes back to its earlier file and its rows show it undone
// (the legend says what that image means), the interrupted row turns red, and the log names the document
// that was not written and, line by line, the files put back.
TEST_F(TelaPlanejamento, CancelStopsTheGuidelinesOrTheBudgetWhereTheyAre) {
    QTemporaryDir saida;
    ASSERT_TRUE(saida.isValid());
    configura(saida.path());
    QDir().mkpath(principal.pasta() + "/DADOS");
    DefineRelogio([] { return QDateTime(QDate(2024, 2, 10), QTime(9, 0)); });

    // Both target files are written with antigo before each case. After the cancel, a file holding
    // anything else shows a document that was overwritten and not put back.
    const QString ldo = QStringLiteral("ZELTRA_LDO_INICIAL_2024_A.XML");
    const QString loa = QStringLiteral("ZELTRA_LOA_INICIAL_2024_A.XML");
    const QByteArray antigo = "arquivo anterior";
    // A file that cannot be opened reads as an empty array, which never equals antigo, so a
    // deleted file also fails the check.
    auto conteudo = [&](const QString& f) {
        QFile a(QDir(saida.path()).filePath(f));
        return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
    };
    auto* gerar = tela->findChild<QPushButton*>("btngerar");
    auto* cancelar = tela->findChild<QPushButton*>("BtnCancelar");
    auto* rotulo = tela->findChild<QLabel*>("lblarqatu");
    auto* linhas = tela->findChild<QTreeWidget*>("lstArqs");
    auto* memo = tela->findChild<QPlainTextEdit*>("Memo1");
    ASSERT_TRUE(gerar && cancelar && rotulo && linhas && memo);
    tipo->setCurrentIndex(ppInicial);
    lista->item(ipLDO)->setCheckState(Qt::Checked);
    lista->item(ipLOA)->setCheckState(Qt::Checked);

    // In the LDO case nothing is finished before the click, so no file is put back. In the LOA
    // case the LDO was already written and must be restored.
    const struct {
        const char* nome;
        QString alvo;
        QStringList escritos;
    } casos[] = {{"during the LDO", ldo, {}}, {"during the LOA", loa, {ldo}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& f : {ldo, loa}) {
            QFile a(QDir(saida.path()).filePath(f));
            ASSERT_TRUE(a.open(QIODevice::WriteOnly | QIODevice::Truncate));
            a.write(antigo);
        }
        mensageiro.limpa();
        // The click comes once the document has a few rows, as a user would see it working.
        std::vector<int> naHora;
        // A zero-interval timer fires each time the event loop runs. gerar->click() runs the whole
        // generation before it returns, so the lambda only gets a turn while the run processes
        // events. A run that never processes events leaves naHora empty.
        QTimer relogio;
        QObject::connect(&relogio, &QTimer::timeout, [&] {
            // The click waits until the label names the target, the target has at least three rows
            // and the cancel button is visible. A non-empty naHora means the click already
            // happened, so it fires once per case.
            int doAlvo = 0;
            for (int k = 0; k < linhas->topLevelItemCount(); ++k)
                doAlvo += linhas->topLevelItem(k)->text(0) == c.alvo;
            if (!naHora.empty() || rotulo->text() != c.alvo || doAlvo < 3 || !cancelar->isVisible())
                return;
            // The row states are captured at the moment of the click. Only their count is used
            // below, to show that each undone row already existed then.
            for (int k = 0; k < linhas->topLevelItemCount(); ++k)
                naHora.push_back(tela->estadoLinha(k));
            cancelar->click();
        });
        relogio.start(0);
        gerar->click();
        // The timer is stopped once the run returns, so it cannot fire while the next case is
        // being set up.
        relogio.stop();

        ASSERT_FALSE(naHora.empty()) << "never clicked";
        EXPECT_EQ(mensageiro.textos().last(), QStringLiteral("Operação Cancelada pelo Usuário!"));
        EXPECT_TRUE(gerar->isVisible());
        EXPECT_FALSE(cancelar->isVisible());
        const int n = linhas->topLevelItemCount();
        ASSERT_GT(n, 0);
        // The interrupted document is the last row and shows eslFalhou. Every other row must
        // belong to a document written before the click, and it now shows eslDesfeita.
        EXPECT_EQ(linhas->topLevelItem(n - 1)->text(0), c.alvo);
        EXPECT_EQ(tela->estadoLinha(n - 1), eslFalhou);
        for (int k = 0; k < n; ++k)
            if (linhas->topLevelItem(k)->text(0) != c.alvo) {
                EXPECT_TRUE(c.escritos.contains(linhas->topLevelItem(k)->text(0))) << k;
                ASSERT_LT(std::size_t(k), naHora.size());
                EXPECT_EQ(tela->estadoLinha(k), eslDesfeita) << k;
            }
        // The expected log is the cancel line, then one "restored" line per written file, using
        // native separators; SkipEmptyParts drops blank lines. In the LOA case, for example, the
        // list has two lines, and the second names the LDO file.
        QStringList esperado{"CANCELADO PELO USUÁRIO: " + c.alvo};
        for (const QString& f : c.escritos)
            esperado << "O arquivo anterior \"" + QDir::toNativeSeparators(QDir(saida.path()).filePath(f)) +
                            "\" foi restaurado.";
        EXPECT_EQ(memo->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts), esperado);
        for (const QString& f : {ldo, loa})
            EXPECT_EQ(conteudo(f), antigo) << f.toStdString();
    }
    // The legend's object name is "legenda" followed by the numeric value of eslDesfeita.
    auto* legenda = tela->findChild<QLabel*>(QStringLiteral("legenda%1").arg(eslDesfeita));
    ASSERT_NE(legenda, nullptr);
    EXPECT_EQ(legenda->text(), QStringLiteral("Arquivo Desfeito pelo Cancelamento"));
    EXPECT_TRUE(legenda->isVisible());
    DefineRelogio({});
}

} // namespace

#include "tests/monthly/ContratoCanalMensal.h"
#include "tests/support/ContratoCanalRodada.h"
#include "tests/support/SondaTela.h"

namespace {

// Factory for the shared monthly channel contract: each test gets a new TelaSobreBanco that wraps
// this screen.
struct FabricaTelaPlanejamento {
    static std::unique_ptr<ICanalMensal> cria() { return std::make_unique<TelaSobreBanco<Tfrminicial>>(); }
};

// Probe for the shared run channel contract. Each hook forwards either to a helper from SondaTela
// or to the screen's own row state and log.
struct SondaTelaPlanejamento {
    using Canal = TelaSobreBanco<Tfrminicial>;
    static std::unique_ptr<Canal> cria() { return std::make_unique<Canal>(); }
    static int linha(Canal& c) { return LinhaEmAndamento(c); }
    static int estado(Canal& c, int l) { return c.estadoLinha(l); }
    static QString log(Canal& c) { return c.textoLog(); }
    static void enche(Canal& c) { EncheBarras(c); }
    static int barras(Canal& c) { return SomaBarras(c); }
};

} // namespace

// Both shared suites run against this screen under the prefix Tela.
INSTANTIATE_TYPED_TEST_SUITE_P(Tela, ContratoCanalMensal, ::testing::Types<FabricaTelaPlanejamento>);
INSTANTIATE_TYPED_TEST_SUITE_P(Tela, ContratoCanalRodada, ::testing::Types<SondaTelaPlanejamento>);
