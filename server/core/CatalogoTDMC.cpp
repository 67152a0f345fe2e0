#include "server/core/DMDC.h"

const CatalogoProviders &CatalogoTDMC()
{
    using F = ProviderField;
    using P = ProviderDeclaration;
    static const CatalogoProviders catalogo{
        P::named("dspOutros")
            .select("SELECT * FROM outros")
            .fields({F::named("id").inKey()})
            .writes("outros")
            .keyOnly()
            .orderBy("nomerazao ASC"),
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
            .fields({F::named("ID").inKey()})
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
    };
    return catalogo;
}
