// Quotations of a works lote: one per row for a process judged by item; one per supplier, with the whole
// total, for a process judged by lote, also for a supplier without document number.
#include "bindings/TDocumentoLicitacao.h"
#include "bindings/ZELTRA4_LIC_REG_SIM_2017_A.h"
#include "procurement/SecoesObjetoLicitacao.h"
#include "tests/procurement/FixtureLicitacao.h"

namespace {

namespace L0 = ZELTRA4_LIC_REG_SIM_2017_A;

class OrcamentosObra : public FixtureLicitacao {
protected:
    // Process 1 judged by lote: items 1 to 3 in lote 1, each quoted by the suppliers of `precos`.
    void prepara(const char* criterio) {
        processo(1, 1, QStringLiteral("4/2024"));
        executa(QStringLiteral("UPDATE CADLIC SET DISCR7 = :C"), {{"C", QLatin1String(criterio)}});
        // Every existing item row of the process goes into lote 1 with quantity 1, and items 2 and
        // 3 are added the same way.
        executa("UPDATE CADPROLIC SET LOTELIC = 1, QUAN1 = 1");
        for (int item : {2, 3})
            executa("INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, QUAN1, LOTELIC, FICHA) VALUES (1, :I, "
                    "'001', 1, 1, 1)",
                    {{"I", item}});
        executa("INSERT INTO CADLOTELIC (NUMLIC, LOTELIC, DESCR) VALUES (1, 1, 'Reforma')");
        // The status is kept by lote, and the item-judged test moves it to item 1 instead.
        executa("UPDATE CADPRO_STATUS SET LOTELIC = 1, ITEM = NULL");
        executa("INSERT INTO CADORC (ID_CADORC, DTORC) VALUES (7, '2024-01-05')");
        for (int item : {1, 2, 3})
            executa("INSERT INTO CADPROLIC_DETALHE (ID, NUMLIC, ITEM_CADPROLIC, ID_CADORC, ITEMORC) "
                    "VALUES (:I, 1, :I, 7, :I)",
                    {{"I", item}});
        // Supplier 1 has a document number, supplier 2 has none and supplier 3 has another one.
        executa("UPDATE DESFOR SET ZELTRA_NUMERO = '32165498000102' WHERE CODIF = 1");
        executa("UPDATE DESFOR SET ZELTRA_NUMERO = NULL WHERE CODIF = 2");
        executa("UPDATE DESFOR SET ZELTRA_NUMERO = '11222333000181' WHERE CODIF = 3");
        // Nine price rows, one for each item and supplier pair, give lote totals of about 4, 15
        // and 6.
        for (int item : {1, 2, 3})
            for (const auto& [codif, valor] : {std::pair{1, 1.333333}, std::pair{2, 5.0}, std::pair{3, 2.0}})
                executa("INSERT INTO VCADORC (ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (7, :I, :F, :V)",
                        {{"I", item}, {"F", codif}, {"V", valor}});
    }
    // Builds only the pieces that GeraOrcamentosLoteObra reads: the process row, a lote dataset
    // and an empty Lote element under RegistroPrecosSim, then returns the XML.
    QString gera() {
        TGeracaoLicitacao g(*dm, canal);
        TClientDataSet processoAtual(&dm->Conexao);
        processoAtual.setCommandText("SELECT NUMLIC, PROCLIC FROM CADLIC WHERE NUMLIC = 1");
        processoAtual.open();
        TClientDataSet lote(&dm->Conexao);
        // RDB$DATABASE always has one row, so the lote dataset is exactly NUMLIC 1, ITEMP 1,
        // whatever the item tables hold.
        lote.setCommandText("SELECT 1 AS NUMLIC, 1 AS ITEMP FROM RDB$DATABASE");
        lote.open();
        std::unique_ptr<TXMLDocument> doc;
        auto* raiz =
            AbreDocumentoLicitacao<L0::TXMLLicitacao>(doc, TDocumentoLicitacao::RegistroPrecosSim, "S");
        auto* l = raiz->RegistroPrecosSim()->Add()->ObrasServicosEngenharia()->Lote()->Add();
        SecoesLicitacao::GeraOrcamentosLoteObra(TProcessoLicitacao(g, processoAtual), lote, l);
        // Without the indentation: the tests read the elements in order.
        QStringList linhas = doc->XML().join(QLatin1Char('\n')).split(QLatin1Char('\n'));
        for (QString& linha : linhas)
            linha = linha.trimmed();
        return linhas.join(QLatin1Char('\n'));
    }
};

TEST_F(OrcamentosObra, EachSupplierOfALoteGetsOneQuotationWithItsWholeTotal) {
    prepara("MENOR PREÇO GLOBAL");
    const QString xml = gera();
    // Three quotations come out of nine price rows, one per supplier.
    EXPECT_EQ(xml.count("<OrcamentoLoteSim>"), 3) << xml.toStdString();
    // 3 x 1.33333 = 3.99999, written with four decimals held.
    EXPECT_TRUE(xml.contains("<ns1:CNPJ>32165498000102</ns1:CNPJ>\n"
                             "<ns1:ValorUnitario>4.00000</ns1:ValorUnitario>\n"
                             "<ns1:Quantidade>1.00000</ns1:Quantidade>\n"
                             "<ns1:UnidadeMedida>LOTE</ns1:UnidadeMedida>\n"
                             "<ns1:DtOrcamento>2024-01-05</ns1:DtOrcamento>"))
        << xml.toStdString();
    // The supplier without a document number still gets its own total: 3 x 5.
    EXPECT_TRUE(xml.contains("<ns1:CPF></ns1:CPF>\n<ns1:ValorUnitario>15.00000</ns1:ValorUnitario>"))
        << xml.toStdString();
    // Supplier 3 gets 3 x 2 = 6.
    EXPECT_TRUE(xml.contains("<ns1:CNPJ>11222333000181</ns1:CNPJ>\n<ns1:ValorUnitario>6.00000"));
    EXPECT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
}

TEST_F(OrcamentosObra, AProcessJudgedByItemGivesOneQuotationPerRow) {
    prepara("MENOR PREÇO");
    // The status moves from the lote to item 1, so the process is handled per item and not per
    // lote.
    executa("UPDATE CADPRO_STATUS SET ITEM = 1, LOTELIC = NULL");
    const QString xml = gera();
    EXPECT_EQ(xml.count("<OrcamentoLoteSim>"), 3) << xml.toStdString();
    // 1.333333 keeps four decimals, giving 1.3333, and is written with five as 1.33330; the unit
    // is PCT and not LOTE.
    EXPECT_TRUE(xml.contains("<ns1:ValorUnitario>1.33330</ns1:ValorUnitario>\n"
                             "<ns1:Quantidade>1.00000</ns1:Quantidade>\n"
                             "<ns1:UnidadeMedida>PCT</ns1:UnidadeMedida>"))
        << xml.toStdString();
}

// The result is an integer in hundred-thousandths: 0.33333 x 0.33333 = 0.1111088889, rounded to
// 0.11111, gives 11111; 10.000004 rounds to 10.00000 before it is multiplied by 2.5, giving
// 2500000; a null quantity gives 0.
TEST(ValorLinhaCotacao, RoundsEachFactorAndTheProductToFiveDecimals) {
    EXPECT_EQ(SecoesLicitacao::ValorLinhaCotacao(1.0, 1.333333), 133333);
    EXPECT_EQ(SecoesLicitacao::ValorLinhaCotacao(2.5, 10.000004), 2500000);
    EXPECT_EQ(SecoesLicitacao::ValorLinhaCotacao(0.33333, 0.33333), 11111);
    EXPECT_EQ(SecoesLicitacao::ValorLinhaCotacao(QVariant(), 5.0), 0);
    // 100000 x 99999.99 = 9999999000, which is 999999900000000 in hundred-thousandths, so the
    // result must be a 64-bit value.
    EXPECT_EQ(SecoesLicitacao::ValorLinhaCotacao(100000.0, 99999.99), 999999900000000LL);
}

} // namespace
