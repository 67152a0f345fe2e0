/*
 * Puts together the agenda's queries as declarations: a SELECT text, the fields with special
 * traits, the sort order and the named parameters. Nothing is queried here, and no provider names
 * a table to write. CatalogoTDMOAgendas returns the list by value and CatalogoTDMO merges it once
 * with the others into its static catalogue. The instalment queries take the person's name and
 * code from CatalogoSql::PessoaDoDocumento, while the contract queries splice in one of the two
 * join texts below. The dates compared with are parameters, so a new :name in a SELECT belongs in
 * that provider's parameters list too.
 */
#include "server/core/CatalogoSql.h"
#include "server/core/DMDO.h"

namespace {

// One row per tenant of the rental, or per buyer of the sale (a contract without one still shows,
// without a person).
const QString Inquilinos = QStringLiteral(" LEFT JOIN locacao_inquilinos ON locacao_inquilinos.locacao_id = locacaos.id");
// The leading space matters, as the text is appended straight after "vendas.imovel_id"; without it
// the two words would run together. It also relies on the statement naming vendas without an
// alias. Being a LEFT JOIN, it keeps a sale without buyers only while the WHERE tests no column of
// venda_compradors: such a test would meet NULL and drop the row. A sale with two buyers gives two
// rows, which the sort by contratonumero and then venda_compradors.id puts in a fixed order.
const QString Compradores = QStringLiteral(" LEFT JOIN venda_compradors ON venda_compradors.venda_id = vendas.id");

} // namespace

// The agenda: instalments due, contracts to readjust or to end, account balances.
CatalogoProviders CatalogoTDMOAgendas()
{
    using F = ProviderField;
    using P = ProviderDeclaration;
    // BETWEEN takes in both end dates, and a contract whose date is NULL matches no period.
    // INQUILINOCOMPRADOR_ID is optional in the four contract queries because their LEFT JOIN
    // leaves it NULL when there is no tenant or buyer. A payable must pass two groups of
    // conditions. With no event and no rental it passes both by the IS NULL branches. With an
    // event it needs pagamentoadministrado = 'Sim' and an amount above 0, so an instalment of 0 is
    // left out, and then repasseliberado = 'Sim', a guaranteed rental or no rental.
    return {
        // Unsettled receivable instalments due by the date, rental events left out.
        P::named("dspAgendaCtaReceber")
            .select("SELECT contarecebers.id AS contareceber_id, contareceber_parcelas.id AS contareceber_parcela_id,"
                    " contarecebers.corretor_id, contarecebers.fiadoravalista_id, contarecebers.inquilinocomprador_id,"
                    " contarecebers.outro_id, contarecebers.precadastro_id, contarecebers.proprietario_id, documento,"
                    " vencimento, valorparcela, " +
                    CatalogoSql::PessoaDoDocumento("contarecebers", "nomerazao") + " AS nomerazao, " +
                    CatalogoSql::PessoaDoDocumento("contarecebers", "codigo") +
                    " AS codigo FROM contarecebers"
                    " INNER JOIN contareceber_parcelas ON contareceber_parcelas.contareceber_id = contarecebers.id"
                    " WHERE contareceber_parcelas.ok = 'Não' AND ((vencimento) <= :data)"
                    " AND contarecebers.locacao_evento_id IS NULL")
            .parameters({"data"}),
        // Unsettled payable instalments due by the date: those of no rental event or of an event paid
        // through the agency, of a released payout, a guaranteed rental or no rental.
        P::named("dspAgendaCtaPagar")
            .select("SELECT contapagars.id AS contapagar_id, contapagar_parcelas.id AS contapagar_parcela_id,"
                    " contapagars.corretor_id, contapagars.fiadoravalista_id, contapagars.inquilinocomprador_id,"
                    " contapagars.outro_id, contapagars.precadastro_id, contapagars.proprietario_id, " +
                    CatalogoSql::PessoaDoDocumento("contapagars", "codigo") + " AS codigo, " +
                    CatalogoSql::PessoaDoDocumento("contapagars", "nomerazao") +
                    " AS nomerazao, documento, vencimento, valorparcela FROM contapagars"
                    " INNER JOIN contapagar_parcelas ON contapagar_parcelas.contapagar_id = contapagars.id"
                    " LEFT JOIN locacao_eventos ON locacao_eventos.id = contapagars.locacao_evento_id"
                    " WHERE ((contapagars.locacao_evento_id IS NULL)"
                    " OR (pagamentoadministrado = 'Sim' AND valorparcela > 0))"
                    " AND vencimento <= :data AND contapagar_parcelas.ok = 'Não' AND"
                    " (repasseliberado = 'Sim' OR contapagars.locacao_id IN (SELECT id FROM"
                    " locacaos WHERE aluguelgarantido = 'Sim') OR contapagars.locacao_id IS NULL)")
            .parameters({"data"}),
        P::named("dspLocacaoAgendaReajuste")
            .select("SELECT locacaos.id AS locacao_id, locacaos.imovel_id, locacao_inquilinos.inquilinocomprador_id,"
                    " imovels.codigo, imovels.tipoendereco, imovels.endereco, imovels.numero, imovels.complemento,"
                    " contratonumero, datacontrato, reajusteproximo FROM locacaos"
                    " INNER JOIN imovels ON imovels.id = locacaos.imovel_id" + Inquilinos +
                    " WHERE locacaos.status = 'Ativo' AND (reajusteproximo) BETWEEN (:datainicial) AND (:datafinal)")
            .fields(F::optional({"CODIGO", "INQUILINOCOMPRADOR_ID"}))
            .orderBy("contratonumero, locacao_inquilinos.id")
            .parameters({"datainicial", "datafinal"}),
        P::named("dspLocacaoAgendaLiquidar")
            .select("SELECT locacaos.id AS locacaos_id, locacaos.imovel_id, locacao_inquilinos.inquilinocomprador_id,"
                    " imovels.codigo, imovels.tipoendereco, imovels.endereco, imovels.numero, imovels.complemento,"
                    " contratonumero, datacontrato, reajusteproximo, datacontratofinal FROM locacaos"
                    " INNER JOIN imovels ON imovels.id = locacaos.imovel_id" + Inquilinos +
                    " WHERE locacaos.status = 'Ativo' AND (datacontratofinal) BETWEEN (:datainicial) AND (:datafinal)")
            .fields(F::optional({"CODIGO", "INQUILINOCOMPRADOR_ID"}))
            .orderBy("contratonumero, locacao_inquilinos.id")
            .parameters({"datainicial", "datafinal"}),
        P::named("dspVendaAgendaReajuste")
            .select("SELECT vendas.id AS venda_id, vendas.imovel_id, venda_compradors.inquilinocomprador_id,"
                    " imovels.codigo, imovels.tipoendereco, imovels.endereco, imovels.numero, imovels.complemento,"
                    " contratonumero, datacontrato, reajusteproximo FROM vendas"
                    " INNER JOIN imovels ON imovels.id = vendas.imovel_id" + Compradores +
                    " WHERE vendas.status = 'Ativo' AND (reajusteproximo) BETWEEN (:datainicial) AND (:datafinal)")
            .fields(F::optional({"VENDA_ID", "CODIGO", "INQUILINOCOMPRADOR_ID"}))
            .orderBy("contratonumero, venda_compradors.id")
            .parameters({"datainicial", "datafinal"}),
        P::named("dspVendaAgendaLiquidar")
            .select("SELECT vendas.id AS venda_id, vendas.imovel_id, venda_compradors.inquilinocomprador_id,"
                    " imovels.codigo, imovels.tipoendereco, imovels.endereco, imovels.numero, imovels.complemento,"
                    " contratonumero, datacontrato, reajusteproximo, datacontratofinal FROM vendas"
                    " INNER JOIN imovels ON imovels.id = vendas.imovel_id" + Compradores +
                    " WHERE vendas.status = 'Ativo' AND datacontratofinal BETWEEN :datainicial AND :datafinal")
            .fields(F::optional({"INQUILINOCOMPRADOR_ID"}))
            .orderBy("contratonumero, venda_compradors.id")
            .parameters({"datainicial", "datafinal"}),
        P::named("dspContaCorrenteAgenda")
            .select("SELECT conta, saldo FROM contacorrentes WHERE inativo = 'Não'")
            .fields({F::named("saldo").decimal(20, 2)}),
    };
}
