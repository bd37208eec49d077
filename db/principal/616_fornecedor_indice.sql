-- The trial balance's current-account detail finds each journal line's supplier by its identification;
-- without this index every line read the whole supplier table.

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_DESFOR_ZELTRA_NUMERO')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_DESFOR_ZELTRA_NUMERO ON DESFOR (ZELTRA_NUMERO)';
END^
COMMIT^

SET TERM ; ^
