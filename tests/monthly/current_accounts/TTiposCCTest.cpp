// Record kinds 2 to 8 on the demo journal and on small fixtures: staged rows, document items valid against
// the test schema, the forms the client flags choose, and the correction of the journal's revenue codes.
#include "core/Configuracao.h"
#include "core/TDM.h"
#include "monthly/TFasesRodada.h"
#include "monthly/current_accounts/TContasCorrentes.h"
#include "monthly/current_accounts/TTiposCCGrupos.h"
#include "monthly/current_accounts/TTiposRegistroCC.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/monthly/current_accounts/FixtureContasCorrentes.h"
#include <QRegularExpression>


namespace {

class TiposCC : public FixtureContasCorrentes {
protected:
    void SetUp() override {
        FixtureContasCorrentes::SetUp();
        DefinePastaPrograma(saida.path());
    }
    void TearDown() override {
        DefinePastaPrograma({});
        FixtureContasCorrentes::TearDown();
    }
    // The first part of January's document as the driver writes it, checked against the test schema.
    QByteArray parte1() {
        for (bool& p : canal.partes)
            p = false;
        canal.partes[0] = true;
        rodada(1);
        TContasCorrentes(*mensais).contasCorrentes();
        QFile f(saida.filePath("BALANCETE-ISOLADO_2024_01_Janeiro_CONTAS-CORRENTES_A.XML_Parte1"));
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        EXPECT_FALSE(bytes.isEmpty());
        EXPECT_EQ(ValidaContraXSD(bytes, "bindings/xsd/contascorrentes.xsd"), QString());
        return bytes;
    }
    void conta(const QString& balco, const QString& especific) {
        executa(
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ESPECIFIC, DETALHA_14) VALUES (:B, 'CONTA DE "
            "TESTE', 'A', 'C', :E, 'N')",
            {{"B", balco}, {"E", especific}});
    }
    // A January posting of entity 1 with the named journal columns.
    void lancamento(const QString& balco, double debito, double credito, const QVariantMap& colunas,
                    const QString& data = "2024-01-15", int ug = 1) {
        QStringList nomes{"SEQUENCIA", "UG", "DATAE", "IE", "BALCO", "DEBIT", "CREDI"};
        QStringList marcas{"-1", ":UG", ":DATAE", "4", ":BALCO", ":DEBIT", ":CREDI"};
        QVariantMap p = colunas;
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
            nomes << it.key();
            marcas << ":" + it.key();
        }
        p.insert("UG", ug);
        p.insert("DATAE", QDate::fromString(data, Qt::ISODate));
        p.insert("BALCO", balco);
        p.insert("DEBIT", debito);
        p.insert("CREDI", credito);
        executa("INSERT INTO CONDIA_TCE (" + nomes.join(',') + ") VALUES (" + marcas.join(',') + ")", p);
    }
};

// Each kind with postings in the demo's January: its staged rows and a document the schema accepts.
TEST_F(TiposCC, DemoJanuaryOfEachKind) {
    const char* const movimento =
        "CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, "
        "SALDOFINAL, NATFINAL";
    struct Caso {
        const char* nome;
        int tag;
        TFormaCC forma;
        const char* tabela;
        const char* colunas;
        const char* primeira;
        const char* elemento;
    };
    const Caso casos[] = {
        {"bank domicile",
         2,
         {},
         "ADP_CCR_BANCARIO",
         "CODIGOBANCO, CODIGOAGENCIA, DVAGENCIA, CONTACORRENTE, DVCONTACORRENTE, FONTERECURSOS, "
         "CODIGOAPLICACAO",
         "001|3210|5|10001|1|01|1100000",
         "<DomicilioBancario>"},
        {"revenue identifiers",
         4,
         {},
         "ADP_CCR_IDENTRECEITA",
         "CLASSIFICACAO",
         "11125001",
         "<IdentificadorReceitas>"},
        {"revenue to collect, with application codes",
         5,
         {true, false, false},
         "ADP_CCR_ARRECRECEITA",
         "CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO",
         "11125001|01|1100000",
         "<ReceitaArrecadar>"},
        {"revenue to collect, without",
         5,
         {},
         "ADP_CCR_ARRECRECEITA",
         "CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO",
         "11125001|01|",
         "<ReceitaArrecadar>"},
        {"revenue forecast, by month",
         6,
         {},
         "ADP_CCR_PREVRECORC",
         "CLASSIFICACAO, FONTERECURSOS, MESPREV",
         "11125001|01|1",
         "<PrevisaoReceitaOrcamentaria>"},
        {"budget allocation, short classification",
         7,
         {true, false, false},
         "ADP_CCR_DOTACAOORC",
         "ORGAO, UO, UE, FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO",
         "101|3|3001|04|122|0001|2001|3390300000|01|1100000",
         "<DotacaoOrcamentaria>"},
        {"budget allocation, whole classification",
         7,
         {true, false, true},
         "ADP_CCR_DOTACAOORC",
         "ORGAO, UO, UE, FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO",
         "101|3|3001|04|122|0001|2001|33903000|01|1100000",
         "<DotacaoOrcamentaria>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        canal.log.clear();
        const TTipoRegistroCC* tipo = TTiposRegistroCC::PorTag(c.tag, c.forma);
        ASSERT_NE(tipo, nullptr);
        const QString xml = constroi(*tipo, 1, false);
        EXPECT_EQ(canal.log, QStringList{});
        const QStringList linhas = linhasTabela(c.tabela, QString(c.colunas) + ", " + movimento, "01");
        ASSERT_FALSE(linhas.isEmpty());
        EXPECT_TRUE(linhas.first().startsWith(QString(c.primeira) + "|")) << linhas.first().toStdString();
        EXPECT_EQ(xml.count(QString(c.elemento)), linhas.size());
        EXPECT_EQ(canal.linhas.back().estado, eslConcluida);
    }
    EXPECT_EQ(ComparaComOriginal(parte1(), "monthly/current_accounts/contascorrentes_parte1_01.xml"), QString());
}

// Every declared kind, in each form, stages into a table the monthly run knows and answers for its own tag.
TEST(TiposCCDeclaracoes, EachKindItsTagAndATableTheRunKnows) {
    using namespace ZELTRA_CONTASCORRENTES_2023_A;
    for (int parte = 1; parte <= 7; ++parte)
        for (const TRegistroCC* r : RegistrosDaParte(parte))
            for (const TFormaCC forma : {TFormaCC{}, TFormaCC{true, true, true}, TFormaCC{true, false, false},
                                         TFormaCC{false, false, true}}) {
                const TTipoRegistroCC* tipo = TTiposRegistroCC::PorTag(r->tag, forma);
                if (!tipo)
                    continue;
                SCOPED_TRACE(r->elemento);
                EXPECT_EQ(tipo->tag, r->tag);
                // The counterpart table is read neither by the closing check nor by the trial balance.
                EXPECT_TRUE(r->tag == kCC_ContrapartidaVariacoesPatrimoniais.tag ||
                            TFasesRodada::TabelasContaCorrente().contains(tipo->tabela));
                EXPECT_TRUE(tipo->item && tipo->errosLinha && tipo->invertido && tipo->diferente &&
                            tipo->naoEncontrado);
            }
    for (int tag = 2; tag <= 9; ++tag)
        EXPECT_NE(TTiposRegistroCC::PorTag(tag), nullptr) << tag;
}

// The creditor's identification follows the document type; a blank type or number is reported.
TEST_F(TiposCC, CreditorByDocumentType) {
    conta("213119901", "(3)");
    lancamento("213119901", 0, 100, {{"FORN_TIPO", 1}, {"FORN_IDENT", "12345678000190"}});
    lancamento("213119901", 0, 200, {{"FORN_TIPO", 2}, {"FORN_IDENT", "12345678901"}});
    lancamento("213119901", 0, 300, {{"FORN_TIPO", 10}, {"FORN_IDENT", "X-1"}});
    lancamento("213119901", 0, 400, {{"FORN_TIPO", 4}, {"FORN_IDENT", "Dona Ana D'Ávila"}});
    lancamento("213119901", 0, 500, {{"FORN_IDENT", "999"}});
    const QString xml = constroi(*TTiposRegistroCC::PorTag(3), 1, false);
    for (const char* filho : {"<gen:CNPJ Tipo=\"01\">\n          <gen:Numero>12345678000190</gen:Numero>",
                              "<gen:CPF Tipo=\"02\">", "<gen:IdentificacaoEspecial Tipo=\"10\">",
                              "<gen:InscricaoGenerica Tipo=\"04\">\n          <gen:Numero>Dona Ana D'Ávila",
                              "<gen:InscricaoGenerica Tipo=\"\">"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(filho))) << filho << "\n" << xml.toStdString();
    EXPECT_TRUE(canal.log.contains(
        QString::fromUtf8("(3)CREDORFORNECEDOR - ERRO: CAMPO \"FORN_TIPO\" DO DIÁRIO NÃO PODE SER VAZIO")))
        << canal.log.join("\n").toStdString();
    EXPECT_TRUE(
        canal.log.contains(QString::fromUtf8("**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio")));
    EXPECT_TRUE(parte1().contains("<CredorFornecedor>"));
}

// A change of allocation by its act; the accounts of the change list lose their code while the flag is off.
TEST_F(TiposCC, AllocationChangesByAct) {
    conta("522120101", "(8)");
    conta("522120100", "(8)");
    const QVariantMap classificacao{
        {"UO", "03"},           {"UE", "03001"},         {"CDFUNCAO", "04"},      {"CDSUBFUNCAO", "122"},
        {"CDPROGRAMA", "0001"}, {"CDPROJATIV", "2001"},  {"CDCATEC", "33903000"}, {"FONGRUPO", "1"},
        {"VINGRUPO", "110"},    {"VINCODIGO_DET", "000"}};
    auto comAto = [&](const QString& numero) {
        QVariantMap m = classificacao;
        m.insert("DATA_XML", QDate(2023, 3, 15));
        m.insert("NUMEROATO", numero);
        m.insert("TIPOATO", "2");
        return m;
    };
    lancamento("522120101", 1000, 0, comAto("15"));
    lancamento("522120101", 500, 0, comAto("16"));
    QVariantMap semNumero = comAto({});
    semNumero.remove("NUMEROATO");
    lancamento("522120100", 250, 0, semNumero);
    for (bool vinculo : {false, true}) {
        SCOPED_TRACE(vinculo ? "application codes on" : "application codes off");
        canal.log.clear();
        const QString xml = constroi(*TTiposRegistroCC::PorTag(8, {vinculo, false, false}), 1, false);
        EXPECT_EQ(
            linhasTabela("ADP_CCR_ALTERACAODOTACAO",
                         "CONTACONTABIL, CODIGOAPLICACAO, DATAPUBLICACAOATO, NUMEROATO, TIPOATO, SALDOFINAL",
                         "01"),
            (QStringList{
                QString("522120100|") + (vinculo ? "110000" : "") + "|2023-03-15|0000000000|2|250.00",
                "522120101|110000|2023-03-15|15|2|1000.00", "522120101|110000|2023-03-15|16|2|500.00"}));
        EXPECT_TRUE(xml.contains("<Ato Tipo=\"2\">\n        <aux:Numero>15</aux:Numero>\n      </Ato>\n"
                                 "      <DataPublicacaoAto>2023-03-15</DataPublicacaoAto>"))
            << xml.toStdString();
        EXPECT_TRUE(
            canal.log.contains(QString::fromUtf8("(8)ALTERAÇÃODOTAÇÃOORÇAMENTÁRIA - ERRO: CAMPO "
                                                 "\"NUMEROATO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!")))
            << canal.log.join("\n").toStdString();
    }
    EXPECT_TRUE(parte1().contains("<AlteracaoDotacaoOrcamentaria>"));
}

// Commitments of the demo's February, with bidding and without, and values the document cannot carry.
TEST_F(TiposCC, CommitmentIssue) {
    const QString empenho = "SELECT FIRST 1 SEQUENCIA FROM CONDIA_TCE WHERE BALCO = '622130101' AND DATAE "
                            "BETWEEN '2024-02-01' AND "
                            "'2024-02-29' ORDER BY SEQUENCIA";
    const QVariant primeiro = valor(empenho);
    ASSERT_FALSE(primeiro.isNull());
    // A copy of the first commitment under another number, with bidding but no bidding number.
    executa(
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI, DATA_XML, UO, UE, CDFUNCAO, "
        "CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO_DET, NDOC, ANO_DOC, "
        "FORN_TIPO, "
        "FORN_IDENT, LICIT, REGIMEDESPESA, TPEM_NDOC, CONVENIO_TIPO, CONTRATO_TIPO) SELECT -1, UG, DATAE, "
        "IE, BALCO, "
        "DEBIT, CREDI, DATA_XML, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, "
        "VINGRUPO, "
        "VINCODIGO_DET, '9001', ANO_DOC, 2, '12345678901', '1', REGIMEDESPESA, 'X', '02', '01' FROM "
        "CONDIA_TCE "
        "WHERE SEQUENCIA = :S",
        {{"S", primeiro}});
    const QString xml = constroi(*TTiposRegistroCC::PorTag(9), 2, false);
    const QStringList linhas =
        linhasTabela("ADP_CCR_EMISSAOEMPENHO",
                     "NUMEROEMPENHO, TIPOEMPENHO, TIPOCONVENIO, TIPOCONTRATO, TIPOCREDOR, "
                     "DESPESASEMLICITACAO, DESPESACOMLICITACAO, NUMEROLICITACAO",
                     "02");
    EXPECT_TRUE(linhas.contains("9001||02|01|02||1|0/0000")) << linhas.join("\n").toStdString();
    EXPECT_FALSE(linhas.filter(QRegularExpression("^2001\\|01\\|00\\|99\\|01\\|5\\|\\|$")).isEmpty())
        << linhas.join("\n").toStdString();
    EXPECT_TRUE(
        xml.contains("<DespesaComLicitacao>\n        <aux:CodigoComLicitacao>1</aux:CodigoComLicitacao>\n"
                     "        <aux:NumeroLicitacao>0/0000</aux:NumeroLicitacao>"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<TipoContratacao>1</TipoContratacao>\n      <TipoConvenio>2</TipoConvenio>"));
    EXPECT_TRUE(xml.contains("<TipoContratacao>99</TipoContratacao>\n      <TipoConvenio>00</TipoConvenio>"));
    EXPECT_TRUE(xml.contains("<DespesaSemLicitacao>5</DespesaSemLicitacao>"));
    const QString erro = QString::fromUtf8("(9)EMISSÃOEMPENHO - ERRO: ");
    for (const QString& linha :
         {erro + "CAMPO \"NUMLIC\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!",
          erro + "CAMPO \"TPEM_NDOC\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!",
          QString::fromUtf8("**Campo Número da Licitação (NUMLIC) não pode ser vazio")})
        EXPECT_TRUE(canal.log.contains(linha)) << linha.toStdString() << "\n"
                                               << canal.log.join("\n").toStdString();
    EXPECT_EQ(canal.log
                  .filter(QString::fromUtf8(
                      "CAMPO \"TPEM_NDOC\" DO DIÁRIO COM VALOR NÃO NUMÉRICO \"X\" (CONTROLE: "))
                  .size(),
              1)
        << canal.log.join("\n").toStdString();
    EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
}

// A staging table the database lacks: the kind's save error with Firebird's text, no items, the run failed.
TEST_F(TiposCC, AMissingStagingTableIsAnErrorOfTheRun) {
    executa("DROP TABLE ADP_CCR_BANCARIO");
    const QByteArray bytes = [&] {
        for (bool& p : canal.partes)
            p = false;
        canal.partes[0] = true;
        rodada(1);
        TContasCorrentes(*mensais).contasCorrentes();
        QFile f(saida.filePath("BALANCETE-ISOLADO_2024_01_Janeiro_CONTAS-CORRENTES_A.XML_Parte1"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QStringList erros = canal.log.filter("ERRO: ");
    ASSERT_FALSE(erros.isEmpty());
    EXPECT_TRUE(canal.log.contains(QString::fromUtf8(
        "DOMICILIOBANCARIO(2): ERRO AO GRAVAR A TABELA DE DOMICILIO BANCÁRIO (ADP_CCR_BANCARIO)!")))
        << canal.log.join("\n").toStdString();
    EXPECT_FALSE(canal.log
                     .filter(QRegularExpression("^ERRO: .*ADP_CCR_BANCARIO",
                                                QRegularExpression::DotMatchesEverythingOption))
                     .isEmpty())
        << canal.log.join("\n").toStdString();
    EXPECT_FALSE(bytes.contains("<DomicilioBancario>"));
    EXPECT_TRUE(bytes.contains("<IdentificadorReceitas>")) << "the other kinds go on";
}

// A cancel confirmed before the kind starts: nothing of it runs.
TEST_F(TiposCC, CommitmentsAskTheCancelFirst) {
    canal.roteiro.responde(mrYes); // "Cancelar?"
    rodada(2);
    mensais->BtnGerarTag = 1;
    periodo = TPeriodoContasCorrentes::Monta(2, 2024, {}, "1", mensais->CODZELTRA, false);
    using namespace ZELTRA_CONTASCORRENTES_2023_A;
    auto* raiz = AbreDocumentoMensal<TXMLCCDetalheMovimentoMensal_t>(doc, TDocumentoMensal::ContasCorrentes,
                                                                     "ZELTRA_CONTASCORRENTES_2024_A");
    EXPECT_FALSE(TConstrutorRegistroCC(*mensais, periodo, *raiz->ContasCorrentes()->Add(), erroTag)
                     .Executa(*TTiposRegistroCC::PorTag(9)));
    EXPECT_TRUE(canal.linhas.empty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ADP_CCR_EMISSAOEMPENHO").toInt(), 0);
}

// The correction of revenue codes before the revenue kinds: which postings it cuts, and the lock.
TEST_F(TiposCC, RevenueCodesCutToEightDigits) {
    conta("621200199", "(5)");
    struct Caso {
        const char* nome;
        const char* codigo;
        const char* data;
        int ug;
        const char* depois;
    };
    const Caso casos[] = {
        {"dotted", "1.1.1.2.50.0.1", "2024-01-10", 1, "11125001"},
        {"nine characters stay", "111250019", "2024-01-10", 1, "111250019"},
        {"ten characters are cut", "1112500199", "2024-01-10", 1, "11125001"},
        {"after the period keeps its dots", "1.1.1.2.50.0.1", "2024-02-10", 1, "1.1.1.2.50.0.1"},
        {"another entity's posting is corrected too", "1.1.1.2.50.0.1", "2024-01-10", 2, "11125001"},
    };
    executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-01-31' WHERE EMPRESA = 1");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        lancamento("621200199", 0, 10, {{"CODRE", c.codigo}, {"DISCRI", QString::fromUtf8(c.nome)}}, c.data,
                   c.ug);
    }
    constroi(*TTiposRegistroCC::PorTag(4), 1, false);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(valor("SELECT CODRE FROM CONDIA_TCE WHERE DISCRI = :D", {{"D", QString::fromUtf8(c.nome)}})
                      .toString(),
                  c.depois);
    }
    EXPECT_EQ(valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1").toDate(), QDate(2024, 1, 31))
        << "the lock is put back";
}

// A correction the database refuses is reported with its posting; the others stay and the lock comes back.
TEST_F(TiposCC, ARefusedCorrectionIsLoggedAndTheLockComesBack) {
    conta("621200199", "(5)");
    lancamento("621200199", 0, 10, {{"CODRE", "1.1.1.2.50.0.1"}, {"DISCRI", "RECUSADO"}});
    lancamento("621200199", 0, 10, {{"CODRE", "1.1.1.2.50.0.2"}, {"DISCRI", "ACEITO"}});
    executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-01-31' WHERE EMPRESA = 1");
    executa("CREATE EXCEPTION E_TESTE_CODRE 'correção recusada'");
    executa(
        "CREATE TRIGGER T_TESTE_CODRE FOR CONDIA_TCE BEFORE UPDATE AS BEGIN IF (OLD.DISCRI = 'RECUSADO' AND "
        "NEW.CODRE <> OLD.CODRE) THEN EXCEPTION E_TESTE_CODRE; END");
    rodada(1);
    periodo = TPeriodoContasCorrentes::Monta(1, 2024, {}, "1", mensais->CODZELTRA, false);
    using namespace ZELTRA_CONTASCORRENTES_2023_A;
    auto* raiz = AbreDocumentoMensal<TXMLCCDetalheMovimentoMensal_t>(doc, TDocumentoMensal::ContasCorrentes,
                                                                     "ZELTRA_CONTASCORRENTES_2024_A");
    TConstrutorRegistroCC construtor(*mensais, periodo, *raiz->ContasCorrentes()->Add(), erroTag);
    CorrigeCodigosReceita(construtor);
    ASSERT_EQ(canal.log.size(), 1);
    EXPECT_TRUE(canal.log[0].startsWith(QString::fromUtf8(
        "(4)IDENTIFICADORRECEITAS - ERRO: CÓDIGO DE RECEITA 1.1.1.2.50.0.1 DO LANÇAMENTO (CONTROLE: ")))
        << canal.log[0].toStdString();
    EXPECT_EQ(valor("SELECT CODRE FROM CONDIA_TCE WHERE DISCRI = 'ACEITO'").toString(), "11125002");
    EXPECT_EQ(valor("SELECT CODRE FROM CONDIA_TCE WHERE DISCRI = 'RECUSADO'").toString(), "1.1.1.2.50.0.1");
    EXPECT_EQ(valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1").toDate(), QDate(2024, 1, 31));
}

} // namespace
