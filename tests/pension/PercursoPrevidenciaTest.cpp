// The accountant's walk on the demo: a fund with its parties and its March position, the March revenue
// statement imported from the accounting, a return statement and an agreement with its April movement
// are entered through the screens' logic; the March and April runs must then carry what was entered.
#include "monthly/TRodadaMensal.h"
#include "pension/GeradoresPrevidencia.h"
#include "pension/TCadastroFundos.h"
#include "pension/TDMPrevidencia.h"
#include "pension/TDocumentoPrevidencia.h"
#include "pension/TMovimentoFundos.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/monthly/FixtureRodada.h"
#include <QTemporaryDir>

namespace {

// Fixture for entering data through the screens' logic and then running. SetUp removes the demo's
// March DRPA and DREI of company 1, so the statements the test enters are the only ones for that
// period.
class PercursoPrevidencia : public FixtureRodada {
protected:
    void SetUp() override {
        FixtureRodada::SetUp();
        RegistraGeradoresPrevidencia(FasesMensais());
        // The statements the accountant enters replace the demo's own of those periods.
        executa("DELETE FROM ADP_DRPA WHERE EMPRESA = 1 AND MESREF = '03'");
        executa("DELETE FROM ADP_DREI WHERE EMPRESA = 1 AND MESREF = '03'");
    }
    // The same schema names as the phase fixture; called before the March run.
    void esquemas() {
        mensais->SCHEMA_FUNDO_CAD = "ZELTRA_CADASTRO_FUNDOS_INVESTIMENTO_2024_A";
        mensais->SCHEMA_FUNDO_MOV = "ZELTRA_FUNDOS_INVESTIMENTO_2024_A";
        mensais->SCHEMA_FUNDO_REC_PREV = "ZELTRA_DRPR_2024_A";
        mensais->SCHEMA_RENTABILIDADE_PREV = "ZELTRA_DREI_2024_A";
        mensais->SCHEMA_CADASTRO_PARC_RPPS = "ZELTRA_CADASTRO_PARCELAMENTOS_RPPS_2024_A";
        mensais->SCHEMA_MOVIMENTO_PARC_RPPS = "ZELTRA_PARCELAMENTOS_RPPS_2024_A";
    }
    // The written document as text (the writer declares ISO-8859-1).
    QString documento(TGeradorPrevidencia g, const QString& mes) const {
        // Read as Latin-1 to match the declared encoding, so accented names compare as written.
        return QString::fromLatin1(le(pastaSaida() + NomeArquivoPrevidencia(g, "2024", mes, "1")));
    }
    // Copies each key and value into the record, replacing a field already there.
    static void define(TRegistro& r, const QVariantMap& valores) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            r.insert(it.key(), it.value());
    }
    // Salvar must succeed and answer exactly "Registro Saldo com Sucesso!!!". The message is
    // printed when it fails.
    void salva(TDMPrevidencia& prev, TDemonstrativo d) {
        QString m;
        TMsgDlgType t = mtInformation;
        EXPECT_TRUE(prev.Salvar(d, m, t)) << m.toStdString();
        EXPECT_EQ(m, "Registro Saldo com Sucesso!!!");
    }
};

TEST_F(PercursoPrevidencia, WhatIsEnteredReachesTheMarchAndAprilDocuments) {
    QString m;
    TMsgDlgType t = mtInformation;

    // The fund, with a custodian and a manager (the two parties whose assets are required).
    TCadastroFundos cad(*dm);
    cad.AbreLista();
    cad.Inserir();
    define(cad.Fundo, {{"COD_TCE", 5101},
                       {"RENDAFIXA", 305},
                       {"CNPJ", "11.444.777/0001-61"},
                       {"NOMEFUNDO", QString::fromUtf8("FUNDO D'ÁGUA PERCURSO")},
                       {"LIMITEPERCCMN", "60.00"},
                       {"PERCINVESTIDO", "12.50"},
                       {"PERCAUTORIZADO", "60.00"},
                       {"PATRIMONIOLIQUIDO", "2500000.00"},
                       {"PRAZORESGATETIPO", "DIA"},
                       {"PRAZORESGATE", 3},
                       {"DTAPLICINICIAL", QDate(2024, 3, 12)},
                       {"VLRAPLICINICIAL", "150000.00"},
                       {"QTDCOTISTAS", 45},
                       {"QTDINICIALCOTAS", 1000.0},
                       {"VLRINICIALUNITCOTA", 150.0},
                       {"EMPRESA", 1},
                       {"MESANOENVIO", "03/2024"},
                       {"TIPOENVIO", "I"}});
    define(cad.Parte(TParteFundo::Custodiante), {{"NOMECUSTODIANTE", "CUSTODIANTE DO PERCURSO"},
                                                 {"CNPJ", "00.000.000/0001-91"},
                                                 {"TEMPOATUACAO", 77},
                                                 {"TOTPATRIMCUSTODIANTE", "9100000.00"}});
    define(cad.Parte(TParteFundo::Gestor), {{"NOMEGESTOR", "GESTORA DO PERCURSO"},
                                            {"CODTIP", "02"},
                                            {"CPFCNPJ", "529.982.247-25"},
                                            {"TEMPOATUACAO", 88},
                                            {"TOTPATRIMGESTOR", "8200000.00"}});
    // Confirma saves the fund with its parties; on failure m carries the reason.
    ASSERT_TRUE(cad.Confirma(m, t)) << m.toStdString();
    // The new fund's key is read back by its COD_TCE and company and must be positive, for use in
    // its position.
    const qint64 codfi =
        valor("SELECT CODFI FROM TABFUNDOINVEST WHERE COD_TCE = 5101 AND EMPRESA = 1").toLongLong();
    ASSERT_GT(codfi, 0);

    // Its March position.
    TMovimentoFundos mov(*dm);
    mov.AbreLista();
    // Inserir answers an empty string when the new position may be entered.
    ASSERT_EQ(mov.Inserir(), "");
    // The fund just saved must be found before its key goes into the position.
    ASSERT_TRUE(mov.RegraFundo(QString::number(codfi)).existe);
    define(mov.Mov, {{"CODFI", QString::number(codfi)},
                     {"MES", "03"},
                     {"PERCINVESTIDO", "12.50"},
                     {"RESGATE", "0.00"},
                     {"REINVESTIMENTO", "0.00"},
                     {"RENDIMENTOPERIODO", "1234.56"},
                     {"RENDIMENTOTOTAL", "1234.56"},
                     {"SALDO", "151234.56"},
                     {"NUMERODOCUMENTOAPR", "APR 77/2024"},
                     {"VALUEATRISK", "2.10"},
                     {"VOLATILIDADE", "1.30"},
                     {"PROVISIONAMENTO", "0.00"},
                     {"QTDCOTAS", 1000.0},
                     {"VALORUNITCOTA", 151.23456},
                     {"QTDCOTISTAS", 45},
                     {"PATRIMONIOLIQUIDO", "2600000.00"}});
    ASSERT_TRUE(mov.Confirma(m, t)) << m.toStdString();

    // March revenue: the predicted amounts typed, the received ones imported from the accounting.
    executa("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (99701, 1, '1215.02.1.1')");
    executa("INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (99701, 99701, '2024-03-15', 4321.09)");
    executa("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (99702, 1, '1215.01.0.0')");
    executa("INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (99702, 99702, '2024-03-16', 2109.87)");
    QTemporaryDir ajuda;
    TDMPrevidencia prev(*dm);
    prev.AEmpresa = 1;
    // PastaAjuda is set to a temporary directory before any statement is opened.
    prev.PastaAjuda = ajuda.path();
    const TDemonstrativo drpa = TDemonstrativo::DRPA;
    prev.Abre(drpa);
    ASSERT_TRUE(prev.Inserir(drpa, m, t)) << m.toStdString();
    prev.Define(drpa, "MESREF", "03");
    for (const char* c :
         {"CPA_PREVISTO", "CSE_PREVISTO", "PAR_PREVISTO", "AEQ_PREVISTO", "ACO_PREVISTO", "CPR_PREVISTO"})
        prev.Define(drpa, c, "5000.00");
    // The import runs after the predicted amounts are set. The first receipt must arrive as
    // CPA_RECEBIDO 4321.09.
    ASSERT_TRUE(prev.DRPA_Importar("03", m, t)) << m.toStdString();
    EXPECT_EQ(ValorDoRegistro(prev.Registro(drpa), "CPA_RECEBIDO").value_or(TValor()).texto(), "4321.09");
    salva(prev, drpa);

    // The first quarter's return.
    const TDemonstrativo drei = TDemonstrativo::DREI;
    prev.Abre(drei);
    ASSERT_TRUE(prev.Inserir(drei, m, t)) << m.toStdString();
    prev.Define(drei, "MESREF", "03");
    prev.Define(drei, "RENTACUM", "3.21");
    prev.Define(drei, "RENTMETA", "5.43");
    prev.Define(drei, "INFLACUM", "1.09");
    // A date of the previous exercise, entered as the evaluation date.
    prev.Define(drei, "DTAVALIACAO", QDate(2023, 12, 31));
    prev.Define(drei, "OBS", "RETORNO DO PERCURSO");
    salva(prev, drei);

    // An agreement sent in April and its April movement with two paid instalments.
    const TDemonstrativo acordo = TDemonstrativo::CADDPARC;
    prev.Abre(acordo);
    ASSERT_TRUE(prev.Inserir(acordo, m, t)) << m.toStdString();
    prev.Define(acordo, "MESENVIO", "04/2024");
    prev.Define(acordo, "CODZELTRA", 4242);
    prev.Define(acordo, "DTPARC", QDate(2024, 2, 20));
    prev.Define(acordo, "VLRPARC", "24000.00");
    prev.Define(acordo, "DTPARCVENC", QDate(2024, 3, 20));
    prev.Define(acordo, "QTDPARC", 24);
    prev.Define(acordo, "OBS", "ACORDO DO PERCURSO");
    salva(prev, acordo);
    const qint64 idAcordo =
        valor("SELECT ID FROM ADP_CADDPARC WHERE EMPRESA = 1 AND CODZELTRA = 4242").toLongLong();
    ASSERT_GT(idAcordo, 0);

    const TDemonstrativo movimento = TDemonstrativo::MOVDPARC;
    prev.Abre(movimento);
    ASSERT_TRUE(prev.Inserir(movimento, m, t)) << m.toStdString();
    prev.Define(movimento, "MESREF", "04");
    prev.Define(movimento, "IDCADPARC", idAcordo);
    // Asked with true, it returns false for this agreement, whose MESENVIO is in the exercise.
    EXPECT_FALSE(prev.MOVDPARC_BuscaValorSaldoInicial(true)); // an agreement of the exercise
    // The balance adds up: SLDINICIAL 24000.00 minus TOTRECEB 2000.00 leaves SLDFINAL 22000.00,
    // the value the April document is checked for.
    for (const auto& [campo, v] :
         std::initializer_list<std::pair<const char*, const char*>>{{"SLDINICIAL", "24000.00"},
                                                                    {"JUR_ATU_MON_ANT", "0.00"},
                                                                    {"TOTAPREV", "2000.00"},
                                                                    {"JUR_ATU_MON_PREV", "10.00"},
                                                                    {"TOTRECEB", "2000.00"},
                                                                    {"JUR_ATU_MON_REC", "10.00"},
                                                                    {"JUROS_MULTA_REC", "0.00"},
                                                                    {"SLDFINAL", "22000.00"},
                                                                    {"JUR_ATU_MON_SLD", "0.00"}})
        prev.Define(movimento, campo, v);
    // Two paid instalments, numbered 1 and 2, added before the movement is saved.
    ASSERT_TRUE(prev.MOVDPARC_InserirParcela(m, t, 1)) << m.toStdString();
    ASSERT_TRUE(prev.MOVDPARC_InserirParcela(m, t, 2)) << m.toStdString();
    salva(prev, movimento);

    // March: register, positions, revenue and return.
    esquemas();
    escolhe(3, QString::fromUtf8("MARÇO"));
    mensais->escolhas.contaContabil = false;
    mensais->escolhas.previdencia = true;
    mensais->escolhas.cadFundo = mensais->escolhas.movFundo = mensais->escolhas.recFundo =
        mensais->escolhas.rentabilidade = true;
    mensais->GerarXML();
    // Everything entered above must be enough for a March run with no log line.
    EXPECT_EQ(canal.log, QStringList());
    const QString fundos = "pension/xsd/fundosinvestimento.xsd";
    const QString demonstrativos = "pension/xsd/demonstrativosprevidenciarios.xsd";

    const QString registro = documento(TGeradorPrevidencia::FundoInvestCad, "03");
    EXPECT_TRUE(registro.contains("5101")) << registro.toStdString();
    // The CNPJ appears without punctuation; the manager's CPF/CNPJ is likewise checked as digits
    // only.
    EXPECT_TRUE(registro.contains("11444777000161")) << registro.toStdString();
    // The apostrophe may be written raw or escaped as &apos;; either is accepted.
    EXPECT_TRUE(registro.contains(QString::fromUtf8("FUNDO D'ÁGUA PERCURSO")) ||
                registro.contains(QString::fromUtf8("FUNDO D&apos;ÁGUA PERCURSO")))
        << registro.toStdString();
    EXPECT_TRUE(registro.contains("CUSTODIANTE DO PERCURSO"));
    EXPECT_TRUE(registro.contains("GESTORA DO PERCURSO"));
    EXPECT_TRUE(registro.contains("52998224725"));
    // Turned back into Latin-1 bytes, the encoding the file was read in, for validation.
    EXPECT_EQ(ValidaContraXSD(registro.toLatin1(), fundos), QString());

    const QString posicoes = documento(TGeradorPrevidencia::FundoInvestMov, "03");
    EXPECT_TRUE(posicoes.contains("151234.56")) << posicoes.toStdString();
    EXPECT_TRUE(posicoes.contains("APR 77/2024"));
    EXPECT_EQ(ValidaContraXSD(posicoes.toLatin1(), fundos), QString());

    const QString receitas = documento(TGeradorPrevidencia::RecFundoInvest, "03");
    EXPECT_TRUE(receitas.contains("4321.09")) << receitas.toStdString();
    EXPECT_TRUE(receitas.contains("2109.87"));
    // The demo's own March figure is absent because SetUp deleted that statement.
    EXPECT_FALSE(receitas.contains("184250.35")); // the demo's own March statement is gone
    EXPECT_EQ(ValidaContraXSD(receitas.toLatin1(), demonstrativos), QString());

    const QString retorno = documento(TGeradorPrevidencia::Rentabilidade, "03");
    EXPECT_TRUE(retorno.contains("3.21")) << retorno.toStdString();
    EXPECT_TRUE(retorno.contains("5.43"));
    EXPECT_TRUE(retorno.contains("RETORNO DO PERCURSO"));
    EXPECT_EQ(ValidaContraXSD(retorno.toLatin1(), demonstrativos), QString());

    // April: the agreement and its movement.
    escolhe(4, "ABRIL");
    mensais->escolhas.contaContabil = false;
    mensais->escolhas.previdencia = true;
    // The fund flags go off so the April run writes only the agreement and its movement.
    mensais->escolhas.cadFundo = mensais->escolhas.movFundo = mensais->escolhas.recFundo =
        mensais->escolhas.rentabilidade = false;
    mensais->escolhas.cadParc = mensais->escolhas.movParc = true;
    mensais->GerarXML();
    EXPECT_EQ(canal.log, QStringList());

    const QString acordos = documento(TGeradorPrevidencia::CadParcRPPS, "04");
    EXPECT_TRUE(acordos.contains("4242")) << acordos.toStdString();
    EXPECT_TRUE(acordos.contains("24000.00"));
    EXPECT_TRUE(acordos.contains("ACORDO DO PERCURSO"));
    EXPECT_EQ(ValidaContraXSD(acordos.toLatin1(), demonstrativos), QString());

    const QString movimentos = documento(TGeradorPrevidencia::MovParcRPPS, "04");
    EXPECT_TRUE(movimentos.contains("4242")) << movimentos.toStdString();
    EXPECT_TRUE(movimentos.contains("22000.00"));
    EXPECT_EQ(ValidaContraXSD(movimentos.toLatin1(), demonstrativos), QString());
    // One FUNDOINV row per month, March and April, so each run recorded its kind.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_QORN = 1 AND EXERC = 2024 AND "
                    "TIPO = 'FUNDOINV' AND MES IN ('03', '04')"),
              2);
}

} // namespace
