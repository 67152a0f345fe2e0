/*
 * Declares the lookup providers, most of them a fixed SELECT with the table they write and a sort
 * order. Two SELECTs join texts in a way that depends on the database, so these providers are
 * given a function taking the DatabaseKind instead of a finished text. CatalogoTDMOListas only
 * returns declarations, which CatalogoTDMO merges once with the other lists. Where a lookup shows
 * columns that its table does not have, such as a bank's name, its provider carries its own
 * update, insert and delete statements.
 */
#include "server/core/DMDO.h"
#include "server/core/TransacaoExecutar.h"

namespace {

// The owner's shares of every property with the full address, one line per share.
QString LookupImovel(DatabaseKind tipo)
{
    // The address is built in a subselect on imovels, where the bare column names refer to that
    // one table, while the outer query knows the same property as i. Type Rua, street Sol, number
    // 10 and no complement give "Rua Sol, 10 ", with a space left at the end. The coalesce is
    // there because a NULL part makes a whole SQL concatenation NULL. The INNER JOIN starts from
    // the shares, so a property with two owners comes twice, each time with that owner's
    // porcentagem, and one without shares does not come at all.
    return QStringLiteral("SELECT imovel_partilhas.id AS imovel_partilhas_id , imovel_partilhas.proprietario_id AS"
                          " proprietario_id , i.id AS imovel_id , (SELECT ")
           + ConcatenacaoSql(tipo,
                             {QStringLiteral("tipoendereco"), QStringLiteral("' '"), QStringLiteral("endereco"),
                              QStringLiteral("', '"), QStringLiteral("numero"), QStringLiteral("' '"),
                              QStringLiteral("coalesce(complemento, '') ")},
                             QStringLiteral("endereco"))
           + QStringLiteral(" FROM imovels WHERE id = i.id) AS enderecocompleto , codigo, tipoendereco, endereco, numero,"
                            " complemento, bairro, cidade, uf, cep, imovel_subtipo_id, status, descricao,  porcentagem "
                            "FROM imovel_partilhas INNER JOIN imovels i ON imovel_partilhas.imovel_id = i.id");
}

// Owners' bank accounts with the bank's name and agency and account in one text.
QString LookupProprietarioContaBancaria(DatabaseKind tipo)
{
    // MySQL by default reads || as a logical OR, hence CONCAT there and || for the other kinds.
    // The results differ in spacing: agency 12 and account 34 give "12  /  34" on MySQL, with two
    // spaces on each side of the slash, but "12 / 34" elsewhere, so code that splits or compares
    // this text has to allow for both. If either agencia or conta is NULL, the joined text is NULL
    // as well.
    const QString agenciaConta = tipo == DatabaseKind::MySQL ? QStringLiteral("CONCAT(agencia, '  /  ',  conta) AS agenciaconta")
                                                             : QStringLiteral("(agencia || ' / ' || conta) AS agenciaconta");
    // The agency and account expression goes in at %1, the text's only marker. The LEFT JOIN keeps
    // accounts without a matching bank, with banconome NULL. banconome and agenciaconta are no
    // columns of proprietario_contabancarias, which is why the provider's write statements name
    // just the seven real columns besides id. The id is qualified here because bancos has one too.
    return QStringLiteral("SELECT proprietario_contabancarias.id, proprietario_id, banco_id, agencia, conta, favorecidonome,"
                          " bancos.nome AS banconome, favorecidocnpjcpf, %1, observacao FROM proprietario_contabancarias"
                          " LEFT JOIN bancos ON bancos.id = proprietario_contabancarias.banco_id")
        .arg(agenciaConta);
}

} // namespace

// The lookups the client's forms open to show names for keys.
CatalogoProviders CatalogoTDMOListas()
{
    using F = ProviderField;
    using P = ProviderDeclaration;
    // Lookups that look alike differ in their rows. dspLookupLocacao keeps one tenant per rental:
    // with tenant rows 11 and 14 for the same contract, MIN picks 11 and row 14 is dropped.
    // dspLookupVenda has no such condition, so a sale with two buyers gives two rows, told apart
    // by vendacomprador_id. dspLookupCorretor offers active brokers only; dspLookupTodosCorretores
    // has the same columns without that condition, so a record pointing to an inactive broker
    // finds its name only there. dspLookupParcelamentoVenda is likewise the part of parcelamentos
    // meant for sales.
    return {
        // The person lookups take no command text: the server masks what a user may not consult.
        P::named("dspLookupInquilinoComprador")
            .select("SELECT id, codigo, nomerazao, apelidofantasia, tfj, cpfcnpj, rgie, inativo, endereco, numero, complemento,"
                    " bairro, cep, cidade, uf, tipotelefone1, telefone1, tipotelefone2, telefone2, tipotelefone3, telefone3,"
                    " email1, email2 FROM inquilinocompradors")
            .writes("inquilinocompradors")
            .options(0)
            .orderBy("NOMERAZAO ASC"),
        // One line per rental: its first tenant (the smallest tenant row of the contract).
        P::named("dspLookupLocacao")
            .select("SELECT locacao_inquilinos.locacao_id, locacao_inquilinos.inquilinocomprador_id,"
                    " inquilinocompradors.nomerazao, inquilinocompradors.cpfcnpj, inquilinocompradors.codigo"
                    " FROM locacao_inquilinos"
                    " INNER JOIN inquilinocompradors ON inquilinocompradors.id = locacao_inquilinos.inquilinocomprador_id"
                    " WHERE locacao_inquilinos.id = (SELECT MIN(primeiro.id) FROM locacao_inquilinos primeiro"
                    " WHERE primeiro.locacao_id = locacao_inquilinos.locacao_id)")
            .fields({F::named("INQUILINOCOMPRADOR_ID").required()}),
        P::named("dspLookupVenda")
            .select("SELECT venda_compradors.venda_id, venda_compradors.id AS vendacomprador_id, inquilinocompradors.nomerazao,"
                    " inquilinocompradors.cpfcnpj FROM venda_compradors"
                    " INNER JOIN inquilinocompradors ON inquilinocompradors.id = venda_compradors.inquilinocomprador_id"),
        P::named("dspLookupIndiceReajusteDet")
            .select("SELECT id, indicereajuste_id, ano, janeiro, fevereiro, marco, abril, maio, junho, julho, agosto,"
                    " setembro, outubro, novembro, dezembro FROM indicereajuste_taxas"
                    " WHERE indicereajuste_id = :indicereajuste_id")
            .writes("indicereajuste_taxas")
            .orderBy("ano ASC")
            .parameters({"indicereajuste_id"}),
        P::named("dspLookupImovel").select(&LookupImovel)
            .fields(F::optional({"IMOVEL_SUBTIPO_ID", "CODIGO", "TIPOENDERECO", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF",
                                 "PORCENTAGEM"})),
        P::named("dspLookupOutros").select("SELECT id, nomerazao, telefone1 FROM outros").writes("outros").options(0).orderBy("nomerazao ASC"),
        P::named("dspLookupParametrizacao").select("SELECT * FROM parametrizacaos").writes("parametrizacaos"),
        P::named("dspLookupSubtipo").select("SELECT id, subtipo, tipo FROM imovel_subtipos").writes("imovel_subtipos"),
        P::named("dspLookupProprietario")
            .select("SELECT id, nomerazao, cpfcnpj, codigo, tfj, rgie, endereco, numero, complemento, bairro, cidade, uf,"
                    " telefone1, telefone2, telefone3, tipotelefone1, tipotelefone2, tipotelefone3, email1, email2"
                    " FROM proprietarios")
            .writes("proprietarios")
            .options(0)
            .orderBy("nomerazao ASC"),
        P::named("dspLookupContaCorrente").select("SELECT id, conta, agencia, saldo FROM contacorrentes").writes("contacorrentes"),
        P::named("dspLookupParcelamentoVenda")
            .select("SELECT id, indicereajuste_id, descricao, fixarvencto, numeroparcela, intervalo, carencia, vendareajusteapos,"
                    " vendabasecalculotaxa, vendataxajuros, parcelamentoparavenda, observacao FROM parcelamentos"
                    " WHERE parcelamentoparavenda = 'Sim'")
            .writes("parcelamentos")
            .orderBy("descricao"),
        P::named("dspLookupIndiceReajuste")
            .select("SELECT id, nome, nomeabreviado, institutopublicador, diapublicacao FROM indicereajustes")
            .writes("indicereajustes"),
        P::named("dspLookupCorretor")
            .select("SELECT id, codigo, nomerazao, comissaolocacao, comissaovenda, comissaocaptacao, comissaoindicacao"
                    " FROM corretors WHERE inativo = 'Não'")
            .fields({F::named("NOMERAZAO").required(false)})
            .writes("corretors")
            .orderBy("nomerazao ASC"),
        P::named("dspLookupParcelamento").select("SELECT id, descricao FROM parcelamentos").writes("parcelamentos"),
        P::named("dspLookupDepartamento").select("SELECT id, descricao FROM departamentos").writes("departamentos").orderBy("descricao"),
        P::named("dspLookupPlanoConta").select("SELECT id, descricao FROM planocontas").writes("planocontas").orderBy("descricao"),
        P::named("dspLookupFiadorAvalista")
            .select("SELECT id, nomerazao FROM fiadoravalistas")
            .writes("fiadoravalistas")
            .options(0)
            .orderBy("nomerazao ASC"),
        P::named("dspLookupProprietarioContaBancaria").select(&LookupProprietarioContaBancaria)
            .fields({F::named("ID").inKey().required(false), F::named("agenciaconta").sized(50)})
            .writes("proprietario_contabancarias")
            .keyOnly()
            .statements("UPDATE proprietario_contabancarias SET proprietario_id = :proprietario_id, banco_id = :banco_id,"
                        " agencia = :agencia, conta = :conta, favorecidonome = :favorecidonome,"
                        " favorecidocnpjcpf = :favorecidocnpjcpf, observacao = :observacao WHERE id = :id",
                        "INSERT INTO proprietario_contabancarias (proprietario_id, banco_id, agencia, conta, favorecidonome,"
                        " favorecidocnpjcpf, observacao) VALUES (:proprietario_id, :banco_id, :agencia, :conta,"
                        " :favorecidonome, :favorecidocnpjcpf, :observacao)",
                        "DELETE FROM proprietario_contabancarias WHERE id = :id"),
        P::named("dspLookupBoletoConfiguracao")
            .select("SELECT id, apelido FROM boleto_configuracaos")
            .fields({F::named("ID").inKey().required(false), F::named("APELIDO").sized(30)})
            .writes("boleto_configuracaos")
            .orderBy("apelido"),
        P::named("dspLookupTodosCorretores")
            .select("SELECT id, codigo, nomerazao, comissaolocacao, comissaovenda, comissaocaptacao, comissaoindicacao"
                    " FROM corretors")
            .fields({F::named("NOMERAZAO").required(false)})
            .writes("corretors")
            .orderBy("nomerazao ASC"),
    };
}
