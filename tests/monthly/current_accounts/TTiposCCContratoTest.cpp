// Contracts on a small fixture: creditor by type, the contract-number line at output, the texts.
#include "monthly/current_accounts/TTiposRegistroCC.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/monthly/current_accounts/FixtureContasCorrentes.h"

namespace {

// Adds the contract account 812310125, tagged "(25)", to the base fixture; every row that
// `lancamento` posts goes to this account.
class TiposCCContrato : public FixtureContasCorrentes {
protected:
    void SetUp() override {
        // The base setup runs first, so the tables exist before the delete and insert below touch
        // them.
        FixtureContasCorrentes::SetUp();
        // The demo's own contract stays out of the fixture.
        executa("DELETE FROM CONDIA_TCE WHERE BALCO STARTING WITH '8124'");
        executa(
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ESPECIFIC, DETALHA_14, INVERTE_SALDO) VALUES "
            "('812310125', 'CONTRATOS', 'A', 'D', '(25)', 'N', 'N')");
    }
    // Posts one journal row on 812310125 with contract 31/2024 and creditor type 1 by default.
    // Entries in `outros` replace those defaults by key, and a null QVariant, as in the
    // contract-number case, binds NULL.
    void lancamento(double debito, double credito, const QVariantMap& outros,
                    const QString& data = "2024-02-15") {
        QVariantMap p{{"NUMCONTRATO", "31"},
                      {"ANO_CONTRATO", "2024"},
                      {"FORN_TIPO", 1},
                      {"FORN_IDENT", "12345678000190"}};
        for (auto it = outros.cbegin(); it != outros.cend(); ++it)
            p.insert(it.key(), it.value());
        // `nomes` and `marcas` stay parallel: position i of one names the column whose value or
        // placeholder is at position i of the other. SEQUENCIA, UG and IE take literals.
        QStringList nomes{"SEQUENCIA", "UG", "DATAE", "IE", "BALCO", "DEBIT", "CREDI"};
        QStringList marcas{"-1", "1", ":DATAE", "4", "'812310125'", ":DEBIT", ":CREDI"};
        // This loop must run before DATAE, DEBIT and CREDI are inserted into `p`; otherwise those
        // three would be listed a second time.
        for (auto it = p.cbegin(); it != p.cend(); ++it) {
            nomes << it.key();
            marcas << ":" + it.key();
        }
        // A date string that is not ISO gives an invalid QDate.
        p.insert("DATAE", QDate::fromString(data, Qt::ISODate));
        p.insert("DEBIT", debito);
        p.insert("CREDI", credito);
        executa("INSERT INTO CONDIA_TCE (" + nomes.join(',') + ") VALUES (" + marcas.join(',') + ")", p);
    }
};

// Each creditor type picks its identification; a contract without number is staged, written and reported
// twice: the row's line and the line at output, which sets the flag.
TEST_F(TiposCCContrato, CreditorsAndTheContractNumberLine) {
    struct Caso {
        const char* nome;
        QVariant tipo;
        const char* elemento;
    };
    // Six creditor types. A null type still writes the generic element, with an empty Tipo
    // attribute.
    const Caso casos[] = {{"CNPJ", 1, "<gen:CNPJ Tipo=\"01\">"},
                          {"CPF", 2, "<gen:CPF Tipo=\"02\">"},
                          {"special 3", 3, "<gen:IdentificacaoEspecial Tipo=\"03\">"},
                          {"special 10", 10, "<gen:IdentificacaoEspecial Tipo=\"10\">"},
                          {"other", 4, "<gen:InscricaoGenerica Tipo=\"04\">"},
                          {"none", QVariant(), "<gen:InscricaoGenerica Tipo=\"\">"}};
    // Each creditor row gets its own debit, from 1 to 6; the row without a contract number takes
    // 7.
    int valor = 1;
    for (const Caso& c : casos)
        lancamento(valor++, 0, {{"FORN_TIPO", c.tipo}, {"FORN_IDENT", QString("ID-%1").arg(c.nome)}});
    // Only the contract number is null, so this row keeps creditor type 1 and its default
    // identification.
    lancamento(7, 0, {{"NUMCONTRATO", QVariant()}});
    const QString xml = constroi(*TTiposRegistroCC::PorTag(25), 2, false);
    for (const Caso& c : casos)
        EXPECT_TRUE(xml.contains(c.elemento)) << c.nome << "\n" << xml.toStdString();
    // Seven rows give seven items: six with contract 31 and different creditors, plus the one with
    // no number.
    EXPECT_EQ(xml.count("<Contratos>"), 7);
    // The empty number may be written either as an open and close pair or as a self-closing
    // element.
    EXPECT_TRUE(xml.contains(
                    "<NumeroContrato>\n        <gen:Numero></gen:Numero>\n        <gen:Ano>2024</gen:Ano>") ||
                xml.contains("<NumeroContrato>\n        <gen:Numero/>\n        <gen:Ano>2024</gen:Ano>"))
        << xml.toStdString();
    // Each line must appear exactly once. The FORN_TIPO line comes from the "none" case, and the
    // NUMCONTRATO and not-found lines come from the row posted without a number.
    const QStringList esperadas{
        QString::fromUtf8("(25)CONTRATOS - ERRO: CAMPO \"FORN_TIPO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"),
        QString::fromUtf8(
            "(25)CONTRATOS - ERRO: CAMPO \"NUMCONTRATO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"),
        QString::fromUtf8("ERRO: NÚMERO DO CONTRATO NÃO ENCONTRADO NA TABELA DE CONTRATOS DAS ENTIDADES!!!")};
    for (const QString& linha : esperadas)
        EXPECT_EQ(canal.log.count(linha), 1) << linha.toStdString() << "\n"
                                             << canal.log.join("\n").toStdString();
    // The last status line records that the run failed.
    EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
}

// The difference with the earlier month begins "CONTRATOS", the other lines "CONTRATO".
TEST_F(TiposCCContrato, TextsOfTheKind) {
    // January holds a credit of 25 on a debit-nature account, and February posts nothing. Both
    // rows share one key, so February opens at 25.
    lancamento(0, 25, {}, "2024-01-15");
    lancamento(0, 0, {}, "2024-02-15");
    // Building January first stores its row in ADP_CCR_CONTRATOS for February to compare against.
    constroi(*TTiposRegistroCC::PorTag(25), 1, false);
    // January's stored final differs from what February now opens with.
    executa("UPDATE ADP_CCR_CONTRATOS SET SALDOFINAL = 20 WHERE MES = '01' AND CONTACONTABIL = '812310125'");
    // Only the lines from the February build are checked.
    canal.log.clear();
    constroi(*TTiposRegistroCC::PorTag(25), 2, true);
    // The key text repeats the defaults from `lancamento`: 31/2024, creditor 01, 12345678000190
    // and account 812310125.
    const QString chave = QString::fromUtf8("CONTRATO >= NUMERO: 31/2024, TIPO CREDOR: 01, NUMERO CREDOR: "
                                            "12345678000190, CONTA CONTABIL: 812310125, "
                                            "ENTIDADE QORN: 1");
    // Three lines are expected: stored 20 against opening 25, the final credit of 25 inverted
    // against the debit nature, and the solution line.
    const QStringList esperadas{
        "CONTRATOS(25): SALDO DO XML ANTERIOR (20.00) DIFERENTE DO SALDO DO DIÁRIO (25.00) PARA O " + chave +
            "!",
        "CONTRATO(25): " + chave + " COM SALDO FINAL DE 25.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!",
        QString::fromUtf8(
            "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E "
            "AJUSTE DE SALDOS <CONTRATOS>\" E EFETUE OS DEVIDOS ACERTOS")};
    for (const QString& linha : esperadas)
        EXPECT_TRUE(canal.log.contains(linha)) << linha.toStdString() << "\n"
                                               << canal.log.join("\n").toStdString();
}

} // namespace
