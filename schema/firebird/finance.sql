-- Finance guards and the bank-slip number ("nosso número").

-- A settled instalment keeps its amounts, its settlement and its bank entry: only a reversal may
-- change them, and the reversal switches the guard off for its own session first. The switch is
-- the session variable TRIGGER_<trigger name> of context USER_SESSION: 'FALSE' switches the
-- guard off, removing the variable (NULL) switches it on again. It lives and dies with the
-- attachment, so no other user is ever affected and a dead client leaves nothing switched off.

CREATE EXCEPTION CONTA_QUITADA_ALTERAR 'Não é permitido alterar uma conta ''Quitada''!';

SET TERM ^ ;

CREATE TRIGGER CONTARECEBER_PARCELA_UPDATE FOR contareceber_parcelas ACTIVE BEFORE UPDATE POSITION 0 AS
BEGIN
  IF (RDB$GET_CONTEXT('USER_SESSION', 'TRIGGER_CONTARECEBER_PARCELA_UPDATE') IS DISTINCT FROM 'FALSE'
      AND OLD.ok = 'Sim'
      AND (NEW.ok IS DISTINCT FROM OLD.ok
        OR NEW.contareceber_id IS DISTINCT FROM OLD.contareceber_id
        OR NEW.valorparcela IS DISTINCT FROM OLD.valorparcela
        OR NEW.multa IS DISTINCT FROM OLD.multa
        OR NEW.juros IS DISTINCT FROM OLD.juros
        OR NEW.atualizacaomonetaria IS DISTINCT FROM OLD.atualizacaomonetaria
        OR NEW.diferenca IS DISTINCT FROM OLD.diferenca
        OR NEW.despesaoutra IS DISTINCT FROM OLD.despesaoutra
        OR NEW.tarifabancaria IS DISTINCT FROM OLD.tarifabancaria
        OR NEW.datarecto IS DISTINCT FROM OLD.datarecto
        OR NEW.contacorrente_id IS DISTINCT FROM OLD.contacorrente_id
        OR NEW.contacorrente_lancamento_id IS DISTINCT FROM OLD.contacorrente_lancamento_id)) THEN
    EXCEPTION CONTA_QUITADA_ALTERAR;
END^

CREATE TRIGGER CONTAPAGAR_PARCELA_UPDATE FOR contapagar_parcelas ACTIVE BEFORE UPDATE POSITION 0 AS
BEGIN
  IF (RDB$GET_CONTEXT('USER_SESSION', 'TRIGGER_CONTAPAGAR_PARCELA_UPDATE') IS DISTINCT FROM 'FALSE'
      AND OLD.ok = 'Sim'
      AND (NEW.ok IS DISTINCT FROM OLD.ok
        OR NEW.contapagar_id IS DISTINCT FROM OLD.contapagar_id
        OR NEW.valorparcela IS DISTINCT FROM OLD.valorparcela
        OR NEW.multa IS DISTINCT FROM OLD.multa
        OR NEW.juros IS DISTINCT FROM OLD.juros
        OR NEW.atualizacaomonetaria IS DISTINCT FROM OLD.atualizacaomonetaria
        OR NEW.diferenca IS DISTINCT FROM OLD.diferenca
        OR NEW.despesaoutra IS DISTINCT FROM OLD.despesaoutra
        OR NEW.cpmf IS DISTINCT FROM OLD.cpmf
        OR NEW.retencaohonorario IS DISTINCT FROM OLD.retencaohonorario
        OR NEW.datapagto IS DISTINCT FROM OLD.datapagto
        OR NEW.contacorrente_id IS DISTINCT FROM OLD.contacorrente_id
        OR NEW.contacorrente_lancamento_id IS DISTINCT FROM OLD.contacorrente_lancamento_id)) THEN
    EXCEPTION CONTA_QUITADA_ALTERAR;
END^

SET TERM ; ^

-- Slip numbers count per configuration from its nossonumero column, so an agency that migrates or
-- works in a range the bank assigned starts where its configuration says. The update locks the
-- configuration's row: two sessions never draw the same number; a concurrent draw meets an update
-- conflict, which the caller retries.

SET TERM ^ ;

CREATE PROCEDURE NOSSONUMERO (BOLETO_CONFIGURACAO_ID INTEGER) RETURNS (NUMERO BIGINT) AS
BEGIN
  UPDATE boleto_configuracaos
     SET nossonumero = CAST(CAST(COALESCE(NULLIF(TRIM(nossonumero), ''), '0') AS BIGINT) + 1 AS VARCHAR(20))
   WHERE id = :BOLETO_CONFIGURACAO_ID
  RETURNING CAST(nossonumero AS BIGINT) INTO :NUMERO;
END^

SET TERM ; ^

-- The guaranteed-rent release of a rental's owner payouts (kind 'REPASSE'). The agency guarantees
-- the first garantiameses payout numbers, counted from the rental's lowest payout number: 'Sim'
-- releases the open payouts inside that window; 'Não' takes the release from open payouts after it
-- whose rent of the same number has not been received, so no one pays an owner rent nobody paid.
-- Settled payouts never change, a rental without guaranteed months is left alone, and running it
-- again changes nothing more.

SET TERM ^ ;

CREATE PROCEDURE REPASSELIBERARGARANTIDO (LOCACAO_ID INTEGER, LIBERAR VARCHAR(3)) AS
  DECLARE VARIABLE MESES INTEGER;
  DECLARE VARIABLE PRIMEIRA INTEGER;
BEGIN
  MESES = 0;
  SELECT COALESCE(garantiameses, 0) FROM locacaos WHERE id = :LOCACAO_ID INTO :MESES;
  SELECT MIN(p.parcela) FROM contapagar_parcelas p INNER JOIN contapagars c ON c.id = p.contapagar_id
    WHERE c.locacao_id = :LOCACAO_ID AND c.tipodespesa = 'REPASSE' INTO :PRIMEIRA;
  IF (MESES IS NULL OR MESES <= 0 OR PRIMEIRA IS NULL) THEN
    EXIT;
  IF (LIBERAR = 'Sim') THEN
    UPDATE contapagar_parcelas SET repasseliberado = 'Sim'
      WHERE ok = 'Não' AND parcela BETWEEN :PRIMEIRA AND :PRIMEIRA + :MESES - 1
        AND contapagar_id IN (SELECT id FROM contapagars WHERE locacao_id = :LOCACAO_ID AND tipodespesa = 'REPASSE');
  ELSE IF (LIBERAR = 'Não') THEN
    UPDATE contapagar_parcelas p SET repasseliberado = 'Não'
      WHERE p.ok = 'Não' AND p.parcela >= :PRIMEIRA + :MESES
        AND p.contapagar_id IN (SELECT id FROM contapagars WHERE locacao_id = :LOCACAO_ID AND tipodespesa = 'REPASSE')
        AND NOT EXISTS (SELECT 1 FROM contareceber_parcelas r INNER JOIN contarecebers c ON c.id = r.contareceber_id
                        WHERE c.locacao_id = :LOCACAO_ID AND c.tiporeceita = 'LOCACAO' AND c.locacao_evento_id IS NULL
                          AND r.parcela = p.parcela AND r.ok = 'Sim');
END^

SET TERM ; ^
