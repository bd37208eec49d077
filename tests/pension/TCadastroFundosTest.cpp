// The fund register over the demo database: the validation order as one table, the duplicate CNPJ,
// the deletion guard, a retried inclusion keeping its keys, and the copy of the previous exercise's
// register over two databases.
#include "pension/TCadastroFundos.h"
#include "tests/support/FixtureDM.h"
#include <QDir>
#include <QFile>

namespace {

// Fixture for the fund register: each test gets a TCadastroFundos built over the fixture's data
// module with its list already open, plus the previous-exercise demo database and helpers that
// seed, copy and count rows.
class RegistroFundos : public FixtureDM {
protected:
    // The base SetUp runs first so that *dm exists before the register is built over it. AbreLista
    // fills CdsLista, which the tests search with locate.
    void SetUp() override {
        FixtureDM::SetUp();
        cad = std::make_unique<TCadastroFundos>(*dm);
        cad->AbreLista();
    }
    // The register was built over *dm, so it is dropped before the base fixture tears down.
    void TearDown() override {
        cad.reset();
        FixtureDM::TearDown();
    }
    // Switches the exercise year. The year is written to CADCLI and also passed to
    // ParametrosTeste, and a new TDM is built. The order matters: the register goes first because
    // it refers to the old module, and the global DM is cleared before dm is reset so it never
    // points at a destroyed module. The register is then rebuilt and its list reopened.
    void exercicio(int ano) {
        cad.reset();
        executa("UPDATE CADCLI SET MEXER = :A", {{"A", ano}});
        DM = nullptr;
        dm.reset();
        dm = std::make_unique<TDM>(ParametrosTeste(principal, pcasp, ano));
        DM = dm.get();
        cad = std::make_unique<TCadastroFundos>(*dm);
        cad->AbreLista();
    }
    // A new fund that passes every check, without parties.
    void fundoValido() {
        // Inserir starts a new record, and each value below overwrites what it left. The name
        // holds both an apostrophe and double quotes so that a save can be checked for keeping
        // them intact.
        cad->Inserir();
        const QVariantMap valores = {{"RENDAFIXA", 305},
                                     {"CNPJ", "11.444.777/0001-61"},
                                     {"NOMEFUNDO", "FUNDO D'ÁGUA \"TESTE\""},
                                     {"LIMITEPERCCMN", "10.00"},
                                     {"PERCINVESTIDO", "5.00"},
                                     {"PERCAUTORIZADO", "10.00"},
                                     {"PATRIMONIOLIQUIDO", "1000.00"},
                                     {"PRAZORESGATETIPO", "DIA"},
                                     {"PRAZORESGATE", 30},
                                     {"DTAPLICINICIAL", QDate(2024, 3, 1)},
                                     {"VLRAPLICINICIAL", "100.00"},
                                     {"QTDCOTISTAS", 1},
                                     {"QTDINICIALCOTAS", 1.0},
                                     {"VLRINICIALUNITCOTA", 1.0},
                                     {"EMPRESA", 1},
                                     {"MESANOENVIO", "03/2024"},
                                     {"TIPOENVIO", "I"}};
        // QVariantMap::insert replaces an existing key, so a later insert of the same field, as in
        // each validation case, overrides the value set here.
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            cad->Fundo.insert(it.key(), it.value());
    }
    // The copy goes into the main database's folder under the name the import looks for. Without
    // it the import cannot connect, as the last import test shows.
    void copiaAnterior(const QString& arquivo) {
        ASSERT_TRUE(QFile::copy(anterior.caminho(), QDir(principal.pasta()).filePath(arquivo)));
    }
    // Removes fund codfi completely. Its movements and its rows in the six party tables are
    // deleted before the TABFUNDOINVEST row, so that row is deleted last.
    void apagaFundo(int codfi) {
        const QVariantMap p = {{"C", codfi}};
        executa("DELETE FROM TABFUNDOINVESTMOV WHERE CODFI = :C", p);
        for (const char* t : {"TABFUNDOINVCUSTOD", "TABFUNDOINVCORRET", "TABFUNDOINVCONSULT",
                              "TABFUNDOINVADMIN", "TABFUNDOINVGESTOR", "TABFUNDOINVDISTR", "TABFUNDOINVEST"})
            executa(QString("DELETE FROM %1 WHERE CODFI = :C").arg(t), p);
    }
    // Counts the party rows tied to one fund by both CODFI and its primary key, across the six
    // party tables. A result of 6 therefore means one row in each table.
    int partesDe(qint64 codfi, qint64 pk) {
        int n = 0;
        for (const char* t : {"TABFUNDOINVCUSTOD", "TABFUNDOINVCORRET", "TABFUNDOINVCONSULT",
                              "TABFUNDOINVADMIN", "TABFUNDOINVGESTOR", "TABFUNDOINVDISTR"})
            n += conta(QString("SELECT COUNT(*) FROM %1 WHERE CODFI = %2 AND FK_TABFUNDOINVEST = %3")
                           .arg(t)
                           .arg(codfi)
                           .arg(pk));
        return n;
    }
    // The previous exercise's demo database. Tests copy its file rather than use it in place.
    BancoTeste anterior{"DEMO2023.FDB"};
    std::unique_ptr<TCadastroFundos> cad;
};

// Each case starts from the valid fund and overrides only its own fields, so the expected failure
// is the first check that the code runs. Cases that break two fields at once pin the order. For
// example, "no classification" also blanks CNPJ, yet the classification message is the one
// returned.
TEST_F(RegistroFundos, ValidationRunsInItsOrder) {
    struct Caso {
        const char* nome;
        QVariantMap fundo;
        // Party values, keyed by which party they fill. An empty vector leaves every party
        // untouched.
        std::vector<std::pair<TParteFundo, QVariantMap>> partes;
        QString mensagem;
        QString campo;
        // The party page the failure points to, or -1 when the failure is on the fund itself or
        // there is none. The cases show Custodiante on page 0, Gestor on 4 and Distribuidor on 5.
        int pagina;
    };
    // Some cases set FUNDOTIPO. For a SELIC fund the SELIC code is checked in the CNPJ field, so a
    // blank CNPJ names "SELIC". For a real-estate fund, CNPJ "1" passes and the empty name is
    // reported as the property address. Zero counts as given, and a party holding only an empty
    // mask counts as absent.
    const Caso casos[] = {
        {"a complete fund without parties", {}, {}, "", "", -1},
        {"no classification",
         {{"RENDAFIXA", ""}, {"CNPJ", ""}},
         {},
         "Campo \"Enquadramento\" deve ser informado!!!",
         "RENDAFIXA",
         -1},
        {"a classification of the old list",
         {{"RENDAFIXA", 300}},
         {},
         "Campo \"Enquadramento\" informado é inválido!!!",
         "RENDAFIXA",
         -1},
        {"a SELIC fund without its code",
         {{"FUNDOTIPO", "S"}, {"CNPJ", " "}, {"NOMEFUNDO", ""}},
         {},
         "Campo \"SELIC\" deve ser informado!!!",
         "CNPJ",
         -1},
        {"the CNPJ of another fund",
         {{"CNPJ", "11.222.333/0001-81"}},
         {},
         "CNPJ já Cadatradado para o Fundo FUNDO \"ALFA\" RENDA FIXA D'OURO!!!",
         "CNPJ",
         -1},
        {"real estate without its address",
         {{"FUNDOTIPO", "I"}, {"CNPJ", "1"}, {"NOMEFUNDO", ""}},
         {},
         "Campo \"Endereço do Imóvel\" deve ser informado!!!",
         "NOMEFUNDO",
         -1},
        {"a foreign fund without currency",
         {{"RENDAFIXA", 316}},
         {},
         "Campo \"Moeda\" deve ser informado!!!",
         "MOEDA",
         -1},
        {"a fixed date without the date",
         {{"PRAZORESGATETIPO", "DATA"}},
         {},
         "Campo \"Prazo Resgate\" deve ser informado!!!",
         "PRAZORESGATEDT",
         -1},
        {"zero counts as given", {{"PERCINVESTIDO", "0"}, {"QTDCOTISTAS", 0}}, {}, "", "", -1},
        {"an untouched sending month",
         {{"MESANOENVIO", "  /    "}},
         {},
         "Campo \"Mês/Ano Envio\" deve ser informado!!!",
         "MESANOENVIO",
         -1},
        {"a custodian with only a name",
         {},
         {{TParteFundo::Custodiante, {{"NOMECUSTODIANTE", "BANCO"}}}},
         "Campo \"CNPJ\" do Custodiante deve ser informado!!!",
         "CNPJ",
         0},
        {"a distributor with only a document",
         {},
         {{TParteFundo::Distribuidor, {{"CNPJ", "33.000.167/0001-01"}}}},
         "Campo \"Nome\" do Distribuidor deve ser informado!!!",
         "NOMEDISTRIBUIDOR",
         5},
        {"a manager without assets",
         {},
         {{TParteFundo::Gestor,
           {{"NOMEGESTOR", "ANA"}, {"CODTIP", "02"}, {"CPFCNPJ", "123.456.789-09"}, {"TEMPOATUACAO", 3}}}},
         "Campo \"Valor do Patrimônio\" do Gestor deve ser informado!!!",
         "TOTPATRIMGESTOR",
         4},
        {"an administrator without assets",
         {},
         {{TParteFundo::Administradora,
           {{"NOMEADMINISTRADORA", "ADM"}, {"CNPJ", "30.822.936/0001-69"}, {"TEMPOATUACAO", 3}}}},
         "",
         "",
         -1},
        {"a party with an empty mask and no name",
         {},
         {{TParteFundo::Corretora, {{"CNPJ", "  .   .   /    -  "}}}},
         "",
         "",
         -1},
    };
    for (const Caso& c : casos) {
        // Every case begins with a fresh Inserir and the valid values, so no field from the
        // previous case survives.
        fundoValido();
        for (auto it = c.fundo.cbegin(); it != c.fundo.cend(); ++it)
            cad->Fundo.insert(it.key(), it.value());
        for (const auto& [parte, valores] : c.partes)
            for (auto it = valores.cbegin(); it != valores.cend(); ++it)
                cad->Parte(parte).insert(it.key(), it.value());
        // Only the first failure is returned. A passing fund yields an empty message, an empty
        // field and page -1.
        const TCadastroFundos::TFalha f = cad->Verifica();
        EXPECT_EQ(f.mensagem, c.mensagem) << c.nome;
        EXPECT_EQ(f.campo, c.campo) << c.nome;
        EXPECT_EQ(f.pagina, c.pagina) << c.nome;
    }
}

TEST_F(RegistroFundos, TheFundsOwnCNPJIsNoDuplicate) {
    // Loads existing fund 1 and puts it into alteration. Its own CNPJ must not count as a
    // duplicate, because the comparison leaves out its own CODFI.
    ASSERT_TRUE(cad->CdsLista.locate("CODFI", {1}));
    cad->CarregaAtual();
    EXPECT_EQ(cad->Alterar(), "");
    EXPECT_EQ(cad->VerificaCNPJFundo(), "");
    EXPECT_EQ(cad->Verifica().mensagem, "");
    // On inclusion the own CODFI is still 0, so the same CNPJ is another fund's.
    fundoValido();
    // The CNPJ of fund 1 (the "ALFA" fund in the demo database). The duplicate message embeds that
    // fund's name with its quotes unchanged.
    cad->Fundo.insert("CNPJ", "11.222.333/0001-81");
    EXPECT_EQ(cad->VerificaCNPJFundo(),
              "CNPJ já Cadatradado para o Fundo FUNDO \"ALFA\" RENDA FIXA D'OURO!!!");
    // Only the last check digit differs, so the document's own validation fails before any
    // duplicate lookup.
    cad->Fundo.insert("CNPJ", "11.222.333/0001-82");
    EXPECT_EQ(cad->VerificaCNPJFundo(), "CNPJ Inválido!!!");
    // An 11-digit document is judged as a CPF: check digits 09 pass and 00 fail.
    EXPECT_EQ(TCadastroFundos::VerificaDocumento("123.456.789-00", true), "CPF Inválido!!!");
    EXPECT_EQ(TCadastroFundos::VerificaDocumento("123.456.789-09", true), "");
}

TEST_F(RegistroFundos, AFundWithPositionsIsNotDeleted) {
    // Fund 1 has movements, so deletion is refused even though the confirmation is answered Yes,
    // and its custodian row is left in place.
    ASSERT_TRUE(cad->CdsLista.locate("CODFI", {1}));
    cad->CarregaAtual();
    QString m;
    TMsgDlgType t;
    // The answer is queued again before the second deletion.
    mensageiro.responde(mrYes);
    EXPECT_FALSE(cad->Exclui(m, t));
    EXPECT_EQ(m, "Não foi possível excluir este fundo de investimento pois existe movimentação!!!");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABFUNDOINVCUSTOD WHERE CODFI = 1"), 1);

    // Once fund 4's movements are removed by hand, the same call deletes the fund together with
    // its party rows.
    ASSERT_TRUE(cad->CdsLista.locate("CODFI", {4}));
    cad->CarregaAtual();
    executa("DELETE FROM TABFUNDOINVESTMOV WHERE CODFI = 4");
    mensageiro.responde(mrYes);
    EXPECT_TRUE(cad->Exclui(m, t));
    EXPECT_EQ(m, "Registro Excluído com Sucesso!!!");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABFUNDOINVEST WHERE CODFI = 4"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABFUNDOINVGESTOR WHERE CODFI = 4"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABFUNDOINVCORRET WHERE CODFI = 4"), 0);
}

TEST_F(RegistroFundos, ARetriedInclusionKeepsItsKeysAndLeavesNoOrphans) {
    // The CHECK constraint makes only the distributor's insert fail. The failure therefore happens
    // inside the save, after the fund's keys have already been drawn.
    executa("ALTER TABLE TABFUNDOINVDISTR ADD CONSTRAINT CK_TESTE_DISTR CHECK (NOMEDISTRIBUIDOR IS NULL OR "
            "NOMEDISTRIBUIDOR <> 'RECUSADA')");
    fundoValido();
    cad->Parte(TParteFundo::Distribuidor).insert("NOMEDISTRIBUIDOR", "RECUSADA");
    cad->Parte(TParteFundo::Distribuidor).insert("CNPJ", "33.000.167/0001-01");
    cad->Parte(TParteFundo::Distribuidor).insert("TEMPOATUACAO", 12);
    QString m;
    TMsgDlgType t;
    mensageiro.limpa();
    // The failed save leaves no fund row and no party row for the drawn keys, yet keeps the keys
    // in pkFundo_ant and pkFundo_atu and stays in edit mode, so the user can correct and retry.
    EXPECT_FALSE(cad->Confirma(m, t));
    EXPECT_EQ(m, ""); // no success message; the database error was shown
    EXPECT_EQ(mensageiro.mostradas().size(), 1u);
    const qint64 codfi = cad->pkFundo_ant;
    const qint64 pk = cad->pkFundo_atu;
    ASSERT_GT(codfi, 0);
    ASSERT_GT(pk, 0);
    EXPECT_EQ(conta(QString("SELECT COUNT(*) FROM TABFUNDOINVEST WHERE CODFI = %1").arg(codfi)), 0);
    EXPECT_EQ(partesDe(codfi, pk), 0);
    EXPECT_TRUE(cad->emEdicao());

    // The retry reuses the same CODFI and primary key. It writes all six party rows, keeps the
    // quoted name intact, moves the list onto the new fund and clears pkFundo_ant.
    cad->Parte(TParteFundo::Distribuidor).insert("NOMEDISTRIBUIDOR", "DISTRIBUIDORA");
    EXPECT_TRUE(cad->Confirma(m, t));
    EXPECT_EQ(m, "Registro Salvo com Sucesso!!!");
    EXPECT_EQ(
        valor("SELECT PK_TABFUNDOINVEST FROM TABFUNDOINVEST WHERE CODFI = :C", {{"C", codfi}}).toLongLong(),
        pk);
    EXPECT_EQ(partesDe(codfi, pk), 6); // every party of an inclusion, the empty ones too
    EXPECT_EQ(valor("SELECT NOMEFUNDO FROM TABFUNDOINVEST WHERE CODFI = :C", {{"C", codfi}}).toString(),
              "FUNDO D'ÁGUA \"TESTE\"");
    EXPECT_EQ(cad->CdsLista.fieldByName("CODFI").toLongLong(), codfi);
    EXPECT_EQ(cad->pkFundo_ant, 0);
}

TEST_F(RegistroFundos, AnAlterationWithAnOldClassificationIsSentAgain) {
    // RENDAFIXA 205 is set directly in the database, so the stored fund carries a classification
    // that validation refuses.
    executa("UPDATE TABFUNDOINVEST SET RENDAFIXA = 205 WHERE CODFI = 2");
    ASSERT_TRUE(cad->CdsLista.locate("CODFI", {2}));
    cad->CarregaAtual();
    // Alterar clears MESANOENVIO and marks the fund as sent again with TIPOENVIO "A". Verifica
    // then refuses the old classification, so the alteration cannot be saved until a valid one is
    // chosen.
    EXPECT_EQ(cad->Alterar(), "");
    EXPECT_TRUE(cad->Fundo.value("MESANOENVIO").isNull());
    EXPECT_EQ(cad->Fundo.value("TIPOENVIO").toString(), "A");
    EXPECT_EQ(cad->Verifica().mensagem, "Campo \"Enquadramento\" informado é inválido!!!");
}

TEST_F(RegistroFundos, PreviousFundsAreCopiedOnceUnderNewKeys) {
    // Fund 1 is removed from the current register, so the fund with COD_TCE 5001 in the previous
    // database has no match here. The other previous funds, for example COD_TCE 4990, still do.
    copiaAnterior("QORN2023.FDB");
    apagaFundo(1);
    const int fundos = conta("SELECT COUNT(*) FROM TABFUNDOINVEST");
    // This is read before the import, to show afterwards that the movement generator was set to
    // the largest CODMOV in use.
    const qint64 maiorMov = valor("SELECT MAX(CODMOV) FROM TABFUNDOINVESTMOV").toLongLong();
    QString m;
    TMsgDlgType t;
    EXPECT_TRUE(cad->ImportaExercicioAnterior(m, t));
    EXPECT_EQ(m, "Importação efetuada com Sucesso!!!");
    // Only the fund whose (COD_TCE, EMPRESA) the current register lacks.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABFUNDOINVEST"), fundos + 1);
    const qint64 codfi = valor("SELECT CODFI FROM TABFUNDOINVEST WHERE COD_TCE = 5001").toLongLong();
    const qint64 pk = valor("SELECT PK_TABFUNDOINVEST FROM TABFUNDOINVEST WHERE COD_TCE = 5001").toLongLong();
    EXPECT_EQ(codfi, 6); // the sequence restarted at the largest code in use
    EXPECT_EQ(pk, 6);
    EXPECT_EQ(partesDe(codfi, pk), 6);
    // In this exercise the imported classification stays in RENDAFIXA. For the 2022 exercise it is
    // moved to RENDAFIXA_ANT instead.
    EXPECT_EQ(valor("SELECT RENDAFIXA FROM TABFUNDOINVEST WHERE COD_TCE = 5001").toInt(), 302);
    EXPECT_TRUE(valor("SELECT MOEDA FROM TABFUNDOINVEST WHERE COD_TCE = 4990").isValid());
    EXPECT_EQ(valor("SELECT GEN_ID(GEN_TABFUNDOINVESTMOV, 0) FROM RDB$DATABASE").toLongLong(), maiorMov);

    // A second import finds every fund already present. It adds nothing and draws no key, so
    // GEN_TABFUNDOINVEST is still 6.
    EXPECT_TRUE(cad->ImportaExercicioAnterior(m, t));
    EXPECT_EQ(m, "Importação efetuada com Sucesso!!!");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABFUNDOINVEST"), fundos + 1);
    EXPECT_EQ(valor("SELECT GEN_ID(GEN_TABFUNDOINVEST, 0) FROM RDB$DATABASE").toLongLong(), 6);
}

TEST_F(RegistroFundos, In2022TheOldClassificationGoesToTheFormerList) {
    // The exercise changes to 2022, and the previous database's file name carries the year before
    // it (2021).
    exercicio(2022);
    copiaAnterior("QORN2021.FDB");
    apagaFundo(1);
    QString m;
    TMsgDlgType t;
    EXPECT_TRUE(cad->ImportaExercicioAnterior(m, t)) << m.toStdString();
    // For 2022 the copied classification 302 is not kept in RENDAFIXA. It lands in RENDAFIXA_ANT
    // and RENDAFIXA stays null.
    EXPECT_TRUE(valor("SELECT RENDAFIXA FROM TABFUNDOINVEST WHERE COD_TCE = 5001").isNull());
    EXPECT_EQ(valor("SELECT RENDAFIXA_ANT FROM TABFUNDOINVEST WHERE COD_TCE = 5001").toInt(), 302);
}

TEST_F(RegistroFundos, APreviousDatabaseWithoutTheCourtCodeOrMissingCopiesNothing) {
    apagaFundo(1);
    const int fundos = conta("SELECT COUNT(*) FROM TABFUNDOINVEST");
    QString m;
    TMsgDlgType t;
    // No previous file has been copied yet, so the import fails at the connection.
    EXPECT_FALSE(cad->ImportaExercicioAnterior(m, t));
    EXPECT_EQ(m, "Não foi possível conectar com o Banco de Dados do Exercício Anterior!!!");

    copiaAnterior("QORN2023.FDB");
    {
        // The connection lives only in this block. Its parameters are those of the previous demo
        // with the file switched to the copy, so COD_TCE is dropped from the copy and the original
        // stays as it is.
        TConexao c;
        TParametrosConexao p = anterior.parametros();
        p.banco = QDir(principal.pasta()).filePath("QORN2023.FDB");
        c.setParametros(p);
        c.executa("ALTER TABLE TABFUNDOINVEST DROP COD_TCE");
    }
    // Without COD_TCE the previous database is reported as not updated, and the fund count shows
    // nothing was copied.
    EXPECT_FALSE(cad->ImportaExercicioAnterior(m, t));
    EXPECT_EQ(m, "Banco do exercício anterior não esta atualizado!!!");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABFUNDOINVEST"), fundos);
}

TEST_F(RegistroFundos, TypedEntitiesAreCheckedAsNumbersFirst) {
    QString nome;
    // A valid entity code fills the name through the optional pointer.
    EXPECT_TRUE(EntidadeValida(*dm, "1", &nome));
    EXPECT_FALSE(nome.isEmpty());
    // Texts holding SQL, a quote, nothing at all, or a number with no entity are all refused.
    for (const char* texto : {"1 OR 1=1", "1'", "", "999999"})
        EXPECT_FALSE(EntidadeValida(*dm, texto)) << texto;
}

} // namespace

namespace {

TEST_F(RegistroFundos, TheFundLookupBindsWhatIsTyped) {
    TClientDataSet cds(&dm->Conexao);
    // Empty filters list all five demo funds. The call returns an empty string on success and an
    // error text otherwise.
    EXPECT_EQ(PesquisaFundos(cds, "", "", ""), "");
    EXPECT_EQ(cds.recordCount(), 5);
    // The name fragment with double quotes and an apostrophe is matched as typed and finds only
    // fund 1.
    EXPECT_EQ(PesquisaFundos(cds, "", "\"ALFA\" RENDA FIXA D'O", ""), "");
    ASSERT_EQ(cds.recordCount(), 1);
    EXPECT_EQ(cds.fieldByName("CODFI").toInt(), 1);
    EXPECT_EQ(PesquisaFundos(cds, "760199-A", "", "1"), "");
    EXPECT_EQ(cds.recordCount(), 1);
    // An empty CNPJ mask together with entity 2 matches no fund.
    EXPECT_EQ(PesquisaFundos(cds, ".   .   /    -", "", "2"), "");
    EXPECT_EQ(cds.recordCount(), 0);
    // A malformed entity is refused with a message quoting it, without running the search.
    EXPECT_EQ(PesquisaFundos(cds, "", "", "1'"), "Entidade inválida: \"1'\".");
}

} // namespace

namespace {

// What the fund's kind and the term's kind imply, and the currency's codes.
TEST_F(RegistroFundos, KindAndTermKindSetTheirValues) {
    cad->Inserir();
    cad->Fundo.insert("CNPJ", "11.444.777/0001-61");
    cad->Fundo.insert("PERCINVESTIDO", "5.00");
    cad->Fundo.insert("PRAZORESGATETIPO", "DATA");
    cad->Fundo.insert("PRAZORESGATEDT", QDate(2030, 1, 1));
    cad->Fundo.insert("FUNDOTIPO", "S");
    // A SELIC fund only relabels the name field and leaves it editable. The values already typed
    // are kept.
    TCadastroFundos::TEfeitoTipo tipo = cad->AplicaTipoFundo();
    EXPECT_EQ(tipo.rotuloNome, "Nome do Fundo");
    EXPECT_FALSE(tipo.travado);
    EXPECT_EQ(cad->Fundo.value("CNPJ").toString(), "11.444.777/0001-61"); // values left as they are

    // A real-estate fund locks the fields and forces its values: CNPJ becomes "1", PERCINVESTIDO
    // 0.00, QTDCOTISTAS 0 and QTDINICIALCOTAS 1.0. The term becomes IND with 0 and no date.
    cad->Fundo.insert("FUNDOTIPO", "I");
    tipo = cad->AplicaTipoFundo();
    EXPECT_EQ(tipo.rotuloNome, "Endereço do Imóvel");
    EXPECT_TRUE(tipo.travado);
    EXPECT_EQ(cad->Fundo.value("CNPJ").toString(), "1");
    // ValorDoRegistro yields an optional TValor, and texto() formats it with two decimals, so a
    // stored zero reads "0.00".
    EXPECT_EQ(ValorDoRegistro(cad->Fundo, "PERCINVESTIDO").value_or(TValor()).texto(), "0.00");
    EXPECT_EQ(cad->Fundo.value("QTDCOTISTAS").toInt(), 0);
    EXPECT_EQ(cad->Fundo.value("QTDINICIALCOTAS").toDouble(), 1.0);
    EXPECT_EQ(cad->Fundo.value("PRAZORESGATETIPO").toString(), "IND");
    EXPECT_EQ(cad->Fundo.value("PRAZORESGATE").toInt(), 0);
    EXPECT_TRUE(cad->Fundo.value("PRAZORESGATEDT").isNull());

    struct Caso {
        const char* tipo;
        bool mostraData, habilitado;
        QVariant prazo, data;
    };
    const QVariant nulo;
    // Before each case the term is set to 30 and the date to 2030-01-01. DATA shows the date,
    // keeps it and clears the term. IND hides the date, disables the field and zeroes the term.
    // DIA and ANO keep 30 and clear the date.
    const Caso casos[] = {
        {"DATA", true, true, nulo, QDate(2030, 1, 1)},
        {"IND", false, false, 0, nulo},
        {"DIA", false, true, 30, nulo},
        {"ANO", false, true, 30, nulo},
    };
    for (const Caso& c : casos) {
        cad->Fundo.insert("PRAZORESGATETIPO", c.tipo);
        cad->Fundo.insert("PRAZORESGATE", 30);
        cad->Fundo.insert("PRAZORESGATEDT", QDate(2030, 1, 1));
        const TCadastroFundos::TEfeitoPrazo e = cad->AplicaTipoPrazo();
        EXPECT_EQ(e.mostraData, c.mostraData) << c.tipo;
        EXPECT_EQ(e.habilitado, c.habilitado) << c.tipo;
        EXPECT_EQ(cad->Fundo.value("PRAZORESGATE"), c.prazo) << c.tipo;
        EXPECT_EQ(cad->Fundo.value("PRAZORESGATEDT"), c.data) << c.tipo;
    }
    // Currency codes are accepted as numbers or as text: 315 and "318" enable the currency, while
    // 314, 319, a null and an empty string do not.
    for (const auto& [codigo, moeda] : std::initializer_list<std::pair<QVariant, bool>>{
             {314, false}, {315, true}, {"318", true}, {319, false}, {QVariant(), false}, {"", false}})
        EXPECT_EQ(TCadastroFundos::MoedaHabilitada(codigo), moeda) << codigo.toString().toStdString();
    // SELIC codes accept digits and the hyphen but no letters.
    EXPECT_TRUE(TCadastroFundos::CaractereSelicAceito('7'));
    EXPECT_TRUE(TCadastroFundos::CaractereSelicAceito('-'));
    EXPECT_FALSE(TCadastroFundos::CaractereSelicAceito('A'));
    // An empty masked document holds only punctuation: nothing to check.
    EXPECT_EQ(TCadastroFundos::VerificaDocumento("  .   .   /    -  ", false), "");
    // Thirteen digits: the document is not empty, so it is checked and refused.
    EXPECT_EQ(TCadastroFundos::VerificaDocumento("11.444.777/0001-6", false), "CNPJ Inválido!!!");
}

} // namespace
