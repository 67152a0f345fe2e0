/*
 * Supplies the SQL statement builders of three client data modules as lists: each entry pairs two
 * names with a function that fills a TMelroSqlConstrutor. Building a list runs no SQL and fills
 * nothing; the work happens when an entry's function is called with a constructor. That function
 * passes the select list, the FROM and the conditions through item and the sort through ordem. A
 * text that suits both dialects is given once, otherwise the Firebird part comes first and the
 * MySQL part second. Conditions are written without the word WHERE, so that they stay apart from
 * the text when forms clear or add them.
 */
#include "client/shell/ConstrutoresSql.h"

#include "client/shell/ConstrutoresSqlItens.h"

using namespace ConstrutorSql;

QList<ModuloDados::Construtor> ConstrutoresDM()
{
    return {
        // The usage log with the login of each row's user.
        {QStringLiteral("mscUsuarioLog"), QStringLiteral("cdsUsuarioLog"),
         [](TMelroSqlConstrutor &c) {
             // Both tables have an id, hence the prefix on usuario_logs.id; an unprefixed column
             // here must exist in only one of the two tables, or the database rejects the name as
             // ambiguous. The inner join leaves out log rows whose user row is gone.
             item(c, {linhas({"SELECT usuario_logs.id, usuario_logs.usuario_id, ocorrencia, registro, tela", ", datahora, login"}),
                      linhas({"FROM usuario_logs INNER JOIN usuarios", "ON usuario_logs.usuario_id = usuarios.id"}),
                      {}});
             ordem(c, linhas({"ORDER BY login, datahora, tela"}));
         }},
    };
}

QList<ModuloDados::Construtor> ConstrutoresDMC()
{
    return {
        // The media of one property. Both dialects read every column: the provider sends the pictures
        // only when a row's are shown, and it refuses a text that leaves one of its columns out.
        {QStringLiteral("mscImovelMultimidia"), QStringLiteral("cdsImovelMultimidia"),
         [](TMelroSqlConstrutor &c) {
             // :imovel_id has to be bound before opening. A null value gives no rows, because a
             // comparison with null is not true.
             item(c, {linhas({"SELECT *"}), linhas({"FROM imovel_multimidias"}), linhas({"imovel_id = :imovel_id"})});
             ordem(c, linhas({"ORDER BY categoria, posicao"}));
         }},
        // The notes with their recipients. The status is the note's (a recipient row has one too).
        {QStringLiteral("mscAnotacao"), QStringLiteral("cdsAnotacao"),
         [](TMelroSqlConstrutor &c) {
             // The left join returns one row per recipient: a note sent to three users comes three
             // times with the same id, and a note sent to nobody comes once with usuariopara_id
             // null. So id does not identify a row here. Use the aliases usuariode_id and
             // usuariopara_id to tell writer and recipient apart, since both tables call the
             // column usuario_id.
             item(c, {linhas({"SELECT anotacaos.id, precadastro_id, inquilinocomprador_id, proprietario_id",
                              ", corretor_id, fiadoravalista_id, outro_id, imovel_id, contapagar_id",
                              ", contareceber_id, data, descricao, locacao_id, venda_id, anotacaos.usuario_id",
                              ", contacorrente_lancamento_id, contacorrente_id, anotacaos.status, assunto, dataemitiraviso",
                              ", ocorrencia, lido, anotacaos.usuario_id AS usuariode_id",
                              ", anotacao_enviados.usuario_id AS usuariopara_id, anotacao_enviados.usuario_id",
                              ", empreendimento_id, parcela, privado"}),
                      linhas({"FROM anotacaos LEFT JOIN anotacao_enviados", "ON anotacaos.id = anotacao_enviados.anotacao_id"}),
                      {}});
             ordem(c, linhas({"ORDER BY dataemitiraviso DESC"}));
         }},
        // All owners by name; the main window adds the user's access conditions.
        {QStringLiteral("mscProprietario"), QStringLiteral("cdsProprietario"),
         [](TMelroSqlConstrutor &c) {
             item(c, {linhas({"SELECT *"}), linhas({"FROM proprietarios"}), {}});
             ordem(c, linhas({"ORDER BY nomerazao asc"}));
         }},
        // The chart of accounts with code and description joined by a dash.
        {QStringLiteral("mscPlanoConta"), QStringLiteral("cdsPlanoConta"),
         [](TMelroSqlConstrutor &c) {
             // Two texts are needed because MySQL by default reads || as a logical OR. Code 1.02
             // with description Aluguel gives '1.02 - Aluguel' in both; if either is null, the
             // joined text is null too.
             item(c,
                  {linhas({"SELECT id, planoconta_id, icone, codigo||' - '||descricao as codigodescricao,", "codigo, descricao"}),
                   linhas({"FROM planocontas"}),
                   {}},
                  {linhas({"SELECT id, planoconta_id, icone, CONCAT(codigo, ' - ', descricao) AS codigodescricao,",
                           "codigo, descricao"}),
                   linhas({"FROM planocontas"}),
                   {}});
             ordem(c, linhas({"ORDER BY codigo"}));
         }},
        // The featured properties by their position.
        {QStringLiteral("mscImovelDestaques"), QStringLiteral("cdsImovelDestaques"),
         [](TMelroSqlConstrutor &c) {
             // COALESCE keeps a missing number or complement from turning the whole address into
             // null: Rua, Flores, 10 and no complement give 'Rua Flores 10 ', with a blank at the
             // end. The condition destaque > 0 leaves out properties with 0 and with null.
             item(c,
                  {linhas({"SELECT id, codigo, destaque,",
                           "tipoendereco||' '||endereco||' '||COALESCE(numero, '')||' '||COALESCE(complemento, '') as endereco"}),
                   linhas({"FROM imovels"}),
                   linhas({"destaque > 0"})},
                  {linhas({"SELECT id, codigo, destaque,",
                           "CONCAT(tipoendereco, ' ', endereco, ' ', COALESCE(numero, ''), ' ', COALESCE(complemento, '')) AS endereco"}),
                   linhas({"FROM imovels"}),
                   linhas({"destaque > 0"})});
             ordem(c, linhas({"ORDER BY destaque"}));
         }},
        // The unavailability periods with the property's code and address.
        {QStringLiteral("sqcImovelIndisponibilidade"), QStringLiteral("cdsImovelIndisponibilidade"),
         [](TMelroSqlConstrutor &c) {
             // The head is the same for both dialects; only the address column appended to it
             // differs. That piece therefore starts with its own comma.
             const QStringList inicio = linhas({"select  imovel_indisponibilidades.id", ",imovel_id", ",datainicio", ",datafim", ",observacoes"});
             const QStringList from =
                 linhas({"from imovel_indisponibilidades inner join imovels", "on imovel_indisponibilidades.imovel_id = imovels.id"});
             item(c,
                  {inicio + linhas({", (codigo||' - '||tipoendereco||' '||endereco||' '||numero||' '||coalesce(complemento, '')) "
                                    "as imovelendereco"}),
                   from,
                   {}},
                  {inicio + linhas({", CONCAT(codigo, ' - ', tipoendereco, ' ', endereco, ' ', numero, ' ', COALESCE(complemento, '')) "
                                    "AS imovelendereco"}),
                   from,
                   {}});
             // The sort uses the property's codigo, which is selected only as part of the joined
             // text. Periods of one property stand together, earliest start first.
             ordem(c, linhas({"ORDER BY codigo, datainicio"}));
         }},
    };
}

QList<ModuloDados::Construtor> ConstrutoresDMR()
{
    return {
        // The sale receivables' instalments with their total (a charge never written counts 0) and the
        // buyer, for promissory notes.
        {QStringLiteral("mscGerarNotaPromissoria"), QStringLiteral("cdsGerarNotaPromissoria"),
         [](TMelroSqlConstrutor &c) {
             // Each term is wrapped because one null would make the whole sum null: 1000 + null +
             // 20 + null + 5 + null gives 1025. The inner join to vendas keeps only receivables
             // that belong to a sale, and no condition limits them to one sale.
             item(c, {linhas({"SELECT contareceber_parcelas.id AS contareceber_parcela_id",
                              ", contareceber_parcelas.contareceber_id, vendas.id AS venda_id",
                              ", vencimento, (COALESCE(valorparcela, 0) + COALESCE(diferenca, 0) + COALESCE(contareceber_parcelas.multa, 0) +",
                              "COALESCE(contareceber_parcelas.juros, 0) + COALESCE(atualizacaomonetaria, 0) + COALESCE(despesaoutra, 0))",
                              "AS valortotal",
                              ", documentoparcela, parcela, despesaoutradescricao, tiporeceita, nomerazao"}),
                      linhas({"FROM contarecebers INNER JOIN vendas", "ON vendas.id = contarecebers.venda_id",
                              "INNER JOIN contareceber_parcelas", "ON contarecebers.id = contareceber_parcelas.contareceber_id",
                              "INNER JOIN inquilinocompradors", "ON contarecebers.inquilinocomprador_id = inquilinocompradors.id"}),
                      {}});
             // The instalment number alone decides the order, so without a condition on one
             // receivable the first instalments of different sales stand side by side.
             ordem(c, linhas({"ORDER BY parcela"}));
         }},
    };
}
