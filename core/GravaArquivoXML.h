#pragma once
// The common writer of every generated XML document: banner, declaration, decimal points,
// the name and prefix fixes each document kind needs, characters XML and the declared encoding
// accept, and a save that never leaves half a file.
#include "core/TErroZeltra.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

class QFileDevice;
class QIODevice;
class QSaveFile;
class TArquivosRecentes;

// A file that could not be written; the previous content of the target is untouched. `coletor`: the
// court's collector, holding the file open, can be the cause; a folder that refuses the file cannot.
class TErroArquivo : public TErroZeltra {
public:
    TErroArquivo(const QString& arquivo, const QString& detalhe, bool coletor = true);
    QString arquivo() const { return arquivo_; }
    QString mensagem() const { return mensagem_; }
    bool coletorPodeSerCausa() const { return coletor_; }
    // The one text a failed save of a generated document shows: the error, and the collector advice
    // where the collector can be the cause.
    QString mensagemComAviso() const;

private:
    QString arquivo_;
    QString mensagem_;
    bool coletor_;
};

// The detail of a write the folder refused: names the folder.
QString DetalhePastaRecusou(const QString& arquivo, const QString& erro);
// The system's reason why `arquivo` was refused; where it gave none (an empty text or "Unknown error", in
// English or in the language the program loaded), what the folder's state tells.
QString MotivoSistema(const QString& arquivo, const QString& erro);

// A save that failed at its opening, its writing or its conclusion (the final rename over the target),
// told by what refused it, with the system's reason: the folder, a folder in the file's place, or an
// existing file that could not be replaced (only then, at the rename, can the collector be the cause).
enum class TEtapaGravacao { Abertura, Escrita, Conclusao };
TErroArquivo ErroGravacao(const QString& arquivo, const QFileDevice& destino, TEtapaGravacao etapa);

// The court's collector may hold a generated file open: the advice every failed save gives, once.
QString AvisoColetor();
// An error of saving a generated document, followed by that advice.
QString ComAvisoColetor(const QString& erro);

// ---- Rules of the document kinds, registered by the library that owns the documents

struct TTrocaXML {
    QString de;
    QString para;
};

enum class TCriterioTipoXML {
    Igual,  // the kind, trimmed, is the key
    Contem, // the kind contains the key
    Comeca, // the kind's first characters, trimmed, are the key
};

// How the bytes are encoded; the declaration always names the same encoding.
enum class TCodificacaoXML { Iso88591, Windows1252 };

struct TRegraEscritorXML {
    TCriterioTipoXML criterio;
    QString chave;
    std::vector<TTrocaXML> trocas = {}; // on every line, after the renames below
    // Children of `pai` named in `filhos` get `sufixo`; only elements directly under `pai`, never
    // a deeper value that happens to share a name.
    QString pai = {};
    QStringList filhos = {};
    QString sufixo = {};
    bool defineCodificacao = false;
    TCodificacaoXML codificacao = TCodificacaoXML::Iso88591;
    // The document writes its amounts with a point already: a comma before a digit is text and stays.
    bool mantemVirgulas = false;
};

// Replaces what `origem` registered before; rules apply in registration order.
void RegistraRegrasEscritorXML(const QString& origem, std::vector<TRegraEscritorXML> regras);
// Start tags (bare, with attributes, empty) and end tags of each name, moved between prefixes.
std::vector<TTrocaXML> TrocaPrefixoXML(const QStringList& nomes, const QString& de, const QString& para);

// ---- What the writer changed in the data

// One record (the element at the report's depth) whose text held characters XML 1.0 forbids;
// each became a blank.
struct TRegistroCorrigidoXML {
    QString registro;   // the record element's name as written
    qint64 linha = 0;   // the line of the file where the record starts
    QStringList campos; // the elements whose text held the characters, once each
};

struct TRelatorioGravacaoXML {
    int profundidadeRegistro = 1; // 0: the root; 1: its children; ...
    std::vector<TRegistroCorrigidoXML> corrigidos;
};

// ---- The writer

// Takes the serialised document line by line (a line may hold breaks) and writes the file's
// bytes to the device as it goes: CRLF line ends, the kind's encoding.
class TEscritorXML {
public:
    TEscritorXML(QIODevice& destino, const QString& tipo, TRelatorioGravacaoXML* relatorio = nullptr);
    ~TEscritorXML();
    TEscritorXML(const TEscritorXML&) = delete;
    TEscritorXML& operator=(const TEscritorXML&) = delete;

    void Linha(const QString& linha);
    void Linhas(const QStringList& linhas);
    // The document ends; what is pending goes out. Nothing more may follow.
    void Conclui();
    // The device failed a write; the message says why.
    bool Falhou() const;
    QString Erro() const;

private:
    friend QStringList PreparaLinhasXML(const QStringList& linhas, const QString& tipo);
    struct Estado;
    std::unique_ptr<Estado> e_;
};

// A file written through the writer as its lines come: a temporary file that replaces the target
// only when `Conclui` succeeds. Destroyed unconcluded, it leaves the target as it was.
class TArquivoXML {
public:
    TArquivoXML(const QString& arquivo, const QString& tipo, TRelatorioGravacaoXML* relatorio = nullptr);
    ~TArquivoXML();
    TArquivoXML(const TArquivoXML&) = delete;
    TArquivoXML& operator=(const TArquivoXML&) = delete;

    // Throw TErroArquivo.
    void Linha(const QString& linha);
    void Linhas(const QStringList& linhas);
    // Renames over the target and records it in the recent-files list.
    void Conclui();
    QString arquivo() const { return arquivo_; }

private:
    void verifica();

    QString arquivo_;
    std::unique_ptr<QSaveFile> destino_;
    std::unique_ptr<TEscritorXML> escritor_;
};

// The document's lines as they go to the file, for the given writer kind.
QStringList PreparaLinhasXML(const QStringList& linhas, const QString& tipo = {});
// The bytes of the file.
QByteArray ConteudoArquivoXML(const QStringList& linhas, const QString& tipo = {},
                              TRelatorioGravacaoXML* relatorio = nullptr);

// Throws TErroArquivo. Records the file in the recent-files list when one is registered.
void GravaArquivoXML(const QStringList& linhas, const QString& arquivo, const QString& tipo = {},
                     TRelatorioGravacaoXML* relatorio = nullptr);

// Writes through a temporary file renamed over the target; throws TErroArquivo.
void GravaBytesSeguro(QSaveFile& destino, const QByteArray& bytes);

// Set by the main data module; nullptr records nothing.
void DefineArquivosRecentes(TArquivosRecentes* lista);
