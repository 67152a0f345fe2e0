/*
 * Two builder functions write the SELECT and FROM texts of the person search and of the instalment
 * search, for Firebird and for MySQL. They assemble the lines from shared column lists and table
 * names and hand them to item(), which appends one query item per call, so the order of the calls
 * is the numbering of the items. The conditions are left empty here and no order is set.
 * ConstrutoresDMO pairs the builders with the names under which they are handed out.
 */
#include "client/shell/ConstrutoresSql.h"

#include "client/shell/ConstrutoresSqlItens.h"

using namespace ConstrutorSql;

namespace {

// The person search over the six person tables (items 0 to 5, in the search's table order) and the
// leads with their interest profiles (item 6). The search dialog adds the conditions and the order.
void pesquisaPadrao(TMelroSqlConstrutor &c)
{
    // The list ends without a comma, so whatever is appended to it has to start with one, as the
    // corretor_id lines below do.
    const QStringList colunas = linhas({"SELECT id, nomerazao, apelidofantasia, endereco,",
                                        "cidade, bairro, cep, email1, telefone1, cpfcnpj, rgie, codigo,",
                                        "datanascimento, recado, telefone2, telefone3, email2, tfj, uf,",
                                        "sexo, numero, complemento, inativo"});
    // The order of the names numbers items 0 to 4. One name serves twice: "corretors" gives "FROM
    // corretors" and the constant 'corretors' AS tipocadastro, which tells the reader of a row
    // which table it came from.
    for (const char *tabela : {"proprietarios", "fiadoravalistas", "corretors", "outros", "inquilinocompradors"}) {
        const QStringList from{QStringLiteral("FROM %1").arg(QLatin1String(tabela))};
        // These tables get a constant 0 as corretor_id, so their rows have the same columns as
        // those of precadastros, where the column is real. The dialects differ only in the CAST
        // around the zero.
        item(c, {colunas + QStringList{QStringLiteral(",CAST(0 AS integer) AS corretor_id, '%1' AS tipocadastro").arg(QLatin1String(tabela))},
                 from, {}},
             {colunas + QStringList{QStringLiteral(",0 AS corretor_id, '%1' AS tipocadastro").arg(QLatin1String(tabela))}, from, {}});
    }
    // Item 5 needs no constant and reads the same in both dialects, so the one-part form of item()
    // is enough.
    item(c, {colunas + linhas({", corretor_id, 'precadastros' AS tipocadastro"}), linhas({"FROM precadastros"}), {}});

    // The first entry has to stay the suite, origem, status line by itself: the Firebird text uses
    // all three entries, while the MySQL text writes that line with an alias of its own and takes
    // the other two through mid(1). The broker's name comes from a subselect, so a lead without a
    // broker keeps its row and has a null name.
    const QStringList perfilFim = linhas({"precadastro_perfils.suite, origem, status",
                                          ", (SELECT nomerazao FROM corretors WHERE id = precadastros.corretor_id) AS corretornome",
                                          ", precadastros.rede_parceiro_registro_codigo"});
    // The LEFT JOIN keeps leads that have no profile, with the profile columns null. A lead with
    // two profiles comes out as two rows with the same id.
    const QStringList perfilFrom =
        linhas({"FROM precadastros", "LEFT JOIN precadastro_perfils", "ON precadastros.id = precadastro_perfils.precadastro_id"});
    // Both texts select the same columns in the same order, and the MySQL one only adds aliases. A
    // column added to one has to be added at the same place in the other.
    item(c,
         {linhas({"SELECT precadastros.id, nomerazao, codigo, apelidofantasia, cpfcnpj,",
                  "rgie, telefone1, telefone2, email1, endereco, bairro, cep,", "tfj, cidade, sexo, precadastro_perfils.interessado,",
                  "precadastro_perfils.dormitorio, precadastro_perfils.areainicial,",
                  "precadastro_perfils.areafinal, precadastro_perfils.valorinicial,",
                  "precadastro_perfils.valorfinal, precadastro_perfils.areaterinicial,",
                  "precadastro_perfils.areaterfinal, numero, complemento, uf,",
                  "precadastro_perfils.tipoimovel, precadastro_perfils.vaga,"})
              + perfilFim,
          perfilFrom,
          {}},
         {linhas({"SELECT precadastros.id AS id, nomerazao, codigo, apelidofantasia, cpfcnpj,",
                  "rgie, telefone1, telefone2, email1, endereco, bairro, cep,",
                  "tfj, cidade, sexo, precadastro_perfils.interessado AS interessado,",
                  "precadastro_perfils.dormitorio AS dormitorio, precadastro_perfils.areainicial AS areainicial,",
                  "precadastro_perfils.areafinal AS areafinal, precadastro_perfils.valorinicial AS valorinicial,",
                  "precadastro_perfils.valorfinal AS valorfinal, precadastro_perfils.areaterinicial AS areaterinicial,",
                  "precadastro_perfils.areaterfinal AS areaterfinal, numero, complemento, uf,",
                  "precadastro_perfils.tipoimovel AS tipoimovel, precadastro_perfils.vaga AS vaga,",
                  "precadastro_perfils.suite AS suite, origem, status"})
              + perfilFim.mid(1),
          perfilFrom,
          {}});
}

// The instalments of receivables (item 0) and of payables (item 1) with the counterpart's name: the
// person of the first key set, in the order broker, tenant or buyer, owner, lead, other, guarantor.
void pesquisaFinanceiro(TMelroSqlConstrutor &c)
{
    // For "receber" the names become contarecebers for the accounts, contareceber_parcelas for the
    // instalments and contareceber_id for the key between them. The order of the two sides makes
    // receivables item 0.
    for (const char *lado : {"receber", "pagar"}) {
        const QString tabela = QStringLiteral("conta%1s").arg(QLatin1String(lado));
        const QString parcelas = QStringLiteral("conta%1_parcelas").arg(QLatin1String(lado));
        QStringList select = linhas({"SELECT", "CASE"});
        // CASE stops at the first key that is not null, so this order decides the name when an
        // account has several. For "corretor" the pair reads WHEN corretor_id IS NOT NULL THEN
        // (SELECT nomerazao FROM corretors WHERE id = contarecebers.corretor_id). There is no
        // ELSE, so an account with no key set gets a null name.
        for (const char *pessoa : {"corretor", "inquilinocomprador", "proprietario", "precadastro", "outro", "fiadoravalista"}) {
            const QString chave = QString::fromLatin1(pessoa);
            select.append(QStringLiteral("WHEN %1_id IS NOT NULL THEN").arg(chave));
            select.append(QStringLiteral("(SELECT nomerazao FROM %1s WHERE id = %2.%1_id)").arg(chave, tabela));
        }
        select.append(QStringLiteral("END AS nomerazao"));
        select.append(QStringLiteral(", %1.id AS conta%2_id, %3.id AS conta%2_parcela_id").arg(tabela, QLatin1String(lado), parcelas));
        select += linhas({",corretor_id, inquilinocomprador_id, fiadoravalista_id, proprietario_id, outro_id",
                          ", precadastro_id, venda_id, locacao_id, documento, parcela, vencimento, valorparcela"});
        // The payment date of a payable is renamed to datarecto, so both items give the date under
        // one column name. The texts are compared with qstrcmp because == would compare pointers.
        select.append(qstrcmp(lado, "receber") == 0 ? QStringLiteral(", datarecto, documentoparcela")
                                                    : QStringLiteral(", datapagto as datarecto, documentoparcela"));
        // With the INNER JOIN an account without instalments gives no row, and an account with
        // three gives three.
        item(c, {select,
                 {QStringLiteral("FROM %1 INNER JOIN %2").arg(tabela, parcelas),
                  QStringLiteral("ON %1.id = %2.conta%3_id").arg(tabela, parcelas, QLatin1String(lado))},
                 {}});
    }
}

} // namespace

// Nothing is built here: an entry only carries its function, which writes the statements when it
// is called with a constructor object.
QList<ModuloDados::Construtor> ConstrutoresDMO()
{
    return {
        {QStringLiteral("mscPesquisaPadrao"), QStringLiteral("cdsPesquisaPadrao"), pesquisaPadrao},
        {QStringLiteral("mscPesquisaFinanceiro"), QStringLiteral("cdsPesquisaFinanceiro"), pesquisaFinanceiro},
    };
}
