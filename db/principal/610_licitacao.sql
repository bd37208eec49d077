-- Bidding processes and their sending status.

CREATE TABLE MODLIC (
  CODMOD                  INTEGER NOT NULL,
  DESCMOD                 VARCHAR(60),
  DESCMODLEI              VARCHAR(60),
  CONSTRAINT PK_MODLIC PRIMARY KEY (CODMOD)
);

CREATE TABLE MODLICANO (
  CODMOD                  INTEGER NOT NULL,
  EMPRESA                 INTEGER NOT NULL,
  ANOMOD                  INTEGER NOT NULL,
  CONSTRAINT PK_MODLICANO PRIMARY KEY (CODMOD, EMPRESA, ANOMOD)
);

-- COMP: situation "0" .. "7" ("3" closed normally); CARONA "S": adhesion to another body's registration.
CREATE TABLE CADLIC (
  NUMLIC                  INTEGER NOT NULL,
  PROCLIC                 VARCHAR(20),
  EMPRESA                 INTEGER,
  ANO                     INTEGER,
  ANOMOD                  INTEGER,
  CODMOD                  INTEGER,
  COMP                    VARCHAR(1),
  CARONA                  CHAR(1),
  REGISTROPRECO           CHAR(1),
  DISCR                   VARCHAR(1024),
  DISCR7                  VARCHAR(60),
  DISCR10                 VARCHAR(10),
  CODTCE                  VARCHAR(30),
  PROCESSO                VARCHAR(20),
  PROCESSO_ANO            VARCHAR(10),
  CONTROLE_ATA_RP         VARCHAR(20),
  DTHOM                   DATE,
  DATAE                   DATE,
  NOME_ORGAO_CARONA_RP    VARCHAR(150),
  NUMPRO                  VARCHAR(20),
  DTAUTORIZA_CARONA_RP    DATE,
  JUSTIFCONTRATACAOTCE    VARCHAR(1024),
  PERMITE_SUBCONTRATACAOTCE CHAR(1),
  PARECER                 VARCHAR(1),
  POSSUI_PARTICIPANTES_TCE CHAR(1),
  AUDIENCIAPUBLIC_TCE     CHAR(1),
  DTAUDIENCIAPUBLIC_TCE   DATE,
  TIPOOBJETOTCE           VARCHAR(60),
  LRF_ESPECIE_TCE         VARCHAR(60),
  LRF_ESTIMATIVA_TCE      CHAR(1),
  LRF_ADEQUACAO_TCE       CHAR(1),
  LRF_METAS_TCE           CHAR(1),
  LRF_MEDIDAS_TCE         CHAR(1),
  LRF_PPALDO_TCE          CHAR(1),
  AUTORIZACAO_TCE         VARCHAR(60),
  DECLARA_DOC_TCE         CHAR(1),
  ENVIOTCE                CHAR(1),
  DTENVIO_TCE             DATE,
  LOTEENVIO_TCE           INTEGER,
  CONSTRAINT PK_CADLIC PRIMARY KEY (NUMLIC)
);

-- ENVIOU_TCE: "X" selected for the next file, "S" sent with LOTEENVIO_TCE on DTENVIO_TCE.
CREATE TABLE CADLICITACAO (
  NUMLIC                  INTEGER NOT NULL,
  EMPRESA                 INTEGER,
  ENVIOU_TCE              CHAR(1),
  DTENVIO_TCE             DATE,
  LOTEENVIO_TCE           INTEGER,
  CADLIC                  CHAR(1),
  CONSTRAINT PK_CADLICITACAO PRIMARY KEY (NUMLIC)
);
CREATE INDEX IX_CADLICITACAO_ENVIO ON CADLICITACAO (EMPRESA, ENVIOU_TCE);

CREATE TABLE CADPROLIC (
  NUMLIC                  INTEGER NOT NULL,
  ITEM                    INTEGER NOT NULL,
  CADPRO                  VARCHAR(20),
  QUAN1                   NUMERIC(18,4),
  LOTELIC                 INTEGER,
  CONSTRAINT PK_CADPROLIC PRIMARY KEY (NUMLIC, ITEM)
);

CREATE TABLE CADLOTELIC (
  NUMLIC                  INTEGER NOT NULL,
  LOTELIC                 INTEGER NOT NULL,
  DESCR                   VARCHAR(255),
  CONSTRAINT PK_CADLOTELIC PRIMARY KEY (NUMLIC, LOTELIC)
);

-- Declarations that budget resources exist; a process uses the one with the smallest CODRECURSO.
CREATE TABLE RECURSOLIC (
  NUMLIC                  INTEGER NOT NULL,
  CODRECURSO              INTEGER NOT NULL,
  TESOURO                 VARCHAR(3),
  RECURSOPROP_ADM         VARCHAR(3),
  TRANSFCONV_EST          VARCHAR(3),
  TRANSFCONV_FED          VARCHAR(3),
  OPERACAOCRED            VARCHAR(3),
  OUTRASFONTE_REC         VARCHAR(3),
  RECURSOPROP_FUN         VARCHAR(3),
  EMENDAPARLAMENT_IND     VARCHAR(3),
  DTDECLARACAO            DATE,
  FOLHAS                  VARCHAR(20),
  VALOR                   NUMERIC(18,4),
  DESCROUTROS             VARCHAR(250),
  CONSTRAINT PK_RECURSOLIC PRIMARY KEY (NUMLIC, CODRECURSO)
);

-- Agreements of a declaration: TIPOCONV "E" state, "F" federal.
CREATE TABLE RECURSOCONVLIC (
  ID                      INTEGER NOT NULL,
  NUMLIC                  INTEGER NOT NULL,
  CODRECURSO              INTEGER NOT NULL,
  TIPOCONV                CHAR(1),
  CONVENIO                VARCHAR(30),
  NUMCONV                 VARCHAR(20),
  ANOCONV                 VARCHAR(4),
  VALORREPASSE            NUMERIC(18,4),
  VALORCONTRAP            NUMERIC(18,4),
  CONSTRAINT PK_RECURSOCONVLIC PRIMARY KEY (ID)
);

CREATE TABLE RECURSOFINANLIC (
  ID                      INTEGER NOT NULL,
  NUMLIC                  INTEGER NOT NULL,
  CODRECURSO              INTEGER NOT NULL,
  NOME_AGENTE             VARCHAR(100),
  NUMCONTRATO             VARCHAR(20),
  ANOCONTRATO             VARCHAR(4),
  VALORREPASSE            NUMERIC(18,4),
  CONSTRAINT PK_RECURSOFINANLIC PRIMARY KEY (ID)
);
