/*
 * Tests how a serialised XML document becomes the bytes of a saved file, and how it is saved.
 * ConteudoArquivoXML and PreparaLinhasXML turn the serialiser's lines into the declaration, the
 * banner and the body, with the body rewritten by the rule set of the kind string given.
 * TEscritorXML and TArquivoXML produce the same bytes a line at a time. GravaBytesSeguro and
 * GravaArquivoXML put the bytes on disk and raise TErroArquivo on failure, and the recent-files
 * list is updated through a hook. The file-based tests swap the clock for a fixture field and
 * reset both the clock and the hook after each test, so later tests see the defaults.
 */
#include "core/GravaArquivoXML.h"
#include "bindings/RegrasEscritorLicitacoes.h"
#include "bindings/RegrasEscritorPlanejamento.h"
#include "bindings/RegrasEscritorPrevidencia.h"
#include "bindings/TDocumentoMensal.h"
#include "core/Relogio.h"
#include "core/TArquivosRecentes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>
#include <libxml/parser.h>

namespace {

// Each library registers its kinds at start-up, as the program does.
const bool kRegrasRegistradas = [] {
    // The calls sit in a namespace-scope initializer, so they run before gtest starts any test;
    // every case that names a kind such as "LIC_REG_SIM" or "RECEITA_PREV" relies on them. The
    // lambda returns true only so that it can initialise a const, and that value is never read.
    RegistraRegrasEscritorMensais();
    RegistraRegrasEscritorLicitacoes();
    RegistraRegrasEscritorPlanejamento();
    RegistraRegrasEscritorPrevidencia();
    return true;
}();

// Appends CRLF after every entry, the last one included, so {"a", "b"} gives "a\r\nb\r\n" and an
// empty entry gives just "\r\n". Expectations use this to spell out blank lines and the file's
// line ends.
QByteArray Linhas(std::initializer_list<const char*> linhas) {
    QByteArray saida;
    for (const char* l : linhas)
        saida += QByteArray(l) + "\r\n";
    return saida;
}

// What every saved document starts with; the banner's characters share one byte in both code pages.
const QByteArray kCabecalho = Linhas({
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
    "",
    "<!-- ============================================================ -->",
    "<!-- Arquivo gerado pelo sistema de contabilidade p\xFA"
    "blica KALVENTO -->",
    "<!-- Presta\xE7\xE3"
    "o de contas ao Tribunal de Contas -->",
    "<!-- N\xE3"
    "o altere este arquivo manualmente -->",
    "<!-- ============================================================ -->",
    "",
});

// The tests put this first in their input so that the writer's replacement of it by the ISO-8859-1
// declaration is exercised each time. Expectations taken after kCabecalho never contain it.
const QString kDeclaracaoSerializador = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>)");

// Gives empty bytes when the file cannot be opened, so a missing file fails the later comparison
// instead of stopping the test here.
QByteArray LeArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// ASSERT_TRUE inside a void helper returns only from the helper, so a failed open is reported but
// the calling test goes on.
void EscreveArquivo(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An empty tipo selects the default rules; any other value must match a kind that the
// registrations above made known.
struct CasoTipo {
    const char* nome;
    QString tipo;
    QStringList corpo;   // the serialised document after its declaration
    QByteArray esperado; // the file's bytes after the banner
};

// gtest finds this overload by argument lookup and prints a failing parameter by its description
// instead of dumping its bytes.
void PrintTo(const CasoTipo& caso, std::ostream* os) {
    *os << caso.nome;
}

// One fixture serves both the kind table and the cleaning table; only the instantiations differ.
class GravaArquivoXMLTipos : public ::testing::TestWithParam<CasoTipo> {};

// Each case puts the serialiser's declaration before its body, checks that the output opens with
// the full header, then compares only the rest. This keeps every expectation free of the
// declaration and the banner.
TEST_P(GravaArquivoXMLTipos, RewritesAsTheKindAsks) {
    const CasoTipo& caso = GetParam();
    QStringList linhas{kDeclaracaoSerializador};
    linhas += caso.corpo;
    const QByteArray bytes = ConteudoArquivoXML(linhas, caso.tipo);
    ASSERT_TRUE(bytes.startsWith(kCabecalho)) << bytes.constData();
    EXPECT_EQ(bytes.mid(kCabecalho.size()), caso.esperado);
}

// Worked examples from the table. "1234,56" becomes "1234.56" and ",0" becomes ".0", while "A,
// 12,B" and "10," keep their commas because no digit follows. "_13" renames only the root
// elements. "_14" also renames ContasCorrentes and the records, but an OrgaoConcessor nested
// inside CronogramaTransferenciasFinanceiras keeps its name. The namespace URI keeps its trailing
// blank for the bidding and amendment kinds, but loses it for reconciliations and balances.
const CasoTipo kCasosTipo[] = {
    {"comma before a digit becomes a point",
     "",
     {"<Valor>1234,56</Valor>", "<Lista>1,2,3</Lista>", "<Zero>,0</Zero><Nove>,9</Nove>"},
     Linhas({"<Valor>1234.56</Valor>", "<Lista>1.2.3</Lista>", "<Zero>.0</Zero><Nove>.9</Nove>"})},
    {"comma not before a digit stays",
     "",
     {"<Texto>Rua A, 12,B</Texto>", "<Fim>10,</Fim>", "12,"},
     Linhas({"<Texto>Rua A, 12,B</Texto>", "<Fim>10,</Fim>", "12,"})},
    {"empty default namespace declarations are removed",
     "",
     {"<Raiz>", "  <Filho xmlns=\"\">1</Filho>", "  <Outro xmlns=\"\" Tipo=\"2\"/>", "</Raiz>"},
     Linhas({"<Raiz>", "  <Filho>1</Filho>", "  <Outro Tipo=\"2\"/>", "</Raiz>"})},
    {"reconciliation namespace loses its trailing blank",
     "",
     {"<ConciliacoesBancarias xmlns=\"http://t/zeltra/xml/conciliacoes \" "
      "xmlns:cb=\"http://t/zeltra/xml/conciliacoes\" "
      "xsi:schemaLocation=\"http://t/zeltra/xml/conciliacoes ../conciliacoes/S.XSD\">"},
     Linhas({"<ConciliacoesBancarias xmlns=\"http://t/zeltra/xml/conciliacoes\" "
             "xmlns:cb=\"http://t/zeltra/xml/conciliacoes\" "
             "xsi:schemaLocation=\"http://t/zeltra/xml/conciliacoes ../conciliacoes/S.XSD\">"})},
    {"balances namespace loses its trailing blank",
     "",
     {"<bal:Balancos xmlns=\"http://t/zeltra/xml/balancos \" xmlns:bal=\"http://t/zeltra/xml/balancos\">"},
     Linhas({"<bal:Balancos xmlns=\"http://t/zeltra/xml/balancos\" "
             "xmlns:bal=\"http://t/zeltra/xml/balancos\">"})},
    {"empty kind declared ISO-8859-1 spells out the euro sign",
     "",
     {"<Historico>ação €</Historico>"},
     Linhas({"<Historico>a\xE7\xE3o EUR</Historico>"})},
    {"LIC kind is saved in ISO-8859-1",
     "LIC_REG_SIM",
     {"<Historico>ação € Ω</Historico>"},
     Linhas({"<Historico>a\xE7\xE3o EUR ?</Historico>"})},
    {"planning kind declared ISO-8859-1 spells out the euro sign",
     "CADASTRO_PLANEJAMENTO",
     {"<Descricao>€ 1,5</Descricao>"},
     Linhas({"<Descricao>EUR 1.5</Descricao>"})},
    {"month 13 renames the trial balance root",
     "_13",
     {"<BalanceteContabilGeral xmlns=\"http://t/zeltra/xml/dadoscontabeis\">",
      "  <ContaContabil>1</ContaContabil>", "</BalanceteContabilGeral>"},
     Linhas({"<BalanceteContabilGeral_13 xmlns=\"http://t/zeltra/xml/dadoscontabeis\">",
             "  <ContaContabil>1</ContaContabil>", "</BalanceteContabilGeral_13>"})},
    {"month 13 renames only the current-accounts root",
     "_13",
     {"<DetalheMovimentoMensal>", "<ContasCorrentes>", "<DisponibilidadeFinanceira>",
      "<ContaContabil>1</ContaContabil>", "</DisponibilidadeFinanceira>", "</ContasCorrentes>",
      "</DetalheMovimentoMensal>"},
     Linhas({"<DetalheMovimentoMensal_13>", "<ContasCorrentes>", "<DisponibilidadeFinanceira>",
             "<ContaContabil>1</ContaContabil>", "</DisponibilidadeFinanceira>", "</ContasCorrentes>",
             "</DetalheMovimentoMensal_13>"})},
    {"month 14 renames record elements",
     "_14",
     {"<DetalheMovimentoMensal>", "  <ContasCorrentes>", "    <DisponibilidadeFinanceira>",
      "      <ContaContabil>111</ContaContabil>", "      <MovimentoContabil>",
      "        <SaldoInicial>10,00</SaldoInicial>", "      </MovimentoContabil>",
      "    </DisponibilidadeFinanceira>", "    <AntecipacaoReceitaOrcamentaria>",
      "      <ContaContabil>2</ContaContabil>", "    </AntecipacaoReceitaOrcamentaria>",
      "  </ContasCorrentes>", "</DetalheMovimentoMensal>"},
     Linhas({"<DetalheMovimentoMensal_14>", "  <ContasCorrentes_14>", "    <DisponibilidadeFinanceira_14>",
             "      <ContaContabil>111</ContaContabil>", "      <MovimentoContabil>",
             "        <SaldoInicial>10.00</SaldoInicial>", "      </MovimentoContabil>",
             "    </DisponibilidadeFinanceira_14>", "    <AntecipacaoReceitaOrcamentaria_14>",
             "      <ContaContabil>2</ContaContabil>", "    </AntecipacaoReceitaOrcamentaria_14>",
             "  </ContasCorrentes_14>", "</DetalheMovimentoMensal_14>"})},
    {"month 14 keeps the names of tags 36 to 38",
     "_14",
     {"<ContasCorrentes>",
      "<ContrapartidaVariacoesPatrimoniais><ContaContabil>1</ContaContabil>"
      "</ContrapartidaVariacoesPatrimoniais>",
      "<ContratosGestao><ContaContabil>2</ContaContabil></ContratosGestao>",
      "<PrestacaoContasContratosGestao><ContaContabil>3</ContaContabil></PrestacaoContasContratosGestao>",
      "</ContasCorrentes>"},
     Linhas(
         {"<ContasCorrentes_14>",
          "<ContrapartidaVariacoesPatrimoniais><ContaContabil>1</ContaContabil>"
          "</ContrapartidaVariacoesPatrimoniais>",
          "<ContratosGestao><ContaContabil>2</ContaContabil></ContratosGestao>",
          "<PrestacaoContasContratosGestao><ContaContabil>3</ContaContabil></PrestacaoContasContratosGestao>",
          "</ContasCorrentes_14>"})},
    {"month 14 renames the granting-body record but not the value of kind 33",
     "_14",
     {"<ContasCorrentes>", "<OrgaoConcessor><Orgao>5</Orgao></OrgaoConcessor>",
      "<CronogramaTransferenciasFinanceiras>", "<OrgaoConcessor>5</OrgaoConcessor>",
      "<OrgaoRecebedor>7</OrgaoRecebedor>", "</CronogramaTransferenciasFinanceiras>", "</ContasCorrentes>"},
     Linhas({"<ContasCorrentes_14>", "<OrgaoConcessor_14><Orgao>5</Orgao></OrgaoConcessor_14>",
             "<CronogramaTransferenciasFinanceiras_14>", "<OrgaoConcessor>5</OrgaoConcessor>",
             "<OrgaoRecebedor>7</OrgaoRecebedor>", "</CronogramaTransferenciasFinanceiras_14>",
             "</ContasCorrentes_14>"})},
    {"month 14 renames an empty container",
     "_14",
     {"<DetalheMovimentoMensal>", "<ContasCorrentes/>", "</DetalheMovimentoMensal>"},
     Linhas({"<DetalheMovimentoMensal_14>", "<ContasCorrentes_14/>", "</DetalheMovimentoMensal_14>"})},
    {"empty kind renames nothing",
     "",
     {"<DetalheMovimentoMensal>", "<ContasCorrentes>", "<CPF>1</CPF>", "<DRPR>", "</ContasCorrentes>"},
     Linhas(
         {"<DetalheMovimentoMensal>", "<ContasCorrentes>", "<CPF>1</CPF>", "<DRPR>", "</ContasCorrentes>"})},
    {"LIC kind gives the court's prefixes",
     "LIC_REG_SIM",
     {"<ns3:Licitacao xmlns=\"http://t/zeltra/xml/licitacao0 \">", "<LoteCompostoItensSim>",
      "<CPF xmlns=\"\">123</CPF>", "<ns1:CPF>456</ns1:CPF>", "<Outros/>", "<ns3:LicitanteSocio>",
      "</ns3:LicitanteSocio>", "<ns3:TipoObraServicoEng>1</ns3:TipoObraServicoEng>",
      "<PublicacaoCredenciamento>", "</PublicacaoCredenciamento>", "<EditalPublicacao>",
      "<CPFIntegrante>1</CPFIntegrante>",
      "<RecursosPropriosAdministracaoIndireta>1,5"
      "</RecursosPropriosAdministracaoIndireta>",
      "</LoteCompostoItensSim>"},
     Linhas({"<ns3:Licitacao xmlns=\"http://t/zeltra/xml/licitacao0 \">", "<ns1:LoteCompostoItensSim>",
             "<ns1:CPF>123</ns1:CPF>", "<ns1:CPF>456</ns1:CPF>", "<ns1:Outros/>", "<ns1:LicitanteSocio>",
             "</ns1:LicitanteSocio>", "<ns1:TipoObraServicoEng>1</ns1:TipoObraServicoEng>",
             "<ns3:PublicacaoCredenciamento>", "</ns3:PublicacaoCredenciamento>", "<EditalPublicacao>",
             "<CPFIntegrante>1</CPFIntegrante>",
             "<RecursosPropriosAdministracaoIndireta>1.5"
             "</RecursosPropriosAdministracaoIndireta>",
             "</ns1:LoteCompostoItensSim>"})},
    {"LIC_REG_NAO also prefixes the commission tags",
     "LIC_REG_NAO",
     {"<EditalPublicacao>", "<CPFIntegrante>1</CPFIntegrante>", "<NomeIntegrante>Ana</NomeIntegrante>",
      "<ns3:IndiceEconomicoOutro-Tipo>", "</ns3:IndiceEconomicoOutro-Tipo>", "<CNPJ>1</CNPJ>",
      "</EditalPublicacao>"},
     Linhas({"<ns1:EditalPublicacao>", "<ns1:CPFIntegrante>1</ns1:CPFIntegrante>",
             "<ns1:NomeIntegrante>Ana</ns1:NomeIntegrante>", "<ns1:IndiceEconomicoOutro-Tipo>",
             "</ns1:IndiceEconomicoOutro-Tipo>", "<ns1:CNPJ>1</ns1:CNPJ>", "</ns1:EditalPublicacao>"})},
    {"LIC kind gives ns1 to the other classification under a lot's classification",
     "LIC_DISP_INEX",
     {"<ns3:ClassificacaoEconomica>", "<ns3:ClassificacaoEconomicaOutros>",
      "</ns3:ClassificacaoEconomicaOutros>", "</ns3:ClassificacaoEconomica>"},
     Linhas({"<ns1:ClassificacaoEconomica>", "<ns1:ClassificacaoEconomicaOutros>",
             "</ns1:ClassificacaoEconomicaOutros>", "</ns1:ClassificacaoEconomica>"})},
    {"LIC_DISP_INEX leaves the commission tags bare",
     "LIC_DISP_INEX",
     {"<EditalPublicacao>", "<ClassificacaoEconomica>",
      "<ClassificacaoEconomicaOutros>1"
      "</ClassificacaoEconomicaOutros>",
      "</ClassificacaoEconomica>", "</EditalPublicacao>"},
     Linhas({"<EditalPublicacao>", "<ns1:ClassificacaoEconomica>",
             "<ns1:ClassificacaoEconomicaOutros>1</ns1:ClassificacaoEconomicaOutros>",
             "</ns1:ClassificacaoEconomica>", "</EditalPublicacao>"})},
    {"amendment kind moves TAditivoOutros to ns1 and keeps the namespace blank",
     "TERMOADITIVO",
     {"<ns3:TermoAditivo xmlns=\"http://t/zeltra/xml/termoaditivo \">",
      "<ns3:TAditivoOutros>x</ns3:TAditivoOutros>", "<CPF>1</CPF>", "</ns3:TermoAditivo>"},
     Linhas({"<ns3:TermoAditivo xmlns=\"http://t/zeltra/xml/termoaditivo \">",
             "<ns1:TAditivoOutros>x</ns1:TAditivoOutros>", "<CPF>1</CPF>", "</ns3:TermoAditivo>"})},
    {"planning registers close an empty NaoAtreladoODS",
     "CADASTRO_PLANEJAMENTO",
     {"<NaoAtreladoODS></NaoAtreladoODS>", "<NaoAtreladoODS>S</NaoAtreladoODS>"},
     Linhas({"<NaoAtreladoODS/>", "<NaoAtreladoODS>S</NaoAtreladoODS>"})},
    {"planning ODS kind closes an empty NaoAtreladoODS",
     "CADASTRO_PLANEJAMENTO_ODS",
     {"  <NaoAtreladoODS></NaoAtreladoODS>"},
     Linhas({"  <NaoAtreladoODS/>"})},
    {"pension revenue kind prefixes the DRPR root",
     "RECEITA_PREV",
     {"<DRPR xmlns=\"http://t/zeltra/xml/fi\">", "<Valor>2,50</Valor>", "</DRPR>"},
     Linhas({"<fi:DRPR xmlns=\"http://t/zeltra/xml/fi\">", "<Valor>2.50</Valor>", "</fi:DRPR>"})},
    {"instalment register kind prefixes only the root",
     "CADASTRO_PARCELAMENTOS_RPPS",
     {"<CadastrodeParcelamentoscomRPPS xmlns:fi=\"f\">", "<CadastrodeParcelamentocomRPPS>",
      "</CadastrodeParcelamentocomRPPS>", "</CadastrodeParcelamentoscomRPPS>"},
     Linhas({"<fi:CadastrodeParcelamentoscomRPPS xmlns:fi=\"f\">", "<CadastrodeParcelamentocomRPPS>",
             "</CadastrodeParcelamentocomRPPS>", "</fi:CadastrodeParcelamentoscomRPPS>"})},
    {"instalment movement kind prefixes only the root",
     "MOV_PARCELAMENTOS_RPPS",
     {"<ParcelamentoscomRPPS xmlns:fi=\"f\">", "<ParcelamentocomRPPS>", "</ParcelamentocomRPPS>",
      "</ParcelamentoscomRPPS>"},
     Linhas({"<fi:ParcelamentoscomRPPS xmlns:fi=\"f\">", "<ParcelamentocomRPPS>", "</ParcelamentocomRPPS>",
             "</fi:ParcelamentoscomRPPS>"})},
    {"investment return kind rewrites no tag",
     "RENT_PREV",
     {"<DRPR>", "<ParcelamentoscomRPPS>", "<Taxa>0,5</Taxa>"},
     Linhas({"<DRPR>", "<ParcelamentoscomRPPS>", "<Taxa>0.5</Taxa>"})},
};

// gtest parameter names may hold only letters, digits and underscores, so every other character
// becomes '_'. For example, "comma before a digit becomes a point" becomes
// "comma_before_a_digit_becomes_a_point". Descriptions must stay distinct after this mapping,
// since gtest rejects duplicate names.
std::string NomeDoCaso(const ::testing::TestParamInfo<CasoTipo>& p) {
    QString nome = QString::fromUtf8(p.param.nome);
    for (QChar& c : nome)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    return nome.toStdString();
}

// The prefix keeps these names apart from the Limpeza instantiation below, which uses the same
// fixture.
INSTANTIATE_TEST_SUITE_P(GravaArquivoXML, GravaArquivoXMLTipos, ::testing::ValuesIn(kCasosTipo), NomeDoCaso);

// Characters, entities and line breaks where the cleaning, the code page and the renames meet.
const CasoTipo kCasosLimpeza[] = {
    {"Latin-1 letters and signs keep their bytes, a dash is spelled out",
     "",
     {"<Descrição Obs=\"nº 5 – ok\">µ ½ ÿ</Descrição>"},
     Linhas({"<Descri\xE7\xE3o Obs=\"n\xBA 5 - ok\">\xB5 \xBD \xFF</Descri\xE7\xE3o>"})},
    {"characters beyond the code page become question marks, one per UTF-16 unit",
     "",
     {QStringLiteral(u"<V A=\"Ω\">x Ω \U0001F600</V>")},
     Linhas({"<V A=\"?\">x ? ?"
             "?</V>"})},
    {"entities pass as written",
     "",
     {"<V A=\"&quot;&amp;&apos;\">&lt;&#233;&#x20AC;&gt;</V>"},
     Linhas({"<V A=\"&quot;&amp;&apos;\">&lt;&#233;&#x20AC;&gt;</V>"})},
    {"a spelled-out angle quote escapes in a value but not in a comment",
     "",
     {"<!-- ‹nota› -->", "<V>‹a›</V>"},
     Linhas({"<!-- <nota> -->", "<V>&lt;a&gt;</V>"})},
    {"a lone carriage return and a trailing break end lines",
     "",
     {"<R>\r<A>1,5</A>\n", "</R>"},
     Linhas({"<R>", "<A>1.5</A>", "", "</R>"})},
    {"a comma at the end of a line stays",
     "",
     {"<A>1,</A>", "2,", "3,0"},
     Linhas({"<A>1,</A>", "2,", "3.0"})},
    {"month 14 renames a record whose start tag spans two lines",
     "_14",
     {"<ContasCorrentes>", "<DisponibilidadeFinanceira", "  Tipo=\"1\">", "<ContaContabil>1</ContaContabil>",
      "</DisponibilidadeFinanceira>", "</ContasCorrentes>"},
     Linhas({"<ContasCorrentes_14>", "<DisponibilidadeFinanceira_14", "  Tipo=\"1\">",
             "<ContaContabil>1</ContaContabil>", "</DisponibilidadeFinanceira_14>",
             "</ContasCorrentes_14>"})},
    {"month 14 leaves record names in comments and values alone",
     "_14",
     {"<ContasCorrentes>", "<!-- <DisponibilidadeFinanceira>", "</DisponibilidadeFinanceira> -->",
      "<CredorFornecedor><Nome>&lt;CredorFornecedor&gt;</Nome></CredorFornecedor>", "</ContasCorrentes>"},
     Linhas({"<ContasCorrentes_14>", "<!-- <DisponibilidadeFinanceira>", "</DisponibilidadeFinanceira> -->",
             "<CredorFornecedor_14><Nome>&lt;CredorFornecedor&gt;</Nome></CredorFornecedor_14>",
             "</ContasCorrentes_14>"})},
    {"month 14 renames a record given as one block",
     "_14",
     {"<ContasCorrentes>\n<CredorFornecedor>\r\n<Nome>Ana, "
      "1</Nome>\n</CredorFornecedor>\n</ContasCorrentes>"},
     Linhas({"<ContasCorrentes_14>", "<CredorFornecedor_14>", "<Nome>Ana, 1</Nome>", "</CredorFornecedor_14>",
             "</ContasCorrentes_14>"})},
};

INSTANTIATE_TEST_SUITE_P(Limpeza, GravaArquivoXMLTipos, ::testing::ValuesIn(kCasosLimpeza), NomeDoCaso);

// Tags 1 to 35 in tag order (no tag 13), then 36 to 38.
const QStringList kRegistros1a35 = {"DisponibilidadeFinanceira",
                                    "DomicilioBancario",
                                    "CredorFornecedor",
                                    "IdentificadorReceitas",
                                    "ReceitaArrecadar",
                                    "PrevisaoReceitaOrcamentaria",
                                    "DotacaoOrcamentaria",
                                    "AlteracaoDotacaoOrcamentaria",
                                    "EmissaoEmpenho",
                                    "ReforcoEmpenho",
                                    "AnulacaoEmpenho",
                                    "CronogramaDesembolsoMensal",
                                    "VencimentoEmpenho",
                                    "InscricaoRPNaoProcessado",
                                    "PagamentoEmpenho",
                                    "CancelamentoRP",
                                    "ArrecadacaoDiaria",
                                    "ConcessaoAdiantamentos",
                                    "UtilizadoAdiantamentos",
                                    "DevolucaoAdiantamentos",
                                    "ConcessaoConvenios",
                                    "RecebimentoConvenios",
                                    "QuitacaoConvenios",
                                    "Contratos",
                                    "PreEmpenho",
                                    "DotacaoUtilizada",
                                    "EmpenhoEmitido",
                                    "LiquidacaoEmpenho",
                                    "OrgaoRecebedor",
                                    "TransferenciaPrevidenciaria",
                                    "OrgaoConcessor",
                                    "CronogramaTransferenciasFinanceiras",
                                    "CronogramaTransferenciasPrevidenciarias",
                                    "AntecipacaoReceitaOrcamentaria"};
// Under "_14" these three names keep their names while the 34 in the list above are suffixed, and
// the helper below can suffix the two groups separately.
const QStringList kRegistros36a38 = {"ContrapartidaVariacoesPatrimoniais", "ContratosGestao",
                                     "PrestacaoContasContratosGestao"};

// Builds the declaration, the two containers, three lines per record and the two closing tags: 3 +
// 37 × 3 + 2 = 116 lines. One suffix goes to the 34 records and the other to the 36 to 38 group.
// This lets the expectation be built with the same helper as the input.
QStringList DocumentoContasCorrentes(const QString& sufixo14, const QString& sufixo36) {
    QStringList linhas{kDeclaracaoSerializador, "<DetalheMovimentoMensal>", "<ContasCorrentes>"};
    auto registro = [&](const QString& nome, const QString& sufixo) {
        linhas += "<" + nome + sufixo + ">";
        linhas += "<ContaContabil>1</ContaContabil>";
        linhas += "</" + nome + sufixo + ">";
    };
    for (const QString& nome : kRegistros1a35)
        registro(nome, sufixo14);
    for (const QString& nome : kRegistros36a38)
        registro(nome, sufixo36);
    linhas += "</ContasCorrentes>";
    linhas += "</DetalheMovimentoMensal>";
    return linhas;
}

// The output replaces the input's declaration with its own and adds the 7 banner lines, so it is 7
// lines longer. Output index 8 lines up with input index 1, the first line after the declaration.
TEST(GravaArquivoXML, Month14RenamesThe34RecordsAndKeeps36To38) {
    const QStringList saida = PreparaLinhasXML(DocumentoContasCorrentes({}, {}), "_14");
    QStringList esperado = DocumentoContasCorrentes("_14", {});
    // Index 1 and 2 are the two opening containers, and the last two entries are their closing
    // tags. Only the records were suffixed by the helper call.
    esperado.replace(1, "<DetalheMovimentoMensal_14>");
    esperado.replace(2, "<ContasCorrentes_14>");
    esperado.replace(esperado.size() - 2, "</ContasCorrentes_14>");
    esperado.replace(esperado.size() - 1, "</DetalheMovimentoMensal_14>");
    ASSERT_EQ(saida.size(), esperado.size() + 7);
    EXPECT_EQ(saida.mid(8), esperado.mid(1));
}

// Under "_13" only DetalheMovimentoMensal gains the suffix; ContasCorrentes and every record stay
// as they were. The size is not asserted separately because the mid comparison also fails on a
// length mismatch.
TEST(GravaArquivoXML, Month13RenamesNoRecords) {
    const QStringList saida = PreparaLinhasXML(DocumentoContasCorrentes({}, {}), "_13");
    QStringList esperado = DocumentoContasCorrentes({}, {});
    esperado.replace(1, "<DetalheMovimentoMensal_13>");
    esperado.replace(esperado.size() - 1, "</DetalheMovimentoMensal_13>");
    EXPECT_EQ(saida.mid(8), esperado.mid(1));
}

// libxml2 parses the bytes using the declared encoding, with network access off and its
// diagnostics silenced. The pointer is only compared after freeing, never dereferenced, so the
// result just says whether parsing succeeded.
bool BemFormado(const QByteArray& bytes) {
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), "d.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlFreeDoc(doc);
    return doc != nullptr;
}

// Every C0 control in a value and in an attribute: tab stays, line feed and carriage return end the
// line as they always did, every other one becomes a blank and the file parses.
TEST(GravaArquivoXML, ControlCharactersBecomeBlanksAndTheFileIsWellFormed) {
    // Covers all 32 C0 code points, NUL included. SCOPED_TRACE adds the code to any failure so the
    // failing character can be identified.
    for (char16_t c = 0; c < 0x20; ++c) {
        SCOPED_TRACE(int(c));
        const QString ch(QChar{c});
        const QStringList doc{kDeclaracaoSerializador, "<R>", "<V A=\"x" + ch + "y\">a" + ch + "b</V>",
                              "</R>"};
        TRelatorioGravacaoXML relatorio;
        const QByteArray bytes = ConteudoArquivoXML(doc, {}, &relatorio);
        const QByteArray corpo = bytes.mid(kCabecalho.size());
        // A tab is kept as is in both the attribute and the text, and nothing is reported.
        if (c == u'\t') {
            EXPECT_EQ(corpo, Linhas({"<R>", "<V A=\"x\ty\">a\tb</V>", "</R>"}));
            EXPECT_TRUE(relatorio.corrigidos.empty());
        } else if (c == u'\n' || c == u'\r') {
            EXPECT_EQ(corpo, Linhas({"<R>", "<V A=\"x", "y\">a", "b</V>", "</R>"}));
            EXPECT_TRUE(relatorio.corrigidos.empty());
        } else {
            EXPECT_EQ(corpo, Linhas({"<R>", "<V A=\"x y\">a b</V>", "</R>"}));
            ASSERT_EQ(relatorio.corrigidos.size(), 1u);
            EXPECT_EQ(relatorio.corrigidos[0].registro, "V");
            EXPECT_EQ(relatorio.corrigidos[0].campos, (QStringList{"V@", "V"}));
        }
        EXPECT_TRUE(BemFormado(bytes)) << bytes.toStdString();
    }
    // The C1 controls would be bytes 0x80 to 0x9F, which ISO-8859-1 reads as other characters.
    const QByteArray c1 = ConteudoArquivoXML({"<R>a" + QString(QChar(0x85)) + "b</R>"});
    EXPECT_EQ(c1.mid(kCabecalho.size()), Linhas({"<R>a b</R>"}));
}

// One report line per record, however many characters and fields it holds; records are the
// elements at the asked depth, found by nesting.
TEST(GravaArquivoXML, ReportHasOneRowPerElementOfTheAskedDepth) {
    // Raiz, Lista and Credor are nested, so depth 2 picks out the Credor elements. The first
    // Credor has three vertical tabs in two fields and gives one row; the clean Credor and the
    // empty Vazio give none.
    const QString vt(QChar(0x0B));
    const QStringList doc{kDeclaracaoSerializador,
                          "<Raiz>",
                          "  <Lista>",
                          "    <Credor><Nome>A" + vt + "B" + vt + "</Nome><Rua>R" + vt + "</Rua></Credor>",
                          "    <Credor><Nome>limpo</Nome></Credor>",
                          "    <Credor>",
                          QStringLiteral("      <Nome>C") + QChar(0x01) + "</Nome>",
                          "    </Credor>",
                          "    <Vazio/>",
                          "  </Lista>",
                          "</Raiz>"};
    TRelatorioGravacaoXML relatorio;
    // Without this setting, the test above shows that the row names the element that holds the
    // character.
    relatorio.profundidadeRegistro = 2;
    ConteudoArquivoXML(doc, {}, &relatorio);
    ASSERT_EQ(relatorio.corrigidos.size(), 2u);
    EXPECT_EQ(relatorio.corrigidos[0].registro, "Credor");
    EXPECT_EQ(relatorio.corrigidos[0].linha, 11); // after the declaration and the banner
    EXPECT_EQ(relatorio.corrigidos[0].campos, (QStringList{"Nome", "Rua"}));
    EXPECT_EQ(relatorio.corrigidos[1].linha, 13);
    EXPECT_EQ(relatorio.corrigidos[1].campos, QStringList{"Nome"});
}

// A record found by element names outside ASCII.
TEST(GravaArquivoXML, ReportNamesElementsWithAccents) {
    // Element names with accents must be matched and reported as they stand.
    const QStringList doc{kDeclaracaoSerializador,
                          "<Raiz>",
                          "<Lista>",
                          "<Contribuição><Descrição>a" + QString(QChar(0x0B)) + "</Descrição></Contribuição>",
                          "</Lista>",
                          "</Raiz>"};
    TRelatorioGravacaoXML relatorio;
    relatorio.profundidadeRegistro = 2;
    ConteudoArquivoXML(doc, {}, &relatorio);
    ASSERT_EQ(relatorio.corrigidos.size(), 1u);
    EXPECT_EQ(relatorio.corrigidos[0].registro, "Contribuição");
    EXPECT_EQ(relatorio.corrigidos[0].campos, QStringList{"Descrição"});
}

// Each case pairs a text with its expected bytes under both declared encodings.
struct CasoCodificacao {
    const char* nome;
    QString texto;
    QByteArray iso;   // declared ISO-8859-1
    QByteArray w1252; // declared windows-1252
};

// A document declared ISO-8859-1 carries no byte of 0x80 to 0x9F: the Windows-1252 characters there
// are spelled out in plain letters; a Windows-1252 document keeps them.
TEST(GravaArquivoXML, DeclaredEncodingAndBytesAgree) {
    // Adds a test-only kind, "TESTE_1252", that asks for Windows-1252. It is registered again with
    // an empty list at the end of the test.
    RegistraRegrasEscritorXML(
        "teste-1252",
        {{TCriterioTipoXML::Igual, "TESTE_1252", {}, {}, {}, {}, true, TCodificacaoXML::Windows1252}});
    const CasoCodificacao casos[] = {
        {"euro", "€", "EUR", "\x80"},
        {"low quotes", "‚„", ",\"", "\x82\x84"},
        {"florin", "ƒ", "f", "\x83"},
        {"ellipsis", "…", "...", "\x85"},
        {"daggers", "†‡", "++", "\x86\x87"},
        {"circumflex and tilde", "ˆ˜", "^~", "\x88\x98"},
        {"per mille", "‰", "%o", "\x89"},
        {"carons", "ŠšŽž", "SsZz", "\x8A\x9A\x8E\x9E"},
        {"ligatures", "Œœ", "OEoe", "\x8C\x9C"},
        {"single quotes", "‘’", "''", "\x91\x92"},
        {"double quotes", "“x”", "\"x\"", "\x93x\x94"},
        {"bullet", "•", "-", "\x95"},
        {"dashes", "–—", "--", "\x96\x97"},
        {"trade mark", "™", "TM", "\x99"},
        {"Y diaeresis", "Ÿ", "Y", "\x9F"},
        {"angle quotes escape in a value", "‹a›", "&lt;a&gt;",
         "\x8B"
         "a\x9B"},
        {"Latin-1 letters stay", "ação", "a\xE7\xE3o", "a\xE7\xE3o"},
    };
    // The ISO-8859-1 output is checked three ways: the spelled-out text, the absence of any byte
    // from 0x80 to 0x9F, and that it parses. The same text under the test kind must keep the
    // single Windows-1252 byte.
    for (const CasoCodificacao& c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList doc{kDeclaracaoSerializador, "<V>" + c.texto + "</V>"};
        const QByteArray iso = ConteudoArquivoXML(doc);
        EXPECT_EQ(iso.mid(kCabecalho.size()), "<V>" + c.iso + "</V>\r\n");
        // A single byte in this range would be read as a C1 control under the ISO-8859-1
        // declaration, so it is checked across the whole file, banner included.
        for (char b : iso)
            EXPECT_FALSE(static_cast<unsigned char>(b) >= 0x80 && static_cast<unsigned char>(b) <= 0x9F);
        EXPECT_TRUE(BemFormado(iso));
        const QByteArray w = ConteudoArquivoXML(doc, "TESTE_1252");
        EXPECT_TRUE(w.startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"));
        // Slicing at "<V>" skips the header, whose length changes with the declaration's encoding
        // name.
        EXPECT_EQ(w.mid(w.indexOf("<V>")), "<V>" + c.w1252 + "</V>\r\n");
    }
    // A quote that a spelled-out character brings into an attribute value is escaped.
    const QByteArray atributo = ConteudoArquivoXML({"<V A=\"“x” ‘y’\" B='‘z’'/>"});
    EXPECT_EQ(atributo.mid(kCabecalho.size()), "<V A=\"&quot;x&quot; 'y'\" B='&apos;z&apos;'/>\r\n");
    EXPECT_TRUE(BemFormado(atributo));
    // Registers the name again with no rules, so the test kind is meant not to carry over into
    // later tests.
    RegistraRegrasEscritorXML("teste-1252", {});
}

// Fed line by line, piece by piece, the writer gives the bytes of the whole list of lines.
TEST(GravaArquivoXML, LineWriterGivesTheSameBytes) {
    // Feeding the lines one at a time must give exactly the bytes of the whole-list conversion.
    // This is checked for the default kind and for "_14", whose renames depend on the enclosing
    // elements.
    const QStringList doc = DocumentoContasCorrentes({}, {});
    for (const QString& tipo : {QString(), QStringLiteral("_14")}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The writer is given the open QBuffer, and its bytes are read only after Conclui has
        // ended the document.
        TEscritorXML escritor(buffer, tipo);
        for (const QString& l : doc)
            escritor.Linha(l);
        escritor.Conclui();
        EXPECT_EQ(bytes, ConteudoArquivoXML(doc, tipo)) << tipo.toStdString();
    }
}

// With a one-element body, the output is 9 lines: the declaration, 7 banner lines (the first and
// last of them empty) and the body.
TEST(GravaArquivoXML, BannerAfterTheDeclarationWithTheMakerOnTheFourthLine) {
    const QStringList saida = PreparaLinhasXML({kDeclaracaoSerializador, "<Raiz/>"});
    ASSERT_EQ(saida.size(), 9);
    EXPECT_EQ(saida[0], R"(<?xml version="1.0" encoding="ISO-8859-1"?>)");
    EXPECT_EQ(saida[1], "");
    EXPECT_TRUE(saida[3].contains("KALVENTO")) << saida[3].toStdString();
    EXPECT_EQ(saida[7], "");
    EXPECT_EQ(saida[8], "<Raiz/>");
}

struct CasoDeclaracao {
    const char* nome;
    QStringList entrada;
    QStringList esperado; // without the banner
};

// Whatever the input declares, the output declares version 1.0 and ISO-8859-1. A standalone
// attribute survives the change; an xml-stylesheet instruction is kept as an ordinary line.
TEST(GravaArquivoXML, DeclarationAlwaysIso88591Version10) {
    const QString iso = R"(<?xml version="1.0" encoding="ISO-8859-1"?>)";
    const CasoDeclaracao casos[] = {
        {"UTF-8 declaration", {R"(<?xml version="1.0" encoding="UTF-8"?>)", "<R/>"}, {iso, "<R/>"}},
        {"declaration without encoding", {R"(<?xml version="1.0"?>)", "<R/>"}, {iso, "<R/>"}},
        {"single quotes and another version",
         {"<?xml version='1.1' encoding='utf-16'?>", "<R/>"},
         {iso, "<R/>"}},
        {"standalone is kept",
         {R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)", "<R/>"},
         {R"(<?xml version="1.0" encoding="ISO-8859-1" standalone="yes"?>)", "<R/>"}},
        {"byte order mark is dropped", {QChar(0xFEFF) + iso, "<R/>"}, {iso, "<R/>"}},
        {"missing declaration is added", {"<R>", "</R>"}, {iso, "<R>", "</R>"}},
        {"blank lines before the declaration go", {"", "  ", iso, "<R/>"}, {iso, "<R/>"}},
        {"empty document still gets declaration and banner", {}, {iso}},
        {"stylesheet instruction is not a declaration",
         {iso, R"(<?xml-stylesheet href="a.xsl"?>)", "<R/>"},
         {iso, R"(<?xml-stylesheet href="a.xsl"?>)", "<R/>"}},
    };
    for (const CasoDeclaracao& caso : casos) {
        QStringList saida = PreparaLinhasXML(caso.entrada);
        // At least 8 lines must exist before the banner is removed. The empty-document case yields
        // exactly the declaration and the banner.
        ASSERT_GE(saida.size(), 8) << caso.nome;
        // Drops the 7 banner lines that follow the declaration, so the cases can be written
        // without them.
        saida.remove(1, 7);
        EXPECT_EQ(saida, caso.esperado) << caso.nome;
    }
}

// A single entry that holds the declaration and the body, with mixed "\n" and "\r\n", is split
// into lines and written back with CRLF only.
TEST(GravaArquivoXML, TextWithBreaksBecomesCrlfLines) {
    const QByteArray bytes = ConteudoArquivoXML({kDeclaracaoSerializador + "\n<R>\r\n<A>1,5</A>\n</R>"});
    EXPECT_EQ(bytes, kCabecalho + Linhas({"<R>", "<A>1.5</A>", "</R>"}));
    // Equal counts mean every line feed in the output has a carriage return before it.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
}

// Each test gets a fresh temporary folder, which QTemporaryDir removes when the fixture is
// destroyed.
class GravaArquivoXMLArquivo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        // The lambda reads agora through this at each call, so a test that moves agora forward
        // changes the time the next registration records.
        DefineRelogio([this] { return agora; });
    }
    // Restores the clock and removes the recent-list hook so that later tests see the defaults and
    // no dangling pointer to a destroyed list.
    void TearDown() override {
        DefineArquivosRecentes(nullptr);
        DefineRelogio({});
    }
    QString caminho(const QString& nome) const { return pasta.filePath(nome); }
    // Hidden files are listed too, so any leftover temporary file from a save would show up in the
    // comparisons.
    QStringList arquivosNaPasta() const { return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir pasta;
    QDateTime agora{QDate(2024, 3, 15), QTime(10, 20, 30)};
    // The "1,25" checks that the comma rule also applies when saving to disk, where it becomes
    // "1.25".
    const QStringList documento{kDeclaracaoSerializador, "<Raiz>", "<Valor>1,25</Valor>", "</Raiz>"};
};

// The target is filled first with 5000 bytes, more than the new content. Any tail of the old
// content left behind would break the comparison.
TEST_F(GravaArquivoXMLArquivo, WritesTheBytesAndReplacesAnExistingFile) {
    const QString alvo = caminho("DOC.XML");
    EscreveArquivo(alvo, QByteArray(5000, 'x'));
    GravaArquivoXML(documento, alvo);
    EXPECT_EQ(LeArquivo(alvo), ConteudoArquivoXML(documento));
    EXPECT_EQ(LeArquivo(alvo), kCabecalho + Linhas({"<Raiz>", "<Valor>1.25</Valor>", "</Raiz>"}));
    // Only the target may remain in the folder after a save; no temporary file should be left
    // behind.
    EXPECT_EQ(arquivosNaPasta(), QStringList{"DOC.XML"});
}

// Fails once `limite` bytes have gone to the temporary file.
class SaveFileQueFalha : public QSaveFile {
public:
    // limite is the total number of bytes the temporary file may accept before writes start to
    // fail.
    SaveFileQueFalha(const QString& nome, qint64 limite) : QSaveFile(nome), limite_(limite) {}

protected:
    // A write that would exceed the limit is refused as a whole and sets the device's error text.
    // With a limit of 10, the first chunk longer than 10 bytes fails and nothing of it is written.
    qint64 writeData(const char* dados, qint64 tamanho) override {
        if (escritos_ + tamanho > limite_) {
            setErrorString(QStringLiteral("disco cheio"));
            return -1;
        }
        // Only accepted bytes are counted, so after one refusal every later write is checked
        // against the same total.
        escritos_ += tamanho;
        return QSaveFile::writeData(dados, tamanho);
    }

private:
    qint64 limite_;
    qint64 escritos_ = 0;
};

// The device fails after 10 bytes. The error must name the target, the old contents must be
// unchanged and no temporary file may remain.
TEST_F(GravaArquivoXMLArquivo, FailedSaveKeepsTheOldFileAndReachesTheCaller) {
    const QString alvo = caminho("DOC.XML");
    const QByteArray antigo = kCabecalho + Linhas({"<Raiz>antigo</Raiz>"});
    EscreveArquivo(alvo, antigo);
    SaveFileQueFalha destino(alvo, 10);
    try {
        GravaBytesSeguro(destino, ConteudoArquivoXML(documento));
        FAIL() << "a falha de escrita não chegou ao chamador";
    } catch (const TErroArquivo& e) {
        EXPECT_EQ(e.arquivo(), alvo);
        EXPECT_TRUE(e.mensagem().contains(alvo)) << e.mensagem().toStdString();
    }
    EXPECT_EQ(LeArquivo(alvo), antigo);
    EXPECT_EQ(arquivosNaPasta(), QStringList{"DOC.XML"});
}

// A document many times the writer's batch of bytes comes out whole, and a device that fails
// part-way is reported when the document ends.
TEST_F(GravaArquivoXMLArquivo, LongDocumentIsWrittenWholeAndAFailedWriteIsReported) {
    // 30000 records, each rewritten as the comma rule and Latin-1 bytes require. For example,
    // record 7 becomes "  <V N=\"7\">ação 7.5</V>" in ISO-8859-1. The checked lower bound, 8 <<
    // 16, is 524288 bytes.
    QStringList doc{kDeclaracaoSerializador, "<R>"};
    QByteArray esperado = kCabecalho + "<R>\r\n";
    for (int i = 0; i < 30000; ++i) {
        doc << QStringLiteral("  <V N=\"%1\">ação %1,5</V>").arg(i);
        esperado +=
            "  <V N=\"" + QByteArray::number(i) + "\">a\xE7\xE3o " + QByteArray::number(i) + ".5</V>\r\n";
    }
    doc << "</R>";
    esperado += "</R>\r\n";
    ASSERT_GT(esperado.size(), 8 << 16); // many times the writer's batch
    EXPECT_EQ(ConteudoArquivoXML(doc), esperado);

    // The device refuses after 100000 bytes, well short of the document, so the failure happens in
    // the middle of the stream.
    SaveFileQueFalha destino(caminho("DOC.XML"), 100000);
    ASSERT_TRUE(destino.open(QIODevice::WriteOnly));
    TEscritorXML escritor(destino, {});
    escritor.Linhas(doc);
    escritor.Conclui();
    // The failure is read after Conclui, and the error text is the one set by the device.
    EXPECT_TRUE(escritor.Falhou());
    EXPECT_EQ(escritor.Erro(), "disco cheio");
    // Discards the temporary file so that the target is never created.
    destino.cancelWriting();
}

// A failed save says what refused it and why: a folder that refuses the file is named and the collector,
// which cannot be its cause, is not brought up; a folder in the file's place is told as such; a file that
// could not take the target's place (the collector holding the target is one way) keeps the advice. The
// system's reason is always there, never "Unknown error".
TEST_F(GravaArquivoXMLArquivo, AFailedSaveTellsWhetherTheCollectorCanBeItsCause) {
    // Each case names the target, how the save is made, whether the collector may be the cause and
    // the start of the expected reason. Every case is expected to throw.
    const QString dir = QDir::toNativeSeparators(pasta.path());
    const struct {
        const char* nome;
        QString alvo;
        std::function<void(const QString&)> grava;
        bool coletor;
        QString texto; // what the message says refused the file
    } casos[] = {
        {"a missing folder", caminho("NAO_EXISTE/DOC.XML"),
         [&](const QString& alvo) { GravaArquivoXML(documento, alvo); }, false,
         "a pasta \"" + QDir::toNativeSeparators(caminho("NAO_EXISTE")) + "\" não aceitou o arquivo ("},
        {"a write the device refuses", caminho("DOC.XML"),
         [&](const QString& alvo) {
             // Only the folder can refuse here, so the message names the folder and gives the
             // device's own text, "disco cheio", as the reason.
             SaveFileQueFalha destino(alvo, 10);
             GravaBytesSeguro(destino, ConteudoArquivoXML(documento));
         },
         false, "a pasta \"" + dir + "\" não aceitou o arquivo (disco cheio)"},
        {"a folder in the file's place", caminho("DOC.XML"),
         [&](const QString& alvo) {
             // A directory now sits at the target path, which the message must describe as a
             // folder in the file's place.
             QDir().mkpath(alvo);
             GravaArquivoXML(documento, alvo);
         },
         false, "há uma pasta com esse nome no lugar do arquivo"},
        {"a streamed file whose folder goes away before the end", caminho("SUMIU/DOC.XML"),
         [&](const QString& alvo) {
             // The folder exists while the lines are written and is removed before Conclui, so the
             // failure appears only at the end.
             QDir().mkpath(caminho("SUMIU"));
             TArquivoXML arquivo(alvo, {});
             arquivo.Linhas(documento);
             QDir(caminho("SUMIU")).removeRecursively();
             arquivo.Conclui();
         },
         false, "a pasta \"" + QDir::toNativeSeparators(caminho("SUMIU")) + "\" não aceitou o arquivo ("},
        {"a target that cannot be replaced", caminho("DOC.XML"),
         [&](const QString& alvo) {
             // The target did not exist when writing started. A non-empty directory takes its name
             // before Conclui, so only the final replacement fails, which is the case that keeps
             // the collector advice.
             TArquivoXML arquivo(alvo, {});
             arquivo.Linhas(documento);
             QDir().mkpath(alvo + "/ocupado");
             arquivo.Conclui();
         },
         true, "o arquivo existente não pôde ser substituído ("},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears whatever an earlier case left at the target, whether a directory or a file.
        QDir(c.alvo).removeRecursively();
        QFile::remove(c.alvo);
        try {
            c.grava(c.alvo);
            ADD_FAILURE() << "the save did not fail";
        } catch (const TErroArquivo& e) {
            EXPECT_EQ(e.coletorPodeSerCausa(), c.coletor);
            EXPECT_EQ(e.mensagemComAviso().contains(AvisoColetor()), c.coletor);
            EXPECT_TRUE(
                e.mensagem().startsWith("Não foi possível gravar o arquivo \"" + c.alvo + "\": " + c.texto))
                << e.mensagem().toStdString();
            EXPECT_FALSE(e.mensagem().contains("Unknown error")) << e.mensagem().toStdString();
            // A message ending in "()" would mean the parentheses hold no reason at all.
            EXPECT_FALSE(e.mensagem().endsWith("()")) << e.mensagem().toStdString();
        }
    }
}

// A device that kept no reason says "Unknown error" in the language the program loaded (the program loads
// Qt's Portuguese texts): in either language the folder's state takes its place; a real reason stays.
TEST_F(GravaArquivoXMLArquivo, AReasonTheSystemDidNotGiveIsNeverUnknownErrorInAnyLanguage) {
    // Loads Qt's Brazilian Portuguese texts when they are installed. The test runs with or without
    // them.
    QTranslator traducao;
    const bool carregou = traducao.load(QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase", "_",
                                        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (carregou)
        QCoreApplication::installTranslator(&traducao);
    // Its destructor removes the translator on any exit from the test. Being declared after
    // traducao, it is destroyed first, so the translator is never removed after it has gone.
    struct Remove {
        QTranslator& t;
        ~Remove() { QCoreApplication::removeTranslator(&t); }
    } remove{traducao};
    // A fresh QFile's error text, taken under whichever translation is installed, is what a device
    // with no reason reports.
    const QString semMotivo = QFile().errorString(); // what a device without a reason says now
    const QString alvo = caminho("DOC.XML");
    const struct {
        const char* nome;
        QString erro;
        QString motivo;
    } casos[] = {
        {"no text", {}, "o sistema não informou o motivo"},
        {"Qt's English text", "Unknown error", "o sistema não informou o motivo"},
        {"Qt's text as loaded", semMotivo, "o sistema não informou o motivo"},
        {"a missing folder", "Unknown error", "a pasta não existe"},
        {"a reason", "disco cheio", "disco cheio"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Only the missing-folder case points into a folder that does not exist, so "Unknown
        // error" there gives way to the folder's state.
        const QString arquivo =
            QString::fromUtf8(c.nome) == "a missing folder" ? caminho("NAO_EXISTE/DOC.XML") : alvo;
        EXPECT_EQ(MotivoSistema(arquivo, c.erro), c.motivo);
    }
    // When the translation loaded, its wording must differ from the English text, so the "Qt's
    // text as loaded" case really covers a second language.
    if (carregou) {
        EXPECT_NE(semMotivo, "Unknown error") << "the loaded translation words it otherwise";
    }
}

// A save that raises must not leave the target behind or add anything to the recent list.
TEST_F(GravaArquivoXMLArquivo, MissingFolderRaisesAndRegistersNoRecentFile) {
    TArquivosRecentes recentes(pasta.path());
    DefineArquivosRecentes(&recentes);
    const QString alvo = caminho("NAO_EXISTE/DOC.XML");
    EXPECT_THROW(GravaArquivoXML(documento, alvo), TErroArquivo);
    EXPECT_FALSE(QFile::exists(alvo));
    EXPECT_TRUE(recentes.Lista().isEmpty());
}

// The list records the target with the fixture's clock time and writes its own file into the
// folder it was given.
TEST_F(GravaArquivoXMLArquivo, RegistersTheFileInTheRecentList) {
    TArquivosRecentes recentes(pasta.path());
    DefineArquivosRecentes(&recentes);
    const QString alvo = caminho("DOC.XML");
    GravaArquivoXML(documento, alvo);

    const QList<TArquivoRecente> lista = recentes.Lista();
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(QDir::fromNativeSeparators(lista[0].arquivo), alvo);
    EXPECT_EQ(lista[0].dataHora, agora);
    EXPECT_TRUE(QFile::exists(caminho("ARQZELTRARECENTE.XML")));
}

// With no hook set, the save writes only the target.
TEST_F(GravaArquivoXMLArquivo, WithoutARecentListNothingIsRegistered) {
    GravaArquivoXML(documento, caminho("DOC.XML"));
    EXPECT_EQ(arquivosNaPasta(), QStringList{"DOC.XML"});
}

// The list's folder does not exist, so saving the list fails. The document must still be written
// and no exception may escape.
TEST_F(GravaArquivoXMLArquivo, RecentListThatFailsToSaveDoesNotUndoTheDocument) {
    TArquivosRecentes recentes(caminho("SEM_PASTA"));
    DefineArquivosRecentes(&recentes);
    const QString alvo = caminho("DOC.XML");
    EXPECT_NO_THROW(GravaArquivoXML(documento, alvo));
    EXPECT_EQ(LeArquivo(alvo), ConteudoArquivoXML(documento));
}

// The third path passes through "sub/.." and refers to A.XML. The list keeps two entries with A
// first, carrying the time of the latest call, 120 seconds after the start.
TEST_F(GravaArquivoXMLArquivo, FileSavedAgainMovesToTheTopWithoutDuplicate) {
    TArquivosRecentes recentes(pasta.path());
    const QString a = caminho("A.XML");
    const QString b = caminho("B.XML");
    recentes.XML_RECENTES(a);
    // Moving agora between calls gives each registration a distinct time, through the clock lambda
    // set in SetUp.
    agora = agora.addSecs(60);
    recentes.XML_RECENTES(b);
    agora = agora.addSecs(60);
    recentes.XML_RECENTES(QDir(pasta.path()).filePath("sub/../A.XML"));

    const QList<TArquivoRecente> lista = recentes.Lista();
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(QDir::fromNativeSeparators(lista[0].arquivo), a);
    EXPECT_EQ(lista[0].dataHora, agora);
    EXPECT_EQ(QDir::fromNativeSeparators(lista[1].arquivo), b);
}

// Every damaged list reads as empty, and registering afterwards leaves exactly one entry.
TEST_F(GravaArquivoXMLArquivo, MissingOrCorruptRecentListStartsEmpty) {
    TArquivosRecentes recentes(pasta.path());
    EXPECT_TRUE(recentes.Lista().isEmpty());

    // The last entry is built with an explicit size of 5 so that its leading NUL byte is kept.
    const QByteArray corrompidos[] = {
        "",
        "<DATAPACKET><ROWDATA><ROW ARQUIVO=\"x\"",
        "nada de xml aqui",
        "<?xml version=\"1.0\"?><OUTRA><ROW ARQUIVO=\"C:/x.xml\"/></OUTRA>",
        QByteArray("\x00\xFF\xFE<<", 5),
    };
    for (const QByteArray& conteudo : corrompidos) {
        // Each damaged content replaces the one written in the previous round.
        EscreveArquivo(recentes.caminho(), conteudo);
        EXPECT_TRUE(recentes.Lista().isEmpty()) << conteudo.toHex().constData();
        recentes.XML_RECENTES(caminho("DOC.XML"));
        EXPECT_EQ(recentes.Lista().size(), 1) << conteudo.toHex().constData();
    }
}

// A file name with "&" and "<" must survive the list's XML escaping and read back unchanged. The
// time is written with milliseconds, as the expected attribute text shows.
TEST_F(GravaArquivoXMLArquivo, RecentListIsADataPacketWithMetadata) {
    TArquivosRecentes recentes(pasta.path());
    recentes.XML_RECENTES(caminho("Ação & <1>.XML"));
    const QString texto = QString::fromUtf8(LeArquivo(recentes.caminho()));
    EXPECT_TRUE(texto.contains("<DATAPACKET")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("<METADATA>"));
    EXPECT_TRUE(texto.contains(R"(attrname="ARQUIVO")"));
    EXPECT_TRUE(texto.contains(R"(attrname="DATAHORA")"));
    EXPECT_TRUE(texto.contains("<ROWDATA>"));
    EXPECT_TRUE(texto.contains(R"(DATAHORA="2024-03-15T10:20:30.000")"));
    ASSERT_EQ(recentes.Lista().size(), 1);
    EXPECT_EQ(QDir::fromNativeSeparators(recentes.Lista()[0].arquivo), caminho("Ação & <1>.XML"));
}

} // namespace
