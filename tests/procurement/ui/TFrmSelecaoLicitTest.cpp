// The record-selection screen offscreen: listing with deadlines, status-cell clicks and the limit message.
#include "procurement/ui/TFrmSelecaoLicit.h"
#include "components/IInterfaceRelatorios.h"
#include "components/TRelatorio.h"
#include "components/ui/TDBGrid.h"
#include "core/Codificacao.h"
#include "core/Configuracao.h"
#include "procurement/ui/TFrmZeltraXML.h"
#include "tests/support/FixtureDM.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

class TFrmSelecaoLicitTest : public FixtureDM {
protected:
    void SetUp() override {
        FixtureDM::SetUp();
        executa("UPDATE CADLIC SET CODTCE = NULL");
        for (int n : {911, 912}) {
            executa("INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, ANO, COMP, CODTCE, DTHOM, VALOR1) "
                    "VALUES (:N, :P, 1, 2024, '3', 'TCE', '2024-05-10', 100000)",
                    {{"N", n}, {"P", QStringLiteral("000%1/24").arg(n)}});
            executa("INSERT INTO CADLICITACAO (NUMLIC, EMPRESA, ENVIOU_TCE) VALUES (:N, 1, 'N')", {{"N", n}});
        }
    }
    // Clicks the status cell of the row of a process.
    void clicaStatus(TFrmSelecaoLicit& tela, int numlic) {
        TClientDataSet& cds = tela.dados().CdsLic;
        int linha = -1;
        for (cds.first(); !cds.eof(); cds.next())
            if (cds.asInteger("NUMLIC") == numlic)
                linha = cds.recNo() - 1;
        ASSERT_GE(linha, 0);
        tela.CliqueLic(linha, cds.indiceCampo("ENVIOU_TCE"));
    }
};

TEST_F(TFrmSelecaoLicitTest, ListaMarcaERecusaAlemDoLimite) {
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    TClientDataSet& cds = tela.dados().CdsLic;
    ASSERT_EQ(cds.recordCount(), 2);
    EXPECT_EQ(cds.asString("DTPREVISAO_ENVIO"), QStringLiteral("24/05/2024"));
    EXPECT_EQ(tela.GridLic->titulo("DTPREVISAO_ENVIO"), QString::fromUtf8("Dt. Previsão de Envio Até"));

    clicaStatus(tela, 911);
    EXPECT_EQ(valor("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NUMLIC = 911").toString(),
              QStringLiteral("X"));
    EXPECT_TRUE(tela.StatusLic->text().startsWith(QStringLiteral(" Registros selecionados: 1.")));
    EXPECT_TRUE(mensageiro.textos().isEmpty());

    tela.dados().vContLic = TdmSelecaoLicit::LimiteMarcas;
    clicaStatus(tela, 912);
    EXPECT_EQ(valor("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NUMLIC = 912").toString(),
              QStringLiteral("N"));
    EXPECT_EQ(mensageiro.textos(),
              QStringList{QString::fromUtf8("Número de registros selecionados não pode passar de: 50.")});

    // A click on any other column changes nothing.
    mensageiro.limpa();
    tela.CliqueLic(0, cds.indiceCampo("PROCLIC"));
    EXPECT_TRUE(mensageiro.textos().isEmpty());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CADLICITACAO WHERE ENVIOU_TCE = 'X' AND NUMLIC IN (911, 912)"), 1);
}

// The demo database as a new user sees it: every tab opens with its records.
class TFrmSelecaoDemaisTest : public FixtureDM {
protected:
    TFrmSelecaoDemaisTest() : FixtureDM("SELECAO.FDB") {}
    // Clicks the status cell of the row whose keys read `chave` ("95/1").
    void clica(TFrmSelecaoLicit& tela, TTipoSel tipo, const QString& chave, const QString& documento = {}) {
        TClientDataSet& cds = tela.dados().Cds(tipo);
        const QStringList campos = TipoSelecao(tipo).listaChaves();
        int linha = -1;
        for (cds.first(); !cds.eof(); cds.next()) {
            QStringList partes;
            for (const QString& k : campos)
                partes << cds.asString(k).trimmed();
            if (partes.join('/') == chave && (documento.isEmpty() || cds.asString("DOCUMENTO") == documento))
                linha = cds.recNo() - 1;
        }
        ASSERT_GE(linha, 0) << chave.toStdString();
        tela.Clique(tipo, linha, cds.indiceCampo(QLatin1String(TipoSelecao(tipo).status)));
    }
};

TEST_F(TFrmSelecaoDemaisTest, TodasAsAbasAbremComSeusRegistros) {
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    ASSERT_EQ(tela.PgSeleciona->count(), 8);
    for (int i = 0; i < tela.PgSeleciona->count(); ++i) {
        tela.PgSeleciona->setCurrentIndex(i);
        const auto tipo = TTipoSel(tela.PgSeleciona->widget(i)->property("tipoSelecao").toInt());
        EXPECT_TRUE(tela.dados().Cds(tipo).active()) << TipoSelecao(tipo).nome;
        EXPECT_FALSE(tela.dados().Cds(tipo).isEmpty()) << TipoSelecao(tipo).nome;
        EXPECT_TRUE(tela.aba(tipo).rodape1->text().startsWith(" Registro 1 de ")) << TipoSelecao(tipo).nome;
    }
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
    const int antes = tela.dados().vContExec;
    // In execution without liquidations: asked; No leaves it and its count.
    mensageiro.responde(mrNo);
    clica(tela, TTipoSel::Exec, "603");
    EXPECT_EQ(mensageiro.textos(),
              QStringList{QString::fromUtf8("Não há liquidações informadas para esta execução de Ajuste!!!\r"
                                            "Deseja realmente selecionar para envio ao TCE?")});
    EXPECT_TRUE(valor("SELECT ENVIOU_TCE FROM AJUSTE_ZELTRA_EXECUCAO WHERE ID = 603").isNull());
    EXPECT_EQ(tela.dados().vContExec, antes);
    mensageiro.limpa();
    mensageiro.responde(mrYes);
    clica(tela, TTipoSel::Exec, "603");
    EXPECT_EQ(valor("SELECT ENVIOU_TCE FROM AJUSTE_ZELTRA_EXECUCAO WHERE ID = 603").toString(), "X");
    EXPECT_EQ(tela.dados().vContExec, antes + 1);
    // Closed with liquidations but no measurement: refused.
    mensageiro.limpa();
    clica(tela, TTipoSel::Exec, "602");
    EXPECT_EQ(mensageiro.textos(),
              QStringList{QString::fromUtf8("Execução do Ajuste não possui medição!!!")});
    EXPECT_TRUE(valor("SELECT ENVIOU_TCE FROM AJUSTE_ZELTRA_EXECUCAO WHERE ID = 602").isNull());
}

TEST_F(TFrmSelecaoDemaisTest, CliqueNoDocumentoVerificaAntesDeMarcar) {
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    tela.PgSeleciona->setCurrentWidget(tela.aba(TTipoSel::Doc).pagina);
    clica(tela, TTipoSel::Doc, "95/2");
    ASSERT_EQ(mensageiro.textos().size(), 1);
    EXPECT_TRUE(mensageiro.textos()[0].startsWith(
        QString::fromUtf8("Valor da Nota/Documento Fiscal não pode ser diferente do Valor Liquidado!!!")));
    EXPECT_TRUE(valor("SELECT ENVIOU_DOC_TCE FROM VIEWLIQ WHERE PKEMP = 95 AND NUMSUB = 2").isNull());
    mensageiro.limpa();
    clica(tela, TTipoSel::Doc, "95/1");
    EXPECT_TRUE(mensageiro.textos().isEmpty());
    EXPECT_EQ(valor("SELECT ENVIOU_DOC_TCE FROM VIEWLIQ WHERE PKEMP = 95 AND NUMSUB = 1").toString(), "X");
    EXPECT_EQ(tela.dados().vContDoc, 1);
    EXPECT_TRUE(tela.aba(TTipoSel::Doc).rodape2->text().startsWith(" Registros selecionados: 1."));
    // Taking the mark away needs no check.
    clica(tela, TTipoSel::Doc, "95/1");
    EXPECT_EQ(valor("SELECT ENVIOU_DOC_TCE FROM VIEWLIQ WHERE PKEMP = 95 AND NUMSUB = 1").toString(), "N");
    EXPECT_EQ(tela.dados().vContDoc, 0);
}

TEST_F(TFrmSelecaoDemaisTest, MenuMarcaComoEnviadaEDesbloqueia) {
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    tela.PgSeleciona->setCurrentWidget(tela.aba(TTipoSel::Pag).pagina);
    ASSERT_TRUE(tela.dados().CdsPag.locate("PKEMP;NUMSUB", {95, 10}));
    tela.MarcarComoEnviada(TTipoSel::Pag);
    EXPECT_EQ(
        valor("SELECT ENVIOU_TCE || LOTEENVIO_TCE FROM DESSUB WHERE PKEMP = 95 AND NUMSUB = 10").toString(),
        "S3");
    EXPECT_TRUE(mensageiro.textos().isEmpty());
    // Not sent: the module's refusal shown as it is.
    ASSERT_TRUE(tela.dados().CdsPag.locate("PKEMP;NUMSUB", {95, 11}));
    tela.DesbloquearEnvio(TTipoSel::Pag);
    EXPECT_EQ(mensageiro.textos(), QStringList{QString::fromUtf8("Pagamento não Enviado ao TCE!!!")});
}

TEST_F(TFrmSelecaoDemaisTest, VisualizadorMostraAsCopiasDoRegistro) {
    const QByteArray texto =
        Codificacao::paraCp1252(QString::fromUtf8("<Licitacao>Aquisição “A”</Licitacao>"));
    struct Copia {
        int codigo;
        const char* tabela;
        const char *chave, *chave2, *chave3, *data, *hora;
    };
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
    const Caso casos[] = {
        {"data com barras, mais antiga primeiro", "ADITIVO", "0001/2024", "05/03/2023", "1", {2, 1}},
        {"terceira chave vazia não acha nada", "ADITIVO", "0001/2024", "05/03/2023", " ", {}},
        {"tipo desconhecido", "NOTA", "0001/2024", "", "", {}},
        {"registro nunca enviado", "AJUSTE", "999", "", "", {}},
    };
    for (const Caso& c : casos) {
        TFrmZeltraXML tela(dm->Conexao);
        tela.TPARQ = c.tipo;
        tela.CHAVE1 = c.k1;
        tela.CHAVE2 = c.k2;
        tela.CHAVE3 = c.k3;
        tela.Carrega();
        QList<int> codigos;
        if (tela.CdsVer.active())
            for (tela.CdsVer.first(); !tela.CdsVer.eof(); tela.CdsVer.next())
                codigos << tela.CdsVer.asInteger("CODIGO");
        EXPECT_EQ(codigos, c.codigos) << c.nome;
        if (!c.codigos.isEmpty()) {
            tela.CdsVer.first();
            tela.MostraAtual();
            EXPECT_EQ(tela.Texto->toPlainText(), QString::fromUtf8("<Licitacao>Aquisição “A”</Licitacao>"))
                << c.nome;
        } else {
            EXPECT_TRUE(tela.Texto->toPlainText().isEmpty()) << c.nome;
        }
    }
}

namespace {
// Records what the preview would show.
class VisualizacaoGravada : public TInterfaceRelatoriosSemTela {
public:
    int vistas = 0;
    const TClientDataSet* dados = nullptr;
    void visualiza(TRelatorio& r) override {
        ++vistas;
        dados = r.DataSet;
    }
};
} // namespace

TEST_F(TFrmSelecaoDemaisTest, ImprimirMostraAVisualizacaoDaAbaAtual) {
    VisualizacaoGravada previa;
    DefineInterfaceRelatorios(&previa);
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    tela.PgSeleciona->setCurrentWidget(tela.aba(TTipoSel::Pag).pagina);
    tela.btnImprimir->click();
    DefineInterfaceRelatorios(nullptr);
    EXPECT_EQ(previa.vistas, 1);
    EXPECT_EQ(previa.dados, &tela.dados().CdsPag);
    EXPECT_TRUE(mensageiro.textos().isEmpty()) << mensageiro.textos().join("\n").toStdString();
}

TEST_F(TFrmSelecaoDemaisTest, AjudaAbreAsPaginasConfiguradas) {
    QTemporaryDir programa;
    DefinePastaPrograma(programa.path());
    QFile ini(QDir(programa.path()).filePath("ZELTRA.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[PRAZOS_ENVIO]\r\nPAGINA1=https://tribunal.example/sdg40.pdf\r\nPAGINA2=\r\n"
              "PAGINA3=https://tribunal.example/faq\r\n");
    ini.close();
    QStringList abertas;
    auto antes = TFrmSelecaoLicit::AbreEndereco();
    TFrmSelecaoLicit::AbreEndereco() = [&](const QUrl& u) { abertas << u.toString(); };
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    tela.AbreAjudaPrazos();
    TFrmSelecaoLicit::AbreEndereco() = antes;
    DefinePastaPrograma({});
    EXPECT_EQ(abertas, (QStringList{"https://tribunal.example/sdg40.pdf", "https://tribunal.example/faq"}));
}

// A kind whose table is missing fails alone, with a message naming it; the other tabs still open.
TEST_F(TFrmSelecaoDemaisTest, TabelaAusenteFalhaSoASuaAba) {
    executa("DROP VIEW VIEWVAPAG");
    TFrmSelecaoLicit tela(*dm, QStringLiteral("1"));
    tela.PgSeleciona->setCurrentWidget(tela.aba(TTipoSel::Pag).pagina);
    ASSERT_EQ(mensageiro.textos().size(), 1);
    EXPECT_TRUE(mensageiro.textos()[0].startsWith("Pagamentos: ")) << mensageiro.textos()[0].toStdString();
    EXPECT_TRUE(mensageiro.textos()[0].contains("VIEWVAPAG")) << mensageiro.textos()[0].toStdString();
    EXPECT_FALSE(tela.dados().CdsPag.active());
    tela.PgSeleciona->setCurrentWidget(tela.aba(TTipoSel::Exec).pagina);
    EXPECT_TRUE(tela.dados().CdsExec.active());
    EXPECT_EQ(mensageiro.textos().size(), 1);
}
