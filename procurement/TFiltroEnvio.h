#pragma once
// Which records of each procurement kind its document sends, declared once for the record selection and
// the documents: the tables the rule reads under fixed aliases, the rule itself, and the record's entity
// and status columns. The selection lists every row of the rule whatever its status; a document reads the
// rows of the chosen entity marked "X". Both statements select over the aliases named here, so a record is
// listed exactly when its document can send it.
#include <QString>

struct TFiltroEnvio {
    QString origem;   // after FROM: the tables and joins the rule reads
    QString condicao; // the rows the document can send
    QString entidade; // the record's entity number
    QString status;   // the record's sending status

    // " FROM <origem> <juncoes> WHERE <condicao>": every row of the rule, for the listing. `juncoes` only
    // add columns (outer joins on a key) or, in a document, one row per detail it writes.
    QString todos(const QString& juncoes = {}) const;
    // The same restricted to the chosen entity's records marked "X" (parameter EMPRESA), for a document.
    QString marcados(const QString& juncoes = {}) const;
};

// Bidding processes (A CADLICITACAO, L CADLIC, MODLICANO and MODLIC of its modality): those of one of the
// three bidding documents (the kTipoLic kinds of TZELTRA_LicSQL.h), or of any of them for an empty kind.
// A kind that is none of the three selects nothing.
TFiltroEnvio FiltroLicitacao(const QString& tipoDocumento = {});

// Adjustments (A AJUSTE_ZELTRA, B CADLICITACAO) concluded by a contract, by a commitment, or either.
enum class TInstrumentoAjuste { Contrato, Empenho, Qualquer };
TFiltroEnvio FiltroAjuste(TInstrumentoAjuste instrumento);

// The commitment's allocation B (DESDIS) is a budget one: EXTRA "N" or not filled in. A commitment that
// goes with its contract and one sent after it read it alike.
QString AlocacaoOrcamentaria();

// Commitments under a contract whose adjustment was sent (A DESPES, B DESDIS, C CADLICITACAO, D DESFOR,
// E CONTRATOS, F AJUSTE_ZELTRA of the contract).
TFiltroEnvio FiltroEmpenho();

// Works of a sent adjustment (A AJUSTE_ZELTRA, O CADOBRA, C CADLICITACAO), reached through its contracts
// (K CONTRATOS, KO CONTRATOS_OBRA) or through its commitments (E DESPES).
TFiltroEnvio FiltroObra(bool porContrato);

// Amendments dated in the exercise (A CONTRATOSADITAMENTO, B CONTRATOS, C CADLICITACAO, D AJUSTE_ZELTRA).
TFiltroEnvio FiltroAditivo();

// Execution records (X AJUSTE_ZELTRA_EXECUCAO, B AJUSTE_ZELTRA, C CADLICITACAO).
TFiltroEnvio FiltroExecucao();

// " FROM ... WHERE ...": the liquidations (V VIEWLIQ, E DESPES) of the execution record `execucao` (a
// parameter or a column of an outer statement) that its document writes: of a sent commitment, with a value
// and some of it left after its cancellations, whatever their date.
QString LiquidacoesExecucao(const QString& execucao);

// A liquidation V whose fiscal documents go: dated in the exercise, with a value and some of it left after
// its cancellations...
QString LiquidacaoDocumentoFiscal();
// ...and sent by the execution document (V.ENVIOU_TCE): not one left unticked, refused, or without any
// execution.
QString ExecucaoDaLiquidacaoEnviada();

// One row per fiscal document (N, of NOTA or VIEWLIQ_DOCFISCAL) of a liquidation (V VIEWLIQ), with its
// commitment (E DESPES), process (C CADLICITACAO), adjustment (F AJUSTE_ZELTRA: its contract's, K CONTRATOS,
// where the process sends contracts, else the commitment's own), allocation (B DESDIS) and execution (X,
// outer): a liquidation of LiquidacaoDocumentoFiscal and ExecucaoDaLiquidacaoEnviada whose commitment,
// process and adjustment were sent.
TFiltroEnvio FiltroDocumentoFiscal(bool nota);

// Payments (W VIEWVAPAG, P DESSUB) with a paid value, settled by a payment order, of a liquidation whose
// fiscal documents were sent (V VIEWLIQ and the aliases of FiltroDocumentoFiscal), whatever the
// liquidation's date or value; one row per payment.
TFiltroEnvio FiltroPagamento();

// The fiscal documents of the liquidation V, as N: one row each.
QString JuncaoDocumentoFiscal(bool nota);
