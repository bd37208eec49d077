#pragma once
// The frame every bidding-document generator shares: progress and error rows on the run channel, the
// send register, the batch, and the save that gives the file its final name only with the statuses
// committed.
#include "core/TErroZeltra.h"
#include "procurement/ICanalLicitacao.h"
#include "procurement/TZELTRA_LicSQL.h"
#include <QStringList>
#include <vector>

class TClientDataSet;
class TDM;

// One status update of the send register.
struct TLinhaEnvio {
    QString TABELA;
    QString CHAVE;
    QString CHAVEVALOR;
    QString CHAVE2 = {};
    QString CHAVEVALOR2 = {};
    QString CHAVE3 = {};
    QString CHAVEVALOR3 = {};
    QString CAMPO = {};
    QString CAMPOVALOR = {};
};

// One stored copy of the saved file: the sent record's table and key values.
struct TCopiaArquivo {
    QString TABELA;
    QString CHAVE;
    QString CHAVE2 = {};
    QString CHAVE3 = {};
};

// The box of a failed send register: the bidding documents add "Erro: " and the reason, the works
// document the reason alone, the other documents only the title.
enum class TAvisoEnvio { ComErro, ComMotivo, Simples };

// What the screen hands every generator.
struct TParametrosGeracao {
    QString Municipio;      // four characters, untrimmed
    int CodigoEntidade = 0; // the entity's court code
    QString Pasta;          // output folder
    QString Esquema;        // the document's schema name
    QString Empresa;        // the local entity number
};

// A failure that is not a check (a section query, a conversion, a save): it ends the screen's run.
class TErroGeracaoLicitacao : public TErroZeltra {
public:
    using TErroZeltra::TErroZeltra;
};

// A cancel request seen at the start of a step: the document stops before its file is written.
struct TCanceladoLicitacao {};

class TGeracaoLicitacao {
public:
    TGeracaoLicitacao(TDM& dm, ICanalLicitacao& canal);

    TDM& dm() { return dm_; }
    ICanalLicitacao& canal() { return canal_; }

    // The file-list row of the step in progress; -1 before the first step.
    int vEtapaAtual() const { return vEtapaAtual_; }
    // One line of the error log; the current row gets the error image and the document is not saved.
    void adicionaLinhaErro(const QString& texto);
    // With `incrementa` the bar advances one part; otherwise it takes `posicao` of `total`.
    void avancaProgresso(int posicao, int total, bool incrementa);
    // A new file-list row named after the status label; it becomes the current row.
    void iniciaEtapa(const QString& descricao, int registros);
    // Opens the step's query into `dados` and starts its row; false when there is nothing to write. A
    // failing query gets a row of its own with the error image, "ERRO: " and the database's text in the
    // log; a selection without records gets a row that says so, in the nothing-to-send state.
    bool abreConsultaEtapa(const QString& nome, const TTextoConsulta& consulta, TClientDataSet& dados);
    // Documents of this generation that had nothing to send, and files written.
    int documentosSemRegistros() const { return semRegistros_; }
    int arquivosGravados() const { return gravados_; }

    bool temErro() const { return erro_; }
    // A document's end: true when it has an error line, and its row then shows the error image whatever
    // a later record set it to (the document is not saved).
    bool recusado();
    // A new document: no error yet, an empty send register and no copies.
    void novoDocumento();

    // The send register of the document being built.
    std::vector<TLinhaEnvio> CdsGrava;
    // The stored-copy keys (CADLICITACAO, NUMLIC) of the document being built.
    QStringList copias;
    // The stored copies of the other documents, with their own tables and keys.
    std::vector<TCopiaArquivo> copiasArquivo;

    // The next batch of the bidding documents.
    int proximoLote();
    // The next batch of a document numbered by another table's column: the largest value plus one.
    int proximoLote(const QString& tabela, const QString& coluna);
    // The statement as the audit log records it.
    static QString TextoComandoEnvio(const TLinhaEnvio& linha);
    // Applies the send register inside the connection's open transaction; throws TErroBanco, or
    // TErroZeltra for a table or column outside the known ones.
    void registraEnvio();

    // Writes `linhas` to a temporary file, applies the send register, renames the file to its final
    // name, stores the copies and commits. A failed register is an error row, rolls back and leaves no
    // file (false); a failed save rolls back, removes what was written and throws TErroGeracaoLicitacao.
    bool gravaDocumento(const QStringList& linhas, const QString& pasta, const QString& arquivo,
                        const QString& tipo, TAvisoEnvio aviso = TAvisoEnvio::Simples);
    static QString TextoFalhaEnvio(TAvisoEnvio aviso, const QString& motivo);

private:
    void descartaCopias();
    TDM& dm_;
    ICanalLicitacao& canal_;
    int vEtapaAtual_ = -1;
    bool erro_ = false;
    int semRegistros_ = 0;
    int gravados_ = 0;
};

// The description of a step whose selection has no record.
QString DescricaoSemRegistros(const QString& etapa);

// "ZELTRA4_0_REGISTRO_PRECO.XML" with batch 12: "ZELTRA4_0_REGISTRO_PRECO_LT12.XML".
QString NomeArquivoLote(const QString& arquivo, int lote);
