/*
 * Builds the catalogue of data providers for receivables, payables, bank accounts, cash flow and
 * overdue charges. Nearly every entry pairs a SELECT with a typed field list and, as needed, an
 * order, bind names and either a table to write to or its own UPDATE, INSERT and DELETE text.
 * Three builder functions each return one section, and the accessor at the end joins them once
 * into a shared constant list. SQL that is put together in code comes from functions taking a
 * DatabaseKind, handed over by address; fixed SQL sits in constants or inline. Field lists follow
 * the column order of their SELECT, so both must be edited together.
 */
#include "server/core/CatalogoSql.h"
#include "server/core/DMDF.h"

namespace {

using F = ProviderField;
using P = ProviderDeclaration;
using CatalogoSql::Campos;
using CatalogoSql::PessoaDoDocumento;

// The owner shares of a rental or a sale with the payout settings of the contract.
const char *const AtualizaRepasse =
    "SELECT imovel_partilhas.id AS imovel_partilha_id, imovel_partilhas.proprietario_id, imovel_partilhas.porcentagem,"
    " proprietarios.taxalocacao AS taxalocacaovenda, proprietarios.repasse AS repasseproprietario,"
    " locacaos.modorepasselocacao AS modorepasse, locacaos.taxalocacao AS taxalocacaoproprietario, locacaos.taxalocacaomulta,"
    " locacaos.taxalocacaopersonalizada, locacaos.repassepersonalizado, locacaos.repasse, locacaos.repassedatafixa,"
    " locacaos.repassarmultajuros, locacaos.garantiameses AS aluguelgarantidopor"
    " FROM proprietarios INNER JOIN imovel_partilhas ON imovel_partilhas.proprietario_id = proprietarios.id"
    " INNER JOIN locacaos ON locacaos.imovel_id = imovel_partilhas.imovel_id WHERE locacaos.id = :locacao_id"
    " UNION "
    "SELECT imovel_partilhas.id, imovel_partilhas.proprietario_id, imovel_partilhas.porcentagem, proprietarios.taxavenda,"
    " proprietarios.repasse, vendas.modorepassevenda, vendas.taxavenda, 'Não', 'Não', 'Não', proprietarios.repasse, 'Não', 'Não', 0"
    " FROM proprietarios INNER JOIN imovel_partilhas ON imovel_partilhas.proprietario_id = proprietarios.id"
    " INNER JOIN vendas ON vendas.imovel_id = imovel_partilhas.imovel_id WHERE vendas.id = :venda_id";

// The open receivable and payable instalments of a period (payables of rental events only when the
// agency pays them), with the person's name: what the cash flow still expects.
QString FluxoRealizar(DatabaseKind tipo)
{
    // Makes one half of the union. The stem conta yields all the table names: "contareceber" gives
    // contarecebers, contareceber_parcelas and the foreign key contareceber_id. The two date
    // columns, datarecto and datapagto, and the two kind columns are passed in because they differ
    // by table, while the output aliases datarectopagto and tipofinanceiro do not. The text ends
    // inside its WHERE clause, so a caller can append " AND ..." directly, whereas a join has to
    // come in through juncao, ahead of WHERE. The lambda captures tipo by reference and is used up
    // within this function.
    const auto parte = [&](const QString &conta, const QString &data, const QString &tabela, const QString &tipoFinanceiro,
                           const QString &juncao) {
        // All six values go into one arg call, which fills the placeholders in a single pass, so a
        // percent sign inside the inserted person expression or join is not taken for a
        // placeholder. No digit may follow %1 directly, or Qt would read a two-digit number; the
        // letter s and the underscore are fine. Both halves must keep the same number, order and
        // type of columns, since UNION matches them by position. BETWEEN includes both limits: for
        // 1 to 31 March, instalments due on the 1st and on the 31st both count, and one without a
        // due date never does.
        return QStringLiteral("SELECT %1s.id AS contareceberpagar_id, %1_parcelas.id AS contareceberpagar_parcela_id,"
                              " %1_parcelas.contacorrente_id, %1_parcelas.contacorrente_lancamento_id, %1s.locacao_id,"
                              " %1s.locacao_evento_id, %1s.outro_id, %1s.corretor_id, %1s.precadastro_id, %1s.proprietario_id,"
                              " %1s.fiadoravalista_id, %1s.inquilinocomprador_id, %2 AS nomerazao, %1_parcelas.%3 AS datarectopagto,"
                              " %1s.documento, %1s.dataemissao, %1_parcelas.vencimento, %1_parcelas.valorparcela,"
                              " %1_parcelas.documentoparcela, %1_parcelas.operacao, %1_parcelas.ok, %1s.status, %1_parcelas.parcela,"
                              " %4 AS tabela, %1s.%5 AS tipofinanceiro FROM %1_parcelas INNER JOIN %1s ON %1s.id = %1_parcelas.%1_id %6"
                              " WHERE %1_parcelas.ok = 'Não' AND %1_parcelas.vencimento BETWEEN :DATAINICIAL AND :DATAFINAL")
            .arg(conta, PessoaDoDocumento(conta + QLatin1Char('s'), QStringLiteral("nomerazao")), data,
                 CatalogoSql::Texto(tipo, tabela, 2), tipoFinanceiro, juncao);
    };
    // A rent's events come into the flow with the rent (the screen adds them), never as rows of their
    // own; a payable event counts when the agency pays it and it is money out.
    return QStringLiteral("SELECT * FROM (") + parte(QStringLiteral("contareceber"), QStringLiteral("datarecto"), QStringLiteral("CR"), QStringLiteral("tiporeceita"), {})
           + QStringLiteral(" AND contarecebers.locacao_evento_id IS NULL UNION ")
           + parte(QStringLiteral("contapagar"), QStringLiteral("datapagto"), QStringLiteral("CP"), QStringLiteral("tipodespesa"),
                   QStringLiteral("LEFT JOIN locacao_eventos ON locacao_eventos.id = contapagars.locacao_evento_id"))
           + QStringLiteral(" AND (contapagars.locacao_evento_id IS NULL OR (locacao_eventos.pagamentoadministrado = 'Sim'"
                            " AND contapagar_parcelas.valorparcela > 0))) fluxo");
}

// Every person of the six person tables once: the key column of the person's own table holds its
// id, the other five 0.
QString PessoasDocumento(DatabaseKind)
{
    // Pairs each person key with its table. The order here fixes the column order of every SELECT
    // built below, and the field lists of dspCadCtaReceber and dspCadCtaPagar repeat it:
    // CORRETOR_ID, FIADORAVALISTA_ID, INQUILINOCOMPRADOR_ID, OUTRO_ID, PRECADASTRO_ID,
    // PROPRIETARIO_ID, then NOMERAZAO and CODIGO. Reordering or adding a pair means changing both
    // of those lists too. A new table also needs the columns id, nomerazao and codigo, which are
    // read from each one by the same text.
    static const char *const tabelas[][2] = {{"corretor_id", "corretors"},       {"fiadoravalista_id", "fiadoravalistas"},
                                             {"inquilinocomprador_id", "inquilinocompradors"}, {"outro_id", "outros"},
                                             {"precadastro_id", "precadastros"}, {"proprietario_id", "proprietarios"}};
    // Collects one complete SELECT per person table, to be joined by UNION at the end. The order
    // of the parts carries no meaning for the reader of the result, because both providers that
    // use this function sort by nomerazao. The function's DatabaseKind parameter has no name
    // because the text comes out the same for every kind; it is there so that the function has the
    // same signature as the other query builders handed to select.
    QStringList partes;
    // The outer pass picks the table that is read, the inner pass walks the same array again to
    // write that table's key columns. With six pairs this gives six SELECTs of eight columns each:
    // six keys, the name and the code.
    for (const auto &[propria, tabela] : tabelas) {
        // Starts empty for each table. Declared outside the loop, it would carry the previous
        // table's keys along: the second SELECT would have twelve key columns against six in the
        // first, and the database refuses a UNION whose parts differ in column count.
        QStringList colunas;
        // The test inside compares the two pointers, not the characters. That works because chave
        // and propria are both read from this one static array, so they are equal exactly when
        // both loops stand on the same pair. If the keys ever came from two arrays or from copied
        // strings, it would have to become a text comparison. For outro_id the list becomes 0 AS
        // corretor_id, 0 AS fiadoravalista_id, 0 AS inquilinocomprador_id, id AS outro_id, 0 AS
        // precadastro_id, 0 AS proprietario_id.
        for (const auto &[chave, outra] : tabelas) {
            // A structured binding has to name both members of the pair, but the inner loop needs
            // just the key; this keeps the compiler from warning about the table name.
            Q_UNUSED(outra)
            colunas << (chave == propria ? QStringLiteral("id AS %1") : QStringLiteral("0 AS %1")).arg(QLatin1String(chave));
        }
        // Gives, for the fourth pair, the six key columns followed by nomerazao, codigo FROM
        // outros. Both values are set in one arg call, and the column list has already had its own
        // placeholder filled, so nothing is left over to be replaced twice. Name and code come
        // after the keys in each part, which is where the providers' field lists expect them.
        partes << QStringLiteral("SELECT %1, nomerazao, codigo FROM %2").arg(colunas.join(QStringLiteral(", ")), QLatin1String(tabela));
    }
    // The union is wrapped as a derived table named pessoas, so that a sort or condition added
    // outside it applies to all the people and not just to the last SELECT. UNION drops identical
    // rows, but people of different tables stay apart through their key position: number 7 in
    // outros reads 0, 0, 0, 7, 0, 0 and number 7 in proprietarios reads 0, 0, 0, 0, 0, 7. The
    // column that is not 0 therefore tells both which table a person comes from and the id there.
    return QStringLiteral("SELECT * FROM (%1) pessoas").arg(partes.join(QStringLiteral(" UNION ")));
}

// A contract's expansion data: the rental or sale row by id.
const char *const ExpandirLocacao =
    "SELECT id, imovel_id, indicereajuste_id, contratonumero, datacontrato, vigencia, tarifabancaria, honorario, honorarioapos,"
    " multa, juros, multaapos, jurosapos, desconto, descontovalor, descontovalidade, repasse, valorlocacaoreajustado,"
    " datacontratofinal, valorlocacao, vencto1aluguel, reajusteapos, tipogarantia, valordeposito, numeromoradores,"
    " finalidadelocacao, comissaolocacao, comissaocaptacao, comissaoindicacao, despesas, taxa1aluguel, taxalocacao,"
    " valor1aluguel, valorcomissaomensal, status, descricaogarantia FROM locacaos WHERE id = :id";
// The rental row for the payables side: the same 36 columns in the same order as ExpandirLocacao,
// with isentocpmf added as the last. It has to stay last, because dspCtaPagarExpandirTodosLocacao
// and dspCtaPagarExpandirLocacao build their field list by appending ISENTOCPMF to
// CamposExpandirLocacao. A column added to the common part must go into both SELECTs and into that
// list at the same position; added here alone, it would leave the payables field list out of step
// with its query.
const char *const ExpandirLocacaoPagar =
    "SELECT id, imovel_id, indicereajuste_id, contratonumero, datacontrato, vigencia, tarifabancaria, honorario, honorarioapos,"
    " multa, juros, multaapos, jurosapos, desconto, descontovalor, descontovalidade, repasse, valorlocacaoreajustado,"
    " datacontratofinal, valorlocacao, vencto1aluguel, reajusteapos, tipogarantia, valordeposito, numeromoradores,"
    " finalidadelocacao, comissaolocacao, comissaocaptacao, comissaoindicacao, despesas, taxa1aluguel, taxalocacao,"
    " valor1aluguel, valorcomissaomensal, status, descricaogarantia, isentocpmf FROM locacaos WHERE id = :id";
// Types for the 36 columns that both rental SELECTs share, in their order. Entries are separated
// by semicolons, and there is none after the last, so that the payables providers can append ";
// ISENTOCPMF char(3)". MULTA and JUROS are float here because they are the contract's settings; in
// the instalment providers the same names are decimal(19,2) amounts of contareceber_parcelas or
// contapagar_parcelas, so a declaration must not be copied from one kind of provider to the other.
// The rental list also places JUROS before MULTAAPOS, while the sale list has MULTAAPOS first.
const char *const CamposExpandirLocacao =
    "ID integer; IMOVEL_ID integer; INDICEREAJUSTE_ID integer; CONTRATONUMERO integer; DATACONTRATO date; VIGENCIA integer; TARIFABANCARIA decimal(19,2); HONORARIO float; HONORARIOAPOS integer; MULTA float; JUROS float; MULTAAPOS integer; JUROSAPOS integer; DESCONTO float; DESCONTOVALOR decimal(19,2); DESCONTOVALIDADE integer; REPASSE integer; VALORLOCACAOREAJUSTADO decimal(19,2); DATACONTRATOFINAL date; VALORLOCACAO decimal(19,2); VENCTO1ALUGUEL date; REAJUSTEAPOS integer; TIPOGARANTIA varchar(50); VALORDEPOSITO decimal(19,2); NUMEROMORADORES integer; FINALIDADELOCACAO varchar(150); COMISSAOLOCACAO float; COMISSAOCAPTACAO float; COMISSAOINDICACAO float; DESPESAS decimal(19,2); TAXA1ALUGUEL float; TAXALOCACAO float; VALOR1ALUGUEL decimal(19,2); VALORCOMISSAOMENSAL decimal(19,2); STATUS varchar(10); DESCRICAOGARANTIA varchar(3000)";
const char *const ExpandirVenda =
    "SELECT id, imovel_id, indicereajuste_id, contratonumero, datacontrato, valorvenda, financiamentovencto1parcela, tarifabancaria,"
    " financiamentoparcelado, multa, multaapos, juros, jurosapos, honorario, honorarioapos, datacontratofinal, reajusteapos, status"
    " FROM vendas WHERE id = :id";

// Without the key, which some declare required and others not.
const char *const CamposExpandirVenda =
    "IMOVEL_ID integer; INDICEREAJUSTE_ID integer; CONTRATONUMERO integer; DATACONTRATO date; VALORVENDA decimal(19,2); FINANCIAMENTOVENCTO1PARCELA date; TARIFABANCARIA decimal(19,2); FINANCIAMENTOPARCELADO integer; MULTA float; MULTAAPOS integer; JUROS float; JUROSAPOS integer; HONORARIO float; HONORARIOAPOS integer; DATACONTRATOFINAL date; REAJUSTEAPOS integer; STATUS varchar(10)";

// The slip account of a receivable: its rental's, else its sale's.
const QString BoletoConfiguracao = QStringLiteral(
    "COALESCE((SELECT boleto_configuracao_id FROM locacaos WHERE id = contarecebers.locacao_id),"
    " (SELECT boleto_configuracao_id FROM vendas WHERE id = contarecebers.venda_id)) AS boleto_configuracao_id");

// Lists the unpaid receivable instalments due in a period, one row per instalment with its
// receivable's person, document and status repeated on each. Receivables that belong to a rental
// event are left out. The first column must stay the instalment's id, not the receivable's:
// MdspCtaReceberAberto binds it as :id in its UPDATE and DELETE on contareceber_parcelas, while
// the receivable is available as contareceber_id. That UPDATE writes ok, so an instalment saved
// with another value than 'Não' no longer appears at the next read. The receivable's own status is
// read here but not written.
QString CtaReceberAberto(DatabaseKind tipo)
{
    // The slip account falls through step by step: a rental with account 3 gives 3; a receivable
    // without a rental, or whose rental has no account, takes the sale's; with neither it is null.
    // The column reajustar has no table column behind it: TextoNulo fills it with width 3 to suit
    // the declared REAJUSTAR char(3), and it is the one part that depends on tipo. Qt reads these
    // plain literals as UTF-8, so the source must be saved in that encoding, or the comparison
    // with 'Não' would match no row.
    return "SELECT contareceber_parcelas.id, " + BoletoConfiguracao +
                    ", contarecebers.outro_id, contarecebers.corretor_id, contarecebers.precadastro_id, contarecebers.proprietario_id,"
           " contarecebers.fiadoravalista_id, contarecebers.inquilinocomprador_id, contareceber_parcelas.contareceber_id,"
           " contareceber_parcelas.contacorrente_id, contareceber_parcelas.contacorrente_lancamento_id, contarecebers.locacao_id,"
           " contarecebers.venda_id, contarecebers.locacao_evento_id, " + PessoaDoDocumento("contarecebers", "nomerazao") +
                    " AS nomerazao, documento, dataemissao, vencimento, diferenca, diferencadescricao, juros, multa, atualizacaomonetaria,"
           " valorparcela, datarecto, documentoparcela, operacao, ok, contarecebers.status, parcela, periodoinicio, periodofim,"
           " tarifabancaria, tiporeceita, " + CatalogoSql::TextoNulo(tipo, 3) + " AS reajustar, datarectoefetivo, despesaoutra"
           " FROM contareceber_parcelas INNER JOIN contarecebers ON contarecebers.id = contareceber_parcelas.contareceber_id"
           " WHERE contareceber_parcelas.ok = 'Não' AND contarecebers.locacao_evento_id IS NULL"
           " AND (vencimento) BETWEEN (:DATAINICIAL) AND (:DATAFINAL)";
}

// Lists all instalments of one receivable, paid or open, whatever their due date and whether or
// not the receivable belongs to a rental event; CtaReceberAberto is the one that filters. The
// values bound to :CONTARECEBER_ID decide everything, and a null or unknown one gives no rows.
// MdspCtaReceberDet edits these rows with its own UPDATE, INSERT and DELETE, all working on
// contareceber_parcelas by the instalment's id, which is why that id is the first column and is
// qualified: the joined receivable has an id as well.
QString CtaReceberDet(DatabaseKind tipo)
{
    // The join to contarecebers adds no column of its own. It is needed because the two subqueries
    // in BoletoConfiguracao look up contarecebers.locacao_id and contarecebers.venda_id; without
    // the join the statement would not run. The columns boleto_configuracao_id and reajustar are
    // for reading: none of the provider's write statements mentions them. Note that reajustar
    // stands between financiamentoamortizacao and financiamentojuros, and the field list has it in
    // that same place.
    return "SELECT contareceber_parcelas.id, " + BoletoConfiguracao +
                    ", contareceber_id, contacorrente_id, contacorrente_lancamento_id, vencimento, valorparcela, datarecto, diferenca,"
           " diferencadescricao, juros, multa, atualizacaomonetaria, tarifabancaria, despesaoutra, documentoparcela, operacao,"
           " ok, parcela, periodoinicio, periodofim, datarectoefetivo, eventodescricao, financiamentoamortizacao,"
           " " + CatalogoSql::TextoNulo(tipo, 3) + " AS reajustar, financiamentojuros FROM contareceber_parcelas"
           " INNER JOIN contarecebers ON contarecebers.id = contareceber_parcelas.contareceber_id"
           " WHERE contareceber_parcelas.contareceber_id = :CONTARECEBER_ID";
}

// Receivables and payables by person and by rental event.
CatalogoProviders ContasReceberPagar()
{
    // Write statements are given in the order update, insert, delete, and {} stands where a
    // provider has none. In MdspCtaReceberEventoLocacao the update is two statements, the
    // receivable's status and then the instalment, each with its own id. With LOCACAO bound to
    // both kind parameters, that provider returns the rent of the instalment number plus event
    // lines of any other kind; an event line without a kind fails the <> test and is left out. In
    // dspCtaReceber the brackets around the six person tests make the event condition apply to all
    // of them, and a person parameter bound to null matches nothing.
    return {
        P::named("dspCtaReceber")
            .select("SELECT id, outro_id, corretor_id, precadastro_id, proprietario_id, fiadoravalista_id, inquilinocomprador_id,"
                    " planoconta_id, venda_id, locacao_id, parcelamento_id, departamento_id, locacao_evento_id, fluxodecaixa, cartorio,"
                    " documento, cobranca, dataemissao, datacompetencia, valor, status, tiporeceita, repasseopcao,"
                    " financiamentosaldodevedor FROM contarecebers"
                    " WHERE (contarecebers.corretor_id = :corretor_id OR (contarecebers.fiadoravalista_id = :fiadoravalista_id)"
                    " OR (contarecebers.inquilinocomprador_id = :inquilinocomprador_id) OR (contarecebers.outro_id = :outro_id)"
                    " OR (contarecebers.precadastro_id = :precadastro_id) OR (contarecebers.proprietario_id = :proprietario_id))"
                    " AND contarecebers.locacao_evento_id IS NULL")
            .fields(Campos("ID integer, key; OUTRO_ID integer; CORRETOR_ID integer; PRECADASTRO_ID integer; PROPRIETARIO_ID integer; FIADORAVALISTA_ID integer; INQUILINOCOMPRADOR_ID integer; PLANOCONTA_ID integer; VENDA_ID integer; LOCACAO_ID integer; PARCELAMENTO_ID integer; DEPARTAMENTO_ID integer; LOCACAO_EVENTO_ID integer; FLUXODECAIXA char(3); CARTORIO char(3); DOCUMENTO char(40); COBRANCA char(3); DATAEMISSAO date; DATACOMPETENCIA date; VALOR decimal(19,2); STATUS varchar(8); TIPORECEITA varchar(15); REPASSEOPCAO varchar(20); FINANCIAMENTOSALDODEVEDOR decimal(20,2)"))
            .writes("contarecebers")
            .keyOnly()
            .parameters({"corretor_id", "fiadoravalista_id", "inquilinocomprador_id", "outro_id", "precadastro_id", "proprietario_id"}),
        P::named("dspCadCtaReceber")
            .select(&PessoasDocumento)
            .fields(Campos("CORRETOR_ID integer; FIADORAVALISTA_ID integer; INQUILINOCOMPRADOR_ID integer; OUTRO_ID integer; PRECADASTRO_ID integer; PROPRIETARIO_ID integer; NOMERAZAO varchar(50); CODIGO integer"))
            .orderBy("nomerazao ASC"),
        // The instalments of a rental's receivables of one number: the rent of the given revenue kind
        // and the events of other kinds.
        P::named("MdspCtaReceberEventoLocacao")
            .select("SELECT contareceber_parcelas.id AS contareceber_parcela_id, contarecebers.id AS contareceber_id,"
                    " contareceber_parcelas.contacorrente_id, contareceber_parcelas.contacorrente_lancamento_id, contarecebers.parcelamento_id,"
                    " contarecebers.departamento_id, contarecebers.planoconta_id, contarecebers.locacao_id, contarecebers.locacao_evento_id,"
                    " contarecebers.corretor_id, contarecebers.fiadoravalista_id, contarecebers.inquilinocomprador_id, contarecebers.outro_id,"
                    " contarecebers.precadastro_id, contarecebers.proprietario_id, documento, valor, dataemissao, datacompetencia,"
                    " contareceber_parcelas.parcela, contareceber_parcelas.vencimento, contareceber_parcelas.valorparcela,"
                    " contareceber_parcelas.datarecto, contareceber_parcelas.documentoparcela, contareceber_parcelas.operacao,"
                    " contareceber_parcelas.ok, contareceber_parcelas.diferenca, contareceber_parcelas.diferencadescricao,"
                    " contareceber_parcelas.juros, contareceber_parcelas.multa, contareceber_parcelas.atualizacaomonetaria,"
                    " contarecebers.status, locacao_eventos.nome, locacao_eventos.codigo, brevedescricao,"
                    " modoeventoinquilino, cobrarmulta, cobrarjuros, atualizarmonetariamente, modoeventoproprietario, descontarcpmf,"
                    " cobraradministracaomensal, pagamentoadministrado, eventodescricao, locacao_eventos.codigo AS locacao_evento_codigo,"
                    " contarecebers.tiporeceita, locacaos.irrfcalcularmanual FROM contareceber_parcelas"
                    " INNER JOIN contarecebers ON contarecebers.id = contareceber_parcelas.contareceber_id"
                    " INNER JOIN locacaos ON locacaos.id = contarecebers.locacao_id"
                    " LEFT JOIN locacao_eventos ON locacao_eventos.id = contarecebers.locacao_evento_id"
                    " WHERE contarecebers.locacao_id = :LOCACAO_ID AND contareceber_parcelas.parcela = :PARCELA AND ((contarecebers.tiporeceita = :TIPORECEITA)"
                    " OR (contarecebers.locacao_evento_id IS NOT NULL AND contarecebers.tiporeceita <> :TIPORECEITADIFERENTE))")
            .fields(Campos("CONTARECEBER_PARCELA_ID integer; CONTARECEBER_ID integer; CONTACORRENTE_ID integer; CONTACORRENTE_LANCAMENTO_ID integer; PARCELAMENTO_ID integer; DEPARTAMENTO_ID integer; PLANOCONTA_ID integer; LOCACAO_ID integer; LOCACAO_EVENTO_ID integer; CORRETOR_ID integer; FIADORAVALISTA_ID integer; INQUILINOCOMPRADOR_ID integer; OUTRO_ID integer; PRECADASTRO_ID integer; PROPRIETARIO_ID integer; DOCUMENTO varchar(40); VALOR decimal(19,2); DATAEMISSAO date; DATACOMPETENCIA date; PARCELA integer; VENCIMENTO date; VALORPARCELA decimal(19,2); DATARECTO date; DOCUMENTOPARCELA varchar(25); OPERACAO varchar(10); OK char(3); DIFERENCA decimal(19,2); DIFERENCADESCRICAO varchar(40); JUROS decimal(19,2); MULTA decimal(19,2); ATUALIZACAOMONETARIA decimal(19,2); STATUS varchar(8); NOME varchar(50); CODIGO varchar(10); BREVEDESCRICAO varchar(30); MODOEVENTOINQUILINO varchar(40); COBRARMULTA char(3); COBRARJUROS char(3); ATUALIZARMONETARIAMENTE char(3); MODOEVENTOPROPRIETARIO varchar(40); DESCONTARCPMF char(3); COBRARADMINISTRACAOMENSAL char(3); PAGAMENTOADMINISTRADO char(3); EVENTODESCRICAO varchar(50); LOCACAO_EVENTO_CODIGO varchar(10); TIPORECEITA varchar(15); IRRFCALCULARMANUAL char(3)"))
            .orderBy("contareceber_parcelas.id")
            .parameters({"LOCACAO_ID", "PARCELA", "TIPORECEITA", "TIPORECEITADIFERENTE"})
            .statements("UPDATE contarecebers SET status = :status WHERE id = :contareceber_id;\n"
                        "UPDATE contareceber_parcelas SET contacorrente_lancamento_id = :contacorrente_lancamento_id,"
                        " contacorrente_id = :contacorrente_id, valorparcela = :valorparcela, datarecto = :datarecto,"
                        " documentoparcela = :documentoparcela, operacao = :operacao, ok = :ok, diferenca = :diferenca,"
                        " diferencadescricao = :diferencadescricao, multa = :multa, juros = :juros,"
                        " atualizacaomonetaria = :atualizacaomonetaria, eventodescricao = :eventodescricao"
                        " WHERE id = :contareceber_parcela_id",
                        {}, "DELETE FROM contareceber_parcelas WHERE id = :contareceber_parcela_id"),
        P::named("MdspAtualizaRepasseDet")
            .select("SELECT locacao_id, venda_id, proprietario_id, contapagars.id AS contapagar_id,"
                    " contapagar_parcelas.id AS contapagar_parcela_id, vencimento, juros, multa, atualizacaomonetaria, diferenca,"
                    " diferencadescricao, valorparcela, repasseliberado, ok, tipodespesa FROM contapagar_parcelas"
                    " INNER JOIN contapagars ON contapagars.id = contapagar_parcelas.contapagar_id"
                    " WHERE (locacao_id = :locacao_id OR venda_id = :venda_id) AND parcela = :parcela AND tipodespesa = :tipodespesa")
            .fields(Campos("LOCACAO_ID integer; VENDA_ID integer; PROPRIETARIO_ID integer; CONTAPAGAR_ID integer; CONTAPAGAR_PARCELA_ID integer; VENCIMENTO date; JUROS decimal(19,2); MULTA decimal(19,2); ATUALIZACAOMONETARIA decimal(19,2); DIFERENCA decimal(19,2); DIFERENCADESCRICAO varchar(40); VALORPARCELA decimal(19,2); REPASSELIBERADO char(3); OK char(3); TIPODESPESA varchar(15)"))
            .parameters({"locacao_id", "venda_id", "parcela", "tipodespesa"})
            .statements("UPDATE contapagar_parcelas SET vencimento = :vencimento, valorparcela = :valorparcela, diferenca = :diferenca,"
                        " diferencadescricao = :diferencadescricao, juros = :juros, multa = :multa,"
                        " atualizacaomonetaria = :atualizacaomonetaria, repasseliberado = :repasseliberado"
                        " WHERE id = :contapagar_parcela_id",
                        {}, {}),
        P::named("dspCtaReceberExpandirLocacao").parameters({"id"}),
        P::named("dspCtaReceberExpandirVenda")
            .select(ExpandirVenda)
            .fields(Campos(QStringLiteral("ID integer; ") + QLatin1String(CamposExpandirVenda)))
            .orderBy("id")
            .parameters({"id"}),
        P::named("dspCtaReceberAbrirEditarRepasse")
            .select("SELECT contapagars.id AS contapagar_id, contapagars.proprietario_id, locacao_id, venda_id, proprietarios.codigo,"
                    " proprietarios.nomerazao, tipodespesa FROM contapagars"
                    " LEFT JOIN proprietarios ON proprietarios.id = contapagars.proprietario_id"
                    " WHERE locacao_id = :locacao_id AND tipodespesa = 'REPASSE' AND locacao_evento_id IS NULL")
            .fields(Campos("CONTAPAGAR_ID integer; PROPRIETARIO_ID integer; LOCACAO_ID integer; VENDA_ID integer; CODIGO integer; NOMERAZAO varchar(50); TIPODESPESA varchar(15)"))
            .parameters({"locacao_id"}),
        P::named("MdspCtaReceberAberto")
            .select(&CtaReceberAberto)
            .fields(Campos("ID integer; BOLETO_CONFIGURACAO_ID integer; OUTRO_ID integer; CORRETOR_ID integer; PRECADASTRO_ID integer; PROPRIETARIO_ID integer; FIADORAVALISTA_ID integer; INQUILINOCOMPRADOR_ID integer; CONTARECEBER_ID integer; CONTACORRENTE_ID integer; CONTACORRENTE_LANCAMENTO_ID integer; LOCACAO_ID integer; VENDA_ID integer; LOCACAO_EVENTO_ID integer; NOMERAZAO varchar(50); DOCUMENTO varchar(40); DATAEMISSAO date; VENCIMENTO date; DIFERENCA decimal(19,2); DIFERENCADESCRICAO varchar(40); JUROS decimal(19,2); MULTA decimal(19,2); ATUALIZACAOMONETARIA decimal(19,2); VALORPARCELA decimal(19,2); DATARECTO date; DOCUMENTOPARCELA varchar(25); OPERACAO varchar(10); OK char(3); STATUS varchar(8); PARCELA integer; PERIODOINICIO date; PERIODOFIM date; TARIFABANCARIA decimal(19,2); TIPORECEITA varchar(15); REAJUSTAR char(3); DATARECTOEFETIVO date; DESPESAOUTRA decimal(19,2)"))
            .orderBy("VENCIMENTO asc")
            .parameters({"DATAINICIAL", "DATAFINAL"})
            .statements("UPDATE contareceber_parcelas SET contacorrente_lancamento_id = :contacorrente_lancamento_id,"
                        " contacorrente_id = :contacorrente_id, datarecto = :datarecto, documentoparcela = :documentoparcela,"
                        " operacao = :operacao, ok = :ok, diferenca = :diferenca, diferencadescricao = :diferencadescricao,"
                        " multa = :multa, juros = :juros, atualizacaomonetaria = :atualizacaomonetaria,"
                        " tarifabancaria = :tarifabancaria, despesaoutra = :despesaoutra, datarectoefetivo = :datarectoefetivo"
                        " WHERE id = :id",
                        {}, "DELETE FROM contareceber_parcelas WHERE id = :id"),
        P::named("dspCtaReceberExpandirTodosLocacao")
            .select(ExpandirLocacao)
            .fields(Campos(CamposExpandirLocacao))
            .orderBy("id")
            .parameters({"id"}),
        P::named("dspCtaReceberExpandirTodosVenda")
            .select(ExpandirVenda)
            .fields(Campos(QStringLiteral("ID integer, not null; ") + QLatin1String(CamposExpandirVenda)))
            .orderBy("id")
            .parameters({"id"}),
    };
}

// The payables of a person. The payable table keeps no cash-flow, notary or collection flags of its
// own: those fields travel empty.
QString CtaPagar(DatabaseKind tipo)
{
    // The single arg call replaces all three %1, giving the flag fields their placeholder of width
    // 3, so no other %1 may appear in the text. Plain payables pass through the LEFT JOIN with a
    // null event. An event's payable needs pagamentoadministrado = 'Sim' and a positive valor,
    // except event 20, which always passes: event 5 with 'Não' and 100 is left out, event 20 with
    // -30 is kept. The brackets keep these alternatives within the person chosen. The columns
    // planoconta_id and departamento_id are qualified because locacao_eventos has them too.
    return QStringLiteral("SELECT contapagars.id, outro_id, corretor_id, precadastro_id, proprietario_id, fiadoravalista_id,"
                          " inquilinocomprador_id, locacao_id, venda_id, parcelamento_id, contapagars.planoconta_id,"
                          " contapagars.departamento_id, locacao_evento_id, imovel_id, %1 AS fluxodecaixa, %1 AS cartorio,"
                          " %1 AS cobranca, documento,"
                          " dataemissao, datacompetencia, valor, status, tipodespesa, locacao_eventos.pagamentoadministrado FROM contapagars"
                          " LEFT JOIN locacao_eventos ON locacao_eventos.id = contapagars.locacao_evento_id"
                          " WHERE (contapagars.corretor_id = :corretor_id OR (contapagars.fiadoravalista_id = :fiadoravalista_id)"
                          " OR (contapagars.inquilinocomprador_id = :inquilinocomprador_id) OR (contapagars.outro_id = :outro_id)"
                          " OR (contapagars.precadastro_id = :precadastro_id) OR (contapagars.proprietario_id = :proprietario_id))"
                          " AND (contapagars.locacao_evento_id IS NULL OR (locacao_eventos.pagamentoadministrado = 'Sim' AND valor > 0)"
                          " OR (locacao_eventos.id = 20))").arg(CatalogoSql::TextoNulo(tipo, 3));
}

// Payables by person and by rental event, the instalment details and the event updates.
CatalogoProviders ContasPagar()
{
    // In MdspCtaPagarEventoLocacao the NOT clause hides an EVENTO instalment of 80 whose tenant
    // mode is '(Nenhum)' and which the agency pays, but keeps one of -80. COALESCE matters there:
    // with a null mode the whole NOT would be unknown and the row would vanish. The INSERTs of
    // MdspCtaReceberDet and MdspCtaPagarDet name fewer columns than their UPDATEs, omitting ok,
    // juros, multa and diferenca among others, so a new row takes the table's defaults for those.
    // In MdspAtualizarEventoPagar, PARTICIPACAO is the owner's share percentage, null when that
    // owner has no share in the property.
    return {
        P::named("MdspCtaPagarEventoLocacao")
            .select("SELECT contapagar_parcelas.id AS contapagar_parcela_id, contapagars.id AS contapagar_id,"
                    " contapagar_parcelas.contacorrente_id, contapagar_parcelas.contacorrente_lancamento_id, contapagars.parcelamento_id,"
                    " contapagars.departamento_id, contapagars.planoconta_id, contapagars.locacao_id, contapagars.locacao_evento_id,"
                    " contapagars.proprietario_id, documento, valor, dataemissao, datacompetencia, contapagar_parcelas.parcela,"
                    " contapagar_parcelas.vencimento, contapagar_parcelas.valorparcela, contapagar_parcelas.datapagto,"
                    " contapagar_parcelas.documentoparcela, contapagar_parcelas.operacao, contapagar_parcelas.ok, contapagar_parcelas.juros,"
                    " contapagar_parcelas.multa, contapagar_parcelas.atualizacaomonetaria, contapagar_parcelas.diferencadescricao,"
                    " contapagar_parcelas.diferenca, contapagars.status, locacao_eventos.nome, locacao_eventos.codigo, brevedescricao, modoeventoinquilino, cobrarmulta,"
                    " cobrarjuros, atualizarmonetariamente, modoeventoproprietario, descontarcpmf, cobraradministracaomensal,"
                    " pagamentoadministrado, tipodespesa, locacao_eventos.codigo AS locacao_evento_codigo, eventodescricao,"
                    " locacaos.irrfcalcularmanual FROM contapagar_parcelas"
                    " INNER JOIN contapagars ON contapagars.id = contapagar_parcelas.contapagar_id"
                    " INNER JOIN locacaos ON locacaos.id = contapagars.locacao_id"
                    " LEFT JOIN locacao_eventos ON locacao_eventos.id = contapagars.locacao_evento_id"
                    " WHERE contapagars.locacao_id = :LOCACAO_ID AND contapagar_parcelas.parcela = :PARCELA"
                    " AND contapagars.proprietario_id = :PROPRIETARIO_ID"
                    " AND ((contapagars.tipodespesa = :TIPODESPESA) OR (contapagars.locacao_evento_id IS NOT NULL"
                    " AND contapagars.tipodespesa <> :TIPODESPESADIFERENTE)) AND NOT (COALESCE(modoeventoinquilino, '') = '(Nenhum)'"
                    " AND COALESCE(pagamentoadministrado, '') = 'Sim' AND contapagar_parcelas.valorparcela > 0 AND tipodespesa = 'EVENTO')")
            .fields(Campos("CONTAPAGAR_PARCELA_ID integer; CONTAPAGAR_ID integer; CONTACORRENTE_ID integer; CONTACORRENTE_LANCAMENTO_ID integer; PARCELAMENTO_ID integer; DEPARTAMENTO_ID integer; PLANOCONTA_ID integer; LOCACAO_ID integer; LOCACAO_EVENTO_ID integer; PROPRIETARIO_ID integer; DOCUMENTO varchar(40); VALOR decimal(19,2); DATAEMISSAO date; DATACOMPETENCIA date; PARCELA integer; VENCIMENTO date; VALORPARCELA decimal(19,2); DATAPAGTO date; DOCUMENTOPARCELA varchar(25); OPERACAO varchar(10); OK char(3); JUROS decimal(19,2); MULTA decimal(19,2); ATUALIZACAOMONETARIA decimal(19,2); DIFERENCADESCRICAO varchar(40); DIFERENCA decimal(19,2); STATUS varchar(8); NOME varchar(50); CODIGO varchar(10); BREVEDESCRICAO varchar(30); MODOEVENTOINQUILINO varchar(40); COBRARMULTA char(3); COBRARJUROS char(3); ATUALIZARMONETARIAMENTE char(3); MODOEVENTOPROPRIETARIO varchar(40); DESCONTARCPMF char(3); COBRARADMINISTRACAOMENSAL char(3); PAGAMENTOADMINISTRADO char(3); TIPODESPESA varchar(15); LOCACAO_EVENTO_CODIGO varchar(10); EVENTODESCRICAO varchar(50); IRRFCALCULARMANUAL char(3)"))
            .orderBy("contapagar_parcelas.id")
            .parameters({"LOCACAO_ID", "PARCELA", "PROPRIETARIO_ID", "TIPODESPESA", "TIPODESPESADIFERENTE"})
            .statements("UPDATE contapagars SET status = :status WHERE id = :contapagar_id;\n"
                        "UPDATE contapagar_parcelas SET contacorrente_lancamento_id = :contacorrente_lancamento_id,"
                        " contacorrente_id = :contacorrente_id, datapagto = :datapagto, valorparcela = :valorparcela,"
                        " documentoparcela = :documentoparcela, operacao = :operacao, ok = :ok, diferenca = :diferenca,"
                        " diferencadescricao = :diferencadescricao, multa = :multa, juros = :juros,"
                        " atualizacaomonetaria = :atualizacaomonetaria, eventodescricao = :eventodescricao"
                        " WHERE id = :contapagar_parcela_id",
                        {}, "DELETE FROM contapagar_parcelas WHERE id = :contapagar_parcela_id"),
        P::named("dspCtaPagarExpandirTodosVenda")
            .select(ExpandirVenda)
            .fields(Campos(QStringLiteral("ID integer, not null; ") + QLatin1String(CamposExpandirVenda)))
            .orderBy("id")
            .parameters({"id"}),
        P::named("dspCtaPagarExpandirTodosLocacao")
            .select(ExpandirLocacaoPagar)
            .fields(Campos(QLatin1String(CamposExpandirLocacao) + QStringLiteral("; ISENTOCPMF char(3)")))
            .orderBy("id")
            .parameters({"id"}),
        P::named("dspCtaPagarExpandirVenda")
            .select(ExpandirVenda)
            .fields(Campos(QStringLiteral("ID integer; ") + QLatin1String(CamposExpandirVenda)))
            .orderBy("id")
            .parameters({"id"}),
        P::named("dspCtaPagarExpandirLocacao")
            .select(ExpandirLocacaoPagar)
            .fields(Campos(QLatin1String(CamposExpandirLocacao) + QStringLiteral("; ISENTOCPMF char(3)")))
            .orderBy("id")
            .parameters({"id"}),
        P::named("dspCadCtaPagar")
            .select(&PessoasDocumento)
            .fields(Campos("CORRETOR_ID integer; FIADORAVALISTA_ID integer; INQUILINOCOMPRADOR_ID integer; OUTRO_ID integer; PRECADASTRO_ID integer; PROPRIETARIO_ID integer; NOMERAZAO varchar(50); CODIGO integer"))
            .orderBy("nomerazao ASC"),
        P::named("dspCtaPagar")
            .select(&CtaPagar)
            .fields(Campos("ID integer, key; OUTRO_ID integer; CORRETOR_ID integer; PRECADASTRO_ID integer; PROPRIETARIO_ID integer; FIADORAVALISTA_ID integer; INQUILINOCOMPRADOR_ID integer; LOCACAO_ID integer; VENDA_ID integer; PARCELAMENTO_ID integer; PLANOCONTA_ID integer; DEPARTAMENTO_ID integer; LOCACAO_EVENTO_ID integer; IMOVEL_ID integer; FLUXODECAIXA char(3); CARTORIO char(3); COBRANCA char(3); DOCUMENTO varchar(40); DATAEMISSAO date; DATACOMPETENCIA date; VALOR decimal(19,2); STATUS varchar(8); TIPODESPESA varchar(15); PAGAMENTOADMINISTRADO char(3)"))
            .writes("contapagars")
            .keyOnly()
            .orderBy("documento")
            .parameters({"corretor_id", "fiadoravalista_id", "inquilinocomprador_id", "outro_id", "precadastro_id", "proprietario_id"}),
        P::named("MdspCtaPagarAberto")
            .select("SELECT contapagar_parcelas.id, contapagars.outro_id, contapagars.corretor_id, contapagars.precadastro_id,"
                    " contapagars.proprietario_id, contapagars.fiadoravalista_id, contapagars.inquilinocomprador_id,"
                    " contapagar_parcelas.contapagar_id, contapagar_parcelas.contacorrente_id, contapagar_parcelas.contacorrente_lancamento_id,"
                    " contapagars.venda_id, contapagars.locacao_evento_id, contapagars.locacao_id, " +
                    PessoaDoDocumento("contapagars", "nomerazao") +
                    " AS nomerazao, documento, dataemissao, vencimento, datapagto, valorparcela, diferenca, diferencadescricao, multa,"
                    " juros, cpmf, atualizacaomonetaria, documentoparcela, operacao, ok, contapagars.status, parcela, repasseliberado,"
                    " despesaoutra, tipodespesa, retencaohonorario FROM contapagar_parcelas"
                    " INNER JOIN contapagars ON contapagars.id = contapagar_parcelas.contapagar_id"
                    " LEFT JOIN locacao_eventos ON locacao_eventos.id = contapagars.locacao_evento_id"
                    " WHERE contapagar_parcelas.ok = 'Não' AND (contapagars.locacao_evento_id IS NULL"
                    " OR pagamentoadministrado = 'Sim' AND valor > 0) AND vencimento BETWEEN :DATAINICIAL AND :DATAFINAL")
            .fields(Campos("ID integer; OUTRO_ID integer; CORRETOR_ID integer; PRECADASTRO_ID integer; PROPRIETARIO_ID integer; FIADORAVALISTA_ID integer; INQUILINOCOMPRADOR_ID integer; CONTAPAGAR_ID integer; CONTACORRENTE_ID integer; CONTACORRENTE_LANCAMENTO_ID integer; VENDA_ID integer; LOCACAO_EVENTO_ID integer; LOCACAO_ID integer; NOMERAZAO varchar(50); DOCUMENTO varchar(40); DATAEMISSAO date; VENCIMENTO date; DATAPAGTO date; VALORPARCELA decimal(19,2); DIFERENCA decimal(19,2); DIFERENCADESCRICAO varchar(40); MULTA decimal(19,2); JUROS decimal(19,2); CPMF decimal(19,2); ATUALIZACAOMONETARIA decimal(19,2); DOCUMENTOPARCELA varchar(25); OPERACAO varchar(10); OK char(3); STATUS varchar(8); PARCELA integer; REPASSELIBERADO char(3); DESPESAOUTRA decimal(19,2); TIPODESPESA varchar(15); RETENCAOHONORARIO decimal(19,2)"))
            .orderBy("vencimento ASC")
            .parameters({"DATAINICIAL", "DATAFINAL"})
            .statements("UPDATE contapagar_parcelas SET contacorrente_lancamento_id = :contacorrente_lancamento_id,"
                        " contacorrente_id = :contacorrente_id, datapagto = :datapagto, documentoparcela = :documentoparcela,"
                        " operacao = :operacao, ok = :ok, diferenca = :diferenca, multa = :multa, juros = :juros,"
                        " atualizacaomonetaria = :atualizacaomonetaria, cpmf = :cpmf, repasseliberado = :repasseliberado,"
                        " diferencadescricao = :diferencadescricao, retencaohonorario = :retencaohonorario,"
                        " despesaoutra = :despesaoutra WHERE id = :id",
                        {}, {}),
        P::named("MdspCtaReceberDet")
            .select(&CtaReceberDet)
            .fields(Campos("ID integer, key; BOLETO_CONFIGURACAO_ID integer; CONTARECEBER_ID integer; CONTACORRENTE_ID integer; CONTACORRENTE_LANCAMENTO_ID integer; VENCIMENTO date; VALORPARCELA decimal(19,2); DATARECTO date; DIFERENCA decimal(19,2); DIFERENCADESCRICAO varchar(40); JUROS decimal(19,2); MULTA decimal(19,2); ATUALIZACAOMONETARIA decimal(19,2); TARIFABANCARIA decimal(19,2); DESPESAOUTRA decimal(19,2); DOCUMENTOPARCELA varchar(25); OPERACAO varchar(10); OK char(3); PARCELA integer; PERIODOINICIO date; PERIODOFIM date; DATARECTOEFETIVO date; EVENTODESCRICAO varchar(50); FINANCIAMENTOAMORTIZACAO decimal(20,2); REAJUSTAR char(3); FINANCIAMENTOJUROS decimal(20,2)"))
            .keyOnly()
            .orderBy("VENCIMENTO asc")
            .parameters({"CONTARECEBER_ID"})
            .statements("UPDATE contareceber_parcelas SET id = :id, contareceber_id = :contareceber_id, contacorrente_id = :contacorrente_id,"
                        " contacorrente_lancamento_id = :contacorrente_lancamento_id, vencimento = :vencimento,"
                        " valorparcela = :valorparcela, datarecto = :datarecto, diferenca = :diferenca,"
                        " diferencadescricao = :diferencadescricao, juros = :juros, multa = :multa,"
                        " atualizacaomonetaria = :atualizacaomonetaria, tarifabancaria = :tarifabancaria, despesaoutra = :despesaoutra,"
                        " documentoparcela = :documentoparcela, operacao = :operacao, ok = :ok, parcela = :parcela,"
                        " periodoinicio = :periodoinicio, periodofim = :periodofim, datarectoefetivo = :datarectoefetivo,"
                        " eventodescricao = :eventodescricao, financiamentoamortizacao = :financiamentoamortizacao,"
                        " financiamentojuros = :financiamentojuros WHERE id = :id",
                        "INSERT INTO contareceber_parcelas (id, contareceber_id, contacorrente_id, contacorrente_lancamento_id, vencimento,"
                        " valorparcela, datarecto, diferencadescricao, documentoparcela, operacao, parcela, periodoinicio, periodofim,"
                        " datarectoefetivo, financiamentoamortizacao, financiamentojuros) VALUES (:id, :contareceber_id, :contacorrente_id,"
                        " :contacorrente_lancamento_id, :vencimento, :valorparcela, :datarecto, :diferencadescricao, :documentoparcela,"
                        " :operacao, :parcela, :periodoinicio, :periodofim, :datarectoefetivo, :financiamentoamortizacao,"
                        " :financiamentojuros)",
                        "DELETE FROM contareceber_parcelas WHERE id = :id"),
        P::named("MdspCtaPagarDet")
            .select("SELECT id, contapagar_id, contacorrente_id, contacorrente_lancamento_id, vencimento, valorparcela, diferenca,"
                    " diferencadescricao, operacao, multa, juros, atualizacaomonetaria, cpmf, datapagto, documentoparcela, ok, parcela,"
                    " repasseliberado, despesaoutra, retencaohonorario FROM contapagar_parcelas"
                    " WHERE contapagar_parcelas.contapagar_id = :CONTAPAGAR_ID")
            .fields(Campos("ID integer; CONTAPAGAR_ID integer; CONTACORRENTE_ID integer; CONTACORRENTE_LANCAMENTO_ID integer; VENCIMENTO date; VALORPARCELA decimal(19,2); DIFERENCA decimal(19,2); DIFERENCADESCRICAO varchar(40); OPERACAO varchar(10); MULTA decimal(19,2); JUROS decimal(19,2); ATUALIZACAOMONETARIA decimal(19,2); CPMF decimal(19,2); DATAPAGTO date; DOCUMENTOPARCELA varchar(25); OK char(3); PARCELA integer; REPASSELIBERADO char(3); DESPESAOUTRA decimal(19,2); RETENCAOHONORARIO decimal(19,2)"))
            .orderBy("vencimento ASC, valorparcela DESC")
            .parameters({"CONTAPAGAR_ID"})
            .statements("UPDATE contapagar_parcelas SET id = :id, contapagar_id = :contapagar_id, contacorrente_id = :contacorrente_id,"
                        " contacorrente_lancamento_id = :contacorrente_lancamento_id, vencimento = :vencimento,"
                        " valorparcela = :valorparcela, diferenca = :diferenca, diferencadescricao = :diferencadescricao,"
                        " operacao = :operacao, multa = :multa, juros = :juros, atualizacaomonetaria = :atualizacaomonetaria,"
                        " cpmf = :cpmf, datapagto = :datapagto, documentoparcela = :documentoparcela, ok = :ok, parcela = :parcela,"
                        " repasseliberado = :repasseliberado, despesaoutra = :despesaoutra, retencaohonorario = :retencaohonorario"
                        " WHERE id = :id",
                        "INSERT INTO contapagar_parcelas (id, contapagar_id, contacorrente_id, contacorrente_lancamento_id, vencimento,"
                        " valorparcela, diferencadescricao, operacao, datapagto, documentoparcela, parcela, repasseliberado,"
                        " retencaohonorario) VALUES (:id, :contapagar_id, :contacorrente_id, :contacorrente_lancamento_id, :vencimento,"
                        " :valorparcela, :diferencadescricao, :operacao, :datapagto, :documentoparcela, :parcela, :repasseliberado,"
                        " :retencaohonorario)",
                        "DELETE FROM contapagar_parcelas WHERE id = :id"),
        P::named("MdspAtualizarEventoPagar")
            .select("SELECT contapagar_parcelas.id AS contapagar_parcela_id, contapagars.id AS contapagar_id, contapagars.locacao_evento_id,"
                    " contapagars.proprietario_id, valorparcela, eventodescricao, ok, imovel_partilhas.porcentagem AS participacao,"
                    " parcela, pagamentoadministrado, modoeventoproprietario, modoeventoinquilino, locacaos.taxalocacao"
                    " FROM contapagar_parcelas INNER JOIN contapagars ON contapagars.id = contapagar_parcelas.contapagar_id"
                    " INNER JOIN locacaos ON locacaos.id = contapagars.locacao_id INNER JOIN imovels ON imovels.id = locacaos.imovel_id"
                    " LEFT JOIN imovel_partilhas ON imovel_partilhas.imovel_id = imovels.id"
                    " AND imovel_partilhas.proprietario_id = contapagars.proprietario_id"
                    " LEFT JOIN locacao_eventos ON locacao_eventos.id = contapagars.locacao_evento_id"
                    " WHERE locacao_id = :LOCACAO_ID AND parcela = :PARCELA AND contapagars.locacao_evento_id = :LOCACAO_EVENTO_ID")
            .fields(Campos("CONTAPAGAR_PARCELA_ID integer, key; CONTAPAGAR_ID integer, key; LOCACAO_EVENTO_ID integer, key; PROPRIETARIO_ID integer, key; VALORPARCELA decimal(19,2), key; EVENTODESCRICAO varchar(50), key; OK char(3), key; PARTICIPACAO float, key; PARCELA integer, key; PAGAMENTOADMINISTRADO char(3), key; MODOEVENTOPROPRIETARIO varchar(40), key; MODOEVENTOINQUILINO varchar(40), key; TAXALOCACAO float, key"))
            .keyOnly()
            .orderBy("contapagar_parcelas.id")
            .parameters({"LOCACAO_ID", "PARCELA", "LOCACAO_EVENTO_ID"})
            .statements("UPDATE contapagar_parcelas SET valorparcela = :valorparcela, eventodescricao = :eventodescricao"
                        " WHERE id = :contapagar_parcela_id",
                        {}, {}),
        P::named("MdspAtualizarEventoReceber")
            .select("SELECT contareceber_parcelas.id AS contareceber_parcela_id, contarecebers.id AS contareceber_id,"
                    " contarecebers.locacao_evento_id, corretor_id, fiadoravalista_id, inquilinocomprador_id, outro_id, precadastro_id,"
                    " proprietario_id, valorparcela, eventodescricao, ok, parcela, pagamentoadministrado, modoeventoinquilino,"
                    " modoeventoproprietario FROM contareceber_parcelas"
                    " INNER JOIN contarecebers ON contarecebers.id = contareceber_parcelas.contareceber_id"
                    " LEFT JOIN locacao_eventos ON locacao_eventos.id = contarecebers.locacao_evento_id"
                    " WHERE locacao_id = :LOCACAO_ID AND parcela = :PARCELA AND contarecebers.locacao_evento_id = :LOCACAO_EVENTO_ID")
            .fields(Campos("CONTARECEBER_PARCELA_ID integer, key; CONTARECEBER_ID integer; LOCACAO_EVENTO_ID integer; CORRETOR_ID integer; FIADORAVALISTA_ID integer; INQUILINOCOMPRADOR_ID integer; OUTRO_ID integer; PRECADASTRO_ID integer; PROPRIETARIO_ID integer; VALORPARCELA decimal(19,2); EVENTODESCRICAO varchar(50); OK char(3); PARCELA integer; PAGAMENTOADMINISTRADO char(3); MODOEVENTOINQUILINO varchar(40); MODOEVENTOPROPRIETARIO varchar(40)"))
            .keyOnly()
            .orderBy("contareceber_parcelas.id")
            .parameters({"LOCACAO_ID", "PARCELA", "LOCACAO_EVENTO_ID"})
            .statements("UPDATE contareceber_parcelas SET valorparcela = :valorparcela WHERE id = :contareceber_parcela_id", {}, {}),
        P::named("dspCtaPagarAbrirEditarAluguel")
            .select("SELECT contarecebers.id, inquilinocomprador_id, locacao_id, venda_id, inquilinocompradors.nomerazao,"
                    " inquilinocompradors.codigo FROM contarecebers"
                    " LEFT JOIN inquilinocompradors ON inquilinocompradors.id = contarecebers.inquilinocomprador_id"
                    " WHERE locacao_id = :LOCACAO_ID AND tiporeceita = 'LOCACAO' AND locacao_evento_id IS NULL")
            .fields(Campos("ID integer; INQUILINOCOMPRADOR_ID integer; LOCACAO_ID integer; VENDA_ID integer; NOMERAZAO varchar(50); CODIGO integer"))
            .parameters({"LOCACAO_ID"}),
    };
}

// Bank accounts and entries, the cash flow, the overdue calculation and the withholding update.
CatalogoProviders ContasCaixa()
{
    // In dspAtualizaRepasse the order "12" is a column position, repassedatafixa; a column
    // inserted before it would change the sort, and both halves of that UNION must keep 14
    // columns. For the incremented saldo, a balance of 100 with concurrent entries of 20 and 30
    // ends at 150. MdspCalcularVencido takes three revenue kinds over all receivables, while
    // MdspCalcularVencidoAvulso works on one receivable and also accepts a null kind; both write
    // back just multa, juros and atualizacaomonetaria. In dspImpostoRendaAtualizar, COALESCE keeps
    // an instalment of 1000 without a difference at 1000 instead of null.
    return {
        P::named("dspAtualizaRepasse")
            .select(AtualizaRepasse)
            .fields(Campos("IMOVEL_PARTILHA_ID integer; PROPRIETARIO_ID integer; PORCENTAGEM float; TAXALOCACAOVENDA float; REPASSEPROPRIETARIO integer; MODOREPASSE varchar(50); TAXALOCACAOPROPRIETARIO float; TAXALOCACAOMULTA char(3); TAXALOCACAOPERSONALIZADA char(3); REPASSEPERSONALIZADO char(3); REPASSE integer; REPASSEDATAFIXA char(3); REPASSARMULTAJUROS char(3); ALUGUELGARANTIDOPOR integer"))
            .orderBy("12")
            .parameters({"locacao_id", "venda_id"}),
        P::named("dspContaParaBaixa")
            .select("SELECT contacorrentes.id, conta, dataabertura, saldo, inativo, agencia, fluxocaixa, bancos.nome FROM contacorrentes"
                    " LEFT JOIN bancos ON bancos.id = contacorrentes.banco_id WHERE inativo = 'Não'")
            .fields(Campos("ID integer, key; CONTA varchar(15); DATAABERTURA date; SALDO decimal(19,2); INATIVO char(3); AGENCIA varchar(10); FLUXOCAIXA varchar(3); NOME varchar(30)"))
            .writes("contacorrentes")
            .keyOnly()
            // A settlement adds its entries to the balance it read: concurrent ones all count.
            .increments({"saldo"})
            .orderBy("conta"),
        P::named("dspCtaCorrenteDet")
            .select("SELECT id, contacorrente_id, operacao, data, saldoanterior, valor, documento, historico FROM contacorrente_lancamentos"
                    " WHERE contacorrente_id = :CONTACORRENTE_ID AND data BETWEEN :DATAINICIAL AND :DATAFINAL")
            .fields(Campos("ID integer, key; CONTACORRENTE_ID integer; OPERACAO varchar(15); DATA date; SALDOANTERIOR decimal(19,2); VALOR decimal(19,2); DOCUMENTO varchar(20); HISTORICO varchar(60)"))
            .writes("contacorrente_lancamentos")
            .keyOnly()
            .orderBy("data ASC")
            .parameters({"CONTACORRENTE_ID", "DATAINICIAL", "DATAFINAL"}),
        // SENHA is a protected column: it travels empty and a new value is stored as a hash.
        P::named("dspCtaCorrente")
            .select("SELECT id, banco_id, moeda_id, conta, agencia, dataabertura, saldo, senha, inativo, saldoinicial FROM contacorrentes")
            .fields(Campos("ID integer, key; BANCO_ID integer; MOEDA_ID integer; CONTA varchar(15); AGENCIA varchar(10); DATAABERTURA date; SALDO decimal(19,2); SENHA varchar(32); INATIVO char(3); SALDOINICIAL decimal(19,2)"))
            .writes("contacorrentes")
            .keyOnly()
            .orderBy("conta"),
        P::named("dspAdicionarEvento")
            .select("SELECT id, planoconta_id, departamento_id, nome, codigo, brevedescricao, numeroparcelas, modoeventoinquilino,"
                    " cobrarmulta, cobrarjuros, atualizarmonetariamente, modoeventoproprietario, descontarcpmf,"
                    " cobraradministracaomensal, pagamentoadministrado, observacoes FROM locacao_eventos WHERE inativo = 'Não'")
            .fields(Campos("ID integer; PLANOCONTA_ID integer; DEPARTAMENTO_ID integer; NOME varchar(50); CODIGO varchar(10); BREVEDESCRICAO varchar(30); NUMEROPARCELAS integer; MODOEVENTOINQUILINO varchar(40); COBRARMULTA char(3); COBRARJUROS char(3); ATUALIZARMONETARIAMENTE char(3); MODOEVENTOPROPRIETARIO varchar(40); DESCONTARCPMF char(3); COBRARADMINISTRACAOMENSAL char(3); PAGAMENTOADMINISTRADO char(3); OBSERVACOES varchar(3000)"))
            .keyOnly()
            .orderBy("nome"),
        P::named("dspCalcularVencidoLocacao")
            .select("SELECT id, imovel_id, indicereajuste_id, contratonumero, multa, multaapos, juros, jurosapos, honorario, honorarioapos,"
                    " reajusteapos, reajusteproximo, desconto, descontovalor, descontovalidade FROM locacaos")
            .fields(Campos("ID integer; IMOVEL_ID integer; INDICEREAJUSTE_ID integer; CONTRATONUMERO integer; MULTA float; MULTAAPOS integer; JUROS float; JUROSAPOS integer; HONORARIO float; HONORARIOAPOS integer; REAJUSTEAPOS integer; REAJUSTEPROXIMO date; DESCONTO float; DESCONTOVALOR decimal(19,2); DESCONTOVALIDADE integer"))
            .orderBy("id"),
        P::named("dspCalcularVencidoVenda")
            .select("SELECT id, imovel_id, indicereajuste_id, contratonumero, multa, multaapos, juros, jurosapos, honorario, honorarioapos,"
                    " reajusteapos FROM vendas")
            .fields(Campos("ID integer; IMOVEL_ID integer; INDICEREAJUSTE_ID integer; CONTRATONUMERO integer; MULTA float; MULTAAPOS integer; JUROS float; JUROSAPOS integer; HONORARIO float; HONORARIOAPOS integer; REAJUSTEAPOS integer"))
            .orderBy("id"),
        P::named("MdspCalcularVencido")
            .select("SELECT contarecebers.id AS contareceber_id, contareceber_parcelas.id AS contareceber_parcela_id, locacao_id, venda_id,"
                    " outro_id, corretor_id, precadastro_id, proprietario_id, fiadoravalista_id, inquilinocomprador_id, documento, juros,"
                    " multa, atualizacaomonetaria, vencimento, valorparcela, diferenca, ok, parcela, despesaoutra, tarifabancaria,"
                    " tiporeceita, " + PessoaDoDocumento("contarecebers", "nomerazao") +
                    " AS nomerazao FROM contareceber_parcelas INNER JOIN contarecebers ON contarecebers.id = contareceber_parcelas.contareceber_id"
                    " WHERE contareceber_parcelas.ok = 'Não' AND (tiporeceita = 'LOCACAO' OR tiporeceita = 'FINANCIAMENTO'"
                    " OR tiporeceita = 'ENTRADA') AND vencimento BETWEEN :datainicial AND :datafinal")
            .fields(Campos("CONTARECEBER_ID integer; CONTARECEBER_PARCELA_ID integer; LOCACAO_ID integer; VENDA_ID integer; OUTRO_ID integer; CORRETOR_ID integer; PRECADASTRO_ID integer; PROPRIETARIO_ID integer; FIADORAVALISTA_ID integer; INQUILINOCOMPRADOR_ID integer; DOCUMENTO varchar(40); JUROS decimal(19,2); MULTA decimal(19,2); ATUALIZACAOMONETARIA decimal(19,2); VENCIMENTO date; VALORPARCELA decimal(19,2); DIFERENCA decimal(19,2); OK char(3); PARCELA integer; DESPESAOUTRA decimal(19,2); TARIFABANCARIA decimal(19,2); TIPORECEITA varchar(15); NOMERAZAO varchar(50)"))
            .orderBy("vencimento")
            .parameters({"datainicial", "datafinal"})
            .statements("UPDATE contareceber_parcelas SET multa = :multa, juros = :juros, atualizacaomonetaria = :atualizacaomonetaria"
                        " WHERE id = :contareceber_parcela_id",
                        {}, {}),
        P::named("dspFluxoRealizado")
            .select("SELECT id, contacorrente_id, data, documento, operacao, valor, historico, saldoanterior FROM contacorrente_lancamentos"
                    " WHERE data BETWEEN :DATAINICIAL AND :DATAFINAL")
            .fields(Campos("ID integer, not null; CONTACORRENTE_ID integer; DATA date; DOCUMENTO varchar(20); OPERACAO varchar(15); VALOR decimal(19,2), not null; HISTORICO varchar(60), not null; SALDOANTERIOR decimal(19,2)"))
            .orderBy("data ASC")
            .parameters({"DATAINICIAL", "DATAFINAL"}),
        P::named("dspFluxoRealizar")
            .select(&FluxoRealizar)
            .fields(Campos("CONTARECEBERPAGAR_ID integer, not null; CONTARECEBERPAGAR_PARCELA_ID integer, not null; CONTACORRENTE_ID integer; CONTACORRENTE_LANCAMENTO_ID integer; LOCACAO_ID integer; LOCACAO_EVENTO_ID integer; OUTRO_ID integer; CORRETOR_ID integer; PRECADASTRO_ID integer; PROPRIETARIO_ID integer; FIADORAVALISTA_ID integer; INQUILINOCOMPRADOR_ID integer; NOMERAZAO varchar(50); DATARECTOPAGTO date; DOCUMENTO varchar(40); DATAEMISSAO date; VENCIMENTO date; VALORPARCELA decimal(19,2); DOCUMENTOPARCELA varchar(25); OPERACAO varchar(10); OK char(3); STATUS varchar(8); PARCELA integer; TABELA varchar(2); TIPOFINANCEIRO varchar(15)"))
            .orderBy("vencimento")
            .parameters({"DATAINICIAL", "DATAFINAL"}),
        // The calling session's cash flow: rows are read and written for that session only (the
        // rows read from the bank entries are shown, never written).
        P::named("dspExibeFluxoCaixa")
            .select(CatalogoSql::FluxoCaixaExibido())
            .fields(Campos("ID integer; CONTACORRENTE_ID integer; CONTAPAGAR_PARCELA_ID integer; CONTARECEBER_PARCELA_ID integer; DATA date; SAIDA decimal(19,4); DIA decimal(19,4); ENTRADA decimal(19,4); ACUMULADO decimal(19,4); DESCRICAO varchar(80)"))
            .writes("fluxocaixas")
            .orderBy(CatalogoSql::FluxoCaixaExibidoOrdem())
            .running({{"ID", "NUMERACAO"}, {"ACUMULADO", "MOVIMENTO"}})
            .sessionBound("sessao", "sessao"),
        // The rent instalments the withholding is posted on, one row per owner share: open, of active
        // rentals that compute the tax themselves, whose first tenant is a company and the owner a
        // person; an instalment number that already carries an open tax line that year is left out,
        // so that running the update again posts nothing twice. The value counts its difference.
        P::named("dspImpostoRendaAtualizar")
            .select("SELECT locacaos.id AS locacao_id, inquilinocompradors.id AS inquilino_id, imovel_partilhas.proprietario_id,"
                    " contratonumero, imovel_partilhas.porcentagem, inquilinocompradors.tfj AS inquilinotfj,"
                    " proprietarios.tfj AS proprietariotfj, proprietarios.cpfcnpj AS proprietariocpfcnpj,"
                    " proprietarios.nomerazao AS proprietarionomerazao, contareceber_parcelas.parcela,"
                    " contareceber_parcelas.valorparcela + COALESCE(contareceber_parcelas.diferenca, 0) AS valorparcela,"
                    " contareceber_parcelas.vencimento, contarecebers.tiporeceita, contarecebers.documento, irrfcalcularmanual,"
                    " irrfcalcularadm FROM locacaos INNER JOIN imovel_partilhas ON imovel_partilhas.imovel_id = locacaos.imovel_id"
                    " INNER JOIN proprietarios ON proprietarios.id = imovel_partilhas.proprietario_id"
                    " INNER JOIN inquilinocompradors ON inquilinocompradors.id = (SELECT MIN(inquilinocomprador_id)"
                    " FROM locacao_inquilinos WHERE locacao_inquilinos.locacao_id = locacaos.id)"
                    " INNER JOIN contarecebers ON contarecebers.locacao_id = locacaos.id AND contarecebers.tiporeceita = 'LOCACAO'"
                    " AND contarecebers.locacao_evento_id IS NULL"
                    " INNER JOIN contareceber_parcelas ON contareceber_parcelas.contareceber_id = contarecebers.id"
                    " WHERE locacaos.status = 'Ativo' AND contareceber_parcelas.ok = 'Não' AND inquilinocompradors.tfj = 'J'"
                    " AND proprietarios.tfj = 'F' AND irrfcalcularmanual = 'Não'"
                    " AND EXTRACT(YEAR FROM contareceber_parcelas.vencimento) = :ANO"
                    " AND NOT EXISTS (SELECT imposto_parcelas.id FROM contarecebers impostos INNER JOIN contareceber_parcelas imposto_parcelas"
                    " ON imposto_parcelas.contareceber_id = impostos.id WHERE impostos.locacao_id = locacaos.id"
                    " AND impostos.locacao_evento_id = 18 AND imposto_parcelas.parcela = contareceber_parcelas.parcela"
                    " AND imposto_parcelas.ok = 'Não' AND EXTRACT(YEAR FROM imposto_parcelas.vencimento) = :ANO)")
            .fields(Campos("LOCACAO_ID integer; INQUILINO_ID integer; PROPRIETARIO_ID integer; CONTRATONUMERO integer; PORCENTAGEM float; INQUILINOTFJ char(1); PROPRIETARIOTFJ char(1); PROPRIETARIOCPFCNPJ varchar(50); PROPRIETARIONOMERAZAO varchar(50); PARCELA integer; VALORPARCELA decimal(19,2); VENCIMENTO date; TIPORECEITA varchar(15); DOCUMENTO varchar(40); IRRFCALCULARMANUAL char(3); IRRFCALCULARADM char(3)"))
            .keyOnly()
            .orderBy("locacao_id, parcela")
            .parameters({"ANO"}),
        P::named("MdspCalcularVencidoAvulso")
            .select("SELECT contareceber_parcelas.id AS contareceber_parcela_id, vencimento, valorparcela, diferenca, ok, parcela,"
                    " locacao_id, venda_id, despesaoutra, juros, multa, tarifabancaria, tiporeceita, atualizacaomonetaria, documento"
                    " FROM contareceber_parcelas INNER JOIN contarecebers ON contarecebers.id = contareceber_parcelas.contareceber_id"
                    " WHERE contareceber_parcelas.ok = 'Não' AND (tiporeceita = 'LOCACAO' OR tiporeceita = 'FINANCIAMENTO'"
                    " OR tiporeceita = 'ENTRADA' OR tiporeceita IS NULL) AND contareceber_id = :contareceber_id"
                    " AND vencimento BETWEEN :datainicial AND :datafinal")
            .fields(Campos("CONTARECEBER_PARCELA_ID integer, not null; VENCIMENTO date, not null; VALORPARCELA decimal(19,2), not null; DIFERENCA decimal(19,2); OK char(3); PARCELA integer; LOCACAO_ID integer; VENDA_ID integer; DESPESAOUTRA decimal(19,2); JUROS decimal(19,2); MULTA decimal(19,2); TARIFABANCARIA decimal(19,2); TIPORECEITA varchar(15); ATUALIZACAOMONETARIA decimal(19,2); DOCUMENTO varchar(40), not null"))
            .orderBy("vencimento")
            .parameters({"contareceber_id", "datainicial", "datafinal"})
            .statements("UPDATE contareceber_parcelas SET multa = :multa, juros = :juros, atualizacaomonetaria = :atualizacaomonetaria"
                        " WHERE id = :contareceber_parcela_id",
                        {}, {}),
        P::named("dspVencidoAvulsoCalcular")
            .select("SELECT avulsojuros AS juros, avulsojurosapos AS jurosapos, avulsomulta AS multa, avulsomultaapos AS multaapos"
                    " FROM parametrizacaos")
            .fields(Campos("Juros float; JurosApos integer; Multa float; MultaApos integer")),
    };
}

} // namespace

// The one function here that is visible to the rest of the program; the constants, query builders
// and section functions sit in the unnamed namespace. It hands out a constant reference, so
// callers share one catalogue and cannot change it. To add a provider, put it into the section
// function it belongs to and it is included here without further work; a whole new section has to
// be added to the list below.
const CatalogoProviders &CatalogoTDMF()
{
    // Built on the first call and kept until the program ends. C++ guarantees that a local static
    // is initialised once even when several threads arrive together, and that a later call tries
    // again if building it throws. Building runs the three section functions, which already fix
    // the inline SQL, while CtaReceberAberto, CtaReceberDet, CtaPagar, FluxoRealizar and
    // PessoasDocumento are only stored by address, as they still need the database kind. No
    // provider name occurs twice across the three sections, and new entries should keep it that
    // way so that a name stands for one provider.
    static const CatalogoProviders catalogo = CatalogoUnir({ContasReceberPagar(), ContasPagar(), ContasCaixa()});
    // Returning a reference is sound because the object is static and outlives the call; a caller
    // may keep the reference instead of asking again.
    return catalogo;
}
