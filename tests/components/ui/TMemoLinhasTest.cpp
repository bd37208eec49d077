/*
 * Checks TMemoLinhas as a line viewer: how input becomes lines, how cursor and selection are
 * clamped, keyboard movement and copying, drawing very large texts, and taking in a file while it
 * is still being read. Text comes in through setPlainText, through setBytes with a decoding
 * function, or through setLeitura with a TLeituraArquivo. linhas and linha read the lines back,
 * and toPlainText must return the input exactly, CR LF included. seleciona and posiciona move the
 * caret and the selection, which linhaCursor, colunaCursor and textoSelecionado report, and
 * posicaoMudou signals moves.
 */
#include "components/ui/TMemoLinhas.h"
#include "core/TLeituraArquivo.h"
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(TMemoLinhasTest, LinesAreSplitLikeATextEditor) {
    const struct {
        const char* nome;
        QString texto;
        QStringList linhas;
    } casos[] = {
        {"empty", "", {""}},
        {"one line", "abc", {"abc"}},
        {"trailing break gives an empty last line", "a\nb\n", {"a", "b", ""}},
        {"CR LF", "a\r\nbc\r\n\r\nd", {"a", "bc", "", "d"}},
        {"blank lines", "\n\n", {"", "", ""}},
        {"accents", QStringLiteral("Prestação\nÁgua"), {QStringLiteral("Prestação"), QStringLiteral("Água")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TMemoLinhas memo;
        memo.setPlainText(c.texto);
        // The line count is the number of breaks plus one: "" has one empty line and "a\nb\n" has
        // three.
        ASSERT_EQ(memo.linhas(), c.linhas.size());
        for (int i = 0; i < memo.linhas(); ++i)
            EXPECT_EQ(memo.linha(i), c.linhas[i]);
        // linha() drops the breaks, but toPlainText still gives back the input unchanged, CR LF
        // included.
        EXPECT_EQ(memo.toPlainText(), c.texto);
        EXPECT_EQ(memo.linhaCursor(), 0);
        EXPECT_EQ(memo.colunaCursor(), 0);
    }
    // Lines on both sides of every step of the line index, CR LF breaks, a byte-order mark.
    QStringList linhas;
    // Repeating i % 7 times gives lines from empty up to six copies, so line lengths keep changing
    // across the index.
    for (int i = 0; i < 200; ++i)
        linhas << QStringLiteral("<l>%1</l>").arg(i).repeated(i % 7);
    linhas << QString();
    const QString texto = linhas.join(QStringLiteral("\r\n"));
    TMemoLinhas memo;
    memo.setBytes("\xEF\xBB\xBF" + texto.toUtf8(), [](const QByteArray& b) { return QString::fromUtf8(b); });
    ASSERT_EQ(memo.linhas(), linhas.size());
    for (int i = 0; i < memo.linhas(); ++i)
        EXPECT_EQ(memo.linha(i), linhas[i]) << i;
    EXPECT_EQ(memo.toPlainText(), texto);
}

TEST(TMemoLinhasTest, SelectionAndCaretAreClampedToTheText) {
    TMemoLinhas memo;
    memo.setPlainText("<a>\r\n  <b>x</b>\r\n</a>");
    int mudou = 0;
    QObject::connect(&memo, &TMemoLinhas::posicaoMudou, [&] { ++mudou; });

    memo.seleciona(1, 2, 3);
    EXPECT_EQ(memo.textoSelecionado(), "<b>");
    EXPECT_EQ(memo.linhaCursor(), 1);
    EXPECT_EQ(memo.colunaCursor(), 5);
    EXPECT_EQ(mudou, 1);

    // Past the end of the line, past the last line, before the first.
    memo.seleciona(1, 40, 1);
    EXPECT_EQ(memo.textoSelecionado(), "");
    EXPECT_EQ(memo.colunaCursor(), 10);
    // Clamped to the last line, 2, and to its length, 4, for "</a>".
    memo.posiciona(99, 99);
    EXPECT_EQ(memo.linhaCursor(), 2);
    EXPECT_EQ(memo.colunaCursor(), 4);
    memo.posiciona(-5, -5);
    EXPECT_EQ(memo.linhaCursor(), 0);
    EXPECT_EQ(memo.colunaCursor(), 0);

    // A selection over lines, either way round, joins them with line breaks (no CR).
    memo.posiciona(0, 1);
    // With true, the move extends a selection from the previous caret position, in either
    // direction.
    memo.posiciona(2, 2, true);
    // CR is dropped: the selected lines are joined by "\n" only.
    EXPECT_EQ(memo.textoSelecionado(), "a>\n  <b>x</b>\n</");
    memo.posiciona(2, 2);
    memo.posiciona(0, 1, true);
    EXPECT_EQ(memo.textoSelecionado(), "a>\n  <b>x</b>\n</");
}

TEST(TMemoLinhasTest, KeysMoveSelectAndCopy) {
    TMemoLinhas memo;
    memo.resize(300, 200);
    memo.setPlainText("abc\nde\nfghij");
    auto tecla = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QApplication::sendEvent(&memo, &e);
    };
    // End goes to column 3. Right at a line's end wraps to the start of the next line, and Left
    // wraps back.
    tecla(Qt::Key_End);
    EXPECT_EQ(memo.colunaCursor(), 3);
    tecla(Qt::Key_Right);
    EXPECT_EQ(memo.linhaCursor(), 1);
    EXPECT_EQ(memo.colunaCursor(), 0);
    tecla(Qt::Key_Left);
    EXPECT_EQ(memo.linhaCursor(), 0);
    EXPECT_EQ(memo.colunaCursor(), 3);
    // Selecting from (0,3) down to (2,2) gives "\nde\nfg".
    tecla(Qt::Key_Down, Qt::ShiftModifier);
    tecla(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(memo.linhaCursor(), 2);
    EXPECT_EQ(memo.colunaCursor(), 2); // clamped on the shorter middle line
    EXPECT_EQ(memo.textoSelecionado(), "\nde\nfg");
    // Ctrl+C puts the selection on the application clipboard.
    QKeyEvent copia(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(&memo, &copia);
    EXPECT_EQ(QApplication::clipboard()->text(), "\nde\nfg");
    // Ctrl+Home moves to the start and clears the selection. Ctrl+End goes to the last line's end,
    // column 5.
    tecla(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(memo.linhaCursor(), 0);
    EXPECT_EQ(memo.textoSelecionado(), "");
    tecla(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(memo.linhaCursor(), 2);
    EXPECT_EQ(memo.colunaCursor(), 5);
}

TEST(TMemoLinhasTest, DrawsAVeryLongLineAndManyLinesWithoutHolding) {
    // A document without line breaks is one line; only the columns in sight are drawn.
    TMemoLinhas memo;
    memo.resize(400, 300);
    // Twenty million characters with no break form one line. Selecting and centring near its end,
    // then rendering, must finish and keep the selection right.
    memo.setPlainText(QString(20'000'000, QChar('x')));
    memo.seleciona(0, 19'999'990, 5);
    memo.centraCursor();
    QPixmap imagem(memo.size());
    memo.render(&imagem);
    EXPECT_EQ(memo.textoSelecionado(), "xxxxx");

    QString muitas;
    for (int i = 0; i < 200'000; ++i)
        muitas += QStringLiteral("<l>%1</l>\n").arg(i);
    memo.setPlainText(muitas);
    // 200,000 lines, each ending in "\n", give 200,001 lines, the last one empty.
    EXPECT_EQ(memo.linhas(), 200'001);
    EXPECT_EQ(memo.linha(123'456), "<l>123456</l>");
    memo.seleciona(199'999, 3, 6);
    memo.centraCursor();
    memo.render(&imagem);
    EXPECT_EQ(memo.textoSelecionado(), "199999");
}

// A file larger than what is taken in at once: its first lines show before the rest arrives, the rest comes
// in by the event loop or at once when the end is asked for, and either way every line is the one the
// whole bytes give (breaks, CR LF and accents cut by the blocks of the reading).
TEST(TMemoLinhasTest, AFileBeingReadShowsAtOnceAndReachesItsLastLine) {
    QStringList linhas;
    for (int i = 0; i < 50'000; ++i)
        linhas << QStringLiteral("<l>Prestação %1</l>").arg(i).repeated(1 + i % 3);
    linhas << QStringLiteral("<fim>última</fim>");
    const QString texto = linhas.join(QStringLiteral("\r\n"));
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath("grande.xml");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF" + texto.toUtf8());
    f.close();
    // The file must exceed 2 << 20 bytes, 2 MiB, so it cannot arrive in a single read.
    ASSERT_GT(f.size(), 2 << 20);
    const auto utf8 = [](const QByteArray& b) { return QString::fromUtf8(b); };

    TMemoLinhas pedida;
    pedida.resize(400, 300);
    // Right after setLeitura the memo is still loading. It already has some lines, but not all of
    // them.
    pedida.setLeitura(TLeituraArquivo::abre(arquivo, 4099), utf8);
    ASSERT_TRUE(pedida.carregando());
    EXPECT_GT(pedida.linhas(), 1);
    EXPECT_LT(pedida.linhas(), linhas.size());
    EXPECT_EQ(pedida.linha(0), linhas[0]);
    // Ctrl+End asks for the last line, which forces the rest of the file in at once. Loading then
    // ends with the caret on the final line.
    QKeyEvent fim(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(&pedida, &fim);
    EXPECT_FALSE(pedida.carregando());
    EXPECT_EQ(pedida.linhaCursor(), linhas.size() - 1);
    EXPECT_EQ(pedida.linha(pedida.linhaCursor()), QStringLiteral("<fim>última</fim>"));

    TMemoLinhas seguida;
    seguida.setLeitura(TLeituraArquivo::abre(arquivo, 4099), utf8);
    ASSERT_TRUE(seguida.carregando());
    QElapsedTimer limite;
    limite.start();
    // The second memo gets the rest only through the event loop, with a 60-second cap.
    while (seguida.carregando() && limite.elapsed() < 60'000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    ASSERT_FALSE(seguida.carregando());

    // Both loading paths must give every line exactly as the whole bytes decode them.
    for (const TMemoLinhas* memo : {&pedida, &seguida}) {
        ASSERT_EQ(memo->linhas(), linhas.size());
        for (int i = 0; i < memo->linhas(); ++i)
            ASSERT_EQ(memo->linha(i), linhas[i]) << i;
        EXPECT_EQ(memo->toPlainText(), texto);
    }
}

} // namespace
