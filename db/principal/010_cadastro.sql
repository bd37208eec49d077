-- Client record, entities, budget bodies and units, users and module parameters.

CREATE TABLE CADCLI (
  CGC                     VARCHAR(18) NOT NULL,
  DB                      INTEGER DEFAULT -1 NOT NULL,
  CLNT1                   VARCHAR(100),
  ENDERE                  VARCHAR(150),
  EST                     CHAR(2),
  MEXER                   INTEGER,
  EMPRESA                 INTEGER,
  PREN                    VARCHAR(100),
  PRE                     VARCHAR(60),
  CONN                    VARCHAR(100),
  CON                     VARCHAR(60),
  LOGO                    BLOB SUB_TYPE 0,
  PCASP                   CHAR(1) DEFAULT 'S',
  ADP_TIPOBALANC          CHAR(1),
  ADP_CONV                CHAR(1),
  ADP_SOMAMETA            CHAR(1),
  CARREGA_XML             CHAR(1),
  CONTATCE                CHAR(1),
  ANULAREPNUM             CHAR(1),
  CONSIDERA_ANOANT        CHAR(1),
  CONVERSAO_DIARIO        CHAR(1),
  VINC_ZELTRA             CHAR(1),
  VINC_CRODES_ZELTRA      CHAR(1),
  VINC_PREVRECORC_ZELTRA  CHAR(1),
  SEMXML                  VARCHAR(10),
  TRAVA                   DATE,
  TRAVADIARIO             DATE,
  -- four-year plan cycle of the exercise
  PPA_ANOINI              INTEGER,
  PPA_ANOFIM              INTEGER,
  CONSTRAINT PK_CADCLI PRIMARY KEY (CGC)
);

CREATE TABLE TABEMPRESA (
  EMPRESA                 INTEGER NOT NULL,
  DB                      INTEGER DEFAULT -1 NOT NULL,
  NOME                    VARCHAR(100),
  TIPO                    SMALLINT,
  ADM                     CHAR(1),
  CODZELTRA               INTEGER,
  GERA_ZELTRA             CHAR(1),
  INCORPORADO             CHAR(1),
  INCORPORADO_DETALHADO   CHAR(1),
  DATA_INICIO             DATE,
  ABERTURA_DIARIO         CHAR(1),          -- N: the journal is not open for the exercise
  DATA_EXT                DATE,
  TRAVA                   DATE,
  TRAVADIARIO             DATE,
  CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);
CREATE INDEX IX_TABEMPRESA_CODZELTRA ON TABEMPRESA (CODZELTRA);

-- entity groups (printing several entities together)
CREATE TABLE TABEMPGRUPO (
  GRUPO                   INTEGER NOT NULL,
  DESCRICAO               VARCHAR(100),
  CONSTRAINT PK_TABEMPGRUPO PRIMARY KEY (GRUPO)
);

CREATE TABLE TABEMPREL (
  GRUPO                   INTEGER NOT NULL,
  EMPRESA                 INTEGER NOT NULL,
  CONSTRAINT PK_TABEMPREL PRIMARY KEY (GRUPO, EMPRESA),
  CONSTRAINT FK_TABEMPREL_GRUPO FOREIGN KEY (GRUPO) REFERENCES TABEMPGRUPO (GRUPO) ON DELETE CASCADE,
  CONSTRAINT FK_TABEMPREL_EMPRESA FOREIGN KEY (EMPRESA) REFERENCES TABEMPRESA (EMPRESA) ON DELETE CASCADE
);

CREATE TABLE TABORGAO (
  PODER                   VARCHAR(2) NOT NULL,
  ORGAO                   VARCHAR(2) NOT NULL,
  NOME                    VARCHAR(100),
  EMPRESA                 INTEGER,
  CODZELTRA               VARCHAR(10),
  CONSTRAINT PK_TABORGAO PRIMARY KEY (PODER, ORGAO)
);

CREATE TABLE TABUNIDADE (
  PODER                   VARCHAR(2) NOT NULL,
  ORGAO                   VARCHAR(2) NOT NULL,
  UNIDADE                 VARCHAR(3) NOT NULL,
  NOME                    VARCHAR(100),
  CODLO                   VARCHAR(20),
  CODZELTRA               VARCHAR(10),
  CODTCE                  VARCHAR(10),
  CONSTRAINT PK_TABUNIDADE PRIMARY KEY (PODER, ORGAO, UNIDADE),
  CONSTRAINT FK_TABUNIDADE_ORGAO FOREIGN KEY (PODER, ORGAO) REFERENCES TABORGAO (PODER, ORGAO)
);
CREATE INDEX IX_TABUNIDADE_CODLO ON TABUNIDADE (CODLO);

-- users of the suite; the audit log takes the CPF from here
CREATE TABLE USUARIOS (
  LOGIN                   VARCHAR(30) NOT NULL,
  NOME                    VARCHAR(100),
  CPF                     VARCHAR(14),
  CONSTRAINT PK_USUARIOS PRIMARY KEY (LOGIN)
);

CREATE TABLE CONFIG_QORN (
  MODULO                  VARCHAR(30) NOT NULL,
  PARAMETRO               VARCHAR(60) NOT NULL,
  DB                      INTEGER DEFAULT -1 NOT NULL,
  TIPO                    VARCHAR(20),
  DESCRICAO               VARCHAR(200),
  VALOR                   VARCHAR(1000),
  CONSTRAINT PK_CONFIG_QORN PRIMARY KEY (MODULO, PARAMETRO, DB)
);
