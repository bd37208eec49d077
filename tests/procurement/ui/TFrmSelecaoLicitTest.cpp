// The record-selection screen offscreen: listing with deadlines, status-cell clicks and the limit message.
#include "procurement/ui/TFrmSelecaoLicit.h"
#include "components/IInterfaceRelatorios.h"
#include "components/TRelatorio.h"
#include "components/ui/TDBGrid.h"
#include "components/ui/TEvDateEdit.h"
#include "components/ui/TEvNumEdit.h"
#include "components/ui/TdmFuncDBGrid.h"
#include "core/Codificacao.h"
#include "core/Configuracao.h"
#include "core/ui/TFrmPrincipalZeltra.h"
#include "procurement/ui/ImagemStatusSelecao.h"
#include "procurement/ui/TFrmZeltraXML.h"
#include "tests/support/FixtureDM.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>

// Tests drive the bidding selection screen (TFrmSelecaoLicit) and the copy viewer (TFrmZeltraXML)
// against a fixture database, using direct calls and synthetic Qt events, then check the rows in
// the database, the status labels, the grids, the drawn pixels and the messages collected by the
// fixture's mensageiro. TFrmSelecaoLicitTest closes every existing process and adds two open ones,
// 911 and 912, so the bidding tab lists exactly those two. TFrmSelecaoDemaisTest opens the
// SELECAO.FDB demo database and finds rows by their key fields. Helpers in the anonymous
// namespaces type keys, drop focus, click, compare drawn pictures and record wait windows and
// report previews. Tests that replace process-wide settings (report interface, program folder, URL
// opener, default locale) put them back after use.
class TFrmSelecaoLicitTest : public FixtureDM {
protected:
    void SetUp() override {
        FixtureDM::SetUp();
        executa("UPDATE CADLIC SET COMP = '1'"); // the demo's processes, still open, are not listed
        // For n = 911 the query gets PROCLIC "000911/24", six digits and a two-digit year, which
        // is the shape the process mask checks later. NLICITACAO is NUMLIC + 1000, here 1911.
        for (int n : {911, 912}) {
            // COMP '3' with a homologation date and VALOR1 100000 makes the process listable.
            // Later tests read that amount back as VALORLIC "100.000,00" and rely on both
            // processes having the same DTHOM and amount.
            executa("INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, ANO, COMP, CODTCE, DTHOM, VALOR1) "
                    "VALUES (:N, :P, 1, 2024, '3', 'TCE', '2024-05-10', 100000)",
                    {{"N", n}, {"P", QStringLiteral("000%1/24").arg(n)}});
            // ENVIOU_TCE 'N' leaves both processes unmarked at the start, so a first status click
            // turns the value into 'X'.
            executa("INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO, EMPRESA, CODTCE, ENVIOU_TCE) VALUES "
                    "(:N, :L, 1, 'TCE', 'N')",
                    {{"N", n}, {"L", n + 1000}});
        }
    }
    // Clicks the status cell of the row of a process.
    void clicaStatus(TFrmSelecaoLicit& tela, int numlic) {
        // The loop walks the whole dataset and leaves the cursor past the end. linha keeps the
        // last matching row, converted from the 1-based recNo to the 0-based row the grid uses.
        TClientDataSet& cds = tela.dados().CdsLic;
        int linha = -1;
        for (cds.first(); !cds.eof(); cds.next())
            if (cds.asInteger("NUMLIC") == numlic)
                linha = cds.recNo() - 1;
        // An ASSERT in a void helper only returns from the helper. The calling test still runs,
        // but it has already been marked as failed.
        ASSERT_GE(linha, 0);
        // The column passed is the dataset field index of ENVIOU_TCE, the bidding tab's status
        // field. A click on any other column is ignored, as the last part of the first test shows.
        tela.CliqueLic(linha, cds.indiceCampo("ENVIOU_TCE"));
    }
};

TEST_F(TFrmSelecaoLicitTest, ListaMarcaERecusaAlemDoLimite) {
    // Constructing the screen already loads the bidding list. recordCount is read right away, with
    // no search call.
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    TClientDataSet& cds = tela.dados().CdsLic;
    ASSERT_EQ(cds.recordCount(), 2);
    // The deadline is fourteen days after the DTHOM inserted in SetUp and is shown as
    // day/month/year. Both processes share that date, so the order of the rows does not change the
    // text on the current record.
    EXPECT_EQ(cds.asString("DTPREVISAO_ENVIO"), QStringLiteral("24/05/2024"));
    EXPECT_EQ(tela.GridLic->titulo("DTPREVISAO_ENVIO"), QString::fromUtf8("Dt. Previsão de Envio Até"));

    clicaStatus(tela, 911);
    // The first click on an unmarked process writes 'X', the "selected for the XML" state,
    // straight to CADLICITACAO.
    EXPECT_EQ(valor("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NUMLIC = 911").toString(),
              QStringLiteral("X"));
    // The status label counts marked records. After one click it shows 1.
    EXPECT_TRUE(tela.StatusLic->text().startsWith(QStringLiteral(" Registros selecionados: 1.")));
    EXPECT_TRUE(mensageiro.textos().isEmpty());

    // The counter is forced to the limit instead of clicking fifty rows. The next mark has to be
    // refused on the counter alone, even though only one row is marked in the database. The
    // message quotes 50, so that is the value LimiteMarcas must hold.
    tela.dados().vContLic = TdmSelecaoLicit::LimiteMarcas;
    clicaStatus(tela, 912);
    // The refused click leaves 912 at 'N', so the check happens before any write.
    EXPECT_EQ(valor("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NUMLIC = 912").toString(),
              QStringLiteral("N"));
    EXPECT_EQ(mensageiro.textos(),
              QStringList{QString::fromUtf8("Número de registros selecionados não pode passar de: 50.")});

    // A click on any other column changes nothing.
    mensageiro.limpa();
    // Row 0 paired with the PROCLIC column: this is a valid cell, but not the status one.
    tela.CliqueLic(0, cds.indiceCampo("PROCLIC"));
    EXPECT_TRUE(mensageiro.textos().isEmpty());
    // Exactly one mark is left, 911's from the first click. The refused 912 was never written.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CADLICITACAO WHERE ENVIOU_TCE = 'X' AND NUMLIC IN (911, 912)"), 1);
}

// The demo database as a new user sees it: every tab opens with its records.
class TFrmSelecaoDemaisTest : public FixtureDM {
protected:
    // The demo database file is passed to the fixture in place of its default one. This fixture
    // inserts no extra rows.
    TFrmSelecaoDemaisTest() : FixtureDM("SELECAO.FDB") {}
    // Clicks the status cell of the row whose keys read `chave` ("95/1").
    void clica(TFrmSelecaoLicit& tela, TTipoSel tipo, const QString& chave, const QString& documento = {}) {
        // The tab's own dataset comes from Cds(tipo). The key field names come from listaChaves.
        // Each key value is trimmed and joined with '/', so two keys reading 95 and 1 give "95/1",
        // and a single key gives just "603".
        TClientDataSet& cds = tela.dados().Cds(tipo);
        const QStringList campos = TipoSelecao(tipo).listaChaves();
        int linha = -1;
        for (cds.first(); !cds.eof(); cds.next()) {
            QStringList partes;
            for (const QString& k : campos)
                partes << cds.asString(k).trimmed();
            // An empty documento accepts any row whose keys match. When several rows match, the
            // last one wins, as in clicaStatus.
            if (partes.join('/') == chave && (documento.isEmpty() || cds.asString("DOCUMENTO") == documento))
                linha = cds.recNo() - 1;
        }
        ASSERT_GE(linha, 0) << chave.toStdString();
        // The click goes to the kind's own status field, whose name comes from
        // TipoSelecao(tipo).status, so it works for every tab.
        tela.Clique(tipo, linha, cds.indiceCampo(QLatin1String(TipoSelecao(tipo).status)));
    }
};

TEST_F(TFrmSelecaoDemaisTest, TodasAsAbasAbremComSeusRegistros) {
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    // The full screen has eight tabs, one per selection kind.
    ASSERT_EQ(tela.PgSeleciona->count(), 8);
    for (int i = 0; i < tela.PgSeleciona->count(); ++i) {
        tela.PgSeleciona->setCurrentIndex(i);
        // Each page carries its kind in the "tipoSelecao" property, so the loop does not depend on
        // the order of the tabs.
        const auto tipo = TTipoSel(tela.PgSeleciona->widget(i)->property("tipoSelecao").toInt());
        // The dataset is active right after the tab becomes current. Opening a tab is what loads
        // its records.
        EXPECT_TRUE(tela.dados().Cds(tipo).active()) << TipoSelecao(tipo).nome;
        EXPECT_FALSE(tela.dados().Cds(tipo).isEmpty()) << TipoSelecao(tipo).nome;
        // rodape1 is the tab's first footer pane. It shows the position of the current record,
        // which is the first one after loading.
        EXPECT_TRUE(tela.aba(tipo).rodape1->text().startsWith(" Registro 1 de ")) << TipoSelecao(tipo).nome;
    }
    // No tab raised any message while opening, and the failure output lists any messages that did
    // appear.
    EXPECT_TRUE(mensageiro.textos().isEmpty()) << mensageiro.textos().join("\n").toStdString();
    EXPECT_EQ(tela.aba(TTipoSel::Exec).grid->titulo("DTPREVISAO_ENVIO"),
              QString::fromUtf8("Dt. Previsão de Envio Até"));
    // Started for purchases only, the bidding tab alone.
    TFrmSelecaoLicit compras(*dm, QStringLiteral("1"), nullptr, true);
    EXPECT_EQ(compras.PgSeleciona->count(), 1);
}

TEST_F(TFrmSelecaoDemaisTest, CliqueNaExecucaoPerguntaOuRecusa) {
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    tela.PgSeleciona->setCurrentWidget(tela.aba(TTipoSel::Exec).pagina);
    // The execution counter is read after the tab opened, since the demo may already hold marked
    // executions.
    const int antes = tela.dados().vContExec;
    // In execution without liquidations: asked; No leaves it and its count.
    mensageiro.responde(mrNo);
    clica(tela, TTipoSel::Exec, "603");
    EXPECT_EQ(mensageiro.textos(),
              QStringList{QString::fromUtf8("Não há liquidações informadas para esta execução de Ajuste!!!\r"
                                            "Deseja realmente selecionar para envio ao TCE?")});
    // With No, ENVIOU_TCE stays NULL, not 'N'. Nothing is written at all.
    EXPECT_TRUE(valor("SELECT ENVIOU_TCE FROM AJUSTE_ZELTRA_EXECUCAO WHERE ID = 603").isNull());
    EXPECT_EQ(tela.dados().vContExec, antes);
    mensageiro.limpa();
    // The same question answered Yes marks the execution 'X' and raises the counter by one.
    mensageiro.responde(mrYes);
    clica(tela, TTipoSel::Exec, "603");
    EXPECT_EQ(valor("SELECT ENVIOU_TCE FROM AJUSTE_ZELTRA_EXECUCAO WHERE ID = 603").toString(), "X");
    EXPECT_EQ(tela.dados().vContExec, antes + 1);
    // Closed with liquidations but no measurement: refused.
    mensageiro.limpa();
    // No answer is queued here. The refusal comes as a plain message, the only text recorded, and
    // no question is asked.
    clica(tela, TTipoSel::Exec, "602");
    EXPECT_EQ(mensageiro.textos(),
              QStringList{QString::fromUtf8("Execução do Ajuste não possui medição!!!")});
    EXPECT_TRUE(valor("SELECT ENVIOU_TCE FROM AJUSTE_ZELTRA_EXECUCAO WHERE ID = 602").isNull());
}

TEST_F(TFrmSelecaoDemaisTest, CliqueNoDocumentoVerificaAntesDeMarcar) {
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    tela.PgSeleciona->setCurrentWidget(tela.aba(TTipoSel::Doc).pagina);
    const int antes = tela.dados().vContDoc; // the demo's own marked liquidations
    // Row "95/2" fails the check that compares the document value with the liquidated value.
    // startsWith is used because the message goes on after that sentence.
    clica(tela, TTipoSel::Doc, "95/2");
    ASSERT_EQ(mensageiro.textos().size(), 1);
    EXPECT_TRUE(mensageiro.textos()[0].startsWith(
        QString::fromUtf8("Valor da Nota/Documento Fiscal não pode ser diferente do Valor Liquidado!!!")));
    // The refused row stays NULL in VIEWLIQ, the view that the document tab reads.
    EXPECT_TRUE(valor("SELECT ENVIOU_DOC_TCE FROM VIEWLIQ WHERE PKEMP = 95 AND NUMSUB = 2").isNull());
    mensageiro.limpa();
    // Row "95/1" passes the check silently, is marked 'X' and raises vContDoc by one.
    clica(tela, TTipoSel::Doc, "95/1");
    EXPECT_TRUE(mensageiro.textos().isEmpty());
    EXPECT_EQ(valor("SELECT ENVIOU_DOC_TCE FROM VIEWLIQ WHERE PKEMP = 95 AND NUMSUB = 1").toString(), "X");
    EXPECT_EQ(tela.dados().vContDoc, antes + 1);
    // The document tab's second footer pane shows the new selection count, with the same wording
    // as the bidding status label.
    EXPECT_TRUE(tela.aba(TTipoSel::Doc)
                    .rodape2->text()
                    .startsWith(QStringLiteral(" Registros selecionados: %1.").arg(antes + 1)));
    // Taking the mark away needs no check.
    clica(tela, TTipoSel::Doc, "95/1");
    // Unmarking writes 'N' rather than restoring NULL, and it brings the counter back to its value
    // before the mark.
    EXPECT_EQ(valor("SELECT ENVIOU_DOC_TCE FROM VIEWLIQ WHERE PKEMP = 95 AND NUMSUB = 1").toString(), "N");
    EXPECT_EQ(tela.dados().vContDoc, antes);
}

TEST_F(TFrmSelecaoDemaisTest, MenuMarcaComoEnviadaEDesbloqueia) {
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    tela.PgSeleciona->setCurrentWidget(tela.aba(TTipoSel::Pag).pagina);
    // locate puts the cursor on PKEMP 95, NUMSUB 10. MarcarComoEnviada acts on the current record
    // of the given tab.
    ASSERT_TRUE(tela.dados().CdsPag.locate("PKEMP;NUMSUB", {95, 10}));
    tela.MarcarComoEnviada(TTipoSel::Pag);
    EXPECT_EQ(
        valor("SELECT ENVIOU_TCE || LOTEENVIO_TCE FROM DESSUB WHERE PKEMP = 95 AND NUMSUB = 10").toString(),
        "S3");
    EXPECT_TRUE(mensageiro.textos().isEmpty());
    // Not sent: the module's refusal shown as it is.
    ASSERT_TRUE(tela.dados().CdsPag.locate("PKEMP;NUMSUB", {95, 11}));
    // Record 95/11 was never sent, so unblocking it is refused, and the text is expected exactly
    // as the module gives it.
    tela.DesbloquearEnvio(TTipoSel::Pag);
    EXPECT_EQ(mensageiro.textos(), QStringList{QString::fromUtf8("Pagamento não Enviado ao TCE!!!")});
}

TEST_F(TFrmSelecaoDemaisTest, VisualizadorMostraAsCopiasDoRegistro) {
    // The stored text is encoded in CP1252 before it is written, so the viewer has to decode it
    // back. The accented letter and the curly quotes show whether that decoding is right.
    const QByteArray texto =
        Codificacao::paraCp1252(QString::fromUtf8("<Licitacao>Aquisição “A”</Licitacao>"));
    struct Copia {
        int codigo;
        const char* tabela;
        const char *chave, *chave2, *chave3, *data, *hora;
    };
    // The three copies share the contract key. Copies 1 and 2 also share the third key "1", and
    // copy 2 is dated before copy 1. Copy 3 has third key "2" and must never appear for key "1".
    for (const Copia& c :
         {Copia{1, "CONTRATOSADITAMENTO", "0001/2024", "05.03.2023", "1", "2024-02-01", "10:00:00"},
          Copia{2, "CONTRATOSADITAMENTO", "0001/2024", "05.03.2023", "1", "2024-01-01", "09:00:00"},
          Copia{3, "CONTRATOSADITAMENTO", "0001/2024", "05.03.2023", "2", "2024-01-01", "08:00:00"}})
        executa("INSERT INTO ZELTRA4_ARQUIVOS (CODIGO, TABELA, CHAVE, CHAVE2, CHAVE3, USUARIO, DATA, HORA, "
                "ARQUIVO) "
                "VALUES (:C, :T, :K1, :K2, :K3, 'ana', :D, :H, :A)",
                {{"C", c.codigo},
                 {"T", c.tabela},
                 {"K1", c.chave},
                 {"K2", c.chave2},
                 {"K3", c.chave3},
                 {"D", QDate::fromString(c.data, Qt::ISODate)},
                 {"H", QTime::fromString(c.hora)},
                 {"A", texto}});
    struct Caso {
        const char* nome;
        const char* tipo;
        const char *k1, *k2, *k3;
        QList<int> codigos;
    };
    // The second key is searched with slashes while stored with dots, and the first case expects
    // {2, 1}: both dots and slashes match, and the older copy comes first. A blank third key, an
    // unknown type and a key never stored all find nothing.
    const Caso casos[] = {
        {"data com barras, mais antiga primeiro", "ADITIVO", "0001/2024", "05/03/2023", "1", {2, 1}},
        {"terceira chave vazia não acha nada", "ADITIVO", "0001/2024", "05/03/2023", " ", {}},
        {"tipo desconhecido", "NOTA", "0001/2024", "", "", {}},
        {"registro nunca enviado", "AJUSTE", "999", "", "", {}},
    };
    for (const Caso& c : casos) {
        // A fresh viewer is built for each case, so no loaded copies carry over from one case to
        // the next.
        TFrmZeltraXML tela(dm->Conexao);
        tela.TPARQ = c.tipo;
        tela.CHAVE1 = c.k1;
        tela.CHAVE2 = c.k2;
        tela.CHAVE3 = c.k3;
        tela.Carrega();
        QList<int> codigos;
        // CdsVer can stay inactive when nothing was found, and the list of codes is then left
        // empty.
        if (tela.CdsVer.active())
            for (tela.CdsVer.first(); !tela.CdsVer.eof(); tela.CdsVer.next())
                codigos << tela.CdsVer.asInteger("CODIGO");
        EXPECT_EQ(codigos, c.codigos) << c.nome;
        if (!c.codigos.isEmpty()) {
            QStringList vistos;
            for (const TColunaGrade& g : tela.Grid->ColunasVisiveis())
                vistos << g.campo;
            // Only the date, the time and the user are shown in the copy grid.
            EXPECT_EQ(vistos, (QStringList{"DATA", "HORA", "USUARIO"})) << c.nome;
            tela.CdsVer.first();
            // MostraAtual shows the text of the current copy, which here is the first one after
            // first().
            tela.MostraAtual();
            EXPECT_EQ(tela.Texto->toPlainText(), QString::fromUtf8("<Licitacao>Aquisição “A”</Licitacao>"))
                << c.nome;
        } else {
            // When no copy exists, the text box stays empty instead of keeping anything earlier.
            EXPECT_TRUE(tela.Texto->toPlainText().isEmpty()) << c.nome;
        }
    }
}

namespace {
// Records what the preview would show.
class VisualizacaoGravada : public TInterfaceRelatoriosSemTela {
public:
    // vistas counts the previews asked for.
    int vistas = 0;
    // dados keeps the dataset of the last report, and it is compared by address.
    const TClientDataSet* dados = nullptr;
    void visualiza(TRelatorio& r) override {
        ++vistas;
        dados = r.DataSet;
    }
};
} // namespace

TEST_F(TFrmSelecaoDemaisTest, ImprimirMostraAVisualizacaoDaAbaAtual) {
    VisualizacaoGravada previa;
    // The recorder is installed before the screen is built, and it is removed right after the
    // click so that no later code reaches this stack object.
    DefineInterfaceRelatorios(&previa);
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    tela.PgSeleciona->setCurrentWidget(tela.aba(TTipoSel::Pag).pagina);
    // The print button previews the current tab, which was set to payments just before.
    tela.btnImprimir->click();
    DefineInterfaceRelatorios(nullptr);
    EXPECT_EQ(previa.vistas, 1);
    // The preview uses the payment tab's own dataset, not a copy of it.
    EXPECT_EQ(previa.dados, &tela.dados().CdsPag);
    EXPECT_TRUE(mensageiro.textos().isEmpty()) << mensageiro.textos().join("\n").toStdString();
}

// The help link opens the configured pages; with none configured it says so instead of doing nothing.
TEST_F(TFrmSelecaoDemaisTest, AjudaAbreAsPaginasConfiguradasOuDizQueFaltam) {
    // Each case gives the ZELTRA.INI text, the addresses expected to open in order, and whether a
    // warning is expected. In the first case the empty PAGINA2 is skipped and the missing PAGINA4
    // adds nothing. In the second case a value holding only a space counts as blank.
    const struct {
        const char* caso;
        const char* ini;
        QStringList abertas;
        bool aviso;
    } casos[] = {
        {"two of four pages",
         "[PRAZOS_ENVIO]\r\nPAGINA1=https://tribunal.example/sdg40.pdf\r\nPAGINA2=\r\n"
         "PAGINA3=https://tribunal.example/faq\r\n",
         {"https://tribunal.example/sdg40.pdf", "https://tribunal.example/faq"},
         false},
        {"all four blank", "[PRAZOS_ENVIO]\r\nPAGINA1=\r\nPAGINA2= \r\nPAGINA3=\r\nPAGINA4=\r\n", {}, true},
        {"no section", "[PATH]\r\nCOLETOR=\r\n", {}, true},
    };
    for (const auto& c : casos) {
        // Each case gets a new temporary folder, removed at the end of the iteration. The program
        // folder points there, so the screen reads this ZELTRA.INI.
        QTemporaryDir programa;
        DefinePastaPrograma(programa.path());
        QFile ini(QDir(programa.path()).filePath("ZELTRA.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The ini text uses CRLF line endings, and it is written as raw bytes.
        ini.write(c.ini);
        ini.close();
        mensageiro.limpa();
        QStringList abertas;
        // The current opener is saved and replaced with a lambda that records each URL instead of
        // opening it. AbreEndereco() returns a reference that can be assigned to.
        auto antes = TFrmSelecaoLicit::AbreEndereco();
        TFrmSelecaoLicit::AbreEndereco() = [&](const QUrl& u) { abertas << u.toString(); };
        {
            TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
            tela.AbreAjudaPrazos();
        }
        TFrmSelecaoLicit::AbreEndereco() = antes;
        // The program folder is reset before the checks, so a failing case still leaves it unset.
        DefinePastaPrograma({});
        EXPECT_EQ(abertas, c.abertas) << c.caso;
        if (c.aviso) {
            ASSERT_EQ(mensageiro.textos().size(), 1) << c.caso;
            // With nothing configured, the screen says so in a single message instead of doing
            // nothing.
            EXPECT_TRUE(mensageiro.textos()[0].contains(QString::fromUtf8("não configuradas")))
                << mensageiro.textos()[0].toStdString();
        } else {
            EXPECT_TRUE(mensageiro.textos().isEmpty()) << c.caso;
        }
    }
}

// A kind whose table is missing fails alone, with a message naming it; the other tabs still open.
TEST_F(TFrmSelecaoDemaisTest, TabelaAusenteFalhaSoASuaAba) {
    // Dropping the view the payment tab reads makes only that tab unable to load.
    executa("DROP VIEW VIEWVAPAG");
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    tela.PgSeleciona->setCurrentWidget(tela.aba(TTipoSel::Pag).pagina);
    // The only message comes from opening the payment tab, since the constructor opened the
    // bidding tab without error.
    ASSERT_EQ(mensageiro.textos().size(), 1);
    // The message starts with the kind's name and carries the database error that names the
    // missing view.
    EXPECT_TRUE(mensageiro.textos()[0].startsWith("Pagamentos: ")) << mensageiro.textos()[0].toStdString();
    EXPECT_TRUE(mensageiro.textos()[0].contains("VIEWVAPAG")) << mensageiro.textos()[0].toStdString();
    EXPECT_FALSE(tela.dados().CdsPag.active());
    tela.PgSeleciona->setCurrentWidget(tela.aba(TTipoSel::Exec).pagina);
    EXPECT_TRUE(tela.dados().CdsExec.active());
    // Opening the execution tab afterwards works and adds no message.
    EXPECT_EQ(mensageiro.textos().size(), 1);
}

namespace {
// Records every showing of the wait window with its text.
class SondaAguarde : public QObject {
public:
    // The filter is installed on the application, so it sees the Show event of every object. The
    // destructor removes it before the probe goes away.
    SondaAguarde() { qApp->installEventFilter(this); }
    ~SondaAguarde() override { qApp->removeEventFilter(this); }
    QStringList textos;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Only objects named "FrmAguarde" count, and their "Label1" child provides the text.
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("FrmAguarde"))
            if (auto* l = o->findChild<QLabel*>(QStringLiteral("Label1")))
                textos << l->text();
        // Returning false lets every event carry on unchanged.
        return false;
    }
};
} // namespace

// The first opening of a tab and a search by its button show "Aguarde..." and free it afterwards, also
// when the tab cannot be read; opening a tab again and the searches without the button show none.
TEST_F(TFrmSelecaoDemaisTest, AguardeNaPrimeiraAberturaENaPesquisa) {
    // The probe exists before the screen, so the wait window shown while the constructor opens the
    // first tab is recorded.
    SondaAguarde sonda;
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    EXPECT_EQ(sonda.textos, QStringList{"Aguarde..."});
    tela.PgSeleciona->setCurrentWidget(tela.aba(TTipoSel::Exec).pagina);
    // The first opening of the execution tab shows the wait window once more.
    EXPECT_EQ(sonda.textos.size(), 2);
    tela.PgSeleciona->setCurrentWidget(tela.aba(TTipoSel::Lic).pagina);
    // Going back to the bidding tab, which is already loaded, shows none.
    EXPECT_EQ(sonda.textos.size(), 2);
    // The search button shows the wait window, the third time in all.
    tela.findChild<QPushButton*>(QStringLiteral("PesquisarLic"))->click();
    EXPECT_EQ(sonda.textos, QStringList({"Aguarde...", "Aguarde...", "Aguarde..."}));
    // Changing the status list runs a search without the wait window.
    tela.findChild<QComboBox*>(QStringLiteral("cbStatusLic"))->setCurrentIndex(2);
    EXPECT_EQ(sonda.textos.size(), 3);
    // No window named FrmAguarde is left as a child, so each one shown was also freed.
    EXPECT_EQ(tela.findChild<QWidget*>(QStringLiteral("FrmAguarde")), nullptr);

    executa("DROP VIEW VIEWVAPAG");
    tela.PgSeleciona->setCurrentWidget(tela.aba(TTipoSel::Pag).pagina);
    // A first opening that fails still shows the wait window once.
    EXPECT_EQ(sonda.textos.size(), 4);
    // A wait window is freed on the failing path too, and the failure is reported in its single
    // message.
    EXPECT_EQ(tela.findChild<QWidget*>(QStringLiteral("FrmAguarde")), nullptr);
    EXPECT_EQ(mensageiro.textos().size(), 1);
}

// The refusal the bidding register raises under "CADLICITACAO_CADLIC" is not shown; any other is.
TEST_F(TFrmSelecaoLicitTest, RecusaCadlicitacaoCadlicNaoEMostrada) {
    // The trigger refuses updates of 911 with the CADLICITACAO_CADLIC exception and updates of 912
    // with another one. Because it runs BEFORE UPDATE, no change is stored in either case.
    executa("CREATE EXCEPTION CADLICITACAO_CADLIC 'processo em uso'");
    executa("CREATE EXCEPTION E_OUTRA_RECUSA 'outra recusa'");
    executa("CREATE TRIGGER CADLICITACAO_RECUSA FOR CADLICITACAO BEFORE UPDATE AS BEGIN "
            "IF (NEW.NUMLIC = 911) THEN EXCEPTION CADLICITACAO_CADLIC; "
            "IF (NEW.NUMLIC = 912) THEN EXCEPTION E_OUTRA_RECUSA; END");
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    clicaStatus(tela, 911);
    // The CADLICITACAO_CADLIC refusal is silent. No message appears, the row stays 'N' and the
    // counter stays at 0.
    EXPECT_TRUE(mensageiro.textos().isEmpty()) << mensageiro.textos().join("\n").toStdString();
    EXPECT_EQ(valor("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NUMLIC = 911").toString(),
              QStringLiteral("N"));
    EXPECT_TRUE(tela.StatusLic->text().startsWith(QStringLiteral(" Registros selecionados: 0.")));

    clicaStatus(tela, 912);
    ASSERT_EQ(mensageiro.textos().size(), 1);
    // Any other refusal is shown, and it carries the exception's text.
    EXPECT_TRUE(mensageiro.textos()[0].contains("outra recusa")) << mensageiro.textos()[0].toStdString();
    EXPECT_EQ(valor("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NUMLIC = 912").toString(),
              QStringLiteral("N"));
}

namespace {
// Types a text into a control key by key, as the user would (validators and masks apply).
void digita(QWidget* w, const QString& texto) {
    for (QChar c : texto) {
        // Only key presses are sent, with no releases. For letters and digits, the Qt key code
        // equals the upper-case character's code, so c.toUpper().unicode() gives a valid key, and
        // the event text carries the character as typed.
        QKeyEvent e(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &e);
    }
}

void sai(QWidget* w) {
    // The focus-out uses the Tab reason, which is how leaving a field by keyboard looks. The
    // process field reacts differently to other reasons.
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

template <class W> W* controle(TFrmSelecaoLicit& tela, const char* nome) {
    // The control is found by its object name. A missing one is reported as a test failure, and
    // nullptr is then returned.
    auto* w = tela.findChild<W*>(QLatin1String(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}
} // namespace

// Amounts show and are typed with the decimal comma whatever the program's locale; closing the screen
// leaves the locale of everything else as it was.
TEST_F(TFrmSelecaoLicitTest, SeparadoresDaTelaNaoVazamParaOResto) {
    // The program's default locale is saved and then set to US English, so the screen has to
    // impose the decimal comma by itself.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    {
        TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
        EXPECT_EQ(tela.locale().decimalPoint(), ",");
        EXPECT_EQ(tela.locale().groupSeparator(), ".");
        EXPECT_EQ(tela.GridLic->locale().decimalPoint(), ",");
        TClientDataSet& cds = tela.dados().CdsLic;
        const QModelIndex valor = tela.GridLic->model()->index(0, cds.indiceCampo("VALORLIC"));
        // VALORLIC 100000 is shown with a point between thousands and two decimals after the
        // comma.
        EXPECT_EQ(valor.data().toString(), "100.000,00");

        struct Caso {
            const char* nome;
            const char* digitado;
            const char* mostrado;
            int registros;
        };
        // The "from" amount filter works against VALORLIC 100000 on both processes. 99.999,99
        // keeps both rows. 100000,01 is one cent above both and keeps none, being shown with its
        // grouping point. The refused letter leaves "100000", which does not exclude amounts equal
        // to it, so both rows stay.
        const Caso casos[] = {
            {"thousands point and decimal comma", "99.999,99", "99.999,99", 2},
            {"one cent above the processes", "100000,01", "100.000,01", 0},
            {"a letter is refused", "1a00000", "100.000,00", 2},
        };
        auto* de = controle<TEvNumEdit>(tela, "edValorLicDe");
        for (const Caso& c : casos) {
            de->clear();
            digita(de, QString::fromUtf8(c.digitado));
            // editingFinished is emitted by hand since no focus change occurs, and the field
            // reformats what was typed in that handler.
            emit de->editingFinished();
            EXPECT_EQ(de->text(), QString::fromUtf8(c.mostrado)) << c.nome;
            // Each case searches again, so the count reflects only that case's amount.
            tela.Pesquisar(TTipoSel::Lic);
            EXPECT_EQ(cds.recordCount(), c.registros) << c.nome;
        }
        EXPECT_TRUE(mensageiro.textos().isEmpty()) << mensageiro.textos().join("\n").toStdString();
    }
    // After the screen is gone, both the default locale and a new widget still use the point. The
    // screen's comma stayed with its own widgets.
    EXPECT_EQ(QLocale().decimalPoint(), ".");
    EXPECT_EQ(QWidget().locale().decimalPoint(), ".");
    QLocale::setDefault(antes);
}

// Only on the bidding grid, the wheel first shows the record it moves to, then moves there; at either end
// nothing changes, and the selection text is never touched.
TEST_F(TFrmSelecaoLicitTest, RodaDoMouseNoRodapeDaLicitacao) {
    struct Caso {
        const char* nome;
        int inicio;
        int giro; // angle: negative turns down
        const char* rodape;
        int registro;
    };
    // A giro of ±120 is one wheel notch. The text "(antes)" marks a footer that was left
    // untouched. A half notch (-60) does not move yet.
    const Caso casos[] = {
        {"down from the first", 1, -120, " Registro 2 de 2", 2},
        {"down on the last changes nothing", 2, -120, "(antes)", 2},
        {"up from the last", 2, 120, " Registro 1 de 2", 1},
        {"up on the first changes nothing", 1, 120, "(antes)", 1},
        {"half a notch is not a row yet", 1, -60, "(antes)", 1},
    };
    for (const Caso& c : casos) {
        TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
        TClientDataSet& cds = tela.dados().CdsLic;
        ASSERT_EQ(cds.recordCount(), 2) << c.nome;
        // The dataset is positioned first, and atualiza brings the grid's current row into line
        // with it.
        cds.setRecNo(c.inicio);
        tela.GridLic->atualiza();
        // Placeholder texts are put in both panes, so any write the wheel makes can be seen.
        tela.aba(TTipoSel::Lic).rodape1->setText("(antes)");
        tela.StatusLic->setText("(selecao)");
        // The angle delta goes in the vertical component, and the pixel delta stays empty.
        QWheelEvent roda(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, c.giro), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(tela.GridLic->viewport(), &roda);
        EXPECT_EQ(tela.aba(TTipoSel::Lic).rodape1->text(), c.rodape) << c.nome;
        EXPECT_EQ(cds.recNo(), c.registro) << c.nome;
        // The grid's current row follows the dataset: it equals the 0-based recNo - 1.
        EXPECT_EQ(tela.GridLic->currentIndex().row(), c.registro - 1) << c.nome;
        EXPECT_EQ(tela.StatusLic->text(), "(selecao)") << c.nome;
    }
    // Nothing listed: the first pane says so.
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    // Lot 999 matches nothing, so the search leaves the list empty.
    controle<QLineEdit>(tela, "edLoteEnvioLic")->setText("999");
    tela.Pesquisar(TTipoSel::Lic);
    tela.aba(TTipoSel::Lic).rodape1->setText("(antes)");
    // RodaLic is called directly, and on an empty list it still writes the first pane, replacing
    // the placeholder.
    tela.RodaLic(true);
    EXPECT_EQ(tela.aba(TTipoSel::Lic).rodape1->text(), " Registro 0 de 0");
}

// Leaving "Proc. Licitatório": the number to six digits, the year to two (the exercise's when none).
TEST_F(TFrmSelecaoLicitTest, ProcessoLicitatorioCompletadoAoSair) {
    struct Caso {
        const char* nome;
        const char* digitado; // as shown, blanks in place, mask "999999/99"
        const char* texto;
        const char* mensagem;
    };
    // The blank-year case takes "24", the exercise year of this database. A one-digit year is
    // padded, as in 7 → "07". Blanks inside the number are removed, so "1 2" → 12. Nothing typed
    // stays as the bare separator. A year with no number stays as "/24", and the failed integer
    // conversion is reported.
    const Caso casos[] = {
        {"number without year takes the exercise's", "12    /  ", "000012/24", ""},
        {"a one-digit year", "12    /7 ", "000012/07", ""},
        {"blanks inside the number", "1 2   /23", "000012/23", ""},
        {"already whole", "000911/24", "000911/24", ""},
        {"nothing typed stays", "", "/", ""},
        {"a year without a number stays, reported", "      /24", "/24",
         "Valor inválido: '' não é um valor inteiro válido"},
    };
    for (const Caso& c : casos) {
        mensageiro.limpa();
        TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
        auto* e = controle<QLineEdit>(tela, "edtlicitacao");
        // Every case also checks the field's mask: six digits, a slash, two digits, with '_' as
        // the blank.
        EXPECT_EQ(e->inputMask(), "000000/00;_") << c.nome;
        // setText puts the text in place without key events, and sai then leaves the field the way
        // a Tab does.
        e->setText(QString::fromUtf8(c.digitado));
        sai(e);
        EXPECT_EQ(e->text(), QString::fromUtf8(c.texto)) << c.nome;
        // The joined messages are compared, so the empty expected text means no message at all.
        EXPECT_EQ(mensageiro.textos().join("\n"), QString::fromUtf8(c.mensagem)) << c.nome;
    }
    // The whole number then finds its process; the window losing the focus to another one leaves the text.
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    auto* e = controle<QLineEdit>(tela, "edtlicitacao");
    // A focus-out caused by another window or a popup does not complete the number. text() only
    // drops the mask's blanks, which gives "12/".
    for (Qt::FocusReason razao : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        e->setText("12    /  ");
        QFocusEvent janela(QEvent::FocusOut, razao);
        QApplication::sendEvent(e, &janela);
        EXPECT_EQ(e->text(), "12/") << razao;
    }
    e->clear();
    // Typing "911" and pressing Tab completes the number to "000911/24", so the search then finds
    // just that process.
    digita(e, "911");
    sai(e);
    tela.Pesquisar(TTipoSel::Lic);
    ASSERT_EQ(tela.dados().CdsLic.recordCount(), 1);
    EXPECT_EQ(tela.dados().CdsLic.asString("PROCLIC"), "000911/24");
}

// Enter and Down go to the next filter, Up to the previous; lists but the instrument lists leave on Enter
// only; check boxes and the search button are reached and keep their own keys.
TEST_F(TFrmSelecaoLicitTest, TeclasEntreOsFiltros) {
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    // The window is shown and activated, so setFocus takes effect and focusWidget reports the
    // change.
    tela.show();
    tela.activateWindow();
    struct Caso {
        const char* nome;
        const char* aba;
        const char* de;
        Qt::Key tecla;
        const char* para;
    };
    // Each case gives the tab page, the widget that has the focus, the key and the widget expected
    // to have the focus afterwards. When the two names are the same, the list keeps its arrow
    // keys.
    const Caso casos[] = {
        {"status list leaves on Enter onto a check box", "TabLicit", "cbStatusLic", Qt::Key_Return,
         "ckRegPreco"},
        {"Up from a field onto a check box", "TabLicit", "edCodTCE", Qt::Key_Up, "ckCarona"},
        {"Down between fields", "TabLicit", "edCodTCE", Qt::Key_Down, "edtlicitacao"},
        {"the situation list keeps its arrows", "TabLicit", "cboSituacao", Qt::Key_Down, "cboSituacao"},
        {"the situation list leaves on Enter", "TabLicit", "cboSituacao", Qt::Key_Return, "edValorCotDe"},
        {"amounts move too", "TabLicit", "edValorCotDe", Qt::Key_Down, "edValorCotAte"},
        {"the last date's Enter reaches the search button", "TabLicit", "previsaoAteLic", Qt::Key_Return,
         "PesquisarLic"},
        {"the instrument list leaves with Down", "TabAjustes", "cbInstrumento", Qt::Key_Down, "EdtInstrum"},
        {"the instrument list leaves with Up", "TabAjustes", "cbInstrumento", Qt::Key_Up, "EdtProclic"},
        {"the works' instrument list keeps its arrows", "TabObra", "ComboBox1", Qt::Key_Down, "ComboBox1"},
        {"a date's Enter to the next date", "TabExec", "dataDeExec", Qt::Key_Return, "dataAteExec"},
        {"Up from a date to the field before", "TabExec", "dataDeExec", Qt::Key_Up, "edLoteEnvioExec"},
    };
    // A date edit's focus is its text box.
    const auto foco = [&tela](const char* nome) -> QWidget* {
        // A date edit is a composite, so the focus belongs to its inner text box, for both the
        // start and the expected widget.
        QWidget* w = tela.findChild<QWidget*>(QLatin1String(nome));
        if (auto* d = qobject_cast<TEvDateEdit*>(w))
            return d->edit();
        return w;
    };
    for (const Caso& c : casos) {
        // The tab is chosen by the object name of its page.
        tela.PgSeleciona->setCurrentWidget(tela.findChild<QWidget*>(QLatin1String(c.aba)));
        QWidget* de = foco(c.de);
        ASSERT_NE(de, nullptr) << c.nome;
        de->setFocus();
        QKeyEvent tecla(QEvent::KeyPress, c.tecla, Qt::NoModifier);
        QApplication::sendEvent(de, &tecla);
        // The focus is compared on the screen's focusWidget after a single key press.
        EXPECT_EQ(tela.focusWidget(), foco(c.para)) << c.nome;
    }
    EXPECT_TRUE(tela.isVisible()); // Enter never pressed a button that closes the screen
}

// The number fields take their masks; an instrument number takes the contract mask only while
// "CONTRATO" is chosen; a search with every mask left empty filters nothing out.
TEST_F(TFrmSelecaoLicitTest, MascarasDosNumeros) {
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    struct Caso {
        const char* campo;
        const char* mascara;
    };
    // An empty mask means free text. The instrument numbers get a mask only while CONTRATO is
    // chosen.
    const Caso casos[] = {
        {"edtlicitacao", "000000/00;_"},
        {"EdtProclic", "000000/00;_"},
        {"EdtProclicAdt", "000000/00;_"},
        {"EdtLicitEmp", "000000/00;_"},
        {"MaskEdit3", "000000/00;_"},
        {"EdtProcLicExec", "000000/00;_"},
        {"EdtLicDoc", "000000/00;_"},
        {"EdtProcPag", "000000/00;_"},
        {"EdtContratoAdt", "0000/00;_"},
        {"EdtContratoEmp", "0000/00;_"},
        {"EdtContratoDoc", "0000/00;_"},
        {"EdtContratoPag", "0000/00;_"},
        {"EdtTermoAdt", "00000/00;_"},
        {"edCodAjuste", "0000000000000;_"},
        {"edCodAjustePag", "0000000000000;_"},
        {"edtcodlo", "000000;_"},
        {"EdtInstrum", ""},
        {"MaskEdit4", ""},
        {"EdtNumInstrExec", ""},
        {"edProcAdm", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(controle<QLineEdit>(tela, c.campo)->inputMask(), QLatin1String(c.mascara)) << c.campo;

    struct Instrumento {
        const char* lista;
        const char* numero;
    };
    // Each pair links an instrument list with the number field that its choice masks.
    for (const Instrumento& i :
         {Instrumento{"cbInstrumento", "EdtInstrum"}, Instrumento{"ComboBox1", "MaskEdit4"},
          Instrumento{"EdtInstrExec", "EdtNumInstrExec"}}) {
        auto* lista = controle<QComboBox>(tela, i.lista);
        auto* numero = controle<QLineEdit>(tela, i.numero);
        // Choosing CONTRATO applies the contract mask. An empty masked field shows only its "/".
        lista->setCurrentIndex(1); // CONTRATO
        EXPECT_EQ(numero->inputMask(), "0000/00;_") << i.lista;
        EXPECT_EQ(numero->text(), "/") << i.lista;
        numero->setCursorPosition(0);
        // The 'x' is refused because the mask takes digits only, and the "24" fills the year after
        // the slash.
        digita(numero, "1234x24");
        EXPECT_EQ(numero->text(), "1234/24") << i.lista;
        lista->setCurrentIndex(2); // EMPENHO: free text, what was typed kept
        EXPECT_EQ(numero->inputMask(), "") << i.lista;
        EXPECT_EQ(numero->text(), "1234/24") << i.lista;
        numero->clear();
        digita(numero, "NE 12-A");
        EXPECT_EQ(numero->text(), "NE 12-A") << i.lista;
        // Going back to CONTRATO and clearing, then choosing item 0, leaves no mask and no text.
        lista->setCurrentIndex(1); // back to the mask with nothing typed: empty
        numero->clear();
        lista->setCurrentIndex(0);
        EXPECT_EQ(numero->inputMask(), "") << i.lista;
        EXPECT_EQ(numero->text(), "") << i.lista;
    }
    // The measurement of an execution takes digits only.
    auto* medicao = controle<QLineEdit>(tela, "EdtMedicaoExec");
    // The letter and the dash are refused, and only the digits are kept.
    digita(medicao, "1a2-3");
    EXPECT_EQ(medicao->text(), "123");
    medicao->clear();
    // All three lists go back to item 0, so the searches below filter on no instrument.
    controle<QComboBox>(tela, "EdtInstrExec")->setCurrentIndex(0);
    controle<QComboBox>(tela, "cbInstrumento")->setCurrentIndex(0);
    controle<QComboBox>(tela, "ComboBox1")->setCurrentIndex(0);

    // Masks showing nothing typed add no condition: every tab keeps its records.
    for (int i = 0; i < tela.PgSeleciona->count(); ++i) {
        tela.PgSeleciona->setCurrentIndex(i);
        const auto tipo = TTipoSel(tela.PgSeleciona->widget(i)->property("tipoSelecao").toInt());
        const int antes = tela.dados().Cds(tipo).recordCount();
        tela.aba(tipo).status->setCurrentIndex(2); // TODOS
        const int todos = tela.dados().Cds(tipo).recordCount();
        tela.Pesquisar(tipo);
        EXPECT_EQ(tela.dados().Cds(tipo).recordCount(), todos) << TipoSelecao(tipo).nome;
        EXPECT_GE(todos, antes) << TipoSelecao(tipo).nome;
    }
    EXPECT_TRUE(mensageiro.textos().isEmpty()) << mensageiro.textos().join("\n").toStdString();
}

// Each tab shows the columns the screen declares, status first, and nothing of the dataset besides; the
// default layout is that list.
TEST_F(TFrmSelecaoDemaisTest, CadaAbaMostraSuasColunasNaOrdemComOStatusPrimeiro) {
    // Each kind lists its visible fields in order, with the status field first. Kinds name their
    // status field differently, such as ENVIOU, ENVIOU_DOC_TCE or ENVIOU_TCE_CADOBRA.
    const std::pair<TTipoSel, QStringList> esperadas[] = {
        {TTipoSel::Lic,
         {"ENVIOU_TCE",
          "DTENVIO_TCE",
          "LOTEENVIO_TCE",
          "DTPREVISAO_ENVIO",
          "CODTCE",
          "PROCLIC",
          "EMPRESA",
          "ANOMOD",
          "CODMOD",
          "DESCMOD",
          "NUMPRO",
          "MASCMOD",
          "SITUACAO",
          "VALORCOT",
          "VALORLIC",
          "PROCESSO",
          "PROCESSO_ANO",
          "DISCR",
          "DATAE",
          "HORABE",
          "DTREAL",
          "HORREAL",
          "TIPOLIC",
          "DTENC",
          "HORENC",
          "REGPRECO",
          "DTPRAZO",
          "CONTROLE_ATA_RP",
          "DESC_CHAMADAPUB",
          "DESC_CARONA",
          "NOME_ORGAO_CARONA_RP",
          "DTAUTORIZA_CARONA_RP"}},
        {TTipoSel::Ajuste,
         {"ENVIOU", "DTENVIO", "LOTEENVIO_TCE", "DTPREVISAO_ENVIO", "NUMAJUSTE", "PROCLIC", "EMPRESA",
          "NOMEINSTR", "NUMINSTRUMENTO", "VALOR"}},
        {TTipoSel::Aditivo,
         {"ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE", "DTPREVISAO_ENVIO", "NUMAJUSTE", "CONTRATO", "TERMO",
          "PROCLIC"}},
        {TTipoSel::Empenho,
         {"ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE", "DTPREVISAO_ENVIO", "NUMAJUSTE", "NEMPG", "EMPRESA",
          "PROCLIC", "CONTRATO", "NOMEFOR", "VALOR"}},
        {TTipoSel::Obra,
         {"ENVIOU_TCE_CADOBRA", "DTENVIO_TCE_CADOBRA", "LOTEENVIO_TCE_CADOBRA", "DTPREVISAO_ENVIO",
          "NUMAJUSTE", "PROCLIC", "NOMEINSTR", "NUMINSTRUMENTO", "ANO", "SEQUENCIAL"}},
        {TTipoSel::Exec,
         {"ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE", "DTPREVISAO_ENVIO", "NUMAJUSTE", "ID", "PROCLIC",
          "INSTRUMENTO", "NUMINSTRUMENTO", "ANOINSTRUMENTO", "NUMEROMEDICAO", "FORNECEDOR", "SITUACAO",
          "TOTLIQ"}},
        {TTipoSel::Doc, {"ENVIOU_DOC_TCE", "DTENVIO_DOC_TCE", "LOTEENVIO_TCE",   "DTPREVISAO_ENVIO",
                         "NUMAJUSTE",      "AJUSTEEXEC",      "ENVIOU_TCE_EXEC", "NEMPG",
                         "NUMSUB",         "PROCLIC",         "CONTRATO",        "NUMEROMEDICAO",
                         "TIPODOC",        "DOCUMENTO",       "DESCRICAO",       "DTDOC",
                         "VALORDOC",       "NOMECREDOR",      "CODLO",           "NOMECODLO"}},
        {TTipoSel::Pag,
         {"ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE", "DTPREVISAO_ENVIO", "NUMAJUSTE", "AJUSTEEXEC",
          "NEMPG", "NUMLIQ", "NUMSUB", "PROCLIC", "CONTRATO", "NUMEROMEDICAO", "TIPODOC", "DOCUMENTO",
          "ORDPGSEQ", "DTPAGO", "VALORPAGO", "NOMEFOR"}},
    };
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    for (const auto& [tipo, campos] : esperadas) {
        SCOPED_TRACE(TipoSelecao(tipo).nome);
        // A tab is made current before its grid is read, since its columns come with its first
        // load.
        tela.PgSeleciona->setCurrentWidget(tela.aba(tipo).pagina);
        TDBGrid& g = *tela.aba(tipo).grid;
        QStringList vistos;
        for (const TColunaGrade& c : g.ColunasVisiveis())
            vistos << c.campo;
        EXPECT_EQ(vistos, campos);
        const QHeaderView* h = g.horizontalHeader();
        int vistasNoCabecalho = 0;
        // The header sections that are not hidden must equal the declared list, so no other
        // dataset field is visible.
        for (int i = 0; i < h->count(); ++i)
            vistasNoCabecalho += !h->isSectionHidden(i);
        EXPECT_EQ(vistasNoCabecalho, campos.size());
        EXPECT_EQ(g.titulo(campos.first()), QStringLiteral("Status"));
        // Visual position 0 in the header holds the status field. The model column equals the
        // dataset field index.
        EXPECT_EQ(h->logicalIndex(0), tela.dados().Cds(tipo).indiceCampo(campos.first()));
        // "Restaurar Padrão" after the user hid the status brings the same list back.
        std::vector<TColunaGrade> sem = g.Colunas();
        sem.front().visivel = false;
        g.AplicaColunas(sem);
        TdmFuncDBGrid::RestauraPadrao(g);
        vistos.clear();
        for (const TColunaGrade& c : g.ColunasVisiveis())
            vistos << c.campo;
        EXPECT_EQ(vistos, campos);
    }
    // The amounts of the bidding tab in bold, with two decimals.
    const TDBGrid& lic = *tela.aba(TTipoSel::Lic).grid;
    const int valorcot = tela.dados().CdsLic.indiceCampo("VALORCOT");
    // Bold text and a decimal comma are checked on the first row's VALORCOT, which formats the
    // amount columns.
    EXPECT_TRUE(lic.model()->index(0, valorcot).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(lic.model()->index(0, valorcot).data().toString().contains(QLatin1Char(',')));
}

TEST_F(TFrmSelecaoDemaisTest, VisualizadorSegueOTeclado) {
    // Two copies of the adjustment with key 77 differ by date and by text ("<copia1/>",
    // "<copia2/>"). Type "AJUSTE" reads them from AJUSTE_ZELTRA.
    for (int codigo : {1, 2})
        executa("INSERT INTO ZELTRA4_ARQUIVOS (CODIGO, TABELA, CHAVE, USUARIO, DATA, HORA, ARQUIVO) "
                "VALUES (:C, 'AJUSTE_ZELTRA', '77', 'ana', :D, '10:00:00', :A)",
                {{"C", codigo},
                 {"D", QDate(2024, 1, codigo)},
                 {"A", QByteArray("<copia") + QByteArray::number(codigo) + "/>"}});
    TFrmZeltraXML tela(dm->Conexao);
    tela.TPARQ = "AJUSTE";
    tela.CHAVE1 = "77";
    tela.show(); // loads the copies
    // processEvents lets the loading triggered by show finish before the count is read.
    QApplication::processEvents();
    ASSERT_EQ(tela.CdsVer.recordCount(), 2);
    const QString primeiro = tela.Texto->toPlainText();
    tela.Grid->setFocus();
    // Down moves to the other copy, and the text box follows, showing that copy's text.
    QKeyEvent baixo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(tela.Grid, &baixo);
    EXPECT_NE(tela.Texto->toPlainText(), primeiro);
    EXPECT_TRUE(tela.Texto->toPlainText().startsWith("<copia"));
}

namespace {
// A left click as the mouse gives it: pressed and released on the same spot.
void clicaEm(QWidget* w, const QPoint& ponto) {
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The press carries the left button in its button state, and the release carries none,
        // matching a real click.
        QMouseEvent e(t, QPointF(ponto), w->mapToGlobal(QPointF(ponto)), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

// Whether the picture shows at `onde` of what was drawn: every opaque pixel of it is there.
bool MostraImagem(const QImage& vista, const QPoint& onde, const QPixmap& imagem) {
    // Pixels that are not fully opaque are skipped, since their colour depends on what lies under
    // them. The others are compared on RGB only. algum keeps a fully transparent picture from
    // passing with nothing compared.
    const QImage figura = imagem.toImage();
    bool algum = false;
    for (int y = 0; y < figura.height(); ++y)
        for (int x = 0; x < figura.width(); ++x) {
            if (qAlpha(figura.pixel(x, y)) != 255)
                continue;
            algum = true;
            if ((vista.pixel(onde.x() + x, onde.y() + y) & 0xFFFFFF) != (figura.pixel(x, y) & 0xFFFFFF))
                return false;
        }
    return algum;
}

// The bidding grid as the user sees it: its processes ("Proc. Licitatório") in row order and the cells.
struct VistaLic {
    TDBGrid* grid;
    // The processes are read from the model's display text in row order, so they match what the
    // user sees.
    QStringList processos() const {
        QStringList l;
        const int coluna = grid->colunaDoCampo("PROCLIC");
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            l << grid->model()->index(r, coluna).data().toString();
        return l;
    }
    // The cell rectangle is found from the process's row and the field's grid column.
    QRect celula(const QString& processo, const char* campo) const {
        return grid->visualRect(
            grid->model()->index(int(processos().indexOf(processo)), grid->colunaDoCampo(campo)));
    }
    // The viewport is grabbed as it is drawn, and it is compared pixel by pixel later.
    QImage desenho() const { return grid->viewport()->grab().toImage(); }
};
} // namespace

// The user ticks a process by its status cell, then turns the status list with the mouse: the database, the
// status bar and the grid show what was done.
TEST_F(TFrmSelecaoLicitTest, CliqueNaCaixaDaLinhaENaListaDeStatus) {
    executa("INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, ANO, COMP, CODTCE, DTHOM, VALOR1) "
            "VALUES (913, '000913/24', 1, 2024, '3', 'TCE', '2024-05-10', 100)");
    executa("INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO, EMPRESA, CODTCE, ENVIOU_TCE, LOTEENVIO_TCE, "
            "DTENVIO_TCE) VALUES (913, 1913, 1, 'TCE', 'S', 4, '2024-06-01')");
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    tela.show();
    // processEvents lets the grid lay out and paint before any cell geometry is read.
    QApplication::processEvents();
    const VistaLic vista{controle<TDBGrid>(tela, "DBGrid3")};
    auto* lista = controle<QComboBox>(tela, "cbStatusLic");
    auto* selecionados = controle<QLabel>(tela, "stspnLic2");
    ASSERT_EQ(lista->currentText(), QString::fromUtf8("NÃO ENVIADOS"));
    QStringList vistos = vista.processos();
    // The order of the rows is not fixed, so the list is sorted before it is compared.
    vistos.sort();
    ASSERT_EQ(vistos, QStringList({"000911/24", "000912/24"}));

    // A real click at the centre of the status cell marks 912 and leaves 911 alone.
    clicaEm(vista.grid->viewport(), vista.celula("000912/24", "ENVIOU_TCE").center());
    EXPECT_EQ(valor("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NUMLIC = 912").toString(), "X");
    EXPECT_EQ(valor("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NUMLIC = 911").toString(), "N");
    EXPECT_TRUE(selecionados->text().startsWith(" Registros selecionados: 1."))
        << selecionados->text().toStdString();
    const QRect ticado = vista.celula("000912/24", "ENVIOU_TCE");
    // The status picture is expected 5 pixels right of and 1 below the cell's top-left corner.
    EXPECT_TRUE(
        MostraImagem(vista.desenho(), ticado.topLeft() + QPoint(5, 1), ImagemStatusSelecao(isSelecionado)));
    EXPECT_TRUE(mensageiro.textos().isEmpty()) << mensageiro.textos().join("\n").toStdString();

    // The list opened and an item clicked, as the user chooses it.
    const auto escolhe = [&](int item) {
        lista->showPopup();
        QAbstractItemView* itens = lista->view();
        clicaEm(itens->viewport(), itens->visualRect(itens->model()->index(item, 0)).center());
    };
    escolhe(1);
    EXPECT_EQ(lista->currentText(), "ENVIADOS");
    // The popup closes after the choice.
    EXPECT_FALSE(lista->view()->isVisible());
    EXPECT_EQ(vista.processos(), QStringList({"000913/24"}));
    EXPECT_TRUE(MostraImagem(vista.desenho(),
                             vista.celula("000913/24", "ENVIOU_TCE").topLeft() + QPoint(5, 1),
                             ImagemStatusSelecao(isGerado)));
    // The one remaining row is current, and the footer says so.
    EXPECT_EQ(tela.aba(TTipoSel::Lic).rodape1->text(), " Registro 1 de 1");

    escolhe(2);
    EXPECT_EQ(lista->currentText(), "TODOS");
    vistos = vista.processos();
    vistos.sort();
    EXPECT_EQ(vistos, QStringList({"000911/24", "000912/24", "000913/24"}));
    const QImage desenho = vista.desenho();
    EXPECT_TRUE(MostraImagem(desenho, vista.celula("000912/24", "ENVIOU_TCE").topLeft() + QPoint(5, 1),
                             ImagemStatusSelecao(isSelecionado)));
    EXPECT_TRUE(MostraImagem(desenho, vista.celula("000911/24", "ENVIOU_TCE").topLeft() + QPoint(5, 1),
                             ImagemStatusSelecao(isDesmarcado)));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CADLICITACAO WHERE ENVIOU_TCE = 'X' AND NUMLIC > 900"), 1);
    EXPECT_TRUE(mensageiro.textos().isEmpty()) << mensageiro.textos().join("\n").toStdString();
}

// The legend shows the three status pictures beside their texts, the very pictures of the status cells; the
// caption is the program's.
TEST_F(TFrmSelecaoLicitTest, LegendaComAsFigurasDosStatusETituloDoPrograma) {
    // Both processes are set before the screen opens, so their pictures come from loading and not
    // from a click.
    executa("UPDATE CADLICITACAO SET ENVIOU_TCE = 'X' WHERE NUMLIC = 911");
    executa("UPDATE CADLICITACAO SET ENVIOU_TCE = 'S' WHERE NUMLIC = 912");
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    QWidget programa;
    // CaptionForm titles a plain widget, and that title is the reference for the screen's title.
    CaptionForm(&programa);
    EXPECT_EQ(tela.windowTitle(), programa.windowTitle());
    EXPECT_TRUE(tela.windowTitle().startsWith("Zeltra (")) << tela.windowTitle().toStdString();

    tela.show();
    controle<QComboBox>(tela, "cbStatusLic")->setCurrentIndex(2); // TODOS
    QApplication::processEvents();
    const VistaLic vista{controle<TDBGrid>(tela, "DBGrid3")};
    const QImage desenho = vista.desenho();
    const struct {
        TImagemStatus imagem;
        const char* texto;
        // A row holding each status shows whether the cell draws the same picture as the legend.
        // No row is unmarked here, so the first entry is checked only in the legend.
        const char* processo; // a row with that status
    } legenda[] = {{isDesmarcado, "Desmarcado", nullptr},
                   {isSelecionado, "Selecionado para Geração do XML", "000911/24"},
                   {isGerado, "Já Gerado em Arquivo XML", "000912/24"}};
    QList<QImage> figuras;
    for (const auto& l : legenda) {
        SCOPED_TRACE(l.texto);
        // The legend labels are named after the enum's number, as in "imgLegenda" plus the value
        // of isSelecionado.
        const auto* imagem =
            controle<QLabel>(tela, QStringLiteral("imgLegenda%1").arg(l.imagem).toLatin1().constData());
        const auto* texto =
            controle<QLabel>(tela, QStringLiteral("legenda%1").arg(l.imagem).toLatin1().constData());
        ASSERT_TRUE(imagem && texto);
        EXPECT_EQ(texto->text(), QString::fromUtf8(l.texto));
        EXPECT_EQ(imagem->pixmap().size(), QSize(16, 16));
        EXPECT_EQ(imagem->pixmap().toImage(), ImagemStatusSelecao(l.imagem).toImage());
        EXPECT_TRUE(imagem->isVisible());
        // The picture lies left of its text, with a gap of less than 12 pixels.
        EXPECT_LT(imagem->geometry().right(), texto->geometry().left());
        EXPECT_LT(texto->geometry().left() - imagem->geometry().right(), 12);
        if (l.processo) {
            EXPECT_TRUE(MostraImagem(desenho, vista.celula(l.processo, "ENVIOU_TCE").topLeft() + QPoint(5, 1),
                                     imagem->pixmap()));
        }
        // Each legend picture differs from the ones before it, so the three statuses can be told
        // apart.
        for (const QImage& outra : figuras)
            EXPECT_NE(imagem->pixmap().toImage(), outra);
        figuras << imagem->pixmap().toImage();
    }
    // A status with no meaning shows no picture.
    EXPECT_EQ(ImagemDoStatus("Z"), -1);
    // The status is trimmed, so " N " reads as unmarked. An empty status also reads as unmarked.
    EXPECT_EQ(ImagemDoStatus(" N "), int(isDesmarcado));
    EXPECT_EQ(ImagemDoStatus(""), int(isDesmarcado));
}

// The selected row is drawn on RGB(247, 222, 156), its text still in the row's colour; the other rows keep
// their alternating backgrounds, status cells too.
TEST_F(TFrmSelecaoLicitTest, LinhaSelecionadaNaCorDaSelecao) {
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    tela.show();
    QApplication::processEvents();
    const VistaLic vista{controle<TDBGrid>(tela, "DBGrid3")};
    const QStringList processos = vista.processos();
    ASSERT_EQ(processos.size(), 2);
    // The selection colour, then the odd and even row backgrounds.
    const QColor selecao(247, 222, 156), impar(239, 239, 230), par(247, 247, 239);
    const auto fundo = [&](const QImage& desenho, int linha, const char* campo) {
        const QRect r = vista.celula(processos[linha], campo);
        // The sample is taken 2 pixels in from the right edge and 1 below the top, away from the
        // text and the picture.
        return QColor(desenho.pixel(r.right() - 2, r.top() + 1));
    };
    // The navy of an ENCERRADA process: blue well above red, whatever the font smooths.
    const auto temAzul = [&](const QImage& desenho, int linha) {
        const QRect r = vista.celula(processos[linha], "PROCLIC");
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c(desenho.pixel(x, y));
                // Any pixel whose blue exceeds its red by more than 60 counts as navy text.
                if (c.blue() - c.red() > 60)
                    return true;
            }
        return false;
    };
    struct Caso {
        const char* nome;
        int clicada; // the row whose "Proc. Licitatório" cell is clicked
        QColor primeira, segunda;
    };
    // With no click, the first row is current. The other row keeps its alternating background: odd
    // for row 0, even for row 1.
    const Caso casos[] = {
        {"the first row, current on opening", -1, selecao, par},
        {"a click on the second row", 1, impar, selecao},
        {"back to the first", 0, selecao, par},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.clicada >= 0)
            clicaEm(vista.grid->viewport(), vista.celula(processos[c.clicada], "PROCLIC").center());
        const QImage desenho = vista.desenho();
        for (const char* campo : {"PROCLIC", "ENVIOU_TCE", "DTPREVISAO_ENVIO"}) {
            EXPECT_EQ(fundo(desenho, 0, campo), c.primeira) << campo;
            EXPECT_EQ(fundo(desenho, 1, campo), c.segunda) << campo;
        }
        EXPECT_TRUE(temAzul(desenho, 0));
        EXPECT_TRUE(temAzul(desenho, 1));
    }
    // Changing rows marked nothing, since the clicks hit PROCLIC cells only.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CADLICITACAO WHERE ENVIOU_TCE = 'X' AND NUMLIC > 900"), 0);
}
