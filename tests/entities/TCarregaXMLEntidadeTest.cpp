// The load of another entity's file: header checks and removal, element-to-column rules of each
// family, the previous exercise's conversions and the preparation of the user's file.
#include "bindings/TDocumentoMensal.h"
#include "core/TErroZeltra.h"
#include "core/TValor.h"
#include "tests/entities/FixtureCarga.h"

namespace {

using T = TTipoArquivoCarga;

class CargaEntidade : public FixtureCarga {};

TEST_F(CargaEntidade, RefusedFilesLeaveTheEarlierLoadWhole) {
    const QString valido = escreve(
        "valido.xml", ArquivoContasCorrentes(Disponibilidade("821110100") + Disponibilidade("821110200")));
    ASSERT_TRUE(carrega(T::ContasCorrentes, valido).ok);
    ASSERT_EQ(conta("ADP_CCR_DISPONIBILIDADE", "ENTIDADE_QORN = 2 AND MES = '01' AND EXERC = '2024'"), 2);

    struct Caso {
        const char* nome;
        QByteArray arquivo;
        QString mensagem;
    };
    const QString um = Disponibilidade("821110300");
    QByteArray naoAnalisa = ArquivoContasCorrentes(um);
    naoAnalisa.chop(30);
    const Caso casos[] = {
        {"wrong root", ArquivoContasCorrentes(um, "2024", "102", "1", "BalanceteContabilGeral"),
         "Arquivo XML não é referente ao Arquivo Selecionado!!!"},
        {"wrong year", ArquivoContasCorrentes(um, "2023"),
         "Arquivo XML não é referente ao Exercício de 2024!!!"},
        {"year with a trailing blank", ArquivoContasCorrentes(um, "2024 "),
         "Arquivo XML não é referente ao Exercício de 2024!!!"},
        {"wrong month", ArquivoContasCorrentes(um, "2024", "102", "2"),
         "Arquivo XML não é referente ao Mês Selecionado!!!"},
        {"unknown court code", ArquivoContasCorrentes(um, "2024", "999"),
         "Código da Entidade do Zeltra não Encontrada!!!"},
        {"another entity's file", ArquivoContasCorrentes(um, "2024", "103"),
         "XML selecionado não pertence a Entidade selecionada!!!"},
        {"non-numeric amount", ArquivoContasCorrentes(Disponibilidade("821110300", "01", "102", "1O.00")),
         "Valor \"1O.00\" não numérico para o campo SALDOINICIAL da tabela ADP_CCR_DISPONIBILIDADE!!!"},
        {"value longer than its column", ArquivoContasCorrentes(Disponibilidade("821110300", "01234567890")),
         "Valor \"01234567890\" maior que o tamanho para o campo FONTERECURSOS da tabela "
         "ADP_CCR_DISPONIBILIDADE!!!"},
        {"file that does not parse", naoAnalisa, "Arquivo XML inválido: "},
        {"record the database refuses (no account)",
         ArquivoContasCorrentes(
             um + "<DisponibilidadeFinanceira><Entidade>102</Entidade></DisponibilidadeFinanceira>"),
         "Erro ao Gravar os Registros do XML!!!"},
        {"records without a header",
         ArquivoContasCorrentes(um).replace("<gen:Entidade>102</gen:Entidade>", ""),
         "Arquivo XML sem Descritor com o Exercício e a Entidade!!!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TResultadoCarga r = carrega(T::ContasCorrentes, escreve("recusado.xml", c.arquivo));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.mensagem.startsWith(c.mensagem)) << r.mensagem.toStdString();
        EXPECT_EQ(conta("ADP_CCR_DISPONIBILIDADE", "ENTIDADE_QORN = 2"), 2);
        EXPECT_EQ(conta("ADP_CCR_DISPONIBILIDADE", "CONTACONTABIL = '821110300'"), 0);
        EXPECT_EQ(
            conta("DESCRITOR", "ENTIDADE_QORN = 2 AND MES = '01' AND EXERC = 2024 AND TIPO = 'CORRENTE'"), 1);
        EXPECT_FALSE(dm->Conexao.emTransacao());
    }
}

TEST_F(CargaEntidade, ChoicesAreCheckedBeforeAnythingIsWritten) {
    struct Caso {
        const char* nome;
        QString entidade;
        int mes;
        QString mensagem;
    };
    const Caso casos[] = {
        {"entity not a number", "2 OR 1=1", 1, "Informe a Entidade do QORN!!!"},
        {"no entity", "  ", 1, "Informe a Entidade do QORN!!!"},
        {"no month", "2", 0, "Informe o Mês de Referência!!!"},
        {"entity without court code", "77", 1, "Informe o Código do Zeltra para a Entidade 77 !!!"},
    };
    const QString arquivo = escreve("a.xml", ArquivoContasCorrentes(Disponibilidade()));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TResultadoCarga r = carrega(T::ContasCorrentes, arquivo, c.entidade, c.mes);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, c.mensagem);
    }
    EXPECT_EQ(conta("DESCRITOR", "TIPO = 'CORRENTE' AND EXERC = 2024 AND ENTIDADE_QORN = 2"), 0);
}

TEST_F(CargaEntidade, ReloadReplacesAndRemovalTouchesOnlyItsLoad) {
    ASSERT_TRUE(carrega(T::ContasCorrentes,
                        escreve("a.xml", ArquivoContasCorrentes(Disponibilidade("1") + Disponibilidade("2"))))
                    .ok);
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
    ASSERT_TRUE(carrega(T::ContasCorrentes,
                        escreve("d.xml", ArquivoContasCorrentes(Disponibilidade("5"), "2024", "102", "2")),
                        "2", 2)
                    .ok);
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
    EXPECT_EQ(r.mensagem, "Registros do XML Gravados com Sucesso!!!");

    TConsulta d(dm->Conexao, "SELECT * FROM ADP_CCR_DISPONIBILIDADE WHERE ENTIDADE_QORN = 2");
    d.abre();
    EXPECT_EQ(d.valorExato("SALDOINICIAL").texto(), "1234567890123.45");
    EXPECT_EQ(d.texto("CODIGOAPLICACAO"), "1100000");
    EXPECT_EQ(d.inteiro("ENTIDADE_ZELTRA"), 102);
    EXPECT_EQ(d.texto("MES"), "01");
    EXPECT_EQ(d.texto("EXERC"), "2024");
    EXPECT_GT(d.valor("CODIGO").toLongLong(), 0);

    TConsulta u(dm->Conexao, "SELECT * FROM ADP_CCR_UTILADIANTAMENTO WHERE ENTIDADE_QORN = 2");
    u.abre();
    ASSERT_FALSE(u.eof());
    EXPECT_EQ(u.texto("NUMEROEMPENHO"), "15");
    EXPECT_EQ(u.texto("ANOEMPENHO"), "2023");
    EXPECT_EQ(u.texto("TIPOCREDOR"), "02"); // the last attribute wins
    EXPECT_EQ(u.texto("NUMEROCREDOR"), "12345678901");
    EXPECT_EQ(u.inteiro("ORGAO"), 102);
    EXPECT_EQ(u.inteiro("ENTIDADE_ZELTRA"), 102);
    EXPECT_EQ(u.texto("DATAPRESTACAOCONTAS"), "2024-01-10");

    TConsulta t(dm->Conexao, "SELECT PROGRAMA, CODIGOAPLICACAO FROM ADP_CCR_TRANSFPREVIDENC");
    t.abre();
    EXPECT_EQ(t.texto("PROGRAMA"), "0007");
    EXPECT_EQ(t.texto("CODIGOAPLICACAO"), "1100000"); // detail padded to four digits from 2021
    TConsulta du(dm->Conexao, "SELECT TIPOCONVENIO, CLASSIFICACAO FROM ADP_CCR_DOTACAOUTILIZADA");
    du.abre();
    EXPECT_EQ(du.texto("TIPOCONVENIO"), "03");
    EXPECT_EQ(du.texto("CLASSIFICACAO"), "3.3.90.36.99"); // converted only from the previous exercise
    EXPECT_EQ(valor("SELECT MESCROTRANFIN FROM ADP_CCR_CROTRANFIN").toInt(), 3);
}

TEST_F(CargaEntidade, PreviousExerciseConvertsAccountsSidesAndClassifications) {
    {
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
    EXPECT_EQ(q.texto("CONTA_ANTERIOR"), "821110199");
    EXPECT_EQ(q.texto("CONTACONTABIL"), "821110100");
    EXPECT_EQ(q.valorExato("MOVIMENTODEBITO").texto(), "30.00"); // sides swapped
    EXPECT_EQ(q.valorExato("MOVIMENTOCREDITO").texto(), "5.00");
    EXPECT_EQ(q.texto("NATINICIAL"), "C");
    EXPECT_EQ(q.texto("NATFINAL"), "D");
    q.proximo();
    EXPECT_EQ(q.texto("CONTACONTABIL"), "111110101");
    EXPECT_EQ(q.texto("NATINICIAL"), "D");
    EXPECT_EQ(valor("SELECT CLASSIFICACAO FROM ADP_CCR_DOTACAOUTILIZADA").toString(), "33903900");
    // Revenue codes from 2023 on: the correlation's current code, or the code itself when it has none.
    EXPECT_EQ(valor("SELECT CLASSIFICACAO FROM ADP_CCR_ARRECADACAODIARIA WHERE MESDIA = '0105'").toString(),
              "11125001");
    EXPECT_EQ(valor("SELECT CLASSIFICACAO FROM ADP_CCR_ARRECADACAODIARIA WHERE MESDIA = '0106'").toString(),
              "99999999");
    EXPECT_EQ(conta("DESCRITOR", "ENTIDADE_QORN = 2 AND MES = '14' AND EXERC = 2023 AND TIPO = 'CORRENTE'"),
              1);
}

TEST_F(CargaEntidade, ConsolidatedFileKeepsOnlyTheChosenEntity) {
    const QString registros = Disponibilidade("1", "01", "102") + Disponibilidade("2", "01", "103");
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
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TCarregaXMLEntidade carga(*dm);
    TEscolhasCarga e;
    e.tipo = T::ContasCorrentes;
    e.mes = 1;
    e.entidade = "2";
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
    EXPECT_EQ(
        valor("SELECT CAST(SALDOINICIAL AS VARCHAR(20)) FROM ADP_CCR_DISPONIBILIDADE WHERE ENTIDADE_QORN = 2")
            .toString(),
        "1234.56");
    // Nor does an exercise carry over from the run before.
    QByteArray semAno = ArquivoContasCorrentes(Disponibilidade("3"));
    semAno.replace("<gen:AnoExercicio>2024</gen:AnoExercicio>", "");
    e.arquivo = escreve("semano.xml", semAno);
    EXPECT_EQ(carga.Executa(e).mensagem, "Arquivo XML sem Descritor com o Exercício e a Entidade!!!");
    QLocale::setDefault(anterior);
}

TEST_F(CargaEntidade, TrialBalanceRowsAreSignedAndFilteredByEntity) {
    auto entrada = [](const QString& conta, const QString& ent, const QString& si, const QString& ni) {
        return "<MovimentoMensal><CodigoContabil><ContaContabil>" + conta + "</ContaContabil><EntidadeCtb>" +
               ent + "</EntidadeCtb></CodigoContabil><MovimentoContabil><SaldoInicial>" + si +
               "</SaldoInicial><NatInicial>" + ni +
               "</NatInicial><MovimentoCredito>250.50</MovimentoCredito><MovimentoDebito>0.01</"
               "MovimentoDebito>"
               "<SaldoFinal>0.00</SaldoFinal><NatFinal>C</NatFinal></MovimentoContabil></MovimentoMensal>";
    };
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
    EXPECT_EQ(q.texto("BALCO"), "111110100123456789");
    EXPECT_EQ(q.valorExato("SALDO_INICIAL").texto(), "-150.00");
    EXPECT_EQ(q.valorExato("SALDO_FINAL").texto(), "0.00");
    EXPECT_EQ(q.valorExato("CREDI").texto(), "250.50");
    q.proximo();
    EXPECT_EQ(q.valorExato("SALDO_INICIAL").texto(), "150.00");
    EXPECT_EQ(conta("CONPLA_TCE_MES", "UG = 2 AND MES = 1"), 2);
    EXPECT_EQ(conta("DESCRITOR", "ENTIDADE_QORN = 2 AND MES = '01' AND TIPO = 'CONTABIL'"), 1);
}

TEST_F(CargaEntidade, RegisterElementsReachTheirColumnsAsWritten) {
    const QString longa(300, 'x');
    const QByteArray arquivo =
        ("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><CadastrosContabeis "
         "xmlns=\"http://tribunal.example/zeltra/xml/cadastroscontabeis\" "
         "xmlns:aux=\"http://tribunal.example/zeltra/xml/auxiliar\" "
         "xmlns:gen=\"http://tribunal.example/zeltra/xml/generico\"><Descritor><gen:AnoExercicio>2023"
         "</gen:AnoExercicio><gen:TipoDocumento>CADASTROS-CONTABEIS</gen:TipoDocumento><gen:Entidade>102"
         "</gen:Entidade></Descritor><ListaCadastros>"
         "<CredorFornecedorDevedor><Identificacao><gen:CPF Tipo=\"02\"><gen:Numero>123</gen:Numero></gen:CPF>"
         "</Identificacao><gen:Numero>999</gen:Numero><Nome>D'Ávila &amp; \"Cia\"</Nome>"
         "<OperacaoCadastro>INCLUSAO</OperacaoCadastro></CredorFornecedorDevedor>"
         "<CodigoAplicacao><CodigoAplicacaoFixoFUNDEB>120</"
         "CodigoAplicacaoFixoFUNDEB><Envolto><OperacaoCadastro>"
         "ALTERACAO</OperacaoCadastro></Envolto></CodigoAplicacao>"
         "<ConvenioInicial><Numero><gen:Numero>7</gen:Numero><gen:Ano>2023</gen:Ano></Numero><TipoConvenio>7"
         "</TipoConvenio><IdentificacaoFavorecido><gen:CNPJ "
         "Tipo=\"01\"><gen:Numero>55</gen:Numero></gen:CNPJ>"
         "</IdentificacaoFavorecido><Legislacao Tipo=\"3\"><aux:Numero>12/2023</aux:Numero></Legislacao>"
         "<DataTermino>2024-12-31</DataTermino></ConvenioInicial>"
         "<TermosAditivosConvenio><gen:Numero>1</gen:Numero><gen:Numero>2</gen:Numero><DescricaoAlteracao>" +
         longa + "</DescricaoAlteracao></TermosAditivosConvenio></ListaCadastros></CadastrosContabeis>")
            .toUtf8();
    QByteArray latin = QString::fromUtf8(arquivo).toLatin1();
    const TResultadoCarga r = carrega(T::Cadastros, escreve("cad.xml", latin));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    TConsulta f(dm->Conexao, "SELECT * FROM ADP_CAD_FORNECEDOR WHERE ENTIDADE_QORN = 2");
    f.abre();
    EXPECT_EQ(f.texto("NOME"), QString::fromUtf8("D'Ávila & \"Cia\""));
    EXPECT_EQ(f.texto("NUMERO"), "123");
    EXPECT_EQ(f.texto("TIPO"), "02");
    EXPECT_EQ(f.texto("EXERC"), "2023"); // a register file's year is the file's
    EXPECT_EQ(f.inteiro("ENTIDADE_ZELTRA"), 102);
    EXPECT_GT(f.inteiro("CODIGO"), 0);
    EXPECT_EQ(valor("SELECT FUNDEB FROM ADP_CAD_APLICACAO WHERE ENTIDADE_QORN = 2").toString(), "S");
    EXPECT_EQ(valor("SELECT OPERACAO FROM ADP_CAD_APLICACAO WHERE ENTIDADE_QORN = 2").toString(),
              "ALTERACAO");
    EXPECT_EQ(valor("SELECT TIPOCONVENIO FROM ADP_CAD_CONVENIOINICIAL WHERE ENTIDADE_QORN = 2").toString(),
              "07");
    EXPECT_EQ(valor("SELECT DATATERMINIO FROM ADP_CAD_CONVENIOINICIAL WHERE ENTIDADE_QORN = 2").toString(),
              "2024-12-31");
    EXPECT_EQ(valor("SELECT TIPODOCUMENTO || '/' || NUMERODOCUMENTO || '/' || TIPOLEGISLACAO || '/' || "
                    "NUMEROLEGISLACAO FROM ADP_CAD_CONVENIOINICIAL WHERE ENTIDADE_QORN = 2")
                  .toString(),
              "01/55/3/12/2023");
    EXPECT_EQ(valor("SELECT NUMEROCONVENIO FROM ADP_CAD_ADCONVENIO WHERE ENTIDADE_QORN = 2").toString(), "2");
    EXPECT_EQ(valor("SELECT CHAR_LENGTH(DESCRICAOALTERACAO) FROM ADP_CAD_ADCONVENIO WHERE ENTIDADE_QORN = 2")
                  .toInt(),
              255);
}

TEST(AplicacaoEntidade, CodesFollowTheExerciseLayout) {
    struct Caso {
        const char* nome;
        QString codigo;
        int exercicio;
        QString esperado;
    };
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
    EXPECT_THROW(RETORNA_APLICACAO("110AB", 2024), TErroZeltra);
}

class PreparacaoEntidade : public ::testing::Test {
protected:
    QString escreve(const QByteArray& conteudo) {
        const QString caminho = QDir(origem.path()).filePath("arquivo.xml");
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    QTemporaryDir origem, temporaria;
};

TEST_F(PreparacaoEntidade, CopyIsCleanedAndTheUserFileStaysAsItWas) {
    const QByteArray original =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<x/>\n<!-- -->\n<!-- outro -->\n"
        "<DetalheMovimentoMensal_14 xmlns=\"urn:outro\"><a>S&amp;A &#233; &#xE9; &lt; & B "
        "Jo\xC3\xA3o \xE2\x82\xAC</a></DetalheMovimentoMensal_14><!-- fim -->\n";
    const QString arquivo = escreve(original);
    const TArquivoPreparado p = PreparaArquivoEntidade(arquivo, temporaria.path(), true, 2024);
    ASSERT_TRUE(p.erro.isEmpty());
    EXPECT_EQ(p.kalvento, "N");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), original);
    QFile c(p.copia);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    const QByteArray copia = c.readAll();
    EXPECT_TRUE(copia.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    // References stay; only the bare ampersand becomes E; characters beyond Latin-1 become references.
    EXPECT_TRUE(copia.contains("S&amp;A &#233; &#xE9; &lt; E B Jo\xE3o &#8364;")) << copia.toStdString();
    EXPECT_TRUE(copia.contains("<!-- fim -->"));
    EXPECT_TRUE(copia.contains("/dadoscontabeis ../dadoscontabeis/ZELTRA_CONTASCORRENTES_14_2023_A.XSD\""));
    EXPECT_TRUE(copia.contains("xmlns:cadc=\"" + NamespaceTribunal("cadastroscontabeis").toLatin1()));
    EXPECT_FALSE(copia.contains("urn:outro"));
}

TEST_F(PreparacaoEntidade, EachRootOfAnotherVendorGetsItsNamespacesAndSchema) {
    struct Caso {
        const char* raiz;
        const char* ns;
        const char* cadc;
        const char* esquema;
    };
    const Caso casos[] = {
        {"CadastrosContabeis", "cadastroscontabeis", "cadastroscontabeis",
         "../cadcontabeis/ZELTRA_CADASTROSCONTABEIS_2024_A.XSD"},
        {"BalanceteContabilGeral", "dadoscontabeis", "cadcontabeis",
         "../dadoscontabeis/ZELTRA_CONTASCONTABEIS_2024_A.XSD"},
        {"BalanceteContabilGeral_13", "dadoscontabeis", "cadcontabeis",
         "../dadoscontabeis/ZELTRA_CONTASCONTABEIS_13_2024_A.XSD"},
        {"BalanceteContabilGeral_14", "dadoscontabeis", "cadcontabeis",
         "../dadoscontabeis/ZELTRA_CONTASCONTABEIS_14_2024_A.XSD"},
        {"DetalheMovimentoMensal", "dadoscontabeis", "cadastroscontabeis",
         "../dadoscontabeis/ZELTRA_CONTASCORRENTES_2024_A.XSD"},
        {"DetalheMovimentoMensal_13", "dadoscontabeis", "cadastroscontabeis",
         "../dadoscontabeis/ZELTRA_CONTASCORRENTES_13_2024_A.XSD"},
        {"DetalheMovimentoMensal_14", "dadoscontabeis", "cadastroscontabeis",
         "../dadoscontabeis/ZELTRA_CONTASCORRENTES_14_2024_A.XSD"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.raiz);
        const QByteArray raiz = c.raiz;
        const TArquivoPreparado p =
            PreparaArquivoEntidade(escreve("<?xml version=\"1.0\"?>\n<!-- outro -->\n<" + raiz +
                                           " xmlns=\"urn:x\"><a/></" + raiz + "><!-- fim -->"),
                                   temporaria.path(), false, 2024);
        EXPECT_EQ(p.kalvento, "N");
        const QString esperado = "<" + QString::fromLatin1(c.raiz) + " xmlns=\"" +
                                 NamespaceTribunal(QLatin1String(c.ns)) + "\" xmlns:gen=\"" +
                                 NamespaceTribunal("generico") + "\" xmlns:aux=\"" +
                                 NamespaceTribunal("auxiliar") + "\" xmlns:cadc=\"" +
                                 NamespaceTribunal(QLatin1String(c.cadc)) + "\"";
        EXPECT_TRUE(p.texto.contains(esperado)) << p.texto.toStdString();
        EXPECT_TRUE(p.texto.contains(NamespaceTribunal(QLatin1String(c.ns)) + " " + QLatin1String(c.esquema) +
                                     "\"><a/></" + QLatin1String(c.raiz) + "><!-- fim -->"))
            << p.texto.toStdString();
    }
    // A root none of the seven names is left as written.
    const TArquivoPreparado outro =
        PreparaArquivoEntidade(escreve("<Outro xmlns=\"urn:x\"/>"), temporaria.path(), false, 2024);
    EXPECT_TRUE(outro.texto.contains("<Outro xmlns=\"urn:x\"/>"));
}

TEST_F(PreparacaoEntidade, FileOfThisSuiteKeepsItsRoot) {
    QFile modelo(DadosTeste("bindings/contascorrentes_14.xml"));
    ASSERT_TRUE(modelo.open(QIODevice::ReadOnly));
    const TArquivoPreparado p =
        PreparaArquivoEntidade(escreve(modelo.readAll()), temporaria.path(), false, 2024);
    EXPECT_EQ(p.kalvento, "S");
    EXPECT_TRUE(p.texto.contains("ZELTRA_CONTASCORRENTES_2023_A.XSD"));
    EXPECT_FALSE(
        PreparaArquivoEntidade(QDir(origem.path()).filePath("falta.xml"), temporaria.path(), false, 2024)
            .erro.isEmpty());
}

} // namespace
