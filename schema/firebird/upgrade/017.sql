-- Version 17: MariaDB indexes the receivables' instalments by due date alone, for a month's slips.
-- Firebird keeps without it, as step 15 left it: its planner takes any date range for a narrow one,
-- so such an index would drive the slips' selection of sales and of other receivables (and the open
-- receivables list) from the whole month's instalments rather than from the few rows they need.
UPDATE parametrizacaos SET versaobancodados = '17' WHERE id = 1;
