// Sending deadlines of the record selection: business-day counts, the bidding rule, the UFESP index.
#include "core/TConsulta.h"
#include "procurement/TdmSelecaoLicit.h"
#include "tests/support/BancoTeste.h"
#include <gtest/gtest.h>

namespace {

QDate D(int d, int m, int a) { return QDate(a, m, d); }
QDateTime DT(int d, int m, int a) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

TFeriados feriados() {
    TFeriados f;
    f.nacionais.insert(QStringLiteral("21/04"));
    f.datados.insert(QStringLiteral("30/05/2024"));
    f.datados.insert(QStringLiteral("17/05/2024"));
    return f;
}

} // namespace

TEST(SomaDiasUteis, CasosDeContagem) {
    struct Caso { const char* nome; int dias; bool uteis; bool inclui; QDate inicio; QDate esperado; };
    // 10/05/2024 is a Friday; 17/05/2024 and 30/05/2024 are holidays of that year, 21/04 a national one.
    const Caso casos[] = {
        {"dez dias de uma sexta", 10, true, false, D(10, 5, 2024), D(24, 5, 2024)},
        {"último dia em feriado passa ao próximo dia útil", 5, true, false, D(10, 5, 2024), D(20, 5, 2024)},
        {"cinco dias de uma sexta sem feriado", 5, true, false, D(3, 5, 2024), D(10, 5, 2024)},
        {"último dia em feriado do ano", 10, true, false, D(16, 5, 2024), D(31, 5, 2024)},
        {"feriado no meio não alonga", 10, true, false, D(15, 5, 2024), D(29, 5, 2024)},
        {"último dia em feriado nacional", 5, true, false, D(14, 4, 2025), D(22, 4, 2025)},
        {"inclui a data inicial", 1, true, true, D(10, 5, 2024), D(13, 5, 2024)},
        {"dias corridos", 3, false, false, D(10, 5, 2024), D(13, 5, 2024)},
        {"dias negativos", -1, true, false, D(10, 5, 2024), D(10, 5, 2024)},
    };
    const TFeriados f = feriados();
    for (const Caso& c : casos)
        EXPECT_EQ(TdmSelecaoLicit::SomaDiasUteis(c.dias, c.uteis, c.inclui, c.inicio, f), c.esperado) << c.nome;
}

TEST(PrevisaoEnvioLic, CasosDaRegra) {
    auto homologada = [](QDateTime dthom, double valor) {
        TDadosPrazoLic d;
        d.dthom = dthom;
        d.valor1 = valor;
        d.situacao = QStringLiteral("ENCERRADA");
        return d;
    };
    TDadosPrazoLic adjHom = homologada(DT(8, 5, 2019), 50000);
    adjHom.dtadj = DT(10, 5, 2019);
    TDadosPrazoLic revogada1 = homologada({}, 0);
    revogada1.situacao = QStringLiteral("REVOGADA");
    revogada1.dtpubUltima = DT(1, 8, 2016);
    TDadosPrazoLic revogada2 = revogada1;
    revogada2.dtpubUltima = DT(8, 8, 2016);
    TDadosPrazoLic dispensa = homologada(DT(5, 7, 2018), 10000);
    dispensa.descmodlei = QStringLiteral("Dispensa");
    dispensa.houvePublicRatif = QStringLiteral("S");
    dispensa.dtratif = DT(20, 5, 2019);
    TDadosPrazoLic semDatas;
    semDatas.valor1 = 100000;

    struct Caso { const char* nome; TDadosPrazoLic dados; double ufesp; QDate esperado; };
    const Caso casos[] = {
        {"adjudicação depois da homologação: conta da homologação", adjHom, 0, D(22, 5, 2019)},
        {"abaixo do limite de 2018", homologada(DT(5, 7, 2018), 9999.99), 0, QDate()},
        {"no limite de 2018", homologada(DT(5, 7, 2018), 10000), 0, D(19, 7, 2018)},
        {"antes de 03/04/2017 não tem prazo", homologada(DT(31, 3, 2017), 1e6), 0, QDate()},
        {"revogada publicada antes de 08/08/2016", revogada1, 0, QDate()},
        {"revogada publicada em 08/08/2016", revogada2, 0, D(15, 8, 2016)},
        {"dispensa conta da ratificação, faixa pela homologação", dispensa, 0, D(3, 6, 2019)},
        {"sem UFESP o limite de 2019 é zero", homologada(DT(10, 5, 2019), 0.01), 0, D(24, 5, 2019)},
        {"abaixo de 250 UFESP", homologada(DT(10, 5, 2019), 8839.99), 35.36, QDate()},
        {"250 UFESP", homologada(DT(10, 5, 2019), 8840), 35.36, D(24, 5, 2019)},
        {"valor zero", homologada(DT(10, 5, 2019), 0), 0, QDate()},
        {"sem datas", semDatas, 0, QDate()},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TdmSelecaoLicit::PrevisaoEnvioLic(c.dados, c.ufesp, TFeriados{}), c.esperado) << c.nome;
}

TEST(PrevisaoEnvioLic, TextoDaColuna) {
    EXPECT_EQ(TdmSelecaoLicit::TextoPrevisaoEnvio(QDate(), "N"), QString::fromUtf8("SEM PREVISÃO"));
    EXPECT_EQ(TdmSelecaoLicit::TextoPrevisaoEnvio(QDate(1899, 12, 30), ""), QString::fromUtf8("SEM PREVISÃO"));
    EXPECT_EQ(TdmSelecaoLicit::TextoPrevisaoEnvio(D(24, 5, 2019), "X"), QStringLiteral("24/05/2019"));
    EXPECT_EQ(TdmSelecaoLicit::TextoPrevisaoEnvio(D(24, 5, 2019), " S "), QString::fromUtf8("JÁ ENVIADA"));
}

class SelecaoBanco : public ::testing::Test {
protected:
    void SetUp() override {
        conexao.setParametros(banco.parametros());
        conexao.conectar();
        executa("DELETE FROM FERIADO");
        executa("INSERT INTO FERIADO (DIA, MES, ANO) VALUES ('21', '04', 'naci')");
        executa("INSERT INTO FERIADO (DIA, MES, ANO) VALUES ('17', '05', '2024')");
        executa("INSERT INTO FERIADO (DIA, MES, ANO) VALUES ('30', '05', '2024')");
    }
    void executa(const char* sql) { TConsulta(conexao, QString::fromUtf8(sql)).executa(); }
    BancoTeste banco{"PRINCIPAL.FDB"};
    TConexao conexao;
};

// The procedure of the other kinds' SQL and the count of the bidding processes agree.
TEST_F(SelecaoBanco, ProcedimentoEContagemConcordam) {
    TdmSelecaoLicit dm(conexao);
    const TFeriados f = dm.CarregaFeriados();
    EXPECT_TRUE(f.contem(D(21, 4, 2031)));
    EXPECT_TRUE(f.contem(D(17, 5, 2024)));
    EXPECT_FALSE(f.contem(D(17, 5, 2025)));
    for (const QDate& inicio : {D(10, 5, 2024), D(16, 5, 2024), D(15, 5, 2024), D(12, 4, 2024), D(1, 6, 2024)}) {
        for (int dias : {0, 1, 5, 10}) {
            TConsulta q(conexao, QStringLiteral("SELECT FIRST 1 DATA FROM INCREMENTA_DIAS_UTEIS(:D, :N)"));
            q.setParam("D", inicio);
            q.setParam("N", dias);
            q.abre();
            ASSERT_FALSE(q.eof());
            EXPECT_EQ(q.valor(0).toDate(), dm.SomaDiasUteis(dias, true, false, inicio))
                << inicio.toString(Qt::ISODate).toStdString() << " + " << dias;
        }
    }
}

TEST(SelecaoUfesp, ReferenciaLidaOuZero) {
    BancoTeste pcasp{"TCE_PCASP.FDB"};
    BancoTeste principal{"PRINCIPAL.FDB"};
    TConexao conexao, referencia;
    conexao.setParametros(principal.parametros());
    referencia.setParametros(pcasp.parametros());
    TdmSelecaoLicit dm(conexao, &referencia);
    EXPECT_DOUBLE_EQ(dm.CarregaUfesp(), 35.36);
    TConsulta(referencia, QStringLiteral("DELETE FROM INDICE WHERE INDICE = 'UFESP'")).executa();
    EXPECT_DOUBLE_EQ(dm.CarregaUfesp(), 0);

    // The reference database unreachable: zero, with the failure kept.
    TParametrosConexao p = pcasp.parametros();
    p.banco = QStringLiteral("/nao/existe/TCE_PCASP.FDB");
    TConexao ausente;
    ausente.setParametros(p);
    TdmSelecaoLicit semReferencia(conexao, &ausente);
    EXPECT_DOUBLE_EQ(semReferencia.CarregaUfesp(), 0);
    EXPECT_FALSE(semReferencia.MsgErro.isEmpty());
}
