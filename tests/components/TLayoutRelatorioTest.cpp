/*
 * Exercises the report layout model through text and file round trips, refusal of unreadable input
 * with a TErroLayout that carries a message, the footer date stamp, and band addresses that stay
 * put while garanteBanda adds more bands. It also checks layouts built from that model elsewhere:
 * the XML reports' column layouts, listings that MontaLayoutListagem builds from grid columns, the
 * grid column file, and the error-log print. Every round trip is judged by operator== on whole
 * layouts, so a property left out of that comparison would pass these tests unchecked.
 */
#include "components/TLayoutRelatorio.h"
#include "components/ImprimeListaErros.h"
#include "components/RelatoriosXML.h"
#include "components/TLayoutGrade.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a small landscape layout with two bands. The title band has height 12 and holds one
// centred text with a set font. The detail band is created without an explicit height and holds
// one field item at left 120.5, so a fractional position must survive serialization exactly.
TLayoutRelatorio exemplo() {
    TLayoutRelatorio l;
    l.paisagem = true;
    TBandaLayout& t = l.garanteBanda(TTipoBanda::Titulo, 12);
    TItemLayout it;
    it.texto = QString::fromUtf8("Balancete Contábil");
    it.fonte = {"Courier", 14, true, true};
    it.alinhamento = TAlinhamento::Centro;
    t.itens.push_back(it);
    TItemLayout campo;
    campo.tipo = TTipoItem::Campo;
    campo.campo = "VALOR";
    campo.esquerda = 120.5;
    l.garanteBanda(TTipoBanda::Detalhe).itens.push_back(campo);
    return l;
}

// The same with what summary regions, memos, formats and images add.
TLayoutRelatorio exemploCompleto() {
    // Appends a summary band after the detail band with its name, visibility, shading and
    // sub-report set. It holds a memo with a fractional top and a format string, an image and a
    // line item, so the round trip covers each item type and band property set here.
    TLayoutRelatorio l = exemplo();
    TItemLayout memo;
    memo.nome = "ppMemo1";
    memo.topo = 2.5;
    memo.altura = 8;
    memo.estica = true;
    memo.visivel = false;
    // The format has two sections split by a semicolon, and the parentheses must come back
    // unchanged for the equality check to pass.
    memo.formato = "#,0.00;(#,0.00)";
    TItemLayout imagem;
    imagem.tipo = TTipoItem::Imagem;
    imagem.nome = "LOGO";
    TItemLayout regua;
    regua.tipo = TTipoItem::Linha;
    regua.largura = 197;
    TBandaLayout sumario;
    sumario.tipo = TTipoBanda::Sumario;
    sumario.nome = "PPREGIONTOTAL";
    sumario.visivel = false;
    sumario.sombreado = true;
    sumario.subRelatorio = "SubLegenda";
    sumario.itens = {memo, imagem, regua};
    l.bandas.push_back(sumario);
    return l;
}

TEST(TLayoutRelatorioTest, TextRoundTripKeepsEveryProperty) {
    const TLayoutRelatorio l = exemplo();
    // deserializa(serializa(x)) must equal x field by field, which catches a property that is
    // written but not read back, or one that is read but not written.
    EXPECT_EQ(TLayoutRelatorio::deserializa(l.serializa()), l);
    const TLayoutRelatorio completo = exemploCompleto();
    EXPECT_EQ(TLayoutRelatorio::deserializa(completo.serializa()), completo);
    // Only the absence of the estica key is checked: none of exemplo's items set the stretch flag,
    // and the unset flag must be left out of the text rather than written as false.
    EXPECT_FALSE(l.serializa().contains("\"estica\""))
        << "a layout without the new properties is written as before";
}

TEST(TLayoutRelatorioTest, FileRoundTripAcceptsBothExtensions) {
    QTemporaryDir dir;
    const TLayoutRelatorio l = exemplo();
    l.salvaArquivo(dir.filePath("BALANCETE.RTM"));
    EXPECT_EQ(TLayoutRelatorio::carregaArquivo(dir.filePath("BALANCETE.RTM")), l);
    // The same bytes saved under the .RTM name and copied to .EMP must load into the same layout,
    // so loading does not depend on the suffix.
    QFile::copy(dir.filePath("BALANCETE.RTM"), dir.filePath("BALANCETE.EMP"));
    EXPECT_EQ(TLayoutRelatorio::carregaArquivo(dir.filePath("BALANCETE.EMP")), l);
}

// Each case must make deserializa throw TErroLayout with a non-empty message, and a normal return
// fails with the case's label. The cases cover foreign binary data, text cut to its first 40
// bytes, well-formed JSON without the expected marker, an unknown band type, a negative height,
// and a version number above what the reader accepts.
TEST(TLayoutRelatorioTest, UnreadableLayoutsAreRefusedInPortuguese) {
    const struct {
        const char* nome;
        QByteArray dados;
    } casos[] = {
        {"binary of another program", QByteArray("\x00\x01TPF0\xff", 7)},
        {"truncated text", exemplo().serializa().left(40)},
        {"JSON of something else", R"({"colunas": []})"},
        {"unknown band", R"({"formato":"ZELTRA-LAYOUT","versao":1,"bandas":[{"tipo":"LATERAL"}]})"},
        {"negative height",
         R"({"formato":"ZELTRA-LAYOUT","versao":1,"bandas":[{"tipo":"DETALHE","altura":-3}]})"},
        {"newer version", R"({"formato":"ZELTRA-LAYOUT","versao":99,"bandas":[]})"},
    };
    for (const auto& c : casos) {
        try {
            TLayoutRelatorio::deserializa(c.dados);
            ADD_FAILURE() << c.nome;
        } catch (const TErroLayout& e) {
            EXPECT_FALSE(e.mensagem().isEmpty()) << c.nome;
        }
    }
}

TEST(TLayoutRelatorioTest, MissingFileNamesTheFile) {
    try {
        TLayoutRelatorio::carregaArquivo("/nao/existe/X.RTM");
        // FAIL() ends the test, so reaching it means carregaArquivo returned instead of throwing.
        FAIL();
    } catch (const TErroLayout& e) {
        // The message must carry the full path as given, not just the file name.
        EXPECT_TRUE(e.mensagem().contains("/nao/existe/X.RTM"));
    }
}

// exemplo has no footer, so the first carimbaDataHora call must create the footer band. The second
// call must not add another DataHora item, which leaves exactly one.
TEST(TLayoutRelatorioTest, DateStampGoesOnceIntoEveryFooter) {
    TLayoutRelatorio l = exemplo();
    l.carimbaDataHora();
    l.carimbaDataHora();
    ASSERT_NE(l.banda(TTipoBanda::Rodape), nullptr);
    int carimbos = 0;
    for (const TItemLayout& i : l.banda(TTipoBanda::Rodape)->itens)
        carimbos += i.tipo == TTipoItem::DataHora;
    EXPECT_EQ(carimbos, 1);
}

TEST(TLayoutRelatorioTest, BandsKeptWhileOthersAreAddedReadBackWhole) {
    // Every band is held from its creation to the end, while the later ones are added.
    TLayoutRelatorio l;
    // The types are listed in creation order, so l.bandas[n] must match tipos[n]. Each band's
    // height is 4 plus its enum value, which gives every band a distinct height to check.
    const TTipoBanda tipos[] = {TTipoBanda::Titulo, TTipoBanda::Cabecalho, TTipoBanda::Detalhe,
                                TTipoBanda::Rodape, TTipoBanda::Sumario};
    std::vector<TBandaLayout*> seguras;
    for (const TTipoBanda tipo : tipos) {
        // The address returned by garanteBanda is used after later bands are added. If the
        // container moved its elements, these pointers would no longer match the bands, and the
        // address comparison below detects that.
        seguras.push_back(&l.garanteBanda(tipo, 4 + int(tipo)));
        // After each new band, every band created so far gets one more item. The first band ends
        // with 5 items and the last with 1, and each item's text is the band name followed by its
        // index.
        for (TBandaLayout* b : seguras) {
            TItemLayout i;
            i.texto = NomeBanda(b->tipo) + QString::number(b->itens.size());
            b->itens.push_back(i);
        }
    }
    ASSERT_EQ(l.bandas.size(), 5u);
    for (size_t n = 0; n < l.bandas.size(); ++n) {
        const TBandaLayout& b = l.bandas[n];
        EXPECT_EQ(&b, seguras[n]) << "a band moved when another was added";
        EXPECT_EQ(b.tipo, tipos[n]);
        EXPECT_EQ(b.altura, 4 + int(tipos[n]));
        // Band n was present for 5 - n of the five rounds, one item per round.
        ASSERT_EQ(b.itens.size(), 5 - n) << NomeBanda(b.tipo).toStdString();
        for (size_t i = 0; i < b.itens.size(); ++i)
            EXPECT_EQ(b.itens[i].texto, NomeBanda(b.tipo) + QString::number(i));
    }
    // Asking again for an existing type returns the existing band and ignores the height of 99, as
    // the unchanged height on the next line shows.
    EXPECT_EQ(&l.garanteBanda(TTipoBanda::Detalhe, 99), seguras[2]) << "an existing band is not added twice";
    EXPECT_EQ(l.bandas[2].altura, 4 + int(TTipoBanda::Detalhe));
}

// RelatorioXML builds a layout for each report kind from a file name and a second text, and each
// case gives the expected PDF title and number of data columns. The header's first colunas items
// are the column titles and must line up with the detail items in left position and width. Each
// detail column must end within 297 less twice the margin.
TEST(RelatoriosXMLTest, EveryColumnKeepsItsTitleOverItsField) {
    const struct {
        TRelatorioXML tipo;
        const char* titulo;
        size_t colunas;
    } casos[] = {
        {TRelatorioXML::CADASTROS, "Cadastros Contábeis", 2},
        {TRelatorioXML::RELATORIO_CONTA, "Contas Correntes por Conta", 9},
        {TRelatorioXML::RELATORIO_TAG, "Contas Correntes por Tipo", 9},
        {TRelatorioXML::CONTA_CONTABIL, "Balancete Contábil", 8},
        {TRelatorioXML::PLANEJAMENTO, "Peças de Planejamento", 2},
    };
    for (const auto& c : casos) {
        TRelatorio r = RelatorioXML(c.tipo, "ARQ.XML", "LOA ATUAL");
        const TLayoutRelatorio& l = r.Layout;
        const TBandaLayout* cab = l.banda(TTipoBanda::Cabecalho);
        const TBandaLayout* det = l.banda(TTipoBanda::Detalhe);
        const TBandaLayout* rod = l.banda(TTipoBanda::Rodape);
        ASSERT_TRUE(cab && det && rod) << c.titulo;
        EXPECT_EQ(r.TituloPDF, QString::fromUtf8(c.titulo));
        ASSERT_TRUE(r.Layout.item("PPXML"));
        EXPECT_EQ(r.Layout.item("PPXML")->texto, "Arquivo: ARQ.XML");
        // A PPTIPO item exists exactly for the planning report and for no other kind.
        EXPECT_EQ(r.Layout.item("PPTIPO") != nullptr, c.tipo == TRelatorioXML::PLANEJAMENTO) << c.titulo;
        ASSERT_EQ(det->itens.size(), c.colunas) << c.titulo;
        // The header must hold more than the column titles, and those titles must be its first
        // colunas items.
        ASSERT_GT(cab->itens.size(), c.colunas) << c.titulo;
        for (size_t i = 0; i < c.colunas; ++i) {
            EXPECT_FALSE(cab->itens[i].texto.isEmpty()) << c.titulo << " column " << i;
            EXPECT_FALSE(det->itens[i].campo.isEmpty()) << c.titulo << " column " << i;
            EXPECT_EQ(cab->itens[i].esquerda, det->itens[i].esquerda) << c.titulo << " column " << i;
            EXPECT_EQ(cab->itens[i].largura, det->itens[i].largura) << c.titulo << " column " << i;
            EXPECT_LE(det->itens[i].esquerda + det->itens[i].largura, 297 - 2 * l.margem) << c.titulo;
        }
        // The footer holds nothing but a page-number item.
        ASSERT_EQ(rod->itens.size(), 1u);
        EXPECT_EQ(rod->itens[0].tipo, TTipoItem::Pagina);
    }
}

// Column settings saved by TLayoutGrade must reload equal. A file holding text in another format
// must throw TErroLayout rather than load.
TEST(TLayoutGradeTest, FileRoundTripAndCorruptFile) {
    QTemporaryDir dir;
    TLayoutGrade g;
    g.colunas = {{"NUMLIC", "Licitação", 80, true}, {"VALOR", "Valor", 120, false}};
    g.salva(dir.filePath("FrmXGrid1.grd"));
    EXPECT_EQ(TLayoutGrade::carrega(dir.filePath("FrmXGrid1.grd")), g);

    QFile f(dir.filePath("ruim.grd"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("object TDBGrid");
    f.close();
    EXPECT_THROW(TLayoutGrade::carrega(dir.filePath("ruim.grd")), TErroLayout);
}

// Thirty columns of width 100, with each index divisible by 3 hidden through the last initializer,
// leave 20 visible ones: C1, C2, C4, C5 and so on. Their nominal total of 2000 cannot fit, so
// MontaLayoutListagem must narrow them while keeping them at least 0.5 apart and inside the page.
TEST(TLayoutGradeTest, ListingFollowsVisibleColumnsAndFitsThePage) {
    std::vector<TColunaGrade> colunas;
    for (int i = 0; i < 30; ++i)
        colunas.push_back({QString("C%1").arg(i), {}, 100, i % 3 != 0});
    const TLayoutRelatorio l = MontaLayoutListagem(colunas, 8, QString::fromUtf8("Relação"));
    ASSERT_NE(l.banda(TTipoBanda::Detalhe), nullptr);
    const auto& det = l.banda(TTipoBanda::Detalhe)->itens;
    EXPECT_EQ(det.size(), 20u);
    EXPECT_EQ(det.front().campo, "C1");
    const auto& cab = l.banda(TTipoBanda::Cabecalho)->itens;
    // The header holds the title item first and then one title per column. With an empty title, as
    // in the last line of the test, it holds only the column titles.
    ASSERT_EQ(cab.size(), det.size() + 1);
    EXPECT_EQ(cab.front().texto, QString::fromUtf8("Relação")) << "the title over the columns' titles";
    for (size_t i = 0; i < det.size(); ++i) {
        // These columns have empty titles, so each header item falls back to the field name.
        EXPECT_EQ(cab[i + 1].texto, det[i].campo) << "a column without a title shows its field's name";
        // Column titles must start at or below the bottom of the title item.
        EXPECT_GE(cab[i + 1].topo, cab.front().altura);
        if (i > 0) {
            EXPECT_GE(det[i].esquerda, det[i - 1].esquerda + det[i - 1].largura + 0.5) << "columns apart";
        }
    }
    EXPECT_TRUE(l.paisagem);
    // The 0.01 allows for rounding in the computed column positions.
    EXPECT_LE(det.back().esquerda + det.back().largura, 297 - 2 * l.margem + 0.01);
    EXPECT_EQ(MontaLayoutListagem(colunas, 8, {}).banda(TTipoBanda::Cabecalho)->itens.size(), det.size());
}

// The error-log print: on every page name, tax number and address as three items and the title over a
// rule; wrapping log lines, a rule over the page number.
TEST(LayoutListaErrosTest, HeaderItemsRulesAndWrappingLines) {
    const TLayoutRelatorio l = LayoutListaErros("PREFEITURA", "98.765.432/0001-98", "RUA UM, 10", "JANEIRO");
    // Lists a band's item texts in order and writes line items as "<regua>", so rules keep their
    // place in the comparison.
    const auto textos = [&](TTipoBanda tipo) {
        QStringList r;
        for (const TItemLayout& i : l.banda(tipo)->itens)
            r << (i.tipo == TTipoItem::Linha ? QStringLiteral("<regua>") : i.texto);
        return r;
    };
    // All heading items go into the header band, and no title band is created.
    EXPECT_EQ(l.banda(TTipoBanda::Titulo), nullptr);
    EXPECT_EQ(textos(TTipoBanda::Cabecalho),
              (QStringList{"PREFEITURA", "98.765.432/0001-98", "RUA UM, 10",
                           QString::fromUtf8("RELATÓRIOS DE ERROS BÁSICOS PARA GERAÇÃO DOS ARQUIVOS ZELTRA"),
                           QString::fromUtf8("MÊS DE REFERÊNCIA: JANEIRO"), "<regua>"}));
    // The page-number item has empty text, so it shows as an empty string after the rule.
    EXPECT_EQ(textos(TTipoBanda::Rodape), (QStringList{"<regua>", ""}));
    EXPECT_EQ(l.banda(TTipoBanda::Rodape)->itens.back().tipo, TTipoItem::Pagina);
    ASSERT_EQ(l.banda(TTipoBanda::Detalhe)->itens.size(), 1u);
    // The single detail item is stretchable, so a long log line can grow its band.
    EXPECT_TRUE(l.banda(TTipoBanda::Detalhe)->itens.front().estica);
}

} // namespace
