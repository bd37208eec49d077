#pragma once
// The words of a PDF with their boxes as pdftotext -bbox reads them (points from the page's top-left), the
// text read from those boxes as a person reads the page, and the checks a printout must pass: no word drawn
// over another, none outside the printable area. Nothing here leans on the order in which an extractor
// gives the words, which changes with the fonts the machine substitutes.
#include "components/TLayoutRelatorio.h"
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

struct TPalavraPDF {
    int pagina = 0;
    QString texto;
    QRectF caixa;
};

struct TPaginaPDF {
    double largura = 0;
    double altura = 0;
    std::vector<TPalavraPDF> palavras;
};

inline QString DesfazEntidades(QString t) {
    return t.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// Typographic ligatures ("ﬁ") spelt out: whether the printing font forms them depends on the fonts installed.
inline QString DesfazLigaduras(const QString& t) {
    QString r;
    r.reserve(t.size());
    for (const QChar c : t)
        r += c.unicode() >= 0xFB00 && c.unicode() <= 0xFB06
                 ? QString(c).normalized(QString::NormalizationForm_KC)
                 : QString(c);
    return r;
}

inline std::vector<TPaginaPDF> PaginasPDF(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression pagina(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression palavra(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"
                       "([^<]*)</word>"));
    std::vector<TPaginaPDF> paginas;
    for (const QString& trecho : html.split(QStringLiteral("</page>"))) {
        const auto m = pagina.match(trecho);
        if (!m.hasMatch())
            continue;
        TPaginaPDF pg{m.captured(1).toDouble(), m.captured(2).toDouble(), {}};
        for (auto it = palavra.globalMatch(trecho); it.hasNext();) {
            const auto w = it.next();
            const double x0 = w.captured(1).toDouble(), y0 = w.captured(2).toDouble();
            pg.palavras.push_back(
                {int(paginas.size()) + 1, DesfazLigaduras(DesfazEntidades(w.captured(5))),
                 QRectF(QPointF(x0, y0), QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()))});
        }
        paginas.push_back(pg);
    }
    return paginas;
}

inline double PontosParaMm(double pontos) {
    return pontos * 25.4 / 72;
}

// The strip of every page under the layout's item that shows that field (its column), in points; an empty
// rectangle when no item shows it.
inline QRectF ColunaPDF(const TLayoutRelatorio& layout, const QString& campo) {
    for (const TBandaLayout& banda : layout.bandas)
        for (const TItemLayout& item : banda.itens)
            if (item.tipo == TTipoItem::Campo && item.campo == campo)
                return QRectF((layout.margem + item.esquerda) * 72 / 25.4, 0, item.largura * 72 / 25.4, 1e6);
    return {};
}

// The text of the pages read by the words' positions: a line is the words whose boxes share at least half
// the height of the line's first word, lines top to bottom, words left to right one space apart, '\n' after
// each line and '\f' after each page. Given an area, only the words whose middle lies in it (a column's
// strip: a wrapped cell reads whole, never interleaved with its neighbours).
inline QString TextoPorPosicao(const std::vector<TPaginaPDF>& paginas, const QRectF& area = QRectF()) {
    QString r;
    for (const TPaginaPDF& pg : paginas) {
        std::vector<const TPalavraPDF*> palavras;
        for (const TPalavraPDF& w : pg.palavras)
            if (area.isNull() || area.contains(w.caixa.center()))
                palavras.push_back(&w);
        std::stable_sort(palavras.begin(), palavras.end(), [](const TPalavraPDF* a, const TPalavraPDF* b) {
            return a->caixa.top() < b->caixa.top();
        });
        std::vector<std::vector<const TPalavraPDF*>> linhas;
        for (const TPalavraPDF* w : palavras) {
            std::vector<const TPalavraPDF*>* destino = nullptr;
            for (auto& linha : linhas) {
                const QRectF& primeira = linha.front()->caixa;
                const double comum =
                    std::min(primeira.bottom(), w->caixa.bottom()) - std::max(primeira.top(), w->caixa.top());
                if (comum >= 0.5 * std::min(primeira.height(), w->caixa.height()))
                    destino = &linha;
            }
            if (destino)
                destino->push_back(w);
            else
                linhas.push_back({w});
        }
        for (auto& linha : linhas) {
            std::stable_sort(linha.begin(), linha.end(), [](const TPalavraPDF* a, const TPalavraPDF* b) {
                return a->caixa.left() < b->caixa.left();
            });
            QStringList textos;
            for (const TPalavraPDF* w : linha)
                textos << w->texto;
            r += textos.join(QLatin1Char(' ')) + QLatin1Char('\n');
        }
        r += QLatin1Char('\f');
    }
    return r;
}

inline QString TextoPDF(const QString& arquivo) {
    return TextoPorPosicao(PaginasPDF(arquivo));
}

// Pairs of words whose boxes cross by more than a hair (the boxes of lines set one under the other may
// touch), and words that reach into a margin of margemMm, one a line; empty for a clean printout.
inline std::string ProblemasDeDesenho(const std::vector<TPaginaPDF>& paginas, double margemMm) {
    QStringList r;
    const double margem = margemMm * 72 / 25.4 - 1;
    for (const TPaginaPDF& pg : paginas) {
        const QRectF util(margem, margem, pg.largura - 2 * margem, pg.altura - 2 * margem);
        for (size_t i = 0; i < pg.palavras.size(); ++i) {
            const TPalavraPDF& a = pg.palavras[i];
            if (!util.contains(a.caixa))
                r << QStringLiteral("page %1: \"%2\" in the margin").arg(a.pagina).arg(a.texto);
            for (size_t j = i + 1; j < pg.palavras.size(); ++j) {
                const TPalavraPDF& b = pg.palavras[j];
                const QRectF c = a.caixa.intersected(b.caixa);
                if (c.width() > 1 && c.height() > 1.5)
                    r << QStringLiteral("page %1: \"%2\" over \"%3\"").arg(a.pagina).arg(a.texto, b.texto);
            }
        }
    }
    return r.join(QLatin1Char('\n')).toStdString();
}

// The first word with that text, searching from page 1; an empty box when there is none.
inline TPalavraPDF PalavraPDF(const std::vector<TPaginaPDF>& paginas, const QString& texto) {
    for (const TPaginaPDF& pg : paginas)
        for (const TPalavraPDF& w : pg.palavras)
            if (w.texto == texto)
                return w;
    return {};
}
