-- Version 8: a sale stored without a contract number takes the next one from venda_contratonumero,
-- which continues after the highest number the agency's sales already hold.
CREATE SEQUENCE IF NOT EXISTS venda_contratonumero;
SELECT SETVAL(venda_contratonumero, ultimo) FROM (SELECT MAX(contratonumero) AS ultimo FROM vendas) v WHERE ultimo > 0;

DELIMITER //
CREATE OR REPLACE TRIGGER venda_bi BEFORE INSERT ON vendas FOR EACH ROW
BEGIN
  IF NEW.contratonumero IS NULL THEN SET NEW.contratonumero = NEXTVAL(venda_contratonumero); END IF;
END//
DELIMITER ;
COMMIT;

UPDATE parametrizacaos SET versaobancodados = '8' WHERE id = 1;
