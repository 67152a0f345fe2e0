-- Version 11: a new rental contract takes its number from the database when it is inserted without
-- one, counting on from the highest number the agency's contracts already hold.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'LOCACAO_CONTRATONUMERO')) THEN
    EXECUTE STATEMENT 'CREATE SEQUENCE LOCACAO_CONTRATONUMERO';
END^
SET TERM ; ^
COMMIT;

SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE maior BIGINT;
  DECLARE atual BIGINT;
BEGIN
  SELECT COALESCE(MAX(contratonumero), 0) FROM locacaos INTO :maior;
  atual = GEN_ID(LOCACAO_CONTRATONUMERO, 0);
  IF (maior > atual) THEN
    atual = GEN_ID(LOCACAO_CONTRATONUMERO, maior - atual);
END^

CREATE OR ALTER TRIGGER LOCACAO_BI FOR locacaos ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.contratonumero IS NULL) THEN NEW.contratonumero = GEN_ID(LOCACAO_CONTRATONUMERO, 1);
END^
SET TERM ; ^
COMMIT;

UPDATE parametrizacaos SET versaobancodados = '11' WHERE id = 1;
