-- Fixed rows every agency database holds.

-- The settings row: always id 1; versaobancodados is the schema version these scripts build.
-- configuracoes: the web customer area's payment methods, every one disabled and blank.
INSERT INTO parametrizacaos (id, locacaodiasconcedido, versaobancodados, configuracoes) VALUES (1, 0, '17',
  '{"tavrel":{"meio_pagamentos":{"pagseguro":{"habilitar":"Não","email":" ","token":" ","taxa_juros":" ","contacorrente_id":" "},"mercado_pago":{"habilitar":"Não","client_id":" ","client_secret":" ","taxa_juros":" ","contacorrente_id":" "},"boleto_torvanell":{"habilitar":"Não"}}}}');

-- Rental events the programs name by id.
INSERT INTO locacao_eventos (id, codigo, nome, brevedescricao, modoeventoinquilino, modoeventoproprietario, cobraradministracaomensal, eventosomardimob, pagamentoadministrado, inativo, cobrarjuros, cobrarmulta, atualizarmonetariamente, descontarcpmf, numeroparcelas)
  VALUES (1, '1', 'Diferença de aluguel', 'Dif. aluguel', 'Cobrar do inquilino', 'Repassar para o proprietário', 'Sim', 'Sim', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 1);
INSERT INTO locacao_eventos (id, codigo, nome, brevedescricao, modoeventoinquilino, modoeventoproprietario, cobraradministracaomensal, eventosomardimob, pagamentoadministrado, inativo, cobrarjuros, cobrarmulta, atualizarmonetariamente, descontarcpmf, numeroparcelas)
  VALUES (2, '2', 'Bonificação', 'Bonificação', 'Creditar o inquilino', 'Descontar do proprietário', 'Sim', 'Sim', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 1);
INSERT INTO locacao_eventos (id, codigo, nome, brevedescricao, modoeventoinquilino, modoeventoproprietario, cobraradministracaomensal, eventosomardimob, pagamentoadministrado, inativo, cobrarjuros, cobrarmulta, atualizarmonetariamente, descontarcpmf, numeroparcelas)
  VALUES (11, '11', 'Taxa do 1º aluguel', 'Taxa 1º aluguel', '(Nenhum)', 'Descontar do proprietário', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 1);
INSERT INTO locacao_eventos (id, codigo, nome, brevedescricao, modoeventoinquilino, modoeventoproprietario, cobraradministracaomensal, eventosomardimob, pagamentoadministrado, inativo, cobrarjuros, cobrarmulta, atualizarmonetariamente, descontarcpmf, numeroparcelas)
  VALUES (12, '12', 'Taxa de administração', 'Taxa adm.', '(Nenhum)', 'Descontar do proprietário', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 1);
INSERT INTO locacao_eventos (id, codigo, nome, brevedescricao, modoeventoinquilino, modoeventoproprietario, cobraradministracaomensal, eventosomardimob, pagamentoadministrado, inativo, cobrarjuros, cobrarmulta, atualizarmonetariamente, descontarcpmf, numeroparcelas)
  VALUES (13, '13', 'Tarifa bancária', 'Tarifa bancária', 'Cobrar do inquilino', '(Nenhum)', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 1);
INSERT INTO locacao_eventos (id, codigo, nome, brevedescricao, modoeventoinquilino, modoeventoproprietario, cobraradministracaomensal, eventosomardimob, pagamentoadministrado, inativo, cobrarjuros, cobrarmulta, atualizarmonetariamente, descontarcpmf, numeroparcelas)
  VALUES (18, '18', 'Imposto de renda retido na fonte', 'IRRF', 'Creditar o inquilino', 'Descontar do proprietário', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 1);
INSERT INTO locacao_eventos (id, codigo, nome, brevedescricao, modoeventoinquilino, modoeventoproprietario, cobraradministracaomensal, eventosomardimob, pagamentoadministrado, inativo, cobrarjuros, cobrarmulta, atualizarmonetariamente, descontarcpmf, numeroparcelas)
  VALUES (19, '19', 'Desconto de beneficiário', 'Beneficiário', '(Nenhum)', 'Descontar do proprietário', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 1);
INSERT INTO locacao_eventos (id, codigo, nome, brevedescricao, modoeventoinquilino, modoeventoproprietario, cobraradministracaomensal, eventosomardimob, pagamentoadministrado, inativo, cobrarjuros, cobrarmulta, atualizarmonetariamente, descontarcpmf, numeroparcelas)
  VALUES (20, '20', 'Seguro incêndio', 'Seguro incêndio', 'Cobrar do inquilino', '(Nenhum)', 'Não', 'Não', 'Sim', 'Não', 'Não', 'Não', 'Não', 'Não', 1);
INSERT INTO locacao_eventos (id, codigo, nome, brevedescricao, modoeventoinquilino, modoeventoproprietario, cobraradministracaomensal, eventosomardimob, pagamentoadministrado, inativo, cobrarjuros, cobrarmulta, atualizarmonetariamente, descontarcpmf, numeroparcelas)
  VALUES (21, '21', 'Multa rescisória', 'Multa rescisória', 'Cobrar do inquilino', 'Repassar para o proprietário', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 1);
INSERT INTO locacao_eventos (id, codigo, nome, brevedescricao, modoeventoinquilino, modoeventoproprietario, cobraradministracaomensal, eventosomardimob, pagamentoadministrado, inativo, cobrarjuros, cobrarmulta, atualizarmonetariamente, descontarcpmf, numeroparcelas)
  VALUES (22, '22', 'Taxa de pagamento online', 'Pagto. online', 'Cobrar do inquilino', '(Nenhum)', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 1);

-- Ids below 100 stay free for events the programs may name in later versions.
SELECT SETVAL(locacao_evento_id, 100);
SELECT SETVAL(parametrizacao_id, 1);
