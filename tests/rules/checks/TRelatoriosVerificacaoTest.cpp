/*
 * Tests the check reports of TVerificacoesCadastro, VERIFICACOES_COM_ERRO and
 * VERIFICACOES_DESCON_DETALHE, together with their repairs and several smaller helpers:
 * extra-budget commitment repair, coordinate ranges, the chart probe, extra-budget source rules,
 * STN lookup and logins. Fault tests plant SQL on a fresh copy of the demo database, build the
 * object over that copy, and expect a report line containing a given fragment. State and year are
 * chosen by overwriting UF and Mexer on the object after construction. The fixture keeps the demo
 * and the PCASP databases, and every object takes the PCASP parameters as its second connection.
 */
#include "core/Mensagens.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "rules/TVerificacoesCadastro.h"
#include "tests/support/BancoTeste.h"
#include "tests/support/ParametrosTeste.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A single carriage return, used as the line break inside report entries.
const QString CR = QString(QChar(13));

class RelatoriosTest : public ::testing::Test {
protected:
    // The main connection is the one given; the second is always the PCASP database of the
    // fixture.
    std::unique_ptr<TVerificacoesCadastro> cria(const TParametrosConexao& p) {
        return std::make_unique<TVerificacoesCadastro>(QString(), p, pcasp.parametros(), false, -1);
    }
    std::unique_ptr<TVerificacoesCadastro> cria() { return cria(banco.parametros()); }
    // Opens its own named connection for each call and runs the statements one at a time in the
    // given order, so a later statement sees the rows of an earlier one.
    void executa(const QStringList& comandos, const TParametrosConexao& p) {
        TConexao c("plantio");
        c.setParametros(p);
        for (const QString& sql : comandos)
            c.executa(sql);
    }
    void executa(const QStringList& comandos) { executa(comandos, banco.parametros()); }
    // Returns a null QVariant when the query yields no row.
    QVariant consulta(const QString& sql, const TParametrosConexao& p) {
        TConexao c("consulta");
        c.setParametros(p);
        TConsulta q(c, sql);
        q.abre();
        return q.eof() ? QVariant() : q.valor(0);
    }
    // Shared by the tests that plant on it directly; fault tables use their own BancoTeste copies,
    // so their plants never reach this one.
    BancoTeste banco{"DEMO.FDB"};
    BancoTeste pcasp{"TCE_PCASP.FDB"};
};

// A fragment matches anywhere inside any line, so it need not be a whole report line.
bool contem(const QStringList& r, const QString& trecho) {
    for (const QString& l : r)
        if (l.contains(trecho))
            return true;
    return false;
}

TEST_F(RelatoriosTest, DemoIsCleanForBothReports) {
    auto v = cria();
    EXPECT_EQ(v->VERIFICACOES_COM_ERRO(), QStringList());
    EXPECT_EQ(v->VERIFICACOES_DESCON_DETALHE(), QStringList());
    // CORR_EXTRA stays null because the demo's file name carries no year, so no previous exercise
    // is looked for.
    EXPECT_TRUE(consulta("SELECT CORR_EXTRA FROM CADCLI", banco.parametros()).isNull())
        << "a database name without the year has no previous exercise";
}

// One planted fault: the statements that plant it, a fragment some report line must contain, and
// an optional state and year. ano is read only when uf is set.
struct Falha {
    const char* nome;
    QStringList plantio;
    QString esperado; // a line of the report holds it
    const char* uf = nullptr;
    const char* ano = nullptr;
};

// Each case runs alone on its own copy, so the planted rows of one case never show up in another.
TEST_F(RelatoriosTest, EachCheckOfTheDatabaseReportNamesItsPlantedFault) {
    // Commitment 1001 stands at 82,015.79 with its reinforcements and cancellation.
    const Falha falhas[] = {
        {"negative appropriation balance",
         {"UPDATE DESDIS SET SATUA = -1234.5 WHERE FICHA = 1"},
         QStringLiteral("Ficha n.º 1 --- Entidade: 1 --SALDO DE DOTAÇÃO -1.234,500")},
        {"amount payable below zero",
         {"UPDATE DESPES SET VAPAG = 90000 WHERE PKEMP = 1"},
         QStringLiteral(
             "EMPENHO:1001 A PAGAR:-7.984,21 A PAGAR PROCESSADO:-90.000,00 A PAGAR NÃO PROCESSADO: "
             "82.015,79")},
        {"processed amount payable below zero",
         {"UPDATE DESPES SET VAPAG = 10 WHERE PKEMP = 1"},
         QStringLiteral("ENTIDADE:1->   EMPENHO:1001     VALOR A PAGAR PROCESSADO ESTÁ NEGATIVO:-10,00")},
        {"settled above committed",
         {"UPDATE DESPES SET VALIQ = 90000 WHERE PKEMP = 1"},
         "ENTIDADE:1->   EMPENHO:001001/OR" + CR + "     EMPENHADO:82.015,79" + CR +
             "     LIQUIDADO:90.000,00" + CR + CR},
        {"revenue outside the exercise",
         {"UPDATE RECEIT SET DTLAN = '2023-12-31', NLANC = 77 WHERE PKREC = 1"},
         QStringLiteral(
             "Receita Numero 77 no dia 31/12/2023! Não podem haver receitas efetuadas fora do exercício!")},
        {"commitment outside the exercise",
         {"UPDATE DESPES SET DATAE = '2025-01-02' WHERE PKEMP = 2"},
         QStringLiteral("Empenho Numero 1001-DA no valor de 5.000,00 !")},
        {"extra-budget type on a budget record",
         {"UPDATE DESPES SET TPEM = 'EX' WHERE PKEMP = 3"},
         QStringLiteral("Empenho n.º 1001 - Entidade: 1")},
        {"paid order without commitments",
         {"UPDATE ORDPAG SET COMP = 'S', EMPRESA = 1"},
         QStringLiteral("Ordem de Pagamento n.º 000123 - Entidade: 1")},
        {"variation control",
         {"UPDATE OR INSERT INTO RECORC (FICHA, EMPRESA, CODRE) VALUES (1, 1, '1112500100') MATCHING (FICHA)",
          "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112500100', 'IPTU')",
          "UPDATE RECDIS SET CONTR_VARIACAO = 'S' WHERE FICHA = 1"},
         QStringLiteral("Ficha n.º 1-1112500100 --- Entidade: 1")},
        {"excluded economic category in SP 2020",
         {"INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, EXCLUIDO) VALUES "
          "('X', '3', '3', '90', '30', '99', 'S')",
          "UPDATE DESPES SET CATEC = '339030', CATEGORIA = '3', GRUPO = '3', MODALIDADE = '90', ELEMENTO = "
          "'30', "
          "DESDOBRO = '99', DATAE = '2020-05-05' WHERE PKEMP = 1"},
         QStringLiteral("Empenho n.º 1001- Ficha: 1 --- Categoria: 339030"),
         "SP",
         "2020"},
        {"accounts and budget differ in RR",
         {"UPDATE DESORC O SET FONINDUSO = 1, FONGRUPO = '01', FONCODIGO = '110', FONRO = '0000', VINGRUPO = "
          "'110', "
          "VINCODIGO = '000'",
          "UPDATE DESORC SET VINCODIGO = '001', FONGRUPO = '02', FONCODIGO = '111' WHERE FICHA = 1"},
         QStringLiteral(
             "Ficha 1: \"Código\" da Fonte de Recurso, \"Grupo\" da Fonte de Recurso, \"Código\" do Código "
             "de Aplicação."),
         "RR",
         "2024"},
    };
    for (const Falha& f : falhas) {
        SCOPED_TRACE(f.nome);
        BancoTeste copia("DEMO.FDB");
        executa(f.plantio, copia.parametros());
        auto v = cria(copia.parametros());
        // Without a state the object keeps the UF and Mexer it read itself.
        if (f.uf) {
            v->UF = QString::fromLatin1(f.uf);
            v->Mexer = QString::fromLatin1(f.ano);
        }
        const QStringList r = v->VERIFICACOES_COM_ERRO();
        EXPECT_TRUE(contem(r, f.esperado)) << r.join("\n").toStdString();
    }
}

// With a single fault the whole report is this block: one empty line before the header, the
// solution line, the entry, and four empty lines after it.
TEST_F(RelatoriosTest, CommitmentDateBlockOnceWithItsEmptyLines) {
    executa({"UPDATE DESPES SET DATAE = '2025-01-02' WHERE PKEMP = 2"});
    const QStringList r = cria()->VERIFICACOES_COM_ERRO();
    const QStringList esperado = {
        QString(),
        QStringLiteral("ERRO:EXISTEM EMPENHOS COM DATA FORA DO EXERCÍCIO!"),
        QStringLiteral("SOLUÇÃO: Altere a data dos empenhos abaixo para o data correta ou "
                       "zere o valor do empenho!"),
        QStringLiteral("Empenho Numero 1001-DA no valor de 5.000,00 !"),
        QString(),
        QString(),
        QString(),
        QString()};
    EXPECT_EQ(r, esperado);
}

// The entity filter restricts the report, and a value that is no number makes the query fail
// instead of widening the filter.
TEST_F(RelatoriosTest, EntityFilterIsBound) {
    executa({"UPDATE DESPES SET VAPAG = 90000 WHERE PKEMP = 1"});
    auto v = cria();
    v->Empresa = "2";
    EXPECT_EQ(v->VERIFICACOES_COM_ERRO(), QStringList()) << "entity 2 has no such commitment";
    v->Empresa = "1";
    EXPECT_FALSE(v->VERIFICACOES_COM_ERRO().isEmpty());
    v->Empresa = "1 OR 1=1";
    EXPECT_ANY_THROW(v->VERIFICACOES_COM_ERRO());
}

// The exercise databases named by year, as the installation keeps them.
class ReparoTest : public RelatoriosTest {
protected:
    // Both copies come from the demo file under the names QORN2024 and QORN2023 in a temporary
    // folder. The current database is only ever opened through pAtual and last year's through
    // pAnterior.
    void SetUp() override {
        atual = QDir(pasta.path()).filePath("QORN2024.FDB");
        anterior = QDir(pasta.path()).filePath("QORN2023.FDB");
        ASSERT_TRUE(QFile::copy(banco.caminho(), atual));
        ASSERT_TRUE(QFile::copy(banco.caminho(), anterior));
        pAtual = banco.parametros();
        pAtual.banco = atual;
        pAnterior = banco.parametros();
        pAnterior.banco = anterior;
        // Last year: open commitment 99 on extra-budget record 50 (expense record 900).
        executa({"INSERT INTO EXTRA (EXTRA, EMPRESA, NOME) VALUES (50, 1, 'CONSIGNACOES')",
                 "UPDATE DESDIS SET FICHA_EXTRA = 50, BALCO = '218810101' WHERE FICHA = 900",
                 "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, NEMPG, TPEM, DATAE, VADEM) VALUES "
                 "(99, 1, 900, 5, 'EX', '2023-06-01', 100)"},
                pAnterior);
        // This year the same record continues as extra-budget record 60 (expense record 901); the
        // carried-over commitment still points at 900.
        executa(
            {"INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, EXTRA_ANT) VALUES (60, 1, 'CONSIGNACOES', 50)",
             "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, "
             "FONRO, FONTE_STN, VINGRUPO, VINCODIGO) VALUES (901, 1, 'S', 60, '218810101', 1, '19', '110', "
             "'0000', '1.500', '190', '000')",
             "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, NEMPG, TPEM, DATAE, VADEM, PKEMPE) VALUES "
             "(200, 1, 900, 5, 'EX', '2024-01-01', 100, 99)"},
            pAtual);
    }
    QTemporaryDir pasta;
    QString atual, anterior;
    TParametrosConexao pAtual, pAnterior;
};

// The report moves commitment 200 from record 900 to the continuing record 901 and stores the mark
// 'C' both in CADCLI and on the object. Once the mark is set, a second report leaves 200 on 900
// again.
TEST_F(ReparoTest, CarriedOverCommitmentMovesToTheContinuingRecord) {
    auto v = cria(pAtual);
    EXPECT_EQ(v->VERIFICACOES_COM_ERRO(), QStringList());
    EXPECT_EQ(consulta("SELECT FICHA FROM DESPES WHERE PKEMP = 200", pAtual).toInt(), 901);
    EXPECT_EQ(consulta("SELECT CORR_EXTRA FROM CADCLI", pAtual).toString(), "C");
    EXPECT_EQ(v->CORR_EXTRA, "C");
    executa({"UPDATE DESPES SET FICHA = 900 WHERE PKEMP = 200"}, pAtual);
    v->VERIFICACOES_COM_ERRO();
    EXPECT_EQ(consulta("SELECT FICHA FROM DESPES WHERE PKEMP = 200", pAtual).toInt(), 900)
        << "marked done: no repair";
}

// The trigger refuses every update of DESPES. The report is reduced to the one error line, the
// commitment stays on 900, and the mark is undone in the database and on the object alike.
TEST_F(ReparoTest, RefusedChangeRollsBackAndIsReported) {
    executa({"CREATE EXCEPTION E_RECUSA 'recusado'",
             "CREATE TRIGGER DESPES_RECUSA FOR DESPES BEFORE UPDATE AS BEGIN EXCEPTION E_RECUSA; END"},
            pAtual);
    auto v = cria(pAtual);
    const QStringList r = v->VERIFICACOES_COM_ERRO();
    EXPECT_EQ(r, QStringList({QStringLiteral("*** ERRO ao efetuar a conferência dos empenhos extras ***")}));
    EXPECT_EQ(consulta("SELECT FICHA FROM DESPES WHERE PKEMP = 200", pAtual).toInt(), 900);
    EXPECT_TRUE(consulta("SELECT CORR_EXTRA FROM CADCLI", pAtual).isNull());
    EXPECT_EQ(v->CORR_EXTRA, "");
}

// Without last year's file the report is empty, no mark is written, and no commitment moves.
TEST_F(ReparoTest, NoPreviousDatabaseLeavesTheMarkEmptyWithoutError) {
    ASSERT_TRUE(QFile::remove(anterior));
    auto v = cria(pAtual);
    EXPECT_EQ(v->VERIFICACOES_COM_ERRO(), QStringList());
    EXPECT_TRUE(consulta("SELECT CORR_EXTRA FROM CADCLI", pAtual).isNull());
    EXPECT_EQ(consulta("SELECT FICHA FROM DESPES WHERE PKEMP = 200", pAtual).toInt(), 900);
}

// With HABIL_FONRO on, the report first fills the empty group and detail of extra-budget record 70
// from its revenue record 9001, '1''9' being the SQL literal for 1'9. It then copies the detail to
// expense record 9002. Revenue 9001 is no longer listed, since after the fill it agrees with its
// record.
TEST_F(RelatoriosTest, SourceReportFillsSynchronisesAndNamesEachFault) {
    executa(
        {"UPDATE CONFIG_QORN SET VALOR = 'S' WHERE PARAMETRO = 'HABIL_FONRO'",
         // Extra-budget record 70 without group, linked to revenue 9001 that has one (with a quote).
         "INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, FONINDUSO, FONCODIGO, FONRO, FONTE_STN, VINGRUPO, "
         "VINCODIGO) VALUES (70, 1, 'RETENCOES', '218810101', 1, '110', NULL, '1.500', '190', '000')",
         "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, "
         "FONTE_STN, VINGRUPO, VINCODIGO) VALUES (9001, 1, 'S', 70, 1, '1''9', '110', '0007', '1.500', "
         "'190', "
         "'000')",
         // An expense record linked to the same extra-budget record, without its detail.
         "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, "
         "FONTE_STN, "
         "VINGRUPO, VINCODIGO) VALUES (9002, 1, 'S', 70, '218810101', 1, '1''9', '110', '1.500', '190', "
         "'000')",
         // A budget revenue record without use identifier.
         "UPDATE RECDIS SET FONINDUSO = NULL WHERE FICHA = 1"});
    auto v = cria();
    const QStringList r = v->VERIFICACOES_DESCON_DETALHE();
    EXPECT_EQ(consulta("SELECT FONGRUPO FROM EXTRA WHERE EXTRA = 70", banco.parametros()).toString(), "1'9")
        << "the empty group comes from the revenue record";
    EXPECT_EQ(consulta("SELECT FONRO FROM EXTRA WHERE EXTRA = 70", banco.parametros()).toString(), "0007");
    EXPECT_EQ(consulta("SELECT FONRO FROM DESDIS WHERE FICHA = 9002", banco.parametros()).toString(), "0007")
        << "the detail synchronised to the expense record";
    EXPECT_TRUE(
        contem(r, QStringLiteral("As seguintes fichas de receita estão com a fonte iduso vazio !!!")));
    EXPECT_TRUE(contem(r, QStringLiteral("Ficha n.º 1 --- Entidade: 1")));
    EXPECT_FALSE(contem(r, QStringLiteral("Ficha Rec. n.º 9001"))) << r.join("\n").toStdString();
}

// Each case plants a single fault on its own copy and expects the heading or entry of the matching
// list. The RO detail list needs RO 2024.
TEST_F(RelatoriosTest, EachListOfTheSourceReportNamesItsPlantedFault) {
    const Falha falhas[] = {
        {"revenue without use identifier",
         {"UPDATE RECDIS SET FONINDUSO = NULL WHERE FICHA = 1"},
         QStringLiteral("As seguintes fichas de receita estão com a fonte iduso vazio !!!")},
        {"expense without group",
         {"UPDATE DESDIS SET FONGRUPO = ' ' WHERE FICHA = 2"},
         QStringLiteral("As seguintes fichas de despesa estão com a fonte grupo vazio !!!")},
        {"expense without code",
         {"UPDATE DESDIS SET FONCODIGO = NULL WHERE FICHA = 2"},
         QStringLiteral("As seguintes fichas de despesa estão com a fonte código vazio !!!")},
        {"RO revenue without detail",
         {"UPDATE RECDIS SET FONRO = NULL WHERE FICHA = 1"},
         QStringLiteral("As seguintes fichas de receita estão com a fonte detalhada vazia !!!"),
         "RO",
         "2024"},
        {"expense without application group",
         {"UPDATE DESDIS SET VINGRUPO = NULL WHERE FICHA = 3"},
         QStringLiteral("As seguintes fichas de despesa estão com a vínculo grupo vazio !!!")},
        {"revenue without application code",
         {"UPDATE RECDIS SET VINCODIGO = '' WHERE FICHA = 1"},
         QStringLiteral("As seguintes fichas de receita estão com a vínculo código vazio !!!")},
        {"SP application 001 001",
         {"UPDATE DESDIS SET VINGRUPO = '001', VINCODIGO = '001' WHERE FICHA = 3"},
         QStringLiteral("Ficha n.º 3 --- Entidade: 2")},
        {"extra-budget record without STN source",
         {"INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, FONINDUSO, FONGRUPO, FONCODIGO) VALUES (80, 1, "
          "'218810101', 1, "
          "'19', '110')"},
         QStringLiteral("Extra n.º 80 --- Entidade: 1")},
        {"extra-budget expense without STN source",
         {"UPDATE DESDIS SET FONTE_STN = NULL, BALCO = '218810101' WHERE FICHA = 900"},
         QStringLiteral("As seguintes Fichas Extras de Despesas estão com a Fonte STN vazia!!! ")},
        {"bank-account detail without STN source",
         {"UPDATE DESCON_DETALHE SET FONTE_STN = '' WHERE CONTA = 2"},
         QStringLiteral("Conta n.º 2 --- Entidade: 2")},
        {"investment detail with identifier P",
         {"UPDATE DESCON_DETALHE SET ISF = 'P', BALCO_QORN = '311401', CONTADNUM = '7' WHERE CONTA = 1"},
         QStringLiteral("Conta Bancária n.º 1 --- Detalhamento Número: 7")},
    };
    for (const Falha& f : falhas) {
        SCOPED_TRACE(f.nome);
        BancoTeste copia("DEMO.FDB");
        executa(f.plantio, copia.parametros());
        auto v = cria(copia.parametros());
        if (f.uf) {
            v->UF = QString::fromLatin1(f.uf);
            v->Mexer = QString::fromLatin1(f.ano);
        }
        const QStringList r = v->VERIFICACOES_DESCON_DETALHE();
        EXPECT_TRUE(contem(r, f.esperado)) << r.join("\n").toStdString();
    }
    // The same faults outside their states and years stay silent.
    BancoTeste copia("DEMO.FDB");
    executa({"UPDATE RECDIS SET FONRO = NULL WHERE FICHA = 1",
             "UPDATE DESCON_DETALHE SET ISF = 'P', BALCO_QORN = '311401' WHERE CONTA = 1",
             "UPDATE DESCON_DETALHE SET FONTE_STN = '' WHERE CONTA = 2"},
            copia.parametros());
    auto v = cria(copia.parametros());
    v->Mexer = "2018";
    EXPECT_EQ(v->VERIFICACOES_DESCON_DETALHE(), QStringList())
        << "no detail list outside RO, no STN list before 2019";
    v->UF = "MG";
    v->Mexer = "2023";
    EXPECT_FALSE(contem(v->VERIFICACOES_DESCON_DETALHE(), QStringLiteral("Conta Bancária n.º 1")));
}

// Revenue 9001 holds detail 0009 while its record 70 holds 0007, and neither is in FONRO. Every
// other code is put in the catalogue, so the only guidance left is the FONRO one. The entry must
// match exactly, including its two spaces and its CR LF endings.
TEST_F(RelatoriosTest, DivergingRecordGetsItsGuidance) {
    executa(
        {"INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, FONTE_STN, "
         "VINGRUPO, VINCODIGO) VALUES (70, 1, 'RETENCOES', '218810101', 1, '19', '110', '0007', '1.500', "
         "'190', "
         "'000')",
         "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, "
         "FONTE_STN, VINGRUPO, VINCODIGO) VALUES (9001, 1, 'S', 70, 1, '19', '110', '0009', '1.500', '190', "
         "'000')",
         "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, "
         "FONTE_STN, "
         "VINGRUPO, VINCODIGO) VALUES (9002, 1, 'S', 70, '218810101', 1, '19', '110', '1.500', '190', '000')",
         // Every code of the record is in the catalogue but FONRO, so only the FONRO guidance remains.
         "UPDATE OR INSERT INTO VINGRUPO (VINGRUPO) VALUES ('190') MATCHING (VINGRUPO)",
         "UPDATE OR INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO) VALUES ('190', '000') MATCHING (VINGRUPO, "
         "VINCODIGO)",
         "UPDATE OR INSERT INTO FONINDUSO (FONINDUSO) VALUES ('1') MATCHING (FONINDUSO)",
         "UPDATE OR INSERT INTO FONGRUPO (FONGRUPO) VALUES ('19') MATCHING (FONGRUPO)",
         "UPDATE OR INSERT INTO FONCODIGO (FONCODIGO) VALUES ('110') MATCHING (FONCODIGO)",
         "UPDATE OR INSERT INTO FONTE_STN (FONTE_STN) VALUES ('1.500') MATCHING (FONTE_STN)",
         "DELETE FROM FONRO WHERE FONRO IN ('0007', '0009')"});
    const QStringList r = cria()->VERIFICACOES_DESCON_DETALHE();
    const QString entrada =
        QStringLiteral("Ficha Rec. n.º 9001 --- Ficha Extra: 70 --- Entidade: 1  \r\n"
                       "Solução Ficha Desp. n° 9001 - Informe o FONRO nos dados da Ficha, em: "
                       "menu Despesa -> 5 - Fichas de Despesa -> 1 - Manutenção de Ficha \r\n");
    EXPECT_TRUE(r.contains(entrada)) << r.join("\n").toStdString();
    EXPECT_TRUE(
        r.contains(QStringLiteral("Existe(m) divergência(s) entre vínculo ou fonte de recurso para as "
                                  "seguintes fichas de receita !!!")));
}

// The run first fills record 70's group from revenue 9001 and then fails on the dropped VINGRUPO
// with a TErroBanco naming the table. The fill is rolled back, so the group is still NULL
// afterwards.
TEST_F(RelatoriosTest, SourceReportErrorRollsBackItsRepairs) {
    executa(
        {"INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, FONINDUSO, FONCODIGO, FONTE_STN) VALUES (70, 1, 'R', 1, "
         "'110', '1.500')",
         "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONINDUSO, FONGRUPO, FONCODIGO) VALUES "
         "(9001, 1, 'S', 70, 1, '19', '110')",
         "UPDATE RECDIS SET FONINDUSO = 2 WHERE FICHA = 9001",
         "UPDATE EXTRA SET VINGRUPO = '190', VINCODIGO = '000', FONRO = '1', FONTE_STN = '1.500'",
         // The divergence guidance reads a catalogue table this database lacks.
         "DROP TABLE VINGRUPO"});
    // The report must throw; reaching the next line means the error was swallowed.
    try {
        cria()->VERIFICACOES_DESCON_DETALHE();
        FAIL() << "the missing catalogue table went unnoticed";
    } catch (const TErroBanco& e) {
        EXPECT_TRUE(e.mensagem().contains("VINGRUPO")) << e.mensagem().toStdString();
    }
    EXPECT_TRUE(consulta("SELECT FONGRUPO FROM EXTRA WHERE EXTRA = 70", banco.parametros()).isNull())
        << "the fill of the same run is rolled back";
}

// The municipality code is trimmed and a comma or a dot is accepted as the decimal mark. An empty
// code or a blank coordinate is accepted, while an unknown code gives an empty range and refuses
// any value.
TEST_F(RelatoriosTest, CoordinateRanges) {
    TMensageiroRoteiro roteiro;
    DefineMensageiro(&roteiro);
    auto v = cria();
    EXPECT_EQ(v->GetIntervaloLatitude(" 3599999 "), "Latitude entre: -23.8 e -23.4");
    EXPECT_EQ(v->GetIntervaloLongitude("3599999"), "Longitude entre: -46.9 e -46.3");
    EXPECT_TRUE(v->LatitudePermitida("3599999", "-23,5"));
    EXPECT_FALSE(v->LatitudePermitida("3599999", "-24"));
    EXPECT_TRUE(v->LatitudePermitida("3599999", "-23.8")) << "bounds are inclusive";
    EXPECT_TRUE(v->LongitudePermitida("3599999", "-46,3"));
    EXPECT_FALSE(v->LongitudePermitida("3599999", "-46,2"));
    EXPECT_EQ(v->GetIntervaloLatitude(""), "");
    EXPECT_TRUE(v->LatitudePermitida("", "1"));
    EXPECT_TRUE(v->LatitudePermitida("3599999", " "));
    EXPECT_EQ(v->GetIntervaloLatitude("1"), "");
    EXPECT_FALSE(v->LatitudePermitida("1", "-23.5"));
    // A quote in the code gives no match and no message, instead of breaking the query.
    EXPECT_FALSE(v->LatitudePermitida("35'99", "-23.5")) << "a quote in the code is bound";
    EXPECT_TRUE(roteiro.mostradas().empty());
    // A coordinate that is no number is refused and shows one error message per call, 2 in all;
    // the latitude message quotes the value.
    EXPECT_FALSE(v->LatitudePermitida("3599999", "abc"));
    EXPECT_FALSE(v->LongitudePermitida("3599999", "abc"));
    ASSERT_EQ(roteiro.mostradas().size(), 2u);
    EXPECT_TRUE(roteiro.mostradas()[0].texto.startsWith(
        "Erro ao verificar se a latitude esta dentro do intervalo permitido! \r'abc'"));
    EXPECT_TRUE(roteiro.mostradas()[1].texto.startsWith(
        "Erro ao verificar se a longitude esta dentro do intervalo permitido! \r"));
    EXPECT_EQ(roteiro.mostradas()[0].tipo, mtError);

    // Under MG the stored bounds 19.9 and 20.1 are shown negated, as -20.1 and -19.9, so -20 lies
    // inside the range and 20 does not.
    executa({"INSERT INTO TABMUNICIPIO (CODIGO, LATITUDE_MINIMA, LATITUDE_MAXIMA) VALUES ('3100000', 19.9, "
             "20.1)"});
    v->UF = "MG";
    EXPECT_EQ(v->GetIntervaloLatitude("3100000"), "Latitude entre: -20.1 e -19.9");
    EXPECT_TRUE(v->LatitudePermitida("3100000", "-20"));
    EXPECT_FALSE(v->LatitudePermitida("3100000", "20"));
    DefineMensageiro(nullptr);
}

// VERIFICA_SE_ATUALIZA_PLANO returns true when the chart of accounts is taken as needing an
// update; each state and year looks for its own account, and RS 2018 has no probe.
TEST_F(RelatoriosTest, ChartProbe) {
    auto v = cria();
    struct {
        const char* nome;
        const char* uf;
        int ano;
        QStringList plantio;
        bool esperado;
    } const casos[] = {
        {"empty chart", "SP", 2024, {"DELETE FROM CONPLA_TCE"}, true},
        {"SC 2020 only the first probe", "SC", 2020, {}, false},
        {"SC 2022 account under 23 without user nor identifier",
         "SC",
         2022,
         {"INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('2311', 'A')"},
         true},
        {"SP 2023 without 113110198 P", "SP", 2023, {}, true},
        {"SP 2023 with 113110198 P",
         "SP",
         2023,
         {"INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES ('1131101980', 'A', 'P')"},
         false},
        {"BA 2019 without 6221100000000 S", "BA", 2019, {}, true},
        {"BA 2019 with 6221100000000 S",
         "BA",
         2019,
         {"INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('6221100000000', 'S')"},
         false},
        {"RS 2018 without a probe", "RS", 2018, {}, false},
        {"PE blank identifier under 237",
         "PE",
         2019,
         {"INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES ('2371', 'A', ' ')"},
         true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        BancoTeste copia("DEMO.FDB");
        // Every analytic account under 23 carries an identifier, so the probe of 2021 on stays silent.
        executa({"UPDATE CONPLA_TCE SET IDENTIFICADOR_SUP_FINAN = 'F' WHERE BALCO LIKE '23%' AND "
                 "IDENTIFICADOR_SUP_FINAN IS NULL"},
                copia.parametros());
        // Runs after the identifier fill, so a planted row with no or a blank identifier is not
        // overwritten.
        executa(c.plantio, copia.parametros());
        auto o = cria(copia.parametros());
        o->UF = QString::fromLatin1(c.uf);
        o->Mexer = QString::number(c.ano);
        EXPECT_EQ(o->VERIFICA_SE_ATUALIZA_PLANO(), c.esperado);
    }
    // Two calls on the same object give the same answer, so the probe does not change what it
    // reads.
    EXPECT_EQ(v->VERIFICA_SE_ATUALIZA_PLANO(), v->VERIFICA_SE_ATUALIZA_PLANO());
}

// In the demo, the reserved extra-budget sources are the group 19 and the application 190/000. The
// last argument is the kind of use, compared without regard to case ('ficha' gives the FICHA
// message), and msg receives the refusal text.
TEST_F(RelatoriosTest, ExtraBudgetSourcesUnderTheParameter) {
    auto v = cria();
    QString msg = "antes";
    EXPECT_TRUE(v->Obriga_fonte_extra_tce()) << "the demo asks for the reserved codes";
    // msg starts as "antes", so the empty value after an accepted call shows that acceptance
    // clears it.
    EXPECT_TRUE(v->Valida_Fonte_Extra("1", "19", "110", "", "190", "000", "FICHA", msg));
    EXPECT_EQ(msg, "");
    // Only the joined application is compared: '19' + '0000' gives '190000', the same as '190' +
    // '000'.
    EXPECT_TRUE(v->Valida_Fonte_Extra("1", "19", "110", "", "19", "0000", "FICHA", msg))
        << "only the joined text";
    EXPECT_FALSE(v->Valida_Fonte_Extra("1", "18", "110", "", "190", "000", "ficha", msg));
    EXPECT_EQ(msg, QStringLiteral(
                       "Conforme parametrizado, nas fichas extras deve ser informado o Grupo da Fonte de "
                       "Recurso Extra!\rF.R.Grupo Extra: 19"));
    EXPECT_FALSE(v->Valida_Fonte_Extra("1", "19", "110", "", "110", "000", "PAGAMENTO", msg));
    EXPECT_EQ(msg,
              QStringLiteral("Conforme parametrizado, pagamento de empenho extra deve ser realizado em conta "
                             "bancária com o Código de Aplicação Extra!\rC.A.Grupo Extra: 190 e C.A.Código "
                             "Extra: 000"));
    // An unknown kind is refused with an empty message.
    EXPECT_FALSE(v->Valida_Fonte_Extra("1", "18", "110", "", "190", "000", "OUTRO", msg));
    EXPECT_EQ(msg, "");
    EXPECT_FALSE(v->Valida_Fonte_Orcam("1", "19", "110", "", "110", "000", "RECEITA", msg));
    EXPECT_EQ(msg, QStringLiteral(
                       "Não é permitido lançar receita orçamentária em conta bancária com Grupo da Fonte "
                       "de Recurso Extra! \rF.R.Grupo Extra: 19"));
    EXPECT_FALSE(v->Valida_Fonte_Orcam("1", "01", "110", "", "190", "000", "FICHA", msg));
    EXPECT_EQ(msg,
              QStringLiteral("Não é permitido cadastrar ficha orçamentária com Grupo do Código de Aplicação "
                             "Extra! \rC.A.Grupo Extra: 190"));
    EXPECT_TRUE(v->Valida_Fonte_Orcam("1", "01", "110", "", "110", "000", "FICHA", msg));
    // The source name is matched without regard to case, and a source with no reserved value, such
    // as FONRO, gives "".
    EXPECT_EQ(v->Retorna_Fonte_Extra("vingrupovincodigo"), "190000");
    EXPECT_EQ(v->Retorna_Fonte_Extra("FONRO"), "");
    // In 2020 there is no reserved source, so both checks accept any combination.
    v->Mexer = "2020";
    EXPECT_FALSE(v->Existe_Fonte_Extra());
    EXPECT_EQ(v->Retorna_Fonte_Extra("FONGRUPO"), "");
    EXPECT_TRUE(v->Valida_Fonte_Extra("1", "18", "110", "", "1", "1", "FICHA", msg));
    EXPECT_TRUE(v->Valida_Fonte_Orcam("1", "19", "110", "", "190", "000", "FICHA", msg));

    // A lowercase 's', 'N', or a missing CONTROLE_EXTRA row each leave the reserved codes
    // unrequired in 2021.
    for (const char* valor : std::initializer_list<const char*>{"s", "N", nullptr}) {
        SCOPED_TRACE(valor ? valor : "no row");
        BancoTeste copia("DEMO.FDB");
        executa({valor ? QString("UPDATE CONFIG_QORN SET VALOR = '%1' WHERE PARAMETRO = 'CONTROLE_EXTRA'")
                             .arg(valor)
                       : QString("DELETE FROM CONFIG_QORN WHERE PARAMETRO = 'CONTROLE_EXTRA'")},
                copia.parametros());
        auto o = cria(copia.parametros());
        o->Mexer = "2021";
        EXPECT_FALSE(o->Obriga_fonte_extra_tce());
        EXPECT_TRUE(o->Valida_Fonte_Extra("1", "18", "110", "", "1", "1", "FICHA", msg));
    }
}

// The refusal itself is the answer: none when accepted; a refusal of a kind without text is still one.
TEST_F(RelatoriosTest, ExtraBudgetRefusalsAreReturned) {
    auto v = cria();
    EXPECT_EQ(v->RecusaFonteExtra("19", "190", "000", "FICHA"), std::nullopt);
    EXPECT_EQ(v->RecusaFonteExtra("18", "190", "000", "OUTRO"), std::optional<QString>(QString()));
    EXPECT_EQ(
        v->RecusaFonteExtra("18", "190", "000", "RECEITA").value_or(QString()),
        QStringLiteral("Conforme parametrizado, lançamento de receita extra deve ser realizado em conta "
                       "bancária com o Grupo da Fonte de Recurso Extra!\rF.R.Grupo Extra: 19"));
    // A budget record outside the extra group is accepted, while a payment on the extra group is
    // refused with its own text.
    EXPECT_EQ(v->RecusaFonteOrcamentaria("1", "01", "110", "", "110", "FICHA"), std::nullopt);
    EXPECT_EQ(v->RecusaFonteOrcamentaria("1", "19", "110", "", "110", "OUTRO"),
              std::optional<QString>(QString()));
    EXPECT_EQ(v->RecusaFonteOrcamentaria("1", "19", "110", "", "110", "PAGAMENTO").value_or(QString()),
              QStringLiteral("Não é permitido realizar pagamento de empenho orçamentário ou restos em conta "
                             "bancária com Grupo da Fonte de Recurso Extra! \rF.R.Grupo Extra: 19"));
}

// In 2019 a short code expands to the stored code ending in .0000; a code that is not stored gives
// "", and a blank one comes back unchanged. From 2020 the code is returned as given.
TEST_F(RelatoriosTest, StnLookUpOf2019) {
    executa({"UPDATE OR INSERT INTO FONTE_STN (FONTE_STN) VALUES ('1.001.0000') MATCHING (FONTE_STN)",
             "DELETE FROM FONTE_STN WHERE FONTE_STN = '1.002.0000'"});
    {
        auto o = cria();
        o->Mexer = "2019";
        EXPECT_EQ(o->RETORNA_FONTE_STN("1.001"), "1.001.0000");
        EXPECT_EQ(o->RETORNA_FONTE_STN("1.002"), "");
        EXPECT_EQ(o->RETORNA_FONTE_STN("  "), "  ");
        o->Mexer = "2020";
        EXPECT_EQ(o->RETORNA_FONTE_STN("1.001"), "1.001");
    }
    executa({"DROP TABLE FONTE_STN"});
    auto v = cria();
    v->Mexer = "2019";
    // Without FONTE_STN the 2019 lookup throws instead of returning "".
    EXPECT_THROW(v->RETORNA_FONTE_STN("1.001"), TErroBanco) << "without the catalogue table";
}

// Through the data module, with the checks' own login.
TEST_F(RelatoriosTest, DataModuleHandsOutTheObjectUnderItsOwnLogin) {
    // The factory receives the data module and builds the object from both of its connections'
    // parameters, with the user and password replaced by the checks' own login. Every call that
    // follows runs through the pointer the module hands out.
    TParametrosTDM p = ParametrosTeste(banco, pcasp);
    p.fabricaVerificacoes = [](TDM& dm) {
        TParametrosConexao principal = dm.Conexao.parametros();
        TParametrosConexao pc = dm.ConexaoPCASP.parametros();
        for (TParametrosConexao* c : {&principal, &pc}) {
            c->usuario = "YCXSDZUMP4";
            c->senha = "wuzq";
        }
        return std::make_shared<TVerificacoesCadastro>(QString(), principal, pc, false, -1);
    };
    TDM dm(p);
    TVerificacoesCadastro* v = dm.GetclVerificacoesCadastro();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->VERIFICACOES_COM_ERRO(), QStringList());
    EXPECT_EQ(v->VERIFICACOES_DESCON_DETALHE(), QStringList());
    EXPECT_NO_THROW(v->VERIFICA_SE_ATUALIZA_PLANO());
    EXPECT_TRUE(v->Obriga_fonte_extra_tce());
    EXPECT_TRUE(v->LatitudePermitida("3599999", "-23,5"));
    EXPECT_FALSE(v->GetIntervaloLongitude("3599999").isEmpty());
    EXPECT_TRUE(v->VALIDA_FONTESTN("1.500"));
    EXPECT_EQ(v->Composicao_valida_string(""), "");
}

TEST_F(RelatoriosTest, OwnLoginOverTheTestServerNeedsItsPassword) {
    // The environment variable must hold server, user and password separated by '|'; otherwise the
    // test is skipped.
    const QStringList partes = qEnvironmentVariable("ZELTRA_SERVIDOR_TESTE").split('|');
    if (partes.size() != 3)
        GTEST_SKIP() << "no test server running";
    TParametrosConexao admin = banco.parametros();
    // Prefixing the server to the file path makes the connection go through the server, where a
    // password is checked.
    admin.banco = partes[0] + ":" + banco.caminho();
    admin.usuario = partes[1];
    admin.senha = partes[2];
    // Creates or resets the checks' login on that server with the Srp plugin.
    executa({"CREATE OR ALTER USER YCXSDZUMP4 PASSWORD 'wuzq' USING PLUGIN Srp"}, admin);
    TParametrosConexao proprio = admin;
    proprio.usuario = "YCXSDZUMP4";
    proprio.senha = "wuzq";
    auto v = cria(proprio);
    EXPECT_EQ(v->VERIFICACOES_COM_ERRO(), QStringList());
    EXPECT_EQ(v->VERIFICACOES_DESCON_DETALHE(), QStringList());
    // With a wrong password the constructor itself throws TErroBanco, so the object connects when
    // it is built.
    proprio.senha = "errada";
    EXPECT_THROW(cria(proprio), TErroBanco);
}

} // namespace
