// The resource, fiscal-responsibility and authorisation blocks through the adhesion document: what each
// case writes, or the error lines it gives.
#include "procurement/SecoesComunsLicitacao.h"
#include "procurement/GeradoresLicitacao.h"
#include "tests/procurement/FixtureLicitacao.h"
#include <QDir>
#include <QFile>

namespace {

// Fixture that runs one generator directly on a rebuilt process 9/2024 and hands back the saved
// XML text, so each case shows either what the document writes or the log lines it gives.
class SecoesComuns : public FixtureLicitacao {
protected:
    // Runs the document for one process prepared by `prepara`; the file's text when it was saved.
    QString gera(const QString& sql) {
        // Empties the process and resource tables first, so cases run in a loop never see rows
        // from an earlier call.
        for (const char* t : {"RECURSOCONVLIC", "RECURSOFINANLIC", "RECURSOLIC", "CADPRO_STATUS",
                              "CADLIC_SESSAO", "CADPROLIC", "CADLICITACAO", "CADLIC"})
            executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        processo(1, 1, QStringLiteral("9/2024"));
        // The argument is split on ';' so one case can carry several statements; an empty string
        // runs nothing, and a ';' inside a literal would split the statement.
        for (const QString& s : sql.split(';', Qt::SkipEmptyParts))
            executa(s);
        // Cleared after setup, so only lines from the generation itself are compared.
        canal.log.clear();
        // Old files are removed so that an empty folder afterwards means this call saved nothing.
        QDir pasta(saida.path());
        for (const QString& f : pasta.entryList(QDir::Files))
            pasta.remove(f);
        TParametrosGeracao p;
        p.Municipio = "4321";
        p.CodigoEntidade = 101;
        p.Pasta = saida.path();
        p.Esquema = "ZELTRA4_LIC_REG_SIM_2023_A";
        p.Empresa = "1";
        TGeracaoLicitacao g(*dm, canal);
        // Calls the generator with these parameters directly, without a TRodadaLicitacao or the
        // INI.
        GERA_XML_LIC_REG_SIM(g, p);
        const QStringList arquivos = pasta.entryList(QDir::Files);
        // An empty string means no file was saved; the error cases expect exactly this.
        if (arquivos.isEmpty())
            return {};
        QFile f(pasta.filePath(arquivos.first()));
        f.open(QIODevice::ReadOnly);
        // Read as Latin-1 with '\r' removed, so expected snippets use '\n' line ends and Latin-1
        // escapes.
        return QString::fromLatin1(f.readAll()).remove('\r');
    }
};

// %1 to %7 are pasted in as SQL text, so callers pass flags and texts already quoted ("'S'") and
// NULL without quotes.
const char* kRecurso =
    "INSERT INTO RECURSOLIC (NUMLIC, CODRECURSO, TESOURO, TRANSFCONV_EST, TRANSFCONV_FED, OPERACAOCRED, "
    "OUTRASFONTE_REC, DTDECLARACAO, VALOR, DESCROUTROS) VALUES (1, 1, %1, %2, %3, %4, %5, "
    "'2024-02-10', %6, %7)";

QString Recurso(const char* tesouro, const char* estadual, const char* federal, const char* credito,
                const char* outras, const char* valor = "1500", const char* descricao = "NULL") {
    return QString::fromLatin1(kRecurso).arg(tesouro, estadual, federal, credito, outras, valor, descricao);
}

// Checked both with no resource row and with a row whose flags are 'N', lowercase 's', ' S' with a
// leading space and NULL: none of them counts as a source.
TEST_F(SecoesComuns, WithoutAnySourceOnlyTheNoResourcesElementIsWritten) {
    for (const QString& sql : {QString(), Recurso("'N'", "'s'", "' S'", "NULL", "'N'")}) {
        const QString xml = gera(sql);
        EXPECT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
        EXPECT_TRUE(xml.contains("<ns3:ExistenciaRecursosNao>N</ns3:ExistenciaRecursosNao>"))
            << xml.toStdString();
        EXPECT_FALSE(xml.contains("ExistenciaRecursosSim"));
    }
}

TEST_F(SecoesComuns, AgreementsAndFinancingAreWrittenInOrder) {
    // Value 0 is written as 0.00 and 1000.125 rounds to 1000.13; the state agreement '00123'
    // becomes 123 and the federal one 000123; the contract number is trimmed, but the
    // outside-sources description keeps its spaces.
    const QString xml = gera(Recurso("'S'", "'S'", "'S'", "'S'", "'S'", "0", "'  Doação de empresa  '") +
                             ";INSERT INTO RECURSOCONVLIC (ID, NUMLIC, CODRECURSO, TIPOCONV, NUMCONV, "
                             "ANOCONV, VALORREPASSE, VALORCONTRAP) "
                             "VALUES (1, 1, 1, 'E', '00123', '2023', 1000.125, 0)"
                             ";INSERT INTO RECURSOCONVLIC (ID, NUMLIC, CODRECURSO, TIPOCONV, NUMCONV, "
                             "ANOCONV, VALORREPASSE, VALORCONTRAP) "
                             "VALUES (2, 1, 1, 'F', '00123', '2022', 2000, 10)"
                             ";INSERT INTO RECURSOFINANLIC (ID, NUMLIC, CODRECURSO, NOME_AGENTE, "
                             "NUMCONTRATO, ANOCONTRATO, VALORREPASSE) "
                             "VALUES (1, 1, 1, 'Banco do Estado', ' 77/2023 ', '2023', 500)");
    ASSERT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    const QString esperado =
        QString::fromUtf8("<ns3:ExistenciaRecursosSim>\n"
                          "      <ns1:ExistenciaRecursosValor>0.00</ns1:ExistenciaRecursosValor>\n"
                          "      <ns1:ExistenciaRecursosDt>2024-02-10</ns1:ExistenciaRecursosDt>\n"
                          "      <ns1:Tesouro>S</ns1:Tesouro>\n");
    EXPECT_TRUE(xml.contains(esperado)) << xml.toStdString();
    for (const char* trecho :
         {"<ns1:Numero>123</ns1:Numero>", "<ns1:Ano>2023</ns1:Ano>",
          "<ns1:RepasseConvenioEstadualValor>1000.13</ns1:RepasseConvenioEstadualValor>",
          "<ns1:ContrapartidaConvenioEstadualValor>0.00</ns1:ContrapartidaConvenioEstadualValor>",
          "<ns1:Numero>000123</ns1:Numero>",
          "<ns1:OutrasFontesDescricao>  Doa\xe7\xe3o de empresa  </ns1:OutrasFontesDescricao>",
          "<ns1:ContratoFinanciamentoNum>77/2023</ns1:ContratoFinanciamentoNum>",
          "<ns3:LRF-NaoSeEnquadra>S</ns3:LRF-NaoSeEnquadra>"})
        EXPECT_TRUE(xml.contains(QString::fromLatin1(trecho))) << trecho;
    // The sources come in a fixed order, and the authorisation block sits after the public-hearing
    // element and inside RegistroPrecosSim.
    EXPECT_LT(xml.indexOf("TransferenciasConveniosEstaduais"), xml.indexOf("ConvenioFederal"));
    EXPECT_LT(xml.indexOf("ConvenioFederal"), xml.indexOf("OutrasFontesDescricao"));
    EXPECT_LT(xml.indexOf("OutrasFontesDescricao"), xml.indexOf("OperacoesCredito"));
    EXPECT_LT(xml.indexOf("ns3:Autorizacao"), xml.indexOf("</ns3:RegistroPrecosSim>"));
    EXPECT_GT(xml.indexOf("ns3:Autorizacao"), xml.indexOf("ns3:AudienciaPublicaNao"));
}

TEST_F(SecoesComuns, MissingDataGivesOneLineEach) {
    // Shared end of the declaration messages; the process number 9/2024 is the one `gera` creates.
    const QString fim =
        QString::fromUtf8(" da Declaração de Existência de Recursos\" não pode ser vazio para o "
                          "Processo Licitatório: 9/2024");
    struct Caso {
        const char* nome;
        QString sql;
        QStringList linhas;
    };
    // Each case's lines must match in content and order, e.g. the value line before the date line,
    // and estimate before adequacy.
    const std::vector<Caso> casos = {
        {"a state agreement without rows",
         Recurso("'N'", "'S'", "'N'", "'N'", "'N'"),
         {QString::fromUtf8("Licitação: Pelo menos um Recurso de Convênio Estadual deve ser informado para o "
                            "Processo Licitatório: 9/2024")}},
        {"an empty declaration value and date",
         Recurso("'S'", "'N'", "'N'", "'N'", "'N'", "NULL") + ";UPDATE RECURSOLIC SET DTDECLARACAO = NULL",
         {QString::fromUtf8("Licitação: O \"Valor") + fim, QString::fromUtf8("Licitação: A \"Data") + fim}},
        {"other sources over 100 characters",
         Recurso("'N'", "'N'", "'N'", "'N'", "'S'", "1", "'" + QByteArray(101, 'x') + "'"),
         {QString::fromUtf8(
             "Licitação: A \"Especificação das Outras Fontes de Recursos da Declaração de Existência "
             "de Recursos\" não pode conter mais que 100 caracteres para o Processo Licitatório: "
             "9/2024")}},
        {"LRF article 16 without its answers",
         "UPDATE CADLIC SET LRF_ESPECIE_TCE = 'Art. 16'",
         {QString::fromUtf8("Licitação: As \"LRF - Estimativa trienal\" não pode ser vazio para o Processo "
                            "Licitatório: 9/2024"),
          QString::fromUtf8(
              "Licitação: As \"LRF - Adequação ao planejamento\" não pode ser vazio para o Processo "
              "Licitatório: 9/2024")}},
        {"no LRF kind",
         "UPDATE CADLIC SET LRF_ESPECIE_TCE = NULL",
         {QString::fromUtf8("Licitação: A \"Espécie de despesa da LRF\" não pode ser vazio para o Processo "
                            "Licitatório: 9/2024")}},
        {"no authorisations",
         "UPDATE CADLIC SET AUTORIZACAO_TCE = NULL, DECLARA_DOC_TCE = ' '",
         {QString::fromUtf8(
              "Licitação: A \"Autorização da Secretaria da Fazenda e Planejamento\" não pode ser vazio "
              "para o Processo Licitatório: 9/2024"),
          QString::fromUtf8(
              "Licitação: A \"Declaração de disponibilidade de documentos\" não pode ser vazio para o "
              "Processo Licitatório: 9/2024")}},
    };
    for (const Caso& c : casos) {
        // Any of these errors means no file is saved.
        EXPECT_EQ(gera(c.sql), QString()) << c.nome;
        EXPECT_EQ(canal.log, c.linhas) << c.nome;
    }
}

TEST_F(SecoesComuns, AnArticle16AnswerOtherThanSIsN) {
    // The kind ' art. 16 ' matches despite its case and spaces; the estimate answer 'X' is written
    // as N and 'S' stays S.
    const QString xml = gera("UPDATE CADLIC SET LRF_ESPECIE_TCE = ' art. 16 ', LRF_ESTIMATIVA_TCE = 'X', "
                             "LRF_ADEQUACAO_TCE = 'S'");
    EXPECT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    EXPECT_TRUE(xml.contains("<ns3:LRF-Artigo16>\n      <ns1:Artigo16>S</ns1:Artigo16>\n      "
                             "<ns1:EstimativaTrienal>N</ns1:EstimativaTrienal>\n      "
                             "<ns1:AdequacaoPlano>S</ns1:AdequacaoPlano>"))
        << xml.toStdString();
}

} // namespace

// Only the digits are kept and leading zeros dropped: "12/2024" gives 122024, and empty or all
// zeros gives "0"; a 19-digit number comes back whole, with nothing cut off.
TEST(NumeroConvenioEstadual, DigitsWithoutLeadingZerosHoweverLong) {
    const std::pair<const char*, const char*> casos[] = {
        {"00123", "123"},
        {"12/2024", "122024"},
        {"", "0"},
        {"000", "0"},
        {"1234567890123456789", "1234567890123456789"},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(SecoesLicitacao::NumeroConvenioEstadual(QLatin1String(texto)), QLatin1String(esperado))
            << texto;
}
