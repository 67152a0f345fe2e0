-- The hosting service's central directory: accounts, published program versions, partner networks
-- and their members. Its ids are given by the hosting service.

CREATE TABLE venda_contratos (
  id INT NOT NULL,
  produto_id INT,
  -- JSON with the account's database parameters
  definicoes LONGTEXT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE _atualizacaos (
  id INT NOT NULL,
  produto_id INT,
  versao TEXT,
  url1 TEXT,
  url2 TEXT,
  -- SHA-256 of the installer (64 hex digits): the client runs only a download that matches it
  sha256 TEXT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE redes (
  id INT NOT NULL,
  nome TEXT,
  -- the account whose database holds the network's shared rows
  conta TEXT,
  -- 'Inativo' for a network switched off
  status TEXT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE rede_parceiros (
  -- written into the network's rows as rede_parceiro_id
  id INT NOT NULL,
  rede_id INT,
  conta TEXT,
  -- the member's settings, JSON
  definicoes LONGTEXT,
  -- 'Inativo' for a member switched off
  status TEXT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE INDEX venda_contrato_produto_id ON venda_contratos (produto_id);
CREATE INDEX _atualizacao_produto_id ON _atualizacaos (produto_id);
CREATE INDEX rede_parceiro_rede_id ON rede_parceiros (rede_id);
