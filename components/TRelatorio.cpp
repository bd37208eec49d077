#include "components/TRelatorio.h"
#include "components/IInterfaceRelatorios.h"
#include "core/Relogio.h"
#include "core/TClientDataSet.h"
#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace {

IInterfaceRelatorios* interfaceAtual = nullptr;

QString formataValor(const QVariant& v, const TInfoCampo& info) {
    if (v.isNull())
        return {};
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    switch (info.tipo) {
    case TTipoCampo::Decimal:
    case TTipoCampo::Real:
        return br.toString(v.toDouble(), 'f',
                           info.tipo == TTipoCampo::Decimal && info.escala > 0 ? info.escala : 2);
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
    Pintor(const TRelatorio& r, QPagedPaintDevice& d, QPainter& p) : rel_(r), disp_(d), p_(p) {
        escala_ = d.logicalDpiY() / 25.4;
        alturaPagina_ = d.height();
        const TLayoutRelatorio& l = r.Layout;
        titulo_ = l.banda(TTipoBanda::Titulo);
        cabecalho_ = l.banda(TTipoBanda::Cabecalho);
        detalhe_ = l.banda(TTipoBanda::Detalhe);
        rodape_ = l.banda(TTipoBanda::Rodape);
        if (detalhe_ && r.DataSet && r.DataSet->active())
            for (const TItemLayout& i : detalhe_->itens)
                campos_.push_back(i.tipo == TTipoItem::Campo ? r.DataSet->indiceCampo(i.campo) : -1);
        carimbo_ = Agora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }

    int executa() {
        const int linhas = rel_.DataSet && rel_.DataSet->active() ? rel_.DataSet->recordCount() : 0;
        if (linhas == 0 && !rel_.PaginaEmBranco && !titulo_ && !cabecalho_ && !rodape_)
            return 0;
        iniciaPagina();
        desenhaBanda(titulo_, -1);
        if (detalhe_ && detalhe_->altura > 0) {
            int naPagina = 0;
            for (int linha = 0; linha < linhas; ++linha, ++naPagina) {
                // A band taller than the page still gets one page per row instead of looping.
                if (naPagina > 0 && y_ + px(detalhe_->altura) > limite()) {
                    naPagina = 0;
                    terminaPagina();
                    disp_.newPage();
                    iniciaPagina();
                }
                desenhaBanda(detalhe_, linha);
            }
        }
        terminaPagina();
        return pagina_;
    }

private:
    double px(double mm) const { return mm * escala_; }
    double limite() const { return alturaPagina_ - (rodape_ ? px(rodape_->altura) : 0); }

    void iniciaPagina() {
        ++pagina_;
        y_ = 0;
        desenhaBanda(cabecalho_, -1);
    }
    void terminaPagina() {
        if (!rodape_)
            return;
        y_ = alturaPagina_ - px(rodape_->altura);
        desenhaBanda(rodape_, -1);
    }

    QString textoItem(const TItemLayout& item, size_t n, int linha) const {
        switch (item.tipo) {
        case TTipoItem::Texto:
            return item.texto;
        case TTipoItem::DataHora:
            return item.texto + carimbo_;
        case TTipoItem::Pagina:
            return (item.texto.isEmpty() ? QStringLiteral("Página ") : item.texto) + QString::number(pagina_);
        case TTipoItem::Campo:
            if (linha < 0 || n >= campos_.size() || campos_[n] < 0)
                return {};
            return formataValor(rel_.DataSet->valor(linha, campos_[n]), rel_.DataSet->campos()[campos_[n]]);
        }
        return {};
    }

    void desenhaBanda(const TBandaLayout* banda, int linha) {
        if (!banda)
            return;
        const double altura = px(banda->altura);
        for (size_t n = 0; n < banda->itens.size(); ++n) {
            const TItemLayout& item = banda->itens[n];
            const QString texto = textoItem(item, banda == detalhe_ ? n : size_t(-1), linha);
            if (texto.isEmpty())
                continue;
            if (!(item.fonte == fonteAtual_)) {
                QFont f(item.fonte.familia);
                f.setPointSizeF(item.fonte.tamanho);
                f.setBold(item.fonte.negrito);
                f.setItalic(item.fonte.italico);
                p_.setFont(f);
                fonteAtual_ = item.fonte;
            }
            p_.drawText(QRectF(px(item.esquerda), y_, px(item.largura), altura),
                        int(alinhamento(item.alinhamento)) | Qt::TextSingleLine, texto);
        }
        y_ += altura;
    }

    const TRelatorio& rel_;
    QPagedPaintDevice& disp_;
    QPainter& p_;
    double escala_ = 1;
    double alturaPagina_ = 0;
    double y_ = 0;
    int pagina_ = 0;
    const TBandaLayout* titulo_ = nullptr;
    const TBandaLayout* cabecalho_ = nullptr;
    const TBandaLayout* detalhe_ = nullptr;
    const TBandaLayout* rodape_ = nullptr;
    std::vector<int> campos_;
    QString carimbo_;
    TFonteLayout fonteAtual_{QStringLiteral("-"), 0, false, false};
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
    throw TErroRelatorio(
        QStringLiteral("Não há impressora disponível para o relatório \"%1\" sem a tela do programa.")
            .arg(relatorio.Name));
}

TRelatorio::TRelatorio(const QString& nome, const TLayoutRelatorio& desenho)
    : Name(nome), Layout(desenho), original_(desenho) {}

QStringList TRelatorio::Campos() const {
    QStringList nomes;
    if (DataSet && DataSet->active())
        for (const TInfoCampo& c : DataSet->campos())
            nomes << c.nome;
    return nomes;
}

int TRelatorio::Renderiza(QPagedPaintDevice& dispositivo) const {
    dispositivo.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), Layout.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(Layout.margem, Layout.margem, Layout.margem, Layout.margem), QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(&dispositivo))
        throw TErroRelatorio(
            QStringLiteral("Não foi possível iniciar a impressão do relatório \"%1\".").arg(Name));
    Pintor pintor(*this, dispositivo, p);
    const int paginas = pintor.executa();
    p.end();
    return paginas;
}

void TRelatorio::GeraPDF(const QString& arquivo) const {
    if (QFile::exists(arquivo) && !QFile::remove(arquivo))
        throw TErroRelatorio(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
    {
        QPdfWriter pdf(arquivo);
        pdf.setTitle(TituloPDF.isEmpty() ? Name : TituloPDF);
        pdf.setCreator(AutorPDF);
        if (PDFA)
            pdf.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        try {
            Renderiza(pdf);
        } catch (const TErroRelatorio&) {
            throw TErroRelatorio(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
        }
    }
    // QPdfWriter reports no write error: an unwritable path leaves no file behind.
    if (!QFile::exists(arquivo) || QFile(arquivo).size() == 0)
        throw TErroRelatorio(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
}

void TRelatorio::Print() {
    if (DeviceType.compare(kDispositivoPDF, Qt::CaseInsensitive) == 0) {
        GeraPDF(TextFileName);
    } else if (DeviceType.compare(kDispositivoImpressora, Qt::CaseInsensitive) == 0) {
        InterfaceRelatorios().imprime(*this);
    } else {
        InterfaceRelatorios().visualiza(*this);
    }
}
