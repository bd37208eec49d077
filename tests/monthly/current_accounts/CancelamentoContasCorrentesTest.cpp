// A cancelled rerun of a stored month leaves the month's current-account staging as it was stored, keys
// included, so the next month still compares its openings with what was sent: the demo's January is
// written and stored, one of its journal lines changes by 1.00, February reports the mismatch, and it still
// does after a January rerun that the user cancels half-way.
#include "core/Configuracao.h"
#include "core/Relogio.h"
#include "monthly/IFasesMensais.h"
#include "monthly/current_accounts/TContasCorrentes.h"
#include "tests/monthly/FixtureMensal.h"
#include "tests/monthly/current_accounts/DemoRodada.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class CancelamentoContasCorrentes : public FixtureMensal {
protected:
    void SetUp() override {
        FixtureMensal::SetUp();
        DefinePastaPrograma(programa.path());
        QDir(principal.pasta()).mkpath("DADOS");
        ASSERT_TRUE(
            EscreveZeltraIniDemo(programa.path(), 2024, saida.path(), "123456789012345678901234567894321"));
        DefineRelogio([] { return QDateTime(QDate(2025, 2, 3), QTime(10, 0)); });
        FasesMensais() = TFasesMensais{};
        TContasCorrentes::Registra(FasesMensais());
        // January's openings are not compared with the exercise before.
        executa("UPDATE CADCLI SET CONSIDERA_ANOANT = 'N'");
    }
    void TearDown() override {
        FasesMensais() = TFasesMensais{};
        DefineRelogio({});
        DefinePastaPrograma({});
        FixtureMensal::TearDown();
    }
    void gera(int mes, const QString& nome) {
        GeraContasCorrentesDemo(*mensais, canal, "1", mes, nome, "2024");
    }
    // Every staged row of the month, keys included.
    QStringList janeiro() {
        QStringList r;
        for (const char* tabela : {"ADP_CCR_DISPONIBILIDADE", "ADP_CCR_BANCARIO", "ADP_CCR_FORNECEDOR"}) {
            TConsulta q(dm->Conexao, QStringLiteral("SELECT * FROM %1 WHERE ENTIDADE_QORN = 1 AND MES = '01' "
                                                    "ORDER BY 1")
                                         .arg(QString::fromLatin1(tabela)));
            for (q.abre(); !q.eof(); q.proximo()) {
                QStringList l{QString::fromLatin1(tabela)};
                for (const QVariant& v : q.linha())
                    l << (v.isNull() ? QStringLiteral("-") : v.toString());
                r << l.join('/');
            }
        }
        return r;
    }
    QStringList divergencias() const { return canal.log.filter("DIFERENTE DO SALDO DO DIÁRIO"); }
    // January sent and stored, then one January line of an account with available funds raised by 1.00:
    // February reports the mismatches (returned), and January's staging as stored is kept in `armazenado`.
    QStringList janeiroArmazenado(QStringList& armazenado) {
        gera(1, "JANEIRO");
        EXPECT_EQ(canal.log, QStringList());
        EXPECT_EQ(textosCanal().last(), "Arquivos gerados com sucesso!");
        executa("UPDATE DESCRITOR SET ARMAZENADO = 'S' WHERE MES = '01'");
        const QVariant sequencia = valor(
            "SELECT FIRST 1 A.SEQUENCIA FROM CONDIA_TCE A INNER JOIN CONPLA_TCE C ON C.BALCO = A.BALCO WHERE "
            "C.ESPECIFIC LIKE '%(1)%' AND A.UG = 1 AND A.DEBIT > 0 AND A.DATAE BETWEEN '2024-01-01' AND "
            "'2024-01-31' ORDER BY A.SEQUENCIA");
        EXPECT_FALSE(sequencia.isNull());
        executa("UPDATE CONDIA_TCE SET DEBIT = DEBIT + 1 WHERE SEQUENCIA = :S", {{"S", sequencia}});
        gera(2, "FEVEREIRO");
        armazenado = janeiro();
        EXPECT_FALSE(armazenado.isEmpty());
        return divergencias();
    }
    QString arquivoJaneiro() const {
        return QDir(saida.path())
            .filePath(TContasCorrentes::NomeArquivo("BALANCETE-ISOLADO", "2024", 1, "JANEIRO"));
    }

    QTemporaryDir programa, saida;
};

TEST_F(CancelamentoContasCorrentes, FebruaryStillComparesWithTheStoredJanuaryAfterACancelledRerun) {
    QStringList armazenado;
    const QStringList antes = janeiroArmazenado(armazenado);
    ASSERT_FALSE(antes.isEmpty()) << canal.log.join("\n").toStdString();

    // The rerun of January is cancelled once a few kinds were staged again.
    canal.roteiro.limpa();
    canal.roteiro.responde(mrYes); // "Cancelar?"
    mensageiro.responde(mrYes);    // "O Mês selecionado esta com o zeltra armazenado, deseja continuar?"
    canal.aoProcessarMensagens = [this, pedido = false]() mutable {
        if (!pedido && !canal.linhas.empty() && canal.linhas.back().descricao.startsWith("(5)")) {
            pedido = true;
            mensais->PedeCancelamento();
        }
    };
    gera(1, "JANEIRO");
    canal.aoProcessarMensagens = nullptr;
    EXPECT_EQ(textosCanal().count("Cancelar?"), 1);
    EXPECT_EQ(textosCanal().last(), "Operação cancelada pelo usuário!") << canal.log.join("\n").toStdString();
    EXPECT_EQ(janeiro(), armazenado);

    canal.roteiro.limpa();
    gera(2, "FEVEREIRO");
    EXPECT_EQ(divergencias(), antes);
    EXPECT_NE(textosCanal().last(), "Arquivos gerados com sucesso!");
}

// A January rerun whose file cannot be saved leaves the month's staging as stored, keys included, so
// February still compares its openings with the stored January: a writer refused from the start stages no
// kind, and a folder that goes away just before the save has the staged kinds taken back at once, with a
// line that says so. With a cancel after the failed save, the ledger claims nothing of the file that was
// never written, the cancel names no document and the file's rows stay failed.
TEST_F(CancelamentoContasCorrentes, FebruaryStillComparesWithTheStoredJanuaryAfterARerunWhoseSaveIsRefused) {
    QStringList armazenado;
    const QStringList antes = janeiroArmazenado(armazenado);
    ASSERT_FALSE(antes.isEmpty()) << canal.log.join("\n").toStdString();
    const QString arquivo = arquivoJaneiro();
    ASSERT_TRUE(QFile::remove(arquivo));
    // The folder goes (and the writer's temporary file with it) once the last part's kinds are staged.
    const auto pastaSome = [this] {
        canal.aoProcessarMensagens = [this, feito = false]() mutable {
            if (!feito && !canal.linhas.empty() && canal.linhas.back().descricao.startsWith("(3")) {
                feito = true;
                ASSERT_TRUE(QDir(saida.path()).removeRecursively());
            }
        };
    };
    const struct {
        const char* nome;
        bool desdeOInicio; // a folder in the file's place, else the output folder gone before the save
        bool cancela;      // a click on "Cancelar" during the failed save's box
    } casos[] = {{"a writer refused from the start", true, false},
                 {"the folder gone just before the save", false, false},
                 {"the folder gone, then a cancel", false, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(QDir().mkpath(saida.path()));
        if (c.desdeOInicio) {
            ASSERT_TRUE(QDir().mkpath(arquivo)); // nothing can be saved there
        } else {
            pastaSome();
        }
        canal.roteiro.limpa();
        canal.linhas.clear();
        mensageiro.responde(mrYes); // "O Mês selecionado esta com o zeltra armazenado, deseja continuar?"
        // What the screen showed when the failed save's box came: the undo's progress already painted.
        int pinturasNaCaixa = -1;
        QString legendaNaCaixa;
        canal.telaAtualizada = 0;
        canal.aoMostrarMensagem = [this, &c, &pinturasNaCaixa, &legendaNaCaixa](const TPedidoMensagem& p) {
            if (!p.texto.contains("Não foi possível gravar o arquivo"))
                return;
            pinturasNaCaixa = canal.telaAtualizada;
            legendaNaCaixa = canal.legenda();
            if (c.cancela)
                mensais->PedeCancelamento();
        };
        if (c.cancela) {
            canal.roteiro.responde(mrOk);  // the failed save's box
            canal.roteiro.responde(mrYes); // "Cancelar?"
        }
        gera(1, "JANEIRO");
        // The staging of a file that was never opened is none; one whose folder went is undone with its
        // progress shown, and no file is named above the bars.
        EXPECT_EQ(pinturasNaCaixa > 0, !c.desdeOInicio) << pinturasNaCaixa;
        EXPECT_EQ(legendaNaCaixa, QString());
        canal.aoMostrarMensagem = nullptr;
        canal.aoProcessarMensagens = nullptr;
        const QString nativo = QDir::toNativeSeparators(arquivo);
        const QStringList erros = canal.log.filter("Não foi possível gravar o arquivo");
        ASSERT_EQ(erros.size(), 1) << canal.log.join("\n").toStdString();
        EXPECT_TRUE(erros[0].contains(c.desdeOInicio
                                          ? QStringLiteral("há uma pasta com esse nome no lugar do arquivo")
                                          : "a pasta \"" + QDir::toNativeSeparators(saida.path()) +
                                                "\" não aceitou o arquivo ("))
            << erros[0].toStdString();
        EXPECT_EQ(canal.log.contains("Os registros do banco de dados gravados para o arquivo \"" + nativo +
                                     "\", que não foi gravado, voltaram ao que eram."),
                  !c.desdeOInicio)
            << canal.log.join("\n").toStdString();
        EXPECT_EQ(canal.log.filter(nativo + "\" gravado por esta geração foi removido.").size(), 0);
        EXPECT_EQ(textosCanal().last(), c.cancela
                                            ? QStringLiteral("Operação cancelada pelo usuário!")
                                            : QStringLiteral("Nenhum arquivo foi gerado, verifique os erros "
                                                             "encontrados na aba \"Log Erros\"!"));
        EXPECT_EQ(janeiro(), armazenado);
        if (c.cancela) {
            EXPECT_TRUE(canal.log.contains(LinhaCancelamento({}))) << canal.log.join("\n").toStdString();
        }
        int linhas = 0;
        for (const TLinhaLista& l : canal.linhas) {
            if (l.nome == QFileInfo(arquivo).fileName()) {
                ++linhas;
                EXPECT_EQ(l.estado, int(eslFalhou)) << l.descricao.toStdString();
            }
        }
        EXPECT_GT(linhas, 0);
        EXPECT_EQ(valor("SELECT ARMAZENADO FROM DESCRITOR WHERE MES = '01' AND TIPO = 'CORRENTE'").toString(),
                  "S");
        QDir(arquivo).removeRecursively();
    }

    ASSERT_TRUE(QDir().mkpath(saida.path()));
    canal.roteiro.limpa();
    gera(2, "FEVEREIRO");
    EXPECT_EQ(divergencias(), antes);
    EXPECT_NE(textosCanal().last(), "Arquivos gerados com sucesso!");
}

// From October on the run clears the client's flag of an exercise begun without the previous files; a
// cancel gives it back.
TEST_F(CancelamentoContasCorrentes, ACancelledOctoberGivesTheClientItsFlagBack) {
    executa("UPDATE CADCLI SET SEMXML = 'S'");
    executa("UPDATE TABEMPRESA SET TRAVA = '2024-12-31'"); // the journal's routine postings are done
    canal.roteiro.responde(mrYes);                         // "Cancelar?"
    canal.aoProcessarMensagens = [this, pedido = false]() mutable {
        if (!pedido && !canal.linhas.empty() && canal.linhas.back().descricao.startsWith("(1)")) {
            pedido = true;
            mensais->PedeCancelamento();
        }
    };
    gera(10, "OUTUBRO");
    canal.aoProcessarMensagens = nullptr;
    ASSERT_EQ(textosCanal().last(), "Operação cancelada pelo usuário!") << canal.log.join("\n").toStdString();
    EXPECT_EQ(valor("SELECT SEMXML FROM CADCLI").toString().toStdString(), "S");
}

} // namespace
