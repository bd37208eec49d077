-- Indexes of the current accounts, safe to run again on an existing database (each is created only
-- where missing).
--   IX_CONDIA_TCE_BALCO_UG: each kind reads its own accounts' journal lines, found by account, entity
--   and date.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_CONDIA_TCE_BALCO_UG')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_CONDIA_TCE_BALCO_UG ON CONDIA_TCE (BALCO, UG, DATAE)';
END^
SET TERM ; ^
COMMIT;
