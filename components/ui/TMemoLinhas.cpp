/*
 * Keeps the document as raw bytes plus a sparse index of line starts (every kPasso-th line), which
 * indexa builds incrementally. linha() jumps to the nearest mark, walks forward with memchr, and
 * decodes only that line's bytes with the given decoder. While a reading is open, a single-shot
 * timer runs acompanha, which takes in a slice per turn and schedules itself again until the
 * reading has ended and every byte is indexed; completa instead blocks for the rest. Caret and
 * anchor are line and column pairs in decoded characters. Painting, keys and the mouse map them to
 * fixed cells the width of 'M'.
 */
#include "components/ui/TMemoLinhas.h"

#include "core/TLeituraArquivo.h"
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
// Pixels left before column 0. Drawing, hit-testing and the horizontal scroll range all use it.
constexpr int margem = 4;
} // namespace

TMemoLinhas::TMemoLinhas(QWidget* pai) : QAbstractScrollArea(pai), relogio_(new QTimer(this)) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    relogio_->setSingleShot(true);
    connect(relogio_, &QTimer::timeout, this, &TMemoLinhas::acompanha);
    // Starting on empty text leaves one empty line, so from here on linhas() is at least 1 and the
    // clamps to linhas() - 1 stay in range.
    setPlainText(QString());
}

void TMemoLinhas::setPlainText(const QString& texto) {
    setBytes(texto.toUtf8(), [](const QByteArray& b) { return QString::fromUtf8(b); });
}

void TMemoLinhas::setBytes(QByteArray bytes, Decodificador decodifica) {
    // The size is read before the array is moved away.
    const qsizetype n = bytes.size();
    comeca(std::move(bytes), std::move(decodifica), n);
    indexa(n);
    mostraInicio();
}

void TMemoLinhas::setLeitura(std::shared_ptr<const TLeituraArquivo> leitura, Decodificador decodifica) {
    // Enough for the byte-order mark; the first block of a file brings far more.
    leitura->aguarda(3);
    // leitura_ is set only after comeca, because comeca resets it.
    comeca(leitura->bytes(), std::move(decodifica), leitura->lidos());
    leitura_ = std::move(leitura);
    // Takes in the first slice now and starts the timer that brings in the rest.
    acompanha();
    mostraInicio();
}

void TMemoLinhas::comeca(QByteArray bytes, Decodificador decodifica, qsizetype disponiveis) {
    relogio_->stop();
    leitura_.reset();
    bytes_ = std::move(bytes);
    decodifica_ = std::move(decodifica);
    const qsizetype inicio = disponiveis >= 3 && bytes_.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    marcos_.assign(1, inicio);
    tamanho_ = inicioUltima_ = inicio;
    contagem_ = 1;
    maior_ = 0;
}

void TMemoLinhas::indexa(qsizetype ate) {
    const char* dados = bytes_.constData();
    auto quebra = [&](qsizetype pos) {
        maior_ = std::max(maior_, pos - inicioUltima_);
        inicioUltima_ = pos + 1;
        if (contagem_++ % kPasso == 0)
            marcos_.push_back(inicioUltima_);
    };
    // Resumes where the last call stopped, so each byte is scanned once across all calls.
    qsizetype i = tamanho_;
#ifdef __SSE2__
    // Sixteen bytes at a time: the line breaks among them as bits.
    const __m128i nl = _mm_set1_epi8('\n');
    // movemask sets bit k when byte i + k is '\n'. Clearing the lowest bit each turn and taking
    // its trailing-zero count visits each break in order. Example: breaks at offsets 3 and 10 give
    // bits 0x0408, then quebra(i + 3), then quebra(i + 10).
    for (; i + 16 <= ate; i += 16) {
        auto bits = unsigned(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(dados + i)), nl)));
        for (; bits; bits &= bits - 1)
            quebra(i + __builtin_ctz(bits));
    }
#endif
    // The tail of fewer than 16 bytes, or every byte when SSE2 is not available.
    for (; i < ate; ++i)
        if (dados[i] == '\n')
            quebra(i);
    tamanho_ = std::max(tamanho_, ate);
    linhas_ = int(std::min<qsizetype>(contagem_, INT_MAX));
    // The longest line also counts the last, unterminated one. Both values are capped at INT_MAX
    // for the int members.
    maiorLinha_ = int(std::min<qsizetype>(std::max(maior_, tamanho_ - inicioUltima_), INT_MAX));
}

void TMemoLinhas::acompanha() {
    if (!leitura_)
        return;
    // The end is looked at before the count, so that an ended reading's count is its last.
    const bool terminou = leitura_->terminou();
    const qsizetype lidos = leitura_->lidos();
    // A slice per turn keeps the screen answering while a large file arrives.
    constexpr qsizetype kFatia = qsizetype(1) << 20;
    const int antes = linhas_;
    // At most 1 MiB past what is already indexed. Example: with 5 MiB read and nothing indexed
    // yet, this turn takes in bytes up to 1 MiB.
    indexa(std::min(lidos, tamanho_ + kFatia));
    // Following stops only once the reading has ended and all of it is indexed. Otherwise the next
    // turn comes at once if bytes are waiting, or after 10 ms if indexing has caught up with the
    // reading.
    if (terminou && tamanho_ == lidos)
        leitura_.reset();
    else
        relogio_->start(tamanho_ < lidos ? 0 : 10);
    ajustaBarras();
    // Only a view that reaches the lines that grew is drawn again.
    if (verticalScrollBar()->value() + linhasVisiveis() >= antes - 1)
        viewport()->update();
}

void TMemoLinhas::completa() {
    if (!leitura_)
        return;
    leitura_->aguardaFim();
    indexa(leitura_->lidos());
    relogio_->stop();
    leitura_.reset();
    ajustaBarras();
    viewport()->update();
}

bool TMemoLinhas::alcanca(int n) {
    // The last line so far may still be incomplete, so asking for it also waits for the whole
    // file.
    if (leitura_ && n >= linhas_ - 1)
        completa();
    return n >= 0 && n < linhas_;
}

void TMemoLinhas::mostraInicio() {
    cursor_ = ancora_ = Ponto{};
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    ajustaBarras();
    viewport()->update();
    emit posicaoMudou();
}

qsizetype TMemoLinhas::inicioLinha(int n) const {
    qsizetype inicio = marcos_[size_t(n / kPasso)];
    for (int resto = n % kPasso; resto > 0; --resto)
        inicio = static_cast<const char*>(
                     std::memchr(bytes_.constData() + inicio, '\n', size_t(tamanho_ - inicio))) -
                 bytes_.constData() + 1;
    return inicio;
}

qsizetype TMemoLinhas::fimLinha(qsizetype inicio) const {
    const auto* p =
        static_cast<const char*>(std::memchr(bytes_.constData() + inicio, '\n', size_t(tamanho_ - inicio)));
    // With no break left, the line runs to the end of the bytes taken in.
    return p ? p - bytes_.constData() : tamanho_;
}

QString TMemoLinhas::toPlainText() const {
    QString s;
    // Starts after any byte-order mark.
    qsizetype inicio = linhas() > 0 ? marcos_.front() : 0;
    for (int n = 0; n < linhas(); ++n) {
        const qsizetype fim = fimLinha(inicio);
        s += linhaEntre(inicio, fim);
        if (fim < tamanho_)
            // The line break as the bytes hold it.
            s += fim > 0 && bytes_.at(fim - 1) == '\r' ? QStringLiteral("\r\n") : QStringLiteral("\n");
        // The next line starts after this line's '\n'.
        inicio = fim + 1;
    }
    return s;
}

int TMemoLinhas::tamanhoLinha(int n) const {
    // Decodes the whole line to count its characters, so each call costs one decode.
    return int(std::min<qsizetype>(INT_MAX, linha(n).size()));
}

QString TMemoLinhas::linhaEntre(qsizetype inicio, qsizetype fim) const {
    // A '\r' before the break is dropped, so CRLF lines show and measure without it.
    if (fim > inicio && bytes_.at(fim - 1) == '\r')
        --fim;
    if (fim <= inicio)
        return {};
    // fromRawData views the stored bytes without copying them for the decoder.
    return decodifica_(QByteArray::fromRawData(bytes_.constData() + inicio, fim - inicio));
}

QString TMemoLinhas::linha(int n) const {
    if (n < 0 || n >= linhas())
        return {};
    const qsizetype inicio = inicioLinha(n);
    return linhaEntre(inicio, fimLinha(inicio));
}

QString TMemoLinhas::textoSelecionado() const {
    // operator< orders by line and then by column, so a is the selection's start whichever end
    // holds the caret.
    const Ponto a = std::min(ancora_, cursor_);
    const Ponto b = std::max(ancora_, cursor_);
    if (a == b)
        return {};
    if (a.linha == b.linha)
        return linha(a.linha).mid(a.coluna, b.coluna - a.coluna);
    QString s = linha(a.linha).mid(a.coluna);
    for (int n = a.linha + 1; n < b.linha; ++n)
        s += QChar('\n') + linha(n);
    // Lines are joined with '\n' whatever break the bytes hold.
    return s + QChar('\n') + linha(b.linha).left(b.coluna);
}

void TMemoLinhas::posiciona(int linha, int coluna, bool manterAncora) {
    cursor_.linha = std::clamp(linha, 0, linhas() - 1);
    cursor_.coluna = std::clamp(coluna, 0, tamanhoLinha(cursor_.linha));
    if (!manterAncora)
        ancora_ = cursor_;
    mostraCursor();
    viewport()->update();
    emit posicaoMudou();
}

void TMemoLinhas::seleciona(int linha, int coluna, int n) {
    const int l = std::clamp(linha, 0, linhas() - 1);
    const int tamanho = tamanhoLinha(l);
    const int c = std::clamp(coluna, 0, tamanho);
    ancora_ = Ponto{l, c};
    // The end is clamped between the start and the line's length, so a negative n gives an empty
    // selection. Example: column 5, n 3 on a line of 6 gives the columns 5 to 6.
    cursor_ = Ponto{l, std::clamp(c + n, c, tamanho)};
    mostraCursor();
    viewport()->update();
    emit posicaoMudou();
}

void TMemoLinhas::centraCursor() {
    // The scroll bar clamps the value to its range. mostraCursor then corrects the view near
    // either end.
    verticalScrollBar()->setValue(cursor_.linha - linhasVisiveis() / 2);
    mostraCursor();
}

int TMemoLinhas::alturaLinha() const {
    // At least 1, so the divisions in linhasVisiveis and pontoEm never divide by zero.
    return std::max(1, fontMetrics().lineSpacing());
}

int TMemoLinhas::linhasVisiveis() const {
    return std::max(1, viewport()->height() / alturaLinha());
}

void TMemoLinhas::ajustaBarras() {
    const int visiveis = linhasVisiveis();
    // The range lets the last line reach the bottom of the view. Example: 100 lines with 20
    // visible give 0 to 80.
    verticalScrollBar()->setRange(0, std::max(0, linhas() - visiveis));
    verticalScrollBar()->setPageStep(visiveis);
    verticalScrollBar()->setSingleStep(1);
    // The longest line's byte count plus one cell for the caret, times the width of 'M', plus both
    // margins. The scroll maximum is capped at INT_MAX / 2.
    const qint64 largura = qint64(maiorLinha_ + 1) * fontMetrics().horizontalAdvance(QChar('M')) + 2 * margem;
    horizontalScrollBar()->setRange(0,
                                    int(std::clamp<qint64>(largura - viewport()->width(), 0, INT_MAX / 2)));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(fontMetrics().horizontalAdvance(QChar('M')));
}

void TMemoLinhas::mostraCursor() {
    QScrollBar* v = verticalScrollBar();
    // Scrolls only as far as needed to bring the caret's line into view.
    if (cursor_.linha < v->value())
        v->setValue(cursor_.linha);
    else if (cursor_.linha >= v->value() + linhasVisiveis())
        v->setValue(cursor_.linha - linhasVisiveis() + 1);
    const int largura = fontMetrics().horizontalAdvance(QChar('M'));
    const qint64 x = qint64(cursor_.coluna) * largura;
    QScrollBar* h = horizontalScrollBar();
    // A caret left of the view is brought a quarter of the width in. A caret past the right edge
    // is brought to three quarters of the width.
    if (x < h->value())
        h->setValue(int(std::max<qint64>(0, x - viewport()->width() / 4)));
    else if (x + largura + 2 * margem > qint64(h->value()) + viewport()->width())
        h->setValue(
            int(std::min<qint64>(INT_MAX / 2, x + largura + 2 * margem - viewport()->width() * 3 / 4)));
}

TMemoLinhas::Ponto TMemoLinhas::pontoEm(const QPoint& p) const {
    const int largura = fontMetrics().horizontalAdvance(QChar('M'));
    const int l = std::clamp(verticalScrollBar()->value() + p.y() / alturaLinha(), 0, linhas() - 1);
    const qint64 x = qint64(p.x()) + horizontalScrollBar()->value() - margem;
    // Adding half a cell rounds to the nearest cell edge, so a click on a character's right half
    // puts the caret after it. Example: with width 8, x = 13 gives (13 + 4) / 8 = 2.
    const qint64 c = (std::max<qint64>(0, x) + largura / 2) / largura;
    return Ponto{l, int(std::min<qint64>(c, tamanhoLinha(l)))};
}

void TMemoLinhas::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.setFont(font());
    const QPalette& pal = palette();
    p.fillRect(viewport()->rect(), pal.base());
    const int altura = alturaLinha();
    const int largura = fontMetrics().horizontalAdvance(QChar('M'));
    const int ascendente = fontMetrics().ascent();
    const int deslocamento = horizontalScrollBar()->value();
    // Only the visible columns are drawn. Two extra cells cover the partial cells at both edges.
    const int primeiraColuna = std::max(0, (deslocamento - margem) / largura);
    const int colunas = viewport()->width() / largura + 2;
    const Ponto a = std::min(ancora_, cursor_);
    const Ponto b = std::max(ancora_, cursor_);
    const int primeira = verticalScrollBar()->value();
    // Includes the line partly visible below the last whole one.
    const int ultima = std::min(linhas() - 1, primeira + linhasVisiveis());
    for (int n = primeira; n <= ultima; ++n) {
        const int y = (n - primeira) * altura;
        const QString texto = linha(n);
        const int tamanho = int(std::min<qsizetype>(INT_MAX, texto.size()));
        auto xDe = [&](qint64 coluna) { return int(coluna * largura + margem - deslocamento); };
        if (!(a == b) && a.linha <= n && n <= b.linha) {
            const int de = n == a.linha ? a.coluna : 0;
            // On a line the selection runs past, the highlight reaches one cell beyond the text to
            // show the selected break.
            const int ate = n == b.linha ? b.coluna : tamanho + 1;
            const int x0 = std::max(0, xDe(de));
            const int x1 = std::min(viewport()->width(), xDe(ate));
            if (x1 > x0)
                p.fillRect(QRect(x0, y, x1 - x0, altura), pal.highlight());
        }
        if (primeiraColuna < tamanho) {
            QString trecho = texto.mid(primeiraColuna, std::min(colunas, tamanho - primeiraColuna));
            // A tab is drawn as one space, so it still takes exactly one column.
            trecho.replace(QChar('\t'), QChar(' '));
            // Drawn character by character cell so that a font without fixed pitch still lines up.
            for (int i = 0; i < trecho.size(); ++i) {
                const int coluna = primeiraColuna + i;
                // Each cell is tested against the selection, so the highlighted text colour
                // follows exact column bounds.
                const bool selecionado = !(a == b) && (a.linha < n || (a.linha == n && a.coluna <= coluna)) &&
                                         (n < b.linha || (n == b.linha && coluna < b.coluna));
                p.setPen(selecionado ? pal.highlightedText().color() : pal.text().color());
                p.drawText(xDe(coluna), y + ascendente, QString(trecho.at(i)));
            }
        }
        // The caret is drawn only while the view has focus.
        if (n == cursor_.linha && hasFocus()) {
            p.setPen(pal.text().color());
            const int x = xDe(cursor_.coluna);
            p.drawLine(x, y, x, y + altura - 1);
        }
    }
}

void TMemoLinhas::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    ajustaBarras();
}

void TMemoLinhas::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Copy)) {
        const QString s = textoSelecionado();
        if (!s.isEmpty())
            QApplication::clipboard()->setText(s);
        return;
    }
    if (e->matches(QKeySequence::SelectAll)) {
        // Waits for the whole file first, so the selection runs from (0,0) to the true last
        // column.
        completa();
        ancora_ = Ponto{};
        posiciona(linhas() - 1, tamanhoLinha(linhas() - 1), true);
        return;
    }
    const bool estende = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    int l = cursor_.linha;
    int c = cursor_.coluna;
    switch (e->key()) {
    case Qt::Key_Up:
        --l;
        break;
    case Qt::Key_Down:
        ++l;
        break;
    case Qt::Key_Left:
        // At column 0, Left moves to the end of the previous line.
        if (c > 0)
            --c;
        else if (l > 0)
            c = tamanhoLinha(--l);
        break;
    case Qt::Key_Right:
        if (c < tamanhoLinha(l))
            ++c;
        else if (l + 1 < linhas()) {
            ++l;
            c = 0;
        }
        break;
    case Qt::Key_PageUp:
        // Moves a page of lines. posiciona clamps the result to the document.
        l -= linhasVisiveis();
        break;
    case Qt::Key_PageDown:
        l += linhasVisiveis();
        break;
    case Qt::Key_Home:
        if (ctrl)
            l = 0;
        c = 0;
        break;
    case Qt::Key_End:
        if (ctrl) {
            // Ctrl+End first waits for the rest of the file, so it lands on the true last line.
            completa();
            l = linhas() - 1;
        }
        c = tamanhoLinha(std::clamp(l, 0, linhas() - 1));
        break;
    default:
        // Other keys go to the scroll area, for example for its scrolling.
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    posiciona(l, c, estende);
}

void TMemoLinhas::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(e);
    const Ponto p = pontoEm(e->position().toPoint());
    // A Shift-click extends the selection from the current anchor.
    posiciona(p.linha, p.coluna, e->modifiers() & Qt::ShiftModifier);
}

void TMemoLinhas::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton))
        return QAbstractScrollArea::mouseMoveEvent(e);
    const Ponto p = pontoEm(e->position().toPoint());
    // A drag always extends from the anchor that the press set.
    posiciona(p.linha, p.coluna, true);
}
