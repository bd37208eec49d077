// Advance kinds (granted, used, returned) on small fixtures: the key by creditor and date, court codes
// from the posting or its budget location, values the document cannot carry, and items the schema accepts.
#include "monthly/current_accounts/TTiposRegistroCC.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/monthly/current_accounts/FixtureContasCorrentes.h"

namespace {

// Fixture for the three advance kinds: conta and lancamento seed the chart and the journal,
// adiantamento gives the posting's columns, and documento builds one kind into a full document and
// checks it against the schema.
class TiposCCAdiantamento : public FixtureContasCorrentes {
protected:
    // Inserts an analytic ('A') debit-nature ('D') account; the tests give ESPECIFIC the kind's
    // tag in parentheses, as "(19)" for account 113119919.
    void conta(const QString& balco, const QString& especific) {
        executa(
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ESPECIFIC, DETALHA_14, INVERTE_SALDO) VALUES "
            "(:B, 'CONTA DE TESTE', 'A', 'D', :E, 'N', 'N')",
            {{"B", balco}, {"E", especific}});
    }
    // Every posting goes in with SEQUENCIA -1, UG 1 and IE 4; the columns of the map are added
    // after the fixed ones.
    void lancamento(const QString& balco, double debito, double credito, const QVariantMap& colunas,
                    const QString& data = "2024-01-15") {
        QStringList nomes{"SEQUENCIA", "UG", "DATAE", "IE", "BALCO", "DEBIT", "CREDI"};
        QStringList marcas{"-1", "1", ":DATAE", "4", ":BALCO", ":DEBIT", ":CREDI"};
        QVariantMap p = colunas;
        // Names and placeholders are appended in the same pass, so they stay aligned; a
        // QVariantMap iterates in key order.
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
            nomes << it.key();
            marcas << ":" + it.key();
        }
        // The fixed values are inserted into p after the copy of colunas, so date, account, debit
        // and credit always come from the arguments; the default date puts the posting in January.
        p.insert("DATAE", QDate::fromString(data, Qt::ISODate));
        p.insert("BALCO", balco);
        p.insert("DEBIT", debito);
        p.insert("CREDI", credito);
        executa("INSERT INTO CONDIA_TCE (" + nomes.join(',') + ") VALUES (" + marcas.join(',') + ")", p);
    }
    // One kind in a whole document (header first), as the driver writes it, so the schema can judge it.
    QString documento(int tag, int mes, bool verificaSaldo) {
        // The period is built for entity "1" of 2024 with the run's court code; verificaSaldo is
        // stored before the kind runs so that it can take effect.
        rodada(mes);
        mensais->verificasaldo = verificaSaldo;
        periodo = TPeriodoContasCorrentes::Monta(mes, 2024, {}, "1", mensais->CODZELTRA, false);
        using namespace ZELTRA_CONTASCORRENTES_2023_A;
        auto* raiz = AbreDocumentoMensal<TXMLCCDetalheMovimentoMensal_t>(
            doc, TDocumentoMensal::ContasCorrentes, "ZELTRA_CONTASCORRENTES_2024_A");
        raiz->AddChild("Descritor");
        TXMLCCDescritorContabil_t_gen* d = raiz->Descritor();
        d->SetAnoExercicio("2024");
        d->SetTipoDocumento("BALANCETE-ISOLADO-CONTA-CORRENTE");
        d->SetEntidade(mensais->CODZELTRA.toInt());
        d->SetMunicipio("4321");
        d->SetDataCriacaoXML("2024-04-05");
        d->SetMesExercicio(mes);
        // Exactly one ContasCorrentes item is added, and the chosen kind fills it; problems go to
        // erroTag and the fixture's log.
        TConstrutorRegistroCC(*mensais, periodo, *raiz->ContasCorrentes()->Add(), erroTag)
            .Executa(*TTiposRegistroCC::PorTag(tag));
        const QString xml = doc->Texto();
        // An empty text from the validator means the schema accepted the document; EXPECT rather
        // than ASSERT keeps the XML returned, so the test can still check its contents.
        EXPECT_EQ(ValidaContraXSD(xml.toUtf8(), "bindings/xsd/contascorrentes.xsd").toStdString(), "");
        return xml;
    }
    // One advance of commitment 15/2024 at the secretariat of finance, its units from the location.
    static QVariantMap adiantamento(const QVariantMap& outros = {}) {
        // Location 020201 yields UO 3 and UE 3001 in the expected rows; commitment 15/2024,
        // creditor type 2 with an 11-digit number, period 3 and date 2024-01-10.
        QVariantMap m{{"CODLO", "020201"},
                      {"NDOC", "15"},
                      {"ANO_DOC", "2024"},
                      {"FORN_TIPO", 2},
                      {"FORN_IDENT", "12345678901"},
                      {"AD_PERIODO", "3"},
                      {"DATA_XML", QDate(2024, 1, 10)}};
        // insert replaces a default with the same key, so adiantamento({{"DATA_XML", QDate(2024,
        // 1, 20)}}) changes only the date.
        for (auto it = outros.cbegin(); it != outros.cend(); ++it)
            m.insert(it.key(), it.value());
        return m;
    }
};

// One advance kind: its tag, its staging table, that table's date column, the element written per
// item and the prefix of its error lines.
struct Caso {
    const char* nome;
    int tag;
    const char* tabela;
    const char* data;
    const char* elemento;
    const char* erro;
};
const Caso kCasos[] = {
    {"granted", 19, "ADP_CCR_CONCADIANTAMENTO", "DATAPAGAMENTO", "ConcessaoAdiantamentos",
     "(19)CONCESSÃOADIANTAMENTO - ERRO: "},
    {"used", 20, "ADP_CCR_UTILADIANTAMENTO", "DATAPRESTACAOCONTAS", "UtilizadoAdiantamentos",
     "(20)ADIANTAMENTOUTILIZADO - ERRO: "},
    {"returned", 21, "ADP_CCR_DEVOLADIANTAMENTO", "DATADEVOLUCAO", "DevolucaoAdiantamentos",
     "(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: "},
};

// One advance on two dates is two current accounts; the budget units come from the posting's own codes or
// from its budget location; each creditor type picks its identification.
TEST_F(TiposCCAdiantamento, KeyByDateCreditorAndUnits) {
    // Each kind gets its own account, and 470 clears the journal, so the postings of one kind
    // never reach the next.
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        // For tag 19 this is "113119919".
        const QString balco = QString("1131199%1").arg(c.tag);
        conta(balco, QString("(%1)").arg(c.tag));
        lancamento(balco, 100, 0, adiantamento());
        // The same advance on another date makes its own row, 50.00 on 2024-01-20.
        lancamento(balco, 50, 0, adiantamento({{"DATA_XML", QDate(2024, 1, 20)}}));
        // Creditor type 1 is staged as "01" and written as a CNPJ; type 10 with a text
        // identification as an IdentificacaoEspecial.
        lancamento(balco, 10, 0, adiantamento({{"FORN_TIPO", 1}, {"FORN_IDENT", "12345678000190"}}));
        lancamento(balco, 20, 0, adiantamento({{"FORN_TIPO", 10}, {"FORN_IDENT", "D'Ávila"}}));
        // The posting's own UO "07" and UE "07002" take the place of the location's units and are
        // staged as 7 and 7002.
        lancamento(balco, 30, 0, adiantamento({{"FORN_TIPO", 4}, {"UO", "07"}, {"UE", "07002"}}));
        // Cleared so that the empty-log check sees only the lines of this document.
        canal.log.clear();
        const QString xml = documento(c.tag, 1, false);
        EXPECT_EQ(canal.log.join("\n").toStdString(), "");
        const QString colunas =
            QString("ORGAO, UO, UE, NUMEROEMPENHO, ANOEMPENHO, %1, TIPOCREDOR, NUMEROCREDOR, "
                    "SALDOFINAL, NATFINAL")
                .arg(c.data);
        QStringList linhas = linhasTabela(c.tabela, colunas, "01");
        // Sorted so the comparison does not depend on the order in which the query returns the
        // rows; as strings, creditor type "01" sorts before "02" and "10", and UO 7 last.
        linhas.sort();
        // Each row has one debit, so its final balance equals that debit with nature D.
        EXPECT_EQ(linhas, (QStringList{"101|3|3001|15|2024|2024-01-10|01|12345678000190|10.00|D",
                                       "101|3|3001|15|2024|2024-01-10|02|12345678901|100.00|D",
                                       "101|3|3001|15|2024|2024-01-10|10|D'Ávila|20.00|D",
                                       "101|3|3001|15|2024|2024-01-20|02|12345678901|50.00|D",
                                       "101|7|7002|15|2024|2024-01-10|04|12345678901|30.00|D"}));
        EXPECT_EQ(xml.count(QString("<%1>").arg(c.elemento)), 5);
        // The indentation in the first fragment fixes the writer's layout, not only the values.
        for (const char* trecho :
             {"<EntidadeOrcamentaria>\n        <gen:Orgao>101</gen:Orgao>\n        <gen:UO>3</gen:UO>\n"
              "        <gen:UE>3001</gen:UE>\n      </EntidadeOrcamentaria>\n      <NumeroEmpenho>\n"
              "        <gen:Numero>15</gen:Numero>\n        <gen:Ano>2024</gen:Ano>",
              "<gen:CNPJ Tipo=\"01\">", "<gen:CPF Tipo=\"02\">", "<gen:IdentificacaoEspecial Tipo=\"10\">",
              "<gen:InscricaoGenerica Tipo=\"04\">", "<gen:Numero>D'Ávila</gen:Numero>", "2024-01-20<"})
            EXPECT_TRUE(xml.contains(QString::fromUtf8(trecho))) << trecho << "\n" << xml.toStdString();
        // Only the granted kind writes the application period.
        EXPECT_EQ(xml.contains("<PeriodoAplicacao>3</PeriodoAplicacao>"), c.tag == 19);
        executa("DELETE FROM CONDIA_TCE");
    }
}

// Court codes missing or not whole numbers, and a text period: one line each naming the column and value, the
// column empty (0 in the item), and the rows and the document go on.
TEST_F(TiposCCAdiantamento, ValuesTheDocumentCannotCarry) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        const QString balco = QString("1131199%1").arg(c.tag);
        conta(balco, QString("(%1)").arg(c.tag));
        // Location "0909" gives no court units, and "ABC" is not a number for the period.
        lancamento(balco, 100, 0, adiantamento({{"CODLO", "0909"}, {"AD_PERIODO", "ABC"}}));
        lancamento(balco, 40, 0, adiantamento({{"UO", "X1"}}));
        canal.log.clear();
        const QString xml = documento(c.tag, 1, false);
        EXPECT_EQ(xml.count(QString("<%1>").arg(c.elemento)), 2);
        // One match anywhere is enough; this shows that a missing unit is written as 0.
        EXPECT_TRUE(xml.contains("<gen:UO>0</gen:UO>\n        <gen:UE>0</gen:UE>")) << xml.toStdString();
        const QString erro = QString::fromUtf8(c.erro);
        // For tag 20 the unit lines are expected with two spaces before the dash, unlike the
        // kind's other lines.
        const QString unidade = c.tag == 20 ? QString::fromUtf8("(20)ADIANTAMENTOUTILIZADO  - ERRO: ") : erro;
        QStringList esperadas{
            unidade + QString::fromUtf8(
                          "CAMPO \"COD. ZELTRA\" DA UNIDADE ORÇAMENTÁRIA NÃO INFORMADO NAS CLASSIFICAÇÕES "
                          "INICIAIS!!!"),
            unidade + QString::fromUtf8(
                          "CAMPO \"COD. ZELTRA\" DA UNIDADE EXECUTORA NÃO INFORMADO NAS CLASSIFICAÇÕES "
                          "INICIAIS!!!")};
        // filter matches part of a line, and exactly one line must name UO and "X1".
        EXPECT_EQ(canal.log.filter("CAMPO \"UO\" DO DIÁRIO COM VALOR NÃO NUMÉRICO \"X1\"").size(), 1)
            << canal.log.join("\n").toStdString();
        EXPECT_EQ(canal.log.filter("CAMPO \"AD_PERIODO\" DO DIÁRIO COM VALOR NÃO NUMÉRICO \"ABC\"").size(),
                  c.tag == 19 ? 1 : 0)
            << canal.log.join("\n").toStdString();
        // For the granted kind, the text period also yields the empty-period line, with
        // ADP_PERIODO in its text.
        if (c.tag == 19)
            esperadas << erro +
                             QString::fromUtf8("CAMPO \"ADP_PERIODO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!");
        // QStringList::contains needs the whole line to match, so the prefix and the text are
        // checked exactly.
        for (const QString& linha : esperadas)
            EXPECT_TRUE(canal.log.contains(linha)) << linha.toStdString() << "\n"
                                                   << canal.log.join("\n").toStdString();
        // The kind's row in the progress list ends in failure, while the document still holds both
        // items.
        EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
        executa("DELETE FROM CONDIA_TCE");
    }
}

// The exact balance texts of the three kinds, returned advances with their open parenthesis.
TEST_F(TiposCCAdiantamento, BalanceTexts) {
    struct Texto {
        int tag;
        const char* invertido;
        const char* naoEncontrado;
    };
    const Texto textos[] = {
        {19,
         "CONCESSAOADIANTAMENTO(19): EMPENHO >= NUMERO: 15/2024, ORGÃO: 101, UO: 3, UE: 3001, DATA DE "
         "PAGAMENTO: 2024-01-10, PERÍODO DE APLICAÇÃO: 3, TIPO DE CREDOR: 02, NUMERO CREDOR: 12345678901, "
         "CONTA CONTABIL: 113119919, ENTIDADE QORN: 1 COM SALDO FINAL DE 25.00 INVERTIDO EM RELAÇÃO A SUA "
         "NATUREZA!",
         "CONCESSAOADIANTAMENTO(19): EMPENHO >= NUMERO: 15/2024, ORGÃO: 101, UO: 3, UE: 3001, DATA DE "
         "PAGAMENTO: 2024-01-10, PERÍODO DE APLICAÇÃO: 3, TIPO DE CREDOR: 02, NUMERO CREDOR: 12345678901, "
         "CONTA CONTABIL: 113119919, ENTIDADE QORN: 1 COM SALDO DE 25.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"},
        {20,
         "ADIANTAMENTOUTILIZADO(20): EMPENHO >= NUMERO: 15/2024, ORGÃO: 101, UO: 3, UE: 3001, DATA DA "
         "PRESTAÇÃO: 2024-01-10, TIPO DE CREDOR: 02, NUMERO CREDOR: 12345678901, CONTA CONTABIL: 113119920, "
         "ENTIDADE QORN: 1 COM SALDO FINAL DE 25.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!",
         "ADIANTAMENTOUTILIZADO(20): EMPENHO >= NUMERO: 15/2024, ORGÃO: 101, UO: 3, UE: 3001, DATA DA "
         "PRESTAÇÃO: 2024-01-10, TIPO DE CREDOR: 02, NUMERO CREDOR: 12345678901, CONTA CONTABIL: 113119920, "
         "ENTIDADE QORN: 1 COM SALDO DE 25.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"},
        {21,
         "DEVOLUCAOADIANTAMENTOS(21): AGRUPAMENTO (NÚMERO DO EMPENHO : 15/2024, ORGÃO: 101, UO: 3, UE: 3001, "
         "DATA DA DEVOLUÇÃO: 2024-01-10, TIPO DE CREDOR: 02, NUMERO CREDOR: 12345678901, CONTA CONTABIL: "
         "113119921, ENTIDADE QORN: 1 COM SALDO FINAL DE 25.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!",
         "DEVOLUCAOADIANTAMENTOS(21): EMPENHO >= NUMERO: 15/2024, ORGÃO: 101, UO: 3, UE: 3001, DATA DA "
         "DEVOLUÇÃO: 2024-01-10, TIPO DE CREDOR: 02, NUMERO CREDOR: 12345678901, CONTA CONTABIL: 113119921, "
         "ENTIDADE QORN: 1 COM SALDO DE 25.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"},
    };
    // The three accounts are created once, before the loop; only the journal is cleared between
    // kinds.
    for (const Texto& t : textos)
        conta(QString("1131199%1").arg(t.tag), QString("(%1)").arg(t.tag));
    for (const Texto& t : textos) {
        SCOPED_TRACE(t.tag);
        const QString balco = QString("1131199%1").arg(t.tag);
        // A credit opening on a debit account: inverted at the end of February, and never stored before.
        lancamento(balco, 0, 25, adiantamento(), "2024-01-15");
        // A zero posting leaves February's final balance at January's 25.00, the figure both
        // expected texts quote.
        lancamento(balco, 0, 0, adiantamento(), "2024-02-15");
        canal.log.clear();
        // The kind is built for February, so January's credit is the opening the balance checks
        // judge.
        constroi(*TTiposRegistroCC::PorTag(t.tag), 2, true);
        // Exact line match: a change of a word, an accent or a space in the balance text fails
        // here.
        EXPECT_TRUE(canal.log.contains(QString::fromUtf8(t.naoEncontrado)))
            << canal.log.join("\n").toStdString();
        EXPECT_TRUE(canal.log.contains(QString::fromUtf8(t.invertido))) << canal.log.join("\n").toStdString();
        executa("DELETE FROM CONDIA_TCE");
    }
}

} // namespace
