-- Court chart of accounts, journal, monthly trial balance and document bookkeeping.

CREATE TABLE CONPLA_TCE (
  BALCO                   VARCHAR(21) NOT NULL,
  TITCO                   VARCHAR(250),
  TIPO                    CHAR(1),          -- A analytic, S synthetic
  D_C                     CHAR(1),
  GRUPO                   VARCHAR(10),
  ESPECIFIC               VARCHAR(200),     -- current-account kinds, e.g. (14)(15)
  IDENTIFICADOR_SUP_FINAN CHAR(1),          -- F financial, P permanent
  DETALHA_14              CHAR(1),
  ENCERRA                 CHAR(1),
  N1                      VARCHAR(21),
  N2                      VARCHAR(21),
  N3                      VARCHAR(21),
  N4                      VARCHAR(21),
  N5                      VARCHAR(21),
  N6                      VARCHAR(21),
  N7                      VARCHAR(21),
  CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (BALCO)
);

CREATE GENERATOR GEN_CONDIA_TCE;

-- one row per posting line
CREATE TABLE CONDIA_TCE (
  SEQUENCIA               INTEGER NOT NULL,
  UG                      INTEGER NOT NULL,
  DATAE                   DATE NOT NULL,
  MES                     VARCHAR(2),       -- schedule month of forecasts and disbursements
  IE                      SMALLINT,
  EVENTO                  VARCHAR(20),
  GRUPO                   VARCHAR(10),
  DISCRI                  VARCHAR(500),
  BALCO                   VARCHAR(21) NOT NULL,
  DEBIT                   NUMERIC(14,2) DEFAULT 0 NOT NULL,
  CREDI                   NUMERIC(14,2) DEFAULT 0 NOT NULL,
  ISF                     CHAR(1),
  BALCOC                  VARCHAR(21),
  NATCONTRAPARTIDA        VARCHAR(2),
  CODLO                   VARCHAR(20),
  CDPODER                 VARCHAR(2),
  CDORGAO                 VARCHAR(2),
  ORGAO                   VARCHAR(10),
  UO                      VARCHAR(10),
  UE                      VARCHAR(10),
  CDFUNCAO                VARCHAR(2),
  CDSUBFUNCAO             VARCHAR(3),
  CDPROGRAMA              VARCHAR(4),
  CDPROJATIV              VARCHAR(5),
  CDACAO                  VARCHAR(5),
  CDCATEC                 VARCHAR(20),
  SUBDESDOBRO             VARCHAR(4),
  CODRE                   VARCHAR(20),
  FONINDUSO               VARCHAR(1),
  FONGRUPO                VARCHAR(4),
  FONCODIGO               VARCHAR(4),
  FONRO                   VARCHAR(10),
  VINGRUPO                VARCHAR(3),
  VINCODIGO               VARCHAR(10),
  VINCODIGO_DET           VARCHAR(10),
  CODIF                   INTEGER,
  FORN_TIPO               SMALLINT,
  FORN_IDENT              VARCHAR(20),
  DATA_XML                DATE,
  NDOC                    VARCHAR(20),
  ANO_DOC                 VARCHAR(4),
  NDOC_TIPO               VARCHAR(2),
  TPEM_NDOC               VARCHAR(2),
  NUMLIQ                  VARCHAR(20),
  FICHA_DES               INTEGER,
  GRUPO_DES               VARCHAR(10),
  REGIMEDESPESA           VARCHAR(2),
  EXERC_COMPET            VARCHAR(4),
  AD_PERIODO              VARCHAR(7),
  BANCO                   VARCHAR(5),
  AGENCIA                 VARCHAR(10),
  DVAGENCIA               VARCHAR(2),
  CONTA                   VARCHAR(20),
  CONTA_XML               VARCHAR(20),
  DVCONTA_XML             VARCHAR(2),
  CONTA_TIPO              VARCHAR(2),
  TIPO_MOV                VARCHAR(2),
  NUMLIC                  INTEGER,
  LICIT                   VARCHAR(30),
  PROCESSO                VARCHAR(20),
  TIPOATO                 VARCHAR(2),
  NUMEROATO               VARCHAR(20),
  NUMCONTRATO             VARCHAR(20),
  ANO_CONTRATO            VARCHAR(4),
  CONTRATO                VARCHAR(20),
  CONTRATO_TIPO           VARCHAR(2),
  CONTR_GESTAO            VARCHAR(20),
  ANO_CONTR_GESTAO        VARCHAR(4),
  NUMCONV                 VARCHAR(20),
  ANO_CONV                VARCHAR(4),
  CONVENIO_TIPO           VARCHAR(2),
  ORGAOCONCESSOR          VARCHAR(10),
  ORGAORECEBEDOR          VARCHAR(10),
  CODCONTRIBUICAO         VARCHAR(10),
  CONSTRAINT PK_CONDIA_TCE PRIMARY KEY (SEQUENCIA)
);
CREATE INDEX IX_CONDIA_TCE_UG_DATAE ON CONDIA_TCE (UG, DATAE);
CREATE INDEX IX_CONDIA_TCE_BALCO ON CONDIA_TCE (BALCO);
CREATE INDEX IX_CONDIA_TCE_DATAE ON CONDIA_TCE (DATAE);

CREATE GENERATOR GEN_CONPLA_TCE_MES;

-- MES 0 opening, 1-12, 13 and 14 closings, 15 accumulated, -1 taken from a loaded file; UG 0 consolidated
CREATE TABLE CONPLA_TCE_MES (
  MES                     INTEGER NOT NULL,
  UG                      INTEGER NOT NULL,
  BALCO                   VARCHAR(21) NOT NULL,
  SALDO_INICIAL           NUMERIC(18,2) DEFAULT 0,
  CREDI                   NUMERIC(18,2) DEFAULT 0,
  DEBIT                   NUMERIC(18,2) DEFAULT 0,
  SALDO_FINAL             NUMERIC(18,2) DEFAULT 0,
  BALCO_ANTERIOR          VARCHAR(21),
  ISF                     CHAR(1),
  PK_CONPLA_TCE_MES       BIGINT NOT NULL,
  DB                      INTEGER NOT NULL,
  CONSTRAINT PK_CONPLA_TCE_MES PRIMARY KEY (PK_CONPLA_TCE_MES)
);
CREATE INDEX IX_CONPLA_TCE_MES_MES_UG ON CONPLA_TCE_MES (MES, UG, BALCO, ISF);

CREATE GENERATOR GEN_DESCRITOR;

-- which document of which entity, month and kind was generated, loaded or stored at the court
CREATE TABLE DESCRITOR (
  PK_DESCRITOR            BIGINT NOT NULL,
  ENTIDADE_QORN           INTEGER NOT NULL,
  MES                     VARCHAR(2) NOT NULL,
  EXERC                   INTEGER NOT NULL,
  TIPO                    VARCHAR(20) NOT NULL,
  ARMAZENADO              CHAR(1),
  KALVENTO                CHAR(1),
  CONSTRAINT PK_DESCRITOR PRIMARY KEY (PK_DESCRITOR)
);
CREATE INDEX IX_DESCRITOR_ENT ON DESCRITOR (ENTIDADE_QORN, EXERC, MES, TIPO);

-- expense classifications and elements of the exercise
CREATE TABLE TABCATEC (
  CATEC                   VARCHAR(20) NOT NULL,
  DESCRICAO               VARCHAR(250),
  TIPO                    CHAR(1),
  CATEGORIA               VARCHAR(1),
  GRUPO                   VARCHAR(1),
  MODALIDADE              VARCHAR(2),
  ELEMENTO                VARCHAR(2),
  DESDOBRO                VARCHAR(2),
  CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEC)
);

CREATE TABLE TABELEMENTO (
  ELEMENTO                VARCHAR(2) NOT NULL,
  DESCRICAO               VARCHAR(250),
  CONSTRAINT PK_TABELEMENTO PRIMARY KEY (ELEMENTO)
);

SET TERM ^ ;

-- provisional keys (negative or empty) get a real one; DB comes from the connection's context (SET_CONTEXTO)
CREATE TRIGGER CONDIA_TCE_BI FOR CONDIA_TCE ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.SEQUENCIA IS NULL OR NEW.SEQUENCIA < 0) THEN
    NEW.SEQUENCIA = GEN_ID(GEN_CONDIA_TCE, 1);
END^

CREATE TRIGGER CONPLA_TCE_MES_BI FOR CONPLA_TCE_MES ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.PK_CONPLA_TCE_MES IS NULL OR NEW.PK_CONPLA_TCE_MES < 0) THEN
    NEW.PK_CONPLA_TCE_MES = GEN_ID(GEN_CONPLA_TCE_MES, 1);
  IF (NEW.DB IS NULL) THEN
    NEW.DB = COALESCE(CAST(RDB$GET_CONTEXT('USER_SESSION', '_DB') AS INTEGER), -1);
END^

CREATE TRIGGER DESCRITOR_BI FOR DESCRITOR ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.PK_DESCRITOR IS NULL OR NEW.PK_DESCRITOR < 0) THEN
    NEW.PK_DESCRITOR = GEN_ID(GEN_DESCRITOR, 1);
END^

SET TERM ; ^
