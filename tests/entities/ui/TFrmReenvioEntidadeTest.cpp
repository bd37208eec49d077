// The re-send document screen and the marks of staged rows, offscreen with scripted answers.
#include "entities/ui/TFrmReenvioEntidade.h"
#include "components/ui/TDBGrid.h"
#include "components/ui/TEvGauge.h"
#include "core/Configuracao.h"
#include "core/Mensagens.h"
#include "entities/ui/TFrmAdpCad.h"
#include "entities/ui/TFrmCarregaXML.h"
#include "entities/ui/TFrmRelacionaReenvio.h"
#include "tests/entities/FixtureCarga.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The fixture writes ZELTRA.INI into a temporary program folder. Its section gives DIR2024 as the
// fixture's pasta, which is where the generated documents are expected.
class TelaReenvioEntidade : public FixtureCarga {
protected:
    void SetUp() override {
        FixtureCarga::SetUp();
        // An invalid temporary directory ends the test here, before any settings are written.
        ASSERT_TRUE(programa.isValid());
        DefinePastaPrograma(programa.path());
        // The settings file is written by hand with CRLF line ends.
        QFile ini(QDir(programa.path()).filePath("ZELTRA.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[98765432/0001-98]\r\nDIR2024=" + pasta.path() +
                   "\r\nSIAFI_CODIGO=123456789012345678901234567894321\r\n")
                      .toUtf8());
        ini.close();
        DefineMensageiro(&mensageiro);
    }
    void TearDown() override {
        DefineMensageiro(nullptr);
        DefinePastaPrograma({});
        FixtureCarga::TearDown();
    }
    QTemporaryDir programa;
    TMensageiroRoteiro mensageiro;
};

// The document expected for entity 4, year 2024 and month index 2; the generation test compares
// both the file on disk and the label with this name.
const QString kArquivoMarco = QStringLiteral("CadastrosContabeis_A_Reenvio_entidade_qorn_4_2024_Março.XML");

TEST_F(TelaReenvioEntidade, WritesTheOtherEntitysMarchDocument) {
    TFrmReenvioEntidade tela(*dm);
    tela.RzMes->setCurrentIndex(2);
    tela.editempresa->setText("4");
    // Leaving the field accepts entity 4 and fills Entidade and the label with its number and
    // name.
    tela.editempresaExit();
    EXPECT_EQ(tela.Entidade, "4");
    EXPECT_EQ(tela.labelempresa->text(), "4 SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO DE VALE SERENO");
    tela.btngerar->click();
    // Exactly two messages: the success, then the reminder naming the user of entity 4 who must
    // send the file.
    EXPECT_EQ(
        mensageiro.textos(),
        (QStringList{"Arquivo Gerado com Sucesso!!!",
                     "O ARQUIVO DEVERÁ SER ENVIADO PELO USUÁRIO ZELTRA DA ENTIDADE 4 SERVIÇO AUTÔNOMO DE "
                     "ÁGUA E ESGOTO DE VALE SERENO!!!"}));
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(kArquivoMarco)));
    EXPECT_EQ(tela.lblarqatu->text(), kArquivoMarco);
    // The list holds ten step rows. Row 3 is the supplier step, whose column 1 counts the one
    // marked supplier of the two staged ones.
    ASSERT_EQ(tela.lstArqs->topLevelItemCount(), 10);
    // Supplier line: two staged suppliers, one marked.
    EXPECT_EQ(tela.lstArqs->topLevelItem(3)->text(2), "CredorFornecedorDevedor");
    EXPECT_EQ(tela.lstArqs->topLevelItem(3)->text(1), "1");
    // Every step ends in the completed state.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(tela.lstArqs->topLevelItem(i)->data(0, Qt::UserRole).toInt(), int(eslConcluida));
    // The overall gauge ends full, at kPassosTotal out of kPassosTotal.
    EXPECT_EQ(tela.progtotal->MaxValue(), TReenvioEntidade::kPassosTotal);
    EXPECT_EQ(tela.progtotal->Progress(), TReenvioEntidade::kPassosTotal);
}

TEST_F(TelaReenvioEntidade, AnEntityTypedAfterThePickerIsCheckedAgain) {
    TFrmReenvioEntidade tela(*dm);
    tela.RzMes->setCurrentIndex(2);
    tela.editempresa->setText("4");
    tela.editempresaExit();
    // The number changes without leaving the field: the run checks it itself.
    tela.editempresa->setText("2");
    tela.btngerar->click();
    EXPECT_EQ(mensageiro.textos(), QStringList{"Informe a Entidade a ser Gerada!!!"});
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(TelaReenvioEntidade, ButtonsOpenTheImportAndTheMarks) {
    TFrmReenvioEntidade tela(*dm);
    int importacao = 0, marcas = 0;
    // Injected openers replace the real dialogs; the import must receive the screen itself as
    // parent.
    tela.abreCarregaXML = [&](QWidget* pai) {
        EXPECT_EQ(pai, &tela);
        ++importacao;
    };
    tela.abreRelaciona = [&](QWidget*) { ++marcas; };
    // RzBitBtn2 opens the import and RzBitBtn3 opens the marks.
    tela.RzBitBtn2->click();
    tela.RzBitBtn3->click();
    EXPECT_EQ(importacao, 1);
    EXPECT_EQ(marcas, 1);
}

TEST_F(TelaReenvioEntidade, LeavingAnUnknownNumberClearsTheChoiceAndOpensThePicker) {
    TFrmReenvioEntidade tela(*dm);
    tela.editempresa->setText("4");
    tela.editempresaExit();
    ASSERT_EQ(tela.Entidade, "4");
    QString aberta;
    // Polls every 20 ms for a modal dialog, notes its class and rejects it, so the picker's modal
    // loop returns inside the test.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            aberta = QString::fromLatin1(d->metaObject()->className());
            d->reject();
        }
    });
    vigia.start(20);
    // The client's own entity is not offered.
    tela.editempresa->setText("1");
    // Entity 1 is not found, so the picker opens. Once it is cancelled, the earlier choice of 4 is
    // cleared from Entidade and the label.
    tela.editempresaExit();
    vigia.stop();
    EXPECT_EQ(aberta, "TFrmPesquisaEmpresa");
    EXPECT_EQ(tela.Entidade, QString());
    EXPECT_EQ(tela.labelempresa->text(), QString());
}

// The buttons' own openings: the import limited to registers files, and the marks screen.
TEST_F(TelaReenvioEntidade, DefaultButtonsOpenTheRealScreens) {
    // No openers are injected, so the buttons open the real dialogs. The watcher records them in
    // order and reads the import's CADASTRO mode before rejecting it.
    TFrmReenvioEntidade tela(*dm);
    QStringList abertas;
    QString modo;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            abertas << QString::fromLatin1(d->metaObject()->className());
            if (auto* c = qobject_cast<TFrmCarregaXML*>(d))
                modo = c->CADASTRO;
            d->reject();
        }
    });
    vigia.start(20);
    tela.RzBitBtn2->click();
    tela.RzBitBtn3->click();
    vigia.stop();
    EXPECT_EQ(abertas, (QStringList{"TFrmCarregaXML", "TFrmRelacionaReenvio"}));
    // "S" is the mode the test expects from the reenvio screen's import, limited to registers
    // files.
    EXPECT_EQ(modo, "S");
}

// The register picker is replaced by a lambda that records the type asked for and returns escolha.
// A null QVariant stands for a cancelled picker.
class TelaRelacionaReenvio : public FixtureCarga {
protected:
    void SetUp() override {
        FixtureCarga::SetUp();
        DefineMensageiro(&mensageiro);
        tela = std::make_unique<TFrmRelacionaReenvio>(*dm);
        tela->escolheRegistro = [this](int tipo) {
            tipos << tipo;
            return escolha;
        };
    }
    void TearDown() override {
        tela.reset();
        DefineMensageiro(nullptr);
        FixtureCarga::TearDown();
    }
    TMensageiroRoteiro mensageiro;
    std::unique_ptr<TFrmRelacionaReenvio> tela;
    QVariant escolha;
    QList<int> tipos;
};

TEST_F(TelaRelacionaReenvio, MissingChoicesAreReportedAndRemoveWithoutAListDoesNothing) {
    // Removing with an empty grid shows no message at all.
    tela->RzBitBtn1->click();
    EXPECT_TRUE(mensageiro.textos().isEmpty());
    // Adding without a month asks for the month; after the month is set, adding without a type
    // asks for the type. Neither call reaches the picker.
    tela->RzBitBtn3->click();
    tela->RzMes->setCurrentIndex(12);
    tela->RzBitBtn3->click();
    EXPECT_EQ(mensageiro.textos(),
              (QStringList{"Selecione um Mês de Referência Antes de Adicionar um Registro!",
                           "Selecione um Tipo de Cadastro Antes de Adicionar um Registro!"}));
    EXPECT_TRUE(tipos.isEmpty());
    // The demo's one marked supplier is left untouched.
    EXPECT_EQ(conta("ADP_CAD_FORNECEDOR", "REENVIO IS NOT NULL"), 1);
}

TEST_F(TelaRelacionaReenvio, MarksForTheClosingPeriodListsAndRemoves) {
    // Month index 12 is the closing period, stored as REENVIO 13 below.
    tela->RzMes->setCurrentIndex(12);
    tela->COMBOTIPO->setCurrentIndex(0);
    EXPECT_EQ(tela->wwDBGrid1->model()->rowCount(), 0);
    escolha = 9002;
    tela->RzBitBtn3->click();
    // The picker is asked for type 0, the COMBOTIPO index.
    EXPECT_EQ(tipos, QList<int>{0});
    EXPECT_EQ(valor("SELECT REENVIO FROM ADP_CAD_FORNECEDOR WHERE CODIGO = 9002").toString(), "13");
    ASSERT_EQ(tela->wwDBGrid1->model()->rowCount(), 1);
    // Cancelled picker: nothing changes.
    escolha = QVariant();
    tela->RzBitBtn3->click();
    EXPECT_EQ(tela->wwDBGrid1->model()->rowCount(), 1);
    // The row must be selected for removal; removing it sets REENVIO back to NULL.
    tela->wwDBGrid1->selectRow(0);
    tela->RzBitBtn1->click();
    EXPECT_EQ(tela->wwDBGrid1->model()->rowCount(), 0);
    EXPECT_TRUE(valor("SELECT REENVIO FROM ADP_CAD_FORNECEDOR WHERE CODIGO = 9002").isNull());
}

TEST_F(TelaRelacionaReenvio, PickerSearchesAndGivesTheCurrentCode) {
    // The supplier picker for register type 0.
    TFrmAdpCad picker(*dm, 0);
    EXPECT_EQ(picker.windowTitle(), "FrmAdpCad");
    // the staged columns under plain titles; the row key hidden
    QStringList titulos;
    for (const TColunaGrade& c : picker.grade->ColunasVisiveis())
        titulos << c.titulo;
    EXPECT_EQ(titulos, (QStringList{QString::fromUtf8("Exercício"), QString::fromUtf8("Mês"), "Entidade",
                                    "Entidade (TC)", "Tipo", QString::fromUtf8("Número"), "Nome",
                                    "Logradouro", "Bairro", "Cidade", "UF", "CEP", "Fornecimento",
                                    QString::fromUtf8("Operação"), "Reenvio"}));
    // The first field option is blank.
    EXPECT_EQ(picker.RzCampo->itemText(0), QString());
    EXPECT_EQ(picker.grade->model()->rowCount(), 2);
    // Searching the NOME field for CANDEIAS leaves one row, whose code is 9002. A search with no
    // match makes codigoAtual null.
    picker.RzCampo->setCurrentText("NOME");
    picker.Edit1->setText("CANDEIAS");
    picker.RzBitBtn3->click();
    ASSERT_EQ(picker.grade->model()->rowCount(), 1);
    picker.grade->selectRow(0);
    EXPECT_EQ(picker.codigoAtual().toInt(), 9002);
    picker.Edit1->setText("NINGUÉM");
    picker.RzBitBtn3->click();
    EXPECT_TRUE(picker.codigoAtual().isNull());
}

} // namespace

#include "tests/support/ContratoCanalRodada.h"
#include "tests/support/SondaTela.h"
#include <QProgressBar>

namespace {

// Adapts the re-send screen to the shared ContratoCanalRodada typed suite. cria builds the screen
// over the database, and linha adds a row and puts it in progress. estado reads a row's state
// back, log joins the list's column 2, enche fills both bars, and barras reports them.
struct SondaTelaReenvio {
    using Canal = TelaSobreBanco<TFrmReenvioEntidade>;
    static std::unique_ptr<Canal> cria() { return std::make_unique<Canal>(); }
    static int linha(Canal& c) {
        const int l = c.adicionaLinha(QStringLiteral("A.XML"), 1, QStringLiteral("linha"));
        c.defineEstadoLinha(l, eslAndamento);
        return l;
    }
    static int estado(Canal& c, int l) { return EstadoNaLista(c, l); }
    // The screen's log lines are rows of its list.
    static QString log(Canal& c) {
        QStringList linhas;
        for (int i = 0; i < c.lstArqs->topLevelItemCount(); ++i)
            linhas << c.lstArqs->topLevelItem(i)->text(2);
        return linhas.join(QLatin1Char('\n'));
    }
    static void enche(Canal& c) {
        c.barra(3, 5);
        c.total(2, 4);
    }
    // The sum of the plain bar's value and the gauge's progress, so one number covers both bars
    // that enche fills.
    static int barras(Canal& c) { return c.progresso->value() + int(c.progtotal->Progress()); }
};

} // namespace

// Runs every test of the contract for this probe under the prefix Tela.
INSTANTIATE_TYPED_TEST_SUITE_P(Tela, ContratoCanalRodada, ::testing::Types<SondaTelaReenvio>);
