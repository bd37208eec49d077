/*
 * Tests how TDmBalanceteZELTRA prints the trial balance, its annexes and its inconsistency list.
 * Every preview is redirected into a PDF whose text the tests search. SetUp points the program
 * folder at a temporary directory, fixes the clock, registers the PDF interface and builds the
 * data module. Printing needs a prior calculate-and-view of March, which visualizaMarco does. The
 * answers queued on the messenger choose between printing with detail, printing without it and
 * opening the account picker.
 */
#include "components/IInterfaceRelatorios.h"
#include "components/ImprimeRelatorio.h"
#include "components/TRelatorio.h"
#include "components/ui/TDBGrid.h"
#include "core/Configuracao.h"
#include "core/Relogio.h"
#include "monthly/TDmBalanceteZELTRA.h"
#include "monthly/ui/TFrmBalancete.h"
#include "monthly/ui/TFrmBalanceteDetalha.h"
#include "tests/support/FixtureDM.h"
#include "tests/support/PalavrasPDF.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

// The preview writes a PDF instead, so the test reads what a user would see.
class InterfacePDF : public TInterfaceRelatoriosSemTela {
public:
    explicit InterfacePDF(const QString& pasta) : pasta_(pasta) {}
    void visualiza(TRelatorio& r) override {
        // Adding the count of earlier files keeps repeated previews of one report apart. The
        // second preview of a report named R becomes "R_1.pdf".
        arquivos << QDir(pasta_).filePath(QStringLiteral("%1_%2.pdf").arg(r.Name).arg(arquivos.size()));
        titulos << r.Titulo();
        paginas = 0;
        r.GeraPDF(arquivos.last());
    }
    // Gives an empty string before any preview, otherwise the text of the latest PDF.
    QString ultimo() const { return arquivos.isEmpty() ? QString() : TextoPDF(arquivos.last()); }
    QStringList arquivos;
    QStringList titulos; // what the preview's window is titled
    int paginas = 0;

private:
    QString pasta_;
};

class BalanceteImpressaoTest : public FixtureDM {
protected:
    void SetUp() override {
        FixtureDM::SetUp();
        // A fatal failure here skips the test body.
        ASSERT_TRUE(pasta.isValid());
        DefinePastaPrograma(pasta.path());
        // The fixed clock makes the print stamp read "Impresso em 02/04/2024 09:30:00", as the
        // detail test checks.
        DefineRelogio([] { return QDateTime(QDate(2024, 4, 2), QTime(9, 30, 0)); });
        tela = std::make_unique<InterfacePDF>(pasta.path());
        DefineInterfaceRelatorios(tela.get());
        bal = std::make_unique<TDmBalanceteZELTRA>(*dm);
    }
    void TearDown() override {
        // The data module goes first because it was built on *dm. The global registrations are
        // then undone in the reverse order of SetUp.
        bal.reset();
        DefineInterfaceRelatorios(nullptr);
        DefineRelogio({});
        DefinePastaPrograma({});
        FixtureDM::TearDown();
    }
    void visualizaMarco() {
        // The queued mrYes answers whatever confirmation the calculation or viewing shows. limpa
        // afterwards leaves the messenger empty, so later checks see only what printing shows.
        mensageiro.responde(mrYes);
        // The arguments are month 3, type index 0 and entity "1". imprime prints this same month
        // and entity by default.
        bal->CALCULA_BALANCETE(3, 0, "1");
        QStringList memo;
        ASSERT_TRUE(bal->VISUALIZAR("1", 3, 0, true, false, {}, true, memo, false));
        mensageiro.limpa();
    }
    bool imprime(const QString& entidade = QStringLiteral("1"), const QString& filtro = {}) {
        // Only the entity and the prefix filter vary. The month, the balance kind and the header
        // stay fixed.
        return bal->IMPRIMIR_BALANCETE(entidade, 3, QStringLiteral("Março"), 0,
                                       QStringLiteral("BALANCETE-ISOLADO"), true, filtro,
                                       QStringLiteral("PREFEITURA MUNICIPAL"), false, {});
    }

    QTemporaryDir pasta;
    std::unique_ptr<InterfacePDF> tela;
    std::unique_ptr<TDmBalanceteZELTRA> bal;
};

TEST_F(BalanceteImpressaoTest, RefusesBeforeViewingAndForAnotherEntity) {
    // Nothing has been viewed yet, so this print is refused.
    EXPECT_FALSE(imprime());
    EXPECT_TRUE(mensageiro.textos().contains("Antes de imprimir clique primeiramente no botão visualizar!"));
    visualizaMarco();
    // Entity "1" was viewed, so printing entity "2" is refused with a warning.
    EXPECT_FALSE(imprime("2"));
    ASSERT_FALSE(mensageiro.mostradas().empty());
    EXPECT_EQ(mensageiro.mostradas().back().tipo, mtWarning);
    EXPECT_TRUE(mensageiro.mostradas().back().texto.contains("<b>[Visualizar]</b>"));
    EXPECT_TRUE(tela->arquivos.isEmpty()) << "nothing printed";
}

TEST_F(BalanceteImpressaoTest, TrialBalanceWithDetailAndSignatures) {
    visualizaMarco();
    // This answers the detail question, so the bank and creditor lines appear.
    mensageiro.responde(mrYes); // detail
    ASSERT_TRUE(imprime());
    const QString texto = tela->ultimo();
    for (const char* esperado :
         {"BALANCETE-ISOLADO", "PREFEITURA MUNICIPAL (UG:1)", "Março", "SALDO ANTERIOR", "DÉBITO", "CRÉDITO",
          "BANCOS CONTA MOVIMENTO", "BANCO:001 AG:3210-5 CONTA:10001-1", "PAPELARIA MODELO LTDA COD:901",
          "TOTAIS:", "MARIA MODELO DA SILVA", "PREFEITA MUNICIPAL", "JOAO EXEMPLO CONTADOR",
          "Impresso em 02/04/2024 09:30:00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // The preview is titled from Titulo(), not from the report's Name.
    EXPECT_EQ(tela->titulos.last(), "BALANCETE-ISOLADO") << "the title the page shows";
    // The nature's column is titled as a user reads it; a current-account mark keeps its parenthesis;
    // nothing is drawn over anything else.
    EXPECT_TRUE(texto.contains("D/C")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("D_C")) << texto.toStdString();
    // The pattern matches an opening parenthesis, three digits and a space, such as "(001 ", which
    // would be a mark cut off before its closing parenthesis.
    EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("\\(\\d{3}\\s")))) << texto.toStdString();
    // An empty string means no drawing problem was reported.
    EXPECT_EQ(ProblemasDeDesenho(PaginasPDF(tela->arquivos.last()), 10), "");

    // "No": the same month without the detail rows.
    mensageiro.responde(mrNo);
    // With mrNo queued, the same month prints without the bank detail line.
    ASSERT_TRUE(imprime());
    EXPECT_FALSE(tela->ultimo().contains("BANCO:001 AG:3210-5"));
    // A prefix filter drops the totals region.
    mensageiro.responde(mrNo);
    // The filter "1" is passed as the account prefix.
    ASSERT_TRUE(imprime("1", "1"));
    EXPECT_FALSE(tela->ultimo().contains("TOTAIS:"));
}

TEST_F(BalanceteImpressaoTest, ConfigureOpensThePickerAndPrintsNothing) {
    visualizaMarco();
    int aberto = 0;
    // The hook is replaced by a counter, so no real picker window opens.
    bal->abreDetalhaConta = [&aberto] { ++aberto; };
    // mrRetry is the answer that chooses configuring over printing.
    mensageiro.responde(mrRetry);
    EXPECT_FALSE(imprime());
    EXPECT_EQ(aberto, 1);
    EXPECT_TRUE(bal->FILTRAR_DETALHE);
    EXPECT_TRUE(tela->arquivos.isEmpty());
}

TEST_F(BalanceteImpressaoTest, AnnexesAndTheInconsistencyList) {
    visualizaMarco();
    ASSERT_TRUE(bal->IMPRIMIR_BALANCETE_PE_ANX7("1", 3, "Março", 0, "BALANCETE-ISOLADO", true, {},
                                                QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO"), false,
                                                {}));
    QString texto = tela->ultimo();
    for (const char* esperado : {"ESTADO DE PERNAMBUCO", "ANEXO TC-190", "Resolução TC Nº 190", "ANEXO VII",
                                 "PREFEITURA MUNICIPAL DE EXEMPLO", "TOTAL", "Saldo final do exercício"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;

    bal->GERA_ANEXO35("1");
    // GERA_ANEXO35 only fills the report; ImprimeRelatorio sends it to the registered interface.
    ASSERT_TRUE(ImprimeRelatorio(bal->relANX35(), {}));
    texto = tela->ultimo();
    for (const char* esperado : {"ANEXO 35 - Balancete de Verificação", "Resolução nº 54", "1.1.1.11.01.01",
                                 "BANCOS CONTA MOVIMENTO - DEMAIS CONTAS"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;

    QStringList linhas;
    // 150 lines are enough to spread over more than one page, which "Página 2 de " needs.
    for (int k = 1; k <= 150; ++k)
        linhas << QStringLiteral("INCONSISTÊNCIA Nº %1 DA CONTA 111110101").arg(k);
    ASSERT_TRUE(bal->IMPRIME_INCONSISTENCIAS(linhas, "BALANCETE-ISOLADO", QStringLiteral("Março"), "UG: 1"));
    texto = tela->ultimo();
    for (const char* esperado : {"Relação de inconsistências", "INCONSISTÊNCIA Nº 1 DA CONTA",
                                 "INCONSISTÊNCIA Nº 150 DA CONTA", "UG: 1", "Página 2 de "})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();

    // Each preview is titled with its report's title, never with the report's internal name.
    EXPECT_EQ(
        tela->titulos,
        (QStringList{QString::fromUtf8("ANEXO VII - BALANCETE DE VERIFICAÇÃO ANUAL DE FINAL DE EXERCÍCIO"),
                     QString::fromUtf8("ANEXO 35 - Balancete de Verificação do Razão Analítico com Saldos "
                                       "Acumulados no Exercício"),
                     QString::fromUtf8("Relação de inconsistências")}));
}

// A print that raises leaves every row of the viewed month in place, the total rows' filter gone.
TEST_F(BalanceteImpressaoTest, AFailedAnnexSevenPrintLeavesTheRowsUnfiltered) {
    struct Falha : InterfacePDF {
        using InterfacePDF::InterfacePDF;
        // The preview throws partway through printing.
        void visualiza(TRelatorio&) override { throw std::runtime_error("impressora desligada"); }
    } falha(pasta.path());
    visualizaMarco();
    const int linhas = bal->cdsbalancete.recordCount();
    ASSERT_GT(linhas, 0);
    // The failing interface is swapped in only for the print that should raise.
    DefineInterfaceRelatorios(&falha);
    EXPECT_THROW(bal->IMPRIMIR_BALANCETE_PE_ANX7("1", 3, "Março", 0, "BALANCETE-ISOLADO", false, {},
                                                 QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO"), false,
                                                 {}),
                 std::runtime_error);
    // The PDF interface is restored so the global registration does not point at falha once it
    // goes out of scope.
    DefineInterfaceRelatorios(tela.get());
    // The same count shows the print's total-row filter was removed even though the print raised.
    EXPECT_EQ(bal->cdsbalancete.recordCount(), linhas);
}

TEST_F(BalanceteImpressaoTest, PickerMovesFilteredAccountsAndNoChangesNothing) {
    TFrmBalanceteDetalha tela2(dm->Conexao);
    tela2.FormShow();
    const int antes = conta("SELECT COUNT(*) FROM BALANCETE_DETALHA");
    mensageiro.responde(mrNo);
    // SpeedButton2 asks before acting; with mrNo it leaves the table untouched.
    tela2.findChild<QPushButton*>("SpeedButton2")->click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM BALANCETE_DETALHA"), antes) << "No changes nothing";
    mensageiro.responde(mrYes);
    tela2.findChild<QPushButton*>("SpeedButton2")->click();
    // With mrYes, SpeedButton2 empties BALANCETE_DETALHA.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM BALANCETE_DETALHA"), 0);
    auto* filtro = tela2.findChild<QLineEdit*>("EdConta1");
    filtro->setText("2131");
    // setText does not emit textEdited, so the signal is emitted by hand, as typing would emit it.
    emit filtro->textEdited("2131");
    // Only one available account matches the prefix "2131".
    EXPECT_EQ(tela2.findChild<QTableView*>("DBGrid1")->model()->rowCount(), 1);
    // both lists show the account, its title and its current-account kind under titles; odd records on
    // $EFF7F7, even ones on the grid's own background
    for (const char* nome : {"DBGrid1", "DBGrid2"}) {
        QStringList titulos;
        for (const TColunaGrade& c : tela2.findChild<TDBGrid*>(nome)->ColunasVisiveis())
            titulos << c.titulo;
        EXPECT_EQ(titulos, (QStringList{"Conta", QString::fromUtf8("Título"), "Conta Corrente"})) << nome;
    }
    const QAbstractItemModel* m = tela2.findChild<QTableView*>("DBGrid1")->model();
    EXPECT_EQ(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xF7, 0xF7, 0xEF));
    mensageiro.responde(mrYes);
    // SpeedButton1 moves the filtered account across after a mrYes confirmation.
    tela2.findChild<QPushButton*>("SpeedButton1")->click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM BALANCETE_DETALHA"), 1);
    // The account is stored unmasked, as nine digits.
    EXPECT_EQ(valor("SELECT BALCO FROM BALANCETE_DETALHA").toString(), "213110101");
    EXPECT_EQ(tela2.findChild<QTableView*>("DBGrid1")->model()->rowCount(), 0)
        << "the chosen account left the list";

    // One account back, with the cursor on it.
    auto* direita = tela2.findChild<QTableView*>("DBGrid2");
    // The selected row is the one that SpeedButton3 moves back.
    direita->selectRow(0);
    tela2.findChild<QPushButton*>("SpeedButton3")->click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM BALANCETE_DETALHA"), 0);
}

} // namespace
