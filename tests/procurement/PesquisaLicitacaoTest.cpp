// The bidding tab of the record selection on the selection database: every filter and check box finds
// the one process given its value, the entity is a number however it was typed, and a filter that fails
// leaves the rows as they were.
#include "core/Globais.h"
#include "procurement/TdmSelecaoLicit.h"
#include "tests/support/FixtureDM.h"
#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

class PesquisaLicitacao : public FixtureDM {
protected:
    // Every test runs on the selection database file SELECAO.FDB.
    PesquisaLicitacao() : FixtureDM("SELECAO.FDB") {}
    // sel is built on dm's two connections and works for company "1", the value the entity test
    // writes in other forms.
    void SetUp() override {
        FixtureDM::SetUp();
        sel = std::make_unique<TdmSelecaoLicit>(dm->Conexao, &dm->ConexaoPCASP);
        sel->_empresa = QStringLiteral("1");
    }
    // sel was built from dm's connections, so it is released before the base TearDown.
    void TearDown() override {
        sel.reset();
        FixtureDM::TearDown();
    }
    static TPesquisaSelecao todos() {
        TPesquisaSelecao p;
        p.status = QStringLiteral("TODOS");
        return p;
    }
    // The rows are sorted so that comparisons do not depend on the dataset's order.
    QList<int> visiveis() {
        QList<int> l;
        TClientDataSet& c = sel->CdsLic;
        for (c.first(); !c.eof(); c.next())
            l << c.asInteger("NUMLIC");
        std::sort(l.begin(), l.end());
        return l;
    }
    std::unique_ptr<TdmSelecaoLicit> sel;
};

TEST_F(PesquisaLicitacao, EachFilterAndCheckBoxFindsTheProcessGivenItsValue) {
    sel->InicializaCds(true);
    // Pesquisa returns empty text when it succeeds, which every test here asserts.
    ASSERT_EQ(sel->Pesquisa(TTipoSel::Lic, todos()), QString());
    const QList<int> entidade = visiveis();
    // With at least two processes, a filter that leaves only r has really excluded the others.
    ASSERT_GE(entidade.size(), 2);
    const int r = entidade.front();
    // A modality of its own for the process.
    executa(
        QString::fromUtf8("INSERT INTO MODLIC (CODMOD, DESCMOD, DESCMODLEI, SIGLAMOD, MASCMOD) VALUES (99, "
                          "'MODALIDADE ÚNICA', 'ÚNICA', 'MU', 'MU ###')"));
    executa(QString::fromUtf8("INSERT INTO MODLICANO (CODMOD, EMPRESA, ANOMOD, MASCMOD) VALUES (99, 1, 1999, "
                              "'Formatada Única 99/1999')"));

    struct Caso {
        const char* nome;
        const char* sql; // :R is the process
        std::function<void(TPesquisaSelecao&)> preenche;
    };
    // The filter values are typed with other case, blanks or accents than the stored ones, such as
    // " ZZ-77 ", "zebras" and " 1999", so each filter must trim and ignore case. The UPDATEs are
    // never undone, so later cases run with earlier values still in place; each case filters only
    // its own fields.
    const Caso casos[] = {
        {"registro de preços",
         "UPDATE CADLIC SET REGISTROPRECO = CASE WHEN NUMLIC = :R THEN 'S' ELSE 'N' END",
         [](TPesquisaSelecao& p) { p.CkRegPreco = true; }},
        {"chamamento público", "UPDATE CADLIC SET CHAMADAPUB = CASE WHEN NUMLIC = :R THEN 'S' ELSE 'N' END",
         [](TPesquisaSelecao& p) { p.CkChamamento = true; }},
        {"carona", "UPDATE CADLIC SET CARONA = CASE WHEN NUMLIC = :R THEN 'S' ELSE 'N' END",
         [](TPesquisaSelecao& p) { p.CkCarona = true; }},
        {"código do tribunal", "UPDATE CADLIC SET CODTCE = 'ZZ-77' WHERE NUMLIC = :R",
         [](TPesquisaSelecao& p) { p.CodTCE = " ZZ-77 "; }},
        {"processo licitatório e seu ano", "UPDATE CADLIC SET PROCLIC = '000777/19' WHERE NUMLIC = :R",
         [](TPesquisaSelecao& p) {
             p.ProcLic = "000777/19";
             p.Ano = "2019";
         }},
        {"modalidade: ano, código, descrição, número e máscara",
         "UPDATE CADLIC SET CODMOD = 99, ANOMOD = 1999, NUMPRO = '987' WHERE NUMLIC = :R",
         [](TPesquisaSelecao& p) {
             p.AnoMod = "1999";
             p.CodMod = "99";
             p.DescModalidade = QString::fromUtf8("modalidade única");
             p.NroModalidade = "987";
             p.MascMod = QString::fromUtf8("única 99");
         }},
        {"máscara sozinha", "UPDATE CADLIC SET CODMOD = 99, ANOMOD = 1999 WHERE NUMLIC = :R",
         [](TPesquisaSelecao& p) { p.MascMod = QString::fromUtf8("FORMATADA ÚNICA"); }},
        {"ata do registro de preços", "UPDATE CADLIC SET CONTROLE_ATA_RP = '4455/24' WHERE NUMLIC = :R",
         [](TPesquisaSelecao& p) { p.NumRP = "4455/24"; }},
        {"processo administrativo e ano",
         "UPDATE CADLIC SET PROCESSO = 'PA-9', PROCESSO_ANO = '1999' WHERE NUMLIC = :R",
         [](TPesquisaSelecao& p) {
             p.ProcAdm = "PA-9";
             p.ProcAno = " 1999";
         }},
        {"objeto", "UPDATE CADLIC SET DISCR = 'Compra de ZEBRAS para o zoológico' WHERE NUMLIC = :R",
         [](TPesquisaSelecao& p) { p.Desc = "zebras"; }},
        {"situação", "UPDATE CADLIC SET COMP = '7' WHERE NUMLIC = :R",
         [](TPesquisaSelecao& p) { p.Situacao = "REVOGADA"; }},
        {"valores cotado e da licitação",
         "UPDATE CADLIC SET VALOR = 987654.32, VALOR1 = 887654.32 WHERE NUMLIC = :R",
         [](TPesquisaSelecao& p) {
             // The quoted value has equal lower and upper bounds, while the bidding value has only
             // a lower bound.
             p.ValorCotDe = 987654.32;
             p.ValorCotAte = 987654.32;
             p.ValorLicDe = 887654.32;
         }},
        {"lote e data de geração",
         "UPDATE CADLICITACAO SET LOTEENVIO_TCE = 4242, DTENVIO_TCE = '1990-01-02' WHERE NUMLIC = :R",
         [](TPesquisaSelecao& p) {
             p.Lote = "4242";
             // Dates are typed as dd/MM/yyyy, and 1990-01-02 falls inside 01/01/1990 to
             // 02/01/1990.
             p.dtEnvioDe = "01/01/1990";
             p.dtEnvioAte = "02/01/1990";
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa(QString::fromUtf8(c.sql), {{"R", r}});
        // The dataset is reloaded after each UPDATE, so it reads the value the case just wrote.
        sel->InicializaCds(true);
        TPesquisaSelecao p = todos();
        c.preenche(p);
        EXPECT_EQ(sel->Pesquisa(TTipoSel::Lic, p), QString());
        EXPECT_EQ(visiveis(), QList<int>({r}));
    }
}

TEST_F(PesquisaLicitacao, TheEntityIsTheNumberWhateverZerosOrBlanksCameWithIt) {
    sel->InicializaCds(true);
    ASSERT_EQ(sel->Pesquisa(TTipoSel::Lic, todos()), QString());
    const QList<int> um = visiveis();
    // vContLic is compared across the differently typed companies in the loop below.
    const int marcados = sel->vContLic;
    ASSERT_FALSE(um.isEmpty());
    for (const char* empresa : {"01", " 1", "001 "}) {
        SCOPED_TRACE(empresa);
        // A new selection object for each form of the company number, built on the same
        // connections.
        TdmSelecaoLicit outro(dm->Conexao, &dm->ConexaoPCASP);
        outro._empresa = QLatin1String(empresa);
        outro.InicializaCds(true);
        EXPECT_EQ(outro.vContLic, marcados);
        ASSERT_EQ(outro.Pesquisa(TTipoSel::Lic, todos()), QString());
        QList<int> l;
        for (outro.CdsLic.first(); !outro.CdsLic.eof(); outro.CdsLic.next())
            l << outro.CdsLic.asInteger("NUMLIC");
        std::sort(l.begin(), l.end());
        EXPECT_EQ(l, um);
    }
}

TEST_F(PesquisaLicitacao, AFilterThatFailsLeavesTheRowsReadableAndTheFilterAsItWas) {
    sel->InicializaCds(true);
    ASSERT_EQ(sel->Pesquisa(TTipoSel::Lic, todos()), QString());
    TClientDataSet& c = sel->CdsLic;
    // Unlike visiveis, this keeps the dataset's order, so a row whose values got mixed up would
    // show.
    const auto emOrdem = [&c] {
        QList<int> l;
        for (c.first(); !c.eof(); c.next())
            l << c.asInteger("NUMLIC");
        return l;
    };
    const QList<int> antes = emOrdem();
    ASSERT_GE(antes.size(), 2);
    int avaliados = 0;
    // The filter reads a column that does not exist on the second row it evaluates, and the test
    // expects setFiltro to let that exception out.
    EXPECT_ANY_THROW(c.setFiltro([&avaliados](const TClientDataSet& d) {
        if (++avaliados == 2)
            (void)d.asString(QStringLiteral("COLUNA_QUE_NAO_HA"));
        return true;
    }));
    // Every row reads its own values, not those of the row the filter stopped on.
    EXPECT_EQ(emOrdem(), antes);
    // The previous filter stays on through a reopen.
    c.close();
    c.open();
    EXPECT_EQ(emOrdem(), antes);
}

// A process without a deadline ("SEM PREVISÃO") counts as earlier than any date: a "Dt. Previsão ... Até"
// search keeps it, a "De" search leaves it out; one with a deadline after the "Até" date is left out.
TEST_F(PesquisaLicitacao, AProcessWithoutDeadlineIsKeptByTheUntilSearchOnly) {
    // Process 990 is created without deadline data, and its CADLICITACAO row is marked as not
    // sent.
    executa("INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, ANO, COMP, CODTCE) "
            "VALUES (990, '000990/24', 1, 2024, '3', '2024.00990')");
    executa("INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO, EMPRESA, CODTCE, ENVIOU_TCE) "
            "VALUES (990, 990, 1, '2024.00990', 'N')");
    sel->InicializaCds(true);
    // locate makes 990 the current row, which is the one PrevisaoEnvioLic reports.
    ASSERT_TRUE(sel->CdsLic.locate("NUMLIC", {990}));
    ASSERT_EQ(sel->PrevisaoEnvioLic(), QString::fromUtf8("SEM PREVISÃO"));
    TClientDataSet& c = sel->CdsLic;
    ASSERT_EQ(sel->Pesquisa(TTipoSel::Lic, todos()), QString());
    int comPrazo = 0;
    for (c.first(); !c.eof(); c.next())
        comPrazo += c.fieldByName("DTPREVISAO_AUX").toDate() >= QDate(2000, 1, 1);
    ASSERT_GE(comPrazo, 1);

    TPesquisaSelecao ate = todos();
    ate.DtPrevisaoEnvioAte = QStringLiteral("01/01/2000");
    ASSERT_EQ(sel->Pesquisa(TTipoSel::Lic, ate), QString());
    EXPECT_TRUE(visiveis().contains(990));
    // Every row that the "Até" search keeps, 990 included, has DTPREVISAO_AUX no later than
    // 2000-01-01.
    for (c.first(); !c.eof(); c.next())
        EXPECT_LE(c.fieldByName("DTPREVISAO_AUX").toDate(), QDate(2000, 1, 1)) << c.asInteger("NUMLIC");

    TPesquisaSelecao de = todos();
    de.DtPrevisaoEnvioDe = QStringLiteral("01/01/2000");
    ASSERT_EQ(sel->Pesquisa(TTipoSel::Lic, de), QString());
    EXPECT_FALSE(visiveis().contains(990));
    // The "De" search keeps exactly the rows counted before, so the count must match.
    EXPECT_EQ(c.recordCount(), comPrazo);
}

TEST_F(PesquisaLicitacao, TheExecutionSentCheckBoxSearchesTheFiscalDocuments) {
    sel->Carrega(TTipoSel::Doc);
    TClientDataSet& c = sel->CdsDocFiscal;
    TPesquisaSelecao p = todos();
    ASSERT_EQ(sel->Pesquisa(TTipoSel::Doc, p), QString());
    // Counts the documents whose ENVIOU_TCE_EXEC is S after trimming, before the check box is
    // used.
    int enviadas = 0;
    for (c.first(); !c.eof(); c.next())
        enviadas += c.asString("ENVIOU_TCE_EXEC").trimmed() == QStringLiteral("S");
    p.CkEnviouExec = true;
    ASSERT_EQ(sel->Pesquisa(TTipoSel::Doc, p), QString());
    EXPECT_EQ(c.recordCount(), enviadas);
    for (c.first(); !c.eof(); c.next())
        EXPECT_EQ(c.asString("ENVIOU_TCE_EXEC").trimmed(), QStringLiteral("S"));
}

} // namespace
