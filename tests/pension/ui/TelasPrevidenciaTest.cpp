// The pension entry screens offscreen with scripted answers: a revenue month entered and saved through
// the screen, a pending month discarded on closing, and the fund register printed to PDF.
#include "components/TRelatorio.h"
#include "core/TClientDataSet.h"
#include "pension/RelatorioFundos.h"
#include "pension/TCadastroFundos.h"
#include "pension/TMovimentoFundos.h"
#include "pension/ui/TFrmCadDRPA.h"
#include "pension/ui/TFrmCadFundoInv.h"
#include "pension/ui/TFrmFundoInvestTipoNovo.h"
#include "pension/ui/TFrmPesqTipoTodos.h"
#include "tests/support/FixtureDM.h"
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>

namespace {

class TelasPrevidencia : public FixtureDM {};

TEST_F(TelasPrevidencia, ARevenueMonthIsEnteredThroughTheScreen) {
    {
        TFrmCadDRPA tela(*dm);
        tela.LEmpresa = 1;
        tela.show();
        auto* incluir = tela.findChild<QPushButton*>("BtnIncluir");
        auto* confirmar = tela.findChild<QPushButton*>("BtnOk");
        auto* importar = tela.findChild<QPushButton*>("RzBitBtn1");
        EXPECT_FALSE(confirmar->isEnabled());
        EXPECT_FALSE(importar->isEnabled());
        incluir->click();
        EXPECT_TRUE(confirmar->isEnabled());
        EXPECT_TRUE(importar->isEnabled());
        EXPECT_FALSE(incluir->isEnabled());
        auto* mes = tela.findChild<QComboBox*>("EdMesRef");
        mes->setCurrentIndex(mes->findData("11"));
        confirmar->click();
        EXPECT_EQ(mensageiro.textos().value(0), "\"Contribuição Patronal Prevista\" deve ser informado!!!");
        for (const char* c : {"EdCPA_PREVISTO", "EdCPA_RECEBIDO", "EdCSE_PREVISTO", "EdCSE_RECEBIDO",
                              "EdPAR_PREVISTO", "EdPAR_RECEBIDO", "EdAEQ_PREVISTO", "EdAEQ_RECEBIDO",
                              "EdACO_PREVISTO", "EdACO_RECEBIDO", "EdCPR_PREVISTO", "EdCPR_RECEBIDO"})
            tela.findChild<QLineEdit*>(c)->setText("12.34");
        mensageiro.limpa();
        confirmar->click();
        EXPECT_EQ(mensageiro.textos(), QStringList({"Registro Saldo com Sucesso!!!"}));
        EXPECT_FALSE(confirmar->isEnabled());
        EXPECT_EQ(valor("SELECT CSE_RECEBIDO FROM ADP_DRPA WHERE EMPRESA = 1 AND MESREF = '11'").toDouble(),
                  12.34);
        // A month left pending when the screen closes is discarded.
        incluir->click();
        mes->setCurrentIndex(mes->findData("12"));
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ADP_DRPA WHERE EMPRESA = 1 AND MESREF = '12'"), 0);
}

TEST_F(TelasPrevidencia, TheFundRegisterPrintsToPdf) {
    TCadastroFundos cadastro(*dm);
    TRelatorio relatorio("RELATORIO", LayoutCadastroFundos(*dm));
    TClientDataSet dados;
    ASSERT_EQ(PreparaRelatorioFundos(cadastro, dados, relatorio), "");
    const QString pdf = principal.pasta() + "/fundos.pdf";
    relatorio.GeraPDF(pdf);
    QProcess p;
    p.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains("CADASTRO DE FUNDOS DE INVESTIMENTO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("NTN-B 2035")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("760199-A")) << texto.toStdString();

    executa("DELETE FROM TABFUNDOINVESTMOV");
    for (const char* t : {"TABFUNDOINVCUSTOD", "TABFUNDOINVCORRET", "TABFUNDOINVCONSULT", "TABFUNDOINVADMIN",
                          "TABFUNDOINVGESTOR", "TABFUNDOINVDISTR", "TABFUNDOINVEST"})
        executa(QString("DELETE FROM %1").arg(t));
    EXPECT_EQ(PreparaRelatorioFundos(cadastro, dados, relatorio),
              "Não há fundos de investimento cadastrados para imprimir!");
}

TEST_F(TelasPrevidencia, ConfirmingAnEmptyFundNamesTheFirstMissingFieldAndSavesNothing) {
    TFrmCadFundoInv tela(*dm);
    tela.show();
    tela.findChild<QPushButton*>("BtnIncluir")->click();
    tela.findChild<QPushButton*>("BtnOk")->click();
    EXPECT_EQ(mensageiro.textos().value(0), "Campo \"Enquadramento\" deve ser informado!!!");
    EXPECT_EQ(tela.focusWidget(), tela.findChild<QComboBox*>("EdRendaFixa"));
    const int antes = conta("SELECT COUNT(*) FROM TABFUNDOINVEST");
    tela.findChild<QPushButton*>("BtnCancel")->click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABFUNDOINVEST"), antes);
}

} // namespace

namespace {

TEST_F(TelasPrevidencia, AMonthsPositionsPrintToPdfAndAnEmptyMonthIsSaid) {
    TMovimentoFundos movimento(*dm);
    TRelatorio relatorio("RELATORIO", LayoutMovimentosFundos(*dm, "MARÇO"));
    TClientDataSet dados;
    ASSERT_EQ(PreparaRelatorioMovimentos(movimento, dados, relatorio, "03", "MARÇO"), "");
    const QString pdf = principal.pasta() + "/movimentos.pdf";
    relatorio.GeraPDF(pdf);
    QProcess p;
    p.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains("Movimentações do Fundo de Investimentos do Mês de MARÇO"))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains("FUNDO GLOBAL INVESTIMENTO NO EXTERIOR")) << texto.toStdString();
    EXPECT_EQ(PreparaRelatorioMovimentos(movimento, dados, relatorio, "06", "JUNHO "),
              "Não existem movimentações no mês de JUNHO !");
}

} // namespace

namespace {

TEST_F(TelasPrevidencia, ReclassificationDialogWritesTheTypedCodesAndThePickerFilters) {
    executa("UPDATE TABFUNDOINVEST SET RENDAFIXA = NULL, RENDAFIXA_ANT = 13 WHERE CODFI IN (2, 3)");
    TFrmFundoInvestTipoNovo tela(*dm);
    ASSERT_EQ(tela.DBGrid1->rowCount(), 2);
    EXPECT_EQ(tela.DBGrid1->item(0, 2)->text(), "Renda Fixa: Outros");
    tela.DBGrid1->item(0, 3)->setText("126");
    EXPECT_EQ(mensageiro.textos().value(0), "Enquadramento inválido para o Zeltra!!!");
    tela.DBGrid1->item(0, 3)->setText("101");
    tela.BtnOkClick();
    EXPECT_EQ(mensageiro.textos().last(), "Existem registros sem a informação do novo Enquadramento!!!");
    tela.DBGrid1->item(1, 3)->setText("125");
    tela.BtnOkClick();
    EXPECT_EQ(mensageiro.textos().last(), "Alteração efetuada com sucesso!!!");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABFUNDOINVEST WHERE RENDAFIXA IN (101, 125)"), 2);

    TFrmPesqTipoTodos picker;
    picker.FormVindo = "FrmFundoInvestTipoNovo";
    picker.show();
    EXPECT_EQ(picker.gridpesquisa->rowCount(), 25);
    EXPECT_EQ(picker.Codigo(), "101");
    picker.EditFiltro->setText("renda");
    EXPECT_EQ(picker.gridpesquisa->rowCount(), 0);
    picker.EditFiltro->setText("*");
    EXPECT_EQ(picker.gridpesquisa->rowCount(), 25);
}

} // namespace
