// Values a document's type cannot hold or the court refuses, in the demo's 2024: the pension fund register
// of entity 1 and the joint registers with entity 4's staged rows in March, the instalment-agreement
// register in April. Each is an error line that names the document's record and field, the run is no
// success and the kind's DESCRITOR row is not written.
#include "monthly/TRodadaMensal.h"
#include "pension/GeradoresPrevidencia.h"
#include "pension/TDocumentoPrevidencia.h"
#include "tests/monthly/FixtureRodada.h"
#include <algorithm>

namespace {

// The document a case runs.
enum class Documento { Fundos, Parcelamentos, Cadastros };

// One table row holds the printed name of the case, the document to generate, the SQL that plants
// the bad value and a text that some log line must contain.
struct CasoValor {
    const char* nome;
    Documento documento;
    const char* preparo;
    const char* linha; // a piece of the error line
};

// googletest calls this to print a parameter, so failure output shows the case's name instead of
// the struct's bytes.
void PrintTo(const CasoValor& c, std::ostream* os) {
    *os << c.nome;
}

// Monthly-run fixture with the pension generators registered in the monthly phases. The
// joint-register phase is replaced by a call to TdmMensais::cadastros that passes the resend value
// on. The schemas are fixed to the fund register of 2024 and the instalment register of 2021 for
// every case.
class ValoresRecusados : public FixtureRodada, public ::testing::WithParamInterface<CasoValor> {
protected:
    void SetUp() override {
        // The base setup runs first so that mensais and the phases exist before they are changed.
        FixtureRodada::SetUp();
        RegistraGeradoresPrevidencia(FasesMensais());
        FasesMensais().cadastros = [](TdmMensais& m, const QString& reenvio) { m.cadastros(reenvio); };
        mensais->SCHEMA_FUNDO_CAD = "ZELTRA_CADASTRO_FUNDOS_INVESTIMENTO_2024_A";
        mensais->SCHEMA_CADASTRO_PARC_RPPS = "ZELTRA_CADASTRO_PARCELAMENTOS_RPPS_2021_A";
    }
};

// Plants one bad value and runs the whole generation, then checks the failure in four ways: the
// error line appears, there is no success message, no DESCRITOR row is written and no step is left
// in progress.
TEST_P(ValoresRecusados, AreAnErrorLineAndNoSuccess) {
    const CasoValor& c = GetParam();
    const bool parcelamentos = c.documento == Documento::Parcelamentos;
    // Instalment cases use April (04) and all other cases March (03); the same month text feeds
    // the DESCRITOR count below.
    const QString mes = parcelamentos ? "04" : "03";
    // The third argument is 1 only for the joint registers.
    escolhe(mes.toInt(), parcelamentos ? "ABRIL" : "MARÇO", c.documento == Documento::Cadastros ? 1 : 0);
    // Each case turns on one kind of document and leaves contaContabil off; previdencia is on for
    // funds and instalments and off for the joint registers.
    mensais->escolhas.contaContabil = false;
    mensais->escolhas.previdencia = c.documento != Documento::Cadastros;
    mensais->escolhas.cadFundo = c.documento == Documento::Fundos;
    mensais->escolhas.cadParc = parcelamentos;
    mensais->escolhas.cadastros = c.documento == Documento::Cadastros;
    // The bad value is written before GerarXML so that the generator reads it.
    executa(QString::fromUtf8(c.preparo));
    mensais->GerarXML();

    const QString linha = QString::fromUtf8(c.linha);
    // Passes if any single log line contains the piece; on failure the whole log is printed to
    // show what was reported instead.
    EXPECT_TRUE(std::any_of(canal.log.cbegin(), canal.log.cend(), [&](const QString& l) {
        return l.contains(linha);
    })) << canal.log.join("\n").toStdString();
    EXPECT_FALSE(textosCanal().contains("Arquivos gerados com sucesso!"));
    // No DESCRITOR row may exist for the case's month in 2024.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '" + mes + "' AND EXERC = 2024"), 0);
    // Every listed step must end in a state other than eslAndamento, and the failure message names
    // the step's description.
    for (const TLinhaLista& l : canal.linhas)
        EXPECT_NE(l.estado, int(eslAndamento)) << l.descricao.toStdString() << " left in progress";
    // The fund register file for 2024, March, entity "1" is read whatever the case. It must not
    // contain the text 1899-12-30, which matters above all for the empty-date cases.
    const QString fundos =
        pastaSaida() + NomeArquivoPrevidencia(TGeradorPrevidencia::FundoInvestCad, "2024", "03", "1");
    EXPECT_FALSE(le(fundos).contains("1899-12-30"));
}

// Fund rows CODFI 1 and 2 appear as Código Fundo 5001 and 5002, and staged rows 9001 and 9002
// belong to entity 4. Contract 9001 shows as 7/2024, agreement 9001 as 0012/2024, and instalment
// IDs 1 and 2 as numbers 17 and 18. 1.234 and 0,001 both have three decimals whichever separator
// is used, while 1.23,45 is no amount at all. An instalment count must be above zero, so 0 and -24
// fail. Values and times of activity must be zero or more.
INSTANTIATE_TEST_SUITE_P(
    Tabela, ValoresRecusados,
    ::testing::Values(
        CasoValor{"letters for a fund's CNPJ", Documento::Fundos,
                  "UPDATE TABFUNDOINVEST SET CNPJ = 'AB.CDE.FGH/IJKL-MN' WHERE CODFI = 1",
                  "Cadastro de Fundo de Investimento - Código Fundo 5001: Campo CNPJ do Fundo inválido "
                  "(\"AB.CDE.FGH/IJKL-MN\"); deve ter 14 dígitos"},
        CasoValor{"letters in a manager's CPF", Documento::Fundos,
                  "UPDATE TABFUNDOINVGESTOR SET CPFCNPJ = '123.ABC.789-0X' WHERE CODFI = 1",
                  "Código Fundo 5001: Campo CPF Gestor inválido (\"123.ABC.789-0X\"); deve ter 11 dígitos"},
        CasoValor{"an administrator's CNPJ short of digits", Documento::Fundos,
                  "UPDATE TABFUNDOINVADMIN SET CNPJ = '30.822.936/0001' WHERE CODFI = 1",
                  "Campo CNPJ Administradora inválido (\"30.822.936/0001\")"},
        CasoValor{"a custodian's CNPJ of letters only", Documento::Fundos,
                  "UPDATE TABFUNDOINVCUSTOD SET CNPJ = 'CUSTODIANTE' WHERE CODFI = 1",
                  "Campo CNPJ Custodiante inválido (\"CUSTODIANTE\")"},
        CasoValor{"an empty initial investment date", Documento::Fundos,
                  "UPDATE TABFUNDOINVEST SET DTAPLICINICIAL = NULL WHERE CODFI = 1",
                  "Código Fundo 5001: Campo Data de Aplicação Inicial não informado"},
        CasoValor{"an empty redemption date", Documento::Fundos,
                  "UPDATE TABFUNDOINVEST SET PRAZORESGATEDT = NULL WHERE CODFI = 2",
                  "Código Fundo 5002: Campo Data do Prazo de Resgate não informado"},
        CasoValor{"a fund amount beyond the amount type", Documento::Fundos,
                  "UPDATE TABFUNDOINVEST SET PATRIMONIOLIQUIDO = 999999999999999.99 WHERE CODFI = 1",
                  "Cadastro de Fundo de Investimento - Código Fundo 5001: Campo PATRIMONIOLIQUIDO: Valor "
                  "fora do limite representável"},
        CasoValor{"letters for a staged creditor's CNPJ", Documento::Cadastros,
                  "UPDATE ADP_CAD_FORNECEDOR SET NUMERO = 'ABCDEFGHIJKLMN' WHERE CODIGO = 9001",
                  "ERRO:CADASTRO FORNECEDOR DA ENTIDADE 4 - COD:9001 NOME:HIDRÁULICA D'ÁGUA LTDA - CNPJ "
                  "INVÁLIDO(ABCDEFGHIJKLMN)"},
        CasoValor{"a staged creditor's CPF short of digits", Documento::Cadastros,
                  "UPDATE ADP_CAD_FORNECEDOR SET NUMERO = '123.456.789' WHERE CODIGO = 9002",
                  "COD:9002 NOME:JOSÉ DAS CANDEIAS - CPF INVÁLIDO(123.456.789)"},
        CasoValor{"a staged CEP of seven digits", Documento::Cadastros,
                  "UPDATE ADP_CAD_FORNECEDOR SET CEP = '1300000' WHERE CODIGO = 9001",
                  "COD:9001 NOME:HIDRÁULICA D'ÁGUA LTDA - CEP INVÁLIDO(1300000)"},
        CasoValor{"a staged contract's party with letters", Documento::Cadastros,
                  "UPDATE ADP_CAD_CONTRATOINICIAL SET NUMERODOCUMENTO = '12.ABC.678/0001-90' WHERE CODIGO = "
                  "9001",
                  "ERRO:CADASTRO DE CONTRATOS DA ENTIDADE 4 - NÚMERO:7/2024 ANO:2024 - CNPJ "
                  "INVÁLIDO(12.ABC.678/0001-90)"},
        CasoValor{"a staged contract without its signing date", Documento::Cadastros,
                  "UPDATE ADP_CAD_CONTRATOINICIAL SET DATAASSINATURA = NULL WHERE CODIGO = 9001",
                  "ERRO:CADASTRO DE CONTRATOS DA ENTIDADE 4 - NÚMERO:7/2024 ANO:2024 - DATA NÃO INFORMADA EM "
                  "DATAASSINATURA"},
        CasoValor{"a staged contract without its value", Documento::Cadastros,
                  "UPDATE ADP_CAD_CONTRATOINICIAL SET VALCON = NULL WHERE CODIGO = 9001",
                  "NÚMERO:7/2024 ANO:2024 - Valor não informado em VALCON"},
        CasoValor{"a staged contract value that is no amount", Documento::Cadastros,
                  "UPDATE ADP_CAD_CONTRATOINICIAL SET VALCON = '1.23,45' WHERE CODIGO = 9001",
                  "NÚMERO:7/2024 ANO:2024 - Valor \"1.23,45\" inválido em VALCON"},
        CasoValor{
            "a staged contract value with three decimals", Documento::Cadastros,
            "UPDATE ADP_CAD_CONTRATOINICIAL SET VALCON = '1.234' WHERE CODIGO = 9001",
            "ERRO:CADASTRO DE CONTRATOS DA ENTIDADE 4 - NÚMERO:7/2024 ANO:2024 - Valor \"1.234\" com mais "
            "de duas casas decimais em VALCON"},
        CasoValor{"a staged contract value of a tenth of a cent", Documento::Cadastros,
                  "UPDATE ADP_CAD_CONTRATOINICIAL SET VALCON = '0,001' WHERE CODIGO = 9001",
                  "NÚMERO:7/2024 ANO:2024 - Valor \"0,001\" com mais de duas casas decimais em VALCON"},
        CasoValor{"a staged contract value beyond the amount type", Documento::Cadastros,
                  "UPDATE ADP_CAD_CONTRATOINICIAL SET VALCON = '99999999999999999' WHERE CODIGO = 9001",
                  "NÚMERO:7/2024 ANO:2024 - VALCON: Valor fora do limite representável"},
        CasoValor{
            "a staged agreement without its value", Documento::Cadastros,
            "UPDATE ADP_CAD_CONVENIOINICIAL SET VALOR = NULL WHERE CODIGO = 9001",
            "ERRO:CADASTRO DE CONVÊNIOS DA ENTIDADE 4 - NÚMERO:0012/2024 ANO:2024 - Valor não informado "
            "em VALOR"},
        CasoValor{"a staged agreement amendment without its value", Documento::Cadastros,
                  "UPDATE ADP_CAD_ADCONVENIO SET VALOR = NULL WHERE CODIGO = 9001",
                  "ERRO:CADASTRO DE CONVÊNIOS DA ENTIDADE 4 - NÚMERO:0012/2024 ANO:2024 TERMO:1 - Valor não "
                  "informado em VALOR"},
        CasoValor{"a staged contract amendment without its value", Documento::Cadastros,
                  "UPDATE ADP_CAD_ADCONTRATO SET VALOR = NULL WHERE CODIGO = 9001",
                  "ERRO:CADASTRO DE CONTRATOS DA ENTIDADE 4 - NÚMERO:7/2024 ANO:2024 TERMO:1 - Valor não "
                  "informado em VALOR"},
        CasoValor{"a negative instalment count", Documento::Parcelamentos,
                  "UPDATE ADP_CADDPARC SET QTDPARC = -24 WHERE ID = 2",
                  "ERRO: Cadastro de Parcelamentos com RPPS - Número do Parcelamento 18: Campo Quantidade de "
                  "Parcelas inválido (\"-24\"); deve ser maior que zero"},
        CasoValor{"a negative instalment value", Documento::Parcelamentos,
                  "UPDATE ADP_CADDPARC SET VLRPARC = -1500.50 WHERE ID = 2",
                  "ERRO: Cadastro de Parcelamentos com RPPS - Número do Parcelamento 18: Campo Vlr.Total do "
                  "Novo Parcelamento inválido (\"-1500.50\"); deve ser zero ou mais"},
        CasoValor{"no instalments", Documento::Parcelamentos,
                  "UPDATE ADP_CADDPARC SET QTDPARC = 0 WHERE ID = 1",
                  "Número do Parcelamento 17: Campo Quantidade de Parcelas inválido (\"0\")"},
        CasoValor{"a negative time of a manager's activity", Documento::Fundos,
                  "UPDATE TABFUNDOINVGESTOR SET TEMPOATUACAO = -6 WHERE CODFI = 1",
                  "Cadastro de Fundo de Investimento - Código Fundo 5001: Campo Tempo de Atuação Gestor "
                  "inválido (\"-6\"); deve ser zero ou mais"},
        CasoValor{"a negative number of quota holders", Documento::Fundos,
                  "UPDATE TABFUNDOINVEST SET QTDCOTISTAS = -1 WHERE CODFI = 1",
                  "Código Fundo 5001: Campo Quantidade de Cotistas inválido (\"-1\")"},
        CasoValor{"an empty agreement date", Documento::Parcelamentos,
                  "UPDATE ADP_CADDPARC SET DTPARC = NULL WHERE ID = 2",
                  "ERRO: Cadastro de Parcelamentos com RPPS - Número do Parcelamento 18: Campo Data do "
                  "Parcelamento não informado"}));

} // namespace
