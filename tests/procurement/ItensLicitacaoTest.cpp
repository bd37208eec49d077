// Items and quotations of a goods lote: the supplier's document by kind, extra-budgetary items, products
// without accents, and an item without quotations.
#include "procurement/GeradoresLicitacao.h"
#include "procurement/SecoesObjetoLicitacao.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/procurement/FixtureLicitacao.h"
#include <QDir>
#include <QFile>

namespace {

class ItensLicitacao : public FixtureLicitacao {
protected:
    // Runs the registration generator for the fixture's process and returns the first file in the
    // output folder, read as Latin-1 with every '\r' removed so expectations can use plain '\n'.
    // An empty result means no file was written, which the tests use as the sign that generation
    // stopped on errors logged in canal.
    QString gera() {
        TParametrosGeracao p;
        p.Municipio = "4321";
        p.CodigoEntidade = 101;
        p.Pasta = saida.path();
        p.Esquema = "ZELTRA4_LIC_REG_SIM_2023_A";
        p.Empresa = "1";
        TGeracaoLicitacao g(*dm, canal);
        GERA_XML_LIC_REG_SIM(g, p);
        const QStringList arquivos = QDir(saida.path()).entryList(QDir::Files);
        if (arquivos.isEmpty())
            return {};
        QFile f(QDir(saida.path()).filePath(arquivos.first()));
        f.open(QIODevice::ReadOnly);
        return QString::fromLatin1(f.readAll()).remove('\r');
    }
    // A quotation of item 1 of process 1 by supplier `codif`.
    void cotacao(int codif, double valor) {
        // Every quotation goes into quote 7, item 1; only the supplier and the unit price vary, so
        // repeated calls add one bid per supplier to the same item.
        executa("INSERT INTO VCADORC (ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (7, 1, :F, :V)",
                {{"F", codif}, {"V", valor}});
    }
};

// Drives DocumentoFornecedor directly with a process built from the first CADLIC row, so each case
// checks both the returned document and the exact error lines it logs.
TEST_F(ItensLicitacao, TheSupplierDocumentFollowsItsKind) {
    TGeracaoLicitacao g(*dm, canal);
    processo(1, 1, "9/2024");
    TClientDataSet d(&dm->Conexao);
    d.setCommandText("SELECT NUMLIC, PROCLIC FROM CADLIC");
    d.open();
    const TProcessoLicitacao p(g, d);
    const QString a =
        QString::fromUtf8("Licitação: Rever o cadastro do fornecedor com código \"5\", não se enquadra "
                          "nos tipos: \"CNPJ\", \"CPF\" ou \"Documento Estrangeiro\" para o Processo "
                          "Licitatório: 9/2024");
    const QString b =
        QString::fromUtf8("Licitação: Rever o cadastro do fornecedor com código \"5\", não informado o "
                          "\"Documento Estrangeiro\" para o Processo Licitatório: 9/2024");
    struct Caso {
        const char* nome;
        const char* codtip;
        const char* estrangeiro;
        const char* documentoEstrangeiro;
        const char* documento;
        QString erro;
    };
    // Worked cases: kind "01" or "2" returns the ordinary document "111"; kind "03" marked " S "
    // (blanks around it) returns the foreign document "AR-9"; kind "03" marked "N" returns "0" and
    // logs line a; an empty kind marked "S" with a blank foreign document returns "0" and logs
    // line b.
    for (const Caso& c :
         {Caso{"legal entity", "01", "N", "", "111", {}}, Caso{"natural person", "2", "", "", "111", {}},
          Caso{"foreign with its document", "03", " S ", "AR-9", "AR-9", {}},
          Caso{"another kind not foreign", "03", "N", "AR-9", "0", a},
          Caso{"foreign without document", "", "S", " ", "0", b}}) {
        // The log is cleared per case so each comparison sees only that case's lines.
        canal.log.clear();
        EXPECT_EQ(SecoesLicitacao::DocumentoFornecedor(p, "5", "111", c.codtip, c.estrangeiro,
                                                       c.documentoEstrangeiro),
                  QString::fromLatin1(c.documento))
            << c.nome;
        EXPECT_EQ(canal.log, c.erro.isEmpty() ? QStringList() : QStringList({c.erro})) << c.nome;
    }
    // An unknown kind such as "X1" is not reported as a line but raises TErroGeracaoLicitacao.
    EXPECT_THROW(SecoesLicitacao::DocumentoFornecedor(p, "5", "111", "X1", "N", ""), TErroGeracaoLicitacao);
}

TEST_F(ItensLicitacao, ProductsLoseTheirAccentsAndExtraBudgetaryDescriptionsAreCut) {
    // Worked example: the leading blanks go, the accented letters lose their marks, the trailing
    // blank before the x run stays, and the 148-character result is cut to its first 100.
    EXPECT_EQ(SecoesLicitacao::ProdutoLicitacao(QString::fromUtf8("  Caneta esferográfica açúcar ") +
                                                QString(120, 'x')),
              (QStringLiteral("Caneta esferografica acucar ") + QString(120, 'x')).left(100));
    // Code and description are each trimmed and joined as "code- description".
    EXPECT_EQ(
        SecoesLicitacao::DescricaoExtraOrcamentaria(" 12 ", QString::fromUtf8("  Depósitos de terceiros ")),
        QString::fromUtf8("12- Depósitos de terceiros"));
    // A 300-character description yields exactly 250 characters once the "12- " prefix is counted
    // in.
    EXPECT_EQ(SecoesLicitacao::DescricaoExtraOrcamentaria("12", QString(300, 'd')).size(), 250);
}

// Three suppliers quote item 1; the zero price of supplier 3 is dropped, so only two quotation
// elements are expected.
TEST_F(ItensLicitacao, QuotedItemsGetOneQuotationPerPositivePrice) {
    processo(1, 1, "9/2024");
    executa("INSERT INTO CADORC (ID_CADORC, DTORC) VALUES (7, '2024-01-05')");
    executa("INSERT INTO CADPROLIC_DETALHE (ID, NUMLIC, ITEM_CADPROLIC, ID_CADORC, ITEMORC) VALUES (1, 1, 1, "
            "7, 1)");
    executa("UPDATE DESFOR SET ZELTRA_NUMERO = '32165498000102' WHERE CODIF = 1");
    executa("UPDATE DESFOR SET ZELTRA_NUMERO = '12345678909' WHERE CODIF = 2");
    cotacao(1, 10.123456);
    cotacao(2, 9.5);
    cotacao(3, 0);
    const QString xml = gera();
    ASSERT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    EXPECT_EQ(xml.count("<ns1:OrcamentoItemSim>"), 2);
    // 10.123456 is written as 10.12350: rounded to four decimals, then printed with five.
    EXPECT_TRUE(xml.contains("<ns1:CNPJ>32165498000102</ns1:CNPJ>\n            <ns1:ValorUnitario>10.12350"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<ns1:CPF>12345678909</ns1:CPF>\n            <ns1:ValorUnitario>9.50000"));
    EXPECT_TRUE(xml.contains("<ns1:DtOrcamento>2024-01-05</ns1:DtOrcamento>"));
    // With quotations present, the no-quotation marker must not appear at all.
    EXPECT_FALSE(xml.contains("OrcamentoItemNao"));
}

// No quotation rows exist here, so the item is marked with OrcamentoItemNao N; ficha 900 points to
// extra ficha 12, whose trimmed description is joined to its code.
TEST_F(ItensLicitacao, AnItemWithoutQuotationsIsMarkedAndAnExtraBudgetaryOneIsClassifiedAsOther) {
    processo(1, 1, "9/2024");
    executa("UPDATE CADPROLIC SET FICHA = 900");
    executa("UPDATE DESDIS SET FICHA_EXTRA = 12 WHERE FICHA = 900");
    executa(QString::fromUtf8("UPDATE OR INSERT INTO EXTRA (EMPRESA, EXTRA, DESCRICAO) "
                              "VALUES (1, 12, ' Depósitos de terceiros ') MATCHING (EMPRESA, EXTRA)"));
    const QString xml = gera();
    ASSERT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    EXPECT_TRUE(xml.contains("<ns1:OrcamentoItemNao>N</ns1:OrcamentoItemNao>")) << xml.toStdString();
    // The expected text is written with a Latin-1 escape because gera decodes the file as Latin-1.
    EXPECT_TRUE(xml.contains(QString::fromLatin1(
        "<ns1:ClassificacaoEconomicaOutros>\n"
        "            <ns1:CodigoClassificacaoEconomicaOutros>88888888"
        "</ns1:CodigoClassificacaoEconomicaOutros>\n"
        "            <ns1:DescricaoClassificacaoEconomicaOutros>12- Dep\xf3sitos de terceiros"
        "</ns1:DescricaoClassificacaoEconomicaOutros>")))
        << xml.toStdString();
    // This suffix matches only the closing tag of the plain classification element, so it proves
    // that element is absent while the Outros one is present.
    EXPECT_FALSE(xml.contains("CodigoClassificacaoEconomica>"));
}

TEST_F(ItensLicitacao, AProcessWithoutLotesOrExecutionTypeListsTheMissingData) {
    processo(1, 1, "9/2024");
    // Nulling the execution type, FICHA and ELEMENTO makes the generator collect every missing
    // field instead of stopping at the first; the classification line appears twice.
    executa("UPDATE CADPROLIC SET TIPOEXECUCAO = NULL, FICHA = NULL, ELEMENTO = NULL");
    EXPECT_EQ(gera(), QString());
    EXPECT_EQ(
        canal.log,
        QStringList(
            {QString::fromUtf8("Licitação: O \"Tipo de Execução\" do Lote / Item não pode ser vazio para o "
                               "Processo Licitatório: 9/2024"),
             QString::fromUtf8("Licitação: A \"Classificação das Fichas da Despesa\" do Lote / Item não "
                               "pode ser vazio para o Processo Licitatório: 9/2024"),
             QString::fromUtf8("Licitação: A \"Classificação das Fichas da Despesa\" do Lote / Item não "
                               "pode ser vazio para o Processo Licitatório: 9/2024")}));
    canal.log.clear();
    // With no lote status rows the earlier field checks have nothing to inspect, and the single
    // at-least-one-lote line replaces them.
    executa("DELETE FROM CADPRO_STATUS");
    EXPECT_EQ(gera(), QString());
    EXPECT_EQ(canal.log,
              QStringList({QString::fromUtf8("Licitação: Pelo menos um lote / item deve ser informado para o "
                                             "Processo Licitatório: 9/2024")}));
}

// The flags mix forms on purpose: lowercase 's' and 'SIM' are written as N, while ' S ' with
// blanks is written as S.
TEST_F(ItensLicitacao, AnItPurchaseWritesItsEightDeclarationsBeforeTheLotes) {
    processo(1, 1, "9/2024");
    executa(QString::fromUtf8(
        "UPDATE CADLIC SET TIPOOBJETOTCE = 'Compras e Serviços de TI', "
        "COMPTI_FINALIDADE_TCE = 'S', COMPTI_COMPATIBLIDADE_TCE = 's', COMPTI_SUBSTITUICAO_TCE = 'N', "
        "COMPTI_MARCAS_TCE = 'SIM', COMPTI_DESCTECNICA_TCE = ' S ', COMPTI_SOFTWARE_TCE = 'N', "
        "COMPTI_MANUAIS_TCE = 'S', COMPTI_HOMOLOGACAO_TCE = 'N'"));
    const QString xml = gera();
    ASSERT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    EXPECT_TRUE(xml.contains(
        "<ns3:ComprasServicosTI>\n"
        "      <ns3:ObjetoLicitacaoTI>1</ns3:ObjetoLicitacaoTI>\n"
        "      <ns3:FinalidadeEquipamento>S</ns3:FinalidadeEquipamento>\n"
        "      <ns3:CompatibilidadeCompuitadoresSistemas>N</ns3:CompatibilidadeCompuitadoresSistemas>\n"
        "      <ns3:PedidoSubstituicaoEquipamentoAntigos>N</ns3:PedidoSubstituicaoEquipamentoAntigos>\n"
        "      <ns3:PedidoNomesMarcas>N</ns3:PedidoNomesMarcas>\n"
        "      <ns3:DescricaoTecnica>S</ns3:DescricaoTecnica>\n"))
        << xml.toStdString();
    // The ANATEL declaration, the last of the eight, must come before the first lote.
    EXPECT_LT(xml.indexOf("ns3:CertificadoANATEL"), xml.indexOf("<ns3:Lote>"));
    EXPECT_FALSE(xml.contains("<ns3:ComprasServicos>"));

    canal.log.clear();
    // The output folder is emptied so the next gera reads the second process's file, not the first
    // one.
    QDir(saida.path()).removeRecursively();
    QDir().mkpath(saida.path());
    // All process tables are cleared so processo(2, ...) builds process "10/2024" as the only one.
    executa("DELETE FROM CADLICITACAO");
    executa("DELETE FROM CADPRO_STATUS");
    executa("DELETE FROM CADLIC_SESSAO");
    executa("DELETE FROM CADPROLIC");
    executa("DELETE FROM CADLIC");
    processo(2, 1, "10/2024");
    // This time the homologation flag is left unset, so generation stops and the only line names
    // the ANATEL declaration.
    executa(QString::fromUtf8(
        "UPDATE CADLIC SET TIPOOBJETOTCE = 'Compras e Serviços de TI', "
        "COMPTI_FINALIDADE_TCE = 'S', COMPTI_COMPATIBLIDADE_TCE = 'S', COMPTI_SUBSTITUICAO_TCE = 'S', "
        "COMPTI_MARCAS_TCE = 'S', COMPTI_DESCTECNICA_TCE = 'S', COMPTI_SOFTWARE_TCE = 'S', "
        "COMPTI_MANUAIS_TCE = 'S'"));
    EXPECT_EQ(gera(), QString());
    EXPECT_EQ(canal.log,
              QStringList({QString::fromUtf8("Licitação: \"Compras e Serviços de TI - Consta no pedido a "
                                             "exigência de certificação ou homologação da ANATEL\" não pode "
                                             "ser vazio para o Processo Licitatório: 10/2024")}));
}

// A text of exactly its limit ending in a character the writer spells out is cut where the file counts.
TEST_F(ItensLicitacao, ALoteDescriptionAtItsLimitStaysWithinItOnceWritten) {
    processo(1, 1, "9/2024");
    // 999 letters plus one ellipsis character make a 1000-character description that the writer
    // has to spell out.
    executa("UPDATE CADEST SET DISC1 = :D, UNID1 = NULL WHERE CADPRO = '001'",
            {{"D", QString(999, 'L') + QChar(0x2026)}});
    const QString xml = gera();
    ASSERT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    // Only one dot survives: the spelled-out ellipsis is cut so the written text stays at 1000
    // characters.
    EXPECT_TRUE(xml.contains("<ns1:DescricaoLote>" + QString(999, 'L') + ".</ns1:DescricaoLote>"))
        << xml.toStdString();
    // An empty result from ValidaContraXSD means the file passed the schema.
    EXPECT_EQ(ValidaContraXSD(xml.toLatin1(), "bindings/xsd/licitacao0.xsd"), QString());
}

} // namespace
