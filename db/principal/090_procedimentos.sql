-- Procedures the module calls. Each stands in for the suite's own, which the
-- budget and journal modules keep; these keep the names, parameters and result columns.

SET TERM ^ ;

-- Stands in for the suite's SET_CONTEXTO: the multi-entity tables read _DB from the session.
CREATE PROCEDURE SET_CONTEXTO (NOME VARCHAR(80), VALOR VARCHAR(255))
AS
BEGIN
  RDB$SET_CONTEXT('USER_SESSION', NOME, VALOR);
END^

-- Stands in for the suite's ZELTRA_VINCULO_DETALHE: court detail code of an application code.
CREATE PROCEDURE ZELTRA_VINCULO_DETALHE (VINGRUPO VARCHAR(10), VINCODIGO VARCHAR(10), DB INTEGER = -1)
RETURNS (DETALHA_ZELTRA VARCHAR(10))
AS
BEGIN
  DETALHA_ZELTRA = LPAD(TRIM(VINCODIGO), 4, '0');
  SUSPEND;
END^

-- Stands in for the suite's ZELTRA_NATCONTRAPARTIDA (counterpart natures of the month's
-- journal lines, written by the journal module); ORIGEM is 'XML' or 'DIARIO'.
CREATE PROCEDURE ZELTRA_NATCONTRAPARTIDA (EMPRESA INTEGER, MES VARCHAR(2), ORIGEM VARCHAR(10))
AS
BEGIN
  EXIT;
END^

SET TERM ; ^
