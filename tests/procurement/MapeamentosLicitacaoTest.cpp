// The code mappings of the bidding queries, run on the database: trimmed, lower-cased text to the
// court's codes, with their defaults.
#include "procurement/TZELTRA_LicSQL.h"
#include "tests/procurement/FixtureLicitacao.h"

namespace {

class Mapeamentos : public FixtureLicitacao {
protected:
    // The base SetUp runs first, then the six tables are emptied so that rows left by other tests
    // cannot show up in the committee, index or appeal queries, and only then is process 1 created
    // through processo with the text 9/2024.
    void SetUp() override {
        FixtureLicitacao::SetUp();
        // The table names are fixed literals, so plain concatenation into the DELETE text is
        // enough here.
        for (const char* t :
             {"LICITCOMISS", "MEMBROS", "COMISSAO", "INDICESLIC", "RECURSO_INTERPOSICAO_LIC", "CADPRO_FINAL"})
            executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        processo(1, 1, QStringLiteral("9/2024"));
    }
    // The column of every row the query returns.
    QStringList valores(const TTextoConsulta& q, const QString& campo) {
        TConsulta c(dm->Conexao, q.sql);
        c.setParams(q.parametros);
        c.abre();
        QStringList l;
        for (; !c.eof(); c.proximo())
            l << (c.valor(campo).isNull() ? QStringLiteral("null") : c.valor(campo).toString());
        return l;
    }
};

TEST_F(Mapeamentos, TheProcessColumnsOfTheBiddingDocument) {
    struct Caso {
        const char* nome;
        const char* atribuicoes;
        const char* coluna;
        const char* esperado;
    };
    // Each case is compared against a one-element list, so sql_lic must return exactly one row for
    // process 1.
    const Caso casos[] = {
        {"no criterion is the unit price", "DISCR7 = NULL", "TipoLicitacao", "1"},
        {"criterion with blanks and capitals", "DISCR7 = ' Tecnica e Preco Global '", "TipoLicitacao", "2"},
        {"a criterion outside the list has none", "DISCR7 = 'MENOR PREÇO POR ITEM'", "TipoLicitacao", "null"},
        {"small-enterprise benefit by default", "MICROEMPRESA = NULL", "BeneficioLei1232006", "3"},
        {"exclusive small-enterprise bidding", "MICROEMPRESA = '0'", "BeneficioLei1232006", "1"},
        {"an unknown benefit code", "MICROEMPRESA = '9'", "BeneficioLei1232006", "3"},
        {"not homologated nor awarded falls through", "HOUVE_HOM = 'N', HOUVE_ADJ = 'N'",
         "DescricaoSituacaoLicitacao", "Homologada"},
        {"awarded only", "HOUVE_HOM = 'N', HOUVE_ADJ = 'S'", "SituacaoLicitacao", "3"},
        {"homologated price registration", "REGISTROPRECO = 'S'", "SituacaoLicitacao", "10"},
        {"a lote without winner is partial", "REGISTROPRECO = 'N'", "SituacaoLicitacao", "7"},
        {"annulled", "COMP = '4'", "SituacaoLicitacao", "6"},
        {"revoked", "COMP = '7'", "DescricaoSituacaoLicitacao", "Revogada"},
        {"the situation name", "COMP = '6'", "SITUACAO", "FRACASSADA"},
        {"the bidding year falls back to the year", "ANOMOD = NULL", "AnoLicitacao", "2024"},
        {"phases inverted by default", "LEI_INVERTFASESTCE = NULL", "Lei13121", "N"},
    };
    // The cases run one after another on the same row, and columns outside the reset, such as
    // DISCR7 or MICROEMPRESA, keep the value of the last case that set them.
    for (const Caso& c : casos) {
        // Resets the columns that the situation cases depend on, so that an earlier case such as
        // COMP = '4' or REGISTROPRECO = 'S' cannot decide a later case's result.
        executa(QStringLiteral("UPDATE CADLIC SET CARONA = 'N', ANOMOD = 2024, COMP = '3', HOUVE_HOM = NULL, "
                               "HOUVE_ADJ = NULL, REGISTROPRECO = NULL WHERE NUMLIC = 1"));
        // The assignments are fixed literals from the case table, spliced into the UPDATE after
        // the reset.
        executa(QStringLiteral("UPDATE CADLIC SET ") + QString::fromUtf8(c.atribuicoes) +
                QStringLiteral(" WHERE NUMLIC = 1"));
        EXPECT_EQ(valores(TZELTRA_LicSQL::sql_lic(kTipoLicRegistroPrecoNao, "1"), QLatin1String(c.coluna)),
                  QStringList({QString::fromUtf8(c.esperado)}))
            << c.nome;
    }
}

TEST_F(Mapeamentos, CommitteeIndicesAndAppeals) {
    // TIPO is stored with blanks around it and still yields TipoComissaoLicitacao 3 on every
    // member row.
    executa("INSERT INTO COMISSAO (CODCOMISS, PORTARIA, TIPO) VALUES (7, '3', ' S ')");
    // The expected lists trace each member: ' Presidente' with 'Emprego temporário' gives 1 and 4,
    // 'secretário' with NULL gives 2 and 6, and 'Secretario' with 'OUTRA' gives 7 and 6, so an
    // accent changes the mapping while case and blanks do not.
    for (const char* m : {"(7, 1, ' Presidente', 'Emprego temporário')", "(7, 2, 'secretário', NULL)",
                          "(7, 3, 'Secretario', 'OUTRA')"})
        executa(QStringLiteral("INSERT INTO MEMBROS (CODCOMISS, CODIGO, CARGO, CARGOTP) VALUES ") +
                QString::fromUtf8(m));
    // The whole committee, and one member named a second time: the union keeps each row once.
    executa("INSERT INTO LICITCOMISS (ID, NUMLIC, CODCOMISS, CODIGO) VALUES (1, 1, 7, NULL)");
    executa("INSERT INTO LICITCOMISS (ID, NUMLIC, CODCOMISS, CODIGO) VALUES (2, 1, 7, 1)");
    const TTextoConsulta membros = TZELTRA_LicSQL::sql_membrosComissaoLic("1");
    // Three rows, not four: member 1 is linked both through the whole committee and by name, yet
    // it appears once.
    EXPECT_EQ(valores(membros, "AtribuicaoIntegrante"), QStringList({"1", "2", "7"}));
    EXPECT_EQ(valores(membros, "NaturezaCargoOcupado"), QStringList({"4", "6", "6"}));
    EXPECT_EQ(valores(membros, "TipoComissaoLicitacao"), QStringList({"3", "3", "3"}));
    EXPECT_EQ(valores(TZELTRA_LicSQL::sql_portariaComissaoLic("1"), "NumAtoDesignacao"), QStringList({"3"}));

    // The index types are ' Liquidez Seca', NULL and 'Capital social mínimo', which map to 3, 8
    // and 7 in that order.
    executa("INSERT INTO INDICESLIC (NUMLIC, CODINDICE, TPINDICE) VALUES (1, 1, ' Liquidez Seca')");
    executa("INSERT INTO INDICESLIC (NUMLIC, CODINDICE, TPINDICE) VALUES (1, 2, NULL)");
    executa(QString::fromUtf8(
        "INSERT INTO INDICESLIC (NUMLIC, CODINDICE, TPINDICE) VALUES (1, 3, 'Capital social mínimo')"));
    EXPECT_EQ(valores(TZELTRA_LicSQL::sql_indicesEconomicosLic("1"), "IndiceEconomicoTipo"),
              QStringList({"3", "8", "7"}));

    // Both appeals of session 1 are sent: 'Provido parcialmente' maps to 3, and the NULL result
    // comes back as empty text.
    executa("INSERT INTO RECURSO_INTERPOSICAO_LIC (NUMLIC, SESSAO, COD_RECURSO, RESULTADO) VALUES (1, 1, 1, "
            "'Provido parcialmente')");
    executa("INSERT INTO RECURSO_INTERPOSICAO_LIC (NUMLIC, SESSAO, COD_RECURSO, RESULTADO) VALUES (1, 1, 2, "
            "NULL)");
    // An appeal of an earlier session is not sent.
    executa("INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (1, 0)");
    executa("INSERT INTO RECURSO_INTERPOSICAO_LIC (NUMLIC, SESSAO, COD_RECURSO, RESULTADO) VALUES (1, 0, 3, "
            "'provido')");
    // The second value is "" and not "null", so the query turns a NULL result into empty text; the
    // session-0 appeal 'provido' is absent.
    EXPECT_EQ(valores(TZELTRA_LicSQL::sql_recursosLic("1"), "RecursoResultado"), QStringList({"3", ""}));
}

// Both keys arrive as text and must go to the query as bound parameters, not as part of the SQL
// text.
TEST_F(Mapeamentos, TheBidderKeysAreBound) {
    const TTextoConsulta q = TZELTRA_LicSQL::sql_classFinalFor(" 12 ", "7' OR '1'='1");
    // " 12 " is trimmed and bound as the number 12.
    EXPECT_EQ(q.parametros.value("NUMLIC").toLongLong(), 12);
    EXPECT_EQ(q.parametros.value("CODIF").toLongLong(), 0);
    EXPECT_FALSE(q.sql.contains("OR '1'='1"));
}

} // namespace
