// A whole monthly run on the demo municipality with the real generators registered, as the program
// registers them: registers first, then the trial balance, then the current accounts; every file valid.
#include "bindings/ZELTRA_CONTASCORRENTES_2023_A.h"
#include "monthly/TdmMensais.h"
#include "monthly/current_accounts/TContasCorrentes.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/monthly/FixtureRodada.h"
#include <QDirIterator>
#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

class RodadaCompleta : public FixtureRodada {
protected:
    // January's staged rows become the previous exercise's final month, closing with January's openings.
    void encerraAnoAnterior(const QString& tabela) {
        TConsulta q(dm->Conexao,
                    "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                    ":T ORDER BY RDB$FIELD_POSITION");
        q.setParam("T", tabela);
        QStringList colunas, valores;
        for (q.abre(); !q.eof(); q.proximo()) {
            const QString c = q.valor(0).toString().trimmed();
            colunas << c;
            if (c == "PK_" + tabela || c == "CODIGO")
                valores << "-1";
            else if (c == "MES")
                valores << "'14'";
            else if (c == "EXERC")
                valores << "'2023'";
            else if (c == "SALDOINICIAL" || c == "MOVIMENTOCREDITO" || c == "MOVIMENTODEBITO")
                valores << "0";
            else if (c == "SALDOFINAL")
                valores << "SALDOINICIAL";
            else if (c == "NATFINAL")
                valores << "NATINICIAL";
            else
                valores << c;
        }
        executa("INSERT INTO " + tabela + " (" + colunas.join(',') + ") SELECT " + valores.join(',') +
                " FROM " + tabela + " WHERE EXERC = '2024' AND MES = '01'");
    }
};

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
    executa(
        "INSERT INTO DESCRITOR (PK_DESCRITOR, ENTIDADE_QORN, MES, EXERC, TIPO) VALUES (-1, 1, '14', 2023, "
        "'CORRENTE')");
    // The document's first part: every kind of it has its builder.
    for (bool& parte : canal.partes)
        parte = false;
    canal.partes[0] = true;
    const auto gera = [&] {
        canal.log.clear();
        mensais->GERA_ISOLADO = true; // as the screen sets an isolated package
        mensais->gravatabela = true;
        mensais->escolhas.contaContabil = true;
        mensais->escolhas.cadastros = true;
        mensais->escolhas.contaCorrente = true;
        mensais->GerarXML();
    };

    // Without the previous exercise's final balances every opening balance is reported and nothing is
    // recorded; the three documents stay written, with January's staging, for the user to check.
    gera();
    ASSERT_FALSE(canal.log.isEmpty());
    for (const QString& linha : canal.log)
        EXPECT_TRUE(linha.endsWith("E NÃO ENCONTRANDO NO XML ANTERIOR!")) << linha.toStdString();
    EXPECT_EQ(textosCanal().last(), "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!");
    EXPECT_EQ(QDir(pastaSaida()).entryList(QDir::Files).size(), 3);
    EXPECT_GT(conta("SELECT COUNT(*) FROM ADP_CCR_DISPONIBILIDADE WHERE EXERC = '2024' AND MES = '01'"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE EXERC = 2024"), 0);
    EXPECT_EQ(trava(1), "");

    // The loaded month 14 of 2023 ends with January's opening balances: the run goes through.
    for (const char* tabela :
         {"ADP_CCR_DISPONIBILIDADE", "ADP_CCR_BANCARIO", "ADP_CCR_FORNECEDOR", "ADP_CCR_IDENTRECEITA",
          "ADP_CCR_ARRECRECEITA", "ADP_CCR_PREVRECORC", "ADP_CCR_DOTACAOORC", "ADP_CCR_ALTERACAODOTACAO"})
        encerraAnoAnterior(tabela);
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
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_QORN = 1 AND MES = '01' AND EXERC = 2024"),
              3);
    EXPECT_EQ(trava(1), "31.01.2024");

    // The second part, the commitments, on its own; the journal holds January's commitments, so the
    // cross-check agrees.
    canal.partes[0] = false;
    canal.partes[1] = true;
    mensais->escolhas.contaContabil = false;
    mensais->escolhas.cadastros = false;
    canal.log.clear();
    mensais->GerarXML();
    EXPECT_EQ(canal.log.join("\n").toStdString(), "");
    EXPECT_TRUE(textosCanal().contains("Arquivos gerados com sucesso!"));
    const QByteArray parte2 = ArquivoCom(pastaSaida(), "CONTAS-CORRENTES_A.XML_Parte2");
    ASSERT_FALSE(parte2.isEmpty());
    EXPECT_EQ(ValidaContraXSD(parte2, "bindings/xsd/contascorrentes.xsd"), QString());
}

// The whole document of January and then of February: every kind has its builder, February's openings
// agree with January's stored rows, the revenue module with the journal; both runs end in success.
TEST_F(RodadaCompleta, WholeDocumentsOfJanuaryAndFebruary) {
    TContasCorrentes::Registra(FasesMensais());
    ASSERT_EQ(TContasCorrentes::RegistrosAusentes(0), QStringList{});
    executa(
        "INSERT INTO DESCRITOR (PK_DESCRITOR, ENTIDADE_QORN, MES, EXERC, TIPO) VALUES (-1, 1, '14', 2023, "
        "'CORRENTE')");
    // January's openings are not compared with the previous exercise.
    executa("UPDATE CADCLI SET CONSIDERA_ANOANT = 'N'");
    for (bool& parte : canal.partes)
        parte = true;
    struct Mes {
        int mes;
        const char* nome;
        const char* trava;
    };
    for (const Mes& m : {Mes{1, "JANEIRO", "31.01.2024"}, Mes{2, "FEVEREIRO", "29.02.2024"}}) {
        SCOPED_TRACE(m.nome);
        canal.log.clear();
        const auto sucessos = textosCanal().count("Arquivos gerados com sucesso!");
        escolhe(m.mes, m.nome);
        mensais->escolhas.contaContabil = false;
        mensais->GERA_ISOLADO = true;
        mensais->gravatabela = true;
        mensais->escolhas.contaCorrente = true;
        mensais->GerarXML();
        EXPECT_EQ(canal.log.join("\n").toStdString(), "");
        EXPECT_EQ(textosCanal().count("Arquivos gerados com sucesso!"), sucessos + 1);
        const QByteArray bytes = ArquivoCom(
            pastaSaida(),
            QString("_2024_%1_%2_CONTAS-CORRENTES_A.XML").arg(m.mes, 2, 10, QChar('0')).arg(m.nome));
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(ValidaContraXSD(bytes, "bindings/xsd/contascorrentes.xsd"), QString());
        for (const char* e : {"<DisponibilidadeFinanceira>", "<ArrecadacaoDiaria>", "<OrgaoConcessor>"})
            EXPECT_TRUE(bytes.contains(e)) << e;
        EXPECT_EQ(trava(1), m.trava);
        // "Log Arquivos": each kind's row counts the records of its element in the written file, the
        // elements at the records' depth (a record's child may bear another kind's name).
        QHash<QString, int> registros;
        {
            QXmlStreamReader xml(bytes);
            int profundidade = 0, nivel = -1;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement()) {
                    ++profundidade;
                    if (xml.name() == QLatin1String("DisponibilidadeFinanceira") && nivel < 0)
                        nivel = profundidade;
                    if (profundidade == nivel)
                        ++registros[xml.name().toString()];
                } else if (xml.isEndElement()) {
                    --profundidade;
                }
            }
        }
        int kinds = 0;
        for (int tag = 1; tag <= 38; ++tag) {
            const auto* r = ZELTRA_CONTASCORRENTES_2023_A::RegistroDaTag(tag);
            if (!r)
                continue;
            const QString legenda = QString::fromUtf8(r->legenda);
            const auto linha = std::find_if(canal.linhas.begin(), canal.linhas.end(),
                                            [&](const TLinhaLista& l) { return l.descricao == legenda; });
            ASSERT_NE(linha, canal.linhas.end()) << legenda.toStdString();
            const int noArquivo = registros.value(QString::fromLatin1(r->elemento));
            EXPECT_EQ(linha->registros, QString::number(noArquivo)) << legenda.toStdString();
            kinds += noArquivo > 0;
        }
        EXPECT_GE(kinds, 3);
    }
}

// March's third part on its own: commitment reinforcement and cancellation, the schedule, due dates and
// payables inscriptions in a valid file, and a run that ends in success; April's postings without a
// commitment number are reported and keep the run from success.
TEST_F(RodadaCompleta, MarchThirdPartAndAprilsPostingsWithoutCommitment) {
    TContasCorrentes::Registra(FasesMensais());
    executa(
        "INSERT INTO DESCRITOR (PK_DESCRITOR, ENTIDADE_QORN, MES, EXERC, TIPO) VALUES (-1, 1, '14', 2023, "
        "'CORRENTE')");
    for (bool& parte : canal.partes)
        parte = false;
    canal.partes[2] = true;
    escolhe(3, "MARÇO");
    mensais->escolhas.contaContabil = false;
    mensais->GERA_ISOLADO = true;
    mensais->gravatabela = true;
    mensais->escolhas.contaCorrente = true;
    mensais->GerarXML();
    EXPECT_EQ(canal.log.join("\n").toStdString(), "");
    EXPECT_TRUE(textosCanal().contains("Arquivos gerados com sucesso!"));
    const QByteArray parte3 = ArquivoCom(pastaSaida(), "CONTAS-CORRENTES_A.XML_Parte3");
    ASSERT_FALSE(parte3.isEmpty());
    EXPECT_EQ(ValidaContraXSD(parte3, "bindings/xsd/contascorrentes.xsd"), QString());
    for (const char* e :
         {"<ReforcoEmpenho>", "<AnulacaoEmpenho>", "<CronogramaDesembolsoMensal>", "<VencimentoEmpenho>",
          "<InscricaoRPNaoProcessado>", "<Mes>5</Mes>", "<DataVencimento>2024-05-10</DataVencimento>"})
        EXPECT_TRUE(parte3.contains(e)) << e;

    // April: kinds 14 and 15 leave out their postings without a commitment number, each reported.
    executa("UPDATE TABEMPRESA SET TRAVA = '2024-04-30' WHERE EMPRESA = 1");
    canal.log.clear();
    const auto sucessos = textosCanal().count("Arquivos gerados com sucesso!");
    escolhe(4, "ABRIL");
    mensais->escolhas.contaContabil = false;
    mensais->GerarXML();
    EXPECT_EQ(canal.log.filter("LANÇAMENTOS SEM NÚMERO DE EMPENHO").size(), 2)
        << canal.log.join("\n").toStdString();
    EXPECT_EQ(textosCanal().count("Arquivos gerados com sucesso!"), sucessos);
}

// Boxes that name no single part leave the document unwritten: the run must not report success.
TEST_F(RodadaCompleta, PartBoxesThatNameNoPartAreAnErrorOfTheRun) {
    TContasCorrentes::Registra(FasesMensais());
    executa(
        "INSERT INTO DESCRITOR (PK_DESCRITOR, ENTIDADE_QORN, MES, EXERC, TIPO) VALUES (-1, 1, '14', 2023, "
        "'CORRENTE')");
    canal.partes[0] = canal.partes[2] = true;
    mensais->escolhas.contaCorrente = true;
    mensais->GerarXML();
    EXPECT_EQ(canal.log, QStringList{"Marcar apenas 1 parte por vez!"});
    EXPECT_FALSE(textosCanal().contains("Arquivos gerados com sucesso!"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DESCRITOR WHERE EXERC = 2024"), 0);
}

} // namespace
