// Agreements granted, received and settled on small fixtures: the key by agreement, counterparty and date,
// the application code always written, a source that is no number, and the kinds' own texts.
#include "monthly/current_accounts/TTiposRegistroCC.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/monthly/current_accounts/FixtureContasCorrentes.h"

namespace {

// Gives each of kinds 22, 23 and 24 its own account and builds one document per kind on it.
class TiposCCConvenio : public FixtureContasCorrentes {
protected:
    // Demo rows on accounts starting 8121, 8122 or 8123 are deleted first. Then one account per
    // tag is added, marked "(22)", "(23)" or "(24)".
    void SetUp() override {
        FixtureContasCorrentes::SetUp();
        // The demo's own agreements stay out of the fixture.
        executa("DELETE FROM CONDIA_TCE WHERE BALCO STARTING WITH '8121' OR BALCO STARTING WITH '8122' OR "
                "BALCO STARTING WITH '8123'");
        for (int tag : {22, 23, 24})
            executa("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ESPECIFIC, DETALHA_14, INVERTE_SALDO) "
                    "VALUES (:B, 'CONTA DE TESTE', 'A', 'D', :E, 'N', 'N')",
                    {{"B", conta(tag)}, {"E", QString("(%1)").arg(tag)}});
    }
    // The tag is appended to a fixed prefix, so conta(23) gives "811929923", the account named in
    // the kind 23 text of NotFoundTexts.
    static QString conta(int tag) { return QString("8119299%1").arg(tag); }
    // Posts one row on the tag's account. Defaults give agreement 12/2023, creditor type 1, source
    // "1", group "110", detail "0000" and DATA_XML 2024-02-10. The posting date is separate and
    // defaults to 2024-02-15.
    void lancamento(int tag, double debito, double credito, const QVariantMap& outros,
                    const QString& data = "2024-02-15") {
        // DATA_XML, not DATAE, is the date that shows up in the staged key and in the not-found
        // texts.
        QVariantMap p{{"NUMCONV", "12"},         {"ANO_CONV", "2023"},
                      {"FORN_TIPO", 1},          {"FORN_IDENT", "12345678000190"},
                      {"FONGRUPO", "1"},         {"VINGRUPO", "110"},
                      {"VINCODIGO_DET", "0000"}, {"DATA_XML", QDate(2024, 2, 10)}};
        for (auto it = outros.cbegin(); it != outros.cend(); ++it)
            p.insert(it.key(), it.value());
        QStringList nomes{"SEQUENCIA", "UG", "DATAE", "IE", "BALCO", "DEBIT", "CREDI"};
        QStringList marcas{"-1", "1", ":DATAE", "4", ":BALCO", ":DEBIT", ":CREDI"};
        // As in the other helpers, placeholders are gathered before DATAE, BALCO, DEBIT and CREDI
        // are inserted, so those four are never listed twice.
        for (auto it = p.cbegin(); it != p.cend(); ++it) {
            nomes << it.key();
            marcas << ":" + it.key();
        }
        p.insert("DATAE", QDate::fromString(data, Qt::ISODate));
        p.insert("BALCO", conta(tag));
        p.insert("DEBIT", debito);
        p.insert("CREDI", credito);
        executa("INSERT INTO CONDIA_TCE (" + nomes.join(',') + ") VALUES (" + marcas.join(',') + ")", p);
    }
    // Prepares month `mes`, sets the balance-check flag and builds the period. It then opens a
    // monthly document, fills the descriptor and runs the builder for the one kind into a new
    // item. It returns the XML text.
    QString documento(int tag, int mes, bool verificaSaldo = false) {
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
        // The builder writes into a freshly added ContasCorrentes item and reports through
        // `erroTag`.
        TConstrutorRegistroCC(*mensais, periodo, *raiz->ContasCorrentes()->Add(), erroTag)
            .Executa(*TTiposRegistroCC::PorTag(tag));
        const QString xml = doc->Texto();
        // A schema failure is reported without stopping the test, and the XML is still returned.
        EXPECT_EQ(ValidaContraXSD(xml.toUtf8(), "bindings/xsd/contascorrentes.xsd").toStdString(), "");
        return xml;
    }
};

// Per kind: the staging table, that table's date column, the element written for each row and the
// error prefix.
struct Caso {
    int tag;
    const char* tabela;
    const char* data;
    const char* elemento;
    const char* erro;
};
// The prefixes differ in accents: kind 22 writes "CONVENIOS" without one, kinds 23 and 24 with
// one.
const Caso kCasos[] = {
    {22, "ADP_CCR_CONCESSAOCONVENIO", "DATACONCESSAO", "ConcessaoConvenios",
     "(22)CONCESSÃOCONVENIOS - ERRO: "},
    {23, "ADP_CCR_RECEBCONVENIO", "DATARECEBIMENTO", "RecebimentoConvenios",
     "(23)RECEBIMENTOCONVÊNIOS - ERRO: "},
    {24, "ADP_CCR_QUITACAOCONVENIO", "DATAQUITACAO", "QuitacaoConvenios", "(24)QUITAÇÃOCONVÊNIOS - ERRO: "},
};

// One agreement on two dates and with two counterparties: separate rows; quotes and accents as text.
TEST_F(TiposCCConvenio, KeyByAgreementCounterpartyAndDate) {
    // Each pass ends by emptying CONDIA_TCE, so the next kind starts with no rows.
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.tag);
        lancamento(c.tag, 100, 0, {});
        // Same agreement and creditor as the first row, but another DATA_XML, so it must stay a
        // separate row.
        lancamento(c.tag, 50, 0, {{"DATA_XML", QDate(2024, 2, 20)}});
        // Another creditor and an agreement number holding a quote, an accent and a slash. It must
        // be stored and written as given.
        lancamento(c.tag, 30, 0, {{"FORN_TIPO", 2}, {"FORN_IDENT", "12345678901"}, {"NUMCONV", "D'Ávila/7"}});
        canal.log.clear();
        const QString xml = documento(c.tag, 2);
        // Valid rows produce no log lines at all.
        EXPECT_EQ(canal.log.join("\n").toStdString(), "");
        QStringList linhas = linhasTabela(
            c.tabela,
            QString(
                "TIPOCREDOR, NUMEROCREDOR, NUMEROCONVENIO, ANOCONVENIO, FONTERECURSOS, CODIGOAPLICACAO, %1, "
                "SALDOFINAL")
                .arg(c.data),
            "02");
        // Sorting makes the comparison independent of the order rows come back in.
        linhas.sort();
        // Source "1" is stored as "01", and each row keeps its own date and balance: 100, 50 and
        // 30.
        EXPECT_EQ(linhas.join(";").toStdString(),
                  "01|12345678000190|12|2023|01|1100000|2024-02-10|100.00;"
                  "01|12345678000190|12|2023|01|1100000|2024-02-20|50.00;"
                  "02|12345678901|D'Ávila/7|2023|01|1100000|2024-02-10|30.00");
        EXPECT_EQ(xml.count(QString("<%1>").arg(c.elemento)), 3);
        EXPECT_TRUE(xml.contains("<gen:Numero>D'Ávila/7</gen:Numero>")) << xml.toStdString();
        EXPECT_TRUE(xml.contains(
            "<FonteRecursos>01</FonteRecursos>\n      <CodigoAplicacao>1100000</CodigoAplicacao>"));
        executa("DELETE FROM CONDIA_TCE");
    }
}

// A source that is no number and blanks: one line naming column and value, the column empty, the item
// written; the group check of kind 22 has no blank before its dash.
TEST_F(TiposCCConvenio, BadValuesAndCodeChecks) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.tag);
        // "1A" is no number, and group 777 is not accepted.
        lancamento(c.tag, 100, 0, {{"FONGRUPO", "1A"}, {"VINGRUPO", "777"}});
        canal.log.clear();
        const QString xml = documento(c.tag, 2);
        EXPECT_TRUE(xml.contains(QString("<%1>").arg(c.elemento)));
        // The item is still written, with an empty FonteRecursos.
        EXPECT_TRUE(xml.contains("<FonteRecursos/>") || xml.contains("<FonteRecursos></FonteRecursos>"))
            << xml.toStdString();
        EXPECT_EQ(canal.log.filter("CAMPO \"FONGRUPO\" DO DIÁRIO COM VALOR NÃO NUMÉRICO \"1A\"").size(), 1)
            << canal.log.join("\n").toStdString();
        // For kind 22 the group message has no blank before its dash, unlike that kind's prefix in
        // `kCasos`.
        const QString grupo =
            c.tag == 22 ? QString::fromUtf8("(22)CONCESSÃOCONVENIOS- ERRO: ") : QString::fromUtf8(c.erro);
        EXPECT_TRUE(
            canal.log.contains(grupo + QString::fromUtf8("GRUPO DO VINCULO 777INVÁLIDO PARA O ZELTRA")))
            << canal.log.join("\n").toStdString();
        // The reported errors leave the run marked as failed.
        EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
        executa("DELETE FROM CONDIA_TCE");
    }
}

// The opening not found in earlier months, word for word: kind 24 keeps its misspelt source.
TEST_F(TiposCCConvenio, NotFoundTexts) {
    // Texts are compared word for word. Kind 24 uses the prefix "QUITACAOCONVENIO" and writes
    // "RECURCO".
    const char* const textos[] = {
        "CONCESSÃOCONVENIOS(22): CONVÊNIO >= NUMERO: 12/2023, TIPO DE CREDOR: 01, NÚMERO DO CREDOR: "
        "12345678000190, FONTE DE RECURSO: 01, CÓDIGO DE APLICAÇÃO: 1100000, DATA CONCESSÃO: 2024-02-10, "
        "CONTA "
        "CONTABIL: 811929922, ENTIDADE QORN: 1 COM SALDO DE 25.00 E NÃO ENCONTRANDO NO XML ANTERIOR!",
        "RECEBIMENTOCONVENIOS(23): CONVÊNIO >= NUMERO: 12/2023, TIPO DE CREDOR: 01, NÚMERO DO CREDOR: "
        "12345678000190, FONTE DE RECURSO: 01, CÓDIGO DE APLICAÇÃO: 1100000, DATA RECEBIMENTO: 2024-02-10, "
        "CONTA "
        "CONTABIL: 811929923, ENTIDADE QORN: 1 COM SALDO DE 25.00 E NÃO ENCONTRANDO NO XML ANTERIOR!",
        "QUITACAOCONVENIO(24): CONVÊNIO >= NUMERO: 12/2023, TIPO DE CREDOR: 01, NÚMERO DO CREDOR: "
        "12345678000190, FONTE DE RECURCO: 01, CÓDIGO DE APLICAÇÃO: 1100000, DATA QUITAÇÃO: 2024-02-10, "
        "CONTA "
        "CONTABIL: 811929924, ENTIDADE QORN: 1 COM SALDO DE 25.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"};
    for (int i = 0; i < 3; ++i) {
        const int tag = 22 + i;
        SCOPED_TRACE(tag);
        // A debit of 25 in February and an empty row in March. Only March is built, so the 25
        // opening is not found in any earlier month.
        lancamento(tag, 25, 0, {}, "2024-02-01");
        lancamento(tag, 0, 0, {}, "2024-03-05");
        canal.log.clear();
        // Month 3 with the balance check on, which is what produces the not-found line.
        documento(tag, 3, true);
        EXPECT_TRUE(canal.log.contains(QString::fromUtf8(textos[i]))) << canal.log.join("\n").toStdString();
    }
}

} // namespace
