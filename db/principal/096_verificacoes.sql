-- Registration checks: the client's extra-budget correlation flag, and the rights of the suite's
-- own database login (QORN.INI [VERIFICACOES] USUARIO) through which they read the client record.
ALTER TABLE CADCLI ADD CORR_EXTRA CHAR(1);
COMMIT;
GRANT SELECT ON CADCLI TO USER YCXSDZUMP4;
GRANT EXECUTE ON PROCEDURE SET_CONTEXTO TO USER YCXSDZUMP4;
