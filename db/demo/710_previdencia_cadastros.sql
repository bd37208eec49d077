-- Demo paid instalments point to their movement's key, as the entry screen writes them.
UPDATE ADP_MOVDPARC_DET D SET FK_ADP_MOVDPARC =
  (SELECT M.PK_ADP_MOVDPARC FROM ADP_MOVDPARC M WHERE M.ID = D.ID_MOVDPARC)
  WHERE D.FK_ADP_MOVDPARC IS NULL;
