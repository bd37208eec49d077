// Values a document's type cannot hold, in the demo's March of 2024: the pension fund register of
// entity 1 and the joint registers with entity 4's staged rows. Each is an error line that names the
// document's record and field, the run is no success and the kind's DESCRITOR row is not written.
#include "monthly/TRodadaMensal.h"
#include "pension/GeradoresPrevidencia.h"
#include "pension/TDocumentoPrevidencia.h"
#include "tests/monthly/FixtureRodada.h"
#include <algorithm>

namespace {

struct CasoValor {
    const char* nome;
    bool previdencia; // the fund register of entity 1; otherwise the joint registers
    const char* preparo;
    const char* linha; // a piece of the error line
};

void PrintTo(const CasoValor& c, std::ostream* os) {
    *os << c.nome;
}

class ValoresRecusados : public FixtureRodada, public ::testing::WithParamInterface<CasoValor> {
protected:
    void SetUp() override {
        FixtureRodada::SetUp();
        RegistraGeradoresPrevidencia(FasesMensais());
        FasesMensais().cadastros = [](TdmMensais& m, const QString& reenvio) { m.cadastros(reenvio); };
        mensais->SCHEMA_FUNDO_CAD = "ZELTRA_CADASTRO_FUNDOS_INVESTIMENTO_2024_A";
    }
};

TEST_P(ValoresRecusados, AreAnErrorLineAndNoSuccess) {
    const CasoValor& c = GetParam();
    escolhe(3, "MARÇO", c.previdencia ? 0 : 1);
    mensais->ckContaContabilChecked = false;
    mensais->ckFundoInvestChecked = mensais->ckcadfundoChecked = c.previdencia;
    mensais->ckCadContabeisChecked = !c.previdencia;
    executa(QString::fromUtf8(c.preparo));
    mensais->GerarXML();

    const QString linha = QString::fromUtf8(c.linha);
    EXPECT_TRUE(std::any_of(canal.log.cbegin(), canal.log.cend(), [&](const QString& l) {
        return l.contains(linha);
    })) << canal.log.join("\n").toStdString();
    EXPECT_FALSE(textosCanal().contains("Arquivos gerados com sucesso!"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '03' AND EXERC = 2024"), 0);
    for (const TLinhaLista& l : canal.linhas)
        EXPECT_NE(l.estado, int(eslAndamento)) << l.descricao.toStdString() << " left in progress";
    const QString fundos =
        pastaSaida() + NomeArquivoPrevidencia(TGeradorPrevidencia::FundoInvestCad, "2024", "03", "1");
    EXPECT_FALSE(le(fundos).contains("1899-12-30"));
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, ValoresRecusados,
    ::testing::Values(
        CasoValor{"letters for a fund's CNPJ", true,
                  "UPDATE TABFUNDOINVEST SET CNPJ = 'AB.CDE.FGH/IJKL-MN' WHERE CODFI = 1",
                  "Cadastro de Fundo de Investimento - Código Fundo 5001: Campo CNPJ do Fundo inválido "
                  "(\"AB.CDE.FGH/IJKL-MN\"); deve ter 14 dígitos"},
        CasoValor{"letters in a manager's CPF", true,
                  "UPDATE TABFUNDOINVGESTOR SET CPFCNPJ = '123.ABC.789-0X' WHERE CODFI = 1",
                  "Código Fundo 5001: Campo CPF Gestor inválido (\"123.ABC.789-0X\"); deve ter 11 dígitos"},
        CasoValor{"an administrator's CNPJ short of digits", true,
                  "UPDATE TABFUNDOINVADMIN SET CNPJ = '30.822.936/0001' WHERE CODFI = 1",
                  "Campo CNPJ Administradora inválido (\"30.822.936/0001\")"},
        CasoValor{"a custodian's CNPJ of letters only", true,
                  "UPDATE TABFUNDOINVCUSTOD SET CNPJ = 'CUSTODIANTE' WHERE CODFI = 1",
                  "Campo CNPJ Custodiante inválido (\"CUSTODIANTE\")"},
        CasoValor{"an empty initial investment date", true,
                  "UPDATE TABFUNDOINVEST SET DTAPLICINICIAL = NULL WHERE CODFI = 1",
                  "Código Fundo 5001: Campo Data de Aplicação Inicial não informado"},
        CasoValor{"an empty redemption date", true,
                  "UPDATE TABFUNDOINVEST SET PRAZORESGATEDT = NULL WHERE CODFI = 2",
                  "Código Fundo 5002: Campo Data do Prazo de Resgate não informado"},
        CasoValor{"a fund amount beyond the amount type", true,
                  "UPDATE TABFUNDOINVEST SET PATRIMONIOLIQUIDO = 999999999999999.99 WHERE CODFI = 1",
                  "Cadastro de Fundo de Investimento - Código Fundo 5001: Campo PATRIMONIOLIQUIDO: Valor "
                  "fora do limite representável"},
        CasoValor{"letters for a staged creditor's CNPJ", false,
                  "UPDATE ADP_CAD_FORNECEDOR SET NUMERO = 'ABCDEFGHIJKLMN' WHERE CODIGO = 9001",
                  "ERRO:CADASTRO FORNECEDOR DA ENTIDADE 4 - COD:9001 NOME:HIDRÁULICA D'ÁGUA LTDA - CNPJ "
                  "INVÁLIDO(ABCDEFGHIJKLMN)"},
        CasoValor{"a staged creditor's CPF short of digits", false,
                  "UPDATE ADP_CAD_FORNECEDOR SET NUMERO = '123.456.789' WHERE CODIGO = 9002",
                  "COD:9002 NOME:JOSÉ DAS CANDEIAS - CPF INVÁLIDO(123.456.789)"},
        CasoValor{"a staged CEP of seven digits", false,
                  "UPDATE ADP_CAD_FORNECEDOR SET CEP = '1300000' WHERE CODIGO = 9001",
                  "COD:9001 NOME:HIDRÁULICA D'ÁGUA LTDA - CEP INVÁLIDO(1300000)"},
        CasoValor{"a staged contract's party with letters", false,
                  "UPDATE ADP_CAD_CONTRATOINICIAL SET NUMERODOCUMENTO = '12.ABC.678/0001-90' WHERE CODIGO = "
                  "9001",
                  "ERRO:CADASTRO DE CONTRATOS DA ENTIDADE 4 - NÚMERO:7/2024 ANO:2024 - CNPJ "
                  "INVÁLIDO(12.ABC.678/0001-90)"},
        CasoValor{"a staged contract without its signing date", false,
                  "UPDATE ADP_CAD_CONTRATOINICIAL SET DATAASSINATURA = NULL WHERE CODIGO = 9001",
                  "ERRO:CADASTRO DE CONTRATOS DA ENTIDADE 4 - NÚMERO:7/2024 ANO:2024 - DATA NÃO INFORMADA EM "
                  "DATAASSINATURA"},
        CasoValor{"a staged contract without its value", false,
                  "UPDATE ADP_CAD_CONTRATOINICIAL SET VALCON = NULL WHERE CODIGO = 9001",
                  "NÚMERO:7/2024 ANO:2024 - Valor não informado em VALCON"},
        CasoValor{"a staged contract value that is no amount", false,
                  "UPDATE ADP_CAD_CONTRATOINICIAL SET VALCON = '1.23,45' WHERE CODIGO = 9001",
                  "NÚMERO:7/2024 ANO:2024 - Valor \"1.23,45\" inválido em VALCON"},
        CasoValor{"a staged contract value beyond the amount type", false,
                  "UPDATE ADP_CAD_CONTRATOINICIAL SET VALCON = '99999999999999999' WHERE CODIGO = 9001",
                  "NÚMERO:7/2024 ANO:2024 - VALCON: Valor fora do limite representável"}));

} // namespace
