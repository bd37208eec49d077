-- What the register lookups of the re-send marking search by: the supplier's trade name and the
-- contract's publication date.
ALTER TABLE DESFOR ADD NOM_FANT VARCHAR(100);
ALTER TABLE CONTRATOS ADD DTPUBL DATE;
