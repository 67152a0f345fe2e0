-- Version 11: a new rental contract takes its number from the database when it is inserted without
-- one, counting on from the highest number the agency's contracts already hold.
CREATE SEQUENCE IF NOT EXISTS locacao_contratonumero;
SET @locacao_contratonumero = (SELECT COALESCE(MAX(contratonumero), 0) FROM locacaos);
-- SETVAL takes a literal only; it never moves a sequence back, so a second run changes nothing.
EXECUTE IMMEDIATE CONCAT('SELECT SETVAL(locacao_contratonumero, ', @locacao_contratonumero, ')');

DELIMITER //
CREATE OR REPLACE TRIGGER locacao_bi BEFORE INSERT ON locacaos FOR EACH ROW
BEGIN
  IF NEW.contratonumero IS NULL THEN SET NEW.contratonumero = NEXTVAL(locacao_contratonumero); END IF;
END//
DELIMITER ;
COMMIT;

UPDATE parametrizacaos SET versaobancodados = '11' WHERE id = 1;
