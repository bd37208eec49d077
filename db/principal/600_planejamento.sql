-- Planning: plan, guidelines and budget laws, programmes, actions, goals and their alterations, the
-- revenue estimates of the plan, the fiscal goals of the guidelines, and the budget changes by decree.

-- laws of the plan (MODULO 'PPA'), of the guidelines ('LDO') and alteration laws ('ALT');
-- TIPO_LANC 'NV' for the law itself, 'AL' for an alteration
CREATE TABLE PPA_CADASTRO (
  CODLEI                  INTEGER NOT NULL,
  MODULO                  VARCHAR(3) NOT NULL,
  TIPO_LANC               VARCHAR(2) NOT NULL,
  LEI                     VARCHAR(12),
  DTLEI                   DATE,
  DTPUBL                  DATE,
  VIGINI                  DATE,
  DTINIALT                DATE,
  ANOINI                  INTEGER,
  EMENTA                  VARCHAR(255),
  CONSTRAINT PK_PPA_CADASTRO PRIMARY KEY (CODLEI)
);

-- programme register
CREATE TABLE TABPROGRAMA (
  PROGRAMA                VARCHAR(4) NOT NULL,
  NOME                    VARCHAR(150),
  OBJETIVO                VARCHAR(1000),
  TIPO                    CHAR(1),
  REENVIO                 CHAR(1),
  TIPOREENVIO             CHAR(1),
  CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA)
);

-- action register (projects and activities)
CREATE TABLE TABPROJATIV (
  PROJATIV                VARCHAR(6) NOT NULL,
  NOME                    VARCHAR(150),
  TIPO                    VARCHAR(20),
  INDICADOR               VARCHAR(150),
  UNIDADE                 VARCHAR(100),
  REENVIO                 CHAR(1),
  TIPOREENVIO             CHAR(1),
  CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV)
);

-- programmes of the plan; PPA and LDO flag the documents that carry them
CREATE TABLE PPA_PROGRAMA (
  CODPROG                 INTEGER NOT NULL,
  PROGRAMA                VARCHAR(4) NOT NULL,
  JUSTIF                  VARCHAR(2000),
  CODLEI                  INTEGER,
  TIPO_LANC               VARCHAR(2) DEFAULT 'NV' NOT NULL,
  PPA                     CHAR(1),
  LDO                     CHAR(1),
  CONSTRAINT PK_PPA_PROGRAMA PRIMARY KEY (CODPROG)
);

-- alterations of a programme by a law (SITUACAO 'EX' exclusion, 'AL' change)
CREATE TABLE PPA_PROGALT (
  CODIGO                  INTEGER NOT NULL,
  CODPROG                 INTEGER NOT NULL,
  CODLEI                  INTEGER NOT NULL,
  SITUACAO                VARCHAR(2) NOT NULL,
  CONSTRAINT PK_PPA_PROGALT PRIMARY KEY (CODIGO)
);

-- actions of the plan: the key, the programme, the classification, the law and four years of
-- amounts (ANO1..ANO4) and physical goals (META1..META4)
ALTER TABLE PPA_ACOES ADD CODACAO INTEGER;
ALTER TABLE PPA_ACOES ADD CODPROG INTEGER;
ALTER TABLE PPA_ACOES ADD PROJATIV VARCHAR(6);
ALTER TABLE PPA_ACOES ADD FUNCAO VARCHAR(2);
ALTER TABLE PPA_ACOES ADD SUBFUNCAO VARCHAR(3);
ALTER TABLE PPA_ACOES ADD CODLEI INTEGER;
ALTER TABLE PPA_ACOES ADD TIPO_LANC VARCHAR(2) DEFAULT 'NV';
ALTER TABLE PPA_ACOES ADD ANO1 NUMERIC(14,2) DEFAULT 0;
ALTER TABLE PPA_ACOES ADD ANO2 NUMERIC(14,2) DEFAULT 0;
ALTER TABLE PPA_ACOES ADD ANO3 NUMERIC(14,2) DEFAULT 0;
ALTER TABLE PPA_ACOES ADD ANO4 NUMERIC(14,2) DEFAULT 0;
ALTER TABLE PPA_ACOES ADD META1 NUMERIC(14,2) DEFAULT 0;
ALTER TABLE PPA_ACOES ADD META2 NUMERIC(14,2) DEFAULT 0;
ALTER TABLE PPA_ACOES ADD META3 NUMERIC(14,2) DEFAULT 0;
ALTER TABLE PPA_ACOES ADD META4 NUMERIC(14,2) DEFAULT 0;
-- documents that carry the action, as on its programme
ALTER TABLE PPA_ACOES ADD PPA CHAR(1);
ALTER TABLE PPA_ACOES ADD LDO CHAR(1);

-- alterations of an action by a law, with the changed amounts and goals
CREATE TABLE PPA_ACAOALT (
  CODIGO                  INTEGER NOT NULL,
  CODACAO                 INTEGER NOT NULL,
  CODPROG                 INTEGER,
  CODLEI                  INTEGER NOT NULL,
  SITUACAO                VARCHAR(2) NOT NULL,
  ANO1                    NUMERIC(14,2) DEFAULT 0,
  ANO2                    NUMERIC(14,2) DEFAULT 0,
  ANO3                    NUMERIC(14,2) DEFAULT 0,
  ANO4                    NUMERIC(14,2) DEFAULT 0,
  META1                   NUMERIC(14,2) DEFAULT 0,
  META2                   NUMERIC(14,2) DEFAULT 0,
  META3                   NUMERIC(14,2) DEFAULT 0,
  META4                   NUMERIC(14,2) DEFAULT 0,
  CONSTRAINT PK_PPA_ACAOALT PRIMARY KEY (CODIGO)
);

-- indicators and goals of a programme; CODTCE is the court code
CREATE TABLE PPA_METAS (
  CODMETA                 INTEGER NOT NULL,
  CODTCE                  INTEGER,
  CODPROG                 INTEGER NOT NULL,
  DESCRICAO               VARCHAR(300),
  UNIDADE                 VARCHAR(100),
  INDICER                 NUMERIC(14,2) DEFAULT 0,
  INDICEF                 NUMERIC(14,2) DEFAULT 0,
  ANO1                    NUMERIC(14,2) DEFAULT 0,
  ANO2                    NUMERIC(14,2) DEFAULT 0,
  ANO3                    NUMERIC(14,2) DEFAULT 0,
  ANO4                    NUMERIC(14,2) DEFAULT 0,
  CODLEI                  INTEGER,
  TIPO_LANC               VARCHAR(2) DEFAULT 'NV' NOT NULL,
  REENVIO                 CHAR(1),
  CONSTRAINT PK_PPA_METAS PRIMARY KEY (CODMETA)
);

CREATE TABLE PPA_METAALT (
  CODIGO                  INTEGER NOT NULL,
  CODMETA                 INTEGER NOT NULL,
  CODLEI                  INTEGER NOT NULL,
  SITUACAO                VARCHAR(2) NOT NULL,
  INDICER                 NUMERIC(14,2) DEFAULT 0,
  INDICEF                 NUMERIC(14,2) DEFAULT 0,
  ANO1                    NUMERIC(14,2) DEFAULT 0,
  ANO2                    NUMERIC(14,2) DEFAULT 0,
  ANO3                    NUMERIC(14,2) DEFAULT 0,
  ANO4                    NUMERIC(14,2) DEFAULT 0,
  CONSTRAINT PK_PPA_METAALT PRIMARY KEY (CODIGO)
);

-- sustainable-development goals a programme serves
CREATE TABLE PPA_PROGODS (
  CODPROG                 INTEGER NOT NULL,
  CODODS                  INTEGER NOT NULL,
  CODMETAODS              INTEGER NOT NULL,
  CONSTRAINT PK_PPA_PROGODS PRIMARY KEY (CODPROG, CODODS, CODMETAODS)
);

-- revenue codes of the plan and their four-year estimates (TIPO 'C' current; ADM 'D' direct)
CREATE TABLE PPA_CADREC (
  CODIGO                  INTEGER NOT NULL,
  CODRECEITA              VARCHAR(20) NOT NULL,
  NOME                    VARCHAR(150),
  CONSTRAINT PK_PPA_CADREC PRIMARY KEY (CODIGO)
);

CREATE TABLE PPA_RECEITA (
  CODIGO                  INTEGER NOT NULL,
  ADM                     CHAR(1) NOT NULL,
  TIPO                    CHAR(1) NOT NULL,
  ANO1                    NUMERIC(14,2) DEFAULT 0,
  ANO2                    NUMERIC(14,2) DEFAULT 0,
  ANO3                    NUMERIC(14,2) DEFAULT 0,
  ANO4                    NUMERIC(14,2) DEFAULT 0,
  CONSTRAINT PK_PPA_RECEITA PRIMARY KEY (CODIGO, ADM, TIPO)
);

-- programmes of the plan by entity (the plan's own register of who runs them)
CREATE TABLE PPAPROG (
  CODPROG                 INTEGER NOT NULL,
  EMPRESA                 INTEGER NOT NULL,
  CONSTRAINT PK_PPAPROG PRIMARY KEY (CODPROG, EMPRESA)
);

-- laws and decrees of the planning register, with their re-send marks
CREATE TABLE LEGIS_ZELTRA (
  CODIGO                  INTEGER NOT NULL,
  NUMERO                  VARCHAR(12) NOT NULL,
  ANO                     INTEGER NOT NULL,
  TIPO                    VARCHAR(20),
  DTPUBL                  DATE,
  DTVIGE                  DATE,
  DESCRICAO               VARCHAR(255),
  REENVIO                 CHAR(1),
  TIPOREENVIO             CHAR(1),
  CONSTRAINT PK_LEGIS_ZELTRA PRIMARY KEY (CODIGO)
);

-- the budget law of the exercise
CREATE TABLE PARAMORC (
  LEI                     VARCHAR(12),
  DTLEI                   DATE,
  DTPUBLICACAO            DATE,
  DTVIGENCIA              DATE
);

-- decrees and laws that open credits
CREATE TABLE CADDECRETO (
  DECRETO                 INTEGER NOT NULL,
  DECRETONUM              VARCHAR(12),
  LEI                     VARCHAR(12),
  DTLEI                   DATE,
  DTLAN                   DATE,
  DATAPUB                 DATE,
  HISTORICO               VARCHAR(255),
  CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);

-- fiscal goals of the guidelines law (one row per line of the goals table) and projected debt
CREATE TABLE LDO_META (
  COD                     INTEGER NOT NULL,
  DESCRICAO               VARCHAR(150),
  VCRRA                   NUMERIC(18,4) DEFAULT 0,
  CONSTRAINT PK_LDO_META PRIMARY KEY (COD)
);

CREATE TABLE LDO_ZELTRA (
  CODIGO                  INTEGER NOT NULL,
  DESCRICAO               VARCHAR(150),
  VALOR                   NUMERIC(18,4) DEFAULT 0,
  CONSTRAINT PK_LDO_ZELTRA PRIMARY KEY (CODIGO)
);

-- DESALD and RECALP: db/principal/510_regras_plano.sql

-- budget classification and appropriation of an expense sheet; credit kind OR/ES/EX
ALTER TABLE DESDIS ADD PROGRAMA VARCHAR(4);
ALTER TABLE DESDIS ADD FUNCAO VARCHAR(2);
ALTER TABLE DESDIS ADD SUBFUNCAO VARCHAR(3);
ALTER TABLE DESDIS ADD PROJATIV VARCHAR(6);
ALTER TABLE DESDIS ADD DOTAC NUMERIC(14,2) DEFAULT 0;
ALTER TABLE DESDIS ADD CREDITO VARCHAR(2);

-- the revenue estimate of a revenue sheet
ALTER TABLE RECDIS ADD TOTOR NUMERIC(14,2) DEFAULT 0;

-- classification of a budget allocation
ALTER TABLE DESORC ADD FUNCAO VARCHAR(2);
ALTER TABLE DESORC ADD SUBFUNCAO VARCHAR(3);
ALTER TABLE DESORC ADD PROGRAMA VARCHAR(4);
ALTER TABLE DESORC ADD PROJATIV VARCHAR(6);
ALTER TABLE DESORC ADD DOTAC NUMERIC(14,2) DEFAULT 0;
