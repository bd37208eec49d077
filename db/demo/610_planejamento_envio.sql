-- Classifications of the demo programmes and the functional codes of the budget lines.
UPDATE TABPROGRAMA SET CLASSIF = '1' WHERE PROGRAMA IN ('0001', '0003', '0005');
UPDATE TABPROGRAMA SET CLASSIF = '2' WHERE PROGRAMA IN ('0002', '0004');
UPDATE DESORC SET CFPRO = FUNCAO || '.' || SUBFUNCAO || '.' || PROGRAMA || '.' || PROJATIV WHERE PROGRAMA IS NOT NULL;
