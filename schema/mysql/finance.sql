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

-- The guaranteed-rent release of a rental's owner payouts (kind 'REPASSE'). The agency guarantees
-- the first garantiameses payout numbers, counted from the rental's lowest payout number: 'Sim'
-- releases the open payouts inside that window; 'Não' takes the release from open payouts after it
-- whose rent of the same number has not been received, so no one pays an owner rent nobody paid.
-- Settled payouts never change, a rental without guaranteed months is left alone, and running it
-- again changes nothing more.

DELIMITER //

CREATE PROCEDURE repasse_garantidoliberar(IN locacao INT, IN liberar VARCHAR(3))
  MODIFIES SQL DATA
BEGIN
  DECLARE meses INT DEFAULT 0;
  DECLARE primeira INT DEFAULT NULL;
  SELECT COALESCE(MAX(garantiameses), 0) INTO meses FROM locacaos WHERE id = locacao;
  SELECT MIN(p.parcela) INTO primeira FROM contapagar_parcelas p INNER JOIN contapagars c ON c.id = p.contapagar_id
    WHERE c.locacao_id = locacao AND c.tipodespesa = 'REPASSE';
  IF meses > 0 AND primeira IS NOT NULL THEN
    IF liberar = 'Sim' THEN
      UPDATE contapagar_parcelas SET repasseliberado = 'Sim'
        WHERE ok = 'Não' AND parcela BETWEEN primeira AND primeira + meses - 1
          AND contapagar_id IN (SELECT id FROM contapagars WHERE locacao_id = locacao AND tipodespesa = 'REPASSE');
    ELSEIF liberar = 'Não' THEN
      UPDATE contapagar_parcelas p SET p.repasseliberado = 'Não'
        WHERE p.ok = 'Não' AND p.parcela >= primeira + meses
          AND p.contapagar_id IN (SELECT id FROM contapagars WHERE locacao_id = locacao AND tipodespesa = 'REPASSE')
          AND NOT EXISTS (SELECT 1 FROM contareceber_parcelas r INNER JOIN contarecebers c ON c.id = r.contareceber_id
                          WHERE c.locacao_id = locacao AND c.tiporeceita = 'LOCACAO' AND c.locacao_evento_id IS NULL
                            AND r.parcela = p.parcela AND r.ok = 'Sim');
    END IF;
  END IF;
END//

DELIMITER ;
