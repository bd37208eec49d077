// A monthly run's cancel on the demo municipality: one request is asked once and either lets the document
// finish whole or ends the run with everything put back; the rows and the log say, file by file, what was
// put back; a put-back that fails keeps the earlier bytes and says where; a bookkeeping or save failure
// tells its cause.
#include "core/GravaArquivoXML.h"
#include "core/Relogio.h"
#include "core/TErroZeltra.h"
#include "monthly/TdmMensais.h"
#include "tests/monthly/FixtureRodada.h"
#include <QDir>
#include <QFileInfo>
#include <functional>

namespace {

const QString kCancelada = QStringLiteral("Operação cancelada pelo usuário!");
const QString kNemTudo = QStringLiteral("Operação cancelada pelo usuário, mas nem tudo pôde ser restaurado: "
                                        "verifique os erros encontrados na aba \"Log Erros\"!");
const QString kSucesso = QStringLiteral("Arquivos gerados com sucesso!");

class CancelamentoRodada : public FixtureRodada {
protected:
    void SetUp() override {
        FixtureRodada::SetUp();
        FasesMensais().cadastros = [](TdmMensais& m, const QString& reenvio) { m.cadastros(reenvio); };
        // The current accounts here are a stand-in: the exercise before need not be loaded.
        executa("UPDATE CADCLI SET CONSIDERA_ANOANT = 'N'");
    }
    // March with the registers and, when asked, the trial balance, from a clean screen.
    void marco(bool balancete) {
        escolhe(3, "MARÇO");
        mensais->escolhas.cadastros = true;
        mensais->escolhas.contaContabil = balancete;
        canal.aoProcessarMensagens = nullptr;
        canal.roteiro.limpa();
        canal.log.clear();
        canal.linhas.clear();
    }
    QString cadastros() const {
        return pastaSaida() + "BALANCETE-ISOLADO_2024_03_MARÇO_Cadastros-Contabeis_A.XML";
    }
    QString balancete() const { return arquivo(3, "MARÇO"); }
    // A later day: every document the rerun writes differs from the first run's.
    static void diaSeguinte() {
        DefineRelogio([] { return QDateTime(QDate(2025, 2, 4), QTime(10, 0)); });
    }
    QStringList descritor() { return linhas("SELECT * FROM DESCRITOR ORDER BY PK_DESCRITOR"); }
    // The states of the rows that belong to a document (the file name the row was listed under).
    std::vector<int> estados(const QString& caminho) const {
        std::vector<int> r;
        for (const TLinhaLista& l : canal.linhas)
            if (l.nome == QFileInfo(caminho).fileName())
                r.push_back(l.estado);
        return r;
    }
    // A click on "Cancelar" once the run lists a row of the element.
    void cancelaEm(const QString& elemento) {
        canal.aoProcessarMensagens = [this, elemento, pedido = false]() mutable {
            if (!pedido && !canal.linhas.empty() && canal.linhas.back().descricao == elemento) {
                pedido = true;
                mensais->PedeCancelamento();
            }
        };
    }
};

// The road: March's registers written, the same run closed during the commitment histories.
// "Yes" (and a "No" ready for a second question that must not come) ends the run cancelled with the
// earlier file whole; "No" lets the document finish with every history.
TEST_F(CancelamentoRodada, TheRegistersCancelIsAskedOnce) {
    marco(false);
    mensais->GerarXML();
    ASSERT_EQ(textosCanal().last(), kSucesso) << canal.log.join("\n").toStdString();
    const QByteArray antes = le(cadastros());
    ASSERT_EQ(antes.count("<HistoricoEmpenho>"), 3);
    const QStringList descritorAntes = descritor();

    const struct {
        const char* nome;
        std::vector<int> respostas;
        bool cancela;
    } casos[] = {{"Yes, then No", {mrYes, mrNo}, true}, {"No", {mrNo}, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        diaSeguinte();
        marco(false);
        for (int r : c.respostas)
            canal.roteiro.responde(r);
        cancelaEm("HistoricoEmpenho");
        mensais->GerarXML();
        EXPECT_EQ(textosCanal().count("Cancelar?"), 1) << textosCanal().join("\n").toStdString();
        const QByteArray depois = le(cadastros());
        if (c.cancela) {
            EXPECT_EQ(textosCanal().last(), kCancelada);
            EXPECT_EQ(depois, antes);
            EXPECT_EQ(descritor(), descritorAntes);
        } else {
            EXPECT_EQ(textosCanal().last(), kSucesso);
            EXPECT_NE(depois, antes);
            EXPECT_EQ(depois.count("<HistoricoEmpenho>"), 3);
        }
        EXPECT_FALSE(textosCanal().contains(c.cancela ? kSucesso : kCancelada));
    }
}

// After a cancel each row of a document whose file went back says so, and the log has one line per file;
// the document the cancel interrupted is the one named and red. A cancel that comes after the last save
// is asked at the end and names no document. The put-back shows its progress and keeps the screen
// painting. An error line in a later document is no cancel: the documents saved stay, and only the
// period's record is left as it was.
TEST_F(CancelamentoRodada, RowsOfPutBackDocumentsSaySo) {
    enum Modo { Durante, Depois, Erro };
    const struct {
        const char* nome;
        Modo modo;
    } casos[] = {{"a cancel during the current accounts", Durante},
                 {"a cancel after the last save", Depois},
                 {"an error in the current accounts", Erro}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        DefineRelogio([] { return QDateTime(QDate(2025, 2, 3), QTime(10, 0)); });
        for (const QString& f : QDir(saida.path()).entryList(QDir::Files))
            QFile::remove(QDir(saida.path()).filePath(f));
        executa("DELETE FROM DESCRITOR");
        executa("UPDATE TABEMPRESA SET TRAVADIARIO = NULL");
        // The current accounts are a stand-in that lists its row: the click lands there, or the stand-in
        // only lets the screen run once both documents are saved.
        FasesMensais().contasCorrentes = [&c](TdmMensais& m) {
            if (c.modo == Depois) {
                m.PedeCancelamento();
                return;
            }
            m.alteraLabel("CONTAS-CORRENTES.XML");
            m.Insere("Descritor");
            if (c.modo == Erro) {
                m.alteraStatusXML(eslFalhou);
                m.adicionaLinhaMemo("ERRO: falha de dados");
                return;
            }
            m.PedeCancelamento();
            m.CONTINUA();
        };
        marco(true);
        mensais->escolhas.contaCorrente = false;
        mensais->GerarXML();
        ASSERT_EQ(textosCanal().last(), kSucesso) << canal.log.join("\n").toStdString();
        // The earlier registers stay to be put back; the month's trial balance is written anew.
        const QByteArray registros = le(cadastros());
        QFile::remove(balancete());
        const QStringList descritorAntes = descritor();
        const QString travaAntes = trava(1);

        diaSeguinte();
        marco(true);
        mensais->escolhas.contaCorrente = true;
        canal.roteiro.responde(mrNo); // "Deseja recalcular o balancete?"
        if (c.modo != Erro)
            canal.roteiro.responde(mrYes); // "Cancelar?"
        canal.telaAtualizada = 0;
        mensais->GerarXML();
        EXPECT_EQ(textosCanal().count("Cancelar?"), c.modo == Erro ? 0 : 1);
        EXPECT_EQ(descritor(), descritorAntes);
        EXPECT_EQ(trava(1), travaAntes);
        if (c.modo != Depois) {
            EXPECT_EQ(canal.linhas.back().nome, "CONTAS-CORRENTES.XML");
            EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
        }
        EXPECT_EQ(canal.legenda(), QString());
        if (c.modo == Erro) {
            EXPECT_EQ(textosCanal().last(),
                      "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!");
            EXPECT_EQ(canal.log, QStringList{"ERRO: falha de dados"});
            EXPECT_NE(le(cadastros()), registros);
            EXPECT_TRUE(QFile::exists(balancete()));
            for (const QString& doc : {cadastros(), balancete()}) {
                SCOPED_TRACE(doc.toStdString());
                const std::vector<int> e = estados(doc);
                ASSERT_FALSE(e.empty());
                EXPECT_EQ(e, std::vector<int>(e.size(), eslConcluida));
            }
            EXPECT_EQ(canal.aba, int(abaErros));
            continue;
        }
        EXPECT_EQ(textosCanal().last(), kCancelada) << textosCanal().join("\n").toStdString();
        EXPECT_EQ(le(cadastros()), registros);
        EXPECT_FALSE(QFile::exists(balancete()));
        for (const QString& doc : {cadastros(), balancete()}) {
            SCOPED_TRACE(doc.toStdString());
            const std::vector<int> e = estados(doc);
            ASSERT_FALSE(e.empty());
            EXPECT_EQ(e, std::vector<int>(e.size(), eslDesfeita));
        }
        EXPECT_TRUE(canal.log.contains("O arquivo anterior \"" + QDir::toNativeSeparators(cadastros()) +
                                       "\" foi restaurado."))
            << canal.log.join("\n").toStdString();
        EXPECT_TRUE(canal.log.contains("O arquivo \"" + QDir::toNativeSeparators(balancete()) +
                                       "\" gravado por esta geração foi removido."));
        EXPECT_EQ(canal.log.first(),
                  c.modo == Durante ? LinhaCancelamento("CONTAS-CORRENTES.XML") : LinhaCancelamento({}));
        EXPECT_EQ(canal.log.size(), 3) << canal.log.join("\n").toStdString();
        EXPECT_EQ(canal.aba, int(abaArquivos));
        // The put-back's progress: the document bar reaches its end, the screen painted on the way.
        EXPECT_GT(canal.telaAtualizada, 0);
        ASSERT_FALSE(canal.passos.empty());
    }
}

// An error that stops the run outright after its first saves, in a later phase or in the run's closing
// steps, still puts everything back; the log says why, then what went back.
TEST_F(CancelamentoRodada, AnErrorAfterTheFirstSavePutsEverythingBack) {
    const struct {
        const char* nome;
        std::function<void()> prepara;
    } casos[] = {
        {"out of a later phase",
         [] { FasesMensais().contasCorrentes = [](TdmMensais&) { throw TErroZeltra("falha inesperada"); }; }},
        {"out of the closing steps",
         [this] {
             // A cancel after the last save is asked at the end; the dialog itself fails.
             FasesMensais().contasCorrentes = [](TdmMensais& m) { m.PedeCancelamento(); };
             canal.aoMostrarMensagem = [](const TPedidoMensagem& p) {
                 if (p.texto == "Cancelar?")
                     throw TErroZeltra("falha inesperada");
             };
         }},
    };
    marco(true);
    mensais->GerarXML();
    ASSERT_EQ(textosCanal().last(), kSucesso);
    const QByteArray registros = le(cadastros());
    const QByteArray anterior = le(balancete());
    const QStringList descritorAntes = descritor();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        diaSeguinte();
        marco(true);
        mensais->escolhas.contaCorrente = true;
        c.prepara();
        EXPECT_THROW(mensais->GerarXML(), TErroZeltra);
        canal.aoMostrarMensagem = nullptr;
        EXPECT_EQ(le(cadastros()), registros);
        EXPECT_EQ(le(balancete()), anterior);
        EXPECT_EQ(descritor(), descritorAntes);
        ASSERT_EQ(canal.log.size(), 3) << canal.log.join("\n").toStdString();
        EXPECT_EQ(canal.log[0], "ERRO: falha inesperada");
        EXPECT_EQ(canal.log.filter("foi restaurado.").size(), 2);
        EXPECT_FALSE(dm->Conexao.emTransacao());
    }
}

// Every way out whose put-back fails too says so in its box, and the log is shown: an error, one of no
// known kind, and bookkeeping the database refuses.
TEST_F(CancelamentoRodada, AWayOutWhosePutBackFailsSaysSoInItsBoxAndShowsTheLog) {
    const QString nemTudo = QStringLiteral("A geração não foi concluída e nem tudo pôde ser restaurado: "
                                           "verifique os erros encontrados na aba \"Log Erros\"!");
    executa("CREATE EXCEPTION RECUSA_TESTE 'gravação recusada pelo banco'");
    enum Saida { Erro, ErroDesconhecido, Descritor };
    const struct {
        const char* nome;
        Saida saida;
        QString caixa; // the error's box, or the run's last box
    } casos[] = {
        {"an error", Erro, "falha inesperada\r\r" + nemTudo},
        {"an error of no known kind", ErroDesconhecido,
         "A geração foi interrompida por um erro inesperado.\r\r" + nemTudo},
        {"refused bookkeeping", Descritor, "Erro ao Gravar a Tabela Descritor!\r\r" + nemTudo},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        DefineRelogio([] { return QDateTime(QDate(2025, 2, 3), QTime(10, 0)); });
        QDir(balancete()).removeRecursively();
        QFile::remove(balancete());
        executa("DELETE FROM DESCRITOR");
        marco(true);
        mensais->escolhas.contaCorrente = false;
        mensais->GerarXML();
        ASSERT_EQ(textosCanal().last(), kSucesso);
        const QByteArray anterior = le(balancete());
        diaSeguinte();
        marco(true);
        mensais->escolhas.contaCorrente = true;
        // The trial balance, written again, has a folder put in its place before the run ends.
        FasesMensais().contasCorrentes = [this, &c](TdmMensais&) {
            ASSERT_TRUE(QFile::remove(balancete()));
            ASSERT_TRUE(QDir().mkpath(balancete()));
            if (c.saida == Erro)
                throw TErroZeltra("falha inesperada");
            if (c.saida == ErroDesconhecido)
                throw 42;
        };
        if (c.saida == Descritor)
            executa(
                "CREATE TRIGGER RECUSA_TESTE FOR DESCRITOR BEFORE INSERT AS BEGIN EXCEPTION RECUSA_TESTE; "
                "END");
        canal.roteiro.responde(mrNo); // "Deseja recalcular o balancete?"
        QString caixa;
        try {
            mensais->GerarXML();
            caixa = textosCanal().last();
        } catch (const TErroZeltra& e) {
            caixa = e.mensagem();
        } catch (...) {
            caixa = "an exception that tells nothing";
        }
        if (c.saida == Descritor)
            executa("DROP TRIGGER RECUSA_TESTE");
        EXPECT_EQ(caixa, c.caixa);
        EXPECT_EQ(canal.aba, int(abaErros));
        EXPECT_EQ(le(balancete() + ".anterior"), anterior);
        EXPECT_EQ(canal.log.filter("não pôde ser restaurado").size(), 1)
            << canal.log.join("\n").toStdString();
        EXPECT_FALSE(dm->Conexao.emTransacao());
        QFile::remove(balancete() + ".anterior");
    }
}

// A put-back that fails (a folder stands in the trial balance's place) keeps the earlier bytes beside the
// document and names them; the rest goes back, while the trial balance keeps its recalculated balance and
// its log row, which tell of the file that stayed; the closing box says not everything came back and the
// log is shown.
TEST_F(CancelamentoRodada, AFailedPutBackKeepsTheEarlierBytesAndSaysSo) {
    marco(true);
    mensais->GerarXML();
    ASSERT_EQ(textosCanal().last(), kSucesso);
    const QByteArray registros = le(cadastros());
    const QByteArray anterior = le(balancete());
    const int logs = conta("SELECT COUNT(*) FROM PCASP_LOG WHERE TIPO_LANC = 'XML_CONTABIL'");
    const QString chaves = "SELECT LIST(PK_CONPLA_TCE_MES) FROM CONPLA_TCE_MES WHERE MES = 3";
    const QString calculado = valor(chaves).toString();

    diaSeguinte();
    marco(true);
    mensais->escolhas.contaCorrente = true;
    FasesMensais().contasCorrentes = [this, anterior](TdmMensais& m) {
        // The folder stops taking the trial balance once it is saved.
        ASSERT_NE(le(balancete()), anterior);
        ASSERT_TRUE(QFile::remove(balancete()));
        ASSERT_TRUE(QDir().mkpath(balancete()));
        m.PedeCancelamento();
        m.CONTINUA();
    };
    canal.roteiro.responde(mrYes); // "Deseja recalcular o balancete?"
    canal.roteiro.responde(mrYes); // "Cancelar?"
    mensais->GerarXML();
    EXPECT_EQ(textosCanal().last(), kNemTudo) << textosCanal().join("\n").toStdString();
    EXPECT_EQ(canal.aba, int(abaErros));
    EXPECT_EQ(le(cadastros()), registros);
    const QString guardado = balancete() + ".anterior";
    EXPECT_EQ(le(guardado), anterior);
    const QStringList erros = canal.log.filter("não pôde ser restaurado");
    ASSERT_EQ(erros.size(), 1) << canal.log.join("\n").toStdString();
    EXPECT_TRUE(erros[0].startsWith("ERRO: O arquivo anterior \"" + QDir::toNativeSeparators(balancete())));
    EXPECT_TRUE(erros[0].contains("\"" + QDir::toNativeSeparators(guardado) + "\""))
        << erros[0].toStdString();
    EXPECT_TRUE(erros[0].contains("Os registros do banco de dados gravados com ele foram mantidos."));
    // The log row and the recalculated balance stay with the file that stayed.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PCASP_LOG WHERE TIPO_LANC = 'XML_CONTABIL'"), logs + 1);
    EXPECT_NE(valor(chaves).toString(), calculado);
    const std::vector<int> e = estados(balancete());
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e, std::vector<int>(e.size(), eslFalhou));
    EXPECT_EQ(estados(cadastros()), std::vector<int>(estados(cadastros()).size(), eslDesfeita));
}

// Bookkeeping the database refuses, a row or the commit, logs the database's reason and takes back what
// the run wrote; the line that says so comes after the put-back, and says what it did.
TEST_F(CancelamentoRodada, RefusedBookkeepingLogsTheReasonAndPutsEverythingBack) {
    executa("CREATE EXCEPTION RECUSA_TESTE 'gravação recusada pelo banco'");
    const struct {
        const char* nome;
        const char* gatilho;
    } casos[] = {
        {"a row refused",
         "CREATE TRIGGER RECUSA_TESTE FOR DESCRITOR BEFORE INSERT AS BEGIN EXCEPTION RECUSA_TESTE; END"},
        {"the commit refused",
         "CREATE TRIGGER RECUSA_TESTE ACTIVE ON TRANSACTION COMMIT AS BEGIN IF (EXISTS(SELECT 1 FROM "
         "DESCRITOR WHERE MES = '03')) THEN EXCEPTION RECUSA_TESTE; END"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM DESCRITOR");
        for (const QString& f : QDir(saida.path()).entryList(QDir::Files))
            QFile::remove(QDir(saida.path()).filePath(f));
        executa(c.gatilho);
        marco(true);
        mensais->GerarXML();
        executa("DROP TRIGGER RECUSA_TESTE");
        EXPECT_EQ(textosCanal().last(), "Erro ao Gravar a Tabela Descritor!");
        EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR"), 0);
        EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), QStringList());
        EXPECT_FALSE(dm->Conexao.emTransacao());
        const QStringList motivo = canal.log.filter("gravação recusada pelo banco");
        ASSERT_FALSE(motivo.isEmpty()) << canal.log.join("\n").toStdString();
        EXPECT_TRUE(motivo[0].startsWith("ERRO: Tabela Descritor da entidade 1, mês 03"));
        EXPECT_EQ(canal.log.last(),
                  "ERRO: A tabela Descritor não foi gravada: os arquivos e os registros desta geração "
                  "voltaram ao que eram.");
        EXPECT_EQ(canal.log.filter("gravado por esta geração foi removido.").size(), 2);
    }
}

// A save the output folder refuses names that folder and does not send the user to the collector, who
// cannot be its cause.
TEST_F(CancelamentoRodada, ASaveFailureNamesItsFolderAndAdvisesTheCollectorOnlyWhereItCanBeTheCause) {
    const QString aviso = AvisoColetor();
    const struct {
        const char* nome;
        std::function<void()> prepara;
        QString pasta; // named in the box and the log
        bool coletor;
    } casos[] = {
        {"a folder that refuses files",
         [&] {
             QFile ini(programa.path() + "/ZELTRA.INI");
             ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
             ini.write("[98765432/0001-98]\r\nDIR2024=/proc/"
                       "\r\nSIAFI_CODIGO=123456789012345678901234567894321\r\n");
         },
         QStringLiteral("/proc"), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        escolhe(1, "JANEIRO");
        canal.roteiro.limpa();
        canal.log.clear();
        mensais->GerarXML();
        const QStringList erros = canal.log.filter("Não foi possível gravar o arquivo");
        ASSERT_EQ(erros.size(), 1) << canal.log.join("\n").toStdString();
        EXPECT_TRUE(erros[0].contains("a pasta \"" + QDir::toNativeSeparators(c.pasta) + "\""))
            << erros[0].toStdString();
        const QStringList caixa = textosCanal().filter("Não foi possível gravar o arquivo");
        ASSERT_EQ(caixa.size(), 1);
        EXPECT_EQ(caixa[0].contains(aviso), c.coletor) << caixa[0].toStdString();
    }
}

} // namespace
