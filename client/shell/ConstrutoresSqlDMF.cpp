/*
 * Builds the financial statements: instalments receivable and payable, a rental contract with its
 * discount, payout payables and bank account entries. Where the dialects differ, the MySQL part
 * reuses pieces of the Firebird part through minusculas and rewrites the date, cast or row limit
 * expressions. Two statements compute the same readjustment flag, one through a parameter and one
 * through its join, so a change to the rule belongs in both. Some parameters stand inside the
 * select list as well as in the conditions, so clearing the conditions does not remove them.
 */
#include "client/shell/ConstrutoresSql.h"

#include "client/shell/ConstrutoresSqlItens.h"

using namespace ConstrutorSql;

namespace {

// The slip configuration of a receivable's contract: the rental's, else the sale's, else 0.
QStringList boletoConfiguracao(const char *contaReceberId)
{
    // arg replaces every %1 in a text, so one value fills both places in each branch. The name
    // goes into the SQL as it is and must be a column reference valid where the branches are used,
    // not a value from outside.
    const QString id = QString::fromLatin1(contaReceberId);
    // Only the WHEN branches are returned; the caller writes CASE before them and ELSE 0 END after
    // them. The test > 0 fails for both null and 0: with no rental and sale 12, the first branch
    // is passed over and the second reads the configuration of sale 12. The 0 is for receivables
    // with neither contract; a contract whose own configuration is null gives null.
    return {QStringLiteral("WHEN ((SELECT locacao_id FROM contarecebers WHERE id = %1) > 0) THEN (SELECT boleto_configuracao_id "
                           "FROM locacaos WHERE id = (SELECT locacao_id FROM contarecebers WHERE id = %1))")
                .arg(id),
            QStringLiteral("WHEN ((SELECT venda_id FROM contarecebers WHERE id = %1) > 0) THEN (SELECT boleto_configuracao_id "
                           "FROM vendas WHERE id = (SELECT venda_id FROM contarecebers WHERE id = %1))")
                .arg(id)};
}

// The instalments of one receivable with the slip configuration and the readjustment flag: "Sim" when
// the rental contract's next readjustment month has begun and comes before this instalment. Firebird
// gives the flag as a padded CHAR unless it is cast ("Não" would arrive with trailing blanks).
void ctaReceberDet(TMelroSqlConstrutor &c)
{
    // This block uses nothing specific to a dialect, so both statements take it unchanged.
    const QStringList boleto = linhas({", CASE"}) + boletoConfiguracao("contareceber_parcelas.contareceber_id")
                               + linhas({"ELSE 0", "END AS boleto_configuracao_id"});
    const QStringList from = linhas({"from CONTARECEBER_PARCELAS"});
    // The receivable's id is a parameter twice, here and in the flag's subquery in the select
    // list. If this condition is cleared, the other one still has to be bound.
    const QStringList condicoes = linhas({"contareceber_parcelas.contareceber_id = :contareceber_id"});
    // The flag compares the first day of the readjustment month, not the exact date. For 15 August
    // 2024 Firebird builds '1.8.2024', which it reads as day.month.year, so the test holds from 1
    // August on; MySQL builds the text year first, '2024-8-01'. The second test is strict: with
    // REAJUSTEAPOSPROXIMO 12, instalment 13 qualifies and 12 does not. A receivable that is not a
    // rental, or a contract without a next readjustment date, finds no row, and COALESCE turns
    // that into 'Não'. The varchar(3) just fits both answers.
    item(c,
         {linhas({"select ID, CONTARECEBER_ID, CONTACORRENTE_ID, DATARECTOEFETIVO",
                  ", CONTACORRENTE_LANCAMENTO_ID, VENCIMENTO, JUROS, MULTA, ATUALIZACAOMONETARIA",
                  ", VALORPARCELA, DATARECTO, DIFERENCA, DOCUMENTOPARCELA,OPERACAO, OK, PARCELA",
                  ", DESPESAOUTRA, PERIODOINICIO, PERIODOFIM, TARIFABANCARIA, DIFERENCADESCRICAO",
                  ", EVENTODESCRICAO,  FINANCIAMENTOAMORTIZACAO, FINANCIAMENTOJUROS"})
              + boleto
              + linhas({", cast(coalesce((select 'Sim' from LOCACAOS where ID in (",
                        "select LOCACAO_ID from CONTARECEBERS where ID = :CONTARECEBER_ID",
                        "and LOCACAO_ID is not null and TIPORECEITA = 'LOCACAO')",
                        "and ('1.'||extract (month from REAJUSTEPROXIMO)||'.'||",
                        "extract (year from REAJUSTEPROXIMO)) <= current_date",
                        "and REAJUSTEAPOSPROXIMO < CONTARECEBER_PARCELAS.PARCELA), 'Não') as varchar(3)) as REAJUSTAR"}),
          from,
          condicoes},
         {linhas({"SELECT id, contareceber_id, contacorrente_id, datarectoefetivo",
                  ", contacorrente_lancamento_id, vencimento, juros, multa, atualizacaomonetaria",
                  ", valorparcela, datarecto, diferenca, documentoparcela,operacao, ok, parcela",
                  ", despesaoutra, periodoinicio, periodofim, tarifabancaria, diferencadescricao",
                  ", eventodescricao, financiamentoamortizacao, financiamentojuros"})
              + boleto
              + linhas({", COALESCE((SELECT 'Sim' FROM locacaos WHERE id IN (",
                        "SELECT locacao_id FROM contarecebers WHERE id = :contareceber_id",
                        "AND locacao_id IS NOT NULL AND tiporeceita = 'LOCACAO')",
                        "AND (CONCAT(YEAR(reajusteproximo), '-', MONTH(reajusteproximo), '-01')) <= CURRENT_DATE",
                        "AND reajusteaposproximo < contareceber_parcelas.parcela), 'Não') AS reajustar"}),
          minusculas(from),
          condicoes});
    ordem(c, linhas({"order by VENCIMENTO asc"}), minusculas(linhas({"order by VENCIMENTO asc"})));
}

// One rental contract with the value of its newest discount instalment (event 2).
void ctaReceberExpandirLocacao(TMelroSqlConstrutor &c)
{
    // Shared contract columns; the discount value is appended to them separately, because the two
    // databases limit a subquery to one row in different ways.
    const QStringList colunas = linhas({
        "select ID, IMOVEL_ID, CONTRATONUMERO, DATACONTRATO, VALORLOCACAO",
        ", VENCTO1ALUGUEL, TARIFABANCARIA, VIGENCIA, MULTA, MULTAAPOS, JUROS, JUROSAPOS",
        ", HONORARIO, HONORARIOAPOS, INDICEREAJUSTE_ID, REAJUSTEAPOS, DESCONTO",
        ", TIPOGARANTIA, VALORDEPOSITO, DESCRICAOGARANTIA",
        ", NUMEROMORADORES, FINALIDADELOCACAO, COMISSAOLOCACAO",
        ", COMISSAOCAPTACAO, COMISSAOINDICACAO, DESPESAS, TAXA1ALUGUEL, TAXALOCACAO",
        ", REPASSE, VALORLOCACAOREAJUSTADO, VALOR1ALUGUEL, VALORCOMISSAOMENSAL",
        ", DESCONTOVALIDADE, DATACONTRATOFINAL, STATUS",
    });
    // Newest means the highest receivable id and, within it, the highest instalment number. If
    // receivable 40 has instalments 1 to 12 and receivable 55 has 1 to 6, the value comes from
    // instalment 6 of 55. A contract without such an event gives null. :ID is used in this
    // subquery and again in the condition, for the same contract.
    const Parte firebird{colunas
                             + linhas({",(select first 1 VALORPARCELA from CONTARECEBERS inner join CONTARECEBER_PARCELAS",
                                       "on CONTARECEBER_PARCELAS.CONTARECEBER_ID = CONTARECEBERS.ID",
                                       "where LOCACAO_EVENTO_ID = 2 and LOCACAO_ID = :ID",
                                       "order by CONTARECEBERS.ID desc, PARCELA desc) AS DESCONTOVALOR"}),
                         linhas({"from LOCACAOS"}), linhas({"ID = :ID"})};
    // LIMIT 1 at the end does the work of Firebird's FIRST 1. The FROM and the condition are
    // derived from the Firebird part, so that one has to be built first, and a change there
    // reaches MySQL as well.
    const Parte mysql{minusculas(colunas)
                          + linhas({",(SELECT valorparcela FROM contarecebers INNER JOIN contareceber_parcelas",
                                    "ON contareceber_parcelas.contareceber_id = contarecebers.id",
                                    "WHERE locacao_evento_id = 2 AND locacao_id = :id",
                                    "ORDER BY contarecebers.id DESC, parcela DESC LIMIT 1) AS descontovalor"}),
                      minusculas(firebird.from), minusculas(firebird.condicoes)};
    item(c, firebird, mysql);
    // With the condition on the id there is at most one row; the sort matters only once a caller
    // replaces that condition.
    ordem(c, linhas({"order by ID"}), linhas({"ORDER BY id ASC"}));
}

// The open instalments of receivables outside the rental events, due in a date range, with the
// counterpart, the slip configuration and the readjustment flag.
void ctaReceberAberto(TMelroSqlConstrutor &c)
{
    // The counterpart is the first link set, in the order of the branches: a receivable with both
    // a broker and a tenant shows the broker, and one with no link gives null. The slip
    // configuration reads the contract ids straight from the joined receivable, so it does not
    // need the lookups of boletoConfiguracao, but it keeps the same precedence: rental, then sale,
    // then 0.
    const QStringList colunas = linhas({
        "select",
        "case",
        "when CORRETOR_ID is not null then",
        "(select NOMERAZAO from CORRETORS where ID = CONTARECEBERS.CORRETOR_ID)",
        "when INQUILINOCOMPRADOR_ID is not null then",
        "(select NOMERAZAO from INQUILINOCOMPRADORS where ID = CONTARECEBERS.INQUILINOCOMPRADOR_ID)",
        "when PROPRIETARIO_ID is not null then",
        "(select NOMERAZAO from PROPRIETARIOS where ID = CONTARECEBERS.PROPRIETARIO_ID)",
        "when PRECADASTRO_ID is not null then",
        "(select NOMERAZAO from PRECADASTROS where ID = CONTARECEBERS.PRECADASTRO_ID)",
        "when OUTRO_ID is not null then",
        "(select NOMERAZAO from OUTROS where ID = CONTARECEBERS.OUTRO_ID)",
        "when FIADORAVALISTA_ID is not null then",
        "(select NOMERAZAO from FIADORAVALISTAS where ID = CONTARECEBERS.FIADORAVALISTA_ID)",
        "end as NOMERAZAO",
        ", CASE",
        "WHEN locacao_id > 0 THEN (SELECT boleto_configuracao_id FROM locacaos WHERE id = contarecebers.locacao_id)",
        "WHEN venda_id > 0 THEN (SELECT boleto_configuracao_id FROM vendas WHERE id = contarecebers.venda_id)",
        "ELSE 0",
        "END AS boleto_configuracao_id",
        ", CONTARECEBER_PARCELAS.ID, CONTARECEBERS.ID as CONTARECEBER_ID",
        ", CONTARECEBERS.CORRETOR_ID, CONTARECEBERS.FIADORAVALISTA_ID",
        ", CONTARECEBERS.INQUILINOCOMPRADOR_ID, CONTARECEBERS.OUTRO_ID",
        ", CONTARECEBERS.PRECADASTRO_ID, CONTARECEBERS.PROPRIETARIO_ID",
        ", DOCUMENTO, DATAEMISSAO, VENCIMENTO, VALORPARCELA, DATARECTO, DIFERENCA",
        ", DOCUMENTOPARCELA, OPERACAO, DATARECTOEFETIVO, CONTACORRENTE_ID, OK",
        ", CONTACORRENTE_LANCAMENTO_ID, STATUS, PARCELA, LOCACAO_ID, DESPESAOUTRA",
        ", JUROS, MULTA, ATUALIZACAOMONETARIA,PERIODOINICIO, PERIODOFIM, TARIFABANCARIA",
        ", VENDA_ID, TIPORECEITA, DIFERENCADESCRICAO, LOCACAO_EVENTO_ID",
    });
    // The flag follows the rule of ctaReceberDet, but finds the contract through the joined
    // receivable and so needs no parameter. The three conditions are separate entries of the list.
    // BETWEEN includes both ends: a range from 1 to 31 March returns instalments due on either
    // day. Both dates must be bound, because a null limit returns nothing.
    const Parte firebird{colunas
                             + linhas({", cast(coalesce((select 'Sim' from LOCACAOS where ID = CONTARECEBERS.LOCACAO_ID",
                                       "and ('1.'||extract (month from REAJUSTEPROXIMO)||'.'||",
                                       "extract (year from REAJUSTEPROXIMO)) <= current_date and REAJUSTEAPOSPROXIMO <",
                                       "CONTARECEBER_PARCELAS.PARCELA and CONTARECEBERS.TIPORECEITA = 'LOCACAO' and",
                                       "LOCACAO_ID is not null), 'Não') as varchar(3)) as REAJUSTAR"}),
                         linhas({"from CONTARECEBERS inner join CONTARECEBER_PARCELAS",
                                 "on CONTARECEBERS.ID = CONTARECEBER_PARCELAS.CONTARECEBER_ID"}),
                         linhas({"CONTARECEBER_PARCELAS.OK = 'Não'", "CONTARECEBERS.LOCACAO_EVENTO_ID is null",
                                 "(VENCIMENTO) between (:DATAINICIAL) and (:DATAFINAL)"})};
    // Columns, join and conditions come from the same lists as Firebird's; only the flag is
    // written anew, without the cast. A column added to the shared list therefore appears in both
    // statements.
    const Parte mysql{minusculas(colunas + linhas({", coalesce((select 'Sim' from LOCACAOS where ID = CONTARECEBERS.LOCACAO_ID",
                                                   "AND (CONCAT(YEAR(reajusteproximo), '-', MONTH(reajusteproximo), '-01')) <= CURRENT_DATE",
                                                   "AND reajusteaposproximo < contareceber_parcelas.parcela",
                                                   "AND contarecebers.tiporeceita = 'LOCACAO'",
                                                   "AND locacao_id IS NOT NULL), 'Não') AS reajustar"})),
                      minusculas(firebird.from), minusculas(firebird.condicoes)};
    item(c, firebird, mysql);
    ordem(c, linhas({"order by VENCIMENTO asc"}), minusculas(linhas({"order by VENCIMENTO asc"})));
}

// The payout payables of a contract with the owner; each user clears the conditions and adds its own.
void ctaReceberAbrirEditarRepasse(TMelroSqlConstrutor &c)
{
    const QStringList inicio = linhas({"SELECT contapagars.id AS contapagar_id, contapagars.proprietario_id"});
    // The inner join supplies the owner's name and code, and leaves out payables that have no
    // owner.
    const QStringList from = linhas({"FROM contapagars INNER JOIN proprietarios", "ON contapagars.proprietario_id = proprietarios.id"});
    // The expense type differs by database: Firebird returns the stored code, while MySQL returns
    // a label for two of them, so 'REPASSE' arrives as 'Proprietário' and other codes arrive
    // unchanged. Code that reads the column must expect both forms. Added conditions still compare
    // with the stored code, since a WHERE sees the table's column and not the alias.
    item(c, {inicio + linhas({", locacao_id, venda_id, nomerazao, codigo, tipodespesa"}), from, {}},
         {inicio
              + linhas({", locacao_id, venda_id, nomerazao, codigo,", "CASE tipodespesa", "WHEN 'REPASSE' THEN", "'Proprietário'",
                        "WHEN 'BENEFICIARIO' THEN", "'Beneficiário'", "ELSE tipodespesa END AS tipodespesa"}),
          from,
          {}});
}

// The instalments of one payable.
void ctaPagarDet(TMelroSqlConstrutor &c)
{
    item(c, {linhas({"SELECT id, contapagar_id, contacorrente_id, contacorrente_lancamento_id",
                     ", vencimento, multa, juros, atualizacaomonetaria, cpmf, valorparcela, datapagto",
                     ", diferenca, documentoparcela, operacao, ok, parcela, repasseliberado",
                     ", despesaoutra, diferencadescricao, retencaohonorario"}),
             linhas({"FROM contapagar_parcelas"}),
             linhas({"contapagar_parcelas.contapagar_id = :contapagar_id"})});
    // Among instalments due on the same day the larger value comes first: 500 stands before 200.
    ordem(c, linhas({"ORDER BY vencimento ASC, valorparcela DESC"}));
}

// The entries of one bank account from a start date, newest first.
void ctaCorrenteDet(TMelroSqlConstrutor &c)
{
    // Both parameters are needed, the account and the start date. Entries of the start date itself
    // are included, and there is no upper limit.
    item(c, {linhas({"SELECT id, contacorrente_id, data, operacao, documento,", "valor, historico, saldoanterior"}),
             linhas({"FROM contacorrente_lancamentos"}),
             linhas({"contacorrente_id = :contacorrente_id", "(data) >= :datainicial"})});
    // The id settles the order within a day: of two entries with the same date, id 90 comes before
    // id 85. Without it their order could change from one opening to the next.
    ordem(c, linhas({"ORDER BY data DESC, id DESC"}));
}

} // namespace

QList<ModuloDados::Construtor> ConstrutoresDMF()
{
    // One entry's first name starts with dsp where the others start with msc. These are strings
    // the compiler cannot check, so keep them exactly as they are when adding or moving entries.
    return {
        {QStringLiteral("mscCtaReceberDet"), QStringLiteral("cdsCtaReceberDet"), ctaReceberDet},
        {QStringLiteral("mscCtaReceberExpandirLocacao"), QStringLiteral("cdsCtaReceberExpandirLocacao"), ctaReceberExpandirLocacao},
        {QStringLiteral("mscCtaReceberAberto"), QStringLiteral("cdsCtaReceberAberto"), ctaReceberAberto},
        {QStringLiteral("mscCtaReceberAbrirEditarRepasse"), QStringLiteral("cdsCtaReceberAbrirEditarRepasse"),
         ctaReceberAbrirEditarRepasse},
        {QStringLiteral("dspCtaPagarDet"), QStringLiteral("cdsCtaPagarDet"), ctaPagarDet},
        {QStringLiteral("mscCtaCorrenteDet"), QStringLiteral("cdsCtaCorrenteDet"), ctaCorrenteDet},
    };
}
