-- April fault of the checks against the budget module, on the city hall (entity 1): a budget payment of
-- commitment 3 paid on 15 April without its journal posting, so the module's payments
-- exceed the journal's from April on; March stays as it was.
INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (3, 1, '2024-04-15', 120.00);
