#pragma once
// The words of a PDF with their boxes as pdftotext -bbox reads them (points from the page's top-left), and
// the checks a printout must pass: no word drawn over another, none outside the printable area.
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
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
                {int(paginas.size()) + 1, DesfazEntidades(w.captured(5)),
                 QRectF(QPointF(x0, y0), QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()))});
        }
        paginas.push_back(pg);
    }
    return paginas;
}

inline double PontosParaMm(double pontos) {
    return pontos * 25.4 / 72;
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
