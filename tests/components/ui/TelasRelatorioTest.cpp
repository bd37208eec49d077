/*
 * Tests the report screens as widgets driven from code. TForm sends an analytics page view when
 * shown, and TFrmDesenhoLayout edits a copy of a layout. TFrmGerenciadorLayout lists and switches
 * stored layouts over a copy of the demo database. TFrmVisualizaRelatorio sets its view mode,
 * zoom, window title and opening position. Controls are reached by object name through findChild
 * and set or clicked directly.
 */
#include "components/RelatoriosXML.h"
#include "components/TAnalytics.h"
#include "components/TGerenciadorLayouts.h"
#include "components/TRelatorio.h"
#include "components/TdmRelatorios.h"
#include "components/ui/TForm.h"
#include "components/ui/TFrmDesenhoLayout.h"
#include "components/ui/TFrmGerenciadorLayout.h"
#include "components/ui/TFrmVisualizaRelatorio.h"
#include "core/Mensagens.h"
#include "core/TClientDataSet.h"
#include "tests/support/BancoTeste.h"
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// Q_OBJECT gives the subclass its own meta-object, so its class name is TFrmExemplo rather than
// TForm; the .moc included at the end of the file compiles it.
class TFrmExemplo : public TForm {
    Q_OBJECT
public:
    using TForm::TForm;
};

TEST(TFormTest, ShowingAFormSendsOnePageViewNamedAfterItsClass) {
    // Port 0 lets the system pick a free local port; the analytics address is then built from
    // serverPort.
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, 0));
    QStringList pedidos;
    QObject::connect(&servidor, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = servidor.nextPendingConnection())
            QObject::connect(s, &QTcpSocket::readyRead, [&pedidos, s] {
                const QByteArray d = s->readAll();
                pedidos << QString::fromLatin1(d.left(d.indexOf("\r\n")));
                s->write("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                s->disconnectFromHost();
            });
    });
    TConfigAnalytics c;
    c.endereco = QString("http://127.0.0.1:%1/g/collect").arg(servidor.serverPort());
    c.idMedicao = "G-X";
    TAnalytics analytics(c);
    DefineAnalytics(&analytics);
    {
        // Scoped so the form is destroyed before the analytics object is unregistered.
        TFrmExemplo f;
        f.show();
        QElapsedTimer t;
        t.start();
        // The server's signals and the request both need the event loop, so events are pumped for
        // up to 5 seconds until a request arrives.
        while (pedidos.isEmpty() && t.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    DefineAnalytics(nullptr);
    // Exactly one request for one show.
    ASSERT_EQ(pedidos.size(), 1);
    // The request line is method, path, version; the path with its query is section 1, prefixed
    // with a scheme and host so QUrl can parse it.
    const QUrlQuery q(QUrl("http://x" + pedidos[0].section(' ', 1, 1)).query());
    // dt carries the form's class name, en the event name.
    EXPECT_EQ(q.queryItemValue("dt"), "TFrmExemplo");
    EXPECT_EQ(q.queryItemValue("en"), "page_view");
}

TEST(TFrmDesenhoLayoutTest, EditsACopyOfTheLayout) {
    TLayoutRelatorio original;
    TItemLayout i;
    i.texto = "Antigo";
    original.garanteBanda(TTipoBanda::Titulo).itens.push_back(i);
    TFrmDesenhoLayout f(original, {"CONTA", "VALOR"});
    // Selects the only item, the one put in the title band, so the editors below act on it.
    f.selecionaItem(0, 0);
    f.findChild<QLineEdit*>("texto")->setText("Novo título");
    f.findChild<QDoubleSpinBox*>("largura")->setValue(120);
    // Adds a detail band and an item in it; the type and field combos then edit that new item.
    f.novaBanda(TTipoBanda::Detalhe);
    f.novoItem();
    f.findChild<QComboBox*>("tipo")->setCurrentIndex(int(TTipoItem::Campo));
    f.findChild<QComboBox*>("campo")->setCurrentText("VALOR");
    // OK commits the edits to the form's copy.
    f.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();

    const TLayoutRelatorio& l = f.layout();
    EXPECT_EQ(l.banda(TTipoBanda::Titulo)->itens.at(0).texto, "Novo título");
    EXPECT_EQ(l.banda(TTipoBanda::Titulo)->itens.at(0).largura, 120);
    ASSERT_NE(l.banda(TTipoBanda::Detalhe), nullptr);
    EXPECT_EQ(l.banda(TTipoBanda::Detalhe)->itens.at(0).campo, "VALOR");
    EXPECT_EQ(l.banda(TTipoBanda::Detalhe)->itens.at(0).tipo, TTipoItem::Campo);
    // The layout passed in keeps its old text: the form edited a copy.
    EXPECT_EQ(original.banda(TTipoBanda::Titulo)->itens.at(0).texto, "Antigo");
}

// The layout store on a copy of the demo database.
class TFrmGerenciadorLayoutTest : public ::testing::Test {
protected:
    // Runs once banco, conexao and store exist, in declaration order, and gives the connection the
    // copied database's parameters.
    TFrmGerenciadorLayoutTest() { conexao.setParametros(banco.parametros()); }
    BancoTeste banco{"DEMO.FDB"};
    TConexao conexao{"teste"};
    TdmRelatorios store{conexao};
};

TEST_F(TFrmGerenciadorLayoutTest, ListsTheStoredLayoutsWithTheirDefaultMark) {
    TLayoutRelatorio l;
    l.garanteBanda(TTipoBanda::Detalhe);
    // Stored under upper-case names while the manager is given FrmX and RelX, and the list still
    // finds both.
    store.Salva("FRMX", "RELX", "Simples", l, false);
    // The last argument marks Completo as the default; its key is kept to check it survives the
    // toggle.
    const qint64 pk = store.Salva("FRMX", "RELX", "Completo", l, true);
    TRelatorio rel("RelX", l);
    TGerenciadorLayouts g(store, "FrmX", rel, l);
    TFrmGerenciadorLayout f(g);
    QListWidget* lista = f.findChild<QListWidget*>("lista");
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->item(0)->text(), "Completo (padrão)");
    EXPECT_EQ(lista->item(1)->text(), "Simples");

    lista->setCurrentRow(0);
    // BtnPadrao on the default row takes the mark off, in the list and in the store, without
    // changing the record's key.
    f.findChild<QPushButton*>("BtnPadrao")->click();
    EXPECT_EQ(lista->item(0)->text(), "Completo");
    EXPECT_FALSE(store.Layouts("FRMX", "RELX").at(0).padrao);
    EXPECT_EQ(store.Layouts("FRMX", "RELX").at(0).pk, pk);
}

// The layout chosen in the list stays chosen after every button that changes the list, so the next button
// acts on it: "Padrão" and then "Usar na Impressão" put that layout in the report.
TEST_F(TFrmGerenciadorLayoutTest, TheChosenLayoutStaysChosenAfterEachChange) {
    TLayoutRelatorio simples;
    simples.garanteBanda(TTipoBanda::Detalhe);
    TLayoutRelatorio completo = simples;
    // Only the margin tells the two layouts apart, so the report's margin shows which one was
    // applied.
    completo.margem = 12;
    store.Salva("FRMX", "RELX", "Simples", simples, false);
    const qint64 pk = store.Salva("FRMX", "RELX", "Completo", completo, false);
    TRelatorio rel("RelX", simples);
    TGerenciadorLayouts g(store, "FrmX", rel, simples);
    // Collects messages instead of showing them, so any warning would appear in textos.
    TMensageiroRoteiro mensageiro;
    DefineMensageiro(&mensageiro);
    TFrmGerenciadorLayout f(g);
    QListWidget* lista = f.lista();
    const auto escolhido = [lista] {
        // Each row keeps its layout key in UserRole; 0 means nothing is selected.
        return lista->currentItem() ? lista->currentItem()->data(Qt::UserRole).toLongLong() : 0;
    };
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->data(Qt::UserRole).toLongLong() == pk)
            lista->setCurrentRow(i);
    ASSERT_EQ(escolhido(), pk);
    struct Passo {
        const char* botao;
        const char* texto; // the chosen row afterwards
    };
    // BtnPadrao toggles the default mark three times, ending set; BtnUsar then applies the chosen
    // layout to the report. After each click the same row must stay current, showing the given
    // text.
    const Passo passos[] = {
        {"BtnPadrao", "Completo (padrão)"},
        {"BtnPadrao", "Completo"},
        {"BtnPadrao", "Completo (padrão)"},
        {"BtnUsar", "Completo (padrão)"},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.botao);
        f.findChild<QPushButton*>(p.botao)->click();
        EXPECT_EQ(escolhido(), pk);
        ASSERT_NE(lista->currentItem(), nullptr);
        EXPECT_EQ(lista->currentItem()->text(), QString::fromUtf8(p.texto));
    }
    EXPECT_EQ(mensageiro.textos(), QStringList()) << "no \"Selecione um layout!\"";
    EXPECT_EQ(rel.Layout.margem, 12) << "the chosen layout is the report's";
    DefineMensageiro(nullptr);
}

TEST(TFrmVisualizaRelatorioTest, OpensOnContinuousPagesAtTheReportZoom) {
    TLayoutRelatorio l;
    TRelatorio rel("RelX", l);
    // Continuous pages open in single-page view; Zoom 100 is a zoom factor of 1.0.
    rel.PaginasContinuas = true;
    rel.Zoom = 100;
    TFrmVisualizaRelatorio f(rel);
    f.show();
    EXPECT_EQ(f.visualizacao()->viewMode(), QPrintPreviewWidget::SinglePageView);
    EXPECT_DOUBLE_EQ(f.visualizacao()->zoomFactor(), 1.0);
}

// The preview's window carries the report's title, whatever the report's internal name.
TEST(TFrmVisualizaRelatorioTest, TitledWithTheReportsTitle) {
    TRelatorio semTitulo(QStringLiteral("RelX"));
    // The internal name differs from the title, so the window title must come from TituloPDF.
    TRelatorio comTitulo(QStringLiteral("pperros"));
    comTitulo.TituloPDF = QString::fromUtf8("Relação de inconsistências");
    const struct {
        const char* caso;
        TRelatorio relatorio;
        QString titulo;
    } casos[] = {
        {"registers file data", RelatorioXML(TRelatorioXML::CADASTROS, "a.xml"),
         QString::fromUtf8("Cadastros Contábeis")},
        {"current accounts by account", RelatorioXML(TRelatorioXML::RELATORIO_CONTA, "a.xml"),
         QStringLiteral("Contas Correntes por Conta")},
        {"current accounts by kind", RelatorioXML(TRelatorioXML::RELATORIO_TAG, "a.xml"),
         QStringLiteral("Contas Correntes por Tipo")},
        {"trial balance file", RelatorioXML(TRelatorioXML::CONTA_CONTABIL, "a.xml"),
         QString::fromUtf8("Balancete Contábil")},
        {"planning file", RelatorioXML(TRelatorioXML::PLANEJAMENTO, "a.xml"),
         QString::fromUtf8("Peças de Planejamento")},
        {"a title of its own", comTitulo, QString::fromUtf8("Relação de inconsistências")},
        {"no title: its name", semTitulo, QStringLiteral("RelX")},
    };
    for (const auto& c : casos) {
        // A mutable copy, as the array is const.
        TRelatorio r = c.relatorio;
        TFrmVisualizaRelatorio f(r);
        EXPECT_EQ(f.windowTitle(), c.titulo) << c.caso;
    }
}

// A landscape report of several pages opens maximised on the top-left corner of its first page, not on the
// middle of the document or on the grey around it.
TEST(TFrmVisualizaRelatorioTest, OpensMaximisedOnTheTopOfTheFirstPage) {
    TClientDataSet ds;
    ds.defineCampo("TEXTO", TTipoCampo::Texto);
    ds.createDataSet();
    // 200 rows on landscape pages give more than 2 pages, as asserted below.
    for (int i = 0; i < 200; ++i) {
        ds.append();
        ds.setFieldValue("TEXTO", QStringLiteral("linha %1").arg(i));
        ds.post();
    }
    TLayoutRelatorio l;
    l.paisagem = true;
    TItemLayout campo;
    campo.tipo = TTipoItem::Campo;
    campo.campo = "TEXTO";
    campo.largura = 270;
    l.garanteBanda(TTipoBanda::Detalhe).itens = {campo};
    for (const bool continuas : {true, false}) {
        SCOPED_TRACE(continuas ? "continuous pages" : "pages not continuous");
        TRelatorio rel("RelX", l);
        rel.DataSet = &ds;
        rel.PaginasContinuas = continuas;
        TFrmVisualizaRelatorio f(rel);
        f.show();
        // Lets showing and maximising settle before the view is measured.
        QApplication::processEvents();
        EXPECT_TRUE(f.windowState().testFlag(Qt::WindowMaximized));
        auto* vista = f.visualizacao()->findChild<QGraphicsView*>();
        ASSERT_NE(vista, nullptr);
        ASSERT_GT(f.visualizacao()->pageCount(), 2);
        const QGraphicsItem* primeira = nullptr;
        // The top-level scene item with the lowest y is taken as the first page.
        for (const QGraphicsItem* i : vista->scene()->items())
            if (!i->parentItem() && (!primeira || i->pos().y() < primeira->pos().y()))
                primeira = i;
        ASSERT_NE(primeira, nullptr);
        // The scene rectangle visible in the viewport.
        const QRectF visivel = vista->mapToScene(vista->viewport()->rect()).boundingRect();
        // A point just inside the page's top-left corner must be visible, so the view opens on
        // that corner, not the middle.
        EXPECT_TRUE(visivel.contains(primeira->pos() + QPointF(2, 2)))
            << visivel.x() << "," << visivel.y() << " page at " << primeira->pos().x() << ","
            << primeira->pos().y();
        EXPECT_EQ(f.visualizacao()->currentPage(), 1);
    }
}

} // namespace

#include "TelasRelatorioTest.moc"
