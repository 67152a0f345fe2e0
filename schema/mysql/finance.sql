-- Finance guards and the bank-slip number ("nosso número").

-- A settled instalment keeps its amounts, its settlement and its bank entry: only a reversal may
-- change them, and the reversal switches the guard off for its own session first with
-- SET @trigger_<table less its last letter>_before_update = FALSE, and on again with = NULL.

DELIMITER //

CREATE TRIGGER contareceber_parcela_before_update BEFORE UPDATE ON contareceber_parcelas FOR EACH ROW
BEGIN
  IF COALESCE(@trigger_contareceber_parcela_before_update, TRUE)
     AND OLD.ok = 'Sim'
     AND NOT (NEW.ok <=> OLD.ok
          AND NEW.contareceber_id <=> OLD.contareceber_id
          AND NEW.valorparcela <=> OLD.valorparcela
          AND NEW.multa <=> OLD.multa
          AND NEW.juros <=> OLD.juros
          AND NEW.atualizacaomonetaria <=> OLD.atualizacaomonetaria
          AND NEW.diferenca <=> OLD.diferenca
          AND NEW.despesaoutra <=> OLD.despesaoutra
          AND NEW.tarifabancaria <=> OLD.tarifabancaria
          AND NEW.datarecto <=> OLD.datarecto
          AND NEW.contacorrente_id <=> OLD.contacorrente_id
          AND NEW.contacorrente_lancamento_id <=> OLD.contacorrente_lancamento_id) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Não é permitido alterar uma conta ''Quitada''!';
  END IF;
END//

CREATE TRIGGER contapagar_parcela_before_update BEFORE UPDATE ON contapagar_parcelas FOR EACH ROW
BEGIN
  IF COALESCE(@trigger_contapagar_parcela_before_update, TRUE)
     AND OLD.ok = 'Sim'
     AND NOT (NEW.ok <=> OLD.ok
          AND NEW.contapagar_id <=> OLD.contapagar_id
          AND NEW.valorparcela <=> OLD.valorparcela
          AND NEW.multa <=> OLD.multa
          AND NEW.juros <=> OLD.juros
          AND NEW.atualizacaomonetaria <=> OLD.atualizacaomonetaria
          AND NEW.diferenca <=> OLD.diferenca
          AND NEW.despesaoutra <=> OLD.despesaoutra
          AND NEW.cpmf <=> OLD.cpmf
          AND NEW.retencaohonorario <=> OLD.retencaohonorario
          AND NEW.datapagto <=> OLD.datapagto
          AND NEW.contacorrente_id <=> OLD.contacorrente_id
          AND NEW.contacorrente_lancamento_id <=> OLD.contacorrente_lancamento_id) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Não é permitido alterar uma conta ''Quitada''!';
  END IF;
END//

DELIMITER ;

-- Slip numbers count per configuration from its nossonumero column, so an agency that migrates or
-- works in a range the bank assigned starts where its configuration says. The update locks the
-- configuration's row until the statement commits: two sessions never draw the same number.

DELIMITER //

CREATE FUNCTION nossonumero(configuracao INT) RETURNS BIGINT
  NOT DETERMINISTIC MODIFIES SQL DATA
BEGIN
  DECLARE numero BIGINT DEFAULT NULL;
  UPDATE boleto_configuracaos
     SET nossonumero = CAST(CAST(COALESCE(NULLIF(TRIM(nossonumero), ''), '0') AS UNSIGNED) + 1 AS CHAR)
   WHERE id = configuracao;
  SELECT CAST(nossonumero AS UNSIGNED) INTO numero FROM boleto_configuracaos WHERE id = configuracao;
  RETURN numero;
END//

DELIMITER ;
