/*
 * Stores a session's realised cash flow and looks up which instalments its bank entries settled.
 * Gravar builds the opening row and, when grouped, one row per day from PorDia, carrying the
 * running balance from one to the next. It then replaces the session's rows within one
 * transaction; ungrouped, ContasGravar adds one row per account instead of the daily ones.
 * LancamentosParcelas stands apart and only reads. The session text is the key that ties both
 * tables' rows together.
 */
#include "server/services/finance/FluxoRealizado.h"

#include "platform/data/Connection.h"
#include "platform/data/RowsInsert.h"
#include "platform/core/Errors.h"
#include "schema/IdSource.h"
#include "server/core/TransacaoExecutar.h"

#include <algorithm>
#include <vector>

namespace FluxoRealizado {

namespace {

// The order must match the list Linha::valores returns, since the insert pairs names and values by
// position.
const QStringList Colunas{QStringLiteral("sessao"),           QStringLiteral("data"),  QStringLiteral("contacorrente_id"),
                          QStringLiteral("entrada"),          QStringLiteral("saida"), QStringLiteral("dia"),
                          QStringLiteral("acumulado"),        QStringLiteral("descricao")};

// The opening row or a day's row (neither links to an instalment). A day's row sums the day's
// entries: ENTRADA and SAIDA split them by sign, DIA is the day's last entry, ACUMULADO the running
// balance at the day's end.
struct Linha {
    QDate data{};
    QVariant conta{};
    Currency entrada{}, saida{}, dia{}, acumulado{};
    QString descricao{};

    QVariantList valores(const QString &sessao) const
    {
        const auto dinheiro = [](Currency v) { return QVariant::fromValue(v); };
        // The opening row has no date and no account, so both go in as empty values.
        return {sessao, data.isValid() ? QVariant(data) : QVariant(), conta, dinheiro(entrada), dinheiro(saida), dinheiro(dia),
                dinheiro(acumulado), descricao};
    }
};

QVariantMap periodo(const QDate &inicio, const QDate &fim)
{
    return {{QStringLiteral("datainicial"), inicio}, {QStringLiteral("datafinal"), fim}};
}

QString descricaoDoDia(const Linha &l)
{
    // Outgoing sums are zero or negative, so a day without a negative one has receipts only; a day
    // whose entries are all zero also falls here.
    if (!l.saida.isNegative())
        return QStringLiteral("Recebimentos diversos");
    return l.entrada > Currency() ? QStringLiteral("Recebimentos e pagamentos diversos") : QStringLiteral("Pagamentos diversos");
}

// The day sums come from the database per day and account (the accounts in the flow are summed
// here); the day's first entry gives its account, its last the movement of the day.
std::vector<Linha> PorDia(Connection &c, const QDate &inicio, const QDate &fim, const QSet<qint64> &contas)
{
    // The inner query gives one row per day and account, and the join fetches the amount of that
    // group's last entry. The ordering by date is needed: the loop below starts a new day whenever
    // the date changes.
    Reader r = c.query(QStringLiteral("SELECT dias.data, dias.contacorrente_id, dias.entrada, dias.saida, dias.primeiro, dias.ultimo, "
                                      "ultimos.valor AS ultimovalor FROM (SELECT data, contacorrente_id, "
                                      "SUM(CASE WHEN valor < 0 THEN 0 ELSE valor END) AS entrada, "
                                      "SUM(CASE WHEN valor < 0 THEN valor ELSE 0 END) AS saida, MIN(id) AS primeiro, MAX(id) AS ultimo "
                                      "FROM contacorrente_lancamentos WHERE data BETWEEN :datainicial AND :datafinal "
                                      "GROUP BY data, contacorrente_id) dias "
                                      "INNER JOIN contacorrente_lancamentos ultimos ON ultimos.id = dias.ultimo ORDER BY dias.data"),
                       periodo(inicio, fim));
    std::vector<Linha> linhas;
    qint64 primeiro = 0, ultimo = 0;
    while (r.next()) {
        const qint64 conta = r.value(1).toLongLong();
        // Accounts outside the flow are dropped before they can open a day, so a day with only
        // such accounts gets no row.
        if (!contas.contains(conta))
            continue;
        const QDate data = r.value(0).toDate();
        if (linhas.empty() || linhas.back().data != data) {
            linhas.push_back(Linha{.data = data});
            primeiro = ultimo = 0;
        }
        Linha &l = linhas.back();
        l.entrada += r.currency(QStringLiteral("entrada"));
        l.saida += r.currency(QStringLiteral("saida"));
        // With account 1 holding entries 10 to 14 of a day and account 2 entries 12 to 20, the row
        // takes account 1, which owns entry 10, and the amount of entry 20 as the day's movement.
        // 0 stands for "none yet".
        if (const qint64 p = r.value(4).toLongLong(); primeiro == 0 || p < primeiro) {
            primeiro = p;
            l.conta = conta;
        }
        if (const qint64 u = r.value(5).toLongLong(); u > ultimo) {
            ultimo = u;
            l.dia = r.currency(QStringLiteral("ultimovalor"));
        }
    }
    for (Linha &l : linhas)
        l.descricao = descricaoDoDia(l);
    return linhas;
}

// The ungrouped flow's accounts and period: the screen's rows are read from the bank entries
// through them (see CatalogoSql::FluxoCaixaExibido), instead of one copied row per entry.
void ContasGravar(Connection &c, const QString &sessao, const QDate &inicio, const QDate &fim, const QSet<qint64> &contas,
                  Currency saldoInicial)
{
    // A QSet has no fixed order, so the accounts are sorted before ids are handed out. Each
    // account's row repeats the same period and the flow's single opening balance.
    QList<qint64> lista = contas.values();
    std::sort(lista.begin(), lista.end());
    std::vector<QVariantList> linhas;
    for (qint64 conta : lista)
        linhas.push_back({IdSource::next(c, QStringLiteral("fluxocaixa_contas")), conta, inicio, fim, QVariant::fromValue(saldoInicial), sessao});
    RowsInsert::insert(c, QStringLiteral("fluxocaixa_contas"),
                       {QStringLiteral("id"), QStringLiteral("contacorrente_id"), QStringLiteral("datainicial"), QStringLiteral("datafinal"),
                        QStringLiteral("saldoinicial"), QStringLiteral("sessao")},
                       linhas);
}

} // namespace

// Runs the same query twice, receivables filling position 0 and payables position 1 of each pair.
// An entry that settled only payable instalment 9 ends as {0, 9}.
QHash<qint64, std::array<qint64, 2>> LancamentosParcelas(Connection &c, const QDate &inicio, const QDate &fim)
{
    QHash<qint64, std::array<qint64, 2>> parcelas;
    const auto ler = [&](const QString &t, std::size_t lado) {
        Reader r = c.query(
            QStringLiteral("SELECT %1_parcelas.contacorrente_lancamento_id AS lancamento, MIN(%1_parcelas.id) AS parcela FROM %1_parcelas "
                           "INNER JOIN %1s ON %1_parcelas.%1_id = %1s.id INNER JOIN contacorrente_lancamentos "
                           "ON contacorrente_lancamentos.id = %1_parcelas.contacorrente_lancamento_id "
                           "WHERE contacorrente_lancamentos.data BETWEEN :datainicial AND :datafinal AND %1s.locacao_evento_id IS NULL "
                           "GROUP BY %1_parcelas.contacorrente_lancamento_id")
                .arg(t),
            periodo(inicio, fim));
        while (r.next())
            parcelas[r.value(0).toLongLong()][lado] = r.value(1).toLongLong(); // a new entry starts at {0, 0}
    };
    ler(QStringLiteral("contareceber"), 0);
    ler(QStringLiteral("contapagar"), 1);
    return parcelas;
}

void Gravar(Connection &c, const QString &sessao, const QDate &inicio, const QDate &fim, const QSet<qint64> &contas, bool agrupado,
            Currency saldoInicial)
{
    // A period of a single day is accepted; an end before the start is refused before anything is
    // touched.
    if (!inicio.isValid() || !fim.isValid() || fim < inicio)
        throw AppError(QStringLiteral("Informe um período válido para o fluxo de caixa."));
    std::vector<Linha> linhas = agrupado ? PorDia(c, inicio, fim, contas) : std::vector<Linha>();
    std::vector<QVariantList> valores;
    valores.reserve(linhas.size() + 1);
    valores.push_back(Linha{.acumulado = saldoInicial, .descricao = QStringLiteral("[Saldo Inicial]")}.valores(sessao));
    Currency acumulado = saldoInicial;
    for (Linha &l : linhas) {
        // `saida` is already negative, so it is added: 100,00 with 50,00 in and -30,00 out gives
        // 120,00. Only the stored copy is rounded, the running balance keeps its decimals.
        acumulado += l.entrada + l.saida;
        l.acumulado = acumulado.roundedToCents();
        valores.push_back(l.valores(sessao));
    }
    // The old rows are deleted and the new ones inserted together, so a failed insert does not
    // leave the session without its previous flow.
    TransacaoExecutarPropagar(c, [&] {
        Excluir(c, sessao);
        RowsInsert::insert(c, QStringLiteral("fluxocaixas"), Colunas, valores);
        if (!agrupado)
            ContasGravar(c, sessao, inicio, fim, contas, saldoInicial);
    });
}

// Opens no transaction of its own, which lets Gravar call it inside its own.
void Excluir(Connection &c, const QString &sessao)
{
    for (const QString &tabela : {QStringLiteral("fluxocaixas"), QStringLiteral("fluxocaixa_contas")})
        c.execute(QStringLiteral("DELETE FROM %1 WHERE sessao = :sessao").arg(tabela), {{QStringLiteral("sessao"), sessao}});
}

} // namespace FluxoRealizado
