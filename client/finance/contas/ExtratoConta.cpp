/*
 * Loads an account's entries, works out the balance before each one, and writes new entries.
 * Carregar fills m_saldos by entry id, and SaldoAnterior answers from it. Gravar writes an entry,
 * a transfer's counterpart and the recomputed balances through EmTransacao, but does not update
 * m_saldos for the new entry, so a statement on screen has to be loaded again after it.
 */
#include "client/finance/contas/ExtratoConta.h"

#include "client/finance/Financeiro.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetIndex.h"
#include "platform/ui/ActionGuard.h"
#include "server/shared/ModuloFinanceiro.h"
#include "server/shared/ModuloFinanceiroJson.h"
#include "server/shared/TransacaoServidor.h"

#include <algorithm>

namespace {
const QString Decrescente = QStringLiteral("ExtratoDecrescente");
// The query needs a final date; this one keeps entries dated in the future in the statement.
const QDate SemFim(9999, 12, 31);
} // namespace

ExtratoConta::ExtratoConta(TSM &sm, ClientDataSet &lancamentos) : m_sm(sm), m_lancamentos(lancamentos) {}

// Adds up from the balance the server gives before the first day. With 100,00 before it and
// entries of 50,00 and -30,00, the balances kept are 100,00 and 150,00 and the result is 120,00,
// whichever order is shown.
Currency ExtratoConta::Carregar(qint32 conta, const QDate &dataInicial, Ordem sentido)
{
    ClientDataSet &ds = m_lancamentos;
    ds.close();
    ds.setParam(QStringLiteral("CONTACORRENTE_ID"), conta);
    ds.setParam(QStringLiteral("DATAINICIAL"), dataInicial);
    ds.setParam(QStringLiteral("DATAFINAL"), SemFim);
    ds.open();
    // Oldest first to add up, entries of one day in the order they were made.
    ds.setIndexName(QString());
    ds.setIndexFieldNames(QString());
    const int data = ds.fieldIndex(QStringLiteral("DATA"));
    const int id = ds.fieldIndex(QStringLiteral("ID"));
    const int valor = ds.fieldIndex(QStringLiteral("VALOR"));
    // Date and id as the sorting key, with the row it came from, so the sum follows its own order
    // without moving the data set.
    QList<std::pair<std::pair<QDate, qint64>, int>> ordem;
    ordem.reserve(ds.recordCount());
    for (int linha = 0; linha < ds.recordCount(); ++linha)
        ordem.append({{ds.valueAt(linha, data).toDate(), ds.valueAt(linha, id).toLongLong()}, linha});
    std::sort(ordem.begin(), ordem.end());
    Currency saldo = ValorServidorLer(m_sm.Lancamento().SaldoAnterior(conta, BrFormat::dateTime(dataInicial.startOfDay())));
    m_saldos.clear();
    m_saldos.reserve(ordem.size());
    for (const auto &[chave, linha] : std::as_const(ordem)) {
        // Kept before the entry's value is added, which makes it the balance before the entry.
        m_saldos.insert(chave.second, saldo);
        const QVariant v = ds.valueAt(linha, valor);
        // The value may arrive as Currency or as another number type; one that cannot be converted
        // counts as zero.
        saldo += v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>() : Currency::fromDouble(v.toDouble()).value_or(Currency());
    }
    if (sentido == Ordem::Decrescente) {
        // The index stays defined in the data set, so it is added only once and chosen by name on
        // later loads.
        if (!ds.hasIndex(Decrescente))
            ds.addIndex(IndexDef{Decrescente, QStringLiteral("DATA;ID"), true});
        ds.setIndexName(Decrescente);
    } else {
        ds.setIndexFieldNames(QStringLiteral("DATA;ID"));
    }
    ds.first();
    return saldo;
}

void ExtratoConta::EmTransacao(TSM &sm, const std::function<void()> &trabalho)
{
    TransacaoServidorExecutar(sm.Conexao(), [&] {
        try {
            // SilentAbort passes without a message, while other failures are shown first. Both are
            // thrown again, because the transaction must see the failure to be undone.
            trabalho();
        } catch (const SilentAbort &) {
            throw;
        } catch (...) {
            ActionGuard::showError(ActionGuard::currentExceptionMessage());
            throw;
        }
    });
}

qint64 ExtratoConta::Gravar(const Lancamento &l)
{
    qint64 id = 0;
    ClientDataSet &ds = m_lancamentos;
    EmTransacao(m_sm, [&] {
        id = m_sm.Utils().ObterId(QStringLiteral("contacorrente_lancamentos"));
        // The set must be open to append. The statement window has it loaded already; for an
        // account's opening entry it may be closed, and is loaded from the entry's date.
        if (!ds.isActive())
            Carregar(l.conta, l.data, Ordem::Decrescente);
        ds.append();
        ds.setValue(QStringLiteral("ID"), id);
        ds.setValue(QStringLiteral("CONTACORRENTE_ID"), l.conta);
        ds.setValue(QStringLiteral("DATA"), l.data);
        ds.setValue(QStringLiteral("OPERACAO"), l.operacao);
        ds.setValue(QStringLiteral("DOCUMENTO"), l.documento);
        ds.setValue(QStringLiteral("HISTORICO"), l.historico);
        ds.setValue(QStringLiteral("VALOR"), QVariant::fromValue(l.valor));
        // Without a given balance the column is left unset; the statement does not read it.
        if (l.saldoAnterior.isValid())
            ds.setValue(QStringLiteral("SALDOANTERIOR"), l.saldoAnterior);
        ds.post();
        if (ds.applyUpdates(0) > 0)
            throw AppError(QStringLiteral("O lançamento não foi gravado."));
        // A valid destination makes this a transfer. An entry of -200,00 at the source becomes
        // 200,00 at the destination, with the source's number in the history, and the
        // destination's balance is recomputed after it.
        if (l.destinoId.isValid()) {
            TContaCorrenteLancamento destino;
            destino.FContaCorrenteId = l.destinoId.toInt();
            destino.FData = l.data;
            destino.FOperacao = l.operacao;
            destino.FDocumento = l.documento;
            destino.FValor = l.valor.isNegative() ? -l.valor : l.valor;
            destino.FHistorico = LancamentoRegras::HistoricoEntrada(l.origemConta);
            m_sm.Lancamento().TransferenciaGerarParcela(FinanceiroParaJson(destino));
            m_sm.ContaCorrente().AtualizarSaldoServidor(l.destinoId.toInt());
        }
        // Comes after the entry is applied, so that the recomputed balance includes it.
        m_sm.ContaCorrente().AtualizarSaldoServidor(l.conta);
    });
    return id;
}
