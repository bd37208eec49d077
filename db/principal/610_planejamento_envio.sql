-- What the planning documents read beyond the planning data: the programme's classification and the
-- functional-programmatic code of a budget line.
ALTER TABLE TABPROGRAMA ADD CLASSIF VARCHAR(2);
ALTER TABLE DESORC ADD CFPRO VARCHAR(30);
