-- Record selection of procurement sending: the business-day count behind the deadlines.

SET TERM ^ ;

-- Stands in for the suite's INCREMENTA_DIAS_UTEIS: the start date advanced by DIAS business days;
-- weekends are never counted and the last day is moved past the holidays of FERIADO.
CREATE OR ALTER PROCEDURE INCREMENTA_DIAS_UTEIS (DATA_INICIAL DATE, DIAS INTEGER)
RETURNS (DATA DATE)
AS
DECLARE VARIABLE CONTADOR INTEGER;
BEGIN
  DATA = DATA_INICIAL;
  IF (DATA_INICIAL IS NULL OR DIAS IS NULL OR DIAS < 0) THEN
  BEGIN
    SUSPEND;
    EXIT;
  END
  CONTADOR = 1;
  DATA = DATA_INICIAL + 1;
  WHILE (CONTADOR <= DIAS) DO
  BEGIN
    IF (EXTRACT(WEEKDAY FROM DATA) BETWEEN 1 AND 5) THEN
    BEGIN
      IF (CONTADOR < DIAS OR NOT EXISTS (
            SELECT 1 FROM FERIADO F
             WHERE TRIM(F.DIA) = LPAD(EXTRACT(DAY FROM :DATA), 2, '0')
               AND TRIM(F.MES) = LPAD(EXTRACT(MONTH FROM :DATA), 2, '0')
               AND (TRIM(UPPER(F.ANO)) = 'NACI' OR TRIM(F.ANO) = CAST(EXTRACT(YEAR FROM :DATA) AS VARCHAR(4))))) THEN
        CONTADOR = CONTADOR + 1;
    END
    IF (CONTADOR <= DIAS) THEN
      DATA = DATA + 1;
  END
  SUSPEND;
END^

SET TERM ; ^
