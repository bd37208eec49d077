// Bidders of a process: the invitation rules, document checks and the results by lote, through the
// bidding-process document; an adhesion with participants lists its bidders.
#include "procurement/GeradoresLicitacao.h"
#include "tests/procurement/FixtureLicitacao.h"
#include <QDir>
#include <QFile>

namespace {

class Licitantes : public FixtureLicitacao {
protected:
    // Process 1 ("9/2024") of `modalidade` with the statements of `sql`; the file's text when saved.
    QString gera(const QString& sql, int codmod = 6, TGeradorLicitacao gerador = &GERA_XML_LIC_REG_NAO1,
                 const char* esquema = "ZELTRA4_LIC_REG_NAO1_2023_A") {
        for (const char* t :
             {"PROLICS", "CADPRO_FINAL", "CADPRO_PROPOSTA", "CADPRO_LANCE", "DESFOR_SOCIOS", "DESFOR_ADMIN",
              "LICITCOMISS", "CADPRO_ATESTADODESEMP", "INDICESLIC", "RECURSO_INTERPOSICAO_LIC",
              "CADPRO_STATUS", "CADLIC_SESSAO", "CADPROLIC", "CADLICITACAO", "CADLIC"})
            executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        processo(1, 1, QStringLiteral("9/2024"));
        if (codmod > 0)
            executa("UPDATE CADLIC SET CARONA = 'N', CODMOD = :M, ANOMOD = 2024 WHERE NUMLIC = 1",
                    {{"M", codmod}});
        executa("UPDATE DESFOR SET CODTIP = '01', ZELTRA_NUMERO = '32165498000102', NOMEFOR = 'PAPELARIA' "
                "WHERE CODIF = 1");
        executa("UPDATE DESFOR SET CODTIP = '02', ZELTRA_NUMERO = '12345678909', NOMEFOR = 'JOSE' WHERE "
                "CODIF = 2");
        for (const QString& s : sql.split(';', Qt::SkipEmptyParts))
            executa(s);
        canal.log.clear();
        TParametrosGeracao p;
        p.Municipio = "4321";
        p.CodigoEntidade = 101;
        p.Pasta = saida.path();
        p.Esquema = QLatin1String(esquema);
        p.Empresa = "1";
        TGeracaoLicitacao g(*dm, canal);
        gerador(g, p);
        QDir pasta(saida.path());
        const QStringList arquivos = pasta.entryList(QDir::Files);
        if (arquivos.isEmpty())
            return {};
        QFile f(pasta.filePath(arquivos.first()));
        f.open(QIODevice::ReadOnly);
        const QString texto = QString::fromLatin1(f.readAll()).remove('\r');
        f.close();
        pasta.remove(arquivos.first());
        return texto;
    }
    // The error lines about suppliers only: the fixture's process leaves other fields of this document empty.
    QStringList linhasFornecedor() const {
        QStringList l;
        for (const QString& s : canal.log)
            if (s.contains(QStringLiteral("fornecedor com código")))
                l << s;
        return l;
    }
};

QString Licitante(int codif, const char* status, const char* identificacao) {
    return QStringLiteral(
               "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, IDENTIFIC) VALUES (1, 1, %1, '%2', %3);")
        .arg(codif)
        .arg(QLatin1String(status), QString::fromUtf8(identificacao));
}
QString Vencedor(int codif) {
    return QStringLiteral("INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, VAUNF, STATUS, SUBEM) "
                          "VALUES (1, 1, %1, 1, 1234567.891, 'C', 1);")
        .arg(codif);
}

TEST_F(Licitantes, InvitationRulesDecideWhichChecksApply) {
    const QString socios =
        QString::fromUtf8("Licitação: Informe os sócios do fornecedor com código \"1\" para o "
                          "Processo Licitatório: 9/2024");
    const QString admin =
        QString::fromUtf8("Licitação: Informe os administradores do fornecedor com código \"1\" para "
                          "o Processo Licitatório: 9/2024");
    const QString identificacao = QString::fromUtf8("Licitação: Informe a Identificação do Proponente / "
                                                    "Fornecedor para a Modalidade Convite, fornecedor com "
                                                    "código \"1\" do Processo Licitatório: 9/2024");
    struct Caso {
        const char* nome;
        int codmod;
        QString sql;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"invited, not taking part: no partners asked",
         6,
         Licitante(1, "A", "'Convidado e não participante'") + Vencedor(1),
         {}},
        {"invited and taking part: partners and administrator asked",
         6,
         Licitante(1, "A", "' CONVIDADO E PARTICIPANTE '") + Vencedor(1),
         {socios, admin}},
        {"no identification: 0 and its line", 6, Licitante(1, "A", "NULL"), {identificacao}},
        {"a competition asks any winner for partners",
         4,
         Licitante(1, "A", "NULL") + Vencedor(1),
         {socios, admin}},
        {"a competition's loser is asked nothing", 4, Licitante(1, "A", "NULL"), {}},
        {"partners and administrator given",
         4,
         Licitante(1, "A", "NULL") + Vencedor(1) +
             "INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO) VALUES (1, 2);"
             "INSERT INTO DESFOR_ADMIN (CODIF, CODIF_ADMIN) VALUES (1, 2)",
         {}},
        {"a supplier neither company nor person nor foreign",
         4,
         Licitante(1, "A", "NULL") + "UPDATE DESFOR SET CODTIP = '03', ESTRANGEIRO = 'N' WHERE CODIF = 1",
         {QString::fromUtf8(
             "Licitação: Rever o cadastro do fornecedor com código \"1\", não se enquadra nos tipos: "
             "\"CNPJ\", \"CPF\" ou \"Documento Estrangeiro\" para o Processo Licitatório: 9/2024")}},
        {"a foreign supplier without its document",
         4,
         Licitante(1, "A", "NULL") +
             "UPDATE DESFOR SET CODTIP = '03', ESTRANGEIRO = 'S', ESTRANGEIRO_DOC = ' ' WHERE CODIF = 1",
         {QString::fromUtf8("Licitação: Rever o cadastro do fornecedor com código \"1\", não informado o "
                            "\"Documento Estrangeiro\" para o Processo Licitatório: 9/2024")}},
        {"a bidder without any lote",
         4,
         Licitante(1, "A", "NULL") + "DELETE FROM CADPRO_STATUS WHERE NUMLIC = 1",
         {QString::fromUtf8("Licitação: Lotes / itens não encontrados do fornecedor com código \"1\" para o "
                            "Processo Licitatório: 9/2024")}},
    };
    for (const Caso& c : casos) {
        gera(c.sql, c.codmod);
        EXPECT_EQ(linhasFornecedor(), c.linhas) << c.nome;
    }
}

TEST_F(Licitantes, AnAdhesionWithParticipantsListsItsBiddersAndTheirResults) {
    const QString motivo = QString(250, QLatin1Char('x'));
    const QString xml =
        gera("UPDATE CADLIC SET POSSUI_PARTICIPANTES_TCE = 'S' WHERE NUMLIC = 1;" +
                 Licitante(1, "A", "NULL") + Vencedor(1) + Licitante(2, "A", "NULL") +
                 "INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, VAUN1, STATUSFOR, MOTIVO) "
                 "VALUES (1, 1, 2, 1, 1234.5, 'H', '" +
                 motivo +
                 "');"
                 "INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO) VALUES (1, 2);"
                 "INSERT INTO DESFOR_ADMIN (CODIF, CODIF_ADMIN) VALUES (1, 2)",
             0, &GERA_XML_LIC_REG_SIM, "ZELTRA4_LIC_REG_SIM_2023_A");
    ASSERT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    // The person bids first; the loser's reason is cut to 200 characters; no thousands separator.
    const auto pos = [&](const char* s) { return xml.indexOf(QLatin1String(s)); };
    ASSERT_GE(pos("<ns1:CPF>12345678909</ns1:CPF>"), 0) << xml.toStdString();
    EXPECT_LT(pos("<ns1:Nome>JOSE</ns1:Nome>"), pos("<ns1:RazaoSocial>PAPELARIA</ns1:RazaoSocial>"));
    EXPECT_TRUE(xml.contains("<ns1:MotivoDesab_Desclass>" + QString(200, QLatin1Char('x')) +
                             "</ns1:MotivoDesab_Desclass>"));
    EXPECT_TRUE(xml.contains("<ns1:ValorProposta>1234.50</ns1:ValorProposta>"));
    EXPECT_TRUE(xml.contains("<ns1:ValorProposta>1234567.89</ns1:ValorProposta>"));
    EXPECT_TRUE(xml.contains("<ns1:LicitanteAdministrador>12345678909</ns1:LicitanteAdministrador>"));
    EXPECT_EQ(xml.count("<ns1:ResultadoHabilitacao>2</ns1:ResultadoHabilitacao>"), 1);
}

} // namespace
