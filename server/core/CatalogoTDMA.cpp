/*
 * Builds the catalogue of data providers for rental and sale contracts, reservations and the
 * relationship centre, each with its SELECT, its field list and, for many, the SQL that writes
 * changes back. Queries that read the same in both databases are plain text. Those with joined
 * texts, typed literals or generated parts come from functions that take the DatabaseKind, and the
 * declaration holds the function's address. The helpers feed those functions: one table of person
 * registers drives three queries, and shared builders make the address and pick one person per
 * contract. CatalogoTDMA assembles the list on its first call and hands out the same constant
 * object afterwards.
 */
#include "server/core/CatalogoSql.h"
#include "server/core/DMDA.h"
#include "server/core/TransacaoExecutar.h"

#include <algorithm>

namespace {

using F = ProviderField;
using P = ProviderDeclaration;
using CatalogoSql::Campos;
using CatalogoSql::Texto;
using CatalogoSql::TextoNulo;

// The six person tables with the names the relationship centre shows for each.
struct Cadastro {
    // Name of the person table. It is pasted into the SQL as an identifier, which a bound
    // parameter cannot replace, so it must be a plain ASCII name that needs no quoting. The
    // register list also returns it as a text column 19 characters wide, the exact length of
    // inquilinocompradors, so a longer name needs a wider literal and a wider TABELA field.
    const char *tabela;
    // Column of anotacaos that holds an id of the table above. It is non-null when the note
    // belongs to a person of that table, and CentralRelacionamento tests it for that reason. The
    // other queries built from this list do not use it.
    const char *chave;
    // Label returned as tipocadastro. It contains accents, so it is read with fromUtf8, while the
    // two SQL names go through QLatin1String: reading "Proprietário" as Latin-1 would turn its "á"
    // into two wrong characters. The longest label, Inquilino/Comprador, has 19 characters and
    // exactly fills the char(19) of the birthday query.
    const char *nome;
};
// The order is a precedence for notes: CentralRelacionamento turns each entry into a CASE branch,
// and the first branch that matches wins. A note with both proprietario_id and corretor_id filled
// is therefore shown under the owner. An entry added here reaches the notes and the register list
// by itself, and needs its key column in anotacaos and the selected columns in its table. The
// birthday query keeps its own list of table names and must be extended separately.
const Cadastro Cadastros[] = {
    {"proprietarios", "proprietario_id", "Proprietário"},        {"fiadoravalistas", "fiadoravalista_id", "Fiador/Avalista"},
    {"corretors", "corretor_id", "Corretor"},                    {"outros", "outro_id", "Outros"},
    {"inquilinocompradors", "inquilinocomprador_id", "Inquilino/Comprador"}, {"precadastros", "precadastro_id", "Pré-Cadastro"},
};

// The address of a property in one text: street kind and street, then the number when asked for.
QString EnderecoImovel(DatabaseKind tipo, const QString &imovel, bool comNumero = true)
{
    // The parts are SQL expressions, not values: the alias goes in front of each column, and the
    // blank is a quoted SQL literal. With the alias "i" the list is i.tipoendereco, ' ',
    // i.endereco. The caller's query must have imovels in scope under the alias passed here,
    // either the table name itself or a short one.
    QStringList partes{imovel + QStringLiteral(".tipoendereco"), QStringLiteral("' '"), imovel + QStringLiteral(".endereco")};
    // COALESCE turns a missing number into an empty text, because joining a NULL makes the whole
    // address NULL in standard SQL. The comma is a part of its own and does not depend on the
    // number, so a property without one gives a text that ends in a comma and a blank.
    // ImovelEscolhido passes false here, as its column lists already contain numero.
    if (comNumero)
        partes << QStringLiteral("', '") << QStringLiteral("COALESCE(%1.numero, '')").arg(imovel);
    // The two databases may join texts in different ways, so the operator is left to
    // ConcatenacaoSql and just the parts are decided here. The result is an expression without an
    // alias: callers add AS endereco, or use it as the single column of a subquery.
    return ConcatenacaoSql(tipo, partes, {});
}

// The notes with their addressees, the record each note belongs to and its kind.
QString CentralRelacionamento(DatabaseKind tipo)
{
    // Two CASE expressions grow side by side: registro gives the name or document of the record,
    // cadastro the label of its kind. Their shared branches must stay in the same order, otherwise
    // a note with two keys filled could show the name of one record beside the label of another.
    QString registro = QStringLiteral("CASE");
    // This one ends up with eleven branches against nine in registro, since it also labels rentals
    // and sales. A note tied to nothing but a rental or a sale therefore has a tipocadastro and a
    // NULL registro. Neither CASE has an ELSE, so a note with none of the tested keys gets NULL in
    // both columns.
    QString cadastro = QStringLiteral("CASE");
    // The person branches come first and so take precedence over the property and account branches
    // appended after the loop. Each turn adds one branch to both expressions, which keeps the pair
    // in step without a second list.
    for (const Cadastro &c : Cadastros) {
        // For the brokers this yields WHEN anotacaos.corretor_id IS NOT NULL THEN (SELECT
        // nomerazao FROM corretors WHERE id = anotacaos.corretor_id). The bare id belongs to the
        // inner table, since a subquery looks up names in its own FROM first, while the key is
        // written with anotacaos in front to reach the outer row. If the person row no longer
        // exists, the branch still matches and the name is NULL.
        registro += QStringLiteral(" WHEN anotacaos.%1 IS NOT NULL THEN (SELECT nomerazao FROM %2 WHERE id = anotacaos.%1)")
                        .arg(QLatin1String(c.chave), QLatin1String(c.tabela));
        // The label is written through Texto with a width of 21, the same as the char(21) declared
        // for TIPOCADASTRO in MdspCentralRelacionamento. The branches below use that width too, so
        // the CASE has one type whichever branch matches. Change the width in all of them and in
        // the field list together.
        cadastro += QStringLiteral(" WHEN anotacaos.%1 IS NOT NULL THEN %2").arg(QLatin1String(c.chave), Texto(tipo, QString::fromUtf8(c.nome), 21));
    }
    // The short alias "i" belongs to the subquery in the property branch below, which opens its
    // own FROM imovels i. The default keeps the street number in the text, because registro is the
    // one column of this query that tells the user which property the note is about.
    const QString imovel = EnderecoImovel(tipo, QStringLiteral("i"));
    // The placeholder is filled in this new piece before it is appended, so the text already
    // gathered in registro is not searched for placeholders again. Receivables and payables are
    // shown by their document, as they have no name of their own here. END AS registro closes the
    // expression, so a further branch has to go before it.
    registro += QStringLiteral(" WHEN anotacaos.imovel_id IS NOT NULL THEN (SELECT %1 FROM imovels i WHERE i.id = anotacaos.imovel_id)"
                               " WHEN anotacaos.contareceber_id IS NOT NULL THEN (SELECT documento FROM contarecebers WHERE id = anotacaos.contareceber_id)"
                               " WHEN anotacaos.contapagar_id IS NOT NULL THEN (SELECT documento FROM contapagars WHERE id = anotacaos.contapagar_id)"
                               " END AS registro")
                    .arg(imovel);
    // The first three branches repeat the order used for registro, property, receivable, payable,
    // and rental and sale follow. A note with both contareceber_id and locacao_id filled is
    // therefore labelled as a receivable, and its registro shows that receivable's document. The
    // five texts are filled in one arg call, which does not look for placeholders inside a text it
    // has just inserted.
    cadastro += QStringLiteral(" WHEN anotacaos.imovel_id IS NOT NULL THEN %1 WHEN anotacaos.contareceber_id IS NOT NULL THEN %2"
                               " WHEN anotacaos.contapagar_id IS NOT NULL THEN %3 WHEN anotacaos.locacao_id IS NOT NULL THEN %4"
                               " WHEN anotacaos.venda_id IS NOT NULL THEN %5 END AS tipocadastro")
                    .arg(Texto(tipo, QStringLiteral("Imóvel"), 21), Texto(tipo, QStringLiteral("Conta a Receber"), 21),
                         Texto(tipo, QStringLiteral("Conta a Pagar"), 21), Texto(tipo, QStringLiteral("Locação"), 21),
                         Texto(tipo, QStringLiteral("Venda"), 21));
    // The inner join makes one row per addressee: a note sent to three users appears three times,
    // with the same anotacao_id and three different values of anotacao_enviado_id, and a note with
    // no addressee does not appear. Both ids are needed because the declaration's update writes
    // status to the note through the first and lido to the addressee row through the second. The
    // aliases must keep matching the placeholder names in those statements. The date is returned
    // twice, as data and as datagravacao.
    return QStringLiteral("SELECT anotacaos.id AS anotacao_id, anotacaos.usuario_id AS usuariode_id,"
                          " anotacao_enviados.usuario_id AS usuariopara_id, anotacao_enviados.id AS anotacao_enviado_id,"
                          " anotacaos.corretor_id, anotacaos.fiadoravalista_id, anotacaos.inquilinocomprador_id, anotacaos.outro_id,"
                          " anotacaos.precadastro_id, anotacaos.proprietario_id, anotacaos.imovel_id, anotacaos.contapagar_id,"
                          " anotacaos.contareceber_id, anotacaos.locacao_id, anotacaos.venda_id, anotacaos.contacorrente_lancamento_id,"
                          " anotacaos.contacorrente_id, anotacaos.empreendimento_id, anotacaos.data, anotacaos.descricao,"
                          " anotacaos.privado, anotacaos.status, anotacaos.assunto, anotacaos.dataemitiraviso, anotacaos.ocorrencia,"
                          " anotacaos.parcela, anotacaos.data AS datagravacao, anotacao_enviados.lido, ")
           + registro + QStringLiteral(", ") + cadastro
           + QStringLiteral(" FROM anotacaos INNER JOIN anotacao_enviados ON anotacao_enviados.anotacao_id = anotacaos.id");
}

// A person of a contract: the smallest id of the link rows, the same row in both databases.
QString PrimeiroDe(const QString &coluna, const QString &tabela, const QString &ligacao, const QString &vinculos,
                   const QString &condicao)
{
    // MIN leaves exactly one id, as a subquery used as a column must not return more than one row.
    // With linked ids 14, 9 and 30 the name of person 9 is returned. With no linked row MIN gives
    // NULL, the comparison matches nothing and the column is NULL, so the contract itself stays in
    // the list. The condition is inserted as raw SQL and must name the outer contract, such as
    // locacao_id = locacaos.id, to tie the subquery to the current row.
    return QStringLiteral("(SELECT %1 FROM %2 WHERE id = (SELECT MIN(%3) FROM %4 WHERE %5))").arg(coluna, tabela, ligacao, vinculos, condicao);
}

// Composes the rental list of MdspAdmLocacao, one row per contract, with the property's data, the
// first tenant's name and the first broker's name. The names come from subqueries instead of
// joins, so a rental with two tenants stays a single row and its LOCACAO_ID remains usable as the
// key. The column aliases are also the placeholder names of that declaration's UPDATE statements,
// so renaming one means changing the field list and the statements as well.
QString AdmLocacao(DatabaseKind tipo)
{
    // Columns without a table name must exist in just one of the three joined tables; adding a
    // column of the same name to another would make the query ambiguous. The contract's status and
    // the property's status, returned as statusimovel, stay apart because the update writes each
    // to its own table. Placeholder 1 appears twice and is a null text of width 3, fitting the
    // char(3) of REAJUSTEIMOVEL and ALTERARDATAVENCIMENTO, which have no stored column here. The
    // left join keeps rentals whose property belongs to no development.
    return QStringLiteral("SELECT locacaos.id AS locacao_id, locacaos.imovel_id, imovels.imovel_subtipo_id, locacaos.outro_id,"
                          " locacaos.indicereajuste_id, datacontrato, locacaos.valorlocacao, multa, juros, desconto, descontovalor,"
                          " tarifabancaria, valorlocacaoreajustado, reajusteproximo, rescisaomultavalor, reajusteapos,"
                          " reajusteaposproximo, reajustecancelar, reajustebonificacao, %1 AS reajusteimovel,"
                          " datacontratofinal, imovels.codigo, imovels.tipo, contratonumero, tipogarantia, descricaogarantia,"
                          " numeromoradores, finalidadelocacao, vigencia, multaapos, jurosapos, honorario, honorarioapos,"
                          " descontovalidade, vencto1aluguel, ipturepassar, despesaoutrarepassar, taxalixorepassar,"
                          " condominiorepassar, locacaos.status, motivorescisao, tiporescisao, totalparcelado, totalrecebido,"
                          " totalavencer, totalvencido, totaldiferenca, totaldespesaoutra, totaljuros, totalmulta,"
                          " totalatualizacaomonetaria, saldoareceber, novadatavencto, parceladoem,"
                          " %1 AS alterardatavencimento, renegociado, correspondenciainquilino,"
                          " imovels.status AS statusimovel, isentocpmf, modorepasselocacao, destinodeposito, valordeposito,"
                          " parcelamentodeposito, seguradoraapolice, seguradoraprazo, seguradorameses, seguradorapremio,"
                          " seguradoracapital, tipobens, valorbens, taxa1aluguel, taxalocacao, repasse, taxa1aluguelparcelada,"
                          " diasconcedido, tipolocacao, contratoindeterminado, %2 AS endereco, %3 AS nomerazao, modorecebimento, imovels.ocupado,"
                          " imovels.sitedivulgar, taxalocacaomulta, indiceaplicado, datavigorar, datarescisao, repassarmultajuros,"
                          " irrfcalcularmanual, %4 AS corretornomerazao, empreendimentos.nome AS empreendimento, rescisaoparcelasmodo,"
                          " irrfcalcularadm, repassarbonificacao, garantiameses, boleto_configuracao_id, repassepersonalizado"
                          " FROM locacaos INNER JOIN imovels ON imovels.id = locacaos.imovel_id"
                          " LEFT JOIN empreendimentos ON empreendimentos.id = imovels.empreendimento_id")
        .arg(TextoNulo(tipo, 3), EnderecoImovel(tipo, QStringLiteral("imovels")),
             PrimeiroDe(QStringLiteral("nomerazao"), QStringLiteral("inquilinocompradors"), QStringLiteral("inquilinocomprador_id"),
                        QStringLiteral("locacao_inquilinos"), QStringLiteral("locacao_id = locacaos.id")),
             PrimeiroDe(QStringLiteral("nomerazao"), QStringLiteral("corretors"), QStringLiteral("corretor_id"),
                        QStringLiteral("locacao_comissaos"), QStringLiteral("locacao_id = locacaos.id AND colaboradortipo = 'Corretor'")));
}

// Sale counterpart of the rental list, used by MdspAdmVenda: one row per sale with the property's
// address and the first buyer's name. It returns the broker's id instead of the name.
// dspVendaCorretor picks the name with the same MIN and the same role filter, so the two agree on
// the broker as long as both are changed together.
QString AdmVenda(DatabaseKind tipo)
{
    // The role filter is applied before MIN, so a commission row with a smaller id but another
    // role is not taken: with broker 4 as 'Corretor' and person 2 in another role, the result is
    // 4. A sale without a 'Corretor' row gets NULL. Here too imovels.status is renamed to
    // statusimovel, because the declaration's second UPDATE writes that value back to the property
    // while :status goes to the sale.
    return QStringLiteral("SELECT (SELECT MIN(corretor_id) FROM venda_comissaos WHERE venda_id = vendas.id"
                          " AND colaboradortipo = 'Corretor') AS corretor_id, vendas.id AS venda_id, vendas.imovel_id,"
                          " vendas.indicereajuste_id, imovels.imovel_subtipo_id, imovels.codigo, imovels.tipo, contratonumero,"
                          " datacontrato, datacontratofinal, valorimovel, vendas.valorvenda, escrituravalor, entradavalor,"
                          " entradaparcelado, entradavencto1parcela, saldopagar, datatransferenciaposse, tarifabancaria,"
                          " modorepassevenda, financiamentovencto1parcela, financiamentoparcelado, financiamentovalor,"
                          " financiamentovalorreajustado, financiamentotaxajuros, reajusteaposproximo, reajusteproximo,"
                          " reajustecancelar, reajusteapos, comissaocaptacao, comissaoindicacao, comissaovenda, despesa, taxavenda,"
                          " valorcomissaovenda, multa, multaapos, juros, jurosapos, honorario, honorarioapos, motivorescisao,"
                          " tiporescisao, vendas.status, totalparcelado, totalrecebido, totalvencido, totaljuros, totalmulta,"
                          " totalavencer, totaldespesaoutra, totalatualizacaomonetaria, totaldiferenca, saldoareceber,"
                          " novadatavencto, parceladoem, isentartaxajuros, renegociado, isentartaxajurosefetivada,"
                          " financiamentovalortotal, correspondenciacomprador, %1 AS endereco, modofinanciamento,"
                          " imovels.status AS statusimovel, priceapos, descricaoimovel, priceaplicada, %2 AS nomerazao,"
                          " indiceaplicado, datarescisao, boleto_configuracao_id"
                          " FROM vendas INNER JOIN imovels ON imovels.id = vendas.imovel_id")
        .arg(EnderecoImovel(tipo, QStringLiteral("imovels")),
             PrimeiroDe(QStringLiteral("nomerazao"), QStringLiteral("inquilinocompradors"), QStringLiteral("inquilinocomprador_id"),
                        QStringLiteral("venda_compradors"), QStringLiteral("venda_id = vendas.id")));
}

// Every active person of the six tables, with the kind of register and the table it comes from.
QString CentralRelacionamentoCadastro(DatabaseKind tipo)
{
    // The SELECTs are collected in a list and joined at the end, which puts UNION between them and
    // none after the last. SQL matches the columns of a union by position, so the six tables must
    // offer the same columns in compatible types.
    QStringList partes;
    // Ids are counted per table, so id 7 may exist among both owners and brokers; the tabela
    // column says which one a row means, and a caller needs the pair to find the record again. The
    // filter compares with the stored text 'Não', so a person whose inativo is NULL is left out as
    // well. Widths 21 and 19 match the char(21) and char(19) declared for TIPOCADASTRO and TABELA.
    // The id must stay the first column, as the declaration sorts by position 1.
    for (const Cadastro &c : Cadastros)
        partes << QStringLiteral("SELECT id, codigo, nomerazao, apelidofantasia, endereco, cidade, bairro, cep, cpfcnpj, rgie,"
                                 " datanascimento, telefone1, telefone2, telefone3, email1, tfj, sexo, numero, complemento, uf, inativo,"
                                 " %1 AS tipocadastro, %2 AS tabela FROM %3 WHERE inativo = 'Não'")
                      .arg(Texto(tipo, QString::fromUtf8(c.nome), 21), Texto(tipo, QLatin1String(c.tabela), 19), QLatin1String(c.tabela));
    // UNION drops rows that are equal in all columns, but the table name is one of them, so the
    // same person registered as owner and as tenant stays on two rows. The column names of the
    // result are those of the first SELECT.
    return partes.join(QStringLiteral(" UNION "));
}

// Birthdays in a window of the year, from the first day and month to the last: month × 100 + day
// against both ends, so a window across a month or the year's end (25/12 to 05/01) finds them.
QString CentralRelacionamentoAniversario(DatabaseKind tipo)
{
    // Days reach at most 31, below 100, so the number sorts like the calendar and no two dates of
    // a year share a value: 15 April gives 415 and 2 May gives 502. The year of birth plays no
    // part. 29 February gives 229, which lies between 228 and 301, so a window from 28/02 to 01/03
    // finds it even in a year without that day.
    const QString dia = QStringLiteral("EXTRACT(MONTH FROM datanascimento) * 100 + EXTRACT(DAY FROM datanascimento)");
    // The start of the window on the same scale: day 25 and month 12 give 12 × 100 + 25 = 1225.
    // The casts make the sum an integer one whatever type the client binds, and give the database
    // a type for a placeholder that is not compared directly with a column.
    const QString inicio = QStringLiteral("(CAST(:mesinicial AS INTEGER) * 100 + CAST(:diainicial AS INTEGER))");
    // The end of the window, built the same way: day 5 and month 1 give 105. It may be smaller
    // than the start, and that is exactly how the condition below recognises a window that runs
    // past the end of the year.
    const QString fim = QStringLiteral("(CAST(:mesfinal AS INTEGER) * 100 + CAST(:diafinal AS INTEGER))");
    // Exactly one side of the OR can hold. From 10/03 to 20/04 the ends are 310 and 420, so 415 is
    // found and 225 is not. With ends 1225 and 105 the second side applies: 1231 passes as at
    // least 1225, 103 passes as at most 105, and 615 fails both. Equal ends fall to the first side
    // and select that single day. A person without a birth date yields NULL and is left out.
    const QString janela = QStringLiteral("((%2 <= %3 AND %1 BETWEEN %2 AND %3) OR (%2 > %3 AND (%1 >= %2 OR %1 <= %3)))")
                               .arg(dia, inicio, fim);
    // One SELECT per table again, each with its own copy of the window condition, because a WHERE
    // belongs to a single SELECT of a union. Each copy names the start and the end four times,
    // while the declaration lists the four parameters once, so a parameter renamed here must be
    // renamed there too.
    QStringList partes;
    // The tables are listed by name in an order of their own; the declaration's sort decides the
    // order of the result, not this list. A table added here must also be an entry of Cadastros,
    // where its label is looked up.
    for (const char *tabela : {"outros", "inquilinocompradors", "proprietarios", "corretors", "fiadoravalistas", "precadastros"}) {
        // Finds the label for the table name. qstrcmp compares the characters, as two equal
        // literals need not share an address. The result is dereferenced at once, so a name in the
        // list above must have an entry in Cadastros, as the six present ones do; for an unknown
        // name find_if would return the end, which points to no entry.
        const Cadastro &c = *std::find_if(std::begin(Cadastros), std::end(Cadastros),
                                          [&](const Cadastro &x) { return qstrcmp(x.tabela, tabela) == 0; });
        // The position of the columns matters: dia is the eighth and mes the ninth, and the
        // declaration sorts by "9,8 ASC", month first and then day. A column inserted before them
        // would silently change the sort. A window across the year's end is sorted the same way,
        // so January comes before December in the result. Inactive people are included, unlike in
        // the register list, and inativo is returned so that they can be told apart. The label has
        // width 19 here, not 21.
        partes << QStringLiteral("SELECT id, nomerazao, codigo, apelidofantasia, cpfcnpj, inativo, sexo,"
                                 " EXTRACT(DAY FROM datanascimento) AS dia, EXTRACT(MONTH FROM datanascimento) AS mes, datanascimento,"
                                 " tipotelefone1, telefone1, tipotelefone2, telefone2, tipotelefone3, telefone3, email1, recado,"
                                 " endereco, numero, complemento, bairro, cep, cidade, uf, %1 AS tipocadastro FROM %2 WHERE %3")
                      .arg(Texto(tipo, QString::fromUtf8(c.nome), 19), QLatin1String(tabela), janela);
    }
    // The label differs from table to table, so UNION does not merge one person found in two
    // registers: someone who is both owner and tenant appears once for each. Sorting is left to
    // the declaration, since an ORDER BY inside one part would not order the whole union.
    return partes.join(QStringLiteral(" UNION "));
}

// A property picked by code or id for a new contract, with the smallest broker id of the given
// role in both databases.
QString ImovelEscolhido(DatabaseKind tipo, const QString &colunas)
{
    // Either condition is enough, so a caller that knows just the code can leave the id null: a
    // comparison with NULL is never true and the other side decides. If both are filled and point
    // to different properties, two rows come back. The column list is raw SQL and must include
    // numero itself where it is wanted, because the address is built without it. The broker's role
    // arrives as a parameter, so rentals and sales share the text; with no broker in that role,
    // corretor_id is NULL.
    return QStringLiteral("SELECT %1, %2 AS endereco, (SELECT MIN(corretor_id) FROM imovel_comissaos WHERE imovel_comissaos.imovel_id = imovels.id"
                          " AND colaboradortipo = :COLABORADORTIPO) AS corretor_id FROM imovels WHERE codigo = :CODIGO OR id = :IMOVEL_ID")
        .arg(colunas, EnderecoImovel(tipo, QStringLiteral("imovels"), false));
}

// Property lookup for a new rental, declared as MdspLocacaoImovel. That declaration can also write
// the property's status back, so the contract screen can change it through the same row it has
// just read.
QString LocacaoImovel(DatabaseKind tipo)
{
    // The property's id is selected twice on purpose: as id it is the declared key of the row, and
    // as imovel_id it feeds the WHERE of the declaration's UPDATE. Dropping either one breaks the
    // key or the write. The columns locacao and inativo are returned rather than filtered on, so a
    // property that is inactive or not for rent is still found.
    return ImovelEscolhido(tipo, QStringLiteral("id, imovel_subtipo_id, id AS imovel_id, codigo, numero, status, complemento, valorlocacao,"
                                                " inativo, locacao"));
}

// Property lookup for the administration of rentals, declared as dspAdmLocacaoImovel. It takes the
// same three parameters as the lookup for new rentals, but its declaration has neither a field
// list nor write statements, so the column names below are what describes the result.
QString AdmLocacaoImovel(DatabaseKind tipo)
{
    // Here the id is returned just as imovel_id, without a second column named id, since no key is
    // declared for this provider. A caller that needs the property's key has to read imovel_id.
    return ImovelEscolhido(tipo, QStringLiteral("id AS imovel_id, imovel_subtipo_id, codigo, numero, complemento, valorlocacao, status,"
                                                " inativo, locacao"));
}

// Property lookup for a new sale, declared as MdspVendaImovel. It follows the rental lookup but
// takes the sale price and the sale flag, and the role passed as a parameter decides which broker
// is proposed.
QString VendaImovel(DatabaseKind tipo)
{
    // Both id and imovel_id hold the property's id. The UPDATE of this declaration uses :id, where
    // the one for rentals uses :imovel_id, so the plain id must stay in the list for the status to
    // be written to the right property.
    return ImovelEscolhido(tipo, QStringLiteral("id, id AS imovel_id, imovel_subtipo_id, codigo, numero, complemento, valorvenda, status,"
                                                " inativo, venda"));
}

// Property lookup for the administration of sales, declared as dspAdmVendaImovel. It does not go
// through ImovelEscolhido: it returns no broker and therefore takes no role parameter, just the
// code and the id. A change to the shared lookup does not reach it.
QString AdmVendaImovel(DatabaseKind tipo)
{
    // The address keeps the default and contains the street number, and numero is also returned as
    // its own column. Showing both side by side would repeat the number, unlike in the lookups
    // built by ImovelEscolhido. The match by code or id works the same way: a null in one
    // parameter leaves the other to decide.
    return QStringLiteral("SELECT id, id AS imovel_id, codigo, %1 AS endereco, numero, complemento, imovel_subtipo_id, valorvenda, status, inativo,"
                          " venda FROM imovels WHERE codigo = :codigo OR id = :imovel_id")
        .arg(EnderecoImovel(tipo, QStringLiteral("imovels")));
}

// The owners of a rental's property and the rental's other beneficiaries.
QString ProprietarioBeneficiario(DatabaseKind tipo)
{
    // The constant 0 fills the property column for beneficiaries, who are tied to the rental and
    // not to the property; it keeps the two halves at four columns each. The letter in the fourth
    // column tells them apart, and the declaration sorts by "4 DESC", so 'P' comes before 'B' and
    // the owners are listed first. A person who is both owner and beneficiary stays on two rows
    // because the letters differ, while rows equal in all four columns come out once. The join
    // leaves out shares whose owner has no proprietarios row.
    return QStringLiteral("SELECT imovel_partilhas.imovel_id, imovel_partilhas.proprietario_id, imovel_partilhas.porcentagem, %1 AS tipo"
                          " FROM imovel_partilhas INNER JOIN proprietarios ON proprietarios.id = imovel_partilhas.proprietario_id"
                          " WHERE imovel_partilhas.imovel_id = :IMOVEL_ID UNION "
                          "SELECT 0, proprietario_id, porcentagem, %2 FROM locacao_beneficiarios WHERE locacao_id = :LOCACAO_ID")
        .arg(Texto(tipo, QStringLiteral("P"), 1), Texto(tipo, QStringLiteral("B"), 1));
}

// Declares the providers in one list. A declaration names the result columns in fields and the
// values to be supplied in parameters. Changes are described in one of two ways: writes names a
// single table, while statements gives the SQL itself, which is needed where a row is joined from
// several tables or a change touches more than one. No declaration here uses both, and several use
// neither. Field names, SELECT aliases and statement placeholders have to agree, so a rename must
// be carried through all three.
CatalogoProviders Administracao()
{
    // The three arguments of statements are the update, the insert and the delete, in that order,
    // and {} stands for one that is not given. Two commands in one text are separated by a
    // semicolon, as for dspLocacaoBeneficiario, whose rows join two tables and whose inserts need
    // both ids supplied. Sorts such as "1", "4 DESC" and "9,8 ASC" count columns, so reordering a
    // SELECT changes them. Where a SELECT takes all columns of a table, the field list does not
    // repeat them and states just what must be fixed, mostly that id is the key and not required.
    return {
        // The notes with each addressee, the record each belongs to and whether it was read. A change writes
        // the note's status and marks read the addressee row that was read, no other.
        P::named("MdspCentralRelacionamento")
            .select(&CentralRelacionamento)
            .fields(Campos("ANOTACAO_ID integer; USUARIODE_ID integer; USUARIOPARA_ID integer; ANOTACAO_ENVIADO_ID integer; CORRETOR_ID integer; FIADORAVALISTA_ID integer; INQUILINOCOMPRADOR_ID integer; OUTRO_ID integer; PRECADASTRO_ID integer; PROPRIETARIO_ID integer; IMOVEL_ID integer; CONTAPAGAR_ID integer; CONTARECEBER_ID integer; LOCACAO_ID integer; VENDA_ID integer; CONTACORRENTE_LANCAMENTO_ID integer; CONTACORRENTE_ID integer; EMPREENDIMENTO_ID integer; DATA timestamp; DESCRICAO text; PRIVADO char(3); STATUS varchar(30); ASSUNTO varchar(150); DATAEMITIRAVISO timestamp; OCORRENCIA varchar(30); PARCELA varchar(10); DATAGRAVACAO timestamp; LIDO char(3); REGISTRO varchar(76); TIPOCADASTRO char(21)"))
            .statements("UPDATE anotacaos SET status = :status WHERE id = :anotacao_id;\n"
                        "UPDATE anotacao_enviados SET lido = :lido WHERE id = :anotacao_enviado_id",
                        "INSERT INTO anotacao_enviados (status, anotacao_id, usuario_id) VALUES (:status, :anotacao_id, "
                        ":usuariopara_id)",
                        {}),
        // The rentals under administration. A change writes the contract's administration fields and the
        // property's status, occupancy and publication; new contracts are not made here: an insert is refused.
        P::named("MdspAdmLocacao")
            .select(&AdmLocacao)
            .fields(Campos("LOCACAO_ID integer, key; IMOVEL_ID integer; IMOVEL_SUBTIPO_ID integer; OUTRO_ID integer; INDICEREAJUSTE_ID integer; DATACONTRATO date; VALORLOCACAO decimal(19,2); MULTA float; JUROS float; DESCONTO float; DESCONTOVALOR decimal(19,2); TARIFABANCARIA decimal(19,2); VALORLOCACAOREAJUSTADO decimal(19,2); REAJUSTEPROXIMO date; RESCISAOMULTAVALOR decimal(19,2); REAJUSTEAPOS integer; REAJUSTEAPOSPROXIMO integer; REAJUSTECANCELAR char(3); REAJUSTEBONIFICACAO char(3); REAJUSTEIMOVEL char(3); DATACONTRATOFINAL date; CODIGO integer; TIPO varchar(15); CONTRATONUMERO integer; TIPOGARANTIA varchar(50); DESCRICAOGARANTIA varchar(3000); NUMEROMORADORES integer; FINALIDADELOCACAO varchar(150); VIGENCIA integer; MULTAAPOS integer; JUROSAPOS integer; HONORARIO float; HONORARIOAPOS integer; DESCONTOVALIDADE integer; VENCTO1ALUGUEL date; IPTUREPASSAR char(3); DESPESAOUTRAREPASSAR char(3); TAXALIXOREPASSAR varchar(3); CONDOMINIOREPASSAR char(3); STATUS varchar(10); MOTIVORESCISAO varchar(3000); TIPORESCISAO varchar(40); TOTALPARCELADO decimal(19,2); TOTALRECEBIDO decimal(19,2); TOTALAVENCER decimal(19,2); TOTALVENCIDO decimal(19,2); TOTALDIFERENCA decimal(19,2); TOTALDESPESAOUTRA decimal(19,2); TOTALJUROS decimal(19,2); TOTALMULTA decimal(19,2); TOTALATUALIZACAOMONETARIA decimal(19,2); SALDOARECEBER decimal(19,2); NOVADATAVENCTO date; PARCELADOEM integer; ALTERARDATAVENCIMENTO char(3); RENEGOCIADO char(3); CORRESPONDENCIAINQUILINO char(3); STATUSIMOVEL varchar(10); ISENTOCPMF char(3); MODOREPASSELOCACAO varchar(50); DESTINODEPOSITO varchar(50); VALORDEPOSITO decimal(19,2); PARCELAMENTODEPOSITO integer; SEGURADORAAPOLICE varchar(30); SEGURADORAPRAZO integer; SEGURADORAMESES integer; SEGURADORAPREMIO decimal(19,2); SEGURADORACAPITAL decimal(19,2); TIPOBENS varchar(50); VALORBENS decimal(19,2); TAXA1ALUGUEL float; TAXALOCACAO float; REPASSE integer; TAXA1ALUGUELPARCELADA integer; DIASCONCEDIDO integer; TIPOLOCACAO varchar(30); CONTRATOINDETERMINADO char(3); ENDERECO varchar(124); NOMERAZAO varchar(50); MODORECEBIMENTO varchar(30); OCUPADO char(3); SITEDIVULGAR char(3); TAXALOCACAOMULTA char(3); INDICEAPLICADO float; DATAVIGORAR date; DATARESCISAO date; REPASSARMULTAJUROS char(3); IRRFCALCULARMANUAL char(3); CORRETORNOMERAZAO varchar(50); EMPREENDIMENTO varchar(50); RESCISAOPARCELASMODO varchar(40); IRRFCALCULARADM char(3); REPASSARBONIFICACAO char(3); GARANTIAMESES integer; BOLETO_CONFIGURACAO_ID integer; REPASSEPERSONALIZADO char(3)"))
            .keyOnly()
            .orderBy("CONTRATONUMERO")
            .statements("UPDATE locacaos SET valorlocacaoreajustado = :valorlocacaoreajustado, reajusteaposproximo = "
                        ":reajusteaposproximo, reajusteproximo = :reajusteproximo, indiceaplicado = :indiceaplicado, "
                        "descontovalor = :descontovalor, reajustecancelar = :reajustecancelar, ipturepassar = :ipturepassar, "
                        "taxalixorepassar = :taxalixorepassar, taxalocacaomulta = :taxalocacaomulta, condominiorepassar = "
                        ":condominiorepassar, despesaoutrarepassar = :despesaoutrarepassar, tiporescisao = :tiporescisao, "
                        "motivorescisao = :motivorescisao, status = :status, totalparcelado = :totalparcelado, totalrecebido "
                        "= :totalrecebido, totalavencer = :totalavencer, totalvencido = :totalvencido, totaldiferenca = "
                        ":totaldiferenca, totaldespesaoutra = :totaldespesaoutra, totaljuros = :totaljuros, totalmulta = "
                        ":totalmulta, totalatualizacaomonetaria = :totalatualizacaomonetaria, saldoareceber = :saldoareceber, "
                        "novadatavencto = :novadatavencto, parceladoem = :parceladoem, renegociado = :renegociado, "
                        "reajustebonificacao = :reajustebonificacao, correspondenciainquilino = :correspondenciainquilino, "
                        "isentocpmf = :isentocpmf, contratoindeterminado = :contratoindeterminado, modorecebimento = "
                        ":modorecebimento, datarescisao = :datarescisao, repassarmultajuros = :repassarmultajuros, "
                        "datacontratofinal = :datacontratofinal, irrfcalcularmanual = :irrfcalcularmanual, irrfcalcularadm = "
                        ":irrfcalcularadm, taxalocacao = :taxalocacao, rescisaoparcelasmodo = :rescisaoparcelasmodo, multa = "
                        ":multa, multaapos = :multaapos, juros = :juros, jurosapos = :jurosapos, honorario = :honorario, "
                        "honorarioapos = :honorarioapos, repassarbonificacao = :repassarbonificacao, rescisaomultavalor = "
                        ":rescisaomultavalor, garantiameses = :garantiameses WHERE id = :locacao_id;\n"
                        "UPDATE imovels SET ocupado = :ocupado, sitedivulgar = :sitedivulgar, status = :statusimovel WHERE id "
                        "= :imovel_id",
                        {},
                        "DELETE FROM locacaos WHERE id = :locacao_id"),
        P::named("MdspAdmVenda")
            .select(&AdmVenda)
            .fields(Campos("CORRETOR_ID integer; VENDA_ID integer; IMOVEL_ID integer; INDICEREAJUSTE_ID integer; IMOVEL_SUBTIPO_ID integer; CODIGO integer; TIPO varchar(15); CONTRATONUMERO integer; DATACONTRATO date; DATACONTRATOFINAL date; VALORIMOVEL decimal(19,2); VALORVENDA decimal(19,2); ESCRITURAVALOR decimal(19,2); ENTRADAVALOR decimal(19,2); ENTRADAPARCELADO integer; ENTRADAVENCTO1PARCELA date; SALDOPAGAR decimal(19,2); DATATRANSFERENCIAPOSSE date; TARIFABANCARIA decimal(19,2); MODOREPASSEVENDA varchar(50); FINANCIAMENTOVENCTO1PARCELA date; FINANCIAMENTOPARCELADO integer; FINANCIAMENTOVALOR decimal(19,2); FINANCIAMENTOVALORREAJUSTADO decimal(19,2); FINANCIAMENTOTAXAJUROS float; REAJUSTEAPOSPROXIMO integer; REAJUSTEPROXIMO date; REAJUSTECANCELAR char(3); REAJUSTEAPOS integer; COMISSAOCAPTACAO float; COMISSAOINDICACAO float; COMISSAOVENDA float; DESPESA decimal(19,2); TAXAVENDA float; VALORCOMISSAOVENDA decimal(19,2); MULTA float; MULTAAPOS integer; JUROS float; JUROSAPOS integer; HONORARIO float; HONORARIOAPOS integer; MOTIVORESCISAO varchar(3000); TIPORESCISAO varchar(40); STATUS varchar(10); TOTALPARCELADO decimal(19,2); TOTALRECEBIDO decimal(19,2); TOTALVENCIDO decimal(19,2); TOTALJUROS decimal(19,2); TOTALMULTA decimal(19,2); TOTALAVENCER decimal(19,2); TOTALDESPESAOUTRA decimal(19,2); TOTALATUALIZACAOMONETARIA decimal(19,2); TOTALDIFERENCA decimal(19,2); SALDOARECEBER decimal(19,2); NOVADATAVENCTO date; PARCELADOEM integer; ISENTARTAXAJUROS char(3); RENEGOCIADO char(3); ISENTARTAXAJUROSEFETIVADA char(3); FINANCIAMENTOVALORTOTAL decimal(19,2); CORRESPONDENCIACOMPRADOR char(3); ENDERECO varchar(124); MODOFINANCIAMENTO varchar(30); STATUSIMOVEL varchar(10); PRICEAPOS date; DESCRICAOIMOVEL varchar(3000); PRICEAPLICADA char(3); NOMERAZAO varchar(50); INDICEAPLICADO float; DATARESCISAO date; boleto_configuracao_id integer"))
            .orderBy("CONTRATONUMERO")
            .statements("UPDATE vendas SET financiamentovalorreajustado = :financiamentovalorreajustado, reajusteapos = "
                        ":reajusteapos, reajusteproximo = :reajusteproximo, indiceaplicado = :indiceaplicado, "
                        "reajusteaposproximo = :reajusteaposproximo, reajustecancelar = :reajustecancelar, motivorescisao = "
                        ":motivorescisao, status = :status, tiporescisao = :tiporescisao, totalparcelado = :totalparcelado, "
                        "totalrecebido = :totalrecebido, totalvencido = :totalvencido, totaljuros = :totaljuros, totalmulta = "
                        ":totalmulta, totaldespesaoutra = :totaldespesaoutra, totalatualizacaomonetaria = "
                        ":totalatualizacaomonetaria, totalavencer = :totalavencer, saldoareceber = :saldoareceber, "
                        "novadatavencto = :novadatavencto, parceladoem = :parceladoem, isentartaxajuros = :isentartaxajuros, "
                        "renegociado = :renegociado, totaldiferenca = :totaldiferenca, priceapos = :priceapos, "
                        "isentartaxajurosefetivada = :isentartaxajurosefetivada, financiamentovalortotal = "
                        ":financiamentovalortotal, correspondenciacomprador = :correspondenciacomprador, datarescisao = "
                        ":datarescisao, indicereajuste_id = :indicereajuste_id WHERE id = :venda_id;\n"
                        "UPDATE imovels SET status = :statusimovel WHERE id = :imovel_id",
                        {},
                        "DELETE FROM vendas WHERE ID = :VENDA_ID"),
        P::named("dspCentralRelacionamentoCadastro")
            .select(&CentralRelacionamentoCadastro)
            .fields(Campos("ID integer, not null; CODIGO integer; NOMERAZAO varchar(50), not null; APELIDOFANTASIA varchar(50); ENDERECO varchar(50); CIDADE varchar(50); BAIRRO varchar(50); CEP varchar(9); CPFCNPJ varchar(50); RGIE varchar(50); DATANASCIMENTO date; TELEFONE1 varchar(50); TELEFONE2 varchar(50); TELEFONE3 varchar(50); EMAIL1 varchar(50); TFJ char(1); SEXO char(1); NUMERO varchar(20); COMPLEMENTO varchar(50); UF char(40); INATIVO char(3); TIPOCADASTRO char(21), not null; TABELA char(19), not null"))
            .orderBy("1"),
        P::named("dspAdmLocacaoProprietario")
            .select("SELECT proprietarios.id, imovel_partilhas.id AS imovel_partilha_id, imovel_partilhas.imovel_id, "
                    "cpfcnpj, nomerazao, porcentagem, taxalocacao, taxavenda, taxa1aluguel, repasse FROM imovel_partilhas "
                    "INNER JOIN proprietarios ON proprietarios.id = imovel_partilhas.proprietario_id WHERE "
                    "imovel_partilhas.imovel_id = :IMOVEL_ID")
            .fields(Campos("ID integer; IMOVEL_PARTILHA_ID integer, not null; IMOVEL_ID integer; CPFCNPJ varchar(50); NOMERAZAO varchar(50), not null; PORCENTAGEM float; TAXALOCACAO float; TAXAVENDA float; TAXA1ALUGUEL float; REPASSE integer"))
            .orderBy("imovel_partilhas.id")
            .parameters({"IMOVEL_ID"}),
        P::named("dspAdmLocacaoFiador")
            .select("SELECT id, locacao_id, fiadoravalista_id FROM locacao_fiadors WHERE locacao_id = :LOCACAO_ID")
            .fields(Campos("ID integer, not null; LOCACAO_ID integer; FIADORAVALISTA_ID integer"))
            .writes("locacao_fiadors")
            .parameters({"LOCACAO_ID"}),
        P::named("dspAdmLocacaoInquilino")
            .select("SELECT locacao_inquilinos.id, locacao_id, inquilinocomprador_id, nomerazao FROM locacao_inquilinos "
                    "INNER JOIN inquilinocompradors ON inquilinocompradors.id = locacao_inquilinos.inquilinocomprador_id "
                    "WHERE locacao_id = :LOCACAO_ID")
            .fields(Campos("ID integer, not null; LOCACAO_ID integer; INQUILINOCOMPRADOR_ID integer; NOMERAZAO varchar(50), not null"))
            .orderBy("locacao_inquilinos.id")
            .parameters({"LOCACAO_ID"}),
        P::named("MdspAdmLocacaoReceber")
            .select("SELECT locacaos.boleto_configuracao_id, contarecebers.locacao_id, "
                    "contarecebers.inquilinocomprador_id, contarecebers.proprietario_id, contarecebers.outro_id, "
                    "contarecebers.fiadoravalista_id, contarecebers.precadastro_id, contarecebers.corretor_id, "
                    "contarecebers.id AS contareceber_id, contareceber_parcelas.id AS contareceber_parcela_id, "
                    "contareceber_parcelas.contacorrente_id, contareceber_parcelas.contacorrente_lancamento_id, "
                    "vencimento, valorparcela, datarecto, diferenca, documentoparcela, parcela, ok, eventodescricao, "
                    "contareceber_parcelas.tarifabancaria, venctodespesaoutra, despesaoutra, despesaoutradescricao, "
                    "contareceber_parcelas.multa, contareceber_parcelas.juros, atualizacaomonetaria, periodoinicio, "
                    "periodofim, tiporeceita, operacao, documento, diferencadescricao, inquilinocompradors.nomerazao AS "
                    "lookupnomerazao FROM contareceber_parcelas INNER JOIN contarecebers ON contarecebers.id = "
                    "contareceber_parcelas.contareceber_id INNER JOIN locacaos ON locacaos.id = contarecebers.locacao_id "
                    "LEFT JOIN inquilinocompradors ON inquilinocompradors.id = contarecebers.inquilinocomprador_id WHERE "
                    "contarecebers.locacao_id = :LOCACAO_ID AND tiporeceita = 'LOCACAO' AND locacao_evento_id IS NULL")
            .fields(Campos("BOLETO_CONFIGURACAO_ID integer; LOCACAO_ID integer; INQUILINOCOMPRADOR_ID integer; PROPRIETARIO_ID integer; OUTRO_ID integer; FIADORAVALISTA_ID integer; PRECADASTRO_ID integer; CORRETOR_ID integer; CONTARECEBER_ID integer; CONTARECEBER_PARCELA_ID integer; CONTACORRENTE_ID integer; CONTACORRENTE_LANCAMENTO_ID integer; VENCIMENTO date; VALORPARCELA decimal(19,2); DATARECTO date; DIFERENCA decimal(19,2); DOCUMENTOPARCELA varchar(25); PARCELA integer; OK char(3); EVENTODESCRICAO varchar(50); TARIFABANCARIA decimal(19,2); VENCTODESPESAOUTRA date; DESPESAOUTRA decimal(19,2); DESPESAOUTRADESCRICAO varchar(30); MULTA decimal(19,2); JUROS decimal(19,2); ATUALIZACAOMONETARIA decimal(19,2); PERIODOINICIO date; PERIODOFIM date; TIPORECEITA varchar(15); OPERACAO varchar(10); DOCUMENTO varchar(40); DIFERENCADESCRICAO varchar(40); LOOKUPNOMERAZAO varchar(50)"))
            .orderBy("parcela")
            .parameters({"LOCACAO_ID"})
            .statements("UPDATE contareceber_parcelas SET vencimento = :vencimento, valorparcela = :valorparcela, diferenca = "
                        ":diferenca, tarifabancaria = :tarifabancaria, venctodespesaoutra = :venctodespesaoutra, despesaoutra "
                        "= :despesaoutra, despesaoutradescricao = :despesaoutradescricao, periodoinicio = :periodoinicio, "
                        "periodofim = :periodofim, multa = :multa, juros = :juros, atualizacaomonetaria = "
                        ":atualizacaomonetaria, documentoparcela = :documentoparcela, operacao = :operacao, contacorrente_id "
                        "= :contacorrente_id, datarecto = :datarecto, ok = :ok, contacorrente_lancamento_id = "
                        ":contacorrente_lancamento_id, diferencadescricao = :diferencadescricao, eventodescricao = "
                        ":eventodescricao WHERE id = :contareceber_parcela_id",
                        "INSERT INTO contareceber_parcelas (contareceber_id, vencimento, valorparcela, periodoinicio, "
                        "periodofim, parcela, eventodescricao) VALUES (:contareceber_id, :vencimento, :valorparcela, "
                        ":periodoinicio, :periodofim, :parcela, :eventodescricao)",
                        "DELETE FROM contareceber_parcelas WHERE id = :contareceber_parcela_id"),
        // No SELECT of its own: the client sends it. The delete takes the instalment of the row.
        P::named("MdspAdmLocacaoPagar")
            .statements({},
                        {},
                        "DELETE FROM contapagar_parcelas WHERE id = :contapagar_parcela_id"),
        P::named("dspCentralRelacionamentoAniversario")
            .select(&CentralRelacionamentoAniversario)
            .fields(Campos("ID integer, not null; NOMERAZAO varchar(50); CODIGO integer; APELIDOFANTASIA varchar(50); CPFCNPJ varchar(50); INATIVO char(3); SEXO char(1); DATANASCIMENTO date; TIPOTELEFONE1 varchar(30); TELEFONE1 varchar(50); TIPOTELEFONE2 varchar(30); TELEFONE2 varchar(50); TIPOTELEFONE3 varchar(30); TELEFONE3 varchar(50); EMAIL1 varchar(50); RECADO varchar(50); ENDERECO varchar(50); NUMERO varchar(20); COMPLEMENTO varchar(50); BAIRRO varchar(50); CEP varchar(9); CIDADE varchar(50); UF char(40); DIA small integer; MES small integer; TIPOCADASTRO char(19), not null"))
            .orderBy("9,8 ASC")
            .parameters({"diainicial", "diafinal", "mesinicial", "mesfinal"}),
        P::named("dspLocacao")
            .select("SELECT * FROM locacaos WHERE id = :ID")
            .fields(QList<F>{F::named("id").inKey().required(false)})
            .writes("locacaos")
            .keyOnly()
            .orderBy("id")
            .parameters({"ID"}),
        P::named("MdspLocacaoImovel")
            .select(&LocacaoImovel)
            .fields(Campos("ID integer, key; IMOVEL_SUBTIPO_ID integer; IMOVEL_ID integer; CODIGO integer; NUMERO varchar(10); STATUS varchar(10); COMPLEMENTO varchar(50); VALORLOCACAO decimal(19,2); INATIVO char(3); LOCACAO char(3); ENDERECO varchar(61); CORRETOR_ID integer"))
            .keyOnly()
            .parameters({"IMOVEL_ID", "CODIGO", "COLABORADORTIPO"})
            .statements("UPDATE imovels SET status = :status WHERE id = :imovel_id",
                        {},
                        {}),
        P::named("dspLocacaoInquilino")
            .select("SELECT id, locacao_id, inquilinocomprador_id FROM locacao_inquilinos WHERE locacao_id = :LOCACAO_ID")
            .fields(Campos("ID integer, key, not null; LOCACAO_ID integer; INQUILINOCOMPRADOR_ID integer"))
            .writes("locacao_inquilinos")
            .keyOnly()
            .orderBy("id")
            .parameters({"LOCACAO_ID"}),
        P::named("dspLocacaoFiador")
            .select("SELECT id, locacao_id, fiadoravalista_id FROM locacao_fiadors WHERE locacao_id = :LOCACAO_ID")
            .fields(Campos("ID integer, not null; LOCACAO_ID integer; FIADORAVALISTA_ID integer"))
            .writes("locacao_fiadors")
            .parameters({"LOCACAO_ID"}),
        P::named("dspLocacaoProprietario")
            .select("SELECT imovel_partilhas.id, imovel_partilhas.proprietario_id, imovel_partilhas.id AS "
                    "imovel_partilha_id, porcentagem, taxavenda, taxaadministracao, taxaadministracaovalor, taxa1aluguel, "
                    "repasse, cpfcnpj, modopagamento FROM imovel_partilhas INNER JOIN proprietarios ON proprietarios.id = "
                    "imovel_partilhas.proprietario_id WHERE imovel_partilhas.imovel_id = :imovel_id")
            .fields(Campos("ID integer, key; PROPRIETARIO_ID integer; IMOVEL_PARTILHA_ID integer; PORCENTAGEM float; TAXAVENDA float; TAXAADMINISTRACAO float; TAXAADMINISTRACAOVALOR decimal(18,2); TAXA1ALUGUEL float; REPASSE integer; CPFCNPJ varchar(50); modopagamento varchar(30)"))
            .writes("imovel_partilhas")
            .keyOnly()
            .orderBy("imovel_partilhas.id")
            .parameters({"imovel_id"}),
        P::named("dspAdmVendaProprietario")
            .select("SELECT imovel_partilhas.imovel_id, imovel_partilhas.proprietario_id, imovel_partilhas.id AS "
                    "imovel_partilhas_id, porcentagem, taxalocacao, taxavenda, taxa1aluguel, repasse FROM "
                    "imovel_partilhas INNER JOIN proprietarios ON proprietarios.id = imovel_partilhas.proprietario_id "
                    "WHERE imovel_partilhas.imovel_id = :imovel_id")
            .fields(Campos("IMOVEL_ID integer; PROPRIETARIO_ID integer; IMOVEL_PARTILHAS_ID integer, not null; PORCENTAGEM float; TAXALOCACAO float; TAXAVENDA float; TAXA1ALUGUEL float; REPASSE integer"))
            .orderBy("imovel_partilhas.id")
            .parameters({"imovel_id"}),
        P::named("dspAdmVendaAvalista")
            .select("SELECT id, venda_id, fiadoravalista_id FROM venda_avalistas WHERE venda_id = :venda_id")
            .fields(Campos("ID integer; VENDA_ID integer; FIADORAVALISTA_ID integer"))
            .writes("venda_avalistas")
            .parameters({"venda_id"}),
        P::named("dspAdmVendaComprador")
            .select("SELECT venda_compradors.id, venda_id, inquilinocomprador_id, nomerazao FROM venda_compradors INNER "
                    "JOIN inquilinocompradors ON inquilinocompradors.id = venda_compradors.inquilinocomprador_id WHERE "
                    "venda_id = :venda_id")
            .fields(Campos("ID integer, not null; VENDA_ID integer; INQUILINOCOMPRADOR_ID integer; NOMERAZAO varchar(50), not null"))
            .orderBy("venda_compradors.id")
            .parameters({"venda_id"}),
        P::named("dspVendaCorretor")
            .select("SELECT nomerazao FROM corretors WHERE id = (SELECT MIN(corretor_id) FROM venda_comissaos WHERE "
                    "venda_id = :venda_id AND colaboradortipo = 'Corretor')")
            .fields(Campos("NOMERAZAO varchar(50), not null"))
            .keyOnly()
            .parameters({"venda_id"}),
        P::named("MdspAdmVendaReceber")
            .select("SELECT vendas.boleto_configuracao_id, contarecebers.id AS contareceber_id, contareceber_parcelas.id "
                    "AS contareceber_parcela_id, contarecebers.locacao_id, contarecebers.inquilinocomprador_id, "
                    "contarecebers.proprietario_id, contarecebers.outro_id, contarecebers.precadastro_id, "
                    "contarecebers.fiadoravalista_id, contarecebers.corretor_id, contarecebers.venda_id, "
                    "contareceber_parcelas.contacorrente_id, contareceber_parcelas.contacorrente_lancamento_id, "
                    "vencimento, diferenca, valorparcela, parcela, ok, contareceber_parcelas.tarifabancaria, "
                    "despesaoutra, venctodespesaoutra, despesaoutradescricao, contareceber_parcelas.multa, "
                    "contareceber_parcelas.juros, atualizacaomonetaria, documentoparcela, datarecto, documento, operacao, "
                    "tiporeceita, diferencadescricao, inquilinocompradors.nomerazao AS lookupnomerazao FROM "
                    "contareceber_parcelas INNER JOIN contarecebers ON contarecebers.id = "
                    "contareceber_parcelas.contareceber_id INNER JOIN vendas ON vendas.id = contarecebers.venda_id LEFT "
                    "JOIN inquilinocompradors ON inquilinocompradors.id = contarecebers.inquilinocomprador_id WHERE "
                    "contarecebers.venda_id = :venda_id AND tiporeceita = 'FINANCIAMENTO'")
            .fields(Campos("BOLETO_CONFIGURACAO_ID integer; CONTARECEBER_ID integer, not null; CONTARECEBER_PARCELA_ID integer, not null; LOCACAO_ID integer; INQUILINOCOMPRADOR_ID integer; PROPRIETARIO_ID integer; OUTRO_ID integer; PRECADASTRO_ID integer; FIADORAVALISTA_ID integer; CORRETOR_ID integer; VENDA_ID integer; CONTACORRENTE_ID integer; CONTACORRENTE_LANCAMENTO_ID integer; VENCIMENTO date; DIFERENCA decimal(19,2); VALORPARCELA decimal(19,2); PARCELA integer; OK char(3); TARIFABANCARIA decimal(19,2); DESPESAOUTRA decimal(19,2); VENCTODESPESAOUTRA date; DESPESAOUTRADESCRICAO varchar(30); MULTA decimal(19,2); JUROS decimal(19,2); ATUALIZACAOMONETARIA decimal(19,2); DOCUMENTOPARCELA varchar(25); DATARECTO date; DOCUMENTO varchar(40); OPERACAO varchar(10); TIPORECEITA varchar(15); DIFERENCADESCRICAO varchar(40); LOOKUPNOMERAZAO varchar(50)"))
            .orderBy("parcela")
            .parameters({"venda_id"})
            .statements("UPDATE contareceber_parcelas SET vencimento = :vencimento, valorparcela = :valorparcela, diferenca = "
                        ":diferenca, tarifabancaria = :tarifabancaria, venctodespesaoutra = :venctodespesaoutra, despesaoutra "
                        "= :despesaoutra, despesaoutradescricao = :despesaoutradescricao, multa = :multa, juros = :juros, "
                        "atualizacaomonetaria = :atualizacaomonetaria, documentoparcela = :documentoparcela, operacao = "
                        ":operacao, contacorrente_id = :contacorrente_id, datarecto = :datarecto, ok = :ok, "
                        "contacorrente_lancamento_id = :contacorrente_lancamento_id, diferencadescricao = :diferencadescricao "
                        "WHERE id = :contareceber_parcela_id",
                        "INSERT INTO contareceber_parcelas (contareceber_id, vencimento, valorparcela, parcela) VALUES "
                        "(:contareceber_id, :vencimento, :valorparcela, :parcela)",
                        {}),
        P::named("dspAdmVendaReceberParcelamento")
            .select("SELECT id, inquilinocomprador_id, proprietario_id, outro_id, precadastro_id, fiadoravalista_id, "
                    "corretor_id, documento, valor FROM contarecebers WHERE venda_id = :venda_id")
            .fields(Campos("ID integer; INQUILINOCOMPRADOR_ID integer; PROPRIETARIO_ID integer; OUTRO_ID integer; PRECADASTRO_ID integer; FIADORAVALISTA_ID integer; CORRETOR_ID integer; DOCUMENTO varchar(40); VALOR decimal(19,2)"))
            .parameters({"venda_id"}),
        P::named("dspVendaComissao")
            .select("SELECT * FROM venda_comissaos WHERE venda_id = :VENDA_ID")
            .fields(QList<F>{F::named("id").inKey().required(false)})
            .writes("venda_comissaos")
            .keyOnly()
            .parameters({"VENDA_ID"}),
        P::named("dspVenda")
            .select("SELECT * FROM vendas WHERE id = :id")
            .fields(QList<F>{F::named("id").inKey().required(false)})
            .writes("vendas")
            .keyOnly()
            .orderBy("id")
            .parameters({"id"}),
        P::named("MdspVendaImovel")
            .select(&VendaImovel)
            .fields(Campos("ID integer, not null; IMOVEL_ID integer; IMOVEL_SUBTIPO_ID integer, not null; CODIGO integer; ENDERECO varchar(61); NUMERO varchar(10); COMPLEMENTO varchar(50); VALORVENDA decimal(19,2); STATUS varchar(10); INATIVO char(3); VENDA char(3); CORRETOR_ID integer"))
            .keyOnly()
            .parameters({"imovel_id", "codigo", "colaboradortipo"})
            .statements("UPDATE imovels SET status = :status WHERE id = :id",
                        {},
                        {}),
        P::named("dspVendaComprador")
            .select("SELECT id, venda_id, inquilinocomprador_id FROM venda_compradors WHERE venda_id = :venda_id")
            .fields(Campos("ID integer, key, not null; VENDA_ID integer; INQUILINOCOMPRADOR_ID integer"))
            .writes("venda_compradors")
            .keyOnly()
            .orderBy("id")
            .parameters({"venda_id"}),
        P::named("dspVendaProprietario")
            .select("SELECT imovel_partilhas.id AS imovel_partilha_id, imovel_partilhas.imovel_id, "
                    "imovel_partilhas.proprietario_id, porcentagem, taxavenda FROM imovel_partilhas INNER JOIN "
                    "proprietarios ON proprietarios.id = imovel_partilhas.proprietario_id WHERE "
                    "imovel_partilhas.imovel_id = :imovel_id")
            .fields(Campos("IMOVEL_PARTILHA_ID integer, not null; IMOVEL_ID integer; PROPRIETARIO_ID integer; PORCENTAGEM float, not null; TAXAVENDA float"))
            .orderBy("imovel_partilhas.id")
            .parameters({"imovel_id"}),
        P::named("dspVendaAvalista")
            .select("SELECT id, venda_id, fiadoravalista_id FROM venda_avalistas WHERE venda_id = :venda_id")
            .fields(Campos("ID integer, key, not null; VENDA_ID integer; FIADORAVALISTA_ID integer"))
            .writes("venda_avalistas")
            .parameters({"venda_id"}),
        P::named("dspVendaParcelamento")
            .select("SELECT id, venda_id, indicereajuste_id, nometabela, vencto1parcela, quantidadeparcela, "
                    "valorfinanciado, valorparcela, taxajuros, valortotalfinanciado, basecalculotaxa, intervaloparcela, "
                    "valorparcelareajustado, reajusteproximo, reajusteaposproximo FROM venda_parcelamentos WHERE venda_id "
                    "= :venda_id")
            .fields(Campos("ID integer, key; VENDA_ID integer; INDICEREAJUSTE_ID integer; NOMETABELA varchar(50); VENCTO1PARCELA date; QUANTIDADEPARCELA integer; VALORFINANCIADO decimal(19,2); VALORPARCELA decimal(19,2); TAXAJUROS float; VALORTOTALFINANCIADO decimal(19,2); BASECALCULOTAXA varchar(50); INTERVALOPARCELA integer; VALORPARCELAREAJUSTADO decimal(19,2); REAJUSTEPROXIMO date; REAJUSTEAPOSPROXIMO integer"))
            .writes("venda_parcelamentos")
            .keyOnly()
            .orderBy("nometabela")
            .parameters({"venda_id"}),
        P::named("MdspReservaImovel")
            .select("SELECT reservas.id, reservas.precadastro_id, reservas.inquilinocomprador_id, reservas.imovel_id, "
                    "reservas.corretor_id, (SELECT MIN(proprietario_id) FROM imovel_partilhas WHERE "
                    "imovel_partilhas.imovel_id = reservas.imovel_id) AS proprietario_id, "
                    "COALESCE(inquilinocompradors.nomerazao, precadastros.nomerazao) AS nomerazao, valorproposto, "
                    "garantia, interesse, finalidade, datareserva, datavalidade, expirarautomatico, temporadade, "
                    "temporadaate, observacao FROM reservas INNER JOIN imovels ON imovels.id = reservas.imovel_id LEFT "
                    "JOIN inquilinocompradors ON inquilinocompradors.id = reservas.inquilinocomprador_id LEFT JOIN "
                    "precadastros ON precadastros.id = reservas.precadastro_id")
            .fields(Campos("ID integer, key; PRECADASTRO_ID integer; INQUILINOCOMPRADOR_ID integer; IMOVEL_ID integer; CORRETOR_ID integer; PROPRIETARIO_ID integer; NOMERAZAO varchar(50); VALORPROPOSTO decimal(19,2); GARANTIA varchar(50); INTERESSE varchar(10), not null; FINALIDADE varchar(50); DATARESERVA date; DATAVALIDADE date; EXPIRARAUTOMATICO char(3); TEMPORADADE date; TEMPORADAATE date; OBSERVACAO text"))
            .keyOnly()
            .orderBy("imovel_id, 1")
            .statements("UPDATE reservas SET imovel_id = :imovel_id, inquilinocomprador_id = :inquilinocomprador_id, "
                        "precadastro_id = :precadastro_id, corretor_id = :corretor_id, valorproposto = :valorproposto, "
                        "datareserva = :datareserva, datavalidade = :datavalidade, interesse = :interesse, garantia = "
                        ":garantia, observacao = :observacao, finalidade = :finalidade, expirarautomatico = "
                        ":expirarautomatico, temporadade = :temporadade, temporadaate = :temporadaate WHERE id = :id",
                        "INSERT INTO reservas (id, imovel_id, inquilinocomprador_id, precadastro_id, corretor_id, "
                        "valorproposto, datareserva, datavalidade, garantia, interesse, observacao, finalidade, "
                        "expirarautomatico, temporadade, temporadaate) VALUES (:id, :imovel_id, :inquilinocomprador_id, "
                        ":precadastro_id, :corretor_id, :valorproposto, :datareserva, :datavalidade, :garantia, :interesse, "
                        ":observacao, :finalidade, :expirarautomatico, :temporadade, :temporadaate)",
                        "DELETE FROM reservas WHERE id = :id"),
        P::named("dspReservaStatus")
            .select("SELECT id, status, locacao, venda FROM imovels WHERE id = :id")
            .fields(Campos("ID integer, not null; STATUS varchar(10); LOCACAO char(3); VENDA char(3)"))
            .writes("imovels")
            .parameters({"id"}),
        P::named("dspLocacaoAnexo")
            .select("SELECT * FROM locacao_anexos WHERE locacao_id = :LOCACAO_ID")
            .fields(QList<F>{F::named("id").inKey().required(false)})
            .writes("locacao_anexos")
            .keyOnly()
            .orderBy("descricao")
            .parameters({"LOCACAO_ID"}),
        P::named("dspCentralRelacionamentoDescricao")
            .select("SELECT descricao FROM anotacaos WHERE id = :id")
            .fields(Campos("DESCRICAO text, not null"))
            .parameters({"id"}),
        P::named("dspAdmLocacaoProprietarioBeneficiario")
            .select(&ProprietarioBeneficiario)
            .fields(Campos("IMOVEL_ID integer; PROPRIETARIO_ID integer; PORCENTAGEM float; TIPO char(1), not null"))
            .keyOnly()
            .orderBy("4 DESC")
            .parameters({"IMOVEL_ID", "LOCACAO_ID"}),
        P::named("dspLocacaoComissao")
            .select("SELECT * FROM locacao_comissaos WHERE locacao_id = :locacao_id")
            .fields(QList<F>{F::named("id").inKey().required(false)})
            .writes("locacao_comissaos")
            .keyOnly()
            .parameters({"locacao_id"}),
        P::named("dspLocacaoSeguro")
            .select("SELECT * FROM locacao_seguros WHERE locacao_id = :LOCACAO_ID")
            .fields(QList<F>{F::named("id").inKey().required(false)})
            .writes("locacao_seguros")
            .keyOnly()
            .parameters({"LOCACAO_ID"}),
        P::named("dspAdmLocacaoCorretor")
            .select("SELECT corretors.id, nomerazao FROM locacao_comissaos INNER JOIN corretors ON corretors.id = "
                    "locacao_comissaos.corretor_id WHERE colaboradortipo = 'Corretor' AND locacao_id = :LOCACAO_ID")
            .fields(Campos("id integer, not null; nomerazao varchar(50), not null"))
            .keyOnly()
            .parameters({"LOCACAO_ID"}),
        P::named("dspLocacaoTaxaAdm")
            .select("SELECT imovel_partilhas.id, codigo, nomerazao, taxaadministracao, taxaadministracaovalor, "
                    "taxalocacao, porcentagem AS participacao FROM imovel_partilhas INNER JOIN proprietarios ON "
                    "proprietarios.id = imovel_partilhas.proprietario_id WHERE imovel_id = :imovel_id")
            .fields(Campos("ID integer, key; CODIGO integer; NOMERAZAO varchar(50); TAXAADMINISTRACAO float; TAXAADMINISTRACAOVALOR decimal(18,2); TAXALOCACAO float; participacao float, not null"))
            .writes("imovel_partilhas")
            .keyOnly()
            .parameters({"imovel_id"}),
        P::named("dspAdmLocacaoTaxaAdm")
            .select("SELECT imovel_partilhas.id, codigo, nomerazao, taxaadministracao, taxaadministracaovalor, "
                    "porcentagem AS participacao FROM imovel_partilhas INNER JOIN proprietarios ON proprietarios.id = "
                    "imovel_partilhas.proprietario_id WHERE imovel_id = :imovel_id")
            .fields(Campos("ID integer, key; CODIGO integer; NOMERAZAO varchar(50); TAXAADMINISTRACAO float; TAXAADMINISTRACAOVALOR decimal(18,2); participacao float, not null"))
            .writes("imovel_partilhas")
            .keyOnly()
            .parameters({"imovel_id"}),
        P::named("dspAdmVendaImovel")
            .select(&AdmVendaImovel)
            .parameters({"codigo", "imovel_id"}),
        P::named("dspAdmLocacaoImovel")
            .select(&AdmLocacaoImovel)
            .options(0)
            .parameters({"imovel_id", "codigo", "colaboradortipo"}),
        P::named("dspAdmVendaAnexo")
            .select("SELECT id, venda_id, anexo, descricao, extensao FROM venda_anexos WHERE venda_id = :venda_id")
            .fields(Campos("ID integer, key; VENDA_ID integer; ANEXO blob; DESCRICAO varchar(3000); EXTENSAO char(5)"))
            .writes("venda_anexos")
            .orderBy("descricao")
            .parameters({"venda_id"}),
        P::named("dspLocacaoProprietarioContaBancaria")
            .select("SELECT locacao_contabancarias.id, locacao_contabancarias.locacao_id, "
                    "locacao_contabancarias.proprietario_contabancaria_id, proprietario_contabancarias.proprietario_id, "
                    "bancos.nome AS banconome, agencia, conta, favorecidonome FROM locacao_contabancarias INNER JOIN "
                    "proprietario_contabancarias ON proprietario_contabancarias.id = "
                    "locacao_contabancarias.proprietario_contabancaria_id LEFT JOIN bancos ON bancos.id = "
                    "proprietario_contabancarias.banco_id WHERE locacao_contabancarias.locacao_id = :locacao_id")
            .fields(Campos("ID integer, key; LOCACAO_ID integer; PROPRIETARIO_CONTABANCARIA_ID integer; PROPRIETARIO_ID integer; BANCONOME varchar(30); AGENCIA varchar(15); CONTA varchar(30); FAVORECIDONOME varchar(50)"))
            .keyOnly()
            .options(0)
            .parameters({"locacao_id"})
            .statements("UPDATE locacao_contabancarias SET locacao_id = :locacao_id, proprietario_contabancaria_id = "
                        ":proprietario_contabancaria_id WHERE id = :id",
                        "INSERT INTO locacao_contabancarias (id, locacao_id, proprietario_contabancaria_id) VALUES (:id, "
                        ":locacao_id, :proprietario_contabancaria_id)",
                        "DELETE FROM locacao_contabancarias WHERE id = :id"),
        P::named("MdspVendaProprietarioContaBancaria")
            .select("SELECT venda_contabancarias.id, venda_contabancarias.venda_id, "
                    "venda_contabancarias.proprietario_contabancaria_id, proprietario_contabancarias.proprietario_id, "
                    "bancos.nome AS banconome, agencia, conta, favorecidonome FROM venda_contabancarias INNER JOIN "
                    "proprietario_contabancarias ON proprietario_contabancarias.id = "
                    "venda_contabancarias.proprietario_contabancaria_id LEFT JOIN bancos ON bancos.id = "
                    "proprietario_contabancarias.banco_id WHERE venda_contabancarias.venda_id = :venda_id")
            .fields(Campos("ID integer, key; VENDA_ID integer; PROPRIETARIO_CONTABANCARIA_ID integer; PROPRIETARIO_ID integer; BANCONOME varchar(30); AGENCIA varchar(15); CONTA varchar(30); FAVORECIDONOME varchar(50)"))
            .keyOnly()
            .options(0)
            .parameters({"venda_id"})
            .statements("UPDATE venda_contabancarias SET venda_id = :venda_id, proprietario_contabancaria_id = "
                        ":proprietario_contabancaria_id WHERE id = :id",
                        "INSERT INTO venda_contabancarias (id, venda_id, proprietario_contabancaria_id) VALUES (:id, "
                        ":venda_id, :proprietario_contabancaria_id)",
                        "DELETE FROM venda_contabancarias WHERE id = :id"),
        P::named("dspCorretorPlantaoExcessao")
            .select("SELECT * FROM corretor_plantaos WHERE corretor_id = :corretor_id AND excecao = 'Sim'")
            .fields(QList<F>{F::named("id").inKey().required(false)})
            .writes("corretor_plantaos")
            .keyOnly()
            .options(0)
            .parameters({"corretor_id"}),
        P::named("dspPreCadastroNotificacao")
            .select("SELECT * FROM precadastros")
            .fields(QList<F>{F::named("areautilinicial").decimal(9, 2)})
            .orderBy("dataatualizacao ASC"),
        P::named("dspAdmLocacaoEmpreendimento")
            .select("SELECT id, nome FROM empreendimentos")
            .fields(Campos("id integer, key; nome varchar(50)"))
            .writes("empreendimentos")
            .keyOnly(),
        // The beneficiaries of a rental with the bank account each is paid into: every change writes both tables.
        P::named("dspLocacaoBeneficiario")
            .select("SELECT locacao_beneficiarios.id, locacao_contabancarias.id AS locacao_contabancarias_id, "
                    "locacao_beneficiarios.locacao_id, locacao_beneficiarios.proprietario_id, "
                    "locacao_contabancarias.proprietario_contabancaria_id, locacao_beneficiarios.porcentagem FROM "
                    "locacao_beneficiarios LEFT JOIN locacao_contabancarias ON locacao_contabancarias.locacao_id = "
                    "locacao_beneficiarios.locacao_id AND locacao_contabancarias.proprietario_contabancaria_id IN (SELECT "
                    "id FROM proprietario_contabancarias WHERE proprietario_id = locacao_beneficiarios.proprietario_id) "
                    "WHERE locacao_beneficiarios.locacao_id = :locacao_id")
            .fields(Campos("ID integer, key; locacao_contabancarias_id integer; LOCACAO_ID integer; PROPRIETARIO_ID integer; PROPRIETARIO_CONTABANCARIA_ID integer; PORCENTAGEM float"))
            .keyOnly()
            .parameters({"locacao_id"})
            .statements("UPDATE locacao_beneficiarios SET locacao_id = :locacao_id, proprietario_id = :proprietario_id, "
                        "porcentagem = :porcentagem WHERE id = :id;\n"
                        "UPDATE locacao_contabancarias SET locacao_id = :locacao_id, proprietario_contabancaria_id = "
                        ":proprietario_contabancaria_id WHERE id = :locacao_contabancarias_id",
                        "INSERT INTO locacao_beneficiarios (id, locacao_id, proprietario_id, porcentagem) VALUES (:id, "
                        ":locacao_id, :proprietario_id, :porcentagem);\n"
                        "INSERT INTO locacao_contabancarias (id, locacao_id, proprietario_contabancaria_id) VALUES "
                        "(:locacao_contabancarias_id, :locacao_id, :proprietario_contabancaria_id)",
                        "DELETE FROM locacao_beneficiarios WHERE id = :id;\n"
                        "DELETE FROM locacao_contabancarias WHERE id = :locacao_contabancarias_id"),
    };
}

} // namespace

// The single entry point of this unit; everything above it has internal linkage and cannot be
// called from elsewhere by name. It returns a reference to an object that lives until the program
// ends, so a caller may keep the reference or pointers into the list, and being const, the list
// cannot be altered through it.
const CatalogoProviders &CatalogoTDMA()
{
    // The list is built when the function is first called, not at program start, so code that runs
    // during static initialisation can already use it. C++ guarantees that this happens once even
    // if several threads arrive together: the others wait until it is complete. If building it
    // throws, the object counts as not initialised and the next call tries again.
    static const CatalogoProviders catalogo = Administracao();
    // No copy is made, so repeated calls cost no more than the check that the list exists, and the
    // address of the catalogue is the same each time.
    return catalogo;
}
