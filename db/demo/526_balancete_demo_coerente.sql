-- The carried-over commitments of the city hall (entity 1) in the budget module, as the journal posts
-- them on 632100101 up to March: commitment 3002/2024 inscribed on 28 March (2,500.00) and the cancellation
-- of 905/2023 on 22 March (950.00), whose inscription the journal does not carry either; both on a
-- processed carried-over appropriation of their own.
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CATEC, BALCO, RPROC) VALUES (910, 1, 'N', '02', '02', '01', '33903000', '321100000', 'S');
INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, NEMPG, TPEM, DATAE, VADEM, CODIF, REFORCO, ANO_RESTO) VALUES (96, 1, 910, 3002, 'OR', '2024-03-28', 2500.00, 1, 'N', 2024);
INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, NEMPG, TPEM, DATAE, VADEM, CODIF, REFORCO, ANO_RESTO) VALUES (97, 1, 910, 905, 'AN', '2024-03-22', -950.00, 1, 'N', 2023);
