-- Version 15: the instalments of a receivable or payable found by due date, date received or paid,
-- and number, without reading every instalment of it. A month's receipts and slips select
-- receivables by due date (receipts also by date received), the yearly declaration by date
-- received, the owners' payout statements payables by due date or date paid; a receipt names the
-- instalment due last of its receivable, a slip the highest number, and both read the lines of one
-- instalment number. With only the key and the reference indexes each of these read every
-- instalment of every contract's schedule, so month-end grew slower with each year the agency kept.
-- The dates lead no index of their own: the engine takes any date range for a narrow one, and a
-- list over most of the table (the open receivables) read through such an index was slower than
-- read whole. Descending where the newest or highest is the one asked for.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_CONPAR_RECEBER_VENCIMENTO')) THEN
    EXECUTE STATEMENT 'CREATE DESCENDING INDEX IX_CONPAR_RECEBER_VENCIMENTO ON contareceber_parcelas (contareceber_id, vencimento)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_CONPAR_RECEBER_DATARECTO')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_CONPAR_RECEBER_DATARECTO ON contareceber_parcelas (contareceber_id, datarecto)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_CONPAR_RECEBER_PARCELA')) THEN
    EXECUTE STATEMENT 'CREATE DESCENDING INDEX IX_CONPAR_RECEBER_PARCELA ON contareceber_parcelas (contareceber_id, parcela)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_CONPAR_PAGAR_VENCIMENTO')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_CONPAR_PAGAR_VENCIMENTO ON contapagar_parcelas (contapagar_id, vencimento)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_CONPAR_PAGAR_DATAPAGTO')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_CONPAR_PAGAR_DATAPAGTO ON contapagar_parcelas (contapagar_id, datapagto)';
  -- Their first column alone: the indexes above serve every search by it.
  IF (EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_CONPAR_CONTARECEBER_ID')) THEN
    EXECUTE STATEMENT 'DROP INDEX IX_CONPAR_CONTARECEBER_ID';
  IF (EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_CONPAR_CONTAPAGAR_ID')) THEN
    EXECUTE STATEMENT 'DROP INDEX IX_CONPAR_CONTAPAGAR_ID';
END^
SET TERM ; ^
COMMIT;

UPDATE parametrizacaos SET versaobancodados = '15' WHERE id = 1;
