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

-- appropriation changes of an expense sheet (IE 1 cancellation, 2 excess of revenue, 3 surplus;
-- VALOR negative for a cancellation) and revenue estimate changes; read by the chart rules, the
-- planning and the annual documents
CREATE TABLE DESALD (
  NLANC                   INTEGER NOT NULL,
  FICHA                   INTEGER NOT NULL,
  IE                      SMALLINT NOT NULL,
  VALOR                   NUMERIC(14,2) DEFAULT 0,
  DECRETO                 INTEGER,
  DTLAN                   DATE NOT NULL,
  CONSTRAINT PK_DESALD PRIMARY KEY (NLANC)
);
CREATE INDEX IX_DESALD_FICHA ON DESALD (FICHA, DTLAN);

CREATE TABLE RECALP (
  NLANC                   INTEGER NOT NULL,
  FICHA                   INTEGER NOT NULL,
  VALOR                   NUMERIC(14,2) DEFAULT 0,
  DECRETO                 INTEGER,
  DTLAN                   DATE NOT NULL,
  CONSTRAINT PK_RECALP PRIMARY KEY (NLANC)
);
CREATE INDEX IX_RECALP_FICHA ON RECALP (FICHA, DTLAN);
