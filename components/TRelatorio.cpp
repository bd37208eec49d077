/*
 * Lays a report's bands out over its dataset's rows on any paged device, and routes Print to a PDF
 * file, the printer or the preview. Renderiza runs Pintor twice: a pass without a painter only
 * counts pages, then a drawing pass uses that total for the page items. Pintor keeps a cursor y_
 * down the current page; each band measures its height with memos wrapped, decides whether to
 * start a new page, draws and moves the cursor. Callbacks on the report (AntesDetalhe,
 * CampoCalculado and the sub-reports' AntesDeImprimir) let the program change each row's band and
 * supply values.
 */
#include "components/TRelatorio.h"
#include "components/IInterfaceRelatorios.h"
#include "core/FormataExibicao.h"
#include "core/Relogio.h"
#include "core/TClientDataSet.h"
#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextLayout>
#include <algorithm>

namespace {

// Null until DefineInterfaceRelatorios sets one; InterfaceRelatorios then falls back to the
// screenless implementation.
IInterfaceRelatorios* interfaceAtual = nullptr;

constexpr QChar kQuebraPossivel(0x200B); // zero width space: a line may break here

// A word wider than the line (a record kind such as "AlteracaoDotacaoOrcamentaria") may break between the
// words it is made of, before each capital that follows a small letter, instead of anywhere.
QString QuebrasEntrePalavras(const QString& paragrafo, const QFontMetricsF& m, double largura) {
    // Only spaces separate words here; a word that fits the width is left as it is.
    QStringList palavras = paragrafo.split(QLatin1Char(' '));
    for (QString& palavra : palavras) {
        if (m.horizontalAdvance(palavra) <= largura)
            continue;
        QString partida;
        for (qsizetype i = 0; i < palavra.size(); ++i) {
            // Example: "AlteracaoDotacao" gets a break mark between "Alteracao" and "Dotacao";
            // quebraLinhas removes the marks from each finished line.
            if (i > 0 && palavra[i].isUpper() && palavra[i - 1].isLower())
                partida += kQuebraPossivel;
            partida += palavra[i];
        }
        palavra = partida;
    }
    return palavras.join(QLatin1Char(' '));
}

QString formataValor(const QVariant& v, const TInfoCampo& info) {
    // A null value prints as nothing, whatever the field type.
    if (v.isNull())
        return {};
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    switch (info.tipo) {
    case TTipoCampo::Decimal:
        // ExibeDecimal gets the field's scale, or 2 when the scale is not positive; reals always
        // print with two decimals in Brazilian Portuguese notation.
        return ExibeDecimal(v, info, info.escala > 0 ? info.escala : 2);
    case TTipoCampo::Real:
        return br.toString(v.toDouble(), 'f', 2);
    case TTipoCampo::Data:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case TTipoCampo::DataHora:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case TTipoCampo::Hora:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case TTipoCampo::Blob:
        return QStringLiteral("(BLOB)");
    default:
        return v.toString();
    }
}

Qt::Alignment alinhamento(TAlinhamento a) {
    // Every alignment is centred vertically within the item's area.
    switch (a) {
    case TAlinhamento::Direita:
        return Qt::AlignRight | Qt::AlignVCenter;
    case TAlinhamento::Centro:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Draws the bands on consecutive pages of one device.
class Pintor {
public:
    // Without a painter nothing is drawn: the pass only counts the pages.
    Pintor(const TRelatorio& r, QPagedPaintDevice& d, QPainter* p, int totalPaginas = 0)
        : rel_(r), disp_(d), p_(p), totalPaginas_(totalPaginas) {
        // Device units per millimetre, from the device's vertical logical resolution; px()
        // multiplies by it.
        escala_ = d.logicalDpiY() / 25.4;
        alturaPagina_ = d.height();
        const TLayoutRelatorio& l = r.Layout;
        // Only the first band of each of these kinds is used, while every summary band is kept, in
        // layout order.
        titulo_ = l.banda(TTipoBanda::Titulo);
        cabecalho_ = l.banda(TTipoBanda::Cabecalho);
        detalhe_ = l.banda(TTipoBanda::Detalhe);
        rodape_ = l.banda(TTipoBanda::Rodape);
        for (const TBandaLayout& b : l.bandas)
            if (b.tipo == TTipoBanda::Sumario)
                sumario_.push_back(&b);
        // Taken once per pass, so every page of a pass shows the same time.
        carimbo_ = Agora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }

    int executa() {
        // A missing or closed dataset counts as zero rows.
        const int linhas = rel_.DataSet && rel_.DataSet->active() ? rel_.DataSet->recordCount() : 0;
        // Nothing at all to print gives 0 pages, unless PaginaEmBranco asks for a page anyway; a
        // layout with only a detail band and no rows falls in this case.
        if (linhas == 0 && !rel_.PaginaEmBranco && !titulo_ && !cabecalho_ && !rodape_ && sumario_.empty())
            return 0;
        iniciaPagina();
        desenhaBanda(titulo_, rel_.DataSet, -1);
        // A detail band of height 0 skips the rows entirely, sub-reports included.
        if (detalhe_ && detalhe_->altura > 0) {
            for (int linha = 0; linha < linhas; ++linha) {
                // Each row draws a copy, so changes AntesDetalhe makes to the band last only for
                // that row.
                TBandaLayout banda = *detalhe_;
                if (rel_.AntesDetalhe)
                    rel_.AntesDetalhe(banda, linha);
                desenhaBanda(&banda, rel_.DataSet, linha);
                desenhaSub(banda.subRelatorio, linha);
            }
        }
        for (const TBandaLayout* b : sumario_) {
            // Skipping here also skips the band's sub-report, which desenhaBanda's own visibility
            // check would not.
            if (!b->visivel)
                continue;
            desenhaBanda(b, rel_.DataSet, -1);
            desenhaSub(b->subRelatorio, -1);
        }
        terminaPagina();
        // pagina_ ends as the number of pages started, which is what the counting pass returns.
        return pagina_;
    }

private:
    double px(double mm) const { return mm * escala_; }
    // The lowest y the body may reach: the page height less the footer's height.
    double limite() const { return alturaPagina_ - (rodape_ ? px(rodape_->altura) : 0); }

    void iniciaPagina() {
        ++pagina_;
        y_ = 0;
        linhasNaPagina_ = 0;
        desenhaBanda(cabecalho_, rel_.DataSet, -1);
        // topoCorpo_ marks where the body starts, below the header, for the page-break checks.
        topoCorpo_ = y_;
    }
    void terminaPagina() {
        if (!rodape_)
            return;
        // The footer is anchored to the bottom of the page, wherever the body ended.
        y_ = alturaPagina_ - px(rodape_->altura);
        desenhaBanda(rodape_, rel_.DataSet, -1);
    }
    void quebraPagina() {
        terminaPagina();
        // The counting pass has no painter and never asks the device for a new page, yet
        // iniciaPagina still counts the page.
        if (p_)
            disp_.newPage();
        iniciaPagina();
    }

    void desenhaSub(const QString& nome, int linhaMestre) {
        if (nome.isEmpty())
            return;
        const TSubRelatorio* sub = nullptr;
        // If several sub-reports share the name, the last one found is used.
        for (const TSubRelatorio& s : rel_.SubRelatorios)
            if (s.nome.compare(nome, Qt::CaseInsensitive) == 0)
                sub = &s;
        if (!sub || !sub->Visible || !sub->DataSet)
            return;
        // The callback runs before the dataset check, so it may open or refill the dataset for
        // this master row; linhaMestre is -1 under a summary band.
        if (sub->AntesDeImprimir)
            sub->AntesDeImprimir(linhaMestre);
        if (!sub->DataSet->active())
            return;
        // A title without items is skipped; each sub-report row is drawn with the sub-report's
        // dataset as a body band.
        if (!sub->titulo.itens.empty())
            desenhaBanda(&sub->titulo, sub->DataSet, -1);
        const int linhas = sub->DataSet->recordCount();
        for (int l = 0; l < linhas; ++l)
            desenhaBanda(&sub->detalhe, sub->DataSet, l);
    }

    QFont fonte(const TFonteLayout& f) const {
        QFont r(f.familia);
        r.setPointSizeF(f.tamanho);
        r.setBold(f.negrito);
        r.setItalic(f.italico);
        return r;
    }

    QString valorCampo(const TItemLayout& item, const TClientDataSet* dados, int linha) const {
        // Bands drawn with row -1 (title, header, footer, summary) show no field values.
        if (linha < 0 || !dados)
            return {};
        const int c = dados->indiceCampo(item.campo);
        QVariant v;
        TInfoCampo info;
        if (c >= 0) {
            v = dados->valor(linha, c);
            info = dados->campos()[size_t(c)];
        } else if (rel_.CampoCalculado) {
            v = rel_.CampoCalculado(*dados, linha, item.campo);
            info.tipo = TTipoCampo::Real;
            if (v.metaType().id() == QMetaType::QString)
                info.tipo = TTipoCampo::Texto;
        }
        if (v.isNull())
            return {};
        // A display format applies only to values that are not text, dates or times; those use the
        // type's standard formatting.
        if (!item.formato.isEmpty() && info.tipo != TTipoCampo::Texto && info.tipo != TTipoCampo::Data &&
            info.tipo != TTipoCampo::DataHora && info.tipo != TTipoCampo::Hora)
            return FormataExibicao(ValorExatoDoCampo(v, info), item.formato);
        return formataValor(v, info);
    }

    QString textoItem(const TItemLayout& item, const TClientDataSet* dados, int linha) const {
        switch (item.tipo) {
        case TTipoItem::Texto:
            return item.texto;
        // The stamp appends the pass's time, as dd/MM/yyyy hh:mm:ss, to the item's caption.
        case TTipoItem::DataHora:
            return item.texto + carimbo_;
        // Without a caption the text starts with "Página "; the " de M" total appears only in the
        // drawing pass, so the third of seven pages prints as "Página 3 de 7".
        case TTipoItem::Pagina:
            // a format of zeros pads the number: "00" prints page 1 as "01"
            return (item.texto.isEmpty() ? QStringLiteral("Página ") : item.texto) +
                   QStringLiteral("%1").arg(pagina_, int(item.formato.count(QLatin1Char('0'))), 10,
                                            QLatin1Char('0')) +
                   (totalPaginas_ > 0 ? QStringLiteral(" de %1").arg(totalPaginas_) : QString());
        case TTipoItem::Campo:
            return valorCampo(item, dados, linha);
        case TTipoItem::Imagem:
        case TTipoItem::Linha:
            return {};
        }
        return {};
    }

    // The text of a memo broken into the lines its width holds.
    QStringList quebraLinhas(const QString& texto, const QFont& f, double largura) const {
        QStringList r;
        for (const QString& paragrafo :
             QString(texto).replace("\r\n", "\n").replace('\r', '\n').split('\n')) {
            // An empty paragraph still takes one line, keeping blank lines in the memo.
            if (paragrafo.isEmpty()) {
                r << QString();
                continue;
            }
            const QString partido = QuebrasEntrePalavras(paragrafo, QFontMetricsF(f, &disp_), largura);
            QTextLayout layout(partido, f, &disp_);
            QTextOption opcao;
            // Breaks go at word boundaries, or anywhere when a piece still does not fit; the
            // zero-width marks give the capital-letter joins a break opportunity.
            opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(opcao);
            layout.beginLayout();
            for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
                // largura is in device units, since desenhaBanda passes px(item.largura).
                l.setLineWidth(largura);
                r << partido.mid(l.textStart(), l.textLength()).remove(kQuebraPossivel);
            }
            layout.endLayout();
        }
        return r;
    }

    struct Memo {
        const TItemLayout* item;
        QFont fonte;
        QStringList linhas;
        // The font's line spacing on the device; a memo is as tall as its line count times this.
        double alturaLinha;
    };

    void desenhaItem(const TItemLayout& item, const QString& texto, double topoBanda, double alturaBanda) {
        if (!p_)
            return;
        const double topo = topoBanda + px(item.topo);
        // An item height of 0 runs from the item's top to the band's bottom, and the band height
        // used is the layout's, not the height memos may have stretched it to.
        const double altura = item.altura > 0 ? px(item.altura) : alturaBanda - px(item.topo);
        const QRectF area(px(item.esquerda), topo, px(item.largura), altura);
        if (item.tipo == TTipoItem::Imagem) {
            const QImage img = rel_.Imagens.value(item.nome);
            if (!img.isNull()) {
                // Images keep their proportions, fit inside the area and sit at its top-left
                // corner; a name with no image in Imagens draws nothing.
                const QSize tamanho = img.size().scaled(area.size().toSize(), Qt::KeepAspectRatio);
                p_->drawImage(QRectF(area.topLeft(), QSizeF(tamanho)), img);
            }
            return;
        }
        if (item.tipo == TTipoItem::Linha) {
            p_->drawLine(QPointF(area.left(), topo), QPointF(area.right(), topo));
            return;
        }
        if (texto.isEmpty())
            return;
        p_->setFont(fonte(item.fonte));
        // Non-memo text is drawn on a single line inside the item's area.
        p_->drawText(area, int(alinhamento(item.alinhamento)) | Qt::TextSingleLine, texto);
    }

    void desenhaBanda(const TBandaLayout* banda, const TClientDataSet* dados, int linha) {
        if (!banda || !banda->visivel)
            return;
        // The band starts at its layout height and grows to fit the tallest memo: a 5 mm band with
        // a memo at topo 0 of 3 lines of 4 mm grows to 12 mm.
        double altura = px(banda->altura);
        std::vector<std::pair<const TItemLayout*, QString>> fixos;
        std::vector<Memo> memos;
        for (const TItemLayout& item : banda->itens) {
            if (!item.visivel)
                continue;
            const QString texto = textoItem(item, dados, linha);
            if (item.estica) {
                const QFont f = fonte(item.fonte);
                Memo m{&item, f, quebraLinhas(texto, f, px(item.largura)),
                       QFontMetricsF(f, &disp_).lineSpacing()};
                altura = std::max(altura, px(item.topo) + m.linhas.size() * m.alturaLinha);
                memos.push_back(m);
            } else {
                fixos.emplace_back(&item, texto);
            }
        }
        // Header and footer never trigger page breaks; every other band counts as body.
        const bool corpo = banda != cabecalho_ && banda != rodape_;
        const double disponivelPagina = limite() - topoCorpo_;
        // A band that would cross the footer but fits on a fresh page moves to the next page,
        // unless it already starts at the top of the body.
        if (corpo && y_ + altura > limite() && y_ > topoCorpo_ && altura <= disponivelPagina)
            quebraPagina();
        if (corpo && y_ + altura > limite() && !memos.empty()) {
            // Taller than what is left of the page: the memo's lines go on over the next pages.
            desenhaPartido(*banda, fixos, memos);
            ++linhasNaPagina_;
            return;
        }
        // A band taller than the page still gets one page per row instead of looping.
        if (corpo && y_ + altura > limite() && linhasNaPagina_ > 0)
            quebraPagina();
        // The title does not count as a row for the too-tall rule above.
        if (corpo && banda != titulo_)
            ++linhasNaPagina_;
        if (banda->sombreado && p_) {
            // An empty or invalid colour falls back to light grey; the shading spans the whole
            // device width and the band's grown height.
            const QColor cor(banda->corSombreado);
            p_->fillRect(QRectF(0, y_, disp_.width(), altura),
                         cor.isValid() ? cor : QColor(0xEF, 0xEF, 0xEF));
        }
        // Fixed items are placed against the band's layout height even when memos made the band
        // taller.
        for (const auto& [item, texto] : fixos)
            desenhaItem(*item, texto, y_, px(banda->altura));
        for (const Memo& m : memos) {
            if (!p_)
                break;
            p_->setFont(m.fonte);
            double y = y_ + px(m.item->topo);
            for (const QString& l : m.linhas) {
                p_->drawText(QRectF(px(m.item->esquerda), y, px(m.item->largura), m.alturaLinha),
                             int(alinhamento(m.item->alinhamento)) | Qt::TextSingleLine, l);
                y += m.alturaLinha;
            }
        }
        // The cursor moves by the grown height, so the next band starts below the longest memo.
        y_ += altura;
    }

    void desenhaPartido(const TBandaLayout& banda,
                        const std::vector<std::pair<const TItemLayout*, QString>>& fixos,
                        const std::vector<Memo>& memos) {
        // Fixed items print only on the first page of a split band.
        for (const auto& [item, texto] : fixos)
            desenhaItem(*item, texto, y_, px(banda.altura));
        double fim = y_ + px(banda.altura);
        for (const Memo& m : memos) {
            double y = y_ + px(m.item->topo);
            for (const QString& l : m.linhas) {
                // Each line that would cross the footer starts a new page and continues right
                // below the new page's header.
                if (y + m.alturaLinha > limite()) {
                    quebraPagina();
                    y = y_;
                }
                if (p_) {
                    p_->setFont(m.fonte);
                    p_->drawText(QRectF(px(m.item->esquerda), y, px(m.item->largura), m.alturaLinha),
                                 int(alinhamento(m.item->alinhamento)) | Qt::TextSingleLine, l);
                }
                y += m.alturaLinha;
            }
            fim = std::max(fim, y);
        }
        // The cursor ends at the furthest point any memo reached, and at least the band's layout
        // height below where the band started.
        y_ = fim;
    }

    const TRelatorio& rel_;
    QPagedPaintDevice& disp_;
    QPainter* p_;
    int totalPaginas_ = 0;
    double escala_ = 1;
    double alturaPagina_ = 0;
    // y_ is the top of the next band in device units, reset to 0 on each new page.
    double y_ = 0;
    double topoCorpo_ = 0;
    // pagina_ becomes 1 when the first page starts; linhasNaPagina_ counts the body bands drawn on
    // the current page.
    int pagina_ = 0;
    int linhasNaPagina_ = 0;
    const TBandaLayout* titulo_ = nullptr;
    const TBandaLayout* cabecalho_ = nullptr;
    const TBandaLayout* detalhe_ = nullptr;
    const TBandaLayout* rodape_ = nullptr;
    std::vector<const TBandaLayout*> sumario_;
    QString carimbo_;
};

} // namespace

IInterfaceRelatorios& InterfaceRelatorios() {
    static TInterfaceRelatoriosSemTela semTela;
    return interfaceAtual ? *interfaceAtual : semTela;
}

void DefineInterfaceRelatorios(IInterfaceRelatorios* interface) {
    interfaceAtual = interface;
}

bool TInterfaceRelatoriosSemTela::imprime(TRelatorio& relatorio) {
    // Without a screen interface printing always fails with this error, naming the report.
    throw TErroRelatorio(
        QStringLiteral("Não há impressora disponível para o relatório \"%1\" sem a tela do programa.")
            .arg(relatorio.Name));
}

TRelatorio::TRelatorio(const QString& nome, const TLayoutRelatorio& desenho)
    : Name(nome), Layout(desenho), original_(desenho) {}

QStringList TRelatorio::Campos() const {
    QStringList nomes;
    // Empty when there is no dataset or it is closed; the layout manager hands these names to the
    // designer as the fields to place.
    if (DataSet && DataSet->active())
        for (const TInfoCampo& c : DataSet->campos())
            nomes << c.nome;
    return nomes;
}

int TRelatorio::Renderiza(QPagedPaintDevice& dispositivo) const {
    // A4 with the layout's margin on all four sides, set before the painter starts so the height
    // Pintor reads is that of the printable area.
    dispositivo.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), Layout.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(Layout.margem, Layout.margem, Layout.margem, Layout.margem), QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(&dispositivo))
        throw TErroRelatorio(
            QStringLiteral("Não foi possível iniciar a impressão do relatório \"%1\".").arg(Name));
    // A first pass counts the pages for the "N de M" of the page items.
    const int total = Pintor(*this, dispositivo, nullptr).executa();
    // The drawing pass repeats the counting pass's page decisions, now drawing, with the total for
    // "de M".
    Pintor pintor(*this, dispositivo, &p, total);
    const int paginas = pintor.executa();
    p.end();
    return paginas;
}

void TRelatorio::GeraPDF(const QString& arquivo) const {
    const auto falha = [&arquivo] {
        return TErroRelatorio(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
    };
    QSaveFile destino(arquivo);
    // A blank name is refused before anything is created.
    if (arquivo.trimmed().isEmpty() || !destino.open(QIODevice::WriteOnly))
        throw falha();
    {
        // The writer lives in its own block so it is destroyed before the file is committed.
        QPdfWriter pdf(&destino);
        pdf.setTitle(TituloPDF.isEmpty() ? Name : TituloPDF);
        pdf.setCreator(AutorPDF);
        if (PDFA)
            pdf.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        try {
            Renderiza(pdf);
        } catch (const TErroRelatorio&) {
            // On a rendering error nothing is committed, so an existing file of that name stays as
            // it was.
            destino.cancelWriting();
            throw falha();
        }
    }
    // A write error during rendering also discards the output instead of committing it.
    if (destino.error() != QFileDevice::NoError || !destino.commit())
        throw falha();
}

TSubRelatorio* TRelatorio::SubRelatorio(const QString& nome) {
    // The first sub-report whose name matches, ignoring case; null when none does.
    for (TSubRelatorio& s : SubRelatorios)
        if (s.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

void TRelatorio::DefineTexto(const QString& item, const QString& texto) {
    // An unknown item name is ignored.
    if (TItemLayout* i = Layout.item(item))
        i->texto = texto;
}

void TRelatorio::MostraRegiao(const QString& regiao, bool visivel) {
    // A band name is tried first, then an item name, then a sub-report; only the first kind that
    // matches changes, and an unknown name does nothing.
    if (TBandaLayout* b = Layout.regiao(regiao))
        b->visivel = visivel;
    else if (TItemLayout* i = Layout.item(regiao))
        i->visivel = visivel;
    else if (TSubRelatorio* s = SubRelatorio(regiao))
        s->Visible = visivel;
}

void TRelatorio::Print() {
    // Device names compare without case; any value other than the PDF and printer names opens the
    // preview.
    if (DeviceType.compare(kDispositivoPDF, Qt::CaseInsensitive) == 0) {
        GeraPDF(TextFileName);
    } else if (DeviceType.compare(kDispositivoImpressora, Qt::CaseInsensitive) == 0) {
        InterfaceRelatorios().imprime(*this);
    } else {
        InterfaceRelatorios().visualiza(*this);
    }
}
