-- Version 17: the receivables' instalments found by due date alone. A month's slips select the open
-- instalments due in the month across all receivables; with the indexes of step 15 alone, led by
-- the receivable, the planner starts from the receivables and reads every instalment of each
-- schedule. (Firebird's step adds no index: see its script.)
CREATE INDEX IF NOT EXISTS ix_conpar_vencimento ON contareceber_parcelas (vencimento);

UPDATE parametrizacaos SET versaobancodados = '17' WHERE id = 1;
