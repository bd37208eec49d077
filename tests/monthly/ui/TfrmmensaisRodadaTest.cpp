// Runs started from the monthly screen on the demo municipality (exercise 2024), with scripted answers.
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Relogio.h"
#include "core/ui/TFrmPrincipalZeltra.h"
#include "monthly/TdmMensais.h"
#include "monthly/current_accounts/TContasCorrentes.h"
#include "tests/monthly/ui/FixtureTelaMensal.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Answers as scripted, after looking at the screen when each box comes.
struct Observador : IMensageiro {
    // Called before the scripted answer is taken, so the callback sees the screen as it was when
    // the box was raised.
    std::function<void(const TPedidoMensagem&)> olha;
    TMensageiroRoteiro roteiro;
    int mostra(const TPedidoMensagem& p) override {
        olha(p);
        // The script answers, and its texts() then records every box the run showed.
        return roteiro.mostra(p);
    }
};

class RodadaTela : public FixtureTelaMensal {
public:
    // Points the program folder at a temporary directory and writes an INI section keyed by the
    // client's CNPJ, whose DIR2024 entry sends exercise 2024's output to the saida directory. It
    // then fixes the clock at a set moment and replaces the monthly phases so only a stub
    // registers phase is offered.
    void SetUp() override {
        FixtureTelaMensal::SetUp();
        ASSERT_TRUE(programa.isValid());
        ASSERT_TRUE(saida.isValid());
        DefinePastaPrograma(programa.path());
        // The DADOS folder is created under principal.pasta(), next to the fixture's database.
        QDir().mkpath(principal.pasta() + "/DADOS");
        QFile ini(programa.path() + "/ZELTRA.INI");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The section name matches vCNPJCliente, assigned below, and every line ends in CR LF.
        ini.write(("[98765432/0001-98]\r\nDIR2024=" + saida.path().toUtf8() +
                   "/\r\nSIAFI_CODIGO=12345678901234567890123456789" + "4321" + "\r\n"));
        ini.close();
        vCNPJCliente = "98765432/0001-98";
        DefineRelogio([] { return QDateTime(QDate(2025, 2, 3), QTime(10, 0)); });
        // Only the registers are offered besides the trial balance.
        FasesMensais() = TFasesMensais{};
        // The stub records that it ran, names its file, inserts a row, marks the XML concluded and
        // counts one written file. The run therefore ends as a success with at least one entry in
        // the file list.
        FasesMensais().cadastros = [this](TdmMensais& m, const QString& reenvio) {
            cadastrosRodou = true;
            m.alteraLabel("CADASTROS-CONTABEIS");
            m.Insere("Cadastros");
            m.alteraStatusXML(eslConcluida);
            ++m.ArquivosGravados; // as the document's file would be
            Q_UNUSED(reenvio);
        };
    }
    void TearDown() override {
        // Restores the default clock and program folder so later tests never see this fixture's
        // values.
        DefineRelogio({});
        DefinePastaPrograma({});
        FixtureTelaMensal::TearDown();
    }
    QTemporaryDir programa, saida;
    bool cadastrosRodou = false;
};

// Single package, January, registers ticked. After the run the data module keeps the choices:
// month index 0, registers on and trial balance off.
TEST_F(RodadaTela, ARunFromTheScreenGeneratesAndReports) {
    abre(2024);
    tipo(0);
    mes(1);
    marca(0);
    w<QPushButton>("btngerar")->click();
    EXPECT_TRUE(cadastrosRodou);
    EXPECT_TRUE(mensageiro.textos().contains("Arquivos gerados com sucesso!"))
        << mensageiro.textos().join("\n").toStdString();
    EXPECT_EQ(w<QPlainTextEdit>("Memo1")->toPlainText(), QString());
    EXPECT_GE(w<QTreeWidget>("lstArqs")->topLevelItemCount(), 1);
    EXPECT_TRUE(visivel("btngerar"));
    EXPECT_EQ(tela->dmMensais()->ENTIDADE, "1");
    EXPECT_EQ(tela->dmMensais()->escolhas.mesIndice, 0);
    EXPECT_TRUE(tela->dmMensais()->escolhas.cadastros);
    EXPECT_FALSE(tela->dmMensais()->escolhas.contaContabil);
}

TEST_F(RodadaTela, TheCancelButtonStopsARun) {
    abre(2024);
    tipo(0);
    mes(1);
    marca(0);
    // The click reaches the screen while the run lets it process its messages.
    QTimer::singleShot(0, tela.get(), [this] { w<QPushButton>("BtnCancelar")->click(); });
    mensageiro.responde(mrYes); // "Cancelar?"
    w<QPushButton>("btngerar")->click();
    EXPECT_EQ(mensageiro.textos().count("Cancelar?"), 1) << mensageiro.textos().join("\n").toStdString();
    EXPECT_TRUE(mensageiro.textos().contains("Operação cancelada pelo usuário!"))
        << mensageiro.textos().join("\n").toStdString();
    EXPECT_TRUE(visivel("btngerar"));
    // The cancel request is cleared once the run ends, so the next run starts without one.
    EXPECT_FALSE(tela->cancelamentoPedido());
}

TEST_F(RodadaTela, WithNothingTickedTheRunSaysSo) {
    abre(2024);
    tipo(0);
    mes(1);
    w<QPushButton>("btngerar")->click();
    EXPECT_FALSE(cadastrosRodou);
    EXPECT_EQ(mensageiro.textos(),
              QStringList{"Nenhum arquivo foi marcado! Marque os arquivos que deseja gerar."});
    EXPECT_TRUE(visivel("btngerar"));
}

TEST_F(RodadaTela, WithoutAnEntityNothingRuns) {
    abre(2024);
    tipo(0);
    mes(1);
    marca(0);
    w<QLineEdit>("editempresa")->clear();
    // Leaving the emptied edit clears the entity, so the run is refused before any phase starts.
    tela->EditempresaExit();
    w<QPushButton>("btngerar")->click();
    EXPECT_FALSE(cadastrosRodou);
    EXPECT_TRUE(mensageiro.textos().contains("Selecione a Entidade para Gerar o Movimento Isolado!!!"));
}

// A run never outlives its screen: each way of closing, while the run is on the stack, is refused and
// asks the run to stop; once the run has ended the window closes as usual.
TEST_F(RodadaTela, ClosingDuringARunIsRefusedAndAsksTheRunToStop) {
    // Each case closes the window in its own way and reports whether the window really closed. For
    // the Sair button, which returns nothing, that is read from visibility.
    const struct {
        const char* nome;
        std::function<bool(TFrmPrincipalZeltra&, Tfrmmensais&)> fecha;
    } casos[] = {
        {"the screen's own close", [](TFrmPrincipalZeltra&, Tfrmmensais& t) { return t.close(); }},
        {"the main window's close icon", [](TFrmPrincipalZeltra& p, Tfrmmensais&) { return p.close(); }},
        {"the Sair button",
         [](TFrmPrincipalZeltra& p, Tfrmmensais&) {
             p.botao("BTNSAIR")->click();
             return !p.isVisible();
         }},
    };
    executa("UPDATE CADCLI SET MEXER = 2024");
    // January's registers were stored at the court before: a closed run leaves their row as it was.
    executa(
        "INSERT INTO DESCRITOR (PK_DESCRITOR, ENTIDADE_QORN, MES, EXERC, TIPO, ARMAZENADO) VALUES (-1, 1, "
        "'01', 2024, 'CADASTRO', 'S')");
    // Makes BTNMOVIMENTOS open a Tfrmmensais over the fixture's data module. The registration is
    // undone after the loop so it does not outlive the test.
    TFrmPrincipalZeltra::RegistraTela("BTNMOVIMENTOS",
                                      [this](QWidget* pai) -> QWidget* { return new Tfrmmensais(*dm, pai); });
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        mensageiro.limpa();
        mensageiro.responde(mrYes); // "Cancelar?"
        TFrmPrincipalZeltra janela({});
        janela.show();
        janela.botao("BTNMOVIMENTOS")->click();
        // The QPointer becomes null when the screen is deleted, which the last check uses to prove
        // that closing the window destroyed it.
        QPointer<Tfrmmensais> t = qobject_cast<Tfrmmensais*>(janela.telaAtual());
        ASSERT_NE(t, nullptr);
        t->findChild<QComboBox*>("COMBOTIPO")->setCurrentIndex(0);
        t->findChild<QComboBox*>("RzMes")->setCurrentIndex(0);
        t->findChild<QListWidget*>("RzCheckList1")->item(0)->setCheckState(Qt::Checked);
        // The flags start opposite to the expected values, so a stub that never runs makes the
        // checks fail.
        bool fechou = true, coletor = true;
        bool pedido = false;
        // The stub runs while the run is on the stack. It samples the collector button, tries this
        // case's close and reads CANCELA to see whether the close asked the run to stop.
        FasesMensais().cadastros = [&](TdmMensais& m, const QString&) {
            coletor = janela.botao("BTNCOLETOR")->isEnabled();
            fechou = caso.fecha(janela, *t);
            pedido = m.CANCELA();
        };
        t->findChild<QPushButton*>("btngerar")->click();
        EXPECT_FALSE(fechou);
        EXPECT_FALSE(coletor) << "the collector waits for the run";
        EXPECT_TRUE(pedido) << "the close asked the run to stop";
        ASSERT_FALSE(t.isNull());
        EXPECT_EQ(janela.telaAtual(), t.data());
        EXPECT_TRUE(janela.isVisible());
        EXPECT_TRUE(mensageiro.textos().contains("Operação cancelada pelo usuário!"))
            << mensageiro.textos().join("\n").toStdString();
        EXPECT_TRUE(janela.botao("BTNCOLETOR")->isEnabled());
        // LIST joins every DESCRITOR row into one string. Only the row inserted above exists, as
        // '01' + 'CADASTRO' + 'S' = "01CADASTROS". A new row, or ARMAZENADO cleared to '-', would
        // change it.
        EXPECT_EQ(valor("SELECT LIST(MES || TIPO || COALESCE(ARMAZENADO, '-')) FROM DESCRITOR").toString(),
                  "01CADASTROS");
        EXPECT_TRUE(janela.close()) << "after the run the window closes";
        EXPECT_TRUE(t.isNull());
    }
    TFrmPrincipalZeltra::RegistraTela("BTNMOVIMENTOS", nullptr);
}

// During a run nothing the user clicks on the screen writes the database or changes the run's choices:
// "Conciliação Bancária" pressed then opens nothing; every such control is back afterwards.
TEST_F(RodadaTela, ControlsThatWriteOrChangeTheRunAreOffDuringIt) {
    abre(2024);
    tipo(0);
    mes(1);
    marca(0);
    // Each of these controls must be disabled during the run and, afterwards, back to the state it
    // had before.
    const char* const controles[] = {"RzBitBtn1", "BtnCarregaXML", "btnBalancete",   "RzBitBtn3",
                                     "btnPrev",   "editempresa",   "btnconsultaPre", "COMBOTIPO",
                                     "RzMes",     "RzCheckList1",  "btngerar"};
    QStringList antes, durante, depois;
    for (const char* n : controles)
        if (w<QWidget>(n)->isEnabled())
            antes << n;
    QString aberta;
    // Polls every 10 ms while the stub clicks RzBitBtn1. If a modal window opened, the timer
    // records its class and closes it, so the click returns instead of blocking.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            aberta = QString::fromLatin1(m->metaObject()->className());
            m->close();
        }
    });
    FasesMensais().cadastros = [&](TdmMensais&, const QString&) {
        for (const char* n : controles)
            if (w<QWidget>(n)->isEnabled())
                durante << n;
        // Enabled, the click would open the modal choice; the watch closes it.
        vigia.start(10);
        w<QPushButton>("RzBitBtn1")->click();
        vigia.stop();
    };
    w<QPushButton>("btngerar")->click();
    for (const char* n : controles)
        if (w<QWidget>(n)->isEnabled())
            depois << n;
    EXPECT_TRUE(durante.isEmpty()) << durante.join(", ").toStdString();
    EXPECT_EQ(aberta, QString()) << "the reconciliation choice opened during the run";
    EXPECT_EQ(depois, antes);
    // Confirms RzBitBtn1 was enabled before the run, so finding it off during the run means
    // something.
    EXPECT_TRUE(antes.contains("RzBitBtn1"));
}

// The closing message comes after the clock stopped and the generate button came back.
TEST_F(RodadaTela, TheFinalMessageFindsTheScreenAtRest) {
    // The observer replaces the fixture's messenger only around the run; the fixture's messenger
    // is set back right after.
    Observador observador;
    abre(2024);
    tipo(0);
    mes(1);
    marca(0);
    bool viu = false, relogio = true, gerar = false;
    observador.olha = [&](const TPedidoMensagem& p) {
        if (p.texto != "Arquivos gerados com sucesso!")
            return;
        viu = true;
        // Samples the timer and the generate button at the moment the success box is raised, not
        // after it is answered.
        relogio = tela->findChild<QTimer*>("Timer1")->isActive();
        gerar = visivel("btngerar");
    };
    DefineMensageiro(&observador);
    w<QPushButton>("btngerar")->click();
    DefineMensageiro(&mensageiro);
    ASSERT_TRUE(viu) << observador.roteiro.textos().join("\n").toStdString();
    EXPECT_FALSE(relogio);
    EXPECT_TRUE(gerar);
}

// A cancel during the current accounts takes back the trial balance written before it: its rows show
// the image the legend calls "Arquivo Desfeito: Cancelamento ou Erro", the current accounts' row is red and
// the log says, file by file, what was put back.
TEST_F(RodadaTela, RowsOfADocumentPutBackByACancelSaySo) {
    // Presses Cancel from inside the current accounts' phase, after the trial balance ticked below
    // has already been written.
    FasesMensais().contasCorrentes = [this](TdmMensais& m) {
        m.alteraLabel("CONTAS-CORRENTES.XML");
        m.Insere("Descritor");
        w<QPushButton>("BtnCancelar")->click();
        m.CONTINUA();
    };
    executa("UPDATE CADCLI SET CONSIDERA_ANOANT = 'N'");
    abre(2024);
    tipo(0);
    // March, trial balance (item 1) and current accounts (item 2).
    mes(3);
    marca(1);
    marca(2);
    mensageiro.responde(mrYes); // "Cancelar?"
    w<QPushButton>("btngerar")->click();
    EXPECT_EQ(mensageiro.textos().last(), "Operação cancelada pelo usuário!")
        << mensageiro.textos().join("\n").toStdString();
    const QString balancete = "BALANCETE-ISOLADO_2024_03_Março_CONTA-CONTABIL_A.XML";
    // The trial balance file written earlier in the run no longer exists in the output folder.
    EXPECT_FALSE(QFile::exists(QDir(saida.path()).filePath(balancete)));
    auto* lista = w<QTreeWidget>("lstArqs");
    // Groups row states by file name, since a name may appear on several rows. Every row of the
    // trial balance must be eslDesfeita: two rows, for instance, must be {eslDesfeita,
    // eslDesfeita}.
    QMap<QString, QList<int>> estados;
    for (int k = 0; k < lista->topLevelItemCount(); ++k)
        estados[lista->topLevelItem(k)->text(0)] << lista->topLevelItem(k)->data(0, Qt::UserRole).toInt();
    ASSERT_TRUE(estados.contains(balancete)) << estados.keys().join("\n").toStdString();
    EXPECT_EQ(estados[balancete], QList<int>(estados[balancete].size(), eslDesfeita));
    EXPECT_EQ(estados["CONTAS-CORRENTES.XML"], QList<int>{eslFalhou});
    const QString log = w<QPlainTextEdit>("Memo1")->toPlainText();
    EXPECT_TRUE(log.contains("CANCELADO PELO USUÁRIO: CONTAS-CORRENTES.XML")) << log.toStdString();
    EXPECT_TRUE(log.contains(balancete + "\" gravado por esta geração foi removido.")) << log.toStdString();
    EXPECT_EQ(w<QLabel>("LblLegenda4")->text(), "Arquivo Desfeito: Cancelamento ou Erro");
    EXPECT_TRUE(w<QLabel>("LblLegenda4")->isVisible());
}

// A save refused by a folder standing in the current accounts' place: by the time its box shows, every
// row of the document is red and no file is named above the bars; after the box the rows stay red (the
// trial balance written before keeps its rows and its file).
TEST_F(RodadaTela, RowsOfADocumentWhoseSaveFailsAreRedFromItsBoxOn) {
    Observador observador;
    // Puts the actual current accounts phase in place of the fixture's phases, so its own save
    // runs.
    TContasCorrentes::Registra(FasesMensais());
    executa("UPDATE CADCLI SET CONSIDERA_ANOANT = 'N'");
    abre(2024);
    tipo(0);
    mes(3);
    marca(1);
    marca(2);
    const QString corrente = TContasCorrentes::NomeArquivo("BALANCETE-ISOLADO", "2024", 3, "Março");
    // A directory with the file's exact name in the output folder makes that save fail.
    ASSERT_TRUE(QDir().mkpath(QDir(saida.path()).filePath(corrente)));
    auto* lista = w<QTreeWidget>("lstArqs");
    const auto estados = [lista](const QString& nome) {
        QList<int> r;
        for (int k = 0; k < lista->topLevelItemCount(); ++k)
            if (lista->topLevelItem(k)->text(0) == nome)
                r << lista->topLevelItem(k)->data(0, Qt::UserRole).toInt();
        return r;
    };
    QList<int> naCaixa;
    // Starts as "-" so that an empty text proves the callback ran and saw an empty caption.
    QString legendaNaCaixa = "-";
    observador.olha = [&](const TPedidoMensagem& p) {
        if (!p.texto.contains("há uma pasta com esse nome no lugar do arquivo"))
            return;
        naCaixa = estados(corrente);
        legendaNaCaixa = w<QLabel>("lblarqatu")->text();
    };
    DefineMensageiro(&observador);
    w<QPushButton>("btngerar")->click();
    DefineMensageiro(&mensageiro);
    ASSERT_FALSE(naCaixa.isEmpty()) << observador.roteiro.textos().join("\n").toStdString();
    EXPECT_EQ(naCaixa, QList<int>(naCaixa.size(), eslFalhou));
    EXPECT_EQ(legendaNaCaixa, QString());
    // After the box the rows are unchanged, still all eslFalhou.
    EXPECT_EQ(estados(corrente), naCaixa);
    EXPECT_EQ(w<QLabel>("lblarqatu")->text(), QString());
    EXPECT_EQ(observador.roteiro.textos().last(),
              "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!");
    const QString balancete = "BALANCETE-ISOLADO_2024_03_Março_CONTA-CONTABIL_A.XML";
    EXPECT_TRUE(QFile::exists(QDir(saida.path()).filePath(balancete)));
    // The trial balance written before the failure is kept: its file exists and none of its rows
    // is marked undone.
    EXPECT_FALSE(estados(balancete).contains(eslDesfeita));
}

TEST_F(RodadaTela, TheLegendShowsEachStateWithItsImage) {
    abre(2024);
    const QStringList textos{"Arquivo Gerado com Sucesso", "Dados incorretos no arquivo XML",
                             "Problemas ao Recuperar os Dados", "Arquivo sendo Preenchido",
                             "Arquivo Desfeito: Cancelamento ou Erro"};
    // Collects the pixel at (5, 5) of each image. Five distinct values show that each state has
    // its own image.
    QSet<QRgb> cores;
    for (int i = 0; i < textos.size(); ++i) {
        SCOPED_TRACE(textos[i].toStdString());
        auto* texto = tela->findChild<QLabel*>(QStringLiteral("LblLegenda%1").arg(i));
        auto* imagem = tela->findChild<QLabel*>(QStringLiteral("ImgLegenda%1").arg(i));
        ASSERT_NE(texto, nullptr);
        ASSERT_NE(imagem, nullptr);
        EXPECT_EQ(texto->text(), textos[i]);
        EXPECT_FALSE(imagem->pixmap().isNull());
        EXPECT_TRUE(imagem->isVisible());
        // Centres within 8 pixels of each other vertically count as standing on the same line.
        EXPECT_LT(qAbs(imagem->geometry().center().y() - texto->geometry().center().y()), 8)
            << "the image stands beside its text";
        cores.insert(imagem->pixmap().toImage().pixel(5, 5));
    }
    EXPECT_EQ(cores.size(), 5) << "one image per state";
}

} // namespace
