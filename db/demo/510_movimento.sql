-- Movements outside the journal that mark a month as having movement: a reinforcement of commitment
-- 1001 in April, its liquidation in May, a credit movement in June and a revenue-forecast movement in
-- August (July has the planning demo's credit movements) (months 1 to 3 have account postings).
UPDATE ORDCAI SET REG = PKORD;
INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, NEMPG, TPEM, DATAE, VADEM, CODIF, REFORCO) VALUES (95, 1, 1, 1001, 'DA', '2024-04-10', 1200.00, 1, 'S');
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAL, VALIQ) VALUES (1, 1, '2024-05-15', 30000.00);
INSERT INTO DESALD (NLANC, FICHA, IE, DTLAN, VALOR) VALUES (101, 1, 2, '2024-06-10', 5000.00);
INSERT INTO RECALP (NLANC, FICHA, DTLAN, VALOR) VALUES (101, 1, '2024-08-10', 8000.00);
