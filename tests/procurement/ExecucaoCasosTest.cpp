// Cases of the works, execution and payment documents on the demo's records, each changed one way:
// the works' check messages and licence kinds, the execution per kind with its liquidation totals, the
// retention of a payment, and records that stop or leave the run.
#include "core/TEscopoTransacao.h"
#include "tests/procurement/FixtureExecucao.h"

namespace {

QString T(const char* texto) {
    return QString::fromUtf8(texto);
}

// Its own suite name over FixtureExecucao, which supplies the database, the recorder, the output
// folder and the document calls.
class ExecucaoCasos : public FixtureExecucao {};

// A works case: a label for the trace, the statement that spoils one demo record, and the single
// log line that record must produce.
struct TCasoMensagem {
    const char* nome;
    const char* sql;
    const char* mensagem;
};

TEST_F(ExecucaoCasos, EveryEmptyWorksAnswerIsListedAndNothingIsWritten) {
    // Blank text counts as empty just as NULL does ('  ' and ' ' both fail); a licence type text
    // that is not a known kind is reported with the empty-field message; linking a second work to
    // contract 0103/24 gives the manual-entry message.
    const TCasoMensagem casos[] = {
        {"blank impact report", "UPDATE CADOBRA SET REL_IMPACTO_AMBIENTAL = '  ' WHERE SEQUENCIAL = 1",
         "Obra: \"Existe Relatório de Impacto Ambiental\" não pode ser vazio para o Número da Obra: 1"},
        {"empty road question", "UPDATE CADOBRA SET OBRA_SANEAMENTO = NULL WHERE SEQUENCIAL = 1",
         "Obra: \"Obra Rodoviária com Saneamento\" não pode ser vazio para o Número da Obra: 1"},
        {"areas asked only of a road", "UPDATE CADOBRA SET COND_FISICAS_AREAS = NULL WHERE SEQUENCIAL = 2",
         "Obra: \"Existe Levantamento de Condições Físicas nas Áreas Selecionadas\" não pode ser vazio para "
         "o "
         "Número da Obra: 2"},
        {"no service order", "UPDATE CADOBRA SET DTEMISSOS = NULL WHERE SEQUENCIAL = 2",
         "Obra: \"Data de Emissão de Ordem de Serviço\" não pode ser vazia para o Número da Obra: 2"},
        {"licence of an unknown kind",
         "UPDATE CADOBRA_LICENCA SET TIPO_LICENCIAMENTO = 'licença ambiental' WHERE ID = 1",
         "Obra - Licença Ambiental: \"Tipo de Licenciamento\" não pode ser vazio para o Número da Obra: 1"},
        {"licence without number", "UPDATE CADOBRA_LICENCA SET NUMLICENCA = NULL WHERE ID = 2",
         "Obra - Licença Ambiental: \"Número da Licença\" não pode ser vazio para o Número da Obra: 1"},
        {"licence without date", "UPDATE CADOBRA_LICENCA SET DTLICENCA = NULL WHERE ID = 2",
         "Obra - Licença Ambiental: \"Data da Licença\" não pode ser vazio para o Número da Obra: 1"},
        {"adjustment without its number", "UPDATE AJUSTE_ZELTRA SET NUMAJUSTE = ' ' WHERE CODAJUSTE = 9004",
         "Licitação: O \"Código do Ajuste ZELTRA\" não pode ser vazio para o Processo Licitatório: 24/2024"},
        {"contract with two works", "INSERT INTO CONTRATOS_OBRA (CONTRATO, CODOBRA) VALUES ('0103/24', 2)",
         "Obra: \"Foi informado mais de uma obra para o contrato 0103/24. Considerando que no arquivo "
         "\"EXIGENCIA OBRAS\" não há distinção de Obras, informe manualmente os dados da \"EXIGENCIA OBRAS\" "
         "no Portal Zeltra"},
    };
    for (const TCasoMensagem& c : casos) {
        SCOPED_TRACE(c.nome);
        // Opened before the spoiling statement runs, so that statement is inside it and no case
        // sees another's change.
        TEscopoTransacao caso(dm->Conexao); // each case undone when it ends
        TConsulta q(dm->Conexao, T(c.sql));
        q.executa();
        // Cleared after the setup statement, so the log holds only what the works run reports.
        canal.limpa();
        obras();
        // Exactly one line: any other check firing on the spoiled record would add a second.
        EXPECT_EQ(canal.log, QStringList({T(c.mensagem)}));
        // A failed check ends the document before any file is written.
        EXPECT_TRUE(arquivos().isEmpty());
        // Both adjustments stay at 'X' rather than 'S', so a failed run leaves no send mark on the
        // works.
        EXPECT_EQ(coluna("SELECT ENVIOU_TCE_CADOBRA FROM AJUSTE_ZELTRA WHERE CODAJUSTE IN (9003, 9004)"),
                  QStringList({"X", "X"}));
    }
}

// The file fragment a case looks for and how many times it must appear; 0 checks that an element
// is absent.
struct TCasoFragmento {
    const char* nome;
    const char* sql;
    const char* fragmento;
    int vezes;
};

TEST_F(ExecucaoCasos, LicenceKindsAndRoadAnswersAsWritten) {
    // Licence texts are matched without regard to case or outer blanks ('Licença de Operação '
    // gives 3), while yes/no answers go out as stored: 's' is written as a no, and ' S ' keeps its
    // blanks. The last case adds a second expense of adjustment 9004 on work 2, giving two items
    // with one CodigoAjuste.
    const TCasoFragmento casos[] = {
        {"operating licence in mixed case with a blank",
         "UPDATE CADOBRA_LICENCA SET TIPO_LICENCIAMENTO = "
         "'Licença de Operação ' WHERE ID = 2",
         "<ns2:TipoLicenciamento>3</ns2:TipoLicenciamento>", 2},
        {"installation licence",
         "UPDATE CADOBRA_LICENCA SET TIPO_LICENCIAMENTO = 'licença de instalação' WHERE ID = 2",
         "<ns2:TipoLicenciamento>2</ns2:TipoLicenciamento>", 1},
        {"environmental authorisation",
         "UPDATE CADOBRA_LICENCA SET TIPO_LICENCIAMENTO = ' autorização ambiental' "
         "WHERE ID = 2",
         "<ns2:TipoLicenciamento>4</ns2:TipoLicenciamento>", 1},
        {"a lower-case s is no road", "UPDATE CADOBRA SET OBRA_SANEAMENTO = 's' WHERE SEQUENCIAL = 2",
         "<ns1:ObraRodoviariaSaneamentoNao>N</ns1:ObraRodoviariaSaneamentoNao>", 2},
        {"answers are kept with their blanks",
         "UPDATE CADOBRA SET ALVARA_CONST_OBRA = ' S ' WHERE SEQUENCIAL = 2",
         "<ns1:ConstaAlvaraConstrucaoObra> S </ns1:ConstaAlvaraConstrucaoObra>", 1},
        {"two works of one adjustment give two items",
         "UPDATE DESPES SET CODOBRA = 1 WHERE PKEMP = 9104; INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, "
         "NEMPG, TPEM, "
         "DATAE, VADEM, NUMLIC, AJUSTE_ZELTRA, CODOBRA) VALUES (9105, 1, 1, 19, 'OR', '2024-11-01', 1, 304, "
         "9004, 2)",
         "<ns1:CodigoAjuste>202400104</ns1:CodigoAjuste>", 2},
    };
    for (const TCasoFragmento& c : casos) {
        SCOPED_TRACE(c.nome);
        TEscopoTransacao caso(dm->Conexao); // each case undone when it ends
        // Splitting on "; " lets one case carry several statements, each run on its own.
        for (const QString& sql : T(c.sql).split(QStringLiteral("; ")))
            executa(sql);
        canal.limpa();
        obras();
        // Stops the whole test, since with a check message no file exists and the count would only
        // add a second failure.
        ASSERT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
        const QByteArray b = bytes("ZELTRA4_EXIGENCIAOBRA_LT1.XML");
        // The fragment is converted to Latin-1 before counting, matching the ISO-8859-1 bytes the
        // file holds.
        EXPECT_EQ(b.count(T(c.fragmento).toLatin1()), c.vezes) << b.toStdString();
        // The transaction does not undo files on disk, so each case's file is removed by hand to
        // keep the next case's folder empty.
        QFile::remove(QDir(saida.path()).filePath("ZELTRA4_EXIGENCIAOBRA_LT1.XML"));
    }
}

TEST_F(ExecucaoCasos, EachKindWritesItsOwnAlternatives) {
    // 'NA' as the halted answer becomes NaoObra on execution 501 but N on works execution 503. For
    // liquidations, the value read 150.25 with ANULA NULL becomes 100.00 with 50.25 annulled, so
    // the annulled part is taken off; different dates keep liquidations apart, and an only
    // liquidation fully annulled writes the Nao alternative.
    const TCasoFragmento casos[] = {
        {"halted NA on purchases is no works",
         "UPDATE AJUSTE_ZELTRA_EXECUCAO SET OBRAPARALISADA = 'NA' WHERE ID = 501",
         "<ns3:ObraPublicaEstaParalisadaNaoObra>NaoObra</ns3:ObraPublicaEstaParalisadaNaoObra>", 1},
        {"halted NA on works is not halted",
         "UPDATE AJUSTE_ZELTRA_EXECUCAO SET OBRAPARALISADA = 'NA' WHERE ID = 503",
         "<ns3:ObraPublicaEstaParalisadaNao>N</ns3:ObraPublicaEstaParalisadaNao>", 2},
        {"no service on IT purchases",
         "UPDATE AJUSTE_ZELTRA_EXECUCAO SET PRESTACAOSERVICO = 'N' WHERE ID = 502",
         "<ns3:PrestacaoServicoNao>N</ns3:PrestacaoServicoNao>", 2},
        {"empty service question writes neither",
         "UPDATE AJUSTE_ZELTRA_EXECUCAO SET PRESTACAOSERVICO = '' WHERE ID = 501",
         "<ns3:PrestacaoServicoNao>", 0},
        {"purchases without delivery date have none",
         "UPDATE AJUSTE_ZELTRA_EXECUCAO SET DATAENTREGA = NULL WHERE ID = 501", "<ns3:DataDeEntrega>", 2},
        {"works without staff answers",
         "UPDATE AJUSTE_ZELTRA_EXECUCAO SET RESPOBRACONTRATO = ' ', PREPOSTOOBRA = NULL, "
         "FISCALCREA = NULL WHERE ID = 503",
         "<ns3:ObrasCorpoTecnico>", 0},
        {"an annulled liquidation leaves the sum", "UPDATE DESLIQ SET ANULA = 50.25 WHERE PKLIQ = 9202",
         "<ns3:LiquidacaoEmpenhoValor>100.00</ns3:LiquidacaoEmpenhoValor>", 1},
        {"liquidations of two dates stay apart", "UPDATE DESLIQ SET DATAL = '2024-11-11' WHERE PKLIQ = 9202",
         "<ns3:LiquidacaoDocSimilarSim>", 3},
        {"the only liquidation annulled", "UPDATE DESLIQ SET ANULA = VALIQ WHERE PKLIQ = 9203",
         "<ns3:LiquidacaoDocSimilarNao>N</ns3:LiquidacaoDocSimilarNao>", 2},
        {"the only liquidation of last December", "UPDATE DESLIQ SET DATAL = '2023-12-28' WHERE PKLIQ = 9203",
         "<ns3:LiquidacaoEmpenhoDt>2023-12-28</ns3:LiquidacaoEmpenhoDt>", 1},
        {"no cancelled amount recorded is none", "UPDATE DESLIQ SET ANULA = NULL WHERE PKLIQ = 9202",
         "<ns3:LiquidacaoEmpenhoValor>150.25</ns3:LiquidacaoEmpenhoValor>", 1},
        {"a contract not yet sent leaves its record out",
         "UPDATE AJUSTE_ZELTRA SET ENVIOU = 'X' WHERE CODAJUSTE = 9001", "<ns3:ArrayExecucao>", 2},
    };
    for (const TCasoFragmento& c : casos) {
        SCOPED_TRACE(c.nome);
        TEscopoTransacao caso(dm->Conexao); // each case undone when it ends
        // Each case here is a single statement, so it is run without splitting.
        executa(T(c.sql));
        canal.limpa();
        execucao();
        ASSERT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
        // The execution document's file, LT1 as in the works cases.
        const QByteArray b = bytes("ZELTRA4_EXECUCAO_LT1.XML");
        EXPECT_EQ(b.count(T(c.fragmento).toLatin1()), c.vezes) << b.toStdString();
        QFile::remove(QDir(saida.path()).filePath("ZELTRA4_EXECUCAO_LT1.XML"));
    }
}

TEST_F(ExecucaoCasos, AnAnnulledLiquidationIsNotMarked) {
    // Partly annulling liquidation 9202 of commitment 9101 before the run.
    executa("UPDATE DESLIQ SET ANULA = 50.25 WHERE PKLIQ = 9202");
    execucao();
    // Liquidations by NUMSUB: the annulled one is expected with a NULL mark (shown as '-'), the
    // other with 'S'.
    EXPECT_EQ(
        coluna("SELECT NUMSUB || COALESCE(ENVIOU_TCE, '-') FROM VIEWLIQ WHERE PKEMP = 9101 ORDER BY NUMSUB"),
        QStringList({"1S", "2-"}));
}

TEST_F(ExecucaoCasos, AnObjectTypeOutsideTheThreeIsAnErrorNamingProcessAndText) {
    // An object type outside the three accepted texts on process 302.
    executa(T("UPDATE CADLIC SET TIPOOBJETOTCE = 'Locação de Imóveis' WHERE NUMLIC = 302"));
    execucao();
    EXPECT_EQ(canal.log,
              QStringList({T("Licitação: O campo \"Tipo de Objeto do TCE\" (Locação de Imóveis) não é "
                             "Compras e Serviços, Compras e Serviços de TI nem Obras e Serviços de "
                             "Engenharia para o Processo Licitatório: 22/2024")}));
    // The record after it passed, but nothing is saved: the row ends red.
    EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
    EXPECT_TRUE(arquivos().isEmpty());
    // Neither executions nor liquidations get a send mark when the document is not saved.
    EXPECT_EQ(coluna("SELECT DISTINCT ENVIOU_TCE FROM AJUSTE_ZELTRA_EXECUCAO"), QStringList({"X"}));
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM VIEWLIQ WHERE ENVIOU_TCE = 'S'"), QStringList({"0"}));
}

TEST_F(ExecucaoCasos, ANonNumericAdjustmentNumberEndsTheRunNamingTheRecord) {
    // A letter in the adjustment number, which must be read as a whole number.
    executa("UPDATE AJUSTE_ZELTRA SET NUMAJUSTE = 'A-12' WHERE CODAJUSTE = 9002");
    try {
        // The bad number throws out of the generator instead of being logged, so the test catches
        // it.
        execucao();
        // Only reached when no exception comes; FAIL ends the test here.
        FAIL() << "no error";
    } catch (const TErroGeracaoLicitacao& e) {
        EXPECT_TRUE(e.mensagem().contains("A-12")) << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains("22/2024")) << e.mensagem().toStdString();
    }
    // The throw leaves no file and no execution marked sent.
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(coluna("SELECT DISTINCT ENVIOU_TCE FROM AJUSTE_ZELTRA_EXECUCAO"), QStringList({"X"}));
}

TEST_F(ExecucaoCasos, AnEmptyEntityFindsNoRecords) {
    // An empty company selects no records for either document.
    obras("");
    execucao("");
    // Two rows, one for each of the two generators called above.
    ASSERT_EQ(canal.linhas.size(), 2u);
    for (const TLinhaArquivo& l : canal.linhas) {
        // The record count is shown as the text "0", and each row takes the no-records state
        // rather than done.
        EXPECT_EQ(l.registros, QStringLiteral("0"));
        EXPECT_EQ(l.estado, eslSemRegistros);
    }
    EXPECT_TRUE(canal.log.isEmpty());
    EXPECT_TRUE(arquivos().isEmpty());
}

TEST_F(ExecucaoCasos, SocialSecurityIsWithheldOnlyFromTheCourtsAccountAtPayment) {
    // Only deductions taken at payment (COMP 'S') on account 218830102 give S; 'N' at payment,
    // another extra-budget account, or no deduction row all give N.
    const TCasoFragmento casos[] = {
        {"withheld at payment on 218830102", "UPDATE DESCSUB SET COMP = 'S' WHERE ID = 1", "S", 1},
        {"deduction not taken at payment", "UPDATE DESCSUB SET COMP = 'N' WHERE ID = 1", "N", 1},
        {"another extra-budget account", "UPDATE EXTRA SET BALCO_TCE = '218810101' WHERE EXTRA = 9501", "N",
         1},
        {"no deduction at all", "DELETE FROM DESCSUB WHERE ID = 1", "N", 1},
    };
    for (const TCasoFragmento& c : casos) {
        SCOPED_TRACE(c.nome);
        TEscopoTransacao caso(dm->Conexao); // each case undone when it ends
        executa(T(c.sql));
        canal.limpa();
        pagamento();
        const QByteArray b = bytes("ZELTRA4_PAGAMENTO_LT1.XML");
        // The expected S or N is placed between the element's open and close tags before
        // searching.
        EXPECT_TRUE(b.contains(QByteArray("<ns1:RecolhidoEncargosPrevidenciario>") + c.fragmento +
                               "</ns1:RecolhidoEncargosPrevidenciario>"))
            << b.toStdString();
        QFile::remove(QDir(saida.path()).filePath("ZELTRA4_PAGAMENTO_LT1.XML"));
    }
}

TEST_F(ExecucaoCasos, APaymentWaitsForTheFiscalDocumentsOfItsLiquidation) {
    // Payment NUMSUB 11 of commitment 9102 is marked 'S' and its document 4001 written only when
    // liquidation 9205's documents are sent ('S'); NULL or 'X' keep it out. With the documents
    // sent, a zero paid value or a missing SUBORD row still keeps it at 'X'.
    const TCasoFragmento casos[] = {
        {"documents never selected", "UPDATE DESLIQ SET ENVIOU_DOC_TCE = NULL WHERE PKLIQ = 9205", "9102/11X",
         0},
        {"documents selected, not sent", "UPDATE DESLIQ SET ENVIOU_DOC_TCE = 'X' WHERE PKLIQ = 9205",
         "9102/11X", 0},
        {"documents sent", "UPDATE DESLIQ SET ENVIOU_DOC_TCE = 'S' WHERE PKLIQ = 9205", "9102/11S", 1},
        {"nothing paid",
         "UPDATE DESLIQ SET ENVIOU_DOC_TCE = 'S' WHERE PKLIQ = 9205; UPDATE DESSUB SET VAPAG = 0 "
         "WHERE PKEMP = 9102",
         "9102/11X", 0},
        {"no payment order",
         "UPDATE DESLIQ SET ENVIOU_DOC_TCE = 'S' WHERE PKLIQ = 9205; DELETE FROM SUBORD WHERE "
         "PKEMP = 9102",
         "9102/11X", 0},
    };
    for (const TCasoFragmento& c : casos) {
        SCOPED_TRACE(c.nome);
        TEscopoTransacao caso(dm->Conexao); // each case undone when it ends
        for (const QString& sql : T(c.sql).split(QStringLiteral("; ")))
            executa(sql);
        canal.limpa();
        pagamento();
        // One row per payment, built as commitment/NUMSUB plus the mark, for example "9102/11S".
        EXPECT_EQ(coluna("SELECT PKEMP || '/' || NUMSUB || ENVIOU_TCE FROM DESSUB WHERE PKEMP = 9102"),
                  QStringList({QLatin1String(c.fragmento)}));
        // An absent file reads as empty, so 0 covers both no file and a file without this
        // document.
        EXPECT_EQ(bytes("ZELTRA4_PAGAMENTO_LT1.XML").count("<ns1:DocumentoFiscalNumero>4001<"), c.vezes);
        QFile::remove(QDir(saida.path()).filePath("ZELTRA4_PAGAMENTO_LT1.XML"));
    }
}

} // namespace

namespace {

// Suite for failures that happen while saving or marking, after the records have been read.
class ExecucaoGravacao : public FixtureExecucao {};

// The statuses and the file go together on a layout-B document as on the bidding ones.
TEST_F(ExecucaoGravacao, APaymentRegisterFailingMidwayLeavesNoFileAndNothingMarked) {
    // Marks the documents of liquidations 9204 and 9205 as sent, so the payments that wait on them
    // are selected.
    executa("UPDATE DESLIQ SET ENVIOU_DOC_TCE = 'S' WHERE PKLIQ IN (9204, 9205)");
    executa("CREATE EXCEPTION E_PAGAMENTO_RECUSADO 'pagamento recusado'");
    // The trigger refuses only commitment 9104's 'S' mark, so the register fails partway, after
    // other payments may already be updated.
    executa("CREATE TRIGGER DESSUB_RECUSA FOR DESSUB BEFORE UPDATE AS BEGIN "
            "IF (NEW.PKEMP = 9104 AND NEW.ENVIOU_TCE = 'S') THEN EXCEPTION E_PAGAMENTO_RECUSADO; END");
    pagamento();
    EXPECT_TRUE(arquivos().isEmpty());
    // Every payment above 9000 is still 'X': the updates made before the refused one are undone
    // with it.
    EXPECT_EQ(coluna("SELECT DISTINCT ENVIOU_TCE FROM DESSUB WHERE PKEMP > 9000"), QStringList({"X"}));
    ASSERT_EQ(canal.log.size(), 1);
    // The database error shows as one log line starting "ERRO: " and carrying the exception's
    // text.
    EXPECT_TRUE(canal.log[0].startsWith("ERRO: ")) << canal.log[0].toStdString();
    EXPECT_TRUE(canal.log[0].contains("pagamento recusado")) << canal.log[0].toStdString();
    EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
    // No send copy is stored either.
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM ZELTRA4_ARQUIVOS"), QStringList({"0"}));
}

TEST_F(ExecucaoGravacao, AFiscalDocumentSaveThatFailsMarksNothing) {
    // Marks the executions sent, so liquidations 9201, 9202 and 9204 are the ones whose documents
    // can now go.
    execucoesEnviadas();
    TParametrosGeracao p;
    p.Municipio = QStringLiteral("4321");
    p.CodigoEntidade = 101;
    // A folder that does not exist makes the save fail after the data are read.
    p.Pasta = QDir(saida.path()).filePath("nao/existe");
    p.Esquema = QStringLiteral("ZELTRA4_DOCUMENTOFISCAL_2023_A");
    p.Empresa = QStringLiteral("1");
    TGeracaoLicitacao g(*dm, canal);
    // The failed save throws out of the generator; the screen names the LT1 file it could not
    // write.
    EXPECT_THROW(GERA_XML_DOCUMENTOFISCAL(g, p), TErroGeracaoLicitacao);
    EXPECT_EQ(canal.roteiro.textos(), QStringList({"Erro ao Gerar o xml ZELTRA4_DOCUMENTOFISCAL_LT1.XML!"}));
    // Three liquidations still await their documents and only one NOTA is marked 'S': the failed
    // run changes neither count.
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM VIEWLIQ WHERE ENVIOU_DOC_TCE = 'X'"), QStringList({"3"}));
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM NOTA WHERE ENVIOU_TCE = 'S'"), QStringList({"1"}));
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM ZELTRA4_ARQUIVOS"), QStringList({"0"}));
}

TEST_F(ExecucaoGravacao, AMissingTableIsTheStepsOwnErrorRow) {
    // Dropping two tables the works query reads makes the step query itself fail.
    executa("DROP TABLE CADOBRA_LICENCA");
    executa("DROP TABLE CONTRATOS_OBRA");
    canal.defineRotulo("ANTERIOR.XML");
    // The step sets its own label, replacing "ANTERIOR.XML" before its row is added.
    obras();
    ASSERT_EQ(canal.linhas.size(), 1u);
    EXPECT_EQ(canal.linhas[0].nome, QStringLiteral("ZELTRA4_EXIGENCIAOBRA.XML"));
    // The row takes the reading-problems state, not the failed-checks one.
    EXPECT_EQ(canal.linhas[0].estado, eslFalhaLeitura);
    ASSERT_EQ(canal.log.size(), 1);
    EXPECT_TRUE(canal.log[0].startsWith("ERRO: ")) << canal.log[0].toStdString();
    EXPECT_TRUE(arquivos().isEmpty());
}

} // namespace
