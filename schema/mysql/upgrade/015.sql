-- Version 15: the instalments of a receivable or payable found by due date, date received or paid,
-- and number, without reading every instalment of it. A month's receipts and slips select
-- receivables by due date (receipts also by date received), the yearly declaration by date
-- received, the owners' payout statements payables by due date or date paid; a receipt names the
-- instalment due last of its receivable, a slip the highest number, and both read the lines of one
-- instalment number. With only the key and the reference indexes each of these read every
-- instalment of every contract's schedule, so month-end grew slower with each year the agency kept.
-- The same indexes as the Firebird schema's (InnoDB reads an index backwards for the newest or
-- highest).
CREATE INDEX IF NOT EXISTS ix_conpar_receber_vencimento ON contareceber_parcelas (contareceber_id, vencimento);
CREATE INDEX IF NOT EXISTS ix_conpar_receber_datarecto ON contareceber_parcelas (contareceber_id, datarecto);
CREATE INDEX IF NOT EXISTS ix_conpar_receber_parcela ON contareceber_parcelas (contareceber_id, parcela);
CREATE INDEX IF NOT EXISTS ix_conpar_pagar_vencimento ON contapagar_parcelas (contapagar_id, vencimento);
CREATE INDEX IF NOT EXISTS ix_conpar_pagar_datapagto ON contapagar_parcelas (contapagar_id, datapagto);
-- Their first column alone: the indexes above serve every search by it.
DROP INDEX IF EXISTS ix_conpar_contareceber_id ON contareceber_parcelas;
DROP INDEX IF EXISTS ix_conpar_contapagar_id ON contapagar_parcelas;

UPDATE parametrizacaos SET versaobancodados = '15' WHERE id = 1;
