/*
 * Prepares a database for sale tests that run against a server and turns query results into text
 * that is easy to compare. SetUp builds on the base fixture, fills in the sale settings, one
 * property with two owners, buyers, a guarantor and brokers, and connects only after the data is
 * there. The tests can then read the tables directly through linhas, which bypasses the client.
 */
#include "tests/client/sales/VendaServidorTeste.h"

#include "tests/support/JanelasTeste.h"

void VendaServidorTeste::SetUp()
{
    aplicacaoJanelas();
    ClienteUsuariosTeste::SetUp();
    // A skip inside the base SetUp only ends that function, so without this return the inserts
    // would run without a prepared database.
    if (IsSkipped())
        return;
    // This is an update, so row 1 must already exist once the base SetUp has run.
    banco().execute("UPDATE parametrizacaos SET venda_planoconta_id = 7, venda_departamento_id = 3, venda_comissao_planoconta_id = 8,"
                    " tarifabancaria = 3.5, vendataxajuros = 0.5, vendareajusteapos = 12 WHERE id = 1");
    imovelCriar(10, {{"valorvenda", 300000}, {"venda", "Sim"}, {"status", "Disponível"}, {"inativo", "Não"}});
    for (const auto &[id, nome] : {std::pair{1, "Carla Mendes"}, {2, "Rui Prado"}}) {
        inserir("proprietarios", {{"id", id}, {"codigo", 70 + id}, {"nomerazao", nome}, {"confidencial", "Não"}, {"inativo", "Não"},
                                  {"taxavenda", 6.0}});
        inserir("proprietario_contabancarias", {{"id", id}, {"proprietario_id", id}, {"agencia", "0341"}, {"conta", QStringLiteral("1234%1-0").arg(id)},
                                                {"favorecidonome", nome}});
    }
    // The two shares add up to 100 % of the property, 60 and 40.
    inserir("imovel_partilhas", {{"id", 1}, {"imovel_id", 10}, {"proprietario_id", 1}, {"porcentagem", 60.0}});
    inserir("imovel_partilhas", {{"id", 2}, {"imovel_id", 10}, {"proprietario_id", 2}, {"porcentagem", 40.0}});
    for (const auto &[id, nome] : {std::pair{50, "Paulo Antunes"}, {51, "Marta Lins"}})
        inserir("inquilinocompradors", {{"id", id}, {"codigo", id}, {"nomerazao", nome}, {"inativo", "Não"}});
    inserir("fiadoravalistas", {{"id", 60}, {"codigo", 60}, {"nomerazao", "Otávio Ribeiro"}, {"inativo", "Não"}});
    for (const auto &[id, nome] : {std::pair{70, "Renata Vidal"}, {71, "Tiago Monteiro"}})
        inserir("corretors", {{"id", id}, {"nomerazao", nome}, {"inativo", "Não"}, {"corretor", "Sim"}, {"comissaovenda", 20.0},
                              {"comissaocaptacao", 30.0}, {"comissaoindicacao", 10.0}});
    conectar();
}

QStringList VendaServidorTeste::linhas(const QString &sql)
{
    QStringList saida;
    Reader r = banco().query(sql);
    while (r.next()) {
        QStringList colunas;
        for (int c = 0; c < r.fieldCount(); ++c) {
            const QVariant v = r.value(c);
            // Amounts are recognised by the start of the column name and written with two
            // decimals, so 300000 reads "300000.00" whatever numeric type arrives. A null amount
            // reads "0.00", while a null in another column leaves an empty text.
            const bool decimal = r.fieldName(c).startsWith(QLatin1String("valor"), Qt::CaseInsensitive)
                                 || r.fieldName(c).startsWith(QLatin1String("retencao"), Qt::CaseInsensitive);
            colunas << (decimal ? QString::number(v.toDouble(), 'f', 2) : v.toString().trimmed());
        }
        saida << colunas.join(QLatin1Char(' '));
    }
    return saida;
}
