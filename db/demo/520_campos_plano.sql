-- The full application code of the journal lines that carry a source, so the current accounts of the
-- standard chart that key on it (source and application, revenue with source) group the demo's lines.
UPDATE CONDIA_TCE SET CA_COMPLETO = VINGRUPO || COALESCE(VINCODIGO, '')
 WHERE VINGRUPO IS NOT NULL AND CA_COMPLETO IS NULL;
