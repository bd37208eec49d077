#pragma once
// What a run changed before it knew it would finish, and how to put it back: every output file as it
// stood before the run first saved or removed it, with the status rows of the document that wrote it,
// and the database changes the run made on the way (log rows, recalculated balances, staging rows,
// marks), each with the file it went with. A run that fails (cancelled, closed, stopped by an error, or
// whose bookkeeping fails) puts them all back; a run that ends with findings keeps the files it wrote with
// their changes, and a run that succeeds keeps everything. The monthly and the planning runs keep one each.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class ICanalRodada;
class QTemporaryFile;
class TConexao;
class TRegistrosAnteriores;

// What putting back did to one file, or to the database changes.
struct TDesfeito {
    QString arquivo;         // empty: the database changes
    std::vector<int> linhas; // the status rows of the document that wrote the file
    bool existia = false;    // the file was there before the run
    bool ok = true;
    QString guardado; // a file that could not be put back: where its earlier bytes are now
    QString texto;    // the log line that says what happened
};

// How far a put-back has gone, in units of `total` (rows of the database and files).
using TAvancoRestauracao = std::function<void(qint64 feitos, qint64 total)>;

class TRestauracaoRodada {
public:
    // A file as it stood before a save or a removal (its absence included), read before the change and
    // handed to the ledger only once the change was made: a save that fails leaves no entry behind.
    class TAnterior {
    public:
        TAnterior();
        ~TAnterior();
        TAnterior(TAnterior&&) noexcept;
        TAnterior& operator=(TAnterior&&) noexcept;

    private:
        friend class TRestauracaoRodada;
        QString arquivo_;
        std::unique_ptr<QTemporaryFile> copia_; // the earlier bytes; none when it did not exist
        bool guarda_ = false; // false: the ledger holds the file already, or it is no document
    };

    TRestauracaoRodada();
    ~TRestauracaoRodada();
    TRestauracaoRodada(const TRestauracaoRodada&) = delete;
    TRestauracaoRodada& operator=(const TRestauracaoRodada&) = delete;

    // Before a save or a removal changes `arquivo`: reads it as it stands now. A file that cannot be
    // kept throws TErroArquivo, so that it is not replaced.
    TAnterior Preserva(const QString& arquivo) const;
    // The save or the removal was made: the ledger keeps the earlier file with the status rows of the
    // document; a file it held already (written twice by the run) keeps the first and adds the rows.
    void Registra(TAnterior anterior, const std::vector<int>& linhas = {});
    // Puts one kept file back now and forgets it; one that stays as the run wrote it keeps its database
    // changes.
    TDesfeito RestauraArquivo(const QString& arquivo);
    // A database change of the run with what takes it back. `arquivo` is the file it went with: a file
    // that cannot be put back keeps its changes, so the database still says what the file holds.
    void GuardaDesfazer(std::function<void(TConexao&)> desfaz, const QString& arquivo = {});
    // Rows of a table as they stood before the run replaced them, put back with their keys.
    void GuardaRegistros(std::shared_ptr<TRegistrosAnteriores> anteriores, const QString& arquivo = {});
    // The database changes that went with `arquivo`, whose save failed, undone now, last first, in one
    // transaction; the entry's line says so (none when there were none). When they cannot be, the entry
    // says why and they stay for the run's put-back.
    TDesfeito DesfazRegistros(TConexao& conexao, const QString& arquivo,
                              const TAvancoRestauracao& avanco = {});
    // The run keeps the files it wrote, each with the database changes that went with it; the changes
    // made for files it did not write (a save whose own undo failed) go back now, in one transaction, one
    // entry per such file. Nothing is left to put back afterwards.
    std::vector<TDesfeito> Conserva(TConexao& conexao, const TAvancoRestauracao& avanco = {});

    // Everything back. The files are made ready first (the earlier bytes written beside each, the run's
    // file tried for a move so that nothing holds it), then the database changes go back, last first, in
    // one transaction, and only then do the earlier files take their places, each in one rename: when the
    // database cannot be undone, every file stays as the run wrote it, so files and database still agree.
    // One entry per file, and one for the database changes when they could not be undone.
    std::vector<TDesfeito> Restaura(TConexao& conexao, const TAvancoRestauracao& avanco = {});
    // The run keeps what it wrote.
    void Descarta();
    bool vazia() const { return arquivos_.empty() && desfazer_.empty(); }

private:
    struct Arquivo {
        std::unique_ptr<QTemporaryFile> copia;
        std::vector<int> linhas;
    };
    struct Desfazer {
        std::function<void(TConexao&, const std::function<void(qint64)>&)> desfaz;
        QString arquivo;
        qint64 peso = 1; // its share of the put-back's progress
    };
    struct Preparo;
    static void prepara(Preparo& p);
    static void conclui(Preparo& p);
    static void desiste(Preparo& p);
    // The entry of a file once its put-back is settled; `erroBanco`: why the database could not be undone.
    static TDesfeito descreve(Preparo& p, const QString& erroBanco);
    // The changes `escolhe` picks undone last first in one transaction, `passo` told of each; the
    // database's error when they could not be, empty when they were (or none was picked).
    QString desfazEscolhidos(TConexao& conexao, const std::function<bool(const Desfazer&)>& escolhe,
                             const std::function<void(qint64)>& passo);
    // The changes of `arquivos` undone last first in one transaction; one entry per file. `ultima`: the
    // run's last chance, so a failure is not said to leave them for later.
    std::vector<TDesfeito> desfazArquivos(TConexao& conexao, const std::set<QString>& arquivos,
                                          const TAvancoRestauracao& avanco, bool ultima);

    std::map<QString, Arquivo> arquivos_;
    std::vector<Desfazer> desfazer_;
    std::set<QString> mantidos_; // files put back one by one that stayed as the run wrote them
};

// The outcome on the run's screen: one log line per entry, the rows of a file put back shown undone,
// those of a file that stayed changed failed; a row that had already failed stays failed. False when
// something could not be put back.
bool MostraRestauracao(ICanalRodada& canal, const std::vector<TDesfeito>& desfeitos);

// Documents a put-back ended midway left aside ("<name>.desfeito", "<name>.desfeito-2") go back under
// their own names where nothing stands; one line for each.
QStringList RecuperaAfastados(const QString& pasta);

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
