// The document viewer offscreen with scripted answers: recent files, loading, status, search, schema
// validation with the error selected, the data reports and the comparison programs.
#include "entities/ui/TFormXmlEdit.h"
#include "components/RelatoriosXML.h"
#include "components/TRelatorio.h"
#include "components/ui/TMemoLinhas.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Mensagens.h"
#include "core/TArquivosRecentes.h"
#include "tests/support/BancoTeste.h"
#include "tests/support/PalavrasPDF.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads the whole file as bytes; a file that cannot be opened gives an empty array.
QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class TelaXmlEdit : public ::testing::Test {
protected:
    // Schema names are built for 2023, and every message goes to the scripted messenger, where
    // tests read and answer it. The test schemas are copied under "XSD Oficial/dadoscontabeis",
    // and contascorrentes.xsd again under the XSD_CONTASCORRENTES name, so a lookup by that name
    // finds it. The settings file must exist, empty, before GravaValorZeltra writes the folder
    // with a trailing slash. The three choosers return an empty string, and tests swap one in to
    // script a choice.
    void SetUp() override {
        MontaNomesSchemas(2023);
        DefineMensageiro(&mensageiro);
        DefinePastaPrograma(programa.path());
        xsd = QDir(programa.path()).filePath("XSD Oficial");
        const QString dados = QDir(xsd).filePath("dadoscontabeis");
        QDir().mkpath(dados);
        const QDir fontes(DadosTeste("bindings/xsd"));
        for (const QString& f : fontes.entryList({"*.xsd"}, QDir::Files))
            QFile::copy(fontes.filePath(f), QDir(dados).filePath(f));
        QFile::copy(fontes.filePath("contascorrentes.xsd"),
                    QDir(dados).filePath(XSD_CONTASCORRENTES + ".XSD"));
        QFile ini(QDir(programa.path()).filePath("ZELTRA.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.close();
        GravaValorZeltra(Ini::kSecaoPath, Ini::kXsdOficial, xsd + "/");
        tela = std::make_unique<TFormXmlEdit>();
        tela->pastaDados = QDir(programa.path()).filePath("DADOS");
        QDir().mkpath(tela->pastaDados);
        tela->escolheEsquema = [] { return QString(); };
        tela->escolhePasta = [] { return QString(); };
        tela->escolheArquivo = [](const QString&) { return QString(); };
    }
    void TearDown() override {
        // The window is destroyed first, while the program folder and the messenger it was built
        // with are still set.
        tela.reset();
        DefinePastaPrograma({});
        DefineMensageiro(nullptr);
    }
    // Documents in a folder whose name has accents.
    QString escreve(const QString& nome, const QByteArray& conteudo) {
        const QString pasta = QDir(programa.path()).filePath("Prestação de contas");
        QDir().mkpath(pasta);
        const QString caminho = QDir(pasta).filePath(nome);
        QFile f(caminho);
        // A failed open is reported, but the path is returned anyway, so the caller's own checks
        // show what went wrong.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    // Waiting for the status makes the status panels final before a test reads them.
    void abre(const QString& arquivo) {
        tela->EditXmlFile->setEditText(arquivo);
        tela->btnLoadClick();
        tela->aguardaStatus();
    }
    // Empty when nothing was shown, so a check on it fails instead of reading past the list.
    QString ultima() const { return mensageiro.textos().isEmpty() ? QString() : mensageiro.textos().last(); }
    int linhaDoCursor() const { return tela->MemoXml->linhaCursor(); }

    TMensageiroRoteiro mensageiro;
    QTemporaryDir programa;
    QString xsd;
    std::unique_ptr<TFormXmlEdit> tela;
};

TEST_F(TelaXmlEdit, RecentListShowsTheSixNewestExistingFiles) {
    TArquivosRecentes recentes(tela->pastaDados);
    QStringList arquivos;
    // Writes ten files, DOC0 to DOC9, recorded oldest first. Deleting DOC9 and DOC5 leaves the six
    // newest existing ones: DOC8 down to DOC2, without DOC5.
    for (int i = 0; i < 10; ++i) {
        arquivos << escreve(QStringLiteral("DOC%1.XML").arg(i), "<a/>");
        recentes.XML_RECENTES(arquivos.last());
    }
    QFile::remove(arquivos[9]);
    QFile::remove(arquivos[5]);
    tela->FormShow();
    QStringList lista;
    for (int i = 0; i < tela->EditXmlFile->count(); ++i)
        lista << QFileInfo(tela->EditXmlFile->itemText(i)).fileName();
    EXPECT_EQ(lista, QStringList({"DOC8.XML", "DOC7.XML", "DOC6.XML", "DOC4.XML", "DOC3.XML", "DOC2.XML"}));
}

TEST_F(TelaXmlEdit, LoadShowsAccentsAndTheStatusWithoutMessages) {
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        QString status;
    };
    const Caso casos[] = {
        {"Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>Presta\xe7\xe3o</a>\n", "OK"},
        {"UTF-8", QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>Prestação</a>\n").toUtf8(),
         "OK"},
        {"ill-formed", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\n  <b>Presta\xc3\xa7\xc3\xa3o</a>\n",
         "Error in: 3."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre(escreve(QString::fromLatin1(c.nome) + ".xml", c.conteudo));
        EXPECT_TRUE(tela->MemoXml->toPlainText().contains(QStringLiteral("Prestação")));
        EXPECT_TRUE(tela->painel(1).startsWith(c.status)) << tela->painel(1).toStdString();
        EXPECT_EQ(tela->painel(2).isEmpty(), c.status == "OK");
        if (c.status != "OK") {
            EXPECT_TRUE(tela->painel(2).startsWith(QStringLiteral("<b>Prestação</a>: ")))
                << tela->painel(2).toStdString();
        }
        if (c.status != "OK") {
            EXPECT_TRUE(tela->painel(2).startsWith(QStringLiteral("<b>Prestação</a>: ")))
                << tela->painel(2).toStdString();
        }
    }
    EXPECT_TRUE(mensageiro.textos().isEmpty());

    // An empty name and a missing file each give a message and leave the last loaded document in
    // the editor.
    tela->EditXmlFile->setEditText(QString());
    tela->btnLoadClick();
    EXPECT_EQ(ultima(), "Especifique o arquivo a ser aberto!");
    const QString sumiu = QDir(programa.path()).filePath("sumiu.xml");
    tela->EditXmlFile->setEditText(sumiu);
    tela->btnLoadClick();
    EXPECT_EQ(ultima(),
              "O Arquivo \"" + sumiu + "\" não existe ou não foi encontrado no caminho especificado!");
    EXPECT_TRUE(tela->MemoXml->toPlainText().contains(QStringLiteral("Prestação")));
}

TEST_F(TelaXmlEdit, SearchIsCaseInsensitiveStartsBelowTheCaretAndWraps) {
    abre(DadosTeste("bindings/contascorrentes.xml"));
    const QStringList linhas = tela->MemoXml->toPlainText().split('\n');
    // Zero-based index of the first line holding the tag; it must lie past the declaration line.
    const int primeira = linhas.indexOf(QRegularExpression(".*<ContaContabil>.*"));
    ASSERT_GT(primeira, 0);
    tela->Edit1->setText("contacontabil");
    tela->BTNCONSULTAClick();
    EXPECT_EQ(linhaDoCursor(), primeira);
    EXPECT_EQ(tela->MemoXml->textoSelecionado(), "C");
    // The expected line is primeira + 1, and the column is the tag's offset plus 3, so a tag
    // starting at offset 4 shows column 7.
    EXPECT_EQ(
        tela->painel(0),
        QStringLiteral("Pos: %1.%2").arg(primeira + 1).arg(linhas[primeira].indexOf("<ContaContabil>") + 3));
    // A second search starts below the caret, so it lands on a later line.
    tela->BTNCONSULTAClick();
    EXPECT_GT(linhaDoCursor(), primeira);

    // Text only on the caret's line or above: the end of the search, and the caret goes to the second line.
    tela->Edit1->setText("XML VERSION");
    tela->BTNCONSULTAClick();
    EXPECT_EQ(ultima(), "Fim da busca!");
    EXPECT_EQ(linhaDoCursor(), 1);
}

// Enter in the search box searches; no button of the window takes it (the file dialog stays closed).
TEST_F(TelaXmlEdit, EnterInTheSearchBoxSearchesAndOpensNothingElse) {
    abre(DadosTeste("bindings/contascorrentes.xml"));
    const int primeira =
        tela->MemoXml->toPlainText().split('\n').indexOf(QRegularExpression(".*<ContaContabil>.*"));
    ASSERT_GT(primeira, 0);
    int dialogos = 0;
    tela->escolheArquivo = [&dialogos](const QString&) {
        ++dialogos;
        return QString();
    };
    // The window is shown and made active so the key events reach a focused search box as they
    // would during use.
    tela->show();
    QApplication::setActiveWindow(tela.get());
    tela->Edit1->setFocus();
    tela->Edit1->setText("contacontabil");
    // Sends both the main Return key and keypad Enter, which carries the keypad modifier, straight
    // to the search box.
    for (const int tecla : {Qt::Key_Return, Qt::Key_Enter}) {
        QKeyEvent aperta(QEvent::KeyPress, tecla,
                         tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QApplication::sendEvent(tela->Edit1, &aperta);
    }
    EXPECT_EQ(dialogos, 0);
    EXPECT_GE(linhaDoCursor(), primeira);
    EXPECT_EQ(tela->MemoXml->textoSelecionado(), "C");
    EXPECT_TRUE(tela->isVisible()) << "Enter did not close the window";
    for (const QPushButton* b : tela->findChildren<QPushButton*>())
        EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
}

// A large file shows before it is all read; a search, the status, a validation error and the view tab
// still reach the lines read last.
TEST_F(TelaXmlEdit, SearchStatusAndErrorsReachTheLinesReadLast) {
    QByteArray grande = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>\n";
    for (int i = 0; i < 100'000; ++i)
        grande += "  <l>Presta\xe7\xe3o " + QByteArray::number(i) + "</l>\n";
    // The last line opens <fim> but closes </a>, so the document's one error sits on the line read
    // last.
    grande += "  <fim>\xdaltimo</a>\n";
    ASSERT_GT(grande.size(), 2 << 20);
    const int ultimaLinha = 100'002;
    const QString arquivo = escreve("GRANDE.xml", grande);
    tela->EditXmlFile->setEditText(arquivo);

    tela->btnLoadClick();
    ASSERT_TRUE(tela->MemoXml->carregando());
    tela->Edit1->setText(QStringLiteral("último"));
    // The search runs while loading is still under way, yet it reaches the last line and selects
    // its "Ú".
    tela->BTNCONSULTAClick();
    EXPECT_EQ(linhaDoCursor(), ultimaLinha);
    EXPECT_EQ(tela->MemoXml->textoSelecionado(), QStringLiteral("Ú"));
    tela->aguardaStatus();
    // The status counts lines from 1, hence ultimaLinha + 1.
    EXPECT_TRUE(tela->painel(1).startsWith(QStringLiteral("Error in: %1.").arg(ultimaLinha + 1)))
        << tela->painel(1).toStdString();
    EXPECT_TRUE(tela->painel(2).startsWith(QStringLiteral("<fim>Último</a>: ")))
        << tela->painel(2).toStdString();
    EXPECT_TRUE(mensageiro.textos().isEmpty());

    tela->btnLoadClick();
    ASSERT_TRUE(tela->MemoXml->carregando());
    // Validating during a load reports the invalid file and puts the caret on the offending last
    // line.
    tela->BitBtn2Click();
    EXPECT_TRUE(ultima().startsWith("Arquivo inválido!")) << ultima().toStdString();
    EXPECT_EQ(linhaDoCursor(), ultimaLinha);

    tela->btnLoadClick();
    tela->PageControl1->setCurrentIndex(1);
    tela->XmlBrowser->completa();
    // After completa(), the view holds ultimaLinha + 2 lines, one beyond the 100 003 written, and
    // the last written line is intact.
    ASSERT_EQ(tela->XmlBrowser->linhas(), ultimaLinha + 2);
    EXPECT_EQ(tela->XmlBrowser->linha(ultimaLinha), QStringLiteral("  <fim>Último</a>"));
}

TEST_F(TelaXmlEdit, ValidationReportsValidInvalidAndNoSchema) {
    const QByteArray valido = Le(DadosTeste("bindings/contascorrentes.xml"));
    tela->EditXmlFile->setEditText(escreve("CONTAS CORRENTES.xml", valido));
    tela->BitBtn2Click();
    EXPECT_EQ(ultima(), "Arquivo validado!");

    // A broken copy: the error is reported with libxml2's place and selected there in the text.
    QByteArray quebrado = valido;
    // Changes one value to Q, which the schema refuses, so the copy is well formed but invalid.
    quebrado.replace("<NatFinal>C</NatFinal>", "<NatFinal>Q</NatFinal>");
    const QString copia = escreve("QUEBRADO.xml", quebrado);
    tela->EditXmlFile->setEditText(copia);
    tela->BitBtn2Click();
    const QString msg = ultima();
    ASSERT_TRUE(msg.startsWith("Arquivo inválido! \rLINHA:")) << msg.toStdString();
    // Line and column are cut out of the message between their labels and the next '\r'.
    const int linha = msg.section("LINHA:", 1).section('\r', 0, 0).toInt();
    const int coluna = msg.section("CARACTER NA POSIÇÃO:", 1).section('\r', 0, 0).toInt();
    EXPECT_TRUE(msg.contains("<NatFinal>Q</NatFinal>")) << msg.toStdString();
    ASSERT_GT(linha, 0);
    const TMemoLinhas* memo = tela->MemoXml;
    const QString texto = memo->linha(memo->linhaCursor());
    // The message counts lines from 1 and the editor from 0.
    EXPECT_EQ(memo->linhaCursor(), linha - 1);
    // A column past the line's end (the validator points after the element) selects its last character.
    const int esperada = std::min(std::max(coluna, 1), int(texto.size())) - 1;
    EXPECT_EQ(memo->colunaCursor(), esperada + 1);
    EXPECT_EQ(memo->textoSelecionado(), texto.mid(esperada, 1));
    EXPECT_TRUE(texto.contains("<NatFinal>Q</NatFinal>"));

    // No schema reference: only well-formedness, and the message says so.
    tela->EditXmlFile->setEditText(escreve("SEM.xml", "<?xml version=\"1.0\"?><a/>"));
    tela->BitBtn2Click();
    EXPECT_TRUE(ultima().contains("nenhum esquema foi usado")) << ultima().toStdString();
    EXPECT_FALSE(ultima().contains("validado!"));
}

TEST_F(TelaXmlEdit, AMissingOrUnreadableSchemaIsNeverAValidation) {
    const QString doc = escreve("CONTAS.xml", Le(DadosTeste("bindings/contascorrentes.xml")));
    // Removes the schema the document names, so validation must ask for it.
    QFile::remove(QDir(xsd).filePath("dadoscontabeis/" + XSD_CONTASCORRENTES + ".XSD"));
    tela->EditXmlFile->setEditText(doc);
    tela->BitBtn2Click();
    const QStringList textos = mensageiro.textos();
    // Exactly two messages: the prompt naming the missing schema with native separators, then the
    // notice that no schema was used.
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos[0], "Localize o arquivo " + QDir::toNativeSeparators(QDir(xsd).filePath(
                                                     "dadoscontabeis/" + XSD_CONTASCORRENTES + ".XSD")));
    EXPECT_TRUE(textos[1].contains("nenhum esquema foi usado"));

    // A located file that is no schema: an error naming it.
    const QString falso = escreve("FALSO.XSD", "isto não é um esquema");
    // The chooser now returns a file whose text is not a schema.
    tela->escolheEsquema = [falso] { return falso; };
    mensageiro.limpa();
    tela->BitBtn2Click();
    // The second message is an error naming the chosen file, and no success text appears.
    ASSERT_EQ(mensageiro.mostradas().size(), 2u);
    EXPECT_EQ(mensageiro.mostradas()[1].tipo, mtError);
    EXPECT_TRUE(mensageiro.textos()[1].contains(QDir::toNativeSeparators(falso)));
    EXPECT_FALSE(mensageiro.textos()[1].contains("validado!"));

    // Without ZELTRA.INI there is no XSD folder: the schema is located by hand.
    QFile::remove(ArquivoZeltra());
    mensageiro.limpa();
    tela->escolheEsquema = [] { return QString(); };
    tela->BitBtn2Click();
    ASSERT_FALSE(mensageiro.textos().isEmpty());
    EXPECT_TRUE(mensageiro.textos()[0].startsWith("Localize o arquivo "));
}

TEST_F(TelaXmlEdit, DataReportsFollowTheDocumentKind) {
    QString nome;
    int linhas = -1;
    // Captures the report's name and record count instead of printing, so each case can check
    // which report was chosen and that it had rows.
    tela->imprime = [&](TRelatorio& r) {
        nome = r.Name;
        linhas = r.DataSet->recordCount();
    };
    struct Caso {
        const char* nome;
        QString arquivo;
        int resposta; // grouping answer for current accounts
        const char* relatorio;
    };
    // mrYes groups current accounts by account, mrNo by kind, and mrCancel prints nothing and
    // leaves nome empty. mrNone queues no answer. Months 13 and 14 print the trial balance report.
    const Caso casos[] = {
        {"registers", DadosTeste("bindings/cadastroscontabeis.xml"), mrNone, "CADASTROS"},
        {"current accounts by account", DadosTeste("bindings/contascorrentes.xml"), mrYes, "RELATORIO_CONTA"},
        {"current accounts by kind", DadosTeste("bindings/contascorrentes.xml"), mrNo, "RELATORIO_TAG"},
        {"current accounts cancelled", DadosTeste("bindings/contascorrentes.xml"), mrCancel, ""},
        {"month 13 prints as trial balance", DadosTeste("bindings/balancete_13.xml"), mrNone,
         "CONTA_CONTABIL"},
        {"month 14 prints as trial balance", DadosTeste("bindings/balancete_14.xml"), mrNone,
         "CONTA_CONTABIL"},
        {"initial multi-year plan", DadosTeste("planning/ppainicial.xml"), mrNone, "PLANEJAMENTO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        nome.clear();
        if (c.resposta != mrNone)
            mensageiro.responde(c.resposta);
        tela->EditXmlFile->setEditText(c.arquivo);
        tela->BitBtn3Click();
        EXPECT_EQ(nome, QLatin1String(c.relatorio));
        // A cancelled case has no report, and so no row count to check.
        if (!nome.isEmpty()) {
            EXPECT_GT(linhas, 0);
        }
    }
    // The trial balance prints the accounts with a balance only; the filter goes afterwards.
    QByteArray balancete = Le(DadosTeste("bindings/balancete_13.xml"));
    // Sets one account's final balance to zero. The report's data set then has one record fewer
    // than the <MovimentoMensal> count, while Qrb() still holds all of them.
    const int total = int(balancete.count("<MovimentoMensal>"));
    balancete.replace("<SaldoFinal>10.00</SaldoFinal>", "<SaldoFinal>0.00</SaldoFinal>");
    tela->EditXmlFile->setEditText(escreve("BALANCETE_13.xml", balancete));
    tela->BitBtn3Click();
    EXPECT_EQ(linhas, total - 1);
    EXPECT_EQ(tela->Qrb().recordCount(), total);

    // A kind no report knows can still be validated.
    mensageiro.limpa();
    // A document of a kind no report handles, naming a schema that the validator then asks the
    // user to locate.
    const QString outro =
        escreve("DRPR.xml", "<?xml version=\"1.0\"?><Doc xmlns:xsi=\"http://www.w3.org/2001/"
                            "XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"./ZELTRA_DRPR_"
                            "2023_A.XSD\"/>");
    tela->EditXmlFile->setEditText(outro);
    tela->BitBtn3Click();
    EXPECT_EQ(ultima(), "O arquivo " + outro + " não é do tipo esperado!");
    tela->BitBtn2Click();
    EXPECT_TRUE(mensageiro.textos().join("\n").contains("Localize o arquivo "));

    // An empty name gives its own prompt instead of a report.
    tela->EditXmlFile->setEditText(QString());
    tela->BitBtn3Click();
    EXPECT_EQ(mensageiro.textos().last(), "Informe qual xml você deseja visualizar!");
}

TEST(RelatoriosXML, PlanningKindByFileNameLastMatchWins) {
    // Matching works on the file name in either case: lower-case loa_mes_03.xml gives LOA ATUAL,
    // and a name holding both PPA_INICIAL and LDO gives LDO ATUAL.
    EXPECT_EQ(TipoPlanejamentoXML("/saida/loa_mes_03.xml"), "LOA ATUAL");
    EXPECT_EQ(TipoPlanejamentoXML("PPA_INICIAL_LDO_MES.XML"), "LDO ATUAL");
    EXPECT_EQ(TipoPlanejamentoXML("PPA_INICIAL.XML"), "PPA INICIAL");
    EXPECT_EQ(TipoPlanejamentoXML("OUTRO.XML"), QString());
}

TEST_F(TelaXmlEdit, ADataReportBecomesANonEmptyPdf) {
    const QString pdf = QDir(programa.path()).filePath("relatório.pdf");
    // The print hook writes the report to a PDF instead, so the file's content can be checked.
    tela->imprime = [&](TRelatorio& r) { r.GeraPDF(pdf); };
    // mrNo answers the grouping question, which gives the report by kind.
    mensageiro.responde(mrNo);
    tela->EditXmlFile->setEditText(DadosTeste("bindings/contascorrentes.xml"));
    tela->BitBtn3Click();
    EXPECT_TRUE(Le(pdf).startsWith("%PDF"));
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    // Read at 100 %: the titles in their accents, nothing drawn over anything else.
    const QString texto = TextoPDF(pdf);
    EXPECT_TRUE(texto.contains("Débito") && texto.contains("Crédito")) << texto.toStdString();
    EXPECT_EQ(ProblemasDeDesenho(PaginasPDF(pdf), 10), "");
}

TEST_F(TelaXmlEdit, TheViewTabAndTheComparisonProgramsReportWhatIsMissing) {
    // With no file named, opening the view tab gives a message and switches back to the first tab.
    tela->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(ultima(), "Nenhum arquivo para exibir!");
    EXPECT_EQ(tela->PageControl1->currentIndex(), 0);
    const QString doc =
        escreve("VER.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>Presta\xe7\xe3o</a>");
    tela->EditXmlFile->setEditText(doc);
    tela->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(tela->lblArquivo->text(), doc);

    // Neither comparison program is in the program folder, so each button reports the full path it
    // looked for.
    tela->BtnComparaClick();
    EXPECT_EQ(ultima(),
              "O arquivo " + QDir(PastaPrograma()).filePath("comparaxml.exe") + " não foi encontrado!");
    tela->RzBitBtn1Click();
    EXPECT_EQ(ultima(),
              "O arquivo " + QDir(PastaPrograma()).filePath("ComparaMesmoxml.exe") + " não foi encontrado!");
}

} // namespace
