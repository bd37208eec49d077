/*
 * Drives the annual XML generation screen over the demo database, a per-client settings file and a
 * scripted messenger that records message texts and supplies answers. Each test writes settings,
 * picks the isolated or joint package, ticks items in CkAnual and clicks btngerar. It then checks
 * the files in the output folder, the messages in order and which page, log or buttons the screen
 * shows. Prerequisite cases rebuild the screen and settings so no case inherits another's state.
 * The file ends by running the run-channel contract on the screen through a probe.
 */
#include "annual/ui/TFrmAnual.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/GravaArquivoXML.h"
#include "tests/annual/FixtureAnual.h"
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {
// Client identifier; SetUp makes it vCNPJCliente, and it keys every settings value that configura
// writes.
const QString kCnpj = QStringLiteral("98765432/0001-98");
// SIAFI_CODIGO whose characters 30 to 33 are the municipality.
const QString kSiafi = QStringLiteral("00000000000000000000000000000") + QStringLiteral("6543");
} // namespace

class TFrmAnualTest : public FixtureAnual {
protected:
    // The client and the output folder are set before the screen is built, so the screen starts
    // with this test's client.
    void SetUp() override {
        FixtureAnual::SetUp();
        vCNPJCliente = kCnpj;
        // The year's output folder under the temporary directory is not created here; each test
        // either creates it or lets the run ask.
        pastaSaida = QDir(saida.path()).filePath(QStringLiteral("XML2024"));
        tela = std::make_unique<TFrmAnual>(*dm);
    }
    void TearDown() override {
        // The screen, built on *dm, is destroyed before the shared teardown runs.
        tela.reset();
        FixtureAnual::TearDown();
    }
    // Either value can be left out so a case stops at a later prerequisite; the folder is stored
    // under the 2024 key.
    void configura(bool siafi = true, bool pasta = true) {
        if (siafi)
            GravaValorZeltra(kCnpj, Ini::kSiafiCodigo, kSiafi);
        if (pasta)
            GravaValorZeltra(kCnpj, Ini::ChaveDiretorio(QStringLiteral("2024")), pastaSaida);
    }
    // Ticks by index; a site-only item unticks itself in response, as one test checks.
    void marca(int item) { tela->CkAnual->item(item)->setCheckState(Qt::Checked); }
    QStringList arquivos() const { return QDir(pastaSaida).entryList(QDir::Files); }

    QString pastaSaida;
    std::unique_ptr<TFrmAnual> tela;
};

// The expected messages fix the screen's order of checks: package, isolated entity, court codes,
// SIAFI code, client entity, folder setting, folder existence, then ticks.
TEST_F(TFrmAnualTest, PrerequisitesStopInTheirOrderWithTheirMessages) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QStringList mensagens;
    };
    const QString semPasta =
        QStringLiteral("O diretório  onde serão salvos os arquivos XML não foi especificado! "
                       "Entre na opção \"Configurações Iniciais\" e  especifique!");
    const std::vector<Caso> casos = {
        {"no package chosen", [] {}, {"Selecione o tipo de pacote a ser gerado!!!"}},
        {"isolated package without an entity",
         [this] {
             executa("UPDATE CADCLI SET EMPRESA = NULL");
             tela->ComboTipo->setCurrentIndex(paIsolado);
         },
         {"Selecione a Entidade para Gerar o Movimento Isolado!!!"}},
        {"an entity with budget data and no court code",
         [this] {
             executa("UPDATE TABEMPRESA SET CODZELTRA = NULL WHERE EMPRESA = 2");
             tela->ComboTipo->setCurrentIndex(paConjunto);
         },
         {"Existem empresas sem especificação do codigo zeltra fornecido pelo TCE. Entre na opção "
          "\"Configurações "
          "Iniciais\" e informe o codigo Zeltra de cada uma das entidades existentes!"}},
        {"no settings file",
         [this] { tela->ComboTipo->setCurrentIndex(paConjunto); },
         {"O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do "
          "município!"}},
        {"no client entity",
         [this] {
             configura();
             executa("UPDATE CADCLI SET EMPRESA = NULL");
             tela->ComboTipo->setCurrentIndex(paConjunto);
         },
         {"A entidade contábil não foi definida! Entre no módulo Orçamento ou Contas no menu \"Parametros\" "
          "\"Informações da Entidade\" e especifique a Entidade Contábil referente a este controle "
          "contábil!"}},
        {"no output folder",
         [this] {
             configura(true, false);
             tela->ComboTipo->setCurrentIndex(paConjunto);
         },
         {semPasta}},
        {"a missing folder the user does not create",
         [this] {
             configura();
             tela->ComboTipo->setCurrentIndex(paConjunto);
             mensageiro.responde(mrNo);
         },
         {}},
        {"nothing ticked",
         [this] {
             configura();
             QDir().mkpath(pastaSaida);
             tela->ComboTipo->setCurrentIndex(paConjunto);
         },
         {"Nenhuma opção foi selecionada para Geração do XML!!!"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case on a fresh screen and settings.
        tela.reset();
        // The settings file is removed, the client entity and court codes (100 + entity) restored
        // and the folder deleted, then a new screen is built.
        QFile::remove(ArquivoZeltra());
        executa("UPDATE CADCLI SET EMPRESA = 1");
        executa("UPDATE TABEMPRESA SET CODZELTRA = 100 + EMPRESA");
        QDir(pastaSaida).removeRecursively();
        tela = std::make_unique<TFrmAnual>(*dm);
        mensageiro.limpa();
        c.prepara();
        if (std::string(c.nome) != "nothing ticked")
            marca(0);
        // Cleared again after preparing and ticking, so only the click's messages are compared.
        mensageiro.limpa();
        tela->btngerar->click();
        QStringList esperadas = c.mensagens;
        // This case's messages embed the folder path, so they are built here: the question to
        // create the folder, answered No, then the cancellation.
        if (std::string(c.nome) == "a missing folder the user does not create")
            esperadas = {
                QStringLiteral("O diretório ") + pastaSaida +
                    QStringLiteral(" onde serão salvos os arquivos XML não existe! Deseja criar?"),
                QStringLiteral("Operação cancelada, devido o diretório onde serão salvos os arquivos xml, "
                               "não existir!")};
        EXPECT_EQ(mensageiro.textos(), esperadas);
        // However it stops, a failed prerequisite writes no file and leaves the generate button
        // showing.
        EXPECT_TRUE(arquivos().isEmpty());
        EXPECT_TRUE(tela->btngerar->isVisibleTo(tela.get()));
    }
}

TEST_F(TFrmAnualTest, ARunCreatesTheFolderWritesBothDocumentsAndSendsToTheErrorLog) {
    configura();
    tela->ComboTipo->setCurrentIndex(paIsolado);
    marca(0);
    marca(2);
    // The Yes answer lets the run create the missing folder; items 0 and 2 produce the balance and
    // debts documents.
    mensageiro.responde(mrYes);
    tela->btngerar->click();
    EXPECT_EQ(arquivos(),
              (QStringList{"ZELTRA_BALANCO_ISOLADO_2024.XML", "ZELTRA_PRECATORIOS_ISOLADO_2024.XML"}));
    // The debt without its lawsuit number is reported, so the run ends on the error log.
    EXPECT_EQ(mensageiro.textos().last(),
              QStringLiteral("Existem Arquivos Gerados com Erro!!!\nVerifique o Log de Erros!!!"));
    // Page 1 of paginas is the error log, and Memo1 carries the missing lawsuit number.
    EXPECT_EQ(tela->paginas->currentIndex(), 1);
    EXPECT_TRUE(tela->Memo1->toPlainText().contains(QStringLiteral("Número da Ação não Informado!!!")));
    EXPECT_GT(tela->lstArqs->topLevelItemCount(), 40);
    EXPECT_TRUE(tela->BtnImp->isVisibleTo(tela.get()));
}

TEST_F(TFrmAnualTest, BalancesAloneEndWithSuccessAndSiteOnlyItemsUntickThemselves) {
    configura();
    QDir().mkpath(pastaSaida);
    tela->ComboTipo->setCurrentIndex(paConjunto);
    // Item 1 is site-only, so ticking it is undone at once.
    marca(1);
    EXPECT_EQ(tela->CkAnual->item(1)->checkState(), Qt::Unchecked);
    marca(0);
    mensageiro.limpa();
    tela->btngerar->click();
    EXPECT_EQ(arquivos(), QStringList{"ZELTRA_BALANCO_CONJUNTO_2024.XML"});
    EXPECT_EQ(mensageiro.textos(), QStringList{"Arquivos gerados com sucesso!"});
}

// A document that cannot be saved is told in one box: the error, the collector advice once, the error log.
TEST_F(TFrmAnualTest, AFailedSaveShowsOneBoxWithTheCollectorAdviceOnce) {
    configura();
    // A directory carrying the document's own name makes the save fail.
    ASSERT_TRUE(QDir(pastaSaida).mkpath(QStringLiteral("ZELTRA_BALANCO_CONJUNTO_2024.XML")));
    tela->ComboTipo->setCurrentIndex(paConjunto);
    marca(0);
    mensageiro.limpa();
    tela->btngerar->click();
    ASSERT_EQ(mensageiro.textos().size(), 1) << mensageiro.textos().join("\n---\n").toStdString();
    const QString caixa = mensageiro.textos().first();
    EXPECT_TRUE(caixa.startsWith(QStringLiteral("Não foi possível gravar o arquivo"))) << caixa.toStdString();
    EXPECT_EQ(caixa.count(AvisoColetor()), 1) << caixa.toStdString();
    EXPECT_TRUE(
        caixa.endsWith(QStringLiteral("Existem Arquivos Gerados com Erro!!!\nVerifique o Log de Erros!!!")));
    // The single box is shown as an error, not a warning.
    EXPECT_EQ(mensageiro.mostradas().front().tipo, mtError);
    EXPECT_EQ(tela->paginas->currentIndex(), 1);
    EXPECT_TRUE(tela->Memo1->toPlainText().contains(QStringLiteral("Não foi possível gravar o arquivo")));
    EXPECT_FALSE(tela->Memo1->toPlainText().contains(AvisoColetor())) << "the log keeps the error alone";
}

TEST_F(TFrmAnualTest, WithoutClosingPostingsTheMapStillRunsButTheRunIsNoSuccess) {
    configura();
    QDir().mkpath(pastaSaida);
    // Removing posting kinds above 32 takes away the closings, so the balance document is skipped
    // while the debts document is still written.
    executa("DELETE FROM CONDIA_TCE WHERE IE > 32");
    tela->ComboTipo->setCurrentIndex(paIsolado);
    marca(0);
    marca(2);
    mensageiro.limpa();
    tela->btngerar->click();
    EXPECT_EQ(arquivos(), QStringList{"ZELTRA_PRECATORIOS_ISOLADO_2024.XML"});
    EXPECT_EQ(mensageiro.textos().first(), QStringLiteral("Diário não Finalizado em 31/12/2024!!!"));
    EXPECT_FALSE(mensageiro.textos().contains(QStringLiteral("Arquivos gerados com sucesso!")));
}

TEST_F(TFrmAnualTest, CancelLeavesNoFileAndSaysSo) {
    configura();
    QDir().mkpath(pastaSaida);
    tela->ComboTipo->setCurrentIndex(paIsolado);
    marca(0);
    marca(2);
    // Cancels from inside the run once the file list reaches four rows, so the click lands
    // mid-generation.
    QObject::connect(tela->lstArqs->model(), &QAbstractItemModel::rowsInserted, tela.get(), [this] {
        if (tela->lstArqs->topLevelItemCount() == 4)
            tela->btncancela->click();
    });
    mensageiro.limpa();
    tela->btngerar->click();
    // Once cancelled, no file stays in the folder and the generate button returns.
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(mensageiro.textos(), QStringList{"Operação Cancelada!!!"});
    EXPECT_TRUE(tela->btngerar->isVisibleTo(tela.get()));
}

TEST_F(TFrmAnualTest, IsolatedPackagePresetsTheClientsEntity) {
    // Shown so isVisible reports the real state; the other tests use isVisibleTo, which needs no
    // show.
    tela->show();
    tela->ComboTipo->setCurrentIndex(paIsolado);
    // Several sending entities: the choice shows, preset with the client's own.
    EXPECT_TRUE(tela->editempresa->isVisible());
    EXPECT_EQ(tela->editempresa->text(), "1");
    EXPECT_FALSE(tela->painelEntidade->isVisible());

    // Only entity 1 sends now. Switching to the joint package and back makes the isolated choice
    // read the sending entities again.
    executa("UPDATE TABEMPRESA SET GERA_ZELTRA = 'N' WHERE EMPRESA <> 1");
    tela->ComboTipo->setCurrentIndex(paConjunto);
    EXPECT_FALSE(tela->painelEntidade->isVisible());
    tela->ComboTipo->setCurrentIndex(paIsolado);
    // The only sending entity: shown in its panel, no choice.
    EXPECT_FALSE(tela->editempresa->isVisible());
    EXPECT_TRUE(tela->painelEntidade->isVisible());
    EXPECT_EQ(tela->NENTIDADE->text(), "1 PREFEITURA MUNICIPAL DE VALE SERENO");
}

TEST_F(TFrmAnualTest, ATypedEntityThatDoesNotSendOpensTheSearch) {
    tela->show();
    tela->ComboTipo->setCurrentIndex(paIsolado);
    tela->editempresa->setText("2");
    // Called directly, as no focus change happens here; entity 2 is found and the label shows its
    // number and name.
    tela->editempresaExit();
    EXPECT_EQ(tela->labelempresa->text(), QStringLiteral("2 CÂMARA MUNICIPAL DE VALE SERENO"));
    mensageiro.limpa();
    // The unknown entity 77 opens the search, recorded as Pesquisa de Entidades; rejecting it
    // leaves the label empty.
    mensageiro.responde(QDialog::Rejected);
    tela->editempresa->setText("77");
    tela->editempresaExit();
    EXPECT_EQ(mensageiro.textos(), QStringList{"Pesquisa de Entidades"});
    EXPECT_TRUE(tela->labelempresa->text().isEmpty());
    // Confirmed, the search gives its current row, the first sending entity.
    mensageiro.responde(QDialog::Accepted);
    tela->editempresa->setText("77");
    tela->editempresaExit();
    EXPECT_EQ(tela->editempresa->text(), "1");
    EXPECT_TRUE(tela->painelEntidade->isVisible());
}

#include "tests/support/ContratoCanalRodada.h"
#include "tests/support/SondaTela.h"
#include <QProgressBar>

namespace {

// Probe for the run-channel contract on the screen: row states come from its list through
// EstadoNaLista, the log is Memo1 and progress spans two bars.
struct SondaTelaAnual {
    using Canal = TelaSobreBanco<TFrmAnual>;
    static std::unique_ptr<Canal> cria() { return std::make_unique<Canal>(); }
    static int linha(Canal& c) { return c.insere(QStringLiteral("linha")); }
    static int estado(Canal& c, int l) { return EstadoNaLista(c, l); }
    static QString log(Canal& c) { return c.Memo1->toPlainText(); }
    static void enche(Canal& c) {
        c.defineProgresso(3, 5);
        // Progtotal is set as well, and barras adds both bars' values, so either bar counts in the
        // result.
        c.Progtotal->setValue(2);
    }
    static int barras(Canal& c) { return c.Progresso->value() + c.Progtotal->value(); }
};

} // namespace

// The same contract suite as the recorder, run on the screen.
INSTANTIATE_TYPED_TEST_SUITE_P(Tela, ContratoCanalRodada, ::testing::Types<SondaTelaAnual>);
