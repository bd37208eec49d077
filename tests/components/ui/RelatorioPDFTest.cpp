/*
 * Prints reports to PDF and reads the result back to check its text, paging, layout and error
 * reporting. The fixture replaces the report interface with a preview counter and fixes the clock.
 * It builds a two-row dataset and a layout with a title band and a two-field detail band; TearDown
 * resets both global settings so later tests start clean. Each test points a TRelatorio's DataSet
 * at some data and prints through ImprimeParaArquivo or ImprimeRelatorio. It then inspects the PDF
 * through the text and word-box helpers, the messages recorded by mensageiro and the preview
 * count. The later tests use the error-log layout from LayoutListaErros and the document layouts
 * built by RelatorioXML.
 */
#include "components/IInterfaceRelatorios.h"
#include "components/ImprimeListaErros.h"
#include "components/ImprimeRelatorio.h"
#include "components/RelatoriosXML.h"
#include "components/TRelatorio.h"
#include "core/CarregaXMLRelatorio.h"
#include "core/Mensagens.h"
#include "core/Relogio.h"
#include "core/TClientDataSet.h"
#include "tests/support/MensageiroTeste.h"
#include "tests/support/PalavrasPDF.h"
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Counts previews instead of showing them.
class InterfaceContador : public TInterfaceRelatoriosSemTela {
public:
    // Counts visualiza calls. Tests expect zero when output goes to a file and one when a blank
    // destination falls through to the preview.
    int previas = 0;
    void visualiza(TRelatorio&) override { ++previas; }
};

class RelatorioPDFTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registers the counter as the report interface so previews are counted instead of shown.
        // TearDown sets it back to null.
        DefineInterfaceRelatorios(&tela);
        // A fixed clock makes the printed time stamp exact text that the first test can search
        // for.
        DefineRelogio([] { return QDateTime(QDate(2026, 12, 12), QTime(10, 20, 30)); });
        ds.defineCampo("CONTA", TTipoCampo::Texto, 20);
        ds.defineCampo("VALOR", TTipoCampo::Real);
        ds.createDataSet();
        // One positive and one negative value, so both signs of the two-decimal format are
        // checked: 1234.56 prints "1.234,56" and -98.7 prints "-98,70".
        for (const auto& [conta, valor] : {std::pair{"111110100", 1234.56}, std::pair{"211110100", -98.7}}) {
            ds.append();
            ds.setFieldValue("CONTA", conta);
            ds.setFieldValue("VALOR", valor);
            ds.post();
        }
        // Leaves the cursor on the first row. The first test checks that recNo is still 1 after
        // printing.
        ds.first();

        TItemLayout titulo;
        titulo.texto = QString::fromUtf8("Balancete Contábil Mensal");
        titulo.largura = 150;
        titulo.fonte.tamanho = 14;
        // The title band, 10 high, gets a single text item that is 150 wide with font size 14.
        layout.garanteBanda(TTipoBanda::Titulo, 10).itens.push_back(titulo);
        TItemLayout conta;
        conta.tipo = TTipoItem::Campo;
        conta.campo = "CONTA";
        // valor starts as a copy of conta, which is already a field item. Only the field name, the
        // left offset and the right alignment differ.
        TItemLayout valor = conta;
        valor.campo = "VALOR";
        valor.esquerda = 50;
        valor.alinhamento = TAlinhamento::Direita;
        layout.garanteBanda(TTipoBanda::Detalhe).itens = {conta, valor};
        // Called once the bands are set up. The first test expects the footer's "Impresso em"
        // stamp built from the fixed clock.
        layout.carimbaDataHora();
    }
    void TearDown() override {
        // An empty function and a null pointer put the clock and the report interface back to
        // their defaults.
        DefineRelogio({});
        DefineInterfaceRelatorios(nullptr);
    }
    QTemporaryDir dir;
    MensageiroTeste mensageiro;
    InterfaceContador tela;
    TClientDataSet ds;
    TLayoutRelatorio layout;
};

TEST_F(RelatorioPDFTest, PdfHoldsTitleFieldValuesAndFooterStamp) {
    TRelatorio rel("RelBalancete", layout);
    rel.DataSet = &ds;
    ASSERT_TRUE(ImprimeParaArquivo(rel, "PDF", dir.filePath("balancete.pdf")));
    const QString texto = TextoPDF(dir.filePath("balancete.pdf"));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Balancete Contábil Mensal"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("111110100"));
    EXPECT_TRUE(texto.contains("1.234,56"));
    EXPECT_TRUE(texto.contains("-98,70"));
    EXPECT_TRUE(texto.contains("Impresso em 12/12/2026 10:20:30"));
    // Printing to a file leaves the report's own settings alone: DeviceType is still
    // kDispositivoTela and ShowPrintDialog is still true afterwards.
    EXPECT_EQ(rel.DeviceType, kDispositivoTela);
    EXPECT_TRUE(rel.ShowPrintDialog);
    // Printing leaves the dataset on its first record.
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(tela.previas, 0);
}

TEST_F(RelatorioPDFTest, ImprimeRelatorioGoesToTheFileOrThePreview) {
    TRelatorio rel("RelBalancete", layout);
    rel.DataSet = &ds;
    // The destination has spaces around it, and the PDF is still found at the plain path. This
    // call also turns on PaginasContinuas and PDFA on the report.
    ASSERT_TRUE(ImprimeRelatorio(rel, "  " + dir.filePath("a.pdf") + " ", "Balancete", {}, {}));
    EXPECT_TRUE(TextoPDF(dir.filePath("a.pdf")).contains("1.234,56"));
    EXPECT_TRUE(rel.PaginasContinuas);
    EXPECT_TRUE(rel.PDFA);
    EXPECT_EQ(tela.previas, 0);

    // A second report with an empty DeviceType and no dataset. A blank destination sends it to the
    // preview, counted once.
    TRelatorio tela2("RelBalancete", layout);
    tela2.DeviceType.clear();
    ASSERT_TRUE(ImprimeRelatorio(tela2, "   "));
    EXPECT_EQ(tela.previas, 1);
}

TEST_F(RelatorioPDFTest, EmptyDataStillPrintsAPageWithTitleAndFooter) {
    TClientDataSet vazio;
    vazio.defineCampo("CONTA", TTipoCampo::Texto, 20);
    vazio.createDataSet();
    TRelatorio rel("RelBalancete", layout);
    rel.DataSet = &vazio;
    // A dataset with no rows still yields a page with the title band and the footer stamp.
    ASSERT_TRUE(ImprimeRelatorio(rel, dir.filePath("vazio.pdf")));
    const QString texto = TextoPDF(dir.filePath("vazio.pdf"));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Balancete Contábil Mensal")));
    EXPECT_TRUE(texto.contains("Impresso em"));
}

TEST_F(RelatorioPDFTest, DetailTallerThanThePageGetsAPagePerRow) {
    // A detail band taller than a page: each of the two rows gets a page of its own, so the
    // extracted text has two form feeds, one per page.
    layout.garanteBanda(TTipoBanda::Detalhe).altura = 400;
    TRelatorio rel("RelBalancete", layout);
    rel.DataSet = &ds;
    ASSERT_TRUE(ImprimeParaArquivo(rel, "PDF", dir.filePath("alto.pdf")));
    EXPECT_EQ(TextoPDF(dir.filePath("alto.pdf")).count(QChar('\f')), 2);
}

TEST_F(RelatorioPDFTest, UnwritableFileIsReportedNotSilent) {
    TRelatorio rel("RelBalancete", layout);
    rel.DataSet = &ds;
    // The folder does not exist, so the write fails. The call returns false, one message names the
    // file, and DeviceType is left unchanged.
    EXPECT_FALSE(ImprimeParaArquivo(rel, "PDF", dir.filePath("nao/existe/x.pdf")));
    ASSERT_EQ(mensageiro.mostradas().size(), 1u);
    EXPECT_TRUE(mensageiro.textos().at(0).contains("x.pdf"));
    EXPECT_EQ(rel.DeviceType, kDispositivoTela);
}

TEST_F(RelatorioPDFTest, PrinterWithoutTheScreenIsReportedNotSilent) {
    TRelatorio rel("RelBalancete", layout);
    rel.DataSet = &ds;
    // The printer device with an empty destination and no program screen is refused with exactly
    // the message below, and no preview is opened either.
    rel.DeviceType = kDispositivoImpressora;
    EXPECT_FALSE(ImprimeRelatorio(rel, {}));
    ASSERT_EQ(mensageiro.mostradas().size(), 1u);
    EXPECT_EQ(
        mensageiro.textos().at(0),
        QString::fromUtf8("Não há impressora disponível para o relatório \"RelBalancete\" sem a tela do "
                          "programa."));
    EXPECT_EQ(tela.previas, 0);
}

// The error-log print keeps every character of a line longer than the page is wide, wrapped over the next
// lines, and numbers its pages "N de M".
TEST_F(RelatorioPDFTest, ErrorLogKeepsEveryCharacterOfALongLineAndCountsItsPages) {
    // Builds a 300-character line. A fixed prefix is followed by 8-character "ITEMnnn " pieces
    // until the length reaches at least 280.
    QString longa = QStringLiteral("ERRO: CONTA CORRENTE 111110100 SEM FONTE DE RECURSO - ");
    for (int i = 0; longa.size() < 280; ++i)
        longa += QStringLiteral("ITEM%1 ").arg(i, 3, 10, QLatin1Char('0'));
    // Pads with X so that "FIM" lands exactly on characters 298 to 300, making the end of the line
    // easy to find after wrapping.
    longa += QStringLiteral("X").repeated(300 - longa.size() - 3) + QStringLiteral("FIM");
    ASSERT_EQ(longa.size(), 300);
    const struct {
        const char* caso;
        int linhasCurtas;
        int paginas;
    } casos[] = {{"one page", 0, 1}, {"three pages", 160, 3}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TClientDataSet linhas;
        linhas.defineCampo("LINHA", TTipoCampo::Texto);
        linhas.createDataSet();
        // The <= gives linhasCurtas + 1 rows, the first one being the long line.
        for (int i = 0; i <= c.linhasCurtas; ++i) {
            linhas.append();
            linhas.setFieldValue("LINHA", i == 0 ? longa : QStringLiteral("LINHA CURTA %1").arg(i));
            linhas.post();
        }
        TRelatorio rel("relatorio_erros",
                       LayoutListaErros("PREFEITURA", "98.765.432/0001-98", "RUA UM, 10", "MARÇO"));
        rel.DataSet = &linhas;
        const QString pdf = dir.filePath(QStringLiteral("erros%1.pdf").arg(c.paginas));
        ASSERT_TRUE(ImprimeParaArquivo(rel, "PDF", pdf));
        const QString texto = TextoPDF(pdf);
        QString corrido = texto;
        // Whitespace is removed from both the page text and the expected line, so wherever the
        // wrap fell, every character must still appear in order.
        corrido.remove(QRegularExpression(QStringLiteral("\\s")));
        EXPECT_TRUE(corrido.contains(QString(longa).remove(' '))) << texto.toStdString();
        // pdftotext-style output ends each page with a form feed, so the count equals the number
        // of pages.
        EXPECT_EQ(texto.count(QChar('\f')), c.paginas);
        for (int p = 1; p <= c.paginas; ++p)
            EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de %2").arg(p).arg(c.paginas)))
                << p << "\n"
                << texto.toStdString();
    }
}

// The data preview of every kind of document, over two pages: the column titles in their own accents on
// every page, the title over the file's line, the nature apart from the balance before it, long data
// wrapped whole inside its column and nothing drawn over anything else.
TEST_F(RelatorioPDFTest, DocumentDataPreviewsReadWholeAndApart) {
    // A data value of 17 + 14 × 20 + 11 = 308 characters, far wider than its column, so it must
    // wrap.
    const QString longo = QStringLiteral("CodigoOrgao=0001 ") +
                          QStringLiteral("CodigoFonte=1500000 ").repeated(14) + QStringLiteral("FIMDOSDADOS");
    TClientDataSet qrb;
    PreparaQrb(qrb);
    // 90 rows, so every document kind runs to at least two pages (checked below).
    for (int i = 0; i < 90; ++i) {
        qrb.append();
        qrb.setFieldValue("TAG", QStringLiteral("ContaCorrenteFonteRecurso"));
        qrb.setFieldValue("CAMPOS", i == 0 ? longo : QStringLiteral("CodigoFonte=%1").arg(1500000 + i));
        qrb.setFieldValue("CONTA", QStringLiteral("821110101"));
        qrb.setFieldValue("ENTIDADE", QStringLiteral("0001"));
        qrb.setFieldValue("CORRENTE", i);
        qrb.setFieldValue("SALDOINICIAL", 1234567.89);
        qrb.setFieldValue("NATINICIAL", QStringLiteral("D"));
        qrb.setFieldValue("DEBIT", 98765.43);
        qrb.setFieldValue("CREDI", 12.5);
        qrb.setFieldValue("SALDOATUAL", 1333320.82);
        qrb.setFieldValue("NATFINAL", QStringLiteral("C"));
        qrb.post();
    }
    const QString arquivo = QStringLiteral("exercicio/ZELTRA_LOA_INICIAL_2023_A_CONTAS.XML");
    const struct {
        const char* caso;
        TRelatorioXML tipo;
        QStringList colunas;
    } casos[] = {
        {"registers", TRelatorioXML::CADASTROS, {"Cadastro", "Dados"}},
        {"current accounts by account",
         TRelatorioXML::RELATORIO_CONTA,
         {"Conta", "Tipo", "Corrente", "Inicial", "Nat.", "Débito", "Crédito", "Atual"}},
        {"current accounts by kind",
         TRelatorioXML::RELATORIO_TAG,
         {"Tipo", "Corrente", "Conta", "Inicial", "Nat.", "Débito", "Crédito", "Atual"}},
        {"trial balance",
         TRelatorioXML::CONTA_CONTABIL,
         {"Conta", "Entidade", "Inicial", "Nat.", "Débito", "Crédito", "Atual"}},
        {"planning", TRelatorioXML::PLANEJAMENTO, {"Cadastro", "Dados"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // RelatorioXML builds the whole report, layout included, for the kind and file name. The
        // planning kind is taken from the same file name.
        TRelatorio rel = RelatorioXML(c.tipo, arquivo, TipoPlanejamentoXML(arquivo));
        rel.DataSet = &qrb;
        // Each kind's PDF is named after the enum's integer value. The last check rebuilds the
        // planning name the same way.
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(int(c.tipo)));
        ASSERT_TRUE(ImprimeParaArquivo(rel, "PDF", pdf));
        const std::vector<TPaginaPDF> paginas = PaginasPDF(pdf);
        ASSERT_GE(paginas.size(), 2u);
        // ProblemasDeDesenho returns an empty string when no item crosses another or the margins.
        // Otherwise its text is the failure message.
        EXPECT_EQ(ProblemasDeDesenho(paginas, rel.Layout.margem), "");
        const QString texto = TextoPorPosicao(paginas);
        // A Ã character appears when UTF-8 accents, as in "Débito", are decoded as Latin-1.
        EXPECT_FALSE(texto.contains(QChar(0xC3))) << "text read as Latin-1";
        for (const TPaginaPDF& pg : paginas)
            for (const QString& coluna : c.colunas) {
                // Each column title must show as a whole word on every page, so the header band
                // repeats after each break.
                bool achou = false;
                for (const TPalavraPDF& w : pg.palavras)
                    achou = achou || w.texto == coluna;
                // The pointer difference from paginas.data() plus one gives the page number for
                // the message.
                EXPECT_TRUE(achou) << coluna.toStdString() << " on page " << &pg - paginas.data() + 1;
            }
        const TPalavraPDF arquivoPalavra = PalavraPDF(paginas, "Arquivo:");
        // Finds the title by its first word, since the page splits the title into separate words.
        const TPalavraPDF tituloPalavra = PalavraPDF(paginas, rel.TituloPDF.split(' ').first());
        ASSERT_FALSE(arquivoPalavra.caixa.isEmpty());
        ASSERT_FALSE(tituloPalavra.caixa.isEmpty());
        // The title's box must end, vertically, no later than the "Arquivo:" box begins, so the
        // two lines never overlap.
        EXPECT_LE(tituloPalavra.caixa.bottom(), arquivoPalavra.caixa.top());
        EXPECT_TRUE(texto.contains(arquivo)) << texto.toStdString();
        if (c.colunas.contains("Nat.")) {
            const TPalavraPDF inicial = PalavraPDF(paginas, "Inicial");
            const TPalavraPDF natureza = PalavraPDF(paginas, "Nat.");
            // The gap between the right edge of "Inicial" and the left edge of "Nat.", converted
            // from points to millimetres, must be at least 2.
            EXPECT_GE(PontosParaMm(natureza.caixa.left() - inicial.caixa.right()), 2);
        }
        if (c.tipo == TRelatorioXML::CADASTROS || c.tipo == TRelatorioXML::PLANEJAMENTO) {
            // ColunaPDF maps the layout's CAMPOS column to a page rectangle. Reading only inside
            // it proves the wrapped value stayed within its column.
            const QRectF dados = ColunaPDF(rel.Layout, "CAMPOS");
            ASSERT_FALSE(dados.isEmpty());
            QString corrido = TextoPorPosicao(paginas, dados);
            corrido.remove(QRegularExpression(QStringLiteral("\\s")));
            EXPECT_TRUE(corrido.contains(QString(longo).remove(' '))) << texto.toStdString();
        }
    }
    // Only the planning report must show "LOA INICIAL", which comes from the file name passed to
    // RelatorioXML.
    EXPECT_TRUE(TextoPDF(dir.filePath(QStringLiteral("%1.pdf").arg(int(TRelatorioXML::PLANEJAMENTO))))
                    .contains("LOA INICIAL"));
}

// A record kind wider than its column breaks between the words it is made of, never inside one; a name
// that fits stays on one line.
TEST_F(RelatorioPDFTest, KindNamesBreakBetweenTheirWords) {
    // Three long CamelCase kinds that cannot fit the column, and one short one, "Empenho", that
    // can.
    const QStringList tipos = {"AlteracaoDotacaoOrcamentaria", "CronogramaTransferenciasPrevidenciarias",
                               "ContrapartidaVariacoesPatrimoniais", "Empenho"};
    TClientDataSet qrb;
    PreparaQrb(qrb);
    for (const QString& tipo : tipos) {
        qrb.append();
        qrb.setFieldValue("TAG", tipo);
        qrb.setFieldValue("CAMPOS", QStringLiteral("CodigoFonte=1500000"));
        qrb.setFieldValue("CONTA", QStringLiteral("821110101"));
        qrb.post();
    }
    TRelatorio rel = RelatorioXML(TRelatorioXML::RELATORIO_TAG, QStringLiteral("contas.xml"));
    rel.DataSet = &qrb;
    const QString pdf = dir.filePath(QStringLiteral("tipos.pdf"));
    ASSERT_TRUE(ImprimeParaArquivo(rel, "PDF", pdf));
    const std::vector<TPaginaPDF> paginas = PaginasPDF(pdf);
    // Four rows fit on one page, so all the pieces are on paginas[0].
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_EQ(ProblemasDeDesenho(paginas, rel.Layout.margem), "");
    // The words of the kind's column under its title, top to bottom.
    const QRectF faixa = ColunaPDF(rel.Layout, QStringLiteral("TAG"));
    ASSERT_FALSE(faixa.isEmpty()) << "the kind's column";
    const double fimColuna = faixa.right();
    double topo = -1;
    // Keeps the bottom of the "Tipo" title in that column. Only the words below it are data.
    for (const TPalavraPDF& w : paginas[0].palavras)
        if (w.texto == QLatin1String("Tipo") && w.caixa.left() < fimColuna)
            topo = w.caixa.bottom();
    ASSERT_GT(topo, 0) << "the column's title";
    std::vector<TPalavraPDF> coluna;
    // Collects the column's words below the title and orders them top to bottom. Each line is
    // expected to hold one piece.
    for (const TPalavraPDF& w : paginas[0].palavras)
        if (w.caixa.left() < fimColuna && w.caixa.top() > topo)
            coluna.push_back(w);
    std::sort(coluna.begin(), coluna.end(),
              [](const TPalavraPDF& a, const TPalavraPDF& b) { return a.caixa.top() < b.caixa.top(); });
    QStringList lidos;
    QString atual;
    // Pieces are joined until they spell one of the names. Each piece must start with a capital
    // letter, which holds only if breaks fall between the CamelCase words.
    for (const TPalavraPDF& w : coluna) {
        EXPECT_TRUE(w.texto.at(0).isUpper()) << "a piece begins a word: " << w.texto.toStdString();
        atual += w.texto;
        if (tipos.contains(atual)) {
            lidos << atual;
            atual.clear();
        }
    }
    EXPECT_EQ(lidos, tipos);
    EXPECT_EQ(atual, "");
    // More pieces than names shows that at least one long name was broken. "Empenho" matching on
    // its own shows that a name that fits is not.
    EXPECT_GT(coluna.size(), size_t(tipos.size())) << "the long names take more than a line";
}

// The error log's header on every page: the client's name, tax number and address whole, each apart from
// the others, the title, the reference month, nothing over anything else.
TEST_F(RelatorioPDFTest, ErrorLogHeaderOnEveryPageWholeAndApart) {
    // A long address with accents that must still appear whole, on one line, on each page.
    const QString endereco =
        QString::fromUtf8("AVENIDA DOUTOR JOSÉ BONIFÁCIO DE ANDRADA, 1234 - CENTRO - VALE SERENO/SP");
    // Once with a reference month and once with none. With none, the month line must be missing
    // from every page.
    for (const QString& referencia : {QString::fromUtf8("MARÇO/2024"), QString()}) {
        SCOPED_TRACE(referencia.toStdString());
        TClientDataSet linhas;
        linhas.defineCampo("LINHA", TTipoCampo::Texto);
        linhas.createDataSet();
        // 150 lines, enough to need at least two pages.
        for (int i = 0; i < 150; ++i) {
            linhas.append();
            linhas.setFieldValue("LINHA", QStringLiteral("ERRO %1: FONTE DE RECURSO INVÁLIDA").arg(i));
            linhas.post();
        }
        TRelatorio rel("relatorio_erros",
                       LayoutListaErros(QStringLiteral("PREFEITURA MUNICIPAL DE VALE SERENO"),
                                        "98.765.432/0001-98", endereco, referencia));
        rel.DataSet = &linhas;
        const QString pdf = dir.filePath("cabecalho.pdf");
        ASSERT_TRUE(ImprimeParaArquivo(rel, "PDF", pdf));
        const std::vector<TPaginaPDF> paginas = PaginasPDF(pdf);
        ASSERT_GE(paginas.size(), 2u);
        EXPECT_EQ(ProblemasDeDesenho(paginas, rel.Layout.margem), "");
        // Splitting on form feeds gives one text per page. The count check makes sure no page goes
        // unchecked.
        const QStringList textoPaginas = TextoPorPosicao(paginas).split(QChar('\f'), Qt::SkipEmptyParts);
        ASSERT_EQ(textoPaginas.size(), qsizetype(paginas.size()));
        for (const QString& t : textoPaginas) {
            EXPECT_TRUE(t.contains("PREFEITURA MUNICIPAL DE VALE SERENO")) << t.toStdString();
            EXPECT_TRUE(t.contains("98.765.432/0001-98")) << t.toStdString();
            EXPECT_TRUE(t.contains(endereco)) << t.toStdString();
            EXPECT_TRUE(
                t.contains(QString::fromUtf8("RELATÓRIOS DE ERROS BÁSICOS PARA GERAÇÃO DOS ARQUIVOS ZELTRA")))
                << t.toStdString();
            // The month line must be present exactly when a reference was given.
            EXPECT_EQ(t.contains(QString::fromUtf8("MÊS DE REFERÊNCIA: MARÇO/2024")), !referencia.isEmpty())
                << t.toStdString();
        }
    }
}

} // namespace
