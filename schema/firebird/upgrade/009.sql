-- Version 9: a new property's code comes from a generator of its own, drawn by the insert when the
-- row brings none, so two sessions saving at once never take the same one (the highest code plus
-- one could repeat). It goes on after the highest code an agency has; the codes are indexed for
-- the screens' searches by code.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'IMOVEL_CODIGO')) THEN
    EXECUTE STATEMENT 'CREATE SEQUENCE IMOVEL_CODIGO';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_IMOVEL_CODIGO')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_IMOVEL_CODIGO ON imovels (codigo)';
END^
SET TERM ; ^
COMMIT;

SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE maior INTEGER;
BEGIN
  SELECT COALESCE(MAX(codigo), 0) FROM imovels INTO :maior;
  IF (maior > GEN_ID(IMOVEL_CODIGO, 0)) THEN
    maior = GEN_ID(IMOVEL_CODIGO, maior - GEN_ID(IMOVEL_CODIGO, 0));
END^

CREATE OR ALTER TRIGGER IMOVEL_CODIGO_BI FOR imovels ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.codigo IS NULL) THEN
    NEW.codigo = GEN_ID(IMOVEL_CODIGO, 1);
END^
SET TERM ; ^
COMMIT;

UPDATE parametrizacaos SET versaobancodados = '9' WHERE id = 1;
