// The stored-months screen over the demo municipality: what the grid lists, how a click marks a
// period, and confirming, which only closes the screen once every period is marked.
#include "monthly/ui/TFrmArmazenado.h"
#include "monthly/IFasesMensais.h"
#include "tests/monthly/FixtureMensal.h"
#include <QPushButton>
#include <QTableWidget>

namespace {

class TelaArmazenado : public FixtureMensal {
protected:
    void SetUp() override {
        FixtureMensal::SetUp();
        for (const char* linha :
             {"1, '01', 'CONTABIL', 'N'", "1, '02', 'CORRENTE', NULL", "1, '02', 'CONTABIL', 'S'"})
            executa(QString("INSERT INTO DESCRITOR (PK_DESCRITOR, ENTIDADE_QORN, MES, TIPO, ARMAZENADO, "
                            "EXERC) VALUES "
                            "(-1, %1, 2024)")
                        .arg(linha));
        tela = std::make_unique<TFrmArmazenado>(*dm);
        tela->AMES = "04";
        tela->ACODZELTRA = "101";
        tela->show();
        grade = tela->findChild<QTableWidget*>("DBGrid3");
        ok = tela->findChild<QPushButton*>("BtnOk");
    }
    void TearDown() override {
        tela.reset();
        FixtureMensal::TearDown();
    }
    QString marcas(int linha) const {
        auto marca = [&](int coluna) {
            return grade->item(linha, coluna)->data(Qt::CheckStateRole).toInt() == Qt::Checked ? "S" : "N";
        };
        return QString(marca(1)) + marca(2);
    }
    std::unique_ptr<TFrmArmazenado> tela;
    QTableWidget* grade = nullptr;
    QPushButton* ok = nullptr;
};

TEST_F(TelaArmazenado, ShowsTheEarlierPeriodsWithTheirMarks) {
    ASSERT_NE(grade, nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(tela->windowTitle(), "Meses Armazenados");
    EXPECT_EQ(ok->text(), "&Confirmar");
    ASSERT_EQ(grade->rowCount(), 3);
    EXPECT_EQ(grade->horizontalHeaderItem(0)->text(), "Mês de Referência");
    EXPECT_EQ(grade->item(0, 0)->text(), "01 - Janeiro");
    EXPECT_EQ(marcas(0), "NS");
    // records 1, 3 on $E6EFEF, 2 on $EFF7F7, the selected one on $9CDEF7
    EXPECT_EQ(grade->item(0, 0)->background().color(), QColor(0xEF, 0xEF, 0xE6));
    EXPECT_EQ(grade->item(1, 0)->background().color(), QColor(0xF7, 0xF7, 0xEF));
    EXPECT_EQ(grade->palette().color(QPalette::Highlight), QColor(0xF7, 0xDE, 0x9C));
    // February differs between its two kinds: listed once per state.
    EXPECT_EQ(grade->item(1, 0)->text(), "02 - Fevereiro");
    EXPECT_EQ(grade->item(2, 0)->text(), "02 - Fevereiro");
    QStringList fevereiro{marcas(1), marcas(2)};
    fevereiro.sort();
    EXPECT_EQ(fevereiro, (QStringList{"NN", "SN"}));
}

TEST_F(TelaArmazenado, ClicksMarkAndConfirmClosesOnlyWhenEveryPeriodIsMarked) {
    grade->cellClicked(0, 1); // January: Sim
    EXPECT_EQ(marcas(0), "SN");
    grade->cellClicked(0, 0); // the period's column does nothing
    EXPECT_EQ(marcas(0), "SN");
    ok->click();
    EXPECT_EQ(mensageiro.textos(), QStringList{"Marque \"Sim\" ou \"Não\" para os meses já gerados.!!!"});
    EXPECT_TRUE(tela->isVisible());
    EXPECT_EQ(valor("SELECT ARMAZENADO FROM DESCRITOR WHERE MES = '01'").toString(), "N");

    grade->cellClicked(1, 2); // both February rows: Não
    grade->cellClicked(2, 2);
    EXPECT_EQ(marcas(1) + marcas(2), "NSNS");
    ok->click();
    EXPECT_EQ(tela->result(), int(QDialog::Accepted));
    EXPECT_EQ(valor("SELECT ARMAZENADO FROM DESCRITOR WHERE MES = '01'").toString(), "S");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '02' AND ARMAZENADO IS NULL").toInt(), 1);
}

// A run without anyone at the screen is answered by the messenger, never by the form's own loop.
TEST_F(TelaArmazenado, TheRunAsksThroughTheMessengerSoScriptedRunsGoOn) {
    tela.reset();
    FasesMensais().armazenado = nullptr;
    TFrmArmazenado::Registra();
    ASSERT_TRUE(bool(FasesMensais().armazenado));
    const auto armazenados = [&] {
        return valor("SELECT COUNT(*) FROM DESCRITOR WHERE ARMAZENADO = 'S' AND MES < '04'").toInt();
    };

    // The default answer ("Não": awaiting release) changes nothing.
    FasesMensais().armazenado(*mensais, "04", "101", false);
    ASSERT_EQ(mensageiro.mostradas().size(), 1u);
    const TPedidoMensagem pedido = mensageiro.mostradas().front();
    EXPECT_EQ(pedido.titulo, "Meses Armazenados");
    EXPECT_EQ(pedido.botoes, mbYesNo);
    EXPECT_EQ(pedido.botaoPadrao, int(mbNo));
    EXPECT_TRUE(pedido.texto.contains("01 - Janeiro\r02 - Fevereiro\r")) << pedido.texto.toStdString();
    EXPECT_EQ(armazenados(), 1);

    // "Sim": every listed period is settled and marked stored.
    mensageiro.limpa();
    mensageiro.responde(mrYes);
    FasesMensais().armazenado(*mensais, "04", "101", false);
    EXPECT_EQ(mensageiro.mostradas().size(), 1u);
    EXPECT_EQ(armazenados(), 3);
    FasesMensais().armazenado = nullptr;
}

} // namespace
