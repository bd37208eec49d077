-- What the chart-of-accounts rules read in the exercise database: the sub-classifications of the
-- expense classification, the liquidations, the expense-credit and revenue-forecast movements, and the
-- register number of the account postings.

-- sub-classifications (RS); the account columns as in the chart database's TABCATEC
CREATE TABLE TABCATEC_SUB (
  CATECSUB                VARCHAR(30) NOT NULL,
  DESCRICAO               VARCHAR(250),
  VALIDO                  CHAR(1) DEFAULT 'S',
  IMPORTADO               CHAR(1) DEFAULT 'N',
  EMPENHO_DEBITO          VARCHAR(1000),
  EMPENHO_CREDITO         VARCHAR(1000),
  CONTA_VARIACAO          VARCHAR(1000),
  CONTA_COMPETEN          VARCHAR(1000),
  CONSTRAINT PK_TABCATEC_SUB PRIMARY KEY (CATECSUB)
);

ALTER TABLE ORDCAI ADD REG INTEGER;

-- liquidations of the commitments
CREATE TABLE DESLIQ (
  PKLIQ                   INTEGER NOT NULL,
  PKEMP                   INTEGER NOT NULL,
  DATAL                   DATE NOT NULL,
  VALIQ                   NUMERIC(14,2) DEFAULT 0,
  CONSTRAINT PK_DESLIQ PRIMARY KEY (PKLIQ)
);
CREATE INDEX IX_DESLIQ_PKEMP ON DESLIQ (PKEMP);

CREATE VIEW VIEWLIQ (PKLIQ, PKEMP, DATAE, VADEM) AS
  SELECT PKLIQ, PKEMP, DATAL, VALIQ FROM DESLIQ;

-- expense-credit movements (DESALD) and revenue-forecast movements (RECALP) of the budget sheets;
-- created only where missing, since the planning and annual documents share them
COMMIT;
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'DESALD')) THEN
    EXECUTE STATEMENT 'CREATE TABLE DESALD (
      NLANC                   INTEGER NOT NULL,
      FICHA                   INTEGER NOT NULL,
      DTLAN                   DATE NOT NULL,
      VALOR                   NUMERIC(14,2) DEFAULT 0,
      CONSTRAINT PK_DESALD PRIMARY KEY (NLANC))';
END^
COMMIT^
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'RECALP')) THEN
    EXECUTE STATEMENT 'CREATE TABLE RECALP (
      NLANC                   INTEGER NOT NULL,
      FICHA                   INTEGER NOT NULL,
      DTLAN                   DATE NOT NULL,
      VALOR                   NUMERIC(14,2) DEFAULT 0,
      CONSTRAINT PK_RECALP PRIMARY KEY (NLANC))';
END^
SET TERM ; ^
