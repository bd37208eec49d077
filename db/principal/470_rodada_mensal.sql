-- Budget revenue forecasts per entity, read by the trial-balance document's package check (entities
-- with budget rows). Created only where the database lacks it, since the revenue registers share it.

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'RECORC')) THEN
    EXECUTE STATEMENT 'CREATE TABLE RECORC (
      FICHA                   INTEGER NOT NULL,
      EMPRESA                 INTEGER NOT NULL,
      CODRE                   VARCHAR(20),
      VALOR                   NUMERIC(14,2) DEFAULT 0,
      CONSTRAINT PK_RECORC PRIMARY KEY (FICHA))';
END^
SET TERM ; ^
