-- The row an upgrade holds locked while it runs, so that two upgrades of one database never run at
-- once (see UpgradeLock). Part of every new database; an older one gets it before its first step.
-- No step may change this table.
CREATE TABLE atualizacao_travas (
  id INTEGER NOT NULL,
  CONSTRAINT PK_ATUALIZACAO_TRAVA PRIMARY KEY (id)
);
COMMIT;
INSERT INTO atualizacao_travas (id) VALUES (1);
