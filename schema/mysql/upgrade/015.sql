-- Version 15: the instalments of receivables and payables found by date, and those of a
-- receivable by due date or number, without reading the whole table. A month's receipts and slips
-- select receivables by due date (receipts also by date received), the yearly declaration by date
-- received; the owners' payout statements select payables by due date or date paid; a receipt names
-- the instalment due last of its receivable, a slip the highest number, and both read the lines of
-- one instalment number. With only the key and the reference indexes, each of these read every
-- instalment of every contract's schedule, so month-end grew slower with each year the agency kept.
-- (InnoDB reads an index backwards for the newest or highest.)
CREATE INDEX IF NOT EXISTS ix_conpar_vencimento ON contareceber_parcelas (vencimento);
CREATE INDEX IF NOT EXISTS ix_conpar_datarecto ON contareceber_parcelas (datarecto);
CREATE INDEX IF NOT EXISTS ix_conpar_receber_vencimento ON contareceber_parcelas (contareceber_id, vencimento);
CREATE INDEX IF NOT EXISTS ix_conpar_receber_parcela ON contareceber_parcelas (contareceber_id, parcela);
CREATE INDEX IF NOT EXISTS ix_contapagar_par_vencimento ON contapagar_parcelas (vencimento);
CREATE INDEX IF NOT EXISTS ix_contapagar_par_datapagto ON contapagar_parcelas (datapagto);

UPDATE parametrizacaos SET versaobancodados = '15' WHERE id = 1;
