-- Version 10: the settings row holds the web customer area's payment methods (every method disabled,
-- every value blank) where it holds no settings yet; the set-up wizard only fills what is there.
UPDATE parametrizacaos SET configuracoes = '{"tavrel":{"meio_pagamentos":{"pagseguro":{"habilitar":"Não","email":" ","token":" ","taxa_juros":" ","contacorrente_id":" "},"mercado_pago":{"habilitar":"Não","client_id":" ","client_secret":" ","taxa_juros":" ","contacorrente_id":" "},"boleto_torvanell":{"habilitar":"Não"}}}}' WHERE configuracoes IS NULL OR TRIM(configuracoes) = '';

UPDATE parametrizacaos SET versaobancodados = '10' WHERE id = 1;
