-- Version 7: a new receipt or payout statement row reads ok "Sim" unless the job writes otherwise.
-- Rows already there keep what they hold.
ALTER TABLE recibos ALTER COLUMN ok SET DEFAULT 'Sim';
ALTER TABLE repasses ALTER COLUMN ok SET DEFAULT 'Sim';
COMMIT;

UPDATE parametrizacaos SET versaobancodados = '7' WHERE id = 1;
