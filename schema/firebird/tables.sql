-- Tables of the agency database (Firebird 3, UTF8 database).

-- Text compares and sorts without regard to case or accents, as the MySQL databases do.
ALTER CHARACTER SET UTF8 SET DEFAULT COLLATION UNICODE_CI_AI;
COMMIT;

-- Fixed-width texts ("Sim"/"Não", uf, tfj...) are VARCHAR here: the Firebird driver pads a UTF8 CHAR(n)
-- to 4n bytes when it reads one, while MySQL returns CHAR without trailing blanks. As VARCHAR they
-- read back the same on both; comparisons ignore trailing blanks either way.

CREATE TABLE proprietarios (
  id INTEGER NOT NULL,
  codigo INTEGER,
  usuario_id INTEGER,
  nomerazao VARCHAR(50) NOT NULL,
  apelidofantasia VARCHAR(50),
  inativo VARCHAR(3),
  confidencial VARCHAR(3),
  tfj VARCHAR(1),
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
  uf VARCHAR(40),
  sexo VARCHAR(1),
  taxa1aluguel DOUBLE PRECISION,
  repasse INTEGER,
  taxalocacao DOUBLE PRECISION,
  taxavenda DOUBLE PRECISION,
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
  codbancocorrente INTEGER,
  codbancopoupanca INTEGER,
  contacorrente VARCHAR(30),
  contapoupanca VARCHAR(30),
  cpfcnpjcorrente VARCHAR(50),
  cpfcnpjpoupanca VARCHAR(50),
  favorecidocorrente VARCHAR(50),
  favorecidopoupanca VARCHAR(50),
  CONSTRAINT PK_PROPRIETARIO PRIMARY KEY (id)
);

CREATE TABLE proprietario_contabancarias (
  id INTEGER NOT NULL,
  agencia VARCHAR(15),
  banco_id INTEGER,
  conta VARCHAR(30),
  favorecidocnpjcpf VARCHAR(50),
  favorecidonome VARCHAR(50),
  observacao VARCHAR(3000),
  proprietario_id INTEGER,
  tipo VARCHAR(20),
  CONSTRAINT PK_PROPRIETARIO_CONTABANCARIA PRIMARY KEY (id)
);

CREATE TABLE inquilinocompradors (
  id INTEGER NOT NULL,
  corretor_id INTEGER,
  veiculocomunicacao_id INTEGER,
  codigo INTEGER,
  nomerazao VARCHAR(50) NOT NULL,
  tfj VARCHAR(1),
  apelidofantasia VARCHAR(50),
  cpfcnpj VARCHAR(50),
  rgie VARCHAR(50),
  inscmunicipal VARCHAR(50),
  inativo VARCHAR(3),
  sexo VARCHAR(1),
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
  uf VARCHAR(40),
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
  dcuf VARCHAR(40),
  dccep VARCHAR(9),
  dccnpj VARCHAR(50),
  dcdataadmissao DATE,
  dcsalario DECIMAL(18,2),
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
  conjugedcuf VARCHAR(40),
  conjugedccep VARCHAR(9),
  conjugedccnpj VARCHAR(50),
  conjugedcdataadmissao DATE,
  conjugedcnumero VARCHAR(20),
  conjugedccomplemento VARCHAR(50),
  conjugedcsalario DECIMAL(18,2),
  conjugedctelefone1 VARCHAR(50),
  data TIMESTAMP,
  filiacaomaenome VARCHAR(50),
  filiacaopainome VARCHAR(50),
  sitesenha VARCHAR(40),
  CONSTRAINT PK_INQUILINOCOMPRADOR PRIMARY KEY (id)
);

CREATE TABLE inquilinocomprador_socios (
  id INTEGER NOT NULL,
  inquilinocomprador_id INTEGER,
  participacao DOUBLE PRECISION,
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
  observacao BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_INQUILINOCOMPRADOR_SOCIO PRIMARY KEY (id)
);

CREATE TABLE fiadoravalistas (
  id INTEGER NOT NULL,
  nomerazao VARCHAR(50) NOT NULL,
  codigo INTEGER,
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
  dcuf VARCHAR(40),
  dccnpj VARCHAR(50),
  dccomplemento VARCHAR(50),
  dcnumero VARCHAR(20),
  endereco VARCHAR(50),
  numero VARCHAR(20),
  complemento VARCHAR(50),
  bairro VARCHAR(50),
  cep VARCHAR(9),
  cidade VARCHAR(50),
  uf VARCHAR(40),
  inativo VARCHAR(3),
  tfj VARCHAR(1),
  sexo VARCHAR(1),
  dcdataadmissao DATE,
  dccep VARCHAR(9),
  dcsalario DECIMAL(18,2),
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
  conjugedcuf VARCHAR(40),
  conjugedccep VARCHAR(9),
  conjugedccnpj VARCHAR(50),
  conjugedcnumero VARCHAR(20),
  conjugedccomplemento VARCHAR(50),
  conjugedcprofissao VARCHAR(50),
  conjugedcdataadmissao DATE,
  conjugedcsalario DECIMAL(18,2),
  conjugedctelefone1 VARCHAR(50),
  datagravacao TIMESTAMP,
  CONSTRAINT PK_FIADORAVALISTA PRIMARY KEY (id)
);

CREATE TABLE corretors (
  id INTEGER NOT NULL,
  nomerazao VARCHAR(50) NOT NULL,
  apelidofantasia VARCHAR(50),
  codigo INTEGER,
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
  uf VARCHAR(40),
  inativo VARCHAR(3),
  sexo VARCHAR(1),
  codbancocorrente INTEGER,
  codbancopoupanca INTEGER,
  comissaolocacao DECIMAL(18,2),
  comissaovenda DECIMAL(18,2),
  comissaocaptacao DECIMAL(18,2),
  comissaoindicacao DECIMAL(18,2),
  valorajudacusto DECIMAL(18,2),
  creci VARCHAR(20),
  corretor VARCHAR(3),
  indicador VARCHAR(3),
  plantonista VARCHAR(3),
  promotor VARCHAR(3),
  captador VARCHAR(3),
  filaacesso VARCHAR(30),
  imovelacesso VARCHAR(50),
  datagravacao TIMESTAMP,
  foto BLOB SUB_TYPE BINARY,
  tfj VARCHAR(1),
  CONSTRAINT PK_CORRETOR PRIMARY KEY (id)
);

CREATE TABLE corretor_plantaos (
  id INTEGER NOT NULL,
  corretor_id INTEGER,
  data DATE,
  domingo VARCHAR(3),
  segunda VARCHAR(3),
  terca VARCHAR(3),
  quarta VARCHAR(3),
  quinta VARCHAR(3),
  sexta VARCHAR(3),
  sabado VARCHAR(3),
  excecao VARCHAR(3),
  observacao VARCHAR(3000),
  CONSTRAINT PK_CORRETOR_PLANTAO PRIMARY KEY (id)
);

CREATE TABLE outros (
  id INTEGER NOT NULL,
  nomerazao VARCHAR(50) NOT NULL,
  codigo INTEGER,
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
  uf VARCHAR(40),
  tfj VARCHAR(1),
  inativo VARCHAR(3),
  sexo VARCHAR(1),
  tfc VARCHAR(10),
  agenciacorrente VARCHAR(15),
  contacorrente VARCHAR(30),
  codbancocorrente INTEGER,
  bancocorrente VARCHAR(30),
  agenciapoupanca VARCHAR(15),
  contapoupanca VARCHAR(30),
  codbancopoupanca INTEGER,
  bancopoupanca VARCHAR(30),
  CONSTRAINT PK_OUTRO PRIMARY KEY (id)
);

CREATE TABLE precadastros (
  id INTEGER NOT NULL,
  veiculocomunicacao_id INTEGER,
  cpfcnpj VARCHAR(50),
  rgie VARCHAR(50),
  inscmunicipal VARCHAR(50),
  datanascimento DATE,
  codigo INTEGER,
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
  uf VARCHAR(40),
  valorinicial DECIMAL(18,2) NOT NULL,
  valorfinal DECIMAL(18,2) NOT NULL,
  areainicial DECIMAL(18,2) NOT NULL,
  areafinal DECIMAL(18,2) NOT NULL,
  areaterinicial DECIMAL(18,2) NOT NULL,
  areaterfinal DECIMAL(18,2) NOT NULL,
  areautilinicial DECIMAL(9,2),
  areautilfinal DECIMAL(18,2),
  inativo VARCHAR(3),
  tfj VARCHAR(1),
  sexo VARCHAR(1),
  nomerazao VARCHAR(50) NOT NULL,
  dormitorio INTEGER NOT NULL,
  apelidofantasia VARCHAR(50),
  tipoimovel VARCHAR(15) NOT NULL,
  email1 VARCHAR(50),
  datagravacao TIMESTAMP,
  corretor_id INTEGER,
  tipotelefone1 VARCHAR(30),
  tipotelefone2 VARCHAR(30),
  tipotelefone3 VARCHAR(30),
  telefone3 VARCHAR(50),
  email2 VARCHAR(50),
  dataatualizacao TIMESTAMP,
  origem VARCHAR(20),
  rede_parceiro_id INTEGER,
  rede_parceiro_registro_codigo INTEGER,
  rede_parceiro_registro_id INTEGER,
  status VARCHAR(20),
  CONSTRAINT PK_PRECADASTRO PRIMARY KEY (id)
);

CREATE TABLE precadastro_perfils (
  id INTEGER NOT NULL,
  precadastro_id INTEGER,
  interessado VARCHAR(50),
  tipoimovel VARCHAR(15),
  valorinicial DECIMAL(18,2),
  valorfinal DECIMAL(18,2),
  suite INTEGER,
  dormitorio INTEGER,
  vaga INTEGER,
  areainicial DECIMAL(18,2),
  areafinal DECIMAL(18,2),
  areaterinicial DECIMAL(18,2),
  areaterfinal DECIMAL(18,2),
  areautilinicial DECIMAL(18,2),
  areautilfinal DECIMAL(18,2),
  CONSTRAINT PK_PRECADASTRO_PERFIL PRIMARY KEY (id)
);

CREATE TABLE precadastro_perfil_bairros (
  id INTEGER NOT NULL,
  precadastro_perfil_id INTEGER,
  bairro VARCHAR(50),
  cidade VARCHAR(50),
  uf VARCHAR(40),
  CONSTRAINT PK_PRECADASTRO_PERFIL_BAIRRO PRIMARY KEY (id)
);

CREATE TABLE veiculocomunicacaos (
  id INTEGER NOT NULL,
  nome VARCHAR(50),
  inativo VARCHAR(3),
  tipo VARCHAR(30),
  definicoes BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_VEICULOCOMUNICACAO PRIMARY KEY (id)
);

CREATE TABLE cliente_area_acessos (
  id INTEGER NOT NULL,
  datahora TIMESTAMP,
  ip VARCHAR(15),
  sessao VARCHAR(50),
  proprietario_id INTEGER,
  inquilinocomprador_id INTEGER,
  CONSTRAINT PK_CLIENTE_AREA_ACESSO PRIMARY KEY (id)
);

CREATE TABLE imovels (
  id INTEGER NOT NULL,
  outro_id INTEGER,
  empreendimento_id INTEGER,
  imovel_subtipo_id INTEGER NOT NULL,
  parametrizacao_id INTEGER,
  rede_parceiro_id INTEGER,
  rede_parceiro_registro_id INTEGER,
  rede_parceiro_registro_codigo INTEGER,
  codigoanuncio VARCHAR(150),
  inativo VARCHAR(3),
  placa VARCHAR(3),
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
  uf VARCHAR(40) NOT NULL,
  guia VARCHAR(15),
  tipo VARCHAR(15) NOT NULL,
  deposito VARCHAR(3),
  fiador VARCHAR(3),
  ocupado VARCHAR(3),
  opcaosf VARCHAR(3),
  valorvenda DECIMAL(18,2),
  valorvendacusto DECIMAL(18,2),
  valorlocacao DECIMAL(18,2),
  valorcondominio DECIMAL(18,2),
  valoriptu DECIMAL(18,2),
  visita VARCHAR(3),
  dormitorio INTEGER,
  suite INTEGER,
  vaga INTEGER,
  banheiro INTEGER,
  construida DOUBLE PRECISION,
  areautil DOUBLE PRECISION,
  relogioagua VARCHAR(30),
  matricula VARCHAR(30),
  relogioluz VARCHAR(30),
  iptu VARCHAR(30),
  cdc VARCHAR(50),
  venda VARCHAR(3),
  locacao VARCHAR(3),
  lancamento VARCHAR(3),
  horariovisita VARCHAR(30),
  descricao VARCHAR(3000),
  terrenoladoesquerdo DOUBLE PRECISION NOT NULL,
  terrenoladodireito DOUBLE PRECISION NOT NULL,
  terrenototalm2 DOUBLE PRECISION NOT NULL,
  terrenofrente DOUBLE PRECISION,
  terrenofundos DOUBLE PRECISION,
  terrenoraio DOUBLE PRECISION,
  tipoarea VARCHAR(20),
  financiamentoagente VARCHAR(50),
  financiamentosaldo DECIMAL(18,2),
  financiamentoprestacao DECIMAL(18,2),
  financiamentomeses INTEGER,
  financiamentotabela VARCHAR(10),
  financiamentoaceitagaveta VARCHAR(3),
  financiamentoanos DECIMAL(18,2),
  financiamentosinalizacao VARCHAR(100),
  financiamentosfh VARCHAR(3),
  financiamentoinventario VARCHAR(3),
  financiamentoescrituraterreno VARCHAR(3),
  temporada VARCHAR(3),
  latitude VARCHAR(30),
  longitude VARCHAR(30),
  altitude INTEGER,
  datacaptacao TIMESTAMP,
  datafinalcontrato DATE,
  valorlocacaom2 DECIMAL(18,2),
  valorvendam2 DECIMAL(18,2),
  exclusividade VARCHAR(3),
  frentepara VARCHAR(50),
  fundospara VARCHAR(50),
  esquerdapara VARCHAR(50),
  direitapara VARCHAR(50),
  cartoriodataregistro DATE,
  cartoriofolha INTEGER,
  cartorioregistro INTEGER,
  cartoriolivro VARCHAR(10),
  cartorio VARCHAR(50),
  tipozona VARCHAR(10),
  financiamentoaceitafgts VARCHAR(3),
  condominioagua VARCHAR(3),
  condominioluz VARCHAR(3),
  condominiogas VARCHAR(3),
  condominiotvcabo VARCHAR(3),
  condominioiptu VARCHAR(3),
  datagravacao TIMESTAMP,
  complementoandar INTEGER,
  complementoapto INTEGER,
  sitedivulgar VARCHAR(3),
  divulgarvalor VARCHAR(3),
  altopadrao VARCHAR(3),
  descricaosite BLOB SUB_TYPE TEXT,
  destaque INTEGER,
  codigo INTEGER NOT NULL,
  status VARCHAR(10),
  CONSTRAINT PK_IMOVEL PRIMARY KEY (id)
);

CREATE TABLE imovel_subtipos (
  id INTEGER NOT NULL,
  subtipo VARCHAR(30),
  tipo VARCHAR(15),
  CONSTRAINT PK_IMOVEL_SUBTIPO PRIMARY KEY (id)
);

CREATE TABLE imovel_partilhas (
  id INTEGER NOT NULL,
  imovel_id INTEGER,
  modopagamento VARCHAR(30),
  porcentagem DOUBLE PRECISION NOT NULL,
  proprietario_id INTEGER,
  taxaadministracao DOUBLE PRECISION,
  taxaadministracaovalor DECIMAL(18,2),
  CONSTRAINT PK_IMOVEL_PARTILHA PRIMARY KEY (id)
);

CREATE TABLE imovel_comissaos (
  id INTEGER NOT NULL,
  imovel_id INTEGER,
  corretor_id INTEGER,
  colaboradortipo VARCHAR(20),
  CONSTRAINT PK_IMOVEL_COMISSAO PRIMARY KEY (id)
);

CREATE TABLE imovel_caracteristica_opcaos (
  id INTEGER NOT NULL,
  nome VARCHAR(50),
  referente VARCHAR(30),
  tipocasa VARCHAR(3),
  tipoapartamento VARCHAR(3),
  tiporural VARCHAR(3),
  tipoflat VARCHAR(3),
  tipocomercial VARCHAR(3),
  tipoterreno VARCHAR(3),
  tipobox VARCHAR(3),
  inativo VARCHAR(3),
  url VARCHAR(300),
  atribuirdescricao VARCHAR(3),
  CONSTRAINT PK_IMOVEL_CARACTERISTICA_OPCAO PRIMARY KEY (id)
);

CREATE TABLE imovel_caracteristicas (
  id INTEGER NOT NULL,
  imovel_caracteristica_opcao_id INTEGER,
  imovel_id INTEGER,
  descricao VARCHAR(20),
  CONSTRAINT PK_IMOVEL_CARACTERISTICA PRIMARY KEY (id)
);

CREATE TABLE imovel_multimidias (
  id INTEGER NOT NULL,
  imovel_id INTEGER,
  rede_parceiro_registro_id INTEGER,
  capa VARCHAR(3),
  categoria VARCHAR(20),
  descricao VARCHAR(50),
  multimidia BLOB SUB_TYPE BINARY,
  posicao INTEGER,
  CONSTRAINT PK_IMOVEL_MULTIMIDIA PRIMARY KEY (id)
);

CREATE TABLE imovel_anuncios (
  id INTEGER NOT NULL,
  data DATE,
  descricao VARCHAR(3000),
  imovel_id INTEGER,
  rede_id INTEGER,
  tipo VARCHAR(30),
  titulo VARCHAR(100),
  valor DECIMAL(18,2),
  veiculocomunicacao_id INTEGER,
  CONSTRAINT PK_IMOVEL_ANUNCIO PRIMARY KEY (id)
);

CREATE TABLE imovel_indisponibilidades (
  id INTEGER NOT NULL,
  datafim DATE,
  datainicio DATE,
  imovel_id INTEGER,
  observacoes VARCHAR(50),
  CONSTRAINT PK_IMOVEL_INDISPONIBILIDADE PRIMARY KEY (id)
);

CREATE TABLE imovel_visitas (
  id INTEGER NOT NULL,
  anotacao_id INTEGER,
  imovel_id INTEGER,
  CONSTRAINT PK_IMOVEL_VISITA PRIMARY KEY (id)
);

CREATE TABLE reservas (
  id INTEGER NOT NULL,
  corretor_id INTEGER,
  datareserva DATE,
  datavalidade DATE,
  expirarautomatico VARCHAR(3),
  finalidade VARCHAR(50),
  garantia VARCHAR(50),
  imovel_id INTEGER NOT NULL,
  inquilinocomprador_id INTEGER,
  interesse VARCHAR(10) NOT NULL,
  observacao BLOB SUB_TYPE TEXT,
  precadastro_id INTEGER,
  temporadaate DATE,
  temporadade DATE,
  valorproposto DECIMAL(18,2),
  status VARCHAR(20),
  CONSTRAINT PK_RESERVA PRIMARY KEY (id)
);

CREATE TABLE empreendimentos (
  id INTEGER NOT NULL,
  nome VARCHAR(50),
  zelador VARCHAR(50),
  porteiro VARCHAR(50),
  telefone1 VARCHAR(30),
  CONSTRAINT PK_EMPREENDIMENTO PRIMARY KEY (id)
);

CREATE TABLE bairros (
  id INTEGER NOT NULL,
  municipio_id INTEGER,
  nome VARCHAR(50),
  zona VARCHAR(20),
  CONSTRAINT PK_BAIRRO PRIMARY KEY (id)
);

CREATE TABLE municipios (
  id INTEGER NOT NULL,
  cep VARCHAR(9),
  codigo VARCHAR(10),
  codigonovo VARCHAR(10),
  nome VARCHAR(40),
  uf VARCHAR(40),
  CONSTRAINT PK_MUNICIPIO PRIMARY KEY (id)
);

CREATE TABLE googlemapas (
  id INTEGER NOT NULL,
  altitude VARCHAR(30),
  latitude VARCHAR(30),
  localidade VARCHAR(50),
  longitude VARCHAR(30),
  CONSTRAINT PK_GOOGLEMAPA PRIMARY KEY (id)
);

CREATE TABLE locacaos (
  id INTEGER NOT NULL,
  imovel_id INTEGER NOT NULL,
  indicereajuste_id INTEGER NOT NULL,
  outro_id INTEGER,
  boleto_configuracao_id INTEGER,
  contratonumero INTEGER,
  datacontrato DATE NOT NULL,
  valorlocacao DECIMAL(18,2) NOT NULL,
  vencto1aluguel DATE NOT NULL,
  tarifabancaria DECIMAL(18,2),
  vigencia INTEGER NOT NULL,
  modorepasselocacao VARCHAR(50),
  multa DOUBLE PRECISION,
  multaapos INTEGER,
  juros DOUBLE PRECISION,
  jurosapos INTEGER,
  honorario DOUBLE PRECISION,
  honorarioapos INTEGER,
  reajusteproximo DATE,
  reajusteapos INTEGER,
  descontovalor DECIMAL(18,2),
  desconto DOUBLE PRECISION,
  valordeposito DECIMAL(18,2),
  descricaogarantia VARCHAR(3000),
  tipogarantia VARCHAR(50) NOT NULL,
  numeromoradores INTEGER,
  finalidadelocacao VARCHAR(150),
  comissaolocacao DOUBLE PRECISION,
  despesas DECIMAL(18,2),
  comissaocaptacao DOUBLE PRECISION,
  comissaoindicacao DOUBLE PRECISION,
  taxa1aluguel DOUBLE PRECISION,
  taxalocacao DOUBLE PRECISION,
  repasse INTEGER,
  valorlocacaoreajustado DECIMAL(18,2),
  datacontratofinal DATE,
  valor1aluguel DECIMAL(18,2),
  valorcomissaomensal DECIMAL(18,2),
  descontovalidade INTEGER,
  reajusteaposproximo INTEGER,
  taxa1aluguelparcelada INTEGER,
  tipobens VARCHAR(50),
  valorbens DECIMAL(18,2),
  parcelamentodeposito INTEGER,
  status VARCHAR(10),
  seguradoraapolice VARCHAR(30),
  seguradoradatavigorar DATE,
  seguradoraprazo INTEGER,
  seguradorameses INTEGER,
  seguradorapremio DECIMAL(18,2),
  seguradoracapital DECIMAL(18,2),
  correspondenciainquilino VARCHAR(3),
  isentocpmf VARCHAR(3),
  taxa1aluguelpersonalizada VARCHAR(3),
  taxalocacaopersonalizada VARCHAR(3),
  repassepersonalizado VARCHAR(3),
  destinodeposito VARCHAR(50),
  tipolocacao VARCHAR(30),
  diasconcedido INTEGER,
  taxalocacaomulta VARCHAR(3),
  contratoindeterminado VARCHAR(3),
  reajustecancelar VARCHAR(3),
  indiceaplicado DOUBLE PRECISION,
  modorecebimento VARCHAR(30),
  repassedatafixa VARCHAR(3),
  aluguelultimodia VARCHAR(3),
  comissaolocacaovalor DECIMAL(18,2),
  comissaoindicacaovalor DECIMAL(18,2),
  comissaocaptacaovalor DECIMAL(18,2),
  datavigorar DATE,
  repassarmultajuros VARCHAR(3),
  repassedia INTEGER,
  irrfcalcularmanual VARCHAR(3),
  irrfcalcularadm VARCHAR(3),
  repassarbonificacao VARCHAR(3),
  garantiameses INTEGER,
  datarescisao DATE,
  motivorescisao VARCHAR(3000),
  renegociado VARCHAR(3),
  tiporescisao VARCHAR(40),
  condominiorepassar VARCHAR(3),
  despesaoutrarepassar VARCHAR(3),
  ipturepassar VARCHAR(3),
  novadatavencto DATE,
  parceladoem INTEGER,
  reajustebonificacao VARCHAR(3),
  rescisaomultavalor DECIMAL(18,2),
  rescisaoparcelasmodo VARCHAR(40),
  saldoareceber DECIMAL(18,2),
  taxalixorepassar VARCHAR(3),
  totalatualizacaomonetaria DECIMAL(18,2),
  totalavencer DECIMAL(18,2),
  totaldespesaoutra DECIMAL(18,2),
  totaldiferenca DECIMAL(18,2),
  totaljuros DECIMAL(18,2),
  totalmulta DECIMAL(18,2),
  totalparcelado DECIMAL(18,2),
  totalrecebido DECIMAL(18,2),
  totalvencido DECIMAL(18,2),
  aluguelgarantido VARCHAR(3),
  CONSTRAINT PK_LOCACAO PRIMARY KEY (id)
);

CREATE TABLE locacao_inquilinos (
  id INTEGER NOT NULL,
  inquilinocomprador_id INTEGER,
  locacao_id INTEGER,
  CONSTRAINT PK_LOCACAO_INQUILINO PRIMARY KEY (id)
);

CREATE TABLE locacao_fiadors (
  id INTEGER NOT NULL,
  fiadoravalista_id INTEGER,
  locacao_id INTEGER,
  CONSTRAINT PK_LOCACAO_FIADOR PRIMARY KEY (id)
);

CREATE TABLE locacao_beneficiarios (
  id INTEGER NOT NULL,
  locacao_id INTEGER,
  porcentagem DOUBLE PRECISION,
  proprietario_id INTEGER,
  CONSTRAINT PK_LOCACAO_BENEFICIARIO PRIMARY KEY (id)
);

CREATE TABLE locacao_contabancarias (
  id INTEGER NOT NULL,
  locacao_id INTEGER,
  proprietario_contabancaria_id INTEGER,
  CONSTRAINT PK_LOCACAO_CONTABANCARIA PRIMARY KEY (id)
);

CREATE TABLE locacao_comissaos (
  id INTEGER NOT NULL,
  locacao_id INTEGER,
  corretor_id INTEGER,
  colaboradortipo VARCHAR(20),
  valor DECIMAL(18,2),
  porcentagem DOUBLE PRECISION,
  parcelaquantidade INTEGER,
  parcelavalor DECIMAL(18,2),
  parcela1vencimento DATE,
  CONSTRAINT PK_LOCACAO_COMISSAO PRIMARY KEY (id)
);

CREATE TABLE locacao_seguros (
  id INTEGER NOT NULL,
  outro_id INTEGER,
  locacao_id INTEGER,
  numeroapolice VARCHAR(15),
  tipo VARCHAR(20),
  vigenciade DATE,
  vigenciaate DATE,
  valorsegurado DECIMAL(18,2),
  valorseguro DECIMAL(18,2),
  parcela INTEGER,
  parcelaquantidade INTEGER,
  CONSTRAINT PK_LOCACAO_SEGURO PRIMARY KEY (id)
);

CREATE TABLE locacao_anexos (
  id INTEGER NOT NULL,
  locacao_id INTEGER,
  anexo BLOB SUB_TYPE BINARY,
  descricao VARCHAR(300),
  extensao VARCHAR(5),
  CONSTRAINT PK_LOCACAO_ANEXO PRIMARY KEY (id)
);

CREATE TABLE locacao_eventos (
  id INTEGER NOT NULL,
  atualizarmonetariamente VARCHAR(3),
  brevedescricao VARCHAR(30),
  cobraradministracaomensal VARCHAR(3),
  cobrarjuros VARCHAR(3),
  cobrarmulta VARCHAR(3),
  codigo VARCHAR(10),
  departamento_id INTEGER,
  descontarcpmf VARCHAR(3),
  eventosomardimob VARCHAR(3),
  inativo VARCHAR(3),
  modoeventoinquilino VARCHAR(40),
  modoeventoproprietario VARCHAR(40),
  nome VARCHAR(50),
  numeroparcelas INTEGER,
  observacoes VARCHAR(3000),
  pagamentoadministrado VARCHAR(3),
  planoconta_id INTEGER,
  CONSTRAINT PK_LOCACAO_EVENTO PRIMARY KEY (id)
);

CREATE TABLE vendas (
  id INTEGER NOT NULL,
  imovel_id INTEGER,
  indicereajuste_id INTEGER,
  boleto_configuracao_id INTEGER,
  datarescisao DATE,
  contratonumero INTEGER,
  valorvenda DECIMAL(18,2),
  valorimovel DECIMAL(18,2),
  escrituravalor DECIMAL(18,2),
  datacontrato DATE,
  entradavalor DECIMAL(18,2),
  entradaparcelado INTEGER,
  entradavencto1parcela DATE,
  saldopagar DECIMAL(18,2),
  datatransferenciaposse DATE,
  tarifabancaria DECIMAL(18,2),
  modorepassevenda VARCHAR(50),
  financiamentovencto1parcela DATE,
  financiamentotaxajuros DOUBLE PRECISION,
  financiamentoparcelado INTEGER,
  financiamentovalor DECIMAL(18,2),
  financiamentovalorreajustado DECIMAL(18,2),
  financiamentovalortotal DECIMAL(18,2),
  financiamentotaxavenda DOUBLE PRECISION,
  reajusteapos INTEGER,
  comissaocaptacao DOUBLE PRECISION,
  comissaoindicacao DOUBLE PRECISION,
  comissaovenda DOUBLE PRECISION,
  despesa DECIMAL(18,2),
  taxavenda DOUBLE PRECISION,
  valorcomissaovenda DECIMAL(18,2),
  multa DOUBLE PRECISION,
  multaapos INTEGER,
  juros DOUBLE PRECISION,
  jurosapos INTEGER,
  honorario DOUBLE PRECISION,
  honorarioapos INTEGER,
  reajusteproximo DATE,
  datacontratofinal DATE,
  status VARCHAR(10),
  reajusteaposproximo INTEGER,
  descricaoimovel VARCHAR(3000),
  correspondenciacomprador VARCHAR(3),
  modofinanciamento VARCHAR(30),
  priceapos DATE,
  priceaplicada VARCHAR(3),
  reajustecancelar VARCHAR(3),
  tiporescisao VARCHAR(40),
  motivorescisao VARCHAR(3000),
  totalparcelado DECIMAL(18,2),
  totalrecebido DECIMAL(18,2),
  totalvencido DECIMAL(18,2),
  totaljuros DECIMAL(18,2),
  totalmulta DECIMAL(18,2),
  totalavencer DECIMAL(18,2),
  totaldespesaoutra DECIMAL(18,2),
  totalatualizacaomonetaria DECIMAL(18,2),
  totaldiferenca DECIMAL(18,2),
  saldoareceber DECIMAL(18,2),
  novadatavencto DATE,
  parceladoem INTEGER,
  isentartaxajuros VARCHAR(3),
  renegociado VARCHAR(3),
  isentartaxajurosefetivada VARCHAR(3),
  comissaovendaliquida DECIMAL(18,2),
  parcelamentodescricao BLOB SUB_TYPE TEXT,
  indiceaplicado DOUBLE PRECISION,
  CONSTRAINT PK_VENDA PRIMARY KEY (id)
);

CREATE TABLE venda_compradors (
  id INTEGER NOT NULL,
  inquilinocomprador_id INTEGER,
  venda_id INTEGER,
  CONSTRAINT PK_VENDA_COMPRADOR PRIMARY KEY (id)
);

CREATE TABLE venda_avalistas (
  id INTEGER NOT NULL,
  fiadoravalista_id INTEGER,
  venda_id INTEGER,
  CONSTRAINT PK_VENDA_AVALISTA PRIMARY KEY (id)
);

CREATE TABLE venda_comissaos (
  id INTEGER NOT NULL,
  venda_id INTEGER,
  corretor_id INTEGER,
  valor DECIMAL(18,2),
  porcentagem DOUBLE PRECISION,
  parcelaquantidade INTEGER,
  parcelavalor DECIMAL(18,2),
  parcela1vencimento DATE,
  colaboradortipo VARCHAR(20),
  CONSTRAINT PK_VENDA_COMISSAO PRIMARY KEY (id)
);

CREATE TABLE venda_contabancarias (
  id INTEGER NOT NULL,
  proprietario_contabancaria_id INTEGER,
  venda_id INTEGER,
  CONSTRAINT PK_VENDA_CONTABANCARIA PRIMARY KEY (id)
);

CREATE TABLE venda_parcelamentos (
  id INTEGER NOT NULL,
  venda_id INTEGER,
  indicereajuste_id INTEGER,
  valorfinanciado DECIMAL(18,2),
  quantidadeparcela INTEGER,
  taxajuros DOUBLE PRECISION,
  vencto1parcela DATE,
  valortotalfinanciado DECIMAL(18,2),
  valorparcela DECIMAL(18,2),
  nometabela VARCHAR(50),
  basecalculotaxa VARCHAR(50),
  reajusteproximo DATE,
  intervaloparcela INTEGER,
  reajusteaposproximo INTEGER,
  valorparcelareajustado DECIMAL(18,2),
  CONSTRAINT PK_VENDA_PARCELAMENTO PRIMARY KEY (id)
);

CREATE TABLE venda_anexos (
  id INTEGER NOT NULL,
  anexo BLOB SUB_TYPE BINARY,
  descricao VARCHAR(3000),
  extensao VARCHAR(5),
  venda_id INTEGER,
  CONSTRAINT PK_VENDA_ANEXO PRIMARY KEY (id)
);

CREATE TABLE contarecebers (
  id INTEGER NOT NULL,
  cartorio VARCHAR(3),
  cobranca VARCHAR(3),
  corretor_id INTEGER,
  datacompetencia DATE,
  dataemissao DATE,
  departamento_id INTEGER,
  documento VARCHAR(40) NOT NULL,
  fiadoravalista_id INTEGER,
  financiamentosaldodevedor DECIMAL(18,2),
  fluxodecaixa VARCHAR(3),
  inquilinocomprador_id INTEGER,
  locacao_evento_id INTEGER,
  locacao_id INTEGER,
  outro_id INTEGER,
  parcelamento_id INTEGER,
  planoconta_id INTEGER,
  precadastro_id INTEGER,
  proprietario_id INTEGER,
  repasseopcao VARCHAR(20),
  status VARCHAR(8),
  tiporeceita VARCHAR(15),
  valor DECIMAL(18,2),
  venda_id INTEGER,
  CONSTRAINT PK_CONTARECEBER PRIMARY KEY (id)
);

CREATE TABLE contareceber_parcelas (
  id INTEGER NOT NULL,
  atualizacaomonetaria DECIMAL(18,2),
  contacorrente_id INTEGER,
  contacorrente_lancamento_id INTEGER,
  contareceber_id INTEGER NOT NULL,
  datarecto DATE,
  datarectoefetivo DATE,
  despesaoutra DECIMAL(18,2),
  despesaoutradescricao VARCHAR(30),
  diferenca DECIMAL(18,2),
  diferencadescricao VARCHAR(40),
  documentoparcela VARCHAR(25),
  eventodescricao VARCHAR(50),
  financiamentoamortizacao DECIMAL(18,2),
  financiamentojuros DECIMAL(18,2),
  juros DECIMAL(18,2),
  multa DECIMAL(18,2),
  ok VARCHAR(3) DEFAULT 'Não',
  operacao VARCHAR(10),
  parcela INTEGER,
  periodofim DATE,
  periodoinicio DATE,
  tarifabancaria DECIMAL(18,2),
  valorparcela DECIMAL(18,2) NOT NULL,
  vencimento DATE NOT NULL,
  venctodespesaoutra DATE,
  CONSTRAINT PK_CONTARECEBER_PARCELA PRIMARY KEY (id)
);

CREATE TABLE contapagars (
  id INTEGER NOT NULL,
  corretor_id INTEGER,
  datacompetencia DATE NOT NULL,
  dataemissao DATE NOT NULL,
  departamento_id INTEGER,
  documento VARCHAR(40) NOT NULL,
  fiadoravalista_id INTEGER,
  imovel_id INTEGER,
  inquilinocomprador_id INTEGER,
  locacao_evento_id INTEGER,
  locacao_id INTEGER,
  outro_id INTEGER,
  parcelamento_id INTEGER NOT NULL,
  planoconta_id INTEGER,
  precadastro_id INTEGER,
  proprietario_id INTEGER,
  status VARCHAR(8),
  tipodespesa VARCHAR(15),
  valor DECIMAL(18,2) NOT NULL,
  venda_id INTEGER,
  CONSTRAINT PK_CONTAPAGAR PRIMARY KEY (id)
);

CREATE TABLE contapagar_parcelas (
  id INTEGER NOT NULL,
  atualizacaomonetaria DECIMAL(18,2),
  contacorrente_id INTEGER,
  contacorrente_lancamento_id INTEGER,
  contapagar_id INTEGER NOT NULL,
  cpmf DECIMAL(18,2),
  datapagto DATE,
  despesaoutra DECIMAL(18,2),
  diferenca DECIMAL(18,2),
  diferencadescricao VARCHAR(40),
  documentoparcela VARCHAR(25),
  eventodescricao VARCHAR(50),
  juros DECIMAL(18,2),
  multa DECIMAL(18,2),
  ok VARCHAR(3) DEFAULT 'Não',
  operacao VARCHAR(10),
  parcela INTEGER,
  repasseliberado VARCHAR(3) DEFAULT 'Não',
  retencaohonorario DECIMAL(18,2),
  valorparcela DECIMAL(18,2) NOT NULL,
  vencimento DATE NOT NULL,
  CONSTRAINT PK_CONTAPAGAR_PARCELA PRIMARY KEY (id)
);

CREATE TABLE contacorrentes (
  id INTEGER NOT NULL,
  agencia VARCHAR(10) NOT NULL,
  banco_id INTEGER,
  conta VARCHAR(15) NOT NULL,
  dataabertura DATE,
  fluxocaixa VARCHAR(3),
  inativo VARCHAR(3),
  moeda_id INTEGER,
  saldo DECIMAL(18,2),
  saldoinicial DECIMAL(18,2),
  senha VARCHAR(255),
  CONSTRAINT PK_CONTACORRENTE PRIMARY KEY (id)
);

CREATE TABLE contacorrente_lancamentos (
  id INTEGER NOT NULL,
  contacorrente_id INTEGER,
  data DATE,
  documento VARCHAR(20),
  historico VARCHAR(60) NOT NULL,
  operacao VARCHAR(15),
  saldoanterior DECIMAL(18,2),
  valor DECIMAL(18,2) NOT NULL,
  CONSTRAINT PK_CONTACORRENTE_LANCAMENTO PRIMARY KEY (id)
);

CREATE TABLE bancos (
  id INTEGER NOT NULL,
  nome VARCHAR(30),
  numero INTEGER,
  CONSTRAINT PK_BANCO PRIMARY KEY (id)
);

CREATE TABLE moedas (
  id INTEGER NOT NULL,
  descricao VARCHAR(30),
  sigla VARCHAR(10),
  CONSTRAINT PK_MOEDA PRIMARY KEY (id)
);

CREATE TABLE planocontas (
  id INTEGER NOT NULL,
  descricao VARCHAR(50) NOT NULL,
  planoconta_id INTEGER,
  icone INTEGER,
  codigo VARCHAR(15),
  CONSTRAINT PK_PLANOCONTA PRIMARY KEY (id)
);

CREATE TABLE departamentos (
  id INTEGER NOT NULL,
  codigo VARCHAR(10),
  descricao VARCHAR(30) NOT NULL,
  CONSTRAINT PK_DEPARTAMENTO PRIMARY KEY (id)
);

CREATE TABLE parcelamentos (
  id INTEGER NOT NULL,
  carencia INTEGER,
  descricao VARCHAR(30) NOT NULL,
  fixarvencto VARCHAR(3),
  indicereajuste_id INTEGER,
  intervalo INTEGER,
  numeroparcela INTEGER NOT NULL,
  observacao VARCHAR(3000),
  parcelamentoparavenda VARCHAR(3),
  vendabasecalculotaxa VARCHAR(30),
  vendareajusteapos INTEGER,
  vendataxajuros DOUBLE PRECISION,
  CONSTRAINT PK_PARCELAMENTO PRIMARY KEY (id)
);

CREATE TABLE indicereajustes (
  id INTEGER NOT NULL,
  diapublicacao INTEGER,
  institutopublicador VARCHAR(50) NOT NULL,
  nome VARCHAR(50) NOT NULL,
  nomeabreviado VARCHAR(10) NOT NULL,
  CONSTRAINT PK_INDICEREAJUSTE PRIMARY KEY (id)
);

CREATE TABLE indicereajuste_taxas (
  id INTEGER NOT NULL,
  abril DECIMAL(18,2),
  agosto DECIMAL(18,2),
  ano INTEGER,
  dezembro DECIMAL(18,2),
  fevereiro DECIMAL(18,2),
  indicereajuste_id INTEGER,
  janeiro DECIMAL(18,2),
  julho DECIMAL(18,2),
  junho DECIMAL(18,2),
  maio DECIMAL(18,2),
  marco DECIMAL(18,2),
  novembro DECIMAL(18,2),
  outubro DECIMAL(18,2),
  setembro DECIMAL(18,2),
  CONSTRAINT PK_INDICEREAJUSTE_TAXA PRIMARY KEY (id)
);

CREATE TABLE impostorendatabelas (
  id INTEGER NOT NULL,
  anocalendario INTEGER,
  anoexercicio INTEGER,
  validode DATE,
  validoate DATE,
  CONSTRAINT PK_IMPOSTORENDATABELA PRIMARY KEY (id)
);

CREATE TABLE impostorendatabela_aliquotas (
  id INTEGER NOT NULL,
  impostorendatabela_id INTEGER,
  basevalorde DECIMAL(18,2),
  basevalorate DECIMAL(18,2),
  aliquota DOUBLE PRECISION,
  deduzir DECIMAL(18,2),
  CONSTRAINT PK_IMPOSTORENDATABELA_ALIQUOTA PRIMARY KEY (id)
);

CREATE TABLE boleto_configuracaos (
  id INTEGER NOT NULL,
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
  remessanumeroarquivodia INTEGER,
  remessadataarquivo DATE,
  remessanumero INTEGER,
  remessaboletoemissao VARCHAR(10),
  remessadebitoautomatico VARCHAR(10),
  remessaprotestar VARCHAR(3),
  remessaprotestardias INTEGER,
  remessanumerobancarioexibir VARCHAR(3),
  remessajurosmultavalortipo VARCHAR(20),
  remessacaracteresespeciais VARCHAR(3),
  contraapresentacao VARCHAR(3),
  remessajurosmultaexibir VARCHAR(3),
  remessaboletoreceberate VARCHAR(10),
  complementodetalhemultaenviar VARCHAR(3),
  CONSTRAINT PK_BOLETO_CONFIGURACAO PRIMARY KEY (id)
);

CREATE TABLE fluxocaixas (
  id INTEGER NOT NULL,
  acumulado DECIMAL(18,4),
  contacorrente_id INTEGER,
  contapagar_parcela_id INTEGER,
  contareceber_parcela_id INTEGER,
  data DATE,
  descricao VARCHAR(80),
  dia DECIMAL(18,4),
  entrada DECIMAL(18,4),
  saida DECIMAL(18,4),
  sessao VARCHAR(50),
  CONSTRAINT PK_FLUXOCAIXA PRIMARY KEY (id)
);

-- The accounts and period of a session's realised cash flow by bank entry: its rows are read
-- straight from the entries through these, never copied into fluxocaixas one per entry.
CREATE TABLE fluxocaixa_contas (
  id INTEGER NOT NULL,
  contacorrente_id INTEGER,
  datainicial DATE,
  datafinal DATE,
  saldoinicial DECIMAL(18,4),
  sessao VARCHAR(50),
  CONSTRAINT PK_FLUXOCAIXA_CONTA PRIMARY KEY (id)
);

CREATE TABLE boletos (
  id INTEGER NOT NULL,
  contareceber_parcela_id INTEGER,
  anotacao_id INTEGER,
  ok VARCHAR(3),
  nomesacado VARCHAR(50),
  instrucaoboleto BLOB SUB_TYPE TEXT,
  instrucaoremessa BLOB SUB_TYPE TEXT,
  datavencimento DATE,
  datadocumento DATE,
  numerodocumento VARCHAR(50),
  valordocumento DECIMAL(18,2),
  sacadocpfcnpj VARCHAR(50),
  sacadoruanumerocomplemento VARCHAR(120),
  sacadocepbairrocidadeestado VARCHAR(120),
  codigobaixa VARCHAR(50),
  linhadigitavel VARCHAR(60),
  codigobarras VARCHAR(60),
  nossonumero VARCHAR(50),
  descricao BLOB SUB_TYPE TEXT,
  descricaovalor VARCHAR(1000),
  resumo VARCHAR(1000),
  codigo INTEGER,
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
  mensagempersonalizada BLOB SUB_TYPE TEXT,
  nomecedente VARCHAR(50),
  parcela INTEGER,
  anotacao_assunto VARCHAR(150),
  anotacao_descricao BLOB SUB_TYPE TEXT,
  sessao VARCHAR(50),
  datagravacao TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  CONSTRAINT PK_BOLETO PRIMARY KEY (id)
);

CREATE TABLE recibos (
  id INTEGER NOT NULL,
  anotacao_id INTEGER,
  anotacaoassunto VARCHAR(150),
  anotacaodescricao VARCHAR(3000),
  assinatura VARCHAR(150),
  autenticacao VARCHAR(40),
  cepbairrocidadeestado VARCHAR(150),
  contareceber_parcela_id INTEGER,
  cpfcnpj VARCHAR(50),
  datagravacao TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  descricao VARCHAR(3000),
  descricaovalor VARCHAR(1000),
  documento VARCHAR(40),
  empresaenderecocompleto VARCHAR(150),
  nomerazao VARCHAR(50),
  ok VARCHAR(3) DEFAULT 'Sim',
  proprietario_id INTEGER,
  proprietariocpfcnpj VARCHAR(50),
  proprietarionome VARCHAR(50),
  recebimentodata VARCHAR(150),
  resumo VARCHAR(1000),
  ruanumerocomplemento VARCHAR(150),
  sessao VARCHAR(50),
  valor DECIMAL(18,2),
  valorextenso VARCHAR(1000),
  vencimento DATE,
  CONSTRAINT PK_RECIBO PRIMARY KEY (id)
);

CREATE TABLE repasses (
  id INTEGER NOT NULL,
  contareceberpagar_parcela_id INTEGER,
  anotacao_id INTEGER,
  proprietario_id INTEGER,
  nomeproprietario VARCHAR(50),
  nomeinquilino VARCHAR(50),
  validadecontrato VARCHAR(50),
  descricao BLOB SUB_TYPE BINARY,
  descricaosaldo BLOB SUB_TYPE BINARY,
  descricaovalor BLOB SUB_TYPE BINARY,
  contratonumero VARCHAR(40),
  totalrepasse DECIMAL(18,2),
  valortotal DECIMAL(18,2),
  datapagamento DATE,
  vencimento DATE,
  ok VARCHAR(3) DEFAULT 'Sim',
  cpfcnpjproprietario VARCHAR(50),
  cpmf DECIMAL(18,2),
  imovelcepbairrocidadeuf BLOB SUB_TYPE TEXT,
  proprietarioruanumerocompl BLOB SUB_TYPE TEXT,
  imovelruanumerocompl BLOB SUB_TYPE TEXT,
  proprietariocepbairrocidadeuf BLOB SUB_TYPE TEXT,
  referenciaaluguel VARCHAR(50),
  vencimentoaluguel DATE,
  empresaenderecocompleto BLOB SUB_TYPE TEXT,
  quitado VARCHAR(3),
  valorcomissao DECIMAL(18,2),
  cpfcnpjinquilino VARCHAR(50),
  tipoadministracao VARCHAR(10),
  imovelcodigo INTEGER,
  depositodados1 BLOB SUB_TYPE TEXT,
  depositodados2 BLOB SUB_TYPE TEXT,
  agrupado VARCHAR(3),
  codigoproprietario INTEGER,
  codigoinquilino INTEGER,
  favorecido1 VARCHAR(50),
  favorecido2 VARCHAR(50),
  operacao VARCHAR(10),
  documentoparcela VARCHAR(25),
  datainicial DATE,
  datafinal DATE,
  anotacaoassunto VARCHAR(150),
  anotacaodescricao BLOB SUB_TYPE TEXT,
  datareajuste DATE,
  alugueldatarecto DATE,
  parcela INTEGER,
  proprietarioparticipacao DOUBLE PRECISION,
  saldoanterior DECIMAL(18,2),
  sessao VARCHAR(50),
  datagravacao TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  CONSTRAINT PK_REPASSE PRIMARY KEY (id)
);

CREATE TABLE dimobs (
  id INTEGER NOT NULL,
  administracao_id INTEGER,
  imovel_id INTEGER,
  proprietario_id INTEGER,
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
  vendavalortotal DECIMAL(18,2),
  valormes1 DECIMAL(18,2),
  valormes2 DECIMAL(18,2),
  valormes3 DECIMAL(18,2),
  valormes4 DECIMAL(18,2),
  valormes5 DECIMAL(18,2),
  valormes6 DECIMAL(18,2),
  valormes7 DECIMAL(18,2),
  valormes8 DECIMAL(18,2),
  valormes9 DECIMAL(18,2),
  valormes10 DECIMAL(18,2),
  valormes11 DECIMAL(18,2),
  valormes12 DECIMAL(18,2),
  valorcomissaomes1 DECIMAL(18,2),
  valorcomissaomes2 DECIMAL(18,2),
  valorcomissaomes3 DECIMAL(18,2),
  valorcomissaomes4 DECIMAL(18,2),
  valorcomissaomes5 DECIMAL(18,2),
  valorcomissaomes6 DECIMAL(18,2),
  valorcomissaomes7 DECIMAL(18,2),
  valorcomissaomes8 DECIMAL(18,2),
  valorcomissaomes9 DECIMAL(18,2),
  valorcomissaomes10 DECIMAL(18,2),
  valorcomissaomes11 DECIMAL(18,2),
  valorcomissaomes12 DECIMAL(18,2),
  valorimposto1 DECIMAL(18,2),
  valorimposto2 DECIMAL(18,2),
  valorimposto3 DECIMAL(18,2),
  valorimposto4 DECIMAL(18,2),
  valorimposto5 DECIMAL(18,2),
  valorimposto6 DECIMAL(18,2),
  valorimposto7 DECIMAL(18,2),
  valorimposto8 DECIMAL(18,2),
  valorimposto9 DECIMAL(18,2),
  valorimposto10 DECIMAL(18,2),
  valorimposto11 DECIMAL(18,2),
  valorimposto12 DECIMAL(18,2),
  ok VARCHAR(3),
  sessao VARCHAR(50),
  datagravacao TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  CONSTRAINT PK_DIMOB PRIMARY KEY (id)
);

CREATE TABLE relatorios (
  id INTEGER NOT NULL,
  usuario_tela_id INTEGER,
  relatorio_id INTEGER,
  nome VARCHAR(50),
  nomearquivo VARCHAR(50),
  permitiralteracao VARCHAR(3),
  icone INTEGER,
  arquivo BLOB SUB_TYPE BINARY,
  CONSTRAINT PK_RELATORIO PRIMARY KEY (id)
);

CREATE TABLE contratos (
  id INTEGER NOT NULL,
  contrato_id INTEGER NOT NULL,
  titulo VARCHAR(50) NOT NULL,
  descricao BLOB SUB_TYPE TEXT,
  icone INTEGER,
  CONSTRAINT PK_CONTRATO PRIMARY KEY (id)
);

CREATE TABLE parametrizacaos (
  id INTEGER NOT NULL,
  codigofiadoravalista INTEGER,
  siteinformerendimentosexibir VARCHAR(3),
  codigocorretor INTEGER,
  codigoinquilinocomprador INTEGER,
  codigooutros INTEGER,
  codigoprecadastro INTEGER,
  codigoproprietario INTEGER,
  codigoimovel INTEGER,
  contratolocacao INTEGER,
  contratovenda INTEGER,
  precadastrodisponibilizardias INTEGER,
  corretornotificardias INTEGER,
  locacaodiasconcedido INTEGER NOT NULL,
  locacaomulta DOUBLE PRECISION,
  locacaomultaapos INTEGER,
  locacaojuros DOUBLE PRECISION,
  locacaojurosapos INTEGER,
  locacaohonorario DOUBLE PRECISION,
  locacaohonorarioapos INTEGER,
  locacaogeraralugueisapartir DATE,
  locacao_indicereajuste_id INTEGER,
  locacao_departamento_id INTEGER,
  locacao_comissao_planoconta_id INTEGER,
  locacao_planoconta_id INTEGER,
  locacaorepassarbonificacao VARCHAR(3),
  locacaoirrfexibirdadosprop VARCHAR(3),
  locacaoreajusteapos INTEGER,
  locacaodescricaosincronizar VARCHAR(3),
  vendamulta DOUBLE PRECISION,
  vendamultaapos INTEGER,
  vendajuros DOUBLE PRECISION,
  vendajurosapos INTEGER,
  vendahonorario DOUBLE PRECISION,
  vendahonorarioapos INTEGER,
  vendataxajuros DOUBLE PRECISION,
  vendareajusteapos INTEGER,
  vendareajustemescorrente VARCHAR(3),
  venda_indicereajuste_id INTEGER,
  venda_comissao_planoconta_id INTEGER,
  venda_departamento_id INTEGER,
  venda_planoconta_id INTEGER,
  atualizacaomonetariavenda VARCHAR(3),
  tarifabancaria DECIMAL(18,2),
  vigencia INTEGER,
  taxa1aluguelparcelada INTEGER,
  valorcpmf DECIMAL(18,2),
  empresanomerazao VARCHAR(50),
  empresaapelidofantasia VARCHAR(50),
  empresainscricaomunicipal VARCHAR(50),
  empresacpfcnpj VARCHAR(50),
  empresacpfdimob VARCHAR(15),
  empresatfj VARCHAR(1),
  empresaadministradora VARCHAR(3),
  empresaimobiliaria VARCHAR(3),
  empresalogo BLOB SUB_TYPE BINARY,
  empresalogoformato VARCHAR(40),
  empresacreci VARCHAR(20),
  empresaendereco VARCHAR(50),
  empresanumero VARCHAR(10),
  empresacomplemento VARCHAR(30),
  empresabairro VARCHAR(30),
  empresacidade VARCHAR(30),
  empresauf VARCHAR(40),
  empresapais VARCHAR(50),
  empresatelefone1 VARCHAR(30),
  empresacep VARCHAR(9),
  empresaemail VARCHAR(50),
  empresatelefone2 VARCHAR(30),
  empresatelefone3 VARCHAR(30),
  empresasobre BLOB SUB_TYPE TEXT,
  empresaunidade VARCHAR(50),
  empresaunidadesenha VARCHAR(30),
  atualizacaomonetarialocacao VARCHAR(3),
  ultimoacesso DATE,
  imovelexibenomeproprietario VARCHAR(3),
  imovelexibirendereco VARCHAR(3),
  imovelfotoaltura INTEGER,
  imovelfotolargura INTEGER,
  imoveldestaquetotal INTEGER,
  imovelperformance VARCHAR(3),
  imovelpesquisasitelimite INTEGER,
  imovelslideshow VARCHAR(3),
  imovelvendavalorcusto VARCHAR(3),
  imoveldescricaositelimite INTEGER,
  imovelcodigoalterar VARCHAR(3),
  imoveldataterminoinativar VARCHAR(3),
  imovelcidade_ordem BLOB SUB_TYPE TEXT,
  imovelbairro_ordem BLOB SUB_TYPE TEXT,
  imovelempreendimento_ordem BLOB SUB_TYPE TEXT,
  imovelbairro_filtrar BLOB SUB_TYPE TEXT,
  exibeproprietariorecibo VARCHAR(3),
  exibereferenciarepasse VARCHAR(3),
  versaobancodados VARCHAR(10),
  marcadagua BLOB SUB_TYPE BINARY,
  intensidade INTEGER,
  permitiralterarvalorvenda VARCHAR(3),
  permitiralterarvalorlocacao VARCHAR(3),
  emailservidorsmtp VARCHAR(150),
  emailservidorsmtpporta VARCHAR(10),
  emailservidorsenha VARCHAR(50),
  emailnomeexibicao VARCHAR(50),
  emailexibicao VARCHAR(150),
  emailenvioviaoutlook VARCHAR(3),
  emailservidorusuario VARCHAR(150),
  emailrecebercopia VARCHAR(150),
  usuariologconsulta VARCHAR(3),
  usuariologinclusao VARCHAR(3),
  usuariologalteracao VARCHAR(3),
  usuariologexclusao VARCHAR(3),
  usuariologrelatorio VARCHAR(3),
  repasse_contacorrente_id INTEGER,
  repasseimprimirquitar VARCHAR(3),
  recibo_contacorrente_id INTEGER,
  reciboimprimirquitar VARCHAR(3),
  recibonaoexibirdatacontrato VARCHAR(3),
  recibopreencherdata VARCHAR(3),
  boletonaoexibirhonorario VARCHAR(3),
  boletonaoexibirnumeroaluguel VARCHAR(3),
  boletoexibirnumerocontrato VARCHAR(3),
  boletoexibirtarifabancaria VARCHAR(3),
  boletobloquearvencido VARCHAR(3),
  protecaoadministrador VARCHAR(3),
  resolucaolargura INTEGER,
  resolucaoaltura INTEGER,
  siteftpcaminhofoto VARCHAR(150),
  sitebancodadosusuario VARCHAR(50),
  siteresolucaolargura INTEGER,
  siteresolucaoaltura INTEGER,
  sitedominio VARCHAR(150),
  siteftpusuario VARCHAR(50),
  siteftpsenha VARCHAR(15),
  sitebancodadoshost VARCHAR(50),
  sitebancodadosnome VARCHAR(50),
  siteemailservidor VARCHAR(50),
  siteemailporta INTEGER,
  siteemaildominio VARCHAR(50),
  siteemailautenticacao VARCHAR(10),
  siteemailusuarionome VARCHAR(50),
  siteemailsenha VARCHAR(50),
  siteemailrecipiente BLOB SUB_TYPE TEXT,
  siteboletoliberardiasantes INTEGER,
  siteboletobloquearvencido INTEGER,
  temanome VARCHAR(3000),
  cobrarcpfmrepasse VARCHAR(3),
  contratomargemesquerda DOUBLE PRECISION,
  contratomargemdireita DOUBLE PRECISION,
  contratomargemsuperior DOUBLE PRECISION,
  contratomargeminferior DOUBLE PRECISION,
  previewimagem VARCHAR(3),
  relatoriocaminho VARCHAR(150),
  relatorioboleto_id INTEGER,
  relatoriorecibo_id INTEGER,
  estornarlimparcampo VARCHAR(3),
  introducao VARCHAR(3),
  metanametitle VARCHAR(100),
  metanamedescription VARCHAR(200),
  metanamekeywords VARCHAR(500),
  copyright VARCHAR(100),
  googlemaps_apichave VARCHAR(130),
  googlemaps_imovel VARCHAR(3),
  configuracoes BLOB SUB_TYPE TEXT,
  avulsojuros DOUBLE PRECISION,
  avulsojurosapos INTEGER,
  avulsomulta DOUBLE PRECISION,
  avulsomultaapos INTEGER,
  cache_expiracao INTEGER,
  imovelconsultasomentecaptados VARCHAR(3),
  inquilinocompradorcodigoalterar VARCHAR(3),
  proprietariocodigoalterar VARCHAR(3),
  rede_parceiro_id INTEGER,
  CONSTRAINT PK_PARAMETRIZACAO PRIMARY KEY (id)
);

CREATE TABLE usuarios (
  id INTEGER NOT NULL,
  corretor_id INTEGER,
  usuario_grupo_id INTEGER,
  administrador VARCHAR(3),
  administradorliberarfuncao VARCHAR(3),
  login VARCHAR(15) NOT NULL,
  senha VARCHAR(255) NOT NULL,
  nome VARCHAR(50),
  email VARCHAR(50),
  telefone VARCHAR(30),
  exibiragenda VARCHAR(3),
  exibiratualizacao VARCHAR(3),
  exibircalcularmultajuros VARCHAR(3),
  papelparede BLOB SUB_TYPE BINARY,
  tema VARCHAR(30),
  relatoriocriaralterar VARCHAR(3),
  datagravacao TIMESTAMP,
  mensagempadrao VARCHAR(3),
  agendaposicao INTEGER,
  mensagempadraotexto VARCHAR(3000),
  inativo VARCHAR(3),
  loginautomatico BLOB SUB_TYPE TEXT,
  configuracoes BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_USUARIO PRIMARY KEY (id)
);

CREATE TABLE usuario_grupos (
  id INTEGER NOT NULL,
  nome VARCHAR(20) NOT NULL,
  CONSTRAINT PK_USUARIO_GRUPO PRIMARY KEY (id)
);

CREATE TABLE usuario_telas (
  id INTEGER NOT NULL,
  nome VARCHAR(40) NOT NULL,
  CONSTRAINT PK_USUARIO_TELA PRIMARY KEY (id)
);

CREATE TABLE usuario_permissaos (
  id INTEGER NOT NULL,
  alteracao VARCHAR(3) DEFAULT 'Não',
  consulta VARCHAR(3) DEFAULT 'Não',
  exclusao VARCHAR(3) DEFAULT 'Não',
  inclusao VARCHAR(3) DEFAULT 'Não',
  relatorio VARCHAR(3) DEFAULT 'Não',
  usuario_grupo_id INTEGER,
  usuario_id INTEGER,
  usuario_tela_id INTEGER,
  CONSTRAINT PK_USUARIO_PERMISSAO PRIMARY KEY (id)
);

CREATE TABLE usuario_logs (
  id INTEGER NOT NULL,
  datahora TIMESTAMP,
  ocorrencia VARCHAR(10),
  registro VARCHAR(50),
  tela VARCHAR(40),
  usuario_id INTEGER,
  CONSTRAINT PK_USUARIO_LOG PRIMARY KEY (id)
);

CREATE TABLE usuario_logados (
  id INTEGER NOT NULL,
  usuario_id INTEGER,
  aplicacao VARCHAR(20),
  datahora TIMESTAMP,
  fila_datahora TIMESTAMP,
  fila_ordem INTEGER,
  sessao VARCHAR(50),
  status VARCHAR(10),
  CONSTRAINT PK_USUARIO_LOGADO PRIMARY KEY (id)
);

CREATE TABLE anotacaos (
  id INTEGER NOT NULL,
  assunto VARCHAR(150),
  contacorrente_id INTEGER,
  contacorrente_lancamento_id INTEGER,
  contapagar_id INTEGER,
  contareceber_id INTEGER,
  corretor_id INTEGER,
  data TIMESTAMP,
  dataemitiraviso TIMESTAMP,
  descricao BLOB SUB_TYPE TEXT NOT NULL,
  empreendimento_id INTEGER,
  fiadoravalista_id INTEGER,
  imovel_id INTEGER,
  inquilinocomprador_id INTEGER,
  locacao_id INTEGER,
  ocorrencia VARCHAR(30),
  outro_id INTEGER,
  parcela VARCHAR(10),
  precadastro_id INTEGER,
  privado VARCHAR(3),
  proprietario_id INTEGER,
  usuario_id INTEGER,
  venda_id INTEGER,
  status VARCHAR(30),
  CONSTRAINT PK_ANOTACAO PRIMARY KEY (id)
);

CREATE TABLE anotacao_enviados (
  id INTEGER NOT NULL,
  anotacao_id INTEGER,
  lido VARCHAR(3),
  usuario_id INTEGER,
  status VARCHAR(30),
  CONSTRAINT PK_ANOTACAO_ENVIADO PRIMARY KEY (id)
);

CREATE TABLE anotacao_assuntos (
  id INTEGER NOT NULL,
  descricao VARCHAR(150),
  CONSTRAINT PK_ANOTACAO_ASSUNTO PRIMARY KEY (id)
);

CREATE TABLE batepapo_salas (
  id INTEGER NOT NULL,
  CONSTRAINT PK_BATEPAPO_SALA PRIMARY KEY (id)
);

CREATE TABLE batepapo_sala_usuarios (
  id INTEGER NOT NULL,
  batepapo_sala_id INTEGER,
  usuario_id INTEGER,
  status VARCHAR(20),
  CONSTRAINT PK_BATEPAPO_SALA_USUARIO PRIMARY KEY (id)
);

CREATE TABLE batepapos (
  id INTEGER NOT NULL,
  batepapo_sala_id INTEGER,
  usuario_id INTEGER,
  datahora TIMESTAMP,
  mensagem BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_BATEPAPO PRIMARY KEY (id)
);

-- Lookups by reference column and by work-table session.
CREATE INDEX IX_PROPRIETARIO_USUARIO_ID ON proprietarios (usuario_id);
CREATE INDEX IX_PROCON_BANCO_ID ON proprietario_contabancarias (banco_id);
CREATE INDEX IX_PROCON_PROPRIETARIO_ID ON proprietario_contabancarias (proprietario_id);
CREATE INDEX IX_INQ_CORRETOR_ID ON inquilinocompradors (corretor_id);
CREATE INDEX IX_INQ_VEICULOCOMUNICACAO_ID ON inquilinocompradors (veiculocomunicacao_id);
CREATE INDEX IX_INQSOC_INQUILINOCOMPRADOR_ID ON inquilinocomprador_socios (inquilinocomprador_id);
CREATE INDEX IX_CORRETOR_PLANTAO_CORRETOR_ID ON corretor_plantaos (corretor_id);
CREATE INDEX IX_PRE_VEICULOCOMUNICACAO_ID ON precadastros (veiculocomunicacao_id);
CREATE INDEX IX_PRECADASTRO_CORRETOR_ID ON precadastros (corretor_id);
CREATE INDEX IX_PRECADASTRO_REDE_PARCEIRO_ID ON precadastros (rede_parceiro_id);
CREATE INDEX IX_PRE_REDE_PARCEIRO_REGISTRO_I ON precadastros (rede_parceiro_registro_id);
CREATE INDEX IX_PREPER_PRECADASTRO_ID ON precadastro_perfils (precadastro_id);
CREATE INDEX IX_PREPERBAI_PRECADASTRO_PERFIL ON precadastro_perfil_bairros (precadastro_perfil_id);
CREATE INDEX IX_CLIARE_PROPRIETARIO_ID ON cliente_area_acessos (proprietario_id);
CREATE INDEX IX_CLIARE_INQUILINOCOMPRADOR_ID ON cliente_area_acessos (inquilinocomprador_id);
CREATE INDEX IX_IMOVEL_OUTRO_ID ON imovels (outro_id);
CREATE INDEX IX_IMOVEL_EMPREENDIMENTO_ID ON imovels (empreendimento_id);
CREATE INDEX IX_IMOVEL_IMOVEL_SUBTIPO_ID ON imovels (imovel_subtipo_id);
CREATE INDEX IX_IMOVEL_PARAMETRIZACAO_ID ON imovels (parametrizacao_id);
CREATE INDEX IX_IMOVEL_CODIGO ON imovels (codigo);
CREATE INDEX IX_IMOVEL_REDE_PARCEIRO_ID ON imovels (rede_parceiro_id);
CREATE INDEX IX_IMO_REDE_PARCEIRO_REGISTRO_I ON imovels (rede_parceiro_registro_id);
CREATE INDEX IX_IMOVEL_PARTILHA_IMOVEL_ID ON imovel_partilhas (imovel_id);
CREATE INDEX IX_IMOPAR_PROPRIETARIO_ID ON imovel_partilhas (proprietario_id);
CREATE INDEX IX_IMOVEL_COMISSAO_IMOVEL_ID ON imovel_comissaos (imovel_id);
CREATE INDEX IX_IMOVEL_COMISSAO_CORRETOR_ID ON imovel_comissaos (corretor_id);
CREATE INDEX IX_IMOCAR_IMOVEL_CARACTERISTICA ON imovel_caracteristicas (imovel_caracteristica_opcao_id);
CREATE INDEX IX_IMOCAR_IMOVEL_ID ON imovel_caracteristicas (imovel_id);
CREATE INDEX IX_IMOVEL_MULTIMIDIA_IMOVEL_ID ON imovel_multimidias (imovel_id);
CREATE INDEX IX_IMOMUL_REDE_PARCEIRO_REGISTR ON imovel_multimidias (rede_parceiro_registro_id);
CREATE INDEX IX_IMOVEL_ANUNCIO_IMOVEL_ID ON imovel_anuncios (imovel_id);
CREATE INDEX IX_IMOVEL_ANUNCIO_REDE_ID ON imovel_anuncios (rede_id);
CREATE INDEX IX_IMOANU_VEICULOCOMUNICACAO_ID ON imovel_anuncios (veiculocomunicacao_id);
CREATE INDEX IX_IMOIND_IMOVEL_ID ON imovel_indisponibilidades (imovel_id);
CREATE INDEX IX_IMOVEL_VISITA_ANOTACAO_ID ON imovel_visitas (anotacao_id);
CREATE INDEX IX_IMOVEL_VISITA_IMOVEL_ID ON imovel_visitas (imovel_id);
CREATE INDEX IX_RESERVA_CORRETOR_ID ON reservas (corretor_id);
CREATE INDEX IX_RESERVA_IMOVEL_ID ON reservas (imovel_id);
CREATE INDEX IX_RES_INQUILINOCOMPRADOR_ID ON reservas (inquilinocomprador_id);
CREATE INDEX IX_RESERVA_PRECADASTRO_ID ON reservas (precadastro_id);
CREATE INDEX IX_BAIRRO_MUNICIPIO_ID ON bairros (municipio_id);
CREATE INDEX IX_LOCACAO_IMOVEL_ID ON locacaos (imovel_id);
CREATE INDEX IX_LOCACAO_INDICEREAJUSTE_ID ON locacaos (indicereajuste_id);
CREATE INDEX IX_LOCACAO_OUTRO_ID ON locacaos (outro_id);
CREATE INDEX IX_LOC_BOLETO_CONFIGURACAO_ID ON locacaos (boleto_configuracao_id);
CREATE INDEX IX_LOCINQ_INQUILINOCOMPRADOR_ID ON locacao_inquilinos (inquilinocomprador_id);
CREATE INDEX IX_LOCACAO_INQUILINO_LOCACAO_ID ON locacao_inquilinos (locacao_id);
CREATE INDEX IX_LOCFIA_FIADORAVALISTA_ID ON locacao_fiadors (fiadoravalista_id);
CREATE INDEX IX_LOCACAO_FIADOR_LOCACAO_ID ON locacao_fiadors (locacao_id);
CREATE INDEX IX_LOCBEN_LOCACAO_ID ON locacao_beneficiarios (locacao_id);
CREATE INDEX IX_LOCBEN_PROPRIETARIO_ID ON locacao_beneficiarios (proprietario_id);
CREATE INDEX IX_LOCCON_LOCACAO_ID ON locacao_contabancarias (locacao_id);
CREATE INDEX IX_LOCCON_PROPRIETARIO_CONTABAN ON locacao_contabancarias (proprietario_contabancaria_id);
CREATE INDEX IX_LOCACAO_COMISSAO_LOCACAO_ID ON locacao_comissaos (locacao_id);
CREATE INDEX IX_LOCACAO_COMISSAO_CORRETOR_ID ON locacao_comissaos (corretor_id);
CREATE INDEX IX_LOCACAO_SEGURO_OUTRO_ID ON locacao_seguros (outro_id);
CREATE INDEX IX_LOCACAO_SEGURO_LOCACAO_ID ON locacao_seguros (locacao_id);
CREATE INDEX IX_LOCACAO_ANEXO_LOCACAO_ID ON locacao_anexos (locacao_id);
CREATE INDEX IX_LOCEVE_DEPARTAMENTO_ID ON locacao_eventos (departamento_id);
CREATE INDEX IX_LOCACAO_EVENTO_PLANOCONTA_ID ON locacao_eventos (planoconta_id);
CREATE INDEX IX_VENDA_IMOVEL_ID ON vendas (imovel_id);
CREATE INDEX IX_VENDA_INDICEREAJUSTE_ID ON vendas (indicereajuste_id);
CREATE INDEX IX_VENDA_BOLETO_CONFIGURACAO_ID ON vendas (boleto_configuracao_id);
CREATE INDEX IX_VENCOM_INQUILINOCOMPRADOR_ID ON venda_compradors (inquilinocomprador_id);
CREATE INDEX IX_VENDA_COMPRADOR_VENDA_ID ON venda_compradors (venda_id);
CREATE INDEX IX_VENAVA_FIADORAVALISTA_ID ON venda_avalistas (fiadoravalista_id);
CREATE INDEX IX_VENDA_AVALISTA_VENDA_ID ON venda_avalistas (venda_id);
CREATE INDEX IX_VENDA_COMISSAO_VENDA_ID ON venda_comissaos (venda_id);
CREATE INDEX IX_VENDA_COMISSAO_CORRETOR_ID ON venda_comissaos (corretor_id);
CREATE INDEX IX_VENCON_PROPRIETARIO_CONTABAN ON venda_contabancarias (proprietario_contabancaria_id);
CREATE INDEX IX_VENDA_CONTABANCARIA_VENDA_ID ON venda_contabancarias (venda_id);
CREATE INDEX IX_VENDA_PARCELAMENTO_VENDA_ID ON venda_parcelamentos (venda_id);
CREATE INDEX IX_VENPAR_INDICEREAJUSTE_ID ON venda_parcelamentos (indicereajuste_id);
CREATE INDEX IX_VENDA_ANEXO_VENDA_ID ON venda_anexos (venda_id);
CREATE INDEX IX_CONTARECEBER_CORRETOR_ID ON contarecebers (corretor_id);
CREATE INDEX IX_CONTARECEBER_DEPARTAMENTO_ID ON contarecebers (departamento_id);
CREATE INDEX IX_CON_FIADORAVALISTA_ID ON contarecebers (fiadoravalista_id);
CREATE INDEX IX_CON_INQUILINOCOMPRADOR_ID ON contarecebers (inquilinocomprador_id);
CREATE INDEX IX_CON_LOCACAO_EVENTO_ID ON contarecebers (locacao_evento_id);
CREATE INDEX IX_CONTARECEBER_LOCACAO_ID ON contarecebers (locacao_id);
CREATE INDEX IX_CONTARECEBER_OUTRO_ID ON contarecebers (outro_id);
CREATE INDEX IX_CONTARECEBER_PARCELAMENTO_ID ON contarecebers (parcelamento_id);
CREATE INDEX IX_PLANOCONTA_PLANOCONTA_ID ON planocontas (planoconta_id);
CREATE INDEX IX_CONTARECEBER_PLANOCONTA_ID ON contarecebers (planoconta_id);
CREATE INDEX IX_CONTARECEBER_PRECADASTRO_ID ON contarecebers (precadastro_id);
CREATE INDEX IX_CONTARECEBER_PROPRIETARIO_ID ON contarecebers (proprietario_id);
CREATE INDEX IX_CONTARECEBER_VENDA_ID ON contarecebers (venda_id);
CREATE INDEX IX_CONPAR_CONTACORRENTE_ID ON contareceber_parcelas (contacorrente_id);
CREATE INDEX IX_CONPAR_CONTACORRENTE_LANCAME ON contareceber_parcelas (contacorrente_lancamento_id);
CREATE DESCENDING INDEX IX_CONPAR_RECEBER_VENCIMENTO ON contareceber_parcelas (contareceber_id, vencimento);
CREATE INDEX IX_CONPAR_RECEBER_DATARECTO ON contareceber_parcelas (contareceber_id, datarecto);
CREATE DESCENDING INDEX IX_CONPAR_RECEBER_PARCELA ON contareceber_parcelas (contareceber_id, parcela);
CREATE INDEX IX_CONTAPAGAR_CORRETOR_ID ON contapagars (corretor_id);
CREATE INDEX IX_CONTAPAGAR_DEPARTAMENTO_ID ON contapagars (departamento_id);
CREATE INDEX IX_CONTAPAGAR_FIADORAVALISTA_ID ON contapagars (fiadoravalista_id);
CREATE INDEX IX_CONTAPAGAR_IMOVEL_ID ON contapagars (imovel_id);
CREATE INDEX IX_CON_INQUILINOCOMPRADOR_ID001 ON contapagars (inquilinocomprador_id);
CREATE INDEX IX_CONTAPAGAR_LOCACAO_EVENTO_ID ON contapagars (locacao_evento_id);
CREATE INDEX IX_CONTAPAGAR_LOCACAO_ID ON contapagars (locacao_id);
CREATE INDEX IX_CONTAPAGAR_OUTRO_ID ON contapagars (outro_id);
CREATE INDEX IX_CONTAPAGAR_PARCELAMENTO_ID ON contapagars (parcelamento_id);
CREATE INDEX IX_CONTAPAGAR_PLANOCONTA_ID ON contapagars (planoconta_id);
CREATE INDEX IX_CONTAPAGAR_PRECADASTRO_ID ON contapagars (precadastro_id);
CREATE INDEX IX_CONTAPAGAR_PROPRIETARIO_ID ON contapagars (proprietario_id);
CREATE INDEX IX_CONTAPAGAR_VENDA_ID ON contapagars (venda_id);
CREATE INDEX IX_CONPAR_CONTACORRENTE_ID001 ON contapagar_parcelas (contacorrente_id);
CREATE INDEX IX_CONPAR_CONTACORRENTE_LANC001 ON contapagar_parcelas (contacorrente_lancamento_id);
CREATE INDEX IX_CONPAR_PAGAR_VENCIMENTO ON contapagar_parcelas (contapagar_id, vencimento);
CREATE INDEX IX_CONPAR_PAGAR_DATAPAGTO ON contapagar_parcelas (contapagar_id, datapagto);
CREATE INDEX IX_CONTACORRENTE_BANCO_ID ON contacorrentes (banco_id);
CREATE INDEX IX_CONTACORRENTE_MOEDA_ID ON contacorrentes (moeda_id);
CREATE INDEX IX_CONLAN_CONTACORRENTE_ID ON contacorrente_lancamentos (contacorrente_id);
CREATE INDEX IX_PAR_INDICEREAJUSTE_ID ON parcelamentos (indicereajuste_id);
CREATE INDEX IX_INDTAX_INDICEREAJUSTE_ID ON indicereajuste_taxas (indicereajuste_id);
CREATE INDEX IX_IMPALI_IMPOSTORENDATABELA_ID ON impostorendatabela_aliquotas (impostorendatabela_id);
CREATE INDEX IX_FLUXOCAIXA_CONTACORRENTE_ID ON fluxocaixas (contacorrente_id);
CREATE INDEX IX_FLU_CONTAPAGAR_PARCELA_ID ON fluxocaixas (contapagar_parcela_id);
CREATE INDEX IX_FLU_CONTARECEBER_PARCELA_ID ON fluxocaixas (contareceber_parcela_id);
CREATE INDEX IX_FLUXOCAIXA_SESSAO ON fluxocaixas (sessao);
CREATE INDEX IX_FLUXOCAIXA_CONTA_SESSAO ON fluxocaixa_contas (sessao);
CREATE INDEX IX_BOL_CONTARECEBER_PARCELA_ID ON boletos (contareceber_parcela_id);
CREATE INDEX IX_BOLETO_ANOTACAO_ID ON boletos (anotacao_id);
CREATE INDEX IX_BOLETO_SESSAO ON boletos (sessao);
CREATE INDEX IX_RECIBO_ANOTACAO_ID ON recibos (anotacao_id);
CREATE INDEX IX_REC_CONTARECEBER_PARCELA_ID ON recibos (contareceber_parcela_id);
CREATE INDEX IX_RECIBO_PROPRIETARIO_ID ON recibos (proprietario_id);
CREATE INDEX IX_RECIBO_SESSAO ON recibos (sessao);
CREATE INDEX IX_REP_CONTARECEBERPAGAR_PARCEL ON repasses (contareceberpagar_parcela_id);
CREATE INDEX IX_REPASSE_ANOTACAO_ID ON repasses (anotacao_id);
CREATE INDEX IX_REPASSE_PROPRIETARIO_ID ON repasses (proprietario_id);
CREATE INDEX IX_REPASSE_SESSAO ON repasses (sessao);
CREATE INDEX IX_DIMOB_ADMINISTRACAO_ID ON dimobs (administracao_id);
CREATE INDEX IX_DIMOB_IMOVEL_ID ON dimobs (imovel_id);
CREATE INDEX IX_DIMOB_PROPRIETARIO_ID ON dimobs (proprietario_id);
CREATE INDEX IX_DIMOB_SESSAO ON dimobs (sessao);
CREATE INDEX IX_RELATORIO_USUARIO_TELA_ID ON relatorios (usuario_tela_id);
CREATE INDEX IX_RELATORIO_RELATORIO_ID ON relatorios (relatorio_id);
CREATE INDEX IX_CONTRATO_CONTRATO_ID ON contratos (contrato_id);
CREATE INDEX IX_PAR_LOCACAO_INDICEREAJUSTE_I ON parametrizacaos (locacao_indicereajuste_id);
CREATE INDEX IX_PAR_LOCACAO_DEPARTAMENTO_ID ON parametrizacaos (locacao_departamento_id);
CREATE INDEX IX_PAR_LOCACAO_COMISSAO_PLANOCO ON parametrizacaos (locacao_comissao_planoconta_id);
CREATE INDEX IX_PAR_LOCACAO_PLANOCONTA_ID ON parametrizacaos (locacao_planoconta_id);
CREATE INDEX IX_PAR_VENDA_INDICEREAJUSTE_ID ON parametrizacaos (venda_indicereajuste_id);
CREATE INDEX IX_PAR_VENDA_COMISSAO_PLANOCONT ON parametrizacaos (venda_comissao_planoconta_id);
CREATE INDEX IX_PAR_VENDA_DEPARTAMENTO_ID ON parametrizacaos (venda_departamento_id);
CREATE INDEX IX_PAR_VENDA_PLANOCONTA_ID ON parametrizacaos (venda_planoconta_id);
CREATE INDEX IX_PAR_REPASSE_CONTACORRENTE_ID ON parametrizacaos (repasse_contacorrente_id);
CREATE INDEX IX_PAR_RECIBO_CONTACORRENTE_ID ON parametrizacaos (recibo_contacorrente_id);
CREATE INDEX IX_PAR_RELATORIOBOLETO_ID ON parametrizacaos (relatorioboleto_id);
CREATE INDEX IX_PAR_RELATORIORECIBO_ID ON parametrizacaos (relatoriorecibo_id);
CREATE INDEX IX_PAR_REDE_PARCEIRO_ID ON parametrizacaos (rede_parceiro_id);
CREATE INDEX IX_USUARIO_CORRETOR_ID ON usuarios (corretor_id);
CREATE INDEX IX_USUARIO_USUARIO_GRUPO_ID ON usuarios (usuario_grupo_id);
CREATE INDEX IX_USUPER_USUARIO_GRUPO_ID ON usuario_permissaos (usuario_grupo_id);
CREATE INDEX IX_USUARIO_PERMISSAO_USUARIO_ID ON usuario_permissaos (usuario_id);
CREATE INDEX IX_USUPER_USUARIO_TELA_ID ON usuario_permissaos (usuario_tela_id);
CREATE INDEX IX_USUARIO_LOG_USUARIO_ID ON usuario_logs (usuario_id);
CREATE INDEX IX_USUARIO_LOGADO_USUARIO_ID ON usuario_logados (usuario_id);
CREATE INDEX IX_ANOTACAO_CONTACORRENTE_ID ON anotacaos (contacorrente_id);
CREATE INDEX IX_ANO_CONTACORRENTE_LANCAMENTO ON anotacaos (contacorrente_lancamento_id);
CREATE INDEX IX_ANOTACAO_CONTAPAGAR_ID ON anotacaos (contapagar_id);
CREATE INDEX IX_ANOTACAO_CONTARECEBER_ID ON anotacaos (contareceber_id);
CREATE INDEX IX_ANOTACAO_CORRETOR_ID ON anotacaos (corretor_id);
CREATE INDEX IX_ANOTACAO_EMPREENDIMENTO_ID ON anotacaos (empreendimento_id);
CREATE INDEX IX_ANOTACAO_FIADORAVALISTA_ID ON anotacaos (fiadoravalista_id);
CREATE INDEX IX_ANOTACAO_IMOVEL_ID ON anotacaos (imovel_id);
CREATE INDEX IX_ANO_INQUILINOCOMPRADOR_ID ON anotacaos (inquilinocomprador_id);
CREATE INDEX IX_ANOTACAO_LOCACAO_ID ON anotacaos (locacao_id);
CREATE INDEX IX_ANOTACAO_OUTRO_ID ON anotacaos (outro_id);
CREATE INDEX IX_ANOTACAO_PRECADASTRO_ID ON anotacaos (precadastro_id);
CREATE INDEX IX_ANOTACAO_PROPRIETARIO_ID ON anotacaos (proprietario_id);
CREATE INDEX IX_ANOTACAO_USUARIO_ID ON anotacaos (usuario_id);
CREATE INDEX IX_ANOTACAO_VENDA_ID ON anotacaos (venda_id);
CREATE INDEX IX_ANOTACAO_ENVIADO_ANOTACAO_ID ON anotacao_enviados (anotacao_id);
CREATE INDEX IX_ANOTACAO_ENVIADO_USUARIO_ID ON anotacao_enviados (usuario_id);
CREATE INDEX IX_BATSALUSU_BATEPAPO_SALA_ID ON batepapo_sala_usuarios (batepapo_sala_id);
CREATE INDEX IX_BATSALUSU_USUARIO_ID ON batepapo_sala_usuarios (usuario_id);
CREATE INDEX IX_BATEPAPO_BATEPAPO_SALA_ID ON batepapos (batepapo_sala_id);
CREATE INDEX IX_BATEPAPO_USUARIO_ID ON batepapos (usuario_id);

-- Unique names: a second user with the same login, or a second rental event with the same
-- name or code, is refused by the database.
CREATE UNIQUE INDEX USUARIO1IDX ON usuarios (login);
CREATE UNIQUE INDEX LOCACAO_EVENTO_NOME_UK ON locacao_eventos (nome);
CREATE UNIQUE INDEX LOCACAO_EVENTO_CODIGO_UK ON locacao_eventos (codigo);
