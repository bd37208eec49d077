/*
 * Tests how the monthly data module drives its screen through the fixture's channel. The channel
 * records bar values, rows, log lines, dialogs and scripted answers so the tests can read them
 * back. sql opens a query into QrGeral and adds a row labelled with the current file. A failure
 * marks that row, logs an "ERRO: " line and shows a warning. Dialog flags map to box type, buttons
 * and default button. The run test replays a whole generator sequence without a window and checks
 * everything it left behind.
 */
#include "core/Configuracao.h"
#include "core/Relogio.h"
#include "tests/monthly/FixtureMensal.h"
#include <QFile>
#include <QTemporaryDir>

namespace {

using CanalTest = FixtureMensal;

TEST_F(CanalTest, ProgressBarOperations) {
    struct Passo {
        const char* nome;
        int posicao, total;
        bool incrementa, completa;
        int posicaoDepois, totalDepois;
    };
    // -1 leaves a number as it is. incrementa advances by exactly one whatever the numbers say.
    // completa sets the position to the current total: after the total becomes 20, the position
    // becomes 20.
    const Passo passos[] = {
        {"starts a bar of n parts", 0, 10, false, false, 0, 10},
        {"advances one part", -1, -1, true, false, 1, 10},
        {"advances again, ignoring the numbers", 5, 99, true, false, 2, 10},
        {"sets the position only", 6, -1, false, false, 6, 10},
        {"sets the total only", -1, 20, false, false, 6, 20},
        {"fills it", -1, -1, false, true, 20, 20},
    };
    for (const auto& p : passos) {
        mensais->atualizaProgressBar(TBarra::Progresso, p.posicao, p.total, p.incrementa, p.completa);
        EXPECT_EQ(canal.posicaoBarra(TBarra::Progresso), p.posicaoDepois) << p.nome;
        EXPECT_EQ(canal.totalBarra(TBarra::Progresso), p.totalDepois) << p.nome;
    }
    // Adding 3 then taking 1 leaves Progtotal at 2. The Progresso bar keeps its 20.
    mensais->incrementaProgressBar(TBarra::Progtotal, 3);
    mensais->decrementaProgressBar(TBarra::Progtotal, 1);
    EXPECT_EQ(canal.totalBarra(TBarra::Progtotal), 2);
    EXPECT_EQ(canal.totalBarra(TBarra::Progresso), 20); // the other bar is untouched
}

TEST_F(CanalTest, SqlOpensTheElementAndAddsItsRow) {
    // The total of 5 makes sql's advance of Progtotal visible. sql also resets Progresso to 0.
    canal.defineTotalBarra(TBarra::Progtotal, 5);
    mensais->alteraLabel("CADASTROS_CONTABEIS.XML");
    mensais->sql("Entidades", "SELECT EMPRESA FROM TABEMPRESA WHERE GERA_ZELTRA = :G ORDER BY EMPRESA",
                 {{"G", "S"}});
    ASSERT_EQ(canal.linhas.size(), 1u);
    EXPECT_EQ(canal.linhas[0].nome, "CADASTROS_CONTABEIS.XML");
    EXPECT_EQ(canal.linhas[0].registros, "3");
    EXPECT_EQ(canal.linhas[0].descricao, "Entidades");
    EXPECT_EQ(canal.linhas[0].estado, eslAndamento);
    // i is the index of the current row, which later status calls mark.
    EXPECT_EQ(mensais->i, 0);
    EXPECT_EQ(canal.linhaVisivel, 0);
    EXPECT_EQ(canal.posicaoBarra(TBarra::Progresso), 0);
    EXPECT_EQ(canal.posicaoBarra(TBarra::Progtotal), 1);
    // Messages are processed at least twice while the element opens, which is where a cancel click
    // can arrive.
    EXPECT_GE(canal.mensagensProcessadas, 2); // before opening and inside Insere
    EXPECT_EQ(dm->QrGeral.recordCount(), 3);
    EXPECT_TRUE(mensais->MemoVazio());
}

TEST_F(CanalTest, AFailingElementMarksItsOwnRowAndIsLogged) {
    mensais->alteraLabel("A.XML");
    mensais->sql("Primeiro", "SELECT EMPRESA FROM TABEMPRESA");
    mensais->alteraStatusXML(eslConcluida);
    // The failing query adds row 1, marks it failed with a count of "0", closes QrGeral and fills
    // the memo. Row 0 keeps the status set before.
    mensais->sql("Segundo", "SELECT NAO_EXISTE FROM TABEMPRESA");
    ASSERT_EQ(canal.linhas.size(), 2u);
    EXPECT_EQ(canal.linhas[0].estado, eslConcluida); // the previous element keeps its state
    EXPECT_EQ(canal.linhas[1].descricao, "Segundo");
    EXPECT_EQ(canal.linhas[1].registros, "0");
    EXPECT_EQ(canal.linhas[1].estado, eslFalhou);
    EXPECT_EQ(mensais->i, 1);
    ASSERT_EQ(canal.log.size(), 1);
    EXPECT_TRUE(canal.log[0].startsWith("ERRO: ")) << canal.log[0].toStdString();
    ASSERT_EQ(canal.roteiro.mostradas().size(), 1u);
    EXPECT_EQ(canal.roteiro.mostradas()[0].titulo, "Atenção");
    EXPECT_EQ(canal.roteiro.mostradas()[0].tipo, mtWarning);
    EXPECT_FALSE(dm->QrGeral.active());
    EXPECT_FALSE(mensais->MemoVazio());
}

TEST_F(CanalTest, AStatusBeforeAnyRowIsIgnored) {
    // With no row yet, a status call is ignored rather than indexing an empty list.
    mensais->alteraStatusXML(eslFalhou);
    EXPECT_TRUE(canal.linhas.empty());
}

TEST_F(CanalTest, DialogsCarryTheirFlags) {
    mensais->MsgDialog("Só o texto", "", FlagsMsg::IconeAviso);
    mensais->MsgDialog("Aviso", "Atenção", FlagsMsg::IconeAviso);
    // The queued answer is consumed by the next question; PerguntaDialog returns it as
    // FlagsMsg::Sim.
    canal.roteiro.responde(mrYes);
    const int r = mensais->PerguntaDialog(
        "Recalcular?", "Atenção", FlagsMsg::SimNao | FlagsMsg::IconePergunta | FlagsMsg::SegundoPadrao);
    EXPECT_EQ(r, FlagsMsg::Sim);
    const auto& m = canal.roteiro.mostradas();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].tipo, mtCustom); // no title: no icon
    EXPECT_EQ(m[0].titulo, "");
    EXPECT_EQ(m[1].tipo, mtWarning);
    // SegundoPadrao makes the second button, No, the default.
    EXPECT_EQ(m[2].botoes, mbYesNo);
    EXPECT_EQ(m[2].botaoPadrao, mbNo);
}

TEST_F(CanalTest, ScreenProxies) {
    // The clock is injected for the TimerAtivo call and then reset, so the start time is taken at
    // the moment of that call.
    DefineRelogio([] { return QDateTime(QDate(2024, 4, 2), QTime(9, 30, 15)); });
    mensais->TimerAtivo(true);
    DefineRelogio({});
    EXPECT_TRUE(canal.timerAtivo);
    EXPECT_EQ(canal.inicioTimer, QTime(9, 30, 15));
    mensais->TimerAtivo(false);
    EXPECT_FALSE(canal.timerAtivo);

    mensais->ControlaAba(abaErros);
    EXPECT_EQ(canal.aba, abaErros);
    // partes is 0-based while verificaCheckBox takes a 1-based number, so part 3 reads partes[2].
    canal.partes[2] = true;
    EXPECT_TRUE(mensais->verificaCheckBox(3));
    EXPECT_FALSE(mensais->verificaCheckBox(1));

    // Even an empty line makes the memo non-empty.
    mensais->adicionaLinhaMemo("");
    EXPECT_FALSE(mensais->MemoVazio());
    mensais->alteraLabel("X");
    mensais->Insere("linha");
    mensais->limpaTela();
    EXPECT_TRUE(mensais->MemoVazio());
    EXPECT_TRUE(canal.linhas.empty());
    EXPECT_EQ(mensais->i, 0); // clearing the screen does not reset the current row
}

TEST_F(CanalTest, ConfigurationValuesOfTheModule) {
    QTemporaryDir pasta;
    DefinePastaPrograma(pasta.path());
    // Without an INI file in the program folder, the lookup gives an empty string.
    EXPECT_EQ(mensais->CAMINHO("98765432/0001-98", "DIR2024"), ""); // no file
    QFile f(pasta.path() + "/ZELTRA.INI");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The section is the tax number and the key is per year. A key missing from an existing
    // section also gives an empty string.
    f.write("[98765432/0001-98]\r\nDIR2024=C:\\ZELTRA\\2024\\\r\n");
    f.close();
    EXPECT_EQ(mensais->CAMINHO("98765432/0001-98", "DIR2024"), "C:\\ZELTRA\\2024\\");
    EXPECT_EQ(mensais->CAMINHO("98765432/0001-98", "SIAFI_CODIGO"), "");
    // Resets the folder so later tests do not read this temporary directory.
    DefinePastaPrograma({});
}

} // namespace

namespace {

using RodadaTest = FixtureMensal;

// A generator's road through the channel, as the monthly run drives it, read back whole.
TEST_F(RodadaTest, AHeadlessRunReadsBackEveryRowLogLineAndMessage) {
    mensais->ENTIDADE = "1";
    mensais->escolhas.mesIndice = 2;
    mensais->escolhas.tipoIndice = 0;
    // Clears any cancel request left over, so this run starts with none.
    mensais->RetomaRodada();
    mensais->ControlaAba(abaArquivos);
    mensais->limpaTela();
    mensais->TimerAtivo(true);
    mensais->mostraBotaoGerar(false);
    mensais->atualizaProgressBar(TBarra::Progtotal, 0, 3, false, false);

    mensais->alteraLabel("ZELTRA_CADASTROS_2024_03.XML");
    mensais->sql("Entidades", "SELECT EMPRESA FROM TABEMPRESA WHERE GERA_ZELTRA = 'S' ORDER BY EMPRESA");
    QStringList codigos;
    // cds() walks the rows of the query that sql just opened. Each entity's court code is
    // collected and the Progresso bar advances once per row.
    for (cds().first(); !cds().eof(); cds().next()) {
        codigos << QString::number(mensais->RETORNA_ENTIDADE(cds().asString("EMPRESA")));
        mensais->atualizaProgressBar(TBarra::Progresso, -1, -1, true, false);
    }
    mensais->alteraStatusXML(eslConcluida);
    EXPECT_EQ(codigos, QStringList({"101", "102", "103"}));

    // The user clicks cancel while the next element is added, then thinks better of it.
    canal.aoProcessarMensagens = [this] { mensais->PedeCancelamento(); };
    // The cancel request arrives during sql's message processing. The No queued before CONTINUA
    // lets the run go on and drops the request.
    mensais->sql("Vínculos",
                 "SELECT DISTINCT VINGRUPO FROM CONDIA_TCE WHERE UG = :UG AND VINGRUPO IS NOT NULL",
                 {{"UG", 1}});
    canal.aoProcessarMensagens = nullptr;
    canal.roteiro.responde(mrNo);
    ASSERT_TRUE(mensais->CONTINUA());
    for (cds().first(); !cds().eof(); cds().next())
        mensais->VERIFICA_CODIGO_APLICACAO(cds().asString("VINGRUPO"), "CADASTRO: ");
    // "999" is not a valid group, so it logs a line and marks the current row, Vínculos, as
    // failed.
    mensais->VERIFICA_CODIGO_APLICACAO("999", "CADASTRO: ");

    // The missing column gives Credores its own failed row and the second log line.
    mensais->sql("Credores", "SELECT NAO_HA FROM DESFOR");

    mensais->TimerAtivo(false);
    mensais->mostraBotaoGerar(true);
    if (!mensais->MemoVazio())
        mensais->ControlaAba(abaErros);

    ASSERT_EQ(canal.linhas.size(), 3u);
    EXPECT_EQ(canal.linhas[0].nome, "ZELTRA_CADASTROS_2024_03.XML");
    EXPECT_EQ(canal.linhas[0].registros, "3");
    EXPECT_EQ(canal.linhas[0].estado, eslConcluida);
    EXPECT_EQ(canal.linhas[1].descricao, "Vínculos");
    EXPECT_EQ(canal.linhas[1].estado, eslFalhou); // the bad group
    EXPECT_EQ(canal.linhas[2].descricao, "Credores");
    EXPECT_EQ(canal.linhas[2].estado, eslFalhou); // the failed element on its own row
    ASSERT_EQ(canal.log.size(), 2);
    EXPECT_EQ(canal.log[0], "CADASTRO: GRUPO DO VINCULO 999INVÁLIDO PARA O ZELTRA");
    EXPECT_TRUE(canal.log[1].startsWith("ERRO: "));
    // Two boxes: the cancel question and the warning of the failed element.
    ASSERT_EQ(textosCanal().size(), 2);
    EXPECT_EQ(textosCanal()[0], "Cancelar?");
    EXPECT_EQ(canal.aba, abaErros);
    EXPECT_EQ(canal.posicaoBarra(TBarra::Progtotal), 3);
    EXPECT_FALSE(mensais->CANCELA());
    EXPECT_FALSE(canal.timerAtivo);
    EXPECT_TRUE(canal.botaoGerarVisivel);
    // While a run is set up, every box goes through the channel and none through the ordinary
    // messenger.
    EXPECT_TRUE(mensageiro.mostradas().empty()); // nothing went around the channel
}

} // namespace
