-- The demo journal completed for the current-account kinds 10 to 17. A payment of a supplier settles the
-- due date of its liquidation, so the payables accounts (kinds 14 and 15) carry the liquidation's date on
-- both postings.

UPDATE CONDIA_TCE P SET DATA_XML = (SELECT MIN(L.DATA_XML) FROM CONDIA_TCE L WHERE L.UG = P.UG
    AND L.BALCO = P.BALCO AND L.NDOC = P.NDOC AND L.ANO_DOC = P.ANO_DOC AND L.CREDI > 0)
WHERE P.DEBIT > 0 AND P.NDOC IS NOT NULL
  AND P.BALCO IN (SELECT BALCO FROM CONPLA_TCE WHERE ESPECIFIC LIKE '%(14)%' OR ESPECIFIC LIKE '%(15)%')
  AND EXISTS (SELECT 1 FROM CONDIA_TCE L WHERE L.UG = P.UG AND L.BALCO = P.BALCO AND L.NDOC = P.NDOC
    AND L.ANO_DOC = P.ANO_DOC AND L.CREDI > 0);
