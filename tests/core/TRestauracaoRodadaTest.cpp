// The run's ledger: what a put-back does to each file and to the database changes that went with it,
// a put-back that fails keeping the earlier bytes under a name it tells, and the rows of a table kept on
// disk and put back with their keys.
#include "core/TRestauracaoRodada.h"
#include "core/Configuracao.h"
#include "core/ICanalRodada.h"
#include "core/TConsulta.h"
#include "core/TRegistrosAnteriores.h"
#include "core/TValor.h"
#include "tests/support/BancoTeste.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// The rows' states and the log lines a put-back shows.
class CanalTeste : public ICanalRodada {
public:
    void processaMensagens() override {}
    void defineEstadoLinha(int linha, int estado) override { estados[linha] = estado; }
    void adicionaLinhaLog(const QString& texto) override { log << texto; }
    void zeraBarras() override {}
    std::map<int, int> estados;
    QStringList log;
};

class Restauracao : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_TRUE(usuario.isValid());
        DefinePastaUsuario(usuario.path());
        conexao.setParametros(banco.parametros());
        conexao.executa("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)");
    }
    void TearDown() override { DefinePastaUsuario({}); }
    QString caminho(const QString& nome) const { return QDir(pasta.path()).filePath(nome); }
    static bool escreve(const QString& arquivo, const QByteArray& bytes) {
        QFile f(arquivo);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }
    static QByteArray le(const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void insere(int id) {
        TConsulta q(conexao, "INSERT INTO T (ID) VALUES (:ID)");
        q.setParam("ID", id);
        q.executa();
    }
    QString ids() {
        TConsulta q(conexao, "SELECT LIST(ID, ',') FROM (SELECT ID FROM T ORDER BY ID)");
        q.abre();
        return q.valor(0).toString();
    }
    // The run's save of `arquivo`: read before, given to the ledger once written.
    static void grava(TRestauracaoRodada& livro, const QString& arquivo, const QByteArray& bytes,
                      const std::vector<int>& linhas = {}) {
        auto anterior = livro.Preserva(arquivo);
        ASSERT_TRUE(escreve(arquivo, bytes));
        livro.Registra(std::move(anterior), linhas);
    }
    // The output folder holds only these names (nothing the put-back set aside stays behind).
    QStringList nomes() const {
        return QDir(pasta.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }
    // What takes back the row the run inserted.
    static std::function<void(TConexao&)> apaga(int id) {
        return [id](TConexao& c) {
            TConsulta q(c, "DELETE FROM T WHERE ID = :ID");
            q.setParam("ID", id);
            q.executa();
        };
    }

    QTemporaryDir pasta, usuario;
    BancoTeste banco;
    TConexao conexao{"teste"};
};

// Each way a file comes out of a put-back: its log line, its rows' state, and where the earlier bytes
// are when it could not be put back.
TEST_F(Restauracao, EachFileIsPutBackOrItsEarlierBytesAreKeptAndNamed) {
    struct Caso {
        const char* nome;
        bool existia;
        std::function<void(Restauracao&, const QString&)> estraga; // after the run's save
        bool ok;
        const char* linha;
        QString guardado; // where the earlier bytes end, relative to the output folder or the user's one
    };
    const auto pastaNoLugar = [](Restauracao&, const QString& a) {
        QFile::remove(a);
        QDir().mkpath(a);
    };
    const Caso casos[] = {
        {"an earlier file comes back", true, {}, true, "foi restaurado", {}},
        {"a new file goes", false, {}, true, "foi removido", {}},
        {"a folder in the file's place keeps the earlier bytes beside it", true, pastaNoLugar, false,
         "não pôde ser restaurado", "saida/DOC.XML.anterior"},
        {"a kept copy never replaces an earlier one", true,
         [&](Restauracao& t, const QString& a) {
             ASSERT_TRUE(escreve(a + ".anterior", "cópia de outro dia"));
             pastaNoLugar(t, a);
         },
         false, "não pôde ser restaurado", "saida/DOC.XML.anterior-2"},
        {"a folder that refuses keeps them in the user's folder", true,
         [](Restauracao& t, const QString& a) {
             // The output folder is gone and a file stands where it was.
             const QString saida = QFileInfo(a).absolutePath();
             ASSERT_TRUE(QDir(saida).removeRecursively());
             ASSERT_TRUE(escreve(saida, "não é pasta"));
             Q_UNUSED(t);
         },
         false, "não pôde ser restaurado", "usuario/DOC.XML.anterior"},
        {"a new file that cannot be removed", false, pastaNoLugar, false, "não pôde ser removido", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString saida = caminho("saida");
        QFile::remove(saida);
        QDir(saida).removeRecursively();
        QDir(usuario.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(saida));
        ASSERT_TRUE(QDir().mkpath(usuario.path()));
        const QString arquivo = QDir(saida).filePath("DOC.XML");
        if (c.existia) {
            ASSERT_TRUE(escreve(arquivo, "antes"));
        }
        TRestauracaoRodada livro;
        grava(livro, arquivo, "depois", {2, 3});
        if (c.estraga)
            c.estraga(*this, arquivo);
        CanalTeste canal;
        const std::vector<TDesfeito> feitos = livro.Restaura(conexao);
        EXPECT_EQ(MostraRestauracao(canal, feitos), c.ok);
        ASSERT_EQ(feitos.size(), 1u);
        const TDesfeito& d = feitos[0];
        EXPECT_EQ(d.ok, c.ok);
        EXPECT_TRUE(d.texto.contains(QDir::toNativeSeparators(arquivo))) << d.texto.toStdString();
        EXPECT_TRUE(d.texto.contains(QString::fromUtf8(c.linha))) << d.texto.toStdString();
        EXPECT_EQ(d.texto.startsWith("ERRO: "), !c.ok);
        EXPECT_EQ(canal.log, QStringList{d.texto});
        const int estado = c.ok ? eslDesfeita : eslFalhou;
        EXPECT_EQ(canal.estados, (std::map<int, int>{{2, estado}, {3, estado}}));
        if (c.ok) {
            EXPECT_EQ(le(arquivo), c.existia ? QByteArray("antes") : QByteArray());
            EXPECT_EQ(QFileInfo::exists(arquivo), c.existia);
            EXPECT_EQ(QDir(saida).entryList(QDir::Files | QDir::Hidden),
                      c.existia ? QStringList{"DOC.XML"} : QStringList());
        }
        if (!c.guardado.isEmpty()) {
            const QString guardado = c.guardado.startsWith("usuario/")
                                         ? QDir(usuario.path()).filePath(c.guardado.mid(8))
                                         : caminho(c.guardado);
            EXPECT_EQ(d.guardado, guardado);
            EXPECT_EQ(le(guardado), "antes");
            EXPECT_TRUE(d.texto.contains(QDir::toNativeSeparators(guardado))) << d.texto.toStdString();
        } else {
            EXPECT_EQ(d.guardado, QString());
        }
        EXPECT_TRUE(livro.vazia());
    }
}

// The database changes go back, last first, except those of a file that stayed as the run wrote it:
// that file and its rows still agree, and its line says so; also when that file was tried on its own first.
TEST_F(Restauracao, AFileThatCannotBePutBackKeepsItsDatabaseChanges) {
    for (const bool sozinho : {false, true}) {
        SCOPED_TRACE(sozinho ? "tried on its own first" : "put back with the rest");
        conexao.executa("DELETE FROM T");
        const QString mantido = caminho("MANTIDO.XML");
        const QString restaurado = caminho("RESTAURADO.XML");
        QDir(mantido).removeRecursively();
        ASSERT_TRUE(escreve(mantido, "antes"));
        TRestauracaoRodada livro;
        for (const QString& a : {mantido, restaurado})
            grava(livro, a, "depois");
        for (int id : {1, 2, 3})
            insere(id);
        livro.GuardaDesfazer(apaga(1), mantido);
        livro.GuardaDesfazer(apaga(2), restaurado);
        livro.GuardaDesfazer(apaga(3));
        QFile::remove(mantido);
        ASSERT_TRUE(QDir().mkpath(mantido));

        std::vector<TDesfeito> feitos;
        if (sozinho) {
            feitos.push_back(livro.RestauraArquivo(mantido));
            EXPECT_FALSE(feitos.back().ok);
        }
        for (const TDesfeito& d : livro.Restaura(conexao))
            feitos.push_back(d);
        EXPECT_EQ(ids(), "1");
        ASSERT_EQ(feitos.size(), 2u);
        for (const TDesfeito& d : feitos) {
            SCOPED_TRACE(d.texto.toStdString());
            EXPECT_EQ(d.ok, d.arquivo == restaurado);
            if (!sozinho) {
                EXPECT_EQ(d.texto.contains("Os registros do banco de dados gravados com ele foram mantidos."),
                          d.arquivo == mantido);
            }
        }
        EXPECT_FALSE(QFileInfo::exists(restaurado));
        EXPECT_FALSE(conexao.emTransacao());
    }
}

// Database changes that cannot be undone are one line of their own, and every file stays as the run wrote
// it, so that files and database still agree; an earlier file's bytes are kept under a name the line tells.
TEST_F(Restauracao, DatabaseChangesThatCannotBeUndoneKeepTheFilesAsWritten) {
    const QString anterior = caminho("ANTERIOR.XML");
    const QString novo = caminho("NOVO.XML");
    const QString removido = caminho("REMOVIDO.XML");
    ASSERT_TRUE(escreve(anterior, "antes"));
    ASSERT_TRUE(escreve(removido, "removido antes"));
    TRestauracaoRodada livro;
    grava(livro, anterior, "depois", {1});
    grava(livro, novo, "novo", {2});
    {
        auto antes = livro.Preserva(removido);
        ASSERT_TRUE(QFile::remove(removido));
        livro.Registra(std::move(antes), {3});
    }
    insere(1);
    livro.GuardaDesfazer(apaga(1), novo);
    livro.GuardaDesfazer([](TConexao& c) { c.executa("DELETE FROM TABELA_QUE_NAO_EXISTE"); });
    CanalTeste canal;
    EXPECT_FALSE(MostraRestauracao(canal, livro.Restaura(conexao)));
    EXPECT_EQ(le(anterior), "depois");
    EXPECT_EQ(le(novo), "novo");
    EXPECT_FALSE(QFileInfo::exists(removido));
    EXPECT_EQ(le(removido + ".anterior"), "removido antes");
    EXPECT_EQ(ids(), "1") << "one transaction: nothing of it stays half done";
    // A file the run removed is told as removed, with where its bytes are, never as written.
    const QStringList doRemovido = canal.log.filter(QDir::toNativeSeparators(removido) + "\"");
    ASSERT_EQ(doRemovido.size(), 1) << canal.log.join("\n").toStdString();
    EXPECT_TRUE(doRemovido[0].contains("que esta geração removeu, não foi restaurado"))
        << doRemovido[0].toStdString();
    EXPECT_FALSE(doRemovido[0].contains("como esta geração o gravou")) << doRemovido[0].toStdString();
    EXPECT_TRUE(doRemovido[0].contains(QDir::toNativeSeparators(removido + ".anterior")))
        << doRemovido[0].toStdString();
    canal.log.removeAll(doRemovido[0]);
    canal.estados.erase(3);
    ASSERT_EQ(canal.log.size(), 3);
    EXPECT_TRUE(
        canal.log[0].startsWith("ERRO: Os registros gravados por esta geração não puderam ser desfeitos"))
        << canal.log[0].toStdString();
    const QString guardado = caminho("ANTERIOR.XML.anterior");
    EXPECT_EQ(le(guardado), "antes");
    EXPECT_TRUE(canal.log.filter(QDir::toNativeSeparators(guardado)).size() == 1)
        << canal.log.join("\n").toStdString();
    EXPECT_EQ(canal.estados, (std::map<int, int>{{1, eslFalhou}, {2, eslFalhou}}));
    EXPECT_EQ(nomes(),
              (QStringList{"ANTERIOR.XML", "ANTERIOR.XML.anterior", "NOVO.XML", "REMOVIDO.XML.anterior"}));
    EXPECT_FALSE(conexao.emTransacao());
}

// A save that fails never reaches the ledger: a later put-back claims nothing of its file, and the database
// changes made for it go back at once, alone, with a line that says so; changes that cannot go back stay for
// the run's put-back.
TEST_F(Restauracao, AFileThatWasNotSavedLeavesNoEntryAndTakesItsChangesBackAtOnce) {
    const QString salvo = caminho("SALVO.XML");
    const QString falhou = caminho("FALHOU.XML");
    TRestauracaoRodada livro;
    grava(livro, salvo, "novo", {1});
    { auto descartado = livro.Preserva(falhou); } // the writer refused the file
    for (int id : {1, 2, 3})
        insere(id);
    livro.GuardaDesfazer(apaga(1), salvo);
    livro.GuardaDesfazer(apaga(2), falhou);
    livro.GuardaDesfazer(apaga(3), falhou);

    const TDesfeito agora = livro.DesfazRegistros(conexao, falhou);
    EXPECT_TRUE(agora.ok);
    EXPECT_EQ(agora.texto.toStdString(),
              ("Os registros do banco de dados gravados para o arquivo \"" +
               QDir::toNativeSeparators(falhou) + "\", que não foi gravado, voltaram ao que eram.")
                  .toStdString());
    EXPECT_EQ(ids(), "1");
    EXPECT_TRUE(livro.DesfazRegistros(conexao, falhou).texto.isEmpty()) << "nothing is undone twice";

    CanalTeste canal;
    EXPECT_TRUE(MostraRestauracao(canal, livro.Restaura(conexao)));
    EXPECT_EQ(canal.log.filter(QDir::toNativeSeparators(falhou)).size(), 0)
        << canal.log.join("\n").toStdString();
    EXPECT_FALSE(QFileInfo::exists(salvo));
    EXPECT_EQ(ids(), "");

    // Changes that cannot go back now stay for the run's put-back.
    TRestauracaoRodada outro;
    insere(4);
    outro.GuardaDesfazer(apaga(4), falhou);
    outro.GuardaDesfazer([](TConexao& c) { c.executa("DELETE FROM TABELA_QUE_NAO_EXISTE"); }, falhou);
    const TDesfeito recusado = outro.DesfazRegistros(conexao, falhou);
    EXPECT_FALSE(recusado.ok);
    EXPECT_TRUE(recusado.texto.startsWith("ERRO: ")) << recusado.texto.toStdString();
    EXPECT_FALSE(outro.vazia());
    EXPECT_EQ(ids(), "4");
    EXPECT_FALSE(conexao.emTransacao());
}

// A run that ends with findings keeps the files it wrote and removed, each with its database changes; the
// changes of a file that was not saved, left there because its own undo failed, go back now. Nothing is
// left to put back afterwards.
TEST_F(Restauracao, KeepingTheRunTakesBackOnlyWhatWentWithAFileNotWritten) {
    const QString salvo = caminho("SALVO.XML");
    const QString removido = caminho("REMOVIDO.XML");
    const QString falhou = caminho("FALHOU.XML");
    ASSERT_TRUE(escreve(removido, "antes"));
    TRestauracaoRodada livro;
    grava(livro, salvo, "novo", {1});
    {
        auto anterior = livro.Preserva(removido);
        ASSERT_TRUE(QFile::remove(removido));
        livro.Registra(std::move(anterior));
    }
    for (int id : {1, 2, 3, 4})
        insere(id);
    livro.GuardaDesfazer(apaga(1), salvo);
    livro.GuardaDesfazer(apaga(2), removido);
    livro.GuardaDesfazer(apaga(3), falhou);
    livro.GuardaDesfazer(apaga(4));

    std::vector<std::pair<qint64, qint64>> passos;
    CanalTeste canal;
    EXPECT_TRUE(MostraRestauracao(canal, livro.Conserva(conexao, [&](qint64 feitos, qint64 total) {
        passos.emplace_back(feitos, total);
    })));
    EXPECT_EQ(ids(), "1,2,4");
    EXPECT_EQ(le(salvo), "novo");
    EXPECT_FALSE(QFileInfo::exists(removido));
    EXPECT_EQ(canal.log, QStringList{"Os registros do banco de dados gravados para o arquivo \"" +
                                     QDir::toNativeSeparators(falhou) +
                                     "\", que não foi gravado, voltaram ao "
                                     "que eram."});
    EXPECT_TRUE(canal.estados.empty()) << "the rows of the files kept keep their state";
    ASSERT_FALSE(passos.empty());
    EXPECT_EQ(passos.back().first, passos.back().second);
    EXPECT_TRUE(livro.vazia());
    EXPECT_TRUE(livro.Restaura(conexao).empty()) << "nothing is left to put back";
    EXPECT_EQ(ids(), "1,2,4");

    // Changes that cannot go back are said to stay, not to wait for a later put-back.
    TRestauracaoRodada outro;
    outro.GuardaDesfazer([](TConexao& c) { c.executa("DELETE FROM TABELA_QUE_NAO_EXISTE"); }, falhou);
    const std::vector<TDesfeito> recusado = outro.Conserva(conexao);
    ASSERT_EQ(recusado.size(), 1u);
    EXPECT_FALSE(recusado[0].ok);
    EXPECT_TRUE(recusado[0].texto.startsWith("ERRO: ")) << recusado[0].texto.toStdString();
    EXPECT_FALSE(recusado[0].texto.contains("agora")) << recusado[0].texto.toStdString();
    EXPECT_TRUE(outro.vazia());
    EXPECT_FALSE(conexao.emTransacao());
}

// A process may end at any moment of a put-back: at each of its steps every document stands under its own
// name, as the run wrote it while the database still holds the run's changes, as it was before once they
// are undone; a file the run created is never missing before its changes are undone.
TEST_F(Restauracao, AtEveryStepOfAPutBackEachDocumentStandsUnderItsName) {
    const QString anterior = caminho("ANTERIOR.XML");
    const QString novo = caminho("NOVO.XML");
    ASSERT_TRUE(escreve(anterior, "antes"));
    TRestauracaoRodada livro;
    grava(livro, anterior, "depois");
    grava(livro, novo, "novo");
    insere(1);
    int vistos = 0;
    const auto confere = [&](const char* quando) {
        SCOPED_TRACE(quando);
        ++vistos;
        if (ids() == "1") { // the run's changes still stand
            EXPECT_EQ(le(anterior), "depois");
            EXPECT_EQ(le(novo), "novo");
        } else {
            EXPECT_TRUE(le(anterior) == "depois" || le(anterior) == "antes");
        }
        EXPECT_TRUE(QFileInfo(anterior).isFile());
        EXPECT_EQ(nomes().filter(".desfeito"), QStringList());
    };
    livro.GuardaDesfazer(
        [&](TConexao& c) {
            confere("inside the database step");
            apaga(1)(c);
        },
        novo);
    livro.Restaura(conexao, [&](qint64, qint64) { confere("at a step of the progress"); });
    EXPECT_GT(vistos, 2);
    EXPECT_EQ(le(anterior), "antes");
    EXPECT_FALSE(QFileInfo::exists(novo));
    EXPECT_EQ(nomes(), QStringList{"ANTERIOR.XML"});
}

// What a put-back ended midway left aside goes back under its name where nothing stands there, the newest
// first, each with a line; one whose name holds a file again stays where it is.
TEST_F(Restauracao, DocumentsLeftAsideByAnEndedPutBackGoBackUnderTheirNames) {
    ASSERT_TRUE(escreve(caminho("A.XML.desfeito"), "a da geração"));
    ASSERT_TRUE(escreve(caminho("B.XML.desfeito"), "b antigo"));
    ASSERT_TRUE(escreve(caminho("B.XML.desfeito-2"), "b novo"));
    QFile antigo(caminho("B.XML.desfeito"));
    ASSERT_TRUE(antigo.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        antigo.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    antigo.close();
    ASSERT_TRUE(escreve(caminho("C.XML"), "c em uso"));
    ASSERT_TRUE(escreve(caminho("C.XML.desfeito"), "c afastado"));
    ASSERT_TRUE(escreve(caminho("D.XML.desfeitos"), "outro nome"));

    const QStringList linhas = RecuperaAfastados(pasta.path());
    EXPECT_EQ(le(caminho("A.XML")), "a da geração");
    EXPECT_EQ(le(caminho("B.XML")), "b novo");
    EXPECT_EQ(le(caminho("C.XML")), "c em uso");
    EXPECT_EQ(nomes(), (QStringList{"A.XML", "B.XML", "B.XML.desfeito", "C.XML", "C.XML.desfeito",
                                    "D.XML.desfeitos"}));
    ASSERT_EQ(linhas.size(), 2) << linhas.join("\n").toStdString();
    for (const char* nome : {"A.XML", "B.XML"})
        EXPECT_EQ(linhas.filter(QDir::toNativeSeparators(caminho(nome)) + "\", deixado como").size(), 1)
            << linhas.join("\n").toStdString();
    EXPECT_TRUE(RecuperaAfastados(pasta.path()).isEmpty()) << "told once";
}

// A row that had already failed keeps its state; the others show the put-back. The progress goes up to its
// total, the kept rows of a table counted one by one.
TEST_F(Restauracao, FailedRowsStayFailedAndProgressReachesItsTotal) {
    struct CanalComEstados : CanalTeste {
        int estadoLinha(int linha) const override {
            const auto it = estados.find(linha);
            return it == estados.end() ? -1 : it->second;
        }
    } canal;
    canal.estados = {{1, eslConcluida}, {2, eslFalhou}};
    for (int id = 10; id < 15; ++id)
        insere(id);
    TRestauracaoRodada livro;
    grava(livro, caminho("DOC.XML"), "novo", {1, 2});
    livro.GuardaRegistros(std::make_shared<TRegistrosAnteriores>(
        TRegistrosAnteriores::Le(conexao, "T", "ID >= :MIN", {{"MIN", 10}})));
    conexao.executa("DELETE FROM T");
    std::vector<std::pair<qint64, qint64>> passos;
    EXPECT_TRUE(MostraRestauracao(canal, livro.Restaura(conexao, [&](qint64 feitos, qint64 total) {
        passos.emplace_back(feitos, total);
    })));
    EXPECT_EQ(canal.estados, (std::map<int, int>{{1, eslDesfeita}, {2, eslFalhou}}));
    EXPECT_EQ(ids(), "10,11,12,13,14");
    ASSERT_FALSE(passos.empty());
    EXPECT_EQ(passos.front().first, 0);
    EXPECT_EQ(passos.back().first, passos.back().second);
    for (size_t i = 1; i < passos.size(); ++i)
        EXPECT_LE(passos[i - 1].first, passos[i].first);
}

// Rows kept on disk come back with their keys and every value as it was: amounts exactly, nulls, dates
// and texts; rows added meanwhile under the condition go, others stay.
TEST_F(Restauracao, RowsComeBackWithTheirKeysAndValues) {
    conexao.executa("CREATE TABLE R (ID INTEGER NOT NULL PRIMARY KEY, MES CHAR(2), VALOR NUMERIC(15,2), "
                    "TEXTO VARCHAR(20), DATA DATE, GRANDE NUMERIC(18,4))");
    conexao.executa("INSERT INTO R VALUES (7, '01', 1234.56, 'Ação', '2024-01-31', 12345678901234.5678)");
    conexao.executa("INSERT INTO R VALUES (9, '01', NULL, NULL, NULL, NULL)");
    conexao.executa("INSERT INTO R VALUES (11, '02', 1, 'outro mês', NULL, NULL)");
    const auto linhas = [&] {
        QStringList r;
        TConsulta q(conexao, "SELECT * FROM R ORDER BY ID");
        for (q.abre(); !q.eof(); q.proximo()) {
            QStringList l;
            for (const QVariant& v : q.linha())
                l << (v.isNull()                                      ? QStringLiteral("-")
                      : v.metaType() == QMetaType::fromType<TValor>() ? v.value<TValor>().texto(4)
                                                                      : v.toString());
            r << l.join('/');
        }
        return r;
    };
    const QStringList antes = linhas();
    TRegistrosAnteriores anteriores =
        TRegistrosAnteriores::Le(conexao, "R", "MES = :MES", {{"MES", "01"}, {"NAO_USADO", 1}});
    EXPECT_EQ(anteriores.quantidade(), 2);
    conexao.executa("DELETE FROM R WHERE MES = '01'");
    conexao.executa("INSERT INTO R VALUES (12, '01', 5, 'novo', NULL, NULL)");
    conexao.executa("UPDATE R SET TEXTO = 'mudou' WHERE ID = 11");
    anteriores.Restaura(conexao);
    QStringList esperado = antes;
    esperado[2].replace("outro mês", "mudou");
    EXPECT_EQ(linhas(), esperado);
    EXPECT_FALSE(conexao.emTransacao());
}

} // namespace
