-- 'S': printed reports carry the date and time of printing in their footers
ALTER TABLE CADCLI ADD IMPRIME_DATAHORA CHAR(1) DEFAULT 'N';
