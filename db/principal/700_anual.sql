-- Annual documents: the debt register (court-ordered debts have ORIGEM '3'), its instalments and their
-- movements, and the commitment key of the journal lines that the budget-expense total joins on.

-- CONDIA_TCE.PKEMP (the commitment of a posting): db/principal/520_campos_plano.sql

CREATE TABLE DIVIDA (
  PKDIV                   INTEGER NOT NULL,
  EMPRESA                 INTEGER NOT NULL,
  NDIV                    INTEGER NOT NULL,
  ANODIV                  INTEGER NOT NULL,
  ORIGEM                  CHAR(1),          -- 3: court order
  CODIF                   INTEGER,
  COD_TCE                 VARCHAR(30),      -- the court's number of the court order
  TIPO_TCE                SMALLINT,         -- 0 to 6
  PROC_JUD_NUM            VARCHAR(30),
  DT_PROC_JUD             DATE,
  DT_APRES_JUD            DATE,
  SALDO_INICIAL           NUMERIC(14,2) DEFAULT 0,
  CONSTRAINT PK_DIVIDA PRIMARY KEY (PKDIV)
);
CREATE INDEX IX_DIVIDA_EMPRESA ON DIVIDA (EMPRESA, ORIGEM);

CREATE TABLE DIVIDA_PARCELA (
  PKPARC                  INTEGER NOT NULL,
  PKDIV                   INTEGER NOT NULL,
  PARCELA                 INTEGER,
  VENCI                   DATE,
  CONSTRAINT PK_DIVIDA_PARCELA PRIMARY KEY (PKPARC),
  CONSTRAINT FK_DIVIDA_PARCELA FOREIGN KEY (PKDIV) REFERENCES DIVIDA (PKDIV) ON DELETE CASCADE
);

-- TIPO_LAN: 1 opening, 2 monetary adjustment, 3 cancellation, 4 and 17 payment
CREATE TABLE DIVIDA_PARCELA_MOV (
  PKMOV                   INTEGER NOT NULL,
  PKPARC                  INTEGER NOT NULL,
  DATA                    DATE NOT NULL,
  TIPO_LAN                SMALLINT NOT NULL,
  VALOR                   NUMERIC(14,2) DEFAULT 0,
  CONSTRAINT PK_DIVIDA_PARCELA_MOV PRIMARY KEY (PKMOV),
  CONSTRAINT FK_DIVIDA_PARCELA_MOV FOREIGN KEY (PKPARC) REFERENCES DIVIDA_PARCELA (PKPARC) ON DELETE CASCADE
);
