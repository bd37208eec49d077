/*
 * Drives TdmRelatorios against a test database in which layouts are stored by screen and report
 * name. CarregarLayoutPadrao loads the stored default into a TRelatorio, asks through the
 * installed report interface when there are several, and shows a message through the test
 * messenger when one cannot be read. The fixture installs InterfaceRoteiro in SetUp and removes it
 * in TearDown, so its fields answer every dialog. TGerenciadorLayouts is tested on top of the same
 * store, and TDonoDmRelatorios for the lifetime of the global dmRelatorios.
 */
#include "components/TdmRelatorios.h"
#include "components/IInterfaceRelatorios.h"
#include "components/TGerenciadorLayouts.h"
#include "components/TRelatorio.h"
#include "core/Mensagens.h"
#include "core/TConsulta.h"
#include "tests/support/BancoTeste.h"
#include "tests/support/MensageiroTeste.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Answers the report layer's questions from the test: which default to take, what the designer does.
class InterfaceRoteiro : public TInterfaceRelatoriosSemTela {
public:
    // Index returned when several layouts are offered; the tests use -1 as a cancel.
    int escolha = 0;
    // Names from the last offer, left empty when no question was asked.
    QStringList oferecidos;
    QString textoDesenhado = "Desenhado";
    bool cancelaDesenho = false;
    int escolheLayout(const QStringList& nomes) override {
        oferecidos = nomes;
        return escolha;
    }
    // Either refuses, as a designer closed without saving would, or appends one title item holding
    // textoDesenhado, a change the tests can see afterwards.
    bool desenha(TLayoutRelatorio& layout, const QStringList&) override {
        if (cancelaDesenho)
            return false;
        TItemLayout i;
        i.texto = textoDesenhado;
        layout.garanteBanda(TTipoBanda::Titulo).itens.push_back(i);
        return true;
    }
};

// Layouts are told apart by the text of the title band's first item, which tituloDe reads back.
TLayoutRelatorio layoutComTitulo(const QString& titulo) {
    TLayoutRelatorio l;
    TItemLayout i;
    i.texto = titulo;
    l.garanteBanda(TTipoBanda::Titulo).itens.push_back(i);
    return l;
}

QString tituloDe(const TRelatorio& r) {
    const TBandaLayout* t = r.Layout.banda(TTipoBanda::Titulo);
    // Gives an empty string when there is no title band or the band has no items.
    return t && !t->itens.empty() ? t->itens.front().texto : QString();
}

bool temCarimbo(const TRelatorio& r) {
    const TBandaLayout* b = r.Layout.banda(TTipoBanda::Rodape);
    if (!b)
        return false;
    for (const TItemLayout& i : b->itens)
        if (i.tipo == TTipoItem::DataHora)
            return true;
    return false;
}

class TdmRelatoriosTest : public ::testing::Test {
protected:
    // The connection must point at the test database before the store runs queries, and the
    // interface must be in place before any test loads a layout.
    void SetUp() override {
        conexao.setParametros(banco.parametros());
        DefineInterfaceRelatorios(&tela);
    }
    // Uninstalling keeps the report layer from holding a pointer to this fixture's interface after
    // it is destroyed.
    void TearDown() override { DefineInterfaceRelatorios(nullptr); }
    // Sets IMPRIME_DATAHORA on every CADCLI row, which decides whether loading stamps the footer.
    void imprimeDataHora(const QString& valor) {
        TConsulta q(conexao, "UPDATE CADCLI SET IMPRIME_DATAHORA = :V");
        q.setParam("V", valor);
        q.executa();
    }
    // Members are built in declaration order: the database before the connection that takes its
    // parameters, and the connection before the store built from it.
    BancoTeste banco{"DEMO.FDB"};
    TConexao conexao{"teste"};
    MensageiroTeste mensageiro;
    InterfaceRoteiro tela;
    TdmRelatorios store{conexao};
    // The title "Original" marks the design, so tests can tell whether it was kept.
    TRelatorio relatorio{"RelBalancete", layoutComTitulo("Original")};
};

// Names are saved upper-case and looked up with a mixed-case form name, and only the default of
// the same form counts. A single default loads without asking, and LayoutOriginal still gives the
// design after Layout has been replaced.
TEST_F(TdmRelatoriosTest, DefaultLayoutRoundTripMatchesNamesWithoutCase) {
    store.Salva("FRMBALANCETE", "RELBALANCETE", "Meu layout", layoutComTitulo("Guardado"), true);
    store.Salva("FRMBALANCETE", "RELBALANCETE", "Outro", layoutComTitulo("Nao padrao"), false);
    store.Salva("FRMOUTRA", "RELBALANCETE", "De outra tela", layoutComTitulo("Alheio"), true);

    EXPECT_TRUE(store.CarregarLayoutPadrao(nullptr, "FrmBalancete", relatorio));
    EXPECT_EQ(tituloDe(relatorio), "Guardado");
    EXPECT_TRUE(tela.oferecidos.isEmpty());
    EXPECT_EQ(tituloDe(TRelatorio("x", relatorio.LayoutOriginal())), "Original");
}

TEST_F(TdmRelatoriosTest, NoStoredDefaultKeepsTheDesign) {
    store.Salva("FRMBALANCETE", "RELBALANCETE", "Sem padrao", layoutComTitulo("Guardado"), false);
    EXPECT_FALSE(store.CarregarLayoutPadrao(nullptr, "FrmBalancete", relatorio));
    EXPECT_EQ(tituloDe(relatorio), "Original");
}

// Names are offered in alphabetical order rather than the order saved, and escolha indexes that
// list, so 1 picks B. An answer of -1 loads nothing and keeps the design.
TEST_F(TdmRelatoriosTest, SeveralDefaultsAskTheUser) {
    store.Salva("FRMBALANCETE", "RELBALANCETE", "B", layoutComTitulo("Layout B"), true);
    store.Salva("FRMBALANCETE", "RELBALANCETE", "A", layoutComTitulo("Layout A"), true);

    tela.escolha = 1;
    EXPECT_TRUE(store.CarregarLayoutPadrao(nullptr, "FrmBalancete", relatorio));
    EXPECT_EQ(tela.oferecidos, QStringList({"A", "B"}));
    EXPECT_EQ(tituloDe(relatorio), "Layout B");

    TRelatorio outro("RelBalancete", layoutComTitulo("Original"));
    tela.escolha = -1;
    EXPECT_FALSE(store.CarregarLayoutPadrao(nullptr, "FrmBalancete", outro));
    EXPECT_EQ(tituloDe(outro), "Original");
}

// The stored bytes are overwritten directly so they cannot be parsed. The load fails, shows one
// message that names the layout, and resets Layout to the design, dropping even a change made
// before the call.
TEST_F(TdmRelatoriosTest, CorruptStoredLayoutWarnsAndKeepsTheDesign) {
    const qint64 pk = store.Salva("FRMBALANCETE", "RELBALANCETE", "Quebrado", layoutComTitulo("X"), true);
    TConsulta q(conexao, "UPDATE RB_RELATORIOS SET LAYOUT = :L WHERE PK_RB_RELATORIOS = :PK");
    q.setParam("L", QByteArray("TPF0\x01\x02 lixo"));
    q.setParam("PK", pk);
    q.executa();

    relatorio.Layout = layoutComTitulo("Alterado antes");
    EXPECT_FALSE(store.CarregarLayoutPadrao(nullptr, "FrmBalancete", relatorio));
    EXPECT_EQ(tituloDe(relatorio), "Original");
    ASSERT_EQ(mensageiro.mostradas().size(), 1u);
    EXPECT_TRUE(mensageiro.textos().at(0).contains("Quebrado"));
}

// With no layout stored, loading still adds or leaves out the footer DataHora item according to
// the client record.
TEST_F(TdmRelatoriosTest, FooterStampFollowsTheClientRecord) {
    imprimeDataHora("N");
    store.CarregarLayoutPadrao(nullptr, "FrmBalancete", relatorio);
    EXPECT_FALSE(temCarimbo(relatorio));

    imprimeDataHora("S");
    store.CarregarLayoutPadrao(nullptr, "FrmBalancete", relatorio);
    EXPECT_TRUE(temCarimbo(relatorio));
}

// novo starts from the design. The designer only appends to the title band, so the stored layout's
// first title item is still "Original".
TEST_F(TdmRelatoriosTest, ManagerOperations) {
    TGerenciadorLayouts g(store, "FrmBalancete", relatorio, relatorio.LayoutOriginal());
    ASSERT_TRUE(g.novo("Primeiro"));
    ASSERT_EQ(g.layouts().size(), 1u);
    const qint64 pk = g.layouts().front().pk;
    EXPECT_EQ(tituloDe(TRelatorio("x", store.LeLayout(pk))), "Original");

    EXPECT_FALSE(g.novo("primeiro")) << "names are unique without case";
    EXPECT_FALSE(g.novo("  "));
    // Each refused name, the duplicate and the blank one, shows one message.
    EXPECT_EQ(mensageiro.mostradas().size(), 2u);

    EXPECT_TRUE(g.copia(pk, "Copia"));
    EXPECT_TRUE(g.renomeia(pk, "Renomeado"));
    EXPECT_TRUE(g.definePadrao(pk, true));
    // layouts() is sorted by name, so the copy comes first. It was made before the default flag
    // was set and does not carry it.
    std::vector<TLayoutArmazenado> l = g.layouts();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].nome, "Copia");
    EXPECT_FALSE(l[0].padrao);
    EXPECT_EQ(l[1].nome, "Renomeado");
    EXPECT_TRUE(l[1].padrao);

    tela.textoDesenhado = "Alterado";
    // altera runs the designer on the stored layout, and usa loads it into the report, whose last
    // title item is then the appended one.
    EXPECT_TRUE(g.altera(pk));
    EXPECT_TRUE(g.usa(pk));
    EXPECT_EQ(relatorio.Layout.banda(TTipoBanda::Titulo)->itens.back().texto, "Alterado");
    g.restauraOriginal();
    EXPECT_EQ(relatorio.Layout, relatorio.LayoutOriginal());

    tela.cancelaDesenho = true;
    // A cancelled designer stores nothing, so novo returns false.
    EXPECT_FALSE(g.novo("Cancelado"));

    // exclui asks for confirmation: No keeps the layout, Yes deletes it and leaves only the copy.
    mensageiro.responde(mrNo);
    EXPECT_FALSE(g.exclui(pk));
    mensageiro.responde(mrYes);
    EXPECT_TRUE(g.exclui(pk));
    EXPECT_EQ(g.layouts().size(), 1u);
}

// A layout exported to .RTM and copied to .EMP imports under a new name. A file of unreadable
// bytes is refused with one message and adds nothing.
TEST_F(TdmRelatoriosTest, LayoutFilesThroughTheManager) {
    QTemporaryDir dir;
    TGerenciadorLayouts g(store, "FrmBalancete", relatorio, relatorio.LayoutOriginal());
    ASSERT_TRUE(g.novo("Base"));
    const qint64 pk = g.layouts().front().pk;
    ASSERT_TRUE(g.salvaArquivo(pk, dir.filePath("BASE.RTM")));
    QFile::copy(dir.filePath("BASE.RTM"), dir.filePath("BASE.EMP"));
    EXPECT_TRUE(g.carregaArquivo(dir.filePath("BASE.EMP"), "Importado"));
    EXPECT_EQ(g.layouts().size(), 2u);

    QFile ruim(dir.filePath("RUIM.RTM"));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    ruim.write("\xff\xfe garbage");
    ruim.close();
    // Cleared so that only the bad import's message is counted.
    mensageiro.limpa();
    EXPECT_FALSE(g.carregaArquivo(dir.filePath("RUIM.RTM"), "Ruim"));
    EXPECT_EQ(g.layouts().size(), 2u);
    EXPECT_EQ(mensageiro.mostradas().size(), 1u);
}

// AbrirGerenciadorLayout is static and works through the global dmRelatorios that dono creates.
// With no file name nothing is written, and with one the original layout is written there and
// loads back equal.
TEST_F(TdmRelatoriosTest, OpeningTheManagerWritesTheTemplateOnlyWhenAFileIsNamed) {
    QTemporaryDir dir;
    TDonoDmRelatorios dono(conexao);
    ASSERT_NE(dmRelatorios, nullptr);
    TdmRelatorios::AbrirGerenciadorLayout("FrmBalancete", {}, relatorio, relatorio.LayoutOriginal());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    TdmRelatorios::AbrirGerenciadorLayout("FrmBalancete", dir.filePath("MODELO.RTM"), relatorio,
                                          relatorio.LayoutOriginal());
    EXPECT_EQ(TLayoutRelatorio::carregaArquivo(dir.filePath("MODELO.RTM")), relatorio.LayoutOriginal());
}

// An owner creates dmRelatorios only when it is null and deletes only the one it created. The
// inner owner finds one and leaves it alone, so the global returns to null only when the first
// owner ends.
TEST(TDonoDmRelatoriosTest, CreatesOnlyWhenNoneExistsAndFreesItsOwn) {
    TConexao c("sem uso");
    {
        TDonoDmRelatorios primeiro(c);
        TdmRelatorios* criado = dmRelatorios;
        ASSERT_NE(criado, nullptr);
        {
            TDonoDmRelatorios segundo(c);
            EXPECT_EQ(dmRelatorios, criado);
        }
        EXPECT_EQ(dmRelatorios, criado);
    }
    EXPECT_EQ(dmRelatorios, nullptr);
}

} // namespace
