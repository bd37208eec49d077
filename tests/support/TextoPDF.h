#pragma once
// The text of a PDF as pdftotext reads it, with typographic ligatures ("ﬁ") spelt out, since whether the
// printing font forms them depends on the fonts installed.
#include <QProcess>
#include <QString>
#include <QStringList>

inline QString TextoPDF(const QString& arquivo, bool layout = true) {
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    args << arquivo << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(60000);
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    QString saida;
    saida.reserve(texto.size());
    for (const QChar c : texto) {
        if (c.unicode() >= 0xFB00 && c.unicode() <= 0xFB06)
            saida += QString(c).normalized(QString::NormalizationForm_KC);
        else
            saida += c;
    }
    return saida;
}
