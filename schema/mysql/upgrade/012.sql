-- Version 12: a sale stored without a contract number takes the next one from venda_contratonumero,
-- which continues after the highest number the agency's sales already hold.
CREATE SEQUENCE IF NOT EXISTS venda_contratonumero;
SELECT COALESCE(MAX(contratonumero), 0) + 1 INTO @venda_contratonumero FROM vendas;
EXECUTE IMMEDIATE CONCAT('ALTER SEQUENCE venda_contratonumero RESTART WITH ', @venda_contratonumero);

DELIMITER //
CREATE OR REPLACE TRIGGER venda_bi BEFORE INSERT ON vendas FOR EACH ROW
BEGIN
  IF NEW.contratonumero IS NULL THEN SET NEW.contratonumero = NEXTVAL(venda_contratonumero); END IF;
END//
DELIMITER ;
COMMIT;

UPDATE parametrizacaos SET versaobancodados = '12' WHERE id = 1;
