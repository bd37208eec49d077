// The procurement screen offscreen on the demo municipality, with scripted answers: the checks that stop
// a run before anything is generated, the lines offered, and runs for entities 1 and 2.
#include "procurement/ui/TFrmLicitacao.h"
#include "bindings/RegrasEscritorLicitacoes.h"
#include "components/ui/ListaEstados.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Mensagens.h"
#include "core/Relogio.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TdmLog.h"
#include "core/ui/TFrmPrincipalZeltra.h"
#include "procurement/GeradoresLicitacao.h"
#include "tests/bindings/ImpressaoQt.h"
#include "tests/support/BancoTeste.h"
#include "tests/support/ParametrosTeste.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Used as the section header of every ZELTRA.INI the fixture writes and as vCNPJCliente, so the
// screen reads the settings from that section.
const QString kCnpj = QStringLiteral("98765432/0001-98");

class TelaLicitacao : public ::testing::Test {
protected:
    // Order of setup: the messenger, the program folder and its DADOS folder, a clock fixed at
    // 05/08/2024 09:00, then the TDM over the demo and reference copies. After that it sets the
    // global DM and audit log, registers the writer rules and generators, and finally writes
    // DIR2024 and a 33-digit SIAFI code, 29 digits followed by "4321".
    void SetUp() override {
        ASSERT_TRUE(programa.isValid());
        ASSERT_TRUE(saida.isValid());
        DefineMensageiro(&mensageiro);
        DefinePastaPrograma(programa.path());
        QDir().mkpath(principal.pasta() + "/DADOS");
        DefineRelogio([] { return QDateTime(QDate(2024, 8, 5), QTime(9, 0)); });
        dm = std::make_unique<TDM>(ParametrosTeste(principal, pcasp));
        DM = dm.get();
        log = std::make_unique<TdmLog>(dm->Conexao.parametros());
        DefineDmLog(log.get());
        RegistraRegrasEscritorLicitacoes();
        RegistraGeradoresLicitacao();
        vCNPJCliente = kCnpj;
        escreveIni(QStringLiteral("DIR2024=") + saida.path() + QStringLiteral("\r\nSIAFI_CODIGO=") +
                   QStringLiteral("12345678901234567890123456789") + QStringLiteral("4321"));
    }
    // Teardown runs in reverse order. The screen is destroyed before the TDM it uses, the
    // generator table is emptied because tests edit it, and DM is set to null before its object is
    // freed.
    void TearDown() override {
        tela.reset();
        GeradoresLicitacao().clear();
        DefineDmLog(nullptr);
        log.reset();
        DM = nullptr;
        dm.reset();
        DefineRelogio({});
        DefinePastaPrograma({});
        DefineMensageiro(nullptr);
    }
    // Opening WriteOnly replaces any earlier ZELTRA.INI with one section holding the given keys.
    void escreveIni(const QString& chaves) {
        QFile ini(QDir(programa.path()).filePath("ZELTRA.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[" + kCnpj + "]\r\n" + chaves + "\r\n").toUtf8());
    }
    // Replaces any screen already open. compras opens the screen in the mode that keeps only the
    // bidding lines.
    void abre(bool compras = false) {
        tela = std::make_unique<TFrmLicitacao>(*dm, compras);
        tela->show();
    }
    // Finds a child by object name. A missing child is recorded as a test failure but not a fatal
    // one, and null is returned.
    template <class T> T* w(const char* nome) {
        T* x = tela->findChild<T*>(QLatin1String(nome));
        EXPECT_NE(x, nullptr) << nome;
        return x;
    }
    // Calls editempresaExit directly, as leaving the box would, so the entity is resolved at once.
    void entidade(const QString& numero) {
        w<QLineEdit>("editempresa")->setText(numero);
        tela->editempresaExit();
    }
    void marca(int linha) { w<QListWidget>("RzCheckList1")->item(linha)->setCheckState(Qt::Checked); }
    // A row counts as offered when the user can tick it.
    bool oferecida(int linha) {
        return w<QListWidget>("RzCheckList1")->item(linha)->flags().testFlag(Qt::ItemIsUserCheckable);
    }
    // Returns the first column of every row as text, in the query's order.
    QStringList coluna(const QString& sql) {
        TConsulta q(dm->Conexao, sql);
        q.abre();
        QStringList l;
        for (; !q.eof(); q.proximo())
            l << q.valor(0).toString();
        return l;
    }
    QStringList arquivos() const { return QDir(saida.path()).entryList(QDir::Files); }
    void gera() { w<QPushButton>("btngerar")->click(); }

    QTemporaryDir programa, saida;
    BancoTeste principal{"DEMO.FDB"};
    BancoTeste pcasp{"TCE_PCASP.FDB"};
    TMensageiroRoteiro mensageiro;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TdmLog> log;
    std::unique_ptr<TFrmLicitacao> tela;
};

TEST_F(TelaLicitacao, ChecksStopTheRunBeforeAnythingIsGenerated) {
    const QString siafi = QStringLiteral("SIAFI_CODIGO=123456789012345678901234567894321");
    const QString semSiafi =
        QString::fromUtf8("O código SIAFI não foi definido! Entre nas configurações iniciais e "
                          "informe o código SIAFI do município!");
    struct Caso {
        const char* nome;
        QString empresa;
        QString ini; // empty: no ZELTRA.INI
        bool marca;
        QString mensagem;
    };
    const QString dir = QStringLiteral("DIR2024=") + saida.path();
    // A SIAFI code of ten digits gets the same message as a missing settings file. The folder
    // message appears only when SIAFI is valid, so SIAFI is checked first. Number 77 matches no
    // entity and gets the same message as no entity.
    const std::vector<Caso> casos = {
        {"no entity", "", dir + "\r\n" + siafi, true, "Informe a Entidade!"},
        {"an entity that is not found", "77", dir + "\r\n" + siafi, true, "Informe a Entidade!"},
        {"no settings file", "1", "", true, semSiafi},
        {"a municipality code too short", "1", dir + "\r\nSIAFI_CODIGO=1234567890", true, semSiafi},
        {"no output folder", "1", siafi, true,
         QString::fromUtf8(
             "O diretório onde serão salvos os arquivos XML não foi especificado! Entre na opção "
             "\"Configurações Iniciais\" e  especifique!")},
        {"nothing ticked", "1", dir + "\r\n" + siafi, false, "Selecione um dos arquivos que deseja gerar!"},
    };
    for (const Caso& c : casos) {
        // Each case starts with no settings file; an empty ini leaves it that way.
        QFile::remove(QDir(programa.path()).filePath("ZELTRA.INI"));
        if (!c.ini.isEmpty())
            escreveIni(c.ini);
        abre();
        // The number is only typed, without leaving the box, so it is read when gera runs.
        w<QLineEdit>("editempresa")->setText(c.empresa);
        if (c.marca)
            marca(1);
        mensageiro.limpa();
        gera();
        // Exactly one message is expected, and the file log stays empty.
        EXPECT_EQ(mensageiro.textos(), QStringList({c.mensagem})) << c.nome;
        EXPECT_EQ(w<QTreeWidget>("lstArqs")->topLevelItemCount(), 0) << c.nome;
    }
    // None of the stopped runs wrote a file.
    EXPECT_TRUE(arquivos().isEmpty());
    // The bidding documents' processes; those from 300 on were sent before, with their contracts.
    EXPECT_EQ(coluna("SELECT DISTINCT ENVIOU_TCE FROM CADLICITACAO WHERE NUMLIC < 300"), QStringList({"X"}));
}

TEST_F(TelaLicitacao, AnEntityWithoutCourtCodeStopsTheRunWhicheverIsChosen) {
    // Only entity 2 loses its court code while entity 1 is chosen, yet the run still stops and
    // writes nothing.
    TConsulta(dm->Conexao, "UPDATE TABEMPRESA SET CODZELTRA = NULL WHERE EMPRESA = 2").executa();
    abre();
    w<QLineEdit>("editempresa")->setText("1");
    marca(1);
    gera();
    ASSERT_EQ(mensageiro.textos().size(), 1) << mensageiro.textos().join("\n").toStdString();
    EXPECT_TRUE(mensageiro.textos()[0].startsWith(QString::fromUtf8("Existem Entidades sem especificação")));
    EXPECT_TRUE(arquivos().isEmpty());
}

TEST_F(TelaLicitacao, AMissingFolderIsCreatedOnlyWhenTheUserAgrees) {
    const QString pasta = QDir(saida.path()).filePath("xml/2024");
    // The output folder is two levels below one that exists, so the screen has to ask before
    // creating it.
    escreveIni("DIR2024=" + pasta + "\r\nSIAFI_CODIGO=123456789012345678901234567894321");
    abre();
    w<QLineEdit>("editempresa")->setText("1");
    marca(1);
    // The scripted answer is given to the next question the screen asks.
    mensageiro.responde(mrNo);
    gera();
    EXPECT_EQ(mensageiro.textos().last(),
              QString::fromUtf8("Operação cancelada, devido o diretório onde serão "
                                "salvos os arquivos xml, não existir!"));
    EXPECT_FALSE(QDir(pasta).exists());
    // The question's default button is No, so pressing Enter declines.
    EXPECT_EQ(mensageiro.mostradas()[0].botaoPadrao, mbNo);

    mensageiro.limpa();
    mensageiro.responde(mrYes);
    gera();
    EXPECT_TRUE(QDir(pasta).exists());
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList({"ZELTRA4_0_REGISTRO_PRECO_LT1.XML"}));
}

TEST_F(TelaLicitacao, OnlyLinesWithAGeneratorAreOfferedAndComprasKeepsTheBiddingOnes) {
    GeradoresLicitacao()[5] = [](TGeracaoLicitacao&, const TParametrosGeracao&) {};
    GeradoresLicitacao().erase(6);
    abre();
    EXPECT_TRUE(oferecida(1));
    EXPECT_TRUE(oferecida(5));
    EXPECT_FALSE(oferecida(0)); // a group head
    EXPECT_FALSE(oferecida(6)); // nothing behind it
    EXPECT_FALSE(w<QPushButton>("RzBitBtn3")->isEnabled());
    abre(true);
    EXPECT_TRUE(oferecida(1));
    EXPECT_FALSE(oferecida(5));
    EXPECT_EQ(w<QListWidget>("RzCheckList1")->count(), 14);
}

TEST_F(TelaLicitacao, LeavingTheEntityBoxShowsTheEntity) {
    abre();
    entidade("1");
    // The label joins the entity number and its name, and the same number is kept in vEmpresa.
    EXPECT_EQ(w<QLabel>("labelempresa")->text(), QString::fromUtf8("1 PREFEITURA MUNICIPAL DE VALE SERENO"));
    EXPECT_EQ(tela->vEmpresa, "1");
    entidade("");
    EXPECT_EQ(w<QLabel>("labelempresa")->text(), QString());
    EXPECT_EQ(tela->vEmpresa, QString());
}

TEST_F(TelaLicitacao, TheEntityIsTheNumberFoundAndTheSelectionNeedsOne) {
    QString aberta = QStringLiteral("-");
    // The hook that opens the selection is replaced by a lambda that records the entity it
    // receives.
    TFrmLicitacao::RegistraSelecao([&aberta](TDM&, const QString& empresa, QWidget*) { aberta = empresa; });
    abre();
    // "01" and "001" both resolve to entity "1".
    for (const char* digitado : {"01", "001"}) {
        entidade(QLatin1String(digitado));
        EXPECT_EQ(tela->vEmpresa, "1") << digitado;
        EXPECT_TRUE(w<QLabel>("labelempresa")->text().startsWith("1 ")) << digitado;
    }
    tela->RzBitBtn3Click();
    EXPECT_EQ(aberta, "1");

    aberta = QStringLiteral("-");
    entidade("");
    // With no entity the hook is never called, and only the warning is shown.
    tela->RzBitBtn3Click();
    EXPECT_EQ(aberta, "-");
    EXPECT_EQ(mensageiro.textos(), QStringList({QString::fromUtf8("Entidade não Informada!!!")}));
    // The hook is reset so later tests do not use this lambda.
    TFrmLicitacao::RegistraSelecao({});
}

// Each text has its own square, right beside it and well apart from the text before it; every square is
// one a row can take.
TEST_F(TelaLicitacao, TheLegendPairsEachSquareWithItsMeaning) {
    abre();
    // Resizing and processing events lays the legend out before the geometry is read.
    tela->resize(1300, 700);
    QApplication::processEvents();
    const struct {
        int estado;
        const char* texto;
    } legenda[] = {{eslConcluida, "Arquivo Gerado com Sucesso"},
                   {eslFalhou, "Dados incorretos no arquivo XML"},
                   {eslFalhaLeitura, "Problemas ao Recuperar os Dados"},
                   {eslAndamento, "Arquivo sendo Preenchido"},
                   {eslSemRegistros, "Nenhum Registro para Envio"}};
    QList<QColor> cores;
    const QLabel* anterior = nullptr;
    for (const auto& l : legenda) {
        SCOPED_TRACE(l.estado);
        const auto* imagem = tela->findChild<QLabel*>(QStringLiteral("imgLegenda%1").arg(l.estado));
        const auto* texto = tela->findChild<QLabel*>(QStringLiteral("legenda%1").arg(l.estado));
        ASSERT_TRUE(imagem && texto);
        EXPECT_EQ(texto->text(), QString::fromUtf8(l.texto));
        // The pixel at (5, 5) of each square must match the state's own icon drawn at 12×12, and
        // no two squares may share a colour.
        EXPECT_EQ(imagem->pixmap().toImage().pixelColor(5, 5),
                  IconeEstado(l.estado).pixmap(12, 12).toImage().pixelColor(5, 5));
        EXPECT_FALSE(cores.contains(imagem->pixmap().toImage().pixelColor(5, 5)));
        cores << imagem->pixmap().toImage().pixelColor(5, 5);
        const QRect ri = imagem->geometry(), rt = texto->geometry();
        // Vertical centres are compared in 4-pixel bands, so 10 and 11 count as the same row (both
        // give 2), but 11 and 12 do not.
        EXPECT_EQ(ri.center().y() / 4, rt.center().y() / 4);
        const int junto = rt.left() - ri.right();
        EXPECT_LT(junto, 12);
        // The pair before it on the same row ends well before this square.
        if (anterior && anterior->geometry().center().y() / 4 == rt.center().y() / 4) {
            // The gap is measured from the previous text's drawn width, not its label rectangle,
            // since the label can be wider than its text. The gap must be more than twice the gap
            // between a square and its own text.
            const int largura = anterior->fontMetrics().horizontalAdvance(anterior->text());
            EXPECT_GT(ri.left() - (anterior->geometry().left() + largura), 2 * junto);
        }
        anterior = texto;
    }
    // Exactly five squares exist, one for each legend entry above.
    EXPECT_EQ(tela->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^imgLegenda"))).size(), 5);
    // "&r" makes R the button's keyboard shortcut.
    EXPECT_EQ(w<QPushButton>("BtnCancelar")->text(), QStringLiteral("Cancela&r"));
}

// In the main window on a 1366×768 screen, each row of "Log Arquivos" names the file written whole, batch
// included, with its count and description in sight; the line above the bars names the last file written,
// and none after a run that wrote nothing.
TEST_F(TelaLicitacao, TheFileLogReadsWholeAt1366By768AndNamesNoFileNeverWritten) {
    TFrmPrincipalZeltra janela({});
    // 1366 − 16 by 768 − 40 − 31 − 8 gives a window of 1350×689.
    janela.resize(1366 - 16, 768 - 40 - 31 - 8); // the screen less the taskbar and the frame
    janela.show();
    janela.AbreTela(new TFrmLicitacao(*dm, false));
    auto* licitacao = qobject_cast<TFrmLicitacao*>(janela.telaAtual());
    ASSERT_NE(licitacao, nullptr);
    QApplication::processEvents();
    auto* lista = licitacao->findChild<QTreeWidget*>("lstArqs");
    auto* rotulo = licitacao->findChild<QLabel*>("lblarqatu");
    ASSERT_TRUE(lista && rotulo);
    licitacao->findChild<QLineEdit*>("editempresa")->setText("1");
    licitacao->editempresaExit();
    // Rows 1–3 are ticked: price registry, bidding and waiver documents.
    for (int linha : {1, 2, 3})
        licitacao->findChild<QListWidget*>("RzCheckList1")->item(linha)->setCheckState(Qt::Checked);
    licitacao->findChild<QPushButton*>("btngerar")->click();
    QApplication::processEvents();

    const QStringList escritos = {"ZELTRA4_0_REGISTRO_PRECO_LT1.XML", "ZELTRA4_1_LICITACAO_LT2.XML",
                                  "ZELTRA4_3_DISPENSA_INEXIGIBILIDADE_LT3.XML"};
    EXPECT_EQ(arquivos(), escritos);
    ASSERT_EQ(lista->topLevelItemCount(), 3);
    const QHeaderView* h = lista->header();
    const int largura = lista->viewport()->width();
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const QTreeWidgetItem* item = lista->topLevelItem(k);
        EXPECT_EQ(item->text(0), escritos[k]);
        // The name's column holds the whole name, and the count and the description start in sight.
        EXPECT_GE(h->sectionSize(0), static_cast<const QAbstractItemView*>(lista)->sizeHintForColumn(0));
        EXPECT_GE(h->sectionSize(0), lista->fontMetrics().horizontalAdvance(item->text(0)));
        EXPECT_GE(h->sectionSize(1), lista->fontMetrics().horizontalAdvance(item->text(1)));
        EXPECT_LE(h->sectionViewportPosition(2) + 100, largura);
    }
    // The label above the bars names the last of the three files.
    EXPECT_EQ(rotulo->text(), escritos.last());

    // The institute has nothing selected: no file is written and none is named.
    licitacao->findChild<QLineEdit*>("editempresa")->setText("3");
    licitacao->editempresaExit();
    licitacao->findChild<QPushButton*>("btngerar")->click();
    EXPECT_EQ(arquivos(), escritos);
    EXPECT_EQ(lista->topLevelItemCount(), 3);
    EXPECT_EQ(rotulo->text(), QString());
}

TEST_F(TelaLicitacao, EntityOneWritesItsDocumentsAndEntityTwoListsTheMissingField) {
    abre();
    entidade("1");
    marca(1);
    marca(2);
    marca(3);
    // Each file gets its own success message, followed by one closing message.
    gera();
    EXPECT_EQ(w<QPlainTextEdit>("Memo1")->toPlainText(), QString());
    EXPECT_EQ(arquivos(), QStringList({"ZELTRA4_0_REGISTRO_PRECO_LT1.XML", "ZELTRA4_1_LICITACAO_LT2.XML",
                                       "ZELTRA4_3_DISPENSA_INEXIGIBILIDADE_LT3.XML"}));
    EXPECT_EQ(mensageiro.textos(),
              QStringList({"Arquivo(s) gerado com sucesso!!!", "Arquivo(s) gerado com sucesso!!!",
                           "Arquivo(s) gerado com sucesso!!!", "Arquivo(s) Gerado(s) com Sucesso!"}));
    // Each process sent takes the batch of its document: 101 and 104 take 1, 111–116 take 2, and
    // 102, 103 and 105 take 3. Process 201 belongs to entity 2 and keeps its "X" with no batch.
    EXPECT_EQ(coluna("SELECT NUMLIC || ENVIOU_TCE || COALESCE(LOTEENVIO_TCE, '-') FROM CADLICITACAO WHERE "
                     "NUMLIC < 300 "
                     "ORDER BY NUMLIC"),
              QStringList({"101S1", "102S3", "103S3", "104S1", "105S3", "111S2", "112S2", "113S2", "114S2",
                           "115S2", "116S2", "201X-"}));
    // Six audit rows and one stored copy per process.
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM LOG_DB WHERE ACAO = 'SQL'"), QStringList({"66"}));
    // These are the eleven processes sent above, and 11 × 6 gives the 66 audit rows.
    EXPECT_EQ(coluna("SELECT CHAVE FROM ZELTRA4_ARQUIVOS ORDER BY CHAVE"),
              QStringList({"101", "102", "103", "104", "105", "111", "112", "113", "114", "115", "116"}));
    const auto* lista = w<QTreeWidget>("lstArqs");
    ASSERT_EQ(lista->topLevelItemCount(), 3);
    // The third row, for the waiver file, holds its three processes in the finished state.
    EXPECT_EQ(lista->topLevelItem(2)->text(1), "3");
    EXPECT_EQ(lista->topLevelItem(2)->data(0, Qt::UserRole).toInt(), int(eslConcluida));

    mensageiro.limpa();
    // For entity 2, process 3/2024 lacks the holding body's name, so the error appears in Memo1
    // and the second tab opens. No new file is written, and 201 is left marked without a batch.
    entidade("2");
    gera();
    EXPECT_EQ(w<QPlainTextEdit>("Memo1")->toPlainText(),
              QString::fromUtf8("Licitação: O \"Nome do Órgão Detentor\" não pode ser vazio para o Processo "
                                "Licitatório: 3/2024"));
    EXPECT_EQ(w<QTabWidget>("RzPageControl1")->currentIndex(), 1);
    EXPECT_EQ(mensageiro.textos(),
              QStringList({"Erro ao Gerar o(s) Arquivo(s)!!!",
                           QString::fromUtf8("Existem Arquivo(s) Gerado(s) com Erro!\r\rNenhum registro "
                                             "selecionado para envio em:\rLICITAÇÕES - TODAS AS MODALIDADES "
                                             "(MAIS REGISTRO DE PREÇO E NÃO CARONA / ADESÃO)\r"
                                             "DISPENSA/INEXIGIBILIDADE")}));
    EXPECT_EQ(arquivos().size(), 3);
    EXPECT_EQ(coluna("SELECT NUMLIC || ENVIOU_TCE || COALESCE(LOTEENVIO_TCE, '-') FROM CADLICITACAO WHERE "
                     "EMPRESA = 2 AND NUMLIC < 300"),
              QStringList({"201X-"}));
}

// The institute has nothing selected: every document's row says so, none is green, no file is
// written and the closing message names each document instead of a success.
TEST_F(TelaLicitacao, NothingSelectedSaysSoOnEveryRowAndInTheClosingMessage) {
    abre();
    entidade("3");
    QStringList documentos;
    // Every offered row is ticked, and its text is kept to build the expected closing message.
    for (int i = 0; i < w<QListWidget>("RzCheckList1")->count(); ++i)
        if (oferecida(i)) {
            marca(i);
            documentos << w<QListWidget>("RzCheckList1")->item(i)->text();
        }
    ASSERT_EQ(documentos.size(), 11);
    gera();
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(w<QPlainTextEdit>("Memo1")->toPlainText(), QString());
    EXPECT_EQ(mensageiro.textos(),
              QStringList({"Nenhum Arquivo Gerado!\r\rNenhum registro selecionado para envio em:\r" +
                           documentos.join('\r')}));
    const auto* lista = w<QTreeWidget>("lstArqs");
    ASSERT_EQ(lista->topLevelItemCount(), 11);
    for (int k = 0; k < 11; ++k) {
        const QTreeWidgetItem* l = lista->topLevelItem(k);
        EXPECT_EQ(l->data(0, Qt::UserRole).toInt(), int(eslSemRegistros)) << k;
        EXPECT_EQ(l->text(1), "0") << k;
        // Each row shows the no-records state, a count of "0" and a description ending in the
        // no-records phrase.
        EXPECT_TRUE(l->text(2).endsWith(": nenhum registro selecionado para envio")) << k;
    }
    // Neither bar is left in the busy state an empty maximum gives.
    for (const char* barra : {"Progresso", "Progtotal"})
        EXPECT_GT(w<QProgressBar>(barra)->maximum(), 0) << barra;
}

// A cancel during the run leaves the bars empty, not busy.
TEST_F(TelaLicitacao, ACancelLeavesTheBarsEmpty) {
    abre();
    entidade("1");
    marca(1);
    marca(2);
    auto* cancelar = w<QPushButton>("BtnCancelar");
    // The zero-interval timer clicks Cancel as soon as it becomes visible. It can only fire while
    // the run lets events through.
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        if (cancelar->isVisible())
            cancelar->click();
    });
    relogio.start(0);
    gera();
    relogio.stop();
    // The cancel message must be the last one shown.
    EXPECT_EQ(mensageiro.textos().last(), QString::fromUtf8("Operação cancelada pelo usuário!"));
    for (const char* barra : {"Progresso", "Progtotal"}) {
        EXPECT_GT(w<QProgressBar>(barra)->maximum(), 0) << barra;
        EXPECT_EQ(w<QProgressBar>(barra)->value(), 0) << barra;
    }
}

} // namespace

#include "tests/procurement/ContratoCanalLicitacao.h"

namespace {

// The screen over a database of its own, built before it.
struct BancoDaTela {
    // These members are built before the screen that receives *dm.
    BancoTeste principal{"DEMO.FDB"};
    BancoTeste pcasp{"TCE_PCASP.FDB"};
    std::unique_ptr<TDM> dm = std::make_unique<TDM>(ParametrosTeste(principal, pcasp));
};

// Base classes are built in declaration order, so BancoDaTela's databases and TDM exist before the
// TFrmLicitacao constructor uses them.
class TelaDeContrato : private BancoDaTela, public TFrmLicitacao {
public:
    TelaDeContrato() : TFrmLicitacao(*dm, false) {}
};

struct FabricaTela {
    // Gives the contract suite a new screen for each test, each with its own database copies.
    static std::unique_ptr<ICanalLicitacao> cria() { return std::make_unique<TelaDeContrato>(); }
};

} // namespace

// The same channel contract runs against the real screen.
INSTANTIATE_TYPED_TEST_SUITE_P(Tela, ContratoCanalLicitacao, ::testing::Types<FabricaTela>);

#include "tests/support/ContratoCanalRodada.h"
#include "tests/support/SondaTela.h"
#include <QProgressBar>

namespace {

// The screen's probe reads a row's state from the on-screen list through EstadoNaLista and the
// total bar from the Progtotal widget, where the recorder's probe reads fields.
struct SondaTela {
    using Canal = TelaDeContrato;
    static std::unique_ptr<Canal> cria() { return std::make_unique<Canal>(); }
    static int linha(Canal& c) { return c.adicionaLinha({"A.XML", "1", "linha", eslAndamento}); }
    static int estado(Canal& c, int l) { return EstadoNaLista(c, l); }
    static QString log(Canal& c) { return c.textoLog(); }
    static void enche(Canal& c) {
        c.defineProgresso(3, 5);
        c.defineProgressoTotal(2, 4);
    }
    static int barras(Canal& c) {
        return c.posicaoProgresso() + c.findChild<QProgressBar*>(QStringLiteral("Progtotal"))->value();
    }
};

} // namespace

// The run contract is applied to the screen through this probe.
INSTANTIATE_TYPED_TEST_SUITE_P(Tela, ContratoCanalRodada, ::testing::Types<SondaTela>);
