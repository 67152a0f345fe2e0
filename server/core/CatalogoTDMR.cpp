/*
 * Declares the data providers behind the slips, receipts, owner payout statements, promissory
 * notes, contract documents and yearly declaration of a property agency. A declaration ties a
 * provider name to its SQL, result columns, order and parameters, as far as it needs them. Queries
 * that depend on the database kind or are assembled from repeated pieces come from functions, and
 * the provider is given the function, not a finished string; the others are literals. Five
 * builders group the declarations by purpose, and CatalogoTDMR joins their lists once for the
 * whole program. Work tables kept per user are tied to the caller's session through their sessao
 * column.
 */
#include "server/core/CatalogoSql.h"
#include "server/core/DMDR.h"
#include "server/core/TransacaoExecutar.h"

namespace {

using P = ProviderDeclaration;
using CatalogoSql::Campos;

// The newest note of a receivable's instalment that the slip or receipt shows.
QString NotaDaParcela(DatabaseKind tipo, const QString &coluna, const QString &alias)
{
    // Gives one column of one note as a scalar subquery, tied to the outer contarecebers and
    // contareceber_parcelas rows, so the query it goes into must have both tables under those
    // names. Newest means the highest id. With no matching note the column is NULL and the
    // instalment still comes. GerarBoleto calls this three times, for the id, the text and the
    // subject; they describe the same note only because the filter and the order are the same in
    // each call.
    if (tipo == DatabaseKind::MySQL)
        return QStringLiteral("(SELECT %1 FROM anotacaos WHERE anotacaos.contareceber_id = contarecebers.id"
                              " AND anotacaos.parcela = contareceber_parcelas.parcela"
                              " AND anotacaos.ocorrencia = 'Exibir no Recibo/Boleto' ORDER BY anotacaos.id DESC LIMIT 1) AS %2")
            .arg(coluna, alias);
    // Any kind other than MySQL gets the Firebird form, where FIRST 1 stands before the column
    // instead of LIMIT 1 at the end. The instalment number is cast to text before it meets
    // anotacaos.parcela, so instalment 12 is compared as '12'. A change to the filter or the order
    // belongs in both forms, or the two databases would show different notes.
    return QStringLiteral("(SELECT FIRST 1 %1 FROM anotacaos WHERE anotacaos.contareceber_id = contarecebers.id"
                          " AND anotacaos.parcela = CAST(contareceber_parcelas.parcela AS VARCHAR(10))"
                          " AND anotacaos.ocorrencia = 'Exibir no Recibo/Boleto' ORDER BY anotacaos.id DESC) AS %2")
        .arg(coluna, alias);
}

// The open instalments a slip is printed for: of rentals, of sales and of any other receivable.
// UNION, not UNION ALL: an instalment of a property with several owner shares comes once.
QString GerarBoleto(DatabaseKind tipo)
{
    // A template for the select list and the joined tables, shared by the three union parts so
    // that their columns agree in number, order and type. The calls to NotaDaParcela have already
    // filled their own markers, which leaves %1, the slip configuration, as the one marker for
    // each part to fill. Another percent sign followed by a digit in this text would be taken for
    // a marker as well. The trailing space lets a part go on directly with INNER JOIN or WHERE.
    const QString colunas =
        QStringLiteral("SELECT %1 AS boleto_configuracao_id, contareceber_parcelas.id AS contareceber_parcela_id,"
                       " contareceber_parcelas.contareceber_id, contarecebers.locacao_id, contarecebers.venda_id,"
                       " contarecebers.corretor_id, contarecebers.fiadoravalista_id, contarecebers.precadastro_id,"
                       " contarecebers.outro_id, contarecebers.proprietario_id, contarecebers.inquilinocomprador_id, ")
        + NotaDaParcela(tipo, QStringLiteral("anotacaos.id"), QStringLiteral("anotacao_id"))
        + QStringLiteral(", contareceber_parcelas.vencimento, contareceber_parcelas.valorparcela, contareceber_parcelas.diferenca,"
                         " contareceber_parcelas.documentoparcela, contareceber_parcelas.parcela, contareceber_parcelas.periodoinicio,"
                         " contareceber_parcelas.periodofim, contareceber_parcelas.despesaoutra,"
                         " contareceber_parcelas.despesaoutradescricao, contareceber_parcelas.tarifabancaria,"
                         " contareceber_parcelas.multa, contareceber_parcelas.juros, contareceber_parcelas.atualizacaomonetaria,"
                         " contarecebers.tiporeceita, contareceber_parcelas.diferencadescricao, ")
        + NotaDaParcela(tipo, QStringLiteral("anotacaos.descricao"), QStringLiteral("anotacao_descricao")) + QStringLiteral(", ")
        + NotaDaParcela(tipo, QStringLiteral("anotacaos.assunto"), QStringLiteral("anotacao_assunto"))
        + QStringLiteral(" FROM contareceber_parcelas INNER JOIN contarecebers ON contarecebers.id = contareceber_parcelas.contareceber_id ");
    // BETWEEN includes both ends, so an instalment due on the first or the last day of the period
    // is found. The column carries no table name here, nor does ok in the filters below: joining
    // another table that has a column called vencimento or ok would make the name ambiguous and
    // the statement would fail.
    const QString periodo = QStringLiteral("(vencimento BETWEEN :DATAINICIAL AND :DATAFINAL)");
    // In each part the owner or the period is enough to let an instalment in. The brackets around
    // that OR are needed: AND binds tighter, so without them the tests on locacao_evento_id and ok
    // would apply to the period alone. The rental and sale parts join the owner shares, hence a
    // property without shares gives no row there. A missing slip configuration becomes 0, since
    // the provider declares that column not null; the third part looks in the rental first, then
    // in the sale. Each arg call belongs to the literal before it, not to the whole sum.
    return colunas.arg(QStringLiteral("COALESCE(locacaos.boleto_configuracao_id, 0)"))
           + QStringLiteral("INNER JOIN locacaos ON locacaos.id = contarecebers.locacao_id"
                            " INNER JOIN imovel_partilhas ON imovel_partilhas.imovel_id = locacaos.imovel_id"
                            " WHERE ((imovel_partilhas.proprietario_id = :PROPRIETARIO_ID) OR %1)"
                            " AND (contarecebers.locacao_evento_id IS NULL) AND ok = 'Não'")
                 .arg(periodo)
           + QStringLiteral(" UNION ")
           + colunas.arg(QStringLiteral("COALESCE(vendas.boleto_configuracao_id, 0)"))
           + QStringLiteral("INNER JOIN vendas ON vendas.id = contarecebers.venda_id"
                            " INNER JOIN imovel_partilhas ON imovel_partilhas.imovel_id = vendas.imovel_id"
                            " WHERE ((imovel_partilhas.proprietario_id = :PROPRIETARIO_ID) OR %1)"
                            " AND (contarecebers.locacao_evento_id IS NULL) AND ok = 'Não'")
                 .arg(periodo)
           + QStringLiteral(" UNION ")
           + colunas.arg(QStringLiteral("COALESCE((SELECT boleto_configuracao_id FROM locacaos WHERE id = contarecebers.locacao_id),"
                                        " (SELECT boleto_configuracao_id FROM vendas WHERE id = contarecebers.venda_id), 0)"))
           + QStringLiteral("WHERE ((contarecebers.proprietario_id = :PROPRIETARIO_ID) OR %1)"
                            " AND (contarecebers.locacao_evento_id IS NULL) AND contarecebers.tiporeceita IS NULL AND ok = 'Não'")
                 .arg(periodo);
}

// The receivable's document with its person's name and address, one part per person table.
QString DocumentoPessoa(DatabaseKind tipo, const QStringList &ordem, bool comCodigo)
{
    // Collects one complete SELECT per person table. They are joined at the end, so no separator
    // has to be handled inside the loop; with an empty ordem the result would be an empty string,
    // but both callers pass six tables.
    QStringList partes;
    // A receivable reaches a person through one of several keys, and the inner join in each part
    // drops those whose key for that table is NULL. A receivable with two person keys set
    // therefore gives two rows, one for each person, unless all the columns happen to be equal.
    for (const QString &tabela : ordem) {
        // The foreign key is derived from the table name by cutting its last character and adding
        // _id: corretors gives corretor_id, inquilinocompradors gives inquilinocomprador_id. This
        // holds only for names whose singular is the plural less one letter and for which
        // contarecebers has such a key; a table that breaks the pattern would produce a column
        // that does not exist.
        const QString chave = tabela.left(tabela.size() - 1) + QStringLiteral("_id");
        // The three markers are filled in one pass: the optional code column, the table and the
        // key. The code stands last because CODIGO is the last field of dspGerarBoletoDet, while
        // dspGerarReciboDet has no such field. The alias p lets the same text serve any of the
        // person tables. The column locacao_evento_id is written without a table, so a person
        // table must not have a column of that name.
        partes << QStringLiteral("SELECT contarecebers.id AS contareceber_id, contarecebers.locacao_id, contarecebers.venda_id,"
                                 " p.nomerazao, p.endereco, p.numero, p.complemento, p.bairro, p.cep, p.cidade, p.uf,"
                                 " contarecebers.documento, contarecebers.dataemissao, p.cpfcnpj, contarecebers.tiporeceita%1"
                                 " FROM %2 p INNER JOIN contarecebers ON contarecebers.%3 = p.id WHERE locacao_evento_id IS NULL")
                      .arg(comCodigo ? QStringLiteral(", p.codigo") : QString(), tabela, chave);
    }
    // The database kind has no effect, as the text uses only joins and UNION that read the same in
    // both dialects. It stays in the signature so that the two callers can hand on what they
    // receive. UNION also merges rows that are equal in every column.
    Q_UNUSED(tipo)
    return partes.join(QStringLiteral(" UNION "));
}

// Passed by address to dspGerarBoletoDet, which is why it has the form of a function from database
// kind to SQL text. It asks DocumentoPessoa for the code column as well, so its rows have sixteen
// columns against fifteen for GerarReciboDet, in the order of the field list of the provider.
QString GerarBoletoDet(DatabaseKind tipo)
{
    // The list decides which tables are searched and in what order the parts are written, not the
    // order of the rows: a UNION without ORDER BY promises none, and the provider sets none. A new
    // kind of person needs its table here and in GerarReciboDet, or slips and receipts would no
    // longer know the same people.
    return DocumentoPessoa(tipo, {"corretors", "fiadoravalistas", "inquilinocompradors", "outros", "precadastros", "proprietarios"}, true);
}

// The counterpart of GerarBoletoDet for receipts, used by dspGerarReciboDet. Both go through
// DocumentoPessoa, so a change to the shared columns there reaches both providers and must be
// matched in both field lists.
QString GerarReciboDet(DatabaseKind tipo)
{
    // Without the code column, two rows that would differ in nothing but the person's code count
    // as equal and are merged by the UNION. The six tables are the same as for the slips, though
    // written in another order.
    return DocumentoPessoa(tipo, {"inquilinocompradors", "proprietarios", "precadastros", "fiadoravalistas", "corretors", "outros"}, false);
}

// An owner with up to five of his bank accounts (in the order they were entered): the bank as number, " - " and name, the account as
// its kind (or "Conta"), ": " and the number.
QString ContratoProprietario(DatabaseKind tipo)
{
    // The select list is built up in the order of the field list of dspContratoProprietario: first
    // the columns of the owner's own row, down to sitesenha, then the account columns added by the
    // loop. A column added in this part has to be inserted at the same place in that list.
    QString sql = QStringLiteral("SELECT id, nomerazao, codigo, tfj, apelidofantasia, cpfcnpj, rgie, inscmunicipal, inativo, sexo,"
                                 " datanascimento, naturalidade, nacionalidade, profissao, estadocivil, tipotelefone1, telefone1,"
                                 " tipotelefone2, telefone2, tipotelefone3, telefone3, email1, email2, recado, conjugenome, conjugecpf,"
                                 " conjugerg, conjugedatanasc, conjugenaturalidade, conjugenacionalidade, regimebens, certidaocasamento,"
                                 " endereco, numero, complemento, bairro, cep, cidade, uf, taxavenda, taxalocacao, repasse, taxa1aluguel,"
                                 " conjugeprofissao, sitesenha");
    // Each turn adds four columns for one account, twenty in all, numbered 1 to 5 to match banco1
    // to favorecido5 in the provider's fields. Changing the number of turns therefore means
    // changing that list too. An owner with two accounts has values in the first two groups and
    // NULL in the other three; a sixth account is not read.
    for (int i = 1; i <= 5; ++i) {
        // Wraps an expression in a subquery that reads it from the owner's i-th account. It is
        // called four times in each turn, and the four values belong to one account only because
        // all of them use the same order and the same offset. The left join to bancos keeps an
        // account that has no bank on record, so it still takes up its place in the count instead
        // of moving the later ones forward.
        const auto conta = [&](const QString &expressao) {
            // MySQL counts the offset from 0 and puts it first: for i = 2 the text ends in LIMIT
            // 1, 1, which skips one account and takes the next, the second. The calls of arg are
            // chained, so the expression goes in before the number; it must not contain a marker
            // of its own, or the number would land inside it.
            if (tipo == DatabaseKind::MySQL)
                return QStringLiteral("(SELECT %1 FROM proprietario_contabancarias c LEFT JOIN bancos ON bancos.id = c.banco_id"
                                      " WHERE c.proprietario_id = proprietarios.id ORDER BY c.id LIMIT %2, 1)")
                    .arg(expressao)
                    .arg(i - 1);
            // In Firebird the offset follows FIRST 1, before the expression: for i = 5 it reads
            // FIRST 1 SKIP 4. Although %2 stands before %1 in the text, the expression still goes
            // in first, because arg fills the lowest numbered marker and not the leftmost one. If
            // fewer than i accounts exist, the subquery finds no row and the column is NULL.
            return QStringLiteral("(SELECT FIRST 1 SKIP %2 %1 FROM proprietario_contabancarias c LEFT JOIN bancos ON bancos.id = c.banco_id"
                                  " WHERE c.proprietario_id = proprietarios.id ORDER BY c.id)")
                .arg(expressao)
                .arg(i - 1);
        };
        // Joins the parts with the concatenation of the database in use. The last argument stays
        // empty here, where the address queries pass the column name endereco: this expression is
        // placed inside the subquery of conta, and its name is given outside by the AS in the text
        // below.
        const auto junta = [&](const QStringList &partes) { return ConcatenacaoSql(tipo, partes, {}); };
        // The markers are filled in three steps: the bank goes to %1, the number to every %2, and
        // the last call fills %3 to %5 together. For i = 3 the names become banco3, agencia3,
        // conta3 and favorecido3. An account numbered 123 without a kind reads 'Conta: 123'. The
        // bank number is cast to CHAR(10) on MySQL, whose CAST knows no VARCHAR, and to
        // VARCHAR(10) on Firebird, where CHAR would pad it with blanks before the ' - '.
        sql += QStringLiteral(", %1 AS banco%2, %3 AS agencia%2, %4 AS conta%2, %5 AS favorecido%2")
                   .arg(conta(junta({QStringLiteral("CAST(bancos.numero AS %1)").arg(tipo == DatabaseKind::MySQL ? "CHAR(10)" : "VARCHAR(10)"),
                                     QStringLiteral("' - '"), QStringLiteral("bancos.nome")})))
                   .arg(i)
                   .arg(conta(QStringLiteral("c.agencia")),
                        conta(junta({QStringLiteral("COALESCE(c.tipo, 'Conta')"), QStringLiteral("': '"), QStringLiteral("c.conta")})),
                        conta(QStringLiteral("c.favorecidonome")));
    }
    // There is no WHERE, and the provider declares no parameters, so the text by itself covers
    // every owner. The table must stay without an alias: the subqueries of the accounts refer to
    // the outer row as proprietarios.id.
    return sql + QStringLiteral(" FROM proprietarios");
}

// Used by dspNotaPromissoriaImovel. It starts from the sale and not from the property: the inner
// query turns VENDA_ID into the key of the property sold. If there is no such sale, the inner
// query gives NULL, the comparison is not true and no row comes back.
QString NotaPromissoriaImovel(DatabaseKind tipo)
{
    // Puts the address in one column: 'Rua', 'A', '10' and 'Casa 2' give 'Rua A, 10 Casa 2'. A
    // NULL complement is replaced by an empty text, because in a plain SQL concatenation one NULL
    // makes the whole result NULL; the address then ends in a blank. The declared width of 124 is
    // the sum of the parts: 10 + 1 + 50 + 2 + 10 + 1 + 50. If one of these columns is widened, the
    // field has to follow.
    return QStringLiteral("SELECT ")
           + ConcatenacaoSql(tipo, {QStringLiteral("tipoendereco"), QStringLiteral("' '"), QStringLiteral("endereco"),
                                    QStringLiteral("', '"), QStringLiteral("numero"), QStringLiteral("' '"),
                                    QStringLiteral("COALESCE(complemento, '')")},
                             QStringLiteral("endereco"))
           + QStringLiteral(" FROM imovels WHERE id = (SELECT imovel_id FROM vendas WHERE id = :VENDA_ID)");
}

// The rows of the yearly declaration: rent received, sales not administered (by contract date),
// administered sales received and guaranteed rent paid to the owner.
QString GerarDimob(DatabaseKind tipo)
{
    // The same form of address as on the promissory note, but without the complement, which the
    // declaration carries in a column of its own. That leaves 10 + 1 + 50 + 2 + 10 = 73
    // characters, the width of the endereco field of dspGerarDimob. The parts are prefixed with i,
    // so each of the four queries must give imovels that alias.
    const QString endereco = ConcatenacaoSql(tipo, {QStringLiteral("i.tipoendereco"), QStringLiteral("' '"), QStringLiteral("i.endereco"),
                                                    QStringLiteral("', '"), QStringLiteral("i.numero")},
                                             QStringLiteral("endereco"));
    // The kind of business, asked for at width 10 here and for the sales alike, so that the column
    // has one type across the union. The value has seven letters, which is the width that the
    // tiponegocio field declares; a longer kind of business would need a wider field.
    const QString locacao10 = CatalogoSql::TextoDe(tipo, QStringLiteral("'LOCACAO'"), 10);
    // The same word at width 50, for the column modorepassevenda. Rentals have no such mode, so
    // they put this text where the sales put vendas.modorepassevenda, which dspContratoVenda
    // declares with 50 characters.
    const QString locacao50 = CatalogoSql::TextoDe(tipo, QStringLiteral("'LOCACAO'"), 50);
    // Marks both kinds of sale. Whether a sale is administered cannot be told from this value,
    // only from modorepassevenda in the last column.
    const QString venda10 = CatalogoSql::TextoDe(tipo, QStringLiteral("'VENDA'"), 10);
    // One column of the buyer with the lowest person id, tied to the outer vendas row. Joining the
    // buyers instead would repeat a sale once for each of them and so repeat its amounts. The name
    // and the tax number are read by two uses of this text, and both reach the same person because
    // MIN picks the same id. A sale without buyers still comes, with NULL in both columns.
    const QString primeiroComprador =
        QStringLiteral("(SELECT %1 FROM inquilinocompradors WHERE id = (SELECT MIN(inquilinocomprador_id) FROM venda_compradors"
                       " WHERE venda_id = vendas.id))");
    // Read by a subquery and not by a join, so a property that belongs to no development stays in
    // the result with NULL. The text already carries its column name; the templates below put in
    // the marker without an AS of their own.
    const QString empreendimento = QStringLiteral("(SELECT nome FROM empreendimentos WHERE id = i.empreendimento_id) AS imovelempreendimento");
    // One row for each rent instalment received in the period, chosen by the date of receipt and
    // not by the due date. Rentals with garantiameses above 0 are left to the last part, which
    // goes by what was paid to the owner; having them here too would count the same rent twice.
    // mjad adds fine, interest, difference and correction with NULL taken as 0: 10.00, 2.50, NULL
    // and 1.00 give 13.50. Sales commission has no meaning here and is a zero of the same decimal
    // type as in the sales.
    const QString aluguel =
        QStringLiteral("SELECT contareceber_parcelas.id AS chave, contarecebers.inquilinocomprador_id, contarecebers.locacao_id,"
                       " locacaos.imovel_id, contarecebers.documento, inquilinocompradors.nomerazao, inquilinocompradors.cpfcnpj,"
                       " locacaos.datacontrato, i.valorvenda AS vendavalor, %1, %2, i.complemento, i.bairro, i.cidade, i.uf, i.cep,"
                       " locacaos.taxalocacaomulta, %3 AS tiponegocio,"
                       " CAST(contareceber_parcelas.valorparcela AS DECIMAL(18,2)) AS valor, CAST(0 AS DECIMAL(18,2)) AS valorcomissaovenda,"
                       " COALESCE(contareceber_parcelas.multa, 0) + COALESCE(contareceber_parcelas.juros, 0)"
                       " + COALESCE(contareceber_parcelas.diferenca, 0) + COALESCE(contareceber_parcelas.atualizacaomonetaria, 0) AS mjad,"
                       " contareceber_parcelas.datarecto, contareceber_parcelas.parcela, i.tipo, contarecebers.tiporeceita,"
                       " %4 AS modorepassevenda"
                       " FROM contareceber_parcelas INNER JOIN contarecebers ON contarecebers.id = contareceber_parcelas.contareceber_id"
                       " INNER JOIN locacaos ON locacaos.id = contarecebers.locacao_id INNER JOIN imovels i ON i.id = locacaos.imovel_id"
                       " INNER JOIN inquilinocompradors ON inquilinocompradors.id = contarecebers.inquilinocomprador_id"
                       " WHERE contarecebers.tiporeceita = 'LOCACAO' AND contareceber_parcelas.ok = 'Sim'"
                       " AND contareceber_parcelas.datarecto BETWEEN :DATAINICIAL AND :DATAFINAL AND locacaos.garantiameses = 0")
            .arg(empreendimento, endereco, locacao10, locacao50);
    // The common frame of both sale queries, with one row per owner share of the property. A union
    // goes by position, so proprietario_id lands in the column the rentals call
    // inquilinocomprador_id, the sale's id in locacao_id and renegociado in taxalocacaomulta; code
    // reading the rows must look at tiponegocio first. There are thirteen markers, and arg takes
    // at most nine texts at once, so the users fill %1 to %9 and then %10 to %13. The text ends
    // after the joins, ready for more joins or a WHERE.
    const QString venda =
        QStringLiteral("SELECT %1 AS chave, imovel_partilhas.proprietario_id, vendas.id AS venda_id, i.id AS imovel_id,"
                       " %2 AS documento, %3 AS nomerazao, %4 AS cpfcnpj, vendas.datacontrato,"
                       " vendas.valorvenda AS vendavalor, %5, %6, i.complemento, i.bairro, i.cidade, i.uf, i.cep,"
                       " vendas.renegociado AS taxalocacaomulta, %7 AS tiponegocio, %8 AS valor, %9 AS valorcomissaovenda,"
                       " %10 AS mjad, %11, %12, i.tipo, %13, vendas.modorepassevenda"
                       " FROM proprietarios INNER JOIN imovel_partilhas ON proprietarios.id = imovel_partilhas.proprietario_id"
                       " INNER JOIN imovels i ON imovel_partilhas.imovel_id = i.id INNER JOIN vendas ON i.id = vendas.imovel_id");
    // The contract number is declared an integer elsewhere, while the rentals put
    // contarecebers.documento, a text of up to 40 characters, in the same position. Turning it
    // into text of that width keeps the column of one type in all four parts.
    const QString contrato = CatalogoSql::TextoDe(tipo, QStringLiteral("vendas.contratonumero"), 40);
    // These sales are reported once, by the date of the contract, as no instalments are followed
    // for them. The amounts are split by owner share: a sale of 200000.00 with a share of 40 gives
    // 200000 * 40 / 100 = 80000.00, and a commission of 12000.00 gives 4800.00. Without an
    // instalment, the key and the instalment number are 0, the additions are 0, the date of
    // receipt is the current date and the kind of receipt is an empty text. The order of the
    // arguments must follow the marker numbers in venda.
    const QString vendaNaoAdministrada =
        venda.arg(QStringLiteral("0"), contrato, primeiroComprador.arg(QStringLiteral("nomerazao")), primeiroComprador.arg(QStringLiteral("cpfcnpj")),
                  empreendimento, endereco, venda10,
                  QStringLiteral("CAST(vendas.valorvenda * imovel_partilhas.porcentagem / 100 AS DECIMAL(18,2))"),
                  QStringLiteral("CAST(vendas.valorcomissaovenda * imovel_partilhas.porcentagem / 100 AS DECIMAL(18,2))"))
            .arg(QStringLiteral("CAST(0 AS DECIMAL(18,2))"), QStringLiteral("CURRENT_DATE"), QStringLiteral("0"),
                 CatalogoSql::TextoDe(tipo, QStringLiteral("''"), 15))
        + QStringLiteral(" WHERE vendas.datacontrato BETWEEN :DATAINICIAL AND :DATAFINAL"
                         " AND vendas.modorepassevenda <> 'Venda administrada pela imobiliária'");
    // Here the rows come from the instalments of the sale, so two more joins are added before the
    // WHERE. The key, the additions, the date and the number are those of the instalment, where
    // the other sale query puts fixed values. An instalment without a date of receipt is left out,
    // as BETWEEN is not true for NULL. The text compared with modorepassevenda must stay the same,
    // letter for letter, as in the other sale query: together they divide the sales, and a sale
    // whose mode is NULL meets neither test.
    const QString vendaAdministrada =
        venda.arg(QStringLiteral("contareceber_parcelas.id"), contrato, primeiroComprador.arg(QStringLiteral("nomerazao")),
                  primeiroComprador.arg(QStringLiteral("cpfcnpj")), empreendimento, endereco, venda10,
                  QStringLiteral("CAST(contareceber_parcelas.valorparcela AS DECIMAL(18,2))"),
                  QStringLiteral("CAST(vendas.valorcomissaovenda AS DECIMAL(18,2))"))
            .arg(QStringLiteral("COALESCE(contareceber_parcelas.multa, 0) + COALESCE(contareceber_parcelas.juros, 0)"
                                " + COALESCE(contareceber_parcelas.atualizacaomonetaria, 0) + COALESCE(contareceber_parcelas.diferenca, 0)"),
                 QStringLiteral("contareceber_parcelas.datarecto"), QStringLiteral("contareceber_parcelas.parcela"),
                 QStringLiteral("contarecebers.tiporeceita"))
        + QStringLiteral(" INNER JOIN contarecebers ON vendas.id = contarecebers.venda_id"
                         " INNER JOIN contareceber_parcelas ON contarecebers.id = contareceber_parcelas.contareceber_id"
                         " WHERE vendas.modorepassevenda = 'Venda administrada pela imobiliária'"
                         " AND contareceber_parcelas.datarecto BETWEEN :DATAINICIAL AND :DATAFINAL");
    // For guaranteed rentals the payout to the owner counts and not the rent received, so the
    // amount, additions and date come from contapagar_parcelas, and datapagto takes the place of
    // datarecto. The rent receivable is joined only for the document and the tenant. If a rental
    // has several rent receivables with the same document and tenant, the payout is repeated in
    // equal rows, which the union then merges. The key is that of a payable instalment, so it can
    // equal the key of a receivable one.
    const QString garantido =
        QStringLiteral("SELECT contapagar_parcelas.id AS chave, contarecebers.inquilinocomprador_id, contapagars.locacao_id,"
                       " locacaos.imovel_id, contarecebers.documento, inquilinocompradors.nomerazao, inquilinocompradors.cpfcnpj,"
                       " locacaos.datacontrato, i.valorvenda AS vendavalor, %1, %2, i.complemento, i.bairro, i.cidade, i.uf, i.cep,"
                       " locacaos.taxalocacaomulta, %3 AS tiponegocio,"
                       " CAST(contapagar_parcelas.valorparcela AS DECIMAL(18,2)) AS valor, CAST(0 AS DECIMAL(18,2)) AS valorcomissaovenda,"
                       " COALESCE(contapagar_parcelas.multa, 0) + COALESCE(contapagar_parcelas.juros, 0)"
                       " + COALESCE(contapagar_parcelas.diferenca, 0) + COALESCE(contapagar_parcelas.atualizacaomonetaria, 0) AS mjad,"
                       " contapagar_parcelas.datapagto, contapagar_parcelas.parcela, i.tipo, contapagars.tipodespesa,"
                       " %4 AS modorepassevenda"
                       " FROM contapagar_parcelas INNER JOIN contapagars ON contapagars.id = contapagar_parcelas.contapagar_id"
                       " INNER JOIN locacaos ON locacaos.id = contapagars.locacao_id INNER JOIN imovels i ON i.id = locacaos.imovel_id"
                       " INNER JOIN contarecebers ON locacaos.id = contarecebers.locacao_id"
                       " INNER JOIN inquilinocompradors ON contarecebers.inquilinocomprador_id = inquilinocompradors.id"
                       " WHERE contapagars.tipodespesa = 'REPASSE' AND contarecebers.tiporeceita = 'LOCACAO'"
                       " AND contapagar_parcelas.ok = 'Sim' AND contapagar_parcelas.datapagto BETWEEN :DATAINICIAL AND :DATAFINAL"
                       " AND locacaos.garantiameses > 0")
            .arg(empreendimento, endereco, locacao10, locacao50);
    // The column names of a union come from its first part, so the rent query has to stay in front
    // or the names would no longer fit the field list. Every part must have the same 26 columns in
    // the same order. The provider sorts by position 5, the document, so a column put in ahead of
    // it would change the sort as well. Equal rows are merged, and the instalment key in the first
    // column keeps two equal rents of different months apart.
    return QStringList{aluguel, vendaNaoAdministrada, vendaAdministrada, garantido}.join(QStringLiteral(" UNION "));
}

// The rent or sale receivables and the owner payables of the payout statement, one list.
const char *const RepasseContaPagar =
    "SELECT contapagar_parcelas.id AS contapagar_parcela_id, contapagars.id AS contapagar_id, contapagars.proprietario_id,"
    " contapagars.inquilinocomprador_id, contapagars.locacao_id, contapagars.documento, contapagar_parcelas.vencimento,"
    " contapagar_parcelas.valorparcela, contapagar_parcelas.diferenca, contapagar_parcelas.documentoparcela,"
    " contapagar_parcelas.parcela, contapagar_parcelas.despesaoutra, contapagar_parcelas.multa, contapagar_parcelas.juros,"
    " contapagar_parcelas.operacao, contapagar_parcelas.atualizacaomonetaria, contapagar_parcelas.cpmf, contapagar_parcelas.ok,"
    " contapagars.tipodespesa, contapagar_parcelas.diferencadescricao, contapagar_parcelas.datapagto,"
    " %1 AS despesaoutradescricao, contapagars.locacao_evento_id, 'CP' AS tabela, contapagars.venda_id,"
    " contapagar_parcelas.retencaohonorario, locacaos.imovel_id AS locacao_imovel_id, contapagars.imovel_id,"
    " %2 AS repasseopcao"
    " FROM contapagar_parcelas INNER JOIN contapagars ON contapagars.id = contapagar_parcelas.contapagar_id"
    " LEFT JOIN locacaos ON locacaos.id = contapagars.locacao_id"
    " UNION "
    "SELECT contareceber_parcelas.id, contarecebers.id, contarecebers.proprietario_id, contarecebers.inquilinocomprador_id,"
    " contarecebers.locacao_id, contarecebers.documento, contareceber_parcelas.vencimento, contareceber_parcelas.valorparcela,"
    " contareceber_parcelas.diferenca, contareceber_parcelas.documentoparcela, contareceber_parcelas.parcela,"
    " contareceber_parcelas.despesaoutra, contareceber_parcelas.multa, contareceber_parcelas.juros, contareceber_parcelas.operacao,"
    " contareceber_parcelas.atualizacaomonetaria, CAST(0 AS DECIMAL(18,2)), contareceber_parcelas.ok, contarecebers.tiporeceita,"
    " contareceber_parcelas.diferencadescricao, contareceber_parcelas.datarecto, contareceber_parcelas.despesaoutradescricao,"
    " contarecebers.locacao_evento_id, 'CR', contarecebers.venda_id, CAST(0 AS DECIMAL(18,2)), locacaos.imovel_id,"
    " NULL, contarecebers.repasseopcao"
    " FROM contareceber_parcelas INNER JOIN contarecebers ON contarecebers.id = contareceber_parcelas.contareceber_id"
    " LEFT JOIN locacaos ON locacaos.id = contarecebers.locacao_id";

// Fills the two gaps in the constant above and is what dspRepasseContaPagar uses. Payables and
// receivables come in one shape, with tabela telling them apart as 'CP' or 'CR'. The first two
// columns take their names from the payables, so in a 'CR' row contapagar_parcela_id and
// contapagar_id hold the ids of a receivable. The tabela value must be checked before either id is
// used to look something up.
QString RepasseContaPagarSql(DatabaseKind tipo)
{
    // Payables have neither a description of other expenses nor a payout option, yet as the first
    // part of the union they settle the columns. They therefore ask for a NULL text of a given
    // width, 30 and 20, the widths the provider declares for these fields and the receivables
    // fill. The constant is plain ASCII, which fromLatin1 carries over unchanged, and it must keep
    // exactly these two markers.
    return QString::fromLatin1(RepasseContaPagar).arg(CatalogoSql::TextoNulo(tipo, 30), CatalogoSql::TextoNulo(tipo, 20));
}

// The owner's current and savings accounts for the payout statement.
QString RepasseProprietario(DatabaseKind tipo)
{
    // Builds a subquery for one column of the owner's first account of a given kind, first meaning
    // the lowest id. As in ContratoProprietario, the values of one account are read one by one and
    // belong together because each call uses the same filter and order. An owner without an
    // account of that kind still comes, with NULL in these columns.
    const auto conta = [&](const QString &tipoConta, const QString &coluna) {
        // The row limit stands in a different place in each dialect, so the text has a marker for
        // both places and one of them is always filled with nothing: Firebird gets FIRST 1 after
        // SELECT, MySQL gets LIMIT 1 after ORDER BY. Without the limit, an owner with two accounts
        // of one kind would make the subquery return two rows, which is an error where a single
        // value is expected.
        return QStringLiteral("(SELECT %1 %2 FROM proprietario_contabancarias c LEFT JOIN bancos ON bancos.id = c.banco_id"
                              " WHERE c.proprietario_id = proprietarios.id AND c.tipo = '%3' ORDER BY c.id %4)")
            .arg(tipo == DatabaseKind::MySQL ? QString() : QStringLiteral("FIRST 1"), coluna, tipoConta,
                 tipo == DatabaseKind::MySQL ? QStringLiteral("LIMIT 1") : QString());
    };
    // The provider dspRepasseProprietario gives no field list, so the names and the order written
    // in this text are the only description of its columns. Renaming or moving one here has
    // nothing else in the declaration to check it against.
    QString sql = QStringLiteral("SELECT id, nomerazao, cpfcnpj, endereco, bairro, cidade, numero, complemento, uf, cep");
    // Each pair holds the ending of the column names and the kind of account to look for. The
    // ending 'corrente' gives agenciacorrente, contacorrente, codbancocorrente and bancocorrente,
    // and 'poupanca' gives the same four with its own ending.
    for (const auto &[sufixo, tipoConta] : {std::pair{"corrente", "Corrente"}, std::pair{"poupanca", "Poupança"}}) {
        // All five texts go in with one call, and the ending fills %2 in all four names. Number
        // and name of the bank are separate columns here, unlike the joined text of
        // ContratoProprietario. The bank is left joined, so an account without one still gives its
        // branch and number.
        sql += QStringLiteral(", %1 AS agencia%2, %3 AS conta%2, %4 AS codbanco%2, %5 AS banco%2")
                   .arg(conta(QLatin1String(tipoConta), QStringLiteral("c.agencia")), QLatin1String(sufixo),
                        conta(QLatin1String(tipoConta), QStringLiteral("c.conta")),
                        conta(QLatin1String(tipoConta), QStringLiteral("bancos.numero")),
                        conta(QLatin1String(tipoConta), QStringLiteral("bancos.nome")));
    }
    // A second round over the same pairs, so that the holder's name and tax number follow after
    // the eight account columns. Joining the two loops would give the same names in another order.
    // In all there are 10 columns of the owner, 8 of the accounts, 4 of the holders and the code
    // at the end, 23 together; a reader that goes by position depends on this.
    for (const auto &[sufixo, tipoConta] : {std::pair{"corrente", "Corrente"}, std::pair{"poupanca", "Poupança"}})
        sql += QStringLiteral(", %1 AS favorecido%2, %3 AS cpfcnpj%2")
                   .arg(conta(QLatin1String(tipoConta), QStringLiteral("c.favorecidonome")), QLatin1String(sufixo),
                        conta(QLatin1String(tipoConta), QStringLiteral("c.favorecidocnpjcpf")));
    // The owner asked for, when he owns the property given or it has no owner on record.
    return sql + QStringLiteral(", codigo FROM proprietarios WHERE proprietarios.id = :PROPRIETARIO_ID"
                                " AND (proprietarios.id IN (SELECT proprietario_id FROM imovel_partilhas WHERE imovel_id = :IMOVEL_ID)"
                                " OR NOT EXISTS (SELECT 1 FROM imovel_partilhas WHERE imovel_id = :IMOVEL_ID))");
}

using F = ProviderField;

// Slips: the instalments to print, their people, contracts and events, and the session's slips.
CatalogoProviders Boletos()
{
    // MdspGerarBoleto is sorted by position 5, venda_id, as its query is a union; its one
    // statement writes back the document number of an instalment. dspBoletoVenda and
    // dspBoletoLocacao keep the first buyer or tenant entered by refusing a link row that has an
    // earlier one, yet a rental still gives one row per owner share. In dspEventosPagar the
    // COALESCE calls matter: a payable without an event has NULL there, NOT of an unknown result
    // is unknown too, and the row could be lost. The boletos rows are read and written per
    // session.
    return {
        P::named("dspBoletoConfiguracao")
            .select("SELECT * FROM boleto_configuracaos")
            .fields({F::named("id").inKey().required(false)})
            .writes("boleto_configuracaos")
            .keyOnly(),
        P::named("dspBoleto")
            .select("SELECT * FROM boletos WHERE sessao = :sessao")
            .fields({F::named("id").inKey().required(false)})
            .writes("boletos")
            .keyOnly()
            .orderBy("id ASC")
            .parameters({"sessao"})
            .sessionBound("sessao", "sessao"),
        P::named("MdspGerarBoleto")
            .select(&GerarBoleto)
            .fields(Campos("BOLETO_CONFIGURACAO_ID integer, not null; CONTARECEBER_PARCELA_ID integer, not null; CONTARECEBER_ID integer, not null; LOCACAO_ID integer; VENDA_ID integer; CORRETOR_ID integer; FIADORAVALISTA_ID integer; PRECADASTRO_ID integer; OUTRO_ID integer; PROPRIETARIO_ID integer; INQUILINOCOMPRADOR_ID integer; ANOTACAO_ID integer; VENCIMENTO date; VALORPARCELA decimal(19,2); DIFERENCA decimal(19,2); DOCUMENTOPARCELA varchar(25); PARCELA integer; PERIODOINICIO date; PERIODOFIM date; DESPESAOUTRA decimal(19,2); DESPESAOUTRADESCRICAO varchar(30); TARIFABANCARIA decimal(19,2); MULTA decimal(19,2); JUROS decimal(19,2); ATUALIZACAOMONETARIA decimal(19,2); TIPORECEITA varchar(15); DIFERENCADESCRICAO varchar(40); ANOTACAO_DESCRICAO text; ANOTACAO_ASSUNTO varchar(150)"))
            .orderBy("5 ASC")
            .parameters({"PROPRIETARIO_ID", "DATAINICIAL", "DATAFINAL"})
            .statements("UPDATE contareceber_parcelas SET documentoparcela = :documentoparcela WHERE id = :contareceber_parcela_id", {}, {}),
        P::named("dspGerarBoletoDet")
            .select(&GerarBoletoDet)
            .fields(Campos("CONTARECEBER_ID integer; LOCACAO_ID integer; VENDA_ID integer; NOMERAZAO varchar(50); ENDERECO varchar(50); NUMERO varchar(20); COMPLEMENTO varchar(50); BAIRRO varchar(50); CEP varchar(9); CIDADE varchar(50); UF char(40); DOCUMENTO varchar(40); DATAEMISSAO date; CPFCNPJ varchar(50); TIPORECEITA varchar(15); CODIGO integer")),
        P::named("dspBoletoVenda")
            .select("SELECT vendas.id AS venda_id, vendas.imovel_id, contratonumero, datacontrato, valorimovel, vendas.valorvenda,"
                    " tarifabancaria, financiamentoparcelado, multa, multaapos, juros, jurosapos, honorario, honorarioapos,"
                    " correspondenciacomprador, imovels.tipoendereco, imovels.endereco, imovels.numero, imovels.complemento,"
                    " imovels.bairro, imovels.cep, imovels.cidade, imovels.uf, renegociado,"
                    " inquilinocompradors.endereco AS compradorendereco, inquilinocompradors.numero AS compradornumero,"
                    " inquilinocompradors.complemento AS compradorcomplemento, inquilinocompradors.bairro AS compradorbairro,"
                    " inquilinocompradors.cep AS compradorcep, inquilinocompradors.cidade AS compradorcidade,"
                    " inquilinocompradors.uf AS compradoruf FROM vendas INNER JOIN imovels ON imovels.id = vendas.imovel_id"
                    " LEFT JOIN venda_compradors ON venda_compradors.venda_id = vendas.id"
                    " AND NOT EXISTS (SELECT 1 FROM venda_compradors anterior WHERE anterior.venda_id = vendas.id AND anterior.id < venda_compradors.id)"
                    " LEFT JOIN inquilinocompradors ON inquilinocompradors.id = venda_compradors.inquilinocomprador_id")
            .fields(Campos("VENDA_ID integer; IMOVEL_ID integer; CONTRATONUMERO integer; DATACONTRATO date; VALORIMOVEL decimal(19,2); VALORVENDA decimal(19,2); TARIFABANCARIA decimal(19,2); FINANCIAMENTOPARCELADO integer; MULTA float; MULTAAPOS integer; JUROS float; JUROSAPOS integer; HONORARIO float; HONORARIOAPOS integer; CORRESPONDENCIACOMPRADOR char(3); TIPOENDERECO varchar(10); ENDERECO varchar(50); NUMERO varchar(10); COMPLEMENTO varchar(50); BAIRRO varchar(50); CEP varchar(9); CIDADE varchar(50); UF char(40); RENEGOCIADO char(3); COMPRADORENDERECO varchar(50); COMPRADORNUMERO varchar(20); COMPRADORCOMPLEMENTO varchar(50); COMPRADORBAIRRO varchar(50); COMPRADORCEP varchar(9); COMPRADORCIDADE varchar(50); COMPRADORUF char(40)"))
            .orderBy("vendas.id"),
        P::named("dspBoletoLocacao")
            .select("SELECT locacaos.imovel_id, locacaos.id AS locacao_id, imovel_partilhas.proprietario_id, contratonumero,"
                    " datacontrato, multa, multaapos, juros, jurosapos, honorario, honorarioapos, vigencia, desconto,"
                    " datacontratofinal, tarifabancaria, descontovalidade, correspondenciainquilino, imovels.tipoendereco,"
                    " imovels.endereco, imovels.numero, imovels.complemento, imovels.bairro, imovels.cep, imovels.cidade, imovels.uf,"
                    " renegociado, contratoindeterminado, inquilinocompradors.endereco AS inquilinoendereco,"
                    " inquilinocompradors.numero AS inquilinonumero, inquilinocompradors.complemento AS inquilinocomplemento,"
                    " inquilinocompradors.bairro AS inquilinobairro, inquilinocompradors.cep AS inquilinocep,"
                    " inquilinocompradors.cidade AS inquilinocidade, inquilinocompradors.uf AS inquilinouf,"
                    " proprietarios.nomerazao AS proprietarionomerazao, proprietarios.cpfcnpj AS proprietariocpfcnpj"
                    " FROM locacaos INNER JOIN imovels ON imovels.id = locacaos.imovel_id"
                    " LEFT JOIN locacao_inquilinos ON locacao_inquilinos.locacao_id = locacaos.id"
                    " AND NOT EXISTS (SELECT 1 FROM locacao_inquilinos anterior WHERE anterior.locacao_id = locacaos.id AND anterior.id < locacao_inquilinos.id)"
                    " LEFT JOIN inquilinocompradors ON inquilinocompradors.id = locacao_inquilinos.inquilinocomprador_id"
                    " LEFT JOIN imovel_partilhas ON imovel_partilhas.imovel_id = locacaos.imovel_id"
                    " LEFT JOIN proprietarios ON proprietarios.id = imovel_partilhas.proprietario_id")
            .fields(Campos("IMOVEL_ID integer, not null; LOCACAO_ID integer, not null; PROPRIETARIO_ID integer; CONTRATONUMERO integer; DATACONTRATO date; MULTA float; MULTAAPOS integer; JUROS float; JUROSAPOS integer; HONORARIO float; HONORARIOAPOS integer; VIGENCIA integer; DESCONTO float; DATACONTRATOFINAL date; TARIFABANCARIA decimal(19,2); DESCONTOVALIDADE integer; CORRESPONDENCIAINQUILINO char(3); TIPOENDERECO varchar(10), not null; ENDERECO varchar(50), not null; NUMERO varchar(10), not null; COMPLEMENTO varchar(50); BAIRRO varchar(50), not null; CEP varchar(9); CIDADE varchar(50), not null; UF char(40), not null; RENEGOCIADO char(3); CONTRATOINDETERMINADO char(3); INQUILINOENDERECO varchar(50); INQUILINONUMERO varchar(20); INQUILINOCOMPLEMENTO varchar(50); INQUILINOBAIRRO varchar(50); INQUILINOCEP varchar(9); INQUILINOCIDADE varchar(50); INQUILINOUF char(40); PROPRIETARIONOMERAZAO varchar(50); PROPRIETARIOCPFCNPJ varchar(50)"))
            .orderBy("locacaos.id"),
        P::named("dspEventosPagar")
            .select("SELECT contapagars.id AS contapagar_id, contapagar_parcelas.id AS contapagar_parcela_id,"
                    " contapagar_parcelas.contacorrente_id, contapagar_parcelas.contacorrente_lancamento_id, contapagars.parcelamento_id,"
                    " contapagars.departamento_id, contapagars.planoconta_id, contapagars.locacao_id, contapagars.locacao_evento_id,"
                    " contapagars.proprietario_id, documento, valor, dataemissao, datacompetencia, parcela, vencimento, valorparcela,"
                    " datapagto, documentoparcela, operacao, ok, juros, multa, atualizacaomonetaria, diferencadescricao, diferenca,"
                    " modoeventoinquilino, tipodespesa, pagamentoadministrado, brevedescricao, descontarcpmf, eventodescricao"
                    " FROM contapagar_parcelas INNER JOIN contapagars ON contapagars.id = contapagar_parcelas.contapagar_id"
                    " LEFT JOIN locacao_eventos ON locacao_eventos.id = contapagars.locacao_evento_id"
                    " WHERE contapagars.locacao_id = :locacao_id AND parcela = :parcela AND proprietario_id = :proprietario_id"
                    " AND ((contapagars.tipodespesa = :tipodespesa) OR (contapagars.locacao_evento_id IS NOT NULL"
                    " AND contapagars.tipodespesa <> :tipodespesadiferente)) AND NOT (COALESCE(modoeventoinquilino, '') = '(Nenhum)'"
                    " AND COALESCE(pagamentoadministrado, '') = 'Sim' AND valorparcela > 0 AND tipodespesa = 'EVENTO')")
            .fields(Campos("CONTAPAGAR_ID integer, not null; CONTAPAGAR_PARCELA_ID integer, not null; CONTACORRENTE_ID integer; CONTACORRENTE_LANCAMENTO_ID integer; PARCELAMENTO_ID integer, not null; DEPARTAMENTO_ID integer; PLANOCONTA_ID integer; LOCACAO_ID integer; LOCACAO_EVENTO_ID integer; PROPRIETARIO_ID integer; DOCUMENTO varchar(40), not null; VALOR decimal(19,2), not null; DATAEMISSAO date, not null; DATACOMPETENCIA date, not null; PARCELA integer; VENCIMENTO date, not null; VALORPARCELA decimal(19,2), not null; DATAPAGTO date; DOCUMENTOPARCELA varchar(25); OPERACAO varchar(10); OK char(3); JUROS decimal(19,2); MULTA decimal(19,2); ATUALIZACAOMONETARIA decimal(19,2); DIFERENCADESCRICAO varchar(40); DIFERENCA decimal(19,2); MODOEVENTOINQUILINO varchar(40); TIPODESPESA varchar(15); PAGAMENTOADMINISTRADO char(3); BREVEDESCRICAO varchar(30); DESCONTARCPMF char(3); EVENTODESCRICAO varchar(50)"))
            .orderBy("contapagar_parcelas.id")
            .parameters({"locacao_id", "parcela", "proprietario_id", "tipodespesa", "tipodespesadiferente"}),
        P::named("dspEventosReceber")
            .select("SELECT contareceber_parcelas.id AS contareceber_parcela_id, contarecebers.id AS contareceber_id,"
                    " contareceber_parcelas.contacorrente_id, contareceber_parcelas.contacorrente_lancamento_id, contarecebers.parcelamento_id,"
                    " contarecebers.departamento_id, contarecebers.planoconta_id, contarecebers.locacao_id, contarecebers.locacao_evento_id,"
                    " contarecebers.inquilinocomprador_id, documento, valor, dataemissao, datacompetencia, parcela, vencimento,"
                    " valorparcela, datarecto, documentoparcela, operacao, ok, juros, multa, atualizacaomonetaria, diferencadescricao,"
                    " diferenca, brevedescricao, tiporeceita, eventodescricao"
                    // The receivables first: Firebird then reads them by rental, not every instalment.
                    " FROM locacao_eventos RIGHT JOIN contarecebers ON locacao_eventos.id = contarecebers.locacao_evento_id"
                    " INNER JOIN contareceber_parcelas ON contarecebers.id = contareceber_parcelas.contareceber_id"
                    " WHERE contarecebers.locacao_id = :locacao_id AND parcela = :parcela AND ((contarecebers.tiporeceita = :tiporeceita)"
                    " OR (contarecebers.locacao_evento_id IS NOT NULL AND contarecebers.tiporeceita <> :tiporeceitadiferente))")
            .fields(Campos("CONTARECEBER_PARCELA_ID integer; CONTARECEBER_ID integer; CONTACORRENTE_ID integer; CONTACORRENTE_LANCAMENTO_ID integer; PARCELAMENTO_ID integer; DEPARTAMENTO_ID integer; PLANOCONTA_ID integer; LOCACAO_ID integer; LOCACAO_EVENTO_ID integer; INQUILINOCOMPRADOR_ID integer; DOCUMENTO varchar(40); VALOR decimal(19,2); DATAEMISSAO date; DATACOMPETENCIA date; PARCELA integer; VENCIMENTO date; VALORPARCELA decimal(19,2); DATARECTO date; DOCUMENTOPARCELA varchar(25); OPERACAO varchar(10); OK char(3); JUROS decimal(19,2); MULTA decimal(19,2); ATUALIZACAOMONETARIA decimal(19,2); DIFERENCADESCRICAO varchar(40); DIFERENCA decimal(19,2); BREVEDESCRICAO varchar(30); TIPORECEITA varchar(15); EVENTODESCRICAO varchar(50)"))
            .orderBy("contareceber_parcelas.id")
            .parameters({"locacao_id", "parcela", "tiporeceita", "tiporeceitadiferente"}),
    };
}

// Receipts: the instalments received, their people and contracts, and the session's receipts.
CatalogoProviders Recibos()
{
    // dspReciboLocacao and dspReciboVenda give one row per owner share, in the order the shares
    // were entered; the left join keeps a property without shares, with a NULL owner.
    // dspGerarRecibo picks instalments by due date and does not test ok, so open ones come as well
    // and datarecto shows whether one was received. dspGerarReciboAnotacao uses the same
    // ocorrencia text as NotaDaParcela and sorts by id downwards, so its first row is the note a
    // slip would show. dspRecibo returns only the rows of the session marked 'Sim'.
    return {
        P::named("dspRecibo")
            .select("SELECT * FROM recibos WHERE recibos.ok = 'Sim' AND sessao = :sessao")
            .fields(Campos("ID integer, key; CONTARECEBER_PARCELA_ID integer; PROPRIETARIO_ID integer; ANOTACAO_ID integer; OK char(3); VENCIMENTO date; DOCUMENTO varchar(40); VALOR decimal(19,2); NOMERAZAO varchar(50); CPFCNPJ varchar(50); RUANUMEROCOMPLEMENTO varchar(150); CEPBAIRROCIDADEESTADO varchar(150); VALOREXTENSO varchar(1000); DESCRICAO varchar(3000); DESCRICAOVALOR varchar(1000); RESUMO varchar(1000); ASSINATURA varchar(150); RECEBIMENTODATA varchar(150); EMPRESAENDERECOCOMPLETO varchar(150); PROPRIETARIONOME varchar(50); PROPRIETARIOCPFCNPJ varchar(50); ANOTACAOASSUNTO varchar(150); ANOTACAODESCRICAO varchar(3000); SESSAO varchar(50); AUTENTICACAO varchar(40); DATAGRAVACAO timestamp"))
            .writes("recibos")
            .keyOnly()
            .options(AllowCommandText | PropagateChanges)
            .orderBy("vencimento, documento ASC")
            .parameters({"sessao"})
            .sessionBound("sessao", "sessao"),
        P::named("dspReciboLocacao")
            .select("SELECT locacaos.id AS locacao_id, locacaos.imovel_id, imovel_partilhas.proprietario_id, contratonumero, datacontrato,"
                    " multa, multaapos, juros, jurosapos, honorario, vigencia, honorarioapos, desconto, datacontratofinal,"
                    " tarifabancaria, descontovalidade, correspondenciainquilino, tipoendereco, endereco, numero, complemento,"
                    " bairro, cep, cidade, uf, renegociado, contratoindeterminado FROM locacaos"
                    " INNER JOIN imovels ON imovels.id = locacaos.imovel_id LEFT JOIN imovel_partilhas ON imovel_partilhas.imovel_id = locacaos.imovel_id")
            .fields(Campos("LOCACAO_ID integer; IMOVEL_ID integer; PROPRIETARIO_ID integer; CONTRATONUMERO integer; DATACONTRATO date; MULTA float; MULTAAPOS integer; JUROS float; JUROSAPOS integer; HONORARIO float; VIGENCIA integer; HONORARIOAPOS integer; DESCONTO float; DATACONTRATOFINAL date; TARIFABANCARIA decimal(19,2); DESCONTOVALIDADE integer; CORRESPONDENCIAINQUILINO char(3); TIPOENDERECO varchar(10); ENDERECO varchar(50); NUMERO varchar(10); COMPLEMENTO varchar(50); BAIRRO varchar(50); CEP varchar(9); CIDADE varchar(50); UF char(40); RENEGOCIADO char(3); CONTRATOINDETERMINADO char(3)"))
            .orderBy("locacaos.id, imovel_partilhas.id"),
        P::named("dspReciboVenda")
            .select("SELECT vendas.id AS venda_id, vendas.imovel_id, imovel_partilhas.proprietario_id, contratonumero, datacontrato,"
                    " valorimovel, vendas.valorvenda, tarifabancaria, financiamentoparcelado, multa, multaapos, juros, jurosapos,"
                    " honorario, honorarioapos, correspondenciacomprador, tipoendereco, endereco, numero, complemento, bairro, cep,"
                    " cidade, uf, renegociado FROM vendas INNER JOIN imovels ON imovels.id = vendas.imovel_id"
                    " LEFT JOIN imovel_partilhas ON imovel_partilhas.imovel_id = vendas.imovel_id")
            .fields(Campos("VENDA_ID integer, not null; IMOVEL_ID integer; PROPRIETARIO_ID integer; CONTRATONUMERO integer; DATACONTRATO date; VALORIMOVEL decimal(19,2); VALORVENDA decimal(19,2); TARIFABANCARIA decimal(19,2); FINANCIAMENTOPARCELADO integer; MULTA float; MULTAAPOS integer; JUROS float; JUROSAPOS integer; HONORARIO float; HONORARIOAPOS integer; CORRESPONDENCIACOMPRADOR char(3); TIPOENDERECO varchar(10); ENDERECO varchar(50); NUMERO varchar(10); COMPLEMENTO varchar(50); BAIRRO varchar(50); CEP varchar(9); CIDADE varchar(50); UF char(40); RENEGOCIADO char(3)"))
            .orderBy("vendas.id, imovel_partilhas.id"),
        P::named("dspGerarRecibo")
            .select("SELECT contareceber_parcelas.id AS contareceber_parcela_id, contareceber_parcelas.contareceber_id,"
                    " contarecebers.locacao_id, contarecebers.venda_id, vencimento, valorparcela, diferenca, diferencadescricao,"
                    " documentoparcela, parcela, periodoinicio, periodofim, despesaoutra, despesaoutradescricao, tarifabancaria,"
                    " tiporeceita, multa, juros, atualizacaomonetaria, datarecto FROM contareceber_parcelas"
                    " INNER JOIN contarecebers ON contarecebers.id = contareceber_parcelas.contareceber_id"
                    " WHERE ((vencimento) BETWEEN :DATAINICIAL AND :DATAFINAL) AND (contarecebers.locacao_evento_id IS NULL)")
            .fields(Campos("CONTARECEBER_PARCELA_ID integer; CONTARECEBER_ID integer; LOCACAO_ID integer; VENDA_ID integer; VENCIMENTO date; VALORPARCELA decimal(19,2); DIFERENCA decimal(19,2); DIFERENCADESCRICAO varchar(40); DOCUMENTOPARCELA varchar(25); PARCELA integer; PERIODOINICIO date; PERIODOFIM date; DESPESAOUTRA decimal(19,2); DESPESAOUTRADESCRICAO varchar(30); TARIFABANCARIA decimal(19,2); TIPORECEITA varchar(15); MULTA decimal(19,2); JUROS decimal(19,2); ATUALIZACAOMONETARIA decimal(19,2); DATARECTO date"))
            .orderBy("VENCIMENTO asc")
            .parameters({"DATAINICIAL", "DATAFINAL"}),
        P::named("dspGerarReciboDet")
            .select(&GerarReciboDet)
            .fields(Campos("CONTARECEBER_ID integer; LOCACAO_ID integer; VENDA_ID integer; NOMERAZAO varchar(50); ENDERECO varchar(50); NUMERO varchar(20); COMPLEMENTO varchar(50); BAIRRO varchar(50); CEP varchar(9); CIDADE varchar(50); UF char(40); DOCUMENTO varchar(40); DATAEMISSAO date; CPFCNPJ varchar(50); TIPORECEITA varchar(15)")),
        P::named("dspGerarReciboAnotacao")
            .select("SELECT id, descricao, assunto FROM anotacaos WHERE contareceber_id = :contareceber_id AND parcela = :parcela"
                    " AND ocorrencia = 'Exibir no Recibo/Boleto'")
            .fields(Campos("ID integer, not null; DESCRICAO text, not null; ASSUNTO varchar(150)"))
            .orderBy("id DESC")
            .parameters({"contareceber_id", "parcela"}),
        P::named("dspReciboProprietario")
            .select("SELECT nomerazao, cpfcnpj, rgie, tfj FROM proprietarios WHERE id = :id")
            .fields(Campos("nomerazao varchar(50), not null; cpfcnpj varchar(50); rgie varchar(50); tfj char(1)"))
            .parameters({"id"}),
    };
}

// Owner payout statements: what is paid and received per rental or sale, the property and the
// owner's accounts, and the session's statements.
CatalogoProviders Repasses()
{
    // The tenant or buyer is found through MIN of the person id, so a property let to several
    // people does not repeat the contract. That may be a different person from the one on the
    // slips, which go by the lowest id of the link row. dspRepasseImovel accepts either of two
    // parameters: the one bound to NULL matches nothing, as a comparison with NULL is not true.
    // dspRepasseRelatorio starts from the statements and left joins the payable instalment, so a
    // statement without one is still printed. It reads only, while dspRepasse also writes.
    return {
        P::named("dspRepasse")
            .select("SELECT * FROM repasses WHERE sessao = :sessao")
            .fields({F::named("id").inKey().required(false)})
            .writes("repasses")
            .parameters({"sessao"})
            .sessionBound("sessao", "sessao"),
        P::named("dspRepasseContaReceber")
            .select("SELECT contarecebers.id AS contareceber_id, locacao_id, vencimento, periodoinicio, periodofim, datarecto,"
                    " (SELECT reajusteproximo FROM locacaos WHERE id = :LOCACAO_ID) AS datareajuste"
                    " FROM contareceber_parcelas INNER JOIN contarecebers ON contareceber_parcelas.contareceber_id = contarecebers.id"
                    " WHERE locacao_id = :LOCACAO_ID AND tiporeceita = 'LOCACAO' AND parcela = :PARCELA")
            .fields(Campos("CONTARECEBER_ID integer, not null; LOCACAO_ID integer; VENCIMENTO date, not null; PERIODOINICIO date; PERIODOFIM date; DATARECTO date; DATAREAJUSTE date"))
            .parameters({"LOCACAO_ID", "PARCELA"}),
        P::named("dspRepasseContaPagar")
            .select(&RepasseContaPagarSql)
            .fields(Campos("contapagar_parcela_id integer, not null; contapagar_id integer, not null; proprietario_id integer; inquilinocomprador_id integer; locacao_id integer; documento varchar(40), not null; vencimento date, not null; valorparcela decimal(20,2), not null; diferenca decimal(20,2); documentoparcela varchar(25); parcela integer; despesaoutra decimal(20,2); multa decimal(20,2); juros decimal(20,2); operacao varchar(10); atualizacaomonetaria decimal(20,2); cpmf decimal(20,2); ok char(3); tipodespesa varchar(15); diferencadescricao varchar(40); datapagto date; despesaoutradescricao varchar(30); locacao_evento_id integer; tabela varchar(2); venda_id integer; retencaohonorario decimal(20,2); locacao_imovel_id integer; imovel_id integer; repasseopcao varchar(20)")),
        // One row per sale: the first buyer (the lowest person id).
        P::named("dspRepasseImovelVenda")
            .select("SELECT vendas.id, vendas.imovel_id, contratonumero, datacontrato, vendas.valorvenda, financiamentoparcelado,"
                    " datacontratofinal, inquilinocompradors.nomerazao AS inquilinocompradornomerazao,"
                    " inquilinocompradors.cpfcnpj AS inquilinocompradorcpfcnpj, imovels.tipoendereco, imovels.endereco, imovels.numero,"
                    " imovels.complemento, imovels.bairro, imovels.cep, imovels.cidade, imovels.uf"
                    " FROM vendas INNER JOIN imovels ON imovels.id = vendas.imovel_id"
                    " LEFT JOIN inquilinocompradors ON inquilinocompradors.id ="
                    " (SELECT MIN(inquilinocomprador_id) FROM venda_compradors WHERE venda_compradors.venda_id = vendas.id)"
                    " WHERE vendas.id = :ID")
            .fields(Campos("ID integer, not null; IMOVEL_ID integer; CONTRATONUMERO integer; DATACONTRATO date; VALORVENDA decimal(19,2); FINANCIAMENTOPARCELADO integer; DATACONTRATOFINAL date; INQUILINOCOMPRADORNOMERAZAO varchar(50); INQUILINOCOMPRADORCPFCNPJ varchar(50); TIPOENDERECO varchar(10); ENDERECO varchar(50); NUMERO varchar(10); COMPLEMENTO varchar(50); BAIRRO varchar(50); CEP varchar(9); CIDADE varchar(50); UF varchar(40)"))
            .parameters({"ID"}),
        P::named("dspRepasseRelatorio")
            .select("SELECT repasses.id AS repasse_id, repasses.proprietario_id, nomeproprietario, nomeinquilino, validadecontrato,"
                    " repasses.descricao, contratonumero, repasses.cpmf, totalrepasse, valortotal, datapagamento, repasses.vencimento,"
                    " repasses.ok, cpfcnpjproprietario, imovelcepbairrocidadeuf, proprietarioruanumerocompl, imovelruanumerocompl,"
                    " proprietariocepbairrocidadeuf, contapagar_parcelas.valorparcela, contapagar_parcelas.diferenca,"
                    " contapagar_parcelas.despesaoutra, contapagar_parcelas.multa, contapagar_parcelas.juros,"
                    " contapagar_parcelas.atualizacaomonetaria, contapagar_parcelas.datapagto, contapagar_parcelas.documentoparcela,"
                    " contapagar_parcelas.operacao, vencimentoaluguel, referenciaaluguel, empresaenderecocompleto, descricaovalor,"
                    " descricaosaldo, valorcomissao, quitado, cpfcnpjinquilino, tipoadministracao, imovelcodigo, depositodados1,"
                    " depositodados2, agrupado, codigoproprietario, codigoinquilino FROM repasses"
                    " LEFT JOIN contapagar_parcelas ON contapagar_parcelas.id = repasses.contareceberpagar_parcela_id"
                    " WHERE repasses.ok = 'Sim' AND repasses.sessao = :sessao")
            .fields(Campos("REPASSE_ID integer, not null; PROPRIETARIO_ID integer; NOMEPROPRIETARIO varchar(50); NOMEINQUILINO varchar(50); VALIDADECONTRATO varchar(50); DESCRICAO blob; CONTRATONUMERO varchar(40); CPMF decimal(19,2); TOTALREPASSE decimal(19,2); VALORTOTAL decimal(19,2); DATAPAGAMENTO date; VENCIMENTO date; OK char(3); CPFCNPJPROPRIETARIO varchar(50); IMOVELCEPBAIRROCIDADEUF varchar(3000); PROPRIETARIORUANUMEROCOMPL varchar(3000); IMOVELRUANUMEROCOMPL varchar(3000); PROPRIETARIOCEPBAIRROCIDADEUF varchar(3000); VALORPARCELA decimal(19,2); DIFERENCA decimal(19,2); DESPESAOUTRA decimal(19,2); MULTA decimal(19,2); JUROS decimal(19,2); ATUALIZACAOMONETARIA decimal(19,2); DATAPAGTO date; DOCUMENTOPARCELA varchar(25); OPERACAO varchar(10); VENCIMENTOALUGUEL date; REFERENCIAALUGUEL varchar(50); EMPRESAENDERECOCOMPLETO varchar(3000); DESCRICAOVALOR blob; DESCRICAOSALDO blob; VALORCOMISSAO decimal(19,2); QUITADO char(3); CPFCNPJINQUILINO varchar(50); TIPOADMINISTRACAO varchar(10); IMOVELCODIGO integer; DEPOSITODADOS1 varchar(3000); DEPOSITODADOS2 varchar(3000); AGRUPADO char(3); CODIGOPROPRIETARIO integer; CODIGOINQUILINO integer"))
            .orderBy("nomeproprietario, proprietario_id")
            // The statements of the caller's own session: another session's rows are not its to print.
            .parameters({"sessao"})
            .sessionBound("sessao"),
        // One row per rental: the first tenant (the lowest person id).
        P::named("dspRepasseImovelLocacao")
            .select("SELECT locacaos.id, locacaos.imovel_id, contratonumero, datacontrato, locacaos.valorlocacao, vigencia,"
                    " datacontratofinal, isentocpmf, contratoindeterminado, inquilinocompradors.nomerazao AS inquilinocompradornomerazao,"
                    " inquilinocompradors.cpfcnpj AS inquilinocompradorcpfcnpj, inquilinocompradors.codigo AS inquilinocompradorcodigo,"
                    " imovels.codigo AS imovelcodigo, imovels.tipoendereco, imovels.endereco, imovels.numero, imovels.complemento,"
                    " imovels.bairro, imovels.cep, imovels.cidade, imovels.uf FROM locacaos INNER JOIN imovels ON imovels.id = locacaos.imovel_id"
                    " LEFT JOIN inquilinocompradors ON inquilinocompradors.id ="
                    " (SELECT MIN(inquilinocomprador_id) FROM locacao_inquilinos WHERE locacao_inquilinos.locacao_id = locacaos.id)"
                    " WHERE locacaos.id = :ID")
            .fields(Campos("ID integer, not null; IMOVEL_ID integer, not null; CONTRATONUMERO integer; DATACONTRATO date, not null; VALORLOCACAO decimal(19,2), not null; VIGENCIA integer, not null; DATACONTRATOFINAL date; ISENTOCPMF char(3); CONTRATOINDETERMINADO char(3); INQUILINOCOMPRADORNOMERAZAO varchar(50); INQUILINOCOMPRADORCPFCNPJ varchar(50); INQUILINOCOMPRADORCODIGO integer; IMOVELCODIGO integer; TIPOENDERECO varchar(10); ENDERECO varchar(50); NUMERO varchar(10); COMPLEMENTO varchar(50); BAIRRO varchar(50); CEP varchar(9); CIDADE varchar(50); UF varchar(40)"))
            .parameters({"ID"}),
        P::named("dspRepasseProprietario").select(&RepasseProprietario).parameters({"PROPRIETARIO_ID", "IMOVEL_ID"}),
        P::named("dspRepasseContaPagarAnotacao")
            .select("SELECT id, descricao, assunto FROM anotacaos WHERE contapagar_id = :contapagar_id AND parcela = :parcela"
                    " AND ocorrencia = 'Exibir no Repasse'")
            .fields(Campos("ID integer, not null; DESCRICAO text, not null; ASSUNTO varchar(150)"))
            .orderBy("id DESC")
            .parameters({"contapagar_id", "parcela"}),
        P::named("dspRepasseImovel")
            // The payout statement asks by IMOVEL_ID, other callers by id.
            .select("SELECT codigo, tipoendereco, endereco, numero, complemento, bairro, cep, cidade, uf FROM imovels"
                    " WHERE id = :IMOVEL_ID OR id = :id")
            .fields(Campos("codigo integer, not null; tipoendereco varchar(10), not null; endereco varchar(50), not null; numero varchar(10), not null; complemento varchar(50); bairro varchar(50), not null; cep varchar(9); cidade varchar(50), not null; uf varchar(40), not null"))
            .parameters({"IMOVEL_ID", "id"}),
    };
}

// Promissory notes, contract documents and the yearly declaration.
CatalogoProviders Documentos()
{
    // dspGerarNotaPromissoria adds up an open instalment with NULL as 0: 1000.00, NULL, 50.00 and
    // 5.00 give 1055.00. Its tarifabancaria needs the table name because vendas has that column
    // too. dspContratoLocacao joins only the insurance with the lowest id and takes the agent with
    // the lowest id, so a contract stays one row. The queries on owners, tenants, guarantors and
    // pre-registrations have no WHERE of their own. dspGerarDimob sorts by position 5, the
    // document, and computes the rows; dspDimob reads and writes the session's stored ones.
    return {
        P::named("dspGerarNotaPromissoria")
            .select("SELECT contareceber_parcelas.id AS contareceber_parcela_id, contarecebers.id AS contareceber_id,"
                    " vendas.id AS venda_id, vencimento, COALESCE(valorparcela, 0) + COALESCE(diferenca, 0) + COALESCE(despesaoutra, 0)"
                    " + COALESCE(contareceber_parcelas.tarifabancaria, 0) AS valortotal, documentoparcela, parcela, despesaoutradescricao, tiporeceita,"
                    " inquilinocompradors.nomerazao FROM contarecebers INNER JOIN vendas ON vendas.id = contarecebers.venda_id"
                    " INNER JOIN contareceber_parcelas ON contareceber_parcelas.contareceber_id = contarecebers.id"
                    " INNER JOIN inquilinocompradors ON inquilinocompradors.id = contarecebers.inquilinocomprador_id"
                    " WHERE (vendas.id = :VENDA_ID) AND (contareceber_parcelas.ok = 'Não')")
            .fields(Campos("CONTARECEBER_PARCELA_ID integer, not null; CONTARECEBER_ID integer, not null; VENDA_ID integer, not null; VENCIMENTO date, not null; VALORTOTAL decimal(19,2); DOCUMENTOPARCELA varchar(25); PARCELA integer; DESPESAOUTRADESCRICAO varchar(30); TIPORECEITA varchar(15); NOMERAZAO varchar(50), not null"))
            .orderBy("parcela")
            .parameters({"VENDA_ID"}),
        P::named("dspNotaPromissoriaAvalista")
            .select("SELECT venda_id, fiadoravalista_id, cpfcnpj, nomerazao FROM venda_avalistas"
                    " INNER JOIN fiadoravalistas ON fiadoravalistas.id = venda_avalistas.fiadoravalista_id WHERE venda_id = :venda_id")
            .fields(Campos("VENDA_ID integer; FIADORAVALISTA_ID integer; CPFCNPJ varchar(50); NOMERAZAO varchar(50), not null"))
            .parameters({"venda_id"}),
        // The sold property: found by the sale's property key.
        P::named("dspNotaPromissoriaImovel")
            .select(&NotaPromissoriaImovel)
            .fields(Campos("ENDERECO varchar(124)"))
            .parameters({"VENDA_ID"}),
        P::named("dspNotaPromissoriaComprador")
            .select("SELECT venda_id, inquilinocomprador_id, cpfcnpj, nomerazao, endereco, numero, complemento, bairro, cep, cidade, uf"
                    " FROM venda_compradors INNER JOIN inquilinocompradors ON inquilinocompradors.id = venda_compradors.inquilinocomprador_id"
                    " WHERE venda_id = :venda_id")
            .fields(Campos("VENDA_ID integer; INQUILINOCOMPRADOR_ID integer; CPFCNPJ varchar(50); NOMERAZAO varchar(50), not null; ENDERECO varchar(50); NUMERO varchar(20); COMPLEMENTO varchar(50); BAIRRO varchar(50); CEP varchar(9); CIDADE varchar(50); UF char(40)"))
            .parameters({"venda_id"}),
        P::named("dspNotaPromissoriaProprietario")
            .select("SELECT vendas.id AS venda_id, imovel_partilhas.proprietario_id, nomerazao, cpfcnpj FROM vendas"
                    " INNER JOIN imovel_partilhas ON imovel_partilhas.imovel_id = vendas.imovel_id"
                    " INNER JOIN proprietarios ON proprietarios.id = imovel_partilhas.proprietario_id WHERE vendas.id = :venda_id")
            .fields(Campos("VENDA_ID integer, not null; PROPRIETARIO_ID integer; NOMERAZAO varchar(50), not null; CPFCNPJ varchar(50)"))
            .parameters({"venda_id"}),
        P::named("dspReservaImovel")
            .select("SELECT reservas.id, reservas.imovel_id, precadastro_id, inquilinocomprador_id, imovel_partilhas.proprietario_id,"
                    " valorproposto, garantia, interesse, finalidade, datareserva, datavalidade, observacao FROM reservas"
                    " LEFT JOIN imovel_partilhas ON imovel_partilhas.imovel_id = reservas.imovel_id WHERE reservas.id = :id")
            .fields(Campos("ID integer, not null; IMOVEL_ID integer, not null; PRECADASTRO_ID integer; INQUILINOCOMPRADOR_ID integer; PROPRIETARIO_ID integer; VALORPROPOSTO decimal(19,2); GARANTIA varchar(50); INTERESSE varchar(7), not null; FINALIDADE varchar(50); DATARESERVA date; DATAVALIDADE date; OBSERVACAO text"))
            .parameters({"id"}),
        P::named("dspContratoPreCadastro")
            .select("SELECT id, corretor_id, codigo, tipotelefone1, tipotelefone2, tipotelefone3, telefone1, telefone2, telefone3,"
                    " email1, email2, recado, nomerazao, endereco, numero, complemento, bairro, cep, cidade, inativo, tfj, sexo,"
                    " apelidofantasia, datagravacao, cpfcnpj, rgie, uf, datanascimento FROM precadastros")
            .fields(Campos("ID integer, not null; CORRETOR_ID integer; CODIGO integer; TIPOTELEFONE1 varchar(30); TIPOTELEFONE2 varchar(30); TIPOTELEFONE3 varchar(30); TELEFONE1 varchar(50); TELEFONE2 varchar(50); TELEFONE3 varchar(50); EMAIL1 varchar(50); EMAIL2 varchar(50); RECADO varchar(50); NOMERAZAO varchar(50); ENDERECO varchar(50); NUMERO varchar(20); COMPLEMENTO varchar(50); BAIRRO varchar(50); CEP varchar(9); CIDADE varchar(50); INATIVO char(3); TFJ char(1); SEXO char(1); APELIDOFANTASIA varchar(50); DATAGRAVACAO timestamp; CPFCNPJ varchar(50); RGIE varchar(50); UF char(40); DATANASCIMENTO date"))
            .orderBy("nomerazao ASC"),
        P::named("dspContratoEmpresa").select("SELECT * FROM parametrizacaos"),
        P::named("dspContratoLocacao")
            .select("SELECT locacaos.id, imovel_id, contratonumero, datacontrato, datavigorar, valorlocacao, vencto1aluguel, tarifabancaria,"
                    " vigencia, multa, multaapos, juros, jurosapos, honorario, honorarioapos, indicereajuste_id, reajusteproximo,"
                    " reajusteapos, desconto, descontovalor, valordeposito, descricaogarantia, tipogarantia, numeromoradores,"
                    " finalidadelocacao, comissaolocacao, comissaocaptacao, comissaoindicacao, taxa1aluguel, taxalocacao, repasse,"
                    " valorlocacaoreajustado, datacontratofinal, valor1aluguel, valorcomissaomensal, descontovalidade,"
                    " reajusteaposproximo, taxa1aluguelparcelada, indiceaplicado, tipobens, valorbens, parcelamentodeposito,"
                    " locacaos.status, despesas, motivorescisao, tiporescisao, locacaos.outro_id AS garantia_outro_id,"
                    " seguradoraapolice AS garantia_seguradoraapolice, seguradoraprazo AS garantia_seguradoraprazo,"
                    " seguradorameses AS garantia_seguradorameses, seguradorapremio AS garantia_seguradorapremio,"
                    " seguradoradatavigorar AS garantia_seguradoradatavigorar, seguradoracapital AS garantia_seguradoracapital,"
                    " locacao_seguros.outro_id AS seguro_outro_id, locacao_seguros.numeroapolice AS seguro_numeroapolice,"
                    " locacao_seguros.tipo AS seguro_tipo, locacao_seguros.vigenciade AS seguro_vigenciade,"
                    " locacao_seguros.vigenciaate AS seguro_vigenciaate, locacao_seguros.valorsegurado AS seguro_valorsegurado,"
                    " locacao_seguros.valorseguro AS seguro_valorseguro, locacao_seguros.parcela AS seguro_parcela,"
                    " locacao_seguros.parcelaquantidade AS seguro_parcelaquantidade, (SELECT nomerazao FROM corretors WHERE id ="
                    " (SELECT MIN(corretor_id) FROM locacao_comissaos WHERE locacao_id = locacaos.id AND colaboradortipo = 'Corretor'))"
                    " AS corretornomerazao FROM locacaos"
                    " LEFT JOIN locacao_seguros ON locacao_seguros.id = (SELECT MIN(id) FROM locacao_seguros WHERE locacao_id = locacaos.id)"
                    " WHERE locacaos.id = :id")
            .fields(Campos("id integer, not null; imovel_id integer, not null; contratonumero integer; datacontrato date, not null; datavigorar date; valorlocacao decimal(20,2), not null; vencto1aluguel date, not null; tarifabancaria decimal(20,2); vigencia integer, not null; multa float; multaapos integer; juros float; jurosapos integer; honorario float; honorarioapos integer; indicereajuste_id integer, not null; reajusteproximo date; reajusteapos integer; desconto float; descontovalor decimal(20,2); valordeposito decimal(20,2); descricaogarantia varchar(3000); tipogarantia varchar(15), not null; numeromoradores integer; finalidadelocacao varchar(150); comissaolocacao float; comissaocaptacao float; comissaoindicacao float; taxa1aluguel float; taxalocacao float; repasse integer; valorlocacaoreajustado decimal(20,2); datacontratofinal date; valor1aluguel decimal(20,2); valorcomissaomensal decimal(20,2); descontovalidade integer; reajusteaposproximo integer; taxa1aluguelparcelada integer; indiceaplicado float; tipobens varchar(50); valorbens decimal(20,2); parcelamentodeposito integer; STATUS varchar(10); despesas decimal(20,2); motivorescisao varchar(3000); tiporescisao varchar(40); garantia_outro_id integer; garantia_seguradoraapolice varchar(30); garantia_seguradoraprazo integer; garantia_seguradorameses integer; garantia_seguradorapremio decimal(20,2); garantia_seguradoradatavigorar date; garantia_seguradoracapital decimal(20,2); seguro_outro_id integer; seguro_numeroapolice varchar(15); seguro_tipo varchar(20); seguro_vigenciade date; seguro_vigenciaate date; seguro_valorsegurado decimal(20,2); seguro_valorseguro decimal(20,2); seguro_parcela integer; seguro_parcelaquantidade integer; corretornomerazao varchar(50)"))
            .parameters({"id"}),
        P::named("dspContratoVenda")
            .select("SELECT vendas.id, imovel_id, indicereajuste_id, contratonumero, datacontrato, valorimovel, valorvenda, entradavalor,"
                    " entradaparcelado, entradavencto1parcela, saldopagar, datatransferenciaposse, tarifabancaria, modorepassevenda,"
                    " financiamentovencto1parcela, financiamentotaxajuros, financiamentoparcelado, financiamentovalor,"
                    " financiamentovalortotal, reajusteapos, comissaocaptacao, comissaoindicacao, comissaovenda, despesa, taxavenda,"
                    " valorcomissaovenda, multa, multaapos, juros, jurosapos, honorario, honorarioapos, reajusteproximo,"
                    " datacontratofinal, vendas.status, financiamentovalorreajustado, reajusteaposproximo, descricaoimovel,"
                    " parcelamentodescricao, (SELECT nomerazao FROM corretors WHERE id = (SELECT MIN(corretor_id) FROM venda_comissaos"
                    " WHERE venda_id = vendas.id AND colaboradortipo = 'Corretor')) AS corretornomerazao FROM vendas WHERE vendas.id = :id")
            .fields(Campos("ID integer, not null; IMOVEL_ID integer; INDICEREAJUSTE_ID integer; CONTRATONUMERO integer; DATACONTRATO date; VALORIMOVEL decimal(19,2); VALORVENDA decimal(19,2); ENTRADAVALOR decimal(19,2); ENTRADAPARCELADO integer; ENTRADAVENCTO1PARCELA date; SALDOPAGAR decimal(19,2); DATATRANSFERENCIAPOSSE date; TARIFABANCARIA decimal(19,2); MODOREPASSEVENDA varchar(50); FINANCIAMENTOVENCTO1PARCELA date; FINANCIAMENTOTAXAJUROS float; FINANCIAMENTOPARCELADO integer; FINANCIAMENTOVALOR decimal(19,2); FINANCIAMENTOVALORTOTAL decimal(19,2); REAJUSTEAPOS integer; COMISSAOCAPTACAO float; COMISSAOINDICACAO float; COMISSAOVENDA float; DESPESA decimal(19,2); TAXAVENDA float; VALORCOMISSAOVENDA decimal(19,2); MULTA float; MULTAAPOS integer; JUROS float; JUROSAPOS integer; HONORARIO float; HONORARIOAPOS integer; REAJUSTEPROXIMO date; DATACONTRATOFINAL date; STATUS varchar(10); FINANCIAMENTOVALORREAJUSTADO decimal(19,2); REAJUSTEAPOSPROXIMO integer; DESCRICAOIMOVEL varchar(3000); PARCELAMENTODESCRICAO text; CORRETORNOMERAZAO varchar(50)"))
            .parameters({"id"}),
        P::named("dspVendaParcelamento").select("SELECT * FROM venda_parcelamentos WHERE venda_id = :venda_id").parameters({"venda_id"}),
        P::named("dspContratoProprietario")
            .select(&ContratoProprietario)
            .fields(Campos("ID integer, not null; NOMERAZAO varchar(50), not null; CODIGO integer; TFJ char(1); APELIDOFANTASIA varchar(50); CPFCNPJ varchar(50); RGIE varchar(50); INSCMUNICIPAL varchar(50); INATIVO char(3); SEXO char(1); DATANASCIMENTO date; NATURALIDADE varchar(50); NACIONALIDADE varchar(50); PROFISSAO varchar(50); ESTADOCIVIL varchar(50); TIPOTELEFONE1 varchar(30); TELEFONE1 varchar(50); TIPOTELEFONE2 varchar(30); TELEFONE2 varchar(50); TIPOTELEFONE3 varchar(30); TELEFONE3 varchar(50); EMAIL1 varchar(50); EMAIL2 varchar(50); RECADO varchar(50); CONJUGENOME varchar(50); CONJUGECPF varchar(50); CONJUGERG varchar(50); CONJUGEDATANASC date; CONJUGENATURALIDADE varchar(50); CONJUGENACIONALIDADE varchar(50); REGIMEBENS varchar(50); CERTIDAOCASAMENTO varchar(50); ENDERECO varchar(50); NUMERO varchar(20); COMPLEMENTO varchar(50); BAIRRO varchar(50); CEP varchar(9); CIDADE varchar(50); UF char(40); TAXAVENDA float; TAXALOCACAO float; REPASSE integer; TAXA1ALUGUEL float; CONJUGEPROFISSAO varchar(50); SITESENHA varchar(40); banco1 varchar(44); agencia1 varchar(15); conta1 varchar(52); favorecido1 varchar(50); banco2 varchar(44); agencia2 varchar(15); conta2 varchar(52); favorecido2 varchar(50); banco3 varchar(44); agencia3 varchar(15); conta3 varchar(52); favorecido3 varchar(50); banco4 varchar(44); agencia4 varchar(15); conta4 varchar(52); favorecido4 varchar(50); banco5 varchar(44); agencia5 varchar(15); conta5 varchar(52); favorecido5 varchar(50)")),
        P::named("dspContratoImovel")
            .select("SELECT imovels.id, empreendimento_id, visita, codigo, matricula, inativo, placa, datacaptacao, chavesquadro,"
                    " chavesentrega, tipoendereco, endereco, numero, complemento, cep, bairro, cidade, uf, guia, imovels.tipo,"
                    " (SELECT subtipo FROM imovel_subtipos WHERE id = imovels.imovel_subtipo_id) AS subtipo, deposito, fiador, ocupado, opcaosf, valorvenda, valorlocacao, valorcondominio,"
                    " valorvendacusto, dormitorio, banheiro, construida, terrenoladoesquerdo, terrenoladodireito, terrenototalm2,"
                    " terrenofrente, terrenofundos, terrenoraio, vaga, relogioagua, relogioluz, iptu, venda, locacao, status,"
                    " horariovisita, descricao, frentepara, fundospara, esquerdapara, direitapara, cartoriodataregistro,"
                    " cartoriofolha, cartorioregistro, cartoriolivro, cartorio, tipozona, cdc,"
                    " (SELECT nomerazao FROM outros WHERE id = imovels.outro_id) AS administradoranome, exclusividade, datafinalcontrato"
                    " FROM imovels WHERE imovels.id = :id")
            .fields(Campos("ID integer, not null; EMPREENDIMENTO_ID integer; VISITA char(3); CODIGO integer; MATRICULA varchar(30); INATIVO char(3); PLACA char(3); DATACAPTACAO timestamp; CHAVESQUADRO varchar(15); CHAVESENTREGA date; TIPOENDERECO varchar(10); ENDERECO varchar(50); NUMERO varchar(10); COMPLEMENTO varchar(50); CEP varchar(9); BAIRRO varchar(50); CIDADE varchar(50); UF char(40); GUIA varchar(15); TIPO varchar(15); SUBTIPO varchar(30); DEPOSITO char(3); FIADOR char(3); OCUPADO char(3); OPCAOSF char(3); VALORVENDA decimal(19,2); VALORLOCACAO decimal(19,2); VALORCONDOMINIO decimal(19,2); VALORVENDACUSTO decimal(19,2); DORMITORIO integer; BANHEIRO integer; CONSTRUIDA float; TERRENOLADOESQUERDO float, not null; TERRENOLADODIREITO float, not null; TERRENOTOTALM2 float, not null; TERRENOFRENTE float; TERRENOFUNDOS float; TERRENORAIO float; VAGA integer; RELOGIOAGUA varchar(30); RELOGIOLUZ varchar(30); IPTU varchar(30); VENDA char(3); LOCACAO char(3); STATUS varchar(10); HORARIOVISITA varchar(30); DESCRICAO varchar(3000); FRENTEPARA varchar(50); FUNDOSPARA varchar(50); ESQUERDAPARA varchar(50); DIREITAPARA varchar(50); CARTORIODATAREGISTRO date; CARTORIOFOLHA integer; CARTORIOREGISTRO integer; CARTORIOLIVRO varchar(10); CARTORIO varchar(50); TIPOZONA varchar(10); CDC varchar(50); ADMINISTRADORANOME varchar(50); EXCLUSIVIDADE char(3); DATAFINALCONTRATO date"))
            .parameters({"id"}),
        P::named("dspContratoInquilinoComprador")
            .select("SELECT id, nomerazao, codigo, tfj, apelidofantasia, cpfcnpj, rgie, inscmunicipal, inativo, sexo, datanascimento,"
                    " naturalidade, nacionalidade, profissao, estadocivil, tipotelefone1, telefone1, tipotelefone2, telefone2,"
                    " tipotelefone3, telefone3, email1, email2, recado, conjugenome, conjugecpf, conjugerg, conjugedatanasc,"
                    " conjugeprofissao, conjugenaturalidade, conjugenacionalidade, regimebens, certidaocasamento, dcrazao, dcendereco,"
                    " dcbairro, dccidade, dcuf, dccep, dccnpj, dcdataadmissao, dcsalario, dccomplemento, dcnumero, conjugedcrazao,"
                    " conjugedcendereco, conjugedcbairro, conjugedccidade, conjugedcuf, conjugedccep, conjugedccnpj,"
                    " conjugedcdataadmissao, conjugedcsalario, conjugedccomplemento, conjugedcnumero, endereco, numero, complemento,"
                    " bairro, cep, cidade, uf, filiacaomaenome, filiacaopainome FROM inquilinocompradors")
            .fields(Campos("id integer, not null; nomerazao varchar(50), not null; codigo integer; tfj char(1); apelidofantasia varchar(50); cpfcnpj varchar(50); rgie varchar(50); inscmunicipal varchar(50); inativo char(3); sexo char(1); datanascimento date; naturalidade varchar(50); nacionalidade varchar(50); profissao varchar(50); estadocivil varchar(50); tipotelefone1 varchar(30); telefone1 varchar(50); tipotelefone2 varchar(30); telefone2 varchar(50); tipotelefone3 varchar(30); telefone3 varchar(50); email1 varchar(50); email2 varchar(3000); recado varchar(50); conjugenome varchar(50); conjugecpf varchar(50); conjugerg varchar(50); conjugedatanasc date; conjugeprofissao varchar(50); conjugenaturalidade varchar(50); conjugenacionalidade varchar(50); regimebens varchar(50); certidaocasamento varchar(50); dcrazao varchar(50); dcendereco varchar(50); dcbairro varchar(50); dccidade varchar(50); dcuf varchar(40); dccep varchar(9); dccnpj varchar(50); dcdataadmissao date; dcsalario decimal(20,2); dccomplemento varchar(50); dcnumero varchar(20); conjugedcrazao varchar(50); conjugedcendereco varchar(50); conjugedcbairro varchar(50); conjugedccidade varchar(50); conjugedcuf varchar(40); conjugedccep varchar(9); conjugedccnpj varchar(50); conjugedcdataadmissao date; conjugedcsalario decimal(20,2); conjugedccomplemento varchar(50); conjugedcnumero varchar(20); endereco varchar(50); numero varchar(20); complemento varchar(50); bairro varchar(50); cep varchar(9); cidade varchar(50); uf varchar(40); filiacaomaenome varchar(50); filiacaopainome varchar(50)")),
        P::named("dspContratoFiadorAvalista")
            .select("SELECT id, nomerazao, inativo, tfj, codigo, apelidofantasia, cpfcnpj, rgie, inscmunicipal, sexo, datanascimento,"
                    " naturalidade, nacionalidade, profissao, estadocivil, tipotelefone1, telefone1, tipotelefone2, telefone2,"
                    " tipotelefone3, telefone3, email1, email2, recado, regimebens, certidaocasamento, dcrazao, dcendereco, dcbairro,"
                    " dccidade, dcuf, dccep, dccnpj, dcdataadmissao, dccomplemento, dcnumero, dcsalario, endereco, numero, complemento,"
                    " bairro, cep, cidade, uf, conjugenome, conjugecpf, conjugerg, conjugedatanasc, conjugenaturalidade,"
                    " conjugenacionalidade, conjugedcprofissao, conjugedcrazao, conjugedcendereco, conjugedcbairro, conjugedccidade,"
                    " conjugedcuf, conjugedccep, conjugedccnpj, conjugedcdataadmissao, conjugedcsalario, conjugedccomplemento,"
                    " conjugedcnumero FROM fiadoravalistas")
            .fields(Campos("ID integer, not null; NOMERAZAO varchar(50); INATIVO char(3); TFJ char(1); CODIGO integer; APELIDOFANTASIA varchar(50); CPFCNPJ varchar(50); RGIE varchar(50); INSCMUNICIPAL varchar(50); SEXO char(1); DATANASCIMENTO date; NATURALIDADE varchar(50); NACIONALIDADE varchar(50); PROFISSAO varchar(50); ESTADOCIVIL varchar(50); TIPOTELEFONE1 varchar(30); TELEFONE1 varchar(50); TIPOTELEFONE2 varchar(30); TELEFONE2 varchar(50); TIPOTELEFONE3 varchar(30); TELEFONE3 varchar(50); EMAIL1 varchar(50); EMAIL2 varchar(50); RECADO varchar(50); REGIMEBENS varchar(50); CERTIDAOCASAMENTO varchar(50); DCRAZAO varchar(50); DCENDERECO varchar(50); DCBAIRRO varchar(50); DCCIDADE varchar(50); DCUF char(40); DCCEP varchar(9); DCCNPJ varchar(50); DCDATAADMISSAO date; DCCOMPLEMENTO varchar(50); DCNUMERO varchar(20); DCSALARIO decimal(19,2); ENDERECO varchar(50); NUMERO varchar(20); COMPLEMENTO varchar(50); BAIRRO varchar(50); CEP varchar(9); CIDADE varchar(50); UF char(40); CONJUGENOME varchar(50); CONJUGECPF varchar(50); CONJUGERG varchar(50); CONJUGEDATANASC date; CONJUGENATURALIDADE varchar(50); CONJUGENACIONALIDADE varchar(50); CONJUGEDCPROFISSAO varchar(50); CONJUGEDCRAZAO varchar(50); CONJUGEDCENDERECO varchar(50); CONJUGEDCBAIRRO varchar(50); CONJUGEDCCIDADE varchar(50); CONJUGEDCUF char(40); CONJUGEDCCEP varchar(9); CONJUGEDCCNPJ varchar(50); CONJUGEDCDATAADMISSAO date; CONJUGEDCSALARIO decimal(19,2); CONJUGEDCCOMPLEMENTO varchar(50); CONJUGEDCNUMERO varchar(20)")),
        P::named("dspCheque"),
        P::named("dspGerarDimob")
            .select(&GerarDimob)
            .fields(Campos("chave big integer; inquilinocomprador_id integer; locacao_id integer; imovel_id integer; documento varchar(40); nomerazao varchar(50); cpfcnpj varchar(50); datacontrato date; vendavalor decimal(20,2); imovelempreendimento varchar(50); endereco varchar(73); complemento varchar(50); bairro varchar(50); cidade varchar(50); uf varchar(40); cep varchar(9); taxalocacaomulta char(3); tiponegocio varchar(7); valor decimal(19,2); valorcomissaovenda decimal(19,2); mjad decimal(23,2); datarecto date; parcela big integer; tipo varchar(15); tiporeceita varchar(15); modorepassevenda varchar(50)"))
            .orderBy("5 DESC")
            .parameters({"DATAINICIAL", "DATAFINAL"}),
        P::named("dspDimobOutros").select("SELECT * FROM outros WHERE id = :id").parameters({"id"}),
        P::named("dspConfiguracoes").select("SELECT * FROM parametrizacaos").orderBy("id"),
        P::named("dspContratoInquilinoCompradorSocio")
            .select("SELECT * FROM inquilinocomprador_socios WHERE inquilinocomprador_id = :inquilinocomprador_id")
            .fields({F::named("id").inKey().required(false)})
            .writes("inquilinocomprador_socios")
            .keyOnly()
            .parameters({"inquilinocomprador_id"}),
        P::named("dspDimob")
            .select("SELECT * FROM dimobs WHERE sessao = :sessao")
            .fields({F::named("id").inKey().required(false)})
            .writes("dimobs")
            .keyOnly()
            .parameters({"sessao"})
            .sessionBound("sessao", "sessao"),
    };
}

// The report templates' queries: one reading SELECT of the template, its values bound, run in the
// user's session (protected columns dropped, per-session tables refused as for any command text).
CatalogoProviders Consultas()
{
    // Declared by name alone, with no SQL, field list or table to write, because the statement
    // differs from one report template to the next and arrives with the request. Giving it a list
    // of its own keeps it apart from the providers whose queries are fixed here.
    return {P::named("dspRelatorioConsulta")};
}

} // namespace

// The one name visible outside this unit; everything else sits in the unnamed namespace and can be
// changed without touching other units, as long as the provider names, fields and parameters stay
// the same. It takes no database kind: queries that depend on it are held as functions, so one
// catalogue serves both databases.
const CatalogoProviders &CatalogoTDMR()
{
    // Built on the first call and kept from then on; C++ guarantees that a local static is
    // initialised once even if several threads arrive together. The lists are joined in the order
    // written. A new group of providers has to be added to this list, since a builder that is not
    // called here contributes nothing.
    static const CatalogoProviders catalogo = CatalogoUnir({Boletos(), Recibos(), Repasses(), Documentos(), Consultas()});
    // Handing out a reference avoids copying the whole catalogue at each call. The object lives
    // until the program ends, so callers may keep the reference, and being const it cannot be
    // altered through it.
    return catalogo;
}
