-- Tables of the agency database (MariaDB/MySQL, utf8mb4).

-- Two person tables exceed InnoDB's worst-case estimate of a row inside a page (8 KB) when every
-- character is counted at 4 bytes; real rows stay far below it, so the estimate must not refuse them.
SET SESSION innodb_strict_mode = OFF;

CREATE TABLE proprietarios (
  id INT NOT NULL,
  codigo INT,
  usuario_id INT,
  nomerazao VARCHAR(50) NOT NULL,
  apelidofantasia VARCHAR(50),
  inativo CHAR(3),
  confidencial CHAR(3),
  tfj CHAR(1),
  cpfcnpj VARCHAR(50),
  rgie VARCHAR(50),
  inscmunicipal VARCHAR(50),
  datanascimento DATE,
  naturalidade VARCHAR(50),
  nacionalidade VARCHAR(50),
  profissao VARCHAR(50),
  estadocivil VARCHAR(50),
  tipotelefone1 VARCHAR(30),
  telefone1 VARCHAR(50),
  tipotelefone2 VARCHAR(30),
  telefone2 VARCHAR(50),
  tipotelefone3 VARCHAR(30),
  telefone3 VARCHAR(50),
  email1 VARCHAR(50),
  email2 VARCHAR(50),
  recado VARCHAR(50),
  endereco VARCHAR(50),
  numero VARCHAR(20),
  complemento VARCHAR(50),
  bairro VARCHAR(50),
  cep VARCHAR(9),
  cidade VARCHAR(50),
  uf CHAR(40),
  sexo CHAR(1),
  taxa1aluguel DOUBLE,
  repasse INT,
  taxalocacao DOUBLE,
  taxavenda DOUBLE,
  conjugenome VARCHAR(50),
  conjugecpf VARCHAR(50),
  conjugerg VARCHAR(50),
  conjugedatanasc DATE,
  conjugenaturalidade VARCHAR(50),
  conjugenacionalidade VARCHAR(50),
  regimebens VARCHAR(50),
  certidaocasamento VARCHAR(50),
  conjugeprofissao VARCHAR(50),
  sitesenha VARCHAR(40),
  agenciacorrente VARCHAR(15),
  agenciapoupanca VARCHAR(15),
  bancocorrente VARCHAR(30),
  bancopoupanca VARCHAR(30),
  codbancocorrente INT,
  codbancopoupanca INT,
  contacorrente VARCHAR(30),
  contapoupanca VARCHAR(30),
  cpfcnpjcorrente VARCHAR(50),
  cpfcnpjpoupanca VARCHAR(50),
  favorecidocorrente VARCHAR(50),
  favorecidopoupanca VARCHAR(50),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE proprietario_contabancarias (
  id INT NOT NULL,
  agencia VARCHAR(15),
  banco_id INT,
  conta VARCHAR(30),
  favorecidocnpjcpf VARCHAR(50),
  favorecidonome VARCHAR(50),
  observacao VARCHAR(3000),
  proprietario_id INT,
  tipo VARCHAR(20),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE inquilinocompradors (
  id INT NOT NULL,
  corretor_id INT,
  veiculocomunicacao_id INT,
  codigo INT,
  nomerazao VARCHAR(50) NOT NULL,
  tfj CHAR(1),
  apelidofantasia VARCHAR(50),
  cpfcnpj VARCHAR(50),
  rgie VARCHAR(50),
  inscmunicipal VARCHAR(50),
  inativo CHAR(3),
  sexo CHAR(1),
  datanascimento DATE,
  naturalidade VARCHAR(50),
  nacionalidade VARCHAR(50),
  profissao VARCHAR(50),
  endereco VARCHAR(50),
  numero VARCHAR(20),
  complemento VARCHAR(50),
  bairro VARCHAR(50),
  cep VARCHAR(9),
  cidade VARCHAR(50),
  uf CHAR(40),
  estadocivil VARCHAR(50),
  tipotelefone1 VARCHAR(30),
  telefone1 VARCHAR(50),
  tipotelefone2 VARCHAR(30),
  telefone2 VARCHAR(50),
  tipotelefone3 VARCHAR(30),
  telefone3 VARCHAR(50),
  email1 VARCHAR(50),
  email2 VARCHAR(3000),
  recado VARCHAR(50),
  regimebens VARCHAR(50),
  certidaocasamento VARCHAR(50),
  dcrazao VARCHAR(50),
  dcendereco VARCHAR(50),
  dcbairro VARCHAR(50),
  dccidade VARCHAR(50),
  dcuf CHAR(40),
  dccep VARCHAR(9),
  dccnpj VARCHAR(50),
  dcdataadmissao DATE,
  dcsalario DECIMAL(19,2),
  dccomplemento VARCHAR(50),
  dcnumero VARCHAR(20),
  conjugenome VARCHAR(50),
  conjugecpf VARCHAR(50),
  conjugerg VARCHAR(50),
  conjugedatanasc DATE,
  conjugenaturalidade VARCHAR(50),
  conjugenacionalidade VARCHAR(50),
  conjugeprofissao VARCHAR(50),
  conjugedcrazao VARCHAR(50),
  conjugedcendereco VARCHAR(50),
  conjugedcbairro VARCHAR(50),
  conjugedccidade VARCHAR(50),
  conjugedcuf CHAR(40),
  conjugedccep VARCHAR(9),
  conjugedccnpj VARCHAR(50),
  conjugedcdataadmissao DATE,
  conjugedcnumero VARCHAR(20),
  conjugedccomplemento VARCHAR(50),
  conjugedcsalario DECIMAL(19,2),
  conjugedctelefone1 VARCHAR(50),
  data DATETIME(3),
  filiacaomaenome VARCHAR(50),
  filiacaopainome VARCHAR(50),
  sitesenha VARCHAR(40),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE inquilinocomprador_socios (
  id INT NOT NULL,
  inquilinocomprador_id INT,
  participacao DOUBLE,
  tipo VARCHAR(50),
  nomerazao VARCHAR(50),
  cpfcnpj VARCHAR(50),
  rgie VARCHAR(50),
  datanascimento DATE,
  endereco VARCHAR(50),
  numero VARCHAR(20),
  complemento VARCHAR(50),
  bairro VARCHAR(50),
  cep VARCHAR(9),
  cidade VARCHAR(50),
  uf VARCHAR(40),
  email1 VARCHAR(50),
  telefone1 VARCHAR(50),
  observacao LONGTEXT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE fiadoravalistas (
  id INT NOT NULL,
  nomerazao VARCHAR(50) NOT NULL,
  codigo INT,
  apelidofantasia VARCHAR(50),
  cpfcnpj VARCHAR(50),
  rgie VARCHAR(50),
  inscmunicipal VARCHAR(50),
  datanascimento DATE,
  naturalidade VARCHAR(50),
  nacionalidade VARCHAR(50),
  profissao VARCHAR(50),
  estadocivil VARCHAR(50),
  tipotelefone1 VARCHAR(30),
  telefone1 VARCHAR(50),
  tipotelefone2 VARCHAR(30),
  telefone2 VARCHAR(50),
  tipotelefone3 VARCHAR(30),
  telefone3 VARCHAR(50),
  email1 VARCHAR(50),
  email2 VARCHAR(50),
  recado VARCHAR(50),
  regimebens VARCHAR(50),
  certidaocasamento VARCHAR(50),
  dcrazao VARCHAR(50),
  dcendereco VARCHAR(50),
  dcbairro VARCHAR(50),
  dccidade VARCHAR(50),
  dcuf CHAR(40),
  dccnpj VARCHAR(50),
  dccomplemento VARCHAR(50),
  dcnumero VARCHAR(20),
  endereco VARCHAR(50),
  numero VARCHAR(20),
  complemento VARCHAR(50),
  bairro VARCHAR(50),
  cep VARCHAR(9),
  cidade VARCHAR(50),
  uf CHAR(40),
  inativo CHAR(3),
  tfj CHAR(1),
  sexo CHAR(1),
  dcdataadmissao DATE,
  dccep VARCHAR(9),
  dcsalario DECIMAL(19,2),
  conjugenome VARCHAR(50),
  conjugecpf VARCHAR(50),
  conjugerg VARCHAR(50),
  conjugedatanasc DATE,
  conjugenaturalidade VARCHAR(50),
  conjugenacionalidade VARCHAR(50),
  conjugedcrazao VARCHAR(50),
  conjugedcendereco VARCHAR(50),
  conjugedcbairro VARCHAR(50),
  conjugedccidade VARCHAR(50),
  conjugedcuf CHAR(40),
  conjugedccep VARCHAR(9),
  conjugedccnpj VARCHAR(50),
  conjugedcnumero VARCHAR(20),
  conjugedccomplemento VARCHAR(50),
  conjugedcprofissao VARCHAR(50),
  conjugedcdataadmissao DATE,
  conjugedcsalario DECIMAL(19,2),
  conjugedctelefone1 VARCHAR(50),
  datagravacao DATETIME(3),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE corretors (
  id INT NOT NULL,
  nomerazao VARCHAR(50) NOT NULL,
  apelidofantasia VARCHAR(50),
  codigo INT,
  cpfcnpj VARCHAR(50),
  rgie VARCHAR(50),
  datanascimento DATE,
  naturalidade VARCHAR(50),
  nacionalidade VARCHAR(50),
  estadocivil VARCHAR(50),
  tipotelefone1 VARCHAR(30),
  telefone1 VARCHAR(50),
  tipotelefone2 VARCHAR(30),
  telefone2 VARCHAR(50),
  tipotelefone3 VARCHAR(30),
  telefone3 VARCHAR(50),
  email1 VARCHAR(50),
  email2 VARCHAR(3000),
  recado VARCHAR(50),
  agenciacorrente VARCHAR(15),
  contacorrente VARCHAR(30),
  bancocorrente VARCHAR(30),
  contapoupanca VARCHAR(30),
  agenciapoupanca VARCHAR(15),
  bancopoupanca VARCHAR(30),
  endereco VARCHAR(50),
  numero VARCHAR(20),
  complemento VARCHAR(50),
  bairro VARCHAR(50),
  cep VARCHAR(9),
  cidade VARCHAR(50),
  uf CHAR(40),
  inativo CHAR(3),
  sexo CHAR(1),
  codbancocorrente INT,
  codbancopoupanca INT,
  comissaolocacao DECIMAL(19,2),
  comissaovenda DECIMAL(19,2),
  comissaocaptacao DECIMAL(19,2),
  comissaoindicacao DECIMAL(19,2),
  valorajudacusto DECIMAL(19,2),
  creci VARCHAR(20),
  corretor CHAR(3),
  indicador CHAR(3),
  plantonista CHAR(3),
  promotor CHAR(3),
  captador CHAR(3),
  filaacesso VARCHAR(30),
  imovelacesso VARCHAR(50),
  datagravacao DATETIME(3),
  foto LONGBLOB,
  tfj CHAR(1),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE corretor_plantaos (
  id INT NOT NULL,
  corretor_id INT,
  data DATE,
  domingo CHAR(3),
  segunda CHAR(3),
  terca CHAR(3),
  quarta CHAR(3),
  quinta CHAR(3),
  sexta CHAR(3),
  sabado CHAR(3),
  excecao CHAR(3),
  observacao VARCHAR(3000),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE outros (
  id INT NOT NULL,
  nomerazao VARCHAR(50) NOT NULL,
  codigo INT,
  apelidofantasia VARCHAR(50),
  rgie VARCHAR(50),
  inscmunicipal VARCHAR(50),
  cpfcnpj VARCHAR(50),
  datanascimento DATE,
  naturalidade VARCHAR(50),
  nacionalidade VARCHAR(50),
  profissao VARCHAR(50),
  tipotelefone1 VARCHAR(30),
  telefone1 VARCHAR(50),
  tipotelefone2 VARCHAR(30),
  telefone2 VARCHAR(50),
  tipotelefone3 VARCHAR(30),
  telefone3 VARCHAR(50),
  email1 VARCHAR(50),
  email2 VARCHAR(3000),
  recado VARCHAR(50),
  endereco VARCHAR(50),
  numero VARCHAR(20),
  complemento VARCHAR(50),
  bairro VARCHAR(50),
  cep VARCHAR(9),
  cidade VARCHAR(50),
  uf CHAR(40),
  tfj CHAR(1),
  inativo CHAR(3),
  sexo CHAR(1),
  tfc CHAR(10),
  agenciacorrente VARCHAR(15),
  contacorrente VARCHAR(30),
  codbancocorrente INT,
  bancocorrente VARCHAR(30),
  agenciapoupanca VARCHAR(15),
  contapoupanca VARCHAR(30),
  codbancopoupanca INT,
  bancopoupanca VARCHAR(30),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE precadastros (
  id INT NOT NULL,
  veiculocomunicacao_id INT,
  cpfcnpj VARCHAR(50),
  rgie VARCHAR(50),
  inscmunicipal VARCHAR(50),
  datanascimento DATE,
  codigo INT,
  telefone1 VARCHAR(50) NOT NULL,
  telefone2 VARCHAR(50),
  recado VARCHAR(50),
  interessado VARCHAR(50) NOT NULL,
  endereco VARCHAR(50),
  numero VARCHAR(20),
  complemento VARCHAR(50),
  bairro VARCHAR(50),
  cep VARCHAR(9),
  cidade VARCHAR(50),
  uf CHAR(40),
  valorinicial DECIMAL(19,2) NOT NULL,
  valorfinal DECIMAL(19,2) NOT NULL,
  areainicial DECIMAL(19,2) NOT NULL,
  areafinal DECIMAL(19,2) NOT NULL,
  areaterinicial DECIMAL(19,2) NOT NULL,
  areaterfinal DECIMAL(19,2) NOT NULL,
  areautilinicial DECIMAL(9,2),
  areautilfinal DECIMAL(19,2),
  inativo CHAR(3),
  tfj CHAR(1),
  sexo CHAR(1),
  nomerazao VARCHAR(50) NOT NULL,
  dormitorio INT NOT NULL,
  apelidofantasia VARCHAR(50),
  tipoimovel VARCHAR(15) NOT NULL,
  email1 VARCHAR(50),
  datagravacao DATETIME(3),
  corretor_id INT,
  tipotelefone1 VARCHAR(30),
  tipotelefone2 VARCHAR(30),
  tipotelefone3 VARCHAR(30),
  telefone3 VARCHAR(50),
  email2 VARCHAR(50),
  dataatualizacao DATETIME(3),
  origem VARCHAR(20),
  rede_parceiro_id INT,
  rede_parceiro_registro_codigo INT,
  rede_parceiro_registro_id INT,
  status VARCHAR(20),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE precadastro_perfils (
  id INT NOT NULL,
  precadastro_id INT,
  interessado VARCHAR(50),
  tipoimovel VARCHAR(15),
  valorinicial DECIMAL(20,2),
  valorfinal DECIMAL(20,2),
  suite INT,
  dormitorio INT,
  vaga INT,
  areainicial DECIMAL(20,2),
  areafinal DECIMAL(20,2),
  areaterinicial DECIMAL(20,2),
  areaterfinal DECIMAL(20,2),
  areautilinicial DECIMAL(20,2),
  areautilfinal DECIMAL(20,2),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE precadastro_perfil_bairros (
  id INT NOT NULL,
  precadastro_perfil_id INT,
  bairro VARCHAR(50),
  cidade VARCHAR(50),
  uf VARCHAR(40),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE veiculocomunicacaos (
  id INT NOT NULL,
  nome VARCHAR(50),
  inativo CHAR(3),
  tipo VARCHAR(30),
  definicoes LONGTEXT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE cliente_area_acessos (
  id INT NOT NULL,
  datahora DATETIME(3),
  ip VARCHAR(15),
  sessao VARCHAR(50),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE imovels (
  id INT NOT NULL,
  outro_id INT,
  empreendimento_id INT,
  imovel_subtipo_id INT NOT NULL,
  parametrizacao_id INT,
  rede_parceiro_id INT,
  rede_parceiro_registro_id INT,
  rede_parceiro_registro_codigo INT,
  codigoanuncio VARCHAR(150),
  inativo CHAR(3),
  placa CHAR(3),
  chavesquadro VARCHAR(15),
  chavesentrega DATE,
  tipoendereco VARCHAR(10) NOT NULL,
  endereco VARCHAR(50) NOT NULL,
  numero VARCHAR(10) NOT NULL,
  complemento VARCHAR(50),
  cep VARCHAR(9),
  bairro VARCHAR(50) NOT NULL,
  pais VARCHAR(50),
  cidade VARCHAR(50) NOT NULL,
  uf CHAR(40) NOT NULL,
  guia VARCHAR(15),
  tipo VARCHAR(15) NOT NULL,
  deposito CHAR(3),
  fiador CHAR(3),
  ocupado CHAR(3),
  opcaosf CHAR(3),
  valorvenda DECIMAL(19,2),
  valorvendacusto DECIMAL(19,2),
  valorlocacao DECIMAL(19,2),
  valorcondominio DECIMAL(19,2),
  valoriptu DECIMAL(19,2),
  visita CHAR(3),
  dormitorio INT,
  suite INT,
  vaga INT,
  banheiro INT,
  construida DOUBLE,
  areautil DOUBLE,
  relogioagua VARCHAR(30),
  matricula VARCHAR(30),
  relogioluz VARCHAR(30),
  iptu VARCHAR(30),
  cdc VARCHAR(50),
  venda CHAR(3),
  locacao CHAR(3),
  lancamento CHAR(3),
  horariovisita VARCHAR(30),
  descricao VARCHAR(3000),
  terrenoladoesquerdo DOUBLE NOT NULL,
  terrenoladodireito DOUBLE NOT NULL,
  terrenototalm2 DOUBLE NOT NULL,
  terrenofrente DOUBLE,
  terrenofundos DOUBLE,
  terrenoraio DOUBLE,
  tipoarea VARCHAR(20),
  financiamentoagente VARCHAR(50),
  financiamentosaldo DECIMAL(19,2),
  financiamentoprestacao DECIMAL(19,2),
  financiamentomeses INT,
  financiamentotabela VARCHAR(10),
  financiamentoaceitagaveta CHAR(3),
  financiamentoanos DECIMAL(19,2),
  financiamentosinalizacao VARCHAR(100),
  financiamentosfh CHAR(3),
  financiamentoinventario CHAR(3),
  financiamentoescrituraterreno CHAR(3),
  temporada CHAR(3),
  latitude VARCHAR(30),
  longitude VARCHAR(30),
  altitude INT,
  datacaptacao DATETIME(3),
  datafinalcontrato DATE,
  valorlocacaom2 DECIMAL(20,2),
  valorvendam2 DECIMAL(20,2),
  exclusividade CHAR(3),
  frentepara VARCHAR(50),
  fundospara VARCHAR(50),
  esquerdapara VARCHAR(50),
  direitapara VARCHAR(50),
  cartoriodataregistro DATE,
  cartoriofolha INT,
  cartorioregistro INT,
  cartoriolivro VARCHAR(10),
  cartorio VARCHAR(50),
  tipozona VARCHAR(10),
  financiamentoaceitafgts CHAR(3),
  condominioagua CHAR(3),
  condominioluz CHAR(3),
  condominiogas CHAR(3),
  condominiotvcabo CHAR(3),
  condominioiptu CHAR(3),
  datagravacao DATETIME(3),
  complementoandar INT,
  complementoapto INT,
  sitedivulgar CHAR(3),
  divulgarvalor CHAR(3),
  altopadrao CHAR(3),
  descricaosite LONGTEXT,
  destaque INT,
  codigo INT NOT NULL,
  status VARCHAR(10),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE imovel_subtipos (
  id INT NOT NULL,
  subtipo VARCHAR(30),
  tipo VARCHAR(15),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE imovel_partilhas (
  id INT NOT NULL,
  imovel_id INT,
  modopagamento VARCHAR(30),
  porcentagem DOUBLE NOT NULL,
  proprietario_id INT,
  taxaadministracao DOUBLE,
  taxaadministracaovalor DECIMAL(18,2),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE imovel_comissaos (
  id INT NOT NULL,
  imovel_id INT,
  corretor_id INT,
  colaboradortipo VARCHAR(20),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE imovel_caracteristica_opcaos (
  id INT NOT NULL,
  nome VARCHAR(50),
  referente VARCHAR(30),
  tipocasa CHAR(3),
  tipoapartamento CHAR(3),
  tiporural CHAR(3),
  tipoflat CHAR(3),
  tipocomercial CHAR(3),
  tipoterreno CHAR(3),
  tipobox CHAR(3),
  inativo CHAR(3),
  url VARCHAR(300),
  atribuirdescricao CHAR(3),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE imovel_caracteristicas (
  id INT NOT NULL,
  imovel_caracteristica_opcao_id INT,
  imovel_id INT,
  descricao VARCHAR(20),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE imovel_multimidias (
  id INT NOT NULL,
  imovel_id INT,
  rede_parceiro_registro_id INT,
  capa CHAR(3),
  categoria VARCHAR(20),
  descricao VARCHAR(50),
  multimidia LONGBLOB,
  posicao INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE imovel_anuncios (
  id INT NOT NULL,
  data DATE,
  descricao VARCHAR(3000),
  imovel_id INT,
  rede_id INT,
  tipo VARCHAR(30),
  titulo VARCHAR(100),
  valor DECIMAL(20,2),
  veiculocomunicacao_id INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE imovel_indisponibilidades (
  id INT NOT NULL,
  datafim DATE,
  datainicio DATE,
  imovel_id INT,
  observacoes VARCHAR(50),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE imovel_visitas (
  id INT NOT NULL,
  anotacao_id INT,
  imovel_id INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE reservas (
  id INT NOT NULL,
  corretor_id INT,
  datareserva DATE,
  datavalidade DATE,
  expirarautomatico CHAR(3),
  finalidade VARCHAR(50),
  garantia VARCHAR(50),
  imovel_id INT NOT NULL,
  inquilinocomprador_id INT,
  interesse VARCHAR(10) NOT NULL,
  observacao LONGTEXT,
  precadastro_id INT,
  temporadaate DATE,
  temporadade DATE,
  valorproposto DECIMAL(19,2),
  status VARCHAR(20),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE empreendimentos (
  id INT NOT NULL,
  nome VARCHAR(50),
  zelador VARCHAR(50),
  porteiro VARCHAR(50),
  telefone1 VARCHAR(30),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE bairros (
  id INT NOT NULL,
  municipio_id INT,
  nome VARCHAR(50),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE municipios (
  id INT NOT NULL,
  cep VARCHAR(9),
  codigo VARCHAR(10),
  codigonovo VARCHAR(10),
  nome VARCHAR(40),
  uf CHAR(40),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE googlemapas (
  id INT NOT NULL,
  altitude VARCHAR(30),
  latitude VARCHAR(30),
  localidade VARCHAR(50),
  longitude VARCHAR(30),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE locacaos (
  id INT NOT NULL,
  imovel_id INT NOT NULL,
  indicereajuste_id INT NOT NULL,
  outro_id INT,
  boleto_configuracao_id INT,
  contratonumero INT,
  datacontrato DATE NOT NULL,
  valorlocacao DECIMAL(19,2) NOT NULL,
  vencto1aluguel DATE NOT NULL,
  tarifabancaria DECIMAL(19,2),
  vigencia INT NOT NULL,
  modorepasselocacao VARCHAR(50),
  multa DOUBLE,
  multaapos INT,
  juros DOUBLE,
  jurosapos INT,
  honorario DOUBLE,
  honorarioapos INT,
  reajusteproximo DATE,
  reajusteapos INT,
  descontovalor DECIMAL(19,2),
  desconto DOUBLE,
  valordeposito DECIMAL(19,2),
  descricaogarantia VARCHAR(3000),
  tipogarantia VARCHAR(50) NOT NULL,
  numeromoradores INT,
  finalidadelocacao VARCHAR(150),
  comissaolocacao DOUBLE,
  despesas DECIMAL(19,2),
  comissaocaptacao DOUBLE,
  comissaoindicacao DOUBLE,
  taxa1aluguel DOUBLE,
  taxalocacao DOUBLE,
  repasse INT,
  valorlocacaoreajustado DECIMAL(19,2),
  datacontratofinal DATE,
  valor1aluguel DECIMAL(19,2),
  valorcomissaomensal DECIMAL(19,2),
  descontovalidade INT,
  reajusteaposproximo INT,
  taxa1aluguelparcelada INT,
  tipobens VARCHAR(50),
  valorbens DECIMAL(20,2),
  parcelamentodeposito INT,
  status VARCHAR(10),
  seguradoraapolice VARCHAR(30),
  seguradoradatavigorar DATE,
  seguradoraprazo INT,
  seguradorameses INT,
  seguradorapremio DECIMAL(19,2),
  seguradoracapital DECIMAL(19,2),
  correspondenciainquilino CHAR(3),
  isentocpmf CHAR(3),
  taxa1aluguelpersonalizada CHAR(3),
  taxalocacaopersonalizada CHAR(3),
  repassepersonalizado CHAR(3),
  destinodeposito VARCHAR(50),
  tipolocacao VARCHAR(30),
  diasconcedido INT,
  taxalocacaomulta CHAR(3),
  contratoindeterminado CHAR(3),
  reajustecancelar CHAR(3),
  indiceaplicado DOUBLE,
  modorecebimento VARCHAR(30),
  repassedatafixa CHAR(3),
  aluguelultimodia CHAR(3),
  comissaolocacaovalor DECIMAL(19,2),
  comissaoindicacaovalor DECIMAL(19,2),
  comissaocaptacaovalor DECIMAL(19,2),
  datavigorar DATE,
  repassarmultajuros CHAR(3),
  repassedia INT,
  irrfcalcularmanual CHAR(3),
  irrfcalcularadm CHAR(3),
  repassarbonificacao CHAR(3),
  garantiameses INT,
  datarescisao DATE,
  motivorescisao VARCHAR(3000),
  renegociado CHAR(3),
  tiporescisao VARCHAR(40),
  condominiorepassar CHAR(3),
  despesaoutrarepassar CHAR(3),
  ipturepassar CHAR(3),
  novadatavencto DATE,
  parceladoem INT,
  reajustebonificacao CHAR(3),
  rescisaomultavalor DECIMAL(19,2),
  rescisaoparcelasmodo VARCHAR(40),
  saldoareceber DECIMAL(19,2),
  taxalixorepassar CHAR(3),
  totalatualizacaomonetaria DECIMAL(19,2),
  totalavencer DECIMAL(19,2),
  totaldespesaoutra DECIMAL(19,2),
  totaldiferenca DECIMAL(19,2),
  totaljuros DECIMAL(19,2),
  totalmulta DECIMAL(19,2),
  totalparcelado DECIMAL(19,2),
  totalrecebido DECIMAL(19,2),
  totalvencido DECIMAL(19,2),
  aluguelgarantido CHAR(3),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE locacao_inquilinos (
  id INT NOT NULL,
  inquilinocomprador_id INT,
  locacao_id INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE locacao_fiadors (
  id INT NOT NULL,
  fiadoravalista_id INT,
  locacao_id INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE locacao_beneficiarios (
  id INT NOT NULL,
  locacao_id INT,
  porcentagem DOUBLE,
  proprietario_id INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE locacao_contabancarias (
  id INT NOT NULL,
  locacao_id INT,
  proprietario_contabancaria_id INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE locacao_comissaos (
  id INT NOT NULL,
  locacao_id INT,
  corretor_id INT,
  colaboradortipo VARCHAR(20),
  valor DECIMAL(19,2),
  porcentagem DOUBLE,
  parcelaquantidade INT,
  parcelavalor DECIMAL(19,2),
  parcela1vencimento DATE,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE locacao_seguros (
  id INT NOT NULL,
  outro_id INT,
  locacao_id INT,
  numeroapolice VARCHAR(15),
  tipo VARCHAR(20),
  vigenciade DATE,
  vigenciaate DATE,
  valorsegurado DECIMAL(19,2),
  valorseguro DECIMAL(19,2),
  parcela INT,
  parcelaquantidade INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE locacao_anexos (
  id INT NOT NULL,
  locacao_id INT,
  anexo LONGBLOB,
  descricao VARCHAR(300),
  extensao CHAR(5),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE locacao_eventos (
  id INT NOT NULL,
  atualizarmonetariamente CHAR(3),
  brevedescricao VARCHAR(30),
  cobraradministracaomensal CHAR(3),
  cobrarjuros CHAR(3),
  cobrarmulta CHAR(3),
  codigo VARCHAR(10),
  departamento_id INT,
  descontarcpmf CHAR(3),
  eventosomardimob CHAR(3),
  inativo CHAR(3),
  modoeventoinquilino VARCHAR(40),
  modoeventoproprietario VARCHAR(40),
  nome VARCHAR(50),
  numeroparcelas INT,
  observacoes VARCHAR(3000),
  pagamentoadministrado CHAR(3),
  planoconta_id INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE vendas (
  id INT NOT NULL,
  imovel_id INT,
  indicereajuste_id INT,
  boleto_configuracao_id INT,
  datarescisao DATE,
  contratonumero INT,
  valorvenda DECIMAL(19,2),
  valorimovel DECIMAL(19,2),
  escrituravalor DECIMAL(19,2),
  datacontrato DATE,
  entradavalor DECIMAL(19,2),
  entradaparcelado INT,
  entradavencto1parcela DATE,
  saldopagar DECIMAL(19,2),
  datatransferenciaposse DATE,
  tarifabancaria DECIMAL(19,2),
  modorepassevenda VARCHAR(50),
  financiamentovencto1parcela DATE,
  financiamentotaxajuros DOUBLE,
  financiamentoparcelado INT,
  financiamentovalor DECIMAL(19,2),
  financiamentovalorreajustado DECIMAL(19,2),
  financiamentovalortotal DECIMAL(19,2),
  financiamentotaxavenda DOUBLE,
  reajusteapos INT,
  comissaocaptacao DOUBLE,
  comissaoindicacao DOUBLE,
  comissaovenda DOUBLE,
  despesa DECIMAL(19,2),
  taxavenda DOUBLE,
  valorcomissaovenda DECIMAL(19,2),
  multa DOUBLE,
  multaapos INT,
  juros DOUBLE,
  jurosapos INT,
  honorario DOUBLE,
  honorarioapos INT,
  reajusteproximo DATE,
  datacontratofinal DATE,
  status VARCHAR(10),
  reajusteaposproximo INT,
  descricaoimovel VARCHAR(3000),
  correspondenciacomprador CHAR(3),
  modofinanciamento VARCHAR(30),
  priceapos DATE,
  priceaplicada CHAR(3),
  reajustecancelar CHAR(3),
  tiporescisao VARCHAR(40),
  motivorescisao VARCHAR(3000),
  totalparcelado DECIMAL(19,2),
  totalrecebido DECIMAL(19,2),
  totalvencido DECIMAL(19,2),
  totaljuros DECIMAL(19,2),
  totalmulta DECIMAL(19,2),
  totalavencer DECIMAL(19,2),
  totaldespesaoutra DECIMAL(19,2),
  totalatualizacaomonetaria DECIMAL(19,2),
  totaldiferenca DECIMAL(19,2),
  saldoareceber DECIMAL(19,2),
  novadatavencto DATE,
  parceladoem INT,
  isentartaxajuros CHAR(3),
  renegociado CHAR(3),
  isentartaxajurosefetivada CHAR(3),
  comissaovendaliquida DECIMAL(19,2),
  parcelamentodescricao LONGTEXT,
  indiceaplicado DOUBLE,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE venda_compradors (
  id INT NOT NULL,
  inquilinocomprador_id INT,
  venda_id INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE venda_avalistas (
  id INT NOT NULL,
  fiadoravalista_id INT,
  venda_id INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE venda_comissaos (
  id INT NOT NULL,
  venda_id INT,
  corretor_id INT,
  valor DECIMAL(19,2),
  porcentagem DOUBLE,
  parcelaquantidade INT,
  parcelavalor DECIMAL(19,2),
  parcela1vencimento DATE,
  colaboradortipo VARCHAR(20),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE venda_contabancarias (
  id INT NOT NULL,
  proprietario_contabancaria_id INT,
  venda_id INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE venda_parcelamentos (
  id INT NOT NULL,
  venda_id INT,
  indicereajuste_id INT,
  valorfinanciado DECIMAL(19,2),
  quantidadeparcela INT,
  taxajuros DOUBLE,
  vencto1parcela DATE,
  valortotalfinanciado DECIMAL(19,2),
  valorparcela DECIMAL(19,2),
  nometabela VARCHAR(50),
  basecalculotaxa VARCHAR(50),
  reajusteproximo DATE,
  intervaloparcela INT,
  reajusteaposproximo INT,
  valorparcelareajustado DECIMAL(19,2),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE venda_anexos (
  id INT NOT NULL,
  anexo LONGBLOB,
  descricao VARCHAR(3000),
  extensao CHAR(5),
  venda_id INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE contarecebers (
  id INT NOT NULL,
  cartorio CHAR(3),
  cobranca CHAR(3),
  corretor_id INT,
  datacompetencia DATE,
  dataemissao DATE,
  departamento_id INT,
  documento VARCHAR(40) NOT NULL,
  fiadoravalista_id INT,
  financiamentosaldodevedor DECIMAL(20,2),
  fluxodecaixa CHAR(3),
  inquilinocomprador_id INT,
  locacao_evento_id INT,
  locacao_id INT,
  outro_id INT,
  parcelamento_id INT,
  planoconta_id INT,
  precadastro_id INT,
  proprietario_id INT,
  repasseopcao VARCHAR(20),
  status VARCHAR(8),
  tiporeceita VARCHAR(15),
  valor DECIMAL(19,2),
  venda_id INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE contareceber_parcelas (
  id INT NOT NULL,
  atualizacaomonetaria DECIMAL(19,2),
  contacorrente_id INT,
  contacorrente_lancamento_id INT,
  contareceber_id INT NOT NULL,
  datarecto DATE,
  datarectoefetivo DATE,
  despesaoutra DECIMAL(19,2),
  despesaoutradescricao VARCHAR(30),
  diferenca DECIMAL(19,2),
  diferencadescricao VARCHAR(40),
  documentoparcela VARCHAR(25),
  eventodescricao VARCHAR(50),
  financiamentoamortizacao DECIMAL(20,2),
  financiamentojuros DECIMAL(20,2),
  juros DECIMAL(19,2),
  multa DECIMAL(19,2),
  ok CHAR(3) DEFAULT 'Não',
  operacao VARCHAR(10),
  parcela INT,
  periodofim DATE,
  periodoinicio DATE,
  tarifabancaria DECIMAL(19,2),
  valorparcela DECIMAL(19,2) NOT NULL,
  vencimento DATE NOT NULL,
  venctodespesaoutra DATE,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE contapagars (
  id INT NOT NULL,
  corretor_id INT,
  datacompetencia DATE NOT NULL,
  dataemissao DATE NOT NULL,
  departamento_id INT,
  documento VARCHAR(40) NOT NULL,
  fiadoravalista_id INT,
  imovel_id INT,
  inquilinocomprador_id INT,
  locacao_evento_id INT,
  locacao_id INT,
  outro_id INT,
  parcelamento_id INT NOT NULL,
  planoconta_id INT,
  precadastro_id INT,
  proprietario_id INT,
  status VARCHAR(8),
  tipodespesa VARCHAR(15),
  valor DECIMAL(19,2) NOT NULL,
  venda_id INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE contapagar_parcelas (
  id INT NOT NULL,
  atualizacaomonetaria DECIMAL(19,2),
  contacorrente_id INT,
  contacorrente_lancamento_id INT,
  contapagar_id INT NOT NULL,
  cpmf DECIMAL(19,2),
  datapagto DATE,
  despesaoutra DECIMAL(19,2),
  diferenca DECIMAL(19,2),
  diferencadescricao VARCHAR(40),
  documentoparcela VARCHAR(25),
  eventodescricao VARCHAR(50),
  juros DECIMAL(19,2),
  multa DECIMAL(19,2),
  ok CHAR(3) DEFAULT 'Não',
  operacao VARCHAR(10),
  parcela INT,
  repasseliberado CHAR(3) DEFAULT 'Não',
  retencaohonorario DECIMAL(19,2),
  valorparcela DECIMAL(19,2) NOT NULL,
  vencimento DATE NOT NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE contacorrentes (
  id INT NOT NULL,
  agencia VARCHAR(10) NOT NULL,
  banco_id INT,
  conta VARCHAR(15) NOT NULL,
  dataabertura DATE,
  fluxocaixa VARCHAR(3),
  inativo CHAR(3),
  moeda_id INT,
  saldo DECIMAL(19,2),
  saldoinicial DECIMAL(19,2),
  senha VARCHAR(32),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE contacorrente_lancamentos (
  id INT NOT NULL,
  contacorrente_id INT,
  data DATE,
  documento VARCHAR(20),
  historico VARCHAR(60) NOT NULL,
  operacao VARCHAR(15),
  saldoanterior DECIMAL(19,2),
  valor DECIMAL(19,2) NOT NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE bancos (
  id INT NOT NULL,
  nome VARCHAR(30),
  numero INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE moedas (
  id INT NOT NULL,
  descricao VARCHAR(30),
  sigla VARCHAR(10),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE planocontas (
  id INT NOT NULL,
  descricao VARCHAR(50) NOT NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE departamentos (
  id INT NOT NULL,
  codigo VARCHAR(10),
  descricao VARCHAR(30) NOT NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE parcelamentos (
  id INT NOT NULL,
  carencia INT,
  descricao VARCHAR(30) NOT NULL,
  fixarvencto CHAR(3),
  indicereajuste_id INT,
  intervalo INT,
  numeroparcela INT NOT NULL,
  observacao VARCHAR(3000),
  parcelamentoparavenda CHAR(3),
  vendabasecalculotaxa VARCHAR(30),
  vendareajusteapos INT,
  vendataxajuros DOUBLE,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE indicereajustes (
  id INT NOT NULL,
  diapublicacao INT,
  institutopublicador VARCHAR(50) NOT NULL,
  nome VARCHAR(50) NOT NULL,
  nomeabreviado VARCHAR(10) NOT NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE indicereajuste_taxas (
  id INT NOT NULL,
  abril DECIMAL(19,2),
  agosto DECIMAL(19,2),
  ano INT,
  dezembro DECIMAL(19,2),
  fevereiro DECIMAL(19,2),
  indicereajuste_id INT,
  janeiro DECIMAL(19,2),
  julho DECIMAL(19,2),
  junho DECIMAL(19,2),
  maio DECIMAL(19,2),
  marco DECIMAL(19,2),
  novembro DECIMAL(19,2),
  outubro DECIMAL(19,2),
  setembro DECIMAL(19,2),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE impostorendatabelas (
  id INT NOT NULL,
  anocalendario INT,
  anoexercicio INT,
  validode DATE,
  validoate DATE,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE impostorendatabela_aliquotas (
  id INT NOT NULL,
  impostorendatabela_id INT,
  basevalorde DECIMAL(19,2),
  basevalorate DECIMAL(19,2),
  aliquota DOUBLE,
  deduzir DECIMAL(19,2),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE boleto_configuracaos (
  id INT NOT NULL,
  apelido VARCHAR(50),
  nomecedente VARCHAR(50),
  numerobanco VARCHAR(10),
  cedentecpfcnpj VARCHAR(50),
  carteira VARCHAR(150),
  agencia VARCHAR(10),
  agenciadigito VARCHAR(10),
  contacorrente VARCHAR(20),
  contacorrentedigito VARCHAR(10),
  codigocedente VARCHAR(20),
  codigocedentedigito VARCHAR(10),
  nossonumero VARCHAR(20),
  aceite VARCHAR(10),
  boletotextopadrao VARCHAR(3000),
  remessatextopadrao VARCHAR(150),
  remessanumeroarquivodia INT,
  remessadataarquivo DATE,
  remessanumero INT,
  remessaboletoemissao VARCHAR(10),
  remessadebitoautomatico VARCHAR(10),
  remessaprotestar CHAR(3),
  remessaprotestardias INT,
  remessanumerobancarioexibir CHAR(3),
  remessajurosmultavalortipo VARCHAR(20),
  remessacaracteresespeciais CHAR(3),
  contraapresentacao CHAR(3),
  remessajurosmultaexibir CHAR(3),
  remessaboletoreceberate VARCHAR(10),
  complementodetalhemultaenviar CHAR(3),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE fluxocaixas (
  id INT NOT NULL,
  acumulado DECIMAL(19,4),
  contacorrente_id INT,
  contapagar_parcela_id INT,
  contareceber_parcela_id INT,
  data DATE,
  descricao VARCHAR(80),
  dia DECIMAL(19,4),
  entrada DECIMAL(19,4),
  saida DECIMAL(19,4),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE boletos (
  id INT NOT NULL,
  contareceber_parcela_id INT,
  anotacao_id INT,
  ok CHAR(3),
  nomesacado VARCHAR(50),
  instrucaoboleto LONGTEXT,
  instrucaoremessa LONGTEXT,
  datavencimento DATE,
  datadocumento DATE,
  numerodocumento VARCHAR(50),
  valordocumento DECIMAL(19,2),
  sacadocpfcnpj VARCHAR(50),
  sacadoruanumerocomplemento VARCHAR(120),
  sacadocepbairrocidadeestado VARCHAR(120),
  codigobaixa VARCHAR(50),
  linhadigitavel VARCHAR(60),
  codigobarras VARCHAR(60),
  nossonumero VARCHAR(50),
  descricao LONGTEXT,
  descricaovalor VARCHAR(1000),
  resumo VARCHAR(1000),
  codigo INT,
  nomebanco VARCHAR(50),
  codigobanco VARCHAR(50),
  localpagamento VARCHAR(150),
  especiedocumento VARCHAR(50),
  aceite VARCHAR(50),
  dataprocessamento VARCHAR(50),
  usobanco VARCHAR(50),
  carteira VARCHAR(150),
  especiemoeda VARCHAR(50),
  quantidademoeda VARCHAR(50),
  valormoeda VARCHAR(50),
  valordescontoabatimento VARCHAR(50),
  valormoramulta VARCHAR(50),
  valorcobrado VARCHAR(50),
  valoroutrosacrescimos VARCHAR(50),
  outrasdeducoes VARCHAR(50),
  agenciacodigocedente VARCHAR(50),
  mensagempersonalizada LONGTEXT,
  nomecedente VARCHAR(50),
  parcela INT,
  anotacao_assunto VARCHAR(150),
  anotacao_descricao LONGTEXT,
  sessao VARCHAR(50),
  datagravacao DATETIME(3) DEFAULT CURRENT_TIMESTAMP(3),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE recibos (
  id INT NOT NULL,
  anotacao_id INT,
  anotacaoassunto VARCHAR(150),
  anotacaodescricao VARCHAR(3000),
  assinatura VARCHAR(150),
  autenticacao VARCHAR(40),
  cepbairrocidadeestado VARCHAR(150),
  contareceber_parcela_id INT,
  cpfcnpj VARCHAR(50),
  datagravacao DATETIME(3) DEFAULT CURRENT_TIMESTAMP(3),
  descricao VARCHAR(3000),
  descricaovalor VARCHAR(1000),
  documento VARCHAR(40),
  empresaenderecocompleto VARCHAR(150),
  nomerazao VARCHAR(50),
  ok CHAR(3),
  proprietario_id INT,
  proprietariocpfcnpj VARCHAR(50),
  proprietarionome VARCHAR(50),
  recebimentodata VARCHAR(150),
  resumo VARCHAR(1000),
  ruanumerocomplemento VARCHAR(150),
  sessao VARCHAR(50),
  valor DECIMAL(19,2),
  valorextenso VARCHAR(1000),
  vencimento DATE,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE repasses (
  id INT NOT NULL,
  contareceberpagar_parcela_id INT,
  anotacao_id INT,
  proprietario_id INT,
  nomeproprietario VARCHAR(50),
  nomeinquilino VARCHAR(50),
  validadecontrato VARCHAR(50),
  descricao LONGBLOB,
  descricaosaldo LONGBLOB,
  descricaovalor LONGBLOB,
  contratonumero VARCHAR(40),
  totalrepasse DECIMAL(19,2),
  valortotal DECIMAL(19,2),
  datapagamento DATE,
  vencimento DATE,
  ok CHAR(3),
  cpfcnpjproprietario VARCHAR(50),
  cpmf DECIMAL(19,2),
  imovelcepbairrocidadeuf LONGTEXT,
  proprietarioruanumerocompl LONGTEXT,
  imovelruanumerocompl LONGTEXT,
  proprietariocepbairrocidadeuf LONGTEXT,
  referenciaaluguel VARCHAR(50),
  vencimentoaluguel DATE,
  empresaenderecocompleto LONGTEXT,
  quitado CHAR(3),
  valorcomissao DECIMAL(19,2),
  cpfcnpjinquilino VARCHAR(50),
  tipoadministracao VARCHAR(10),
  imovelcodigo INT,
  depositodados1 LONGTEXT,
  depositodados2 LONGTEXT,
  agrupado CHAR(3),
  codigoproprietario INT,
  codigoinquilino INT,
  favorecido1 VARCHAR(50),
  favorecido2 VARCHAR(50),
  operacao VARCHAR(10),
  documentoparcela VARCHAR(25),
  datainicial DATE,
  datafinal DATE,
  anotacaoassunto VARCHAR(150),
  anotacaodescricao LONGTEXT,
  datareajuste DATE,
  alugueldatarecto DATE,
  parcela INT,
  proprietarioparticipacao DOUBLE,
  saldoanterior DECIMAL(19,2),
  sessao VARCHAR(50),
  datagravacao DATETIME(3) DEFAULT CURRENT_TIMESTAMP(3),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE dimobs (
  id INT NOT NULL,
  administracao_id INT,
  imovel_id INT,
  proprietario_id INT,
  cpfcnpjproprietario VARCHAR(50),
  nomeproprietario VARCHAR(50),
  cpfcnpjinquilinocomprador VARCHAR(50),
  nomeinquilinocomprador VARCHAR(50),
  tipoimovel VARCHAR(15),
  endereco VARCHAR(160),
  cep VARCHAR(9),
  municipio VARCHAR(50),
  uf VARCHAR(2),
  imovelempreendimento VARCHAR(50),
  tiponegocio VARCHAR(10),
  numerocontrato VARCHAR(40),
  datacontrato DATE,
  vendavalortotal DECIMAL(20,2),
  valormes1 DECIMAL(20,2),
  valormes2 DECIMAL(20,2),
  valormes3 DECIMAL(20,2),
  valormes4 DECIMAL(20,2),
  valormes5 DECIMAL(20,2),
  valormes6 DECIMAL(20,2),
  valormes7 DECIMAL(20,2),
  valormes8 DECIMAL(20,2),
  valormes9 DECIMAL(20,2),
  valormes10 DECIMAL(20,2),
  valormes11 DECIMAL(20,2),
  valormes12 DECIMAL(20,2),
  valorcomissaomes1 DECIMAL(20,2),
  valorcomissaomes2 DECIMAL(20,2),
  valorcomissaomes3 DECIMAL(20,2),
  valorcomissaomes4 DECIMAL(20,2),
  valorcomissaomes5 DECIMAL(20,2),
  valorcomissaomes6 DECIMAL(20,2),
  valorcomissaomes7 DECIMAL(20,2),
  valorcomissaomes8 DECIMAL(20,2),
  valorcomissaomes9 DECIMAL(20,2),
  valorcomissaomes10 DECIMAL(20,2),
  valorcomissaomes11 DECIMAL(20,2),
  valorcomissaomes12 DECIMAL(20,2),
  valorimposto1 DECIMAL(20,2),
  valorimposto2 DECIMAL(20,2),
  valorimposto3 DECIMAL(20,2),
  valorimposto4 DECIMAL(20,2),
  valorimposto5 DECIMAL(20,2),
  valorimposto6 DECIMAL(20,2),
  valorimposto7 DECIMAL(20,2),
  valorimposto8 DECIMAL(20,2),
  valorimposto9 DECIMAL(20,2),
  valorimposto10 DECIMAL(20,2),
  valorimposto11 DECIMAL(20,2),
  valorimposto12 DECIMAL(20,2),
  ok CHAR(3),
  sessao VARCHAR(50),
  datagravacao DATETIME(3) DEFAULT CURRENT_TIMESTAMP(3),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE relatorios (
  id INT NOT NULL,
  usuario_tela_id INT,
  relatorio_id INT,
  nome VARCHAR(50),
  nomearquivo VARCHAR(50),
  permitiralteracao CHAR(3),
  icone INT,
  arquivo LONGBLOB,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE contratos (
  id INT NOT NULL,
  contrato_id INT NOT NULL,
  titulo VARCHAR(50) NOT NULL,
  descricao LONGTEXT,
  icone INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE parametrizacaos (
  id INT NOT NULL,
  codigofiadoravalista INT,
  siteinformerendimentosexibir CHAR(3),
  codigocorretor INT,
  codigoinquilinocomprador INT,
  codigooutros INT,
  codigoprecadastro INT,
  codigoproprietario INT,
  codigoimovel INT,
  contratolocacao INT,
  contratovenda INT,
  precadastrodisponibilizardias INT,
  corretornotificardias INT,
  locacaodiasconcedido INT NOT NULL,
  locacaomulta DOUBLE,
  locacaomultaapos INT,
  locacaojuros DOUBLE,
  locacaojurosapos INT,
  locacaohonorario DOUBLE,
  locacaohonorarioapos INT,
  locacaogeraralugueisapartir DATE,
  locacao_indicereajuste_id INT,
  locacao_departamento_id INT,
  locacao_comissao_planoconta_id INT,
  locacao_planoconta_id INT,
  locacaorepassarbonificacao CHAR(3),
  locacaoirrfexibirdadosprop CHAR(3),
  locacaoreajusteapos INT,
  locacaodescricaosincronizar CHAR(3),
  vendamulta DOUBLE,
  vendamultaapos INT,
  vendajuros DOUBLE,
  vendajurosapos INT,
  vendahonorario DOUBLE,
  vendahonorarioapos INT,
  vendataxajuros DOUBLE,
  vendareajusteapos INT,
  vendareajustemescorrente CHAR(3),
  venda_indicereajuste_id INT,
  venda_comissao_planoconta_id INT,
  venda_departamento_id INT,
  venda_planoconta_id INT,
  atualizacaomonetariavenda CHAR(3),
  tarifabancaria DECIMAL(19,2),
  vigencia INT,
  taxa1aluguelparcelada INT,
  valorcpmf DECIMAL(19,2),
  empresanomerazao VARCHAR(50),
  empresaapelidofantasia VARCHAR(50),
  empresainscricaomunicipal VARCHAR(50),
  empresacpfcnpj VARCHAR(50),
  empresacpfdimob VARCHAR(15),
  empresatfj CHAR(1),
  empresaadministradora CHAR(3),
  empresaimobiliaria CHAR(3),
  empresalogo LONGBLOB,
  empresalogoformato VARCHAR(40),
  empresacreci VARCHAR(20),
  empresaendereco VARCHAR(50),
  empresanumero VARCHAR(10),
  empresacomplemento VARCHAR(30),
  empresabairro VARCHAR(30),
  empresacidade VARCHAR(30),
  empresauf CHAR(40),
  empresapais VARCHAR(50),
  empresatelefone1 VARCHAR(30),
  empresacep VARCHAR(9),
  empresaemail VARCHAR(50),
  empresatelefone2 VARCHAR(30),
  empresatelefone3 VARCHAR(30),
  empresasobre LONGTEXT,
  empresaunidade VARCHAR(50),
  empresaunidadesenha VARCHAR(30),
  atualizacaomonetarialocacao CHAR(3),
  ultimoacesso DATE,
  imovelexibenomeproprietario CHAR(3),
  imovelexibirendereco CHAR(3),
  imovelfotoaltura INT,
  imovelfotolargura INT,
  imoveldestaquetotal INT,
  imovelperformance CHAR(3),
  imovelpesquisasitelimite INT,
  imovelslideshow CHAR(3),
  imovelvendavalorcusto CHAR(3),
  imoveldescricaositelimite INT,
  imovelcodigoalterar CHAR(3),
  imoveldataterminoinativar CHAR(3),
  imovelcidade_ordem LONGTEXT,
  imovelbairro_ordem LONGTEXT,
  imovelempreendimento_ordem LONGTEXT,
  imovelbairro_filtrar LONGTEXT,
  exibeproprietariorecibo CHAR(3),
  exibereferenciarepasse CHAR(3),
  versaobancodados VARCHAR(10),
  marcadagua LONGBLOB,
  intensidade INT,
  permitiralterarvalorvenda CHAR(3),
  permitiralterarvalorlocacao CHAR(3),
  emailservidorsmtp VARCHAR(150),
  emailservidorsmtpporta VARCHAR(10),
  emailservidorsenha VARCHAR(50),
  emailnomeexibicao VARCHAR(50),
  emailexibicao VARCHAR(150),
  emailenvioviaoutlook CHAR(3),
  emailservidorusuario VARCHAR(150),
  emailrecebercopia VARCHAR(150),
  usuariologconsulta CHAR(3),
  usuariologinclusao CHAR(3),
  usuariologalteracao CHAR(3),
  usuariologexclusao CHAR(3),
  usuariologrelatorio CHAR(3),
  repasse_contacorrente_id INT,
  repasseimprimirquitar CHAR(3),
  recibo_contacorrente_id INT,
  reciboimprimirquitar CHAR(3),
  recibonaoexibirdatacontrato CHAR(3),
  recibopreencherdata CHAR(3),
  boletonaoexibirhonorario CHAR(3),
  boletonaoexibirnumeroaluguel CHAR(3),
  boletoexibirnumerocontrato CHAR(3),
  boletoexibirtarifabancaria CHAR(3),
  boletobloquearvencido CHAR(3),
  protecaoadministrador CHAR(3),
  resolucaolargura INT,
  resolucaoaltura INT,
  siteftpcaminhofoto VARCHAR(150),
  sitebancodadosusuario VARCHAR(50),
  siteresolucaolargura INT,
  siteresolucaoaltura INT,
  sitedominio VARCHAR(150),
  siteftpusuario VARCHAR(50),
  siteftpsenha VARCHAR(15),
  sitebancodadoshost VARCHAR(50),
  sitebancodadosnome VARCHAR(50),
  siteemailservidor VARCHAR(50),
  siteemailporta INT,
  siteemaildominio VARCHAR(50),
  siteemailautenticacao VARCHAR(10),
  siteemailusuarionome VARCHAR(50),
  siteemailsenha VARCHAR(50),
  siteemailrecipiente LONGTEXT,
  siteboletoliberardiasantes INT,
  siteboletobloquearvencido INT,
  temanome VARCHAR(3000),
  cobrarcpfmrepasse CHAR(3),
  contratomargemesquerda DOUBLE,
  contratomargemdireita DOUBLE,
  contratomargemsuperior DOUBLE,
  contratomargeminferior DOUBLE,
  previewimagem CHAR(3),
  relatoriocaminho VARCHAR(150),
  relatorioboleto_id INT,
  relatoriorecibo_id INT,
  estornarlimparcampo CHAR(3),
  introducao CHAR(3),
  metanametitle VARCHAR(100),
  metanamedescription VARCHAR(200),
  metanamekeywords VARCHAR(500),
  copyright VARCHAR(100),
  googlemaps_apichave VARCHAR(130),
  googlemaps_imovel CHAR(3),
  configuracoes LONGTEXT,
  avulsojuros DOUBLE,
  avulsojurosapos INT,
  avulsomulta DOUBLE,
  avulsomultaapos INT,
  cache_expiracao INT,
  imovelconsultasomentecaptados CHAR(3),
  inquilinocompradorcodigoalterar CHAR(3),
  proprietariocodigoalterar CHAR(3),
  rede_parceiro_id INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE usuarios (
  id INT NOT NULL,
  corretor_id INT,
  usuario_grupo_id INT,
  administrador CHAR(3),
  administradorliberarfuncao CHAR(3),
  login VARCHAR(15) NOT NULL,
  senha VARCHAR(255) NOT NULL,
  nome VARCHAR(50),
  email VARCHAR(50),
  telefone VARCHAR(30),
  exibiragenda CHAR(3),
  exibiratualizacao CHAR(3),
  exibircalcularmultajuros CHAR(3),
  papelparede LONGBLOB,
  tema VARCHAR(30),
  relatoriocriaralterar CHAR(3),
  datagravacao DATETIME(3),
  mensagempadrao CHAR(3),
  agendaposicao INT,
  mensagempadraotexto VARCHAR(3000),
  inativo CHAR(3),
  loginautomatico LONGTEXT,
  configuracoes LONGTEXT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE usuario_grupos (
  id INT NOT NULL,
  nome VARCHAR(20) NOT NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE usuario_telas (
  id INT NOT NULL,
  nome VARCHAR(40) NOT NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE usuario_permissaos (
  id INT NOT NULL,
  alteracao CHAR(3),
  consulta CHAR(3),
  exclusao CHAR(3),
  inclusao CHAR(3),
  relatorio CHAR(3),
  usuario_grupo_id INT,
  usuario_id INT,
  usuario_tela_id INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE usuario_logs (
  id INT NOT NULL,
  datahora DATETIME(3),
  ocorrencia VARCHAR(10),
  registro VARCHAR(50),
  tela VARCHAR(40),
  usuario_id INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE usuario_logados (
  id INT NOT NULL,
  usuario_id INT,
  aplicacao VARCHAR(20),
  datahora DATETIME(3),
  fila_datahora DATETIME(3),
  fila_ordem INT,
  sessao VARCHAR(50),
  status VARCHAR(10),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE anotacaos (
  id INT NOT NULL,
  assunto VARCHAR(150),
  contacorrente_id INT,
  contacorrente_lancamento_id INT,
  contapagar_id INT,
  contareceber_id INT,
  corretor_id INT,
  data DATETIME(3),
  dataemitiraviso DATETIME(3),
  descricao LONGTEXT NOT NULL,
  empreendimento_id INT,
  fiadoravalista_id INT,
  imovel_id INT,
  inquilinocomprador_id INT,
  locacao_id INT,
  ocorrencia VARCHAR(30),
  outro_id INT,
  parcela VARCHAR(10),
  precadastro_id INT,
  privado CHAR(3),
  proprietario_id INT,
  usuario_id INT,
  venda_id INT,
  status VARCHAR(30),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE anotacao_enviados (
  id INT NOT NULL,
  anotacao_id INT,
  lido CHAR(3),
  usuario_id INT,
  status VARCHAR(30),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE anotacao_assuntos (
  id INT NOT NULL,
  descricao VARCHAR(150),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE batepapo_salas (
  id INT NOT NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE batepapo_sala_usuarios (
  id INT NOT NULL,
  batepapo_sala_id INT,
  usuario_id INT,
  status VARCHAR(20),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

CREATE TABLE batepapos (
  id INT NOT NULL,
  batepapo_sala_id INT,
  usuario_id INT,
  datahora DATETIME(3),
  mensagem LONGTEXT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;

-- Lookups by reference column and by work-table session.
CREATE INDEX ix_proprietario_usuario_id ON proprietarios (usuario_id);
CREATE INDEX ix_proprietario_contabancar ON proprietario_contabancarias (banco_id);
CREATE INDEX ix_proprietario_contabancar001 ON proprietario_contabancarias (proprietario_id);
CREATE INDEX ix_inquilinocomprador_corre ON inquilinocompradors (corretor_id);
CREATE INDEX ix_inquilinocomprador_veicu ON inquilinocompradors (veiculocomunicacao_id);
CREATE INDEX ix_inquilinocomprador_socio ON inquilinocomprador_socios (inquilinocomprador_id);
CREATE INDEX ix_corretor_plantao_corretor_id ON corretor_plantaos (corretor_id);
CREATE INDEX ix_precadastro_veiculocomun ON precadastros (veiculocomunicacao_id);
CREATE INDEX ix_precadastro_corretor_id ON precadastros (corretor_id);
CREATE INDEX ix_precadastro_rede_parceiro_id ON precadastros (rede_parceiro_id);
CREATE INDEX ix_precadastro_rede_parceir ON precadastros (rede_parceiro_registro_id);
CREATE INDEX ix_precadastro_perfil_preca ON precadastro_perfils (precadastro_id);
CREATE INDEX ix_precadastro_perfil_bairr ON precadastro_perfil_bairros (precadastro_perfil_id);
CREATE INDEX ix_imovel_outro_id ON imovels (outro_id);
CREATE INDEX ix_imovel_empreendimento_id ON imovels (empreendimento_id);
CREATE INDEX ix_imovel_imovel_subtipo_id ON imovels (imovel_subtipo_id);
CREATE INDEX ix_imovel_parametrizacao_id ON imovels (parametrizacao_id);
CREATE INDEX ix_imovel_rede_parceiro_id ON imovels (rede_parceiro_id);
CREATE INDEX ix_imovel_rede_parceiro_reg ON imovels (rede_parceiro_registro_id);
CREATE INDEX ix_imovel_partilha_imovel_id ON imovel_partilhas (imovel_id);
CREATE INDEX ix_imovel_partilha_propriet ON imovel_partilhas (proprietario_id);
CREATE INDEX ix_imovel_comissao_imovel_id ON imovel_comissaos (imovel_id);
CREATE INDEX ix_imovel_comissao_corretor_id ON imovel_comissaos (corretor_id);
CREATE INDEX ix_imovel_caracteristica_im ON imovel_caracteristicas (imovel_caracteristica_opcao_id);
CREATE INDEX ix_imovel_caracteristica_im001 ON imovel_caracteristicas (imovel_id);
CREATE INDEX ix_imovel_multimidia_imovel_id ON imovel_multimidias (imovel_id);
CREATE INDEX ix_imovel_multimidia_rede_p ON imovel_multimidias (rede_parceiro_registro_id);
CREATE INDEX ix_imovel_anuncio_imovel_id ON imovel_anuncios (imovel_id);
CREATE INDEX ix_imovel_anuncio_rede_id ON imovel_anuncios (rede_id);
CREATE INDEX ix_imovel_anuncio_veiculoco ON imovel_anuncios (veiculocomunicacao_id);
CREATE INDEX ix_imovel_indisponibilidade ON imovel_indisponibilidades (imovel_id);
CREATE INDEX ix_imovel_visita_anotacao_id ON imovel_visitas (anotacao_id);
CREATE INDEX ix_imovel_visita_imovel_id ON imovel_visitas (imovel_id);
CREATE INDEX ix_reserva_corretor_id ON reservas (corretor_id);
CREATE INDEX ix_reserva_imovel_id ON reservas (imovel_id);
CREATE INDEX ix_reserva_inquilinocomprad ON reservas (inquilinocomprador_id);
CREATE INDEX ix_reserva_precadastro_id ON reservas (precadastro_id);
CREATE INDEX ix_bairro_municipio_id ON bairros (municipio_id);
CREATE INDEX ix_locacao_imovel_id ON locacaos (imovel_id);
CREATE INDEX ix_locacao_indicereajuste_id ON locacaos (indicereajuste_id);
CREATE INDEX ix_locacao_outro_id ON locacaos (outro_id);
CREATE INDEX ix_locacao_boleto_configura ON locacaos (boleto_configuracao_id);
CREATE INDEX ix_locacao_inquilino_inquil ON locacao_inquilinos (inquilinocomprador_id);
CREATE INDEX ix_locacao_inquilino_locacao_id ON locacao_inquilinos (locacao_id);
CREATE INDEX ix_locacao_fiador_fiadorava ON locacao_fiadors (fiadoravalista_id);
CREATE INDEX ix_locacao_fiador_locacao_id ON locacao_fiadors (locacao_id);
CREATE INDEX ix_locacao_beneficiario_loc ON locacao_beneficiarios (locacao_id);
CREATE INDEX ix_locacao_beneficiario_pro ON locacao_beneficiarios (proprietario_id);
CREATE INDEX ix_locacao_contabancaria_lo ON locacao_contabancarias (locacao_id);
CREATE INDEX ix_locacao_contabancaria_pr ON locacao_contabancarias (proprietario_contabancaria_id);
CREATE INDEX ix_locacao_comissao_locacao_id ON locacao_comissaos (locacao_id);
CREATE INDEX ix_locacao_comissao_corretor_id ON locacao_comissaos (corretor_id);
CREATE INDEX ix_locacao_seguro_outro_id ON locacao_seguros (outro_id);
CREATE INDEX ix_locacao_seguro_locacao_id ON locacao_seguros (locacao_id);
CREATE INDEX ix_locacao_anexo_locacao_id ON locacao_anexos (locacao_id);
CREATE INDEX ix_locacao_evento_departame ON locacao_eventos (departamento_id);
CREATE INDEX ix_locacao_evento_planoconta_id ON locacao_eventos (planoconta_id);
CREATE INDEX ix_venda_imovel_id ON vendas (imovel_id);
CREATE INDEX ix_venda_indicereajuste_id ON vendas (indicereajuste_id);
CREATE INDEX ix_venda_boleto_configuracao_id ON vendas (boleto_configuracao_id);
CREATE INDEX ix_venda_comprador_inquilin ON venda_compradors (inquilinocomprador_id);
CREATE INDEX ix_venda_comprador_venda_id ON venda_compradors (venda_id);
CREATE INDEX ix_venda_avalista_fiadorava ON venda_avalistas (fiadoravalista_id);
CREATE INDEX ix_venda_avalista_venda_id ON venda_avalistas (venda_id);
CREATE INDEX ix_venda_comissao_venda_id ON venda_comissaos (venda_id);
CREATE INDEX ix_venda_comissao_corretor_id ON venda_comissaos (corretor_id);
CREATE INDEX ix_venda_contabancaria_prop ON venda_contabancarias (proprietario_contabancaria_id);
CREATE INDEX ix_venda_contabancaria_venda_id ON venda_contabancarias (venda_id);
CREATE INDEX ix_venda_parcelamento_venda_id ON venda_parcelamentos (venda_id);
CREATE INDEX ix_venda_parcelamento_indic ON venda_parcelamentos (indicereajuste_id);
CREATE INDEX ix_venda_anexo_venda_id ON venda_anexos (venda_id);
CREATE INDEX ix_contareceber_corretor_id ON contarecebers (corretor_id);
CREATE INDEX ix_contareceber_departamento_id ON contarecebers (departamento_id);
CREATE INDEX ix_contareceber_fiadoravali ON contarecebers (fiadoravalista_id);
CREATE INDEX ix_contareceber_inquilinoco ON contarecebers (inquilinocomprador_id);
CREATE INDEX ix_contareceber_locacao_eve ON contarecebers (locacao_evento_id);
CREATE INDEX ix_contareceber_locacao_id ON contarecebers (locacao_id);
CREATE INDEX ix_contareceber_outro_id ON contarecebers (outro_id);
CREATE INDEX ix_contareceber_parcelamento_id ON contarecebers (parcelamento_id);
CREATE INDEX ix_contareceber_planoconta_id ON contarecebers (planoconta_id);
CREATE INDEX ix_contareceber_precadastro_id ON contarecebers (precadastro_id);
CREATE INDEX ix_contareceber_proprietario_id ON contarecebers (proprietario_id);
CREATE INDEX ix_contareceber_venda_id ON contarecebers (venda_id);
CREATE INDEX ix_contareceber_parcela_con ON contareceber_parcelas (contacorrente_id);
CREATE INDEX ix_contareceber_parcela_con001 ON contareceber_parcelas (contacorrente_lancamento_id);
CREATE INDEX ix_contareceber_parcela_con002 ON contareceber_parcelas (contareceber_id);
CREATE INDEX ix_contapagar_corretor_id ON contapagars (corretor_id);
CREATE INDEX ix_contapagar_departamento_id ON contapagars (departamento_id);
CREATE INDEX ix_contapagar_fiadoravalista_id ON contapagars (fiadoravalista_id);
CREATE INDEX ix_contapagar_imovel_id ON contapagars (imovel_id);
CREATE INDEX ix_contapagar_inquilinocomp ON contapagars (inquilinocomprador_id);
CREATE INDEX ix_contapagar_locacao_evento_id ON contapagars (locacao_evento_id);
CREATE INDEX ix_contapagar_locacao_id ON contapagars (locacao_id);
CREATE INDEX ix_contapagar_outro_id ON contapagars (outro_id);
CREATE INDEX ix_contapagar_parcelamento_id ON contapagars (parcelamento_id);
CREATE INDEX ix_contapagar_planoconta_id ON contapagars (planoconta_id);
CREATE INDEX ix_contapagar_precadastro_id ON contapagars (precadastro_id);
CREATE INDEX ix_contapagar_proprietario_id ON contapagars (proprietario_id);
CREATE INDEX ix_contapagar_venda_id ON contapagars (venda_id);
CREATE INDEX ix_contapagar_parcela_conta ON contapagar_parcelas (contacorrente_id);
CREATE INDEX ix_contapagar_parcela_conta001 ON contapagar_parcelas (contacorrente_lancamento_id);
CREATE INDEX ix_contapagar_parcela_conta002 ON contapagar_parcelas (contapagar_id);
CREATE INDEX ix_contacorrente_banco_id ON contacorrentes (banco_id);
CREATE INDEX ix_contacorrente_moeda_id ON contacorrentes (moeda_id);
CREATE INDEX ix_contacorrente_lancamento ON contacorrente_lancamentos (contacorrente_id);
CREATE INDEX ix_parcelamento_indicereaju ON parcelamentos (indicereajuste_id);
CREATE INDEX ix_indicereajuste_taxa_indi ON indicereajuste_taxas (indicereajuste_id);
CREATE INDEX ix_impostorendatabela_aliqu ON impostorendatabela_aliquotas (impostorendatabela_id);
CREATE INDEX ix_fluxocaixa_contacorrente_id ON fluxocaixas (contacorrente_id);
CREATE INDEX ix_fluxocaixa_contapagar_pa ON fluxocaixas (contapagar_parcela_id);
CREATE INDEX ix_fluxocaixa_contareceber_ ON fluxocaixas (contareceber_parcela_id);
CREATE INDEX ix_boleto_contareceber_parc ON boletos (contareceber_parcela_id);
CREATE INDEX ix_boleto_anotacao_id ON boletos (anotacao_id);
CREATE INDEX ix_boleto_sessao ON boletos (sessao);
CREATE INDEX ix_recibo_anotacao_id ON recibos (anotacao_id);
CREATE INDEX ix_recibo_contareceber_parc ON recibos (contareceber_parcela_id);
CREATE INDEX ix_recibo_proprietario_id ON recibos (proprietario_id);
CREATE INDEX ix_recibo_sessao ON recibos (sessao);
CREATE INDEX ix_repasse_contareceberpaga ON repasses (contareceberpagar_parcela_id);
CREATE INDEX ix_repasse_anotacao_id ON repasses (anotacao_id);
CREATE INDEX ix_repasse_proprietario_id ON repasses (proprietario_id);
CREATE INDEX ix_repasse_sessao ON repasses (sessao);
CREATE INDEX ix_dimob_administracao_id ON dimobs (administracao_id);
CREATE INDEX ix_dimob_imovel_id ON dimobs (imovel_id);
CREATE INDEX ix_dimob_proprietario_id ON dimobs (proprietario_id);
CREATE INDEX ix_dimob_sessao ON dimobs (sessao);
CREATE INDEX ix_relatorio_usuario_tela_id ON relatorios (usuario_tela_id);
CREATE INDEX ix_relatorio_relatorio_id ON relatorios (relatorio_id);
CREATE INDEX ix_contrato_contrato_id ON contratos (contrato_id);
CREATE INDEX ix_parametrizacao_locacao_i ON parametrizacaos (locacao_indicereajuste_id);
CREATE INDEX ix_parametrizacao_locacao_d ON parametrizacaos (locacao_departamento_id);
CREATE INDEX ix_parametrizacao_locacao_c ON parametrizacaos (locacao_comissao_planoconta_id);
CREATE INDEX ix_parametrizacao_locacao_p ON parametrizacaos (locacao_planoconta_id);
CREATE INDEX ix_parametrizacao_venda_ind ON parametrizacaos (venda_indicereajuste_id);
CREATE INDEX ix_parametrizacao_venda_com ON parametrizacaos (venda_comissao_planoconta_id);
CREATE INDEX ix_parametrizacao_venda_dep ON parametrizacaos (venda_departamento_id);
CREATE INDEX ix_parametrizacao_venda_pla ON parametrizacaos (venda_planoconta_id);
CREATE INDEX ix_parametrizacao_repasse_c ON parametrizacaos (repasse_contacorrente_id);
CREATE INDEX ix_parametrizacao_recibo_co ON parametrizacaos (recibo_contacorrente_id);
CREATE INDEX ix_parametrizacao_relatorio ON parametrizacaos (relatorioboleto_id);
CREATE INDEX ix_parametrizacao_relatorio001 ON parametrizacaos (relatoriorecibo_id);
CREATE INDEX ix_parametrizacao_rede_parc ON parametrizacaos (rede_parceiro_id);
CREATE INDEX ix_usuario_corretor_id ON usuarios (corretor_id);
CREATE INDEX ix_usuario_usuario_grupo_id ON usuarios (usuario_grupo_id);
CREATE INDEX ix_usuario_permissao_usuari ON usuario_permissaos (usuario_grupo_id);
CREATE INDEX ix_usuario_permissao_usuario_id ON usuario_permissaos (usuario_id);
CREATE INDEX ix_usuario_permissao_usuari001 ON usuario_permissaos (usuario_tela_id);
CREATE INDEX ix_usuario_log_usuario_id ON usuario_logs (usuario_id);
CREATE INDEX ix_usuario_logado_usuario_id ON usuario_logados (usuario_id);
CREATE INDEX ix_anotacao_contacorrente_id ON anotacaos (contacorrente_id);
CREATE INDEX ix_anotacao_contacorrente_l ON anotacaos (contacorrente_lancamento_id);
CREATE INDEX ix_anotacao_contapagar_id ON anotacaos (contapagar_id);
CREATE INDEX ix_anotacao_contareceber_id ON anotacaos (contareceber_id);
CREATE INDEX ix_anotacao_corretor_id ON anotacaos (corretor_id);
CREATE INDEX ix_anotacao_empreendimento_id ON anotacaos (empreendimento_id);
CREATE INDEX ix_anotacao_fiadoravalista_id ON anotacaos (fiadoravalista_id);
CREATE INDEX ix_anotacao_imovel_id ON anotacaos (imovel_id);
CREATE INDEX ix_anotacao_inquilinocompra ON anotacaos (inquilinocomprador_id);
CREATE INDEX ix_anotacao_locacao_id ON anotacaos (locacao_id);
CREATE INDEX ix_anotacao_outro_id ON anotacaos (outro_id);
CREATE INDEX ix_anotacao_precadastro_id ON anotacaos (precadastro_id);
CREATE INDEX ix_anotacao_proprietario_id ON anotacaos (proprietario_id);
CREATE INDEX ix_anotacao_usuario_id ON anotacaos (usuario_id);
CREATE INDEX ix_anotacao_venda_id ON anotacaos (venda_id);
CREATE INDEX ix_anotacao_enviado_anotacao_id ON anotacao_enviados (anotacao_id);
CREATE INDEX ix_anotacao_enviado_usuario_id ON anotacao_enviados (usuario_id);
CREATE INDEX ix_batepapo_sala_usuario_ba ON batepapo_sala_usuarios (batepapo_sala_id);
CREATE INDEX ix_batepapo_sala_usuario_us ON batepapo_sala_usuarios (usuario_id);
CREATE INDEX ix_batepapo_batepapo_sala_id ON batepapos (batepapo_sala_id);
CREATE INDEX ix_batepapo_usuario_id ON batepapos (usuario_id);

-- Unique names: a second user with the same login, or a second rental event with the same
-- name or code, is refused by the database.
CREATE UNIQUE INDEX usuario1idx ON usuarios (login);
CREATE UNIQUE INDEX locacao_evento_nome_uk ON locacao_eventos (nome);
CREATE UNIQUE INDEX locacao_evento_codigo_uk ON locacao_eventos (codigo);
