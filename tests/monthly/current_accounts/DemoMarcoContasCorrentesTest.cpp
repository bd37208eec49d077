// The demo city hall's March: each current-account kind of the budget, commitments and payables has items,
// its openings agree with the February the demo stores, and nothing reaches the error log; April carries
// the faults the kinds report.
#include "monthly/TFasesRodada.h"
#include "monthly/current_accounts/TContasCorrentes.h"
#include "monthly/current_accounts/TTiposRegistroCC.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/monthly/current_accounts/FixtureContasCorrentes.h"
#include <QFile>

namespace {

const TFormaCC kFormaDemo{true, true, false, true}; // the demo client's flags

class DemoMarco : public FixtureContasCorrentes {
protected:
    QByteArray arquivo(const QString& nome) {
        QFile f(saida.filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The month's rows of entity 1 in a staging table, without their keys.
    QStringList estagiadas(const QString& tabela, const QString& mes) {
        TConsulta q(dm->Conexao,
                    "SELECT * FROM " + tabela + " WHERE MES = :MES AND EXERC = '2024' AND ENTIDADE_QORN = 1");
        q.setParam("MES", mes);
        QStringList linhas;
        for (q.abre(); !q.eof(); q.proximo()) {
            QStringList v;
            for (size_t i = 0; i < q.campos().size(); ++i) {
                const QString& n = q.campos()[i].nome;
                if (!n.startsWith("PK_") && n != "CODIGO" && n != "DB")
                    v << n + "=" + q.valor(int(i)).toString();
            }
            linhas << v.join('|');
        }
        linhas.sort();
        return linhas;
    }
};

struct TipoDemo {
    const char* nome;
    int tag;
    const char* elemento;
};
const TipoDemo kTipos[] = {
    {"available funds", 1, "<DisponibilidadeFinanceira>"},
    {"bank domicile", 2, "<DomicilioBancario>"},
    {"creditors", 3, "<CredorFornecedor>"},
    {"revenue identifiers", 4, "<IdentificadorReceitas>"},
    {"revenue to collect", 5, "<ReceitaArrecadar>"},
    {"budget allocation", 7, "<DotacaoOrcamentaria>"},
    {"allocation changes", 8, "<AlteracaoDotacaoOrcamentaria>"},
    {"commitments issued", 9, "<EmissaoEmpenho>"},
    {"reinforcements", 10, "<ReforcoEmpenho>"},
    {"cancellations", 11, "<AnulacaoEmpenho>"},
    {"disbursement schedule", 12, "<CronogramaDesembolsoMensal>"},
    {"due dates", 14, "<VencimentoEmpenho>"},
    {"payables inscribed", 15, "<InscricaoRPNaoProcessado>"},
    {"payments", 16, "<PagamentoEmpenho>"},
    {"payables cancelled", 17, "<CancelamentoRP>"},
};

TEST_F(DemoMarco, EachKindHasItemsAndItsOpeningsAgreeWithFebruary) {
    for (const TipoDemo& c : kTipos) {
        SCOPED_TRACE(c.nome);
        canal.log.clear();
        const TTipoRegistroCC* tipo = TTiposRegistroCC::PorTag(c.tag, kFormaDemo);
        ASSERT_NE(tipo, nullptr);
        const QString xml = constroi(*tipo, 3);
        EXPECT_EQ(canal.log.join("\n").toStdString(), "");
        EXPECT_GT(xml.count(QString::fromLatin1(c.elemento)), 0);
        EXPECT_EQ(canal.linhas.back().estado, eslConcluida);
    }
}

// Runs of parts 1, 2 and 3 write a valid file and log nothing; part 4 holds the items of the kinds above
// beside the daily revenue.
TEST_F(DemoMarco, PartsOfMarch) {
    struct Caso {
        const char* nome;
        int parte;
        std::vector<int> tags;
        bool semLinhas;
    };
    const Caso casos[] = {
        {"part 1", 1, {1, 2, 3, 4, 5, 7, 8}, true},
        {"part 2", 2, {9}, true},
        {"part 3", 3, {10, 11, 12, 14, 15}, true},
        {"part 4", 4, {16, 17}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (bool& p : canal.partes)
            p = false;
        canal.partes[c.parte - 1] = true;
        canal.log.clear();
        rodada(3);
        TContasCorrentes(*mensais).contasCorrentes();
        if (c.semLinhas) {
            EXPECT_EQ(canal.log.join("\n").toStdString(), "");
        }
        const QByteArray bytes =
            arquivo(QString::fromUtf8("BALANCETE-ISOLADO_2024_03_Março_CONTAS-CORRENTES_A.XML_Parte") +
                    QString::number(c.parte));
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(ValidaContraXSD(bytes, "bindings/xsd/contascorrentes.xsd"), QString());
        for (int tag : c.tags)
            for (const TipoDemo& t : kTipos)
                if (t.tag == tag) {
                    EXPECT_TRUE(bytes.contains(t.elemento)) << t.elemento;
                }
    }
}

// The February the demo stores is the one a run of February stages.
TEST_F(DemoMarco, StoredFebruaryIsWhatFebruaryStages) {
    std::vector<std::pair<QString, QStringList>> guardadas;
    for (const TipoDemo& c : kTipos) {
        const QString tabela = TTiposRegistroCC::PorTag(c.tag, kFormaDemo)->tabela();
        guardadas.emplace_back(tabela, estagiadas(tabela, "02"));
    }
    rodada(2);
    TContasCorrentes(*mensais).contasCorrentes();
    for (const auto& [tabela, linhas] : guardadas) {
        SCOPED_TRACE(qPrintable(tabela));
        EXPECT_EQ(estagiadas(tabela, "02").join("\n").toStdString(), linhas.join("\n").toStdString());
    }
}

// April's faulty postings: a creditor without the document type, a change of allocation without the act's
// number; each is listed and reported, and the row is still staged.
TEST_F(DemoMarco, AprilReportsItsFaultyPostings) {
    struct Caso {
        const char* nome;
        int tag;
        std::vector<const char*> linhas;
    };
    const Caso casos[] = {
        {"creditor without type",
         3,
         {"**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio",
          "(3)CREDORFORNECEDOR - ERRO: CAMPO \"FORN_TIPO\" DO DIÁRIO NÃO PODE SER VAZIO"}},
        {"change without the act's number",
         8,
         {"**Campo Numero do Ato (NUMEROATO) não pode ser vazio",
          "(8)ALTERAÇÃODOTAÇÃOORÇAMENTÁRIA - ERRO: CAMPO \"NUMEROATO\" DO DIÁRIO RAZÃO NÃO PODE SER "
          "VAZIO!!!"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        canal.log.clear();
        const QString xml = constroi(*TTiposRegistroCC::PorTag(c.tag, kFormaDemo), 4, false);
        for (const char* l : c.linhas)
            EXPECT_TRUE(canal.log.contains(QString::fromUtf8(l))) << l << "\n"
                                                                  << canal.log.join("\n").toStdString();
        EXPECT_FALSE(xml.isEmpty());
    }
}

} // namespace
