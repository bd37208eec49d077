-- Record selection: values and dates behind the bidding deadlines and holidays near them.
UPDATE CADLIC SET VALOR1 = 48500 WHERE NUMLIC = 101;
UPDATE CADLIC SET VALOR1 = 5000, DTADJ = '2024-02-28' WHERE NUMLIC = 102;

-- 101 was homologated on 01/03/2024: its tenth business day is a holiday of the year.
INSERT INTO FERIADO (DIA, MES, ANO, DESCRICAO) VALUES ('15', '03', '2024', 'Aniversário do município');
INSERT INTO FERIADO (DIA, MES, ANO, DESCRICAO) VALUES ('21', '04', 'NACI', 'Tiradentes');
INSERT INTO FERIADO (DIA, MES, ANO, DESCRICAO) VALUES ('01', '05', 'NACI', 'Dia do Trabalho');

