// The re-send registers document of another entity on a copy of the demo: entity 5 is added with its
// own staged rows; the demo's entity 4 has rows marked for March too, which entity 5's files never take.
#include "entities/TReenvioEntidade.h"
#include "core/Configuracao.h"
#include "core/Relogio.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/entities/FixtureCarga.h"
#include <QSet>

namespace {

// One progress row as the channel recorded it; a row stays in eslAndamento until the run sets
// another state.
struct Linha {
    QString descricao;
    int registros = 0;
    int estado = eslAndamento;
};

// A channel that only records what it is told: rows in order, log lines, the last bar and total
// positions, and every maximum the total gauge was given. The tests read these fields to check
// what the run reported.
class CanalGravador : public ICanalReenvioEntidade {
public:
    int adicionaLinha(const QString&, int registros, const QString& descricao) override {
        linhas.push_back({descricao, registros});
        // The returned id is the row's index in linhas, which defineEstadoLinha uses to find the
        // row again; the first row gets 0.
        return int(linhas.size()) - 1;
    }
    void defineEstadoLinha(int linha, int estado) override {
        // An id outside linhas is ignored, so a stray or negative id cannot index past the vector.
        if (linha >= 0 && size_t(linha) < linhas.size())
            linhas[size_t(linha)].estado = estado;
    }
    void adicionaLinhaLog(const QString& texto) override { log << texto; }
    // A test asks for the cancel here, as the user would during a run.
    void processaMensagens() override {
        if (aoProcessarMensagens)
            aoProcessarMensagens();
    }
    void barra(int posicao, int) override { ultimaBarra = posicao; }
    void total(int posicao, int maximo) override {
        ultimoTotal = posicao;
        // Kept as a set, so a run that always passes the same maximum leaves exactly one value in
        // it.
        maximos.insert(maximo);
    }
    std::vector<Linha> linhas;
    QStringList log;
    // A test sets this to act in the middle of a run; left empty, processaMensagens does nothing.
    std::function<void()> aoProcessarMensagens;
    // -1 means the gauge was never moved; a run that resets a gauge leaves 0 here.
    int ultimaBarra = -1;
    int ultimoTotal = -1;
    QSet<int> maximos;
};

class ReenvioEntidade : public FixtureCarga {
protected:
    // The base fixture runs first so dm is ready. Both temporary folders must exist before the
    // program folder and the settings file point at them. The clock is fixed at 10 April 2024,
    // 9:00, so every run sees the same date, and entity 5 is added here for all tests.
    void SetUp() override {
        FixtureCarga::SetUp();
        ASSERT_TRUE(programa.isValid());
        ASSERT_TRUE(saida.isValid());
        DefinePastaPrograma(programa.path());
        DefineRelogio([] { return QDateTime(QDate(2024, 4, 10), QTime(9, 0)); });
        escreveIni(saida.path(), QStringLiteral("123456789012345678901234567894321"));
        executa(
            "INSERT INTO TABEMPRESA (EMPRESA, DB, NOME, TIPO, ADM, CODZELTRA, GERA_ZELTRA) VALUES (5, -1, "
            "'CONSÓRCIO INTERMUNICIPAL', 3, 'I', 105, NULL)");
    }
    // The clock and the program folder are cleared before the base teardown, so no later test sees
    // this fixture's settings.
    void TearDown() override {
        DefineRelogio({});
        DefinePastaPrograma({});
        FixtureCarga::TearDown();
    }
    // Rewrites the settings file on each call (Truncate), so a case never inherits the previous
    // case's keys. A null argument leaves its key out, while an empty non-null one would write the
    // key with no value; the refused-choice cases rely on that difference.
    void escreveIni(const QString& dir, const QString& siafi) {
        QFile ini(QDir(programa.path()).filePath("ZELTRA.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QString t = QStringLiteral("[98765432/0001-98]\r\n");
        if (!dir.isNull())
            t += "DIR2024=" + dir + "\r\n";
        if (!siafi.isNull())
            t += "SIAFI_CODIGO=" + siafi + "\r\n";
        ini.write(t.toUtf8());
    }
    void executa(const QString& sql) {
        TConsulta q(dm->Conexao, sql);
        q.executa();
    }
    // One row of each table for entity 5 marked for March, with the cases the document must get right.
    void linhasDeMarco() {
        // Each insert below doubles apostrophes for SQL, so JOÃO D'ÁVILA is stored with a single
        // one. Names with &, < and >, and texts with commas, give the generated document data that
        // must survive the comparison with the stored file.
        executa("INSERT INTO ADP_CAD_APLICACAO (CODIGO, ENTIDADE_QORN, ENTIDADE_ZELTRA, MES, EXERC, FIXO, "
                "VARIAVEL, "
                "NOME, OPERACAO, FUNDEB, REENVIO) VALUES (501, 5, 105, '03', '2024', '0212', '0001', "
                "'FUNDEB 70%', 'INCLUSAO', NULL, '03')");
        executa(
            "INSERT INTO ADP_CAD_BANCARIO (CODIGO, ENTIDADE_QORN, ENTIDADE_ZELTRA, MES, EXERC, CODIGOBANCO, "
            "CODIGOAGENCIA, DVCODIGOAGENCIA, NOMEAGENCIA, CONTACORRENTE, DVCONTACORRENTE, TIPOCONTACORRENTE, "
            "NOMECONTACORRENTE, CODFONTEREC, CODIGOAPLICACAO, OPERACAO, REENVIO) VALUES (501, 5, 105, '03', "
            "'2024', '104', '0042', ' ', 'AG. SÃO JOÃO', '1500', NULL, '2', 'CONTA, MOVIMENTO', '01', NULL, "
            "'INCLUSAO', '03')");
        executa("INSERT INTO ADP_CAD_FORNECEDOR (CODIGO, ENTIDADE_QORN, ENTIDADE_ZELTRA, MES, EXERC, TIPO, "
                "NUMERO, "
                "NOME, LOGRADOURO, BAIRRO, CIDADE, UF, CEP, FORNECIMENTO, OPERACAO, REENVIO) VALUES (501, 5, "
                "105, "
                "'03', '2024', '02', '12345678909', 'JOÃO D''ÁVILA & FILHOS', 'Rua A,100', 'CENTRO', 'VALE', "
                "'SP', '13000000', 'PEÇAS', 'INCLUSAO', '03')");
        executa("INSERT INTO ADP_CAD_FORNECEDOR (CODIGO, ENTIDADE_QORN, ENTIDADE_ZELTRA, MES, EXERC, TIPO, "
                "NUMERO, "
                "NOME, CIDADE, OPERACAO, REENVIO) VALUES (502, 5, 105, '03', '2024', '05', '778', "
                "'ASSOCIAÇÃO <BAIRRO>', 'VALE SERENO', 'ALTERACAO', '03')");
        executa(
            "INSERT INTO ADP_CAD_GENERICA (CODIGO, ENTIDADE_QORN, ENTIDADE_ZELTRA, MES, EXERC, TIPO, NUMERO, "
            "NOME, OPERACAO, REENVIO) VALUES (501, 5, 105, '03', '2024', '05', '000123', 'CONDOMÍNIO', "
            "'INCLUSAO', '03')");
        executa("INSERT INTO ADP_CAD_HISTORICO (CODIGO, ENTIDADE_QORN, ENTIDADE_ZELTRA, MES, EXERC, NUMERO, "
                "ANO, UO, "
                "UE, NUMEROCONTRATO, ANOCONTRATO, HISTORICO, OPERACAO, REENVIO) VALUES (501, 5, 105, '03', "
                "'2024', '15', '2024', '02', '-1', NULL, ' ', 'PAGTO. 1,5 MIL', 'INCLUSAO', '03')");
        executa(
            "INSERT INTO ADP_CAD_CONVENIOINICIAL (CODIGO, ENTIDADE_QORN, ENTIDADE_ZELTRA, MES, EXERC, "
            "NUMEROCONVENIO, ANOCONVENIO, TIPOCONVENIO, ORGAOCONCEDENTE, FONTERECURSO, CODIGOAPLICACAO, "
            "TIPODOCUMENTO, NUMERODOCUMENTO, TIPOLEGISLACAO, NUMEROLEGISLACAO, NUMEROPROCESSOORGAO, "
            "DATAASSINATURA, DATATERMINIO, OBJETO, OPERACAO, REENVIO) VALUES (501, 5, 105, '03', '2024', "
            "'0012/2023', '2023', '02', 'ESTADO', '02', '110.0000', '01', '12345678000190', '3', '12/2023', "
            "'9/2023', '2023-05-02', '2025-05-01', 'OBRAS', 'INCLUSAO', '03')");
        executa(
            "INSERT INTO ADP_CAD_CONTRATOINICIAL (CODIGO, ENTIDADE_QORN, ENTIDADE_ZELTRA, MES, EXERC, "
            "NUMEROCONTRATO, ANOCONTRATO, TIPOCONTRATACAO, TIPODOCUMENTO, NUMERODOCUMENTO, "
            "NUMEROPROCESSOORGAO, OBJETO, DATAASSINATURA, DATATERMINO, OPERACAO, REENVIO) VALUES (501, 5, "
            "105, "
            "'03', '2024', 'CT-0007/2024', '2024', '4', '07', 'EX0001', '31/2024', 'LIMPEZA', '2024-03-05', "
            "'2024-12-31', 'INCLUSAO', '03')");
        executa(
            "INSERT INTO ADP_CAD_ADCONVENIO (CODIGO, ENTIDADE_QORN, ENTIDADE_ZELTRA, MES, EXERC, "
            "NUMEROTERMO, "
            "ANOEMISSAO, NUMEROCONVENIO, ANOCONVENIO, DESCRICAOALTERACAO, DATAASSINATURA, OPERACAO, REENVIO) "
            "VALUES (501, 5, 105, '03', '2024', '1', '2024', '0012/2023', '2023', 'PRAZO', '2024-03-20', "
            "'INCLUSAO', '03')");
        executa(
            "INSERT INTO ADP_CAD_ADCONTRATO (CODIGO, ENTIDADE_QORN, ENTIDADE_ZELTRA, MES, EXERC, "
            "NUMEROTERMO, "
            "ANOEMISSAO, NUMEROCONVENIO, ANOCONVENIO, DESCRICAOALTERACAO, DATAASSINATURA, OPERACAO, REENVIO) "
            "VALUES (501, 5, 105, '03', '2024', '2', '2024', 'CT-0007/2024', '2024', 'VALOR', '2024-03-25', "
            "'ALTERACAO', '03')");
        // Marked for another month: never in March's file.
        executa(
            "INSERT INTO ADP_CAD_GENERICA (CODIGO, ENTIDADE_QORN, ENTIDADE_ZELTRA, MES, EXERC, TIPO, NUMERO, "
            "NOME, OPERACAO, REENVIO) VALUES (502, 5, 105, '03', '2024', '05', '999', 'ABRIL', 'INCLUSAO', "
            "'04')");
    }
    TResultadoReenvioEntidade gera(int mes, const QString& entidade = QStringLiteral("5")) {
        // Builds a fresh generator for each call; it shares only the connection and the recording
        // channel. canal keeps its rows across calls, so a test that calls gera more than once
        // sees them pile up.
        TReenvioEntidade g(dm->Conexao);
        return g.Gera({mes, entidade}, canal);
    }
    // Keeps only the warning texts and drops the attention flag, so results compare as plain
    // string lists.
    static QStringList textos(const TResultadoReenvioEntidade& r) {
        QStringList t;
        for (const auto& a : r.avisos)
            t << a.texto;
        return t;
    }
    QByteArray conteudo(const QString& arquivo) {
        QFile f(arquivo);
        // A missing or unreadable file reads as an empty array, which then fails the content
        // checks rather than throwing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Lists files only, so an empty list means the run left nothing in the output folder.
    QStringList arquivosDeSaida() const { return QDir(saida.path()).entryList(QDir::Files); }

    QTemporaryDir programa;
    QTemporaryDir saida;
    CanalGravador canal;
};

// The March file name for entity 5 in 2024, which several tests compare against.
const QString kMarco = QStringLiteral("CadastrosContabeis_A_Reenvio_entidade_qorn_5_2024_Março.XML");
const char* const kXsd = "bindings/xsd/cadastroscontabeis_reenvio.xsd";

TEST_F(ReenvioEntidade, MarchDocumentWithOneRowOfEachTable) {
    linhasDeMarco();
    const auto r = gera(3);
    ASSERT_TRUE(r.gerado) << textos(r).join('\n').toStdString();
    EXPECT_EQ(QFileInfo(r.arquivo).fileName(), kMarco);
    EXPECT_EQ(QFileInfo(r.arquivo).absolutePath(), QFileInfo(saida.path()).absoluteFilePath());
    EXPECT_EQ(textos(r), (QStringList{"Arquivo Gerado com Sucesso!!!",
                                      "O ARQUIVO DEVERÁ SER ENVIADO PELO USUÁRIO ZELTRA DA ENTIDADE 5 "
                                      "CONSÓRCIO INTERMUNICIPAL!!!"}));
    // ComparaComOriginal and ValidaContraXSD return an empty string when the bytes match the
    // stored file and the schema, so any difference becomes the failure text.
    const QByteArray bytes = conteudo(r.arquivo);
    EXPECT_EQ(ComparaComOriginal(bytes, "entities/reenvio_entidade_marco.xml"), QString());
    EXPECT_EQ(ValidaContraXSD(bytes, kXsd), QString());
    // The staged text keeps its comma; the other documents' point rule is not this one's.
    EXPECT_TRUE(bytes.contains("<gen:Logradouro>Rua A,100</gen:Logradouro>"));
    EXPECT_TRUE(bytes.contains("<Historico>PAGTO. 1,5 MIL</Historico>"));
    // Neither entity 4's March rows nor entity 5's April row.
    EXPECT_FALSE(bytes.contains("HIDR"));
    EXPECT_FALSE(bytes.contains("ABRIL"));
    // The marks stay.
    EXPECT_EQ(conta("ADP_CAD_FORNECEDOR", "ENTIDADE_QORN = 5 AND REENVIO = '03'"), 2);
}

TEST_F(ReenvioEntidade, MonthWithoutMarkedRowsHasNoListAndTenLogLines) {
    // Month 5 has no marked rows in this fixture, yet a file is still generated.
    const auto r = gera(5);
    ASSERT_TRUE(r.gerado) << textos(r).join('\n').toStdString();
    const QByteArray bytes = conteudo(r.arquivo);
    EXPECT_EQ(ComparaComOriginal(bytes, "entities/reenvio_entidade_vazio.xml"), QString());
    EXPECT_EQ(ValidaContraXSD(bytes, kXsd), QString());
    // Ten rows: the descriptor with one record, then one row per table, each concluded with zero
    // records.
    ASSERT_EQ(canal.linhas.size(), 10u);
    EXPECT_EQ(canal.linhas[0].descricao, "Descritor");
    EXPECT_EQ(canal.linhas[0].registros, 1);
    for (size_t i = 1; i < canal.linhas.size(); ++i) {
        EXPECT_EQ(canal.linhas[i].registros, 0) << canal.linhas[i].descricao.toStdString();
        EXPECT_EQ(canal.linhas[i].estado, int(eslConcluida));
    }
    // The gauge's maximum covers every step and the run ends on it.
    EXPECT_EQ(canal.maximos, QSet<int>{TReenvioEntidade::kPassosTotal});
    EXPECT_EQ(canal.ultimoTotal, TReenvioEntidade::kPassosTotal);
}

TEST_F(ReenvioEntidade, ClosingMonthTakesOnlyRowsMarkedThirteen) {
    // The row belongs to month 12 but is marked 13. The December run leaves it out and only the
    // closing run (13) takes it, so the mark decides and not MES.
    executa(
        "INSERT INTO ADP_CAD_GENERICA (CODIGO, ENTIDADE_QORN, ENTIDADE_ZELTRA, MES, EXERC, TIPO, NUMERO, "
        "NOME, "
        "OPERACAO, REENVIO) VALUES (601, 5, 105, '12', '2024', '05', '1', 'FECHAMENTO', 'INCLUSAO', '13')");
    const auto dezembro = gera(12);
    ASSERT_TRUE(dezembro.gerado);
    EXPECT_FALSE(conteudo(dezembro.arquivo).contains("FECHAMENTO"));
    const auto r = gera(13);
    ASSERT_TRUE(r.gerado);
    // The closing month's file name carries "13º Encerramento " with a space before the extension,
    // and the test pins it exactly as generated.
    EXPECT_EQ(QFileInfo(r.arquivo).fileName(),
              QStringLiteral("CadastrosContabeis_A_Reenvio_entidade_qorn_5_2024_13º Encerramento .XML"));
    EXPECT_TRUE(conteudo(r.arquivo).contains("FECHAMENTO"));
}

TEST_F(ReenvioEntidade, RefusedChoicesStopBeforeAnythingIsWritten) {
    struct Caso {
        const char* nome;
        int mes;
        QString entidade;
        QString dir;   // null: key missing
        QString siafi; // null: key missing
        QString mensagem;
    };
    // Kept equal to the value SetUp writes, so in each case only the field under test differs.
    const QString siafi = QStringLiteral("123456789012345678901234567894321");
    const QString entidade = QStringLiteral("Informe a Entidade a ser Gerada!!!");
    // Messages are compared whole, including the trailing space after the month message and the
    // doubled spaces in the folder message. Entity texts that are blank, non-numeric, unknown, or
    // entities 1 and 2, all get the same prompt.
    const Caso casos[] = {
        {"no month", 0, "5", saida.path(), siafi, "Informe o Mês de Referência!!! "},
        {"empty entity", 3, "  ", saida.path(), siafi, entidade},
        {"non-numeric entity", 3, "5'--", saida.path(), siafi, entidade},
        {"unknown entity", 3, "99", saida.path(), siafi, entidade},
        {"entity that generates its own files", 3, "2", saida.path(), siafi, entidade},
        {"the client's own entity", 3, "1", saida.path(), siafi, entidade},
        {"no municipality code", 3, "5", saida.path(), "1234567890",
         "O código SIAFI não foi definido! Entre nas "
         "configurações iniciais e informe o código "
         "SIAFI do município!"},
        {"no output folder", 3, "5", QString(), siafi,
         "O diretório  onde serão salvos os arquivos XML não foi "
         "especificado! Entre na opção \"Configurações Iniciais\" "
         "e  especifique!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case writes its own settings and clears the recorded rows, so the empty-rows check
        // shows that this case's run started no step.
        escreveIni(c.dir, c.siafi);
        canal.linhas.clear();
        const auto r = gera(c.mes, c.entidade);
        EXPECT_FALSE(r.gerado);
        EXPECT_EQ(textos(r), QStringList{c.mensagem});
        EXPECT_TRUE(canal.linhas.empty());
        // An empty output folder shows the refusal came before any file was created.
        EXPECT_TRUE(arquivosDeSaida().isEmpty());
    }
    // Without ZELTRA.INI every setting reads as empty.
    ASSERT_TRUE(QFile::remove(QDir(programa.path()).filePath("ZELTRA.INI")));
    const auto r = gera(3);
    EXPECT_FALSE(r.gerado);
    // With both keys missing, the SIAFI message is the one given, so that check comes before the
    // output-folder check.
    EXPECT_EQ(textos(r), QStringList{casos[6].mensagem});
}

TEST_F(ReenvioEntidade, FileIsNamedAfterTheCheckedNumber) {
    // Blanks are trimmed and the leading zero dropped, so " 05 " names the file as entity 5, the
    // same as kMarco.
    const auto r = gera(3, QStringLiteral(" 05 "));
    ASSERT_TRUE(r.gerado);
    EXPECT_EQ(QFileInfo(r.arquivo).fileName(), kMarco);
}

TEST_F(ReenvioEntidade, NumberWithoutDigitsEndsTheRunWithoutAFile) {
    linhasDeMarco();
    // An earlier file of the same name is gone: the run deletes it before building.
    QFile antigo(QDir(saida.path()).filePath(kMarco));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    // The number 'S/N' has no digits, so the run stops at the agreement table with one attention
    // warning that quotes the value.
    executa("UPDATE ADP_CAD_CONVENIOINICIAL SET NUMEROCONVENIO = 'S/N' WHERE CODIGO = 501");
    const auto r = gera(3);
    EXPECT_FALSE(r.gerado);
    ASSERT_EQ(r.avisos.size(), 1u);
    EXPECT_TRUE(r.avisos[0].atencao);
    EXPECT_TRUE(r.avisos[0].texto.contains("S/N")) << r.avisos[0].texto.toStdString();
    ASSERT_FALSE(canal.linhas.empty());
    // The last row opened belongs to the agreement table and ends failed, so no later table was
    // started.
    EXPECT_EQ(canal.linhas.back().descricao, "ConvenioInicial");
    EXPECT_EQ(canal.linhas.back().estado, int(eslFalhou));
    EXPECT_TRUE(arquivosDeSaida().isEmpty());
}

TEST_F(ReenvioEntidade, FailedSaveLeavesNoFileAndNoSuccess) {
    // A folder two levels below the output folder that does not exist; the run must report it
    // without creating it.
    const QString ausente = QDir(saida.path()).filePath("nao/existe");
    escreveIni(ausente, QStringLiteral("123456789012345678901234567894321"));
    const auto r = gera(3);
    EXPECT_FALSE(r.gerado);
    ASSERT_EQ(r.avisos.size(), 1u);
    EXPECT_TRUE(r.avisos[0].texto.startsWith("Não foi possível gravar o arquivo"))
        << r.avisos[0].texto.toStdString();
    // A folder that does not exist is named; the collector cannot be its cause.
    EXPECT_TRUE(r.avisos[0].texto.contains("a pasta \"" + QDir::toNativeSeparators(ausente) + "\""))
        << r.avisos[0].texto.toStdString();
    // A count of zero checks that the collector hint appears nowhere in the message, not only at
    // its start.
    EXPECT_EQ(r.avisos[0].texto.count(
                  "Verifique se o coletor zeltra esteja sendo executado! Feche-o e tente novamente!"),
              0);
    EXPECT_TRUE(r.avisos[0].atencao);
    EXPECT_FALSE(textos(r).contains("Arquivo Gerado com Sucesso!!!"));
    // A failed save also marks the last progress row as failed.
    EXPECT_EQ(canal.linhas.back().estado, int(eslFalhou));
    EXPECT_FALSE(QDir(ausente).exists());
}

// A cancel asked while a table is read: no file, the interrupted row red, a log line naming the file and
// the bars back at zero.
TEST_F(ReenvioEntidade, ACancelDuringTheRunWritesNoFileAndSaysSo) {
    linhasDeMarco();
    // Called each time the run processes messages. Once three rows are open it asks to cancel, so
    // the cancel lands while the third table is being read.
    canal.aoProcessarMensagens = [this] {
        if (canal.linhas.size() == 3)
            canal.pedeCancelamento();
    };
    const auto r = gera(3);
    EXPECT_FALSE(r.gerado);
    EXPECT_TRUE(textos(r).contains("Operação cancelada pelo usuário!")) << textos(r).join('\n').toStdString();
    EXPECT_TRUE(arquivosDeSaida().isEmpty());
    // Exactly three rows, so no table after the interrupted one was opened.
    ASSERT_EQ(canal.linhas.size(), 3u);
    EXPECT_EQ(canal.linhas.back().estado, int(eslFalhou));
    ASSERT_EQ(canal.log.size(), 1);
    EXPECT_TRUE(canal.log[0].contains("CadastrosContabeis_A_Reenvio_entidade_qorn_5_2024_Março"))
        << canal.log[0].toStdString();
    EXPECT_EQ(canal.ultimaBarra, 0);
    EXPECT_EQ(canal.ultimoTotal, 0);
}

} // namespace

#include "tests/support/ContratoCanalRodada.h"

namespace {

// Adapter that lets the shared typed contract suite drive CanalGravador. It creates the channel,
// opens a row in eslAndamento, reads a row's state and the joined log, and moves both gauges.
struct SondaGravador {
    using Canal = CanalGravador;
    static std::unique_ptr<Canal> cria() { return std::make_unique<Canal>(); }
    static int linha(Canal& c) {
        const int l = c.adicionaLinha(QStringLiteral("A.XML"), 1, QStringLiteral("linha"));
        c.defineEstadoLinha(l, eslAndamento);
        return l;
    }
    static int estado(Canal& c, int l) { return c.linhas.at(size_t(l)).estado; }
    static QString log(Canal& c) { return c.log.join(QLatin1Char('\n')); }
    static void enche(Canal& c) {
        c.barra(3, 5);
        c.total(2, 4);
    }
    // The sum of the two last positions gives one number for both gauges: -2 before any move, 5
    // after enche (3 + 2), and 0 once both are reset.
    static int barras(Canal& c) { return c.ultimaBarra + c.ultimoTotal; }
};

} // namespace

// Runs every test of the ContratoCanalRodada suite on the recording channel.
INSTANTIATE_TYPED_TEST_SUITE_P(Gravador, ContratoCanalRodada, ::testing::Types<SondaGravador>);
