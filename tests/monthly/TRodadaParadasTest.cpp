// What the monthly run leaves behind on each of its roads to an end: a document, its DESCRITOR rows, the
// journal lock, and the success message come together or not at all. A clean run is the control row.
#include "monthly/TRodadaMensal.h"
#include "tests/monthly/FixtureRodada.h"
#include <algorithm>
#include <functional>

namespace {

class ParadasDaRodada;

struct CasoRodada {
    const char* nome;
    int mes = 13;
    const char* nomeMes = "ENCERRAMENTO PARCIAL";
    int tipo = 0; // 0 one entity, 1 joint package
    std::function<void(ParadasDaRodada&)> prepara = {};
    // What the run leaves: the trial-balance document, a DESCRITOR row of entity 1 for the month, the
    // entity's journal lock moved, the success message.
    bool documento = false;
    bool descritor = false;
    bool travaMovida = false;
    bool sucesso = false;
    const char* linhaLog = nullptr; // part of a line the error log must hold
    const char* caixa = nullptr;    // the box that ends the run
};

void PrintTo(const CasoRodada& c, std::ostream* os) {
    *os << c.nome;
}

class ParadasDaRodada : public FixtureRodada, public ::testing::WithParamInterface<CasoRodada> {
public:
    using FixtureMensal::canal;
    using FixtureMensal::executa;
    using FixtureMensal::mensais;
    // Joint package: the other sending entities already have their trial balance for the month.
    void outrasEntidadesGeradas(const QString& mm) {
        for (int e : {2, 3})
            executa("INSERT INTO DESCRITOR (PK_DESCRITOR, ENTIDADE_QORN, MES, EXERC, TIPO) VALUES (-1, :E, "
                    ":MM, 2024, 'CONTABIL')",
                    {{"E", e}, {"MM", mm}});
    }
    // Current accounts ticked while the previous exercise's files were never loaded.
    void contasCorrentesSemAnoAnterior() {
        FasesMensais().contasCorrentes = [](TdmMensais&) {};
        FasesMensais().carregaXMLAnterior = [](TdmMensais&) {};
        mensais->ckContaCorrenteChecked = true;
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
     .caixa = "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!"},
    {.nome = "ChartWithoutLevels",
     .prepara =
         [](ParadasDaRodada& t) {
             t.executa("UPDATE CONPLA_TCE SET N1 = NULL WHERE BALCO = (SELECT MIN(BALCO) FROM CONPLA_TCE)");
         },
     .linhaLog = "ERRO: Balancete da entidade 1 do mês de ENCERRAMENTO PARCIAL não calculado: É necessário "
                 "atualizar o plano de contas!",
     .caixa = "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!"},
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
     .caixa = "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!"},
    {.nome = "MissingPreviousYearLoad",
     .mes = 1,
     .nomeMes = "JANEIRO",
     .prepara = [](ParadasDaRodada& t) { t.contasCorrentesSemAnoAnterior(); },
     .documento = true, // the trial balance comes before the current accounts and is written
     .linhaLog = "Existem XMLs (Conta-Corrente) da Entidade referente ao exercício anterior que não foram "
                 "carregados!",
     .caixa = "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!"},
    {.nome = "CancelDuringTheTrialBalance",
     .mes = 1,
     .nomeMes = "JANEIRO",
     .prepara =
         [](ParadasDaRodada& t) {
             t.canal.aoProcessarMensagens = [&t] { t.mensais->BtnGerarTag = 1; };
             t.canal.roteiro.responde(mrYes); // "Cancelar?"
         },
     .caixa = "Operação cancelada pelo usuário!"},
};

TEST_P(ParadasDaRodada, LeavesTheDocumentTheRecordsAndTheLockTogether) {
    const CasoRodada& c = GetParam();
    escolhe(c.mes, c.nomeMes, c.tipo);
    executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2023-12-31'");
    if (c.prepara)
        c.prepara(*this);
    mensais->GerarXML();

    const QString tipo = c.tipo == 1 ? "BALANCETE-CONJUNTO" : "BALANCETE-ISOLADO";
    EXPECT_EQ(QFile::exists(arquivo(c.mes, c.nomeMes, tipo)), c.documento);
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
}

INSTANTIATE_TEST_SUITE_P(Tabela, ParadasDaRodada, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoRodada>& c) {
                             return std::string(c.param.nome);
                         });

} // namespace
