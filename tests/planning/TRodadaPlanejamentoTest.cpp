// Planning runs without a screen on the demo municipality: the checks in their order, the dispatch of
// the ticked items, cancelling, the closing messages, and the documents against the test schemas.
#include "planning/TRodadaPlanejamento.h"
#include "core/Configuracao.h"
#include "core/ICanalRodada.h"
#include "core/PacoteXML.h"
#include "core/Relogio.h"
#include "monthly/TCanalGravador.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/planning/FixturePlanejamento.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

namespace {

const QString kCnpj = QStringLiteral("98765432/0001-98");
const QString kSucesso = QStringLiteral("Arquivos gerados com sucesso!");
const QString kVerifique =
    QStringLiteral("Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!");
const QString kCancelada = QStringLiteral("Operação Cancelada pelo Usuário!");

class RodadaPlanejamento : public FixturePlanejamento {
protected:
    RodadaPlanejamento(const char* modelo = "DEMO.FDB", int exercicio = 2024)
        : FixturePlanejamento(modelo, exercicio), ano_(QString::number(exercicio)) {}
    void SetUp() override {
        FixturePlanejamento::SetUp();
        ASSERT_TRUE(programa.isValid());
        ASSERT_TRUE(saida.isValid());
        DefinePastaPrograma(programa.path());
        QDir().mkpath(principal.pasta() + "/DADOS");
        escreveIni(saida.path(), "4321");
        QFile exe(programa.filePath("meruva.exe"));
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
        exe.close();
        DefineRelogio([] { return QDateTime(QDate(2024, 2, 10), QTime(9, 0)); });
        rodada = std::make_unique<TRodadaPlanejamento>(*dm, *modulo, canal);
    }
    void TearDown() override {
        rodada.reset();
        DefineRelogio({});
        DefinePastaPrograma({});
        FixturePlanejamento::TearDown();
    }
    // The output folder as typed, without a final separator.
    void escreveIni(const QString& pasta, const QString& municipio) {
        QFile ini(programa.filePath("ZELTRA.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray t = "[" + kCnpj.toUtf8() + "]\r\n";
        if (!pasta.isEmpty())
            t += "DIR" + ano_.toUtf8() + "=" + pasta.toUtf8() + "\r\nDIR2022=" + pasta.toUtf8() + "\r\n";
        if (!municipio.isEmpty())
            t += "SIAFI_CODIGO=12345678901234567890123456789" + municipio.toUtf8() + "\r\n";
        ini.write(t);
    }
    static TEscolhasPlanejamento escolhas(int pacote, std::initializer_list<int> itens) {
        TEscolhasPlanejamento e;
        e.pacote = pacote;
        for (int i : itens)
            e.itens[i] = true;
        return e;
    }
    QStringList mensagens() const { return mensageiro.textos() + canal.roteiro.textos(); }
    QStringList arquivos() const { return QDir(saida.path()).entryList(QDir::Files, QDir::Name); }
    QByteArray conteudo(const QString& nome) const {
        QFile f(QDir(saida.path()).filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The run values as a run sets them, for a generator called alone.
    void valoresDaRodada(const QString& ano = "2024") {
        rodada->Ano = ano;
        rodada->vDiretorioXML = saida.path();
        rodada->vMunicipio = "4321";
        rodada->vEntidade = "101";
    }

    QString ano_;
    QTemporaryDir programa, saida;
    TCanalGravador canal;
    std::unique_ptr<TRodadaPlanejamento> rodada;
};

TEST(CicloOrcamentoPlanejamento, FourYearCyclesFrom2006) {
    const struct {
        const char* anoIni;
        const char* ciclo;
    } casos[] = {{"2005", ""},  {"2006", "1"}, {"2009", "1"}, {"2010", "2"}, {"2013", "2"},
                 {"2014", "3"}, {"2018", "4"}, {"2021", "4"}, {"2022", "5"}, {"2025", "5"},
                 {"2026", ""},  {"", ""},      {"abc", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(CicloOrcamento(c.anoIni), QString::fromLatin1(c.ciclo)) << c.anoIni;
}

// Each check, in its order, stops the run with its message: nothing is cleared, nothing written.
TEST_F(RodadaPlanejamento, ChecksStopTheRunInOrder) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara, desfaz;
        TEscolhasPlanejamento escolha;
        QString mensagem;
        bool antesDeLimpar; // the check runs before the log is emptied
    };
    const TEscolhasPlanejamento registros = escolhas(ppInicial, {ipCadastros});
    const auto nada = [] {};
    const std::vector<Caso> casos = {
        {"nothing ticked", nada, nada, escolhas(ppInicial, {}),
         "Marque abaixo da palavra \"PLANEJAMENTO\" os arquivos que deseja criar!", true},
        {"entity without court code",
         [&] { executa("UPDATE TABEMPRESA SET CODZELTRA = NULL WHERE EMPRESA = 1"); },
         [&] { executa("UPDATE TABEMPRESA SET CODZELTRA = 101 WHERE EMPRESA = 1"); }, registros,
         "Existem empresas sem especificação do codigo Zeltra", true},
        {"budget unit without court code",
         [&] { executa("UPDATE TABORGAO SET CODZELTRA = NULL WHERE PODER = '02' AND ORGAO = '01'"); },
         [&] { executa("UPDATE TABORGAO SET CODZELTRA = '02' WHERE PODER = '02' AND ORGAO = '01'"); },
         registros, "Existem Unidades Orçamentárias sem especificação", true},
        {"no accounting entity",
         [&] {
             executa("UPDATE CADCLI SET EMPRESA = NULL");
             dm->QrCliente.close();
         },
         [&] {
             executa("UPDATE CADCLI SET EMPRESA = 1");
             dm->QrCliente.close();
         },
         registros, "A entidade contábil não foi definida!", true},
        {"no municipality code", [&] { escreveIni(saida.path(), ""); },
         [&] { escreveIni(saida.path(), "4321"); }, registros,
         "O código SIAFI do municipio não foi informado!", true},
        {"no output folder", [&] { escreveIni("", "4321"); }, [&] { escreveIni(saida.path(), "4321"); },
         registros, "O diretório onde serão salvos os arquivos XML não foi especificado!", true},
        {"missing output folder", [&] { escreveIni(saida.filePath("naoexiste"), "4321"); },
         [&] { escreveIni(saida.path(), "4321"); }, registros,
         "O diretório " + saida.filePath("naoexiste") + " onde serão salvos os arquivos XML não existe!",
         true},
        {"no planning module", [&] { QFile::remove(programa.filePath("meruva.exe")); }, nada,
         escolhas(ppInicial, {ipLDO}),
         "Geração do Arquivo XML não Permitida!!!\nEfetue a Atualização do Módulo "
         "PPA/LDO!!!",
         false},
        {"no four-month period", nada, nada, escolhas(ppNenhum, {ipPPA}),
         "Informe o Quadrimestre de referência!", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        canal.roteiro.limpa();
        canal.log = QStringList{"linha anterior"};
        rodada->Gera(c.escolha);
        const QStringList m = canal.roteiro.textos();
        ASSERT_FALSE(m.isEmpty());
        EXPECT_TRUE(m.last().startsWith(c.mensagem)) << m.join("|").toStdString();
        EXPECT_FALSE(m.contains(kSucesso));
        EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(",").toStdString();
        if (c.antesDeLimpar) {
            EXPECT_EQ(canal.log, QStringList{"linha anterior"});
        }
        c.desfaz();
    }
}

// The initial package writes the registers, the re-send registers, the LDO and the LOA; the demo logs
// data warnings, so the run points to the error tab.
TEST_F(RodadaPlanejamento, InitialPackageWritesEveryTickedDocument) {
    rodada->Gera(escolhas(ppInicial, {ipCadastros, ipReenvio, ipLDO, ipLOA}));
    EXPECT_EQ(arquivos(), QStringList({"ZELTRA_CADASTRO_PLANEJAMENTO_INICIAL_2024.XML",
                                       "ZELTRA_CADASTRO_PLANEJAMENTO_REENVIO.XML",
                                       "ZELTRA_LDO_INICIAL_2024_A.XML", "ZELTRA_LOA_INICIAL_2024_A.XML"}));
    const QStringList m = mensagens();
    EXPECT_FALSE(m.contains(kSucesso));
    EXPECT_EQ(m.last(), canal.log.isEmpty() ? kSucesso : kVerifique);
    EXPECT_TRUE(canal.botaoGerarVisivel);
    EXPECT_EQ(ValidaContraXSD(conteudo("ZELTRA_CADASTRO_PLANEJAMENTO_INICIAL_2024.XML"),
                              "planning/xsd/cadastroplanejamento.xsd"),
              "");
    EXPECT_EQ(ValidaContraXSD(conteudo("ZELTRA_CADASTRO_PLANEJAMENTO_REENVIO.XML"),
                              "planning/xsd/cadastroplanejamento.xsd"),
              "");
    EXPECT_EQ(ValidaContraXSD(conteudo("ZELTRA_LDO_INICIAL_2024_A.XML"), "planning/xsd/ldoinicial.xsd"), "");
    EXPECT_EQ(ValidaContraXSD(conteudo("ZELTRA_LOA_INICIAL_2024_A.XML"), "planning/xsd/loainicial.xsd"), "");
}

// Without a package type only the re-send registers are written; the other items call nothing, each says
// so in the log, and the run does not call itself a success.
TEST_F(RodadaPlanejamento, NoPackageTypeWritesOnlyTheResendRegisters) {
    rodada->Gera(escolhas(ppNenhum, {ipCadastros, ipReenvio, ipLDO, ipLOA}));
    EXPECT_EQ(arquivos(), QStringList({"ZELTRA_CADASTRO_PLANEJAMENTO_REENVIO.XML"}));
    for (const char* item : {"CADASTROS PLANEJAMENTO", "LDO", "LOA"})
        EXPECT_TRUE(canal.log.contains(QStringLiteral("ERRO: ") + QLatin1String(item) +
                                       ": nenhum arquivo foi gerado; especifique primeiramente o tipo de "
                                       "pacote!"))
            << item << "\n"
            << canal.log.join("\n").toStdString();
    ASSERT_FALSE(mensagens().isEmpty());
    EXPECT_EQ(mensagens().last(), "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!");
}

// Cancelling the re-send registers takes back the initial file the run wrote before it, writes nothing
// further and says so.
TEST_F(RodadaPlanejamento, CancelDuringTheResendRegistersLeavesNoFile) {
    canal.aoProcessarMensagens = [this] {
        if (canal.legenda() == "ZELTRA_CADASTRO_PLANEJAMENTO_REENVIO.XML")
            rodada->Cancela();
    };
    rodada->Gera(escolhas(ppInicial, {ipCadastros, ipReenvio, ipLDO, ipLOA}));
    EXPECT_EQ(arquivos(), QStringList());
    EXPECT_EQ(mensagens().last(), kCancelada);
    EXPECT_FALSE(rodada->cancelado()); // the closing step lowers the flag
}

// A cancel stops the document being built, whatever its generator: its file keeps what it held before
// the click, the files written before it go back to what they held and their rows say so, the log has one
// line per file put back, and only the interrupted row turns red and is named as cancelled.
TEST_F(RodadaPlanejamento, CancelStopsTheDocumentBeingBuilt) {
    const QString cadastro = QStringLiteral("ZELTRA_CADASTRO_PLANEJAMENTO_INICIAL_2024.XML");
    const QString ldo = QStringLiteral("ZELTRA_LDO_INICIAL_2024_A.XML");
    const QString loa = QStringLiteral("ZELTRA_LOA_INICIAL_2024_A.XML");
    const QStringList todos = {cadastro,
                               ldo,
                               loa,
                               "ZELTRA_PPA_INICIAL_2024_A.XML",
                               "ZELTRA_PPA_ATUALIZADO_2024_01QUAD_A.XML",
                               "ZELTRA_LDO_ATUALIZADO_2024_01QUAD_A.XML",
                               "ZELTRA_LOA_ATUALIZADO_2024_01QUAD_A.XML"};
    const QByteArray antigo = "arquivo anterior";
    struct Caso {
        const char* nome;
        TEscolhasPlanejamento escolha;
        std::function<bool()> sozinho; // a generator no item reaches, called alone instead of a run
        QString alvo;                  // the document being built at the click; empty between documents
        QString gravadoAntes;          // a click once this file is written, instead of inside `alvo`
        QStringList escritos;          // written before the click
    };
    const std::vector<Caso> casos = {
        {"during the LDO", escolhas(ppInicial, {ipLDO, ipLOA}), {}, ldo, {}, {}},
        {"during the LOA, after the LDO", escolhas(ppInicial, {ipLDO, ipLOA}), {}, loa, {}, {ldo}},
        {"between the LDO and the LOA", escolhas(ppInicial, {ipLDO, ipLOA}), {}, {}, ldo, {ldo}},
        {"after the last document", escolhas(ppInicial, {ipLDO}), {}, {}, ldo, {ldo}},
        {"during the LDO, after the registers",
         escolhas(ppInicial, {ipCadastros, ipLDO, ipLOA}),
         {},
         ldo,
         {},
         {cadastro}},
        {"initial PPA alone", {}, [&] { return rodada->PPA_INICIAL(); }, todos[3], {}, {}},
        {"updated PPA alone", {}, [&] { return rodada->PPA_ATUAL("04"); }, todos[4], {}, {}},
        {"updated LDO alone", {}, [&] { return rodada->LDO_ATUAL("04"); }, todos[5], {}, {}},
        {"updated LOA alone", {}, [&] { return rodada->LOA_ATUAL("04"); }, todos[6], {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& f : todos) {
            QFile a(QDir(saida.path()).filePath(f));
            ASSERT_TRUE(a.open(QIODevice::WriteOnly | QIODevice::Truncate));
            a.write(antigo);
        }
        canal.roteiro.limpa();
        canal.limpaLista();
        canal.limpaLog();
        // The user clicks on the third repaint inside the document, or once the earlier file is written.
        int vezes = 0;
        std::vector<int> naHora; // the rows' states at the click
        canal.aoProcessarMensagens = [&] {
            const bool agora = c.gravadoAntes.isEmpty() ? canal.legenda() == c.alvo && ++vezes == 3
                                                        : conteudo(c.gravadoAntes) != antigo;
            if (agora && naHora.empty() && !rodada->cancelado()) {
                for (const TLinhaLista& l : canal.linhas)
                    naHora.push_back(l.estado);
                rodada->Cancela();
            }
        };
        if (c.sozinho) {
            valoresDaRodada();
            EXPECT_THROW(c.sozinho(), TCanceladoPlanejamento);
            canal.retomaRodada(); // a run's closing step lowers it
        } else {
            rodada->Gera(c.escolha);
            EXPECT_EQ(mensagens().last(), kCancelada);
            EXPECT_FALSE(rodada->cancelado());
            // The cancel's line, then one line per file put back.
            QStringList linhas{LinhaCancelamento(c.alvo)};
            for (const QString& f : c.escritos)
                linhas << "O arquivo anterior \"" + QDir::toNativeSeparators(QDir(saida.path()).filePath(f)) +
                              "\" foi restaurado.";
            EXPECT_EQ(canal.log, linhas);
            ASSERT_FALSE(canal.linhas.empty());
            // The rows of the documents written before the click say they were undone; after the
            // interrupted document no other one begins.
            for (std::size_t k = 0; k < canal.linhas.size(); ++k) {
                const TLinhaLista& l = canal.linhas[k];
                if (l.nome == c.alvo)
                    continue;
                EXPECT_TRUE(c.escritos.contains(l.nome)) << l.nome.toStdString();
                ASSERT_LT(k, naHora.size());
                EXPECT_EQ(l.estado, eslDesfeita) << k;
            }
            if (!c.alvo.isEmpty()) {
                EXPECT_EQ(canal.linhas.back().nome, c.alvo);
                EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
            } else {
                EXPECT_EQ(canal.linhas.size(), naHora.size());
            }
        }
        EXPECT_FALSE(naHora.empty()) << "never clicked";
        for (const QString& f : todos)
            EXPECT_EQ(conteudo(f), antigo) << f.toStdString();
    }
}

// A cancel during the LOA that cannot put the LDO back (a folder took the file's place once it was
// written) keeps the LDO's earlier bytes beside it and names them; the closing box says not everything
// came back and the error log is shown.
TEST_F(RodadaPlanejamento, ACancelThatCannotPutAFileBackKeepsItsEarlierBytes) {
    const QString ldo = QDir(saida.path()).filePath("ZELTRA_LDO_INICIAL_2024_A.XML");
    {
        QFile a(ldo);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write("arquivo anterior");
    }
    canal.aoProcessarMensagens = [&] {
        if (canal.legenda() != "ZELTRA_LOA_INICIAL_2024_A.XML" || rodada->cancelado())
            return;
        QFile::remove(ldo);
        QDir().mkpath(ldo);
        rodada->Cancela();
    };
    rodada->Gera(escolhas(ppInicial, {ipLDO, ipLOA}));
    EXPECT_EQ(mensagens().last(),
              "Operação Cancelada pelo Usuário, mas nem tudo pôde ser restaurado: verifique "
              "os erros encontrados na aba \"Log Erros\"!");
    EXPECT_EQ(canal.aba, int(abaErros));
    EXPECT_EQ(conteudo("ZELTRA_LDO_INICIAL_2024_A.XML.anterior"), "arquivo anterior");
    const QStringList erros = canal.log.filter("não pôde ser restaurado");
    ASSERT_EQ(erros.size(), 1) << canal.log.join("\n").toStdString();
    EXPECT_TRUE(erros[0].contains(QDir::toNativeSeparators(ldo + ".anterior"))) << erros[0].toStdString();
    for (const TLinhaLista& l : canal.linhas) {
        if (l.nome == "ZELTRA_LDO_INICIAL_2024_A.XML") {
            EXPECT_EQ(l.estado, eslFalhou);
        }
    }
}

// A save that fails is an error of the run: no success message, the next item still runs.
TEST_F(RodadaPlanejamento, FailedSaveIsNeverASuccess) {
    ASSERT_TRUE(QDir(saida.path()).mkdir("ZELTRA_LDO_INICIAL_2024_A.XML"));
    rodada->Gera(escolhas(ppInicial, {ipLDO, ipLOA}));
    EXPECT_TRUE(QFile::exists(QDir(saida.path()).filePath("ZELTRA_LOA_INICIAL_2024_A.XML")));
    EXPECT_TRUE(canal.log.filter("ERRO: ").size() > 0);
    EXPECT_FALSE(mensagens().contains(kSucesso));
    EXPECT_EQ(mensagens().last(), kVerifique);
}

// A save that fails leaves nothing for a later cancel to put back: no line claims the file was removed, its
// rows stay failed, and the cancel names the document it interrupted, not the failed one.
TEST_F(RodadaPlanejamento, ACancelAfterAFailedSaveClaimsNothingOfThatFile) {
    const QString ldo = QStringLiteral("ZELTRA_LDO_INICIAL_2024_A.XML");
    const QString loa = QStringLiteral("ZELTRA_LOA_INICIAL_2024_A.XML");
    ASSERT_TRUE(QDir(saida.path()).mkdir(ldo));
    canal.aoProcessarMensagens = [&] {
        if (canal.legenda() == loa && !rodada->cancelado())
            rodada->Cancela();
    };
    rodada->Gera(escolhas(ppInicial, {ipLDO, ipLOA}));
    EXPECT_EQ(mensagens().last(), kCancelada);
    EXPECT_TRUE(canal.log.contains(LinhaCancelamento(loa))) << canal.log.join("\n").toStdString();
    EXPECT_EQ(canal.log.filter(ldo + "\" gravado por esta geração foi removido.").size(), 0)
        << canal.log.join("\n").toStdString();
    bool linhaLdo = false;
    for (const TLinhaLista& l : canal.linhas) {
        if (l.nome == ldo) {
            linhaLdo = true;
            EXPECT_NE(l.estado, eslDesfeita) << l.descricao.toStdString();
        }
    }
    EXPECT_TRUE(linhaLdo);
    EXPECT_TRUE(QFileInfo(QDir(saida.path()).filePath(ldo)).isDir());
    EXPECT_FALSE(QFile::exists(QDir(saida.path()).filePath(loa)));
}

// Mode "I" writes programmes and actions only in 2022; other years carry the header and the laws.
TEST_F(RodadaPlanejamento, InitialRegistersProgrammesOnlyIn2022) {
    valoresDaRodada();
    ASSERT_TRUE(rodada->CADASTRO_PLANEJAMENTO("I", {}, {}));
    QByteArray x = conteudo("ZELTRA_CADASTRO_PLANEJAMENTO_INICIAL_2024.XML");
    EXPECT_TRUE(x.contains("<gen:CicloOrcamento>5</gen:CicloOrcamento>"));
    EXPECT_TRUE(x.contains("<aux:Numero>1400/2023</aux:Numero>"));
    EXPECT_TRUE(x.contains("<aux:Numero>1600/2024</aux:Numero>"));
    // 2024 > 2022 and the plan starts in 2022: no plan law, nothing logged for it.
    EXPECT_FALSE(x.contains("1500/2021"));
    EXPECT_FALSE(x.contains("<Programa>"));
    EXPECT_EQ(ValidaContraXSD(x, "planning/xsd/cadastroplanejamento.xsd"), "");

    executa("UPDATE CADCLI SET MEXER = '2022'");
    dm->QrCliente.close();
    valoresDaRodada("2022");
    ASSERT_TRUE(rodada->CADASTRO_PLANEJAMENTO("I", {}, {}));
    x = conteudo("ZELTRA_CADASTRO_PLANEJAMENTO_INICIAL_2022.XML");
    EXPECT_TRUE(x.contains("<NumeroPrograma>0001</NumeroPrograma>"));
    EXPECT_TRUE(x.contains("<aux:Numero>1500/2021</aux:Numero>"));
    EXPECT_TRUE(x.contains("<Acao>"));
    EXPECT_TRUE(x.contains("<CodigoODS>6</CodigoODS>"));
    EXPECT_EQ(ValidaContraXSD(x, "planning/xsd/cadastroplanejamento.xsd"), "");
}

// The re-send registers carry the marked law, programme, action and indicators; the marks stay.
TEST_F(RodadaPlanejamento, ResendRegistersCarryTheMarkedRows) {
    valoresDaRodada();
    rodada->pacote = ppInicial;
    ASSERT_TRUE(rodada->CADASTRO_PLANEJAMENTO("R", {}, {}));
    const QByteArray x = conteudo("ZELTRA_CADASTRO_PLANEJAMENTO_REENVIO.XML");
    EXPECT_TRUE(x.contains("<aux:Numero>1580/2023</aux:Numero>"));
    EXPECT_TRUE(x.contains("<NumeroPrograma>0001</NumeroPrograma>"));
    EXPECT_FALSE(x.contains("<NumeroPrograma>0002</NumeroPrograma>"));
    EXPECT_TRUE(x.contains("<gen:NumeroAcao>2001</gen:NumeroAcao>"));
    EXPECT_TRUE(x.contains("<CadastroIndicadores>"));
    EXPECT_EQ(ValidaContraXSD(x, "planning/xsd/cadastroplanejamento.xsd"), "");
    EXPECT_EQ(valor("SELECT REENVIO FROM TABPROGRAMA WHERE PROGRAMA = '0001'").toString(), "S");
}

// Typographic quotes in the texts the registers clean leave no quote in the file, so it stays valid.
TEST_F(RodadaPlanejamento, TypographicQuotesAreCleanedLikePlainOnes) {
    valoresDaRodada();
    rodada->pacote = ppInicial;
    executa(QString::fromUtf8("UPDATE TABPROGRAMA SET NOME = 'PROGRAMA D’AGUA E ‘SANEAMENTO’', "
                              "OBJETIVO = 'LEVAR “AGUA” A TODOS' WHERE PROGRAMA = '0001'"));
    ASSERT_TRUE(rodada->CADASTRO_PLANEJAMENTO("R", {}, {}));
    const QByteArray x = conteudo("ZELTRA_CADASTRO_PLANEJAMENTO_REENVIO.XML");
    EXPECT_TRUE(x.contains("<NomePrograma>PROGRAMA D AGUA E  SANEAMENTO </NomePrograma>")) << x.toStdString();
    EXPECT_TRUE(x.contains("<ObjetivoPrograma>LEVAR  AGUA  A TODOS</ObjetivoPrograma>"));
    EXPECT_EQ(ValidaContraXSD(x, "planning/xsd/cadastroplanejamento.xsd"), "");
}

// A text of exactly its limit ending in a character the writer spells out is cut where the file counts.
TEST_F(RodadaPlanejamento, TextsAtTheirLimitStayWithinItOnceWritten) {
    valoresDaRodada();
    rodada->pacote = ppInicial;
    for (const QChar fim : {QChar(0x2026), QChar(0x20AC)}) {
        executa("UPDATE TABPROGRAMA SET NOME = :N WHERE PROGRAMA = '0001'", {{"N", QString(99, 'P') + fim}});
        ASSERT_TRUE(rodada->CADASTRO_PLANEJAMENTO("R", {}, {}));
        const QByteArray x = conteudo("ZELTRA_CADASTRO_PLANEJAMENTO_REENVIO.XML");
        const QByteArray esperado = fim == QChar(0x2026) ? "." : "E";
        EXPECT_TRUE(x.contains("<NomePrograma>" + QByteArray(99, 'P') + esperado + "</NomePrograma>"))
            << x.toStdString();
        EXPECT_EQ(ValidaContraXSD(x, "planning/xsd/cadastroplanejamento.xsd"), "");
    }
}

// Amounts that drift in double are written from their exact value, half away from zero: the fiscal
// goals of the guidelines, and a budget's thirteen-digit total summed from a hundred rows.
TEST_F(RodadaPlanejamento, AmountsAreWrittenFromTheirExactValue) {
    valoresDaRodada();
    const struct {
        const char* elemento;
        int chave; // of the 18-row goals layout
        const char* armazenado;
        const char* escrito;
    } metas[] = {
        {"MetasReceitasAnuais", 1, "1.0050", "1.01"},
        {"MetasDespesasAnuais", 8, "2.6750", "2.68"},
        {"ResultadoPrimario", 15, "-1.0050", "-1.01"},
        {"ResultadoNominal", 18, "1234.5", "1234.50"},
    };
    executa("DELETE FROM LDO_META");
    for (int k = 1; k <= 18; ++k)
        executa("INSERT INTO LDO_META (COD, DESCRICAO, VCRRA) VALUES (:COD, 'L', 0)", {{"COD", k}});
    for (const auto& m : metas)
        executa("UPDATE LDO_META SET VCRRA = :V WHERE COD = :COD",
                {{"V", QVariant::fromValue(TValor::deTexto(m.armazenado))}, {"COD", m.chave}});
    executa("UPDATE LDO_ZELTRA SET VALOR = :V WHERE CODIGO = 1",
            {{"V", QVariant::fromValue(TValor::deTexto("250000.0050"))}});
    ASSERT_TRUE(rodada->LDO_INICIAL());
    const QByteArray ldo = conteudo("ZELTRA_LDO_INICIAL_2024_A.XML");
    for (const auto& m : metas) {
        SCOPED_TRACE(m.elemento);
        EXPECT_TRUE(ldo.contains(QByteArray("<") + m.elemento + ">" + m.escrito + "</" + m.elemento + ">"))
            << ldo.toStdString();
    }
    EXPECT_TRUE(ldo.contains("<MontanteDaDividaFundada>250000.01</MontanteDaDividaFundada>"));

    // Ninety-nine sheets of one programme, each its own classification, and 1234.5 on another: summed
    // in double, the total would come out as 9900000001233.53.
    executa("UPDATE DESORC SET DOTAC = 0");
    QStringList colunas;
    {
        TConsulta q(dm->Conexao,
                    "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                    "'DESORC' ORDER BY RDB$FIELD_POSITION");
        for (q.abre(); !q.eof(); q.proximo())
            colunas << q.valor(0).toString();
    }
    QStringList origem = colunas;
    origem.replace(colunas.indexOf("FICHA"), ":FICHA");
    origem.replace(colunas.indexOf("SUBFUNCAO"), ":SUBFUNCAO");
    origem.replace(colunas.indexOf("DOTAC"), ":DOTAC");
    const QString copia = "INSERT INTO DESORC (" + colunas.join(", ") + ") SELECT " + origem.join(", ") +
                          " FROM DESORC WHERE FICHA = 1";
    for (int k = 0; k < 99; ++k)
        executa(copia, {{"FICHA", 1000 + k},
                        {"SUBFUNCAO", QString::number(100 + k)},
                        {"DOTAC", QVariant::fromValue(TValor::deTexto("99999999999.99"))}});
    executa("UPDATE DESORC SET DOTAC = :V WHERE FICHA = 2",
            {{"V", QVariant::fromValue(TValor::deTexto("1234.5"))}});
    ASSERT_TRUE(rodada->LOA_INICIAL()) << canal.log.join("\n").toStdString();
    const QByteArray loa = conteudo("ZELTRA_LOA_INICIAL_2024_A.XML");
    EXPECT_TRUE(loa.contains("<DespesaTotalAcoes>9900000001233.51</DespesaTotalAcoes>")) << loa.toStdString();
    EXPECT_TRUE(loa.contains("<DespesaTotalProgramas>9900000001233.51</DespesaTotalProgramas>"));
    EXPECT_TRUE(loa.contains("<CustoAnualPrograma>9899999999999.01</CustoAnualPrograma>"));
    EXPECT_TRUE(loa.contains("<ValorCustoFinanceiro>1234.50</ValorCustoFinanceiro>"));
}

// The goals layout follows the rows read: 18 and 24 rows take their keys, any other count none.
TEST_F(RodadaPlanejamento, GuidelinesGoalsLayoutByRowCount) {
    valoresDaRodada();
    const struct {
        int linhas;
        const char* receitas;
        const char* despesas;
        const char* nominal;
    } casos[] = {{18, "1000.50<", "8000.50<", "18000.50<"},
                 {24, "1000.50<", "9000.50<", "19000.50<"},
                 {20, "0.00<", "0.00<", "0.00<"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linhas);
        executa("DELETE FROM LDO_META");
        for (int k = 1; k <= c.linhas; ++k)
            executa("INSERT INTO LDO_META (COD, DESCRICAO, VCRRA) VALUES (:COD, 'L', :V)",
                    {{"COD", k}, {"V", k * 1000 + 0.5}});
        canal.log.clear();
        ASSERT_TRUE(rodada->LDO_INICIAL());
        const QByteArray x = conteudo("ZELTRA_LDO_INICIAL_2024_A.XML");
        EXPECT_TRUE(x.contains(QByteArray("<MetasReceitasAnuais>") + c.receitas)) << x.toStdString();
        EXPECT_TRUE(x.contains(QByteArray("<MetasDespesasAnuais>") + c.despesas));
        EXPECT_TRUE(x.contains(QByteArray("<ResultadoNominal>") + c.nominal));
        EXPECT_EQ(canal.log.filter("METAS FISCAIS NÃO ENCONTRADA").size(), c.linhas == 20 ? 1 : 0);
        EXPECT_EQ(ValidaContraXSD(x, "planning/xsd/ldoinicial.xsd"), "");
    }
}

// Debts zero or missing: no debt element, the indications logged, the file written.
TEST_F(RodadaPlanejamento, GuidelinesDebtsZeroOrMissing) {
    valoresDaRodada();
    executa("UPDATE LDO_ZELTRA SET VALOR = 0 WHERE CODIGO = 2");
    ASSERT_TRUE(rodada->LDO_INICIAL());
    QByteArray x = conteudo("ZELTRA_LDO_INICIAL_2024_A.XML");
    EXPECT_FALSE(x.contains("MontanteDaDividaFlutuante"));
    EXPECT_TRUE(x.contains("<MontanteDaDividaFundada>3500000.00</MontanteDaDividaFundada>"));
    EXPECT_EQ(canal.log.filter("DIVIDA FLUTUANTE PARA O EXERCICIO ESTA ZERADO").size(), 1);

    executa("DELETE FROM LDO_ZELTRA");
    canal.log.clear();
    ASSERT_TRUE(rodada->LDO_INICIAL());
    x = conteudo("ZELTRA_LDO_INICIAL_2024_A.XML");
    EXPECT_FALSE(x.contains("MontanteDaDivida"));
    EXPECT_EQ(canal.log.filter("INFORMAÇÕES DA DIVIDA FLUTUANTE E FUNDADA NÃO ENCONTRADO").size(), 1);
    EXPECT_EQ(ValidaContraXSD(x, "planning/xsd/ldoinicial.xsd"), "");
}

// The LOA: continued programmes before the not continued ones, indices by the plan-year column.
TEST_F(RodadaPlanejamento, AnnualBudgetContinuedFirstAndPlanYearColumn) {
    valoresDaRodada();
    executa("UPDATE TABPROGRAMA SET TIPO = 'A' WHERE PROGRAMA = '0001'");
    ASSERT_TRUE(rodada->LOA_INICIAL()) << canal.log.join("\n").toStdString();
    const QByteArray x = conteudo("ZELTRA_LOA_INICIAL_2024_A.XML");
    const qsizetype continuado = x.indexOf("<ProgramaContinuadoAnual>");
    const qsizetype naoContinuado = x.indexOf("<ProgramaNaoContinuado>");
    ASSERT_GE(continuado, 0);
    ASSERT_GE(naoContinuado, 0);
    EXPECT_LT(continuado, naoContinuado);
    EXPECT_TRUE(x.contains("<aux:Numero>1400/2023</aux:Numero>"));
    EXPECT_EQ(ValidaContraXSD(x, "planning/xsd/loainicial.xsd"), "");
}

// A law without date is never written with the date type's zero year: each document reports the law,
// its laws row fails, and a run with it does not end in success.
TEST_F(RodadaPlanejamento, LawsWithoutDateAreReported) {
    executa("UPDATE PPA_CADASTRO SET DTLEI = NULL");
    executa("UPDATE PARAMORC SET DTLEI = NULL");
    valoresDaRodada();
    struct Caso {
        const char* nome;
        std::function<bool()> gera;
        QString arquivo;
        QStringList linhas; // the log lines the document adds
        QByteArray escrito; // the law as written; empty: no law written
    };
    const QString ppa = QStringLiteral("ERRO: A Data da Lei de PPA 1500 não foi informada! Entre no módulo "
                                       "PPA/LDO no menu PPA > 02 - Lei do "
                                       "PPA e informe!");
    const std::vector<Caso> casos = {
        {"initial guidelines",
         [&] { return rodada->LDO_INICIAL(); },
         "ZELTRA_LDO_INICIAL_2024_A.XML",
         {"ERRO: Número ou data da Lei da LDO não informados! Entre no módulo PPA/LDO no menu PPA > 02 - "
          "Lei do PPA e informe!"},
         {}},
        {"initial budget",
         [&] { return rodada->LOA_INICIAL(); },
         "ZELTRA_LOA_INICIAL_2024_A.XML",
         {"ERRO: Número ou data da Lei da LOA não informados!"},
         {}},
        {"initial plan",
         [&] { return rodada->PPA_INICIAL(); },
         "ZELTRA_PPA_INICIAL_2024_A.XML",
         {ppa},
         "<aux:Numero>1500/2024</aux:Numero>"},
        {"updated plan",
         [&] { return rodada->PPA_ATUAL("08"); },
         "ZELTRA_PPA_ATUALIZADO_2024_02QUAD_A.XML",
         {"ERRO: A Data da Lei de Alteração 1580 não foi informada! Entre no módulo PPA/LDO no menu "
          "Alteração > 02 - Alterações e informe ! (Cod.Lei:  3)",
          "ERRO: A Data da Lei de Alteração 1620 não foi informada! Entre no módulo PPA/LDO no menu "
          "Alteração > 02 - Alterações e informe ! (Cod.Lei:  4)",
          ppa},
         "<aux:Numero>1620/2024</aux:Numero>"},
        {"updated guidelines",
         [&] { return rodada->LDO_ATUAL("08"); },
         "ZELTRA_LDO_ATUALIZADO_2024_02QUAD_A.XML",
         {"ERRO: A Data da Lei de Alteração 1620 do cadastro com o código 4 não foi informada! Entre no "
          "módulo PPA/LDO no menu Alteração > 01 - Alterações clique no botão \"Cad.Leis\" e informe!",
          "ERRO: A Data da Lei da LDO 1600 não foi informada! Entre no módulo PPA/LDO no menu PPA > 02 - Lei "
          "do PPA e informe!"},
         "<aux:Numero>1600/2024</aux:Numero>"},
        {"updated budget",
         [&] { return rodada->LOA_ATUAL("08"); },
         {},
         {"ERRO: Lei sem número ou sem data (Número: 1400)! Informe-os e gere novamente!"},
         "<aux:Numero>1400/2024</aux:Numero>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        canal.log.clear();
        canal.linhas.clear();
        const QStringList antes = arquivos();
        ASSERT_TRUE(c.gera()) << canal.log.join("\n").toStdString();
        QString arquivo = c.arquivo;
        for (const QString& a : arquivos())
            if (arquivo.isEmpty() && !antes.contains(a))
                arquivo = a;
        const QByteArray x = conteudo(arquivo);
        ASSERT_FALSE(x.isEmpty()) << arquivo.toStdString();
        EXPECT_FALSE(x.contains("/1899")) << arquivo.toStdString();
        if (c.escrito.isEmpty())
            EXPECT_FALSE(x.contains("<aux:Numero>"));
        else
            EXPECT_TRUE(x.contains(c.escrito));
        QStringList erros;
        for (const QString& l : canal.log)
            if (l.contains("Lei") && l.startsWith("ERRO: "))
                erros << l;
        QStringList esperadas = c.linhas;
        erros.sort();
        esperadas.sort();
        EXPECT_EQ(erros, esperadas);
        EXPECT_TRUE(std::any_of(canal.linhas.begin(), canal.linhas.end(),
                                [](const TLinhaLista& l) { return l.estado == eeFalhou; }));
    }

    // A run with such a law ends asking to look at the errors.
    canal.log.clear();
    rodada->Gera(escolhas(ppInicial, {ipLDO}));
    EXPECT_FALSE(mensagens().contains(kSucesso));
    EXPECT_EQ(mensagens().last(), kVerifique);
}

// Smaller rules of the planning run, one named row each: a law without a date is an error line naming the
// law and the date in every mode of the registers, and its file never carries the date type's zero day; a
// run whose ticked items call no generator says that nothing was written.
TEST_F(RodadaPlanejamento, SmallerItemsOfTheRun) {
    struct Caso {
        const char* nome;
        const char* preparo;
        TEscolhasPlanejamento escolhas;
        QString linha;    // the error line; empty: none
        QString arquivo;  // the file written; empty: none
        QString mensagem; // the closing box
    };
    TEscolhasPlanejamento quadrimestral = escolhas(ppAtualizado, {ipCadastros});
    quadrimestral.quadrimestre = 1;
    const Caso casos[] = {
        {"initial registers with a budget law without publication date",
         "UPDATE PARAMORC SET DTPUBLICACAO = NULL", escolhas(ppInicial, {ipCadastros}),
         "MÓDULO ORÇAMENTO: DATA DE PUBLICAÇÃO DA LEI ORÇAMENTÁRIA INVÁLIDA!",
         "ZELTRA_CADASTRO_PLANEJAMENTO_INICIAL_2024.XML", kVerifique},
        {"registers of a four-month period with a decree without publication date",
         "UPDATE CADDECRETO SET DATAPUB = NULL WHERE DECRETO = 2", quadrimestral,
         "MÓDULO CONTAS: DATA DE PUBLICAÇÃO DO DECRETO DE SUPLEMENTAÇÃO 18/2024 INVÁLIDA!",
         "ZELTRA_CADASTRO_PLANEJAMENTO_02QUAD.XML", kVerifique},
        {"re-sent registers with a marked law without the date it takes effect",
         "UPDATE LEGIS_ZELTRA SET DTVIGE = NULL WHERE CODIGO = 1", escolhas(ppInicial, {ipReenvio}),
         "ERRO: CADASTROS (REENVIO) - LEI 1580/2023: DATA DE VIGÊNCIA NÃO INFORMADA!",
         "ZELTRA_CADASTRO_PLANEJAMENTO_REENVIO.XML", kVerifique},
        {"items that need a package type",
         "",
         escolhas(ppNenhum, {ipLDO, ipLOA}),
         {},
         {},
         "Nenhum arquivo foi gerado! Especifique primeiramente o tipo de pacote!"},
        {"an updated package without its four-month period",
         "",
         escolhas(ppAtualizado, {ipLDO, ipLOA}),
         {},
         {},
         "Nenhum arquivo foi gerado! Informe o Quadrimestre de referência!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.preparo)
            executa(QString::fromUtf8(c.preparo));
        for (const QString& f : arquivos())
            QFile::remove(QDir(saida.path()).filePath(f));
        canal.roteiro.limpa();
        mensageiro.limpa();
        rodada->Gera(c.escolhas);
        EXPECT_EQ(arquivos(), c.arquivo.isEmpty() ? QStringList() : QStringList{c.arquivo});
        if (!c.linha.isEmpty()) {
            EXPECT_TRUE(canal.log.contains(c.linha)) << canal.log.join("\n").toStdString();
            const QByteArray x = conteudo(c.arquivo);
            EXPECT_FALSE(x.contains("1899")) << x.toStdString();
            EXPECT_TRUE(std::any_of(canal.linhas.begin(), canal.linhas.end(), [](const TLinhaLista& l) {
                return (l.descricao == "Leis/Decretos" || l.descricao == "Legislacao") &&
                       l.estado == eeFalhou;
            }));
        }
        ASSERT_FALSE(mensagens().isEmpty());
        EXPECT_EQ(mensagens().last(), c.mensagem);
        EXPECT_FALSE(mensagens().contains(kSucesso));
    }
}

// A malformed goals file stands in for nothing: a line naming it, goals zero, the file written.
TEST_F(RodadaPlanejamento, MalformedGoalsFileIsLoggedAndZeroed) {
    QTemporaryDir dados;
    QFile qorn(programa.filePath("QORN.INI"));
    ASSERT_TRUE(qorn.open(QIODevice::WriteOnly));
    qorn.write("[CAMINHOS]\r\nD=" + dados.path().toUtf8() + "/\r\n");
    qorn.close();
    QFile metas(QDir(dados.path()).filePath("LDOMETAS.XML"));
    ASSERT_TRUE(metas.open(QIODevice::WriteOnly));
    metas.write("<nao e um pacote");
    metas.close();
    executa("DELETE FROM LDO_META");
    valoresDaRodada();
    ASSERT_TRUE(rodada->LDO_INICIAL());
    EXPECT_EQ(canal.log.filter("LDOMETAS.XML").size(), 1) << canal.log.join("\n").toStdString();
    EXPECT_TRUE(conteudo("ZELTRA_LDO_INICIAL_2024_A.XML").contains("<MetasReceitasAnuais>0.00"));
}

} // namespace

// The demo municipality's exercise 2023 from the screen's choices: both registers, the LDO and the LOA.
class RodadaPlanejamento2023 : public RodadaPlanejamento {
protected:
    RodadaPlanejamento2023() : RodadaPlanejamento("DEMO2023.FDB", 2023) {}
};

TEST_F(RodadaPlanejamento2023, DemoWritesEveryInitialDocument) {
    rodada->Gera(escolhas(ppInicial, {ipCadastros, ipReenvio, ipLDO, ipLOA}));
    EXPECT_EQ(arquivos(), QStringList({"ZELTRA_CADASTRO_PLANEJAMENTO_INICIAL_2023.XML",
                                       "ZELTRA_CADASTRO_PLANEJAMENTO_REENVIO.XML",
                                       "ZELTRA_LDO_INICIAL_2023_A.XML", "ZELTRA_LOA_INICIAL_2023_A.XML"}))
        << canal.log.join("\n").toStdString();
    EXPECT_FALSE(mensagens().contains(kSucesso) && !canal.log.isEmpty());
    EXPECT_EQ(ValidaContraXSD(conteudo("ZELTRA_LOA_INICIAL_2023_A.XML"), "planning/xsd/loainicial.xsd"), "");
    EXPECT_EQ(ValidaContraXSD(conteudo("ZELTRA_LDO_INICIAL_2023_A.XML"), "planning/xsd/ldoinicial.xsd"), "");
}

namespace {

// An empty goals table with the stand-in file of 18 rows: the layout follows the file's rows.
TEST_F(RodadaPlanejamento, GoalsFileStandsInForAnEmptyTable) {
    QTemporaryDir dados;
    QFile qorn(programa.filePath("QORN.INI"));
    ASSERT_TRUE(qorn.open(QIODevice::WriteOnly));
    qorn.write("[CAMINHOS]\r\nD=" + dados.path().toUtf8() + "/\r\n");
    qorn.close();
    TClientDataSet pacote(nullptr, "LDOMETAS");
    pacote.defineCampo("COD", TTipoCampo::Inteiro);
    pacote.defineCampo("VCRRA", TTipoCampo::Real);
    pacote.createDataSet();
    for (int k = 1; k <= 18; ++k) {
        pacote.append();
        pacote.setFieldValue("COD", k);
        pacote.setFieldValue("VCRRA", k * 100.0);
        pacote.post();
    }
    QFile metas(QDir(dados.path()).filePath("LDOMETAS.XML"));
    ASSERT_TRUE(metas.open(QIODevice::WriteOnly));
    metas.write(PacoteParaXml(pacote));
    metas.close();
    executa("DELETE FROM LDO_META");
    valoresDaRodada();
    ASSERT_TRUE(rodada->LDO_INICIAL());
    const QByteArray x = conteudo("ZELTRA_LDO_INICIAL_2024_A.XML");
    EXPECT_TRUE(x.contains("<MetasReceitasAnuais>100.00<")) << x.toStdString();
    EXPECT_TRUE(x.contains("<MetasDespesasAnuais>800.00<"));
    EXPECT_TRUE(x.contains("<ResultadoPrimario>1500.00<"));
    EXPECT_TRUE(x.contains("<ResultadoNominal>1800.00<"));
}

} // namespace

namespace {

// The documents of the demo with a fixed clock, byte for byte.
TEST_F(RodadaPlanejamento, GoldenDocuments) {
    valoresDaRodada();
    rodada->pacote = ppInicial;
    ASSERT_TRUE(rodada->CADASTRO_PLANEJAMENTO("R", {}, {}));
    ASSERT_TRUE(rodada->LDO_INICIAL());
    ASSERT_TRUE(rodada->LOA_INICIAL());
    EXPECT_EQ(ComparaComOriginal(conteudo("ZELTRA_CADASTRO_PLANEJAMENTO_REENVIO.XML"),
                                 "planning/geradores/ZELTRA_CADASTRO_PLANEJAMENTO_REENVIO.XML"),
              "");
    EXPECT_EQ(ComparaComOriginal(conteudo("ZELTRA_LDO_INICIAL_2024_A.XML"),
                                 "planning/geradores/ZELTRA_LDO_INICIAL_2024_A.XML"),
              "");
    EXPECT_EQ(ComparaComOriginal(conteudo("ZELTRA_LOA_INICIAL_2024_A.XML"),
                                 "planning/geradores/ZELTRA_LOA_INICIAL_2024_A.XML"),
              "");

    executa("UPDATE CADCLI SET MEXER = '2022'");
    dm->QrCliente.close();
    valoresDaRodada("2022");
    ASSERT_TRUE(rodada->CADASTRO_PLANEJAMENTO("I", {}, {}));
    EXPECT_EQ(ComparaComOriginal(conteudo("ZELTRA_CADASTRO_PLANEJAMENTO_INICIAL_2022.XML"),
                                 "planning/geradores/ZELTRA_CADASTRO_PLANEJAMENTO_INICIAL_2022.XML"),
              "");
}

} // namespace

namespace {

// The updated guidelines, which no screen item reaches: the period's amendment laws, the month in the
// header, both debts always written.
TEST_F(RodadaPlanejamento, UpdatedGuidelinesOfAPeriod) {
    valoresDaRodada();
    ASSERT_TRUE(rodada->LDO_ATUAL("08")) << canal.log.join("\n").toStdString();
    QByteArray x = conteudo("ZELTRA_LDO_ATUALIZADO_2024_02QUAD_A.XML");
    EXPECT_TRUE(x.contains("<gen:MesExercicio>08</gen:MesExercicio>"));
    EXPECT_TRUE(x.contains("<aux:Numero>1620/2024</aux:Numero>"));
    EXPECT_TRUE(x.contains("<aux:Numero>1600/2024</aux:Numero>"));
    EXPECT_EQ(ValidaContraXSD(x, "planning/xsd/ldoatualizada.xsd"), "");

    executa("UPDATE LDO_ZELTRA SET VALOR = 0 WHERE CODIGO = 2");
    ASSERT_TRUE(rodada->LDO_ATUAL("12"));
    x = conteudo("ZELTRA_LDO_ATUALIZADO_2024_03QUAD_A.XML");
    EXPECT_FALSE(x.contains("1620/2024"));
    EXPECT_TRUE(x.contains("<MontanteDaDividaFlutuante>0.00</MontanteDaDividaFlutuante>"));
    EXPECT_EQ(ValidaContraXSD(x, "planning/xsd/ldoatualizada.xsd"), "");
}

// A guidelines law without number ends the run: no file, no success.
TEST_F(RodadaPlanejamento, UpdatedGuidelinesWithoutLawEndTheRun) {
    executa("UPDATE PPA_CADASTRO SET LEI = NULL WHERE MODULO = 'LDO'");
    TEscolhasPlanejamento e = escolhas(ppAtualizado, {ipLDO, ipLOA});
    e.quadrimestre = 1;
    rodada->Gera(e);
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(canal.log, QStringList{QStringLiteral("Lei da LDO não informada...")});
    EXPECT_FALSE(mensagens().contains(kSucesso));
}

} // namespace

namespace {

// The initial plan, which no screen item reaches: valid, revenue estimates without their sign.
TEST_F(RodadaPlanejamento, InitialPlanDocument) {
    valoresDaRodada();
    ASSERT_TRUE(rodada->PPA_INICIAL()) << canal.log.join("\n").toStdString();
    const QByteArray x = conteudo("ZELTRA_PPA_INICIAL_2024_A.XML");
    EXPECT_TRUE(x.contains("<gen:AnoInicioPPA>2022</gen:AnoInicioPPA>"));
    EXPECT_TRUE(x.contains("<aux:Numero>1500/2021</aux:Numero>"));
    EXPECT_TRUE(x.contains("<ValorAno1>1800000.00</ValorAno1>"));
    EXPECT_FALSE(x.contains("<ValorAno1>-"));
    EXPECT_EQ(ValidaContraXSD(x, "planning/xsd/ppainicial.xsd"), "");
}

// The registers of a four-month update: the period's laws and decrees, the third period's file name.
TEST_F(RodadaPlanejamento, UpdateRegistersOfAPeriod) {
    valoresDaRodada();
    ASSERT_TRUE(rodada->CADASTRO_PLANEJAMENTO("A", "08", "2024")) << canal.log.join("\n").toStdString();
    const QByteArray x = conteudo("ZELTRA_CADASTRO_PLANEJAMENTO_02QUAD.XML");
    EXPECT_TRUE(x.contains("<gen:CicloOrcamento>5</gen:CicloOrcamento>"));
    EXPECT_EQ(ValidaContraXSD(x, "planning/xsd/cadastroplanejamento.xsd"), "");
    ASSERT_TRUE(rodada->CADASTRO_PLANEJAMENTO("A", "12", "2024"));
    EXPECT_TRUE(QFile::exists(QDir(saida.path()).filePath("ZELTRA_CADASTRO_PLANEJAMENTO_03UAD.XML")));
}

} // namespace

namespace {

// The updated plan of a period: laws in force by its end, programmes in code order, the month.
TEST_F(RodadaPlanejamento, UpdatedPlanOfAPeriod) {
    valoresDaRodada();
    ASSERT_TRUE(rodada->PPA_ATUAL("04")) << canal.log.join("\n").toStdString();
    QByteArray x = conteudo("ZELTRA_PPA_ATUALIZADO_2024_01QUAD_A.XML");
    EXPECT_TRUE(x.contains("<gen:MesExercicio>04</gen:MesExercicio>"));
    EXPECT_TRUE(x.contains("<aux:Numero>1580/2023</aux:Numero>"));
    EXPECT_FALSE(x.contains("<aux:Numero>1620/2024</aux:Numero>"));
    EXPECT_EQ(ValidaContraXSD(x, "planning/xsd/ppaatualizado.xsd"), "");
    ASSERT_TRUE(rodada->PPA_ATUAL("08"));
    x = conteudo("ZELTRA_PPA_ATUALIZADO_2024_02QUAD_A.XML");
    EXPECT_TRUE(x.contains("<aux:Numero>1620/2024</aux:Numero>"));
    const qsizetype p1 = x.indexOf("<CodigoPrograma>0001<"), p5 = x.indexOf("<CodigoPrograma>0005<");
    EXPECT_GE(p1, 0);
    EXPECT_LT(p1, p5);
    EXPECT_EQ(ValidaContraXSD(x, "planning/xsd/ppaatualizado.xsd"), "");
}

} // namespace

namespace {

// The updated budget, which no screen item reaches: laws and decrees, programmes and annex 18.
TEST_F(RodadaPlanejamento, UpdatedBudgetOfAPeriod) {
    valoresDaRodada();
    ASSERT_TRUE(rodada->LOA_ATUAL("08")) << canal.log.join("\n").toStdString();
    const QByteArray x = conteudo("ZELTRA_LOA_ATUALIZADO_2024_02QUAD_A.XML");
    EXPECT_TRUE(x.contains("<gen:MesExercicio>08</gen:MesExercicio>"));
    EXPECT_TRUE(x.contains("<QuadroAnexo18>"));
    EXPECT_TRUE(x.contains("<PercentualAutorizadoSuplementacao>25.00<"));
    EXPECT_EQ(ValidaContraXSD(x, "planning/xsd/loaatualizada.xsd"), "");
}

// No decree up to the period's end: the negative declaration only.
TEST_F(RodadaPlanejamento, UpdatedBudgetWithoutDecreesIsANegativeDeclaration) {
    valoresDaRodada();
    executa("DELETE FROM CADDECRETO");
    ASSERT_TRUE(rodada->LOA_ATUAL("04"));
    const QByteArray x = conteudo("ZELTRA_LOA_ATUALIZADO_2024_01QUAD_A.XML");
    EXPECT_TRUE(x.contains("<DeclaracaoNegativa>Nenhum dado a declarar</DeclaracaoNegativa>"));
    EXPECT_FALSE(x.contains("LOAConteudoAtualizado"));
    EXPECT_EQ(ValidaContraXSD(x, "planning/xsd/loaatualizada.xsd"), "");
}

} // namespace

namespace {

// The goals register, which nothing calls from the screen: one goal with its targets grouped.
TEST_F(RodadaPlanejamento, GoalsRegisterGroupsTheTargets) {
    valoresDaRodada();
    rodada->pacote = ppAtualizado;
    rodada->quadrimestreEscolhido = 1; // laws in force from 01.04 to 31.08
    ASSERT_TRUE(rodada->CADASTRO_PLANEJAMENTO_ODS());
    QByteArray x = conteudo("ZELTRA_CADASTRO_PLANEJAMENTO_ODS_2024.XML");
    EXPECT_TRUE(x.contains("<NumeroPrograma>5</NumeroPrograma>\r\n    <NaoAtreladoODS/>")) << x.toStdString();
    EXPECT_EQ(ValidaContraXSD(x, "planning/xsd/cadastroplanejamentoods.xsd"), "");

    for (int meta : {1, 2, 3})
        executa("INSERT INTO PPA_PROGODS (CODPROG, CODODS, CODMETAODS) VALUES (5, 9, :M)", {{"M", meta}});
    ASSERT_TRUE(rodada->CADASTRO_PLANEJAMENTO_ODS());
    x = conteudo("ZELTRA_CADASTRO_PLANEJAMENTO_ODS_2024.XML");
    EXPECT_EQ(x.count("<Ods>"), 1);
    EXPECT_EQ(x.count("<CodigoMeta>"), 3);
    EXPECT_EQ(ValidaContraXSD(x, "planning/xsd/cadastroplanejamentoods.xsd"), "");
}

// No link at all and the user declines: no file, the log says so.
TEST_F(RodadaPlanejamento, GoalsRegisterDeclinedWithoutLinks) {
    valoresDaRodada();
    executa("DELETE FROM PPA_PROGODS");
    canal.roteiro.responde(mrNo);
    EXPECT_FALSE(rodada->CADASTRO_PLANEJAMENTO_ODS());
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(canal.log, QStringList{"Arquivo não Gerado"});
}

} // namespace
