-- Version 8: a new lead gets its code from the database when the insert brings none, counting on
-- from the highest code the agency's leads already hold (a lower value leaves the sequence alone).
CREATE SEQUENCE IF NOT EXISTS precadastro_codigo;

DELIMITER //

BEGIN NOT ATOMIC
  DECLARE ultimo BIGINT;
  SELECT COALESCE(MAX(codigo), 0) INTO ultimo FROM precadastros;
  IF ultimo > 0 THEN
    EXECUTE IMMEDIATE CONCAT('DO SETVAL(precadastro_codigo, ', ultimo, ')');
  END IF;
END//

CREATE OR REPLACE TRIGGER precadastro_bi BEFORE INSERT ON precadastros FOR EACH ROW
BEGIN
  IF NEW.codigo IS NULL THEN SET NEW.codigo = NEXTVAL(precadastro_codigo); END IF;
END//

DELIMITER ;
COMMIT;

UPDATE parametrizacaos SET versaobancodados = '8' WHERE id = 1;
