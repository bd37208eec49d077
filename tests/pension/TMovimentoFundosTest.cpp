// The funds' monthly positions and the re-classification: one row per fund and month, the value-at-risk
// range, the month rule of 2015, the fund's classification rules, and the code table of the picker.
#include "pension/TMovimentoFundos.h"
#include "tests/support/FixtureDM.h"

namespace {

// Fixture whose TMovimentoFundos is built on the base fixture's dm and has its list open before
// each test; posicao fills a complete new position, so a test changes only the value it checks.
class MovimentoFundos : public FixtureDM {
protected:
    // The base SetUp runs first so that *dm exists when the object is built from it, and AbreLista
    // runs before any Inserir or Alterar the tests call.
    void SetUp() override {
        FixtureDM::SetUp();
        mov = std::make_unique<TMovimentoFundos>(*dm);
        mov->AbreLista();
    }
    // mov is released before the base teardown, so it is gone before the base fixture tears down
    // what it was built on.
    void TearDown() override {
        mov.reset();
        FixtureDM::TearDown();
    }
    // Starts an insert and fills every value Verifica requires: fund, month, APR number, 3 quota
    // holders and a net worth of 10.00. A failed Inserir stops only this helper, because ASSERT_EQ
    // returns from the void function, not from the test.
    void posicao(int codfi, const QString& mes) {
        ASSERT_EQ(mov->Inserir(), "");
        mov->Mov.insert("CODFI", QString::number(codfi));
        mov->Mov.insert("MES", mes);
        mov->Mov.insert("NUMERODOCUMENTOAPR", "APR 1");
        mov->Mov.insert("QTDCOTISTAS", 3);
        mov->Mov.insert("PATRIMONIOLIQUIDO", "10.00");
    }
    std::unique_ptr<TMovimentoFundos> mov;
};

// The demo already holds fund 1 in March, so Verifica refuses a second row and names the month in
// capitals. Fund 2 in June is new, so it is saved and then refused on re-entry.
TEST_F(MovimentoFundos, OneRowPerFundAndMonth) {
    posicao(1, "03"); // the demo has March
    EXPECT_EQ(mov->Verifica().mensagem, "Já existem informações para este fundo no mês de MARÇO!!!");
    // Confirma saves the June row and leaves the list's current row on month 06, which Alterar
    // edits below.
    posicao(2, "06");
    QString m;
    TMsgDlgType t;
    ASSERT_TRUE(mov->Confirma(m, t)) << m.toStdString();
    EXPECT_EQ(m, "Registro Salvo com Sucesso!!!");
    EXPECT_EQ(mov->CdsLista.asString("MES"), "06");
    // The row just saved now counts in the duplicate check.
    posicao(2, "06");
    EXPECT_EQ(mov->Verifica().mensagem, "Já existem informações para este fundo no mês de JUNHO !!!");
    // An edited row keeps its fund and month.
    mov->Cancelar();
    // Cancelar drops the pending insert, so Alterar edits the current row (fund 2, June) and
    // Verifica does not count that row against itself.
    EXPECT_EQ(mov->Alterar(), "");
    EXPECT_EQ(mov->Verifica().mensagem, "");
}

// Verifica stops at the first missing value and names it, in the order fund, APR number, quota
// holders.
TEST_F(MovimentoFundos, RequiredValuesInOrderWithZeroCountingAsGiven) {
    ASSERT_EQ(mov->Inserir(), "");
    EXPECT_EQ(mov->Verifica().mensagem, "Campo \"Fundo de Investimento\" deve ser informado!!!");
    mov->Mov.insert("CODFI", "2");
    EXPECT_EQ(mov->Verifica().mensagem, "Campo \"Número APR\" deve ser informado!!!");
    mov->Mov.insert("NUMERODOCUMENTOAPR", "APR");
    EXPECT_EQ(mov->Verifica().mensagem, "Campo \"Qtd. Cotistas\" deve ser informado!!!");
    // A count of 0 and a net worth of "0" pass as given, so the first field still missing is MES,
    // reported through campo.
    mov->Mov.insert("QTDCOTISTAS", 0);
    mov->Mov.insert("PATRIMONIOLIQUIDO", "0");
    EXPECT_EQ(mov->Verifica().campo, "MES");
}

TEST_F(MovimentoFundos, ValueAtRiskRange) {
    // VaR is accepted from 0 to 100 inclusive, and an empty text also passes; 100.01 and -0.01
    // fail. An empty result means accepted.
    const std::pair<const char*, bool> casos[] = {{"100", true}, {"100.00", true},  {"0", true},
                                                  {"", true},    {"100.01", false}, {"-0.01", false}};
    for (const auto& [texto, aceito] : casos)
        EXPECT_EQ(TMovimentoFundos::VerificaVaR(texto).isEmpty(), aceito) << texto;
}

TEST_F(MovimentoFundos, In2015OnlyOctoberOnward) {
    EXPECT_EQ(mov->VerificaMes("01"), "");
    // Changing the year rebuilds both objects. mov goes first, and the global DM is cleared before
    // dm is destroyed and set again afterwards, so it never points at a freed TDM.
    mov.reset();
    executa("UPDATE CADCLI SET MEXER = 2015");
    DM = nullptr;
    dm.reset();
    dm = std::make_unique<TDM>(ParametrosTeste(principal, pcasp, 2015));
    DM = dm.get();
    mov = std::make_unique<TMovimentoFundos>(*dm);
    // In 2015 September is refused and October accepted; an empty month passes here and is left to
    // the required-value check.
    EXPECT_EQ(mov->VerificaMes("09"),
              "Mês de envio deve ser a partir de OUTUBRO para o Exercício de 2015!!!");
    EXPECT_EQ(mov->VerificaMes("10"), "");
    EXPECT_EQ(mov->VerificaMes(""), "");
}

TEST_F(MovimentoFundos, TheFundsClassificationRules) {
    // Fund 2 gets RENDAFIXA 211 and fund 3 gets 150; fund 1 keeps its own value.
    executa("UPDATE TABFUNDOINVEST SET RENDAFIXA = 211 WHERE CODFI = 2");
    executa("UPDATE TABFUNDOINVEST SET RENDAFIXA = 150 WHERE CODFI = 3");
    ASSERT_EQ(mov->Inserir(), "");
    mov->Mov.insert("VALUEATRISK", "5");
    // Fund 1's label joins its code 5001 to the fund's name, keeping the quotes and the
    // apostrophe.
    const TMovimentoFundos::TRegraFundo livre = mov->RegraFundo("1");
    EXPECT_TRUE(livre.existe);
    EXPECT_EQ(livre.rotulo, "Cód.Zeltra :5001-FUNDO \"ALFA\" RENDA FIXA D'OURO");
    EXPECT_FALSE(livre.travaRisco);
    // With 211 the risk is locked and the 5 already typed becomes 0.00 in Mov; the fallback of one
    // cent keeps a missing value from passing as zero.
    const TMovimentoFundos::TRegraFundo travado = mov->RegraFundo("2");
    EXPECT_TRUE(travado.travaRisco);
    EXPECT_EQ(ValorDoRegistro(mov->Mov, "VALUEATRISK").value_or(TValor::deCentavos(1)).texto(), "0.00");
    EXPECT_EQ(mov->RegraFundo("3").mensagem,
              "Enquadramento da Renda Fixa não está de acordo com a Resolução 4695/2018!!!");
    // A code that is not a plain existing number, including the SQL-like text, finds no fund.
    for (const char* codigo : {"999", "1 OR 1=1", "x"})
        EXPECT_FALSE(mov->RegraFundo(codigo).existe) << codigo;
}

TEST(ReclassificacaoFundos, CodesFrom101To125) {
    // Codes 101 to 125 inclusive pass, an empty value passes and text fails. TextoAnterior gives a
    // code's old label with its trailing space or no-break space kept, and an empty text for 23.
    const std::pair<QVariant, bool> casos[] = {{100, false}, {101, true},       {125, true},
                                               {126, false}, {QString(), true}, {"abc", false}};
    for (const auto& [codigo, aceito] : casos)
        EXPECT_EQ(TReclassificacaoFundos::VerificaCodigo(codigo).isEmpty(), aceito)
            << codigo.toString().toStdString();
    EXPECT_EQ(TReclassificacaoFundos::TextoAnterior(22), "Imóveis: Outros ");
    EXPECT_EQ(TReclassificacaoFundos::TextoAnterior(23), "");
    EXPECT_TRUE(TReclassificacaoFundos::TextoAnterior(16).contains(QChar(0x00A0)));
}

TEST(ReclassificacaoFundos, PickerTableAndFilter) {
    const QList<TTipoFundo>& tipos = TiposFundoInvest();
    // The table holds 25 types and is not in numeric order: index 23 is 120 and the last entry is
    // 121.
    ASSERT_EQ(tipos.size(), 25);
    EXPECT_EQ(tipos.first().codigo, "101");
    EXPECT_EQ(tipos.at(23).codigo, "120");
    EXPECT_EQ(tipos.last().codigo, "121");
    // A filter of "*" or of blanks keeps every type; "renda" matches none.
    EXPECT_EQ(FiltraTipos(tipos, "*").size(), 25);
    EXPECT_EQ(FiltraTipos(tipos, "   ").size(), 25);
    EXPECT_EQ(FiltraTipos(tipos, "renda").size(), 0);
}

TEST_F(MovimentoFundos, ReclassificationWritesEveryFundOrNone) {
    // Funds 2 and 3 have no new classification and old code 5, so both are listed with the old
    // label of 5.
    executa("UPDATE TABFUNDOINVEST SET RENDAFIXA = NULL, RENDAFIXA_ANT = 5 WHERE CODFI IN (2, 3)");
    TReclassificacaoFundos r(*dm);
    r.Abre();
    ASSERT_EQ(r.Fundos.size(), 2);
    EXPECT_TRUE(r.Fundos.first().anterior.startsWith("Renda Fixa: Fundos de Índices Renda Fixa"));
    r.Fundos[0].rendafixa = 101;
    QString m;
    TMsgDlgType t;
    int linha = -1;
    // With the second fund still unset, Confirma refuses, reports zero-based row 1 and writes
    // nothing, not even the first fund's 101.
    EXPECT_FALSE(r.Confirma(m, t, &linha));
    EXPECT_EQ(m, "Existem registros sem a informação do novo Enquadramento!!!");
    EXPECT_EQ(linha, 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABFUNDOINVEST WHERE RENDAFIXA = 101"), 0);
    r.Fundos[1].rendafixa = 125;
    // Once both funds are set, both are written.
    EXPECT_TRUE(r.Confirma(m, t));
    EXPECT_EQ(m, "Alteração efetuada com sucesso!!!");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABFUNDOINVEST WHERE RENDAFIXA IN (101, 125)"), 2);
}

} // namespace

namespace {

// Empty filters return every position, at least two. A name with an apostrophe plus entity 1 and
// March narrows the result to one row, and June has none here. An entity that is not a plain
// number is refused by a message quoting it.
TEST_F(MovimentoFundos, ThePositionLookupBindsWhatIsTyped) {
    TClientDataSet cds(&dm->Conexao);
    EXPECT_EQ(PesquisaMovimentos(cds, "", "", ""), "");
    const int todos = cds.recordCount();
    EXPECT_GE(todos, 2);
    EXPECT_EQ(PesquisaMovimentos(cds, "D'OURO", "1", "03"), "");
    EXPECT_EQ(cds.recordCount(), 1);
    EXPECT_EQ(PesquisaMovimentos(cds, "", "", "06"), "");
    EXPECT_EQ(cds.recordCount(), 0);
    EXPECT_EQ(PesquisaMovimentos(cds, "", "1 OR 1=1", ""), "Entidade inválida: \"1 OR 1=1\".");
}

} // namespace
