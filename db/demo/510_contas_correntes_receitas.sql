-- The month each revenue forecast posting forecasts (current-account kind 6): the month of the posting.

UPDATE CONDIA_TCE SET MES = LPAD(EXTRACT(MONTH FROM DATAE), 2, '0')
WHERE MES IS NULL AND BALCO IN (SELECT BALCO FROM CONPLA_TCE WHERE ESPECIFIC LIKE '%(6)%');
