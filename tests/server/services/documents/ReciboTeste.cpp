/*
 * Prepares the agency settings, owners, sales and receivables a receipt job reads, runs that job
 * and fetches the receipt written for an instalment. Instalment ids link the two ends: a test
 * picks the id when it creates the receivable and passes the same id to recibo() afterwards.
 */
#include "tests/server/services/documents/ReciboTeste.h"

#include <QElapsedTimer>

namespace {

const QString Classe = QStringLiteral("TServidorRelatorioRecibo.");

} // namespace

void ReciboTeste::SetUp()
{
    BoletoTeste::SetUp();
    // A skip raised in the base SetUp only returns from that function, so without this check the
    // inserts below would still run.
    if (IsSkipped())
        return;
    // Ids start at 3 because the base fixture already has owners 1 and 2. The three differ in what
    // is filled in: a person with an rgie, a person without one, and a company.
    inserir("proprietarios", {{"id", 3}, {"nomerazao", "Celso Pessoa"}, {"tfj", "F"}, {"rgie", "1234567"}, {"cpfcnpj", "111.222.333-44"}});
    inserir("proprietarios", {{"id", 4}, {"nomerazao", "Denise Cpf"}, {"tfj", "F"}, {"cpfcnpj", "555.666.777-88"}});
    inserir("proprietarios", {{"id", 5}, {"nomerazao", "Empreendimentos Sul Ltda"}, {"tfj", "J"}, {"cpfcnpj", "11.222.333/0001-81"}});
    configurar({{"empresanomerazao", "Imobiliária Vila Nova Ltda"},
                {"empresacreci", "12345-J"},
                {"empresaendereco", "Rua Barão de Jaguara"},
                {"empresanumero", "900"},
                {"empresacomplemento", "Sala 3"},
                {"empresabairro", "Centro"},
                {"empresacidade", "Campinas"},
                {"empresauf", "SP"},
                {"empresacep", "13015-001"}});
}

void ReciboTeste::configurar(const QVariantMap &valores)
{
    QStringList atribuicoes;
    // Each key serves as both column name and placeholder, so empresauf becomes "empresauf =
    // :empresauf". Keys go into the statement as written and must be real columns; an empty map
    // would leave SET with nothing after it.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        atribuicoes << it.key() + QStringLiteral(" = :") + it.key();
    banco().execute(QStringLiteral("UPDATE parametrizacaos SET %1 WHERE id = 1").arg(atribuicoes.join(QStringLiteral(", "))), valores);
}

void ReciboTeste::vendaCriar(qint32 id, qint32 imovel, const QVariantMap &campos)
{
    imovelCriar(imovel, {{"cep", "80010-000"}});
    QVariantMap venda{{"id", id},
                      {"imovel_id", imovel},
                      {"contratonumero", 900 + id},
                      {"datacontrato", QDate(2015, 6, 15)},
                      {"financiamentoparcelado", 24},
                      {"renegociado", "Não"},
                      {"correspondenciacomprador", "Sim"},
                      {"status", "Ativo"}};
    // Inserting a map replaces the values of keys already present, so `campos` can change a
    // default such as status as well as add columns.
    venda.insert(campos);
    inserir("vendas", venda);
    // One share of 100 percent makes owner 5 the sole owner. Property 7 gets share id 71; the
    // final 1 is not the owner's id.
    inserir("imovel_partilhas", {{"id", imovel * 10 + 1}, {"imovel_id", imovel}, {"proprietario_id", 5}, {"porcentagem", 100.0}});
}

void ReciboTeste::recebivelVendaCriar(qint32 id, qint32 venda, qint32 parcela, const QDate &vencimento, const QString &valor,
                                      const QString &tipoReceita, const QVariantMap &campos)
{
    // With `venda` 3 the document is VENDA-3 and the sale is linked; with 0 it takes the
    // receivable's own id, as in OUTRO-8, and venda_id is null. An empty `tipoReceita` is likewise
    // stored as null, not as an empty text.
    inserir("contarecebers", {{"id", id},
                              {"documento", venda ? QStringLiteral("VENDA-%1").arg(venda) : QStringLiteral("OUTRO-%1").arg(id)},
                              {"dataemissao", QDate(2015, 6, 15)},
                              {"datacompetencia", QDate(2015, 6, 15)},
                              {"parcelamento_id", 1},
                              {"valor", valor},
                              {"status", "Pendente"},
                              {"venda_id", venda ? QVariant(venda) : QVariant()},
                              {"inquilinocomprador_id", 1},
                              {"tiporeceita", tipoReceita.isEmpty() ? QVariant() : QVariant(tipoReceita)}});
    QVariantMap linha{{"id", id}, {"contareceber_id", id}, {"parcela", parcela}, {"valorparcela", valor}, {"vencimento", vencimento}, {"ok", "Não"}};
    // `campos` reaches the instalment only; the receivable above keeps its fixed values.
    linha.insert(campos);
    inserir("contareceber_parcelas", linha);
}

// The id must differ from those given to recebivelVendaCriar, since each of them also names an
// instalment. The receivable's own total is left as it was.
void ReciboTeste::parcelaCriar(qint32 id, qint32 contaReceber, qint32 parcela, const QDate &vencimento, const QString &valor)
{
    inserir("contareceber_parcelas",
            {{"id", id}, {"contareceber_id", contaReceber}, {"parcela", parcela}, {"valorparcela", valor}, {"vencimento", vencimento}, {"ok", "Não"}});
}

qint32 ReciboTeste::prepararRecibos(const QVariantMap &parametros)
{
    return trabalhoPreparar(Classe, parametros);
}

QString ReciboTeste::processarRecibos(const QVariantMap &parametros)
{
    return trabalhoExecutar(Classe, parametros, sessaoNome());
}

QVariantMap ReciboTeste::recibo(qint32 parcela)
{
    QVariantMap colunas;
    Reader r = banco().query(QStringLiteral("SELECT * FROM recibos WHERE contareceber_parcela_id = :p"), {{"p", parcela}});
    // No receipt for the instalment gives an empty map, so a test can tell a missing row from one
    // with empty columns.
    if (!r.next())
        return colunas;
    // Lower-casing the names lets tests use one spelling whatever case the database reports.
    for (int i = 0; i < r.fieldCount(); ++i)
        colunas.insert(r.fieldName(i).toLower(), r.value(i));
    return colunas;
}
