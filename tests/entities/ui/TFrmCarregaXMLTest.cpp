// The import screen offscreen, with scripted answers: modes, checks, a load and its removal, a file
// the schema refuses, previous-year mode, and no input while a load runs.
#include "entities/ui/TFrmCarregaXML.h"
#include "core/Configuracao.h"
#include "core/Mensagens.h"
#include "core/ui/TFrmAguarde.h"
#include "tests/entities/FixtureCarga.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Each test gets a fresh import screen over the FixtureCarga database. The folder, schema and
// entity pickers are replaced by lambdas, so no file or search dialog opens and every choice is
// scripted.
class TelaCarregaXML : public FixtureCarga {
protected:
    void SetUp() override {
        FixtureCarga::SetUp();
        // Messages go to the scripted messenger. Answers queued with responde are handed to the
        // screen's questions, and textos() keeps every text shown, in order.
        DefineMensageiro(&mensageiro);
        // The program folder is a temporary directory, so the settings the screen writes, such as
        // the XSD path checked in the schema test, vanish with the test.
        DefinePastaPrograma(programa.path());
        tela = std::make_unique<TFrmCarregaXML>(*dm);
        // Points at program/XSD, which is created at the end of SetUp so the chosen folder exists.
        tela->escolhePasta = [this] { return QDir(programa.path()).filePath("XSD"); };
        // An empty schema path makes the screen ask the user to locate the file; tests that load
        // answer that message with mrOk.
        tela->escolheEsquema = [] { return QString(); };
        // Counts its openings and always answers entity 3, so a test can tell whether an unknown
        // code made the screen open the picker.
        tela->pesquisaEntidade = [this] {
            ++pesquisas;
            return QStringLiteral("3");
        };
        QDir().mkpath(QDir(programa.path()).filePath("XSD"));
    }
    void TearDown() override {
        // Undoes SetUp in reverse order: the screen is destroyed while the messenger and folder it
        // was built with are still set.
        tela.reset();
        DefinePastaPrograma({});
        DefineMensageiro(nullptr);
        FixtureCarga::TearDown();
    }
    // Picks kind and month by combo index and types the entity, then calls EdtEntidadeExit as if
    // the user left the field, which is where the entity is checked.
    void escolhe(int tipo, int mes, const QString& entidade) {
        tela->ArqRef->setCurrentIndex(tipo);
        tela->MesRef->setCurrentIndex(mes);
        tela->EdtEntidade->setText(entidade);
        tela->EdtEntidadeExit();
    }
    // Stands in for the user choosing this path in the file dialog behind the local button.
    void arquivo(const QString& caminho) {
        tela->escolheArquivo = [caminho] { return caminho; };
        tela->btnlocalClick();
    }
    // The last text shown, or an empty string when nothing was shown yet.
    QString ultima() const { return mensageiro.textos().isEmpty() ? QString() : mensageiro.textos().last(); }

    TMensageiroRoteiro mensageiro;
    int pesquisas = 0;
    QTemporaryDir programa;
    std::unique_ptr<TFrmCarregaXML> tela;
};

// Confirming before inclusion or removal is chosen only asks for the kind; the kind combo stays
// disabled.
TEST_F(TelaCarregaXML, ConfirmWithoutModeAsksForTheFileKind) {
    tela->BtnOkClick();
    EXPECT_EQ(ultima(), "Informe o Tipo de Arquivo!!!");
    EXPECT_FALSE(tela->ArqRef->isEnabled());
}

TEST_F(TelaCarregaXML, UnknownEntityOpensThePicker) {
    tela->btnincluirClick();
    // Entity 1 is refused, so the picker opens once, and its answer 3 fills both the field and the
    // name label.
    escolhe(2, 0, "1"); // the city hall is not offered in normal mode
    EXPECT_EQ(pesquisas, 1);
    EXPECT_EQ(tela->EdtEntidade->text(), "3");
    EXPECT_EQ(tela->LblEntidade->text(),
              QString::fromUtf8("INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES DE VALE SERENO"));
}

TEST_F(TelaCarregaXML, LoadsAFileThenRemovesIt) {
    // Shown so that isVisible on the month frame reflects the screen's own choice.
    tela->show();
    tela->btnincluirClick();
    EXPECT_EQ(tela->BtnCancel->text(), "Cancela&r");
    escolhe(2, 0, "2");
    EXPECT_EQ(tela->LblEntidade->text(), QString::fromUtf8("CÂMARA MUNICIPAL DE VALE SERENO"));
    EXPECT_TRUE(tela->findChild<QFrame*>("PMeses")->isVisible());
    // A file with two availability records for entity 2; both are expected in the table after the
    // load.
    arquivo(escreve("camara.xml", ArquivoContasCorrentes(Disponibilidade("1") + Disponibilidade("2"))));
    EXPECT_FALSE(tela->findChild<QWidget*>("MemoXml")->property("plainText").toString().isEmpty());
    mensageiro.responde(mrOk); // "Localize o arquivo": no schema chosen
    mensageiro.responde(mrYes);
    bool inerte = false;
    // A zero-delay timer fires inside the event processing of the running load and records that
    // the screen is busy and disabled, which proves no input is taken while loading.
    QTimer::singleShot(0, tela.get(), [&] { inerte = tela->executando() && !tela->isEnabled(); });
    tela->BtnOkClick();
    EXPECT_TRUE(inerte);
    EXPECT_EQ(ultima(), "Registros do XML Gravados com Sucesso!!!");
    EXPECT_EQ(conta("ADP_CCR_DISPONIBILIDADE", "ENTIDADE_QORN = 2"), 2);
    // After a successful load the form resets: include is enabled again, the entity is cleared and
    // no wait window remains.
    EXPECT_TRUE(tela->BtnIncluir->isEnabled());
    EXPECT_EQ(tela->EdtEntidade->text(), QString());
    EXPECT_EQ(FrmAguarde, nullptr);

    // In removal mode there is no local file to choose.
    tela->BtnExcluirClick();
    EXPECT_FALSE(tela->EdtLocal->isEnabled());
    escolhe(2, 0, "2");
    // The first month is flagged as loaded, because the records above belong to it.
    EXPECT_TRUE(tela->Meses.at(0)->property("carregado").toBool());
    // Declining the removal question leaves both records in place.
    mensageiro.responde(mrNo);
    tela->BtnOkClick();
    EXPECT_EQ(conta("ADP_CCR_DISPONIBILIDADE", "ENTIDADE_QORN = 2"), 2);
    mensageiro.responde(mrYes);
    tela->BtnOkClick();
    EXPECT_EQ(ultima(), "Registros do Excluídos com Sucesso!!!");
    EXPECT_EQ(conta("ADP_CCR_DISPONIBILIDADE", "ENTIDADE_QORN = 2"), 0);
    // Removal also deletes the descriptor rows of kind CORRENTE for that entity.
    EXPECT_EQ(conta("DESCRITOR", "ENTIDADE_QORN = 2 AND TIPO = 'CORRENTE'"), 0);

    // Removed once, there is nothing left: the second removal says so rather than success.
    tela->BtnExcluirClick();
    escolhe(2, 0, "2");
    mensageiro.responde(mrYes);
    tela->BtnOkClick();
    // The refusal names entity 2, the month as two digits and the year 2024.
    EXPECT_EQ(ultima(), "Nenhum Registro do XML Carregado para a Entidade 2, Mês 01 e Exercício 2024!!!");
}

TEST_F(TelaCarregaXML, FileTheSchemaRefusesIsNotLoadedAndChoicesStay) {
    // A real schema is given here, so the file is validated before anything is written.
    tela->escolheEsquema = [] { return DadosTeste("bindings/xsd/contascorrentes.xsd"); };
    tela->btnincluirClick();
    escolhe(2, 0, "2");
    arquivo(escreve("mau.xml", ArquivoContasCorrentes("<Estranho/>")));
    tela->BtnOkClick();
    const QStringList textos = mensageiro.textos();
    // At least three messages: the second to last is the validation error with its line, and the
    // last is the cancellation.
    ASSERT_GE(textos.size(), 3);
    EXPECT_TRUE(textos.at(textos.size() - 2).startsWith(QString::fromUtf8("Arquivo inválido! \rLINHA:")));
    EXPECT_EQ(textos.last(), QString::fromUtf8("Operação Cancelada!!!\rArquivo com Erros, verifique!!!"));
    EXPECT_EQ(conta("DESCRITOR", "ENTIDADE_QORN = 2 AND TIPO = 'CORRENTE'"), 0);
    EXPECT_EQ(tela->EdtEntidade->text(), "2");
    // The folder given by escolhePasta is stored in the settings with a trailing slash.
    EXPECT_EQ(ValorZeltra(Ini::kSecaoPath, Ini::kXsdOficial), QDir(programa.path()).filePath("XSD") + "/");
}

TEST_F(TelaCarregaXML, RefusedLoadKeepsTheChoicesAndShowsNoSuccess) {
    tela->btnincluirClick();
    // Month index 1 is the second month, while the file says month 1, so the load must be refused.
    escolhe(2, 1, "2");
    const QString jan = escreve("jan.xml", ArquivoContasCorrentes(Disponibilidade()));
    arquivo(jan);
    mensageiro.responde(mrOk);
    mensageiro.responde(mrYes);
    tela->BtnOkClick();
    // The refusal names the user's file, not the copy the screen prepared.
    EXPECT_EQ(ultima(), "Arquivo XML não é referente ao Mês Selecionado!!!\rO arquivo é do mês 1 e o mês "
                        "selecionado é o 2.\rArquivo: " +
                            jan + "\rElemento: gen:MesExercicio da linha 6");
    // The refusal is shown as a warning.
    EXPECT_EQ(mensageiro.mostradas().back().tipo, mtWarning);
    EXPECT_EQ(tela->MesRef->currentIndex(), 1);
    // Include stays disabled because the screen is still in inclusion mode with the choices kept.
    EXPECT_FALSE(tela->BtnIncluir->isEnabled());
}

TEST_F(TelaCarregaXML, PreviousYearModeFixesKindAndMonth) {
    // Tag 2, set before show, selects previous-year mode.
    tela->Tag = 2;
    tela->show();
    EXPECT_TRUE(tela->XMLANTERIOR);
    EXPECT_EQ(tela->PnTitulo->text(), QString::fromUtf8("   Carregar XML do exercício anterior"));
    EXPECT_FALSE(tela->BtnExcluir->isVisible());
    tela->btnincluirClick();
    EXPECT_EQ(tela->ArqRef->currentIndex(), 2);
    EXPECT_FALSE(tela->ArqRef->isEnabled());
    // In this mode the kind is fixed at index 2 and the month at index 13, and neither can be
    // changed.
    EXPECT_EQ(tela->MesRef->currentIndex(), 13);
    EXPECT_FALSE(tela->MesRef->isEnabled());
    tela->EdtEntidade->setText("2");
    tela->EdtEntidadeExit();
    // Entity 2 is refused in previous-year mode with this message.
    EXPECT_EQ(ultima(),
              QString::fromUtf8("É necessário carregar somente as entidades que prestam contas por esta "
                                "instituição!"));
}

} // namespace
