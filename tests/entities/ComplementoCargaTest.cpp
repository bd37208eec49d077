// Completions of loaded commitment, appropriation, agreement and bank-domicile rows, and elements of
// another kind met inside a record.
#include "tests/entities/FixtureCarga.h"
#include <utility>
#include <vector>

namespace {

using T = TTipoArquivoCarga;
using Colunas = std::vector<std::pair<const char*, const char*>>;

// Adds helpers to the loading fixture: parameterised SQL, setting the exercise, loading one record
// of a given kind, and reading one column as text.
class ComplementoCarga : public FixtureCarga {
protected:
    // Binds each value to the parameter of the same index, in order. With no values, the SQL runs
    // as given.
    void executa(const QString& sql, const QVariantList& parametros = {}) {
        TConsulta q(dm->Conexao, sql);
        for (int i = 0; i < parametros.size(); ++i)
            q.setParam(i, parametros.at(i));
        q.executa();
    }
    // MEXER is the exercise these tests load under. recarrega makes dm->CADCLI see the new value
    // before the load reads it.
    void exercicio(int ano) {
        executa("UPDATE CADCLI SET MEXER = ?", {ano});
        dm->CADCLI->recarrega();
    }
    // The record of one kind in the file of the exercise (month 1) or of the one before (month 14).
    TResultadoCarga carregaRegistro(const QString& tipo, const QString& corpo, int ano, bool anterior) {
        // Previous-exercise records carry the suffix _14. For example, tipo EmissaoEmpenho with
        // anterior set gives the element EmissaoEmpenho_14.
        const QString nome = anterior ? tipo + "_14" : tipo;
        const QString registro = "<" + nome + ">" + corpo + "</" + nome + ">";
        // The previous exercise's file has year ano-1, month 14 and its own detail element. The
        // exercise's file uses ArquivoContasCorrentes's other defaults with year ano.
        const QByteArray arquivo = anterior ? ArquivoContasCorrentes(registro, QString::number(ano - 1),
                                                                     "102", "14", "DetalheMovimentoMensal_14")
                                            : ArquivoContasCorrentes(registro, QString::number(ano));
        // Loads into entity "2" at month 14 or 1 and passes the anterior flag on to the loader.
        return carrega(T::ContasCorrentes, escreve("registro.xml", arquivo), "2", anterior ? 14 : 1,
                       anterior);
    }
    // The value is cast to VARCHAR(40) and a NULL is read as an empty string, so a blank column
    // compares equal to "". By default the row of entity 2 is read.
    QString coluna(const QString& tabela, const QString& nome,
                   const QString& condicao = "ENTIDADE_QORN = 2") {
        return valor("SELECT COALESCE(CAST(" + nome + " AS VARCHAR(40)), '') FROM " + tabela + " WHERE " +
                     condicao)
            .toString();
    }
};

// Builds a commitment body from an organ, unit and executing-unit block, the number with year
// 2019, the classification, any extra type elements, and one movement.
QString Empenho(const QString& numero, const QString& classificacao, const QString& tipos = {}) {
    return "<EntidadeOrcamentaria><gen:Orgao>102</gen:Orgao><gen:UO>1</gen:UO><gen:UE>1</gen:UE>"
           "</EntidadeOrcamentaria><NumeroEmpenho><gen:Numero>" +
           numero + "</gen:Numero><gen:Ano>2019</gen:Ano></NumeroEmpenho><ClassificacaoDespesa>" +
           classificacao + "</ClassificacaoDespesa>" + tipos + Movimento("622130100");
}

// Builds a used-appropriation body with the same organ block, a fixed classification and,
// optionally, an agreement-type element.
QString Dotacao(const QString& tipoConvenio = {}) {
    return "<EntidadeOrcamentaria><gen:Orgao>102</gen:Orgao><gen:UO>1</gen:UO><gen:UE>1</gen:UE>"
           "</EntidadeOrcamentaria><ClassificacaoDespesa>33903900</ClassificacaoDespesa>" +
           tipoConvenio + Movimento("622130100");
}

// Builds an agreement body with its number and year 2020, an optional fund block, a fixed creditor
// and one movement.
QString Convenio(const QString& numero, const QString& fonte = {}) {
    return "<Entidade>102</Entidade><NumeroConvenio><gen:Numero>" + numero +
           "</gen:Numero><gen:Ano>2020</gen:Ano></NumeroConvenio>" + fonte +
           "<Credor><gen:CNPJ Tipo=\"01\"><gen:Numero>55</gen:Numero></gen:CNPJ></Credor>" +
           Movimento("812110100");
}

TEST_F(ComplementoCarga, CommitmentAppropriationAndAgreementRowsAreCompleted) {
    // Commitments carried over on 3211 accounts: 77 with an agreement of type 7, a contract type and an
    // earlier classification; 78 without an earlier classification.
    executa("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO) VALUES (9901, 2, '321110101')");
    // Agreement CV77 is linked to commitment 77. Commitment 77 also has contract type '3', stored
    // padded as 03, and the earlier classification 3.3.90.30.00, which becomes 33903000 once only
    // its digits are kept.
    executa(
        "INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO) VALUES ('CV77', 2, '77', '2019', '7')");
    executa("INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, NEMPG, TPEM, DATAE, ANO_RESTO, UO_ZELTRA, UE_ZELTRA, "
            "CONVENIO, CONTRATO_TIPO, CATEC_ANT) VALUES (99001, 2, 9901, 77, 'OR', '2019-03-01', 2019, '01', "
            "'1', 'CV77', '3', '3.3.90.30.00')");
    // Commitment 78 is carried over with no agreement, contract type or earlier classification.
    executa("INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, NEMPG, TPEM, DATAE, ANO_RESTO, UO_ZELTRA, UE_ZELTRA) "
            "VALUES (99002, 2, 9901, 78, 'OR', '2019-03-01', 2019, '1', '1')");
    // The municipality's agreements, whose numbers are compared by their digits.
    executa("UPDATE CADCLI SET CARREGA_XML = 'N', ADP_CONV = 'N'");
    // The number '12/2020' matches the record's "122020" by its digits. Fund group '2' becomes 02,
    // and group 110 with code 7 becomes the earmark 1100007: the group followed by the code padded
    // to four digits.
    executa("INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, FONGRUPO, VINGRUPO, VINCODIGO) VALUES "
            "('CV90', 2, '12/2020', '2020', '2', '110', '7')");
    // CV91 has no fund group and group 001, so its record gets the treasury's fund 01 and earmark
    // 1100000.
    executa("INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, FONGRUPO, VINGRUPO, VINCODIGO) VALUES "
            "('CV91', 2, '13/2020', '2020', NULL, '001', '9')");

    struct Caso {
        const char* nome;
        int exercicio;
        bool anterior;
        const char* tipo;
        QString corpo;
        const char* tabela;
        Colunas esperado;
    };
    // Types written in the record are stored padded to two digits, 04 and 02, and the carried-over
    // values do not replace them.
    const QString tipos = "<TipoConvenio>4</TipoConvenio><TipoContratacao>2</TipoContratacao>";
    // Each case gives the exercise, which file the record is in, the record's kind and body, its
    // table, and the columns expected afterwards.
    const Caso casos[] = {
        {"2020, exercise's file: blank types get the defaults without a search",
         2020,
         false,
         "EmissaoEmpenho",
         Empenho("77", "33903900"),
         "ADP_CCR_EMISSAOEMPENHO",
         {{"TIPOCONVENIO", "00"}, {"TIPOCONTRATO", "99"}}},
        {"2020, previous exercise: blank types come from the carried-over commitment",
         2020,
         true,
         "EmissaoEmpenho",
         Empenho("77", "33903900"),
         "ADP_CCR_EMISSAOEMPENHO",
         {{"TIPOCONVENIO", "09"}, {"TIPOCONTRATO", "03"}}},
        {"2020, previous exercise: written types stay",
         2020,
         true,
         "EmissaoEmpenho",
         Empenho("77", "33903900", tipos),
         "ADP_CCR_EMISSAOEMPENHO",
         {{"TIPOCONVENIO", "04"}, {"TIPOCONTRATO", "02"}}},
        {"2020, previous exercise: a commitment not carried over gets the defaults",
         2020,
         true,
         "EmissaoEmpenho",
         Empenho("79", "33903900"),
         "ADP_CCR_EMISSAOEMPENHO",
         {{"TIPOCONVENIO", "00"}, {"TIPOCONTRATO", "99"}}},
        {"2021: blank types stay blank",
         2021,
         false,
         "EmissaoEmpenho",
         Empenho("77", "33903900"),
         "ADP_CCR_EMISSAOEMPENHO",
         {{"TIPOCONVENIO", ""}, {"TIPOCONTRATO", ""}}},
        {"classification the chart refuses: the carried-over commitment's, digits only",
         2024,
         false,
         "EmissaoEmpenho",
         Empenho("77", "99999999"),
         "ADP_CCR_EMISSAOEMPENHO",
         {{"CLASSIFICACAO", "33903000"}}},
        {"classification the chart accepts stays",
         2024,
         false,
         "EmissaoEmpenho",
         Empenho("77", "33903900"),
         "ADP_CCR_EMISSAOEMPENHO",
         {{"CLASSIFICACAO", "33903900"}}},
        {"refused classification of a commitment not carried over stays as mapped",
         2024,
         false,
         "EmissaoEmpenho",
         Empenho("79", "99999999"),
         "ADP_CCR_EMISSAOEMPENHO",
         {{"CLASSIFICACAO", "99999999"}}},
        {"refused classification, carried-over commitment without one of its own: stays",
         2024,
         false,
         "EmissaoEmpenho",
         Empenho("78", "99999999"),
         "ADP_CCR_EMISSAOEMPENHO",
         {{"CLASSIFICACAO", "99999999"}}},
        {"2020: blank agreement type of a used appropriation becomes 00",
         2020,
         false,
         "DotacaoUtilizada",
         Dotacao(),
         "ADP_CCR_DOTACAOUTILIZADA",
         {{"TIPOCONVENIO", "00"}}},
        {"2020: written agreement type of a used appropriation stays",
         2020,
         false,
         "DotacaoUtilizada",
         Dotacao("<TipoConvenio>3</TipoConvenio>"),
         "ADP_CCR_DOTACAOUTILIZADA",
         {{"TIPOCONVENIO", "03"}}},
        {"2021: blank agreement type of a used appropriation stays blank",
         2021,
         false,
         "DotacaoUtilizada",
         Dotacao(),
         "ADP_CCR_DOTACAOUTILIZADA",
         {{"TIPOCONVENIO", ""}}},
        {"2021, previous exercise: the agreement's fund and earmark",
         2021,
         true,
         "ConcessaoConvenios",
         Convenio("122020"),
         "ADP_CCR_CONCESSAOCONVENIO",
         {{"FONTERECURSOS", "02"}, {"CODIGOAPLICACAO", "1100007"}}},
        {"2021, previous exercise: group 001 and no fund give the treasury's",
         2021,
         true,
         "RecebimentoConvenios",
         Convenio("132020"),
         "ADP_CCR_RECEBCONVENIO",
         {{"FONTERECURSOS", "01"}, {"CODIGOAPLICACAO", "1100000"}}},
        {"2021, previous exercise: an agreement not in the register gets the treasury's",
         2021,
         true,
         "QuitacaoConvenios",
         Convenio("999"),
         "ADP_CCR_QUITACAOCONVENIO",
         {{"FONTERECURSOS", "01"}, {"CODIGOAPLICACAO", "1100000"}}},
        {"2021, previous exercise: a written fund stays",
         2021,
         true,
         "ConcessaoConvenios",
         Convenio("122020", "<FonteRecursos>05</FonteRecursos><CodigoAplicacao>1100003</CodigoAplicacao>"),
         "ADP_CCR_CONCESSAOCONVENIO",
         {{"FONTERECURSOS", "05"}, {"CODIGOAPLICACAO", "1100003"}}},
        {"2021, exercise's file: a blank fund stays blank",
         2021,
         false,
         "ConcessaoConvenios",
         Convenio("122020"),
         "ADP_CCR_CONCESSAOCONVENIO",
         {{"FONTERECURSOS", ""}, {"CODIGOAPLICACAO", ""}}},
        {"2022, previous exercise: agreement rows stored as mapped",
         2022,
         true,
         "ConcessaoConvenios",
         Convenio("122020"),
         "ADP_CCR_CONCESSAOCONVENIO",
         {{"FONTERECURSOS", ""}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case sets its exercise and empties its table first, so the single row counted is
        // this case's own.
        exercicio(c.exercicio);
        executa(QStringLiteral("DELETE FROM ") + c.tabela);
        const TResultadoCarga r = carregaRegistro(c.tipo, c.corpo, c.exercicio, c.anterior);
        ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
        // Exactly one row for entity 2 means the record was stored once and the columns below are
        // read from it.
        ASSERT_EQ(conta(c.tabela, "ENTIDADE_QORN = 2"), 1);
        for (const auto& [nome, esperado] : c.esperado)
            EXPECT_EQ(coluna(c.tabela, nome), QString::fromLatin1(esperado)) << nome;
    }
}

TEST_F(ComplementoCarga, CarriedOverContractTypeWithoutDigitsRefusesTheLoad) {
    exercicio(2020);
    executa("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO) VALUES (9902, 2, '321110101')");
    // Contract type 'XX' has no digits, which the completion needs when it fills the type of a
    // carried-over commitment in 2020.
    executa("INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, NEMPG, TPEM, DATAE, ANO_RESTO, UO_ZELTRA, UE_ZELTRA, "
            "CONTRATO_TIPO) VALUES (99003, 2, 9902, 80, 'OR', '2019-03-01', 2019, '1', '1', 'XX')");
    // The record is in the previous exercise's file of 2020, the case in which blank types are
    // taken from the carried-over commitment.
    const TResultadoCarga r = carregaRegistro("EmissaoEmpenho", Empenho("80", "33903900"), 2020, true);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.startsWith(
        "O valor \"XX\" de CONTRATO_TIPO do empenho do exercício anterior não é um número!!!\rArquivo: "))
        << r.mensagem.toStdString();
    // The refusal leaves no commitment row and no CORRENTE descriptor row for 2019, so the whole
    // load is undone.
    EXPECT_EQ(conta("ADP_CCR_EMISSAOEMPENHO", "ENTIDADE_QORN = 2 AND EXERC = '2019'"), 0);
    EXPECT_EQ(conta("DESCRITOR", "ENTIDADE_QORN = 2 AND TIPO = 'CORRENTE' AND EXERC = 2019"), 0);
}

// For a 2018 previous-exercise record, the fund and earmark follow the entity's TIPO and ADM, not
// the file. Other exercises keep the file's values, and before 2018 neither is stored.
TEST_F(ComplementoCarga, PreviousYearBankDomicileOf2018FollowsTheEntitysKind) {
    // The domicile body has an unreadable fund and code, so the expected values can only come from
    // the entity's kind.
    const QString domicilio = [](const QString& fonte, const QString& aplicacao) {
        return "<Entidade>102</Entidade><Banco>001</Banco><Agencia>1234</Agencia><ContaCorrente>99</"
               "ContaCorrente>"
               "<FonteRecursos>" +
               fonte + "</FonteRecursos><CodigoAplicacao>" + aplicacao + "</CodigoAplicacao>" +
               Movimento("111110199");
    }("XX", "ABCDEFG");
    // The readable body's fund 7 is stored as 07 wherever the file's values are kept.
    const QString legivel = "<Entidade>102</Entidade><Banco>001</Banco><FonteRecursos>7</FonteRecursos>"
                            "<CodigoAplicacao>1100000</CodigoAplicacao>" +
                            Movimento("111110199");
    struct Caso {
        const char* nome;
        int exercicio;
        bool anterior;
        int tipo;
        const char* adm;
        QString corpo;
        const char* fonte;
        const char* aplicacao;
    };
    const Caso casos[] = {
        {"pension institute: its own fund, whatever the file says", 2018, true, 8, "I", domicilio, "04",
         "600000"},
        {"indirect administration", 2018, true, 2, "I", domicilio, "04", "110000"},
        {"direct administration", 2018, true, 2, "D", domicilio, "01", "110000"},
        {"2018, exercise's file: the file's fund and code", 2018, false, 8, "I", legivel, "07", "110000"},
        {"2019, previous exercise: the file's fund and code", 2019, true, 8, "I", legivel, "07", "110000"},
        {"before 2018: neither is stored", 2017, false, 2, "D", legivel, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exercicio(c.exercicio);
        // TIPO and ADM of entity 2 are set per case before the load reads them.
        executa("UPDATE TABEMPRESA SET TIPO = ?, ADM = ? WHERE EMPRESA = 2", {c.tipo, QString(c.adm)});
        // The table is emptied per case, so each case reads its own row.
        executa("DELETE FROM ADP_CCR_BANCARIO");
        const TResultadoCarga r = carregaRegistro("DomicilioBancario", c.corpo, c.exercicio, c.anterior);
        ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
        EXPECT_EQ(coluna("ADP_CCR_BANCARIO", "FONTERECURSOS"), c.fonte);
        EXPECT_EQ(coluna("ADP_CCR_BANCARIO", "CODIGOAPLICACAO"), c.aplicacao);
        // The bank code is stored from the file in every case.
        EXPECT_EQ(coluna("ADP_CCR_BANCARIO", "CODIGOBANCO"), "001");
    }
}

// An OrgaoConcessor or OrgaoRecebedor inside a schedule record fills a column of the schedule's
// row and makes no row in its own table. A management-contract record is not loaded at all.
TEST_F(ComplementoCarga, ElementsOfAnotherKindInsideARecordAreNoRecordOfTheirOwn) {
    const QString registros =
        "<CronogramaTransferenciasFinanceiras><Entidade>102</Entidade><OrgaoConcessor>1</OrgaoConcessor>"
        "<OrgaoRecebedor>2</OrgaoRecebedor><Mes>03</Mes>" +
        Movimento("811310100") +
        "</CronogramaTransferenciasFinanceiras>"
        "<ContratosGestao><Entidade>102</Entidade><Credor Tipo=\"01\"><gen:Numero>55</gen:Numero></Credor>"
        "<NumeroContratoGestao><gen:Numero>3</gen:Numero><gen:Ano>2024</gen:Ano></NumeroContratoGestao>" +
        Movimento("811310100") + "</ContratosGestao>";
    const TResultadoCarga r =
        carrega(T::ContasCorrentes, escreve("cc.xml", ArquivoContasCorrentes(registros)));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    // The loaded rows are looked for under month 01 and exercise 2024.
    const QString doMes = "ENTIDADE_QORN = 2 AND MES = '01' AND EXERC = '2024'";
    EXPECT_EQ(conta("ADP_CCR_CROTRANFIN", doMes), 1);
    EXPECT_EQ(coluna("ADP_CCR_CROTRANFIN", "ORGAOCONCESSOR", doMes), "1");
    EXPECT_EQ(coluna("ADP_CCR_CROTRANFIN", "ORGAORECEBEDOR", doMes), "2");
    // The inner organ elements produced no rows of their own kind.
    EXPECT_EQ(conta("ADP_CCR_ORGAOCONCESSOR", "ENTIDADE_QORN = 2"), 0);
    EXPECT_EQ(conta("ADP_CCR_ORGAORECEBEDOR", "ENTIDADE_QORN = 2"), 0);
    // Management-contract records are not loaded.
    EXPECT_EQ(conta("ADP_CCR_CONTRATOSGESTAO", "ENTIDADE_QORN = 2 AND MES = '01' AND EXERC = '2024'"), 0);
}

TEST_F(ComplementoCarga, RegisterIdentificationsOfAnotherKindFillTheirColumnWhereTheTableHasIt) {
    // Builds a full register document with exercise 2024 and entity 102. It is encoded with
    // toLatin1 to match its ISO-8859-1 declaration, so the accented history text is one byte per
    // character.
    auto arquivo = [](const QString& registros) {
        return ("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><CadastrosContabeis "
                "xmlns=\"http://tribunal.example/zeltra/xml/cadastroscontabeis\" "
                "xmlns:gen=\"http://tribunal.example/zeltra/xml/generico\"><Descritor><gen:AnoExercicio>2024"
                "</gen:AnoExercicio><gen:TipoDocumento>CADASTROS-CONTABEIS</"
                "gen:TipoDocumento><gen:Entidade>102"
                "</gen:Entidade></Descritor><ListaCadastros>" +
                registros + "</ListaCadastros></CadastrosContabeis>")
            .toLatin1();
    };
    const QString registros =
        // An agreement whose favoured party is written as a contractor: its type reaches TIPODOCUMENTO;
        // a generic registration inside it has no column of its own in the agreement's table.
        "<ConvenioInicial><Numero><gen:Numero>7</gen:Numero><gen:Ano>2024</gen:Ano></Numero>"
        "<IdentificacaoContratado Tipo=\"02\"><gen:CPF><gen:Numero>123</gen:Numero></gen:CPF>"
        "</IdentificacaoContratado><InscricaoGenerica Tipo=\"05\"><gen:Numero>9</gen:Numero>"
        "</InscricaoGenerica></ConvenioInicial>"
        // A commitment description with an identification: its table has no type column.
        "<HistoricoEmpenho><NumeroEmpenho><gen:Numero>15</gen:Numero><gen:Ano>2024</gen:Ano></NumeroEmpenho>"
        "<Identificacao Tipo=\"01\"/><Historico>Aquisição</Historico></HistoricoEmpenho>";
    // The same month and exercise filter picks out the rows this load wrote.
    const TResultadoCarga r = carrega(T::Cadastros, escreve("cad.xml", arquivo(registros)));
    const QString doMes = "ENTIDADE_QORN = 2 AND MES = '01' AND EXERC = '2024'";
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(coluna("ADP_CAD_CONVENIOINICIAL", "TIPODOCUMENTO", doMes), "02");
    EXPECT_EQ(coluna("ADP_CAD_CONVENIOINICIAL", "NUMEROCONVENIO", doMes), "7");
    // The expected text comes from the UTF-8 source literal, and it must match what the Latin-1
    // file was read back as.
    EXPECT_EQ(coluna("ADP_CAD_HISTORICO", "HISTORICO", doMes), QString::fromUtf8("Aquisição"));
    // No record of the inner kinds.
    EXPECT_EQ(conta("ADP_CAD_GENERICA", "ENTIDADE_QORN = 2 AND MES = '01'"), 0);
    // The contractor identification filled TIPODOCUMENTO in the agreement's row and made no row in
    // the supplier table.
    EXPECT_EQ(conta("ADP_CAD_FORNECEDOR", "ENTIDADE_QORN = 2 AND MES = '01'"), 0);
}

} // namespace
