// A monthly run that does not end in success leaves the period as it found it: the DESCRITOR rows of
// the period with their stored marks, the journal lock and the files an earlier run wrote.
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
        bool operator==(const Estado&) const = default;
    };
    Estado estado() {
        Estado e;
        TConsulta q(dm->Conexao, "SELECT PK_DESCRITOR, ENTIDADE_QORN, MES, EXERC, TIPO, COALESCE(ARMAZENADO, "
                                 "'-') FROM DESCRITOR ORDER BY PK_DESCRITOR");
        for (q.abre(); !q.eof(); q.proximo()) {
            QStringList linha;
            for (int c = 0; c < 6; ++c)
                linha << q.valor(c).toString().trimmed();
            e.descritor << linha.join('/');
        }
        e.trava = trava(1);
        for (const QFileInfo& f : QDir(saida.path()).entryInfoList(QDir::Files))
            e.arquivos.insert(f.fileName(), le(f.filePath()));
        return e;
    }
};

// Each way first runs March in full, stores its trial balance at the court ("S"), then reruns it the
// failing way: nothing of the period may change.
TEST_F(RodadaSemSucesso, EveryFailingWayLeavesThePeriodAsItWas) {
    struct Caso {
        const char* nome;
        std::function<void(RodadaSemSucesso&)> prepara;
        const char* fim; // the run's last message
    };
    const Caso casos[] = {
        {"rerun into a folder that cannot be written",
         [](RodadaSemSucesso& t) { t.configuraPasta("/proc/"); },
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
         "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!"},
        {"a cancelled reconciliation",
         [](RodadaSemSucesso& t) {
             // The accounts wait again, so the rerun writes the file of the first run's name.
             t.executa("UPDATE DESCON_CONCILIA SET SIT = 'S' WHERE MES = '03' AND SIT = 'E'");
             t.canal.aoProcessarMensagens = [&t] {
                 if (t.canal.legenda().contains("Concilia"))
                     t.mensais->PedeCancelamento();
             };
             t.canal.roteiro.responde(mrYes); // "Cancelar?"
         },
         "Operação cancelada pelo usuário!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mensageiro.limpa();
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
        const Estado antes = estado();
        ASSERT_EQ(antes.descritor.size(), 2);
        ASSERT_EQ(antes.trava, "31.03.2024");

        marco();
        mensageiro.responde(mrYes); // "O Mês selecionado esta com o zeltra armazenado, deseja continuar?"
        c.prepara(*this);
        mensais->GerarXML();
        EXPECT_EQ(textosCanal().value(textosCanal().size() - 1), QString::fromUtf8(c.fim))
            << textosCanal().join("\n").toStdString();
        EXPECT_FALSE(textosCanal().contains("Arquivos gerados com sucesso!"));
        const Estado depois = estado();
        EXPECT_EQ(depois.descritor, antes.descritor);
        EXPECT_EQ(depois.trava, antes.trava);
        EXPECT_EQ(depois.arquivos.keys(), antes.arquivos.keys());
        EXPECT_TRUE(depois.arquivos == antes.arquivos) << "an earlier file changed";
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
