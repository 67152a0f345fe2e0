-- A small directory for tests: two accounts of product 1, one published version, two networks
-- (one switched off) and three partners, one of them switched off.

INSERT INTO venda_contratos (id, produto_id, definicoes) VALUES
  (1, 1, '{"conta":"imobiliariaalfa","vudizizozid":{"contas":{"imobiliariaalfa":{"database_nome":"imobiliariaalfa","database_host":"127.0.0.1","database_usuario":"imobiliariaalfa","database_senha":"senha-de-teste"}}}}'),
  (2, 1, '{"conta":"imobiliariabeta","vudizizozid":{"contas":{"imobiliariabeta":{"database_nome":"imobiliariabeta","database_host":"127.0.0.1","database_usuario":"imobiliariabeta","database_senha":"senha-de-teste"}}}}');

INSERT INTO _atualizacaos (id, produto_id, versao, url1, url2) VALUES
  (1, 1, '1.0.0', 'https://atualizacao.exemplo.com.br/tavrel-1.0.0.exe', 'https://espelho.exemplo.com.br/tavrel-1.0.0.exe');

INSERT INTO redes (id, nome, conta, status) VALUES
  (1, 'Rede Litoral', 'imobiliariaalfa', 'Ativo'),
  (2, 'Rede Serra', 'imobiliariabeta', 'Inativo');

INSERT INTO rede_parceiros (id, rede_id, conta, definicoes, status) VALUES
  (1, 1, 'imobiliariaalfa', '{"imovels":{"endereco_exibir":"Sim","contato_dados_exibir":"Sim"},"precadastros":{"endereco_exibir":"Sim","contato_dados_exibir":"Sim"},"proprietarios":{"endereco_exibir":"Sim","contato_dados_exibir":"Sim"}}', 'Ativo'),
  (2, 1, 'imobiliariabeta', '{"imovels":{"endereco_exibir":"Sim","contato_dados_exibir":"Não"},"precadastros":{"endereco_exibir":"Sim","contato_dados_exibir":"Não"},"proprietarios":{"endereco_exibir":"Sim","contato_dados_exibir":"Não"}}', 'Ativo'),
  (3, 2, 'imobiliariabeta', '{"imovels":{"endereco_exibir":"Não","contato_dados_exibir":"Não"},"precadastros":{"endereco_exibir":"Não","contato_dados_exibir":"Não"},"proprietarios":{"endereco_exibir":"Não","contato_dados_exibir":"Não"}}', 'Inativo');
