#pragma once
// Seeding of the funding-source and application-code catalogues (FONINDUSO, FONGRUPO, FONCODIGO, FONRO,
// VINGRUPO, VINCODIGO) and of the national treasury's sources (FONTE_STN) for the client's state and
// exercise, on the verification object's own connection and working datasets. Each state block runs in
// one transaction: a failing block leaves its tables as they were.
// Where a list gives no description, a row already present keeps its name (and detail), and a new row
// takes the best name at hand and is counted in the block's end message as without description.
#include "core/Mensagens.h"
#include "rules/TVerificacoesCadastro.h"
#include "rules/catalogue/TListaCatalogo.h"
#include <functional>

class TCatalogoFontes {
public:
    explicit TCatalogoFontes(TVerificacoesCadastro& v) : v_(v) {}

    void ATUALIZA_FONTES();
    void ATUALIZA_FONTE_STN();

    // Row writers over the rows CDSAUX holds (GRAVA_VINGRUPO reads its own). A row error leaves
    // "Erro :" and the message in Erros() and returns; a row the database refuses is dropped.
    void GRAVA_FONINDUSO(const QString& FONINDUSO, const QString& DESCRICAO);
    void GRAVA_FONGRUPO(const QString& FONGRUPO, const QString& FONTIPO, const QString& FONGRUPODESC);
    void GRAVA_FONCODIGO(const QString& FONCODIGO, const QString& TIPO, const QString& FONCODIGODESC,
                         const QString& VINCULADO);
    void GRAVA_FONRO(const QString& FONRO, const QString& DESCRICAO);
    void GRAVA_VINCODIGO(const QString& VINGRUPO, const QString& VINCODIGO, const QString& VINCODIGONOME);
    void GRAVA_VINGRUPO(const QString& VINGRUPO, const QString& VINGRUPONOME,
                        const QString& VINCODIGONOME = {}, const QString& VINCODIGO = {},
                        const QString& DETALHAMENTO = {});
    void GRAVA_FONTE_STN(const QString& FONTE_STN, const QString& NOME, const QString& FUNCAO);

    // Opens CDSAUX on a whole table (writers update what they find). somenteNovos: the rows already
    // present are left as they are, so a set guarded by a sentinel never writes a code twice.
    void abreTabela(const QString& sql, const QString& indice = {}, bool somenteNovos = false);

    // New rows of the current block written without a description.
    int semDescricao() const { return semDescricao_; }

private:
    using Bloco = std::function<void()>;
    // A description to write. Not given: a row already present keeps its own; a new row takes `texto`.
    struct TDescricao {
        QString texto;
        bool dada = true;
        // The list's text, or `padrao` for a new row when the text is empty.
        static TDescricao daLista(const QString& t, const QString& padrao) {
            return t.trimmed().isEmpty() ? TDescricao{padrao, false} : TDescricao{t, true};
        }
    };
    // One transaction for the block; CDSAUX and CDSVERIFICA closed and unindexed however it ends. The
    // block's end message is shown after the commit, with the count of rows without description unless
    // `contaSemDescricao` is false (the treasury's table, which has no message of its own).
    void emTransacao(const Bloco& bloco, bool contaSemDescricao = true);
    // The message a block ends with, shown once its writes are committed.
    void mensagemFinal(const QString& texto, TMsgDlgType tipo) { final_ = {texto, tipo}; }
    // A block with a handler of its own: rolled back, its message shown, and the run goes on.
    void protegido(const std::function<QString(const QString&)>& texto, const Bloco& bloco);
    // Opens sentinelSql on CDSAUX: true when it returns no row (then CDSAUX is closed).
    bool vazio(const QString& sentinelSql);
    int conta(const QString& sql, const QString& campo = "Q");
    bool temLinha(const QString& sql);
    void fechaAux();
    int ano() const;

    // Writers over a list.
    void usos(const TListaCatalogo& l);
    void grupos(const TListaCatalogo& l, const QString& coluna = "descricao");
    void codigos(const TListaCatalogo& l, const QString& coluna = "descricao");
    void detalhes(const TListaCatalogo& l, const QString& coluna = "descricao");
    void grupoVinculo(const TListaCatalogo& l, const QString& coluna = "nome");
    void grava(const QString& tabela, const QString& campoChave, const QVariantList& chave,
               const QStringList& campos, const std::function<void(TClientDataSet&)>& define,
               const QString& colunaDescricao, const TDescricao& descricao);
    void gravaUso(const QString& codigo, const TDescricao& d);
    void gravaGrupo(const QString& codigo, const QString& tipo, const TDescricao& d);
    void gravaCodigo(const QString& codigo, const QString& tipo, const TDescricao& d,
                     const QString& vinculado);
    void gravaDetalhe(const QString& codigo, const TDescricao& d);
    void gravaVinCodigo(const QString& grupo, const QString& codigo, const TDescricao& d);
    void gravaVinGrupo(const QString& grupo, const TDescricao& nome, const QString& nomeCodigo = {},
                       const QString& codigo = {}, const QString& detalhe = {});
    void gravaFonteSTN(const QString& codigo, const TDescricao& nome, const QString& funcao);
    // List V1's groups without the keys left out; a key with several names is written once per name.
    void escreveV1(const QStringList& fora, const QHash<QString, QStringList>& nomes);
    void erroDeLinha(const std::exception& e);
    // Every row of FONGRUPO gets its code as a number of at least `largura` digits; tipoVazioUm: a blank
    // FONTIPO becomes "1".
    void reescreveGrupos(int largura, bool tipoVazioUm);

    void blocoCE();
    void blocoRN();
    void blocoRR();
    void blocoPB();
    void blocoPI();
    void blocoTO();
    void blocoSE();
    void blocoBA();
    void blocoAL();
    void blocoSPDepois2022();
    void blocoSP2021();
    void blocoPA();
    void blocoPE();
    void blocoMG();
    void blocoRO();
    void blocoRS();
    void blocoGO();
    void blocoMA();
    void blocoMT();
    void blocoMS();

    TVerificacoesCadastro& v_;
    bool somenteNovos_ = false;
    int semDescricao_ = 0;
    struct {
        QString texto;
        TMsgDlgType tipo = mtInformation;
    } final_;
};
