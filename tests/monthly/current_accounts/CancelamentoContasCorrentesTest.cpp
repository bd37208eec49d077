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

    QTemporaryDir programa, saida;
};

TEST_F(CancelamentoContasCorrentes, FebruaryStillComparesWithTheStoredJanuaryAfterACancelledRerun) {
    gera(1, "JANEIRO");
    ASSERT_EQ(canal.log, QStringList());
    ASSERT_EQ(textosCanal().last(), "Arquivos gerados com sucesso!");
    executa("UPDATE DESCRITOR SET ARMAZENADO = 'S' WHERE MES = '01'");
    // One January line of an account with available funds, 1.00 more.
    const QVariant sequencia = valor(
        "SELECT FIRST 1 A.SEQUENCIA FROM CONDIA_TCE A INNER JOIN CONPLA_TCE C ON C.BALCO = A.BALCO WHERE "
        "C.ESPECIFIC LIKE '%(1)%' AND A.UG = 1 AND A.DEBIT > 0 AND A.DATAE BETWEEN '2024-01-01' AND "
        "'2024-01-31' ORDER BY A.SEQUENCIA");
    ASSERT_FALSE(sequencia.isNull());
    executa("UPDATE CONDIA_TCE SET DEBIT = DEBIT + 1 WHERE SEQUENCIA = :S", {{"S", sequencia}});

    gera(2, "FEVEREIRO");
    const QStringList antes = divergencias();
    ASSERT_FALSE(antes.isEmpty()) << canal.log.join("\n").toStdString();
    const QStringList armazenado = janeiro();
    ASSERT_FALSE(armazenado.isEmpty());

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
