// The demo municipality's first quarter as a user sends it: for every entity that writes its own
// documents, the whole current-accounts document of January, February and March, in both exercises of the
// demo, logs nothing, ends in success and is valid. January compares its openings with the closing file of
// the exercise before where the demo has one (the city hall's of 2022).
#include "core/Configuracao.h"
#include "core/Relogio.h"
#include "entities/TCarregaXMLEntidade.h"
#include "monthly/IFasesMensais.h"
#include "monthly/current_accounts/TContasCorrentes.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/monthly/FixtureMensal.h"
#include "tests/monthly/current_accounts/DemoRodada.h"
#include "tests/support/BancoTeste.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct CasoDemo {
    const char* nome;
    const char* modelo;
    int exercicio;
};

class DemoTrimestre : public FixtureMensal, public ::testing::WithParamInterface<CasoDemo> {
protected:
    DemoTrimestre() : FixtureMensal(GetParam().modelo, GetParam().exercicio) {}
    void SetUp() override {
        FixtureMensal::SetUp();
        DefinePastaPrograma(programa.path());
        QDir(principal.pasta()).mkpath("DADOS");
        ASSERT_TRUE(EscreveZeltraIniDemo(programa.path(), GetParam().exercicio, saida.path(),
                                         "123456789012345678901234567894321"));
        const int exercicio = GetParam().exercicio;
        DefineRelogio([exercicio] { return QDateTime(QDate(exercicio + 1, 2, 3), QTime(10, 0)); });
        FasesMensais() = TFasesMensais{};
        TContasCorrentes::Registra(FasesMensais());
    }
    void TearDown() override {
        FasesMensais() = TFasesMensais{};
        DefineRelogio({});
        DefinePastaPrograma({});
        FixtureMensal::TearDown();
    }
    QString ano() const { return QString::number(GetParam().exercicio); }

    // The closing file of the exercise before, loaded as the screen the January run opens loads it.
    void carregaEncerramento(const QString& arquivo, const QString& entidade) {
        TEscolhasCarga e;
        e.tipo = TTipoArquivoCarga::ContasCorrentes;
        e.mes = 14;
        e.entidade = entidade;
        e.anterior = true;
        ASSERT_EQ(CarregaEntradaDemo(*dm, arquivo, e, GetParam().exercicio, temporaria.path()), QString());
    }

    void gera(const QString& entidade, int mes, const QString& nomeMes) {
        for (const QString& f : QDir(saida.path()).entryList(QDir::Files))
            QFile::remove(QDir(saida.path()).filePath(f));
        GeraContasCorrentesDemo(*mensais, canal, entidade, mes, nomeMes, ano());
    }
    QByteArray documento() const { return DocumentoContasCorrentes(saida.path()); }

    QTemporaryDir programa;
    QTemporaryDir saida;
    QTemporaryDir temporaria;
};

TEST_P(DemoTrimestre, EachEntityWritesJanuaryToMarchCleanly) {
    QStringList entidades;
    TConsulta q(dm->Conexao, "SELECT EMPRESA FROM TABEMPRESA WHERE GERA_ZELTRA = 'S' ORDER BY EMPRESA");
    for (q.abre(); !q.eof(); q.proximo())
        entidades << q.texto("EMPRESA").trimmed();
    q.fecha();
    for (const char* e : {"1", "2", "3"})
        EXPECT_TRUE(entidades.contains(e)) << e;

    // Only the city hall of 2022 has its closing file in the demo; elsewhere January's openings are not
    // compared with the exercise before, as the client's setting allows.
    const bool comArquivo = GetParam().exercicio == 2023;
    if (comArquivo)
        carregaEncerramento("BALANCETE-ISOLADO_2022_14_PREFEITURA_CONTAS-CORRENTES_A.XML", "1");

    struct Mes {
        int numero;
        const char* nome;
    };
    const Mes meses[] = {{1, "JANEIRO"}, {2, "FEVEREIRO"}, {3, "MARÇO"}};
    for (const QString& entidade : entidades) {
        executa("UPDATE CADCLI SET CONSIDERA_ANOANT = :C",
                {{"C", QString(comArquivo && entidade == "1" ? "S" : "N")}});
        for (const Mes& m : meses) {
            const std::string caso = "entity " + entidade.toStdString() + ", " + m.nome;
            const qsizetype sucessos = textosCanal().count("Arquivos gerados com sucesso!");
            gera(entidade, m.numero, QString::fromUtf8(m.nome));
            EXPECT_EQ(canal.log.join("\n").toStdString(), "") << caso;
            EXPECT_EQ(textosCanal().count("Arquivos gerados com sucesso!"), sucessos + 1)
                << caso << "\n"
                << textosCanal().join("\n").toStdString();
            const QByteArray bytes = documento();
            ASSERT_FALSE(bytes.isEmpty()) << caso;
            EXPECT_EQ(ValidaContraXSD(bytes, "bindings/xsd/contascorrentes.xsd"), QString()) << caso;
            EXPECT_EQ(valor("SELECT COUNT(*) FROM DESCRITOR WHERE TIPO = 'CORRENTE' AND ENTIDADE_QORN = :E "
                            "AND MES = :M AND EXERC = :Y",
                            {{"E", entidade.toInt()},
                             {"M", QString("%1").arg(m.numero, 2, 10, QChar('0'))},
                             {"Y", GetParam().exercicio}})
                          .toInt(),
                      1)
                << caso;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoTrimestre,
                         ::testing::Values(CasoDemo{"demo_2024", "DEMO.FDB", 2024},
                                           CasoDemo{"demo_2023", "DEMO2023.FDB", 2023}),
                         [](const auto& i) { return std::string(i.param.nome); });

} // namespace
