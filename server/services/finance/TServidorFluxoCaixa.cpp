/*
 * Answers the cash-flow screen's questions with SQL sums on the session's main connection and
 * returns the amounts as text. One group of methods reads the finance tables directly: overdue
 * instalments, the account balance before a date, and a rental's event instalments. The other
 * works on the fluxocaixas rows marked with the calling session, so two sessions never sum each
 * other's rows; RealizadoGravar passes the period, the accounts and the opening balance to
 * FluxoRealizado for that session, and Excluir passes it the session alone. EntradasTotal,
 * SaidasTotal, Dias and Resumo read the session's rows together with the account entries that
 * CatalogoSql supplies, so they depend on what the session holds at the time of the call.
 */
#include "server/services/finance/TServidorFluxoCaixa.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/CatalogoSql.h"
#include "server/services/finance/DireitosFinanceiro.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TscServerContainer.h"
#include "server/services/finance/ConsultasFinanceiro.h"
#include "server/services/finance/FluxoRealizado.h"
#include "server/shared/FinanceiroIdentificadores.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// Asked for at each use and not kept, so every query runs on the main connection the session has
// at that moment.
Connection &conexao()
{
    return SessaoServidor::ConexaoPrincipal();
}

// What marks the calling session's rows of fluxocaixas.
QString sessao()
{
    return TscServerContainer::SessaoNome();
}

// Everything from the first day the system knows up to the day before DataInicial.
QVariantMap antesDe(const QString &DataInicial)
{
    // Both ends are used with BETWEEN, which includes them, hence the step back of one day: for a
    // period starting on 10 March the range ends on 9 March, and the 10th is counted in the period
    // only. The two keys must match the :datainicial and :datafinal names in the queries that take
    // this map.
    return {{QStringLiteral("datainicial"), QDate(1900, 1, 1)},
            {QStringLiteral("datafinal"), DataTextoLer(DataInicial).addDays(-1)}};
}

// Sums the instalments still open (ok 'Não') that fell due before the period. The table name is
// pasted into the SQL, since a name can't be bound; both callers pass a fixed one, and text from a
// client must not reach this parameter.
QString vencidos(const QString &tabela, const QString &DataInicial)
{
    return ValorTexto(SomaConsultar(conexao(),
                                    QStringLiteral("SELECT SUM(valorparcela) AS valorparcela FROM %1 "
                                                   "WHERE ok = 'Não' AND vencimento BETWEEN :datainicial AND :datafinal")
                                        .arg(tabela),
                                    antesDe(DataInicial)));
}

// Adds one column, entrada or saida, over the session's rows and the account entries. UNION ALL
// matters: a plain UNION would merge equal amounts, so two entries of 50 would add up to 50 and
// not 100. The column name becomes part of the SQL, so it must stay a fixed word of this code.
QString somaDaSessao(const QString &coluna)
{
    // The entries are summed from where the screen reads them, without its running balance.
    return ValorTexto(SomaConsultar(conexao(),
                                    QStringLiteral("SELECT SUM(valor) AS %1 FROM (SELECT %1 AS valor FROM fluxocaixas WHERE sessao = :sessao"
                                                   " UNION ALL SELECT %2 %3) soma")
                                        .arg(coluna, CatalogoSql::FluxoCaixaMovimento(coluna), CatalogoSql::FluxoCaixaLancamentos()),
                                    {{QStringLiteral("sessao"), sessao()}}));
}

// Finds the id of the instalment, not of its document, that is tied to an account entry. Documents
// that come from a rental event (locacao_evento_id filled) are left out.
qint32 parcelaDoLancamento(const QString &tabela, qint32 lancamento)
{
    // Dropping the final "s" gives the stem for every name in the query: "contarecebers" becomes
    // "contareceber", and from it contareceber_parcelas, contareceber_id and contarecebers. A
    // table that doesn't follow this pattern can't be passed here.
    const QString t = tabela.chopped(1);
    return ValorConsultar(conexao(),
                          QStringLiteral("SELECT %1_parcelas.id AS id FROM %1_parcelas INNER JOIN %1s ON %1_parcelas.%1_id = %1s.id "
                                         "WHERE contacorrente_lancamento_id = :contacorrente_lancamento_id "
                                         "AND locacao_evento_id IS NULL")
                              .arg(t),
                          {{QStringLiteral("contacorrente_lancamento_id"), lancamento}})
        .toInt();
}

// Sums the open instalments with number Parcela in the event documents of one rental, for one
// person and one type. The condition on locacao_id drops documents without a matching event, so
// the RIGHT JOIN gives the same rows as an inner join.
QString somarEventos(const QString &tabela, qint32 LocacaoId, qint32 IdEstrangeiroValor, qint32 Parcela,
                    const QString &IdEstrangeiroNome, const QString &TipoFinanciamento)
{
    // IdEstrangeiroNome arrives from outside and ends up as a column name in the SQL, so the query
    // uses the name this check hands back and never the parameter itself.
    const auto ids = IdentificadoresFinanceirosVerificar({.tabela = tabela, .chaveCadastro = IdEstrangeiroNome});
    const QString t = ids.tabela->chopped(1);
    // The type is held in a differently named column on each side; anything other than
    // "contarecebers" takes the payable one.
    const QString tipo = tabela == QLatin1String("contarecebers") ? QStringLiteral("tiporeceita") : QStringLiteral("tipodespesa");
    // The NOT group leaves out an instalment only when all three of its conditions hold: with mode
    // '(Nenhum)' and administered payment 'Sim', 100 is skipped while -100 still counts. In SQL a
    // NULL mode beside the other two true makes the group unknown, and that row is left out as
    // well.
    return ValorTexto(SomaConsultar(conexao(),
                                    QStringLiteral("SELECT SUM(valorparcela) AS valorparcela FROM locacao_eventos RIGHT JOIN "
                                                   "(%1s INNER JOIN %1_parcelas ON %1s.id = %1_parcelas.%1_id) "
                                                   "ON locacao_eventos.id = %1s.locacao_evento_id WHERE ok = 'Não' AND parcela = :parcela "
                                                   "AND locacao_id = :locacao_id AND (%1s.locacao_evento_id IS NOT NULL) AND %2 = :pessoa "
                                                   "AND NOT (locacao_eventos.modoeventoinquilino = '(Nenhum)' "
                                                   "AND pagamentoadministrado = 'Sim' AND valorparcela > 0) AND %3 = :tipo")
                                        .arg(t, *ids.chaveCadastro, tipo),
                                    {{QStringLiteral("parcela"), Parcela},
                                     {QStringLiteral("locacao_id"), LocacaoId},
                                     {QStringLiteral("pessoa"), IdEstrangeiroValor},
                                     {QStringLiteral("tipo"), TipoFinanciamento}}));
}

// The session's flow summed: its entries and payments, and by day (see TServidorFluxoCaixa::Dias).
// Each row's balance is the opening balance plus the movements up to it, so a day's closing
// balance follows from the days' sums: one aggregate, without ordering the rows one by one. The
// rows without a date come first (the opening row, whose balance the next rows carry on).
QJsonObject resumo()
{
    const QVariantMap daSessao{{QStringLiteral("sessao"), sessao()}};
    Currency acumulado, entradas, saidas;
    // The session's own rows are split by whether they have a date, here those without and below
    // those with, so each one is counted exactly once.
    Reader semData = conexao().query(QStringLiteral("SELECT acumulado, entrada, saida FROM fluxocaixas WHERE sessao = :sessao"
                                                    " AND data IS NULL ORDER BY id"),
                                     daSessao);
    while (semData.next()) {
        // Assigned, not added: acumulado is already a running balance, so the last row by id gives
        // the starting point for the days. The entries and payments of these rows do add to the
        // totals.
        acumulado = semData.currency(QStringLiteral("acumulado"));
        entradas += semData.currency(QStringLiteral("entrada"));
        saidas += semData.currency(QStringLiteral("saida"));
    }
    const auto movimento = [](const QString &coluna) {
        return QStringLiteral("%1 AS %2").arg(CatalogoSql::FluxoCaixaMovimento(coluna), coluna);
    };
    // UNION ALL matches columns by position, so both halves must keep the order date, entrada,
    // saida. The second half uses the alias l, which has to come from the FROM text of
    // FluxoCaixaLancamentos.
    Reader r = conexao().query(QStringLiteral("SELECT data, SUM(entrada) AS entradas, SUM(saida) AS saidas FROM (SELECT data, entrada,"
                                              " saida FROM fluxocaixas WHERE sessao = :sessao AND data IS NOT NULL UNION ALL SELECT l.data,"
                                              " %1, %2 %3) dias GROUP BY data ORDER BY data")
                                   .arg(movimento(QStringLiteral("entrada")), movimento(QStringLiteral("saida")),
                                        CatalogoSql::FluxoCaixaLancamentos()),
                               daSessao);
    QJsonArray dias;
    while (r.next()) {
        const Currency entrada = r.currency(QStringLiteral("entradas")), saida = r.currency(QStringLiteral("saidas"));
        entradas += entrada;
        saidas += saida;
        // Payments carry their own minus sign, so both are added. From a balance of 1000, a day
        // with entries of 200 and payments of -50 closes at 1150, and the next day starts there.
        // This relies on the query's ORDER BY data.
        acumulado += entrada + saida;
        // The reader of this JSON goes by position: day, entries, payments, closing balance. A day
        // without movement gets no line.
        dias.append(QJsonArray{r.value(0).toDate().toString(QStringLiteral("dd/MM/yyyy")), ValorTexto(entrada), ValorTexto(saida),
                               ValorTexto(acumulado)});
    }
    return {{QStringLiteral("entradas"), ValorTexto(entradas)}, {QStringLiteral("saidas"), ValorTexto(saidas)},
            {QStringLiteral("dias"), dias}};
}

} // namespace

QString TServidorFluxoCaixa::RecebimentosVencidoServidor(QString DataInicial)
{
    return vencidos(QStringLiteral("contareceber_parcelas"), DataInicial);
}

QString TServidorFluxoCaixa::PagamentosVencidoServidor(QString DataInicial)
{
    return vencidos(QStringLiteral("contapagar_parcelas"), DataInicial);
}

// Balance of the entries with fluxocaixa 'Sim' up to the day before DataInicial. RealizadoGravar
// uses the same figure as its opening balance, so a change here moves the stored flow too.
QString TServidorFluxoCaixa::AcumuladoContaCorrenteServidor(QString DataInicial)
{
    return ValorTexto(SomaConsultar(conexao(),
                                    QStringLiteral("SELECT SUM(valor) AS valor FROM contacorrente_lancamentos INNER JOIN contacorrentes "
                                                   "ON contacorrente_lancamentos.contacorrente_id = contacorrentes.id "
                                                   "WHERE data BETWEEN :datainicial AND :datafinal AND fluxocaixa = 'Sim'"),
                                    antesDe(DataInicial)));
}

QString TServidorFluxoCaixa::EntradasTotal()
{
    return somaDaSessao(QStringLiteral("entrada"));
}

QString TServidorFluxoCaixa::SaidasTotal()
{
    return somaDaSessao(QStringLiteral("saida"));
}

// Runs the whole of resumo() and keeps the days alone; a caller that also needs the totals gets
// everything from one call to Resumo.
QString TServidorFluxoCaixa::Dias()
{
    return QString::fromUtf8(QJsonDocument(resumo().value(QStringLiteral("dias")).toArray()).toJson(QJsonDocument::Compact));
}

QString TServidorFluxoCaixa::Resumo()
{
    return QString::fromUtf8(QJsonDocument(resumo()).toJson(QJsonDocument::Compact));
}

void TServidorFluxoCaixa::Excluir()
{
    FluxoRealizado::Excluir(conexao(), sessao());
}

qint32 TServidorFluxoCaixa::VerificarLancamentoContaReceber(qint32 ContaCorrenteLancamentoId)
{
    return parcelaDoLancamento(QStringLiteral("contarecebers"), ContaCorrenteLancamentoId);
}

qint32 TServidorFluxoCaixa::VerificarLancamentoContaPagar(qint32 ContaCorrenteLancamentoId)
{
    return parcelaDoLancamento(QStringLiteral("contapagars"), ContaCorrenteLancamentoId);
}

// JSON keys must be text, so the numeric key of each pair is written as a string, with its two
// values as an array. The object sorts its keys as text, which puts "10" before "9"; the order
// carries no meaning.
QString TServidorFluxoCaixa::LancamentosParcelas(QString DataInicial, QString DataFinal)
{
    const auto parcelas = FluxoRealizado::LancamentosParcelas(conexao(), DataTextoLer(DataInicial), DataTextoLer(DataFinal));
    QJsonObject resposta;
    for (auto it = parcelas.cbegin(); it != parcelas.cend(); ++it)
        resposta.insert(QString::number(it.key()), QJsonArray{it.value()[0], it.value()[1]});
    return QString::fromUtf8(QJsonDocument(resposta).toJson(QJsonDocument::Compact));
}

// The account list is checked in full before anything is handed to Gravar, so a malformed list
// stops the call with nothing passed on.
void TServidorFluxoCaixa::RealizadoGravar(QString DataInicial, QString DataFinal, QString Contas, bool Agrupado)
{
    QJsonParseError erro;
    const QJsonDocument lista = QJsonDocument::fromJson(Contas.toUtf8(), &erro);
    // Empty text is a parse error and is refused here, while "[]" is a valid list and goes on as
    // an empty set.
    if (erro.error != QJsonParseError::NoError || !lista.isArray())
        throw AppError(QStringLiteral("As contas do fluxo de caixa devem vir numa lista de números."));
    QSet<qint64> contas;
    for (const QJsonValue &v : lista.array()) {
        // True for any JSON number, whole or not; an id sent as text, as in [3,"7"], is refused.
        if (!v.isDouble())
            throw AppError(QStringLiteral("As contas do fluxo de caixa devem vir numa lista de números."));
        // The set drops repeats, so [3,3,7] gives 3 and 7. The cast cuts off any fraction.
        contas.insert(qint64(v.toDouble()));
    }
    // The opening balance comes back as text and is read again with ValorTextoLer, so that
    // function and ValorTexto must agree on the format.
    FluxoRealizado::Gravar(conexao(), sessao(), DataTextoLer(DataInicial), DataTextoLer(DataFinal), contas, Agrupado,
                           ValorTextoLer(AcumuladoContaCorrenteServidor(DataInicial)));
}

QString TServidorFluxoCaixa::SomarEventosContaPagar(qint32 LocacaoId, qint32 IdEstrangeiroValor, qint32 Parcela,
                                                    QString IdEstrangeiroNome, QString TipoFinanciamento)
{
    return somarEventos(QStringLiteral("contapagars"), LocacaoId, IdEstrangeiroValor, Parcela, IdEstrangeiroNome, TipoFinanciamento);
}

QString TServidorFluxoCaixa::SomarEventosContaReceber(qint32 LocacaoId, qint32 IdEstrangeiroValor, qint32 Parcela,
                                                      QString IdEstrangeiroNome, QString TipoFinanciamento)
{
    return somarEventos(QStringLiteral("contarecebers"), LocacaoId, IdEstrangeiroValor, Parcela, IdEstrangeiroNome,
                        TipoFinanciamento);
}

void TServidorFluxoCaixa::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using T = TServidorFluxoCaixa;
    using namespace DireitosFinanceiro;
    using A = Direito::Acao;
    // Each method is published under a text name given apart from its pointer, so renaming the C++
    // method doesn't change the name callers use. All of them ask for the same right, Consulta on
    // the FluxoCaixa screen.
    registro.registerClass<T>(nome)
        .method(QStringLiteral("RecebimentosVencidoServidor"), &T::RecebimentosVencidoServidor, Direito(TelasSistema::FluxoCaixa, A::Consulta))
        .method(QStringLiteral("PagamentosVencidoServidor"), &T::PagamentosVencidoServidor, Direito(TelasSistema::FluxoCaixa, A::Consulta))
        .method(QStringLiteral("AcumuladoContaCorrenteServidor"), &T::AcumuladoContaCorrenteServidor, Direito(TelasSistema::FluxoCaixa, A::Consulta))
        .method(QStringLiteral("EntradasTotal"), &T::EntradasTotal, Direito(TelasSistema::FluxoCaixa, A::Consulta))
        .method(QStringLiteral("SaidasTotal"), &T::SaidasTotal, Direito(TelasSistema::FluxoCaixa, A::Consulta))
        .method(QStringLiteral("Dias"), &T::Dias, Direito(TelasSistema::FluxoCaixa, A::Consulta))
        .method(QStringLiteral("Resumo"), &T::Resumo, Direito(TelasSistema::FluxoCaixa, A::Consulta))
        .method(QStringLiteral("Excluir"), &T::Excluir, Direito(TelasSistema::FluxoCaixa, A::Consulta))
        .method(QStringLiteral("VerificarLancamentoContaReceber"), &T::VerificarLancamentoContaReceber, Direito(TelasSistema::FluxoCaixa, A::Consulta))
        .method(QStringLiteral("VerificarLancamentoContaPagar"), &T::VerificarLancamentoContaPagar, Direito(TelasSistema::FluxoCaixa, A::Consulta))
        .method(QStringLiteral("LancamentosParcelas"), &T::LancamentosParcelas, Direito(TelasSistema::FluxoCaixa, A::Consulta))
        .method(QStringLiteral("RealizadoGravar"), &T::RealizadoGravar, Direito(TelasSistema::FluxoCaixa, A::Consulta))
        .method(QStringLiteral("SomarEventosContaPagar"), &T::SomarEventosContaPagar, Direito(TelasSistema::FluxoCaixa, A::Consulta))
        .method(QStringLiteral("SomarEventosContaReceber"), &T::SomarEventosContaReceber, Direito(TelasSistema::FluxoCaixa, A::Consulta));
}
