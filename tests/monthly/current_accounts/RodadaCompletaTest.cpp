// A whole monthly run on the demo municipality with the real generators registered, as the program
// registers them: registers first, then the trial balance, then the current accounts; every file valid.
#include "monthly/TdmMensais.h"
#include "monthly/current_accounts/TContasCorrentes.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/monthly/FixtureRodada.h"
#include <QDirIterator>

namespace {

using RodadaCompleta = FixtureRodada;

QByteArray ArquivoCom(const QString& pasta, const QString& trecho) {
    QDirIterator it(pasta, QDir::Files);
    while (it.hasNext()) {
        const QString caminho = it.next();
        if (QFileInfo(caminho).fileName().contains(trecho)) {
            QFile f(caminho);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
    }
    return {};
}

TEST_F(RodadaCompleta, JanuaryWritesRegistersTrialBalanceAndCurrentAccounts) {
    FasesMensais().cadastros = [](TdmMensais& m, const QString& reenvio) { m.cadastros(reenvio); };
    TContasCorrentes::Registra(FasesMensais());
    // The previous exercise's current accounts were loaded.
    executa("INSERT INTO DESCRITOR (PK_DESCRITOR, ENTIDADE_QORN, MES, EXERC, TIPO) VALUES (-1, 1, '14', 2023, "
            "'CORRENTE')");
    for (bool& parte : canal.partes)
        parte = true; // the whole current-accounts document
    const auto gera = [&] {
        canal.log.clear();
        mensais->GERA_ISOLADO = true; // as the screen sets an isolated package
        mensais->gravatabela = true;
        mensais->ckContaContabilChecked = true;
        mensais->ckCadContabeisChecked = true;
        mensais->ckContaCorrenteChecked = true;
        mensais->GerarXML();
    };

    // Without the previous exercise's final balances every opening balance is reported, nothing recorded.
    gera();
    EXPECT_EQ(canal.log.size(), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE EXERC = 2024"), 0);

    // The loaded month 14 of 2023 ends with January's opening balances: the run goes through.
    executa("INSERT INTO ADP_CCR_DISPONIBILIDADE (PK_ADP_CCR_DISPONIBILIDADE, CODIGO, ENTIDADE_QORN, "
            "ENTIDADE_ZELTRA, MES, EXERC, FONTERECURSOS, CODIGOAPLICACAO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, "
            "SALDOFINAL, NATFINAL) SELECT -1, -1, ENTIDADE_QORN, ENTIDADE_ZELTRA, '14', '2023', FONTERECURSOS, "
            "CODIGOAPLICACAO, CONTACONTABIL, 0, NATINICIAL, SALDOINICIAL, NATINICIAL FROM ADP_CCR_DISPONIBILIDADE "
            "WHERE EXERC = '2024' AND MES = '01'");
    gera();
    EXPECT_EQ(canal.log.join("\n").toStdString(), "");
    EXPECT_TRUE(textosCanal().contains("Arquivos gerados com sucesso!"));
    struct Documento {
        const char* trecho;
        const char* xsd;
    };
    const Documento documentos[] = {
        {"Cadastros-Contabeis", "bindings/xsd/cadastroscontabeis.xsd"},
        {"CONTA-CONTABIL", "bindings/xsd/balancete.xsd"},
        {"CONTAS-CORRENTES", "bindings/xsd/contascorrentes.xsd"},
    };
    for (const auto& d : documentos) {
        SCOPED_TRACE(d.trecho);
        const QByteArray bytes = ArquivoCom(pastaSaida(), d.trecho);
        ASSERT_FALSE(bytes.isEmpty()) << QDir(pastaSaida()).entryList(QDir::Files).join("\n").toStdString();
        EXPECT_EQ(ValidaContraXSD(bytes, d.xsd), QString());
    }
    EXPECT_TRUE(ArquivoCom(pastaSaida(), "CONTAS-CORRENTES").contains("DisponibilidadeFinanceira"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_QORN = 1 AND MES = '01' AND EXERC = 2024"), 3);
    EXPECT_EQ(trava(1), "31.01.2024");
}

// Boxes that name no single part leave the document unwritten: the run must not report success.
TEST_F(RodadaCompleta, PartBoxesThatNameNoPartAreAnErrorOfTheRun) {
    TContasCorrentes::Registra(FasesMensais());
    executa("INSERT INTO DESCRITOR (PK_DESCRITOR, ENTIDADE_QORN, MES, EXERC, TIPO) VALUES (-1, 1, '14', 2023, "
            "'CORRENTE')");
    canal.partes[0] = canal.partes[2] = true;
    mensais->ckContaCorrenteChecked = true;
    mensais->GerarXML();
    EXPECT_EQ(canal.log, QStringList{"Marcar apenas 1 parte por vez!"});
    EXPECT_FALSE(textosCanal().contains("Arquivos gerados com sucesso!"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE EXERC = 2024"), 0);
}

} // namespace
