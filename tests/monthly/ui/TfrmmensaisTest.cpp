/*
 * Tests the monthly generation screen through the fixture's helpers: abre opens an exercise, tipo
 * picks the package, mes the month, marca ticks a document, and habilitados/marcados return one
 * '0' or '1' per document. The tests cover the document interlocks, the pension-month rules,
 * entity handling, layout at common screen sizes and larger fonts, the clock, cancel and the wait
 * window. The shared run-channel contract suites are also instantiated on the screen, over one
 * database kept in a global gtest environment and created on first use.
 */
#include "components/ui/TEvTimeEdit.h"
#include "core/ui/TFrmAguarde.h"
#include "core/ui/TFrmPesquisaEmpresa.h"
#include "monthly/TdmMensais.h"
#include "tests/monthly/ContratoCanalMensal.h"
#include "tests/monthly/ui/FixtureTelaMensal.h"
#include "tests/support/ContratoCanalRodada.h"
#include "tests/support/ParametrosTeste.h"
#include "tests/support/SondaTela.h"
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QValidator>
#include <functional>

namespace {

using TelaMensal = FixtureTelaMensal;

// Items: 0 registers, 1 trial balance, 2 current accounts, 3 reconciliation, 4 pension.
TEST_F(TelaMensal, Interlocks) {
    // Each case opens its exercise, runs its steps and compares two five-character strings, one
    // character per document in the order listed above. For example, "10001" means only registers
    // and pension are enabled.
    struct Caso {
        const char* nome;
        int exercicio;
        std::function<void(TelaMensal&)> passos;
        const char* habilitados;
        const char* marcados;
    };
    const Caso casos[] = {
        {"single entity in March: every document", 2023, [](TelaMensal& t) { t.tipo(0), t.mes(3); }, "11111",
         "00000"},
        {"month first, then the package: the same", 2023, [](TelaMensal& t) { t.mes(3), t.tipo(0); }, "11111",
         "00000"},
        {"month 13 closes reconciliation, pension and registers", 2023,
         [](TelaMensal& t) { t.tipo(0), t.mes(13); }, "01100", "00000"},
        {"month 14 unticks registers, trial balance and current accounts", 2023,
         [](TelaMensal& t) {
             t.tipo(0), t.mes(3);
             t.marca(0), t.marca(1), t.marca(2);
             t.mes(14);
         },
         "01100", "00000"},
        {"the joint package closes registers, reconciliation and pension", 2023,
         [](TelaMensal& t) { t.mes(5), t.tipo(1); }, "01100", "00000"},
        {"the joint package, then month 5, opens registers again", 2023,
         [](TelaMensal& t) { t.tipo(1), t.mes(5); }, "11100", "00000"},
        {"changing the package unticks every document", 2023,
         [](TelaMensal& t) {
             t.tipo(0), t.mes(3);
             t.marca(1), t.marca(3);
             t.tipo(1);
         },
         "01100", "00000"},
        {"from 2024 only registers and pension", 2024, [](TelaMensal& t) { t.tipo(0), t.mes(3); }, "10001",
         "00000"},
        {"from 2024, package after month: pension stays as the month left it", 2024,
         [](TelaMensal& t) { t.mes(3), t.tipo(0); }, "10001", "00000"},
        {"month 14 ticks the trial balance and the current accounts together", 2023,
         [](TelaMensal& t) { t.tipo(0), t.mes(14), t.marca(1); }, "01100", "01100"},
        {"month 14: unticking either unticks both", 2023,
         [](TelaMensal& t) { t.tipo(0), t.mes(14), t.marca(1), t.marca(2, false); }, "01100", "00000"},
        {"month 14: ticking one again ticks both", 2023,
         [](TelaMensal& t) { t.tipo(0), t.mes(14), t.marca(2), t.marca(1, false), t.marca(2); }, "01100",
         "01100"},
        {"from 2024, the final closing offers no monthly document", 2024,
         [](TelaMensal& t) { t.tipo(0), t.mes(14); }, "00000", "00000"},
        {"from 2024, the partial closing offers the registers only", 2024,
         [](TelaMensal& t) { t.tipo(0), t.mes(13); }, "10000", "00000"},
        {"month 3: the two go apart", 2023, [](TelaMensal& t) { t.tipo(0), t.mes(3), t.marca(1); }, "11111",
         "01000"},
    };
    // The screen is destroyed after each case, so every case starts from a freshly opened screen.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre(c.exercicio);
        c.passos(*this);
        EXPECT_EQ(habilitados(), QString::fromLatin1(c.habilitados)) << c.nome;
        EXPECT_EQ(marcados(), QString::fromLatin1(c.marcados)) << c.nome;
        tela.reset();
    }
}

TEST_F(TelaMensal, Months13And14HideTheResendButtonForGood) {
    abre();
    tipo(0);
    mes(3);
    marca(0);
    EXPECT_TRUE(visivel("pbtnreenvio"));
    EXPECT_TRUE(visivel("RzBitBtn3"));
    EXPECT_FALSE(w<QPushButton>("RzBitBtn3")->isEnabled()); // the re-send screens are not built yet
    // Passing through month 13 and back to March brings back pbtnreenvio. RzBitBtn3 stays hidden,
    // even after the registers are ticked again.
    mes(13);
    mes(3);
    marca(0);
    EXPECT_TRUE(visivel("pbtnreenvio"));
    EXPECT_FALSE(visivel("RzBitBtn3"));
}

TEST_F(TelaMensal, PanelsFollowTheDocuments) {
    abre();
    tipo(0);
    mes(3);
    EXPECT_FALSE(visivel("pbtnConcilia"));
    marca(3);
    EXPECT_TRUE(visivel("pbtnConcilia"));
    marca(3, false);
    EXPECT_FALSE(visivel("pbtnConcilia"));
    marca(4);
    EXPECT_TRUE(visivel("PbtnFund"));
    EXPECT_TRUE(visivel("ckcadfundo"));
    w<QCheckBox>("ckcadfundo")->setChecked(true);
    marca(1); // any change clears the pension boxes
    EXPECT_FALSE(w<QCheckBox>("ckcadfundo")->isChecked());
    marca(4, false);
    EXPECT_FALSE(visivel("PbtnFund"));
    EXPECT_FALSE(visivel("ckcadfundo"));
}

// On the room a 1366×768 screen leaves the monthly screen in the main window, the five documents show
// whole beside the six pension boxes, the generate button in view; also under a larger font, as other
// systems draw the same points larger.
TEST_F(TelaMensal, TheDocumentListKeepsItsRowsBesideThePensionBoxes) {
    // The application's font comes back however the test ends.
    struct Fonte {
        QFont original = QApplication::font();
        ~Fonte() { QApplication::setFont(original); }
    } fonteAnterior;
    const QFont original = fonteAnterior.original;
    // Runs once at the application's font size and once two points larger.
    for (int acrescimo : {0, 2}) {
        SCOPED_TRACE(acrescimo);
        QFont fonte = original;
        fonte.setPointSize(original.pointSize() + acrescimo);
        QApplication::setFont(fonte);
        abre(2023);
        tela->resize(1170, 620);
        tipo(0);
        mes(3);
        marca(4);
        tela->layout()->activate();
        QApplication::processEvents();
        auto* lista = w<QListWidget>("RzCheckList1");
        for (int i = 0; i < lista->count(); ++i)
            EXPECT_TRUE(lista->viewport()->rect().contains(lista->visualItemRect(lista->item(i)))) << i;
        const auto naTela = [this](const char* nome) {
            QWidget* c = w<QWidget>(nome);
            // A control counts only if it is visible and its whole rectangle, mapped into the
            // screen's coordinates, fits inside the screen.
            return c->isVisible() && tela->rect().contains(QRect(c->mapTo(tela.get(), QPoint()), c->size()));
        };
        for (const char* nome :
             {"ckcadfundo", "ckmovfundo", "ckRecFundo", "CKRENT", "CkCadParc", "CkMovParc", "btngerar"})
            EXPECT_TRUE(naTela(nome)) << nome;
        tela.reset();
    }
}

TEST_F(TelaMensal, DocumentsBeforeThePackageAreRefused) {
    abre();
    mes(3);
    marca(1);
    EXPECT_EQ(marcados(), "00000");
    EXPECT_EQ(mensageiro.textos(), QStringList{"Informe primeiramente o Tipo de Pacote a ser gerado!!!"});
}

TEST_F(TelaMensal, PensionMonthRules) {
    // fica says whether the box stays ticked after the click. A refused tick leaves it unticked
    // and raises exactly one message.
    struct Caso {
        const char* nome;
        const char* caixa;
        int mes;
        bool fica;
    };
    const Caso casos[] = {
        {"the quarterly statement in May", "CKRENT", 5, false},
        {"the quarterly statement in June", "CKRENT", 6, true},
        {"the instalment register in April", "CkCadParc", 4, true},
        {"the instalment register in May", "CkCadParc", 5, false},
        {"the instalment movements in December", "CkMovParc", 12, true},
        {"the fund register has no rule", "ckcadfundo", 7, true},
    };
    for (const Caso& c : casos) {
        abre();
        tipo(0);
        mes(c.mes);
        marca(4);
        mensageiro.limpa();
        w<QCheckBox>(c.caixa)->click();
        EXPECT_EQ(w<QCheckBox>(c.caixa)->isChecked(), c.fica) << c.nome;
        EXPECT_EQ(mensageiro.mostradas().size(), c.fica ? 0u : 1u) << c.nome;
        tela.reset();
    }
    // The quarterly statement ticked in June is unticked when the month moves to July.
    abre();
    tipo(0);
    mes(6);
    marca(4);
    w<QCheckBox>("CKRENT")->click();
    mes(7);
    EXPECT_FALSE(w<QCheckBox>("CKRENT")->isChecked());
    tela.reset();

    // The instalment boxes are four-monthly too: a move to May unticks them, one to August does not.
    for (const auto& [destino, fica] : {std::pair{8, true}, std::pair{5, false}}) {
        abre();
        tipo(0);
        mes(4);
        marca(4);
        w<QCheckBox>("CkCadParc")->click();
        w<QCheckBox>("CkMovParc")->click();
        mes(destino);
        EXPECT_EQ(w<QCheckBox>("CkCadParc")->isChecked(), fica) << destino;
        EXPECT_EQ(w<QCheckBox>("CkMovParc")->isChecked(), fica) << destino;
        tela.reset();
    }
}

TEST_F(TelaMensal, EntityOfTheSinglePackage) {
    abre();
    tipo(0);
    // Three sending entities: the edit is offered, filled with the client's entity.
    EXPECT_TRUE(visivel("PnEntidade"));
    EXPECT_EQ(w<QLineEdit>("editempresa")->text(), "1");
    EXPECT_EQ(tela->dmMensais()->ENTIDADE, "1");
    auto* edit = w<QLineEdit>("editempresa");
    edit->setText("2");
    tela->EditempresaExit();
    EXPECT_EQ(tela->dmMensais()->ENTIDADE, "2");
    EXPECT_EQ(w<QLabel>("NENTIDADE")->text(), "2 CÂMARA MUNICIPAL DE VALE SERENO");
    EXPECT_EQ(w<QLabel>("labelempresa")->text(), "CÂMARA MUNICIPAL DE VALE SERENO");
    EXPECT_FALSE(visivel("pnlNENTIDADE")) << "the name shows beside the edit only";
    edit->clear();
    tela->EditempresaExit();
    EXPECT_EQ(tela->dmMensais()->ENTIDADE, "");
    // Only digits reach the edit (and the number reaches the statement as a parameter).
    QString texto = "1' OR '1'='1";
    int pos = 0;
    // The validator rejects this text outright (Invalid, not Intermediate), because it holds
    // quotes, spaces and symbols.
    EXPECT_EQ(edit->validator()->validate(texto, pos), QValidator::Invalid);
}

// A long entity name wraps beside the choices: the log beside them keeps its width.
TEST_F(TelaMensal, ALongEntityNameLeavesTheLogItsWidth) {
    // The name is bound as a named parameter.
    executa("UPDATE TABEMPRESA SET NOME = :NOME WHERE EMPRESA = 2",
            {{"NOME", "FUNDO MUNICIPAL DE PREVIDÊNCIA SOCIAL DOS SERVIDORES PÚBLICOS DO MUNICÍPIO DE VALE "
                      "SERENO"}});
    abre();
    tela->resize(1366, 700);
    tipo(0);
    tela->layout()->activate();
    // The log's width is taken with the short name showing, to compare with the width after the
    // long name is set.
    const int largura = w<QTabWidget>("RzPageControl1")->width();
    w<QLineEdit>("editempresa")->setText("2");
    tela->EditempresaExit();
    ASSERT_TRUE(w<QLabel>("NENTIDADE")->text().endsWith("VALE SERENO"));
    tela->layout()->activate();
    EXPECT_EQ(w<QTabWidget>("RzPageControl1")->width(), largura);
}

// An entity chosen with "..." and then left shows its name once, beside its number, and nothing on the
// screen moves.
TEST_F(TelaMensal, AnEntityChosenWithThePickerShowsOnceAndMovesNothing) {
    abre();
    tela->resize(1366, 768);
    tela->activateWindow();
    tipo(0);
    mes(3);
    tela->layout()->activate();
    QApplication::processEvents();
    // Every named widget in sight, where it stands in the screen.
    const auto geometrias = [this] {
        QStringList g;
        for (QWidget* c : tela->findChildren<QWidget*>())
            if (c->isVisible() && !c->objectName().isEmpty() && !c->objectName().startsWith("qt_")) {
                const QPoint p = c->mapTo(tela.get(), QPoint());
                g << QStringLiteral("%1 %2,%3 %4x%5")
                         .arg(c->objectName())
                         .arg(p.x())
                         .arg(p.y())
                         .arg(c->width())
                         .arg(c->height());
            }
        g.sort();
        return g;
    };
    const QStringList antes = geometrias();
    // Each key widget appears exactly once, so the comparison does cover them.
    for (const char* nome : {"PnEntidade", "editempresa", "btngerar", "RzCheckList1", "RzPageControl1"})
        ASSERT_EQ(antes.filter(QRegularExpression(QStringLiteral("^%1 ").arg(nome))).size(), 1) << nome;

    // The picker is modal, so this queued lambda runs inside its event loop. It walks the records
    // (setRecNo is 1-based, hence i + 1), selects entity 2 and confirms. If entity 2 is missing it
    // rejects, so the modal loop still ends.
    QTimer::singleShot(0, tela.get(), [] {
        auto* p = qobject_cast<TFrmPesquisaEmpresa*>(QApplication::activeModalWidget());
        ASSERT_NE(p, nullptr);
        for (int i = 0; i < p->cdsLocEmpresa.recordCount(); ++i) {
            p->cdsLocEmpresa.setRecNo(i + 1);
            if (p->cdsLocEmpresa.asString("EMPRESA").trimmed() == "2") {
                p->selecionaLinha(i);
                p->confirma();
                return;
            }
        }
        p->reject();
    });
    w<QPushButton>("btnconsultaPre")->click();
    ASSERT_EQ(w<QLineEdit>("editempresa")->text(), "2");
    tela->activateWindow(); // back from the picker
    QApplication::processEvents();
    // Focus is back in the edit, so moving it to RzMes next is what makes the edit be left.
    ASSERT_TRUE(w<QLineEdit>("editempresa")->hasFocus());
    w<QComboBox>("RzMes")->setFocus(); // the edit is left
    tela->layout()->activate();
    QApplication::processEvents();

    EXPECT_EQ(tela->dmMensais()->ENTIDADE, "2");
    int vezes = 0;
    for (const QLabel* l : tela->findChildren<QLabel*>())
        vezes += l->isVisible() && l->text().contains("CÂMARA MUNICIPAL DE VALE SERENO") ? 1 : 0;
    EXPECT_EQ(vezes, 1) << "the name shows once";
    EXPECT_EQ(w<QLabel>("labelempresa")->text(), "CÂMARA MUNICIPAL DE VALE SERENO");
    EXPECT_EQ(geometrias().join('\n').toStdString(), antes.join('\n').toStdString());
}

// "Log Arquivos" shows each file name whole, its count beside it and the description in sight, on a
// 1366×768 screen.
TEST_F(TelaMensal, TheFileLogShowsWholeNames) {
    abre();
    tela->resize(1366, 768);
    tela->layout()->activate();
    auto* lista = w<QTreeWidget>("lstArqs");
    w<QTabWidget>("RzPageControl1")->setCurrentWidget(lista);
    const QStringList nomes = {"BALANCETE-ISOLADO_2023_03_Março_CONTA-CONTABIL_A.XML",
                               "BALANCETE-CONJUNTO_2023_09_Setembro_CONTAS-CORRENTES_A.XML_Parte7"};
    for (const QString& nome : nomes)
        tela->adicionaLinha({nome, "12345", "Arquivo Gerado com Sucesso"});
    QApplication::processEvents();
    const QHeaderView* h = lista->header();
    // Called through QAbstractItemView, where sizeHintForColumn is public. Being virtual, the call
    // still uses the tree's own sizing.
    EXPECT_GE(h->sectionSize(0), static_cast<const QAbstractItemView*>(lista)->sizeHintForColumn(0));
    for (const QString& nome : nomes)
        EXPECT_GE(h->sectionSize(0), lista->fontMetrics().horizontalAdvance(nome)) << nome.toStdString();
    EXPECT_GE(h->sectionSize(1), lista->fontMetrics().horizontalAdvance("12345"));
    // Column 2 starts at least 100 pixels before the viewport's right edge.
    EXPECT_LE(h->sectionViewportPosition(2) + 100, lista->viewport()->width()) << "the description in sight";
}

TEST_F(TelaMensal, ASingleSendingEntityHidesTheEntityEdit) {
    executa("UPDATE TABEMPRESA SET GERA_ZELTRA = 'N'");
    abre();
    tipo(0);
    // With no other entity sending, the edit panel is hidden and the entity shows as number and
    // name in pnlNENTIDADE.
    EXPECT_FALSE(visivel("PnEntidade"));
    EXPECT_TRUE(visivel("pnlNENTIDADE"));
    EXPECT_EQ(w<QLabel>("NENTIDADE")->text(), "1 PREFEITURA MUNICIPAL DE VALE SERENO");
    EXPECT_EQ(tela->dmMensais()->ENTIDADE, "1");
}

TEST_F(TelaMensal, TheJointPackageRunsForTheClientsEntity) {
    abre();
    tipo(1);
    EXPECT_FALSE(visivel("PnEntidade"));
    EXPECT_TRUE(visivel("pbtnreenvio"));
    EXPECT_EQ(w<QFrame>("pbtnreenvio")->property("tag").toInt(), 3);
    EXPECT_TRUE(tela->dmMensais()->CONJUNTO);
    EXPECT_EQ(tela->dmMensais()->ENTIDADE, "1");
}

TEST_F(TelaMensal, UnregisteredDocumentsAreNotOffered) {
    FasesMensais() = TFasesMensais{};
    abre();
    tipo(0);
    mes(3);
    // With no phase registered, the trial balance is still offered in March: "01000".
    EXPECT_EQ(habilitados(), "01000");
}

TEST_F(TelaMensal, OpensOnTheErrorLogWithNothingChosen) {
    abre();
    EXPECT_EQ(w<QComboBox>("RzMes")->currentIndex(), -1);
    EXPECT_EQ(w<QComboBox>("COMBOTIPO")->currentIndex(), -1);
    // Tab index 1 is the error log the test's name refers to.
    EXPECT_EQ(w<QTabWidget>("RzPageControl1")->currentIndex(), 1);
    EXPECT_EQ(w<QComboBox>("RzMes")->itemText(13), "14º Encerramento Final");
    EXPECT_FALSE(visivel("panelParte"));
    // Part 3 starts ticked, as the screen's part boxes do, which FabricaTela below has to undo.
    EXPECT_TRUE(tela->parteMarcada(3));
}

TEST_F(TelaMensal, CancelMarksTheRun) {
    abre();
    // Prepares a run so the Cancel click has a run to mark; retomaRodada then clears the request.
    tela->dmMensais()->PreparaRodada(*tela);
    w<QPushButton>("BtnCancelar")->click();
    EXPECT_TRUE(tela->dmMensais()->CANCELA());
    EXPECT_TRUE(tela->cancelamentoPedido());
    tela->retomaRodada();
    EXPECT_FALSE(tela->dmMensais()->CANCELA());
}

// A new run's clock starts at zero, not at the time the last run took.
TEST_F(TelaMensal, TheClockStartsAtZeroForEachRun) {
    abre();
    auto* decorrido = w<TEvTimeEdit>("evfim");
    tela->ativaTimer(true, QTime(10, 0));
    // Time values are fractions of a day: 13 / 86400 is 13 seconds. Restarting at 10:05 must still
    // show zero, not 00:00:13.
    decorrido->setTimeValue(13.0 / 86400);
    tela->ativaTimer(false, {});
    tela->ativaTimer(true, QTime(10, 5));
    EXPECT_EQ(decorrido->text(), "00:00:00");
    tela->ativaTimer(false, {});
}

// The run channel contract, over the screen: one demo database for the whole suite, released before the
// application ends.
class AmbienteContrato : public ::testing::Environment {
public:
    // The data module goes first, because it was built from both databases.
    void TearDown() override {
        dm.reset();
        principal.reset();
        pcasp.reset();
    }
    // Created on first use, so the databases open only when a contract test needs them. Every
    // later call returns the same TDM.
    TDM& banco() {
        if (!dm) {
            principal = std::make_unique<BancoTeste>("DEMO.FDB");
            pcasp = std::make_unique<BancoTeste>("TCE_PCASP.FDB");
            dm = std::make_unique<TDM>(ParametrosTeste(*principal, *pcasp));
        }
        return *dm;
    }
    std::unique_ptr<BancoTeste> principal, pcasp;
    std::unique_ptr<TDM> dm;
};

// gtest owns the environment and calls its TearDown at the end of the run. The pointer is kept so
// the factories can reach the database.
AmbienteContrato* const ambiente =
    static_cast<AmbienteContrato*>(::testing::AddGlobalTestEnvironment(new AmbienteContrato));

// Builds a screen for each contract test and unticks part boxes check1 to check7 before handing it
// over.
struct FabricaTela {
    static std::unique_ptr<ICanalMensal> cria() {
        auto tela = std::make_unique<Tfrmmensais>(ambiente->banco());
        // The screen's part boxes start ticked; the contract starts from an unticked screen.
        for (int i = 1; i <= 7; ++i)
            tela->findChild<QCheckBox*>(QStringLiteral("check%1").arg(i))->setChecked(false);
        return tela;
    }
};

// Adapts the screen to the run contract's probe: each static member forwards to a helper from the
// support header.
struct SondaTela {
    using Canal = Tfrmmensais;
    static std::unique_ptr<Canal> cria() { return std::make_unique<Tfrmmensais>(ambiente->banco()); }
    static int linha(Canal& c) { return LinhaEmAndamento(c); }
    static int estado(Canal& c, int l) { return EstadoNaLista(c, l); }
    static QString log(Canal& c) { return c.textoLog(); }
    static void enche(Canal& c) { EncheBarras(c); }
    static int barras(Canal& c) { return SomaBarras(c); }
};

} // namespace

// Runs every test of the two typed contract suites with the screen as the channel.
INSTANTIATE_TYPED_TEST_SUITE_P(Tela, ContratoCanalMensal, ::testing::Types<FabricaTela>);
INSTANTIATE_TYPED_TEST_SUITE_P(Tela, ContratoCanalRodada, ::testing::Types<SondaTela>);

// The wait window of a long database step: shown without waiting with its two captions, then closed.
TEST_F(TelaMensal, WaitWindowShownAndClosed) {
    abre();
    ICanalMensal& canal = *tela;
    canal.mostraAguarde("Calculando...");
    TFrmAguarde* aguarde = tela->findChild<TFrmAguarde*>("FrmAguarde");
    ASSERT_NE(aguarde, nullptr);
    EXPECT_TRUE(aguarde->isVisible());
    EXPECT_FALSE(aguarde->isModal());
    EXPECT_EQ(aguarde->Label1->text(), "Aguarde...");
    EXPECT_EQ(aguarde->Label2->text(), "Calculando...");
    canal.mostraAguarde("Salvando Arquivo...");
    EXPECT_EQ(aguarde->Label2->text(), "Salvando Arquivo...") << "the same window with the new text";
    // The global FrmAguarde points at the same window while it is open and becomes null once it is
    // closed.
    EXPECT_EQ(FrmAguarde, aguarde);
    canal.fechaAguarde();
    EXPECT_EQ(tela->findChild<TFrmAguarde*>("FrmAguarde"), nullptr);
    EXPECT_EQ(FrmAguarde, nullptr);
    canal.fechaAguarde(); // nothing open: nothing happens
}
