// What the monthly run leaves behind on each of its roads to an end: a document, its DESCRITOR rows, the
// journal lock, and the success message come together or not at all. A clean run is the control row.
#include "monthly/TRodadaMensal.h"
#include "monthly/current_accounts/TContasCorrentes.h"
#include "tests/monthly/FixtureRodada.h"
#include <QDirIterator>
#include <algorithm>
#include <functional>
#include <libxml/parser.h>

namespace {

class ParadasDaRodada;

struct CasoRodada {
    const char* nome;
    int mes = 13;
    const char* nomeMes = "ENCERRAMENTO PARCIAL";
    int tipo = 0; // 0 one entity, 1 joint package
    std::function<void(ParadasDaRodada&)> prepara = {};
    // Part of the name of the run's document in the output folder.
    const char* trecho = "CONTA-CONTABIL";
    // What the run leaves: the document, a DESCRITOR row of entity 1 for the month, the
    // entity's journal lock moved, the success message.
    bool documento = false;
    bool descritor = false;
    bool travaMovida = false;
    bool sucesso = false;
    const char* linhaLog = nullptr;                     // part of a line the error log must hold
    const char* caixa = nullptr;                        // the box that ends the run
    std::function<void(ParadasDaRodada&)> confere = {}; // what else the road must leave
};

const char* const kComErros = "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!";
// The same ending when the run wrote no file at all.
const char* const kSemArquivos =
    "Nenhum arquivo foi gerado, verifique os erros encontrados na aba \"Log Erros\"!";

void PrintTo(const CasoRodada& c, std::ostream* os) {
    *os << c.nome;
}

class ParadasDaRodada : public FixtureRodada, public ::testing::WithParamInterface<CasoRodada> {
public:
    using FixtureMensal::canal;
    using FixtureMensal::executa;
    using FixtureMensal::mensais;
    using FixtureMensal::textosCanal;
    using FixtureRodada::conta;
    using FixtureRodada::le;
    using FixtureRodada::pastaSaida;
    using FixtureRodada::programa;
    using FixtureRodada::saida;
    // Joint package: the other sending entities already have their trial balance for the month.
    void outrasEntidadesGeradas(const QString& mm) {
        for (int e : {2, 3, 4})
            executa("INSERT INTO DESCRITOR (PK_DESCRITOR, ENTIDADE_QORN, MES, EXERC, TIPO) VALUES (-1, :E, "
                    ":MM, 2024, 'CONTABIL')",
                    {{"E", e}, {"MM", mm}});
    }
    // Current accounts ticked while the previous exercise's files were never loaded.
    void contasCorrentesSemAnoAnterior() {
        FasesMensais().contasCorrentes = [](TdmMensais&) {};
        FasesMensais().carregaXMLAnterior = [](TdmMensais&) {};
        mensais->escolhas.contaCorrente = true;
    }
    // Only the current accounts, with the previous exercise's files loaded.
    void soContasCorrentes() {
        TContasCorrentes::Registra(FasesMensais());
        executa("INSERT INTO DESCRITOR (PK_DESCRITOR, ENTIDADE_QORN, MES, EXERC, TIPO) VALUES (-1, 1, '14', "
                "2023, 'CORRENTE')");
        mensais->escolhas.contaContabil = false;
        mensais->escolhas.contaCorrente = true;
        mensais->GERA_ISOLADO = true; // as the screen sets an isolated package
        mensais->gravatabela = true;
    }
    void soCadastros() {
        FasesMensais().cadastros = [](TdmMensais& m, const QString& reenvio) { m.cadastros(reenvio); };
        mensais->escolhas.contaContabil = false;
        mensais->escolhas.cadastros = true;
    }
    void soConciliacao() {
        FasesMensais().conciliacao = [](TdmMensais& m, const QString& fim) { m.Conciliacao(fim); };
        mensais->escolhas.contaContabil = false;
        mensais->escolhas.conciliacao = true;
        mensais->SCHEMA_CONCILIA_MENSAL = "ZELTRA_CONCILIACOESBANCARIASMENSAIS_2024_A";
    }
    // The output folder as typed without its final separator.
    void pastaSemSeparador() {
        QFile ini(programa.path() + "/ZELTRA.INI");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[98765432/0001-98]\r\nDIR2024=" + saida.path().toUtf8() +
                   "\r\nSIAFI_CODIGO=123456789012345678901234567894321\r\n"));
    }
    // The files of the output folder whose name holds a part.
    QStringList documentos(const QString& trecho) const {
        QStringList r;
        for (QDirIterator it(saida.path(), QDir::Files); it.hasNext();) {
            const QString caminho = it.next();
            if (QFileInfo(caminho).fileName().contains(trecho))
                r << caminho;
        }
        return r;
    }
    QStringList linhasLog(const QString& inicio) const {
        QStringList r;
        for (const QString& l : canal.log)
            if (l.startsWith(inicio))
                r << l;
        return r;
    }
};

const CasoRodada kCasos[] = {
    {.nome = "CleanPartialClosing",
     .documento = true,
     .descritor = true,
     .travaMovida = true,
     .sucesso = true,
     .caixa = "Arquivos gerados com sucesso!"},
    {.nome = "NoFinalClosingPostingOfTheEntity",
     .prepara = [](ParadasDaRodada& t) { t.executa("DELETE FROM CONDIA_TCE WHERE IE = 34 AND UG = 1"); },
     .linhaLog = "ERRO: Não foi encontrado nenhum lançamento de finalização da entidade 1: o balancete do "
                 "mês de ENCERRAMENTO PARCIAL não foi gerado.",
     .caixa = kSemArquivos},
    {.nome = "ChartWithoutLevels",
     .prepara =
         [](ParadasDaRodada& t) {
             t.executa("UPDATE CONPLA_TCE SET N1 = NULL WHERE BALCO = (SELECT MIN(BALCO) FROM CONPLA_TCE)");
         },
     .linhaLog = "ERRO: Balancete da entidade 1 do mês de ENCERRAMENTO PARCIAL não calculado: É necessário "
                 "atualizar o plano de contas!",
     .caixa = kSemArquivos},
    {.nome = "ClosingGuardOfTheEntity",
     .tipo = 1,
     .prepara =
         [](ParadasDaRodada& t) {
             // The package has final postings, the client's entity none and an open 82114 balance.
             t.executa("DELETE FROM CONDIA_TCE WHERE IE = 34 AND UG = 1");
             t.executa("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI) VALUES "
                       "(7100, 1, '2024-05-05', 4, '821140001', 0, 9)");
             t.outrasEntidadesGeradas("13");
         },
     .linhaLog = "ERRO: Balancete da entidade 1 do mês de ENCERRAMENTO PARCIAL não calculado: Não foi "
                 "encontrado nenhum lançamento de encerramento!",
     .caixa = kSemArquivos},
    {.nome = "JointTrialBalanceAnsweredYes",
     .mes = 1,
     .nomeMes = "JANEIRO",
     .tipo = 1,
     .prepara =
         [](ParadasDaRodada& t) {
             t.outrasEntidadesGeradas("01");
             t.canal.roteiro.responde(mrYes); // "Deseja continuar mesmo assim?"
         },
     .trecho = "BALANCETE-CONJUNTO_2024_01_JANEIRO_CONTA-CONTABIL",
     .documento = true, // written after the question, with its line in the log
     .linhaLog = "Não foi encontrado os Lançamentos das Entidades no Balancete, é necessário efetuar a "
                 "importação do arquivo XML das Contas Contábeis referente ao Mês de JANEIRO.",
     .caixa = kComErros,
     .confere =
         [](ParadasDaRodada& t) {
             EXPECT_EQ(t.textosCanal().filter("Deseja continuar mesmo assim?").size(), 1)
                 << t.textosCanal().join("\n").toStdString();
         }},
    {.nome = "MissingPreviousYearLoad",
     .mes = 1,
     .nomeMes = "JANEIRO",
     .prepara = [](ParadasDaRodada& t) { t.contasCorrentesSemAnoAnterior(); },
     .documento = true, // the trial balance comes before the current accounts and is written
     .linhaLog = "Existem XMLs (Conta-Corrente) da Entidade referente ao exercício anterior que não foram "
                 "carregados!",
     .caixa = kComErros},
    {.nome = "CancelDuringTheTrialBalance",
     .mes = 1,
     .nomeMes = "JANEIRO",
     .prepara =
         [](ParadasDaRodada& t) {
             t.canal.aoProcessarMensagens = [&t] { t.mensais->PedeCancelamento(); };
             t.canal.roteiro.responde(mrYes); // "Cancelar?"
         },
     // The log names what the cancel interrupted.
     .linhaLog = "CANCELADO PELO USUÁRIO: ",
     .caixa = "Operação cancelada pelo usuário!"},
    {.nome = "FolderWithoutFinalSeparator",
     .prepara = [](ParadasDaRodada& t) { t.pastaSemSeparador(); },
     .documento = true,
     .descritor = true,
     .travaMovida = true,
     .sucesso = true,
     .caixa = "Arquivos gerados com sucesso!",
     .confere =
         [](ParadasDaRodada& t) {
             // Nothing beside the folder under a name that starts with the folder's.
             const QFileInfo pasta(t.saida.path());
             const QStringList ao =
                 pasta.dir().entryList({pasta.fileName() + "*"}, QDir::Files | QDir::NoDotAndDotDot);
             EXPECT_EQ(ao, QStringList());
         }},
    {.nome = "NoFinalClosingPostingForTheCurrentAccounts",
     .mes = 14,
     .nomeMes = "ENCERRAMENTO FINAL",
     .prepara =
         [](ParadasDaRodada& t) {
             t.soContasCorrentes();
             t.executa("DELETE FROM CONDIA_TCE WHERE IE = 34 AND UG = 1");
         },
     .trecho = "CONTAS-CORRENTES",
     .linhaLog =
         "ERRO: Não foi encontrado nenhum lançamento de finalização da entidade 1: as contas correntes "
         "do mês de ENCERRAMENTO FINAL não foram geradas.",
     .caixa = kSemArquivos},
    {.nome = "RefusedStagingInsertOfTheCurrentAccounts",
     .mes = 1,
     .nomeMes = "JANEIRO",
     .prepara =
         [](ParadasDaRodada& t) {
             t.soContasCorrentes();
             t.canal.partes[0] = true; // the part of the available funds
             t.executa("CREATE EXCEPTION RECUSA_TESTE 'recusado'");
             t.executa("CREATE TRIGGER FALHA_TESTE FOR ADP_CCR_DISPONIBILIDADE BEFORE INSERT AS BEGIN "
                       "EXCEPTION RECUSA_TESTE; END");
         },
     .trecho = "CONTAS-CORRENTES",
     .documento = true, // the month's document without the refused kind's rows
     .linhaLog = "DISPONIBILIDADE(1): ERRO AO GRAVAR A TABELA DE DISPONIBILIDADE (ADP_CCR_DISPONIBILIDADE)!",
     .caixa = kComErros,
     .confere =
         [](ParadasDaRodada& t) {
             // The refused kind's row is red; the rows of what was written are not.
             int recusadas = 0;
             for (const TLinhaLista& l : t.canal.linhas) {
                 if (!l.nome.contains("CONTAS-CORRENTES"))
                     continue;
                 if (l.descricao.contains("(1)")) {
                     ++recusadas;
                     EXPECT_EQ(l.estado, int(eslFalhou)) << l.descricao.toStdString();
                 }
             }
             EXPECT_GT(recusadas, 0);
         }},
    {.nome = "ControlCharacterInARegisterText",
     .mes = 1,
     .nomeMes = "JANEIRO",
     .prepara =
         [](ParadasDaRodada& t) {
             t.soCadastros();
             t.executa(
                 "UPDATE DESFOR SET NOME = 'TRANSPORTES' || ASCII_CHAR(11) || 'SERENO' WHERE CODIF = 1");
         },
     .trecho = "Cadastros-Contabeis",
     .documento = true,
     .linhaLog = "ERRO: Caractere inválido",
     .caixa = kComErros,
     .confere =
         [](ParadasDaRodada& t) {
             // The file is kept, well formed, with a blank for the character.
             const QStringList arquivos = t.documentos("Cadastros-Contabeis");
             ASSERT_EQ(arquivos.size(), 1);
             const QByteArray bytes = t.le(arquivos[0]);
             EXPECT_FALSE(bytes.contains('\x0B'));
             xmlDocPtr lido =
                 xmlReadMemory(bytes.constData(), int(bytes.size()), "c.xml", nullptr, XML_PARSE_NONET);
             EXPECT_NE(lido, nullptr) << "the file is well formed";
             xmlFreeDoc(lido);
             EXPECT_EQ(t.linhasLog("ERRO: Caractere inválido").size(), 1)
                 << t.canal.log.join("\n").toStdString();
         }},
    {.nome = "EarlierErrorSkipsALaterDocumentByName",
     .mes = 1,
     .nomeMes = "JANEIRO",
     .prepara =
         [](ParadasDaRodada& t) {
             t.soCadastros();
             t.mensais->escolhas.contaContabil = true;
             t.executa(
                 "UPDATE DESFOR SET NOME = 'TRANSPORTES' || ASCII_CHAR(11) || 'SERENO' WHERE CODIF = 1");
         },
     .linhaLog =
         "ERRO: O documento CONTA-CONTABIL da entidade 1 do mês de JANEIRO não foi gerado: corrija os "
         "erros acima e gere novamente.",
     .caixa = kComErros},
    {.nome = "UnwritableReconciliationFile",
     .mes = 3,
     .nomeMes = "MARÇO",
     .prepara =
         [](ParadasDaRodada& t) {
             t.soConciliacao();
             // a folder in the file's place: nothing can be saved there
             ASSERT_TRUE(
                 QDir().mkpath(QDir(t.pastaSaida()).filePath("ZELTRA_CONCILIACAO_2024_03_ENT_1.XML")));
         },
     .trecho = "ZELTRA_CONCILIACAO",
     .linhaLog = "ERRO: Não foi possível gravar o arquivo",
     .caixa = kSemArquivos},
    {.nome = "PeriodDoesNotOfferATickedDocument",
     .mes = 14,
     .nomeMes = "ENCERRAMENTO FINAL",
     .prepara = [](ParadasDaRodada& t) { t.soCadastros(); },
     .trecho = "Cadastros-Contabeis",
     .linhaLog = "ERRO: O documento CADASTROS-CONTABEIS não é gerado no período ENCERRAMENTO FINAL de 2024 "
                 "(BALANCETE-ISOLADO) da entidade 1: nenhum arquivo foi gerado.",
     .caixa = "Existem documentos marcados que o período não oferece, verifique a aba \"Log Erros\"!"},
    {.nome = "TickedDocumentWithoutGenerator",
     .mes = 1,
     .nomeMes = "JANEIRO",
     .prepara =
         [](ParadasDaRodada& t) { t.mensais->escolhas.previdencia = t.mensais->escolhas.cadFundo = true; },
     .linhaLog = "ERRO: O documento INSTIT. PREVIDÊNCIA não é gerado no período JANEIRO de 2024 "
                 "(BALANCETE-ISOLADO) da entidade 1: nenhum arquivo foi gerado.",
     .caixa = "Existem documentos marcados que o período não oferece, verifique a aba \"Log Erros\"!"},
};

TEST_P(ParadasDaRodada, LeavesTheDocumentTheRecordsAndTheLockTogether) {
    const CasoRodada& c = GetParam();
    escolhe(c.mes, c.nomeMes, c.tipo);
    executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2023-12-31'");
    if (c.prepara)
        c.prepara(*this);
    mensais->GerarXML();

    EXPECT_EQ(!documentos(QString::fromUtf8(c.trecho)).isEmpty(), c.documento)
        << QDir(saida.path()).entryList().join("\n").toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_QORN = 1 AND EXERC = 2024 AND MES = :MM",
                    {{"MM", QString("%1").arg(c.mes, 2, 10, QLatin1Char('0'))}}) > 0,
              c.descritor);
    EXPECT_EQ(trava(1) != "31.12.2023", c.travaMovida) << trava(1).toStdString();
    EXPECT_EQ(textosCanal().contains("Arquivos gerados com sucesso!"), c.sucesso);
    if (c.linhaLog) {
        EXPECT_TRUE(std::any_of(canal.log.cbegin(), canal.log.cend(), [&](const QString& l) {
            return l.contains(QString::fromUtf8(c.linhaLog));
        })) << canal.log.join("\n").toStdString();
    } else {
        EXPECT_EQ(canal.log, QStringList());
    }
    EXPECT_TRUE(textosCanal().contains(QString::fromUtf8(c.caixa))) << textosCanal().join("\n").toStdString();
    EXPECT_TRUE(canal.botaoGerarVisivel);
    if (c.confere)
        c.confere(*this);
}

INSTANTIATE_TEST_SUITE_P(Tabela, ParadasDaRodada, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoRodada>& c) {
                             return std::string(c.param.nome);
                         });

} // namespace
