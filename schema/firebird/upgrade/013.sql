-- Version 13: a session's realised cash flow by bank entry keeps its accounts and period in
-- fluxocaixa_contas; the entries are read from there instead of being copied one per entry.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'FLUXOCAIXA_CONTAS')) THEN
    EXECUTE STATEMENT 'CREATE TABLE fluxocaixa_contas (id INTEGER NOT NULL, contacorrente_id INTEGER, datainicial DATE, '
      || 'datafinal DATE, saldoinicial DECIMAL(18,4), sessao VARCHAR(50), CONSTRAINT PK_FLUXOCAIXA_CONTA PRIMARY KEY (id))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'FLUXOCAIXA_CONTA_ID')) THEN
    EXECUTE STATEMENT 'CREATE SEQUENCE FLUXOCAIXA_CONTA_ID';
END^
SET TERM ; ^
COMMIT;

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_FLUXOCAIXA_CONTA_SESSAO')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_FLUXOCAIXA_CONTA_SESSAO ON fluxocaixa_contas (sessao)';
END^
SET TERM ; ^
COMMIT;

UPDATE parametrizacaos SET versaobancodados = '13' WHERE id = 1;
