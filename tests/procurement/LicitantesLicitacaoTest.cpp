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
        // Every call starts from empty process tables, so cases run in one loop do not see each
        // other's rows.
        for (const char* t :
             {"PROLICS", "CADPRO_FINAL", "CADPRO_PROPOSTA", "CADPRO_LANCE", "DESFOR_SOCIOS", "DESFOR_ADMIN",
              "LICITCOMISS", "CADPRO_ATESTADODESEMP", "INDICESLIC", "RECURSO_INTERPOSICAO_LIC",
              "CADPRO_STATUS", "CADLIC_SESSAO", "CADPROLIC", "CADLICITACAO", "CADLIC"})
            executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        processo(1, 1, QStringLiteral("9/2024"));
        // A codmod of zero or less keeps the fixture's modality, which the adhesion tests use.
        if (codmod > 0)
            executa("UPDATE CADLIC SET CARONA = 'N', CODMOD = :M, ANOMOD = 2024 WHERE NUMLIC = 1",
                    {{"M", codmod}});
        // Supplier 1 is given kind 01 with a CNPJ and supplier 2 kind 02 with a CPF; the cases
        // rely on these two.
        executa("UPDATE DESFOR SET CODTIP = '01', ZELTRA_NUMERO = '32165498000102', NOMEFOR = 'PAPELARIA' "
                "WHERE CODIF = 1");
        executa("UPDATE DESFOR SET CODTIP = '02', ZELTRA_NUMERO = '12345678909', NOMEFOR = 'JOSE' WHERE "
                "CODIF = 2");
        // Statements are split on ';', so a case's SQL must not hold a semicolon inside a literal.
        for (const QString& s : sql.split(';', Qt::SkipEmptyParts))
            executa(s);
        // Setup messages are dropped here so the log holds only what the generator reports.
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
        // The file is deleted after reading, so the next call in the same test never picks up a
        // stale file.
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

// identificacao is pasted into the SQL as given, so callers pass a quoted literal or NULL.
QString Licitante(int codif, const char* status, const char* identificacao) {
    return QStringLiteral(
               "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, IDENTIFIC) VALUES (1, 1, %1, '%2', %3);")
        .arg(codif)
        .arg(QLatin1String(status), QString::fromUtf8(identificacao));
}
// Makes codif the winner of item 1 with a price of three decimals, written later with two.
QString Vencedor(int codif) {
    return QStringLiteral("INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, VAUNF, STATUS, SUBEM) "
                          "VALUES (1, 1, %1, 1, 1234567.891, 'C', 1);")
        .arg(codif);
}

// Each case regenerates from scratch with modality 6 or 4 and compares only the supplier lines.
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
    // The invited-and-taking-part text is in capitals with blanks around it and still triggers the
    // partner and administrator lines, while the not-taking-part text triggers none.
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
    // gera resets the tables itself, so the cases share nothing but the fixture.
    for (const Caso& c : casos) {
        gera(c.sql, c.codmod);
        EXPECT_EQ(linhasFornecedor(), c.linhas) << c.nome;
    }
}

// Modality is left as in the fixture (codmod 0) and the registration generator is used; supplier 2
// loses with a 250-character reason and supplier 1 wins with its partner and administrator given.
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
    // The person's Nome must come before the company's RazaoSocial.
    EXPECT_LT(pos("<ns1:Nome>JOSE</ns1:Nome>"), pos("<ns1:RazaoSocial>PAPELARIA</ns1:RazaoSocial>"));
    EXPECT_TRUE(xml.contains("<ns1:MotivoDesab_Desclass>" + QString(200, QLatin1Char('x')) +
                             "</ns1:MotivoDesab_Desclass>"));
    EXPECT_TRUE(xml.contains("<ns1:ValorProposta>1234.50</ns1:ValorProposta>"));
    // 1234567.891 is written as 1234567.89, with no grouping.
    EXPECT_TRUE(xml.contains("<ns1:ValorProposta>1234567.89</ns1:ValorProposta>"));
    // The administrator is supplier 2, so its CPF is written as supplier 1's administrator.
    EXPECT_TRUE(xml.contains("<ns1:LicitanteAdministrador>12345678909</ns1:LicitanteAdministrador>"));
    // Exactly one bidder carries habilitation result 2.
    EXPECT_EQ(xml.count("<ns1:ResultadoHabilitacao>2</ns1:ResultadoHabilitacao>"), 1);
}

// The flag is written as stored; the bidders are read whatever it says.
TEST_F(Licitantes, AnAdhesionListsItsBiddersEvenWithoutItsParticipantsFlag) {
    // With the flag 'N' and a single bidder, the flag is still written as N and that bidder still
    // appears once.
    const QString xml =
        gera("UPDATE CADLIC SET POSSUI_PARTICIPANTES_TCE = 'N' WHERE NUMLIC = 1;" + Licitante(2, "A", "NULL"),
             0, &GERA_XML_LIC_REG_SIM, "ZELTRA4_LIC_REG_SIM_2023_A");
    ASSERT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    EXPECT_TRUE(xml.contains("<ns3:LicitacaoPossuiParticipantes>N<")) << xml.toStdString();
    EXPECT_EQ(xml.count("<ns3:LicitanteCPF>"), 1) << xml.toStdString();
}

// A competition of process 1 with every field of its element filled.
const char* kCompleto =
    "UPDATE CADLIC SET NUMERO = '40', DATAE = '2024-07-01', DTENV = '2024-07-15', DTREAL = '2024-07-16', "
    "DTENC = '2024-07-31', VALOR = 100, DISCR7 = 'Menor preco unitario', NATUREZATCE = '1', "
    "SESSAO_PUBLICA_TCE = 'S', HOUVEPUBLIC_HOM_TCE = 'S', DTHOMPUBLIC_TCE = '2024-07-25', "
    "HOUVEPUBLIC_ADJ_TCE = 'S', DTADJPUBLIC_TCE = '2024-07-22', LEI_INVERTFASESTCE = 'N' WHERE NUMLIC = 1;";

TEST_F(Licitantes, TheProcessElementOfTheBiddingDocument) {
    struct Caso {
        const char* nome;
        QString sql;
        QStringList presentes;
        QStringList ausentes;
    };
    // Cases: blanks in the process number are kept; COMP '7' gives situation 4 and, without its
    // dates, omits the date elements while writing both NaoExiste flags as N; a blank inversion
    // flag judges with inversion; CODMOD 8 is written as a competition of modality 1 with no
    // Outras and no Licitante element; kind '1' sends the appeal's document to OutroDoc.
    const Caso casos[] = {
        {"a process number with blanks is kept as stored",
         "UPDATE CADLIC SET PROCESSO = ' 123 ' WHERE NUMLIC = 1",
         {"<ns3:NumeroProcessoAdm> 123 </ns3:NumeroProcessoAdm>"},
         {}},
        {"a revoked process without dates",
         "UPDATE CADLIC SET COMP = '7', DTENV = NULL, DTREAL = NULL WHERE NUMLIC = 1",
         {"<ns3:SituacaoLicitacao>4</ns3:SituacaoLicitacao>",
          "<ns1:NaoExisteAtaAberturaJulgamentoPropostas>N</ns1:NaoExisteAtaAberturaJulgamentoPropostas>",
          "<ns1:NaoExisteAtaAberturaDocumentosHabilitacao>N</ns1:NaoExisteAtaAberturaDocumentosHabilitacao>"},
         {"Datas-EntregaPropostaDt", "Datas-JulgamentoDt"}},
        {"an empty inversion flag judges with inversion",
         "UPDATE CADLIC SET LEI_INVERTFASESTCE = ' ' WHERE NUMLIC = 1",
         {"JulgamentoComInversao>"},
         {"JulgamentoSemInversao>"}},
        {"an auction is written as a competition",
         "UPDATE CADLIC SET CODMOD = 8 WHERE NUMLIC = 1",
         {"<ns3:Concorrencia>\n      <ns3:ModalidadeLicitacao>1</ns3:ModalidadeLicitacao>\n      "
          "<ns3:NaturezaLicitacao>1</ns3:NaturezaLicitacao>\n      "
          "<ns3:PreQualificacaoNao>N</ns3:PreQualificacaoNao>\n"
          "    </ns3:Concorrencia>"},
         {"ns3:Outras", "ns3:Licitante>"}},
        {"an appeal of type code 1 goes to the other document",
         "UPDATE DESFOR SET CODTIP = '1' WHERE CODIF = 1;"
         "INSERT INTO RECURSO_INTERPOSICAO_LIC (NUMLIC, SESSAO, COD_RECURSO, CODIF, DT_RECURSO, "
         "PRAZO_RESPEITADO, "
         "RESULTADO) VALUES (1, 1, 1, 1, '2024-07-18', 'S', 'Provido')",
         {"<ns3:Recurso>\n      <ns1:OutroDoc>32165498000102</ns1:OutroDoc>"},
         {}},
    };
    for (const Caso& c : casos) {
        const QString xml = gera(QLatin1String(kCompleto) + c.sql, 4);
        // Any logged line means the complete process was rejected, which would void the element
        // checks.
        ASSERT_TRUE(canal.log.isEmpty()) << c.nome << canal.log.join('\n').toStdString();
        for (const QString& e : c.presentes)
            EXPECT_TRUE(xml.contains(e)) << c.nome << ": " << e.toStdString() << "\n" << xml.toStdString();
        for (const QString& e : c.ausentes)
            EXPECT_FALSE(xml.contains(e)) << c.nome << ": " << e.toStdString();
    }
}

TEST_F(Licitantes, TheProcessChecksOfTheBiddingDocument) {
    // Appends the process number, which ends every expected line.
    const auto linha = [](const char* texto) { return QString::fromUtf8(texto) + QStringLiteral("9/2024"); };
    struct Caso {
        const char* nome;
        QString sql;
        QStringList linhas;
    };
    const QString valor =
        linha("Licitação: O \"Valor Previsto\" não pode ser menor ou igual à zero para o Processo "
              "Licitatório: ");
    // Zero and negative amounts give the same line; a hyphen or nine digits in the process number
    // give the alphanumeric line; 'sem número' as the nature counts as empty.
    const Caso casos[] = {
        {"a zero amount", "UPDATE CADLIC SET VALOR = 0 WHERE NUMLIC = 1", {valor}},
        {"a negative amount", "UPDATE CADLIC SET VALOR = -5 WHERE NUMLIC = 1", {valor}},
        {"a process number with a hyphen",
         "UPDATE CADLIC SET PROCESSO = '12-3' WHERE NUMLIC = 1",
         {linha("Licitação: O \"Número do Processo Administrativo\" não pode ser alfanumérico e nem conter "
                "mais que 8 "
                "dígitos para o Processo Licitatório: ")}},
        {"nine digits",
         "UPDATE CADLIC SET PROCESSO = '123456789' WHERE NUMLIC = 1",
         {linha("Licitação: O \"Número do Processo Administrativo\" não pode ser alfanumérico e nem conter "
                "mais que 8 "
                "dígitos para o Processo Licitatório: ")}},
        {"an empty homologation flag asks for its date",
         "UPDATE CADLIC SET HOUVEPUBLIC_HOM_TCE = NULL, DTHOMPUBLIC_TCE = NULL WHERE NUMLIC = 1",
         {linha("Licitação: A \"Data da publicação (Procedimento comprovação da publicação da homologação)\" "
                "não pode "
                "ser vazio para o Processo Licitatório: ")}},
        {"another index without its description",
         "INSERT INTO INDICESLIC (NUMLIC, CODINDICE, TOPICOITEM, TPINDICE, VALOR) VALUES (1, 1, 'Item 8', "
         "'x', 2)",
         {linha("Licitação: A \"Descrição do Outro Índice Econômico\" não pode ser vazio para o Processo "
                "Licitatório: ")}},
        {"an empty nature of the bidding",
         "UPDATE CADLIC SET NATUREZATCE = 'sem número' WHERE NUMLIC = 1",
         {linha("Licitação: A \"Natureza da Licitação\" não pode ser vazio para o Processo Licitatório: ")}},
        {"no public session",
         "UPDATE CADLIC SET SESSAO_PUBLICA_TCE = NULL WHERE NUMLIC = 1",
         {linha("Licitação: O campo \"Sessão Pública\" não pode ser vazio para o Processo Licitatório: ")}},
    };
    for (const Caso& c : casos) {
        // Each rejected case writes no file and logs exactly its one line.
        EXPECT_EQ(gera(QLatin1String(kCompleto) + c.sql, 4), QString()) << c.nome;
        EXPECT_EQ(canal.log, c.linhas) << c.nome;
        // Even when generation fails, process 1 is left with ENVIOU_TCE set to "X".
        EXPECT_EQ(coluna("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NUMLIC = 1"), QStringList({"X"}))
            << c.nome;
    }
}

} // namespace
