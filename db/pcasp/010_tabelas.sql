-- Court chart-of-accounts reference database: per-state rules, classifications,
-- account correlations between exercises and auxiliary files.

CREATE TABLE VERSAO (
  NROVERSAO               INTEGER NOT NULL,
  NROVERSAOEVENTO         INTEGER
);

-- UTILIZA_*_PADRAO 'S': the state uses the standard tables, kept under SP
CREATE TABLE ESTADOS_PCASP (
  UF                      CHAR(2) NOT NULL,
  UTILIZA_RECEITA_PADRAO  CHAR(1),
  UTILIZA_DESPESA_PADRAO  CHAR(1),
  UTILIZA_PLANO_PADRAO    CHAR(1),
  EXERC_INICIAL           VARCHAR(4),
  CONSTRAINT PK_ESTADOS_PCASP PRIMARY KEY (UF)
);

-- expense classifications per state and year; the national list is under UF 'ZZ'.
-- EMPENHO_* and CONTA_* are SQL conditions in which /*CONTA*/ stands for the account column
CREATE TABLE TABCATEC (
  UF                      CHAR(2) NOT NULL,
  ANO                     INTEGER NOT NULL,
  CATEC                   VARCHAR(20) NOT NULL,
  DESCRICAO               VARCHAR(250),
  TIPO                    CHAR(1),          -- A detailed, S summary
  EXCLUIDO                CHAR(1),
  PERMITE_RESTOS          CHAR(1),
  CATEGORIA               VARCHAR(1),
  GRUPO                   VARCHAR(1),
  MODALIDADE              VARCHAR(2),
  ELEMENTO                VARCHAR(2),
  DESDOBRO                VARCHAR(2),
  EMPENHO_DEBITO          VARCHAR(1000),
  EMPENHO_CREDITO         VARCHAR(1000),
  CONTA_VARIACAO          VARCHAR(1000),
  CONTA_COMPETEN          VARCHAR(1000),
  CONSTRAINT PK_TABCATEC PRIMARY KEY (UF, ANO, CATEC)
);

CREATE TABLE TABRECEITA (
  UF                      CHAR(2) NOT NULL,
  ANO                     INTEGER NOT NULL,
  CODRE                   VARCHAR(20) NOT NULL,
  DESCRICAO               VARCHAR(250),
  TIPO                    CHAR(1),
  UTILIZA                 CHAR(1),
  FILTRO_VARIACAO         VARCHAR(1000),
  FILTRO_COMPETEN         VARCHAR(1000),
  CONTA_VARIACAO          VARCHAR(1000),
  CONTA_COMPETEN          VARCHAR(1000),
  CONSTRAINT PK_TABRECEITA PRIMARY KEY (UF, ANO, CODRE)
);

-- account of the previous exercise -> account of ANO
CREATE TABLE CORRELACAO (
  UF                      CHAR(2) NOT NULL,
  ANO                     INTEGER NOT NULL,
  CONTAANTERIOR           VARCHAR(21) NOT NULL,
  CONTAATUAL              VARCHAR(21) NOT NULL,
  INVERTE_ORIGEM          CHAR(1),
  CONSTRAINT PK_CORRELACAO PRIMARY KEY (UF, ANO, CONTAANTERIOR)
);

CREATE TABLE CORRELACAO_DESPESA (
  UF                      CHAR(2) NOT NULL,
  ANO                     INTEGER NOT NULL,
  CATEC_ANT               VARCHAR(20) NOT NULL,
  CATEC_ATUAL             VARCHAR(20) NOT NULL,
  CONSTRAINT PK_CORRELACAO_DESPESA PRIMARY KEY (UF, ANO, CATEC_ANT)
);

CREATE TABLE CORRELACAO_RECEITA (
  UF                      CHAR(2) NOT NULL,
  ANO                     INTEGER NOT NULL,
  CODRE_ANT               VARCHAR(20) NOT NULL,
  CODRE_ATUAL             VARCHAR(20) NOT NULL,
  CONSTRAINT PK_CORRELACAO_RECEITA PRIMARY KEY (UF, ANO, CODRE_ANT)
);

-- account groups of the accounting events
CREATE TABLE GRUPO (
  UF                      CHAR(2) NOT NULL,
  ANO                     INTEGER NOT NULL,
  EVENTO                  VARCHAR(20) NOT NULL,
  GRUPO                   VARCHAR(10) NOT NULL,
  CONTA                   VARCHAR(21) NOT NULL,
  D_C                     CHAR(1) NOT NULL,
  CONSTRAINT PK_GRUPO PRIMARY KEY (UF, ANO, EVENTO, GRUPO, CONTA, D_C)
);

CREATE TABLE ARQ_AUX (
  CODIGO                  INTEGER NOT NULL,
  NOMEARQ                 VARCHAR(100) NOT NULL,
  DADOS                   BLOB SUB_TYPE 0,
  CONSTRAINT PK_ARQ_AUX PRIMARY KEY (CODIGO)
);
CREATE UNIQUE INDEX UQ_ARQ_AUX_NOMEARQ ON ARQ_AUX (NOMEARQ);

-- value indexes by year (UFESP ...)
CREATE TABLE INDICE (
  INDICE                  VARCHAR(20) NOT NULL,
  ANO                     INTEGER NOT NULL,
  VALOR                   NUMERIC(15,4),
  CONSTRAINT PK_INDICE PRIMARY KEY (INDICE, ANO)
);
