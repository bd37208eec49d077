#include "components/TLayoutRelatorio.h"
#include "components/TLayoutGrade.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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

TEST(TLayoutRelatorioTest, TextRoundTripKeepsEveryProperty) {
    const TLayoutRelatorio l = exemplo();
    EXPECT_EQ(TLayoutRelatorio::deserializa(l.serializa()), l);
}

TEST(TLayoutRelatorioTest, FileRoundTripAcceptsBothExtensions) {
    QTemporaryDir dir;
    const TLayoutRelatorio l = exemplo();
    l.salvaArquivo(dir.filePath("BALANCETE.RTM"));
    EXPECT_EQ(TLayoutRelatorio::carregaArquivo(dir.filePath("BALANCETE.RTM")), l);
    QFile::copy(dir.filePath("BALANCETE.RTM"), dir.filePath("BALANCETE.EMP"));
    EXPECT_EQ(TLayoutRelatorio::carregaArquivo(dir.filePath("BALANCETE.EMP")), l);
}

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
        FAIL();
    } catch (const TErroLayout& e) {
        EXPECT_TRUE(e.mensagem().contains("/nao/existe/X.RTM"));
    }
}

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

TEST(TLayoutGradeTest, ListingFollowsVisibleColumnsAndFitsThePage) {
    std::vector<TColunaGrade> colunas;
    for (int i = 0; i < 30; ++i)
        colunas.push_back({QString("C%1").arg(i), {}, 100, i % 3 != 0});
    const TLayoutRelatorio l = MontaLayoutListagem(colunas, 8, QString::fromUtf8("Relação"));
    ASSERT_NE(l.banda(TTipoBanda::Detalhe), nullptr);
    const auto& det = l.banda(TTipoBanda::Detalhe)->itens;
    EXPECT_EQ(det.size(), 20u);
    EXPECT_EQ(det.front().campo, "C1");
    EXPECT_TRUE(l.paisagem);
    EXPECT_LE(det.back().esquerda + det.back().largura, 297 - 2 * l.margem + 0.01);
    EXPECT_EQ(l.banda(TTipoBanda::Titulo)->itens.at(0).texto, QString::fromUtf8("Relação"));
    EXPECT_EQ(MontaLayoutListagem(colunas, 8, {}).banda(TTipoBanda::Titulo)->itens.size(), 0u);
}

} // namespace
