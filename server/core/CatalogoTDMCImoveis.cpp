/*
 * Builds the provider declarations for properties and their sub-records: each entry joins a SELECT
 * with what goes with it, such as field rules, the table written to, the parameters and the sort
 * order. Where the SQL differs between databases, the entry takes the address of a function from
 * the unnamed namespace instead of a fixed text; that function is not run here but is called later
 * with a DatabaseKind and returns the finished statement. Column aliases, field names and the
 * :names in the statements are tied together by spelling alone, so renaming one means following it
 * through the SELECT, the field list and the write statements.
 */
#include "server/core/CatalogoSql.h"
#include "server/core/DMDC.h"
#include "server/core/TransacaoExecutar.h"

namespace {

using F = ProviderField;
using P = ProviderDeclaration;

// The names carry their SQL quotes and commas because the whole text is pasted into the statement
// as the argument list of FIELD, not bound as a parameter. Their order is the display order: FIELD
// answers with a name's position, so 'Imóvel' gives 1 and 'Informações Complementares' gives 4.
// Only the MySQL branch of CaracteristicasDoImovel reads this constant. The CASE in the other
// branch spells the same four names with their numbers, so a group added, renamed or moved here
// has to be changed there too, or the two databases will list the features in different orders.
const QString Grupos = QStringLiteral("'Imóvel', 'Áreas Comuns', 'Proximidades', 'Informações Complementares'");

// The features of a property with their catalogue entry, in the order of their groups (the four
// groups first, then any other) and by name, alike in both dialects.
QString CaracteristicasDoImovel(DatabaseKind tipo)
{
    // FIELD gives 0 for a name outside the list, which alone would put unknown groups ahead of the
    // four. The leading test "= 0" prevents that: it is 0 for a listed group and 1 for any other,
    // so it sorts first. 'Proximidades' gets the keys (0, 3) and an unlisted group gets (1, 0),
    // landing after the four; the CASE form reaches the same order with 3 against 5. A NULL group
    // also ends up last, as FIELD returns 0 for it and CASE falls to ELSE. One arg call is enough
    // because it fills both occurrences of %1.
    const QString ordem = tipo == DatabaseKind::MySQL
                              ? QStringLiteral("FIELD(referente, %1) = 0, FIELD(referente, %1), nome").arg(Grupos)
                              : QStringLiteral("CASE referente WHEN 'Imóvel' THEN 1 WHEN 'Áreas Comuns' THEN 2"
                                               " WHEN 'Proximidades' THEN 3 WHEN 'Informações Complementares' THEN 4"
                                               " ELSE 5 END, nome");
    // The sort is part of the statement, and its provider has no orderBy but asks for
    // RetainServerOrder, so the order built above is the one to keep. The literal must end in a
    // blank after ORDER BY, since ordem is appended directly. Both tables have an id: the
    // feature's stays id, which the update uses to find its row, and the catalogue entry's becomes
    // id_1. The imovel_id column has to stay selected, because update, insert and delete name it
    // as a parameter. The inner join leaves out a feature whose catalogue entry no longer exists.
    return QStringLiteral("SELECT imovel_caracteristicas.id, imovel_caracteristicas.imovel_caracteristica_opcao_id,"
                          " imovel_caracteristicas.imovel_id, imovel_caracteristica_opcaos.id AS id_1, nome, referente,"
                          " tipocasa, tipoapartamento, tiporural, tipoflat, tipocomercial, tipoterreno, inativo, url,"
                          " atribuirdescricao, imovel_caracteristicas.descricao FROM imovel_caracteristicas"
                          " INNER JOIN imovel_caracteristica_opcaos"
                          " ON imovel_caracteristica_opcaos.id = imovel_caracteristicas.imovel_caracteristica_opcao_id"
                          " WHERE imovel_caracteristicas.imovel_id =:imovel_id ORDER BY ")
           + ordem;
}

// The properties in the featured slots with their address.
QString Destaques(DatabaseKind tipo)
{
    // Each piece is SQL text, so the separators are quoted blanks, and ConcatenacaoSql joins the
    // pieces in the form the database needs. Number and complement fall back to an empty text
    // because a NULL operand can turn a whole concatenation into NULL. 'Rua', 'Flores', '10' and
    // no complement give "Rua Flores 10 ", with the last separator still there. The result is
    // called endereco like the stored column but holds the full line, which is why the provider
    // declares ENDERECO as computed. The condition drops a slot of 0 and also a NULL one; the
    // provider adds the sort by destaque.
    return QStringLiteral("SELECT id, codigo, destaque, ")
           + ConcatenacaoSql(tipo,
                             {QStringLiteral("tipoendereco"), QStringLiteral("' '"), QStringLiteral("endereco"),
                              QStringLiteral("' '"), QStringLiteral("COALESCE(numero, '')"), QStringLiteral("' '"),
                              QStringLiteral("COALESCE(complemento, '')")},
                             QStringLiteral("endereco"))
           + QStringLiteral(" FROM imovels WHERE destaque > 0");
}

// The unavailable periods with the property's code and address.
QString Indisponibilidades(DatabaseKind tipo)
{
    // There is no WHERE and the provider declares no parameter, so the periods of all properties
    // come back together, and the code at the front of the text tells them apart. Code 'A12',
    // 'Rua', 'Flores', '10' and no complement give "A12 - Rua Flores 10 ". Only id needs its table
    // name, since both tables have one. codigo is not returned as a column of its own, yet the
    // provider can sort by "codigo, datainicio" because the join makes it available. The address
    // comes from imovels, while writes go to imovel_indisponibilidades, located by ID.
    return QStringLiteral("select  imovel_indisponibilidades.id ,imovel_id ,datainicio ,datafim ,observacoes, ")
           + ConcatenacaoSql(tipo,
                             {QStringLiteral("codigo"), QStringLiteral("' - '"), QStringLiteral("tipoendereco"),
                              QStringLiteral("' '"), QStringLiteral("endereco"), QStringLiteral("' '"),
                              QStringLiteral("numero"), QStringLiteral("' '"), QStringLiteral("coalesce(complemento, '')")},
                             QStringLiteral("imovelendereco"))
           + QStringLiteral(" from imovel_indisponibilidades inner join imovels"
                            " on imovel_indisponibilidades.imovel_id = imovels.id");
}

// The rentals, sales and reservations of a property, with the tenant's, buyer's or lead's name.
QString Historico(DatabaseKind tipo)
{
    // The four SELECTs are matched by position and take their column names from the first, so a
    // column added to one must be added at the same place in all. A reservation has no contract
    // number, so its id fills both contratonumero and chave. Since chave comes from three tables,
    // it identifies a record only together with tabela: 15 under RESERVA is another record than 15
    // under VENDA. A contract with two tenants gives two rows, and a reservation naming both a
    // lead and a tenant appears once for each. The single declared parameter serves the four uses
    // of :imovel_id.
    return QStringLiteral(
               "SELECT locacao_inquilinos.inquilinocomprador_id, locacaos.contratonumero, locacaos.valorlocacao,"
               " locacaos.datacontrato, locacaos.datacontratofinal, %1 AS tabela, locacaos.id AS chave, locacaos.status,"
               " locacaos.datarescisao, inquilinocompradors.nomerazao FROM locacaos"
               " INNER JOIN locacao_inquilinos ON locacao_inquilinos.locacao_id = locacaos.id"
               " INNER JOIN inquilinocompradors ON inquilinocompradors.id = locacao_inquilinos.inquilinocomprador_id"
               " WHERE imovel_id = :imovel_id UNION "
               "SELECT venda_compradors.inquilinocomprador_id, vendas.contratonumero, vendas.valorvenda, vendas.datacontrato,"
               " vendas.datacontratofinal, %2, vendas.id, vendas.status, vendas.datarescisao, inquilinocompradors.nomerazao"
               " FROM vendas INNER JOIN venda_compradors ON venda_compradors.venda_id = vendas.id"
               " INNER JOIN inquilinocompradors ON inquilinocompradors.id = venda_compradors.inquilinocomprador_id"
               " WHERE imovel_id = :imovel_id UNION "
               "SELECT NULL, reservas.id, reservas.valorproposto, reservas.datareserva, reservas.datavalidade, %3,"
               " reservas.id, reservas.status, NULL, precadastros.nomerazao FROM reservas"
               " INNER JOIN precadastros ON precadastros.id = reservas.precadastro_id"
               " WHERE imovel_id = :imovel_id AND reservas.precadastro_id IS NOT NULL UNION "
               "SELECT reservas.inquilinocomprador_id, reservas.id, reservas.valorproposto, reservas.datareserva,"
               " reservas.datavalidade, %3, reservas.id, reservas.status, NULL, inquilinocompradors.nomerazao FROM reservas"
               " INNER JOIN inquilinocompradors ON inquilinocompradors.id = reservas.inquilinocomprador_id"
               " WHERE imovel_id = :imovel_id AND reservas.inquilinocomprador_id IS NOT NULL")
        .arg(CatalogoSql::Texto(tipo, "LOCACAO", 7), CatalogoSql::Texto(tipo, "VENDA", 7), CatalogoSql::Texto(tipo, "RESERVA", 7));
}


} // namespace

// The properties and their owners' shares, features, media, advertisements, visits, brokers,
// unavailable periods, history and featured slots, with their subtypes and developments.
CatalogoProviders CatalogoTDMCImoveis()
{
    // The three texts given to statements are update, insert and delete, in that order, and their
    // :names are columns of the SELECT; that is why the owners' shares return their id as
    // imovel_partilha_id. Such a SELECT may show joined columns, like the owner's name or the
    // outlet's, which the statements leave out, so editing them stores nothing. An entry with no
    // writes, such as dspImovelHistorico or dspImovelIndicadores, names no table to change.
    // dspImovelVisita is filtered by the note, not the property; dspImovelVisitaHistorico goes the
    // other way, from a property through its visits to the notes and leads.
    return {
        P::named("dspImovel")
            .select("SELECT * FROM imovels")
            .fields({F::named("id").inKey(), F::named("valorlocacaom2").decimal(20, 2), F::named("valorvendam2").decimal(20, 2)})
            .writes("imovels")
            .keyOnly()
            .orderBy("endereco, numero, complemento")
            // A new property left without a code takes the next one from the database's sequence.
            // The database declares no foreign keys: a property a contract, a reservation or a
            // payable names stays, and the property's own rows go with it.
            .referencedBy({{"FKIMOVEL_LOCACAOS", "locacaos", "imovel_id"},
                           {"FKIMOVEL_VENDAS", "vendas", "imovel_id"},
                           {"FKIMOVEL_RESERVAS", "reservas", "imovel_id"},
                           {"FKIMOVEL_CONTAPAGARS", "contapagars", "imovel_id"}})
            .owns({{"imovel_partilhas", "imovel_id"},
                   {"imovel_comissaos", "imovel_id"},
                   {"imovel_caracteristicas", "imovel_id"},
                   {"imovel_multimidias", "imovel_id"},
                   {"imovel_anuncios", "imovel_id"},
                   {"imovel_visitas", "imovel_id"},
                   {"imovel_indisponibilidades", "imovel_id"}}),
        P::named("MdspImovelProprietario")
            .select("SELECT imovel_partilhas.id AS imovel_partilha_id, imovel_partilhas.proprietario_id,"
                    " imovel_partilhas.imovel_id, usuario_id, porcentagem, nomerazao, codigo, tfj, apelidofantasia, cpfcnpj,"
                    " rgie, inscmunicipal, inativo, sexo, datanascimento, naturalidade, nacionalidade, profissao, estadocivil,"
                    " tipotelefone1, telefone1, tipotelefone2, telefone2, tipotelefone3, telefone3, email1, email2, recado,"
                    " conjugenome, conjugecpf, conjugerg, conjugedatanasc, conjugenaturalidade, conjugenacionalidade,"
                    " regimebens, certidaocasamento, endereco, numero, complemento, bairro, cep, cidade, uf, taxavenda,"
                    " taxalocacao, repasse, taxa1aluguel, confidencial, taxaadministracao, taxaadministracaovalor"
                    " FROM imovel_partilhas INNER JOIN proprietarios ON proprietarios.id = imovel_partilhas.proprietario_id"
                    " WHERE imovel_partilhas.imovel_id = :imovel_id")
            .fields(F::optional({"imovel_partilha_id", "nomerazao", "porcentagem"})
                    + QList<F>{F::named("taxaadministracaovalor").decimal(18, 2)})
            .writes("imovel_partilhas")
            .orderBy("imovel_partilhas.id ASC")
            .parameters({"imovel_id"})
            .statements("UPDATE imovel_partilhas SET imovel_id = :imovel_id, proprietario_id = :proprietario_id,"
                        " porcentagem = :porcentagem, taxaadministracao = :taxaadministracao WHERE id = :imovel_partilha_id",
                        "INSERT INTO imovel_partilhas (imovel_id, proprietario_id, porcentagem, taxaadministracao)"
                        " VALUES (:imovel_id, :proprietario_id, :porcentagem, :taxaadministracao)",
                        "DELETE FROM imovel_partilhas WHERE id = :imovel_partilha_id"),
        // The form empties the list and inserts it again: the delete takes every feature of the
        // property (a second delete of the same property finds nothing and succeeds); a change
        // addresses the one feature it shows.
        P::named("MdspImovelCaracteristicaDet").select(&CaracteristicasDoImovel)
            .fields(F::optional({"ID", "ID_1"}))
            .writes("imovel_caracteristicas")
            .options(AllowCommandText | RetainServerOrder)
            .parameters({"imovel_id"})
            .statements("UPDATE imovel_caracteristicas SET imovel_id = :imovel_id,"
                        " imovel_caracteristica_opcao_id = :imovel_caracteristica_opcao_id, descricao = :descricao"
                        " WHERE id = :id",
                        "INSERT INTO imovel_caracteristicas (imovel_id, imovel_caracteristica_opcao_id, descricao)"
                        " VALUES (:imovel_id, :imovel_caracteristica_opcao_id, :descricao)",
                        "DELETE FROM imovel_caracteristicas WHERE imovel_id = :imovel_id"),
        P::named("dspImovelCaracteristica")
            .select("SELECT * FROM imovel_caracteristica_opcaos")
            .fields({F::named("id").inKey().required(false)})
            .writes("imovel_caracteristica_opcaos")
            .keyOnly()
            .referencedBy({{"FK1IMOVEL_CARACTERISTICAS", "imovel_caracteristicas", "imovel_caracteristica_opcao_id"}}),
        P::named("dspImovelDestaques").select(&Destaques)
            .fields({F::named("ID").inKey().required(false), F::named("CODIGO").required(false),
                     F::named("ENDERECO").sized(124).computed()})
            .writes("imovels")
            .keyOnly()
            .orderBy("destaque"),
        P::named("dspImovelAnuncio")
            .select("SELECT imovel_anuncios.id, imovel_anuncios.imovel_id, imovel_anuncios.veiculocomunicacao_id, rede_id,"
                    " valor, descricao, titulo, data, imovel_anuncios.tipo,"
                    " veiculocomunicacaos.nome AS veiculocomunicacao_nome FROM imovel_anuncios"
                    " LEFT JOIN veiculocomunicacaos ON veiculocomunicacaos.id = imovel_anuncios.veiculocomunicacao_id"
                    " WHERE imovel_id = :imovel_id")
            .fields({F::named("id").inKey().required(false), F::named("valor").decimal(20, 2)})
            .writes("imovel_anuncios")
            .keyOnly()
            .orderBy("data")
            .parameters({"imovel_id"})
            .statements("UPDATE imovel_anuncios SET imovel_id = :imovel_id, veiculocomunicacao_id = :veiculocomunicacao_id,"
                        " rede_id = :rede_id, valor = :valor, titulo = :titulo, descricao = :descricao, tipo = :tipo,"
                        " data = :data WHERE id = :id",
                        "INSERT INTO imovel_anuncios (id, imovel_id, veiculocomunicacao_id, rede_id, valor, titulo, descricao,"
                        " tipo, data) VALUES (:id, :imovel_id, :veiculocomunicacao_id, :rede_id, :valor, :titulo,"
                        " :descricao, :tipo, :data)",
                        "DELETE FROM imovel_anuncios WHERE id = :id"),
        P::named("dspImovelHistorico").select(&Historico)
            .fields(F::optional({"CHAVE", "NOMERAZAO"}) + QList<F>{F::named("STATUS").sized(10), F::named("TABELA").required()})
            .parameters({"imovel_id"}),
        P::named("dspImovelVisita")
            .select("SELECT * FROM imovel_visitas WHERE anotacao_id = :anotacao_id")
            .fields({F::named("id").inKey().required(false)})
            .writes("imovel_visitas")
            .keyOnly()
            .parameters({"anotacao_id"}),
        P::named("dspImovelVisitaHistorico")
            .select("SELECT precadastros.id AS precadastro_id, precadastros.codigo, precadastros.nomerazao, anotacaos.data,"
                    " anotacaos.assunto, corretors.nomerazao AS corretor FROM imovel_visitas iv"
                    " INNER JOIN anotacaos ON anotacaos.id = iv.anotacao_id"
                    " INNER JOIN precadastros ON precadastros.id = anotacaos.precadastro_id"
                    " LEFT JOIN corretors ON corretors.id = anotacaos.corretor_id WHERE iv.imovel_id = :imovel_id")
            .fields(F::optional({"NOMERAZAO"}))
            .keyOnly()
            .parameters({"imovel_id"}),
        P::named("dspImovelMultimidia")
            .select("SELECT * FROM imovel_multimidias WHERE imovel_id = :imovel_id")
            // The key locates the row whose media the client asks for when it shows them.
            .fields({F::named("id").inKey().required(false)})
            .writes("imovel_multimidias")
            .options(AllowCommandText | FetchBlobsOnDemand)
            .orderBy("categoria, posicao")
            .parameters({"imovel_id"}),
        P::named("dspImovelComissaos")
            .select("SELECT imovel_comissaos.id, imovel_comissaos.imovel_id, imovel_comissaos.corretor_id,"
                    " imovel_comissaos.colaboradortipo, corretors.nomerazao, corretors.telefone1, corretors.telefone2,"
                    " corretors.telefone3, corretors.email1, corretors.email2 FROM imovel_comissaos"
                    " LEFT JOIN corretors ON corretors.id = imovel_comissaos.corretor_id"
                    " WHERE imovel_id = :imovel_id")
            .fields({F::named("id").inKey().required(false)})
            .writes("imovel_comissaos")
            .keyOnly()
            .orderBy("colaboradortipo, imovel_comissaos.id")
            .parameters({"imovel_id"}),
        // The notes and media marks of the record the property form shows: they travel in the
        // request that brings its owners and brokers.
        P::named("dspImovelIndicadores")
            // Whether there are any, not how many: a property's 40 photos are not walked to light an icon.
            .select("SELECT imovels.id,"
                    " CASE WHEN EXISTS (SELECT 1 FROM anotacaos WHERE anotacaos.imovel_id = imovels.id) THEN 1 ELSE 0 END AS anotacoes,"
                    " CASE WHEN EXISTS (SELECT 1 FROM imovel_multimidias WHERE imovel_multimidias.imovel_id = imovels.id) THEN 1 ELSE 0 END"
                    " AS multimidias FROM imovels WHERE imovels.id = :imovel_id")
            .parameters({"imovel_id"}),
        P::named("dspImovelIndisponibilidade").select(&Indisponibilidades)
            .fields({F::named("ID").inKey().required(false), F::named("IMOVELENDERECO").sized(137)})
            .writes("imovel_indisponibilidades")
            .keyOnly()
            .orderBy("codigo, datainicio"),
        P::named("dspImovelTipoSubtipo")
            .select("SELECT id, subtipo, tipo FROM imovel_subtipos WHERE tipo = :tipo")
            .fields({F::named("ID").inKey().required(false)})
            .writes("imovel_subtipos")
            .parameters({"tipo"}),
        P::named("dspSubTipo")
            .select("SELECT id, subtipo, tipo FROM imovel_subtipos")
            .fields({F::named("ID").inKey().required(false)})
            .writes("imovel_subtipos")
            .keyOnly()
            .orderBy("tipo")
            .referencedBy({{"fk2imovels", "imovels", "imovel_subtipo_id"}}),
        // Updated by every value as read: a development another user changed meanwhile is refused.
        P::named("dspEmpreendimento")
            .select("SELECT * FROM empreendimentos")
            .fields({F::named("id").inKey().required(false)})
            .writes("empreendimentos")
            .orderBy("nome")
            .referencedBy({{"FK3IMOVELS", "imovels", "empreendimento_id"}, {"FK7ANOTACAOS", "anotacaos", "empreendimento_id"}}),
        P::named("dspGoogleEarth")
            .select("SELECT id, localidade, latitude, longitude, altitude FROM googlemapas")
            .fields({F::named("ID").inKey().required(false)})
            .writes("googlemapas")
            .keyOnly()
            .orderBy("localidade"),
    };
}
