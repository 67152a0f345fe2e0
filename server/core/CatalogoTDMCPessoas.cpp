/*
 * Builds the provider declarations for owners, tenants and buyers, guarantors, brokers, other
 * contacts and leads, together with the lists that hang from them. The main entries read a whole
 * table, sort it by name and list the tables and columns that may refer to a person; the dependent
 * ones take the person's id as a parameter and return only that person's rows. Three lists gather
 * rows from several tables with UNION, and their SQL comes from functions handed over by address,
 * to be called later with the DatabaseKind. Those functions share a rule: columns are matched by
 * position, so the branches must change together.
 */
#include "server/core/CatalogoSql.h"
#include "server/core/DMDC.h"

namespace {

using F = ProviderField;
using P = ProviderDeclaration;

// The properties an owner has a share in, and those whose rentals pay the owner as beneficiary.
QString ProprietarioImovel(DatabaseKind tipo)
{
    // Both halves of the UNION below take their columns from this one template, which keeps them
    // equal in number and order. Only the source of porcentagem differs: %1 becomes
    // imovel_partilhas for a share and locacao_beneficiarios for a rental's beneficiary. arg
    // returns a new text and leaves the template as it was, so it can be filled twice. It opens
    // with a comma because it follows the label and the owner's id. The property's own tipo is
    // returned as tipo_1, since the label already uses the name tipo. A column added here reaches
    // both halves at once.
    const QString colunas = QStringLiteral(
        ", imovels.id AS imovel_id, imovels.imovel_subtipo_id, imovels.tipo AS tipo_1, %1.porcentagem, imovels.codigo,"
        " imovels.tipoendereco, imovels.endereco, imovels.numero, imovels.complemento, imovels.bairro, imovels.cep,"
        " imovels.cidade, imovels.uf, imovels.locacao, imovels.venda, imovels.inativo, imovels.chavesquadro, imovels.guia,"
        " imovels.status, empreendimentos.nome");
    // Each arg belongs to the literal just before it, as the call binds tighter than +, so the
    // label never lands in the template's own %1. The labels are 12 letters long, matching the
    // size declared for TIPO, and the provider sorts by column 1, putting Beneficiário before
    // Proprietário. An owner who has a share in a property and also receives its rent gets a row
    // for each role. UNION merges equal rows: two rentals of property 7 paying the same owner 50
    // percent show once, while 50 and 60 show twice. The left join keeps properties outside any
    // development.
    return QStringLiteral("SELECT %1 AS tipo, imovel_partilhas.proprietario_id").arg(CatalogoSql::Texto(tipo, "Proprietário", 12))
           + colunas.arg(QStringLiteral("imovel_partilhas"))
           + QStringLiteral(" FROM imovel_partilhas INNER JOIN imovels ON imovels.id = imovel_partilhas.imovel_id"
                            " LEFT JOIN empreendimentos ON empreendimentos.id = imovels.empreendimento_id"
                            " WHERE imovel_partilhas.proprietario_id = :id UNION ")
           + QStringLiteral("SELECT %1, locacao_beneficiarios.proprietario_id").arg(CatalogoSql::Texto(tipo, "Beneficiário", 12))
           + colunas.arg(QStringLiteral("locacao_beneficiarios"))
           + QStringLiteral(" FROM locacao_beneficiarios INNER JOIN locacaos ON locacaos.id = locacao_beneficiarios.locacao_id"
                            " INNER JOIN imovels ON imovels.id = locacaos.imovel_id"
                            " LEFT JOIN empreendimentos ON empreendimentos.id = imovels.empreendimento_id"
                            " where locacao_beneficiarios.proprietario_id = :id");
}

// The rentals, sales and reservations of a tenant or buyer, by kind and number.
QString InquilinoCompradorHistorico(DatabaseKind tipo)
{
    // The first SELECT names the columns for all three, so valorlocacao also carries the sale
    // price and the proposed value, and datacontrato the reservation date. A reservation repeats
    // its id as key and number: reservation 31 returns 31 in both chave and contratonumero. The
    // provider sorts by "2, 4", that is by tabela and then contratonumero, so a column inserted
    // before these would silently change the sort. VENDA is written with two blanks to fill the 7
    // characters that LOCACAO and RESERVA already have. The inner joins reach a contract through
    // its tenant or buyer rows, so the person must be listed there.
    return QStringLiteral("SELECT locacao_inquilinos.inquilinocomprador_id, %1 AS tabela, locacaos.id AS chave, contratonumero,"
                          " valorlocacao, datacontrato, datacontratofinal, status FROM locacaos"
                          " INNER JOIN locacao_inquilinos ON locacao_inquilinos.locacao_id = locacaos.id"
                          " WHERE inquilinocomprador_id = :inquilinocomprador_id UNION "
                          "SELECT venda_compradors.inquilinocomprador_id, %2, vendas.id, contratonumero, valorvenda,"
                          " datacontrato, datacontratofinal, status FROM vendas"
                          " INNER JOIN venda_compradors ON venda_compradors.venda_id = vendas.id"
                          " WHERE inquilinocomprador_id = :inquilinocomprador_id UNION "
                          "SELECT inquilinocomprador_id, %3, id, id, valorproposto, datareserva, datavalidade, status"
                          " FROM reservas WHERE inquilinocomprador_id = :inquilinocomprador_id")
        .arg(CatalogoSql::Texto(tipo, "LOCACAO", 7), CatalogoSql::Texto(tipo, "VENDA  ", 7), CatalogoSql::Texto(tipo, "RESERVA", 7));
}

// The rentals and sales a guarantor stands for, with the tenant's or buyer's name.
QString FiadorAvalistaHistorico(DatabaseKind tipo)
{
    // A guarantor is found through locacao_fiadors or venda_avalistas, and the left joins from
    // there keep a contract that has no tenant or buyer yet, with a NULL name. A contract with two
    // tenants of different names comes back as two rows with the same chave, so chave is not
    // unique even within one tabela; two tenants of the same name merge into one row, because
    // UNION drops duplicates. The sales half has no goods columns to offer and fills tipobens and
    // valorbens with constants, keeping seven columns on both sides. No sort is given here or in
    // the provider, so the row order is not guaranteed.
    return QStringLiteral("SELECT %1 AS tabela, locacaos.id AS chave, locacaos.status, locacaos.contratonumero,"
                          " inquilinocompradors.nomerazao AS inquilinocompradornome, locacaos.tipobens, locacaos.valorbens"
                          " FROM locacao_fiadors INNER JOIN locacaos ON locacaos.id = locacao_fiadors.locacao_id"
                          " LEFT JOIN locacao_inquilinos ON locacao_inquilinos.locacao_id = locacaos.id"
                          " LEFT JOIN inquilinocompradors ON inquilinocompradors.id = locacao_inquilinos.inquilinocomprador_id"
                          " WHERE locacao_fiadors.fiadoravalista_id = :fiadoravalista_id UNION "
                          "SELECT %2, vendas.id, vendas.status, vendas.contratonumero, inquilinocompradors.nomerazao, '', 0"
                          " FROM venda_avalistas INNER JOIN vendas ON vendas.id = venda_avalistas.venda_id"
                          " LEFT JOIN venda_compradors ON venda_compradors.venda_id = vendas.id"
                          " LEFT JOIN inquilinocompradors ON inquilinocompradors.id = venda_compradors.inquilinocomprador_id"
                          " WHERE venda_avalistas.fiadoravalista_id = :fiadoravalista_id")
        .arg(CatalogoSql::Texto(tipo, "LOCACAO", 7), CatalogoSql::Texto(tipo, "VENDA  ", 7));
}


} // namespace

// The six kinds of people with their sub-records, histories and customer-area accesses.
CatalogoProviders CatalogoTDMCPessoas()
{
    // One key definition shared by the entries below that call their key id in lower case. The six
    // main tables use it as it stands, while partners, lead profiles and profile districts use
    // chave.required(false). As chave is const, that call yields a changed field for the one entry
    // and leaves the shared definition alone, so the main tables keep theirs whatever the order of
    // the entries. A change made here therefore reaches nine providers. Entries that spell the key
    // ID, such as the bank accounts and the broker's photo, declare their own and have to be
    // changed separately.
    const F chave = F::named("id").inKey();
    // Several entries read one table for different uses, so a column change must be followed
    // through them all. corretors serves the full list, the photo of a single broker chosen by
    // :corretor_id, and a short list for leads that admits only rows whose inativo is 'Não', which
    // also leaves out a NULL. precadastros appears by name with a key, and by dataatualizacao
    // without one. cliente_area_acessos is filtered once by owner and once by tenant or buyer. In
    // referencedBy each line gives a constraint name, the table and the column holding this id:
    // broker 5 is referred to by a usuarios row whose corretor_id is 5.
    return {
        P::named("dspProprietario")
            .select("SELECT * FROM proprietarios")
            .fields({chave})
            .writes("proprietarios")
            .keyOnly()
            .orderBy("nomerazao asc")
            .referencedBy({{"FK2IMOVEL_PARTILHAS", "imovel_partilhas", "proprietario_id"},
                           {"FK6CONTAPAGARS", "contapagars", "proprietario_id"},
                           {"FK6CONTARECEBERS", "contarecebers", "proprietario_id"},
                           {"FK5ANOTACAOS", "anotacaos", "proprietario_id"},
                           {"FK1LOCACAO_BENEFICIARIOS", "locacao_beneficiarios", "proprietario_id"}}),
        // The owner's bank accounts with the bank's name: written through statements of its own.
        P::named("dspProprietarioContaBancaria")
            .select("SELECT proprietario_contabancarias.id, proprietario_contabancarias.proprietario_id,"
                    " proprietario_contabancarias.banco_id, proprietario_contabancarias.tipo,"
                    " proprietario_contabancarias.agencia, proprietario_contabancarias.conta,"
                    " proprietario_contabancarias.favorecidonome, bancos.nome AS banconome,"
                    " proprietario_contabancarias.favorecidocnpjcpf, proprietario_contabancarias.observacao"
                    " FROM proprietario_contabancarias"
                    " LEFT JOIN bancos ON bancos.id = proprietario_contabancarias.banco_id"
                    " WHERE proprietario_id = :proprietario_id")
            .fields({F::named("ID").inKey().required(false)})
            .writes("proprietario_contabancarias")
            .keyOnly()
            .parameters({"proprietario_id"})
            .statements("UPDATE proprietario_contabancarias SET proprietario_id = :proprietario_id, tipo = :tipo,"
                        " banco_id = :banco_id, agencia = :agencia, conta = :conta,"
                        " favorecidonome = :favorecidonome, favorecidocnpjcpf = :favorecidocnpjcpf,"
                        " observacao = :observacao WHERE id = :id",
                        "INSERT INTO proprietario_contabancarias (proprietario_id, banco_id, tipo, agencia, conta,"
                        " favorecidonome, favorecidocnpjcpf, observacao) VALUES (:proprietario_id, :banco_id,"
                        " :tipo, :agencia, :conta, :favorecidonome, :favorecidocnpjcpf, :observacao)",
                        "DELETE FROM proprietario_contabancarias WHERE id = :id"),
        P::named("dspProprietarioImovel").select(&ProprietarioImovel)
            .fields(F::optional({"IMOVEL_ID", "CODIGO"}) + QList<F>{F::named("TIPO").sized(12).required(), F::named("UF").sized(2)})
            .orderBy("1")
            .parameters({"id"}),
        P::named("dspProprietarioClienteAreaAcesso")
            .select("SELECT id, datahora, sessao, ip FROM cliente_area_acessos WHERE proprietario_id = :proprietario_id")
            .writes("cliente_area_acessos")
            .keyOnly()
            .parameters({"proprietario_id"}),
        P::named("dspInquilinoComprador")
            .select("SELECT * FROM inquilinocompradors")
            .fields({chave})
            .writes("inquilinocompradors")
            .keyOnly()
            .orderBy("nomerazao ASC")
            .referencedBy({{"FK3CONTARECEBERS", "contarecebers", "inquilinocomprador_id"},
                           {"FK4RESERVAS", "reservas", "inquilinocomprador_id"},
                           {"FK3CONTAPAGARS", "contapagars", "inquilinocomprador_id"},
                           {"FK2VENDA_COMPRADORS", "venda_compradors", "inquilinocomprador_id"},
                           {"FK2LOCACAO_INQUILINOS", "locacao_inquilinos", "inquilinocomprador_id"},
                           {"FK3ANOTACAOS", "anotacaos", "inquilinocomprador_id"}}),
        P::named("dspInquilinoCompradorSocio")
            .select("SELECT * FROM inquilinocomprador_socios WHERE inquilinocomprador_id = :inquilinocomprador_id")
            .fields({chave.required(false)})
            .writes("inquilinocomprador_socios")
            .keyOnly()
            .parameters({"inquilinocomprador_id"}),
        P::named("dspInquilinoCompradorHistorico").select(&InquilinoCompradorHistorico)
            .fields(F::optional({"CHAVE"}) + QList<F>{F::named("VALORLOCACAO").required(), F::named("DATACONTRATO").required(),
                                                      F::named("STATUS").sized(10), F::named("TABELA").required()})
            .orderBy("2, 4 ASC")
            .parameters({"inquilinocomprador_id"}),
        P::named("dspInquilinoCompradorClienteAreaAcesso")
            .select("SELECT id, datahora, sessao, ip FROM cliente_area_acessos WHERE inquilinocomprador_id = :inquilinocomprador_id")
            .writes("cliente_area_acessos")
            .parameters({"inquilinocomprador_id"}),
        P::named("dspFiadorAvalista")
            .select("SELECT * FROM fiadoravalistas")
            .fields({chave})
            .writes("fiadoravalistas")
            .keyOnly()
            .orderBy("nomerazao ASC")
            .referencedBy({{"FK2LOCACAO_FIADORS", "locacao_fiadors", "fiadoravalista_id"},
                           {"FK2VENDA_AVALISTAS", "venda_avalistas", "fiadoravalista_id"},
                           {"FK2ANOTACAOS", "anotacaos", "fiadoravalista_id"},
                           {"FK2CONTAPAGARS", "contapagars", "fiadoravalista_id"},
                           {"FK2CONTARECEBERS", "contarecebers", "fiadoravalista_id"}}),
        P::named("dspFiadorAvalistaHistorico").select(&FiadorAvalistaHistorico)
            .fields(F::optional({"CHAVE"}) + QList<F>{F::named("VALORBENS").decimal(20, 2), F::named("TABELA").required()})
            .keyOnly()
            .parameters({"fiadoravalista_id"}),
        P::named("dspCorretor")
            .select("SELECT * FROM corretors")
            .fields({chave})
            .writes("corretors")
            .keyOnly()
            .options(AllowCommandText | FetchBlobsOnDemand)
            .orderBy("nomerazao ASC")
            .referencedBy({{"FK1ANOTACAOS", "anotacaos", "corretor_id"},
                           {"FK1CONTAPAGARS", "contapagars", "corretor_id"},
                           {"FK1CONTARECEBERS", "contarecebers", "corretor_id"},
                           {"FK2IMOVEL_COMISSAOS", "imovel_comissaos", "corretor_id"},
                           {"FK2LOCACAO_COMISSAOS", "locacao_comissaos", "corretor_id"},
                           {"FK2PRECADASTROS", "precadastros", "corretor_id"},
                           {"FK2RESERVAS", "reservas", "corretor_id"},
                           {"FK1USUARIOS", "usuarios", "corretor_id"},
                           {"FK2VENDA_COMISSAOS", "venda_comissaos", "corretor_id"}}),
        P::named("dspCorretorFoto")
            .select("SELECT id, foto FROM corretors WHERE id = :corretor_id")
            .fields({F::named("ID").inKey().required(false)})
            .writes("corretors")
            .keyOnly()
            .options(AllowCommandText | FetchBlobsOnDemand)
            .parameters({"corretor_id"}),
        P::named("dspOutros")
            .select("SELECT * FROM outros")
            .fields({chave})
            .writes("outros")
            .keyOnly()
            .orderBy("nomerazao ASC")
            .referencedBy({{"FK3LOCACAOS", "locacaos", "outro_id"},
                           {"FK4CONTARECEBERS", "contarecebers", "outro_id"},
                           {"FK4CONTAPAGARS", "contapagars", "outro_id"},
                           {"FK4ANOTACAOS", "anotacaos", "outro_id"},
                           {"FK1IMOVELS", "imovels", "outro_id"},
                           {"FK1LOCACAO_SEGUROINCENDIOS", "locacao_seguros", "outro_id"}}),
        P::named("dspPreCadastro")
            .select("SELECT * FROM precadastros")
            .fields({chave, F::named("areautilinicial").decimal(9, 2)})
            .writes("precadastros")
            .keyOnly()
            .orderBy("nomerazao ASC")
            .referencedBy({{"FK5CONTARECEBERS", "contarecebers", "precadastro_id"},
                           {"FK5ANOTACAOS", "anotacaos", "precadastro_id"},
                           {"FK5CONTAPAGARS", "contapagars", "precadastro_id"},
                           {"FK3RESERVAS", "reservas", "precadastro_id"}}),
        P::named("dspPreCadastroGerencimento").select("SELECT * FROM precadastros").fields({F::named("areautilinicial").decimal(9, 2)}).writes("precadastros").orderBy("dataatualizacao ASC"),
        P::named("dspPreCadastroPerfil")
            .select("SELECT * FROM precadastro_perfils where precadastro_id = :precadastro_id")
            .fields({chave.required(false), F::named("valorinicial").decimal(20, 2), F::named("valorfinal").decimal(20, 2),
                     F::named("areainicial").decimal(20, 2), F::named("areafinal").decimal(20, 2),
                     F::named("areaterinicial").decimal(20, 2), F::named("areaterfinal").decimal(20, 2),
                     F::named("areautilinicial").decimal(20, 2), F::named("areautilfinal").decimal(20, 2)})
            .writes("precadastro_perfils")
            .keyOnly()
            .parameters({"precadastro_id"}),
        P::named("dspPreCadastroPerfilBairro")
            .select("SELECT * FROM precadastro_perfil_bairros where precadastro_perfil_id = :precadastro_perfil_id")
            .fields({chave.required(false)})
            .writes("precadastro_perfil_bairros")
            .keyOnly()
            .parameters({"precadastro_perfil_id"}),
        P::named("dspPreCadastroCorretor")
            .select("SELECT id, nomerazao, codigo FROM corretors WHERE inativo = 'Não'")
            .fields(F::optional({"id", "nomerazao"}))
            .writes("corretors")
            .orderBy("nomerazao ASC"),
        P::named("dspPreCadastroVeiculoComunicacao").select("SELECT id, nome FROM veiculocomunicacaos").options(0),
    };
}
