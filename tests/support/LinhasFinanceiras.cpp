/*
 * Rows are described as maps from column to value. Each finance function joins its defaults with
 * the caller's campos in com() and passes the result to linhaInserir(), which turns the map into
 * one INSERT with bound values. Rows that a foreign key points to are not created here.
 */
#include "tests/support/LinhasFinanceiras.h"

#include "platform/data/Connection.h"

#include <QDate>

namespace {

// QVariantMap::insert overwrites equal keys, so campos wins: a default valor of 0 with a campos
// valor of 150 gives 150. The base is a copy, changed freely.
QVariantMap com(QVariantMap base, const QVariantMap &campos)
{
    base.insert(campos);
    return base;
}

} // namespace

void linhaInserir(Connection &banco, const QString &tabela, const QVariantMap &valores)
{
    const QStringList colunas = valores.keys();
    // Keys id and valor give "(id, valor) VALUES (:id, :valor)": the template holds the first
    // colon and the join adds the others. Names go into the text as they are; only the values are
    // bound.
    banco.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)").arg(tabela, colunas.join(QStringLiteral(", ")), colunas.join(QStringLiteral(", :"))),
                  valores);
}

void contaCorrenteCriar(Connection &banco, qint32 id, const QVariantMap &campos)
{
    linhaInserir(banco, QStringLiteral("contacorrentes"),
                 com({{"id", id}, {"conta", QStringLiteral("Conta %1").arg(id)}, {"agencia", "0001"}, {"inativo", "Não"},
                      {"fluxocaixa", "Sim"}, {"dataabertura", QDate(2015, 1, 1)}, {"saldo", 0}},
                     campos));
}

void documentoCriar(Connection &banco, const QString &tabela, qint32 id, const QVariantMap &campos)
{
    linhaInserir(banco, tabela,
                 com({{"id", id}, {"documento", QStringLiteral("DOC-%1").arg(id)}, {"dataemissao", QDate(2016, 1, 1)},
                      {"datacompetencia", QDate(2016, 1, 1)}, {"parcelamento_id", 1}, {"valor", 0}, {"status", "Pendente"}},
                     campos));
}

void parcelaCriar(Connection &banco, const QString &tabelaDetalhe, qint32 id, qint32 documento, const QVariantMap &campos)
{
    // The table's prefix picks the parent column; a name that doesn't start with contareceber gets
    // contapagar_id.
    const QString chave = tabelaDetalhe.startsWith(QLatin1String("contareceber")) ? QStringLiteral("contareceber_id")
                                                                                   : QStringLiteral("contapagar_id");
    linhaInserir(banco, tabelaDetalhe,
                 com({{"id", id}, {chave, documento}, {"parcela", 1}, {"valorparcela", 0}, {"vencimento", QDate(2016, 1, 10)}, {"ok", "Não"}},
                     campos));
}

void lancamentoCriar(Connection &banco, qint32 id, qint32 conta, const QVariantMap &campos)
{
    linhaInserir(banco, QStringLiteral("contacorrente_lancamentos"),
                 com({{"id", id}, {"contacorrente_id", conta}, {"data", QDate(2016, 1, 10)}, {"historico", "Lançamento"}, {"valor", 0}},
                     campos));
}
