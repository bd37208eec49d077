// The procurement screen offscreen on the demo municipality, with scripted answers: the checks that stop
// a run before anything is generated, the lines offered, and runs for entities 1 and 2.
#include "procurement/ui/TFrmLicitacao.h"
#include "bindings/RegrasEscritorLicitacoes.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Mensagens.h"
#include "core/Relogio.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TdmLog.h"
#include "procurement/GeradoresLicitacao.h"
#include "tests/bindings/ImpressaoQt.h"
#include "tests/support/BancoTeste.h"
#include "tests/support/ParametrosTeste.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kCnpj = QStringLiteral("98765432/0001-98");

class TelaLicitacao : public ::testing::Test {
protected:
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
    void escreveIni(const QString& chaves) {
        QFile ini(QDir(programa.path()).filePath("ZELTRA.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[" + kCnpj + "]\r\n" + chaves + "\r\n").toUtf8());
    }
    void abre(bool compras = false) {
        tela = std::make_unique<TFrmLicitacao>(*dm, compras);
        tela->show();
    }
    template <class T> T* w(const char* nome) {
        T* x = tela->findChild<T*>(QLatin1String(nome));
        EXPECT_NE(x, nullptr) << nome;
        return x;
    }
    void entidade(const QString& numero) {
        w<QLineEdit>("editempresa")->setText(numero);
        tela->editempresaExit();
    }
    void marca(int linha) { w<QListWidget>("RzCheckList1")->item(linha)->setCheckState(Qt::Checked); }
    bool oferecida(int linha) {
        return w<QListWidget>("RzCheckList1")->item(linha)->flags().testFlag(Qt::ItemIsUserCheckable);
    }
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
        QFile::remove(QDir(programa.path()).filePath("ZELTRA.INI"));
        if (!c.ini.isEmpty())
            escreveIni(c.ini);
        abre();
        w<QLineEdit>("editempresa")->setText(c.empresa);
        if (c.marca)
            marca(1);
        mensageiro.limpa();
        gera();
        EXPECT_EQ(mensageiro.textos(), QStringList({c.mensagem})) << c.nome;
        EXPECT_EQ(w<QTreeWidget>("lstArqs")->topLevelItemCount(), 0) << c.nome;
    }
    EXPECT_TRUE(arquivos().isEmpty());
    // The bidding documents' processes; those from 300 on were sent before, with their contracts.
    EXPECT_EQ(coluna("SELECT DISTINCT ENVIOU_TCE FROM CADLICITACAO WHERE NUMLIC < 300"), QStringList({"X"}));
}

TEST_F(TelaLicitacao, AnEntityWithoutCourtCodeStopsTheRunWhicheverIsChosen) {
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
    escreveIni("DIR2024=" + pasta + "\r\nSIAFI_CODIGO=123456789012345678901234567894321");
    abre();
    w<QLineEdit>("editempresa")->setText("1");
    marca(1);
    mensageiro.responde(mrNo);
    gera();
    EXPECT_EQ(mensageiro.textos().last(),
              QString::fromUtf8("Operação cancelada, devido o diretório onde serão "
                                "salvos os arquivos xml, não existir!"));
    EXPECT_FALSE(QDir(pasta).exists());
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
    EXPECT_EQ(w<QLabel>("labelempresa")->text(), QString::fromUtf8("1 PREFEITURA MUNICIPAL DE VALE SERENO"));
    EXPECT_EQ(tela->vEmpresa, "1");
    entidade("");
    EXPECT_EQ(w<QLabel>("labelempresa")->text(), QString());
    EXPECT_EQ(tela->vEmpresa, QString());
}

TEST_F(TelaLicitacao, TheEntityIsTheNumberFoundAndTheSelectionNeedsOne) {
    QString aberta = QStringLiteral("-");
    TFrmLicitacao::RegistraSelecao([&aberta](TDM&, const QString& empresa, QWidget*) { aberta = empresa; });
    abre();
    for (const char* digitado : {"01", "001"}) {
        entidade(QLatin1String(digitado));
        EXPECT_EQ(tela->vEmpresa, "1") << digitado;
        EXPECT_TRUE(w<QLabel>("labelempresa")->text().startsWith("1 ")) << digitado;
    }
    tela->RzBitBtn3Click();
    EXPECT_EQ(aberta, "1");

    aberta = QStringLiteral("-");
    entidade("");
    tela->RzBitBtn3Click();
    EXPECT_EQ(aberta, "-");
    EXPECT_EQ(mensageiro.textos(), QStringList({QString::fromUtf8("Entidade não Informada!!!")}));
    TFrmLicitacao::RegistraSelecao({});
}

TEST_F(TelaLicitacao, TheLegendPairsEachSquareWithItsMeaning) {
    abre();
    EXPECT_EQ(w<QLabel>("legenda1")->text(), QStringLiteral("Arquivo Gerado com Sucesso"));
    EXPECT_EQ(w<QLabel>("legenda0")->text(), QStringLiteral("Dados incorretos no arquivo XML"));
    EXPECT_EQ(w<QLabel>("legenda2")->text(), QStringLiteral("Arquivo sendo Preenchido"));
    EXPECT_EQ(w<QPushButton>("BtnCancelar")->text(), QStringLiteral("Cancela&r"));
}

TEST_F(TelaLicitacao, EntityOneWritesItsDocumentsAndEntityTwoListsTheMissingField) {
    abre();
    entidade("1");
    marca(1);
    marca(2);
    marca(3);
    gera();
    EXPECT_EQ(w<QPlainTextEdit>("Memo1")->toPlainText(), QString());
    EXPECT_EQ(arquivos(), QStringList({"ZELTRA4_0_REGISTRO_PRECO_LT1.XML", "ZELTRA4_1_LICITACAO_LT2.XML",
                                       "ZELTRA4_3_DISPENSA_INEXIGIBILIDADE_LT3.XML"}));
    EXPECT_EQ(mensageiro.textos(),
              QStringList({"Arquivo(s) gerado com sucesso!!!", "Arquivo(s) gerado com sucesso!!!",
                           "Arquivo(s) gerado com sucesso!!!", "Arquivo(s) Gerado(s) com Sucesso!"}));
    EXPECT_EQ(coluna("SELECT NUMLIC || ENVIOU_TCE || COALESCE(LOTEENVIO_TCE, '-') FROM CADLICITACAO WHERE "
                     "NUMLIC < 300 "
                     "ORDER BY NUMLIC"),
              QStringList({"101S1", "102S3", "103S3", "104S1", "105S3", "111S2", "112S2", "113S2", "114S2",
                           "115S2", "116S2", "201X-"}));
    // Six audit rows and one stored copy per process.
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM LOG_DB WHERE ACAO = 'SQL'"), QStringList({"66"}));
    EXPECT_EQ(coluna("SELECT CHAVE FROM ZELTRA4_ARQUIVOS ORDER BY CHAVE"),
              QStringList({"101", "102", "103", "104", "105", "111", "112", "113", "114", "115", "116"}));
    const auto* lista = w<QTreeWidget>("lstArqs");
    ASSERT_EQ(lista->topLevelItemCount(), 3);
    EXPECT_EQ(lista->topLevelItem(2)->text(1), "3");
    EXPECT_EQ(lista->topLevelItem(2)->data(0, Qt::UserRole).toInt(), int(eslConcluida));

    mensageiro.limpa();
    entidade("2");
    gera();
    EXPECT_EQ(w<QPlainTextEdit>("Memo1")->toPlainText(),
              QString::fromUtf8("Licitação: O \"Nome do Órgão Detentor\" não pode ser vazio para o Processo "
                                "Licitatório: 3/2024"));
    EXPECT_EQ(w<QTabWidget>("RzPageControl1")->currentIndex(), 1);
    EXPECT_EQ(mensageiro.textos(),
              QStringList({"Erro ao Gerar o(s) Arquivo(s)!!!", "Existem Arquivo(s) Gerado(s) com Erro!"}));
    EXPECT_EQ(arquivos().size(), 3);
    EXPECT_EQ(coluna("SELECT NUMLIC || ENVIOU_TCE || COALESCE(LOTEENVIO_TCE, '-') FROM CADLICITACAO WHERE "
                     "EMPRESA = 2 AND NUMLIC < 300"),
              QStringList({"201X-"}));
}

} // namespace

#include "tests/procurement/ContratoCanalLicitacao.h"

namespace {

// The screen over a database of its own, built before it.
struct BancoDaTela {
    BancoTeste principal{"DEMO.FDB"};
    BancoTeste pcasp{"TCE_PCASP.FDB"};
    std::unique_ptr<TDM> dm = std::make_unique<TDM>(ParametrosTeste(principal, pcasp));
};

class TelaDeContrato : private BancoDaTela, public TFrmLicitacao {
public:
    TelaDeContrato() : TFrmLicitacao(*dm, false) {}
};

struct FabricaTela {
    static std::unique_ptr<ICanalLicitacao> cria() { return std::make_unique<TelaDeContrato>(); }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Tela, ContratoCanalLicitacao, ::testing::Types<FabricaTela>);

#include "tests/support/ContratoCanalRodada.h"
#include "tests/support/SondaTela.h"
#include <QProgressBar>

namespace {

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

INSTANTIATE_TYPED_TEST_SUITE_P(Tela, ContratoCanalRodada, ::testing::Types<SondaTela>);
