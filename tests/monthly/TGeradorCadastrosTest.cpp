// The registers document of June 2024 of the demo city hall, normal and re-send, with one register of
// each section, the other entities' rows of a joint package, the checks and the run's cancel gates.
#include "monthly/TGeradorCadastros.h"
#include "core/Configuracao.h"
#include "core/GravaArquivoXML.h"
#include "core/Relogio.h"
#include "entities/TMarcasReenvio.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/bindings/ImpressaoQt.h"
#include "tests/monthly/FixtureMensal.h"
#include <QDir>
#include <QFile>
#include <algorithm>
#include <libxml/parser.h>

namespace {

// File name the normal run must produce. The test fixes mesIndice at 5 and expects "_06_" in the
// name, and the partial-closing test sets 12 and expects "_13_". So the month number in the name
// is the index plus one, two digits wide.
const QString kNormal = QStringLiteral("BALANCETE-ISOLADO_2024_06_Junho_Cadastros-Contabeis_A.XML");
// Name for a resend run: the type text, then "Reenvio", then the same year, month and section
// parts as the normal name. A resend run writes only this file (see
// ResendDocumentCarriesTheMarkedOperations).
const QString kReenvio = QStringLiteral("BALANCETE-ISOLADO_Reenvio_2024_06_Junho_Cadastros-Contabeis_A.XML");

// Fixture for every generator test. It configures the shared mensais settings from FixtureMensal
// and gives each test its own temporary output folder. It also adds helpers that seed registers,
// run the generator and read back what it wrote or reported through canal.
class GeradorCadastros : public FixtureMensal {
protected:
    // Order matters here: the base SetUp runs first, and the folder must be valid before its path
    // is handed out as the program folder and the output folder.
    void SetUp() override {
        FixtureMensal::SetUp();
        ASSERT_TRUE(pasta.isValid());
        DefinePastaPrograma(pasta.path());
        // Pins the clock to a fixed moment, so anything the generator takes from it is the same on
        // every run. Without this, the comparison with the stored originals would vary.
        DefineRelogio([] { return QDateTime(QDate(2024, 7, 5), QTime(9, 0)); });
        mensais->ENTIDADE = "1";
        mensais->CODZELTRA = "101";
        mensais->TCE = "101";
        mensais->SIAFI = "3550";
        mensais->ANOSCHEMA = "2024";
        mensais->escolhas.tipoTexto = "BALANCETE-ISOLADO";
        mensais->escolhas.mesIndice = 5;
        mensais->escolhas.mesTexto = QString::fromUtf8("Junho");
        // CAM is the output folder and ends in a slash, because file names are appended to it.
        // SaveErrorNamesTheFolder relies on this to point the output at a folder that does not
        // exist.
        mensais->CAM = pasta.path() + "/";
        QDir().mkpath(principal.pasta() + "/DADOS");
    }
    // Undoes SetUp in reverse: the clock and program folder go back to their defaults before the
    // base fixture tears down, so nothing leaks into the next test.
    void TearDown() override {
        DefineRelogio({});
        DefinePastaPrograma({});
        FixtureMensal::TearDown();
    }

    // One register of each section first used in June, each marked to be sent again in June as well.
    void umDeCada() {
        // Every register here has REENVIO 6 (the month index 5 plus one) and a TIPOREENVIO
        // operation, so a resend run for this month finds all of them marked.
        executa("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, REENVIO, TIPOREENVIO) "
                "VALUES ('265', '001', 'FUNDEB - TRANSPORTE ESCOLAR', 6, 'ALTERACAO')");
        // Ties the application code 265/001 to an entry this month. A later message prints this
        // code as "265-0001", padded to four digits.
        lancamento(90900, "2024-06-03", "'111110101'", "VINGRUPO, VINCODIGO", "'265', '001'");
        // The bank account shares BALCO 111110101 with the entries, and it is the only register
        // marked EXCLUSAO. Several verification cases alter its BANCO and NUMERO.
        executa(
            "INSERT INTO DESCON (CONTA, EMPRESA, NOME, RECUR, BANCO, AGENCIA, BALCO, REENVIO, TIPOREENVIO) "
            "VALUES (123455, 1, 'FUNDEB', 'CONTA FUNDEB - TRANSPORTE', '001', '3210', '111110101', 6, "
            "'EXCLUSAO')");
        lancamento(90901, "2024-06-04", "'111110101'", "CONTA", "'123455'");
        // Supplier 20 is referred to by the entry, the contract, the agreement and the commitment,
        // so one row feeds several sections. The verification cases change its INSMF, address, CEP
        // and UF one at a time.
        executa(
            "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, ENDER, NUMERO, BAIRRO, CEPCI, UF, CEP, REENVIO, "
            "TIPOREENVIO) VALUES (20, 'Transportes São Jorge Ltda', '12.345.678/0001-95', '01', 'Rua "
            "Quinze', '10', 'Centro', 'Vale Sereno', 'sp', '13500000', 6, 'ALTERACAO')");
        lancamento(90902, "2024-06-05", "'213110101'", "CODIF", "20");
        // The contract's PROCLIC and VIGENF are the fields the contract checks look at; setting
        // PROCLIC to NULL or VIGENF far ahead makes them fail.
        executa(
            "INSERT INTO CONTRATOS (CODIGO, EMPRESA, ANO, TIPOCO, CODIF, DTASSI, VIGENF, OBJETO, VALCON, "
            "MODALI, PROCLIC, REENVIO, TIPOREENVIO) VALUES ('0007/2024', 1, '2024', '1', 20, '2024-06-01', "
            "'2024-12-31', 'TRANSPORTE DE ALUNOS DA ZONA RURAL', 98000, 'PREGÃO ELETRÔNICO', '12/24', 6, "
            "'ALTERACAO')");
        lancamento(90903, "2024-06-06", "'811110101'", "CONTRATO", "'0007/2024'");
        // The agreement has no entry of its own. It is reached through CONVENIO '9', which the
        // commitment and the agreement amendment both use.
        executa(
            "INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, CODIF, CODIF_CONC, DATA, DTVENC, "
            "VINGRUPO, LEGISLACAOTIPO, LEGISLACAONUM, PROCESSO, ESPECIF, VALOR, REENVIO, TIPOREENVIO) VALUES "
            "('9', 1, 'CV-031/2024', '2024', '9', 20, 1, '2024-06-01', '2025-05-31', '265', '2', '77/24', "
            "'5/2024', 'TRANSPORTE ESCOLAR DE ALUNOS DA REDE ESTADUAL', 50000, 6, 'ALTERACAO')");
        // Commitment PKEMP 50 (number 1050, type OR) links contract '0007/2024' and agreement '9'.
        // Its PRODU is longer than ten characters, and the check case that trims it to nine fails.
        executa(
            "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, NEMPG, TPEM, DATAE, VADEM, CODIF, REFORCO, PRODU, "
            "CONTRATO, CONVENIO, UO_ZELTRA, UE_ZELTRA, REENVIO, TIPOREENVIO) VALUES (50, 1, 1, 1050, 'OR', "
            "'2024-06-07', 8000, 20, 'N', 'TRANSPORTE ESCOLAR - JUNHO', '0007/2024', '9', '3', '3001', 6, "
            "'ALTERACAO')");
        executa(
            "INSERT INTO CADCONVADITAMENTO (CODIGO, CONVENIO, TERMO, DTLAN, DESCRICAO, VALOR, REENVIO, "
            "TIPOREENVIO) VALUES (9, '9', '1', '2024-06-20', 'ACRÉSCIMO DE ROTAS', 2500, 6, 'ALTERACAO')");
        // The contract amendment has value 0. It still belongs in the document, because the normal
        // run reports TermosAditivosContrato as done.
        executa("INSERT INTO CONTRATOSADITAMENTO (CODIGO, CONTRATO, TERMO, DTLAN, DESCRICAO, VALOR, REENVIO, "
                "TIPOREENVIO) VALUES (7, '0007/2024', '2', '2024-06-25', 'PRORROGAÇÃO DE PRAZO', 0, 6, "
                "'ALTERACAO')");
    }
    // Builds one entry row with DEBIT and CREDI zero, plus caller-supplied extra columns and
    // values. balco and valores arrive already quoted. QString::arg fills the lowest remaining
    // marker, so the call order matters: first colunas into %1, then seq into %2, then date, balco
    // and valores into %3–%5. For example, lancamento(90900, …, "VINGRUPO, VINCODIGO", "'265',
    // '001'") ends in "VALUES (90900, 1, '<date>', 4, '111110101', 0, 0, '265', '001')".
    void lancamento(int seq, const char* data, const char* balco, const char* colunas, const char* valores) {
        executa(
            QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI, %1) "
                           "VALUES (%2, 1, '%3', 4, %4, 0, 0, %5)")
                .arg(QString::fromLatin1(colunas))
                .arg(seq)
                .arg(QString::fromLatin1(data), QString::fromLatin1(balco), QString::fromLatin1(valores)));
    }
    // Returns an empty array when the file cannot be opened, so a missing file and an empty file
    // look the same. confere asserts non-empty before comparing.
    QByteArray arquivo(const QString& nome) const {
        QFile f(pasta.filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Builds a fresh generator over the current mensais on every call. This lets a test change a
    // setting between two runs, as the filter tests do. The argument is "N" for a normal run or
    // "S" for a resend.
    bool gera(const char* reenvio) { return TGeradorCadastros(*mensais).Gera(QString::fromLatin1(reenvio)); }
    // SCOPED_TRACE labels any failure with the original's path. Both the comparison with the
    // original and the schema check pass only when they return an empty string.
    void confere(const QString& nome, const char* original) {
        SCOPED_TRACE(original);
        const QByteArray bytes = arquivo(nome);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(ComparaComOriginal(bytes, QString::fromLatin1(original)), QString());
        EXPECT_EQ(ValidaContraXSD(bytes, QStringLiteral("bindings/xsd/cadastroscontabeis.xsd")), QString());
    }
    // Flattens the progress rows into "section=state" in row order, so one comparison checks both
    // the sequence of sections and each outcome. In these tests, 1 is a finished section and 0 is
    // one that reported an error or was cut short.
    QStringList estados() const {
        QStringList s;
        for (const TLinhaLista& l : canal.linhas)
            s << l.descricao + "=" + QString::number(l.estado);
        return s;
    }
    // QTemporaryDir removes itself with its contents when the fixture is destroyed, so files from
    // one test never reach another.
    QTemporaryDir pasta;
};

// The header row comes first, then one row per section in the order the document lists them. With
// all registers valid, all nine rows end at 1 and nothing is logged.
TEST_F(GeradorCadastros, NormalDocumentHasOneRegisterOfEachSection) {
    umDeCada();
    ASSERT_TRUE(gera("N"));
    confere(kNormal, "monthly/cadastros_normal.xml");
    EXPECT_EQ(canal.log, QStringList());
    EXPECT_EQ(estados(),
              QStringList({"Descritor=1", "CodigoAplicacao=1", "DomicilioBancario=1",
                           "CredorFornecedorDevedor=1", "HistoricoEmpenho=1", "ConvenioInicial=1",
                           "ContratoInicial=1", "TermosAditivosConvenio=1", "TermosAditivosContrato=1"}));
}

TEST_F(GeradorCadastros, ResendDocumentCarriesTheMarkedOperations) {
    umDeCada();
    ASSERT_TRUE(gera("S"));
    confere(kReenvio, "monthly/cadastros_reenvio.xml");
    // A resend run writes only the resend name. The normal file must not appear as a side effect.
    EXPECT_FALSE(QFile::exists(pasta.filePath(kNormal)));
}

TEST_F(GeradorCadastros, MarksSetByTheUserReachTheResendDocument) {
    umDeCada();
    // Clears the marks for each type index from 0 to 7. The absence checks below show this also
    // drops the marks umDeCada wrote through the REENVIO columns.
    TMarcasReenvio marcas(dm->Conexao);
    for (int t = 0; t < 8; ++t)
        marcas.RemoveTodos(static_cast<TTipoCadastroReenvio>(t));
    // Only supplier 20 (as INCLUSAO) and commitment 50 (as ALTERACAO) are marked for month 6. So
    // only those two sections may carry registers in the resend document.
    marcas.Marca(TTipoCadastroReenvio::Fornecedores, 6, "INCLUSAO", {20, {}});
    marcas.Marca(TTipoCadastroReenvio::HistoricoEmpenhos, 6, "ALTERACAO", {50, {}});
    ASSERT_TRUE(gera("S"));
    const QByteArray bytes = arquivo(kReenvio);
    EXPECT_TRUE(bytes.contains("<CredorFornecedorDevedor>"));
    EXPECT_TRUE(bytes.contains("<HistoricoEmpenho>"));
    for (const char* ausente : {"<CodigoAplicacao>", "<DomicilioBancario>", "<ContratoInicial>",
                                "<ConvenioInicial>", "<TermosAditivosContrato>", "<TermosAditivosConvenio>"})
        EXPECT_FALSE(bytes.contains(ausente)) << ausente;
    EXPECT_EQ(ValidaContraXSD(bytes, QStringLiteral("bindings/xsd/cadastroscontabeis.xsd")), QString());
}

// With no registers at all, the run still succeeds and writes the header. ListaCadastros is left
// out entirely rather than written empty, and the file still passes the schema.
TEST_F(GeradorCadastros, MonthWithoutRegistersHasOnlyTheHeader) {
    ASSERT_TRUE(gera("S"));
    const QByteArray bytes = arquivo(kReenvio);
    EXPECT_TRUE(bytes.contains("<Descritor>"));
    EXPECT_FALSE(bytes.contains("ListaCadastros"));
    EXPECT_EQ(ValidaContraXSD(bytes, QStringLiteral("bindings/xsd/cadastroscontabeis.xsd")), QString());
}

// The other entities' rows follow the entity's own, section by section; a code already sent is not repeated.
TEST_F(GeradorCadastros, JointPackageAppendsTheStagingRows) {
    umDeCada();
    // CONJUNTO turns on reading the other entities' staging rows. The type text changes the file
    // name prefix to BALANCETE-CONJUNTO.
    mensais->CONJUNTO = true;
    mensais->escolhas.tipoTexto = "BALANCETE-CONJUNTO";
    const char* comum = "ENTIDADE_QORN, ENTIDADE_ZELTRA, MES, EXERC, ";
    // Inserts one staging row with CODIGO first, then the four shared columns, then the table's
    // own columns. valores must list values in that same order.
    const auto staging = [&](const char* tabela, const char* colunas, const QString& valores) {
        executa(QStringLiteral("INSERT INTO %1 (CODIGO, %2%3) VALUES (%4)")
                    .arg(QString::fromLatin1(tabela), QString::fromLatin1(comum),
                         QString::fromLatin1(colunas), valores));
    };
    // Template for CODIGO followed by the shared columns. For example, chave.arg(1) + "'265', …"
    // gives "1, 2, 102, '06', '2024', '265', …", which matches month '06' of the run.
    const QString chave = QStringLiteral("%1, 2, 102, '06', '2024', ");
    // Same group as the entity's own code 265, which the document prints as 0001, so this row
    // tests the "already sent" rule.
    staging("ADP_CAD_APLICACAO", "FIXO, VARIAVEL, NOME, OPERACAO",
            chave.arg(1) + "'265', '0001', 'REPETIDO', 'INCLUSAO'");
    staging("ADP_CAD_APLICACAO", "FIXO, VARIAVEL, NOME, OPERACAO",
            chave.arg(2) + "'100', '0000', 'CAMARA GERAL', 'INCLUSAO'");
    // A row of another month stays out.
    executa("INSERT INTO ADP_CAD_APLICACAO (CODIGO, MES, FIXO, VARIAVEL, NOME, OPERACAO) VALUES (3, '05', "
            "'100', '0001', 'OUTRO MES', 'INCLUSAO')");
    staging("ADP_CAD_BANCARIO",
            "CODIGOBANCO, CODIGOAGENCIA, DVCODIGOAGENCIA, NOMEAGENCIA, CONTACORRENTE, DVCONTACORRENTE, "
            "TIPOCONTACORRENTE, NOMECONTACORRENTE, OPERACAO",
            chave.arg(1) + "'104', '00456', '', 'PRACA', '20002', '2', '1', 'CAMARA MOVIMENTO', 'INCLUSAO'");
    staging("ADP_CAD_FORNECEDOR", "TIPO, NUMERO, NOME, LOGRADOURO, CIDADE, UF, OPERACAO",
            chave.arg(1) +
                "'02', '12345678909', 'JOAO DA SILVA', 'RUA A 1', 'VALE SERENO', 'SP', 'INCLUSAO'");
    // A supplier of type '09' with a non-numeric number and no address, so the joint section must
    // accept a staging supplier with only the minimum fields.
    staging("ADP_CAD_FORNECEDOR", "TIPO, NUMERO, NOME, OPERACAO",
            chave.arg(2) + "'09', 'NIT777', 'AVULSO', 'INCLUSAO'");
    staging("ADP_CAD_HISTORICO", "NUMERO, ANO, UO, UE, NUMEROCONTRATO, ANOCONTRATO, HISTORICO, OPERACAO",
            chave.arg(1) + "'77', '2024', '1', '1001', '', '', 'DIARIAS DE VEREADORES', 'INCLUSAO'");
    staging(
        "ADP_CAD_CONVENIOINICIAL",
        "NUMEROCONVENIO, ANOCONVENIO, TIPOCONVENIO, ORGAOCONCEDENTE, TIPODOCUMENTO, NUMERODOCUMENTO, "
        "TIPOLEGISLACAO, NUMEROLEGISLACAO, NUMEROPROCESSOORGAO, DATAASSINATURA, DATATERMINIO, OBJETO, VALOR, "
        "OPERACAO",
        chave.arg(1) + "'3', '2024', '1', 'ESTADO', '01', '11222333000181', '1', '10/2024', '4/2024', "
                       "'2024-06-02', '2024-12-31', 'REFORMA DA SEDE', 1000, 'INCLUSAO'");
    staging(
        "ADP_CAD_CONTRATOINICIAL",
        "NUMEROCONTRATO, ANOCONTRATO, TIPOCONTRATACAO, TIPODOCUMENTO, NUMERODOCUMENTO, NUMEROPROCESSOORGAO, "
        "OBJETO, DATAASSINATURA, DATATERMINO, VALCON, OPERACAO",
        chave.arg(1) + "'0003', '2024', '1', '04', 'PIS123', '3/2024', 'LIMPEZA', '2024-06-03', "
                       "'2024-12-31', '1500.00', 'INCLUSAO'");
    staging(
        "ADP_CAD_ADCONVENIO",
        "NUMEROTERMO, ANOEMISSAO, NUMEROCONVENIO, ANOCONVENIO, DESCRICAOALTERACAO, DATAASSINATURA, VALOR, "
        "OPERACAO",
        chave.arg(1) + "'1', '2024', 'CV-3/2024', '2024', 'PRAZO', '2024-06-10', 100, 'INCLUSAO'");
    staging(
        "ADP_CAD_ADCONTRATO",
        "NUMEROTERMO, ANOEMISSAO, NUMEROCONVENIO, ANOCONVENIO, DESCRICAOALTERACAO, DATAASSINATURA, VALOR, "
        "OPERACAO",
        chave.arg(1) + "'1', '2024', '0003', '2024', 'VALOR', '2024-06-11', 300, 'INCLUSAO'");

    // Row count taken before the run and compared after it.
    const int antes = valor("SELECT COUNT(*) FROM ADP_CAD_APLICACAO").toInt();
    ASSERT_TRUE(gera("N"));
    // The joint document must match its stored original byte for byte and pass the schema, with no
    // error logged.
    confere("BALANCETE-CONJUNTO_2024_06_Junho_Cadastros-Contabeis_A.XML", "monthly/cadastros_conjunto.xml");
    EXPECT_EQ(canal.log, QStringList());
    // The staging tables are read, never written.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ADP_CAD_APLICACAO").toInt(), antes);
}

// Another entity's commitment whose year is not a number is reported; the sections go on.
TEST_F(GeradorCadastros, StagingCommitmentWithABadYearIsReported) {
    umDeCada();
    // CONJUNTO is on, but the type text stays ISOLADO, so the output keeps the normal isolated
    // name kNormal.
    mensais->CONJUNTO = true;
    executa(
        "INSERT INTO ADP_CAD_HISTORICO (CODIGO, MES, NUMERO, ANO, UO, UE, HISTORICO, OPERACAO) VALUES (1, "
        "'06', '78', '20X4', '1', '1001', 'ANO INVALIDO NO ARQUIVO', 'INCLUSAO')");
    ASSERT_TRUE(gera("N"));
    // The message shows the number and the bad year as "78/20X4", followed by the row's own
    // history text.
    EXPECT_EQ(canal.log,
              QStringList({QString::fromUtf8("ERRO: MÓDULO CONTAS- EMPENHO - 78/20X4->ERRO: HISTÓRICO "
                                             "INVÁLIDO -> ANO INVALIDO NO ARQUIVO")}));
    // Only the commitment section is marked failed. A later section still finishes, and the bad
    // register is still written with its number, as the last check shows.
    EXPECT_TRUE(estados().contains("HistoricoEmpenho=0"));
    EXPECT_TRUE(estados().contains("TermosAditivosContrato=1"));
    EXPECT_TRUE(arquivo(kNormal).contains("<gen:Numero>78</gen:Numero>")) << "kept as far as it was filled";
}

// A quote in a register is a value like any other: it neither breaks a query nor the document.
TEST_F(GeradorCadastros, QuotesInRegistersAreValues) {
    umDeCada();
    // '0007''/24' in SQL is the value 0007'/24. Every table that refers to the contract is updated
    // to that code so the links still match.
    executa("UPDATE CONTRATOS SET CODIGO = '0007''/24' WHERE CODIGO = '0007/2024'");
    executa(
        "UPDATE DESPES SET CONTRATO = '0007''/24', PRODU = 'TRANSPORTE D''AGUA - JUNHO' WHERE PKEMP = 50");
    executa("UPDATE CONDIA_TCE SET CONTRATO = '0007''/24' WHERE SEQUENCIA = 90903");
    executa("UPDATE CONTRATOSADITAMENTO SET CONTRATO = '0007''/24'");
    ASSERT_TRUE(gera("N"));
    const QByteArray bytes = arquivo(kNormal);
    // The apostrophe in the history becomes a blank, and the contract number keeps only the part
    // before the slash, quote included.
    EXPECT_TRUE(bytes.contains("<Historico>TRANSPORTE D AGUA - JUNHO</Historico>")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("<gen:Numero>0007'</gen:Numero>")) << bytes.toStdString();
    EXPECT_EQ(canal.log, QStringList());
    EXPECT_EQ(ValidaContraXSD(bytes, QStringLiteral("bindings/xsd/cadastroscontabeis.xsd")), QString());
}

// An entity number that is not a number reaches the database as a value and fails there, not as SQL.
TEST_F(GeradorCadastros, EntityFilterIsABoundValue) {
    umDeCada();
    // With entity "2", the sections filtered by entity find nothing, while suppliers still appear.
    mensais->ENTIDADE = "2";
    ASSERT_TRUE(gera("N"));
    const QByteArray bytes = arquivo(kNormal);
    EXPECT_FALSE(bytes.contains("<CodigoAplicacao>"));
    EXPECT_FALSE(bytes.contains("<DomicilioBancario>"));
    EXPECT_TRUE(bytes.contains("<CredorFornecedorDevedor>")) << "creditors have no entity filter";
    // Each filtered query fails on its own and is reported; nothing of the text reaches the SQL.
    mensais->ENTIDADE = "1 OR 1=1";
    canal.log.clear();
    ASSERT_TRUE(gera("N"));
    EXPECT_FALSE(arquivo(kNormal).contains("<CodigoAplicacao>"));
    EXPECT_TRUE(canal.log.join('\n').startsWith("ERRO: ")) << canal.log.join('\n').toStdString();
}

TEST_F(GeradorCadastros, CourtCodeFilterTakesEveryEntityOfTheCode) {
    umDeCada();
    // With GERA_CODIGO_ZELTRA set, selection goes by CODZELTRA instead. Code 102 yields no
    // application code and 101 yields it, both in the same test against the same data.
    mensais->GERA_CODIGO_ZELTRA = true;
    mensais->CODZELTRA = "102";
    ASSERT_TRUE(gera("N"));
    EXPECT_FALSE(arquivo(kNormal).contains("<CodigoAplicacao>"));
    mensais->CODZELTRA = "101";
    ASSERT_TRUE(gera("N"));
    EXPECT_TRUE(arquivo(kNormal).contains("<CodigoAplicacao>"));
}

TEST_F(GeradorCadastros, NoMonthChosenAsksForItAndWritesNothing) {
    // Without a month text the run stops before anything else. It shows only the prompt, creates
    // no progress rows and writes no file.
    mensais->escolhas.mesTexto.clear();
    EXPECT_FALSE(gera("N"));
    EXPECT_EQ(textosCanal(), QStringList({QString::fromUtf8("Informe o mês de referência!")}));
    EXPECT_TRUE(canal.linhas.empty());
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

// A cancel request answered Yes inside the bank domiciles leaves no file, and the old names go: the
// section it broke out of is never saved short, and no later gate asks again.
TEST_F(GeradorCadastros, ACancelConfirmedInsideASectionLeavesNoFile) {
    umDeCada();
    // A file under an older naming pattern for the same type and month. A cancelled run must
    // remove it too.
    const QString antigo = pasta.filePath("BALANCETE-ISOLADO_CadastrosContabeis_A_2024_Junho.XML");
    {
        QFile f(antigo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The hook runs each time the generator processes messages. It requests cancellation once the
    // last progress row is the bank domiciles, so the stop happens inside that section.
    canal.aoProcessarMensagens = [this] {
        if (!canal.linhas.empty() && canal.linhas.back().descricao == "DomicilioBancario")
            mensais->PedeCancelamento();
    };
    // Scripts the answer Yes to the confirmation, so the cancel goes through. textosCanal then
    // holds exactly that one question.
    canal.roteiro.responde(mrYes);
    EXPECT_FALSE(gera("N"));
    EXPECT_FALSE(QFile::exists(pasta.filePath(kNormal)));
    EXPECT_FALSE(QFile::exists(antigo));
    EXPECT_EQ(textosCanal(), QStringList({"Cancelar?"}));
    // The interrupted document was never written: none of its rows reads as done.
    EXPECT_EQ(estados(), QStringList({"Descritor=0", "CodigoAplicacao=0", "DomicilioBancario=0"}));
}

// One verification case: a test name, SQL that breaks one register of umDeCada, the first log line
// expected, and the progress row that must end at 0.
struct CasoVerificacao {
    const char* nome;
    const char* preparo; // SQL after the June registers are in place
    const char* memo;    // the first memo line expected
    const char* secao;   // the section row that fails
};

// Lets GoogleTest print the case by its name instead of dumping the raw struct bytes.
void PrintTo(const CasoVerificacao& c, std::ostream* os) {
    *os << c.nome;
}

class VerificacoesCadastros : public GeradorCadastros,
                              public ::testing::WithParamInterface<CasoVerificacao> {};

// Each check reports its error and marks only its own section failed. The generator still returns
// true and writes a file that passes the schema.
TEST_P(VerificacoesCadastros, ReportsAndStillWrites) {
    const CasoVerificacao& c = GetParam();
    umDeCada();
    // preparo is split on ';', so a case's SQL can hold several statements but no semicolon inside
    // a literal. SkipEmptyParts drops a trailing empty piece.
    for (const QString& sql : QString::fromUtf8(c.preparo).split(';', Qt::SkipEmptyParts))
        executa(sql);
    ASSERT_TRUE(gera("N")) << canal.log.join('\n').toStdString();
    ASSERT_FALSE(canal.log.isEmpty());
    EXPECT_EQ(canal.log.first(), QString::fromUtf8(c.memo));
    EXPECT_TRUE(estados().contains(QString::fromLatin1(c.secao) + "=0")) << estados().join(' ').toStdString();
    EXPECT_EQ(ValidaContraXSD(arquivo(kNormal), QStringLiteral("bindings/xsd/cadastroscontabeis.xsd")),
              QString());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, VerificacoesCadastros,
    ::testing::Values(
        CasoVerificacao{"short application-code name",
                        "UPDATE VINCODIGO SET VINCODIGONOME = 'FUND' WHERE VINGRUPO = '265'",
                        "NOME DO VINCULO MUITO PEQUENO TEM QUE TER NO MÍNIMO 5 CARACTERES(265-0001:FUND)",
                        "CodigoAplicacao"},
        CasoVerificacao{
            "refused bank", "UPDATE DESCON SET BANCO = '999' WHERE CONTA = 123455",
            "ERRO: MÓDULO CONTAS - CONTA CORRENTE - 123455 CONTA FUNDEB - TRANSPORTE BANCO INVÁLIDO->999",
            "DomicilioBancario"},
        CasoVerificacao{
            "same bank number typed two ways",
            "INSERT INTO DESCON (CONTA, EMPRESA, RECUR, BANCO, AGENCIA, BALCO, NUMERO, DVCONTA) VALUES "
            "(777, 1, 'OBRAS', '001', '3210', '111110101', '1234', '5');"
            "INSERT INTO DESCON (CONTA, EMPRESA, RECUR, BANCO, AGENCIA, BALCO, NUMERO) VALUES (778, 1, "
            "'SAUDE', '001', '3210', '111110101', '12345');"
            "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI, CONTA) VALUES (90920, "
            "1, '2024-06-11', 4, '111110101', 0, 0, '777');"
            "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI, CONTA) VALUES (90921, "
            "1, '2024-06-12', 4, '111110101', 0, 0, '778')",
            "ERRO:CONTA BANCARIA DUPLICADA - CONTA:1234 DV:5", "DomicilioBancario"},
        CasoVerificacao{
            "account of a single digit", "UPDATE DESCON SET NUMERO = '7' WHERE CONTA = 123455",
            "ERRO:CONTA BANCARIA FICARÁ VAZIA POR TER APENAS UM NÚMERO E NÃO POSSUIR DÍGITO OU POR TER "
            "SOMENTE LETRAS-> CONTA:7",
            "DomicilioBancario"},
        CasoVerificacao{
            "supplier with ten digits is an invalid CPF",
            "UPDATE DESFOR SET INSMF = '1234567890' WHERE CODIF = 20",
            "ERRO:CADASTRO FORNECEDOR - CPF INVÁLIDO(1234567890) COD:20 NOME:Transportes São Jorge Ltda",
            "CredorFornecedorDevedor"},
        CasoVerificacao{
            "street shorter than five characters",
            "UPDATE DESFOR SET ENDER = 'R', NUMERO = '1' WHERE CODIF = 20",
            "ERRO:CADASTRO FORNECEDOR - LOGRADOURO NÃO PODE TER MENOS DE CINCO CARACTERES - COD:20 - "
            "LOGRADOURO:R",
            "CredorFornecedorDevedor"},
        CasoVerificacao{
            "postcode of seven digits", "UPDATE DESFOR SET CEP = '1350000' WHERE CODIF = 20",
            "ERRO:CADASTRO FORNECEDOR - CEP INVÁLIDO(1350000) COD:20 NOME:Transportes São Jorge Ltda",
            "CredorFornecedorDevedor"},
        CasoVerificacao{
            "refused state", "UPDATE DESFOR SET UF = 'XX' WHERE CODIF = 20",
            "ERRO: MÓDULO CONTAS- FORNECEDOR - 20 Transportes São Jorge Ltda->ERRO: ESTADO INVÁLIDO->XX",
            "CredorFornecedorDevedor"},
        CasoVerificacao{
            "commitment description of nine characters",
            "UPDATE DESPES SET PRODU = 'TRANSPORT' WHERE PKEMP = 50",
            "ERRO: MÓDULO CONTAS- EMPENHO - 1050 OR->ERRO: HISTÓRICO DO EMPENHO DEVE POSSUIR MAIS DE "
            "10 CARACTERES -> TRANSPORT",
            "HistoricoEmpenho"},
        CasoVerificacao{"commitment of a contract not registered",
                        "UPDATE DESPES SET CONTRATO = '0099/2024' WHERE PKEMP = 50",
                        "ERRO: MÓDULO CONTAS- CONTRATO N.º 0099/2024 INFORMADO NO EMPENHO N.º '1050/OR' NÃO "
                        "ENCONTRADO NA TABELA DE CADASTRO DE CONTRATOS!!!",
                        "HistoricoEmpenho"},
        CasoVerificacao{
            "contract valid until 2099", "UPDATE CONTRATOS SET VIGENF = '2099-12-31'",
            "ERRO:CADASTRO DE CONTRATOS - COD:0007/2024 COM A DATA DE VIGÊNCIA FINAL \"31/12/2099\" "
            "INVÁLIDA",
            "ContratoInicial"},
        CasoVerificacao{"contract without bidding number", "UPDATE CONTRATOS SET PROCLIC = NULL",
                        "ERRO:CADASTRO DE CONTRATOS - COD:0007/2024 SEM INFORMAÇÃO DO NÚMERO DE LICITAÇÃO",
                        "ContratoInicial"},
        CasoVerificacao{
            "agreement amendment without description", "UPDATE CADCONVADITAMENTO SET DESCRICAO = NULL",
            "ERRO:CADASTRO DE CONVÊNIOS - COD:CV-031/2024 SEM DESCRIÇÃO DO TERMO ADITIVO DO CONVENIO.",
            "TermosAditivosConvenio"},
        CasoVerificacao{
            "contract amendment without term number", "UPDATE CONTRATOSADITAMENTO SET TERMO = ''",
            "ERRO:CADASTRO DE CONTRATOS - COD:0007/2024 SEM O NÚMERO DO TERMO ADITIVO DO CONTRATO.",
            "TermosAditivosContrato"}),
    [](const ::testing::TestParamInfo<CasoVerificacao>& i) {
        // GoogleTest names take only letters, digits and underscores. Spaces become underscores
        // and hyphens are removed, so "short application-code name" becomes
        // "short_applicationcode_name".
        QString n = QString::fromLatin1(i.param.nome);
        n.replace(' ', '_').remove('-');
        return n.toStdString();
    });

// Unnamed suppliers are deleted when the user agrees, unless a record refers to them; a NULL code in a
// referring table keeps none of them alive.
TEST_F(GeradorCadastros, UnnamedSuppliersAreDeletedOnYes) {
    struct Caso {
        int codif;
        const char* referencia; // null: referred to nowhere
    };
    // Supplier 30 is referred to nowhere. Each of 31–37 is referred to by a different table or
    // column (the commitment, an entry, a contract, an agreement's CODIF or CODIF_CONC, FCADORC,
    // CADPAT), and the referring rows fall outside this month.
    const Caso casos[] = {
        {30, nullptr},
        {31, "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, NEMPG, TPEM, DATAE, VADEM, CODIF) VALUES (60, 1, 1, "
             "1060, 'OR', '2024-05-02', 10, 31)"},
        {32,
         "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI, CODIF) VALUES (90950, 1, "
         "'2024-05-03', 4, '213110101', 0, 0, 32)"},
        {33, "INSERT INTO CONTRATOS (CODIGO, EMPRESA, ANO, CODIF) VALUES ('0033/2024', 1, '2024', 33)"},
        {34, "INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, CODIF) VALUES ('34', 1, 'CV-34', '2024', "
             "34)"},
        {35, "INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, CODIF_CONC) VALUES ('35', 1, 'CV-35', "
             "'2024', 35)"},
        {36, "INSERT INTO FCADORC (CODIGO, CODIF) VALUES (36, 36)"},
        {37, "INSERT INTO CADPAT (CODIGO, CODIF) VALUES (37, 37)"},
    };
    for (const Caso& c : casos) {
        // Odd codes get a NULL name and even codes an empty name, so both forms of "unnamed" are
        // covered.
        executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (%1, %2)")
                    .arg(c.codif)
                    .arg(QString::fromLatin1(c.codif % 2 ? "NULL" : "''")));
        if (c.referencia)
            executa(c.referencia);
    }
    // A contract with a NULL CODIF, placed alongside the real references.
    executa("INSERT INTO CONTRATOS (CODIGO, EMPRESA, ANO, CODIF) VALUES ('0099/2024', 1, '2024', NULL)");
    canal.roteiro.responde(mrYes);
    ASSERT_TRUE(gera("N"));
    // A single box counts the unnamed suppliers that can go. Only code 30 qualifies, so the count
    // is 1.
    ASSERT_EQ(textosCanal().size(), 1);
    EXPECT_TRUE(
        textosCanal().first().startsWith("Foram encontrados no cadastro de fornecedores 1 fornecedores sem "
                                         "nome."))
        << textosCanal().first().toStdString();
    // After Yes, only the unreferenced supplier is gone, and each referenced one is still there
    // once.
    for (const Caso& c : casos)
        EXPECT_EQ(valor("SELECT COUNT(*) FROM DESFOR WHERE CODIF = :C", {{"C", c.codif}}).toInt(),
                  c.referencia ? 1 : 0)
            << c.codif;
}

TEST_F(GeradorCadastros, SupplierWithoutAddressIsNotDefined) {
    umDeCada();
    // Clears every address field of supplier 20, including UF and CEP.
    executa(
        "UPDATE DESFOR SET ENDER = NULL, NUMERO = NULL, BAIRRO = NULL, CEPCI = NULL, UF = NULL, CEP = NULL "
        "WHERE CODIF = 20");
    ASSERT_TRUE(gera("N"));
    const QByteArray bytes = arquivo(kNormal);
    // Each missing field gets a placeholder: "Nao definido" for text, SP for the state and
    // 00000-000 for the postcode. Lines end in CRLF with fixed indentation, and the check depends
    // on both.
    EXPECT_TRUE(
        bytes.contains("<gen:Logradouro>Nao definido</gen:Logradouro>\r\n        <gen:Bairro>Nao "
                       "definido</gen:Bairro>\r\n        <gen:Cidade>Nao definido</gen:Cidade>\r\n        "
                       "<gen:UF>SP</gen:UF>\r\n        <gen:CEP>00000-000</gen:CEP>"))
        << bytes.toStdString();
    // The postcode's placeholder keeps the element, but the missing postcode is an error of the register.
    EXPECT_EQ(
        canal.log,
        QStringList{"ERRO:CADASTRO FORNECEDOR - CEP INVÁLIDO() COD:20 NOME:Transportes São Jorge Ltda"});
}

// A code the year's tables refuse is reported by its check and gets no register; the others go on.
TEST_F(GeradorCadastros, RefusedApplicationCodeGetsNoRegister) {
    umDeCada();
    // Group 001 is refused by the year's tables, yet it is marked for resend like the rest.
    executa("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, REENVIO, TIPOREENVIO) VALUES ('001', "
            "'000', 'RECURSOS PROPRIOS', 6, 'ALTERACAO')");
    ASSERT_TRUE(gera("S"));
    EXPECT_EQ(canal.log, QStringList({QString::fromUtf8(
                             "ERRO: MÓDULO CONTAS - CÓDIGO DE APLICAÇÃO INVÁLIDO UTILIZADO EM UMA DAS OPÇÕES "
                             "RECEITA/DESPESA/CONTA CORRENTEGRUPO DO VINCULO 001INVÁLIDO PARA O ZELTRA")}));
    EXPECT_TRUE(estados().contains("CodigoAplicacao=0"));
    const QByteArray bytes = arquivo(kReenvio);
    // The refused code is left out of the document entirely, and only the register of group 265
    // remains.
    EXPECT_EQ(bytes.count("<CodigoAplicacao>"), 1) << "only the code of group 265";
    EXPECT_FALSE(bytes.contains("RECURSOS PROPRIOS"));
}

// A client that loads other modules' documents sends generic inscriptions and the numbers those carry.
TEST_F(GeradorCadastros, LoadedDocumentsGiveGenericInscriptions) {
    umDeCada();
    // INSMF is cleared, so the supplier has only the type '05' and the DOC_XML number.
    executa("UPDATE DESFOR SET INSMF = NULL, CODTIP = '05', DOC_XML = 'NIT-555' WHERE CODIF = 20");
    // Both the client row and the mensais flag are set for loading documents.
    executa("UPDATE CADCLI SET CARREGA_XML = 'S'");
    mensais->CARREGA_XML = true;
    ASSERT_TRUE(gera("N"));
    const QByteArray bytes = arquivo(kNormal);
    // The supplier's own inscription carries its code, 20, as the number. The contract's and the
    // agreement's party carry the DOC_XML value instead.
    EXPECT_TRUE(bytes.contains("<InscricaoGenerica>\r\n      <InscricaoGenerica Tipo=\"05\">\r\n        "
                               "<gen:Numero>20</gen:Numero>"))
        << bytes.toStdString();
    EXPECT_TRUE(
        bytes.contains("<gen:InscricaoGenerica Tipo=\"05\">\r\n          <gen:Numero>NIT-555</gen:Numero>"))
        << "the contract's and the agreement's party";
    EXPECT_TRUE(bytes.contains("<gen:Numero>CV-031/2024</gen:Numero>")) << "agreement numbers as typed";
    EXPECT_EQ(ValidaContraXSD(bytes, QStringLiteral("bindings/xsd/cadastroscontabeis.xsd")), QString());
}

// Control characters pasted from a word processor become blanks, so the file stays readable, and each
// register that held one is an error line of its own, once.
TEST_F(GeradorCadastros, ControlCharactersBecomeBlanksAndEachRegisterIsLoggedOnce) {
    umDeCada();
    // Builds text with the database's ASCII_CHAR, putting control codes 11 and 1 into the name and
    // 11 into the neighbourhood.
    executa("UPDATE DESFOR SET NOME = 'Transportes' || ASCII_CHAR(11) || 'S' || ASCII_CHAR(1) || 'J', "
            "BAIRRO = 'Cen' || ASCII_CHAR(11) || 'tro' WHERE CODIF = 20");
    ASSERT_TRUE(gera("N"));
    const QByteArray bytes = arquivo(kNormal);
    EXPECT_FALSE(bytes.contains('\x0B'));
    EXPECT_FALSE(bytes.contains('\x01'));
    // Each control character becomes one blank, so "Transportes", 11, "S", 1, "J" reads
    // "Transportes S J".
    EXPECT_TRUE(bytes.contains("Transportes S J")) << bytes.toStdString();
    // libxml2 parses from memory with network access off, and a null result would mean the file is
    // not well formed.
    xmlDocPtr lido = xmlReadMemory(bytes.constData(), int(bytes.size()), "c.xml", nullptr, XML_PARSE_NONET);
    EXPECT_NE(lido, nullptr) << "the file is well formed";
    xmlFreeDoc(lido);
    QStringList linhas;
    for (const QString& l : canal.log)
        if (l.startsWith("ERRO: Caractere inválido"))
            linhas << l;
    ASSERT_FALSE(linhas.isEmpty()) << canal.log.join("\n").toStdString();
    // removeDuplicates returns how many copies it removed, so 0 means every error line is
    // distinct.
    EXPECT_EQ(linhas.removeDuplicates(), 0);
    for (const QString& l : linhas)
        EXPECT_TRUE(l.contains(kNormal)) << l.toStdString();
    // At least one line names both Nome and Bairro: the supplier's two bad fields share one line
    // instead of one line per field.
    EXPECT_TRUE(std::any_of(linhas.cbegin(), linhas.cend(), [](const QString& l) {
        return l.contains("Nome") && l.contains("Bairro");
    })) << linhas.join("\n").toStdString();
}

// A file that cannot be written is one box: the error naming the folder that did not take it, without
// sending the user to the court's collector, which cannot hold a folder that does not exist.
TEST_F(GeradorCadastros, SaveErrorNamesTheFolder) {
    // A nested folder that does not exist, so the save itself fails. The expected message shows
    // the folder in native separators and without the trailing slash.
    mensais->CAM = pasta.path() + "/nao/existe/";
    EXPECT_FALSE(gera("N"));
    ASSERT_EQ(textosCanal().size(), 1);
    EXPECT_TRUE(textosCanal().first().startsWith("Não foi possível gravar o arquivo"))
        << textosCanal().first().toStdString();
    EXPECT_TRUE(textosCanal().first().contains("a pasta \"" +
                                               QDir::toNativeSeparators(pasta.path() + "/nao/existe") + "\""))
        << textosCanal().first().toStdString();
    // AvisoColetor's text must not appear in the box.
    EXPECT_EQ(textosCanal().first().count(AvisoColetor()), 0);
    ASSERT_EQ(canal.log.size(), 1);
    EXPECT_TRUE(canal.log.first().startsWith("ERRO: ")) << canal.log.first().toStdString();
    // The failed save shows in the last progress row as eslFalhou, and one "ERRO: " line is
    // logged.
    EXPECT_EQ(canal.linhas.back().estado, int(eslFalhou));
}

// A budget unit missing from the configuration is told in a box and goes out as 0.
TEST_F(GeradorCadastros, CommitmentOfAnUnknownBudgetUnitIsZero) {
    umDeCada();
    // Clearing UO_ZELTRA and moving the commitment to ficha 77 makes the unit come from that
    // DESDIS row, which the configuration does not know.
    executa("UPDATE DESPES SET UO_ZELTRA = NULL WHERE PKEMP = 50");
    executa(
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO) VALUES (77, 1, 'N', '09', "
        "'09', '01', '02.02.01')");
    executa("UPDATE DESPES SET FICHA = 77 WHERE PKEMP = 50");
    ASSERT_TRUE(gera("N"));
    EXPECT_TRUE(
        textosCanal().contains(QString::fromUtf8("UNIDADE ORÇAMENTÁRIA 0909 NÃO ENCONTRADA NA CONFIGURAÇÃO "
                                                 "INICIAL!")))
        << textosCanal().join('\n').toStdString();
    // The unknown unit is written as 0. It is reported in a box rather than the log.
    EXPECT_TRUE(arquivo(kNormal).contains("<UnidadeOrcamentaria>0</UnidadeOrcamentaria>"));
}

TEST_F(GeradorCadastros, PartialClosingSendsNoAmendments) {
    umDeCada();
    // Amendments dated at the year's end would fall into the closing period if amendments were
    // sent there.
    executa("UPDATE CADCONVADITAMENTO SET DTLAN = '2024-12-31'");
    executa("UPDATE CONTRATOSADITAMENTO SET DTLAN = '2024-12-31'");
    // Month index 12 with the partial-closing text gives "_13_" in the name. The document keeps
    // the header but carries no amendment section.
    mensais->escolhas.mesIndice = 12;
    mensais->escolhas.mesTexto = QString::fromUtf8("13º Encerramento Parcial");
    ASSERT_TRUE(gera("N"));
    const QByteArray bytes = arquivo(
        QString::fromUtf8("BALANCETE-ISOLADO_2024_13_13º Encerramento Parcial_Cadastros-Contabeis_A.XML"));
    EXPECT_TRUE(bytes.contains("<Descritor>"));
    EXPECT_FALSE(bytes.contains("TermosAditivos"));
}

} // namespace
