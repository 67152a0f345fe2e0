/*
 * Builds the statements for the sale administration list, the notes with their recipients and the
 * property reservations. The first two keep shared column lists in one spelling, use them as they
 * are for Firebird and pass them through minusculas for MySQL; only the pieces where the dialects
 * differ are written twice. The reservations need one text for both. None of the three sets a
 * condition, so each returns every row its joins give until a caller adds some. The functions are
 * local to this unit and reach the rest of the program through the list at the end.
 */
#include "client/shell/ConstrutoresSql.h"

#include "client/shell/ConstrutoresSqlItens.h"

using namespace ConstrutorSql;

namespace {

// The sale contracts for the sale administration list: property, address, first buyer, broker and
// every contract column. Both dialects take the buyer and the broker of the lowest id (Firebird's
// FIRST 1 would otherwise take any row); MySQL gives 0 for a sale without a broker.
void admVenda(TMelroSqlConstrutor &c)
{
    // Columns common to both dialects, appended after each head, which is why the list opens with
    // a comma. A column added here reaches both databases. The sale and the property each have a
    // STATUS: the sale's keeps the name and the property's becomes STATUSIMOVEL.
    const QStringList colunasFinais = linhas({
        ", TARIFABANCARIA, MODOREPASSEVENDA, FINANCIAMENTOVENCTO1PARCELA, ISENTARTAXAJUROSEFETIVADA",
        ", FINANCIAMENTOTAXAJUROS, FINANCIAMENTOPARCELADO, FINANCIAMENTOVALOR, FINANCIAMENTOVALORTOTAL",
        ", REAJUSTEAPOS, COMISSAOCAPTACAO, COMISSAOINDICACAO, COMISSAOVENDA, DESPESA, CORRESPONDENCIACOMPRADOR",
        ", TAXAVENDA, VALORCOMISSAOVENDA, MULTA, MULTAAPOS, JUROS, JUROSAPOS, HONORARIO, PRICEAPOS",
        ", HONORARIOAPOS, DATACONTRATOFINAL, FINANCIAMENTOVALORREAJUSTADO, REAJUSTEAPOSPROXIMO",
        ", REAJUSTECANCELAR, INDICEAPLICADO, REAJUSTEPROXIMO, MOTIVORESCISAO, TIPORESCISAO, VENDAS.STATUS",
        ", TOTALPARCELADO, TOTALRECEBIDO, TOTALVENCIDO, TOTALJUROS, TOTALMULTA, MODOFINANCIAMENTO",
        ", TOTALDESPESAOUTRA, TOTALATUALIZACAOMONETARIA, TOTALAVENCER, SALDOARECEBER, IMOVELS.STATUS as STATUSIMOVEL",
        ", NOVADATAVENCTO, PARCELADOEM, ISENTARTAXAJUROS, RENEGOCIADO, TOTALDIFERENCA, DESCRICAOIMOVEL, PRICEAPLICADA, "
        "boleto_configuracao_id, financiamentotaxavenda",
    });
    // The left join keeps sales whose property belongs to no development; an inner join there
    // would drop them from the list. The property itself is required.
    const QStringList from = linhas({"FROM VENDAS INNER JOIN IMOVELS", "on VENDAS.IMOVEL_ID = IMOVELS.ID", "left join EMPREENDIMENTOS",
                                     "on EMPREENDIMENTOS.ID = IMOVELS.EMPREENDIMENTO_ID"});
    // The lowest id is that of the link row, not of the person: with buyer rows 7 and 9 on a sale,
    // the name comes from row 7. Firebird gets there with FIRST 1 and ORDER BY ID, MySQL with
    // MIN(id). A sale without a broker gives null in Firebird and 0 in MySQL, so a test for "no
    // broker" must accept both. CORRETOR_ID also stands at a different position in the two select
    // lists, so read the columns by name.
    item(c,
         {linhas({"SELECT IMOVELS.ID as IMOVEL_ID, CODIGO, TIPOENDERECO || ' ' || ENDERECO || ', ' ||",
                  "COALESCE(NUMERO,'') || ' ' || COALESCE(COMPLEMENTO, '') as ENDERECO",
                  ",(SELECT NOMERAZAO FROM INQUILINOCOMPRADORS where ID = (SELECT  FIRST 1 INQUILINOCOMPRADOR_ID",
                  "FROM VENDA_COMPRADORS WHERE VENDA_ID = VENDAS.ID ORDER BY ID)) AS NOMERAZAO, TIPO, IMOVEL_SUBTIPO_ID, "
                  "VENDAS.ID as VENDA_ID",
                  ", (SELECT FIRST 1 CORRETOR_ID FROM VENDA_COMISSAOS WHERE VENDA_ID = VENDAS.ID",
                  "AND COLABORADORTIPO = 'Corretor' ORDER BY ID) AS CORRETOR_ID, INDICEREAJUSTE_ID, ESCRITURAVALOR",
                  ", CONTRATONUMERO, DATACONTRATO, DATARESCISAO, VALORIMOVEL, VENDAS.VALORVENDA, ENTRADAVALOR",
                  ", ENTRADAPARCELADO, ENTRADAVENCTO1PARCELA, SALDOPAGAR, DATATRANSFERENCIAPOSSE"})
              + colunasFinais,
          from,
          {}},
         {linhas({"SELECT imovels.id AS imovel_id, codigo",
                  ", CONCAT(tipoendereco, ' ', endereco, ', ', COALESCE(numero,''), ' ', COALESCE(complemento, '')) AS endereco",
                  ",(SELECT nomerazao FROM inquilinocompradors WHERE id = (SELECT inquilinocomprador_id FROM venda_compradors",
                  "WHERE id = (SELECT MIN(id) FROM venda_compradors WHERE venda_id = vendas.id))) AS NOMERAZAO",
                  ",COALESCE((SELECT corretor_id FROM venda_comissaos WHERE id = (SELECT MIN(id) FROM venda_comissaos WHERE "
                  "venda_id = vendas.id AND colaboradortipo = 'Corretor')), 0) AS corretor_id",
                  ", tipo, imovel_subtipo_id, vendas.id AS venda_id, indicereajuste_id, escrituravalor, contratonumero, datacontrato, "
                  "datarescisao",
                  ", valorimovel, vendas.valorvenda, entradavalor, entradaparcelado, entradavencto1parcela, saldopagar, "
                  "datatransferenciaposse"})
              + minusculas(colunasFinais),
          minusculas(from),
          {}});
    ordem(c, linhas({"ORDER BY contratonumero"}));
}

// The notes with their recipients, what each belongs to (REGISTRO) and its kind (TIPOCADASTRO).
// The status is the note's (a recipient row has one too); a note records when it was written in DATA.
void centralRelacionamento(TMelroSqlConstrutor &c)
{
    // This piece ends inside an open CASE, right after the first THEN. What follows must begin
    // with the result for a broker, so the three pieces work only in the order start, persons,
    // end. ANOTACAO_ENVIADO_ID tells apart the rows of one note, which repeats for each recipient
    // and has null there when it has none.
    const QStringList inicio = linhas({
        "select CORRETOR_ID, FIADORAVALISTA_ID, INQUILINOCOMPRADOR_ID, OUTRO_ID",
        ", PRECADASTRO_ID, PROPRIETARIO_ID, IMOVEL_ID, CONTAPAGAR_ID, CONTARECEBER_ID",
        ", LOCACAO_ID, VENDA_ID, CONTACORRENTE_LANCAMENTO_ID, CONTACORRENTE_ID",
        ", EMPREENDIMENTO_ID, ANOTACAOS.USUARIO_ID as USUARIODE_ID, DATA, DESCRICAO",
        ", PRIVADO, ANOTACAOS.STATUS, ASSUNTO, DATAEMITIRAVISO, OCORRENCIA, PARCELA, ANOTACAOS.DATA as DATAGRAVACAO",
        ", ANOTACAO_ENVIADOS.ID as ANOTACAO_ENVIADO_ID, ANOTACAO_ID",
        ", ANOTACAO_ENVIADOS.USUARIO_ID as USUARIOPARA_ID, LIDO",
        ", case",
        "when CORRETOR_ID is not null then",
    });
    // The first link that is not null wins, so the order of the branches is a rule: a note with
    // both an owner and a rental contract shows the owner. A person named Ana with code 12 reads
    // 'Ana (12) ', with a blank at the end.
    const QStringList pessoasFirebird = linhas({
        "(select NOMERAZAO||' ('||CODIGO||') ' from CORRETORS where ID = ANOTACAOS.CORRETOR_ID)",
        "when FIADORAVALISTA_ID is not null then",
        "(select NOMERAZAO||' ('||CODIGO||') ' from FIADORAVALISTAS where ID = ANOTACAOS.FIADORAVALISTA_ID)",
        "when INQUILINOCOMPRADOR_ID is not null then",
        "(select NOMERAZAO||' ('||CODIGO||') ' from INQUILINOCOMPRADORS where ID = ANOTACAOS.INQUILINOCOMPRADOR_ID)",
        "when OUTRO_ID is not null then",
        "(select NOMERAZAO||' ('||CODIGO||') ' from OUTROS where ID = ANOTACAOS.OUTRO_ID)",
        "when PRECADASTRO_ID is not null then",
        "(select NOMERAZAO||' ('||CODIGO||') ' from PRECADASTROS where ID = ANOTACAOS.PRECADASTRO_ID)",
        "when PROPRIETARIO_ID is not null then",
        "(select NOMERAZAO||' ('||CODIGO||') ' from PROPRIETARIOS where ID = ANOTACAOS.PROPRIETARIO_ID)",
        "when IMOVEL_ID is not null then",
        "(select TIPOENDERECO||' '||ENDERECO||' ('||CODIGO||') ' from IMOVELS where ID = ANOTACAOS.IMOVEL_ID)",
    });
    // Written by hand because the concatenation differs. Keep the branches in the same order as
    // the Firebird list, or a note with two links would show a different record depending on the
    // database. Like that list, it starts with a result and not with a WHEN.
    const QStringList pessoasMySql = linhas({
        "(SELECT CONCAT(nomerazao, ' (', codigo, ') ') FROM corretors WHERE id = anotacaos.corretor_id)",
        "WHEN fiadoravalista_id IS NOT NULL THEN",
        "(SELECT CONCAT(nomerazao, ' (', codigo, ') ') FROM fiadoravalistas WHERE id = anotacaos.fiadoravalista_id)",
        "WHEN inquilinocomprador_id IS NOT NULL THEN",
        "(SELECT CONCAT(nomerazao, ' (', codigo, ') ') FROM inquilinocompradors WHERE id = anotacaos.inquilinocomprador_id)",
        "WHEN outro_id IS NOT NULL THEN",
        "(SELECT CONCAT(nomerazao, ' (', codigo, ') ') FROM outros WHERE id = anotacaos.outro_id)",
        "WHEN precadastro_id IS NOT NULL THEN",
        "(SELECT CONCAT(nomerazao, ' (', codigo, ') ') FROM precadastros WHERE id = anotacaos.precadastro_id)",
        "WHEN proprietario_id IS NOT NULL THEN",
        "(SELECT CONCAT(nomerazao, ' (', codigo, ') ') FROM proprietarios WHERE id = anotacaos.proprietario_id)",
        "WHEN imovel_id IS NOT NULL THEN",
        "(SELECT CONCAT(tipoendereco, ' ', endereco, ' (', codigo, ') ') FROM imovels WHERE id = anotacaos.imovel_id)",
    });
    // Closes the first CASE and adds a second that tests the same columns in the same order, so
    // REGISTRO and TIPOCADASTRO describe the same link. With a payable and a sale both set, they
    // give the payable's document and 'Contas a Pagar'. Neither CASE has an ELSE: a note with none
    // of these links gets null in both. A new kind of link needs a branch in each CASE, at the
    // same place, and its id column in the first piece.
    const QStringList fim = linhas({
        "when CONTAPAGAR_ID is not null then",
        "(select DOCUMENTO from CONTAPAGARS where ID = ANOTACAOS.CONTAPAGAR_ID)",
        "when CONTARECEBER_ID is not null then",
        "(select DOCUMENTO from CONTARECEBERS where ID = ANOTACAOS.CONTARECEBER_ID)",
        "when LOCACAO_ID is not null then",
        "(select CONTRATONUMERO from LOCACAOS where ID = ANOTACAOS.LOCACAO_ID)",
        "when VENDA_ID is not null then",
        "(select CONTRATONUMERO from VENDAS where ID = ANOTACAOS.VENDA_ID)",
        "when CONTACORRENTE_LANCAMENTO_ID is not null then",
        "(select DOCUMENTO from CONTACORRENTE_LANCAMENTOS where ID = ANOTACAOS.CONTACORRENTE_LANCAMENTO_ID)",
        "when CONTACORRENTE_ID is not null then",
        "(select CONTA from CONTACORRENTES where ID = ANOTACAOS.CONTACORRENTE_ID)",
        "end as REGISTRO",
        ", case",
        "when CORRETOR_ID is not null then 'Corretor'",
        "when FIADORAVALISTA_ID is not null then 'Fiador & Avalista'",
        "when INQUILINOCOMPRADOR_ID is not null then 'Inquilino & Comprador'",
        "when OUTRO_ID is not null then 'Outros'",
        "when PRECADASTRO_ID is not null then 'Pré-Cadastro'",
        "when PROPRIETARIO_ID is not null then 'Proprietário'",
        "when IMOVEL_ID is not null then 'Imóvel'",
        "when CONTAPAGAR_ID is not null then 'Contas a Pagar'",
        "when CONTARECEBER_ID is not null then 'Contas a Receber'",
        "when LOCACAO_ID is not null then 'Contratos de Locação'",
        "when VENDA_ID is not null then 'Contratos de Venda'",
        "when CONTACORRENTE_LANCAMENTO_ID is not null then 'Contas - Lançamentos'",
        "when CONTACORRENTE_ID is not null then 'Contas'",
        "end as TIPOCADASTRO",
    });
    // Unlike an inner join, this keeps notes that were sent to nobody.
    const QStringList from = linhas({"from ANOTACAOS left join ANOTACAO_ENVIADOS", "on ANOTACAOS.ID = ANOTACAO_ENVIADOS.ANOTACAO_ID"});
    // The persons piece is already in MySQL's form, so only the pieces around it go through
    // minusculas. No sort is set here, so the order of the rows is open unless a caller sets one.
    item(c, {inicio + pessoasFirebird + fim, from, {}},
         {minusculas(inicio) + pessoasMySql + minusculas(fim), minusculas(from), {}});
}

// The reservations with the interested person (a lead or a tenant or buyer) and the property's owner
// of the lowest id.
void reservaImovel(TMelroSqlConstrutor &c)
{
    // CASE, subqueries and MIN work alike in both databases, so one text is enough. When a lead
    // and a tenant or buyer are both set, the lead's name is shown; with neither, the name is
    // null. MIN here runs over the owner ids themselves: shares of owners 8 and 3 give 3, and a
    // property without shares gives null.
    item(c, {linhas({"SELECT", "CASE", "WHEN r.precadastro_id IS NOT NULL THEN",
                     "(SELECT nomerazao FROM precadastros WHERE id = r.precadastro_id)",
                     "WHEN r.inquilinocomprador_id IS NOT NULL THEN",
                     "(SELECT nomerazao FROM inquilinocompradors WHERE id = r.inquilinocomprador_id)", "END AS nomerazao",
                     ", r.id, r.imovel_id, r.inquilinocomprador_id, r.precadastro_id, r.corretor_id",
                     ", (SELECT MIN(proprietario_id) FROM imovel_partilhas WHERE imovel_id = r.imovel_id) AS proprietario_id",
                     ", valorproposto, garantia, interesse, observacao, finalidade, datareserva",
                     ", datavalidade, expirarautomatico, temporadade, temporadaate"}),
             linhas({"FROM reservas r INNER JOIN imovels ON r.imovel_id = imovels.id"}),
             {}});
    // The 1 is the first column of the select list, the computed name. Putting another column in
    // front would silently change the sort within each property.
    ordem(c, linhas({"ORDER BY imovel_id, 1"}));
}

} // namespace

QList<ModuloDados::Construtor> ConstrutoresDMA()
{
    // The functions are stored here, not called. The names are plain strings, so a misspelled one
    // still compiles.
    return {
        {QStringLiteral("mscAdmVenda"), QStringLiteral("cdsAdmVenda"), admVenda},
        {QStringLiteral("mscCentralRelacionamento"), QStringLiteral("cdsCentralRelacionamento"), centralRelacionamento},
        {QStringLiteral("mscReservaImovel"), QStringLiteral("cdsReservaImovel"), reservaImovel},
    };
}
