// A monthly run that does not end in success leaves the period's record as it found it: the DESCRITOR
// rows of the period with their stored marks and the journal lock. A cancelled run and one whose
// bookkeeping fails also take back what they had already written: the documents saved, their PCASP_LOG
// rows, the month's recalculated balance, the reconciliation's staged rows and the accounts marked as
// sent. A document whose file is not saved takes back what it staged; one that ends with errors keeps
// the documents it saved.
#include "core/Relogio.h"
#include "monthly/TdmMensais.h"
#include "tests/bindings/ImpressaoQt.h"
#include "tests/monthly/FixtureRodada.h"
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <functional>

namespace {

const QString kConciliacao = QStringLiteral("ZELTRA_CONCILIACAO_2024_03_ENT_1.XML");
const QString kComplemento = QStringLiteral("ZELTRA_CONCILIACAO_COMPLEMENTO_2024_03_ENT_1.XML");

class RodadaSemSucesso : public FixtureRodada {
public:
    // What the cases' preparations reach.
    using FixtureMensal::canal;
    using FixtureMensal::executa;
    using FixtureMensal::mensais;
    using FixtureRodada::programa;
    using FixtureRodada::saida;

protected:
    void SetUp() override {
        FixtureRodada::SetUp();
        FasesMensais().conciliacao = [](TdmMensais& m, const QString& fim) { m.Conciliacao(fim); };
        mensais->SCHEMA_CONCILIA_MENSAL = "ZELTRA_CONCILIACOESBANCARIASMENSAIS_2024_A";
        // A table named in FALHA_TESTE refuses the run's writes: the bookkeeping rows or the sent marks.
        executa("CREATE TABLE FALHA_TESTE (TABELA VARCHAR(31))");
        executa("CREATE EXCEPTION FALHA_TESTE 'gravação recusada'");
        executa("CREATE TRIGGER FALHA_DESCRITOR FOR DESCRITOR BEFORE INSERT AS BEGIN IF (EXISTS (SELECT 1 "
                "FROM FALHA_TESTE WHERE TABELA = 'DESCRITOR')) THEN EXCEPTION FALHA_TESTE; END");
        executa("CREATE TRIGGER FALHA_MARCAS FOR DESCON_CONCILIA BEFORE UPDATE AS BEGIN IF (EXISTS (SELECT 1 "
                "FROM FALHA_TESTE WHERE TABELA = 'DESCON_CONCILIA')) THEN EXCEPTION FALHA_TESTE; END");
    }
    // March with the trial balance and the reconciliation.
    void marco() {
        escolhe(3, "MARÇO");
        mensais->escolhas.conciliacao = true;
        canal.aoProcessarMensagens = nullptr;
        canal.roteiro.limpa();
        canal.log.clear();
    }

public:
    void recusa(const QString& tabela) { executa("INSERT INTO FALHA_TESTE VALUES (:T)", {{"T", tabela}}); }
    // A later day: every document the rerun writes differs from the first run's.
    static void diaSeguinte() {
        DefineRelogio([] { return QDateTime(QDate(2025, 2, 4), QTime(10, 0)); });
    }
    void configuraPasta(const QString& pasta) {
        QFile ini(programa.path() + "/ZELTRA.INI");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[98765432/0001-98]\r\nDIR2024=" + pasta.toUtf8() +
                   "\r\nSIAFI_CODIGO=123456789012345678901234567894321\r\n"));
    }

protected:
    struct Estado {
        QStringList descritor;              // every row, its stored mark included
        QString trava;                      // entity 1's journal lock
        QMap<QString, QByteArray> arquivos; // the output folder's files
        QStringList balancete;              // March's balance rows, keys included
        QStringList log;                    // the PCASP_LOG rows
        QStringList marcas;                 // March's sent marks and the accounts' locks
        QStringList conciliacao;            // March's staged reconciliation rows, keys included
        bool operator==(const Estado&) const = default;
    };
    Estado estado() {
        Estado e;
        e.descritor =
            linhas("SELECT PK_DESCRITOR, ENTIDADE_QORN, MES, EXERC, TIPO, ARMAZENADO FROM DESCRITOR "
                   "ORDER BY PK_DESCRITOR");
        e.balancete = linhas("SELECT PK_CONPLA_TCE_MES, UG, BALCO, ISF, CAST(SALDO_INICIAL AS VARCHAR(30)), "
                             "CAST(CREDI AS VARCHAR(30)), CAST(DEBIT AS VARCHAR(30)), CAST(SALDO_FINAL AS "
                             "VARCHAR(30)), DB FROM CONPLA_TCE_MES WHERE MES = 3 ORDER BY PK_CONPLA_TCE_MES");
        e.log = linhas("SELECT PK_PCASP_LOG, REF, TIPO_LANC FROM PCASP_LOG ORDER BY PK_PCASP_LOG");
        e.marcas =
            linhas("SELECT D.CONTA, C.SIT, D.TRAVA_CONCILIA FROM DESCON D LEFT JOIN DESCON_CONCILIA C ON "
                   "C.CONTA = D.CONTA AND C.MES = '03' ORDER BY D.CONTA");
        e.conciliacao = linhas("SELECT * FROM ADP_CONCILIA WHERE MES = '03' ORDER BY 1") +
                        linhas("SELECT * FROM ADP_CONCILIAMOV WHERE MES = '03' ORDER BY 1");
        e.trava = trava(1);
        for (const QFileInfo& f : QDir(saida.path()).entryInfoList(QDir::Files))
            e.arquivos.insert(f.fileName(), le(f.filePath()));
        return e;
    }
};

// Each way first runs March in full, stores its trial balance at the court ("S"), then reruns it the
// failing way: nothing of the period may change, the documents, log rows, balances, staged rows and marks
// the rerun had written included; a rerun that ends with errors keeps the trial balance it wrote (the same
// bytes again) with its log row.
TEST_F(RodadaSemSucesso, EveryFailingWayLeavesThePeriodAsItWas) {
    struct Caso {
        const char* nome;
        std::function<void(RodadaSemSucesso&)> prepara;
        const char* fim;     // the run's last message
        bool mantem = false; // ends with errors after writing the trial balance: its log row stays
    };
    const auto cancelaNaConciliacao = [](RodadaSemSucesso& t) {
        t.canal.aoProcessarMensagens = [&t] {
            if (t.canal.legenda().contains("Concilia"))
                t.mensais->PedeCancelamento();
        };
    };
    const Caso casos[] = {
        {"rerun into a folder that cannot be written",
         [](RodadaSemSucesso& t) { t.configuraPasta("/proc/"); },
         "Nenhum arquivo foi gerado, verifique os erros encontrados na aba \"Log Erros\"!"},
        {"a recalculated stored month into a folder that cannot be written",
         [](RodadaSemSucesso& t) {
             t.configuraPasta("/proc/");
             t.canal.roteiro.responde(mrYes); // "Deseja recalcular o balancete?"
         },
         "Nenhum arquivo foi gerado, verifique os erros encontrados na aba \"Log Erros\"!"},
        {"cancel",
         [](RodadaSemSucesso& t) {
             t.canal.aoProcessarMensagens = [&t] { t.mensais->PedeCancelamento(); };
             t.canal.roteiro.responde(mrYes); // "Cancelar?"
         },
         "Operação cancelada pelo usuário!"},
        {"a folder that cannot be created",
         [](RodadaSemSucesso& t) {
             // A path under a file: the folder is asked for, agreed to, and cannot be made.
             const QString arquivo = QDir(t.programa.path()).filePath("BLOQUEIO");
             QFile f(arquivo);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             t.configuraPasta(arquivo + "/NOVA/");
             t.canal.roteiro.responde(mrYes); // "Deseja criar?"
         },
         "Operação cancelada, devido o diretório onde serão salvos os arquivos xml, não existir!"},
        {"a reconciliation that cannot be saved",
         [](RodadaSemSucesso& t) {
             // The month was sent: the rerun writes the complement, and a folder stands in its place.
             ASSERT_TRUE(QDir().mkpath(QDir(t.saida.path()).filePath(kComplemento)));
         },
         "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!", true},
        {"a cancel after the trial balance was saved",
         [&](RodadaSemSucesso& t) {
             diaSeguinte();
             cancelaNaConciliacao(t);
             t.canal.roteiro.responde(mrNo);  // "Deseja recalcular o balancete?"
             t.canal.roteiro.responde(mrYes); // "Cancelar?"
         },
         "Operação cancelada pelo usuário!"},
        {"a cancelled reconciliation",
         [&](RodadaSemSucesso& t) {
             // The accounts wait again, so the rerun writes the file of the first run's name.
             t.executa("UPDATE DESCON_CONCILIA SET SIT = 'S' WHERE MES = '03' AND SIT = 'E'");
             diaSeguinte();
             cancelaNaConciliacao(t);
             t.canal.roteiro.responde(mrNo);  // "Deseja recalcular o balancete?"
             t.canal.roteiro.responde(mrYes); // "Cancelar?"
         },
         "Operação cancelada pelo usuário!"},
        {"a cancel after the stored month was recalculated and saved",
         [&](RodadaSemSucesso& t) {
             diaSeguinte();
             t.canal.roteiro.responde(mrYes); // "Deseja recalcular o balancete?"
             cancelaNaConciliacao(t);
             t.canal.roteiro.responde(mrYes); // "Cancelar?"
         },
         "Operação cancelada pelo usuário!"},
        {"bookkeeping that cannot be written",
         [](RodadaSemSucesso& t) {
             // The accounts wait again: the rerun marks them, and the marks go back too.
             t.executa("UPDATE DESCON_CONCILIA SET SIT = 'S' WHERE MES = '03' AND SIT = 'E'");
             diaSeguinte();
             t.canal.roteiro.responde(mrYes); // "Deseja recalcular o balancete?"
             t.recusa("DESCRITOR");
         },
         "Erro ao Gravar a Tabela Descritor!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mensageiro.limpa();
        DefineRelogio([] { return QDateTime(QDate(2025, 2, 3), QTime(10, 0)); });
        executa("DELETE FROM FALHA_TESTE");
        executa("DELETE FROM DESCRITOR");
        executa("UPDATE DESCON_CONCILIA SET SIT = 'S' WHERE MES = '03' AND SIT = 'E'");
        executa("UPDATE TABEMPRESA SET TRAVADIARIO = NULL");
        for (const QFileInfo& f :
             QDir(saida.path()).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            f.isDir() ? QDir(f.filePath()).removeRecursively() : QFile::remove(f.filePath());
        configuraPasta(pastaSaida());
        marco();
        mensais->GerarXML();
        ASSERT_EQ(canal.log, QStringList());
        ASSERT_TRUE(QFile::exists(QDir(saida.path()).filePath(kConciliacao)));
        executa("UPDATE DESCRITOR SET ARMAZENADO = 'S' WHERE TIPO = 'CONTABIL'");

        marco();
        mensageiro.responde(mrYes); // "O Mês selecionado esta com o zeltra armazenado, deseja continuar?"
        c.prepara(*this);
        const Estado antes = estado();
        ASSERT_EQ(antes.descritor.size(), 2);
        ASSERT_EQ(antes.trava, "31.03.2024");
        ASSERT_FALSE(antes.balancete.isEmpty());
        mensais->GerarXML();
        EXPECT_EQ(textosCanal().value(textosCanal().size() - 1), QString::fromUtf8(c.fim))
            << textosCanal().join("\n").toStdString();
        EXPECT_FALSE(textosCanal().contains("Arquivos gerados com sucesso!"));
        const Estado depois = estado();
        EXPECT_EQ(depois.descritor, antes.descritor);
        EXPECT_EQ(depois.trava, antes.trava);
        EXPECT_EQ(depois.arquivos.keys(), antes.arquivos.keys());
        EXPECT_TRUE(depois.arquivos == antes.arquivos) << "an earlier file changed";
        EXPECT_TRUE(depois.balancete == antes.balancete) << "March's balance rows changed";
        EXPECT_EQ(depois.marcas, antes.marcas);
        if (c.mantem) {
            EXPECT_EQ(depois.log.mid(0, antes.log.size()), antes.log);
            EXPECT_EQ(depois.log.size(), antes.log.size() + 1);
        } else {
            EXPECT_EQ(depois.log, antes.log);
        }
        EXPECT_EQ(depois.conciliacao, antes.conciliacao);
        EXPECT_FALSE(dm->Conexao.emTransacao());
    }
}

// Sent marks that cannot be written take the reconciliation's file back: the earlier one of the month is
// restored, a new one removed, the rows staged for it go back; the accounts keep waiting and the run ends
// with the error.
TEST_F(RodadaSemSucesso, MarksThatCannotBeWrittenTakeTheReconciliationBack) {
    const QString arquivo = QDir(saida.path()).filePath(kConciliacao);
    const struct {
        const char* nome;
        bool anterior; // an earlier run's file is in the folder
        const char* linha;
    } casos[] = {
        {"the earlier file comes back", true, "o arquivo anterior foi restaurado"},
        {"a new file goes", false, "o arquivo foi removido"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        DefineRelogio([] { return QDateTime(QDate(2025, 2, 3), QTime(10, 0)); });
        executa("DELETE FROM FALHA_TESTE");
        executa("UPDATE DESCON_CONCILIA SET SIT = 'S' WHERE MES = '03' AND SIT = 'E'");
        marco();
        mensais->escolhas.contaContabil = false;
        mensais->GerarXML();
        ASSERT_EQ(canal.log, QStringList());
        const QByteArray antes = le(arquivo);
        ASSERT_FALSE(antes.isEmpty());
        if (!c.anterior) {
            ASSERT_TRUE(QFile::remove(arquivo));
        }

        executa("UPDATE DESCON_CONCILIA SET SIT = 'S' WHERE MES = '03' AND SIT = 'E'");
        const QStringList marcas =
            linhas("SELECT CONTA, SIT FROM DESCON_CONCILIA WHERE MES = '03' ORDER BY 1");
        const QStringList estagiados = linhas("SELECT * FROM ADP_CONCILIA WHERE MES = '03' ORDER BY 1") +
                                       linhas("SELECT * FROM ADP_CONCILIAMOV WHERE MES = '03' ORDER BY 1");
        ASSERT_FALSE(estagiados.isEmpty());
        recusa("DESCON_CONCILIA");
        diaSeguinte();
        marco();
        mensais->escolhas.contaContabil = false;
        mensais->GerarXML();
        if (c.anterior) {
            EXPECT_EQ(le(arquivo), antes);
        } else {
            EXPECT_FALSE(QFile::exists(arquivo));
        }
        ASSERT_EQ(canal.log.size(), 1) << canal.log.join("\n").toStdString();
        EXPECT_TRUE(canal.log[0].contains(c.linha)) << canal.log[0].toStdString();
        EXPECT_EQ(linhas("SELECT CONTA, SIT FROM DESCON_CONCILIA WHERE MES = '03' ORDER BY 1"), marcas);
        // The rows staged for the file went back with it, keys included.
        EXPECT_EQ(linhas("SELECT * FROM ADP_CONCILIA WHERE MES = '03' ORDER BY 1") +
                      linhas("SELECT * FROM ADP_CONCILIAMOV WHERE MES = '03' ORDER BY 1"),
                  estagiados);
        // The run's one file was taken back: none of this run stays.
        EXPECT_EQ(textosCanal().last(),
                  "Nenhum arquivo foi gerado, verifique os erros encontrados na aba \"Log Erros\"!");
    }
}

// After success the period's rows are the new ones: the trial balance stored before is "N" again, the
// reconciliation's row is back, and no other period's row is touched.
TEST_F(RodadaSemSucesso, ASuccessfulRerunReplacesThePeriodsRowsInOneGo) {
    executa(
        "INSERT INTO DESCRITOR (PK_DESCRITOR, ENTIDADE_QORN, MES, EXERC, TIPO, ARMAZENADO) VALUES (-1, 1, "
        "'02', 2024, 'CONTABIL', 'S')");
    marco();
    mensais->GerarXML();
    ASSERT_EQ(canal.log, QStringList());
    executa("UPDATE DESCRITOR SET ARMAZENADO = 'S' WHERE MES = '03' AND TIPO = 'CONTABIL'");
    marco();
    mensageiro.responde(mrYes);
    mensais->GerarXML();
    ASSERT_EQ(canal.log, QStringList());
    EXPECT_EQ(textosCanal().last(), "Arquivos gerados com sucesso!");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '03'"), 2);
    EXPECT_EQ(valor("SELECT ARMAZENADO FROM DESCRITOR WHERE MES = '03' AND TIPO = 'CONTABIL'").toString(),
              "N");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '03' AND TIPO = 'CONCILIA'"), 1);
    EXPECT_EQ(valor("SELECT ARMAZENADO FROM DESCRITOR WHERE MES = '02'").toString(), "S");
}

} // namespace
