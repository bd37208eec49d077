#pragma once
// What a monthly run changed before it knew it would finish, and how to put it back: every output file
// as it stood before the run first saved or removed it, and the database changes the run made on the way
// (the PCASP_LOG rows it added, the trial-balance rows it recalculated, the accounts it marked as sent).
// A cancelled or closed run, or one whose bookkeeping fails, puts them all back; a run that ends
// otherwise keeps what it wrote.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TConexao;
class TdmMensais;
class QTemporaryFile;

class TRestauracaoRodada {
public:
    TRestauracaoRodada();
    ~TRestauracaoRodada();
    TRestauracaoRodada(const TRestauracaoRodada&) = delete;
    TRestauracaoRodada& operator=(const TRestauracaoRodada&) = delete;

    // Before a save or a removal changes `arquivo`: keeps it as it stands now (its absence included);
    // a later report of the same file keeps the first. A file that cannot be kept throws TErroArquivo,
    // so that it is not replaced.
    void GuardaArquivo(const QString& arquivo);
    // Puts one kept file back now and forgets it; false when that failed.
    bool RestauraArquivo(const QString& arquivo);
    // A database change of the run with what takes it back; undone last first, in one transaction.
    void GuardaDesfazer(std::function<void(TConexao&)> desfaz);

    // Everything back: the database changes, then the files. One line per thing that stayed changed.
    QStringList Restaura(TConexao& conexao);
    // The run keeps what it wrote.
    void Descarta();
    bool vazia() const { return arquivos_.empty() && desfazer_.empty(); }

private:
    bool restaura(const QString& arquivo, QTemporaryFile* copia);

    // Each file with a copy of its earlier bytes; none when it did not exist.
    std::map<QString, std::unique_ptr<QTemporaryFile>> arquivos_;
    std::vector<std::function<void(TConexao&)>> desfazer_;
};

// The run's ledger for a span: the one installed on the module (the run's), or, when there is none, one
// of its own that keeps nothing once the span ends. The run installs the first.
class TEscopoRestauracao {
public:
    explicit TEscopoRestauracao(TdmMensais& dm);
    ~TEscopoRestauracao();
    TEscopoRestauracao(const TEscopoRestauracao&) = delete;
    TEscopoRestauracao& operator=(const TEscopoRestauracao&) = delete;

    TRestauracaoRodada& livro() { return *livro_; }

private:
    TdmMensais& dm_;
    std::unique_ptr<TRestauracaoRodada> proprio_;
    TRestauracaoRodada* livro_;
};
