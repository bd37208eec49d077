-- Script number of the schema; the module needs 18546 or later.

CREATE TABLE VERSAO (
  NROSCRIPT               INTEGER NOT NULL,
  DATAHORA                TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);

INSERT INTO VERSAO (NROSCRIPT) VALUES (18600);
