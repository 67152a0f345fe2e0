#include "server/core/DMDC.h"

const CatalogoProviders &CatalogoTDMC()
{
    using F = ProviderField;
    static const CatalogoProviders catalogo{
        {Provider::Definition{
         QStringLiteral("dspOutros"),
         QStringLiteral("SELECT * FROM outros ORDER BY nomerazao ASC"),
         {},
         {F::key("id", FieldType::Integer),
          F::column("nomerazao", FieldType::String, 50).required(),
          F::column("codigo", FieldType::Integer),
          F::column("apelidofantasia", FieldType::String, 50),
          F::column("rgie", FieldType::String, 50),
          F::column("inscmunicipal", FieldType::String, 50),
          F::column("cpfcnpj", FieldType::String, 50),
          F::column("datanascimento", FieldType::Date),
          F::column("naturalidade", FieldType::String, 50),
          F::column("nacionalidade", FieldType::String, 50),
          F::column("profissao", FieldType::String, 50),
          F::column("tipotelefone1", FieldType::String, 30),
          F::column("telefone1", FieldType::String, 50),
          F::column("tipotelefone2", FieldType::String, 30),
          F::column("telefone2", FieldType::String, 50),
          F::column("tipotelefone3", FieldType::String, 30),
          F::column("telefone3", FieldType::String, 50),
          F::column("email1", FieldType::String, 50),
          F::column("email2", FieldType::String, 3000),
          F::column("recado", FieldType::String, 50),
          F::column("endereco", FieldType::String, 50),
          F::column("numero", FieldType::String, 20),
          F::column("complemento", FieldType::String, 50),
          F::column("bairro", FieldType::String, 50),
          F::column("cep", FieldType::String, 9),
          F::column("cidade", FieldType::String, 50),
          F::column("uf", FieldType::String, 40),
          F::column("tfj", FieldType::String, 1),
          F::column("inativo", FieldType::String, 3),
          F::column("sexo", FieldType::String, 1),
          F::column("tfc", FieldType::String, 10),
          F::column("agenciacorrente", FieldType::String, 15),
          F::column("contacorrente", FieldType::String, 30),
          F::column("codbancocorrente", FieldType::Integer),
          F::column("bancocorrente", FieldType::String, 30),
          F::column("agenciapoupanca", FieldType::String, 15),
          F::column("contapoupanca", FieldType::String, 30),
          F::column("codbancopoupanca", FieldType::Integer),
          F::column("bancopoupanca", FieldType::String, 30)},
         QStringLiteral("outros"),
         UpdateMode::KeyOnly,
         AllowCommandText}},
        // The owner's bank accounts with the bank's name: written through statements of its own.
        {Provider::Definition{
         QStringLiteral("dspProprietarioContaBancaria"),
         QStringLiteral("SELECT proprietario_contabancarias.id, proprietario_contabancarias.proprietario_id,"
                        " proprietario_contabancarias.banco_id, proprietario_contabancarias.tipo,"
                        " proprietario_contabancarias.agencia, proprietario_contabancarias.conta,"
                        " proprietario_contabancarias.favorecidonome, bancos.nome AS banconome,"
                        " proprietario_contabancarias.favorecidocnpjcpf, proprietario_contabancarias.observacao"
                        " FROM proprietario_contabancarias"
                        " LEFT JOIN bancos ON bancos.id = proprietario_contabancarias.banco_id"
                        " WHERE proprietario_id = :proprietario_id"),
         {},
         {F::key("ID", FieldType::Integer), F::column("PROPRIETARIO_ID", FieldType::Integer),
          F::column("BANCO_ID", FieldType::Integer), F::column("TIPO", FieldType::String, 20),
          F::column("AGENCIA", FieldType::String, 15), F::column("CONTA", FieldType::String, 30),
          F::column("FAVORECIDONOME", FieldType::String, 50), F::derived("BANCONOME", FieldType::String, 30),
          F::column("FAVORECIDOCNPJCPF", FieldType::String, 50), F::column("OBSERVACAO", FieldType::String, 3000)},
         QStringLiteral("proprietario_contabancarias"),
         UpdateMode::KeyOnly,
         AllowCommandText},
         TMelroDataSetProvider::Statements{
         QStringLiteral("UPDATE proprietario_contabancarias SET proprietario_id = :proprietario_id, tipo = :tipo,"
                        " banco_id = :banco_id, agencia = :agencia, conta = :conta,"
                        " favorecidonome = :favorecidonome, favorecidocnpjcpf = :favorecidocnpjcpf,"
                        " observacao = :observacao WHERE id = :id"),
         QStringLiteral("INSERT INTO proprietario_contabancarias (proprietario_id, banco_id, tipo, agencia, conta,"
                        " favorecidonome, favorecidocnpjcpf, observacao) VALUES (:proprietario_id, :banco_id,"
                        " :tipo, :agencia, :conta, :favorecidonome, :favorecidocnpjcpf, :observacao)"),
         QStringLiteral("DELETE FROM proprietario_contabancarias WHERE id = :id")}},
    };
    return catalogo;
}
