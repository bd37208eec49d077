// The works section: kinds of works by heading and code, places with their coordinates, supplier
// quotations of a lote, the technical visit, and the lines of missing data.
#include "procurement/GeradoresLicitacao.h"
#include "procurement/SecoesObjetoLicitacao.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/procurement/FixtureLicitacao.h"
#include <QDir>
#include <QFile>

namespace {

class ObrasLicitacao : public FixtureLicitacao {
protected:
    // Process 1: works judged by lote, items 1 and 2 in lote 1, quoted by supplier 1.
    void prepara() {
        // The process text 5/2024 is the one that ends every missing-data message in the second
        // test.
        processo(1, 1, QStringLiteral("5/2024"));
        // Sets the works object, a global criterion and the technical-visit fields; 'Item 05'
        // comes out as VTecItemEdital 5 and the quantity '4' as 4.
        executa(QString::fromUtf8(
            "UPDATE CADLIC SET TIPOOBJETOTCE = 'Obras e Serviços de Engenharia', "
            "DISCR7 = 'MENOR PREÇO GLOBAL', VISITATEC_TCE = 'S', VISITATEC_QTDEMP_TCE = '4', "
            "VISITATEC_TOPICOITEM_TCE = 'Item 05', VISITATEC_PRAZO_TCE = '10', "
            "VISITATEC_CURRICULO_TCE = 'N', VISITATEC_CREA_TCE = 'S'"));
        // This update has no WHERE, so every item row of the process goes into lote 1 with works
        // code 1, place 1 and quantity 2.
        executa("UPDATE CADPROLIC SET LOTELIC = 1, COD_INFOBRAS = 1, COD_LATLNG = 1, QUAN1 = 2");
        // Item 2 has quantity 1 and works code 2, so the lote's quotation sums 2 x 1000 and 1 x
        // 250.5.
        executa("INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, QUAN1, LOTELIC, TIPOEXECUCAO, ELEMENTO, "
                "DESDOBRO, FICHA, "
                "COD_INFOBRAS) VALUES (1, 2, '001', 1, 1, 'Tarefa', '30', '16', 1, 2)");
        executa("INSERT INTO CADLOTELIC (NUMLIC, LOTELIC, DESCR) VALUES (1, 1, 'Reforma da escola')");
        // The status is kept per lote and not per item.
        executa("UPDATE CADPRO_STATUS SET LOTELIC = 1, ITEM = NULL");
        // The four kind rows cover both works codes, with and without a heading, and a heading
        // written in mixed case versus in capitals.
        for (const auto& [codigo, tipo, cabecalho, tce] :
             {std::tuple{1, 1, "", "7"}, std::tuple{1, 2, "Construção, reforma ou ampliação de:", "3"},
              std::tuple{2, 3, "CONSTRUÇÃO, REFORMA OU AMPLIAÇÃO DE:", "5"}, std::tuple{2, 4, "", "2"}})
            executa(
                "INSERT INTO INFOBRAS_TP_LIC (NUMLIC, COD_INFOBRAS, COD_INFOBRAS_TP, DESCTOPICO_INFOBRAS_TP, "
                "COD_INFOBRAS_TP_TCE) VALUES (1, :C, :T, :D, :E)",
                {{"C", codigo}, {"T", tipo}, {"D", QString::fromUtf8(cabecalho)}, {"E", QLatin1String(tce)}});
        // The description has blanks around it, the latitude uses a comma and the longitude has
        // nine decimals; the XML shows them as "Rua A, 10", 23.5505000 and 46.6333089.
        executa("INSERT INTO INFOBRAS_LATLNG_LIC (NUMLIC, COD_LATLNG, DESC_LATLNG, LATITUDE_LATLNG, "
                "LONGITUDE_LATLNG) "
                "VALUES (1, 1, ' Rua A, 10 ', '-23,5505', '-46.633308999')");
        executa("INSERT INTO CADORC (ID_CADORC, DTORC) VALUES (7, '2024-01-05')");
        for (int item : {1, 2})
            executa("INSERT INTO CADPROLIC_DETALHE (ID, NUMLIC, ITEM_CADPROLIC, ID_CADORC, ITEMORC) "
                    "VALUES (:I, 1, :I, 7, :I)",
                    {{"I", item}});
        executa("UPDATE DESFOR SET ZELTRA_NUMERO = '32165498000102' WHERE CODIF = 1");
        executa("INSERT INTO VCADORC (ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (7, 1, 1, 1000)");
        executa("INSERT INTO VCADORC (ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (7, 2, 1, 250.5)");
    }
    // The output folder is deleted and recreated first, so a file left over from an earlier run
    // cannot satisfy the checks.
    QByteArray gera() {
        QDir(saida.path()).removeRecursively();
        QDir().mkpath(saida.path());
        TParametrosGeracao p;
        p.Municipio = "4321";
        p.CodigoEntidade = 101;
        p.Pasta = saida.path();
        p.Esquema = "ZELTRA4_LIC_REG_SIM_2023_A";
        p.Empresa = "1";
        TGeracaoLicitacao g(*dm, canal);
        GERA_XML_LIC_REG_SIM(g, p);
        // If the generator writes no file, open fails and readAll gives an empty array, which is
        // what the missing-data test checks for.
        QFile f(QDir(saida.path()).filePath("ZELTRA4_0_REGISTRO_PRECO_LT1.XML"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

TEST_F(ObrasLicitacao, AWorksLoteIsWrittenWholeAndValid) {
    prepara();
    const QByteArray bytes = gera();
    // This is an ASSERT so that the XML checks do not run on a generation that logged errors.
    ASSERT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    EXPECT_EQ(ValidaContraXSD(bytes, "bindings/xsd/licitacao0.xsd"), QString());
    // Carriage returns are removed and each line is trimmed, so the expected fragments can be
    // written without indentation and compared directly.
    QStringList linhas = QString::fromLatin1(bytes).remove('\r').split('\n');
    for (QString& linha : linhas)
        linha = linha.trimmed();
    const QString xml = linhas.join('\n');
    EXPECT_TRUE(
        xml.contains("<ns3:ObrasServicosEngenharia>\n<ns3:ObjetoLicitacaoEN>1</ns3:ObjetoLicitacaoEN>\n"
                     "<ns3:Lote>\n<ns1:NumeroLote>1</ns1:NumeroLote>\n"
                     "<ns1:DescricaoLote>Reforma da escola</ns1:DescricaoLote>\n"
                     "<ns1:TipoExecucao>1</ns1:TipoExecucao>"))
        << xml.toStdString();
    // Code 7 without heading, code 3 under the heading of rule 5; the heading in capitals and code 2 add
    // nothing.
    EXPECT_TRUE(xml.contains("<ns1:TipoObraServicoEng>\n"
                             "<ns1:AssessoriasConsultoriasTecnicas>7</ns1:AssessoriasConsultoriasTecnicas>\n"
                             "<ns1:ConstrucaoReformaAmpliacaoDe>3</ns1:ConstrucaoReformaAmpliacaoDe>\n"
                             "</ns1:TipoObraServicoEng>"))
        << xml.toStdString();
    // The place is trimmed, and each coordinate loses its sign, has its comma turned into a point
    // and is cut to its first ten characters.
    EXPECT_TRUE(
        xml.contains("<ns1:LocalObraServico>Rua A, 10</ns1:LocalObraServico>\n"
                     "<ns1:Latitude>23.5505000</ns1:Latitude>\n<ns1:Longitude>46.6333089</ns1:Longitude>"));
    // One quotation of the supplier for the lote: 2 x 1000 + 1 x 250.5.
    EXPECT_TRUE(xml.contains(
        "<ns1:CNPJ>32165498000102</ns1:CNPJ>\n<ns1:ValorUnitario>2250.50000</ns1:ValorUnitario>\n"
        "<ns1:Quantidade>1.00000</ns1:Quantidade>\n<ns1:UnidadeMedida>LOTE</ns1:UnidadeMedida>"))
        << xml.toStdString();
    // The visit's item number comes from the digits of 'Item 05', and the two flags pass through
    // as N and S.
    EXPECT_TRUE(xml.contains(
        "<ns3:VistaTecnica>\n<ns1:VTecQtidadeEmpresas>4</ns1:VTecQtidadeEmpresas>\n"
        "<ns1:VTecItemEdital>5</ns1:VTecItemEdital>\n<ns1:VTecPrazoEmDias>10</ns1:VTecPrazoEmDias>\n"
        "<ns1:VTecExigeCurriculoProfissional>N</ns1:VTecExigeCurriculoProfissional>\n"
        "<ns1:VTecExigeCREA_SP>S</ns1:VTecExigeCREA_SP>\n</ns3:VistaTecnica>"));
}

// Four gaps are made, one for each check, and each produces exactly one message, in the order the
// generator checks them, with no file written.
TEST_F(ObrasLicitacao, MissingKindsPlacesAndQuotationsAreListed) {
    prepara();
    executa("DELETE FROM INFOBRAS_TP_LIC");
    // A longitude of a single blank counts as empty, not as a value.
    executa("UPDATE INFOBRAS_LATLNG_LIC SET LONGITUDE_LATLNG = ' '");
    // With no prices at all, the item shown in the message is item 1, the first one.
    executa("DELETE FROM VCADORC");
    executa("UPDATE CADLIC SET VISITATEC_QTDEMP_TCE = NULL");
    // No file is written when any message is logged.
    EXPECT_TRUE(gera().isEmpty());
    const QString fim = QString::fromUtf8(" para o Processo Licitatório: 5/2024");
    EXPECT_EQ(
        canal.log,
        QStringList(
            {QString::fromUtf8("Licitação: Identifique o tipo de obra ou serviço de engenharia do Lote / "
                               "Item") +
                 fim,
             QString::fromUtf8("Licitação: A \"Latitude e Longitude do Local da Obra ou da Prestação do "
                               "Serviço\" do Lote / Item não pode ser vazio") +
                 fim,
             QString::fromUtf8("Licitação: O item \"1\" não possuí cotação informada") + fim,
             QString::fromUtf8("Licitação: A \"Quantidade de empresa que realizaram visita técnica\" "
                               "não pode ser vazio") +
                 fim}));
}

// Each text loses its surrounding blanks and its sign, has its comma turned into a point and is
// cut or padded with zeros: "-46.633308999" becomes "46.6333089", and "-7.1" becomes "7.10000000".
TEST(CoordenadaLicitacao, SignDroppedPointAndTenCharacters) {
    struct Caso {
        const char* texto;
        const char* esperado;
    };
    for (const Caso& c :
         {Caso{"-23,5505", "23.5505000"}, Caso{"-46.633308999", "46.6333089"}, Caso{"-7.1", "7.10000000"},
          Caso{"22", "220000000"}, Caso{" -22,9068 ", "22.9068000"}})
        EXPECT_EQ(SecoesLicitacao::CoordenadaLicitacao(QLatin1String(c.texto)), QLatin1String(c.esperado))
            << c.texto;
}

} // namespace
