-- The demo journal completed for the current-account kinds 2 to 9: the month each revenue forecast
-- posting forecasts (kind 6), the month of the posting.

UPDATE CONDIA_TCE SET MES = LPAD(EXTRACT(MONTH FROM DATAE), 2, '0')
WHERE MES IS NULL AND BALCO IN (SELECT BALCO FROM CONPLA_TCE WHERE ESPECIFIC LIKE '%(6)%');

-- Commitment postings (current-account kind 9): ordinary commitments without bidding (dispensed),
-- expense regime 1, no agreement and no contract.
UPDATE CONDIA_TCE SET LICIT = COALESCE(LICIT, '5'), REGIMEDESPESA = COALESCE(REGIMEDESPESA, '1'),
  TPEM_NDOC = COALESCE(TPEM_NDOC, '1'), CONVENIO_TIPO = COALESCE(CONVENIO_TIPO, '0'),
  CONTRATO_TIPO = COALESCE(CONTRATO_TIPO, '99')
WHERE BALCO IN (SELECT BALCO FROM CONPLA_TCE WHERE ESPECIFIC LIKE '%(9)%');
