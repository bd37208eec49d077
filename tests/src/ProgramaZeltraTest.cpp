// The program's own start-up wiring on a demo installation, offscreen: every screen of the main window
// opens, a print reaches the report screens and a configured analytics address gets its hit.
#include "src/ProgramaZeltra.h"
#include "annual/ui/TFrmAnual.h"
#include "components/TAnalytics.h"
#include "components/TGerenciadorLayouts.h"
#include "components/TRelatorio.h"
#include "components/TdmRelatorios.h"
#include "components/ui/TFrmDesenhoLayout.h"
#include "components/ui/TFrmGerenciadorLayout.h"
#include "core/Configuracao.h"
#include "core/Mensagens.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TIniFile.h"
#include "core/ui/TFDefineAssina.h"
#include "core/ui/TFrmAguarde.h"
#include "core/ui/TFrmConfiguracao.h"
#include "core/ui/TFrmPesquisaEmpresa.h"
#include "core/ui/TFrmPesquisaVinculo.h"
#include "core/ui/TFrmpesqconta.h"
#include "entities/ui/TFrmAdpCad.h"
#include "entities/ui/TFrmLocalizaContratoAditamento.h"
#include "entities/ui/TFrmPesqFornecedor.h"
#include "entities/ui/TFrmReenvioEntidade.h"
#include "entities/ui/TFrmRelacionaReenvio.h"
#include "entities/ui/TFrmlocalizaConvenio.h"
#include "entities/ui/TFrmlocalizaConvenioAditamento.h"
#include "entities/ui/TfrmPesqContratos.h"
#include "entities/ui/TfrmlocalizaEmpenho.h"
#include "monthly/IFasesMensais.h"
#include "monthly/ui/TFrmArmazenado.h"
#include "monthly/ui/TFrmBalanceteDetalha.h"
#include "monthly/ui/TFrmContaConciliacao.h"
#include "monthly/ui/Tfrmmensais.h"
#include "planning/ui/TFrmCadLegis.h"
#include "planning/ui/TFrmCadPlanej.h"
#include "planning/ui/Tfrminicial.h"
#include "procurement/ui/TFrmLicitacao.h"
#include "procurement/ui/TFrmSelecaoLicit.h"
#include "procurement/ui/TFrmZeltraXML.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/support/MensageiroTeste.h"
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <iostream>
#include <map>

namespace {

// A collection service on 127.0.0.1 that records the request lines.
class ServidorColeta {
public:
    // Port 0 lets the system pick a free port; endereco reads it back. Each chunk read records its
    // text up to the first CRLF, which is the request line of a request. Without a CRLF, left(-1)
    // keeps the whole chunk. Every read is answered with an empty 204 and the connection is
    // closed.
    ServidorColeta() {
        servidor.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&servidor, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = servidor.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
                    const QByteArray dados = s->readAll();
                    pedidos << QString::fromLatin1(dados.left(dados.indexOf("\r\n")));
                    s->write("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString endereco() const { return QString("http://127.0.0.1:%1/collect").arg(servidor.serverPort()); }
    // The server works only through signals on this thread, so the event loop is pumped in 20 ms
    // slices until quantos lines arrive or ms pass.
    bool espera(int quantos, int ms) {
        QElapsedTimer t;
        t.start();
        while (pedidos.size() < quantos && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return pedidos.size() >= quantos;
    }
    QTcpServer servidor;
    QStringList pedidos;
};

class ProgramaZeltraTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        for (const char* sub : {"BANCO", "REFERENCIA", "DADOS"})
            QDir(pasta.path()).mkpath(sub);
        const QString dados = QStringLiteral(ZELTRA_TEST_DATA);
        const QString banco = pasta.filePath("BANCO/QORN2024.FDB");
        ASSERT_TRUE(QFile::copy(dados + "/DEMO.FDB", banco));
        ASSERT_TRUE(QFile::copy(dados + "/TCE_PCASP.FDB", pasta.filePath("REFERENCIA/TCE_PCASP.FDB")));
        ASSERT_TRUE(QFile::copy(dados + "/TCE.FDB", pasta.filePath("REFERENCIA/TCE.FDB")));
        // Unlike the process tests, TCE.FDB is made writable as well.
        for (const QString& f :
             {banco, pasta.filePath("REFERENCIA/TCE_PCASP.FDB"), pasta.filePath("REFERENCIA/TCE.FDB")})
            QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
        QFile ini(pasta.filePath("QORN.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[QORN]\r\nANO=2024\r\n[BANCO]\r\nSERVIDOR=\r\n[CAMINHOS]\r\nB=BANCO\r\nTD=REFERENCIA\r\nD="
                  "DADOS\r\n");
        ini.close();
        // The analytics keys are added through TIniFile after the raw write, so the address
        // carries the port this run's server got.
        TIniFile qorn(pasta.filePath("QORN.INI"));
        qorn.WriteString(Ini::kSecaoAnalytics, Ini::kEnderecoAnalytics, coleta.endereco());
        qorn.WriteString(Ini::kSecaoAnalytics, Ini::kIdMedicao, "G-TESTE123");
        // Points the program's start-up code at the temporary folder; TearDown resets it with an
        // empty path.
        DefinePastaPrograma(pasta.path());
    }
    void TearDown() override { DefinePastaPrograma({}); }
    QTemporaryDir pasta;
    ServidorColeta coleta;
    // Collects the messages the program raises; several checks expect it to stay empty.
    MensageiroTeste mensageiro;
};

TEST_F(ProgramaZeltraTest, TheRealWiringReachesEveryScreenTheReportScreensAndAnalytics) {
    const TConfigQorn cfg = CarregaConfiguracaoInicial();
    TProgramaZeltra programa(cfg);
    // An empty string from verificaVersao means the database passed, and the tests require it
    // before montaJanela.
    ASSERT_EQ(programa.verificaVersao(), QString());
    ASSERT_NE(Analytics(), nullptr);
    EXPECT_TRUE(Analytics()->ativo());
    TFrmPrincipalZeltra& principal = programa.montaJanela({});
    principal.show();

    // Every button that opens a working screen.
    principal.botao("BTNCONFIG")->click();
    EXPECT_NE(qobject_cast<TFrmConfiguracao*>(principal.telaAtual()), nullptr);
    ASSERT_TRUE(principal.botao("BTNPLANEJAMENTO")->isEnabled());
    principal.botao("BTNPLANEJAMENTO")->click();
    EXPECT_NE(qobject_cast<Tfrminicial*>(principal.telaAtual()), nullptr);
    ASSERT_TRUE(principal.botao("BTNMOVIMENTOS")->isEnabled());
    principal.botao("BTNMOVIMENTOS")->click();
    auto* mensal = qobject_cast<Tfrmmensais*>(principal.telaAtual());
    ASSERT_NE(mensal, nullptr);
    // The wiring registered the pension documents, so the monthly screen offers their item.
    EXPECT_TRUE(DocumentoDisponivel(TDocumentoRodada::Previdencia));

    // "Imprimir Erros" opens the preview over the main window; it is closed as the user would.
    QString visualizador;
    QWidget* pai = nullptr;
    QStringList abasAbertas;
    QString tituloSelecao;
    QStringList legendaSelecao;
    // A button click runs the modal dialog's own event loop, so this timer fires inside it. The
    // timer records the dialog's class and parent, then rejects it so the click returns. It is
    // started just before a click and stopped after it, so it only sees that click's dialogs.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            visualizador = QString::fromLatin1(d->metaObject()->className());
            pai = d->parentWidget();
            // The record selection: every tab opens its kind's records.
            if (auto* s = qobject_cast<TFrmSelecaoLicit*>(d)) {
                // Each tab is made current before its type is read from the tipoSelecao property;
                // a tab counts when its dataset is active. The test later expects 8.
                for (int i = 0; i < s->PgSeleciona->count(); ++i) {
                    s->PgSeleciona->setCurrentIndex(i);
                    const auto tipo = TTipoSel(s->PgSeleciona->widget(i)->property("tipoSelecao").toInt());
                    if (s->dados().Cds(tipo).active())
                        abasAbertas << QString::fromUtf8(TipoSelecao(tipo).nome);
                }
                tituloSelecao = s->windowTitle();
                // A legend text is kept only where both legendaN and imgLegendaN exist, for N from
                // 0 to 2.
                for (int i = 0; i < 3; ++i)
                    if (auto* l = s->findChild<QLabel*>(QStringLiteral("legenda%1").arg(i));
                        l && s->findChild<QLabel*>(QStringLiteral("imgLegenda%1").arg(i)))
                        legendaSelecao << l->text();
            }
            d->reject();
        }
    });
    vigia.start(20);
    mensal->findChild<QPushButton*>("BitBtn1")->click();
    vigia.stop();
    EXPECT_EQ(visualizador, "TFrmVisualizaRelatorio");
    EXPECT_EQ(pai, &principal);

    // "Carrega XML Entidades" opens the entity import over the monthly screen; the current-accounts
    // phase has its previous-year opening.
    visualizador.clear();
    vigia.start(20);
    mensal->findChild<QPushButton*>("BtnCarregaXML")->click();
    vigia.stop();
    EXPECT_EQ(visualizador, "TFrmCarregaXML");
    EXPECT_EQ(pai, mensal);
    // Only checks that the previous-year opening is set, by converting it to bool.
    EXPECT_TRUE(static_cast<bool>(FasesMensais().carregaXMLAnterior));

    // "Reenvio de Cadastros" of the one-entity package opens the re-send marks over the monthly screen.
    visualizador.clear();
    ASSERT_TRUE(mensal->findChild<QPushButton*>("RzBitBtn3")->isEnabled());
    vigia.start(20);
    mensal->findChild<QPushButton*>("RzBitBtn3")->click();
    vigia.stop();
    EXPECT_EQ(visualizador, "TfrmReenvio");
    EXPECT_EQ(pai, mensal);
    // On the municipality package the same button opens the re-send document of another entity.
    auto* pacote = mensal->findChild<QComboBox*>("COMBOTIPO");
    ASSERT_NE(pacote, nullptr);
    const int pacoteAntes = pacote->currentIndex();
    pacote->setCurrentIndex(1);
    ASSERT_TRUE(mensal->findChild<QPushButton*>("RzBitBtn3")->isEnabled());
    visualizador.clear();
    vigia.start(20);
    mensal->findChild<QPushButton*>("RzBitBtn3")->click();
    vigia.stop();
    EXPECT_EQ(visualizador, "TFrmReenvioEntidade");
    EXPECT_EQ(pai, mensal);
    pacote->setCurrentIndex(pacoteAntes);

    // "Previdência" opens each pension entry screen over the monthly screen.
    auto* previdencia = mensal->findChild<QPushButton*>("btnPrev");
    ASSERT_NE(previdencia, nullptr);
    auto* menu = mensal->findChild<QMenu*>("PopPrev");
    ASSERT_NE(menu, nullptr);
    QList<QAction*> itens;
    // Submenus are flattened one level. Their items, in menu order, must match the five class
    // names in telas one by one.
    for (QAction* a : menu->actions())
        if (a->menu())
            itens << a->menu()->actions();
        else
            itens << a;
    const QStringList telas = {"TFrmRIRPP", "TFrmCadDRPA", "TFrmCadDREI", "TFrmCadDParc", "TFrmMovDParc"};
    ASSERT_EQ(itens.size(), telas.size());
    for (int i = 0; i < itens.size(); ++i) {
        EXPECT_TRUE(itens[i]->isEnabled()) << itens[i]->text().toStdString();
        visualizador.clear();
        vigia.start(20);
        itens[i]->trigger();
        vigia.stop();
        EXPECT_EQ(visualizador, telas[i]);
        EXPECT_EQ(pai, mensal);
    }

    // "Balancete" opens the trial-balance screen over the monthly screen.
    visualizador.clear();
    vigia.start(20);
    mensal->findChild<QPushButton*>("btnBalancete")->click();
    vigia.stop();
    EXPECT_EQ(visualizador, "TFrmBalancete");
    // No message was raised by any screen opened so far.
    EXPECT_TRUE(mensageiro.textos().isEmpty()) << mensageiro.textos().join("\n").toStdString();

    // "Abrir Arq. XML" closes the current screen and opens the document viewer modally over the window.
    ASSERT_TRUE(principal.botao("BTNXML")->isEnabled());
    visualizador.clear();
    pai = nullptr;
    vigia.start(20);
    principal.botao("BTNXML")->click();
    vigia.stop();
    EXPECT_EQ(visualizador, "TFormXmlEdit");
    EXPECT_EQ(pai, &principal);
    // BTNXML leaves no current screen in the main window.
    EXPECT_EQ(principal.telaAtual(), nullptr);

    // The monthly screen's page view reaches the configured address.
    ASSERT_TRUE(coleta.espera(1, 5000));
    EXPECT_TRUE(coleta.pedidos.join("\n").contains("Tfrmmensais")) << coleta.pedidos.join("\n").toStdString();

    // The procurement screen offers its adhesion document, and its error log previews as well.
    ASSERT_TRUE(principal.botao("BTNLICITACAO")->isEnabled());
    principal.botao("BTNLICITACAO")->click();
    auto* licitacao = qobject_cast<TFrmLicitacao*>(principal.telaAtual());
    ASSERT_NE(licitacao, nullptr);
    // Row 1 is the adhesion document's item.
    EXPECT_TRUE(licitacao->findChild<QListWidget*>("RzCheckList1")
                    ->item(1)
                    ->flags()
                    .testFlag(Qt::ItemIsUserCheckable));
    // The ajustes, commitments and amendments, and the works, execution, fiscal-document and payment lines
    // have their generators.
    for (int linha : {5, 6, 7, 8, 10, 11, 12, 13})
        EXPECT_TRUE(licitacao->findChild<QListWidget*>("RzCheckList1")
                        ->item(linha)
                        ->flags()
                        .testFlag(Qt::ItemIsUserCheckable))
            << linha;
    visualizador.clear();
    vigia.start(20);
    licitacao->findChild<QPushButton*>("BitBtn1")->click();
    vigia.stop();
    EXPECT_EQ(visualizador, "TFrmVisualizaRelatorio");
    EXPECT_TRUE(mensageiro.textos().isEmpty()) << mensageiro.textos().join("\n").toStdString();

    // "Seleção de Cadastros para envio" opens the record selection modally over the procurement screen,
    // once an entity is chosen.
    licitacao->findChild<QLineEdit*>("editempresa")->setText("1");
    licitacao->editempresaExit();
    auto* selecao = licitacao->findChild<QPushButton*>("RzBitBtn3");
    ASSERT_TRUE(selecao->isEnabled());
    visualizador.clear();
    vigia.start(20);
    selecao->click();
    vigia.stop();
    EXPECT_EQ(visualizador, "TFrmSelecaoLicit");
    EXPECT_EQ(pai, licitacao);
    EXPECT_EQ(abasAbertas.size(), 8) << abasAbertas.join(", ").toStdString();
    // Under the program's caption, with the legend of the status pictures.
    EXPECT_EQ(tituloSelecao, principal.windowTitle());
    EXPECT_EQ(legendaSelecao, QStringList({"Desmarcado", QString::fromUtf8("Selecionado para Geração do XML"),
                                           QString::fromUtf8("Já Gerado em Arquivo XML")}));
    EXPECT_TRUE(mensageiro.textos().isEmpty()) << mensageiro.textos().join("\n").toStdString();
}

TEST_F(ProgramaZeltraTest, TheAnnualButtonOnlyShowsTheLayoutYearsNotice) {
    const TConfigQorn cfg = CarregaConfiguracaoInicial();
    TProgramaZeltra programa(cfg);
    ASSERT_EQ(programa.verificaVersao(), QString());
    TFrmPrincipalZeltra& principal = programa.montaJanela({});
    principal.show();
    principal.botao("BTNCONFIG")->click();
    QWidget* antes = principal.telaAtual();
    // Clears the messages of the earlier click so only those of the annual button are compared.
    mensageiro.limpa();
    principal.botao("BTNANUAL")->click();
    EXPECT_EQ(principal.telaAtual(), antes);
    EXPECT_EQ(principal.findChild<QWidget*>("FrmAnual"), nullptr);
    EXPECT_EQ(mensageiro.textos(),
              QStringList{QStringLiteral("Esta versão ainda não está revisada para os layouts "
                                         "Anuais de 2023! Verifique se já existem novas "
                                         "atualizações!")});
}

// On the municipality package, "Reenvio de Cadastros" offers the demo's entity served by another vendor and
// writes its re-send registers document of March from its marked staged rows.
TEST_F(ProgramaZeltraTest, MunicipalityPackageWritesTheResendDocumentOfTheOtherVendorsEntity) {
    ASSERT_TRUE(QDir(pasta.path()).mkpath("SAIDA"));
    QFile zeltra(pasta.filePath("ZELTRA.INI"));
    ASSERT_TRUE(zeltra.open(QIODevice::WriteOnly));
    // A ZELTRA.INI section with DIR2024 pointing at SAIDA with a trailing slash, so the generated
    // document lands where the test opens it.
    zeltra.write(("[98765432/0001-98]\r\nDIR2024=" + pasta.filePath("SAIDA") +
                  "/\r\nSIAFI_CODIGO=00000000000000000000000000000062910000\r\n")
                     .toUtf8());
    zeltra.close();
    const TConfigQorn cfg = CarregaConfiguracaoInicial();
    TProgramaZeltra programa(cfg);
    ASSERT_EQ(programa.verificaVersao(), QString());
    TFrmPrincipalZeltra& principal = programa.montaJanela({});
    principal.show();
    principal.botao("BTNMOVIMENTOS")->click();
    auto* mensal = qobject_cast<Tfrmmensais*>(principal.telaAtual());
    ASSERT_NE(mensal, nullptr);
    mensal->findChild<QComboBox*>("COMBOTIPO")->setCurrentIndex(1);
    mensageiro.limpa();

    // The entity picker, opened from the re-send screen: the entities it offers; entity 4 is chosen.
    QStringList oferecidas;
    QTimer escolheEntidade;
    QObject::connect(&escolheEntidade, &QTimer::timeout, [&] {
        auto* p = qobject_cast<TFrmPesquisaEmpresa*>(QApplication::activeModalWidget());
        if (!p)
            return;
        int linha = -1;
        // setRecNo counts from 1 while selecionaLinha takes the 0-based row, e.g. record 1 is row
        // 0. When entity 4 is absent the picker is rejected so its modal loop ends.
        for (int i = 0; i < p->cdsLocEmpresa.recordCount(); ++i) {
            p->cdsLocEmpresa.setRecNo(i + 1);
            oferecidas << p->cdsLocEmpresa.asString("EMPRESA").trimmed();
            if (oferecidas.last() == "4")
                linha = i;
        }
        if (linha < 0) {
            p->reject();
            return;
        }
        p->selecionaLinha(linha);
        p->confirma();
    });
    QString rotulo;
    int linhasLog = 0;
    QTimer reenvio;
    QObject::connect(&reenvio, &QTimer::timeout, [&] {
        auto* r = qobject_cast<TFrmReenvioEntidade*>(QApplication::activeModalWidget());
        if (!r)
            return;
        // The timer stops itself first, so it does not fire again while the nested dialogs below
        // run their own loops.
        reenvio.stop();
        // Index 2 is the third month; the document expected below is named for March.
        r->RzMes->setCurrentIndex(2);
        // The picker timer runs only for the duration of the query click.
        escolheEntidade.start(20);
        r->btnconsultaPre->click();
        escolheEntidade.stop();
        rotulo = r->labelempresa->text();
        r->btngerar->click();
        // The file list is read after generating; 10 entries are expected.
        linhasLog = r->lstArqs->topLevelItemCount();
        r->reject();
    });
    reenvio.start(20);
    mensal->findChild<QPushButton*>("RzBitBtn3")->click();
    reenvio.stop();

    EXPECT_EQ(oferecidas, QStringList{"4"});
    EXPECT_EQ(rotulo, QString::fromUtf8("4 SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO DE VALE SERENO"));
    EXPECT_EQ(linhasLog, 10);
    ASSERT_FALSE(mensageiro.textos().isEmpty());
    EXPECT_EQ(mensageiro.textos().first(), "Arquivo Gerado com Sucesso!!!")
        << mensageiro.textos().join("\n").toStdString();
    QFile arquivo(
        QDir(pasta.filePath("SAIDA"))
            .filePath(QString::fromUtf8("CadastrosContabeis_A_Reenvio_entidade_qorn_4_2024_Março.XML")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = arquivo.readAll();
    // An empty string from the validation means the document matched the schema.
    EXPECT_EQ(ValidaContraXSD(bytes, QStringLiteral("bindings/xsd/cadastroscontabeis_reenvio.xsd")),
              QString());
    for (const char* parte : {"<CodigoAplicacao>", "<DomicilioBancario>", "<CredorFornecedorDevedor>",
                              "<InscricaoGenerica>", "<HistoricoEmpenho>", "<ConvenioInicial>",
                              "<TermosAditivosConvenio>", "<ContratoInicial>", "<TermosAditivosContrato>"})
        EXPECT_TRUE(bytes.contains(parte)) << parte;
    EXPECT_TRUE(bytes.contains("<gen:Entidade>104</gen:Entidade>"));
}

// What a window may take of a 1366×768 screen: the taskbar (40 px) and the window's title bar and borders
// (31 + 8 px) come off the height, the borders (2 × 8 px) off the width.
const QSize kAreaUtil(1366 - 16, 768 - 40 - 31 - 8);

// Holds one window's size and its visible buttons outside the allowed area.
struct MedidaJanela {
    QSize tamanho;
    QStringList botoesFora;  // visible buttons outside the usable area, the window at its top-left corner
    bool maximizada = false; // the window system gives it the usable area, whatever the test screen's size
};

// recorte: where the buttons must show (a working screen's buttons inside the main window's screen area).
MedidaJanela MedeJanela(QWidget* janela, QWidget* recorte = nullptr) {
    // Pending events are handled first so the layout and size are settled before they are read.
    QApplication::processEvents();
    MedidaJanela m{janela->size(), {}, janela->isMaximized()};
    QWidget* base = recorte ? recorte : janela;
    // Without recorte the area is the usable area clipped to the window: a 1400×800 window gives
    // 1350×689, so a button at y 700 falls outside. With recorte, positions are mapped into it and
    // compared with its own rectangle.
    const QRect area = recorte ? recorte->rect() : QRect(QPoint(0, 0), kAreaUtil).intersected(janela->rect());
    for (const QPushButton* b : janela->findChildren<QPushButton*>()) {
        // Hidden buttons are skipped, and with recorte so are buttons that are not inside it.
        if (!b->isVisibleTo(janela) || (recorte && !recorte->isAncestorOf(b)))
            continue;
        const QRect r(b->mapTo(base, QPoint(0, 0)), b->size());
        if (!area.contains(r))
            m.botoesFora << (b->objectName().isEmpty() ? b->text() : b->objectName());
    }
    return m;
}

// Every window of the program, opened through the program's own wiring where a button opens it and built
// directly otherwise, fits a 1366×768 screen with its buttons on the screen.
TEST_F(ProgramaZeltraTest, EveryWindowFitsA1366By768Screen) {
    const TConfigQorn cfg = CarregaConfiguracaoInicial();
    TProgramaZeltra programa(cfg);
    ASSERT_EQ(programa.verificaVersao(), QString());
    TFrmPrincipalZeltra& principal = programa.montaJanela({});
    principal.show();
    TDM& dm = programa.dm();
    // A std::map prints the results sorted by name.
    std::map<QString, MedidaJanela> medidas;

    // The modal windows the buttons open: measured as they show, then closed.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            const QString nome = QString::fromLatin1(d->metaObject()->className());
            // Only the first showing of a class is measured; later dialogs of the same class are
            // just closed.
            if (!medidas.count(nome))
                medidas[nome] = MedeJanela(d);
            d->reject();
        }
    });
    // A failed ASSERT inside this lambda only returns from the lambda, and the test goes on with
    // its next step.
    const auto abre = [&](QAbstractButton* botao) {
        ASSERT_NE(botao, nullptr);
        ASSERT_TRUE(botao->isEnabled()) << botao->objectName().toStdString();
        vigia.start(20);
        botao->click();
        vigia.stop();
    };
    // Measures the whole main window, then adds the buttons of the current screen that lie outside
    // the AreaTelas viewport. Both results are stored under "TFrmPrincipalZeltra + name".
    const auto tela = [&](const char* botao, const char* nome) {
        principal.botao(botao)->click();
        QApplication::processEvents();
        const QString chave = QStringLiteral("TFrmPrincipalZeltra + %1").arg(QLatin1String(nome));
        medidas[chave] = MedeJanela(&principal);
        const MedidaJanela naArea =
            MedeJanela(&principal, principal.findChild<QMdiArea*>("AreaTelas")->viewport());
        medidas[chave].botoesFora << naArea.botoesFora;
        return principal.telaAtual();
    };

    tela("BTNCONFIG", "TFrmConfiguracao");
    QWidget* planejamento = tela("BTNPLANEJAMENTO", "Tfrminicial");
    abre(planejamento->findChild<QPushButton*>("RzBitBtn1"));
    abre(planejamento->findChild<QPushButton*>("RzBitBtn3"));
    abre(planejamento->findChild<QPushButton*>("BitBtn1"));
    auto* mensal = qobject_cast<Tfrmmensais*>(tela("BTNMOVIMENTOS", "Tfrmmensais"));
    ASSERT_NE(mensal, nullptr);
    abre(mensal->findChild<QPushButton*>("btnconsultaPre"));
    abre(mensal->findChild<QPushButton*>("BtnCarregaXML"));
    abre(mensal->findChild<QPushButton*>("RzBitBtn3"));
    // Index 1 makes the same button open the entity re-send window; index 0 is set back before the
    // next button.
    mensal->findChild<QComboBox*>("COMBOTIPO")->setCurrentIndex(1);
    abre(mensal->findChild<QPushButton*>("RzBitBtn3"));
    mensal->findChild<QComboBox*>("COMBOTIPO")->setCurrentIndex(0);
    abre(mensal->findChild<QPushButton*>("btnBalancete"));
    auto* licitacao = tela("BTNLICITACAO", "TFrmLicitacao");
    licitacao->findChild<QLineEdit*>("editempresa")->setText("1");
    qobject_cast<TFrmLicitacao*>(licitacao)->editempresaExit();
    abre(licitacao->findChild<QPushButton*>("RzBitBtn3"));
    abre(licitacao->findChild<QPushButton*>("BitBtn1"));
    abre(principal.botao("BTNXML"));

    // The windows opened from inside other windows or from a print, built as their callers build them.
    TRelatorio relatorio(QStringLiteral("RELX"));
    // Built only for the layout windows in the list below, which take the report's layout and the
    // manager.
    TdmRelatorios store(dm.Conexao, QStringLiteral("98765432/0001-98"));
    TGerenciadorLayouts gerenciador(store, QStringLiteral("FrmX"), relatorio, relatorio.Layout);
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> diretas = {
        {"TFrmArmazenado", [&] { return new TFrmArmazenado(dm); }},
        {"TFrmContaConciliacao", [&] { return new TFrmContaConciliacao(dm, "1", "03"); }},
        {"TFrmBalanceteDetalha", [&] { return new TFrmBalanceteDetalha(dm.Conexao); }},
        {"TFDefineAssina", [&] { return new TFDefineAssina(dm, "1"); }},
        {"TFrmpesqconta", [&] { return new TFrmpesqconta(dm.Conexao, "1"); }},
        {"TFrmPesquisaVinculo", [&] { return new TFrmPesquisaVinculo(dm); }},
        {"TFrmAguarde", [&] { return new TFrmAguarde(); }},
        {"TFrmAdpCad", [&] { return new TFrmAdpCad(dm, 1); }},
        {"TFrmRelacionaReenvio", [&] { return new TFrmRelacionaReenvio(dm); }},
        {"TFrmPesqFornecedor", [&] { return new TFrmPesqFornecedor(dm.Conexao); }},
        {"TfrmPesqContratos", [&] { return new TfrmPesqContratos(dm.Conexao); }},
        {"TFrmLocalizaContratoAditamento", [&] { return new TFrmLocalizaContratoAditamento(dm.Conexao); }},
        {"TFrmlocalizaConvenio", [&] { return new TFrmlocalizaConvenio(dm.Conexao); }},
        {"TFrmlocalizaConvenioAditamento", [&] { return new TFrmlocalizaConvenioAditamento(dm.Conexao); }},
        {"TfrmlocalizaEmpenho", [&] { return new TfrmlocalizaEmpenho(dm); }},
        {"TFrmCadLegis", [&] { return new TFrmCadLegis(dm.Conexao); }},
        {"TFrmCadPlanej", [&] { return new TFrmCadPlanej(dm.Conexao); }},
        {"TFrmZeltraXML", [&] { return new TFrmZeltraXML(dm.Conexao); }},
        {"TFrmAnual", [&] { return new TFrmAnual(dm); }},
        {"TFrmDesenhoLayout", [&] { return new TFrmDesenhoLayout(relatorio.Layout, {"CAMPO"}); }},
        {"TFrmGerenciadorLayout", [&] { return new TFrmGerenciadorLayout(gerenciador); }},
    };
    for (const auto& [nome, cria] : diretas) {
        // A class already measured through a button is not built again.
        if (medidas.count(QLatin1String(nome)))
            continue;
        std::unique_ptr<QWidget> janela(cria());
        janela->show();
        medidas[QLatin1String(nome)] = MedeJanela(janela.get());
        janela->close();
    }

    // Only presence is checked here; size and buttons are checked for every measured window below.
    const QStringList esperadas = {"TFrmPrincipalZeltra + TFrmConfiguracao",
                                   "TFrmPrincipalZeltra + Tfrminicial",
                                   "TFrmPrincipalZeltra + Tfrmmensais",
                                   "TFrmPrincipalZeltra + TFrmLicitacao",
                                   "TFrmVisualizaPlanejamento",
                                   "TFrmCadPlanej",
                                   "TFrmVisualizaRelatorio",
                                   "TFrmPesquisaEmpresa",
                                   "TFrmCarregaXML",
                                   "TfrmReenvio",
                                   "TFrmReenvioEntidade",
                                   "TFrmBalancete",
                                   "TFrmSelecaoLicit",
                                   "TFormXmlEdit"};
    for (const QString& e : esperadas)
        EXPECT_TRUE(medidas.count(e)) << "not opened: " << e.toStdString();
    for (const auto& [nome, m] : medidas) {
        // A maximized window fits whatever its size; any other must be at most 1350×689.
        const bool cabe = m.maximizada || (m.tamanho.width() <= kAreaUtil.width() &&
                                           m.tamanho.height() <= kAreaUtil.height());
        // One line per window is printed, so a run shows every size even when nothing fails.
        std::cout << "[janela] " << nome.toStdString() << " " << m.tamanho.width() << "x"
                  << m.tamanho.height() << (m.maximizada ? " maximizada" : "")
                  << (cabe && m.botoesFora.isEmpty() ? " cabe" : " NAO CABE") << "\n";
        EXPECT_TRUE(cabe) << nome.toStdString() << " " << m.tamanho.width() << "x" << m.tamanho.height();
        EXPECT_TRUE(m.botoesFora.isEmpty())
            << nome.toStdString() << ": " << m.botoesFora.join(", ").toStdString();
    }
}

} // namespace
