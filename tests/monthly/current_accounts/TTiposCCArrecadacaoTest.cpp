// Daily revenue collection: the demo's collections day by day, journal values to staged columns and
// elements, the revenue-code check, the revenue module's cross-check to the cent and a bad journal value.
#include "monthly/current_accounts/TTiposRegistroCC.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/monthly/current_accounts/FixtureContasCorrentes.h"

namespace {

const QString kErro = QString::fromUtf8("(18)ARRECADAÇÃODIARIA - ERRO: ");

class TiposCCArrecadacao : public FixtureContasCorrentes {
protected:
    void SetUp() override {
        FixtureContasCorrentes::SetUp();
        executa(
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ESPECIFIC, DETALHA_14, INVERTE_SALDO) VALUES "
            "('621200118', 'RECEITA REALIZADA DE TESTE', 'A', 'C', '(18)', 'N', 'N')");
    }
    // A collection on the fixture's account, also a revenue account of the cross-check, and the same
    // collection in the revenue module unless noModulo is false.
    void lancamento(double credito, const QVariantMap& outros, const QString& data = "2024-02-15",
                    bool noModulo = true) {
        if (noModulo)
            executa("INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (:P, 1, :D, :V)",
                    {{"P", ++receitas}, {"D", QDate::fromString(data, Qt::ISODate)}, {"V", credito}});
        QVariantMap p{{"CODRE", "1112500100"},
                      {"FONGRUPO", "1"},
                      {"VINGRUPO", "110"},
                      {"VINCODIGO_DET", "0000"},
                      {"DATA_XML", QDate::fromString(data, Qt::ISODate)}};
        for (auto it = outros.cbegin(); it != outros.cend(); ++it)
            p.insert(it.key(), it.value());
        QStringList nomes{"SEQUENCIA", "UG", "DATAE", "IE", "BALCO", "DEBIT", "CREDI"};
        QStringList marcas{"-1", "1", ":DATAE", "4", "'621200118'", "0", ":CREDI"};
        for (auto it = p.cbegin(); it != p.cend(); ++it) {
            nomes << it.key();
            marcas << ":" + it.key();
        }
        p.insert("DATAE", QDate::fromString(data, Qt::ISODate));
        p.insert("CREDI", credito);
        executa("INSERT INTO CONDIA_TCE (" + nomes.join(',') + ") VALUES (" + marcas.join(',') + ")", p);
    }
    QString documento(int mes, bool verificaSaldo = false, bool valida = true) {
        rodada(mes);
        mensais->verificasaldo = verificaSaldo;
        periodo = TPeriodoContasCorrentes::Monta(mes, 2024, {}, "1", mensais->CODZELTRA, false);
        using namespace ZELTRA_CONTASCORRENTES_2023_A;
        auto* raiz = AbreDocumentoMensal<TXMLCCDetalheMovimentoMensal_t>(
            doc, TDocumentoMensal::ContasCorrentes, "ZELTRA_CONTASCORRENTES_2024_A");
        raiz->AddChild("Descritor");
        TXMLCCDescritorContabil_t_gen* d = raiz->Descritor();
        d->SetAnoExercicio("2024");
        d->SetTipoDocumento("BALANCETE-ISOLADO-CONTA-CORRENTE");
        d->SetEntidade(mensais->CODZELTRA.toInt());
        d->SetMunicipio("4321");
        d->SetDataCriacaoXML("2024-04-05");
        d->SetMesExercicio(mes);
        TConstrutorRegistroCC(*mensais, periodo, *raiz->ContasCorrentes()->Add(), erroTag)
            .Executa(*TTiposRegistroCC::PorTag(18));
        const QString xml = doc->Texto();
        if (valida) {
            EXPECT_EQ(ValidaContraXSD(xml.toUtf8(), "bindings/xsd/contascorrentes.xsd").toStdString(), "");
        }
        return xml;
    }
    // The staged rows of one account in February.
    std::string linhas(const QString& colunas, const QString& conta = "621200118",
                       const QString& mes = "02") {
        return linhasTabela("ADP_CCR_ARRECADACAODIARIA", colunas + ", CONTACONTABIL", mes)
            .filter("|" + conta)
            .join(";")
            .replace("|" + conta, "")
            .toStdString();
    }
    QStringList bloco() const { return canal.log.filter("TOTAL ORÇAMENTÁRIO DE RECEITAS"); }
    int receitas = 100;
};

// The demo's collections of each month are one current account per day, and the revenue module agrees
// with the journal: no line, the row finished, March's openings compared with the stored months.
TEST_F(TiposCCArrecadacao, DemoCollectionsDayByDay) {
    const char* const esperadas[] = {"1112500100|01|1100000|2024-01-10|0.00|C|489284.67|0.00|489284.67|C;"
                                     "1112500100|01|1100000|2024-01-20|0.00|C|569829.29|0.00|569829.29|C",
                                     "1112500100|01|1100000|2024-02-10|0.00|C|530880.95|0.00|530880.95|C;"
                                     "1112500100|01|1100000|2024-02-20|0.00|C|590538.62|0.00|590538.62|C",
                                     "1112500100|01|1100000|2024-03-10|0.00|C|622412.04|0.00|622412.04|C;"
                                     "1112500100|01|1100000|2024-03-20|0.00|C|744732.65|0.00|744732.65|C"};
    for (int mes = 1; mes <= 3; ++mes) {
        SCOPED_TRACE(mes);
        canal.log.clear();
        const QString xml = documento(mes, true);
        EXPECT_EQ(canal.log.join("\n").toStdString(), "");
        EXPECT_EQ(canal.linhas.back().estado, eslConcluida);
        const QString mm = QString("%1").arg(mes, 2, 10, QChar('0'));
        EXPECT_EQ(linhas("CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, MESDIA, SALDOINICIAL, NATINICIAL, "
                         "MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL",
                         "621200101", mm),
                  esperadas[mes - 1]);
        EXPECT_EQ(xml.count("<ArrecadacaoDiaria>"), 2);
        EXPECT_TRUE(xml.contains(QString("<MesDia>2024-%1-10</MesDia>").arg(mm))) << xml.toStdString();
        EXPECT_TRUE(xml.contains("<ClassificacaoEconomicaReceita>1112500100</ClassificacaoEconomicaReceita>\n"
                                 "      <FonteRecursos>01</FonteRecursos>\n      "
                                 "<CodigoAplicacao>1100000</CodigoAplicacao>"))
            << xml.toStdString();
    }
}

// Journal values to the staged columns and the written elements.
TEST_F(TiposCCArrecadacao, JournalValuesToColumnsAndElements) {
    struct Caso {
        const char* nome;
        QVariantMap valores;
        const char* colunas; // FONTERECURSOS|CODIGOAPLICACAO|MESDIA of the staged row
        const char* elemento;
        const char* linha; // the row's line after the prefix, when there is one
    };
    const Caso casos[] = {
        {"source 1", {}, "01|1100000|2024-02-15", "<FonteRecursos>01</FonteRecursos>", nullptr},
        {"source 110",
         {{"FONGRUPO", "110"}},
         "110|1100000|2024-02-15",
         "<FonteRecursos>110</FonteRecursos>",
         nullptr},
        {"group 001 with any detail",
         {{"VINGRUPO", "001"}, {"VINCODIGO_DET", "1234"}},
         "01|1100000|2024-02-15",
         "<CodigoAplicacao>1100000</CodigoAplicacao>",
         nullptr},
        {"detail with blanks around",
         {{"VINGRUPO", "100"}, {"VINCODIGO_DET", " 0000 "}},
         "01|1000000|2024-02-15",
         "<CodigoAplicacao>1000000</CodigoAplicacao>",
         nullptr},
        {"blank source",
         {{"FONGRUPO", "  "}},
         "|1100000|2024-02-15",
         "<FonteRecursos/>",
         "CAMPO \"FONGRUPO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO"},
        {"no application code",
         {{"VINGRUPO", QVariant()}, {"VINCODIGO_DET", QVariant()}},
         "01||2024-02-15",
         "<FonteRecursos>01</FonteRecursos>\n      <MesDia>2024-02-15</MesDia>",
         "CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO"},
        {"no collection date",
         {{"DATA_XML", QVariant()}},
         "01|1100000|",
         "<MesDia/>",
         "CAMPO \"DATA_XML\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM CONDIA_TCE WHERE BALCO = '621200118'");
        lancamento(100, c.valores);
        canal.log.clear();
        // An item without an application code is one the schema refuses.
        const QString xml = documento(2, false, QString(c.nome) != "no application code");
        EXPECT_EQ(linhas("FONTERECURSOS, CODIGOAPLICACAO, MESDIA"), c.colunas);
        EXPECT_TRUE(xml.contains(c.elemento) ||
                    xml.contains(QString(c.elemento)
                                     .replace("<FonteRecursos/>", "<FonteRecursos></FonteRecursos>")
                                     .replace("<MesDia/>", "<MesDia></MesDia>")))
            << xml.toStdString();
        // The demo's two collections of February besides the fixture's.
        EXPECT_EQ(xml.count("<CodigoAplicacao>"), QString(c.nome) == "no application code" ? 2 : 3);
        if (c.linha) {
            EXPECT_EQ(canal.log.count(kErro + QString::fromUtf8(c.linha)), 1)
                << canal.log.join("\n").toStdString();
        }
        // Group 001 is refused by the court's tables; it is stored as 1100000 all the same.
        EXPECT_EQ(canal.log.filter("VINCULO 001").isEmpty(), QString(c.nome) != "group 001 with any detail");
    }
}

// Collections of the same revenue, source and account on two days are two current accounts; a posting
// without a collection date is listed with its lines, and the listing goes on.
TEST_F(TiposCCArrecadacao, TwoDaysAndTheMissingFieldListing) {
    lancamento(100, {}, "2024-02-12");
    lancamento(50, {}, "2024-02-13");
    lancamento(7, {{"DATA_XML", QVariant()}, {"FONGRUPO", QVariant()}});
    documento(2, false);
    // A null sorts first.
    EXPECT_EQ(linhas("MESDIA, SALDOFINAL"), "|7.00;2024-02-12|100.00;2024-02-13|50.00");
    const QStringList listagem{
        "ERRO TAG: (18)ARRECADACAODIARIA",
        QString::fromUtf8("**Campo Fonte de Recurso (FONGRUPO) não pode ser vazio"),
        QString::fromUtf8("**Campo Data da Arrecadação (DATA_XML) não pode ser vazio")};
    for (const QString& linha : listagem)
        EXPECT_EQ(canal.log.count(linha), 1) << linha.toStdString() << "\n"
                                             << canal.log.join("\n").toStdString();
    EXPECT_LT(canal.log.indexOf(listagem[1]), canal.log.indexOf(listagem[2]));
}

// A revenue code the court's table does not hold is staged and written all the same, and reported.
TEST_F(TiposCCArrecadacao, RevenueCodeNotInTheCourtsTable) {
    lancamento(100, {{"CODRE", "9999999999"}});
    const QString xml = documento(2);
    EXPECT_EQ(linhas("CLASSIFICACAO"), "9999999999");
    EXPECT_TRUE(xml.contains("<ClassificacaoEconomicaReceita>9999999999</ClassificacaoEconomicaReceita>"));
    EXPECT_EQ(canal.log.count(kErro + QString::fromUtf8("MÓDULO CONTAS -  CODIGO DE RECEITA 9999999999 "
                                                        "INVÁLIDO PARA ZELTRA")),
              1)
        << canal.log.join("\n").toStdString();
    EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
}

// The revenue module against the journal: one cent off writes the block and ends the row in error, the
// items written; without staging the check still runs.
TEST_F(TiposCCArrecadacao, RevenueModuleToTheCent) {
    lancamento(0.01, {}, "2024-02-15", false);
    const QString xml = documento(2);
    EXPECT_EQ(xml.count("<ArrecadacaoDiaria>"), 3);
    ASSERT_EQ(bloco().size(), 1) << canal.log.join("\n").toStdString();
    const int i = canal.log.indexOf(bloco().first());
    EXPECT_EQ(canal.log.mid(i + 1, 3), (QStringList{"MODULO CONTAS        =2,180,533.53",
                                                    "MÓDULO DIÁRIO-ZELTRA =2,180,533.54", QString(71, '-')}));
    EXPECT_EQ(canal.linhas.back().estado, eslFalhou);

    canal.log.clear();
    rodada(2);
    mensais->gravatabela = false;
    mensais->verificasaldo = false;
    periodo = TPeriodoContasCorrentes::Monta(2, 2024, {}, "1", mensais->CODZELTRA, false);
    using namespace ZELTRA_CONTASCORRENTES_2023_A;
    auto* raiz = AbreDocumentoMensal<TXMLCCDetalheMovimentoMensal_t>(doc, TDocumentoMensal::ContasCorrentes,
                                                                     "ZELTRA_CONTASCORRENTES_2024_A");
    TConstrutorRegistroCC(*mensais, periodo, *raiz->ContasCorrentes()->Add(), erroTag)
        .Executa(*TTiposRegistroCC::PorTag(18));
    EXPECT_EQ(bloco().size(), 1) << canal.log.join("\n").toStdString();
    EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
}

// Text where the journal should hold a number: one line naming column and value, the kind and the
// document go on with the other rows.
TEST_F(TiposCCArrecadacao, BadJournalValues) {
    lancamento(100, {});
    lancamento(20, {{"FONGRUPO", "1A"}});
    lancamento(30, {{"VINGRUPO", "1X"}});
    const QString xml = documento(2);
    EXPECT_EQ(xml.count("<ArrecadacaoDiaria>"), 5);
    EXPECT_EQ(canal.log.filter("CAMPO \"FONGRUPO\" DO DIÁRIO COM VALOR NÃO NUMÉRICO \"1A\"").size(), 1)
        << canal.log.join("\n").toStdString();
    EXPECT_EQ(canal.log.filter("CAMPO \"VINGRUPO\" DO DIÁRIO COM VALOR NÃO NUMÉRICO \"1X\"").size(), 1)
        << canal.log.join("\n").toStdString();
    EXPECT_EQ(linhas("FONTERECURSOS, CODIGOAPLICACAO, SALDOFINAL"),
              "01|1100000|100.00;|1100000|20.00;01|1X0000|30.00");
    EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
}

} // namespace
