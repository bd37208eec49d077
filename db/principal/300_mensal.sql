-- Budget, expense, bank-account and supplier tables the monthly run reads, and the balance-inversion flag
-- of the court chart.

-- accounts whose balance may not run against their nature carry 'N'
ALTER TABLE CONPLA_TCE ADD INVERTE_SALDO CHAR(1);

-- budget allocations of the exercise
CREATE TABLE DESORC (
  FICHA                   INTEGER NOT NULL,
  EMPRESA                 INTEGER NOT NULL,
  PODER                   VARCHAR(2),
  ORGAO                   VARCHAR(2),
  UNIDADE                 VARCHAR(3),
  CODLO                   VARCHAR(20),
  CATEC                   VARCHAR(20),
  VALOR                   NUMERIC(14,2) DEFAULT 0,
  CONSTRAINT PK_DESORC PRIMARY KEY (FICHA)
);

-- expense sheets; EXTRA 'S' marks the extra-budget ones
CREATE TABLE DESDIS (
  FICHA                   INTEGER NOT NULL,
  EMPRESA                 INTEGER NOT NULL,
  EXTRA                   CHAR(1) DEFAULT 'N',
  PODER                   VARCHAR(2),
  ORGAO                   VARCHAR(2),
  UNIDADE                 VARCHAR(3),
  CATEC                   VARCHAR(20),
  CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA)
);

-- bank accounts
CREATE TABLE DESCON (
  CONTA                   INTEGER NOT NULL,
  EMPRESA                 INTEGER NOT NULL,
  NOME                    VARCHAR(100),
  BANCO                   VARCHAR(5),
  AGENCIA                 VARCHAR(10),
  DVAGENCIA               VARCHAR(2),
  NUMERO                  VARCHAR(20),
  DVCONTA                 VARCHAR(2),
  BALCO                   VARCHAR(21),
  CONSTRAINT PK_DESCON PRIMARY KEY (CONTA)
);

-- actions of the multi-year plan
CREATE TABLE PPA_ACOES (
  CODIGO                  INTEGER NOT NULL,
  EMPRESA                 INTEGER NOT NULL,
  PODER                   VARCHAR(2),
  ORGAO                   VARCHAR(2),
  UNIDADE                 VARCHAR(3),
  DESCRICAO               VARCHAR(200),
  CONSTRAINT PK_PPA_ACOES PRIMARY KEY (CODIGO)
);

-- suppliers; INSMF is the tax number as typed
CREATE TABLE DESFOR (
  CODIF                   INTEGER NOT NULL,
  NOME                    VARCHAR(100),
  INSMF                   VARCHAR(20),
  CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

CREATE GENERATOR GEN_DESPES;

-- commitments and their movements (TPEM: OR, GL, ES, AD issue; DA reinforcement; AN annulment)
CREATE TABLE DESPES (
  PKEMP                   INTEGER NOT NULL,
  EMPRESA                 INTEGER,
  FICHA                   INTEGER,
  NEMPG                   INTEGER NOT NULL,
  TPEM                    VARCHAR(2) NOT NULL,
  DATAE                   DATE NOT NULL,
  VADEM                   NUMERIC(14,2) DEFAULT 0,
  CODIF                   INTEGER,
  REFORCO                 CHAR(1),
  CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP)
);
CREATE INDEX IX_DESPES_NEMPG ON DESPES (NEMPG, TPEM, DATAE);

-- revenue sheets (EXTRA 'S': extra-budget) and their collections
CREATE TABLE RECDIS (
  FICHA                   INTEGER NOT NULL,
  EMPRESA                 INTEGER NOT NULL,
  EXTRA                   CHAR(1) DEFAULT 'N',
  CODRE                   VARCHAR(20),
  CODFOR                  INTEGER,
  CONSTRAINT PK_RECDIS PRIMARY KEY (FICHA)
);

CREATE TABLE RECEIT (
  PKREC                   INTEGER NOT NULL,
  FICHA                   INTEGER NOT NULL,
  DTLAN                   DATE NOT NULL,
  VAREC                   NUMERIC(14,2) DEFAULT 0,
  CONVENIO                VARCHAR(20),
  CONSTRAINT PK_RECEIT PRIMARY KEY (PKREC)
);
CREATE INDEX IX_RECEIT_FICHA ON RECEIT (FICHA, DTLAN);
