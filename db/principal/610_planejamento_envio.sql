-- What the planning documents read beyond the planning data: the programme's classification, the
-- functional-programmatic code of a budget line and the authorised supplementation percentage.
ALTER TABLE TABPROGRAMA ADD CLASSIF VARCHAR(2);
ALTER TABLE DESORC ADD CFPRO VARCHAR(30);
-- the percentage of the budget the budget law authorises for supplementary credits
ALTER TABLE PARAMORC ADD PERCE NUMERIC(6,2);
