#pragma once
// Seeding of the funding-source and application-code catalogues (FONINDUSO, FONGRUPO, FONCODIGO, FONRO,
// VINGRUPO, VINCODIGO) and of the national treasury's sources (FONTE_STN) for the client's state and
// exercise, on the verification object's own connection and working datasets. Each state block runs in
// one transaction: a failing block leaves its tables as they were.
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

private:
    using Bloco = std::function<void()>;
    // One transaction for the block; CDSAUX and CDSVERIFICA closed and unindexed however it ends.
    void emTransacao(const Bloco& bloco);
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
               const QStringList& campos, const std::function<void(TClientDataSet&)>& define);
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
};
