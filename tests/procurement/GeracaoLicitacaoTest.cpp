// The bidding frame on the adhesion document: empty selection, failing checks, the batch and the send
// register, a register that fails midway, a save that fails, a step query that fails.
#include "core/TClientDataSet.h"
#include "procurement/GeradoresLicitacao.h"
#include "tests/procurement/FixtureLicitacao.h"
#include <QDir>
#include <QFile>

namespace {

// Every test in this suite uses the same adhesion schema, entity 101 and company "1"; only the
// folder is changed, by ASaveThatFails.
class GeracaoLicitacao : public FixtureLicitacao {
protected:
    TParametrosGeracao parametros() const {
        TParametrosGeracao p;
        p.Municipio = QStringLiteral("4321");
        p.CodigoEntidade = 101;
        p.Pasta = saida.path();
        p.Esquema = QStringLiteral("ZELTRA4_LIC_REG_SIM_2023_A");
        p.Empresa = QStringLiteral("1");
        return p;
    }
    void gera(const TParametrosGeracao& p) {
        TGeracaoLicitacao g(*dm, canal);
        GERA_XML_LIC_REG_SIM(g, p);
    }
    QStringList arquivos() const { return QDir(saida.path()).entryList(QDir::Files); }
    // One string per CADLICITACAO row: process number, send mark and batch, with '-' for no batch;
    // for example "3S8" is process 3, marked 'S', batch 8.
    QStringList situacoes() {
        return coluna(
            "SELECT NUMLIC || ENVIOU_TCE || COALESCE(LOTEENVIO_TCE, '-') FROM CADLICITACAO ORDER BY NUMLIC");
    }
};

// Nothing selected: the row says so and is not shown done, since no file is written.
TEST_F(GeracaoLicitacao, AnEmptySelectionGivesARowWithNoRecordsAndNoFile) {
    // Company 2's process is not selected when company 1 is generated, so the selection is empty.
    processo(1, 2, QStringLiteral("1/2024")); // another entity's
    TGeracaoLicitacao g(*dm, canal);
    GERA_XML_LIC_REG_SIM(g, parametros());
    ASSERT_EQ(canal.linhas.size(), 1u);
    EXPECT_EQ(canal.linhas[0].nome, QStringLiteral("ZELTRA4_0_REGISTRO_PRECO.XML"));
    EXPECT_EQ(canal.linhas[0].registros, QStringLiteral("0"));
    EXPECT_EQ(canal.linhas[0].descricao,
              QString::fromUtf8("Registro de Preço: nenhum registro selecionado para envio"));
    EXPECT_EQ(canal.linhas[0].estado, eslSemRegistros);
    // Counters kept on the frame: one document without records, and no file saved.
    EXPECT_EQ(g.documentosSemRegistros(), 1);
    EXPECT_EQ(g.arquivosGravados(), 0);
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_TRUE(canal.roteiro.textos().isEmpty());
    EXPECT_EQ(situacoes(), QStringList({"1X-"}));
}

TEST_F(GeracaoLicitacao, OneFailingCheckAmongTwoRecordsSavesAndMarksNothing) {
    processo(1, 1, QStringLiteral("1/2024"));
    // The second process has an empty court code and fails its check, while the first would have
    // passed.
    processo(2, 1, QStringLiteral("2/2024"), QString());
    gera(parametros());
    EXPECT_EQ(canal.log,
              QStringList({QString::fromUtf8("Licitação: O \"Código da Licitação do Tribunal\" não pode ser "
                                             "vazio para o Processo Licitatório: 2/2024")}));
    ASSERT_EQ(canal.linhas.size(), 1u);
    EXPECT_EQ(canal.linhas[0].estado, eslFalhou);
    EXPECT_EQ(canal.aba, abaErros);
    EXPECT_EQ(canal.roteiro.textos(), QStringList({"Erro ao Gerar o(s) Arquivo(s)!!!"}));
    EXPECT_TRUE(arquivos().isEmpty());
    // Neither process is marked, not even the valid one: a single failed check stops the whole
    // document.
    EXPECT_EQ(situacoes(), QStringList({"1X-", "2X-"}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ZELTRA4_ARQUIVOS").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM LOG_DB").toInt(), 0);
}

TEST_F(GeracaoLicitacao, BatchSevenGivesLT8WithTwelveAuditRowsInOrder) {
    // An earlier process already sent in batch 7, so this run must take batch 8 and name its file
    // LT8.
    executa("INSERT INTO CADLICITACAO (NUMLIC, EMPRESA, ENVIOU_TCE, LOTEENVIO_TCE) VALUES (99, 1, 'S', 7)");
    processo(3, 1, QStringLiteral("3/2024"));
    processo(4, 1, QStringLiteral("4/2024"));
    // The doubled quote is SQL's escape, so the stored name holds one apostrophe; the name checks
    // XML escaping and the Latin-1 encoding of the accented letters.
    executa(
        QString::fromUtf8("UPDATE CADLIC SET NOME_ORGAO_CARONA_RP = 'Órgão <A> & ''B''' WHERE NUMLIC = 4"));
    gera(parametros());
    EXPECT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    EXPECT_EQ(arquivos(), QStringList({"ZELTRA4_0_REGISTRO_PRECO_LT8.XML"}));
    EXPECT_EQ(canal.rotulo(), QStringLiteral("ZELTRA4_0_REGISTRO_PRECO_LT8.XML"));
    ASSERT_EQ(canal.linhas.size(), 1u);
    EXPECT_EQ(canal.linhas[0].nome, QStringLiteral("ZELTRA4_0_REGISTRO_PRECO_LT8.XML")) << "the file written";
    EXPECT_EQ(canal.roteiro.textos(), QStringList({"Arquivo(s) gerado com sucesso!!!"}));
    // One wait message while saving; aguardando false afterwards shows the wait was closed.
    EXPECT_EQ(canal.esperas, QStringList({"Salvando Arquivo..."}));
    EXPECT_FALSE(canal.aguardando);
    // Process 99 keeps its batch 7; only the two new processes get 8.
    EXPECT_EQ(situacoes(), QStringList({"3S8", "4S8", "99S7"}));
    EXPECT_EQ(coluna("SELECT NUMLIC || ENVIOTCE || LOTEENVIO_TCE || DTENVIO_TCE FROM CADLIC ORDER BY NUMLIC"),
              QStringList({"3S82024-05-20", "4S82024-05-20"}));
    EXPECT_EQ(coluna("SELECT CADLIC FROM CADLICITACAO WHERE NUMLIC IN (3, 4)"), QStringList({"S", "S"}));

    // Each process produces six audit statements in a fixed order, three on CADLIC and then three
    // on CADLICITACAO; the CADLICITACAO ones also set CADLIC = 'S'. The audit text writes the date
    // day.month.year with points, while the column reads year first.
    QStringList esperado;
    for (const char* numlic : {"3", "4"})
        for (const auto& [tabela, campo, v] :
             {std::tuple{"CADLIC", "ENVIOTCE", "S"}, std::tuple{"CADLIC", "DTENVIO_TCE", "20.05.2024"},
              std::tuple{"CADLIC", "LOTEENVIO_TCE", "8"}, std::tuple{"CADLICITACAO", "ENVIOU_TCE", "S"},
              std::tuple{"CADLICITACAO", "DTENVIO_TCE", "20.05.2024"},
              std::tuple{"CADLICITACAO", "LOTEENVIO_TCE", "8"}}) {
            // The extra assignment has a trailing blank, and the format adds another before where;
            // the expected text must match these blanks exactly.
            const QString extra = QLatin1String(tabela) == "CADLICITACAO" ? ", CADLIC = 'S' " : "";
            esperado << QString("update %1 set %2 = '%3' %4 where NUMLIC = '%5' ")
                            .arg(tabela, campo, v, extra, numlic);
        }
    EXPECT_EQ(coluna("SELECT LOG FROM LOG_DB ORDER BY PK_LOG_DB"), esperado);
    EXPECT_EQ(coluna("SELECT SQL FROM LOG_DB ORDER BY PK_LOG_DB"), esperado);

    QFile f(QDir(saida.path()).filePath("ZELTRA4_0_REGISTRO_PRECO_LT8.XML"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("encoding=\"ISO-8859-1\""));
    // The accented letters appear as single Latin-1 bytes, and <, > and & are escaped, but the
    // apostrophe is written as it is.
    EXPECT_TRUE(bytes.contains("<ns3:NomeDetentor>\xD3rg\xE3o &lt;A&gt; &amp; 'B'</ns3:NomeDetentor>"))
        << bytes.toStdString();
    EXPECT_EQ(bytes.count("<ns3:RegistroPrecosSim>"), 2);
    EXPECT_TRUE(bytes.contains("<ns2:Entidade>101</ns2:Entidade>"));
    // One send copy per process, keyed by its number and recorded with the fixture's user.
    EXPECT_EQ(coluna("SELECT TABELA || ':' || CHAVE || ':' || USUARIO FROM ZELTRA4_ARQUIVOS ORDER BY CHAVE"),
              QStringList({"CADLICITACAO:3:ana", "CADLICITACAO:4:ana"}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ZELTRA4_ARQUIVOS WHERE ARQUIVO IS NOT NULL AND DATA = '2024-05-20'")
                  .toInt(),
              2);
}

TEST_F(GeracaoLicitacao, WithoutAnyBatchTheFirstIsOne) {
    processo(5, 1, QStringLiteral("5/2024"));
    gera(parametros());
    EXPECT_EQ(arquivos(), QStringList({"ZELTRA4_0_REGISTRO_PRECO_LT1.XML"}));
}

// The trigger refuses only process 2's update, so process 1 may already be updated when the
// register fails; the test expects that update undone as well.
TEST_F(GeracaoLicitacao, ARegisterFailingMidwayLeavesNothingAndNoFile) {
    processo(1, 1, QStringLiteral("1/2024"));
    processo(2, 1, QStringLiteral("2/2024"));
    executa("CREATE EXCEPTION E_ENVIO_RECUSADO 'envio recusado'");
    executa("CREATE TRIGGER CADLICITACAO_RECUSA FOR CADLICITACAO BEFORE UPDATE AS BEGIN "
            "IF (NEW.NUMLIC = 2) THEN EXCEPTION E_ENVIO_RECUSADO; END");
    gera(parametros());
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(situacoes(), QStringList({"1X-", "2X-"}));
    EXPECT_EQ(coluna("SELECT COALESCE(ENVIOTCE, '-') FROM CADLIC ORDER BY NUMLIC"), QStringList({"X", "X"}));
    ASSERT_EQ(canal.log.size(), 1);
    EXPECT_TRUE(canal.log[0].startsWith("ERRO: ")) << canal.log[0].toStdString();
    EXPECT_TRUE(canal.log[0].contains("envio recusado")) << canal.log[0].toStdString();
    EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
    ASSERT_EQ(canal.roteiro.textos().size(), 1);
    // The screen message starts with the register's own text and then carries the database error.
    EXPECT_TRUE(canal.roteiro.textos()[0].startsWith("Erro ao registrar o Envio!!! "));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ZELTRA4_ARQUIVOS").toInt(), 0);
}

TEST_F(GeracaoLicitacao, ASaveThatFailsMarksNothingAndLeavesNoFile) {
    processo(1, 1, QStringLiteral("1/2024"));
    TParametrosGeracao p = parametros();
    // A subfolder that does not exist makes saving the file fail after the records have passed
    // their checks.
    p.Pasta = QDir(saida.path()).filePath("nao/existe");
    EXPECT_THROW(gera(p), TErroGeracaoLicitacao);
    // The wait message is closed even though the save threw.
    EXPECT_FALSE(canal.aguardando);
    EXPECT_EQ(situacoes(), QStringList({"1X-"}));
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
    EXPECT_EQ(canal.roteiro.textos(), QStringList({"Erro ao Gerar o xml ZELTRA4_0_REGISTRO_PRECO_LT1.XML!"}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ZELTRA4_ARQUIVOS").toInt(), 0);
}

TEST_F(GeracaoLicitacao, AFailingStepQueryGetsItsOwnRowWithTheReadingProblemsState) {
    // Drives the frame directly: a first step is started and set to done, then a second step's
    // query is opened.
    TGeracaoLicitacao g(*dm, canal);
    canal.defineRotulo("PRIMEIRO.XML");
    g.iniciaEtapa("primeiro", 3);
    canal.defineEstadoLinha(g.vEtapaAtual(), eslConcluida);
    canal.defineRotulo("SEGUNDO.XML");
    TClientDataSet dados(&dm->Conexao);
    // The query is given as its SQL with an empty parameter list; a missing table makes
    // abreConsultaEtapa return false instead of throwing.
    EXPECT_FALSE(g.abreConsultaEtapa("segundo", {"SELECT X FROM TABELA_QUE_NAO_HA", {}}, dados));
    // The failing query adds its own row under the label set just before it, and the first row
    // keeps its done state.
    ASSERT_EQ(canal.linhas.size(), 2u);
    EXPECT_EQ(canal.linhas[0].estado, eslConcluida);
    EXPECT_EQ(canal.linhas[1].nome, QStringLiteral("SEGUNDO.XML"));
    EXPECT_EQ(canal.linhas[1].estado, eslFalhaLeitura);
    ASSERT_EQ(canal.log.size(), 1);
    EXPECT_TRUE(canal.log[0].startsWith("ERRO: "));
    EXPECT_TRUE(canal.log[0].contains("TABELA_QUE_NAO_HA")) << canal.log[0].toStdString();
    // The data set is left closed, so a caller must not read from it after a false return.
    EXPECT_FALSE(dados.active());
}

TEST_F(GeracaoLicitacao, AnErrorBeforeARecordWithItsCodeStillLeavesTheRowRed) {
    // The first process fails its check before the second, valid one is read; the document's row
    // still ends marked as failed.
    processo(1, 1, QStringLiteral("1/2024"), QString());
    processo(2, 1, QStringLiteral("2/2024"));
    gera(parametros());
    ASSERT_EQ(canal.linhas.size(), 1u);
    EXPECT_EQ(canal.linhas[0].estado, eslFalhou);
    EXPECT_TRUE(arquivos().isEmpty());
}

// Digits beyond a 32-bit element: the document ends naming the process, the column and the value; nothing
// is saved or marked (the run then writes its one "ERRO: " line).
TEST_F(GeracaoLicitacao, ValuesBeyondTheElementsRangeEndTheDocumentUnwritten) {
    struct Caso {
        const char* nome;
        const char* coluna;
        const char* sql;
        const char* valor;
    };
    // Each value's digits exceed 2147483647, the largest 32-bit integer: "234567/2023" gives
    // 2345672023, and 2147483648 is one above it.
    const Caso casos[] = {
        {"minutes number", "NumAtaRegPreco", "UPDATE CADLIC SET CONTROLE_ATA_RP = :V WHERE NUMLIC = :N",
         "234567/2023"},
        {"year of the process", "AnoProcessoAdm", "UPDATE CADLIC SET PROCESSO_ANO = :V WHERE NUMLIC = :N",
         "2147483648"},
        {"object code", "ObjetoLicitacao", "UPDATE CADLIC SET OBJETOLICTCE = :V WHERE NUMLIC = :N",
         "9999999999"},
    };
    // Each case gets a new process number (11, 12, 13), so processes from earlier cases remain but
    // cannot clash on the key.
    int numlic = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++numlic;
        const QString proclic = QStringLiteral("%1/2024").arg(numlic);
        processo(numlic, 1, proclic);
        executa(QLatin1String(c.sql), {{"V", QLatin1String(c.valor)}, {"N", numlic}});
        canal.limpa();
        try {
            gera(parametros());
            // ADD_FAILURE, not FAIL, so the remaining checks and cases still run when no exception
            // comes.
            ADD_FAILURE() << "no conversion error";
        } catch (const TErroGeracaoLicitacao& e) {
            EXPECT_TRUE(e.mensagem().contains(proclic)) << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(QLatin1String(c.coluna))) << e.mensagem().toStdString();
        }
        EXPECT_TRUE(arquivos().isEmpty());
        EXPECT_EQ(valor("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NUMLIC = :N", {{"N", numlic}}).toString(),
                  QStringLiteral("X"));
        EXPECT_EQ(valor("SELECT COUNT(*) FROM ZELTRA4_ARQUIVOS").toInt(), 0);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM LOG_DB").toInt(), 0);
        // Out of the next case's way.
        executa("UPDATE CADLICITACAO SET ENVIOU_TCE = 'N' WHERE NUMLIC = :N", {{"N", numlic}});
    }
}

TEST_F(GeracaoLicitacao, ACopyTheDatabaseRefusesUndoesTheStatusesAndTheFile) {
    processo(1, 1, QStringLiteral("1/2024"));
    // The trigger refuses every insert into ZELTRA4_ARQUIVOS, so the run fails only at the copy,
    // after the statuses and file were already on their way.
    executa("CREATE EXCEPTION E_COPIA_RECUSADA 'copia recusada'");
    executa("CREATE TRIGGER ZELTRA4_ARQUIVOS_RECUSA FOR ZELTRA4_ARQUIVOS BEFORE INSERT AS BEGIN "
            "EXCEPTION E_COPIA_RECUSADA; END");
    try {
        gera(parametros());
        ADD_FAILURE() << "the refused copy did not end the document";
    } catch (const TErroGeracaoLicitacao& e) {
        EXPECT_TRUE(e.mensagem().contains("copia recusada")) << e.mensagem().toStdString();
    }
    EXPECT_TRUE(arquivos().isEmpty());
    // The statuses are back at 'X' and the file is gone, so the copy, the marks and the file stand
    // or fall together.
    EXPECT_EQ(situacoes(), QStringList({"1X-"}));
    EXPECT_EQ(coluna("SELECT COALESCE(ENVIOTCE, '-') FROM CADLIC"), QStringList({"X"}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ZELTRA4_ARQUIVOS").toInt(), 0);
    EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
    // No transaction is left open on the connection after the failure.
    EXPECT_FALSE(dm->Conexao.emTransacao());
}

} // namespace
