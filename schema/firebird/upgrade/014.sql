-- Version 14: the rescission penalty (event 21), which the rescission posts by id on the tenant
-- and the owners.
INSERT INTO locacao_eventos (id, codigo, nome, brevedescricao, modoeventoinquilino, modoeventoproprietario, cobraradministracaomensal, eventosomardimob, pagamentoadministrado, inativo, cobrarjuros, cobrarmulta, atualizarmonetariamente, descontarcpmf, numeroparcelas)
  SELECT 21, '21', 'Multa rescisória', 'Multa rescisória', 'Cobrar do inquilino', 'Repassar para o proprietário', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 1
  FROM parametrizacaos WHERE id = 1 AND NOT EXISTS (SELECT 1 FROM locacao_eventos WHERE id = 21);

UPDATE parametrizacaos SET versaobancodados = '14' WHERE id = 1;
