#pragma once
// A read-only text view for very large documents: it keeps the file's bytes once with where every 64th
// line starts and decodes only the lines it draws or is asked for, so opening a file costs one pass over
// its bytes, no copy of its text and an index a few hundredths of its size. A file still being read is
// shown at once and its later lines taken in as they arrive, a slice per turn of the event loop.
#include <QAbstractScrollArea>
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QTimer;
class TLeituraArquivo;

class TMemoLinhas : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(QString plainText READ toPlainText)
public:
    explicit TMemoLinhas(QWidget* pai = nullptr);

    // The bytes of one line (without its break) to text.
    using Decodificador = std::function<QString(const QByteArray&)>;
    void setPlainText(const QString& texto);
    // The bytes are kept as given (shared, not copied) and decoded a line at a time.
    void setBytes(QByteArray bytes, Decodificador decodifica);
    // Shows the file as it is read: while it arrives the line count and the scroll range grow and the
    // last line may still be cut short.
    void setLeitura(std::shared_ptr<const TLeituraArquivo> leitura, Decodificador decodifica);
    bool carregando() const { return leitura_ != nullptr; }
    // Waits for the rest of the file being read and takes in its lines.
    void completa();
    // Whether line n (from 0) is there whole: one not read yet, or the last so far (which may be cut
    // short), waits for the rest of the file.
    bool alcanca(int n);
    // The text taken in so far (all of it unless carregando()).
    QString toPlainText() const;

    int linhas() const { return linhas_; }
    // The line's text without its line break.
    QString linha(int n) const;

    // Caret (line and column from 0) and the selection between the anchor and the caret.
    int linhaCursor() const { return cursor_.linha; }
    int colunaCursor() const { return cursor_.coluna; }
    QString textoSelecionado() const;
    // Moves the caret; with `manterAncora` the selection grows from the current anchor.
    void posiciona(int linha, int coluna, bool manterAncora = false);
    // Selects `n` characters of the line from the column (both clamped to the line).
    void seleciona(int linha, int coluna, int n);
    // Scrolls so that the caret's line is in the middle of the view.
    void centraCursor();

signals:
    void posicaoMudou();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    struct Ponto {
        int linha = 0;
        int coluna = 0;
        bool operator<(const Ponto& o) const {
            return linha < o.linha || (linha == o.linha && coluna < o.coluna);
        }
        bool operator==(const Ponto& o) const = default;
    };
    int tamanhoLinha(int n) const;
    qsizetype inicioLinha(int n) const;
    // Where the line that starts at `inicio` ends (its '\n', or the end of the bytes).
    qsizetype fimLinha(qsizetype inicio) const;
    QString linhaEntre(qsizetype inicio, qsizetype fim) const;
    Ponto pontoEm(const QPoint& p) const;
    int alturaLinha() const;
    int linhasVisiveis() const;
    void ajustaBarras();
    void mostraCursor();
    // Starts over on `bytes`, of which `disponiveis` are there.
    void comeca(QByteArray bytes, Decodificador decodifica, qsizetype disponiveis);
    // Takes in the line breaks of the bytes up to `ate`.
    void indexa(qsizetype ate);
    // One turn of taking in what the reading brought.
    void acompanha();
    void mostraInicio();

    QByteArray bytes_;
    qsizetype tamanho_ = 0; // bytes taken in: the last line ends here
    Decodificador decodifica_;
    std::shared_ptr<const TLeituraArquivo> leitura_; // the file still arriving
    QTimer* relogio_;
    static constexpr int kPasso = 64;
    std::vector<qsizetype> marcos_; // where lines 0, kPasso, 2 * kPasso, ... start in bytes_
    qsizetype contagem_ = 1;        // lines taken in
    qsizetype inicioUltima_ = 0;    // where the last of them starts
    qsizetype maior_ = 0;           // bytes of the longest complete line
    int linhas_ = 0;
    int maiorLinha_ = 0; // bytes of the longest line
    Ponto cursor_;
    Ponto ancora_;
};
