// Pre-commitments and the appropriation used on small fixtures: journal values to staged columns and
// elements, the kept all-zero pre-commitment, January's line about the opening posting, and a bad value.
#include "monthly/current_accounts/TTiposRegistroCC.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/monthly/current_accounts/FixtureContasCorrentes.h"

namespace {

class TiposCCDotacao : public FixtureContasCorrentes {
protected:
    void SetUp() override {
        FixtureContasCorrentes::SetUp();
        for (const char* conta : {"522920126", "622920127"})
            executa("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ESPECIFIC, DETALHA_14, INVERTE_SALDO) "
                    "VALUES (:B, 'CONTA DE TESTE', 'A', :DC, :E, 'N', 'N')",
                    {{"B", conta}, {"DC", "D"}, {"E", QString("(%1)").arg(QString(conta).right(2))}});
    }
    void lancamento(int tag, double debito, double credito, const QVariantMap& outros,
                    const QString& data = "2024-02-15") {
        QVariantMap p{{"CODLO", "020201"},
                      {"CDFUNCAO", "04"},
                      {"CDSUBFUNCAO", "122"},
                      {"CDPROGRAMA", "0001"},
                      {"CDPROJATIV", "2001"},
                      {"CDCATEC", "3.3.90.30.00"},
                      {"FONGRUPO", "1"},
                      {"VINGRUPO", "110"},
                      {"VINCODIGO_DET", "0000"},
                      {"PROCESSO", "77/2024"},
                      {"DATA_XML", QDate(2024, 1, 10)}};
        for (auto it = outros.cbegin(); it != outros.cend(); ++it)
            p.insert(it.key(), it.value());
        QStringList nomes{"SEQUENCIA", "UG", "DATAE", "IE", "BALCO", "DEBIT", "CREDI"};
        QStringList marcas{"-1", "1", ":DATAE", "4", ":BALCO", ":DEBIT", ":CREDI"};
        for (auto it = p.cbegin(); it != p.cend(); ++it) {
            nomes << it.key();
            marcas << ":" + it.key();
        }
        p.insert("DATAE", QDate::fromString(data, Qt::ISODate));
        p.insert("BALCO", tag == 26 ? "522920126" : "622920127");
        p.insert("DEBIT", debito);
        p.insert("CREDI", credito);
        executa("INSERT INTO CONDIA_TCE (" + nomes.join(',') + ") VALUES (" + marcas.join(',') + ")", p);
    }
    // The staged rows of the fixture's accounts (the demo tags accounts of these kinds too).
    std::string linhas(int tag, const QString& colunas) {
        return linhasTabela(tag == 26 ? "ADP_CCR_PREEMPENHO" : "ADP_CCR_DOTACAOUTILIZADA",
                            colunas + ", CONTACONTABIL", "02")
            .filter(tag == 26 ? "|522920126" : "|622920127")
            .join(";")
            .replace(tag == 26 ? "|522920126" : "|622920127", "")
            .toStdString();
    }
    QString documento(int tag, int mes, bool valida = true) {
        rodada(mes);
        mensais->verificasaldo = false;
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
            .Executa(*TTiposRegistroCC::PorTag(tag));
        const QString xml = doc->Texto();
        if (valida) {
            EXPECT_EQ(ValidaContraXSD(xml.toUtf8(), "bindings/xsd/contascorrentes.xsd").toStdString(), "");
        }
        return xml;
    }
};

// Journal values to the staged columns and the written elements, in both kinds.
TEST_F(TiposCCDotacao, JournalValuesToColumnsAndElements) {
    struct Caso {
        const char* nome;
        QVariantMap valores;
        const char* colunas; // CLASSIFICACAO|FONTERECURSOS|CODIGOAPLICACAO of the staged row
        const char* elemento;
    };
    const Caso casos[] = {
        {"source 1, dotted classification", {}, "33903000|01|1100000", "<FonteRecursos>01</FonteRecursos>"},
        {"source 110", {{"FONGRUPO", "110"}}, "33903000|110|1100000", "<FonteRecursos>110</FonteRecursos>"},
        {"group 001 with any detail",
         {{"VINGRUPO", "001"}, {"VINCODIGO_DET", "1234"}},
         "33903000|01|1100000",
         "<CodigoAplicacao>1100000</CodigoAplicacao>"},
        {"detail with blanks around",
         {{"VINCODIGO_DET", " 0000 "}},
         "33903000|01|1100000",
         "<CodigoAplicacao>1100000</CodigoAplicacao>"},
    };
    for (int tag : {26, 27})
        for (const Caso& c : casos) {
            SCOPED_TRACE(QString("%1 %2").arg(tag).arg(c.nome).toStdString());
            executa("DELETE FROM CONDIA_TCE");
            lancamento(tag, 100, 0, c.valores);
            canal.log.clear();
            const QString xml = documento(tag, 2);
            // Group 001 is refused by the court's tables of the demo; it is stored as 1100000 all the same.
            if (QString(c.nome).startsWith("group 001"))
                EXPECT_EQ(canal.log.filter("VINCULO 001").size(), canal.log.size());
            else
                EXPECT_EQ(canal.log.join("\n").toStdString(), "");
            EXPECT_EQ(linhas(tag, "CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO"), c.colunas);
            EXPECT_TRUE(xml.contains(c.elemento)) << xml.toStdString();
        }
}

// The agreement type: none is "00" in both the table and the item; 5 is stored "05" and written "5".
TEST_F(TiposCCDotacao, AgreementType) {
    lancamento(27, 100, 0, {});
    lancamento(27, 40, 0, {{"CONVENIO_TIPO", "5"}});
    const QString xml = documento(27, 2);
    EXPECT_EQ(linhas(27, "TIPOCONVENIO, SALDOFINAL"), "00|100.00;05|40.00");
    EXPECT_TRUE(xml.contains("<TipoConvenio>00</TipoConvenio>"));
    EXPECT_TRUE(xml.contains("<TipoConvenio>5</TipoConvenio>"));
    EXPECT_TRUE(xml.contains("<ClassificacaoDespesa>33903000</ClassificacaoDespesa>"));
}

// A pre-commitment whose four amounts are zero stays and is written; the appropriation used purges it.
TEST_F(TiposCCDotacao, AllZeroPreCommitmentKept) {
    for (int tag : {26, 27}) {
        SCOPED_TRACE(tag);
        lancamento(tag, 0, 0, {{"PROCESSO", "0/0"}});
        const QString xml = documento(tag, 2);
        const QString tabela = tag == 26 ? "ADP_CCR_PREEMPENHO" : "ADP_CCR_DOTACAOUTILIZADA";
        EXPECT_EQ(linhas(tag, "SALDOFINAL"), tag == 26 ? "0.00" : "");
        EXPECT_EQ(xml.contains("<PreEmpenho>"), tag == 26);
        if (tag == 26) {
            EXPECT_TRUE(xml.contains("<NumeroProcessoNoOrgao>0/0</NumeroProcessoNoOrgao>\n      "
                                     "<DataEmissao>2024-01-10</DataEmissao>"))
                << xml.toStdString();
        }
    }
}

// January without an application code: the "E/OU" line and the request to redo the opening posting,
// which carries a carriage return; later months write only the first.
TEST_F(TiposCCDotacao, JanuaryAsksToRedoTheOpening) {
    const QString erro = QString::fromUtf8("(27)DOTAÇÃOUTILIZADA - ERRO: CAMPO \"VINGRUPO\" E/OU "
                                           "\"VINCODIGO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO");
    const QString janeiro =
        QString::fromUtf8("DOTACAOUTILIZADA(27): CÓDIGO DE APLICAÇÃO NÃO PODE SER VAZIO!!!\r"
                          "EFETUE NOVAMENTE O LANÇAMENTO DE ABERTURA!!!");
    lancamento(27, 100, 0, {{"VINGRUPO", QVariant()}, {"VINCODIGO_DET", QVariant()}}, "2024-01-15");
    lancamento(27, 100, 0, {{"VINGRUPO", QVariant()}, {"VINCODIGO_DET", QVariant()}}, "2024-02-15");
    for (int mes : {1, 2}) {
        SCOPED_TRACE(mes);
        canal.log.clear();
        // An item without an application code is one the schema refuses: the run fails on the line above.
        const QString xml = documento(27, mes, false);
        EXPECT_TRUE(canal.log.contains(erro)) << canal.log.join("\n").toStdString();
        EXPECT_EQ(canal.log.contains(janeiro), mes == 1);
        EXPECT_TRUE(xml.contains("<ClassificacaoDespesa>33903000</ClassificacaoDespesa>\n      "
                                 "<FonteRecursos>01</FonteRecursos>\n      <TipoConvenio>"))
            << xml.toStdString();
    }
}

// Text where the journal should hold a number: one line naming column and value, the column empty, the
// document written; an unknown classification is reported with the process or with its dots.
TEST_F(TiposCCDotacao, BadValuesAndClassifications) {
    lancamento(26, 100, 0, {{"FONGRUPO", "X"}, {"CDCATEC", "9.9.99.99"}});
    lancamento(27, 100, 0, {{"CONVENIO_TIPO", "Z"}, {"CDCATEC", "9.9.99.99"}});
    for (int tag : {26, 27}) {
        SCOPED_TRACE(tag);
        canal.log.clear();
        const QString xml = documento(tag, 2);
        EXPECT_TRUE(xml.contains(tag == 26 ? "<PreEmpenho>" : "<DotacaoUtilizada>"));
        const QString coluna = tag == 26 ? "FONGRUPO" : "CONVENIO_TIPO";
        EXPECT_EQ(
            canal.log.filter(QString("CAMPO \"%1\" DO DIÁRIO COM VALOR NÃO NUMÉRICO").arg(coluna)).size(), 1)
            << canal.log.join("\n").toStdString();
        const QString classificacao =
            tag == 26 ? QString::fromUtf8(
                            "(26)PREEMPENHO - ERRO: MÓDULO CONTAS-EMPENHO->(77/2024) CATEGORIA->999999 "
                            "INVÁLIDA PARA ZELTRA OU NECESSÁRIO O DESDOBRO!)")
                      : QString::fromUtf8(
                            "(27)DOTAÇÃOUTILIZADA - ERRO: MÓDULO CONTAS->(9.9.99.99) CATEGORIA->999999 "
                            "INVÁLIDA PARA ZELTRA OU NECESSÁRIO O DESDOBRO!)");
        EXPECT_TRUE(canal.log.contains(classificacao)) << canal.log.join("\n").toStdString();
        EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
    }
}

} // namespace
