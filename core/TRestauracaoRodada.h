#pragma once
// What a run changed before it knew it would finish, and how to put it back: every output file as it
// stood before the run first saved or removed it, with the status rows of the document that wrote it,
// and the database changes the run made on the way (log rows, recalculated balances, staging rows,
// marks), each with the file it went with. A cancelled or closed run, or one that stops before it is
// recorded, puts them all back; a run that ends otherwise keeps what it wrote. The monthly and the
// planning runs keep one each.
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class ICanalRodada;
class QTemporaryFile;
class TConexao;

// What putting back did to one file, or to the database changes.
struct TDesfeito {
    QString arquivo;         // empty: the database changes
    std::vector<int> linhas; // the status rows of the document that wrote the file
    bool existia = false;    // the file was there before the run
    bool ok = true;
    QString guardado; // a file that could not be put back: where its earlier bytes are now
    QString texto;    // the log line that says what happened
};

class TRestauracaoRodada {
public:
    TRestauracaoRodada();
    ~TRestauracaoRodada();
    TRestauracaoRodada(const TRestauracaoRodada&) = delete;
    TRestauracaoRodada& operator=(const TRestauracaoRodada&) = delete;

    // Before a save or a removal changes `arquivo`: keeps it as it stands now (its absence included);
    // a later report of the same file keeps the first and adds its rows. A file that cannot be kept
    // throws TErroArquivo, so that it is not replaced.
    void GuardaArquivo(const QString& arquivo, const std::vector<int>& linhas = {});
    // Puts one kept file back now and forgets it; one that stays as the run wrote it keeps its database
    // changes.
    TDesfeito RestauraArquivo(const QString& arquivo);
    // A database change of the run with what takes it back. `arquivo` is the file it went with: a file
    // that cannot be put back keeps its changes, so the database still says what the file holds.
    void GuardaDesfazer(std::function<void(TConexao&)> desfaz, const QString& arquivo = {});

    // Everything back: the files, then the database changes, last first, in one transaction. One
    // entry per file, and one for the database changes when they could not be undone.
    std::vector<TDesfeito> Restaura(TConexao& conexao);
    // The run keeps what it wrote.
    void Descarta();
    bool vazia() const { return arquivos_.empty() && desfazer_.empty(); }
    // A status row of a document whose file is kept: a document that was saved, not interrupted.
    bool linhaDeArquivo(int linha) const;

private:
    struct Arquivo {
        std::unique_ptr<QTemporaryFile> copia; // the earlier bytes; none when it did not exist
        std::vector<int> linhas;
    };
    struct Desfazer {
        std::function<void(TConexao&)> desfaz;
        QString arquivo;
    };
    TDesfeito restaura(const QString& arquivo, Arquivo& guardado);

    std::map<QString, Arquivo> arquivos_;
    std::vector<Desfazer> desfazer_;
    std::set<QString> mantidos_; // files put back one by one that stayed as the run wrote them
};

// The outcome on the run's screen: one log line per entry, the rows of a file put back shown undone,
// those of a file that stayed changed failed. False when something could not be put back.
bool MostraRestauracao(ICanalRodada& canal, const std::vector<TDesfeito>& desfeitos);

// The run's ledger for a span: the one installed in `instalado` (the run's), or, when there is none,
// one of its own that keeps nothing once the span ends. The run installs the first.
class TEscopoRestauracao {
public:
    explicit TEscopoRestauracao(TRestauracaoRodada*& instalado);
    ~TEscopoRestauracao();
    TEscopoRestauracao(const TEscopoRestauracao&) = delete;
    TEscopoRestauracao& operator=(const TEscopoRestauracao&) = delete;

    TRestauracaoRodada& livro() { return *livro_; }

private:
    TRestauracaoRodada*& instalado_;
    std::unique_ptr<TRestauracaoRodada> proprio_;
    TRestauracaoRodada* livro_;
};
