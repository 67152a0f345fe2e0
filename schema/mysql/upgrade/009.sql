-- Version 9: a new property's code comes from a sequence of its own, drawn by the insert when the
-- row brings none, so two sessions saving at once never take the same one (the highest code plus
-- one could repeat). It goes on after the highest code an agency has; the codes are indexed for
-- the screens' searches by code.
CREATE SEQUENCE IF NOT EXISTS imovel_codigo;
CREATE INDEX IF NOT EXISTS ix_imovel_codigo ON imovels (codigo);
COMMIT;

SET @imovel_codigo_maior = (SELECT COALESCE(MAX(codigo), 0) FROM imovels);
EXECUTE IMMEDIATE CONCAT('SELECT SETVAL(imovel_codigo, ', @imovel_codigo_maior, ')');

DELIMITER //
CREATE OR REPLACE TRIGGER imovel_codigo_bi BEFORE INSERT ON imovels FOR EACH ROW
BEGIN
  IF NEW.codigo IS NULL THEN
    SET NEW.codigo = NEXTVAL(imovel_codigo);
  END IF;
END//
DELIMITER ;
COMMIT;

UPDATE parametrizacaos SET versaobancodados = '9' WHERE id = 1;
