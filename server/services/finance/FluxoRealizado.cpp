#include "server/services/finance/FluxoRealizado.h"

#include "platform/data/Connection.h"
#include "platform/data/RowsInsert.h"
#include "platform/core/Errors.h"
#include "server/core/TransacaoExecutar.h"

#include <vector>

namespace FluxoRealizado {

namespace {

const QStringList Colunas{QStringLiteral("sessao"),           QStringLiteral("data"),  QStringLiteral("contacorrente_id"),
                          QStringLiteral("entrada"),          QStringLiteral("saida"), QStringLiteral("dia"),
                          QStringLiteral("acumulado"),        QStringLiteral("descricao"),
                          QStringLiteral("contareceber_parcela_id"), QStringLiteral("contapagar_parcela_id")};

// One row of the flow. A day's row sums the day's entries: ENTRADA and SAIDA split them by sign,
// DIA is the day's last entry, ACUMULADO the running balance at the day's end.
struct Linha {
    QDate data;
    QVariant conta;
    Currency entrada, saida, dia, acumulado;
    QString descricao;
    qint64 receber = 0, pagar = 0;

    QVariantList valores(const QString &sessao) const
    {
        const auto dinheiro = [](Currency v) { return QVariant::fromValue(v); };
        const auto id = [](qint64 v) { return v != 0 ? QVariant(v) : QVariant(); };
        return {sessao, data.isValid() ? QVariant(data) : QVariant(), conta, dinheiro(entrada), dinheiro(saida), dinheiro(dia),
                dinheiro(acumulado), descricao, id(receber), id(pagar)};
    }
};

QVariantMap periodo(const QDate &inicio, const QDate &fim)
{
    return {{QStringLiteral("datainicial"), inicio}, {QStringLiteral("datafinal"), fim}};
}

QString descricaoDoDia(const Linha &l)
{
    if (!l.saida.isNegative())
        return QStringLiteral("Recebimentos diversos");
    return l.entrada > Currency() ? QStringLiteral("Recebimentos e pagamentos diversos") : QStringLiteral("Pagamentos diversos");
}

// The day sums come from the database per day and account (the accounts in the flow are summed
// here); the day's first entry gives its account, its last the movement of the day.
std::vector<Linha> PorDia(Connection &c, const QDate &inicio, const QDate &fim, const QSet<qint64> &contas)
{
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

std::vector<Linha> PorLancamento(Connection &c, const QDate &inicio, const QDate &fim, const QSet<qint64> &contas)
{
    const QHash<qint64, std::array<qint64, 2>> parcelas = LancamentosParcelas(c, inicio, fim);
    Reader r = c.query(QStringLiteral("SELECT id, data, contacorrente_id, valor, historico FROM contacorrente_lancamentos "
                                      "WHERE data BETWEEN :datainicial AND :datafinal ORDER BY data, id"),
                       periodo(inicio, fim));
    std::vector<Linha> linhas;
    while (r.next()) {
        const qint64 conta = r.value(2).toLongLong();
        if (!contas.contains(conta))
            continue;
        const Currency valor = r.currency(QStringLiteral("valor"));
        const std::array<qint64, 2> parcela = parcelas.value(r.value(0).toLongLong());
        Linha l{.data = r.value(1).toDate(), .conta = conta, .dia = valor, .descricao = r.value(4).toString(),
                .receber = parcela[0], .pagar = parcela[1]};
        (valor.isNegative() ? l.saida : l.entrada) = valor;
        linhas.push_back(std::move(l));
    }
    return linhas;
}

} // namespace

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
        while (r.next()) {
            parcelas[r.value(0).toLongLong()][lado] = r.value(1).toLongLong(); // a new entry starts at {0, 0}
        }
    };
    ler(QStringLiteral("contareceber"), 0);
    ler(QStringLiteral("contapagar"), 1);
    return parcelas;
}

void Gravar(Connection &c, const QString &sessao, const QDate &inicio, const QDate &fim, const QSet<qint64> &contas, bool agrupado,
            Currency saldoInicial)
{
    if (!inicio.isValid() || !fim.isValid() || fim < inicio)
        throw AppError(QStringLiteral("Informe um período válido para o fluxo de caixa."));
    std::vector<Linha> linhas = agrupado ? PorDia(c, inicio, fim, contas) : PorLancamento(c, inicio, fim, contas);
    std::vector<QVariantList> valores;
    valores.reserve(linhas.size() + 1);
    valores.push_back(Linha{.acumulado = saldoInicial, .descricao = QStringLiteral("[Saldo Inicial]")}.valores(sessao));
    Currency acumulado = saldoInicial;
    for (Linha &l : linhas) {
        acumulado += l.entrada + l.saida;
        l.acumulado = acumulado.roundedToCents();
        valores.push_back(l.valores(sessao));
    }
    TransacaoExecutarPropagar(c, [&] {
        c.execute(QStringLiteral("DELETE FROM fluxocaixas WHERE sessao = :sessao"), {{QStringLiteral("sessao"), sessao}});
        RowsInsert::insert(c, QStringLiteral("fluxocaixas"), Colunas, valores);
    });
}

} // namespace FluxoRealizado
