// The load of another entity's file: header checks and removal, element-to-column rules of each
// family, the previous exercise's conversions and the preparation of the user's file.
#include "bindings/TDocumentoMensal.h"
#include "bindings/TXMLDocument.h"
#include "core/TErroZeltra.h"
#include "core/TValor.h"
#include "entities/TTiposCargaEntidade.h"
#include "tests/entities/FixtureCarga.h"
#include <array>

namespace {

using T = TTipoArquivoCarga;

// A registers file of entity 102 with the header's year and the records given.
QByteArray ArquivoCadastros(const QString& ano, const QString& registros) {
    return ("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><CadastrosContabeis "
            "xmlns=\"http://tribunal.example/zeltra/xml/cadastroscontabeis\" "
            "xmlns:aux=\"http://tribunal.example/zeltra/xml/auxiliar\" "
            "xmlns:gen=\"http://tribunal.example/zeltra/xml/generico\"><Descritor><gen:AnoExercicio>" +
            ano +
            "</gen:AnoExercicio><gen:TipoDocumento>CADASTROS-CONTABEIS</gen:TipoDocumento><gen:Entidade>102"
            "</gen:Entidade></Descritor><ListaCadastros>" +
            registros + "</ListaCadastros></CadastrosContabeis>")
        .toLatin1();
}

// Fixture adding executa, for the statements some tests run on the database before a load.
class CargaEntidade : public FixtureCarga {
protected:
    void executa(const QString& sql) {
        TConsulta q(dm->Conexao, sql);
        q.executa();
    }
};

TEST_F(CargaEntidade, RefusedFilesLeaveTheEarlierLoadWhole) {
    const QString valido = escreve(
        "valido.xml", ArquivoContasCorrentes(Disponibilidade("821110100") + Disponibilidade("821110200")));
    // The earlier load: two records, month '01', exercise '2024', which every refused case below
    // must keep.
    ASSERT_TRUE(carrega(T::ContasCorrentes, valido).ok);
    ASSERT_EQ(conta("ADP_CCR_DISPONIBILIDADE", "ENTIDADE_QORN = 2 AND MES = '01' AND EXERC = '2024'"), 2);

    struct Caso {
        const char* nome;
        QByteArray arquivo;
        QString mensagem;
    };
    const QString um = Disponibilidade("821110300");
    QByteArray naoAnalisa = ArquivoContasCorrentes(um);
    // Dropping the last 30 bytes cuts the closing tags, so the parser fails.
    naoAnalisa.chop(30);
    // Each message is only a prefix, since the refusals go on to name the file and the element or
    // record. A year with a trailing blank is refused like another year.
    const Caso casos[] = {
        {"wrong root", ArquivoContasCorrentes(um, "2024", "102", "1", "BalanceteContabilGeral"),
         "Arquivo XML não é referente ao Arquivo Selecionado!!!"},
        {"wrong year", ArquivoContasCorrentes(um, "2023"),
         "Arquivo XML não é referente ao Exercício de 2024!!!\rO arquivo é do Exercício de 2023."},
        {"year with a trailing blank", ArquivoContasCorrentes(um, "2024 "),
         "Arquivo XML não é referente ao Exercício de 2024!!!"},
        {"wrong month", ArquivoContasCorrentes(um, "2024", "102", "2"),
         "Arquivo XML não é referente ao Mês Selecionado!!!"},
        {"unknown court code", ArquivoContasCorrentes(um, "2024", "999"),
         "Código da Entidade do Zeltra não Encontrada!!!"},
        {"another entity's file", ArquivoContasCorrentes(um, "2024", "103"),
         "XML selecionado não pertence a Entidade selecionada!!!"},
        {"non-numeric amount", ArquivoContasCorrentes(Disponibilidade("821110300", "01", "102", "1O.00")),
         "O valor \"1O.00\" do elemento SaldoInicial não é um número!!!"},
        {"value longer than its column", ArquivoContasCorrentes(Disponibilidade("821110300", "01234567890")),
         "O valor \"01234567890\" do elemento FonteRecursos tem 11 caracteres, mais que os 10 que o banco de "
         "dados guarda!!!"},
        {"file that does not parse", naoAnalisa, "Arquivo XML inválido: "},
        {"record with nothing but its entity",
         ArquivoContasCorrentes(
             um + "<DisponibilidadeFinanceira><Entidade>102</Entidade></DisponibilidadeFinanceira>"),
         "Falta o elemento ContaContabil, que o Tribunal exige em todo registro!!!"},
        {"record without its entity",
         ArquivoContasCorrentes(um + Disponibilidade("821110400").replace("<Entidade>102</Entidade>", "")),
         "Falta o elemento Entidade, ou está vazio: é ele que diz a que entidade o registro pertence!!!"},
        {"character the database's code page cannot hold",
         ArquivoContasCorrentes(Disponibilidade("821110300", "0&#321;")),
         "O caractere \"\u0141\" (U+0141) do elemento FonteRecursos, no valor \"0\u0141\", não tem "
         "equivalente "
         "no banco de dados!!!"},
        {"account that is no account", ArquivoContasCorrentes(Disponibilidade("abc")),
         "O valor \"abc\" do elemento ContaContabil não é uma conta contábil!!!"},
        {"amount given twice",
         ArquivoContasCorrentes(
             Disponibilidade("821110300")
                 .replace("</MovimentoContabil>", "<SaldoFinal>99.00</SaldoFinal></MovimentoContabil>")),
         "O elemento SaldoFinal aparece mais de uma vez no registro!!!"},
        {"entity reference no declaration resolves",
         ArquivoContasCorrentes(
             Disponibilidade("821110300").replace("<FonteRecursos>01", "<FonteRecursos>&fonte;"))
             .replace("<!-- a -->", "<!DOCTYPE DetalheMovimentoMensal SYSTEM \"externo.dtd\">"),
         "Referência à entidade &fonte; não resolvida no arquivo!!!\rO arquivo não declara essa entidade; "
         "ela estaria na DTD externa \"externo.dtd\", que o sistema não lê: entidades externas não são "
         "aceitas."},
        {"entity the file declares",
         ArquivoContasCorrentes(
             Disponibilidade("821110300").replace("<FonteRecursos>01", "<FonteRecursos>&fonte;"))
             .replace("<!-- a -->", "<!DOCTYPE DetalheMovimentoMensal [<!ENTITY fonte \"01\">]>"),
         "O arquivo declara a entidade &fonte; no seu DOCTYPE, e o sistema não aceita entidades declaradas "
         "no arquivo!!!"},
        {"records without a header",
         ArquivoContasCorrentes(um).replace("<gen:Entidade>102</gen:Entidade>", ""),
         "Arquivo XML sem Descritor com o Exercício e a Entidade!!!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TResultadoCarga r = carrega(T::ContasCorrentes, escreve("recusado.xml", c.arquivo));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.mensagem.startsWith(c.mensagem)) << r.mensagem.toStdString();
        // Still the two rows of the earlier load.
        EXPECT_EQ(conta("ADP_CCR_DISPONIBILIDADE", "ENTIDADE_QORN = 2"), 2);
        // The refused file's account never reaches the table, even where the fault lies in a
        // record after it.
        EXPECT_EQ(conta("ADP_CCR_DISPONIBILIDADE", "CONTACONTABIL = '821110300'"), 0);
        // The earlier load's descriptor stays, as one row.
        EXPECT_EQ(
            conta("DESCRITOR", "ENTIDADE_QORN = 2 AND MES = '01' AND EXERC = 2024 AND TIPO = 'CORRENTE'"), 1);
        // No case may leave a transaction open.
        EXPECT_FALSE(dm->Conexao.emTransacao());
    }
    // A file with nothing to read is told as empty, not by what the parser makes of it.
    const QString vazio = escreve("vazio.xml", "\xEF\xBB\xBF \n");
    EXPECT_EQ(carrega(T::ContasCorrentes, vazio).mensagem,
              "O arquivo " + vazio +
                  " está vazio!!!\rEle tem só a marca de ordem de bytes (BOM) e espaços em branco, nenhum "
                  "elemento XML.");
    // The empty file also leaves the earlier load's two rows.
    EXPECT_EQ(conta("ADP_CCR_DISPONIBILIDADE", "ENTIDADE_QORN = 2"), 2);
}

TEST_F(CargaEntidade, ChoicesAreCheckedBeforeAnythingIsWritten) {
    struct Caso {
        const char* nome;
        QString entidade;
        int mes;
        QString mensagem;
    };
    // "2 OR 1=1" is refused as not a number, blanks count as no entity, month 0 counts as no
    // month, and entity 77 has no court code.
    const Caso casos[] = {
        {"entity not a number", "2 OR 1=1", 1, "Informe a Entidade do QORN!!!"},
        {"no entity", "  ", 1, "Informe a Entidade do QORN!!!"},
        {"no month", "2", 0, "Informe o Mês de Referência!!!"},
        {"entity without court code", "77", 1, "Informe o Código do Zeltra para a Entidade 77 !!!"},
    };
    const QString arquivo = escreve("a.xml", ArquivoContasCorrentes(Disponibilidade()));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The entity and month come from each case, not the fixture's defaults.
        const TResultadoCarga r = carrega(T::ContasCorrentes, arquivo, c.entidade, c.mes);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, c.mensagem);
    }
    // No choice that was refused may leave a descriptor.
    EXPECT_EQ(conta("DESCRITOR", "TIPO = 'CORRENTE' AND EXERC = 2024 AND ENTIDADE_QORN = 2"), 0);
}

TEST_F(CargaEntidade, ReloadReplacesAndRemovalTouchesOnlyItsLoad) {
    // First load: accounts "1" and "2".
    ASSERT_TRUE(carrega(T::ContasCorrentes,
                        escreve("a.xml", ArquivoContasCorrentes(Disponibilidade("1") + Disponibilidade("2"))))
                    .ok);
    // A second load for the same entity and month with only account "3" replaces the first,
    // leaving one row and one descriptor.
    ASSERT_TRUE(
        carrega(T::ContasCorrentes, escreve("b.xml", ArquivoContasCorrentes(Disponibilidade("3")))).ok);
    EXPECT_EQ(conta("ADP_CCR_DISPONIBILIDADE", "ENTIDADE_QORN = 2"), 1);
    EXPECT_EQ(conta("DESCRITOR", "ENTIDADE_QORN = 2 AND MES = '01' AND TIPO = 'CORRENTE'"), 1);
    // Other entity and other month stay.
    ASSERT_TRUE(
        carrega(T::ContasCorrentes,
                escreve("c.xml", ArquivoContasCorrentes(Disponibilidade("4", "01", "103"), "2024", "103")),
                "3")
            .ok);
    // Entity 2 again, but month 2, loaded from court code 102.
    ASSERT_TRUE(carrega(T::ContasCorrentes,
                        escreve("d.xml", ArquivoContasCorrentes(Disponibilidade("5"), "2024", "102", "2")),
                        "2", 2)
                    .ok);
    // Removes only the load of entity 2 and month 1, the fixture's defaults.
    const TResultadoCarga r = exclui(T::ContasCorrentes);
    EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, "Registros do Excluídos com Sucesso!!!");
    EXPECT_EQ(conta("ADP_CCR_DISPONIBILIDADE", "ENTIDADE_QORN = 2 AND MES = '01'"), 0);
    EXPECT_EQ(conta("ADP_CCR_DISPONIBILIDADE", "ENTIDADE_QORN = 2 AND MES = '02'"), 1);
    EXPECT_EQ(conta("ADP_CCR_DISPONIBILIDADE", "ENTIDADE_QORN = 3"), 1);
    EXPECT_EQ(conta("DESCRITOR", "ENTIDADE_QORN = 2 AND MES = '01' AND TIPO = 'CORRENTE'"), 0);
    EXPECT_EQ(conta("DESCRITOR", "ENTIDADE_QORN = 3 AND MES = '01' AND TIPO = 'CORRENTE'"), 1);
}

TEST_F(CargaEntidade, CurrentAccountElementsReachTheirColumns) {
    // Five kinds in one file: an availability whose amount has a 13-digit integer part, a used
    // advance, a social-security transfer, a used appropriation and a transfer schedule. The
    // trailing comment and processing instruction must be skipped.
    const QString registros =
        Disponibilidade("821110100", "01", "102", "1234567890123.45") +
        "<UtilizadoAdiantamentos_14><EntidadeOrcamentaria><gen:Orgao>102</gen:Orgao><gen:UO>2</gen:UO>"
        "<gen:UE>3</gen:UE></EntidadeOrcamentaria><NumeroEmpenho><gen:Numero>15</gen:Numero><gen:Ano>2023</"
        "gen:Ano>"
        "</NumeroEmpenho><DataPrestacaoContas>2024-01-10</DataPrestacaoContas><Credor><gen:CPF Tipo=\"01\" "
        "Outro=\"02\"><gen:Numero>12345678901</gen:Numero></gen:CPF></Credor>" +
        Movimento("811410100") +
        "</UtilizadoAdiantamentos_14>"
        "<TransferenciaPrevidenciaria><Entidade>102</Entidade><Funcao>09</Funcao><SubFuncao>272</SubFuncao>"
        "<Programa>7</Programa><Acao>2001</Acao><FonteRecursos>01</FonteRecursos><CodigoAplicacao>11000</"
        "CodigoAplicacao>" +
        Movimento("821110100") +
        "</TransferenciaPrevidenciaria>"
        "<DotacaoUtilizada><EntidadeOrcamentaria><gen:Orgao>102</gen:Orgao><gen:UO>1</gen:UO><gen:UE>1</"
        "gen:UE>"
        "</EntidadeOrcamentaria><ClassificacaoDespesa>3.3.90.36.99</ClassificacaoDespesa><TipoConvenio>3"
        "</TipoConvenio>" +
        Movimento("622130100") +
        "</DotacaoUtilizada>"
        "<CronogramaTransferenciasFinanceiras><Entidade>102</Entidade><OrgaoConcessor>1</OrgaoConcessor>"
        "<OrgaoRecebedor>2</OrgaoRecebedor><Mes>03</Mes>" +
        Movimento("811310100") + "</CronogramaTransferenciasFinanceiras>" + "<!-- a comment --><?pi nada?>";
    const TResultadoCarga r =
        carrega(T::ContasCorrentes, escreve("cc.xml", ArquivoContasCorrentes(registros)));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    // The success message of the load.
    EXPECT_EQ(r.mensagem, "Registros do XML Gravados com Sucesso!!!");

    TConsulta d(dm->Conexao, "SELECT * FROM ADP_CCR_DISPONIBILIDADE WHERE ENTIDADE_QORN = 2");
    d.abre();
    // The amount is read as an exact value, with every digit kept.
    EXPECT_EQ(d.valorExato("SALDOINICIAL").texto(), "1234567890123.45");
    // "11000" is stored as "1100000", the same padding the transfer's row shows below.
    EXPECT_EQ(d.texto("CODIGOAPLICACAO"), "1100000");
    // ENTIDADE_ZELTRA holds the header's court code, 102.
    EXPECT_EQ(d.inteiro("ENTIDADE_ZELTRA"), 102);
    EXPECT_EQ(d.texto("MES"), "01");
    EXPECT_EQ(d.texto("EXERC"), "2024");
    // CODIGO is filled by the load, not by the file.
    EXPECT_GT(d.valor("CODIGO").toLongLong(), 0);

    TConsulta u(dm->Conexao, "SELECT * FROM ADP_CCR_UTILADIANTAMENTO WHERE ENTIDADE_QORN = 2");
    u.abre();
    ASSERT_FALSE(u.eof());
    // NumeroEmpenho is split into its number and year columns.
    EXPECT_EQ(u.texto("NUMEROEMPENHO"), "15");
    EXPECT_EQ(u.texto("ANOEMPENHO"), "2023");
    EXPECT_EQ(u.texto("TIPOCREDOR"), "02"); // the last attribute wins
    EXPECT_EQ(u.texto("NUMEROCREDOR"), "12345678901");
    // ORGAO comes from gen:Orgao inside EntidadeOrcamentaria.
    EXPECT_EQ(u.inteiro("ORGAO"), 102);
    EXPECT_EQ(u.inteiro("ENTIDADE_ZELTRA"), 102);
    EXPECT_EQ(u.texto("DATAPRESTACAOCONTAS"), "2024-01-10");

    TConsulta t(dm->Conexao, "SELECT PROGRAMA, CODIGOAPLICACAO FROM ADP_CCR_TRANSFPREVIDENC");
    t.abre();
    // "7" is padded to four digits.
    EXPECT_EQ(t.texto("PROGRAMA"), "0007");
    EXPECT_EQ(t.texto("CODIGOAPLICACAO"), "1100000"); // detail padded to four digits from 2021
    TConsulta du(dm->Conexao, "SELECT TIPOCONVENIO, CLASSIFICACAO FROM ADP_CCR_DOTACAOUTILIZADA");
    du.abre();
    // "3" becomes "03".
    EXPECT_EQ(du.texto("TIPOCONVENIO"), "03");
    EXPECT_EQ(du.texto("CLASSIFICACAO"), "3.3.90.36.99"); // converted only from the previous exercise
    // Mes "03" lands in a column read back as 3.
    EXPECT_EQ(valor("SELECT MESCROTRANFIN FROM ADP_CCR_CROTRANFIN").toInt(), 3);
}

TEST_F(CargaEntidade, PreviousExerciseConvertsAccountsSidesAndClassifications) {
    {
        // A correlation row maps account 821110199 of the previous exercise to 821110100, with
        // INVERTE_ORIGEM 'S'.
        TConsulta q(dm->Plano, "INSERT INTO CORRELACAO (UF, ANO, CONTAANTERIOR, CONTAATUAL, INVERTE_ORIGEM) "
                               "VALUES ('SP', 2024, '821110199', '821110100', 'S')");
        if (!dm->Plano.conectado())
            dm->Plano.conectar();
        q.executa();
    }
    const QString registros =
        "<DisponibilidadeFinanceira_14><Entidade>102</Entidade><FonteRecursos>01</FonteRecursos>"
        "<CodigoAplicacao>1100000</CodigoAplicacao>" +
        Movimento("821110199", "100.00", "D", "30.00", "5.00", "75.00", "C") +
        "</DisponibilidadeFinanceira_14><DisponibilidadeFinanceira_14><Entidade>102</Entidade>" +
        Movimento("111110199", "1.00", "D", "0.00", "0.00", "1.00", "D") +
        "</DisponibilidadeFinanceira_14>"
        "<DotacaoUtilizada_14><EntidadeOrcamentaria><gen:Orgao>102</gen:Orgao><gen:UO>1</gen:UO><gen:UE>1</"
        "gen:UE>"
        "</EntidadeOrcamentaria><ClassificacaoDespesa>3.3.90.36.99</ClassificacaoDespesa>" +
        Movimento("622130100") +
        "</DotacaoUtilizada_14>"
        "<ArrecadacaoDiaria_14><Entidade>102</Entidade><ClassificacaoEconomicaReceita>1112020000"
        "</ClassificacaoEconomicaReceita><MesDia>0105</MesDia>" +
        Movimento("621200000") +
        "</ArrecadacaoDiaria_14><ArrecadacaoDiaria_14><Entidade>102</Entidade><ClassificacaoEconomicaReceita>"
        "99999999</ClassificacaoEconomicaReceita><MesDia>0106</MesDia>" +
        Movimento("621200000") + "</ArrecadacaoDiaria_14>";
    // A file of exercise 2023, month 14, with root DetalheMovimentoMensal_14, loaded for entity
    // "2", month 14 and the last argument true.
    const TResultadoCarga r =
        carrega(T::ContasCorrentes,
                escreve("ant.xml",
                        ArquivoContasCorrentes(registros, "2023", "102", "14", "DetalheMovimentoMensal_14")),
                "2", 14, true);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    TConsulta q(dm->Conexao,
                "SELECT * FROM ADP_CCR_DISPONIBILIDADE WHERE ENTIDADE_QORN = 2 AND EXERC = '2023' "
                "ORDER BY CODIGO");
    q.abre();
    // CONTA_ANTERIOR keeps the file's account and CONTACONTABIL takes the correlation's.
    EXPECT_EQ(q.texto("CONTA_ANTERIOR"), "821110199");
    EXPECT_EQ(q.texto("CONTACONTABIL"), "821110100");
    EXPECT_EQ(q.valorExato("MOVIMENTODEBITO").texto(), "30.00"); // sides swapped
    EXPECT_EQ(q.valorExato("MOVIMENTOCREDITO").texto(), "5.00");
    // The natures flip with the sides: the file's initial D and final C come back as C and D.
    EXPECT_EQ(q.texto("NATINICIAL"), "C");
    EXPECT_EQ(q.texto("NATFINAL"), "D");
    q.proximo();
    // The second record's account, 111110199, has no correlation row in this test and is still
    // stored as 111110101.
    EXPECT_EQ(q.texto("CONTACONTABIL"), "111110101");
    EXPECT_EQ(q.texto("NATINICIAL"), "D");
    // The dotted classification 3.3.90.36.99 is stored as 33903900.
    EXPECT_EQ(valor("SELECT CLASSIFICACAO FROM ADP_CCR_DOTACAOUTILIZADA").toString(), "33903900");
    // Revenue codes from 2023 on: the correlation's current code, or the code itself when it has none.
    EXPECT_EQ(valor("SELECT CLASSIFICACAO FROM ADP_CCR_ARRECADACAODIARIA WHERE MESDIA = '0105'").toString(),
              "11125001");
    EXPECT_EQ(valor("SELECT CLASSIFICACAO FROM ADP_CCR_ARRECADACAODIARIA WHERE MESDIA = '0106'").toString(),
              "99999999");
    // One descriptor for month 14 of exercise 2023.
    EXPECT_EQ(conta("DESCRITOR", "ENTIDADE_QORN = 2 AND MES = '14' AND EXERC = 2023 AND TIPO = 'CORRENTE'"),
              1);
}

TEST_F(CargaEntidade, ConsolidatedFileKeepsOnlyTheChosenEntity) {
    const QString registros = Disponibilidade("1", "01", "102") + Disponibilidade("2", "01", "103");
    // The header names court code 555 in a consolidated document. Of its two records, only the one
    // of 102, entity 2's court code, is kept.
    const TResultadoCarga r = carrega(
        T::ContasCorrentes,
        escreve("conj.xml", ArquivoContasCorrentes(registros, "2024", "555", "1", "DetalheMovimentoMensal",
                                                   "BALANCETE-CONJUNTO-CONTA-CORRENTE")));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(conta("ADP_CCR_DISPONIBILIDADE", "ENTIDADE_QORN = 2"), 1);
    EXPECT_EQ(valor("SELECT CONTACONTABIL FROM ADP_CCR_DISPONIBILIDADE WHERE ENTIDADE_QORN = 2").toString(),
              "1");
}

TEST_F(CargaEntidade, EveryRunStartsAFreshWalkAndReadsPointDecimalsInAnyLocale) {
    // Saved here so the default can be put back at the end.
    const QLocale anterior;
    // German writes decimals with a comma, so reading "1234.56" by the locale would not give
    // 1234.56.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // One loader for all three runs, to show that nothing carries from one Executa to the next.
    TCarregaXMLEntidade carga(*dm);
    TEscolhasCarga e;
    e.tipo = T::ContasCorrentes;
    e.mes = 1;
    e.entidade = "2";
    // The first run reads a consolidated file, which drops records of other court codes.
    e.arquivo = escreve("conj.xml", ArquivoContasCorrentes(Disponibilidade("1", "01", "102"), "2024", "555",
                                                           "1", "DetalheMovimentoMensal",
                                                           "BALANCETE-CONJUNTO-CONTA-CORRENTE"));
    ASSERT_TRUE(carga.Executa(e).ok);
    // The next file names no document type: it is not consolidated, so no record is dropped.
    QByteArray isolado = ArquivoContasCorrentes(Disponibilidade("2", "01", "103", "1234.56"));
    isolado.replace("<gen:TipoDocumento>BALANCETE-ISOLADO-CONTA-CORRENTE</gen:TipoDocumento>", "");
    e.arquivo = escreve("isolado.xml", isolado);
    const TResultadoCarga r = carga.Executa(e);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    // Cast to text in the database, so the comparison goes through no locale.
    EXPECT_EQ(
        valor("SELECT CAST(SALDOINICIAL AS VARCHAR(20)) FROM ADP_CCR_DISPONIBILIDADE WHERE ENTIDADE_QORN = 2")
            .toString(),
        "1234.56");
    // Nor does an exercise carry over from the run before.
    QByteArray semAno = ArquivoContasCorrentes(Disponibilidade("3"));
    // With the year removed the run must refuse, instead of taking 2024 from the run before.
    semAno.replace("<gen:AnoExercicio>2024</gen:AnoExercicio>", "");
    e.arquivo = escreve("semano.xml", semAno);
    EXPECT_TRUE(
        carga.Executa(e).mensagem.startsWith("Arquivo XML sem Descritor com o Exercício e a "
                                             "Entidade!!!\rFalta o elemento gen:AnoExercicio antes dos "
                                             "registros.\rArquivo: " +
                                             e.arquivo));
    QLocale::setDefault(anterior);
}

TEST_F(CargaEntidade, TrialBalanceRowsAreSignedAndFilteredByEntity) {
    // One trial-balance entry with fixed movements: credit 250.50, debit 0.01 and a final balance
    // of 0.00 C.
    auto entrada = [](const QString& conta, const QString& ent, const QString& si, const QString& ni) {
        return "<MovimentoMensal><CodigoContabil><ContaContabil>" + conta + "</ContaContabil><EntidadeCtb>" +
               ent + "</EntidadeCtb></CodigoContabil><MovimentoContabil><SaldoInicial>" + si +
               "</SaldoInicial><NatInicial>" + ni +
               "</NatInicial><MovimentoCredito>250.50</MovimentoCredito><MovimentoDebito>0.01</"
               "MovimentoDebito>"
               "<SaldoFinal>0.00</SaldoFinal><NatFinal>C</NatFinal></MovimentoContabil></MovimentoMensal>";
    };
    // Three entries: a 21-digit account with a C balance, a D one, and one of entity 103, which
    // the load drops.
    const QByteArray arquivo =
        ("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><BalanceteContabilGeral "
         "xmlns=\"http://tribunal.example/zeltra/xml/dadoscontabeis\" "
         "xmlns:gen=\"http://tribunal.example/zeltra/xml/generico\"><Descritor><gen:AnoExercicio>2024"
         "</gen:AnoExercicio><gen:TipoDocumento>BALANCETE-ISOLADO-CONTA-CONTABIL</"
         "gen:TipoDocumento><gen:Entidade>102"
         "</gen:Entidade><gen:MesExercicio>01</gen:MesExercicio></Descritor>" +
         entrada("111110100123456789012", "102", "150.00", "C") + entrada("111110200", "102", "150.00", "D") +
         entrada("111110300", "103", "9.00", "D") + "</BalanceteContabilGeral>")
            .toLatin1();
    const TResultadoCarga r = carrega(T::ContasContabeis, escreve("bal.xml", arquivo));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    TConsulta q(dm->Conexao, "SELECT * FROM CONPLA_TCE_MES WHERE UG = 2 AND MES = 1 ORDER BY BALCO");
    q.abre();
    // The 21-character account is stored as its first 18.
    EXPECT_EQ(q.texto("BALCO"), "111110100123456789");
    // A C nature stores the initial balance as negative, so 150.00 C becomes -150.00; the D entry
    // below stays positive.
    EXPECT_EQ(q.valorExato("SALDO_INICIAL").texto(), "-150.00");
    EXPECT_EQ(q.valorExato("SALDO_FINAL").texto(), "0.00");
    EXPECT_EQ(q.valorExato("CREDI").texto(), "250.50");
    q.proximo();
    EXPECT_EQ(q.valorExato("SALDO_INICIAL").texto(), "150.00");
    // Only the two entries of 102 reach the table.
    EXPECT_EQ(conta("CONPLA_TCE_MES", "UG = 2 AND MES = 1"), 2);
    EXPECT_EQ(conta("DESCRITOR", "ENTIDADE_QORN = 2 AND MES = '01' AND TIPO = 'CONTABIL'"), 1);
}

TEST_F(CargaEntidade, RegisterElementsReachTheirColumnsAsWritten) {
    // 300 characters for a column the length check below finds holding 255.
    const QString longa(300, 'x');
    const QByteArray latin = ArquivoCadastros(
        "2024",
        QString::fromUtf8(
            "<CredorFornecedorDevedor><Identificacao><gen:CPF "
            "Tipo=\"02\"><gen:Numero>123</gen:Numero></gen:CPF>"
            "</Identificacao><gen:Numero>999</gen:Numero><Nome>D'Ávila &amp; \"Cia\"</Nome>"
            "<Fornecimento>QUI&#769;MICA &#256;GUA &#8217;</Fornecimento>"
            "<OperacaoCadastro>INCLUSAO</OperacaoCadastro></CredorFornecedorDevedor>"
            "<CodigoAplicacao><CodigoAplicacaoFixoFUNDEB>120</"
            "CodigoAplicacaoFixoFUNDEB><Envolto><OperacaoCadastro>"
            "ALTERACAO</OperacaoCadastro></Envolto></CodigoAplicacao>"
            "<ConvenioInicial><Numero><gen:Numero>7</gen:Numero><gen:Ano>2023</gen:Ano></"
            "Numero><TipoConvenio>7"
            "</TipoConvenio><IdentificacaoFavorecido><gen:CNPJ "
            "Tipo=\"01\"><gen:Numero>55</gen:Numero></gen:CNPJ>"
            "</IdentificacaoFavorecido><Legislacao Tipo=\"3\"><aux:Numero>12/2023</aux:Numero></Legislacao>"
            "<DataTermino>2024-12-31</DataTermino><ValorConvenioInicial>250000.00</ValorConvenioInicial>"
            "</ConvenioInicial>"
            "<TermosAditivosConvenio><gen:Numero>1</gen:Numero><gen:Numero>2</"
            "gen:Numero><DescricaoAlteracao>") +
            longa +
            QString::fromUtf8(
                "</DescricaoAlteracao><ValorTermoAditivoConvenio>100.00</ValorTermoAditivoConvenio>"
                "</TermosAditivosConvenio>"
                "<ContratoInicial><Numero><gen:Numero>0007</gen:Numero><gen:Ano>2024</gen:Ano></Numero>"
                "<ValorContratoInicial>36000.00</ValorContratoInicial></ContratoInicial>"
                "<TermosAditivosContrato><NumeroTermo>1</NumeroTermo><NumeroContrato><gen:Numero>0007</"
                "gen:Numero>"
                "<gen:Ano>2024</gen:Ano></NumeroContrato><ValorTermoAditivoContrato>3600.00"
                "</ValorTermoAditivoContrato></TermosAditivosContrato>"));
    const TResultadoCarga r = carrega(T::Cadastros, escreve("cad.xml", latin));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    TConsulta f(dm->Conexao, "SELECT * FROM ADP_CAD_FORNECEDOR WHERE ENTIDADE_QORN = 2");
    f.abre();
    // The entity references come back decoded, and the apostrophe and quotes stay as written.
    EXPECT_EQ(f.texto("NOME"), QString::fromUtf8("D'Ávila & \"Cia\""));
    EXPECT_EQ(f.texto("NUMERO"), "123");
    EXPECT_EQ(f.texto("TIPO"), "02");
    EXPECT_EQ(f.texto("EXERC"), "2024");
    // Composed forms and letters the code page lacks are stored as the writer maps them, never as "?".
    EXPECT_EQ(f.texto("FORNECIMENTO"), QString::fromUtf8("QUÍMICA AGUA \u2019"));
    EXPECT_EQ(f.inteiro("ENTIDADE_ZELTRA"), 102);
    EXPECT_GT(f.inteiro("CODIGO"), 0);
    // An application code given under CodigoAplicacaoFixoFUNDEB is stored with FUNDEB "S".
    EXPECT_EQ(valor("SELECT FUNDEB FROM ADP_CAD_APLICACAO WHERE ENTIDADE_QORN = 2").toString(), "S");
    // OperacaoCadastro nested one level down, in Envolto, still reaches OPERACAO.
    EXPECT_EQ(valor("SELECT OPERACAO FROM ADP_CAD_APLICACAO WHERE ENTIDADE_QORN = 2").toString(),
              "ALTERACAO");
    // TipoConvenio 7 becomes "07".
    EXPECT_EQ(valor("SELECT TIPOCONVENIO FROM ADP_CAD_CONVENIOINICIAL WHERE ENTIDADE_QORN = 2").toString(),
              "07");
    // DataTermino lands in the column spelled DATATERMINIO.
    EXPECT_EQ(valor("SELECT DATATERMINIO FROM ADP_CAD_CONVENIOINICIAL WHERE ENTIDADE_QORN = 2").toString(),
              "2024-12-31");
    // Four columns come from attributes and children: the CNPJ's Tipo 01 and number 55, then the
    // legislation's Tipo 3 and its aux:Numero 12/2023.
    EXPECT_EQ(valor("SELECT TIPODOCUMENTO || '/' || NUMERODOCUMENTO || '/' || TIPOLEGISLACAO || '/' || "
                    "NUMEROLEGISLACAO FROM ADP_CAD_CONVENIOINICIAL WHERE ENTIDADE_QORN = 2")
                  .toString(),
              "01/55/3/12/2023");
    // The amendment has two gen:Numero elements, and the second, 2, is the one kept.
    EXPECT_EQ(valor("SELECT NUMEROCONVENIO FROM ADP_CAD_ADCONVENIO WHERE ENTIDADE_QORN = 2").toString(), "2");
    // The 300 x's are cut to 255.
    EXPECT_EQ(valor("SELECT CHAR_LENGTH(DESCRICAOALTERACAO) FROM ADP_CAD_ADCONVENIO WHERE ENTIDADE_QORN = 2")
                  .toInt(),
              255);
    // The values the joint registers send: the contract's as text, the agreement's and the amendments' as
    // amounts.
    EXPECT_EQ(valor("SELECT VALCON FROM ADP_CAD_CONTRATOINICIAL WHERE ENTIDADE_QORN = 2").toString(),
              "36000.00");
    // Times 100 gives whole cents: 250000.00 gives 25000000, 100.00 gives 10000 and 3600.00 gives
    // 360000.
    for (const auto& [tabela, esperado] :
         {std::pair{"ADP_CAD_CONVENIOINICIAL", 25000000}, std::pair{"ADP_CAD_ADCONVENIO", 10000},
          std::pair{"ADP_CAD_ADCONTRATO", 360000}}) {
        SCOPED_TRACE(tabela);
        EXPECT_EQ(valor(QStringLiteral("SELECT CAST(VALOR * 100 AS BIGINT) FROM %1 WHERE ENTIDADE_QORN = 2")
                            .arg(QLatin1String(tabela)))
                      .toLongLong(),
                  esperado);
    }
}

// A register file of another exercise is refused with both years: its rows would carry a year the
// removal and the month's documents never look for. A reload replaces the earlier load, and a removal
// with nothing loaded says so rather than success.
TEST_F(CargaEntidade, RegistersOfAnotherExerciseAreRefusedAndAReloadReplaces) {
    const QString credor =
        "<CredorFornecedorDevedor><Identificacao><gen:CPF Tipo=\"02\"><gen:Numero>123</gen:Numero></gen:CPF>"
        "</Identificacao><Nome>FORNECEDOR</Nome><OperacaoCadastro>INCLUSAO</OperacaoCadastro>"
        "</CredorFornecedorDevedor>";
    const QString arquivo = escreve("2023.xml", ArquivoCadastros("2023", credor));
    const TResultadoCarga outro = carrega(T::Cadastros, arquivo);
    EXPECT_FALSE(outro.ok);
    // The year mismatch comes back as a notice, with ok false.
    EXPECT_TRUE(outro.aviso);
    EXPECT_EQ(outro.mensagem,
              "Arquivo XML não é referente ao Exercício de 2024!!!\rO arquivo é do Exercício de "
              "2023.\rArquivo: " +
                  arquivo + "\rElemento: gen:AnoExercicio da linha 1");
    EXPECT_EQ(conta("ADP_CAD_FORNECEDOR", "ENTIDADE_QORN = 2"), 0);

    // A removal with nothing loaded is not ok. It is a notice naming entity 2, month 01 and
    // exercise 2024.
    const TResultadoCarga nada = exclui(T::Cadastros);
    EXPECT_FALSE(nada.ok);
    EXPECT_TRUE(nada.aviso);
    EXPECT_EQ(nada.mensagem.toStdString(),
              "Nenhum Registro do XML Carregado para a Entidade 2, Mês 01 e Exercício 2024!!!");

    // The same file loaded twice leaves one row and one descriptor, because the second load
    // replaces the first.
    for (int vez = 0; vez < 2; ++vez)
        ASSERT_TRUE(carrega(T::Cadastros, escreve("2024.xml", ArquivoCadastros("2024", credor))).ok);
    EXPECT_EQ(conta("ADP_CAD_FORNECEDOR", "ENTIDADE_QORN = 2"), 1);
    EXPECT_EQ(conta("DESCRITOR", "ENTIDADE_QORN = 2 AND MES = '01' AND TIPO = 'CADASTRO'"), 1);
    const TResultadoCarga r = exclui(T::Cadastros);
    EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, "Registros do Excluídos com Sucesso!!!");
    EXPECT_EQ(conta("ADP_CAD_FORNECEDOR", "ENTIDADE_QORN = 2"), 0);
    EXPECT_EQ(conta("DESCRITOR", "ENTIDADE_QORN = 2 AND TIPO = 'CADASTRO'"), 0);
}

// The progress text of every current-account kind, in the order the walk tests them.
TEST(TiposCargaEntidade, CurrentAccountKindsKeepTheirTablesAndTexts) {
    // The list follows the walk's order and is compared index by index. DOMICILIOBANCARIO has no
    // progress text, and EXPECT_STREQ takes two null pointers as equal.
    const std::vector<std::array<const char*, 3>> esperados{
        {"DISPONIBILIDADEFINANCEIRA", "ADP_CCR_DISPONIBILIDADE", "Disponib. Financeira..."},
        {"DOMICILIOBANCARIO", "ADP_CCR_BANCARIO", nullptr},
        {"CREDORFORNECEDOR", "ADP_CCR_FORNECEDOR", "Credor/Fornecedor..."},
        {"IDENTIFICADORRECEITAS", "ADP_CCR_IDENTRECEITA", "Identif. Receitas..."},
        {"RECEITAARRECADAR", "ADP_CCR_ARRECRECEITA", "Receita Arrecadar..."},
        {"PREVISAORECEITAORCAMENTARIA", "ADP_CCR_PREVRECORC", "Prev. Rec. Orçamentária..."},
        {"DOTACAOORCAMENTARIA", "ADP_CCR_DOTACAOORC", "Dotação Orçamentária..."},
        {"EMISSAOEMPENHO", "ADP_CCR_EMISSAOEMPENHO", "Emissão de Empenho..."},
        {"REFORCOEMPENHO", "ADP_CCR_REFORCOEMPENHO", "Reforço do Empenho..."},
        {"ANULACAOEMPENHO", "ADP_CCR_ANULACAOEMPENHO", "Anulação do Empenho..."},
        {"ALTERACAODOTACAOORCAMENTARIA", "ADP_CCR_ALTERACAODOTACAO", "Alteração de Dotação..."},
        {"CRONOGRAMADESEMBOLSOMENSAL", "ADP_CCR_CRODES", "Cron.Desembolso Mensal..."},
        {"VENCIMENTOEMPENHO", "ADP_CCR_VENCIMENTOEMPENHO", "Vencimento de Empenho..."},
        {"INSCRICAORPNAOPROCESSADO", "ADP_CCR_RPNPROCESSADO", "Restos à Pagar..."},
        {"PAGAMENTOEMPENHO", "ADP_CCR_PAGEMPENHO", "Pagamento de Empenho..."},
        {"CANCELAMENTORP", "ADP_CCR_CANCELRP", "Cancelamento de Restos à Pagar..."},
        {"CONCESSAOADIANTAMENTOS", "ADP_CCR_CONCADIANTAMENTO", "Concessão de Adiantamentos..."},
        {"UTILIZADOADIANTAMENTOS", "ADP_CCR_UTILADIANTAMENTO", "Utiliz.Adiantamento..."},
        {"DEVOLUCAOADIANTAMENTOS", "ADP_CCR_DEVOLADIANTAMENTO", "Devolução de Adiantamento..."},
        {"CONTRATOS", "ADP_CCR_CONTRATOS", "Contratos..."},
        {"DOTACAOUTILIZADA", "ADP_CCR_DOTACAOUTILIZADA", "Dotação Utilizada..."},
        {"EMPENHOEMITIDO", "ADP_CCR_EMPENHOEMITIDO", "Empenho Emitido..."},
        {"LIQUIDACAOEMPENHO", "ADP_CCR_LIQUIDACAOEMPENHO", "Liquidação Empenho..."},
        {"ORGAORECEBEDOR", "ADP_CCR_ORGAORECEBEDOR", "Orgão Recebedor..."},
        {"TRANSFERENCIAPREVIDENCIARIA", "ADP_CCR_TRANSFPREVIDENC", "Transf. Previdênciaria..."},
        {"CRONOGRAMATRANSFERENCIASFINANCEIRAS", "ADP_CCR_CROTRANFIN", "Cron. Transf. Financeira..."},
        {"CRONOGRAMATRANSFERENCIASPREVIDENCIARIAS", "ADP_CCR_CROTRANPREV", "Cron. Transf. Previdênciaria..."},
        {"ARRECADACAODIARIA", "ADP_CCR_ARRECADACAODIARIA", "Arrecadação Diária..."},
        {"CONCESSAOCONVENIOS", "ADP_CCR_CONCESSAOCONVENIO", "Concessão Convênios..."},
        {"RECEBIMENTOCONVENIOS", "ADP_CCR_RECEBCONVENIO", "Recebimento Convênios..."},
        {"QUITACAOCONVENIOS", "ADP_CCR_QUITACAOCONVENIO", "Quitação Convênios..."},
        {"PREEMPENHO", "ADP_CCR_PREEMPENHO", "Pré-Empenho..."},
        {"ORGAOCONCESSOR", "ADP_CCR_ORGAOCONCESSOR", "Orgão Concessor..."},
        {"ANTECIPACAORECEITAORCAMENTARIA", "ADP_CCR_ANTECRECEITA", "Antec.Rec.Orçamentária..."},
        {"CONTRAPARTIDAVARIACOESPATRIMONIAIS", "ADP_CCR_CONTRAPARTIDA", "Contrapartida..."},
    };
    std::vector<std::array<const char*, 3>> tipos;
    for (const TTipoCarga& t : TiposContaCorrente())
        tipos.push_back({t.elemento, t.tabela, t.progresso});
    // Sizes are compared first, so the indexed reads below stay in range.
    ASSERT_EQ(tipos.size(), esperados.size());
    for (size_t i = 0; i < tipos.size(); ++i) {
        SCOPED_TRACE(esperados[i][0]);
        EXPECT_STREQ(tipos[i][0], esperados[i][0]);
        EXPECT_STREQ(tipos[i][1], esperados[i][1]);
        EXPECT_STREQ(tipos[i][2], esperados[i][2]);
    }
}

// Every column a kind's rules write exists in its staging table, with room for what the rules put there.
TEST_F(CargaEntidade, EveryMappedColumnExistsInItsStagingTable) {
    // Looks the column up in Firebird's RDB$RELATION_FIELDS, with both names bound as parameters.
    auto existe = [&](const QString& tabela, const QString& coluna) {
        return valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND "
                     "RDB$FIELD_NAME = ?",
                     {tabela, coluna})
                   .toInt() == 1;
    };
    // Both families: current accounts and registers.
    for (const auto* familia : {&TiposContaCorrente(), &TiposCadastro()})
        for (const TTipoCarga& t : *familia) {
            const QString tabela = QLatin1String(t.tabela);
            QStringList colunas;
            // The columns come from each kind's element rules, its attribute column when one is
            // set, its attribute rules and its complements.
            for (const TRegraCarga& r : t.regras)
                colunas << QLatin1String(r.coluna);
            if (t.colunaAtributo)
                colunas << QLatin1String(t.colunaAtributo);
            for (const TRegraAtributo& a : t.atributos)
                colunas << QLatin1String(a.coluna);
            for (const TRegraComplemento& c : t.complementos)
                colunas << QLatin1String(c.coluna);
            // The current-account kinds also write the account, nature and movement columns.
            if (familia == &TiposContaCorrente())
                colunas << QStringList{"CONTACONTABIL",    "CONTA_ANTERIOR", "ENTIDADE_ZELTRA",
                                       "SALDOINICIAL",     "NATINICIAL",     "MOVIMENTODEBITO",
                                       "MOVIMENTOCREDITO", "SALDOFINAL",     "NATFINAL"};
            // Every staging row carries entity, month, exercise and code.
            colunas << QStringList{"ENTIDADE_QORN", "MES", "EXERC", "CODIGO"};
            for (const QString& c : colunas)
                EXPECT_TRUE(existe(tabela, c)) << tabela.toStdString() << "." << c.toStdString();
        }
}

TEST_F(CargaEntidade, CommitmentIssueKeepsItsBiddingBlock) {
    const QString empenho =
        "<EmissaoEmpenho Tipo=\"01\"><EntidadeOrcamentaria><gen:Orgao>102</gen:Orgao><gen:UO>1</gen:UO>"
        "<gen:UE>1</gen:UE></EntidadeOrcamentaria><Funcao>04</Funcao><SubFuncao>122</SubFuncao>"
        "<Programa>1</Programa><Acao>2001</Acao><ClassificacaoDespesa>33903000</ClassificacaoDespesa>"
        "<FonteRecursos>01</FonteRecursos><CodigoAplicacao>1100000</CodigoAplicacao><NumeroEmpenho>"
        "<gen:Numero>41</gen:Numero><gen:Ano>2024</gen:Ano></NumeroEmpenho><TipoEmpenho>01</TipoEmpenho>"
        "<TipoContratacao>1</TipoContratacao><TipoConvenio>0</TipoConvenio><Credor><gen:CNPJ Tipo=\"02\">"
        "<gen:Numero>12345678000190</gen:Numero></gen:CNPJ></Credor><RegimeDespesa>1</RegimeDespesa>"
        "<DespesaComLicitacao><aux:CodigoComLicitacao>5</aux:CodigoComLicitacao>"
        "<aux:NumeroLicitacao>12/2024</aux:NumeroLicitacao></DespesaComLicitacao>"
        "<DataEmissao>2024-01-15</DataEmissao>" +
        Movimento("622130100") + "</EmissaoEmpenho>";
    QByteArray arquivo = ArquivoContasCorrentes(empenho);
    // The bidding block uses the aux prefix, which the file must declare for the XML to be
    // namespace-well-formed.
    arquivo.replace("xmlns:gen=", "xmlns:aux=\"http://tribunal.example/zeltra/xml/auxiliar\" xmlns:gen=");
    const TResultadoCarga r = carrega(T::ContasCorrentes, escreve("emp.xml", arquivo));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    TConsulta q(dm->Conexao, "SELECT * FROM ADP_CCR_EMISSAOEMPENHO WHERE ENTIDADE_QORN = 2");
    q.abre();
    ASSERT_FALSE(q.eof());
    // The bidding code and number reach their own columns beside the commitment's.
    EXPECT_EQ(q.texto("DESPESACOMLICITACAO"), "5");
    EXPECT_EQ(q.texto("NUMEROLICITACAO"), "12/2024");
    EXPECT_EQ(q.texto("NUMEROEMPENHO"), "41");
    EXPECT_EQ(q.texto("NUMEROCREDOR"), "12345678000190");
    EXPECT_EQ(q.texto("TIPOCREDOR"), "02");
}

// The load keeps the lines of the file's elements to itself: a document that the element-tree runtime
// builds on the same thread while a load runs (its progress shows and lets the screen handle events) has
// nodes of its own, and a refusal still names a line past 65535.
TEST_F(CargaEntidade, ADocumentBuiltWhileALoadRunsKeepsItsOwnNodes) {
    QByteArray arquivo =
        ArquivoContasCorrentes(Disponibilidade("821110100") + "\n" +
                               Disponibilidade("821110300").remove("<SaldoInicial>10.00</SaldoInicial>"));
    // 70000 newlines after the root put the first record on 70008. After the "\n" between them,
    // the second record, which lacks SaldoInicial, is on 70009, the line the refusal names.
    arquivo.replace("<ContasCorrentes>\n", "<ContasCorrentes>\n" + QByteArray(70000, '\n'));
    TEscolhasCarga e;
    e.tipo = T::ContasCorrentes;
    e.mes = 1;
    e.entidade = "2";
    e.arquivo = escreve("longo.xml", arquivo);
    QStringList passos;
    // The progress callback builds and reads a TXMLDocument of its own on the load's thread; its
    // text must come back as written.
    TCarregaXMLEntidade carga(*dm, [&](const QString& passo) {
        TXMLDocument documento;
        TXMLNode* raiz = documento.GetDocBinding<TXMLNode>("Progresso");
        raiz->AddChild("Passo")->SetText(passo);
        passos << raiz->ChildNode("Passo")->Text();
    });
    EXPECT_EQ(
        carga.Executa(e).mensagem,
        "Falta o elemento SaldoInicial, que o Tribunal exige em todo registro!!!\rArquivo: " + e.arquivo +
            "\rRegistro: DisponibilidadeFinanceira da linha 70009, conta contábil 821110300");
    // Expected twice; the full list is printed when it is not.
    EXPECT_EQ(passos.count("Disponib. Financeira..."), 2) << passos.join(", ").toStdString();
    // Nothing stays after the refusal, not even the first, valid record.
    EXPECT_EQ(conta("ADP_CCR_DISPONIBILIDADE", "ENTIDADE_QORN = 2"), 0);
}

// The load is its own transaction: it refuses to become part of another one, and its trial-balance fill-in
// is committed with its rows or not at all.
TEST_F(CargaEntidade, LoadIsWholeOrAbsentInATransactionOfItsOwn) {
    const QString valido = escreve("valido.xml", ArquivoContasCorrentes(Disponibilidade("821110100")));
    ASSERT_TRUE(carrega(T::ContasCorrentes, valido).ok);
    {
        // A transaction is opened on the same connection before the load.
        auto aberta = dm->Conexao.iniciaTransacao();
        const TResultadoCarga r = carrega(
            T::ContasCorrentes, escreve("novo.xml", ArquivoContasCorrentes(Disponibilidade("821110200"))));
        // The load refuses with a notice about the open transaction, and the removal refuses too.
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.aviso);
        EXPECT_TRUE(r.mensagem.startsWith("Existe uma transação em aberto")) << r.mensagem.toStdString();
        EXPECT_FALSE(exclui(T::ContasCorrentes).ok);
        aberta->rollback();
    }
    // The earlier load survives both refused calls.
    EXPECT_EQ(valor("SELECT CONTACONTABIL FROM ADP_CCR_DISPONIBILIDADE WHERE ENTIDADE_QORN = 2").toString(),
              "821110100");

    // A trial balance with no default namespace, where gen is declared on each header element,
    // holding one entry of entity 102.
    auto balancete = [](const QString& conta) {
        return ("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><BalanceteContabilGeral><Descritor>"
                "<gen:AnoExercicio xmlns:gen=\"urn:g\">2024</gen:AnoExercicio><gen:Entidade "
                "xmlns:gen=\"urn:g\">"
                "102</gen:Entidade></Descritor><MovimentoMensal><CodigoContabil><ContaContabil>" +
                conta +
                "</ContaContabil><EntidadeCtb>102</EntidadeCtb></CodigoContabil><MovimentoContabil>"
                "<SaldoInicial>1.00</SaldoInicial><NatInicial>D</NatInicial><MovimentoCredito>0.00"
                "</MovimentoCredito><MovimentoDebito>0.00</MovimentoDebito><SaldoFinal>1.00</SaldoFinal>"
                "<NatFinal>D</NatFinal></MovimentoContabil></MovimentoMensal></BalanceteContabilGeral>")
            .toLatin1();
    };
    ASSERT_TRUE(carrega(T::ContasContabeis, escreve("b1.xml", balancete("111110100"))).ok);
    // The fill-in fails: nothing of the second load stays, the first one is whole, one error is told.
    executa("CREATE EXCEPTION E_TESTE_ISF 'preenchimento recusado'");
    // The trigger fails every UPDATE of CONPLA_TCE_MES, so the fill-in step fails while the
    // inserts get through.
    executa(
        "CREATE TRIGGER T_TESTE_ISF FOR CONPLA_TCE_MES BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_ISF; END");
    const TResultadoCarga r = carrega(T::ContasContabeis, escreve("b2.xml", balancete("111110200")));
    EXPECT_FALSE(r.ok);
    // A write failure is an error, not a notice.
    EXPECT_FALSE(r.aviso);
    EXPECT_TRUE(r.mensagem.startsWith("Erro ao Gravar os Registros do XML!!!")) << r.mensagem.toStdString();
    // The error header appears exactly once.
    EXPECT_EQ(r.mensagem.count("Erro ao Gravar"), 1);
    // Only the first trial balance's account remains.
    EXPECT_EQ(valor("SELECT LIST(BALCO) FROM CONPLA_TCE_MES WHERE UG = 2 AND MES = 1").toString(),
              "111110100");
    EXPECT_EQ(conta("DESCRITOR", "ENTIDADE_QORN = 2 AND MES = '01' AND TIPO = 'CONTABIL'"), 1);
    EXPECT_FALSE(dm->Conexao.emTransacao());
}

// An incorporated entity's load teaches the accounting-matrix tables every key it meets, those of the
// other entities of a consolidated file included; a key already there is not added twice.
TEST_F(CargaEntidade, EquivalenceTablesLearnTheKeysOfEveryRecord) {
    // Marks entity 2 as incorporated.
    executa("UPDATE TABEMPRESA SET INCORPORADO = 'S' WHERE EMPRESA = 2");
    // A used appropriation of organ 103, another entity, with fund 07 and application 3120000.
    const QString dotacao =
        "<DotacaoUtilizada><EntidadeOrcamentaria><gen:Orgao>103</gen:Orgao><gen:UO>1</gen:UO><gen:UE>1</"
        "gen:UE>"
        "</EntidadeOrcamentaria><ClassificacaoDespesa>33903999</ClassificacaoDespesa><FonteRecursos>07"
        "</FonteRecursos><CodigoAplicacao>3120000</CodigoAplicacao>" +
        Movimento("622130100") + "</DotacaoUtilizada>";
    // A consolidated file with two availability records of 102 sharing fund 05, plus the
    // appropriation.
    const QByteArray arquivo = ArquivoContasCorrentes(
        Disponibilidade("1", "05", "102") + Disponibilidade("2", "05", "102") + dotacao, "2024", "555", "1",
        "DetalheMovimentoMensal", "BALANCETE-CONJUNTO-CONTA-CORRENTE");
    const TResultadoCarga r = carrega(T::ContasCorrentes, escreve("conj.xml", arquivo));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    // The appropriation's row is not kept for entity 2, yet its keys still reach the tables below.
    EXPECT_EQ(conta("ADP_CCR_DOTACAOUTILIZADA", "ENTIDADE_QORN = 2"), 0);
    // Fund 07 with application 3120000 is stored as group 312 and code 000.
    EXPECT_EQ(conta("MSC_DEPARA_FONTE", "FONGRUPO = '07' AND VINGRUPO = '312' AND VINCODIGO = '000'"), 1);
    // The two records with fund 05 add one row, not two.
    EXPECT_EQ(conta("MSC_DEPARA_FONTE", "FONGRUPO = '05' AND VINGRUPO = '110' AND VINCODIGO = '000'"), 1);
    // Classification 33903999 is learned in its dotted form.
    EXPECT_EQ(conta("MSC_DEPARA_CATEC", "CATEC = '3.3.90.39.99'"), 1);
}

TEST(AplicacaoEntidade, CodesFollowTheExerciseLayout) {
    struct Caso {
        const char* nome;
        QString codigo;
        int exercicio;
        QString esperado;
    };
    // Worked: in 2020, "11001" becomes "110001"; in 2021, "110001" becomes "1100001"; a blank code
    // gives an empty string.
    const Caso casos[] = {
        {"2020, seven characters below 1000 shortened", "1100999", 2020, "110999"},
        {"2020, seven characters from 1000 kept", "1101000", 2020, "1101000"},
        {"2020, five characters padded to three", "11001", 2020, "110001"},
        {"2020, six characters unchanged", "110000", 2020, "110000"},
        {"2021, six characters padded to four", "110001", 2021, "1100001"},
        {"2021, seven characters unchanged", "1100000", 2021, "1100000"},
        {"longer than seven unchanged", "11000001", 2024, "11000001"},
        {"empty", "  ", 2024, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(RETORNA_APLICACAO(c.codigo, c.exercicio), c.esperado);
    }
    // A code with letters throws TErroZeltra.
    EXPECT_THROW(RETORNA_APLICACAO("110AB", 2024), TErroZeltra);
}

class PreparacaoEntidade : public ::testing::Test {
protected:
    // Always the same path in origem, so each call overwrites the file before.
    QString escreve(const QByteArray& conteudo) {
        const QString caminho = QDir(origem.path()).filePath("arquivo.xml");
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    // Empty when the copy cannot be opened, including when a refused preparation left no copy
    // path.
    static QByteArray copiaDe(const TArquivoPreparado& p) {
        QFile f(p.copia);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // origem holds the user's file and temporaria the copies, so a test can check the user's file
    // byte for byte.
    QTemporaryDir origem, temporaria;
};

TEST_F(PreparacaoEntidade, CopyIsCleanedAndTheUserFileStaysAsItWas) {
    // A UTF-8 file with a bare ampersand, references, ã and €, and another vendor's root of the
    // previous exercise.
    const QByteArray original =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<x/>\n<!-- -->\n<!-- outro -->\n"
        "<DetalheMovimentoMensal_14 xmlns=\"urn:outro\"><a>S&amp;A &#233; &#xE9; &lt; & B "
        "Jo\xC3\xA3o \xE2\x82\xAC</a></DetalheMovimentoMensal_14><!-- fim -->\n";
    const QString arquivo = escreve(original);
    const TArquivoPreparado p = PreparaArquivoEntidade(arquivo, temporaria.path(), 2024);
    ASSERT_TRUE(p.erro.isEmpty());
    // "N": not this suite's file.
    EXPECT_EQ(p.kalvento, "N");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The user's file must be byte for byte what was written.
    EXPECT_EQ(f.readAll(), original);
    QFile c(p.copia);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    const QByteArray copia = c.readAll();
    // The copy is relabelled ISO-8859-1.
    EXPECT_TRUE(copia.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    // References stay; only the bare ampersand becomes E; characters beyond Latin-1 become references.
    EXPECT_TRUE(copia.contains("S&amp;A &#233; &#xE9; &lt; E B Jo\xE3o &#8364;")) << copia.toStdString();
    EXPECT_TRUE(copia.contains("<!-- fim -->"));
    // The _14 root points at the 2023 schema, the exercise before 2024.
    EXPECT_TRUE(copia.contains("/dadoscontabeis ../dadoscontabeis/ZELTRA_CONTASCORRENTES_14_2023_A.XSD\""));
    EXPECT_TRUE(copia.contains("xmlns:cadc=\"" + NamespaceTribunal("cadastroscontabeis").toLatin1()));
    // The file's own namespace is replaced.
    EXPECT_FALSE(copia.contains("urn:outro"));
}

TEST_F(PreparacaoEntidade, EachRootOfAnotherVendorGetsItsNamespacesAndSchema) {
    struct Caso {
        const char* raiz;
        const char* ns;
        const char* cadc; // null: the registers' root has no cadc namespace
        const char* esquema;
    };
    // The final closing is the exercise before's document; the others the exercise's.
    const Caso casos[] = {
        {"CadastrosContabeis", "cadastroscontabeis", nullptr,
         "../cadcontabeis/ZELTRA_CADASTROSCONTABEIS_2024_A.XSD"},
        {"BalanceteContabilGeral", "dadoscontabeis", "cadcontabeis",
         "../dadoscontabeis/ZELTRA_CONTASCONTABEIS_2024_A.XSD"},
        {"BalanceteContabilGeral_13", "dadoscontabeis", "cadcontabeis",
         "../dadoscontabeis/ZELTRA_CONTASCONTABEIS_13_2024_A.XSD"},
        {"BalanceteContabilGeral_14", "dadoscontabeis", "cadcontabeis",
         "../dadoscontabeis/ZELTRA_CONTASCONTABEIS_14_2023_A.XSD"},
        {"DetalheMovimentoMensal", "dadoscontabeis", "cadastroscontabeis",
         "../dadoscontabeis/ZELTRA_CONTASCORRENTES_2024_A.XSD"},
        {"DetalheMovimentoMensal_13", "dadoscontabeis", "cadastroscontabeis",
         "../dadoscontabeis/ZELTRA_CONTASCORRENTES_13_2024_A.XSD"},
        {"DetalheMovimentoMensal_14", "dadoscontabeis", "cadastroscontabeis",
         "../dadoscontabeis/ZELTRA_CONTASCORRENTES_14_2023_A.XSD"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.raiz);
        const QByteArray raiz = c.raiz;
        // A minimal file per root, in another vendor's form.
        const TArquivoPreparado p =
            PreparaArquivoEntidade(escreve("<?xml version=\"1.0\"?>\n<!-- outro -->\n<" + raiz +
                                           " xmlns=\"urn:x\"><a/></" + raiz + "><!-- fim -->"),
                                   temporaria.path(), 2024);
        ASSERT_TRUE(p.erro.isEmpty()) << p.erro.toStdString();
        EXPECT_EQ(p.kalvento, "N");
        const QString ns = NamespaceTribunal(QLatin1String(c.ns));
        // Expected: the declaration rewritten to ISO-8859-1 and the comment kept. The root has one
        // attribute a line: default namespace, aux, cadc when given, gen, xsi and the schema
        // location.
        QString esperado = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- outro -->\n<" +
                           QLatin1String(c.raiz) + " xmlns=\"" + ns + "\"\nxmlns:aux=\"" +
                           NamespaceTribunal("auxiliar") + "\"\n";
        if (c.cadc)
            esperado += "xmlns:cadc=\"" + NamespaceTribunal(QLatin1String(c.cadc)) + "\"\n";
        esperado += "xmlns:gen=\"" + NamespaceTribunal("generico") +
                    "\"\nxmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\nxsi:schemaLocation=\"" +
                    ns + " " + QLatin1String(c.esquema) + "\"><a/></" + QLatin1String(c.raiz) +
                    "><!-- fim -->";
        EXPECT_EQ(QString::fromLatin1(copiaDe(p)), esperado);
    }
    // A root none of the seven names is left as written.
    const TArquivoPreparado outro =
        PreparaArquivoEntidade(escreve("<Outro xmlns=\"urn:x\"/>"), temporaria.path(), 2024);
    // A root that is none of the seven names is left as written.
    EXPECT_TRUE(copiaDe(outro).contains("<Outro xmlns=\"urn:x\"/>"));
}

// What reaches the copy (and so the staging tables) is the text the file's declaration says its bytes are.
TEST_F(PreparacaoEntidade, BytesAreReadInTheEncodingTheFileDeclares) {
    // Latin-1 letters mixed with characters beyond Latin-1: quotes, a dash, the euro sign and an
    // ellipsis.
    const QString nome = QString::fromUtf8("QUÍMICA \u201cTRATA\u201d \u2013 \u20ac \u2026 AÇÃO");
    const QByteArray latin1 = QString::fromUtf8("QUÍMICA AÇÃO").toLatin1();
    // The same name as windows-1252 bytes; the case below expects the same copy as from UTF-8.
    const QByteArray bytes1252 = "QU\xCDMICA \x93TRATA\x94 \x96 \x80 \x85 A\xC7\xC3O";
    // A file with the given encoding label, or no declaration when the label is empty, and a
    // single Nome element.
    auto arquivo = [](const QByteArray& declaracao, const QByteArray& texto) {
        return (declaracao.isEmpty() ? QByteArray()
                                     : "<?xml version=\"1.0\" encoding=\"" + declaracao + "\"?>") +
               "<CadastrosContabeis><Nome>" + texto + "</Nome></CadastrosContabeis>";
    };
    // A UTF-16LE file with its byte-order mark whose name is given; its units as QString holds them.
    auto arquivoUtf16 = [&](const QString& texto) {
        // The text replaces the empty Nome of the UTF-16-labelled file.
        const QString t =
            QString::fromLatin1(arquivo("UTF-16", "")).replace("<Nome></Nome>", "<Nome>" + texto + "</Nome>");
        // FF FE, then QString's UTF-16 units as raw bytes.
        return "\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
    };
    const QByteArray utf16 = arquivoUtf16(nome);
    // Lines that fill more than the first 1 MiB chunk the copy is read in; what follows them is on line
    // 200001 (100001 in UTF-16).
    const QByteArray linhas = QByteArray("linha\n").repeated(200000);
    // 100000 lines of six characters at two bytes each also make 1,200,000 bytes.
    const QString linhasUtf16 = QString::fromLatin1(QByteArray("linha\n").repeated(100000));
    // A surrogate pair that the first chunk's end cuts: its high unit is the chunk's last two bytes.
    const qsizetype antesDoPar = (1 << 19) - 2 - (arquivo("UTF-16", {}).indexOf("<Nome>") + 6);
    // U+1F600, which the copy holds as &#128512;, since 0x1F600 is 128512.
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        QString texto;  // what the copy holds; empty when refused
        QString recusa; // part of the refusal
    };
    // What the Latin-1 copy holds for nome: Latin-1 letters as bytes and the rest as decimal
    // references.
    const QString refs =
        QString::fromUtf8("QU\u00cdMICA &#8220;TRATA&#8221; &#8211; &#8364; &#8230; A\u00c7\u00c3O");
    // Accepted cases give texto, and refused ones give a piece of the refusal naming the label or
    // the user's line. UTF-16 cut in its last unit ends on an odd byte.
    const Caso casos[] = {
        {"UTF-8 declared and held", arquivo("UTF-8", nome.toUtf8()), refs, {}},
        {"UTF-8 without a declaration", arquivo({}, nome.toUtf8()), refs, {}},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + arquivo("utf-8", nome.toUtf8()), refs, {}},
        {"ISO-8859-1 declared and held",
         arquivo("ISO-8859-1", latin1),
         QString::fromUtf8("QUÍMICA AÇÃO"),
         {}},
        {"windows-1252 declared and held", arquivo("windows-1252", bytes1252), refs, {}},
        {"UTF-16 with its byte-order mark", utf16, refs, {}},
        {"UTF-8 declared over Latin-1 bytes", arquivo("UTF-8", latin1), {}, "\"UTF-8\""},
        {"no declaration over Latin-1 bytes", arquivo({}, latin1), {}, "não declara a sua codificação"},
        {"windows-1252 with a byte it leaves undefined",
         arquivo("windows-1252", "A\x81"),
         {},
         "\"windows-1252\""},
        {"US-ASCII over Latin-1 bytes", arquivo("US-ASCII", latin1), {}, "\"US-ASCII\""},
        {"an unknown name", arquivo("bogus", latin1), {}, "\"bogus\""},
        {"EBCDIC", arquivo("EBCDIC", latin1), {}, "\"EBCDIC\""},
        {"UTF-16 declared over single bytes", arquivo("UTF-16", latin1), {}, "\"UTF-16\""},
        // The line told is the user's file's, however far into it the refused byte lies.
        {"US-ASCII with a byte it lacks past the first MiB",
         arquivo("US-ASCII", linhas + "\xE9"),
         {},
         "o byte 0xE9 da linha 200001 não é válido"},
        {"windows-1252 with a byte it leaves undefined past the first MiB",
         arquivo("windows-1252", linhas + "\x81"),
         {},
         "o byte 0x81 da linha 200001 não é válido"},
        {"UTF-8 with a byte it does not allow past the first MiB",
         arquivo("UTF-8", linhas + "\xE9"),
         {},
         "o byte 0xE9 da linha 200001 não é válido"},
        {"UTF-16 with a low surrogate alone on its third line",
         arquivoUtf16("a\nb\n" + QString(QChar(0xDC00))),
         {},
         "\"UTF-16\", mas o texto da linha 3 não é válido"},
        {"UTF-16 with a high surrogate alone past the first MiB",
         arquivoUtf16(linhasUtf16 + QChar(0xD800) + 'x'),
         {},
         "\"UTF-16\", mas o texto da linha 100001 não é válido"},
        {"UTF-16 cut inside its last unit",
         arquivoUtf16("a\nb") + QByteArray("\n\0<", 3),
         {},
         "o texto da linha 3 não é válido"},
        {"UTF-16 with a surrogate pair across the first chunk's end",
         arquivoUtf16(QString(antesDoPar, 'x') + emoji),
         QString(antesDoPar, 'x') + "&#128512;",
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TArquivoPreparado p = PreparaArquivoEntidade(escreve(c.conteudo), temporaria.path(), 2024);
        if (c.recusa.isEmpty()) {
            ASSERT_TRUE(p.erro.isEmpty()) << p.erro.toStdString();
            const QByteArray copia = copiaDe(p);
            EXPECT_TRUE(copia.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
            // The name must reach the copy as texto, as Latin-1 bytes.
            EXPECT_TRUE(copia.contains("<Nome>" + c.texto.toLatin1() + "</Nome>")) << copia.toStdString();
        } else {
            // A refused preparation leaves no copy path.
            EXPECT_TRUE(p.copia.isEmpty());
            // Only a part of each refusal is compared.
            EXPECT_TRUE(p.erro.contains(c.recusa)) << p.erro.toStdString();
        }
    }
}

TEST_F(PreparacaoEntidade, FileOfThisSuiteKeepsItsRoot) {
    QFile modelo(DadosTeste("bindings/contascorrentes_14.xml"));
    ASSERT_TRUE(modelo.open(QIODevice::ReadOnly));
    const TArquivoPreparado p = PreparaArquivoEntidade(escreve(modelo.readAll()), temporaria.path(), 2024);
    // "S" for this suite's own file, whose root is kept.
    EXPECT_EQ(p.kalvento, "S");
    // This _14 file points at the 2023 schema.
    EXPECT_TRUE(copiaDe(p).contains("ZELTRA_CONTASCORRENTES_2023_A.XSD"));
    // A missing file is refused with an error.
    EXPECT_FALSE(PreparaArquivoEntidade(QDir(origem.path()).filePath("falta.xml"), temporaria.path(), 2024)
                     .erro.isEmpty());
}

} // namespace
