/*
 * Builds the design-time layouts of the trial-balance printouts as plain TLayoutRelatorio values:
 * bands of positioned items, with coordinates in the layout's own units. The anonymous-namespace
 * helpers do the repetitive work. Item is a chainable builder over one TItemLayout that converts
 * to it implicitly, and Banda wraps a list of items into a band. BlocoCliente, Pagina,
 * Assinaturas, Rodape and Cabeca build the client block, page number, signature row, footer and
 * column headings that several layouts share. Each Layout function pushes its header band first
 * and its footer band last, and many items carry a name with empty text.
 */
#include "monthly/TRelatoriosBalancete.h"
#include <QStringList>

namespace {

// These are number patterns in the two-section positive;negative form: kMoeda puts negatives in
// parentheses, kMoedaSinal gives them a leading minus, and kMoedaSemSinal prints both sections
// alike, with no sign.
const QString kMoeda = QStringLiteral("#,0.00;(#,0.00)");
const QString kMoedaSinal = QStringLiteral("#,0.00;-#,0.00");
const QString kMoedaSemSinal = QStringLiteral("#,0.00;#,0.00");

// Each setter changes the wrapped TItemLayout and returns *this, so calls chain. The conversion
// operator lets a brace list of Items fill a std::vector<TItemLayout>, and members left unset keep
// TItemLayout's defaults.
struct Item {
    TItemLayout i;
    explicit Item(const QString& texto, double esquerda, double largura) {
        i.texto = texto;
        i.esquerda = esquerda;
        i.largura = largura;
    }
    // Builds a data-bound item: its text is empty, its type is switched to Campo, and c names the
    // dataset field it shows.
    static Item campo(const QString& c, double esquerda, double largura) {
        Item r({}, esquerda, largura);
        r.i.tipo = TTipoItem::Campo;
        r.i.campo = c;
        return r;
    }
    Item& nome(const QString& n) {
        i.nome = n;
        return *this;
    }
    // Leaving out a sets altura to 0 instead of keeping the old height, as happens with
    // Assinaturas' topo(6).
    Item& topo(double t, double a = 0) {
        i.topo = t;
        i.altura = a;
        return *this;
    }
    Item& fonte(double tamanho, bool negrito = false, bool italico = false) {
        i.fonte.tamanho = tamanho;
        i.fonte.negrito = negrito;
        i.fonte.italico = italico;
        return *this;
    }
    Item& direita() {
        i.alinhamento = TAlinhamento::Direita;
        return *this;
    }
    Item& centro() {
        i.alinhamento = TAlinhamento::Centro;
        return *this;
    }
    Item& formato(const QString& f) {
        i.formato = f;
        return *this;
    }
    Item& estica() {
        i.estica = true;
        return *this;
    }
    Item& oculto() {
        i.visivel = false;
        return *this;
    }
    // Returns a copy, so setter calls made on the Item afterwards do not reach a layout that was
    // already pushed.
    operator TItemLayout() const { return i; }
};

TBandaLayout Banda(TTipoBanda tipo, double altura, std::vector<TItemLayout> itens, const QString& nome = {}) {
    TBandaLayout b;
    b.tipo = tipo;
    b.altura = altura;
    b.itens = std::move(itens);
    b.nome = nome;
    return b;
}

// Builds a page number 30 wide and right-aligned at the top, so its right edge sits at esquerda +
// 30. Pagina(160) ends at 190, the portrait width, and Pagina(w - 30) ends at 277 in landscape.
TItemLayout Pagina(double esquerda) {
    TItemLayout p = Item({}, esquerda, 30).topo(0, 4).fonte(7).direita();
    p.tipo = TTipoItem::Pagina;
    return p;
}

// The client block of every header: logo, name, address, tax number and exercise.
std::vector<TItemLayout> BlocoCliente(double largura) {
    // The logo takes 0..16, and the text lines start at 18 with width largura - 58, so they end at
    // largura - 40. At 190 they span 18..150, which leaves 150..190 for the page number and ppUF.
    // The tops 0, 5, 9 and 13 stack a 5-high name over three 4-high lines, so the block ends at
    // 17.
    TItemLayout logo = Item({}, 0, 16).nome("LOGO").topo(0, 16);
    logo.tipo = TTipoItem::Imagem;
    return {logo, Item({}, 18, largura - 58).nome("ppCLNT1").topo(0, 5).fonte(10, true),
            Item({}, 18, largura - 58).nome("ppENDERE").topo(5, 4).fonte(7),
            Item({}, 18, largura - 58).nome("ppCGC").topo(9, 4).fonte(7),
            Item({}, 18, largura - 58).nome("ppExercicio").topo(13, 4).fonte(7)};
}

// The footer band is 5 high and holds one date-and-time item, 70 wide at font size 6, with the
// text "Impresso em " in front.
TBandaLayout Rodape() {
    TItemLayout carimbo;
    carimbo.tipo = TTipoItem::DataHora;
    carimbo.texto = QStringLiteral("Impresso em ");
    carimbo.largura = 70;
    carimbo.fonte.tamanho = 6;
    return Banda(TTipoBanda::Rodape, 5, {carimbo});
}

// Three signatures side by side, each a region the printout shows or hides.
TBandaLayout Assinaturas(double largura, const QString& sufixo) {
    // Each third is w wide, and its item is inset by 4 on both sides. At 190, w is about 63.3, so
    // the items start at 4, 67.3 and 130.7 and are 55.3 wide. The sufixo keeps the names apart
    // between layouts, e.g. ppRegionESQANX7.
    const double w = largura / 3;
    const QStringList nomes = {"ppRegionESQ", "ppRegionCEN", "ppRegionDIR"};
    std::vector<TItemLayout> itens;
    for (int k = 0; k < 3; ++k)
        itens.push_back(
            Item({}, k * w + 4, w - 8).nome(nomes[k] + sufixo).topo(6).fonte(7).centro().estica().oculto());
    return Banda(TTipoBanda::Sumario, 22, itens, "Assinaturas");
}

// Makes a column heading: bold, font size 6 and 4 high, placed at the given top.
TItemLayout Cabeca(const QString& texto, double esquerda, double largura, double topo) {
    return Item(texto, esquerda, largura).topo(topo, 4).fonte(6, true);
}

} // namespace

// A portrait layout 190 wide inside a margin of 10. The header band is 46 high, which holds the
// headings at top 41 plus their height of 4.
TLayoutRelatorio LayoutBalancete() {
    TLayoutRelatorio l;
    l.margem = 10;
    std::vector<TItemLayout> cab = BlocoCliente(190);
    cab.push_back(Pagina(160));
    // The resolution line, the analytic title and the rule of 150 underscores, at tops 18 to 24,
    // start hidden. The title, unit and month follow from top 27, and every column heading shares
    // top 41. The SALDO ANTERIOR, DÉBITO and CRÉDITO headings use the detail fields' x and width
    // (96, 122 and 144, each 22 wide).
    const std::vector<TItemLayout> resto = {
        Item(QStringLiteral("Anexos - Resolução nº 1.605/2007"), 0, 190)
            .nome("ppresolucao")
            .topo(18, 4)
            .fonte(7, false, true)
            .oculto(),
        Item(QStringLiteral("DEMONSTRATIVO ANALÍTICO"), 0, 190)
            .nome("ppAnaliticoPI")
            .topo(22, 4)
            .fonte(9, true)
            .centro()
            .oculto(),
        Item(QString(150, '_'), 0, 190).nome("ppLinha").topo(24, 3).fonte(4).oculto(),
        Item(QStringLiteral("BALANCETE MENSAL"), 0, 190).nome("Tit2").topo(27, 5).fonte(11, true).centro(),
        Item({}, 0, 190).nome("PPUG").topo(32, 4).fonte(8).centro(),
        Item({}, 0, 190).nome("PPMES").topo(36, 4).fonte(9, true).centro(),
        Cabeca(QStringLiteral("C O N T A"), 0, 20, 41),
        Cabeca(QStringLiteral("E N T."), 20, 10, 41),
        Cabeca(QStringLiteral("T I T U L O S"), 31, 50, 41),
        Cabeca(QStringLiteral("GR/ISF"), 87, 9, 41),
        Item(QStringLiteral("SALDO ANTERIOR"), 96, 22).topo(41, 4).fonte(6, true).direita(),
        Item(QStringLiteral("DÉBITO"), 122, 22).topo(41, 4).fonte(6, true).direita(),
        Item(QStringLiteral("CRÉDITO"), 144, 22).topo(41, 4).fonte(6, true).direita(),
        Item(QStringLiteral("SALDO ATUAL"), 163, 22).topo(41, 4).fonte(6, true).direita(),
        Cabeca(QStringLiteral("D/C"), 186, 4, 41)};
    // Appends the headings after the client block and page number, which stay first in the band's
    // item list.
    cab.insert(cab.end(), resto.begin(), resto.end());
    l.bandas.push_back(Banda(TTipoBanda::Cabecalho, 46, cab));

    // Each account gets one line, 3.5 high at font size 6. Only TITCO stretches, and the four
    // amounts use kMoeda. BandaDetalheCorrente repeats the same amount columns (96, 122, 144 and
    // 164) for the PPSUBDETALHE sub-report.
    TBandaLayout detalhe = Banda(TTipoBanda::Detalhe, 3.5,
                                 {Item::campo("BALCO", 0, 20).nome("ppbalco").fonte(6),
                                  Item::campo("CC", 19, 6).nome("ppcc").fonte(6),
                                  Item::campo("UG", 25.5, 4).nome("PPENT").fonte(6).formato("##00"),
                                  Item::campo("TITCO", 31.75, 55).nome("pptit").fonte(6).estica(),
                                  Item::campo("GRUPO", 87, 4).fonte(6), Item::campo("ISF", 92, 4).fonte(6),
                                  Item::campo("SALDO_INICIAL", 96, 22).fonte(6).direita().formato(kMoeda),
                                  Item::campo("D_C", 118.5, 3).fonte(6),
                                  Item::campo("DEBIT", 122, 22).fonte(6).direita().formato(kMoeda),
                                  Item::campo("CREDI", 144, 22).fonte(6).direita().formato(kMoeda),
                                  Item::campo("SALDO_FINAL", 164, 22).fonte(6).direita().formato(kMoeda),
                                  Item::campo("D_C", 186.5, 3).fonte(6)});
    detalhe.subRelatorio = QStringLiteral("PPSUBDETALHE");
    l.bandas.push_back(detalhe);

    // The totals region is named PPREGIONTOTAL. Its label sits under the title column at 31.75,
    // and four named empty items take the detail band's amount columns.
    l.bandas.push_back(Banda(TTipoBanda::Sumario, 8,
                             {Item(QStringLiteral("TOTAIS:"), 31.75, 40).topo(2, 4).fonte(7, true),
                              Item({}, 96, 22).nome("ppTotalInicial").topo(2, 4).fonte(6, true).direita(),
                              Item({}, 122, 22).nome("ppTotalDebito").topo(2, 4).fonte(6, true).direita(),
                              Item({}, 144, 22).nome("ppTotalCredito").topo(2, 4).fonte(6, true).direita(),
                              Item({}, 164, 22).nome("ppTotalFinal").topo(2, 4).fonte(6, true).direita()},
                             "PPREGIONTOTAL"));
    // This band has no items of its own, only the SubLegenda sub-report. BandaTituloLegenda and
    // BandaLegenda build an entity-list title and a two-column code/name detail.
    TBandaLayout legenda = Banda(TTipoBanda::Sumario, 2, {}, "Legenda");
    legenda.subRelatorio = QStringLiteral("SubLegenda");
    l.bandas.push_back(legenda);
    // Holds two centred pairs of named lines at x 4 and x 100, each 85 wide. The whole band starts
    // hidden through its own visivel flag, not its items' flags.
    TBandaLayout pi = Banda(TTipoBanda::Sumario, 16,
                            {Item({}, 4, 85).nome("ppPREN").topo(6, 4).fonte(7).centro(),
                             Item({}, 4, 85).nome("ppPRE").topo(10, 4).fonte(7).centro(),
                             Item({}, 100, 85).nome("ppCONN").topo(6, 4).fonte(7).centro(),
                             Item({}, 100, 85).nome("ppCON").topo(10, 4).fonte(7).centro()},
                            "ppRegionPI");
    pi.visivel = false;
    l.bandas.push_back(pi);
    // Passes no suffix, so the signature regions keep the bare names ppRegionESQ, ppRegionCEN and
    // ppRegionDIR.
    l.bandas.push_back(Assinaturas(190, {}));
    l.bandas.push_back(Rodape());
    return l;
}

// The CORRENTE text runs 33..95, just left of the first amount column at 96. It is italic at font
// size 5.5, against 6 in the main detail.
TBandaLayout BandaDetalheCorrente() {
    return Banda(TTipoBanda::Detalhe, 3,
                 {Item::campo("CORRENTE", 33, 62).fonte(5.5, false, true).estica(),
                  Item::campo("SALDO_INICIAL", 96, 22).fonte(5.5).direita().formato(kMoeda),
                  Item::campo("DEBIT", 122, 22).fonte(5.5).direita().formato(kMoeda),
                  Item::campo("CREDI", 144, 22).fonte(5.5).direita().formato(kMoeda),
                  Item::campo("SALDO_FINAL", 164, 22).fonte(5.5).direita().formato(kMoeda)});
}

TBandaLayout BandaTituloLegenda() {
    return Banda(TTipoBanda::Titulo, 5,
                 {Item(QStringLiteral("* ENT. (Lista de Entidades)"), 0, 100).topo(1, 4).fonte(7, true)});
}

TBandaLayout BandaLegenda() {
    return Banda(TTipoBanda::Detalhe, 3.5,
                 {Item::campo("EMPRESA", 0, 10).fonte(6), Item::campo("NOME", 10, 120).fonte(6)});
}

// A landscape layout 277 wide. It skips BlocoCliente, builds its logo here, and stacks the fixed
// title lines every 4 from top 0 to 24.
TLayoutRelatorio LayoutAnexo7() {
    TLayoutRelatorio l;
    l.paisagem = true;
    l.margem = 10;
    const double w = 277;
    TItemLayout imagem = Item({}, 0, 16).nome("LOGO").topo(0, 16);
    imagem.tipo = TTipoItem::Imagem;
    std::vector<TItemLayout> cab = {
        imagem,
        Item(QStringLiteral("ESTADO DE PERNAMBUCO"), 0, w).topo(0, 4).fonte(8).centro(),
        Item(QStringLiteral("TRIBUNAL DE CONTAS"), 0, w).topo(4, 4).fonte(8, true).centro(),
        Item(QStringLiteral("RESOLUÇÃO TC Nº 147, DE 1º DE DEZEMBRO DE 2021"), 0, w)
            .nome("ppResolucaoPE")
            .topo(8, 4)
            .fonte(8, true)
            .centro(),
        Item(QStringLiteral("ANEXO TC-47"), 0, w).nome("ppAnexoTC").topo(12, 4).fonte(8).centro(),
        Item(QStringLiteral("ANEXO VII"), 0, w).topo(16, 4).fonte(8, true).centro(),
        Item(QStringLiteral("BALANCETE DE VERIFICAÇÃO ANUAL DE FINAL DE EXERCÍCIO"), 0, w)
            .topo(20, 4)
            .fonte(8, true)
            .centro(),
        Item(QStringLiteral("NOME DA ENTIDADE"), 0, w)
            .nome("NomeEntANX7")
            .topo(24, 4)
            .fonte(8, true)
            .centro(),
        Pagina(w - 30),
        Item(QStringLiteral("Conta Contábil (Classes 1 a 8)"), 0, 117).topo(30, 4).fonte(7, true).centro(),
        Item(QStringLiteral("Saldo inicial do exercício"), 117, 53).topo(30, 4).fonte(7, true).centro(),
        Item(QStringLiteral("Movimentação do exercício"), 170, 53).topo(30, 4).fonte(7, true).centro(),
        Item(QStringLiteral("Saldo final do exercício"), 223, 53).topo(30, 4).fonte(7, true).centro()};
    // Headings, detail and totals share this column grid, in which x[k + 1] = x[k] + lw[k], e.g.
    // 22 + 95 = 117. The six amounts are 26.5 wide, so each pair fills the 53-wide group heading
    // above it: 117..170, 170..223 and 223..276.
    const QStringList sub = {"Código", "Descrição", "Devedor", "Credor",
                             "Débito", "Crédito",   "Devedor", "Credor"};
    const double x[] = {0, 22, 117, 143.5, 170, 196.5, 223, 249.5};
    const double lw[] = {22, 95, 26.5, 26.5, 26.5, 26.5, 26.5, 26.5};
    for (int k = 0; k < 8; ++k)
        cab.push_back(Item(sub[k], x[k], lw[k]).topo(34, 4).fonte(7, true).centro());
    // The header is 39 high, since the sub-headings at top 34 end at 38.
    l.bandas.push_back(Banda(TTipoBanda::Cabecalho, 39, cab));
    const QStringList campos = {"BALCO", "TITCO", "SALDO_INICIAL_D", "SALDO_INICIAL_C",
                                "DEBIT", "CREDI", "SALDO_FINAL_D",   "SALDO_FINAL_C"};
    std::vector<TItemLayout> det;
    for (int k = 0; k < 8; ++k) {
        // The chain's result is copied into i, and the calls below change that copy, which is then
        // pushed. The code column is named ppbalco and the description stretches. Every amount
        // from k = 2 is right-aligned with kMoedaSemSinal.
        Item i = Item::campo(campos[k], x[k], lw[k]).fonte(6.5);
        if (k == 0)
            i.nome("ppbalco");
        else if (k == 1)
            i.nome("pptit").estica();
        else
            i.direita().formato(kMoedaSemSinal);
        det.push_back(i);
    }
    l.bandas.push_back(Banda(TTipoBanda::Detalhe, 3.5, det));
    // The TOTAL label spans the description column. Each amount item is named after the field
    // under it, e.g. ppTotalSALDO_INICIAL_D for k = 2.
    std::vector<TItemLayout> total = {Item(QStringLiteral("TOTAL"), 22, 90).topo(1, 4).fonte(7, true)};
    for (int k = 2; k < 8; ++k)
        total.push_back(
            Item({}, x[k], lw[k]).nome("ppTotal" + campos[k]).topo(1, 4).fonte(6.5, true).direita());
    l.bandas.push_back(Banda(TTipoBanda::Sumario, 6, total, "TOTAL"));
    l.bandas.push_back(Assinaturas(w, "ANX7"));
    l.bandas.push_back(Rodape());
    return l;
}

TLayoutRelatorio LayoutAnexo35() {
    TLayoutRelatorio l;
    l.paisagem = true;
    l.margem = 10;
    const double w = 277;
    std::vector<TItemLayout> cab = {
        Item(QStringLiteral(
                 "ANEXO 35 - Balancete de Verificação do Razão Analítico com Saldos Acumulados no Exercício"),
             0, w)
            .topo(0, 5)
            .fonte(10, true)
            .centro()};
    // i is a copy, so the shift of 6 applies only to what is pushed. The logo then spans 6..22,
    // and ppExercicio spans 19..23, just above the legal-basis line at 24.
    for (TItemLayout i : BlocoCliente(w)) {
        i.topo += 6;
        cab.push_back(i);
    }
    cab.push_back(Pagina(w - 30));
    cab.push_back(
        Item(QStringLiteral("LC nº 101/2000 Art. 50, I e TCE/MS, Resolução nº 54, de 14/12/2016."), 0, w)
            .topo(24, 4)
            .fonte(7)
            .centro());
    // Nine columns where x[k + 1] = x[k] + lw[k]: number 0..10, code 10..35, description 35..127,
    // then six 25-wide amounts up to 277. Each 50-wide group heading at 127, 177 and 227 covers
    // one Devedor/Credor pair.
    const double x[] = {0, 10, 35, 127, 152, 177, 202, 227, 252};
    const double lw[] = {10, 25, 92, 25, 25, 25, 25, 25, 25};
    cab.push_back(Item(QStringLiteral("Saldo Anterior"), 127, 50).topo(29, 4).fonte(7, true).centro());
    cab.push_back(Item(QStringLiteral("Movimentação"), 177, 50).topo(29, 4).fonte(7, true).centro());
    cab.push_back(Item(QStringLiteral("Saldo Atual"), 227, 50).topo(29, 4).fonte(7, true).centro());
    const QStringList cabecas = {"Nr.",     "Código", "Descrição", "Devedor", "Credor",
                                 "Devedor", "Credor", "Devedor",   "Credor"};
    for (int k = 0; k < 9; ++k)
        cab.push_back(Item(cabecas[k], x[k], lw[k]).topo(33, 4).fonte(7, true).centro());
    l.bandas.push_back(Banda(TTipoBanda::Cabecalho, 38, cab));
    const QStringList campos = {"LINHA_NUMERO",
                                "LINHA_CODIGO",
                                "LINHA_DESCRICAO",
                                "LINHA_SALDO_ANTERIOR_DEVEDOR",
                                "LINHA_SALDO_ANTERIOR_CREDOR",
                                "LINHA_MOVIMENTO_DEVEDOR",
                                "LINHA_MOVIMENTO_CREDOR",
                                "LINHA_SALDO_FINAL_DEVEDOR",
                                "LINHA_SALDO_FINAL_CREDOR"};
    std::vector<TItemLayout> det;
    // The number stays left-aligned, the code is centred and the description stretches. The
    // amounts (k > 2) use kMoedaSinal, so negatives get a minus.
    for (int k = 0; k < 9; ++k) {
        Item i = Item::campo(campos[k], x[k], lw[k]).fonte(6.5);
        if (k == 1)
            i.centro();
        else if (k == 2)
            i.estica();
        else if (k > 2)
            i.direita().formato(kMoedaSinal);
        det.push_back(i);
    }
    l.bandas.push_back(Banda(TTipoBanda::Detalhe, 3.5, det));
    l.bandas.push_back(Rodape());
    return l;
}

// A portrait list with the client block, ppUF at 150..190 on the exercise line's top 13, and
// titles from 19 to 36. Its only summary band holds one stretching memo, named ppMemo1 like the
// band.
TLayoutRelatorio LayoutInconsistencias() {
    TLayoutRelatorio l;
    l.margem = 10;
    std::vector<TItemLayout> cab = BlocoCliente(190);
    cab.push_back(Item({}, 150, 40).nome("ppUF").topo(13, 4).fonte(7));
    cab.push_back(Pagina(160));
    cab.push_back(Item(QStringLiteral("BALANCETE MENSAL"), 0, 190)
                      .nome("titerros")
                      .topo(19, 5)
                      .fonte(11, true)
                      .centro());
    cab.push_back(Item(QStringLiteral("MES"), 0, 190).nome("ppmeserros").topo(24, 4).fonte(9, true).centro());
    cab.push_back(Item(QStringLiteral("Relação de inconsistências"), 0, 190).topo(28, 4).fonte(8).centro());
    cab.push_back(Item(QStringLiteral("UG:"), 0, 190).nome("ppUGERRO").topo(32, 4).fonte(8).centro());
    l.bandas.push_back(Banda(TTipoBanda::Cabecalho, 38, cab));
    l.bandas.push_back(
        Banda(TTipoBanda::Sumario, 5, {Item({}, 0, 190).nome("ppMemo1").fonte(7).estica()}, "ppMemo1"));
    l.bandas.push_back(Rodape());
    return l;
}
